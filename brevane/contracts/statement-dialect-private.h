// What the transform and data areas ask of a connection's dialect beyond
// the exported statement texts: content read through a ready select list,
// record texts whose values keep their length, and the texts of a copy
// (identity switch, catalog of the target's columns, drops, schemas). A
// dialect registers its answers for its statement type; the callers reach
// them through the statement the connection gives, so that they hold no
// text of one server's SQL.
//
// Not installed, not part of the API.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brevane/contracts/istatement.h"
#include "brevane/sql/data-patch-private.h"
#include "providers/contracts/table_model.h"

namespace tarvex::contracts {

using IStatement = TarvexBrevaneContractsDatabaseIStatement;

// What a target's catalog says of one of its columns.
// A table by its schema and name.
struct TableName {
  std::string schema, name;
  auto operator<=>(const TableName&) const = default;
  // "dbo.items" ("items" without a schema).
  std::string text() const { return schema.empty() ? name : schema + "." + name; }
};

struct ColumnFacts {
  std::string name;
  // Explicit values need the identity switch.
  bool identity = false;
  // Computed, a row version or a period column of a system-versioned
  // table: only the server writes it.
  bool server_written = false;
  // The server's type with its fractional digits where they count for a
  // literal ("datetime2(3)"); empty when the catalog did not tell.
  std::string type;
  // The collation its texts compare under ("Latin1_General_CI_AS"); empty
  // for a column without one or when the catalog did not tell.
  std::string collation;
  // The system-versioned table whose history the column's table is (no
  // name when it is none): only the server writes that table's rows.
  TableName history_of;
  // A sparse column, and the column set of a table's sparse columns: a
  // statement writes the set or its sparse columns, never both (the
  // server refuses it), and SELECT * gives the set alone.
  bool sparse = false;
  bool column_set = false;
};

// The facts of column `name`: as the catalog spells it, else whatever its
// case (the server's names compare as its collation does); none when the
// catalog does not show it.
const ColumnFacts* fact_named(const std::vector<ColumnFacts>& facts, const std::string& name);

// The columns of `written` (names) that a statement writing a table of
// `facts` leaves out so that it names the set or its sparse columns, not
// both: the column set, when a sparse column is written too. With
// `set_for_rest`, where only some of the table's sparse columns are
// written beside the set, those are left out instead: the set carries
// the others' values too. Names match as the catalog spells them, else
// whatever their case.
std::vector<std::string> column_set_left_out(const std::vector<ColumnFacts>& facts,
                                             const std::vector<std::string>& written,
                                             bool set_for_rest = false);

// A DML trigger of a table, as a target's catalog tells.
struct TriggerFacts {
  std::string schema, table;  // the table it belongs to
  std::string name;
};

// What a foreign key does to the rows that refer to a deleted or changed
// row.
enum class RowAction { no_action, cascade, set_null, set_default };

// A foreign key as the catalog describes it: `columns` of `table` (the
// referring table) refer to `referenced_columns` of `referenced`.
struct ForeignKeyFacts {
  std::string name;
  TableName table;
  std::vector<std::string> columns;
  TableName referenced;
  std::vector<std::string> referenced_columns;
  RowAction on_delete = RowAction::no_action;
  RowAction on_update = RowAction::no_action;
  // A disabled key is not checked by the server.
  bool enabled = true;
};

// A primary key, UNIQUE constraint or unique index (not filtered, not
// disabled) of `table`, its columns in key order.
struct UniqueKeyFacts {
  std::string name;
  TableName table;
  std::vector<std::string> columns;
  bool primary = false;
  // Some column of it takes NULL.
  bool nullable = false;
};

struct RelationFacts {
  std::vector<ForeignKeyFacts> foreign_keys;
  std::vector<UniqueKeyFacts> unique_keys;
};

// The answers of a statement that registers none: what the exported
// statement texts can give, and nothing for what they cannot.
class StatementDialect {
 public:
  virtual ~StatementDialect() = default;

  // The content text of a table with `select_list` as it is (expressions
  // such as lossless_select_item gives), not as a list of names.
  virtual gchar* content_with_select_list(IStatement* statement, const gchar* database,
                                          const gchar* user_schema, const gchar* table,
                                          const gchar* select_list, const gchar* where,
                                          const gchar* order, gint64 offset, gint limit) const;

