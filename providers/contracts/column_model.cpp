/*
 * Describes one column of a result set as a GObject with six read-write properties: name, title,
 * data type, data size, an identity flag and a server-written flag. Every new_* and construct_*
 * function ends in make(), which creates the object and then writes name, type and size straight
 * into private state. Later changes go through the public setters, either called directly or
 * reached from set_property. Each setter emits "notify" for its property only when the stored
 * value actually changes, because the properties use explicit notification.
 */
#include "providers/contracts/column_model.h"

#include "common/tarvex-gobject-private.h"

using namespace tarvex;

// Per-instance state behind the public getters and setters; make() writes name, data_type and
// data_size here directly, skipping the setters.
struct _TarvexProvidersContractsColumnModelPrivate {
  OptString name;
  OptString title;
  TarvexProvidersContractsDataType data_type = TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN;
  // Stays 0 unless a *_full_size constructor or set_data_size supplies a size; data-size accepts
  // values from 0 to G_MAXULONG.
  gulong data_size = 0;
  // Held as C++ bool, so the setters compare against bool(value), not the raw gboolean.
  bool is_identity = false;
  bool server_written = false;
};

TARVEX_DEFINE_TYPE(TarvexProvidersContractsColumnModel, tarvex_providers_contracts_column_model,
                   G_TYPE_OBJECT)

