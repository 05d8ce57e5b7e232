// The T-SQL texts of a copy between connections (transfer, synchronizers,
// imports), given through the dialect hook so that the callers hold none.
#include <glib.h>

#include <set>

#include "brevane/database/sqlserver/adapter/sql_server_catalog-private.h"
#include "brevane/database/sqlserver/connection/sql_server_statement-private.h"
#include "brevane/sql/sql-text-private.h"
#include "common/tarvex-gobject-private.h"
#include "common/tarvex-text-private.h"
#include "providers/contracts/table_model.h"
#include "providers/contracts/value_object.h"

namespace tarvex::dialect {

// The builder's data patch (sql_server_builder_data.cpp).
std::optional<sql::DataPatch> data_patch(TarvexProvidersContractsTableModel* model);

namespace {

using contracts::ColumnFacts;
using contracts::ForeignKeyFacts;
using contracts::IStatement;
using contracts::RelationFacts;
using contracts::RowAction;
using contracts::TableName;
using contracts::TriggerFacts;
using contracts::UniqueKeyFacts;

using text::ascii_upper;

// sys.columns.system_type_id of timestamp (rowversion), which only the
// server writes.
constexpr const char* kRowVersionTypeId = "189";
// After a column's own facts: the kind of period column it is (0: none),
// and the system-versioned table whose history its table is.
constexpr const char* kTemporalColumns =
    "c.generated_always_type, "
    "(SELECT SCHEMA_NAME(h.schema_id) FROM sys.tables h WHERE h.temporal_type = 2 "
    "AND h.history_table_id = c.object_id) AS history_of_schema, "
    "(SELECT h.name FROM sys.tables h WHERE h.temporal_type = 2 "
    "AND h.history_table_id = c.object_id) AS history_of_table, ";
// After those: whether the column is sparse, and whether it is the
// table's column set of its sparse columns.
constexpr const char* kSparseColumns = "c.is_sparse, c.is_column_set ";

// The text of a result's cell (empty for NULL or none).
std::string cell_text(TarvexProvidersContractsTableModel* result, gint column, gint row) {
  // The value is adopted, so its reference is dropped on return; a missing value and a NULL cell
  // both give the empty text, so callers cannot tell NULL from an empty string.
  auto value = GRef<TarvexProvidersContractsValueObject>::adopt(
      tarvex_providers_contracts_table_model_get_value_at(result, column, row));
  if (!value || tarvex_providers_contracts_value_object_get_is_null(value.get())) return {};
  GUniqueStr text(tarvex_providers_contracts_value_object_to_string(value.get()));
  // A null text from to_string also becomes the empty string rather than a null pointer.
  return text ? text.get() : "";
}

bool cell_flag(TarvexProvidersContractsTableModel* result, gint column, gint row) {
  const std::string text = cell_text(result, column, row);
  // Only "1", "true" and "True" count as set; "TRUE", the empty text, NULL and any other text read
  // as false.
  return text == "1" || text == "true" || text == "True";
}

gint column_count(TarvexProvidersContractsTableModel* result) {
  GeeArrayList* names = tarvex_providers_contracts_table_model_get_columns(result);
  // Zero when the model has no column list; the readers compare this with the width their query
  // produces and return nothing for a result of another shape.
  return names ? gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(names)) : 0;
}

// sys.foreign_keys.delete_referential_action and update_referential_action.
RowAction row_action(const std::string& code) {
  // Codes 1 to 3 map to actions; any other text, including "0" and the empty text of a NULL cell,
  // maps to no_action.
  if (code == "1") return RowAction::cascade;
  if (code == "2") return RowAction::set_null;
  if (code == "3") return RowAction::set_default;
  return RowAction::no_action;
}

// Implements the dialect hook with T-SQL texts and the readers of their results; every query text
// here fixes a column order that its reader reads by position, so a query and its reader must
// change together.
class SqlServerStatementDialect final : public database::BaseStatementDialect {
 public:
  gchar* content_with_select_list(IStatement* statement, const gchar* database,
                                  const gchar* user_schema, const gchar* table,
                                  const gchar* select_list, const gchar* where, const gchar* order,
                                  gint64 offset, gint limit) const override {
    // Forwards to the shared select-list builder, cast to the SQL Server statement type.
    return content_of_select_list(TARVEX_BREVANE_SUPPORTS_DATABASE_STATEMENT(statement), database,
                                  user_schema, table, select_list, where, order, offset, limit);
  }

