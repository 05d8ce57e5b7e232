/*
 * Helpers for the SQL Server dialect tests: readers of provider table models (cell text, column
 * titles and names, row and column counts), readers of meta-model attributes, options and string
 * lists, a counter of SELECT list items, and the DialectTest fixture. The fixture starts the host
 * services once per process and starts a scripted server before each test. open() scripts the
 * version reply, connects to master, then drops its own log lines and sets a mark, so sent() and
 * sent_with() see only the batches sent after the connection opened.
 */
#include "tests/brevane/database/sqlserver/dialect-test.h"

#include <cctype>

namespace tarvex::test::dialect {

namespace {
// db-lib reads its configuration when the provider first calls dbinit.
const bool private_conf = (tds::use_private_freetds_conf(), true);

// The start-up of a host: the services facade, the log manager and the
// logging service, which the connection writes its lines to.
void start_services() {
  // The static lambda runs once per process, so every test shares one services facade, log manager
  // and logging service, which writes to a fresh temporary folder.
  static const bool started = [] {
    tarvex_brevane_foundation_services_initialize();
    auto manager = adoptGRef(G_OBJECT(tarvex_brevane_supports_log_log_manager_new()));
    tarvex_brevane_foundation_services_register_instance(
        TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER, manager.get());
    GUniqueStr folder(g_dir_make_tmp("dialect-test-XXXXXX", nullptr));
    tarvex_brevane_foundation_logging_service_initialize(
        "main", TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_PLAIN, folder.get(), 1 << 20);
    return true;
  }();
  (void)started;
}
}  // namespace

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

static GRef<TarvexProvidersContractsColumnModel> column_at(Table* table, int col) {
  return item<TarvexProvidersContractsColumnModel>(
      tarvex_providers_contracts_table_model_get_columns(table), col);
}

std::string title_at(Table* table, int col) {
  const gchar* title =
      tarvex_providers_contracts_column_model_get_title(column_at(table, col).get());
  // A null title or name reads as "(null)", so that a std::string is never built from a null
  // pointer.
  return title ? title : "(null)";
}

std::string name_at(Table* table, int col) {
  const gchar* name = tarvex_providers_contracts_column_model_get_name(column_at(table, col).get());
  return name ? name : "(null)";
}

// Returns the number of items in the select list of the first SELECT, or 0 when there is none.
// Example: "SELECT a, f(b, c), 'x,y' FROM t" gives 3: one item to start, the comma after a adds
// one, the commas inside f are at depth 1, the quoted comma is skipped, the comma after ) adds
// one, and " FROM" ends the scan.
int select_items(const std::string& sql) {
  size_t start = 0;
  // The first SELECT as a word.
  for (;; start++) {
    start = sql.find("SELECT", start);
    if (start == std::string::npos) return 0;
    // A match preceded by a letter or digit is part of a longer word, so the search goes on past
    // it.
    if (start == 0 || !std::isalnum(static_cast<unsigned char>(sql[start - 1]))) break;
  }
  int items = 1, depth = 0;
  // The scan starts just past the six letters of SELECT.
  for (size_t i = start + 6; i < sql.size(); i++) {
    char c = sql[i];
    // Quoted literals and bracketed names are skipped whole, so their commas and parentheses are
    // not counted.
    if (c == '\'' || c == '[') {
      char close = c == '\'' ? '\'' : ']';
      for (i++; i < sql.size() && sql[i] != close; i++) {
      }
    } else if (c == '(') {
      depth++;
    } else if (c == ')') {
      depth--;
    } else if (c == ',' && depth == 0) {
      items++;
    } else if (depth == 0 &&
               (sql.compare(i, 5, " FROM") == 0 || sql.compare(i, 5, "\nFROM") == 0)) {
      break;
    }
  }
  return items;
}

bool is_filled(gpointer object) {
  return g_object_get_data(G_OBJECT(object), "FILLED") != nullptr;
}

std::string attr(gpointer object, const char* key) {
  GeeHashMap* map = tarvex_brevane_meta_model_meta_object_get_attributes(META(object));
  auto* value = static_cast<gchar*>(gee_abstract_map_get(GEE_ABSTRACT_MAP(map), key));
  return take(value);
}

bool has_attr(gpointer object, const char* key) {
  GeeHashMap* map = tarvex_brevane_meta_model_meta_object_get_attributes(META(object));
  return gee_abstract_map_has_key(GEE_ABSTRACT_MAP(map), key);
}

std::string option(TarvexBrevaneMetaModelMetaTable* table, const char* key) {
  GeeHashMap* map = tarvex_brevane_meta_model_meta_table_get_options(table);
  return take(static_cast<gchar*>(gee_abstract_map_get(GEE_ABSTRACT_MAP(map), key)));
}

bool has_option(TarvexBrevaneMetaModelMetaTable* table, const char* key) {
  GeeHashMap* map = tarvex_brevane_meta_model_meta_table_get_options(table);
  return gee_abstract_map_has_key(GEE_ABSTRACT_MAP(map), key);
}

int size_of(GeeArrayList* list) {
  return gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(list));
}

std::vector<std::string> strings_of(GeeArrayList* list) {
  std::vector<std::string> out;
  for (int i = 0; i < size_of(list); i++)
    out.push_back(take(static_cast<gchar*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(list), i))));
  return out;
}

void DialectTest::SetUp() {
  LogCaptureTest::SetUp();
  start_services();
  // The server is listening before the connection object is made.
  server_.start();
  connection_ = adoptGRef(tarvex_brevane_supports_database_sql_server_connection_new());
}

void DialectTest::TearDown() {
  // The connection is released before the server stops.
  connection_ = nullptr;
  server_.stop();
  drop_provider_logs();
  drop_quiet_logs();
  LogCaptureTest::TearDown();
}

void DialectTest::open(const std::string& version) {
  // The scripted reply gives the server version that the dialect reads when the connection opens.
  server_.on_pattern("SERVERPROPERTY\\('ProductVersion'\\)")
      .result({{"version", "sql_variant", true}})
      .row({"nvarchar(128):" + version});
  auto description = dbtest::test_server(nullptr, "127.0.0.1", server_.port());
  tarvex_providers_contracts_server_set_initial(description.get(), "master");
  GError* error = nullptr;
  tarvex_brevane_contracts_database_iconnection_open(iconn(), description.get(), nullptr, &error);
  // A failed assertion returns from open() only, and the calling test then goes on.
  ASSERT_EQ(error, nullptr) << error->message;
  drop_provider_logs();
  drop_quiet_logs();
  // The mark is taken after the opening batches, so sent() leaves them out.
  mark();
}

std::vector<std::string> DialectTest::sent() const {
  auto all = server_.batch_texts();
  // std::min keeps the start within the list when the mark is past the batches now recorded.
  return std::vector<std::string>(all.begin() + std::min(mark_, all.size()), all.end());
}

// Returns the first batch since the mark that contains the needle, or an empty string when none
// does.
std::string DialectTest::sent_with(const std::string& needle) const {
  for (const auto& batch : sent())
    if (batch.find(needle) != std::string::npos) return batch;
  return {};
}

// Each DEBUG record containing "provider:" is taken, so that only the other captured records are
// left for the tests' own log checks.
void DialectTest::drop_provider_logs() {
  for (const auto& record : captured_logs()) {
    if (record.level != G_LOG_LEVEL_DEBUG) continue;
    if (record.message.find("provider:") == std::string::npos) continue;
    take_log(G_LOG_LEVEL_DEBUG, record.message);
  }
}

}  // namespace tarvex::test::dialect
