// Imports of identity values that end in a failure: whatever stopped the
// import, or skipped its records, the session is left with IDENTITY_INSERT
// off, the host gets the failure, and the rows before it stay in.
#include <gee.h>

#include <cstring>

#include "tests/brevane/data/data-test.h"
#include "tests/brevane/database/sqlserver/dialect-test.h"

namespace tarvex::test::data {
namespace {

using MetaTable = TarvexBrevaneMetaModelMetaTable;

struct Outcome {
  bool done = false;
  gint64 count = 0;
  GUniqueError error;
};

class ImportIdentityTest : public dialect::DialectTest {
 protected:
  void SetUp() override {
    DialectTest::SetUp();
    open();
    // dbo.acct: an int identity "id", a unique key "code", a value "qty".
    tds::KeptTable acct;
    acct.name = "acct";
    acct.columns = {{"id", "int", false, "", true, 1}, {"code", "nvarchar(10)"}, {"qty", "int"}};
    acct.key = {"code"};
    acct.rows = {{"1", "a", "1"}, {"2", "b", "2"}};
    server_.keep_table(acct);
    // Another table with an identity: its switch turns on only while no
    // other table's is on (8107).
    tds::KeptTable other;
    other.name = "other";
    other.columns = {{"n", "int", false, "", true, 1}, {"x", "int", true}};
    other.key = {"n"};
    server_.keep_table(other);
    table_ =
        adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "acct"));
    column("id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, false);
    column("code", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, true);
    column("qty", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, false);
    dsv_ = adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv")));
  }

  void column(const char* name, TarvexProvidersContractsDataType type, bool key) {
    auto c = adoptGRef(tarvex_brevane_meta_model_meta_table_new_column(table_.get(), name, type));
    tarvex_brevane_meta_model_meta_column_set_is_primary_key(c.get(), key);
    g_object_set_data_full(G_OBJECT(c.get()), "SOURCE", g_strdup(name), g_free);
  }

  // The target's catalog of dbo.acct: "id" is its identity.
  void script_catalog() {
    server_.on_pattern("FROM sys\\.columns c WHERE c\\.object_id = OBJECT_ID")
        .result({{"name", "sysname"},
                 {"is_identity", "bit"},
                 {"is_computed", "bit"},
                 {"system_type_id", "tinyint"},
                 {"type", "sysname", true},
                 {"scale", "tinyint"},
                 {"precision", "tinyint"},
                 {"collation_name", "sysname", true}})
        .row({"id", "1", "0", "56", "int", "0", "10", std::nullopt})
        .row({"code", "0", "0", "231", "nvarchar", "0", "0", "SQL_Latin1_General_CP1_CI_AS"})
        .row({"qty", "0", "0", "56", "int", "0", "10", std::nullopt});
  }

  Outcome import_text(const std::string& action, bool keep_going, const std::string& text) {
    set_option(dsv_.get(), "ACTION", action.c_str());
    tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
        reinterpret_cast<Exporter*>(dsv_.get()), keep_going);
    script_catalog();
    Outcome outcome;
    tarvex_brevane_contracts_data_iimporter_import_from_text(
        IM(dsv_.get()), text.c_str(), iconn(), table_.get(), nullptr, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          auto* o = static_cast<Outcome*>(data);
          o->count = tarvex_brevane_contracts_data_iimporter_import_from_text_finish(
              IM(source), result, o->error.out());
          o->done = true;
        },
        &outcome);
    while (!outcome.done) g_main_context_iteration(nullptr, TRUE);
    return outcome;
  }

  // The rows of dbo.acct as "id code qty", in key order.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (const auto& row : server_.kept_rows("dbo", "acct"))
      out.push_back(row[0].value_or("NULL") + " " + row[1].value_or("NULL") + " " +
                    row[2].value_or("NULL"));
    return out;
  }

  // Whether the session's IDENTITY_INSERT is off: another table's switch
  // turns on only then.
  bool identity_insert_off() {
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(
        iconn(), "SET IDENTITY_INSERT [dbo].[other] ON;", 1, error.out());
    if (error) return false;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(
        iconn(), "SET IDENTITY_INSERT [dbo].[other] OFF;", 1, error.out());
    return !error;
  }

  GRef<MetaTable> table_;
  GRef<GObject> dsv_;
};

