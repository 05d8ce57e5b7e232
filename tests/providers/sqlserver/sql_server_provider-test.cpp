// The provider over db-lib against the scripted TDS server: login, the five
// execute forms, messages and errors, transactions, timeouts, dropped
// connections.
#include <gee.h>
#include <sybdb.h>
#include <sybfront.h>

#include <chrono>
#include <functional>
#include <vector>

#include "tests/providers/sqlserver/sqlserver-test.h"
#include "tests/support/expect-gerror.h"

namespace tarvex::test::sqlserver {
namespace {

using namespace std::chrono_literals;

// Gives false for a null object, so an assertion on a failed result fails plainly instead of
// type-checking null; only the GType argument decides the answer.
template <typename T>
bool is_a(gpointer object, GType type) {
  return object && G_TYPE_CHECK_INSTANCE_TYPE(object, type);
}

// ------------------------------------------------------------ login

TEST_F(ProviderTest, OpensWithTheDescriptionsCredentials) {
  // Registers the only credentials the scripted server accepts; the failed-login test below reuses
  // the user with a different password to get a rejection.
  server_.add_login("sa", "secret");
  auto description = server_description(server_, "sa", "secret", "Sample");
  GUniqueError error;
  // The connection string passed here matches nothing in the description, and every login field
  // checked below comes from the description.
  tarvex_providers_contracts_iprovider_open(as_provider(provider_.get()), description.get(),
                                            "ignored", error.out());
  ASSERT_EQ(error.get(), nullptr) << error->message;
  EXPECT_TRUE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
  gboolean opened = FALSE;
  // Reads the GObject property as well as calling the getter, so both views of the open state must
  // agree.
  g_object_get(provider_.get(), "is-opened", &opened, nullptr);
  EXPECT_TRUE(opened);
  // The expected debug line carries the port the scripted server was given when it started, so it
  // is built from server_.port() rather than written out.
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "provider:71: Connected to server: 127.0.0.1:" +
                                              std::to_string(server_.port()) + " => true"));

  // One login, straight to the described port, with the SQL credentials
  // (integrated authentication would drop them).
  auto logins = server_.logins();
  // Exactly one recorded login: a retry or a second connection during open would make this two.
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_TRUE(logins[0].accepted);
  EXPECT_EQ(logins[0].user, "sa");
  EXPECT_EQ(logins[0].password, "secret");
  EXPECT_EQ(logins[0].database, "Sample");
  EXPECT_EQ(logins[0].app_name, "Tarvex");
  EXPECT_EQ(logins[0].host_name, "127.0.0.1");

  // The reply column has no name; "Sample" coming back shows the session is in the database the
  // description named.
  server_.on_batch("SELECT DB_NAME()").result({{"", "nvarchar(128)"}}).row({"Sample"});
  auto value = scalar("SELECT DB_NAME()");
  EXPECT_EQ(value_text(value.get()), "Sample");

  tarvex_providers_contracts_iprovider_close(as_provider(provider_.get()), error.out());
  EXPECT_EQ(error.get(), nullptr);
  EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
  // Close reports itself only through this debug line, which take_log consumes so nothing is left
  // over for the fixture.
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "provider:77: Connection closed."));
}

TEST_F(ProviderTest, FailedLoginGivesOpenTdsFailed) {
  server_.add_login("sa", "secret");
  // Same user as registered, wrong password, so the server rejects the login itself rather than
  // the connect failing.
  auto description = server_description(server_, "sa", "wrong");
  GUniqueError error;
  tarvex_providers_contracts_iprovider_open(as_provider(provider_.get()), description.get(), "",
                                            error.out());
  ASSERT_NE(error.get(), nullptr);
  EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
  // The same prefix the SSL tests expect, so every kind of open failure starts with it.
  EXPECT_TRUE(g_str_has_prefix(error->message, "open_tds failed.")) << error->message;
  EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
  // The login's messages come before the process has a record: logged and
  // kept for the open's error, not queued.
  auto logs = take_handler_logs();
  // The server's rejection reaches the handler with its message number.
  EXPECT_TRUE(took_handler_log(logs, "msgno=18456"));
  // userdata() is the provider's record; its queue is where server messages wait to become a
  // command's error, and a login message must not be left there for the next command.
  EXPECT_TRUE(gee_collection_get_is_empty(GEE_COLLECTION(userdata()->queue)));
}

// Starts a second server only to take the port it was given, then stops it, so the description
// points at a port nothing listens on.
TEST_F(ProviderTest, ClosedPortFails) {
  auto description = server_description(server_);
  tds::Server other;
  other.start();
  tarvex_providers_contracts_server_set_port(description.get(), other.port());
  other.stop();
  GUniqueError error;
  tarvex_providers_contracts_iprovider_open(as_provider(provider_.get()), description.get(), "",
                                            error.out());
  ASSERT_NE(error.get(), nullptr);
  EXPECT_TRUE(g_str_has_prefix(error->message, "open_tds failed.")) << error->message;
  // The main server sees no login, because the description no longer names its port.
  EXPECT_TRUE(server_.logins().empty());
  take_handler_logs();
}

