/*
 * Builds the table models and expected texts that the data interchange tests compare against, and
 * the plumbing those tests share. every_kind_sample and string_model fill a model row by row
 * through new_row, set_value_at and append. names_of and cells_of read a loaded model back into
 * the same Cells shape, so a round trip is one vector comparison. export_with and load_with drive
 * one extractor through its exporter and importer interfaces, and ExtractorTest routes both
 * through the subclass's extractor(). run feeds an export to an outside program on standard input,
 * and format_readers supplies Python programs whose JSON output is compared with cells_json of the
 * expected cells.
 */
#include "tests/brevane/data/data-test.h"

#include "tests/support/need-tool.h"

#include <gee.h>
#include <glib/gstdio.h>
#include <json-glib/json-glib.h>

#include <algorithm>
#include <csignal>

namespace tarvex::test::data {

namespace {

using Value = TarvexProvidersContractsValueObject;
using DT = TarvexProvidersContractsDataType;

// Reinterprets a concrete value constructor's result as the base value pointer, with no type
// check, so that a row of mixed kinds fits in one std::vector<Value*>.
template <typename T>
Value* V(T* v) {
  return reinterpret_cast<Value*>(v);
}

// A null zone gives UTC; any other zone is an identifier such as "-08:00". The seconds carry the
// fraction, so 59.123456 keeps its microseconds. Both GRefs drop their references when the
// function returns, after the value has been built from the GDateTime.
Value* date_time(const char* zone, int y, int mo, int d, int h, int mi, double s) {
  auto tz = adoptGRef(zone ? g_time_zone_new_identifier(zone) : g_time_zone_new_utc());
  auto dt = adoptGRef(g_date_time_new(tz.get(), y, mo, d, h, mi, s));
  return V(tarvex_providers_contracts_value_date_time_new_datetime(dt.get()));
}

// Passes the length explicitly, so a zero byte inside the text counts. The three-byte std::string
// in the sample keeps all three bytes, and bytes("") gives an empty value whose expected text is
// "0x".
Value* bytes(const std::string& b) {
  return V(tarvex_providers_contracts_value_binary_new(reinterpret_cast<const guint8*>(b.data()),
                                                       gint(b.size())));
}

// Built from text rather than from a double, so a value with 38 significant digits keeps every
// digit.
Value* decimal(const char* text) {
  return V(tarvex_providers_contracts_value_decimal_new_string(text, nullptr));
}

Value* str(const char* text) {
  return V(tarvex_providers_contracts_value_string_new(text));
}

// The NULL value, which cells_of maps back to std::nullopt. It stays distinct from str(""), which
// reads back as an empty string.
Value* null() {
  return V(tarvex_providers_contracts_value_null_new());
}

// Cells that are markup when written unescaped: an element, an entity and
// a quote for HTML; code, a link, emphasis, a table pipe and a backslash
// before one for Markdown.
constexpr const char* kMarkup = "a <i>x</i> & \"b\" &amp; &lt;";
// kMarkup goes into the first string column of the row with id 9, and kMarkdown into the second
// string column of the row with id 10. Each sits beside a lone "|" or "*" in the other string
// column.
constexpr const char* kMarkdown = "`code` [x](y) *em* _u_ ~s~ \\| <b>";

}  // namespace

// Pairs columns (name and kind), rows (the values) and texts (what each value must read back as)
// by index: rows[r][c] belongs to column c and must come back as texts[r][c], where std::nullopt
// means NULL. Every row holds 15 values, one per column.
Sample every_kind_sample(bool controls) {
  Sample s;
  std::vector<std::pair<std::string, DT>> columns = {
      {"id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32},
      {"big", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64},
      {"tiny", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UINT8},
      {"flag", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN},
      {"amount", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL},
      {"price", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY},
      {"ratio", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DOUBLE},
      {"real", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_FLOAT},
      {"day", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATE},
      {"at", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_TIME},
      {"stamp", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME},
      {"label, \"quoted\"", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING},
      {"Größe ]x[", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING},
      {"data", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY},
      {"tag", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UUID},
  };
  // kinds keeps the column order, so kinds[c] is the kind of every rows[r][c]; the fill loop reads
  // it to find the money cells.
  std::vector<DT> kinds;
  for (auto& c : columns) {
    kinds.push_back(c.second);
    s.names.push_back(c.first);
  }
  s.model = adoptGRef(
      tarvex_providers_contracts_table_model_new_with_types(kinds.data(), gint(kinds.size())));
  // The column list is not adopted, so the model keeps it. Each gee_list_get returns a reference
  // of its own, which adoptGRef releases at the end of the iteration.
  auto* cols = GEE_LIST(tarvex_providers_contracts_table_model_get_columns(s.model.get()));
  for (size_t i = 0; i < columns.size(); ++i) {
    auto col =
        adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(cols, gint(i))));
    tarvex_providers_contracts_column_model_set_name(col.get(), columns[i].first.c_str());
  }
  // The only cell that depends on controls, in the row with id 7. texts reuses this same
  // std::string, so the expected text always matches whichever variant was built.
  std::string control = controls ? "bell\x07 and unit\x1f end" : "tab\tbetween";
  // The first row holds limits: the largest int32, the smallest int64, 255 and money's lower
  // bound. The row with id 0 holds zeros, empty text and the smallest date. Later rows stress
  // quotes, blanks and markup in the two string columns.
  std::vector<std::vector<Value*>> rows = {
      {V(tarvex_providers_contracts_value_int32_new(G_MAXINT32)),
       V(tarvex_providers_contracts_value_int64_new(G_MININT64)),
       V(tarvex_providers_contracts_value_uint8_new(255)),
       V(tarvex_providers_contracts_value_boolean_new(TRUE)),
       decimal("-12345678901234567890123456.789012345678"),
       V(tarvex_providers_contracts_value_money_new(-922337203685477.5808)),
       V(tarvex_providers_contracts_value_double_new(0.1)),
       V(tarvex_providers_contracts_value_float_new(1.5f)),
       V(tarvex_providers_contracts_value_date_new_dmy(2024, 2, 29)),
       V(tarvex_providers_contracts_value_time_new_hms(23, 59, 59.5)),
       date_time("-08:00", 2024, 2, 29, 23, 59, 59.123456), str("He said \"hi\", then left"),
       str("Grüße 😀 ∑"),
       bytes(std::string("\x00\xff"
                         "A",
                         3)),
       V(tarvex_providers_contracts_value_uuid_new_uuid("6f9619ff-8b86-d011-b42d-00c04fc964ff"))},
      {V(tarvex_providers_contracts_value_int32_new(-1)), null(), null(), null(), null(), null(),
       null(), null(), null(), null(), null(), null(), null(), null(), null()},
      {V(tarvex_providers_contracts_value_int32_new(0)),
       V(tarvex_providers_contracts_value_int64_new(0)),
       V(tarvex_providers_contracts_value_uint8_new(0)),
       V(tarvex_providers_contracts_value_boolean_new(FALSE)), decimal("0.0000000001"),
       V(tarvex_providers_contracts_value_money_new(922337203685477.5807)),
       V(tarvex_providers_contracts_value_double_new(-1.7976931348623157e308)),
       V(tarvex_providers_contracts_value_float_new(-0.25f)),
       V(tarvex_providers_contracts_value_date_new_dmy(1, 1, 1)),
       V(tarvex_providers_contracts_value_time_new_hms(0, 0, 0)),
       date_time(nullptr, 9999, 12, 31, 23, 59, 59.999999), str(""),
       str("line one\r\nline two\nthree,\"four\"; -- x'); DROP TABLE t;--"), bytes(""),
       V(tarvex_providers_contracts_value_uuid_new_uuid("00000000-0000-0000-0000-000000000000"))},
      {V(tarvex_providers_contracts_value_int32_new(7)),
       V(tarvex_providers_contracts_value_int64_new(G_MAXINT64)),
       V(tarvex_providers_contracts_value_uint8_new(1)),
       V(tarvex_providers_contracts_value_boolean_new(TRUE)), decimal("12.50"),
       V(tarvex_providers_contracts_value_money_new(0)),
       V(tarvex_providers_contracts_value_double_new(1e300)),
       V(tarvex_providers_contracts_value_float_new(3.25f)),
       V(tarvex_providers_contracts_value_date_new_dmy(1999, 12, 31)),
       V(tarvex_providers_contracts_value_time_new_hms(1, 2, 3.0000001)),
       date_time("+05:45", 2000, 1, 1, 0, 0, 0), str(control.c_str()), str("\"starts with a quote"),
       bytes("text bytes"), null()},
      {V(tarvex_providers_contracts_value_int32_new(8)), null(), null(), null(), null(), null(),
       null(), null(), null(), null(), null(), str("   blanks around   "),
       str("ends with a quote\""), null(), null()},
      // Markup of HTML and Markdown: a reader must get the text back, not
      // an element, an entity, a link, code or emphasis.
      {V(tarvex_providers_contracts_value_int32_new(9)), null(), null(), null(), null(), null(),
       null(), null(), null(), null(), null(), str(kMarkup), str("|"), null(), null()},
      {V(tarvex_providers_contracts_value_int32_new(10)), null(), null(), null(), null(), null(),
       null(), null(), null(), null(), null(), str("*"), str(kMarkdown), null(), null()},
  };
  // Expected texts in the same layout as rows. The money entries are std::nullopt placeholders
  // that the loop below overwrites. The others fix the export rules the tests hold: a double as
  // its shortest text with an exponent (1e300 as "1e+300"), binary as "0x" and hex, a UTC
  // date-time with no offset, and the time 01:02:03.0000001 as "01:02:03".
  std::vector<std::vector<Cell>> texts = {
      {"2147483647", "-9223372036854775808", "255", "1", "-12345678901234567890123456.789012345678",
       std::nullopt, "0.1", "1.5", "2024-02-29", "23:59:59.5", "2024-02-29 23:59:59.123456-08:00",
       "He said \"hi\", then left", "Grüße 😀 ∑", "0x00FF41",
       "6f9619ff-8b86-d011-b42d-00c04fc964ff"},
      {"-1", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt},
      {"0", "0", "0", "0", "0.0000000001", std::nullopt, "-1.7976931348623157e+308", "-0.25",
       "0001-01-01", "00:00:00", "9999-12-31 23:59:59.999999", "",
       "line one\r\nline two\nthree,\"four\"; -- x'); DROP TABLE t;--", "0x",
       "00000000-0000-0000-0000-000000000000"},
      {"7", "9223372036854775807", "1", "1", "12.50", std::nullopt, "1e+300", "3.25", "1999-12-31",
       "01:02:03", "2000-01-01 00:00:00+05:45", control, "\"starts with a quote",
       "0x74657874206279746573", std::nullopt},
      {"8", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt, std::nullopt, std::nullopt, "   blanks around   ",
       "ends with a quote\"", std::nullopt, std::nullopt},
      {"9", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt, std::nullopt, std::nullopt, kMarkup, "|", std::nullopt,
       std::nullopt},
      {"10", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt, std::nullopt, std::nullopt, std::nullopt, "*", kMarkdown, std::nullopt,
       std::nullopt},
  };
  // Each row is made by the model, filled cell by cell in column order, and only then appended.
  for (size_t r = 0; r < rows.size(); ++r) {
    auto row = adoptGRef(tarvex_providers_contracts_table_model_new_row(s.model.get()));
    for (size_t c = 0; c < rows[r].size(); ++c) {
      // Money is a double: its own shortest text is what must come back.
      if (kinds[c] == TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY &&
          !TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_NULL(rows[r][c]))
        texts[r][c] = value_text(rows[r][c]);
      tarvex_providers_contracts_row_model_set_value_at(row.get(), gint(c), rows[r][c]);
      // Releases the reference the value constructor returned. Each element of rows is released
      // here once, so rows holds no owned pointers after the loop.
      g_object_unref(rows[r][c]);
    }
    tarvex_providers_contracts_table_model_append(s.model.get(), row.get());
  }
  // Copied after the loop, so the three non-NULL money cells (in the rows with id 2147483647, 0
  // and 7) carry value_text's output instead of their std::nullopt placeholders.
  s.texts = texts;
  return s;
}

