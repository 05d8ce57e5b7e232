// Temporal values: ValueDateTime (also used for timestamps) with ValueDate
// and ValueTime, which hold a GDateTime too, and ValueTimeSpan.
//
// A host reads a date or time cell's GDateTime with get_itsvalue, or its text with to_string.
#pragma once

#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE_TIME \
  (tarvex_providers_contracts_value_date_time_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueDateTime,
                                       tarvex_providers_contracts_value_date_time,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_DATE_TIME,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueDateTimeClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE \
  (tarvex_providers_contracts_value_date_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueDate,
                                       tarvex_providers_contracts_value_date,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_DATE,
                                       TarvexProvidersContractsValueDateTime)
struct _TarvexProvidersContractsValueDateClass {
  TarvexProvidersContractsValueDateTimeClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_TIME \
  (tarvex_providers_contracts_value_time_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueTime,
                                       tarvex_providers_contracts_value_time,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_TIME,
                                       TarvexProvidersContractsValueDateTime)
struct _TarvexProvidersContractsValueTimeClass {
  TarvexProvidersContractsValueDateTimeClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_TIME_SPAN \
  (tarvex_providers_contracts_value_time_span_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueTimeSpan,
                                       tarvex_providers_contracts_value_time_span,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_TIME_SPAN,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueTimeSpanClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};

// ValueDateTime. A value keeps the zone of the date-time it was given and
// prints its wall-clock time in that zone.
/**
 * tarvex_providers_contracts_value_date_time_new:
 *
 * Creates a date-time value holding the current local date and time.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDateTime* tarvex_providers_contracts_value_date_time_new(
    void);
/**
 * tarvex_providers_contracts_value_date_time_construct:
 * @object_type: the type to make, the date-time class or a subclass
 *
 * Creates a date-time value of @object_type holding the current local time; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDateTime*
tarvex_providers_contracts_value_date_time_construct(GType object_type);
/**
 * tarvex_providers_contracts_value_date_time_new_datetime:
 * @datetime: the date-time; the value takes a new reference
 *
 * Creates a date-time value holding @datetime, its zone and offset included.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDateTime*
tarvex_providers_contracts_value_date_time_new_datetime(GDateTime* datetime);
/**
 * tarvex_providers_contracts_value_date_time_construct_datetime:
 * @object_type: the type to make, the date-time class or a subclass
 * @datetime: the date-time; the value takes a new reference
 *
 * Creates a date-time value of @object_type holding @datetime; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDateTime*
tarvex_providers_contracts_value_date_time_construct_datetime(GType object_type,
                                                              GDateTime* datetime);
/**
 * tarvex_providers_contracts_value_date_time_new_iso8601:
 * @datetime: an ISO 8601 date-time; one without an offset is read in UTC, a date alone as its
 *   midnight
 *
 * Creates a date-time value from ISO 8601 text. Text GLib cannot read gives the value 1970-01-01
 * 00:00:00 local time, without an error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDateTime*
tarvex_providers_contracts_value_date_time_new_iso8601(const gchar* datetime);
/**
 * tarvex_providers_contracts_value_date_time_construct_iso8601:
 * @object_type: the type to make, the date-time class or a subclass
 * @datetime: an ISO 8601 date-time, read as new_iso8601() reads it
 *
 * Creates a date-time value of @object_type from ISO 8601 text; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDateTime*
tarvex_providers_contracts_value_date_time_construct_iso8601(GType object_type,
                                                             const gchar* datetime);
/**
 * tarvex_providers_contracts_value_date_time_new_utc:
 * @year: the year, 1 to 9999
 * @month: the month, 1 to 12
 * @day: the day of the month, from 1
 * @hour: the hour, 0 to 23
 * @minute: the minute, 0 to 59
 * @second: the second, 0 to 59
 *
 * Creates a date-time value at the given UTC fields. Fields GLib refuses give a value holding no
 * date-time.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDateTime*
tarvex_providers_contracts_value_date_time_new_utc(gint year, gint month, gint day, gint hour,
                                                   gint minute, gint second);
/**
 * tarvex_providers_contracts_value_date_time_construct_utc:
 * @object_type: the type to make, the date-time class or a subclass
 * @year: the year, 1 to 9999
 * @month: the month, 1 to 12
 * @day: the day of the month, from 1
 * @hour: the hour, 0 to 23
 * @minute: the minute, 0 to 59
 * @second: the second, 0 to 59
 *
 * Creates a date-time value of @object_type at the given UTC fields; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDateTime*
tarvex_providers_contracts_value_date_time_construct_utc(GType object_type, gint year, gint month,
                                                         gint day, gint hour, gint minute,
                                                         gint second);
/**
 * tarvex_providers_contracts_value_date_time_format:
 * @format: a g_date_time_format() format, such as "%Y-%m-%d %H:%M:%S"
 *
 * The held date-time written with @format.
 *
 * Returns: (transfer full): a new text for g_free(); %NULL when the value holds no date-time or the
 *   format is invalid
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_value_date_time_format(
    TarvexProvidersContractsValueDateTime* self, const gchar* format);
/**
 * tarvex_providers_contracts_value_date_time_get_itsvalue:
 *
 * The date-time the value holds ("itsvalue" property), lent; %NULL when it holds none.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GDateTime* tarvex_providers_contracts_value_date_time_get_itsvalue(
    TarvexProvidersContractsValueDateTime* self);
/**
 * tarvex_providers_contracts_value_date_time_set_itsvalue:
 * @value: (nullable): the new date-time; the value takes a new reference
 *
 * Replaces the held date-time, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_date_time_set_itsvalue(
    TarvexProvidersContractsValueDateTime* self, GDateTime* value);

// ValueDate
/**
 * tarvex_providers_contracts_value_date_new:
 *
 * Creates a date value holding today's local date.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_new(void);
/**
 * tarvex_providers_contracts_value_date_construct:
 * @object_type: the type to make, the date class or a subclass
 *
 * Creates a date value of @object_type holding today; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_construct(
    GType object_type);
/**
 * tarvex_providers_contracts_value_date_new_dmy:
 * @year: the year, 1 to 9999
 * @month: the month, 1 to 12
 * @day: the day of the month, from 1
 *
 * Creates a date value at local midnight of the given day. Fields GLib refuses give a value holding
 * no date.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_new_dmy(
    gint year, gint month, gint day);
/**
 * tarvex_providers_contracts_value_date_construct_dmy:
 * @object_type: the type to make, the date class or a subclass
 * @year: the year, 1 to 9999
 * @month: the month, 1 to 12
 * @day: the day of the month, from 1
 *
 * Creates a date value of @object_type for the given day; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDate*
tarvex_providers_contracts_value_date_construct_dmy(GType object_type, gint year, gint month,
                                                    gint day);
/**
 * tarvex_providers_contracts_value_date_new_date:
 * @date: the date, copied; a cleared or invalid GDate gives a value holding no date
 *
 * Creates a date value from a GDate.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_new_date(
    const GDate* date);
/**
 * tarvex_providers_contracts_value_date_construct_date:
 * @object_type: the type to make, the date class or a subclass
 * @date: the date, copied; a cleared or invalid GDate gives a value holding no date
 *
 * Creates a date value of @object_type from a GDate; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDate*
tarvex_providers_contracts_value_date_construct_date(GType object_type, const GDate* date);
/**
 * tarvex_providers_contracts_value_date_new_iso8601:
 * @date: an ISO 8601 date, or a date-time; read in the local zone unless it names an offset
 *
 * Creates a date value from ISO 8601 text. Text GLib cannot read gives 1970-01-01, without an
 * error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_new_iso8601(
    const gchar* date);
/**
 * tarvex_providers_contracts_value_date_construct_iso8601:
 * @object_type: the type to make, the date class or a subclass
 * @date: an ISO 8601 date, read as new_iso8601() reads it
 *
 * Creates a date value of @object_type from ISO 8601 text; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDate*
tarvex_providers_contracts_value_date_construct_iso8601(GType object_type, const gchar* date);

// ValueTime
/**
 * tarvex_providers_contracts_value_time_new:
 *
 * Creates a time value holding the current local time of day.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueTime* tarvex_providers_contracts_value_time_new(void);
/**
 * tarvex_providers_contracts_value_time_construct:
 * @object_type: the type to make, the time class or a subclass
 *
 * Creates a time value of @object_type holding the current time; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueTime* tarvex_providers_contracts_value_time_construct(
    GType object_type);
/**
 * tarvex_providers_contracts_value_time_new_hms:
 * @hour: the hour, 0 to 23
 * @minute: the minute, 0 to 59
 * @seconds: the seconds, 0 to below 60, fractions kept to the microsecond
 *
 * Creates a time value at the given local time of day (on a recent day on which that time exists).
 * Fields GLib refuses give a value holding no time.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueTime* tarvex_providers_contracts_value_time_new_hms(
    gint hour, gint minute, gdouble seconds);
/**
 * tarvex_providers_contracts_value_time_construct_hms:
 * @object_type: the type to make, the time class or a subclass
 * @hour: the hour, 0 to 23
 * @minute: the minute, 0 to 59
 * @seconds: the seconds, 0 to below 60
 *
 * Creates a time value of @object_type at the given time of day; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueTime*
tarvex_providers_contracts_value_time_construct_hms(GType object_type, gint hour, gint minute,
                                                    gdouble seconds);
/**
 * tarvex_providers_contracts_value_time_new_time:
 * @datetime: the date-time whose time of day is meant; the value takes a new reference
 *
 * Creates a time value holding @datetime; its text shows the time of day.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueTime* tarvex_providers_contracts_value_time_new_time(
    GDateTime* datetime);
/**
 * tarvex_providers_contracts_value_time_construct_time:
 * @object_type: the type to make, the time class or a subclass
 * @datetime: the date-time whose time of day is meant; the value takes a new reference
 *
 * Creates a time value of @object_type holding @datetime; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueTime*
tarvex_providers_contracts_value_time_construct_time(GType object_type, GDateTime* datetime);

// ValueTimeSpan
/**
 * tarvex_providers_contracts_value_time_span_new:
 * @span: the span; the SQL Server reader gives seconds since 1970-01-01 UTC
 *
 * Creates a value holding a span of time as a number.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueTimeSpan* tarvex_providers_contracts_value_time_span_new(
    gint64 span);
/**
 * tarvex_providers_contracts_value_time_span_construct:
 * @object_type: the type to make, the time span class or a subclass
 * @span: the span
 *
 * Creates a time span value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueTimeSpan*
tarvex_providers_contracts_value_time_span_construct(GType object_type, gint64 span);
/**
 * tarvex_providers_contracts_value_time_span_new_interval:
 * @interval: kept with the value as given; nothing reads it
 * @span: the span
 *
 * Creates a time span value holding @span.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueTimeSpan*
tarvex_providers_contracts_value_time_span_new_interval(gint interval, gint64 span);
/**
 * tarvex_providers_contracts_value_time_span_construct_interval:
 * @object_type: the type to make, the time span class or a subclass
 * @interval: kept with the value as given; nothing reads it
 * @span: the span
 *
 * Creates a time span value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueTimeSpan*
tarvex_providers_contracts_value_time_span_construct_interval(GType object_type, gint interval,
                                                              gint64 span);
/**
 * tarvex_providers_contracts_value_time_span_get_itsvalue:
 *
 * The span the value holds ("itsvalue" property).
 */
TARVEX_EXPORT gint64 tarvex_providers_contracts_value_time_span_get_itsvalue(
    TarvexProvidersContractsValueTimeSpan* self);
/**
 * tarvex_providers_contracts_value_time_span_set_itsvalue:
 * @value: the new span
 *
 * Replaces the span, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_time_span_set_itsvalue(
    TarvexProvidersContractsValueTimeSpan* self, gint64 value);

G_END_DECLS
