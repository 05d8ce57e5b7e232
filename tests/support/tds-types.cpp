/*
 * Turns SQL Server type names and text values into typed specs and values, and encodes them as TDS
 * column metadata and row cells for the tests. parse_type and parse_value (or generate_value for
 * synthetic rows) produce a TypeSpec and Value, column_spec adds nullability and a collation, and
 * write_colmetadata and write_cell encode both for a negotiated protocol version. Both writers
 * pass the type through effective(), so older clients see the 2008 date/time types as text and the
 * max, xml and UDT types as LOBs. write_cell also reads the calling thread's session TEXTSIZE and
 * reuses per-thread scratch buffers. The remaining helpers convert calendar dates, recode UTF-8
 * into UTF-16LE or a single-byte code page, and map type names to system type ids.
 */
#include "tests/support/tds-types.h"

#include <glib.h>

#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

#include "tests/support/tds-collation.h"
#include "tests/support/tds-session.h"
#include "tests/support/tds-wire.h"

namespace tarvex::test::tds {

namespace {

// SQL_Latin1_General_CP1_CI_AS: code page 1252 for the single-byte types.
constexpr uint8_t kCollation[5] = {0x09, 0x04, 0xD0, 0x00, 0x34};
// Ticks are 100 ns, so a day is 86,400 seconds times 10^7 ticks; used to fold a datetimeoffset's
// offset into its date and time.
constexpr int64_t kTicksPerDay = 864000000000LL;
// Largest piece put_plp writes under one chunk header.
constexpr uint32_t kPlpChunk = 8000;

// Every parse failure in this file ends here, so callers get one std::invalid_argument carrying
// the message the caller built.
[[noreturn]] void bad(const std::string& what) {
  throw std::invalid_argument(what);
}

// Lowercases and drops every ASCII whitespace character, not just those at the ends, so " Decimal
// ( 10, 2 ) " becomes "decimal(10,2)"; parse_type and the bit parser depend on that.
std::string lower_trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && g_ascii_isspace(s[b])) b++;
  while (e > b && g_ascii_isspace(s[e - 1])) e--;
  std::string out;
  for (size_t k = b; k < e; k++)
    if (!g_ascii_isspace(s[k])) out += char(g_ascii_tolower(s[k]));
  return out;
}

bool is_date_kind(SqlType t) {
  return t == SqlType::Date || t == SqlType::Time || t == SqlType::DateTime2 ||
         t == SqlType::DateTimeOffset;
}

bool is_udt(SqlType t) {
  return t == SqlType::Geometry || t == SqlType::Geography;
}

// Magnitude bytes by precision: 1-9 digits take 4, up to 19 take 8, up to 28 take 12, and the rest
// up to 38 take 16; the wire length adds one sign byte.
int decimal_bytes(int precision) {
  if (precision <= 9) return 4;
  if (precision <= 19) return 8;
  if (precision <= 28) return 12;
  return 16;
}

// Bytes for a time counted in units of 10^-scale seconds: scale 0-2 needs 3, 3-4 needs 4, 5-7
// needs 5.
int time_bytes(int scale) {
  if (scale <= 2) return 3;
  if (scale <= 4) return 4;
  return 5;
}

// Small powers of ten; callers pass 7 - scale, so n stays within 0..7 for valid scales, and n of 0
// gives 1.
int64_t pow10(int n) {
  int64_t v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

// Text length of a 2008 date/time type sent to a client that predates them.
int date_text_length(const TypeSpec& t) {
  // frac covers the dot plus the scale digits, and nothing at scale 0.
  int frac = t.scale > 0 ? t.scale + 1 : 0;
  // Date "YYYY-MM-DD" is 10, time "hh:mm:ss" is 8, datetime2 joins them with a space for 19, and
  // datetimeoffset adds " +hh:mm" for 26; datetime2(3) therefore takes 19 + 4 = 23 characters.
  switch (t.type) {
    case SqlType::Date:
      return 10;
    case SqlType::Time:
      return 8 + frac;
    case SqlType::DateTime2:
      return 19 + frac;
    default:
      return 26 + frac;
  }
}

// The type as a client of `version` receives it: older protocols get the
// 2008 date/time types as nvarchar and the max, xml and UDT types as LOBs.
TypeSpec effective(const TypeSpec& t, uint32_t version) {
  TypeSpec e = t;
  // Returning here keeps the date kinds away from the LOB mapping below.
  if (version < kTds73 && is_date_kind(t.type)) {
    e.type = SqlType::NVarChar;
    e.length = date_text_length(t);
    return e;
  }
  if (version < kTds72) {
    // Only max-length types change; varchar(50) and the like pass through as they are.
    if (t.type == SqlType::VarChar && t.is_max()) e.type = SqlType::Text;
    if (t.type == SqlType::NVarChar && t.is_max()) e.type = SqlType::NText;
    if (t.type == SqlType::VarBinary && t.is_max()) e.type = SqlType::Image;
    if (t.type == SqlType::Xml) e.type = SqlType::NText;
    if (is_udt(t.type)) e.type = SqlType::Image;
  }
  return e;
}

// Zero-pads to two digits; larger values print in full.
std::string two(unsigned v) {
  char b[8];
  g_snprintf(b, sizeof b, "%02u", v);
  return b;
}

// Splits ticks into whole seconds and a 10^-7 remainder, prints the fraction as seven zero-padded
// digits and keeps the first `scale` of them. Example: 452,967,890,000 ticks give 45,296 s and
// 7,890,000, so scale 3 yields "12:34:56.789".
std::string format_time(int64_t ticks, int scale) {
  int64_t secs = ticks / 10000000;
  int64_t frac = ticks % 10000000;
  std::string s = two(unsigned(secs / 3600)) + ":" + two(unsigned(secs / 60 % 60)) + ":" +
                  two(unsigned(secs % 60));
  if (scale > 0) {
    char b[16];
    g_snprintf(b, sizeof b, "%07lld", (long long)frac);
    s += ".";
    s.append(b, size_t(scale));
  }
  return s;
}

// Turns a day count back into a calendar date with a zero-padded four-digit year.
std::string format_date(int32_t days) {
  int y;
  unsigned m, d;
  civil_from_days(days, y, m, d);
  char b[32];
  g_snprintf(b, sizeof b, "%04d-%02u-%02u", y, m, d);
  return b;
}

// Text form used for the 2008 types on old protocols (what the server would send).
std::string format_date_kind(const TypeSpec& t, const Value& v) {
  // Truncates, without rounding, to the column's scale so the text has no more digits than the
  // type holds: at scale 3, pow10(4) is 10,000 and 12,345,678 ticks become 12,340,000.
  int64_t ticks = v.ticks - v.ticks % pow10(7 - t.scale);
  switch (t.type) {
    case SqlType::Date:
      return format_date(v.days);
    case SqlType::Time:
      return format_time(ticks, t.scale);
    case SqlType::DateTime2:
      return format_date(v.days) + " " + format_time(ticks, t.scale);
    default: {
      // The offset is in minutes; its magnitude splits into hours and minutes, so -90 prints as
      // "-01:30". The date and time stay local as parsed, not shifted to UTC.
      int off = v.offset < 0 ? -v.offset : v.offset;
      return format_date(v.days) + " " + format_time(ticks, t.scale) + " " +
             (v.offset < 0 ? "-" : "+") + two(unsigned(off / 60)) + ":" + two(unsigned(off % 60));
    }
  }
}

// Characters of a text that may hold bytes outside UTF-8, each such byte
// counted as one.
size_t lenient_utf8_chars(std::string_view s) {
  size_t n = 0;
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    // A result of 0xFFFFFFFE or above marks an invalid or truncated sequence; only one byte is
    // then consumed and it still counts as one character, so text holding raw code-page bytes can
    // be measured.
    gunichar c = g_utf8_get_char_validated(p, gssize(end - p));
    p = c >= 0xFFFFFFFE ? p + 1 : g_utf8_next_char(p);
    ++n;
  }
  return n;
}

// Valid UTF-8, where a text cell may hold U+0000 like any other character.
bool utf8_valid(std::string_view s) {
  size_t at = 0;
  // Validates each NUL-separated segment alone, since g_utf8_validate_len rejects embedded NULs;
  // the loop runs once past the last NUL so the trailing segment is checked too.
  while (at <= s.size()) {
    size_t zero = s.find('\0', at);
    if (zero == std::string_view::npos) zero = s.size();
    if (!g_utf8_validate_len(s.data() + at, zero - at, nullptr)) return false;
    at = zero + 1;
  }
  return true;
}

