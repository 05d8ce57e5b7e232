// The connection base over a recording provider: status and signals, the
// open paths, close, transactions, the execute forms with their log lines,
// and the lock around every provider call.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "brevane/contracts/iconnection.h"
#include "brevane/database/connection_impl.h"
#include "brevane/database/statement.h"
#include "providers/contracts/table_model.h"
#include "providers/contracts/value_int.h"
#include "providers/sqlserver/sql_server_error.h"
#include "providers/sqlserver/tdsdb_error.h"
#include "tests/brevane/database/database-test.h"
#include "tests/brevane/database/fakes.h"
#include "tests/support/expect-gerror.h"

using dbtest::take;
using tarvex::GRef;
using tarvex::GUniqueError;

// ---------------------------------------------------------------------------
// A dialect of the test: the base statement for the connection string, and an
// update_version that fails on demand.
typedef struct {
  // Kept first so that a pointer to the connection is also a pointer to this struct, which the
  // reinterpret_casts below rely on.
  TarvexBrevaneSupportsDatabaseConnectionImpl parent_instance;
  // Made on the first statement() call, held here for every later call, and released in dispose.
  TarvexBrevaneSupportsDatabaseStatement* statement;
  // When TRUE, update_version reports a TDSDB error with code 208, which the open then passes back
  // to its caller.
  gboolean fail_version;
  // Counts update_version calls. A successful open leaves it at 1, and a failed login leaves it at
  // 0, showing that the version is read only after the provider opened.
  int version_reads;
} DbTestConnection;
// Adds nothing to the base class, but G_DEFINE_TYPE needs a class struct of this name.
typedef struct {
  TarvexBrevaneSupportsDatabaseConnectionImplClass parent_class;
} DbTestConnectionClass;

// Generates db_test_connection_get_type and db_test_connection_parent_class, both of which are
// used below.
G_DEFINE_TYPE(DbTestConnection, db_test_connection,
              TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_CONNECTION_IMPL)

static TarvexBrevaneContractsDatabaseIStatement* db_test_connection_statement(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  // Valid only for instances made from db_test_connection_get_type, since the base fields sit at
  // offset zero.
  auto* test = reinterpret_cast<DbTestConnection*>(self);
  // The statement is created once and bound to this same connection, so later calls reuse it.
  if (!test->statement)
    test->statement = tarvex_brevane_supports_database_statement_new(
        TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(self));
  // Each call hands out a new reference for the caller to release, while the cached statement
  // keeps its own.
  return TARVEX_BREVANE_CONTRACTS_DATABASE_ISTATEMENT(g_object_ref(test->statement));
}

static void db_test_connection_update_version(TarvexBrevaneSupportsDatabaseConnectionImpl* self,
                                              GError** error) {
  auto* test = reinterpret_cast<DbTestConnection*>(self);
  // Counted before the failure check, so a failing read still counts as a read.
  ++test->version_reads;
  // Code 208 is what FailedVersionReadFailsTheOpen expects to come back out of open unchanged.
  if (test->fail_version)
    g_set_error_literal(error, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, 208, "Invalid object name.");
}

static void db_test_connection_dispose(GObject* object) {
  // g_clear_object also nulls the field, so a second dispose pass does not unref twice; the parent
  // dispose runs afterwards.
  g_clear_object(&reinterpret_cast<DbTestConnection*>(object)->statement);
  G_OBJECT_CLASS(db_test_connection_parent_class)->dispose(object);
}

// Overrides the statement and update_version slots. Without the statement override, the base gives
// no statement, and open cannot build a connection string.
static void db_test_connection_class_init(DbTestConnectionClass* klass) {
  G_OBJECT_CLASS(klass)->dispose = db_test_connection_dispose;
  auto* connection = TARVEX_BREVANE_SUPPORTS_DATABASE_CONNECTION_IMPL_CLASS(klass);
  connection->statement = db_test_connection_statement;
  connection->update_version = db_test_connection_update_version;
}
// GObject zero-fills new instances, so statement starts NULL, fail_version FALSE and version_reads
// 0.
static void db_test_connection_init(DbTestConnection*) {}

