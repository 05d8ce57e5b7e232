#include "brevane/transform/data-compare-private.h"

#include <gee.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "brevane/sql/sql-text-private.h"
#include "common/tarvex-gobject-private.h"
#include "providers/contracts/column_model.h"
#include "providers/contracts/table-cells-private.h"
#include "providers/contracts/value-text-private.h"
#include "providers/contracts/value_binary.h"
#include "providers/contracts/value_date_time.h"
#include "providers/contracts/value_int.h"
#include "providers/contracts/value_null.h"

namespace tarvex::transform::data {

namespace {

using models::Cell;
using models::CellSlot;
using DataType = TarvexProvidersContractsDataType;
using Value = TarvexProvidersContractsValueObject;
using TableModel = TarvexProvidersContractsTableModel;
using RowModel = TarvexProvidersContractsRowModel;

// ---------------------------------------------------------------- forms

// A value's form: one class byte, then what the value holds in a text
// that is equal for equal values and only for them. Texts and bytes are
// whole (a zero byte is a character like any other), numbers exact,
// moments their fields and offset; NULL, an empty text and a missing value
// are three different forms.
enum Form : char {
  kAbsent = 'A',
  kNull = 'N',
  kNumber = '#',
  kText = 'T',
  kBytes = 'B',
  kMoment = 'M',
  kUuid = 'U',
};

// What a moment is compared as when the column's type does not say: every
// field to 100 ns, and the offset where the value has one.
const sql::ColumnType kAnyMoment = {sql::ColumnType::Kind::datetimeoffset, 7};

// Booleans and every number, decimal included.
bool is_number_kind(DataType type) {
  return type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN || sql::is_integer_kind(type) ||
         sql::is_fraction_kind(type);
}

bool is_moment_kind(DataType type) {
  return type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATE ||
         type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_TIME ||
         type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME;
}

bool is_bytes_kind(DataType type) {
  return type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY ||
         type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BLOB;
}

// A plain decimal number (blanks around it, sign, digits, point, digits,
// exponent) as a text whose byte order is the numbers' order and that is
// equal only for equal numbers: "1.50", "1.5" and "15e-1" give one text.
// A sign byte (1 below zero, 2 zero, 3 above), then for a number other
// than zero the position of its point after its first significant digit
// and its significant digits, all turned over below zero.
bool append_number(std::string_view text, std::string& out) {
  while (!text.empty() && g_ascii_isspace(text.front())) text.remove_prefix(1);
  while (!text.empty() && g_ascii_isspace(text.back())) text.remove_suffix(1);
  if (!sql::is_number(text)) return false;
  size_t at = 0;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  // Significant digits and where the point stands among them.
  long point = 0;
  bool seen_point = false, leading = true;
  const size_t start = out.size();
  out += '\0';
  out.append(4, '\0');
  const size_t digits_at = out.size();
  for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
    const char c = text[at];
    if (c == '.') {
      seen_point = true;
      continue;
    }
    if (leading && c == '0') {
      if (seen_point) --point;
      continue;
    }
    leading = false;
    out += c;
    if (!seen_point) ++point;
  }
  if (at < text.size()) {
    const long exponent = std::strtol(std::string(text.substr(at + 1)).c_str(), nullptr, 10);
    if (exponent > 100000 || exponent < -100000) {
      out.resize(start);
      return false;
    }
    point += exponent;
  }
  size_t end = out.size();
  while (end > digits_at && out[end - 1] == '0') --end;
  out.resize(end);
  if (end == digits_at) {
    out.resize(start);
    out += '\2';
    return true;
  }
  out[start] = negative ? '\1' : '\3';
  guint32 biased = guint32(point + 0x40000000L);
  if (negative) biased = ~biased;
  for (int k = 0; k < 4; ++k) out[start + 1 + k] = char(guchar(biased >> (24 - 8 * k)));
  if (negative) {
    for (size_t k = digits_at; k < out.size(); ++k) out[k] = char(0xFF - guchar(out[k]));
    out += '\xFF';
  } else {
    out += '\0';
  }
  return true;
}

void set_form(std::string& out, Form form, std::string_view content = {}) {
  out.assign(1, char(form));
  out.append(content);
}

// The form of a text of a column of `kind` kept as `stored` on the target.
void text_form(std::string_view text, DataType kind, const sql::ColumnType& stored,
               std::string& out) {
  if (stored.rounds()) {
    if (std::optional<std::string> kept = sql::stored_text(text, stored)) {
      if (stored.exact_number()) {
        out.assign(1, char(kNumber));
        if (append_number(*kept, out)) return;
      } else {
        return set_form(out, kMoment, *kept);
      }
    }
  }
  if (is_number_kind(kind)) {
    out.assign(1, char(kNumber));
    if (append_number(text, out)) return;
  } else if (is_moment_kind(kind)) {
    if (std::optional<std::string> kept = sql::stored_text(text, kAnyMoment))
      return set_form(out, kMoment, *kept);
  } else if (kind == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UUID) {
    set_form(out, kUuid, text);
    for (size_t i = 1; i < out.size(); ++i) out[i] = g_ascii_toupper(out[i]);
    return;
  } else if (is_bytes_kind(kind)) {
    return set_form(out, kBytes, text);
  }
  set_form(out, kText, text);
}

void value_form(Value* value, const sql::ColumnType& stored, std::string& out) {
  if (!value || TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_NULL(value) ||
      tarvex_providers_contracts_value_object_get_is_null(value))
    return set_form(out, kNull);
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_BINARY(value)) {
    GBytes* bytes = tarvex_providers_contracts_value_binary_get_itsvalue(
        reinterpret_cast<TarvexProvidersContractsValueBinary*>(value));
    gsize size = 0;
    const char* data = bytes ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
    return set_form(out, kBytes, std::string_view(data ? data : "", size));
  }
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_BOOLEAN(value)) {
    out.assign(1, char(kNumber));
    append_number(tarvex_providers_contracts_value_boolean_get_itsvalue(
                      reinterpret_cast<TarvexProvidersContractsValueBoolean*>(value))
                      ? "1"
                      : "0",
                  out);
    return;
  }
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_DATE_TIME(value)) {
    if (std::optional<std::string> kept =
            sql::stored_text(value, stored.temporal() ? stored : kAnyMoment))
      return set_form(out, kMoment, *kept);
  }
  std::string text;
  values::value_text(value, text);
  text_form(text, tarvex_providers_contracts_value_object_get_data_type(value), stored, out);
}

