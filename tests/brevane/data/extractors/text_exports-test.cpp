// Every export writes a file a UTF-8 reader opens: a model a host filled
// with bytes that are not UTF-8 (in a cell or a column's name) fails the
// export, naming the row and the column, and leaves an older file as it
// was, whatever the format (SQL scripts too).
#include <gee.h>

#include "tests/brevane/data/data-test.h"
#include "tests/support/expect-gerror.h"

namespace tarvex::test::data {
namespace {

class TextExportsTest : public tarvex::test::LogCaptureTest {};

struct Format {
  const char* name;
  GRef<GObject> (*make)();
  // XML writes a name as an element name of its own escapes.
  bool names_as_written = true;
};

const Format kFormats[] = {
    {"csv",
     [] {
       return adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv")));
     }},
    {"html",
     [] {
       return adoptGRef(
           G_OBJECT(tarvex_brevane_supports_data_extractors_html_extractor_new("html")));
     }},
    {"markdown",
     [] {
       return adoptGRef(
           G_OBJECT(tarvex_brevane_supports_data_extractors_markdown_extractor_new("md")));
     }},
    {"json",
     [] {
       return adoptGRef(
           G_OBJECT(tarvex_brevane_supports_data_extractors_json_extractor_new("json")));
     }},
    {"xml",
     [] {
       return adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_xml_extractor_new("xml")));
     },
     false},
    {"sql-insert",
     [] {
       auto e =
           adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_insert_extractor_new()));
       set_option(e.get(), "TABLENAME", "T");
       return e;
     }},
    {"sql-update",
     [] {
       auto e =
           adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_update_extractor_new()));
       set_option(e.get(), "TABLENAME", "T");
       return e;
     }},
};

TEST_F(TextExportsTest, TextThatIsNotUtf8FailsEveryExportNamingRowAndColumn) {
  const std::string dir = temp_dir();
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.name);
    auto extractor = format.make();
    if (std::string(format.name) == "csv") set_option(extractor.get(), "HEADER", "true");
    const std::string path = dir + "/keep." + format.name;
    for (const NotUtf8& bad : kNotUtf8) {
      SCOPED_TRACE(bad.what);
      // In a cell of the third row.
      auto model = string_model({"id", "Order"}, {{"1", "ok"}, {"2", "fine"}, {"3", bad.text}});
      write_file(path, "older");
      GUniqueError error;
      EXPECT_EQ(tarvex_brevane_contracts_data_iexporter_export_to_file(
                    EX(extractor.get()), model.get(), path.c_str(), nullptr, nullptr, error.out()),
                -1);
      EXPECT_GERROR(error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                    TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_TEXT);
      if (error) {
        const std::string message = error->message;
        EXPECT_NE(message.find("row 3"), std::string::npos) << message;
        EXPECT_NE(message.find("Order"), std::string::npos) << message;
      }
      EXPECT_EQ(read_file(path), "older");
      // As the export to a text.
      gchar* buffer = g_strdup("before");
      GUniqueError text_error;
      EXPECT_EQ(tarvex_brevane_contracts_data_iexporter_export_to_text(
                    EX(extractor.get()), model.get(), &buffer, nullptr, nullptr, text_error.out()),
                -1);
      EXPECT_STREQ(buffer, "before");
      g_free(buffer);
      EXPECT_TRUE(text_error);
      // In a column's name.
      if (!format.names_as_written) continue;
      auto named = string_model({"id", bad.text}, {{"1", "ok"}});
      GUniqueError name_error;
      EXPECT_EQ(
          tarvex_brevane_contracts_data_iexporter_export_to_file(
              EX(extractor.get()), named.get(), path.c_str(), nullptr, nullptr, name_error.out()),
          -1);
      ASSERT_TRUE(name_error);
      EXPECT_NE(std::string(name_error->message).find("column 2"), std::string::npos)
          << name_error->message;
      EXPECT_EQ(read_file(path), "older");
    }
    // Characters of every length are text: the rows go out.
    auto model = string_model({"id", "t"}, {{"1", "y\xC3\xA9\xF4\x8F\xBF\xBF \xF0\x9F\x98\x80"}});
    GUniqueError error;
    std::string text = export_with(extractor.get(), model.get(), nullptr, error.out());
    ASSERT_FALSE(error) << error->message;
    EXPECT_TRUE(g_utf8_validate(text.data(), gssize(text.size()), nullptr));
  }
}

}  // namespace
}  // namespace tarvex::test::data
