/*
 * Defines two descriptions. The view derives from the meta object and holds its definition text
 * and a read-only list of columns. The materialised view derives from the view and adds text
 * settings for storage space, definer and fill factor, plus a with-data flag. The view's property
 * table carries view_definition_changed, which the table calls with an object and a property id.
 * When the id is the definition's, it parses the stored text into names and raw types and refills
 * the existing column list in place. A materialised view shares this path because it inherits the
 * view's properties.
 */
#include "brevane/model/meta_view.h"

#include "brevane/model/meta-private.h"

using namespace tarvex;
using namespace tarvex::meta;

#include "brevane/model/view-columns-private.h"

// ------------------------------------------------------------ MetaView

struct _TarvexBrevaneMetaModelMetaViewPrivate {};

// Declared ahead because the view's property table below is built with this function before its
// body appears.
static void view_definition_changed(GObject* self, guint id);

namespace view_props {
enum { PROP_0, PROP_DEFINITION, PROP_COLUMNS, N_PROPERTIES };

static const PropDecl decls[] = {
    // The view's definition text (its CREATE VIEW statement as the server keeps it).
    text("definition", kAlwaysNotify),
    // The view's columns, filled from the catalog.
    obj_list("columns", tarvex_brevane_meta_model_meta_column_get_type, kReadOnly | kKeepOnReset),
};
// Keeps decls and the enum in step: one declaration per id after PROP_0, in the same order.
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
// The second argument makes the table pass the object and a property id to
// view_definition_changed, which ignores every id except the definition's.
static PropClass properties(decls, view_definition_changed);
}  // namespace view_props

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaView, tarvex_brevane_meta_model_meta_view,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT)

static TarvexProvidersContractsDBObject view_character(TarvexBrevaneMetaModelMetaObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_VIEW;
}

static void tarvex_brevane_meta_model_meta_view_class_setup(
    TarvexBrevaneMetaModelMetaViewClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  // Views report the VIEW kind; the materialised class sets no hook, so it keeps this one from its
  // parent class.
  meta->character = view_character;
  view_props::properties.install(G_OBJECT_CLASS(klass));
}

TARVEX_META_NEW(TarvexBrevaneMetaModelMetaView, tarvex_brevane_meta_model_meta_view,
                TARVEX_BREVANE_META_MODEL_TYPE_META_VIEW)
TARVEX_META_NEW_WITH_NAMES(TarvexBrevaneMetaModelMetaView, tarvex_brevane_meta_model_meta_view,
                           TARVEX_BREVANE_META_MODEL_TYPE_META_VIEW)

TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaView, tarvex_brevane_meta_model_meta_view,
                      definition, view_props::PROP_DEFINITION, view_props::properties, const gchar*,
                      NULL)
GeeArrayList* tarvex_brevane_meta_model_meta_view_get_columns(
    TarvexBrevaneMetaModelMetaView* self) {
  // A null view logs a critical warning and yields NULL instead of a list.
  g_return_val_if_fail(self != NULL, NULL);
  // Hands back the list the property holds, without adding a reference, so callers see later
  // rebuilds of the same list.
  return get<GeeArrayList*>(self, view_props::properties, view_props::PROP_COLUMNS);
}

// ------------------------------------------------------------ Materialized

struct _TarvexBrevaneMetaModelMaterializedPrivate {};

namespace materialized_props {
// Ids for the four materialised settings. They are separate from the view's ids, which the parent
// class's table owns.
enum { PROP_0, PROP_TABLE_SPACE, PROP_DEFINER, PROP_FILL_FACTOR, PROP_WITH_DATA, N_PROPERTIES };

static const PropDecl decls[] = {
    // The storage space of a materialised view.
    text("table-space"),
    // The account that owns a materialised view.
    text("definer"),
    // The fill factor of a materialised view's storage.
    text("fill-factor"),
    // Whether a materialised view is filled when created.
    boolean("with-data", true),
};
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
static PropClass properties(decls);
}  // namespace materialized_props

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMaterialized, tarvex_brevane_meta_model_materialized,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_VIEW)

static void tarvex_brevane_meta_model_materialized_class_setup(
    TarvexBrevaneMetaModelMaterializedClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  // Only the property table is installed here; the character hook set by the view class stays in
  // force for materialised views.
  materialized_props::properties.install(G_OBJECT_CLASS(klass));
}

TARVEX_META_NEW(TarvexBrevaneMetaModelMaterialized, tarvex_brevane_meta_model_materialized,
                TARVEX_BREVANE_META_MODEL_TYPE_MATERIALIZED)
TARVEX_META_NEW_WITH_NAMES(TarvexBrevaneMetaModelMaterialized,
                           tarvex_brevane_meta_model_materialized,
                           TARVEX_BREVANE_META_MODEL_TYPE_MATERIALIZED)

TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMaterialized, tarvex_brevane_meta_model_materialized,
                      table_space, materialized_props::PROP_TABLE_SPACE,
                      materialized_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMaterialized, tarvex_brevane_meta_model_materialized,
                      definer, materialized_props::PROP_DEFINER, materialized_props::properties,
                      const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMaterialized, tarvex_brevane_meta_model_materialized,
                      fill_factor, materialized_props::PROP_FILL_FACTOR,
                      materialized_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMaterialized, tarvex_brevane_meta_model_materialized,
                      with_data, materialized_props::PROP_WITH_DATA, materialized_props::properties,
                      gboolean, FALSE)

// Rebuilds the column list from the definition just stored. A text without
// a select list leaves the list as it was.
static void view_definition_changed(GObject* self, guint id) {
  // Ignores every id other than the definition's, so setting any other property leaves the column
  // list alone.
  if (id != view_props::PROP_DEFINITION) return;
  const char* definition =
      get<const gchar*>(self, view_props::properties, view_props::PROP_DEFINITION);
  // A null definition is parsed as empty text.
  auto items = read_view_columns(definition ? definition : "");
  GeeArrayList* columns =
      get<GeeArrayList*>(self, view_props::properties, view_props::PROP_COLUMNS);
  // Checking before the clear means the old columns survive a parse that yields nothing. A view
  // with no column list is also skipped.
  if (items.empty() || !columns) return;
  // Clears and re-adds rather than merging, so the list matches the parse order. Any columns added
  // by other means are dropped.
  gee_abstract_collection_clear(GEE_ABSTRACT_COLLECTION(columns));
  for (const auto& item : items) {
    // adoptGRef owns the reference returned by _new, so it is released when column goes out of
    // scope at the end of each pass.
    auto column = adoptGRef(tarvex_brevane_meta_model_meta_column_new());
    // Each rebuilt column carries only its parsed name and raw type; its other fields stay at
    // their defaults.
    tarvex_brevane_meta_model_meta_object_set_name(
        TARVEX_BREVANE_META_MODEL_META_OBJECT(column.get()), item.name.c_str());
    tarvex_brevane_meta_model_meta_column_set_raw_type(column.get(), item.raw.c_str());
    gee_abstract_collection_add(GEE_ABSTRACT_COLLECTION(columns), column.get());
  }
}
