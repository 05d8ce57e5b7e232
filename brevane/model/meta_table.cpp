/*
 * Defines the table description, a meta object with lists of constraints, columns, indexes, rules
 * and triggers and a text-to-text options map, all declared in one property table that class setup
 * installs. Beside the generated accessors, three helpers work on these lists: get_column finds a
 * column by name, new_column builds a column and appends it, and reset_partial empties the columns
 * or removes every constraint of one type.
 */
#include "brevane/model/meta_table.h"

#include "brevane/model/constraints/meta_check.h"
#include "brevane/model/constraints/meta_exclude.h"
#include "brevane/model/constraints/meta_foreign_key.h"
#include "brevane/model/constraints/meta_unique.h"
#include "brevane/model/meta-private.h"
#include "brevane/model/meta_index.h"
#include "brevane/model/meta_rule.h"
#include "brevane/model/meta_trigger.h"

using namespace tarvex;
using namespace tarvex::meta;

// ------------------------------------------------------------ MetaTable

struct _TarvexBrevaneMetaModelMetaTablePrivate {};

namespace table_props {
// PROP_0 takes GObject's reserved id 0, so the six properties get ids 1 to 6 and N_PROPERTIES is
// 7.
enum {
  PROP_0,
  PROP_CONSTRAINTS,
  PROP_COLUMNS,
  PROP_INDEXES,
  PROP_RULES,
  PROP_TRIGGERS,
  PROP_OPTIONS,
  N_PROPERTIES
};

static const PropDecl decls[] = {
    // The table's constraints (primary key, unique, check, foreign keys), a list it owns.
    obj_list("constraints", tarvex_brevane_meta_model_meta_constraint_get_type, kOwned | kTagged),
    // The table's columns in order, a list it owns.
    obj_list("columns", tarvex_brevane_meta_model_meta_column_get_type, kOwned),
    // The table's indexes, a list it owns.
    obj_list("indexes", tarvex_brevane_meta_model_meta_index_get_type, kOwned),
    // The table's rules, a list it owns.
    obj_list("rules", tarvex_brevane_meta_model_meta_rule_get_type, kOwned),
    // The table's triggers, a list it owns.
    obj_list("triggers", tarvex_brevane_meta_model_meta_trigger_get_type, kOwned),
    // The table's options (storage, partitions, change tracking), text to text.
    str_map("options", kOwned),
};
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
static PropClass properties(decls);
}  // namespace table_props

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaTable, tarvex_brevane_meta_model_meta_table,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT)

static TarvexProvidersContractsDBObject table_character(TarvexBrevaneMetaModelMetaObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TABLE;
}

static void tarvex_brevane_meta_model_meta_table_class_setup(
    TarvexBrevaneMetaModelMetaTableClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  // Only character is overridden here; fullname stays the inherited one.
  meta->character = table_character;
  table_props::properties.install(G_OBJECT_CLASS(klass));
}

TARVEX_META_NEW(TarvexBrevaneMetaModelMetaTable, tarvex_brevane_meta_model_meta_table,
                TARVEX_BREVANE_META_MODEL_TYPE_META_TABLE)
TARVEX_META_NEW_WITH_NAMES(TarvexBrevaneMetaModelMetaTable, tarvex_brevane_meta_model_meta_table,
                           TARVEX_BREVANE_META_MODEL_TYPE_META_TABLE)

TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTable, tarvex_brevane_meta_model_meta_table,
                      constraints, table_props::PROP_CONSTRAINTS, table_props::properties,
                      GeeArrayList*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTable, tarvex_brevane_meta_model_meta_table,
                      columns, table_props::PROP_COLUMNS, table_props::properties, GeeArrayList*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTable, tarvex_brevane_meta_model_meta_table,
                      indexes, table_props::PROP_INDEXES, table_props::properties, GeeArrayList*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTable, tarvex_brevane_meta_model_meta_table, rules,
                      table_props::PROP_RULES, table_props::properties, GeeArrayList*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTable, tarvex_brevane_meta_model_meta_table,
                      triggers, table_props::PROP_TRIGGERS, table_props::properties, GeeArrayList*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTable, tarvex_brevane_meta_model_meta_table,
                      options, table_props::PROP_OPTIONS, table_props::properties, GeeHashMap*,
                      NULL)

