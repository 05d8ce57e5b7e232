#include "providers/sqlserver/sql_server_reader.h"

#include <glib/gi18n-lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "providers/contracts/data-types-private.h"
#include "providers/contracts/table_model-private.h"
#include "providers/contracts/value-exact-private.h"
#include "providers/contracts/value-string-private.h"
#include "providers/contracts/value_binary.h"
#include "providers/contracts/value_date_time.h"
#include "providers/contracts/value_int.h"
#include "providers/contracts/value_null.h"
#include "providers/contracts/value_numeric.h"
#include "providers/contracts/value_string.h"
#include "providers/sqlserver/sqlserver-private.h"
#include "providers/sqlserver/sqlserver-types-private.h"

using namespace tarvex;

using Reader = TarvexProvidersContractsIDataReader;
using Value = TarvexProvidersContractsValueObject;
using DT = TarvexProvidersContractsDataType;

// ------------------------------------------------------------ cell decoding

namespace tarvex::sqlserver {

namespace {

// The cracked fields in the layout db-lib fills for a Microsoft-style
// process (months 1 to 12), which is how the provider opens its processes.
struct Cracked {
  DBINT year, quarter, month, day, dayofyear, week, weekday, hour, minute, second, nanosecond,
      tzone;
};
static_assert(sizeof(Cracked) == sizeof(DBDATEREC2));

struct Cell {
  const BYTE* data;
  DBINT length;
};

inline Cell cell_of(DBPROCESS* p, int column) {
  return {dbdata(p, column), dbdatlen(p, column)};
}

// The first bytes of the data, never more than it holds.
template <typename T>
inline T fixed(Cell c) {
  T v{};
  if (c.data && c.length > 0)
    std::memcpy(&v, c.data, std::min<size_t>(sizeof(T), size_t(c.length)));
  return v;
}

inline bool crack(DBPROCESS* p, int type, Cell c, Cracked& out) {
  std::memset(&out, 0, sizeof out);
  if (!c.data || c.length < 1) return false;
  return dbanydatecrack(p, reinterpret_cast<DBDATEREC2*>(&out), type, c.data) == SUCCEED;
}

GTimeZone* utc_zone() {
  static GTimeZone* utc = g_time_zone_new_utc();
  return utc;
}

constexpr int kUniqueType = 36;  // uniqueidentifier

// dbconvert pads its output with blanks up to the length it is given and
// then writes no terminator (a zero-length source fills it all): give it
// one byte less than the zeroed buffer and drop the padding.
std::string converted_text(DBPROCESS* p, int column, int type, Cell c) {
  if (!c.data || c.length < 1) return {};
  DBINT printable = std::max<DBINT>(dbprcollen(p, column), 0);
  std::vector<char> buffer(size_t(std::max<DBINT>(printable, 64)) + 2, '\0');
  DBINT written = dbconvert(p, type, c.data, c.length, SYBVARCHAR,
                            reinterpret_cast<BYTE*>(buffer.data()), DBINT(buffer.size() - 1));
  if (written < 0) return {};
  std::string text(buffer.data());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Bytes of a decimal's magnitude by precision, as TDS lays them out.
constexpr int kNumericBytes[39] = {0,  2,  2,  3,  3,  4,  4,  4,  5,  5,  6,  6,  6,
                                   7,  7,  8,  8,  9,  9,  9,  10, 10, 11, 11, 11, 12,
                                   12, 13, 13, 14, 14, 14, 15, 15, 16, 16, 16, 17, 17};

// A decimal's sign, magnitude and scale, as TDS lays them out after the
// precision and scale bytes. False for data that is no decimal.
bool numeric_parts(Cell c, bool& negative, unsigned __int128& magnitude, int& scale) {
  if (!c.data || c.length < 3) return false;
  int precision = c.data[0];
  scale = c.data[1];
  if (precision < 1 || precision > 38 || scale > precision) return false;
  int bytes = kNumericBytes[precision] - 1;
  if (c.length < 3 + bytes) return false;
  magnitude = 0;
  for (int k = 0; k < bytes; k++) magnitude = (magnitude << 8) | c.data[3 + k];
  negative = c.data[2] == 1;
  return true;
}

// A decimal whose unscaled magnitude and power of ten are both exact
// doubles divides to the correctly rounded value, which is what parsing
// its text gives; anything larger goes through the text.
bool numeric_fast(Cell c, double& out) {
  bool negative;
  unsigned __int128 magnitude;
  int scale;
  if (!numeric_parts(c, negative, magnitude, scale) || scale > 22) return false;
  if (magnitude > (unsigned __int128)(1ULL << 53)) return false;
  static constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (magnitude == 0) {
    out = 0.0;
    return true;
  }
  double v = double(uint64_t(magnitude)) / kPow10[scale];
  out = negative ? -v : v;
  return true;
}

// db-lib's text of a uniqueidentifier, into a buffer of 37 bytes.
void guid_text(Cell c, char* out) {
  values::uuid_text(c.data, out);
}

GDateTime* epoch_utc() {
  return g_date_time_new_from_unix_utc(0);
}

// A GDateTime holds microseconds: the last digit of a 100 ns fraction goes.
inline gint microsecond_of(const Cracked& d) {
  return d.nanosecond >= 0 && d.nanosecond < 1000000000 ? d.nanosecond / 1000 : 0;
}

}  // namespace

bool cell_is_null(DBPROCESS* p, int column) {
  return dbdata(p, column) == nullptr && dbdatlen(p, column) == 0;
}

gboolean cell_boolean(DBPROCESS* p, int column) {
  return fixed<guint8>(cell_of(p, column)) != 0;
}
guint8 cell_byte(DBPROCESS* p, int column) {
  return fixed<guint8>(cell_of(p, column));
}
guint16 cell_u16(DBPROCESS* p, int column) {
  return fixed<guint16>(cell_of(p, column));
}
guint32 cell_u32(DBPROCESS* p, int column) {
  return fixed<guint32>(cell_of(p, column));
}
guint64 cell_u64(DBPROCESS* p, int column) {
  return fixed<guint64>(cell_of(p, column));
}
gfloat cell_float(DBPROCESS* p, int column) {
  return fixed<gfloat>(cell_of(p, column));
}
gdouble cell_double(DBPROCESS* p, int column) {
  return fixed<gdouble>(cell_of(p, column));
}

// Money as the signed count of ten-thousandths it is.
gint64 cell_money_scaled(DBPROCESS* p, int column) {
  Cell c = cell_of(p, column);
  if (c.length == 4) return fixed<gint32>(c);
  // money: the signed high half first, then the unsigned low half.
  gint32 high = fixed<gint32>(c);
  guint32 low = c.length >= 8 ? fixed<guint32>(Cell{c.data + 4, 4}) : 0;
  return gint64((guint64(guint32(high)) << 32) | low);
}

gdouble cell_money(DBPROCESS* p, int column) {
  return cell_money_scaled(p, column) / 10000.0;
}

gdouble cell_decimal(DBPROCESS* p, int column, int type) {
  Cell c = cell_of(p, column);
  double v;
  if ((type == SYBDECIMAL || type == SYBNUMERIC) && numeric_fast(c, v)) return v;
  std::string text = converted_text(p, column, type, c);
  return g_ascii_strtod(text.c_str(), nullptr);
}

namespace {

bool is_money_type(int type) {
  return type == SYBMONEY || type == SYBMONEY4 || type == SYBMONEYN;
}

}  // namespace

// Every digit the server sent, as db-lib writes it: a decimal with its
// scale's decimals ("0.5000"), money with four.
std::string cell_decimal_text(DBPROCESS* p, int column, int type) {
  Cell c = cell_of(p, column);
  bool negative;
  unsigned __int128 magnitude;
  int scale;
  if ((type == SYBDECIMAL || type == SYBNUMERIC) && numeric_parts(c, negative, magnitude, scale))
    return values::scaled_text(negative, magnitude, scale);
  if (is_money_type(type)) return values::scaled_text(cell_money_scaled(p, column), 4);
  return converted_text(p, column, type, c);
}

Value* cell_exact_number(DBPROCESS* p, int column, int type, DT kind) {
  std::string text = cell_decimal_text(p, column, type);
  if (kind == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY)
    return reinterpret_cast<Value*>(values::money_new_exact(std::move(text)));
  return reinterpret_cast<Value*>(values::decimal_new_exact(std::move(text)));
}

// Into `out` (the buffer of 37 bytes) when it fits, else into `text`.
const char* cell_guid(DBPROCESS* p, int column, int type, char* out, std::string& text) {
  Cell c = cell_of(p, column);
  if (!c.data || c.length < 1) return "";
  if (type == kUniqueType && c.length == 16) {
    guid_text(c, out);
    return out;
  }
  text = converted_text(p, column, type, c);
  return text.c_str();
}

// Character data arrives already in UTF-8, the login's character set.
gchar* cell_text_dup(DBPROCESS* p, int column) {
  Cell c = cell_of(p, column);
  if (!c.data || c.length < 1) return g_strdup("");
  return g_strndup(reinterpret_cast<const char*>(c.data), gsize(c.length));
}

// Bytes as they are: a binary that happens to start with "\x" is data too.
guint8* cell_binary(DBPROCESS* p, int column, gint* length) {
  Cell c = cell_of(p, column);
  if (!c.data || c.length < 1) {
    if (length) *length = 0;
    return static_cast<guint8*>(g_malloc0(1));
  }
  if (length) *length = c.length;
  return static_cast<guint8*>(g_memdup2(c.data, gsize(c.length)));
}

void cell_date(DBPROCESS* p, int column, GDate* result) {
  if (!result) return;
  g_date_clear(result, 1);
  // Any date-time type cracks: below TDS 7.3 the date and time types
  // arrive as text columns, which are no date.
  Cracked d;
  if (crack(p, dbcoltype(p, column), cell_of(p, column), d) &&
      g_date_valid_dmy(GDateDay(d.day), GDateMonth(d.month), GDateYear(d.year)))
    g_date_set_dmy(result, GDateDay(d.day), GDateMonth(d.month), GDateYear(d.year));
}

// Per cell: a trace for debugging, not news for the host.
GDateTime* cell_time(DBPROCESS* p, int column) {
  g_debug("reader:173: get_time: %d", column - 1);
  Cracked d;
  crack(p, dbcoltype(p, column), cell_of(p, column), d);
  return values::date_time_at(utc_zone(), 1970, 1, 1, d.hour, d.minute, d.second,
                              microsecond_of(d));
}

namespace {

// A datetime2 or datetimeoffset holding both a date and a time, split into
// its fields as dbanydatecrack does (a datetimeoffset at the wall-clock
// time of its offset), without a call per cell: a large result reads one
// per row. False for any other cell, which then goes through db-lib.
bool decode_datetime_all(int type, Cell c, Cracked& d) {
  if ((type != SYBMSDATETIME2 && type != SYBMSDATETIMEOFFSET) || !c.data ||
      c.length < DBINT(sizeof(DBDATETIMEALL)))
    return false;
  DBDATETIMEALL all;
  std::memcpy(&all, c.data, sizeof all);
  constexpr guint64 kTicksPerDay = G_GUINT64_CONSTANT(864000000000);  // of 100 ns
  if (!all.has_date || !all.has_time || all.time >= kTicksPerDay) return false;
  gint64 days = all.date;
  gint64 ticks = gint64(all.time);
  if (type == SYBMSDATETIMEOFFSET) {
    // Sent as UTC with the offset beside it.
    ticks += gint64(all.offset) * 60 * 10000000;
    if (ticks < 0) {
      ticks += gint64(kTicksPerDay);
      --days;
    } else if (ticks >= gint64(kTicksPerDay)) {
      ticks -= gint64(kTicksPerDay);
      ++days;
    }
  }
  // Days since 1900-01-01 to the proleptic Gregorian date (counted from
  // 0000-03-01, so that a leap day ends its year).
  gint64 z = days + 693901;  // 0000-03-01 to 1900-01-01
  gint64 era = (z >= 0 ? z : z - 146096) / 146097;
  gint64 of_era = z - era * 146097;
  gint64 year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  gint64 of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  gint64 shifted_month = (5 * of_year + 2) / 153;
  std::memset(&d, 0, sizeof d);
  d.day = DBINT(of_year - (153 * shifted_month + 2) / 5 + 1);
  d.month = DBINT(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  d.year = DBINT(year_of_era + era * 400 + (d.month <= 2 ? 1 : 0));
  gint64 seconds = ticks / 10000000;
  d.nanosecond = DBINT(ticks % 10000000) * 100;
  d.hour = DBINT(seconds / 3600);
  d.minute = DBINT(seconds / 60 % 60);
  d.second = DBINT(seconds % 60);
  return true;
}

}  // namespace

// The fields of a date-time cell and, for a datetimeoffset, its offset in
// seconds; false where the cell reads as the epoch.
bool datetime_fields(DBPROCESS* p, Cell c, int type, Cracked& d, bool& with_offset,
                     gint32& offset) {
  with_offset = false;
  offset = 0;
  if (!decode_datetime_all(type, c, d) && !crack(p, type, c, d)) return false;
  if (d.year == 0 && d.month == 0 && d.day == 0 && d.hour == 0 && d.minute == 0 && d.second == 0 &&
      d.nanosecond == 0)
    return false;
  if (type == SYBMSDATETIMEOFFSET && c.length >= DBINT(sizeof(DBDATETIMEALL))) {
    const auto* all = reinterpret_cast<const DBDATETIMEALL*>(c.data);
    with_offset = true;
    offset = gint32(all->offset) * 60;
  }
  return true;
}

// Zone-less server date-times keep their wall-clock time as UTC, so they
// print as stored in any local zone; a datetimeoffset keeps its instant and
// its offset (db-lib cracks it to the wall-clock time at that offset).
GDateTime* cell_datetime(DBPROCESS* p, int column, int type, bool* offset_kept) {
  Cracked d;
  bool with_offset;
  gint32 offset;
  if (offset_kept) *offset_kept = false;
  if (!datetime_fields(p, cell_of(p, column), type, d, with_offset, offset)) return epoch_utc();
  if (offset_kept) *offset_kept = with_offset;
  GRef<GTimeZone> zone =
      with_offset ? adoptGRef(g_time_zone_new_offset(offset)) : retainGRef(utc_zone());
  return values::date_time_at(zone.get(), d.year, d.month, d.day, d.hour, d.minute, d.second,
                              microsecond_of(d));
}

gint64 cell_timespan(DBPROCESS* p, int column) {
  g_debug("reader:201: get_timespan: %d", column - 1);
  // The instant: a datetimeoffset counts from its offset.
  auto moment = adoptGRef(cell_datetime(p, column, dbcoltype(p, column), nullptr));
  return moment ? g_date_time_to_unix(moment.get()) : 0;
}

// db-lib gives a sql_variant's value converted (texts to UTF-8) but not
// its base type, so no number can be told from text by its bytes: text
// that reads as text is a text value, anything else the bytes it is.
Value* cell_variant(DBPROCESS* p, int column) {
  Cell c = cell_of(p, column);
  const char* bytes = reinterpret_cast<const char*>(c.data);
  gsize length = c.data && c.length > 0 ? gsize(c.length) : 0;
  bool text = g_utf8_validate_len(bytes, length, nullptr);
  for (const char* at = bytes; text && at < bytes + length; at = g_utf8_next_char(at))
    if (g_unichar_iscntrl(g_utf8_get_char(at))) text = false;
  if (text)
    return reinterpret_cast<Value*>(
        values::string_new_len(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_STRING, bytes, length));
  return reinterpret_cast<Value*>(tarvex_providers_contracts_value_binary_new(
      reinterpret_cast<const guint8*>(bytes), gint(length)));
}

// The value of a cell whose kind the row cannot keep as a datum: values
// whose making logs or depends on the moment it happens, variants, and
// date-times GLib would refuse. The same value the reader contract's
// get_value makes, without its detour through the interface.
Value* cell_value(DBPROCESS* p, int column, int type, DT kind) {
  if (cell_is_null(p, column))
    return reinterpret_cast<Value*>(tarvex_providers_contracts_value_null_new());
  auto as_value = [](auto* v) { return reinterpret_cast<Value*>(v); };
  switch (kind) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATE: {
      GDate date;
      cell_date(p, column, &date);
      return g_date_valid(&date) ? as_value(tarvex_providers_contracts_value_date_new_date(&date))
                                 : as_value(tarvex_providers_contracts_value_date_new());
    }
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_TIME: {
      auto time = adoptGRef(cell_time(p, column));
      return time ? as_value(tarvex_providers_contracts_value_time_new_time(time.get()))
                  : as_value(tarvex_providers_contracts_value_time_new());
    }
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME: {
      bool with_offset;
      auto moment = adoptGRef(cell_datetime(p, column, type, &with_offset));
      if (!moment) return as_value(tarvex_providers_contracts_value_date_time_new());
      // Only a datetimeoffset prints its offset.
      return with_offset
                 ? as_value(values::date_time_new_with_offset(moment.get()))
                 : as_value(tarvex_providers_contracts_value_date_time_new_datetime(moment.get()));
    }
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL:
      return cell_exact_number(p, column, type, kind);
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_TIMESPAN:
      return as_value(tarvex_providers_contracts_value_time_span_new(cell_timespan(p, column)));
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_VARIANT:
      return cell_variant(p, column);
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_XML: {
      // The whole text: the reader's C strings end at a U+0000 it may hold.
      Cell c = cell_of(p, column);
      const char* text = c.data && c.length > 0 ? reinterpret_cast<const char*>(c.data) : "";
      gsize length = c.data && c.length > 0 ? gsize(c.length) : 0;
      if (kind == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING)
        return as_value(values::utf16_new_len(text, length));
      return as_value(values::string_new_len(kind == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_XML
                                                 ? TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_XML
                                                 : TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_STRING,
                                             text, length));
    }
    default:
      g_assert_not_reached();
  }
}

// Adds the cell to the row as the datum the table of data types keeps it
// as (the row makes the value when a caller first reaches it), else as the
// value itself. False, adding nothing, for kinds whose values only the
// contract's defaults make.
bool add_cell(models::RowBuilder& row, DBPROCESS* p, int column, int type, DT kind,
              const models::DataTypeRow& kept, std::string& scratch) {
  using models::Datum;
  using models::Keep;
  Datum datum;
  // The cell's data and length, asked of db-lib once.
  const Cell c = cell_of(p, column);
  if (!c.data && c.length == 0) {
    row.add(datum);
    return true;
  }
  if (kept.keep == Keep::CONTRACT) return false;
  if (kept.keep == Keep::VALUE) {
    row.take(cell_value(p, column, type, kind));
    return true;
  }
  // Kinds whose datum is no copy of the cell's bytes.
  switch (kind) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY:
      if (!is_money_type(type)) {
        row.take(cell_value(p, column, type, kind));
        return true;
      }
      datum.kind = Datum::MONEY;
      datum.i = cell_money_scaled(p, column);
      datum.extra = 4;
      row.add(datum);
      return true;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL: {
      // Unscaled digits that fit 64 bits stay a number; more go as text.
      bool negative = false;
      unsigned __int128 magnitude = 0;
      int scale = 0;
      bool parts = (type == SYBDECIMAL || type == SYBNUMERIC) &&
                   numeric_parts(c, negative, magnitude, scale);
      if (parts && magnitude <= (unsigned __int128)G_MAXINT64) {
        datum.kind = Datum::DECIMAL;
        datum.i = negative ? -gint64(magnitude) : gint64(magnitude);
        datum.extra = gint16(scale);
        row.add(datum);
        return true;
      }
      std::string text = cell_decimal_text(p, column, type);
      row.add_data(Datum::DECIMAL_TEXT, text.data(), text.size());
      return true;
    }
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME: {
      Cracked d;
      bool with_offset;
      gint32 offset;
      // The epoch and fields GLib refuses go the long way.
      if (!datetime_fields(p, c, type, d, with_offset, offset) ||
          !models::datum_datetime_fits(d.year, d.month, d.day, d.hour, d.minute, d.second,
                                       with_offset)) {
        row.take(cell_value(p, column, type, kind));
        return true;
      }
      datum.kind = with_offset ? Datum::DATETIME_OFFSET : Datum::DATETIME_UTC;
      datum.extra = gint16(offset / 60);
      datum.when.year = guint64(d.year);
      datum.when.month = guint64(d.month);
      datum.when.day = guint64(d.day);
      datum.when.hour = guint64(d.hour);
      datum.when.minute = guint64(d.minute);
      datum.when.second = guint64(d.second);
      datum.when.microsecond = guint64(microsecond_of(d));
      row.add(datum);
      return true;
    }
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UUID: {
      // The 16 bytes, less than half their text.
      if (type == kUniqueType && c.data && c.length == 16) {
        row.add_data(Datum::UUID_BYTES, c.data, 16);
        return true;
      }
      char buffer[37];
      const char* text = cell_guid(p, column, type, buffer, scratch);
      row.add_data(Datum::UUID, text, std::strlen(text));
      return true;
    }
    default:
      break;
  }
  gsize length = c.data && c.length > 0 ? gsize(c.length) : 0;
  if (kept.datum >= Datum::STRING)
    row.add_data(kept.datum, length ? c.data : nullptr, length);
  else
    row.add(models::number_datum(kept.datum, c.data, length));
  return true;
}

namespace {

// The process whose row db-lib could not convert, set by the error handler
// while dbnextrow reads on this thread.
thread_local DBPROCESS* unconverted = nullptr;

// Server types (TDS codes) of character data.
bool is_code_page_type(int server_type) {
  // text, varchar, char, and their older codes
  return server_type == 35 || server_type == 39 || server_type == 47 || server_type == 167 ||
         server_type == 175;
}
bool is_national_type(int server_type) {
  return server_type == 99 || server_type == 231 || server_type == 239;
}
constexpr int kVariantType = 98;

// The column as the server declared it; false where db-lib has no record.
bool server_column(DBPROCESS* p, int column, DBCOL2& out) {
  std::memset(&out, 0, sizeof out);
  out.SizeOfStruct = sizeof out;
  // db-lib fills the server's fields (type, size) even where it has no
  // declaration text for the type (xml), and then answers FAIL.
  dbtablecolinfo(p, column, reinterpret_cast<DBCOL*>(&out));
  return out.ServerType != 0;
}

// UTF-8, where a value may hold U+0000 like any other character.
bool valid_utf8(const BYTE* data, DBINT length) {
  const char* at = reinterpret_cast<const char*>(data);
  const char* end = at + length;
  while (at < end) {
    const void* zero = std::memchr(at, 0, size_t(end - at));
    const char* stop = zero ? static_cast<const char*>(zero) : end;
    if (!g_utf8_validate_len(at, gsize(stop - at), nullptr)) return false;
    at = stop + 1;
  }
  return true;
}

void prepare_check(DBPROCESS* p, TextCheck& check) {
  check.ready = true;
  int count = dbnumcols(p);
  for (int i = 1; i <= count; i++) {
    DBCOL2 info;
    if (!server_column(p, i, info)) continue;
    if (is_code_page_type(info.ServerType))
      check.texts.push_back({i, true});
    else if (is_national_type(info.ServerType) || info.ServerType == kVariantType)
      check.texts.push_back({i, false});
  }
}

bool contains_question_mark(DBPROCESS* p, int column) {
  Cell c = cell_of(p, column);
  return c.data && c.length > 0 && std::memchr(c.data, '?', size_t(c.length));
}

// The row's error for a value of the named columns (none: not known).
void set_unconverted_error(DBPROCESS* p, const TextCheck& check, const std::vector<int>& columns,
                           GError** error) {
  std::string where = "Row " + std::to_string(check.rows);
  for (size_t k = 0; k < columns.size(); k++) {
    const char* name = dbcolname(p, columns[k]);
    if (k == 0) where += columns.size() == 1 ? _(", column ") : _(", one of the columns ");
    if (k > 0) where += ", ";
    where += "\"";
    where += name ? name : "";
    where += "\"";
  }
  g_set_error(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1,
              _("%s: a value could not be converted from the server's code page to UTF-8; its "
                "bytes are not text in the column's code page."),
              where.c_str());
}

}  // namespace

void note_unconverted(DBPROCESS* process) {
  unconverted = process;
}

DBINT column_size(DBPROCESS* p, int column) {
  DBINT size = dbcollen(p, column);
  int type = dbcoltype(p, column);
  // db-lib converts character data into UTF-8 and gives the size of its
  // converted buffer (up to four bytes a character); the server's size
  // stays as declared.
  if (type != SYBCHAR && type != SYBVARCHAR && type != SYBTEXT) return size;
  DBCOL2 info;
  if (!server_column(p, column, info) || info.ServerMaxLength <= 0) return size;
  // A (max) column: db-lib keeps a mark of its own; the size stays the largest.
  constexpr DBINT kMaxMark = 0x3FFFFFFF;
  if (info.ServerMaxLength == kMaxMark && size == G_MAXINT32) return size;
  return info.ServerMaxLength;
}

// dbnextrow through raise_error. A runtime error inside a SELECT (divide by
// zero, a failed conversion) ends the rows like their end: a message queued
// since the command began turns that end into the failure it is.
bool read_row(DBPROCESS* p, TextCheck& check, GError** error) {
  if (!check.ready) prepare_check(p, check);
  unconverted = nullptr;
  STATUS status = dbnextrow(p);
  bool converted = unconverted != p;
  unconverted = nullptr;
  auto* userdata = userdata_of(p);
  if (raise_error(userdata, status, error)) return false;
  if (status == NO_MORE_ROWS) {
    raise_queued(userdata, error);
    return false;
  }
  check.rows++;
  std::vector<int> columns;
  if (!converted) {
    // db-lib changed the bytes it could not convert to '?' (2403) or
    // dropped an unfinished character (2401): the value is not the
    // server's, and which column held it is known where one candidate is.
    for (const auto& text : check.texts)
      if (!cell_is_null(p, text.column) && contains_question_mark(p, text.column))
        columns.push_back(text.column);
    // Without a '?', a character cut short: a column of a code page first.
    for (bool code_page : {true, false}) {
      if (!columns.empty()) break;
      for (const auto& text : check.texts)
        if (text.validate == code_page && !cell_is_null(p, text.column))
          columns.push_back(text.column);
    }
    set_unconverted_error(p, check, columns, error);
    return false;
  }
  // Under a UTF-8 collation db-lib hands the bytes on as they are.
  for (const auto& text : check.texts) {
    if (!text.validate) continue;
    Cell c = cell_of(p, text.column);
    if (c.data && c.length > 0 && !valid_utf8(c.data, c.length)) {
      set_unconverted_error(p, check, {text.column}, error);
      return false;
    }
  }
  return true;
}

// Marks the result's columns by what the server's description tells of
// their table's columns: an identity, or a column only the server writes
// (a row version, user type 80; a computed column, which the description
// marks read-only, as it marks an expression of the query). The identity
// flag decides alone: the server describes an identity as read-only too,
// yet a client may write it (under the identity switch). A result whose
// every column is read-only and no identity tells nothing by it.
void mark_columns(DBPROCESS* p, GeeArrayList* columns) {
  constexpr DBINT kTimestampUserType = 80;
  const int count = dbnumcols(p);
  std::vector<DBCOL> infos(size_t(std::max(count, 0)));
  bool any_table_column = false;
  for (int i = 1; i <= count; i++) {
    DBCOL& info = infos[size_t(i - 1)];
    std::memset(&info, 0, sizeof info);
    info.SizeOfStruct = sizeof info;
    if (dbcolinfo(p, CI_REGULAR, i, 0, &info) != SUCCEED) info.Updatable = TRUE;
    any_table_column = any_table_column || info.Updatable || info.Identity;
  }
  for (int i = 1; i <= count; i++) {
    const DBCOL& info = infos[size_t(i - 1)];
    auto column = adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(
        gee_abstract_list_get(GEE_ABSTRACT_LIST(columns), i - 1)));
    if (!column) continue;
    tarvex_providers_contracts_column_model_set_is_identity(column.get(), info.Identity);
    tarvex_providers_contracts_column_model_set_server_written(
        column.get(), info.UserType == kTimestampUserType ||
                          (!info.Identity && any_table_column && !info.Updatable));
  }
}

