// Coordinate conversions between Web Mercator (EPSG:3857), WGS 84, GCJ-02
// and BD-09, and great-circle distances. Points are (x, y): longitude then
// latitude in degrees, or metres east then north; every conversion returns a
// new array of two doubles.
//
// Its functions are static: a host calls them without an instance.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneHelpersLocationHelper TarvexBrevaneHelpersLocationHelper;
typedef struct _TarvexBrevaneHelpersLocationHelperClass TarvexBrevaneHelpersLocationHelperClass;

struct _TarvexBrevaneHelpersLocationHelper {
  GTypeInstance parent_instance;
  volatile int ref_count;
  struct _TarvexBrevaneHelpersLocationHelperPrivate* priv;
};

struct _TarvexBrevaneHelpersLocationHelperClass {
  GTypeClass parent_class;
  void (*finalize)(TarvexBrevaneHelpersLocationHelper* self);
};

#define TARVEX_BREVANE_HELPERS_TYPE_LOCATION_HELPER \
  (tarvex_brevane_helpers_location_helper_get_type())

TARVEX_EXPORT GType tarvex_brevane_helpers_location_helper_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_helpers_location_helper_ref:
 * @instance: the location helper
 *
 * Takes a new reference to the location helper.
 *
 * Returns: (transfer full): @instance
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_location_helper_ref(gpointer instance);
/**
 * tarvex_brevane_helpers_location_helper_unref:
 * @instance: the location helper
 *
 * Drops a reference to the location helper, freeing it with the last one.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_location_helper_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneHelpersLocationHelper,
                              tarvex_brevane_helpers_location_helper_unref)
/**
 * tarvex_brevane_helpers_param_spec_location_helper:
 * @name: the property's canonical name
 * @nick: the property's nickname
 * @blurb: the property's description
 * @object_type: the location helper type or a subtype
 * @flags: the property's flags
 *
 * Creates a parameter description for a property holding a location helper, for a class that
 * installs one.
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_helpers_param_spec_location_helper(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_helpers_value_get_location_helper:
 * @value: a GValue holding a location helper
 *
 * The location helper a GValue holds, lent; %NULL when it holds none.
 *
 * Returns: (transfer none): the location helper, kept by the GValue
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_value_get_location_helper(const GValue* value);
/**
 * tarvex_brevane_helpers_value_set_location_helper:
 * @value: a GValue initialised for this type
 * @v_object: (nullable): the location helper; the GValue takes a new reference
 *
 * Puts a location helper into a GValue, dropping the one it held.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_set_location_helper(GValue* value,
                                                                    gpointer v_object);
/**
 * tarvex_brevane_helpers_value_take_location_helper:
 * @value: a GValue initialised for this type
 * @v_object: (transfer full) (nullable): the location helper; the GValue takes over the caller's
 *   reference
 *
 * Puts a location helper into a GValue, taking the caller's reference.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_take_location_helper(GValue* value,
                                                                     gpointer v_object);
/**
 * tarvex_brevane_helpers_location_helper_new:
 *
 * Creates a location helper. Its functions are static: a host calls them without one.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_location_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersLocationHelper* tarvex_brevane_helpers_location_helper_new(void);
/**
 * tarvex_brevane_helpers_location_helper_construct:
 * @object_type: the type to make, the location helper type or a subtype
 *
 * Creates a location helper of @object_type; for subtypes.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_location_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersLocationHelper* tarvex_brevane_helpers_location_helper_construct(
    GType object_type);

/**
 * tarvex_brevane_helpers_location_helper_fabs:
 * @x: a number
 *
 * The absolute value of @x.
 */
TARVEX_EXPORT gdouble tarvex_brevane_helpers_location_helper_fabs(gdouble x);
/**
 * tarvex_brevane_helpers_location_helper_espg3857_to_wgs84:
 * @x: metres east in Web Mercator (EPSG:3857)
 * @y: metres north
 * @result_length1: (out): 2
 *
 * A Web Mercator point as WGS 84 (longitude, latitude) in degrees.
 *
 * Returns: (transfer full) (array length=result_length1): a new array of two numbers for g_free()
 */
TARVEX_EXPORT gdouble* tarvex_brevane_helpers_location_helper_espg3857_to_wgs84(
    gdouble x, gdouble y, gint* result_length1);
/**
 * tarvex_brevane_helpers_location_helper_wgs84_to_epsg3857:
 * @longitude: degrees east in WGS 84
 * @latitude: degrees north
 * @result_length1: (out): 2
 *
 * A WGS 84 point as Web Mercator (x, y) in metres.
 *
 * Returns: (transfer full) (array length=result_length1): a new array of two numbers for g_free()
 */
TARVEX_EXPORT gdouble* tarvex_brevane_helpers_location_helper_wgs84_to_epsg3857(
    gdouble longitude, gdouble latitude, gint* result_length1);
/**
 * tarvex_brevane_helpers_location_helper_gcj02_to_bd09:
 * @longitude: degrees in GCJ-02
 * @latitude: degrees in GCJ-02
 * @result_length1: (out): 2
 *
 * A GCJ-02 point as BD-09 (longitude, latitude).
 *
 * Returns: (transfer full) (array length=result_length1): a new array of two numbers for g_free()
 */
TARVEX_EXPORT gdouble* tarvex_brevane_helpers_location_helper_gcj02_to_bd09(gdouble longitude,
                                                                            gdouble latitude,
                                                                            gint* result_length1);
/**
 * tarvex_brevane_helpers_location_helper_bd09_to_gcj02:
 * @longitude: degrees in BD-09
 * @latitude: degrees in BD-09
 * @result_length1: (out): 2
 *
 * A BD-09 point as GCJ-02 (longitude, latitude).
 *
 * Returns: (transfer full) (array length=result_length1): a new array of two numbers for g_free()
 */