// db-lib refuses a login name over 128 characters with a report that has
// no process: the handler must answer it without calling db-lib again.
TEST_F(ProviderTest, OverlongLoginNameIsAnsweredWithoutRecursion) {
  // 200 characters, over the 128 the comment above names.
  std::string name(200, 'n');
  auto description = server_description(server_, name.c_str(), "secret");
  GUniqueError error;
  tarvex_providers_contracts_iprovider_open(as_provider(provider_.get()), description.get(), "",
                                            error.out());
  auto logs = take_handler_logs();
  // The handler was called with a null process, which the log writes as conn=(nil).
  EXPECT_TRUE(took_handler_log(logs, "conn=(nil)"));
  // Either outcome passes: what matters is that open returned and the handler logged the report
  // without a process.
  if (error) {
    EXPECT_TRUE(g_str_has_prefix(error->message, "open_tds failed.")) << error->message;
  } else {
    EXPECT_TRUE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
  }
}

// Each null argument raises a GLib critical naming the failed check, and open returns before
// connecting.
TEST_F(ProviderTest, OpenPreconditions) {
  auto description = server_description(server_);
  EXPECT_CRITICAL(
      tarvex_providers_contracts_iprovider_open(as_provider(provider_.get()), nullptr, "", nullptr),
      "server != NULL");
  EXPECT_CRITICAL(tarvex_providers_contracts_iprovider_open(as_provider(provider_.get()),
                                                            description.get(), nullptr, nullptr),
                  "connection_string != NULL");
  // Neither call sent a login to the server.
  EXPECT_TRUE(server_.logins().empty());
}

TEST_F(ProviderTest, NullStatementsAreReported) {
  open();
  GUniqueError error;
  auto* p = as_provider(provider_.get());
  // Nesting EXPECT_EQ inside EXPECT_CRITICAL checks both the critical message and the value each
  // execute form returns when its precondition fails.
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_providers_contracts_iprovider_execute_model(p, nullptr, 0, error.out()),
                nullptr),
      "statement != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_providers_contracts_iprovider_execute_affect(p, nullptr, 0, error.out()), 0),
      "statement != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_providers_contracts_iprovider_execute_scalar(p, nullptr, 0, error.out()),
                nullptr),
      "statement != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_providers_contracts_iprovider_execute_reader(p, nullptr, error.out()),
                nullptr),
      "statement != NULL");
  gint length = -1;
  EXPECT_CRITICAL(EXPECT_EQ(tarvex_providers_contracts_iprovider_execute_statements(
                                p, nullptr, 0, &length, error.out()),
                            nullptr),
                  "statements != NULL");
  // A failed precondition returns before any GError is set, so the shared error stays empty
  // through all five calls.
  EXPECT_EQ(error.get(), nullptr);
  // None of the calls sent anything to the server.
  EXPECT_TRUE(server_.query_texts().empty());
}

// No open() here: each form fails on its own with a provider-domain error, and affect signals
// failure with -1.
TEST_F(ProviderTest, OperationsWithoutLoginFail) {
  EXPECT_EQ(model("SELECT 1").get(), nullptr);
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_EQ(error_->domain, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR);
  EXPECT_EQ(affect("UPDATE t SET a = 1"), -1);
  EXPECT_NE(error_.get(), nullptr);
  EXPECT_FALSE(
      tarvex_providers_contracts_iprovider_transaction(as_provider(provider_.get()), error_.out()));
  EXPECT_NE(error_.get(), nullptr);
}

// ------------------------------------------------------------ execute forms

TEST_F(ProviderTest, ModelOfAnUnnamedConstant) {
  server_.on_batch("SELECT 1").result({{"", "int"}}).row({"1"});
  open();
  auto table = model("SELECT 1");
  ASSERT_NE(table.get(), nullptr) << error_->message;
  // An unnamed column is named "Result", and int maps to INT32 with a data size of 4.
  ASSERT_EQ(columns_of(table.get()), 1);
  EXPECT_STREQ(tarvex_providers_contracts_column_model_get_name(column_at(table.get(), 0)),
               "Result");
  EXPECT_EQ(tarvex_providers_contracts_column_model_get_data_type(column_at(table.get(), 0)),
            TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32);
  EXPECT_EQ(tarvex_providers_contracts_column_model_get_data_size(column_at(table.get(), 0)), 4u);
  ASSERT_EQ(rows_of(table.get()), 1);
  auto value = adoptGRef(tarvex_providers_contracts_table_model_get_value_at(table.get(), 0, 0));
  EXPECT_TRUE(is_a<Value>(value.get(), TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_INT32));
  EXPECT_EQ(value_text(value.get()), "1");
  // The statement text reaches the server unchanged as a single batch.
  EXPECT_EQ(server_.batch_texts().back(), "SELECT 1");
}

