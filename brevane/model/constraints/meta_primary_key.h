// A primary key with its key columns as a list of texts, in key order.
//
// A host reads it among a filled table's constraints or builds it for a script.
#pragma once

#include "brevane/model/constraints/meta_constraint.h"
#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_PRIMARY_KEY \
  (tarvex_brevane_meta_model_meta_primary_key_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaPrimaryKey,
                                       tarvex_brevane_meta_model_meta_primary_key,
                                       TARVEX_BREVANE_META_MODEL, META_PRIMARY_KEY,
                                       TarvexBrevaneMetaModelMetaConstraint)

struct _TarvexBrevaneMetaModelMetaPrimaryKeyClass {
  TarvexBrevaneMetaModelMetaConstraintClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_primary_key_new:
 *
 * Creates an empty primary key description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaPrimaryKey* tarvex_brevane_meta_model_meta_primary_key_new(
    void);
/**
 * tarvex_brevane_meta_model_meta_primary_key_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty primary key description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaPrimaryKey*
tarvex_brevane_meta_model_meta_primary_key_construct(GType object_type);
/**
 * tarvex_brevane_meta_model_meta_primary_key_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty primary key description named by database, schema and name. A host fills it from
 * a server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaPrimaryKey*
tarvex_brevane_meta_model_meta_primary_key_new_with_names(const gchar* database,
                                                          const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_primary_key_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty primary key description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaPrimaryKey*
tarvex_brevane_meta_model_meta_primary_key_construct_with_names(GType object_type,
                                                                const gchar* database,
                                                                const gchar* schema,
                                                                const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_primary_key_get_columns:
 *
 * The primary key's "columns": the key's columns in order, a list the key owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_brevane_meta_model_meta_primary_key_get_columns(
    TarvexBrevaneMetaModelMetaPrimaryKey* self);
/**
 * tarvex_brevane_meta_model_meta_primary_key_set_columns:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "columns": the key's columns in order, a list the key owns. Notifies "columns" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_primary_key_set_columns(
    TarvexBrevaneMetaModelMetaPrimaryKey* self, GeeArrayList* value);

G_END_DECLS