// Kept as strings so that no C++ parsing rounds or rejects them before a test uses them.
const std::vector<std::string> kEdgeNumbers = {
    "99999999999999999999",
    "9223372036854775808",
    "-9223372036854775809",
    "12345678901234567890123456789012345678",
    "12345678901234567890.123456789",
    "922337203685477.5807",
    "-922337203685477.5808",
    "1E-400",
    "1e400",
};

const std::vector<std::string> kEdgeTexts = {
    "a|",
    "|b",
    "||",
    "|",
    "a||b",
    "|||",
    "a|b",
    "",
    " ",
    "\"",
    "\"\"",
    "a\"b",
    "x,y",
    "line\nbreak",
    "cr\r\nlf",
    "<b>&amp;</b>",
    "*star* _under_ `tick` ~tilde~ [link](x) \\ back",
    "maria.anders@example.com",
    "2021-03-14 09:26:53.589",
    "a = b: c - d",
    "Grüße 😀",
    // An escape mark other than the quote (\ before "): at the end, before
    // a quote, alone and doubled.
    "ends in the escape\\",
    "escape \\\" before a quote",
    "\\",
    "\\\\\"",
};

// The third field counts the bytes before the first bad one: "caf" gives 3, and a text that starts
// with a bad sequence gives 0.
const std::vector<NotUtf8> kNotUtf8 = {
    {"Latin-1 bytes", "caf\xE9 cr\xE8me", 3},    {"a lone surrogate", "half \xED\xB0\x80 pair", 5},
    {"a high surrogate", "\xED\xA0\xBD", 0},     {"an overlong zero", "x\xC0\x80", 1},
    {"a cut sequence", "emoji \xF0\x9F\x98", 6},
};

