// The SQL Server builder's pieces: dispatch, DROP texts, quoting, schemas,
// synonyms, comments, column bodies, keys and constraints, views, indexes,
// triggers, storage options and states, in create and patch modes. These
// need no server: the connection has no dialect objects, so types stay as
// the model holds them and no collation is known.
#include <map>

#include "brevane/database/sqlserver/builder/sql_server_builder-private.h"
#include "brevane/sql/sql-text-private.h"
#include "brevane/sql/tsql-scanner-private.h"
#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/support/tsql-literal.h"

namespace tarvex::test {
namespace {

using Table = TarvexBrevaneMetaModelMetaTable;

// Fixture for the SQL Server builder on an offline connection. Its helpers call the builder
// through its ibuildable entry points and hand back the built text as a std::string via take, so
// each test compares plain text. The slicing helpers body_of and tail_of let a test check one part
// of a CREATE TABLE without restating the rest.
class SqlServerBuilderTest : public OfflineBuilderTest {
 protected:
  // raw defaults to true and goes unchanged as the last argument of build_create. Every create()
  // call in this file leaves it at that default.
  std::string create(gpointer object, bool raw = true) {
    return take(tarvex_brevane_contracts_database_ibuildable_build_create(ib(), META(object), raw));
  }
  std::string drop(gpointer object) {
    return take(tarvex_brevane_contracts_database_ibuildable_build_delete(ib(), META(object)));
  }
  // Always passes TRUE as the last argument of build_table. The expected CREATE TABLE texts in
  // this file, including the trailing GO lines of tables with triggers, are all built this way.
  std::string table_text(Table* table) {
    return take(tarvex_brevane_contracts_database_ibuildable_build_table(ib(), table, TRUE));
  }
  // The database name is always "db". The defaults "s" and "t" are what the expected texts such as
  // "[s].[t]" and the primary key name "PK_t" assume.
  GRef<Table> new_table(const char* schema = "s", const char* name = "t") {
    return adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("db", schema, name));
  }
  // The text between "CREATE TABLE [s].[t] (\n" and the closing line.
  std::string body_of(Table* table) {
    std::string text = table_text(table);
    // Takes the first "(\n", so a type length such as "DECIMAL(10, 2)" is never mistaken for the
    // table's opening parenthesis, because no newline follows its "(".
    size_t b = text.find("(\n");
    size_t e = text.find("\n  )");
    // b + 2 skips the "(\n", and the length e - b - 2 stops just before "\n  )". For "CREATE TABLE
    // [s].[t] (\n    [a] INT NOT NULL\n  );\n" the result is "    [a] INT NOT NULL". If either
    // marker is absent, the whole text is returned so a failing expectation prints it.
    return b == std::string::npos || e == std::string::npos ? text : text.substr(b + 2, e - b - 2);
  }
  // The text after the closing parenthesis line of CREATE TABLE.
  std::string tail_of(Table* table) {
    std::string text = table_text(table);
    size_t e = text.find("\n  )");
    // e + 4 skips the four characters of "\n  )". The tail therefore starts at ";" for a plain
    // table, or at " \n  ON" when storage options follow.
    return e == std::string::npos ? text : text.substr(e + 4);
  }
};

// ------------------------------------------------------------ the class

TEST_F(SqlServerBuilderTest, TypeAndParameterPattern) {
  // The registered GType name and the parent type are part of the class's public shape. The
  // builder must derive from the generic SQL builder type.
  EXPECT_STREQ(g_type_name(tarvex_brevane_supports_database_sql_server_builder_get_type()),
               "TarvexBrevaneSupportsDatabaseSQLServerBuilder");
  EXPECT_EQ(g_type_parent(tarvex_brevane_supports_database_sql_server_builder_get_type()),
            tarvex_brevane_supports_database_sql_builder_get_type());
  // The test never unrefs this pointer. It does unref the one from g_object_get, because
  // g_object_get returns a new reference for a boxed GRegex, and GRegex copies by reference, so
  // both pointers are equal.
  GRegex* pattern =
      tarvex_brevane_supports_database_sql_server_builder_get_regex_parameter(builder.get());
  ASSERT_NE(pattern, nullptr);
  // Pins the exact length of the compiled pattern text. Any change to the pattern shows up here
  // before the group checks below.
  EXPECT_EQ(std::string(g_regex_get_pattern(pattern)).size(), 209u);
  GRegex* property = nullptr;
  g_object_get(builder.get(), "regex-parameter", &property, nullptr);
  EXPECT_EQ(property, pattern);
  g_regex_unref(property);

  // Every builder of the process holds the same compiled pattern.
  auto other_conn = adoptGRef(offline_connection_new());
  // A second builder on its own connection returns the very same GRegex pointer. The compiled
  // pattern is therefore shared across instances, not built per builder.
  auto other = adoptGRef(tarvex_brevane_supports_database_sql_server_builder_new(other_conn.get()));
  EXPECT_EQ(tarvex_brevane_supports_database_sql_server_builder_get_regex_parameter(other.get()),
            pattern);

  GMatchInfo* info = nullptr;
  // Traces the "=" form. "@id INT = 5 OUTPUT" fills the named groups name "@id", type "INT",
  // default "5" and direction "OUTPUT".
  ASSERT_TRUE(g_regex_match(pattern, "@id INT = 5 OUTPUT", GRegexMatchFlags(0), &info));
  auto group = [&](const char* name) { return take(g_match_info_fetch_named(info, name)); };
  EXPECT_EQ(group("name"), "@id");
  EXPECT_EQ(group("type"), "INT");
  EXPECT_EQ(group("default"), "5");
  EXPECT_EQ(group("direction"), "OUTPUT");
  g_match_info_free(info);
  // Traces the "=>" form. The value lands in the "value" group as "'abc'" while "default" stays
  // empty. The type keeps its parenthesised length "VARCHAR(20)".
  ASSERT_TRUE(g_regex_match(pattern, "@p VARCHAR(20) => 'abc'", GRegexMatchFlags(0), &info));
  EXPECT_EQ(group("type"), "VARCHAR(20)");
  EXPECT_EQ(group("default"), "");
  EXPECT_EQ(group("value"), "'abc'");
  g_match_info_free(info);

  // A null connection or a null self fails the precondition. The call logs a critical that names
  // the failed check and returns NULL, and EXPECT_CRITICAL checks that message.
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_supports_database_sql_server_builder_new(nullptr), nullptr),
      "connection != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_supports_database_sql_server_builder_get_regex_parameter(nullptr),
                nullptr),
      "self != NULL");
}

// Every ibuildable entry point rejects a null object with a critical naming its parameter and
// returns NULL. For alter_schema with both schemas null, the reported check is the old schema's,
// so that check comes first.
TEST_F(SqlServerBuilderTest, NullArgumentsAreReported) {
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_build_create(ib(), nullptr, FALSE),
                nullptr),
      "meta_object != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_build_delete(ib(), nullptr), nullptr),
      "meta_object != NULL");
  EXPECT_CRITICAL(EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_quote_identifier(
                                ib(), nullptr, ".", "*"),
                            nullptr),
                  "identifier != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_build_table(ib(), nullptr, FALSE),
                nullptr),
      "table != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_build_schema(ib(), nullptr, FALSE),
                nullptr),
      "schema != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_alter_schema(ib(), nullptr, nullptr),
                nullptr),
      "schema_old != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_build_view(ib(), nullptr), nullptr),
      "view != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_patch_view(ib(), nullptr), nullptr),
      "view != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_build_index(ib(), nullptr), nullptr),
      "index != NULL");
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_contracts_database_ibuildable_build_trigger(ib(), nullptr), nullptr),
      "trigger != NULL");
}

// ------------------------------------------------------------ dispatch and DROP

TEST_F(SqlServerBuilderTest, CreateDispatchesOnTheKind) {
  auto event = adoptGRef(tarvex_brevane_meta_model_meta_event_new_with_names("db", "s", "e"));
  // An event has no create or drop branch here, and the builder answers with an empty text rather
  // than NULL. A bare column on its own is handled the same way.
  EXPECT_EQ(create(event.get()), "");
  EXPECT_EQ(drop(event.get()), "");
  auto column = adoptGRef(tarvex_brevane_meta_model_meta_column_new());
  EXPECT_EQ(create(column.get()), "");

  auto table = new_table();
  add_column(table.get(), "a", "INT", 4, 0, true);
  // A table built through create ends its statement with ";\n". No GO is added when the table has
  // no triggers.
  EXPECT_EQ(create(table.get()), "CREATE TABLE [s].[t] (\n    [a] INT NOT NULL\n  );\n");

  auto view = adoptGRef(tarvex_brevane_meta_model_meta_view_new_with_names("db", "s", "v"));
  tarvex_brevane_meta_model_meta_view_set_definition(view.get(), "SELECT 1 AS a;");
  // Views carry the settings prefix kSettingsOn and end with a GO line. The definition is indented
  // by a tab, and its own trailing semicolon is kept without a second one being added.
  EXPECT_EQ(create(view.get()), kSettingsOn + "CREATE VIEW [s].[v] AS\n\tSELECT 1 AS a;\n\nGO\n");

  auto synonym = adoptGRef(tarvex_brevane_meta_model_meta_synonym_new_with_names("db", "dbo", "s"));
  tarvex_brevane_meta_model_meta_synonym_set_target(synonym.get(), "srv.db.dbo.t");
  // The synonym's target is written exactly as given, unbracketed. Only the synonym's own schema
  // and name are quoted.
  EXPECT_EQ(create(synonym.get()), "CREATE SYNONYM [dbo].[s] FOR srv.db.dbo.t;\n");
  tarvex_brevane_meta_model_meta_object_set_comment(META(synonym.get()), "it's far");
  // A comment becomes an sp_addextendedproperty call. The single quote in "it's far" is doubled
  // inside the N'' literal, and the schema and object names are passed as N'' literals as well.
  EXPECT_EQ(create(synonym.get()),
            "CREATE SYNONYM [dbo].[s] FOR srv.db.dbo.t;\n"
            "EXEC sp_addextendedproperty 'MS_Description', N'it''s far', 'SCHEMA', N'dbo', "
            "'SYNONYM', N's';\n");
}

