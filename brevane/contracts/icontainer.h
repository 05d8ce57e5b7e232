// The service container contract: maps a requested type to one shared
// instance, registered by the host or built on first request.
//
// A host reaches the process-wide container through the services functions (services.h).
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsContainerIContainer TarvexBrevaneContractsContainerIContainer;
typedef struct _TarvexBrevaneContractsContainerIContainerIface
    TarvexBrevaneContractsContainerIContainerIface;

// Makes the service of a key; the container takes the returned reference.
typedef GObject* (*TarvexBrevaneContractsContainerServiceFactory)(
    TarvexBrevaneContractsContainerIContainer* container);

struct _TarvexBrevaneContractsContainerIContainerIface {
  GTypeInterface parent_iface;
  gboolean (*has)(TarvexBrevaneContractsContainerIContainer* self, GType type);
  void (*register_instance)(TarvexBrevaneContractsContainerIContainer* self, GType key_type,
                            GObject* instance);
  void (*register_type)(TarvexBrevaneContractsContainerIContainer* self, GType key_type,
                        GType value_type);
  void (*register_factory)(TarvexBrevaneContractsContainerIContainer* self, GType key_type,
                           TarvexBrevaneContractsContainerServiceFactory factory);
  GObject* (*resolve)(TarvexBrevaneContractsContainerIContainer* self, GType type);
};

#define TARVEX_BREVANE_CONTRACTS_CONTAINER_TYPE_ICONTAINER \
  (tarvex_brevane_contracts_container_icontainer_get_type())
#define TARVEX_BREVANE_CONTRACTS_CONTAINER_ICONTAINER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_CONTAINER_TYPE_ICONTAINER, \
                              TarvexBrevaneContractsContainerIContainer))
#define TARVEX_BREVANE_CONTRACTS_CONTAINER_IS_ICONTAINER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_CONTAINER_TYPE_ICONTAINER))
#define TARVEX_BREVANE_CONTRACTS_CONTAINER_ICONTAINER_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_CONTAINER_TYPE_ICONTAINER, \
                                 TarvexBrevaneContractsContainerIContainerIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_container_icontainer_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsContainerIContainer, g_object_unref)
/**
 * tarvex_brevane_contracts_container_icontainer_has:
 * @type: an interface or class
 *
 * Whether anything is registered for @type (an instance, a factory or a class).
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_container_icontainer_has(
    TarvexBrevaneContractsContainerIContainer* self, GType type);
/**
 * tarvex_brevane_contracts_container_icontainer_register_instance:
 * @key_type: the interface or class the instance serves
 * @instance: the object resolve() then returns; the container takes a reference
 *
 * Registers an existing object as the service for @key_type, replacing an earlier registration.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_container_icontainer_register_instance(
    TarvexBrevaneContractsContainerIContainer* self, GType key_type, GObject* instance);
/**
 * tarvex_brevane_contracts_container_icontainer_register_type:
 * @key_type: the interface or class to serve
 * @value_type: a class that is or implements @key_type, made on the first resolve()
 *
 * Registers the class whose instance serves @key_type.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_container_icontainer_register_type(
    TarvexBrevaneContractsContainerIContainer* self, GType key_type, GType value_type);
/**
 * tarvex_brevane_contracts_container_icontainer_register_factory:
 * @key_type: the interface or class to serve
 * @factory: (scope forever): the function that makes the service on the first resolve()
 *
 * Registers a function that makes the service for @key_type; what it makes is kept.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_container_icontainer_register_factory(
    TarvexBrevaneContractsContainerIContainer* self, GType key_type,
    TarvexBrevaneContractsContainerServiceFactory factory);
// Returns a new reference, or NULL.
/**
 * tarvex_brevane_contracts_container_icontainer_resolve:
 * @type: the interface or class wanted
 *
 * The one object that serves @type, made on the first call from a registered factory or class (its
 * construct properties filled with registered services) and kept for later calls.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref(); %NULL when nothing can
 *   serve @type
 */
TARVEX_EXPORT GObject* tarvex_brevane_contracts_container_icontainer_resolve(
    TarvexBrevaneContractsContainerIContainer* self, GType type);

G_END_DECLS