// UTF-16 code units for column-length checks: characters above U+FFFF count as two. Expects valid
// UTF-8, which parse_value checks first for these types.
size_t utf16_units(std::string_view s) {
  size_t n = 0;
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    gunichar c = g_utf8_get_char(p);
    n += c >= 0x10000 ? 2 : 1;
    p = g_utf8_next_char(p);
  }
  return n;
}

// ---------------------------------------------------------------- parsing

bool parse_int(std::string_view s, int64_t& out) {
  // Copied to get a terminated C string. Empty input, overflow (errno set) and any trailing
  // character fail, so "12x" and "12 " are rejected while a leading plus sign is accepted.
  std::string t(s);
  if (t.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = g_ascii_strtoll(t.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// "-12.3400" into a magnitude scaled by 10^scale; false when malformed or
// when it has more fractional digits than `scale`.
bool parse_scaled(std::string_view s, int scale, unsigned __int128& mag, bool& negative) {
  size_t k = 0;
  negative = false;
  if (k < s.size() && (s[k] == '-' || s[k] == '+')) negative = s[k++] == '-';
  unsigned __int128 m = 0;
  // frac stays -1 until the first dot and then counts fractional digits; a second dot is not a
  // digit and fails.
  int frac = -1;
  bool digits = false;
  for (; k < s.size(); k++) {
    char c = s[k];
    if (c == '.' && frac < 0) {
      frac = 0;
      continue;
    }
    if (c < '0' || c > '9') return false;
    // Digits beyond the scale are accepted only as zeros and are not added, so "1.2300" parses at
    // scale 2 but "1.234" fails.
    if (frac >= 0 && ++frac > scale) {
      if (c != '0') return false;
      continue;
    }
    m = m * 10 + unsigned(c - '0');
    digits = true;
    // Rejects a magnitude that reaches bit 127.
    if (m >> 127) return false;
  }
  // At least one digit is needed, so "-" and "." fail while "5." and ".5" pass.
  if (!digits) return false;
  // Pads the missing fractional digits. Example "-12.3400": at scale 2 the digits 1,2,3,4 are
  // taken, the two zeros skipped, giving 1234 and negative; at scale 6 all six digits are taken
  // (123,400) and two more zeros give 12,340,000.
  for (int f = frac < 0 ? 0 : frac; f < scale; f++) m *= 10;
  mag = m;
  // Negative zero is normalised, so "-0.00" is sent with the positive sign byte.
  if (m == 0) negative = false;
  return true;
}

int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool parse_hex(std::string_view s, std::string& out) {
  // Odd lengths fail; each pair of hex digits becomes one byte, either case accepted.
  if (s.size() % 2) return false;
  out.clear();
  for (size_t k = 0; k < s.size(); k += 2) {
    int a = hexval(s[k]), b = hexval(s[k + 1]);
    if (a < 0 || b < 0) return false;
    out += char(a * 16 + b);
  }
  return true;
}

bool parse_guid(std::string_view s, std::string& out) {
  // The braced 38-character form is unwrapped; the rest must be 36 characters with dashes at 8,
  // 13, 18 and 23.
  if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
  if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return false;
  std::string hex;
  // With the dashes gone, 32 hex digits remain, giving 16 bytes in text order.
  for (char c : s)
    if (c != '-') hex += c;
  std::string raw;
  if (!parse_hex(hex, raw)) return false;
  // Data1, Data2 and Data3 travel little-endian, Data4 as it is.
  out.assign(16, '\0');
  // Output byte k comes from raw[order[k]]: the first four bytes reversed, the next two pairs
  // swapped, the last eight kept.
  const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int k = 0; k < 16; k++) out[size_t(k)] = raw[size_t(order[k])];
  return true;
}

// Reads exactly n decimal digits starting at `at`, with no sign; false when the text is too short
// or a character is not a digit.
bool digits_at(std::string_view s, size_t at, size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (size_t k = at; k < at + n; k++) {
    if (s[k] < '0' || s[k] > '9') return false;
    out = out * 10 + (s[k] - '0');
  }
  return true;
}

// "hh:mm[:ss[.fffffff]]" into 100 ns ticks; returns the characters used.
size_t parse_clock(std::string_view s, int64_t& ticks) {
  int h, mi, se = 0;
  // Hours and minutes need exactly two digits each; seconds are optional, and a fraction is only
  // read after seconds.
  if (!digits_at(s, 0, 2, h) || s.size() < 5 || s[2] != ':' || !digits_at(s, 3, 2, mi)) return 0;
  size_t k = 5;
  int64_t frac = 0;
  if (k < s.size() && s[k] == ':') {
    if (!digits_at(s, k + 1, 2, se)) return 0;
    k += 3;
    if (k < s.size() && s[k] == '.') {
      k++;
      int n = 0;
      // Digits past the seventh are consumed but dropped, which truncates to 100 ns.
      while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
        if (n < 7) {
          frac = frac * 10 + (s[k] - '0');
          n++;
        }
        k++;
      }
      // A dot with no digit after it fails; shorter fractions are padded, so ".5" becomes
      // 5,000,000 ticks.
      if (n == 0) return 0;
      while (n++ < 7) frac *= 10;
    }
  }
  // Ranges are checked after parsing, so "24:00" returns 0.
  if (h > 23 || mi > 59 || se > 59) return 0;
  // Example "01:02:03.5": 3,723 s times 10^7 plus 5,000,000 gives 37,235,000,000 ticks, and 10
  // characters used.
  ticks = (int64_t(h) * 3600 + mi * 60 + se) * 10000000LL + frac;
  return k;
}

// "YYYY-MM-DD"; returns the characters used.
size_t parse_civil(std::string_view s, int32_t& days) {
  int y, m, d;
  // The year must be four digits and month and day two each.
  if (!digits_at(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !digits_at(s, 5, 2, m) ||
      s[7] != '-' || !digits_at(s, 8, 2, d))
    return 0;
  if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1) return 0;
  // Catches days the coarse bounds let through, such as 2023-02-29 or 2024-04-31.
  if (!g_date_valid_dmy(GDateDay(d), GDateMonth(m), GDateYear(y))) return 0;
  days = days_from_civil(y, unsigned(m), unsigned(d));
  // Success always uses 10 characters, so callers compare with the input length to reject trailing
  // text.
  return 10;
}

bool parse_datetime(std::string_view s, bool want_offset, Value& v) {
  size_t k = parse_civil(s, v.days);
  if (k == 0) return false;
  v.ticks = 0;
  // The time is optional, a bare date meaning midnight; a space or 'T' separates it.
  if (k < s.size() && (s[k] == ' ' || s[k] == 'T')) {
    size_t c = parse_clock(s.substr(k + 1), v.ticks);
    if (c == 0) return false;
    k += 1 + c;
  }
  v.offset = 0;
  if (want_offset) {
    // An offset may follow with or without a space; 'Z' leaves it at zero.
    if (k < s.size() && s[k] == ' ') k++;
    if (k < s.size() && s[k] == 'Z') {
      k++;
    } else if (k < s.size() && (s[k] == '+' || s[k] == '-')) {
      int oh, om;
      // "+hh:mm" takes six characters, with hours up to 14 and minutes up to 59.
      if (!digits_at(s, k + 1, 2, oh) || k + 3 >= s.size() || s[k + 3] != ':' ||
          !digits_at(s, k + 4, 2, om) || oh > 14 || om > 59)
        return false;
      // Stored as signed minutes: "-05:30" becomes -330.
      v.offset = int16_t((s[k] == '-' ? -1 : 1) * (oh * 60 + om));
      k += 6;
    }
  }
  // Any character left over fails, including an offset when want_offset is false.
  return k == s.size();
}

// SQL Server's serialisation of a point: SRID, version 1, "valid, single point", X, Y.
bool parse_point(std::string_view s, std::string& out) {
  std::string t(s);
  double x, y;
  char tail;
  // sscanf yields 3 when a non-space character follows the closing parenthesis, which is rejected;
  // "POINT" must be upper case, and spaces in the format match any run of whitespace, including
  // none.
  if (sscanf(t.c_str(), "POINT ( %lf %lf ) %c", &x, &y, &tail) != 2) return false;
  out.assign("\x00\x00\x00\x00\x01\x0C", 6);
  // X and Y go out as the doubles' in-memory bytes.
  out.append(reinterpret_cast<const char*>(&x), 8);
  out.append(reinterpret_cast<const char*>(&y), 8);
  return true;
}

// ---------------------------------------------------------------- encoding

void put_le(PacketWriter& out, uint64_t v, int n) {
  // Least significant byte first, n bytes of at most eight; higher bytes of v are dropped. Example
  // v = 0x0A0B0C, n = 3 gives 0C 0B 0A.
  uint8_t b[8];
  for (int k = 0; k < n; k++) b[k] = uint8_t(v >> (8 * k));
  out.put(b, size_t(n));
}

void put_decimal(PacketWriter& out, const TypeSpec& t, const Value& v) {
  int n = decimal_bytes(t.precision);
  // Sign byte ahead of the magnitude: 1 for positive, 0 for negative.
  out.u8(v.negative ? 0 : 1);
  unsigned __int128 m = v.mag;
  uint8_t b[16];
  // The magnitude goes low byte first, cut to the precision's byte count.
  for (int k = 0; k < n; k++) {
    b[k] = uint8_t(m);
    m >>= 8;
  }
  out.put(b, size_t(n));
}

void put_time(PacketWriter& out, int scale, int64_t ticks) {
  // Converts ticks to units of 10^-scale seconds: at scale 3, 12:00:00 (432,000,000,000 ticks)
  // becomes 43,200,000, written in 4 bytes.
  put_le(out, uint64_t(ticks / pow10(7 - scale)), time_bytes(scale));
}

void put_money(PacketWriter& out, int64_t v) {
  // The two 32-bit halves go high half first, each through u32.
  out.u32(uint32_t(uint64_t(v) >> 32));
  out.u32(uint32_t(v));
}

int32_t days_1900() {
  // Computed once, on the first call.
  static const int32_t d = days_from_civil(1900, 1, 1);
  return d;
}

void put_datetime(PacketWriter& out, const Value& v) {
  // Rounds 100 ns ticks to the nearest 1/300 s, as ticks × 300 / 10^7 written with integers: 1 s
  // (10^7 ticks) gives 300, and 23:59:59.999 rounds to 25,920,000 (86,400 × 300), which the step
  // below carries into the next day.
  int64_t t300 = (v.ticks * 3 + 50000) / 100000;
  // Days count from 1900-01-01; parse_value rejects earlier dates for this type.
  int32_t days = v.days - days_1900();
  if (t300 >= 25920000) {
    t300 -= 25920000;
    days++;
  }
  out.u32(uint32_t(days));
  out.u32(uint32_t(t300));
}

void put_smalldatetime(PacketWriter& out, const Value& v) {
  // Adds half a minute (300,000,000 ticks) to round to the nearest minute; 23:59:30 rounds to 1440
  // and carries into the next day.
  int64_t minutes = (v.ticks + 300000000) / 600000000;
  int32_t days = v.days - days_1900();
  if (minutes >= 1440) {
    minutes -= 1440;
    days++;
  }
  // Days and minutes each take 16 bits.
  out.u16(uint16_t(days));
  out.u16(uint16_t(minutes));
}

// The value of a fixed-size type, without length prefix.
void put_fixed(PacketWriter& out, const TypeSpec& t, const Value& v) {
  // Types not listed write nothing; the caller writes any length byte.
  switch (t.type) {
    case SqlType::Bit:
      out.u8(v.i ? 1 : 0);
      break;
    case SqlType::TinyInt:
      out.u8(uint8_t(v.i));
      break;
    case SqlType::SmallInt:
      out.u16(uint16_t(v.i));
      break;
    case SqlType::Int:
      out.u32(uint32_t(v.i));
      break;
    case SqlType::BigInt:
      out.u64(uint64_t(v.i));
      break;
    case SqlType::Real: {
      // real is narrowed from the double the Value holds.
      float f = float(v.d);
      uint32_t b;
      std::memcpy(&b, &f, 4);
      out.u32(b);
      break;
    }
    case SqlType::Float: {
      uint64_t b;
      // The double's bits are copied unchanged.
      std::memcpy(&b, &v.d, 8);
      out.u64(b);
      break;
    }
    case SqlType::SmallMoney:
      // smallmoney is a 32-bit count of ten-thousandths; money goes through put_money.
      out.u32(uint32_t(v.i));
      break;
    case SqlType::Money:
      put_money(out, v.i);
      break;
    case SqlType::SmallDateTime:
      put_smalldatetime(out, v);
      break;
    case SqlType::DateTime:
      put_datetime(out, v);
      break;
    default:
      break;
  }
}

// Zero for types that are not fixed-size; write_colmetadata and write_cell use it as the length
// byte of the nullable form.
int fixed_size(SqlType t) {
  switch (t) {
    case SqlType::Bit:
    case SqlType::TinyInt:
      return 1;
    case SqlType::SmallInt:
      return 2;
    case SqlType::Int:
    case SqlType::Real:
    case SqlType::SmallMoney:
    case SqlType::SmallDateTime:
      return 4;
    case SqlType::BigInt:
    case SqlType::Float:
    case SqlType::Money:
    case SqlType::DateTime:
      return 8;
    default:
      return 0;
  }
}

// Type byte of the non-nullable form; 0 for any other type, which code_of falls back on.
uint8_t fixed_code(SqlType t) {
  switch (t) {
    case SqlType::Bit:
      return 0x32;
    case SqlType::TinyInt:
      return 0x30;
    case SqlType::SmallInt:
      return 0x34;
    case SqlType::Int:
      return 0x38;
    case SqlType::BigInt:
      return 0x7F;
    case SqlType::Real:
      return 0x3B;
    case SqlType::Float:
      return 0x3E;
    case SqlType::SmallMoney:
      return 0x7A;
    case SqlType::Money:
      return 0x3C;
    case SqlType::SmallDateTime:
      return 0x3A;
    case SqlType::DateTime:
      return 0x3D;
    default:
      return 0;
  }
}

// The nullable form of a fixed-size type.
uint8_t nullable_code(SqlType t) {
  // Several sizes share one nullable code and the length byte that follows picks the size, which
  // is why write_colmetadata writes fixed_size right after; smalldatetime and datetime reach the
  // default.
  switch (t) {
    case SqlType::Bit:
      return 0x68;
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
    case SqlType::BigInt:
      return 0x26;
    case SqlType::Real:
    case SqlType::Float:
      return 0x6D;
    case SqlType::SmallMoney:
    case SqlType::Money:
      return 0x6E;
    default:
      return 0x6F;
  }
}

bool is_single_byte_text(SqlType t) {
  return t == SqlType::Char || t == SqlType::VarChar || t == SqlType::Text;
}

bool is_wide_text(SqlType t) {
  return t == SqlType::NChar || t == SqlType::NVarChar || t == SqlType::NText || t == SqlType::Xml;
}

// Wire bytes of a character or binary value of effective type `t`, a
// single-byte text in the code page of `collation` (none: the default).
void encoded_bytes(const TypeSpec& t, const Value& v, std::string& out,
                   const CollationInfo* collation = nullptr) {
  // Single-byte text goes to the collation's code page, the wide types (xml included) to UTF-16LE,
  // and anything else is copied as it is.
  out.clear();
  if (is_single_byte_text(t.type))
    append_in_code_page(out, v.bytes, collation ? *collation : default_collation());
  else if (is_wide_text(t.type))
    append_utf16le(out, v.bytes);
  else
    out = v.bytes;
  // Fixed-length types are padded as the server stores them.
  if (t.type == SqlType::Char && out.size() < size_t(t.length))
    out.append(size_t(t.length) - out.size(), ' ');
  // binary pads with zero bytes up to its length.
  if (t.type == SqlType::Binary && out.size() < size_t(t.length))
    out.append(size_t(t.length) - out.size(), '\0');
  // nchar pads with UTF-16 spaces up to twice its length in bytes: nchar(5) holding "ab" gets 4
  // bytes plus three spaces, 10 in all.
  if (t.type == SqlType::NChar)
    while (out.size() < size_t(t.length) * 2) out.append(" \0", 2);
}

void put_plp(PacketWriter& out, const std::string& data) {
  // Total length first, then chunks with a u32 length each, then a zero-length chunk to end;
  // 30,000 bytes go as 8000, 8000, 8000, 6000, 0.
  out.u64(data.size());
  for (size_t at = 0; at < data.size(); at += kPlpChunk) {
    size_t n = std::min<size_t>(kPlpChunk, data.size() - at);
    out.u32(uint32_t(n));
    out.put(data.data() + at, n);
  }
  out.u32(0);
}

// Called with the effective type, so on pre-7.2 protocols these types arrive as text, ntext or
// image and are not sent in chunks.
bool is_plp(const TypeSpec& t) {
  return ((t.type == SqlType::VarChar || t.type == SqlType::NVarChar ||
           t.type == SqlType::VarBinary) &&
          t.is_max()) ||
         t.type == SqlType::Xml || is_udt(t.type);
}

// The table name "t"; from 7.2 on a part-count byte comes first.
void put_table_name(PacketWriter& out, uint32_t version) {
  if (version >= kTds72) {
    out.u8(1);
    out.us_varchar("t");
  } else {
    out.us_varchar("t");
  }
}

// Type byte used in metadata and as a sql_variant's base type; the fixed types come from
// fixed_code, and anything else gives 0.
uint8_t code_of(SqlType t) {
  switch (t) {
    case SqlType::Decimal:
      return 0x6A;
    case SqlType::Numeric:
      return 0x6C;
    case SqlType::Char:
      return 0xAF;
    case SqlType::VarChar:
      return 0xA7;
    case SqlType::NChar:
      return 0xEF;
    case SqlType::NVarChar:
      return 0xE7;
    case SqlType::Binary:
      return 0xAD;
    case SqlType::VarBinary:
      return 0xA5;
    case SqlType::Text:
      return 0x23;
    case SqlType::NText:
      return 0x63;
    case SqlType::Image:
      return 0x22;
    case SqlType::UniqueIdentifier:
      return 0x24;
    case SqlType::Date:
      return 0x28;
    case SqlType::Time:
      return 0x29;
    case SqlType::DateTime2:
      return 0x2A;
    case SqlType::DateTimeOffset:
      return 0x2B;
    case SqlType::Xml:
      return 0xF1;
    case SqlType::Variant:
      return 0x62;
    case SqlType::Geometry:
    case SqlType::Geography:
      return 0xF0;
    default:
      return fixed_code(t);
  }
}

// Body of a sql_variant: base type, property bytes, properties, value.
void variant_body(const TypeSpec& t, const Value& v, std::string& body) {
  // Writes the body through a PacketWriter so it uses the same encoders as a row; the message is
  // begun before any byte is written.
  PacketWriter tmp(0, 0, 1 << 20);
  tmp.begin_message();
  std::string data;
  uint8_t code = code_of(t.type);
  // Each base type is followed by its property byte count: 2 for precision and scale, 7 for
  // collation plus maximum length, 2 for maximum length, 1 for scale, 0 otherwise.
  switch (t.type) {
    case SqlType::Decimal:
    case SqlType::Numeric:
      tmp.u8(code);
      tmp.u8(2);
      tmp.u8(uint8_t(t.precision));
      tmp.u8(uint8_t(t.scale));
      put_decimal(tmp, t, v);
      break;
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::NChar:
    case SqlType::NVarChar:
      // Encoded with no collation, so the default code page matches kCollation written below.
      encoded_bytes(t, v, data);
      tmp.u8(code);
      tmp.u8(7);
      tmp.put(kCollation, 5);
      // Maximum length in bytes, doubled for the wide types: nvarchar(20) gives 40.
      tmp.u16(uint16_t(t.is_max() ? 8000 : (is_wide_text(t.type) ? 2 : 1) * t.length));
      tmp.bytes(data);
      break;
    case SqlType::Binary:
    case SqlType::VarBinary:
      encoded_bytes(t, v, data);
      tmp.u8(code);
      tmp.u8(2);
      tmp.u16(uint16_t(t.is_max() ? 8000 : t.length));
      tmp.bytes(data);
      break;
    case SqlType::UniqueIdentifier:
      tmp.u8(code);
      tmp.u8(0);
      // The 16 bytes parse_guid or generate_value stored, already in wire order.
      tmp.bytes(v.bytes);
      break;
    case SqlType::Date:
      tmp.u8(code);
      tmp.u8(0);
      put_le(tmp, uint64_t(v.days), 3);
      break;
    case SqlType::Time:
    case SqlType::DateTime2:
    case SqlType::DateTimeOffset: {
      tmp.u8(code);
      tmp.u8(1);
      tmp.u8(uint8_t(t.scale));
      int32_t days = v.days;
      int64_t ticks = v.ticks;
      if (t.type == SqlType::DateTimeOffset) {
        // The date and time are sent in UTC, the offset in minutes times 600,000,000 ticks being
        // subtracted: 2020-01-01 00:30 at +01:00 becomes 2019-12-31 23:30, and the offset follows.
        int64_t all = int64_t(days) * kTicksPerDay + ticks - int64_t(v.offset) * 600000000LL;
        days = int32_t(all / kTicksPerDay);
        ticks = all % kTicksPerDay;
      }
      put_time(tmp, t.scale, ticks);
      // time carries no date; only datetimeoffset adds the offset.
      if (t.type != SqlType::Time) put_le(tmp, uint64_t(days), 3);
      if (t.type == SqlType::DateTimeOffset) tmp.u16(uint16_t(v.offset));
      break;
    }
    default:
      tmp.u8(code);
      tmp.u8(0);
      put_fixed(tmp, t, v);
      break;
  }
  // The single packet holds the body after its 8-byte header.
  tmp.close_partial();
  // ready() is the count of finished bytes in the buffer, header included.
  body.assign(reinterpret_cast<const char*>(tmp.data()) + 8, tmp.ready() - 8);
}

}  // namespace

