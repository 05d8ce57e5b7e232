// The asynchronous connection operations on a running main loop, over real
// TDS to the scripted test server: each form completes on the caller's main
// context with its result or with an error of the "default" domain, the
// loop keeps turning while the server works, and calls on one connection
// run one provider call at a time, reaching the server and completing in
// the order they were made.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "brevane/database/sqlserver/sql_server_connection.h"
#include "providers/contracts/table_model.h"
#include "tests/brevane/database/connection-loop.h"
#include "tests/brevane/database/database-test.h"
#include "tests/brevane/database/fakes.h"
#include "tests/support/expect-gerror.h"
#include "tests/support/tds-server.h"
#include "tests/support/texts.h"

using dbtest::Completion;
using dbtest::take;
using tarvex::adoptGRef;
using tarvex::GRef;
using tarvex::GUniqueError;
namespace tds = tarvex::test::tds;

namespace {

// The comma operator runs use_private_freetds_conf once during static initialization of this file,
// before main and so before any test; the bool exists only to give that call a place to run.
const bool private_conf = (tds::use_private_freetds_conf(), true);

using IConnection = TarvexBrevaneContractsDatabaseIConnection;
using Status = TarvexBrevaneContractsDatabaseDBStatus;
using dbtest::kVersionQuery;
// The uuid given to the test server description; take_log_lines(kUuid) returns only the log lines
// recorded under it, which is how the tests below read this connection's log.
constexpr const char* kUuid = "tds-async-1";

using tarvex::test::value_text;

// Keeps only the text of each log line, in order, so a comparison of the whole log ignores the
// level of each line.
std::vector<std::string> texts(const std::vector<dbtest::LogLine>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.push_back(line.text);
  return out;
}

// Each test gets a fresh scripted server, connection and description, and the fixture counts the
// "opened" signals and records the thread of the last one.
class ConnectionAsyncTest : public tarvex::test::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    dbtest::install_log_recorder();
    dbtest::clear_log_lines();
    // The server must be running before the description is built, because the description takes
    // its port.
    server_.start();
    // Every open sends kVersionQuery, and get_version reports the text of this row after a
    // successful open. A test that scripts an error for this batch instead sees the whole open
    // fail.
    server_.on_batch(kVersionQuery)
        .result({{"version", "sql_variant", true}})
        .row({"nvarchar(128):16.0.1000.6"});
    connection_ = adoptGRef(tarvex_brevane_supports_database_sql_server_connection_new());
    description_ = dbtest::test_server(kUuid, "127.0.0.1", server_.port());
    // Gives the description "master" as its initial database before any open reads it.
    tarvex_providers_contracts_server_set_initial(description_.get(), "master");
    // The unary plus turns the capture-less lambda into a plain function pointer that G_CALLBACK
    // can cast. The handler counts emissions and records the emitting thread, so tests can check
    // that "opened" comes once per successful open and on the main loop's thread.
    g_signal_connect(connection_.get(), "opened",
                     G_CALLBACK(+[](IConnection*, IConnection*, gpointer data) {
                       auto* self = static_cast<ConnectionAsyncTest*>(data);
                       ++self->opened_;
                       self->opened_thread_ = g_thread_self();
                     }),
                     this);
  }

  void TearDown() override {
    // The connection is released before the server stops.
    connection_ = nullptr;
    server_.stop();
    // rfind with position 0 is a prefix test: every captured debug record starting with
    // "provider:" is taken, so the provider's debug chatter does not remain among the captured
    // logs.
    for (const auto& record : tarvex::test::captured_logs())
      if (record.level == G_LOG_LEVEL_DEBUG && record.message.rfind("provider:", 0) == 0)
        tarvex::test::take_log(G_LOG_LEVEL_DEBUG, record.message);
    // db-lib reports a refused login before the provider has its record.
    while (tarvex::test::take_log(G_LOG_LEVEL_CRITICAL, "userdata != NULL")) {
    }
    // The per-uuid log lines are cleared as well, so nothing recorded here is seen by the next
    // test.
    tarvex::test::drop_quiet_logs();
    dbtest::clear_log_lines();
    LogCaptureTest::TearDown();
  }

  // The tests call the connection only through its interface, so the same entry points an
  // application would use are the ones exercised.
  IConnection* ic() { return TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(connection_.get()); }
  Status status() { return tarvex_brevane_contracts_database_iconnection_get_status(ic()); }

  // Opens asynchronously; the error, if any.
  GUniqueError open_async() {
    // run_until_done turns the main loop until the callback has run. EXPECT rather than ASSERT is
    // used because the helper returns a value; if the callback never came, done.result is empty
    // and no error is returned, so the failure shows only through that expectation.
    Completion done;
    tarvex_brevane_contracts_database_iconnection_open_async(ic(), description_.get(), nullptr,
                                                             Completion::callback, &done);
    EXPECT_TRUE(dbtest::run_until_done(done));
    GUniqueError error;
    if (done.result)
      tarvex_brevane_contracts_database_iconnection_open_finish(ic(), done.result.get(),
                                                                error.out());
    return error;
  }

  // Returns null both when the callback never ran, leaving error empty, and when finish fails,
  // setting error; callers tell the two apart by checking error.
  GRef<TarvexProvidersContractsTableModel> model_async(const char* sql, GUniqueError& error) {
    Completion done;
    tarvex_brevane_contracts_database_iconnection_execute_as_model_async(
        ic(), sql, Completion::callback, &done);
    EXPECT_TRUE(dbtest::run_until_done(done));
    if (!done.result) return nullptr;
    return adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model_finish(
        ic(), done.result.get(), error.out()));
  }

  tds::Server server_;
  GRef<TarvexBrevaneSupportsDatabaseSQLServerConnection> connection_;
  GRef<TarvexProvidersContractsServer> description_;
  // Number of "opened" emissions since SetUp; OpenCompletesOnTheCallersContext expects it to go
  // from 1 to 2 across an open and a reopen.
  int opened_ = 0;
  GThread* opened_thread_ = nullptr;
};