// The first row is NULL beyond its id, the second fills every column, and the third holds empty
// strings. A reader that turns empty text into NULL, or NULL into empty text, fails on one of
// them. The names, repeats included, reach string_model unchanged.
Sample edge_columns_sample() {
  Sample s;
  s.names = {"n", "n", "Result", "Result", "xmlnsVersion", "xmlns", "n_2"};
  s.texts = {
      {"1", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"2", "second n", "count", "max", "1.0", "urn:x", "own n_2"},
      {"3", "", "0", "", "", "", ""},
  };
  s.model = string_model(s.names, s.texts);
  return s;
}

// Every column is STRING, and column i is named names[i] through the borrowed column list. A
// std::nullopt cell becomes the NULL value and any other cell a string value of its text. Each row
// gets as many values as its Cells vector holds.
GRef<Model> string_model(const std::vector<std::string>& names, const Cells& rows) {
  std::vector<DT> kinds(names.size(), TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING);
  auto model = adoptGRef(
      tarvex_providers_contracts_table_model_new_with_types(kinds.data(), gint(kinds.size())));
  auto* cols = GEE_LIST(tarvex_providers_contracts_table_model_get_columns(model.get()));
  for (size_t i = 0; i < names.size(); ++i) {
    auto col =
        adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(cols, gint(i))));
    tarvex_providers_contracts_column_model_set_name(col.get(), names[i].c_str());
  }
  for (const auto& cells : rows) {
    auto row = adoptGRef(tarvex_providers_contracts_table_model_new_row(model.get()));
    for (size_t c = 0; c < cells.size(); ++c) {
      Value* v = cells[c] ? str(cells[c]->c_str()) : null();
      tarvex_providers_contracts_row_model_set_value_at(row.get(), gint(c), v);
      // Releases the reference that str() or null() returned.
      g_object_unref(v);
    }
    tarvex_providers_contracts_table_model_append(model.get(), row.get());
  }
  return model;
}