namespace {

// Property ids start after PROP_0 because GObject reserves id 0; N_PROPERTIES sizes the pspec
// array.
enum {
  PROP_0,
  PROP_NAME,
  PROP_TITLE,
  PROP_DATA_TYPE,
  PROP_DATA_SIZE,
  PROP_IS_IDENTITY,
  PROP_SERVER_WRITTEN,
  N_PROPERTIES
};
// Slot PROP_0 is never assigned and stays null, as g_object_class_install_properties expects for
// the first entry.
GParamSpec* properties[N_PROPERTIES];

inline TarvexProvidersContractsColumnModelPrivate* priv_of(gconstpointer self) {
  return tarvex_providers_contracts_column_model_get_private(self);
}

// Copies each stored field into the GValue; unknown ids only trigger the standard GObject warning.
void get_property(GObject* object, guint prop_id, GValue* value, GParamSpec* pspec) {
  auto* priv = priv_of(object);
  switch (prop_id) {
    case PROP_NAME:
      g_value_set_string(value, priv->name.c_str());
      break;
    case PROP_TITLE:
      g_value_set_string(value, priv->title.c_str());
      break;
    case PROP_DATA_TYPE:
      g_value_set_enum(value, priv->data_type);
      break;
    case PROP_DATA_SIZE:
      g_value_set_ulong(value, priv->data_size);
      break;
    case PROP_IS_IDENTITY:
      g_value_set_boolean(value, priv->is_identity);
      break;
    case PROP_SERVER_WRITTEN:
      g_value_set_boolean(value, priv->server_written);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

// Routes every property write through the public setter, so writes made with g_object_set also
// notify only on real changes.
void set_property(GObject* object, guint prop_id, const GValue* value, GParamSpec* pspec) {
  auto* self = TARVEX_PROVIDERS_CONTRACTS_COLUMN_MODEL(object);
  switch (prop_id) {
    case PROP_NAME:
      tarvex_providers_contracts_column_model_set_name(self, g_value_get_string(value));
      break;
    case PROP_TITLE:
      tarvex_providers_contracts_column_model_set_title(self, g_value_get_string(value));
      break;
    case PROP_DATA_TYPE:
      tarvex_providers_contracts_column_model_set_data_type(
          self, TarvexProvidersContractsDataType(g_value_get_enum(value)));
      break;
    case PROP_DATA_SIZE:
      tarvex_providers_contracts_column_model_set_data_size(self, g_value_get_ulong(value));
      break;
    case PROP_IS_IDENTITY:
      tarvex_providers_contracts_column_model_set_is_identity(self, g_value_get_boolean(value));
      break;
    case PROP_SERVER_WRITTEN:
      tarvex_providers_contracts_column_model_set_server_written(self, g_value_get_boolean(value));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

// Constructors store without notification.
TarvexProvidersContractsColumnModel* make(GType type, const char* name,
                                          TarvexProvidersContractsDataType data_type,
                                          gulong data_size) {
  // Because every property is G_PARAM_CONSTRUCT, g_object_new first runs set_property with each
  // default (null strings, UNKNOWN, 0, FALSE) before the fields below are overwritten.
  auto* self = static_cast<TarvexProvidersContractsColumnModel*>(g_object_new(type, nullptr));
  auto* priv = priv_of(self);
  // Overwrites the name left by the construct-time default; title and both flags keep their
  // defaults.
  priv->name.assign(name);
  priv->data_type = data_type;
  priv->data_size = data_size;
  return self;
}

}  // namespace

// Installs all six properties with the same flags; G_PARAM_EXPLICIT_NOTIFY stops GObject from
// emitting "notify" on every write and leaves that to the setters.
static void tarvex_providers_contracts_column_model_class_setup(
    TarvexProvidersContractsColumnModelClass* klass) {
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = get_property;
  oc->set_property = set_property;
  constexpr auto flags = GParamFlags(G_PARAM_READWRITE | G_PARAM_CONSTRUCT |
                                     G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS);
  properties[PROP_NAME] = g_param_spec_string("name", "name", "name", nullptr, flags);
  properties[PROP_TITLE] = g_param_spec_string("title", "title", "title", nullptr, flags);
  properties[PROP_DATA_TYPE] = g_param_spec_enum(
      "data-type", "data-type", "data-type", tarvex_providers_contracts_data_type_get_type(),
      TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN, flags);
  properties[PROP_DATA_SIZE] =
      g_param_spec_ulong("data-size", "data-size", "data-size", 0, G_MAXULONG, 0, flags);
  properties[PROP_IS_IDENTITY] =
      g_param_spec_boolean("is-identity", "is-identity", "is-identity", FALSE, flags);
  properties[PROP_SERVER_WRITTEN] =
      g_param_spec_boolean("server-written", "server-written", "server-written", FALSE, flags);
  // Registers the whole table at once; the indices in properties[] are the prop_id values that
  // get_property and set_property switch on.
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

// Takes a GType so a subclass of this derivable type can be built; the name is "" and the type is
// UNKNOWN with size 0.
TarvexProvidersContractsColumnModel* tarvex_providers_contracts_column_model_construct(
    GType object_type) {
  return make(object_type, "", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN, 0);
}

// Shorthand for construct() with this class's own GType; the caller owns the returned reference.
TarvexProvidersContractsColumnModel* tarvex_providers_contracts_column_model_new(void) {
  return tarvex_providers_contracts_column_model_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_COLUMN_MODEL);
}

// Like construct(), but sets the data type, for example new_with_type(X) gives name "", type X and
// size 0.
TarvexProvidersContractsColumnModel* tarvex_providers_contracts_column_model_construct_with_type(
    GType object_type, TarvexProvidersContractsDataType data_type) {
  return make(object_type, "", data_type, 0);
}

TarvexProvidersContractsColumnModel* tarvex_providers_contracts_column_model_new_with_type(
    TarvexProvidersContractsDataType data_type) {
  return tarvex_providers_contracts_column_model_construct_with_type(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_COLUMN_MODEL, data_type);
}

TarvexProvidersContractsColumnModel* tarvex_providers_contracts_column_model_construct_full(
    GType object_type, const gchar* column_name, TarvexProvidersContractsDataType data_type) {
  // A null column name fails with a critical warning and returns NULL without creating an object;
  // the *_with_type constructors avoid this by passing "".
  g_return_val_if_fail(column_name != NULL, NULL);
  return make(object_type, column_name, data_type, 0);
}

TarvexProvidersContractsColumnModel* tarvex_providers_contracts_column_model_new_full(
    const gchar* column_name, TarvexProvidersContractsDataType data_type) {
  return tarvex_providers_contracts_column_model_construct_full(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_COLUMN_MODEL, column_name, data_type);
}

// The only constructor path that sets data_size; the others pass 0.
TarvexProvidersContractsColumnModel* tarvex_providers_contracts_column_model_construct_full_size(
    GType object_type, const gchar* column_name, TarvexProvidersContractsDataType data_type,
    gulong data_size) {
  g_return_val_if_fail(column_name != NULL, NULL);
  return make(object_type, column_name, data_type, data_size);
}

TarvexProvidersContractsColumnModel* tarvex_providers_contracts_column_model_new_full_size(
    const gchar* column_name, TarvexProvidersContractsDataType data_type, gulong data_size) {
  return tarvex_providers_contracts_column_model_construct_full_size(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_COLUMN_MODEL, column_name, data_type, data_size);
}

const gchar* tarvex_providers_contracts_column_model_get_name(
    TarvexProvidersContractsColumnModel* self) {
  // A null self logs a critical warning and returns NULL.
  g_return_val_if_fail(self != NULL, NULL);
  return priv_of(self)->name.c_str();
}

void tarvex_providers_contracts_column_model_set_name(TarvexProvidersContractsColumnModel* self,
                                                      const gchar* value) {
  g_return_if_fail(self != NULL);
  // set() reports whether the stored text changed; only then is "notify::name" emitted, so
  // assigning the same text twice notifies once.
  if (priv_of(self)->name.set(value))
    g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_NAME]);
}

const gchar* tarvex_providers_contracts_column_model_get_title(
    TarvexProvidersContractsColumnModel* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return priv_of(self)->title.c_str();
}

void tarvex_providers_contracts_column_model_set_title(TarvexProvidersContractsColumnModel* self,
                                                       const gchar* value) {
  g_return_if_fail(self != NULL);
  // Same change-only notification as set_name, for "notify::title".
  if (priv_of(self)->title.set(value))
    g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_TITLE]);
}

