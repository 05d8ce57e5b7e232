// System-versioned kept tables of the TDS test server, driven by raw
// db-lib: the server writes the period columns, keeps every old version of
// a row in the history table, and refuses what SQL Server refuses.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support-tests/kept-server-test.h"
#include "tests/support/tds-versioned.h"

using namespace tarvex::test;
using namespace tarvex::test::tdsclient;

namespace {

using Rows = std::vector<tds::Row>;

constexpr const char* kNever = "9999-12-31 23:59:59.9999999";

// dbo.emp, versioned into dbo.emp_history; `hidden`: the period columns
// are HIDDEN.
tds::KeptTable emp_table(bool hidden = false) {
  return tds::versioned_table("emp", hidden, {{"1", "Ann"}, {"2", "Bo"}});
}

class VersionedTables : public KeptServerTest {
 protected:
  // Each statement's outcome ("count N", "failed", ...), and the numbers
  // of the server's messages in `numbers`.
  std::vector<std::string> run(const std::string& sql, std::vector<int>* numbers = nullptr) {
    clear_events();
    auto outcomes = statement_outcomes(db_.get(), sql);
    if (numbers) {
      numbers->clear();
      for (const auto& e : events())
        if (e.kind == "msg") numbers->push_back(e.number);
    }
    return outcomes;
  }
  static std::string message(int number) {
    for (const auto& e : events())
      if (e.kind == "msg" && e.number == number) return e.text;
    return "";
  }
  Rows rows(const std::string& name) { return server_.kept_rows("dbo", name); }
};

// Inserts, updates and deletes: the period of each row written starts now
// and never ends; each old version goes to the history, ended now; a
// rollback takes the history's rows back with the table's.
TEST_F(VersionedTables, the_server_writes_the_periods_and_keeps_every_old_version) {
  server_.keep_table(emp_table());
  start();
  const Rows declared = rows("emp");
  ASSERT_EQ(declared.size(), 2u);
  EXPECT_EQ(declared[0][3], kNever);
  EXPECT_TRUE(rows("emp_history").empty());
  EXPECT_EQ(run("INSERT INTO [dbo].[emp] ([id], [name]) VALUES (3, N'Cy');\n"
                "UPDATE [dbo].[emp] SET [name] = N'Al' WHERE [id] = 1;\n"
                "DELETE FROM [dbo].[emp] WHERE [id] = 2;"),
            (std::vector<std::string>{"count 1", "count 1", "count 1"}));
  const Rows now = rows("emp");
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[0][1], "Al");
  EXPECT_EQ(now[1][1], "Cy");
  for (const auto& row : now) EXPECT_EQ(row[3], kNever);
  // Rewritten now: after its declaration.
  EXPECT_GE(*now[0][2], *declared[0][2]);
  const Rows history = rows("emp_history");
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0][0], "1");
  EXPECT_EQ(history[0][1], "Ann");
  EXPECT_EQ(history[0][2], declared[0][2]);
  EXPECT_EQ(history[1][0], "2");
  EXPECT_EQ(history[1][1], "Bo");
  for (const auto& row : history) {
    EXPECT_NE(row[3], kNever);
    EXPECT_GE(*row[3], *row[2]);
  }
  // Ended when its next version began.
  EXPECT_EQ(history[0][3], now[0][2]);
  // Emptying the table moves every row to the history; a rollback brings
  // both back.
  EXPECT_EQ(run("BEGIN TRANSACTION; DELETE FROM [dbo].[emp]; ROLLBACK;"),
            (std::vector<std::string>{"done", "count 2", "done"}));
  EXPECT_EQ(rows("emp"), now);
  EXPECT_EQ(rows("emp_history"), history);
  EXPECT_EQ(run("DELETE FROM [dbo].[emp];"), std::vector<std::string>{"count 2"});
  EXPECT_EQ(rows("emp_history").size(), 4u);
}

