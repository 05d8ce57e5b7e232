/*
 * Turns text, typed values and column types into SQL text that the server reads back unchanged:
 * quoted and N-quoted string literals, bracketed names, number, binary, boolean and date-time
 * literals, and INSERT, UPDATE and DELETE statements. String literals go through literal_pieces,
 * which splits a text into quoted runs and zero-character pieces so that no line reads as a batch
 * separator and no line ends in a backslash. column_type reads a server type name or column
 * metadata into a ColumnType. stored_text and the typed value_literal use that ColumnType to round
 * a number or moment the way the column stores it. InsertWriter collects rendered rows and cuts
 * them into statements; KeyedWriter writes one-row UPDATE and DELETE statements whose WHERE clause
 * compares only the key columns.
 */
#include "brevane/sql/sql-text-private.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <vector>

#include "common/tarvex-bytes-private.h"
#include "providers/contracts/value-text-private.h"
#include "providers/contracts/value_binary.h"
#include "providers/contracts/value_date_time.h"
#include "providers/contracts/value_int.h"
#include "providers/contracts/value_null.h"

namespace tarvex::sql {

// Copies `text` and writes each `quote` character twice, so doubled("a'b", '\'') gives "a''b". The
// reserve allows for two doubled characters; with more, the string simply grows.
std::string doubled(std::string_view text, char quote) {
  std::string out;
  out.reserve(text.size() + 2);
  for (char c : text) {
    out += c;
    if (c == quote) out += c;
  }
  return out;
}

// Only the inside of a single-quoted literal: the caller adds the quotes. Zero characters and line
// breaks are left as they are.
std::string literal_body(std::string_view text) {
  return doubled(text, '\'');
}

namespace {

bool is_line_break(char c) {
  return c == '\n' || c == '\r';
}

// Unlike is_blank further down, this set holds no line breaks, so the blanks it skips before a GO
// stay on the same line.
bool is_line_blank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// Where a line of `text` starting at `at` would read as a batch separator
// to a tool that splits scripts: blanks, then GO in any case, then the end
// of the line or anything but a letter or "_" (a count, a comment, ";").
// Answers the position of the O, or npos. Erring towards more lines costs
// only one more join.
size_t separator_o(std::string_view text, size_t at) {
  while (at < text.size() && is_line_blank(text[at])) ++at;
  // Two characters are needed, so a lone "G" at the end of the text is no separator. Example: for
  // "\n  go 5" starting after the line break, the two blanks are skipped, "go" matches and a blank
  // follows, so the answer is the index of the "o".
  if (at + 1 >= text.size() || (text[at] != 'G' && text[at] != 'g') ||
      (text[at + 1] != 'O' && text[at + 1] != 'o'))
    return std::string_view::npos;
  if (at + 2 < text.size()) {
    const char next = text[at + 2];
    // A byte of 0x80 or more counts like a letter, so GO followed by one is taken as the start of
    // a longer word and not as a separator.
    if (g_ascii_isalpha(next) || next == '_' || static_cast<unsigned char>(next) >= 0x80)
      return std::string_view::npos;
  }
  // The O and not the G: literal_pieces closes the run just before this index, so "G" ends one
  // piece and "O" starts the next, and neither piece holds a line that reads as GO.
  return at + 1;
}

// A literal as pieces joined by " + ": quoted runs of the text and, for
// each zero character, `zero`. The text of a piece never holds a line that
// reads as GO (the run closes after its G), never ends a line with a
// backslash (a line continuation inside a string constant, which the
// server drops with its line break: the run closes after the backslash)
// and never holds a zero byte (which would end the C text the batch
// travels as). So the server reads back exactly `text`.
std::vector<std::string> literal_pieces(std::string_view text, std::string_view open,
                                        std::string_view zero) {
  // Each piece is either a quoted run such as 'ab' (with `open` as its first part) or a copy of
  // `zero`.
  std::vector<std::string> pieces;
  std::string run;
  bool in_run = false;
  // Closes the current run as one quoted piece. in_run tells an open run that is still empty from
  // no run at all, so that a cut right after a zero or at the end of the text adds no empty ''
  // piece.
  auto close_run = [&] {
    if (in_run) pieces.push_back(std::string(open) + run + "'");
    run.clear();
    in_run = false;
  };
  // The index of a pending GO's "O", or npos. A later line break can only move it forward, because
  // separator_o looks past that break.
  size_t cut_before = std::string_view::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Closed before the O is added, so the G stays at the end of the previous run.
    if (i == cut_before) close_run();
    // Example with `open` "'" and `zero` "CHAR(0)": "a", zero, "b" gives the pieces 'a', CHAR(0)
    // and 'b'.
    if (c == '\0') {
      close_run();
      pieces.emplace_back(zero);
      continue;
    }
    in_run = true;
    run += c;
    if (c == '\'') run += c;
    // For "a\" followed by a line feed and "b", the pieces are 'a\' and a run holding the line
    // feed and "b": the backslash ends its piece, so it no longer ends a line inside a string
    // constant.
    if (c == '\\' && i + 1 < text.size() && is_line_break(text[i + 1])) close_run();
    // A line starts after every line break: CR alone ends a line for some
    // tools.
    if (is_line_break(c)) {
      // Each CR and each LF is checked, so for CR LF the check after the CR sees the LF (no blank,
      // no G) and gives npos, and the check after the LF reads the real line.
      size_t o = separator_o(text, i + 1);
      if (o != std::string_view::npos) cut_before = o;
    }
  }
  // Closes the last run, which a text that ends in a zero character leaves empty and closed.
  close_run();
  // An empty text gives one piece, the empty constant such as '' or N''. A text made only of zeros
  // gives only `zero` pieces and no quoted run.
  if (pieces.empty()) pieces.push_back(std::string(open) + "'");
  return pieces;
}

std::string written_literal(std::string_view text, std::string_view open, std::string_view zero,
                            std::string_view long_type) {
  std::vector<std::string> pieces = literal_pieces(text, open, zero);
  // Joined short pieces make a short type: past 4,000 characters the join
  // would cut the text, so the first piece is of the long type. Bytes
  // count at least as many as UTF-16 units.
  const bool cast = pieces.size() > 1 && text.size() > 4000;
  std::string out;
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (k) out += " + ";
    if (k == 0 && cast)
      out += "CAST(" + pieces[k] + " AS " + std::string(long_type) + ")";
    else
      out += pieces[k];
  }
  return out;
}

}  // namespace

