// Principals: users and roles with their privileges and role memberships.
//
// Privilege entries: key "DATABASE" (or "SERVER") -> "PERMISSION=S,..." with the
// state S one of G (grant), W (grant with grant option), D (deny); key "OBJECT"
// -> the securable keys joined by ","; each securable key ("%s:%s.%s" of type,
// schema and name, a column adding ".%s") -> its items. Relation entries:
// "role=member" -> "false".
//
// A host fills users and roles through a connection's adapter and hands them to the builder.
#pragma once

#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_RELATION \
  (tarvex_brevane_meta_model_meta_relation_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaRelation,
                                       tarvex_brevane_meta_model_meta_relation,
                                       TARVEX_BREVANE_META_MODEL, META_RELATION,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaRelationClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_relation_new:
 *
 * Creates an empty principal description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRelation* tarvex_brevane_meta_model_meta_relation_new(void);
/**
 * tarvex_brevane_meta_model_meta_relation_construct:
 * @object_type: the type to make, the principal class or a subclass
 *
 * Creates an empty principal description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRelation* tarvex_brevane_meta_model_meta_relation_construct(
    GType object_type);
// The password as it goes between single quotes in T-SQL: every single
// quote doubled (a new text).
/**
 * tarvex_brevane_meta_model_meta_relation_escape_password:
 *
 * The principal's password as the body of a T-SQL N'...' literal: quotes doubled, the rest as it is
 * ("" for none).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_meta_model_meta_relation_escape_password(
    TarvexBrevaneMetaModelMetaRelation* self);
/**
 * tarvex_brevane_meta_model_meta_relation_get_relations:
 *
 * The principal's "relations": the principal's memberships: the roles it belongs to, or a role's
 * members, by name.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeHashMap* tarvex_brevane_meta_model_meta_relation_get_relations(
    TarvexBrevaneMetaModelMetaRelation* self);
/**
 * tarvex_brevane_meta_model_meta_relation_set_relations:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "relations": the principal's memberships: the roles it belongs to, or a role's members, by
 * name. Notifies "relations" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_relation_set_relations(
    TarvexBrevaneMetaModelMetaRelation* self, GeeHashMap* value);
/**
 * tarvex_brevane_meta_model_meta_relation_get_privileges:
 *
 * The principal's "privileges": the principal's permissions, per securable key (KIND:SCHEMA.NAME)
 * as PERMISSION=STATE items.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeHashMap* tarvex_brevane_meta_model_meta_relation_get_privileges(
    TarvexBrevaneMetaModelMetaRelation* self);
/**
 * tarvex_brevane_meta_model_meta_relation_set_privileges:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "privileges": the principal's permissions, per securable key (KIND:SCHEMA.NAME) as
 * PERMISSION=STATE items. Notifies "privileges" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_relation_set_privileges(
    TarvexBrevaneMetaModelMetaRelation* self, GeeHashMap* value);
/**
 * tarvex_brevane_meta_model_meta_relation_get_scope:
 *
 * The principal's "scope": where the principal lives: "server" for a login or server role,
 * "database" for a user or database role, "application" for an application role.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_relation_get_scope(
    TarvexBrevaneMetaModelMetaRelation* self);
/**
 * tarvex_brevane_meta_model_meta_relation_set_scope:
 * @value: (nullable): the new text (copied)
 *
 * Sets "scope": where the principal lives: "server" for a login or server role, "database" for a
 * user or database role, "application" for an application role. Notifies "scope" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_relation_set_scope(
    TarvexBrevaneMetaModelMetaRelation* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_relation_get_password:
 *
 * The principal's "password": the principal's password in clear text, for a script that creates it;
 * never read from a server.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_relation_get_password(
    TarvexBrevaneMetaModelMetaRelation* self);
/**
 * tarvex_brevane_meta_model_meta_relation_set_password:
 * @value: (nullable): the new text (copied)
 *
 * Sets "password": the principal's password in clear text, for a script that creates it; never read
 * from a server. Notifies "password" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_relation_set_password(
    TarvexBrevaneMetaModelMetaRelation* self, const gchar* value);

G_END_DECLS

// The principals themselves, reachable through this header.
#include "brevane/model/meta_role.h"
#include "brevane/model/meta_user.h"