TarvexBrevaneMetaModelMetaColumn* tarvex_brevane_meta_model_meta_table_get_column(
    TarvexBrevaneMetaModelMetaTable* self, const gchar* name) {
  g_return_val_if_fail(self != NULL, NULL);
  g_return_val_if_fail(name != NULL, NULL);
  GeeArrayList* columns = tarvex_brevane_meta_model_meta_table_get_columns(self);
  // A table with no columns list returns NULL, as does an empty list or a name that matches no
  // column.
  if (!columns) return nullptr;
  gint n = gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(columns));
  // Scans in column order, so when two columns share a name the first one is returned.
  for (gint i = 0; i < n; ++i) {
    auto* column = static_cast<TarvexBrevaneMetaModelMetaColumn*>(
        gee_abstract_list_get(GEE_ABSTRACT_LIST(columns), i));
    const char* column_name = tarvex_brevane_meta_model_meta_object_get_name(
        TARVEX_BREVANE_META_MODEL_META_OBJECT(column));
    // The match is returned still holding the reference taken by gee_abstract_list_get, so the
    // caller owns it and drops it with g_object_unref().
    if (str_equal0(column_name, name)) return column;
    // A column that doesn't match drops its reference before the next index.
    g_object_unref(column);
  }
  return nullptr;
}

TarvexBrevaneMetaModelMetaColumn* tarvex_brevane_meta_model_meta_table_new_column(
    TarvexBrevaneMetaModelMetaTable* self, const gchar* name,
    TarvexProvidersContractsDataType data_type) {
  g_return_val_if_fail(self != NULL, NULL);
  g_return_val_if_fail(name != NULL, NULL);
  // The column is built before the list is looked up, so it exists even when the table has no
  // columns list.
  auto* column = tarvex_brevane_meta_model_meta_column_new_with_type(name, data_type, "");
  // With a NULL list the column is attached to nothing but is still returned, held only by the
  // reference from new_with_type.
  if (GeeArrayList* columns = tarvex_brevane_meta_model_meta_table_get_columns(self))
    gee_abstract_collection_add(GEE_ABSTRACT_COLLECTION(columns), column);
  return column;
}

void tarvex_brevane_meta_model_meta_table_reset_partial(TarvexBrevaneMetaModelMetaTable* self,
                                                        TarvexProvidersContractsDBObject kind) {
  g_return_if_fail(self != NULL);
  // Columns are reset as a whole by handing the entire list to clear_container, with no type
  // filter.
  if (kind == TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_COLUMN) {
    clear_container(tarvex_brevane_meta_model_meta_table_get_columns(self));
    return;
  }
  // The switch maps each constraint kind to its GType; any other kind returns with the table
  // unchanged, so this function never resets indexes, rules, triggers or options.
  GType type = 0;
  switch (kind) {
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_CHECK:
      type = TARVEX_BREVANE_META_MODEL_TYPE_META_CHECK;
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_EXCLUDE:
      type = TARVEX_BREVANE_META_MODEL_TYPE_META_EXCLUDE;
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_FOREIGN:
      type = TARVEX_BREVANE_META_MODEL_TYPE_META_FOREIGN_KEY;
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_UNIQUE:
      type = TARVEX_BREVANE_META_MODEL_TYPE_META_UNIQUE;
      break;
    default:
      return;
  }
  GeeArrayList* constraints = tarvex_brevane_meta_model_meta_table_get_constraints(self);
  if (!constraints) return;
  auto* list = GEE_ABSTRACT_LIST(constraints);
  // Walks from the end, so removing index i shifts only elements already visited; with three
  // constraints i runs 2, 1, 0, and removing 1 moves the old element 2 down to 1 without skipping
  // anything.
  for (gint i = gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(constraints)) - 1; i >= 0;
       --i) {
    // adoptGRef takes over the reference that get returns, so it is dropped at the end of each
    // pass.
    auto element = adoptGRef(static_cast<GObject*>(gee_abstract_list_get(list, i)));
    // The type check also matches subclasses of the chosen type, and a NULL element is skipped;
    // remove_at returns the removed element, and wrapping it drops that reference at once.
    if (element && G_TYPE_CHECK_INSTANCE_TYPE(element.get(), type))
      adoptGRef(static_cast<GObject*>(gee_abstract_list_remove_at(list, i)));
  }
}