TarvexProvidersContractsTableModel* fill_model(DBPROCESS* p, GError** error) {
  auto table = adoptGRef(tarvex_providers_contracts_table_model_new());
  struct Column {
    int type;
    DT kind;
    const models::DataTypeRow* kept;  // looked up once per column
  };
  int count = dbnumcols(p);
  std::vector<Column> columns;
  columns.reserve(size_t(std::max(count, 0)));
  for (int i = 1; i <= count; i++) {
    const char* name = dbcolname(p, i);
    int type = dbcoltype(p, i);
    DBINT size = column_size(p, i);
    DT kind = map_data_type(type, size);
    models::table_take_column(table.get(),
                              tarvex_providers_contracts_column_model_new_full_size(
                                  name && *name ? name : _("Result"), kind, gulong(size)));
    columns.push_back({type, kind, &models::data_type_row(kind)});
  }
  mark_columns(p, tarvex_providers_contracts_table_model_get_columns(table.get()));

  // Kinds whose values only the contract's defaults make go through a
  // reader, so the table holds what get_value would give.
  GRef<TarvexProvidersSupportsSQLServerReader> reader;
  std::string scratch;
  models::RowBuilder row;
  models::CellArena arena;
  TextCheck check;
  while (true) {
    GError* local = nullptr;
    bool more = read_row(p, check, &local);
    if (local) {
      g_propagate_error(error, local);
      return nullptr;
    }
    if (!more) break;
    for (int i = 0; i < count; i++) {
      const auto& column = columns[size_t(i)];
      if (add_cell(row, p, i + 1, column.type, column.kind, *column.kept, scratch)) continue;
      if (!reader) reader = adoptGRef(tarvex_providers_supports_sql_server_reader_new(p));
      Value* value = tarvex_providers_contracts_idata_reader_get_value(
          reinterpret_cast<Reader*>(reader.get()), guint16(i), &local);
      if (local) {
        g_propagate_error(error, local);
        return nullptr;
      }
      row.take(value);
    }
    models::table_add_row(table.get(), row, arena);
  }
  return table.leak();
}

}  // namespace tarvex::sqlserver