TEST_F(ProviderTest, ModelKeepsColumnsAndRowsInOrder) {
  // The third column field marks "name" nullable, and std::nullopt sends a NULL in that cell.
  server_.on_batch("SELECT id, name FROM dbo.T")
      .result({{"id", "int"}, {"name", "nvarchar(40)", true}})
      .rows({{"1", "one"}, {"2", std::nullopt}, {"3", "trois"}});
  open();
  auto table = model("SELECT id, name FROM dbo.T");
  ASSERT_NE(table.get(), nullptr) << error_->message;
  ASSERT_EQ(columns_of(table.get()), 2);
  EXPECT_STREQ(tarvex_providers_contracts_column_model_get_name(column_at(table.get(), 1)), "name");
  ASSERT_EQ(rows_of(table.get()), 3);
  // text_at takes column, then row: column 0 row 2 is the id 3, column 1 row 0 is "one".
  EXPECT_EQ(text_at(table.get(), 0, 2), "3");
  EXPECT_EQ(text_at(table.get(), 1, 0), "one");
  // Column 1, row 1 is the NULL sent for id 2; it arrives as a value object that reports null, not
  // as a null pointer.
  auto null_value =
      adoptGRef(tarvex_providers_contracts_table_model_get_value_at(table.get(), 1, 1));
  EXPECT_TRUE(tarvex_providers_contracts_value_object_get_is_null(null_value.get()));
  // Rows come as loaded: INITIAL, with their value lists.
  auto row = adoptGRef(static_cast<TarvexProvidersContractsRowModel*>(
      gee_list_get(GEE_LIST(tarvex_providers_contracts_table_model_get_rows(table.get())), 0)));
  EXPECT_EQ(tarvex_providers_contracts_row_model_get_version(row.get()),
            TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_INITIAL);
  EXPECT_EQ(gee_collection_get_size(
                GEE_COLLECTION(tarvex_providers_contracts_row_model_get_values(row.get()))),
            2);
}

TEST_F(ProviderTest, BatchWithoutResultSet) {
  // The pattern matches all four UPDATE statements below, each answered with a row count of 3 and
  // no result set.
  server_.on_pattern("^UPDATE").row_count(3);
  open();
  // model needs a result set, so a bare row count fails with this message.
  EXPECT_EQ(model("UPDATE t SET a = 1").get(), nullptr);
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_GERROR(error_, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
  EXPECT_STREQ(error_->message, "No data returned.");

  // scalar falls back to the row count when there are no rows: 3, as an INT32 value.
  auto value = scalar("UPDATE t SET a = 2");
  ASSERT_NE(value.get(), nullptr) << error_->message;
  EXPECT_TRUE(is_a<Value>(value.get(), TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_INT32));
  EXPECT_EQ(value_text(value.get()), "3");

  EXPECT_EQ(affect("UPDATE t SET a = 3"), 3);
  EXPECT_EQ(error_.get(), nullptr);

  auto reader = adoptGRef(tarvex_providers_contracts_iprovider_execute_reader(
      as_provider(provider_.get()), "UPDATE t SET a = 4", error_.out()));
  EXPECT_EQ(reader.get(), nullptr);
  ASSERT_NE(error_.get(), nullptr);
  // The reader form has its own, shorter message text.
  EXPECT_STREQ(error_->message, "No data return");
}

TEST_F(ProviderTest, ScalarIsFirstCellOrNull) {
  // A result header with no rows.
  server_.on_batch("SELECT a FROM empty").result({{"a", "int"}});
  server_.on_batch("SELECT a, b FROM t")
      .result({{"a", "int"}, {"b", "varchar(5)"}})
      .rows({{"7", "x"}, {"8", "y"}});
  // A statement end with no row count and no result.
  server_.on_batch("SELECT x").done();
  open();
  // No rows gives a NULL-typed value object, not a null pointer and not an error.
  auto none = scalar("SELECT a FROM empty");
  ASSERT_NE(none.get(), nullptr) << error_->message;
  EXPECT_TRUE(is_a<Value>(none.get(), TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_NULL));
  // Two rows of two columns: scalar takes row 0, column 0, which is 7, and leaves the rest unread.
  auto first = scalar("SELECT a, b FROM t");
  ASSERT_NE(first.get(), nullptr) << error_->message;
  EXPECT_EQ(value_text(first.get()), "7");
  // A statement without a count (SET NOCOUNT ON, DDL) counts 0 rows.
  auto count = scalar("SELECT x");
  ASSERT_NE(count.get(), nullptr) << error_->message;
  EXPECT_EQ(value_text(count.get()), "0");
  // affect gives the same 0 for a missing count.
  EXPECT_EQ(affect("SELECT x"), 0);
  // The next command runs clean after the rows left unread.
  EXPECT_EQ(value_text(scalar("SELECT a, b FROM t").get()), "7");
}

TEST_F(ProviderTest, StatementsGiveOneResultEach) {
  // Four statements answered as result, row count 5, result, and a bare end, each of which becomes
  // one entry in the returned list.
  server_.on_batch("SELECT a FROM t; UPDATE t SET a = 1; SELECT b FROM u; CREATE TABLE x (a int)")
      .result({{"a", "int"}})
      .row({"1"})
      .end_result()
      .row_count(5)
      .result({{"b", "varchar(3)"}})
      .rows({{"x"}, {"y"}})
      .end_result()
      .done();
  open();
  auto results =
      statements("SELECT a FROM t; UPDATE t SET a = 1; SELECT b FROM u; CREATE TABLE x (a int)");
  ASSERT_EQ(error_.get(), nullptr) << error_->message;
  // Result sets become tables and counts become UINT64 values, in the order the server sent them.
  ASSERT_EQ(results.size(), 4u);
  ASSERT_TRUE(is_a<Table>(results[0].get(), TARVEX_PROVIDERS_CONTRACTS_TYPE_TABLE_MODEL));
  EXPECT_EQ(rows_of(reinterpret_cast<Table*>(results[0].get())), 1);
  ASSERT_TRUE(is_a<Value>(results[1].get(), TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UINT64));
  EXPECT_EQ(value_text(as_value(results[1].get())), "5");
  ASSERT_TRUE(is_a<Table>(results[2].get(), TARVEX_PROVIDERS_CONTRACTS_TYPE_TABLE_MODEL));
  EXPECT_EQ(text_at(reinterpret_cast<Table*>(results[2].get()), 0, 1), "y");
  // Without a row count: 0, not db-lib's -1 read as unsigned.
  ASSERT_TRUE(is_a<Value>(results[3].get(), TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UINT64));
  EXPECT_EQ(value_text(as_value(results[3].get())), "0");
}

// ------------------------------------------------------------ messages and errors

TEST_F(ProviderTest, ServerErrorBecomesTdsdbError) {
  // The second script checks that the command after a failed one starts clean.
  server_.on_batch("SELECT * FROM missing").error(208, 16, "Invalid object name 'missing'.");
  server_.on_batch("SELECT 2").result({{"", "int"}}).row({"2"});
  open();
  EXPECT_EQ(model("SELECT * FROM missing").get(), nullptr);
  ASSERT_NE(error_.get(), nullptr);
  // Server errors take the TDSDB domain with the server's message number as code; the provider's
  // own failures use the SQL Server domain with -1.
  EXPECT_GERROR(error_, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, 208);
  // The server's messages alone: db-lib's "Check messages from the SQL
  // Server" after each says nothing more.
  EXPECT_STREQ(error_->message, "Invalid object name 'missing'.\n");
  auto logs = take_handler_logs();
  // The handler log lists server name, severity, number, text, procedure and line, in that order.
  EXPECT_TRUE(took_handler_log(logs,
                               "provider:359: server=TARVEXTEST,severity=16,msgno=208,"
                               "msgtext=Invalid object name 'missing'.,proc=,line=1"));
  // The failing statement's text is logged alongside the message.
  EXPECT_TRUE(took_handler_log(logs, "sql=SELECT * FROM missing"));

  // The next command starts with an empty queue.
  auto table = model("SELECT 2");
  ASSERT_NE(table.get(), nullptr) << error_->message;
  EXPECT_EQ(text_at(table.get(), 0, 0), "2");
}

TEST_F(ProviderTest, InformationalMessagesAreOnlyLogged) {
  // One message before the result and one after its row, at severities 0 and 10.
  server_.on_batch("PRINT 'hello'; SELECT 1")
      .info(0, "hello", 0)
      .result({{"", "int"}})
      .row({"1"})
      .info(50010, "between", 10);
  // use_database sends the database-change notice that the affect below expects to see logged.
  server_.on_batch("USE Other").use_database("Other").done();
  open();
  auto table = model("PRINT 'hello'; SELECT 1");
  ASSERT_NE(table.get(), nullptr) << error_->message;
  // Informational messages go to the log only; nothing is queued to become an error.
  EXPECT_TRUE(gee_collection_get_is_empty(GEE_COLLECTION(userdata()->queue)));
  // At debug level: nothing on standard error, and a host with fatal
  // warnings goes on.
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG,
                       "provider:359: server=TARVEXTEST,severity=0,"
                       "msgno=0,msgtext=hello,"));
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "severity=10,msgno=50010,msgtext=between,"));

  EXPECT_EQ(affect("USE Other"), 0);
  EXPECT_EQ(error_.get(), nullptr);
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "msgno=5701"));
  // The record's failed flag stays down, so the USE counts as a success.
  EXPECT_FALSE(userdata()->failed);
  // The messages were all logged at debug level and already taken, so no handler log is left.
  EXPECT_TRUE(take_handler_logs().empty());
}

