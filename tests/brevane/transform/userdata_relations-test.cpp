// UserdataSynchronizer on real tables: the key the target declares
// (primary, else unique NOT NULL, else the whole row), columns no
// statement may write, and the order foreign keys fix between tables and
// within a self-referencing one; what it refuses before sending anything.
// Each case ends with the target's rows equal to the source's.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <regex>
#include <set>

#include "brevane/contracts/host-session-private.h"
#include "tests/brevane/transform/transform-test.h"
#include "tests/support/session-languages.h"
#include "tests/support/tds-catalog.h"
#include "tests/support/unread-session.h"

namespace tarvex::test::transform {
namespace {

using Sync = TarvexBrevaneTransformUserdataSynchronizer;
using Progress = TarvexBrevaneContractsThreadProgress;
using std::nullopt;

class UserdataRelationsTest : public TransformTest {
 protected:
  // A table of the run: its target (kept, with its declared keys and
  // foreign keys) and the source's rows of the same columns. The run
  // selects it as `selected` (the source's name), else by the target's.
  // `source_columns`: the source's, where they are not the target's.
  void declare(const tds::KeptTable& target, const std::vector<tds::Row>& source_rows,
               std::string selected = "", std::vector<tds::KeptColumn> source_columns = {}) {
    if (selected.empty()) selected = target.name;
    if (source_columns.empty()) source_columns = target.columns;
    // Kept first: the column facts scripted below answer the read of them.
    target_server_.keep_table(target);
    std::vector<CatalogColumn> catalog;
    std::vector<tds::Column> result;
    auto facts = script_column_facts(target_server_, selected);
    for (const auto& column : target.columns)
      facts.row(
          {column.name, column.identity ? "1" : "0", column.computed.empty() ? "0" : "1", "0"});
    for (const auto& column : source_columns) {
      const std::string base = column.type.substr(0, column.type.find('('));
      catalog.push_back({column.name, base, 80, 0, 0, column.nullable});
      result.push_back({column.name, column.type, column.nullable});
    }
    script_table(source_server_, "dbo", selected, catalog, {});
    source_server_.on_pattern("FROM \\[dbo\\]\\.\\[" + selected + "\\]")
        .result(result)
        .rows(source_rows);
    tables_.push_back(target);
    selected_.push_back(selected);
    source_rows_[target.name] = source_rows;
  }

  GRef<Sync> make(bool cont = false) { return make_data_sync(selected_, cont); }

  // Runs a sync; the progress lines without their time stamps, and the
  // batches that wrote the target (no reads), in `sent`.
  std::vector<std::string> run(bool cont = false, std::vector<std::string>* sent = nullptr,
                               int* failed = nullptr) {
    const size_t mark = target_server_.batch_texts().size();
    auto sync = make(cont);
    auto holder = run_handle(sync.get());
    auto* progress = static_cast<Progress*>(g_object_get_data(holder.get(), "progress"));
    EXPECT_EQ(progress->finished, 1);
    if (failed) *failed = int(progress->failed);
    if (sent) {
      sent->clear();
      for (const auto& batch : received(target_server_, mark))
        if (reads_nothing(batch)) sent->push_back(batch);
    }
    std::vector<std::string> out;
    for (const auto& line : messages_of(progress))
      out.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1));
    return out;
  }

  static std::vector<tds::Row> sorted(std::vector<tds::Row> rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // The target holds the source's rows (as many of each).
  void expect_equal(const std::string& table) {
    EXPECT_EQ(sorted(target_server_.kept_rows("dbo", table)), sorted(source_rows_[table])) << table;
  }

  // A second sync sends nothing to the target.
  void expect_second_sync_sends_nothing() {
    std::vector<std::string> sent;
    int failed = -1;
    run(false, &sent, &failed);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(sent.empty()) << ::testing::PrintToString(sent);
  }

  // Syncs the last declared table, the target's catalog of it as its
  // declaration gives it: nothing fails, the target ends with the
  // source's rows and a second sync sends nothing. The first sync's
  // lines, and what it wrote in `sent`.
  std::vector<std::string> sync_to_equal(std::vector<std::string>* sent) {
    const tds::KeptTable& last = tables_.back();
    catalog::script_column_facts(target_server_, {last});
    int failed = -1;
    const auto lines = run(false, sent, &failed);
    EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
    expect_equal(last.name);
    expect_second_sync_sends_nothing();
    return lines;
  }

  std::vector<tds::KeptTable> tables_;
  std::vector<std::string> selected_;
  std::map<std::string, std::vector<tds::Row>> source_rows_;
};

tds::KeptTable table(const std::string& name, std::vector<tds::KeptColumn> columns,
                     std::vector<std::string> key, std::vector<tds::Row> rows,
                     std::vector<tds::KeptForeignKey> foreign_keys = {}) {
  tds::KeptTable t;
  t.name = name;
  t.columns = std::move(columns);
  t.key = std::move(key);
  t.rows = std::move(rows);
  t.foreign_keys = std::move(foreign_keys);
  return t;
}

// Keyed by code, with an identity column id that is not the key: the
// identity is never set (8102), the rest of the row is, and the
// difference is reported by key; new rows bring their ids under the
// switch. So too where the target's catalog spells the identity in
// another case than the source.
TEST_F(UserdataRelationsTest, AnIdentityThatIsNotTheKeyIsNeverUpdated) {
  for (const std::string spelled : {"id", "ID"}) {
    SCOPED_TRACE(spelled);
    tables_.clear();
    selected_.clear();
    const std::string name = spelled == "id" ? "nk" : "nk_case";
    tds::KeptColumn id{"id", "int"};
    id.identity = true;
    const std::vector<tds::KeptColumn> columns = {{"code", "nvarchar(10)"}, id, {"qty", "int"}};
    auto target = table(name, columns, {"code"}, {{"a", "1", "1"}, {"b", "7", "1"}});
    target.columns[1].name = spelled;
    declare(target, {{"a", "1", "1"}, {"b", "2", "3"}, {"c", "5", "7"}}, "", columns);
    std::vector<std::string> sent;
    int failed = -1;
    const auto lines = run(false, &sent, &failed);
    EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(target_server_.kept_rows("dbo", name),
              (std::vector<tds::Row>{{"a", "1", "1"}, {"b", "7", "3"}, {"c", "5", "7"}}));
    std::string all;
    for (const auto& batch : sent) all += batch;
    EXPECT_EQ(all.find("SET [id]"), std::string::npos) << all;
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "The table dbo." + name +
                             ", row [code] = N'b': its identity column [id] differs from the "
                             "source's and is not updated (no statement may).",
                         "dbo." + name + ": rows inserted 1, updated 1, deleted 0."}));
    // Only the identity still differs: nothing to send.
    std::vector<std::string> again;
    const auto second = run(false, &again);
    EXPECT_TRUE(again.empty()) << ::testing::PrintToString(again);
    EXPECT_EQ(second.size(), 1u) << ::testing::PrintToString(second);
  }
}

// No primary key, a UNIQUE key of NOT NULL columns: rows are matched by
// it (updated, inserted, deleted); a unique key that takes NULL, first
// by name, is passed over.
TEST_F(UserdataRelationsTest, AUniqueKeyOfNotNullColumnsMatchesRows) {
  tds::KeptTable uq = table("uq", {{"code", "nvarchar(10)"}, {"alt", "int", true}, {"qty", "int"}},
                            {}, {{"a", "1", "1"}, {"b", "2", "2"}, {"d", "4", "9"}});
  uq.uniques = {{"UQ_a_alt", {"alt"}}, {"UQ_b_code", {"code"}}};
  declare(uq, {{"a", "1", "1"}, {"b", "2", "3"}, {"c", nullopt, "5"}});
  std::vector<std::string> sent;
  int failed = -1;
  const auto lines = run(false, &sent, &failed);
  EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
  expect_equal("uq");
  std::string all;
  for (const auto& batch : sent) all += batch;
  EXPECT_NE(all.find("UPDATE [dbo].[uq] SET [qty] = 3 WHERE [code] = N'b';"), std::string::npos)
      << all;
  EXPECT_NE(all.find("DELETE FROM [dbo].[uq] WHERE [code] = N'd';"), std::string::npos) << all;
  EXPECT_EQ(lines, (std::vector<std::string>{"dbo.uq: rows inserted 1, updated 1, deleted 1."}));
  expect_second_sync_sends_nothing();
}

