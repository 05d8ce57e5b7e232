// Kept tables of the TDS test server, driven by raw db-lib: the statements
// the project sends run over the rows as SQL Server runs them.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support-tests/tds-client.h"

using namespace tarvex::test;
using namespace tarvex::test::tdsclient;
using std::nullopt;

namespace {

using Rows = std::vector<tds::Row>;

tds::KeptTable items_table(const std::string& collation = "SQL_Latin1_General_CP1_CI_AS") {
  tds::KeptTable t;
  t.name = "items";
  t.columns = {{"id", "nvarchar(10)", false, collation}, {"n", "int", true}};
  t.key = {"id"};
  return t;
}

class KeptTables : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    init_dblib();
    clear_events();
  }
  void start() {
    server_.start();
    db_ = connect(server_);
    ASSERT_TRUE(db_);
    clear_events();
  }

  // Each statement's outcome: "rows N", "count N", "done" or "failed".
  std::vector<std::string> run(const std::string& sql) {
    std::vector<std::string> out;
    DBPROCESS* p = db_.get();
    clear_events();
    if (dbcmd(p, sql.c_str()) == kFail || dbsqlsend(p) == kFail) return {"send failed"};
    // db-lib reads the first statement's end here: a refused first
    // statement fails dbsqlok.
    if (dbsqlok(p) == kFail) {
      out.push_back("failed");
      if (dbdead(p)) return out;
    }
    RETCODE rc;
    while ((rc = dbresults(p)) != NO_MORE_RESULTS) {
      if (rc == kFail) {
        out.push_back("failed");
        if (dbdead(p)) break;
        continue;
      }
      if (dbnumcols(p) > 0) {
        int n = 0;
        while (dbnextrow(p) != NO_MORE_ROWS) n++;
        out.push_back("rows " + std::to_string(n));
      } else if (dbcount(p) >= 0) {
        out.push_back("count " + std::to_string(dbcount(p)));
      } else {
        out.push_back("done");
      }
    }
    return out;
  }

  // The server messages of the last run, by number.
  static std::vector<int> numbers() {
    std::vector<int> out;
    for (const auto& e : events())
      if (e.kind == "msg") out.push_back(e.number);
    return out;
  }
  static std::string message(int number) {
    for (const auto& e : events())
      if (e.kind == "msg" && e.number == number) return e.text;
    return "";
  }

  Rows rows(const std::string& name = "items") { return server_.kept_rows("dbo", name); }

  tds::Server server_;
  Db db_;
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
  t.rows = {{"2", "1.5", "3.25", "2024-02-29 13:14:15.1234", "2024-01-01 10:00:00",
             "2024-01-01 10:00:00.125 +02:00"},
            {"1", "-0.25", nullopt, nullopt, "2024-01-01 10:00:00.002", nullopt}};
  server_.keep_table(t);
  start();
  const std::string select =
      "SELECT [id], CONVERT(NVARCHAR(64), [amount]) AS [amount], CONVERT(NVARCHAR(64), [cost], 2) "
      "AS [cost], CONVERT(NVARCHAR(64), [at], 126) AS [at], CONVERT(NVARCHAR(64), [old], 126) AS "
      "[old], CONVERT(NVARCHAR(64), [off]) AS [off] FROM [dbo].[prices] ORDER BY [id] ;";
  ASSERT_TRUE(exec(db_.get(), select));
  auto results = read_all(db_.get());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].names,
            (std::vector<std::string>{"id", "amount", "cost", "at", "old", "off"}));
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
  EXPECT_EQ(run("SELECT COUNT(*) FROM [dbo].[prices];"), std::vector<std::string>{"rows 1"});
  EXPECT_EQ(server_.kept_batches(), 4u);
}

// A multi-row INSERT goes in whole or not at all; a key is compared under
// its column's collation, trailing blanks never counting.
TEST_F(KeptTables, a_key_that_the_collation_finds_taken_refuses_the_whole_insert) {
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
    tds::Server server;
    auto t = items_table(c.collation);
    t.rows = {{c.held, "1"}};
    server.keep_table(t);
    server.start();
    Db db = connect(server);
    ASSERT_TRUE(db);
    clear_events();
    const std::string insert =
        std::string("INSERT INTO [dbo].[items] ([id], [n]) VALUES\n(N'new', 2),\n(N'") + c.added +
        "', 3);";
    EXPECT_EQ(exec(db.get(), insert), !c.duplicate);
    while (dbresults(db.get()) != NO_MORE_RESULTS) {
    }
    EXPECT_EQ(server.kept_rows("dbo", "items").size(), c.duplicate ? 1u : 3u);
    EXPECT_EQ(saw("msg", 2627), c.duplicate);
    if (c.duplicate) {
      EXPECT_TRUE(saw("msg", 3621));
    }
  }
}