TEST_F(ProviderTest, TwoErrorsJoinOldestFirst) {
  // Two errors of severities 16 and 11 in one batch; the error code comes from the first.
  server_.on_batch("EXEC p").error(50001, 16, "first problem").error(50002, 11, "second problem");
  open();
  EXPECT_EQ(affect("EXEC p"), -1);
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_GERROR(error_, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, 50001);
  // db-lib adds its own "check messages" error after each server error.
  std::string text = error_->message;
  // rfind from position 0 is a starts-with check: the oldest message leads.
  EXPECT_EQ(text.rfind("first problem\n", 0), 0u) << text;
  // The second message sits after a newline and ends with one, so the messages are joined line by
  // line.
  EXPECT_NE(text.find("\nsecond problem\n"), std::string::npos) << text;
  EXPECT_LT(text.find("first problem"), text.find("second problem"));
}

// A failed statement after the first one used to be drained and dropped by
// the next command, so a failing script reported success.
TEST_F(ProviderTest, ErrorInALaterStatementFailsTheCommand) {
  // The first ALTER ends cleanly and the error belongs to the second, so the command must fail
  // even though its first statement succeeded.
  server_.on_batch("ALTER TABLE a ADD b int; ALTER TABLE c ADD d int")
      .done()
      .error(4902, 16, "Cannot find the object \"c\".")
      .done();
  // The first statement's rows arrive in full before the error; every execute form must still fail
  // on it.
  server_.on_batch("SELECT a FROM t; DROP TABLE nope")
      .result({{"a", "int"}})
      .row({"1"})
      .end_result()
      .error(3701, 11, "Cannot drop the table 'nope'.");
  server_.on_batch("SELECT 3").result({{"", "int"}}).row({"3"});
  open();

  // affect gives -1, and the code is that of the second statement's error.
  EXPECT_EQ(affect("ALTER TABLE a ADD b int; ALTER TABLE c ADD d int"), -1);
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_GERROR(error_, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, 4902);

  EXPECT_EQ(model("SELECT a FROM t; DROP TABLE nope").get(), nullptr);
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_EQ(error_->code, 3701);
  EXPECT_EQ(scalar("SELECT a FROM t; DROP TABLE nope").get(), nullptr);
  EXPECT_NE(error_.get(), nullptr);
  // statements returns nothing at all, not the results from before the error.
  EXPECT_TRUE(statements("SELECT a FROM t; DROP TABLE nope").empty());
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_EQ(error_->code, 3701);

  // Nothing of it reaches the next command.
  EXPECT_EQ(value_text(scalar("SELECT 3").get()), "3");
  EXPECT_EQ(error_.get(), nullptr);
}

