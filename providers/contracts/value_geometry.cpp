/*
 * Implements two value classes that hold a spatial datum as plain text. The geometry class stores
 * the text in its private part. The geography class derives from it and reuses that storage, the
 * string conversions and the itsvalue property, while giving its own name, data kind and clone.
 * Each class fills the value-object virtual slots in its class setup, so generic callers reach
 * to_value, to_string and clone without knowing the kind. Construction goes through the construct
 * functions, which refuse NULL text, and the setter replaces the text and notifies. Geography also
 * parses the first "number, number" pair in the text into a latitude and a longitude.
 */
#include "providers/contracts/value_geometry.h"

#include "providers/contracts/value-private.h"

using namespace tarvex;

// ----------------------------------------------------------- ValueGeometry

struct _TarvexProvidersContractsValueGeometryPrivate {
  // Present and empty until a constructor or setter stores a text.
  OptString text{""};
};

namespace geometry_props {
// PROP_0 is never installed, so slot 0 of the table below stays NULL, as
// g_object_class_install_properties expects.
enum { PROP_0, PROP_NAME, PROP_ITSVALUE, PROP_DATA_TYPE, N_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];
}  // namespace geometry_props

TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueGeometry, tarvex_providers_contracts_value_geometry,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_OBJECT)

static const char* geometry_text(gconstpointer self) {
  // Every reader of the text goes through here, geography included, since a geography instance
  // also carries the geometry private part.
  return tarvex_providers_contracts_value_geometry_get_private(self)->text.c_str();
}

// result must be an unset GValue because g_value_init is called on it; g_value_set_string copies
// the text, so the GValue owns its own string.
static void value_geometry_to_value(TarvexProvidersContractsValueObject* self, GValue* result) {
  g_value_init(result, G_TYPE_STRING);
  g_value_set_string(result, geometry_text(self));
}
// Returns a fresh copy that the caller frees with g_free.
static gchar* value_geometry_to_string(TarvexProvidersContractsValueObject* self) {
  return g_strdup(geometry_text(self));
}
// Builds a new geometry from the current text; geography installs its own clone, so that a copy of
// a geography keeps its class.
static TarvexProvidersContractsValueObject* value_geometry_clone(
    TarvexProvidersContractsValueObject* self) {
  return values::as_value(tarvex_providers_contracts_value_geometry_new(geometry_text(self)));
}
static const gchar* value_geometry_get_name(TarvexProvidersContractsValueObject*) {
  return "geometry";
}
static TarvexProvidersContractsDataType value_geometry_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_GEOMETRY;
}

// Name and data type go to the shared values helper, while the text property reads the private
// text directly.
static void value_geometry_get_property(GObject* object, guint prop_id, GValue* value,
                                        GParamSpec* pspec) {
  using namespace geometry_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      g_value_set_string(value, geometry_text(object));
      break;
    case PROP_NAME:
    case PROP_DATA_TYPE:
      values::set_kind_property(object, value, pspec);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

// Writes go through the public setter, so the notify fires just as it does for a direct call; name
// and data type have no case here and fall to the warning.
static void value_geometry_set_property(GObject* object, guint prop_id, const GValue* value,
                                        GParamSpec* pspec) {
  using namespace geometry_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      tarvex_providers_contracts_value_geometry_set_itsvalue(
          reinterpret_cast<TarvexProvidersContractsValueGeometry*>(object),
          g_value_get_string(value));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

// Runs once for the class: it points the value-object slots at the geometry functions and installs
// three properties. The geography class starts from a copy of this class struct and then replaces
// some of the slots.
static void tarvex_providers_contracts_value_geometry_class_setup(
    TarvexProvidersContractsValueGeometryClass* klass) {
  using namespace geometry_props;
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->to_value = value_geometry_to_value;
  vc->to_string = value_geometry_to_string;
  vc->clone = value_geometry_clone;
  vc->get_name = value_geometry_get_name;
  vc->get_data_type = value_geometry_get_data_type;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = value_geometry_get_property;
  oc->set_property = value_geometry_set_property;
  properties[PROP_NAME] = values::name_pspec();
  properties[PROP_ITSVALUE] =
      // The shape's text.
      g_param_spec_string("itsvalue", "itsvalue", "itsvalue", nullptr, values::kReadWrite);
  properties[PROP_DATA_TYPE] = values::data_type_pspec();
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

// A NULL text is refused with a critical, and NULL is returned before any object is made.
// object_type lets geography reuse this path. The text is stored without a notify, as no handler
// can be connected yet.
TarvexProvidersContractsValueGeometry* tarvex_providers_contracts_value_geometry_construct(
    GType object_type, const gchar* value) {
  g_return_val_if_fail(value != NULL, NULL);
  auto* self = values::make<TarvexProvidersContractsValueGeometry>(object_type);
  tarvex_providers_contracts_value_geometry_get_private(self)->text.assign(value);
  return self;
}

TarvexProvidersContractsValueGeometry* tarvex_providers_contracts_value_geometry_new(
    const gchar* value) {
  return tarvex_providers_contracts_value_geometry_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_GEOMETRY, value);
}

const gchar* tarvex_providers_contracts_value_geometry_get_itsvalue(
    TarvexProvidersContractsValueGeometry* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return geometry_text(self);
}

void tarvex_providers_contracts_value_geometry_set_itsvalue(
    TarvexProvidersContractsValueGeometry* self, const gchar* value) {
  using namespace geometry_props;
  g_return_if_fail(self != NULL);
  tarvex_providers_contracts_value_geometry_get_private(self)->text.assign(value);
  // The notify comes after the store, so handlers that read itsvalue see the new text.
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_ITSVALUE]);
}