// Single-quoted, with CHAR(0) for zero characters and varchar(max) as the long type.
std::string literal(std::string_view text) {
  return written_literal(text, "'", "CHAR(0)", "varchar(max)");
}
// The N-quoted form of append_nliteral, returned as a new string.
std::string nliteral(std::string_view text) {
  std::string out;
  append_nliteral(out, text);
  return out;
}
// Appends the N-quoted literal to `out` and leaves the text before it as it was.
void append_nliteral(std::string& out, std::string_view text) {
  // A text without a zero character or a line break is one piece: N'...'
  // with its quotes doubled, written here in one pass without the pieces.
  static constexpr auto kMark = [] {
    // 1 marks a quote, which is doubled in place; 2 marks a zero, LF or CR, which needs the piece
    // rules; 0 marks any other byte.
    std::array<guint8, 256> mark{};
    mark[guchar('\'')] = 1;
    mark[0] = mark[guchar('\n')] = mark[guchar('\r')] = 2;
    return mark;
  }();
  // Most texts hold none of the four: written in one piece.
  static const bytes::FewBytes kMarked("'\0\n\r", 4);
  // Fast path: the literal is "N'", the text as it is, and "'", text.size() + 3 characters that
  // fill exactly the area grown below.
  if (!kMarked.any(text.data(), text.size())) {
    char* at = bytes::grow(out, text.size() + 3);
    at[0] = 'N';
    at[1] = '\'';
    bytes::copy(at + 2, text.data(), text.size());
    at[2 + text.size()] = '\'';
    return;
  }
  // Remembered so that a byte marked 2 can drop the partly written literal and write the whole
  // text again through written_literal.
  size_t start = out.size();
  out.append("N'", 2);
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    guint8 mark = kMark[guchar(text[i])];
    if (!mark) continue;
    // The first zero or line break hands the whole text to the piece rules. A text whose only line
    // breaks start no GO line and follow no backslash still comes out as one N'...' piece.
    if (mark == 2) {
      out.resize(start);
      out += written_literal(text, "N'", "NCHAR(0)", "nvarchar(max)");
      return;
    }
    // Copies up to and including the quote and then adds one more, so "it's" gives N'it''s'. `run`
    // is the first byte not yet copied.
    out.append(text.data() + run, i + 1 - run);
    out += '\'';
    run = i + 1;
  }
  out.append(text.data() + run, text.size() - run);
  out += '\'';
}

// True when the N form of `text` is one quoted constant: no zero character, no GO line and no
// backslash before a line break. An empty text gives N'' and is one constant; a lone zero
// character gives only NCHAR(0) and is not.
bool is_one_constant(std::string_view text) {
  std::vector<std::string> pieces = literal_pieces(text, "N'", "NCHAR(0)");
  return pieces.size() == 1 && pieces[0] != "NCHAR(0)";
}
// One N-quoted literal with quotes doubled, or nullopt when a backslash is followed by a CR or LF.
// Zero characters and GO lines are written into the one constant as they are, not split.
std::optional<std::string> inner_nliteral(std::string_view text) {
  for (size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at + 1))
    if (at + 1 < text.size() && (text[at + 1] == '\n' || text[at + 1] == '\r')) return std::nullopt;
  return "N'" + doubled(text, '\'') + "'";
}
// A "]" inside the name is doubled: "a]b" gives "[a]]b]".
std::string bracketed(std::string_view name) {
  return "[" + doubled(name, ']') + "]";
}
std::string double_quoted(std::string_view name) {
  return "\"" + doubled(name, '"') + "\"";
}
std::string backquoted(std::string_view name) {
  return "`" + doubled(name, '`') + "`";
}

// An empty schema gives the one-part name "[t]"; bracketed_two_part always writes both parts, so
// an empty schema there gives "[].[t]".
std::string bracketed_qualified(std::string_view schema, std::string_view name) {
  return schema.empty() ? bracketed(name) : bracketed(schema) + "." + bracketed(name);
}
std::string bracketed_two_part(std::string_view schema, std::string_view name) {
  return bracketed(schema) + "." + bracketed(name);
}
// Gives "SET IDENTITY_INSERT [s].[t] ON;" or "... OFF;", with the schema part left out when it is
// empty.
std::string identity_insert(std::string_view schema, std::string_view table, bool on) {
  return "SET IDENTITY_INSERT " + bracketed_qualified(schema, table) + (on ? " ON;" : " OFF;");
}

