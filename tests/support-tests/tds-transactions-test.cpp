// Transactions and session state of the TDS test server, driven by raw
// db-lib: @@TRANCOUNT nests, savepoints, XACT_ABORT rolls everything back,
// @@OPTIONS and IDENTITY_INSERT are the connection's own.
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support-tests/tds-client.h"

using namespace tarvex::test;
using namespace tarvex::test::tdsclient;
using namespace std::chrono_literals;

namespace {

using Rows = std::vector<tds::Row>;
using Outcomes = std::vector<std::string>;

class TdsTransactions : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    init_dblib();
    clear_events();
  }
  void keep_items() {
    tds::KeptTable t;
    t.name = "items";
    t.columns = {{"id", "int"}, {"name", "nvarchar(20)"}};
    t.key = {"id"};
    server_.keep_table(t);
    t.name = "counted";
    t.columns[0].identity = true;
    server_.keep_table(t);
  }
  void start() {
    server_.start();
    db_ = connect(server_);
    ASSERT_TRUE(db_);
    clear_events();
  }

  // Each statement's outcome: "rows N", "count N", "done" or "failed".
  static Outcomes run(DBPROCESS* p, const std::string& sql) {
    clear_events();
    return statement_outcomes(p, sql);
  }
  Outcomes run(const std::string& sql) { return run(db_.get(), sql); }

  static std::vector<int> numbers() {
    std::vector<int> out;
    for (const auto& e : events())
      if (e.kind == "msg" && e.number != 5701 && e.number != 5703) out.push_back(e.number);
    return out;
  }
  // The server's message of that number.
  static Event message(int number) {
    for (const auto& e : events())
      if (e.kind == "msg" && e.number == number) return e;
    return {};
  }
  // The cells of the one row `sql` returns, and its column names.
  static std::vector<std::string> row(DBPROCESS* p, const std::string& sql,
                                      std::vector<std::string>* names = nullptr) {
    if (!exec(p, sql)) return {"<failed>"};
    auto rs = read_all(p);
    if (rs.size() != 1 || rs[0].rows.size() != 1) return {"<no row>"};
    if (names) *names = rs[0].names;
    return rs[0].rows[0];
  }
  int trancount(DBPROCESS* p = nullptr) {
    auto r = row(p ? p : db_.get(), "SELECT @@TRANCOUNT");
    return r.size() == 1 ? std::stoi(r[0]) : -1;
  }
  int options(DBPROCESS* p = nullptr) {
    auto r = row(p ? p : db_.get(), "SELECT @@OPTIONS");
    return r.size() == 1 ? std::stoi(r[0]) : -1;
  }
  std::vector<std::string> ids(const char* table = "items") const {
    std::vector<std::string> out;
    for (const auto& r : server_.kept_rows("dbo", table)) out.push_back(r[0].value_or("NULL"));
    return out;
  }
  static std::string insert(int id, const char* table = "items") {
    return std::string("INSERT INTO [dbo].[") + table + "] ([id], [name]) VALUES (" +
           std::to_string(id) + ", N'n');";
  }

  tds::Server server_;
  Db db_;
};

