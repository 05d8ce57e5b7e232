// The data diff on tables read through db-lib from a scripted server (the
// cells a provider keeps), values and keys of every kind at their edges,
// keys under the target column's collation; and the user-data
// synchroniser comparing values as the target stores them.
#include <map>

#include "providers/contracts/table-cells-private.h"
#include "providers/contracts/value-text-private.h"
#include "providers/fenrow.h"
#include "tests/brevane/transform/transform-test.h"
#include "tests/support/tsql-literal.h"

namespace tarvex::test::transform {
namespace {

using namespace std::string_literals;
using std::nullopt;
using TableModel = TarvexProvidersContractsTableModel;
using RowModel = TarvexProvidersContractsRowModel;
using Value = TarvexProvidersContractsValueObject;
using Cells = std::vector<std::optional<std::string>>;

struct Outcome {
  int code = 0;
  // Per row of the patch: its version and its values' texts.
  std::vector<std::pair<int, std::vector<std::string>>> rows;
  int count(int version) const {
    int n = 0;
    for (const auto& row : rows) n += row.first == version;
    return n;
  }
};

std::string text_of(Value* value) {
  if (!value || tarvex_providers_contracts_value_object_get_is_null(value)) return "NULL";
  if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_BINARY(value)) {
    GUniqueStr hex(tarvex_providers_contracts_value_binary_to_hexadecimal(
        reinterpret_cast<TarvexProvidersContractsValueBinary*>(value)));
    return "0x" + std::string(hex ? hex.get() : "");
  }
  std::string out;
  tarvex::values::value_text(value, out);
  return out;
}

class DataCompareTest : public TransformTest {
 protected:
  // A table of `columns` holding `rows`, read through db-lib from the
  // source (or target) server, with the key columns `keys`.
  GRef<TableModel> read(bool source, const std::vector<tds::Column>& columns,
                        const std::vector<Cells>& rows, const std::vector<std::string>& keys) {
    const std::string query = "SELECT * FROM read_" + std::to_string(++reads_);
    auto& rule = (source ? source_server_ : target_server_).on_batch(query).result(columns);
    for (const auto& row : rows) rule.row(row);
    GError* error = nullptr;
    auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
        source ? this->source() : target(), query.c_str(), 0, &error));
    EXPECT_EQ(error, nullptr) << error->message;
    if (!keys.empty()) {
      std::vector<char*> names;
      for (const auto& k : keys) names.push_back(g_strdup(k.c_str()));
      names.push_back(nullptr);
      g_object_set_data_full(G_OBJECT(model.get()), "KEYS",
                             g_memdup2(names.data(), names.size() * sizeof(char*)),
                             (GDestroyNotify)g_strfreev);
    }
    return model;
  }

  static void set_column_text(TableModel* table, guint column, const char* key, const char* text) {
    GeeArrayList* columns = tarvex_providers_contracts_table_model_get_columns(table);
    auto c = adoptGRef(
        static_cast<GObject*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(columns), gint(column))));
    g_object_set_data_full(c.get(), key, g_strdup(text), g_free);
  }

  Outcome diff(TableModel* source, TableModel* target) {
    auto patcher = adoptGRef(tarvex_brevane_transform_patcher_new());
    TableModel* patched = nullptr;
    Outcome out;
    out.code =
        tarvex_brevane_transform_patcher_diff_data_table(patcher.get(), source, target, &patched);
    auto owned = adoptGRef(patched);
    if (!patched) return out;
    const guint n = g_list_model_get_n_items(G_LIST_MODEL(patched));
    for (guint i = 0; i < n; ++i) {
      auto row = adoptGRef(static_cast<RowModel*>(g_list_model_get_item(G_LIST_MODEL(patched), i)));
      std::vector<std::string> texts;
      GeeArrayList* values = tarvex_providers_contracts_row_model_get_values(row.get());
      const gint width = gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(values));
      for (gint c = 0; c < width; ++c) {
        auto v = adoptGRef(tarvex_providers_contracts_row_model_get_value_at(row.get(), c));
        texts.push_back(text_of(v.get()));
      }
      out.rows.push_back({int(tarvex_providers_contracts_row_model_get_version(row.get())), texts});
    }
    return out;
  }

  int reads_ = 0;
};

