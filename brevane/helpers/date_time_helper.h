// Current local time and time spans as texts in the system's fixed forms.
//
// Its functions are static: a host calls them without an instance.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneHelpersDateTimeHelper TarvexBrevaneHelpersDateTimeHelper;
typedef struct _TarvexBrevaneHelpersDateTimeHelperClass TarvexBrevaneHelpersDateTimeHelperClass;

struct _TarvexBrevaneHelpersDateTimeHelper {
  GTypeInstance parent_instance;
  volatile int ref_count;
  struct _TarvexBrevaneHelpersDateTimeHelperPrivate* priv;
};

struct _TarvexBrevaneHelpersDateTimeHelperClass {
  GTypeClass parent_class;
  void (*finalize)(TarvexBrevaneHelpersDateTimeHelper* self);
};

#define TARVEX_BREVANE_HELPERS_TYPE_DATE_TIME_HELPER \
  (tarvex_brevane_helpers_date_time_helper_get_type())

TARVEX_EXPORT GType tarvex_brevane_helpers_date_time_helper_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_helpers_date_time_helper_ref:
 * @instance: the date-time helper
 *
 * Takes a new reference to the date-time helper.
 *
 * Returns: (transfer full): @instance
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_date_time_helper_ref(gpointer instance);
/**
 * tarvex_brevane_helpers_date_time_helper_unref:
 * @instance: the date-time helper
 *
 * Drops a reference to the date-time helper, freeing it with the last one.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_date_time_helper_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneHelpersDateTimeHelper,
                              tarvex_brevane_helpers_date_time_helper_unref)
/**
 * tarvex_brevane_helpers_param_spec_date_time_helper:
 * @name: the property's canonical name
 * @nick: the property's nickname
 * @blurb: the property's description
 * @object_type: the date-time helper type or a subtype
 * @flags: the property's flags
 *
 * Creates a parameter description for a property holding a date-time helper, for a class that
 * installs one.
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_helpers_param_spec_date_time_helper(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_helpers_value_get_date_time_helper:
 * @value: a GValue holding a date-time helper
 *
 * The date-time helper a GValue holds, lent; %NULL when it holds none.
 *
 * Returns: (transfer none): the date-time helper, kept by the GValue
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_value_get_date_time_helper(const GValue* value);
/**
 * tarvex_brevane_helpers_value_set_date_time_helper:
 * @value: a GValue initialised for this type
 * @v_object: (nullable): the date-time helper; the GValue takes a new reference
 *
 * Puts a date-time helper into a GValue, dropping the one it held.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_set_date_time_helper(GValue* value,
                                                                     gpointer v_object);
/**
 * tarvex_brevane_helpers_value_take_date_time_helper:
 * @value: a GValue initialised for this type
 * @v_object: (transfer full) (nullable): the date-time helper; the GValue takes over the caller's
 *   reference
 *
 * Puts a date-time helper into a GValue, taking the caller's reference.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_take_date_time_helper(GValue* value,
                                                                      gpointer v_object);
/**
 * tarvex_brevane_helpers_date_time_helper_new:
 *
 * Creates a date-time helper. Its functions are static: a host calls them without one.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_date_time_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersDateTimeHelper* tarvex_brevane_helpers_date_time_helper_new(void);
/**
 * tarvex_brevane_helpers_date_time_helper_construct:
 * @object_type: the type to make, the date-time helper type or a subtype
 *
 * Creates a date-time helper of @object_type; for subtypes.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_date_time_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersDateTimeHelper* tarvex_brevane_helpers_date_time_helper_construct(
    GType object_type);

/**
 * tarvex_brevane_helpers_date_time_helper_datetime_as_string:
 * @format: a strftime()-style format
 *
 * The current local time written with @format.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_date_time_helper_datetime_as_string(
    const gchar* format);
// `ms_format` receives the millisecond within the second as one gint64.
/**
 * tarvex_brevane_helpers_date_time_helper_datetime_as_string_ms:
 * @format: a strftime()-style format for the time
 * @ms_format: a printf() format for the milliseconds, such as "%03lli"
 *
 * The current local time written with @format, then "." and the milliseconds written with
 * @ms_format.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_date_time_helper_datetime_as_string_ms(
    const gchar* format, const gchar* ms_format);
/**
 * tarvex_brevane_helpers_date_time_helper_datetime_as_normal:
 *
 * The current local time as "YYYY-MM-DD HH:MM:SS".
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_date_time_helper_datetime_as_normal(void);
/**
 * tarvex_brevane_helpers_date_time_helper_datetime_as_compact:
 *
 * The current local time as "YYYYMMDDHHMMSS".
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_date_time_helper_datetime_as_compact(void);
/**
 * tarvex_brevane_helpers_date_time_helper_datetime_as_iso8601:
 *
 * The current local time as "YYYY-MM-DDTHH:MM:SS", without an offset.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_date_time_helper_datetime_as_iso8601(void);
/**
 * tarvex_brevane_helpers_date_time_helper_datetime_with_ms_normal:
 *
 * The current local time as "YYYY-MM-DD HH:MM:SS.mmm".
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_date_time_helper_datetime_with_ms_normal(void);
/**
 * tarvex_brevane_helpers_date_time_helper_datetime_with_ms_compact:
 *
 * The current local time as "YYYYMMDDHHMMSS.mmm".
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_date_time_helper_datetime_with_ms_compact(void);
/**
 * tarvex_brevane_helpers_date_time_helper_datetime_with_ms_iso8601:
 *
 * The current local time as "YYYY-MM-DDTHH:MM:SS.mmm".
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_date_time_helper_datetime_with_ms_iso8601(void);
// Spans are signed microsecond counts.
/**
 * tarvex_brevane_helpers_date_time_helper_format_time_span:
 * @span: a span in microseconds
 *
 * A span as "HH:MM:SS" (hours may pass 99).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_date_time_helper_format_time_span(gint64 span);
/**
 * tarvex_brevane_helpers_date_time_helper_format_time_span_micro:
 * @span: a span in microseconds
 *
 * A span as "HH:MM:SS.mmm", to the millisecond.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_date_time_helper_format_time_span_micro(gint64 span);
/**
 * tarvex_brevane_helpers_date_time_helper_format_time_span_unit:
 * @span: a span in microseconds
 *
 * A span with units, as large as needed, such as "2M 5S 30ms" (translated).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_date_time_helper_format_time_span_unit(gint64 span);

G_END_DECLS
