// Kept tables of the TDS test server, driven by raw db-lib: the statements
// the project sends run over the rows as SQL Server runs them.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support-tests/kept-server-test.h"

using namespace tarvex::test;
using namespace tarvex::test::tdsclient;
using std::nullopt;

namespace {

using Rows = std::vector<tds::Row>;

// Builds dbo.items with an nvarchar key "id" compared under the given collation and an int "n",
// with no rows, so each test adds its own. The default collation is case-insensitive, which many
// tests below lean on (N'A' finds "a").
tds::KeptTable items_table(const std::string& collation = "SQL_Latin1_General_CP1_CI_AS") {
  tds::KeptTable t;
  t.name = "items";
  t.columns = {{"id", "nvarchar(10)", false, collation}, {"n", "int", true}};
  t.key = {"id"};
  return t;
}

// Tests over kept tables. run clears the event log first, so numbers, texts and message report
// only the latest batch.
class KeptTables : public KeptServerTest {
 protected:
  // Each statement's outcome: "rows N", "count N", "done" or "failed".
  std::vector<std::string> run(const std::string& sql) {
    clear_events();
    return statement_outcomes(db_.get(), sql);
  }

  // The server messages of the last run, by number.
  static std::vector<int> numbers() {
    std::vector<int> out;
    for (const auto& e : events())
      if (e.kind == "msg") out.push_back(e.number);
    return out;
  }
  // The texts of the server messages of the last run.
  static std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& e : events())
      if (e.kind == "msg") out.push_back(e.text);
    return out;
  }
  // Gives the text of the first message with that number in the last run, or an empty string when
  // none came; a later message with the same number is never returned.
  static std::string message(int number) {
    for (const auto& e : events())
      if (e.kind == "msg" && e.number == number) return e.text;
    return "";
  }

  // Reads the server's kept copy directly, in the order the server keeps it, bypassing the
  // connection.
  Rows rows(const std::string& name = "items") { return server_.kept_rows("dbo", name); }

  // dbo.a and dbo.b, each of an int identity "id", empty.
  void keep_identity_tables() {
    // One definition is kept twice, first as dbo.a, then as dbo.b; only the name changes between
    // the calls.
    tds::KeptTable t;
    t.columns = {{"id", "int"}};
    t.columns[0].identity = true;
    t.key = {"id"};
    for (const char* name : {"a", "b"}) {
      t.name = name;
      server_.keep_table(t);
    }
  }
};

TEST_F(KeptTables,
       select_gives_the_rows_in_key_order_and_converted_columns_as_the_server_writes_them) {
  tds::KeptTable t;
  t.name = "prices";
  t.columns = {{"id", "int"},
               {"amount", "decimal(18,4)"},
               {"cost", "money", true},
               {"at", "datetime2(3)", true},
               {"old", "datetime", true},
               {"off", "datetimeoffset(2)", true}};
  t.key = {"id"};
  // Row 2 is declared before row 1, so the ORDER BY below, not declaration order, decides the
  // output.
  t.rows = {{"2", "1.5", "3.25", "2024-02-29 13:14:15.1234", "2024-01-01 10:00:00",
             "2024-01-01 10:00:00.125 +02:00"},
            {"1", "-0.25", nullopt, nullopt, "2024-01-01 10:00:00.002", nullopt}};
  server_.keep_table(t);
  start();
  // Style 2 prints money with four decimals ("3.2500"); style 126 prints ISO 8601 with a "T".
  const std::string select =
      "SELECT [id], CONVERT(NVARCHAR(64), [amount]) AS [amount], CONVERT(NVARCHAR(64), [cost], 2) "
      "AS [cost], CONVERT(NVARCHAR(64), [at], 126) AS [at], CONVERT(NVARCHAR(64), [old], 126) AS "
      "[old], CONVERT(NVARCHAR(64), [off]) AS [off] FROM [dbo].[prices] ORDER BY [id] ;";
  ASSERT_TRUE(exec(db_.get(), select));
  auto results = read_all(db_.get());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].names,
            (std::vector<std::string>{"id", "amount", "cost", "at", "old", "off"}));
  // Each value is rounded to its type: "13:14:15.1234" in datetime2(3) becomes ".123", the
  // datetime "10:00:00.002" becomes ".003", datetime's nearest tick, and the datetimeoffset(2)
  // ".125" becomes ".13".
  EXPECT_EQ(results[0].rows,
            (std::vector<std::vector<std::string>>{
                {"1", "-0.2500", "NULL", "NULL", "2024-01-01T10:00:00.003", "NULL"},
                {"2", "1.5000", "3.2500", "2024-02-29T13:14:15.123", "2024-01-01T10:00:00",
                 "2024-01-01 10:00:00.13 +02:00"}}));
  EXPECT_EQ(results[0].count, 2);
  // Paged, descending, and counted.
  EXPECT_EQ(run("SELECT [id] FROM [dbo].[prices] ORDER BY [id] DESC OFFSET 1 ROWS FETCH NEXT 5 "
                "ROWS ONLY;"),
            std::vector<std::string>{"rows 1"});
  EXPECT_EQ(run("SELECT * FROM [dbo].[prices] WHERE [id] = 2;"),
            std::vector<std::string>{"rows 1"});
  // COUNT(*) comes back as one row.
  EXPECT_EQ(run("SELECT COUNT(*) FROM [dbo].[prices];"), std::vector<std::string>{"rows 1"});
  // Four batches so far: the exec above and the three runs.
  EXPECT_EQ(server_.kept_batches(), 4u);
}

// id, two sparse columns and their set.
tds::KeptTable sparse_table() {
  tds::KeptTable t;
  t.name = "sp";
  tds::KeptColumn s1{"s1", "int", true}, s2{"s2", "nvarchar(20)", true}, cs{"cs", "xml", true};
  // s1 and s2 are the sparse columns; cs, the set, stands for them in SELECT *.
  s1.sparse = s2.sparse = true;
  cs.column_set = true;
  t.columns = {{"id", "int"}, s1, s2, cs};
  t.key = {"id"};
  // Rows name id, s1 and s2 only; cs is derived, so row 3, both sparse values NULL, has a NULL
  // set.
  t.rows = {{"1", nullopt, "x"}, {"2", "7", "a<b"}, {"3", nullopt, nullopt}};
  return t;
}

TEST_F(KeptTables, select_star_gives_the_column_set_in_place_of_the_sparse_columns) {
  server_.keep_table(sparse_table());
  start();
  ASSERT_TRUE(exec(db_.get(), "SELECT * FROM [dbo].[sp];"));
  auto results = read_all(db_.get());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].names, (std::vector<std::string>{"id", "cs"}));
  // Row 2's "<" is escaped to "&lt;" inside the set's XML; named below, s2 comes back raw.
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
TEST_F(KeptTables, the_set_writes_the_sparse_columns_and_never_with_them) {
  server_.keep_table(sparse_table());
  start();
  EXPECT_EQ(run("INSERT INTO [dbo].[sp] ([id], [cs]) VALUES (4, N'<s1>9</s1><s2>q &amp; r</s2>'), "
                "(5, NULL);"),
            std::vector<std::string>{"count 2"});
  // Writing the set rewrites every sparse column: row 2 ends with s2 NULL because the new set
  // names only s1.
  EXPECT_EQ(run("UPDATE [dbo].[sp] SET [cs] = N'<s1>8</s1>' WHERE [id] = 2;"),
            std::vector<std::string>{"count 1"});
  // A sparse column written by name leaves the other as it was and the set follows: row 1 ends
  // "<s1>5</s1><s2>x</s2>".
  EXPECT_EQ(run("UPDATE [dbo].[sp] SET [s1] = 5 WHERE [id] = 1;"),
            std::vector<std::string>{"count 1"});
  // Row 4 shows the set's "&amp;" stored in s2 as a plain "&".
  EXPECT_EQ(rows("sp"), (Rows{{"1", "5", "x", "<s1>5</s1><s2>x</s2>"},
                              {"2", "8", nullopt, "<s1>8</s1>"},
                              {"3", nullopt, nullopt, nullopt},
                              {"4", "9", "q & r", "<s1>9</s1><s2>q &amp; r</s2>"},
                              {"5", nullopt, nullopt, nullopt}}));
  // Snapshot so the loop can show that neither refused statement changed a row.
  const Rows before = rows("sp");
  for (const std::string sql :
       {"INSERT INTO [dbo].[sp] ([id], [s1], [cs]) VALUES (6, 1, N'<s2>y</s2>');",
        "UPDATE [dbo].[sp] SET [s2] = N'z', [cs] = NULL WHERE [id] = 1;"}) {
    SCOPED_TRACE(sql);
    // Each statement names the set and a sparse column together, and gives 360 alone.
    EXPECT_EQ(run(sql), std::vector<std::string>{"failed"});
    EXPECT_EQ(numbers(), std::vector<int>{360});
  }
  EXPECT_EQ(rows("sp"), before);
}

// `=` compares under the column's collation with trailing blanks not
// counting; COLLATE a binary collation and DATALENGTH tell the copies apart.
TEST_F(KeptTables, collate_and_datalength_pick_exactly_one_copy) {
  tds::KeptTable t;
  t.name = "heap";
  t.columns = {{"v", "nvarchar(10)", true, "Latin1_General_CI_AS"},
               {"w", "varchar(10)", true, "Latin1_General_CI_AS"},
               {"b", "varbinary(4)", true}};
  t.rows = {{"a", "a", "0x01"}, {"A", "A", "0x0100"}, {"a ", "a ", "0x01"}};
  server_.keep_table(t);
  start();
  // Yields 99 when no result came back, so a failed SELECT never passes as a count of 0.
  auto count = [&](const std::string& where) {
    EXPECT_TRUE(exec(db_.get(), "SELECT [v] FROM [dbo].[heap] WHERE " + where + ";"));
    auto results = read_all(db_.get());
    return results.empty() ? size_t(99) : results[0].rows.size();
  };
  // Under the CI collation with trailing blanks ignored, all three of "a", "A" and "a " match.
  EXPECT_EQ(count("[v] = N'A'"), 3u);
  // BIN2 splits case but still ignores trailing blanks: "a" and "a " match, "A" does not.
  EXPECT_EQ(count("[v] COLLATE Latin1_General_BIN2 = N'a'"), 2u);
  // DATALENGTH counts bytes, 2 for N'a' and 4 for "a ", so only the first row is left.
  EXPECT_EQ(count("[v] COLLATE Latin1_General_BIN2 = N'a' AND DATALENGTH([v]) = DATALENGTH(N'a')"),
            1u);
  // w is varchar; cast to nvarchar, its byte length compares with N'a ' (4 bytes), leaving only
  // the third row.
  EXPECT_EQ(count("CAST([w] AS nvarchar(max)) COLLATE Latin1_General_BIN2 = N'a ' AND "
                  "DATALENGTH(CAST([w] AS nvarchar(max))) = DATALENGTH(N'a ')"),
            1u);
  // As varchar, "a " is 2 bytes while "a" and "A" are 1.
  EXPECT_EQ(count("DATALENGTH([w]) = 2"), 1u);
  // Trailing zero bytes do not count in binary equality, so 0x0100 matches 0x01 too.
  EXPECT_EQ(count("[b] = 0x01"), 3u);
  // DATALENGTH picks the one two-byte value out of the three matches.
  EXPECT_EQ(count("[b] = 0x0100 AND DATALENGTH([b]) = DATALENGTH(0x0100)"), 1u);
  EXPECT_EQ(run("DELETE TOP (1) FROM [dbo].[heap] WHERE [v] COLLATE Latin1_General_BIN2 = N'a ' "
                "AND DATALENGTH([v]) = DATALENGTH(N'a ') AND [b] = 0x01;"),
            std::vector<std::string>{"count 1"});
  // The delete matched only the "a " row; the other two stay.
  EXPECT_EQ(rows("heap"), (Rows{{"a", "a", "0x01"}, {"A", "A", "0x0100"}}));
}

