// The data sync and the transfer on system-versioned tables: the period
// columns are left to the server (never written, never compared), and a
// selected history table is left alone, saying so, while its table is
// still synchronised. Both sides keep their rows on the test server,
// which refuses what SQL Server refuses of such tables.
#include <algorithm>

#include "tests/brevane/transform/transform-test.h"
#include "tests/support/tds-versioned.h"

namespace tarvex::test::transform {
namespace {

using Progress = TarvexBrevaneContractsThreadProgress;

const std::vector<tds::Row> kSourceRows = {{"1", "Ann"}, {"2", "Bo"}, {"3", "Cy"}};
const std::vector<tds::Row> kTargetRows = {{"1", "Ann"}, {"2", "Bob"}, {"4", "Dee"}};

struct Case {
  const char* name;
  bool hidden;
  bool with_history;  // the history table is selected too
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class TemporalTest : public TransformTest, public ::testing::WithParamInterface<Case> {
 protected:
  // dbo.emp on both sides, with the rows given; the source's catalog of it
  // and of its history (the target's columns and relations, the kept
  // tables answer by the queries' own conditions).
  void declare(bool hidden, const std::vector<tds::Row>& target_rows) {
    const auto source = tds::versioned_table("emp", hidden, kSourceRows);
    source_server_.keep_table(source);
    for (const std::string name : {"emp", "emp_history"})
      script_table(source_server_, "dbo", name,
                   {{"id", "int"},
                    {"name", "nvarchar", 40, 0, 0, true},
                    {"ValidFrom", "datetime2", 8, 27, 7},
                    {"ValidTo", "datetime2", 8, 27, 7}},
                   name == "emp" ? std::vector<std::string>{"id"} : std::vector<std::string>{});
    script_schema(source_server_, "dbo", {{"emp", "U "}, {"emp_history", "U "}});
    target_server_.keep_table(tds::versioned_table("emp", hidden, target_rows));
    target_server_.on_pattern("FROM sys\\.triggers tr")
        .result({{"table_schema", "sysname", true},
                 {"table_name", "sysname", true},
                 {"name", "sysname"}});
    // The transfer's structure step: the tables stand.
    target_server_.on_pattern("CREATE TABLE").done();
  }

  // The rows of a side's table without the period columns.
  static std::vector<tds::Row> rows_of(tds::Server& server, const std::string& table) {
    std::vector<tds::Row> out;
    for (auto row : server.kept_rows("dbo", table)) {
      row.resize(2);
      out.push_back(row);
    }
    return out;
  }

  // Runs `transform`; the progress lines without their time stamps, the
  // batches that wrote the target in `sent`, and the failed count.
  std::vector<std::string> run(gpointer transform, std::vector<std::string>* sent, gint64* failed) {
    const size_t mark = target_server_.batch_texts().size();
    auto holder = run_handle(transform);
    auto* progress = static_cast<Progress*>(g_object_get_data(holder.get(), "progress"));
    EXPECT_EQ(progress->finished, 1);
    *failed = progress->failed;
    sent->clear();
    for (const auto& batch : received(target_server_, mark))
      if (batch.find("sys.") == std::string::npos && batch.rfind("SELECT", 0) != 0)
        sent->push_back(batch);
    std::vector<std::string> out;
    for (const auto& line : messages_of(progress))
      out.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1));
    return out;
  }

  GRef<TarvexBrevaneTransformTransfer> make_transfer(const std::vector<std::string>& tables) {
    std::vector<std::pair<std::string, std::string>> entries = {{"schema|dbo|MODE", "true"},
                                                                {"OPTION|SOURCE|DATABASE", "shop"}};
    for (const auto& table : tables) entries.push_back({"table|" + table + "|MODE", "true"});
    auto transfer = adoptGRef(tarvex_brevane_transform_transfer_new(options(entries).get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(transfer.get());
    tarvex_brevane_transform_itransform_set_server_source(it, source());
    tarvex_brevane_transform_itransform_set_server_target(it, target());
    return transfer;
  }

  // No batch of `sent` but the structure step's names the history table.
  static void expect_history_untouched(const std::vector<std::string>& sent) {
    for (const auto& batch : sent)
      if (batch.find("CREATE TABLE") == std::string::npos) {
        EXPECT_EQ(batch.find("[emp_history]"), std::string::npos) << batch;
      }
  }
};

constexpr const char* kLeftAlone =
    "The table dbo.emp_history is left alone: it is the history table of the system-versioned "
    "table dbo.emp, and only the server writes its rows.";

// The sync writes no period column and compares none: the target ends
// with the source's rows, its changed and deleted rows in the history
// the server keeps, and a second sync sends nothing.
TEST_P(TemporalTest, TheDataSyncLeavesPeriodsAndTheHistoryToTheServer) {
  const Case& c = GetParam();
  declare(c.hidden, kTargetRows);
  std::vector<std::string> names = {"emp"};
  if (c.with_history) names.push_back("emp_history");
  std::vector<std::string> sent;
  gint64 failed = -1;
  auto sync = make_data_sync(names);
  const auto lines = run(sync.get(), &sent, &failed);
  EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
  EXPECT_EQ(rows_of(target_server_, "emp"), kSourceRows);
  // The server moved the old versions of 2 and 4.
  EXPECT_EQ(rows_of(target_server_, "emp_history"),
            (std::vector<tds::Row>{{"2", "Bob"}, {"4", "Dee"}}));
  expect_history_untouched(sent);
  std::vector<std::string> expected;
  if (c.with_history) expected.push_back(kLeftAlone);
  expected.push_back("dbo.emp: rows inserted 1, updated 1, deleted 1.");
  EXPECT_EQ(lines, expected);
  // Nothing differs any more.
  auto again = make_data_sync(names);
  run(again.get(), &sent, &failed);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(sent.empty()) << ::testing::PrintToString(sent);
}

// The transfer into the existing table loads every row and writes no
// period column: the table is not left emptied; a selected history table
// is neither emptied nor loaded, and the run says so before it empties
// anything.
TEST_P(TemporalTest, TheTransferLeavesPeriodsAndTheHistoryToTheServer) {
  const Case& c = GetParam();
  declare(c.hidden, {{"1", "Old"}, {"9", "Gone"}});
  std::vector<std::string> names = {"emp"};
  if (c.with_history) names.push_back("emp_history");
  std::vector<std::string> sent;
  gint64 failed = -1;
  auto transfer = make_transfer(names);
  const auto lines = run(transfer.get(), &sent, &failed);
  EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
  EXPECT_EQ(rows_of(target_server_, "emp"), kSourceRows);
  // Emptying the table moved its rows to the history.
  EXPECT_EQ(rows_of(target_server_, "emp_history"),
            (std::vector<tds::Row>{{"1", "Old"}, {"9", "Gone"}}));
  expect_history_untouched(sent);
  const auto said = std::find(lines.begin(), lines.end(), kLeftAlone);
  EXPECT_EQ(said != lines.end(), c.with_history) << ::testing::PrintToString(lines);
  for (auto line = lines.begin(); said != lines.end() && line != said; ++line)
    EXPECT_EQ(line->find("truncate table"), std::string::npos) << *line;
  drop_transform_logs();
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TemporalTest,
    ::testing::Values(Case{"periods", false, false}, Case{"hidden_periods", true, false},
                      Case{"with_history", false, true}, Case{"hidden_with_history", true, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvex::test::transform