// ---------------------------------------------------------------- public

std::string tds_version_text(uint32_t version) {
  // Unknown versions print as "0x" and eight hex digits; two codes map to "7.3".
  switch (version) {
    case kTds71:
      return "7.1";
    case kTds72:
      return "7.2";
    case kTds73:
      return "7.3";
    case 0x730A0003:
      return "7.3";
    case kTds74:
      return "7.4";
    default: {
      char b[16];
      g_snprintf(b, sizeof b, "0x%08X", version);
      return b;
    }
  }
}

// Exact text only; anything else gives 0.
uint32_t tds_version_from_text(std::string_view text) {
  if (text == "7.1") return kTds71;
  if (text == "7.2") return kTds72;
  if (text == "7.3") return kTds73;
  if (text == "7.4") return kTds74;
  return 0;
}

int32_t days_from_civil(int y, unsigned m, unsigned d) {
  // Days since 0001-01-01 in the proleptic Gregorian calendar.
  y -= m <= 2;
  // January and February move to the end of the previous year so a leap day falls last; years then
  // split into 400-year eras of 146,097 days.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  // Day of the year counted from March 1: (153 × months since March + 2) / 5 gives month starts 0,
  // 31, 61 and so on.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The -306 rebases the count to 0001-01-01: for that date y becomes 0, doy is (153 × 10 + 2) / 5
  // = 306, and the result is 306 - 306 = 0.
  return int32_t(era * 146097 + int(doe) - 306);
}

