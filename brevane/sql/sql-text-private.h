// SQL text: bracketed names, N'...' literals, texts with their quote doubled
// and the literal of a value by its kind. The one place that doubles a quote
// for SQL; every folder of the library that writes SQL text uses it, so it
// sits below them all and includes nothing but common/ and the value types.
//
// Not installed, not part of the API.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "providers/contracts/column_model.h"
#include "providers/contracts/data_type.h"
#include "providers/contracts/value_object.h"

namespace tarvex::sql {

// `text` with every `quote` doubled.
std::string doubled(std::string_view text, char quote);
// The text between the quotes of a '...' or N'...' literal: every quote
// doubled, no quotes around it (for catalog queries written with N'%s').
std::string literal_body(std::string_view text);

// The one writer of T-SQL text literals: N'text' ('text' for literal()),
// every quote doubled, the text and its case kept. A text the server or a
// script tool would not read back as written is a concatenation that
// denotes it exactly:
//  - each U+0000 is NCHAR(0) (CHAR(0)): N'x' + NCHAR(0) + N'y';
//  - a backslash directly before CR or LF closes its piece, which would
//    otherwise be a line continuation the server drops: N'a\' + N'<LF>b';
//  - a line that reads as a batch separator (GO in any case, with blanks,
//    a count or a comment after it) is cut after its G: N'<LF>G' + N'O';
//  - a join of more than 4,000 characters starts with CAST(... AS
//    nvarchar(max)), so that it is not cut to the short type.
// The result is then an expression: where only a constant stands (EXEC
// arguments, passwords) check is_one_constant first.
std::string nliteral(std::string_view text);
// nliteral(text) appended to `out` (no copy of the text on the way).
void append_nliteral(std::string& out, std::string_view text);
std::string literal(std::string_view text);
// Whether nliteral(text) is one N'...' constant.
bool is_one_constant(std::string_view text);
// N'text' with its quotes doubled and nothing else changed: a constant
// inside a statement that itself travels in a literal (run from a
// variable), where no script tool splits and no zero byte ends the batch.
// Nothing when the text holds a backslash directly before CR or LF: the
// server's parser drops both there too, and no constant can hold them.
std::optional<std::string> inner_nliteral(std::string_view text);

// [name], "name" and `name`, each with its closing quote doubled.
std::string bracketed(std::string_view name);
std::string double_quoted(std::string_view name);
std::string backquoted(std::string_view name);
// [name], or [schema].[name] when the schema is not empty.
std::string bracketed_qualified(std::string_view schema, std::string_view name);
// [schema].[name], both parts bracketed even when one is empty.
std::string bracketed_two_part(std::string_view schema, std::string_view name);
// "SET IDENTITY_INSERT [schema].[table] ON;" (OFF), the table named as
// bracketed_qualified names it; no line break.
std::string identity_insert(std::string_view schema, std::string_view table, bool on);
// Whether `item` is one whole bracketed identifier: "[", at least one
// character with every "]" doubled, "]". Anything else that only looks
// bracketed ("[]", "[a]b]", "[abc]]") is a name to bracket again.
bool is_one_bracketed(std::string_view item);
// A select list of column names separated by commas, each name bracketed
// and the list joined by ", ". Blanks around a name go; "*" and a name
// already written as one bracketed identifier ("[a]]b]", which may hold
// commas) stay as they are.
std::string bracketed_select_list(std::string_view columns);

// Two upper-case hexadecimal digits per byte.
std::string hexadecimal(std::string_view bytes);
// A plain decimal number: sign, digits, optional fraction and exponent.
bool is_number(std::string_view text);

// The signed and unsigned integers of 8 to 64 bits.
bool is_integer_kind(TarvexProvidersContractsDataType type);
// Money, decimal and floating numbers.
bool is_fraction_kind(TarvexProvidersContractsDataType type);
// Booleans, integers, money and floating numbers: kinds whose text stands
// bare in SQL.
bool is_bare_number_kind(TarvexProvidersContractsDataType type);
// Whether `type` keeps its text as it is (strings, XML, JSON and the
// like): a blank text of such a kind is a text, not NULL.
bool is_text_kind(TarvexProvidersContractsDataType type);

// How a value of a data type stands in SQL text: numbers, booleans, enums,
// sets and objects as they are, binaries as X'...' literals, the rest
// quoted.
enum class ValueForm { bare, hexadecimal, quoted };
ValueForm value_form(TarvexProvidersContractsDataType type);

// The T-SQL literal that gives the value back without loss: NULL, 1 or 0
// for booleans, all digits of numbers (floating values in their shortest
// exact form), 0x hexadecimal bytes, ISO 8601 date-times with their
// microseconds and (when not UTC) their offset, everything else N'...'.
std::string value_literal(TarvexProvidersContractsValueObject* value);

// ---- literals by the column's server type

// What of a column's server type its literals depend on: the date and time
// types, with the fractional digits of time, datetime2 and datetimeoffset,
// and the exact numbers with their decimals (decimal, numeric, money).
struct ColumnType {
  enum class Kind {
    other,
    date,
    time,
    datetime,
    smalldatetime,
    datetime2,
    datetimeoffset,
    decimal
  };
  Kind kind = Kind::other;
  int scale = 7;