struct Case {
  const char* name;
  const char* action;
  bool keep_going;
  const char* file;
  std::vector<std::string> rows;
};

class ImportIdentityFailureTest : public ImportIdentityTest,
                                  public ::testing::WithParamInterface<Case> {};

// Record 2 takes a code dbo.acct already holds (2627) or is no number:
// the import stops there, or skips it and goes on; either way the host
// hears of it and the switch is off afterwards.
TEST_P(ImportIdentityFailureTest, AFailedRecordLeavesTheSwitchOff) {
  const Case& c = GetParam();
  Outcome o = import_text(c.action, c.keep_going, c.file);
  ASSERT_TRUE(o.error);
  EXPECT_NE(std::strstr(o.error->message, "record 2"), nullptr) << o.error->message;
  EXPECT_EQ(rows(), c.rows);
  EXPECT_TRUE(identity_insert_off());
  drop_provider_logs();
  clear_captured_logs();
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportIdentityFailureTest,
                         ::testing::Values(Case{"AppendStoppingAtAHeldKey",
                                                "append",
                                                false,
                                                "id,code,qty\n5,c,3\n6,a,4\n7,e,5\n",
                                                {"1 a 1", "2 b 2", "5 c 3"}},
                                           Case{"AppendGoingOnPastAHeldKey",
                                                "append",
                                                true,
                                                "id,code,qty\n5,c,3\n6,a,4\n7,e,5\n",
                                                {"1 a 1", "2 b 2", "5 c 3", "7 e 5"}},
                                           Case{"AppendStoppingAtNoNumber",
                                                "append",
                                                false,
                                                "id,code,qty\n5,c,3\n6,d,x\n7,e,5\n",
                                                {"1 a 1", "2 b 2", "5 c 3"}},
                                           Case{"MergeStoppingAtNoNumber",
                                                "merge",
                                                false,
                                                "id,code,qty\n5,c,3\n6,d,x\n7,e,5\n",
                                                {"1 a 1", "2 b 2", "5 c 3"}},
                                           Case{"MergeGoingOnPastNoNumber",
                                                "merge",
                                                true,
                                                "id,code,qty\n5,c,3\n6,d,x\n7,e,5\n",
                                                {"1 a 1", "2 b 2", "5 c 3", "7 e 5"}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// The server refuses to turn the switch off at the end (1088): an import
// that went well fails with the server's reason, as the session is not
// left as it was; one that failed keeps its own failure.
TEST_F(ImportIdentityTest, ARefusedSwitchOffIsAFailure) {
  server_.on_pattern("SET IDENTITY_INSERT \\[dbo\\]\\.\\[acct\\] OFF")
      .error(1088, 16, "Cannot find the object because you do not have permissions.");
  Outcome o = import_text("append", false, "id,code,qty\n5,c,3\n");
  ASSERT_TRUE(o.error);
  EXPECT_NE(std::strstr(o.error->message, "do not have permissions"), nullptr) << o.error->message;
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 1", "2 b 2", "5 c 3"}));
  drop_provider_logs();
  clear_captured_logs();

  o = import_text("append", false, "id,code,qty\n6,d,4\n7,a,5\n");
  ASSERT_TRUE(o.error);
  EXPECT_NE(std::strstr(o.error->message, "record 2"), nullptr) << o.error->message;
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 1", "2 b 2", "5 c 3", "6 d 4"}));
  drop_provider_logs();
  clear_captured_logs();
}

}  // namespace
}  // namespace tarvex::test::data