void civil_from_days(int32_t days, int& y, unsigned& m, unsigned& d) {
  // Undoes days_from_civil: adding 306 counts again from March 1 of year 0, then era, year of era,
  // March-based month and day follow. Example days 0: doe 306, yoe 0, mp 10, d 1, m 1, y 1, that
  // is 0001-01-01.
  int32_t z = days + 306;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = int(yoe) + era * 400 + (m <= 2);
}

void append_utf16le(std::string& out, std::string_view utf8) {
  const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    uint32_t c = *p;
    // ASCII becomes one 2-byte unit with a zero high byte.
    if (c < 0x80) {
      out += char(c);
      out += '\0';
      p++;
      continue;
    }
    const char* next = g_utf8_next_char(reinterpret_cast<const char*>(p));
    c = g_utf8_get_char_validated(reinterpret_cast<const char*>(p), gssize(end - p));
    // An invalid or truncated sequence becomes U+FFFD and only its first byte is consumed.
    if (c >= 0xFFFFFFFE) {
      c = 0xFFFD;
      next = reinterpret_cast<const char*>(p + 1);
    }
    // Characters above U+FFFF become a surrogate pair, each unit low byte first: U+1F600 leaves
    // 0xF600, giving D83D and DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      uint16_t hi = uint16_t(0xD800 + (c >> 10)), lo = uint16_t(0xDC00 + (c & 0x3FF));
      out += char(hi & 0xFF);
      out += char(hi >> 8);
      out += char(lo & 0xFF);
      out += char(lo >> 8);
    } else {
      out += char(c & 0xFF);
      out += char(c >> 8);
    }
    p = reinterpret_cast<const uint8_t*>(next);
  }
}

void append_cp1252(std::string& out, std::string_view utf8) {
  // Entry k holds the character sent as byte 0x80 + k; zero entries are slots the loop below
  // skips.
  static const uint16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    auto b = uint8_t(*p);
    if (b < 0x80) {
      out += char(b);
      p++;
      continue;
    }
    gunichar c = g_utf8_get_char_validated(p, gssize(end - p));
    // Bytes that are not UTF-8 pass through as they are, as parse_value's comment allows for
    // single-byte text.
    if (c >= 0xFFFFFFFE) {
      out += char(b);
      p++;
      continue;
    }
    p = g_utf8_next_char(p);
    // Characters the code page cannot hold are sent as '?'.
    char mapped = '?';
    // U+00A0 to U+00FF map to the byte of the same value.
    if (c >= 0xA0 && c <= 0xFF) {
      mapped = char(c);
    } else {
      for (int k = 0; k < 32; k++)
        if (high[k] != 0 && high[k] == c) mapped = char(0x80 + k);
    }
    out += mapped;
  }
}

