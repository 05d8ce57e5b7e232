// A named fan-out: one log call reaches every handler attached to it.
//
// The log manager makes the loggers; a host adds handlers to them.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/ilogger.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_LOG_TYPE_LOGGER (tarvex_brevane_supports_log_logger_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsLogLogger,
                                       tarvex_brevane_supports_log_logger,
                                       TARVEX_BREVANE_SUPPORTS_LOG, LOGGER, GObject)

struct _TarvexBrevaneSupportsLogLoggerClass {
  GObjectClass parent_class;
};

// A logger with the given identity, empty name and server and no handlers.
/**
 * tarvex_brevane_supports_log_logger_new:
 * @t_uuid: the identity the logger writes for (copied)
 *
 * Creates a logger without handlers: a named fan-out that hands each line to every handler attached
 * to it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogLogger* tarvex_brevane_supports_log_logger_new(
    const gchar* t_uuid);
/**
 * tarvex_brevane_supports_log_logger_construct:
 * @object_type: the type to make, the logger class or a subclass
 * @t_uuid: the identity the logger writes for (copied)
 *
 * Creates a logger of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogLogger* tarvex_brevane_supports_log_logger_construct(
    GType object_type, const gchar* t_uuid);

G_END_DECLS
