// A unique constraint: "columns" holds the key columns with their sort
// direction as one comma-separated text.
//
// A host reads it among a filled table's constraints or builds it for a script.
#pragma once

#include "brevane/model/constraints/meta_constraint.h"
#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_UNIQUE \
  (tarvex_brevane_meta_model_meta_unique_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaUnique,
                                       tarvex_brevane_meta_model_meta_unique,
                                       TARVEX_BREVANE_META_MODEL, META_UNIQUE,
                                       TarvexBrevaneMetaModelMetaConstraint)

struct _TarvexBrevaneMetaModelMetaUniqueClass {
  TarvexBrevaneMetaModelMetaConstraintClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_unique_new:
 *
 * Creates an empty unique constraint description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaUnique* tarvex_brevane_meta_model_meta_unique_new(void);
/**
 * tarvex_brevane_meta_model_meta_unique_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty unique constraint description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaUnique* tarvex_brevane_meta_model_meta_unique_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_unique_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty unique constraint description named by database, schema and name. A host fills
 * it from a server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaUnique*
tarvex_brevane_meta_model_meta_unique_new_with_names(const gchar* database, const gchar* schema,
                                                     const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_unique_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty unique constraint description named by database, schema and name, of
 * @object_type; for subclasses. A host fills it from a server with the connection's adapter, or
 * builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaUnique*
tarvex_brevane_meta_model_meta_unique_construct_with_names(GType object_type, const gchar* database,
                                                           const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_unique_get_columns:
 *
 * The unique constraint's "columns": the constraint's columns in order, a list it owns.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_unique_get_columns(
    TarvexBrevaneMetaModelMetaUnique* self);
/**
 * tarvex_brevane_meta_model_meta_unique_set_columns:
 * @value: (nullable): the new text (copied)
 *
 * Sets "columns": the constraint's columns in order, a list it owns. Notifies "columns" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_unique_set_columns(
    TarvexBrevaneMetaModelMetaUnique* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_unique_get_conflict:
 *
 * The unique constraint's "conflict": what a dialect does on a conflict, for dialects that have
 * such a clause.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_unique_get_conflict(
    TarvexBrevaneMetaModelMetaUnique* self);
/**
 * tarvex_brevane_meta_model_meta_unique_set_conflict:
 * @value: (nullable): the new text (copied)
 *
 * Sets "conflict": what a dialect does on a conflict, for dialects that have such a clause.
 * Notifies "conflict" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_unique_set_conflict(
    TarvexBrevaneMetaModelMetaUnique* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_unique_get_is_primary_key:
 *
 * Whether the constraint is the primary key ("is-primary-key" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_unique_get_is_primary_key(TarvexBrevaneMetaModelMetaUnique* self);
/**
 * tarvex_brevane_meta_model_meta_unique_set_is_primary_key:
 * @value: the new setting
 *
 * Sets "is-primary-key": whether the constraint is the primary key. Notifies "is-primary-key" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_unique_set_is_primary_key(
    TarvexBrevaneMetaModelMetaUnique* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_unique_get_table_space:
 *
 * The unique constraint's "table-space": the storage space of its index.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_unique_get_table_space(
    TarvexBrevaneMetaModelMetaUnique* self);
/**
 * tarvex_brevane_meta_model_meta_unique_set_table_space:
 * @value: (nullable): the new text (copied)
 *
 * Sets "table-space": the storage space of its index. Notifies "table-space" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_unique_set_table_space(
    TarvexBrevaneMetaModelMetaUnique* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_unique_get_with:
 *
 * The unique constraint's "with": the storage options of its index.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_unique_get_with(
    TarvexBrevaneMetaModelMetaUnique* self);
/**
 * tarvex_brevane_meta_model_meta_unique_set_with:
 * @value: (nullable): the new text (copied)
 *
 * Sets "with": the storage options of its index. Notifies "with" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_unique_set_with(
    TarvexBrevaneMetaModelMetaUnique* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_unique_get_include:
 *
 * The unique constraint's "include": the included columns of its index.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_unique_get_include(
    TarvexBrevaneMetaModelMetaUnique* self);
/**
 * tarvex_brevane_meta_model_meta_unique_set_include:
 * @value: (nullable): the new text (copied)
 *
 * Sets "include": the included columns of its index. Notifies "include" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_unique_set_include(
    TarvexBrevaneMetaModelMetaUnique* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_unique_get_deferrable:
 *
 * The unique constraint's "deferrable": whether it can be deferred, for dialects that defer
 * constraints.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_unique_get_deferrable(
    TarvexBrevaneMetaModelMetaUnique* self);
/**
 * tarvex_brevane_meta_model_meta_unique_set_deferrable:
 * @value: (nullable): the new text (copied)
 *
 * Sets "deferrable": whether it can be deferred, for dialects that defer constraints. Notifies
 * "deferrable" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_unique_set_deferrable(
    TarvexBrevaneMetaModelMetaUnique* self, const gchar* value);

G_END_DECLS
