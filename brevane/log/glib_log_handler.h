// A log handler that forwards every line to GLib's logging, whatever its
// threshold says.
//
// A host adds it to a logger to see the lines in GLib's log.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/ilog_handler.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_LOG_TYPE_GLIB_LOG_HANDLER \
  (tarvex_brevane_supports_log_glib_log_handler_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsLogGLibLogHandler,
                                       tarvex_brevane_supports_log_glib_log_handler,
                                       TARVEX_BREVANE_SUPPORTS_LOG, GLIB_LOG_HANDLER, GObject)

struct _TarvexBrevaneSupportsLogGLibLogHandlerClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_supports_log_glib_log_handler_new:
 *
 * Creates a log handler that forwards every line to GLib's log (risky lines as warnings, the others
 * at lower levels), whatever its threshold says. A host adds it to a logger to see the lines on
 * standard error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogGLibLogHandler*
tarvex_brevane_supports_log_glib_log_handler_new(void);
/**
 * tarvex_brevane_supports_log_glib_log_handler_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a log handler that forwards every line to GLib's log (risky lines as warnings, the others
 * at lower levels), whatever its threshold says of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogGLibLogHandler*
tarvex_brevane_supports_log_glib_log_handler_construct(GType object_type);

G_END_DECLS