// A runtime error inside a SELECT ends its rows like their end.
TEST_F(ProviderTest, ErrorInsideASelectFailsTheRead) {
  // Two rows arrive before the error, so a reader could have seen data before the failure.
  server_.on_batch("SELECT 1 / x FROM t")
      .result({{"", "int"}})
      .rows({{"1"}, {"2"}})
      .error(8134, 16, "Divide by zero error encountered.");
  // Only a column header arrives before the error, with no rows.
  server_.on_batch("SELECT CAST(s AS int) FROM t")
      .result({{"", "int"}})
      .error(245, 16, "Conversion failed when converting the varchar value 'x' to data type int.");
  open();
  EXPECT_EQ(model("SELECT 1 / x FROM t").get(), nullptr);
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_GERROR(error_, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, 8134);
  // scalar already has a first cell, yet the later error in the same result still fails it.
  EXPECT_EQ(scalar("SELECT 1 / x FROM t").get(), nullptr);
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_EQ(error_->code, 8134);
  EXPECT_EQ(scalar("SELECT CAST(s AS int) FROM t").get(), nullptr);
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_EQ(error_->code, 245);

  // The reader is created before the error is reached, so it comes back non-null and fails only at
  // the row where the error lies.
  auto reader = adoptGRef(tarvex_providers_contracts_iprovider_execute_reader(
      as_provider(provider_.get()), "SELECT 1 / x FROM t", error_.out()));
  ASSERT_NE(reader.get(), nullptr);
  GUniqueError error;
  EXPECT_TRUE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  EXPECT_TRUE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  // The third read meets the error and carries its code, instead of ending as if the rows were
  // done.
  EXPECT_FALSE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  ASSERT_NE(error.get(), nullptr);
  EXPECT_EQ(error->code, 8134);
}

// One server error and then a dropped connection: db-lib reports the dead
// process to the handler from inside the handler's own cancel.
TEST_F(ProviderTest, DroppedConnectionAfterServerError) {
  // A row, a severity-13 error, then the server closes the connection.
  server_.on_batch("SELECT a FROM t")
      .result({{"a", "int"}})
      .row({"1"})
      .error(1205, 13, "Transaction was deadlocked.")
      .drop();
  server_.on_batch("SELECT 4").result({{"", "int"}}).row({"4"});
  open();
  EXPECT_EQ(model("SELECT a FROM t").get(), nullptr);
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_GERROR(error_, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, 1205);
  // The drop leaves the provider closed.
  EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));

  // Further commands fail clearly on the dead process, not with the
  // deadlock again.
  EXPECT_EQ(model("SELECT 4").get(), nullptr);
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_GERROR(error_, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
  // Once closed, commands fail at once in the provider domain.
  EXPECT_STREQ(error_->message, "Not connected.");
  take_handler_logs();

  // A new login works, with a clean record.
  open();
  // A new open starts a new record: no flag from the dead process survives.
  EXPECT_FALSE(userdata()->failed || userdata()->dead || userdata()->cancelled ||
               userdata()->timed_out);
  EXPECT_TRUE(gee_collection_get_is_empty(GEE_COLLECTION(userdata()->queue)));
  auto table = model("SELECT 4");
  ASSERT_NE(table.get(), nullptr) << error_->message;
  EXPECT_EQ(text_at(table.get(), 0, 0), "4");
}

TEST_F(ProviderTest, DroppedConnectionMidResult) {
  // No server error this time: the loss alone fails the command, with a TDSDB-domain error from
  // the library.
  server_.on_batch("SELECT a FROM t").result({{"a", "int"}}).rows({{"1"}, {"2"}}).drop();
  open();
  EXPECT_EQ(model("SELECT a FROM t").get(), nullptr);
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_EQ(error_->domain, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR);
  EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
}

// db-lib raises a timeout only where one is set; the provider sets none.
class TimeoutTest : public ProviderTest {
 protected:
  // dbsettime sets db-lib's command timeout for the whole process, so it goes back to 0 here to
  // keep the 1-second timeout out of later tests.
  void TearDown() override {
    dbsettime(0);
    ProviderTest::TearDown();
  }
};