void cell_form(const Cell& cell, DataType kind, const sql::ColumnType& stored, std::string& out) {
  switch (cell.kind) {
    case Cell::ABSENT:
      return set_form(out, kAbsent);
    case Cell::NULL_CELL:
      return set_form(out, kNull);
    case Cell::BYTES:
      return set_form(out, kBytes, std::string_view(cell.data, cell.length));
    case Cell::VALUE:
      return value_form(cell.value, stored, out);
    case Cell::TEXT:
      if (cell.boolean) {
        out.assign(1, char(kNumber));
        append_number(std::string_view(cell.data, cell.length), out);
        return;
      }
      return text_form(std::string_view(cell.data, cell.length), kind, stored, out);
  }
}

// A form's bytes after its class byte, as a piece of a key whose byte
// order keeps each piece's order: zero bytes written as 0 1, the end as
// 0 0.
void append_escaped(std::string_view bytes, std::string& out) {
  for (char c : bytes) {
    out += c;
    if (c == '\0') out += '\1';
  }
  out += '\0';
  out += '\0';
}

// A moment's text as stored_text writes it ("2020-01-01T10:00:00.1234567",
// an offset "+01:00" after it where it has one) at UTC, as the server
// compares datetimeoffset keys: by their instant.
std::string_view utc_moment(std::string_view text, std::string& scratch) {
  if (text.size() < 6) return text;
  const std::string_view offset = text.substr(text.size() - 6);
  if ((offset[0] != '+' && offset[0] != '-') || offset[3] != ':' || text.size() < 19 + 6)
    return text;
  const std::string_view moment = text.substr(0, text.size() - 6);
  const size_t dot = moment.find('.', 19);
  const std::string seconds =
      std::string(moment.substr(0, dot == std::string_view::npos ? moment.size() : dot)) +
      std::string(offset);
  auto at = GRef<GDateTime>::adopt(g_date_time_new_from_iso8601(seconds.c_str(), nullptr));
  if (!at) return text;
  auto utc = GRef<GDateTime>::adopt(g_date_time_to_utc(at.get()));
  GUniqueStr printed(utc ? g_date_time_format(utc.get(), "%Y-%m-%dT%H:%M:%S") : nullptr);
  if (!printed) return text;
  scratch = printed.get();
  if (dot != std::string_view::npos) scratch += moment.substr(dot);
  return scratch;
}

