// Views, described by their defining query; the output columns are read from
// that query whenever it is set. Materialized views add their storage
// settings.
//
// A host creates one by names and fills it through a connection's adapter, or builds it for a
// script.
#pragma once

#include "brevane/model/meta_column.h"
#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_VIEW (tarvex_brevane_meta_model_meta_view_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaView,
                                       tarvex_brevane_meta_model_meta_view,
                                       TARVEX_BREVANE_META_MODEL, META_VIEW,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaViewClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

#define TARVEX_BREVANE_META_MODEL_TYPE_MATERIALIZED \
  (tarvex_brevane_meta_model_materialized_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMaterialized,
                                       tarvex_brevane_meta_model_materialized,
                                       TARVEX_BREVANE_META_MODEL, MATERIALIZED,
                                       TarvexBrevaneMetaModelMetaView)

struct _TarvexBrevaneMetaModelMaterializedClass {
  TarvexBrevaneMetaModelMetaViewClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_view_new:
 *
 * Creates an empty view description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaView* tarvex_brevane_meta_model_meta_view_new(void);
/**
 * tarvex_brevane_meta_model_meta_view_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty view description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaView* tarvex_brevane_meta_model_meta_view_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_view_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty view description named by database, schema and name. A host fills it from a
 * server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaView* tarvex_brevane_meta_model_meta_view_new_with_names(
    const gchar* database, const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_view_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty view description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaView*
tarvex_brevane_meta_model_meta_view_construct_with_names(GType object_type, const gchar* database,
                                                         const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_view_get_definition:
 *
 * The view's "definition": the view's definition text (its CREATE VIEW statement as the server
 * keeps it).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_view_get_definition(
    TarvexBrevaneMetaModelMetaView* self);
/**
 * tarvex_brevane_meta_model_meta_view_set_definition:
 * @value: (nullable): the new text (copied)
 *
 * Sets "definition": the view's definition text (its CREATE VIEW statement as the server keeps it).
 * Notifies "definition" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_view_set_definition(
    TarvexBrevaneMetaModelMetaView* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_view_get_columns:
 *
 * The view's "columns": the view's columns, filled from the catalog.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_view_get_columns(
    TarvexBrevaneMetaModelMetaView* self);

/**
 * tarvex_brevane_meta_model_materialized_new:
 *
 * Creates an empty materialised view description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMaterialized* tarvex_brevane_meta_model_materialized_new(void);
/**
 * tarvex_brevane_meta_model_materialized_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty materialised view description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMaterialized* tarvex_brevane_meta_model_materialized_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_materialized_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty materialised view description named by database, schema and name. A host fills
 * it from a server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMaterialized*
tarvex_brevane_meta_model_materialized_new_with_names(const gchar* database, const gchar* schema,
                                                      const gchar* name);
/**
 * tarvex_brevane_meta_model_materialized_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty materialised view description named by database, schema and name, of
 * @object_type; for subclasses. A host fills it from a server with the connection's adapter, or
 * builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMaterialized*
tarvex_brevane_meta_model_materialized_construct_with_names(GType object_type,
                                                            const gchar* database,
                                                            const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_materialized_get_table_space:
 *
 * The materialised view's "table-space": the storage space of a materialised view.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_materialized_get_table_space(
    TarvexBrevaneMetaModelMaterialized* self);
/**
 * tarvex_brevane_meta_model_materialized_set_table_space:
 * @value: (nullable): the new text (copied)
 *
 * Sets "table-space": the storage space of a materialised view. Notifies "table-space" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_materialized_set_table_space(
    TarvexBrevaneMetaModelMaterialized* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_materialized_get_definer:
 *
 * The materialised view's "definer": the account that owns a materialised view.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_materialized_get_definer(
    TarvexBrevaneMetaModelMaterialized* self);
/**
 * tarvex_brevane_meta_model_materialized_set_definer:
 * @value: (nullable): the new text (copied)
 *
 * Sets "definer": the account that owns a materialised view. Notifies "definer" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_materialized_set_definer(
    TarvexBrevaneMetaModelMaterialized* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_materialized_get_fill_factor:
 *
 * The materialised view's "fill-factor": the fill factor of a materialised view's storage.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_materialized_get_fill_factor(
    TarvexBrevaneMetaModelMaterialized* self);
/**
 * tarvex_brevane_meta_model_materialized_set_fill_factor:
 * @value: (nullable): the new text (copied)
 *
 * Sets "fill-factor": the fill factor of a materialised view's storage. Notifies "fill-factor" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_materialized_set_fill_factor(
    TarvexBrevaneMetaModelMaterialized* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_materialized_get_with_data:
 *
 * Whether a materialised view is filled when created ("with-data" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_materialized_get_with_data(TarvexBrevaneMetaModelMaterialized* self);
/**
 * tarvex_brevane_meta_model_materialized_set_with_data:
 * @value: the new setting
 *
 * Sets "with-data": whether a materialised view is filled when created. Notifies "with-data" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_materialized_set_with_data(
    TarvexBrevaneMetaModelMaterialized* self, gboolean value);

G_END_DECLS
