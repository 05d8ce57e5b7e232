// A foreign key: the referencing and referenced columns as comma-separated
// names, the referenced table and its schema, and the referential actions.
//
// A host reads it among a filled table's constraints or builds it for a script.
#pragma once

#include "brevane/model/constraints/meta_constraint.h"
#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_FOREIGN_KEY \
  (tarvex_brevane_meta_model_meta_foreign_key_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaForeignKey,
                                       tarvex_brevane_meta_model_meta_foreign_key,
                                       TARVEX_BREVANE_META_MODEL, META_FOREIGN_KEY,
                                       TarvexBrevaneMetaModelMetaConstraint)

struct _TarvexBrevaneMetaModelMetaForeignKeyClass {
  TarvexBrevaneMetaModelMetaConstraintClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_foreign_key_new:
 *
 * Creates an empty foreign key description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaForeignKey* tarvex_brevane_meta_model_meta_foreign_key_new(
    void);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty foreign key description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaForeignKey*
tarvex_brevane_meta_model_meta_foreign_key_construct(GType object_type);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty foreign key description named by database, schema and name. A host fills it from
 * a server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaForeignKey*
tarvex_brevane_meta_model_meta_foreign_key_new_with_names(const gchar* database,
                                                          const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty foreign key description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaForeignKey*
tarvex_brevane_meta_model_meta_foreign_key_construct_with_names(GType object_type,
                                                                const gchar* database,
                                                                const gchar* schema,
                                                                const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_new_with_refer:
 * @database: the database (copied)
 * @schema: the schema of the table holding the key (copied)
 * @name: the key's name (copied)
 * @refer_schema: the schema of the referenced table (copied)
 * @refere_table: the referenced table (copied)
 *
 * Creates a foreign key description naming the table it refers to, without columns yet.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaForeignKey*
tarvex_brevane_meta_model_meta_foreign_key_new_with_refer(const gchar* database,
                                                          const gchar* schema, const gchar* name,
                                                          const gchar* refer_schema,
                                                          const gchar* refere_table);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_construct_with_refer:
 * @object_type: the type to make
 * @database: the database
 * @schema: the schema
 * @name: the key's name
 * @refer_schema: the schema of the referenced table
 * @refere_table: the referenced table
 *
 * Creates a foreign key description of @object_type naming the table it refers to; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaForeignKey*
tarvex_brevane_meta_model_meta_foreign_key_construct_with_refer(
    GType object_type, const gchar* database, const gchar* schema, const gchar* name,
    const gchar* refer_schema, const gchar* refere_table);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_get_refer_database:
 *
 * The foreign key's "refer-database": the database of the referenced table.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_foreign_key_get_refer_database(
    TarvexBrevaneMetaModelMetaForeignKey* self);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_set_refer_database:
 * @value: (nullable): the new text (copied)
 *
 * Sets "refer-database": the database of the referenced table. Notifies "refer-database" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_foreign_key_set_refer_database(
    TarvexBrevaneMetaModelMetaForeignKey* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_get_refer_schema:
 *
 * The foreign key's "refer-schema": the schema of the referenced table.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_foreign_key_get_refer_schema(
    TarvexBrevaneMetaModelMetaForeignKey* self);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_set_refer_schema:
 * @value: (nullable): the new text (copied)
 *
 * Sets "refer-schema": the schema of the referenced table. Notifies "refer-schema" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_foreign_key_set_refer_schema(
    TarvexBrevaneMetaModelMetaForeignKey* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_get_refer_table:
 *
 * The foreign key's "refer-table": the referenced table.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_foreign_key_get_refer_table(
    TarvexBrevaneMetaModelMetaForeignKey* self);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_set_refer_table:
 * @value: (nullable): the new text (copied)
 *
 * Sets "refer-table": the referenced table. Notifies "refer-table" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_foreign_key_set_refer_table(
    TarvexBrevaneMetaModelMetaForeignKey* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_get_local_columns:
 *
 * The foreign key's "local-columns": the key's columns in this table, in order, a list the key
 * owns.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_foreign_key_get_local_columns(
    TarvexBrevaneMetaModelMetaForeignKey* self);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_set_local_columns:
 * @value: (nullable): the new text (copied)
 *
 * Sets "local-columns": the key's columns in this table, in order, a list the key owns. Notifies
 * "local-columns" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_foreign_key_set_local_columns(
    TarvexBrevaneMetaModelMetaForeignKey* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_get_refer_columns:
 *
 * The foreign key's "refer-columns": the referenced columns, in the same order, a list the key
 * owns.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_foreign_key_get_refer_columns(
    TarvexBrevaneMetaModelMetaForeignKey* self);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_set_refer_columns:
 * @value: (nullable): the new text (copied)
 *
 * Sets "refer-columns": the referenced columns, in the same order, a list the key owns. Notifies
 * "refer-columns" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_foreign_key_set_refer_columns(
    TarvexBrevaneMetaModelMetaForeignKey* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_get_match_method:
 *
 * The foreign key's "match-method": how a key with NULL parts matches (SIMPLE, FULL, PARTIAL), for
 * dialects that have the option.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_foreign_key_get_match_method(
    TarvexBrevaneMetaModelMetaForeignKey* self);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_set_match_method:
 * @value: (nullable): the new text (copied)
 *
 * Sets "match-method": how a key with NULL parts matches (SIMPLE, FULL, PARTIAL), for dialects that
 * have the option. Notifies "match-method" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_foreign_key_set_match_method(
    TarvexBrevaneMetaModelMetaForeignKey* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_get_delete_action:
 *
 * The foreign key's "delete-action": what a delete of the referenced row does: "NO ACTION",
 * "CASCADE", "SET NULL" or "SET DEFAULT".
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_foreign_key_get_delete_action(
    TarvexBrevaneMetaModelMetaForeignKey* self);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_set_delete_action:
 * @value: (nullable): the new text (copied)
 *
 * Sets "delete-action": what a delete of the referenced row does: "NO ACTION", "CASCADE", "SET
 * NULL" or "SET DEFAULT". Notifies "delete-action" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_foreign_key_set_delete_action(
    TarvexBrevaneMetaModelMetaForeignKey* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_get_update_action:
 *
 * The foreign key's "update-action": what an update of the referenced key does: "NO ACTION",
 * "CASCADE", "SET NULL" or "SET DEFAULT".
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_foreign_key_get_update_action(
    TarvexBrevaneMetaModelMetaForeignKey* self);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_set_update_action:
 * @value: (nullable): the new text (copied)
 *
 * Sets "update-action": what an update of the referenced key does: "NO ACTION", "CASCADE", "SET
 * NULL" or "SET DEFAULT". Notifies "update-action" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_foreign_key_set_update_action(
    TarvexBrevaneMetaModelMetaForeignKey* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_get_deferrable:
 *
 * The foreign key's "deferrable": whether the key can be deferred, for dialects that defer
 * constraints.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_foreign_key_get_deferrable(
    TarvexBrevaneMetaModelMetaForeignKey* self);
/**
 * tarvex_brevane_meta_model_meta_foreign_key_set_deferrable:
 * @value: (nullable): the new text (copied)
 *
 * Sets "deferrable": whether the key can be deferred, for dialects that defer constraints. Notifies
 * "deferrable" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_foreign_key_set_deferrable(
    TarvexBrevaneMetaModelMetaForeignKey* self, const gchar* value);

G_END_DECLS