TEST_F(ConnectionAsyncTest, OpenCompletesOnTheCallersContext) {
  Completion done;
  tarvex_brevane_contracts_database_iconnection_open_async(ic(), description_.get(), nullptr,
                                                           Completion::callback, &done);
  // Nothing completes before the loop turns.
  EXPECT_FALSE(done.done());
  // The server is already stored when open_async returns, before its completion has run.
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_server(ic()), description_.get());
  ASSERT_TRUE(dbtest::run_until_done(done));
  // The callback ran exactly once, on this thread, with the connection as its source object.
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(done.thread, g_thread_self());
  EXPECT_EQ(done.source, G_OBJECT(connection_.get()));
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open_finish(ic(), done.result.get(), error.out());
  ASSERT_FALSE(error) << error->message;
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Opened);
  // The version is the text the scripted version row carries after its type prefix.
  EXPECT_STREQ(tarvex_brevane_contracts_database_iconnection_get_version(ic()), "16.0.1000.6");
  // "opened" on the main loop, once.
  EXPECT_EQ(opened_, 1);
  EXPECT_EQ(opened_thread_, g_thread_self());

  // Reopen opens the stored server again.
  Completion again;
  // Reopen takes no server: it opens the one stored by the earlier open, and the second login
  // recorded by the server shows it made a fresh login rather than reusing the first.
  tarvex_brevane_contracts_database_iconnection_reopen_async(ic(), Completion::callback, &again);
  ASSERT_TRUE(dbtest::run_until_done(again));
  tarvex_brevane_contracts_database_iconnection_reopen_finish(ic(), again.result.get(),
                                                              error.out());
  ASSERT_FALSE(error) << error->message;
  EXPECT_EQ(opened_, 2);
  EXPECT_EQ(server_.logins().size(), 2u);
}