TEST_F(TimeoutTest, EachCommandsFirstTimeoutCancelsOnlyThatCommand) {
  // A 5-second wait against a 1-second timeout, so every attempt times out.
  server_.on_batch("WAITFOR DELAY '00:00:05'").delay(5000ms).done();
  server_.on_batch("SELECT 5").result({{"", "int"}}).row({"5"});
  open();
  // Set after open, so only the commands below are affected.
  dbsettime(1);
  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round);
    // Two rounds show the timeout state is reset per command: the second command's first timeout
    // again leaves the connection open.
    EXPECT_EQ(affect("WAITFOR DELAY '00:00:05'"), -1);
    ASSERT_NE(error_.get(), nullptr);
    // 20003 is the library error number the handler test below also feeds as a timeout.
    EXPECT_GERROR(error_, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, 20003);
    EXPECT_TRUE(took_handler_log(take_handler_logs(), "dberr=20003"));
    // The first timeout answers INT_TIMEOUT: the connection stays.
    EXPECT_TRUE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
    EXPECT_TRUE(userdata()->timed_out);
    auto table = model("SELECT 5");
    ASSERT_NE(table.get(), nullptr) << error_->message;
    EXPECT_EQ(text_at(table.get(), 0, 0), "5");
  }
  // Each cancelled wait sent the server at least one attention.
  EXPECT_GE(server_.attention_count(), 2u);
}

// The error handler's answers, on a process of the test's own whose user
// data is a provider's record.
TEST_F(ProviderTest, ErrorHandlerAnswersByErrorNumber) {
  // A process of the test's own, opened straight through db-lib, so the handler can be called
  // directly with chosen arguments.
  LOGINREC* login = dblogin();
  dbsetlname(login, "sa", DBSETUSER);
  dbsetlname(login, "secret", DBSETPWD);
  DBPROCESS* process = tdsdbopen(login, server_.address().c_str(), TRUE);
  dbloginfree(login);
  ASSERT_NE(process, nullptr);
  // Drops the log lines the login itself produced.
  take_handler_logs();
  UserData* record = userdata();
  // Attaches the fixture's provider record, so the handler reads and writes the flags and queue
  // checked below.
  dbsetuserdata(process, reinterpret_cast<BYTE*>(record));

  // Peeks at the newest queued message and formats it as source:number; the peek hands back a
  // reference, which is released here.
  auto last_message = [&]() {
    auto* msg = static_cast<TarvexProvidersSupportsTdsMessage*>(
        gee_deque_peek_tail(GEE_DEQUE(record->queue)));
    std::string text = std::string(tarvex_providers_supports_tds_message_get_source(msg)) + ":" +
                       std::to_string(tarvex_providers_supports_tds_message_get_error(msg));
    tarvex_providers_supports_tds_message_unref(msg);
    return text;
  };
  auto size = [&]() { return gee_collection_get_size(GEE_COLLECTION(record->queue)); };

  // First 20003 on a fresh record: answered kIntTimeout, and both timed_out and failed are set.
  EXPECT_EQ(tarvex_providers_supports_sql_server_provider_tds_error_handler(process, 6, 20003, 0,
                                                                            "timeout", nullptr),
            kIntTimeout);
  EXPECT_TRUE(record->timed_out && record->failed);
  EXPECT_EQ(last_message(), "SQL:20003");
  // The same error again on a record already marked timed out is answered kIntCancel, but still
  // queued.
  EXPECT_EQ(tarvex_providers_supports_sql_server_provider_tds_error_handler(process, 6, 20003, 0,
                                                                            "timeout", nullptr),
            kIntCancel);
  EXPECT_EQ(size(), 2);
  EXPECT_EQ(last_message(), "SQL:20003");

  // An operating-system error: queued as "Library" with its own number.
  EXPECT_EQ(tarvex_providers_supports_sql_server_provider_tds_error_handler(
                process, 9, 0, 104, nullptr, "Connection reset by peer"),
            kIntCancel);
  EXPECT_EQ(last_message(), "Library:104");

  // A failed write after the process was found dead is not queued.
  record->dead = TRUE;
  EXPECT_EQ(tarvex_providers_supports_sql_server_provider_tds_error_handler(
                process, 9, 20006, 0, "Write failed", nullptr),
            kIntCancel);
  // The count stays at 3: the write failure was not queued.
  EXPECT_EQ(size(), 3);
  // All four calls were logged, including the one that was not queued.
  EXPECT_EQ(take_handler_logs().size(), 4u);

  dbclose(process);
}

// ------------------------------------------------------------ transactions

TEST_F(ProviderTest, TransactionsSendTheirStatements) {
  // Commit succeeds and rollback gets a server error, so both paths are covered.
  server_.on_batch("BEGIN TRANSACTION").done();
  server_.on_batch("COMMIT TRANSACTION").done();
  server_.on_batch("ROLLBACK TRANSACTION")
      .error(3903, 16, "The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION.");
  open();
  auto* p = as_provider(provider_.get());
  EXPECT_TRUE(tarvex_providers_contracts_iprovider_transaction(p, error_.out()));
  EXPECT_EQ(error_.get(), nullptr);
  tarvex_providers_contracts_iprovider_commit(p, error_.out());
  EXPECT_EQ(error_.get(), nullptr);
  tarvex_providers_contracts_iprovider_rollback(p, error_.out());
  ASSERT_NE(error_.get(), nullptr);
  EXPECT_GERROR(error_, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, 3903);
  auto texts = server_.query_texts();
  // Exactly one batch per call, sent in call order, with these exact texts.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "BEGIN TRANSACTION");
  EXPECT_EQ(texts[1], "COMMIT TRANSACTION");
  EXPECT_EQ(texts[2], "ROLLBACK TRANSACTION");
}