// Every value compared by what it holds: bytes past a zero byte and of
// every length, numbers to their last digit, moments to their offset,
// texts past a U+0000, NULL apart from an empty value.
TEST_F(DataCompareTest, ValuesAreComparedByWhatTheyHold) {
  struct Case {
    std::string type;
    std::optional<std::string> source, target;
    bool differ;
    // The target's type, where the value travels as a text.
    const char* stored = nullptr;
  };
  const std::string max38(38, '9');
  const Case cases[] = {
      {"nvarchar(40)", "2020-01-01T10:00:00.1234567", "2020-01-01T10:00:00.1234568", true,
       "datetime2(7)"},
      {"nvarchar(40)", "2020-01-01T10:00:00.1234567", "2020-01-01 10:00:00.1234567", false,
       "datetime2(7)"},
      {"nvarchar(40)", "2020-01-01 10:00:00.1234567 +01:00", "2020-01-01 09:00:00.1234567 +00:00",
       true, "datetimeoffset(7)"},
      {"nvarchar(40)", "2020-01-01T10:00:00.003", "2020-01-01T10:00:00.002", false, "datetime"},
      {"nvarchar(40)", "2020-01-01T10:00:00.003", "2020-01-01T10:00:00.006", true, "datetime"},
      {"nvarchar(40)", "1.50", "1.5", false, "decimal(18,2)"},
      {"nvarchar(40)", max38, max38.substr(0, 37) + "8", true, "decimal(38,0)"},
      {"nvarchar(40)", "-0.00", "0.00", false, "decimal(18,2)"},
      // A char(n) or binary(n) target pads what it stores.
      {"nvarchar(40)", "a", "a   ", false, "nchar"},
      {"nvarchar(40)", "a", "a   ", true, "nvarchar"},
      {"nvarchar(40)", " a", "a ", true, "char"},
      {"nvarchar(40)", "", "   ", false, "nchar"},
      {"nvarchar(40)", " ", "", false, "char"},
      {"varbinary(8)", "0x01", "0x0100", false, "binary"},
      {"varbinary(8)", "0x01", "0x0101", true, "binary"},
      {"varbinary(8)", "0x", "0x0000", false, "binary"},
      {"varbinary(8)", "0x01", "0x0100", true, "varbinary"},
      {"binary(4)", "0x00000001", "0x00000002", true},
      {"binary(4)", "0x00000001", "0x00000001", false},
      {"binary(4)", "0x00000000", nullopt, true},
      {"varbinary(8)", "0x00FF", "0x0011", true},
      {"varbinary(8)", "0x01", "0x0100", true},
      {"varbinary(8)", "0x0100", "0x0100", false},
      {"varbinary(8)", "0x", nullopt, true},
      {"varbinary(8)", "0x00", "0x", true},
      {"decimal(38,0)", max38, max38.substr(0, 37) + "8", true},
      {"decimal(38,0)", max38, max38, false},
      {"decimal(38,0)", "-" + max38, max38, true},
      {"decimal(38,10)", "-0.0000000001", "0.0000000000", true},
      {"decimal(38,10)", "0.0000000001", "0.0000000001", false},
      {"money", "922337203685477.5807", "922337203685477.5806", true},
      {"money", "-922337203685477.5808", "-922337203685477.5808", false},
      {"money", "0.0001", "0.0000", true},
      {"bigint", "9007199254740993", "9007199254740992", true},
      {"bigint", "9007199254740993", "9007199254740993", false},
      {"bigint", "-9223372036854775808", "9223372036854775807", true},
      {"float", "0.1", "0.1", false},
      {"float", "0.30000000000000004", "0.3", true},
      {"datetimeoffset(7)", "2020-01-01 10:00:00.000001 +01:00",
       "2020-01-01 09:00:00.000001 +00:00", true},
      {"datetimeoffset(7)", "2020-01-01 10:00:00.000001 +01:00",
       "2020-01-01 10:00:00.000001 +01:00", false},
      {"datetime2(7)", "2020-01-01 10:00:00.000001", "2020-01-01 10:00:00.000002", true},
      {"nvarchar(20)", "a\0b"s, "a\0c"s, true},
      {"nvarchar(20)", "a"s, "a\0"s, true},
      {"nvarchar(20)", "a\0b"s, "a\0b"s, false},
      {"nvarchar(20)", "", nullopt, true},
      {"nvarchar(20)", "a", "a ", true},
      {"nvarchar(20)", "a", "A", true},
      {"uniqueidentifier", "6F9619FF-8B86-D011-B42D-00C04FC964FF",
       "6F9619FF-8B86-D011-B42D-00C04FC964FE", true},
      {"bit", "1", "0", true},
  };
  for (const Case& c : cases) {
    const std::vector<tds::Column> columns = {{"id", "int"}, {"v", c.type, true}};
    auto source = read(true, columns, {{"1", c.source}}, {"id"});
    auto target = read(false, columns, {{"1", c.target}}, {"id"});
    if (c.stored) set_column_text(target.get(), 1, "TYPE", c.stored);
    const Outcome out = diff(source.get(), target.get());
    EXPECT_EQ(out.code, c.differ ? 8 : 1) << c.type << " " << c.source.value_or("NULL");
    EXPECT_EQ(out.count(8), c.differ ? 1 : 0) << c.type;
    EXPECT_EQ(out.count(4) + out.count(2), 0) << c.type;
  }
}

// Two results compared with no target catalog to say how values are kept:
// numbers of different scales on each side are equal where they are the
// same number, whatever zeros end them.
TEST_F(DataCompareTest, NumbersOfDifferentScalesAreTheSameNumber) {
  struct Case {
    const char* source_type;
    const char* source;
    const char* target_type;
    const char* target;
    bool differ;
  } cases[] = {
      {"decimal(18,4)", "1.5000", "decimal(18,2)", "1.50", false},
      {"decimal(18,4)", "10.0000", "decimal(18,0)", "10", false},
      {"decimal(18,4)", "1.5001", "decimal(18,2)", "1.50", true},
      {"decimal(18,4)", "100.0000", "decimal(18,0)", "10", true},
  };
  for (const Case& c : cases) {
    auto source = read(true, {{"id", "int"}, {"v", c.source_type}}, {{"1", c.source}}, {"id"});
    auto target = read(false, {{"id", "int"}, {"v", c.target_type}}, {{"1", c.target}}, {"id"});
    const Outcome out = diff(source.get(), target.get());
    EXPECT_EQ(out.count(8), c.differ ? 1 : 0) << c.source << " / " << c.target;
  }
}

// Keys of every kind matched by what they hold: a binary key past its
// zero bytes, numbers to their last digit, texts past a U+0000, NULL
// apart from an empty text. A matched row with another value is an
// update; an unmatched one is an insert and a delete.
TEST_F(DataCompareTest, KeysAreMatchedByWhatTheyHold) {
  struct Case {
    std::string type;
    Cells source, target;
    int updated, inserted, deleted;
  };
  const std::string max38(38, '9');
  const Case cases[] = {
      {"binary(4)", {"0x00000001"}, {"0x00000002"}, 0, 1, 1},
      {"binary(4)", {"0x00000001", "0x00000002"}, {"0x00000002", "0x00000001"}, 2, 0, 0},
      {"binary(4)", {"0x00000100", "0x00010000"}, {"0x00010000", "0x00000100"}, 2, 0, 0},
      // The server pads the shorter bytes with zeros to compare keys.
      {"varbinary(4)", {"0x01"}, {"0x0100"}, 1, 0, 0},
      {"varbinary(4)", {"0x0001"}, {"0x01"}, 0, 1, 1},
      {"varbinary(4)", {"0x01", "0x0101"}, {"0x0101", "0x010000"}, 2, 0, 0},
      // datetimeoffset keys by their instant.
      {"datetimeoffset(7)",
       {"2020-01-01 10:00:00 +01:00"},
       {"2020-01-01 09:00:00 +00:00"},
       1,
       0,
       0},
      {"datetimeoffset(7)",
       {"2020-01-01 10:00:00 +01:00"},
       {"2020-01-01 10:00:00 +00:00"},
       0,
       1,
       1},
      {"varbinary(4)", {"0x00FF"}, {"0x0011"}, 0, 1, 1},
      {"bigint", {"9007199254740993"}, {"9007199254740992"}, 0, 1, 1},
      {"bigint", {"-1", "9007199254740993"}, {"-1", "9007199254740993"}, 2, 0, 0},
      {"decimal(38,0)", {max38}, {max38.substr(0, 37) + "8"}, 0, 1, 1},
      {"decimal(38,0)", {"-" + max38, max38}, {"-" + max38, max38}, 2, 0, 0},
      {"nvarchar(10)", {"a\0b"s}, {"a\0c"s}, 0, 1, 1},
      {"nvarchar(10)", {"a\0b"s}, {"a\0b"s}, 1, 0, 0},
      {"nvarchar(10)", {""}, {nullopt}, 0, 1, 1},
      {"uniqueidentifier",
       {"6F9619FF-8B86-D011-B42D-00C04FC964FF"},
       {"6F9619FF-8B86-D011-B42D-00C04FC964FF"},
       1,
       0,
       0},
  };
  for (const Case& c : cases) {
    const std::vector<tds::Column> columns = {{"k", c.type, true}, {"v", "int"}};
    std::vector<Cells> source_rows, target_rows;
    for (const auto& k : c.source) source_rows.push_back({k, "1"});
    for (const auto& k : c.target) target_rows.push_back({k, "2"});
    auto source = read(true, columns, source_rows, {"k"});
    auto target = read(false, columns, target_rows, {"k"});
    const Outcome out = diff(source.get(), target.get());
    EXPECT_EQ(out.count(8), c.updated) << c.type << " " << c.source[0].value_or("NULL");
    EXPECT_EQ(out.count(4), c.inserted) << c.type << " " << c.source[0].value_or("NULL");
    EXPECT_EQ(out.count(2), c.deleted) << c.type << " " << c.source[0].value_or("NULL");
  }
}

