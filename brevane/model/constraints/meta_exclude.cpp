/*
 * Defines the exclusion-constraint type as a subclass of the constraint base, with seven text
 * settings declared in one table and installed as GObject properties when the class is set up.
 * Class setup also points the shared character hook at a function that reports the exclude kind,
 * so code holding only the base meta-object type can tell what it has. The creators and the
 * get/set pair for each setting come from shared macros, each tied to its setting by its enum id
 * and this same property table.
 */
#include "brevane/model/constraints/meta_exclude.h"

#include "brevane/model/meta-private.h"

using namespace tarvex;
using namespace tarvex::meta;

// ------------------------------------------------------------ MetaExclude

struct _TarvexBrevaneMetaModelMetaExcludePrivate {};

namespace exclude_props {
// Property ids start after PROP_0 because GObject reserves id 0, and N_PROPERTIES is one past the
// last id.
enum {
  PROP_0,
  PROP_INDEX_METHOD,
  PROP_TABLE_SPACE,
  PROP_WITH,
  PROP_INCLUDE,
  PROP_WHERE,
  PROP_DEFERRABLE,
  PROP_ELEMENTS,
  N_PROPERTIES
};

// The table has one entry per id from PROP_INDEX_METHOD on, in enum order. The assertion below
// checks only the count, so two swapped entries would go unnoticed.
static const PropDecl decls[] = {
    // The index method of an exclusion constraint.
    text("index-method"),
    text("table-space"),
    text("with"),
    text("include"),
    // Its condition.
    text("where"),
    text("deferrable"),
    text("elements"),
};
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
static PropClass properties(decls);
}  // namespace exclude_props

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaExclude, tarvex_brevane_meta_model_meta_exclude,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_CONSTRAINT)

static TarvexProvidersContractsDBObject exclude_character(TarvexBrevaneMetaModelMetaObject*) {
  // The object is ignored, so every instance of this class answers with the same kind.
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_EXCLUDE;
}

static void tarvex_brevane_meta_model_meta_exclude_class_setup(
    TarvexBrevaneMetaModelMetaExcludeClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  // The hook is stored on the class, not the instance, so every exclude object reports the exclude
  // kind, and so does any subclass that does not replace the hook.
  meta->character = exclude_character;
  exclude_props::properties.install(G_OBJECT_CLASS(klass));
}

TARVEX_META_NEW(TarvexBrevaneMetaModelMetaExclude, tarvex_brevane_meta_model_meta_exclude,
                TARVEX_BREVANE_META_MODEL_TYPE_META_EXCLUDE)
TARVEX_META_NEW_WITH_NAMES(TarvexBrevaneMetaModelMetaExclude,
                           tarvex_brevane_meta_model_meta_exclude,
                           TARVEX_BREVANE_META_MODEL_TYPE_META_EXCLUDE)

TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaExclude, tarvex_brevane_meta_model_meta_exclude,
                      index_method, exclude_props::PROP_INDEX_METHOD, exclude_props::properties,
                      const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaExclude, tarvex_brevane_meta_model_meta_exclude,
                      table_space, exclude_props::PROP_TABLE_SPACE, exclude_props::properties,
                      const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaExclude, tarvex_brevane_meta_model_meta_exclude,
                      with, exclude_props::PROP_WITH, exclude_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaExclude, tarvex_brevane_meta_model_meta_exclude,
                      include, exclude_props::PROP_INCLUDE, exclude_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaExclude, tarvex_brevane_meta_model_meta_exclude,
                      where, exclude_props::PROP_WHERE, exclude_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaExclude, tarvex_brevane_meta_model_meta_exclude,
                      deferrable, exclude_props::PROP_DEFERRABLE, exclude_props::properties,
                      const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaExclude, tarvex_brevane_meta_model_meta_exclude,
                      elements, exclude_props::PROP_ELEMENTS, exclude_props::properties,
                      const gchar*, NULL)
