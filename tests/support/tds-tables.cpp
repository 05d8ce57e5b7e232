// Kept tables of the TDS test server: the statements the project sends for
// a table's rows, run as SQL Server runs them, over rows held in memory.
#include <glib.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "tests/support/tds-collation.h"
#include "tests/support/tds-computed.h"
#include "tests/support/tds-ddl-private.h"
#include "tests/support/tds-language.h"
#include "tests/support/tds-relations-private.h"
#include "tests/support/tds-sparse.h"
#include "tests/support/tds-tables-private.h"
#include "tests/support/tds-temporal.h"

namespace tarvex::test::tds {

namespace {

// Folds ASCII letters only. Bytes outside ASCII pass through, so the non-ASCII letters of a UTF-8
// name keep their case.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = g_ascii_tolower(c);
  return out;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = g_ascii_toupper(c);
  return out;
}

// ------------------------------------------------------------ the tokens

struct Token {
  // sql_tokens converts these kinds to SqlToken::Kind by their number, so the order of the
  // enumerators carries meaning.
  enum Kind { Word, Name, String, NString, Hex, Number, Punct } kind = Word;
  std::string text;  // Name and strings: the content, quotes undone
  // begin and end are byte offsets into the tokenized text, and end is one past the token's last
  // byte. answer() uses them to cut out a statement's text and to count its line.
  size_t begin = 0, end = 0;
};

// What the fixture does not take; the message names the text.
struct Unsupported {
  // Thrown for syntax the fixture cannot run. answer() turns it into a 50000 message that names
  // the statement; a tokenize failure becomes error 102 instead.
  std::string why;
};

// A refusal as SQL Server words it.
struct Refusal {
  int32_t number;
  std::string text;
  bool terminated = true;     // followed by 3621 "The statement has been terminated."
  bool aborts_batch = false;  // raised in a trigger: ends the batch, rolls back
};

// @, # and $ belong to words, so @@TRANCOUNT, @v and #t each come out as a single Word token.
bool word_char(char c) {
  return g_ascii_isalnum(c) || c == '_' || c == '@' || c == '#' || c == '$';
}

std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> out;
  size_t k = 0;
  // The token's text collects only the content between the quotes: 'it''s' gives it's, and [a]]b]
  // gives a]b.
  auto quoted = [&](char close, Token& t) {
    // k is after the opening quote; a doubled closing quote is one.
    for (;;) {
      // Reaching the end of the text inside a quote throws, so the whole batch goes untokenized.
      if (k >= s.size()) throw Unsupported{"an unterminated quote"};
      char c = s[k++];
      if (c == close) {
        if (k < s.size() && s[k] == close) {
          t.text += close;
          k++;
          continue;
        }
        return;
      }
      t.text += c;
    }
  };
  while (k < s.size()) {
    char c = s[k];
    if (g_ascii_isspace(c)) {
      k++;
      continue;
    }
    // A -- comment runs up to its newline, which the blank check then skips.
    if (c == '-' && k + 1 < s.size() && s[k + 1] == '-') {
      while (k < s.size() && s[k] != '\n') k++;
      continue;
    }
    if (c == '/' && k + 1 < s.size() && s[k + 1] == '*') {
      size_t e = s.find("*/", k + 2);
      if (e == std::string_view::npos) throw Unsupported{"an unterminated comment"};
      k = e + 2;
      continue;
    }
    Token t;
    t.begin = k;
    if (c == '[') {
      t.kind = Token::Name;
      k++;
      quoted(']', t);
    } else if (c == '\'') {
      t.kind = Token::String;
      k++;
      quoted('\'', t);
    } else if ((c == 'N' || c == 'n') && k + 1 < s.size() && s[k + 1] == '\'') {
      t.kind = Token::NString;
      k += 2;
      quoted('\'', t);
    } else if (c == '0' && k + 1 < s.size() && (s[k + 1] == 'x' || s[k + 1] == 'X')) {
      t.kind = Token::Hex;
      k += 2;
      while (k < s.size() && g_ascii_isxdigit(s[k])) k++;
      t.text = std::string(s.substr(t.begin, k - t.begin));
    } else if (g_ascii_isdigit(c) || (c == '.' && k + 1 < s.size() && g_ascii_isdigit(s[k + 1]))) {
      t.kind = Token::Number;
      while (k < s.size() && g_ascii_isdigit(s[k])) k++;
      if (k < s.size() && s[k] == '.') {
        k++;
        while (k < s.size() && g_ascii_isdigit(s[k])) k++;
      }
      if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
        size_t e = k + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) e++;
        if (e < s.size() && g_ascii_isdigit(s[e])) {
          k = e;
          while (k < s.size() && g_ascii_isdigit(s[k])) k++;
        }
      }
      t.text = std::string(s.substr(t.begin, k - t.begin));
    } else if (word_char(c)) {
      t.kind = Token::Word;
      while (k < s.size() && word_char(s[k])) k++;
      t.text = std::string(s.substr(t.begin, k - t.begin));
    } else {
      // Any other character becomes a one-character Punct token, except that <>, <=, >= and != are
      // kept whole.
      t.kind = Token::Punct;
      k++;
      // Two-character comparisons are one token.
      if (k < s.size() && ((c == '<' && (s[k] == '>' || s[k] == '=')) ||
                           (c == '>' && s[k] == '=') || (c == '!' && s[k] == '=')))
        k++;
      t.text = std::string(s.substr(t.begin, k - t.begin));
    }
    t.end = k;
    out.push_back(std::move(t));
  }
  return out;
}

// ------------------------------------------------------------ collations

struct Collation {
  bool binary = false;
  bool case_sensitive = false;
  bool accent_sensitive = true;
};

// The name is split on underscores and its flags are read from the parts, so
// "Latin1_General_CS_AS" is case- and accent-sensitive. With no CS or CI part case is ignored,
// with no AS or AI part accents count, and an empty name gets those defaults.
Collation collation_of(std::string_view name) {
  Collation c;
  std::string n = upper(name);
  std::vector<std::string> parts;
  size_t b = 0;
  for (size_t k = 0; k <= n.size(); k++)
    if (k == n.size() || n[k] == '_') {
      parts.push_back(n.substr(b, k - b));
      b = k + 1;
    }
  for (const auto& p : parts) {
    if (p == "BIN" || p == "BIN2") c.binary = true;
    if (p == "CS") c.case_sensitive = true;
    if (p == "CI") c.case_sensitive = false;
    if (p == "AS") c.accent_sensitive = true;
    if (p == "AI") c.accent_sensitive = false;
  }
  return c;
}

// The text as the collation compares it: trailing blanks dropped, and
// folded where the collation ignores case or accents.
std::string fold(std::string_view text, const Collation& c) {
  // Only trailing spaces are dropped, so 'a ' equals 'a' under every collation, binary ones
  // included. A trailing tab or NUL still counts.
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') n--;
  std::string t(text.substr(0, n));
  // Binary and case-and-accent-sensitive collations compare the text's bytes with nothing folded.
  if (c.binary || (c.case_sensitive && c.accent_sensitive)) return t;
  // Text may hold U+0000: folded in pieces around it.
  std::string out;
  size_t b = 0;
  for (size_t k = 0; k <= t.size(); k++) {
    if (k < t.size() && t[k] != '\0') continue;
    // The GLib calls below are given -1 lengths and so stop at the first NUL, which is why each
    // piece ends at one.
    std::string piece = t.substr(b, k - b);
    if (!c.accent_sensitive) {
      // Accents are removed by decomposing to NFD and dropping each code point whose combining
      // class is nonzero, so "é" compares as "e".
      gchar* nfd = g_utf8_normalize(piece.c_str(), -1, G_NORMALIZE_NFD);
      std::string kept;
      for (const gchar* p = nfd; p && *p; p = g_utf8_next_char(p)) {
        gunichar u = g_utf8_get_char(p);
        if (g_unichar_combining_class(u) != 0) continue;
        char buf[8];
        kept.append(buf, size_t(g_unichar_to_utf8(u, buf)));
      }
      g_free(nfd);
      piece = kept;
    }
    if (!c.case_sensitive) {
      // Case is folded by GLib's case folding. A NULL result is taken as an empty piece.
      gchar* f = g_utf8_casefold(piece.c_str(), -1);
      piece = f ? f : "";
      g_free(f);
    }
    out += piece;
    // Each NUL that ended a piece is written back between the folded pieces. The loop runs to k ==
    // size, so the last piece is folded too.
    if (k < t.size()) out += '\0';
    b = k + 1;
  }
  return out;
}

// ------------------------------------------------------------ values

bool is_text(SqlType t) {
  switch (t) {
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::Text:
    case SqlType::NChar:
    case SqlType::NVarChar:
    case SqlType::NText:
    case SqlType::Xml:
      return true;
    default:
      return false;
  }
}

bool is_binary(SqlType t) {
  return t == SqlType::Binary || t == SqlType::VarBinary || t == SqlType::Image;
}

bool is_temporal(SqlType t) {
  switch (t) {
    case SqlType::Date:
    case SqlType::Time:
    case SqlType::SmallDateTime:
    case SqlType::DateTime:
    case SqlType::DateTime2:
    case SqlType::DateTimeOffset:
      return true;
    default:
      return false;
  }
}

// One day in 100-ns ticks (24 × 3600 × 10^7). Date-time values keep a day count and the ticks
// within the day.
constexpr int64_t kDayTicks = 864000000000LL;

// 10 to the n for n ≥ 0; a negative n gives 1.
int64_t pow10(int n) {
  int64_t v = 1;
  while (n-- > 0) v *= 10;
  return v;
}

// A decimal text rounded (half away from zero) to `scale` digits, as the
// server rounds a literal into decimal(p, s); the text as it is when it is
// no plain decimal.
std::string round_decimal(std::string_view text, int scale) {
  std::string t(text);
  size_t k = 0;
  std::string sign;
  // A leading + is accepted and dropped; a - is kept for the result.
  if (k < t.size() && (t[k] == '-' || t[k] == '+')) sign = t[k++] == '-' ? "-" : "";
  std::string whole, frac;
  while (k < t.size() && g_ascii_isdigit(t[k])) whole += t[k++];
  if (k < t.size() && t[k] == '.') {
    k++;
    while (k < t.size() && g_ascii_isdigit(t[k])) frac += t[k++];
  }
  // The text comes back untouched when anything follows the digits (an exponent or letters), when
  // it has no digits, or when it has no more decimals than scale. So "1.2" at scale 2 stays "1.2".
  if (k != t.size() || (whole.empty() && frac.empty()) || int(frac.size()) <= scale) return t;
  // Only the first dropped digit decides: "1.2349" at scale 2 looks at the 4 and gives "1.23",
  // while "1.235" gives "1.24".
  const bool up = frac[size_t(scale)] >= '5';
  std::string digits = (whole.empty() ? "0" : whole) + frac.substr(0, size_t(scale));
  // Rounding up adds one to the last kept digit and carries through nines. If every digit was a
  // nine, a 1 goes in front: "9.995" at scale 2 gives digits "999", then "1000", then "10.00".
  if (up) {
    int i = int(digits.size()) - 1;
    for (; i >= 0; i--) {
      if (digits[size_t(i)] == '9') {
        digits[size_t(i)] = '0';
        continue;
      }
      digits[size_t(i)]++;
      break;
    }
    if (i < 0) digits.insert(digits.begin(), '1');
  }
  // The sign is put back on the rounded magnitude, so "-0.5" at scale 0 gives "-1".
  std::string out = sign + digits.substr(0, digits.size() - size_t(scale));
  if (scale > 0) out += "." + digits.substr(digits.size() - size_t(scale));
  return out;
}

// A date-time value rounded as the column's type stores it.
void round_temporal(const TypeSpec& t, Value& v) {
  if (v.null) return;
  // A value rounded to midnight or past it moves to the next day. A time has no days, so it wraps
  // to 00:00.
  auto carry = [&] {
    if (v.ticks >= kDayTicks) {
      v.ticks -= kDayTicks;
      if (t.type != SqlType::Time) v.days++;
    }
  };
  switch (t.type) {
    case SqlType::Time:
    case SqlType::DateTime2:
    case SqlType::DateTimeOffset: {
      // A type with a fractional-seconds scale keeps ticks in units of 10^(7 − scale), rounded
      // half up. At scale 3 the unit is 10000 ticks, so 12345678 ticks become 12350000.
      const int64_t unit = pow10(7 - t.scale);
      v.ticks = (v.ticks + unit / 2) / unit * unit;
      carry();
      break;
    }
    case SqlType::DateTime: {
      // 1/300 s ticks.
      const int64_t n = (v.ticks * 3 + 50000) / 100000;
      // The ticks are counted in 300ths of a second, rounded to the nearest, then turned back into
      // 100-ns ticks. So 2 ms (20000 ticks) gives n = 1 and 33333 ticks, while 1 ms gives n = 0.
      v.ticks = (n * 100000 + 1) / 3;
      carry();
      break;
    }
    case SqlType::SmallDateTime: {
      const int64_t minute = 600000000LL;
      // smalldatetime keeps whole minutes, and 29.999 s or more rounds up: 12:00:29.999 gives
      // 12:01, and 12:00:29.998 gives 12:00.
      const int64_t seconds_in = v.ticks % minute;
      v.ticks -= seconds_in;
      if (seconds_in >= 299990000LL) v.ticks += minute;
      carry();
      break;
    }
    default:
      break;
  }
}

std::string two(int64_t v) {
  char b[24];
  // Pads to two digits at least; a larger value is printed whole, so 100 hours gives "100".
  g_snprintf(b, sizeof b, "%02lld", (long long)v);
  return b;
}

std::string date_text(int32_t days) {
  int y;
  unsigned m, d;
  civil_from_days(days, y, m, d);
  char b[32];
  g_snprintf(b, sizeof b, "%04d-%02u-%02u", y, m, d);
  return b;
}

std::string clock_text(int64_t ticks, int digits) {
  // Ticks are 100 ns, so 10^7 make a second. The fraction is printed to seven digits and then cut,
  // not rounded, to `digits`: 0.1234567 s at 3 digits gives ".123".
  const int64_t secs = ticks / 10000000;
  std::string s = two(secs / 3600) + ":" + two(secs / 60 % 60) + ":" + two(secs % 60);
  if (digits > 0) {
    char b[16];
    g_snprintf(b, sizeof b, "%07lld", (long long)(ticks % 10000000));
    s += ".";
    s.append(b, size_t(digits));
  }
  return s;
}

// The magnitude is written in decimal and left-padded with zeros until it has more digits than
// scale, so there is always a whole part: mag 5 at scale 2 gives "005" and then "0.05".
std::string scaled_text(unsigned __int128 mag, bool negative, int scale) {
  std::string digits;
  do {
    digits.insert(digits.begin(), char('0' + int(mag % 10)));
    mag /= 10;
  } while (mag > 0);
  while (int(digits.size()) <= scale) digits.insert(digits.begin(), '0');
  std::string out = negative ? "-" : "";
  out += digits.substr(0, digits.size() - size_t(scale));
  if (scale > 0) out += "." + digits.substr(digits.size() - size_t(scale));
  return out;
}

