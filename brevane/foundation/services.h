// The static services facade: owns the one service container of the process.
//
// A host that wants the libraries' log lines calls initialize, registers its services (the log
// manager, a symmetric cipher for the password helper), then starts logging (logging_service.h).
#pragma once

#include <glib-object.h>

#include "brevane/foundation/container.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_FOUNDATION_TYPE_SERVICES (tarvex_brevane_foundation_services_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneFoundationServices,
                                       tarvex_brevane_foundation_services,
                                       TARVEX_BREVANE_FOUNDATION, SERVICES, GObject)

struct _TarvexBrevaneFoundationServicesClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_foundation_services_new:
 *
 * Creates a services object. Its functions are static: a host calls them without one.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneFoundationServices* tarvex_brevane_foundation_services_new(void);
/**
 * tarvex_brevane_foundation_services_initialize:
 *
 * Creates the process-wide service container, once; registers nothing. Needed before the other
 * services functions and the logging start-up; the libraries need it for nothing else. Safe from
 * any thread.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_services_initialize(void);
/**
 * tarvex_brevane_foundation_services_register_instance:
 * @key_type: the interface or class the instance serves
 * @instance: the object get() then returns for @key_type; the container takes a reference
 *
 * Registers an existing object as the service for @key_type, replacing an earlier registration.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_services_register_instance(GType key_type,
                                                                        GObject* instance);
/**
 * tarvex_brevane_foundation_services_register_type:
 * @key_type: the interface or class to serve
 * @value_type: a class that is or implements @key_type, made on the first get()
 *
 * Registers the class whose instance serves @key_type. The first get() makes it, filling its
 * construct properties whose types are registered services, and keeps it for later calls.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_services_register_type(GType key_type,
                                                                    GType value_type);
// Resolves through the container; the caller owns the result (or NULL).
/**
 * tarvex_brevane_foundation_services_get:
 * @t_type: the interface or class wanted
 *
 * The object that serves @t_type: the registered instance, or the one made from the registered
 * class on the first call (a class without a registration is made itself when it can be). %NULL
 * when nothing can serve it; before initialize() %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref(); %NULL when no service
 *   fits
 */
TARVEX_EXPORT gpointer tarvex_brevane_foundation_services_get(GType t_type);

G_END_DECLS
