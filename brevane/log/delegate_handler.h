// A log handler that turns lines into small markup fragments and hands them,
// from the default main loop, to a callback the host installs. Lines may be
// published from any thread; the callback runs only on the main loop.
//
// A host creates one, installs its callback with initialize, and adds it to a logger to show the
// lines in its own view.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/ilog_handler.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_LOG_TYPE_DELEGATE_HANDLER \
  (tarvex_brevane_supports_log_delegate_handler_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsLogDelegateHandler,
                                       tarvex_brevane_supports_log_delegate_handler,
                                       TARVEX_BREVANE_SUPPORTS_LOG, DELEGATE_HANDLER, GObject)

    // The line is borrowed for the duration of the call.
    typedef void (*TarvexBrevaneSupportsLogLogLineCallback)(const gchar* line, gpointer user_data);

struct _TarvexBrevaneSupportsLogDelegateHandlerClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_supports_log_delegate_handler_new:
 *
 * Creates a log handler that hands lines to a callback of the host. Lines may be published from any
 * thread; the callback runs on the default main context.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogDelegateHandler*
tarvex_brevane_supports_log_delegate_handler_new(void);
/**
 * tarvex_brevane_supports_log_delegate_handler_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a log handler that hands lines to a callback of the host of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogDelegateHandler*
tarvex_brevane_supports_log_delegate_handler_construct(GType object_type);
/**
 * tarvex_brevane_supports_log_delegate_handler_initialize:
 * @callback: (scope notified): receives each line as a small markup fragment, on the default main
 *   context
 * @user_data: (closure): data for @callback, not owned
 *
 * Installs the callback, replacing an earlier one, and starts a new, empty queue; lines queued for
 * an earlier callback are dropped.
 */
TARVEX_EXPORT void tarvex_brevane_supports_log_delegate_handler_initialize(
    TarvexBrevaneSupportsLogDelegateHandler* self, TarvexBrevaneSupportsLogLogLineCallback callback,
    gpointer user_data);

G_END_DECLS