std::string hex_text(std::string_view bytes) {
  // Upper-case hex after 0x, two digits per byte; no bytes gives "0x" alone.
  static const char* digits = "0123456789ABCDEF";
  std::string out = "0x";
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The text CONVERT(nvarchar, value[, style]) gives, for the styles the
// project reads with: 2 for money, 126 for date-times.
std::string server_text(const TypeSpec& t, const Value& v, int style) {
  switch (t.type) {
    case SqlType::Decimal:
    case SqlType::Numeric:
      // A decimal zero is written without a sign, even when it was stored as negative.
      return scaled_text(v.mag, v.negative && v.mag != 0, t.scale);
    case SqlType::Money:
    case SqlType::SmallMoney: {
      const bool negative = v.i < 0;
      // The magnitude of a negative amount is taken as −(i + 1) + 1 in 128 bits, which also holds
      // the lowest int64 without overflow.
      unsigned __int128 mag = negative ? (unsigned __int128)(-(v.i + 1)) + 1 : v.i;
      // Money is kept in ten-thousandths. Style 2 prints all four decimals, and any other style
      // rounds to two: 12345 gives "1.2345" or "1.23", and 12395 gives "1.24".
      if (style == 2) return scaled_text(mag, negative, 4);
      return scaled_text((mag + 50) / 100, negative, 2);
    }
    case SqlType::Date:
      return date_text(v.days);
    case SqlType::Time:
      return clock_text(v.ticks, t.scale);
    case SqlType::DateTime2:
      return date_text(v.days) + (style == 126 ? "T" : " ") + clock_text(v.ticks, t.scale);
    case SqlType::DateTime: {
      // A datetime on a whole second has no fraction left in its ticks.
      const bool whole = v.ticks % 10000000 == 0;
      // The datetime's milliseconds are truncated from the ticks. Under style 126 a value on a
      // whole second also loses its ".000", so noon is written "…T12:00:00".
      std::string s =
          date_text(v.days) + (style == 126 ? "T" : " ") + clock_text(v.ticks - v.ticks % 10000, 3);
      if (style == 126 && whole) s.resize(s.size() - 4);
      return s;
    }
    case SqlType::SmallDateTime:
      return date_text(v.days) + (style == 126 ? "T" : " ") + clock_text(v.ticks, 0);
    case SqlType::DateTimeOffset: {
      // The offset is in minutes: −330 prints as "-05:30". The date and time always use a blank
      // before the offset, whatever the style.
      const int off = v.offset < 0 ? -v.offset : v.offset;
      return date_text(v.days) + " " + clock_text(v.ticks, t.scale) + " " +
             (v.offset < 0 ? "-" : "+") + two(off / 60) + ":" + two(off % 60);
    }
    case SqlType::Bit:
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
    case SqlType::BigInt:
      return std::to_string(v.i);
    case SqlType::Real:
    case SqlType::Float: {
      char b[G_ASCII_DTOSTR_BUF_SIZE];
      // g_ascii_dtostr writes the double with '.' as the decimal point, whatever the locale, in a
      // form that reads back as the same value.
      return g_ascii_dtostr(b, sizeof b, v.d);
    }
    default:
      // Binary values come out as 0x hex. Every other type left, including text, xml and
      // uniqueidentifier, is its stored bytes as they stand.
      if (is_binary(t.type)) return hex_text(v.bytes);
      return v.bytes;
  }
}

// ------------------------------------------------------------ tables

struct Table {
  KeptTable declared;  // its triggers' `enabled` is their state now
  std::vector<ColumnSpec> specs;
  std::vector<Collation> collations;
  // Positions of the primary key's columns, in key order; empty for a heap.
  std::vector<size_t> key_at;
  int identity = -1;  // the identity column
  // The value the next generated identity takes. insert_rows and put() only ever move it up.
  int64_t next_identity = 1;
  int rowversion = -1;  // the rowversion column
  int column_set = -1;  // the column set of the sparse columns
  // Per column: the computed column's expression, the default value.
  std::vector<std::shared_ptr<const detail::Expression>> computed;
  // None where the column has no default, so an ungiven value stays NULL.
  std::vector<std::optional<Value>> defaults;
  // Its period columns and history table (tds-temporal.h).
  std::shared_ptr<const detail::Versioning> versioning;
  struct Unique {
    std::string name;
    bool index;
    std::vector<size_t> at;
    std::string filter;   // the rows it takes; empty: all
    bool checked = true;  // not disabled, not hypothetical
  };
  // Unique keys and unique indexes other than the primary key. check() tests them after each
  // statement.
  std::vector<Unique> uniques;
  // Keyed tables by the key as the collations compare it; heaps by their
  // arrival number ("#" and 20 digits).
  std::map<std::string, std::vector<Value>> keyed;
  // Counts every heap row ever added, so an arrival key is never reused and a heap's map order is
  // its insertion order.
  uint64_t arrivals = 0;
  // The primary key's name for the 2627 message; PK_ plus the table's name when none is declared.
  std::string key_name;

  std::string qualified() const { return declared.schema + "." + declared.name; }
  int column(std::string_view name) const {
    // Columns are found by ASCII case-insensitive name; -1 when there is none.
    for (size_t c = 0; c < specs.size(); c++)
      if (g_ascii_strcasecmp(specs[c].name.c_str(), std::string(name).c_str()) == 0) return int(c);
    return -1;
  }
};

// A value as column `c` compares it, to join into a key.
std::string comparable(const Table& t, size_t c, const Value& v) {
  // A NULL is "\x01" and every other value starts with "\x02". So a NULL never equals a value, not
  // even an empty text, while two NULLs are equal, which is how unique keys treat them.
  if (v.null) return "\x01";
  const TypeSpec& type = t.specs[c].type;
  std::string out = "\x02";
  if (is_text(type.type)) return out + fold(v.bytes, t.collations[c]);
  if (is_binary(type.type)) {
    // Trailing zero bytes do not count, as trailing blanks in text.
    size_t n = v.bytes.size();
    while (n > 0 && v.bytes[n - 1] == '\0') n--;
    return out + v.bytes.substr(0, n);
  }
  switch (type.type) {
    case SqlType::Real:
    case SqlType::Float: {
      char b[G_ASCII_DTOSTR_BUF_SIZE];
      return out + g_ascii_dtostr(b, sizeof b, v.d);
    }
    case SqlType::Decimal:
    case SqlType::Numeric:
      // A decimal column keeps a single scale, so its stored magnitude printed as a plain integer
      // is enough to tell its values apart.
      return out + scaled_text(v.mag, v.negative && v.mag != 0, 0);
    case SqlType::UniqueIdentifier:
      return out + v.bytes;
    case SqlType::DateTimeOffset: {
      // datetimeoffset compares in UTC: the offset's minutes × 600000000 ticks are subtracted, so
      // 10:00 +01:00 and 09:00 +00:00 give one key.
      const int64_t utc = int64_t(v.days) * kDayTicks + v.ticks - int64_t(v.offset) * 600000000LL;
      return out + std::to_string(utc);
    }
    default:
      if (is_temporal(type.type))
        return out + std::to_string(v.days) + ":" + std::to_string(v.ticks);
      // The remaining types (integers, bit and money) compare by their integer.
      return out + std::to_string(v.i);
  }
}

std::string joined_key(const Table& t, const std::vector<Value>& row,
                       const std::vector<size_t>& columns) {
  std::string key;
  for (size_t c : columns) {
    std::string part = comparable(t, c, row[c]);
    // Each part is prefixed with its length, so ("ab", "c") and ("a", "bc") give different keys:
    // "3:\x02ab2:\x02c" and "2:\x02a3:\x02bc".
    key += std::to_string(part.size()) + ":" + part;
  }
  return key;
}

// Orders two values of column c: NULL first, text as the collation folds
// it (then by its code points, so that the order is stable).
int compare(const Table& t, size_t c, const Value& a, const Value& b) {
  // With one NULL the result is -1 when a is the NULL and 1 when b is; two NULLs are equal.
  if (a.null || b.null) return int(!a.null) - int(!b.null);
  const TypeSpec& type = t.specs[c].type;
  auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  if (is_text(type.type)) {
    // Text orders by its folded bytes. Under a case-insensitive collation "A" and "a" are equal,
    // and a stable sort keeps their order.
    int r = cmp(fold(a.bytes, t.collations[c]), fold(b.bytes, t.collations[c]));
    return r;
  }
  // Binary and uniqueidentifier values order by their comparable bytes; binary ignores trailing
  // zero bytes.
  if (is_binary(type.type) || type.type == SqlType::UniqueIdentifier)
    return cmp(comparable(t, c, a), comparable(t, c, b));
  switch (type.type) {
    case SqlType::Real:
    case SqlType::Float:
      return cmp(a.d, b.d);
    case SqlType::Decimal:
    case SqlType::Numeric: {
      // When the signs differ and not both are zero, the negative value is the smaller. A negative
      // zero equals zero because only the magnitudes are compared then.
      if (a.negative != b.negative && (a.mag != 0 || b.mag != 0)) return a.negative ? -1 : 1;
      int r = cmp(a.mag, b.mag);
      return a.negative ? -r : r;
    }
    case SqlType::DateTimeOffset: {
      const int64_t x = int64_t(a.days) * kDayTicks + a.ticks - int64_t(a.offset) * 600000000LL;
      const int64_t y = int64_t(b.days) * kDayTicks + b.ticks - int64_t(b.offset) * 600000000LL;
      return cmp(x, y);
    }
    default:
      if (is_temporal(type.type)) {
        int r = cmp(a.days, b.days);
        return r ? r : cmp(a.ticks, b.ticks);
      }
      return cmp(a.i, b.i);
  }
}

std::string cell_text(const Table& t, size_t c, const Value& v) {
  // server_text treats style 121 like any style but 126, so date-times get a blank between date
  // and time. Money gets its four decimals from style 2.
  return server_text(t.specs[c].type, v, is_temporal(t.specs[c].type.type) ? 121 : 2);
}

// ------------------------------------------------------------ literals

struct Literal {
  enum Kind { Null, Text, Number, Binary, Default } kind = Null;
  std::string text;  // Binary: the bytes
};

class Parser {
 public:
  // The parser reads tokens[begin, end) of a vector it does not own, which must outlive it.
  Parser(const std::vector<Token>& tokens, size_t begin, size_t end)
      : t_(tokens), k_(begin), end_(end) {}

  bool done() const { return k_ >= end_; }
  size_t position() const { return k_; }
  // Gives null past the statement's end rather than a token of the next statement.
  const Token* peek(size_t ahead = 0) const {
    return k_ + ahead < end_ ? &t_[k_ + ahead] : nullptr;
  }
  bool is_word(const char* word, size_t ahead = 0) const {
    const Token* p = peek(ahead);
    return p && p->kind == Token::Word && g_ascii_strcasecmp(p->text.c_str(), word) == 0;
  }
  bool is_punct(const char* punct) const {
    const Token* p = peek();
    return p && p->kind == Token::Punct && p->text == punct;
  }
  bool take_word(const char* word) {
    if (!is_word(word)) return false;
    k_++;
    return true;
  }
  bool take_punct(const char* punct) {
    if (!is_punct(punct)) return false;
    k_++;
    return true;
  }
  void word(const char* word) {
    if (!take_word(word)) throw Unsupported{std::string("no ") + word};
  }
  void punct(const char* punct) {
    if (!take_punct(punct)) throw Unsupported{std::string("no ") + punct};
  }
  const Token& next() {
    if (done()) throw Unsupported{"the statement ends early"};
    return t_[k_++];
  }

  // [a], a, [s].[t], [d].[s].[t]: the parts.
  std::vector<std::string> name() {
    std::vector<std::string> parts;
    for (;;) {
      const Token& n = next();
      // Each part may be bracketed or bare. A dot with no name after it throws.
      if (n.kind != Token::Name && n.kind != Token::Word) throw Unsupported{"no name"};
      parts.push_back(n.text);
      if (!take_punct(".")) break;
    }
    return parts;
  }
  std::string column_name() {
    auto parts = name();
    // Only the last part names the column, so t.[c] and [c] read alike.
    return parts.back();
  }

  // A type as CAST and CONVERT name it; its text is not needed.
  void type() {
    // Any token is taken as the type's name; the column's own type governs the conversion later.
    next();
    type_rest();
  }
  // The length, precision or scale after a type's name.
  void type_rest() {
    // The parenthesized arguments are skipped token by token. A ( with no ) throws when the
    // statement runs out.
    if (take_punct("(")) {
      while (!take_punct(")")) next();
    }
  }

  Literal expression() {
    // Only + joins terms, and only texts are concatenated: NULL + 'a' is NULL, 'a' + N'b' is "ab",
    // and 1 + 2 is refused.
    Literal out = term();
    while (take_punct("+")) {
      Literal more = term();
      if (out.kind == Literal::Null || more.kind == Literal::Null) {
        out = Literal{};
        continue;
      }
      if (out.kind != Literal::Text || more.kind != Literal::Text)
        throw Unsupported{"+ of anything but texts"};
      out.text += more.text;
    }
    return out;
  }

 private:
  Literal term() {
    const Token& p = next();
    switch (p.kind) {
      case Token::String:
      case Token::NString:
        return {Literal::Text, p.text};
      case Token::Number:
        return {Literal::Number, p.text};
      case Token::Hex: {
        std::string bytes;
        std::string digits = p.text.substr(2);
        // An odd digit count gets a leading zero, so 0xABC gives the bytes 0A BC.
        if (digits.size() % 2) digits.insert(digits.begin(), '0');
        for (size_t k = 0; k < digits.size(); k += 2)
          bytes += char(g_ascii_xdigit_value(digits[k]) << 4 | g_ascii_xdigit_value(digits[k + 1]));
        return {Literal::Binary, bytes};
      }
      case Token::Punct:
        // A sign may stand only before a number and is kept in its text: +5 gives "5" and -5 gives
        // "-5".
        if (p.text == "-" || p.text == "+") {
          const Token& n = next();
          if (n.kind != Token::Number) throw Unsupported{"a sign before no number"};
          return {Literal::Number, (p.text == "-" ? "-" : "") + n.text};
        }
        if (p.text == "(") {
          Literal inner = expression();
          punct(")");
          return inner;
        }
        break;
      case Token::Word: {
        const std::string w = upper(p.text);
        if (w == "NULL") return {};
        // DEFAULT stands for the column's default; insert_rows and update() resolve it.
        if (w == "DEFAULT") return {Literal::Default, ""};
        if (w == "NCHAR" || w == "CHAR") {
          punct("(");
          const Token& n = next();
          if (n.kind != Token::Number) throw Unsupported{"NCHAR of no number"};
          punct(")");
          char buf[8];
          // NCHAR(n) and CHAR(n) both give the single code point n, as UTF-8 text.
          const gunichar u = gunichar(std::stoul(n.text));
          return {Literal::Text, std::string(buf, size_t(g_unichar_to_utf8(u, buf)))};
        }
        if (w == "CAST") {
          punct("(");
          // CAST and CONVERT give their operand unchanged. The target type and any style are read
          // and dropped, and the column's type converts the value.
          Literal inner = expression();
          word("AS");
          type();
          punct(")");
          return inner;
        }
        if (w == "CONVERT") {
          punct("(");
          type();
          punct(",");
          Literal inner = expression();
          if (take_punct(",")) next();
          punct(")");
          return inner;
        }
        break;
      }
      default:
        break;
    }
    // Anything else, such as a function name or a column, is no literal.
    throw Unsupported{"no literal at \"" + p.text + "\""};
  }

  const std::vector<Token>& t_;
  size_t k_, end_;
};

// "[a] = 1 AND [b] IS NULL": column and literal (NULL for IS NULL).
struct Predicate {
  // Position of the column in its table. value is compared only when is_null is false.
  int column;
  Literal value;
  bool is_null = false;
  // `[c] COLLATE name = v`: compared under that collation.
  std::optional<std::string> collation;
  // `DATALENGTH([c]) = DATALENGTH(v)` (or a number): the bytes the value
  // takes; `wide`: of the column CAST to nvarchar.
  bool datalength = false;
  bool wide = false;
  int64_t length = 0;
};

}  // namespace

// ------------------------------------------------------------ the store

namespace detail {

// The tables (structure and rows) and modules as they were: DDL is
// transactional too.
struct Snapshot {
  // Copies every table and module whole. Restoring one undoes the rows and DDL of every connection
  // since the mark, not just the connection that made it.
  std::vector<Table> tables;
  std::vector<KeptModule> modules;
};

// Holds the kept tables and runs their statements. It is also the DdlStore through which the DDL
// code reads and rewrites them.
struct KeptTables::Impl : DdlStore {
  std::vector<Table> tables;
  // The session of the batch being answered.
  SessionState* session = nullptr;
  // The language of its messages.
  std::string language() const { return session ? session->language : kEnglish; }
  // The rows at each transaction mark (the outer BEGIN TRANSACTION, then
  // each savepoint), per connection.
  struct Marks : TransactionMarks {
    Impl* d = nullptr;
    std::vector<Snapshot> at;
    void mark(size_t level) override {
      // Marking a level drops every deeper mark and then stores the state now, so at[level] holds
      // the state as it was at that mark.
      at.resize(level);
      at.push_back(d->snapshot());
    }
    void restore(size_t level) override {
      // Rolling back to a level restores its snapshot and keeps the marks up to it, so the same
      // savepoint can be rolled back to again. With marks [outer, sp1, sp2], restore(1) brings
      // back sp1's state and leaves [outer, sp1]; level 0 drops them all.
      if (level < at.size()) d->restore(at[level]);
      at.resize(level == 0 ? 0 : std::min(at.size(), level + 1));
    }
    void forget() override { at.clear(); }
  };
  // A connection's marks are made on first use by marks_of().
  std::map<int, Marks> marks;
  std::vector<KeptModule> kept_modules;
  int next_object_id = 1000;
  size_t batches = 0;
  std::string database;
  // What a test makes a data statement do (hold(), fail_compile()).
  struct Hook {
    std::string needle;
    std::chrono::milliseconds wait{0};  // 0: fail as it compiles
    int times = -1;
  };
  std::vector<Hook> hooks;
  // The hook a statement's text meets, used up once.
  std::optional<Hook> hook_for(std::string_view text) {
    // The first hook with uses left whose needle is in the text wins. Its count goes down in the
    // list, a copy is returned, and a count of -1 never runs out.
    for (Hook& h : hooks)
      if (h.times != 0 && text.find(h.needle) != std::string_view::npos) {
        // Hooks are tried in the order they were added.
        if (h.times > 0) h.times--;
        return h;
      }
    return std::nullopt;
  }

  Table* find(const std::vector<std::string>& parts) {
    // With two or more parts, the part before the name is the schema. A bare name, or an empty
    // schema, means dbo. Names compare ASCII case-insensitively.
    const std::string schema = parts.size() >= 2 ? parts[parts.size() - 2] : "dbo";
    const std::string& name = parts.back();
    for (Table& t : tables)
      if (g_ascii_strcasecmp(t.declared.name.c_str(), name.c_str()) == 0 &&
          g_ascii_strcasecmp(t.declared.schema.c_str(),
                             (schema.empty() ? "dbo" : schema).c_str()) == 0)
        return &t;
    return nullptr;
  }
  Table* find(std::string_view schema, std::string_view name) {
    return find(std::vector<std::string>{std::string(schema), std::string(name)});
  }

  // Copies every table and module whole; restore() puts such a copy back as it was.
  Snapshot snapshot() const { return Snapshot{tables, kept_modules}; }
  void restore(const Snapshot& s) {
    tables = s.tables;
    kept_modules = s.modules;
  }

  // ---- what DDL sees (tds-ddl.cpp)

  // The table's rows now, in key order.
  std::vector<Row> rows_of(const Table& t) const {
    // Keyed rows sit in the map in the order of their joined keys' bytes, not the collation's
    // order, so they are sorted here with compare() over the key columns. Heaps keep arrival
    // order.
    std::vector<const std::vector<Value>*> all = all_rows(t);
    if (!t.key_at.empty())
      std::stable_sort(all.begin(), all.end(), [&](const auto* a, const auto* b) {
        for (size_t c : t.key_at) {
          int r = compare(t, c, (*a)[c], (*b)[c]);
          if (r) return r < 0;
        }
        return false;
      });
    std::vector<Row> out;
    for (const auto* row : all) {
      Row cells;
      // A NULL cell becomes an empty Cell(); any other cell becomes its cell_text().
      for (size_t c = 0; c < row->size(); c++)
        cells.push_back((*row)[c].null ? Cell() : Cell(cell_text(t, c, (*row)[c])));
      out.push_back(std::move(cells));
    }
    return out;
  }
  KeptTable current(const Table& t) const {
    // The declaration with its key name and with the rows as they are now, each cell as text.
    KeptTable out = t.declared;
    out.key_name = t.key_name;
    out.rows.clear();
    for (auto& row : rows_of(t)) out.rows.push_back(std::move(row));
    return out;
  }
  std::optional<KeptTable> kept(const std::string& schema, const std::string& name) const override {
    // find() has no const form; the table is only read here.
    Table* t = const_cast<Impl*>(this)->find(schema, name);
    if (!t) return std::nullopt;
    return current(*t);
  }
  std::vector<KeptTable> kept_all() const override {
    std::vector<KeptTable> out;
    for (const Table& t : tables) out.push_back(current(t));
    return out;
  }
  void put(const std::string& schema, const std::string& name, const KeptTable& table) override {
    Table made = make_table(table);
    if (Table* t = find(schema, name)) {
      // A rebuilt table keeps the larger identity counter, so identity values already handed out
      // are not handed out again.
      made.next_identity = std::max(made.next_identity, t->next_identity);
      *t = std::move(made);
    } else {
      tables.push_back(std::move(made));
    }
  }
  Marks& marks_of(int connection) {
    // marks[connection] makes the connection's marks on first use; d is set each time to the store
    // they snapshot.
    Marks& m = marks[connection];
    m.d = this;
    return m;
  }
  void remove(const std::string& schema, const std::string& name) override {
    // The table is erased by its index in the vector.
    if (Table* t = find(schema, name)) tables.erase(tables.begin() + (t - tables.data()));
  }
  std::vector<KeptModule>& modules() override { return kept_modules; }
  int new_object_id() override { return next_object_id++; }
  const std::string& database_name() const override { return database; }
  // Without a session, ANSI_PADDING counts as ON.
  bool ansi_padding() const override { return !session || session->ansi_padding; }
  Table make_table(const KeptTable& declared);