// A unique index that does not hold for every row tells no rows apart:
// filtered (rows outside its filter share a value), disabled, hypothetical,
// or not unique at all. The table is matched by whole rows: two rows
// sharing the index's value stay two rows, as on the source.
TEST_F(UserdataRelationsTest, AnIndexThatDoesNotHoldForEveryRowIsNoKey) {
  struct Case {
    const char* name;
    std::string filter;
    bool disabled, hypothetical, unique;
  } cases[] = {
      {"filtered", "[active] = 1", false, false, true},
      {"disabled", "", true, false, true},
      {"hypothetical", "", false, true, true},
      {"notunique", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tables_.clear();
    selected_.clear();
    const std::string name = std::string("ix_") + c.name;
    tds::KeptTable t = table(name, {{"code", "nvarchar(10)"}, {"active", "int"}, {"qty", "int"}},
                             {}, {{"a", "1", "1"}, {"a", "0", "2"}});
    if (c.unique) {
      tds::KeptUnique index{"IX_" + name, {"code"}, true};
      index.filter = c.filter;
      index.disabled = c.disabled;
      index.hypothetical = c.hypothetical;
      t.uniques.push_back(index);
    } else {
      t.indexes.push_back({"IX_" + name, {"code"}});
    }
    declare(t, {{"a", "1", "1"}, {"a", "0", "3"}});
    int failed = -1;
    const auto lines = run(false, nullptr, &failed);
    EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
    expect_equal(name);
    EXPECT_EQ(lines, (std::vector<std::string>{"dbo." + name +
                                               ": rows inserted 1, updated 0, deleted 1."}));
    expect_second_sync_sends_nothing();
  }
}

// No key at all: rows are matched whole, duplicates counted; a surplus
// copy is deleted one at a time.
TEST_F(UserdataRelationsTest, RowsWithoutAKeyAreMatchedWholeWithTheirCopies) {
  declare(table("heap", {{"name", "nvarchar(10)"}, {"n", "int", true}}, {},
                {{"x", "1"}, {"z", "3"}, {"z", "3"}, {"y", nullopt}, {"w", "0"}}),
          {{"x", "1"}, {"x", "1"}, {"y", nullopt}, {"w", "0"}, {"w", "0"}, {"v", "5"}});
  std::vector<std::string> sent;
  int failed = -1;
  const auto lines = run(false, &sent, &failed);
  EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
  expect_equal("heap");
  std::string all;
  for (const auto& batch : sent) all += batch;
  EXPECT_NE(all.find("DELETE TOP (1) FROM [dbo].[heap] WHERE CAST([name] AS nvarchar(max)) "
                     "COLLATE Latin1_General_BIN2 = N'z' AND DATALENGTH(CAST([name] AS "
                     "nvarchar(max))) = DATALENGTH(N'z') AND [n] = 3;"),
            std::string::npos)
      << all;
  EXPECT_EQ(lines, (std::vector<std::string>{"dbo.heap: rows inserted 3, updated 0, deleted 2."}));
  expect_second_sync_sends_nothing();
}

// No key, under a collation that ignores case: rows are the same only
// when every value is exactly the same (case and trailing blanks count),
// and each DELETE takes exactly the copy it names, of a column of either
// kind of text. One sync leaves the source's rows; the next sends nothing.
TEST_F(UserdataRelationsTest, RowsWithoutAKeyEndExactlyAsTheSourceHoldsThem) {
  struct Case {
    std::string type;
    std::vector<tds::Row> target, source;
    std::string counts;
  };
  const std::vector<tds::Row> target = {
      {"a", "1"}, {"A", "1"}, {"b ", "2"}, {nullopt, "3"}, {nullopt, "3"}};
  const std::vector<tds::Row> source = {{"a", "1"}, {"b", "2"}, {nullopt, "3"}};
  // A copy the binary collation alone finds equal, ahead of the one kept.
  const std::vector<tds::Row> padded = {{"c", "4"}, {"c ", "4"}};
  const std::vector<Case> cases = {
      {"nvarchar(10)", target, source, "rows inserted 1, updated 0, deleted 3"},
      {"varchar(10)", target, source, "rows inserted 1, updated 0, deleted 3"},
      {"nvarchar(10)", padded, {{"c", "4"}}, "rows inserted 0, updated 0, deleted 1"},
      {"varchar(10)", padded, {{"c", "4"}}, "rows inserted 0, updated 0, deleted 1"},
      // Bytes that `=` finds equal with the zero bytes after them.
      {"varbinary(4)",
       {{"0x01", "5"}, {"0x0100", "5"}},
       {{"0x01", "5"}},
       "rows inserted 0, updated 0, deleted 1"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.type + " " + std::to_string(k));
    tables_.clear();
    const std::string name = "exact" + std::to_string(k);
    declare(table(name, {{"v", c.type, true, "Latin1_General_CI_AS"}, {"n", "int"}}, {}, c.target),
            c.source);
    std::vector<std::string> sent;
    EXPECT_EQ(sync_to_equal(&sent),
              (std::vector<std::string>{"dbo." + name + ": " + c.counts + "."}));
  }
}

// No key, a target column of char(n) or binary(n), a source one that does
// not pad: values that differ only by the target's padding are the same
// row, so nothing is sent; a copy that differs otherwise (case, a zero
// byte inside) is deleted, exactly that copy.
TEST_F(UserdataRelationsTest, RowsWithoutAKeyMatchButForTheTargetsPadding) {
  struct Case {
    std::string source_type, target_type;
    std::vector<tds::Row> target, source, kept;
    std::string counts;
  };
  // The target's rows as it keeps them, padded; `counts` empty: an equal
  // table.
  const std::vector<Case> cases = {
      {"varchar(10)", "char(4)", {{"c   ", "4"}}, {{"c", "4"}}, {{"c   ", "4"}}, ""},
      {"nvarchar(10)",
       "nchar(4)",
       {{"C   ", "4"}, {"c   ", "4"}},
       {{"c", "4"}},
       {{"c   ", "4"}},
       "rows inserted 0, updated 0, deleted 1"},
      {"varbinary(8)",
       "binary(4)",
       {{"0x01000000", "5"}},
       {{"0x01", "5"}},
       {{"0x01000000", "5"}},
       ""},
      {"varbinary(8)",
       "binary(4)",
       {{"0x00010000", "5"}, {"0x01000000", "5"}},
       {{"0x01", "5"}},
       {{"0x01000000", "5"}},
       "rows inserted 0, updated 0, deleted 1"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    const std::string name = "padded" + std::to_string(k);
    SCOPED_TRACE(name + " " + c.target_type);
    tables_.clear();
    selected_.clear();
    declare(table(name, {{"v", c.target_type, true, "Latin1_General_CI_AS"}, {"n", "int"}}, {},
                  c.target),
            c.source, "", {{"v", c.source_type, true}, {"n", "int"}});
    catalog::script_column_facts(target_server_, {tables_.back()});
    std::vector<std::string> sent;
    int failed = -1;
    const auto lines = run(false, &sent, &failed);
    EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
    // An equal table gives no line.
    EXPECT_EQ(lines, c.counts.empty()
                         ? std::vector<std::string>{}
                         : std::vector<std::string>{"dbo." + name + ": " + c.counts + "."});
    if (c.counts.empty()) {
      EXPECT_TRUE(sent.empty()) << ::testing::PrintToString(sent);
    }
    EXPECT_EQ(target_server_.kept_rows("dbo", name), c.kept);
    expect_second_sync_sends_nothing();
  }
}

// Sparse columns with their column set: read, compared and written
// through the sparse columns (naming the set too would be refused, 360),
// so the target ends with the source's values, set included; so too where
// the target's catalog spells the set or its sparse columns in another
// case than the source.
TEST_F(UserdataRelationsTest, AColumnSetIsWrittenThroughItsSparseColumns) {
  struct Case {
    bool keyed, set_upper, sparse_upper;  // as the target spells them
  };
  const Case cases[] = {
      {true, false, false}, {false, false, false}, {true, true, false},
      {true, false, true},  {false, true, true},
  };
  int k = 0;
  for (const Case& c : cases) {
    const std::string name = std::string(c.keyed ? "sp_k" : "sp_h") + std::to_string(k++);
    SCOPED_TRACE(name);
    tables_.clear();
    tds::KeptColumn s1{"s1", "int", true}, s2{"s2", "nvarchar(20)", true}, cs{"cs", "xml", true};
    s1.sparse = s2.sparse = true;
    cs.column_set = true;
    const std::vector<tds::KeptColumn> columns = {{"id", "int"}, s1, s2, cs};
    auto target =
        table(name, columns, c.keyed ? std::vector<std::string>{"id"} : std::vector<std::string>{},
              {{"1", "5", "x"}, {"2", nullopt, "gone"}, {"4", "1", nullopt}});
    auto source = target;
    source.rows = {{"1", nullopt, "x"}, {"3", "3", "new"}, {"4", "1", nullopt}};
    if (c.sparse_upper) target.columns[1].name = "S1", target.columns[2].name = "S2";
    if (c.set_upper) target.columns[3].name = "CS";
    // The set's elements as the target spells its sparse columns.
    const std::string e1 = c.sparse_upper ? "S1" : "s1", e2 = c.sparse_upper ? "S2" : "s2";
    declare(target,
            {{"1", nullopt, "x", "<" + e2 + ">x</" + e2 + ">"},
             {"3", "3", "new", "<" + e1 + ">3</" + e1 + "><" + e2 + ">new</" + e2 + ">"},
             {"4", "1", nullopt, "<" + e1 + ">1</" + e1 + ">"}},
            "", columns);
    // The source answers as SQL Server would, from rows of its own.
    source_server_.keep_table(source);
    std::vector<std::string> sent;
    sync_to_equal(&sent);
    std::string all;
    for (const auto& batch : sent) all += batch;
    GUniqueStr folded(g_ascii_strdown(all.c_str(), -1));
    EXPECT_EQ(std::string(folded.get()).find("[cs]"), std::string::npos) << all;
  }
}

// No key, and a column whose values cannot be compared: nothing is sent
// to the table, and the report names it, says why and what it counts.
TEST_F(UserdataRelationsTest, RowsThatCannotBeToldApartAreRefusedBeforeAnything) {
  declare(table("notes", {{"n", "int"}, {"body", "ntext", true}}, {}, {{"1", "a"}, {"2", "b"}}),
          {{"1", "a"}, {"3", "c"}, {"4", "d"}});
  declare(table("other", {{"id", "int"}, {"v", "int"}}, {"id"}, {{"1", "1"}}), {{"1", "2"}});
  std::vector<std::string> sent;
  int failed = -1;
  // Without the continue flag nothing at all is sent.
  const auto stopped = run(false, &sent, &failed);
  EXPECT_TRUE(sent.empty()) << ::testing::PrintToString(sent);
  EXPECT_EQ(stopped.size(), 1u);
  const auto lines = run(true, &sent, &failed);
  EXPECT_EQ(failed, 1);
  for (const auto& batch : sent) EXPECT_EQ(batch.find("[notes]"), std::string::npos) << batch;
  EXPECT_EQ(target_server_.kept_rows("dbo", "notes"),
            (std::vector<tds::Row>{{"1", "a"}, {"2", "b"}}));
  expect_equal("other");
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0],
            "The table dbo.notes is not patched: it has no primary key and no unique key of "
            "columns that are NOT NULL, and its rows cannot be told apart by the value of [body] "
            "(ntext) (2 rows missing, 1 row surplus).");
  EXPECT_EQ(lines[0], stopped[0]);
}

