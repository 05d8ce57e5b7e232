/*
 * Defines a marker result interface with no methods and two GObject classes that implement it: a
 * scalar result holding a row count, and an invalid result holding a code and a message. Each
 * class installs its properties during class setup. Each routes GObject property access through
 * private get/set handlers to its public setters, which emit notify only when the stored value
 * changes. The construct functions create the object with g_object_new and then write the private
 * fields directly, so those first values raise no notify signal.
 */
#include "providers/contracts/result.h"

#include "common/tarvex-gobject-private.h"

using namespace tarvex;

// ----------------------------------------------------------------- IResult

TARVEX_DEFINE_INTERFACE(TarvexProvidersContractsIResult, tarvex_providers_contracts_iresult,
                        G_TYPE_OBJECT)

static void tarvex_providers_contracts_iresult_default_init(TarvexProvidersContractsIResultIface*) {
}

// Both classes share this init function. The interface has no virtual methods to fill, so
// implementing it only tags the type.
static void result_iface_init(TarvexProvidersContractsIResultIface*) {}

namespace {
// EXPLICIT_NOTIFY stops GObject from emitting notify after every set_property, which leaves notify
// to the setters' change checks. CONSTRUCT makes g_object_new run set_property with each default
// (0 or null) before the construct functions write their own values.
constexpr auto kFlags = GParamFlags(G_PARAM_READWRITE | G_PARAM_CONSTRUCT |
                                    G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS);
}

// ------------------------------------------------------------ ScalarResult

struct _TarvexProvidersContractsScalarResultPrivate {
  // Starts at 0, the same default the rows param spec declares.
  gint rows = 0;
};

TARVEX_DEFINE_TYPE_WITH_CODE(TarvexProvidersContractsScalarResult,
                             tarvex_providers_contracts_scalar_result, G_TYPE_OBJECT,
                             G_IMPLEMENT_INTERFACE(tarvex_providers_contracts_iresult_get_type(),
                                                   result_iface_init))

