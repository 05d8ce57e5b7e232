// Kept tables with sparse columns and their column set, and the exact
// comparisons a statement may ask for (COLLATE, DATALENGTH), driven by raw
// db-lib as SQL Server answers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support-tests/tds-client.h"

using namespace tarvex::test;
using namespace tarvex::test::tdsclient;
using std::nullopt;

namespace {

using Rows = std::vector<tds::Row>;

// Fixture that keeps one table per test. keep() keeps the table, starts the server and connects,
// in that order, so every test calls it before any statement. Events are cleared after init_dblib
// and again after connecting, so login messages never reach numbers().
class KeptSparse : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    init_dblib();
    clear_events();
  }
  void keep(const tds::KeptTable& table) {
    server_.keep_table(table);
    server_.start();
    db_ = connect(server_);
    ASSERT_TRUE(db_);
    clear_events();
  }
  // Clears the event log before sending, so numbers() afterwards reports only this batch's
  // messages; the result holds one outcome string per statement.
  std::vector<std::string> run(const std::string& sql) {
    clear_events();
    return statement_outcomes(db_.get(), sql);
  }
  // Collects the numbers of "msg" events only, in the order they arrived.
  static std::vector<int> numbers() {
    std::vector<int> out;
    for (const auto& e : events())
      if (e.kind == "msg") out.push_back(e.number);
    return out;
  }
  // Reads the server's kept copy of dbo.<name> directly rather than over the connection, so it
  // shows what a statement actually wrote.
  Rows rows(const std::string& name) { return server_.kept_rows("dbo", name); }

  tds::Server server_;
  Db db_;
};

// id, two sparse columns and their set.
tds::KeptTable sparse_table() {
  tds::KeptTable t;
  t.name = "sp";
  tds::KeptColumn s1{"s1", "int", true}, s2{"s2", "nvarchar(20)", true}, cs{"cs", "xml", true};
  // Only s1 and s2 are sparse; cs, the column set, is what SELECT * shows in their place.
  s1.sparse = s2.sparse = true;
  cs.column_set = true;
  t.columns = {{"id", "int"}, s1, s2, cs};
  t.key = {"id"};
  // Each row gives id, s1 and s2 only; cs is derived from them, so row 1 (s1 NULL, s2 "x") reads
  // "<s2>x</s2>" and row 3, both NULL, reads NULL.
  t.rows = {{"1", nullopt, "x"}, {"2", "7", "a<b"}, {"3", nullopt, nullopt}};
  return t;
}

TEST_F(KeptSparse, select_star_gives_the_column_set_in_place_of_the_sparse_columns) {
  keep(sparse_table());
  ASSERT_TRUE(exec(db_.get(), "SELECT * FROM [dbo].[sp];"));
  auto results = read_all(db_.get());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].names, (std::vector<std::string>{"id", "cs"}));
  // Inside the set, row 2's "a<b" has its "<" escaped as "&lt;"; the named select below returns it
  // raw.
  EXPECT_EQ(results[0].rows,
            (std::vector<std::vector<std::string>>{
                {"1", "<s2>x</s2>"}, {"2", "<s1>7</s1><s2>a&lt;b</s2>"}, {"3", "NULL"}}));
  // Named, the sparse columns are there.
  ASSERT_TRUE(exec(db_.get(), "SELECT [id], [s1], [s2] FROM [dbo].[sp] WHERE [id] = 2;"));
  results = read_all(db_.get());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].rows, (std::vector<std::vector<std::string>>{{"2", "7", "a<b"}}));
}