namespace {

// Blanks of a select list: unlike is_line_blank it holds CR and LF but not \v or \f.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

// True only for one whole bracketed name: each "]" inside must be doubled. "[a]]b]" passes;
// "[a].[b]" fails at the first "]", which is followed by "."; "[]" is too short.
bool is_one_bracketed(std::string_view item) {
  if (item.size() < 3 || item.front() != '[' || item.back() != ']') return false;
  for (size_t i = 1; i + 1 < item.size(); i++) {
    if (item[i] != ']') continue;
    if (i + 2 >= item.size() || item[i + 1] != ']') return false;
    i++;
  }
  return true;
}

// Splits `columns` at commas outside a bracketed name, trims each item and brackets it unless it
// is "*" or already one bracketed name. Example: "a, [b,c] ,*" gives "[a], [b,c], *".
std::string bracketed_select_list(std::string_view columns) {
  std::string out;
  size_t at = 0;
  bool first = true;
  while (true) {
    while (at < columns.size() && is_blank(columns[at])) at++;
    // The item ends at the first comma, past a bracketed identifier's
    // closing bracket when it starts with one; a "[" never closed is an
    // ordinary character of a name that ends at the first comma.
    size_t end = at;
    // Example for " [b,c] ,*": the scan passes the comma inside the brackets, stops after the "]"
    // that is not doubled, and the comma search starts there.
    if (end < columns.size() && columns[end] == '[') {
      bool closed = false;
      for (end++; end < columns.size() && !closed; end++) {
        if (columns[end] != ']') continue;
        if (end + 1 < columns.size() && columns[end + 1] == ']') {
          end++;
          continue;
        }
        closed = true;
      }
      // With no closing bracket the comma search starts at the item's first character, so "[x,y"
      // gives the items "[x" and "y".
      if (!closed) end = at;
    }
    size_t comma = columns.find(',', end);
    std::string_view item =
        columns.substr(at, comma == std::string_view::npos ? comma : comma - at);
    while (!item.empty() && is_blank(item.back())) item.remove_suffix(1);
    // An empty or blank list stays empty.
    if (!first || comma != std::string_view::npos || !item.empty()) {
      // Once a comma has been seen, every item is written, even an empty one: "a," gives "[a],
      // []".
      if (!first) out += ", ";
      first = false;
      out += item == "*" || is_one_bracketed(item) ? std::string(item) : bracketed(item);
    }
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return out;
}

// Upper-case digits, two per byte, with no prefix: the bytes 0x01 and 0xFF give "01FF". An empty
// input gives "".
std::string hexadecimal(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
  }
  return out;
}

// Accepts an optional sign, digits with an optional point and at least one digit in all, then an
// optional exponent that must have digits. Blanks are refused. "1.", ".5" and "-2e10" pass; ".",
// "e5" and "1e" fail.
bool is_number(std::string_view text) {
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t whole = digits();
  size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = digits();
  }
  if (whole + fraction == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

bool is_integer_kind(TarvexProvidersContractsDataType type) {
  switch (type) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT8:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT16:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT8:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT16:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT32:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT64:
      return true;
    default:
      return false;
  }
}

bool is_fraction_kind(TarvexProvidersContractsDataType type) {
  return type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY ||
         type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL ||
         type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_FLOAT ||
         type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DOUBLE;
}

// Boolean, the integer kinds, money, float and double; decimal alone of the fraction kinds is left
// out.
bool is_bare_number_kind(TarvexProvidersContractsDataType type) {
  return type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN || is_integer_kind(type) ||
         (is_fraction_kind(type) && type != TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL);
}

// In append_typed_literal these kinds go straight to append_nliteral with the text not stripped.
bool is_text_kind(TarvexProvidersContractsDataType type) {
  switch (type) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_CHAR:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_XML:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_JSON:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_ENUM:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_FLAGS:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_SET:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_GEOMETRY:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_GEOGRAPHY:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_VARIANT:
      return true;
    default:
      return false;
  }
}

// ENUM, SET and OBJECT also count as bare here; binary and blob are written as hexadecimal, and
// every other kind is quoted.
ValueForm value_form(TarvexProvidersContractsDataType type) {
  if (is_bare_number_kind(type)) return ValueForm::bare;
  switch (type) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_ENUM:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_SET:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_OBJECT:
      return ValueForm::bare;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BLOB:
      return ValueForm::hexadecimal;
    default:
      return ValueForm::quoted;
  }
}

namespace {

// g_ascii_isspace counts space, tab, LF, VT, FF and CR, so all of them are trimmed from both ends.
std::string_view stripped(std::string_view text) {
  auto blank = [](char c) { return g_ascii_isspace(c); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A sign and at least one digit and nothing else: "+" alone and " 5" fail.
bool is_integer(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// "0x" with no digits after it also passes, and its digit part is empty.
bool is_hex_literal(std::string_view text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
         text.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string_view::npos;
}

}  // namespace

std::optional<std::string> typed_literal(TarvexProvidersContractsDataType type,
                                         std::string_view text) {
  std::string out;
  if (!append_typed_literal(out, type, text)) return std::nullopt;
  return out;
}

// On false nothing has been appended to `out`, so a caller can write the text some other way.
bool append_typed_literal(std::string& out, TarvexProvidersContractsDataType type,
                          std::string_view text) {
  // Text kinds keep the whole text, blanks included.
  if (is_text_kind(type)) {
    append_nliteral(out, text);
    return true;
  }
  std::string_view value = stripped(text);
  // A blank text for any other kind is written as kNull.
  if (value.empty()) {
    out += kNull;
    return true;
  }
  if (is_integer_kind(type)) {
    if (!is_integer(value)) return false;
    // Written as stripped: " 42 " gives 42, while "4.2" for an integer kind is refused.
    out += value;
    return true;
  }
  // Money, decimal, float and double take any text that is_number accepts, exponent included, as
  // written.
  if (is_fraction_kind(type)) {
    if (!is_number(value)) return false;
    out += value;
    return true;
  }
  switch (type) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DBNULL:
      out += kNull;
      return true;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN:
      // "true" and "false" in any case, or "1" and "0"; anything else is refused.
      if (value.size() == 4 && g_ascii_strncasecmp(value.data(), "true", 4) == 0)
        out += '1';
      else if (value.size() == 5 && g_ascii_strncasecmp(value.data(), "false", 5) == 0)
        out += '0';
      else if (value == "1" || value == "0")
        out += value;
      else
        return false;
      return true;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BLOB:
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_OBJECT:
      out += "0x";
      // "0x1a" keeps its digits as written; any other text becomes "0x" plus two hex digits for
      // each byte of the text as given, blanks included.
      if (is_hex_literal(value))
        out += value.substr(2);
      else
        out += hexadecimal(text);
      return true;
    default:
      // Dates, times, identifiers and the rest: the server reads the text.
      append_nliteral(out, value);
      return true;
  }
}

namespace {

std::string date_time_literal(TarvexProvidersContractsValueObject* value) {
  GDateTime* moment = tarvex_providers_contracts_value_date_time_get_itsvalue(
      reinterpret_cast<TarvexProvidersContractsValueDateTime*>(value));
  // A date-time value holding no GDateTime is written as kNull.
  if (!moment) return std::string(kNull);
  char buffer[80];
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_DATE(value)) {
    g_snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", g_date_time_get_year(moment),
               g_date_time_get_month(moment), g_date_time_get_day_of_month(moment));
    return nliteral(buffer);
  }
  // Six fraction digits from the microseconds, used by the time and date-time forms.
  int micro = g_date_time_get_microsecond(moment);
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_TIME(value)) {
    g_snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%06d", g_date_time_get_hour(moment),
               g_date_time_get_minute(moment), g_date_time_get_second(moment), micro);
    return nliteral(buffer);
  }
  g_snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%06d",
             g_date_time_get_year(moment), g_date_time_get_month(moment),
             g_date_time_get_day_of_month(moment), g_date_time_get_hour(moment),
             g_date_time_get_minute(moment), g_date_time_get_second(moment), micro);
  std::string text = buffer;
  // The offset from g_date_time_get_utc_offset is in microseconds; dividing by G_TIME_SPAN_MINUTE
  // gives minutes, so 90 minutes gives "+01:30" and -330 gives "-05:30". A zero offset adds
  // nothing.
  GTimeSpan offset = g_date_time_get_utc_offset(moment) / G_TIME_SPAN_MINUTE;
  if (offset != 0) {
    long minutes = offset < 0 ? -offset : offset;
    g_snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60,
               minutes % 60);
    text += buffer;
  }
  return nliteral(text);
}

}  // namespace