std::string TypeSpec::text() const {
  // A negative length stands for max and prints as "max".
  auto len = [&](int n) { return n < 0 ? std::string("max") : std::to_string(n); };
  switch (type) {
    case SqlType::Bit:
      return "bit";
    case SqlType::TinyInt:
      return "tinyint";
    case SqlType::SmallInt:
      return "smallint";
    case SqlType::Int:
      return "int";
    case SqlType::BigInt:
      return "bigint";
    case SqlType::Real:
      return "real";
    case SqlType::Float:
      return "float";
    case SqlType::Decimal:
      return "decimal(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
    case SqlType::Numeric:
      return "numeric(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
    case SqlType::SmallMoney:
      return "smallmoney";
    case SqlType::Money:
      return "money";
    case SqlType::Char:
      return "char(" + len(length) + ")";
    case SqlType::VarChar:
      return "varchar(" + len(length) + ")";
    case SqlType::NChar:
      return "nchar(" + len(length) + ")";
    case SqlType::NVarChar:
      return "nvarchar(" + len(length) + ")";
    case SqlType::Text:
      return "text";
    case SqlType::NText:
      return "ntext";
    case SqlType::Binary:
      return "binary(" + len(length) + ")";
    case SqlType::VarBinary:
      return "varbinary(" + len(length) + ")";
    case SqlType::Image:
      return "image";
    case SqlType::UniqueIdentifier:
      return "uniqueidentifier";
    case SqlType::Date:
      return "date";
    case SqlType::Time:
      return "time(" + std::to_string(scale) + ")";
    case SqlType::SmallDateTime:
      return "smalldatetime";
    case SqlType::DateTime:
      return "datetime";
    case SqlType::DateTime2:
      return "datetime2(" + std::to_string(scale) + ")";
    case SqlType::DateTimeOffset:
      return "datetimeoffset(" + std::to_string(scale) + ")";
    case SqlType::Xml:
      return "xml";
    case SqlType::Variant:
      return "sql_variant";
    case SqlType::Geometry:
      return "geometry";
    case SqlType::Geography:
      return "geography";
  }
  // Reached only for a value outside the enumeration.
  return "?";
}

TypeSpec parse_type(std::string_view text) {
  std::string s = lower_trim(text);
  std::string name = s, args;
  size_t open = s.find('(');
  if (open != std::string::npos) {
    // A '(' requires the text to end in ')'; what lies between is the argument list.
    if (s.back() != ')') bad("malformed type \"" + std::string(text) + "\"");
    name = s.substr(0, open);
    args = s.substr(open + 1, s.size() - open - 2);
  }
  std::vector<int> nums;
  bool max = false;
  if (!args.empty()) {
    // Splits on every comma; an empty piece, as in "decimal(10,)", then fails parse_int.
    for (const auto& part : std::vector<std::string>{[&] {
           std::vector<std::string> v;
           size_t b = 0;
           for (size_t k = 0; k <= args.size(); k++)
             if (k == args.size() || args[k] == ',') {
               v.push_back(args.substr(b, k - b));
               b = k + 1;
             }
           return v;
         }()}) {
      // "max" is kept as -1 together with the flag, so types that do not allow max can reject it.
      if (part == "max") {
        max = true;
        nums.push_back(-1);
        continue;
      }
      int64_t n;
      // Each argument must lie within 0..8000 here; each type narrows this below.
      if (!parse_int(part, n) || n < 0 || n > 8000)
        bad("malformed type \"" + std::string(text) + "\"");
      nums.push_back(int(n));
    }
  }
  // Gives the default when an argument was left out.
  auto arg = [&](size_t k, int def) { return k < nums.size() ? nums[k] : def; };
  TypeSpec t;
  struct Simple {
    const char* name;
    SqlType type;
  };
  static const Simple simple[] = {
      {"bit", SqlType::Bit},
      {"tinyint", SqlType::TinyInt},
      {"smallint", SqlType::SmallInt},
      {"int", SqlType::Int},
      {"integer", SqlType::Int},
      {"bigint", SqlType::BigInt},
      {"real", SqlType::Real},
      {"smallmoney", SqlType::SmallMoney},
      {"money", SqlType::Money},
      {"text", SqlType::Text},
      {"ntext", SqlType::NText},
      {"image", SqlType::Image},
      {"uniqueidentifier", SqlType::UniqueIdentifier},
      {"date", SqlType::Date},
      {"smalldatetime", SqlType::SmallDateTime},
      {"datetime", SqlType::DateTime},
      {"xml", SqlType::Xml},
      {"sql_variant", SqlType::Variant},
      {"geometry", SqlType::Geometry},
      {"geography", SqlType::Geography},
  };
  for (const auto& e : simple)
    if (name == e.name) {
      // Names in the simple table take no argument, so "int(4)" fails.
      if (!nums.empty()) bad("type \"" + std::string(text) + "\" takes no arguments");
      t.type = e.type;
      return t;
    }
  if (name == "float") {
    // float(n) of at most 24 is real, otherwise float; plain float defaults to 53 and is float.
    int n = arg(0, 53);
    t.type = n <= 24 ? SqlType::Real : SqlType::Float;
    return t;
  }
  if (name == "decimal" || name == "numeric" || name == "dec") {
    t.type = name == "numeric" ? SqlType::Numeric : SqlType::Decimal;
    // Defaults to decimal(18,0); "dec" is accepted as decimal, and decimal(5) means precision 5,
    // scale 0.
    t.precision = arg(0, 18);
    t.scale = arg(1, 0);
    if (max || t.precision < 1 || t.precision > 38 || t.scale > t.precision)
      bad("bad precision or scale in \"" + std::string(text) + "\"");
    return t;
  }
  if (name == "time" || name == "datetime2" || name == "datetimeoffset") {
    t.type = name == "time"        ? SqlType::Time
             : name == "datetime2" ? SqlType::DateTime2
                                   : SqlType::DateTimeOffset;
    // Fractional precision defaults to 7.
    t.scale = arg(0, 7);
    if (max || t.scale > 7) bad("bad fractional precision in \"" + std::string(text) + "\"");
    return t;
  }
  struct Sized {
    const char* name;
    SqlType type;
    int limit;
    bool allows_max;
  };
  static const Sized sized[] = {
      {"char", SqlType::Char, 8000, false},       {"varchar", SqlType::VarChar, 8000, true},
      {"nchar", SqlType::NChar, 4000, false},     {"nvarchar", SqlType::NVarChar, 4000, true},
      {"binary", SqlType::Binary, 8000, false},   {"varbinary", SqlType::VarBinary, 8000, true},
      {"sysname", SqlType::NVarChar, 128, false},
  };
  for (const auto& e : sized)
    if (name == e.name) {
      t.type = e.type;
      // A missing length means 1, so "varchar" is varchar(1); sysname is always nvarchar(128).
      t.length = name == "sysname" ? 128 : arg(0, 1);
      // Rejects max on fixed-length types, a zero length, a length over the type's limit and a
      // second argument; nchar(4001) fails since nchar's limit is 4000.
      if ((t.length < 0 && !e.allows_max) || t.length == 0 || t.length > e.limit || nums.size() > 1)
        bad("bad length in \"" + std::string(text) + "\"");
      return t;
    }
  // No known type name matched.
  bad("unknown type \"" + std::string(text) + "\"");
}