TEST_F(ConnectionAsyncTest, EachExecuteFormCompletesWithItsResult) {
  ASSERT_FALSE(open_async());
  dbtest::clear_log_lines();
  // A batch that answers only with a count of 3; execute_no_query_finish hands that count back.
  server_.on_batch("UPDATE dbo.T SET a = 1").row_count(3);
  server_.on_batch("SELECT id, name FROM dbo.T")
      .result({{"id", "int"}, {"name", "nvarchar(40)", true}})
      .row({"1", "Zürich"})
      .row({"2", std::nullopt});
  server_.on_batch("SELECT COUNT(*) FROM dbo.T").result({{"", "int"}}).row({"2"});
  // Two statements in one batch: a result set with one row, then a delete counting one row.
  // execute_finish yields one object per statement.
  server_.on_batch("SELECT id FROM dbo.T; DELETE FROM dbo.T WHERE id = 2")
      .result({{"id", "int"}})
      .row({"1"})
      .end_result()
      .row_count(1);

  GUniqueError error;
  Completion affect;
  tarvex_brevane_contracts_database_iconnection_execute_no_query_async(
      ic(), "UPDATE dbo.T SET a = 1", Completion::callback, &affect);
  ASSERT_TRUE(dbtest::run_until_done(affect));
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query_finish(
                ic(), affect.result.get(), error.out()),
            3);
  ASSERT_FALSE(error);

  auto model = model_async("SELECT id, name FROM dbo.T", error);
  ASSERT_TRUE(model) << error->message;
  EXPECT_EQ(g_list_model_get_n_items(G_LIST_MODEL(model.get())), 2u);
  auto cell = adoptGRef(tarvex_providers_contracts_table_model_get_value_at(model.get(), 1, 0));
  EXPECT_EQ(value_text(cell.get()), "Zürich");

  Completion scalar;
  tarvex_brevane_contracts_database_iconnection_execute_as_scalar_async(
      ic(), "SELECT COUNT(*) FROM dbo.T", Completion::callback, &scalar);
  ASSERT_TRUE(dbtest::run_until_done(scalar));
  auto value = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_scalar_finish(
      ic(), scalar.result.get(), error.out()));
  EXPECT_EQ(value_text(value.get()), "2");

  Completion batch;
  tarvex_brevane_contracts_database_iconnection_execute_async(
      ic(), "SELECT id FROM dbo.T; DELETE FROM dbo.T WHERE id = 2", Completion::callback, &batch);
  ASSERT_TRUE(dbtest::run_until_done(batch));
  // Set to -1 so a count left unwritten by execute_finish would show as a mismatch.
  gint count = -1;
  GObject** results = tarvex_brevane_contracts_database_iconnection_execute_finish(
      ic(), batch.result.get(), &count, error.out());
  ASSERT_TRUE(results) << error->message;
  ASSERT_EQ(count, 2);
  EXPECT_TRUE(TARVEX_PROVIDERS_CONTRACTS_IS_TABLE_MODEL(results[0]));
  // The array holds count objects followed by a null entry, so index 2 is the terminator for the
  // two results.
  EXPECT_EQ(results[2], nullptr);
  // The caller owns each object and the array itself, so both are released here.
  for (gint i = 0; i < count; ++i) g_object_unref(results[i]);
  g_free(results);

  // Each call logs its SQL, then an affected-rows line: 3 for the update, 2 for the two model
  // rows, 1 for the scalar, and two lines for the two-statement batch.
  EXPECT_EQ(texts(dbtest::take_log_lines(kUuid)),
            (std::vector<std::string>{
                "SQL: UPDATE dbo.T SET a = 1",
                "affected rows: 3",
                "SQL: SELECT id, name FROM dbo.T",
                "affected rows: 2",
                "SQL: SELECT COUNT(*) FROM dbo.T",
                "affected rows: 1",
                "SQL: SELECT id FROM dbo.T; DELETE FROM dbo.T WHERE id = 2",
                "affected rows: 1",
                "affected rows: true",
            }));
}

TEST_F(ConnectionAsyncTest, AFailedLoginCompletesWithAnError) {
  // With login failure switched on, the synchronous open records the code and message the provider
  // reports, and the asynchronous open below is compared against them.
  server_.set_login_failure(true);
  // The synchronous open says what the provider reports.
  GUniqueError sync_error;
  tarvex_brevane_contracts_database_iconnection_open(ic(), description_.get(), nullptr,
                                                     sync_error.out());
  ASSERT_TRUE(sync_error);
  // The failed synchronous open left a status behind; resetting it to Unknown means the Failed
  // status checked later comes from the asynchronous open alone.
  tarvex_brevane_contracts_database_iconnection_set_status(
      ic(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown);
  dbtest::clear_log_lines();

  GUniqueError error = open_async();
  ASSERT_TRUE(error);
  // The asynchronous form carries the provider's code and message unchanged into the "default"
  // domain.
  EXPECT_GERROR(error, "default", sync_error->code);
  EXPECT_STREQ(error->message, sync_error->message);
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Failed);
  EXPECT_EQ(opened_, 0);
  // Exactly two lines: the message prefixed with "SQL:", then the code and message joined by " ->
  // " at the risky level.
  auto lines = dbtest::take_log_lines(kUuid);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, std::string("SQL: Failed to open connection: ") + sync_error->message);
  EXPECT_EQ(lines[1].text, "Failed to open connection: " + std::to_string(sync_error->code) +
                               " -> " + sync_error->message);
  EXPECT_EQ(lines[1].level, TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_RISKY);
}

TEST_F(ConnectionAsyncTest, AFailedVersionReadIsAFailedOpen) {
  // Error 208 for the version read: the open fails with that same code even though the login
  // itself succeeded.
  server_.on_batch(kVersionQuery).error(208, 16, "Invalid object name 'SERVERPROPERTY'.");
  GUniqueError error = open_async();
  ASSERT_TRUE(error);
  EXPECT_GERROR(error, "default", 208);
  // Failed, and no "opened".
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Failed);
  EXPECT_EQ(opened_, 0);
}