// A period column takes no value but DEFAULT (13536, 13537); the history
// takes no statement while versioning is on (13559, 13561, 13560).
TEST_F(VersionedTables, periods_and_the_history_are_written_by_the_server_only) {
  server_.keep_table(emp_table());
  start();
  const Rows emp = rows("emp");
  struct Case {
    const char* sql;
    int number;
    const char* text;
  };
  const Case cases[] = {
      {"INSERT INTO [dbo].[emp] ([id], [name], [ValidFrom]) VALUES (5, N'x', "
       "N'2024-01-01');",
       13536,
       "Cannot insert an explicit value into a GENERATED ALWAYS column in table "
       "'master.dbo.emp'. Use INSERT with a column list to exclude the GENERATED ALWAYS column, "
       "or insert a DEFAULT into GENERATED ALWAYS column."},
      {"INSERT INTO [dbo].[emp] VALUES (5, N'x', DEFAULT, NULL);", 13536, nullptr},
      {"UPDATE [dbo].[emp] SET [name] = N'x', [ValidTo] = N'2024-01-01' WHERE [id] = 1;", 13537,
       "Cannot update GENERATED ALWAYS columns in table 'master.dbo.emp'."},
      {"INSERT INTO [dbo].[emp_history] ([id], [name], [ValidFrom], [ValidTo]) VALUES (7, N'x', "
       "N'2024-01-01', N'2024-01-02');",
       13559, "Cannot insert rows in a temporal history table 'master.dbo.emp_history'."},
      {"UPDATE [dbo].[emp_history] SET [name] = N'x' WHERE [id] = 1;", 13561,
       "Cannot update rows in a temporal history table 'master.dbo.emp_history'."},
      {"DELETE FROM [dbo].[emp_history];", 13560,
       "Cannot delete rows from a temporal history table 'master.dbo.emp_history'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    std::vector<int> numbers;
    EXPECT_EQ(run(c.sql, &numbers), std::vector<std::string>{"failed"});
    EXPECT_EQ(numbers, std::vector<int>{c.number});
    if (c.text) {
      EXPECT_EQ(message(c.number), c.text);
    }
  }
  EXPECT_EQ(rows("emp"), emp);
  EXPECT_TRUE(rows("emp_history").empty());
  // DEFAULT is no value: the server writes the period.
  EXPECT_EQ(run("INSERT INTO [dbo].[emp] VALUES (5, N'x', DEFAULT, DEFAULT);"),
            std::vector<std::string>{"count 1"});
  EXPECT_EQ(rows("emp")[2][3], kNever);
}

// HIDDEN period columns: SELECT * and an INSERT without a column list
// leave them out, naming them reads them. A result of SELECT * describes a
// period column as read-only, as it does a computed one.
TEST_F(VersionedTables, hidden_periods_are_left_out_of_select_star) {
  for (const bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    tds::Server server;
    server.keep_table(emp_table(hidden));
    server.start();
    Db db = connect(server);
    ASSERT_TRUE(db);
    ASSERT_TRUE(exec(db.get(), "SELECT * FROM [dbo].[emp];"));
    ASSERT_EQ(dbresults(db.get()), kSucceed);
    std::vector<std::string> names;
    std::vector<bool> updatable;
    for (int i = 1; i <= dbnumcols(db.get()); i++) {
      names.push_back(dbcolname(db.get(), i));
      DBCOL info;
      std::memset(&info, 0, sizeof info);
      info.SizeOfStruct = sizeof info;
      ASSERT_EQ(dbcolinfo(db.get(), CI_REGULAR, i, 0, &info), kSucceed);
      updatable.push_back(info.Updatable);
    }
    dbcanquery(db.get());
    while (dbresults(db.get()) != NO_MORE_RESULTS) dbcanquery(db.get());
    if (hidden) {
      EXPECT_EQ(names, (std::vector<std::string>{"id", "name"}));
      EXPECT_EQ(statement_outcomes(db.get(), "INSERT INTO [dbo].[emp] VALUES (3, N'Cy');"),
                std::vector<std::string>{"count 1"});
      ASSERT_TRUE(exec(db.get(), "SELECT [ValidTo] FROM [dbo].[emp] WHERE [id] = 3;"));
      auto named = read_all(db.get());
      ASSERT_EQ(named.size(), 1u);
      EXPECT_EQ(named[0].rows,
                (std::vector<std::vector<std::string>>{{"9999-12-31 23:59:59.999999900"}}));
    } else {
      EXPECT_EQ(names, (std::vector<std::string>{"id", "name", "ValidFrom", "ValidTo"}));
      EXPECT_EQ(updatable, (std::vector<bool>{true, true, false, false}));
    }
  }
}

// A script declares the period and the history; SQL Server's rules for a
// period hold at the declaration.
TEST_F(VersionedTables, a_script_declares_a_versioned_table) {
  server_.load_script(
      "table <<END\n"
      "name dbo.emp\n"
      "column id int key\n"
      "column ValidFrom datetime2(0) row-start hidden\n"
      "column ValidTo datetime2(0) row-end hidden\n"
      "history dbo.emp_old\n"
      "row 1\n"
      "END\n");
  start();
  EXPECT_EQ(run("UPDATE [dbo].[emp] SET [id] = 2 WHERE [id] = 1;"),
            std::vector<std::string>{"count 1"});
  ASSERT_EQ(rows("emp_old").size(), 1u);
  EXPECT_EQ(rows("emp_old")[0][0], "1");
  EXPECT_EQ(rows("emp")[0][2], "9999-12-31 23:59:59");
  auto bad = [](auto change) {
    auto t = emp_table();
    change(t);
    tds::Server server;
    EXPECT_THROW(server.keep_table(t), std::invalid_argument);
  };
  bad([](tds::KeptTable& t) { t.columns[2].type = "datetime"; });
  bad([](tds::KeptTable& t) { t.columns[3].nullable = true; });
  bad([](tds::KeptTable& t) { t.columns[3].period = tds::KeptColumn::Period::None; });
  bad([](tds::KeptTable& t) { t.columns[3].period = tds::KeptColumn::Period::RowStart; });
  bad([](tds::KeptTable& t) { t.columns[1].hidden = true; });
  bad([](tds::KeptTable& t) {
    t.columns[2].period = t.columns[3].period = tds::KeptColumn::Period::None;
  });
}

}  // namespace
