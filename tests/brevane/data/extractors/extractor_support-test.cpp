// Exports of tables a provider filled over real TDS: a table whose rows are
// still the provider's cells exports the same bytes as the same table with
// its rows and values made (or some of them edited), and exporting or
// loading makes no row or value object.
#include <json-glib/json-glib.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bench/bench-big-table.h"
#include "providers/contracts/table-cells-private.h"
#include "tests/brevane/data/data-test.h"
#include "tests/support/expect-gerror.h"
#include "tests/support/long-values.h"
#include "tests/support/need-tool.h"
#include "tests/support/tds-server.h"
#include "tests/support/texts.h"

namespace tarvex::test::data {
namespace {

namespace tds = tarvex::test::tds;
using Row = TarvexProvidersContractsRowModel;
using Value = TarvexProvidersContractsValueObject;

const char* kQuery = "SELECT * FROM dbo.EveryKind";
// Kinds the provider keeps as cells in every row.
const char* kGenerated = "SELECT * FROM dbo.Generated";
constexpr guint kGeneratedRows = 5000;
// Rows whose export in every format is more than one piece of a file.
const char* kMany = "SELECT * FROM dbo.Many";
constexpr guint kManyRows = 12000;
// Rows whose export in every format is more than 3 MiB.
const char* kLarge = "SELECT * FROM dbo.Large";
constexpr guint kLargeRows = 36000;
// A key and a value of each type a db-lib session's TEXTSIZE cuts, far
// longer than its 4,096 bytes.
const char* kLong = "SELECT * FROM dbo.LongValues";

// Every kind the provider reads, at its limits, NULL and empty side by
// side, with emoji, 38-digit decimals, money limits, negative offsets and
// 100 ns fractions.
const std::vector<tds::Column> kColumns = {
    {"bit", "bit", true},
    {"tiny", "tinyint", true},
    {"small", "smallint", true},
    {"int", "int", true},
    {"big", "bigint", true},
    {"real", "real", true},
    {"float", "float", true},
    {"dec38", "decimal(38,10)", true},
    {"dec38_0", "decimal(38,0)", true},
    {"num", "numeric(18,4)", true},
    {"smallmoney", "smallmoney", true},
    {"money", "money", true},
    {"varchar", "varchar(20)", true},
    {"nvarchar", "nvarchar(40)", true},
    {"varbinary", "varbinary(20)", true},
    {"guid", "uniqueidentifier", true},
    {"date", "date", true},
    {"time", "time(7)", true},
    {"datetime", "datetime", true},
    {"datetime2", "datetime2(7)", true},
    {"offset", "datetimeoffset(7)", true},
    {"xml", "xml", true},
};

const std::vector<tds::Row> kRows = {
    {"1",
     "255",
     "32767",
     "2147483647",
     "9223372036854775807",
     "3.4028235e38",
     "1.7976931348623157e308",
     "999999999999999999999999999.9999999999",
     "99999999999999999999999999999999999999",
     "99999999999999.9999",
     "214748.3647",
     "922337203685477.5807",
     "a,b\"c",
     "\xF0\x9F\x98\x80 \xC3\xBC \"q\"\nz",
     "0x00FF10",
     "6F9619FF-8B86-D011-B42D-00C04FC964FF",
     "9999-12-31",
     "23:59:59.9999999",
     "9999-12-31 23:59:59.997",
     "9999-12-31 23:59:59.9999999",
     "2024-02-29 13:14:15.1234567 -03:30",
     "<a>x</a>"},
    {"0",
     "0",
     "-32768",
     "-2147483648",
     "-9223372036854775808",
     "-1.5e-7",
     "5e-324",
     "-0.0000000001",
     "-99999999999999999999999999999999999999",
     "-0.0001",
     "-214748.3648",
     "-922337203685477.5808",
     "",
     "",
     "",
     "00000000-0000-0000-0000-000000000000",
     "0001-01-01",
     "00:00:00",
     "1900-01-01 00:00:00",
     "0001-01-01 00:00:00",
     "0001-01-01 00:00:00 +14:00",
     ""},
    {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
     std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
     std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
     std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"1",
     "7",
     "-1",
     "0",
     "1",
     "0.1",
     "0.1",
     "0",
     "0",
     "12.5",
     "0",
     "0.0001",
     "NULL",
     "x\x1f\x7fy\\",
     "0xDEADBEEF",
     "{6f9619ff-8b86-d011-b42d-00c04fc964ff}",
     "2024-02-29",
     "13:14:15.1",
     "2024-02-29 13:14:15.003",
     "2024-02-29 13:14:15.1000000",
     "2024-02-29 13:14:15 +00:00",
     "<r a='1'/>"},
    {"0",
     "1",
     "2",
     "3",
     "4",
     "1e20",
     "-1e20",
     "1",
     "1",
     "1",
     "1",
     "1",
     "x",
     "y",
     "0x01",
     "6F9619FF-8B86-D011-B42D-00C04FC964FF",
     "2024-01-01",
     "00:00:00.0000001",
     "2024-01-01 00:00:00.5",
     "2024-01-01 00:00:00.0000001",
     "2024-01-01 00:00:00 -00:30",
     "<b/>"},
};

class ExtractorSupportTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    tds::use_private_freetds_conf();
    server_.on_batch(kQuery).result(kColumns).rows(kRows);
    std::vector<tds::Column> long_columns = {{"id", "int"}};
    tds::Row long_row = {"1"};
    for (const LongValue& v : long_values()) {
      long_columns.push_back({v.name(), v.type, true});
      long_row.push_back(v.cell);
    }
    server_.on_batch(kLong).result(long_columns).row(long_row);
    // Generated tables of the common kinds, of growing size.
    for (auto [query, rows] : {std::pair{kGenerated, kGeneratedRows}, std::pair{kMany, kManyRows},
                               std::pair{kLarge, kLargeRows}})
      bench::script_big_table(server_, query, rows);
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
    drop_provider_logs();
  }
  void TearDown() override {
    provider_ = nullptr;
    server_.stop();
    drop_provider_logs();
    drop_quiet_logs();
    LogCaptureTest::TearDown();
  }
  TarvexProvidersContractsIProvider* iprovider() {
    return reinterpret_cast<TarvexProvidersContractsIProvider*>(provider_.get());
  }
  void drop_provider_logs() {
    for (const auto& record : captured_logs())
      if (record.level == G_LOG_LEVEL_DEBUG &&
          (record.message.find("provider:") != std::string::npos ||
           record.message.find("reader:") != std::string::npos))
        take_log(G_LOG_LEVEL_DEBUG, record.message);
  }
  // A new table of the query, its rows still the provider's cells.
  GRef<Model> fill(const char* query = kQuery) {
    GError* error = nullptr;
    auto model = adoptGRef(
        tarvex_providers_contracts_iprovider_execute_model(iprovider(), query, 0, &error));
    EXPECT_EQ(error, nullptr) << error->message;
    drop_provider_logs();
    return model;
  }

