// A host that does none of the start-up (no services container, no log
// manager, no logging service) still opens, queries, reads, exports and
// closes: the connection's log lines are then not written, and nothing is
// reported as a warning or critical. Its own program, linked to the
// installed library as a host is, so nothing else starts the services.
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <string>

#include "brevane/brevane.h"
#include "common/tarvex-gobject-private.h"
#include "tests/support/expect-gerror.h"
#include "tests/support/log-capture.h"
#include "tests/support/tds-server.h"
#include "tests/support/texts.h"

namespace {

using tarvex::adoptGRef;
using tarvex::GRef;
using tarvex::GUniqueError;
using tarvex::GUniqueStr;
using tarvex::test::take;
namespace tds = tarvex::test::tds;

// db-lib reads its configuration when the provider first calls dbinit.
const bool private_conf = (tds::use_private_freetds_conf(), true);

using IConnection = TarvexBrevaneContractsDatabaseIConnection;

class NoStartUpTest : public tarvex::test::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    // As G_DEBUG=fatal-criticals would: any critical ends the program.
    saved_ = g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL));
    server_.add_login("sa", "secret");
    server_.on_batch("SELECT SERVERPROPERTY('ProductVersion') as version;")
        .result({{"version", "sql_variant", true}})
        .row({"nvarchar(128):16.0.1000.6"});
    server_.on_batch("SELECT id, name, balance FROM dbo.People")
        .result({{"id", "int"}, {"name", "nvarchar(40)"}, {"balance", "decimal(12,2)", true}})
        .row({"1", "Ann \xE6\x97\xA5\xE6\x9C\xAC", "12.50"})
        .row({"2", "O'Brien", std::nullopt});
    server_.on_batch("UPDATE dbo.People SET balance = 0").row_count(2);
    server_.start();
    description_ = adoptGRef(tarvex_providers_contracts_server_new());
    tarvex_providers_contracts_server_set_uuid(description_.get(), "no-start-up");
    tarvex_providers_contracts_server_set_host(description_.get(), "127.0.0.1");
    tarvex_providers_contracts_server_set_port(description_.get(), server_.port());
    tarvex_providers_contracts_server_set_username(description_.get(), "sa");
    tarvex_providers_contracts_server_set_password(description_.get(), "secret");
    tarvex_providers_contracts_server_set_initial(description_.get(), "master");
    connection_ = adoptGRef(tarvex_brevane_supports_database_sql_server_connection_new());
  }
  // A run that goes well writes no warning either: a host with fatal
  // warnings goes on.
  void make_warnings_fatal() {
    g_log_set_always_fatal(
        GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
  }
  void TearDown() override {
    connection_ = nullptr;
    server_.stop();
    g_log_set_always_fatal(saved_);
    tarvex::test::drop_quiet_logs();
    LogCaptureTest::TearDown();
  }
  IConnection* ic() { return TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(connection_.get()); }

  GLogLevelFlags saved_ = GLogLevelFlags(G_LOG_FATAL_MASK);
  tds::Server server_;
  GRef<TarvexProvidersContractsServer> description_;
  GRef<TarvexBrevaneSupportsDatabaseSQLServerConnection> connection_;
};