// A multi-row INSERT goes in whole or not at all; a key is compared under
// its column's collation, trailing blanks never counting.
TEST_F(KeptTables, a_key_that_the_collation_finds_taken_refuses_the_whole_insert) {
  // Each case keeps one row with key held, then inserts a row N'new' and a row with key added;
  // duplicate says whether the collation finds added equal to held. CI_AI equates "résumé" with
  // "RESUME", CI_AS keeps accents apart, BIN2 splits case yet "a  " still equals "a", and CS_AS
  // finds "x " equal to "x".
  struct Case {
    const char* collation;
    const char* held;
    const char* added;
    bool duplicate;
  } cases[] = {
      {"SQL_Latin1_General_CP1_CI_AS", "abc", "ABC", true},
      {"Latin1_General_CS_AS", "abc", "ABC", false},
      {"Latin1_General_CI_AI", "résumé", "RESUME", true},
      {"Latin1_General_CI_AS", "résumé", "resume", false},
      {"Latin1_General_BIN2", "a", "A", false},
      {"Latin1_General_BIN2", "a", "a  ", true},
      {"Latin1_General_CS_AS", "x ", "x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.collation) + " " + c.held + " / " + c.added);
    // A fresh server per case, since the collation is fixed when the table is kept; the fixture's
    // server_ plays no part here.
    tds::Server server;
    auto t = items_table(c.collation);
    t.rows = {{c.held, "1"}};
    server.keep_table(t);
    server.start();
    Db db = connect(server);
    ASSERT_TRUE(db);
    clear_events();
    // N'new' comes first, so a refusal must undo it as well: the kept rows stay at 1, not 2.
    const std::string insert =
        std::string("INSERT INTO [dbo].[items] ([id], [n]) VALUES\n(N'new', 2),\n(N'") + c.added +
        "', 3);";
    // exec reports failure exactly when the insert is refused.
    EXPECT_EQ(exec(db.get(), insert), !c.duplicate);
    // Drains every remaining result so the connection is idle before the checks.
    while (dbresults(db.get()) != NO_MORE_RESULTS) {
    }
    EXPECT_EQ(server.kept_rows("dbo", "items").size(), c.duplicate ? 1u : 3u);
    // A refused insert gives 2627, followed by 3621.
    EXPECT_EQ(saw("msg", 2627), c.duplicate);
    if (c.duplicate) {
      EXPECT_TRUE(saw("msg", 3621));
    }
  }
}

// Both keys are new; they clash only with each other under the CI collation.
TEST_F(KeptTables, two_rows_of_one_statement_that_the_collation_finds_equal_refuse_it) {
  server_.keep_table(items_table());
  start();
  EXPECT_EQ(run("INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'abc', 1), (N'ABC', 2);"),
            std::vector<std::string>{"failed"});
  // The message names PK_items and quotes "(ABC)", the second row's value, the one found taken.
  EXPECT_NE(message(2627).find("PK_items"), std::string::npos) << message(2627);
  EXPECT_NE(message(2627).find("(ABC)"), std::string::npos) << message(2627);
  // The first row was undone with the second.
  EXPECT_TRUE(rows().empty());
}

TEST_F(KeptTables, the_batch_goes_on_after_a_refused_statement) {
  auto t = items_table();
  // Makes n NOT NULL for this test, so the NULL writes below are refused.
  t.columns[1].nullable = false;
  t.rows = {{"a", "1"}};
  server_.keep_table(t);
  start();
  // In order: N'A' equals the held "a" and is refused; NULL for n is refused; c and d go in; WHERE
  // N'A' finds "a" and sets 9; NULL for n is refused again; N'D ' finds "d", case and trailing
  // blank ignored; N'zz' matches nothing and counts 0 without an error.
  EXPECT_EQ(run("INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'A', 2);\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'b', NULL);\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'c', 3), (N'd', 4);\n"
                "UPDATE [dbo].[items] SET [n] = 9 WHERE [id] = N'A';\n"
                "UPDATE [dbo].[items] SET [n] = NULL WHERE [id] = N'a';\n"
                "DELETE FROM [dbo].[items] WHERE [id] = N'D ';\n"
                "DELETE FROM [dbo].[items] WHERE [id] = N'zz';"),
            (std::vector<std::string>{"failed", "failed", "count 2", "count 1", "failed", "count 1",
                                      "count 0"}));
  // Each refusal gives its own number followed by 3621; a count of 0 gives no message.
  EXPECT_EQ(numbers(), (std::vector<int>{2627, 3621, 515, 3621, 515, 3621}));
  EXPECT_EQ(message(515),
            "Cannot insert the value NULL into column 'n', table 'master.dbo.items'; column does "
            "not allow nulls. INSERT fails.");
  // "d" was deleted and "a" kept its 9, since the NULL update was refused.
  EXPECT_EQ(rows(), (Rows{{"a", "9"}, {"c", "3"}}));
}

TEST_F(KeptTables, under_xact_abort_an_error_rolls_the_transaction_back_and_ends_the_batch) {
  server_.keep_table(items_table());
  start();
  // Under XACT_ABORT the duplicate N'A' ends the batch: only four outcomes come back, and the
  // third INSERT, the COMMIT and SET XACT_ABORT OFF never run.
  EXPECT_EQ(run("SET XACT_ABORT ON;\nBEGIN TRANSACTION;\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'a', 1);\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'A', 2);\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'b', 3);\n"
                "COMMIT TRANSACTION;\nSET XACT_ABORT OFF;"),
            (std::vector<std::string>{"done", "done", "count 1", "failed"}));
  // The first insert went back with the transaction.
  EXPECT_TRUE(rows().empty());
  // The setting stays on for the connection; a good batch commits.
  EXPECT_EQ(run("BEGIN TRANSACTION;\nINSERT INTO [dbo].[items] ([id], [n]) VALUES (N'a', 1);\n"
                "COMMIT TRANSACTION;"),
            (std::vector<std::string>{"done", "count 1", "done"}));
  EXPECT_EQ(rows(), (Rows{{"a", "1"}}));
  // No transaction is open now, so COMMIT is refused with 3902 alone.
  EXPECT_EQ(run("COMMIT TRANSACTION;"), std::vector<std::string>{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{3902});
}

TEST_F(KeptTables, a_transaction_left_open_is_rolled_back_when_there_is_one) {
  server_.keep_table(items_table());
  start();
  EXPECT_EQ(run("BEGIN TRANSACTION; INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'a', 1);"),
            (std::vector<std::string>{"done", "count 1"}));
  // Run twice: the first round rolls back the open transaction, the second finds @@TRANCOUNT 0,
  // skips the ROLLBACK and must still give no message.
  for (int round = 0; round < 2; round++) {
    EXPECT_EQ(run("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\nSET XACT_ABORT OFF;"),
              (std::vector<std::string>{"done", "done"}));
    EXPECT_TRUE(numbers().empty());
    EXPECT_TRUE(rows().empty());
  }
}

TEST_F(KeptTables, a_connection_that_ends_rolls_its_open_transaction_back) {
  server_.keep_table(items_table());
  start();
  EXPECT_EQ(run("BEGIN TRANSACTION; INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'a', 1);"),
            (std::vector<std::string>{"done", "count 1"}));
  EXPECT_EQ(rows().size(), 1u);
  // Closing the client ends the connection with its transaction still open.
  db_.reset();
  // Stopping joins the connection's thread, which has seen the end.
  server_.stop();
  EXPECT_TRUE(rows().empty());
}

TEST_F(KeptTables, a_referenced_key_is_neither_deleted_nor_changed_and_a_reference_needs_its_row) {
  auto parent = items_table();
  parent.rows = {{"p1", "1"}, {"p2", "2"}};
  server_.keep_table(parent);
  tds::KeptTable child;
  child.name = "children";
  child.columns = {{"id", "int"}, {"parent", "nvarchar(10)", true}};
  child.key = {"id"};
  child.foreign_keys = {{"FK_children_items", {"parent"}, "dbo", "items", {"id"}}};
  // Child row 1 refers to "P1", which the parent's case-insensitive key finds as "p1"; child row 2
  // refers to nothing.
  child.rows = {{"1", "P1"}, {"2", nullopt}};
  server_.keep_table(child);
  start();
  // Deleting "p1" or renaming it to "p9" is refused while "P1" refers to it; renaming it to N'P1'
  // keeps the same key under the collation, so it goes; "p2" has no child and is deleted; a child
  // naming the gone "p2" is refused; a NULL reference needs no parent row.
  EXPECT_EQ(
      run("DELETE FROM [dbo].[items] WHERE [id] = N'p1';\n"
          "UPDATE [dbo].[items] SET [id] = N'p9' WHERE [id] = N'p1';\n"
          "UPDATE [dbo].[items] SET [id] = N'P1', [n] = 5 WHERE [id] = N'p1';\n"
          "DELETE FROM [dbo].[items] WHERE [id] = N'p2';\n"
          "INSERT INTO [dbo].[children] ([id], [parent]) VALUES (3, N'p2');\n"
          "INSERT INTO [dbo].[children] ([id], [parent]) VALUES (4, N'P1'), (5, NULL);"),
      (std::vector<std::string>{"failed", "failed", "count 1", "count 1", "failed", "count 2"}));
  // Each of the three refusals gives 547 followed by 3621.
  EXPECT_EQ(numbers(), (std::vector<int>{547, 3621, 547, 3621, 547, 3621}));
  // message returns the first 547 of the batch, the DELETE's.
  EXPECT_EQ(message(547),
            "The DELETE statement conflicted with the REFERENCE constraint \"FK_children_items\". "
            "The conflict occurred in database \"master\", table \"dbo.children\", column "
            "'parent'.");
  // Only the key, now spelled "P1", with n 5, remains.
  EXPECT_EQ(rows(), (Rows{{"P1", "5"}}));
}

TEST_F(KeptTables, an_update_to_a_taken_key_is_refused) {
  auto t = items_table();
  t.rows = {{"a", "1"}, {"b", "2"}};
  server_.keep_table(t);
  start();
  // N'B' equals the held "b" under the CI collation, so the first update is refused; N'c' is free.
  EXPECT_EQ(run("UPDATE [dbo].[items] SET [id] = N'B' WHERE [id] = N'a';\n"
                "UPDATE [dbo].[items] SET [id] = N'c' WHERE [id] = N'a';"),
            (std::vector<std::string>{"failed", "count 1"}));
  EXPECT_EQ(numbers(), (std::vector<int>{2627, 3621}));
  // Rows come in key order, "b" before "c".
  EXPECT_EQ(rows(), (Rows{{"b", "2"}, {"c", "1"}}));
}

TEST_F(KeptTables, explicit_identity_values_need_the_switch) {
  tds::KeptTable t;
  t.name = "counted";
  t.columns = {{"id", "int"}, {"n", "int", true}};
  t.columns[0].identity = true;
  // Generated ids start at 100.
  t.columns[0].seed = 100;
  t.key = {"id"};
  server_.keep_table(t);
  server_.keep_table(items_table());
  start();
  // An explicit id without the switch is refused; the next two rows get 100 and 101; with the
  // switch on, 7 goes in but a row without an id is refused; items has no identity column, so
  // switching it is refused; switched off, the next row gets 102, since the explicit 7, below the
  // counter, does not move it; an identity column is never updated.
  EXPECT_EQ(run("INSERT INTO [dbo].[counted] ([id], [n]) VALUES (7, 1);\n"
                "INSERT INTO [dbo].[counted] ([n]) VALUES (2), (3);\n"
                "SET IDENTITY_INSERT [dbo].[counted] ON;\n"
                "INSERT INTO [dbo].[counted] ([id], [n]) VALUES (7, 4);\n"
                "INSERT INTO [dbo].[counted] ([n]) VALUES (5);\n"
                "SET IDENTITY_INSERT [dbo].[items] ON;\n"
                "SET IDENTITY_INSERT [dbo].[counted] OFF;\n"
                "INSERT INTO [dbo].[counted] ([n]) VALUES (6);\n"
                "UPDATE [dbo].[counted] SET [id] = 1 WHERE [id] = 7;"),
            (std::vector<std::string>{"failed", "count 2", "done", "count 1", "failed", "failed",
                                      "done", "count 1", "failed"}));
  // Only these four numbers come; none is followed by 3621.
  EXPECT_EQ(numbers(), (std::vector<int>{544, 545, 8106, 8102}));
  // Key order puts the explicit 7 first.
  EXPECT_EQ(rows("counted"), (Rows{{"7", "4"}, {"100", "2"}, {"101", "3"}, {"102", "6"}}));
}

TEST_F(KeptTables, literals_are_read_as_the_project_writes_them) {
  tds::KeptTable t;
  t.name = "values";
  t.columns = {{"id", "int"},
               {"s", "nvarchar(max)", true},
               {"b", "varbinary(8)", true},
               {"d", "decimal(18,2)", true},
               {"f", "float", true},
               {"t", "datetime2(3)", true}};
  t.key = {"id"};
  server_.keep_table(t);
  start();
  // Literals as the project writes them: a doubled quote, NCHAR(0) inside a string, the empty
  // binary 0x, decimals and a datetime2 past its precision.
  EXPECT_EQ(run("INSERT INTO [dbo].[values] ([id], [s], [b], [d], [f], [t]) VALUES\n"
                "(1, N'O''Brien', 0x00FF, 1.235, -1.5E+20, N'2024-02-29T13:14:15.1236'),\n"
                "(-2, N'a' + NCHAR(0) + N'b', 0x, -0.004, 0, NULL),\n"
                "(3, CAST(N'x' + N'y' AS nvarchar(max)), NULL, NULL, NULL, NULL);"),
            std::vector<std::string>{"count 3"});
  // Stored values: "-2" comes first in key order; the embedded NUL is kept, three bytes in all; 0x
  // is an empty value, not NULL; decimal(18,2) rounds 1.235 to "1.24" and -0.004 to "0.00"; the
  // float prints "-1.5e+20"; ".1236" rounds to ".124", and the "T" becomes a space.
  EXPECT_EQ(rows("values"),
            (Rows{{"-2", std::string("a\0b", 3), "0x", "0.00", "0", nullopt},
                  {"1", "O'Brien", "0x00FF", "1.24", "-1.5e+20", "2024-02-29 13:14:15.124"},
                  {"3", "xy", nullopt, nullopt, nullopt, nullopt}}));
  // What does not fit is refused as the server refuses it (a value too
  // long under ANSI_WARNINGS ON, which the login leaves OFF).
  EXPECT_EQ(run("SET ANSI_WARNINGS ON;"), std::vector<std::string>{"done"});
  // The three inserts put a string into a binary column, nine bytes into varbinary(8) and a word
  // into an int; each gives its own number followed by 3621. All use id 4, which never clashes
  // since none goes in.
  EXPECT_EQ(run("INSERT INTO [dbo].[values] ([id], [b]) VALUES (4, N'text');\n"
                "INSERT INTO [dbo].[values] ([id], [b]) VALUES (4, 0x000102030405060708);\n"
                "INSERT INTO [dbo].[values] ([id]) VALUES (N'four');"),
            (std::vector<std::string>{"failed", "failed", "failed"}));
  EXPECT_EQ(numbers(), (std::vector<int>{257, 3621, 2628, 3621, 245, 3621}));
}

TEST_F(KeptTables, binary_keys_differ_past_a_zero_byte_and_ignore_trailing_zeros) {
  tds::KeptTable t;
  t.name = "blobs";
  t.columns = {{"k", "varbinary(8)"}};
  t.key = {"k"};
  t.rows = {{"0x00000001"}};
  server_.keep_table(t);
  start();
  // 0x00000002 differs from the held key after its zero bytes, so it goes in; 0x0000000100 is the
  // held key plus a trailing zero byte, which binary comparison ignores, so it is refused.
  EXPECT_EQ(run("INSERT INTO [dbo].[blobs] ([k]) VALUES (0x00000002);\n"
                "INSERT INTO [dbo].[blobs] ([k]) VALUES (0x0000000100);"),
            (std::vector<std::string>{"count 1", "failed"}));
  EXPECT_EQ(rows("blobs"), (Rows{{"0x00000001"}, {"0x00000002"}}));
}

// A varchar or varbinary column keeps the ANSI_PADDING in force when
// CREATE TABLE or ALTER TABLE ADD made it: made under OFF, it keeps no
// trailing blank or zero byte of a value an INSERT or UPDATE writes,
// whatever the session says by then; made under ON, it keeps them all,
// under OFF too. nvarchar and the max types always keep them.
TEST_F(KeptTables, a_column_keeps_the_ansi_padding_it_was_made_under) {
  server_.keep_table(items_table());
  start();
  // Columns in order id, v, b, n, m; the ALTERs below add w and x after them.
  const std::string columns =
      " ([id] int NOT NULL PRIMARY KEY, [v] varchar(10) NULL, [b] varbinary(4) NULL, "
      "[n] nvarchar(10) NULL, [m] varchar(max) NULL)";
  // A db-lib login starts with ANSI_PADDING OFF.
  ASSERT_FALSE(server_.last_session().ansi_padding);
  // made_off is created while the login's OFF is still in force.
  EXPECT_EQ(run("CREATE TABLE [dbo].[made_off]" + columns + ";"),
            (std::vector<std::string>{"done"}));
  // made_on's first five columns get ON; w and x are added after SET OFF, so they get OFF.
  EXPECT_EQ(run("SET ANSI_PADDING ON;\nCREATE TABLE [dbo].[made_on]" + columns +
                ";\nSET ANSI_PADDING OFF;\nALTER TABLE [dbo].[made_on] ADD [w] varchar(10) NULL, "
                "[x] varbinary(4) NULL;"),
            (std::vector<std::string>{"done", "done", "done", "done"}));
  // made_off gets w and x under ON.
  EXPECT_EQ(run("SET ANSI_PADDING ON;\nALTER TABLE [dbo].[made_off] ADD [w] varchar(10) NULL, "
                "[x] varbinary(4) NULL;"),
            (std::vector<std::string>{"done", "done"}));
  for (const char* name : {"made_off", "made_on"}) {
    SCOPED_TRACE(name);
    // Compared through std::string so the texts, not the pointers, are compared.
    const bool off = name == std::string("made_off");
    auto table = server_.kept_table("dbo", name);
    ASSERT_TRUE(table);
    std::vector<bool> kept;
    // The flag is recorded on every column, int and nvarchar included, though only varchar and
    // varbinary act on it.
    for (const auto& c : table->columns) kept.push_back(c.ansi_padding);
    // The added columns were made under the other setting.
    EXPECT_EQ(kept, (std::vector<bool>{!off, !off, !off, !off, !off, off, off}));
    // Written under either setting of the session.
    for (const char* padding : {"ON", "OFF"}) {
      SCOPED_TRACE(padding);
      // Empties the table between the two rounds; its outcome is not checked.
      run("DELETE FROM [dbo].[" + std::string(name) + "];");
      // Row 2 is written by the INSERT and then changed by the UPDATE, so both paths are checked
      // under each session setting.
      EXPECT_EQ(run(std::string("SET ANSI_PADDING ") + padding + ";\nINSERT INTO [dbo].[" + name +
                    "] ([id], [v], [b], [n], [m], [w], [x]) VALUES (1, 'a  ', 0x610000, N'a  ', "
                    "'a  ', 'a  ', 0x6100), (2, '   ', 0x0000, N' ', ' ', 'bb ', 0x00);\n"
                    "UPDATE [dbo].[" +
                    name + "] SET [v] = 'bb ', [w] = 'c ' WHERE [id] = 2;"),
                (std::vector<std::string>{"done", "count 2", "count 1"}))
          << ::testing::PrintToString(texts());
      // Made under ON, v, b, n and m keep every trailing blank and zero byte; w and x, made under
      // OFF, lose theirs, so x's 0x00 becomes the empty "0x" and w's "c " becomes "c".
      const Rows made_on = {{"1", "a  ", "0x610000", "a  ", "a  ", "a", "0x61"},
                            {"2", "bb ", "0x0000", " ", " ", "c", "0x"}};
      // Made under OFF, v loses its blanks and b its zeros (0x0000 becomes "0x"); n and m,
      // nvarchar and max, keep them; w and x, made under ON, keep them too.
      const Rows made_off = {{"1", "a", "0x61", "a  ", "a  ", "a  ", "0x6100"},
                             {"2", "bb", "0x", " ", " ", "c ", "0x00"}};
      EXPECT_EQ(rows(name), off ? made_off : made_on);
    }
  }
  // A SET later in the same batch comes too late for the table.
  run("SET ANSI_PADDING OFF;");
  // CREATE TABLE runs before the SET in the same batch, so the table gets OFF although the session
  // ends ON.
  EXPECT_EQ(run("CREATE TABLE [dbo].[made_before] ([id] int NOT NULL PRIMARY KEY, [v] varchar(10) "
                "NULL);\nSET ANSI_PADDING ON;"),
            (std::vector<std::string>{"done", "done"}));
  EXPECT_TRUE(server_.last_session().ansi_padding);
  auto before = server_.kept_table("dbo", "made_before");
  ASSERT_TRUE(before);
  // columns[1] is v.
  EXPECT_FALSE(before->columns[1].ansi_padding);
}

TEST_F(KeptTables,
       anything_else_on_a_kept_table_is_refused_by_name_and_other_batches_go_to_the_rules) {
  server_.keep_table(items_table());
  // A scripted rule for batches no kept table takes, answering one int row.
  server_.on_batch("SELECT 1").result({{"x", "int"}}).row({"1"});
  start();
  // TRUNCATE on a kept table is refused by name with 50000, and the batch goes on to the SELECT.
  EXPECT_EQ(run("TRUNCATE TABLE [dbo].[items];\nSELECT [id] FROM [dbo].[items];"),
            (std::vector<std::string>{"failed", "rows 0"}));
  EXPECT_NE(message(50000).find("TRUNCATE TABLE [dbo].[items]"), std::string::npos)
      << message(50000);
  EXPECT_EQ(run("SELECT 1"), std::vector<std::string>{"rows 1"});
  // The transfer's trigger switches: a kept table has no trigger.
  EXPECT_EQ(run("DISABLE TRIGGER ALL ON [dbo].[items];\nENABLE TRIGGER ALL ON [dbo].[items];"),
            (std::vector<std::string>{"done", "done"}));
  // A table that is not kept and has no rule gets 50000 with "no scripted reply".
  EXPECT_EQ(run("SELECT [id] FROM [dbo].[other];"), std::vector<std::string>{"failed"});
  EXPECT_NE(message(50000).find("no scripted reply"), std::string::npos);
  // Only the two batches naming dbo.items count as kept batches; SELECT 1 and the batch on
  // dbo.other went elsewhere.
  EXPECT_EQ(server_.kept_batches(), 2u);
}

TEST_F(KeptTables, a_rule_added_after_the_table_wins_over_it_and_one_added_before_does_not) {
  // Matches any batch, but it was added before the table, so the kept table answers batches on
  // items.
  server_.on_pattern("(?s).").result({{"x", "int"}}).row({"1"}).row({"2"});
  server_.keep_table(items_table());
  // Added after the table, this rule takes the INSERT naming N'boom' and drops the connection.
  server_.on_pattern("N'boom'").drop();
  start();
  EXPECT_EQ(run("SELECT [id] FROM [dbo].[items];"), std::vector<std::string>{"rows 0"});
  // Not a kept-table batch, so the catch-all answers with its two rows.
  EXPECT_EQ(run("SELECT 2"), std::vector<std::string>{"rows 2"});
  EXPECT_EQ(run("INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'boom', 1);"),
            std::vector<std::string>{"failed"});
  // The drop leaves the connection dead, and the row was never written.
  EXPECT_TRUE(dbdead(db_.get()));
  EXPECT_TRUE(rows().empty());
}

TEST_F(KeptTables, a_script_declares_a_kept_table) {
  server_.load_script(
      "table <<END\n"
      "name dbo.items\n"
      "column id nvarchar(10) key collate Latin1_General_CS_AS\n"
      "column n int null\n"
      "row abc 1\n"
      "row \"x y\" NULL\n"
      "END\n"
      "batch SELECT 1\n"
      "result\n"
      "column x int\n"
      "row 1\n");
  start();
  // The key collates CS_AS, so "ABC" is a new key beside "abc".
  EXPECT_EQ(run("INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'ABC', 2);"),
            std::vector<std::string>{"count 1"});
  // The quoted "x y" keeps its blank and the bare NULL reads as a null value; key order puts "ABC"
  // before "abc".
  EXPECT_EQ(rows(), (Rows{{"ABC", "2"}, {"abc", "1"}, {"x y", nullopt}}));
  EXPECT_EQ(run("SELECT 1"), std::vector<std::string>{"rows 1"});
  // An unknown word after a column's type makes load_script throw.
  EXPECT_THROW(server_.load_script("table <<END\nname dbo.t\ncolumn a int wide\nEND\n"),
               tds::ScriptError);
}

// ------------------------------------------------------------ what a table forbids

tds::KeptTable orders_table() {
  tds::KeptTable t;
  t.name = "orders";
  t.columns = {{"id", "int"},
               {"qty", "int", true},
               {"price", "money", true},
               {"total", "money"},
               {"half", "int"},
               {"share", "decimal(10,4)"},
               {"first", "nvarchar(40)", true},
               {"last", "nvarchar(40)", true},
               {"full", "nvarchar(81)"},
               {"third", "decimal(10,4)"},
               {"rest", "int"}};
  // Indexes follow the list above: 3 total, 4 half, 5 share, 8 full, 9 third, 10 rest; only total
  // is marked persisted.
  t.columns[3].computed = "([qty]*[price])";
  t.columns[3].persisted = true;
  // Integer division truncates toward zero, so qty -3 gives -1 and 7 gives 3.
  t.columns[4].computed = "[qty] / 2";
  t.columns[5].computed = "([price] - 0.5) / [qty]";
  t.columns[8].computed = "[first] + N' ' + [last]";
  t.columns[9].computed = "[qty] * 1.0 / 3";
  // Unary minus applies before %, and the remainder takes the dividend's sign: -7 % 3 is -1, -(-3)
  // % 3 is 0.
  t.columns[10].computed = "-[qty] % 3";
  t.key = {"id"};
  return t;
}

TEST_F(KeptTables, computed_columns_hold_their_value_and_refuse_to_be_written) {
  auto t = orders_table();
  // The row names only the five written columns; the six computed ones are derived from them.
  t.rows = {{"1", "2", "1.25", "Ann", "Lee"}};
  server_.keep_table(t);
  start();
  // The INSERT without a column list fills the written columns in order (id, qty, price, first,
  // last), skipping the computed ones.
  EXPECT_EQ(run("INSERT INTO [dbo].[orders] ([id], [qty], [price], [first], [last]) VALUES\n"
                "(2, 3, 2.50, N'Bo', N'Day'), (3, -3, 0.5, NULL, N'x');\n"
                "INSERT INTO [dbo].[orders] VALUES (4, 7, 1, N'a', N'b');\n"
                "UPDATE [dbo].[orders] SET [qty] = 4, [first] = N'Al' WHERE [id] = 1;"),
            (std::vector<std::string>{"count 2", "count 1", "count 1"}));
  EXPECT_TRUE(numbers().empty());
  // Row 1 after the update (qty 4, price 1.25): total 5.0000, half 2, share (1.25 - 0.5) / 4 =
  // 0.1875, third 1.3333, rest -1. Row 3's full is NULL because its first is NULL.
  EXPECT_EQ(
      rows("orders"),
      (Rows{{"1", "4", "1.2500", "5.0000", "2", "0.1875", "Al", "Lee", "Al Lee", "1.3333", "-1"},
            {"2", "3", "2.5000", "7.5000", "1", "0.6667", "Bo", "Day", "Bo Day", "1.0000", "0"},
            {"3", "-3", "0.5000", "-1.5000", "-1", "0.0000", nullopt, "x", nullopt, "-1.0000", "0"},
            {"4", "7", "1.0000", "7.0000", "3", "0.0714", "a", "b", "a b", "2.3333", "-1"}}));
  // A SELECT reads them as any column.
  ASSERT_TRUE(exec(db_.get(), "SELECT [total], [full] FROM [dbo].[orders] WHERE [id] = 2;"));
  auto results = read_all(db_.get());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].rows, (std::vector<std::vector<std::string>>{{"7.5000", "Bo Day"}}));
  // Naming one in an INSERT or an UPDATE is refused, whatever the value.
  EXPECT_EQ(run("INSERT INTO [dbo].[orders] ([id], [qty], [total]) VALUES (5, 1, 1);\n"
                "INSERT INTO [dbo].[orders] ([id], [full]) VALUES (5, DEFAULT);\n"
                "UPDATE [dbo].[orders] SET [qty] = 1, [total] = 9 WHERE [id] = 1;\n"
                "UPDATE [dbo].[orders] SET [share] = NULL WHERE [id] = 1;"),
            (std::vector<std::string>{"failed", "failed", "failed", "failed"}));
  // 271 comes alone, with no 3621 after it; message gives the first, which names total.
  EXPECT_EQ(numbers(), (std::vector<int>{271, 271, 271, 271}));
  EXPECT_EQ(message(271),
            "The column \"total\" cannot be modified because it is either a computed column or is "
            "the result of a UNION operator.");
  // A value the expression cannot make refuses the statement.
  EXPECT_EQ(run("INSERT INTO [dbo].[orders] ([id], [qty], [price]) VALUES (6, 1, 1), (7, 0, 1);\n"
                "UPDATE [dbo].[orders] SET [qty] = 0 WHERE [id] = 2;"),
            (std::vector<std::string>{"failed", "failed"}));
  // qty 0 makes share's division by [qty] fail, so the two-row insert loses its good row too, and
  // the update is undone.
  EXPECT_EQ(numbers(), (std::vector<int>{8134, 3621, 8134, 3621}));
  EXPECT_EQ(rows("orders").size(), 4u);
  // Row 2 still has qty 3.
  EXPECT_EQ(rows("orders")[1][1], "3");
}