// Keyless tables whose source columns compare (nvarchar(max),
// varchar(max), varbinary(max)) but whose target columns are ntext, text,
// image or xml, which = cannot compare on the target: each table is
// refused before anything is sent, naming the column and the target's
// type; the target keeps its rows.
TEST_F(UserdataRelationsTest, AKeylessTableTheTargetCannotCompareIsRefusedBeforeAnything) {
  struct Case {
    const char* table;
    const char* source;  // the source's catalog type
    const char* target;
    tds::Row first, second;
  };
  const Case cases[] = {
      {"note_image", "varbinary(max)", "image", {"1", "0x01"}, {"4", "0x04"}},
      {"note_ntext", "nvarchar(max)", "ntext", {"1", "alpha"}, {"4", "delta"}},
      {"note_text", "varchar(max)", "text", {"1", "alpha"}, {"4", "delta"}},
      {"note_xml", "nvarchar(max)", "xml", {"1", "<a/>"}, {"4", "<d/>"}},
  };
  std::vector<tds::KeptTable> kept;
  for (const Case& c : cases) {
    kept.push_back(
        table(c.table, {{"id", "int"}, {"txt", c.target, true}}, {}, {c.first, c.second}));
    target_server_.keep_table(kept.back());
    const std::string base = std::string(c.source).substr(0, std::string(c.source).find('('));
    script_table(source_server_, "dbo", c.table, {{"id", "int"}, {"txt", base, -1, 0, 0, true}},
                 {});
    source_server_.on_pattern("FROM \\[dbo\\]\\.\\[" + std::string(c.table) + "\\]")
        .result({{"id", "int"}, {"txt", c.source, true}})
        .row(c.first);
    selected_.push_back(c.table);
  }
  catalog::script_column_facts(target_server_, kept);
  std::vector<std::string> sent;
  int failed = -1;
  const auto lines = run(true, &sent, &failed);
  EXPECT_TRUE(sent.empty()) << ::testing::PrintToString(sent);
  EXPECT_EQ(failed, 4);
  ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(lines[k], "The table dbo." + std::string(cases[k].table) +
                            " is not patched: it has no primary key and no unique key of columns "
                            "that are NOT NULL, and its rows cannot be told apart by the value of "
                            "[txt] (" +
                            cases[k].target + " on the target) (0 rows missing, 1 row surplus).");
    EXPECT_EQ(target_server_.kept_rows("dbo", cases[k].table),
              (std::vector<tds::Row>{cases[k].first, cases[k].second}));
  }
}

// A parent and its child in one run: new rows arrive parents first, old
// ones leave children first, whatever the names' order.
TEST_F(UserdataRelationsTest, ParentsArriveFirstAndLeaveLast) {
  declare(table("region", {{"id", "int"}, {"name", "nvarchar(20)"}}, {"id"},
                {{"1", "north"}, {"9", "gone"}}),
          {{"1", "north"}, {"2", "south"}});
  declare(table("city", {{"id", "int"}, {"region", "int"}, {"name", "nvarchar(20)"}}, {"id"},
                {{"10", "1", "old"}, {"90", "9", "lost"}},
                {{"FK_city_region", {"region"}, "dbo", "region", {"id"}}}),
          {{"10", "1", "old"}, {"20", "2", "new"}, {"21", "2", "newer"}});
  declare(table("street", {{"id", "int"}, {"city", "int"}}, {"id"}, {{"900", "90"}},
                {{"FK_street_city", {"city"}, "dbo", "city", {"id"}}}),
          {{"200", "20"}});
  std::vector<std::string> sent;
  int failed = -1;
  const auto lines = run(false, &sent, &failed);
  EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
  for (const char* name : {"region", "city", "street"}) expect_equal(name);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"dbo.region: rows inserted 1, updated 0, deleted 1.",
                                      "dbo.city: rows inserted 2, updated 0, deleted 1.",
                                      "dbo.street: rows inserted 1, updated 0, deleted 1."}));
  expect_second_sync_sends_nothing();
}

// A self-referencing table: a new manager goes in before her report, and
// an old report leaves before his manager, however the keys order them.
TEST_F(UserdataRelationsTest, ASelfReferencingTableKeepsParentsBeforeChildren) {
  declare(table("staff", {{"id", "int"}, {"boss", "int", true}}, {"id"},
                {{"1", nullopt}, {"5", nullopt}, {"3", "5"}, {"2", "3"}},
                {{"FK_staff_boss", {"boss"}, "dbo", "staff", {"id"}}}),
          {{"1", nullopt}, {"9", nullopt}, {"8", "9"}, {"7", "8"}});
  std::vector<std::string> sent;
  int failed = -1;
  const auto lines = run(false, &sent, &failed);
  EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
  expect_equal("staff");
  std::string all;
  for (const auto& batch : sent) all += batch;
  const size_t d2 = all.find("WHERE [id] = 2;"), d3 = all.find("WHERE [id] = 3;"),
               d5 = all.find("WHERE [id] = 5;");
  ASSERT_NE(d5, std::string::npos) << all;
  EXPECT_LT(d2, d3) << all;
  EXPECT_LT(d3, d5) << all;
  expect_second_sync_sends_nothing();
}

// Exactly two rows of a self-referencing table change, a manager and her
// report: deleted, the report leaves first; inserted, the manager comes
// first; whichever of the two the keys put first. The server refuses a
// parent deleted or a child inserted out of that order (the new rows are
// long enough to go in a batch each).
TEST_F(UserdataRelationsTest, TwoRowsOfASelfReferencingTableKeepTheirOrder) {
  const struct Case {
    const char* name;
    bool deleted;
    const char *manager, *report;
  } cases[] = {
      {"deleted, manager first", true, "1", "2"},
      {"deleted, report first", true, "2", "1"},
      {"inserted, manager first", false, "1", "2"},
      {"inserted, report first", false, "2", "1"},
  };
  const std::string note(600 * 1024, 'n');
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "pair" + std::to_string(n++);
    // A row that stays, so the table is never empty on either side.
    // Each side lists its rows in key order.
    const std::vector<tds::Row> pair =
        sorted({{c.manager, "9", note}, {c.report, c.manager, note}});
    const std::vector<tds::Row> stays = {{"9", nullopt, nullopt}};
    std::vector<tds::Row> with_pair = pair;
    with_pair.insert(with_pair.end(), stays.begin(), stays.end());
    tables_.clear();
    selected_.clear();
    declare(table(name, {{"id", "int"}, {"boss", "int", true}, {"note", "nvarchar(max)", true}},
                  {"id"}, c.deleted ? with_pair : stays,
                  {{"FK_" + name + "_boss", {"boss"}, "dbo", name, {"id"}}}),
            c.deleted ? stays : with_pair);
    int failed = -1;
    const auto lines = run(false, nullptr, &failed);
    EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
    expect_equal(name);
    EXPECT_EQ(lines, std::vector<std::string>{"dbo." + name + ": rows inserted " +
                                              (c.deleted ? "0" : "2") + ", updated 0, deleted " +
                                              (c.deleted ? "2" : "0") + "."});
    drop_transform_logs();
  }
}

