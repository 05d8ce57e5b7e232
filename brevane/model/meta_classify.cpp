/*
 * Implements a grouping node of the meta model: an object that stands under one label for a set of
 * objects of one kind, held in its "children" list model. The kind is kept in a private field
 * rather than a property. It is therefore set right after g_object_new, returned by the character
 * hook, and copied by hand in the clone override. Constructors come in three forms: plain, from a
 * ready list model, or from an array filtered by kind. The model and array forms build on the
 * plain constructor and then set children.
 */
#include "brevane/model/meta_classify.h"

#include "brevane/model/meta-private.h"

using namespace tarvex;
using namespace tarvex::meta;

// kind stays UNKNOWN unless one of the constructors or clone below writes it, so an object made
// with a bare g_object_new reports UNKNOWN.
struct _TarvexBrevaneMetaModelMetaClassifyPrivate {
  // Not a property: given once at construction.
  TarvexProvidersContractsDBObject kind = TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_UNKNOWN;
};

namespace classify_props {
enum { PROP_0, PROP_CHILDREN, N_PROPERTIES };

// The objects grouped under this one, a list it owns.
static const PropDecl decls[] = {list_model("children")};
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
static PropClass properties(decls);
}  // namespace classify_props

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaClassify, tarvex_brevane_meta_model_meta_classify,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT)

static TarvexProvidersContractsDBObject classify_character(TarvexBrevaneMetaModelMetaObject* self) {
  // Returns the kind the group was built for, so a classify node reports the kind of the objects
  // it groups rather than one of its own.
  return tarvex_brevane_meta_model_meta_classify_get_private(self)->kind;
}

// The kind is a plain field, so the property copy alone would lose it.
static TarvexBrevaneMetaModelMetaObject* classify_clone(TarvexBrevaneMetaModelMetaObject* self) {
  // The parent's clone runs first to copy the properties, and only the private kind is added
  // afterwards.
  auto* parent = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(
      tarvex_brevane_meta_model_meta_classify_parent_class);
  TarvexBrevaneMetaModelMetaObject* copy = parent->clone(self);
  // The copy is checked to be a classify before its private data is reached; a NULL copy is
  // returned as it is.
  if (copy && TARVEX_BREVANE_META_MODEL_IS_META_CLASSIFY(copy))
    tarvex_brevane_meta_model_meta_classify_get_private(copy)->kind =
        tarvex_brevane_meta_model_meta_classify_get_private(self)->kind;
  return copy;
}

static void tarvex_brevane_meta_model_meta_classify_class_setup(
    TarvexBrevaneMetaModelMetaClassifyClass* klass) {
  auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  meta->character = classify_character;
  meta->clone = classify_clone;
  classify_props::properties.install(G_OBJECT_CLASS(klass));
}

#define CLASSIFY_CHECKS(ret)                   \
  g_return_val_if_fail(database != NULL, ret); \
  g_return_val_if_fail(schema != NULL, ret);   \
  g_return_val_if_fail(label != NULL, ret)

TarvexBrevaneMetaModelMetaClassify* tarvex_brevane_meta_model_meta_classify_construct(
    GType object_type, TarvexProvidersContractsDBObject kind, const gchar* database,
    const gchar* schema, const gchar* label) {
  // Any NULL name logs a critical and returns NULL before an object is made.
  CLASSIFY_CHECKS(NULL);
  auto* self = static_cast<TarvexBrevaneMetaModelMetaClassify*>(g_object_new(object_type, nullptr));
  // Set after construction because kind is not a property and cannot be passed to g_object_new.
  tarvex_brevane_meta_model_meta_classify_get_private(self)->kind = kind;
  set_names(self, database, schema, label);
  return self;
}

