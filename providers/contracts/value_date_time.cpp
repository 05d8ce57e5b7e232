/*
 * Value kinds for date and time columns. ValueDateTime keeps a GDateTime reference, and ValueDate
 * and ValueTime derive from it, reusing that stored reference while printing only the date or only
 * the time of day. ValueTimeSpan keeps a bare 64-bit count. Each class setup fills the
 * value-object vtable (to_value, to_string, clone, get_name, get_data_type), and the two root
 * kinds also install GObject property handlers for itsvalue. Constructors store through
 * make_holding or the private struct without a notify signal, while the public setters notify.
 * Text is built from the fields by the local printers, and a missing date-time prints as "(NULL)".
 */
#include "providers/contracts/value_date_time.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "providers/contracts/value-exact-private.h"
#include "providers/contracts/value-private.h"

using namespace tarvex;

namespace {

using DateTimeRef = GRef<GDateTime>;

// ".123", ".1234567" and so on: the fraction of a second a date-time holds
// (to the microsecond), its trailing zeros dropped; nothing when whole.
void append_fraction(std::string& out, GDateTime* dt) {
  // GDateTime keeps microseconds in 0..999999, so ".%06d" needs at most 7 characters plus the
  // terminator, which fits the 8-byte buffer.
  gint usec = g_date_time_get_microsecond(dt);
  if (usec == 0) return;
  char digits[8];
  g_snprintf(digits, sizeof digits, ".%06d", usec);
  size_t n = std::strlen(digits);
  while (n > 1 && digits[n - 1] == '0') n--;
  out.append(digits, n);
}

// "%Y-%m-%d" and friends from the fields: GLib's %Y does not pad years
// below 1000, and such a text would not read back as ISO 8601. Fractions of
// a second show when there are any, and a date-time stored with its offset
// shows it after the time, as SQL Server writes a datetimeoffset.
char* print_date_time(GDateTime* dt, bool with_offset = false) {
  // A value that holds no date-time prints as "(NULL)" rather than failing.
  if (!dt) return g_strdup("(NULL)");
  char head[32];
  // "%04d" pads a year such as 987 to "0987". Years from GDateTime have at most four digits, so
  // the 19-character head fits in 32 bytes.
  g_snprintf(head, sizeof head, "%04d-%02d-%02d %02d:%02d:%02d", g_date_time_get_year(dt),
             g_date_time_get_month(dt), g_date_time_get_day_of_month(dt), g_date_time_get_hour(dt),
             g_date_time_get_minute(dt), g_date_time_get_second(dt));
  std::string out(head);
  append_fraction(out, dt);
  if (with_offset) {
    // The UTC offset is a GTimeSpan in microseconds, so dividing by G_TIME_SPAN_MINUTE gives whole
    // minutes. For example, -19800000000 becomes -330.
    gint64 minutes = g_date_time_get_utc_offset(dt) / G_TIME_SPAN_MINUTE;
    char zone[16];
    // The sign is written separately and the magnitude is split into hours and minutes: -330
    // becomes " -05:30", and 0 becomes " +00:00".
    g_snprintf(zone, sizeof zone, " %c%02d:%02d", minutes < 0 ? '-' : '+',
               int(std::abs(minutes) / 60), int(std::abs(minutes) % 60));
    out += zone;
  }
  return dup(out);
}
// Date only, with the same year padding as print_date_time and no fraction or zone.
char* print_date(GDateTime* dt) {
  if (!dt) return g_strdup("(NULL)");
  return g_strdup_printf("%04d-%02d-%02d", g_date_time_get_year(dt), g_date_time_get_month(dt),
                         g_date_time_get_day_of_month(dt));
}
// Time of day only, with the fraction of a second kept but no date or zone.
char* print_time(GDateTime* dt) {
  if (!dt) return g_strdup("(NULL)");
  char head[16];
  g_snprintf(head, sizeof head, "%02d:%02d:%02d", g_date_time_get_hour(dt),
             g_date_time_get_minute(dt), g_date_time_get_second(dt));
  std::string out(head);
  append_fraction(out, dt);
  return dup(out);
}

// This is the fallback for unparseable text. It is in the local zone even when the caller asked
// for another default zone.
DateTimeRef epoch_local() {
  return adoptGRef(g_date_time_new_from_unix_local(0));
}

// ISO 8601 text in `default_zone` unless the text names its own. GLib's
// parser wants a time part, so a bare date ("2024-03-01") is read as
// midnight of that day rather than dropped. Text that does not parse gives
// the Unix epoch in the local zone.
DateTimeRef parse_iso8601(const char* text, GTimeZone* default_zone) {
  auto parsed = adoptGRef(g_date_time_new_from_iso8601(text, default_zone));
  // The retry happens only when the first parse failed, the text is non-empty, and the text has no
  // 'T', 't' or space separator. A malformed text that already has a time part goes straight to
  // the epoch. `text` is dereferenced here, so it must not be NULL; the callers check it.
  if (!parsed && *text && !std::strpbrk(text, "Tt ")) {
    std::string with_time(text);
    with_time += "T00:00:00";
    parsed = adoptGRef(g_date_time_new_from_iso8601(with_time.c_str(), default_zone));
  }
  // An empty string also ends here, since it skips the retry.
  return parsed ? parsed : epoch_local();
}

GTimeZone* utc_zone() {
  // The zone is created once on first use and kept for the whole process. Callers get a borrowed
  // pointer and must not unref it.
  static GTimeZone* utc = g_time_zone_new_utc();
  return utc;
}

// Drops the fraction of a second, keeping the zone.
DateTimeRef whole_second(GDateTime* dt) {
  gint usec = g_date_time_get_microsecond(dt);
  // A value without a fraction is shared as it is, with only a new reference taken.
  if (usec == 0) return retainGRef(dt);
  // Subtracts exactly the microseconds, so 12:00:00.250000 becomes 12:00:00 in the same zone.
  return adoptGRef(g_date_time_add(dt, -GTimeSpan(usec)));
}

}  // namespace