// ------------------------------------------------------------ the reader

struct _TarvexProvidersSupportsSQLServerReaderPrivate {
  DBPROCESS* process = nullptr;
  tarvex::sqlserver::TextCheck check;
  // Held by a reader execute_reader handed out: its provider ends it when
  // it discards the rows. None for a reader over a process lent otherwise.
  std::shared_ptr<tarvex::sqlserver::ReaderLease> lease;
  // The rows really ended: every later read says so again, without db-lib.
  bool at_end = false;
};

static void sql_server_reader_data_reader_init(TarvexProvidersContractsIDataReaderIface* iface);
static void sql_server_reader_type_init(TarvexProvidersSupportsISQLServerTypeIface*) {}
static void sql_server_reader_error_init(TarvexProvidersSupportsISQLServerErrorIface* iface);

TARVEX_DEFINE_TYPE_WITH_CODE(
    TarvexProvidersSupportsSQLServerReader, tarvex_providers_supports_sql_server_reader,
    G_TYPE_OBJECT,
    G_IMPLEMENT_INTERFACE(tarvex_providers_contracts_idata_reader_get_type(),
                          sql_server_reader_data_reader_init)
        G_IMPLEMENT_INTERFACE(tarvex_providers_supports_isql_server_type_get_type(),
                              sql_server_reader_type_init)
            G_IMPLEMENT_INTERFACE(tarvex_providers_supports_isql_server_error_get_type(),
                                  sql_server_reader_error_init))

