// The SQL Server connection over real TDS: FreeTDS db-lib logs in to the
// scripted test server. Version detection, status and signals, every
// execute form, transactions, and closing after the server went away.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "brevane/database/sqlserver/sql_server_connection.h"
#include "brevane/database/sqlserver/sql_server_explorer_v10x.h"
#include "brevane/database/sqlserver/sql_server_statement.h"
#include "providers/contracts/table_model.h"
#include "providers/contracts/value_int.h"
#include "providers/sqlserver/sql_server_error.h"
#include "providers/sqlserver/sqlserver-session-private.h"
#include "tests/brevane/database/database-test.h"
#include "tests/brevane/database/fakes.h"
#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/support/expect-gerror.h"
#include "tests/support/tds-server.h"
#include "tests/support/texts.h"
#include "tests/support/tsql-literal.h"

using dbtest::take;
using tarvex::adoptGRef;
using tarvex::GRef;
using tarvex::GUniqueError;
namespace tds = tarvex::test::tds;
namespace tsql = tarvex::test::tsql;

namespace {

// db-lib reads its configuration when the provider first calls dbinit.
const bool private_conf = (tds::use_private_freetds_conf(), true);

using IConnection = TarvexBrevaneContractsDatabaseIConnection;
using Status = TarvexBrevaneContractsDatabaseDBStatus;
using dbtest::kVersionQuery;
// The id of the server description every fixture test builds; dbtest::take_log_lines filters the
// SQL log by it, so only this connection's lines are compared.
constexpr const char* kUuid = "tds-server-1";

using tarvex::test::value_text;

// Reads one cell of a table model as text, column first and row second. The value returned by
// get_value_at is adopted and released when this function returns, after value_text has copied it
// into the std::string.
std::string text_at(TarvexProvidersContractsTableModel* model, int column, int row) {
  auto value = adoptGRef(tarvex_providers_contracts_table_model_get_value_at(model, column, row));
  return value_text(value.get());
}

class SqlServerConnectionTest : public tarvex::test::LogCaptureTest {
 protected:
  // The order matters: log capture and the recorder come first so nothing logged later is missed,
  // the server starts before its port is read into the description, and the version answer is
  // scripted before any test can open.
  void SetUp() override {
    LogCaptureTest::SetUp();
    dbtest::install_log_recorder();
    dbtest::clear_log_lines();
    server_.start();
    // The default answer to the version query, so a plain open_ok succeeds; tests wanting another
    // answer either call clear_rules and script again or script over it.
    script_version("nvarchar(128):16.0.1000.6");
    connection_ = adoptGRef(tarvex_brevane_supports_database_sql_server_connection_new());
    description_ = dbtest::test_server(kUuid, "127.0.0.1", server_.port());
    tarvex_providers_contracts_server_set_initial(description_.get(), "master");
    // The leading + turns the captureless lambda into a plain function pointer that G_CALLBACK can
    // cast; the fixture itself is the user data, so the handler bumps opened_.
    g_signal_connect(connection_.get(), "opened",
                     G_CALLBACK(+[](IConnection*, IConnection*, gpointer data) {
                       ++static_cast<SqlServerConnectionTest*>(data)->opened_;
                     }),
                     this);
    // Same shape as the "opened" handler; closed_ counts every "closed" emission over the whole
    // test.
    g_signal_connect(connection_.get(), "closed",
                     G_CALLBACK(+[](IConnection*, IConnection*, gpointer data) {
                       ++static_cast<SqlServerConnectionTest*>(data)->closed_;
                     }),
                     this);
  }

  // The connection is released before the server stops, and provider debug records, quiet logs and
  // recorded SQL lines are all drained before the base TearDown runs.
  void TearDown() override {
    connection_ = nullptr;
    server_.stop();
    take_provider_warnings();
    tarvex::test::drop_quiet_logs();
    dbtest::clear_log_lines();
    LogCaptureTest::TearDown();
  }

  // The provider's handlers log db-lib errors and server messages at debug
  // level (the caller has them as its GError).
  std::vector<std::string> take_provider_warnings() {
    // Returns, in capture order, only the debug records whose message starts with "provider:275:"
    // or "provider:359:"; rfind(prefix, 0) == 0 is the prefix test. Each is pushed only when
    // take_log actually removed it, so a record counted once is not returned twice.
    std::vector<std::string> taken;
    for (const auto& record : tarvex::test::captured_logs()) {
      if (record.level != G_LOG_LEVEL_DEBUG || (record.message.rfind("provider:275:", 0) != 0 &&
                                                record.message.rfind("provider:359:", 0) != 0))
        continue;
      if (tarvex::test::take_log(G_LOG_LEVEL_DEBUG, record.message))
        taken.push_back(record.message);
    }
    return taken;
  }

  // Scripts one result for the version query: a single nullable sql_variant column named "version"
  // with one row holding cell. In the cases below, the text before the colon is the variant's
  // declared type and the text after it is what the connection reports as its version, for example
  // "nvarchar(128):16.0.1000.6" gives "16.0.1000.6".
  void script_version(const char* cell) {
    server_.on_batch(kVersionQuery).result({{"version", "sql_variant", true}}).row({cell});
  }

  // The fixture keeps the concrete type; every contract call goes through this interface cast.
  IConnection* ic() { return TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(connection_.get()); }
  Status status() { return tarvex_brevane_contracts_database_iconnection_get_status(ic()); }

  // Opens against the fixture's description; the third argument is always passed as nullptr here.
  void open(GError** error) {
    tarvex_brevane_contracts_database_iconnection_open(ic(), description_.get(), nullptr, error);
  }
  // ASSERT_FALSE in a void helper only returns from the helper, so a failed open does not by
  // itself stop the calling test.
  void open_ok() {
    GUniqueError error;
    open(error.out());
    ASSERT_FALSE(error) << error->message;
  }

  // Yields G_TYPE_INVALID when the connection has no explorer; the returned reference is adopted
  // and dropped at the end of the function, leaving only the type.
  GType explorer_type() {
    auto explorer = adoptGRef(
        reinterpret_cast<GObject*>(tarvex_brevane_contracts_database_iconnection_explorer(ic())));
    return explorer ? G_OBJECT_TYPE(explorer.get()) : G_TYPE_INVALID;
  }