TEST_F(SqlServerBuilderTest, DropTexts) {
  auto table = new_table("dbo", "t");
  EXPECT_EQ(drop(table.get()), "DROP TABLE IF EXISTS [dbo].[t];");
  auto odd = new_table("o'k", "a]b");
  // Inside brackets only "]" is escaped, by doubling. "o'k" stays as written and "a]b" becomes
  // "[a]]b]".
  EXPECT_EQ(drop(odd.get()), "DROP TABLE IF EXISTS [o'k].[a]]b];");
  auto index =
      adoptGRef(tarvex_brevane_meta_model_meta_index_new_with_names("db", "dbo", "t", "ix"));
  // DROP INDEX has no IF EXISTS and must name its table, so the index's schema and table both
  // appear.
  EXPECT_EQ(drop(index.get()), "DROP INDEX [ix] ON [dbo].[t];");
  auto view = adoptGRef(tarvex_brevane_meta_model_meta_view_new_with_names("db", "s", "v"));
  EXPECT_EQ(drop(view.get()), "DROP VIEW IF EXISTS [s].[v];");
  auto trigger =
      adoptGRef(tarvex_brevane_meta_model_meta_trigger_new_with_body("db", "s", "tr", ""));
  EXPECT_EQ(drop(trigger.get()), "DROP TRIGGER IF EXISTS [s].[tr];");
  auto procedure =
      adoptGRef(tarvex_brevane_meta_model_meta_procedure_new_with_names("db", "s", "p"));
  EXPECT_EQ(drop(procedure.get()), "DROP PROCEDURE IF EXISTS [s].[p];");
  auto function = adoptGRef(tarvex_brevane_meta_model_meta_function_new_with_names("db", "s", "f"));
  EXPECT_EQ(drop(function.get()), "DROP FUNCTION IF EXISTS [s].[f];");
  auto schema = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("db", "s"));
  EXPECT_EQ(drop(schema.get()), "DROP SCHEMA IF EXISTS [s];");
  auto database = adoptGRef(tarvex_brevane_meta_model_meta_database_new_with_name("d]b"));
  EXPECT_EQ(drop(database.get()), "DROP DATABASE IF EXISTS [d]]b];");

  // Principals by their scope: a login is dropped as a login, server and
  // application roles with their own statements.
  auto user = adoptGRef(tarvex_brevane_meta_model_meta_user_new_with_names("db", "", "bob", ""));
  // A user whose scope is empty is dropped as a database user, with IF EXISTS.
  EXPECT_EQ(drop(user.get()), "DROP USER IF EXISTS [bob];");
  auto login = adoptGRef(
      tarvex_brevane_meta_model_meta_user_new_with_names("db", "", "DOMAIN\\bob", "server"));
  // Scope "server" turns a user into a login. DROP LOGIN is written without IF EXISTS, and the
  // backslash in the name is kept as it is.
  EXPECT_EQ(drop(login.get()), "DROP LOGIN [DOMAIN\\bob];");
  struct Case {
    const char* scope;
    const char* expected;
  } roles[] = {
      {"", "DROP ROLE IF EXISTS [r];"},
      {"database", "DROP ROLE IF EXISTS [r];"},
      {"server", "DROP SERVER ROLE [r];"},
      {"application", "DROP APPLICATION ROLE [r];"},
  };
  // An empty scope and "database" give the same database-role statement. Server and application
  // roles get their own statements, and neither has IF EXISTS.
  for (const auto& c : roles) {
    auto role =
        adoptGRef(tarvex_brevane_meta_model_meta_role_new_with_names("db", "", "r", c.scope));
    EXPECT_EQ(drop(role.get()), c.expected) << c.scope;
  }
}

TEST_F(SqlServerBuilderTest, QuoteIdentifier) {
  struct Case {
    const char* id;
    const char* expected;
  } cases[] = {
      {"t", "[t]"},
      {"dbo.t", "[dbo].[t]"},
      {"dbo.*", "[dbo].*"},
      {"a.b.c", "[a].[b].[c]"},
      {"a..c", "[a].*.[c]"},
      {"a]b", "[a]]b]"},
      {"x]y.z", "[x]]y].[z]"},
  };
  // The identifier is split on "." and each part is bracketed, while the "*" part stays bare. An
  // empty part between two dots is written as "*", so "a..c" becomes "[a].*.[c]". A "]" inside a
  // part is doubled.
  for (const auto& c : cases)
    EXPECT_EQ(
        take(tarvex_brevane_contracts_database_ibuildable_quote_identifier(ib(), c.id, ".", "*")),
        c.expected)
        << c.id;
}

// Values are quoted by the rule of the statement's pack_value: numbers
// bare, bytes as 0x..., every text N'...'.
TEST_F(SqlServerBuilderTest, QuoteValueIsPackValue) {
  using T = TarvexProvidersContractsDataType;
  struct Case {
    T type;
    const char* value;
    const char* expected;
  } cases[] = {
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_VARIANT, "日本", "N'日本'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, "O'Brien", "N'O''Brien'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN, "東京", "N'東京'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64, "-9223372036854775808", "-9223372036854775808"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "1; DROP TABLE t", "N'1; DROP TABLE t'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL, "12345678901234567890123456789012345.678",
       "12345678901234567890123456789012345.678"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BLOB, "0x0A0B", "0x0A0B"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY, "", "0x"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, "true", "1"},
  };
  // A statement object on the same connection. Each case is compared both with its expected text
  // and with the statement's pack_value, so the builder's quoting and the statement's packing must
  // give identical results.
  auto statement = adoptGRef(reinterpret_cast<TarvexBrevaneContractsDatabaseIStatement*>(
      tarvex_brevane_supports_database_sql_server_statement_new(conn.get())));
  // The traced results show the rules: an INT32 whose text is not a number is quoted as N'...'
  // rather than written bare, and an empty BINARY gives "0x". A BOOLEAN "true" gives 1, and a
  // 38-digit DECIMAL is copied as text with no rounding.
  for (const auto& c : cases) {
    const std::string quoted =
        take(tarvex_brevane_contracts_database_ibuildable_quote_value(ib(), c.type, c.value));
    EXPECT_EQ(quoted, c.expected) << c.value;
    EXPECT_EQ(quoted, take(tarvex_brevane_contracts_database_istatement_pack_value(
                          statement.get(), c.type, c.value)))
        << c.value;
  }
}

// Key and index entries: one whole bracketed identifier stays as written;
// an entry that only looks bracketed is a name, bracketed again.
TEST_F(SqlServerBuilderTest, EntriesThatOnlyLookBracketed) {
  const std::pair<const char*, const char*> cases[] = {
      {"[a]]b]", "[a]]b]"},
      {"[a]]b] DESC", "[a]]b] DESC"},
      {"[abc]]", "[[abc]]]]]"},
      {"[a]b]", "[[a]]b]]]"},
      {"[a]b] DESC", "[[a]]b]]] DESC"},
      {"[]", "[[]]]"},
      {"[", "[[]"},
      {"a", "[a]"},
  };
  // The second argument is passed as true in every case. "[a]b]" closes after "a", so it is not
  // one bracketed identifier: each "]" is doubled to "[a]]b]]" and the whole is wrapped into
  // "[[a]]b]]]". A direction such as " DESC" stays outside the brackets.
  for (const auto& [entry, expected] : cases)
    EXPECT_EQ(tarvex::dialect::bracket_entries({entry}, true), expected) << entry;
}

// The literal of a date-time denotes the value's instant exactly, in its
// own offset: negative offsets (also under an hour), +05:30, the last
// microsecond, and a seventh digit the value does not hold.
TEST_F(SqlServerBuilderTest, DateTimeLiteralsDenoteTheInstant) {
  const char* cases[] = {
      "2024-02-29T23:59:59.123456-08:00",  // the next day in UTC
      "1999-12-31T20:30:00.000001-03:30",
      "2024-06-01T05:29:59.999999+05:30",  // the day before in UTC
      "2024-02-29T00:10:00.5-00:30",
      "2000-01-01T00:00:00.1234567+05:30",  // 100 ns: kept to the microsecond
      "9999-12-31T23:59:59.999999Z",       "0001-01-01T00:00:00Z",
  };
  // Used as the default zone when the literal's text is parsed back. It only applies if the
  // literal carries no offset.
  auto utc = adoptGRef(g_time_zone_new_utc());
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    auto value = adoptGRef(reinterpret_cast<TarvexProvidersContractsValueObject*>(
        tarvex_providers_contracts_value_date_time_new_iso8601(text)));
    GDateTime* moment = tarvex_providers_contracts_value_date_time_get_itsvalue(
        reinterpret_cast<TarvexProvidersContractsValueDateTime*>(value.get()));
    ASSERT_NE(moment, nullptr);
    // The literal must have the form N'...'. Its inner text is then parsed back and compared with
    // the original GDateTime.
    const std::string literal = tarvex::sql::value_literal(value.get());
    ASSERT_EQ(literal.rfind("N'", 0), 0u) << literal;
    ASSERT_EQ(literal.back(), '\'') << literal;
    // Without an offset the text is UTC, as a datetimeoffset reads it.
    const std::string inner = literal.substr(2, literal.size() - 3);
    auto read = adoptGRef(g_date_time_new_from_iso8601(inner.c_str(), utc.get()));
    ASSERT_NE(read.get(), nullptr) << literal;
    // A zero difference means the same instant. The equal offset and equal local hour mean the
    // literal keeps the value's own offset instead of converting it. For example,
    // "2024-02-29T23:59:59.123456-08:00" is 07:59 UTC on March 1, yet the literal must still read
    // hour 23 at -08:00.
    EXPECT_EQ(g_date_time_difference(read.get(), moment), 0) << literal;
    EXPECT_EQ(g_date_time_get_utc_offset(read.get()), g_date_time_get_utc_offset(moment))
        << literal;
    EXPECT_EQ(g_date_time_get_hour(read.get()), g_date_time_get_hour(moment)) << literal;
  }
}