namespace {

enum { PROP_0, PROP_USERDATA, PROP_FIELD_COUNT, PROP_IS_CLOSED, N_PROPERTIES };

using Private = TarvexProvidersSupportsSQLServerReaderPrivate;
using End = sqlserver::ReaderLease::End;

inline Private* reader_priv(gconstpointer self) {
  return tarvex_providers_supports_sql_server_reader_get_private(self);
}

// How the reader's lease ended; None while its rows are there.
End lease_end(gconstpointer self) {
  const auto& lease = reader_priv(self)->lease;
  return lease ? lease->end.load() : End::None;
}

// The process, or null once the provider discarded the rows (it may have
// closed the process since).
inline DBPROCESS* process_of(gconstpointer self) {
  return lease_end(self) == End::None ? reader_priv(self)->process : nullptr;
}

// The error of a reader whose remaining rows the provider discarded; false
// while they are there.
bool set_discarded_error(End end, GError** error) {
  const char* text = nullptr;
  switch (end) {
    case End::None:
      return false;
    case End::Command:
      text =
          _("The reader's remaining rows were discarded: another statement ran on its "
            "connection.");
      break;
    case End::Close:
      text = _("The reader's remaining rows were discarded: its connection was closed.");
      break;
    case End::Login:
      text = _("The reader's remaining rows were discarded: its connection logged in again.");
      break;
    case End::Lost:
      text = _("The reader's remaining rows were lost: the connection to the server was lost.");
      break;
    case End::Finished:
      // Only a getter gets here: a read ends as at the end of the rows.
      text =
          _("The reader has no current row: its rows ended, and another statement ran on its "
            "connection since.");
      break;
  }
  g_set_error_literal(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1, text);
  return true;
}

// db-lib numbers columns from 1.
inline int col(guint16 position) {
  return int(position) + 1;
}

TarvexProvidersSupportsTdsUserData* reader_get_userdata(
    TarvexProvidersSupportsISQLServerError* self) {
  return sqlserver::userdata_of(process_of(self));
}

gboolean reader_bulk(Reader*, GError**) {
  return FALSE;
}

gboolean reader_read(Reader* self, GError** error) {
  auto* priv = reader_priv(self);
  if (priv->at_end) return FALSE;
  std::unique_lock<std::mutex> guard;
  if (priv->lease) {
    guard = std::unique_lock<std::mutex>(priv->lease->lock);
    End end = priv->lease->end;
    // The next command found every row read: this is their end.
    priv->at_end = end == End::Finished;
    if (priv->at_end || set_discarded_error(end, error)) return FALSE;
  }
  GError* local = nullptr;
  bool more = sqlserver::read_row(priv->process, priv->check, &local);
  if (local) {
    g_propagate_error(error, local);
    return FALSE;
  }
  priv->at_end = !more;
  return more;
}

void reader_close(Reader*, GError**) {}

// ----- typed getters
//
// A getter gives the value of a column of its own kind, of a narrower
// integer column (widened with its sign), or of a kind it decodes as such
// (a date-time's date, a real as a double); get_string gives any value's
// text. Any other column sets the error and gives the getter's default:
// the bytes of one kind are never read as another.

struct Column {
  DBPROCESS* p;
  int column;  // db-lib's number, from 1
  int type;    // db-lib's type code
  DT kind;
};

// Kinds whose value is the cell's characters.
bool is_text_kind(DT kind) {
  switch (kind) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DBNULL:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_XML:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_JSON:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_POINTER:
      return true;
    default:
      // The kinds past the last one the reader maps are texts too.
      return kind > TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_VARIANT;
  }
}