TEST_F(KeptTables, a_computed_expression_is_read_at_declaration) {
  // A dangling operator, an unknown column, an unclosed parenthesis, two operands without an
  // operator and an unclosed string; each is rejected when keep_table reads it, before any server
  // starts.
  for (const char* bad : {"[qty] *", "[nope] + 1", "([qty]", "[qty] 2", "N'open"}) {
    SCOPED_TRACE(bad);
    tds::Server server;
    auto t = orders_table();
    t.columns[3].computed = bad;
    EXPECT_THROW(server.keep_table(t), std::invalid_argument);
  }
}

TEST_F(KeptTables, rowversion_values_come_from_one_counter_and_are_never_written) {
  tds::KeptTable t;
  t.name = "acct";
  t.columns = {{"id", "int"}, {"n", "int", true}, {"rv", "rowversion"}};
  t.key = {"id"};
  // Row 1 gives no rowversion and gets one from the counter; row 2 brings its own, which is kept
  // as given.
  t.rows = {{"1", "10"}, {"2", "20", "0x0000000000010000"}};
  server_.keep_table(t);
  // other is kept from the same definition with no rows and draws on the same counter.
  tds::KeptTable other = t;
  other.name = "other";
  other.rows.clear();
  server_.keep_table(other);
  start();
  const Rows before = rows("acct");
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[1][2], "0x0000000000010000");
  EXPECT_EQ(before[0][2], "0x00000000000007D1");  // the first value after 2000
  EXPECT_EQ(run("INSERT INTO [dbo].[acct] ([id], [n]) VALUES (3, 30);\n"
                "INSERT INTO [dbo].[other] ([id], [n], [rv]) VALUES (1, 1, DEFAULT);\n"
                "UPDATE [dbo].[acct] SET [n] = 11 WHERE [id] = 1;\n"
                "UPDATE [dbo].[acct] SET [n] = 99 WHERE [id] = 42;"),
            (std::vector<std::string>{"count 1", "count 1", "count 1", "count 0"}));
  const Rows after = rows("acct");
  const auto other_rv = rows("other")[0][2];
  // Each write takes the next value, above every value before it.
  EXPECT_GT(*after[2][2], *before[1][2]);
  EXPECT_GT(*other_rv, *after[2][2]);
  EXPECT_GT(*after[0][2], *other_rv);
  // Row 2 was not written, so its value did not move; the UPDATE matching id 42 took none.
  EXPECT_EQ(after[1][2], before[1][2]);
  EXPECT_EQ(run("INSERT INTO [dbo].[acct] ([id], [rv]) VALUES (4, 0x01);\n"
                "INSERT INTO [dbo].[acct] ([id], [rv]) VALUES (4, NULL);\n"
                "INSERT INTO [dbo].[acct] VALUES (4, 1, 0x01);\n"
                "UPDATE [dbo].[acct] SET [rv] = 0x01 WHERE [id] = 1;"),
            (std::vector<std::string>{"failed", "failed", "failed", "failed"}));
  // Any explicit value in an INSERT, NULL or one given by position included, gives 273; the UPDATE
  // gives 272; no 3621 follows.
  EXPECT_EQ(numbers(), (std::vector<int>{273, 273, 273, 272}));
  EXPECT_EQ(message(273),
            "Cannot insert an explicit value into a timestamp column. Use INSERT with a column "
            "list to exclude the timestamp column, or insert a DEFAULT into the timestamp "
            "column.");
  EXPECT_EQ(message(272), "Cannot update a timestamp column.");
  // Without a column list it takes DEFAULT.
  EXPECT_EQ(run("INSERT INTO [dbo].[acct] VALUES (4, 1, DEFAULT);"),
            std::vector<std::string>{"count 1"});
  // The new row takes a value above row 1's updated one, while row 1 stays as it was.
  EXPECT_GT(*rows("acct")[3][2], *after[0][2]);
  EXPECT_EQ(rows("acct")[0], after[0]);
}