  // Types whose values the reader would round are read as the server's own
  // exact text, which converts back without loss.
  std::string lossless_select_item(IStatement*, const std::string& name,
                                   const std::string& raw_type) const override {
    // The bracketed name is both the converted source and the alias, so the result column keeps
    // the column's name; for example a "money" column Price becomes CONVERT(NVARCHAR(64), [Price],
    // 2) AS [Price], and a datetime column uses style 126, the ISO 8601 form.
    const std::string c = sql::bracketed(name);
    // Upper-casing lets "decimal" and "Decimal" match; only a bare type name matches, so a text
    // such as "decimal(10,2)" falls through to the plain column.
    const std::string type = ascii_upper(raw_type);
    std::string expression;
    if (type == "DECIMAL" || type == "NUMERIC" || type == "TIME" || type == "DATETIMEOFFSET")
      expression = "CONVERT(NVARCHAR(64), " + c + ")";
    else if (type == "MONEY" || type == "SMALLMONEY")
      expression = "CONVERT(NVARCHAR(64), " + c + ", 2)";
    else if (type == "DATETIME" || type == "SMALLDATETIME" || type == "DATETIME2")
      expression = "CONVERT(NVARCHAR(64), " + c + ", 126)";
    else
      return c;
    // Types outside the lists return above without an alias, since the bracketed name already
    // names the result column.
    return expression + " AS " + c;
  }

  bool is_orderable(const std::string& raw_type) const override {
    static const std::set<std::string> no = {"TEXT",     "NTEXT",     "IMAGE",      "XML",
                                             "GEOMETRY", "GEOGRAPHY", "SQL_VARIANT"};
    // Matching is case-insensitive through ascii_upper; any type not in the set counts as
    // orderable.
    return !no.count(ascii_upper(raw_type));
  }

  // Without names the content text itself orders a paged read by
  // (SELECT NULL).
  std::string order_by(IStatement*, const std::vector<std::string>& names) const override {
    std::string out;
    // Names are joined with ", " after bracketing, so ["a", "b"] gives "[a], [b]"; an empty list
    // gives the empty text.
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + sql::bracketed(name);
    return out;
  }

  std::optional<std::string> drop_view_if_exists(const std::string& schema,
                                                 const std::string& view) const override {
    return "DROP VIEW IF EXISTS " + sql::bracketed_two_part(schema, view) + ";";
  }

  std::optional<std::string> drop_table_if_exists(const std::string& schema,
                                                  const std::string& table) const override {
    return "DROP TABLE IF EXISTS " + sql::bracketed_two_part(schema, table) + ";";
  }

  std::string keep_existing_schema(const std::string& schema,
                                   const std::string& batch) const override {
    const std::string bare = text::trim(batch);
    // The trimmed batch is tested for a case-insensitive "CREATE SCHEMA" prefix of 13 characters;
    // any other batch comes back unchanged and untrimmed.
    if (g_ascii_strncasecmp(bare.c_str(), "CREATE SCHEMA", 13) != 0) return batch;
    // CREATE SCHEMA must be the only statement of its batch, so it cannot follow IF directly;
    // wrapping it in EXEC of a literal lets the batch skip a schema that already exists.
    return "IF SCHEMA_ID(" + sql::nliteral(schema) + ") IS NULL EXEC(" + sql::nliteral(bare) + ");";
  }

  std::optional<std::string> enabled_triggers_query(
      const std::vector<std::pair<std::string, std::string>>& tables) const override {
    // An empty list yields no query, since the IN list below would be empty and invalid.
    if (tables.empty()) return std::nullopt;
    std::string ids;
    // Each name is bracketed before it is quoted, so OBJECT_ID resolves schema and table names
    // that hold dots or brackets; two tables give "OBJECT_ID(<lit>), OBJECT_ID(<lit>)".
    for (const auto& [schema, table] : tables)
      ids += (ids.empty() ? "OBJECT_ID(" : ", OBJECT_ID(") +
             sql::nliteral(sql::bracketed_two_part(schema, table)) + ")";
    // parent_class = 1 keeps triggers on tables and views, not database triggers, and is_disabled
    // = 0 keeps only enabled ones; the three columns are the order that read_triggers reads.
    return "SELECT OBJECT_SCHEMA_NAME(tr.parent_id) AS table_schema, "
           "OBJECT_NAME(tr.parent_id) AS table_name, tr.name "
           "FROM sys.triggers tr "
           "WHERE tr.parent_class = 1 AND tr.is_disabled = 0 AND tr.parent_id IN (" +
           ids + ") ORDER BY 1, 2, 3;";
  }

