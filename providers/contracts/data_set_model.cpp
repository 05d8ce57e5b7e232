/*
 * A GObject that keeps a list of table models and shows that one list in two ways: as the
 * read-only "tables" property and as a GListModel whose items are the table models. JSON
 * serialisation comes from models::data_set_serializable_init. Hosts add tables through
 * get_tables(). The GListModel methods read the same list each time they are called, so a table
 * added that way is counted by get_n_items and returned by get_item.
 */
#include "providers/contracts/data_set_model.h"

#include "providers/contracts/gee-list-private.h"
#include "providers/contracts/model-json-private.h"

using namespace tarvex;

struct _TarvexProvidersContractsDataSetModelPrivate {
  // The list is made typed for table-model elements, matching the item type that
  // list_get_item_type reports.
  GRef<GeeArrayList> tables =
      adoptGRef(gee::new_object_list(tarvex_providers_contracts_table_model_get_type()));
};

static void data_set_model_list_model_init(GListModelInterface* iface);

TARVEX_DEFINE_TYPE_WITH_CODE(
    TarvexProvidersContractsDataSetModel, tarvex_providers_contracts_data_set_model, G_TYPE_OBJECT,
    G_IMPLEMENT_INTERFACE(G_TYPE_LIST_MODEL, data_set_model_list_model_init)
        G_IMPLEMENT_INTERFACE(JSON_TYPE_SERIALIZABLE, models::data_set_serializable_init))

namespace {

enum { PROP_0, PROP_TABLES, N_PROPERTIES };
GParamSpec* properties[N_PROPERTIES];

// Every accessor goes through this helper, so all of them share the single list in the private
// data.
inline GeeArrayList* tables_of(gconstpointer self) {
  return tarvex_providers_contracts_data_set_model_get_private(self)->tables.get();
}

void get_property(GObject* object, guint prop_id, GValue* value, GParamSpec* pspec) {
  switch (prop_id) {
    case PROP_TABLES:
      g_value_set_object(value, tables_of(object));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

GType list_get_item_type(GListModel*) {
  return tarvex_providers_contracts_table_model_get_type();
}

guint list_get_n_items(GListModel* model) {
  return guint(gee::size(tables_of(model)));
}

gpointer list_get_item(GListModel* model, guint position) {
  GeeArrayList* tables = tables_of(model);
  // A position at or past the end gives NULL, as the GListModel contract expects. For example,
  // with 2 tables, position 2 returns NULL.
  if (position >= guint(gee::size(tables))) return nullptr;
  // The reference that gee::at returns is leaked to the caller, because GListModel's get_item
  // hands out a full reference.
  return gee::at(tables, gint(position)).leak();
}

}  // namespace

static void data_set_model_list_model_init(GListModelInterface* iface) {
  iface->get_item_type = list_get_item_type;
  iface->get_n_items = list_get_n_items;
  iface->get_item = list_get_item;
}

static void tarvex_providers_contracts_data_set_model_class_setup(
    TarvexProvidersContractsDataSetModelClass* klass) {
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = get_property;
  // The property holds the list object itself, not a copy, and has no setter. Writing to the list
  // is done through the lent list.
  properties[PROP_TABLES] =
      // The data set's tables, a list it keeps.
      g_param_spec_object("tables", "tables", "tables", GEE_TYPE_ARRAY_LIST,
                          GParamFlags(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS));
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

TarvexProvidersContractsDataSetModel* tarvex_providers_contracts_data_set_model_construct(
    GType object_type) {
  return static_cast<TarvexProvidersContractsDataSetModel*>(g_object_new(object_type, nullptr));
}

TarvexProvidersContractsDataSetModel* tarvex_providers_contracts_data_set_model_new(void) {
  return tarvex_providers_contracts_data_set_model_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_DATA_SET_MODEL);
}

GeeArrayList* tarvex_providers_contracts_data_set_model_get_tables(
    TarvexProvidersContractsDataSetModel* self) {
  // A NULL self logs a critical warning and gives NULL instead of dereferencing.
  g_return_val_if_fail(self != NULL, NULL);
  return tables_of(self);
}
