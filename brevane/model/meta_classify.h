// A labelled group of meta objects of one kind, made by the host.
//
// A host groups objects for its tree with it.
#pragma once

#include <gio/gio.h>

#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_CLASSIFY \
  (tarvex_brevane_meta_model_meta_classify_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaClassify,
                                       tarvex_brevane_meta_model_meta_classify,
                                       TARVEX_BREVANE_META_MODEL, META_CLASSIFY,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaClassifyClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_classify_new:
 * @kind: the kind of objects the folder holds
 * @database: the database (copied)
 * @schema: the schema (copied)
 * @label: the folder's label (copied)
 *
 * Creates an empty folder grouping objects of one kind, for a host's object tree.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaClassify* tarvex_brevane_meta_model_meta_classify_new(
    TarvexProvidersContractsDBObject kind, const gchar* database, const gchar* schema,
    const gchar* label);
/**
 * tarvex_brevane_meta_model_meta_classify_construct:
 * @object_type: the type to make, the folder class or a subclass
 * @kind: the kind of objects it holds
 * @database: the database
 * @schema: the schema
 * @label: the folder's label
 *
 * Creates an empty folder of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaClassify* tarvex_brevane_meta_model_meta_classify_construct(
    GType object_type, TarvexProvidersContractsDBObject kind, const gchar* database,
    const gchar* schema, const gchar* label);
/**
 * tarvex_brevane_meta_model_meta_classify_new_with_model:
 * @kind: the kind of objects the folder holds
 * @database: the database
 * @schema: the schema
 * @label: the folder's label
 * @list_model: the objects; the folder takes a reference
 *
 * Creates a folder holding the objects of a list model.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaClassify*
tarvex_brevane_meta_model_meta_classify_new_with_model(TarvexProvidersContractsDBObject kind,
                                                       const gchar* database, const gchar* schema,
                                                       const gchar* label, GListModel* list_model);
/**
 * tarvex_brevane_meta_model_meta_classify_construct_with_model:
 * @object_type: the type to make
 * @kind: the kind of objects
 * @database: the database
 * @schema: the schema
 * @label: the folder's label
 * @list_model: the objects; the folder takes a reference
 *
 * Creates a folder of @object_type holding the objects of a list model; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaClassify*
tarvex_brevane_meta_model_meta_classify_construct_with_model(
    GType object_type, TarvexProvidersContractsDBObject kind, const gchar* database,
    const gchar* schema, const gchar* label, GListModel* list_model);
/**
 * tarvex_brevane_meta_model_meta_classify_new_with_array:
 * @kind: the kind of objects the folder holds
 * @database: the database
 * @schema: the schema
 * @label: the folder's label
 * @objects: (array length=objects_length1): the objects; the folder takes a reference to each
 * @objects_length1: their number
 *
 * Creates a folder holding the given objects.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaClassify*
tarvex_brevane_meta_model_meta_classify_new_with_array(TarvexProvidersContractsDBObject kind,
                                                       const gchar* database, const gchar* schema,
                                                       const gchar* label,
                                                       TarvexBrevaneMetaModelMetaObject** objects,
                                                       gint count);
/**
 * tarvex_brevane_meta_model_meta_classify_construct_with_array:
 * @object_type: the type to make
 * @kind: the kind of objects
 * @database: the database
 * @schema: the schema
 * @label: the folder's label
 * @objects: (array length=objects_length1): the objects
 * @objects_length1: their number
 *
 * Creates a folder of @object_type holding the given objects; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaClassify*
tarvex_brevane_meta_model_meta_classify_construct_with_array(
    GType object_type, TarvexProvidersContractsDBObject kind, const gchar* database,
    const gchar* schema, const gchar* label, TarvexBrevaneMetaModelMetaObject** objects,
    gint count);
/**
 * tarvex_brevane_meta_model_meta_classify_get_children:
 *
 * The folder of objects's "children": the objects grouped under this one, a list it owns.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GListModel* tarvex_brevane_meta_model_meta_classify_get_children(
    TarvexBrevaneMetaModelMetaClassify* self);
/**
 * tarvex_brevane_meta_model_meta_classify_set_children:
 * @value: (nullable): the new container; the object takes a reference to it, not a copy
 *
 * Sets "children": the objects grouped under this one, a list it owns. Notifies "children" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_classify_set_children(
    TarvexBrevaneMetaModelMetaClassify* self, GListModel* value);

G_END_DECLS
