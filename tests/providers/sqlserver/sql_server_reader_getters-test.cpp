// The reader's typed getters against every column kind a SQL Server result
// holds: each getter gives the value of the columns it reads (narrower
// integers widened with their sign, get_string any value's text), and on
// any other column sets an error naming the column and both kinds and
// gives its default. Also: per-cell and informational lines are no
// warnings, so a host with fatal warnings reads time columns and logs in.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/providers/sqlserver/sqlserver-test.h"
#include "tests/support/expect-gerror.h"

namespace tarvex::test::sqlserver {
namespace {

#define DT_(name) TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_##name
using DT = TarvexProvidersContractsDataType;

// What a getter gave, as text: numbers in decimal (floating ones with four
// decimals), date-times in ISO 8601, bytes in hexadecimal, "(null)" for
// no text or date-time, "invalid" for a date left unset.
using Call = std::function<std::string(Reader*, guint16, GError**)>;

template <typename T>
std::string shown(T v) {
  return std::to_string(v);
}
std::string shown(gchar v) {
  return std::to_string(int(v));
}
std::string shown(double v) {
  char buffer[64];
  g_snprintf(buffer, sizeof buffer, "%.4f", v);
  return buffer;
}
std::string shown(float v) {
  return shown(double(v));
}
std::string shown(GDateTime* moment) {
  if (!moment) return "(null)";
  GUniqueStr text(g_date_time_format_iso8601(moment));
  g_date_time_unref(moment);
  return text.get();
}
std::string shown(gchar* text) {
  return take(text);
}
std::string shown_bytes(guint8* bytes, gint length) {
  if (!bytes) return "(null)/" + std::to_string(length);
  std::string out = "hex:";
  for (gint i = 0; i < length; i++) {
    char hex[3];
    g_snprintf(hex, sizeof hex, "%02X", bytes[i]);
    out += hex;
  }
  g_free(bytes);
  return out;
}

struct Getter {
  const char* name;
  DT reads;              // the kind the getter gives
  std::string fallback;  // what it gives with its error
  Call call;
};

// A getter's result shown as text.
template <auto get>
Call shown_call() {
  return [](Reader* r, guint16 i, GError** e) { return shown(get(r, i, e)); };
}
template <auto get>
Call bytes_call() {
  return [](Reader* r, guint16 i, GError** e) {
    gint length = -1;
    guint8* bytes = get(r, i, &length, e);
    return shown_bytes(bytes, length);
  };
}

const std::vector<Getter>& getters() {
  static const std::vector<Getter> all = {
      {"boolean", DT_(BOOLEAN), "false",
       [](Reader* r, guint16 i, GError** e) {
         return std::string(tarvex_providers_contracts_idata_reader_get_boolean(r, i, e) ? "true"
                                                                                         : "false");
       }},
      {"char", DT_(CHAR), "0", shown_call<tarvex_providers_contracts_idata_reader_get_char>()},
      {"int8", DT_(INT8), "-1", shown_call<tarvex_providers_contracts_idata_reader_get_int8>()},
      {"uint8", DT_(UINT8), "0", shown_call<tarvex_providers_contracts_idata_reader_get_uint8>()},
      {"int16", DT_(INT16), "-1", shown_call<tarvex_providers_contracts_idata_reader_get_int16>()},
      {"uint16", DT_(UINT16), "0",
       shown_call<tarvex_providers_contracts_idata_reader_get_uint16>()},
      {"int32", DT_(INT32), "-1", shown_call<tarvex_providers_contracts_idata_reader_get_int32>()},
      {"uint32", DT_(UINT32), "0",
       shown_call<tarvex_providers_contracts_idata_reader_get_uint32>()},
      {"int64", DT_(INT64), "-1", shown_call<tarvex_providers_contracts_idata_reader_get_int64>()},
      {"uint64", DT_(UINT64), "0",
       shown_call<tarvex_providers_contracts_idata_reader_get_uint64>()},
      {"decimal", DT_(DECIMAL), "-1.0000",
       shown_call<tarvex_providers_contracts_idata_reader_get_decimal>()},
      {"money", DT_(MONEY), "-1.0000",
       shown_call<tarvex_providers_contracts_idata_reader_get_money>()},
      {"float", DT_(FLOAT), "-1.0000",
       shown_call<tarvex_providers_contracts_idata_reader_get_float>()},
      {"double", DT_(DOUBLE), "-1.0000",
       shown_call<tarvex_providers_contracts_idata_reader_get_double>()},
      {"date", DT_(DATE), "invalid",
       [](Reader* r, guint16 i, GError** e) {
         GDate date;
         g_date_set_dmy(&date, 1, G_DATE_JANUARY, 2000);  // must not stay
         tarvex_providers_contracts_idata_reader_get_date(r, i, &date, e);
         if (!g_date_valid(&date)) return std::string("invalid");
         char text[16];
         g_date_strftime(text, sizeof text, "%Y-%m-%d", &date);
         return std::string(text);
       }},
      {"time", DT_(TIME), "(null)", shown_call<tarvex_providers_contracts_idata_reader_get_time>()},
      {"datetime", DT_(DATETIME), "(null)",
       shown_call<tarvex_providers_contracts_idata_reader_get_datetime>()},
      {"timestamp", DT_(TIMESTAMP), "(null)",
       shown_call<tarvex_providers_contracts_idata_reader_get_timestamp>()},
      {"timespan", DT_(TIMESPAN), "0",
       shown_call<tarvex_providers_contracts_idata_reader_get_timespan>()},
      {"string", DT_(STRING), "(null)",
       shown_call<tarvex_providers_contracts_idata_reader_get_string>()},
      {"string16", DT_(WSTRING), "(null)",
       shown_call<tarvex_providers_contracts_idata_reader_get_string16>()},
      {"guid", DT_(UUID), "(null)", shown_call<tarvex_providers_contracts_idata_reader_get_guid>()},
      {"enum", DT_(ENUM), "(null)", shown_call<tarvex_providers_contracts_idata_reader_get_enum>()},
      {"flag", DT_(FLAGS), "(null)",
       shown_call<tarvex_providers_contracts_idata_reader_get_flag>()},
      {"set", DT_(SET), "(null)", shown_call<tarvex_providers_contracts_idata_reader_get_set>()},
      {"xml", DT_(XML), "(null)", shown_call<tarvex_providers_contracts_idata_reader_get_xml>()},
      {"json", DT_(JSON), "(null)", shown_call<tarvex_providers_contracts_idata_reader_get_json>()},
      {"geometry", DT_(GEOMETRY), "(null)",
       shown_call<tarvex_providers_contracts_idata_reader_get_geometry>()},
      {"geography", DT_(GEOGRAPHY), "(null)",
       shown_call<tarvex_providers_contracts_idata_reader_get_geography>()},
      {"binary", DT_(BINARY), "(null)/0",
       bytes_call<tarvex_providers_contracts_idata_reader_get_binary>()},
      {"object", DT_(OBJECT), "(null)/0",
       bytes_call<tarvex_providers_contracts_idata_reader_get_object>()},
      {"variant", DT_(VARIANT), "(null)",
       [](Reader* r, guint16 i, GError** e) {
         auto value = adoptGRef(tarvex_providers_contracts_idata_reader_get_variant(r, i, e));
         return value ? take(tarvex_providers_contracts_value_object_to_string(value.get()))
                      : std::string("(null)");
       }},
  };
  return all;
}

struct ColumnCase {
  const char* name;
  const char* type;
  const char* cell;
  DT kind;           // the column's kind, named by the errors
  std::string text;  // get_string, get_string16 and get_variant
  // Every other getter that reads the column, with what it gives; the
  // getters not listed set their error.
  std::map<std::string, std::string> reads;
};

const std::string kName = "Ann \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";  // Ann 日本 😀

const std::vector<ColumnCase>& columns() {
  static const std::vector<ColumnCase> all = {
      // Integers: the getters of the same width or wider, with the sign.
      {"c_int", "int", "-70000", DT_(INT32), "-70000", {{"int32", "-70000"}, {"int64", "-70000"}}},
      {"c_bigint",
       "bigint",
       "-9223372036854775808",
       DT_(INT64),
       "-9223372036854775808",
       {{"int64", "-9223372036854775808"}}},
      {"c_smallint",
       "smallint",
       "-300",
       DT_(INT16),
       "-300",
       {{"int16", "-300"}, {"int32", "-300"}, {"int64", "-300"}}},
      // Unsigned: into every wider getter, and the unsigned ones of its width.
      {"c_tinyint",
       "tinyint",
       "255",
       DT_(UINT8),
       "255",
       {{"uint8", "255"},
        {"int16", "255"},
        {"uint16", "255"},
        {"int32", "255"},
        {"uint32", "255"},
        {"int64", "255"},
        {"uint64", "255"}}},
      {"c_bit", "bit", "1", DT_(BOOLEAN), "true", {{"boolean", "true"}}},
      {"c_decimal",
       "decimal(18,4)",
       "-12345.6789",
       DT_(DECIMAL),
       "-12345.6789",
       {{"decimal", "-12345.6789"}}},
      // Money at its lower limit: also a decimal.
      {"c_money",
       "money",
       "-922337203685.4775",
       DT_(MONEY),
       "-922337203685.4775",
       {{"money", "-922337203685.4775"}, {"decimal", "-922337203685.4775"}}},
      {"c_float", "float", "2.25", DT_(DOUBLE), "2.25", {{"double", "2.2500"}}},
      // A real is a double too, exactly.
      {"c_real", "real", "1.5", DT_(FLOAT), "1.5", {{"float", "1.5000"}, {"double", "1.5000"}}},
      {"c_date",
       "date",
       "2024-02-29",
       DT_(DATE),
       "2024-02-29",
       {{"date", "2024-02-29"},
        {"datetime", "2024-02-29T00:00:00Z"},
        {"timestamp", "2024-02-29T00:00:00Z"},
        {"timespan", "1709164800"}}},
      {"c_time",
       "time(7)",
       "13:14:15.1234567",
       DT_(TIME),
       "13:14:15.123456",
       {{"time", "1970-01-01T13:14:15.123456Z"}}},
      // datetime on its 1/300 s ticks.
      {"c_datetime",
       "datetime",
       "2024-02-29 10:00:00.997",
       DT_(DATETIME),
       "2024-02-29 10:00:00.997",
       {{"date", "2024-02-29"},
        {"time", "1970-01-01T10:00:00.997000Z"},
        {"datetime", "2024-02-29T10:00:00.997000Z"},
        {"timestamp", "2024-02-29T10:00:00.997000Z"},
        {"timespan", "1709200800"}}},
      {"c_datetime2",
       "datetime2(7)",
       "2024-02-29 23:59:59.9999999",
       DT_(DATETIME),
       "2024-02-29 23:59:59.999999",
       {{"date", "2024-02-29"},
        {"time", "1970-01-01T23:59:59.999999Z"},
        {"datetime", "2024-02-29T23:59:59.999999Z"},
        {"timestamp", "2024-02-29T23:59:59.999999Z"},
        {"timespan", "1709251199"}}},
      // A negative offset and 100 ns: the wall-clock time at the offset,
      // and the instant (20:44:15 UTC) for the seconds since the epoch.
      {"c_datetimeoffset",
       "datetimeoffset(7)",
       "2024-02-29 13:14:15.1234567 -07:30",
       DT_(DATETIME),
       "2024-02-29 13:14:15.123456 -07:30",
       {{"date", "2024-02-29"},
        {"time", "1970-01-01T13:14:15.123456Z"},
        {"datetime", "2024-02-29T13:14:15.123456-07:30"},
        {"timestamp", "2024-02-29T13:14:15.123456-07:30"},
        {"timespan", "1709239455"}}},
      // Texts: also as XML or JSON text.
      {"c_nvarchar",
       "nvarchar(20)",
       kName.c_str(),
       DT_(STRING),
       kName,
       {{"xml", kName}, {"json", kName}}},
      {"c_varchar", "varchar(10)", "Ann", DT_(STRING), "Ann", {{"xml", "Ann"}, {"json", "Ann"}}},
      {"c_varbinary",
       "varbinary(10)",
       "0xC0FFEE",
       DT_(BINARY),
       "C0FFEE",
       {{"binary", "hex:C0FFEE"}, {"object", "hex:C0FFEE"}}},
      {"c_uniqueidentifier",
       "uniqueidentifier",
       "6F9619FF-8B86-D011-B42D-00C04FC964FF",
       DT_(UUID),
       "6F9619FF-8B86-D011-B42D-00C04FC964FF",
       {{"guid", "6F9619FF-8B86-D011-B42D-00C04FC964FF"}}},
  };
  return all;
}

std::string nick(DT kind) {
  return take(tarvex_providers_contracts_data_type_to_string(kind));
}

// The word stands alone in the text ("int32" is not found in "uint32").
bool has_word(const std::string& text, const std::string& word) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    bool starts = at == 0 || !g_ascii_isalnum(text[at - 1]);
    size_t end = at + word.size();
    bool ends = end == text.size() || !g_ascii_isalnum(text[end]);
    if (starts && ends) return true;
  }
  return false;
}

