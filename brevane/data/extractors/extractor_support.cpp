// Options, cell texts, model walks and the asynchronous record import
// shared by the extractors.
#include <glib/gi18n-lib.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <set>

#include "brevane/contracts/host-session-private.h"
#include "brevane/contracts/istatement.h"
#include "brevane/contracts/statement-dialect-private.h"
#include "brevane/data/extractors/extractor-private.h"
#include "brevane/foundation/logging_service.h"
#include "brevane/model/meta_column.h"
#include "brevane/sql/insert-halves-private.h"
#include "brevane/sql/sql-text-private.h"
#include "common/tarvex-text-private.h"
#include "common/tarvex-worker-private.h"
#include "providers/contracts/provider.h"
#include "providers/contracts/value-text-private.h"
#include "providers/contracts/value_binary.h"
#include "providers/contracts/value_date_time.h"
#include "providers/contracts/value_int.h"
#include "providers/contracts/value_null.h"
#include "providers/contracts/value_string.h"

namespace tarvex::data {

void set_error(GError** error, int code, const char* format, ...) {
  if (!error) return;
  va_list args;
  va_start(args, format);
  GUniqueStr message(g_strdup_vprintf(format, args));
  va_end(args);
  g_set_error_literal(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR, code,
                      message.get());
}

namespace {

void append_fraction(std::string& out, GDateTime* dt) {
  gint usec = g_date_time_get_microsecond(dt);
  if (usec == 0) return;
  char digits[8];
  g_snprintf(digits, sizeof digits, "%06d", usec);
  size_t n = 6;
  while (n > 0 && digits[n - 1] == '0') --n;
  out += '.';
  out.append(digits, n);
}

std::string time_text(GDateTime* dt) {
  char buffer[16];
  g_snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", g_date_time_get_hour(dt),
             g_date_time_get_minute(dt), g_date_time_get_second(dt));
  std::string out = buffer;
  append_fraction(out, dt);
  return out;
}

std::string date_text(GDateTime* dt) {
  char buffer[24];
  g_snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", g_date_time_get_year(dt),
             g_date_time_get_month(dt), g_date_time_get_day_of_month(dt));
  return buffer;
}

// Server date-times without a zone arrive as UTC wall-clock times; any
// other zone (a datetimeoffset, even at +00:00) keeps its offset.
std::string date_time_text(GDateTime* dt) {
  std::string out = date_text(dt) + " " + time_text(dt);
  GTimeZone* zone = g_date_time_get_timezone(dt);
  const char* id = zone ? g_time_zone_get_identifier(zone) : "UTC";
  if (std::strcmp(id, "UTC") != 0) {
    gint64 offset = g_date_time_get_utc_offset(dt) / G_TIME_SPAN_MINUTE;
    char buffer[16];
    gint64 magnitude = offset < 0 ? -offset : offset;
    g_snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+', int(magnitude / 60),
               int(magnitude % 60));
    out += buffer;
  }
  return out;
}

}  // namespace

std::optional<std::string> export_text(Value* value) {
  if (!value || TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_NULL(value)) return std::nullopt;
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_BOOLEAN(value))
    return std::string(tarvex_providers_contracts_value_boolean_get_boolean(
                           reinterpret_cast<TarvexProvidersContractsValueBoolean*>(value))
                           ? "1"
                           : "0");
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_BINARY(value)) {
    GBytes* bytes = tarvex_providers_contracts_value_binary_get_itsvalue(
        reinterpret_cast<TarvexProvidersContractsValueBinary*>(value));
    gsize size = 0;
    const char* data = bytes ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
    return "0x" + sql::hexadecimal(std::string_view(data ? data : "", size));
  }
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_DATE_TIME(value)) {
    GDateTime* dt = tarvex_providers_contracts_value_date_time_get_itsvalue(
        reinterpret_cast<TarvexProvidersContractsValueDateTime*>(value));
    if (dt) {
      if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_DATE(value)) return date_text(dt);
      if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_TIME(value)) return time_text(dt);
      return date_time_text(dt);
    }
  }
  // The whole text: a text value may hold U+0000.
  std::string text;
  values::value_text(value, text);
  return text;
}

std::string cell_literal(DataType type, Value* value) {
  std::optional<std::string> text = value ? export_text(value) : std::nullopt;
  // A cell whose text is not of its column's kind is still a safe literal.
  std::string out;
  sql::append_cell_literal(out, type, text ? std::optional<std::string_view>(*text) : std::nullopt);
  return out;
}

std::vector<ColumnInfo> columns_of(Model* model) {
  std::vector<ColumnInfo> out;
  auto* columns = GEE_LIST(tarvex_providers_contracts_table_model_get_columns(model));
  gint n = gee_collection_get_size(GEE_COLLECTION(columns));
  out.reserve(size_t(n));
  for (gint i = 0; i < n; ++i) {
    auto column =
        adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(columns, i)));
    const char* name = tarvex_providers_contracts_column_model_get_name(column.get());
    out.push_back({name ? name : "",
                   tarvex_providers_contracts_column_model_get_data_type(column.get()),
                   bool(tarvex_providers_contracts_column_model_get_is_identity(column.get())),
                   bool(tarvex_providers_contracts_column_model_get_server_written(column.get()))});
  }
  return out;
}

std::vector<std::string> unique_names(const std::vector<ColumnInfo>& columns) {
  std::set<std::string> originals, taken;
  for (const auto& c : columns) originals.insert(c.name);
  std::vector<std::string> out;
  for (const auto& c : columns) {
    std::string name = c.name;
    for (int n = 2; taken.count(name); ++n) {
      name = c.name + "_" + std::to_string(n);
      if (originals.count(name)) name = c.name;
    }
    taken.insert(name);
    out.push_back(name);
  }
  return out;
}

guint row_count(Model* model) {
  // Asking the reader leaves a filled table's rows unmade.
  if (auto* reader = models::table_cells_of(model)) return reader->n_rows(G_OBJECT(model));
  return guint(gee_collection_get_size(
      GEE_COLLECTION(tarvex_providers_contracts_table_model_get_rows(model))));
}

RowCells::RowCells(Model* model) : model_(model), reader_(models::table_cells_of(model)) {
  width_ = guint(gee_collection_get_size(
      GEE_COLLECTION(tarvex_providers_contracts_table_model_get_columns(model))));
  if (reader_) {
    rows_ = reader_->n_rows(G_OBJECT(model));
  } else {
    list_ = GEE_LIST(tarvex_providers_contracts_table_model_get_rows(model));
    rows_ = guint(gee_collection_get_size(GEE_COLLECTION(list_)));
  }
  cells_.resize(width_);
  slots_.resize(width_);
  scratch_.resize(width_);
}

RowCells::~RowCells() {
  release();
}

void RowCells::release() {
  for (models::Cell& cell : cells_)
    if (cell.owned && cell.value) {
      g_object_unref(cell.value);
      cell.value = nullptr;
      cell.owned = false;
    }
}

void RowCells::read(guint index) {
  release();
  if (reader_) {
    reader_->read_row(G_OBJECT(model_), index, width_, cells_.data(), slots_.data());
    return;
  }
  auto row =
      adoptGRef(static_cast<TarvexProvidersContractsRowModel*>(gee_list_get(list_, gint(index))));
  guint have = row ? guint(gee_collection_get_size(GEE_COLLECTION(
                         tarvex_providers_contracts_row_model_get_values(row.get()))))
                   : 0;
  for (guint c = 0; c < width_; ++c) {
    models::Cell& cell = cells_[c];
    cell = models::Cell();
    if (c >= have) continue;
    cell.value = tarvex_providers_contracts_row_model_get_value_at(row.get(), gint(c));
    cell.owned = cell.value != nullptr;
    cell.kind = cell.value ? models::Cell::VALUE : models::Cell::ABSENT;
  }
}