namespace {

using Connection = TarvexBrevaneSupportsDatabaseConnectionImpl;
using IConnection = TarvexBrevaneContractsDatabaseIConnection;
using Status = TarvexBrevaneContractsDatabaseDBStatus;
// The status of a connection that has not tried to open yet, and the status a tunnel failure
// leaves in place.
constexpr Status kUnknown = TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown;
constexpr Status kClosed = TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Closed;
constexpr Status kOpened = TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Opened;
constexpr Status kFailed = TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Failed;
// Set as the server's uuid, and used to pick out this connection's log lines from the recorder.
constexpr const char* kUuid = "server-uuid-1";

// Drops the levels, so tests can compare the texts alone.
std::vector<std::string> texts(const std::vector<dbtest::LogLine>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.push_back(line.text);
  return out;
}

class ConnectionTest : public tarvex::test::LogCaptureTest {
 protected:
  // The recorder is installed and emptied before the connection exists, so every line the
  // connection writes is caught.
  void SetUp() override {
    LogCaptureTest::SetUp();
    dbtest::install_log_recorder();
    dbtest::clear_log_lines();
    make_connection();
  }
  // A new connection over a new provider, nothing heard from it yet.
  void make_connection() {
    // Reset here because some tests call make_connection again for each case in a loop.
    opened = closed = 0;
    statuses.clear();
    // adopt takes over the reference from g_object_new. Reassigning releases the previous
    // connection together with the handlers connected to it.
    connection = GRef<Connection>::adopt(TARVEX_BREVANE_SUPPORTS_DATABASE_CONNECTION_IMPL(
        g_object_new(db_test_connection_get_type(), nullptr)));
    // The fake records each provider call as a string; state() reads and drains those records.
    provider = GRef<TarvexProvidersContractsIProvider>::adopt(dbtest::fake_provider_new());
    // The provider must be set before any open, since open fails without one.
    tarvex_brevane_supports_database_connection_impl_set_provider(connection.get(), provider.get());
    // Database, user and password are left unset, which is why they show up empty in the
    // connection string checked in OpenDirectly.
    server = GRef<TarvexProvidersContractsServer>::adopt(tarvex_providers_contracts_server_new());
    tarvex_providers_contracts_server_set_uuid(server.get(), kUuid);
    tarvex_providers_contracts_server_set_driver(server.get(), "SQL Server");
    tarvex_providers_contracts_server_set_host(server.get(), "db.example");
    tarvex_providers_contracts_server_set_port(server.get(), 1433);
    // Each handler checks that the connection passes itself as the signal argument, then counts on
    // the fixture passed as user data.
    g_signal_connect(connection.get(), "opened",
                     G_CALLBACK(+[](IConnection* c, IConnection* arg, gpointer data) {
                       EXPECT_EQ(c, arg);
                       ++static_cast<ConnectionTest*>(data)->opened;
                     }),
                     this);
    g_signal_connect(connection.get(), "closed",
                     G_CALLBACK(+[](IConnection* c, IConnection* arg, gpointer data) {
                       EXPECT_EQ(c, arg);
                       ++static_cast<ConnectionTest*>(data)->closed;
                     }),
                     this);
    // Records the status after each notify. Since the connection notifies only on real changes,
    // the vector lists transitions, not set calls.
    g_signal_connect(connection.get(), "notify::status",
                     G_CALLBACK(+[](GObject* o, GParamSpec*, gpointer data) {
                       static_cast<ConnectionTest*>(data)->statuses.push_back(
                           tarvex_brevane_contracts_database_iconnection_get_status(
                               TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(o)));
                     }),
                     this);
  }
  // The connection is released while the log capture is still installed; only then are the
  // leftover logs dropped.
  void TearDown() override {
    connection = nullptr;
    tarvex::test::drop_quiet_logs();
    LogCaptureTest::TearDown();
  }

  IConnection* ic() { return TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(connection.get()); }
  // Valid because make_connection always creates the test subtype.
  DbTestConnection* test_connection() {
    return reinterpret_cast<DbTestConnection*>(connection.get());
  }
  dbtest::FakeProviderState& state() { return dbtest::fake_state(provider.get()); }
  Status status() { return tarvex_brevane_contracts_database_iconnection_get_status(ic()); }

  // Opens the fixture connection and then clears the calls, statuses, opened count and log lines.
  // A test that calls it sees only what happens after the open.
  void open() {
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_open(ic(), server.get(), nullptr, error.out());
    // ASSERT inside a void helper returns only from the helper, so the calling test goes on even
    // when this fails.
    ASSERT_FALSE(error) << error->message;
    // Drains the "open" record so the next take_calls starts empty.
    state().take_calls();
    statuses.clear();
    opened = 0;
    dbtest::clear_log_lines();
  }