// Reads the names in column order. The list is borrowed, and adoptGRef releases each element's own
// reference.
std::vector<std::string> names_of(Model* model) {
  std::vector<std::string> out;
  auto* cols = GEE_LIST(tarvex_providers_contracts_table_model_get_columns(model));
  for (gint i = 0; i < gee_collection_get_size(GEE_COLLECTION(cols)); ++i) {
    auto col = adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(cols, i)));
    out.push_back(tarvex_providers_contracts_column_model_get_name(col.get()));
  }
  return out;
}

// Reads every row to the width names_of reports, so each inner vector has one entry per column. A
// null pointer from get_value_at and a NULL value both become std::nullopt; every other value
// becomes its value_text.
Cells cells_of(Model* model) {
  Cells out;
  size_t width = names_of(model).size();
  auto* rows = GEE_LIST(tarvex_providers_contracts_table_model_get_rows(model));
  for (gint r = 0; r < gee_collection_get_size(GEE_COLLECTION(rows)); ++r) {
    auto row = adoptGRef(static_cast<TarvexProvidersContractsRowModel*>(gee_list_get(rows, r)));
    std::vector<Cell> cells;
    for (size_t c = 0; c < width; ++c) {
      auto v = adoptGRef(tarvex_providers_contracts_row_model_get_value_at(row.get(), gint(c)));
      if (!v || TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_NULL(v.get()))
        cells.emplace_back(std::nullopt);
      else
        cells.emplace_back(value_text(v.get()));
    }
    out.push_back(cells);
  }
  return out;
}