std::optional<std::string_view> RowCells::made_text(guint column) {
  const models::Cell& cell = cells_[column];
  switch (cell.kind) {
    case models::Cell::TEXT:
      return std::string_view(cell.data, cell.length);
    case models::Cell::BYTES: {
      std::string& out = scratch_[column];
      out.assign("0x");
      out += sql::hexadecimal(std::string_view(cell.data, cell.length));
      return std::string_view(out);
    }
    case models::Cell::VALUE: {
      std::optional<std::string> text = export_text(cell.value);
      if (!text) return std::nullopt;
      scratch_[column] = std::move(*text);
      return std::string_view(scratch_[column]);
    }
    default:
      return std::nullopt;
  }
}

bool RowCells::texts_are_utf8(guint row, const std::vector<ColumnInfo>& columns, GError** error) {
  for (guint c = 0; c < width_; ++c) {
    if (cells_[c].kind == models::Cell::BYTES) continue;  // written as hexadecimal digits
    std::optional<std::string_view> cell = text(c);
    if (cell && !export_text_is_utf8(*cell, error, row, c,
                                     c < columns.size() ? columns[c].name : std::to_string(c + 1)))
      return false;
  }
  return true;
}

bool RowCells::is_boolean(guint column) const {
  const models::Cell& cell = cells_[column];
  if (cell.kind == models::Cell::TEXT) return cell.boolean;
  return cell.kind == models::Cell::VALUE &&
         TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_BOOLEAN(cell.value);
}

void for_each_row(Model* model,
                  const std::function<bool(guint, const std::vector<Value*>&)>& visit) {
  guint width = guint(gee_collection_get_size(
      GEE_COLLECTION(tarvex_providers_contracts_table_model_get_columns(model))));
  std::vector<Value*> values(width, nullptr);
  auto drop = [&] {
    for (Value*& v : values)
      if (v) {
        g_object_unref(v);
        v = nullptr;
      }
  };
  if (auto* reader = models::table_cells_of(model)) {
    // Values made for the row and dropped after it: a filled table's rows
    // stay unmade.
    guint n = reader->n_rows(G_OBJECT(model));
    for (guint i = 0; i < n; ++i) {
      reader->row_values(G_OBJECT(model), i, width, values.data());
      bool go_on = visit(i + 1, values);
      drop();
      if (!go_on) break;
    }
    return;
  }
  auto* rows = GEE_LIST(tarvex_providers_contracts_table_model_get_rows(model));
  gint n = gee_collection_get_size(GEE_COLLECTION(rows));
  for (gint i = 0; i < n; ++i) {
    auto row = adoptGRef(static_cast<TarvexProvidersContractsRowModel*>(gee_list_get(rows, i)));
    guint have = guint(gee_collection_get_size(
        GEE_COLLECTION(tarvex_providers_contracts_row_model_get_values(row.get()))));
    for (guint c = 0; c < width; ++c)
      values[c] = c < have ? tarvex_providers_contracts_row_model_get_value_at(row.get(), gint(c))
                           : nullptr;
    bool go_on = visit(guint(i) + 1, values);
    drop();
    if (!go_on) break;
  }
}

Model* string_model_new(const std::vector<std::string>& names) {
  std::vector<TarvexProvidersContractsDataType> kinds(names.size(),
                                                      TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING);
  Model* model =
      tarvex_providers_contracts_table_model_new_with_types(kinds.data(), gint(kinds.size()));
  auto* columns = GEE_LIST(tarvex_providers_contracts_table_model_get_columns(model));
  for (size_t i = 0; i < names.size(); ++i) {
    auto column = adoptGRef(
        static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(columns, gint(i))));
    tarvex_providers_contracts_column_model_set_name(column.get(), names[i].c_str());
  }
  return model;
}

void append_text_row(Model* model, const std::vector<const char*>& texts) {
  if (auto* reader = models::table_cells_of(model)) {
    std::vector<gsize> lengths(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) lengths[i] = texts[i] ? std::strlen(texts[i]) : 0;
    guint width = guint(gee_collection_get_size(
        GEE_COLLECTION(tarvex_providers_contracts_table_model_get_columns(model))));
    if (width == texts.size()) {
      reader->append_texts(G_OBJECT(model), texts.data(), lengths.data(), width);
      return;
    }
  }
  std::vector<std::optional<std::string>> fields;
  for (const char* t : texts) fields.push_back(t ? std::optional<std::string>(t) : std::nullopt);
  append_string_row(model, fields);
}

void append_string_row(Model* model, const std::vector<std::optional<std::string>>& fields) {
  guint width = guint(gee_collection_get_size(
      GEE_COLLECTION(tarvex_providers_contracts_table_model_get_columns(model))));
  if (auto* reader = models::table_cells_of(model)) {
    // Cells the table keeps as texts, its rows made when first reached.
    const char* texts[64];
    gsize lengths[64];
    std::vector<const char*> more_texts;
    std::vector<gsize> more_lengths;
    const char** t = texts;
    gsize* l = lengths;
    if (width > G_N_ELEMENTS(texts)) {
      more_texts.resize(width);
      more_lengths.resize(width);
      t = more_texts.data();
      l = more_lengths.data();
    }
    for (guint i = 0; i < width; ++i) {
      bool present = i < fields.size() && fields[i];
      t[i] = present ? fields[i]->c_str() : nullptr;
      l[i] = present ? fields[i]->size() : 0;
    }
    reader->append_texts(G_OBJECT(model), t, l, width);
    return;
  }
  auto row = adoptGRef(tarvex_providers_contracts_table_model_new_row(model));
  for (guint i = 0; i < width; ++i) {
    Value* value;
    if (i < fields.size() && fields[i])
      value =
          reinterpret_cast<Value*>(tarvex_providers_contracts_value_string_new(fields[i]->c_str()));
    else
      value = reinterpret_cast<Value*>(tarvex_providers_contracts_value_null_new());
    tarvex_providers_contracts_row_model_set_value_at(row.get(), gint(i), value);
    g_object_unref(value);
  }
  tarvex_providers_contracts_table_model_append(model, row.get());
}

void ColumnNames::merge(const std::vector<std::string>& record) {
  size_t after = 0;  // position after the record's previous name
  for (const std::string& name : record) {
    auto known = positions_.find(name);
    if (known != positions_.end()) {
      after = known->second + 1;
      continue;
    }
    names_.insert(names_.begin() + gssize(after), name);
    if (after + 1 == names_.size()) {
      positions_[name] = after;
    } else {
      for (size_t i = after; i < names_.size(); ++i) positions_[names_[i]] = i;
    }
    ++after;
  }
}

void ColumnNames::append(const std::vector<std::string>& record) {
  for (const std::string& name : record)
    if (positions_.emplace(name, names_.size()).second) names_.push_back(name);
}

size_t invalid_utf8_at(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    const char* end = nullptr;
    if (g_utf8_validate_len(text.data() + at, text.size() - at, &end)) break;
    size_t stop = size_t(end - text.data());
    if (text[stop] != '\0') return stop;
    at = stop + 1;
  }
  return std::string_view::npos;
}

void cell_text_error(GError** error, guint row, const std::string& column, gunichar code,
                     const char* format) {
  if (code & 0x80000000u)
    set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_TEXT,
              _("row %u, column %s: the text is not UTF-8 (byte 0x%02X); the export stopped "
                "after %u rows and wrote nothing"),
              row, column.c_str(), code & 0xFF, row - 1);
  else
    set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_TEXT,
              _("row %u, column %s: character U+%04X cannot stand in %s; the export stopped "
                "after %u rows and wrote nothing"),
              row, column.c_str(), code, format, row - 1);
}

