// UserdataSynchronizer sending its patch: a target that keeps its rows and
// refuses as SQL Server does, batches of bounded size, a refused row that
// costs only itself, and what went in when the work stops.
#include <algorithm>
#include <map>
#include <tuple>

#include "tests/brevane/transform/transform-test.h"

namespace tarvex::test::transform {
namespace {

using Sync = TarvexBrevaneTransformUserdataSynchronizer;
using Progress = TarvexBrevaneContractsThreadProgress;
using std::nullopt;

// What the synchroniser sends in one batch at most (a row longer than that
// goes alone).
constexpr size_t kBatchBytes = size_t(1) << 20;

class UserdataPatchTest : public TransformTest {
 protected:
  GRef<Sync> make(const std::vector<std::string>& tables, bool cont = false) {
    return make_data_sync(tables, cont);
  }

  // A table dbo.`name` of an nvarchar key "id" and a column "body" on both
  // sides: the source's catalog and rows (a case-sensitive source), the
  // target's column facts and its kept rows under `collation`, with
  // `body_nullable` on the target.
  void declare(const std::string& name, const std::vector<tds::Row>& source_rows,
               const std::vector<tds::Row>& target_rows,
               const std::string& collation = "SQL_Latin1_General_CP1_CI_AS",
               bool body_nullable = true, const std::vector<tds::KeptTrigger>& triggers = {}) {
    script_table(source_server_, "dbo", name,
                 {{"id", "nvarchar", 40, 0, 0}, {"body", "nvarchar", 2000, 0, 0, true}}, {"id"});
    source_server_.on_pattern("FROM \\[dbo\\]\\.\\[" + name + "\\] ORDER BY \\[id\\]")
        .result({{"id", "nvarchar(20)"}, {"body", "nvarchar(1000)", true}})
        .rows(sorted(source_rows));
    script_column_facts(target_server_, name)
        .row({"id", "0", "0", "231"})
        .row({"body", "0", "0", "231"});
    tds::KeptTable table;
    table.name = name;
    table.columns = {{"id", "nvarchar(20)", false, collation},
                     {"body", "nvarchar(1000)", body_nullable}};
    table.key = {"id"};
    table.rows = target_rows;
    table.triggers = triggers;
    target_server_.keep_table(table);
  }

  // Rows in the order of a case-sensitive, binary source.
  static std::vector<tds::Row> sorted(std::vector<tds::Row> rows) {
    std::sort(rows.begin(), rows.end(),
              [](const tds::Row& a, const tds::Row& b) { return *a[0] < *b[0]; });
    return rows;
  }

  // `count` rows "r0000" ... with a body of about `width` characters.
  static std::vector<tds::Row> wide_rows(int count, size_t width, const std::string& tag) {
    std::vector<tds::Row> rows;
    for (int r = 0; r < count; r++) {
      char id[16];
      g_snprintf(id, sizeof id, "r%04d", r);
      rows.push_back({id, tag + " " + id + " " + std::string(width, 'x')});
    }
    return rows;
  }

  // The progress lines without their time stamps.
  static std::vector<std::string> lines(Progress* progress) {
    std::vector<std::string> out;
    for (const auto& line : messages_of(progress))
      out.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1));
    return out;
  }

  // The batches the target received that write `table`.
  std::vector<std::string> patch_batches(const std::string& table) {
    std::vector<std::string> out;
    for (const auto& batch : received(target_server_, target_mark_))
      if (batch.find("[dbo].[" + table + "]") != std::string::npos && reads_nothing(batch))
        out.push_back(batch);
    return out;
  }

  static Progress* progress_of(GObject* holder) {
    return static_cast<Progress*>(g_object_get_data(holder, "progress"));
  }
};

// A case-sensitive source holds 'abc' and 'ABC'; the case-insensitive
// target takes one of them. The other new rows of the same INSERT go in;
// the refused row is named with the server's reason.
TEST_F(UserdataPatchTest, ARefusedRowCostsOnlyItself) {
  declare("cases", {{"abc", "1"}, {"ABC", "2"}, {"new1", "3"}, {"new2", "4"}, {"x", "5"}},
          {{"x", "5"}});
  auto sync = make({"cases"});
  auto holder = run_handle(sync.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->finished, 1);
  EXPECT_EQ(progress->failed, 1);
  EXPECT_EQ(target_server_.kept_rows("dbo", "cases"),
            (std::vector<tds::Row>{{"ABC", "2"}, {"new1", "3"}, {"new2", "4"}, {"x", "5"}}));
  const auto reported = lines(progress);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].rfind("sync data dbo.cases......row [id] = N'abc' failed\n", 0), 0u)
      << reported[0];
  EXPECT_NE(reported[0].find("Violation of PRIMARY KEY constraint 'PK_cases'"), std::string::npos)
      << reported[0];
  EXPECT_EQ(reported[1], "dbo.cases: rows inserted 3, updated 0, deleted 0, 1 failed.");
  // The four new rows went as one statement first.
  const auto batches = patch_batches("cases");
  ASSERT_FALSE(batches.empty());
  EXPECT_NE(batches[0].find("(N'ABC', N'2'),\n(N'abc', N'1'),\n(N'new1', N'3'),\n(N'new2', N'4');"),
            std::string::npos)
      << batches[0];
}