// Writes a value as a literal without a column type: kNull for no value or a null, 1 or 0 for a
// boolean, 0x and hex digits for binary (just "0x" when it holds no bytes), an N-quoted form for
// dates and times, and the value's text otherwise.
std::string value_literal(TarvexProvidersContractsValueObject* value) {
  if (!value || TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_NULL(value) ||
      tarvex_providers_contracts_value_object_get_is_null(value))
    return std::string(kNull);
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_BOOLEAN(value))
    return tarvex_providers_contracts_value_boolean_get_itsvalue(
               reinterpret_cast<TarvexProvidersContractsValueBoolean*>(value))
               ? "1"
               : "0";
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_BINARY(value)) {
    GBytes* bytes = tarvex_providers_contracts_value_binary_get_itsvalue(
        reinterpret_cast<TarvexProvidersContractsValueBinary*>(value));
    gsize size = 0;
    const char* data = bytes ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
    return "0x" + hexadecimal(std::string_view(data ? data : "", size));
  }
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_DATE_TIME(value)) return date_time_literal(value);
  // The whole text: a text value may hold U+0000, which nliteral writes.
  std::string text;
  values::value_text(value, text);
  // Example: an integer value whose text is "12" stays bare; a number-kind value whose text
  // is_number refuses, such as "NaN", goes out as N'NaN'.
  const TarvexProvidersContractsDataType type =
      tarvex_providers_contracts_value_object_get_data_type(value);
  // Only a plain number stays bare; anything else cannot end the statement
  // it stands in.
  if ((is_integer_kind(type) || is_fraction_kind(type)) && is_number(text)) return text;
  return nliteral(text);
}

// ---- literals by the column's server type

namespace {

using Kind = ColumnType::Kind;

// A moment as a value or a text holds it: a date, a time of day, or both,
// with an optional offset in minutes.
struct Moment {
  // Which parts were read or set; a part not set keeps the defaults below.
  bool has_date = false, has_time = false, has_offset = false;
  int year = 1900, month = 1, day = 1;
  // 0 to 86399 once carry_days has run; rounding can push it to 86400 before that.
  gint64 second = 0;  // of the day
  // 0 to 999,999,999.
  gint64 nano = 0;    // of the second
  int offset = 0;     // minutes east of UTC
};

constexpr gint64 kNanosPerSecond = 1000000000;
constexpr gint64 kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
gint64 days_from_civil(gint64 y, int m, int d) {
  // Counts years from March so that a leap day is the last day of its year. Examples: 1970-01-01
  // gives 0 and 2000-03-01 gives 11017.
  y -= m <= 2;
  const gint64 era = (y >= 0 ? y : y - 399) / 400;
  const gint64 yoe = y - era * 400;
  const gint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const gint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
void civil_from_days(gint64 z, int& year, int& month, int& day) {
  // The inverse of days_from_civil: 11017 gives 2000-03-01, and a negative count gives a date
  // before 1970.
  z += 719468;
  const gint64 era = (z >= 0 ? z : z - 146096) / 146097;
  const gint64 doe = z - era * 146097;
  const gint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const gint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const gint64 mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(yoe + era * 400 + (month <= 2));
}

// Reads `count` digits at `at` (exactly that many).
bool digits(std::string_view text, size_t& at, size_t count, int& out) {
  // Needs `at` no greater than text.size(). On failure `at` is unchanged, though `out` may hold
  // the digits read so far.
  if (text.size() - at < count) return false;
  out = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  at += count;
  return true;
}

// Exactly YYYY-MM-DD: the year from 1 to 9999 and the day checked against its month, so 2023-02-29
// is refused and 2024-02-29 is read. `at` moves only on success.
bool read_date(std::string_view text, size_t& at, Moment& m) {
  size_t i = at;
  int year, month, day;
  if (!digits(text, i, 4, year) || i >= text.size() || text[i++] != '-' ||
      !digits(text, i, 2, month) || i >= text.size() || text[i++] != '-' ||
      !digits(text, i, 2, day))
    return false;
  if (year < 1 || month < 1 || month > 12 || day < 1 ||
      day > g_date_get_days_in_month(GDateMonth(month), GDateYear(year)))
    return false;
  m.year = year;
  m.month = month;
  m.day = day;
  m.has_date = true;
  at = i;
  return true;
}

// HH:MM with optional :SS and an optional fraction after the seconds. Example: "12:30:05.5" gives
// second 45005 and nano 500,000,000. "12:30.5" stops at the "." and leaves it unread.
bool read_time(std::string_view text, size_t& at, Moment& m) {
  size_t i = at;
  int hour, minute, second = 0;
  if (!digits(text, i, 2, hour) || i >= text.size() || text[i++] != ':' ||
      !digits(text, i, 2, minute))
    return false;
  if (i < text.size() && text[i] == ':') {
    ++i;
    if (!digits(text, i, 2, second)) return false;
    if (i < text.size() && text[i] == '.') {
      ++i;
      // Nanoseconds from the first nine digits; further ones are beyond
      // any type's precision.
      size_t count = 0;
      gint64 nano = 0;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (count < 9) nano = nano * 10 + (text[i] - '0');
        ++count;
        ++i;
      }
      // A point with no digit after it is refused.
      if (count == 0) return false;
      // Scales the kept digits to nine places: ".5" becomes 500,000,000 and ".123" becomes
      // 123,000,000.
      for (size_t k = count; k < 9; ++k) nano *= 10;
      m.nano = nano;
    }
  }
  // Hour 24 and second 60 are refused.
  if (hour > 23 || minute > 59 || second > 59) return false;
  m.second = hour * 3600 + minute * 60 + second;
  m.has_time = true;
  at = i;
  return true;
}

bool read_offset(std::string_view text, size_t& at, Moment& m) {
  size_t i = at;
  // One blank is allowed before the offset, as in "10:00 +02:00".
  if (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == 'Z' || text[i] == 'z')) {
    m.has_offset = true;
    m.offset = 0;
    at = i + 1;
    return true;
  }
  // A failed offset leaves `at` where it was.
  if (i >= text.size() || (text[i] != '+' && text[i] != '-')) return false;
  const int sign = text[i++] == '-' ? -1 : 1;
  int hours, minutes;
  if (!digits(text, i, 2, hours) || i >= text.size() || text[i++] != ':' ||
      !digits(text, i, 2, minutes) || hours > 14 || minutes > 59)
    return false;
  m.has_offset = true;
  m.offset = sign * (hours * 60 + minutes);
  at = i;
  return true;
}