bool export_text_is_utf8(std::string_view text, GError** error, guint row, size_t column,
                         const std::string& name) {
  size_t at = invalid_utf8_at(text);
  if (at == std::string_view::npos) return true;
  guchar byte = guchar(text[at]);
  if (row == 0)
    set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_TEXT,
              _("column %zu: the name is not UTF-8 (byte 0x%02X); the export wrote nothing"),
              column + 1, byte);
  else
    cell_text_error(error, row, name, 0x80000000u | byte, "");
  return false;
}

bool names_are_utf8(const std::vector<ColumnInfo>& columns, GError** error) {
  for (size_t i = 0; i < columns.size(); ++i)
    if (!export_text_is_utf8(columns[i].name, error, 0, i, columns[i].name)) return false;
  return true;
}

GInputStream* open_option_file(Base* self, GError** error) {
  if (!has_option(self, "FILENAME")) {
    set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_OPTION, "%s",
              _("no file to read: the FILENAME option is missing"));
    return nullptr;
  }
  std::string name = option(self, "FILENAME");
  auto file = adoptGRef(g_file_new_for_path(name.c_str()));
  return G_INPUT_STREAM(g_file_read(file.get(), nullptr, error));
}

// ---------------------------------------------------------------- statements

namespace {

struct ColumnPlan {
  std::string name;
  DataType type;
  std::string source;
  bool key;
  ColumnShape shape;
  // The server type's rounding of date-time texts.
  sql::ColumnType server_type;
  // What the target's catalog says: an identity takes explicit values only
  // under IDENTITY_INSERT and is never updated; a computed column or a row
  // version only the server writes.
  bool identity = false;
  bool server_written = false;
  // A sparse column, and the column set that writes them all: a
  // statement may not name both (the server refuses it).
  bool sparse = false;
  bool column_set = false;
};

struct TablePlan {
  std::string schema;
  std::string table;
  std::vector<ColumnPlan> columns;
  GRef<GObject> statement;
};

TablePlan plan_of(IConnection* connection, MetaTable* table) {
  TablePlan plan;
  auto* meta = reinterpret_cast<TarvexBrevaneMetaModelMetaObject*>(table);
  const char* schema = tarvex_brevane_meta_model_meta_object_get_schema(meta);
  const char* name = tarvex_brevane_meta_model_meta_object_get_name(meta);
  plan.schema = schema ? schema : "";
  plan.table = name ? name : "";
  auto* columns = GEE_LIST(tarvex_brevane_meta_model_meta_table_get_columns(table));
  gint n = gee_collection_get_size(GEE_COLLECTION(columns));
  for (gint i = 0; i < n; ++i) {
    auto column =
        adoptGRef(static_cast<TarvexBrevaneMetaModelMetaColumn*>(gee_list_get(columns, i)));
    const char* column_name = tarvex_brevane_meta_model_meta_object_get_name(
        reinterpret_cast<TarvexBrevaneMetaModelMetaObject*>(column.get()));
    const char* source =
        static_cast<const char*>(g_object_get_data(G_OBJECT(column.get()), "SOURCE"));
    DataType type = tarvex_brevane_meta_model_meta_column_get_data_type(column.get());
    const char* raw_type = tarvex_brevane_meta_model_meta_column_get_raw_type(column.get());
    ColumnShape shape{type, raw_type ? raw_type : ""};
    if (type == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL) {
      // A decimal's length is its precision.
      shape.precision = tarvex_brevane_meta_model_meta_column_get_length(column.get());
      shape.scale = tarvex_brevane_meta_model_meta_column_get_scale(column.get());
    }
    sql::ColumnType server_type = sql::column_type(
        shape.raw_type, tarvex_brevane_meta_model_meta_column_get_length(column.get()),
        tarvex_brevane_meta_model_meta_column_get_scale(column.get()));
    // What the table's description says of the column's nature (the
    // import replaces it with what the target's catalog says).
    const bool row_version = g_ascii_strcasecmp(shape.raw_type.c_str(), "TIMESTAMP") == 0 ||
                             g_ascii_strcasecmp(shape.raw_type.c_str(), "ROWVERSION") == 0;
    plan.columns.push_back(
        {column_name ? column_name : "", type, source ? source : "",
         bool(tarvex_brevane_meta_model_meta_column_get_is_primary_key(column.get())),
         std::move(shape), server_type,
         bool(tarvex_brevane_meta_model_meta_column_get_auto_increment(column.get())),
         tarvex_brevane_meta_model_meta_column_get_is_virtual(column.get()) || row_version});
  }
  plan.statement = adoptGRef(reinterpret_cast<GObject*>(
      tarvex_brevane_contracts_database_iconnection_statement(connection)));
  return plan;
}

// A column takes its value from the record field its "SOURCE" data entry
// names: a table of which no column has one would fail every record.
bool check_mapped(const TablePlan& plan, GError** error) {
  for (const ColumnPlan& column : plan.columns)
    if (!column.source.empty()) return true;
  set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
            _("no column of table %s.%s has a \"SOURCE\" data entry: a column takes its value "
              "from the record field its \"SOURCE\" entry names; nothing was sent"),
            plan.schema.c_str(), plan.table.c_str());
  return false;
}

struct Prepared {
  // What an INSERT names (no column the server writes; an identity only
  // with a value), and the key that finds the row.
  std::vector<std::string> columns, values, keys, key_values;
  // Where the identity stands in `columns`, if there: an INSERT needs the
  // identity switch on, and an UPDATE never sets it.
  size_t identity = std::string::npos;
  bool inserts_identity() const { return identity != std::string::npos; }
};

const char* kind_name(DataType type) {
  GEnumClass* klass =
      G_ENUM_CLASS(g_type_class_ref(tarvex_providers_contracts_data_type_get_type()));
  GEnumValue* v = g_enum_get_value(klass, type);
  const char* nick = v ? v->value_nick : "unknown";
  g_type_class_unref(klass);
  return nick;
}