  // Started in SetUp and stopped in TearDown; scripted rules, logins, sessions and the batch
  // history all live here.
  tds::Server server_;
  GRef<TarvexBrevaneSupportsDatabaseSQLServerConnection> connection_;
  GRef<TarvexProvidersContractsServer> description_;
  // Signal counters, never reset within a test, so expectations on them count every emission since
  // SetUp.
  int opened_ = 0;
  int closed_ = 0;
};

// A connection that was never opened: status Unknown, a provider object present but not logged in,
// and no batch sent to the server.
TEST_F(SqlServerConnectionTest, NewConnection) {
  EXPECT_STREQ(g_type_name(G_OBJECT_TYPE(connection_.get())),
               "TarvexBrevaneSupportsDatabaseSQLServerConnection");
  EXPECT_TRUE(TARVEX_BREVANE_SUPPORTS_DATABASE_IS_CONNECTION_IMPL(connection_.get()));
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown);
  auto* provider = tarvex_brevane_contracts_database_iconnection_get_provider(ic());
  ASSERT_NE(provider, nullptr);
  EXPECT_STREQ(g_type_name(G_OBJECT_TYPE(provider)), "TarvexProvidersSupportsSQLServerProvider");
  EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(provider));
  // The statement is created once and kept.
  auto statement = adoptGRef(tarvex_brevane_contracts_database_iconnection_statement(ic()));
  // Both calls return the same object, checked by pointer equality below; each call's reference is
  // adopted separately.
  auto again = adoptGRef(tarvex_brevane_contracts_database_iconnection_statement(ic()));
  ASSERT_TRUE(statement);
  EXPECT_EQ(statement.get(), again.get());
  EXPECT_TRUE(TARVEX_BREVANE_SUPPORTS_DATABASE_IS_SQL_SERVER_STATEMENT(statement.get()));
  // Neither creating the connection nor asking for its provider or statement reaches the server.
  EXPECT_TRUE(server_.batch_texts().empty());
}

// One open logs in once with the description's credentials, sends the version query as its only
// query and parses "16.0.1000.6" into major 16 and minor 0, which selects the non-legacy explorer.
TEST_F(SqlServerConnectionTest, OpenReadsTheVersion) {
  open_ok();
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Opened);
  EXPECT_EQ(opened_, 1);
  EXPECT_STREQ(tarvex_brevane_contracts_database_iconnection_get_version(ic()), "16.0.1000.6");
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_major_version(ic()), 16u);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_minor_version(ic()), 0u);
  EXPECT_EQ(g_type_name(explorer_type()),
            std::string("TarvexBrevaneSupportsDatabaseSQLServerExplorer"));
  EXPECT_EQ(server_.query_texts(), (std::vector<std::string>{kVersionQuery}));
  auto logins = server_.logins();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].user, "sa");
  EXPECT_EQ(logins[0].password, "secret");
  std::vector<std::string> lines;
  // Only the text of each recorded line is compared: the version query's SQL line and its row
  // count come before the "connection opened" line.
  for (const auto& line : dbtest::take_log_lines(kUuid)) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{std::string("SQL: ") + kVersionQuery,
                                             "affected rows: 1", "SQL: connection opened"}));
}

// One expectation row: cell is the server's or fake's answer, version the text reported back,
// major and minor the parsed numbers, and legacy whether the v10x explorer is expected.
struct VersionCase {
  const char* cell;
  const char* version;
  guint major;
  guint minor;
  // True when the explorer type must be exactly the v10x one.
  bool legacy;
};

TEST_F(SqlServerConnectionTest, VersionsPickTheExplorer) {
  // Each case reopens after an open that read 16.0: a text that does not
  // parse keeps the numbers read before.
  const VersionCase cases[] = {
      {"nvarchar(128):11.0.2100.60", "11.0.2100.60", 11, 0, false},
      {"nvarchar(128):10.50.6000.34", "10.50.6000.34", 10, 50, true},
      {"nvarchar(128):9.00.5000", "9.00.5000", 9, 0, true},
      {"nvarchar(128):Developer Edition", "Developer Edition", 16, 0, true},
      {"nvarchar(128):", "", 16, 0, true},
  };
  // clear_rules drops every earlier script, including the previous case's answer, so each case
  // first opens on 16.0 and then reopens on its own cell. Traced: "Developer Edition" does not
  // parse, major and minor stay 16 and 0 from the open, yet the v10x explorer is chosen.
  for (const auto& c : cases) {
    server_.clear_rules();
    script_version("nvarchar(128):16.0.1000.6");
    open_ok();
    script_version(c.cell);
    GUniqueError error;
    // The reopen runs the version query again and is where the case's cell is read.
    tarvex_brevane_contracts_database_iconnection_reopen(ic(), error.out());
    ASSERT_FALSE(error) << c.cell << ": " << error->message;
    EXPECT_STREQ(tarvex_brevane_contracts_database_iconnection_get_version(ic()), c.version)
        << c.cell;
    EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_major_version(ic()), c.major)
        << c.cell;
    EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_minor_version(ic()), c.minor)
        << c.cell;
    EXPECT_EQ(
        explorer_type() == tarvex_brevane_supports_database_sql_server_explorer_v10x_get_type(),
        c.legacy)
        << c.cell;
  }
  // Five cases, each emitting "opened" once for the open and once for the reopen: 5 × 2 = 10.
  EXPECT_EQ(opened_, 10);
  dbtest::clear_log_lines();
}

// The adapter handed out before the open is a different object from the one after it, so a caller
// keeping the first holds one the open has since replaced.
TEST_F(SqlServerConnectionTest, AnAdapterKeptFromBeforeTheOpenIsReplaced) {
  auto before = adoptGRef(tarvex_brevane_contracts_database_iconnection_adapter(ic()));
  ASSERT_TRUE(before);
  open_ok();
  auto after = adoptGRef(tarvex_brevane_contracts_database_iconnection_adapter(ic()));
  ASSERT_TRUE(after);
  EXPECT_NE(before.get(), after.get());
  dbtest::clear_log_lines();
}

// The only rule left is an error for the version query, so login and session setup succeed and the
// open fails at the version step.
TEST_F(SqlServerConnectionTest, FailedVersionQueryFailsTheOpen) {
  server_.clear_rules();
  server_.on_batch(kVersionQuery).error(208, 16, "Invalid object name 'SERVERPROPERTY'.");
  GUniqueError error;
  open(error.out());
  ASSERT_TRUE(error);
  // The error's domain is the db-lib one, "TDSDB", not the provider's own error domain used for
  // login failures below.
  EXPECT_STREQ(g_quark_to_string(error->domain), "TDSDB");
  EXPECT_NE(std::string(error->message).find("Invalid object name"), std::string::npos)
      << error->message;
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Failed);
  // No "opened" signal for a failed open, and the status is Failed rather than Unknown.
  EXPECT_EQ(opened_, 0);
  // The provider itself stays logged in.
  EXPECT_TRUE(tarvex_providers_contracts_iprovider_get_is_opened(
      tarvex_brevane_contracts_database_iconnection_get_provider(ic())));
  dbtest::clear_log_lines();
}

