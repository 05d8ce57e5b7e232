// Tables whose rows the TDS test server keeps: a test declares a table
// (columns, keys, collations, identity, computed and rowversion columns,
// unique keys, foreign keys with their actions, triggers, rows) and the
// server then answers the statements the project sends for it (the SELECT
// of its rows, multi-row INSERT, UPDATE and DELETE by key, SET
// IDENTITY_INSERT, SET XACT_ABORT, transactions, ENABLE/DISABLE TRIGGER)
// and refuses what SQL Server refuses (2627, 2601, 515, 547, 544, 271,
// 273, ...). A fixture, not an engine: any other statement on a kept table
// is answered with error 50000 naming it. See README.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::test::tds {

struct KeptColumn {
  std::string name;
  // As a result column's type: "int", "nvarchar(40)", "decimal(18,2)";
  // "rowversion" or "timestamp": a binary(8) the server writes from its
  // database's counter on every insert and update of the row.
  std::string type;
  bool nullable = false;
  // Text columns: the collation keys are compared under (its name tells:
  // _CI/_CS, _AI/_AS, _BIN/_BIN2); trailing blanks never count.
  std::string collation = "SQL_Latin1_General_CP1_CI_AS";
  bool identity = false;  // IDENTITY(seed, 1); explicit values need IDENTITY_INSERT
  long long seed = 1;
  // A computed column: its expression over the row's other columns
  // ("[qty] * [price]", "[first] + N' ' + [last]"), its value converted to
  // `type`; empty: a plain column.
  std::string computed;
  bool persisted = false;  // only kept, as the declaration said
  // The value a row that is given none gets (a cell text); none: NULL.
  std::optional<std::string> default_value;
  // The default constraint's expression as DDL wrote it ("((0))"), and
  // its name (one is made when empty); `default_value` is its value.
  std::string default_expression;
  std::string default_name;
  // A period column of a system-versioned table (GENERATED ALWAYS AS ROW
  // START or ROW END): a NOT NULL datetime2 only the server writes;
  // `hidden`: SELECT * leaves it out.
  enum class Period { None, RowStart, RowEnd };
  Period period = Period::None;
  bool hidden = false;
  // SPARSE (nullable); `column_set`: the table's xml COLUMN_SET FOR
  // ALL_SPARSE_COLUMNS, which SELECT * gives instead of the sparse columns.
  bool sparse = false;
  bool column_set = false;
  // The session's ANSI_PADDING when the column was created (or added).
  // OFF: a varchar or varbinary (not max) keeps no trailing blanks, or
  // trailing zero bytes, of a value written. (A nullable char or binary
  // created under OFF, which SQL Server treats alike, is not modelled.)
  bool ansi_padding = true;
};

// A permission held on a table or module: "SELECT" to "reader".
struct KeptGrant {
  std::string permission;
  std::string principal;
  bool operator==(const KeptGrant&) const = default;
};

// An index that is not unique (unique ones are `KeptUnique`s).
struct KeptIndex {
  std::string name;
  std::vector<std::string> columns;
};

// A CHECK constraint: its expression is kept, not evaluated.
struct KeptCheck {
  std::string name;
  std::string expression;
};

// What a foreign key does to the rows referring to a deleted or changed key.
enum class KeptAction { NoAction, Cascade, SetNull, SetDefault };

// A foreign key of the table holding it: its `columns` refer to the key
// `referenced_columns` of [referenced_schema].[referenced_table].
struct KeptForeignKey {
  std::string name;
  std::vector<std::string> columns;
  std::string referenced_schema = "dbo";
  std::string referenced_table;
  std::vector<std::string> referenced_columns;
  KeptAction on_delete = KeptAction::NoAction;
  KeptAction on_update = KeptAction::NoAction;
};

// A UNIQUE constraint (refusals 2627) or, with `index`, a unique index
// (2601) besides the primary key. NULLs count as equal: one NULL key.
struct KeptUnique {
  std::string name;
  std::vector<std::string> columns;
  bool index = false;
  // A unique index's WHERE as written ("[active] = 1"): only the rows it
  // takes must differ. Read as an UPDATE's WHERE ([c] = value, [c] IS
  // NULL, joined by AND).
  std::string filter;
  // A disabled index is not kept up, a hypothetical one holds no rows:
  // neither refuses anything.
  bool disabled = false;
  bool hypothetical = false;
};

// A value a trigger writes into its target row.
struct KeptTriggerValue {
  enum class Kind {
    Text,      // `text`, a cell text
    Null,      // NULL
    Inserted,  // the column `text` of the row after the statement (NULL after a DELETE)
    Deleted,   // the same before it (NULL before an INSERT)
    Row,       // inserted, or deleted for a DELETE
    Event,     // INSERT, UPDATE or DELETE
  };
  Kind kind = Kind::Text;
  std::string text;
};

// An AFTER trigger: for every row a statement of its events affected, one
// row into [target_schema].[target_table] (its `target_columns` given
// `values`), as one INSERT after the statement and its cascades; no target
// table: no INSERT.
struct KeptTrigger {
  std::string name;
  bool on_insert = false, on_update = false, on_delete = false;
  bool enabled = true;
  std::string target_schema = "dbo";
  std::string target_table;
  std::vector<std::string> target_columns;
  std::vector<KeptTriggerValue> values;
  // A result set the trigger returns (a SELECT without SET NOCOUNT): one
  // row per row it saw, nvarchar `result_columns` given `result_values`,
  // arriving before the statement's own DONE.
  std::vector<std::string> result_columns;
  std::vector<KeptTriggerValue> result_values;
  // RAISERROR(raise_message, 16, 1) without ROLLBACK when a row it saw has
  // the cell text `raise_value` in `raise_column` (after the statement, or
  // before it for a DELETE): the statement stands and the batch goes on,
  // whatever XACT_ABORT says. Empty column: it raises nothing.
  std::string raise_column, raise_value, raise_message;
};

struct KeptTable {
  std::string schema = "dbo";
  std::string name;
  std::vector<KeptColumn> columns;
  std::vector<std::string> key;  // the primary key's columns; none: a heap
  std::vector<KeptForeignKey> foreign_keys;
  // Rows in column order, as cell texts (README.md); std::nullopt is NULL.
  // A row may leave out the computed and rowversion columns; where it has
  // them, a computed cell is ignored and a rowversion cell kept (NULL: the
  // next value).
  std::vector<std::vector<std::optional<std::string>>> rows;
  // The primary key's name in messages; empty: PK_<name>.
  std::string key_name;
  std::vector<KeptUnique> uniques;
  std::vector<KeptTrigger> triggers;
  // Kept as structure under DDL (tds-ddl.h); not used by the statements on
  // rows.
  std::vector<KeptIndex> indexes;
  std::vector<KeptCheck> checks;
  std::vector<KeptGrant> grants;
  // System-versioned: [history_schema].[history_table] keeps the old
  // version of every row changed or deleted (made with the same columns
  // when no kept table has that name); empty: not versioned.
  std::string history_schema = "dbo";
  std::string history_table;
};

// Reads a table block of a script (README.md); throws std::invalid_argument.
KeptTable read_kept_table(std::string_view block);

}  // namespace tarvex::test::tds