  tds::Server server_;
  GRef<GObject> provider_;
};

// Every format: the ones that write cells themselves and the ones that
// write values.
const char* const kKinds[] = {"csv", "json", "xml", "html", "md", "insert", "update"};

std::string export_text(const char* kind, Model* model) {
  GRef<GObject> extractor = extractor_of(kind);
  GUniqueError error;
  gint count = 0;
  std::string text = export_with(extractor.get(), model, &count, error.out());
  // A refusal (XML takes no control characters) is the same on every path.
  if (error) {
    EXPECT_EQ(count, -1);
    return std::string("error: ") + error->message;
  }
  EXPECT_EQ(count, gint(g_list_model_get_n_items(G_LIST_MODEL(model))));
  return text;
}

GRef<Row> row_at(Model* model, guint index) {
  return adoptGRef(static_cast<Row*>(g_list_model_get_item(G_LIST_MODEL(model), index)));
}

// Every row object and value made and kept.
void make_every_value(Model* model) {
  GeeArrayList* rows = tarvex_providers_contracts_table_model_get_rows(model);
  gint n = gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(rows));
  for (gint i = 0; i < n; ++i) {
    auto row = adoptGRef(static_cast<Row*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(rows), i)));
    tarvex_providers_contracts_row_model_get_values(row.get());
  }
}

TEST_F(ExtractorSupportTest, FilledTableExportsAsItsValuesWould) {
  guint columns = guint(kColumns.size());
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    // The reference: every cell through its value object.
    auto reference = fill();
    make_every_value(reference.get());
    std::string expected = export_text(kind, reference.get());
    if (std::string(kind) != "xml") {
      EXPECT_EQ(expected.rfind("error: ", 0), std::string::npos);
    }

    auto lazy = fill();
    EXPECT_EQ(export_text(kind, lazy.get()), expected);
    // Row objects made, their cells still the provider's.
    auto listed = fill();
    tarvex_providers_contracts_table_model_get_rows(listed.get());
    EXPECT_EQ(export_text(kind, listed.get()), expected);
    // Some cells made into values (kept by their rows), the others not.
    auto mixed = fill();
    for (guint r = 0; r < kRows.size(); ++r)
      for (guint c = r % 3; c < columns; c += 3) {
        auto row = row_at(mixed.get(), r);
        g_object_unref(tarvex_providers_contracts_row_model_get_value_at(row.get(), gint(c)));
      }
    EXPECT_EQ(export_text(kind, mixed.get()), expected);
    // The lazy table again, after the others: unchanged.
    EXPECT_EQ(export_text(kind, lazy.get()), expected);
  }
}