// A patch of about 2 MB goes in a few batches of at most the limit, each
// of many statements, not one batch and not one per row.
TEST_F(UserdataPatchTest, APatchLargerThanOneBatchGoesInBoundedBatches) {
  const int rows = 3000;
  declare("wide", wide_rows(rows, 600, "new"), {});
  auto sync = make({"wide"});
  auto holder = run_handle(sync.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 0);
  EXPECT_EQ(target_server_.kept_rows("dbo", "wide").size(), size_t(rows));
  const auto batches = patch_batches("wide");
  size_t total = 0;
  for (const auto& batch : batches) {
    EXPECT_LE(batch.size(), kBatchBytes + 256);
    total += batch.size();
  }
  EXPECT_GT(total, 2 * kBatchBytes - kBatchBytes / 4);
  EXPECT_EQ(batches.size(), total / kBatchBytes + 1);
  EXPECT_EQ(progress->succeeded, gint64(batches.size()));
  EXPECT_EQ(lines(progress),
            std::vector<std::string>{"dbo.wide: rows inserted 3000, updated 0, deleted 0."});
}

// The target refuses one update in the second batch (NULL into a column it
// declares NOT NULL): the first batch is in whole, the second goes in by
// halves but for that row, and the count is what was applied.
TEST_F(UserdataPatchTest, AFailingBatchInTheMiddleReportsWhatWasApplied) {
  const int rows = 3000;
  auto source = wide_rows(rows, 600, "new");
  source[2500][1] = nullopt;
  declare("wide", source, wide_rows(rows, 10, "old"), "SQL_Latin1_General_CP1_CI_AS", false);
  auto sync = make({"wide"});
  auto holder = run_handle(sync.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 1);
  const auto kept = target_server_.kept_rows("dbo", "wide");
  ASSERT_EQ(kept.size(), size_t(rows));
  EXPECT_EQ(kept[2499][1], source[2499][1]);
  EXPECT_EQ(kept[2500][1], "old r2500 " + std::string(10, 'x'));
  EXPECT_EQ(kept[2501][1], source[2501][1]);
  const auto reported = lines(progress);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].rfind("sync data dbo.wide......row [id] = N'r2500' failed\n", 0), 0u)
      << reported[0];
  EXPECT_NE(reported[0].find("Cannot insert the value NULL into column 'body'"), std::string::npos)
      << reported[0];
  EXPECT_EQ(reported[1], "dbo.wide: rows inserted 0, updated 2999, deleted 0, 1 failed.");
  // Finding the row took about two batches per halving, not one per row.
  EXPECT_LT(patch_batches("wide").size(), 40u);
}

// The connection drops while the second batch is sent: the work stops
// there (the next table's row, in the same batch, does not go in) and says
// what went in before it.
TEST_F(UserdataPatchTest, ALostConnectionStopsAndReportsWhatWentIn) {
  declare("wide", wide_rows(3000, 600, "new"), {});
  declare("xtra", {{"a", "1"}}, {});
  target_server_.on_pattern("N'new r2999 ").drop();
  auto sync = make({"wide", "xtra"}, true);
  auto holder = run_handle(sync.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->finished, 1);
  EXPECT_EQ(progress->failed, 1);
  const size_t went_in = target_server_.kept_rows("dbo", "wide").size();
  EXPECT_GT(went_in, 0u);
  EXPECT_LT(went_in, 3000u);
  const auto reported = lines(progress);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].rfind("The connection to the target was lost (", 0), 0u) << reported[0];
  EXPECT_NE(reported[0].find("The sync stopped there; " + std::to_string(went_in) +
                             " rows of dbo.wide went in before it (inserted " +
                             std::to_string(went_in) + ", updated 0, deleted 0)."),
            std::string::npos)
      << reported[0];
  EXPECT_TRUE(target_server_.kept_rows("dbo", "xtra").empty());
  // Nothing was sent after the batch the connection dropped in (it held
  // the next table's row too).
  const auto sent = received(target_server_, target_mark_);
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent.back().find("N'new r2999 "), std::string::npos);
  for (const auto& batch : patch_batches("xtra")) EXPECT_EQ(batch, sent.back());
}