// ------------------------------------------------------------ ValueDateTime

struct _TarvexProvidersContractsValueDateTimePrivate {
  // May be empty: an invalid GDate, fields GLib refuses, or a NULL handed to the setter all leave
  // no date-time. Every printer and to_value check for this.
  DateTimeRef itsvalue;
  // Read from a datetimeoffset: the text carries the offset.
  bool with_offset = false;
};

namespace date_time_props {
// PROP_0 stays unused, so slot 0 of `properties` is left NULL as g_object_class_install_properties
// expects.
enum { PROP_0, PROP_NAME, PROP_DATA_TYPE, PROP_ITSVALUE, N_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];
}  // namespace date_time_props

// ValueDate and ValueTime derive from this type, which is why the helpers below can read this
// private struct from them too.
TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueDateTime,
                   tarvex_providers_contracts_value_date_time,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_OBJECT)

static GDateTime* held(gconstpointer self) {
  // Returns a borrowed pointer with no reference added. Callers that keep it must retain it
  // themselves.
  return tarvex_providers_contracts_value_date_time_get_private(self)->itsvalue.get();
}

// Constructors store without notification.
template <typename T>
static T* make_holding(GType type, DateTimeRef dt) {
  // The object comes from values::make, and the date-time is moved straight into the private slot,
  // so no "notify::itsvalue" is emitted. The cast works for ValueDate and ValueTime because they
  // derive from ValueDateTime.
  auto* self = values::make<T>(type);
  tarvex_providers_contracts_value_date_time_get_private(self)->itsvalue = std::move(dt);
  return self;
}