  GRef<Connection> connection;
  GRef<TarvexProvidersContractsIProvider> provider;
  GRef<TarvexProvidersContractsServer> server;
  int opened = 0;
  int closed = 0;
  std::vector<Status> statuses;
};

// Uses the plain base type, without the test overrides, to check the defaults.
TEST_F(ConnectionTest, NewConnection) {
  auto bare = GRef<Connection>::adopt(tarvex_brevane_supports_database_connection_impl_new());
  auto* c = TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(bare.get());
  EXPECT_STREQ(g_type_name(G_OBJECT_TYPE(bare.get())),
               "TarvexBrevaneSupportsDatabaseConnectionImpl");
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_status(c), kUnknown);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_provider(c), nullptr);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_server(c), nullptr);
  EXPECT_STREQ(tarvex_brevane_contracts_database_iconnection_get_version(c), "");
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_major_version(c), 0u);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_minor_version(c), 0u);
  // Both start at non-default values so that the checks prove g_object_get wrote them.
  Status status = kFailed;
  guint major = 9;
  g_object_get(bare.get(), "status", &status, "major-version", &major, nullptr);
  EXPECT_EQ(status, kUnknown);
  EXPECT_EQ(major, 0u);
  // The base creates no dialect objects but the cache and the formatter.
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_adapter(c), nullptr);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_builder(c), nullptr);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_explorer(c), nullptr);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_inspector(c), nullptr);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_statement(c), nullptr);
  // Each call returns a new reference that is adopted here. The two pointers being equal shows the
  // cache is one object kept for the connection's life, and the formatter below works the same
  // way.
  auto cache = GRef<TarvexBrevaneContractsDatabaseICachable>::adopt(
      tarvex_brevane_contracts_database_iconnection_cache(c));
  auto cache2 = GRef<TarvexBrevaneContractsDatabaseICachable>::adopt(
      tarvex_brevane_contracts_database_iconnection_cache(c));
  ASSERT_TRUE(cache);
  EXPECT_EQ(cache.get(), cache2.get());
  auto formatter = GRef<TarvexBrevaneContractsDatabaseIFormattable>::adopt(
      tarvex_brevane_contracts_database_iconnection_formatter(c));
  auto formatter2 = GRef<TarvexBrevaneContractsDatabaseIFormattable>::adopt(
      tarvex_brevane_contracts_database_iconnection_formatter(c));
  ASSERT_TRUE(formatter);
  EXPECT_EQ(formatter.get(), formatter2.get());
}

TEST_F(ConnectionTest, StatusPropertyNotifiesOnlyChanges) {
  // The second set to Closed is not a change, so only one notify comes from these two lines.
  g_object_set(connection.get(), "status", kClosed, nullptr);
  g_object_set(connection.get(), "status", kClosed, nullptr);
  tarvex_brevane_contracts_database_iconnection_set_status(ic(), kOpened);
  EXPECT_EQ(statuses, (std::vector<Status>{kClosed, kOpened}));
  TarvexProvidersContractsIProvider* held = nullptr;
  // An object property read with g_object_get comes back with a reference, which is released
  // below.
  g_object_get(connection.get(), "provider", &held, nullptr);
  EXPECT_EQ(held, provider.get());
  g_object_unref(held);
}

TEST_F(ConnectionTest, OpenDirectly) {
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(ic(), server.get(), nullptr, error.out());
  ASSERT_FALSE(error);
  // A direct open makes exactly one provider call, with no close before it.
  EXPECT_EQ(state().take_calls(), (std::vector<std::string>{"open"}));
  // The provider receives the connection string of the dialect statement.
  EXPECT_EQ(state().connection_string,
            "DRIVER={SQL Server};SERVER=db.example;DATABASE=;PORT=1433;UID=;PWD=;");
  EXPECT_EQ(status(), kOpened);
  EXPECT_EQ(statuses, (std::vector<Status>{kOpened}));
  EXPECT_EQ(opened, 1);
  // One version read after the provider opened.
  EXPECT_EQ(test_connection()->version_reads, 1);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_server(ic()), server.get());
  auto lines = dbtest::take_log_lines(kUuid);
  ASSERT_EQ(lines.size(), 1u);
  // A successful open writes a single DEBUG line under the server's uuid.
  EXPECT_EQ(lines[0].text, "SQL: connection opened");
  EXPECT_EQ(lines[0].level, TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_DEBUG);
}