// Two tables referring to each other: no order of their rows satisfies
// both keys. The cycle is reported with its tables and keys before
// anything is sent, and nothing is sent to either.
TEST_F(UserdataRelationsTest, ACycleIsReportedBeforeAnythingIsSent) {
  declare(table("a", {{"id", "int"}, {"b", "int", true}}, {"id"}, {},
                {{"FK_a_b", {"b"}, "dbo", "b", {"id"}}}),
          {{"1", "1"}});
  declare(table("b", {{"id", "int"}, {"a", "int", true}}, {"id"}, {},
                {{"FK_b_a", {"a"}, "dbo", "a", {"id"}}}),
          {{"1", "1"}});
  declare(table("c", {{"id", "int"}}, {"id"}, {}), {{"1"}});
  std::vector<std::string> sent;
  int failed = -1;
  auto lines = run(false, &sent, &failed);
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(sent.empty()) << ::testing::PrintToString(sent);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "The tables dbo.a, dbo.b (FK_a_b: dbo.a -> dbo.b; FK_b_a: dbo.b -> dbo.a) "
                       "refer to each other: no order of their rows satisfies their foreign "
                       "keys, so none of their rows are patched."}));
  // With the continue flag the other tables go on.
  lines = run(true, &sent, &failed);
  EXPECT_EQ(failed, 1);
  expect_equal("c");
  EXPECT_TRUE(target_server_.kept_rows("dbo", "a").empty());
}

// A table outside the run refers to a table of it with ON DELETE CASCADE
// (or SET NULL): the deletes of that table are not sent, and the report
// names the referring table and its key; its other rows are patched, and
// no row of the other table changes. With that table in the run, its
// rows leave first and the parent's deletes go.
TEST_F(UserdataRelationsTest, DeletesThatWouldChangeAnotherTableAreNotSent) {
  declare(
      table("dept", {{"id", "int"}, {"name", "nvarchar(20)"}}, {"id"}, {{"1", "a"}, {"2", "b"}}),
      {{"1", "A"}, {"3", "c"}});
  tds::KeptForeignKey cascade{"FK_staff_dept", {"dept_id"}, "dbo", "dept", {"id"}};
  cascade.on_delete = tds::KeptAction::Cascade;
  const auto staff = table("staff", {{"id", "int"}, {"dept_id", "int"}}, {"id"},
                           {{"10", "1"}, {"20", "2"}, {"21", "2"}}, {cascade});
  target_server_.keep_table(staff);
  tds::KeptForeignKey set_null{"FK_desk_dept", {"dept_id"}, "dbo", "dept", {"id"}};
  set_null.on_delete = tds::KeptAction::SetNull;
  const auto desk =
      table("desk", {{"id", "int"}, {"dept_id", "int", true}}, {"id"}, {{"5", "2"}}, {set_null});
  target_server_.keep_table(desk);
  target_server_.keep_table(table("memo", {{"id", "int"}, {"dept_id", "int"}}, {"id"}, {},
                                  {{"FK_memo_dept", {"dept_id"}, "dbo", "dept", {"id"}}}));
  std::vector<std::string> sent;
  int failed = -1;
  const auto lines = run(true, &sent, &failed);
  EXPECT_EQ(failed, 1);
  for (const auto& batch : sent) EXPECT_EQ(batch.find("DELETE"), std::string::npos) << batch;
  EXPECT_EQ(target_server_.kept_rows("dbo", "dept"),
            (std::vector<tds::Row>{{"1", "A"}, {"2", "b"}, {"3", "c"}}));
  EXPECT_EQ(target_server_.kept_rows("dbo", "staff"), staff.rows);
  EXPECT_EQ(target_server_.kept_rows("dbo", "desk"), desk.rows);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "The table dbo.dept: 1 row to delete not deleted: deleting would change "
                       "rows of dbo.desk (FK_desk_dept, ON DELETE SET NULL), dbo.staff "
                       "(FK_staff_dept, ON DELETE CASCADE), not selected for the sync.",
                       "dbo.dept: rows inserted 1, updated 1, deleted 0."}));
}

// The run names a table in another case than the target's catalog: it is
// the same table to the server, so its key matches its rows (the changed
// row is updated, not deleted and inserted again) and the key of a table
// outside the run still holds its deletes back.
TEST_F(UserdataRelationsTest, ATableNamedInAnotherCaseKeepsItsRelations) {
  declare(
      table("dept", {{"id", "int"}, {"name", "nvarchar(20)"}}, {"id"}, {{"1", "a"}, {"2", "b"}}),
      {{"1", "A"}}, "DEPT");
  tds::KeptForeignKey cascade{"FK_staff_dept", {"dept_id"}, "dbo", "dept", {"id"}};
  cascade.on_delete = tds::KeptAction::Cascade;
  const auto staff = table("staff", {{"id", "int"}, {"dept_id", "int"}}, {"id"},
                           {{"10", "1"}, {"20", "2"}}, {cascade});
  target_server_.keep_table(staff);
  int failed = -1;
  const auto lines = run(true, nullptr, &failed);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(target_server_.kept_rows("dbo", "dept"),
            (std::vector<tds::Row>{{"1", "A"}, {"2", "b"}}));
  EXPECT_EQ(target_server_.kept_rows("dbo", "staff"), staff.rows);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "The table dbo.DEPT: 1 row to delete not deleted: deleting would change "
                       "rows of dbo.staff (FK_staff_dept, ON DELETE CASCADE), not selected for the "
                       "sync.",
                       "dbo.DEPT: rows inserted 0, updated 1, deleted 0."}));
}

// Also when the run names the parent or the child in another case than
// the target's catalog: the same tables to the server, so the cascade
// stays within the run.
TEST_F(UserdataRelationsTest, ACascadeWithinTheRunIsNoObstacle) {
  struct Case {
    const char* name;
    const char* parent;  // as the run selects the tables
    const char* child;
  } cases[] = {{"as_made", "dept", "staff"},
               {"parent_in_another_case", "DEPT", "staff"},
               {"child_in_another_case", "dept", "Staff"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tables_.clear();
    selected_.clear();
    source_rows_.clear();
    const std::string tag = std::string("_") + c.name;
    declare(table(std::string("dept") + tag, {{"id", "int"}, {"name", "nvarchar(20)"}}, {"id"},
                  {{"1", "a"}, {"2", "b"}}),
            {{"1", "a"}}, c.parent + tag);
    tds::KeptForeignKey cascade{"FK_staff" + tag, {"dept_id"}, "dbo", "dept" + tag, {"id"}};
    cascade.on_delete = tds::KeptAction::Cascade;
    declare(table("staff" + tag, {{"id", "int"}, {"dept_id", "int"}}, {"id"},
                  {{"10", "1"}, {"20", "2"}, {"21", "2"}}, {cascade}),
            {{"10", "1"}, {"11", "1"}}, c.child + tag);
    std::vector<std::string> sent;
    int failed = -1;
    const auto lines = run(false, &sent, &failed);
    EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
    expect_equal("dept" + tag);
    expect_equal("staff" + tag);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            std::string("dbo.") + c.parent + tag + ": rows inserted 0, updated 0, deleted 1.",
            std::string("dbo.") + c.child + tag + ": rows inserted 1, updated 0, deleted 2."}));
    expect_second_sync_sends_nothing();
  }
}

// A primary key that is a persisted computed column: rows are matched,
// updated and deleted by it; the column itself is never written.
TEST_F(UserdataRelationsTest, AComputedKeyStillMatchesRows) {
  tds::KeptColumn total{"total", "int"};
  total.computed = "[qty] * [price]";
  total.persisted = true;
  declare(table("sums", {{"qty", "int"}, {"price", "int"}, total, {"note", "nvarchar(10)"}},
                {"total"}, {{"2", "3", "6", "a"}, {"1", "1", "1", "gone"}}),
          {{"3", "2", "6", "b"}, {"2", "5", "10", "new"}});
  std::vector<std::string> sent;
  int failed = -1;
  const auto lines = run(false, &sent, &failed);
  EXPECT_EQ(failed, 0) << ::testing::PrintToString(lines);
  expect_equal("sums");
  std::string all;
  for (const auto& batch : sent) all += batch;
  EXPECT_NE(all.find("WHERE [total] = 6;"), std::string::npos) << all;
  EXPECT_NE(all.find("DELETE FROM [dbo].[sums] WHERE [total] = 1;"), std::string::npos) << all;
  EXPECT_EQ(all.find("SET [total]"), std::string::npos) << all;
  EXPECT_EQ(all.find(", [total] ="), std::string::npos) << all;
  EXPECT_NE(all.find("INSERT INTO [dbo].[sums] ([qty], [price], [note])"), std::string::npos)
      << all;
  EXPECT_EQ(lines, (std::vector<std::string>{"dbo.sums: rows inserted 1, updated 1, deleted 1."}));
  expect_second_sync_sends_nothing();
}

