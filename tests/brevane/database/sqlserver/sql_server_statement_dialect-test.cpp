// The SQL Server statement's answers to the transform and data areas (the
// dialect hook), and the plain answers of a statement that registers none:
// names holding quotes, brackets, blanks, keywords and non-ASCII letters
// stay inside their identifier or literal, and every text parses as T-SQL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevane/contracts/statement-dialect-private.h"
#include "brevane/database/sqlserver/sql_server_statement.h"
#include "providers/contracts/value_string.h"
#include "tests/brevane/database/database-test.h"
#include "tests/brevane/database/sqlserver/builder-test.h"

using tarvex::GRef;

namespace {

using IStatement = TarvexBrevaneContractsDatabaseIStatement;
using tarvex::contracts::statement_dialect;
using tarvex::contracts::StatementDialect;

// Each test gets a SQL Server statement and a base statement built on the same bare connection, so
// the dialect the SQL Server statement registers can be set against the plain answers of a
// statement that registers none.
class SqlServerStatementDialectTest : public tarvex::test::LogCaptureTest {
 protected:
  // The capture base is set up first, so it is in place before the connection and statements are
  // created.
  void SetUp() override {
    LogCaptureTest::SetUp();
    // The connection is made first because both statements take it.
    connection =
        GRef<TarvexBrevaneContractsDatabaseIConnection>::adopt(dbtest::bare_connection_new());
    statement = GRef<GObject>::adopt(
        G_OBJECT(tarvex_brevane_supports_database_sql_server_statement_new(connection.get())));
    base = GRef<GObject>::adopt(
        G_OBJECT(tarvex_brevane_supports_database_statement_new(connection.get())));
  }
  IStatement* st() { return TARVEX_BREVANE_CONTRACTS_DATABASE_ISTATEMENT(statement.get()); }
  IStatement* plain() { return TARVEX_BREVANE_CONTRACTS_DATABASE_ISTATEMENT(base.get()); }
  // Looks the dialect up again on every call through statement_dialect, so each test reaches
  // whatever dialect the SQL Server statement registered and never holds one of its own.
  const StatementDialect& dialect() { return statement_dialect(st()); }

  // Members are destroyed in reverse order of declaration, so both statements are released before
  // the connection they were made on.
  GRef<TarvexBrevaneContractsDatabaseIConnection> connection;
  GRef<GObject> statement;
  GRef<GObject> base;
};

TEST_F(SqlServerStatementDialectTest, ACopyTakesItsTextsFromTheDialect) {
  struct Case {
    std::string schema, table;
    std::string two_part;  // the expected [schema].[table]
    std::string object;    // the expected literal naming it
  };
  // Each case adds one hazard: "a]b" has its bracket doubled inside brackets, "it's" keeps its
  // quote in the identifier but has it doubled inside the N'' literal, "select" is a keyword kept
  // in brackets, and the last case adds non-ASCII letters, a blank and an emoji.
  const Case cases[] = {
      {"dbo", "Orders", "[dbo].[Orders]", "N'[dbo].[Orders]'"},
      {"sales", "a]b", "[sales].[a]]b]", "N'[sales].[a]]b]'"},
      {"it's", "select", "[it's].[select]", "N'[it''s].[select]'"},
      {"Zoë", "order lines 😀", "[Zoë].[order lines 😀]", "N'[Zoë].[order lines 😀]'"},
  };
  // Texts from all cases are collected and checked together at the end, each labelled with its
  // schema.table.
  std::vector<tarvex::test::TsqlText> texts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schema + "." + c.table);
    const auto on = dialect().identity_insert(c.schema, c.table, true);
    const auto off = dialect().identity_insert(c.schema, c.table, false);
    // Both results must be present before they are dereferenced below; a failure stops the test
    // here.
    ASSERT_TRUE(on && off);
    EXPECT_EQ(*on, "SET IDENTITY_INSERT " + c.two_part + " ON;");
    EXPECT_EQ(*off, "SET IDENTITY_INSERT " + c.two_part + " OFF;");
    EXPECT_EQ(dialect().drop_view_if_exists(c.schema, c.table),
              "DROP VIEW IF EXISTS " + c.two_part + ";");
    EXPECT_EQ(dialect().drop_table_if_exists(c.schema, c.table),
              "DROP TABLE IF EXISTS " + c.two_part + ";");
    // A trigger is named in its table's schema.
    const tarvex::contracts::TriggerFacts trigger{c.schema, c.table, c.table + "_trg"};
    // The trigger's two-part name is the table's with its closing bracket replaced by "_trg]":
    // "[dbo].[Orders]" gives "[dbo].[Orders_trg]", and "[sales].[a]]b]" gives
    // "[sales].[a]]b_trg]", which is how the name "a]b_trg" is itself escaped.
    const std::string trigger_name = c.two_part.substr(0, c.two_part.size() - 1) + "_trg]";
    const auto disable = dialect().switch_trigger(trigger, false);
    const auto enable = dialect().switch_trigger(trigger, true);
    ASSERT_TRUE(disable && enable);
    EXPECT_EQ(*disable, "DISABLE TRIGGER " + trigger_name + " ON " + c.two_part + ";");
    EXPECT_EQ(*enable, "ENABLE TRIGGER " + trigger_name + " ON " + c.two_part + ";");
    // Two tables are passed, and their OBJECT_ID calls must appear in that order, the fixed
    // [dbo].[x] second.
    const auto triggers = dialect().enabled_triggers_query({{c.schema, c.table}, {"dbo", "x"}});
    ASSERT_TRUE(triggers);
    // Only the triggers that are enabled are held off and enabled again.
    EXPECT_NE(triggers->find("is_disabled = 0"), std::string::npos) << *triggers;
    EXPECT_NE(triggers->find("OBJECT_ID(" + c.object + "), OBJECT_ID(N'[dbo].[x]')"),
              std::string::npos)
        << *triggers;
    const auto columns = dialect().columns_query(c.schema, c.table);
    ASSERT_TRUE(columns);
    EXPECT_NE(columns->find("OBJECT_ID(" + c.object + ")"), std::string::npos) << *columns;
    const auto of_run = dialect().tables_columns_query({{c.schema, c.table}, {"dbo", "x"}});
    ASSERT_TRUE(of_run);
    EXPECT_NE(of_run->find("OBJECT_ID(" + c.object + "), OBJECT_ID(N'[dbo].[x]')"),
              std::string::npos)
        << *of_run;
    for (const std::string& text : {*on, *off, *columns, *disable, *enable, *triggers, *of_run})
      texts.push_back({c.schema + "." + c.table, text});
  }
  // One check covers every collected text, and a failure reports the label of its case.
  tarvex::test::expect_valid_tsql(texts);
}

