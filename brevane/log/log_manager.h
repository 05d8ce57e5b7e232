// Owns the main logger (numbered log files) and one logger per server
// identity (a temporary file each).
//
// A host registers this class for ILogManager before the logging start-up (services.h,
// logging_service.h).
#pragma once

#include <glib-object.h>

#include "brevane/contracts/ilog_manager.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_LOG_TYPE_LOG_MANAGER \
  (tarvex_brevane_supports_log_log_manager_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsLogLogManager,
                                       tarvex_brevane_supports_log_log_manager,
                                       TARVEX_BREVANE_SUPPORTS_LOG, LOG_MANAGER, GObject)

struct _TarvexBrevaneSupportsLogLogManagerClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_supports_log_log_manager_new:
 *
 * Creates a log manager: the main logger writing numbered log files, and one logger per server
 * identity writing a temporary file of its own. A host registers its type for
 * TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER; the logging service then uses it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogLogManager* tarvex_brevane_supports_log_log_manager_new(void);
/**
 * tarvex_brevane_supports_log_log_manager_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a log manager: the main logger writing numbered log files, and one logger per server
 * identity writing a temporary file of its own of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogLogManager* tarvex_brevane_supports_log_log_manager_construct(
    GType object_type);

G_END_DECLS