// ------------------------------------------------------------ reader

TEST_F(ProviderTest, ReaderOverAResult) {
  // Scripts may be added after login; the server looks them up when each batch arrives.
  open();
  server_.on_batch("SELECT id, name, amount FROM t")
      .result({{"id", "int"}, {"name", "varchar(10)", true}, {"amount", "money"}})
      .rows({{"1", "a", "12.3456"}, {"2", std::nullopt, "-1"}, {"3", "", "0"}});
  auto reader = adoptGRef(tarvex_providers_contracts_iprovider_execute_reader(
      as_provider(provider_.get()), "SELECT id, name, amount FROM t", error_.out()));
  ASSERT_NE(reader.get(), nullptr) << error_->message;
  auto* r = reader.get();
  EXPECT_TRUE(TARVEX_PROVIDERS_SUPPORTS_IS_SQL_SERVER_READER(r));
  EXPECT_EQ(tarvex_providers_contracts_idata_reader_get_field_count(r), 3);
  gint field_count = 0;
  gboolean closed = TRUE;
  g_object_get(r, "field-count", &field_count, "is-closed", &closed, nullptr);
  EXPECT_EQ(field_count, 3);
  EXPECT_FALSE(closed);

  GUniqueError error;
  GUniqueStr name(tarvex_providers_contracts_idata_reader_get_name(r, 1, error.out()));
  EXPECT_STREQ(name.get(), "name");
  GUniqueStr dbms(tarvex_providers_contracts_idata_reader_get_dbms_type(r, 2, error.out()));
  EXPECT_STREQ(dbms.get(), "money");
  EXPECT_EQ(tarvex_providers_contracts_idata_reader_get_data_type(r, 0, error.out()),
            TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32);
  EXPECT_EQ(tarvex_providers_contracts_idata_reader_get_size(r, 0, error.out()), 4);
  // This reader gives FALSE for bulk.
  EXPECT_FALSE(tarvex_providers_contracts_idata_reader_bulk(r, error.out()));

  std::vector<std::string> seen;
  // get_values hands back n owned references in an array that the caller frees.
  while (tarvex_providers_contracts_idata_reader_read(r, error.out())) {
    gint n = 0;
    Value** values = tarvex_providers_contracts_idata_reader_get_values(r, &n, error.out());
    ASSERT_EQ(n, 3);
    std::string line;
    for (gint i = 0; i < n; i++) {
      line += (i ? "|" : "") + value_text(values[i]);
      g_object_unref(values[i]);
    }
    g_free(values);
    seen.push_back(line);
    // Column 0 holds the ids 1 to 3, so after each read it matches the count of rows seen so far.
    EXPECT_EQ(tarvex_providers_contracts_idata_reader_get_int32(r, 0, error.out()),
              gint32(seen.size()));
  }
  EXPECT_EQ(error.get(), nullptr);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "1|a|12.3456");
  // Money as db-lib writes it: four decimals.
  EXPECT_EQ(seen[1], "2||-1.0000");
  EXPECT_EQ(seen[2], "3||0.0000");
  tarvex_providers_contracts_idata_reader_close(r, error.out());
}

TEST_F(ProviderTest, ReaderLeftUnreadIsDiscardedByTheNextCommand) {
  open();
  // Three rows and then a trailing row count, all of which the next command must consume.
  server_.on_batch("SELECT a FROM t")
      .result({{"a", "int"}})
      .rows({{"1"}, {"2"}, {"3"}})
      .end_result()
      .row_count(2);
  server_.on_batch("SELECT 9").result({{"", "int"}}).row({"9"});
  auto reader = adoptGRef(tarvex_providers_contracts_iprovider_execute_reader(
      as_provider(provider_.get()), "SELECT a FROM t", error_.out()));
  ASSERT_NE(reader.get(), nullptr);
  EXPECT_TRUE(tarvex_providers_contracts_idata_reader_read(reader.get(), error_.out()));
  // Dropping the reader after one read leaves two rows and the count unread on the connection.
  reader = nullptr;
  auto table = model("SELECT 9");
  ASSERT_NE(table.get(), nullptr) << error_->message;
  EXPECT_EQ(text_at(table.get(), 0, 0), "9");
}