TEST_F(ExtractorSupportTest, EditedCellsExportTheirNewValues) {
  auto edited = fill();
  auto reference = fill();
  make_every_value(reference.get());
  for (Model* model : {edited.get(), reference.get()}) {
    auto text = adoptGRef(
        reinterpret_cast<Value*>(tarvex_providers_contracts_value_string_new("new, \"text\"")));
    tarvex_providers_contracts_table_model_set_value_at(model, 13, 1, text.get());
    auto null = adoptGRef(reinterpret_cast<Value*>(tarvex_providers_contracts_value_null_new()));
    tarvex_providers_contracts_table_model_set_value_at(model, 3, 0, null.get());
  }
  for (const char* kind : {"csv", "json"}) {
    SCOPED_TRACE(kind);
    std::string text = export_text(kind, edited.get());
    EXPECT_EQ(text, export_text(kind, reference.get()));
    EXPECT_NE(text.find("new, "), std::string::npos) << text;
  }
}

// The texts of the cells, as a reader of the CSV sees them.
TEST_F(ExtractorSupportTest, CsvOfAFilledTableReadsAsTheCells) {
  TARVEX_NEED_TOOL(have_program(python().c_str()), "python3");
  auto model = fill();
  std::string dir = temp_dir();
  write_file(dir + "/t.csv", export_text("csv", model.get()));
  int status = 0;
  std::string out = run({python(), "-c",
                         "import csv,json,sys\n"
                         "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8')))\n"
                         "print(json.dumps(rows))",
                         dir + "/t.csv"},
                        &status);
  ASSERT_EQ(status, 0);
  auto parsed = adoptGRef(json_parser_new());
  ASSERT_TRUE(json_parser_load_from_data(parsed.get(), out.c_str(), -1, nullptr));
  JsonArray* rows = json_node_get_array(json_parser_get_root(parsed.get()));
  ASSERT_EQ(json_array_get_length(rows), kRows.size() + 1);
  auto cell = [&](guint r, guint c) {
    return std::string(json_array_get_string_element(json_array_get_array_element(rows, r + 1), c));
  };
  struct Expect {
    guint row, column;
    const char* text;
  };
  const Expect expected[] = {
      {0, 0, "1"},
      {0, 4, "9223372036854775807"},
      {0, 7, "999999999999999999999999999.9999999999"},
      {0, 8, "99999999999999999999999999999999999999"},
      {0, 11, "922337203685477.5807"},
      {0, 12, "a,b\"c"},
      {0, 13, "\xF0\x9F\x98\x80 \xC3\xBC \"q\"\nz"},
      {0, 14, "0x00FF10"},
      {0, 20, "2024-02-29 13:14:15.123456-03:30"},
      {1, 4, "-9223372036854775808"},
      {1, 7, "-0.0000000001"},
      {1, 11, "-922337203685477.5808"},
      {1, 12, ""},
      {1, 14, "0x"},
      {2, 12, ""},
      {3, 5, "0.1"},
      {3, 12, "NULL"},
      {3, 19, "2024-02-29 13:14:15.1"},
      {4, 20, "2024-01-01 00:00:00-00:30"},
  };
  for (const Expect& e : expected)
    EXPECT_EQ(cell(e.row, e.column), e.text) << "row " << e.row << ", column " << e.column;
}

// json-glib's own layout of a row, as the export wrote before it wrote
// rows itself (with U+001F escaped after it).
std::string json_glib_row(Model* model, guint index) {
  auto builder = adoptGRef(json_builder_new());
  json_builder_begin_object(builder.get());
  auto names = names_of(model);
  for (guint c = 0; c < names.size(); ++c) {
    json_builder_set_member_name(builder.get(), names[c].c_str());
    auto value =
        adoptGRef(tarvex_providers_contracts_table_model_get_value_at(model, gint(c), gint(index)));
    std::string text = value_text(value.get());
    if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_NULL(value.get()))
      json_builder_add_null_value(builder.get());
    else if (c == 0)
      json_builder_add_int_value(builder.get(), g_ascii_strtoll(text.c_str(), nullptr, 10));
    else if (c == 1)
      json_builder_add_double_value(builder.get(), g_ascii_strtod(text.c_str(), nullptr));
    else
      json_builder_add_string_value(builder.get(), text.c_str());
  }
  json_builder_end_object(builder.get());
  auto generator = adoptGRef(json_generator_new());
  json_generator_set_pretty(generator.get(), TRUE);
  json_generator_set_indent(generator.get(), 4);
  JsonNode* root = json_builder_get_root(builder.get());
  json_generator_set_root(generator.get(), root);
  json_node_unref(root);
  std::string text = take(json_generator_to_data(generator.get(), nullptr));
  std::string out = "        ";
  for (char ch : text) {
    if (ch == '\n')
      out += "\n        ";
    else if (ch == '\x1f')
      out += "\\u001f";
    else
      out += ch;
  }
  return out;
}