Value parse_value(const TypeSpec& t, std::string_view text) {
  Value v;
  v.null = false;
  // Messages carry the input and the type's text form, e.g. out of range "300" for tinyint.
  auto fail = [&](const char* why) -> void {
    bad(std::string(why) + " \"" + std::string(text) + "\" for " + t.text());
  };
  switch (t.type) {
    case SqlType::Bit: {
      // Trimmed and case-insensitive; anything but 1, 0, true or false fails.
      std::string s = lower_trim(text);
      if (s == "1" || s == "true")
        v.i = 1;
      else if (s == "0" || s == "false")
        v.i = 0;
      else
        fail("not a bit");
      break;
    }
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
    case SqlType::BigInt: {
      if (!parse_int(text, v.i)) fail("not an integer");
      // tinyint is unsigned 0..255; the others are signed 16, 32 and 64-bit ranges.
      int64_t lo = t.type == SqlType::TinyInt    ? 0
                   : t.type == SqlType::SmallInt ? -32768
                   : t.type == SqlType::Int      ? INT32_MIN
                                                 : INT64_MIN;
      int64_t hi = t.type == SqlType::TinyInt    ? 255
                   : t.type == SqlType::SmallInt ? 32767
                   : t.type == SqlType::Int      ? INT32_MAX
                                                 : INT64_MAX;
      if (v.i < lo || v.i > hi) fail("out of range");
      break;
    }
    case SqlType::Real:
    case SqlType::Float: {
      std::string s(text);
      char* end = nullptr;
      // Locale-independent parse that must use the whole text.
      v.d = g_ascii_strtod(s.c_str(), &end);
      if (s.empty() || *end != '\0') fail("not a number");
      break;
    }
    case SqlType::Decimal:
    case SqlType::Numeric: {
      if (!parse_scaled(text, t.scale, v.mag, v.negative)) fail("not a decimal of this scale");
      unsigned __int128 limit = 1;
      // The magnitude must stay below 10^precision: for decimal(5,2), "999.99" (99,999) passes and
      // "1000.00" (100,000) fails.
      for (int k = 0; k < t.precision; k++) limit *= 10;
      if (v.mag >= limit) fail("too many digits");
      break;
    }
    case SqlType::SmallMoney:
    case SqlType::Money: {
      unsigned __int128 m;
      bool neg;
      // Money is ten-thousandths, so "1.5" becomes 15,000; the bound allows one more when negative
      // so INT64_MIN fits.
      if (!parse_scaled(text, 4, m, neg) || m > (unsigned __int128)INT64_MAX + (neg ? 1 : 0))
        fail("not a money value");
      // Negating through uint64_t keeps INT64_MIN from overflowing a signed negation.
      v.i = neg ? int64_t(0 - uint64_t(m)) : int64_t(m);
      // smallmoney must also fit 32 bits.
      if (t.type == SqlType::SmallMoney && (v.i < INT32_MIN || v.i > INT32_MAX))
        fail("out of range");
      break;
    }
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::Text:
    case SqlType::NChar:
    case SqlType::NVarChar:
    case SqlType::NText:
    case SqlType::Xml:
      // Bytes that are not UTF-8 go to a single-byte text's code page as
      // they are: a byte the code page does not define, invalid UTF-8
      // under a _UTF8 collation.
      if (!is_single_byte_text(t.type) && !utf8_valid(text)) fail("invalid UTF-8 in");
      // Kept as UTF-8; recoding happens when the cell is written.
      v.bytes = std::string(text);
      // char and varchar limits count characters, each stray byte as one; nchar and nvarchar count
      // UTF-16 units, so a character above U+FFFF takes two. text, ntext and xml have no limit
      // here.
      if (!t.is_max() && (t.type == SqlType::Char || t.type == SqlType::VarChar) &&
          lenient_utf8_chars(text) > size_t(t.length))
        fail("too long:");
      if (!t.is_max() && (t.type == SqlType::NChar || t.type == SqlType::NVarChar) &&
          utf16_units(text) > size_t(t.length))
        fail("too long:");
      break;
    case SqlType::Binary:
    case SqlType::VarBinary:
    case SqlType::Image:
    case SqlType::Geometry:
    case SqlType::Geography:
      // "0x" followed by hex comes first, then POINT for the UDTs, then the raw bytes of the text;
      // "0x0A0b" gives two bytes.
      if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        if (!parse_hex(text.substr(2), v.bytes)) fail("bad hexadecimal");
      } else if (is_udt(t.type)) {
        if (!parse_point(text, v.bytes)) fail("neither 0x... nor POINT(x y):");
      } else {
        v.bytes = std::string(text);
      }
      // Length is checked in bytes, and only for binary and varbinary.
      if (!t.is_max() && (t.type == SqlType::Binary || t.type == SqlType::VarBinary) &&
          v.bytes.size() > size_t(t.length))
        fail("too long:");
      break;
    case SqlType::UniqueIdentifier:
      if (!parse_guid(text, v.bytes)) fail("not a uniqueidentifier");
      break;
    case SqlType::Date:
      // Accepts only when the characters parse_civil used equal the whole text.
      if (parse_civil(text, v.days) != text.size()) fail("not a date (YYYY-MM-DD)");
      break;
    case SqlType::Time:
      if (parse_clock(text, v.ticks) != text.size()) fail("not a time (hh:mm:ss.fffffff)");
      break;
    case SqlType::SmallDateTime:
    case SqlType::DateTime:
    case SqlType::DateTime2:
      if (!parse_datetime(text, false, v)) fail("not a date-time (YYYY-MM-DD hh:mm:ss.fffffff)");
      // smalldatetime and datetime are written as days from 1900-01-01, so earlier dates fail;
      // datetime2 keeps them.
      if (t.type != SqlType::DateTime2 && v.days < days_from_civil(1900, 1, 1))
        fail("before 1900 in");
      break;
    case SqlType::DateTimeOffset:
      if (!parse_datetime(text, true, v)) fail("not a date-time with offset (... +hh:mm)");
      break;
    case SqlType::Variant: {
      // "type:value", e.g. "int:42" or "nvarchar(20):16.0.1000.6".
      size_t colon = text.find(':');
      // Splits at the first colon, so the value may hold colons: "time(0):12:34:56".
      if (colon == std::string_view::npos) fail("variant needs type:value, not");
      TypeSpec inner = parse_type(text.substr(0, colon));
      // Rejects inner types a sql_variant cannot hold.
      if (inner.type == SqlType::Variant || inner.type == SqlType::Text ||
          inner.type == SqlType::NText || inner.type == SqlType::Image ||
          inner.type == SqlType::Xml || is_udt(inner.type) || inner.is_max())
        fail("type not allowed inside sql_variant:");
      // Recursion parses the inner value against the inner type, so its errors name that type.
      Value iv = parse_value(inner, text.substr(colon + 1));
      // Copies of the Value share one immutable inner pair.
      v.variant = std::make_shared<const std::pair<TypeSpec, Value>>(inner, std::move(iv));
      break;
    }
  }
  return v;
}

ColumnSpec column_spec(std::string name, std::string_view type, bool nullable,
                       std::string_view collation) {
  ColumnSpec spec{std::move(name), parse_type(type), nullable};
  // Without a collation the column uses the default one when written.
  if (collation.empty()) return spec;
  SqlType k = spec.type.type;
  // Only the character types may take a collation.
  if (!is_single_byte_text(k) && k != SqlType::NChar && k != SqlType::NVarChar &&
      k != SqlType::NText)
    bad("a collation on the column \"" + spec.name + "\" of type " + spec.type.text());
  // Keeps the address of what collation_info returns.
  spec.collation = &collation_info(collation);
  return spec;
}

