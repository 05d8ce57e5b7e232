/*
 * Registers the primary key meta type as a constraint subclass with one owned "columns" list
 * property, and makes it report the primary-key kind through the class's character hook. The
 * constructors and the columns getter and setter come from shared macros keyed by the property id,
 * so the enum, the declaration table and the accessor must stay in step.
 */
#include "brevane/model/constraints/meta_primary_key.h"

#include "brevane/model/meta-private.h"

using namespace tarvex;
using namespace tarvex::meta;

// ------------------------------------------------------------ MetaPrimaryKey

struct _TarvexBrevaneMetaModelMetaPrimaryKeyPrivate {};

namespace primary_key_props {
// PROP_0 takes id 0, which GObject reserves for no property, so the real ids start at 1 and
// N_PROPERTIES is one more than the number of properties.
enum { PROP_0, PROP_COLUMNS, N_PROPERTIES };

static const PropDecl decls[] = {
    // The key's columns in order, a list the key owns.
    str_list("columns", kOwned | kAlwaysNotify | kKeepOnReset),
};
// Fails the build when the enum and the table disagree: with one property N_PROPERTIES is 2 and
// decls must hold exactly 1 entry.
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
static PropClass properties(decls);
}  // namespace primary_key_props

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaPrimaryKey, tarvex_brevane_meta_model_meta_primary_key,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_CONSTRAINT)

static TarvexProvidersContractsDBObject primary_key_character(TarvexBrevaneMetaModelMetaObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_PRIMARY;
}

static void tarvex_brevane_meta_model_meta_primary_key_class_setup(
    TarvexBrevaneMetaModelMetaPrimaryKeyClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  // Code that asks a meta object what it is gets the primary-key kind from this hook.
  meta->character = primary_key_character;
  primary_key_props::properties.install(G_OBJECT_CLASS(klass));
}

TARVEX_META_NEW(TarvexBrevaneMetaModelMetaPrimaryKey, tarvex_brevane_meta_model_meta_primary_key,
                TARVEX_BREVANE_META_MODEL_TYPE_META_PRIMARY_KEY)
TARVEX_META_NEW_WITH_NAMES(TarvexBrevaneMetaModelMetaPrimaryKey,
                           tarvex_brevane_meta_model_meta_primary_key,
                           TARVEX_BREVANE_META_MODEL_TYPE_META_PRIMARY_KEY)

TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaPrimaryKey,
                      tarvex_brevane_meta_model_meta_primary_key, columns,
                      primary_key_props::PROP_COLUMNS, primary_key_props::properties, GeeArrayList*,
                      NULL)