TEST_F(KeptTables, unique_constraints_and_indexes_refuse_a_second_key_under_the_collation) {
  tds::KeptTable t;
  t.name = "codes";
  t.columns = {
      {"id", "int"}, {"code", "nvarchar(10)", true}, {"a", "int", true}, {"b", "int", true}};
  t.key = {"id"};
  // The third field makes IX_codes_ab a unique index: its clashes give 2601 with the index
  // wording, where the constraint gives 2627.
  t.uniques = {{"UQ_codes_code", {"code"}}, {"IX_codes_ab", {"a", "b"}, true}};
  // Row 2 holds a NULL code and the pair (1, NULL), which the inserts below run into.
  t.rows = {{"1", "abc", "1", "1"}, {"2", nullopt, "1", nullopt}};
  server_.keep_table(t);
  start();
  // N'ABC ' equals "abc" under the CI collation, trailing blank ignored; a second NULL code counts
  // as taken; (1, 1) and (1, NULL) clash in the index; "y" and "Y" clash with each other in one
  // statement; only (5, "z", 1, 2) goes in.
  EXPECT_EQ(
      run("INSERT INTO [dbo].[codes] ([id], [code]) VALUES (3, N'ABC ');\n"
          "INSERT INTO [dbo].[codes] ([id], [code]) VALUES (3, NULL);\n"
          "INSERT INTO [dbo].[codes] ([id], [code], [a], [b]) VALUES (3, N'x', 1, 1);\n"
          "INSERT INTO [dbo].[codes] ([id], [code], [a]) VALUES (3, N'x', 1);\n"
          "INSERT INTO [dbo].[codes] ([id], [code], [a], [b]) VALUES (3, N'y', 2, 1), (4, "
          "N'Y', 3, 1);\n"
          "INSERT INTO [dbo].[codes] ([id], [code], [a], [b]) VALUES (5, N'z', 1, 2);"),
      (std::vector<std::string>{"failed", "failed", "failed", "failed", "failed", "count 1"}));
  EXPECT_EQ(numbers(),
            (std::vector<int>{2627, 3621, 2627, 3621, 2601, 3621, 2601, 3621, 2627, 3621}));
  // The message quotes the value as written, trailing blank included.
  EXPECT_EQ(texts()[0],
            "Violation of UNIQUE KEY constraint 'UQ_codes_code'. Cannot insert duplicate key in "
            "object 'dbo.codes'. The duplicate key value is (ABC ).");
  // events()[0] is the first message, with severity 14.
  EXPECT_EQ(events()[0].severity, 14);
  EXPECT_EQ(events()[0].kind, "msg");
  EXPECT_EQ(texts()[2],
            "Violation of UNIQUE KEY constraint 'UQ_codes_code'. Cannot insert duplicate key in "
            "object 'dbo.codes'. The duplicate key value is (<NULL>).");
  EXPECT_EQ(texts()[4],
            "Cannot insert duplicate key row in object 'dbo.codes' with unique index "
            "'IX_codes_ab'. The duplicate key value is (1, 1).");
  EXPECT_EQ(texts()[6],
            "Cannot insert duplicate key row in object 'dbo.codes' with unique index "
            "'IX_codes_ab'. The duplicate key value is (1, <NULL>).");
  // An UPDATE to a held value is refused; to its own row's value not.
  EXPECT_EQ(run("UPDATE [dbo].[codes] SET [code] = N'z' WHERE [id] = 1;\n"
                "UPDATE [dbo].[codes] SET [code] = N'ABC', [b] = 5 WHERE [id] = 1;\n"
                "UPDATE [dbo].[codes] SET [a] = 1, [b] = 2 WHERE [id] = 2;"),
            (std::vector<std::string>{"failed", "count 1", "failed"}));
  // The first update asks for "z", now row 5's; the second gives row 1 its own key as N'ABC',
  // which is allowed and stored as written; the third moves row 2 onto row 5's (1, 2).
  EXPECT_EQ(numbers(), (std::vector<int>{2627, 3621, 2601, 3621}));
  EXPECT_EQ(rows("codes"),
            (Rows{{"1", "ABC", "1", "5"}, {"2", nullopt, "1", nullopt}, {"5", "z", "1", "2"}}));
}

