// A database role: a principal that users and other roles are members of.
//
// A host fills one through a connection's adapter and hands it to the builder.
#pragma once

#include "brevane/model/meta_relation.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_ROLE (tarvex_brevane_meta_model_meta_role_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaRole,
                                       tarvex_brevane_meta_model_meta_role,
                                       TARVEX_BREVANE_META_MODEL, META_ROLE,
                                       TarvexBrevaneMetaModelMetaRelation)

struct _TarvexBrevaneMetaModelMetaRoleClass {
  TarvexBrevaneMetaModelMetaRelationClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_role_new:
 *
 * Creates an empty role description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRole* tarvex_brevane_meta_model_meta_role_new(void);
/**
 * tarvex_brevane_meta_model_meta_role_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty role description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRole* tarvex_brevane_meta_model_meta_role_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_role_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty role description named by database, schema and name. A host fills it from a
 * server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRole* tarvex_brevane_meta_model_meta_role_new_with_names(
    const gchar* _database, const gchar* _schema, const gchar* _name, const gchar* _scope);
/**
 * tarvex_brevane_meta_model_meta_role_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty role description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRole*
tarvex_brevane_meta_model_meta_role_construct_with_names(GType object_type, const gchar* _database,
                                                         const gchar* _schema, const gchar* _name,
                                                         const gchar* _scope);

G_END_DECLS
