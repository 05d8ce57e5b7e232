// System-versioned kept tables (tds-tables.cpp): the period columns only
// the server writes, the history table that takes every old version of a
// row, and what SQL Server refuses of statements on either. Not for tests;
// they declare periods in KeptColumn and the history in KeptTable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/tds-tables.h"
#include "tests/support/tds-types.h"

namespace tarvex::test::tds::detail {

// A statement SQL Server refuses, as it words it.
struct VersioningRefusal {
  int32_t number;
  std::string text;
};

// The period of one kept table.
class Versioning {
 public:
  // Reads the period columns of `table` (whose columns are `specs`) and
  // marks them read-only in results; throws std::invalid_argument for a
  // declaration SQL Server refuses (a period of other than two NOT NULL
  // datetime2 columns, one of each end; a history without a period).
  Versioning(const KeptTable& table, std::vector<ColumnSpec>& specs);

  // The table keeps old versions in a history table.
  bool versioned() const { return !history_.empty(); }
  const std::string& history_schema() const { return history_schema_; }
  const std::string& history() const { return history_; }
  bool period(size_t column) const { return int(column) == start_ || int(column) == end_; }

  // An INSERT that gives column `column` an explicit value (DEFAULT is
  // none): 13536 for a period column. `table` names it in the message
  // (database.schema.table).
  std::optional<VersioningRefusal> refuse_insert(size_t column, const std::string& table) const;
  // An UPDATE that sets `column`: 13537 for a period column.
  std::optional<VersioningRefusal> refuse_update(size_t column, const std::string& table) const;

  // A row written by a statement of system time `time`
  // (system_time()): its period starts then and never ends.
  void stamp(std::vector<Value>& row, int64_t time) const;
  // The version of `row` that the history keeps: ended at `time`.
  std::vector<Value> ended(std::vector<Value> row, int64_t time) const;

 private:
  int start_ = -1, end_ = -1;
  std::vector<TypeSpec> types_;
  std::string history_schema_, history_;
};

// The system time of a statement that starts now, in microseconds since
// 1970 (UTC): never before `last`, that of the statement before it.
int64_t system_time(int64_t last);

// The history table SQL Server makes for `table` when none is named that
// exists: the same columns, without key, identity, computation or period.
KeptTable history_declaration(const KeptTable& table);

// A statement ('I', 'U', 'D') on the history table `table`
// (database.schema.table) of a system-versioned table: 13559, 13561,
// 13560.
VersioningRefusal history_refusal(char event, const std::string& table);

}  // namespace tarvex::test::tds::detail