// The record's columns and literals. Errors say why, not which record: the
// import names it.
bool prepare(const TablePlan& plan, const Record& record, Prepared& out, GError** error) {
  std::string left;  // the record's columns the server writes
  // The record's field of a column: none when the record has no value
  // for it.
  auto field_of = [&](const ColumnPlan& column) -> const Field* {
    if (column.source.empty()) return nullptr;
    const auto at = std::find(record.names.begin(), record.names.end(), column.source);
    const size_t i = size_t(at - record.names.begin());
    return i < record.values.size() ? &record.values[i] : nullptr;
  };
  // A record that feeds the column set writes the sparse columns through
  // it; their own fields are not sent. A NULL set beside sparse values is
  // no XML given: the sparse columns are written themselves (a NULL set
  // alone makes every sparse column NULL).
  bool set_given = false, set_null = false, sparse_values = false;
  for (const ColumnPlan& column : plan.columns)
    if (const Field* field = field_of(column)) {
      if (column.column_set) {
        set_given = true;
        set_null = !*field;
      }
      if (column.sparse && *field) sparse_values = true;
    }
  const bool feeds_set = set_given && !(set_null && sparse_values);
  for (const ColumnPlan& column : plan.columns) {
    if (column.source.empty() || (feeds_set ? column.sparse : column.column_set)) continue;
    size_t at = 0;
    while (at < record.names.size() && record.names[at] != column.source) ++at;
    // A name without a value is an absent field.
    if (at >= record.names.size() || at >= record.values.size()) continue;
    // A column the server writes is left to it; as a key it still finds
    // the row.
    if (column.server_written && !column.key) {
      left += (left.empty() ? "" : ", ") + column.name;
      continue;
    }
    const Field& field = record.values[at];
    std::string literal;
    if (!field) {
      literal = sql::kNull;
    } else {
      std::string why;
      std::optional<std::string> fitted = fit_number(column.shape, *field, &why);
      if (!fitted) {
        std::string shown = field->size() > 64 ? field->substr(0, 64) + "..." : *field;
        set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_VALUE,
                  _("field %s: \xe2\x80\x9c%s\xe2\x80\x9d does not fit column %s: %s"),
                  record.names[at].c_str(), shown.c_str(), column.name.c_str(), why.c_str());
        return false;
      }
      // A date-time goes as the server would round it into the column: a
      // datetime refuses a text of more than three fractional digits.
      std::optional<std::string> typed;
      if (column.server_type.temporal()) typed = sql::temporal_literal(*fitted, column.server_type);
      if (!typed) typed = sql::typed_literal(column.type, *fitted);
      if (!typed) {
        std::string shown = field->size() > 64 ? field->substr(0, 64) + "..." : *field;
        set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_VALUE,
                  _("column %s: \xe2\x80\x9c%s\xe2\x80\x9d is not a %s value"), column.name.c_str(),
                  shown.c_str(), kind_name(column.type));
        return false;
      }
      literal = std::move(*typed);
    }
    // The statement quotes the names itself.
    std::string name = column.name;
    if (column.key) {
      out.keys.push_back(name);
      out.key_values.push_back(literal);
    }
    if (column.server_written) continue;
    if (column.identity) {
      // An empty identity is the server's next value.
      if (literal == sql::kNull) continue;
      out.identity = out.columns.size();
    }
    out.columns.push_back(std::move(name));
    out.values.push_back(std::move(literal));
  }
  if (out.columns.empty() && out.keys.empty() && !left.empty()) {
    set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
              _("the record feeds only columns of table %s.%s that the server writes itself "
                "(%s)"),
              plan.schema.c_str(), plan.table.c_str(), left.c_str());
    return false;
  }
  if (out.columns.empty() && out.keys.empty()) {
    set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
              _("the record feeds no column of table %s.%s"), plan.schema.c_str(),
              plan.table.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> statement_text(const TablePlan& plan, Verb verb, Prepared& p,
                                          GError** error) {
  auto* statement =
      reinterpret_cast<TarvexBrevaneContractsDatabaseIStatement*>(plan.statement.get());
  if (verb != Verb::insert && p.keys.empty()) {
    set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_KEY,
              _("table %s.%s has no mapped primary-key column: an %s would change every row"),
              plan.schema.c_str(), plan.table.c_str(), verb == Verb::update ? "UPDATE" : "DELETE");
    return std::nullopt;
  }
  // The literals go to the statement with their length: a text holding a
  // zero character must arrive whole.
  const auto& dialect = tarvex::contracts::statement_dialect(statement);
  std::optional<std::string> text;
  if (verb == Verb::insert) {
    if (p.columns.empty()) {
      set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
                _("the record feeds no column of table %s.%s that a client may write"),
                plan.schema.c_str(), plan.table.c_str());
      return std::nullopt;
    }
    text = dialect.record_insert(statement, plan.schema, plan.table, p.columns, p.values);
  } else if (verb == Verb::update) {
    // Keys identify the row; they are not set, nor is the identity. A
    // record with nothing else sets its keys to themselves, so its count
    // still tells whether the row exists.
    std::vector<std::string> set_columns, set_values;
    for (size_t i = 0; i < p.columns.size(); ++i) {
      bool is_key = false;
      for (const auto& k : p.keys) is_key = is_key || k == p.columns[i];
      if (is_key || i == p.identity) continue;
      set_columns.push_back(p.columns[i]);
      set_values.push_back(p.values[i]);
    }
    if (set_columns.empty()) {
      for (size_t k = 0; k < p.keys.size(); ++k)
        for (size_t i = 0; i < p.columns.size(); ++i)
          if (i != p.identity && p.columns[i] == p.keys[k]) {
            set_columns.push_back(p.keys[k]);
            set_values.push_back(p.key_values[k]);
            break;
          }
    }
    if (set_columns.empty()) {
      set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
                _("the record feeds no column of table %s.%s that an UPDATE may set"),
                plan.schema.c_str(), plan.table.c_str());
      return std::nullopt;
    }
    text = dialect.record_update(statement, plan.schema, plan.table, set_columns, set_values,
                                 p.keys, p.key_values);
  } else {
    text = dialect.record_delete(statement, plan.schema, plan.table, p.keys, p.key_values);
  }
  if (!text) {
    set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
              _("no statement for table %s.%s"), plan.schema.c_str(), plan.table.c_str());
    return std::nullopt;
  }
  return text;
}

// The first key column whose value is NULL, or none.
const std::string* null_key(const Prepared& p) {
  for (size_t i = 0; i < p.keys.size(); ++i)
    if (p.key_values[i] == sql::kNull) return &p.keys[i];
  return nullptr;
}

Record record_of(gchar** names, gint names_length, gchar** values, gint values_length) {
  Record record;
  for (gint i = 0; names && i < names_length; ++i)
    record.names.emplace_back(names[i] ? names[i] : "");
  for (gint i = 0; values && i < values_length; ++i) {
    if (values[i])
      record.values.emplace_back(std::string(values[i]));
    else
      record.values.emplace_back(std::nullopt);
  }
  return record;
}

}  // namespace

gchar* build_record_sql(Base*, IConnection* connection, MetaTable* table, Verb verb, gchar** names,
                        gint names_length, gchar** values, gint values_length, GError** error) {
  TablePlan plan = plan_of(connection, table);
  if (!plan.statement) {
    set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
              _("the connection has no statement texts"));
    return nullptr;
  }
  if (!check_mapped(plan, error)) return nullptr;
  Record record = record_of(names, names_length, values, values_length);
  Prepared prepared;
  if (!prepare(plan, record, prepared, error)) return nullptr;
  std::optional<std::string> text = statement_text(plan, verb, prepared, error);
  if (!text) return nullptr;
  // Explicit identity values go in between the switch and its end, so the
  // text leaves the session as it found it.
  if (verb == Verb::insert && prepared.inserts_identity()) {
    const auto& dialect = tarvex::contracts::statement_dialect(
        reinterpret_cast<TarvexBrevaneContractsDatabaseIStatement*>(plan.statement.get()));
    std::optional<std::string> on = dialect.identity_insert(plan.schema, plan.table, true);
    std::optional<std::string> off = dialect.identity_insert(plan.schema, plan.table, false);
    if (on && off) text = *on + "\n" + *text + "\n" + *off;
  }
  return dup(*text);
}

// ------------------------------------------------------------------ imports

namespace {

enum class Action { append, update, merge, del };

struct ProgressRelay {
  Progress func = nullptr;
  gpointer target = nullptr;
  GRef<GMainContext> context;
  std::atomic<guint> total{0};
  std::atomic<guint> position{0};
  std::atomic<guint> reported{0};
  std::atomic<bool> pending{false};
  std::atomic<bool> finished{false};
};

void post_progress(const std::shared_ptr<ProgressRelay>& relay) {
  if (!relay->func || relay->pending.exchange(true)) return;
  auto* held = new std::shared_ptr<ProgressRelay>(relay);
  g_main_context_invoke_full(
      relay->context.get(), G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto& r = *static_cast<std::shared_ptr<ProgressRelay>*>(data);
        r->pending = false;
        if (!r->finished && r->reported != r->position) {
          r->reported = guint(r->position);
          r->func(r->total, r->position, "", r->target);
        }
        return G_SOURCE_REMOVE;
      },
      held, [](gpointer data) { delete static_cast<std::shared_ptr<ProgressRelay>*>(data); });
}

