/*
 * Defines two value classes with no number inside them: ValueNull, which stands for a missing
 * value, and ValueError, which carries an integer code and a message. Both derive from ValueObject
 * and override the same base-class slots, so code working through the base class gets their
 * behaviour without knowing the concrete type. They share one property layout through
 * stand_in_props::install, but each class fills its own GParamSpec table. ValueNull keeps no
 * state. ValueError keeps its code and message in private data, which construct fills right after
 * the object is made.
 */
#include "providers/contracts/value_null.h"

#include <string>

#include "providers/contracts/value-private.h"

using namespace tarvex;

// ---------------------------------------------------------------- ValueNull

struct _TarvexProvidersContractsValueNullPrivate {};

// ValueNull and ValueError answer the same four read-only properties; each
// class holds its own table of them.
namespace stand_in_props {
// PROP_0 holds id 0 because GObject property ids start at 1. N_PROPERTIES is both the array size
// and the count given to the installer, so any new property must go before it.
enum { PROP_0, PROP_NAME, PROP_ITSVALUE, PROP_DATA_TYPE, PROP_IS_NULL, N_PROPERTIES };

// Called once from each class_setup with that class's own array, so the two classes end up with
// separate GParamSpec instances.
static void install(GObjectClass* oc, GParamSpec** properties) {
  properties[PROP_NAME] = values::name_pspec();
  properties[PROP_ITSVALUE] =
      // The value's text ("NULL", or an error's "CODE:MESSAGE").
      g_param_spec_string("itsvalue", "itsvalue", "itsvalue", nullptr, values::kReadOnly);
  properties[PROP_DATA_TYPE] = values::data_type_pspec();
  properties[PROP_IS_NULL] = values::is_null_pspec();
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}
}  // namespace stand_in_props

namespace null_props {
using namespace stand_in_props;
// A static array is zero-initialised, so slot PROP_0 stays NULL, as
// g_object_class_install_properties requires.
static GParamSpec* properties[N_PROPERTIES];
}  // namespace null_props

TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueNull, tarvex_providers_contracts_value_null,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_OBJECT)

static void value_null_to_value(TarvexProvidersContractsValueObject*, GValue* result) {
  // result must be a zeroed, uninitialised GValue, because g_value_init rejects one that already
  // holds a type.
  g_value_init(result, G_TYPE_STRING);
  g_value_set_static_string(result, "NULL");
}
static gchar* value_null_to_string(TarvexProvidersContractsValueObject*) {
  // The text form of null is the empty string, while to_value and itsvalue give "NULL". It is
  // freshly allocated so callers can g_free it as they would any to_string result.
  return g_strdup("");
}
static TarvexProvidersContractsValueObject* value_null_clone(TarvexProvidersContractsValueObject*) {
  // There is no state to copy, so a clone is just a new null value.
  return values::as_value(tarvex_providers_contracts_value_null_new());
}
static const gchar* value_null_get_name(TarvexProvidersContractsValueObject*) {
  return "NULL";
}
static TarvexProvidersContractsDataType value_null_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DBNULL;
}
static gboolean value_null_get_is_null(TarvexProvidersContractsValueObject*) {
  return TRUE;
}

static void value_null_get_property(GObject* object, guint prop_id, GValue* value,
                                    GParamSpec* pspec) {
  using namespace null_props;
  switch (prop_id) {
    // The text is a static literal, so the GValue does not own or free it.
    case PROP_ITSVALUE:
      g_value_set_static_string(value, "NULL");
      break;
    case PROP_NAME:
    case PROP_DATA_TYPE:
    case PROP_IS_NULL:
      values::set_kind_property(object, value, pspec);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

static void tarvex_providers_contracts_value_null_class_setup(
    TarvexProvidersContractsValueNullClass* klass) {
  using namespace null_props;
  // Overriding the base slots here is what makes every virtual call on a ValueNull answer as null,
  // for example get_is_null giving TRUE.
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->to_value = value_null_to_value;
  vc->to_string = value_null_to_string;
  vc->clone = value_null_clone;
  vc->get_name = value_null_get_name;
  vc->get_data_type = value_null_get_data_type;
  vc->get_is_null = value_null_get_is_null;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = value_null_get_property;
  install(oc, properties);
}

TarvexProvidersContractsValueNull* tarvex_providers_contracts_value_null_construct(
    GType object_type) {
  return values::make<TarvexProvidersContractsValueNull>(object_type);
}

TarvexProvidersContractsValueNull* tarvex_providers_contracts_value_null_new(void) {
  return tarvex_providers_contracts_value_null_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_NULL);
}

const gchar* tarvex_providers_contracts_value_null_get_itsvalue(
    TarvexProvidersContractsValueNull* self) {
  g_return_val_if_fail(self != NULL, NULL);
  // Returns a literal the caller must not free, unlike the error class's getter.
  return "NULL";
}

// --------------------------------------------------------------- ValueError

struct _TarvexProvidersContractsValueErrorPrivate {
  // These stay at code 0 and an empty message until construct assigns them.
  gint code = 0;
  std::string message;
};

namespace error_props {
using namespace stand_in_props;
static GParamSpec* properties[N_PROPERTIES];
}  // namespace error_props

TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueError, tarvex_providers_contracts_value_error,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_OBJECT)