void write_colmetadata(PacketWriter& out, const std::vector<ColumnSpec>& columns,
                       uint32_t version) {
  // Token, then the column count in 16 bits.
  out.u8(kTokenColMetadata);
  out.u16(uint16_t(columns.size()));
  for (const auto& c : columns) {
    // Each column is described as the client of this version will receive it.
    TypeSpec t = effective(c.type, version);
    const uint32_t user_type = c.row_version ? 80 : 0;  // 80: timestamp
    // User type is 32 bits from 7.2 on, 16 bits before.
    if (version >= kTds72)
      out.u32(user_type);
    else
      out.u16(uint16_t(user_type));
    // Bit 0 marks a nullable column.
    uint16_t flags = c.nullable ? 0x0001 : 0x0000;
    // Updatable (bits 2-3): unknown, as SQL Server marks a table's columns;
    // read-only for what a client may not update: an identity, a computed
    // column, a row version, a period column.
    if (!c.identity && !c.computed && !c.row_version && !c.generated_always) flags |= 0x0008;
    // Identity and computed columns get their own flag bits.
    if (c.identity) flags |= 0x0010;
    if (c.computed) flags |= 0x0020;
    out.u16(flags);
    switch (t.type) {
      case SqlType::Bit:
      case SqlType::TinyInt:
      case SqlType::SmallInt:
      case SqlType::Int:
      case SqlType::BigInt:
      case SqlType::Real:
      case SqlType::Float:
      case SqlType::SmallMoney:
      case SqlType::Money:
      case SqlType::SmallDateTime:
      case SqlType::DateTime:
        // A nullable fixed type uses the variable form with its size; a non-nullable one is just
        // its type byte, and write_cell matches that.
        if (c.nullable) {
          out.u8(nullable_code(t.type));
          out.u8(uint8_t(fixed_size(t.type)));
        } else {
          out.u8(fixed_code(t.type));
        }
        break;
      case SqlType::Decimal:
      case SqlType::Numeric:
        out.u8(code_of(t.type));
        // The length counts the sign byte: decimal(10,2) gives 9.
        out.u8(uint8_t(decimal_bytes(t.precision) + 1));
        out.u8(uint8_t(t.precision));
        out.u8(uint8_t(t.scale));
        break;
      case SqlType::UniqueIdentifier:
        // uniqueidentifier always uses the form with a length byte of 16.
        out.u8(0x24);
        out.u8(16);
        break;
      case SqlType::Date:
        out.u8(0x28);
        break;
      case SqlType::Time:
      case SqlType::DateTime2:
      case SqlType::DateTimeOffset:
        // The time types carry only their scale.
        out.u8(code_of(t.type));
        out.u8(uint8_t(t.scale));
        break;
      case SqlType::Char:
      case SqlType::VarChar:
      case SqlType::NChar:
      case SqlType::NVarChar:
        out.u8(code_of(t.type));
        // Length in bytes, doubled for the wide types: nvarchar(10) gives 20, max gives 0xFFFF. On
        // pre-7.3 protocols the date kinds arrive here as nvarchar of their text length.
        out.u16(t.is_max() ? 0xFFFF : uint16_t(t.length * (is_wide_text(t.type) ? 2 : 1)));
        // The column's collation if it has one, otherwise the default.
        out.put(c.collation ? c.collation->bytes : kCollation, 5);
        break;
      case SqlType::Binary:
      case SqlType::VarBinary:
        out.u8(code_of(t.type));
        out.u16(t.is_max() ? 0xFFFF : uint16_t(t.length));
        break;
      case SqlType::Text:
      case SqlType::NText:
        out.u8(code_of(t.type));
        // text and ntext carry a fixed maximum length, a collation and the table name; image has
        // no collation.
        out.u32(t.type == SqlType::Text ? 0x7FFFFFFF : 0x7FFFFFFE);
        out.put(c.collation ? c.collation->bytes : kCollation, 5);
        put_table_name(out, version);
        break;
      case SqlType::Image:
        out.u8(0x22);
        out.u32(0x7FFFFFFF);
        put_table_name(out, version);
        break;
      case SqlType::Xml:
        out.u8(0xF1);
        out.u8(0);  // no schema collection
        break;
      case SqlType::Variant:
        // sql_variant carries its maximum length.
        out.u8(0x62);
        out.u32(8009);
        break;
      case SqlType::Geometry:
      case SqlType::Geography:
        // A UDT carries the 0xFFFF length, database, schema and type names, and its
        // assembly-qualified name.
        out.u8(0xF0);
        out.u16(0xFFFF);
        out.b_varchar("master");
        out.b_varchar("sys");
        out.b_varchar(t.type == SqlType::Geometry ? "geometry" : "geography");
        out.us_varchar(std::string("Microsoft.SqlServer.Types.") +
                       (t.type == SqlType::Geometry ? "SqlGeometry" : "SqlGeography") +
                       ", Microsoft.SqlServer.Types, Version=11.0.0.0, Culture=neutral, "
                       "PublicKeyToken=89845dcd8080cc91");
        break;
    }
    // The column name closes each entry.
    out.b_varchar(c.name);
  }
}

namespace {

// The session's TEXTSIZE cuts the values of the large types, the national
// ones (and xml) to whole UTF-16 units, whatever the protocol makes of the
// type; the column stays as it is.
void cut_to_textsize(const ColumnSpec& c, std::string& bytes) {
  const SessionState* session = detail::thread_session();
  // Values are left alone with no session, a TEXTSIZE of zero or less, or when already short
  // enough.
  if (!session || session->textsize <= 0 || bytes.size() <= size_t(session->textsize)) return;
  // Judged by the declared type, not the effective one, so the cut applies whatever the protocol
  // makes of the column.
  SqlType k = c.type.type;
  bool large = k == SqlType::Text || k == SqlType::NText || k == SqlType::Image ||
               k == SqlType::Xml ||
               ((k == SqlType::VarChar || k == SqlType::NVarChar || k == SqlType::VarBinary) &&
                c.type.is_max());
  if (!large) return;
  size_t keep = size_t(session->textsize);
  // Wide types keep an even count: a TEXTSIZE of 5 leaves 4 bytes, two units, of an nvarchar(max),
  // and 5 bytes of a varchar(max).
  if (k == SqlType::NVarChar || k == SqlType::NText || k == SqlType::Xml) keep &= ~size_t(1);
  bytes.resize(keep);
}

}  // namespace

void write_cell(PacketWriter& out, const ColumnSpec& c, const Value& v, uint32_t version) {
  // The wire form depends on the client's version.
  TypeSpec t = effective(c.type, version);
  // Per-thread buffers reused from cell to cell; each call replaces their contents.
  thread_local std::string scratch;
  thread_local Value text_value;
  const Value* val = &v;
  // A date kind sent to a pre-7.3 client becomes its text form, which then goes the nvarchar path
  // as UTF-16.
  if (t.type != c.type.type && is_date_kind(c.type.type) && !v.null) {
    text_value.null = false;
    text_value.bytes = format_date_kind(c.type, v);
    val = &text_value;
  }
  const Value& x = *val;
  switch (t.type) {
    case SqlType::Bit:
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
    case SqlType::BigInt:
    case SqlType::Real:
    case SqlType::Float:
    case SqlType::SmallMoney:
    case SqlType::Money:
    case SqlType::SmallDateTime:
    case SqlType::DateTime:
      // Non-nullable fixed columns have no length byte, matching their metadata.
      if (c.nullable) {
        if (x.null) {
          out.u8(0);
          return;
        }
        // The size byte comes before the value.
        out.u8(uint8_t(fixed_size(t.type)));
      }
      put_fixed(out, t, x);
      return;
    case SqlType::Decimal:
    case SqlType::Numeric:
      // Null is a zero length byte here and in the cases that follow.
      if (x.null) {
        out.u8(0);
        return;
      }
      out.u8(uint8_t(decimal_bytes(t.precision) + 1));
      put_decimal(out, t, x);
      return;
    case SqlType::UniqueIdentifier:
      if (x.null) {
        out.u8(0);
        return;
      }
      out.u8(16);
      out.bytes(x.bytes);
      return;
    case SqlType::Date:
      if (x.null) {
        out.u8(0);
        return;
      }
      out.u8(3);
      put_le(out, uint64_t(x.days), 3);
      return;
    case SqlType::Time:
    case SqlType::DateTime2:
    case SqlType::DateTimeOffset: {
      if (x.null) {
        out.u8(0);
        return;
      }
      // Length byte: datetimeoffset(7) gives 5 + 3 + 2 = 10, time(0) gives 3.
      int n = time_bytes(t.scale) + (t.type == SqlType::Time ? 0 : 3) +
              (t.type == SqlType::DateTimeOffset ? 2 : 0);
      out.u8(uint8_t(n));
      int32_t days = x.days;
      int64_t ticks = x.ticks;
      if (t.type == SqlType::DateTimeOffset) {
        // Converted to UTC as in variant_body.
        int64_t all = int64_t(days) * kTicksPerDay + ticks - int64_t(x.offset) * 600000000LL;
        days = int32_t(all / kTicksPerDay);
        ticks = all % kTicksPerDay;
      }
      put_time(out, t.scale, ticks);
      if (t.type != SqlType::Time) put_le(out, uint64_t(days), 3);
      if (t.type == SqlType::DateTimeOffset) out.u16(uint16_t(x.offset));
      return;
    }
    case SqlType::Text:
    case SqlType::NText:
    case SqlType::Image:
      if (x.null) {
        out.u8(0);
        return;
      }
      encoded_bytes(t, x, scratch, c.collation);
      // TEXTSIZE cuts the encoded bytes, so its limit counts wire bytes.
      cut_to_textsize(c, scratch);
      // A text-pointer length of 16 and its 16 bytes, then the timestamp, then the 32-bit data
      // length and the data.
      out.u8(16);
      out.bytes(
          std::string_view("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10", 16));
      out.u64(1);  // timestamp
      out.u32(uint32_t(scratch.size()));
      out.bytes(scratch);
      return;
    case SqlType::Variant:
      // A Value with no inner pair is sent like null, with a zero length.
      if (x.null || !x.variant) {
        out.u32(0);
        return;
      }
      // The body is built first so its length can go ahead of it.
      variant_body(x.variant->first, x.variant->second, scratch);
      out.u32(uint32_t(scratch.size()));
      out.bytes(scratch);
      return;
    default:
      break;
  }
  // Character and binary types, by length prefix or in chunks.
  if (is_plp(t)) {
    if (x.null) {
      // A chunked value is null when its total length is all ones.
      out.u64(~uint64_t(0));
      return;
    }
    encoded_bytes(t, x, scratch, c.collation);
    cut_to_textsize(c, scratch);
    put_plp(out, scratch);
    return;
  }
  // Short character and binary values use a 16-bit length, 0xFFFF meaning null; TEXTSIZE does not
  // touch them.
  if (x.null) {
    out.u16(0xFFFF);
    return;
  }
  encoded_bytes(t, x, scratch, c.collation);
  out.u16(uint16_t(scratch.size()));
  out.bytes(scratch);
}