TEST(ExtractorSupportJson, RowsAreLaidOutAsJsonGlibLaysThemOut) {
  // Every ASCII byte, and characters of every UTF-8 length (a text that
  // is not UTF-8 is refused: ExportsRefuseTextThatIsNotUtf8).
  std::string every_byte;
  for (int b = 1; b < 128; ++b) every_byte += char(b);
  every_byte +=
      "\xC2\x80\xC2\x9F\xC3\xBF\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBD"
      "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
  const std::vector<std::vector<Cell>> cells = {
      {"1", "0.1", "plain", every_byte},
      {"-9223372036854775808", "-0", "\xF0\x9F\x98\x80", "a\"b\\c/\x1f\x7f"},
      {"9223372036854775807", "123.456", "", std::nullopt},
      {std::nullopt, "1e300", "U+FFFF \xEF\xBF\xBF, U+10FFFF", "x"},
  };
  TarvexProvidersContractsDataType kinds[] = {
      TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DOUBLE,
      TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING};
  auto model = adoptGRef(tarvex_providers_contracts_table_model_new_with_types(kinds, 4));
  const char* names[] = {"id", "ratio", "na\"me\x1f", "\xC3\xBC"};
  for (int c = 0; c < 4; ++c) {
    auto column = adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(gee_abstract_list_get(
        GEE_ABSTRACT_LIST(tarvex_providers_contracts_table_model_get_columns(model.get())), c)));
    tarvex_providers_contracts_column_model_set_name(column.get(), names[c]);
  }
  for (const auto& row : cells) {
    auto r = adoptGRef(tarvex_providers_contracts_table_model_new_row(model.get()));
    for (int c = 0; c < 4; ++c) {
      Value* v;
      if (!row[c])
        v = reinterpret_cast<Value*>(tarvex_providers_contracts_value_null_new());
      else if (c == 0)
        v = reinterpret_cast<Value*>(tarvex_providers_contracts_value_int64_new(
            g_ascii_strtoll(row[c]->c_str(), nullptr, 10)));
      else if (c == 1)
        v = reinterpret_cast<Value*>(
            tarvex_providers_contracts_value_double_new(g_ascii_strtod(row[c]->c_str(), nullptr)));
      else
        v = reinterpret_cast<Value*>(tarvex_providers_contracts_value_string_new(row[c]->c_str()));
      tarvex_providers_contracts_row_model_set_value_at(r.get(), c, v);
      g_object_unref(v);
    }
    tarvex_providers_contracts_table_model_append(model.get(), r.get());
  }
  std::string expected = "{\n    \"RECORDS\": [\n";
  for (guint i = 0; i < cells.size(); ++i)
    expected += json_glib_row(model.get(), i) + (i + 1 < cells.size() ? ",\n" : "\n");
  expected += "    ]\n}";
  EXPECT_EQ(export_text("json", model.get()), expected);
}

// json-glib writes a double without a point as "1e+20.0", which is not
// JSON; the export writes "1e+20".
TEST_F(ExtractorSupportTest, JsonOfLargeDoublesIsJson) {
  TARVEX_NEED_TOOL(have_program(python().c_str()), "python3");
  auto model = fill();
  std::string dir = temp_dir();
  write_file(dir + "/t.json", export_text("json", model.get()));
  int status = 0;
  std::string out = run({python(), "-c",
                         "import json,sys\n"
                         "r=json.load(open(sys.argv[1],encoding='utf-8'))['RECORDS']\n"
                         "print(repr(r[4]['real']), repr(r[4]['float']), repr(r[0]['float']),"
                         " r[2]['int'], r[0]['bit'])",
                         dir + "/t.json"},
                        &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out, "1e+20 -1e+20 1.7976931348623157e+308 None True\n");
}

// Rows the table still keeps as cells: no row object, so no value object
// either, was made for them.
guint cell_rows(Model* model) {
  GType type = g_type_from_name("TarvexProvidersContractsTableCells");
  auto* reader = static_cast<const tarvex::models::TableCellsIface*>(
      type ? g_type_interface_peek(G_OBJECT_GET_CLASS(model), type) : nullptr);
  return reader ? reader->n_cell_rows(G_OBJECT(model)) : 0;
}

// In every format.
TEST_F(ExtractorSupportTest, ExportingAFilledTableMakesNoRowOrValue) {
  auto model = fill(kGenerated);
  guint rows = kGeneratedRows;
  EXPECT_EQ(cell_rows(model.get()), rows);
  std::vector<std::string> texts;
  for (const char* kind : kKinds) {
    texts.push_back(export_text(kind, model.get()));
    EXPECT_EQ(texts.back().rfind("error: ", 0), std::string::npos) << texts.back();
  }
  EXPECT_EQ(cell_rows(model.get()), rows);
  const std::string& csv = texts[0];
  // Reaching a row makes it then.
  auto row = row_at(model.get(), 0);
  EXPECT_EQ(cell_rows(model.get()), rows - 1);
  EXPECT_EQ(export_text("csv", model.get()), csv);
  // And the same bytes as through the values.
  make_every_value(model.get());
  EXPECT_EQ(cell_rows(model.get()), 0u);
  for (size_t k = 0; k < std::size(kKinds); ++k)
    EXPECT_EQ(export_text(kKinds[k], model.get()), texts[k]) << kKinds[k];
}

