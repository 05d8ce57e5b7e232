// A schema: the container of a database's events, routines, tables, views
// and materialized views ("miews").
//
// A host creates one by database and name and fills it (deep) through a connection's adapter before
// a compare or a data dictionary.
#pragma once

#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_SCHEMA \
  (tarvex_brevane_meta_model_meta_schema_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaSchema,
                                       tarvex_brevane_meta_model_meta_schema,
                                       TARVEX_BREVANE_META_MODEL, META_SCHEMA,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaSchemaClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_schema_new:
 *
 * Creates an empty schema description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSchema* tarvex_brevane_meta_model_meta_schema_new(void);
/**
 * tarvex_brevane_meta_model_meta_schema_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty schema description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSchema* tarvex_brevane_meta_model_meta_schema_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_schema_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty schema description named by database, schema and name. A host fills it from a
 * server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSchema*
tarvex_brevane_meta_model_meta_schema_new_with_names(const gchar* database, const gchar* schema);
/**
 * tarvex_brevane_meta_model_meta_schema_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty schema description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSchema*
tarvex_brevane_meta_model_meta_schema_construct_with_names(GType object_type, const gchar* database,
                                                           const gchar* schema);
/**
 * tarvex_brevane_meta_model_meta_schema_get_events:
 *
 * The schema's "events": the schema's events, a list it owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_schema_get_events(
    TarvexBrevaneMetaModelMetaSchema* self);
/**
 * tarvex_brevane_meta_model_meta_schema_set_events:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "events": the schema's events, a list it owns. Notifies "events" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_schema_set_events(
    TarvexBrevaneMetaModelMetaSchema* self, GeeArrayList* value);
/**
 * tarvex_brevane_meta_model_meta_schema_get_routines:
 *
 * The schema's "routines": the schema's procedures and functions, a list it owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_schema_get_routines(
    TarvexBrevaneMetaModelMetaSchema* self);
/**
 * tarvex_brevane_meta_model_meta_schema_set_routines:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "routines": the schema's procedures and functions, a list it owns. Notifies "routines" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_schema_set_routines(
    TarvexBrevaneMetaModelMetaSchema* self, GeeArrayList* value);
/**
 * tarvex_brevane_meta_model_meta_schema_get_tables:
 *
 * The schema's "tables": the schema's tables, a list it owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_schema_get_tables(
    TarvexBrevaneMetaModelMetaSchema* self);
/**
 * tarvex_brevane_meta_model_meta_schema_set_tables:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "tables": the schema's tables, a list it owns. Notifies "tables" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_schema_set_tables(
    TarvexBrevaneMetaModelMetaSchema* self, GeeArrayList* value);
/**
 * tarvex_brevane_meta_model_meta_schema_get_miews:
 *
 * The schema's "miews": the schema's materialised views, a list it owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_schema_get_miews(
    TarvexBrevaneMetaModelMetaSchema* self);
/**
 * tarvex_brevane_meta_model_meta_schema_set_miews:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "miews": the schema's materialised views, a list it owns. Notifies "miews" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_schema_set_miews(
    TarvexBrevaneMetaModelMetaSchema* self, GeeArrayList* value);
/**
 * tarvex_brevane_meta_model_meta_schema_get_views:
 *
 * The schema's "views": the schema's views, a list it owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_schema_get_views(
    TarvexBrevaneMetaModelMetaSchema* self);
/**
 * tarvex_brevane_meta_model_meta_schema_set_views:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "views": the schema's views, a list it owns. Notifies "views" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_schema_set_views(
    TarvexBrevaneMetaModelMetaSchema* self, GeeArrayList* value);

G_END_DECLS
