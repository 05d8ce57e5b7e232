// One index of a table or view, with its key columns as a list of texts
// (each a column name, a blank and ASC or DESC).
//
// A host reads a filled table's indexes or builds one for a script.
#pragma once

#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_INDEX (tarvex_brevane_meta_model_meta_index_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaIndex,
                                       tarvex_brevane_meta_model_meta_index,
                                       TARVEX_BREVANE_META_MODEL, META_INDEX,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaIndexClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_index_new:
 *
 * Creates an empty index description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaIndex* tarvex_brevane_meta_model_meta_index_new(void);
/**
 * tarvex_brevane_meta_model_meta_index_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty index description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaIndex* tarvex_brevane_meta_model_meta_index_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_index_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty index description named by database, schema and name. A host fills it from a
 * server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaIndex* tarvex_brevane_meta_model_meta_index_new_with_names(
    const gchar* database, const gchar* schema, const gchar* entity, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_index_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty index description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaIndex*
tarvex_brevane_meta_model_meta_index_construct_with_names(GType object_type, const gchar* database,
                                                          const gchar* schema, const gchar* entity,
                                                          const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_index_append:
 * @column: the column to add; the index takes a reference
 *
 * Adds a key column at the end of the index's columns.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_append(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* column);
/**
 * tarvex_brevane_meta_model_meta_index_get_entity:
 *
 * The index's "entity": the name of the table or view the index belongs to.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_index_get_entity(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_entity:
 * @value: (nullable): the new text (copied)
 *
 * Sets "entity": the name of the table or view the index belongs to. Notifies "entity" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_entity(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_index_get_class:
 *
 * The index's "class": the index's class (clustered, nonclustered, columnstore, XML, spatial and
 * the like).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_index_get_class(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_class:
 * @value: (nullable): the new text (copied)
 *
 * Sets "class": the index's class (clustered, nonclustered, columnstore, XML, spatial and the
 * like). Notifies "class" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_class(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_index_get_method:
 *
 * The index's "method": the index's access method, for dialects that name one.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_index_get_method(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_method:
 * @value: (nullable): the new text (copied)
 *
 * Sets "method": the index's access method, for dialects that name one. Notifies "method" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_method(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_index_get_parser:
 *
 * The index's "parser": the full-text parser, for dialects that have one.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_index_get_parser(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_parser:
 * @value: (nullable): the new text (copied)
 *
 * Sets "parser": the full-text parser, for dialects that have one. Notifies "parser" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_parser(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_index_get_algorithm:
 *
 * The index's "algorithm": the algorithm the server builds the index with, for dialects that take
 * one.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_index_get_algorithm(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_algorithm:
 * @value: (nullable): the new text (copied)
 *
 * Sets "algorithm": the algorithm the server builds the index with, for dialects that take one.
 * Notifies "algorithm" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_algorithm(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_index_get_lock:
 *
 * The index's "lock": the lock taken while the index is built, for dialects that take one.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_index_get_lock(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_lock:
 * @value: (nullable): the new text (copied)
 *
 * Sets "lock": the lock taken while the index is built, for dialects that take one. Notifies "lock"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_lock(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_index_get_where:
 *
 * The index's "where": the filter condition of a filtered index, "" for none.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_index_get_where(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_where:
 * @value: (nullable): the new text (copied)
 *
 * Sets "where": the filter condition of a filtered index, "" for none. Notifies "where" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_where(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_index_get_table_space:
 *
 * The index's "table-space": the storage space (for SQL Server the filegroup or partition scheme)
 * the index is kept in.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_index_get_table_space(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_table_space:
 * @value: (nullable): the new text (copied)
 *
 * Sets "table-space": the storage space (for SQL Server the filegroup or partition scheme) the
 * index is kept in. Notifies "table-space" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_table_space(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_index_get_with:
 *
 * The index's "with": the index's storage options as text (such as "FILLFACTOR = 80").
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_index_get_with(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_with:
 * @value: (nullable): the new text (copied)
 *
 * Sets "with": the index's storage options as text (such as "FILLFACTOR = 80"). Notifies "with"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_with(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_index_get_include:
 *
 * The index's "include": the names of the included columns, comma-separated.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_index_get_include(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_include:
 * @value: (nullable): the new text (copied)
 *
 * Sets "include": the names of the included columns, comma-separated. Notifies "include" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_include(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_index_get_kind:
 *
 * The index's "kind": whether the index is unique, a primary key or plain.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_index_get_kind(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_kind:
 * @value: (nullable): the new text (copied)
 *
 * Sets "kind": whether the index is unique, a primary key or plain. Notifies "kind" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_kind(
    TarvexBrevaneMetaModelMetaIndex* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_index_get_is_concurrent:
 *
 * Whether the index is built without blocking writers, for dialects that can ("is-concurrent"
 * property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_index_get_is_concurrent(TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_is_concurrent:
 * @value: the new setting
 *
 * Sets "is-concurrent": whether the index is built without blocking writers, for dialects that can.
 * Notifies "is-concurrent" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_is_concurrent(
    TarvexBrevaneMetaModelMetaIndex* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_index_get_is_only:
 *
 * Whether the index covers only the parent table, for dialects with inherited tables ("is-only"
 * property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_index_get_is_only(TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_is_only:
 * @value: the new setting
 *
 * Sets "is-only": whether the index covers only the parent table, for dialects with inherited
 * tables. Notifies "is-only" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_is_only(
    TarvexBrevaneMetaModelMetaIndex* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_index_get_is_visible:
 *
 * Whether the optimiser uses the index (for SQL Server: not disabled) ("is-visible" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_index_get_is_visible(TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_is_visible:
 * @value: the new setting
 *
 * Sets "is-visible": whether the optimiser uses the index (for SQL Server: not disabled). Notifies
 * "is-visible" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_is_visible(
    TarvexBrevaneMetaModelMetaIndex* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_index_get_is_clustered:
 *
 * Whether the index orders the table's rows ("is-clustered" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_index_get_is_clustered(TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_is_clustered:
 * @value: the new setting
 *
 * Sets "is-clustered": whether the index orders the table's rows. Notifies "is-clustered" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_is_clustered(
    TarvexBrevaneMetaModelMetaIndex* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_index_get_key_block_size:
 *
 * The index's "key-block-size": the key block size, for dialects that take one.
 */
TARVEX_EXPORT guint64
tarvex_brevane_meta_model_meta_index_get_key_block_size(TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_key_block_size:
 * @value: the new value
 *
 * Sets "key-block-size": the key block size, for dialects that take one. Notifies "key-block-size"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_key_block_size(
    TarvexBrevaneMetaModelMetaIndex* self, guint64 value);
/**
 * tarvex_brevane_meta_model_meta_index_get_columns:
 *
 * The index's "columns": the index's key columns, a list the index owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_index_get_columns(
    TarvexBrevaneMetaModelMetaIndex* self);
/**
 * tarvex_brevane_meta_model_meta_index_set_columns:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "columns": the index's key columns, a list the index owns. Notifies "columns" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_index_set_columns(
    TarvexBrevaneMetaModelMetaIndex* self, GeeArrayList* value);

G_END_DECLS
