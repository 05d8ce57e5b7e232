// The one writer of text literals and the one writer of INSERT ... VALUES
// statements: every literal reads back as the exact text it was written
// from, whatever the text holds, and never ends early, splits its script
// or loses a character to a line continuation.
#include "brevane/sql/sql-text-private.h"

#include <gtest/gtest.h>

#include "common/tarvex-gobject-private.h"
#include "providers/contracts/column_model.h"
#include "providers/contracts/value_date_time.h"
#include "providers/contracts/value_int.h"
#include "providers/contracts/value_null.h"
#include "providers/contracts/value_string.h"
#include "tests/support/log-capture.h"
#include "tests/support/tsql-literal.h"

namespace tarvex::test {
namespace {

using namespace std::string_literals;
namespace tsql = tarvex::test::tsql;

// What a literal must hold to: it reads back as `text`, holds no zero
// byte, no separator line and no backslash before a line break, also when
// it stands on a line of its own.
void expect_exact(const std::string& literal, const std::string& text, const std::string& what) {
  EXPECT_EQ(tsql::literal_value(literal), std::optional<std::string>(text))
      << what << ": " << literal;
  EXPECT_EQ(literal.find('\0'), std::string::npos) << what;
  EXPECT_TRUE(tsql::separator_lines("SELECT\n" + literal + "\n").empty())
      << what << ": " << literal;
  EXPECT_FALSE(tsql::has_backslash_before_break(literal)) << what << ": " << literal;
}

TEST(SqlLiteral, HostileTextsReadBackExactly) {
  for (const auto& h : tsql::hostile_texts()) {
    expect_exact(sql::nliteral(h.text), h.text, std::string("nliteral: ") + h.what);
    expect_exact(sql::literal(h.text), h.text, std::string("literal: ") + h.what);
    const std::string n = sql::nliteral(h.text);
    EXPECT_EQ(n.rfind("N'", 0) == 0 || n.rfind("NCHAR(0)", 0) == 0, true) << h.what << ": " << n;
  }
}

TEST(SqlLiteral, Forms) {
  struct Case {
    std::string text;
    std::string literal;
  };
  const std::vector<Case> cases = {
      {"", "N''"},
      {"O'Brien", "N'O''Brien'"},
      {"x\0y"s, "N'x' + NCHAR(0) + N'y'"},
      {"\0y"s, "NCHAR(0) + N'y'"},
      {"x\0"s, "N'x' + NCHAR(0)"},
      {"\0"s, "NCHAR(0)"},
      {"a\\\nb", "N'a\\' + N'\nb'"},
      {"a\\\r\nb", "N'a\\' + N'\r\nb'"},
      {"a\\\rb", "N'a\\' + N'\rb'"},
      // A backslash at the very end closes the literal safely; one before
      // other characters stays.
      {"a\\", "N'a\\'"},
      {"a\\b\\ c\\\\", "N'a\\b\\ c\\\\'"},
      // Separator lines are cut after their G; the case stays.
      {"a\nGO\nb", "N'a\nG' + N'O\nb'"},
      {"a\ngo", "N'a\ng' + N'o'"},
      {"a\r\n  Go 2\r\n", "N'a\r\n  G' + N'o 2\r\n'"},
      {"a\nGO -- c", "N'a\nG' + N'O -- c'"},
      {"a\nGO;", "N'a\nG' + N'O;'"},
      {"a\rGO", "N'a\rG' + N'O'"},
      // The first line follows N' in any script: it is no separator.
      {"GO\nb", "N'GO\nb'"},
      // Words that only start with GO are no separators.
      {"a\nGOOD\ngo_on\nGoÜ", "N'a\nGOOD\ngo_on\nGoÜ'"},
      {"a\nG\nO", "N'a\nG\nO'"},
  };
  for (const auto& c : cases) EXPECT_EQ(sql::nliteral(c.text), c.literal) << c.literal;
  EXPECT_EQ(sql::literal("x\0y'"s), "'x' + CHAR(0) + 'y'''");
}

TEST(SqlLiteral, OneConstantOnlyWhenNothingIsJoined) {
  EXPECT_TRUE(sql::is_one_constant(""));
  EXPECT_TRUE(sql::is_one_constant("O'Brien ' + N'x"));
  EXPECT_TRUE(sql::is_one_constant("a\\"));
  EXPECT_TRUE(sql::is_one_constant("GO\nb"));
  EXPECT_FALSE(sql::is_one_constant("\0"s));
  EXPECT_FALSE(sql::is_one_constant("a\0"s));
  EXPECT_FALSE(sql::is_one_constant("a\\\nb"));
  EXPECT_FALSE(sql::is_one_constant("a\ngo"));
  // Inside a statement run from a variable only the quotes are doubled.
  EXPECT_EQ(sql::inner_nliteral("O'Brien\nGO\n"), "N'O''Brien\nGO\n'");
  EXPECT_EQ(sql::inner_nliteral(""), "N''");
  EXPECT_EQ(sql::inner_nliteral("a\0b"s), "N'a\0b'"s);
  EXPECT_EQ(sql::inner_nliteral("a\\"), "N'a\\'");
  EXPECT_EQ(sql::inner_nliteral("\\a\n\\"), "N'\\a\n\\'");
  // No constant holds a backslash directly before a line break.
  for (const char* text : {"a\\\nb", "a\\\r\nb", "a\\\rb", "\\\n", "x'\\\n"})
    EXPECT_FALSE(sql::inner_nliteral(text)) << text;
}

// A join of short constants is cut to 4,000 characters by the server:
// past that the first piece is cast to the long type. Bytes are counted,
// which are never fewer than the characters.
TEST(SqlLiteral, LongJoinsStartWithTheLongType) {
  for (size_t size : {3999u, 4000u, 4001u, 9000u}) {
    std::string text(size - 1, 'x');
    text.insert(text.size() / 2, 1, '\0');
    const std::string literal = sql::nliteral(text);
    EXPECT_EQ(literal.rfind("CAST(N'", 0) == 0, size > 4000) << size;
    expect_exact(literal, text, "size " + std::to_string(size));
  }
  // A long text that needs no join stays one constant.
  const std::string plain(9000, 'y');
  EXPECT_EQ(sql::nliteral(plain), "N'" + plain + "'");
}

TEST(SqlLiteral, TypedAndValueLiteralsGoThroughTheWriter) {
  for (const auto& h : tsql::hostile_texts()) {
    for (auto type :
         {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING,
          TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_XML}) {
      std::optional<std::string> typed = sql::typed_literal(type, h.text);
      ASSERT_TRUE(typed) << h.what;
      expect_exact(*typed, h.text, std::string("typed: ") + h.what);
    }
    // A value object holds a C text: it ends at a zero character.
    auto* value = tarvex_providers_contracts_value_string_new(h.text.c_str());
    expect_exact(sql::value_literal(reinterpret_cast<TarvexProvidersContractsValueObject*>(value)),
                 h.text.c_str(), std::string("value: ") + h.what);
    g_object_unref(value);
  }
  // Kinds read by the server from a text (dates, identifiers) get the same
  // writer for what is left after the blanks around them go.
  EXPECT_EQ(sql::typed_literal(TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATE, " x\0y "s),
            std::optional<std::string>("N'x' + NCHAR(0) + N'y'"));
}

// The appending forms add to what a buffer holds exactly the literal the
// returning forms give, and leave it as it was for a text of another kind.
TEST(SqlLiteral, AppendedLiteralsAreTheSame) {
  std::vector<std::string> texts = {"",      "'",    "''x'", "plain",      "a\nb",
                                    "a\0b"s, " 12 ", "1e5",  "-0.50",      "true",
                                    "FALSE", "0x0A", "zz",   "2024-02-29", "x\\\r\nGO"};
  for (const auto& h : tsql::hostile_texts()) texts.push_back(h.text);
  for (const std::string& text : texts) {
    std::string out = "head";
    sql::append_nliteral(out, text);
    EXPECT_EQ(out, "head" + sql::nliteral(text)) << text;
    for (auto type :
         {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32,
          TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DOUBLE,
          TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY,
          TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME}) {
      std::optional<std::string> typed = sql::typed_literal(type, text);
      out = "head";
      EXPECT_EQ(sql::append_typed_literal(out, type, text), typed.has_value()) << text;
      EXPECT_EQ(out, "head" + typed.value_or("")) << text;
    }
  }
}

// The tests' reader does what a server does with a literal, so that a
// literal the server would change is caught.
// A two-part name brackets both parts, even an empty one; the qualified
// name leaves an empty schema out, and so does the identity switch.
TEST(SqlNames, TwoPartAndQualifiedNames) {
  struct Case {
    const char *schema, *name, *two_part, *qualified;
  };
  const Case cases[] = {
      {"dbo", "t", "[dbo].[t]", "[dbo].[t]"},
      {"a]b", "c]]d", "[a]]b].[c]]]]d]", "[a]]b].[c]]]]d]"},
      {"it's", "select", "[it's].[select]", "[it's].[select]"},
      {"Zoë", "order lines 😀", "[Zoë].[order lines 😀]", "[Zoë].[order lines 😀]"},
      {"", "t", "[].[t]", "[t]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sql::bracketed_two_part(c.schema, c.name), c.two_part) << c.schema;
    EXPECT_EQ(sql::bracketed_qualified(c.schema, c.name), c.qualified) << c.schema;
    EXPECT_EQ(sql::identity_insert(c.schema, c.name, true),
              "SET IDENTITY_INSERT " + std::string(c.qualified) + " ON;")
        << c.schema;
    EXPECT_EQ(sql::identity_insert(c.schema, c.name, false),
              "SET IDENTITY_INSERT " + std::string(c.qualified) + " OFF;")
        << c.schema;
  }
}

TEST(LiteralReader, ReadsAsTheServerDoes) {
  EXPECT_EQ(tsql::literal_value("N'a\\\nb'"), std::optional<std::string>("ab"));
  EXPECT_EQ(tsql::literal_value("N'a\\\r\nb'"), std::optional<std::string>("ab"));
  EXPECT_EQ(tsql::literal_value("N'it''s'"), std::optional<std::string>("it's"));
  EXPECT_EQ(tsql::literal_value("N'x' + NCHAR(0) + 'y'"), std::optional<std::string>("x\0y"s));
  EXPECT_EQ(tsql::literal_value("CAST(N'a' AS nvarchar(max)) + N'b'"),
            std::optional<std::string>("ab"));
  EXPECT_EQ(tsql::literal_value("N'open"), std::nullopt);
  EXPECT_EQ(tsql::literal_value("N'a' +"), std::nullopt);
  EXPECT_EQ(tsql::literals_in("INSERT INTO [N'x] VALUES(1, N'a', NULL, 'b' + NCHAR(65));"),
            (std::vector<std::string>{"a", "bA"}));
  EXPECT_EQ(tsql::separator_lines("a\n go 2 -- c\r\nGOOD\rGO\n"),
            (std::vector<std::string>{" go 2 -- c", "GO"}));
}

// ---- INSERT ... VALUES

std::vector<std::string> row(int id, const std::string& text) {
  return {std::to_string(id), sql::nliteral(text)};
}

TEST(InsertWriter, StatementsOfRowsOnLines) {
  sql::InsertWriter insert("sa]les", "or'ders", {"id", "te]xt"});
  EXPECT_TRUE(insert.empty());
  EXPECT_EQ(insert.text(), "");
  insert.add_row(row(1, "a"));
  insert.add_row(row(2, "x\0y"s));
  insert.add_row({"3", "NULL"});
  EXPECT_EQ(insert.rows(), 3u);
  EXPECT_EQ(insert.text(),
            "INSERT INTO [sa]]les].[or'ders] ([id], [te]]xt]) VALUES\n(1, N'a'),\n"
            "(2, N'x' + NCHAR(0) + N'y'),\n(3, NULL);\n");
  EXPECT_EQ(insert.statement(1, 2, sql::InsertWriter::Layout::one_line),
            "INSERT INTO [sa]]les].[or'ders] ([id], [te]]xt]) VALUES (2, N'x' + NCHAR(0) + N'y'), "
            "(3, NULL);");
  EXPECT_EQ(insert.text(2), insert.statement(0, 2) + "\n" + insert.statement(2, 2) + "\n");
  insert.clear();
  EXPECT_TRUE(insert.empty());
}

// A row written straight into a buffer is the one-line statement of that
// row alone.
TEST(InsertWriter, OneRowWrittenInPlace) {
  sql::InsertWriter insert("sa]les", "or'ders", {"id", "te]xt", "n"});
  std::vector<std::string> literals = {"1", sql::nliteral("x\0y'"s), "NULL"};
  std::string out = "before\n";
  insert.open_row(out);
  for (size_t i = 0; i < literals.size(); ++i) {
    if (i) sql::InsertWriter::next_literal(out);
    out += literals[i];
  }
  sql::InsertWriter::close_row(out);
  insert.add_row(literals);
  EXPECT_EQ(out, "before\n" + insert.statement(0, 1, sql::InsertWriter::Layout::one_line));
}

TEST(InsertWriter, WithoutSchemaTheTableStandsAlone) {
  sql::InsertWriter insert("", "t", {"a"});
  insert.add_row({"1"});
  EXPECT_EQ(insert.statement(0, 1, sql::InsertWriter::Layout::one_line),
            "INSERT INTO [t] ([a]) VALUES (1);");
}

// At, one below and one above the 1,000 rows of a VALUES list.
TEST(InsertWriter, AtMostAThousandRowsAStatement) {
  struct Case {
    size_t rows;
    std::vector<size_t> per_statement;
  };
  for (const Case& c : std::vector<Case>{
           {999, {999}}, {1000, {1000}}, {1001, {1000, 1}}, {2001, {1000, 1000, 1}}}) {
    sql::InsertWriter insert("dbo", "t", {"id"});
    for (size_t r = 0; r < c.rows; ++r) insert.add_row({std::to_string(r)});
    std::vector<std::string> statements = insert.statements();
    ASSERT_EQ(statements.size(), c.per_statement.size()) << c.rows;
    size_t next = 0;
    for (size_t k = 0; k < statements.size(); ++k) {
      const std::string& s = statements[k];
      EXPECT_EQ(s.rfind("INSERT INTO [dbo].[t] ([id]) VALUES\n(", 0), 0u);
      EXPECT_EQ(s.back(), ';');
      size_t n = 0;
      for (size_t at = s.find("\n("); at != std::string::npos; at = s.find("\n(", at + 1)) {
        EXPECT_EQ(s.compare(at + 2, std::to_string(next).size() + 1, std::to_string(next) + ")"),
                  0);
        ++n;
        ++next;
      }
      EXPECT_EQ(n, c.per_statement[k]) << c.rows;
    }
    // A larger batch asked for is still at most 1,000 rows.
    EXPECT_EQ(insert.statements(5000).size(), c.per_statement.size());
    EXPECT_EQ(insert.statement(0, 5000), statements[0]);
  }
  sql::InsertWriter small("dbo", "t", {"id"});
  for (int r = 0; r < 5; ++r) small.add_row({std::to_string(r)});
  EXPECT_EQ(small.statements(2).size(), 3u);
  EXPECT_EQ(small.statements(0).size(), 5u);
}

// ---- literals by the column's server type

class TemporalLiteral : public LogCaptureTest {};

using Kind = sql::ColumnType::Kind;

// The text inside a one-constant literal N'...'.
std::string inside(const std::string& literal) {
  std::optional<std::string> value = tsql::literal_value(literal);
  EXPECT_TRUE(value) << literal;
  EXPECT_EQ(literal.rfind("N'", 0), 0u) << literal;
  return value.value_or("");
}

// How the server reads the milliseconds of a datetime literal: the
// nearest 1/300 s tick, half up.
int tick_of_millis(int millis) {
  return (millis * 300 + 500) / 1000;
}

TEST_F(TemporalLiteral, TypesAreReadFromTheirNames) {
  struct Case {
    const char* name;
    Kind kind;
    int scale;
  };
  const Case cases[] = {
      {"datetime", Kind::datetime, 7},
      {"DATETIME", Kind::datetime, 7},
      {"smalldatetime", Kind::smalldatetime, 7},
      {"date", Kind::date, 7},
      {"datetime2", Kind::datetime2, 7},
      {"DateTime2 (3)", Kind::datetime2, 3},
      {"datetime2(0)", Kind::datetime2, 0},
      {"time(7)", Kind::time, 7},
      {"datetimeoffset(1)", Kind::datetimeoffset, 1},
      // Digits where the type takes none, or more than it takes.
      {"datetime(3)", Kind::other, 7},
      {"datetime2(8)", Kind::other, 7},
      {"time()", Kind::other, 7},
      {"time(3", Kind::other, 7},
      {"nvarchar(40)", Kind::other, 7},
      {"", Kind::other, 7},
  };
  for (const Case& c : cases) {
    const sql::ColumnType type = sql::column_type(c.name);
    EXPECT_EQ(type.kind, c.kind) << c.name;
    if (c.kind != Kind::other) {
      EXPECT_EQ(type.scale, c.scale) << c.name;
    }
  }
}

// A catalog column tells its fractional digits by its scale; a scale of 0
// is a declared one only at the type's size for it (else it is unset).
TEST_F(TemporalLiteral, CatalogColumnsTellTheirScale) {
  struct Case {
    const char* name;
    gint64 length;
    unsigned scale;
    Kind kind;
    int expected;
  };
  const Case cases[] = {
      {"DATETIME2", 8, 7, Kind::datetime2, 7},
      {"DATETIME2", 7, 3, Kind::datetime2, 3},
      {"DATETIME2", 6, 1, Kind::datetime2, 1},
      {"DATETIME2", 6, 0, Kind::datetime2, 0},
      {"DATETIME2", 8, 0, Kind::datetime2, 7},
      {"DATETIME2", 8, 8, Kind::datetime2, 7},
      {"TIME", 3, 0, Kind::time, 0},
      {"time", 5, 7, Kind::time, 7},
      {"DATETIMEOFFSET", 8, 0, Kind::datetimeoffset, 0},
      {"DATETIMEOFFSET", 10, 0, Kind::datetimeoffset, 7},
      // A type text with its own scale keeps it.
      {"datetime2(3)", 8, 7, Kind::datetime2, 3},
      {"DATETIME", 8, 3, Kind::datetime, 7},
      {"SMALLDATETIME", 4, 0, Kind::smalldatetime, 7},
      {"NVARCHAR", 6, 0, Kind::other, 7},
  };
  for (const Case& c : cases) {
    const sql::ColumnType type = sql::column_type(c.name, c.length, c.scale);
    EXPECT_EQ(type.kind, c.kind) << c.name << " " << c.length << " " << c.scale;
    EXPECT_EQ(type.scale, c.expected) << c.name << " " << c.length << " " << c.scale;
  }
}

// A result column tells its type by its object data "TYPE", else by what
// db-lib's sizes of the date-time types say.
TEST_F(TemporalLiteral, ResultColumnsTellTheirType) {
  auto column = [](TarvexProvidersContractsDataType type, gulong size) {
    return adoptGRef(tarvex_providers_contracts_column_model_new_full_size("c", type, size));
  };
  EXPECT_EQ(sql::column_type(column(TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, 8).get()).kind,
            Kind::datetime);
  EXPECT_EQ(sql::column_type(column(TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, 4).get()).kind,
            Kind::smalldatetime);
  EXPECT_EQ(sql::column_type(column(TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, 16).get()).kind,
            Kind::other);
  EXPECT_EQ(sql::column_type(column(TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATE, 3).get()).kind,
            Kind::date);
  auto named = column(TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING, 128);
  g_object_set_data(G_OBJECT(named.get()), "TYPE", const_cast<char*>("datetime2(2)"));
  const sql::ColumnType type = sql::column_type(named.get());
  EXPECT_EQ(type.kind, Kind::datetime2);
  EXPECT_EQ(type.scale, 2);
  EXPECT_EQ(sql::column_type(static_cast<TarvexProvidersContractsColumnModel*>(nullptr)).kind,
            Kind::other);
}

// Every tick of a second, from the exact fraction a datetime2 holds and
// from the microseconds db-lib gives for a datetime, is written with three
// digits that the server reads back as the same tick: .000, .003, .007.
TEST_F(TemporalLiteral, EveryDatetimeTickReadsBackAsItself) {
  const sql::ColumnType datetime = sql::column_type("datetime");
  auto utc = adoptGRef(g_time_zone_new_utc());
  for (int tick = 0; tick < 300; ++tick) {
    SCOPED_TRACE(tick);
    char text[64];
    // n/300 s in 100 ns, to the nearest.
    g_snprintf(text, sizeof text, "2024-02-29T13:45:30.%07d", (tick * 100000 + 1) / 3);
    const std::optional<std::string> literal = sql::temporal_literal(text, datetime);
    ASSERT_TRUE(literal);
    const std::string written = inside(*literal);
    ASSERT_EQ(written.size(), 23u) << written;
    ASSERT_EQ(written.compare(0, 20, "2024-02-29T13:45:30."), 0) << written;
    const int millis = std::stoi(written.substr(20));
    EXPECT_EQ(tick_of_millis(millis), tick) << written;
    EXPECT_EQ("037"[tick % 3], written.back()) << written;

    // db-lib's microseconds of the tick.
    auto second = adoptGRef(g_date_time_new(utc.get(), 2024, 2, 29, 13, 45, 30));
    auto moment = adoptGRef(g_date_time_add(second.get(), (tick * 10000 + 1) / 3));
    auto value = adoptGRef(reinterpret_cast<TarvexProvidersContractsValueObject*>(
        tarvex_providers_contracts_value_date_time_new_datetime(moment.get())));
    EXPECT_EQ(sql::value_literal(value.get(), datetime), *literal);
  }
}

TEST_F(TemporalLiteral, RoundedAsTheServerRoundsIntoTheType) {
  struct Case {
    const char* type;
    const char* text;
    const char* written;
  };
  const Case cases[] = {
      // datetime: three digits on the ticks; half a tick goes up.
      {"datetime", "2024-02-29T13:45:30.997000", "2024-02-29T13:45:30.997"},
      {"datetime", "2024-02-29 13:45:30.9966667", "2024-02-29T13:45:30.997"},
      {"datetime", "2024-02-29T13:45:30.998", "2024-02-29T13:45:30.997"},
      {"datetime", "2024-02-29T13:45:30.995", "2024-02-29T13:45:30.997"},
      {"datetime", "2024-02-29T13:45:30.994", "2024-02-29T13:45:30.993"},
      {"datetime", "2024-02-29T13:45:30.991", "2024-02-29T13:45:30.990"},
      {"datetime", "2024-02-29T13:45:30.0016", "2024-02-29T13:45:30.000"},
      {"datetime", "2024-02-29T13:45:30.0017", "2024-02-29T13:45:30.003"},
      {"datetime", "2024-02-29T13:45:30.9985", "2024-02-29T13:45:31.000"},
      {"datetime", "2024-02-29T13:59:59.9985", "2024-02-29T14:00:00.000"},
      {"datetime", "2024-02-29T23:59:59.9985", "2024-03-01T00:00:00.000"},
      {"datetime", "2023-12-31T23:59:59.999", "2024-01-01T00:00:00.000"},
      {"datetime", "2024-02-28T23:59:59.99999999", "2024-02-29T00:00:00.000"},
      // The wall-clock time stays; the offset goes.
      {"datetime", "2024-02-29 13:45:30.1234567 -05:00", "2024-02-29T13:45:30.123"},
      {"datetime", "2024-02-29", "2024-02-29T00:00:00.000"},
      {"datetime", "13:45:30.5", "1900-01-01T13:45:30.500"},
      // smalldatetime: the datetime first, then the nearest minute.
      {"smalldatetime", "2024-02-29T13:45:00.000000", "2024-02-29T13:45:00"},
      {"smalldatetime", "2024-02-29T13:45:29.998", "2024-02-29T13:45:00"},
      {"smalldatetime", "2024-02-29T13:45:29.999", "2024-02-29T13:46:00"},
      {"smalldatetime", "2024-02-29T13:45:30", "2024-02-29T13:46:00"},
      {"smalldatetime", "2024-02-29T23:59:30", "2024-03-01T00:00:00"},
      {"smalldatetime", "2024-02-29 13:45:59.9999999+02:00", "2024-02-29T13:46:00"},
      // datetime2 to its scale, half up, carrying on.
      {"datetime2", "2024-02-29T13:45:30.1234567", "2024-02-29T13:45:30.1234567"},
      {"datetime2(7)", "2024-02-29T13:45:30.12345675", "2024-02-29T13:45:30.1234568"},
      {"datetime2(7)", "2024-12-31T23:59:59.99999995", "2025-01-01T00:00:00.0000000"},
      {"datetime2(6)", "2024-02-29T13:45:30.1234565", "2024-02-29T13:45:30.123457"},
      {"datetime2(3)", "2024-02-29T13:45:30.1234567", "2024-02-29T13:45:30.123"},
      {"datetime2(3)", "2024-02-29T13:45:30.1235", "2024-02-29T13:45:30.124"},
      {"datetime2(1)", "2024-02-29T13:45:30.05", "2024-02-29T13:45:30.1"},
      {"datetime2(0)", "2024-02-29T13:45:30.4999999", "2024-02-29T13:45:30"},
      {"datetime2(0)", "2024-02-29T23:59:59.5", "2024-03-01T00:00:00"},
      {"datetime2(2)", "2024-02-29T13:45:30-08:00", "2024-02-29T13:45:30.00"},
      // time to its scale; past midnight it wraps, as the server's does.
      {"time(7)", "13:45:30.1234567", "13:45:30.1234567"},
      {"time", "13:45", "13:45:00.0000000"},
      {"time(3)", "2024-02-29T13:45:30.1234567-05:00", "13:45:30.123"},
      {"time(0)", "23:59:59.5", "00:00:00"},
      // datetimeoffset keeps its offset, negative ones too.
      {"datetimeoffset(7)", "2024-02-29 13:45:30.1234567 -05:00",
       "2024-02-29T13:45:30.1234567-05:00"},
      {"datetimeoffset(0)", "2024-02-29T23:59:59.5-00:30", "2024-03-01T00:00:00-00:30"},
      {"datetimeoffset(3)", "2024-02-29T13:45:30.0001+14:00", "2024-02-29T13:45:30.000+14:00"},
      {"datetimeoffset", "2024-02-29T13:45:30Z", "2024-02-29T13:45:30.0000000+00:00"},
      {"datetimeoffset(2)", "2024-02-29T13:45:30.125", "2024-02-29T13:45:30.13"},
      // date: the day, as the server cuts a date-time to it.
      {"date", "2024-02-29T23:59:59.9999999", "2024-02-29"},
      {"date", " 2024-02-29 ", "2024-02-29"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> literal =
        sql::temporal_literal(c.text, sql::column_type(c.type));
    ASSERT_TRUE(literal) << c.type << " " << c.text;
    EXPECT_EQ(inside(*literal), c.written) << c.type << " " << c.text;
  }
}

TEST_F(TemporalLiteral, OnlyMomentsForTemporalTypes) {
  const char* not_moments[] = {"",
                               "yesterday",
                               "2024-02-30",
                               "2023-02-29",
                               "2024-13-01",
                               "24:00:00",
                               "13:60",
                               "2024-02-29T13",
                               "13:45:30.",
                               "2024-02-29x",
                               "2024-02-29T13:45:30+15:00",
                               "2024-02-29T13:45:30 +05",
                               "2024-02-29'; DROP TABLE t; --"};
  for (const char* text : not_moments)
    EXPECT_EQ(sql::temporal_literal(text, sql::column_type("datetime2")), std::nullopt) << text;
  EXPECT_EQ(sql::temporal_literal("2024-02-29", sql::column_type("int")), std::nullopt);
}

// Values: a date-time value by its wall-clock time and offset, a text that
// reads as a moment, and anything else as value_literal writes it.
TEST_F(TemporalLiteral, ValuesByTheColumnsType) {
  auto zone = adoptGRef(g_time_zone_new_identifier("-08:00"));
  ASSERT_TRUE(zone);
  auto at = adoptGRef(g_date_time_new(zone.get(), 2024, 2, 29, 23, 59, 59.9987));
  auto object = [](gpointer value) {
    return adoptGRef(reinterpret_cast<TarvexProvidersContractsValueObject*>(value));
  };
  auto moment = object(tarvex_providers_contracts_value_date_time_new_datetime(at.get()));
  EXPECT_EQ(inside(sql::value_literal(moment.get(), sql::column_type("datetime"))),
            "2024-03-01T00:00:00.000");
  EXPECT_EQ(inside(sql::value_literal(moment.get(), sql::column_type("datetimeoffset(3)"))),
            "2024-02-29T23:59:59.999-08:00");
  EXPECT_EQ(inside(sql::value_literal(moment.get(), sql::column_type("datetime2(7)"))),
            "2024-02-29T23:59:59.9987000");
  EXPECT_EQ(inside(sql::value_literal(moment.get(), sql::column_type("smalldatetime"))),
            "2024-03-01T00:00:00");
  // Without a temporal type the instant with its offset, as before.
  EXPECT_EQ(sql::value_literal(moment.get(), sql::ColumnType{}), sql::value_literal(moment.get()));

  auto text = object(tarvex_providers_contracts_value_string_new("2024-02-29T13:45:30.1234567"));
  EXPECT_EQ(inside(sql::value_literal(text.get(), sql::column_type("datetime"))),
            "2024-02-29T13:45:30.123");
  auto other = object(tarvex_providers_contracts_value_string_new("it's no date"));
  EXPECT_EQ(sql::value_literal(other.get(), sql::column_type("datetime")), "N'it''s no date'");
  auto number = object(tarvex_providers_contracts_value_int32_new(42));
  EXPECT_EQ(sql::value_literal(number.get(), sql::column_type("datetime")), "42");
  auto null = object(tarvex_providers_contracts_value_null_new());
  EXPECT_EQ(sql::value_literal(null.get(), sql::column_type("datetime")), "NULL");
  EXPECT_EQ(sql::value_literal(nullptr, sql::column_type("datetime")), "NULL");
}

// Texts of every kind: the typed literal where the text is of the kind,
// else the text itself as N'...'; a cell without a text is NULL.
TEST_F(TemporalLiteral, KindLiteralsAreTypedOrText) {
  using T = TarvexProvidersContractsDataType;
  struct Case {
    T type;
    const char* text;
    const char* literal;
  };
  const Case cases[] = {
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "-42", "-42"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "4x", "N'4x'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "", "NULL"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, "yes", "N'yes'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_VARIANT, "日本", "N'日本'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN, "日本", "N'日本'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UUID, "日本", "N'日本'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sql::kind_literal(c.type, c.text), c.literal) << c.text;
    std::string out = "head";
    sql::append_kind_literal(out, c.type, c.text);
    EXPECT_EQ(out, std::string("head") + c.literal);
    out = "head";
    sql::append_cell_literal(out, c.type, std::string_view(c.text));
    EXPECT_EQ(out, std::string("head") + c.literal);
    out = "head";
    sql::append_cell_literal(out, c.type, std::nullopt);
    EXPECT_EQ(out, "headNULL");
  }
}

// ---- UPDATE and DELETE by key

class KeyedWriterTest : public LogCaptureTest {};

TEST_F(KeyedWriterTest, SetsTheChosenColumnsWhereTheKeysMatch) {
  const sql::KeyedWriter rows("sa]les", "or'ders", {"id", "Order", "te]xt", "code"},
                              {true, false, false, true});
  std::string out = "-- head\n";
  EXPECT_TRUE(rows.append_update(out, {"7", "1", "N'日本'", "NULL"}, {false, true, true, false}));
  EXPECT_EQ(out,
            "-- head\nUPDATE [sa]]les].[or'ders] SET [Order] = 1, [te]]xt] = N'日本' "
            "WHERE [id] = 7 AND [code] IS NULL;");
  // Nothing to set: nothing written.
  out = "x";
  EXPECT_FALSE(rows.append_update(out, {"7", "1", "2", "3"}, {false, false, false, false}));
  EXPECT_EQ(out, "x");
  out.clear();
  rows.append_delete(out, {"NULL", "1", "2", "N'a'"});
  EXPECT_EQ(out, "DELETE FROM [sa]]les].[or'ders] WHERE [id] IS NULL AND [code] = N'a';");
  const sql::KeyedWriter bare("", "t", {"k"}, {true});
  out.clear();
  bare.append_delete(out, {"1"});
  EXPECT_EQ(out, "DELETE FROM [t] WHERE [k] = 1;");
}

// ------------------------------------------------------------ exact numbers

class ExactNumberType : public LogCaptureTest {};

// The exact number types and their decimals, as a catalog or a user spells
// them; a precision of 1 to 38 and a scale of at most the precision, as the
// server takes them.
TEST_F(ExactNumberType, NamesAndTheirDecimals) {
  struct Case {
    const char* name;
    bool exact;
    int scale;
  } cases[] = {
      {"decimal(18,2)", true, 2},
      {"NUMERIC (10 , 3)", true, 3},
      {"numeric(5)", true, 0},
      {"money", true, 4},
      {"SmallMoney", true, 4},
      {"decimal(1,0)", true, 0},
      {"decimal(38,38)", true, 38},
      {"decimal(38,0)", true, 0},
      {"decimal(5,5)", true, 5},
      // Outside what the server takes, or not an exact number at all.
      {"decimal(0,0)", false, 0},
      {"decimal(39,2)", false, 0},
      {"decimal(5,6)", false, 0},
      {"decimal(100,2)", false, 0},
      {"decimal", false, 0},
      {"money(4)", false, 0},
      {"decimal(a,2)", false, 0},
      {"float", false, 0},
      {"int", false, 0},
  };
  for (const Case& c : cases) {
    const sql::ColumnType type = sql::column_type(c.name);
    EXPECT_EQ(type.exact_number(), c.exact) << c.name;
    EXPECT_FALSE(type.temporal()) << c.name;
    if (c.exact) {
      EXPECT_EQ(type.scale, c.scale) << c.name;
    }
  }
}

// A number as a column of an exact type keeps it: rounded half away from
// zero to the column's decimals, with exactly that many; what is no number
// has no stored form.
TEST_F(ExactNumberType, NumbersAreKeptRoundedToTheDecimals) {
  struct Case {
    const char* text;
    const char* type;
    std::optional<std::string> stored;
  } cases[] = {
      {"1.2350", "decimal(18,2)", "1.24"},    {"1.2349", "decimal(18,2)", "1.23"},
      {"1.245", "decimal(18,2)", "1.25"},     {"-1.245", "decimal(18,2)", "-1.25"},
      {"-1.244", "decimal(18,2)", "-1.24"},   {"9.995", "decimal(18,2)", "10.00"},
      {"99.994", "decimal(18,2)", "99.99"},   {"-0.004", "decimal(18,2)", "0.00"},
      {"-0.005", "decimal(18,2)", "-0.01"},   {"0.005", "decimal(18,2)", "0.01"},
      {"12", "decimal(18,2)", "12.00"},       {"007.1", "decimal(18,2)", "7.10"},
      {" 1.5 ", "decimal(18,2)", "1.50"},     {"1e2", "decimal(18,2)", "100.00"},
      {"15e-1", "decimal(18,2)", "1.50"},     {"1E-50", "decimal(18,2)", "0.00"},
      {"-4.9E-3", "decimal(18,2)", "0.00"},   {"2.5", "numeric(5)", "3"},
      {"-2.5", "numeric(5)", "-3"},           {"0.49", "numeric(5)", "0"},
      {"1.23456", "money", "1.2346"},         {"1.23455", "smallmoney", "1.2346"},
      {"abc", "decimal(18,2)", std::nullopt}, {"12abc", "decimal(18,2)", std::nullopt},
      {"", "decimal(18,2)", std::nullopt},    {"1.5", "int", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sql::stored_text(c.text, sql::column_type(c.type)), c.stored)
        << c.text << " as " << c.type;
  }
}

}  // namespace
}  // namespace tarvex::test