  std::vector<TriggerFacts> read_triggers(
      TarvexProvidersContractsTableModel* result) const override {
    std::vector<TriggerFacts> out;
    // A result narrower than the three columns of enabled_triggers_query gives no triggers.
    if (column_count(result) < 3) return out;
    const gint rows = gint(g_list_model_get_n_items(G_LIST_MODEL(result)));
    for (gint r = 0; r < rows; ++r) {
      TriggerFacts trigger{cell_text(result, 0, r), cell_text(result, 1, r),
                           cell_text(result, 2, r)};
      // A row whose table or trigger name is empty, as OBJECT_NAME gives for an id it cannot
      // resolve, is dropped.
      if (!trigger.table.empty() && !trigger.name.empty()) out.push_back(std::move(trigger));
    }
    return out;
  }

  // A DML trigger lives in its table's schema.
  std::optional<std::string> switch_trigger(const TriggerFacts& trigger,
                                            bool enabled) const override {
    // The trigger's schema qualifies both the trigger and its table, which the comment above
    // justifies.
    return (enabled ? "ENABLE TRIGGER " : "DISABLE TRIGGER ") +
           sql::bracketed_two_part(trigger.schema, trigger.name) + " ON " +
           sql::bracketed_two_part(trigger.schema, trigger.table) + ";";
  }

  bool has_host_session() const override { return true; }

  std::optional<std::string> identity_insert(const std::string& schema, const std::string& table,
                                             bool on) const override {
    return sql::identity_insert(schema, table, on);
  }

  std::optional<std::string> columns_query(const std::string& schema,
                                           const std::string& table) const override {
    // The column order here is the one columns_from reads with first at 0: name, identity,
    // computed, type id, type name, scale, precision, collation, period kind, history schema and
    // table, sparse, column set.
    return "SELECT c.name, c.is_identity, c.is_computed, c.system_type_id, "
           "TYPE_NAME(c.system_type_id), c.scale, c.precision, c.collation_name, " +
           std::string(kTemporalColumns) + kSparseColumns +
           "FROM sys.columns c "
           "WHERE c.object_id = OBJECT_ID(" +
           sql::nliteral(sql::bracketed_two_part(schema, table)) + ");";
  }

  std::optional<sql::DataPatch> data_patch(
      TarvexProvidersContractsTableModel* table) const override {
    // The namespace qualification is needed: an unqualified data_patch would name this member and
    // call itself.
    return tarvex::dialect::data_patch(table);
  }