TEST_F(KeptTables, two_rows_of_one_statement_that_the_collation_finds_equal_refuse_it) {
  server_.keep_table(items_table());
  start();
  EXPECT_EQ(run("INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'abc', 1), (N'ABC', 2);"),
            std::vector<std::string>{"failed"});
  EXPECT_NE(message(2627).find("PK_items"), std::string::npos) << message(2627);
  EXPECT_NE(message(2627).find("(ABC)"), std::string::npos) << message(2627);
  EXPECT_TRUE(rows().empty());
}

TEST_F(KeptTables, the_batch_goes_on_after_a_refused_statement) {
  auto t = items_table();
  t.columns[1].nullable = false;
  t.rows = {{"a", "1"}};
  server_.keep_table(t);
  start();
  EXPECT_EQ(run("INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'A', 2);\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'b', NULL);\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'c', 3), (N'd', 4);\n"
                "UPDATE [dbo].[items] SET [n] = 9 WHERE [id] = N'A';\n"
                "UPDATE [dbo].[items] SET [n] = NULL WHERE [id] = N'a';\n"
                "DELETE FROM [dbo].[items] WHERE [id] = N'D ';\n"
                "DELETE FROM [dbo].[items] WHERE [id] = N'zz';"),
            (std::vector<std::string>{"failed", "failed", "count 2", "count 1", "failed", "count 1",
                                      "count 0"}));
  EXPECT_EQ(numbers(), (std::vector<int>{2627, 3621, 515, 3621, 515, 3621}));
  EXPECT_EQ(message(515),
            "Cannot insert the value NULL into column 'n', table 'master.dbo.items'; column does "
            "not allow nulls. INSERT fails.");
  EXPECT_EQ(rows(), (Rows{{"a", "9"}, {"c", "3"}}));
}