// A reader whose rows the provider moved on from fails its next read, and
// every read after it, with an error; it never ends as if its rows were
// all read. Rows read: of the five, how many the reader read first (all
// five: the end not yet seen, yet nothing left).
TEST_F(ProviderTest, AReaderWhoseRowsWereDiscardedFailsItsNextRead) {
  // rows_read is how many reads succeed before the interrupt; rows_left says whether the later
  // reads must fail with an error or just end.
  struct Case {
    const char* what;
    int rows_read;
    std::function<void()> interrupt;
    bool rows_left;
  };
  auto* p = as_provider(provider_.get());
  // The same five-row result read to its fifth row ends cleanly when a statement follows, yet
  // fails when a close follows; the other cases stop partway and all must fail.
  const std::vector<Case> cases = {
      {"a statement after one row", 1, [this] { scalar("SELECT 9"); }, true},
      {"a statement after four rows", 4, [this] { scalar("SELECT 9"); }, true},
      {"a statement after every row", 5, [this] { scalar("SELECT 9"); }, false},
      {"an affect", 1, [this] { affect("UPDATE t SET a = 1"); }, true},
      {"a transaction", 1, [p] { tarvex_providers_contracts_iprovider_transaction(p, nullptr); },
       true},
      {"a close", 1, [p] { tarvex_providers_contracts_iprovider_close(p, nullptr); }, true},
      {"a close after every row", 5,
       [p] { tarvex_providers_contracts_iprovider_close(p, nullptr); }, true},
      {"a new login", 1, [this] { open(); }, true},
  };
  // Every interrupt's statement is scripted, so no interrupt fails on its own.
  server_.on_batch("SELECT a FROM five")
      .result({{"a", "int"}})
      .rows({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
  server_.on_batch("SELECT 9").result({{"", "int"}}).row({"9"});
  server_.on_batch("UPDATE t SET a = 1").row_count(1);
  server_.on_batch("BEGIN TRANSACTION").done();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh login for each case, because earlier cases close the provider.
    open();
    auto reader = adoptGRef(
        tarvex_providers_contracts_iprovider_execute_reader(p, "SELECT a FROM five", error_.out()));
    ASSERT_NE(reader.get(), nullptr) << error_->message;
    auto* r = reader.get();
    GUniqueError error;
    for (int i = 0; i < c.rows_read; ++i)
      ASSERT_TRUE(tarvex_providers_contracts_idata_reader_read(r, error.out()));
    c.interrupt();
    // The failure is checked twice, so it persists instead of turning into a clean end.
    for (int attempt = 0; attempt < 2; ++attempt) {
      error.reset();
      EXPECT_FALSE(tarvex_providers_contracts_idata_reader_read(r, error.out()));
      if (!c.rows_left) {
        EXPECT_EQ(error.get(), nullptr);
        continue;
      }
      ASSERT_NE(error.get(), nullptr) << "attempt " << attempt;
      EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
    }
    // The columns are gone with the rows.
    error.reset();
    // After the interrupt the reader reports no fields and closed, and reading a value fails.
    EXPECT_EQ(tarvex_providers_contracts_idata_reader_get_field_count(r), 0);
    EXPECT_TRUE(tarvex_providers_contracts_idata_reader_get_is_closed(r));
    EXPECT_EQ(adoptGRef(tarvex_providers_contracts_idata_reader_get_value(r, 0, error.out())).get(),
              nullptr);
    EXPECT_NE(error.get(), nullptr);
    take_handler_logs();
  }
}

// Reads until read gives FALSE; the rows it gave.
int read_to_end(TarvexProvidersContractsIDataReader* reader, GUniqueError& error) {
  // On return, error holds whatever the final, failing read set.
  int rows = 0;
  while (tarvex_providers_contracts_idata_reader_read(reader, error.out())) ++rows;
  return rows;
}

// A reader read to the end of its rows ends without an error, also when
// the provider moved on afterwards.
TEST_F(ProviderTest, AReaderReadToItsEndEndsCleanly) {
  open();
  auto* p = as_provider(provider_.get());
  server_.on_batch("SELECT a FROM five")
      .result({{"a", "int"}})
      .rows({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
  server_.on_batch("SELECT 9").result({{"", "int"}}).row({"9"});
  auto reader = adoptGRef(
      tarvex_providers_contracts_iprovider_execute_reader(p, "SELECT a FROM five", error_.out()));
  ASSERT_NE(reader.get(), nullptr) << error_->message;
  GUniqueError error;
  // All five rows are read, and the read that finds the end sets no error.
  EXPECT_EQ(read_to_end(reader.get(), error), 5);
  EXPECT_EQ(error.get(), nullptr);
  EXPECT_FALSE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  EXPECT_EQ(error.get(), nullptr);
  EXPECT_EQ(value_text(scalar("SELECT 9").get()), "9");
  // The clean end survives a later command and a close: neither turns it into an error.
  EXPECT_FALSE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  EXPECT_EQ(error.get(), nullptr);
  tarvex_providers_contracts_iprovider_close(p, nullptr);
  EXPECT_FALSE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  EXPECT_EQ(error.get(), nullptr);
}

// A connection lost among the rows fails the read that meets the loss, and
// the later ones.
TEST_F(ProviderTest, AReaderWhoseConnectionWasLostFailsItsNextRead) {
  open();
  auto* p = as_provider(provider_.get());
  // Two rows, then the connection drops with no end of result.
  server_.on_batch("SELECT a FROM two").result({{"a", "int"}}).rows({{"1"}, {"2"}}).drop();
  auto reader = adoptGRef(
      tarvex_providers_contracts_iprovider_execute_reader(p, "SELECT a FROM two", error_.out()));
  ASSERT_NE(reader.get(), nullptr) << error_->message;
  GUniqueError error;
  // Both rows are read; the third read meets the drop and fails with an error.
  EXPECT_EQ(read_to_end(reader.get(), error), 2);
  ASSERT_NE(error.get(), nullptr);
  error.reset();
  EXPECT_FALSE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  EXPECT_NE(error.get(), nullptr);
  // A command on the dead process tells the reader its rows are lost.
  EXPECT_EQ(scalar("SELECT 9").get(), nullptr);
  error.reset();
  EXPECT_FALSE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  EXPECT_NE(error.get(), nullptr);
  take_handler_logs();
}

}  // namespace
}  // namespace tarvex::test::sqlserver