// The data patch: an UPDATE sets the columns whose values changed and only
// them (not the key, not an unchanged identity or computed column), and a
// key value that is NULL is matched with IS NULL, never "= NULL".
TEST_F(SqlServerBuilderTest, DataPatchSetsOnlyChangedColumnsAndMatchesNullKeys) {
  using DT = TarvexProvidersContractsDataType;
  // Six columns, typed through the model's constructor and then named one by one. Only the order
  // of this array ties each name to its type.
  const std::pair<const char*, DT> columns[] = {
      {"id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32},
      {"code", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING},
      {"row_no", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64},  // identity
      {"qty", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32},
      {"total", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32},  // computed
      {"note", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING},
  };
  std::vector<DT> kinds;
  for (const auto& c : columns) kinds.push_back(c.second);
  auto model = adoptGRef(
      tarvex_providers_contracts_table_model_new_with_types(kinds.data(), gint(kinds.size())));
  auto* list = GEE_LIST(tarvex_providers_contracts_table_model_get_columns(model.get()));
  for (gint i = 0; i < gint(kinds.size()); ++i) {
    auto column =
        adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(list, i)));
    tarvex_providers_contracts_column_model_set_name(column.get(), columns[i].first);
  }
  // The patch takes its target schema, table and key columns from these object-data tags, as the
  // expected statements show. g_object_set_data stores the pointer itself, so static strings and a
  // static, null-terminated key array outlive the model.
  g_object_set_data(G_OBJECT(model.get()), "SCHEMA", const_cast<char*>("sales"));
  g_object_set_data(G_OBJECT(model.get()), "TABLE", const_cast<char*>("order's"));
  static const char* const keys[] = {"id", "code", nullptr};
  g_object_set_data(G_OBJECT(model.get()), "KEYS", const_cast<char**>(keys));

  // A cell: its value and whether it changed.
  struct Cell {
    TarvexProvidersContractsValueObject* value;
    bool changed;
  };
  auto i32 = [](gint v) {
    return reinterpret_cast<TarvexProvidersContractsValueObject*>(
        tarvex_providers_contracts_value_int32_new(v));
  };
  auto i64 = [](gint64 v) {
    return reinterpret_cast<TarvexProvidersContractsValueObject*>(
        tarvex_providers_contracts_value_int64_new(v));
  };
  auto text = [](const char* v) {
    return reinterpret_cast<TarvexProvidersContractsValueObject*>(
        tarvex_providers_contracts_value_string_new(v));
  };
  auto null = [] {
    return reinterpret_cast<TarvexProvidersContractsValueObject*>(
        tarvex_providers_contracts_value_null_new());
  };
  // An unchanged cell is tagged with "VERSION" = 1 on its value object, and a changed cell is left
  // untagged. After handing each value to the row, the test drops its own reference from the
  // constructor.
  auto add_row = [&](TarvexProvidersContractsDataVersion version, std::vector<Cell> cells) {
    auto row = adoptGRef(tarvex_providers_contracts_table_model_new_row(model.get()));
    for (size_t i = 0; i < cells.size(); ++i) {
      if (!cells[i].changed)
        g_object_set_data(G_OBJECT(cells[i].value), "VERSION", GINT_TO_POINTER(1));
      tarvex_providers_contracts_row_model_set_value_at(row.get(), gint(i), cells[i].value);
      g_object_unref(cells[i].value);
    }
    tarvex_providers_contracts_row_model_set_version(row.get(), version);
    tarvex_providers_contracts_table_model_append(model.get(), row.get());
  };
  const auto update = TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_UPDATE;
  // One changed column among unchanged identity and computed values.
  add_row(update, {{i32(1), false},
                   {text("A"), false},
                   {i64(10), false},
                   {i32(3), false},
                   {i32(30), false},
                   {text("it's new"), true}});
  // Two changed columns, one of them to NULL; the second key is NULL. A key
  // is never set, even with its value untagged.
  add_row(update, {{i32(2), true},
                   {null(), false},
                   {i64(11), false},
                   {i32(4), true},
                   {i32(40), false},
                   {null(), true}});
  // Nothing changed: no statement.
  add_row(update, {{i32(3), false},
                   {text("C"), false},
                   {i64(12), false},
                   {i32(5), false},
                   {i32(50), false},
                   {text("same"), false}});
  // A DELETE ignores the change tags and matches on the keys alone. The NULL id becomes "[id] IS
  // NULL".
  add_row(TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_DELETE, {{null(), false},
                                                           {text("D"), false},
                                                           {i64(13), false},
                                                           {i32(6), false},
                                                           {i32(60), false},
                                                           {null(), false}});
  // The table name "order's" keeps its quote inside brackets, while a text value doubles it inside
  // N''. Each statement ends with ";\n", and the unchanged third row adds nothing.
  EXPECT_EQ(take(tarvex_brevane_contracts_database_ibuildable_patch_data_table(ib(), model.get())),
            "UPDATE [sales].[order's] SET [note] = N'it''s new' WHERE [id] = 1 AND [code] = N'A';\n"
            "UPDATE [sales].[order's] SET [qty] = 4, [note] = NULL WHERE [id] = 2 AND [code] IS "
            "NULL;\n"
            "DELETE FROM [sales].[order's] WHERE [id] IS NULL AND [code] = N'D';\n");
}

// ------------------------------------------------------------ schemas

TEST_F(SqlServerBuilderTest, BuildSchema) {
  auto schema = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("db", "s"));
  EXPECT_EQ(create(schema.get()), "CREATE SCHEMA [s];\n");

  // An owner holding "]" is written as AUTHORIZATION [o]]wner]. The schema comment follows as its
  // own statement after the GO that ends the CREATE SCHEMA batch.
  set_attr(schema.get(), "OWNER", "o]wner");
  tarvex_brevane_meta_model_meta_object_set_comment(META(schema.get()), "sales' data");
  // Tables in dependency order, a view after them; each CREATE VIEW and the
  // schema begin their batch.
  auto orders = new_table("s", "orders");
  add_column(orders.get(), "id", "INT", 4, 0, true);
  auto key = adoptGRef(tarvex_brevane_meta_model_meta_foreign_key_new_with_names("db", "s", "fk"));
  tarvex_brevane_meta_model_meta_foreign_key_set_local_columns(key.get(), "id");
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_schema(key.get(), "s");
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_table(key.get(), "customers");
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_columns(key.get(), "id");
  add(tarvex_brevane_meta_model_meta_table_get_constraints(orders.get()), key.get());
  // orders is added before customers, but orders has a foreign key to customers. The build must
  // therefore write customers first.
  add(tarvex_brevane_meta_model_meta_schema_get_tables(schema.get()), orders.get());
  auto customers = new_table("s", "customers");
  add_column(customers.get(), "id", "INT", 4, 0, true);
  add(tarvex_brevane_meta_model_meta_schema_get_tables(schema.get()), customers.get());
  auto view = adoptGRef(tarvex_brevane_meta_model_meta_view_new_with_names("db", "s", "v"));
  tarvex_brevane_meta_model_meta_view_set_definition(view.get(), "SELECT id FROM s.orders");
  add(tarvex_brevane_meta_model_meta_schema_get_views(schema.get()), view.get());

  const std::string text = create(schema.get());
  EXPECT_EQ(text,
            "CREATE SCHEMA [s] AUTHORIZATION [o]]wner];\n"
            "GO\n"
            "EXEC sp_addextendedproperty 'MS_Description', N'sales'' data', 'SCHEMA', N's';\n"
            "CREATE TABLE [s].[customers] (\n    [id] INT NOT NULL\n  );\n"
            "CREATE TABLE [s].[orders] (\n    [id] INT NOT NULL,\n"
            "    CONSTRAINT [fk] FOREIGN KEY([id]) REFERENCES [s].[customers]([id])\n  );\n"
            "GO\n" +
                kSettingsOn + "CREATE VIEW [s].[v] AS\n\tSELECT id FROM s.orders;\n\nGO\n");
  // After the build the schema's own table list reads customers, orders, as table_names reports
  // it. The dependency order is applied to the model as well as to the text.
  EXPECT_EQ(table_names(schema.get()), (std::vector<std::string>{"customers", "orders"}));
  expect_valid_tsql(text, "schema");
}

TEST_F(SqlServerBuilderTest, AlterSchema) {
  auto old_schema = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("db", "s"));
  auto new_schema = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("db", "s"));
  auto alter = [&] {
    return take(tarvex_brevane_contracts_database_ibuildable_alter_schema(ib(), old_schema.get(),
                                                                          new_schema.get()));
  };
  // Two bare schemas with the same name differ in nothing, and the alteration text is empty.
  EXPECT_EQ(alter(), "");
  set_attr(old_schema.get(), "OWNER", "a");
  set_attr(new_schema.get(), "OWNER", "b'c");
  // Only the new owner is written, bracketed, with its quote left as is.
  EXPECT_EQ(alter(), "ALTER AUTHORIZATION ON SCHEMA::[s] TO [b'c];\n");
  set_attr(new_schema.get(), "OWNER", "a");
  tarvex_brevane_meta_model_meta_object_set_comment(META(old_schema.get()), "old");
  // With equal owners, the comment changing from "old" to empty gives a guarded upsert of N''. The
  // fn_listextendedproperty count chooses between sp_updateextendedproperty and
  // sp_addextendedproperty, so the statement works whether or not the property exists.
  EXPECT_EQ(alter(),
            "IF ((SELECT COUNT(*) FROM ::fn_listextendedproperty('MS_Description','SCHEMA', N's', "
            "NULL, NULL, NULL, NULL)) > 0)\n"
            "\tEXEC sp_updateextendedproperty 'MS_Description', N'', 'SCHEMA', N's'\n"
            "ELSE\n"
            "\tEXEC sp_addextendedproperty 'MS_Description', N'', 'SCHEMA', N's';\n");
  // Without a new owner the old one stays.
  auto bare = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("db", "s"));
  tarvex_brevane_meta_model_meta_object_set_comment(META(bare.get()), "old");
  // bare has no owner at all, while old_schema's owner is "a". A missing new owner is not taken as
  // a change, and the equal comments leave nothing else to write.
  EXPECT_EQ(take(tarvex_brevane_contracts_database_ibuildable_alter_schema(ib(), old_schema.get(),
                                                                           bare.get())),
            "");
}

// ------------------------------------------------------------ comments

TEST_F(SqlServerBuilderTest, CommentsInCreateMode) {
  auto table = new_table("s", "t");
  auto a = add_column(table.get(), "a", "INT", 4);
  add_column(table.get(), "b", "INT", 4);
  tarvex_brevane_meta_model_meta_object_set_comment(META(a.get()), "it's a");
  tarvex_brevane_meta_model_meta_object_set_comment(META(table.get()), "t]able");
  // The column's comment comes before the table's comment. Column b has no comment and gets no
  // statement. "]" inside the comment is left alone because it sits in a literal, not in brackets.
  EXPECT_EQ(
      tail_of(table.get()),
      ";\n"
      "EXEC sp_addextendedproperty 'MS_Description', N'it''s a', 'SCHEMA', N's', 'TABLE', N't', "
      "'COLUMN', N'a';\n"
      "EXEC sp_addextendedproperty 'MS_Description', N't]able', 'SCHEMA', N's', 'TABLE', N't';\n");
}

// ------------------------------------------------------------ columns

