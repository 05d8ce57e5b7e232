// A host's normal day over real TDS (a refused login, a login, queries, a
// failed statement, exports, a transfer, close) writes nothing to standard
// error and no GLib log line at warning level or above: the caller learns
// of every failure from its GError, and a host run with fatal warnings
// lives on.
#include <fcntl.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <cstdio>

#include "tests/brevane/transform/transform-test.h"

namespace tarvex::test::transform {
namespace {

// Standard error of the whole process, redirected to a file while alive.
class StderrCapture {
 public:
  StderrCapture() {
    GError* error = nullptr;
    gchar* path = nullptr;
    int fd = g_file_open_tmp("quiet-run-stderr-XXXXXX", &path, &error);
    if (fd < 0) {
      ADD_FAILURE() << "no file for standard error: " << error->message;
      g_error_free(error);
      return;
    }
    path_ = path;
    g_free(path);
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~StderrCapture() {
    restore();
    if (!path_.empty()) g_unlink(path_.c_str());
  }
  // Ends the redirection; what was written meanwhile.
  std::string finish() {
    restore();
    gchar* contents = nullptr;
    gsize length = 0;
    if (path_.empty() || !g_file_get_contents(path_.c_str(), &contents, &length, nullptr))
      return "(standard error not captured)";
    std::string text(contents, length);
    g_free(contents);
    return text;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  std::string path_;
  int saved_ = -1;
};

// Every captured log line at warning level or above, and at message level
// (which GLib also writes to standard error).
std::vector<std::string> loud_logs() {
  std::vector<std::string> loud;
  for (const auto& record : captured_logs())
    if (record.level &
        (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE))
      loud.push_back("[" + record.domain + "] " + record.message);
  return loud;
}

GRef<TarvexProvidersContractsServer> description_of(tds::Server& server, const char* password) {
  auto description = adoptGRef(tarvex_providers_contracts_server_new());
  tarvex_providers_contracts_server_set_host(description.get(), "127.0.0.1");
  tarvex_providers_contracts_server_set_port(description.get(), server.port());
  tarvex_providers_contracts_server_set_username(description.get(), "sa");
  tarvex_providers_contracts_server_set_password(description.get(), password);
  tarvex_providers_contracts_server_set_initial(description.get(), "master");
  return description;
}

class QuietRunTest : public TransformTest {};

TEST_F(QuietRunTest, ANormalRunAndItsFailuresWriteNothingLoud) {
  source_server_.add_login("sa", "secret");
  source_server_.on_batch("SELECT id, name FROM dbo.People")
      .info(0, "a note from the server", 0)
      .result({{"id", "int"}, {"name", "nvarchar(40)", true}})
      .row({"1", "O'Brien 😀"})
      .row({"2", std::nullopt});
  source_server_.on_batch("SELECT * FROM dbo.Missing")
      .error(208, 16, "Invalid object name 'dbo.Missing'.");
  script_schema(source_server_, "dbo", {{"orders", "U "}});
  script_table(source_server_, "dbo", "orders",
               {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}}, {"id"});
  source_server_.on_pattern("^SELECT .* FROM \\[dbo\\]\\.\\[orders\\] ")
      .result({{"id", "int"}, {"name", "nvarchar(80)", true}})
      .row({"1", "first"})
      .row({"2", std::nullopt});
  script_column_facts(target_server_, "orders")
      .row({"id", "0", "0", "56"})
      .row({"name", "0", "0", "231"});
  clear_captured_logs();

  StderrCapture stderr_capture;
  auto connection = adoptGRef(tarvex_brevane_supports_database_sql_server_connection_new());
  auto* ic = reinterpret_cast<IConnection*>(connection.get());

  // A wrong password: the error says so, and that is all.
  GError* error = nullptr;
  tarvex_brevane_contracts_database_iconnection_open(
      ic, description_of(source_server_, "wrong").get(), nullptr, &error);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(std::string(error->message).find("Login failed"), std::string::npos) << error->message;
  g_clear_error(&error);
  EXPECT_EQ(loud_logs(), std::vector<std::string>{});
  // The refusal is still traced, at debug level.
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "msgno=18456"));

