// The spatial values: ValueGeometry and ValueGeography keep the spatial
// datum as the text the server renders; ValueGeography also reads a
// latitude and a longitude out of a text "latitude, longitude".
//
// A host reads the shape's text with get_itsvalue.
#pragma once

#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_GEOMETRY \
  (tarvex_providers_contracts_value_geometry_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueGeometry,
                                       tarvex_providers_contracts_value_geometry,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_GEOMETRY,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueGeometryClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_GEOGRAPHY \
  (tarvex_providers_contracts_value_geography_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueGeography,
                                       tarvex_providers_contracts_value_geography,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_GEOGRAPHY,
                                       TarvexProvidersContractsValueGeometry)
struct _TarvexProvidersContractsValueGeographyClass {
  TarvexProvidersContractsValueGeometryClass parent_class;
};

/**
 * tarvex_providers_contracts_value_geometry_new:
 * @value: the shape as text (copied)
 *
 * Creates a value holding a geometry shape as text.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueGeometry* tarvex_providers_contracts_value_geometry_new(
    const gchar* value);
/**
 * tarvex_providers_contracts_value_geometry_construct:
 * @object_type: the type to make, the geometry class or a subclass
 * @value: the shape as text (copied)
 *
 * Creates a geometry value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueGeometry*
tarvex_providers_contracts_value_geometry_construct(GType object_type, const gchar* value);
/**
 * tarvex_providers_contracts_value_geometry_get_itsvalue:
 *
 * The shape's text ("itsvalue" property).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_value_geometry_get_itsvalue(
    TarvexProvidersContractsValueGeometry* self);
/**
 * tarvex_providers_contracts_value_geometry_set_itsvalue:
 * @value: the new text (copied)
 *
 * Replaces the shape's text, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_geometry_set_itsvalue(
    TarvexProvidersContractsValueGeometry* self, const gchar* value);

/**
 * tarvex_providers_contracts_value_geography_new:
 * @value: the shape as text (copied)
 *
 * Creates a value holding a geography shape (a shape on the earth) as text.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueGeography*
tarvex_providers_contracts_value_geography_new(const gchar* value);
/**
 * tarvex_providers_contracts_value_geography_construct:
 * @object_type: the type to make, the geography class or a subclass
 * @value: the shape as text (copied)
 *
 * Creates a geography value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueGeography*
tarvex_providers_contracts_value_geography_construct(GType object_type, const gchar* value);
/**
 * tarvex_providers_contracts_value_geography_latitude:
 *
 * The first number of the first "number, number" pair in the shape's text, read as the latitude.
 *
 * Returns: the latitude; 0 when the text holds no such pair
 */
TARVEX_EXPORT gdouble
tarvex_providers_contracts_value_geography_latitude(TarvexProvidersContractsValueGeography* self);
/**
 * tarvex_providers_contracts_value_geography_longitude:
 *
 * The second number of the first "number, number" pair in the shape's text, read as the longitude.
 *
 * Returns: the longitude; 0 when the text holds no such pair
 */
TARVEX_EXPORT gdouble
tarvex_providers_contracts_value_geography_longitude(TarvexProvidersContractsValueGeography* self);

G_END_DECLS