  std::vector<const std::vector<Value>*> all_rows(const Table& t) const {
    std::vector<const std::vector<Value>*> out;
    for (const auto& [k, row] : t.keyed) out.push_back(&row);
    return out;
  }

  // A literal into column c of t, as the server converts it.
  Value convert(const Table& t, size_t c, const Literal& lit) {
    const ColumnSpec& spec = t.specs[c];
    if (lit.kind == Literal::Null) return Value{};
    // Names the literal's type in the conversion messages: nvarchar for a text, varbinary for
    // bytes, numeric for a number.
    std::string from = lit.kind == Literal::Text     ? "nvarchar"
                       : lit.kind == Literal::Binary ? "varbinary"
                                                     : "numeric";
    // A binary column takes only a binary literal, and a binary literal goes only into a binary or
    // text column. Anything else is refused with 257.
    if (is_binary(spec.type.type) && lit.kind != Literal::Binary)
      throw Refusal{257,
                    "Implicit conversion from data type " + from + " to " + spec.type.text() +
                        " is not allowed. Use the CONVERT function to run this query.",
                    true};
    if (lit.kind == Literal::Binary && !is_binary(spec.type.type) && !is_text(spec.type.type))
      throw Refusal{257,
                    "Implicit conversion from data type varbinary to " + spec.type.text() +
                        " is not allowed. Use the CONVERT function to run this query.",
                    true};
    // A binary literal for a binary column is passed on as 0x hex text. Into a text column, its
    // bytes are the text.
    std::string text =
        lit.kind == Literal::Binary && is_binary(spec.type.type) ? hex_text(lit.text) : lit.text;
    // Decimals are rounded to the column's scale and money to four places before parsing, so
    // parse_value sees no more decimals than the type keeps.
    if (spec.type.type == SqlType::Decimal || spec.type.type == SqlType::Numeric)
      text = round_decimal(text, spec.type.scale);
    if (spec.type.type == SqlType::Money || spec.type.type == SqlType::SmallMoney)
      text = round_decimal(text, 4);
    try {
      Value v = parse_value(spec.type, text);
      round_temporal(spec.type, v);
      return v;
    } catch (const std::invalid_argument& e) {
      // parse_value's message decides the refusal. "too long" gives 2628 with the literal's first
      // 40 bytes, a date-time column gives 241, a text literal 245, and anything else 8114.
      if (std::string(e.what()).find("too long") != std::string::npos)
        throw Refusal{2628, "String or binary data would be truncated in table '" + database + "." +
                                t.qualified() + "', column '" + spec.name +
                                "'. Truncated value: '" + lit.text.substr(0, 40) + "'."};
      if (is_temporal(spec.type.type))
        throw Refusal{241,
                      "Conversion failed when converting date and/or time from character "
                      "string."};
      if (lit.kind == Literal::Text)
        throw Refusal{245, "Conversion failed when converting the nvarchar value '" + lit.text +
                               "' to data type " + spec.type.text() + "."};
      throw Refusal{8114, "Error converting data type " + from + " to " + spec.type.text() + "."};
    }
  }

  // A literal written into column c by an INSERT or UPDATE: as convert(),
  // but under ANSI_WARNINGS OFF a text or binary value longer than its
  // column is cut to fit, without an error, as SQL Server does; and a
  // column created under ANSI_PADDING OFF keeps it without its trailing
  // blanks or zero bytes.
  Value written(const Table& t, size_t c, const Literal& lit) {
    Value v = fitted(t, c, lit);
    const TypeSpec& type = t.specs[c].type;
    // Only varchar and varbinary columns that are not max and were declared under ANSI_PADDING OFF
    // are trimmed: 'ab  ' is stored as 'ab', and 0x0100 as 0x01.
    if (v.null || t.declared.columns[c].ansi_padding || type.is_max() ||
        (type.type != SqlType::VarChar && type.type != SqlType::VarBinary))
      return v;
    const char blank = type.type == SqlType::VarBinary ? '\0' : ' ';
    while (!v.bytes.empty() && v.bytes.back() == blank) v.bytes.pop_back();
    return v;
  }
  // convert(), or under ANSI_WARNINGS OFF the value cut to fit.
  Value fitted(const Table& t, size_t c, const Literal& lit) {
    try {
      return convert(t, c, lit);
    } catch (const Refusal& r) {
      // Only truncation is forgiven, and only when the session has ANSI_WARNINGS OFF. Every other
      // refusal, and any refusal without a session, goes on.
      if (r.number != 2628 || !session || session->ansi_warnings) throw;
      const TypeSpec& type = t.specs[c].type;
      Literal cut = lit;
      if (is_binary(type.type)) {
        // A binary value is cut to the column's length in bytes.
        cut.text = lit.text.substr(0, size_t(type.length));
      } else {
        // Characters of char and varchar, UTF-16 units of the n-types.
        const bool wide = type.type == SqlType::NChar || type.type == SqlType::NVarChar;
        size_t units = 0;
        const char* end = lit.text.data() + lit.text.size();
        const char* q = lit.text.data();
        while (q < end) {
          // In the n-types a character above U+FFFF takes two units. Into nvarchar(3), "a😀b" keeps
          // "a😀" (1 + 2 units); into varchar(3), all three characters fit.
          const size_t unit = wide && g_utf8_get_char(q) > 0xFFFF ? 2 : 1;
          if (units + unit > size_t(type.length)) break;
          units += unit;
          q = g_utf8_next_char(q);
        }
        cut.text = lit.text.substr(0, size_t(q - lit.text.data()));
      }
      // The cut literal is converted again, now within the column's length.
      return convert(t, c, cut);
    }
  }

  // The values of `row` at `at`, as the parent's columns `to` compare
  // them, joined; empty when one is NULL (a NULL refers to nothing).
  static std::string reference_key(const Table& parent, const std::vector<size_t>& to,
                                   const std::vector<Value>& row, const std::vector<size_t>& at) {
    std::string key;
    for (size_t k = 0; k < to.size(); k++) {
      // A reference with any NULL column gives an empty key, which every caller takes as referring
      // to nothing.
      if (row[at[k]].null) return "";
      // Each value is made comparable under the parent's column, so a child's value matches a
      // parent's as the parent compares them.
      std::string part = comparable(parent, to[k], row[at[k]]);
      key += std::to_string(part.size()) + ":" + part;
    }
    return key;
  }

  // A foreign key's columns in its table and in the table it refers to.
  struct Link {
    Table* parent = nullptr;
    std::vector<size_t> from, to;
  };
  Link link(const Table& child, const KeptForeignKey& fk) {
    Link l;
    l.parent = find(fk.referenced_schema, fk.referenced_table);
    // When the referenced table is not kept, the link has no parent and empty columns: check()
    // skips it, and cascade() never matches it.
    if (!l.parent) return l;
    for (size_t k = 0; k < fk.columns.size(); k++) {
      l.from.push_back(size_t(child.column(fk.columns[k])));
      int c = l.parent->column(fk.referenced_columns[k]);
      if (c < 0)
        throw std::invalid_argument("no column \"" + fk.referenced_columns[k] + "\" in " +
                                    l.parent->qualified() + " for " + fk.name);
      l.to.push_back(size_t(c));
    }
    return l;
  }

  // The referenced values the parent holds now, as reference keys.
  static std::set<std::string> held(const Table& parent, const std::vector<size_t>& to) {
    // Parent rows whose referenced columns hold a NULL add nothing to the set.
    std::set<std::string> out;
    for (const auto& [k, row] : parent.keyed) {
      std::string key = reference_key(parent, to, row, to);
      if (!key.empty()) out.insert(std::move(key));
    }
    return out;
  }

  std::string key_text(const Table& t, const std::vector<Value>& row,
                       const std::vector<size_t>& columns) {
    std::string shown;
    // Values are joined with ", " and a NULL shows as <NULL>, as in (1, <NULL>).
    for (size_t c : columns)
      shown += (shown.empty() ? "" : ", ") + (row[c].null ? "<NULL>" : cell_text(t, c, row[c]));
    return shown;
  }

  Refusal duplicate(const Table& t, const std::vector<Value>& row) {
    return Refusal{2627, "Violation of PRIMARY KEY constraint '" + t.key_name +
                             "'. Cannot insert duplicate key in object '" + t.qualified() +
                             "'. The duplicate key value is (" + key_text(t, row, t.key_at) + ")."};
  }

  Refusal null_into(const Table& t, size_t c, const char* verb) {
    return Refusal{515, "Cannot insert the value NULL into column '" + t.specs[c].name +
                            "', table '" + database + "." + t.qualified() +
                            "'; column does not allow nulls. " + verb + " fails."};
  }

  // ---- one statement's changes, undone together on a refusal

  struct Undo {
    Table* t;
    std::string key;
    std::optional<std::vector<Value>> before;  // none: the key was free
  };
  // Every put() and erase() since the outermost statement began, in order, including cascades and
  // triggers' statements.
  std::vector<Undo> undo;
  int nesting = 0;  // statements of triggers inside the statement
  // What the statement's triggers sent (result sets, RAISERROR messages),
  // to go before its DONE; `raised`: one of them raised an error.
  std::vector<Item> trigger_items;
  bool raised = false;
  uint64_t dbts = 2000;  // the database's last rowversion value
  // The system time of the statement running (tds-temporal.h).
  int64_t statement_time = 0;

  // The rows a statement, one of its cascades or a trigger's statement
  // changed in one table.
  struct Effect {
    Table* t;
    char event;                                     // 'I', 'U', 'D'
    std::vector<std::vector<Value>> before, after;  // UPDATE: in pairs
  };

  void put(Table& t, const std::string& key, std::vector<Value> row) {
    auto it = t.keyed.find(key);
    // The row the key held before, or none, is logged before it is overwritten.
    undo.push_back({&t, key, it == t.keyed.end() ? std::nullopt : std::optional(it->second)});
    t.keyed[key] = std::move(row);
  }
  void erase(Table& t, const std::string& key) {
    auto it = t.keyed.find(key);
    // Erasing an absent key does nothing and logs nothing.
    if (it == t.keyed.end()) return;
    undo.push_back({&t, key, std::move(it->second)});
    t.keyed.erase(it);
  }
  void undo_to(size_t mark) {
    // Entries are undone newest first, so a key written twice ends with its first before-state.
    while (undo.size() > mark) {
      Undo& u = undo.back();
      if (u.before)
        u.t->keyed[u.key] = std::move(*u.before);
      else
        u.t->keyed.erase(u.key);
      undo.pop_back();
    }
  }
  std::string arrival_key(Table& t) {
    char b[32];
    // An arrival key is "#" and the count in 20 digits, e.g. "#00000000000000000007", so the map
    // orders heap rows by arrival.
    g_snprintf(b, sizeof b, "#%020llu", (unsigned long long)t.arrivals++);
    return b;
  }
  // Adds a row; 2627 when its primary key is held.
  void add_row(Table& t, std::vector<Value> row) {
    // A heap takes every row, duplicates included.
    if (t.key_at.empty()) return put(t, arrival_key(t), std::move(row));
    std::string key = joined_key(t, row, t.key_at);
    // A key that is already held refuses the row with 2627. Rows added earlier in the statement
    // stay until run() undoes them.
    if (t.keyed.count(key)) throw duplicate(t, row);
    put(t, key, std::move(row));
  }
  // Rows given new values: every old key goes first, so that keys may swap.
  void replace(Table& t, std::vector<std::pair<std::string, std::vector<Value>>>& changed) {
    if (t.key_at.empty()) {
      // Heap rows keep their arrival keys; only their values change.
      for (auto& [key, row] : changed) put(t, key, row);
      return;
    }
    // Every old key goes before any new key is put, so UPDATE ... SET id = 3 - id over ids 1 and 2
    // swaps them without a 2627.
    for (auto& [key, row] : changed) erase(t, key);
    for (auto& [key, row] : changed) {
      std::string now = joined_key(t, row, t.key_at);
      if (t.keyed.count(now)) throw duplicate(t, row);
      put(t, now, row);
    }
  }

  // ---- sparse columns and their column set (tds-sparse.h)

  static bool in_set(const Table& t, size_t c) {
    // A sparse column is in the set only when the table has a column set.
    return t.column_set >= 0 && t.declared.columns[c].sparse;
  }
  // The set's value: the XML of the row's sparse values that are not NULL.
  static Value column_set_of(const Table& t, const std::vector<Value>& row) {
    std::vector<sparse::Element> elements;
    // Binary sparse values go in as base64 and all others as style-126 text, so date-times get
    // their T.
    for (size_t c = 0; c < row.size(); c++)
      if (in_set(t, c) && !row[c].null)
        elements.emplace_back(t.specs[c].name, is_binary(t.specs[c].type.type)
                                                   ? sparse::to_base64(row[c].bytes)
                                                   : server_text(t.specs[c].type, row[c], 126));
    Value v;
    // A row whose sparse values are all NULL gets a NULL set.
    if (auto text = sparse::set_text(elements)) {
      v.null = false;
      v.bytes = *text;
    }
    return v;
  }
  // A set written: every sparse column takes its element's value, NULL
  // where it has none.
  void write_column_set(Table& t, std::vector<Value>& row) {
    // The set is copied out because the loop below overwrites the row's cells.
    const Value set = row[size_t(t.column_set)];
    std::vector<sparse::Element> elements;
    try {
      // Malformed XML is reported as unsupported rather than as a server refusal.
      if (!set.null) elements = sparse::read_set(set.bytes);
    } catch (const std::invalid_argument& e) {
      throw Unsupported{std::string("a column set of ") + e.what()};
    }
    // Every sparse column is cleared first, so a set naming only s1 leaves s2 NULL.
    for (size_t c = 0; c < row.size(); c++)
      if (in_set(t, c)) row[c] = Value{};
    for (const auto& [name, text] : elements) {
      const int c = t.column(name);
      // An element that names no column, or a column outside the set, is unsupported.
      if (c < 0 || !in_set(t, size_t(c))) throw Unsupported{"no sparse column " + name};
      // A binary element is decoded from base64 and converted as bytes; any other element is
      // converted as text into its column.
      row[size_t(c)] = is_binary(t.specs[size_t(c)].type.type)
                           ? convert(t, size_t(c), {Literal::Binary, sparse::from_base64(text)})
                           : convert(t, size_t(c), {Literal::Text, text});
    }
  }
  // 360: a statement that writes the set and one of its sparse columns.
  static void refuse_both(const Table& t, const std::vector<int>& columns) {
    // Nothing is refused unless the statement's columns include the set. Then any sparse column
    // beside it gives 360, with no 3621 after it.
    if (t.column_set < 0 ||
        std::find(columns.begin(), columns.end(), t.column_set) == columns.end())
      return;
    for (int c : columns)
      if (in_set(t, size_t(c))) throw Refusal{sparse::kBothNumber, sparse::kBothText, false};
  }

  // The server's own columns of a row written: computed and rowversion.
  void finish(Table& t, std::vector<Value>& row) {
    for (size_t c = 0; c < t.specs.size(); c++) {
      // Computed columns are evaluated in column order on the row being built, so a computed
      // column sees the new values of the computed columns before it.
      if (!t.computed[c]) continue;
      Computed r;
      try {
        r = t.computed[c]->evaluate(row);
      } catch (const ComputeError& e) {
        // An evaluation error becomes a refusal with its number and text, followed by 3621.
        throw Refusal{e.number, e.text};
      }
      Literal lit{r.kind == Computed::Null   ? Literal::Null
                  : r.kind == Computed::Text ? Literal::Text
                                             : Literal::Number,
                  r.text};
      const SqlType type = t.specs[c].type.type;
      const bool integer = type == SqlType::TinyInt || type == SqlType::SmallInt ||
                           type == SqlType::Int || type == SqlType::BigInt;
      // A number into an integer loses its decimals, as CONVERT does.
      if (integer && lit.kind == Literal::Number && lit.text.find('.') != std::string::npos)
        lit.text.resize(lit.text.find('.'));
      // Cutting ".5" leaves "" and cutting "-.5" leaves "-", and both are read as 0. "3.7" gives
      // 3, and "-2.9" gives -2.
      if (integer && (lit.text.empty() || lit.text == "-")) lit.text = "0";
      row[c] = convert(t, c, lit);
    }
    // The set is rebuilt on every write, after the computed columns, from the row's sparse values.
    if (t.column_set >= 0) row[size_t(t.column_set)] = column_set_of(t, row);
    if (t.rowversion >= 0) {
      Value v;
      v.null = false;
      // Each row written takes the next database rowversion as 8 big-endian bytes: after 2000
      // comes 2001, written 00 00 00 00 00 00 07 D1.
      const uint64_t n = ++dbts;
      for (int k = 7; k >= 0; k--) v.bytes += char((n >> (8 * k)) & 0xFF);
      row[size_t(t.rowversion)] = v;
    }
    // A versioned table's row is stamped with the statement's system time.
    if (t.versioning) t.versioning->stamp(row, statement_time);
  }

  // Runs one data statement: `change` makes the table's own changes; the
  // foreign keys' actions follow, then the checks every constraint makes of
  // the statement as a whole, then the triggers. A refusal undoes it all.
  uint64_t run(const char* verb, const std::function<void(std::vector<Effect>&)>& change) {
    // The undo position, the trigger output so far and raised are saved, so a failure can bring
    // all three back.
    const size_t mark = undo.size();
    const size_t sent = trigger_items.size();
    const bool raised_before = raised;
    std::vector<Effect> effects;
    try {
      change(effects);
      cascade(effects);
      keep_history(effects);
      check(verb, effects);
      fire(effects);
    } catch (...) {
      undo_to(mark);
      trigger_items.resize(sent);
      raised = raised_before;
      throw;
    }
    // Only the outermost statement clears the log. A trigger's statement leaves its entries, so a
    // later refusal of the statement that fired it undoes them as well.
    if (nesting == 0) undo.clear();
    const Effect& own = effects.front();
    // Every caller's change pushes its own effect first, and that effect gives the count: rows
    // deleted for DELETE, rows written otherwise. Cascades and triggers are not counted.
    return own.event == 'D' ? own.before.size() : own.after.size();
  }