static void value_date_time_to_value(TarvexProvidersContractsValueObject* self, GValue* result) {
  g_value_init(result, G_TYPE_DATE_TIME);
  // When nothing is held, the GValue is still initialised as a date-time but carries NULL.
  // Otherwise it takes ownership of a copy with the fraction of a second dropped, and the stored
  // value keeps its fraction.
  if (GDateTime* dt = held(self)) g_value_take_boxed(result, whole_second(dt).leak());
}
static gchar* value_date_time_to_string(TarvexProvidersContractsValueObject* self) {
  // Passes the stored with_offset flag, so only values built by date_time_new_with_offset show a
  // zone suffix.
  return print_date_time(held(self),
                         tarvex_providers_contracts_value_date_time_get_private(self)->with_offset);
}
// The date-time is immutable, so the clone shares it: same instant, same
// zone, same text.
static TarvexProvidersContractsValueObject* value_date_time_clone(
    TarvexProvidersContractsValueObject* self) {
  // The new object's type is fixed here and does not follow self's type, and it holds a fresh
  // reference to the same GDateTime (or none).
  auto* copy = make_holding<TarvexProvidersContractsValueDateTime>(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE_TIME, retainGRef(held(self)));
  // Copying the flag keeps the clone's text identical, offset suffix included.
  tarvex_providers_contracts_value_date_time_get_private(copy)->with_offset =
      tarvex_providers_contracts_value_date_time_get_private(self)->with_offset;
  return values::as_value(copy);
}
static const gchar* value_date_time_get_name(TarvexProvidersContractsValueObject*) {
  return "datetime";
}
static TarvexProvidersContractsDataType value_date_time_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME;
}