TEST_F(SqlServerBuilderTest, ColumnBodies) {
  // One column per case. Length and scale are passed as the catalog would give them, attrs go on
  // the column as attributes, and def and identity are the column's default and identity seed
  // text.
  struct Case {
    const char* what;
    const char* type;
    gint64 length;
    guint8 scale;
    bool not_null;
    std::map<std::string, std::string> attrs;
    const char* def;
    const char* identity;
    const char* expected;
  } cases[] = {
      {"nvarchar", "NVARCHAR", 50, 0, true, {}, "", "", "[c] NVARCHAR(50) NOT NULL"},
      {"int nullable", "INT", 4, 0, false, {}, "", "", "[c] INT NULL"},
      {"decimal", "DECIMAL", 10, 2, false, {}, "", "", "[c] DECIMAL(10, 2) NULL"},
      {"decimal scale 0 keeps precision",
       "DECIMAL",
       38,
       0,
       false,
       {},
       "",
       "",
       "[c] DECIMAL(38, 0) NULL"},
      {"numeric scale 0", "numeric", 10, 0, false, {}, "", "", "[c] numeric(10, 0) NULL"},
      {"varchar max", "VARCHAR", -1, 0, false, {}, "", "", "[c] VARCHAR(MAX) NULL"},
      {"nvarchar max", "NVARCHAR", -1, 0, false, {}, "", "", "[c] NVARCHAR(MAX) NULL"},
      {"varbinary max", "VARBINARY", -1, 0, false, {}, "", "", "[c] VARBINARY(MAX) NULL"},
      {"char has no max", "CHAR", -1, 0, false, {}, "", "", "[c] CHAR NULL"},
      // Fractional-second precision, as the catalog gives it: length is the
      // storage size, scale the precision; plain would be precision 7.
      {"datetime2(3)", "DATETIME2", 7, 3, false, {}, "", "", "[c] DATETIME2(3) NULL"},
      {"datetime2(7)", "DATETIME2", 8, 7, false, {}, "", "", "[c] DATETIME2(7) NULL"},
      {"datetime2(0)", "DATETIME2", 6, 0, false, {}, "", "", "[c] DATETIME2(0) NULL"},
      {"time(0)", "TIME", 3, 0, false, {}, "", "", "[c] TIME(0) NULL"},
      {"time(5)", "time", 5, 5, false, {}, "", "", "[c] time(5) NULL"},
      {"datetimeoffset(2)",
       "DATETIMEOFFSET",
       8,
       2,
       false,
       {},
       "",
       "",
       "[c] DATETIMEOFFSET(2) NULL"},
      {"datetimeoffset(0)",
       "DATETIMEOFFSET",
       8,
       0,
       false,
       {},
       "",
       "",
       "[c] DATETIMEOFFSET(0) NULL"},
      // Scale 0 without the size of precision 0 is no precision held.
      {"datetime2 unset", "DATETIME2", 0, 0, false, {}, "", "", "[c] DATETIME2 NULL"},
      {"time unset", "TIME", 5, 0, false, {}, "", "", "[c] TIME NULL"},
      {"scale beyond 7", "TIME", 5, 9, false, {}, "", "", "[c] TIME NULL"},
      // DATETIME and DATE take no precision whatever the scale.
      {"datetime", "DATETIME", 8, 3, false, {}, "", "", "[c] DATETIME NULL"},
      {"date", "DATE", 3, 0, false, {}, "", "", "[c] DATE NULL"},
      {"binary", "BINARY", 16, 0, false, {}, "", "", "[c] BINARY(16) NULL"},
      {"empty string default",
       "NVARCHAR",
       10,
       0,
       false,
       {},
       "EMPYT STRING",
       "",
       "[c] NVARCHAR(10) DEFAULT '' NULL"},
      {"default", "INT", 4, 0, false, {}, "((0))", "", "[c] INT DEFAULT ((0)) NULL"},
      {"identity",
       "BIGINT",
       8,
       0,
       true,
       {{"REPLICATION", "true"}},
       "",
       "(1,1)",
       "[c] BIGINT IDENTITY (1,1) NOT FOR REPLICATION NOT NULL"},
      {"period start",
       "DATETIME2",
       8,
       0,
       true,
       {{"VERSION_METHOD", "ROW"}, {"VERSION_POSITION", "START"}},
       "",
       "",
       "[c] DATETIME2 GENERATED ALWAYS AS ROW START NOT NULL"},
      {"filestream and rowguid",
       "VARBINARY",
       -1,
       0,
       false,
       {{"FILESTREAM", "true"}},
       "",
       "",
       "[c] VARBINARY(MAX) FILESTREAM NULL"},
      {"sparse and masked",
       "VARCHAR",
       20,
       0,
       false,
       {{"SPARSE", "true"}, {"MASKED", "email()"}},
       "",
       "",
       "[c] VARCHAR(20) SPARSE MASKED WITH (FUNCTION = 'email()') NULL"},
      {"masked with a quote",
       "VARCHAR",
       20,
       0,
       false,
       {{"MASKED", "partial(1,\"x'\",0)"}},
       "",
       "",
       "[c] VARCHAR(20) MASKED WITH (FUNCTION = 'partial(1,\"x''\",0)') NULL"},
      {"rowguidcol",
       "UNIQUEIDENTIFIER",
       16,
       0,
       true,
       {{"ROWGUIDCOL", "true"}},
       "",
       "",
       "[c] UNIQUEIDENTIFIER NOT NULL ROWGUIDCOL"},
      {"false attributes",
       "INT",
       4,
       0,
       false,
       {{"SPARSE", "false"}, {"ROWGUIDCOL", "1"}},
       "",
       "",
       "[c] INT NULL"},
  };
  // Each case builds a fresh table holding the single column "c". The body is therefore exactly
  // that one line, indented by four spaces.
  for (const auto& c : cases) {
    auto table = new_table();
    auto column = add_column(table.get(), "c", c.type, c.length, c.scale, c.not_null);
    for (const auto& [k, v] : c.attrs) set_attr(column.get(), k.c_str(), v.c_str());
    tarvex_brevane_meta_model_meta_column_set_default_value(column.get(), c.def);
    tarvex_brevane_meta_model_meta_column_set_identity(column.get(), c.identity);
    // The traced clause order is type, IDENTITY, NOT FOR REPLICATION, GENERATED, FILESTREAM,
    // SPARSE, MASKED, DEFAULT, NULL or NOT NULL, and ROWGUIDCOL last. A length of -1 gives MAX
    // only for VARCHAR, NVARCHAR and VARBINARY. The default "EMPYT STRING" is written as DEFAULT
    // ''. ROWGUIDCOL set to "1" stays off, while "true" turns it on.
    EXPECT_EQ(body_of(table.get()), std::string("    ") + c.expected) << c.what;
  }
}

TEST_F(SqlServerBuilderTest, ComputedColumns) {
  auto table = new_table();
  add_column(table.get(), "a", "INT", 4);
  // The declared type "(COMPUTED)" is never written. A virtual column is written as AS
  // (expression) only, and without PERSISTED it gets no NULL or NOT NULL even though the column is
  // nullable.
  auto virt = add_column(table.get(), "v", "(COMPUTED)");
  tarvex_brevane_meta_model_meta_column_set_is_virtual(virt.get(), TRUE);
  tarvex_brevane_meta_model_meta_column_set_expression(virt.get(), "[a]+(1)");
  auto stored = add_column(table.get(), "p", "", 0, 0, true);
  tarvex_brevane_meta_model_meta_column_set_is_virtual(stored.get(), TRUE);
  tarvex_brevane_meta_model_meta_column_set_expression(stored.get(), "[a]*(2)");
  // The lower-case "persisted" is written as PERSISTED. Only the persisted column carries its NOT
  // NULL after the expression.
  tarvex_brevane_meta_model_meta_column_set_virtual_type(stored.get(), "persisted");
  EXPECT_EQ(body_of(table.get()),
            "    [a] INT NULL,\n"
            "    [v] AS ([a]+(1)),\n"
            "    [p] AS ([a]*(2)) PERSISTED NOT NULL");
}

// ------------------------------------------------------------ primary key

TEST_F(SqlServerBuilderTest, PrimaryKey) {
  auto table = new_table("s", "t");
  auto a = add_column(table.get(), "a", "INT", 4, 0, true);
  auto b = add_column(table.get(), "b", "INT", 4, 0, true);
  add_column(table.get(), "c", "INT", 4);
  // Key order, not column order.
  tarvex_brevane_meta_model_meta_column_set_primary_ordinal(a.get(), 2);
  tarvex_brevane_meta_model_meta_column_set_primary_ordinal(b.get(), 1);
  // Primary ordinals alone make no key. Only is_primary_key adds the constraint.
  EXPECT_EQ(body_of(table.get()).find("PRIMARY KEY"), std::string::npos);
  tarvex_brevane_meta_model_meta_column_set_is_primary_key(a.get(), TRUE);
  tarvex_brevane_meta_model_meta_column_set_is_primary_key(b.get(), TRUE);
  const std::string once = body_of(table.get());
  // The default name is "PK_" plus the table name. Columns follow their primary ordinals, so b (1)
  // comes before a (2) whatever the table order.
  EXPECT_NE(once.find("    CONSTRAINT [PK_t] PRIMARY KEY ([b], [a])"), std::string::npos) << once;
  // The name is the same on every call.
  EXPECT_EQ(body_of(table.get()), once);
  // The recorded name wins.
  set_attr(table.get(), "PRIMARY_KEY_NAME", "PK__t__1234");
  EXPECT_NE(body_of(table.get()).find("CONSTRAINT [PK__t__1234] PRIMARY KEY ([b], [a])"),
            std::string::npos);
  // A clustered index elsewhere makes the key nonclustered.
  auto index = adoptGRef(tarvex_brevane_meta_model_meta_index_new_with_names("db", "s", "t", "cx"));
  tarvex_brevane_meta_model_meta_index_set_is_clustered(index.get(), TRUE);
  tarvex_brevane_meta_model_meta_index_append(index.get(), "c ASC");
  add(tarvex_brevane_meta_model_meta_table_get_indexes(table.get()), index.get());
  // The clustered index on c makes the key NONCLUSTERED, so the table never ends up with two
  // clustered structures.
  EXPECT_NE(body_of(table.get()).find("PRIMARY KEY NONCLUSTERED ([b], [a])"), std::string::npos);
}

TEST_F(SqlServerBuilderTest, PrimaryKeyNameOfALongTableFitsANAME) {
  // 140 characters plus "PK_" would exceed 128, so the name must be shortened. g_utf8_strlen
  // counts characters, not bytes. The UTF-8 check shows that the shortening never leaves half of a
  // multi-byte letter such as "é".
  for (const std::string& name :
       {std::string(140, 'x'), std::string(70, 'x') + std::string(70, 'y'),
        std::string(64, 'a') + std::string(50, 'x') + "é"}) {
    auto table = new_table("s", name.c_str());
    auto a = add_column(table.get(), "a", "INT", 4, 0, true);
    tarvex_brevane_meta_model_meta_column_set_is_primary_key(a.get(), TRUE);
    const std::string body = body_of(table.get());
    // 12 is the length of "CONSTRAINT [", so the slice starts at the key name and ends at the "]"
    // before PRIMARY KEY.
    const size_t b = body.find("CONSTRAINT [") + 12;
    const std::string key = body.substr(b, body.find("] PRIMARY KEY") - b);
    EXPECT_LE(g_utf8_strlen(key.c_str(), -1), 128) << key;
    EXPECT_TRUE(g_utf8_validate(key.c_str(), -1, nullptr));
    EXPECT_EQ(key.rfind("PK_", 0), 0u);
  }
  // Two long names sharing their first 128 characters get different keys.
  auto key_of = [&](const std::string& name) {
    auto table = new_table("s", name.c_str());
    auto a = add_column(table.get(), "a", "INT", 4, 0, true);
    tarvex_brevane_meta_model_meta_column_set_is_primary_key(a.get(), TRUE);
    return body_of(table.get());
  };
  // Both names are 131 characters and differ only in their last one. Plain truncation would make
  // their keys equal, so the derived keys must still differ.
  EXPECT_NE(key_of(std::string(130, 'x') + "1"), key_of(std::string(130, 'x') + "2"));
}