// The width in bytes of an integer kind and its sign; false for others.
bool integer_kind(DT kind, int& width, bool& is_signed) {
  switch (kind) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT8:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT8:
      width = 1;
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT16:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT16:
      width = 2;
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT32:
      width = 4;
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT64:
      width = 8;
      break;
    default:
      return false;
  }
  is_signed = kind <= TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64;
  return true;
}

bool is_binary_kind(DT kind) {
  switch (kind) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BLOB:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_OBJECT:
      return true;
    default:
      return false;
  }
}

bool is_date_kind(DT kind) {
  return kind == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATE ||
         kind == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME;
}

// Whether the getter of kind `want` gives the value of a `have` column.
bool getter_fits(DT want, DT have) {
  if (want == have) return true;
  int want_width, have_width;
  bool want_signed, have_signed;
  if (integer_kind(want, want_width, want_signed) && integer_kind(have, have_width, have_signed)) {
    if (want_signed) return have_signed ? have_width <= want_width : have_width < want_width;
    return !have_signed && have_width <= want_width;
  }
  switch (want) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_VARIANT:
      return true;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_XML:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_JSON:
      return is_text_kind(have);
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL:
      return have == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DOUBLE:
      return have == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_FLOAT;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATE:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_TIMESTAMP:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_TIMESPAN:
      return is_date_kind(have);
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_TIME:
      return have == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_OBJECT:
      return is_binary_kind(have);
    default:
      return false;
  }
}

