// Imports of identity values that end in a failure: whatever stopped the
// import, or skipped its records, the session is left with IDENTITY_INSERT
// off, the host gets the failure, and the rows before it stay in.
#include <cstring>

#include "tests/brevane/data/extractors/acct-import-test.h"
#include "tests/support/session-languages.h"

namespace tarvex::test::data {
namespace {

class ImportIdentityTest : public AcctImportTest {
 protected:
  void keep_tables() override {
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
};

struct Case {
  const char* name;
  const char* action;
  bool keep_going;
  const char* file;
  std::vector<std::string> rows;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class ImportIdentityFailureTest : public ImportIdentityTest,
                                  public ::testing::WithParamInterface<Case> {};

// Record 2 takes a code dbo.acct already holds (2627) or is no number:
// the import stops there, or skips it and goes on; either way the host
// hears of it and the switch is off afterwards.
TEST_P(ImportIdentityFailureTest, AFailedRecordLeavesTheSwitchOff) {
  const Case& c = GetParam();
  ImportOutcome o = import_text(c.action, c.keep_going, c.file);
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
  ImportOutcome o = import_text("append", false, "id,code,qty\n5,c,3\n");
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

struct Refusal {
  const char* name;
  const char* action;
  bool keep_going;
  const char* refused;  // "ON" or "OFF"
  const char* file;
  const char* said;  // what the error says went in before it
  std::vector<std::string> rows;
};

void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class ImportIdentityRefusalTest : public ImportIdentityTest,
                                  public ::testing::WithParamInterface<Refusal> {};

// The server refuses the switch between two records (1088): the import
// stops there, and its error says what went in before it.
TEST_P(ImportIdentityRefusalTest, ARefusedSwitchStopsTheImportSayingWhatWentIn) {
  const Refusal& c = GetParam();
  server_.on_pattern(std::string("SET IDENTITY_INSERT \\[dbo\\]\\.\\[acct\\] ") + c.refused)
      .error(1088, 16, "Cannot find the object because you do not have permissions.");
  ImportOutcome o = import_text(c.action, c.keep_going, c.file);
  ASSERT_TRUE(o.error);
  EXPECT_NE(std::strstr(o.error->message, "do not have permissions"), nullptr) << o.error->message;
  EXPECT_NE(std::strstr(o.error->message, c.said), nullptr) << o.error->message;
  EXPECT_EQ(rows(), c.rows);
  drop_provider_logs();
  clear_captured_logs();
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportIdentityRefusalTest,
                         ::testing::Values(
                             // Record 1 updates row a; record 2 is new, inserted with its id.
                             Refusal{"MergeOnRefusedAfterAnUpdate",
                                     "merge",
                                     false,
                                     "ON",
                                     "id,code,qty\n1,a,9\n8,z,3\n",
                                     "1 record imported before it",
                                     {"1 a 9", "2 b 2"}},
                             Refusal{"MergeOnRefusedAfterAnUpdateAndAFailure",
                                     "merge",
                                     true,
                                     "ON",
                                     "id,code,qty\n1,a,9\n2,b,x\n8,z,3\n",
                                     "1 record imported before it, 1 failed",
                                     {"1 a 9", "2 b 2"}},
                             // Record 1 carries its id, record 2 takes the server's next one.
                             Refusal{"AppendOffRefusedBetweenRecords",
                                     "append",
                                     false,
                                     "OFF",
                                     "id,code,qty\n5,c,3\n,d,4\n",
                                     "1 record imported before it",
                                     {"1 a 1", "2 b 2", "5 c 3"}}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param.name);
                         });

// The host has dbo.acct's IDENTITY_INSERT on for its own work: the
// records arrive with their ids (and one without takes the server's next,
// the switch off for it), and the host's switch is on again afterwards,
// outside and inside its transaction; on for another table it refuses the
// import's first switch, naming that table, and stays the host's.
TEST_F(ImportIdentityTest, AHostsSwitchOnTheTableIsGivenBack) {
  for (const bool in_transaction : {false, true}) {
    SCOPED_TRACE(in_transaction);
    GUniqueError error;
    if (in_transaction)
      tarvex_brevane_contracts_database_iconnection_execute_no_query(iconn(), "BEGIN TRANSACTION;",
                                                                     1, error.out());
    tarvex_brevane_contracts_database_iconnection_execute_no_query(
        iconn(), "SET IDENTITY_INSERT [dbo].[acct] ON;", 1, error.out());
    ASSERT_FALSE(error);
    const std::string c = in_transaction ? "d" : "c";
    ImportOutcome o = import_text("append", false,
                                  "id,code,qty\n" + std::string(in_transaction ? "7" : "5") + "," +
                                      c + ",3\n," + c + c + ",4\n");
    ASSERT_FALSE(o.error) << o.error->message;
    EXPECT_EQ(server_.last_session().identity_insert, "dbo.acct");
    EXPECT_EQ(server_.last_session().trancount, in_transaction ? 1 : 0);
    tarvex_brevane_contracts_database_iconnection_execute_no_query(
        iconn(), "SET IDENTITY_INSERT [dbo].[acct] OFF;", 1, error.out());
    if (in_transaction)
      tarvex_brevane_contracts_database_iconnection_execute_no_query(iconn(), "COMMIT TRANSACTION;",
                                                                     1, error.out());
    ASSERT_FALSE(error);
  }
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"1 a 1", "2 b 2", "5 c 3", "6 cc 4", "7 d 3", "8 dd 4"}));
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(
      iconn(), "SET IDENTITY_INSERT [dbo].[other] ON;", 1, error.out());
  ASSERT_FALSE(error);
  ImportOutcome o = import_text("append", false, "id,code,qty\n9,e,3\n");
  ASSERT_TRUE(o.error);
  EXPECT_NE(std::strstr(o.error->message, "dbo.other"), nullptr) << o.error->message;
  EXPECT_EQ(server_.last_session().identity_insert, "dbo.other");
  EXPECT_EQ(rows().size(), 6u);
  drop_provider_logs();
  clear_captured_logs();
}

// The same under the host's XACT_ABORT ON, twice in one session: the
// check of the host's switch ends nothing early and leaves nothing behind
// in the session, so a second import finds what the first found; the
// host's XACT_ABORT stays on.
TEST_F(ImportIdentityTest, AHostsSwitchIsFoundAgainUnderItsXactAbortOn) {
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(
      iconn(), "SET XACT_ABORT ON; SET IDENTITY_INSERT [dbo].[acct] ON;", 1, error.out());
  ASSERT_FALSE(error);
  for (const char* id : {"5", "6"}) {
    SCOPED_TRACE(id);
    ImportOutcome o =
        import_text("append", false, "id,code,qty\n" + std::string(id) + ",c" + id + ",3\n");
    ASSERT_FALSE(o.error) << o.error->message;
    EXPECT_EQ(server_.last_session().identity_insert, "dbo.acct");
    EXPECT_TRUE(server_.last_session().xact_abort);
  }
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 1", "2 b 2", "5 c5 3", "6 c6 3"}));
  tarvex_brevane_contracts_database_iconnection_execute_no_query(
      iconn(), "SET IDENTITY_INSERT [dbo].[acct] OFF; SET IDENTITY_INSERT [dbo].[other] ON;", 1,
      error.out());
  ASSERT_FALSE(error);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ImportOutcome o = import_text("append", false, "id,code,qty\n9,e,3\n");
    ASSERT_TRUE(o.error);
    EXPECT_NE(std::strstr(o.error->message, "dbo.other"), nullptr) << o.error->message;
    EXPECT_EQ(server_.last_session().identity_insert, "dbo.other");
    EXPECT_TRUE(server_.last_session().xact_abort);
    EXPECT_EQ(server_.last_session().trancount, 0);
  }
  EXPECT_EQ(rows().size(), 4u);
  drop_provider_logs();
  clear_captured_logs();
}

