// Views, procedures, functions and triggers the TDS test server keeps
// beside its kept tables, and the DDL it runs on both (see README.md).
#pragma once

#include <string>
#include <vector>

#include "tests/support/tds-tables.h"

namespace tarvex::test::tds {

// A module as the server keeps it: its kind ("VIEW", "PROCEDURE",
// "FUNCTION" or "TRIGGER"), the text that created or last altered it, the
// permissions held on it and its object id (kept by ALTER and sp_rename,
// new after a DROP and CREATE).
struct KeptModule {
  std::string schema = "dbo";
  std::string name;
  std::string kind = "VIEW";
  std::string definition;
  std::vector<KeptGrant> grants;
  int object_id = 0;  // 0 when declared: the server gives one
};

}  // namespace tarvex::test::tds