TEST_F(ConnectionAsyncTest, AServerErrorCompletesWithItsCodeAndText) {
  ASSERT_FALSE(open_async());
  server_.on_batch("SELECT * FROM dbo.Missing")
      .error(208, 16, "Invalid object name 'dbo.Missing'.");
  GUniqueError sync_error;
  // Running the failing statement synchronously first gives the code and message the provider
  // produces, so the asynchronous forms are compared against them instead of against written-in
  // values.
  auto sync_model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
      ic(), "SELECT * FROM dbo.Missing", 0, sync_error.out()));
  ASSERT_TRUE(sync_error);

  GUniqueError error;
  auto model = model_async("SELECT * FROM dbo.Missing", error);
  EXPECT_FALSE(model);
  ASSERT_TRUE(error);
  EXPECT_GERROR(error, "default", sync_error->code);
  EXPECT_STREQ(error->message, sync_error->message);

  // The count form yields 0 on failure, not -1.
  Completion affect;
  tarvex_brevane_contracts_database_iconnection_execute_no_query_async(
      ic(), "SELECT * FROM dbo.Missing", Completion::callback, &affect);
  ASSERT_TRUE(dbtest::run_until_done(affect));
  error.reset();
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query_finish(
                ic(), affect.result.get(), error.out()),
            0);
  EXPECT_TRUE(error);

  // The batch form writes no length on failure.
  Completion batch;
  tarvex_brevane_contracts_database_iconnection_execute_async(ic(), "SELECT * FROM dbo.Missing",
                                                              Completion::callback, &batch);
  ASSERT_TRUE(dbtest::run_until_done(batch));
  // 77 is a sentinel: it must come back unchanged when the batch form fails.
  gint count = 77;
  error.reset();
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_finish(ic(), batch.result.get(),
                                                                         &count, error.out()),
            nullptr);
  EXPECT_TRUE(error);
  EXPECT_EQ(count, 77);
  // Somewhere in the log is a line of the form "failed: code -> message" carrying the same code
  // and text as the synchronous error.
  auto failed = texts(dbtest::take_log_lines(kUuid));
  EXPECT_NE(std::find(failed.begin(), failed.end(),
                      "failed: " + std::to_string(sync_error->code) + " -> " + sync_error->message),
            failed.end());
}

TEST_F(ConnectionAsyncTest, ADroppedConnectionFailsThisAndEveryLaterCall) {
  ASSERT_FALSE(open_async());
  // The server drops the connection after answering SELECT 1, while SELECT 2 keeps a scripted
  // answer.
  server_.on_batch("SELECT 1").result({{"a", "int"}}).row({"1"}).drop();
  server_.on_batch("SELECT 2").result({{"a", "int"}}).row({"2"});
  // Each of the three calls fails, including both SELECT 2 calls whose answer is scripted: the
  // connection does not recover by itself after the drop.
  for (const char* sql : {"SELECT 1", "SELECT 2", "SELECT 2"}) {
    GUniqueError error;
    auto model = model_async(sql, error);
    EXPECT_FALSE(model) << sql;
    ASSERT_TRUE(error) << sql;
    EXPECT_STREQ(g_quark_to_string(error->domain), "default");
    EXPECT_STRNE(error->message, "");
  }
}

TEST_F(ConnectionAsyncTest, ANullTextCompletesWithAnError) {
  Completion done;
  // The critical is expected and caught, yet the call still completes through its callback, so a
  // caller waiting on the loop is not left hanging.
  EXPECT_CRITICAL(tarvex_brevane_contracts_database_iconnection_execute_as_model_async(
                      ic(), nullptr, Completion::callback, &done),
                  "sql != NULL");
  ASSERT_TRUE(dbtest::run_until_done(done));
  GUniqueError error;
  EXPECT_FALSE(tarvex_brevane_contracts_database_iconnection_execute_as_model_finish(
      ic(), done.result.get(), error.out()));
  ASSERT_TRUE(error);
  EXPECT_STREQ(g_quark_to_string(error->domain), "default");

  Completion batch;
  // The batch form and the open form are given null input as well, and each must still reach its
  // callback; only the open's error is read afterwards.
  EXPECT_CRITICAL(tarvex_brevane_contracts_database_iconnection_execute_async(
                      ic(), nullptr, Completion::callback, &batch),
                  "statements != NULL");
  Completion open;
  EXPECT_CRITICAL(tarvex_brevane_contracts_database_iconnection_open_async(
                      ic(), nullptr, nullptr, Completion::callback, &open),
                  "server != NULL");
  // Both callbacks must run before their results are read.
  ASSERT_TRUE(dbtest::run_until([&] { return batch.done() && open.done(); }));
  tarvex_brevane_contracts_database_iconnection_open_finish(ic(), open.result.get(), error.out());
  EXPECT_TRUE(error);
  EXPECT_EQ(opened_, 0);
  // No null-input call sent anything to the server, and the null open emitted no "opened".
  EXPECT_TRUE(server_.batch_texts().empty());
}