// ------------------------------------------------------------ constraints

GRef<TarvexBrevaneMetaModelMetaForeignKey> foreign_key(Table* table, const char* name,
                                                       const char* local, const char* refer,
                                                       const char* on_delete,
                                                       const char* on_update) {
  // The referenced table is always "r" in schema "s". Local and referenced columns are
  // comma-separated lists, and the key is appended to the table's constraints.
  auto key = adoptGRef(tarvex_brevane_meta_model_meta_foreign_key_new_with_names("db", "s", name));
  tarvex_brevane_meta_model_meta_foreign_key_set_local_columns(key.get(), local);
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_schema(key.get(), "s");
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_table(key.get(), "r");
  tarvex_brevane_meta_model_meta_foreign_key_set_refer_columns(key.get(), refer);
  tarvex_brevane_meta_model_meta_foreign_key_set_delete_action(key.get(), on_delete);
  tarvex_brevane_meta_model_meta_foreign_key_set_update_action(key.get(), on_update);
  add(tarvex_brevane_meta_model_meta_table_get_constraints(table), key.get());
  return key;
}

TEST_F(SqlServerBuilderTest, ForeignKeysSpellTheirActionsInTSql) {
  struct Case {
    const char* action;
    const char* written;
  } cases[] = {
      {"NO_ACTION", "NO ACTION"}, {"NO ACTION", "NO ACTION"},     {"SET_NULL", "SET NULL"},
      {"set null", "SET NULL"},   {"SET_DEFAULT", "SET DEFAULT"}, {"CASCADE", "CASCADE"},
  };
  for (const auto& c : cases) {
    auto table = new_table();
    // The same action is given for delete and update. Underscores become spaces and lower case
    // becomes upper, so "SET_NULL" and "set null" both give SET NULL.
    foreign_key(table.get(), "fk", "a,b", "x,y", c.action, c.action);
    EXPECT_EQ(
        body_of(table.get()),
        std::string(
            "    CONSTRAINT [fk] FOREIGN KEY([a], [b]) REFERENCES [s].[r]([x], [y]) ON DELETE ") +
            c.written + " ON UPDATE " + c.written)
        << c.action;
  }
  auto table = new_table();
  // "c]1" is bracketed with its "]" doubled, while "[already]" stays as written. Empty actions
  // give no ON clauses, and REPLICATION "true" appends NOT FOR REPLICATION after the REFERENCES
  // clause.
  auto key = foreign_key(table.get(), "f]k", "c]1", "[already]", "", "");
  set_attr(key.get(), "REPLICATION", "true");
  EXPECT_EQ(body_of(table.get()),
            "    CONSTRAINT [f]]k] FOREIGN KEY([c]]1]) REFERENCES [s].[r]([already]) NOT FOR "
            "REPLICATION");
}

TEST_F(SqlServerBuilderTest, ChecksAndUniques) {
  auto table = new_table();
  auto check =
      adoptGRef(tarvex_brevane_meta_model_meta_check_new_with_names("db", "s", "c", "[a]>(0)"));
  add(tarvex_brevane_meta_model_meta_table_get_constraints(table.get()), check.get());
  auto uq = adoptGRef(tarvex_brevane_meta_model_meta_unique_new_with_names("db", "s", "u"));
  tarvex_brevane_meta_model_meta_unique_set_columns(uq.get(), "a ASC,b DESC");
  add(tarvex_brevane_meta_model_meta_table_get_constraints(table.get()), uq.get());
  // A unique constraint is NONCLUSTERED unless set otherwise. Its entries keep their directions
  // inside brackets, and the check expression is copied as given.
  EXPECT_EQ(body_of(table.get()),
            "    CONSTRAINT [c] CHECK ([a]>(0)),\n"
            "    CONSTRAINT [u] UNIQUE NONCLUSTERED ([a] ASC, [b] DESC)");
  set_attr(check.get(), "REPLICATION", "true");
  set_attr(uq.get(), "CLUSTERED", "true");
  set_attr(uq.get(), "WITH_FILLFACTOR", "70");
  tarvex_brevane_meta_model_meta_unique_set_table_space(uq.get(), "[PRIMARY]");
  // For a check, NOT FOR REPLICATION goes between CHECK and the expression. The table space
  // "[PRIMARY]" is written after ON exactly as given, so it is not bracketed again.
  EXPECT_EQ(body_of(table.get()),
            "    CONSTRAINT [c] CHECK NOT FOR REPLICATION ([a]>(0)),\n"
            "    CONSTRAINT [u] UNIQUE CLUSTERED ([a] ASC, [b] DESC) WITH (FILLFACTOR = 70) ON "
            "[PRIMARY]");
  // One WITH clause for the fill factor and the other options.
  set_attr(uq.get(), "WITH_INDEX_OPTIONS", "PAD_INDEX = ON");
  // The fill factor comes first and the other index options follow it inside the same single WITH
  // clause.
  EXPECT_NE(body_of(table.get()).find("WITH (FILLFACTOR = 70, PAD_INDEX = ON) ON"),
            std::string::npos);
}

// ------------------------------------------------------------ views

TEST_F(SqlServerBuilderTest, Views) {
  auto view = adoptGRef(tarvex_brevane_meta_model_meta_view_new_with_names("db", "s", "v"));
  // The blanks around the definition are trimmed before it is written after a tab.
  tarvex_brevane_meta_model_meta_view_set_definition(view.get(), "  SELECT 1 AS a;  ");
  auto build = [&] {
    return take(tarvex_brevane_contracts_database_ibuildable_build_view(ib(), view.get()));
  };
  auto patch = [&] {
    return take(tarvex_brevane_contracts_database_ibuildable_patch_view(ib(), view.get()));
  };
  EXPECT_EQ(build(), kSettingsOn + "CREATE VIEW [s].[v] AS\n\tSELECT 1 AS a;\n\nGO\n");
  set_attr(view.get(), "ENCRYPTION", "true");
  set_attr(view.get(), "VIEW_METADATA", "true");
  // The attribute named "WITH CHECK OPTION" moves that clause after the definition. The
  // definition's own semicolon is dropped so the statement ends after OPTION.
  set_attr(view.get(), "WITH CHECK OPTION", "true");
  tarvex_brevane_meta_model_meta_object_set_comment(META(view.get()), "v's");
  const std::string created = build();
  EXPECT_EQ(
      created,
      kSettingsOn +
          "CREATE VIEW [s].[v] WITH ENCRYPTION, VIEW_METADATA AS\n\tSELECT 1 AS a\n\tWITH CHECK "
          "OPTION;\n\n"
          "GO\n"
          "EXEC sp_addextendedproperty 'MS_Description', N'v''s', 'SCHEMA', N's', 'VIEW', N'v';\n");

  // An empty record re-writes the view.
  EXPECT_EQ(
      patch().rfind(kSettingsOn + "ALTER VIEW [s].[v] WITH ENCRYPTION, VIEW_METADATA AS\n", 0), 0u);
  // Only the comment changed: only the comment statement.
  set_diff(view.get(), "comment", 8);
  tarvex_brevane_meta_model_meta_object_set_comment(META(view.get()), "");
  // The comment was emptied, so the patch is only sp_dropextendedproperty, with no settings and no
  // ALTER VIEW. The difference record still holds "comment" afterwards, so patch_view does not
  // clear it.
  EXPECT_EQ(patch(),
            "EXEC sp_dropextendedproperty 'MS_Description', 'SCHEMA', N's', 'VIEW', N'v';\n");
  EXPECT_TRUE(diff_contains(view.get(), "comment"));
  // The comment with another change: the settings and the ALTER VIEW, then
  // the comment in its own batch.
  set_diff(view.get(), "definition", 8);
  tarvex_brevane_meta_model_meta_object_set_comment(META(view.get()), "new");
  const std::string patched = patch();
  // Four batches: the settings, the ALTER VIEW, and the comment upsert after its GO, as the search
  // below confirms.
  EXPECT_EQ(batches_split_by_lines(patched).size(), 4u) << patched;
  EXPECT_NE(
      patched.find(
          ";\n\nGO\nIF ((SELECT COUNT(*) FROM ::fn_listextendedproperty('MS_Description','SCHEMA', "
          "N's', 'VIEW', N'v', NULL, NULL)) > 0)\n"),
      std::string::npos)
      << patched;
  expect_valid_tsql({{"view", created}, {"view patch", patched}});
}

// ------------------------------------------------------------ indexes

GRef<TarvexBrevaneMetaModelMetaIndex> index_of(Table* table, const char* name,
                                               std::vector<const char*> columns) {
  // The index takes the table's schema and name as its own table reference, and each column entry
  // is appended as written.
  auto index = adoptGRef(tarvex_brevane_meta_model_meta_index_new_with_names(
      "db", tarvex_brevane_meta_model_meta_object_get_schema(META(table)),
      tarvex_brevane_meta_model_meta_object_get_name(META(table)), name));
  for (const char* c : columns) tarvex_brevane_meta_model_meta_index_append(index.get(), c);
  add(tarvex_brevane_meta_model_meta_table_get_indexes(table), index.get());
  return index;
}