// A CREATE SCHEMA batch is wrapped so that it runs only when SCHEMA_ID finds no such schema. The
// keyword is matched without regard to case, blanks around the batch are trimmed, a trailing
// semicolon is kept, and quotes are doubled both in the SCHEMA_ID literal and in the EXEC text.
TEST_F(SqlServerStatementDialectTest, OnlyACreateSchemaBatchIsKeptFromAnExistingSchema) {
  struct Case {
    std::string schema, batch, expected;
  };
  const Case cases[] = {
      {"sales", "CREATE SCHEMA [sales];",
       "IF SCHEMA_ID(N'sales') IS NULL EXEC(N'CREATE SCHEMA [sales];');"},
      {"it's", "\n  create schema [it's] AUTHORIZATION [dbo]  \n",
       "IF SCHEMA_ID(N'it''s') IS NULL EXEC(N'create schema [it''s] AUTHORIZATION [dbo]');"},
      {"Zoë", "CREATE SCHEMA [Zoë]", "IF SCHEMA_ID(N'Zoë') IS NULL EXEC(N'CREATE SCHEMA [Zoë]');"},
      // Anything else stays as it is, blanks and all.
      {"sales", "  CREATE TABLE [sales].[t] ([id] int);\n",
       "  CREATE TABLE [sales].[t] ([id] int);\n"},
      {"sales", "CREATE SCHEM", "CREATE SCHEM"},
      {"sales", "", ""},
  };
  std::vector<tarvex::test::TsqlText> texts;
  for (const Case& c : cases) {
    const std::string out = dialect().keep_existing_schema(c.schema, c.batch);
    EXPECT_EQ(out, c.expected) << c.batch;
    // Only rewritten batches are checked, so inputs returned as they are, including the empty text
    // and the cut-off keyword, are never parsed.
    if (out != c.batch) texts.push_back({c.batch, out});
  }
  tarvex::test::expect_valid_tsql(texts);
}