// The scripted server refuses the login itself.
TEST_F(SqlServerConnectionTest, FailedLogin) {
  server_.set_login_failure(true);
  GUniqueError error;
  open(error.out());
  ASSERT_TRUE(error);
  // A refused login comes back in the provider's SQL Server error domain with code -1.
  EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
  // "open_tds failed." and the server's reason.
  EXPECT_TRUE(g_str_has_prefix(error->message, "open_tds failed. ")) << error->message;
  EXPECT_NE(std::string(error->message).find("Login failed for user 'sa'."), std::string::npos)
      << error->message;
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Failed);
  EXPECT_EQ(opened_, 0);
  // Exactly one SQL log line, and it holds the full error message after its fixed prefix.
  auto lines = dbtest::take_log_lines(kUuid);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, std::string("SQL: Failed to open connection: ") + error->message);
  // The failed login also leaves provider debug records; taking them here keeps them from reaching
  // TearDown's drain unseen.
  EXPECT_FALSE(take_provider_warnings().empty());
}

// A session the provider could not set up is no open connection; a reopen
// sets the new session up again.
TEST_F(SqlServerConnectionTest, ARefusedSessionSetupFailsTheOpenAndAReopenSetsItAgain) {
  // times(1) limits the error to the first session setup batch, so the reopen later in this test
  // meets no rule for it and its setup goes through.
  server_.on_batch(tarvex::sqlserver::kSessionSetup).times(1).error(50100, 16, "Not allowed.");
  GUniqueError error;
  open(error.out());
  ASSERT_TRUE(error);
  EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
  EXPECT_NE(std::string(error->message).find("session could not be set up"), std::string::npos)
      << error->message;
  EXPECT_NE(std::string(error->message).find("Not allowed."), std::string::npos) << error->message;
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Failed);
  EXPECT_EQ(opened_, 0);
  // Unlike a failed version query, a failed session setup leaves the provider not logged in.
  EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(
      tarvex_brevane_contracts_database_iconnection_get_provider(ic())));
  // The version query was never sent: the open stopped at session setup.
  EXPECT_TRUE(server_.query_texts().empty());
  take_provider_warnings();
  dbtest::clear_log_lines();

  // The error is reset before the reopen so the assertion below sees only the reopen's result.
  error.reset();
  tarvex_brevane_contracts_database_iconnection_reopen(ic(), error.out());
  ASSERT_FALSE(error) << error->message;
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Opened);
  // The new session the server saw reports no wrong options and the expected textsize, so the
  // setup ran again on the reopen.
  EXPECT_TRUE(server_.last_session().wrong_options().empty());
  EXPECT_EQ(server_.last_session().textsize, 2147483647);
  // query_texts holds just the reopen's version query, because the failed attempt sent none.
  EXPECT_EQ(server_.query_texts(), (std::vector<std::string>{kVersionQuery}));
  dbtest::clear_log_lines();
}

TEST_F(SqlServerConnectionTest, EveryExecuteForm) {
  open_ok();
  // The open's own log lines are dropped so the comparison at the end holds only the five
  // executions.
  dbtest::clear_log_lines();
  // The UPDATE answers with a row count of 3, which execute_no_query returns.
  server_.on_batch("UPDATE dbo.T SET a = 1").row_count(3);
  // The second row's name is NULL; text_at reads it back as the empty string.
  server_.on_batch("SELECT id, name FROM dbo.T")
      .result({{"id", "int"}, {"name", "nvarchar(40)", true}})
      .row({"1", "Zürich"})
      .row({"2", std::nullopt});
  server_.on_batch("SELECT COUNT(*) FROM dbo.T").result({{"", "int"}}).row({"2"});
  // One batch, two results: a result set closed by end_result and then a row count of 1.
  server_.on_batch("SELECT id FROM dbo.T; DELETE FROM dbo.T WHERE id = 2")
      .result({{"id", "int"}})
      .row({"1"})
      .end_result()
      .row_count(1);
  server_.on_batch("SELECT name FROM dbo.T").result({{"name", "nvarchar(40)"}}).row({"O'Brien"});

  GUniqueError error;
  // The final argument is 0 in every execute call of this test.
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query(
                ic(), "UPDATE dbo.T SET a = 1", 0, error.out()),
            3);
  ASSERT_FALSE(error);

  auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
      ic(), "SELECT id, name FROM dbo.T", 0, error.out()));
  ASSERT_TRUE(model) << error->message;
  EXPECT_EQ(g_list_model_get_n_items(G_LIST_MODEL(model.get())), 2u);
  EXPECT_EQ(text_at(model.get(), 1, 0), "Zürich");
  EXPECT_EQ(text_at(model.get(), 1, 1), "");

  auto scalar = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_scalar(
      ic(), "SELECT COUNT(*) FROM dbo.T", 0, error.out()));
  EXPECT_EQ(value_text(scalar.get()), "2");

  gint count = 0;
  // The two-statement batch yields count == 2 objects: a table model for the SELECT and a uint64
  // value for the DELETE's row count.
  GObject** results = tarvex_brevane_contracts_database_iconnection_execute(
      ic(), "SELECT id FROM dbo.T; DELETE FROM dbo.T WHERE id = 2", 0, &count, error.out());
  ASSERT_TRUE(results) << error->message;
  ASSERT_EQ(count, 2);
  ASSERT_TRUE(TARVEX_PROVIDERS_CONTRACTS_IS_TABLE_MODEL(results[0]));
  EXPECT_EQ(text_at(TARVEX_PROVIDERS_CONTRACTS_TABLE_MODEL(results[0]), 0, 0), "1");
  ASSERT_TRUE(
      G_TYPE_CHECK_INSTANCE_TYPE(results[1], tarvex_providers_contracts_value_uint64_get_type()));
  EXPECT_EQ(value_text(reinterpret_cast<TarvexProvidersContractsValueObject*>(results[1])), "1");
  // The caller owns each element and the array: every element is unreffed, then the array is
  // g_free'd.
  for (gint i = 0; i < count; ++i) g_object_unref(results[i]);
  g_free(results);

  // execute_reader takes no numeric argument, unlike the other forms.
  auto reader = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_reader(
      ic(), "SELECT name FROM dbo.T", error.out()));
  ASSERT_TRUE(reader) << error->message;
  EXPECT_TRUE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  // take owns the string returned by get_string and turns it into a std::string; the apostrophe
  // comes back unescaped.
  EXPECT_EQ(take(tarvex_providers_contracts_idata_reader_get_string(reader.get(), 0, error.out())),
            "O'Brien");
  // Closing the reader must leave error unset, as checked below.
  tarvex_providers_contracts_idata_reader_close(reader.get(), error.out());
  EXPECT_FALSE(error);

  // Each execution logs its SQL and then an "affected rows" line: 3 for the UPDATE, 2 rows for the
  // model, 1 for the scalar, two lines ("1", then "true") for the two-result batch, and 0 for the
  // reader, which had read nothing when it was logged.
  std::vector<std::string> lines;
  for (const auto& line : dbtest::take_log_lines(kUuid)) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "SQL: UPDATE dbo.T SET a = 1",
                       "affected rows: 3",
                       "SQL: SELECT id, name FROM dbo.T",
                       "affected rows: 2",
                       "SQL: SELECT COUNT(*) FROM dbo.T",
                       "affected rows: 1",
                       "SQL: SELECT id FROM dbo.T; DELETE FROM dbo.T WHERE id = 2",
                       "affected rows: 1",
                       "affected rows: true",
                       "SQL: SELECT name FROM dbo.T",
                       "affected rows: 0",
                   }));
}