TEST_F(ConnectionAsyncTest, TheLoopKeepsTurningWhileTheServerWorks) {
  ASSERT_FALSE(open_async());
  server_.on_batch("WAITFOR DELAY '00:00:00.6'").delay(std::chrono::milliseconds(600)).done();
  int ticks = 0;
  // A 10 ms timeout counts loop iterations while the 600 ms query runs; about 60 ticks would fit,
  // and more than 5 can only come if the main loop dispatches during the query.
  guint timeout = g_timeout_add(
      10,
      [](gpointer data) -> gboolean {
        ++*static_cast<int*>(data);
        return G_SOURCE_CONTINUE;
      },
      &ticks);
  Completion done;
  // Times only the call to execute_no_query_async itself, not its completion.
  gint64 before = g_get_monotonic_time();
  tarvex_brevane_contracts_database_iconnection_execute_no_query_async(
      ic(), "WAITFOR DELAY '00:00:00.6'", Completion::callback, &done);
  gint64 call_us = g_get_monotonic_time() - before;
  // Measured, asserted only loosely: the call returns long before the server answers.
  RecordProperty("async_call_us", std::to_string(call_us));
  EXPECT_LT(call_us, 300 * 1000);
  ASSERT_TRUE(dbtest::run_until_done(done));
  // The timeout writes through a pointer to the local ticks, so it is removed before the test
  // returns.
  g_source_remove(timeout);
  EXPECT_GT(ticks, 5) << "the loop stalled while the query ran";
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_execute_no_query_finish(ic(), done.result.get(),
                                                                        error.out());
  EXPECT_FALSE(error);
}

TEST_F(ConnectionAsyncTest, CallsOnOneConnectionTakeTurns) {
  ASSERT_FALSE(open_async());
  // Each of the four batches is answered only after 50 ms, which widens the window in which
  // overlapping calls would collide.
  for (int i = 0; i < 4; ++i)
    server_.on_batch("SELECT " + std::to_string(i))
        .delay(std::chrono::milliseconds(50))
        .result({{"a", "int"}})
        .row({std::to_string(i)});
  std::vector<Completion> done(4);
  // All four calls are made before the loop turns, so their workers are all waiting together.
  for (int i = 0; i < 4; ++i)
    tarvex_brevane_contracts_database_iconnection_execute_as_model_async(
        ic(), ("SELECT " + std::to_string(i)).c_str(), Completion::callback, &done[size_t(i)]);
  ASSERT_TRUE(dbtest::run_until([&] {
    for (const auto& d : done)
      if (!d.done()) return false;
    return true;
  }));
  // One db-lib process carried all four: had two overlapped, db-lib would
  // have refused one with "results pending".
  for (int i = 0; i < 4; ++i) {
    GUniqueError error;
    auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model_finish(
        ic(), done[size_t(i)].result.get(), error.out()));
    ASSERT_TRUE(model) << error->message;
    // Each model holds its own batch's value, so every completion received the result of the
    // statement it carried.
    auto cell = adoptGRef(tarvex_providers_contracts_table_model_get_value_at(model.get(), 0, 0));
    EXPECT_EQ(value_text(cell.get()), std::to_string(i));
  }
}

// ---- calls in the order made
//
// Each run makes its calls back to back, before the loop turns, so their
// workers all start at once: a line that kept no order would let them
// reach the server (and complete) in another order on some run.

// The asynchronous calls of a run, numbered as made, and the order their
// callbacks ran in.
struct CallLine {
  // Both vectors are sized once and never grow, so the pointers ticket() hands out as callback
  // data stay valid until every call has completed.
  explicit CallLine(size_t calls) : results(calls), tickets(calls) {
    for (size_t i = 0; i < calls; ++i) tickets[i] = {this, int(i)};
  }
  struct Ticket {
    CallLine* line;
    int number;
  };
  // Records the number in the order callbacks run and keeps its own reference to the result, which
  // is only lent to the callback. on_completion runs inside the callback, so calls made from it
  // are made during a completion.
  static void callback(GObject*, GAsyncResult* result, gpointer data) {
    auto* ticket = static_cast<Ticket*>(data);
    ticket->line->completed.push_back(ticket->number);
    ticket->line->results[size_t(ticket->number)] = tarvex::retainGRef(result);
    if (ticket->line->on_completion) ticket->line->on_completion(ticket->number);
  }
  // The pointer passed as user data: callback casts it back to find both the line and the call's
  // number.
  gpointer ticket(int number) { return &tickets[size_t(number)]; }
  // Compares the count of callbacks with the count of calls.
  bool all_done() const { return completed.size() == results.size(); }
  // The order 0, 1, ... n-1, which completed must equal when calls complete in the order they were
  // made.
  std::vector<int> in_call_order() const {
    std::vector<int> numbers(results.size());
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = int(i);
    return numbers;
  }

  std::vector<int> completed;
  std::vector<GRef<GAsyncResult>> results;
  std::vector<Ticket> tickets;
  // Optional hook run after a completion is recorded; empty unless a test sets it.
  std::function<void(int)> on_completion;
};

class ConnectionOrderTest : public ConnectionAsyncTest {
 protected:
  static constexpr const char* kSelectName =
      "SELECT [Name] FROM [dbo].[Customers] WHERE [CustomerId] = 1;";

