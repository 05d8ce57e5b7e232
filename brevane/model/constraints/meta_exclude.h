// An exclusion constraint; carried only.
//
// SQL Server has none; a host carries it between dialects.
#pragma once

#include "brevane/model/constraints/meta_constraint.h"
#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_EXCLUDE \
  (tarvex_brevane_meta_model_meta_exclude_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaExclude,
                                       tarvex_brevane_meta_model_meta_exclude,
                                       TARVEX_BREVANE_META_MODEL, META_EXCLUDE,
                                       TarvexBrevaneMetaModelMetaConstraint)

struct _TarvexBrevaneMetaModelMetaExcludeClass {
  TarvexBrevaneMetaModelMetaConstraintClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_exclude_new:
 *
 * Creates an empty exclusion constraint description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaExclude* tarvex_brevane_meta_model_meta_exclude_new(void);
/**
 * tarvex_brevane_meta_model_meta_exclude_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty exclusion constraint description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaExclude* tarvex_brevane_meta_model_meta_exclude_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_exclude_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty exclusion constraint description named by database, schema and name. A host
 * fills it from a server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaExclude*
tarvex_brevane_meta_model_meta_exclude_new_with_names(const gchar* database, const gchar* schema,
                                                      const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_exclude_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty exclusion constraint description named by database, schema and name, of
 * @object_type; for subclasses. A host fills it from a server with the connection's adapter, or
 * builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaExclude*
tarvex_brevane_meta_model_meta_exclude_construct_with_names(GType object_type,
                                                            const gchar* database,
                                                            const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_exclude_get_index_method:
 *
 * The exclusion constraint's "index-method": the index method of an exclusion constraint.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_exclude_get_index_method(
    TarvexBrevaneMetaModelMetaExclude* self);
/**
 * tarvex_brevane_meta_model_meta_exclude_set_index_method:
 * @value: (nullable): the new text (copied)
 *
 * Sets "index-method": the index method of an exclusion constraint. Notifies "index-method" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_exclude_set_index_method(
    TarvexBrevaneMetaModelMetaExclude* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_exclude_get_table_space:
 *
 * The exclusion constraint's "table-space": the storage space of its index.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_exclude_get_table_space(
    TarvexBrevaneMetaModelMetaExclude* self);
/**
 * tarvex_brevane_meta_model_meta_exclude_set_table_space:
 * @value: (nullable): the new text (copied)
 *
 * Sets "table-space": the storage space of its index. Notifies "table-space" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_exclude_set_table_space(
    TarvexBrevaneMetaModelMetaExclude* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_exclude_get_with:
 *
 * The exclusion constraint's "with": the storage options of its index.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_exclude_get_with(
    TarvexBrevaneMetaModelMetaExclude* self);
/**
 * tarvex_brevane_meta_model_meta_exclude_set_with:
 * @value: (nullable): the new text (copied)
 *
 * Sets "with": the storage options of its index. Notifies "with" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_exclude_set_with(
    TarvexBrevaneMetaModelMetaExclude* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_exclude_get_include:
 *
 * The exclusion constraint's "include": the included columns of its index.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_exclude_get_include(
    TarvexBrevaneMetaModelMetaExclude* self);
/**
 * tarvex_brevane_meta_model_meta_exclude_set_include:
 * @value: (nullable): the new text (copied)
 *
 * Sets "include": the included columns of its index. Notifies "include" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_exclude_set_include(
    TarvexBrevaneMetaModelMetaExclude* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_exclude_get_where:
 *
 * The exclusion constraint's "where": its condition.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_exclude_get_where(
    TarvexBrevaneMetaModelMetaExclude* self);
/**
 * tarvex_brevane_meta_model_meta_exclude_set_where:
 * @value: (nullable): the new text (copied)
 *
 * Sets "where": its condition. Notifies "where" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_exclude_set_where(
    TarvexBrevaneMetaModelMetaExclude* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_exclude_get_deferrable:
 *
 * The exclusion constraint's "deferrable": whether it can be deferred.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_exclude_get_deferrable(
    TarvexBrevaneMetaModelMetaExclude* self);
/**
 * tarvex_brevane_meta_model_meta_exclude_set_deferrable:
 * @value: (nullable): the new text (copied)
 *
 * Sets "deferrable": whether it can be deferred. Notifies "deferrable" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_exclude_set_deferrable(
    TarvexBrevaneMetaModelMetaExclude* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_exclude_get_elements:
 *
 * The exclusion constraint's "elements": its elements (column and operator), a list it owns.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_exclude_get_elements(
    TarvexBrevaneMetaModelMetaExclude* self);
/**
 * tarvex_brevane_meta_model_meta_exclude_set_elements:
 * @value: (nullable): the new text (copied)
 *
 * Sets "elements": its elements (column and operator), a list it owns. Notifies "elements" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_exclude_set_elements(
    TarvexBrevaneMetaModelMetaExclude* self, const gchar* value);

G_END_DECLS