// A reader whose remaining rows another call on its connection discarded
// fails its next read with an error; one read to its end ends cleanly.
TEST_F(SqlServerConnectionTest, AReaderInterruptedByAnotherCallFailsItsNextRead) {
  // Five rows, so a reader that has taken only the first still has four left when it is
  // interrupted.
  server_.on_batch("SELECT id FROM dbo.Five")
      .result({{"id", "int"}})
      .rows({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
  server_.on_batch("SELECT COUNT(*) FROM dbo.Five").result({{"", "int"}}).row({"5"});
  // Names a way of interrupting the reader; a null interrupt means the reader is read to its real
  // end.
  struct Case {
    const char* what;
    std::function<void()> interrupt;
  };
  const std::vector<Case> cases = {
      {"execute_as_scalar",
       [this] {
         GUniqueError error;
         auto value = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_scalar(
             ic(), "SELECT COUNT(*) FROM dbo.Five", 0, error.out()));
         EXPECT_EQ(value_text(value.get()), "5");
       }},
      {"close",
       [this] {
         GUniqueError error;
         tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
         EXPECT_FALSE(error);
       }},
      {"reopen",
       [this] {
         GUniqueError error;
         tarvex_brevane_contracts_database_iconnection_reopen(ic(), error.out());
         EXPECT_FALSE(error);
       }},
      // The real end: nothing is discarded.
      {"nothing", nullptr},
  };
  // Each case opens again before running its reader, whatever state the previous case left the
  // connection in.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open_ok();
    GUniqueError error;
    auto reader = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_reader(
        ic(), "SELECT id FROM dbo.Five", error.out()));
    ASSERT_TRUE(reader) << error->message;
    // One row is read before any interruption; the rows counter below starts at 1 for it.
    ASSERT_TRUE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
    EXPECT_EQ(tarvex_providers_contracts_idata_reader_get_int32(reader.get(), 0, error.out()), 1);
    if (c.interrupt) {
      c.interrupt();
      // After the interrupting call, the next read returns false with an error in the provider's
      // domain, code -1, rather than a quiet end.
      EXPECT_FALSE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
      ASSERT_TRUE(error) << "four rows were never read";
      EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
      // The interrupted reader is not read further.
      continue;
    }
    int rows = 1;
    while (tarvex_providers_contracts_idata_reader_read(reader.get(), error.out())) ++rows;
    EXPECT_FALSE(error);
    EXPECT_EQ(rows, 5);
  }
  dbtest::clear_log_lines();
}

// The first statement delivers its result before the second fails.
TEST_F(SqlServerConnectionTest, ABatchWhoseSecondStatementFails) {
  open_ok();
  server_.on_batch("SELECT 1 AS a; SELECT * FROM dbo.Nowhere")
      .result({{"a", "int"}})
      .row({"1"})
      .end_result()
      .error(208, 16, "Invalid object name 'dbo.Nowhere'.");
  GUniqueError error;
  // count starts at -1 only as a marker; this test does not check it after the failure.
  gint count = -1;
  GObject** results = tarvex_brevane_contracts_database_iconnection_execute(
      ic(), "SELECT 1 AS a; SELECT * FROM dbo.Nowhere", 0, &count, error.out());
  // The whole execute fails: no array is returned even though one result had already arrived.
  EXPECT_EQ(results, nullptr);
  ASSERT_TRUE(error);
  EXPECT_STREQ(g_quark_to_string(error->domain), "TDSDB");
  EXPECT_NE(std::string(error->message).find("Invalid object name 'dbo.Nowhere'."),
            std::string::npos)
      << error->message;
  // The connection goes on working.
  server_.on_batch("UPDATE dbo.T SET a = 2").row_count(1);
  error.reset();
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query(
                ic(), "UPDATE dbo.T SET a = 2", 0, error.out()),
            1);
  EXPECT_FALSE(error);
  // The failed batch's provider debug records are taken so TearDown starts clean.
  take_provider_warnings();
  dbtest::clear_log_lines();
}