  bool temporal() const { return kind != Kind::other && kind != Kind::decimal; }
  bool exact_number() const { return kind == Kind::decimal; }
  // Whether a value's literal depends on the type at all.
  bool rounds() const { return kind != Kind::other; }
};
// The type a server type text names: "datetime", "smalldatetime", "date",
// and "time", "datetime2" or "datetimeoffset" with an optional "(n)";
// "decimal" and "numeric" with "(p)" or "(p,s)", "money" and "smallmoney";
// case and blanks do not count. Any other text is Kind::other.
ColumnType column_type(std::string_view server_type);
// The fractional-second digits a catalog column of time, datetime2 or
// datetimeoffset declares, from its type text without a scale, its scale
// and its byte length: the scale from 1 to 7, and 0 only when the length is
// the type's size at scale 0 (an unset scale is 0 as well, and means the
// default). Nothing for any other type text or when nothing tells.
std::optional<int> declared_scale(std::string_view server_type, gint64 length, unsigned scale);
// The type of a catalog column: column_type(server_type), with the
// declared_scale when the type text names none (7 when nothing tells).
ColumnType column_type(std::string_view server_type, gint64 length, unsigned scale);
// The type of a result column: its object data "TYPE" (a server type text)
// when set, else what its data type and db-lib size tell (a date-time of 4
// bytes is a smalldatetime, of 8 a datetime); other when nothing tells.
ColumnType column_type(TarvexProvidersContractsColumnModel* column);

// The literal of a date, a time of day or a date-time (ISO 8601, or as the
// server writes them: a blank for T, a blank before the offset, up to nine
// fractional digits) for a column of a temporal `type`, rounded as the
// server rounds it into that type: datetime to its 1/300 s ticks, written
// with three digits (.000, .003, .007), smalldatetime to the minute
// (29.998 s down, 29.999 s up) without a fraction, time, datetime2 and
// datetimeoffset to their scale. A carry goes on into the next second,
// minute or day (time wraps at midnight). Only datetimeoffset keeps an
// offset; the others keep the wall-clock time. Nothing when the text is
// no such moment or the type is not temporal.
std::optional<std::string> temporal_literal(std::string_view text, const ColumnType& type);
// The value `text` names as a column of `type` keeps it, in the text the
// literals above are written from: a moment rounded as temporal_literal
// rounds it (no quotes), a number of an exact type rounded half away from
// zero to its decimals and written with exactly that many ("1.2350" into
// decimal(18,2) is "1.24"). A comparer that asks this of both sides finds
// equal what the server would store equally. Nothing when the text is no
// such value or the type keeps values as they come (Kind::other).
std::optional<std::string> stored_text(std::string_view text, const ColumnType& type);
// The same for a value: a date-time value by its own fields, any other
// through its text.
std::optional<std::string> stored_text(TarvexProvidersContractsValueObject* value,
                                       const ColumnType& type);
// value_literal for a column of `type`: a date-time value, or a text that
// reads as one, written by temporal_literal when the type is temporal; a
// number, or a text that reads as one, rounded to an exact type's decimals
// (stored_text) and written bare; anything else as value_literal(value).
std::string value_literal(TarvexProvidersContractsValueObject* value, const ColumnType& type);

// The literal of no value, as every writer here writes it; a key whose
// literal it is is matched with IS NULL.
inline constexpr std::string_view kNull = "NULL";

// The literal of a text for a column of `type` whatever the text holds:
// typed_literal when the text is a value of the kind, else nliteral(text).
// The form of a cell or a caller's text that must stand in a statement.
std::string kind_literal(TarvexProvidersContractsDataType type, std::string_view text);
void append_kind_literal(std::string& out, TarvexProvidersContractsDataType type,
                         std::string_view text);
// append_kind_literal of a cell's text, or kNull for a cell without one.
void append_cell_literal(std::string& out, TarvexProvidersContractsDataType type,
                         std::optional<std::string_view> text);
// The T-SQL form of a caller's value text of `type`, where the caller
// writes NULL itself (the dialect's pack_value and quote_value): as
// kind_literal, except that an empty text of bytes is no bytes (0x).
std::string packed_literal(TarvexProvidersContractsDataType type, std::string_view text);

// A T-SQL literal of `text` for a column of `type`: integers, and decimal,
// money and floating numbers bare after their text is checked; bits as 1 or
// 0 (from true/false/1/0); binaries as 0x... (a text that is not already a
// 0x literal gives its bytes); every other kind as N'...' with its quotes
// doubled. A blank text of a number, bit, binary or temporal kind is NULL.
// Nothing when the text is not a value of the kind, so no text of a file or
// a cell can end the statement it stands in.
std::optional<std::string> typed_literal(TarvexProvidersContractsDataType type,
                                         std::string_view text);
// typed_literal appended to `out`; false, with `out` as it was, when the
// text is not a value of the kind.
bool append_typed_literal(std::string& out, TarvexProvidersContractsDataType type,
                          std::string_view text);

// ---- INSERT ... VALUES

// The most rows one VALUES list takes.
inline constexpr size_t kInsertRowsMax = 1000;

// The one writer of multi-row INSERT statements (the transfer, the data
// patch, the SQL INSERT export, the imports): rows of literals into one
// table, written as
//   INSERT INTO [schema].[table] ([a], [b]) VALUES
//   (1, N'x'),
//   (2, NULL);
// (Layout::one_line: "... VALUES (1, N'x'), (2, NULL);"), at most
// kInsertRowsMax rows a statement. The caller batches and runs the texts;
// the writer only keeps rows until clear().
class InsertWriter {
 public:
  enum class Layout { lines, one_line };