// A date alone, a date with T, t or a blank and a time with an optional offset, or a time alone
// with no offset. Example: "12:00Z" fails, because the "Z" is left unread.
std::optional<Moment> read_moment(std::string_view text) {
  text = stripped(text);
  Moment m;
  size_t at = 0;
  if (read_date(text, at, m)) {
    if (at < text.size() && (text[at] == 'T' || text[at] == 't' || text[at] == ' ')) {
      ++at;
      if (!read_time(text, at, m)) return std::nullopt;
      // The result is not needed: an offset that does not read leaves text behind, which the end
      // check below refuses.
      read_offset(text, at, m);
    }
  } else if (!read_time(text, at, m)) {
    return std::nullopt;
  }
  // Trailing text of any kind makes the whole text unreadable.
  if (at != text.size()) return std::nullopt;
  return m;
}

// A date value gives only the date, a time value only the time, and any other date-time value
// both; the offset is kept only for such a value, and only when it is not zero.
Moment moment_of(TarvexProvidersContractsValueObject* value, GDateTime* at) {
  Moment m;
  const bool date = TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_DATE(value);
  const bool time = TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_TIME(value);
  if (!time) {
    m.has_date = true;
    m.year = g_date_time_get_year(at);
    m.month = g_date_time_get_month(at);
    m.day = g_date_time_get_day_of_month(at);
  }
  if (!date) {
    m.has_time = true;
    m.second = g_date_time_get_hour(at) * 3600 + g_date_time_get_minute(at) * 60 +
               g_date_time_get_second(at);
    m.nano = gint64(g_date_time_get_microsecond(at)) * 1000;
    const GTimeSpan offset = g_date_time_get_utc_offset(at) / G_TIME_SPAN_MINUTE;
    if (!time && offset != 0) {
      m.has_offset = true;
      m.offset = int(offset);
    }
  }
  return m;
}

// The moment's fraction rounded to `unit` nanoseconds (half up), the carry
// going into the seconds of the day and on into the date.
void round_fraction(Moment& m, gint64 unit) {
  // Example at scale 7 (unit 100): nano 999,999,960 rounds to 1,000,000,000, which becomes one
  // more second and nano 0.
  m.nano = (m.nano + unit / 2) / unit * unit;
  if (m.nano < kNanosPerSecond) return;
  m.nano = 0;
  m.second += 1;
}

void carry_days(Moment& m, bool wrap) {
  // Example: second 86400 on 2023-12-31 becomes 00:00:00 on 2024-01-01; with `wrap`, for a time of
  // day alone, the whole days are dropped.
  if (m.second < kSecondsPerDay) return;
  const gint64 days = m.second / kSecondsPerDay;
  m.second %= kSecondsPerDay;
  if (wrap) return;
  civil_from_days(days_from_civil(m.year, m.month, m.day) + days, m.year, m.month, m.day);
}

// A datetime holds 1/300 s ticks: the fraction becomes its tick (half up),
// 300 ticks being the next second.
gint64 datetime_tick(Moment& m) {
  // Example: nano 998,333,334 gives tick 300, so the fraction becomes 0 and the seconds go up by
  // one.
  gint64 tick = (m.nano * 300 + kNanosPerSecond / 2) / kNanosPerSecond;
  if (tick == 300) {
    tick = 0;
    m.second += 1;
  }
  m.nano = 0;
  return tick;
}

void append_date(std::string& out, const Moment& m) {
  char buffer[24];
  g_snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", m.year, m.month, m.day);
  out += buffer;
}

// The fraction is cut from the nine-digit nanoseconds, not rounded, so it is rounded beforehand:
// scale 3 with nano 123,000,000 gives ".123".
void append_time(std::string& out, const Moment& m, int digits_kept) {
  char buffer[32];
  g_snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", int(m.second / 3600), int(m.second / 60 % 60),
             int(m.second % 60));
  out += buffer;
  if (digits_kept <= 0) return;
  g_snprintf(buffer, sizeof buffer, ".%09" G_GINT64_FORMAT, m.nano);
  out.append(buffer, size_t(digits_kept) + 1);
}