// Each call makes a new, empty folder in the system's temporary directory, with the XXXXXX
// replaced by a unique suffix; nothing removes it.
std::string temp_dir() {
  GUniqueStr dir(g_dir_make_tmp("data-test-XXXXXX", nullptr));
  return dir.get();
}

std::string read_file(const std::string& path) {
  gchar* contents = nullptr;
  gsize length = 0;
  // A file that cannot be read yields the text "<missing>". That differs from any expected
  // content, so a comparison fails instead of the test stopping.
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) return "<missing>";
  std::string out(contents, length);
  g_free(contents);
  return out;
}

void write_file(const std::string& path, const std::string& text) {
  g_file_set_contents(path.c_str(), text.data(), gssize(text.size()), nullptr);
}

std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  // A folder that cannot be opened leaves d null and the list empty.
  GDir* d = g_dir_open(dir.c_str(), 0, nullptr);
  while (const char* name = d ? g_dir_read_name(d) : nullptr) names.push_back(name);
  if (d) g_dir_close(d);
  // g_dir_read_name returns names in no fixed order and skips "." and "..". Sorting lets tests
  // compare with a literal vector.
  std::sort(names.begin(), names.end());
  return names;
}

// Saves the current limit, lowers only the soft limit for body, then restores both the limit and
// the old SIGXFSZ handler. An ASSERT failure returns before body runs.
void with_file_limit(rlim_t bytes, const std::function<void()>& body) {
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit fails
  // with EFBIG instead, and the tests expect that failure to be reported as an error.
  auto previous = signal(SIGXFSZ, SIG_IGN);
  // The hard limit stays as it was, so setting the old soft limit back afterwards is allowed.
  struct rlimit small = {bytes, old.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  body();
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
  signal(SIGXFSZ, previous);
}

// Starts argv[0] with all three standard streams piped, writes input, waits for the exit and
// returns standard output. status gets the exit code, or -1 when the program could not start or
// did not exit normally.
std::string run(const std::vector<std::string>& argv, int* status, const std::string& input) {
  std::vector<const char*> args;
  for (const auto& a : argv) args.push_back(a.c_str());
  // spawnv needs the argument array to end in a null pointer.
  args.push_back(nullptr);
  GUniqueError error;
  auto launcher = adoptGRef(g_subprocess_launcher_new(
      GSubprocessFlags(G_SUBPROCESS_FLAGS_STDIN_PIPE | G_SUBPROCESS_FLAGS_STDOUT_PIPE |
                       G_SUBPROCESS_FLAGS_STDERR_PIPE)));
  auto process = adoptGRef(g_subprocess_launcher_spawnv(launcher.get(), args.data(), error.out()));
  // A program that cannot start gives status -1, and the message of its start error is returned as
  // the output.
  if (!process) {
    if (status) *status = -1;
    return error->message;
  }
  GUniqueStr out, err;
  // communicate writes all of input, closes standard input and reads both pipes together until the
  // program ends, so a large text on either side cannot stall on a full pipe.
  g_subprocess_communicate_utf8(process.get(), input.c_str(), nullptr, out.out(), err.out(),
                                error.out());
  if (status)
    *status = g_subprocess_get_if_exited(process.get())
                  ? g_subprocess_get_exit_status(process.get())
                  : -1;
  std::string text = out ? out.get() : "";
  // Standard error is added only when a status pointer is given and the status is not 0, which
  // includes -1. A failing reader's traceback then shows in the test message, while a passing one
  // prints only its verdict.
  if (status && *status != 0 && err) text += err.get();
  return text;
}

// Uses the fixed path when it is executable, and otherwise the bare name for the launcher to find.
std::string python() {
  return g_file_test("/usr/bin/python3", G_FILE_TEST_IS_EXECUTABLE) ? "/usr/bin/python3"
                                                                    : "python3";
}

bool have_program(const char* name) {
  return tool_problem(name, {name, "--version"}).empty();
}

// The label names the module, and the check runs python() -c "import module", so the module must
// import in that same interpreter.
std::string python_problem(const char* module) {
  return tool_problem(std::string("python3 with ") + module,
                      {python(), "-c", std::string("import ") + module});
}

bool python_has(const char* module) {
  return python_problem(module).empty();
}

// Builds [[cell, ...], ...] with a JSON string for each text and null for each std::nullopt,
// written compactly.
std::string cells_json(const Cells& cells) {
  auto builder = adoptGRef(json_builder_new());
  json_builder_begin_array(builder.get());
  for (const auto& row : cells) {
    json_builder_begin_array(builder.get());
    for (const auto& cell : row) {
      if (cell)
        json_builder_add_string_value(builder.get(), cell->c_str());
      else
        json_builder_add_null_value(builder.get());
    }
    json_builder_end_array(builder.get());
  }
  json_builder_end_array(builder.get());
  // json_builder_get_root returns a new reference, which is released once the text is made.
  JsonNode* root = json_builder_get_root(builder.get());
  gchar* text = json_to_string(root, FALSE);
  json_node_unref(root);
  // json-glib leaves U+001F unescaped; strict readers refuse it.
  std::string raw = take(text), out;
  for (char c : raw) {
    if (c == '\x1f')
      out += "\\u001f";
    else
      out += c;
  }
  return out;
}

// Puts the key and value into the exporter's options map, replacing any earlier value of the same
// key.
void set_option(gpointer extractor, const char* key, const char* value) {
  GeeHashMap* options = tarvex_brevane_contracts_data_iexporter_get_options(EX(extractor));
  gee_abstract_map_set(GEE_ABSTRACT_MAP(options), key, value);
}

// Maps kind to its extractor. The five text formats are built with kind as their argument and the
// two SQL ones with none. Any kind other than the six named falls through to the UPDATE extractor.
GRef<GObject> extractor_of(const std::string& kind) {
  GRef<GObject> extractor;
  if (kind == "json")
    extractor =
        adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_json_extractor_new("json")));
  else if (kind == "csv")
    extractor =
        adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv")));
  else if (kind == "xml")
    extractor =
        adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_xml_extractor_new("xml")));
  else if (kind == "html")
    extractor =
        adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_html_extractor_new("html")));
  else if (kind == "md")
    extractor =
        adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_markdown_extractor_new("md")));
  else if (kind == "insert")
    extractor =
        adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_insert_extractor_new()));
  else
    extractor =
        adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_update_extractor_new()));
  // Every extractor gets the same TABLENAME, whatever its kind.
  set_option(extractor.get(), "TABLENAME", "[dbo].[T]");
  return extractor;
}

