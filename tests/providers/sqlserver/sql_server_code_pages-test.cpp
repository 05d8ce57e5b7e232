// Character columns in the code pages of their collations: the sizes the
// server declared, every value as its text through the table model, the
// reader and the values, and a value whose bytes are no text in its code
// page failing the read with the row and column named, the connection
// running the next query.
#include <string>
#include <vector>

#include "tests/providers/sqlserver/sqlserver-test.h"
#include "tests/support/expect-gerror.h"
#include "tests/support/tds-collation.h"

namespace tarvex::test::sqlserver {
namespace {

constexpr const char* kSizes = "SELECT * FROM dbo.Sizes";

class CodePageTest : public ProviderTest {
 protected:
  GRef<Reader> reader(const char* sql) {
    error_.reset();
    return adoptGRef(tarvex_providers_contracts_iprovider_execute_reader(
        as_provider(provider_.get()), sql, error_.out()));
  }
  // The next query on the same connection after a failure.
  void expect_next_query_runs() {
    auto table = model("SELECT 1");
    ASSERT_TRUE(table) << (error_ ? error_->message : "");
    EXPECT_EQ(text_at(table.get(), 0, 0), "1");
  }
  void SetUp() override {
    ProviderTest::SetUp();
    server_.on_batch("SELECT 1").result({{"one", "int"}}).row({"1"});
  }
};

// ------------------------------------------------------------ sizes

struct SizeCase {
  const char* type;
  const char* collation;
  gint64 size;
};

// The declared size in bytes whatever the code page: db-lib's own sizes
// are those of its UTF-8 buffers (four bytes a character) except under a
// UTF-8 collation.
const SizeCase kSizeCases[] = {
    {"varchar(10)", "Chinese_PRC_CI_AS", 10},
    {"varchar(20)", "Cyrillic_General_CI_AS", 20},
    {"char(8)", "Latin1_General_CI_AS", 8},
    {"char(1)", "Japanese_CI_AS", 1},
    {"varchar(8000)", "Korean_Wansung_CI_AS", 8000},
    {"varchar(40)", "Latin1_General_100_CI_AS_SC_UTF8", 40},
    {"varchar(10)", "", 10},
    {"nvarchar(10)", "", 20},
    {"nchar(1)", "Cyrillic_General_CI_AS", 2},
    {"nvarchar(4000)", "", 8000},
    {"varchar(max)", "Cyrillic_General_CI_AS", G_MAXINT32},
    {"nvarchar(max)", "", G_MAXINT32},
    {"text", "Greek_CI_AS", G_MAXINT32},
    {"int", "", 4},
    {"varbinary(10)", "", 10},
};

TEST_F(CodePageTest, ColumnSizesAreTheDeclaredSizes) {
  std::vector<tds::Column> columns;
  tds::Row row;
  for (const auto& c : kSizeCases) {
    columns.push_back({"c" + std::to_string(columns.size()), c.type, true, c.collation});
    row.push_back(std::nullopt);
  }
  server_.on_batch(kSizes).result(columns).row(row);
  open();
  auto table = model(kSizes);
  ASSERT_TRUE(table) << error_->message;
  auto r = reader(kSizes);
  ASSERT_TRUE(r) << error_->message;
  for (size_t i = 0; i < std::size(kSizeCases); i++) {
    const auto& c = kSizeCases[i];
    SCOPED_TRACE(std::string(c.type) + " " + c.collation);
    EXPECT_EQ(gint64(tarvex_providers_contracts_column_model_get_data_size(
                  column_at(table.get(), int(i)))),
              c.size);
    EXPECT_EQ(tarvex_providers_contracts_idata_reader_get_size(r.get(), guint16(i), error_.out()),
              c.size);
    EXPECT_FALSE(error_);
  }
}

// ------------------------------------------------------------ values

struct TextCase {
  const char* type;
  const char* collation;
  const char* text;
  const char* read;  // what arrives (char blank-padded); nullptr: the text
};

const TextCase kTextCases[] = {
    // Five Chinese characters fill a varchar(10) of code page 936.
    {"varchar(10)", "Chinese_PRC_CI_AS", "中文字符串", nullptr},
    {"char(8)", "Chinese_PRC_CI_AS", "中文", "中文    "},
    {"varchar(20)", "Cyrillic_General_CI_AS", "Привет, мир", nullptr},
    {"text", "Cyrillic_General_CI_AS", "Съешь же ещё этих булок", nullptr},
    {"varchar(max)", "Cyrillic_General_CI_AS", "Ёж", nullptr},
    {"varchar(20)", "SQL_Latin1_General_CP1_CI_AS", "€ Šž œ ÿ", nullptr},
    {"varchar(20)", "Latin1_General_CS_AS", "Größe façade", nullptr},
    {"varchar(20)", "Japanese_CI_AS", "日本語ｶﾅ", nullptr},
    {"varchar(20)", "Korean_Wansung_CI_AS", "한국어", nullptr},
    {"varchar(20)", "Greek_CI_AS", "Ελληνικά", nullptr},
    {"varchar(20)", "Hebrew_CI_AS", "עברית", nullptr},
    {"varchar(20)", "Arabic_CI_AS", "العربية", nullptr},
    {"varchar(20)", "Thai_CI_AS", "ภาษาไทย", nullptr},
    {"varchar(20)", "Turkish_CI_AS", "Türkçe ığş", nullptr},
    {"varchar(20)", "Vietnamese_CI_AS", "ơư đ", nullptr},
    {"varchar(20)", "Latin1_General_100_CI_AS_SC_UTF8", "emoji 😀 ü", nullptr},
    {"nvarchar(20)", "Cyrillic_General_CI_AS", "Дом 😀", nullptr},
    // A character the code page lacks was stored as '?' by the server.
    {"varchar(10)", "Cyrillic_General_CI_AS", "a中b", "a?b"},
};

TEST_F(CodePageTest, ValuesInTheirCodePagesArriveAsTheirTexts) {
  std::vector<tds::Column> columns;
  tds::Row row;
  for (const auto& c : kTextCases) {
    columns.push_back({"c" + std::to_string(columns.size()), c.type, false, c.collation});
    row.push_back(c.text);
  }
  server_.on_batch(kSizes).result(columns).row(row);
  open();
  auto table = model(kSizes);
  ASSERT_TRUE(table) << error_->message;
  auto r = reader(kSizes);
  ASSERT_TRUE(r) << error_->message;
  ASSERT_TRUE(tarvex_providers_contracts_idata_reader_read(r.get(), error_.out()));
  for (size_t i = 0; i < std::size(kTextCases); i++) {
    const auto& c = kTextCases[i];
    SCOPED_TRACE(std::string(c.type) + " " + c.collation);
    std::string expected = c.read ? c.read : c.text;
    EXPECT_EQ(text_at(table.get(), int(i), 0), expected);
    EXPECT_EQ(
        take(tarvex_providers_contracts_idata_reader_get_string(r.get(), guint16(i), error_.out())),
        expected);
    auto value = adoptGRef(
        tarvex_providers_contracts_idata_reader_get_value(r.get(), guint16(i), error_.out()));
    EXPECT_EQ(value_text(value.get()), expected);
    EXPECT_FALSE(error_);
  }
}

// ------------------------------------------------------------ bytes that are no text

struct BadCase {
  const char* what;
  const char* type;
  const char* collation;
  const char* bytes;
  // db-lib's report leaves the column to tell: it holds the only '?' of
  // the row, or the only bytes that are not UTF-8. A character cut short
  // leaves no trace, and every code-page column of the row may be it.
  bool known = true;
};

// Bytes a code page does not define (db-lib changes them to '?', error
// 2403), a lead byte without its trail byte (db-lib drops it, error 2401)
// and invalid UTF-8 under a UTF-8 collation (db-lib hands it on).
const BadCase kBadCases[] = {
    {"0x98 under 1251", "varchar(10)", "Cyrillic_General_CI_AS", "a\x98z"},
    {"0x98 in a text of 1251", "text", "Cyrillic_General_CI_AS", "\x98"},
    {"0x81 under 1252", "varchar(10)", "Latin1_General_CI_AS", "\x81"},
    {"a lead byte alone under 936", "varchar(10)", "Chinese_PRC_CI_AS", "ab\xB0", false},
    {"a lead byte before a blank in a char of 936", "char(4)", "Chinese_PRC_CI_AS", "\xB0"},
    {"invalid UTF-8 under a UTF-8 collation", "varchar(10)", "Latin1_General_100_CI_AS_SC_UTF8",
     "a\xC3(b"},
    {"a lone continuation byte under UTF-8", "varchar(max)", "Latin1_General_100_CI_AS_SC_UTF8",
     "\x80"},
};

// Three rows: a good one, the bad value in column "b" of row 2 (beside
// good values of other code pages), a good one.
void script_bad(tds::Server& server, const char* sql, const BadCase& c) {
  server.on_batch(sql)
      .result({{"id", "int"},
               {"a", "varchar(10)", false, "Chinese_PRC_CI_AS"},
               {"b", c.type, false, c.collation},
               {"n", "nvarchar(10)"}})
      .row({"1", "中文", "ok", "x"})
      .row({"2", "中文字符串", c.bytes, "y"})
      .row({"3", "文", "ok", "z"});
}

void expect_unconverted(const GError* error, const char* row, const char* column,
                        bool known = true) {
  ASSERT_TRUE(error);
  EXPECT_EQ(error->domain, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR);
  std::string message = error->message;
  EXPECT_NE(message.find("could not be converted from the server's code page to UTF-8"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find(std::string("Row ") + row + ","), std::string::npos) << message;
  // The column, or where db-lib's report leaves more than one text column
  // of the row to hold it (a character cut short), those columns.
  size_t named = message.find(std::string(", column \"") + column + "\":");
  if (!known && message.find("one of the columns") != std::string::npos)
    named = message.find(std::string("\"") + column + "\"");
  EXPECT_NE(named, std::string::npos) << message;
  // db-lib's own words say nothing of the column.
  EXPECT_EQ(message.find("question marks"), std::string::npos) << message;
  EXPECT_EQ(message.find("(null)"), std::string::npos) << message;
  EXPECT_TRUE(g_utf8_validate(message.c_str(), -1, nullptr));
}

TEST_F(CodePageTest, ABadValueFailsTheModelNamingRowAndColumn) {
  for (const auto& c : kBadCases) {
    SCOPED_TRACE(c.what);
    std::string sql = std::string("SELECT * FROM dbo.Bad -- ") + c.what;
    script_bad(server_, sql.c_str(), c);
  }
  open();
  for (const auto& c : kBadCases) {
    SCOPED_TRACE(c.what);
    std::string sql = std::string("SELECT * FROM dbo.Bad -- ") + c.what;
    auto table = model(sql.c_str());
    EXPECT_FALSE(table);
    expect_unconverted(error_.get(), "2", "b", c.known);
    expect_next_query_runs();
  }
}

TEST_F(CodePageTest, ABadValueFailsTheReaderAtItsRow) {
  for (const auto& c : kBadCases) {
    SCOPED_TRACE(c.what);
    std::string sql = std::string("SELECT * FROM dbo.Bad -- ") + c.what;
    script_bad(server_, sql.c_str(), c);
  }
  open();
  for (const auto& c : kBadCases) {
    SCOPED_TRACE(c.what);
    std::string sql = std::string("SELECT * FROM dbo.Bad -- ") + c.what;
    auto r = reader(sql.c_str());
    ASSERT_TRUE(r) << error_->message;
    ASSERT_TRUE(tarvex_providers_contracts_idata_reader_read(r.get(), error_.out()));
    EXPECT_EQ(take(tarvex_providers_contracts_idata_reader_get_string(r.get(), 2, error_.out())),
              std::string(c.type).rfind("char(", 0) == 0 ? "ok  " : "ok");
    EXPECT_FALSE(tarvex_providers_contracts_idata_reader_read(r.get(), error_.out()));
    expect_unconverted(error_.get(), "2", "b", c.known);
    r = nullptr;
    expect_next_query_runs();
  }
}

// A scalar and every statement's table go through the same reading.
TEST_F(CodePageTest, ABadValueFailsScalarsAndStatements) {
  server_.on_batch("SELECT b FROM dbo.Bad")
      .result({{"b", "varchar(10)", false, "Cyrillic_General_CI_AS"}})
      .row({"\x98"});
  server_.on_batch("SELECT 1; SELECT * FROM dbo.Bad")
      .result({{"one", "int"}})
      .row({"1"})
      .end_result()
      .result({{"id", "int"}, {"b", "varchar(10)", false, "Latin1_General_100_CI_AS_SC_UTF8"}})
      .row({"1", "\xFF"});
  open();
  auto value = scalar("SELECT b FROM dbo.Bad");
  EXPECT_FALSE(value);
  expect_unconverted(error_.get(), "1", "b");
  expect_next_query_runs();
  EXPECT_TRUE(statements("SELECT 1; SELECT * FROM dbo.Bad").empty());
  expect_unconverted(error_.get(), "1", "b");
  expect_next_query_runs();
}

// Where db-lib changed a byte to '?' in a row whose other text columns
// hold none, the column is known; a '?' that was stored as such is a
// value like any other.
TEST_F(CodePageTest, AStoredQuestionMarkIsAValue) {
  server_.on_batch("SELECT * FROM dbo.Marks")
      .result({{"a", "varchar(10)", false, "Cyrillic_General_CI_AS"},
               {"b", "varchar(10)", false, "Cyrillic_General_CI_AS"}})
      .row({"why?", "Да?"});
  open();
  auto table = model("SELECT * FROM dbo.Marks");
  ASSERT_TRUE(table) << error_->message;
  EXPECT_EQ(text_at(table.get(), 0, 0), "why?");
  EXPECT_EQ(text_at(table.get(), 1, 0), "Да?");
}

// ------------------------------------------------------------ the test server's own checks

TEST(CodePageServer, CollationsAreCheckedWhenScripted) {
  tds::Server server;
  EXPECT_THROW(server.on_batch("x").result({{"a", "varchar(10)", false, "Klingon_CI_AS"}}),
               std::invalid_argument);
  EXPECT_THROW(server.on_batch("x").result({{"a", "int", false, "Cyrillic_General_CI_AS"}}),
               std::invalid_argument);
  EXPECT_THROW(server.load_script("batch x\nresult\ncolumn a varchar(10) collate\n"),
               tds::ScriptError);
  EXPECT_NO_THROW(server.load_script(
      "batch y\nresult\ncolumn a varchar(10) null collate Chinese_PRC_CI_AS\nrow \"\\xB0\"\n"));
}

// The five bytes SQL Server sends: the locale, the flags of the name's
// sensitivities, the UTF-8 flag, the sort id of a SQL collation.
TEST(CodePageServer, CollationBytes) {
  struct Case {
    const char* name;
    std::vector<int> bytes;
    const char* charset;
  };
  const Case cases[] = {
      {"SQL_Latin1_General_CP1_CI_AS", {0x09, 0x04, 0xD0, 0x00, 0x34}, "CP1252"},
      {"SQL_Latin1_General_CP1_CS_AS", {0x09, 0x04, 0xC0, 0x00, 0x33}, "CP1252"},
      {"Chinese_PRC_CI_AS", {0x04, 0x08, 0xD0, 0x00, 0x00}, "CP936"},
      {"cyrillic_general_cs_ai", {0x19, 0x04, 0xE0, 0x00, 0x00}, "CP1251"},
      {"Latin1_General_BIN2", {0x09, 0x04, 0x00, 0x02, 0x00}, "CP1252"},
      {"Japanese_CI_AS_KS_WS", {0x11, 0x04, 0x10, 0x00, 0x00}, "CP932"},
      {"Latin1_General_100_CI_AS_SC_UTF8", {0x09, 0x04, 0xD0, 0x24, 0x00}, "UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tds::CollationInfo& info = tds::collation_info(c.name);
    EXPECT_EQ(std::vector<int>(info.bytes, info.bytes + 5), c.bytes);
    EXPECT_EQ(info.charset, c.charset);
  }
  EXPECT_EQ(&tds::collation_info(""), &tds::default_collation());
}

}  // namespace
}  // namespace tarvex::test::sqlserver
