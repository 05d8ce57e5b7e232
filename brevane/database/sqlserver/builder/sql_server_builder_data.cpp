// The data patch of one table: the rows a comparison found different,
// written as INSERT, UPDATE and DELETE statements by key.
//
// The table model names its table through the object data "SCHEMA" and
// "TABLE", its key columns through "KEYS" (a NULL-terminated array of
// names) and asks for explicit identity values through "IDENTITY"; with
// "WHOLE_ROW" its rows are told apart by nothing but their values (KEYS
// names every column), so a DELETE takes one row of those exactly equal
// to it.
// A column model's object data "TYPE" names its server type, so that its
// literals suit it (sql::column_type); "SERVER_WRITTEN" marks a column
// only the server writes (computed, row version: never inserted or set,
// though it may be the key), "IDENTITY" the identity column (never set).
// Each row's version says what to do (4 insert, 8 update, 2 delete) and
// an updated value that is unchanged carries the code 1 under "VERSION".
#include <gee.h>

#include <optional>
#include <string>
#include <vector>

#include "brevane/database/sql_builder.h"
#include "brevane/sql/data-patch-private.h"
#include "brevane/sql/sql-text-private.h"
#include "common/tarvex-gobject-private.h"
#include "providers/contracts/column_model.h"
#include "providers/contracts/row_model.h"
#include "providers/contracts/table_model.h"