  // Rows of `columns` (names: bracketed here, in this order) into
  // [schema].[table], or [table] when the schema is empty.
  InsertWriter(std::string_view schema, std::string_view table,
               const std::vector<std::string>& columns);

  // One row: a literal per column in column order, each written by
  // value_literal, typed_literal or nliteral (or NULL, DEFAULT).
  void add_row(const std::vector<std::string>& literals);
  size_t rows() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  void clear() { rows_.clear(); }

  // One statement of the rows [first, first + count) (count between 1 and
  // kInsertRowsMax), ending with ";" and no line break.
  std::string statement(size_t first, size_t count, Layout layout = Layout::lines) const;
  // Every row, in statements of at most `per_statement` rows (1 to
  // kInsertRowsMax), each followed by a line break; empty without rows.
  std::string text(size_t per_statement = kInsertRowsMax, Layout layout = Layout::lines) const;
  std::vector<std::string> statements(size_t per_statement = kInsertRowsMax,
                                      Layout layout = Layout::lines) const;

  // The statement of one row in Layout::one_line, written straight into
  // `out` (a long export makes no row or statement text): open_row, then
  // the literals with next_literal between them, then close_row.
  void open_row(std::string& out) const {
    out += head_;
    out += " (";
  }
  static void next_literal(std::string& out) { out += ", "; }
  static void close_row(std::string& out) { out += ");"; }

 private:
  std::string head_;               // INSERT INTO [s].[t] ([a], [b]) VALUES
  std::vector<std::string> rows_;  // (1, N'x')
};

// ---- UPDATE and DELETE of one row by its key

// The one writer of the statements that change one row by its key (the
// data patch, the SQL UPDATE export):
//   UPDATE [schema].[table] SET [a] = 1, [b] = N'x' WHERE [id] = 7 AND [k] IS NULL;
//   DELETE FROM [schema].[table] WHERE [id] = 7;
// A key whose literal is NULL is matched with IS NULL. Each statement is
// appended to the caller's text without a line break.
class KeyedWriter {
 public:
  // How the WHERE finds a key column's value. `equal`: as `=` compares
  // (under the column's collation, trailing blanks and trailing zero bytes
  // not counting). The others find that value alone, for rows told apart
  // by nothing but their values:
  //   exact_text         [c] COLLATE Latin1_General_BIN2 = N'a'
  //                      AND DATALENGTH([c]) = DATALENGTH(N'a')
  //   exact_narrow_text  the same of CAST([c] AS nvarchar(max)), for a
  //                      column of a code page (its bytes are not UTF-16)
  //   exact_bytes        [c] = 0x01 AND DATALENGTH([c]) = DATALENGTH(0x01)
  enum class Match { equal, exact_text, exact_narrow_text, exact_bytes };

  // Rows of `columns` (names: bracketed here) of [schema].[table], or
  // [table] when the schema is empty; `keys[i]` tells whether column i is
  // a key (at least one should be); `matches[i]` how it is found (equal
  // where not given).
  KeyedWriter(std::string_view schema, std::string_view table,
              const std::vector<std::string>& columns, const std::vector<bool>& keys,
              const std::vector<Match>& matches = {});

  // The UPDATE of the row whose literals (one per column, in column order)
  // are given, setting the columns whose `set` is true; false, with
  // nothing written, when no column is set.
  bool append_update(std::string& out, const std::vector<std::string>& literals,
                     const std::vector<bool>& set) const;
  // The DELETE of the row; of at most `top` rows when `top` is not 0
  // ("DELETE TOP (1) FROM ..."), for rows told apart by nothing but
  // their values.
  void append_delete(std::string& out, const std::vector<std::string>& literals,
                     size_t top = 0) const;

 private:
  void append_where(std::string& out, const std::vector<std::string>& literals) const;

  std::string table_;                 // [s].[t]
  std::vector<std::string> columns_;  // [a]
  std::vector<bool> keys_;
  std::vector<Match> matches_;
};

}  // namespace tarvex::sql
