// Exports of character columns the server sends in the code pages of their
// collations: every file is UTF-8 and an independent reader reads each
// value back as its text; a value whose bytes are no text in its code page
// stops the table the exports would be made of, with the same error
// whatever the export, and the connection runs the next query.
#include <json-glib/json-glib.h>

#include <string>
#include <vector>

#include "tests/brevane/data/data-test.h"
#include "tests/support/long-values.h"
#include "tests/support/need-tool.h"
#include "tests/support/tds-server.h"
#include "tests/support/tsql-literal.h"

namespace tarvex::test::data {
namespace {

namespace tds = tarvex::test::tds;

const char* const kQuery = "SELECT * FROM dbo.Texts";
const char* const kBad = "SELECT * FROM dbo.Bad";

struct Text {
  const char* type;
  const char* collation;
  const char* value;  // as it reads back (char blank-padded)
};

const Text kTexts[] = {
    {"varchar(10)", "Chinese_PRC_CI_AS", "中文字符串"},
    {"char(8)", "Chinese_PRC_CI_AS", "中文    "},
    {"varchar(30)", "Cyrillic_General_CI_AS", "Привет, \"мир\" <&>"},
    {"text", "Cyrillic_General_CI_AS", "Ёлка'ж"},
    {"varchar(20)", "SQL_Latin1_General_CP1_CI_AS", "€ Šž œ, ÿ"},
    {"varchar(20)", "Japanese_CI_AS", "日本語"},
    {"varchar(20)", "Greek_CI_AS", "Ελληνικά"},
    {"varchar(40)", "Latin1_General_100_CI_AS_SC_UTF8", "emoji 😀 | *x*"},
};

class CodePageExportTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    tds::use_private_freetds_conf();
    std::vector<tds::Column> columns = {{"id", "int"}};
    tds::Row row = {"1"};
    for (const Text& t : kTexts) {
      columns.push_back({"c" + std::to_string(columns.size()), t.type, false, t.collation});
      // A char column's padding is the server's.
      std::string value = t.value;
      if (std::string(t.type).rfind("char(", 0) == 0)
        while (!value.empty() && value.back() == ' ') value.pop_back();
      row.push_back(value);
    }
    server_.on_batch(kQuery).result(columns).row(row);
    server_.on_batch(kBad)
        .result({{"id", "int"}, {"name", "varchar(10)", false, "Cyrillic_General_CI_AS"}})
        .row({"1", "Дом"})
        .row({"2", "a\x98z"});
    server_.start();
    provider_ = adoptGRef(G_OBJECT(tarvex_providers_supports_sql_server_provider_new()));
    auto description = adoptGRef(tarvex_providers_contracts_server_new());
    tarvex_providers_contracts_server_set_host(description.get(), "127.0.0.1");
    tarvex_providers_contracts_server_set_port(description.get(), server_.port());
    tarvex_providers_contracts_server_set_username(description.get(), "sa");
    tarvex_providers_contracts_server_set_password(description.get(), "secret");
    GError* error = nullptr;
    tarvex_providers_contracts_iprovider_open(iprovider(), description.get(), "", &error);
    ASSERT_EQ(error, nullptr) << error->message;
  }
  void TearDown() override {
    provider_ = nullptr;
    server_.stop();
    for (const auto& record : captured_logs())
      if (record.level == G_LOG_LEVEL_DEBUG) take_log(G_LOG_LEVEL_DEBUG, record.message);
    LogCaptureTest::TearDown();
  }
  TarvexProvidersContractsIProvider* iprovider() {
    return reinterpret_cast<TarvexProvidersContractsIProvider*>(provider_.get());
  }
  GRef<Model> fill(const char* query, GError** error) {
    return adoptGRef(
        tarvex_providers_contracts_iprovider_execute_model(iprovider(), query, 0, error));
  }

  tds::Server server_;
  GRef<GObject> provider_;
};