// datetimeoffset keys keep their fraction of a second and their offset:
// rows a fraction apart are different rows, each matched with the target
// row of the same instant and never with its neighbour.
TEST_F(DataCompareTest, MomentKeysAFractionApartAreDifferentRows) {
  struct Case {
    std::string type;
    std::vector<std::string> source;  // keys of rows valued 1, 2, ...
    std::vector<std::string> target;  // keys of rows holding the source's value
    std::vector<std::string> inserted;
  };
  const Case cases[] = {
      {"datetimeoffset(7)",
       {"2020-01-01 10:00:00.1 +01:00", "2020-01-01 10:00:00.2 +01:00"},
       {"2020-01-01 10:00:00.2 +01:00"},
       {"2020-01-01 10:00:00.1 +01:00"}},
      {"datetimeoffset(7)",
       {"2020-01-01 10:00:00.2 +01:00", "2020-01-01 10:00:00.1 +01:00"},
       {"2020-01-01 09:00:00.2 +00:00"},
       {"2020-01-01 10:00:00.1 +01:00"}},
      {"datetimeoffset(6)",
       {"2020-01-01 10:00:00.000001 -05:00", "2020-01-01 10:00:00.000002 -05:00"},
       {"2020-01-01 10:00:00.000002 -05:00"},
       {"2020-01-01 10:00:00.000001 -05:00"}},
      {"datetime2(7)",
       {"2020-01-01 10:00:00.1", "2020-01-01 10:00:00.2"},
       {"2020-01-01 10:00:00.2"},
       {"2020-01-01 10:00:00.1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + c.source[0]);
    const std::vector<tds::Column> columns = {{"k", c.type}, {"v", "int"}};
    std::vector<Cells> source_rows, target_rows;
    std::map<std::string, std::string> value_of;
    for (size_t i = 0; i < c.source.size(); ++i) {
      source_rows.push_back({c.source[i], std::to_string(i + 1)});
      value_of[c.source[i]] = std::to_string(i + 1);
    }
    // Each target row holds the value of the source row of its own instant.
    for (const auto& k : c.target) {
      std::string value;
      for (size_t i = 0; i < c.source.size(); ++i)
        if (std::find(c.inserted.begin(), c.inserted.end(), c.source[i]) == c.inserted.end())
          value = std::to_string(i + 1);
      target_rows.push_back({k, value});
    }
    auto source = read(true, columns, source_rows, {"k"});
    auto target = read(false, columns, target_rows, {"k"});
    const Outcome out = diff(source.get(), target.get());
    EXPECT_EQ(out.count(8), 0);
    EXPECT_EQ(out.count(2), 0);
    ASSERT_EQ(out.count(4), int(c.inserted.size()));
    for (const auto& row : out.rows) {
      ASSERT_EQ(row.second.size(), 2u);
      EXPECT_EQ(row.second[1], value_of[c.inserted[0]]);
    }
  }
}

// Keys equal under the target column's collation are one row: an update of
// the other values, naming the key as the target spells it; keys the
// collation tells apart are an insert and a delete.
TEST_F(DataCompareTest, KeysAreMatchedUnderTheTargetsCollation) {
  const std::string e_acute = "\xC3\xA9";      // U+00E9
  const std::string e_combined = "e\xCC\x81";  // e, U+0301
  const std::string E_acute = "\xC3\x89";      // U+00C9
  struct Case {
    std::string type, collation, source, target;
    bool same_row;
  };
  const Case cases[] = {
      {"nvarchar(20)", "Latin1_General_CI_AS", "abc", "ABC", true},
      {"nvarchar(20)", "Latin1_General_CS_AS", "abc", "ABC", false},
      {"nvarchar(20)", "Latin1_General_CI_AS", "abc ", "ABC", true},
      {"nvarchar(20)", "Latin1_General_CS_AS", "abc", "abc   ", true},
      {"nvarchar(20)", "Latin1_General_CI_AS", "r" + e_acute + "sum" + e_acute, "resume", false},
      {"nvarchar(20)", "Latin1_General_CI_AI", "R" + e_acute + "sum" + e_acute, "resume", true},
      {"nvarchar(20)", "Latin1_General_CI_AI", E_acute, "e", true},
      {"nvarchar(20)", "Latin1_General_CS_AI", E_acute, "e", false},
      {"nvarchar(20)", "Latin1_General_CS_AS", e_acute, e_combined, true},
      {"nvarchar(20)", "Latin1_General_CI_AS", E_acute, e_acute, true},
      {"nvarchar(20)", "Latin1_General_BIN2", "abc", "abc  ", true},
      {"nvarchar(20)", "Latin1_General_BIN2", "abc", "ABC", false},
      {"nvarchar(20)", "Latin1_General_BIN", e_acute, e_combined, false},
      {"nvarchar(20)", "Latin1_General_BIN2", e_acute, e_combined, false},
      {"varchar(20)", "SQL_Latin1_General_CP1_CI_AS", "Key", "kEY", true},
      {"char(6)", "Latin1_General_CI_AS", "abc", "ABC", true},
      {"nchar(6)", "Latin1_General_100_CI_AI_SC_UTF8", "ab" + e_acute, "AB", false},
      {"nchar(6)", "Latin1_General_100_CI_AI_SC_UTF8", "ab" + e_acute, "ABE", true},
      // Words of the name only: CIRCLE is no CI.
      {"nvarchar(20)", "Made_Up_CIRCLE_AIR", "abc", "ABC", false},
      {"nvarchar(20)", "latin1_general_ci_as", "abc", "ABC", true},
      // A U+0000 is a character like any other, also between folded ones.
      {"nvarchar(20)", "Latin1_General_CI_AI", "A\0"s + E_acute + " ", "a\0e"s, true},
      {"nvarchar(20)", "Latin1_General_CI_AI", "A\0"s + E_acute, "a\0"s, false},
      {"nvarchar(20)", "Latin1_General_BIN2", "\0 "s, "\0"s, true},
      {"nvarchar(20)", "Latin1_General_BIN2", " a", "a", false},
  };
  for (const Case& c : cases) {
    const std::vector<tds::Column> columns = {{"k", c.type}, {"v", "int"}};
    auto source = read(true, columns, {{c.source, "1"}}, {"k"});
    auto target = read(false, columns, {{c.target, "2"}}, {"k"});
    set_column_text(target.get(), 0, "COLLATION", c.collation.c_str());
    const Outcome out = diff(source.get(), target.get());
    const std::string what = c.collation + " " + c.source + " / " + c.target;
    if (c.same_row) {
      ASSERT_EQ(out.rows.size(), 1u) << what;
      EXPECT_EQ(out.rows[0].first, 8) << what;
      // Named as the target holds it; the other value the source's.
      // (char(n) and nchar(n) come padded to their length.)
      std::string named = out.rows[0].second[0];
      if (c.type.find("char(") <= 1) named.erase(named.find_last_not_of(' ') + 1);
      EXPECT_EQ(named, c.target) << what;
      EXPECT_EQ(out.rows[0].second[1], "1") << what;
    } else {
      EXPECT_EQ(out.count(8), 0) << what;
      EXPECT_EQ(out.count(4), 1) << what;
      EXPECT_EQ(out.count(2), 1) << what;
    }
  }
}

// Rows told apart by nothing but their values ("WHOLE_ROW", every column
// a key): the same row only where every value is exactly the same (case,
// blanks and lengths counting, whatever the collation), but for the
// padding the target's char(n) or binary(n) type adds, on either side.
// So whichever side the host marks, and whether the target's type names
// its length or not.
TEST_F(DataCompareTest, RowsWithoutAKeyMatchExactlyButForPadding) {
  struct Case {
    std::string source_type, source, target_type, target;
    bool same;
  };
  const Case cases[] = {
      {"varchar(10)", "a", "char(4)", "a   ", true},
      {"char(2)", "a ", "char(4)", "a   ", true},
      {"nvarchar(10)", "a", "nchar(4)", "a   ", true},
      {"varchar(10)", "a", "char(4)", "A   ", false},
      {"varchar(10)", " a", "char(4)", "a   ", false},
      {"nchar(4)", "a   ", "nvarchar(10)", "a", false},
      {"varchar(20)", "a", "varchar(20)", "a", true},
      {"varchar(20)", "a", "varchar(20)", "A", false},
      {"varchar(20)", "a", "varchar(20)", "a ", false},
      {"varchar(20)", "a", "varchar", "A", false},
      {"nvarchar(20)", "a", "nvarchar(20)", "A", false},
      {"varbinary(8)", "0x01", "binary(4)", "0x01000000", true},
      {"binary(2)", "0x0100", "binary(4)", "0x01000000", true},
      {"binary(4)", "0x00000001", "binary(4)", "0x01000000", false},
      {"varbinary(8)", "0x01", "varbinary(8)", "0x0100", false},
  };
  enum Marked { kSource, kTarget, kBoth };
  for (const Case& c : cases)
    for (Marked marked : {kSource, kTarget, kBoth}) {
      const std::string what = c.source_type + " " + c.source + " / " + c.target_type + " " +
                               c.target + " marked " + std::to_string(marked);
      auto source = read(true, {{"v", c.source_type}, {"n", "int"}}, {{c.source, "1"}}, {"v", "n"});
      auto target =
          read(false, {{"v", c.target_type}, {"n", "int"}}, {{c.target, "1"}}, {"v", "n"});
      set_column_text(target.get(), 0, "TYPE", c.target_type.c_str());
      if (c.target_type.find("char") != std::string::npos)
        set_column_text(target.get(), 0, "COLLATION", "Latin1_General_CI_AS");
      if (marked != kTarget) g_object_set_data(G_OBJECT(source.get()), "WHOLE_ROW", (gpointer) "1");
      if (marked != kSource) g_object_set_data(G_OBJECT(target.get()), "WHOLE_ROW", (gpointer) "1");
      const Outcome out = diff(source.get(), target.get());
      EXPECT_EQ(out.code, c.same ? 1 : 8) << what;
      EXPECT_EQ(out.count(8), 0) << what;
      EXPECT_EQ(out.count(4), c.same ? 0 : 1) << what;
      EXPECT_EQ(out.count(2), c.same ? 0 : 1) << what;
    }
}

// A host's patch of rows told apart by their values, marked WHOLE_ROW on
// one model only and its text column typed with or without its length:
// run on the target (a collation that ignores case), it leaves exactly the
// source's rows, each DELETE taking the copy it names and not one the
// collation finds equal ahead of it.
TEST_F(DataCompareTest, AHostsWholeRowPatchLeavesTheSourcesRows) {
  const std::vector<tds::Row> target_rows = {
      {"a", "1"}, {"A", "1"}, {"b ", "2"}, {"c", "3"}, {"c", "3"}};
  const std::vector<Cells> source_rows = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}};
  int k = 0;
  for (const char* type : {"varchar(20)", "varchar", "nvarchar(20)"})
    for (const bool mark_source : {true, false}) {
      const std::string name = "heap" + std::to_string(k++);
      SCOPED_TRACE(name + " " + type + (mark_source ? " source" : " target"));
      tds::KeptTable kept;
      kept.name = name;
      kept.columns = {{"v", std::string(type[0] == 'n' ? "nvarchar(20)" : "varchar(20)"), true,
                       "Latin1_General_CI_AS"},
                      {"n", "int"}};
      kept.rows = target_rows;
      target_server_.keep_table(kept);
      const std::vector<tds::Column> columns = {{"v", kept.columns[0].type, true}, {"n", "int"}};
      auto source = read(true, columns, source_rows, {"v", "n"});
      GError* error = nullptr;
      auto target = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
          this->target(), ("SELECT [v], [n] FROM [dbo].[" + name + "]").c_str(), 0, &error));
      ASSERT_EQ(error, nullptr) << error->message;
      std::vector<char*> keys = {g_strdup("v"), g_strdup("n"), nullptr};
      g_object_set_data_full(G_OBJECT(target.get()), "KEYS",
                             g_memdup2(keys.data(), keys.size() * sizeof(char*)),
                             (GDestroyNotify)g_strfreev);
      // The host types both models' columns as the target keeps them.
      for (TableModel* model : {source.get(), target.get()}) {
        set_column_text(model, 0, "TYPE", type);
        set_column_text(model, 0, "COLLATION", "Latin1_General_CI_AS");
      }
      g_object_set_data(G_OBJECT(target.get()), "SCHEMA", (gpointer) "dbo");
      g_object_set_data_full(G_OBJECT(target.get()), "TABLE", g_strdup(name.c_str()), g_free);
      g_object_set_data(G_OBJECT(mark_source ? source.get() : target.get()), "WHOLE_ROW",
                        (gpointer) "true");
      auto patcher = adoptGRef(tarvex_brevane_transform_patcher_new());
      TableModel* patched = nullptr;
      ASSERT_EQ(tarvex_brevane_transform_patcher_diff_data_table(patcher.get(), source.get(),
                                                                 target.get(), &patched),
                8);
      auto owned = adoptGRef(patched);
      auto builder =
          adoptGRef(tarvex_brevane_contracts_database_iconnection_builder(this->target()));
      ASSERT_TRUE(builder);
      GUniqueStr sql(
          tarvex_brevane_contracts_database_ibuildable_patch_data_table(builder.get(), patched));
      ASSERT_TRUE(sql);
      tarvex_brevane_contracts_database_iconnection_execute_no_query(this->target(), sql.get(), 0,
                                                                     &error);
      ASSERT_EQ(error, nullptr) << error->message << "\n" << sql.get();
      auto kept_now = target_server_.kept_rows("dbo", name);
      std::sort(kept_now.begin(), kept_now.end());
      EXPECT_EQ(kept_now, (std::vector<tds::Row>{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}))
          << sql.get();
    }
}