class ReaderGetters : public ProviderTest {
 protected:
  // A reader on the row of every column kind, then (nullable) a row of NULLs.
  GRef<Reader> read_all(bool with_nulls) {
    std::vector<tds::Column> cols;
    tds::Row values, nulls;
    for (const auto& c : columns()) {
      cols.push_back({c.name, c.type, with_nulls});
      values.push_back(std::string(c.cell));
      nulls.push_back(std::nullopt);
    }
    auto& rule = server_.on_batch("SELECT getters").result(cols).row(values);
    if (with_nulls) rule.row(nulls);
    auto reader = adoptGRef(tarvex_providers_contracts_iprovider_execute_reader(
        as_provider(provider_.get()), "SELECT getters", error_.out()));
    EXPECT_NE(reader.get(), nullptr) << error_->message;
    return reader;
  }
};

TEST_F(ReaderGetters, EveryGetterOnEveryColumnKind) {
  open();
  auto reader = read_all(false);
  ASSERT_TRUE(reader);
  GUniqueError error;
  ASSERT_TRUE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  for (size_t i = 0; i < columns().size(); i++) {
    const auto& column = columns()[i];
    SCOPED_TRACE(column.type);
    ASSERT_EQ(tarvex_providers_contracts_idata_reader_get_data_type(reader.get(), guint16(i),
                                                                    error.out()),
              column.kind);
    for (const auto& getter : getters()) {
      SCOPED_TRACE(std::string("get_") + getter.name);
      GUniqueError got_error;
      std::string got = getter.call(reader.get(), guint16(i), got_error.out());
      std::string name = getter.name;
      auto read = column.reads.find(name);
      if (name == "string" || name == "string16" || name == "variant") {
        EXPECT_FALSE(got_error) << got_error->message;
        EXPECT_EQ(got, column.text);
        EXPECT_TRUE(g_utf8_validate(got.data(), gssize(got.size()), nullptr));
      } else if (read != column.reads.end()) {
        EXPECT_FALSE(got_error) << got_error->message;
        EXPECT_EQ(got, read->second);
      } else {
        ASSERT_TRUE(got_error) << "gave " << got;
        EXPECT_GERROR(got_error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
        std::string message = got_error->message;
        // Names the getter, the column and both kinds.
        EXPECT_TRUE(has_word(message, "get_" + name)) << message;
        EXPECT_NE(message.find(std::string("\"") + column.name + "\""), std::string::npos)
            << message;
        EXPECT_TRUE(has_word(message, nick(column.kind))) << message;
        EXPECT_TRUE(has_word(message, nick(getter.reads))) << message;
        EXPECT_EQ(got, getter.fallback);
      }
    }
  }
  // The per-cell trace lines are debug lines.
  drop_quiet_logs();
}

// The examples a new user met: the text of every value, and no int32 made
// of the bytes of a text.
TEST_F(ReaderGetters, FirstRowOfAQuery) {
  server_.on_batch("SELECT id, name, balance, born")
      .result(
          {{"id", "int"}, {"name", "nvarchar(20)"}, {"balance", "decimal(12,2)"}, {"born", "date"}})
      .row({"-70000", "Ann", "1234.50", "1990-05-17"});
  open();
  auto reader = adoptGRef(tarvex_providers_contracts_iprovider_execute_reader(
      as_provider(provider_.get()), "SELECT id, name, balance, born", error_.out()));
  ASSERT_TRUE(reader) << error_->message;
  GUniqueError error;
  ASSERT_TRUE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  const char* texts[] = {"-70000", "Ann", "1234.50", "1990-05-17"};
  for (guint16 i = 0; i < 4; i++)
    EXPECT_EQ(
        take(tarvex_providers_contracts_idata_reader_get_string(reader.get(), i, error.out())),
        texts[i]);
  EXPECT_FALSE(error);
  EXPECT_EQ(tarvex_providers_contracts_idata_reader_get_int64(reader.get(), 0, error.out()),
            -70000);
  EXPECT_FALSE(error);
  EXPECT_EQ(tarvex_providers_contracts_idata_reader_get_int32(reader.get(), 1, error.out()), -1);
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->message, "get_int32: column 1 \"name\" holds string values, not int32.");
  error.reset();
  // A position past the last column is an error too, not a db-lib complaint
  // nor a NULL that is not there.
  EXPECT_EQ(take(tarvex_providers_contracts_idata_reader_get_string(reader.get(), 4, error.out())),
            "(null)");
  EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
  error.reset();
  EXPECT_FALSE(tarvex_providers_contracts_idata_reader_is_null(reader.get(), 4, error.out()));
  EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
  error.reset();
  EXPECT_EQ(take(tarvex_providers_contracts_idata_reader_get_name(reader.get(), 4, error.out())),
            "(null)");
  EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
  error.reset();
  auto value =
      adoptGRef(tarvex_providers_contracts_idata_reader_get_value(reader.get(), 4, error.out()));
  EXPECT_EQ(value.get(), nullptr);
  EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
  error.reset();
  // The last column is still there.
  EXPECT_EQ(take(tarvex_providers_contracts_idata_reader_get_name(reader.get(), 3, error.out())),
            "born");
  EXPECT_FALSE(error);
}