  // ON DELETE / ON UPDATE actions of the keys referring to the rows the
  // effects removed or changed, recursively.
  void cascade(std::vector<Effect>& effects) {
    // An indexed loop, since cascades push new effects while it runs, and those are then cascaded
    // in turn.
    for (size_t i = 0; i < effects.size(); i++) {
      // More than 100000 effects is taken as a cascade without end.
      if (effects.size() > 100000) throw Unsupported{"cascades without end"};
      // An insert has no before rows, so it starts no action.
      if (effects[i].before.empty()) continue;
      Table* parent = effects[i].t;
      const char event = effects[i].event;
      for (Table& child : tables)
        for (const auto& fk : child.declared.foreign_keys) {
          // NO ACTION keys are left to check().
          const KeptAction action = event == 'D' ? fk.on_delete : fk.on_update;
          if (action == KeptAction::NoAction) continue;
          Link l = link(child, fk);
          if (l.parent != parent) continue;
          // The referenced values no row holds any longer, and the row
          // each became (none when deleted).
          const std::set<std::string> now = held(*parent, l.to);
          std::map<std::string, std::optional<std::vector<Value>>> gone;
          for (size_t j = 0; j < effects[i].before.size(); j++) {
            std::string key = reference_key(*parent, l.to, effects[i].before[j], l.to);
            if (key.empty() || now.count(key)) continue;
            // A deleted value maps to none, and an updated value to the after row at the same
            // index, since an UPDATE's before and after rows are paired.
            gone[key] = event == 'U' ? std::optional(effects[i].after[j]) : std::nullopt;
          }
          if (gone.empty()) continue;
          // Only CASCADE on delete deletes children. Every other action updates them: CASCADE on
          // update takes the parent's new values, SET DEFAULT takes the default where there is
          // one, and everything else sets NULL.
          const bool deletes = action == KeptAction::Cascade && event == 'D';
          Effect e{&child, deletes ? 'D' : 'U', {}, {}};
          std::vector<std::pair<std::string, std::vector<Value>>> changed;
          for (const auto& [key, row] : child.keyed) {
            auto g = gone.find(reference_key(*parent, l.to, row, l.from));
            if (g == gone.end()) continue;
            e.before.push_back(row);
            if (deletes) {
              changed.emplace_back(key, row);
              continue;
            }
            std::vector<Value> now_row = row;
            for (size_t k = 0; k < l.from.size(); k++) {
              const size_t c = l.from[k];
              if (action == KeptAction::Cascade)
                now_row[c] = (*g->second)[l.to[k]];
              else if (action == KeptAction::SetDefault && child.defaults[c])
                now_row[c] = *child.defaults[c];
              else
                now_row[c] = Value{};
            }
            // A changed child is finished, so its computed, set and rowversion columns follow the
            // change.
            finish(child, now_row);
            e.after.push_back(now_row);
            changed.emplace_back(key, std::move(now_row));
          }
          if (changed.empty()) continue;
          // Deletes erase the child rows. Updates go through replace(), which refuses with 2627
          // when the new values clash with the child's primary key.
          if (deletes)
            for (const auto& [key, row] : changed) erase(child, key);
          else
            replace(child, changed);
          effects.push_back(std::move(e));
        }
    }
  }

  // Every row a statement changed or deleted in a system-versioned table
  // leaves its old version in the history table.
  void keep_history(const std::vector<Effect>& effects) {
    for (const Effect& e : effects) {
      const auto& v = e.t->versioning;
      // Inserts leave no history. Updates and deletes of a versioned table add each old row, ended
      // at the statement's time, to its history table when that table is kept.
      if (e.event == 'I' || !v || !v->versioned()) continue;
      if (Table* history = find(v->history_schema(), v->history()))
        for (const auto& row : e.before) add_row(*history, v->ended(row, statement_time));
    }
  }

  // A statement ('I', 'U', 'D') on the history table of a system-versioned
  // table, or one that writes a period column, is refused.
  void refuse_versioned(const Table& t, char event, int period_column = -1) {
    // The messages name the table as database.schema.table.
    const std::string name = database + "." + t.qualified();
    // Any statement on the history table of a versioned table is refused, whatever columns it
    // writes.
    for (const Table& other : tables)
      if (other.versioning && other.versioning->versioned() &&
          g_ascii_strcasecmp(other.versioning->history_schema().c_str(),
                             t.declared.schema.c_str()) == 0 &&
          g_ascii_strcasecmp(other.versioning->history().c_str(), t.declared.name.c_str()) == 0) {
        const auto r = history_refusal(event, name);
        throw Refusal{r.number, r.text, false};
      }
    // A period column is checked only when one is given; versioning decides the insert or update
    // refusal for it.
    if (period_column < 0 || !t.versioning) return;
    const auto r = event == 'I' ? t.versioning->refuse_insert(size_t(period_column), name)
                                : t.versioning->refuse_update(size_t(period_column), name);
    if (r) throw Refusal{r->number, r->text, false};
  }

  // What every constraint says of the statement's end state.
  void check(const char* verb, const std::vector<Effect>& effects) {
    // A referenced row gone while a row still refers to it.
    std::set<Table*> parents;
    // Only tables that lost or changed rows can leave a reference dangling.
    for (const Effect& e : effects)
      if (!e.before.empty()) parents.insert(e.t);
    for (Table* parent : parents)
      for (const Table& child : tables)
        for (const auto& fk : child.declared.foreign_keys) {
          Link l = link(child, fk);
          if (l.parent != parent) continue;
          const std::set<std::string> now = held(*parent, l.to);
          std::set<std::string> gone;
          for (const Effect& e : effects)
            if (e.t == parent)
              for (const auto& row : e.before) {
                std::string key = reference_key(*parent, l.to, row, l.to);
                // A value is gone when it was in a before row of the parent and no parent row
                // holds it now.
                if (!key.empty() && !now.count(key)) gone.insert(key);
              }
          if (gone.empty()) continue;
          // A child row still referring to a gone value refuses the statement with 547, naming the
          // child table and the key's first column. A key to its own table is worded SAME TABLE
          // REFERENCE.
          for (const auto& [k, row] : child.keyed)
            if (gone.count(reference_key(*parent, l.to, row, l.from)))
              throw Refusal{547, std::string("The ") + verb + " statement conflicted with the " +
                                     (&child == parent ? "SAME TABLE REFERENCE" : "REFERENCE") +
                                     " constraint \"" + fk.name +
                                     "\". The conflict occurred in database \"" + database +
                                     "\", table \"" + child.qualified() + "\", column '" +
                                     fk.columns.front() + "'."};
        }
    // A row written needs the rows it refers to.
    for (const Effect& e : effects) {
      // Next, every row written by the statement, a cascade or a trigger must find the rows it
      // refers to. A reference with a NULL column is exempt.
      if (e.after.empty()) continue;
      for (const auto& fk : e.t->declared.foreign_keys) {
        Link l = link(*e.t, fk);
        if (!l.parent) continue;
        const std::set<std::string> now = held(*l.parent, l.to);
        for (const auto& row : e.after) {
          std::string key = reference_key(*l.parent, l.to, row, l.from);
          if (!key.empty() && !now.count(key))
            throw Refusal{547, std::string("The ") + verb +
                                   " statement conflicted with the FOREIGN KEY constraint \"" +
                                   fk.name + "\". The conflict occurred in database \"" + database +
                                   "\", table \"" + fk.referenced_schema + "." +
                                   fk.referenced_table + "\", column '" +
                                   fk.referenced_columns.front() + "'."};
        }
      }
    }
    // Unique keys besides the primary key: NULLs count as equal.
    std::set<Table*> written;
    for (const Effect& e : effects)
      if (!e.after.empty()) written.insert(e.t);
    for (Table* t : written)
      for (const auto& u : t->uniques) {
        // Disabled and hypothetical indexes are not checked.
        if (!u.checked) continue;
        std::map<std::string, int> seen;
        // Every row the filter takes is counted by its key, written rows included. A written row
        // whose key counts twice is refused, so a clash within one INSERT is found as well as a
        // clash with an older row; two NULL keys clash too.
        for (const auto& [k, row] : t->keyed)
          if (takes(*t, u, row)) seen[joined_key(*t, row, u.at)]++;
        for (const Effect& e : effects) {
          if (e.t != t) continue;
          for (const auto& row : e.after) {
            // Only written rows are refused; older rows that share a key with each other are left
            // alone.
            if (!takes(*t, u, row) || seen[joined_key(*t, row, u.at)] < 2) continue;
            const std::string shown = key_text(*t, row, u.at);
            // A unique index refuses with 2601 and a unique constraint with 2627.
            if (u.index)
              throw Refusal{2601, "Cannot insert duplicate key row in object '" + t->qualified() +
                                      "' with unique index '" + u.name +
                                      "'. The duplicate key value is (" + shown + ")."};
            throw Refusal{2627, "Violation of UNIQUE KEY constraint '" + u.name +
                                    "'. Cannot insert duplicate key in object '" + t->qualified() +
                                    "'. The duplicate key value is (" + shown + ")."};
          }
        }
      }
  }

  // The enabled triggers of the tables the effects changed, in order: each
  // inserts one row per row it saw into its target table.
  void fire(const std::vector<Effect>& effects) {
    for (const Effect& e : effects) {
      // A trigger's own statement may change the table's list; copy it.
      const std::vector<KeptTrigger> triggers = e.t->declared.triggers;
      for (const KeptTrigger& tr : triggers) {
        // A trigger fires only when it is enabled, its event matches and the effect saw at least
        // one row, so an UPDATE matching no rows fires nothing.
        const bool fires =
            tr.enabled && ((e.event == 'I' && tr.on_insert) || (e.event == 'U' && tr.on_update) ||
                           (e.event == 'D' && tr.on_delete));
        const size_t count = e.event == 'D' ? e.before.size() : e.after.size();
        if (!fires || count == 0) continue;
        try {
          // Only the INSERTs that triggers make into their targets add to nesting. At depth 32 the
          // next trigger is refused with 217.
          if (nesting >= 32)
            throw Refusal{217,
                          "Maximum stored procedure, function, trigger, or view nesting level "
                          "exceeded (limit 32).",
                          false};
          // A trigger may do all three, in this order: insert into its target, return a result,
          // raise its message.
          if (!tr.target_table.empty()) insert_into_target(tr, e, count);
          if (!tr.result_columns.empty()) return_result(tr, e, count);
          if (!tr.raise_column.empty()) raise_error(tr, e, count);
        } catch (Refusal& r) {
          // Any refusal inside a trigger, its own or from the statement it ran, is marked so that
          // answer() ends the batch and rolls the transaction back.
          r.aborts_batch = true;
          throw;
        }
      }
    }
  }

  // The value `v` of a trigger takes for row `r` of `e`.
  Literal trigger_literal(const KeptTriggerValue& v, const Effect& e, size_t r) const {
    using Kind = KeptTriggerValue::Kind;
    // An INSERT has only inserted, a DELETE only deleted, and an UPDATE has both, the pair at r.
    const std::vector<Value>* inserted = e.event == 'D' ? nullptr : &e.after[r];
    const std::vector<Value>* deleted = e.event == 'I' ? nullptr : &e.before[r];
    // A Row value reads inserted when there is one, and deleted otherwise.
    const std::vector<Value>* from = v.kind == Kind::Inserted  ? inserted
                                     : v.kind == Kind::Deleted ? deleted
                                                               : (inserted ? inserted : deleted);
    if (v.kind == Kind::Text) return {Literal::Text, v.text};
    if (v.kind == Kind::Null) return {};
    if (v.kind == Kind::Event)
      return {Literal::Text, e.event == 'I' ? "INSERT" : e.event == 'U' ? "UPDATE" : "DELETE"};
    // A column of a side the event lacks is NULL, e.g. deleted.c in an INSERT trigger.
    if (!from) return {};
    // The kept value is turned back into a literal, so insert_rows converts it into the target
    // column's type.
    return literal_of(*e.t, size_t(e.t->column(v.text)), (*from)[size_t(e.t->column(v.text))]);
  }

  // SELECT ... FROM inserted: a result set ended by DONEINPROC.
  void return_result(const KeptTrigger& tr, const Effect& e, size_t count) {
    Item start;
    start.kind = Item::ResultStart;
    // Every result column is described as a nullable nvarchar(400), whatever its values.
    for (const auto& name : tr.result_columns)
      start.columns.push_back({name, parse_type("nvarchar(400)"), true});
    trigger_items.push_back(start);
    for (size_t r = 0; r < count; r++) {
      Item row;
      row.kind = Item::Row;
      for (const auto& v : tr.result_values) {
        const Literal lit = trigger_literal(v, e, r);
        Value cell;
        cell.null = lit.kind == Literal::Null;
        cell.bytes = lit.text;
        row.cells.push_back(cell);
      }
      trigger_items.push_back(row);
    }
    Item end;
    end.kind = Item::ResultEnd;
    // The result ends with a DONEINPROC, as one returned from inside a trigger does.
    end.in_proc = true;
    trigger_items.push_back(end);
  }

  // RAISERROR without ROLLBACK: the message only; the statement stands.
  void raise_error(const KeptTrigger& tr, const Effect& e, size_t count) {
    const size_t c = size_t(e.t->column(tr.raise_column));
    for (size_t r = 0; r < count; r++) {
      const Value& v = e.event == 'D' ? e.before[r][c] : e.after[r][c];
      // Only the first row whose column shows raise_value raises. The message has number 50000,
      // severity 16 and the trigger's name as its procedure.
      if (v.null || cell_text(*e.t, c, v) != tr.raise_value) continue;
      Item it;
      it.kind = Item::Message;
      it.message.number = 50000;
      it.message.severity = 16;
      it.message.text = tr.raise_message;
      it.message.procedure = tr.name;
      trigger_items.push_back(std::move(it));
      // raised lets a TRY block in answer() treat the message as an error, although the statement
      // stands.
      raised = true;
      return;
    }
  }

  // The INSERT into the trigger's target table, one row per row it saw.
  void insert_into_target(const KeptTrigger& tr, const Effect& e, size_t count) {
    Table* target = find(tr.target_schema, tr.target_table);
    if (!target)
      throw Refusal{208, "Invalid object name '" + tr.target_schema + "." + tr.target_table + "'."};
    std::vector<int> columns;
    for (const auto& name : tr.target_columns) {
      int c = target->column(name);
      if (c < 0) throw Refusal{207, "Invalid column name '" + name + "'.", false};
      columns.push_back(c);
    }
    std::vector<std::vector<Literal>> rows;
    for (size_t r = 0; r < count; r++) {
      std::vector<Literal> lits;
      for (const auto& v : tr.values) lits.push_back(trigger_literal(v, e, r));
      rows.push_back(std::move(lits));
    }
    // The guard decrements nesting on every exit, a throw included. While it is raised,
    // insert_rows's run() keeps its undo entries for the statement that fired the trigger.
    nesting++;
    struct Out {
      int& n;
      ~Out() { n--; }
    } out{nesting};
    // Connection -1 marks a trigger's insert, which IDENTITY_INSERT does not cover.
    insert_rows(-1, *target, columns, rows);
  }

  // A kept value as the literal that writes it.
  static Literal literal_of(const Table& t, size_t c, const Value& v) {
    if (v.null) return {};
    const SqlType type = t.specs[c].type.type;
    // Binary values go back as bytes; text, date-time and uniqueidentifier values as their text;
    // anything else as a number in style-2 text, so money keeps four decimals.
    if (is_binary(type)) return {Literal::Binary, v.bytes};
    if (is_text(type) || is_temporal(type) || type == SqlType::UniqueIdentifier)
      return {Literal::Text, cell_text(t, c, v)};
    return {Literal::Number, server_text(t.specs[c].type, v, 2)};
  }

  // ---- statements: each returns its row count, or throws a Refusal.

  uint64_t insert(int connection, Parser& p) {
    p.word("INTO");
    auto parts = p.name();
    Table* t = find(parts);
    if (!t) throw Refusal{208, "Invalid object name '" + parts.back() + "'.", false};
    std::vector<int> columns;
    if (p.take_punct("(")) {
      do {
        std::string name = p.column_name();
        int c = t->column(name);
        if (c < 0) throw Refusal{207, "Invalid column name '" + name + "'.", false};
        columns.push_back(c);
      } while (p.take_punct(","));
      p.punct(")");
    } else {
      // Without a column list, VALUES fills every column in table order except the identity,
      // computed and hidden columns and those in the column set. Rowversion and period columns
      // stay in the list.
      for (size_t c = 0; c < t->specs.size(); c++)
        if (int(c) != t->identity && !t->computed[c] && !t->declared.columns[c].hidden &&
            !in_set(*t, c))
          columns.push_back(int(c));
    }
    p.word("VALUES");
    std::vector<std::vector<Literal>> rows;
    do {
      p.punct("(");
      std::vector<Literal> row;
      do row.push_back(p.expression());
      while (p.take_punct(","));
      p.punct(")");
      // A row whose value count differs from the column count refuses the whole statement with 110
      // before anything is written.
      if (row.size() != columns.size())
        throw Refusal{110,
                      "There are fewer columns in the INSERT statement than values specified in "
                      "the VALUES clause. The number of values in the VALUES clause must match "
                      "the number of columns specified in the INSERT statement.",
                      false};
      rows.push_back(std::move(row));
    } while (p.take_punct(","));
    // Anything after the last VALUES row, such as a further statement not split off by a ;, is
    // unsupported.
    if (!p.done()) throw Unsupported{"more after VALUES"};
    return insert_rows(connection, *t, columns, rows);
  }