struct ImportJob {
  GRef<GObject> self;
  GRef<GObject> connection;
  TablePlan plan;
  Action action;
  ImportCount count;
  bool numbered_failure;
  bool keep_going;
  SourceOpener open;
  std::shared_ptr<ProgressRelay> relay;
  // Whether the import turned the table's IDENTITY_INSERT on (it turns it
  // off again before it ends).
  bool identity_on = false;
  // The first switch on also finds which table the host has the switch on
  // for; its own table's is on again as the import ends.
  bool identity_probed = false;
  bool identity_hosts = false;
  // The host's session as the import found it (none for a dialect without
  // one), the options (bits of sql::SessionOption) its batches may have left
  // changed, and whether the server rolled back the host's transaction.
  std::optional<sql::HostSession> host;
  int32_t changed = 0;
  bool transaction_lost = false;
  // Outside the host's transaction: the last batch failed and may have left
  // the import's transaction open; the next batch rolls it back first.
  bool after_failure = false;
  // The host's transaction refused a savepoint: nothing more goes into it.
  bool no_savepoints = false;
  // What came of it, written by the worker before it schedules the resume
  // and read on the caller's main context afterwards.
  GUniqueError error;
  gint64 result = 0;
};

// "1 record", "2 records".
std::string records_text(long n) {
  GUniqueStr text(g_strdup_printf(g_dngettext(GETTEXT_PACKAGE, "%ld record", "%ld records", n), n));
  return text.get();
}

// A message without its closing blanks and full stop, to stand inside a
// longer one.
std::string clause(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (g_ascii_isspace(text.back()) || text.back() == '.')) text.pop_back();
  return text;
}

// Whether the connection can still run statements: a server that went away
// or a host that closed the connection ends the import, as every later
// record would fail the same way.
bool connection_alive(ImportJob& job) {
  return tarvex::contracts::connection_open(reinterpret_cast<IConnection*>(job.connection.get()));
}

// What the import has done so far.
class Tally {
 public:
  long imported = 0;  // records whose statements succeeded
  long failed = 0;
  gint64 result = 0;  // the count the import returns

  void success(ImportCount count, gint64 affected) {
    ++imported;
    result += count == ImportCount::imported ? 1 : std::max<gint64>(affected, 0);
  }

  void failure(const std::string& message) {
    ++failed;
    if (reasons_.size() < kReasons) reasons_.push_back(clause(message.c_str()));
  }

  // "; 2 records imported before it" and, when some failed, "(1 failed)".
  std::string before_it() const {
    GUniqueStr text(
        failed ? g_strdup_printf(_("%s imported before it, %ld failed"),
                                 records_text(imported).c_str(), failed)
               : g_strdup_printf(_("%s imported before it"), records_text(imported).c_str()));
    return text.get();
  }

  // The error of an import that ended early: the cause's domain and code,
  // its message followed by what went in before it.
  GError* stopped(GError* cause) const {
    GError* error = g_error_new(cause->domain, cause->code, _("%s. The import stopped there; %s."),
                                clause(cause->message).c_str(), before_it().c_str());
    g_error_free(cause);
    return error;
  }

  // The error of an import in which records failed: how many went in, how
  // many failed, and the first reasons.
  GError* failures() const {
    std::string reasons;
    for (const std::string& reason : reasons_) {
      if (!reasons.empty()) reasons += "; ";
      reasons += reason;
    }
    if (failed > long(reasons_.size())) {
      GUniqueStr more(g_strdup_printf(_("; %ld more in the log"), failed - long(reasons_.size())));
      reasons += more.get();
    }
    return g_error_new(TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                       TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED,
                       _("%s imported, %ld failed: %s."), records_text(imported).c_str(), failed,
                       reasons.c_str());
  }

 private:
  static constexpr size_t kReasons = 3;
  std::vector<std::string> reasons_;
};

// What the savepoint each batch sets inside a host's transaction is named
// after: each batch's is its own (HostSession::unique_savepoint).
constexpr const char* kSavepoint = "tarvex_import";

// Whether the import's batches run inside the host's transaction.
bool inside_host_transaction(const ImportJob& job) {
  return job.host && job.host->in_transaction() && !job.transaction_lost;
}

// Runs one statement; its affected-row count, or -1 with the error. Inside
// the host's transaction the statement goes behind a savepoint with
// XACT_ABORT off, so that a refusal rolls back nothing of the host's and
// nothing is written should that transaction be gone. `records`: a
// statement of records, which sets no session option (its names are
// bracketed, its values literals) and is not searched for one; it goes
// whole or not at all (outside the host's transaction in one of its own
// under XACT_ABORT on, which a timeout rolls back too), also when the
// server lets the batch go on after an error (a trigger's RAISERROR), and
// its count is the server's @@ROWCOUNT of it, which neither NOCOUNT nor a
// trigger's results hide. After a failed batch outside the host's
// transaction the next one, whatever it is, first rolls back what that
// one may have left open.
gint execute(ImportJob& job, const std::string& sql, GError** error, bool records = false) {
  auto* connection = reinterpret_cast<IConnection*>(job.connection.get());
  if (!records) job.changed |= sql::HostSession::options_set_by(sql);
  const bool inside = inside_host_transaction(job);
  if (!job.host || (!records && !inside)) {
    // What a failed batch may have left open or on goes first.
    const std::string batch =
        job.after_failure && job.host
            ? sql::HostSession::rollback_if_open() + job.host->restore(sql::kXactAbort) + sql
            : sql;
    GError* failure = nullptr;
    const gint count = tarvex_brevane_contracts_database_iconnection_execute_no_query(
        connection, batch.c_str(), 1, &failure);
    if (job.host) job.after_failure = failure != nullptr;
    if (failure) {
      g_propagate_error(error, failure);
      return -1;
    }
    return std::max(count, 0);
  }
  const std::string statements = records ? sql + "\n" + sql::HostSession::select_rowcount() : sql;
  const std::string batch = job.host->framed(
      statements, inside ? sql::HostSession::unique_savepoint(kSavepoint) : std::string(),
      job.after_failure);
  GError* failure = nullptr;
  gint length = 0;
  GObject** results = tarvex_brevane_contracts_database_iconnection_execute(
      connection, batch.c_str(), 0, &length, &failure);
  job.after_failure = !inside && (failure || !results);
  if (failure || !results) {
    // A refusal may have ended the batch before it gave XACT_ABORT back
    // (outside the host's transaction the next batch does, or the end).
    if (inside) job.changed |= sql::kXactAbort;
    if (inside && tarvex::contracts::server_error_is(failure, sql::HostSession::kSavepointRefused))
      job.no_savepoints = true;
    if (!failure)
      failure = g_error_new_literal(
          TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
          TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN, _("no result"));
    g_propagate_error(error, failure);
    if (results) g_free(results);
    return -1;
  }
  gint64 count = 0;
  // The statement's own count comes after its triggers' results, which are
  // never taken for it.
  std::optional<long> counted;
  for (gint i = 0; i < length; ++i) {
    if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_UINT64(results[i])) {
      count += gint64(tarvex_providers_contracts_value_uint64_get_itsvalue(
          reinterpret_cast<TarvexProvidersContractsValueUInt64*>(results[i])));
    } else if (records && TARVEX_PROVIDERS_CONTRACTS_IS_TABLE_MODEL(results[i])) {
      if (const auto rows = tarvex::contracts::counted_rows(
              reinterpret_cast<TarvexProvidersContractsTableModel*>(results[i])))
        counted = rows;
    }
    g_object_unref(results[i]);
  }
  g_free(results);
  // A server that answers without the result gives its DONE counts.
  if (counted) count = *counted;
  return gint(std::min<gint64>(count, G_MAXINT));
}

const tarvex::contracts::StatementDialect& dialect_of(const TablePlan& plan) {
  return tarvex::contracts::statement_dialect(
      reinterpret_cast<TarvexBrevaneContractsDatabaseIStatement*>(plan.statement.get()));
}

// The error of a statement the import sent before its records: the
// connection's loss, or the statement's own error after `what`.
GError* before_records_error(ImportJob& job, GError* cause, const char* what) {
  GError* error =
      connection_alive(job)
          ? g_error_new(cause->domain, cause->code, "%s: %s", what, clause(cause->message).c_str())
          : g_error_new(TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                        TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_CONNECTION_LOST,
                        _("the connection was lost or closed (%s)"),
                        clause(cause->message).c_str());
  g_error_free(cause);
  return error;
}