// NULL beside empty: the text getters give "" for both, a getter of the
// column's kind its zero, and a mismatch stays an error whatever the cell.
TEST_F(ReaderGetters, NullCellsAndEmptyTexts) {
  open();
  auto reader = read_all(true);
  ASSERT_TRUE(reader);
  GUniqueError error;
  ASSERT_TRUE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  ASSERT_TRUE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  for (size_t i = 0; i < columns().size(); i++) {
    SCOPED_TRACE(columns()[i].type);
    EXPECT_TRUE(
        tarvex_providers_contracts_idata_reader_is_null(reader.get(), guint16(i), error.out()));
    EXPECT_EQ(take(tarvex_providers_contracts_idata_reader_get_string(reader.get(), guint16(i),
                                                                      error.out())),
              "");
    EXPECT_FALSE(error);
    bool is_bit = columns()[i].kind == DT_(BOOLEAN);
    GUniqueError mismatch;
    tarvex_providers_contracts_idata_reader_get_boolean(reader.get(), guint16(i), mismatch.out());
    EXPECT_EQ(bool(mismatch), !is_bit);
  }
  EXPECT_EQ(tarvex_providers_contracts_idata_reader_get_int32(reader.get(), 0, error.out()), 0);
  EXPECT_FALSE(error);

  server_.on_batch("SELECT empty")
      .result({{"e", "nvarchar(5)", true}})
      .row({""})
      .row({std::nullopt});
  reader = adoptGRef(tarvex_providers_contracts_iprovider_execute_reader(
      as_provider(provider_.get()), "SELECT empty", error_.out()));
  ASSERT_TRUE(reader);
  for (bool null : {false, true}) {
    ASSERT_TRUE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
    EXPECT_EQ(tarvex_providers_contracts_idata_reader_is_null(reader.get(), 0, error.out()), null);
    EXPECT_EQ(
        take(tarvex_providers_contracts_idata_reader_get_string(reader.get(), 0, error.out())), "");
  }
  EXPECT_FALSE(error);
}