// The server reads PASSWORD in any letter case, so the log masks it in
// any: a refused login text reaches the server whole, while neither the
// SQL log nor the provider's GLib log holds the password. Texts that only
// mention a password keep their literals.
TEST_F(SqlServerConnectionTest, PasswordsInAnyLetterCaseStayOutOfEveryLog) {
  // The open's SQL lines and provider records are dropped so each case below sees only its own.
  open_ok();
  dbtest::clear_log_lines();
  take_provider_warnings();
  struct Case {
    const char* sql;
    const char* logged;
    std::vector<const char*> secrets;
  };
  // Each case gives the sent text, the logged text and the secrets that must appear in no log.
  // Traced through: an N prefix is dropped in the masked form, a doubled quote stays inside the
  // masked literal, a hex password and an unterminated literal are masked up to where they end,
  // and a bare column named "passwords" is left alone.
  const std::vector<Case> cases = {
      {"CREATE LOGIN [a1] WITH password = 'lower-Sec1'",
       "CREATE LOGIN [a1] WITH password = '******'",
       {"lower-Sec1"}},
      {"CREATE LOGIN [a2] WITH Password = 'Title-Sec2'",
       "CREATE LOGIN [a2] WITH Password = '******'",
       {"Title-Sec2"}},
      {"ALTER LOGIN [a3] WITH PASSWORD='Upper-Sec3'",
       "ALTER LOGIN [a3] WITH PASSWORD='******'",
       {"Upper-Sec3"}},
      {"ALTER LOGIN [a4] WITH pAsSwOrD=N'Odd-Sec4' old_password='Old-Sec5'",
       "ALTER LOGIN [a4] WITH pAsSwOrD='******' old_password='******'",
       {"Odd-Sec4", "Old-Sec5"}},
      {"CREATE USER [a5] WITH password \t=\n  n'it''s-Sec6', DEFAULT_SCHEMA = dbo",
       "CREATE USER [a5] WITH password \t=\n  '******', DEFAULT_SCHEMA = dbo",
       {"s-Sec6", "it'"}},
      {"CREATE APPLICATION ROLE [a6] WITH Password='''-Sec7'''",
       "CREATE APPLICATION ROLE [a6] WITH Password='******'",
       {"Sec7"}},
      {"CREATE LOGIN [a7] WITH password = 0X0200abcdef12 HASHED",
       "CREATE LOGIN [a7] WITH password = '******' HASHED",
       {"0200abcdef12"}},
      {"CREATE LOGIN [a8] WITH password = 'cut-Sec8",
       "CREATE LOGIN [a8] WITH password = '******'",
       {"cut-Sec8"}},
      // No password literal: nothing to mask.
      {"SELECT name FROM dbo.Users WHERE note = 'password' OR passwords = 'Kept9'",
       "SELECT name FROM dbo.Users WHERE note = 'password' OR passwords = 'Kept9'",
       {}},
  };
  // The case-insensitive pattern matches all nine texts, so each fails with error 15118, and a
  // failure is what makes the provider write its debug record of the command.
  server_.on_pattern("(?i)LOGIN|USER|ROLE|Users")
      .error(15118, 16, "Password validation failed. The password does not meet policy.");
  // Clears the history so batch_texts at the end holds only these nine texts.
  server_.clear_history();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    GUniqueError error;
    // execute_no_query returns -1 when the command fails.
    EXPECT_EQ(
        tarvex_brevane_contracts_database_iconnection_execute_no_query(ic(), c.sql, 0, error.out()),
        -1);
    EXPECT_TRUE(error);
    std::vector<std::string> lines;
    for (const auto& line : dbtest::take_log_lines(kUuid)) lines.push_back(line.text);
    ASSERT_FALSE(lines.empty());
    // The first SQL line is the masked text; later lines of the same execution are only checked
    // for secrets.
    EXPECT_EQ(lines[0], std::string("SQL: ") + c.logged);
    // The provider's debug record of the failed command, masked the same way.
    const std::vector<std::string> handler = take_provider_warnings();
    // At least one provider record must hold "sql=" followed by exactly the masked text.
    bool recorded = false;
    for (const auto& line : handler)
      recorded = recorded || line.find(std::string("sql=") + c.logged) != std::string::npos;
    EXPECT_TRUE(recorded) << ::testing::PrintToString(handler);
    for (const char* secret : c.secrets) {
      for (const auto& line : lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
      for (const auto& line : handler) EXPECT_EQ(line.find(secret), std::string::npos) << line;
      // Beyond the two lists, every log record still captured must be free of each secret.
      for (const auto& record : tarvex::test::captured_logs())
        EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
    }
  }
  // The server got every text as it was written.
  std::vector<std::string> sent;
  for (const Case& c : cases) sent.push_back(c.sql);
  // Masking touches only logs: the server received each text byte for byte, in order.
  EXPECT_EQ(server_.batch_texts(), sent);
}

TEST_F(SqlServerConnectionTest, Transactions) {
  open_ok();
  // done() answers each transaction statement with plain success and no rows.
  server_.on_batch("BEGIN TRANSACTION").done();
  server_.on_batch("COMMIT TRANSACTION").done();
  server_.on_batch("ROLLBACK TRANSACTION").done();
  // Drops the history so the batch list below holds only the four transaction statements.
  server_.clear_history();
  GUniqueError error;
  EXPECT_TRUE(tarvex_brevane_contracts_database_iconnection_transaction(ic(), error.out()));
  // The same error slot is reused across the four calls; the single check after them covers all
  // four.
  tarvex_brevane_contracts_database_iconnection_commit(ic(), error.out());
  EXPECT_TRUE(tarvex_brevane_contracts_database_iconnection_transaction(ic(), error.out()));
  tarvex_brevane_contracts_database_iconnection_rollback(ic(), error.out());
  EXPECT_FALSE(error);
  EXPECT_EQ(server_.batch_texts(),
            (std::vector<std::string>{"BEGIN TRANSACTION", "COMMIT TRANSACTION",
                                      "BEGIN TRANSACTION", "ROLLBACK TRANSACTION"}));
  // Closed, the transaction operations are errors and send nothing.
  tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
  // When closed, transaction returns false, sets an error and sends nothing, so the batch count
  // stays at 4.
  EXPECT_FALSE(tarvex_brevane_contracts_database_iconnection_transaction(ic(), error.out()));
  EXPECT_TRUE(error);
  EXPECT_EQ(server_.batch_texts().size(), 4u);
  dbtest::clear_log_lines();
}

TEST_F(SqlServerConnectionTest, CloseAfterTheServerDroppedTheConnection) {
  open_ok();
  // The server drops the TCP connection when it receives this batch.
  server_.on_batch("SELECT 1").drop();
  GUniqueError error;
  auto value = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_scalar(
      ic(), "SELECT 1", 0, error.out()));
  EXPECT_FALSE(value);
  EXPECT_TRUE(error);
  error.reset();
  auto* provider = tarvex_brevane_contracts_database_iconnection_get_provider(ic());
  // The provider notices the drop and reports not opened, while the connection's own status still
  // reads Opened.
  EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(provider));
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Opened);
  EXPECT_FALSE(take_provider_warnings().empty());  // db-lib's word on the drop

  // The host sees it open, so it can close it: the dead process goes,
  // quietly.
  tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
  EXPECT_FALSE(error) << error->message;
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Closed);
  EXPECT_EQ(closed_, 1);
  EXPECT_TRUE(take_provider_warnings().empty());

  // Closed already: an error, and no second "closed".
  tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
  EXPECT_TRUE(error);
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Closed);
  // Still one: a failed close emits no signal.
  EXPECT_EQ(closed_, 1);
  error.reset();

  // And it opens again, and works.
  open_ok();
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Opened);
  server_.on_batch("SELECT 2").result({{"n", "int"}}).row({"2"});
  value = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_scalar(
      ic(), "SELECT 2", 0, error.out()));
  EXPECT_FALSE(error);
  EXPECT_EQ(value_text(value.get()), "2");
  // Drains the provider records left over from the drop.
  take_provider_warnings();
  dbtest::clear_log_lines();
}