TEST_F(ExtractorSupportTest, LoadingCsvMakesNoRowOrValueUntilReached) {
  std::string text = "a,b\n";
  for (int i = 0; i < 1000; ++i) text += std::to_string(i) + ",x " + std::to_string(i) + "\n";
  auto dsv = adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv")));
  GError* error = nullptr;
  auto loaded = adoptGRef(tarvex_brevane_contracts_data_iimporter_load_from_text(
      IM(dsv.get()), text.c_str(), nullptr, nullptr, &error));
  ASSERT_EQ(error, nullptr);
  EXPECT_EQ(g_list_model_get_n_items(G_LIST_MODEL(loaded.get())), 1000u);
  EXPECT_EQ(cell_rows(loaded.get()), 1000u);
  // A loaded row is a new row, as the table's new_row makes it.
  auto row = row_at(loaded.get(), 999);
  EXPECT_EQ(tarvex_providers_contracts_row_model_get_version(row.get()),
            TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_INSERT);
  auto value = adoptGRef(tarvex_providers_contracts_row_model_get_value_at(row.get(), 1));
  ASSERT_TRUE(TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_STRING(value.get()));
  EXPECT_EQ(value_text(value.get()), "x 999");
  // The export of the loaded table gives the text back.
  EXPECT_EQ(export_text("csv", loaded.get()), text);
}

struct Progressed {
  guint calls = 0, last = 0, total = 0;
  std::vector<std::string> rows;  // the first few rows' texts
  static void note(guint total, guint position, const gchar* row, gpointer target) {
    auto* p = static_cast<Progressed*>(target);
    if (p->rows.size() < 3) p->rows.push_back(row);
    ++p->calls;
    p->last = position;
    p->total = total;
  }
};

// An export to a file is written as it is made, in pieces: the file holds
// the bytes of the export to text, with the same count and progress, in
// every format.
TEST_F(ExtractorSupportTest, FileExportsHoldTheirTextExport) {
  auto model = fill(kMany);
  std::string dir = temp_dir();
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    GRef<GObject> extractor = extractor_of(kind);
    Progressed by_text;
    gchar* buffer = g_strdup("");
    GUniqueError error;
    gint count = tarvex_brevane_contracts_data_iexporter_export_to_text(
        EX(extractor.get()), model.get(), &buffer, Progressed::note, &by_text, error.out());
    std::string text = buffer ? buffer : "";
    g_free(buffer);
    ASSERT_EQ(error.get(), nullptr) << error->message;
    EXPECT_EQ(count, gint(kManyRows));
    EXPECT_GT(text.size(), size_t(1) << 20);  // more than one piece

    std::string path = dir + "/export." + kind;
    write_file(path, "older");
    Progressed by_file;
    count = tarvex_brevane_contracts_data_iexporter_export_to_file(
        EX(extractor.get()), model.get(), path.c_str(), Progressed::note, &by_file, error.out());
    ASSERT_EQ(error.get(), nullptr) << error->message;
    EXPECT_EQ(count, gint(kManyRows));
    std::string file = read_file(path);
    EXPECT_EQ(file.size(), text.size());
    EXPECT_TRUE(file == text);
    EXPECT_EQ(by_file.calls, kManyRows);
    EXPECT_EQ(by_file.last, kManyRows);
    EXPECT_EQ(by_file.total, kManyRows);
    EXPECT_EQ(by_file.rows, by_text.rows);
    EXPECT_EQ(by_text.calls, kManyRows);
  }
}

// A failed export leaves the older file as it was, whether it fails before
// its first piece is written or after it.
TEST_F(ExtractorSupportTest, FailedFileExportsLeaveTheOlderFile) {
  std::string dir = temp_dir();
  std::string path = dir + "/older";
  // A character XML cannot carry in the last row, after pieces of the
  // document went out.
  Cells rows;
  std::string long_text = "\xF0\x9F\x98\x80 <&> 'quoted' \"text\" | \\ " + std::string(160, 'x');
  for (guint r = 0; r < kManyRows; ++r) rows.push_back({std::to_string(r), long_text});
  rows.push_back({std::string("bad \x01"), long_text});
  auto model = string_model({"id", "text"}, rows);
  auto xml = extractor_of("xml");
  write_file(path, "older");
  GUniqueError error;
  EXPECT_EQ(tarvex_brevane_contracts_data_iexporter_export_to_file(
                EX(xml.get()), model.get(), path.c_str(), nullptr, nullptr, error.out()),
            -1);
  EXPECT_NE(error.get(), nullptr);
  EXPECT_EQ(read_file(path), "older");
  // Refused before any row: no table to write into.
  for (const char* kind : {"insert", "update"}) {
    SCOPED_TRACE(kind);
    auto sql = extractor_of(kind);
    set_option(sql.get(), "TABLENAME", "");
    GUniqueError refused;
    EXPECT_EQ(tarvex_brevane_contracts_data_iexporter_export_to_file(
                  EX(sql.get()), model.get(), path.c_str(), nullptr, nullptr, refused.out()),
              -1);
    EXPECT_NE(refused.get(), nullptr);
    EXPECT_EQ(read_file(path), "older");
  }
  // A file that cannot be written: the error, no rows.
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    auto extractor = extractor_of(kind);
    std::string nowhere = dir + "/missing/export";
    GUniqueError failed;
    EXPECT_EQ(
        tarvex_brevane_contracts_data_iexporter_export_to_file(
            EX(extractor.get()), model.get(), nowhere.c_str(), nullptr, nullptr, failed.out()),
        -1);
    EXPECT_NE(failed.get(), nullptr);
  }
}