  // An INSERT of `rows` (literals for `columns`) into t; connection -1: a
  // trigger's, which no IDENTITY_INSERT switch covers.
  uint64_t insert_rows(int connection, Table& table, const std::vector<int>& columns,
                       const std::vector<std::vector<Literal>>& rows) {
    Table* t = &table;
    // The refusals come in this order: 360 for the set and a sparse column, the history table,
    // explicit period values, 271 for computed columns, 273 for explicit rowversion values, then
    // IDENTITY_INSERT's 544 or 545. All come before any row is built.
    refuse_both(*t, columns);
    refuse_versioned(*t, 'I');
    // DEFAULT in a period column passes; any other value asks versioning whether to refuse it.
    for (size_t k = 0; k < columns.size(); k++)
      for (const auto& lits : rows)
        if (lits[k].kind != Literal::Default && t->versioning->period(size_t(columns[k])))
          refuse_versioned(*t, 'I', columns[k]);
    // A computed column in the list is refused, whatever value it is given.
    for (int c : columns)
      if (t->computed[size_t(c)])
        throw Refusal{271,
                      "The column \"" + t->specs[size_t(c)].name +
                          "\" cannot be modified because it is either a computed column or is "
                          "the result of a UNION operator.",
                      false};
    for (size_t k = 0; k < columns.size(); k++)
      if (columns[k] == t->rowversion)
        for (const auto& lits : rows)
          if (lits[k].kind != Literal::Default)
            throw Refusal{273,
                          "Cannot insert an explicit value into a timestamp column. Use INSERT "
                          "with a column list to exclude the timestamp column, or insert a "
                          "DEFAULT into the timestamp column.",
                          false};
    const bool explicit_identity =
        t->identity >= 0 && std::find(columns.begin(), columns.end(), t->identity) != columns.end();
    // Only the session's own statements see IDENTITY_INSERT. A trigger's insert (connection -1)
    // never does, so a trigger naming the identity column is refused with 544.
    const std::string on = connection >= 0 && session ? session->identity_insert : "";
    if (explicit_identity && on != t->qualified())
      throw Refusal{544, message_text(544, language(), {t->declared.name}), false};
    if (!explicit_identity && t->identity >= 0 && on == t->qualified())
      throw Refusal{545,
                    "Explicit value must be specified for identity column in table '" +
                        t->declared.name +
                        "' either when IDENTITY_INSERT is set to ON or when a replication "
                        "user is inserting into a NOT FOR REPLICATION identity column.",
                    false};
    // Identity values are counted in next, which is stored back only after run() succeeds, so a
    // refused INSERT hands out none. An explicit value moves the counter past itself: after an
    // explicit 10, the next generated value is 11.
    int64_t next = t->next_identity;
    std::vector<std::vector<Value>> made;
    for (const auto& lits : rows) {
      std::vector<Value> row(t->specs.size());
      std::vector<bool> given(t->specs.size());
      for (size_t k = 0; k < columns.size(); k++) {
        const size_t c = size_t(columns[k]);
        // DEFAULT leaves the column ungiven, so it takes its default below, or NULL.
        if (lits[k].kind == Literal::Default) continue;
        row[c] = written(*t, c, lits[k]);
        given[c] = true;
      }
      // Only columns with a declared default are filled; the rest stay NULL.
      for (size_t c = 0; c < row.size(); c++)
        if (!given[c] && t->defaults[c]) row[c] = *t->defaults[c];
      // A given set writes every sparse column from its XML, overriding any defaults put there.
      if (t->column_set >= 0 && given[size_t(t->column_set)]) write_column_set(*t, row);
      if (t->identity >= 0) {
        Value& id = row[size_t(t->identity)];
        if (!explicit_identity) {
          id.null = false;
          id.i = next++;
        } else if (id.null) {
          // An explicit NULL, or DEFAULT, for the identity column is refused with 339.
          throw Refusal{339, "DEFAULT or NULL are not allowed as explicit identity values.", false};
        } else {
          next = std::max<int64_t>(next, id.i + 1);
        }
      }
      // finish() fills the server's own columns before the NOT NULL check, so they are checked
      // too.
      finish(*t, row);
      // A NOT NULL column that got no value and has no default gives 515 for the whole INSERT.
      for (size_t c = 0; c < row.size(); c++)
        if (row[c].null && !t->specs[c].nullable) throw null_into(*t, c, "INSERT");
      made.push_back(std::move(row));
    }
    const uint64_t n = run("INSERT", [&](std::vector<Effect>& effects) {
      Effect e{t, 'I', {}, made};
      // Rows are added one at a time. A duplicate primary key among them refuses the statement,
      // and run() undoes the rows added before it.
      for (auto& row : made) add_row(*t, row);
      effects.push_back(std::move(e));
    });
    t->next_identity = next;
    return n;
  }

  // Whether the filter of unique key `u` takes `row`.
  bool takes(Table& t, const Table::Unique& u, const std::vector<Value>& row) {
    if (u.filter.empty()) return true;
    // The filter is read as a WHERE clause on every call; make_table has already proved that it
    // reads.
    const auto tokens = tokenize("WHERE " + u.filter);
    Parser p(tokens, 0, tokens.size());
    for (const Predicate& pred : where(t, p)) {
      const size_t c = size_t(pred.column);
      // `c IS NULL` takes only NULLs. `c = v` takes a row only when the cell is not NULL and
      // compares equal to v converted into the column.
      if (pred.is_null != row[c].null) return false;
      if (pred.is_null) continue;
      const Value wanted = convert(t, c, pred.value);
      // A filter value that converts to NULL takes no row.
      if (wanted.null || comparable(t, c, row[c]) != comparable(t, c, wanted)) return false;
    }
    return true;
  }

  // SQL Server compares no xml, text, ntext, image, geography or geometry
  // value with =: the statement is refused as it compiles.
  static void refuse_equal(const Table& t, size_t c) {
    const SqlType type = t.specs[c].type.type;
    const std::string name = t.specs[c].type.text();
    // Comparing xml with = gives 305, text, ntext and image give 402, and geography and geometry
    // give 403. All are compile refusals without 3621.
    if (type == SqlType::Xml)
      throw Refusal{305,
                    "The XML data type cannot be compared or sorted, except when using the IS "
                    "NULL operator.",
                    false};
    if (type == SqlType::Text || type == SqlType::NText || type == SqlType::Image)
      throw Refusal{402,
                    "The data types " + name + " and " +
                        (type == SqlType::Image ? "varbinary" : "nvarchar") +
                        " are incompatible in the equal to operator.",
                    false};
    if (type == SqlType::Geography || type == SqlType::Geometry)
      throw Refusal{
          403,
          "Invalid operator for data type. Operator equals equal to, type equals " + name + ".",
          false};
  }

  std::vector<Predicate> where(Table& t, Parser& p) {
    std::vector<Predicate> out;
    if (!p.take_word("WHERE")) return out;
    do {
      // [c], or CAST([c] AS nvarchar(max)); in DATALENGTH(...); COLLATE.
      const bool datalength = p.take_word("DATALENGTH");
      if (datalength) p.punct("(");
      const bool cast = p.take_word("CAST");
      if (cast) p.punct("(");
      std::string name = p.column_name();
      if (cast) {
        p.word("AS");
        if (!p.is_word("NVARCHAR")) throw Unsupported{"a CAST of a column to other than nvarchar"};
        p.type();
        p.punct(")");
      }
      if (datalength) p.punct(")");
      int c = t.column(name);
      if (c < 0) throw Refusal{207, "Invalid column name '" + name + "'.", false};
      Predicate pred{c, {}};
      pred.datalength = datalength;
      pred.wide = cast;
      // The next token's text is taken as the collation's name.
      if (p.take_word("COLLATE")) pred.collation = p.next().text;
      // IS NULL is read only without DATALENGTH; otherwise an = must follow.
      if (!datalength && p.take_word("IS")) {
        p.word("NULL");
        pred.is_null = true;
      } else {
        p.punct("=");
        if (datalength && p.take_word("DATALENGTH")) {
          p.punct("(");
          const Literal lit = p.expression();
          p.punct(")");
          // DATALENGTH(c) = DATALENGTH(NULL) picks no row. The one predicate returned holds a NULL
          // value, which matching_keys() treats as matching nothing.
          if (lit.kind == Literal::Null) return {{c, {}}};  // = NULL: no row
          // A binary literal's length is its byte count; any other literal takes two bytes per
          // UTF-16 unit, so N'ab' gives 4.
          pred.length =
              lit.kind == Literal::Binary ? int64_t(lit.text.size()) : 2 * utf16_units(lit.text);
        } else if (datalength) {
          const Token& n = p.next();
          if (n.kind != Token::Number) throw Unsupported{"DATALENGTH = no number"};
          pred.length = std::stoll(n.text);
        } else {
          // A column cast to nvarchar compares as text, so the type checks of = are skipped for
          // it.
          if (!cast) refuse_equal(t, size_t(c));
          pred.value = p.expression();
        }
      }
      out.push_back(std::move(pred));
    } while (p.take_word("AND"));
    return out;
  }

  static int64_t utf16_units(std::string_view text) {
    int64_t n = 0;
    // A code point above U+FFFF counts two units, as a surrogate pair.
    for (const char* q = text.data(); q < text.data() + text.size(); q = g_utf8_next_char(q))
      n += g_utf8_get_char(q) > 0xFFFF ? 2 : 1;
    return n;
  }

  // The bytes DATALENGTH gives of a kept value; `wide`: of it as nvarchar.
  static int64_t datalength(const Table& t, size_t c, const Value& v, bool wide) {
    const SqlType type = t.specs[c].type.type;
    // A type that is not text gives its stored byte count.
    if (!is_text(type)) return int64_t(v.bytes.size());
    if (wide || type == SqlType::NChar || type == SqlType::NVarChar || type == SqlType::NText ||
        type == SqlType::Xml)
      return 2 * utf16_units(v.bytes);
    // char, varchar and text give their character count.
    return int64_t(g_utf8_strlen(v.bytes.data(), gssize(v.bytes.size())));
  }

  // The keys of the rows the predicates pick, in table order.
  std::vector<std::string> matching_keys(Table& t, const std::vector<Predicate>& preds) {
    // wanted holds the plain equalities, each with its converted value.
    std::vector<std::pair<int, Value>> wanted;
    std::vector<const Predicate*> tests;  // under another collation, or of lengths
    std::vector<Value> tested;            // the values of those under a collation
    for (const auto& pred : preds) {
      // Predicates with a collation or a DATALENGTH are tested row by row. Only the collation ones
      // still get a converted value, kept in tested in the same order.
      if (pred.collation || pred.datalength) {
        tests.push_back(&pred);
        if (pred.datalength) continue;
      }
      Value v;
      if (!pred.is_null) {
        try {
          v = convert(t, size_t(pred.column), pred.value);
        } catch (const Refusal& r) {
          // A value too long for the column matches no row; the statement does not fail.
          if (r.number == 2628) return {};  // longer than the column: no row has it
          throw;
        }
        // = NULL matches no row.
        if (v.null) return {};  // = NULL is true for no row
      }
      if (pred.collation) {
        tested.push_back(v);
        continue;
      }
      wanted.emplace_back(pred.column, v);
    }
    auto matches = [&](const std::vector<Value>& row) {
      for (const auto& [c, v] : wanted)
        if (comparable(t, size_t(c), row[size_t(c)]) != comparable(t, size_t(c), v)) return false;
      // with advances only on collation predicates, so tested[with] is the value of tests[k].
      for (size_t k = 0, with = 0; k < tests.size(); ++k) {
        const Predicate& pred = *tests[k];
        const Value& cell = row[size_t(pred.column)];
        // A NULL cell fails every collation and DATALENGTH test.
        if (cell.null) return false;
        if (pred.datalength) {
          if (datalength(t, size_t(pred.column), cell, pred.wide) != pred.length) return false;
          continue;
        }
        const Value& v = tested[with++];
        // A COLLATE on a column that is not text compares as a plain =.
        if (!is_text(t.specs[size_t(pred.column)].type.type)) {
          if (comparable(t, size_t(pred.column), cell) != comparable(t, size_t(pred.column), v))
            return false;
          continue;
        }
        // Both sides are folded under the named collation and the column's own is ignored: in a
        // case-insensitive column, c COLLATE Latin1_General_CS_AS = 'abc' does not take 'ABC'.
        const Collation rule = collation_of(*pred.collation);
        if (fold(cell.bytes, rule) != fold(v.bytes, rule)) return false;
      }
      return true;
    };
    std::vector<std::string> out;
    // The key itself: one look-up.
    if (!t.key_at.empty() && tests.empty() && wanted.size() == t.key_at.size()) {
      // The key's values go into a probe row at their own columns, so joined_key() builds the same
      // key the map uses.
      std::vector<Value> probe(t.specs.size());
      bool whole = true;
      for (size_t c : t.key_at) {
        auto it = std::find_if(wanted.begin(), wanted.end(),
                               [&](const auto& w) { return size_t(w.first) == c; });
        // When an equality names a column outside the key, or one key column twice, the key is not
        // whole and the scan below runs instead.
        if (it == wanted.end())
          whole = false;
        else
          probe[c] = it->second;
      }
      if (whole) {
        std::string key = joined_key(t, probe, t.key_at);
        if (t.keyed.count(key)) out.push_back(key);
        return out;
      }
    }
    // The scan runs in map order, so the keys come in the table's order.
    for (const auto& [k, row] : t.keyed)
      if (matches(row)) out.push_back(k);
    return out;
  }

  std::vector<Value>& row_at(Table& t, const std::string& key) { return t.keyed.at(key); }

  // TOP (n) after DELETE or UPDATE: at most n of the rows matched, in the
  // table's order; none: all.
  static size_t top(Parser& p) {
    // SIZE_MAX means no limit.
    if (!p.take_word("TOP")) return SIZE_MAX;
    p.punct("(");
    const Token& n = p.next();
    // TOP takes only a whole number in parentheses: TOP (5) caps the rows, while TOP 5 and TOP
    // (1.5) are not read.
    if (n.kind != Token::Number || n.text.find_first_not_of("0123456789") != std::string::npos)
      throw Unsupported{"TOP of no whole number"};
    p.punct(")");
    return size_t(std::stoull(n.text));
  }

  uint64_t update(Parser& p) {
    const size_t limit = top(p);
    auto parts = p.name();
    Table* t = find(parts);
    if (!t) throw Refusal{208, "Invalid object name '" + parts.back() + "'.", false};
    // The history-table refusal comes before the SET list is read.
    refuse_versioned(*t, 'U');
    p.word("SET");
    std::vector<std::pair<int, Literal>> sets;
    do {
      std::string name = p.column_name();
      int c = t->column(name);
      if (c < 0) throw Refusal{207, "Invalid column name '" + name + "'.", false};
      // The identity column gives 8102, a computed column 271 and the rowversion 272; versioning
      // may refuse a period column.
      if (c == t->identity)
        throw Refusal{8102, "Cannot update identity column '" + name + "'.", false};
      if (t->computed[size_t(c)])
        throw Refusal{271,
                      "The column \"" + t->specs[size_t(c)].name +
                          "\" cannot be modified because it is either a computed column or is "
                          "the result of a UNION operator.",
                      false};
      if (c == t->rowversion) throw Refusal{272, "Cannot update a timestamp column.", false};
      refuse_versioned(*t, 'U', c);
      p.punct("=");
      sets.emplace_back(c, p.expression());
    } while (p.take_punct(","));
    std::vector<int> set_columns;
    for (const auto& [c, lit] : sets) set_columns.push_back(c);
    refuse_both(*t, set_columns);
    // Whether the UPDATE assigns the set; then its XML is written into the sparse columns of each
    // row.
    const bool writes_set =
        std::find(set_columns.begin(), set_columns.end(), t->column_set) != set_columns.end();
    auto preds = where(*t, p);
    if (!p.done()) throw Unsupported{"more after WHERE"};
    // Every new value is converted and NOT NULL-checked once, before any row is touched. So an
    // UPDATE that matches no row still refuses a bad value.
    std::vector<Value> values;
    for (const auto& [c, lit] : sets) {
      // DEFAULT takes the column's default, or NULL when it has none.
      if (lit.kind == Literal::Default)
        values.push_back(t->defaults[size_t(c)] ? *t->defaults[size_t(c)] : Value{});
      else
        values.push_back(written(*t, size_t(c), lit));
      if (values.back().null && !t->specs[size_t(c)].nullable)
        throw null_into(*t, size_t(c), "UPDATE");
    }
    auto keys = matching_keys(*t, preds);
    // TOP keeps the first n matches in the table's map order.
    if (keys.size() > limit) keys.resize(limit);
    return run("UPDATE", [&](std::vector<Effect>& effects) {
      Effect e{t, 'U', {}, {}};
      std::vector<std::pair<std::string, std::vector<Value>>> changed;
      for (const auto& key : keys) {
        std::vector<Value> row = row_at(*t, key);
        e.before.push_back(row);
        // The row's SET values go in first. Then the set's XML, when assigned, rewrites the sparse
        // columns, and finish() fills the server's own columns.
        for (size_t k = 0; k < sets.size(); k++) row[size_t(sets[k].first)] = values[k];
        if (writes_set) write_column_set(*t, row);
        finish(*t, row);
        e.after.push_back(row);
        changed.emplace_back(key, std::move(row));
      }
      replace(*t, changed);
      effects.push_back(std::move(e));
    });
  }

  uint64_t remove(Parser& p) {
    const size_t limit = top(p);
    // FROM is optional, so DELETE t and DELETE FROM t read alike.
    p.take_word("FROM");
    auto parts = p.name();
    Table* t = find(parts);
    if (!t) throw Refusal{208, "Invalid object name '" + parts.back() + "'.", false};
    refuse_versioned(*t, 'D');
    auto preds = where(*t, p);
    if (!p.done()) throw Unsupported{"more after WHERE"};
    auto keys = matching_keys(*t, preds);
    if (keys.size() > limit) keys.resize(limit);
    return run("DELETE", [&](std::vector<Effect>& effects) {
      Effect e{t, 'D', {}, {}};
      for (const auto& key : keys) {
        // Each row is copied into the effect before it is erased.
        e.before.push_back(row_at(*t, key));
        erase(*t, key);
      }
      effects.push_back(std::move(e));
    });
  }