// A connection never opened cannot be closed: close sets an error, the status stays Unknown and
// nothing is emitted.
TEST_F(SqlServerConnectionTest, CloseOfAConnectionNeverOpenedIsAnError) {
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
  EXPECT_TRUE(error);
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown);
  EXPECT_EQ(closed_, 0);
  // Nor does a failed login leave anything to close, even after an open:
  // the attempt let go of the earlier process.
  open_ok();
  // The next login is refused, so the reopen fails after a successful open.
  server_.set_login_failure(true);
  tarvex_brevane_contracts_database_iconnection_reopen(ic(), error.out());
  ASSERT_TRUE(error);
  error.reset();
  // After that failed reopen there is nothing to close: an error, status Failed, and still no
  // "closed" signal.
  tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
  EXPECT_TRUE(error);
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Failed);
  EXPECT_EQ(closed_, 0);
  take_provider_warnings();
  dbtest::clear_log_lines();
}

// A value appended to the connection's cache before closing must be gone afterwards.
TEST_F(SqlServerConnectionTest, CloseSignalsAndEmptiesTheCache) {
  open_ok();
  auto cache = adoptGRef(tarvex_brevane_contracts_database_iconnection_cache(ic()));
  // Stores a value under the key "schemas" in the connection's cache.
  tarvex_brevane_contracts_database_icachable_append(cache.get(), "schemas", "dbo,sales");
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
  EXPECT_FALSE(error);
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Closed);
  EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(
      tarvex_brevane_contracts_database_iconnection_get_provider(ic())));
  // After close, the lookup no longer yields the appended value.
  EXPECT_EQ(take(tarvex_brevane_contracts_database_icachable_lookup(cache.get(), "schemas")),
            "(null)");
  // Reopening does not refill it.
  tarvex_brevane_contracts_database_iconnection_reopen(ic(), error.out());
  EXPECT_FALSE(error);
  EXPECT_EQ(take(tarvex_brevane_contracts_database_icachable_lookup(cache.get(), "schemas")),
            "(null)");
  dbtest::clear_log_lines();
}

// Version texts read through a recording provider: texts a server would not
// send as such (db-lib hands a sql_variant of 2, 4 or 8 bytes over as a
// number), and the variant choice.
class VersionTextTest : public tarvex::test::LogCaptureTest {
 protected:
  // No TDS server here: a fake provider is set on the connection before any open, and the fake's
  // scalar field is what the version query returns.
  void SetUp() override {
    LogCaptureTest::SetUp();
    dbtest::install_log_recorder();
    connection_ = adoptGRef(tarvex_brevane_supports_database_sql_server_connection_new());
    provider_ = adoptGRef(dbtest::fake_provider_new());
    tarvex_brevane_supports_database_connection_impl_set_provider(
        TARVEX_BREVANE_SUPPORTS_DATABASE_CONNECTION_IMPL(connection_.get()), provider_.get());
    // A bare server description; the fake provider needs nothing from it.
    description_ = adoptGRef(tarvex_providers_contracts_server_new());
  }
  void TearDown() override {
    connection_ = nullptr;
    tarvex::test::drop_quiet_logs();
    dbtest::clear_log_lines();
    LogCaptureTest::TearDown();
  }
  IConnection* ic() { return TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(connection_.get()); }

  GRef<TarvexBrevaneSupportsDatabaseSQLServerConnection> connection_;
  GRef<TarvexProvidersContractsIProvider> provider_;
  GRef<TarvexProvidersContractsServer> description_;
};

// The cases run in order on one connection, so a text that does not parse keeps the previous
// case's numbers. Traced: "15" gives 15 and 0; "beta" follows "10" and reports 10 and 0 with the
// v10x explorer; "12.x" reads 12 and 0 and picks the non-legacy explorer.
TEST_F(VersionTextTest, TextsAndNumbers) {
  const VersionCase cases[] = {
      {"16.0.1000.6", "16.0.1000.6", 16, 0, false},
      {"15", "15", 15, 0, false},
      {"11.0.2100.60", "11.0.2100.60", 11, 0, false},
      {"10.50.6000.34", "10.50.6000.34", 10, 50, true},
      {"10", "10", 10, 0, true},
      {"beta", "beta", 10, 0, true},
      {"12.x", "12.x", 12, 0, false},
  };
  for (const auto& c : cases) {
    // Sets what the fake answers to the next scalar query, which the open's version query is.
    dbtest::fake_state(provider_.get()).scalar = c.cell;
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_open(ic(), description_.get(), nullptr,
                                                       error.out());
    ASSERT_FALSE(error) << error->message;
    EXPECT_STREQ(tarvex_brevane_contracts_database_iconnection_get_version(ic()), c.version);
    EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_major_version(ic()), c.major)
        << c.cell;
    EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_minor_version(ic()), c.minor)
        << c.cell;
    auto explorer = adoptGRef(
        reinterpret_cast<GObject*>(tarvex_brevane_contracts_database_iconnection_explorer(ic())));
    ASSERT_TRUE(explorer);
    EXPECT_EQ(G_OBJECT_TYPE(explorer.get()) ==
                  tarvex_brevane_supports_database_sql_server_explorer_v10x_get_type(),
              c.legacy)
        << c.cell;
  }
  // The version query goes through the connection's own execute_as_scalar.
  auto calls = dbtest::fake_state(provider_.get()).take_calls();
  ASSERT_GE(calls.size(), 2u);
  // The second recorded call is the version query, sent with 0 as its numeric argument.
  EXPECT_EQ(calls[1], std::string("scalar:") + kVersionQuery + ":0");
}