TEST_F(ConnectionTest, FailedLoginLeavesTheStatusFailed) {
  // The fake's open then fails with a SQL Server error of code -1.
  state().fail_open = true;
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(ic(), server.get(), nullptr, error.out());
  ASSERT_TRUE(error);
  EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
  EXPECT_STREQ(error->message, "open_tds failed.");
  // A provider failure moves the status to Failed, while no "opened" signal is emitted.
  EXPECT_EQ(status(), kFailed);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(test_connection()->version_reads, 0);
  auto lines = dbtest::take_log_lines(kUuid);
  ASSERT_EQ(lines.size(), 1u);
  // The failure line carries the provider's message after a fixed prefix, at RISKY level.
  EXPECT_EQ(lines[0].text, "SQL: Failed to open connection: open_tds failed.");
  EXPECT_EQ(lines[0].level, TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_RISKY);
}

TEST_F(ConnectionTest, FailedVersionReadFailsTheOpen) {
  test_connection()->fail_version = TRUE;
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(ic(), server.get(), nullptr, error.out());
  ASSERT_TRUE(error);
  // The error from update_version reaches the caller of open with its code unchanged.
  EXPECT_EQ(error->code, 208);
  // The status passed through Opened, and the provider stays open.
  EXPECT_EQ(statuses, (std::vector<Status>{kOpened, kFailed}));
  EXPECT_TRUE(tarvex_providers_contracts_iprovider_get_is_opened(provider.get()));
  // "opened" is emitted only after the version was read successfully.
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(texts(dbtest::take_log_lines(kUuid)),
            (std::vector<std::string>{"SQL: Failed to open connection: Invalid object name."}));
}

TEST_F(ConnectionTest, OpeningWithoutProviderStatementOrServerFails) {
  // No provider.
  auto bare = GRef<Connection>::adopt(tarvex_brevane_supports_database_connection_impl_new());
  auto* c = TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(bare.get());
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(c, server.get(), nullptr, error.out());
  ASSERT_TRUE(error);
  // Errors the connection raises itself, with no provider error to pass on, are in the "default"
  // domain.
  EXPECT_STREQ(g_quark_to_string(error->domain), "default");
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_status(c), kFailed);
  // A provider but no statement to build the connection string.
  tarvex_brevane_supports_database_connection_impl_set_provider(bare.get(), provider.get());
  // Reset so that the Failed status below comes from this second attempt and not from the first.
  tarvex_brevane_contracts_database_iconnection_set_status(c, kUnknown);
  tarvex_brevane_contracts_database_iconnection_open(c, server.get(), nullptr, error.out());
  ASSERT_TRUE(error);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_status(c), kFailed);
  // The base has no statement, so it fails before it ever calls the provider.
  EXPECT_TRUE(state().take_calls().empty());
  // Reopen of a connection that was never opened.
  tarvex_brevane_contracts_database_iconnection_reopen(ic(), error.out());
  ASSERT_TRUE(error);
  EXPECT_EQ(status(), kFailed);
  EXPECT_EQ(opened, 0);
  // Each of the three failures above leaves one line in the main log.
  EXPECT_EQ(dbtest::take_log_lines("main").size(), 3u);
  // A null server is a precondition failure that logs a critical, not a GError.
  EXPECT_CRITICAL(
      tarvex_brevane_contracts_database_iconnection_open(ic(), nullptr, nullptr, nullptr),
      "server != NULL");
}

TEST_F(ConnectionTest, ReopenOpensTheStoredServerAgain) {
  open();
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_reopen(ic(), error.out());
  ASSERT_FALSE(error);
  // The provider replaces its connection itself: no close first.
  EXPECT_EQ(state().take_calls(), (std::vector<std::string>{"open"}));
  // The counter was zeroed by open(), so this 1 comes from the reopen alone.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(status(), kOpened);
}

TEST_F(ConnectionTest, TunnelThatCannotStartFailsBeforeTheProvider) {
  // The tunnel program does not exist, so starting the tunnel fails before any provider call.
  tarvex_providers_contracts_server_set_ssh_using(server.get(), TRUE);
  tarvex_providers_contracts_server_set_ssh_process(server.get(),
                                                    "/nonexistent/tarvex-no-such-tunnel");
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(ic(), server.get(), nullptr, error.out());
  ASSERT_TRUE(error);
  EXPECT_TRUE(state().take_calls().empty());
  // Unlike a provider failure, a tunnel failure leaves the status as it was: Unknown here, not
  // Failed.
  EXPECT_EQ(status(), kUnknown);
  EXPECT_EQ(opened, 0);
  // The stored description is the caller's.
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_server(ic()), server.get());
}