  // One result for every table: a row per column of each foreign key that
  // refers to one of them, from the run or from outside it ("F"), and of
  // each unique key of theirs that holds for every row ("K": not filtered,
  // not disabled, not hypothetical).
  std::optional<std::string> relations_query(const std::vector<TableName>& tables) const override {
    // No tables yields no query, as the IN lists below would be empty.
    if (tables.empty()) return std::nullopt;
    std::string ids;
    for (const TableName& table : tables)
      ids += (ids.empty() ? "" : ", ") + std::string("OBJECT_ID(") +
             sql::nliteral(sql::bracketed_two_part(table.schema, table.name)) + ")";
    // Both halves give the same 14 columns, with NULLs in the key half where only foreign keys
    // have data; the aliases of the first SELECT name the union's columns, which the ORDER BY
    // uses, and ordering by kind, table, name and ordinal keeps each key's rows adjacent and in
    // column order for read_relations.
    return "SELECT N'F' AS kind, fk.name AS name, "
           "OBJECT_SCHEMA_NAME(fk.parent_object_id) AS table_schema, "
           "OBJECT_NAME(fk.parent_object_id) AS table_name, pc.name AS column_name, "
           "fkc.constraint_column_id AS ordinal, "
           "OBJECT_SCHEMA_NAME(fk.referenced_object_id) AS referenced_schema, "
           "OBJECT_NAME(fk.referenced_object_id) AS referenced_table, "
           "rc.name AS referenced_column, fk.delete_referential_action AS on_delete, "
           "fk.update_referential_action AS on_update, fk.is_disabled AS is_disabled, "
           "CAST(0 AS bit) AS is_primary_key, CAST(0 AS bit) AS is_nullable "
           "FROM sys.foreign_keys fk "
           "JOIN sys.foreign_key_columns fkc ON fkc.constraint_object_id = fk.object_id "
           "JOIN sys.columns pc ON pc.object_id = fkc.parent_object_id "
           "AND pc.column_id = fkc.parent_column_id "
           "JOIN sys.columns rc ON rc.object_id = fkc.referenced_object_id "
           "AND rc.column_id = fkc.referenced_column_id "
           "WHERE fk.referenced_object_id IN (" +
           ids +
           ") "
           "UNION ALL "
           "SELECT N'K', i.name, OBJECT_SCHEMA_NAME(i.object_id), OBJECT_NAME(i.object_id), "
           "c.name, ic.key_ordinal, NULL, NULL, NULL, NULL, NULL, i.is_disabled, "
           "i.is_primary_key, c.is_nullable "
           "FROM sys.indexes i "
           "JOIN sys.index_columns ic ON ic.object_id = i.object_id "
           "AND ic.index_id = i.index_id AND ic.key_ordinal > 0 "
           "JOIN sys.columns c ON c.object_id = ic.object_id AND c.column_id = ic.column_id "
           "WHERE i.is_unique = 1 AND i.has_filter = 0 AND i.is_disabled = 0 "
           "AND i.is_hypothetical = 0 AND i.object_id IN (" +
           ids +
           ") "
           "ORDER BY kind, table_schema, table_name, name, ordinal;";
  }

  RelationFacts read_relations(TarvexProvidersContractsTableModel* result) const override {
    RelationFacts out;
    // Fewer than the 14 columns of relations_query gives empty facts.
    if (!result || column_count(result) < 14) return out;
    const gint rows = gint(g_list_model_get_n_items(G_LIST_MODEL(result)));
    for (gint r = 0; r < rows; ++r) {
      auto at = [&](gint column) { return cell_text(result, column, r); };
      const TableName table{at(2), at(3)};
      const std::string name = at(1);
      if (at(0) == "F") {
        // A new key starts only when name or table differs from the last key's; this relies on the
        // query's ordering, so a foreign key fk_a on dbo.T with two columns becomes one entry with
        // both columns.
        if (out.foreign_keys.empty() || out.foreign_keys.back().name != name ||
            out.foreign_keys.back().table != table) {
          ForeignKeyFacts key;
          key.name = name;
          key.table = table;
          key.referenced = {at(6), at(7)};
          key.on_delete = row_action(at(9));
          key.on_update = row_action(at(10));
          // Column 11 is is_disabled, so enabled is its negation; a NULL or empty cell reads as
          // enabled.
          key.enabled = !cell_flag(result, 11, r);
          out.foreign_keys.push_back(std::move(key));
        }
        out.foreign_keys.back().columns.push_back(at(4));
        out.foreign_keys.back().referenced_columns.push_back(at(8));
      } else if (at(0) == "K") {
        if (out.unique_keys.empty() || out.unique_keys.back().name != name ||
            out.unique_keys.back().table != table) {
          UniqueKeyFacts key;
          key.name = name;
          key.table = table;
          // Whether the key is primary comes from its first row only.
          key.primary = cell_flag(result, 12, r);
          out.unique_keys.push_back(std::move(key));
        }
        out.unique_keys.back().columns.push_back(at(4));
        // A unique key counts as nullable when any one of its columns is.
        if (cell_flag(result, 13, r)) out.unique_keys.back().nullable = true;
      }
    }
    return out;
  }

  std::vector<ColumnFacts> read_columns(TarvexProvidersContractsTableModel* result) const override {
    // columns_query puts the column facts first, so reading starts at column 0.
    return columns_from(result, 0);
  }