  // A SELECT: its result items.
  void select(Parser& p, std::vector<Item>& items) {
    struct Output {
      int column;  // -1: COUNT(*)
      std::string name;
      bool converted = false;
      int style = 0;
    };
    std::vector<Output> outputs;
    bool star = false;
    do {
      if (p.take_punct("*")) {
        star = true;
        continue;
      }
      // Only COUNT(*) is read; COUNT of a column is not.
      if (p.is_word("COUNT")) {
        p.next();
        p.punct("(");
        p.punct("*");
        p.punct(")");
        outputs.push_back({-1, ""});
      } else if (p.is_word("CONVERT")) {
        p.next();
        p.punct("(");
        const Token& type = p.next();
        // Only CONVERT to nvarchar is read, with an optional style number.
        if (upper(type.text) != "NVARCHAR") throw Unsupported{"CONVERT to " + type.text};
        p.type_rest();
        p.punct(",");
        // The table is not known yet, so the column is kept by name and resolved after FROM.
        Output o{0, p.column_name(), true};
        if (p.take_punct(",")) o.style = std::stoi(p.next().text);
        p.punct(")");
        outputs.push_back(o);
        outputs.back().column = -2;  // resolved below
        outputs.back().name = o.name;
      } else {
        outputs.push_back({-2, p.column_name()});
      }
      if (p.take_word("AS")) {
        std::string alias = p.column_name();
        // An alias on COUNT(*) is simply its name. On a column, the alias is joined after "\x1f",
        // so the source name stays for the lookup below.
        outputs.back().name = outputs.back().column == -1 ? alias : outputs.back().name;
        if (outputs.back().column == -1) continue;
        // The alias names the result column; the source column stays.
        outputs.back().name += "\x1f" + alias;
      }
    } while (p.take_punct(","));
    p.word("FROM");
    auto parts = p.name();
    Table* t = find(parts);
    if (!t) throw Refusal{208, "Invalid object name '" + parts.back() + "'.", false};
    auto preds = where(*t, p);
    std::vector<std::pair<int, bool>> order;  // column, descending
    if (p.take_word("ORDER")) {
      p.word("BY");
      do {
        if (p.take_punct("(")) {
          // (SELECT NULL): the table's own order.
          while (!p.take_punct(")")) p.next();
          continue;
        }
        std::string name = p.column_name();
        int c = t->column(name);
        if (c < 0) throw Refusal{207, "Invalid column name '" + name + "'.", false};
        bool desc = p.take_word("DESC");
        if (!desc) p.take_word("ASC");
        order.emplace_back(c, desc);
      } while (p.take_punct(","));
    }
    // OFFSET n ROWS [FETCH NEXT m ROWS ONLY], with ROW and FIRST read as well. A fetch of -1 means
    // every row after the offset.
    int64_t offset = 0, fetch = -1;
    if (p.take_word("OFFSET")) {
      offset = std::stoll(p.next().text);
      if (!p.take_word("ROWS")) p.word("ROW");
      if (p.take_word("FETCH")) {
        if (!p.take_word("NEXT")) p.word("FIRST");
        fetch = std::stoll(p.next().text);
        if (!p.take_word("ROWS")) p.word("ROW");
        p.word("ONLY");
      }
    }
    if (!p.done()) throw Unsupported{"more after the SELECT"};

    std::vector<ColumnSpec> specs;
    struct Pick {
      int column;
      bool converted;
      int style;
    };
    // Star columns come first, then the listed outputs, in the order written.
    std::vector<Pick> picks;
    if (star)
      for (size_t c = 0; c < t->specs.size(); c++) {
        // SELECT * gives the column set in place of its sparse columns.
        if (t->declared.columns[c].hidden || in_set(*t, c)) continue;
        specs.push_back(t->specs[c]);
        picks.push_back({int(c), false, 0});
      }
    for (const auto& o : outputs) {
      if (o.column == -1) {
        // COUNT(*) is described as a non-null int.
        specs.push_back({o.name, parse_type("int"), false});
        picks.push_back({-1, false, 0});
        continue;
      }
      std::string source = o.name, alias = o.name;
      size_t sep = o.name.find('\x1f');
      if (sep != std::string::npos) {
        source = o.name.substr(0, sep);
        alias = o.name.substr(sep + 1);
      }
      int c = t->column(source);
      if (c < 0) throw Refusal{207, "Invalid column name '" + source + "'.", false};
      if (o.converted) {
        // A CONVERT output is described as a nullable nvarchar(64) named by its alias.
        specs.push_back({alias, parse_type("nvarchar(64)"), true});
      } else {
        // The table's column, described as SQL Server describes it.
        specs.push_back(t->specs[size_t(c)]);
        specs.back().name = alias;
      }
      picks.push_back({c, o.converted, o.style});
    }

    std::vector<const std::vector<Value>*> rows;
    for (const auto& key : matching_keys(*t, preds)) rows.push_back(&row_at(*t, key));
    // Without ORDER BY, a keyed table's rows are sorted by the key columns and a heap keeps
    // arrival order. The sort is stable, so ties keep map order.
    if (order.empty() && !t->key_at.empty())
      for (size_t c : t->key_at) order.emplace_back(int(c), false);
    if (!order.empty())
      std::stable_sort(rows.begin(), rows.end(), [&](const auto* a, const auto* b) {
        for (const auto& [c, desc] : order) {
          int r = compare(*t, size_t(c), (*a)[size_t(c)], (*b)[size_t(c)]);
          if (r) return desc ? r > 0 : r < 0;
        }
        return false;
      });
    const bool counting =
        std::any_of(picks.begin(), picks.end(), [](auto& k) { return k.column == -1; });
    // The total is taken before OFFSET and FETCH.
    const size_t total = rows.size();
    // With COUNT(*), OFFSET and FETCH are ignored.
    if (!counting) {
      // A negative offset counts as 0. An offset past the end gives no rows, and the fetch is
      // capped at the rows left.
      size_t from = std::min<size_t>(size_t(std::max<int64_t>(offset, 0)), rows.size());
      size_t to = fetch < 0 ? rows.size() : std::min(rows.size(), from + size_t(fetch));
      rows = std::vector<const std::vector<Value>*>(rows.begin() + long(from),
                                                    rows.begin() + long(to));
    }
    Item start;
    start.kind = Item::ResultStart;
    start.columns = specs;
    items.push_back(start);
    auto emit = [&](const std::vector<Value>* row) {
      Item r;
      r.kind = Item::Row;
      for (const auto& pick : picks) {
        if (pick.column == -1) {
          Value v;
          v.null = false;
          // COUNT(*) gives the number of rows the WHERE matched, in the single row sent.
          v.i = int64_t(total);
          r.cells.push_back(v);
        } else if (pick.converted) {
          const Value& v = (*row)[size_t(pick.column)];
          Value text;
          if (!v.null) {
            text.null = false;
            // A converted cell is its text in the chosen style; a NULL stays NULL.
            text.bytes = server_text(t->specs[size_t(pick.column)].type, v, pick.style);
          }
          r.cells.push_back(text);
        } else {
          r.cells.push_back((*row)[size_t(pick.column)]);
        }
      }
      items.push_back(std::move(r));
    };
    if (counting)
      emit(nullptr);
    else
      for (const auto* row : rows) emit(row);
    Item end;
    end.kind = Item::ResultEnd;
    items.push_back(end);
  }

  void identity_insert(int connection, Parser& p) {
    auto parts = p.name();
    Table* t = find(parts);
    // The 1088 message shows schema.name when a schema was written, and the bare name otherwise.
    const std::string shown =
        parts.size() >= 2 ? parts[parts.size() - 2] + "." + parts.back() : parts.back();
    if (!t)
      throw Refusal{1088,
                    "Cannot find the object \"" + shown +
                        "\" because it does not exist or you do not have permissions.",
                    false};
    if (t->identity < 0)
      throw Refusal{8106,
                    "Table '" + t->qualified() +
                        "' does not have the identity property. "
                        "Cannot perform SET operation.",
                    false};
    SessionState& s = *session;
    // Each session has at most one table with IDENTITY_INSERT ON. Turning on another refuses with
    // 8107; turning on the same table again, or off a table that is not on, is no error.
    if (p.take_word("ON")) {
      if (!s.identity_insert.empty() && s.identity_insert != t->qualified())
        throw Refusal{
            8107,
            message_text(8107, s.language, {database + "." + s.identity_insert, t->qualified()}),
            false};
      s.identity_insert = t->qualified();
    } else {
      p.word("OFF");
      if (s.identity_insert == t->qualified()) s.identity_insert.clear();
    }
    if (!p.done()) throw Unsupported{"more after ON or OFF"};
  }

  Table& named_table(const std::vector<std::string>& parts) {
    Table* t = find(parts);
    if (!t)
      throw Refusal{1088,
                    "Cannot find the object \"" + parts.back() +
                        "\" because it does not exist or you do not have permissions.",
                    false};
    return *t;
  }

  // ALL (empty) or a list of [schema.]names.
  std::vector<std::vector<std::string>> trigger_names(Parser& p) {
    std::vector<std::vector<std::string>> names;
    // ALL is returned as no names.
    if (p.take_word("ALL")) return names;
    do names.push_back(p.name());
    while (p.take_punct(","));
    return names;
  }

  // Every trigger named is found before any is switched.
  void switch_triggers(Table& t, const std::vector<std::vector<std::string>>& names, bool enable) {
    std::vector<KeptTrigger*> chosen;
    // No names chooses every trigger of the table.
    for (auto& tr : t.declared.triggers)
      if (names.empty()) chosen.push_back(&tr);
    for (const auto& parts : names) {
      KeptTrigger* found = nullptr;
      // A schema written in a trigger's name must be the table's own, or the trigger is not found.
      const bool schema_ok = parts.size() < 2 || g_ascii_strcasecmp(parts[parts.size() - 2].c_str(),
                                                                    t.declared.schema.c_str()) == 0;
      for (auto& tr : t.declared.triggers)
        if (schema_ok && g_ascii_strcasecmp(tr.name.c_str(), parts.back().c_str()) == 0)
          found = &tr;
      // A trigger not found refuses with 3701, which answer() sends at severity 11.
      if (!found)
        throw Refusal{3701,
                      "Cannot find the trigger '" + parts.back() +
                          "', because it does not exist or you do not have permission.",
                      false};
      chosen.push_back(found);
    }
    // Nothing is switched until every name has been found, so a missing name leaves every trigger
    // as it was.
    for (KeptTrigger* tr : chosen) tr->enabled = enable;
  }

  // Whether statement [b, e) names a kept table.
  bool names_kept(const std::vector<Token>& tokens, size_t b, size_t e) {
    for (size_t k = b; k < e; k++) {
      if (tokens[k].kind != Token::Name && tokens[k].kind != Token::Word) continue;
      // A dotted name is gathered from each Name or Word token, with any parts that follow.
      std::vector<std::string> parts{tokens[k].text};
      size_t j = k + 1;
      while (j + 1 < e && tokens[j].kind == Token::Punct && tokens[j].text == "." &&
             (tokens[j + 1].kind == Token::Name || tokens[j + 1].kind == Token::Word)) {
        parts.push_back(tokens[j + 1].text);
        j += 2;
      }
      // A kept name of two or more parts counts, and so does a bracketed single name. A bare
      // unbracketed word alone does not count, even when it matches a kept table.
      if (parts.size() >= 2 && find(parts)) return true;
      if (tokens[k].kind == Token::Name && parts.size() == 1 && find(parts)) return true;
      // Scanning resumes after the name's last part.
      k = j - 1;
    }
    return false;
  }
};

}  // namespace detail

// ------------------------------------------------------------ the batch