std::string written_moment(Moment m, const ColumnType& type) {
  // The scale is held to 0 through 7, and unit is 10^(9 - scale) nanoseconds: scale 3 gives
  // 1,000,000 and scale 7 gives 100.
  const int scale = std::clamp(type.scale, 0, 7);
  gint64 unit = 1;
  // A moment read without a date keeps the default 1900-01-01 for every form that writes a date.
  for (int k = scale; k < 9; ++k) unit *= 10;
  std::string out;
  switch (type.kind) {
    case Kind::date:
      append_date(out, m);
      return out;
    case Kind::time:
      round_fraction(m, unit);
      carry_days(m, true);
      append_time(out, m, scale);
      return out;
    case Kind::datetime: {
      const gint64 tick = datetime_tick(m);
      carry_days(m, false);
      append_date(out, m);
      out += 'T';
      append_time(out, m, 0);
      char buffer[8];
      // Milliseconds from ticks: tick 1 gives .003, tick 2 gives .007 and tick 299 gives .997.
      g_snprintf(buffer, sizeof buffer, ".%03d", int((tick * 10 + 1) / 3));
      out += buffer;
      return out;
    }
    case Kind::smalldatetime:
      // The server takes the datetime first, then the nearest minute.
      datetime_tick(m);
      // Example: 10:15:29.999 becomes 10:15:30 through its tick and then rounds up to the minute
      // 10:16:00.
      if (m.second % 60 >= 30) m.second += 60;
      m.second -= m.second % 60;
      carry_days(m, false);
      append_date(out, m);
      out += 'T';
      append_time(out, m, 0);
      return out;
    case Kind::datetime2:
    case Kind::datetimeoffset:
      round_fraction(m, unit);
      carry_days(m, false);
      append_date(out, m);
      out += 'T';
      append_time(out, m, scale);
      // A datetimeoffset with no offset read, or with a zero offset from a value, is written
      // without one; a read "Z" is written as "+00:00".
      if (type.kind == Kind::datetimeoffset && m.has_offset) {
        const int minutes = m.offset < 0 ? -m.offset : m.offset;
        char buffer[16];
        g_snprintf(buffer, sizeof buffer, "%c%02d:%02d", m.offset < 0 ? '-' : '+', minutes / 60,
                   minutes % 60);
        out += buffer;
      }
      return out;
    // Not moments: the result is an empty string.
    case Kind::decimal:
    case Kind::other:
      break;
  }
  return out;
}

}  // namespace

namespace {

// A whole number of at most two digits.
std::optional<int> small_number(std::string_view text) {
  // One or two decimal digits; an empty text or one of three or more characters gives nullopt.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// decimal(p,s), numeric(p,s) with an optional scale (0), money and
// smallmoney (4 decimals); other for any other name.
ColumnType exact_number_type(std::string_view base, std::string_view inside, bool has_inside) {
  ColumnType type;
  // Money and smallmoney take no parameters: "money(4)" gives the default type.
  if (base == "money" || base == "smallmoney") {
    if (has_inside) return type;
    type.kind = Kind::decimal;
    type.scale = 4;
    return type;
  }
  // "decimal" and "numeric" without parameters also give the default type.
  if ((base != "decimal" && base != "numeric") || !has_inside) return type;
  const size_t comma = inside.find(',');
  std::optional<int> precision = small_number(inside.substr(0, comma));
  std::optional<int> scale = comma == std::string_view::npos
                                 ? std::optional<int>(0)
                                 : small_number(inside.substr(comma + 1));
  // Example: "10,2" gives scale 2 and "5" gives scale 0, while "3,4" (a scale above the precision)
  // and "39" give the default type.
  if (!precision || !scale || *precision < 1 || *precision > 38 || *scale > *precision) return type;
  type.kind = Kind::decimal;
  type.scale = *scale;
  return type;
}

}  // namespace

ColumnType column_type(std::string_view server_type) {
  // Every blank is removed and letters are lowered, so "DateTime2 (3)" is read as "datetime2(3)"
  // and gives datetime2 with scale 3.
  std::string name;
  for (char c : server_type)
    if (!g_ascii_isspace(c)) name += g_ascii_tolower(c);
  ColumnType type;
  std::string_view base = name;
  std::optional<int> scale;
  const size_t open = base.find('(');
  {
    std::string_view inside;
    if (open != std::string_view::npos) {
      inside = base.substr(open + 1);
      if (!inside.empty() && inside.back() == ')') inside.remove_suffix(1);
    }
    ColumnType exact =
        exact_number_type(base.substr(0, open), inside, open != std::string_view::npos);
    // A type that exact_number_type recognised; any other name goes on to the date and time names
    // below.
    if (exact.exact_number()) return exact;
  }
  if (open != std::string_view::npos) {
    std::string_view inside = base.substr(open + 1);
    // A text with "(" but no closing ")" at the end gives the default type.
    if (inside.empty() || inside.back() != ')') return type;
    inside.remove_suffix(1);
    // Only one digit from 0 to 7: "time(8)" and "datetime2(10)" give the default type.
    if (inside.size() != 1 || inside[0] < '0' || inside[0] > '7') return type;
    scale = inside[0] - '0';
    base = base.substr(0, open);
  }
  static const std::pair<std::string_view, Kind> kinds[] = {
      {"date", Kind::date},           {"time", Kind::time},
      {"datetime", Kind::datetime},   {"smalldatetime", Kind::smalldatetime},
      {"datetime2", Kind::datetime2}, {"datetimeoffset", Kind::datetimeoffset},
  };
  for (const auto& [word, kind] : kinds) {
    if (base != word) continue;
    const bool scaled =
        kind == Kind::time || kind == Kind::datetime2 || kind == Kind::datetimeoffset;
    // A scale on datetime, smalldatetime or date, as in "datetime(3)", gives the default type.
    if (scale && !scaled) return type;
    type.kind = kind;
    if (scale) type.scale = *scale;
    return type;
  }
  return type;
}

std::optional<int> declared_scale(std::string_view server_type, gint64 length, unsigned scale) {
  // A name with its own parameters keeps what column_type read from it.
  if (server_type.find('(') != std::string_view::npos) return std::nullopt;
  gint64 size_of_zero = 0;
  switch (column_type(server_type).kind) {
    case Kind::time:
      size_of_zero = 3;
      break;
    case Kind::datetime2:
      size_of_zero = 6;
      break;
    case Kind::datetimeoffset:
      size_of_zero = 8;
      break;
    default:
      return std::nullopt;
  }
  // A scale of 1 through 7 from the metadata is used as it is.
  if (scale >= 1 && scale <= 7) return int(scale);
  // A scale of 0 is used only when the length is the size the code expects at scale 0 (3, 6 or 8);
  // otherwise the scale stays as column_type left it.
  if (scale == 0 && length == size_of_zero) return 0;
  return std::nullopt;
}

ColumnType column_type(std::string_view server_type, gint64 length, unsigned scale) {
  ColumnType type = column_type(server_type);
  if (std::optional<int> declared = declared_scale(server_type, length, scale))
    type.scale = *declared;
  return type;
}

ColumnType column_type(TarvexProvidersContractsColumnModel* column) {
  if (!column) return {};
  // A "TYPE" name set on the column object takes the place of its data type.
  if (const char* named = static_cast<const char*>(g_object_get_data(G_OBJECT(column), "TYPE")))
    return column_type(named);
  ColumnType type;
  switch (tarvex_providers_contracts_column_model_get_data_type(column)) {
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATE:
      type.kind = Kind::date;
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME:
      // db-lib's sizes of the two types that refuse a longer fraction.
      switch (tarvex_providers_contracts_column_model_get_data_size(column)) {
        case 4:
          type.kind = Kind::smalldatetime;
          break;
        case 8:
          type.kind = Kind::datetime;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return type;
}

namespace {

// A plain decimal number (sign, digits, point, digits, exponent) rounded
// half away from zero to `scale` decimals, written with exactly that many;
// "-" only before a number that is not zero.
std::optional<std::string> rounded_number(std::string_view text, int scale) {
  // Example: "1.2345e2" at scale 2 gives "123.45"; "9.995" at scale 2 gives "10.00"; "-0.004" at
  // scale 2 gives "0.00" with no sign.
  text = stripped(text);
  if (!is_number(text)) return std::nullopt;
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::string digits;
  long point = -1;
  for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
    if (text[at] == '.') {
      point = long(digits.size());
      continue;
    }
    digits += text[at];
  }
  if (point < 0) point = long(digits.size());
  if (at < text.size()) {
    // is_number accepted the exponent: a sign and digits.
    long exponent = std::strtol(std::string(text.substr(at + 1)).c_str(), nullptr, 10);
    // Exponents beyond ±400 are refused, which also bounds the zero padding below.
    if (exponent > 400 || exponent < -400) return std::nullopt;
    point += exponent;
  }
  // Digits before the point padded so that the point lies within them,
  // and the decimals kept plus one to round by.
  if (point < 0) {
    // Example: "5e-3" at scale 2 gives digits "005" and point 0; the third digit rounds up, so the
    // result is "0.01".
    digits.insert(0, size_t(-point), '0');
    point = 0;
  }
  const size_t keep = size_t(point) + size_t(scale);
  if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
  const bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (up) {
    size_t i = keep;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
      ++point;
    } else {
      ++digits[i - 1];
    }
  }
  std::string whole = digits.substr(0, size_t(point));
  const size_t first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
  std::string out = whole;
  if (scale > 0) out += "." + digits.substr(size_t(point));
  if (negative && out.find_first_not_of("0.") != std::string::npos) out.insert(0, 1, '-');
  return out;
}

}  // namespace

std::optional<std::string> stored_text(std::string_view text, const ColumnType& type) {
  // Decimal types get the rounded digits, date and time types the rewritten moment; any other type
  // gives nullopt.
  if (type.exact_number()) return rounded_number(text, type.scale);
  if (!type.temporal()) return std::nullopt;
  std::optional<Moment> moment = read_moment(text);
  if (!moment) return std::nullopt;
  return written_moment(*moment, type);
}

// Rounds a value to the column type; nullopt when the type does not round (by ColumnType::rounds),
// for no value or a null, for binary and boolean values, and for a date-time value aimed at a type
// that is not a date or time.
std::optional<std::string> stored_text(TarvexProvidersContractsValueObject* value,
                                       const ColumnType& type) {
  if (!type.rounds() || !value || TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_NULL(value) ||
      tarvex_providers_contracts_value_object_get_is_null(value))
    return std::nullopt;
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_DATE_TIME(value)) {
    if (!type.temporal()) return std::nullopt;
    GDateTime* at = tarvex_providers_contracts_value_date_time_get_itsvalue(
        reinterpret_cast<TarvexProvidersContractsValueDateTime*>(value));
    if (!at) return std::nullopt;
    return written_moment(moment_of(value, at), type);
  }
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_BINARY(value) ||
      TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_BOOLEAN(value))
    return std::nullopt;
  std::string text;
  values::value_text(value, text);
  return stored_text(text, type);
}