  // The server keeps these tables, so updates really change what a later select reads. Customers
  // starts with the single row (1, "first"); Orders starts empty.
  void SetUp() override {
    ConnectionAsyncTest::SetUp();
    tds::KeptTable customers;
    customers.name = "Customers";
    customers.columns = {{"CustomerId", "int"}, {"Name", "nvarchar(40)"}};
    customers.key = {"CustomerId"};
    customers.rows = {{"1", "first"}};
    server_.keep_table(customers);
    tds::KeptTable orders;
    orders.name = "Orders";
    orders.columns = {{"OrderId", "int"}, {"Note", "nvarchar(40)"}};
    orders.key = {"OrderId"};
    server_.keep_table(orders);
  }

  // The name is pasted into an N'...' literal unchanged; every name used in this file is made of
  // digits, letters, hyphens and spaces.
  static std::string update_name(const std::string& name) {
    return "UPDATE [dbo].[Customers] SET [Name] = N'" + name + "' WHERE [CustomerId] = 1;";
  }

  // Reads the Name column of the first kept Customers row straight from the server's table,
  // bypassing the connection; at() throws if the table is empty.
  std::string kept_name() { return *server_.kept_rows("dbo", "Customers").at(0).at(1); }

  // The name as a synchronous call reads it.
  std::string select_name_now() {
    // A synchronous scalar read of the name, used to see what the server holds at the moment the
    // call takes its turn.
    GUniqueError error;
    auto value = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_scalar(
        ic(), kSelectName, 0, error.out()));
    EXPECT_FALSE(error) << error->message;
    return value_text(value.get());
  }

  // The batches beyond the session set-up, each with the number of its
  // login (from 1) in the order the logins came.
  std::vector<std::string> batches_by_login() {
    // Numbers connections by first appearance and skips session set-up batches: connections 7, 7,
    // 9 would give "1:", "1:", "2:".
    std::vector<int> logins;
    std::vector<std::string> out;
    for (const auto& batch : server_.batches()) {
      if (batch.session) continue;
      auto at = std::find(logins.begin(), logins.end(), batch.connection);
      if (at == logins.end()) at = logins.insert(logins.end(), batch.connection);
      out.push_back(std::to_string(at - logins.begin() + 1) + ": " + batch.text);
    }
    return out;
  }

  // Reads one asynchronous update's result from the line and expects that row count with no error.
  void expect_count(const CallLine& line, int number, int count) {
    GUniqueError error;
    EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query_finish(
                  ic(), line.results[size_t(number)].get(), error.out()),
              count)
        << "call " << number;
    EXPECT_FALSE(error) << "call " << number << ": " << error->message;
  }
};

TEST_F(ConnectionOrderTest, AsynchronousAndSynchronousCallsReachTheServerInCallOrder) {
  ASSERT_FALSE(open_async());
  constexpr int kRuns = 12;
  constexpr int kUpdates = 20;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    server_.clear_history();
    CallLine line(kUpdates);
    std::vector<std::string> expected;
    std::string last;
    // Twenty asynchronous updates per run. At i = 4, 9, 14 and 19 a synchronous select follows; at
    // i = 6 and 13 a synchronous update follows.
    for (int i = 0; i < kUpdates; ++i) {
      last = std::to_string(run) + "-" + std::to_string(i);
      std::string sql = update_name(last);
      expected.push_back(sql);
      tarvex_brevane_contracts_database_iconnection_execute_no_query_async(
          ic(), sql.c_str(), CallLine::callback, line.ticket(i));
      // A synchronous call joins the same line, without the loop turning:
      // it runs after the asynchronous calls made before it.
      if (i % 5 == 4) {
        // The select must see the name written by the asynchronous update made just before it,
        // although the loop never turned in between.
        expected.push_back(kSelectName);
        EXPECT_EQ(select_name_now(), last);
      }
      // Since 19 % 7 is 5, no synchronous update follows the last asynchronous one, so the kept
      // name ends as the last asynchronous value.
      if (i % 7 == 6) {
        std::string sync = update_name(last + "s");
        expected.push_back(sync);
        GUniqueError error;
        EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query(ic(), sync.c_str(),
                                                                                 0, error.out()),
                  1);
        EXPECT_FALSE(error);
      }
    }
    ASSERT_TRUE(dbtest::run_until([&] { return line.all_done(); }));
    EXPECT_EQ(line.completed, line.in_call_order());
    for (int i = 0; i < kUpdates; ++i) expect_count(line, i, 1);
    // The server received every statement, asynchronous and synchronous, in exactly the order the
    // calls were made.
    EXPECT_EQ(server_.query_texts(), expected);
    EXPECT_EQ(kept_name(), last);
  }
}