  // The INSERT, UPDATE and DELETE texts of one record, as build_sql_insert,
  // build_sql_update and build_sql_delete write them, with the values
  // (literals) carried as they are. Here through the exported C texts: a
  // value holding a zero byte is refused (with a critical). Nothing when
  // the statement refuses the text.
  virtual std::optional<std::string> record_insert(IStatement* statement, const std::string& schema,
                                                   const std::string& table,
                                                   const std::vector<std::string>& columns,
                                                   const std::vector<std::string>& values) const;
  virtual std::optional<std::string> record_update(
      IStatement* statement, const std::string& schema, const std::string& table,
      const std::vector<std::string>& columns, const std::vector<std::string>& values,
      const std::vector<std::string>& keys, const std::vector<std::string>& key_values) const;
  virtual std::optional<std::string> record_delete(
      IStatement* statement, const std::string& schema, const std::string& table,
      const std::vector<std::string>& keys, const std::vector<std::string>& key_values) const;

  // A select-list item that reads column `name` of `raw_type` so that its
  // value converts back without loss; here the quoted name.
  virtual std::string lossless_select_item(IStatement* statement, const std::string& name,
                                           const std::string& raw_type) const;
  // Whether a column of `raw_type` may stand in ORDER BY.
  virtual bool is_orderable(const std::string& raw_type) const;
  // An ORDER BY list of the columns `names` (empty without names).
  virtual std::string order_by(IStatement* statement, const std::vector<std::string>& names) const;

  // Texts of a copy into a target; nothing here, where the exported texts
  // hold no equivalent.
  virtual std::optional<std::string> drop_view_if_exists(const std::string& schema,
                                                         const std::string& view) const;
  virtual std::optional<std::string> drop_table_if_exists(const std::string& schema,
                                                          const std::string& table) const;
  // A batch of a schema's script that keeps an existing schema: its
  // CREATE SCHEMA runs only when the schema is missing. Here, and for any
  // other batch, the batch as it is.
  virtual std::string keep_existing_schema(const std::string& schema,
                                           const std::string& batch) const;
  // A query of the enabled DML triggers of the tables (schema, name), in
  // one read, and the triggers read from its result.
  virtual std::optional<std::string> enabled_triggers_query(
      const std::vector<std::pair<std::string, std::string>>& tables) const;
  virtual std::vector<TriggerFacts> read_triggers(TarvexProvidersContractsTableModel* result) const;
  // The switch of one trigger, so that a copy fires none.
  virtual std::optional<std::string> switch_trigger(const TriggerFacts& trigger,
                                                    bool enabled) const;
  // Whether the session is one sql::HostSession reads and sets back
  // (@@TRANCOUNT, @@OPTIONS, savepoints). Not here.
  virtual bool has_host_session() const { return false; }
  // The switch that lets explicit values into the identity column.
  virtual std::optional<std::string> identity_insert(const std::string& schema,
                                                     const std::string& table, bool on) const;
  // A query of the table's columns, and the facts read from its result.
  virtual std::optional<std::string> columns_query(const std::string& schema,
                                                   const std::string& table) const;
  virtual std::vector<ColumnFacts> read_columns(TarvexProvidersContractsTableModel* result) const;
  // One query of the columns of several tables, and the facts read from
  // its result, each with its table.
  virtual std::optional<std::string> tables_columns_query(
      const std::vector<TableName>& tables) const;
  virtual std::vector<std::pair<TableName, ColumnFacts>> read_tables_columns(
      TarvexProvidersContractsTableModel* result) const;
  // One query of the relations of `tables`: the foreign keys they hold or
  // that refer to them, and their unique keys; and the facts read from its
  // result. Nothing here.
  virtual std::optional<std::string> relations_query(const std::vector<TableName>& tables) const;
  virtual RelationFacts read_relations(TarvexProvidersContractsTableModel* result) const;
  // The data patch of a table the diff engine marked (what the builder's
  // patch_data_table writes), as its statements; nothing here.
  virtual std::optional<sql::DataPatch> data_patch(TarvexProvidersContractsTableModel* table) const;
};

// Registers `dialect` (static, never freed) for statements of `type` and
// of the types derived from it (call in class_init).
void register_statement_dialect(GType type, const StatementDialect* dialect);
// The dialect registered for the statement's type or its nearest parent,
// else the plain answers above.
const StatementDialect& statement_dialect(IStatement* statement);

}  // namespace tarvex::contracts