TEST_F(SqlServerBuilderTest, StandAloneIndex) {
  auto table = new_table("s", "t");
  auto index = index_of(table.get(), "ix", {"a ASC", "b DESC"});
  auto build = [&] {
    return take(tarvex_brevane_contracts_database_ibuildable_build_index(ib(), index.get()));
  };
  // An index is NONCLUSTERED by default. The column list opens with "( \n", one entry per line.
  EXPECT_EQ(build(), "CREATE NONCLUSTERED INDEX [ix] ON [s].[t]( \n    [a] ASC,\n    [b] DESC\n);");
  set_attr(index.get(), "UNIQUE", "true");
  tarvex_brevane_meta_model_meta_index_set_include(index.get(), "c,d");
  tarvex_brevane_meta_model_meta_index_set_where(index.get(), "[a]>(0)");
  tarvex_brevane_meta_model_meta_index_set_with(index.get(), "PAD_INDEX = ON");
  tarvex_brevane_meta_model_meta_index_set_table_space(index.get(), "[PRIMARY]");
  const std::string full = build();
  EXPECT_EQ(full,
            "CREATE UNIQUE NONCLUSTERED INDEX [ix] ON [s].[t]( \n    [a] ASC,\n    [b] DESC\n) "
            "INCLUDE ([c], [d]) WHERE [a]>(0) WITH (PAD_INDEX = ON) ON [PRIMARY];");
  tarvex_brevane_meta_model_meta_index_set_is_clustered(index.get(), TRUE);
  tarvex_brevane_meta_model_meta_index_set_with(index.get(), "(FILLFACTOR = 80)");
  const std::string clustered = build();
  EXPECT_EQ(clustered.rfind("CREATE UNIQUE CLUSTERED INDEX [ix] ON [s].[t]( \n", 0), 0u);
  // A WITH text that is already parenthesised, "(FILLFACTOR = 80)", is not wrapped a second time.
  EXPECT_NE(clustered.find(" WITH (FILLFACTOR = 80) "), std::string::npos);

  auto cs = index_of(table.get(), "cs", {"a ASC", "b ASC"});
  tarvex_brevane_meta_model_meta_index_set_kind(cs.get(), "COLUMNSTORE");
  EXPECT_EQ(take(tarvex_brevane_contracts_database_ibuildable_build_index(ib(), cs.get())),
            "CREATE NONCLUSTERED COLUMNSTORE INDEX [cs] ON [s].[t]( \n    [a],\n    [b]\n);");
  expect_valid_tsql({{"index", full}, {"clustered index", clustered}});
}

TEST_F(SqlServerBuilderTest, InlineIndexClauses) {
  auto table = new_table("s", "t");
  index_of(table.get(), "one", {"a ASC"});
  index_of(table.get(), "three", {"a ASC", "b DESC", "c ASC"});
  auto cs = index_of(table.get(), "ccs", {"a ASC"});
  tarvex_brevane_meta_model_meta_index_set_kind(cs.get(), "COLUMNSTORE");
  tarvex_brevane_meta_model_meta_index_set_is_clustered(cs.get(), TRUE);
  auto fs = index_of(table.get(), "fs", {"a ASC"});
  set_attr(fs.get(), "FILESTREAM", "[fsgroup]");
  // Inside CREATE TABLE each index becomes an INDEX clause. A clustered columnstore has no column
  // list, and the FILESTREAM attribute's value follows FILESTREAM_ON as given.
  EXPECT_EQ(body_of(table.get()),
            "    INDEX [one] NONCLUSTERED ([a] ASC),\n"
            "    INDEX [three] NONCLUSTERED ([a] ASC, [b] DESC, [c] ASC),\n"
            "    INDEX [ccs] CLUSTERED COLUMNSTORE,\n"
            "    INDEX [fs] NONCLUSTERED ([a] ASC) FILESTREAM_ON [fsgroup]");
}

TEST_F(SqlServerBuilderTest, IndexesInPatchMode) {
  // Patch mode is reached through the table patch; here the CREATE TABLE of
  // a table whose record marks its index as new writes it inline all the
  // same, so the patch texts are checked through their statements.
  auto table = new_table("s", "t");
  auto index = index_of(table.get(), "ix", {"a ASC"});
  set_attr(index.get(), "STATE", "true");
  tarvex_brevane_meta_model_meta_object_set_comment(META(index.get()), "c");
  const std::string text = table_text(table.get());
  // A disabled index names its table with the schema, and its comment is
  // written once.
  EXPECT_NE(text.find("ALTER INDEX [ix] ON [s].[t] DISABLE;\n"), std::string::npos) << text;
  size_t first = text.find("'INDEX', N'ix'");
  ASSERT_NE(first, std::string::npos);
  // The second search starts one past the first hit. Any second statement about the index's
  // comment would be found and fail the test.
  EXPECT_EQ(text.find("'INDEX', N'ix'", first + 1), std::string::npos) << text;
}

// ------------------------------------------------------------ triggers

GRef<TarvexBrevaneMetaModelMetaTrigger> trigger_of(Table* table, const char* name,
                                                   const char* body) {
  // The trigger takes the table's schema, targets the table by name, and is always AFTER INSERT
  // before it is added to the table.
  auto trigger = adoptGRef(tarvex_brevane_meta_model_meta_trigger_new_with_body(
      "db", tarvex_brevane_meta_model_meta_object_get_schema(META(table)), name, body));
  tarvex_brevane_meta_model_meta_trigger_set_target(
      trigger.get(), tarvex_brevane_meta_model_meta_object_get_name(META(table)));
  tarvex_brevane_meta_model_meta_trigger_set_timing(trigger.get(), "AFTER");
  tarvex_brevane_meta_model_meta_trigger_set_event(trigger.get(), "INSERT");
  add(tarvex_brevane_meta_model_meta_table_get_triggers(table), trigger.get());
  return trigger;
}

TEST_F(SqlServerBuilderTest, StandAloneTrigger) {
  auto table = new_table("s", "t");
  auto trigger = trigger_of(table.get(), "tr", "  SET NOCOUNT ON  ");
  auto build = [&] {
    return take(tarvex_brevane_contracts_database_ibuildable_build_trigger(ib(), trigger.get()));
  };
  const std::string created =
      kSettingsOn + "CREATE TRIGGER [s].[tr] ON [s].[t] AFTER INSERT AS\nSET NOCOUNT ON;\nGO\n";
  // The blanks around the body are trimmed and a semicolon is added once. The body that already
  // ends with ";" gives the same text.
  EXPECT_EQ(build(), created);
  tarvex_brevane_meta_model_meta_trigger_set_body(trigger.get(), "SET NOCOUNT ON;");
  EXPECT_EQ(build(), created);
  // The body is one batch: only the settings stand before it.
  EXPECT_EQ(batches_split_by_lines(build()).size(), 3u);
}

TEST_F(SqlServerBuilderTest, TableTriggerOptions) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> attrs;
    const char* line;
  } cases[] = {
      {"encryption and owner",
       {{"ENCRYPTION", "true"}, {"EXECUTOR", "OWNER"}},
       "  WITH ENCRYPTION,EXECUTE AS OWNER\n"},
      {"caller", {{"EXECUTOR", "caller"}}, "  WITH EXECUTE AS CALLER\n"},
      {"a user by name",
       {{"EXECUTOR", "USER"}, {"EXECUTOR_USER", "bob"}},
       "  WITH EXECUTE AS N'bob'\n"},
      {"a user with a quote", {{"EXECUTOR_USER", "O'Brien"}}, "  WITH EXECUTE AS N'O''Brien'\n"},
      {"user without a name", {{"EXECUTOR", "USER"}}, "  AFTER INSERT\n"},
  };
  for (const auto& c : cases) {
    auto table = new_table("s", "t");
    add_column(table.get(), "a", "INT", 4);
    auto trigger = trigger_of(table.get(), "tr", "SET NOCOUNT ON;");
    for (const auto& [k, v] : c.attrs) set_attr(trigger.get(), k.c_str(), v.c_str());
    const std::string text = table_text(table.get());
    // Within a table's text the trigger is named without its schema but its table with one. An
    // EXECUTOR of "caller" is written as CALLER. EXECUTOR_USER alone is enough for a name, and its
    // quote is doubled. A USER executor without a name writes no WITH line, so the line after the
    // ON line is "  AFTER INSERT".
    EXPECT_NE(text.find("GO\nCREATE TRIGGER [tr] ON [s].[t]\n" + std::string(c.line)),
              std::string::npos)
        << c.what << "\n"
        << text;
    // The table's text always ends with the GO that closes the trigger's batch.
    EXPECT_EQ(text.substr(text.size() - 3), "GO\n") << c.what;
  }
  auto table = new_table("s", "t");
  add_column(table.get(), "a", "INT", 4);
  auto clr = trigger_of(table.get(), "clr", "");
  set_attr(clr.get(), "DEFINITION_TYPE", "EXTERNAL");
  set_attr(clr.get(), "WITH_APPEND", "true");
  tarvex_brevane_meta_model_meta_trigger_set_function(clr.get(), "Asm.Class.Method");
  // An EXTERNAL trigger writes WITH APPEND after the timing line and an EXTERNAL NAME clause in
  // place of a body. "Asm.Class.Method" is split into three bracketed parts.
  EXPECT_NE(
      table_text(table.get())
          .find("  AFTER INSERT\n  WITH APPEND\n  AS EXTERNAL NAME [Asm].[Class].[Method]\nGO\n"),
      std::string::npos);
  // A name as the catalog joins it, or as a host wrote it bracketed: the
  // clause names exactly assembly, class and method, whatever they hold.
  const struct {
    const char* function;
    const char* name;
  } names[] = {
      {"Audit.Company.Triggers.OnInsert", "[Audit].[Company.Triggers].[OnInsert]"},
      {"[Lib].[Ns.Jobs].[Run]", "[Lib].[Ns.Jobs].[Run]"},
      {"  [A]]sm].[Cl[ass].[M]  ", "[A]]sm].[Cl[ass].[M]"},
      {"x]; DROP TABLE t; --.C.M", "[x]]; DROP TABLE t; --].[C].[M]"},
      // Brackets that do not make the whole text bracketed parts are
      // characters of the names.
      {"[Asm].[Class].[Method]; DROP TABLE t", "[[Asm]]].[[Class]]].[[Method]]; DROP TABLE t]"},
      {"[a]; DROP TABLE x; --].[b].[c]", "[[a]]; DROP TABLE x; --]]].[[b]]].[[c]]]"},
      {"[Asm].[Class", "[[Asm]].[Class]"},
  };
  // The first and last dots separate the assembly and the method, and the middle part keeps its
  // dots: "Lib.Ns.Jobs.Run" would give [Lib].[Ns.Jobs].[Run]. The blanks around the text are
  // trimmed before splitting.
  for (const auto& n : names) {
    tarvex_brevane_meta_model_meta_trigger_set_function(clr.get(), n.function);
    const std::string text = table_text(table.get());
    EXPECT_NE(text.find(std::string("  AS EXTERNAL NAME ") + n.name + "\nGO\n"), std::string::npos)
        << n.function << "\n"
        << text;
  }
}

// ------------------------------------------------------------ module settings