TEST_F(KeptTables, a_table_without_primary_key_keeps_its_rows_and_its_unique_key) {
  tds::KeptTable t;
  t.name = "heap";
  // CS_AS: "A" and "a" are different keys.
  t.columns = {{"code", "varchar(10)", false, "Latin1_General_CS_AS"}, {"n", "int", true}};
  t.uniques = {{"UQ_heap", {"code"}}};
  t.rows = {{"b", "1"}, {"a", "2"}};
  server_.keep_table(t);
  start();
  // The second insert holds "a", already taken, so its "d" is refused with it; changing "c" to "A"
  // clashes with the "A" from the first insert.
  EXPECT_EQ(run("INSERT INTO [dbo].[heap] ([code], [n]) VALUES ('A', 3), ('c', 4);\n"
                "INSERT INTO [dbo].[heap] ([code], [n]) VALUES ('d', 5), ('a', 6);\n"
                "UPDATE [dbo].[heap] SET [n] = 7 WHERE [code] = 'a';\n"
                "DELETE FROM [dbo].[heap] WHERE [code] = 'b';\n"
                "UPDATE [dbo].[heap] SET [code] = 'A' WHERE [code] = 'c';"),
            (std::vector<std::string>{"count 2", "failed", "count 1", "count 1", "failed"}));
  EXPECT_EQ(numbers(), (std::vector<int>{2627, 3621, 2627, 3621}));
  // Arrival order.
  EXPECT_EQ(rows("heap"), (Rows{{"a", "7"}, {"A", "3"}, {"c", "4"}}));
}

TEST_F(KeptTables, top_takes_at_most_so_many_of_the_rows_a_statement_matches) {
  tds::KeptTable t;
  t.name = "dups";
  t.columns = {{"v", "int"}, {"n", "int", true}};
  // No key, and three identical rows (1, 1).
  t.rows = {{"1", "1"}, {"2", "1"}, {"1", "1"}, {"1", "1"}};
  server_.keep_table(t);
  start();
  // TOP (2) deletes two of the three matches, TOP (1) updates one of the rest, TOP (0) matches
  // none and counts 0.
  EXPECT_EQ(run("DELETE TOP (2) FROM [dbo].[dups] WHERE [v] = 1 AND [n] = 1;\n"
                "UPDATE TOP (1) [dbo].[dups] SET [n] = 5 WHERE [v] = 1;\n"
                "DELETE TOP (0) FROM [dbo].[dups];"),
            (std::vector<std::string>{"count 2", "count 1", "count 0"}));
  // The rows left keep arrival order: (2, 1), then the remaining (1, 1) with n set to 5.
  EXPECT_EQ(rows("dups"), (Rows{{"2", "1"}, {"1", "5"}}));
}

// An UPDATE or DELETE whose WHERE matches no row succeeds with a count of
// 0, which @@ROWCOUNT gives after it.
TEST_F(KeptTables, an_update_or_delete_that_matches_no_row_counts_0) {
  auto t = items_table();
  t.rows = {{"a", "1"}};
  server_.keep_table(t);
  start();
  // The third statement's WHERE names a held key with the wrong n, so it counts 0 too.
  EXPECT_EQ(run("UPDATE [dbo].[items] SET [n] = 2 WHERE [id] = N'z';\n"
                "DELETE FROM [dbo].[items] WHERE [id] = N'z';\n"
                "DELETE FROM [dbo].[items] WHERE [id] = N'a' AND [n] = 2;\n"
                "UPDATE [dbo].[items] SET [n] = 3 WHERE [id] = N'a';"),
            (std::vector<std::string>{"count 0", "count 0", "count 0", "count 1"}));
  EXPECT_TRUE(numbers().empty());
  ASSERT_TRUE(exec(db_.get(),
                   "DELETE FROM [dbo].[items] WHERE [id] = N'z';\nSELECT @@ROWCOUNT AS [rows];"));
  const auto results = read_all(db_.get());
  // One result for the DELETE and one for the SELECT; the second holds @@ROWCOUNT.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].rows, (std::vector<std::vector<std::string>>{{"0"}}));
  EXPECT_EQ(rows(), (Rows{{"a", "3"}}));
}

// Under ANSI_WARNINGS OFF an INSERT or UPDATE cuts a text or binary value
// longer than its column to fit, without an error; under ON it refuses
// the statement (2628). A WHERE compares the whole value either way.
TEST_F(KeptTables, ansi_warnings_off_cuts_a_value_too_long_for_its_column) {
  tds::KeptTable t;
  t.name = "short";
  t.columns = {{"id", "int"},
               {"s", "nvarchar(5)", true},
               {"c", "char(3)", true},
               {"b", "varbinary(2)", true}};
  t.key = {"id"};
  server_.keep_table(t);
  start();
  // Both inserts use id 1; the first was refused, so the second is refused for length, not for its
  // key.
  EXPECT_EQ(run("SET ANSI_WARNINGS ON;\n"
                "INSERT INTO [dbo].[short] ([id], [s]) VALUES (1, N'abcdefgh');\n"
                "INSERT INTO [dbo].[short] ([id], [b]) VALUES (1, 0x010203);"),
            (std::vector<std::string>{"done", "failed", "failed"}));
  EXPECT_EQ(numbers(), (std::vector<int>{2628, 3621, 2628, 3621}));
  EXPECT_TRUE(rows("short").empty());
  // Under OFF, s keeps "abcde", c "wxy" and b 0x0102; the UPDATE stores "12345"; the DELETE
  // compares N'1234567' whole, matches nothing and counts 0.
  EXPECT_EQ(run("SET ANSI_WARNINGS OFF;\n"
                "INSERT INTO [dbo].[short] ([id], [s], [c], [b]) VALUES (1, N'abcdefgh', "
                "'wxyz', 0x010203);\n"
                "INSERT INTO [dbo].[short] ([id], [s]) VALUES (2, N'fits');\n"
                "UPDATE [dbo].[short] SET [s] = N'1234567' WHERE [id] = 2;\n"
                "DELETE FROM [dbo].[short] WHERE [s] = N'1234567';"),
            (std::vector<std::string>{"done", "count 1", "count 1", "count 1", "count 0"}));
  EXPECT_TRUE(numbers().empty());
  EXPECT_EQ(rows("short"),
            (Rows{{"1", "abcde", "wxy", "0x0102"}, {"2", "12345", nullopt, nullopt}}));
}

// = on xml (305), text, ntext and image (402), geography and geometry
// (403) is refused as SQL Server refuses it as it compiles, in the WHERE
// of SELECT, UPDATE and DELETE; IS NULL is taken.
TEST_F(KeptTables, equal_on_a_type_that_cannot_be_compared_is_refused) {
  tds::KeptTable t;
  t.name = "odd";
  t.columns = {{"id", "int"},           {"x", "xml", true},    {"t", "text", true},
               {"nt", "ntext", true},   {"im", "image", true}, {"g", "geography", true},
               {"gm", "geometry", true}};
  // One row with every odd column NULL, so the IS NULL delete below finds it.
  t.rows = {{"1", nullopt, nullopt, nullopt, nullopt, nullopt, nullopt}};
  server_.keep_table(t);
  start();
  struct Case {
    const char* column;
    const char* value;
    int number;
  };
  const Case cases[] = {{"x", "N'<a/>'", 305}, {"t", "'a'", 402},  {"nt", "N'a'", 402},
                        {"im", "0x01", 402},   {"g", "0x01", 403}, {"gm", "0x01", 403}};
  // Six columns by three statements make eighteen batches; each is refused with its column type's
  // number alone.
  for (const Case& c : cases)
    for (const std::string statement :
         {"SELECT [id] FROM [dbo].[odd] WHERE ", "UPDATE [dbo].[odd] SET [id] = 2 WHERE ",
          "DELETE FROM [dbo].[odd] WHERE "}) {
      SCOPED_TRACE(statement + c.column);
      EXPECT_EQ(run(statement + "[id] = 1 AND [" + c.column + "] = " + c.value + ";"),
                std::vector<std::string>{"failed"});
      EXPECT_EQ(numbers(), std::vector<int>{c.number});
    }
  EXPECT_EQ(run("DELETE FROM [dbo].[odd] WHERE [x] IS NULL AND [nt] IS NULL AND [g] IS NULL;"),
            std::vector<std::string>{"count 1"});
}

// dept <- staff (ON DELETE CASCADE, ON UPDATE CASCADE) <- task (ON DELETE
// CASCADE); dept <- desk (SET NULL); dept <- badge (SET DEFAULT 0); dept <-
// budget (NO ACTION).
class KeptForeignKeys : public KeptTables {
 protected:
  // Tests call this before start(), like every other keep_table here.
  void declare() {
    tds::KeptTable dept;
    dept.name = "dept";
    dept.columns = {{"id", "int"}, {"name", "nvarchar(20)", true}};
    dept.key = {"id"};
    dept.rows = {{"0", "none"}, {"1", "one"}, {"2", "two"}, {"3", "three"}};
    server_.keep_table(dept);
    // Each child has an int key and a nullable "dept" referring to dept.id, under a key named
    // FK_<name>_dept.
    auto child = [&](const std::string& name, tds::KeptAction on_delete,
                     tds::KeptAction on_update) {
      tds::KeptTable t;
      t.name = name;
      t.columns = {{"id", "int"}, {"dept", "int", true}};
      t.key = {"id"};
      t.foreign_keys = {
          {"FK_" + name + "_dept", {"dept"}, "dbo", "dept", {"id"}, on_delete, on_update}};
      return t;
    };
    auto staff = child("staff", tds::KeptAction::Cascade, tds::KeptAction::Cascade);
    staff.rows = {{"10", "1"}, {"11", "1"}, {"12", "2"}};
    server_.keep_table(staff);
    tds::KeptTable task;
    task.name = "task";
    task.columns = {{"id", "int"}, {"staff", "int"}};
    task.key = {"id"};
    task.foreign_keys = {
        {"FK_task_staff", {"staff"}, "dbo", "staff", {"id"}, tds::KeptAction::Cascade}};
    task.rows = {{"100", "10"}, {"101", "12"}};
    server_.keep_table(task);
    auto desk = child("desk", tds::KeptAction::SetNull, tds::KeptAction::SetNull);
    desk.rows = {{"20", "1"}, {"21", "2"}};
    server_.keep_table(desk);
    auto badge = child("badge", tds::KeptAction::SetDefault, tds::KeptAction::NoAction);
    // badge's default 0 is dept's row "none", so SET DEFAULT lands on a parent that exists as long
    // as dept 0 does.
    badge.columns[1].default_value = "0";
    badge.rows = {{"30", "1"}, {"31", "3"}};
    server_.keep_table(badge);
    auto budget = child("budget", tds::KeptAction::NoAction, tds::KeptAction::NoAction);
    budget.rows = {{"40", "3"}};
    server_.keep_table(budget);
  }
};

TEST_F(KeptForeignKeys, a_delete_runs_each_key_s_action_and_counts_only_its_own_rows) {
  declare();
  start();
  // Deleting dept 1 takes staff 10 and 11, through them task 100, sets desk 20 to NULL and badge
  // 30 to 0; the count is 1, dept's own row.
  EXPECT_EQ(run("DELETE FROM [dbo].[dept] WHERE [id] = 1;"), std::vector<std::string>{"count 1"});
  EXPECT_TRUE(numbers().empty());
  EXPECT_EQ(rows("staff"), (Rows{{"12", "2"}}));
  EXPECT_EQ(rows("task"), (Rows{{"101", "12"}}));  // through staff
  EXPECT_EQ(rows("desk"), (Rows{{"20", nullopt}, {"21", "2"}}));
  EXPECT_EQ(rows("badge"), (Rows{{"30", "0"}, {"31", "3"}}));
  // NO ACTION refuses, and nothing of the statement stays.
  EXPECT_EQ(run("DELETE FROM [dbo].[dept] WHERE [id] = 3;\nDELETE FROM [dbo].[dept];"),
            (std::vector<std::string>{"failed", "failed"}));
  // Both deletes hit budget's NO ACTION on dept 3; the second, over all rows, is undone whole, its
  // cascades included.
  EXPECT_EQ(numbers(), (std::vector<int>{547, 3621, 547, 3621}));
  EXPECT_EQ(message(547),
            "The DELETE statement conflicted with the REFERENCE constraint \"FK_budget_dept\". "
            "The conflict occurred in database \"master\", table \"dbo.budget\", column 'dept'.");
  // dept keeps 0, 2 and 3.
  EXPECT_EQ(rows("dept").size(), 3u);
  EXPECT_EQ(rows("staff"), (Rows{{"12", "2"}}));
  EXPECT_EQ(rows("badge"), (Rows{{"30", "0"}, {"31", "3"}}));
  // A default the parent lacks is refused as the child's change.
  EXPECT_EQ(run("DELETE FROM [dbo].[budget];\nDELETE FROM [dbo].[dept] WHERE [id] = 0;"),
            (std::vector<std::string>{"count 1", "failed"}));
  // With budget empty, deleting dept 0 would set badge 30 to its default 0, the very row going
  // away, so the child's change is refused.
  EXPECT_EQ(numbers(), (std::vector<int>{547, 3621}));
  // Deleting dept 3 now sets badge 31 to 0, which still exists.
  EXPECT_EQ(run("DELETE FROM [dbo].[dept] WHERE [id] = 3;"), std::vector<std::string>{"count 1"});
  EXPECT_EQ(rows("badge"), (Rows{{"30", "0"}, {"31", "0"}}));
}