// GLib test programs make warnings fatal, and so may a host: a login (with
// the server's informational "changed database context") and reading time
// columns, row by row and as a table, must then run to the end.
class FatalWarnings {
 public:
  FatalWarnings()
      : saved_(g_log_set_always_fatal(
            GLogLevelFlags(G_LOG_FATAL_MASK | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL))) {}
  ~FatalWarnings() { g_log_set_always_fatal(saved_); }
  FatalWarnings(const FatalWarnings&) = delete;
  FatalWarnings& operator=(const FatalWarnings&) = delete;

 private:
  GLogLevelFlags saved_;
};

TEST_F(ReaderGetters, TimeColumnsAndLoginUnderFatalWarnings) {
  server_.on_batch("SELECT times")
      .result({{"t", "time(7)"}, {"dto", "datetimeoffset(7)"}})
      .row({"00:00:00", "2024-02-29 13:14:15.1234567 -07:30"})
      .row({"23:59:59.9999999", "0001-01-01 00:00:00 +14:00"});
  auto description = server_description(server_);
  FatalWarnings fatal;
  tarvex_providers_contracts_iprovider_open(as_provider(provider_.get()), description.get(), "",
                                            error_.out());
  ASSERT_FALSE(error_) << error_->message;
  // The server's informational messages are at debug level.
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "msgno=5701"));

  auto table = model("SELECT times");
  ASSERT_TRUE(table) << error_->message;
  EXPECT_EQ(text_at(table.get(), 0, 1), "23:59:59.999999");

  auto reader = adoptGRef(tarvex_providers_contracts_iprovider_execute_reader(
      as_provider(provider_.get()), "SELECT times", error_.out()));
  ASSERT_TRUE(reader);
  GUniqueError error;
  while (tarvex_providers_contracts_idata_reader_read(reader.get(), error.out())) {
    shown(tarvex_providers_contracts_idata_reader_get_time(reader.get(), 0, error.out()));
    tarvex_providers_contracts_idata_reader_get_timespan(reader.get(), 1, error.out());
    auto value =
        adoptGRef(tarvex_providers_contracts_idata_reader_get_value(reader.get(), 0, error.out()));
  }
  EXPECT_FALSE(error);
  // Each cell left its trace at debug level only.
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "reader:173: get_time: 0"));
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "reader:201: get_timespan: 1"));
  for (const auto& record : captured_logs())
    EXPECT_FALSE(record.level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) << record.message;
}

}  // namespace
}  // namespace tarvex::test::sqlserver