void set_reader_error(GError** error, const std::string& text) {
  g_set_error_literal(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1, text.c_str());
}

// The column at the position; false with the error set when there is none.
bool column_at(Reader* self, guint16 position, Column& out, GError** error) {
  if (set_discarded_error(lease_end(self), error)) return false;
  DBPROCESS* p = process_of(self);
  int count = dbnumcols(p);
  if (int(position) >= count) {
    GUniqueStr text(g_strdup_printf(_("There is no column %u: the result has %d."), guint(position),
                                    std::max(count, 0)));
    set_reader_error(error, text.get());
    return false;
  }
  out.p = p;
  out.column = col(position);
  out.type = dbcoltype(p, out.column);
  out.kind = sqlserver::map_data_type(out.type, dbcollen(p, out.column));
  return true;
}

// The column facts: also checked against the result's columns, so a
// position past the last one is an error, never db-lib's guess.
gchar* reader_get_name(Reader* self, guint16 position, GError** error) {
  Column c;
  if (!column_at(self, position, c, error)) return nullptr;
  return g_strdup(dbcolname(c.p, c.column));
}

gchar* reader_get_dbms_type(Reader* self, guint16 position, GError** error) {
  Column c;
  if (!column_at(self, position, c, error)) return nullptr;
  return g_strdup(sqlserver::map_dbms_type(c.type, dbcollen(c.p, c.column)));
}

DT reader_get_data_type(Reader* self, guint16 position, GError** error) {
  Column c;
  if (!column_at(self, position, c, error)) return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN;
  return c.kind;
}

gint64 reader_get_size(Reader* self, guint16 position, GError** error) {
  Column c;
  if (!column_at(self, position, c, error)) return 0;
  return sqlserver::column_size(c.p, c.column);
}