TEST_F(KeptForeignKeys, a_changed_key_is_followed_set_null_or_refused) {
  declare();
  start();
  // A change that leaves the key as it was touches no other row.
  EXPECT_EQ(run("UPDATE [dbo].[dept] SET [name] = N'TWO' WHERE [id] = 2;\n"
                "UPDATE [dbo].[dept] SET [id] = 1 WHERE [id] = 1;"),
            (std::vector<std::string>{"count 1", "count 1"}));
  EXPECT_EQ(rows("desk"), (Rows{{"20", "1"}, {"21", "2"}}));
  // Changing 2 to 7 cascades to staff 12 and sets desk 21 to NULL; task refers to staff ids, so it
  // does not move.
  EXPECT_EQ(run("UPDATE [dbo].[dept] SET [id] = 7 WHERE [id] = 2;"),
            std::vector<std::string>{"count 1"});
  EXPECT_EQ(rows("staff"), (Rows{{"10", "1"}, {"11", "1"}, {"12", "7"}}));
  EXPECT_EQ(rows("desk"), (Rows{{"20", "1"}, {"21", nullopt}}));
  EXPECT_EQ(rows("task"), (Rows{{"100", "10"}, {"101", "12"}}));
  // The badge's key says NO ACTION on update.
  EXPECT_EQ(run("UPDATE [dbo].[dept] SET [id] = 8 WHERE [id] = 1;"),
            std::vector<std::string>{"failed"});
  // badge 30 still refers to dept 1 and its key says NO ACTION on update; the cascade to staff is
  // undone with the statement.
  EXPECT_EQ(numbers(), (std::vector<int>{547, 3621}));
  EXPECT_NE(message(547).find("\"FK_badge_dept\""), std::string::npos) << message(547);
  EXPECT_EQ(rows("staff"), (Rows{{"10", "1"}, {"11", "1"}, {"12", "7"}}));
  // A changed child key is refused where its parent is missing.
  EXPECT_EQ(run("UPDATE [dbo].[staff] SET [dept] = 9 WHERE [id] = 10;"),
            std::vector<std::string>{"failed"});
  // Only this batch's events are searched, so message(547) is the child update's.
  EXPECT_EQ(message(547),
            "The UPDATE statement conflicted with the FOREIGN KEY constraint \"FK_staff_dept\". "
            "The conflict occurred in database \"master\", table \"dbo.dept\", column 'id'.");
}

TEST_F(KeptForeignKeys, a_rolled_back_transaction_brings_the_cascaded_rows_back) {
  declare();
  start();
  // The delete cascades as in the test above; the rollback must bring back every cascaded row and
  // every NULL set.
  EXPECT_EQ(run("BEGIN TRANSACTION;\nDELETE FROM [dbo].[dept] WHERE [id] = 1;\n"
                "ROLLBACK TRANSACTION;"),
            (std::vector<std::string>{"done", "count 1", "done"}));
  EXPECT_EQ(rows("staff").size(), 3u);
  EXPECT_EQ(rows("task").size(), 2u);
  EXPECT_EQ(rows("desk"), (Rows{{"20", "1"}, {"21", "2"}}));
}

TEST_F(KeptTables, a_self_referencing_key_is_checked_per_statement) {
  tds::KeptTable t;
  t.name = "emp";
  t.columns = {{"id", "int"}, {"boss", "int", true}};
  t.key = {"id"};
  t.foreign_keys = {{"FK_emp_boss", {"boss"}, "dbo", "emp", {"id"}}};
  t.rows = {{"1", nullopt}, {"2", "1"}};
  server_.keep_table(t);
  start();
  // Deleting 1 is refused while 2 names it; 4 with boss 3 alone is refused; 4 and 3 together go
  // in, checked after the whole statement; deleting 2 goes; deleting 3 is refused while 4 names
  // it.
  EXPECT_EQ(run("DELETE FROM [dbo].[emp] WHERE [id] = 1;\n"
                "INSERT INTO [dbo].[emp] ([id], [boss]) VALUES (4, 3);\n"
                "INSERT INTO [dbo].[emp] ([id], [boss]) VALUES (4, 3), (3, 1);\n"
                "DELETE FROM [dbo].[emp] WHERE [id] = 2;\n"
                "DELETE FROM [dbo].[emp] WHERE [id] = 3;"),
            (std::vector<std::string>{"failed", "failed", "count 2", "count 1", "failed"}));
  EXPECT_EQ(numbers(), (std::vector<int>{547, 3621, 547, 3621, 547, 3621}));
  // A key on the same table gives the SAME TABLE REFERENCE wording.
  EXPECT_EQ(message(547),
            "The DELETE statement conflicted with the SAME TABLE REFERENCE constraint "
            "\"FK_emp_boss\". The conflict occurred in database \"master\", table \"dbo.emp\", "
            "column 'boss'.");
  // Parent and children in one statement go together.
  EXPECT_EQ(run("DELETE FROM [dbo].[emp];"), std::vector<std::string>{"count 3"});
  EXPECT_TRUE(rows("emp").empty());
  // SQL Server refuses a cascade on a key of the table to itself.
  tds::Server server;
  // The reused definition keeps its rows; only the delete action changes, and keep_table rejects
  // it.
  t.foreign_keys[0].on_delete = tds::KeptAction::Cascade;
  EXPECT_THROW(server.keep_table(t), std::invalid_argument);
}

// An audit table and a table with two triggers writing into it.
class KeptTriggers : public KeptTables {
 protected:
  void declare() {
    // audit.seq is an identity key and note defaults to "none". tr_all fires on all three events
    // and writes the event name, the row's id and the deleted and inserted n; tr_del starts
    // disabled and writes "gone" with its own note.
    server_.load_script(
        "table <<END\n"
        "name dbo.audit\n"
        "column seq int identity key\n"
        "column what nvarchar(10)\n"
        "column id int null\n"
        "column old_n int null\n"
        "column new_n int null\n"
        "column note nvarchar(20) null default \"none\"\n"
        "END\n"
        "table <<END\n"
        "name dbo.items\n"
        "column id int key\n"
        "column n int null\n"
        "trigger tr_all insert,update,delete insert-into dbo.audit what $event id row.id "
        "old_n deleted.n new_n inserted.n\n"
        "trigger tr_del delete disabled insert-into dbo.audit what gone note \"by tr_del\"\n"
        "row 1 10\n"
        "row 2 20\n"
        "END\n");
  }
  Rows audit() { return rows("audit"); }
};

TEST_F(KeptTriggers, an_enabled_trigger_writes_a_row_for_each_row_its_statement_saw) {
  declare();
  start();
  // Each inserted row writes one audit row with old_n NULL; the update writes old 10, new 11; the
  // UPDATE matching nothing writes none; the delete writes old 20 and new NULL. tr_del stays off.
  EXPECT_EQ(run("INSERT INTO [dbo].[items] ([id], [n]) VALUES (3, 30), (4, NULL);\n"
                "UPDATE [dbo].[items] SET [n] = 11 WHERE [id] = 1;\n"
                "UPDATE [dbo].[items] SET [n] = 0 WHERE [id] = 99;\n"
                "DELETE FROM [dbo].[items] WHERE [id] = 2;"),
            (std::vector<std::string>{"count 2", "count 1", "count 0", "count 1"}));
  EXPECT_TRUE(numbers().empty());
  EXPECT_EQ(audit(), (Rows{{"1", "INSERT", "3", nullopt, "30", "none"},
                           {"2", "INSERT", "4", nullopt, nullopt, "none"},
                           {"3", "UPDATE", "1", "10", "11", "none"},
                           {"4", "DELETE", "2", "20", nullopt, "none"}}));
  // kept_triggers lists each trigger's name and enabled flag in declaration order.
  EXPECT_EQ(server_.kept_triggers("dbo", "items"),
            (std::vector<std::pair<std::string, bool>>{{"tr_all", true}, {"tr_del", false}}));
}

TEST_F(KeptTriggers, the_switches_change_exactly_the_triggers_they_name) {
  declare();
  start();
  EXPECT_EQ(run("ENABLE TRIGGER [dbo].[tr_del] ON [dbo].[items];\n"
                "DISABLE TRIGGER [tr_all] ON [dbo].[items];\n"
                "DELETE FROM [dbo].[items] WHERE [id] = 1;"),
            (std::vector<std::string>{"done", "done", "count 1"}));
  // After the switches only tr_del fires, so the delete writes "gone" with its note and leaves the
  // other columns NULL.
  EXPECT_EQ(audit(), (Rows{{"1", "gone", nullopt, nullopt, nullopt, "by tr_del"}}));
  EXPECT_FALSE(server_.kept_trigger_enabled("dbo", "items", "tr_all"));
  EXPECT_TRUE(server_.kept_trigger_enabled("dbo", "items", "tr_del"));
  // A statement while all are off fires nothing; a name not there changes none.
  EXPECT_EQ(run("DISABLE TRIGGER ALL ON [dbo].[items];\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (5, 5);\n"
                "ENABLE TRIGGER [tr_all], [nope] ON [dbo].[items];\n"
                "ENABLE TRIGGER [other].[tr_all] ON [dbo].[items];"),
            (std::vector<std::string>{"done", "count 1", "failed", "failed"}));
  // Both failing ENABLEs give 3701 and change nothing: the unknown [nope] also keeps [tr_all] from
  // being enabled, and a schema other than dbo finds no trigger.
  EXPECT_EQ(numbers(), (std::vector<int>{3701, 3701}));
  EXPECT_EQ(message(3701),
            "Cannot find the trigger 'nope', because it does not exist or you do not have "
            "permission.");
  EXPECT_EQ(audit().size(), 1u);
  EXPECT_EQ(server_.kept_triggers("dbo", "items"),
            (std::vector<std::pair<std::string, bool>>{{"tr_all", false}, {"tr_del", false}}));
  // The DISABLE inside the rolled-back transaction is undone, so both triggers stay enabled and
  // the UPDATE fires tr_all; seq goes on at 2.
  EXPECT_EQ(run("ALTER TABLE [dbo].[items] ENABLE TRIGGER [tr_all], [tr_del];\n"
                "BEGIN TRANSACTION;\nALTER TABLE [dbo].[items] DISABLE TRIGGER ALL;\n"
                "ROLLBACK TRANSACTION;\nUPDATE [dbo].[items] SET [n] = 6 WHERE [id] = 5;"),
            (std::vector<std::string>{"done", "done", "done", "done", "count 1"}));
  EXPECT_EQ(server_.kept_triggers("dbo", "items"),
            (std::vector<std::pair<std::string, bool>>{{"tr_all", true}, {"tr_del", true}}));
  EXPECT_EQ(audit().back(), (tds::Row{"2", "UPDATE", "5", "5", "6", "none"}));
  // A table that is not there is refused.
  EXPECT_EQ(run("DISABLE TRIGGER ALL ON [dbo].[nothere];"), std::vector<std::string>{"failed"});
}

TEST_F(KeptTriggers, a_refused_trigger_undoes_its_statement_and_ends_the_batch) {
  declare();
  tds::KeptTable strict;
  strict.name = "strict";
  strict.columns = {{"id", "int"}, {"n", "int"}};
  strict.key = {"id"};
  tds::KeptTrigger tr;
  tr.name = "tr_copy";
  tr.on_insert = true;
  tr.target_table = "strict_copy";
  tr.target_columns = {"id"};
  // The trigger copies the inserted row's n into strict_copy.id.
  tr.values = {{tds::KeptTriggerValue::Kind::Row, "n"}};
  strict.triggers = {tr};
  server_.keep_table(strict);
  tds::KeptTable copy;
  copy.name = "strict_copy";
  copy.columns = {{"id", "int"}};
  copy.key = {"id"};
  server_.keep_table(copy);
  start();
  // Two rows with n 7 make the trigger write key 7 twice; the clash undoes the INSERT in both
  // tables and ends the batch, so the second INSERT gives no outcome.
  EXPECT_EQ(run("INSERT INTO [dbo].[strict] ([id], [n]) VALUES (1, 7), (2, 7);\n"
                "INSERT INTO [dbo].[strict] ([id], [n]) VALUES (3, 8);"),
            std::vector<std::string>{"failed"});
  EXPECT_EQ(numbers(), (std::vector<int>{2627, 3621}));
  EXPECT_TRUE(rows("strict").empty());
  EXPECT_TRUE(rows("strict_copy").empty());
  // Alone, n 8 is copied once.
  EXPECT_EQ(run("INSERT INTO [dbo].[strict] ([id], [n]) VALUES (3, 8);"),
            std::vector<std::string>{"count 1"});
  EXPECT_EQ(rows("strict_copy"), (Rows{{"8"}}));
}