static void value_date_time_get_property(GObject* object, guint prop_id, GValue* value,
                                         GParamSpec* pspec) {
  using namespace date_time_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      // g_value_set_boxed takes its own reference to the GDateTime, or stores NULL when nothing is
      // held.
      g_value_set_boxed(value, held(object));
      break;
    case PROP_NAME:
    case PROP_DATA_TYPE:
      values::set_kind_property(object, value, pspec);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

static void value_date_time_set_property(GObject* object, guint prop_id, const GValue* value,
                                         GParamSpec* pspec) {
  using namespace date_time_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      // Goes through the public setter so that writes by property also emit the notify signal.
      // Name and data type are not handled here and fall to the warning.
      tarvex_providers_contracts_value_date_time_set_itsvalue(
          reinterpret_cast<TarvexProvidersContractsValueDateTime*>(object),
          static_cast<GDateTime*>(g_value_get_boxed(value)));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

static void tarvex_providers_contracts_value_date_time_class_setup(
    TarvexProvidersContractsValueDateTimeClass* klass) {
  using namespace date_time_props;
  // The cast reaches the value-object vtable, which sits at the start of this class struct, and
  // fills all five hooks with the date-time versions.
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->to_value = value_date_time_to_value;
  vc->to_string = value_date_time_to_string;
  vc->clone = value_date_time_clone;
  vc->get_name = value_date_time_get_name;
  vc->get_data_type = value_date_time_get_data_type;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = value_date_time_get_property;
  oc->set_property = value_date_time_set_property;
  // Name and data type specs come from the shared helpers. Only itsvalue is defined here, as a
  // read-write boxed GDateTime.
  properties[PROP_NAME] = values::name_pspec();
  properties[PROP_DATA_TYPE] = values::data_type_pspec();
  properties[PROP_ITSVALUE] =
      // The date-time the value holds, or none.
      g_param_spec_boxed("itsvalue", "itsvalue", "itsvalue", G_TYPE_DATE_TIME, values::kReadWrite);
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

TarvexProvidersContractsValueDateTime* tarvex_providers_contracts_value_date_time_construct(
    GType object_type) {
  // A bare constructor holds the current local date-time, down to the microsecond.
  return make_holding<TarvexProvidersContractsValueDateTime>(
      object_type, adoptGRef(g_date_time_new_now_local()));
}

TarvexProvidersContractsValueDateTime* tarvex_providers_contracts_value_date_time_new(void) {
  return tarvex_providers_contracts_value_date_time_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE_TIME);
}

// Keeps the given zone: a server's zone-less date-time handed over as UTC
// prints its stored wall-clock time whatever the local zone, and a
// date-time with an offset keeps both its instant and its offset.
TarvexProvidersContractsValueDateTime*
tarvex_providers_contracts_value_date_time_construct_datetime(GType object_type,
                                                              GDateTime* datetime) {
  g_return_val_if_fail(datetime != NULL, NULL);
  // Takes a new reference, so the caller keeps its own and must still release it.
  return make_holding<TarvexProvidersContractsValueDateTime>(object_type, retainGRef(datetime));
}

TarvexProvidersContractsValueDateTime* tarvex_providers_contracts_value_date_time_new_datetime(
    GDateTime* datetime) {
  return tarvex_providers_contracts_value_date_time_construct_datetime(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE_TIME, datetime);
}

TarvexProvidersContractsValueDateTime* tarvex_providers_contracts_value_date_time_construct_iso8601(
    GType object_type, const gchar* datetime) {
  g_return_val_if_fail(datetime != NULL, NULL);
  // Text without a zone is read as UTC. "2024-03-01 10:00:00" is 10:00 UTC, and a bare
  // "2024-03-01" is midnight UTC.
  return make_holding<TarvexProvidersContractsValueDateTime>(object_type,
                                                             parse_iso8601(datetime, utc_zone()));
}

TarvexProvidersContractsValueDateTime* tarvex_providers_contracts_value_date_time_new_iso8601(
    const gchar* datetime) {
  return tarvex_providers_contracts_value_date_time_construct_iso8601(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE_TIME, datetime);
}

TarvexProvidersContractsValueDateTime* tarvex_providers_contracts_value_date_time_construct_utc(
    GType object_type, gint year, gint month, gint day, gint hour, gint minute, gint second) {
  // The whole seconds are passed as a double. Fields GLib refuses, such as month 13, make
  // g_date_time_new_utc return NULL, and the value then holds no date-time.
  return make_holding<TarvexProvidersContractsValueDateTime>(
      object_type, adoptGRef(g_date_time_new_utc(year, month, day, hour, minute, gdouble(second))));
}

TarvexProvidersContractsValueDateTime* tarvex_providers_contracts_value_date_time_new_utc(
    gint year, gint month, gint day, gint hour, gint minute, gint second) {
  return tarvex_providers_contracts_value_date_time_construct_utc(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE_TIME, year, month, day, hour, minute, second);
}

gchar* tarvex_providers_contracts_value_date_time_format(
    TarvexProvidersContractsValueDateTime* self, const gchar* format) {
  g_return_val_if_fail(self != NULL, NULL);
  g_return_val_if_fail(format != NULL, NULL);
  GDateTime* dt = held(self);
  // Gives NULL when nothing is held. Otherwise the caller owns the string g_date_time_format
  // returns.
  return dt ? g_date_time_format(dt, format) : nullptr;
}

GDateTime* tarvex_providers_contracts_value_date_time_get_itsvalue(
    TarvexProvidersContractsValueDateTime* self) {
  g_return_val_if_fail(self != NULL, NULL);
  // The pointer is borrowed from the value and is valid only while the value keeps that date-time.
  return held(self);
}

void tarvex_providers_contracts_value_date_time_set_itsvalue(
    TarvexProvidersContractsValueDateTime* self, GDateTime* value) {
  using namespace date_time_props;
  g_return_if_fail(self != NULL);
  // The old date-time is released when the reference is replaced.
  tarvex_providers_contracts_value_date_time_get_private(self)->itsvalue = retainGRef(value);
  // Notifies on every call, even when the same date-time is set again.
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_ITSVALUE]);
}