// ---------------------------------------------------------- ValueGeography

struct _TarvexProvidersContractsValueGeographyPrivate {};

namespace geography_props {
// Only name and data type are registered here. itsvalue stays owned by the geometry class, whose
// property handlers keep serving it on geography instances.
enum { PROP_0, PROP_NAME, PROP_DATA_TYPE, N_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];
}  // namespace geography_props

TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueGeography,
                   tarvex_providers_contracts_value_geography,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_GEOMETRY)

static TarvexProvidersContractsValueObject* value_geography_clone(
    TarvexProvidersContractsValueObject* self) {
  return values::as_value(tarvex_providers_contracts_value_geography_new(geometry_text(self)));
}
static const gchar* value_geography_get_name(TarvexProvidersContractsValueObject*) {
  return "geography";
}
static TarvexProvidersContractsDataType value_geography_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_GEOGRAPHY;
}

static void value_geography_get_property(GObject* object, guint prop_id, GValue* value,
                                         GParamSpec* pspec) {
  using namespace geography_props;
  switch (prop_id) {
    case PROP_NAME:
    case PROP_DATA_TYPE:
      values::set_kind_property(object, value, pspec);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

// Keeps geometry's to_value and to_string, since the text lives in the same place, and overrides
// the rest. No set_property is installed here, so the inherited one stays.
static void tarvex_providers_contracts_value_geography_class_setup(
    TarvexProvidersContractsValueGeographyClass* klass) {
  using namespace geography_props;
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->to_value = value_geometry_to_value;
  vc->to_string = value_geometry_to_string;
  vc->clone = value_geography_clone;
  vc->get_name = value_geography_get_name;
  vc->get_data_type = value_geography_get_data_type;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = value_geography_get_property;
  properties[PROP_NAME] = values::name_pspec();
  properties[PROP_DATA_TYPE] = values::data_type_pspec();
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

TarvexProvidersContractsValueGeography* tarvex_providers_contracts_value_geography_construct(
    GType object_type, const gchar* value) {
  g_return_val_if_fail(value != NULL, NULL);
  // The cast holds because object_type names the geography class or a subclass of it.
  return reinterpret_cast<TarvexProvidersContractsValueGeography*>(
      tarvex_providers_contracts_value_geometry_construct(object_type, value));
}

TarvexProvidersContractsValueGeography* tarvex_providers_contracts_value_geography_new(
    const gchar* value) {
  return tarvex_providers_contracts_value_geography_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_GEOGRAPHY, value);
}

// Reads one side of "latitude, longitude"; 0 when the text has no such pair.
// Each number may carry a sign (southern latitudes, western longitudes), and
// is read without regard to the process locale.
static gdouble geography_coordinate(TarvexProvidersContractsValueGeography* self,
                                    const char* group) {
  const char* text = geometry_text(self);
  // Empty text, or text that is not valid UTF-8, gives 0 before the regex runs, since GRegex by
  // default expects UTF-8 input.
  if (!text || !*text || !g_utf8_validate(text, -1, nullptr)) return 0;
  // Compiled on the first call and shared by later calls. Each number is a run of digits and dots,
  // so "1.2.3" matches whole and g_ascii_strtod then reads only 1.2.
  static const GRef<GRegex> pair =
      adoptGRef(g_regex_new("(?<left>[-+]?[\\d\\.]+),\\s*(?<right>[-+]?[\\d\\.]+)",
                            G_REGEX_MULTILINE, GRegexMatchFlags(0), nullptr));
  GMatchInfo* raw_match = nullptr;
  bool found = g_regex_match(pair.get(), text, GRegexMatchFlags(0), &raw_match);
  // Taken into ownership before the found check, because g_regex_match fills in the match info
  // even when nothing matches, and it must be freed either way.
  auto match = adoptGRef(raw_match);
  if (!found) return 0;
  // Only the first pair counts: for "10.5, -20, 30, 40" left is 10.5 and right is -20.
  GUniqueStr number(g_match_info_fetch_named(match.get(), group));
  return number ? g_ascii_strtod(number.get(), nullptr) : 0;
}

gdouble tarvex_providers_contracts_value_geography_latitude(
    TarvexProvidersContractsValueGeography* self) {
  g_return_val_if_fail(self != NULL, 0);
  // The left group gives the latitude; the longitude below takes the right group of the same first
  // match.
  return geography_coordinate(self, "left");
}

gdouble tarvex_providers_contracts_value_geography_longitude(
    TarvexProvidersContractsValueGeography* self) {
  g_return_val_if_fail(self != NULL, 0);
  return geography_coordinate(self, "right");
}