namespace {
namespace scalar_props {
// PROP_0 stays unused because GObject reserves property id 0. N_PROPERTIES sizes the spec array,
// whose slot 0 is left null as install_properties expects.
enum { PROP_0, PROP_ROWS, N_PROPERTIES };
GParamSpec* properties[N_PROPERTIES];
}  // namespace scalar_props

void scalar_get_property(GObject* object, guint prop_id, GValue* value, GParamSpec* pspec) {
  using namespace scalar_props;
  switch (prop_id) {
    case PROP_ROWS:
      // Reads the field directly, so reading never triggers notify.
      g_value_set_int(value, tarvex_providers_contracts_scalar_result_get_private(object)->rows);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

void scalar_set_property(GObject* object, guint prop_id, const GValue* value, GParamSpec* pspec) {
  using namespace scalar_props;
  switch (prop_id) {
    case PROP_ROWS:
      // Goes through the public setter so that property writes get the same equality check and
      // notify as direct calls.
      tarvex_providers_contracts_scalar_result_set_rows(
          reinterpret_cast<TarvexProvidersContractsScalarResult*>(object), g_value_get_int(value));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}
}  // namespace

static void tarvex_providers_contracts_scalar_result_class_setup(
    TarvexProvidersContractsScalarResultClass* klass) {
  using namespace scalar_props;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = scalar_get_property;
  oc->set_property = scalar_set_property;
  // The number of rows the statement affected.
  properties[PROP_ROWS] = g_param_spec_int("rows", "rows", "rows", G_MININT, G_MAXINT, 0, kFlags);
  // The array must stay filled after install, because set_rows emits notify using
  // properties[PROP_ROWS].
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

TarvexProvidersContractsScalarResult* tarvex_providers_contracts_scalar_result_construct(
    GType object_type, gint rows) {
  auto* self =
      static_cast<TarvexProvidersContractsScalarResult*>(g_object_new(object_type, nullptr));
  // Runs after g_object_new has already applied the construct-time default of 0, and bypasses the
  // setter. For example, new(5) yields rows 5 with no notify emitted.
  tarvex_providers_contracts_scalar_result_get_private(self)->rows = rows;
  return self;
}

TarvexProvidersContractsScalarResult* tarvex_providers_contracts_scalar_result_new(gint rows) {
  // construct takes the GType so a derived type can reuse the same initialization; new passes this
  // class's own type.
  return tarvex_providers_contracts_scalar_result_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_SCALAR_RESULT, rows);
}

gint tarvex_providers_contracts_scalar_result_get_rows(TarvexProvidersContractsScalarResult* self) {
  // A null self yields 0, which cannot be told apart from a real zero row count.
  g_return_val_if_fail(self != NULL, 0);
  return tarvex_providers_contracts_scalar_result_get_private(self)->rows;
}

void tarvex_providers_contracts_scalar_result_set_rows(TarvexProvidersContractsScalarResult* self,
                                                       gint value) {
  using namespace scalar_props;
  g_return_if_fail(self != NULL);
  auto* priv = tarvex_providers_contracts_scalar_result_get_private(self);
  // An unchanged value returns early. set_rows(3) on rows 3 emits nothing, while set_rows(4)
  // stores 4 and notifies once.
  if (priv->rows == value) return;
  priv->rows = value;
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_ROWS]);
}

// ----------------------------------------------------------- InvalidResult

struct _TarvexProvidersContractsInvalidResultPrivate {
  // The setters treat the bool from set() as "text changed" and emit notify only then.
  OptString code;
  OptString message;
};

TARVEX_DEFINE_TYPE_WITH_CODE(TarvexProvidersContractsInvalidResult,
                             tarvex_providers_contracts_invalid_result, G_TYPE_OBJECT,
                             G_IMPLEMENT_INTERFACE(tarvex_providers_contracts_iresult_get_type(),
                                                   result_iface_init))

namespace {
namespace invalid_props {
enum { PROP_0, PROP_CODE, PROP_MESSAGE, N_PROPERTIES };
GParamSpec* properties[N_PROPERTIES];
}  // namespace invalid_props

void invalid_get_property(GObject* object, guint prop_id, GValue* value, GParamSpec* pspec) {
  using namespace invalid_props;
  // Fetched once before the switch because both string cases read from it.
  auto* priv = tarvex_providers_contracts_invalid_result_get_private(object);
  switch (prop_id) {
    case PROP_CODE:
      // g_value_set_string copies the text into the GValue, so the caller holds no pointer into
      // this object.
      g_value_set_string(value, priv->code.c_str());
      break;
    case PROP_MESSAGE:
      g_value_set_string(value, priv->message.c_str());
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

void invalid_set_property(GObject* object, guint prop_id, const GValue* value, GParamSpec* pspec) {
  using namespace invalid_props;
  auto* self = reinterpret_cast<TarvexProvidersContractsInvalidResult*>(object);
  switch (prop_id) {
    case PROP_CODE:
      // Routed through the public setter so property writes share its change check and notify.
      tarvex_providers_contracts_invalid_result_set_code(self, g_value_get_string(value));
      break;
    case PROP_MESSAGE:
      tarvex_providers_contracts_invalid_result_set_message(self, g_value_get_string(value));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}
}  // namespace

static void tarvex_providers_contracts_invalid_result_class_setup(
    TarvexProvidersContractsInvalidResultClass* klass) {
  using namespace invalid_props;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = invalid_get_property;
  oc->set_property = invalid_set_property;
  // The failure's code as text.
  properties[PROP_CODE] = g_param_spec_string("code", "code", "code", nullptr, kFlags);
  // The failure's message.
  properties[PROP_MESSAGE] = g_param_spec_string("message", "message", "message", nullptr, kFlags);
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

TarvexProvidersContractsInvalidResult* tarvex_providers_contracts_invalid_result_construct(
    GType object_type, const gchar* error_code, const gchar* error_message) {
  // Both strings are required. A null argument logs a critical warning and returns NULL before any
  // object is created.
  g_return_val_if_fail(error_code != NULL, NULL);
  g_return_val_if_fail(error_message != NULL, NULL);
  auto* self =
      static_cast<TarvexProvidersContractsInvalidResult*>(g_object_new(object_type, nullptr));
  auto* priv = tarvex_providers_contracts_invalid_result_get_private(self);
  // Assigned straight into the fields after the construct-time null defaults have been applied, so
  // these initial values raise no notify.
  priv->code.assign(error_code);
  priv->message.assign(error_message);
  return self;
}

TarvexProvidersContractsInvalidResult* tarvex_providers_contracts_invalid_result_new(
    const gchar* error_code, const gchar* error_message) {
  return tarvex_providers_contracts_invalid_result_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_INVALID_RESULT, error_code, error_message);
}

const gchar* tarvex_providers_contracts_invalid_result_get_code(
    TarvexProvidersContractsInvalidResult* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return tarvex_providers_contracts_invalid_result_get_private(self)->code.c_str();
}

void tarvex_providers_contracts_invalid_result_set_code(TarvexProvidersContractsInvalidResult* self,
                                                        const gchar* value) {
  using namespace invalid_props;
  g_return_if_fail(self != NULL);
  // Notify fires only when set() reports that the stored code actually changed. Setting the same
  // text again is silent.
  if (tarvex_providers_contracts_invalid_result_get_private(self)->code.set(value))
    g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_CODE]);
}

const gchar* tarvex_providers_contracts_invalid_result_get_message(
    TarvexProvidersContractsInvalidResult* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return tarvex_providers_contracts_invalid_result_get_private(self)->message.c_str();
}

void tarvex_providers_contracts_invalid_result_set_message(
    TarvexProvidersContractsInvalidResult* self, const gchar* value) {
  using namespace invalid_props;
  g_return_if_fail(self != NULL);
  // Uses the same change-gated notify as set_code, but with the message param spec.
  if (tarvex_providers_contracts_invalid_result_get_private(self)->message.set(value))
    g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_MESSAGE]);
}