TarvexProvidersContractsValueDateTime* tarvex::values::date_time_new_with_offset(
    GDateTime* datetime) {
  g_return_val_if_fail(datetime != NULL, NULL);
  auto* self = make_holding<TarvexProvidersContractsValueDateTime>(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE_TIME, retainGRef(datetime));
  // This is the only place that sets with_offset, so only these values print their offset.
  tarvex_providers_contracts_value_date_time_get_private(self)->with_offset = true;
  return self;
}

// ---------------------------------------------------------------- ValueDate

struct _TarvexProvidersContractsValueDatePrivate {};

// Derives from ValueDateTime and reuses its stored date-time. The empty private struct adds
// nothing of its own.
TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueDate, tarvex_providers_contracts_value_date,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE_TIME)

static void value_date_to_value(TarvexProvidersContractsValueObject* self, GValue* result) {
  // The GDate is rebuilt from the day, month and year in the stored value's own zone. The time of
  // day is dropped, and the GValue carries NULL when nothing is held.
  g_value_init(result, G_TYPE_DATE);
  if (GDateTime* dt = held(self)) {
    g_value_take_boxed(result, g_date_new_dmy(GDateDay(g_date_time_get_day_of_month(dt)),
                                              GDateMonth(g_date_time_get_month(dt)),
                                              GDateYear(g_date_time_get_year(dt))));
  }
}
static gchar* value_date_to_string(TarvexProvidersContractsValueObject* self) {
  // Prints only "YYYY-MM-DD", even though the stored value also has a time.
  return print_date(held(self));
}
static TarvexProvidersContractsValueObject* value_date_clone(
    TarvexProvidersContractsValueObject* self) {
  // The clone is always a plain ValueDate sharing the same GDateTime. The with_offset flag is not
  // carried over, and date printing does not read it.
  return values::as_value(make_holding<TarvexProvidersContractsValueDate>(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE, retainGRef(held(self))));
}
static const gchar* value_date_get_name(TarvexProvidersContractsValueObject*) {
  return "date";
}
static TarvexProvidersContractsDataType value_date_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATE;
}

static void tarvex_providers_contracts_value_date_class_setup(
    TarvexProvidersContractsValueDateClass* klass) {
  // Overrides all five hooks. Property handling is installed through install_kind_properties, and
  // itsvalue is not redefined here.
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->to_value = value_date_to_value;
  vc->to_string = value_date_to_string;
  vc->clone = value_date_clone;
  vc->get_name = value_date_get_name;
  vc->get_data_type = value_date_get_data_type;
  values::install_kind_properties(G_OBJECT_CLASS(klass));
}

TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_construct(
    GType object_type) {
  // Holds now in the local zone, and printing shows only today's date.
  return make_holding<TarvexProvidersContractsValueDate>(object_type,
                                                         adoptGRef(g_date_time_new_now_local()));
}

TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_new(void) {
  return tarvex_providers_contracts_value_date_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE);
}

TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_construct_dmy(
    GType object_type, gint year, gint month, gint day) {
  // Stores local midnight of the given day. Fields GLib refuses make the value hold nothing.
  return make_holding<TarvexProvidersContractsValueDate>(
      object_type, adoptGRef(g_date_time_new_local(year, month, day, 0, 0, 0)));
}

TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_new_dmy(gint year,
                                                                                 gint month,
                                                                                 gint day) {
  return tarvex_providers_contracts_value_date_construct_dmy(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE, year, month, day);
}

TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_construct_date(
    GType object_type, const GDate* date) {
  // A NULL pointer returns NULL. A GDate that exists but is cleared or invalid still gives an
  // object, only an empty one.
  g_return_val_if_fail(date != NULL, NULL);
  // A cleared or invalid GDate holds no date, like fields GLib refuses.
  if (!g_date_valid(date))
    return make_holding<TarvexProvidersContractsValueDate>(object_type, nullptr);
  // A valid GDate is stored as local midnight through the dmy constructor. For example, 2024-03-01
  // becomes 2024-03-01 00:00 local.
  return tarvex_providers_contracts_value_date_construct_dmy(
      object_type, g_date_get_year(date), g_date_get_month(date), g_date_get_day(date));
}

TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_new_date(
    const GDate* date) {
  return tarvex_providers_contracts_value_date_construct_date(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE, date);
}

TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_construct_iso8601(
    GType object_type, const gchar* date) {
  g_return_val_if_fail(date != NULL, NULL);
  // Unlike ValueDateTime, zone-less text is read in the local zone, so a bare "2024-03-01" is
  // local midnight and prints back as the same date.
  auto local = adoptGRef(g_time_zone_new_local());
  return make_holding<TarvexProvidersContractsValueDate>(object_type,
                                                         parse_iso8601(date, local.get()));
}

TarvexProvidersContractsValueDate* tarvex_providers_contracts_value_date_new_iso8601(
    const gchar* date) {
  return tarvex_providers_contracts_value_date_construct_iso8601(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE, date);
}

// ---------------------------------------------------------------- ValueTime

struct _TarvexProvidersContractsValueTimePrivate {};

// Derives from ValueDateTime. to_value is not set in its class setup, so it stays whatever the
// parent setup left.
TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueTime, tarvex_providers_contracts_value_time,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DATE_TIME)

static gchar* value_time_to_string(TarvexProvidersContractsValueObject* self) {
  // Prints "HH:MM:SS" and any fraction, and nothing of the date or zone.
  return print_time(held(self));
}
static TarvexProvidersContractsValueObject* value_time_clone(
    TarvexProvidersContractsValueObject* self) {
  // The clone is always a plain ValueTime sharing the same GDateTime, or holding none.
  return values::as_value(make_holding<TarvexProvidersContractsValueTime>(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_TIME, retainGRef(held(self))));
}
static const gchar* value_time_get_name(TarvexProvidersContractsValueObject*) {
  return "time";
}
static TarvexProvidersContractsDataType value_time_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_TIME;
}

static void tarvex_providers_contracts_value_time_class_setup(
    TarvexProvidersContractsValueTimeClass* klass) {
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  // to_value is left alone here, so converting a ValueTime yields the inherited date-time GValue,
  // not a time-only one.
  vc->to_string = value_time_to_string;
  vc->clone = value_time_clone;
  vc->get_name = value_time_get_name;
  vc->get_data_type = value_time_get_data_type;
  values::install_kind_properties(G_OBJECT_CLASS(klass));
}

TarvexProvidersContractsValueTime* tarvex_providers_contracts_value_time_construct(
    GType object_type) {
  // Holds the current local date-time, of which only the time of day is printed.
  return make_holding<TarvexProvidersContractsValueTime>(object_type,
                                                         adoptGRef(g_date_time_new_now_local()));
}

TarvexProvidersContractsValueTime* tarvex_providers_contracts_value_time_new(void) {
  return tarvex_providers_contracts_value_time_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_TIME);
}

// The time of day rides on today's local date, or on an earlier day when a
// daylight-saving change today skips or repeats that hour.
static DateTimeRef local_time_of_day(gint hour, gint minute, gdouble seconds) {
  // Today is taken in the local zone, and each candidate is built in that zone as well.
  auto today = adoptGRef(g_date_time_new_now_local());
  DateTimeRef candidate;
  // Tries today and then up to seven earlier days. If no day reproduces the fields, the last
  // candidate built (seven days back) is kept even though its fields differ.
  for (int days_back = 0; days_back < 8; ++days_back) {
    auto day = adoptGRef(g_date_time_add_days(today.get(), -days_back));
    // The day arithmetic can fail only at the edge of GDateTime's range. In that case the previous
    // candidate, or none, is returned.
    if (!day) break;
    candidate = adoptGRef(
        g_date_time_new_local(g_date_time_get_year(day.get()), g_date_time_get_month(day.get()),
                              g_date_time_get_day_of_month(day.get()), hour, minute, seconds));
    if (!candidate) break;  // fields GLib refuses
    // A candidate is accepted only when GLib kept the hour, minute and whole second as asked. If
    // GLib moved them, for example when that hour does not exist on that day, the loop tries the
    // day before. seconds is truncated for the check, so 59.9 matches 59.
    if (g_date_time_get_hour(candidate.get()) == hour &&
        g_date_time_get_minute(candidate.get()) == minute &&
        g_date_time_get_second(candidate.get()) == gint(seconds))
      break;
  }
  // This may be empty, for example for hour 25, and the ValueTime then holds nothing.
  return candidate;
}