// A key equal under the collation with equal other values is no change.
TEST_F(DataCompareTest, KeySpelledOtherwiseWithEqualValuesIsNoChange) {
  const std::vector<tds::Column> columns = {{"k", "nvarchar(10)"}, {"v", "int"}};
  auto source = read(true, columns, {{"abc", "1"}, {"b", "2"}}, {"k"});
  auto target = read(false, columns, {{"ABC ", "1"}, {"B", "2"}}, {"k"});
  set_column_text(target.get(), 0, "COLLATION", "Latin1_General_CI_AS");
  EXPECT_EQ(diff(source.get(), target.get()).code, 1);
}

// Rows in any order on either side (a collation's order is not the byte
// order) and keys repeated under the target's collation: each target row
// pairs with one source row; a second source row of the same key is an
// insert, which the server refuses as a duplicate key.
TEST_F(DataCompareTest, RowsInAnyOrderAndRepeatedKeys) {
  const std::vector<tds::Column> columns = {{"k", "nvarchar(10)"}, {"v", "int"}};
  auto source = read(true, columns, {{"b", "1"}, {"a", "1"}, {"ABC", "1"}, {"abc", "2"}}, {"k"});
  auto target = read(false, columns, {{"c", "1"}, {"abc", "1"}, {"A", "1"}}, {"k"});
  set_column_text(target.get(), 0, "COLLATION", "Latin1_General_CI_AS");
  const Outcome out = diff(source.get(), target.get());
  // b and the second abc are inserts, c a delete; a and ABC are equal.
  ASSERT_EQ(out.rows.size(), 3u);
  EXPECT_EQ(out.rows[0], (std::pair<int, std::vector<std::string>>{4, {"b", "1"}}));
  EXPECT_EQ(out.rows[1], (std::pair<int, std::vector<std::string>>{4, {"abc", "2"}}));
  EXPECT_EQ(out.rows[2], (std::pair<int, std::vector<std::string>>{2, {"c", "1"}}));
}