// A host's session in German (SET LANGUAGE, or its login's default): the
// import reads the host's switch from the error's number and the names it
// quotes. On for the import's table, the records arrive with their ids and
// the switch is on again after, for the host's next row with its id; on
// for another table, the import stops before its first record naming that
// table, and the switch stays on; the check refused for a reason of its
// own (the session holds a table of the name the check makes), the error
// gives the server's reason, and the host's switch and table stay. The
// host's XACT_ABORT ON stays on throughout.
class ImportIdentityLanguageTest : public tds::GermanSessionTest<ImportIdentityTest> {
 protected:
  tds::Server& host_server() override { return server_; }
  void host_sends(const std::string& sql) override { EXPECT_EQ(host_runs(sql), "") << sql; }
};

TEST_P(ImportIdentityLanguageTest, TheHostsIdentitySwitchIsFoundInAnyLanguage) {
  const std::string switched = host_prepares("acct", "other");
  ImportOutcome o = import_text("append", false, "id,code,qty\n5,c,3\n6,d,4\n");
  const bool refused = where() != tds::HostSwitch::kRunTable;
  ASSERT_EQ(bool(o.error), refused) << (o.error ? o.error->message : "");
  expect_host_kept(switched, "acct", "other", refused ? o.error->message : "");
  if (refused) {
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 1", "2 b 2"}));
    drop_provider_logs();
    clear_captured_logs();
    return;
  }
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 1", "2 b 2", "5 c 3", "6 d 4"}));
  host_sends("INSERT INTO [dbo].[acct] ([id], [code], [qty]) VALUES (9, N'i', 1);");
  EXPECT_EQ(rows().size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(German, ImportIdentityLanguageTest, tds::kGermanCases,
                         tds::german_case_name);

// dbo.coded's key is a persisted computed column ([n] * 10): every
// action finds rows by it, and none writes it.
TEST_F(ImportIdentityTest, AComputedKeyFindsRowsAndIsNeverWritten) {
  tds::KeptTable coded;
  coded.name = "coded";
  coded.columns = {{"n", "int"}, {"qty", "int"}, {"code", "int"}};
  coded.columns[2].computed = "[n] * 10";
  coded.columns[2].persisted = true;
  coded.key = {"code"};
  coded.rows = {{"1", "5", std::nullopt}, {"2", "6", std::nullopt}};
  server_.keep_table(coded);
  table_ = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "coded"));
  column("n", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, false);
  column("qty", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, false);
  column("code", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, true);
  auto coded_rows = [&] {
    std::vector<std::string> out;
    for (const auto& row : server_.kept_rows("dbo", "coded"))
      out.push_back(row[0].value_or("NULL") + " " + row[1].value_or("NULL") + " " +
                    row[2].value_or("NULL"));
    return out;
  };
  struct Step {
    const char* action;
    const char* file;
    std::vector<std::string> rows;
  } steps[] = {
      {"append", "n,qty,code\n3,7,0\n", {"1 5 10", "2 6 20", "3 7 30"}},
      {"update", "n,qty,code\n1,8,10\n", {"1 8 10", "2 6 20", "3 7 30"}},
      {"merge", "n,qty,code\n2,9,20\n4,1,40\n", {"1 8 10", "2 9 20", "3 7 30", "4 1 40"}},
      {"delete", "n,qty,code\n0,0,30\n", {"1 8 10", "2 9 20", "4 1 40"}},
  };
  for (const auto& step : steps) {
    server_.on_pattern("FROM sys\\.columns c WHERE c\\.object_id = OBJECT_ID")
        .result({{"name", "sysname"},
                 {"is_identity", "bit"},
                 {"is_computed", "bit"},
                 {"system_type_id", "tinyint"},
                 {"type", "sysname", true},
                 {"scale", "tinyint"},
                 {"precision", "tinyint"},
                 {"collation_name", "sysname", true}})
        .row({"n", "0", "0", "56", "int", "0", "10", std::nullopt})
        .row({"qty", "0", "0", "56", "int", "0", "10", std::nullopt})
        .row({"code", "0", "1", "56", "int", "0", "10", std::nullopt});
    // The extractor goes on after a failed record unless told otherwise.
    ImportOutcome o = import_text(step.action, true, step.file, false);
    EXPECT_FALSE(o.error) << step.action << ": " << o.error->message;
    EXPECT_EQ(coded_rows(), step.rows) << step.action;
  }
}

// A file of the key alone (beside the identity): an update finds the
// row and changes nothing, its count telling that the row is there.
TEST_F(ImportIdentityTest, AnUpdateOfTheKeyAloneFindsTheRow) {
  for (const char* file : {"code\na\n", "id,code\n9,a\n"}) {
    ImportOutcome o = import_text("update", false, file);
    ASSERT_FALSE(o.error) << file << ": " << o.error->message;
    EXPECT_EQ(o.count, 1) << file;
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 1", "2 b 2"})) << file;
    EXPECT_TRUE(identity_insert_off()) << file;
  }
}

}  // namespace
}  // namespace tarvex::test::data