// A date or time text rewritten for the column type and N-quoted, or nullopt when the type is no
// date or time type or the text does not read as a moment.
std::optional<std::string> temporal_literal(std::string_view text, const ColumnType& type) {
  if (!type.temporal()) return std::nullopt;
  std::optional<std::string> stored = stored_text(text, type);
  if (!stored) return std::nullopt;
  return nliteral(*stored);
}

// Exact-number types get the rounded digits bare and date and time types get an N-quoted rounded
// moment; every case that does not round falls back to the untyped value_literal.
std::string value_literal(TarvexProvidersContractsValueObject* value, const ColumnType& type) {
  if (!type.rounds() || !value || TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_NULL(value) ||
      tarvex_providers_contracts_value_object_get_is_null(value))
    return value_literal(value);
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_DATE_TIME(value) && !type.temporal())
    return value_literal(value);
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_DATE_TIME(value)) {
    GDateTime* at = tarvex_providers_contracts_value_date_time_get_itsvalue(
        reinterpret_cast<TarvexProvidersContractsValueDateTime*>(value));
    // A date-time value holding no GDateTime gives kNull, as in the untyped form.
    if (!at) return std::string(kNull);
  }
  // One rounding for the literal and for a comparer (stored_text).
  if (std::optional<std::string> stored = stored_text(value, type))
    return type.exact_number() ? *stored : nliteral(*stored);
  return value_literal(value);
}

std::string kind_literal(TarvexProvidersContractsDataType type, std::string_view text) {
  std::string out;
  append_kind_literal(out, type, text);
  return out;
}

void append_kind_literal(std::string& out, TarvexProvidersContractsDataType type,
                         std::string_view text) {
  // append_typed_literal appends nothing when it refuses, so the refused text goes out whole as an
  // N-literal: "abc" for an integer kind gives N'abc'.
  if (!append_typed_literal(out, type, text)) append_nliteral(out, text);
}