TarvexProvidersContractsDataType tarvex_providers_contracts_column_model_get_data_type(
    TarvexProvidersContractsColumnModel* self) {
  // A null self returns UNKNOWN, which matches a never-set data type.
  g_return_val_if_fail(self != NULL, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN);
  return priv_of(self)->data_type;
}

void tarvex_providers_contracts_column_model_set_data_type(
    TarvexProvidersContractsColumnModel* self, TarvexProvidersContractsDataType value) {
  g_return_if_fail(self != NULL);
  auto* priv = priv_of(self);
  // The early return skips notification when the value is unchanged, for example setting UNKNOWN
  // on a fresh object emits nothing.
  if (priv->data_type == value) return;
  priv->data_type = value;
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_DATA_TYPE]);
}

gulong tarvex_providers_contracts_column_model_get_data_size(
    TarvexProvidersContractsColumnModel* self) {
  g_return_val_if_fail(self != NULL, 0);
  return priv_of(self)->data_size;
}

void tarvex_providers_contracts_column_model_set_data_size(
    TarvexProvidersContractsColumnModel* self, gulong value) {
  g_return_if_fail(self != NULL);
  auto* priv = priv_of(self);
  // Equal sizes return early, so only a different value emits "notify::data-size".
  if (priv->data_size == value) return;
  priv->data_size = value;
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_DATA_SIZE]);
}

gboolean tarvex_providers_contracts_column_model_get_is_identity(
    TarvexProvidersContractsColumnModel* self) {
  g_return_val_if_fail(self != NULL, FALSE);
  return priv_of(self)->is_identity;
}

void tarvex_providers_contracts_column_model_set_is_identity(
    TarvexProvidersContractsColumnModel* self, gboolean value) {
  g_return_if_fail(self != NULL);
  auto* priv = priv_of(self);
  // bool(value) maps any nonzero gboolean to true, so passing 2 while the flag is already true
  // emits no "notify".
  if (priv->is_identity == bool(value)) return;
  priv->is_identity = value;
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_IS_IDENTITY]);
}

gboolean tarvex_providers_contracts_column_model_get_server_written(
    TarvexProvidersContractsColumnModel* self) {
  g_return_val_if_fail(self != NULL, FALSE);
  return priv_of(self)->server_written;
}

void tarvex_providers_contracts_column_model_set_server_written(
    TarvexProvidersContractsColumnModel* self, gboolean value) {
  g_return_if_fail(self != NULL);
  auto* priv = priv_of(self);
  // Same normalisation as set_is_identity: only a real change between true and false emits
  // "notify::server-written".
  if (priv->server_written == bool(value)) return;
  priv->server_written = value;
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_SERVER_WRITTEN]);
}