// The piece of a row's key that a value of form `form` gives: NULL first,
// then numbers in their order, then everything else by its bytes (texts
// as the column's collation sees them).
void append_key(const std::string& form, const KeyRule& rule, std::string& key,
                std::string& scratch) {
  switch (form[0]) {
    case kAbsent:
    case kNull:
      key += '\0';
      return;
    case kNumber:
      key += '\1';
      key.append(form, 1);
      return;
    case kText:
      scratch.clear();
      key_text(std::string_view(form).substr(1), rule, scratch);
      key += '\2';
      return append_escaped(scratch, key);
    case kBytes: {
      // The server pads the shorter of two bytes with zeros to compare them.
      std::string_view bytes = std::string_view(form).substr(1);
      while (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
      key += '\2';
      return append_escaped(bytes, key);
    }
    case kMoment:
      key += '\2';
      return append_escaped(utc_moment(std::string_view(form).substr(1), scratch), key);
    default:
      key += '\2';
      return append_escaped(std::string_view(form).substr(1), key);
  }
}

// ---------------------------------------------------------------- rows

// The cells of one row at a time of a table, read through the table's own
// storage (no object made or kept) or, for a row object, through its values.
class Reader {
 public:
  Reader(TableModel* table, guint width)
      : table_(table),
        cells_iface_(table ? models::table_cells_of(table) : nullptr),
        width_(width),
        cells_(width),
        slots_(width) {
    rows_ = table ? g_list_model_get_n_items(G_LIST_MODEL(table)) : 0;
  }
  ~Reader() { release(); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  guint rows() const { return rows_; }
  guint width() const { return width_; }
  const Cell& cell(guint c) const { return cells_[c]; }

  void read(guint row) {
    if (row == current_) return;
    release();
    current_ = row;
    if (cells_iface_) {
      cells_iface_->read_row(G_OBJECT(table_), row, width_, cells_.data(), slots_.data());
      return;
    }
    auto object = GRef<RowModel>::adopt(
        static_cast<RowModel*>(g_list_model_get_item(G_LIST_MODEL(table_), row)));
    read_object(object.get());
  }

  // The values of a row object, as VALUE cells.
  void read_object(RowModel* row) {
    release();
    current_ = G_MAXUINT;
    for (guint c = 0; c < width_; ++c) {
      Value* value =
          row ? tarvex_providers_contracts_row_model_get_value_at(row, gint(c)) : nullptr;
      cells_[c] = Cell();
      if (!value) continue;
      cells_[c].kind = Cell::VALUE;
      cells_[c].value = value;
      cells_[c].owned = true;
    }
  }

  // Reads the row again on the next read (the table's rows may have been
  // made into objects since).
  void forget() {
    release();
    current_ = G_MAXUINT;
  }

 private:
  void release() {
    for (Cell& cell : cells_) {
      if (cell.kind == Cell::VALUE && cell.owned && cell.value) g_object_unref(cell.value);
      cell = Cell();
    }
  }

  TableModel* table_;
  const models::TableCellsIface* cells_iface_;
  guint width_, rows_ = 0;
  guint current_ = G_MAXUINT;
  std::vector<Cell> cells_;
  std::vector<CellSlot> slots_;
};

guint column_count(TableModel* table) {
  GeeArrayList* columns =
      table ? tarvex_providers_contracts_table_model_get_columns(table) : nullptr;
  return columns ? guint(gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(columns))) : 0;
}

GRef<TarvexProvidersContractsColumnModel> column_at(TableModel* table, guint i) {
  if (i >= column_count(table)) return nullptr;
  return GRef<TarvexProvidersContractsColumnModel>::adopt(
      static_cast<TarvexProvidersContractsColumnModel*>(gee_abstract_list_get(
          GEE_ABSTRACT_LIST(tarvex_providers_contracts_table_model_get_columns(table)), gint(i))));
}

// The most values a row of `table` holds, for a table that names no
// columns (made row by row).
guint widest_row(TableModel* table) {
  guint widest = 0;
  const guint rows = table ? g_list_model_get_n_items(G_LIST_MODEL(table)) : 0;
  for (guint r = 0; r < rows; ++r) {
    auto row = GRef<RowModel>::adopt(
        static_cast<RowModel*>(g_list_model_get_item(G_LIST_MODEL(table), r)));
    GeeArrayList* values = tarvex_providers_contracts_row_model_get_values(row.get());
    widest =
        std::max(widest, guint(gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(values))));
  }
  return widest;
}