gboolean reader_is_null(Reader* self, guint16 position, GError** error) {
  Column c;
  if (!column_at(self, position, c, error)) return FALSE;
  return sqlserver::cell_is_null(c.p, c.column);
}

// The column when the getter `getter`, reading `want`, gives its value;
// otherwise false, with the error naming the column and both kinds.
bool column_for(Reader* self, guint16 position, DT want, const char* getter, Column& out,
                GError** error) {
  if (!column_at(self, position, out, error)) return false;
  if (getter_fits(want, out.kind)) return true;
  GUniqueStr have(tarvex_providers_contracts_data_type_to_string(out.kind));
  GUniqueStr wanted(tarvex_providers_contracts_data_type_to_string(want));
  const char* name = dbcolname(out.p, out.column);
  GUniqueStr text(g_strdup_printf(_("%s: column %u \"%s\" holds %s values, not %s."), getter,
                                  guint(position), name ? name : "", have.get(), wanted.get()));
  set_reader_error(error, text.get());
  return false;
}

// An integer cell of its own width and sign, as T (which holds it).
template <typename T>
T cell_integer(const Column& c) {
  switch (c.kind) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT8:
      return T(gint8(sqlserver::cell_byte(c.p, c.column)));
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT16:
      return T(gint16(sqlserver::cell_u16(c.p, c.column)));
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32:
      return T(gint32(sqlserver::cell_u32(c.p, c.column)));
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64:
      return T(gint64(sqlserver::cell_u64(c.p, c.column)));
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT8:
      return T(sqlserver::cell_byte(c.p, c.column));
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT16:
      return T(sqlserver::cell_u16(c.p, c.column));
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT32:
      return T(sqlserver::cell_u32(c.p, c.column));
    default:
      return T(sqlserver::cell_u64(c.p, c.column));
  }
}

// A getter that reads the cell as `read` when the column fits it, and
// otherwise gives `fallback` with the error.
#define READER_GETTER(T, name, KIND, fallback, read)                                              \
  T reader_get_##name(Reader* self, guint16 position, GError** error) {                           \
    Column c;                                                                                     \
    if (!column_for(self, position, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_##KIND, "get_" #name, c, \
                    error))                                                                       \
      return fallback;                                                                            \
    return read;                                                                                  \
  }

READER_GETTER(gint8, int8, INT8, -1, cell_integer<gint8>(c))
READER_GETTER(guint8, uint8, UINT8, 0, cell_integer<guint8>(c))
READER_GETTER(gint16, int16, INT16, -1, cell_integer<gint16>(c))
READER_GETTER(guint16, uint16, UINT16, 0, cell_integer<guint16>(c))
READER_GETTER(gint32, int32, INT32, -1, cell_integer<gint32>(c))
READER_GETTER(guint32, uint32, UINT32, 0, cell_integer<guint32>(c))
READER_GETTER(gint64, int64, INT64, -1, cell_integer<gint64>(c))
READER_GETTER(guint64, uint64, UINT64, 0, cell_integer<guint64>(c))
READER_GETTER(gboolean, boolean, BOOLEAN, FALSE, sqlserver::cell_boolean(c.p, c.column))
READER_GETTER(gchar, char, CHAR, 0, gchar(sqlserver::cell_byte(c.p, c.column)))
READER_GETTER(gdouble, decimal, DECIMAL, -1, sqlserver::cell_decimal(c.p, c.column, c.type))
READER_GETTER(gdouble, money, MONEY, -1, sqlserver::cell_money(c.p, c.column))
READER_GETTER(gfloat, float, FLOAT, -1, sqlserver::cell_float(c.p, c.column))
// A real widens exactly.
READER_GETTER(gdouble, double, DOUBLE, -1,
              c.kind == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_FLOAT
                  ? gdouble(sqlserver::cell_float(c.p, c.column))
                  : sqlserver::cell_double(c.p, c.column))
READER_GETTER(GDateTime*, time, TIME, nullptr, sqlserver::cell_time(c.p, c.column))
READER_GETTER(GDateTime*, datetime, DATETIME, nullptr,
              sqlserver::cell_datetime(c.p, c.column, c.type, nullptr))
READER_GETTER(GDateTime*, timestamp, TIMESTAMP, nullptr,
              sqlserver::cell_datetime(c.p, c.column, c.type, nullptr))
READER_GETTER(gint64, timespan, TIMESPAN, 0, sqlserver::cell_timespan(c.p, c.column))
// Kinds SQL Server has no column of: their getters read only their own.
READER_GETTER(gchar*, enum, ENUM, nullptr, sqlserver::cell_text_dup(c.p, c.column))
READER_GETTER(gchar*, flag, FLAGS, nullptr, sqlserver::cell_text_dup(c.p, c.column))
READER_GETTER(gchar*, set, SET, nullptr, sqlserver::cell_text_dup(c.p, c.column))
READER_GETTER(gchar*, geometry, GEOMETRY, nullptr, sqlserver::cell_text_dup(c.p, c.column))
READER_GETTER(gchar*, geography, GEOGRAPHY, nullptr, sqlserver::cell_text_dup(c.p, c.column))

#undef READER_GETTER

void reader_get_date(Reader* self, guint16 position, GDate* result, GError** error) {
  Column c;
  if (!column_for(self, position, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATE, "get_date", c,
                  error)) {
    if (result) g_date_clear(result, 1);
    return;
  }
  sqlserver::cell_date(c.p, c.column, result);
}

// The contract's get_value makes decimals and money from a double,
// date-times without their offset and texts from C strings that end at a
// U+0000; those kinds are made here from the cell itself (as a filled
// table makes them), the others by the contract.
Value* column_value(Reader* self, guint16 position, const Column& c, GError** error) {
  switch (c.kind) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_XML:
      return sqlserver::cell_value(c.p, c.column, c.type, c.kind);
    default: {
      auto* contract = static_cast<TarvexProvidersContractsIDataReaderIface*>(
          g_type_default_interface_peek(tarvex_providers_contracts_idata_reader_get_type()));
      return contract->get_value(self, position, error);
    }
  }
}

// The cell's characters for a text column; any other value's text.
gchar* value_text(Reader* self, guint16 position, DT want, const char* getter, GError** error) {
  Column c;
  if (!column_for(self, position, want, getter, c, error)) return nullptr;
  if (is_text_kind(c.kind)) return sqlserver::cell_text_dup(c.p, c.column);
  auto value = adoptGRef(column_value(self, position, c, error));
  if (!value) return nullptr;
  return tarvex_providers_contracts_value_object_to_string(value.get());
}
gchar* reader_get_string(Reader* self, guint16 position, GError** error) {
  return value_text(self, position, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, "get_string",
                    error);
}
gchar* reader_get_string16(Reader* self, guint16 position, GError** error) {
  return value_text(self, position, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING, "get_string16",
                    error);
}
gchar* reader_get_xml(Reader* self, guint16 position, GError** error) {
  return value_text(self, position, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_XML, "get_xml", error);
}
gchar* reader_get_json(Reader* self, guint16 position, GError** error) {
  return value_text(self, position, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_JSON, "get_json", error);
}