TEST_F(ConnectionTest, CloseEmptiesTheCacheAndSignals) {
  open();
  auto cache = GRef<TarvexBrevaneContractsDatabaseICachable>::adopt(
      tarvex_brevane_contracts_database_iconnection_cache(ic()));
  // Adds an entry so the test can see whether close empties the cache.
  tarvex_brevane_contracts_database_icachable_append(cache.get(), "k", "v");
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
  ASSERT_FALSE(error);
  EXPECT_EQ(state().take_calls(), (std::vector<std::string>{"close"}));
  EXPECT_EQ(status(), kClosed);
  EXPECT_EQ(closed, 1);
  // The entry is gone after the close, which take reports as "(null)".
  EXPECT_EQ(take(tarvex_brevane_contracts_database_icachable_lookup(cache.get(), "k")), "(null)");
}

// A close that did not happen says so: an error, and neither the status nor
// "closed" moves, so a host that reacts to "closed" hears only real closes.
TEST_F(ConnectionTest, CloseThatDidNotHappenIsAnErrorWithoutSignal) {
  struct Case {
    const char* name;
    bool open_first;
    bool fail_close;   // the provider's close reports an error
    bool close_first;  // a successful close came before
    Status status;     // what the connection says before and after
    std::vector<std::string> calls;
    // -1 marks refusals by the connection itself; 20047 is the provider's own close error, passed
    // through.
    int code;  // of the error
  };
  const Case cases[] = {
      {"never opened", false, false, false, kUnknown, {}, -1},
      {"provider close fails", true, true, false, kOpened, {"close"}, 20047},
      {"second close", true, false, true, kClosed, {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh connection and provider for each case, so no state leaks between cases.
    make_connection();
    if (c.open_first) open();
    GUniqueError error;
    if (c.close_first) {
      tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
      ASSERT_FALSE(error);
      // The successful first close is forgotten, so only the second close is checked below.
      state().take_calls();
      closed = 0;
      statuses.clear();
    }
    auto cache = GRef<TarvexBrevaneContractsDatabaseICachable>::adopt(
        tarvex_brevane_contracts_database_iconnection_cache(ic()));
    tarvex_brevane_contracts_database_icachable_append(cache.get(), "k", "v");
    // Set after the setup close, so that close still succeeds.
    state().fail_close = c.fail_close;

    tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, c.code);
    EXPECT_EQ(state().take_calls(), c.calls);
    EXPECT_EQ(status(), c.status);
    // No status change is notified for a close that failed.
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(closed, 0);
    // Only a close that happened empties the cache.
    EXPECT_EQ(take(tarvex_brevane_contracts_database_icachable_lookup(cache.get(), "k")), "v");
  }
}

// The server dropped the connection: the provider no longer says it is
// open, but it still holds what it opened, and the host still sees the
// connection open. Close lets it go, once.
TEST_F(ConnectionTest, CloseAfterTheProviderLostItsConnection) {
  open();
  statuses.clear();
  // The fake now reports itself as not opened while it still holds its connection, as after a
  // server drop.
  state().opened = false;
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
  ASSERT_FALSE(error) << error->message;
  // The provider is still asked to close, because it holds what it opened even though it no longer
  // reports being open.
  EXPECT_EQ(state().take_calls(), (std::vector<std::string>{"close"}));
  EXPECT_EQ(status(), kClosed);
  EXPECT_EQ(statuses, (std::vector<Status>{kClosed}));
  EXPECT_EQ(closed, 1);

  // The connection was already let go, so this close is refused without reaching the provider and
  // without a second "closed".
  tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
  EXPECT_TRUE(error);
  EXPECT_TRUE(state().take_calls().empty());
  EXPECT_EQ(closed, 1);

  // An open that failed holds nothing either.
  error.reset();
  // The next open fails, leaving the provider holding nothing.
  state().fail_open = true;
  tarvex_brevane_contracts_database_iconnection_reopen(ic(), error.out());
  ASSERT_TRUE(error);
  error.reset();
  state().take_calls();
  // After a failed reopen, close has nothing to release, so it errors without a provider call.
  tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
  EXPECT_TRUE(error);
  EXPECT_TRUE(state().take_calls().empty());
  EXPECT_EQ(closed, 1);
}

TEST_F(ConnectionTest, Transactions) {
  open();
  GUniqueError error;
  // transaction returns TRUE on success, and FALSE together with the error on failure.
  EXPECT_TRUE(tarvex_brevane_contracts_database_iconnection_transaction(ic(), error.out()));
  tarvex_brevane_contracts_database_iconnection_commit(ic(), error.out());
  tarvex_brevane_contracts_database_iconnection_rollback(ic(), error.out());
  EXPECT_FALSE(error);
  EXPECT_EQ(state().take_calls(), (std::vector<std::string>{"transaction", "commit", "rollback"}));
  // Provider errors come back unchanged.
  state().fail_execute = true;
  EXPECT_FALSE(tarvex_brevane_contracts_database_iconnection_transaction(ic(), error.out()));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, 102);
  // Transactions write no log lines.
  EXPECT_TRUE(dbtest::take_log_lines(kUuid).empty());
}

