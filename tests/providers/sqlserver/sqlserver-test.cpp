/*
 * Implements the shared helpers and fixture steps of the SQL Server provider tests. SetUp starts
 * the scripted TDS server and makes a fresh provider, and open() logs it in, asserting success.
 * The execute wrappers send their errors to error_. take_handler_logs and drop_quiet_logs clear
 * logs that are expected, after open and in TearDown. The table helpers read cells, counts and
 * columns through the table model's Gee collections.
 */
#include "tests/providers/sqlserver/sqlserver-test.h"

#include <gee.h>

namespace tarvex::test::sqlserver {

namespace {
// db-lib reads its configuration when the provider type first calls dbinit.
const bool private_conf = (tds::use_private_freetds_conf(), true);
}  // namespace

// Only debug-level records carrying one of the two provider markers are taken, and a line is
// returned only if take_log found and removed it.
std::vector<std::string> take_handler_logs() {
  std::vector<std::string> taken;
  for (const auto& record : captured_logs()) {
    if (record.level != G_LOG_LEVEL_DEBUG) continue;
    if (record.message.find("provider:275:") == std::string::npos &&
        record.message.find("provider:359:") == std::string::npos)
      continue;
    if (take_log(record.level, record.message)) taken.push_back(record.message);
  }
  return taken;
}

bool took_handler_log(const std::vector<std::string>& logs, const std::string& needle) {
  for (const auto& line : logs)
    if (line.find(needle) != std::string::npos) return true;
  return false;
}

// Arguments run column first, then row; the adopted reference is released after value_text renders
// it.
std::string text_at(Table* table, int col, int row) {
  auto value = adoptGRef(tarvex_providers_contracts_table_model_get_value_at(table, col, row));
  return value_text(value.get());
}

int rows_of(Table* table) {
  return gee_collection_get_size(
      GEE_COLLECTION(tarvex_providers_contracts_table_model_get_rows(table)));
}

int columns_of(Table* table) {
  return gee_collection_get_size(
      GEE_COLLECTION(tarvex_providers_contracts_table_model_get_columns(table)));
}

TarvexProvidersContractsColumnModel* column_at(Table* table, int col) {
  auto* list = GEE_LIST(tarvex_providers_contracts_table_model_get_columns(table));
  auto* column = static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(list, col));
  // gee_list_get hands back a new reference; dropping it leaves the list's own, so the pointer
  // stays usable while the table keeps its columns.
  g_object_unref(column);  // the list keeps its own
  return column;
}

GRef<TarvexProvidersContractsServer> server_description(const tds::Server& server, const char* user,
                                                        const char* password,
                                                        const char* database) {
  // The host is always loopback and the port comes from this test's scripted server; user,
  // password and database default to sa, secret and master.
  auto description = adoptGRef(tarvex_providers_contracts_server_new());
  tarvex_providers_contracts_server_set_host(description.get(), "127.0.0.1");
  tarvex_providers_contracts_server_set_port(description.get(), server.port());
  tarvex_providers_contracts_server_set_username(description.get(), user);
  tarvex_providers_contracts_server_set_password(description.get(), password);
  tarvex_providers_contracts_server_set_initial(description.get(), database);
  return description;
}

void ProviderTest::SetUp() {
  // Log capture starts before the server and provider, so their logs are captured too.
  LogCaptureTest::SetUp();
  server_.start();
  provider_ = adoptGRef(tarvex_providers_supports_sql_server_provider_new());
}

void ProviderTest::TearDown() {
  // The provider is released before the server stops, and expected logs are cleared before the
  // base TearDown runs.
  provider_ = nullptr;
  server_.stop();
  take_handler_logs();
  drop_quiet_logs();
  LogCaptureTest::TearDown();
}

void ProviderTest::open() {
  auto description = server_description(server_);
  GError* error = nullptr;
  tarvex_providers_contracts_iprovider_open(as_provider(provider_.get()), description.get(), "",
                                            &error);
  // ASSERT_EQ returns from open() on failure, and error->message is read only then.
  ASSERT_EQ(error, nullptr) << error->message;
  ASSERT_TRUE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
  // The login's handler and quiet lines are cleared, so a test sees only logs from its own calls.
  take_handler_logs();
  drop_quiet_logs();
}

UserData* ProviderTest::userdata() {
  return tarvex_providers_supports_isql_server_error_get_userdata(
      reinterpret_cast<TarvexProvidersSupportsISQLServerError*>(provider_.get()));
}

GRef<Table> ProviderTest::model(const char* sql) {
  return adoptGRef(tarvex_providers_contracts_iprovider_execute_model(as_provider(provider_.get()),
                                                                      sql, 0, error_.out()));
}

gint64 ProviderTest::affect(const char* sql) {
  return tarvex_providers_contracts_iprovider_execute_affect(as_provider(provider_.get()), sql, 0,
                                                             error_.out());
}

GRef<Value> ProviderTest::scalar(const char* sql) {
  return adoptGRef(tarvex_providers_contracts_iprovider_execute_scalar(as_provider(provider_.get()),
                                                                       sql, 0, error_.out()));
}

std::vector<GRef<GObject>> ProviderTest::statements(const char* sql) {
  // A null array yields an empty vector; otherwise each element is adopted, then only the
  // container is freed.
  gint length = -1;
  GObject** array = tarvex_providers_contracts_iprovider_execute_statements(
      as_provider(provider_.get()), sql, 0, &length, error_.out());
  std::vector<GRef<GObject>> results;
  if (!array) return results;
  for (gint i = 0; i < length; i++) results.push_back(adoptGRef(array[i]));
  g_free(array);
  return results;
}

}  // namespace tarvex::test::sqlserver
