// The container at the top of the model: a database holds its schemas
// (brevane/model/meta_schema.h).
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
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaDatabase* tarvex_brevane_meta_model_meta_database_new(void);
/**
 * tarvex_brevane_meta_model_meta_database_construct:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaDatabase* tarvex_brevane_meta_model_meta_database_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_database_new_with_name:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaDatabase*
tarvex_brevane_meta_model_meta_database_new_with_name(const gchar* database);
/**
 * tarvex_brevane_meta_model_meta_database_construct_with_name:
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
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSchema* tarvex_brevane_meta_model_meta_database_append(
    TarvexBrevaneMetaModelMetaDatabase* self, const gchar* schema_name);
/**
 * tarvex_brevane_meta_model_meta_database_get_schemas:
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_database_get_schemas(
    TarvexBrevaneMetaModelMetaDatabase* self);
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_database_set_schemas(
    TarvexBrevaneMetaModelMetaDatabase* self, GeeArrayList* value);

G_END_DECLS