TEST_F(ConnectionTest, TransactionsOnAClosedConnectionAreErrors) {
  GUniqueError error;
  EXPECT_FALSE(tarvex_brevane_contracts_database_iconnection_transaction(ic(), error.out()));
  ASSERT_TRUE(error);
  // The same "default" domain as an open without a provider: the connection refuses before any
  // provider call.
  EXPECT_STREQ(g_quark_to_string(error->domain), "default");
  error.reset();
  tarvex_brevane_contracts_database_iconnection_commit(ic(), error.out());
  EXPECT_TRUE(error);
  error.reset();
  tarvex_brevane_contracts_database_iconnection_rollback(ic(), error.out());
  EXPECT_TRUE(error);
  EXPECT_TRUE(state().take_calls().empty());
}

TEST_F(ConnectionTest, ExecuteFormsAndTheirLogLines) {
  open();
  GUniqueError error;
  // The fake's execute_no_query reports 3 affected rows.
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query(
                ic(), "UPDATE t SET a = 1", 0, error.out()),
            3);
  // The flags value 7 appears in the recorded "model" call, which shows it reached the provider.
  auto model = GRef<TarvexProvidersContractsTableModel>::adopt(
      tarvex_brevane_contracts_database_iconnection_execute_as_model(ic(), "SELECT a FROM t", 7,
                                                                     error.out()));
  ASSERT_TRUE(model);
  EXPECT_EQ(g_list_model_get_n_items(G_LIST_MODEL(model.get())), 2u);
  auto value = GRef<TarvexProvidersContractsValueObject>::adopt(
      tarvex_brevane_contracts_database_iconnection_execute_as_scalar(ic(), "SELECT 1", 0,
                                                                      error.out()));
  ASSERT_TRUE(value);
  auto reader = GRef<TarvexProvidersContractsIDataReader>::adopt(
      tarvex_brevane_contracts_database_iconnection_execute_reader(ic(), "SELECT b FROM t",
                                                                   error.out()));
  ASSERT_TRUE(reader);
  // Starts at -1 so the check proves execute wrote the count.
  gint count = -1;
  // Returns an array of count objects. The caller owns each object and the array, and frees them
  // below.
  GObject** results = tarvex_brevane_contracts_database_iconnection_execute(
      ic(), "SELECT a FROM t; DELETE t", 0, &count, error.out());
  ASSERT_FALSE(error);
  ASSERT_EQ(count, 2);
  // Per statement, a query gives a table model and the DELETE gives an unsigned 64-bit value.
  EXPECT_TRUE(TARVEX_PROVIDERS_CONTRACTS_IS_TABLE_MODEL(results[0]));
  EXPECT_TRUE(
      G_TYPE_CHECK_INSTANCE_TYPE(results[1], tarvex_providers_contracts_value_uint64_get_type()));
  for (gint i = 0; i < count; ++i) g_object_unref(results[i]);
  g_free(results);

  // flags travel to the provider unchanged.
  EXPECT_EQ(state().take_calls(),
            (std::vector<std::string>{"affect:UPDATE t SET a = 1:0", "model:SELECT a FROM t:7",
                                      "scalar:SELECT 1:0", "reader:SELECT b FROM t",
                                      "statements:SELECT a FROM t; DELETE t:0"}));
  auto lines = dbtest::take_log_lines(kUuid);
  // After each "SQL: " line comes one "affected rows:" line per result: the row count for the
  // UPDATE (3), the model (2) and the scalar (1), 0 for the reader, and for execute one line per
  // result, ending with "true" for the value result.
  EXPECT_EQ(texts(lines), (std::vector<std::string>{
                              "SQL: UPDATE t SET a = 1",
                              "affected rows: 3",
                              "SQL: SELECT a FROM t",
                              "affected rows: 2",
                              "SQL: SELECT 1",
                              "affected rows: 1",
                              "SQL: SELECT b FROM t",
                              "affected rows: 0",
                              "SQL: SELECT a FROM t; DELETE t",
                              "affected rows: 2",
                              "affected rows: true",
                          }));
  // Execution lines are PLAIN, unlike the DEBUG line of an open and the RISKY line of a failure.
  for (const auto& line : lines)
    EXPECT_EQ(line.level, TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_PLAIN);
  // Every line also reaches the main log.
  EXPECT_EQ(dbtest::take_log_lines("main").size(), lines.size());
}

