// A formatter for terminals: padded columns and a coloured level name.
//
// A host hands it to a handler that writes to a terminal.
#pragma once

#include "brevane/log/default_formatter.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_LOG_TYPE_COLOR_FORMATTER \
  (tarvex_brevane_supports_log_color_formatter_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsLogColorFormatter,
                                       tarvex_brevane_supports_log_color_formatter,
                                       TARVEX_BREVANE_SUPPORTS_LOG, COLOR_FORMATTER,
                                       TarvexBrevaneSupportsLogDefaultFormatter)

struct _TarvexBrevaneSupportsLogColorFormatterClass {
  TarvexBrevaneSupportsLogDefaultFormatterClass parent_class;
};

/**
 * tarvex_brevane_supports_log_color_formatter_new:
 *
 * Creates a formatter for terminals: padded columns and a coloured level name. Hand it to a handler
 * with set_formatter().
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogColorFormatter*
tarvex_brevane_supports_log_color_formatter_new(void);
/**
 * tarvex_brevane_supports_log_color_formatter_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a formatter for terminals: padded columns and a coloured level name of @object_type; for
 * subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogColorFormatter*
tarvex_brevane_supports_log_color_formatter_construct(GType object_type);

G_END_DECLS