  tarvex_brevane_contracts_database_iconnection_open(
      ic, description_of(source_server_, "secret").get(), nullptr, &error);
  ASSERT_EQ(error, nullptr) << error->message;

  // A query as a model, the same through a reader.
  auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
      ic, "SELECT id, name FROM dbo.People", 0, &error));
  ASSERT_TRUE(model) << error->message;
  EXPECT_EQ(g_list_model_get_n_items(G_LIST_MODEL(model.get())), 2u);
  auto reader = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_reader(
      ic, "SELECT id, name FROM dbo.People", &error));
  ASSERT_TRUE(reader) << error->message;
  int rows = 0;
  while (tarvex_providers_contracts_idata_reader_read(reader.get(), &error)) ++rows;
  ASSERT_EQ(error, nullptr) << error->message;
  EXPECT_EQ(rows, 2);
  tarvex_providers_contracts_idata_reader_close(reader.get(), &error);
  ASSERT_EQ(error, nullptr) << error->message;
  reader = nullptr;

  // A statement the server refuses: its GError, no warning.
  auto missing = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
      ic, "SELECT * FROM dbo.Missing", 0, &error));
  EXPECT_FALSE(missing);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(std::string(error->message).find("Invalid object name"), std::string::npos)
      << error->message;
  g_clear_error(&error);

  // The model exported as CSV to a file and as JSON to a text.
  GUniqueStr folder(g_dir_make_tmp("quiet-run-XXXXXX", nullptr));
  const std::string csv_path = std::string(folder.get()) + "/people.csv";
  auto csv = adoptGRef(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv"));
  EXPECT_EQ(tarvex_brevane_contracts_data_iexporter_export_to_file(
                TARVEX_BREVANE_CONTRACTS_DATA_IEXPORTER(csv.get()), model.get(), csv_path.c_str(),
                nullptr, nullptr, &error),
            2);
  EXPECT_EQ(error, nullptr);
  g_clear_error(&error);
  g_unlink(csv_path.c_str());
  g_rmdir(folder.get());
  auto json = adoptGRef(tarvex_brevane_supports_data_extractors_json_extractor_new("json"));
  gchar* text = g_strdup("");
  EXPECT_EQ(tarvex_brevane_contracts_data_iexporter_export_to_text(
                TARVEX_BREVANE_CONTRACTS_DATA_IEXPORTER(json.get()), model.get(), &text, nullptr,
                nullptr, &error),
            2);
  EXPECT_EQ(error, nullptr);
  g_clear_error(&error);
  g_free(text);

  // A transfer of one table from the fixture's source to its target.
  auto options_map = options({{"OPTION|SOURCE|DATABASE", "shop"},
                              {"schema|dbo|MODE", "true"},
                              {"table|orders|MODE", "true"}});
  auto transfer = adoptGRef(tarvex_brevane_transform_transfer_new(options_map.get()));
  auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(transfer.get());
  tarvex_brevane_transform_itransform_set_server_source(it, source());
  tarvex_brevane_transform_itransform_set_server_target(it, target());
  auto holder = run_handle(transfer.get());
  auto* progress = static_cast<TarvexBrevaneContractsThreadProgress*>(
      g_object_get_data(holder.get(), "progress"));
  EXPECT_EQ(progress->finished, 1);
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  bool inserted = false;
  for (const auto& batch : received(target_server_, target_mark_))
    inserted = inserted || batch.find("INSERT INTO [dbo].[orders]") != std::string::npos;
  EXPECT_TRUE(inserted);

  tarvex_brevane_contracts_database_iconnection_close(ic, &error);
  EXPECT_EQ(error, nullptr);
  g_clear_error(&error);
  connection = nullptr;

  EXPECT_EQ(stderr_capture.finish(), "");
  EXPECT_EQ(loud_logs(), std::vector<std::string>{});
  // The steps are still traced, at debug level, with their texts.
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "msgno=208,msgtext=Invalid object name"));
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "msgtext=a note from the server"));
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "transfer:366: Handle table: "));
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "transfer:78: Handle finished."));
}

}  // namespace
}  // namespace tarvex::test::transform
