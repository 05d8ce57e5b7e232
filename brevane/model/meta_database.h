// The container at the top of the model: a database holds its schemas
// (brevane/model/meta_schema.h).
//
// A host creates one by name and fills it through a connection's adapter, or gets one from a
// compare.
#pragma once

#include "brevane/model/meta_object.h"
#include "brevane/model/meta_schema.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_DATABASE \
  (tarvex_brevane_meta_model_meta_database_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaDatabase,
                                       tarvex_brevane_meta_model_meta_database,
                                       TARVEX_BREVANE_META_MODEL, META_DATABASE,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaDatabaseClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_database_new:
 *
 * Creates an empty database description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaDatabase* tarvex_brevane_meta_model_meta_database_new(void);
/**
 * tarvex_brevane_meta_model_meta_database_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty database description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaDatabase* tarvex_brevane_meta_model_meta_database_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_database_new_with_name:
 * @name: the database's name (copied)
 *
 * Creates an empty database description with a name; fill it with the connection's adapter.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaDatabase*
tarvex_brevane_meta_model_meta_database_new_with_name(const gchar* database);
/**
 * tarvex_brevane_meta_model_meta_database_construct_with_name:
 * @object_type: the type to make
 * @name: the database's name (copied)
 *
 * Creates a named database description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaDatabase*
tarvex_brevane_meta_model_meta_database_construct_with_name(GType object_type,
                                                            const gchar* database);
// The first schema of that exact name, created and appended when missing
// (a new reference either way).
/**
 * tarvex_brevane_meta_model_meta_database_append:
 * @schema_name: the schema's name
 *
 * The database's schema of that name, added (empty, named by database and schema) when the database
 * has none.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSchema* tarvex_brevane_meta_model_meta_database_append(
    TarvexBrevaneMetaModelMetaDatabase* self, const gchar* schema_name);
/**
 * tarvex_brevane_meta_model_meta_database_get_schemas:
 *
 * The database's "schemas": the database's schemas, a list the database owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_database_get_schemas(
    TarvexBrevaneMetaModelMetaDatabase* self);
/**
 * tarvex_brevane_meta_model_meta_database_set_schemas:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "schemas": the database's schemas, a list the database owns. Notifies "schemas" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_database_set_schemas(
    TarvexBrevaneMetaModelMetaDatabase* self, GeeArrayList* value);

G_END_DECLS