// Ten tables, each referring to the one before it, each with new,
// changed and gone rows: the batches a sync sends do not grow with the
// rows. The figures are printed for the record.
TEST_F(UserdataRelationsTest, BatchesOfTenRelatedTables) {
  for (int rows : {2, 20}) {
    tables_.clear();
    selected_.clear();
    source_rows_.clear();
    const std::string tag = "r" + std::to_string(rows) + "_";
    for (int t = 0; t < 10; ++t) {
      const std::string name = tag + "t" + std::to_string(t);
      std::vector<tds::KeptForeignKey> keys;
      if (t > 0)
        keys.push_back({"FK_" + name, {"up"}, "dbo", tag + "t" + std::to_string(t - 1), {"id"}});
      std::vector<tds::Row> target, source;
      for (int r = 0; r < rows; ++r) {
        const std::string id = std::to_string(r);
        // Row 0 stays, odd rows change, even rows go and come back
        // under a new id.
        target.push_back({id, "old", t > 0 ? std::optional<std::string>(id) : nullopt});
        if (r % 2)
          source.push_back({id, "new", t > 0 ? std::optional<std::string>(id) : nullopt});
        else if (r == 0)
          source.push_back(target.back());
        else
          source.push_back(
              {std::to_string(r + 1000), "back",
               t > 0 ? std::optional<std::string>(std::to_string(r + 1000)) : nullopt});
      }
      declare(table(name, {{"id", "int"}, {"v", "nvarchar(10)"}, {"up", "int", true}}, {"id"},
                    target, keys),
              source);
    }
    const size_t source_mark = source_server_.batch_texts().size();
    const size_t target_mark = target_server_.batch_texts().size();
    auto sync = make();
    const size_t read_source = source_server_.batch_texts().size() - source_mark;
    const size_t read_target = target_server_.batch_texts().size() - target_mark;
    auto holder = run_handle(sync.get());
    auto* progress = static_cast<Progress*>(g_object_get_data(holder.get(), "progress"));
    EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
    const size_t patch = target_server_.batch_texts().size() - target_mark - read_target;
    for (const auto& kept : tables_) expect_equal(kept.name);
    std::cout << "ten related tables, " << rows << " rows each: initialize " << read_source
              << " batches to the source, " << read_target << " to the target; handle " << patch
              << " batches\n";
    // One read of the relations for the run; the patch: one read of the
    // session, then one batch for every table's rows.
    EXPECT_EQ(patch, 2u);
  }
}

// Rows of several tables share a batch. A row the target refuses costs
// only itself; without the continue flag the sync ends with its table:
// that table's other rows go in, no later table's.
TEST_F(UserdataRelationsTest, ARefusedRowEndsTheSyncWithItsTableWithoutTheContinueFlag) {
  for (const bool cont : {false, true}) {
    const std::string a = cont ? "a1" : "a0", b = cont ? "b1" : "b0";
    tables_.clear();
    selected_.clear();
    tds::KeptTable first = table(a, {{"id", "int"}, {"v", "nvarchar(10)"}}, {"id"}, {{"1", "x"}});
    first.uniques.push_back({"UQ_" + a, {"v"}});
    // Row 2 is refused; rows 4 and 5 are sent after it, in a half that
    // could hold b's rows too.
    declare(first, {{"1", "x"}, {"2", "x"}, {"3", "z"}, {"4", "w"}, {"5", "u"}});
    declare(table(b, {{"id", "int"}}, {"id"}, {}), {{"1"}, {"2"}});
    std::vector<std::string> sent;
    int failed = -1;
    const auto lines = run(cont, &sent, &failed);
    EXPECT_EQ(failed, 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(target_server_.kept_rows("dbo", a),
              (std::vector<tds::Row>{{"1", "x"}, {"3", "z"}, {"4", "w"}, {"5", "u"}}));
    const std::vector<tds::Row> both = {{"1"}, {"2"}};
    EXPECT_EQ(target_server_.kept_rows("dbo", b), cont ? both : std::vector<tds::Row>());
    ASSERT_EQ(lines.size(), cont ? 3u : 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[1], "dbo." + a + ": rows inserted 3, updated 0, deleted 0, 1 failed.");
    if (cont) {
      EXPECT_EQ(lines[2], "dbo." + b + ": rows inserted 2, updated 0, deleted 0.");
    }
    // Without the flag no batch after the refusal holds a row of the next
    // table.
    for (size_t i = 1; !cont && i < sent.size(); ++i)
      EXPECT_EQ(sent[i].find("[dbo].[" + b + "]"), std::string::npos) << sent[i];
  }
}

// The host's session around a sync on its own connection: what the host
// set, and a transaction it opened with a row of its own.
struct SessionCase {
  const char* name;
  const char* host;  // what the host ran on the target connection first
  bool refused;      // a new row the target refuses (a unique key)
  bool cont;         // the continue flag
  const char* end;   // how the host ends its transaction, if it opened one
};

void PrintTo(const SessionCase& c, std::ostream* os) {
  *os << c.name;
}

class UserdataSessionTest : public UserdataRelationsTest,
                            public ::testing::WithParamInterface<SessionCase> {
 protected:
  // dbo.items and dbo.more, keyed by an identity "id" the source's rows
  // bring; their id column.
  tds::KeptColumn declare_identity_tables() {
    tds::KeptColumn id{"id", "int"};
    id.identity = true;
    declare(table("items", {id, {"v", "nvarchar(10)"}}, {"id"}, {{"1", "a"}}),
            {{"1", "A"}, {"2", "b"}, {"3", "c"}});
    declare(table("more", {id, {"v", "nvarchar(10)"}}, {"id"}, {{"5", "e"}}),
            {{"5", "e"}, {"6", "f"}});
    return id;
  }
  void identity_given_back(const std::string& switched);
  std::pair<int, int32_t> session() {
    GError* error = nullptr;
    auto read = contracts::read_host_session(target(), &error);
    EXPECT_EQ(error, nullptr) << error->message;
    g_clear_error(&error);
    return read ? std::make_pair(read->trancount(), read->options()) : std::make_pair(-1, -1);
  }
  // The line of the counts of dbo.items, from "dbo.items".
  static std::string counts_of_items(Progress* progress) {
    std::string counts;
    for (const auto& line : messages_of(progress))
      if (line.find("dbo.items: ") != std::string::npos)
        counts = line.substr(line.find("dbo.items"));
    return counts;
  }

  // A sync of 1 insert, 1 update and 1 delete in a session the host set
  // with `setting`, which opens transactions implicitly: its reads leave no
  // transaction open, its batches commit, the session ends as it was, and
  // the rows reported are the rows kept once the host has gone.
  void sync_under_implicit_transactions(const std::string& setting) {
    declare(table("items", {{"id", "int"}, {"v", "nvarchar(10)"}}, {"id"},
                  {{"1", "a"}, {"2", "b"}, {"3", "c"}}),
            {{"1", "a"}, {"2", "B"}, {"4", "d"}});
    host(setting);
    const auto before = session();
    ASSERT_EQ(before.first, 0);
    ASSERT_TRUE(before.second & tarvex::sql::kImplicitTransactions);
    auto sync = make();
    EXPECT_EQ(session(), before) << "the reads of the sync as it was made";
    auto holder = run_handle(sync.get());
    auto* progress = static_cast<Progress*>(g_object_get_data(holder.get(), "progress"));
    EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
    EXPECT_EQ(session(), before) << "@@TRANCOUNT, @@OPTIONS";
    EXPECT_EQ(counts_of_items(progress), "dbo.items: rows inserted 1, updated 1, deleted 1.");
    host_disconnects();
    EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "items")),
              (std::vector<tds::Row>{{"1", "a"}, {"2", "B"}, {"4", "d"}}));
  }

  // Inside the host's transaction (XACT_ABORT as `xact_abort`), the batches
  // that carry row `broken` are refused as the server compiles them: they
  // run nothing, their savepoint included. Undoing them reaches no row of
  // another batch and ends nothing of the host's: every other row is
  // reported and kept after the host's COMMIT.
  void batch_refused_as_it_compiles(const std::string& broken, bool xact_abort) {
    const std::vector<tds::Row> source = {
        {"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}};
    declare(table("items", {{"id", "int"}, {"v", "nvarchar(10)"}}, {"id"}, {{"1", "a"}}), source);
    target_server_.on_pattern("N'" + broken + "'")
        .error(102, 15, "Incorrect syntax near '" + broken + "'.");
    auto sync = make(true);
    host(std::string("SET XACT_ABORT ") + (xact_abort ? "ON" : "OFF") + "; BEGIN TRANSACTION;");
    const auto before = session();
    auto holder = run_handle(sync.get());
    auto* progress = static_cast<Progress*>(g_object_get_data(holder.get(), "progress"));
    const auto lines = messages_of(progress);
    EXPECT_EQ(progress->failed, 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(session(), before) << "@@TRANCOUNT, @@OPTIONS";
    EXPECT_EQ(counts_of_items(progress),
              "dbo.items: rows inserted 3, updated 0, deleted 0, 1 failed.")
        << ::testing::PrintToString(lines);
    std::vector<tds::Row> kept;
    for (const auto& row : source)
      if (row[1] != broken) kept.push_back(row);
    EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "items")), kept);
    host("COMMIT TRANSACTION;");
    EXPECT_EQ(session().first, 0);
    EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "items")), kept);
    reset_session();
  }
};