TEST_F(NoStartUpTest, OpenQueryReadExportAndClose) {
  make_warnings_fatal();
  ASSERT_EQ(tarvex_brevane_foundation_logging_service_get_manager(), nullptr);
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(ic(), description_.get(), nullptr,
                                                     error.out());
  ASSERT_FALSE(error) << error->message;
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_major_version(ic()), 16u);

  auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
      ic(), "SELECT id, name, balance FROM dbo.People", 0, error.out()));
  ASSERT_TRUE(model) << error->message;
  EXPECT_EQ(g_list_model_get_n_items(G_LIST_MODEL(model.get())), 2u);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_execute_no_query(
                ic(), "UPDATE dbo.People SET balance = 0", 0, error.out()),
            2);
  auto reader = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_reader(
      ic(), "SELECT id, name, balance FROM dbo.People", error.out()));
  ASSERT_TRUE(reader) << error->message;
  int rows = 0;
  while (tarvex_providers_contracts_idata_reader_read(reader.get(), error.out())) {
    EXPECT_EQ(
        take(tarvex_providers_contracts_idata_reader_get_string(reader.get(), 0, error.out())),
        std::to_string(++rows));
  }
  EXPECT_FALSE(error);
  EXPECT_EQ(rows, 2);
  reader = nullptr;

  // CSV to a file, JSON to a text.
  GUniqueStr folder(g_dir_make_tmp("no-start-up-XXXXXX", nullptr));
  std::string csv_path = std::string(folder.get()) + "/people.csv";
  auto csv = adoptGRef(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv"));
  EXPECT_EQ(tarvex_brevane_contracts_data_iexporter_export_to_file(
                TARVEX_BREVANE_CONTRACTS_DATA_IEXPORTER(csv.get()), model.get(), csv_path.c_str(),
                nullptr, nullptr, error.out()),
            2);
  EXPECT_FALSE(error);
  gchar* contents = nullptr;
  ASSERT_TRUE(g_file_get_contents(csv_path.c_str(), &contents, nullptr, nullptr));
  EXPECT_NE(take(contents).find("O'Brien"), std::string::npos);
  g_unlink(csv_path.c_str());
  g_rmdir(folder.get());

  auto json = adoptGRef(tarvex_brevane_supports_data_extractors_json_extractor_new("json"));
  gchar* text = g_strdup("");
  EXPECT_EQ(tarvex_brevane_contracts_data_iexporter_export_to_text(
                TARVEX_BREVANE_CONTRACTS_DATA_IEXPORTER(json.get()), model.get(), &text, nullptr,
                nullptr, error.out()),
            2);
  EXPECT_FALSE(error);
  EXPECT_NE(take(text).find("\xE6\x97\xA5\xE6\x9C\xAC"), std::string::npos);

  tarvex_brevane_contracts_database_iconnection_close(ic(), error.out());
  EXPECT_FALSE(error);
  // Nothing was started behind the host's back.
  EXPECT_EQ(tarvex_brevane_foundation_logging_service_get_manager(), nullptr);
}

TEST_F(NoStartUpTest, FailedLoginIsAnErrorOnly) {
  // A host run with fatal warnings is told by the error, and lives on.
  make_warnings_fatal();
  tarvex_providers_contracts_server_set_password(description_.get(), "wrong");
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(ic(), description_.get(), nullptr,
                                                     error.out());
  ASSERT_TRUE(error);
  EXPECT_NE(std::string(error->message).find("Login failed"), std::string::npos) << error->message;
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_status(ic()),
            TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Failed);
  // The server's refusal is in the GError; db-lib's handler only traces it.
  EXPECT_TRUE(tarvex::test::take_log(G_LOG_LEVEL_DEBUG, "msgno=18456"));
  for (const auto& record : tarvex::test::captured_logs())
    EXPECT_FALSE(record.level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_MESSAGE))
        << record.message;
}

// The asynchronous road logs from a worker and completes on the main loop.
TEST_F(NoStartUpTest, AsynchronousQuery) {
  make_warnings_fatal();
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(ic(), description_.get(), nullptr,
                                                     error.out());
  ASSERT_FALSE(error) << error->message;
  struct Outcome {
    GRef<TarvexProvidersContractsTableModel> model;
    GError* error = nullptr;
    bool done = false;
  } outcome;
  tarvex_brevane_contracts_database_iconnection_execute_as_model_async(
      ic(), "SELECT id, name, balance FROM dbo.People",
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        out->model =
            adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model_finish(
                TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(source), result, &out->error));
        out->done = true;
      },
      &outcome);
  while (!outcome.done) g_main_context_iteration(nullptr, TRUE);
  ASSERT_EQ(outcome.error, nullptr) << outcome.error->message;
  EXPECT_EQ(g_list_model_get_n_items(G_LIST_MODEL(outcome.model.get())), 2u);
}

}  // namespace