namespace tarvex::dialect {

namespace {

using Row = TarvexProvidersContractsRowModel;
using Value = TarvexProvidersContractsValueObject;

const char* data_text(gpointer object, const char* key) {
  return static_cast<const char*>(g_object_get_data(G_OBJECT(object), key));
}

// How a DELETE of a row told apart by its values finds column `i` of
// `columns`: by its server type ("TYPE"), else by its kind.
sql::KeyedWriter::Match exact_match(GeeArrayList* columns, gint i) {
  using Match = sql::KeyedWriter::Match;
  auto column = GRef<TarvexProvidersContractsColumnModel>::adopt(
      static_cast<TarvexProvidersContractsColumnModel*>(
          gee_abstract_list_get(GEE_ABSTRACT_LIST(columns), i)));
  std::string type;
  for (const char* p = data_text(column.get(), "TYPE"); p && *p && *p != '('; ++p)
    type += g_ascii_tolower(*p);
  if (type == "nvarchar" || type == "nchar" || type == "sysname") return Match::exact_text;
  if (type == "varchar" || type == "char") return Match::exact_narrow_text;
  if (type == "varbinary" || type == "binary") return Match::exact_bytes;
  if (!type.empty()) return Match::equal;
  const auto kind = tarvex_providers_contracts_column_model_get_data_type(column.get());
  // Of a code page or not, its text read as nvarchar is the same.
  if (sql::is_text_kind(kind)) return Match::exact_narrow_text;
  if (kind == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY) return Match::exact_bytes;
  return Match::equal;
}

}  // namespace

std::optional<sql::DataPatch> data_patch(TarvexProvidersContractsTableModel* model) {
  const char* schema = data_text(model, "SCHEMA");
  const char* table = data_text(model, "TABLE");
  if (!table || !*table) return std::nullopt;

  std::vector<std::string> columns;
  std::vector<sql::ColumnType> types;
  // Columns a statement may not write: none of them is set, and the
  // server-written ones are not inserted either.
  std::vector<bool> server_written, identity;
  GeeArrayList* list = tarvex_providers_contracts_table_model_get_columns(model);
  gint width = list ? gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(list)) : 0;
  for (gint i = 0; i < width; ++i) {
    auto column = GRef<TarvexProvidersContractsColumnModel>::adopt(
        static_cast<TarvexProvidersContractsColumnModel*>(
            gee_abstract_list_get(GEE_ABSTRACT_LIST(list), i)));
    const char* column_name = tarvex_providers_contracts_column_model_get_name(column.get());
    columns.push_back(column_name ? column_name : "");
    types.push_back(sql::column_type(column.get()));
    server_written.push_back(data_text(column.get(), "SERVER_WRITTEN") != nullptr);
    identity.push_back(data_text(column.get(), "IDENTITY") != nullptr);
  }
  std::vector<bool> keys(columns.size(), false);
  bool keyed = false;
  if (auto* names = static_cast<const char* const*>(g_object_get_data(G_OBJECT(model), "KEYS")))
    for (const char* const* k = names; *k; ++k)
      for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == *k) keyed = keys[i] = true;
  const bool whole_row = keyed && data_text(model, "WHOLE_ROW") != nullptr;

  std::vector<std::string> inserted;
  for (size_t i = 0; i < columns.size(); ++i)
    if (!server_written[i]) inserted.push_back(columns[i]);
  sql::DataPatch patch(schema ? schema : "", table, inserted);
  patch.set_identity(data_text(model, "IDENTITY") != nullptr);
  // Rows told apart by nothing but their values: a DELETE finds one of
  // those exactly equal (case and trailing blanks counting), not one the
  // collation takes for equal.
  std::vector<sql::KeyedWriter::Match> matches;
  if (whole_row)
    for (gint i = 0; i < width; ++i) matches.push_back(exact_match(list, i));
  const sql::KeyedWriter keyed_rows(schema ? schema : "", table, columns, keys, matches);
  std::vector<std::string> literals(columns.size()), insert_literals;
  std::vector<bool> set(columns.size());

  guint rows = g_list_model_get_n_items(G_LIST_MODEL(model));
  for (guint r = 0; r < rows; ++r) {
    auto row = GRef<Row>::adopt(static_cast<Row*>(g_list_model_get_item(G_LIST_MODEL(model), r)));
    auto version = tarvex_providers_contracts_row_model_get_version(row.get());
    // Without a key an update or a delete would reach every row: none is
    // written.
    if (version != TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_INSERT &&
        (!keyed || (version != TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_UPDATE &&
                    version != TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_DELETE)))
      continue;
    insert_literals.clear();
    for (gint i = 0; i < width; ++i) {
      auto value =
          GRef<Value>::adopt(tarvex_providers_contracts_row_model_get_value_at(row.get(), i));
      literals[i] = sql::value_literal(value.get(), types[i]);
      if (!server_written[i]) insert_literals.push_back(literals[i]);
      // An unchanged value (code 1), a key and a column no statement
      // writes are never set.
      gpointer code = value ? g_object_get_data(G_OBJECT(value.get()), "VERSION") : nullptr;
      set[i] = !keys[i] && !server_written[i] && !identity[i] && GPOINTER_TO_INT(code) != 1;
    }
    // The row's name in a report: its key, else its values.
    std::string key;
    for (size_t i = 0; i < columns.size(); ++i)
      if (keys[i] || !keyed)
        key += (key.empty() ? "" : ", ") + sql::bracketed(columns[i]) + " = " + literals[i];
    constexpr size_t kKeyShown = 200;
    if (key.size() > kKeyShown) {
      const char* cut = g_utf8_find_prev_char(key.c_str(), key.c_str() + kKeyShown);
      key.resize(size_t(cut - key.c_str()));
      key += "...";
    }
    std::string statement;
    switch (version) {
      case TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_INSERT:
        patch.add_row(insert_literals, std::move(key));
        break;
      case TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_UPDATE:
        if (keyed_rows.append_update(statement, literals, set))
          patch.add_change(sql::DataPatch::Kind::update, std::move(statement), std::move(key));
        break;
      default:
        keyed_rows.append_delete(statement, literals, whole_row ? 1 : 0);
        patch.add_change(sql::DataPatch::Kind::remove, std::move(statement), std::move(key));
        break;
    }
  }
  return patch;
}

gchar* patch_data_table(TarvexBrevaneSupportsDatabaseSqlBuilder*,
                        TarvexProvidersContractsTableModel* model) {
  g_return_val_if_fail(model != NULL, nullptr);
  const auto patch = data_patch(model);
  return dup(patch ? patch->text() : "");
}

}  // namespace tarvex::dialect