TEST_F(KeptTables, under_xact_abort_an_error_rolls_the_transaction_back_and_ends_the_batch) {
  server_.keep_table(items_table());
  start();
  EXPECT_EQ(run("SET XACT_ABORT ON;\nBEGIN TRANSACTION;\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'a', 1);\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'A', 2);\n"
                "INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'b', 3);\n"
                "COMMIT TRANSACTION;\nSET XACT_ABORT OFF;"),
            (std::vector<std::string>{"done", "done", "count 1", "failed"}));
  EXPECT_TRUE(rows().empty());
  // The setting stays on for the connection; a good batch commits.
  EXPECT_EQ(run("BEGIN TRANSACTION;\nINSERT INTO [dbo].[items] ([id], [n]) VALUES (N'a', 1);\n"
                "COMMIT TRANSACTION;"),
            (std::vector<std::string>{"done", "count 1", "done"}));
  EXPECT_EQ(rows(), (Rows{{"a", "1"}}));
  EXPECT_EQ(run("COMMIT TRANSACTION;"), std::vector<std::string>{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{3902});
}

TEST_F(KeptTables, a_transaction_left_open_is_rolled_back_when_there_is_one) {
  server_.keep_table(items_table());
  start();
  EXPECT_EQ(run("BEGIN TRANSACTION; INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'a', 1);"),
            (std::vector<std::string>{"done", "count 1"}));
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
  child.rows = {{"1", "P1"}, {"2", nullopt}};
  server_.keep_table(child);
  start();
  EXPECT_EQ(
      run("DELETE FROM [dbo].[items] WHERE [id] = N'p1';\n"
          "UPDATE [dbo].[items] SET [id] = N'p9' WHERE [id] = N'p1';\n"
          "UPDATE [dbo].[items] SET [id] = N'P1', [n] = 5 WHERE [id] = N'p1';\n"
          "DELETE FROM [dbo].[items] WHERE [id] = N'p2';\n"
          "INSERT INTO [dbo].[children] ([id], [parent]) VALUES (3, N'p2');\n"
          "INSERT INTO [dbo].[children] ([id], [parent]) VALUES (4, N'P1'), (5, NULL);"),
      (std::vector<std::string>{"failed", "failed", "count 1", "count 1", "failed", "count 2"}));
  EXPECT_EQ(numbers(), (std::vector<int>{547, 3621, 547, 3621, 547, 3621}));
  EXPECT_EQ(message(547),
            "The DELETE statement conflicted with the REFERENCE constraint \"FK_children_items\". "
            "The conflict occurred in database \"master\", table \"dbo.children\", column "
            "'parent'.");
  EXPECT_EQ(rows(), (Rows{{"P1", "5"}}));
}

TEST_F(KeptTables, an_update_to_a_taken_key_is_refused) {
  auto t = items_table();
  t.rows = {{"a", "1"}, {"b", "2"}};
  server_.keep_table(t);
  start();
  EXPECT_EQ(run("UPDATE [dbo].[items] SET [id] = N'B' WHERE [id] = N'a';\n"
                "UPDATE [dbo].[items] SET [id] = N'c' WHERE [id] = N'a';"),
            (std::vector<std::string>{"failed", "count 1"}));
  EXPECT_EQ(numbers(), (std::vector<int>{2627, 3621}));
  EXPECT_EQ(rows(), (Rows{{"b", "2"}, {"c", "1"}}));
}

TEST_F(KeptTables, explicit_identity_values_need_the_switch) {
  tds::KeptTable t;
  t.name = "counted";
  t.columns = {{"id", "int"}, {"n", "int", true}};
  t.columns[0].identity = true;
  t.columns[0].seed = 100;
  t.key = {"id"};
  server_.keep_table(t);
  server_.keep_table(items_table());
  start();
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
  EXPECT_EQ(numbers(), (std::vector<int>{544, 545, 8106, 8102}));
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
  EXPECT_EQ(run("INSERT INTO [dbo].[values] ([id], [s], [b], [d], [f], [t]) VALUES\n"
                "(1, N'O''Brien', 0x00FF, 1.235, -1.5E+20, N'2024-02-29T13:14:15.1236'),\n"
                "(-2, N'a' + NCHAR(0) + N'b', 0x, -0.004, 0, NULL),\n"
                "(3, CAST(N'x' + N'y' AS nvarchar(max)), NULL, NULL, NULL, NULL);"),
            std::vector<std::string>{"count 3"});
  EXPECT_EQ(rows("values"),
            (Rows{{"-2", std::string("a\0b", 3), "0x", "0.00", "0", nullopt},
                  {"1", "O'Brien", "0x00FF", "1.24", "-1.5e+20", "2024-02-29 13:14:15.124"},
                  {"3", "xy", nullopt, nullopt, nullopt, nullopt}}));
  // What does not fit is refused as the server refuses it.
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
  EXPECT_EQ(run("INSERT INTO [dbo].[blobs] ([k]) VALUES (0x00000002);\n"
                "INSERT INTO [dbo].[blobs] ([k]) VALUES (0x0000000100);"),
            (std::vector<std::string>{"count 1", "failed"}));
  EXPECT_EQ(rows("blobs"), (Rows{{"0x00000001"}, {"0x00000002"}}));
}

TEST_F(KeptTables,
       anything_else_on_a_kept_table_is_refused_by_name_and_other_batches_go_to_the_rules) {
  server_.keep_table(items_table());
  server_.on_batch("SELECT 1").result({{"x", "int"}}).row({"1"});
  start();
  EXPECT_EQ(run("TRUNCATE TABLE [dbo].[items];\nSELECT [id] FROM [dbo].[items];"),
            (std::vector<std::string>{"failed", "rows 0"}));
  EXPECT_NE(message(50000).find("TRUNCATE TABLE [dbo].[items]"), std::string::npos)
      << message(50000);
  EXPECT_EQ(run("SELECT 1"), std::vector<std::string>{"rows 1"});
  // The transfer's trigger switches: a kept table has no trigger.
  EXPECT_EQ(run("DISABLE TRIGGER ALL ON [dbo].[items];\nENABLE TRIGGER ALL ON [dbo].[items];"),
            (std::vector<std::string>{"done", "done"}));
  EXPECT_EQ(run("SELECT [id] FROM [dbo].[other];"), std::vector<std::string>{"failed"});
  EXPECT_NE(message(50000).find("no scripted reply"), std::string::npos);
  EXPECT_EQ(server_.kept_batches(), 2u);
}

TEST_F(KeptTables, a_rule_added_after_the_table_wins_over_it_and_one_added_before_does_not) {
  server_.on_pattern("(?s).").result({{"x", "int"}}).row({"1"}).row({"2"});
  server_.keep_table(items_table());
  server_.on_pattern("N'boom'").drop();
  start();
  EXPECT_EQ(run("SELECT [id] FROM [dbo].[items];"), std::vector<std::string>{"rows 0"});
  EXPECT_EQ(run("SELECT 2"), std::vector<std::string>{"rows 2"});
  EXPECT_EQ(run("INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'boom', 1);"),
            std::vector<std::string>{"failed"});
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
  EXPECT_EQ(run("INSERT INTO [dbo].[items] ([id], [n]) VALUES (N'ABC', 2);"),
            std::vector<std::string>{"count 1"});
  EXPECT_EQ(rows(), (Rows{{"ABC", "2"}, {"abc", "1"}, {"x y", nullopt}}));
  EXPECT_EQ(run("SELECT 1"), std::vector<std::string>{"rows 1"});
  EXPECT_THROW(server_.load_script("table <<END\nname dbo.t\ncolumn a int wide\nEND\n"),
               tds::ScriptError);
}

}  // namespace