// Every decision a writer makes on a character of its own: each ASCII
// character, U+0080 to U+009F and a few others, alone in its cell and
// between letters, read back by an independent reader of each format:
// Python's csv and json, ElementTree (both XML storages), html5lib, and
// cmark-gfm then html5lib. A reader gives every text back as it was, but
// where the format cannot: XML carries no control character but tab, line
// feed and carriage return (the export refuses them), and a Markdown
// table's line breaks read back as line feeds.
TEST_F(ExtractorSupportTest, EachCharacterAloneReadsBackInEveryFormat) {
  TARVEX_NEED_TOOL(python_has("html5lib"), "python3-html5lib");
  TARVEX_NEED_TOOL(have_program("cmark-gfm"), "cmark-gfm");
  std::vector<std::string> characters;
  for (int c = 1; c < 0x80; ++c) characters.push_back(std::string(1, char(c)));
  for (gunichar c : {0x80u, 0x85u, 0x9Fu, 0xA0u, 0x2028u, 0xFEFFu, 0x1F600u}) {
    char utf8[8];
    characters.push_back(std::string(utf8, size_t(g_unichar_to_utf8(c, utf8))));
  }
  struct Format {
    const char* kind;
    const char* storage;  // XML only
    const char* reader;   // a Python program: the cells of column v, as JSON
  };
  const std::string html_cells =
      std::string(kHtmlRowsProgram) + "print(json.dumps([r[0] for r in rows[1:]]))\n";
  const std::string xml_cells =
      "import json, sys, xml.etree.ElementTree as ET\n"
      "root = ET.fromstring(sys.stdin.buffer.read())\n"
      "print(json.dumps([(r.get('v') if sys.argv[1] == 'attribute' else r.find('v').text) or ''\n"
      "                  for r in root]))\n";
  const Format formats[] = {
      {"csv", nullptr,
       "import csv, io, json, sys\n"
       "text = sys.stdin.buffer.read().decode('utf-8')\n"
       "print(json.dumps([r[0] for r in csv.reader(io.StringIO(text, newline=''))][1:]))\n"},
      {"json", nullptr,
       "import json, sys\n"
       "doc = json.loads(sys.stdin.buffer.read().decode('utf-8'))\n"
       "print(json.dumps([r['v'] for r in doc['RECORDS']]))\n"},
      {"xml", "element", xml_cells.c_str()},
      {"xml", "attribute", xml_cells.c_str()},
      {"html", nullptr, html_cells.c_str()},
      {"md", nullptr, html_cells.c_str()},
  };
  for (const Format& f : formats) {
    std::string kind = f.kind;
    Cells rows;
    Cells expected;
    for (const std::string& c : characters) {
      guchar b = guchar(c[0]);
      if (kind == "xml" && c.size() == 1 && (b < 0x20 || b == 0x7F) && b != '\t' && b != '\n' &&
          b != '\r')
        continue;
      for (const std::string& text : {c, "a" + c + "b"}) {
        rows.push_back({text});
        std::string read = text;
        if (kind == "md") {
          // A line break is a <br>, which reads back as a line feed.
          for (char& ch : read)
            if (ch == '\r') ch = '\n';
        }
        expected.push_back({read});
      }
    }
    SCOPED_TRACE(kind + (f.storage ? std::string(" ") + f.storage : ""));
    auto model = string_model({"v"}, rows);
    auto extractor = extractor_of(kind);
    if (f.storage) set_option(extractor.get(), "STORAGE", f.storage);
    GUniqueError error;
    gint count = 0;
    std::string text = export_with(extractor.get(), model.get(), &count, error.out());
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(count, gint(rows.size()));
    if (kind == "md") {
      int status = 0;
      text = run({"cmark-gfm", "-e", "table", "--unsafe"}, &status, "Above." + text);
      ASSERT_EQ(status, 0) << text;
    }
    int status = 0;
    std::vector<std::string> argv = {python(), "-c", f.reader};
    if (f.storage) argv.push_back(f.storage);
    std::string out = run(argv, &status, text);
    ASSERT_EQ(status, 0) << out;
    // Compared as JSON values, one cell at a time for a readable failure.
    auto parser = adoptGRef(json_parser_new());
    ASSERT_TRUE(json_parser_load_from_data(parser.get(), out.c_str(), -1, nullptr)) << out;
    JsonArray* cells = json_node_get_array(json_parser_get_root(parser.get()));
    ASSERT_EQ(json_array_get_length(cells), expected.size()) << out;
    for (guint i = 0; i < expected.size(); ++i)
      EXPECT_EQ(json_array_get_string_element(cells, i), *expected[i][0])
          << "cell " << i << " of " << cells_json({expected[i]});
  }
}