gchar* reader_get_guid(Reader* self, guint16 position, GError** error) {
  Column c;
  if (!column_for(self, position, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UUID, "get_guid", c, error))
    return nullptr;
  char buffer[37];
  std::string text;
  return g_strdup(sqlserver::cell_guid(c.p, c.column, c.type, buffer, text));
}

guint8* binary_of(Reader* self, guint16 position, DT want, const char* getter, gint* length,
                  GError** error) {
  if (length) *length = 0;
  Column c;
  if (!column_for(self, position, want, getter, c, error)) return nullptr;
  return sqlserver::cell_binary(c.p, c.column, length);
}
guint8* reader_get_binary(Reader* self, guint16 position, gint* result_length1, GError** error) {
  return binary_of(self, position, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY, "get_binary",
                   result_length1, error);
}
guint8* reader_get_object(Reader* self, guint16 position, gint* result_length1, GError** error) {
  return binary_of(self, position, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_OBJECT, "get_object",
                   result_length1, error);
}

// A variant column's value as its bytes tell; any other column's value.
Value* reader_get_variant(Reader* self, guint16 position, GError** error) {
  Column c;
  if (!column_at(self, position, c, error)) return nullptr;
  if (c.kind != TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_VARIANT)
    return column_value(self, position, c, error);
  return sqlserver::cell_variant(c.p, c.column);
}

Value* reader_get_value(Reader* self, guint16 position, GError** error) {
  Column c;
  if (!column_at(self, position, c, error)) return nullptr;
  return column_value(self, position, c, error);
}

gint reader_get_field_count(Reader* self) {
  DBPROCESS* p = process_of(self);
  return p ? dbnumcols(p) : 0;
}
gboolean reader_get_is_closed(Reader* self) {
  DBPROCESS* p = process_of(self);
  return !p || dbdead(p);
}

void reader_get_property(GObject* object, guint prop_id, GValue* value, GParamSpec* pspec) {
  switch (prop_id) {
    case PROP_USERDATA:
      g_value_set_pointer(value, sqlserver::userdata_of(process_of(object)));
      break;
    case PROP_FIELD_COUNT:
      g_value_set_int(value, reader_get_field_count(reinterpret_cast<Reader*>(object)));
      break;
    case PROP_IS_CLOSED:
      g_value_set_boolean(value, reader_get_is_closed(reinterpret_cast<Reader*>(object)));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

}  // namespace

static void sql_server_reader_data_reader_init(TarvexProvidersContractsIDataReaderIface* iface) {
  iface->bulk = reader_bulk;
  iface->read = reader_read;
  iface->close = reader_close;
  iface->get_name = reader_get_name;
  iface->get_dbms_type = reader_get_dbms_type;
  iface->get_data_type = reader_get_data_type;
  iface->get_size = reader_get_size;
  iface->is_null = reader_is_null;
  iface->get_boolean = reader_get_boolean;
  iface->get_char = reader_get_char;
  iface->get_int8 = reader_get_int8;
  iface->get_uint8 = reader_get_uint8;
  iface->get_int16 = reader_get_int16;
  iface->get_uint16 = reader_get_uint16;
  iface->get_int32 = reader_get_int32;
  iface->get_uint32 = reader_get_uint32;
  iface->get_int64 = reader_get_int64;
  iface->get_uint64 = reader_get_uint64;
  iface->get_decimal = reader_get_decimal;
  iface->get_money = reader_get_money;
  iface->get_float = reader_get_float;
  iface->get_double = reader_get_double;
  iface->get_date = reader_get_date;
  iface->get_time = reader_get_time;
  iface->get_datetime = reader_get_datetime;
  iface->get_timespan = reader_get_timespan;
  iface->get_string = reader_get_string;
  iface->get_string16 = reader_get_string16;
  iface->get_guid = reader_get_guid;
  iface->get_binary = reader_get_binary;
  iface->get_timestamp = reader_get_timestamp;
  iface->get_enum = reader_get_enum;
  iface->get_flag = reader_get_flag;
  iface->get_set = reader_get_set;
  iface->get_xml = reader_get_xml;
  iface->get_json = reader_get_json;
  iface->get_geometry = reader_get_geometry;
  iface->get_geography = reader_get_geography;
  iface->get_variant = reader_get_variant;
  iface->get_object = reader_get_object;
  iface->get_value = reader_get_value;
  iface->get_field_count = reader_get_field_count;
  iface->get_is_closed = reader_get_is_closed;
}

static void sql_server_reader_error_init(TarvexProvidersSupportsISQLServerErrorIface* iface) {
  iface->get_userdata = reader_get_userdata;
}

static void tarvex_providers_supports_sql_server_reader_class_setup(
    TarvexProvidersSupportsSQLServerReaderClass* klass) {
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = reader_get_property;
  g_object_class_override_property(oc, PROP_USERDATA, "userdata");
  g_object_class_override_property(oc, PROP_FIELD_COUNT, "field-count");
  g_object_class_override_property(oc, PROP_IS_CLOSED, "is-closed");
}

TarvexProvidersSupportsSQLServerReader* tarvex_providers_supports_sql_server_reader_construct(
    GType object_type, gpointer connection) {
  g_return_val_if_fail(connection != NULL, NULL);
  auto* self =
      static_cast<TarvexProvidersSupportsSQLServerReader*>(g_object_new(object_type, nullptr));
  tarvex_providers_supports_sql_server_reader_get_private(self)->process =
      static_cast<DBPROCESS*>(connection);
  return self;
}

void tarvex::sqlserver::reader_take_lease(TarvexProvidersSupportsSQLServerReader* reader,
                                          std::shared_ptr<ReaderLease> lease) {
  tarvex_providers_supports_sql_server_reader_get_private(reader)->lease = std::move(lease);
}

TarvexProvidersSupportsSQLServerReader* tarvex_providers_supports_sql_server_reader_new(
    gpointer connection) {
  return tarvex_providers_supports_sql_server_reader_construct(
      TARVEX_PROVIDERS_SUPPORTS_TYPE_SQL_SERVER_READER, connection);
}