TarvexBrevaneMetaModelMetaClassify* tarvex_brevane_meta_model_meta_classify_new(
    TarvexProvidersContractsDBObject kind, const gchar* database, const gchar* schema,
    const gchar* label) {
  // The checks are repeated so that a failed call is reported under this public function's name.
  CLASSIFY_CHECKS(NULL);
  return tarvex_brevane_meta_model_meta_classify_construct(
      TARVEX_BREVANE_META_MODEL_TYPE_META_CLASSIFY, kind, database, schema, label);
}

TarvexBrevaneMetaModelMetaClassify* tarvex_brevane_meta_model_meta_classify_construct_with_model(
    GType object_type, TarvexProvidersContractsDBObject kind, const gchar* database,
    const gchar* schema, const gchar* label, GListModel* list_model) {
  CLASSIFY_CHECKS(NULL);
  // A NULL model is refused rather than leaving children unset.
  g_return_val_if_fail(list_model != NULL, NULL);
  auto* self =
      tarvex_brevane_meta_model_meta_classify_construct(object_type, kind, database, schema, label);
  set<GListModel*>(self, classify_props::properties, classify_props::PROP_CHILDREN, list_model);
  return self;
}

TarvexBrevaneMetaModelMetaClassify* tarvex_brevane_meta_model_meta_classify_new_with_model(
    TarvexProvidersContractsDBObject kind, const gchar* database, const gchar* schema,
    const gchar* label, GListModel* list_model) {
  CLASSIFY_CHECKS(NULL);
  g_return_val_if_fail(list_model != NULL, NULL);
  return tarvex_brevane_meta_model_meta_classify_construct_with_model(
      TARVEX_BREVANE_META_MODEL_TYPE_META_CLASSIFY, kind, database, schema, label, list_model);
}

TarvexBrevaneMetaModelMetaClassify* tarvex_brevane_meta_model_meta_classify_construct_with_array(
    GType object_type, TarvexProvidersContractsDBObject kind, const gchar* database,
    const gchar* schema, const gchar* label, TarvexBrevaneMetaModelMetaObject** objects,
    gint count) {
  CLASSIFY_CHECKS(NULL);
  // objects may be NULL only when count is zero or negative, which gives an empty children list.
  g_return_val_if_fail(objects != NULL || count <= 0, NULL);
  // The store accepts any meta object. adoptGRef holds the reference g_list_store_new returns and
  // drops it when store leaves scope.
  auto store = adoptGRef(g_list_store_new(TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT));
  for (gint i = 0; i < count; ++i) {
    TarvexBrevaneMetaModelMetaObject* object = objects[i];
    // Skips NULL entries and any object of another kind. For kind K and an array of an object of
    // kind K, then NULL, then an object of another kind, the store ends with one item, the first.
    // Kept items stay in array order.
    if (object && tarvex_brevane_meta_model_meta_object_character(object) == kind)
      g_list_store_append(store.get(), object);
  }
  auto* self =
      tarvex_brevane_meta_model_meta_classify_construct(object_type, kind, database, schema, label);
  set<GListModel*>(self, classify_props::properties, classify_props::PROP_CHILDREN,
                   G_LIST_MODEL(store.get()));
  return self;
}

TarvexBrevaneMetaModelMetaClassify* tarvex_brevane_meta_model_meta_classify_new_with_array(
    TarvexProvidersContractsDBObject kind, const gchar* database, const gchar* schema,
    const gchar* label, TarvexBrevaneMetaModelMetaObject** objects, gint count) {
  CLASSIFY_CHECKS(NULL);
  g_return_val_if_fail(objects != NULL || count <= 0, NULL);
  return tarvex_brevane_meta_model_meta_classify_construct_with_array(
      TARVEX_BREVANE_META_MODEL_TYPE_META_CLASSIFY, kind, database, schema, label, objects, count);
}

// Only children gets a getter and setter here. kind has none, so after construction it changes
// only through clone.
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaClassify, tarvex_brevane_meta_model_meta_classify,
                      children, classify_props::PROP_CHILDREN, classify_props::properties,
                      GListModel*, NULL)