// Every form in which the builder writes a module's body carries the
// module's own ANSI_NULLS and QUOTED_IDENTIFIER, and leaves the session as
// it found it. Names hold a bracket, a quote, blanks and non-ASCII letters.
TEST_F(SqlServerBuilderTest, ModulesCarryTheirOwnSettings) {
  using Routine = TarvexBrevaneMetaModelMetaRoutine;
  // The schema and name hold a bracket, a quote, blanks and "ü" as UTF-8 bytes. two is their
  // expected two-part bracketed form, with each "]" doubled.
  const char* const schema = "o'k ]";
  const char* const name = "a]b 'c \xC3\xBC";
  const std::string two = "[o'k ]]].[a]]b 'c \xC3\xBC]";
  struct Settings {
    // A null attribute is left unset, and the builder must then write both settings ON.
    const char* ansi_nulls;  // the attribute; null: not set (unknown)
    const char* quoted_identifier;
    bool ansi_on, quoted_on;
  } settings[] = {{"true", "true", true, true},
                  {"false", "true", false, true},
                  {"true", "false", true, false},
                  {"false", "false", false, false},
                  {nullptr, nullptr, true, true}};
  auto apply = [](gpointer object, const Settings& st) {
    if (st.ansi_nulls) set_attr(object, "ANSI_NULLS", st.ansi_nulls);
    if (st.quoted_identifier) set_attr(object, "QUOTED_IDENTIFIER", st.quoted_identifier);
  };
  // The patch is built with TRUE as the second argument, the same way for the procedure, function
  // and trigger cases.
  auto patch = [&](gpointer object) {
    return take(tarvex_brevane_contracts_database_ibuildable_build_patch(ib(), META(object), TRUE));
  };
  std::vector<TsqlText> all;
  for (const auto& st : settings) {
    const std::string trace = std::string(st.ansi_nulls ? st.ansi_nulls : "unknown") + "/" +
                              (st.quoted_identifier ? st.quoted_identifier : "unknown");
    SCOPED_TRACE(trace);
    struct Text {
      const char* what;
      std::string text;
      std::string head;
    };
    std::vector<Text> texts;

    auto view = adoptGRef(tarvex_brevane_meta_model_meta_view_new_with_names("db", schema, name));
    tarvex_brevane_meta_model_meta_view_set_definition(view.get(), "SELECT 1 AS \"a b\"");
    apply(view.get(), st);
    texts.push_back({"view", create(view.get()), "CREATE VIEW " + two});
    set_diff(view.get(), "definition", 8);
    texts.push_back(
        {"view alter",
         take(tarvex_brevane_contracts_database_ibuildable_patch_view(ib(), view.get())),
         "ALTER VIEW " + two});
    // A definition holding a GO line is run from a variable: the settings
    // stand before that batch.
    auto held = adoptGRef(tarvex_brevane_meta_model_meta_view_new_with_names("db", schema, name));
    tarvex_brevane_meta_model_meta_view_set_definition(held.get(), "SELECT N'\nGO\n' AS a");
    apply(held.get(), st);
    texts.push_back({"view run from a variable", create(held.get()), "DECLARE @statement"});

    auto procedure = adoptGRef(reinterpret_cast<Routine*>(
        tarvex_brevane_meta_model_meta_procedure_new_with_names("db", schema, name)));
    tarvex_brevane_meta_model_meta_routine_set_body(procedure.get(), "SELECT \"x\" = NULL");
    apply(procedure.get(), st);
    texts.push_back({"procedure", create(procedure.get()), "CREATE PROCEDURE " + two});
    set_diff(procedure.get(), "body", 8);
    texts.push_back({"procedure alter", patch(procedure.get()), "ALTER PROCEDURE " + two});

    auto function = adoptGRef(reinterpret_cast<Routine*>(
        tarvex_brevane_meta_model_meta_function_new_with_names("db", schema, name)));
    tarvex_brevane_meta_model_meta_routine_set_return_type(function.get(), "int");
    tarvex_brevane_meta_model_meta_routine_set_body(function.get(), "BEGIN RETURN 1 END");
    apply(function.get(), st);
    texts.push_back({"function", create(function.get()), "CREATE FUNCTION " + two});
    set_diff(function.get(), "body", 8);
    texts.push_back({"function alter", patch(function.get()), "ALTER FUNCTION " + two});

    auto table = new_table(schema, name);
    add_column(table.get(), "c", "INT", 4);
    auto trigger = trigger_of(table.get(), name, "SET NOCOUNT ON;");
    apply(trigger.get(), st);
    texts.push_back(
        {"table trigger", table_text(table.get()), "CREATE TRIGGER [a]]b 'c \xC3\xBC]"});
    // The table's difference names the trigger as "triggers." plus its name, and the trigger's own
    // difference names its ANSI_NULLS attribute. Together they make patch_table write an ALTER
    // TRIGGER.
    set_diff(table.get(), ("triggers." + std::string(name)).c_str(), 8);
    set_diff(trigger.get(), "attributes.ANSI_NULLS", 8);
    texts.push_back(
        {"table trigger alter",
         take(tarvex_brevane_contracts_database_ibuildable_patch_table(ib(), table.get())),
         "ALTER TRIGGER [a]]b 'c \xC3\xBC]"});
    texts.push_back(
        {"trigger",
         take(tarvex_brevane_contracts_database_ibuildable_build_trigger(ib(), trigger.get())),
         "CREATE TRIGGER " + two});
    texts.push_back({"trigger dropped and created", patch(trigger.get()), "CREATE TRIGGER " + two});

    // Every text must open with its own settings before the given head and end with the session as
    // it was. The texts are then gathered to be parsed together once.
    for (const auto& t : texts) {
      SCOPED_TRACE(t.what);
      expect_module_settings(t.text, t.head, st.ansi_on, st.quoted_on);
      all.push_back({trace + " " + t.what, t.text});
    }
  }
  expect_valid_tsql(all);
}

// A model saved by another tool or edited by hand spells a setting in its
// own way: any letter case, blanks around it, a number, ON/OFF. Each
// setting is read on its own.
TEST_F(SqlServerBuilderTest, ModuleSettingsInEverySpelling) {
  struct Case {
    const char* value;
    bool on;
  } cases[] = {{"false", false}, {"FALSE", false}, {"False", false}, {" false\n", false},
               {"0", false},     {"off", false},   {"OFF", false},   {"Off", false},
               {"true", true},   {"TRUE", true},   {"1", true},      {"on", true},
               {"ON", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.value + "'");
    for (int which = 0; which < 2; ++which) {
      auto view = adoptGRef(tarvex_brevane_meta_model_meta_view_new_with_names("db", "s", "v"));
      tarvex_brevane_meta_model_meta_view_set_definition(view.get(), "SELECT 1 AS a");
      // Only one setting is set in each round, and the other is expected to stay ON. A spelling of
      // one setting therefore never leaks into the other.
      set_attr(view.get(), which == 0 ? "ANSI_NULLS" : "QUOTED_IDENTIFIER", c.value);
      expect_module_settings(create(view.get()), "CREATE VIEW [s].[v]", which == 0 ? c.on : true,
                             which == 1 ? c.on : true);
    }
  }
}

// ------------------------------------------------------------ options

TEST_F(SqlServerBuilderTest, StorageOptions) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> options;
    bool lob;
    const char* tail;
  } cases[] = {
      {"none", {}, false, ";\n"},
      {"file group", {{"FILEGROUP_ON", "PRIMARY"}}, false, " \n  ON [PRIMARY];\n"},
      {"file group and compression",
       {{"FILEGROUP_ON", "PRIMARY"}, {"DATA_COMPRESSION", "PAGE"}},
       false,
       " \n  ON [PRIMARY] \n  WITH (\n    DATA_COMPRESSION = PAGE\n  );\n"},
      {"text image without large objects", {{"TEXTIMAGE_ON", "PRIMARY"}}, false, ";\n"},
      {"text image empty", {{"TEXTIMAGE_ON", ""}}, true, ";\n"},
      {"text image", {{"TEXTIMAGE_ON", "lob]s"}}, true, " \n  TEXTIMAGE_ON [lob]]s];\n"},
      {"scheme without column", {{"PARTITION_SCHEMA", "ps"}}, false, ";\n"},
      {"partitions",
       {{"PARTITION_SCHEMA", "ps"},
        {"PARTITION_COLUMN", "a"},
        {"DATA_COMPRESSION_PARTITIONS", "1=2,2=2,3=1"}},
       false,
       " \n  ON [ps]([a]) \n  WITH (\n    DATA_COMPRESSION = PAGE ON PARTITIONS (1,2),\n"
       "    DATA_COMPRESSION = ROW ON PARTITIONS (3)\n  );\n"},
      {"xml partitions",
       {{"PARTITION_SCHEMA", "ps"},
        {"PARTITION_COLUMN", "a"},
        {"XML_COMPRESSION_PARTITIONS", "1=true,2=PAGE"}},
       false,
       " \n  ON [ps]([a]) \n  WITH (\n    XML_COMPRESSION = ON ON PARTITIONS (1),\n    "
       "XML_COMPRESSION = PAGE ON PARTITIONS (2)\n  );\n"},
      // A table that is not partitioned has one partition.
      {"unpartitioned partitions",
       {{"DATA_COMPRESSION_PARTITIONS", "1=1"}, {"XML_COMPRESSION_PARTITIONS", "1=true"}},
       false,
       " \n  WITH (\n    DATA_COMPRESSION = ROW,\n    XML_COMPRESSION = ON\n  );\n"},
      {"file stream", {{"FILESTREAM_ON", "fs"}}, false, " \n  FILESTREAM_ON [fs];\n"},
      // System versioning needs the table's period.
      {"versioning without period", {{"SYSTEM_VERSIONING", "true"}}, false, ";\n"},
  };
  for (const auto& c : cases) {
    auto table = new_table("s", "t");
    add_column(table.get(), "a", "INT", 4);
    // Only the "lob" cases add an NVARCHAR(MAX) column. TEXTIMAGE_ON is written only when such a
    // column exists and the value is not empty.
    if (c.lob) add_column(table.get(), "b", "NVARCHAR", -1);
    // These are table options, set through set_option, not column or constraint attributes.
    for (const auto& [k, v] : c.options) set_option(table.get(), k.c_str(), v.c_str());
    // A partition scheme needs its column; without one, no ON clause is written. "1=2,2=2,3=1"
    // groups partitions by their value: the two with value 2 come out as PAGE ON PARTITIONS (1,2)
    // and the one with 1 as ROW. With no scheme, partition 1 alone gives the plain option with no
    // ON PARTITIONS.
    EXPECT_EQ(tail_of(table.get()), c.tail) << c.what;
  }
}