// Decimal, numeric, time and datetimeoffset convert with no style, money types use style 2, and
// the datetime family uses style 126. The type is matched without regard to case, and any other
// type, the empty one included, yields only the quoted name. The alias keeps the result column's
// name.
TEST_F(SqlServerStatementDialectTest, RoundedTypesAreReadAsTheServersOwnText) {
  struct Case {
    const char* type;
    std::string expected;
  };
  const Case cases[] = {
      {"decimal", "CONVERT(NVARCHAR(64), [a]]b]) AS [a]]b]"},
      {"NUMERIC", "CONVERT(NVARCHAR(64), [a]]b]) AS [a]]b]"},
      {"time", "CONVERT(NVARCHAR(64), [a]]b]) AS [a]]b]"},
      {"datetimeoffset", "CONVERT(NVARCHAR(64), [a]]b]) AS [a]]b]"},
      {"money", "CONVERT(NVARCHAR(64), [a]]b], 2) AS [a]]b]"},
      {"SmallMoney", "CONVERT(NVARCHAR(64), [a]]b], 2) AS [a]]b]"},
      {"datetime", "CONVERT(NVARCHAR(64), [a]]b], 126) AS [a]]b]"},
      {"smalldatetime", "CONVERT(NVARCHAR(64), [a]]b], 126) AS [a]]b]"},
      {"DATETIME2", "CONVERT(NVARCHAR(64), [a]]b], 126) AS [a]]b]"},
      {"int", "[a]]b]"},
      {"nvarchar", "[a]]b]"},
      {"date", "[a]]b]"},
      {"", "[a]]b]"},
  };
  std::vector<tarvex::test::TsqlText> texts;
  for (const Case& c : cases) {
    const std::string item = dialect().lossless_select_item(st(), "a]b", c.type);
    EXPECT_EQ(item, c.expected) << c.type;
    // Each item is placed in a full SELECT so that it can be checked as a statement.
    texts.push_back({c.type, "SELECT " + item + " FROM [t];"});
  }
  tarvex::test::expect_valid_tsql(texts);
}

// The large and variant types are refused without regard to case. "texts" is accepted, which shows
// that the whole type name is compared and not a prefix.
TEST_F(SqlServerStatementDialectTest, LargeAndVariantTypesOrderNothing) {
  for (const char* type : {"text", "NTEXT", "image", "xml", "Geometry", "GEOGRAPHY", "sql_variant"})
    EXPECT_FALSE(dialect().is_orderable(type)) << type;
  for (const char* type : {"int", "nvarchar", "varbinary", "uniqueidentifier", "", "texts"})
    EXPECT_TRUE(dialect().is_orderable(type)) << type;
  EXPECT_EQ(dialect().order_by(st(), {}), "");
  // order_by brackets each name and joins the names with ", "; an empty list gives the empty
  // string.
  EXPECT_EQ(dialect().order_by(st(), {"id"}), "[id]");
  EXPECT_EQ(dialect().order_by(st(), {"a]b", "it's", "Zoë"}), "[a]]b], [it's], [Zoë]");
}

// A result of `width` text columns holding `rows` (nullptr: NULL).
GRef<TarvexProvidersContractsTableModel> text_result(
    const std::vector<std::vector<const char*>>& rows, size_t width) {
  // Every column is typed as a string, one type per column of width.
  const std::vector<TarvexProvidersContractsDataType> types(
      width, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING);
  auto result = GRef<TarvexProvidersContractsTableModel>::adopt(
      tarvex_providers_contracts_table_model_new_with_types(types.data(), gint(width)));
  for (size_t r = 0; r < rows.size(); ++r) {
    auto row = GRef<TarvexProvidersContractsRowModel>::adopt(
        tarvex_providers_contracts_table_model_new_row(result.get()));
    // The row is appended before its cells are set, so that row index r names it in set_value_at.
    tarvex_providers_contracts_table_model_append(result.get(), row.get());
    // Cells beyond width are dropped, and a short row leaves its remaining cells unset.
    for (size_t c = 0; c < width && c < rows[r].size(); ++c) {
      // Leaving a cell unset is how the result carries a NULL.
      if (!rows[r][c]) continue;
      auto value = GRef<TarvexProvidersContractsValueString>::adopt(
          tarvex_providers_contracts_value_string_new(rows[r][c]));
      tarvex_providers_contracts_table_model_set_value_at(
          result.get(), gint(c), gint(r), TARVEX_PROVIDERS_CONTRACTS_VALUE_OBJECT(value.get()));
    }
  }
  return result;
}