// Only the rows that differ become objects: the equal ones stay cells.
TEST_F(DataCompareTest, EqualRowsStayCells) {
  const std::vector<tds::Column> columns = {{"id", "int"}, {"v", "nvarchar(10)"}};
  std::vector<Cells> source_rows, target_rows;
  for (int i = 0; i < 100; ++i) {
    source_rows.push_back({std::to_string(i), "v" + std::to_string(i)});
    target_rows.push_back({std::to_string(i), i == 42 ? "changed" : "v" + std::to_string(i)});
  }
  auto source = read(true, columns, source_rows, {"id"});
  auto target = read(false, columns, target_rows, {"id"});
  const Outcome out = diff(source.get(), target.get());
  ASSERT_EQ(out.rows.size(), 1u);
  EXPECT_EQ(out.rows[0].second[1], "v42");
  for (TableModel* table : {source.get(), target.get()}) {
    const auto* cells = models::table_cells_of(table);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->n_cell_rows(G_OBJECT(table)), 99u);
  }
}

// The codes of a changed row's values: 1 for an equal value, 8 for a
// changed one, on both sides' values.
TEST_F(DataCompareTest, ChangedRowsCarryTheirValuesCodes) {
  const std::vector<tds::Column> columns = {
      {"id", "int"}, {"a", "varbinary(4)", true}, {"b", "nvarchar(4)", true}};
  auto source = read(true, columns, {{"1", "0x0001", "x"}}, {"id"});
  auto target = read(false, columns, {{"1", "0x0002", "x"}}, {"id"});
  auto patcher = adoptGRef(tarvex_brevane_transform_patcher_new());
  TableModel* patched = nullptr;
  ASSERT_EQ(tarvex_brevane_transform_patcher_diff_data_table(patcher.get(), source.get(),
                                                             target.get(), &patched),
            8);
  auto owned = adoptGRef(patched);
  for (TableModel* table : {source.get(), target.get()}) {
    std::vector<int> codes;
    for (gint c = 0; c < 3; ++c) {
      auto v = adoptGRef(tarvex_providers_contracts_table_model_get_value_at(table, c, 0));
      codes.push_back(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(v.get()), "VERSION")));
    }
    EXPECT_EQ(codes, (std::vector<int>{1, 8, 1}));
  }
}