// The buffer starts as an allocated empty string that the export fills, and take() turns it into
// the returned std::string. The export's own return value is passed on through count.
std::string export_with(gpointer extractor, Model* model, gint* count, GError** error) {
  gchar* buffer = g_strdup("");
  gint n = tarvex_brevane_contracts_data_iexporter_export_to_text(EX(extractor), model, &buffer,
                                                                  nullptr, nullptr, error);
  if (count) *count = n;
  return take(buffer);
}

// The imported model is adopted; when loading fails, error says why.
GRef<Model> load_with(gpointer extractor, const std::string& text, GError** error) {
  return adoptGRef(tarvex_brevane_contracts_data_iimporter_load_from_text(
      IM(extractor), text.c_str(), nullptr, nullptr, error));
}

// Fails the test on any export error but still returns whatever text was written, so later checks
// can show it.
std::string ExtractorTest::export_text(Model* model, gint* count) {
  GUniqueError error;
  std::string text = export_with(extractor(), model, count, error.out());
  EXPECT_FALSE(error) << error->message;
  return text;
}

GRef<Model> ExtractorTest::load_text(const std::string& text, GError** error) {
  return load_with(extractor(), text, error);
}

// Exports the default sample (with controls) and expects one counted row per sample row. It then
// loads the text back through the same extractor and compares the names and every cell, NULLs
// included, with the sample's texts.
void ExtractorTest::expect_round_trip_of_every_kind() {
  Sample s = every_kind_sample();
  gint count = 0;
  std::string text = export_text(s.model.get(), &count);
  EXPECT_EQ(count, gint(s.texts.size()));
  auto loaded = load_text(text);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(names_of(loaded.get()), s.names);
  EXPECT_EQ(cells_of(loaded.get()), s.texts);
}