// is_identity is read from "1" and "True" as well as "0" and "false". A column is server-written
// when is_computed is set, as with "total", or by its system_type_id alone, as with "stamp", whose
// two flags are both 0.
TEST_F(SqlServerStatementDialectTest, TheCatalogTellsServerWrittenAndIdentityColumns) {
  // name, is_identity, is_computed, system_type_id
  const std::vector<std::vector<const char*>> rows = {
      {"id", "1", "0", "56"},      {"total", "0", "1", "108"},   {"stamp", "0", "0", "189"},
      {"it's", "True", "0", "56"}, {"a]b", "false", "0", "231"}, {"Zoë", "0", "0", "188"},
  };
  auto result = text_result(rows, 4);
  const auto facts = dialect().read_columns(result.get());
  // One fact per row is expected, in row order, which the index comparison below relies on.
  ASSERT_EQ(facts.size(), rows.size());
  struct Expected {
    const char* name;
    bool identity, server_written;
  };
  const Expected expected[] = {{"id", true, false},    {"total", false, true},
                               {"stamp", false, true}, {"it's", true, false},
                               {"a]b", false, false},  {"Zoë", false, false}};
  for (size_t i = 0; i < facts.size(); ++i) {
    EXPECT_EQ(facts[i].name, expected[i].name);
    EXPECT_EQ(facts[i].identity, expected[i].identity) << facts[i].name;
    EXPECT_EQ(facts[i].server_written, expected[i].server_written) << facts[i].name;
  }
}

// Every kind of period column (ROW START and ROW END, and the transaction
// ids and sequence numbers of both) is the server's to write; the table
// that is the history of a system-versioned one names it.
TEST_F(SqlServerStatementDialectTest, PeriodColumnsAreServerWrittenAndAHistoryNamesItsTable) {
  struct Case {
    const char* generated;  // generated_always_type
    bool server_written;
  };
  // A generated_always_type of "0" or NULL leaves the column as one the statements write; each of
  // the other listed values makes it server-written.
  const Case cases[] = {{"0", false}, {nullptr, false}, {"1", true}, {"2", true},
                        {"5", true},  {"6", true},      {"7", true}, {"8", true}};
  for (const Case& c : cases) {
    // name, is_identity, is_computed, system_type_id, type, scale,
    // precision, collation, generated_always_type, history of (schema,
    // table)
    auto result = text_result(
        {{"v", "0", "0", "42", "datetime2", "7", "27", nullptr, c.generated, "dbo", "emp"},
         {"w", "0", "0", "56", "int", "0", "10", nullptr, c.generated}},
        11);
    const auto facts = dialect().read_columns(result.get());
    // The second row is only nine cells wide, so its history columns stay NULL.
    ASSERT_EQ(facts.size(), 2u);
    const std::string what = c.generated ? c.generated : "NULL";
    EXPECT_EQ(facts[0].server_written, c.server_written) << what;
    // The type text is built from the type and its scale, "datetime2" and "7" giving
    // "datetime2(7)".
    EXPECT_EQ(facts[0].type, "datetime2(7)") << what;
    // history_of joins the history schema and table with a dot; where both are NULL its text is
    // empty.
    EXPECT_EQ(facts[0].history_of.text(), "dbo.emp") << what;
    EXPECT_EQ(facts[1].history_of.text(), "") << what;
    // The run's read gives the same facts, each with its table.
    auto of_run = text_result({{"dbo", "emp_history", "v", "0", "0", "42", "datetime2", "7", "27",
                                nullptr, c.generated, "dbo", "emp"}},
                              13);
    // The run's read has two leading columns naming the table, 13 in all, and pairs each table
    // name with the facts of its column.
    const auto run_facts = dialect().read_tables_columns(of_run.get());
    ASSERT_EQ(run_facts.size(), 1u);
    EXPECT_EQ(run_facts[0].first.text(), "dbo.emp_history");
    EXPECT_EQ(run_facts[0].second.server_written, c.server_written) << what;
    EXPECT_EQ(run_facts[0].second.history_of.text(), "dbo.emp") << what;
  }
  // Both queries must fetch generated_always_type and join the history on h.history_table_id =
  // c.object_id, or the two reads above would have nothing to read.
  for (const auto& query :
       {dialect().columns_query("dbo", "t"), dialect().tables_columns_query({{"dbo", "t"}})}) {
    ASSERT_TRUE(query);
    EXPECT_NE(query->find("c.generated_always_type"), std::string::npos) << *query;
    EXPECT_NE(query->find("h.history_table_id = c.object_id"), std::string::npos) << *query;
  }
}