// ---------------------------------------------------------------- sync

// One target column as the target's catalog tells it.
struct Fact {
  std::string name, type;
  int precision = 0, scale = 0;
  std::optional<std::string> collation;
};

class DataSyncTest : public TransformTest {
 protected:
  // The target's answer to the column facts query, with the types'
  // precision and scale and the columns' collations.
  void script_facts(const std::string& table, const std::vector<Fact>& facts) {
    auto& rule = target_server_
                     .on_pattern(
                         "FROM sys\\.columns c WHERE c\\.object_id = "
                         "OBJECT_ID\\(N'\\[dbo\\]\\.\\[" +
                         table + "\\]'\\)")
                     .result({{"name", "sysname"},
                              {"is_identity", "bit"},
                              {"is_computed", "bit"},
                              {"system_type_id", "tinyint"},
                              {"type_name", "sysname", true},
                              {"scale", "tinyint"},
                              {"precision", "tinyint"},
                              {"collation_name", "sysname", true}});
    for (const Fact& f : facts)
      rule.row({f.name, "0", "0", "0", f.type, std::to_string(f.scale), std::to_string(f.precision),
                f.collation});
  }

  // The generated texts of a sync of dbo.`table`.
  std::vector<std::string> generate(const std::string& table) {
    std::vector<std::pair<std::string, std::string>> entries = {{"OPTION|table|" + table, ""}};
    for (const char* side : {"SOURCE", "TARGET"}) {
      entries.push_back({std::string("OPTION|") + side + "|DATABASE", "shop"});
      entries.push_back({std::string("OPTION|") + side + "|SCHEMA", "dbo"});
    }
    auto map = options(entries);
    sync_ = adoptGRef(tarvex_brevane_transform_userdata_synchronizer_new(map.get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync_.get());
    tarvex_brevane_transform_itransform_set_server_source(it, source());
    tarvex_brevane_transform_itransform_set_server_target(it, target());
    GError* error = nullptr;
    tarvex_brevane_transform_itransform_initialize(it, &error);
    EXPECT_EQ(error, nullptr) << error->message;
    g_clear_error(&error);
    auto list = adoptGRef(tarvex_brevane_transform_isynchronize_generate(
        TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(sync_.get()), &error));
    std::vector<std::string> out;
    if (!list) return out;
    for (gint i = 0; i < gee_collection_get_size(GEE_COLLECTION(list.get())); ++i)
      out.push_back(take(static_cast<gchar*>(gee_list_get(list.get(), i))));
    return out;
  }

  GRef<TarvexBrevaneTransformUserdataSynchronizer> sync_;
};

// Values equal as the target stores them (fewer decimals, fewer
// fractional digits, datetime ticks, smalldatetime minutes) are no change:
// the sync that follows a good one sends nothing. A value that rounds to
// another one is written as the target will hold it.
TEST_F(DataSyncTest, ValuesAreComparedAsTheTargetStoresThem) {
  const std::vector<CatalogColumn> columns = {
      {"id", "int"},
      {"amount", "decimal", 9, 18, 4, true},
      {"price", "money", 8, 19, 4, true},
      {"at", "datetime2", 8, 27, 7, true},
      {"ticks", "datetime2", 8, 27, 7, true},
      {"minute", "datetime2", 8, 27, 7, true},
  };
  script_table(source_server_, "dbo", "scaled", columns, {"id"});
  std::vector<tds::Column> result = {{"id", "int"}};
  for (size_t i = 1; i < columns.size(); ++i)
    result.push_back({columns[i].name, "nvarchar(64)", true});
  struct Case {
    Cells source, target;
    bool changed;
  };
  const Case cases[] = {
      {{"1.2345", "1.5000", "2020-01-01T10:00:00.1234567", "2020-01-01T10:00:00.0020000",
        "2020-01-01T10:00:29.9980000"},
       {"1.23", "1.5000", "2020-01-01T10:00:00.123", "2020-01-01T10:00:00.003",
        "2020-01-01T10:00:00"},
       false},
      // Half away from zero, with the carry; a fraction rounding to the
      // next second and the next day.
      {{"-1.2350", "0.0000", "2020-12-31T23:59:59.9995000", "2020-12-31T23:59:59.9990000",
        "2020-12-31T23:59:29.9990000"},
       {"-1.24", "0.0000", "2021-01-01T00:00:00.000", "2021-01-01T00:00:00.000",
        "2021-01-01T00:00:00"},
       false},
      {{"9.9950", nullopt, nullopt, nullopt, nullopt},
       {"10.00", nullopt, nullopt, nullopt, nullopt},
       false},
      // Different as stored: the literal is the stored value.
      {{"3.0050", "1.0000", "2020-01-01T10:00:00.0000000", "2020-01-01T10:00:00.0000000",
        "2020-01-01T10:00:00.0000000"},
       {"3.00", "1.0001", "2020-01-01T10:00:00.000", "2020-01-01T10:00:00.000",
        "2020-01-01T10:00:00"},
       true},
      {{"0.0040", "1.0000", "2020-01-01T10:00:00.0004999", "2020-01-01T10:00:00.0000000",
        "2020-01-01T10:00:00.0000000"},
       {nullopt, "1.0000", "2020-01-01T10:00:00.000", "2020-01-01T10:00:00.000",
        "2020-01-01T10:00:00"},
       true},
  };
  auto& source_rows =
      source_server_.on_pattern("FROM \\[dbo\\]\\.\\[scaled\\] ORDER BY \\[id\\]").result(result);
  auto& target_rows =
      target_server_.on_pattern("FROM \\[dbo\\]\\.\\[scaled\\] ORDER BY \\[id\\]").result(result);
  for (size_t i = 0; i < std::size(cases); ++i) {
    Cells s = {std::to_string(i + 1)}, t = {std::to_string(i + 1)};
    s.insert(s.end(), cases[i].source.begin(), cases[i].source.end());
    t.insert(t.end(), cases[i].target.begin(), cases[i].target.end());
    source_rows.row(s);
    target_rows.row(t);
  }
  script_facts("scaled", {{"id", "int", 10, 0},
                          {"amount", "decimal", 18, 2},
                          {"price", "money", 19, 4},
                          {"at", "datetime2", 23, 3},
                          {"ticks", "datetime", 23, 3},
                          {"minute", "smalldatetime", 16, 0}});
  const auto texts = generate("scaled");
  ASSERT_EQ(texts.size(), 1u);
  const std::string& text = texts[0];
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(text.find("WHERE [id] = " + std::to_string(i + 1) + ";") != std::string::npos,
              cases[i].changed)
        << i << "\n"
        << text;
  EXPECT_NE(
      text.find("UPDATE [dbo].[scaled] SET [amount] = 3.01, [price] = 1.0000 WHERE [id] = 4;"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("UPDATE [dbo].[scaled] SET [amount] = 0.00 WHERE [id] = 5;"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("INSERT"), std::string::npos) << text;
  EXPECT_EQ(text.find("DELETE"), std::string::npos) << text;
}

// A key the target holds equal under its column's collation (case under
// CI, accents under AI, trailing blanks always) is the same row: its
// other values are updated in place, by the key as the target spells it;
// nothing is deleted, so rows referencing it stay as they are.
TEST_F(DataSyncTest, KeysEqualUnderTheTargetsCollationAreUpdatedInPlace) {
  const std::string e_acute = "\xC3\xA9";
  struct Case {
    const char* collation;
    std::string source, target;
    bool same_row;
  };
  const Case cases[] = {
      {"Latin1_General_CI_AS", "abc", "ABC", true},
      {"Latin1_General_CS_AS", "abc", "ABC", false},
      {"Latin1_General_CI_AI", "caf" + e_acute, "CAFE", true},
      {"Latin1_General_CI_AS", "caf" + e_acute, "CAFE", false},
      {"Latin1_General_BIN2", "abc", "abc  ", true},
      {"Latin1_General_BIN2", "abc", "Abc", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string table = "keys" + std::to_string(++n);
    script_table(source_server_, "dbo", table, {{"k", "nvarchar", 40}, {"v", "int"}}, {"k"});
    const std::vector<tds::Column> result = {{"k", "nvarchar(20)"}, {"v", "int"}};
    source_server_.on_pattern("FROM \\[dbo\\]\\.\\[" + table + "\\] ORDER BY \\[k\\]")
        .result(result)
        .row({c.source, "1"});
    target_server_.on_pattern("FROM \\[dbo\\]\\.\\[" + table + "\\] ORDER BY \\[k\\]")
        .result(result)
        .row({c.target, "2"});
    script_facts(table, {{"k", "nvarchar", 0, 0, c.collation}, {"v", "int", 10, 0}});
    const auto texts = generate(table);
    ASSERT_EQ(texts.size(), 1u) << c.collation;
    const std::string& text = texts[0];
    const std::string update =
        "UPDATE [dbo].[" + table + "] SET [v] = 1 WHERE [k] = " + "N'" + c.target + "'" + ";";
    if (c.same_row) {
      EXPECT_NE(text.find(update), std::string::npos) << c.collation << "\n" << text;
      EXPECT_EQ(text.find("DELETE"), std::string::npos) << c.collation << "\n" << text;
      EXPECT_EQ(text.find("INSERT"), std::string::npos) << c.collation << "\n" << text;
    } else {
      EXPECT_EQ(text.find("UPDATE"), std::string::npos) << c.collation << "\n" << text;
      EXPECT_NE(text.find("DELETE"), std::string::npos) << c.collation << "\n" << text;
      EXPECT_NE(text.find("INSERT"), std::string::npos) << c.collation << "\n" << text;
    }
  }
}

// ---------------------------------------------------------------- sync end to end

// A sync against a target that keeps its rows: the patch runs as SQL Server
// runs it; afterwards the target holds the source's rows and a second sync
// finds nothing to send.
class KeptSyncTest : public DataSyncTest {
 protected:
  // Runs a whole sync of `tables` (initialize, handle); the progress.
  GRef<GObject> sync_all(const std::vector<std::string>& tables) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& table : tables) entries.push_back({"OPTION|table|" + table, ""});
    for (const char* side : {"SOURCE", "TARGET"}) {
      entries.push_back({std::string("OPTION|") + side + "|DATABASE", "shop"});
      entries.push_back({std::string("OPTION|") + side + "|SCHEMA", "dbo"});
    }
    auto map = options(entries);
    sync_ = adoptGRef(tarvex_brevane_transform_userdata_synchronizer_new(map.get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(sync_.get());
    tarvex_brevane_transform_itransform_set_server_source(it, source());
    tarvex_brevane_transform_itransform_set_server_target(it, target());
    GError* error = nullptr;
    tarvex_brevane_transform_itransform_initialize(it, &error);
    EXPECT_EQ(error, nullptr) << error->message;
    g_clear_error(&error);
    return run_handle(sync_.get());
  }

  static TarvexBrevaneContractsThreadProgress* progress_of(GObject* holder) {
    return static_cast<TarvexBrevaneContractsThreadProgress*>(
        g_object_get_data(holder, "progress"));
  }

  // The batches since `from` that write to the target (no reads).
  std::vector<std::string> writes(size_t from) {
    std::vector<std::string> out;
    for (const auto& batch : received(target_server_, from))
      if (batch.find("INSERT") != std::string::npos || batch.find("UPDATE") != std::string::npos ||
          batch.find("DELETE") != std::string::npos)
        out.push_back(batch);
    return out;
  }
};

// Binary keys and values with zero bytes and shared prefixes: the target
// ends holding the source's rows, and the next sync sends nothing.
TEST_F(KeptSyncTest, BinaryKeysAndValuesEndAsTheSourceHoldsThem) {
  script_table(source_server_, "dbo", "bins",
               {{"k", "binary", 4, 0, 0}, {"v", "varbinary", 8, 0, 0, true}}, {"k"});
  const std::vector<tds::Row> rows = {{"0x00000001", "0x00FF"},
                                      {"0x00000002", "0x01"},
                                      {"0x00000003", "0x"},
                                      {"0x00000005", nullopt}};
  source_server_.on_pattern("FROM \\[dbo\\]\\.\\[bins\\] ORDER BY \\[k\\]")
      .result({{"k", "binary(4)"}, {"v", "varbinary(8)", true}})
      .rows(rows);
  tds::KeptTable table;
  table.name = "bins";
  table.columns = {{"k", "binary(4)"}, {"v", "varbinary(8)", true}};
  table.key = {"k"};
  table.rows = {{"0x00000002", "0x0100"},
                {"0x00000003", nullopt},
                {"0x00000004", "0x0011"},
                {"0x00000005", "0x"}};
  target_server_.keep_table(table);
  script_facts("bins", {{"k", "binary", 4, 0}, {"v", "varbinary", 8, 0}});

  auto holder = sync_all({"bins"});
  EXPECT_EQ(progress_of(holder.get())->failed, 0);
  const auto kept = target_server_.kept_rows("dbo", "bins");
  ASSERT_EQ(kept.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(kept[i][0], rows[i][0]) << i;
    EXPECT_EQ(kept[i][1], rows[i][1]) << i;
  }
  const size_t mark = received(target_server_).size();
  auto again = sync_all({"bins"});
  EXPECT_EQ(progress_of(again.get())->failed, 0);
  EXPECT_EQ(writes(mark), std::vector<std::string>{});
}

// Keys the target holds equal under its collation, with rows of another
// table referring to them: updated in place, nothing deleted, so the
// references stay and nothing is refused; the next sync sends nothing.
TEST_F(KeptSyncTest, KeysEqualUnderTheCollationKeepTheirReferences) {
  const std::string e_acute = "\xC3\xA9";
  script_table(source_server_, "dbo", "owners",
               {{"k", "nvarchar", 40, 0, 0}, {"name", "nvarchar", 40, 0, 0}}, {"k"});
  source_server_.on_pattern("FROM \\[dbo\\]\\.\\[owners\\] ORDER BY \\[k\\]")
      .result({{"k", "nvarchar(20)"}, {"name", "nvarchar(20)"}})
      .row({"ANNE", "Anne B"})
      .row({"Jose", "Jose 2"})
      .row({"new", "n"})
      .row({"zed", "z"});
  tds::KeptTable owners;
  owners.name = "owners";
  owners.columns = {{"k", "nvarchar(20)", false, "Latin1_General_CI_AI"},
                    {"name", "nvarchar(20)", false, "Latin1_General_CI_AI"}};
  owners.key = {"k"};
  owners.rows = {{"anne ", "Anne A"}, {"Jos" + e_acute, "Jose 1"}, {"zed", "z"}};
  tds::KeptTable pets;
  pets.name = "pets";
  pets.columns = {{"id", "int"}, {"owner", "nvarchar(20)", false, "Latin1_General_CI_AI"}};
  pets.key = {"id"};
  pets.foreign_keys = {{"FK_pets_owners", {"owner"}, "dbo", "owners", {"k"}}};
  pets.rows = {{"1", "anne "}, {"2", "Jos" + e_acute}};
  target_server_.keep_table(owners);
  target_server_.keep_table(pets);
  script_facts("owners", {{"k", "nvarchar", 0, 0, "Latin1_General_CI_AI"},
                          {"name", "nvarchar", 0, 0, "Latin1_General_CI_AI"}});

  auto holder = sync_all({"owners"});
  EXPECT_EQ(progress_of(holder.get())->failed, 0);
  EXPECT_EQ(target_server_.kept_rows("dbo", "owners"),
            (std::vector<tds::Row>{
                {"anne ", "Anne B"}, {"Jos" + e_acute, "Jose 2"}, {"new", "n"}, {"zed", "z"}}));
  EXPECT_EQ(target_server_.kept_rows("dbo", "pets"),
            (std::vector<tds::Row>{{"1", "anne "}, {"2", "Jos" + e_acute}}));
  for (const auto& batch : writes(0)) EXPECT_EQ(batch.find("DELETE"), std::string::npos) << batch;

  const size_t mark = received(target_server_).size();
  auto again = sync_all({"owners"});
  EXPECT_EQ(progress_of(again.get())->failed, 0);
  EXPECT_EQ(writes(mark), std::vector<std::string>{});
}

// A target of fewer decimals and fractional digits: the first sync writes
// the values as the target stores them, the second sends nothing.
TEST_F(KeptSyncTest, ASecondSyncIntoASmallerScaleSendsNothing) {
  script_table(source_server_, "dbo", "prices",
               {{"id", "int"},
                {"amount", "decimal", 9, 18, 4, true},
                {"at", "datetime2", 8, 27, 7, true},
                {"tick", "datetime2", 8, 27, 7, true}},
               {"id"});
  source_server_.on_pattern("FROM \\[dbo\\]\\.\\[prices\\] ORDER BY \\[id\\]")
      .result({{"id", "int"},
               {"amount", "nvarchar(64)", true},
               {"at", "nvarchar(64)", true},
               {"tick", "nvarchar(64)", true}})
      .row({"1", "1.2345", "2020-01-01T10:00:00.1234567", "2020-01-01T10:00:00.0020000"})
      .row({"2", "2.0050", "2020-01-01T10:00:00.9995000", "2020-01-01T10:00:00.0050000"})
      .row({"3", "3.0000", "2020-12-31T23:59:59.9999999", nullopt})
      .row({"4", "-4.4449", nullopt, "2020-01-01T10:00:00.0000000"});
  tds::KeptTable table;
  table.name = "prices";
  table.columns = {{"id", "int"},
                   {"amount", "decimal(18,2)", true},
                   {"at", "datetime2(3)", true},
                   {"tick", "datetime", true}};
  table.key = {"id"};
  table.rows = {{"1", "1.23", "2020-01-01 10:00:00.123", "2020-01-01 10:00:00.003"},
                {"2", "2.00", "2020-01-01 10:00:00.000", "2020-01-01 10:00:00.003"},
                {"3", "3.10", nullopt, nullopt}};
  target_server_.keep_table(table);
  script_facts("prices", {{"id", "int", 10, 0},
                          {"amount", "decimal", 18, 2},
                          {"at", "datetime2", 23, 3},
                          {"tick", "datetime", 23, 3}});

  const size_t before = received(target_server_).size();
  auto holder = sync_all({"prices"});
  EXPECT_EQ(progress_of(holder.get())->failed, 0);
  const auto first = writes(before);
  std::string sent;
  for (const auto& batch : first) sent += batch;
  // Row 1 is equal as stored; 2 and 3 change, 4 is new.
  EXPECT_EQ(sent.find("[id] = 1"), std::string::npos) << sent;
  EXPECT_NE(sent.find("[id] = 2"), std::string::npos) << sent;
  EXPECT_NE(sent.find("[id] = 3"), std::string::npos) << sent;
  EXPECT_NE(sent.find("INSERT"), std::string::npos) << sent;

  const size_t mark = received(target_server_).size();
  auto again = sync_all({"prices"});
  EXPECT_EQ(progress_of(again.get())->failed, 0);
  EXPECT_EQ(writes(mark), std::vector<std::string>{});
}

}  // namespace
}  // namespace tarvex::test::transform