TEST_F(TdsTransactions, begin_inside_a_transaction_nests_and_commit_counts_down) {
  start();
  EXPECT_EQ(trancount(), 0);
  EXPECT_EQ(run("BEGIN TRANSACTION; BEGIN TRAN; SELECT @@TRANCOUNT;"),
            (Outcomes{"done", "done", "rows 1"}));
  EXPECT_EQ(trancount(), 2);
  EXPECT_EQ(server_.last_session().trancount, 2);
  EXPECT_EQ(run("COMMIT TRANSACTION"), Outcomes{"done"});
  EXPECT_EQ(trancount(), 1);
  EXPECT_EQ(run("COMMIT"), Outcomes{"done"});
  EXPECT_EQ(trancount(), 0);
  EXPECT_EQ(run("COMMIT TRANSACTION;"), Outcomes{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{3902});
  EXPECT_EQ(run("ROLLBACK TRANSACTION;"), Outcomes{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{3903});
  EXPECT_EQ(run("SAVE TRANSACTION s;"), Outcomes{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{628});
  EXPECT_EQ(trancount(), 0);
  // The guarded rollback only runs inside a transaction.
  EXPECT_EQ(run("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;"), Outcomes{"done"});
  EXPECT_TRUE(numbers().empty());
  // None of these batches needed a rule.
  for (const auto& b : server_.batches()) EXPECT_TRUE(b.scripted) << b.text;
}

TEST_F(TdsTransactions, rollback_undoes_the_whole_transaction_the_outer_one_included) {
  keep_items();
  start();
  EXPECT_EQ(run("BEGIN TRANSACTION;" + insert(1) + "BEGIN TRANSACTION;" + insert(2) +
                "COMMIT TRANSACTION;"),
            (Outcomes{"done", "count 1", "done", "count 1", "done"}));
  EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(trancount(), 1);
  EXPECT_EQ(run("ROLLBACK TRANSACTION"), Outcomes{"done"});
  EXPECT_TRUE(ids().empty());
  EXPECT_EQ(trancount(), 0);
  // Committed work stays.
  run("BEGIN TRANSACTION;" + insert(3) + "COMMIT TRANSACTION;");
  EXPECT_EQ(run("ROLLBACK"), Outcomes{"failed"});
  EXPECT_EQ(ids(), std::vector<std::string>{"3"});
}

TEST_F(TdsTransactions, a_rollback_to_a_savepoint_keeps_the_transaction_open) {
  keep_items();
  start();
  EXPECT_EQ(run("BEGIN TRANSACTION;" + insert(1) + "SAVE TRANSACTION [first one];" + insert(2) +
                "SAVE TRAN second;" + insert(3)),
            (Outcomes{"done", "count 1", "done", "count 1", "done", "count 1"}));
  EXPECT_EQ(server_.last_session().savepoints, (std::vector<std::string>{"first one", "second"}));
  EXPECT_EQ(run("ROLLBACK TRANSACTION second;"), Outcomes{"done"});
  EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(trancount(), 1);
  // Back to the first: the second is gone, the first stays for another
  // rollback.
  EXPECT_EQ(run("ROLLBACK TRANSACTION [first one];"), Outcomes{"done"});
  EXPECT_EQ(ids(), std::vector<std::string>{"1"});
  EXPECT_EQ(run("ROLLBACK TRANSACTION second;"), Outcomes{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{6401});
  EXPECT_EQ(trancount(), 1);
  run(insert(4));
  EXPECT_EQ(run("ROLLBACK TRAN [first one]"), Outcomes{"done"});
  run(insert(5));
  EXPECT_EQ(run("COMMIT TRANSACTION;"), Outcomes{"done"});
  EXPECT_EQ(ids(), (std::vector<std::string>{"1", "5"}));
  EXPECT_EQ(trancount(), 0);
  EXPECT_TRUE(server_.last_session().savepoints.empty());
  // A savepoint inside a nested transaction leaves @@TRANCOUNT as it is.
  run("BEGIN TRAN; BEGIN TRAN; SAVE TRAN s;" + insert(6) + "ROLLBACK TRAN s;");
  EXPECT_EQ(trancount(), 2);
  EXPECT_EQ(ids(), (std::vector<std::string>{"1", "5"}));
  run("COMMIT; COMMIT;");
}

TEST_F(TdsTransactions, the_outer_transaction_s_name_rolls_it_all_back) {
  keep_items();
  start();
  run("BEGIN TRANSACTION outer_one;" + insert(1) + "SAVE TRANSACTION s;" + insert(2));
  EXPECT_EQ(run("ROLLBACK TRANSACTION nothing_of_that_name"), Outcomes{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{6401});
  EXPECT_EQ(ids().size(), 2u);
  EXPECT_EQ(run("ROLLBACK TRANSACTION outer_one"), Outcomes{"done"});
  EXPECT_TRUE(ids().empty());
  EXPECT_EQ(trancount(), 0);
}

TEST_F(TdsTransactions, under_xact_abort_an_error_rolls_back_the_outer_transaction_too) {
  keep_items();
  start();
  run("SET XACT_ABORT ON; BEGIN TRANSACTION;" + insert(1));
  EXPECT_EQ(trancount(), 1);
  // A nested transaction and a savepoint are no shelter.
  EXPECT_EQ(run("BEGIN TRANSACTION; SAVE TRANSACTION s;" + insert(2) + insert(1) + insert(3) +
                "COMMIT TRANSACTION;"),
            (Outcomes{"done", "done", "count 1", "failed"}));
  EXPECT_TRUE(ids().empty());
  EXPECT_EQ(trancount(), 0);
  EXPECT_TRUE(server_.last_session().xact_abort);
  // Without it the refused statement alone fails and the batch goes on.
  run("SET XACT_ABORT OFF; BEGIN TRANSACTION;" + insert(1));
  EXPECT_EQ(run("SAVE TRANSACTION s;" + insert(2) + insert(1) + insert(3)),
            (Outcomes{"done", "count 1", "failed", "count 1"}));
  EXPECT_EQ(trancount(), 1);
  EXPECT_EQ(run("ROLLBACK TRANSACTION s;"), Outcomes{"done"});
  EXPECT_EQ(ids(), std::vector<std::string>{"1"});
  run("COMMIT TRANSACTION");
  EXPECT_EQ(ids(), std::vector<std::string>{"1"});
}

// A name a statement cannot bind (a column, an object) is a compile error:
// it ends the batch, XACT_ABORT or not, and rolls nothing back; the
// transaction the batch began stays open, with what went in before it.
TEST_F(TdsTransactions, a_name_a_statement_cannot_bind_ends_the_batch_and_leaves_the_transaction) {
  keep_items();
  start();
  const struct {
    const char* statement;
    int number;
  } cases[] = {
      {"INSERT INTO [dbo].[items] ([id], [nope]) VALUES (2, N'n');", 207},
      {"UPDATE [dbo].[items] SET [nope] = 1 WHERE [id] = 1;", 207},
      {"SELECT * FROM [dbo].[nothere];", 208},
      {"ALTER TABLE [dbo].[items] ADD CONSTRAINT [CK_items] CHECK ([nope] > 0);", 207},
  };
  for (const bool xact_abort : {true, false})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.statement) + (xact_abort ? " under XACT_ABORT" : ""));
      run(xact_abort ? "SET XACT_ABORT ON;" : "SET XACT_ABORT OFF;");
      EXPECT_EQ(
          run("BEGIN TRANSACTION;" + insert(1) + c.statement + insert(3) + "COMMIT TRANSACTION;"),
          (Outcomes{"done", "count 1", "failed"}));
      EXPECT_EQ(numbers(), std::vector<int>{c.number});
      EXPECT_EQ(trancount(), 1);
      EXPECT_EQ(ids(), std::vector<std::string>{"1"});
      EXPECT_TRUE(server_.kept_table("dbo", "items")->checks.empty());
      run("ROLLBACK TRANSACTION;");
      EXPECT_TRUE(ids().empty());
    }
}

TEST_F(TdsTransactions, a_rule_s_error_under_xact_abort_ends_the_batch_and_the_transaction) {
  keep_items();
  server_.on_pattern("CREATE VIEW")
      .error(156, 15, "Incorrect syntax near the keyword 'AS'.")
      .done()
      .result({{"after", "int"}})
      .row({"1"});
  start();
  run("BEGIN TRANSACTION;" + insert(1));
  // Without XACT_ABORT the error is the statement's alone.
  EXPECT_EQ(run("CREATE VIEW v AS SELECT 1"), (Outcomes{"failed", "rows 1"}));
  EXPECT_EQ(trancount(), 1);
  run("SET XACT_ABORT ON");
  EXPECT_EQ(run("CREATE VIEW v AS SELECT 1"), Outcomes{"failed"});
  EXPECT_EQ(trancount(), 0);
  EXPECT_TRUE(ids().empty());
  // A batch's own transaction statements count around a rule's reply.
  server_.on_pattern("CREATE TABLE").done();
  EXPECT_EQ(run("BEGIN TRANSACTION; CREATE TABLE t (a int); SAVE TRANSACTION x;"),
            Outcomes{"done"});
  EXPECT_EQ(trancount(), 1);
  EXPECT_EQ(server_.last_session().savepoints, std::vector<std::string>{"x"});
  run("COMMIT");
  EXPECT_EQ(trancount(), 0);
}

TEST_F(TdsTransactions, a_refusal_of_the_options_under_xact_abort_rolls_back) {
  keep_items();
  server_.add_filtered_index("dbo.items");
  start();
  run("SET XACT_ABORT ON; BEGIN TRANSACTION;");
  EXPECT_EQ(trancount(), 1);
  EXPECT_EQ(run(insert(1)), Outcomes{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{1934});
  EXPECT_EQ(trancount(), 0);
}

TEST_F(TdsTransactions, options_shows_the_session_s_settings_as_sql_server_numbers_them) {
  start();
  EXPECT_EQ(options(), 0);
  struct Case {
    const char* set;
    int bit;
  };
  const Case cases[] = {{"ANSI_WARNINGS", 8},
                        {"ANSI_PADDING", 16},
                        {"ANSI_NULLS", 32},
                        {"ARITHABORT", 64},
                        {"QUOTED_IDENTIFIER", 256},
                        {"ANSI_NULL_DFLT_ON", 1024},
                        {"CONCAT_NULL_YIELDS_NULL", 4096},
                        {"NUMERIC_ROUNDABORT", 8192},
                        {"XACT_ABORT", 16384}};
  for (const auto& c : cases) {
    run(std::string("SET ") + c.set + " ON");
    EXPECT_EQ(options(), c.bit) << c.set;
    run(std::string("SET ") + c.set + " OFF");
    EXPECT_EQ(options(), 0) << c.set;
  }
  // The provider's set-up, then XACT_ABORT: both in one SELECT, in the
  // order asked, with their names.
  run("SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, CONCAT_NULL_YIELDS_NULL, "
      "QUOTED_IDENTIFIER ON; SET ANSI_NULL_DFLT_ON ON; SET XACT_ABORT ON; BEGIN TRANSACTION");
  std::vector<std::string> names;
  EXPECT_EQ(row(db_.get(), "SELECT @@OPTIONS AS [o], @@TRANCOUNT AS t", &names),
            (std::vector<std::string>{"21880", "1"}));
  EXPECT_EQ(names, (std::vector<std::string>{"o", "t"}));
  EXPECT_EQ(server_.last_session().options(), 21880);
  // Another connection has its own.
  Db other = connect(server_);
  ASSERT_TRUE(other);
  EXPECT_EQ(options(other.get()), 0);
  EXPECT_EQ(trancount(other.get()), 0);
  EXPECT_EQ(trancount(), 1);
}

TEST_F(TdsTransactions, identity_insert_is_the_connection_s_own) {
  keep_items();
  start();
  Db other = connect(server_);
  ASSERT_TRUE(other);
  EXPECT_EQ(run("SET IDENTITY_INSERT [dbo].[counted] ON;" + insert(7, "counted")),
            (Outcomes{"done", "count 1"}));
  EXPECT_EQ(run(other.get(), insert(8, "counted")), Outcomes{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{544});
  EXPECT_EQ(server_.session(server_.logins()[0].connection)->identity_insert, "dbo.counted");
  EXPECT_EQ(server_.last_session().identity_insert, "");
  // A rollback leaves the switch as it is.
  run("BEGIN TRANSACTION;" + insert(9, "counted") + "ROLLBACK TRANSACTION;");
  EXPECT_EQ(run(insert(10, "counted")), Outcomes{"count 1"});
  run("SET IDENTITY_INSERT [dbo].[counted] OFF;");
  EXPECT_EQ(run(insert(11, "counted")), Outcomes{"failed"});
  EXPECT_EQ(ids("counted"), (std::vector<std::string>{"7", "10"}));
}

TEST_F(TdsTransactions, a_transaction_open_at_disconnect_is_rolled_back) {
  keep_items();
  start();
  run(insert(1));
  run("BEGIN TRANSACTION;" + insert(2) + "SAVE TRANSACTION s; BEGIN TRANSACTION;" + insert(3));
  EXPECT_EQ(ids().size(), 3u);
  db_.reset();
  // Stopping joins the connection's thread, which has seen the end.
  server_.stop();
  EXPECT_EQ(ids(), std::vector<std::string>{"1"});
}

// A deadlock victim's error ends the batch and rolls the transaction back,
// XACT_ABORT off as on.
TEST_F(TdsTransactions, a_deadlock_victim_s_error_ends_the_batch_and_the_transaction) {
  keep_items();
  server_.on_pattern("UPDATE")
      .error(1205, 13, "Transaction (Process ID 52) was deadlocked.")
      .done()
      .result({{"after", "int"}})
      .row({"1"});
  start();
  for (const char* xact_abort : {"SET XACT_ABORT OFF;", "SET XACT_ABORT ON;"}) {
    SCOPED_TRACE(xact_abort);
    run(xact_abort);
    run("BEGIN TRANSACTION;" + insert(1));
    EXPECT_EQ(run("UPDATE t SET a = 1;"), Outcomes{"failed"});
    EXPECT_EQ(numbers(), std::vector<int>{1205});
    EXPECT_EQ(trancount(), 0);
    EXPECT_TRUE(ids().empty());
  }
}

// A session's end rolls back its transaction before anyone reads its rows:
// where the server ends the connection (a drop, a reset), before the
// client sees the end; where the client closes it, once the end reaches
// the server.
TEST_F(TdsTransactions, a_connection_s_end_rolls_back_before_its_rows_are_read) {
  keep_items();
  server_.on_pattern("N'drop'").drop();
  server_.on_pattern("N'reset'").reset();
  start();
  // Each ending many times over: a race shows as a row read too early.
  for (int k = 1; k <= 150; ++k) {
    for (const char* end : {"drop", "reset", "client"}) {
      SCOPED_TRACE(end);
      auto db = connect(server_);
      ASSERT_TRUE(db);
      run(db.get(), "BEGIN TRANSACTION;" + insert(k));
      if (std::string(end) == "client") {
        // A client's close reaches the server a moment later: the read
        // waits for it, as a real server's locks make it wait.
        const size_t open = server_.open_connections();
        db.reset();
        const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
        while (server_.open_connections() >= open && g_get_monotonic_time() < deadline)
          g_usleep(1000);
      } else {
        run(db.get(), std::string("SELECT N'") + end + "';");
      }
      ASSERT_TRUE(ids().empty()) << k;
    }
  }
  clear_events();
}

TEST_F(TdsTransactions, implicit_transactions_open_at_the_first_table_access) {
  keep_items();
  server_.on_batch("SELECT name FROM sys.tables").result({{"name", "sysname"}}).row({"items"});
  server_.on_batch("SELECT SERVERPROPERTY('Edition')").result({{"e", "nvarchar(20)"}}).row({"x"});
  start();
  run("SET IMPLICIT_TRANSACTIONS ON");
  EXPECT_EQ(options(), 2);
  EXPECT_EQ(server_.last_session().options(), 2);
  struct Case {
    std::string batch;
    int trancount;
  };
  const Case cases[] = {
      {"SELECT @@TRANCOUNT, @@OPTIONS", 0},
      {"SET XACT_ABORT OFF; SET ANSI_NULLS OFF", 0},
      {"SELECT SERVERPROPERTY('Edition')", 0},
      {"SET IDENTITY_INSERT [dbo].[counted] ON; SET IDENTITY_INSERT [dbo].[counted] OFF;", 0},
      {"SELECT * FROM [dbo].[items];", 1},
      {"SELECT name FROM sys.tables", 1},
      {insert(1), 1},
      {"DELETE FROM [dbo].[items];", 1},
      {"BEGIN TRANSACTION;", 2},
  };
  for (const auto& c : cases) {
    run(c.batch);
    EXPECT_EQ(trancount(), c.trancount) << c.batch;
    run("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;");
  }
  EXPECT_TRUE(ids().empty());
  // ANSI_DEFAULTS sets it too, with the five options it covers.
  run("SET IMPLICIT_TRANSACTIONS OFF");
  EXPECT_EQ(options(), 0);
  run("SET ANSI_DEFAULTS ON");
  EXPECT_EQ(options(), 2 | 8 | 16 | 32 | 256 | 1024);
  run(insert(1));
  EXPECT_EQ(trancount(), 1);
  run("SET ANSI_DEFAULTS OFF");
  EXPECT_EQ(options(), 0);
  run("COMMIT");
  run(insert(2));
  EXPECT_EQ(trancount(), 0);
  EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2"}));
}

TEST_F(TdsTransactions, an_implicit_transaction_stays_until_the_client_ends_it) {
  keep_items();
  start();
  // Another session's work, committed as it goes.
  Db other = connect(server_);
  ASSERT_TRUE(other);
  EXPECT_EQ(run(other.get(), insert(3)), Outcomes{"count 1"});
  EXPECT_EQ(trancount(other.get()), 0);
  run("SET IMPLICIT_TRANSACTIONS ON;" + insert(1));
  // An explicit transaction only nests in it: its COMMIT counts down.
  EXPECT_EQ(run("BEGIN TRANSACTION;" + insert(2) + "COMMIT TRANSACTION;"),
            (Outcomes{"done", "count 1", "done"}));
  EXPECT_EQ(trancount(), 1);
  EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2", "3"}));
  // The disconnect rolls back what the session never committed.
  db_.reset();
  other.reset();
  server_.stop();
  EXPECT_EQ(ids(), std::vector<std::string>{"3"});
}

TEST_F(TdsTransactions, a_batch_refused_as_it_compiles_runs_none_of_its_statements) {
  keep_items();
  server_.on_pattern("N'broken'").error(102, 15, "Incorrect syntax near 'broken'.");
  start();
  run("BEGIN TRANSACTION;" + insert(1) + "SAVE TRANSACTION s1;");
  for (const char* xact_abort : {"OFF", "ON"}) {
    run(std::string("SET XACT_ABORT ") + xact_abort);
    const bool on = std::string(xact_abort) == "ON";
    EXPECT_EQ(run("SET XACT_ABORT " + std::string(on ? "OFF" : "ON") +
                  "; SAVE TRANSACTION s2; SET ANSI_NULLS ON;" + insert(2) +
                  "INSERT INTO [dbo].[items] ([id], [name]) VALUES (3, N'broken');"),
              Outcomes{"failed"});
    EXPECT_EQ(numbers(), std::vector<int>{102});
    // No savepoint, no SET, and the transaction stays, also under XACT_ABORT.
    EXPECT_EQ(trancount(), 1) << xact_abort;
    EXPECT_EQ(server_.last_session().savepoints, std::vector<std::string>{"s1"});
    EXPECT_EQ(server_.last_session().xact_abort, on);
    EXPECT_FALSE(server_.last_session().ansi_nulls);
    EXPECT_EQ(ids(), std::vector<std::string>{"1"});
  }
  run("SET XACT_ABORT OFF");
  EXPECT_EQ(run("ROLLBACK TRANSACTION s2"), Outcomes{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{6401});
  run("COMMIT");
  EXPECT_EQ(ids(), std::vector<std::string>{"1"});
}

// A client's query timeout while a statement is held: the attention stops
// the batch there, the statement does nothing and no CATCH runs; the
// transaction stays open under XACT_ABORT OFF and is rolled back under ON.
TEST_F(TdsTransactions, a_timeout_stops_the_batch_at_a_held_statement) {
  keep_items();
  server_.hold_kept_statement("VALUES (2,", 3s);
  start();
  // The CATCH would roll the transaction back and send a row of its own.
  const std::string batch = "BEGIN TRANSACTION;" + insert(1) + "BEGIN TRY " + insert(2) +
                            insert(3) +
                            "END TRY BEGIN CATCH ROLLBACK TRANSACTION; SELECT @@TRANCOUNT; THROW; "
                            "END CATCH; " +
                            insert(4) + "COMMIT TRANSACTION;";
  for (const bool xact_abort : {false, true}) {
    SCOPED_TRACE(xact_abort ? "XACT_ABORT ON" : "XACT_ABORT OFF");
    run(xact_abort ? "SET XACT_ABORT ON;" : "SET XACT_ABORT OFF;");
    const size_t attentions = server_.attention_count();
    set_timeout_answer(INT_TIMEOUT);
    dbsettime(1);
    const auto started = std::chrono::steady_clock::now();
    const Outcomes outcomes = run(batch);
    dbsettime(0);
    set_timeout_answer(INT_CANCEL);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
    EXPECT_TRUE(saw("err", SYBETIME));
    EXPECT_EQ(server_.attention_count(), attentions + 1);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), "rows 1"), 0);
    EXPECT_EQ(trancount(), xact_abort ? 0 : 1);
    EXPECT_EQ(ids(), xact_abort ? std::vector<std::string>{} : std::vector<std::string>{"1"});
    EXPECT_FALSE(dbdead(db_.get()));
    run("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;");
    EXPECT_TRUE(ids().empty());
  }
}

// Without an attention the held statement runs and the batch goes on.
TEST_F(TdsTransactions, a_held_statement_goes_on_without_an_attention) {
  keep_items();
  server_.hold_kept_statement("VALUES (2,", 300ms, 1);
  start();
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(run("BEGIN TRANSACTION;" + insert(1) + insert(2) + "SELECT @@TRANCOUNT;" + insert(3) +
                "COMMIT TRANSACTION;"),
            (Outcomes{"done", "count 1", "count 1", "rows 1", "count 1", "done"}));
  EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
  EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(trancount(), 0);
  EXPECT_EQ(server_.attention_count(), 0u);
  // Held once: the next goes at once.
  run("DELETE FROM [dbo].[items] WHERE [id] = 2;");
  const auto again = std::chrono::steady_clock::now();
  EXPECT_EQ(run(insert(2)), Outcomes{"count 1"});
  EXPECT_LT(std::chrono::steady_clock::now() - again, 300ms);
}

// A statement made to fail as it compiles (the table gone since the batch
// was sent): 208, no CATCH sees it, the batch ends and the transaction
// stays open with what went in before, XACT_ABORT or not.
TEST_F(TdsTransactions, a_statement_failing_as_it_compiles_ends_the_batch_past_its_catch) {
  keep_items();
  server_.fail_kept_statement("VALUES (2,", 2);
  start();
  for (const bool xact_abort : {false, true}) {
    SCOPED_TRACE(xact_abort ? "XACT_ABORT ON" : "XACT_ABORT OFF");
    run(xact_abort ? "SET XACT_ABORT ON;" : "SET XACT_ABORT OFF;");
    const Outcomes outcomes = run(
        "BEGIN TRANSACTION;" + insert(1) + "BEGIN TRY " + insert(2) +
        "END TRY BEGIN CATCH ROLLBACK TRANSACTION; SELECT @@TRANCOUNT; END CATCH; " + insert(3));
    EXPECT_EQ(outcomes, (Outcomes{"done", "count 1", "failed"}));
    EXPECT_EQ(numbers(), std::vector<int>{208});
    EXPECT_EQ(message(208).text, "Invalid object name 'dbo.items'.");
    EXPECT_EQ(trancount(), 1);
    EXPECT_EQ(ids(), std::vector<std::string>{"1"});
    run("ROLLBACK TRANSACTION;");
  }
  // Used up: the statement goes in.
  EXPECT_EQ(run(insert(2)), Outcomes{"count 1"});
  EXPECT_EQ(ids(), std::vector<std::string>{"2"});
}

// BEGIN DISTRIBUTED TRANSACTION: a savepoint is refused (627), a run-time
// error that rolls back everything under XACT_ABORT ON; COMMIT and
// ROLLBACK end it as a local one.
TEST_F(TdsTransactions, a_distributed_transaction_refuses_savepoints) {
  keep_items();
  start();
  EXPECT_EQ(run("BEGIN DISTRIBUTED TRANSACTION;" + insert(1) + "SAVE TRANSACTION s;" + insert(2)),
            (Outcomes{"done", "count 1", "failed", "count 1"}));
  EXPECT_EQ(numbers(), std::vector<int>{627});
  EXPECT_EQ(message(627).text, "Cannot use SAVE TRANSACTION within a distributed transaction.");
  EXPECT_EQ(message(627).severity, 16);
  EXPECT_EQ(trancount(), 1);
  // Refused in TRY with XACT_ABORT OFF: the transaction may still commit.
  EXPECT_EQ(run("BEGIN TRY SAVE TRANSACTION s; END TRY BEGIN CATCH IF XACT_STATE() = 1 SELECT "
                "@@TRANCOUNT; "
                "END CATCH;" +
                insert(3)),
            (Outcomes{"done", "rows 1", "count 1"}));
  EXPECT_EQ(run("COMMIT TRANSACTION;"), Outcomes{"done"});
  EXPECT_EQ(trancount(), 0);
  EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2", "3"}));
  // A local transaction takes savepoints again.
  EXPECT_EQ(run("BEGIN TRAN; SAVE TRAN s; ROLLBACK;"), (Outcomes{"done", "done", "done"}));
  // Under XACT_ABORT ON the refusal rolls back the whole transaction.
  run("SET XACT_ABORT ON; BEGIN DISTRIBUTED TRAN;" + insert(4));
  EXPECT_EQ(run("SAVE TRANSACTION s;" + insert(5)), Outcomes{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{627});
  EXPECT_EQ(trancount(), 0);
  EXPECT_EQ(ids(), (std::vector<std::string>{"1", "2", "3"}));
  // The session's own batch: the same.
  run("SET XACT_ABORT OFF; BEGIN DISTRIBUTED TRANSACTION d;");
  EXPECT_EQ(run("SAVE TRANSACTION s;"), Outcomes{"failed"});
  EXPECT_EQ(numbers(), std::vector<int>{627});
  EXPECT_EQ(trancount(), 1);
  EXPECT_EQ(run("ROLLBACK TRANSACTION;"), Outcomes{"done"});
  EXPECT_EQ(trancount(), 0);
}

}  // namespace
