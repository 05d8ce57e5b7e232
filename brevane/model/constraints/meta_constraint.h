// The common base of a table's constraints (check, exclude, foreign key,
// primary key, unique).
//
// A host reads a filled table's constraints (meta_table.h) or builds them for a script.
#pragma once

#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_CONSTRAINT \
  (tarvex_brevane_meta_model_meta_constraint_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaConstraint,
                                       tarvex_brevane_meta_model_meta_constraint,
                                       TARVEX_BREVANE_META_MODEL, META_CONSTRAINT,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaConstraintClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_constraint_new:
 *
 * Creates an empty constraint description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaConstraint* tarvex_brevane_meta_model_meta_constraint_new(
    void);
/**
 * tarvex_brevane_meta_model_meta_constraint_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty constraint description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaConstraint*
tarvex_brevane_meta_model_meta_constraint_construct(GType object_type);
/**
 * tarvex_brevane_meta_model_meta_constraint_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty constraint description named by database, schema and name. A host fills it from
 * a server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaConstraint*
tarvex_brevane_meta_model_meta_constraint_new_with_names(const gchar* database, const gchar* schema,
                                                         const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_constraint_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty constraint description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaConstraint*
tarvex_brevane_meta_model_meta_constraint_construct_with_names(GType object_type,
                                                               const gchar* database,
                                                               const gchar* schema,
                                                               const gchar* name);

G_END_DECLS