// The host changes the target after the sync read it: it deletes a row
// the sync will update and one it will delete. Those two statements touch
// no row: each is named, and the counts are what the server changed, read
// in the same batch.
TEST_F(UserdataPatchTest, RowsChangedOnTheTargetSinceTheReadAreNamedAndNotCounted) {
  declare("moved", {{"a", "1"}, {"b", "2 new"}, {"c", "3 new"}, {"n1", "4"}, {"n2", "5"}},
          {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "gone"}, {"e", "x"}});
  auto sync = make({"moved"});
  host("DELETE FROM [dbo].[moved] WHERE [id] = N'b'; DELETE FROM [dbo].[moved] WHERE [id] = N'd';");
  target_mark_ = target_server_.batch_texts().size();
  auto holder = run_handle(sync.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->finished, 1);
  EXPECT_EQ(progress->failed, 2);
  EXPECT_EQ(target_server_.kept_rows("dbo", "moved"),
            (std::vector<tds::Row>{{"a", "1"}, {"c", "3 new"}, {"n1", "4"}, {"n2", "5"}}));
  EXPECT_EQ(lines(progress),
            (std::vector<std::string>{
                "The table dbo.moved, row [id] = N'b': not updated, as the target no longer holds "
                "it as it was read (it changed or was deleted since).",
                "The table dbo.moved, row [id] = N'd': not deleted, as the target no longer holds "
                "it as it was read (it changed or was deleted since).",
                "dbo.moved: rows inserted 2, updated 1, deleted 1, 2 changed on the target since "
                "they were read."}));
  // One batch wrote and counted them all.
  EXPECT_EQ(patch_batches("moved").size(), 1u);
  EXPECT_EQ(progress->succeeded, 1);
  const auto session = target_server_.last_session();
  EXPECT_EQ(session.trancount, 0);
  EXPECT_FALSE(session.xact_abort);
}

// The server keeps fewer of an INSERT's new rows than it was sent (as an
// index that ignores duplicate keys does): the count is the server's, and
// the rows of that INSERT are named; the update before it counts as itself.
TEST_F(UserdataPatchTest, AnInsertTheServerKeepsInPartCountsWhatItKept) {
  declare("fewer", {{"a", "1 new"}, {"n1", "2"}, {"n2", "3"}, {"n3", "4"}}, {{"a", "1"}});
  auto sync = make({"fewer"});
  target_server_.on_pattern("INSERT INTO \\[dbo\\]\\.\\[fewer\\]")
      .row_count(1)
      .result({{"rows", "int"}})
      .row({"1"})
      .end_result()
      .row_count(2)
      .result({{"rows", "int"}})
      .row({"2"});
  auto holder = run_handle(sync.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 1);
  EXPECT_EQ(lines(progress),
            (std::vector<std::string>{
                "The table dbo.fewer: the server kept 2 of the 3 new rows of one INSERT (rows "
                "[id] = N'n1' to [id] = N'n3').",
                "dbo.fewer: rows inserted 2, updated 1, deleted 0."}));
}

// The target refuses to delete a row another table refers to: the other
// changes of the same batch (an update, a delete, new rows) go in.
TEST_F(UserdataPatchTest, ARefusedDeleteCostsOnlyItself) {
  declare("parents", {{"a", "new"}, {"b", "2"}, {"e", "5"}, {"f", "6"}},
          {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
  tds::KeptTable children;
  children.name = "children";
  children.columns = {{"id", "int"}, {"parent", "nvarchar(20)"}};
  children.key = {"id"};
  children.foreign_keys = {{"FK_children_parents", {"parent"}, "dbo", "parents", {"id"}}};
  children.rows = {{"1", "c"}};
  target_server_.keep_table(children);
  auto sync = make({"parents"});
  auto holder = run_handle(sync.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 1);
  EXPECT_EQ(target_server_.kept_rows("dbo", "parents"),
            (std::vector<tds::Row>{{"a", "new"}, {"b", "2"}, {"c", "3"}, {"e", "5"}, {"f", "6"}}));
  const auto reported = lines(progress);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].rfind("sync data dbo.parents......row [id] = N'c' failed\n", 0), 0u)
      << reported[0];
  EXPECT_NE(reported[0].find("REFERENCE constraint \"FK_children_parents\""), std::string::npos)
      << reported[0];
  EXPECT_EQ(reported[1], "dbo.parents: rows inserted 2, updated 1, deleted 1, 1 failed.");
}