// A table whose UPDATE trigger returns a row per row it saw, and whose
// INSERT and UPDATE trigger raises an error (RAISERROR without ROLLBACK)
// for a row whose n is 13.
class ChattyTriggers : public KeptTables {
 protected:
  void declare() {
    tds::KeptTable t = items_table();
    tds::KeptTrigger shown;
    shown.name = "tr_show";
    shown.on_update = true;
    shown.result_columns = {"note", "id"};
    // tr_show returns one row per updated row: the event name, then the row's id.
    shown.result_values = {{tds::KeptTriggerValue::Kind::Event, ""},
                           {tds::KeptTriggerValue::Kind::Row, "id"}};
    tds::KeptTrigger check;
    check.name = "tr_check";
    check.on_insert = check.on_update = true;
    // tr_check raises its message for a row whose n is 13, on insert and on update.
    check.raise_column = "n";
    check.raise_value = "13";
    check.raise_message = "n may not be 13";
    t.triggers = {shown, check};
    t.rows = {{"a", "1"}, {"b", "2"}};
    server_.keep_table(t);
  }
  // Appends a SELECT of @@ROWCOUNT so the statement's count comes back as a result row.
  static std::string count_of(const std::string& statement) {
    return statement + "\nSELECT @@ROWCOUNT AS [n];";
  }
};

TEST_F(ChattyTriggers, no_count_leaves_every_done_without_its_count_and_sets_512) {
  declare();
  start();
  // Under NOCOUNT the INSERT and DELETE give "done" without a count; the SELECT still gives its
  // row.
  EXPECT_EQ(run("SET NOCOUNT ON;\nINSERT INTO [dbo].[items] ([id], [n]) VALUES (N'c', 3), "
                "(N'd', 4);\nDELETE FROM [dbo].[items] WHERE [id] = N'd';\n"
                "SELECT COUNT(*) FROM [dbo].[items];"),
            (std::vector<std::string>{"done", "done", "done", "rows 1"}));
  // The session's options carry 512 while NOCOUNT is on, and lose it after SET NOCOUNT OFF.
  EXPECT_EQ(server_.last_session().options() & 512, 512);
  // @@ROWCOUNT is kept under NOCOUNT, and comes as a result.
  EXPECT_EQ(run(count_of("DELETE FROM [dbo].[items] WHERE [id] = N'c';")),
            (std::vector<std::string>{"done", "rows 1"}));
  EXPECT_EQ(run("SET NOCOUNT OFF;\nDELETE FROM [dbo].[items] WHERE [id] = N'b';"),
            (std::vector<std::string>{"done", "count 1"}));
  EXPECT_EQ(server_.last_session().options() & 512, 0);
}

TEST_F(ChattyTriggers, a_triggers_rows_come_before_the_statements_own_done) {
  declare();
  start();
  DBPROCESS* p = db_.get();
  // db-lib shows the trigger's rows and drops the DONE after them: only
  // @@ROWCOUNT tells the statement's own count.
  ASSERT_EQ(run("UPDATE [dbo].[items] SET [n] = 5;\nUPDATE [dbo].[items] SET [n] = 6 WHERE [id] = "
                "N'zz';"),
            (std::vector<std::string>{"rows 2", "count 0"}));
  // cells takes only the last column of each row: the trigger's row gives its id "a", then
  // @@ROWCOUNT gives "1".
  ASSERT_TRUE(exec(p, count_of("UPDATE [dbo].[items] SET [n] = 7 WHERE [id] = N'a';")));
  std::vector<std::string> cells;
  while (dbresults(p) != NO_MORE_RESULTS)
    while (dbnextrow(p) != NO_MORE_ROWS) cells.push_back(cell_text(p, dbnumcols(p)));
  EXPECT_EQ(cells, (std::vector<std::string>{"a", "1"}));
  // The first update set both rows to 5, then "a" became 7.
  EXPECT_EQ(rows(), (Rows{{"a", "7"}, {"b", "5"}}));
}

TEST_F(ChattyTriggers,
       a_raised_error_leaves_the_row_written_and_the_batch_going_whatever_xact_abort) {
  declare();
  start();
  for (const char* xact_abort : {"OFF", "ON"}) {
    SCOPED_TRACE(xact_abort);
    const std::string id = std::string("x") + xact_abort;
    // In both rounds the raised error fails its INSERT yet keeps the row, the next INSERT still
    // runs, and COMMIT closes the transaction.
    EXPECT_EQ(run(std::string("SET XACT_ABORT ") + xact_abort +
                  ";\nBEGIN TRANSACTION;\nINSERT INTO [dbo].[items] ([id], [n]) VALUES (N'" + id +
                  "', 13);\nINSERT INTO [dbo].[items] ([id], [n]) VALUES (N'" + id +
                  "2', 1);\nCOMMIT TRANSACTION;"),
              (std::vector<std::string>{"done", "done", "failed", "count 1", "done"}));
    EXPECT_EQ(numbers(), std::vector<int>{50000});
    EXPECT_EQ(message(50000), "n may not be 13");
    EXPECT_EQ(server_.last_session().trancount, 0);
  }
  // Two rows per round plus the two declared.
  EXPECT_EQ(rows().size(), 6u);
}

TEST_F(ChattyTriggers, catch_runs_after_an_error_in_try_and_throw_sends_it) {
  declare();
  start();
  // Shared tail: rolls back when a transaction is open, then re-sends the caught error.
  const std::string catch_block =
      "END TRY\nBEGIN CATCH\nIF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\nTHROW;\nEND CATCH;\n";
  // The error in TRY: the rest of it is passed over, the rollback undoes
  // what went in before, THROW sends the trigger's message.
  EXPECT_EQ(run("SET XACT_ABORT ON;\nBEGIN TRY\nBEGIN TRANSACTION;\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'c', 3);\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'd', 13);\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'e', 4);\n"
                "COMMIT TRANSACTION;\n" +
                catch_block + "SET XACT_ABORT OFF;"),
            (std::vector<std::string>{"done", "done", "count 1", "done", "done", "failed"}));
  // Only the trigger's 50000 is sent, once, by THROW.
  EXPECT_EQ(numbers(), std::vector<int>{50000});
  // The rollback in CATCH took out "c" and "d"; "e" was never inserted.
  EXPECT_EQ(rows(), (Rows{{"a", "1"}, {"b", "2"}}));
  EXPECT_EQ(server_.last_session().trancount, 0);
  // THROW ended the batch, so the trailing SET XACT_ABORT OFF never ran.
  EXPECT_TRUE(server_.last_session().xact_abort);
  // Without an error CATCH is passed over.
  EXPECT_EQ(run("BEGIN TRY\nBEGIN TRANSACTION;\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'c', 3);\nCOMMIT TRANSACTION;\n" +
                catch_block + "SET XACT_ABORT OFF;"),
            (std::vector<std::string>{"done", "count 1", "done", "done"}));
  // "c" went in.
  EXPECT_EQ(rows().size(), 3u);
  EXPECT_FALSE(server_.last_session().xact_abort);
  // Inside an open transaction: back to the savepoint while the
  // transaction may still commit; the outer transaction stays.
  EXPECT_EQ(run("BEGIN TRANSACTION;\nSAVE TRANSACTION [sp];\nBEGIN TRY\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'e', 13);\n"
                "END TRY\nBEGIN CATCH\nIF XACT_STATE() = 1 ROLLBACK TRANSACTION [sp];\n"
                "THROW;\nEND CATCH;"),
            (std::vector<std::string>{"done", "done", "done", "done", "failed"}));
  // Only the savepoint was rolled back: the transaction opened before it stays, and "e" is gone.
  EXPECT_EQ(server_.last_session().trancount, 1);
  EXPECT_EQ(rows().size(), 3u);
  EXPECT_EQ(run("COMMIT TRANSACTION;"), std::vector<std::string>{"done"});
}

TEST_F(ChattyTriggers, an_error_in_try_that_would_end_the_transaction_leaves_it_uncommittable) {
  declare();
  start();
  // The duplicate "a" is caught, yet under XACT_ABORT the transaction can no longer commit, so
  // CATCH skips the COMMIT and the batch ends with it still open.
  EXPECT_EQ(run("SET XACT_ABORT ON;\nBEGIN TRANSACTION;\nBEGIN TRY\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'a', 2);\n"
                "END TRY\nBEGIN CATCH\nIF XACT_STATE() = 1 COMMIT TRANSACTION;\nEND CATCH;"),
            (std::vector<std::string>{"done", "done", "done", "done", "failed"}));
  // The caught duplicate-key error is not sent; only 3998 comes, and the transaction is gone.
  EXPECT_EQ(numbers(), std::vector<int>{3998});
  EXPECT_EQ(server_.last_session().trancount, 0);
}

// A module is dropped and altered only as the kind it is: a procedure is
// no function to DROP FUNCTION, and ALTER FUNCTION keeps what a function
// returns (a value, a table, a table it fills), as SQL Server refuses it.
TEST_F(KeptTables, a_module_is_dropped_and_altered_only_as_its_kind) {
  const std::pair<const char*, const char*> modules[] = {
      {"PROCEDURE", "CREATE PROCEDURE [dbo].[p] AS SELECT 1"},
      {"FUNCTION", "CREATE FUNCTION [dbo].[f_value]() RETURNS int AS BEGIN RETURN 1 END"},
      {"FUNCTION", "CREATE FUNCTION [dbo].[f_table]() RETURNS TABLE AS RETURN (SELECT 1 AS a)"},
      {"FUNCTION",
       "CREATE FUNCTION [dbo].[f_filled]() RETURNS @t TABLE ([a] int) AS BEGIN RETURN; END"}};
  for (const auto& [kind, text] : modules) {
    tds::KeptModule m;
    // Cuts the name from the text: "CREATE PROCEDURE [dbo].[p] AS SELECT 1" gives "p] AS SELECT 1"
    // after "].[", then "p" up to the next "]".
    m.name = std::string(text).substr(std::string(text).find("].[") + 3);
    m.name = m.name.substr(0, m.name.find(']'));
    m.kind = kind;
    m.definition = text;
    server_.keep_module(m);
  }
  start();
  const struct {
    const char* sql;
    int refused;  // 0: taken
    const char* what;
  } cases[] = {
      {"DROP FUNCTION [dbo].[p];", 3701,
       "Cannot drop the function 'dbo.p', because it does not exist or you do not have "
       "permission."},
      {"DROP PROCEDURE [dbo].[f_value];", 3701,
       "Cannot drop the procedure 'dbo.f_value', because it does not exist or you do not have "
       "permission."},
      {"ALTER FUNCTION [dbo].[p]() RETURNS int AS BEGIN RETURN 2 END", 2010,
       "Cannot perform alter on 'dbo.p' because it is an incompatible object type."},
      {"ALTER FUNCTION [dbo].[f_value]() RETURNS TABLE AS RETURN (SELECT 2 AS a)", 2010, ""},
      {"ALTER FUNCTION [dbo].[f_table]() RETURNS int AS BEGIN RETURN 2 END", 2010, ""},
      {"ALTER FUNCTION [dbo].[f_table]() RETURNS @t TABLE ([a] int) AS BEGIN RETURN; END", 2010,
       ""},
      {"ALTER FUNCTION [dbo].[f_filled]() RETURNS TABLE AS RETURN (SELECT 2 AS a)", 2010, ""},
      {"ALTER FUNCTION [dbo].[f_value]() RETURNS bigint AS BEGIN RETURN 2 END", 0, ""},
      {"ALTER FUNCTION [dbo].[f_table]() RETURNS TABLE AS RETURN (SELECT 2 AS b)", 0, ""},
      {"ALTER FUNCTION [dbo].[f_filled]() RETURNS @r TABLE ([b] int) AS BEGIN RETURN; END", 0, ""},
      {"DROP PROCEDURE [dbo].[p];", 0, ""},
      {"DROP FUNCTION [dbo].[f_value];", 0, ""},
  };
  // Cases run in order against one server, so the drops come last. DROP of the wrong kind gives
  // 3701; ALTER FUNCTION on a procedure or to another kind of return gives 2010; ALTERs keeping
  // the kind (int to bigint, a renamed column, another table variable) go through.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(run(c.sql), std::vector<std::string>{c.refused ? "failed" : "done"});
    EXPECT_EQ(numbers(), c.refused ? std::vector<int>{c.refused} : std::vector<int>{});
    // An empty text means only the number is checked.
    if (*c.what) {
      EXPECT_EQ(message(c.refused), c.what);
    }
  }
  EXPECT_FALSE(server_.kept_module("dbo", "p"));
  EXPECT_FALSE(server_.kept_module("dbo", "f_value"));
  // f_table's definition is the altered one.
  EXPECT_NE(server_.kept_module("dbo", "f_table")->definition.find("AS b"), std::string::npos);
}