// Writing the set writes every sparse column (NULL where it names none);
// naming the set and a sparse column in one statement is refused (360).
TEST_F(KeptSparse, the_set_writes_the_sparse_columns_and_never_with_them) {
  keep(sparse_table());
  EXPECT_EQ(run("INSERT INTO [dbo].[sp] ([id], [cs]) VALUES (4, N'<s1>9</s1><s2>q &amp; r</s2>'), "
                "(5, NULL);"),
            std::vector<std::string>{"count 2"});
  // Writing the set rewrites every sparse column: row 2's s2 "a<b" becomes NULL because the new
  // set names s1 only.
  EXPECT_EQ(run("UPDATE [dbo].[sp] SET [cs] = N'<s1>8</s1>' WHERE [id] = 2;"),
            std::vector<std::string>{"count 1"});
  // Writing one sparse column by name keeps the other, and the set follows: row 1 becomes
  // "<s1>5</s1><s2>x</s2>".
  EXPECT_EQ(run("UPDATE [dbo].[sp] SET [s1] = 5 WHERE [id] = 1;"),
            std::vector<std::string>{"count 1"});
  EXPECT_EQ(rows("sp"), (Rows{{"1", "5", "x", "<s1>5</s1><s2>x</s2>"},
                              {"2", "8", nullopt, "<s1>8</s1>"},
                              {"3", nullopt, nullopt, nullopt},
                              {"4", "9", "q & r", "<s1>9</s1><s2>q &amp; r</s2>"},
                              {"5", nullopt, nullopt, nullopt}}));
  // Snapshot so the loop can show the refused statements changed nothing.
  const Rows before = rows("sp");
  for (const std::string sql :
       {"INSERT INTO [dbo].[sp] ([id], [s1], [cs]) VALUES (6, 1, N'<s2>y</s2>');",
        "UPDATE [dbo].[sp] SET [s2] = N'z', [cs] = NULL WHERE [id] = 1;"}) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(run(sql), std::vector<std::string>{"failed"});
    EXPECT_EQ(numbers(), std::vector<int>{360});
  }
  EXPECT_EQ(rows("sp"), before);
}

// `=` compares under the column's collation with trailing blanks not
// counting; COLLATE a binary collation and DATALENGTH tell the copies apart.
TEST_F(KeptSparse, collate_and_datalength_pick_exactly_one_copy) {
  tds::KeptTable t;
  t.name = "heap";
  t.columns = {{"v", "nvarchar(10)", true, "Latin1_General_CI_AS"},
               {"w", "varchar(10)", true, "Latin1_General_CI_AS"},
               {"b", "varbinary(4)", true}};
  t.rows = {{"a", "a", "0x01"}, {"A", "A", "0x0100"}, {"a ", "a ", "0x01"}};
  keep(t);
  // Returns 99 when no result set came back, a count no check expects, so a failed SELECT never
  // passes as 0.
  auto count = [&](const std::string& where) {
    EXPECT_TRUE(exec(db_.get(), "SELECT [v] FROM [dbo].[heap] WHERE " + where + ";"));
    auto results = read_all(db_.get());
    return results.empty() ? size_t(99) : results[0].rows.size();
  };
  // Case-insensitive, trailing blanks ignored: "a", "A" and "a " all equal N'A'.
  EXPECT_EQ(count("[v] = N'A'"), 3u);
  // BIN2 tells case apart but still ignores trailing blanks, so "a" and "a " match.
  EXPECT_EQ(count("[v] COLLATE Latin1_General_BIN2 = N'a'"), 2u);
  // DATALENGTH counts bytes: 2 for N'a', 4 for "a ", leaving only the first row.
  EXPECT_EQ(count("[v] COLLATE Latin1_General_BIN2 = N'a' AND DATALENGTH([v]) = DATALENGTH(N'a')"),
            1u);
  EXPECT_EQ(count("CAST([w] AS nvarchar(max)) COLLATE Latin1_General_BIN2 = N'a ' AND "
                  "DATALENGTH(CAST([w] AS nvarchar(max))) = DATALENGTH(N'a ')"),
            1u);
  EXPECT_EQ(count("DATALENGTH([w]) = 2"), 1u);
  // Binary equality ignores trailing zero bytes, so 0x0100 matches 0x01 and all three rows count.
  EXPECT_EQ(count("[b] = 0x01"), 3u);
  EXPECT_EQ(count("[b] = 0x0100 AND DATALENGTH([b]) = DATALENGTH(0x0100)"), 1u);
  // These filters leave only the third row, and TOP (1) caps the delete at one.
  EXPECT_EQ(run("DELETE TOP (1) FROM [dbo].[heap] WHERE [v] COLLATE Latin1_General_BIN2 = N'a ' "
                "AND DATALENGTH([v]) = DATALENGTH(N'a ') AND [b] = 0x01;"),
            std::vector<std::string>{"count 1"});
  EXPECT_EQ(rows("heap"), (Rows{{"a", "a", "0x01"}, {"A", "A", "0x0100"}}));
}

}  // namespace