// A table of values far longer than the 4,096 bytes a db-lib session's
// TEXTSIZE starts at, filled over TDS and exported to a file in every
// format: the file, read back by an independent reader, holds each value
// whole (bytes as 0x and their hex; the SQL as literals of the texts and
// the bytes).
TEST_F(ExtractorSupportTest, LongValuesAreExportedWhole) {
  TARVEX_NEED_TOOL(python_has("html5lib"), "python3-html5lib");
  TARVEX_NEED_TOOL(have_program("cmark-gfm"), "cmark-gfm");
  std::vector<std::string> names = {"id"};
  Cells expected = {{"1"}};
  for (const LongValue& v : long_values()) {
    names.push_back(v.name());
    expected[0].push_back(v.exported());
  }
  const auto formats = format_readers(names);
  auto model = fill(kLong);
  ASSERT_TRUE(model);
  const std::string dir = temp_dir();
  for (const auto& f : formats) {
    SCOPED_TRACE(f.kind);
    auto extractor = extractor_of(f.kind);
    const std::string path = dir + "/long." + f.kind;
    GUniqueError error;
    gint count = tarvex_brevane_contracts_data_iexporter_export_to_file(
        EX(extractor.get()), model.get(), path.c_str(), nullptr, nullptr, error.out());
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(count, 1);
    std::string file = read_file(path);
    if (f.reader.empty()) {
      EXPECT_TRUE(carries_long_values(file));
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
    ASSERT_TRUE(json_parser_load_from_data(parser.get(), out.c_str(), -1, nullptr));
    JsonArray* rows = json_node_get_array(json_parser_get_root(parser.get()));
    ASSERT_EQ(json_array_get_length(rows), 1u) << out.substr(0, 200);
    JsonArray* cells = json_array_get_array_element(rows, 0);
    ASSERT_EQ(json_array_get_length(cells), guint(names.size()));
    for (guint c = 0; c < names.size(); ++c)
      EXPECT_TRUE(same_text(json_array_get_string_element(cells, c), expected[0][c])) << names[c];
  }
}

// A NULL text to export into is an empty one: the rows are exported into
// it. Without a place for the text at all, nothing is exported: -1.
TEST_F(ExtractorSupportTest, ExportToANullTextExportsTheRows) {
  auto model = fill();
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    auto extractor = extractor_of(kind);
    std::string expected = export_text(kind, model.get());
    gchar* buffer = nullptr;
    GUniqueError error;
    gint count = tarvex_brevane_contracts_data_iexporter_export_to_text(
        EX(extractor.get()), model.get(), &buffer, nullptr, nullptr, error.out());
    std::string text = buffer ? buffer : "<null>";
    g_free(buffer);
    if (expected.rfind("error: ", 0) == 0) {
      // XML refuses the control characters, as with any text.
      EXPECT_EQ(count, -1);
      EXPECT_TRUE(error);
      continue;
    }
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(count, gint(kRows.size()));
    EXPECT_TRUE(text == expected) << text;
    EXPECT_CRITICAL(
        EXPECT_EQ(tarvex_brevane_contracts_data_iexporter_export_to_text(
                      EX(extractor.get()), model.get(), nullptr, nullptr, nullptr, error.out()),
                  -1),
        "buffer != NULL");
  }
}