TEST_F(ConnectionTest, FailedExecutionsReturnTheProviderError) {
  open();
  state().fail_execute = true;
  GUniqueError error;
  // execute_no_query reports failure as -1; the object-returning forms below return nullptr.
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query(ic(), "UPDATE x", 0,
                                                                           error.out()),
            -1);
  ASSERT_TRUE(error);
  EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, 102);
  error.reset();
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_as_model(ic(), "SELECT x", 0,
                                                                           error.out()),
            nullptr);
  EXPECT_TRUE(error);
  error.reset();
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_as_scalar(ic(), "SELECT x", 0,
                                                                            error.out()),
            nullptr);
  EXPECT_TRUE(error);
  error.reset();
  // Set to a non-zero value; only the nullptr return is checked, not what happens to count.
  gint count = 42;
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute(ic(), "SELECT x", 0, &count,
                                                                  error.out()),
            nullptr);
  EXPECT_TRUE(error);
  error.reset();
  EXPECT_EQ(
      tarvex_brevane_contracts_database_iconnection_execute_reader(ic(), "SELECT x", error.out()),
      nullptr);
  EXPECT_TRUE(error);
  // Only the "SQL: " line, no second one.
  EXPECT_EQ(texts(dbtest::take_log_lines(kUuid)),
            (std::vector<std::string>{"SQL: UPDATE x", "SQL: SELECT x", "SQL: SELECT x",
                                      "SQL: SELECT x", "SQL: SELECT x"}));
}

TEST_F(ConnectionTest, NullTextsArePreconditions) {
  // The fallback return values differ: 0 when sql is null, -1 when self is null.
  EXPECT_CRITICAL(EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query(
                                ic(), nullptr, 0, nullptr),
                            0),
                  "sql != NULL");
  EXPECT_CRITICAL(
      tarvex_brevane_contracts_database_iconnection_execute_as_model(ic(), nullptr, 0, nullptr),
      "sql != NULL");
  // For execute, the check names the argument statements, not sql.
  EXPECT_CRITICAL(
      tarvex_brevane_contracts_database_iconnection_execute(ic(), nullptr, 0, nullptr, nullptr),
      "statements != NULL");
  EXPECT_CRITICAL(EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query(
                                nullptr, "x", 0, nullptr),
                            -1),
                  "self != NULL");
  EXPECT_CRITICAL(tarvex_brevane_supports_database_connection_impl_close(nullptr, nullptr),
                  "self != NULL");
  // None of the precondition failures reached the provider.
  EXPECT_TRUE(state().take_calls().empty());
}