// The host turned ANSI_WARNINGS (and ARITHABORT) off, under which SQL
// Server cuts a value too long for its column to fit; with them, or not,
// ANSI_NULL_DFLT_OFF on (which the login's ANSI_NULL_DFLT_ON ON turns off)
// or every option of the login's the other way. The sync's batches run
// under the options of the project's login: the new row and the update
// too long for nvarchar(5) are refused and named, the rest go in, and the
// host's options are exactly as they were afterwards; outside and inside a
// transaction of the host's. Whatever the host set, the sync sends the
// same number of batches: one to set the login's options, one to give
// them back, none per row.
struct HostOptions {
  const char* name;
  const char* sets;
};
void PrintTo(const HostOptions& options, std::ostream* os) {
  *os << options.name;
}
const HostOptions kHostOptions[] = {
    {"WarningsOff", "SET ANSI_WARNINGS, ARITHABORT OFF;"},
    {"NullDefaultOff", "SET ANSI_WARNINGS, ARITHABORT OFF; SET ANSI_NULL_DFLT_OFF ON;"},
    {"AllOff",
     "SET ANSI_NULL_DFLT_OFF ON; SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, "
     "CONCAT_NULL_YIELDS_NULL, QUOTED_IDENTIFIER OFF; SET NUMERIC_ROUNDABORT ON;"},
};

class UserdataLoginOptionsTest
    : public UserdataPatchTest,
      public ::testing::WithParamInterface<std::tuple<bool, HostOptions>> {};

TEST_P(UserdataLoginOptionsTest, AValueTooLongIsRefusedNeverCut) {
  const auto& [in_transaction, options] = GetParam();
  script_table(source_server_, "dbo", "short",
               {{"id", "nvarchar", 40, 0, 0}, {"body", "nvarchar", 2000, 0, 0, true}}, {"id"});
  source_server_.on_pattern("FROM \\[dbo\\]\\.\\[short\\] ORDER BY \\[id\\]")
      .result({{"id", "nvarchar(20)"}, {"body", "nvarchar(1000)", true}})
      .rows({{"a", "abcdefgh"}, {"b", "fine"}, {"c", "12345678"}, {"d", "ok"}});
  script_column_facts(target_server_, "short")
      .row({"id", "0", "0", "231"})
      .row({"body", "0", "0", "231"});
  tds::KeptTable table;
  table.name = "short";
  table.columns = {{"id", "nvarchar(20)"}, {"body", "nvarchar(5)", true}};
  table.key = {"id"};
  table.rows = {{"c", "old"}, {"d", "old"}};
  target_server_.keep_table(table);
  host(options.sets);
  if (in_transaction) host("BEGIN TRANSACTION;");
  const auto before = target_server_.last_session();
  ASSERT_FALSE(before.ansi_warnings);
  const size_t mark = target_server_.batch_texts().size();
  auto sync = make({"short"}, true);
  auto holder = run_handle(sync.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 2);
  EXPECT_EQ(target_server_.kept_rows("dbo", "short"),
            (std::vector<tds::Row>{{"b", "fine"}, {"c", "old"}, {"d", "ok"}}));
  const auto reported = lines(progress);
  ASSERT_EQ(reported.size(), 3u) << ::testing::PrintToString(reported);
  EXPECT_EQ(reported[0].rfind("sync data dbo.short......row [id] = N'c' failed\n", 0), 0u)
      << reported[0];
  EXPECT_EQ(reported[1].rfind("sync data dbo.short......row [id] = N'a' failed\n", 0), 0u)
      << reported[1];
  for (const auto& line : {reported[0], reported[1]})
    EXPECT_NE(line.find("String or binary data would be truncated"), std::string::npos) << line;
  EXPECT_EQ(reported[2], "dbo.short: rows inserted 1, updated 1, deleted 0, 2 failed.");
  const auto after = target_server_.last_session();
  EXPECT_EQ(after.options(), before.options());
  EXPECT_EQ(after.ansi_null_dflt_off, before.ansi_null_dflt_off);
  EXPECT_EQ(after.trancount, before.trancount);
  // The same count for every host's options (the first case's, noted).
  static std::map<bool, size_t> sent;
  const size_t now = target_server_.batch_texts().size() - mark;
  if (!sent.count(in_transaction)) sent[in_transaction] = now;
  EXPECT_EQ(now, sent[in_transaction]);
}