const char* object_text(gpointer object, const char* key) {
  return object ? static_cast<const char*>(g_object_get_data(G_OBJECT(object), key)) : nullptr;
}

// What a column position holds on each side and how the target keeps it.
struct Column {
  DataType source_kind = TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN;
  DataType target_kind = TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN;
  sql::ColumnType stored;
  KeyRule rule;
  // The target pads what it stores to the column's length: blanks after a
  // char(n) or nchar(n) text, zero bytes after binary(n) bytes. What the
  // padding adds does not count.
  char pad = 0;
  Form padded = kAbsent;
};

// How the target pads the values of a column of server type `type` ("char",
// "nchar(10)"); see Column.
void set_padding(Column& column, const char* type) {
  if (!type) return;
  std::string name;
  for (const char* p = type; *p && *p != '('; ++p)
    if (!g_ascii_isspace(*p)) name += g_ascii_tolower(*p);
  if (name == "char" || name == "nchar") {
    column.pad = ' ';
    column.padded = kText;
  } else if (name == "binary") {
    column.pad = '\0';
    column.padded = kBytes;
  }
}

void unpad(const Column& column, std::string& form) {
  if (column.padded == kAbsent || form[0] != column.padded) return;
  size_t end = form.size();
  while (end > 1 && form[end - 1] == column.pad) --end;
  form.resize(end);
}

// A side's rows in key order: the rows themselves when the table is
// already in that order (the usual case: both sides are read ordered by
// their key), else a permutation sorted by the rows' keys.
struct Order {
  bool identity = true;
  std::vector<guint> rows;
  guint at(guint k) const { return identity ? k : rows[k]; }
};

}  // namespace

// ---------------------------------------------------------------- key rules

KeyRule key_rule(std::string_view collation) {
  KeyRule rule;
  if (collation.empty()) return rule;
  bool binary = false, case_insensitive = false, accent_insensitive = false;
  size_t at = 0;
  while (at <= collation.size()) {
    size_t end = collation.find('_', at);
    if (end == std::string_view::npos) end = collation.size();
    std::string word(collation.substr(at, end - at));
    for (char& c : word) c = g_ascii_toupper(c);
    if (word == "BIN" || word == "BIN2") binary = true;
    if (word == "CI") case_insensitive = true;
    if (word == "AI") accent_insensitive = true;
    at = end + 1;
  }
  if (binary) return rule;
  rule.canonical = true;
  rule.fold_case = case_insensitive;
  rule.strip_accents = accent_insensitive;
  return rule;
}

namespace {

void fold_piece(std::string_view piece, const KeyRule& rule, std::string& out) {
  bool ascii = true;
  for (char c : piece)
    if (guchar(c) >= 0x80) ascii = false;
  if (ascii || !rule.canonical) {
    if (!rule.fold_case) return void(out.append(piece));
    for (char c : piece) out += g_ascii_tolower(c);
    return;
  }
  // Bytes that are no UTF-8 are compared as they are.
  if (!g_utf8_validate(piece.data(), gssize(piece.size()), nullptr)) return void(out.append(piece));
  GUniqueStr folded(rule.fold_case ? g_utf8_casefold(piece.data(), gssize(piece.size()))
                                   : g_strndup(piece.data(), piece.size()));
  GUniqueStr decomposed(g_utf8_normalize(folded.get(), -1, G_NORMALIZE_NFD));
  const char* text = decomposed ? decomposed.get() : folded.get();
  for (const char* p = text; *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (rule.strip_accents && g_unichar_ismark(c)) continue;
    out.append(p, size_t(g_utf8_next_char(p) - p));
  }
}

}  // namespace

void key_text(std::string_view text, const KeyRule& rule, std::string& out) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // GLib's Unicode calls end at a zero byte: each piece between them on
  // its own.
  size_t at = 0;
  while (true) {
    const size_t zero = text.find('\0', at);
    fold_piece(text.substr(at, zero == std::string_view::npos ? std::string_view::npos : zero - at),
               rule, out);
    if (zero == std::string_view::npos) break;
    out += '\0';
    at = zero + 1;
  }
}