TARVEX_EXPORT gdouble* tarvex_brevane_helpers_location_helper_bd09_to_gcj02(gdouble longitude,
                                                                            gdouble latitude,
                                                                            gint* result_length1);
/**
 * tarvex_brevane_helpers_location_helper_out_of_china:
 * @longitude: degrees east
 * @latitude: degrees north
 *
 * Whether the point lies outside the box that counts as China, where GCJ-02 applies no offset.
 */
TARVEX_EXPORT gboolean tarvex_brevane_helpers_location_helper_out_of_china(gdouble longitude,
                                                                           gdouble latitude);
/**
 * tarvex_brevane_helpers_location_helper_transform_latitude:
 * @x: longitude - 105
 * @y: latitude - 35
 *
 * The GCJ-02 latitude offset polynomial at (x, y), before scaling.
 */
TARVEX_EXPORT gdouble tarvex_brevane_helpers_location_helper_transform_latitude(gdouble x,
                                                                                gdouble y);
/**
 * tarvex_brevane_helpers_location_helper_transform_longitude:
 * @x: longitude - 105
 * @y: latitude - 35
 *
 * The GCJ-02 longitude offset polynomial at (x, y), before scaling.
 */
TARVEX_EXPORT gdouble tarvex_brevane_helpers_location_helper_transform_longitude(gdouble x,
                                                                                 gdouble y);
/**
 * tarvex_brevane_helpers_location_helper_wgs84_to_gcj02:
 * @longitude: degrees in WGS 84
 * @latitude: degrees in WGS 84
 * @result_length1: (out): 2
 *
 * A WGS 84 point as GCJ-02 (longitude, latitude); a point outside China is unchanged.
 *
 * Returns: (transfer full) (array length=result_length1): a new array of two numbers for g_free()
 */
TARVEX_EXPORT gdouble* tarvex_brevane_helpers_location_helper_wgs84_to_gcj02(gdouble longitude,
                                                                             gdouble latitude,
                                                                             gint* result_length1);
/**
 * tarvex_brevane_helpers_location_helper_gcj02_to_wgs84:
 * @longitude: degrees in GCJ-02
 * @latitude: degrees in GCJ-02
 * @result_length1: (out): 2
 *
 * A GCJ-02 point as WGS 84 (longitude, latitude), to within the offset's approximation; a point
 * outside China is unchanged.
 *
 * Returns: (transfer full) (array length=result_length1): a new array of two numbers for g_free()
 */
TARVEX_EXPORT gdouble* tarvex_brevane_helpers_location_helper_gcj02_to_wgs84(gdouble longitude,
                                                                             gdouble latitude,
                                                                             gint* result_length1);
/**
 * tarvex_brevane_helpers_location_helper_wgs84_to_bd09:
 * @longitude: degrees in WGS 84
 * @latitude: degrees in WGS 84
 * @result_length1: (out): 2
 *
 * A WGS 84 point as BD-09 (longitude, latitude).
 *
 * Returns: (transfer full) (array length=result_length1): a new array of two numbers for g_free()
 */
TARVEX_EXPORT gdouble* tarvex_brevane_helpers_location_helper_wgs84_to_bd09(gdouble longitude,
                                                                            gdouble latitude,
                                                                            gint* result_length1);
/**
 * tarvex_brevane_helpers_location_helper_bd09_to_wgs84:
 * @longitude: degrees in BD-09
 * @latitude: degrees in BD-09
 * @result_length1: (out): 2
 *
 * A BD-09 point as WGS 84 (longitude, latitude).
 *
 * Returns: (transfer full) (array length=result_length1): a new array of two numbers for g_free()
 */
TARVEX_EXPORT gdouble* tarvex_brevane_helpers_location_helper_bd09_to_wgs84(gdouble longitude,
                                                                            gdouble latitude,
                                                                            gint* result_length1);
// The GCJ-02 shift of a WGS 84 point (the same as wgs84_to_gcj02).
/**
 * tarvex_brevane_helpers_location_helper_transform:
 * @longitude: degrees in WGS 84
 * @latitude: degrees in WGS 84
 * @result_length1: (out): 2
 *
 * The same as wgs84_to_gcj02().
 *
 * Returns: (transfer full) (array length=result_length1): a new array of two numbers for g_free()
 */
TARVEX_EXPORT gdouble* tarvex_brevane_helpers_location_helper_transform(gdouble longitude,
                                                                        gdouble latitude,
                                                                        gint* result_length1);
/**
 * tarvex_brevane_helpers_location_helper_distance:
 * @longitude1: the first point's longitude in degrees
 * @latitude1: the first point's latitude in degrees
 * @longitude2: the second point's longitude in degrees
 * @latitude2: the second point's latitude in degrees
 *
 * The great-circle distance between two points, in metres.
 */
TARVEX_EXPORT gdouble tarvex_brevane_helpers_location_helper_distance(gdouble longitude1,
                                                                      gdouble latitude1,
                                                                      gdouble longitude2,
                                                                      gdouble latitude2);
/**
 * tarvex_brevane_helpers_location_helper_delta:
 * @longitude: degrees east
 * @latitude: degrees north
 * @d_longitude: (out) (optional): the longitude offset in degrees
 * @d_latitude: (out) (optional): the latitude offset in degrees
 *
 * The GCJ-02 offset at a point, without the test for China.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_location_helper_delta(gdouble longitude, gdouble latitude,
                                                                gdouble* d_longitude,
                                                                gdouble* d_latitude);

G_END_DECLS