// A disk that fills while an export is written, in every format: among
// the rows (a piece written as the export grows) or at the very end (the
// last piece, written when the export finishes). The older file stays byte
// for byte with its permissions; a new name gets no file; no temporary
// file stays behind.
TEST_F(ExtractorSupportTest, ExportsOntoAFullDiskLeaveTheOlderFile) {
  std::string older;
  for (int b = 0; b < 256; ++b) older += char(b);
  older += "older, complete\n" + std::string(20000, 'o');
  constexpr rlim_t kRoom = 2 << 20;
  auto model = fill(kLarge);
  for (const char* kind : kKinds) {
    std::string text = export_text(kind, model.get());
    ASSERT_GT(text.size(), size_t(kRoom) + (1 << 20)) << kind;
    for (rlim_t room : {kRoom, rlim_t(text.size() - 1)}) {
      SCOPED_TRACE(std::string(kind) + ", room for " + std::to_string(room) + " of " +
                   std::to_string(text.size()) + " bytes");
      auto extractor = extractor_of(kind);
      std::string dir = temp_dir();
      std::string path = dir + "/export.out";
      write_file(path, older);
      ASSERT_EQ(chmod(path.c_str(), 0640), 0);
      std::string fresh = dir + "/fresh.out";
      gint replaced = 0, created = 0;
      GUniqueError replace_error, create_error;
      with_file_limit(room, [&] {
        replaced = tarvex_brevane_contracts_data_iexporter_export_to_file(
            EX(extractor.get()), model.get(), path.c_str(), nullptr, nullptr, replace_error.out());
        created = tarvex_brevane_contracts_data_iexporter_export_to_file(
            EX(extractor.get()), model.get(), fresh.c_str(), nullptr, nullptr, create_error.out());
      });
      EXPECT_EQ(replaced, -1);
      EXPECT_EQ(created, -1);
      // The file's error, naming it.
      for (const GError* e : {replace_error.get(), create_error.get()}) {
        ASSERT_TRUE(e);
        EXPECT_EQ(e->domain, G_IO_ERROR);
        EXPECT_NE(std::string(e->message).find(dir), std::string::npos) << e->message;
      }
      EXPECT_TRUE(read_file(path) == older);
      struct stat st;
      ASSERT_EQ(stat(path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0640u);
      EXPECT_EQ(entries(dir), std::vector<std::string>{"export.out"});
    }
  }
}

// A finished export replaces the file whole: the older file's permissions
// stay, a link keeps pointing at the file it named, now holding the export,
// and a folder is refused as it stands.
TEST_F(ExtractorSupportTest, FileExportsReplaceTheFileTheNameStandsFor) {
  auto model = fill(kGenerated);
  for (const char* kind : kKinds) {
    SCOPED_TRACE(kind);
    auto extractor = extractor_of(kind);
    std::string expected = export_text(kind, model.get());
    std::string dir = temp_dir();
    std::string file = dir + "/data.out", link = dir + "/link.out";
    write_file(file, "older");
    ASSERT_EQ(chmod(file.c_str(), 0604), 0);
    ASSERT_EQ(symlink("data.out", link.c_str()), 0);
    GUniqueError error;
    gint count = tarvex_brevane_contracts_data_iexporter_export_to_file(
        EX(extractor.get()), model.get(), link.c_str(), nullptr, nullptr, error.out());
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(count, gint(kGeneratedRows));
    EXPECT_TRUE(read_file(file) == expected);
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"data.out", "link.out"}));

    std::string folder = dir + "/folder";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    write_file(folder + "/inside", "kept");
    EXPECT_EQ(tarvex_brevane_contracts_data_iexporter_export_to_file(
                  EX(extractor.get()), model.get(), folder.c_str(), nullptr, nullptr, error.out()),
              -1);
    EXPECT_GERROR(error.get(), G_IO_ERROR, G_IO_ERROR_IS_DIRECTORY);
    EXPECT_EQ(entries(folder), std::vector<std::string>{"inside"});
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"data.out", "folder", "link.out"}));
  }
}

// A name of up to 255 bytes (the most a Linux file system takes), in
// letters or in characters of several bytes, is exported to in every
// format, new or replaced, with no other file beside it: the hidden file
// the export is first written to fits too. One of 256 bytes is a clear
// error that leaves nothing behind.
TEST_F(ExtractorSupportTest, FileNamesUpTo255BytesAreExportedTo) {
  auto model = fill(kGenerated);
  struct Name {
    std::string what, name;
  };
  std::vector<Name> names;
  for (size_t bytes : {200, 201, 247, 248, 254, 255})
    names.push_back({std::to_string(bytes) + " letters", std::string(bytes - 4, 'n') + ".out"});
  // "é" is two bytes, "€" three: 255 bytes each, cut anywhere in a character.
  std::string two, three;
  for (int i = 0; i < 127; ++i) two += "\xC3\xA9";
  for (int i = 0; i < 85; ++i) three += "\xE2\x82\xAC";
  names.push_back({"255 bytes of two-byte characters", two + "x"});
  names.push_back({"255 bytes of three-byte characters", three});
  for (const char* kind : kKinds) {
    auto extractor = extractor_of(kind);
    const std::string expected = export_text(kind, model.get());
    for (const Name& n : names) {
      SCOPED_TRACE(std::string(kind) + ", " + n.what);
      ASSERT_LE(n.name.size(), 255u);
      const std::string dir = temp_dir();
      const std::string path = dir + "/" + n.name;
      for (const char* round : {"new", "replaced"}) {
        SCOPED_TRACE(round);
        GUniqueError error;
        EXPECT_EQ(
            tarvex_brevane_contracts_data_iexporter_export_to_file(
                EX(extractor.get()), model.get(), path.c_str(), nullptr, nullptr, error.out()),
            gint(kGeneratedRows))
            << (error ? error->message : "");
        EXPECT_TRUE(read_file(path) == expected);
        EXPECT_EQ(entries(dir), std::vector<std::string>{n.name});
      }
    }
    // One byte more than a name may have.
    SCOPED_TRACE(std::string(kind) + ", 256 bytes");
    const std::string dir = temp_dir();
    const std::string path = dir + "/" + std::string(252, 'n') + ".out";
    GUniqueError error;
    EXPECT_EQ(tarvex_brevane_contracts_data_iexporter_export_to_file(
                  EX(extractor.get()), model.get(), path.c_str(), nullptr, nullptr, error.out()),
              -1);
    EXPECT_GERROR(error.get(), G_IO_ERROR, G_IO_ERROR_FILENAME_TOO_LONG);
    if (error) {
      EXPECT_NE(std::string(error->message).find(dir), std::string::npos);
    }
    EXPECT_TRUE(entries(dir).empty()) << ::testing::PrintToString(entries(dir));
  }
}

}  // namespace
}  // namespace tarvex::test::data