// Each export of the table, written to a file, is UTF-8 and reads back
// with an independent reader (Python's csv and json, ElementTree, html5lib,
// cmark-gfm and html5lib, the T-SQL literals) as the server's texts.
TEST_F(CodePageExportTest, EveryExportReadsBackAsTheTexts) {
  TARVEX_NEED_RUNNING(python_problem("html5lib"));
  TARVEX_NEED_TOOL(have_program("cmark-gfm"), "cmark-gfm");
  std::vector<std::string> names = {"id"};
  std::vector<std::string> expected = {"1"};
  for (const Text& t : kTexts) {
    names.push_back("c" + std::to_string(names.size()));
    expected.push_back(t.value);
  }
  const auto formats = format_readers(names);
  GUniqueError fill_error;
  auto model = fill(kQuery, fill_error.out());
  ASSERT_TRUE(model) << fill_error->message;
  const std::string dir = temp_dir();
  for (const auto& f : formats) {
    SCOPED_TRACE(f.kind);
    auto extractor = extractor_of(f.kind);
    const std::string path = dir + "/texts." + f.kind;
    GUniqueError error;
    gint count = tarvex_brevane_contracts_data_iexporter_export_to_file(
        EX(extractor.get()), model.get(), path.c_str(), nullptr, nullptr, error.out());
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(count, 1);
    std::string file = read_file(path);
    EXPECT_TRUE(g_utf8_validate(file.data(), gssize(file.size()), nullptr));
    if (f.reader.empty()) {
      // Every text stands as a literal of the statement.
      auto literals = tsql::literals_in(file);
      for (size_t c = 1; c < expected.size(); ++c)
        EXPECT_NE(std::find(literals.begin(), literals.end(), expected[c]), literals.end())
            << names[c] << ": " << file;
      continue;
    }
    int status = 0;
    if (std::string(f.kind) == "md") {
      file = run({"cmark-gfm", "-e", "table", "--unsafe"}, &status, file);
      ASSERT_EQ(status, 0) << file;
    }
    std::string out = run({python(), "-c", f.reader}, &status, file);
    ASSERT_EQ(status, 0) << out;
    auto parser = adoptGRef(json_parser_new());
    ASSERT_TRUE(json_parser_load_from_data(parser.get(), out.c_str(), -1, nullptr)) << out;
    JsonArray* rows = json_node_get_array(json_parser_get_root(parser.get()));
    ASSERT_EQ(json_array_get_length(rows), 1u) << out;
    JsonArray* cells = json_array_get_array_element(rows, 0);
    ASSERT_EQ(json_array_get_length(cells), guint(names.size())) << out;
    for (guint c = 0; c < names.size(); ++c) {
      std::string want = expected[c];
      // HTML readers drop the blanks that end a cell.
      if (std::string(f.kind) == "html" || std::string(f.kind) == "md")
        while (!want.empty() && want.back() == ' ') want.pop_back();
      std::string got = json_array_get_string_element(cells, c);
      if (std::string(f.kind) == "html" || std::string(f.kind) == "md")
        while (!got.empty() && got.back() == ' ') got.pop_back();
      EXPECT_TRUE(same_text(got, want)) << names[c];
    }
  }
}

// A value no code page holds stops the table before any export sees it,
// naming its row and column; the connection then runs the next query,
// whose export is whole.
TEST_F(CodePageExportTest, ABadValueStopsTheTableTheExportsAreMadeOf) {
  GUniqueError error;
  EXPECT_FALSE(fill(kBad, error.out()));
  ASSERT_TRUE(error);
  EXPECT_NE(std::string(error->message).find("Row 2, column \"name\""), std::string::npos)
      << error->message;
  GUniqueError next_error;
  auto next = fill(kQuery, next_error.out());
  ASSERT_TRUE(next) << next_error->message;
  auto extractor = extractor_of("csv");
  GUniqueError export_error;
  std::string text = export_with(extractor.get(), next.get(), nullptr, export_error.out());
  EXPECT_FALSE(export_error);
  EXPECT_NE(text.find("中文字符串"), std::string::npos) << text;
}

}  // namespace
}  // namespace tarvex::test::data