// Reads, once per import, what the target's catalog says of the table's
// columns: which one is the identity and which the server writes. A
// dialect without such a query, or a table the catalog does not show (a
// temporary table), keeps what the table's description says. False, with
// the error, when the catalog refused the query.
bool read_column_facts(ImportJob& job, GError** error) {
  const auto& dialect = dialect_of(job.plan);
  std::optional<std::string> query = dialect.columns_query(job.plan.schema, job.plan.table);
  if (!query) return true;
  GError* failure = nullptr;
  auto described = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
      reinterpret_cast<IConnection*>(job.connection.get()), query->c_str(), 0, &failure));
  if (failure || !described) {
    if (!failure)
      failure = g_error_new_literal(
          TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
          TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN, _("no result"));
    GUniqueStr what(g_strdup_printf(_("the columns of table %s.%s could not be read"),
                                    job.plan.schema.c_str(), job.plan.table.c_str()));
    *error = before_records_error(job, failure, what.get());
    return false;
  }
  std::vector<tarvex::contracts::ColumnFacts> facts = dialect.read_columns(described.get());
  if (facts.empty()) return true;
  for (ColumnPlan& column : job.plan.columns) {
    column.identity = column.server_written = column.sparse = column.column_set = false;
    // The catalog spells the name as the table was made; a description
    // may spell it in another case.
    const tarvex::contracts::ColumnFacts* found = tarvex::contracts::fact_named(facts, column.name);
    if (!found) continue;
    column.identity = found->identity;
    column.server_written = found->server_written;
    column.sparse = found->sparse;
    column.column_set = found->column_set;
  }
  return true;
}

// Refuses, before anything is written, an import whose file feeds only
// columns the server writes: every record would fail for that one reason.
// The columns left to the server are logged.
bool check_written_columns(ImportJob& job, GError** error) {
  std::string left, mapped;
  bool writable = false;
  for (const ColumnPlan& column : job.plan.columns) {
    if (column.source.empty()) continue;
    mapped += (mapped.empty() ? "" : ", ") + column.name;
    if (!column.server_written) {
      writable = true;
      continue;
    }
    left += (left.empty() ? "" : ", ") + column.name;
  }
  if (!left.empty())
    TARVEX_DATA_LOG(info,
                    "import into %s.%s: the server writes %s; the file's values for it are "
                    "not sent",
                    job.plan.schema.c_str(), job.plan.table.c_str(), left.c_str());
  std::string sparse, set;
  for (const ColumnPlan& column : job.plan.columns) {
    if (column.source.empty()) continue;
    if (column.sparse) sparse += (sparse.empty() ? "" : ", ") + column.name;
    if (column.column_set) set = column.name;
  }
  if (!sparse.empty() && !set.empty())
    TARVEX_DATA_LOG(info,
                    "import into %s.%s: a record that feeds the column set %s writes %s through "
                    "it, their own values are not sent; a record whose set is NULL writes the "
                    "sparse values it holds",
                    job.plan.schema.c_str(), job.plan.table.c_str(), set.c_str(), sparse.c_str());
  if (job.action == Action::del || mapped.empty()) return true;
  if (!writable) {
    set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
              _("every column the import feeds in table %s.%s (%s) is one the server writes "
                "itself (computed, a row version or a period column); nothing was sent"),
              job.plan.schema.c_str(), job.plan.table.c_str(), mapped.c_str());
    return false;
  }
  if (job.action == Action::append) return true;
  // An UPDATE sets no identity and nothing the server writes; a record of
  // keys alone sets its keys to themselves.
  for (const ColumnPlan& column : job.plan.columns)
    if (!column.source.empty() && !column.identity && !column.server_written) return true;
  set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
            _("the import feeds no column of table %s.%s (%s) that an UPDATE may set: the "
              "identity and the columns the server writes are never set; nothing was sent"),
            job.plan.schema.c_str(), job.plan.table.c_str(), mapped.c_str());
  return false;
}

// Turns the table's IDENTITY_INSERT on or off when the next statement
// needs it otherwise. False, with the error, when the server refused.
bool switch_identity(ImportJob& job, bool on, GError** error) {
  if (job.identity_on == on) return true;
  std::optional<std::string> text =
      dialect_of(job.plan).identity_insert(job.plan.schema, job.plan.table, on);
  if (!text) return true;
  // The first switch on learns, in the same batch, whether the host has
  // the switch on, and for which table (sql::HostSession::identity_probe).
  const bool probe = on && !job.identity_probed && job.host;
  const int32_t changed = job.changed;
  if (probe) {
    job.identity_probed = true;
    text = sql::HostSession::identity_probe() + *text;
    // The probe is refused when the host has a switch on: under the host's
    // XACT_ABORT ON that would end the batch before the probe's table is
    // dropped. The batch gives XACT_ABORT back itself, unless the probe's
    // own failure ends it before.
    if (!inside_host_transaction(job)) text = job.host->without_xact_abort(*text);
  }
  GError* failure = nullptr;
  const gint switched = execute(job, *text, &failure);
  const auto said = probe && failure ? tarvex::contracts::read_identity_probe(failure)
                                     : tarvex::contracts::IdentityProbe{};
  if (probe && !inside_host_transaction(job) && (switched >= 0 || !said.hosts.empty()))
    job.changed = changed | (job.changed & ~sql::kXactAbort);
  if (switched < 0) {
    // On for this very table: the host's, and on as the import needs it.
    if (probe && failure &&
        g_ascii_strcasecmp(said.hosts.c_str(), (job.plan.schema + "." + job.plan.table).c_str()) ==
            0) {
      g_error_free(failure);
      job.identity_hosts = job.identity_on = true;
      return true;
    }
    // Else the server's reason for the refusal, past what the probe found.
    if (failure && !said.reason.empty()) {
      GError* reason = g_error_new_literal(failure->domain, failure->code, said.reason.c_str());
      g_error_free(failure);
      failure = reason;
    }
    if (!failure)
      failure =
          g_error_new_literal(TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                              TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
                              _("the server refused it"));
    *error = before_records_error(
        job, failure,
        tarvex::contracts::identity_switch_failure(job.plan.schema, job.plan.table, on).c_str());
    return false;
  }
  job.identity_on = on;
  return true;
}

// The statements of one prepared record by the action; its count, or -1
// with the error (`sent`: a statement reached the connection and failed
// there).
gint64 import_prepared(ImportJob& job, Prepared& prepared, bool* sent, bool* switch_failed,
                       GError** error) {
  *sent = false;
  *switch_failed = false;
  auto once = [&](Verb verb) -> gint64 {
    std::optional<std::string> sql = statement_text(job.plan, verb, prepared, error);
    if (!sql) return -1;
    // An INSERT of identity values runs under IDENTITY_INSERT, any other
    // without it.
    if (verb == Verb::insert && !switch_identity(job, prepared.inserts_identity(), error)) {
      *switch_failed = true;
      return -1;
    }
    gint count = execute(job, *sql, error, true);
    *sent = count < 0;
    return count;
  };
  switch (job.action) {
    case Action::append:
      return once(Verb::insert);
    case Action::update:
      return once(Verb::update);
    case Action::del:
      return once(Verb::del);
    case Action::merge: {
      gint64 updated = once(Verb::update);
      if (updated != 0) return updated;
      // A record whose key is empty matched no row: inserting it would
      // add a row without its key.
      if (const std::string* key = null_key(prepared)) {
        set_error(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_KEY,
                  _("key column %s is empty and matches no row of table %s.%s; "
                    "a row without its key is not inserted"),
                  key->c_str(), job.plan.schema.c_str(), job.plan.table.c_str());
        return -1;
      }
      return once(Verb::insert);
    }
  }
  return -1;
}