Value generated_value(const ColumnSpec& spec, uint64_t row, size_t column) {
  Value v;
  // Fills a fresh Value through generate_value.
  generate_value(spec, row, column, v);
  return v;
}

// Values follow from row and column alone. Only null and the fields the type uses are set, so a
// reused Value keeps the rest of what it held.
void generate_value(const ColumnSpec& spec, uint64_t row, size_t column, Value& v) {
  v.null = false;
  // Nullable columns are null on a diagonal, one cell in ten: row 9 of column 0, row 8 of column
  // 1.
  if (spec.nullable && (row + column) % 10 == 9) {
    v.null = true;
    return;
  }
  const TypeSpec& t = spec.type;
  // 2020-01-01 is computed once and anchors every generated date.
  static const int32_t base = days_from_civil(2020, 1, 1);
  auto r = int64_t(row);
  switch (t.type) {
    case SqlType::Bit:
      v.i = r % 2;
      break;
    case SqlType::TinyInt:
      v.i = r % 256;
      break;
    case SqlType::SmallInt:
      // smallint stays non-negative.
      v.i = r % 32768;
      break;
    case SqlType::Int:
      // Wraps the row to 32 bits, so row 2^31 becomes INT32_MIN.
      v.i = int32_t(uint32_t(row));
      break;
    case SqlType::BigInt:
      v.i = r * 1000003;
      break;
    case SqlType::Real:
      v.d = double(r % 1000000) * 0.25;
      break;
    case SqlType::Float:
      v.d = double(r) * 0.5;
      break;
    case SqlType::Decimal:
    case SqlType::Numeric: {
      unsigned __int128 scale = 1, limit = 1;
      for (int k = 0; k < t.scale; k++) scale *= 10;
      for (int k = 0; k < t.precision; k++) limit *= 10;
      // The row, scaled, plus its last `scale` digits as the fraction, kept within the precision:
      // decimal(10,2) at row 123 gives 12,300 + 23 = 12,323, that is 123.23.
      v.mag = (unsigned __int128)row * scale + (unsigned __int128)row % scale;
      v.mag %= limit;
      break;
    }
    case SqlType::SmallMoney:
      // Stays within 32 bits: at most 1,999,999,999 ten-thousandths; row 7 gives 70,007, that is
      // 7.0007.
      v.i = (r % 200000) * 10000 + r % 10000;
      break;
    case SqlType::Money:
      v.i = r * 10000 + r % 10000;
      break;
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::NChar:
    case SqlType::NVarChar:
    case SqlType::Text:
    case SqlType::NText: {
      // "row N", without printf: this runs for every cell of a big result.
      char b[32];
      char* e = b + sizeof b;
      char* q = e;
      // Digits are written backwards from the buffer's end.
      uint64_t n = row;
      do {
        *--q = char('0' + n % 10);
        n /= 10;
      } while (n);
      v.bytes.assign("row ", 4);
      v.bytes.append(q, size_t(e - q));
      // Cut to the declared length: char(5) at row 42 gives "row 4".
      if (!t.is_max() && t.length > 0 && v.bytes.size() > size_t(t.length))
        v.bytes.resize(size_t(t.length));
      break;
    }
    case SqlType::Binary:
    case SqlType::VarBinary:
    case SqlType::Image:
      v.bytes.clear();
      // The row as eight bytes, high byte first; a cut keeps the high bytes.
      for (int k = 7; k >= 0; k--) v.bytes += char(uint8_t(row >> (8 * k)));
      if (!t.is_max() && t.length > 0 && v.bytes.size() > size_t(t.length))
        v.bytes.resize(size_t(t.length));
      break;
    case SqlType::UniqueIdentifier: {
      // Text form %08X-%04X-4000-8000-%012X of (row, column, row), in wire order.
      uint8_t g[16];
      auto lo32 = uint32_t(row);
      g[0] = uint8_t(lo32);
      g[1] = uint8_t(lo32 >> 8);
      g[2] = uint8_t(lo32 >> 16);
      g[3] = uint8_t(lo32 >> 24);
      g[4] = uint8_t(column);
      g[5] = uint8_t(column >> 8);
      g[6] = 0x00;
      g[7] = 0x40;
      g[8] = 0x80;
      g[9] = 0x00;
      // The last six bytes hold the row's low 48 bits, high byte first.
      for (int k = 0; k < 6; k++) g[10 + k] = uint8_t(row >> (8 * (5 - k)));
      v.bytes.assign(reinterpret_cast<const char*>(g), 16);
      break;
    }
    case SqlType::Date:
      // Dates cycle through 36,500 days from 2020-01-01.
      v.days = base + int32_t(r % 36500);
      break;
    case SqlType::Time:
      // Row 5 gives (5 × 1000 + 5) ms, 50,050,000 ticks, that is 00:00:05.005.
      v.ticks = ((r % 86400) * 1000 + r % 1000) * 10000;
      break;
    case SqlType::SmallDateTime:
      // One minute per row, rolling into the next day every 1440 rows.
      v.days = base + int32_t(r / 1440);
      v.ticks = (r % 1440) * 600000000LL;
      break;
    case SqlType::DateTime:
    case SqlType::DateTime2:
    case SqlType::DateTimeOffset: {
      // One second plus row % 1000 ms per row; datetimeoffset gets an offset of +60 minutes.
      int64_t ms = r * 1000 + r % 1000;
      v.days = base + int32_t(ms / 86400000);
      v.ticks = (ms % 86400000) * 10000;
      if (t.type == SqlType::DateTimeOffset) v.offset = 60;
      break;
    }
    case SqlType::Xml: {
      char b[48];
      // Xml cells read <row n="N"/>.
      int n = g_snprintf(b, sizeof b, "<row n=\"%llu\"/>", (unsigned long long)row);
      v.bytes.assign(b, size_t(n));
      break;
    }
    case SqlType::Variant: {
      TypeSpec it;
      it.type = SqlType::Int;
      Value iv;
      iv.null = false;
      // The variant holds an int of the row wrapped to 32 bits.
      iv.i = int32_t(uint32_t(row));
      v.variant = std::make_shared<const std::pair<TypeSpec, Value>>(it, iv);
      break;
    }
    case SqlType::Geometry:
    case SqlType::Geography: {
      // The point (row, column), serialised as parse_point does.
      double x = double(row), y = double(column);
      v.bytes.assign("\x00\x00\x00\x00\x01\x0C", 6);
      v.bytes.append(reinterpret_cast<const char*>(&x), 8);
      v.bytes.append(reinterpret_cast<const char*>(&y), 8);
      break;
    }
  }
}

namespace {

const std::map<std::string, int>& type_ids() {
  // Lower-case type names to system type ids, with timestamp included.
  static const std::map<std::string, int> ids = {
      {"bit", 104},        {"tinyint", 48},        {"smallint", 52},
      {"int", 56},         {"bigint", 127},        {"real", 59},
      {"float", 62},       {"decimal", 106},       {"numeric", 108},
      {"smallmoney", 122}, {"money", 60},          {"char", 175},
      {"varchar", 167},    {"nchar", 239},         {"nvarchar", 231},
      {"text", 35},        {"ntext", 99},          {"binary", 173},
      {"varbinary", 165},  {"image", 34},          {"date", 40},
      {"time", 41},        {"smalldatetime", 58},  {"datetime", 61},
      {"datetime2", 42},   {"datetimeoffset", 43}, {"uniqueidentifier", 36},
      {"xml", 241},        {"sql_variant", 98},    {"timestamp", 189}};
  return ids;
}

}  // namespace

int system_type_id(std::string_view type) {
  // Drops any argument list and lowercases, with rowversion treated as timestamp: "NVarChar(50)"
  // looks up "nvarchar"; unknown names give 0.
  std::string name(type.substr(0, type.find('(')));
  for (char& c : name) c = g_ascii_tolower(c);
  if (name == "rowversion") name = "timestamp";
  const auto it = type_ids().find(name);
  return it == type_ids().end() ? 0 : it->second;
}

std::string system_type_name(int id) {
  // Reverse lookup by scanning the map; an unknown id gives an empty string.
  for (const auto& [name, type] : type_ids())
    if (type == id) return name;
  return "";
}

}  // namespace tarvex::test::tds