TarvexProvidersContractsValueTime* tarvex_providers_contracts_value_time_construct_hms(
    GType object_type, gint hour, gint minute, gdouble seconds) {
  // The result is not validated again here, so an empty candidate gives a ValueTime that prints
  // "(NULL)".
  return make_holding<TarvexProvidersContractsValueTime>(object_type,
                                                         local_time_of_day(hour, minute, seconds));
}

TarvexProvidersContractsValueTime* tarvex_providers_contracts_value_time_new_hms(gint hour,
                                                                                 gint minute,
                                                                                 gdouble seconds) {
  return tarvex_providers_contracts_value_time_construct_hms(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_TIME, hour, minute, seconds);
}

// Keeps the given zone, as the date-time constructor does: the time of day
// printed is the one the caller handed over.
TarvexProvidersContractsValueTime* tarvex_providers_contracts_value_time_construct_time(
    GType object_type, GDateTime* datetime) {
  g_return_val_if_fail(datetime != NULL, NULL);
  // Takes a new reference to the caller's GDateTime, date and zone included, although only the
  // time of day is printed.
  return make_holding<TarvexProvidersContractsValueTime>(object_type, retainGRef(datetime));
}

TarvexProvidersContractsValueTime* tarvex_providers_contracts_value_time_new_time(
    GDateTime* datetime) {
  return tarvex_providers_contracts_value_time_construct_time(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_TIME, datetime);
}

// ------------------------------------------------------------ ValueTimeSpan

struct _TarvexProvidersContractsValueTimeSpanPrivate {
  gint interval = 0;  // kept as given; nothing reads it
  // The count is stored and reported as given, with no conversion or range check.
  gint64 span = 0;
};

namespace span_props {
// The ids are numbered per class, so this order differing from the date-time enum does not matter.
// Slot 0 stays NULL for installation.
enum { PROP_0, PROP_NAME, PROP_ITSVALUE, PROP_DATA_TYPE, N_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];
}  // namespace span_props

TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueTimeSpan,
                   tarvex_providers_contracts_value_time_span,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_OBJECT)

static gint64 span_of(gconstpointer self) {
  // Reads the count straight from the private struct, with no checks.
  return tarvex_providers_contracts_value_time_span_get_private(self)->span;
}

// The span shows as its number, in whatever unit the reader delivered.
static void value_time_span_to_value(TarvexProvidersContractsValueObject* self, GValue* result) {
  // The GValue is a plain gint64 copy, not a GLib time type.
  g_value_init(result, G_TYPE_INT64);
  g_value_set_int64(result, span_of(self));
}
static gchar* value_time_span_to_string(TarvexProvidersContractsValueObject* self) {
  // Prints the count in decimal, so -1500 gives "-1500".
  return g_strdup_printf("%" G_GINT64_FORMAT, span_of(self));
}
static TarvexProvidersContractsValueObject* value_time_span_clone(
    TarvexProvidersContractsValueObject* self) {
  // The clone is built from the count alone, so it is always a plain ValueTimeSpan with interval
  // back at 0.
  return values::as_value(tarvex_providers_contracts_value_time_span_new(span_of(self)));
}
static const gchar* value_time_span_get_name(TarvexProvidersContractsValueObject*) {
  return "timespan";
}
static TarvexProvidersContractsDataType value_time_span_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_TIMESPAN;
}

