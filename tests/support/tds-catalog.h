// The catalog of one schema as the SQL Server adapter reads it, scripted on
// the TDS test server: the schema's listing, and the rows of every catalog
// query of its tables, views and routines, both as one object's own query
// answers them and as the query of the whole schema does (each row then
// naming its object).
//
// Rows are given as the catalog has them, in the column order of the
// adapter's queries (the k...Columns below); a shorter row reads NULL in
// the columns it leaves out. The query of the whole schema answers the rows
// of all objects, in the order given.
#pragma once

#include <string>
#include <vector>

#include "tests/support/tds-server.h"
#include "tests/support/tds-tables.h"

namespace tarvex::test::catalog {

namespace tds = tarvex::test::tds;

extern const std::vector<tds::Column> kColumnColumns;
extern const std::vector<tds::Column> kPrimaryKeyColumns;
extern const std::vector<tds::Column> kIndexColumns;  // with include and filter
extern const std::vector<tds::Column> kTriggerColumns;
extern const std::vector<tds::Column> kCheckColumns;
extern const std::vector<tds::Column> kForeignColumns;
extern const std::vector<tds::Column> kUniqueColumns;
extern const std::vector<tds::Column> kGeneralColumns;
extern const std::vector<tds::Column> kSpaceColumns;
extern const std::vector<tds::Column> kPartitionColumns;  // with xml_compression
extern const std::vector<tds::Column> kViewColumns;
extern const std::vector<tds::Column> kRoutineColumns;
extern const std::vector<tds::Column> kParameterColumns;

struct Table {
  std::string name;
  std::string type = "U ";  // as the schema listing gives it
  std::vector<tds::Row> columns, primary_key, indexes, triggers, checks, foreigns, uniques, general,
      spaces, partitions;
};

struct View {
  std::string name;
  tds::Row row;
};

struct Routine {
  std::string name;
  std::string type = "P ";
  tds::Row row;
  std::vector<tds::Row> parameters;
};

struct Schema {
  std::string name;
  std::vector<Table> tables;
  std::vector<View> views;
  std::vector<Routine> routines;
  // Servers above version 15 are asked for XML compression.
  bool xml_compression = true;
};

enum class Reads {
  WholeSchema,  // only the queries of the whole schema
  Both,         // also every object's own queries
  // Also the own queries of any object, each answered with the rows of the
  // first object: one rule per query, for counting reads at scale.
  WholeSchemaAndAnyObject,
};

// Scripts the catalog of `schema` on `server` (added last, so these rules
// win over earlier ones).
void script(tds::Server& server, const Schema& schema, Reads reads = Reads::Both);

// A plain table for counting reads: `width` int columns (c1 is the key), a
// nonclustered index on c2, a check on c1, a foreign key to `refers_to`
// when it is not empty, its options and one partition.
Table plain_table(const std::string& name, int width = 4, const std::string& refers_to = "");

// A table of columns the server fills or stores in its own way:
//   [id] int IDENTITY(seed, increment) NOT FOR REPLICATION NOT NULL,
//   [qty] int NOT NULL, [price] money NOT NULL,
//   [total] money AS `total` PERSISTED NOT NULL (not persisted: nullable),
//   [half] int AS ([qty]/(2)), [note] nvarchar(40) SPARSE NULL,
//   [guid] uniqueidentifier ROWGUIDCOL NOT NULL DEFAULT (newid()) with a
//   unique constraint, [doc] varbinary(max) FILESTREAM NULL.
// Its key is [id], or [total] with `computed_key`.
struct Special {
  std::string seed = "1000", increment = "5";
  std::string total = "([qty]*[price])";  // as the catalog keeps it
  bool persisted = true;
  bool computed_key = false;
};
Table special_table(const std::string& name, const Special& special = {});

// sys.types' system_type_id of a type's name ("int": 56, "datetime2": 42,
// "rowversion": 189).
std::string system_type_id(const std::string& type);

// The answers to the statement dialect's reads of the columns of kept
// `tables` (one table's, and the one read of a run's tables), as SQL
// Server's catalog gives them: each column's identity, computation, type,
// collation, period, sparse and column set, and for the history table of a system-versioned
// table among them, that table. Added last, so these rules win.
void script_column_facts(tds::Server& server, const std::vector<tds::KeptTable>& tables);

}  // namespace tarvex::test::catalog