TEST_F(ConnectionTest, PasswordsStayOutOfTheLog) {
  open();
  // Each case pairs the text sent with the text logged. Quoted, N-prefixed and hexadecimal
  // passwords are all replaced by '******', and comments between the keyword, the equals sign and
  // the value are skipped over.
  const struct {
    const char* sql;
    const char* logged;
  } cases[] = {
      {"CREATE LOGIN [ann] WITH PASSWORD = 'S3cr''et!', CHECK_POLICY = OFF",
       "CREATE LOGIN [ann] WITH PASSWORD = '******', CHECK_POLICY = OFF"},
      {"ALTER LOGIN [ann] WITH PASSWORD=N'n3w' OLD_PASSWORD = 'old1'",
       "ALTER LOGIN [ann] WITH PASSWORD='******' OLD_PASSWORD = '******'"},
      {"CREATE USER [bob] WITH PASSWORD = 'pw2', DEFAULT_SCHEMA = dbo",
       "CREATE USER [bob] WITH PASSWORD = '******', DEFAULT_SCHEMA = dbo"},
      {"CREATE APPLICATION ROLE app WITH PASSWORD = 'pw3'",
       "CREATE APPLICATION ROLE app WITH PASSWORD = '******'"},
      {"CREATE LOGIN [h] WITH PASSWORD = 0x0200ABCDEF HASHED",
       "CREATE LOGIN [h] WITH PASSWORD = '******' HASHED"},
      // Comments between PASSWORD and = (and after it) are blanks to the server.
      {"CREATE LOGIN l2 WITH PASSWORD /* set below */ = 'secret'",
       "CREATE LOGIN l2 WITH PASSWORD /* set below */ = '******'"},
      {"CREATE LOGIN l3 WITH PASSWORD--\n= 'secret'",
       "CREATE LOGIN l3 WITH PASSWORD--\n= '******'"},
      {"CREATE LOGIN l4 WITH PASSWORD -- it's = 'x'\r\n  /* a /* nested */ b */= /**/ N'secret'",
       "CREATE LOGIN l4 WITH PASSWORD -- it's = 'x'\r\n  /* a /* nested */ b */= /**/ '******'"},
      {"ALTER LOGIN l5 WITH PASSWORD/**/=--\n'secret' OLD_PASSWORD/*=*/='old'",
       "ALTER LOGIN l5 WITH PASSWORD/**/=--\n'******' OLD_PASSWORD/*=*/='******'"},
  };
  GUniqueError error;
  for (const auto& c : cases)
    tarvex_brevane_contracts_database_iconnection_execute_no_query(ic(), c.sql, 0, error.out());
  auto lines = texts(dbtest::take_log_lines(kUuid));
  // Each statement logs its "SQL: " line and one "affected rows:" line, so the log holds two lines
  // per case.
  ASSERT_EQ(lines.size(), 2 * G_N_ELEMENTS(cases));
  for (size_t i = 0; i < G_N_ELEMENTS(cases); ++i)
    EXPECT_EQ(lines[2 * i], std::string("SQL: ") + cases[i].logged);
  // Checks every line, including the "affected rows:" lines, for any trace of the secrets.
  for (const auto& line : lines) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(line.find("S3cr"), std::string::npos) << line;
  }
  // The provider still receives the text itself.
  EXPECT_EQ(state().take_calls()[0], std::string("affect:") + cases[0].sql + ":0");
}

TEST_F(ConnectionTest, OneProviderCallAtATime) {
  open();
  std::vector<std::thread> threads;
  // Four threads run 25 rounds of two calls each, giving the 200 calls counted below.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([this] {
      for (int i = 0; i < 25; ++i) {
        GUniqueError error;
        tarvex_brevane_contracts_database_iconnection_execute_no_query(ic(), "UPDATE t SET a = 1",
                                                                       0, error.out());
        auto model = GRef<TarvexProvidersContractsTableModel>::adopt(
            tarvex_brevane_contracts_database_iconnection_execute_as_model(ic(), "SELECT a FROM t",
                                                                           0, error.out()));
      }
    });
  for (auto& thread : threads) thread.join();
  // The fake's most_inside must end at 1, the value this test expects when every provider call ran
  // alone.
  EXPECT_EQ(state().most_inside.load(), 1);
  EXPECT_EQ(state().take_calls().size(), 200u);
  // The 200 calls wrote many lines that are not checked here, so they are dropped.
  dbtest::clear_log_lines();
}

TEST_F(ConnectionTest, TheLockIsRecursive) {
  open();
  // A provider call that runs another statement on the same connection, on
  // the same thread, does not wait for itself.
  bool nested = false;
  // The fake calls this hook with the SQL it is executing. Only "outer" nests a call, so the inner
  // call does not recurse again.
  state().during_execute = [this, &nested](const std::string& sql) {
    if (sql != "outer") return;
    GUniqueError error;
    auto value = GRef<TarvexProvidersContractsValueObject>::adopt(
        tarvex_brevane_contracts_database_iconnection_execute_as_scalar(ic(), "inner", 0,
                                                                        error.out()));
    nested = value != nullptr;
  };
  GUniqueError error;
  // The outer call returns normally with the fake's 3 rows after the inner call finished on the
  // same thread.
  EXPECT_EQ(
      tarvex_brevane_contracts_database_iconnection_execute_no_query(ic(), "outer", 0, error.out()),
      3);
  EXPECT_TRUE(nested);
  dbtest::clear_log_lines();
}

TEST_F(ConnectionTest, EmptySlotsOfTheContract) {
  // A connection whose contract slots are all empty. Each call falls back to a default: -1,
  // nullptr, Unknown or FALSE.
  auto bare = GRef<IConnection>::adopt(dbtest::bare_connection_new());
  EXPECT_EQ(
      tarvex_brevane_contracts_database_iconnection_execute_no_query(bare.get(), "x", 0, nullptr),
      -1);
  EXPECT_EQ(
      tarvex_brevane_contracts_database_iconnection_execute_as_model(bare.get(), "x", 0, nullptr),
      nullptr);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_status(bare.get()), kUnknown);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_transaction(bare.get(), nullptr), FALSE);
}

}  // namespace
