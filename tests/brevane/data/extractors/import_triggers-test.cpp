// Imports into a table whose triggers return rows (a SELECT without SET
// NOCOUNT) and raise an error without rolling back, on a session whose
// host turned NOCOUNT on, inside and outside a transaction of the host's:
// each record is written once, counted as the server wrote it, and a
// record reported refused left nothing behind.
#include <regex>

#include "tests/brevane/data/extractors/acct-import-test.h"

namespace tarvex::test::data {
namespace {

struct Host {
  const char* name;
  bool nocount;      // SET NOCOUNT ON
  bool transaction;  // BEGIN TRANSACTION
};

struct Case {
  const char* name;
  const char* format;  // "csv" or "json"
  const char* action;
  bool heap;  // dbo.acct without a primary key
  const char* file;
  std::vector<std::string> rows;  // dbo.acct afterwards, committed: "code qty"
  long count;                     // what the import returns, or reports imported
  long failed;                    // records reported failed
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

constexpr const char* kTen = "code,qty\nc,3\nd,4\ne,5\nf,6\ng,13\nh,8\ni,9\nj,10\nk,11\nl,12\n";

const Case kCases[] = {
    {"MergeOfExistingAndNew",
     "csv",
     "merge",
     false,
     "code,qty\na,10\nb,20\nz,30\n",
     {"a 10", "b 20", "z 30"},
     3,
     0},
    {"MergeIntoAHeap",
     "csv",
     "merge",
     true,
     "code,qty\na,10\nb,20\nz,30\n",
     {"a 10", "b 20", "z 30"},
     3,
     0},
    {"JsonUpdate",
     "json",
     "update",
     false,
     R"({"RECORDS":[{"code":"a","qty":"10"},{"code":"b","qty":"20"}]})",
     {"a 10", "b 20"},
     2,
     0},
    // The trigger refuses qty 13 with RAISERROR alone: its record is
    // reported and left out, the nine others go in once.
    {"AppendPastARaisedError",
     "csv",
     "append",
     true,
     kTen,
     {"a 1", "b 2", "c 3", "d 4", "e 5", "f 6", "h 8", "i 9", "j 10", "k 11", "l 12"},
     9,
     1},
};

class ImportTriggersTest : public AcctImportTest,
                           public ::testing::WithParamInterface<std::tuple<Host, Case>> {
 protected:
  void keep_tables() override {
    const Case& c = std::get<1>(GetParam());
    tds::KeptTable acct;
    acct.name = "acct";
    acct.columns = {{"id", "int", false, "", true, 1}, {"code", "nvarchar(10)"}, {"qty", "int"}};
    if (!c.heap) acct.key = {"code"};
    acct.rows = {{"1", "a", "1"}, {"2", "b", "2"}};
    tds::KeptTrigger shown;
    shown.name = "tr_acct_show";
    shown.on_insert = shown.on_update = true;
    shown.result_columns = {"what", "code"};
    shown.result_values = {{tds::KeptTriggerValue::Kind::Event, ""},
                           {tds::KeptTriggerValue::Kind::Row, "code"}};
    tds::KeptTrigger check;
    check.name = "tr_acct_check";
    check.on_insert = check.on_update = true;
    check.raise_column = "qty";
    check.raise_value = "13";
    check.raise_message = "qty 13 is not taken";
    acct.triggers = {shown, check};
    server_.keep_table(acct);
  }

  std::string host_runs(const std::string& sql) {
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(iconn(), sql.c_str(), 0,
                                                                   error.out());
    return error ? error->message : "";
  }
};

// The records reported imported: the count, or what the error says.
long reported(const ImportOutcome& o) {
  if (!o.error) return long(o.count);
  std::cmatch found;
  if (std::regex_search(o.error->message, found, std::regex("(\\d+) records? imported")))
    return std::stol(found[1]);
  return -1;
}

long reported_failed(const ImportOutcome& o) {
  std::cmatch found;
  if (o.error && std::regex_search(o.error->message, found, std::regex("(\\d+) failed")))
    return std::stol(found[1]);
  return 0;
}

TEST_P(ImportTriggersTest, EachRecordGoesInOnceAndCountsAsTheServerWroteIt) {
  const auto& [host, c] = GetParam();
  if (host.nocount) {
    ASSERT_EQ(host_runs("SET NOCOUNT ON;"), "");
  }
  if (host.transaction) {
    ASSERT_EQ(host_runs("BEGIN TRANSACTION;"), "");
  }
  const int32_t options = server_.last_session().options();
  auto json =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_json_extractor_new("json")));
  ImportOutcome o = import_text(c.action, true, c.file, true,
                                std::string(c.format) == "json" ? json.get() : nullptr);
  EXPECT_EQ(reported(o), c.count) << (o.error ? o.error->message : "");
  EXPECT_EQ(reported_failed(o), c.failed) << (o.error ? o.error->message : "");
  if (c.failed) {
    ASSERT_TRUE(o.error);
    EXPECT_NE(std::string(o.error->message).find("qty 13 is not taken"), std::string::npos)
        << o.error->message;
  }
  EXPECT_EQ(server_.last_session().options(), options);
  EXPECT_EQ(server_.last_session().trancount, host.transaction ? 1 : 0);
  if (host.transaction) {
    EXPECT_EQ(host_runs("COMMIT TRANSACTION;"), "");
  }
  // Identity values are left out: a rolled-back row may use one up.
  std::vector<std::string> kept;
  for (const auto& row : rows()) kept.push_back(row.substr(row.find(' ') + 1));
  EXPECT_EQ(kept, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportTriggersTest,
    ::testing::Combine(::testing::Values(Host{"Plain", false, false}, Host{"NoCount", true, false},
                                         Host{"InTransaction", false, true},
                                         Host{"InTransactionNoCount", true, true}),
                       ::testing::ValuesIn(kCases)),
    [](const ::testing::TestParamInfo<std::tuple<Host, Case>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace tarvex::test::data