  std::optional<std::string> tables_columns_query(
      const std::vector<TableName>& tables) const override {
    if (tables.empty()) return std::nullopt;
    std::string ids;
    for (const TableName& table : tables)
      ids += (ids.empty() ? "OBJECT_ID(" : ", OBJECT_ID(") +
             sql::nliteral(sql::bracketed_two_part(table.schema, table.name)) + ")";
    // The same layout as columns_query shifted by two: schema and table lead, so
    // read_tables_columns reads the facts from column 2, with rows in column_id order per table.
    return "SELECT OBJECT_SCHEMA_NAME(c.object_id) AS table_schema, "
           "OBJECT_NAME(c.object_id) AS table_name, "
           "c.name, c.is_identity, c.is_computed, c.system_type_id, "
           "TYPE_NAME(c.system_type_id), c.scale, c.precision, c.collation_name, " +
           std::string(kTemporalColumns) + kSparseColumns +
           "FROM sys.columns c "
           "WHERE c.object_id IN (" +
           ids + ") ORDER BY 1, 2, c.column_id;";
  }

  std::vector<std::pair<TableName, ColumnFacts>> read_tables_columns(
      TarvexProvidersContractsTableModel* result) const override {
    std::vector<std::pair<TableName, ColumnFacts>> out;
    // Fewer than six columns gives nothing.
    if (!result || column_count(result) < 6) return out;
    auto facts = columns_from(result, 2);
    // columns_from makes one entry per result row in row order, so entry r pairs with the table
    // named in row r.
    for (size_t r = 0; r < facts.size(); ++r)
      out.push_back(
          {{cell_text(result, 0, gint(r)), cell_text(result, 1, gint(r))}, std::move(facts[r])});
    return out;
  }

 private:
  // The facts of each row of a columns query whose columns start at
  // `first`.
  static std::vector<ColumnFacts> columns_from(TarvexProvidersContractsTableModel* result,
                                               gint first) {
    // Every index is offset by first, so the indices below follow the columns_query layout
    // whatever columns lead it.
    auto text_at = [&](gint col, gint row) {
      auto value = GRef<TarvexProvidersContractsValueObject>::adopt(
          tarvex_providers_contracts_table_model_get_value_at(result, first + col, row));
      GUniqueStr text(value ? tarvex_providers_contracts_value_object_to_string(value.get())
                            : nullptr);
      return std::string(text ? text.get() : "");
    };
    auto flag = [&](gint col, gint row) {
      std::string t = text_at(col, row);
      return t == "1" || t == "true" || t == "True";
    };
    // The width counted from first; the reads below that need a column are skipped when the result
    // is narrower.
    const gint columns = column_count(result) - first;
    // The type, with the scale (and precision) of the types whose
    // literals round to it.
    auto type_at = [&](gint row) {
      // For a type that sql::column_type treats as temporal, the scale is appended, for example
      // "datetime2" with scale 7 gives "datetime2(7)".
      const std::string type = text_at(4, row);
      const std::string scaled = type + "(" + text_at(5, row) + ")";
      if (sql::column_type(scaled).temporal()) return scaled;
      if (columns > 6) {
        // For an exact number the precision leads, so precision 10 and scale 2 give
        // "decimal(10,2)"; any other type stays bare, such as "int".
        const std::string exact = type + "(" + text_at(6, row) + "," + text_at(5, row) + ")";
        if (sql::column_type(exact).exact_number()) return exact;
      }
      return type;
    };
    std::vector<ColumnFacts> out;
    const gint rows = gint(g_list_model_get_n_items(G_LIST_MODEL(result)));
    for (gint r = 0; r < rows; ++r) {
      ColumnFacts facts;
      facts.name = text_at(0, r);
      facts.identity = flag(1, r);
      // A period column is any kind but 0 (NULL: an older server's
      // catalog, without them).
      const std::string period = columns > 8 ? text_at(8, r) : std::string();
      // A column counts as written by the server when it is computed, is of rowversion type, or is
      // a period column.
      facts.server_written =
          flag(2, r) || text_at(3, r) == kRowVersionTypeId || (!period.empty() && period != "0");
      // Type, collation, history and sparse facts are read only when the result is wide enough to
      // hold them.
      if (columns > 4) facts.type = type_at(r);
      if (columns > 7) facts.collation = text_at(7, r);
      if (columns > 10) facts.history_of = {text_at(9, r), text_at(10, r)};
      if (columns > 12) {
        facts.sparse = flag(11, r);
        facts.column_set = flag(12, r);
      }
      out.push_back(std::move(facts));
    }
    return out;
  }
};

}  // namespace

const contracts::StatementDialect& statement_dialect() {
  // A function-local static is built once on first use, with thread-safe initialization, and the
  // returned reference stays valid until the program ends.
  static const SqlServerStatementDialect dialect;
  return dialect;
}

}  // namespace tarvex::dialect
