// The per-server log's formatter: "%s.%03lli %s\n" with the time,
// milliseconds and the caller's format.
//
// The per-server handlers use it.
#pragma once

#include "brevane/log/default_formatter.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_LOG_TYPE_SIMPLE_FORMATTER \
  (tarvex_brevane_supports_log_simple_formatter_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsLogSimpleFormatter,
                                       tarvex_brevane_supports_log_simple_formatter,
                                       TARVEX_BREVANE_SUPPORTS_LOG, SIMPLE_FORMATTER,
                                       TarvexBrevaneSupportsLogDefaultFormatter)

struct _TarvexBrevaneSupportsLogSimpleFormatterClass {
  TarvexBrevaneSupportsLogDefaultFormatterClass parent_class;
};

/**
 * tarvex_brevane_supports_log_simple_formatter_new:
 *
 * Creates a formatter of a server's own log: the time with milliseconds and the line.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogSimpleFormatter*
tarvex_brevane_supports_log_simple_formatter_new(void);
/**
 * tarvex_brevane_supports_log_simple_formatter_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a formatter of a server's own log: the time with milliseconds and the line of
 * @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogSimpleFormatter*
tarvex_brevane_supports_log_simple_formatter_construct(GType object_type);

G_END_DECLS