TEST_F(UserdataSessionTest, ImplicitTransactionsAreOffForTheRunAndGivenBack) {
  sync_under_implicit_transactions("SET IMPLICIT_TRANSACTIONS ON;");
}

TEST_F(UserdataSessionTest, AnsiDefaultsImplicitTransactionsAreOffForTheRunAndGivenBack) {
  sync_under_implicit_transactions("SET ANSI_DEFAULTS ON;");
}

TEST_F(UserdataSessionTest, ABatchRefusedAsItCompilesCostsNoRowOfAnEarlierOne) {
  batch_refused_as_it_compiles("e", true);
}

TEST_F(UserdataSessionTest, AFirstBatchRefusedAsItCompilesEndsNothingOfTheHosts) {
  batch_refused_as_it_compiles("b", true);
}

TEST_F(UserdataSessionTest, ABatchRefusedAsItCompilesWithoutXactAbort) {
  batch_refused_as_it_compiles("e", false);
}

// The target's query timeout is a second (freetds.conf). A batch held past
// it once, or the statement carrying row "e" failing as it compiles each
// time (208, which no CATCH sees), outside and inside the host's
// transaction, XACT_ABORT off and on: nothing of a failed batch stays open
// or written, the rows reported are the rows kept once the host has gone,
// and the host's session, transaction and row are as they were.
class UserdataFailureTest : public UserdataSessionTest {
 protected:
  void SetUp() override {
    // The connections the fixture opens take a query timeout of a second.
    ASSERT_TRUE(tds::with_freetds_timeout(1, [this] { UserdataSessionTest::SetUp(); }));
  }

  // The host's setting (the case's; its BEGIN last, with a row of its own
  // in dbo.mine); the sync runs; the host ends its transaction as the case
  // says and goes. The counts of dbo.items reported (none: ""), the rows
  // it keeps then; the lines of the run.
  std::vector<std::string> sync_under(const std::string& counts,
                                      const std::vector<tds::Row>& kept) {
    const SessionCase& c = GetParam();
    const bool begun = std::string(c.host).find("BEGIN") != std::string::npos;
    target_server_.keep_table(table("mine", {{"n", "int"}}, {"n"}, {}));
    auto sync = make(c.cont);
    host(std::string(c.host) + (begun ? " INSERT INTO [dbo].[mine] ([n]) VALUES (7);" : ""));
    const auto before = session();
    auto holder = run_handle(sync.get());
    auto* progress = static_cast<Progress*>(g_object_get_data(holder.get(), "progress"));
    const auto lines = messages_of(progress);
    EXPECT_EQ(session(), before) << "@@TRANCOUNT, @@OPTIONS";
    EXPECT_EQ(target_server_.last_session().identity_insert, "");
    EXPECT_EQ(counts_of_items(progress), counts) << ::testing::PrintToString(lines);
    host(c.end);
    host_disconnects();
    EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "items")), kept);
    EXPECT_EQ(target_server_.kept_rows("dbo", "mine").size(), begun ? 1u : 0u);
    return lines;
  }

  void declare_items() {
    declare(table("items", {{"id", "int"}, {"v", "nvarchar(10)"}}, {"id"}, {{"1", "a"}}), kSource);
  }

  const std::vector<tds::Row> kSource = {
      {"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}};
};

// Held once: the batch of the four new rows is stopped by the timeout and
// goes again by halves; every row goes in once.
TEST_P(UserdataFailureTest, ABatchStoppedByATimeoutGoesAgainAndEveryRowOnce) {
  declare_items();
  target_server_.hold_kept_statement("N'e'", std::chrono::seconds(3), 1);
  sync_under("dbo.items: rows inserted 4, updated 0, deleted 0.", kSource);
  EXPECT_EQ(target_server_.attention_count(), 1u);
}

// Refused each time as it compiles: the row alone fails, the others go in.
TEST_P(UserdataFailureTest, ARowWhoseNameNoLongerBindsCostsOnlyItself) {
  declare_items();
  target_server_.fail_kept_statement("N'e'");
  const auto lines = sync_under("dbo.items: rows inserted 3, updated 0, deleted 0, 1 failed.",
                                {kSource.begin(), kSource.end() - 1});
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("row [id] = 5 failed"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("Invalid object name 'dbo.items'"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Host, UserdataFailureTest,
    ::testing::Values(SessionCase{"XactAbortOff", "SET XACT_ABORT OFF;", false, true, ""},
                      SessionCase{"XactAbortOn", "SET XACT_ABORT ON;", false, true, ""},
                      SessionCase{"Transaction", "SET XACT_ABORT OFF; BEGIN TRANSACTION;", false,
                                  true, "COMMIT TRANSACTION;"},
                      SessionCase{"TransactionXactAbortOn", "SET XACT_ABORT ON; BEGIN TRANSACTION;",
                                  false, true, "COMMIT TRANSACTION;"}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

class UserdataDistributedTest : public UserdataFailureTest {};

// Inside a host's distributed transaction the first batch's savepoint is
// refused (627): the sync sends nothing more (but the host's XACT_ABORT
// given back), says why, and leaves the host's transaction open with its
// row; the host's COMMIT keeps it.
TEST_P(UserdataDistributedTest, TakesNothingAndLeavesTheHostsTransaction) {
  declare_items();
  const size_t mark = target_server_.batch_texts().size();
  const auto lines = sync_under("", {{"1", "a"}});
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("does not allow savepoints"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("Cannot use SAVE TRANSACTION"), std::string::npos) << lines[0];
  // After the refused batch: the host's XACT_ABORT, then the test's read.
  const auto sent = target_server_.batch_texts();
  size_t refused = 0;
  for (size_t k = mark; k < sent.size(); ++k)
    if (sent[k].find("SAVE TRANSACTION") != std::string::npos) refused = k;
  ASSERT_GT(refused, 0u);
  ASSERT_LT(refused + 1, sent.size());
  const bool xact_abort = std::string(GetParam().host).find("XACT_ABORT ON") != std::string::npos;
  EXPECT_EQ(sent[refused + 1],
            xact_abort ? "SET XACT_ABORT ON;\n" : tarvex::sql::HostSession::read_batch());
}

// A patch of several batches (each new row long enough to go in one of
// its own): the first batch's savepoint is refused, and the sync stops
// there with one line; no later batch reaches the host's transaction.
TEST_P(UserdataDistributedTest, StopsAtTheFirstRefusedSavepointOfSeveralBatches) {
  const std::string note(600 * 1024, 'n');
  const std::vector<tds::Row> source = {{"1", "a"}, {"2", note}, {"3", note}, {"4", note}};
  declare(table("items", {{"id", "int"}, {"v", "nvarchar(max)"}}, {"id"}, {{"1", "a"}}), source);
  const size_t mark = target_server_.batch_texts().size();
  const auto lines = sync_under("", {{"1", "a"}});
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("does not allow savepoints"), std::string::npos) << lines[0];
  size_t savepoints = 0, rows = 0;
  for (const auto& batch : received(target_server_, mark)) {
    savepoints += batch.find("SAVE TRANSACTION") != std::string::npos;
    rows += batch.find("INSERT INTO [dbo].[items]") != std::string::npos;
  }
  EXPECT_EQ(savepoints, 1u);
  EXPECT_EQ(rows, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Host, UserdataDistributedTest,
    ::testing::Values(SessionCase{"Distributed",
                                  "SET XACT_ABORT OFF; BEGIN DISTRIBUTED TRANSACTION;", false, true,
                                  "COMMIT TRANSACTION;"},
                      SessionCase{"DistributedXactAbortOn",
                                  "SET XACT_ABORT ON; BEGIN DISTRIBUTED TRANSACTION;", false, true,
                                  "COMMIT TRANSACTION;"}),
    [](const ::testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.name); });

// A host's IDENTITY_INSERT left on for a table outside the run would
// refuse every batch of identity values: the sync finds it before any
// batch, names that table and the first of its own refused, and sends no
// row; the host's switch stays as it was. One batch checks the first
// table's switch, also when nothing refuses it: it goes on only when no
// other table has it.
TEST_F(UserdataSessionTest, AHostsIdentitySwitchOnAnotherTableIsFoundBeforeAnyBatch) {
  const auto id = declare_identity_tables();
  target_server_.keep_table(table("other", {id, {"v", "nvarchar(10)"}}, {"id"}, {}));
  const std::regex check(
      "SET IDENTITY_INSERT \\[dbo\\]\\.\\[(\\w+)\\] ON;\\s*SET IDENTITY_INSERT "
      "\\[dbo\\]\\.\\[\\1\\] OFF;");
  // The tables each check batch since `mark` switched, in its order.
  auto checks = [&](size_t mark) {
    std::vector<std::vector<std::string>> out;
    for (const auto& batch : received(target_server_, mark)) {
      if (!std::regex_search(batch, check)) continue;
      out.emplace_back();
      for (auto it = std::sregex_iterator(batch.begin(), batch.end(), check);
           it != std::sregex_iterator(); ++it)
        out.back().push_back((*it)[1]);
    }
    return out;
  };
  // The table the host's switch is on: outside the run, none.
  for (const std::string switched : {"other", ""}) {
    SCOPED_TRACE(switched);
    auto sync = make(true);
    if (!switched.empty()) host("SET IDENTITY_INSERT [dbo].[" + switched + "] ON;");
    const size_t mark = target_server_.batch_texts().size();
    auto holder = run_handle(sync.get());
    auto* progress = static_cast<Progress*>(g_object_get_data(holder.get(), "progress"));
    const auto lines = messages_of(progress);
    const auto checked = checks(mark);
    ASSERT_EQ(checked.size(), 1u) << ::testing::PrintToString(checked);
    EXPECT_EQ(checked[0], std::vector<std::string>{"items"});
    if (switched.empty()) {
      EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(lines);
      EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "items")),
                (std::vector<tds::Row>{{"1", "A"}, {"2", "b"}, {"3", "c"}}));
      EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "more")),
                (std::vector<tds::Row>{{"5", "e"}, {"6", "f"}}));
      EXPECT_EQ(target_server_.last_session().identity_insert, "");
      continue;
    }
    EXPECT_EQ(progress->failed, 1) << ::testing::PrintToString(lines);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("dbo." + switched), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("IDENTITY_INSERT of table dbo." + checked[0].front() +
                            " could not be turned on"),
              std::string::npos)
        << lines[0];
    for (const auto& batch : received(target_server_, mark)) {
      EXPECT_EQ(batch.find("INSERT INTO"), std::string::npos) << batch;
      EXPECT_EQ(batch.find("UPDATE"), std::string::npos) << batch;
    }
    EXPECT_EQ(target_server_.kept_rows("dbo", "items"), (std::vector<tds::Row>{{"1", "a"}}));
    EXPECT_EQ(target_server_.kept_rows("dbo", "more"), (std::vector<tds::Row>{{"5", "e"}}));
    EXPECT_EQ(target_server_.last_session().identity_insert, "dbo." + switched);
    host("SET IDENTITY_INSERT [dbo].[" + switched + "] OFF;");
  }
}