// A second thread keeps asking for the explorer and adapter while the main thread opens 200 times;
// every answer must be a non-null object.
TEST_F(VersionTextTest, GettersAreSafeWhileTheVersionIsRead) {
  // The explorer and adapter are swapped while another thread reads them.
  std::atomic<bool> stop{false};
  // The lambda captures the stop flag by reference; stop is atomic because two threads touch it.
  std::thread reader([this, &stop] {
    while (!stop) {
      auto explorer = adoptGRef(tarvex_brevane_contracts_database_iconnection_explorer(ic()));
      auto adapter = adoptGRef(tarvex_brevane_contracts_database_iconnection_adapter(ic()));
      EXPECT_TRUE(explorer);
      EXPECT_TRUE(adapter);
    }
  });
  for (int i = 0; i < 200; ++i) {
    // Odd rounds answer 10.50.1 and even rounds 16.0.1, so the explorer type changes on every open
    // while the other thread reads it.
    dbtest::fake_state(provider_.get()).scalar = i % 2 ? "10.50.1" : "16.0.1";
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_open(ic(), description_.get(), nullptr,
                                                       error.out());
    ASSERT_FALSE(error);
  }
  // The reader thread is stopped and joined before the test returns and the fixture releases the
  // connection.
  stop = true;
  reader.join();
}

}  // namespace

// The column names of a content query reach the server bracketed and whole:
// keywords, blanks, brackets, quotes and letters outside ASCII each name
// their own column.
TEST_F(SqlServerConnectionTest, ContentQueriesNameTheirColumnsBracketed) {
  // Each name below tests quoting: keywords, blanks, a closing bracket, a quote, non-ASCII letters
  // and a comma.
  open_ok();
  const std::vector<std::string> names = {"Order", "Key",   "First Name", "a]b",
                                          "it's",  "Größe", "名前",       "x,y"};
  // "x,y" holds a comma: the caller brackets it so that the list keeps it
  // whole.
  std::string columns;
  // Joins the names with " , ", bracketing only x,y; traced, the list reads "Order , Key , First
  // Name , a]b , it's , Größe , 名前 , [x,y]".
  for (const auto& name : names)
    columns += (columns.empty() ? "" : " , ") + (name == "x,y" ? "[x,y]" : name);
  auto statement = adoptGRef(tarvex_brevane_contracts_database_iconnection_statement(ic()));
  ASSERT_TRUE(statement);
  // show_content is asked for database master, schema dbo and table "Order Lines" with that column
  // list; the remaining arguments are empty strings and zeros.
  std::string text = take(tarvex_brevane_contracts_database_istatement_show_content(
      statement.get(), "master", "dbo", "Order Lines", columns.c_str(), "", "", 0, 0));

  // Scripts an nvarchar(20) column per name, each row cell being the name followed by " value", so
  // a cell can be matched to its column.
  std::vector<tds::Column> result;
  std::vector<std::optional<std::string>> row;
  for (const auto& name : names) {
    result.push_back({name, "nvarchar(20)"});
    row.push_back(name + " value");
  }
  // The rule matches the statement's exact text, so any change to the built SQL leaves the batch
  // unmatched.
  server_.on_batch(text).result(result).row(row);
  GUniqueError error;
  auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
      ic(), text.c_str(), 0, error.out()));
  ASSERT_TRUE(model) << error->message;

  // What the server received: one statement naming exactly these columns of
  // the table, in their order, and T-SQL the parser reads.
  ASSERT_FALSE(server_.batch_texts().empty());
  const std::string received = server_.batch_texts().back();
  EXPECT_EQ(received, text);
  // read_sql parses the text: one statement, terminated, naming the eight columns in order and
  // then the schema and table.
  auto shape = dbtest::read_sql(received);
  EXPECT_EQ(shape.statements, 1);
  EXPECT_FALSE(shape.unterminated);
  std::vector<std::string> expected = names;
  expected.push_back("dbo");
  expected.push_back("Order Lines");
  EXPECT_EQ(shape.identifiers, expected);
  tarvex::test::expect_valid_tsql(received, "content query");
  // Column 6 is 名前, the seventh name.
  EXPECT_EQ(text_at(model.get(), 6, 0), "名前 value");
}

// Filters and packed values with text beyond any code page reach the server
// as N'...' literals, unchanged on the wire: 日本 in every filter form and
// in pack_value's VARIANT and UNKNOWN texts, and a condition the user typed
// in full exactly as typed.
TEST_F(SqlServerConnectionTest, FiltersAndPackedValuesArriveAsUnicodeLiterals) {
  open_ok();
  auto statement = adoptGRef(tarvex_brevane_contracts_database_iconnection_statement(ic()));
  ASSERT_TRUE(statement);
  struct Case {
    const char* expression;
    std::vector<std::string> literals;
  };
  // Traced through: CONTAINS and REGEXP wrap the value in %…%, PREFIX appends %, SUFFIX prepends
  // %, IN and BETWEEN split at the comma into two literals, and each negated form keeps its
  // positive form's literals.
  const Case cases[] = {
      {"name<;>CONTAINS<;>日本", {"%日本%"}},
      {"name<;>!CONTAINS<;>日本", {"%日本%"}},
      {"name<;>PREFIX<;>日本", {"日本%"}},
      {"name<;>!PREFIX<;>日本", {"日本%"}},
      {"name<;>SUFFIX<;>日本", {"%日本"}},
      {"name<;>!SUFFIX<;>日本", {"%日本"}},
      {"name<;>=<;>日本", {"日本"}},
      {"name<;><><;>日本", {"日本"}},
      {"name<;>IN<;>日本,東京", {"日本", "東京"}},
      {"name<;>!IN<;>日本,東京", {"日本", "東京"}},
      {"name<;>BETWEEN<;>日本,東京", {"日本", "東京"}},
      {"name<;>!BETWEEN<;>日本,東京", {"日本", "東京"}},
      {"name<;>REGEXP<;>日本", {"%日本%"}},
      {"name<;>!REGEXP<;>日本", {"%日本%"}},
      {"name<;>CUSTOMIZE<;>[name] = N'日本'", {"日本"}},
  };
  std::vector<tarvex::test::TsqlText> texts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    const std::string where = take(tarvex_brevane_contracts_database_istatement_parse_expression(
        statement.get(), 0, c.expression));
    // Every literal is N'...'.
    for (size_t at = where.find('\''); at != std::string::npos; at = where.find('\'', at + 1)) {
      ASSERT_GT(at, 0u);
      EXPECT_EQ(where[at - 1], 'N') << where;
      at = where.find('\'', at + 1);
      ASSERT_NE(at, std::string::npos) << where;
    }
    const std::string text = take(tarvex_brevane_contracts_database_istatement_show_content(
        statement.get(), "shop", "dbo", "people", "name", where.c_str(), "", 0, 0));
    // The rule is keyed by the exact built text, so the server only answers the statement as sent.
    server_.on_batch(text).result({{"name", "nvarchar(20)"}}).row({"日本"});
    GUniqueError error;
    auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
        ic(), text.c_str(), 0, error.out()));
    ASSERT_TRUE(model) << error->message;
    const std::string received = server_.batch_texts().back();
    EXPECT_EQ(received, text);
    // literals_in pulls the string literals back out of what the server received.
    EXPECT_EQ(tsql::literals_in(received), c.literals) << received;
    // Kept so every received text is validated together at the end.
    texts.push_back({c.expression, received});
  }
  // The user's own condition is left as typed, whatever it holds.
  EXPECT_EQ(take(tarvex_brevane_contracts_database_istatement_parse_expression(
                statement.get(), 0, "x<;>CUSTOMIZE<;>[name] = '日本'")),
            "[name] = '日本'");

  // Values of VARIANT and UNKNOWN type are both packed as an N'…' literal.
  for (auto type : {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_VARIANT,
                    TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN}) {
    std::string packed = take(
        tarvex_brevane_contracts_database_istatement_pack_value(statement.get(), type, "日本"));
    EXPECT_EQ(packed, "N'日本'");
    // NULL-terminated arrays, each holding one entry, matching the counts of 1 passed to
    // build_sql_update.
    gchar* columns[] = {const_cast<gchar*>("tag"), nullptr};
    gchar* values[] = {packed.data(), nullptr};
    gchar* keys[] = {const_cast<gchar*>("id"), nullptr};
    gchar* key_values[] = {const_cast<gchar*>("7"), nullptr};
    const std::string update = take(tarvex_brevane_contracts_database_istatement_build_sql_update(
        statement.get(), "dbo", "people", columns, 1, values, 1, keys, 1, key_values, 1));
    server_.on_batch(update).row_count(1);
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(ic(), update.c_str(), 0,
                                                                   error.out());
    ASSERT_FALSE(error) << error->message;
    const std::string received = server_.batch_texts().back();
    // Identifiers are bracketed and the key value 7 goes in unquoted.
    EXPECT_EQ(received, "UPDATE [dbo].[people] SET [tag]=N'日本' WHERE [id]=7;");
    texts.push_back({"pack_value", received});
  }
  // All received texts, filters and updates, are validated in one call.
  tarvex::test::expect_valid_tsql(texts);
}