namespace detail {

KeptTables::KeptTables() : impl_(std::make_unique<Impl>()) {}
KeptTables::~KeptTables() = default;

static bool rowversion_type(std::string_view type) {
  // rowversion and timestamp both name the rowversion type, in any case.
  return g_ascii_strcasecmp(std::string(type).c_str(), "rowversion") == 0 ||
         g_ascii_strcasecmp(std::string(type).c_str(), "timestamp") == 0;
}

void KeptTables::add(const KeptTable& declared) {
  // A table may be added only once under its schema and name.
  if (impl_->find(declared.schema, declared.name))
    throw std::invalid_argument("the table " + declared.schema + "." + declared.name +
                                " is kept already");
  // The table is checked and built whole before it joins the others.
  impl_->tables.push_back(impl_->make_table(declared));
  // SQL Server makes the history table a system-versioned table names.
  if (!declared.history_table.empty() &&
      !impl_->find(declared.history_schema, declared.history_table))
    impl_->tables.push_back(impl_->make_table(history_declaration(declared)));
}

Table KeptTables::Impl::make_table(const KeptTable& declared) {
  if (declared.name.empty()) throw std::invalid_argument("a kept table needs a name");
  if (declared.columns.empty()) throw std::invalid_argument("a kept table needs columns");
  Table t;
  t.declared = declared;
  // statement_time is taken anew through system_time, and finish() stamps the declared rows with
  // it.
  statement_time = system_time(statement_time);
  // With no declared key name, the primary key is named PK_ and the table's name.
  t.key_name = declared.key_name.empty() ? "PK_" + declared.name : declared.key_name;
  for (size_t c = 0; c < declared.columns.size(); c++) {
    const KeptColumn& column = declared.columns[c];
    // A rowversion column is stored as binary(8).
    const bool rowversion = rowversion_type(column.type);
    // A computed column may be NULL whatever its operands.
    t.specs.push_back(column_spec(column.name, rowversion ? "binary(8)" : column.type,
                                  column.nullable || !column.computed.empty(), ""));
    // What the result's description tells of the column.
    t.specs.back().identity = column.identity;
    t.specs.back().computed = !column.computed.empty();
    t.specs.back().row_version = rowversion;
    // A text column carries its collation's description, and collation_of() reads the same name
    // for compare() and fold().
    if (is_text(t.specs.back().type.type))
      t.specs.back().collation = &collation_info(column.collation);
    t.collations.push_back(collation_of(column.collation));
    t.defaults.emplace_back();
    if (column.default_value) {
      // Defaults are parsed and rounded once, when the table is declared.
      Value v = parse_value(t.specs[c].type, *column.default_value);
      round_temporal(t.specs[c].type, v);
      t.defaults.back() = v;
    }
    if (column.identity) {
      // At most one identity column, one rowversion column and one column set are allowed.
      if (t.identity >= 0) throw std::invalid_argument("two identity columns");
      t.identity = int(c);
      t.next_identity = column.seed;
    }
    if (rowversion) {
      if (t.rowversion >= 0) throw std::invalid_argument("two rowversion columns");
      t.rowversion = int(c);
    }
    if (column.column_set) {
      if (t.column_set >= 0) throw std::invalid_argument("two column sets");
      // The column set must be a nullable xml.
      if (t.specs[c].type.type != SqlType::Xml || !column.nullable)
        throw std::invalid_argument("the column set " + column.name + " is not a nullable xml");
      t.column_set = int(c);
    }
    // A sparse column must be nullable and must not be an identity or computed column.
    if (column.sparse && (!column.nullable || column.identity || !column.computed.empty()))
      throw std::invalid_argument("the sparse column " + column.name + " is not a nullable plain");
  }
  // The expressions are built once every column's spec exists, so an expression may name a column
  // declared after it.
  for (const KeptColumn& column : declared.columns)
    t.computed.push_back(column.computed.empty()
                             ? nullptr
                             : std::make_shared<const Expression>(column.computed, t.specs));
  // Every table gets a Versioning, whether it is system-versioned or not; its period() and
  // versioned() answer for it.
  t.versioning = std::make_shared<const Versioning>(declared, t.specs);
  for (const auto& key : declared.key) {
    int c = t.column(key);
    if (c < 0) throw std::invalid_argument("no key column \"" + key + "\"");
    t.key_at.push_back(size_t(c));
  }
  for (const auto& u : declared.uniques) {
    Table::Unique unique{u.name, u.index, {}, u.filter, !u.disabled && !u.hypothetical};
    for (const auto& name : u.columns) {
      int c = t.column(name);
      if (c < 0) throw std::invalid_argument("no column \"" + name + "\" for " + u.name);
      unique.at.push_back(size_t(c));
    }
    if (unique.at.empty())
      throw std::invalid_argument("the unique key " + u.name + " needs columns");
    // A filter must read completely as a WHERE clause, and only a unique index may have one.
    if (!u.filter.empty()) {
      bool read = false;
      try {
        const auto tokens = tokenize("WHERE " + u.filter);
        Parser p(tokens, 0, tokens.size());
        where(t, p);
        // The predicates are discarded; reading them only proves the filter is read through to its
        // end.
        read = p.done();
      } catch (...) {
      }
      if (!read || !u.index)
        throw std::invalid_argument("the filter of " + u.name + " is not read: " + u.filter);
    }
    t.uniques.push_back(std::move(unique));
  }
  for (const auto& fk : declared.foreign_keys) {
    if (fk.columns.empty() || fk.columns.size() != fk.referenced_columns.size())
      throw std::invalid_argument("the foreign key " + fk.name + " needs matching columns");
    // Whether the foreign key refers to its own table.
    const bool self =
        g_ascii_strcasecmp(fk.referenced_schema.c_str(), declared.schema.c_str()) == 0 &&
        g_ascii_strcasecmp(fk.referenced_table.c_str(), declared.name.c_str()) == 0;
    // What SQL Server refuses to create (1785, 1761).
    if (self && (fk.on_delete != KeptAction::NoAction || fk.on_update != KeptAction::NoAction))
      throw std::invalid_argument("the foreign key " + fk.name +
                                  " refers to its own table: only NO ACTION");
    for (const auto& name : fk.columns) {
      int c = t.column(name);
      if (c < 0) throw std::invalid_argument("no column \"" + name + "\" for " + fk.name);
      // SET NULL, or SET DEFAULT on a column with no default, is refused on a column that is not
      // nullable.
      for (KeptAction a : {fk.on_delete, fk.on_update})
        if ((a == KeptAction::SetNull || (a == KeptAction::SetDefault && !t.defaults[size_t(c)])) &&
            !t.specs[size_t(c)].nullable)
          throw std::invalid_argument("the foreign key " + fk.name + " sets NULL into \"" + name +
                                      "\", which is not nullable");
    }
  }
  for (const auto& tr : declared.triggers) {
    // Each target or result column of a trigger needs one value.
    if (tr.target_columns.size() != tr.values.size() ||
        tr.result_columns.size() != tr.result_values.size())
      throw std::invalid_argument("the trigger " + tr.name + " needs a value per column");
    if (!tr.raise_column.empty() && t.column(tr.raise_column) < 0)
      throw std::invalid_argument("no column \"" + tr.raise_column + "\" for " + tr.name);
    std::vector<KeptTriggerValue> all = tr.values;
    all.insert(all.end(), tr.result_values.begin(), tr.result_values.end());
    // Every inserted., deleted. and row. value must name a column of the table.
    for (const auto& v : all)
      if ((v.kind == KeptTriggerValue::Kind::Inserted ||
           v.kind == KeptTriggerValue::Kind::Deleted || v.kind == KeptTriggerValue::Kind::Row) &&
          t.column(v.text) < 0)
        throw std::invalid_argument("no column \"" + v.text + "\" for " + tr.name);
  }
  // Rows hold every column, or every column but the server's own.
  size_t writable = 0;
  // Counts the columns a declared row may give when it leaves out the server's own columns.
  for (size_t c = 0; c < t.specs.size(); c++)
    if (!t.computed[c] && int(c) != t.rowversion && !t.versioning->period(c) &&
        int(c) != t.column_set)
      writable++;
  for (const auto& cells : declared.rows) {
    const bool whole = cells.size() == t.specs.size();
    // A row gives either every column or only the writable ones. With id, name and a computed
    // total, a row takes 3 or 2 cells, and in the 2-cell form the total is skipped while reading.
    if (!whole && cells.size() != writable)
      throw std::invalid_argument("a row of " + std::to_string(cells.size()) + " cells for " +
                                  std::to_string(t.specs.size()) + " columns");
    std::vector<Value> row(t.specs.size());
    std::optional<Value> version;
    std::vector<std::pair<size_t, Value>> periods;
    for (size_t c = 0, k = 0; c < t.specs.size(); c++) {
      const bool own = t.computed[c] || int(c) == t.rowversion || t.versioning->period(c) ||
                       int(c) == t.column_set;
      if (own && !whole) continue;
      const auto& cell = cells[k++];
      if (own) {
        // Given rowversion and period values are held aside and put back after finish(), which
        // would otherwise replace them. Computed and set cells in a whole row are ignored.
        if (int(c) == t.rowversion && cell) version = parse_value(t.specs[c].type, *cell);
        if (t.versioning->period(c) && cell)
          periods.emplace_back(c, parse_value(t.specs[c].type, *cell));
        continue;
      }
      if (!cell) {
        if (!t.specs[c].nullable)
          throw std::invalid_argument("NULL in the column \"" + t.specs[c].name +
                                      "\", which is not nullable");
        continue;
      }
      row[c] = parse_value(t.specs[c].type, *cell);
      round_temporal(t.specs[c].type, row[c]);
    }
    try {
      // finish() fills the computed columns, the set and a new rowversion; a refusal there makes
      // the declaration invalid.
      finish(t, row);
    } catch (const Refusal& r) {
      throw std::invalid_argument("a computed column of " + t.qualified() + ": " + r.text);
    }
    for (auto& [c, v] : periods) row[c] = std::move(v);
    if (version) {
      row[size_t(t.rowversion)] = *version;
      uint64_t n = 0;
      for (unsigned char b : version->bytes) n = n << 8 | b;
      // dbts rises to the largest given rowversion, so the values made next are larger.
      dbts = std::max(dbts, n);
    }
    // The identity counter rises above every given identity value.
    if (t.identity >= 0 && !row[size_t(t.identity)].null)
      t.next_identity = std::max<int64_t>(t.next_identity, row[size_t(t.identity)].i + 1);
    std::string key = t.key_at.empty() ? arrival_key(t) : joined_key(t, row, t.key_at);
    // Two declared rows with one primary key are refused, and so are two heap rows only if their
    // arrival keys met, which they never do.
    if (t.keyed.count(key)) throw std::invalid_argument("two rows of one key in " + t.qualified());
    t.keyed.emplace(key, std::move(row));
  }
  for (const auto& u : t.uniques) {
    // Declared rows must keep the unique keys too, NULLs counting as equal.
    std::set<std::string> seen;
    for (const auto& [k, row] : t.keyed)
      if (u.checked && takes(t, u, row) && !seen.insert(joined_key(t, row, u.at)).second)
        throw std::invalid_argument("two rows of one unique key " + u.name + " in " +
                                    t.qualified());
  }
  return t;
}

void KeptTables::hold(std::string needle, std::chrono::milliseconds wait, int times) {
  // A held statement waits at least 1 ms, because a zero wait marks a fail_compile hook.
  impl_->hooks.push_back({std::move(needle), std::max(wait, std::chrono::milliseconds(1)), times});
}

void KeptTables::fail_compile(std::string needle, int times) {
  // A zero wait makes the matching statement fail with 208 as it compiles.
  impl_->hooks.push_back({std::move(needle), std::chrono::milliseconds(0), times});
}

std::optional<std::vector<Item>> KeptTables::answer(int connection, std::string_view batch,
                                                    const std::string& database,
                                                    SessionState& session, const Stall& stall) {
  Impl& d = *impl_;
  // The store serves every connection, so the session and database are set anew for each batch; an
  // empty database means master.
  d.session = &session;
  d.database = database.empty() ? "master" : database;
  std::vector<Item> items;
  auto message = [&](int32_t number, uint8_t severity, const std::string& text, int32_t line) {
    Item it;
    it.kind = Item::Message;
    it.message.number = number;
    it.message.severity = severity;
    it.message.text = text;
    it.message.line = line;
    items.push_back(std::move(it));
  };
  auto statement_end = [&](Item::Kind kind, uint64_t count = 0) {
    Item it;
    it.kind = kind;
    it.count = count;
    items.push_back(std::move(it));
  };

  // A read of the kept tables' keys from the catalog views.
  if (auto keys = answer_key_catalog(d, batch)) {
    d.batches++;
    // A read of catalog views opens an implicit transaction too.
    open_implicit_transaction(session, &d.marks_of(connection));
    return keys;
  }
  // A view, procedure, function or trigger: its body runs to the end of
  // the batch.
  if (auto module = run_module_batch(d, batch)) {
    d.batches++;
    for (const auto& e : module->errors) message(e.number, 16, e.text, 1);
    statement_end(Item::Done);
    // A refused module batch under XACT_ABORT rolls the transaction back.
    if (module->refused() && session.xact_abort)
      abort_transaction(session, &d.marks_of(connection));
    return items;
  }
  std::vector<Token> tokens;
  try {
    // On a tokenize failure, the batch is answered only when it holds "[name]" of some kept table,
    // as error 102 at severity 15; otherwise it is not the kept tables' batch.
    tokens = tokenize(batch);
  } catch (const Unsupported& u) {
    bool named = false;
    for (const Table& t : d.tables)
      named = named || batch.find("[" + t.declared.name + "]") != std::string_view::npos;
    if (!named) return std::nullopt;
    d.batches++;
    message(102, 15, "Incorrect syntax: " + u.why + ".", 1);
    statement_end(Item::Done);
    return items;
  }
  // Statements end at a semicolon outside parentheses.
  std::vector<std::pair<size_t, size_t>> statements;
  size_t begin = 0;
  int depth = 0;
  // Statements split at each ; outside parentheses, and empty statements are dropped: "INSERT ...;
  // ; SELECT ..." gives two.
  for (size_t k = 0; k <= tokens.size(); k++) {
    const bool end = k == tokens.size();
    if (!end && tokens[k].kind == Token::Punct) {
      if (tokens[k].text == "(") depth++;
      if (tokens[k].text == ")") depth--;
    }
    if (end || (depth == 0 && tokens[k].kind == Token::Punct && tokens[k].text == ";")) {
      if (k > begin) statements.emplace_back(begin, k);
      begin = k + 1;
    }
  }
  auto is_word = [&](size_t k, const char* w) {
    return k < tokens.size() && tokens[k].kind == Token::Word &&
           g_ascii_strcasecmp(tokens[k].text.c_str(), w) == 0;
  };
  // Transaction and session control statements, which a batch may hold alone and still be answered
  // here.
  auto control = [&](size_t b) {
    return is_word(b, "BEGIN") || is_word(b, "COMMIT") || is_word(b, "ROLLBACK") ||
           is_word(b, "SAVE") || (is_word(b, "IF") && is_word(b + 1, "@@TRANCOUNT")) ||
           (is_word(b, "SET") &&
            (is_word(b + 1, "XACT_ABORT") || is_word(b + 1, "IDENTITY_INSERT")));
  };
  // ALTER TABLE t {ENABLE | DISABLE} TRIGGER: other ALTER TABLEs are DDL.
  auto switches_triggers = [&](size_t b, size_t e) {
    for (size_t k = b + 1; k + 1 < e; k++)
      if ((is_word(k, "ENABLE") || is_word(k, "DISABLE")) && is_word(k + 1, "TRIGGER")) return true;
    return false;
  };
  // Whether a statement opens an implicit transaction: a SELECT only with a FROM, an ALTER unless
  // it switches triggers, and each listed DML and DDL word.
  auto opens_transaction = [&](size_t b, size_t e, const std::string& first) {
    if (first == "SELECT") {
      for (size_t k = b + 1; k < e; k++)
        if (is_word(k, "FROM")) return true;
      return false;
    }
    if (first == "ALTER") return !switches_triggers(b, e);
    for (const char* w : {"INSERT", "UPDATE", "DELETE", "MERGE", "TRUNCATE", "CREATE", "DROP",
                          "GRANT", "REVOKE", "DENY"})
      if (first == w) return true;
    return false;
  };
  // all_control starts false for a batch with no statements, so an empty batch is not answered.
  bool named = false, all_control = !statements.empty();
  for (const auto& [b, e] : statements) {
    named = named || d.names_kept(tokens, b, e) ||
            ddl_names_kept(d, batch.substr(tokens[b].begin, tokens[e - 1].end - tokens[b].begin));
    all_control = all_control && control(b);
  }
  // A batch is answered when any statement names a kept table, by its tokens or through the DDL
  // reader, or when every statement is a control statement.
  if (!named && !all_control) return std::nullopt;
  d.batches++;

  TransactionMarks& marks = d.marks_of(connection);
  // A data statement's end: what its triggers sent, then its DONE.
  uint64_t counted = 0;  // the count of the statement that ran last
  // A data statement's reply: its triggers' items come first, then its row count.
  auto data_end = [&](uint64_t count) {
    for (auto& it : d.trigger_items) items.push_back(std::move(it));
    d.trigger_items.clear();
    statement_end(Item::RowCount, count);
    counted = count;
  };
  // The TRY/CATCH blocks around the statements: an error inside TRY is not
  // sent, the rest of the TRY is passed over and CATCH runs; THROW in it
  // sends the error and ends the batch. Not nested.
  enum class Step { statement, begin_try, end_try, begin_catch, end_catch };
  struct Part {
    Step step;
    size_t b = 0, e = 0;
  };
  std::vector<Part> parts;
  // BEGIN/END TRY and CATCH at the start of a statement split off as steps, so "END TRY BEGIN
  // CATCH SELECT 1" gives two steps and one statement.
  for (auto [b, e] : statements) {
    while (b + 1 < e && (is_word(b, "BEGIN") || is_word(b, "END")) &&
           (is_word(b + 1, "TRY") || is_word(b + 1, "CATCH"))) {
      const bool begin = is_word(b, "BEGIN"), try_block = is_word(b + 1, "TRY");
      parts.push_back({try_block ? (begin ? Step::begin_try : Step::end_try)
                                 : (begin ? Step::begin_catch : Step::end_catch)});
      b += 2;
    }
    if (b < e) parts.push_back({Step::statement, b, e});
  }
  bool in_try = false, to_catch = false, skip_catch = false, in_catch = false;
  // An error inside TRY that would have ended the transaction leaves it
  // uncommittable (XACT_STATE() -1) instead.
  bool doomed = false;
  std::optional<ServerMessage> caught;
  uint64_t rowcount = 0;  // @@ROWCOUNT
  for (Part part : parts) {
    if (part.step != Step::statement) {
      if (part.step == Step::begin_try) {
        in_try = true;
        // A new TRY forgets any error caught before.
        caught.reset();
      } else if (part.step == Step::end_try) {
        in_try = to_catch = false;
        // When nothing was caught, the CATCH block that follows is passed over.
        skip_catch = !caught;
      } else if (part.step == Step::begin_catch) {
        // The CATCH block runs only when its TRY caught an error.
        in_catch = !skip_catch;
      } else {
        in_catch = skip_catch = false;
      }
      continue;
    }
    // to_catch passes over the rest of a TRY after an error, and skip_catch passes over a CATCH
    // that has nothing to handle.
    if (to_catch || skip_catch) continue;
    size_t b = part.b;
    const size_t e = part.e;
    // IF XACT_STATE() <op> n: 1 a transaction that may commit, -1 one that
    // must roll back, 0 none.
    if (is_word(b, "IF") && is_word(b + 1, "XACT_STATE")) {
      Parser cond(tokens, b + 2, e);
      // XACT_STATE(): 0 without a transaction, -1 when doomed, 1 otherwise.
      const int state = session.trancount == 0 ? 0 : doomed ? -1 : 1;
      std::string op;
      long n = 0;
      // Only `XACT_STATE() = n` and `<> n`, with an optional minus sign, are read.
      if (cond.take_punct("(") && cond.take_punct(")")) {
        while (cond.is_punct("<") || cond.is_punct(">") || cond.is_punct("="))
          op += cond.next().text;
        const bool negative = cond.take_punct("-");
        if (cond.peek() && cond.peek()->kind == Token::Number)
          n = std::strtol(cond.next().text.c_str(), nullptr, 10) * (negative ? -1 : 1);
        else
          op.clear();
      }
      // Any other test is answered with a 50000 message and a DONE.
      if (op != "=" && op != "<>") {
        message(50000, 16, "tarvex-tds-server: no such XACT_STATE() test", 1);
        statement_end(Item::Done);
        continue;
      }
      // When the condition is false, the statement after IF is passed over with a plain DONE.
      if ((op == "=") != (state == n)) {
        statement_end(Item::Done);
        continue;
      }
      // When it is true, the statement after the condition runs as if it stood alone.
      b = cond.position();
    }
    // SELECT @@ROWCOUNT [AS name]: the last statement's count (a trigger's
    // statements leave it as their statement set it).
    if (is_word(b, "SELECT") && is_word(b + 1, "@@ROWCOUNT") &&
        (e == b + 2 || (e == b + 4 && is_word(b + 2, "AS")))) {
      Item start;
      start.kind = Item::ResultStart;
      start.columns.push_back({e == b + 4 ? tokens[b + 3].text : "", parse_type("int"), false});
      items.push_back(start);
      Item row;
      row.kind = Item::Row;
      Value v;
      v.null = false;
      v.i = int64_t(rowcount);
      row.cells.push_back(v);
      items.push_back(row);
      Item end;
      end.kind = Item::ResultEnd;
      // The result's DONE carries a count unless NOCOUNT is on.
      end.with_count = !session.nocount;
      items.push_back(end);
      // The SELECT itself sets @@ROWCOUNT to 1, as one row was returned.
      rowcount = 1;
      continue;
    }
    if (is_word(b, "THROW") && e == b + 1) {
      // THROW outside a CATCH, or with nothing caught, sends 10704. Either way, THROW ends the
      // batch.
      if (!in_catch || !caught) {
        message(10704, 16,
                "To rethrow an error, a THROW statement must be used inside a CATCH block.", 1);
        statement_end(Item::Done);
      } else {
        items.push_back(Item{});
        items.back().kind = Item::Message;
        items.back().message = *caught;
        statement_end(Item::Done);
        if (session.xact_abort) abort_transaction(session, &marks);
      }
      break;
    }
    {
      // The statement's line is 1 plus the newlines before its first token.
      const int32_t line =
          int32_t(1 + std::count(batch.begin(), batch.begin() + long(tokens[b].begin), '\n'));
      const std::string text(batch.substr(tokens[b].begin, tokens[e - 1].end - tokens[b].begin));
      Parser p(tokens, b + 1, e);
      bool failed = false, aborted = false, compile = false;
      const std::string verb = upper(tokens[b].text);
      std::optional<Impl::Hook> hook;
      // Only INSERT, UPDATE and DELETE can meet a hook.
      if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE") hook = d.hook_for(text);
      if (hook && hook->wait.count() > 0 && stall) {
        // Held: what came before goes out, then the client's attention
        // stops the batch here, the statement undone and no CATCH run.
        for (auto& it : items)
          if (it.kind == Item::ResultEnd || it.kind == Item::RowCount || it.kind == Item::Done)
            it.more = true;
        // Held: the done items so far are marked as having more to follow before stall() sends
        // them.
        const std::string held_database = d.database;
        const bool attention = stall(items, hook->wait);
        // Another connection may have been answered meanwhile.
        d.session = &session;
        d.database = held_database;
        items.clear();
        // On attention the reply ends empty, since what came before was already sent. XACT_ABORT
        // rolls the transaction back, and no CATCH runs.
        if (attention) {
          if (session.xact_abort) abort_transaction(session, &marks);
          return items;
        }
      }
      // Each statement gets its own system time.
      d.statement_time = system_time(d.statement_time);
      const size_t before = items.size();
      // The count, the trigger output and raised are reset for each statement.
      counted = 0;
      d.trigger_items.clear();
      d.raised = false;
      try {
        const std::string first = upper(tokens[b].text);
        // A statement must start with a word.
        if (tokens[b].kind != Token::Word) throw Unsupported{"no statement"};
        // A table read or write, DML or DDL opens an implicit transaction.
        if (opens_transaction(b, e, first)) open_implicit_transaction(session, &marks);
        // Transactions, SET XACT_ABORT and the session's other statements.
        if (hook && hook->wait.count() == 0) {
          // As if the table had gone since the batch was sent: its name,
          // as written, no longer binds.
          Parser q(tokens, b + 1, e);
          // The name after TOP and INTO or FROM is read only to word the 208 as written: "INSERT
          // INTO [dbo].[t]" gives 'dbo.t'.
          Impl::top(q);
          if (!q.take_word("INTO")) q.take_word("FROM");
          std::string named;
          for (const auto& part : q.name()) named += (named.empty() ? "" : ".") + part;
          throw Refusal{208, "Invalid object name '" + named + "'.", false};
        }
        // Transactions, SET XACT_ABORT and the session's other statements come first;
        // run_session_statement marks failed itself.
        if (run_session_statement(session, text, &marks, items, failed)) {
        } else if (first == "SELECT") {
          d.select(p, items);
        } else if (first == "COMMIT" && doomed) {
          // COMMIT of a doomed transaction refuses with 3930.
          throw Refusal{3930,
                        "The current transaction cannot be committed and cannot support "
                        "operations that write to the log file. Roll back the transaction.",
                        false};
        } else if (first == "INSERT") {
          // Data statements report their counts through data_end().
          data_end(d.insert(connection, p));
        } else if (first == "UPDATE") {
          data_end(d.update(p));
        } else if (first == "DELETE") {
          data_end(d.remove(p));
        } else if (first == "SET" && p.take_word("IDENTITY_INSERT")) {
          d.identity_insert(connection, p);
          statement_end(Item::Done);
        } else if ((first == "DISABLE" || first == "ENABLE") && p.take_word("TRIGGER")) {
          // DISABLE TRIGGER {ALL | name, ...} ON t
          auto names = d.trigger_names(p);
          p.word("ON");
          Table& t = d.named_table(p.name());
          if (!p.done()) throw Unsupported{"more after the table"};
          d.switch_triggers(t, names, first == "ENABLE");
          statement_end(Item::Done);
        } else if (first == "ALTER" && switches_triggers(b, e) && p.take_word("TABLE")) {
          // ALTER TABLE t {ENABLE | DISABLE} TRIGGER {ALL | name, ...}
          Table& t = d.named_table(p.name());
          const bool enable = p.take_word("ENABLE");
          if (!enable) p.word("DISABLE");
          p.word("TRIGGER");
          auto names = d.trigger_names(p);
          if (!p.done()) throw Unsupported{"more after the triggers"};
          d.switch_triggers(t, names, enable);
          statement_end(Item::Done);
        } else if (auto ddl = run_ddl(d, text)) {
          // Structure: the statement went in whole or not at all.
          for (size_t k = 0; k + 1 < ddl->errors.size(); k++)
            message(ddl->errors[k].number, 16, ddl->errors[k].text, line);
          // Every DDL error but the last is sent as a message, and the last refuses the statement.
          if (ddl->refused())
            throw Refusal{ddl->errors.back().number, ddl->errors.back().text, false};
          statement_end(Item::Done);
        } else {
          throw Unsupported{"no such statement"};
        }
      } catch (const Refusal& r) {
        // Key violations are sent at severity 14, 3701 at 11, everything else at 16.
        message(r.number,
                r.number == 2627 || r.number == 2601 ? 14
                : r.number == 3701                   ? 11
                                                     : 16,
                r.text, line);
        aborted = r.aborts_batch;
        // A compile refusal that no trigger raised ends the batch below.
        compile = !r.aborts_batch && detail::compile_error(r.number);
        // Terminated refusals are followed by 3621.
        if (r.terminated) message(3621, 0, message_text(3621, session.language), line);
        statement_end(Item::Done);
        failed = true;
      } catch (const Unsupported& u) {
        // An unsupported statement is answered as error 50000, with the reason and the statement's
        // text.
        message(50000, 16,
                "tarvex-tds-server: a kept table takes no such statement (" + u.why + "): " + text,
                line);
        statement_end(Item::Done);
        failed = true;
      } catch (const std::exception& ex) {
        message(50000, 16, std::string("tarvex-tds-server: ") + ex.what() + ": " + text, line);
        statement_end(Item::Done);
        failed = true;
      }
      // @@ROWCOUNT is 0 after a failure, and otherwise the last data statement's count. Non-data
      // statements leave 0, since counted is reset for each statement.
      rowcount = failed ? 0 : counted;
      // Under NOCOUNT, this statement's row counts become plain DONEs and its result ends carry no
      // count.
      if (session.nocount)
        for (size_t k = before; k < items.size(); k++) {
          if (items[k].kind == Item::RowCount) items[k].kind = Item::Done;
          if (items[k].kind == Item::ResultEnd) items[k].with_count = false;
        }
      // A name the statement cannot bind ends the batch and leaves the
      // transaction as it is, whatever XACT_ABORT says; no CATCH of the
      // same batch sees it.
      if (compile) break;
      // A trigger's RAISERROR: the statement stands and the batch goes on.
      if (in_try && (failed || d.raised)) {
        // Inside a TRY, error messages (severity above 10) and their 3621 lines are removed. The
        // first error is kept for THROW, and a row count becomes a plain DONE.
        for (size_t k = before; k < items.size();) {
          if (items[k].kind == Item::Message &&
              (items[k].message.severity > 10 || items[k].message.number == 3621)) {
            if (!caught && items[k].message.severity > 10) caught = items[k].message;
            items.erase(items.begin() + long(k));
          } else {
            // The statement did not end: control left it for CATCH.
            if (items[k].kind == Item::RowCount) items[k].kind = Item::Done;
            k++;
          }
        }
        // An error under XACT_ABORT, or from a trigger, dooms the transaction inside a TRY instead
        // of ending the batch.
        doomed = doomed || (failed && (session.xact_abort || aborted));
        to_catch = true;
        continue;
      }
      // Under XACT_ABORT, or from a trigger's refused INSERT, an error ends
      // the batch and rolls the transaction back.
      if (failed && (session.xact_abort || aborted)) {
        abort_transaction(session, &marks);
        break;
      }
      // With no transaction open, nothing is left doomed.
      if (session.trancount == 0) doomed = false;
    }
  }
  // A transaction still doomed at the end of the batch gives 3998 and is rolled back.
  if (doomed && session.trancount > 0) {
    message(3998, 16,
            "Uncommittable transaction is detected at the end of the batch. The transaction is "
            "rolled back.",
            1);
    statement_end(Item::Done);
    abort_transaction(session, &marks);
  }
  // A reply with no items still gets one DONE.
  if (items.empty()) statement_end(Item::Done);
  Item* last = nullptr;
  // Every done item but the last is marked as having more to follow.
  for (auto& it : items)
    if (it.kind == Item::ResultEnd || it.kind == Item::RowCount || it.kind == Item::Done) {
      if (last) last->more = true;
      last = &it;
    }
  return items;
}

TransactionMarks* KeptTables::marks(int connection) {
  return &impl_->marks_of(connection);
}

void KeptTables::closed(int connection) {
  // Rolling back to level 0 undoes the open transaction, and the connection's marks are then
  // dropped.
  impl_->marks_of(connection).restore(0);
  impl_->marks.erase(connection);
}

std::optional<std::vector<Row>> KeptTables::rows(std::string_view schema,
                                                 std::string_view name) const {
  Table* t = impl_->find(schema, name);
  if (!t) return std::nullopt;
  return impl_->rows_of(*t);
}

void KeptTables::add_module(const KeptModule& module) {
  KeptModule m = module;
  // A module without an object id gets the store's next one.
  if (!m.object_id) m.object_id = impl_->new_object_id();
  impl_->kept_modules.push_back(m);
}

std::optional<KeptModule> KeptTables::module(std::string_view schema, std::string_view name) const {
  // The first module of that schema and name wins, compared ASCII case-insensitively.
  for (const auto& m : impl_->kept_modules)
    if (g_ascii_strcasecmp(m.schema.c_str(), std::string(schema).c_str()) == 0 &&
        g_ascii_strcasecmp(m.name.c_str(), std::string(name).c_str()) == 0)
      return m;
  return std::nullopt;
}

std::optional<KeptTable> KeptTables::table(std::string_view schema, std::string_view name) const {
  // The table's declaration with its current key name and rows.
  return impl_->kept(std::string(schema), std::string(name));
}

std::vector<SqlToken> sql_tokens(std::string_view text) {
  std::vector<SqlToken> out;
  try {
    // Token kinds convert by their number, so the two enums' orders must match.
    for (auto& t : tokenize(text))
      out.push_back({SqlToken::Kind(int(t.kind)), std::move(t.text), t.begin, t.end});
  } catch (const Unsupported& u) {
    // A tokenize failure is reported as std::invalid_argument with its reason.
    throw std::invalid_argument(u.why);
  }
  return out;
}

std::optional<std::vector<std::pair<std::string, bool>>> KeptTables::triggers(
    std::string_view schema, std::string_view name) const {
  Table* t = impl_->find(schema, name);
  if (!t) return std::nullopt;
  std::vector<std::pair<std::string, bool>> out;
  // Triggers are listed in declaration order with their current enabled state.
  for (const auto& tr : t->declared.triggers) out.emplace_back(tr.name, tr.enabled);
  return out;
}

size_t KeptTables::batches() const {
  return impl_->batches;
}

}  // namespace detail

