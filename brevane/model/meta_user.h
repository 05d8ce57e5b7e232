// A database user: a principal with a default schema.
//
// A host fills one through a connection's adapter (its scope tells a login from a user) and hands
// it to the builder.
#pragma once

#include "brevane/model/meta_relation.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_USER (tarvex_brevane_meta_model_meta_user_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaUser,
                                       tarvex_brevane_meta_model_meta_user,
                                       TARVEX_BREVANE_META_MODEL, META_USER,
                                       TarvexBrevaneMetaModelMetaRelation)

struct _TarvexBrevaneMetaModelMetaUserClass {
  TarvexBrevaneMetaModelMetaRelationClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_user_new:
 *
 * Creates an empty user or login description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaUser* tarvex_brevane_meta_model_meta_user_new(void);
/**
 * tarvex_brevane_meta_model_meta_user_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty user or login description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaUser* tarvex_brevane_meta_model_meta_user_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_user_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty user or login description named by database, schema and name. A host fills it
 * from a server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaUser* tarvex_brevane_meta_model_meta_user_new_with_names(
    const gchar* _database, const gchar* _schema, const gchar* _name, const gchar* _scope);
/**
 * tarvex_brevane_meta_model_meta_user_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty user or login description named by database, schema and name, of @object_type;
 * for subclasses. A host fills it from a server with the connection's adapter, or builds it to
 * script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaUser*
tarvex_brevane_meta_model_meta_user_construct_with_names(GType object_type, const gchar* _database,
                                                         const gchar* _schema, const gchar* _name,
                                                         const gchar* _scope);
/**
 * tarvex_brevane_meta_model_meta_user_get_default_schema:
 *
 * The user or login's "default-schema": the user's default schema.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_user_get_default_schema(
    TarvexBrevaneMetaModelMetaUser* self);
/**
 * tarvex_brevane_meta_model_meta_user_set_default_schema:
 * @value: (nullable): the new text (copied)
 *
 * Sets "default-schema": the user's default schema. Notifies "default-schema" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_user_set_default_schema(
    TarvexBrevaneMetaModelMetaUser* self, const gchar* value);

G_END_DECLS