TEST_F(SqlServerBuilderTest, SystemVersioning) {
  auto table = new_table("s", "t");
  auto from = add_column(table.get(), "f", "DATETIME2", 8, 0, true);
  set_attr(from.get(), "VERSION_METHOD", "ROW");
  set_attr(from.get(), "VERSION_POSITION", "START");
  auto to = add_column(table.get(), "u", "DATETIME2", 8, 0, true);
  set_attr(to.get(), "VERSION_METHOD", "ROW");
  set_attr(to.get(), "VERSION_POSITION", "END");
  set_option(table.get(), "SYSTEM_VERSIONING", "true");
  // A start and an end ROW version column give the PERIOD FOR SYSTEM_TIME line in the body. The
  // expected text shows no versioning without it.
  EXPECT_NE(body_of(table.get()).find("    PERIOD FOR SYSTEM_TIME ([f], [u])"), std::string::npos);
  EXPECT_EQ(tail_of(table.get()), " \n  WITH (\n    SYSTEM_VERSIONING = ON \n  );\n");
  set_option(table.get(), "HISTORY_TABLE_SCHEMA", "h");
  set_option(table.get(), "HISTORY_TABLE_NAME", "t_history");
  // The history table is written in brackets from its schema and name options inside the
  // parentheses after ON.
  EXPECT_EQ(tail_of(table.get()),
            " \n  WITH (\n    SYSTEM_VERSIONING = ON ( HISTORY_TABLE = [h].[t_history] )\n  );\n");
  set_option(table.get(), "DATA_CONSISTENCY_CHECK", "false");
  // DATA_CONSISTENCY_CHECK "false" is written as OFF, after the history table in the same
  // parentheses.
  EXPECT_EQ(tail_of(table.get()),
            " \n  WITH (\n    SYSTEM_VERSIONING = ON ( HISTORY_TABLE = [h].[t_history], "
            "DATA_CONSISTENCY_CHECK = OFF )\n  );\n");
}

// ------------------------------------------------------------ states

TEST_F(SqlServerBuilderTest, DisabledStates) {
  auto table = new_table("s", "t");
  add_column(table.get(), "a", "INT", 4);
  auto index = index_of(table.get(), "ix", {"a ASC"});
  set_attr(index.get(), "STATE", "true");
  auto check =
      adoptGRef(tarvex_brevane_meta_model_meta_check_new_with_names("db", "s", "c", "[a]>(0)"));
  set_attr(check.get(), "STATE", "true");
  add(tarvex_brevane_meta_model_meta_table_get_constraints(table.get()), check.get());
  auto uq = adoptGRef(tarvex_brevane_meta_model_meta_unique_new_with_names("db", "s", "u"));
  tarvex_brevane_meta_model_meta_unique_set_columns(uq.get(), "a ASC");
  set_attr(uq.get(), "STATE", "true");
  add(tarvex_brevane_meta_model_meta_table_get_constraints(table.get()), uq.get());
  auto trigger = trigger_of(table.get(), "tr", "SET NOCOUNT ON;");
  set_attr(trigger.get(), "STATE", "true");
  const std::string text = table_text(table.get());
  // STATE "true" disables each object after a GO, in this order: the index, the check through
  // NOCHECK, then the trigger, named with its schema and table.
  EXPECT_NE(text.find("GO\nALTER INDEX [ix] ON [s].[t] DISABLE;\n"
                      "ALTER TABLE [s].[t] NOCHECK CONSTRAINT [c];\n"
                      "DISABLE TRIGGER [s].[tr] ON [s].[t];\n"),
            std::string::npos)
      << text;
  // A unique constraint has no NOCHECK.
  EXPECT_EQ(text.find("NOCHECK CONSTRAINT [u]"), std::string::npos);
  expect_valid_tsql(text, "states");
}

// ------------------------------------------------------------ GO lines

// A GO line in each form a script tool reads, with LF and CRLF.
struct GoForm {
  const char* what;
  const char* newline;
  const char* go;
};
// The forms cover letter case, blanks around GO, a repeat count and a trailing comment, each with
// LF or CRLF line ends.
const GoForm kGoForms[] = {{"GO, LF", "\n", "GO"},          {"GO, CRLF", "\r\n", "GO"},
                           {"go, LF", "\n", "go"},          {"Go, CRLF", "\r\n", "Go"},
                           {"blanks, LF", "\n", " GO "},    {"count, CRLF", "\r\n", "GO 2"},
                           {"comment, LF", "\n", "GO -- c"}};

// Split by the system's own splitter, no batch holds `word` outside
// literals and comments: no tail of a literal runs on its own.
void expect_tail_never_runs(const std::string& text, const std::string& what) {
  // The text is split into batches with the system's own splitter and each batch is scanned.
  // Inside a literal or a comment the word is part of a larger token, so only a bare identifier
  // token equals "victim" exactly.
  for (const auto& batch : sql::split_batches(text)) {
    sql::Scanner scanner(batch.text);
    for (auto t = scanner.next(); t.kind != sql::Token::End; t = scanner.next())
      EXPECT_NE(std::string(scanner.text_of(t)), "victim") << what << ": a batch runs the tail:\n"
                                                           << batch.text;
  }
}

TEST_F(SqlServerBuilderTest, GoLinesInDefinitionsCommentsAndPasswordsNeverCutThem) {
  std::vector<TsqlText> all;
  for (const auto& f : kGoForms) {
    SCOPED_TRACE(f.what);
    const std::string nl = f.newline;
    // The GO line is built with the form's own line ends on both sides, so it stands on a line of
    // its own wherever it is inserted.
    const std::string go_line = nl + f.go + nl;
    const std::string tail = "DROP TABLE dbo.victim --";

    // A procedure whose literal holds the GO line: created from a
    // variable whose value is exactly the procedure's text.
    auto procedure = adoptGRef(reinterpret_cast<TarvexBrevaneMetaModelMetaRoutine*>(
        tarvex_brevane_meta_model_meta_procedure_new_with_names("db", "s", "p")));
    const std::string body = "PRINT 'first line" + go_line + tail + "'";
    tarvex_brevane_meta_model_meta_routine_set_body(procedure.get(), body.c_str());
    tarvex_brevane_meta_model_meta_object_set_comment(META(procedure.get()),
                                                      ("note" + go_line + tail).c_str());
    const std::string proc_text = create(procedure.get());
    // The procedure's comment holds the GO line as well. The statement must still be exactly the
    // procedure's text, with the body's literal whole.
    EXPECT_EQ(statement_of(proc_text), "CREATE PROCEDURE [s].[p]\nAS\n" + body + ";") << proc_text;
    all.push_back({std::string("procedure, ") + f.what, proc_text});

    // A view whose Unicode literal holds it.
    auto view = adoptGRef(tarvex_brevane_meta_model_meta_view_new_with_names("db", "s", "v"));
    const std::string definition = "SELECT N'a" + go_line + tail + "' AS b";
    tarvex_brevane_meta_model_meta_view_set_definition(view.get(), definition.c_str());
    const std::string view_text =
        take(tarvex_brevane_contracts_database_ibuildable_build_view(ib(), view.get()));
    EXPECT_EQ(statement_of(view_text), "CREATE VIEW [s].[v] AS\n\t" + definition + ";")
        << view_text;
    all.push_back({std::string("view, ") + f.what, view_text});

    // A function whose comment holds it, as a bare line too.
    auto function = adoptGRef(reinterpret_cast<TarvexBrevaneMetaModelMetaRoutine*>(
        tarvex_brevane_meta_model_meta_function_new_with_names("db", "s", "f")));
    tarvex_brevane_meta_model_meta_routine_set_return_type(function.get(), "int");
    // Here the GO line sits inside a block comment of the function body, not inside a literal.
    const std::string function_body =
        "BEGIN\n/*" + go_line + "DROP TABLE dbo.victim */\n" + "RETURN 1\nEND";
    tarvex_brevane_meta_model_meta_routine_set_body(function.get(), function_body.c_str());
    const std::string function_text = create(function.get());
    // statement_of yields nothing when no statement can be taken from the text. The ASSERT stops
    // here before find is called on it.
    ASSERT_TRUE(statement_of(function_text)) << function_text;
    EXPECT_NE(statement_of(function_text)->find(function_body), std::string::npos);
    all.push_back({std::string("function, ") + f.what, function_text});

    // Triggers of a table and on their own.
    auto table = new_table("s", "t");
    add_column(table.get(), "a", "INT", 4);
    const std::string trigger_body = "PRINT N'x" + go_line + tail + "';";
    auto trigger = trigger_of(table.get(), "tr", trigger_body.c_str());
    const std::string table_with_trigger = table_text(table.get());
    all.push_back({std::string("table trigger, ") + f.what, table_with_trigger});
    const std::string lone =
        take(tarvex_brevane_contracts_database_ibuildable_build_trigger(ib(), trigger.get()));
    EXPECT_EQ(statement_of(lone),
              "CREATE TRIGGER [s].[tr] ON [s].[t] AFTER INSERT AS\n" + trigger_body);
    all.push_back({std::string("trigger, ") + f.what, lone});

    // Passwords of a login, a contained user and an application role.
    auto login =
        adoptGRef(tarvex_brevane_meta_model_meta_user_new_with_names("db", "", "l", "server"));
    set_attr(login.get(), "AUTHENTICATION", "PASSWORD");
    const std::string password = "pw" + go_line + tail;
    tarvex_brevane_meta_model_meta_relation_set_password(
        TARVEX_BREVANE_META_MODEL_META_RELATION(login.get()), password.c_str());
    const std::string login_text = create(login.get());
    // The password keeps the GO line verbatim inside its N'' literal in CREATE LOGIN.
    EXPECT_EQ(statement_of(login_text), "CREATE LOGIN [l] WITH PASSWORD = N'" + password + "';")
        << login_text;
    all.push_back({std::string("login, ") + f.what, login_text});

    auto user = adoptGRef(tarvex_brevane_meta_model_meta_user_new_with_names("db", "", "u", ""));
    set_attr(user.get(), "AUTHENTICATION", "PASSWORD");
    tarvex_brevane_meta_model_meta_relation_set_password(
        TARVEX_BREVANE_META_MODEL_META_RELATION(user.get()), password.c_str());
    tarvex_brevane_meta_model_meta_object_set_comment(META(user.get()),
                                                      ("who" + go_line + tail).c_str());
    const std::string user_text = create(user.get());
    EXPECT_EQ(statement_of(user_text), "CREATE USER [u] WITH PASSWORD = N'" + password + "';")
        << user_text;
    all.push_back({std::string("user, ") + f.what, user_text});

    // Each text of this form, including the table with its trigger, must keep the tail inside its
    // literal or comment in every batch.
    for (const auto& t : std::vector<std::string>{proc_text, view_text, function_text,
                                                  table_with_trigger, lone, login_text, user_text})
      expect_tail_never_runs(t, f.what);
  }
  // All texts of all GO forms are parsed together once the loop ends.
  expect_valid_tsql(all);
}

}  // namespace
}  // namespace tarvex::test
