// Tables whose rows the TDS test server keeps: a test declares a table
// (columns, key, collations, identity, foreign keys, rows) and the server
// then answers the statements the project sends for it (the SELECT of its
// rows, multi-row INSERT, UPDATE and DELETE by key, SET IDENTITY_INSERT,
// SET XACT_ABORT, transactions) and refuses what SQL Server refuses (2627,
// 515, 547, 544, ...). A fixture, not an engine: any other statement on a
// kept table is answered with error 50000 naming it. See README.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::test::tds {

struct KeptColumn {
  std::string name;
  std::string type;  // as a result column's type: "int", "nvarchar(40)", "decimal(18,2)"
  bool nullable = false;
  // Text columns: the collation keys are compared under (its name tells:
  // _CI/_CS, _AI/_AS, _BIN/_BIN2); trailing blanks never count.
  std::string collation = "SQL_Latin1_General_CP1_CI_AS";
  bool identity = false;  // IDENTITY(seed, 1); explicit values need IDENTITY_INSERT
  long long seed = 1;
  // A default constraint: its expression as written ("((0))", "(N'x')"),
  // none when empty, and its name (one is made when empty).
  std::string default_value;
  std::string default_name;
};

// A permission held on a table or module: "SELECT" to "reader".
struct KeptGrant {
  std::string permission;
  std::string principal;
  bool operator==(const KeptGrant&) const = default;
};

// An index, or a UNIQUE constraint (`constraint`), of a kept table.
struct KeptIndex {
  std::string name;
  std::vector<std::string> columns;
  bool unique = false;
  bool constraint = false;
};

// A CHECK constraint: its expression is kept, not evaluated.
struct KeptCheck {
  std::string name;
  std::string expression;
};

// A foreign key of the table holding it: its `columns` refer to the key
// `referenced_columns` of [referenced_schema].[referenced_table].
struct KeptForeignKey {
  std::string name;
  std::vector<std::string> columns;
  std::string referenced_schema = "dbo";
  std::string referenced_table;
  std::vector<std::string> referenced_columns;
};

struct KeptTable {
  std::string schema = "dbo";
  std::string name;
  std::vector<KeptColumn> columns;
  std::vector<std::string> key;  // the primary key's columns; none: a heap
  std::vector<KeptForeignKey> foreign_keys;
  // Rows in column order, as cell texts (README.md); std::nullopt is NULL.
  std::vector<std::vector<std::optional<std::string>>> rows;
  // The primary key's name in messages; empty: PK_<name>.
  std::string key_name;
  // Kept as structure under DDL (tds-ddl.h); not used by the statements on
  // rows.
  std::vector<KeptIndex> indexes;
  std::vector<KeptCheck> checks;
  std::vector<KeptGrant> grants;
};

// Reads a table block of a script (README.md); throws std::invalid_argument.
KeptTable read_kept_table(std::string_view block);

}  // namespace tarvex::test::tds