TEST_F(ConnectionOrderTest, AnAsynchronousTransactionRunsInCallOrder) {
  ASSERT_FALSE(open_async());
  constexpr int kRuns = 10;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    server_.clear_history();
    // The inserted OrderId is the run number, so Orders gains one row per run and never sees a
    // duplicate key.
    const std::vector<std::string> sql = {
        "BEGIN TRANSACTION;",
        "INSERT INTO [dbo].[Orders] ([OrderId], [Note]) VALUES (" + std::to_string(run) +
            ", N'run " + std::to_string(run) + "');",
        "COMMIT TRANSACTION;",
    };
    CallLine line(sql.size());
    for (size_t i = 0; i < sql.size(); ++i)
      tarvex_brevane_contracts_database_iconnection_execute_no_query_async(
          ic(), sql[i].c_str(), CallLine::callback, line.ticket(int(i)));
    ASSERT_TRUE(dbtest::run_until([&] { return line.all_done(); }));
    EXPECT_EQ(line.completed, line.in_call_order());
    // Only the insert counts a row; for BEGIN and COMMIT only the absence of an error is checked.
    expect_count(line, 1, 1);
    for (int i : {0, 2}) {
      GUniqueError error;
      tarvex_brevane_contracts_database_iconnection_execute_no_query_finish(
          ic(), line.results[size_t(i)].get(), error.out());
      EXPECT_FALSE(error) << sql[size_t(i)] << ": " << error->message;
    }
    EXPECT_EQ(server_.query_texts(), sql);
    // A transaction count of 0 shows that COMMIT reached the server after BEGIN in the same
    // session.
    EXPECT_EQ(server_.last_session().trancount, 0);
    EXPECT_EQ(server_.kept_rows("dbo", "Orders").size(), size_t(run + 1));
  }
}

// A callback runs once the loop turns, after every call of the run was
// made: a synchronous call from it runs after all of them, and waits for no
// loop; an asynchronous one completes after theirs.
TEST_F(ConnectionOrderTest, CallsFromACallbackTakeTheirTurnAfterTheCallsMadeBefore) {
  // Open once; every run below uses that same login.
  ASSERT_FALSE(open_async());
  constexpr int kRuns = 8;
  constexpr int kUpdates = 10;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // One slot more than the updates: slot kUpdates belongs to the call made from the first
    // callback.
    CallLine line(kUpdates + 1);
    std::string seen;
    // Only the first completion acts. By then all ten updates have been made, so the synchronous
    // select sees the last name and the new update is queued behind all of them.
    line.on_completion = [&](int number) {
      if (number != 0) return;
      seen = select_name_now();
      std::string sql = update_name("late " + std::to_string(run));
      tarvex_brevane_contracts_database_iconnection_execute_no_query_async(
          ic(), sql.c_str(), CallLine::callback, line.ticket(kUpdates));
    };
    std::string last;
    for (int i = 0; i < kUpdates; ++i) {
      last = std::to_string(run) + "-" + std::to_string(i);
      tarvex_brevane_contracts_database_iconnection_execute_no_query_async(
          ic(), update_name(last).c_str(), CallLine::callback, line.ticket(i));
    }
    ASSERT_TRUE(dbtest::run_until([&] { return line.all_done(); }));
    EXPECT_EQ(seen, last);
    EXPECT_EQ(line.completed, line.in_call_order());
    for (int i = 0; i <= kUpdates; ++i) expect_count(line, i, 1);
    // The late update ran after all ten others, so its name is the one kept.
    EXPECT_EQ(kept_name(), "late " + std::to_string(run));
  }
}

// Open, close and reopen take their turns as the execute forms do: a close
// made right after an asynchronous open and statement closes the login
// they used, once they are done.
TEST_F(ConnectionOrderTest, OpenCloseAndReopenTakeTheirTurns) {
  // Counts "closed" emissions; reset to 0 with opened_ at the start of each run.
  int closed = 0;
  g_signal_connect(
      connection_.get(), "closed",
      G_CALLBACK(+[](IConnection*, IConnection*, gpointer data) { ++*static_cast<int*>(data); }),
      &closed);
  constexpr int kRuns = 5;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    server_.clear_history();
    opened_ = 0;
    closed = 0;
    std::string first = "a" + std::to_string(run);
    std::string second = "b" + std::to_string(run);
    CallLine line(4);
    // Order of calls: asynchronous open, asynchronous update, synchronous close, asynchronous
    // reopen, asynchronous select, synchronous update. The close waits for the first two and
    // closes login 1; the last three use login 2.
    tarvex_brevane_contracts_database_iconnection_open_async(ic(), description_.get(), nullptr,
                                                             CallLine::callback, line.ticket(0));
    tarvex_brevane_contracts_database_iconnection_execute_no_query_async(
        ic(), update_name(first).c_str(), CallLine::callback, line.ticket(1));
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
    EXPECT_FALSE(error) << error->message;
    // The synchronous close has already returned, so "closed" was emitted before the loop turned.
    EXPECT_EQ(closed, 1);
    tarvex_brevane_contracts_database_iconnection_reopen_async(ic(), CallLine::callback,
                                                               line.ticket(2));
    tarvex_brevane_contracts_database_iconnection_execute_as_model_async(
        ic(), kSelectName, CallLine::callback, line.ticket(3));
    EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query(
                  ic(), update_name(second).c_str(), 0, error.out()),
              1);
    EXPECT_FALSE(error);
    ASSERT_TRUE(dbtest::run_until([&] { return line.all_done(); }));
    EXPECT_EQ(line.completed, line.in_call_order());
    for (int i : {0, 2}) {
      GUniqueError failed;
      if (i == 0)
        tarvex_brevane_contracts_database_iconnection_open_finish(ic(), line.results[0].get(),
                                                                  failed.out());
      else
        tarvex_brevane_contracts_database_iconnection_reopen_finish(ic(), line.results[2].get(),
                                                                    failed.out());
      EXPECT_FALSE(failed) << "call " << i << ": " << failed->message;
    }
    expect_count(line, 1, 1);
    GUniqueError failed;
    auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model_finish(
        ic(), line.results[3].get(), failed.out()));
    ASSERT_TRUE(model) << failed->message;
    auto name = adoptGRef(tarvex_providers_contracts_table_model_get_value_at(model.get(), 0, 0));
    // The select on the second login sees the first name, written through the first login into the
    // kept table, because it runs before the synchronous update of the second name.
    EXPECT_EQ(value_text(name.get()), first);
    EXPECT_EQ(opened_, 2);
    // Login 1 carries its version read and the first update; login 2 carries its version read, the
    // select, then the second update.
    EXPECT_EQ(batches_by_login(), (std::vector<std::string>{
                                      std::string("1: ") + kVersionQuery,
                                      "1: " + update_name(first),
                                      std::string("2: ") + kVersionQuery,
                                      std::string("2: ") + kSelectName,
                                      "2: " + update_name(second),
                                  }));
    EXPECT_EQ(kept_name(), second);
    // Closing at the end means each run's open starts on a closed connection.
    tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
    EXPECT_FALSE(error);
  }
}