// Appended records go in together: one INSERT of up to kInsertRowsMax rows
// that feed the same columns, and not much more text than kBatchBytes
// (a record alone may hold more).
constexpr size_t kBatchBytes = 4 << 20;

struct Waiting {
  long number;
  Prepared prepared;
};

// One import on its worker thread.
class ImportRun {
 public:
  explicit ImportRun(ImportJob& job) : job_(job) {}

  void run() {
    run_records();
    // The session is left with IDENTITY_INSERT off and the host's options,
    // whatever ended the import (a lost connection took the session with
    // it).
    if (!connection_alive(job_)) return;
    GError* error = nullptr;
    if (job_.identity_on != job_.identity_hosts &&
        !switch_identity(job_, job_.identity_hosts, &error))
      keep(error);
    if (job_.host && (job_.changed || job_.after_failure) && connection_alive(job_)) {
      error = nullptr;
      // A failed last batch may have left the import's transaction open,
      // and XACT_ABORT on.
      const std::string text = job_.after_failure
                                   ? sql::HostSession::rollback_if_open() +
                                         job_.host->restore(job_.changed | sql::kXactAbort)
                                   : job_.host->restore(job_.changed);
      tarvex_brevane_contracts_database_iconnection_execute_no_query(
          reinterpret_cast<IConnection*>(job_.connection.get()), text.c_str(), 1, &error);
      if (error) {
        GError* failure = g_error_new(error->domain, error->code,
                                      _("the session's options could not be set back: %s"),
                                      clause(error->message).c_str());
        g_error_free(error);
        keep(failure);
      }
    }
  }

 private:
  void run_records() {
    GError* error = nullptr;
    std::unique_ptr<RecordSource> source = job_.open(&error);
    if (!source) {
      job_.error.reset(error);
      return;
    }
    // The host's session first: what the import sets is set back to it,
    // an open transaction stays the host's, and implicit transactions are
    // off until the import ends, so that no statement of it opens one.
    // The records go in under the options of the project's login.
    bool suspended = false;
    int32_t login = 0;
    job_.host = tarvex::contracts::read_host_session_for_run(
        reinterpret_cast<IConnection*>(job_.connection.get()), &suspended, &error, &login);
    if (suspended) job_.changed |= sql::kImplicitTransactions;
    job_.changed |= login;
    if (error) {
      job_.error.reset(before_records_error(job_, error, _("the session could not be read")));
      return;
    }
    // What the server writes itself is known before the first record.
    if (!read_column_facts(job_, &error) || !check_written_columns(job_, &error)) {
      job_.error.reset(error);
      return;
    }
    job_.relay->total = source->total();
    Record record;
    for (;;) {
      record.names.clear();
      record.values.clear();
      record.fault.clear();
      record.fault_code = TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_MALFORMED;
      record.number = 0;
      if (!source->next(record, &error)) break;
      number_ = record.number ? record.number : number_ + 1;
      if (!take(record)) return;
    }
    // The records before the end, or before a fault of the document, go in
    // first.
    if (!flush()) {
      if (error) g_error_free(error);
      return;
    }
    if (error) {
      // The document itself failed: what went in before is said.
      job_.error.reset(number_ ? tally_.stopped(error) : error);
      return;
    }
    if (tally_.failed) {
      job_.error.reset(tally_.failures());
      return;
    }
    job_.result = tally_.result;
  }

  // Turns IDENTITY_INSERT on before statements that carry identity values
  // and off before those that do not; false when the import ended.
  bool identity_for(long number, bool on) {
    GError* error = nullptr;
    if (switch_identity(job_, on, &error)) return true;
    switch_refused(number, error);
    return false;
  }

  // Ends the import at a refused IDENTITY_INSERT switch (taking its error).
  void switch_refused(long number, GError* error) {
    if (transaction_ended(number, error)) return;
    job_.error.reset(tally_.imported || tally_.failed ? tally_.stopped(error) : error);
  }

  // Handles the record just read; false when the import ended.
  bool take(const Record& record) {
    GError* failure = nullptr;
    Prepared prepared;
    if (!record.fault.empty()) {
      set_error(&failure, record.fault_code, "%s", record.fault.c_str());
    } else {
      prepare(job_.plan, record, prepared, &failure);
    }
    if (failure) {
      // A first record that feeds no column a statement may write shows a
      // mapping no record passes: the import ends before sending anything.
      bool stop = !job_.keep_going || first_unfed(failure);
      // Records before a stopping failure go in before it stops.
      if (stop && !flush()) {
        g_error_free(failure);
        return false;
      }
      bool going = failed(number_, failure, false, stop);
      advance(number_);
      return going;
    }
    if (job_.action == Action::append) {
      size_t bytes = 0;
      for (const std::string& value : prepared.values) bytes += value.size() + 2;
      if (!waiting_.empty() &&
          (prepared.columns != waiting_.front().prepared.columns ||
           waiting_bytes_ + bytes > kBatchBytes) &&
          !flush())
        return false;
      waiting_.push_back({number_, std::move(prepared)});
      waiting_bytes_ += bytes;
      if (waiting_.size() >= sql::kInsertRowsMax) return flush();
      return true;
    }
    bool ok = one(number_, prepared);
    advance(number_);
    return ok;
  }

  // Sends the waiting records: together in one statement, and when the
  // server refuses it by halves, so that exactly the bad ones fail with
  // their own messages (a record alone goes as it would on its own). False
  // when the import ended.
  bool flush() {
    if (waiting_.empty()) return true;
    std::vector<Waiting> batch = std::move(waiting_);
    waiting_.clear();
    waiting_bytes_ = 0;
    // The records of one statement feed the same columns.
    if (!identity_for(batch.front().number, batch.front().prepared.inserts_identity()))
      return false;
    sql::InsertWriter insert(job_.plan.schema, job_.plan.table, batch.front().prepared.columns);
    if (batch.size() > 1)
      for (const Waiting& w : batch) insert.add_row(w.prepared.values);
    return sql::send_by_halves(0, batch.size(), [&](size_t begin, size_t end) {
      if (end - begin == 1) {
        Waiting& w = batch[begin];
        const long failed_before = tally_.failed;
        if (!one(w.number, w.prepared)) return sql::Sent::stop;
        advance(w.number);
        return tally_.failed == failed_before ? sql::Sent::in : sql::Sent::refused;
      }
      std::string text = insert.statement(begin, end - begin, sql::InsertWriter::Layout::one_line);
      GError* error = nullptr;
      if (execute(job_, text, &error, true) >= 0) {
        // Every row of a statement that succeeded went in.
        for (size_t i = begin; i < end; ++i) tally_.success(job_.count, 1);
        advance(batch[end - 1].number);
        return sql::Sent::in;
      }
      if (!connection_alive(job_)) {
        lost(batch[begin].number, error);
        return sql::Sent::stop;
      }
      if (transaction_ended(batch[begin].number, error, batch[end - 1].number))
        return sql::Sent::stop;
      g_error_free(error);
      return sql::Sent::refused;
    });
  }

  // One record's statements; false when the import ended.
  // Whether a failure, of the import's first record, says it feeds no
  // column a statement may write.
  bool first_unfed(const GError* failure) const {
    return g_error_matches(failure, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                           TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN) &&
           !tally_.imported && !tally_.failed && waiting_.empty();
  }

  bool one(long number, Prepared& prepared) {
    GError* failure = nullptr;
    bool sent = false, switch_failed = false;
    gint64 affected = import_prepared(job_, prepared, &sent, &switch_failed, &failure);
    if (switch_failed) {
      switch_refused(number, failure);
      return false;
    }
    if (failure) return failed(number, failure, sent, !sent && first_unfed(failure));
    tally_.success(job_.count, affected);
    return true;
  }