// Sparse columns and their column set, by the catalog's two flags (NULL:
// an older server's catalog, without them), in both reads.
TEST_F(SqlServerStatementDialectTest, TheCatalogTellsSparseColumnsAndTheirSet) {
  // name, is_identity, is_computed, system_type_id, type, scale,
  // precision, collation, generated_always_type, history of (schema,
  // table), is_sparse, is_column_set
  auto result = text_result(
      {{"id", "0", "0", "56", "int", "0", "10", nullptr, "0", nullptr, nullptr, "0", "0"},
       {"s1", "0", "0", "56", "int", "0", "10", nullptr, "0", nullptr, nullptr, "1", "0"},
       {"cs", "0", "0", "241", "xml", "0", "0", nullptr, "0", nullptr, nullptr, "0", "1"},
       {"old", "0", "0", "56", "int", "0", "10", nullptr, "0", nullptr, nullptr, nullptr, nullptr}},
      13);
  // The last row's NULL flags, as an older catalog gives them, are read as false.
  const auto facts = dialect().read_columns(result.get());
  ASSERT_EQ(facts.size(), 4u);
  const bool sparse[] = {false, true, false, false}, set[] = {false, false, true, false};
  for (size_t i = 0; i < facts.size(); ++i) {
    EXPECT_EQ(facts[i].sparse, sparse[i]) << facts[i].name;
    EXPECT_EQ(facts[i].column_set, set[i]) << facts[i].name;
    // The set is written by the statements that name it.
    EXPECT_FALSE(facts[i].server_written) << facts[i].name;
  }
  // The run's read carries the same two flags after its two leading table columns, 15 columns in
  // all.
  auto of_run = text_result({{"dbo", "sp", "cs", "0", "0", "241", "xml", "0", "0", nullptr, "0",
                              nullptr, nullptr, "0", "1"}},
                            15);
  const auto run_facts = dialect().read_tables_columns(of_run.get());
  ASSERT_EQ(run_facts.size(), 1u);
  EXPECT_TRUE(run_facts[0].second.column_set);
  for (const auto& query :
       {dialect().columns_query("dbo", "t"), dialect().tables_columns_query({{"dbo", "t"}})}) {
    ASSERT_TRUE(query);
    // The two flags must come last before FROM, matching their place at the end of each row.
    EXPECT_NE(query->find("c.is_sparse, c.is_column_set FROM"), std::string::npos) << *query;
  }
}

// A statement of no dialect's own (the base, or no statement at all)
// answers with the exported texts alone, and with nothing where those hold
// no equivalent.
TEST_F(SqlServerStatementDialectTest, AStatementOfNoDialectGetsThePlainAnswers) {
  // A bare GObject registers no dialect, and the cast passes it in as if it were a statement.
  auto other = GRef<GObject>::adopt(G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr)));
  const StatementDialect& unknown = statement_dialect(reinterpret_cast<IStatement*>(other.get()));
  // The address comparison shows that an unknown object and nullptr share one fallback dialect.
  EXPECT_EQ(&statement_dialect(nullptr), &unknown);
  // Both the base statement and the fallback must give the same plain answers: empty texts and
  // queries, empty reads even of a null result, a batch returned unchanged, and xml accepted for
  // ordering.
  for (const StatementDialect* none : {&statement_dialect(plain()), &unknown}) {
    EXPECT_NE(none, &dialect());
    EXPECT_FALSE(none->identity_insert("dbo", "t", true));
    EXPECT_FALSE(none->drop_view_if_exists("dbo", "v"));
    EXPECT_FALSE(none->drop_table_if_exists("dbo", "t"));
    EXPECT_FALSE(none->switch_trigger({"dbo", "t", "trg"}, false));
    EXPECT_FALSE(none->enabled_triggers_query({{"dbo", "t"}}));
    EXPECT_TRUE(none->read_triggers(nullptr).empty());
    EXPECT_FALSE(none->tables_columns_query({{"dbo", "t"}}));
    EXPECT_TRUE(none->read_tables_columns(nullptr).empty());
    EXPECT_FALSE(none->columns_query("dbo", "t"));
    EXPECT_TRUE(none->read_columns(nullptr).empty());
    EXPECT_EQ(none->keep_existing_schema("s", "CREATE SCHEMA [s]"), "CREATE SCHEMA [s]");
    EXPECT_TRUE(none->is_orderable("xml"));
  }
  const StatementDialect& none = statement_dialect(plain());
  // Names go through the statement's own quoting.
  EXPECT_EQ(none.lossless_select_item(plain(), "a\"b", "decimal"), "\"a\"\"b\"");
  EXPECT_EQ(none.order_by(plain(), {"a", "b\"c"}), "\"a\", \"b\"\"c\"");
  EXPECT_EQ(none.order_by(plain(), {}), "");
}

}  // namespace