static gchar* value_error_to_string(TarvexProvidersContractsValueObject* self) {
  auto* priv = tarvex_providers_contracts_value_error_get_private(self);
  // For example, code 42 with message "disk full" gives "42:disk full". The string is newly
  // allocated and the caller frees it.
  return g_strdup_printf("%d:%s", priv->code, priv->message.c_str());
}

static void value_error_to_value(TarvexProvidersContractsValueObject* self, GValue* result) {
  auto* priv = tarvex_providers_contracts_value_error_get_private(self);
  // The new GError has domain quark "SQL". take_boxed hands its ownership to result, so unsetting
  // result frees the error.
  g_value_init(result, G_TYPE_ERROR);
  g_value_take_boxed(
      result, g_error_new_literal(g_quark_from_string("SQL"), priv->code, priv->message.c_str()));
}

static TarvexProvidersContractsValueObject* value_error_clone(
    TarvexProvidersContractsValueObject* self) {
  auto* priv = tarvex_providers_contracts_value_error_get_private(self);
  // The clone gets its own copies of code and message, so dropping the original does not affect
  // it.
  return values::as_value(
      tarvex_providers_contracts_value_error_new(priv->code, priv->message.c_str()));
}
static const gchar* value_error_get_name(TarvexProvidersContractsValueObject*) {
  return "error";
}
static TarvexProvidersContractsDataType value_error_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_ERROR;
}
static gboolean value_error_get_is_null(TarvexProvidersContractsValueObject*) {
  return FALSE;
}

static void value_error_get_property(GObject* object, guint prop_id, GValue* value,
                                     GParamSpec* pspec) {
  using namespace error_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      // take_string gives the freshly built string to the GValue, so nothing is left to free here.
      g_value_take_string(value, value_error_to_string(values::as_value(object)));
      break;
    case PROP_NAME:
    case PROP_DATA_TYPE:
    case PROP_IS_NULL:
      values::set_kind_property(object, value, pspec);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

static void tarvex_providers_contracts_value_error_class_setup(
    TarvexProvidersContractsValueErrorClass* klass) {
  using namespace error_props;
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->to_value = value_error_to_value;
  vc->to_string = value_error_to_string;
  vc->clone = value_error_clone;
  vc->get_name = value_error_get_name;
  vc->get_data_type = value_error_get_data_type;
  vc->get_is_null = value_error_get_is_null;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = value_error_get_property;
  install(oc, properties);
}

TarvexProvidersContractsValueError* tarvex_providers_contracts_value_error_construct(
    GType object_type, gint code, const gchar* message) {
  // A NULL message is rejected before any object is created, while an empty string is accepted.
  g_return_val_if_fail(message != NULL, NULL);
  auto* self = values::make<TarvexProvidersContractsValueError>(object_type);
  auto* priv = tarvex_providers_contracts_value_error_get_private(self);
  priv->code = code;
  // std::string copies the text, so the caller keeps ownership of message and may free it
  // afterwards.
  priv->message = message;
  return self;
}

TarvexProvidersContractsValueError* tarvex_providers_contracts_value_error_new(
    gint code, const gchar* message) {
  return tarvex_providers_contracts_value_error_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_ERROR, code, message);
}

gchar* tarvex_providers_contracts_value_error_get_itsvalue(
    TarvexProvidersContractsValueError* self) {
  g_return_val_if_fail(self != NULL, NULL);
  // Builds a new "CODE:MESSAGE" string on each call, which the caller must g_free.
  return value_error_to_string(values::as_value(self));
}