// A table read from the server keeps what its date-time columns are: the
// data patch writes a datetime with three digits on its ticks (.000, .003,
// .007) and a smalldatetime without a fraction, which the server reads
// back as the values they came from; wider types keep every digit read
// and their offset.
TEST_F(SqlServerConnectionTest, DataPatchOfDateTimesReadFromTheServer) {
  open_ok();
  const char* query = "SELECT id, dt, sdt, d2, dto FROM dbo.moments";
  server_.on_batch(query)
      .result({{"id", "int"},
               {"dt", "datetime"},
               {"sdt", "smalldatetime", true},
               {"d2", "datetime2(7)"},
               {"dto", "datetimeoffset(7)"}})
      .row({"1", "2024-02-29 13:45:30.997", "2024-02-29 13:45:00", "2024-02-29 13:45:30.1234567",
            "2024-02-29 13:45:30.1234567 -05:00"})
      .row({"2", "2024-02-29 23:59:59.003", "2079-06-06 23:59:00", "0001-01-01 00:00:00.000001",
            "2024-02-29 00:10:00.5 -00:30"})
      .row({"3", "1900-01-01 00:00:00.007", std::nullopt, "9999-12-31 23:59:59.9999999",
            "2024-02-29 23:59:59.999999 +14:00"});
  GUniqueError error;
  auto model = adoptGRef(
      tarvex_brevane_contracts_database_iconnection_execute_as_model(ic(), query, 0, error.out()));
  ASSERT_TRUE(model) << error->message;
  // The model is tagged under these names with its schema, table and a NULL-terminated key list;
  // the patch's [dbo].[moments] and its WHERE [id] match them.
  g_object_set_data(G_OBJECT(model.get()), "SCHEMA", const_cast<char*>("dbo"));
  g_object_set_data(G_OBJECT(model.get()), "TABLE", const_cast<char*>("moments"));
  static const char* const keys[] = {"id", nullptr};
  g_object_set_data(G_OBJECT(model.get()), "KEYS", const_cast<char**>(keys));
  const TarvexProvidersContractsDataVersion versions[] = {
      TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_UPDATE,
      TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_INSERT,
      TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_DELETE};
  // g_list_model_get_item returns a reference, adopted here; versions[r] marks each row's change.
  for (guint r = 0; r < 3; ++r) {
    auto row = adoptGRef(static_cast<TarvexProvidersContractsRowModel*>(
        g_list_model_get_item(G_LIST_MODEL(model.get()), r)));
    tarvex_providers_contracts_row_model_set_version(row.get(), versions[r]);
  }
  auto builder = adoptGRef(tarvex_brevane_contracts_database_iconnection_builder(ic()));
  ASSERT_TRUE(builder);
  const std::string patch = take(
      tarvex_brevane_contracts_database_ibuildable_patch_data_table(builder.get(), model.get()));
  EXPECT_EQ(patch,
            "UPDATE [dbo].[moments] SET [dt] = N'2024-02-29T13:45:30.997', "
            "[sdt] = N'2024-02-29T13:45:00', [d2] = N'2024-02-29T13:45:30.123456', "
            "[dto] = N'2024-02-29T13:45:30.123456-05:00' WHERE [id] = 1;\n"
            "DELETE FROM [dbo].[moments] WHERE [id] = 3;\n"
            "INSERT INTO [dbo].[moments] ([id], [dt], [sdt], [d2], [dto]) VALUES\n"
            "(2, N'2024-02-29T23:59:59.003', N'2079-06-06T23:59:00', "
            "N'0001-01-01T00:00:00.000001', N'2024-02-29T00:10:00.500000-00:30');\n");

  // One batch with three statements, each answered with a row count of 1.
  server_.on_batch(patch).row_count(1).row_count(1).row_count(1);
  tarvex_brevane_contracts_database_iconnection_execute_no_query(ic(), patch.c_str(), 0,
                                                                 error.out());
  ASSERT_FALSE(error) << error->message;
  EXPECT_EQ(server_.batch_texts().back(), patch);
  // The patch must also be T-SQL that the parser accepts.
  tarvex::test::expect_valid_tsql(patch, "data patch");
}
