// One synonym; "target" is the object it stands for, as written after FOR in
// its CREATE SYNONYM statement.
//
// A host fills one through a connection's adapter and hands it to the builder.
#pragma once

#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_SYNONYM \
  (tarvex_brevane_meta_model_meta_synonym_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaSynonym,
                                       tarvex_brevane_meta_model_meta_synonym,
                                       TARVEX_BREVANE_META_MODEL, META_SYNONYM,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaSynonymClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_synonym_new:
 *
 * Creates an empty synonym description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSynonym* tarvex_brevane_meta_model_meta_synonym_new(void);
/**
 * tarvex_brevane_meta_model_meta_synonym_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty synonym description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSynonym* tarvex_brevane_meta_model_meta_synonym_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_synonym_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty synonym description named by database, schema and name. A host fills it from a
 * server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSynonym*
tarvex_brevane_meta_model_meta_synonym_new_with_names(const gchar* database, const gchar* schema,
                                                      const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_synonym_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty synonym description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSynonym*
tarvex_brevane_meta_model_meta_synonym_construct_with_names(GType object_type,
                                                            const gchar* database,
                                                            const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_synonym_get_target:
 *
 * The synonym's "target": the full name of the object the synonym stands for.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_synonym_get_target(
    TarvexBrevaneMetaModelMetaSynonym* self);
/**
 * tarvex_brevane_meta_model_meta_synonym_set_target:
 * @value: (nullable): the new text (copied)
 *
 * Sets "target": the full name of the object the synonym stands for. Notifies "target" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_synonym_set_target(
    TarvexBrevaneMetaModelMetaSynonym* self, const gchar* value);

G_END_DECLS