// ------------------------------------------------------------ the script block

namespace {

// Words and double-quoted strings (\" \\ \n \t \0), as the script reads them.
std::vector<std::pair<std::string, bool>> words(std::string_view line) {
  std::vector<std::pair<std::string, bool>> out;
  size_t k = 0;
  while (k < line.size()) {
    if (g_ascii_isspace(line[k])) {
      k++;
      continue;
    }
    // Outside quotes, # starts a comment that runs to the end of the line.
    if (line[k] == '#') break;
    std::string w;
    if (line[k] == '"') {
      k++;
      bool closed = false;
      while (k < line.size()) {
        char c = line[k++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && k < line.size()) {
          char e = line[k++];
          w += e == 'n' ? '\n' : e == 't' ? '\t' : e == '0' ? '\0' : e;
          continue;
        }
        w += c;
      }
      if (!closed) throw std::invalid_argument("an unterminated quote");
      // The flag marks a quoted word, so a quoted "null" stays the text null.
      out.emplace_back(w, true);
      continue;
    }
    while (k < line.size() && !g_ascii_isspace(line[k])) w += line[k++];
    out.emplace_back(w, false);
  }
  return out;
}

std::pair<std::string, std::string> schema_and_name(const std::string& text) {
  size_t dot = text.find('.');
  // Without a dot the schema is dbo; otherwise the text splits at its first dot.
  if (dot == std::string::npos) return {"dbo", text};
  return {text.substr(0, dot), text.substr(dot + 1)};
}

// "computed (EXPRESSION)" of a column line: the expression as written (it
// may hold blanks, quotes and #), cut out of the line.
std::optional<std::string> cut_expression(std::string& line) {
  // Only the case of the search is folded; the expression is cut from the original line.
  const std::string low = lower(line);
  size_t at = 0;
  for (;;) {
    at = low.find("computed", at);
    if (at == std::string::npos) return std::nullopt;
    const size_t end = at + 8;
    // computed must be a whole word followed by a blank or a (.
    if ((at == 0 || g_ascii_isspace(line[at - 1])) && end < line.size() &&
        (g_ascii_isspace(line[end]) || line[end] == '('))
      break;
    at = end;
  }
  size_t k = at + 8;
  while (k < line.size() && g_ascii_isspace(line[k])) k++;
  // When computed is followed by a quoted word rather than a (, the caller takes that word
  // instead.
  if (k >= line.size() || line[k] != '(') return std::nullopt;  // a quoted word instead
  const size_t open = k;
  int depth = 0;
  for (; k < line.size(); k++) {
    const char c = line[k];
    // Quotes and brackets are skipped, with doubled closers inside them, so parentheses inside
    // them do not count.
    if (c == '\'' || c == '[') {
      const char close = c == '[' ? ']' : '\'';
      for (k++; k < line.size(); k++)
        if (line[k] == close) {
          if (k + 1 < line.size() && line[k + 1] == close) {
            k++;
            continue;
          }
          break;
        }
      continue;
    }
    if (c == '(') depth++;
    if (c == ')' && --depth == 0) break;
  }
  if (k >= line.size()) throw std::invalid_argument("computed ( without its )");
  // In "column total int computed ([a] + [b]) persisted", the expression is "([a] + [b])".
  std::string expression = line.substr(open, k + 1 - open);
  // The expression is cut out but the word computed is kept, so the attribute loop meets computed
  // and takes the cut expression: the line becomes "column total int computed persisted".
  line.erase(at + 8, k + 1 - (at + 8));
  return expression;
}

KeptAction action_of(const std::string& word) {
  const std::string w = lower(word);
  // Actions are the hyphenated words, in any case.
  if (w == "no-action") return KeptAction::NoAction;
  if (w == "cascade") return KeptAction::Cascade;
  if (w == "set-null") return KeptAction::SetNull;
  if (w == "set-default") return KeptAction::SetDefault;
  throw std::invalid_argument("unknown foreign key action \"" + word + "\"");
}

// inserted.C, deleted.C, row.C, $event, NULL, or a text (any quoted word).
KeptTriggerValue trigger_value(const std::string& word, bool quoted) {
  using Kind = KeptTriggerValue::Kind;
  // A quoted word is always text, even "null" or "$event".
  if (quoted) return {Kind::Text, word};
  if (lower(word) == "null") return {Kind::Null, ""};
  if (lower(word) == "$event") return {Kind::Event, ""};
  const size_t dot = word.find('.');
  if (dot != std::string::npos) {
    const std::string from = lower(word.substr(0, dot));
    const std::string column = word.substr(dot + 1);
    if (from == "inserted") return {Kind::Inserted, column};
    if (from == "deleted") return {Kind::Deleted, column};
    if (from == "row") return {Kind::Row, column};
  }
  // An unquoted word of no other form is also text.
  return {Kind::Text, word};
}

}  // namespace

KeptTable read_kept_table(std::string_view block) {
  KeptTable t;
  size_t b = 0;
  for (size_t k = 0; k <= block.size(); k++) {
    if (k < block.size() && block[k] != '\n') continue;
    std::string line(block.substr(b, k - b));
    b = k + 1;
    std::optional<std::string> expression;
    // Only a line that starts with column has its expression cut out.
    if (lower(line).rfind("column", line.find_first_not_of(" \t")) != std::string::npos)
      expression = cut_expression(line);
    auto w = words(line);
    if (w.empty()) continue;
    const std::string head = lower(w[0].first);
    if (head == "name") {
      if (w.size() != 2) throw std::invalid_argument("name SCHEMA.TABLE");
      std::tie(t.schema, t.name) = schema_and_name(w[1].first);
    } else if (head == "column") {
      // column NAME TYPE [null] [key] [identity [SEED]] [collate NAME]
      //   [computed (EXPRESSION) [persisted]] [default VALUE] [row-start|row-end [hidden]]
      if (w.size() < 3) throw std::invalid_argument("column NAME TYPE ...");
      KeptColumn c;
      c.name = w[1].first;
      c.type = w[2].first;
      for (size_t j = 3; j < w.size(); j++) {
        const std::string a = lower(w[j].first);
        if (a == "null") {
          c.nullable = true;
        } else if (a == "key") {
          t.key.push_back(c.name);
        } else if (a == "identity") {
          c.identity = true;
          // A seed is read only when the next word starts with a digit: "identity 100" seeds 100,
          // and "identity key" leaves the seed as it was.
          if (j + 1 < w.size() && g_ascii_isdigit(w[j + 1].first[0]))
            c.seed = std::stoll(w[++j].first);
        } else if (a == "collate" && j + 1 < w.size()) {
          c.collation = w[++j].first;
        } else if (a == "computed" && (expression || j + 1 < w.size())) {
          // computed takes the cut expression, or else the next word.
          c.computed = expression ? *expression : w[++j].first;
        } else if (a == "persisted") {
          c.persisted = true;
        } else if (a == "row-start" || a == "row-end") {
          c.period = a == "row-start" ? KeptColumn::Period::RowStart : KeptColumn::Period::RowEnd;
        } else if (a == "hidden") {
          c.hidden = true;
        } else if (a == "sparse") {
          c.sparse = true;
        } else if (a == "column-set") {
          c.column_set = true;
        } else if (a == "default" && j + 1 < w.size()) {
          j++;
          c.default_value = w[j].first;
          // An unquoted default null means no default; a quoted "null" is the text null.
          if (!w[j].second && lower(w[j].first) == "null") c.default_value.reset();
        } else {
          throw std::invalid_argument("unknown column attribute \"" + w[j].first + "\"");
        }
      }
      // The type is checked by parsing it, except the rowversion names.
      if (!detail::rowversion_type(c.type)) parse_type(c.type);
      t.columns.push_back(c);
    } else if (head == "row") {
      std::vector<std::optional<std::string>> row;
      // An unquoted null gives a NULL cell; every other word is the cell's text.
      for (size_t j = 1; j < w.size(); j++)
        if (!w[j].second && lower(w[j].first) == "null")
          row.emplace_back();
        else
          row.emplace_back(w[j].first);
      t.rows.push_back(std::move(row));
    } else if (head == "foreign") {
      // foreign NAME COLUMN... references SCHEMA.TABLE COLUMN...
      //   [on-delete ACTION] [on-update ACTION]
      KeptForeignKey fk;
      if (w.size() < 5)
        throw std::invalid_argument("foreign NAME COLUMNS references TABLE COLUMNS");
      fk.name = w[1].first;
      size_t j = 2;
      // The words before references are the key's columns.
      for (; j < w.size() && lower(w[j].first) != "references"; j++)
        fk.columns.push_back(w[j].first);
      if (j + 2 >= w.size())
        throw std::invalid_argument("foreign NAME COLUMNS references TABLE COLUMNS");
      std::tie(fk.referenced_schema, fk.referenced_table) = schema_and_name(w[j + 1].first);
      for (j += 2; j < w.size(); j++) {
        const std::string a = lower(w[j].first);
        if ((a == "on-delete" || a == "on-update") && j + 1 < w.size()) {
          (a == "on-delete" ? fk.on_delete : fk.on_update) = action_of(w[++j].first);
          continue;
        }
        // Words after the table that are not actions name the referenced columns.
        fk.referenced_columns.push_back(w[j].first);
      }
      t.foreign_keys.push_back(fk);
    } else if (head == "unique" || head == "unique-index") {
      // unique NAME COLUMN...; unique-index NAME COLUMN... [where FILTER]
      // [disabled] [hypothetical]
      if (w.size() < 3) throw std::invalid_argument(head + " NAME COLUMNS");
      KeptUnique u;
      u.name = w[1].first;
      u.index = head == "unique-index";
      for (size_t j = 2; j < w.size(); j++) {
        const std::string a = lower(w[j].first);
        // where, disabled and hypothetical are read only on a unique-index and only unquoted;
        // every other word is a column.
        if (u.index && !w[j].second && a == "where" && j + 1 < w.size())
          u.filter = w[++j].first;
        else if (u.index && !w[j].second && (a == "disabled" || a == "hypothetical"))
          (a == "disabled" ? u.disabled : u.hypothetical) = true;
        else
          u.columns.push_back(w[j].first);
      }
      t.uniques.push_back(u);
    } else if (head == "trigger") {
      // trigger NAME EVENTS [enabled|disabled] insert-into SCHEMA.TABLE [COLUMN VALUE]...
      if (w.size() < 5) throw std::invalid_argument("trigger NAME EVENTS insert-into TABLE ...");
      KeptTrigger tr;
      tr.name = w[1].first;
      const std::string events = lower(w[2].first);
      size_t e = 0;
      // Events are separated by commas, as in insert,update; an empty event, such as after a
      // trailing comma, is refused.
      while (e <= events.size()) {
        size_t comma = events.find(',', e);
        if (comma == std::string::npos) comma = events.size();
        const std::string ev = events.substr(e, comma - e);
        if (ev == "insert")
          tr.on_insert = true;
        else if (ev == "update")
          tr.on_update = true;
        else if (ev == "delete")
          tr.on_delete = true;
        else
          throw std::invalid_argument("unknown trigger event \"" + ev + "\"");
        e = comma + 1;
      }
      size_t j = 3;
      // w[3] exists, since the line has at least five words.
      if (lower(w[j].first) == "enabled" || lower(w[j].first) == "disabled")
        tr.enabled = lower(w[j++].first) == "enabled";
      if (j + 1 >= w.size() || lower(w[j].first) != "insert-into")
        throw std::invalid_argument("trigger NAME EVENTS insert-into TABLE ...");
      std::tie(tr.target_schema, tr.target_table) = schema_and_name(w[j + 1].first);
      j += 2;
      // After the target table, the words go in column-and-value pairs.
      if ((w.size() - j) % 2) throw std::invalid_argument("trigger columns need their values");
      for (; j < w.size(); j += 2) {
        tr.target_columns.push_back(w[j].first);
        tr.values.push_back(trigger_value(w[j + 1].first, w[j + 1].second));
      }
      t.triggers.push_back(tr);
    } else if (head == "history") {
      if (w.size() != 2) throw std::invalid_argument("history SCHEMA.TABLE");
      std::tie(t.history_schema, t.history_table) = schema_and_name(w[1].first);
    } else if (head == "key-name") {
      if (w.size() != 2) throw std::invalid_argument("key-name NAME");
      t.key_name = w[1].first;
    } else {
      throw std::invalid_argument("unknown table line \"" + w[0].first + "\"");
    }
  }
  // A block must name its table.
  if (t.name.empty()) throw std::invalid_argument("a table block needs a name line");
  return t;
}

}  // namespace tarvex::test::tds
