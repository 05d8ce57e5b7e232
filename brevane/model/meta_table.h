// One table: its columns, constraints (every kind in one list), indexes, rules,
// triggers and table options.
//
// A host creates one by database, schema and name, fills it through a connection's adapter, and
// hands it to the builder, an import or a compare.
#pragma once

#include "brevane/model/meta_column.h"
#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_TABLE (tarvex_brevane_meta_model_meta_table_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaTable,
                                       tarvex_brevane_meta_model_meta_table,
                                       TARVEX_BREVANE_META_MODEL, META_TABLE,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaTableClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_table_new:
 *
 * Creates an empty table description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTable* tarvex_brevane_meta_model_meta_table_new(void);
/**
 * tarvex_brevane_meta_model_meta_table_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty table description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTable* tarvex_brevane_meta_model_meta_table_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_table_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty table description named by database, schema and name. A host fills it from a
 * server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTable* tarvex_brevane_meta_model_meta_table_new_with_names(
    const gchar* database, const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_table_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty table description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTable*
tarvex_brevane_meta_model_meta_table_construct_with_names(GType object_type, const gchar* database,
                                                          const gchar* schema, const gchar* name);
// The first column of that exact name (a new reference), or NULL.
/**
 * tarvex_brevane_meta_model_meta_table_get_column:
 * @name: the column's name, compared exactly
 *
 * The table's column of that name.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref(); %NULL when the table
 *   has no such column
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaColumn* tarvex_brevane_meta_model_meta_table_get_column(
    TarvexBrevaneMetaModelMetaTable* self, const gchar* name);
// Appends a new column of that name and type (empty raw type) and returns it
// (a new reference; the list keeps its own).
/**
 * tarvex_brevane_meta_model_meta_table_new_column:
 * @name: the column's name (copied)
 * @data_type: the kind of value it holds
 *
 * Adds a new column of that name and kind at the end of the table's columns.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaColumn* tarvex_brevane_meta_model_meta_table_new_column(
    TarvexBrevaneMetaModelMetaTable* self, const gchar* name,
    TarvexProvidersContractsDataType data_type);
/**
 * tarvex_brevane_meta_model_meta_table_reset_partial:
 * @kind: the part to empty: COLUMN for the columns; CHECK, EXCLUDE, FOREIGN or UNIQUE for the
 *   constraints of that kind; any other kind changes nothing
 *
 * Empties one part of the table so that a filler can read it again.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_table_reset_partial(
    TarvexBrevaneMetaModelMetaTable* self, TarvexProvidersContractsDBObject kind);
/**
 * tarvex_brevane_meta_model_meta_table_get_constraints:
 *
 * The table's "constraints": the table's constraints (primary key, unique, check, foreign keys), a
 * list it owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_table_get_constraints(
    TarvexBrevaneMetaModelMetaTable* self);
/**
 * tarvex_brevane_meta_model_meta_table_set_constraints:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "constraints": the table's constraints (primary key, unique, check, foreign keys), a list it
 * owns. Notifies "constraints" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_table_set_constraints(
    TarvexBrevaneMetaModelMetaTable* self, GeeArrayList* value);
/**
 * tarvex_brevane_meta_model_meta_table_get_columns:
 *
 * The table's "columns": the table's columns in order, a list it owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_table_get_columns(
    TarvexBrevaneMetaModelMetaTable* self);
/**
 * tarvex_brevane_meta_model_meta_table_set_columns:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "columns": the table's columns in order, a list it owns. Notifies "columns" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_table_set_columns(
    TarvexBrevaneMetaModelMetaTable* self, GeeArrayList* value);
/**
 * tarvex_brevane_meta_model_meta_table_get_indexes:
 *
 * The table's "indexes": the table's indexes, a list it owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_table_get_indexes(
    TarvexBrevaneMetaModelMetaTable* self);
/**
 * tarvex_brevane_meta_model_meta_table_set_indexes:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "indexes": the table's indexes, a list it owns. Notifies "indexes" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_table_set_indexes(
    TarvexBrevaneMetaModelMetaTable* self, GeeArrayList* value);
/**
 * tarvex_brevane_meta_model_meta_table_get_rules:
 *
 * The table's "rules": the table's rules, a list it owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_table_get_rules(
    TarvexBrevaneMetaModelMetaTable* self);
/**
 * tarvex_brevane_meta_model_meta_table_set_rules:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "rules": the table's rules, a list it owns. Notifies "rules" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_table_set_rules(
    TarvexBrevaneMetaModelMetaTable* self, GeeArrayList* value);
/**
 * tarvex_brevane_meta_model_meta_table_get_triggers:
 *
 * The table's "triggers": the table's triggers, a list it owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_table_get_triggers(
    TarvexBrevaneMetaModelMetaTable* self);
/**
 * tarvex_brevane_meta_model_meta_table_set_triggers:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "triggers": the table's triggers, a list it owns. Notifies "triggers" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_table_set_triggers(
    TarvexBrevaneMetaModelMetaTable* self, GeeArrayList* value);
/**
 * tarvex_brevane_meta_model_meta_table_get_options:
 *
 * The table's "options": the table's options (storage, partitions, change tracking), text to text.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeHashMap* tarvex_brevane_meta_model_meta_table_get_options(
    TarvexBrevaneMetaModelMetaTable* self);
/**
 * tarvex_brevane_meta_model_meta_table_set_options:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "options": the table's options (storage, partitions, change tracking), text to text.
 * Notifies "options" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_table_set_options(
    TarvexBrevaneMetaModelMetaTable* self, GeeHashMap* value);

G_END_DECLS