// A host's IDENTITY_INSERT on for a table of the run, the first or a
// later one: the rows of both tables arrive with their ids, in as many
// batches as without it but the one that turns the later table's switch
// off first and the one that turns the host's switch on again as the sync
// ends.
void UserdataSessionTest::identity_given_back(const std::string& switched) {
  declare_identity_tables();
  auto sync = make(true);
  host("SET IDENTITY_INSERT [dbo].[" + switched + "] ON;");
  const size_t mark = target_server_.batch_texts().size();
  auto holder = run_handle(sync.get());
  auto* progress = static_cast<Progress*>(g_object_get_data(holder.get(), "progress"));
  const auto lines = messages_of(progress);
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(lines);
  EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "items")),
            (std::vector<tds::Row>{{"1", "A"}, {"2", "b"}, {"3", "c"}}));
  EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "more")),
            (std::vector<tds::Row>{{"5", "e"}, {"6", "f"}}));
  EXPECT_EQ(target_server_.last_session().identity_insert, "dbo." + switched);
  // The session read (its options are the login's), the check, [the
  // later table's switch off,] one batch of rows, the switch on again.
  EXPECT_EQ(received(target_server_, mark).size(), switched == "items" ? 4u : 5u)
      << ::testing::PrintToString(received(target_server_, mark));
}

TEST_F(UserdataSessionTest, AHostsIdentitySwitchOnTheFirstTableIsGivenBack) {
  identity_given_back("items");
}

TEST_F(UserdataSessionTest, AHostsIdentitySwitchOnALaterTableIsGivenBack) {
  identity_given_back("more");
}

// A host's session in German (SET LANGUAGE, or its login's default): the
// server refuses in German, and the sync reads the host's switch from the
// error's number and the names it quotes. On for the run's table, the rows
// arrive with their ids and the switch is on again after, for the host's
// next row with its id; on for a table outside the run, the sync sends
// none of its rows, names that table, and the switch stays on; the check
// refused for a reason of its own (the session holds a table of the name
// the check makes), the line gives the server's reason, nothing is sent,
// and the host's switch and table stay. The host's XACT_ABORT ON stays
// on throughout.
class UserdataLanguageTest : public tds::GermanSessionTest<UserdataRelationsTest> {
 protected:
  tds::Server& host_server() override { return target_server_; }
  void host_sends(const std::string& sql) override { host(sql); }
};

