// Imports into and INSERT exports of a system-versioned table, kept by the
// test server (which refuses a value for a period column, 13536 and
// 13537): the period columns, shown or HIDDEN, are left to the server,
// and the rows end as the file or the source holds them.
#include "tests/brevane/data/data-test.h"
#include "tests/brevane/data/extractors/acct-import-test.h"
#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/support/tds-versioned.h"

namespace tarvex::test::data {
namespace {

// "id name" of each row of dbo.`table`, in key order.
std::vector<std::string> rows_of(const tds::Server& server, const std::string& table) {
  std::vector<std::string> out;
  for (const auto& row : server.kept_rows("dbo", table))
    out.push_back(row[0].value_or("NULL") + " " + row[1].value_or("NULL"));
  return out;
}

struct ImportCase {
  const char* name;
  bool hidden;
  // The table's description spells the period columns in another case
  // than the catalog: the same columns to the server.
  bool other_case;
};

class TemporalImportTest : public AcctImportTest, public ::testing::WithParamInterface<ImportCase> {
 protected:
  // The kept tables answer the import's read of the columns.
  void keep_tables() override {
    server_.keep_table(tds::versioned_table("emp", GetParam().hidden, {{"1", "Ann"}, {"2", "Bo"}}));
  }
};

// Each action with a file holding values for the period columns: the
// values are not sent, the server writes the periods, and the rows end as
// the file says; nothing is refused.
TEST_P(TemporalImportTest, EveryActionLeavesThePeriodsToTheServer) {
  table_ = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "emp"));
  column("id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, true);
  column("name", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, false);
  const bool upper = GetParam().other_case;
  column(upper ? "VALIDFROM" : "ValidFrom", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, false,
         "ValidFrom");
  column(upper ? "validto" : "ValidTo", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, false,
         "ValidTo");
  struct Step {
    const char* action;
    const char* file;
    gint64 count;
    std::vector<std::string> rows;
  } steps[] = {
      {"append",
       "id,name,ValidFrom,ValidTo\n3,Cy,2020-01-01 00:00:00,9999-12-31 23:59:59\n",
       1,
       {"1 Ann", "2 Bo", "3 Cy"}},
      {"update",
       "id,name,ValidFrom,ValidTo\n1,Al,2020-01-01 00:00:00,2021-01-01 00:00:00\n",
       1,
       {"1 Al", "2 Bo", "3 Cy"}},
      {"merge",
       "id,name,ValidFrom,ValidTo\n2,Bob,2020-01-01 00:00:00,2021-01-01 00:00:00\n4,Dee,2020-01-01 "
       "00:00:00,2021-01-01 00:00:00\n",
       2,
       {"1 Al", "2 Bob", "3 Cy", "4 Dee"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.action);
    ImportOutcome o = import_text(step.action, false, step.file, false);
    EXPECT_FALSE(o.error) << o.error->message;
    EXPECT_EQ(o.count, step.count);
    EXPECT_EQ(rows_of(server_, "emp"), step.rows);
  }
  // The server kept the versions the update and the merge replaced.
  EXPECT_EQ(rows_of(server_, "emp_history"), (std::vector<std::string>{"1 Ann", "2 Bo"}));
}

INSTANTIATE_TEST_SUITE_P(Periods, TemporalImportTest,
                         ::testing::Values(ImportCase{"shown", false, false},
                                           ImportCase{"hidden", true, false},
                                           ImportCase{"shown_other_case", false, true},
                                           ImportCase{"hidden_other_case", true, true}),
                         [](const ::testing::TestParamInfo<ImportCase>& info) {
                           return std::string(info.param.name);
                         });

// An INSERT export of SELECT * of the table, run on an empty copy (itself
// system-versioned), puts every row in: a shown period column is
// described read-only and not written, a hidden one is not read.
class TemporalExportTest : public dialect::DialectTest,
                           public ::testing::WithParamInterface<bool> {};

TEST_P(TemporalExportTest, InsertExportPutsEveryRowIntoAnEmptyCopy) {
  server_.keep_table(
      tds::versioned_table("emp", GetParam(), {{"1", "Ann"}, {"2", "O'Brien"}, {"5", {}}}));
  server_.keep_table(tds::versioned_table("copy", GetParam(), {}));
  open();
  GUniqueError error;
  auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
      iconn(), "SELECT * FROM [dbo].[emp];", 0, error.out()));
  ASSERT_TRUE(model) << error->message;
  auto insert =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_insert_extractor_new()));
  set_option(insert.get(), "SCHEMANAME", "dbo");
  set_option(insert.get(), "TABLENAME", "copy");
  gint count = 0;
  const std::string script = export_with(insert.get(), model.get(), &count, error.out());
  ASSERT_FALSE(error) << error->message;
  EXPECT_EQ(count, 3);
  tarvex_brevane_contracts_database_iconnection_execute_no_query(iconn(), script.c_str(), 1,
                                                                 error.out());
  EXPECT_FALSE(error) << error->message << "\n" << script;
  EXPECT_EQ(rows_of(server_, "copy"), rows_of(server_, "emp"));
  EXPECT_EQ(rows_of(server_, "copy").size(), 3u);
  expect_valid_tsql({{"insert export", script}});
}

INSTANTIATE_TEST_SUITE_P(Periods, TemporalExportTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "hidden" : "shown");
                         });

}  // namespace
}  // namespace tarvex::test::data