// text() walks a cell's children in order, adding each child's text (a line break for br) and then
// its tail, so markup inside a cell comes back as plain text. rows keeps th cells, so a header row
// is rows[0].
const char* const kHtmlRowsProgram =
    "import html5lib, json, sys\n"
    "doc = html5lib.parse(sys.stdin.read(), namespaceHTMLElements=False)\n"
    "def text(e):\n"
    "    out = e.text or ''\n"
    "    for c in e:\n"
    "        out += ('\\n' if c.tag == 'br' else text(c)) + (c.tail or '')\n"
    "    return out\n"
    "rows = [[text(c) for c in tr if c.tag in ('td', 'th')] for tr in doc.iter('tr')]\n";

// Returns the Python programs by kind. Each prints its rows as JSON text, the same form in which
// cells_json writes the expected cells.
std::vector<FormatReader> format_readers(const std::vector<std::string>& names) {
  std::string name_list;
  // Builds the body of a Python list of quoted names: {"id", "big"} gives 'id','big'.
  for (const auto& n : names) name_list += (name_list.empty() ? "" : ",") + ("'" + n + "'");
  // Drops rows[0], the header row, so only data rows are printed.
  const std::string html_rows = std::string(kHtmlRowsProgram) + "print(json.dumps(rows[1:]))\n";
  // The csv reader lifts the field size limit and reads with newline='', so a line break inside a
  // quoted field stays in its cell. The json reader reads the RECORDS array, and the xml reader
  // one child element per name, both in the order of names. md uses the same HTML program, so what
  // it reads must be HTML. The SQL kinds have no program.
  return {
      {"csv",
       "import csv, io, json, sys\n"
       "csv.field_size_limit(sys.maxsize)\n"
       "text = sys.stdin.buffer.read().decode('utf-8')\n"
       "print(json.dumps(list(csv.reader(io.StringIO(text, newline='')))[1:]))\n"},
      {"json",
       "import json, sys\n"
       "doc = json.loads(sys.stdin.buffer.read().decode('utf-8'))\n"
       "print(json.dumps([[str(r[n]) for n in [" +
           name_list + "]] for r in doc['RECORDS']]))\n"},
      {"xml",
       "import json, sys, xml.etree.ElementTree as ET\n"
       "root = ET.fromstring(sys.stdin.buffer.read())\n"
       "print(json.dumps([[r.find(n).text for n in [" +
           name_list + "]] for r in root]))\n"},
      {"html", html_rows},
      {"md", html_rows},
      {"insert", ""},
      {"update", ""},
  };
}

}  // namespace tarvex::test::data