  // A record that failed (taking the error): logged, then the import goes
  // on, stops, or ends at once when the connection is gone. False when the
  // import ended.
  bool failed(long number, GError* failure, bool sent, bool stop = false) {
    if (job_.numbered_failure)
      TARVEX_DATA_LOG(error, "create row failed:%ld -> %s", number, failure->message);
    else
      TARVEX_DATA_LOG(error, "import row failed: record %ld: %s", number, failure->message);
    if (sent && !connection_alive(job_)) return lost(number, failure);
    if (sent && transaction_ended(number, failure)) return false;
    g_prefix_error(&failure, _("record %ld: "), number);
    if (!job_.keep_going || stop) {
      job_.error.reset(tally_.stopped(failure));
      return false;
    }
    tally_.failure(failure->message);
    g_error_free(failure);
    return true;
  }

  // After a statement the server refused inside the host's transaction (of
  // the records `number` to `last`): whether the server rolled that
  // transaction back (an error in a trigger, a deadlock), and every record
  // the import wrote in it. The import then ends at once, reporting none of
  // them as imported. True when the import ended (taking the failure).
  bool transaction_ended(long number, GError* failure, long last = 0) {
    if (!inside_host_transaction(job_)) return false;
    // The records of the refused statement.
    GUniqueStr records(last > number ? g_strdup_printf(_("records %ld to %ld"), number, last)
                                     : g_strdup_printf(_("record %ld"), number));
    // Every batch inside the host's transaction sets a savepoint first: the
    // first one refused, nothing went in and nothing more is sent.
    if (job_.no_savepoints) {
      GError* refused =
          g_error_new(failure->domain, failure->code, "%s (%s)",
                      clause(sql::HostSession::no_savepoints_text("import").c_str()).c_str(),
                      clause(failure->message).c_str());
      g_error_free(failure);
      job_.error.reset(tally_.imported || tally_.failed ? tally_.stopped(refused) : refused);
      return true;
    }
    GError* error = nullptr;
    auto now = tarvex::contracts::read_host_session(
        reinterpret_cast<IConnection*>(job_.connection.get()), &error);
    if (error) {
      if (!connection_alive(job_)) {
        g_error_free(error);
        lost(number, failure);
        return true;
      }
      // Whether the host's transaction survived is not known: nothing more
      // is sent into it.
      GError* unknown =
          g_error_new(failure->domain, failure->code,
                      _("%s: %s; the session could not be read afterwards (%s)"), records.get(),
                      clause(failure->message).c_str(), clause(error->message).c_str());
      g_error_free(error);
      g_error_free(failure);
      job_.error.reset(tally_.stopped(unknown));
      return true;
    }
    if (!now || now->trancount() >= job_.host->trancount()) return false;
    job_.transaction_lost = true;
    const long undone = tally_.imported;
    GUniqueStr gone(
        undone
            ? g_strdup_printf(
                  g_dngettext(GETTEXT_PACKAGE, "The %ld record imported before it did not remain.",
                              "None of the %ld records imported before it remain.", undone),
                  undone)
            : g_strdup(_("No record was imported before it.")));
    GError* error_out =
        g_error_new(failure->domain, failure->code, _("%s: %s (%s). %s"), records.get(),
                    clause(sql::HostSession::transaction_lost_text("import").c_str()).c_str(),
                    clause(failure->message).c_str(), gone.get());
    g_error_free(failure);
    job_.error.reset(error_out);
    return true;
  }

  // Keeps a failure of the import's end: the import's own failure, if it
  // had one, comes first and the later one is logged.
  void keep(GError* error) {
    if (job_.error) {
      TARVEX_DATA_LOG(error, "import: %s", error->message);
      g_error_free(error);
      return;
    }
    job_.error.reset(error);
  }

  // Ends the import: the connection is gone (taking its error).
  bool lost(long number, GError* failure) {
    GError* error =
        g_error_new(TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                    TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_CONNECTION_LOST,
                    _("record %ld: the connection was lost or closed (%s)"), number,
                    clause(failure->message).c_str());
    g_error_free(failure);
    job_.error.reset(tally_.stopped(error));
    return false;
  }

  // Progress names the furthest record handled (a record that failed
  // before the records waiting for their statement may be further on).
  void advance(long number) {
    if (number <= furthest_) return;
    furthest_ = number;
    job_.relay->position = guint(number);
    post_progress(job_.relay);
  }

  ImportJob& job_;
  Tally tally_;
  long number_ = 0;
  long furthest_ = 0;
  std::vector<Waiting> waiting_;
  size_t waiting_bytes_ = 0;
};

void import_on_worker(GTask* task) {
  ImportRun(*static_cast<ImportJob*>(g_task_get_task_data(task))).run();
}

void import_done(GTask* task) {
  auto* job = static_cast<ImportJob*>(g_task_get_task_data(task));
  if (job->error)
    g_task_return_error(task, job->error.release());
  else
    g_task_return_int(task, job->result);
}

}  // namespace

void start_import(const ImportRequest& request, SourceOpener open) {
  GRef<GTask> task =
      adoptGRef(g_task_new(request.self, nullptr, request.callback, request.user_data));
  g_task_set_source_tag(task.get(), request.source_tag);
  std::string action = option(request.self, "ACTION", "");
  Action chosen;
  if (action == "append" || action == "replace") {
    // "replace" removes nothing first: it appends.
    chosen = Action::append;
  } else if (action == "update") {
    chosen = Action::update;
  } else if (action == "merge") {
    chosen = Action::merge;
  } else if (action == "delete") {
    chosen = Action::del;
  } else {
    g_task_return_new_error(
        task.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
        TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_ACTION,
        action.empty()
            ? _("no import action: set ACTION to append, update, merge, delete or replace")
            : _("unknown import action \xe2\x80\x9c%s\xe2\x80\x9d"),
        action.c_str());
    return;
  }
  auto* job = new ImportJob;
  job->self = retainGRef(G_OBJECT(request.self));
  job->connection = retainGRef(G_OBJECT(request.connection));
  job->plan = plan_of(request.connection, request.table);
  job->action = chosen;
  job->count = request.count;
  job->numbered_failure = request.numbered_failure;
  job->keep_going = continue_on_error(request.self);
  job->open = std::move(open);
  job->relay = std::make_shared<ProgressRelay>();
  job->relay->func = request.progress;
  job->relay->target = request.progress_target;
  job->relay->context = adoptGRef(g_main_context_ref_thread_default());
  if (!job->plan.statement) {
    delete job;
    g_task_return_new_error(task.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                            TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN, "%s",
                            _("the connection has no statement texts"));
    return;
  }
  GError* unmapped = nullptr;
  if (!check_mapped(job->plan, &unmapped)) {
    delete job;
    g_task_return_error(task.get(), unmapped);
    return;
  }
  g_task_set_task_data(task.get(), job, [](gpointer data) {
    auto* j = static_cast<ImportJob*>(data);
    j->relay->finished = true;
    delete j;
  });
  GUniqueError error;
  if (!run_on_worker(task.get(), import_on_worker, import_done, "[tarvex] import resume",
                     error.out()))
    g_task_return_error(task.get(), error.release());
}

gint64 finish_import(gpointer self, GAsyncResult* result, GError** error) {
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(g_task_is_valid(result, self), "g_task_is_valid (result, self)",
                                 -1);
  GTask* task = G_TASK(result);
  // The final position reaches the caller before the completion returns.
  if (auto* job = static_cast<ImportJob*>(g_task_get_task_data(task))) {
    if (job->relay->func && !job->relay->finished && job->relay->reported != job->relay->position) {
      job->relay->finished = true;
      job->relay->func(job->relay->total, job->relay->position, "", job->relay->target);
    }
  }
  GError* local = nullptr;
  gssize value = g_task_propagate_int(task, &local);
  if (local) {
    g_propagate_error(error, local);
    return -1;
  }
  return gint64(value);
}

}  // namespace tarvex::data