TEST_F(KeptTables, a_cascade_fires_the_triggers_of_the_rows_it_changes) {
  // kid's key cascades deletes and sets NULL on updates; tr_kid logs deleted.id and the event.
  server_.load_script(
      "table <<END\nname dbo.log\ncolumn seq int identity key\ncolumn id int\n"
      "column what nvarchar(10)\nEND\n"
      "table <<END\nname dbo.parent\ncolumn id int key\nrow 1\nrow 2\nEND\n"
      "table <<END\nname dbo.kid\ncolumn id int key\ncolumn parent int null\n"
      "foreign FK_kid_parent parent references dbo.parent id on-delete cascade "
      "on-update set-null\n"
      "trigger tr_kid update,delete insert-into dbo.log id deleted.id what $event\n"
      "row 10 1\nrow 11 1\nrow 12 2\nEND\n");
  start();
  // Deleting parent 1 removes kids 10 and 11 and fires tr_kid for each; changing parent 2 to 3
  // sets kid 12's parent to NULL, firing it as an UPDATE.
  EXPECT_EQ(run("DELETE FROM [dbo].[parent] WHERE [id] = 1;\n"
                "UPDATE [dbo].[parent] SET [id] = 3 WHERE [id] = 2;"),
            (std::vector<std::string>{"count 1", "count 1"}));
  EXPECT_EQ(rows("kid"), (Rows{{"12", nullopt}}));
  EXPECT_EQ(rows("log"),
            (Rows{{"1", "10", "DELETE"}, {"2", "11", "DELETE"}, {"3", "12", "UPDATE"}}));
}

TEST_F(KeptTables, a_script_declares_what_a_table_forbids) {
  // The row names id, code, qty, price and boss; computed columns and rv are filled in by the
  // server.
  server_.load_script(
      "table <<END\n"
      "name dbo.emp\n"
      "column id int key\n"
      "column code nvarchar(10) null\n"
      "column qty int\n"
      "column price money default 1.5\n"
      "column total money computed ( [qty] * ([price] + 1) ) persisted\n"
      "column label nvarchar(30) computed ([code] + N' # (' + [code] + ')')\n"
      "column rv rowversion\n"
      "column boss int null\n"
      "unique UQ_emp_code code\n"
      "unique-index IX_emp_qty qty boss\n"
      "foreign FK_emp_boss boss references dbo.emp id on-delete no-action\n"
      "row 1 a 1 2 NULL\n"
      "END\n");
  start();
  // id 2 takes price's default 1.5; "A" clashes with "a" under code's unique key; (qty 2, boss 1)
  // clashes with id 2 in the unique index; boss 7 names no emp; an explicit rv is refused.
  EXPECT_EQ(run("INSERT INTO [dbo].[emp] ([id], [code], [qty], [boss]) VALUES (2, N'b', 2, 1);\n"
                "INSERT INTO [dbo].[emp] ([id], [code], [qty]) VALUES (3, N'A', 3);\n"
                "INSERT INTO [dbo].[emp] ([id], [code], [qty], [boss]) VALUES (3, N'c', 2, 1);\n"
                "INSERT INTO [dbo].[emp] ([id], [qty], [boss]) VALUES (3, 4, 7);\n"
                "INSERT INTO [dbo].[emp] ([id], [qty], [rv]) VALUES (3, 4, 0x01);"),
            (std::vector<std::string>{"count 1", "failed", "failed", "failed", "failed"}));
  // 273 comes last with no 3621 after it.
  EXPECT_EQ(numbers(), (std::vector<int>{2627, 3621, 2601, 3621, 547, 3621, 273}));
  const Rows now = rows("emp");
  ASSERT_EQ(now.size(), 2u);
  // For id 2, total is 2 * (1.5 + 1) = 5.0000; for id 1, 1 * (2 + 1) = 3.0000.
  EXPECT_EQ(now[1][4], "5.0000");
  EXPECT_EQ(now[1][5], "b # (b)");
  EXPECT_EQ(now[1][3], "1.5000");
  EXPECT_EQ(now[0][4], "3.0000");
  // id 2 was written later, so its rowversion is higher.
  EXPECT_GT(*now[1][6], *now[0][6]);
  // An unclosed computed expression, an unknown on-delete action, a trigger without insert-into,
  // an unknown event and a target column without its value; each makes load_script throw.
  for (const char* bad :
       {"column t int computed ([a]\n", "foreign F a references dbo.x id on-delete drop\n",
        "trigger tr insert dbo.x\n", "trigger tr upsert insert-into dbo.x\n",
        "trigger tr insert insert-into dbo.x a\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(server_.load_script(std::string("table <<END\nname dbo.t2\ncolumn a int\n") + bad +
                                     "END\n"),
                 tds::ScriptError);
  }
}

TEST_F(KeptTables, identity_insert_is_per_session_and_one_table_at_a_time) {
  keep_identity_tables();
  start();
  Db other = connect(server_);
  ASSERT_TRUE(other);
  // b's SET fails with 8107 because a is already on in this session; b's insert is then refused,
  // its switch still off.
  EXPECT_EQ(run("SET IDENTITY_INSERT [dbo].[a] ON;\nSET IDENTITY_INSERT [dbo].[b] ON;\n"
                "INSERT INTO [dbo].[a] ([id]) VALUES (5);\n"
                "INSERT INTO [dbo].[b] ([id]) VALUES (5);"),
            (std::vector<std::string>{"done", "failed", "count 1", "failed"}));
  EXPECT_EQ(numbers(), (std::vector<int>{8107, 544}));
  EXPECT_EQ(message(8107),
            "IDENTITY_INSERT is already ON for table 'master.dbo.a'. Cannot perform SET "
            "operation for table 'dbo.b'.");
  // The other session has its own switch.
  std::swap(db_, other);
  // In the other session a's switch is off, so 6 is refused, while b's can be switched on; DEFAULT
  // under the switch gives 339.
  EXPECT_EQ(run("INSERT INTO [dbo].[a] ([id]) VALUES (6);\nSET IDENTITY_INSERT [dbo].[b] ON;\n"
                "INSERT INTO [dbo].[b] ([id]) VALUES (9);\n"
                "INSERT INTO [dbo].[b] ([id]) VALUES (DEFAULT);"),
            (std::vector<std::string>{"failed", "done", "count 1", "failed"}));
  EXPECT_EQ(numbers(), (std::vector<int>{544, 339}));
  // Back on the first connection.
  std::swap(db_, other);
  // Switched off, a refuses the explicit 7; with a off, b may now be switched on in this session.
  EXPECT_EQ(run("SET IDENTITY_INSERT [dbo].[a] OFF;\nINSERT INTO [dbo].[a] ([id]) VALUES (7);\n"
                "SET IDENTITY_INSERT [dbo].[b] ON;"),
            (std::vector<std::string>{"done", "failed", "done"}));
  EXPECT_EQ(rows("a"), (Rows{{"5"}}));
  EXPECT_EQ(rows("b"), (Rows{{"9"}}));
}

// System messages come in the session's language, whether SET LANGUAGE
// (by name or alias, as a word, a quoted name or a string) or the login's
// default language (for a client whose login names none) chose it; their
// numbers and the names they quote are the same in every language, and SET
// LANGUAGE goes back to English.
TEST_F(KeptTables, system_messages_come_in_the_sessions_language) {
  keep_identity_tables();
  tds::KeptTable keyed;
  keyed.name = "c";
  keyed.columns = {{"id", "int"}};
  keyed.key = {"id"};
  keyed.rows = {{"1"}};
  server_.keep_table(keyed);
  const struct {
    const char* name;
    const char* set;  // empty: the login's default language is German
    bool german;
    // Cases given with three values leave this true.
    bool names_language = true;  // the login names us_english, as db-lib's do
  } cases[] = {{"word", "SET LANGUAGE Deutsch;", true},
               {"alias", "set language german", true},
               {"string", "SET LANGUAGE N'Deutsch';", true},
               {"quoted alias", "SET LANGUAGE [German];", true},
               {"login default", "", true, false},
               {"login default, another named", "", false},
               {"English", "SET LANGUAGE us_english;", false},
               {"English alias", "SET LANGUAGE English;", false}};
  server_.start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty set means the login's default language must do the work.
    if (!*c.set) server_.set_login_language("sa", "German");
    if (c.names_language)
      db_ = connect(server_);
    else
      ASSERT_TRUE(tds::with_freetds_language("", [&] { db_ = connect(server_); }));
    ASSERT_TRUE(db_);
    EXPECT_EQ(server_.logins().back().language, c.names_language ? "us_english" : "");
    // Reset so the next case starts from English.
    server_.set_login_language("sa", "us_english");
    if (*c.set) {
      // From the other language.
      run(c.german ? "SET LANGUAGE us_english;" : "SET LANGUAGE Deutsch;");
      EXPECT_EQ(run(c.set), std::vector<std::string>{"done"});
      EXPECT_TRUE(numbers().empty());
    }
    EXPECT_EQ(server_.last_session().language, c.german ? "Deutsch" : "us_english");
    ASSERT_TRUE(exec(db_.get(), "SELECT @@LANGUAGE AS [language];"));
    const auto read = read_all(db_.get());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].rows,
              (std::vector<std::vector<std::string>>{{c.german ? "Deutsch" : "us_english"}}));
    // The failures: b's switch while a's is on, b's explicit id, c's taken key, and a savepoint
    // inside a distributed transaction; the ROLLBACK then closes it.
    EXPECT_EQ(run("SET IDENTITY_INSERT [dbo].[a] ON;\nSET IDENTITY_INSERT [dbo].[b] ON;\n"
                  "SET IDENTITY_INSERT [dbo].[a] OFF;\nINSERT INTO [dbo].[b] ([id]) VALUES (5);\n"
                  "INSERT INTO [dbo].[c] ([id]) VALUES (1);\n"
                  "BEGIN DISTRIBUTED TRANSACTION;\nSAVE TRANSACTION s;\nROLLBACK TRANSACTION;"),
              (std::vector<std::string>{"done", "failed", "done", "failed", "failed", "done",
                                        "failed", "done"}));
    EXPECT_EQ(numbers(), (std::vector<int>{8107, 544, 2627, 3621, 627}));
    const std::string said = message(8107);
    EXPECT_NE(said.find("'master.dbo.a'"), std::string::npos) << said;
    EXPECT_NE(said.find("'dbo.b'"), std::string::npos) << said;
    // Each text must equal the server's own entry for that language, with the names it quotes;
    // 2627 is left out.
    for (int number : {8107, 544, 3621, 627}) {
      SCOPED_TRACE(number);
      const std::string text = message(number);
      EXPECT_EQ(text,
                tds::message_text(number, c.german ? "Deutsch" : "us_english",
                                  number == 8107 ? std::vector<std::string>{"master.dbo.a", "dbo.b"}
                                  : number == 544 ? std::vector<std::string>{"b"}
                                                  : std::vector<std::string>{}));
    }
    // German texts must not hold the English phrases.
    if (c.german) {
      EXPECT_EQ(said.find("is already ON for table"), std::string::npos) << said;
      EXPECT_EQ(message(544).find("Cannot insert"), std::string::npos) << message(544);
    } else {
      EXPECT_EQ(said,
                "IDENTITY_INSERT is already ON for table 'master.dbo.a'. Cannot perform SET "
                "operation for table 'dbo.b'.");
    }
  }
  // A language the server does not know is no session statement: the
  // batch is unscripted, and the session keeps its language.
  EXPECT_EQ(run("SET LANGUAGE Klingon;"), std::vector<std::string>{"failed"});
  // The unknown language goes to the rules, which have none for it, so 50000.
  EXPECT_EQ(numbers(), std::vector<int>{50000});
  EXPECT_EQ(server_.last_session().language, "us_english");
  EXPECT_THROW(server_.set_login_language("sa", "Klingon"), std::invalid_argument);
}

}  // namespace