INSTANTIATE_TEST_SUITE_P(Host, UserdataLoginOptionsTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kHostOptions)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "InTransaction" : "Alone") +
                                  "_" + std::get<1>(info.param).name;
                         });

// Two tables whose ids are identity values on the target. A refused row
// of the first aborts its batch with the first table's identity switch on;
// the switch is turned off again, so the second table's switch can go on.
TEST_F(UserdataPatchTest, ARefusedRowLeavesNoIdentitySwitchOn) {
  for (const std::string name : {"first", "second"}) {
    script_table(source_server_, "dbo", name,
                 {{"id", "int"}, {"body", "nvarchar", 2000, 0, 0, true}}, {"id"});
    std::vector<tds::Row> rows = {{"1", "a"}, {"2", "b"}, {"3", "c"}};
    // The last row: nothing after it turns the switch off.
    if (name == "first") rows[2][1] = nullopt;
    source_server_.on_pattern("FROM \\[dbo\\]\\.\\[" + name + "\\] ORDER BY \\[id\\]")
        .result({{"id", "int"}, {"body", "nvarchar(1000)", true}})
        .rows(rows);
    script_column_facts(target_server_, name)
        .row({"id", "1", "0", "56"})
        .row({"body", "0", "0", "231"});
    tds::KeptTable table;
    table.name = name;
    table.columns = {{"id", "int"}, {"body", "nvarchar(1000)"}};
    table.columns[0].identity = true;
    table.key = {"id"};
    target_server_.keep_table(table);
  }
  auto sync = make({"first", "second"}, true);
  auto holder = run_handle(sync.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 1);
  EXPECT_EQ(target_server_.kept_rows("dbo", "first"),
            (std::vector<tds::Row>{{"1", "a"}, {"2", "b"}}));
  EXPECT_EQ(target_server_.kept_rows("dbo", "second"),
            (std::vector<tds::Row>{{"1", "a"}, {"2", "b"}, {"3", "c"}}));
  const auto reported = lines(progress);
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_EQ(reported[0].rfind("sync data dbo.first......row [id] = 3 failed\n", 0), 0u)
      << reported[0];
  EXPECT_EQ(reported[1], "dbo.first: rows inserted 2, updated 0, deleted 0, 1 failed.");
  EXPECT_EQ(reported[2], "dbo.second: rows inserted 3, updated 0, deleted 0.");
}

// A target trigger that raises an error without rolling back (RAISERROR
// alone) for the body "bad", which lets the server's batch go on: the batch
// holding it is rolled back all the same before it goes again by halves,
// so the nine other rows arrive once and that one row is reported, outside
// and inside a transaction of the host's (which stays open).
class UserdataRaisedErrorTest : public UserdataPatchTest,
                                public ::testing::WithParamInterface<bool> {};

TEST_P(UserdataRaisedErrorTest, TheRowsBatchIsUndoneAndOnlyThatRowFails) {
  const bool in_transaction = GetParam();
  tds::KeptTrigger check;
  check.name = "tr_check";
  check.on_insert = check.on_update = true;
  check.raise_column = "body";
  check.raise_value = "bad";
  check.raise_message = "bad is not a body";
  std::vector<tds::Row> rows;
  for (int r = 0; r < 10; r++)
    rows.push_back({"r" + std::to_string(r), r == 6 ? "bad" : "b" + std::to_string(r)});
  declare("checked", rows, {}, "SQL_Latin1_General_CP1_CI_AS", true, {check});
  if (in_transaction) {
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(target(), "BEGIN TRANSACTION;",
                                                                   0, error.out());
    ASSERT_FALSE(error);
  }
  auto sync = make({"checked"}, true);
  auto holder = run_handle(sync.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 1);
  const auto reported = lines(progress);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].rfind("sync data dbo.checked......row [id] = N'r6' failed\n", 0), 0u)
      << reported[0];
  EXPECT_NE(reported[0].find("bad is not a body"), std::string::npos) << reported[0];
  EXPECT_EQ(reported[1], "dbo.checked: rows inserted 9, updated 0, deleted 0, 1 failed.");
  EXPECT_EQ(target_server_.last_session().trancount, in_transaction ? 1 : 0);
  if (in_transaction) {
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(target(), "COMMIT TRANSACTION;",
                                                                   0, error.out());
    ASSERT_FALSE(error);
  }
  rows.erase(rows.begin() + 6);
  EXPECT_EQ(target_server_.kept_rows("dbo", "checked"), rows);
}

INSTANTIATE_TEST_SUITE_P(Host, UserdataRaisedErrorTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "InTransaction" : "NoTransaction";
                         });

}  // namespace
}  // namespace tarvex::test::transform