static void value_time_span_get_property(GObject* object, guint prop_id, GValue* value,
                                         GParamSpec* pspec) {
  using namespace span_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      // Reports the bare count, the same number to_value and to_string give.
      g_value_set_int64(value, span_of(object));
      break;
    case PROP_NAME:
    case PROP_DATA_TYPE:
      values::set_kind_property(object, value, pspec);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

static void value_time_span_set_property(GObject* object, guint prop_id, const GValue* value,
                                         GParamSpec* pspec) {
  using namespace span_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      // Writing by property goes through the setter so that the notify signal fires. Other ids
      // fall to the warning.
      tarvex_providers_contracts_value_time_span_set_itsvalue(
          reinterpret_cast<TarvexProvidersContractsValueTimeSpan*>(object),
          g_value_get_int64(value));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

static void tarvex_providers_contracts_value_time_span_class_setup(
    TarvexProvidersContractsValueTimeSpanClass* klass) {
  using namespace span_props;
  // Fills all five value-object hooks and the GObject property handlers, as the date-time class
  // does.
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->to_value = value_time_span_to_value;
  vc->to_string = value_time_span_to_string;
  vc->clone = value_time_span_clone;
  vc->get_name = value_time_span_get_name;
  vc->get_data_type = value_time_span_get_data_type;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = value_time_span_get_property;
  oc->set_property = value_time_span_set_property;
  // Only itsvalue is defined locally, as an int64 covering the full range with default 0.
  properties[PROP_NAME] = values::name_pspec();
  // The date-time the value holds, or none.
  properties[PROP_ITSVALUE] = g_param_spec_int64("itsvalue", "itsvalue", "itsvalue", G_MININT64,
                                                 G_MAXINT64, 0, values::kReadWrite);
  properties[PROP_DATA_TYPE] = values::data_type_pspec();
  // Installs N_PROPERTIES slots, with slot 0 left NULL.
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

TarvexProvidersContractsValueTimeSpan*
tarvex_providers_contracts_value_time_span_construct_interval(GType object_type, gint interval,
                                                              gint64 span) {
  // Both fields are written directly to the private struct, so construction emits no notify.
  auto* self = values::make<TarvexProvidersContractsValueTimeSpan>(object_type);
  auto* priv = tarvex_providers_contracts_value_time_span_get_private(self);
  // interval is kept only here. Other constructors pass 0, and clone resets it.
  priv->interval = interval;
  priv->span = span;
  return self;
}

TarvexProvidersContractsValueTimeSpan* tarvex_providers_contracts_value_time_span_new_interval(
    gint interval, gint64 span) {
  return tarvex_providers_contracts_value_time_span_construct_interval(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_TIME_SPAN, interval, span);
}

TarvexProvidersContractsValueTimeSpan* tarvex_providers_contracts_value_time_span_construct(
    GType object_type, gint64 span) {
  // The interval is left at 0.
  return tarvex_providers_contracts_value_time_span_construct_interval(object_type, 0, span);
}

TarvexProvidersContractsValueTimeSpan* tarvex_providers_contracts_value_time_span_new(gint64 span) {
  // The public shortcut for a span with no interval.
  return tarvex_providers_contracts_value_time_span_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_TIME_SPAN, span);
}

gint64 tarvex_providers_contracts_value_time_span_get_itsvalue(
    TarvexProvidersContractsValueTimeSpan* self) {
  // A NULL self gives 0, the same as a stored span of zero.
  g_return_val_if_fail(self != NULL, 0);
  return span_of(self);
}

void tarvex_providers_contracts_value_time_span_set_itsvalue(
    TarvexProvidersContractsValueTimeSpan* self, gint64 value) {
  using namespace span_props;
  g_return_if_fail(self != NULL);
  tarvex_providers_contracts_value_time_span_get_private(self)->span = value;
  // Notifies on every call, even when the count is unchanged.
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_ITSVALUE]);
}
