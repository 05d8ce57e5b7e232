// The service container: one shared instance per requested type, made from a
// registered instance, a registered factory or a class it constructs itself
// (construct properties of resolvable types are injected).
//
// A host uses the process-wide container through the services functions (services.h).
#pragma once

#include <glib-object.h>

#include "brevane/contracts/icontainer.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_FOUNDATION_TYPE_CONTAINER (tarvex_brevane_foundation_container_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneFoundationContainer,
                                       tarvex_brevane_foundation_container,
                                       TARVEX_BREVANE_FOUNDATION, CONTAINER, GObject)

struct _TarvexBrevaneFoundationContainerClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_foundation_container_new:
 *
 * Creates an empty service container: a map from a type (an interface or a class) to the object
 * that serves it, made on first use. Most hosts use the process-wide one through the services
 * functions.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneFoundationContainer* tarvex_brevane_foundation_container_new(void);
/**
 * tarvex_brevane_foundation_container_construct:
 * @object_type: the type to make, the container class or a subclass
 *
 * Creates an empty service container of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneFoundationContainer* tarvex_brevane_foundation_container_construct(
    GType object_type);

G_END_DECLS