// No text gives kNull. An empty text gives N'' for a text kind and kNull for any other kind, by
// way of append_typed_literal.
void append_cell_literal(std::string& out, TarvexProvidersContractsDataType type,
                         std::optional<std::string_view> text) {
  if (text)
    append_kind_literal(out, type, *text);
  else
    out += kNull;
}

std::string packed_literal(TarvexProvidersContractsDataType type, std::string_view text) {
  // Empty binary gives an empty binary constant and not kNull.
  if (text.empty() && value_form(type) == ValueForm::hexadecimal) return "0x";
  return kind_literal(type, text);
}

// ---- INSERT ... VALUES

InsertWriter::InsertWriter(std::string_view schema, std::string_view table,
                           const std::vector<std::string>& columns)
    : head_("INSERT INTO " + bracketed_qualified(schema, table) + " (") {
  // head_ holds "INSERT INTO [s].[t] ([a], [b]) VALUES", to which statement adds the rows.
  for (size_t i = 0; i < columns.size(); ++i) head_ += (i ? ", " : "") + bracketed(columns[i]);
  head_ += ") VALUES";
}

// Each literal must already be written; they are joined as "(l1, l2, ...)". The count is not
// checked against the columns.
void InsertWriter::add_row(const std::vector<std::string>& literals) {
  std::string row = "(";
  for (size_t i = 0; i < literals.size(); ++i) {
    if (i) row += ", ";
    row += literals[i];
  }
  row += ")";
  rows_.push_back(std::move(row));
}

std::string InsertWriter::statement(size_t first, size_t count, Layout layout) const {
  const bool lines = layout == Layout::lines;
  std::string out = head_;
  // At most kInsertRowsMax rows, and none past the last row, so a `first` beyond the rows gives
  // the head alone followed by ";".
  const size_t end = std::min(rows_.size(), first + std::min(count, kInsertRowsMax));
  for (size_t r = first; r < end; ++r) {
    out += r == first ? (lines ? "\n" : " ") : (lines ? ",\n" : ", ");
    out += rows_[r];
  }
  out += ";";
  return out;
}

std::vector<std::string> InsertWriter::statements(size_t per_statement, Layout layout) const {
  // A request of 0 is taken as 1. Example: 250 rows at 100 per statement give three statements of
  // 100, 100 and 50 rows; no rows give an empty list.
  per_statement = std::clamp<size_t>(per_statement, 1, kInsertRowsMax);
  std::vector<std::string> out;
  for (size_t first = 0; first < rows_.size(); first += per_statement)
    out.push_back(statement(first, per_statement, layout));
  return out;
}

// Each statement ends in a line break; with no rows the text is empty.
std::string InsertWriter::text(size_t per_statement, Layout layout) const {
  std::string out;
  for (std::string& one : statements(per_statement, layout)) {
    out += one;
    out += "\n";
  }
  return out;
}

// ---- UPDATE and DELETE of one row by its key

KeyedWriter::KeyedWriter(std::string_view schema, std::string_view table,
                         const std::vector<std::string>& columns, const std::vector<bool>& keys,
                         const std::vector<Match>& matches)
    : table_(bracketed_qualified(schema, table)), keys_(keys), matches_(matches) {
  // Columns are bracketed once here and used as they are by every statement.
  columns_.reserve(columns.size());
  for (const std::string& column : columns) columns_.push_back(bracketed(column));
  // keys_ and matches_ are cut or padded to the column count: a column with no entry is no key and
  // is compared with plain `=`.
  keys_.resize(columns_.size(), false);
  matches_.resize(columns_.size(), Match::equal);
}

bool KeyedWriter::append_update(std::string& out, const std::vector<std::string>& literals,
                                const std::vector<bool>& set) const {
  const size_t start = out.size();
  out += "UPDATE ";
  out += table_;
  out += " SET ";
  bool first = true;
  // Stops at the shortest of columns, literals and `set`, so a column past any of them is never
  // set.
  for (size_t i = 0; i < columns_.size() && i < literals.size() && i < set.size(); ++i) {
    if (!set[i]) continue;
    if (!first) out += ", ";
    first = false;
    out += columns_[i];
    out += " = ";
    out += literals[i];
  }
  // With no column set, `out` is put back as it was and nothing is written.
  if (first) {
    out.resize(start);
    return false;
  }
  append_where(out, literals);
  out += ';';
  return true;
}

void KeyedWriter::append_delete(std::string& out, const std::vector<std::string>& literals,
                                size_t top) const {
  out += "DELETE ";
  // A `top` of 0 writes no TOP clause.
  if (top) {
    out += "TOP (";
    out += std::to_string(top);
    out += ") ";
  }
  out += "FROM ";
  out += table_;
  append_where(out, literals);
  out += ';';
}

// One condition for each key column, joined with AND; with no key column no WHERE clause is
// written.
void KeyedWriter::append_where(std::string& out, const std::vector<std::string>& literals) const {
  bool first = true;
  for (size_t i = 0; i < columns_.size() && i < literals.size(); ++i) {
    if (!keys_[i]) continue;
    out += first ? " WHERE " : " AND ";
    first = false;
    // A kNull literal is matched with IS NULL, because `=` with a null is never true.
    if (literals[i] == kNull) {
      out += columns_[i];
      out += " IS NULL";
      continue;
    }
    // The column as the comparison reads it.
    std::string column = columns_[i];
    // A narrow text column is cast to nvarchar(max) before the binary collation is applied, and
    // the same cast form is used in the DATALENGTH check.
    if (matches_[i] == Match::exact_narrow_text) column = "CAST(" + column + " AS nvarchar(max))";
    out += column;
    if (matches_[i] == Match::exact_text || matches_[i] == Match::exact_narrow_text)
      out += " COLLATE Latin1_General_BIN2";
    out += " = ";
    out += literals[i];
    // Plain `=` ends here. The exact matches also compare DATALENGTH, so "a" no longer matches "a
    // " or "a" followed by a zero byte.
    if (matches_[i] == Match::equal) continue;
    // `=` passes over trailing blanks and zero bytes: the lengths do not.
    out += " AND DATALENGTH(";
    out += column;
    out += ") = DATALENGTH(";
    out += literals[i];
    out += ')';
  }
}

}  // namespace tarvex::sql