TEST_P(UserdataLanguageTest, TheHostsIdentitySwitchIsFoundInAnyLanguage) {
  tds::KeptColumn id{"id", "int"};
  id.identity = true;
  declare(table("items", {id, {"v", "nvarchar(10)"}}, {"id"}, {{"1", "a"}}),
          {{"1", "a"}, {"2", "b"}, {"3", "c"}});
  target_server_.keep_table(table("other", {id, {"v", "nvarchar(10)"}}, {"id"}, {}));
  const std::string switched = host_prepares("items", "other");
  std::vector<std::string> sent;
  int failed = -1;
  const auto lines = run(false, &sent, &failed);
  const bool refused = where() != tds::HostSwitch::kRunTable;
  EXPECT_EQ(failed, refused ? 1 : 0) << ::testing::PrintToString(lines);
  if (refused) {
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  }
  expect_host_kept(switched, "items", "other", refused ? lines[0] : "");
  if (refused) {
    for (const auto& batch : sent) EXPECT_EQ(batch.find("INSERT INTO"), std::string::npos) << batch;
    EXPECT_EQ(target_server_.kept_rows("dbo", "items"), (std::vector<tds::Row>{{"1", "a"}}));
    return;
  }
  EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "items")),
            (std::vector<tds::Row>{{"1", "a"}, {"2", "b"}, {"3", "c"}}));
  host("INSERT INTO [dbo].[items] ([id], [v]) VALUES (9, N'i');");
  EXPECT_EQ(target_server_.kept_rows("dbo", "items").size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(German, UserdataLanguageTest, tds::kGermanCases, tds::german_case_name);

// A host's switch on a table outside the run, inside the host's transaction
// under its XACT_ABORT ON: the check's refusal (8107) ends nothing of the
// host's, whose transaction, row, switch and COMMIT stay its own.
TEST_F(UserdataSessionTest, ARefusedIdentityCheckEndsNothingOfTheHostsTransaction) {
  tds::KeptColumn id{"id", "int"};
  id.identity = true;
  declare(table("items", {id, {"v", "nvarchar(10)"}}, {"id"}, {{"1", "a"}}),
          {{"1", "A"}, {"2", "b"}});
  target_server_.keep_table(table("other", {id, {"v", "nvarchar(10)"}}, {"id"}, {}));
  target_server_.keep_table(table("notes", {{"id", "int"}}, {"id"}, {}));
  auto sync = make(true);
  host("SET XACT_ABORT ON; BEGIN TRANSACTION; INSERT INTO [dbo].[notes] ([id]) VALUES (7);");
  host("SET IDENTITY_INSERT [dbo].[other] ON;");
  const auto before = session();
  auto holder = run_handle(sync.get());
  auto* progress = static_cast<Progress*>(g_object_get_data(holder.get(), "progress"));
  const auto lines = messages_of(progress);
  EXPECT_EQ(progress->failed, 1) << ::testing::PrintToString(lines);
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("IDENTITY_INSERT of table dbo.items could not be turned on"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(session(), before) << "@@TRANCOUNT, @@OPTIONS";
  EXPECT_EQ(target_server_.last_session().identity_insert, "dbo.other");
  host("SET IDENTITY_INSERT [dbo].[other] OFF; COMMIT TRANSACTION;");
  host_disconnects();
  EXPECT_EQ(target_server_.kept_rows("dbo", "notes"), (std::vector<tds::Row>{{"7"}}));
  EXPECT_EQ(target_server_.kept_rows("dbo", "items"), (std::vector<tds::Row>{{"1", "a"}}));
}

// The session is as the host left it (options, @@TRANCOUNT, no
// IDENTITY_INSERT), its row is still there, the counts reported are the
// rows the server kept, and the host's COMMIT or ROLLBACK decides them.
TEST_P(UserdataSessionTest, TheHostsSessionAndTransactionSurvive) {
  const SessionCase& c = GetParam();
  tds::KeptColumn id{"id", "int"};
  id.identity = true;
  tds::KeptTable items =
      table("items", {id, {"v", "nvarchar(10)"}}, {"id"}, {{"1", "a"}, {"2", "b"}, {"3", "c"}});
  items.uniques.push_back({"UQ_items_v", {"v"}});
  std::vector<tds::Row> source = {{"1", "a"}, {"2", "B"}, {"4", "d"}};
  if (c.refused) source.push_back({"5", "a"});
  declare(items, source);
  target_server_.keep_table(table("notes", {{"id", "int"}}, {"id"}, {}));
  auto sync = make(c.cont);

  host(c.host);
  const bool in_transaction = std::string(c.host).find("BEGIN") != std::string::npos;
  if (in_transaction) host("INSERT INTO [dbo].[notes] ([id]) VALUES (7);");
  const auto before = session();
  int begun = 0;
  for (size_t at = 0; (at = std::string(c.host).find("BEGIN", at)) != std::string::npos; ++at)
    ++begun;
  ASSERT_EQ(before.first, begun);

  auto holder = run_handle(sync.get());
  auto* progress = static_cast<Progress*>(g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->failed, c.refused ? 1 : 0) << ::testing::PrintToString(messages_of(progress));
  EXPECT_EQ(session(), before) << "@@TRANCOUNT, @@OPTIONS";
  EXPECT_EQ(target_server_.last_session().identity_insert, "");

  // Row 5 takes a value row 1 holds: refused alone, the rest goes in.
  const std::vector<tds::Row> synced = {{"1", "a"}, {"2", "B"}, {"4", "d"}};
  EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "items")), synced);
  std::string counts;
  for (const auto& line : messages_of(progress))
    if (line.find("dbo.items: ") != std::string::npos) counts = line.substr(line.find("dbo.items"));
  EXPECT_EQ(counts, std::string("dbo.items: rows inserted 1, updated 1, deleted 1") +
                        (c.refused ? ", 1 failed." : "."));
  if (!in_transaction) return;
  EXPECT_EQ(target_server_.kept_rows("dbo", "notes"), (std::vector<tds::Row>{{"7"}}));
  host(c.end);
  EXPECT_EQ(session().first, 0);
  const bool committed = std::string(c.end).find("COMMIT") != std::string::npos;
  const std::vector<tds::Row> original = {{"1", "a"}, {"2", "b"}, {"3", "c"}};
  const std::vector<tds::Row> note = {{"7"}};
  EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "items")), committed ? synced : original);
  EXPECT_EQ(target_server_.kept_rows("dbo", "notes"), committed ? note : std::vector<tds::Row>());
}

// An error in a trigger rolls back the host's transaction whatever
// XACT_ABORT says: the sync stops there, reports no row as applied, and
// writes nothing outside the transaction.
TEST_F(UserdataSessionTest, AHostTransactionTheServerRollsBackStopsTheSync) {
  tds::KeptTable items = table("items", {{"id", "int"}, {"v", "nvarchar(10)"}}, {"id"},
                               {{"1", "a"}, {"2", "b"}, {"3", "c"}});
  tds::KeptTrigger audit;
  audit.name = "TR_items_audit";
  audit.on_insert = true;
  audit.target_table = "audit";
  audit.target_columns = {"v"};
  audit.values = {{tds::KeptTriggerValue::Kind::Inserted, "v"}};
  items.triggers.push_back(audit);
  std::vector<tds::Row> source = {{"1", "a"}, {"2", "B"}};
  for (int i = 4; i < 12; ++i) source.push_back({std::to_string(i), "v" + std::to_string(i)});
  declare(items, source);
  // The audit already holds the value row 9 brings: its trigger fails.
  target_server_.keep_table(table("audit", {{"v", "nvarchar(10)"}}, {"v"}, {{"v9"}}));
  target_server_.keep_table(table("notes", {{"id", "int"}}, {"id"}, {}));
  auto sync = make(true);
  host("SET XACT_ABORT OFF; BEGIN TRANSACTION; INSERT INTO [dbo].[notes] ([id]) VALUES (7);");
  const int32_t options = session().second;
  const size_t mark = target_server_.batch_texts().size();

  auto holder = run_handle(sync.get());
  auto* progress = static_cast<Progress*>(g_object_get_data(holder.get(), "progress"));
  const auto lines = messages_of(progress);
  EXPECT_EQ(progress->failed, 1) << ::testing::PrintToString(lines);
  for (const auto& line : lines) EXPECT_EQ(line.find("rows inserted"), std::string::npos) << line;
  // The server's rollback took the host's row and every row of the sync;
  // nothing was written after it.
  EXPECT_EQ(sorted(target_server_.kept_rows("dbo", "items")),
            (std::vector<tds::Row>{{"1", "a"}, {"2", "b"}, {"3", "c"}}));
  EXPECT_TRUE(target_server_.kept_rows("dbo", "notes").empty());
  EXPECT_EQ(target_server_.kept_rows("dbo", "audit"), (std::vector<tds::Row>{{"v9"}}));
  EXPECT_EQ(session(), std::make_pair(0, options));
  // One batch of the patch, the read that found the transaction gone, the
  // clean-up: no halving after it.
  EXPECT_LE(target_server_.batch_texts().size() - mark, 5u)
      << ::testing::PrintToString(received(target_server_, mark));
}

// A session the server will not tell (a refused read, no row, NULLs):
// nothing of the patch is sent.
TEST_F(UserdataSessionTest, ASessionThatCannotBeReadSendsNothing) {
  int n = 0;
  for (const auto& how : kUnreadSessions) {
    SCOPED_TRACE(how.name);
    const std::string name = "items" + std::to_string(n++);
    tables_.clear();
    selected_.clear();
    declare(table(name, {{"id", "int"}, {"v", "nvarchar(10)"}}, {"id"}, {{"1", "a"}}),
            {{"1", "b"}, {"2", "c"}});
    script_unread_session(target_server_, tarvex::sql::HostSession::read_batch(), how);
    std::vector<std::string> sent;
    int failed = -1;
    const auto lines = run(false, &sent, &failed);
    EXPECT_EQ(failed, 1);
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find(how.says), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("session could not be read"), std::string::npos) << lines[0];
    EXPECT_TRUE(sent.empty()) << ::testing::PrintToString(sent);
    EXPECT_EQ(target_server_.kept_rows("dbo", name), (std::vector<tds::Row>{{"1", "a"}}));
    drop_transform_logs();
  }
}

const SessionCase kSessionCases[] = {
    {"AsLoggedIn", "SET NOCOUNT OFF;", false, false, ""},
    {"AsLoggedInRefused", "SET NOCOUNT OFF;", true, true, ""},
    {"XactAbortOn", "SET XACT_ABORT ON;", true, true, ""},
    {"XactAbortOnStop", "SET XACT_ABORT ON;", true, false, ""},
    {"OptionsOff", "SET QUOTED_IDENTIFIER, ANSI_PADDING OFF; SET XACT_ABORT ON;", true, true, ""},
    {"TransactionCommitted", "BEGIN TRANSACTION;", false, false, "COMMIT TRANSACTION;"},
    {"TransactionRefusedCommitted", "BEGIN TRANSACTION;", true, true, "COMMIT TRANSACTION;"},
    {"TransactionRefusedStopRolledBack", "BEGIN TRANSACTION;", true, false,
     "ROLLBACK TRANSACTION;"},
    {"TransactionXactAbortOnRefused", "SET XACT_ABORT ON; BEGIN TRANSACTION;", true, true,
     "COMMIT TRANSACTION;"},
    {"NestedTransactionRolledBack", "BEGIN TRANSACTION; BEGIN TRANSACTION;", true, true,
     "ROLLBACK TRANSACTION;"},
};

INSTANTIATE_TEST_SUITE_P(Host, UserdataSessionTest, ::testing::ValuesIn(kSessionCases),
                         [](const ::testing::TestParamInfo<SessionCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tarvex::test::transform
