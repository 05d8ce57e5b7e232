// A system-versioned table for tests that keep one on the TDS test server.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/tds-server.h"
#include "tests/support/tds-tables.h"

namespace tarvex::test::tds {

// dbo.`name` (id, name, ValidFrom, ValidTo) holding `rows`, versioned into
// dbo.`name`_history; `hidden`: the period columns are HIDDEN.
inline KeptTable versioned_table(const std::string& name, bool hidden, std::vector<Row> rows) {
  KeptTable t;
  t.name = name;
  t.columns = {{"id", "int"},
               {"name", "nvarchar(20)", true},
               {"ValidFrom", "datetime2"},
               {"ValidTo", "datetime2"}};
  t.columns[2].period = KeptColumn::Period::RowStart;
  t.columns[3].period = KeptColumn::Period::RowEnd;
  t.columns[2].hidden = t.columns[3].hidden = hidden;
  t.key = {"id"};
  t.history_table = name + "_history";
  t.rows = std::move(rows);
  return t;
}

}  // namespace tarvex::test::tds