// ---------------------------------------------------------------- tables

struct TableCompare::State {
  State(TableModel* source, TableModel* target, guint width)
      : source(source, width), target(target, width), columns(width) {}

  Reader source, target;
  std::vector<Column> columns;
  std::vector<int> keys;
  bool exact = false;
  std::string form_a, form_b, scratch;

  bool same_value(guint c) {
    const Cell& a = source.cell(c);
    const Cell& b = target.cell(c);
    const Column& column = columns[c];
    // The same bytes of the same kind read the same way on both sides.
    if (a.kind == b.kind && (a.kind == Cell::TEXT || a.kind == Cell::BYTES) &&
        a.boolean == b.boolean && column.source_kind == column.target_kind &&
        a.length == b.length && std::memcmp(a.data, b.data, a.length) == 0)
      return true;
    if (a.kind == Cell::NULL_CELL && b.kind == Cell::NULL_CELL) return true;
    cell_form(a, column.source_kind, column.stored, form_a);
    cell_form(b, column.target_kind, column.stored, form_b);
    unpad(column, form_a);
    unpad(column, form_b);
    return form_a == form_b;
  }

  bool is_key(guint c) const { return std::find(keys.begin(), keys.end(), int(c)) != keys.end(); }

  // The current rows of both sides hold equal values outside the key.
  bool same_row() {
    for (guint c = 0; c < columns.size(); ++c)
      if (!is_key(c) && !same_value(c)) return false;
    return true;
  }

  void key_of(Reader& side, bool is_source, std::string& key) {
    key.clear();
    for (int c : keys) {
      const Column& column = columns[guint(c)];
      cell_form(side.cell(guint(c)), is_source ? column.source_kind : column.target_kind,
                column.stored, form_a);
      if (!exact) {
        append_key(form_a, column.rule, key, scratch);
        continue;
      }
      // The form same_value compares, NULL apart from every value.
      unpad(column, form_a);
      if (form_a[0] == kAbsent) form_a[0] = kNull;
      append_escaped(form_a, key);
    }
  }

  // Every row's key of one side, sorted: the rows in key order (rows of
  // equal keys in their own order).
  Order sorted(Reader& side, bool is_source) {
    Order order;
    order.identity = false;
    std::string arena, key;
    std::vector<size_t> starts;
    starts.reserve(side.rows() + 1);
    for (guint r = 0; r < side.rows(); ++r) {
      side.read(r);
      key_of(side, is_source, key);
      starts.push_back(arena.size());
      arena += key;
    }
    starts.push_back(arena.size());
    auto view = [&](guint r) {
      return std::string_view(arena).substr(starts[r], starts[r + 1] - starts[r]);
    };
    order.rows.resize(side.rows());
    std::iota(order.rows.begin(), order.rows.end(), 0u);
    std::stable_sort(order.rows.begin(), order.rows.end(),
                     [&](guint a, guint b) { return view(a) < view(b); });
    side.forget();
    return order;
  }

  // One merge of both sides in key order. False when a side said to be in
  // order is not (`*unsorted` tells which: 1 source, 2 target).
  bool merge(const Order& so, const Order& to, Match& out, int* unsorted) {
    out = Match();
    const guint ns = source.rows(), nt = target.rows();
    std::string ks, kt, previous;
    guint i = 0, j = 0;
    auto load = [&](Reader& side, bool is_source, const Order& order, guint k, std::string& key) {
      previous = key;
      side.read(order.at(k));
      key_of(side, is_source, key);
      return !order.identity || k == 0 || previous <= key;
    };
    if (ns > 0) load(source, true, so, 0, ks);
    if (nt > 0) load(target, false, to, 0, kt);
    while (i < ns || j < nt) {
      const int c = i >= ns ? 1 : j >= nt ? -1 : ks.compare(kt);
      if (c < 0) {
        out.inserted.push_back(so.at(i));
      } else if (c > 0) {
        out.deleted.push_back(to.at(j));
      } else {
        source.read(so.at(i));
        target.read(to.at(j));
        if (!same_row()) out.updated.push_back({so.at(i), to.at(j)});
      }
      if (c <= 0 && ++i < ns && !load(source, true, so, i, ks)) {
        *unsorted = 1;
        return false;
      }
      if (c >= 0 && ++j < nt && !load(target, false, to, j, kt)) {
        *unsorted = 2;
        return false;
      }
    }
    return true;
  }
};