// The same calls over a recording provider: never two provider calls at
// once, and a provider error whose code is 0 is still a failure.
class ConnectionAsyncFakeTest : public ConnectionAsyncTest {
 protected:
  // The recording provider replaces the TDS one after SetUp, so the calls below never reach the
  // scripted server.
  void SetUp() override {
    ConnectionAsyncTest::SetUp();
    provider_ = adoptGRef(dbtest::fake_provider_new());
    tarvex_brevane_supports_database_connection_impl_set_provider(
        TARVEX_BREVANE_SUPPORTS_DATABASE_CONNECTION_IMPL(connection_.get()), provider_.get());
  }
  dbtest::FakeProviderState& state() { return dbtest::fake_state(provider_.get()); }
  GRef<TarvexProvidersContractsIProvider> provider_;
};

TEST_F(ConnectionAsyncFakeTest, ConcurrentCallsAreSerialisedByTheLock) {
  ASSERT_FALSE(open_async());
  state().take_calls();
  // Each provider call sleeps 5 ms inside execute, widening the window in which two overlapping
  // calls would both be counted as inside at once.
  state().during_execute = [](const std::string&) { g_usleep(5000); };
  std::vector<Completion> done(8);
  for (size_t i = 0; i < done.size(); ++i)
    tarvex_brevane_contracts_database_iconnection_execute_no_query_async(
        ic(), "UPDATE t SET a = 1", Completion::callback, &done[i]);
  ASSERT_TRUE(dbtest::run_until([&] {
    for (const auto& d : done)
      if (!d.done()) return false;
    return true;
  }));
  // most_inside is the largest number of provider calls seen inside at the same time; 1 means the
  // eight calls never overlapped.
  EXPECT_EQ(state().most_inside.load(), 1);
  // The workers tell the provider they are asynchronous.
  auto calls = state().take_calls();
  ASSERT_EQ(calls.size(), 8u);
  for (const auto& call : calls) EXPECT_EQ(call, "affect:UPDATE t SET a = 1:1");
  for (auto& d : done) {
    GUniqueError error;
    // The recording provider reports 3 affected rows for each of the eight updates.
    EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query_finish(
                  ic(), d.result.get(), error.out()),
              3);
  }
}

TEST_F(ConnectionAsyncFakeTest, AnErrorWithCodeZeroIsStillAFailure) {
  ASSERT_FALSE(open_async());
  // A failure with code 0 and an empty message must still complete as an error, with code 0 in the
  // "default" domain and a message that is not empty.
  state().fail_execute = true;
  state().fail_code = 0;
  state().fail_message = "";
  GUniqueError error;
  auto model = model_async("SELECT a FROM t", error);
  EXPECT_FALSE(model);
  ASSERT_TRUE(error);
  EXPECT_GERROR(error, "default", 0);
  EXPECT_STRNE(error->message, "");
}

TEST_F(ConnectionAsyncFakeTest, AFailedOpenEmitsNoOpened) {
  // With the provider's open failing, the status becomes Failed and "opened" is never emitted.
  state().fail_open = true;
  GUniqueError error = open_async();
  ASSERT_TRUE(error);
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Failed);
  EXPECT_EQ(opened_, 0);
}

}  // namespace