TableCompare::TableCompare(TableModel* source, TableModel* target) {
  guint width = std::max(column_count(source), column_count(target));
  if (width == 0) width = std::max(widest_row(source), widest_row(target));
  state_ = std::make_unique<State>(source, target, width);
  for (guint c = 0; c < width; ++c) {
    auto from = column_at(source, c);
    auto to = column_at(target, c);
    Column& column = state_->columns[c];
    if (from)
      column.source_kind = tarvex_providers_contracts_column_model_get_data_type(from.get());
    if (to) column.target_kind = tarvex_providers_contracts_column_model_get_data_type(to.get());
    // As the target keeps it; the source's column tells where the target
    // has none.
    auto* typed = to ? to.get() : from.get();
    column.stored = sql::column_type(typed);
    set_padding(column, object_text(typed, "TYPE"));
    const char* collation = object_text(to.get(), "COLLATION");
    if (!collation) collation = object_text(from.get(), "COLLATION");
    column.rule = key_rule(collation ? collation : "");
  }
}

TableCompare::~TableCompare() = default;

Match TableCompare::match(const std::vector<int>& keys, bool exact) {
  State& s = *state_;
  s.exact = exact;
  Match out;
  const guint ns = s.source.rows(), nt = s.target.rows();
  s.keys.clear();
  for (int k : keys)
    if (k >= 0 && guint(k) < s.columns.size()) s.keys.push_back(k);
  if (s.keys.empty() || s.keys.size() != keys.size()) {
    s.keys.clear();
    for (guint r = 0; r < ns; ++r) {
      if (r >= nt) {
        out.inserted.push_back(r);
        continue;
      }
      s.source.read(r);
      s.target.read(r);
      if (!s.same_row()) out.updated.push_back({r, r});
    }
    for (guint r = ns; r < nt; ++r) out.deleted.push_back(r);
    return out;
  }
  Order so, to;
  int unsorted = 0;
  while (!s.merge(so, to, out, &unsorted)) {
    if (unsorted == 1)
      so = s.sorted(s.source, true);
    else
      to = s.sorted(s.target, false);
  }
  // Each list in its own table's order.
  if (!so.identity) {
    std::sort(out.inserted.begin(), out.inserted.end());
    std::sort(out.updated.begin(), out.updated.end());
  }
  if (!to.identity) std::sort(out.deleted.begin(), out.deleted.end());
  s.source.forget();
  s.target.forget();
  return out;
}

std::vector<gint> TableCompare::codes(guint source_row, guint target_row) {
  State& s = *state_;
  s.source.read(source_row);
  s.target.read(target_row);
  std::vector<gint> out(s.columns.size(), 1);
  for (guint c = 0; c < s.columns.size(); ++c) {
    if (s.source.cell(c).kind == Cell::ABSENT) {
      out[c] = 0;
      continue;
    }
    if (s.target.cell(c).kind == Cell::ABSENT)
      out[c] = 0;
    else if (!s.same_value(c))
      out[c] = 8;
  }
  // The rows may become objects now: read again next time.
  s.source.forget();
  s.target.forget();
  return out;
}

std::vector<gint> row_codes(RowModel* source, RowModel* target) {
  auto size = [](RowModel* row) {
    return guint(gee_abstract_collection_get_size(
        GEE_ABSTRACT_COLLECTION(tarvex_providers_contracts_row_model_get_values(row))));
  };
  const guint width = std::max(size(source), size(target));
  Reader a(nullptr, width), b(nullptr, width);
  a.read_object(source);
  b.read_object(target);
  std::vector<gint> out(size(source), 1);
  std::string form_a, form_b;
  const sql::ColumnType plain;
  for (guint c = 0; c < out.size(); ++c) {
    if (b.cell(c).kind == Cell::ABSENT || a.cell(c).kind == Cell::ABSENT) {
      out[c] = 0;
      continue;
    }
    cell_form(a.cell(c), TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN, plain, form_a);
    cell_form(b.cell(c), TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN, plain, form_b);
    if (form_a != form_b) out[c] = 8;
  }
  return out;
}

}  // namespace tarvex::transform::data
