// T-SQL texts of the SQL Server statement: ordinary names give the catalog
// texts byte for byte; names with quotes, brackets and non-ASCII letters
// stay inside their literal or identifier.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "brevane/contracts/statement-dialect-private.h"
#include "brevane/database/sqlserver/sql_server_statement.h"
#include "brevane/sql/sql-text-private.h"
#include "tests/brevane/database/database-test.h"
#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/support/tsql-literal.h"

using dbtest::read_sql;
using dbtest::take;
namespace tsql = tarvex::test::tsql;
using tarvex::GRef;

namespace {

using IStatement = TarvexBrevaneContractsDatabaseIStatement;
constexpr auto TABLE = TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TABLE;
constexpr auto VIEW = TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_VIEW;

// Each test builds a fresh connection and SQL Server statement in SetUp; the statement is held as
// a plain GObject and reached through the statement interface only by way of st().
class SqlServerStatementTest : public tarvex::test::LogCaptureTest {
 protected:
  // The base class's SetUp runs before any object is made, so whatever it prepares is already in
  // place when the constructor below runs and can report a critical message.
  void SetUp() override {
    LogCaptureTest::SetUp();
    // The bare connection is needed only as the constructor's argument: TypeAndConstruction shows
    // the constructor rejects a NULL connection with a critical message.
    connection =
        GRef<TarvexBrevaneContractsDatabaseIConnection>::adopt(dbtest::bare_connection_new());
    statement = GRef<GObject>::adopt(
        G_OBJECT(tarvex_brevane_supports_database_sql_server_statement_new(connection.get())));
  }
  // Casts on every call instead of caching a pointer, so each test sees the statement that SetUp
  // made for it.
  IStatement* st() { return TARVEX_BREVANE_CONTRACTS_DATABASE_ISTATEMENT(statement.get()); }

  // Declared before statement, so C++ destroys it after the statement: the connection outlives the
  // statement that was built on it.
  GRef<TarvexBrevaneContractsDatabaseIConnection> connection;
  GRef<GObject> statement;
};

// Checks three things: the registered GType name, that the SQL Server statement also passes the
// base statement type check, and that a NULL connection gives NULL together with a critical
// message naming the failed check.
TEST_F(SqlServerStatementTest, TypeAndConstruction) {
  EXPECT_STREQ(g_type_name(G_OBJECT_TYPE(statement.get())),
               "TarvexBrevaneSupportsDatabaseSQLServerStatement");
  EXPECT_TRUE(TARVEX_BREVANE_SUPPORTS_DATABASE_IS_STATEMENT(statement.get()));
  EXPECT_CRITICAL(
      EXPECT_EQ(tarvex_brevane_supports_database_sql_server_statement_new(nullptr), nullptr),
      "connection != NULL");
}

// The connection string is checked in three steps, each adding one thing: first no port, then a
// port, then a password that holds separator characters.
TEST_F(SqlServerStatementTest, ConnectionString) {
  auto server =
      GRef<TarvexProvidersContractsServer>::adopt(tarvex_providers_contracts_server_new());
  // No port is set yet, so the first expected text has nothing after the closing brace of the
  // Server value.
  tarvex_providers_contracts_server_set_host(server.get(), "db.example");
  tarvex_providers_contracts_server_set_initial(server.get(), "Sales");
  tarvex_providers_contracts_server_set_username(server.get(), "sa");
  tarvex_providers_contracts_server_set_password(server.get(), "secret");
  // The host is always wrapped in braces; the other fields are written bare while they hold no ';'
  // or '}'.
  EXPECT_EQ(take(tarvex_brevane_contracts_database_istatement_build_connection_string(
                st(), server.get())),
            "Server={db.example};Database=Sales;User Id=sa;Password=secret;");
  // Once a port is set, it is written after the closing brace and a comma, outside the braces:
  // "{host},1433".
  tarvex_providers_contracts_server_set_port(server.get(), 1433);
  EXPECT_EQ(take(tarvex_brevane_contracts_database_istatement_build_connection_string(
                st(), server.get())),
            "Server={db.example},1433;Database=Sales;User Id=sa;Password=secret;");
  // A password holding ';' or '}' is wrapped in braces and each '}' inside is doubled, so "p;w}d"
  // becomes "{p;w}}d}" and its ';' cannot end the field early.
  tarvex_providers_contracts_server_set_password(server.get(), "p;w}d");
  EXPECT_EQ(take(tarvex_brevane_contracts_database_istatement_build_connection_string(
                st(), server.get())),
            "Server={db.example},1433;Database=Sales;User Id=sa;Password={p;w}}d};");
}

// Texts of ordinary names, exactly as the catalog expects them.
struct TextCase {
  // Label streamed into the failure message, so a broken case can be told apart from the others in
  // the table.
  const char* name;
  // Returns a newly allocated text; the loop passes it to take(), which turns it into a
  // std::string for the comparison.
  std::function<gchar*(IStatement*)> build;
  // Compared byte for byte; an empty text marks an operation that gives no SQL for that input.
  const char* expected;
};

// Each case calls one interface method with ordinary names and compares the whole text it returns.
// This pins down the exact catalog queries, including spacing and the trailing semicolons.
TEST_F(SqlServerStatementTest, OrdinaryNamesGiveTheCatalogTexts) {
  const TextCase cases[] = {
      {"change_database",
       [](IStatement* s) {
         // The database name is bracketed as an identifier, not written as a literal.
         return tarvex_brevane_contracts_database_istatement_change_database(s, "Sales");
       },
       "USE [Sales];"},
      {"transaction",
       [](IStatement* s) {
         // The argument of transaction, rollback and commit does not appear in the text: all three
         // give fixed statements.
         return tarvex_brevane_contracts_database_istatement_transaction(s, "x");
       },
       "BEGIN TRANSACTION;"},
      {"rollback",
       [](IStatement* s) { return tarvex_brevane_contracts_database_istatement_rollback(s, "x"); },
       "ROLLBACK;"},
      {"commit",
       [](IStatement* s) { return tarvex_brevane_contracts_database_istatement_commit(s, "x"); },
       "COMMIT;"},
      {"show_databases",
       [](IStatement* s) {
         // A NULL out-code pointer is accepted here; OutCodes covers the calls that pass a real
         // pointer.
         return tarvex_brevane_contracts_database_istatement_show_databases(s, nullptr);
       },
       "SELECT name from SYS.DATABASES WHERE name NOT IN ('model', 'tempdb', 'msdb', 'master') "
       "ORDER BY NAME;"},
      {"show_tables",
       [](IStatement* s) {
         // Only the schema reaches this text, as a Unicode literal N'dbo'; the database argument
         // "Sales" is not part of the query.
         return tarvex_brevane_contracts_database_istatement_show_tables(s, "Sales", "dbo",
                                                                         nullptr);
       },
       "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA= N'dbo' ORDER BY "
       "TABLE_NAME;"},
      {"show_views",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_show_views(s, "Sales", "dbo", nullptr);
       },
       "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.VIEWS WHERE TABLE_SCHEMA= N'dbo' ORDER BY "
       "TABLE_NAME;"},
      {"show_table_schemas",
       [](IStatement* s) {
         // The pattern 'db[_]%' uses a bracketed underscore, so it matches a literal underscore
         // rather than any single character, and leaves out schemas named "db_" followed by
         // anything.
         return tarvex_brevane_contracts_database_istatement_show_table_schemas(s, "Sales",
                                                                                nullptr);
       },
       "SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME NOT LIKE 'db[_]%';"},
      {"show_indexes",
       [](IStatement* s) {
         // Primary keys and unique constraints are filtered out, so only plain indexes of user
         // tables are listed, and the table named sysdiagrams is skipped.
         return tarvex_brevane_contracts_database_istatement_show_indexes(s, "Sales", "dbo",
                                                                          nullptr);
       },
       "SELECT i.name FROM sys.indexes i INNER JOIN sys.tables t ON t.object_id=i.object_id WHERE "
       "i.type>0 AND "
       "t.is_ms_shipped=0 AND t.name<>'sysdiagrams' AND (is_primary_key=0 AND "
       "is_unique_constraint=0) AND "
       "schema_name(t.schema_id)=N'dbo';"},
      {"show_triggers",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_show_triggers(s, "Sales", "dbo",
                                                                           nullptr);
       },
       "SELECT tg.name FROM sys.triggers tg INNER JOIN sys.tables t ON t.object_id=tg.parent_id "
       "WHERE tg.type='TR' "
       "AND t.is_ms_shipped=0 AND t.name<>'sysdiagrams' AND schema_name(t.schema_id)=N'dbo';"},
      {"show_functions",
       [](IStatement* s) {
         // Unlike show_tables, the routine queries also filter on the catalog, so the database
         // name appears as N'Sales' next to the schema.
         return tarvex_brevane_contracts_database_istatement_show_functions(s, "Sales", "dbo",
                                                                            nullptr);
       },
       "SELECT ROUTINE_NAME FROM INFORMATION_SCHEMA.ROUTINES WHERE ROUTINE_CATALOG=N'Sales' AND "
       "ROUTINE_SCHEMA= "
       "N'dbo' AND ROUTINE_TYPE='FUNCTION' ORDER BY ROUTINE_NAME;"},
      {"show_procedures",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_show_procedures(s, "Sales", "dbo",
                                                                             nullptr);
       },
       "SELECT ROUTINE_NAME FROM INFORMATION_SCHEMA.ROUTINES WHERE ROUTINE_CATALOG=N'Sales' AND "
       "ROUTINE_SCHEMA= "
       "N'dbo' AND ROUTINE_TYPE='PROCEDURE' ORDER BY ROUTINE_NAME;"},
      {"show_users",
       [](IStatement* s) {
         // This expected text has neither an ORDER BY nor a closing semicolon; it is matched
         // exactly as written.
         return tarvex_brevane_contracts_database_istatement_show_users(s, "Sales", "dbo", nullptr);
       },
       "SELECT name FROM sys.database_principals WHERE type IN ('S','U','G','C','K')"},
      {"show_roles",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_show_roles(s, "Sales", "dbo", nullptr);
       },
       "SELECT name FROM sys.database_principals WHERE type in ('A', 'R') ORDER BY name ASC;"},
      {"show_privileges",
       [](IStatement* s) {
         // show_privileges takes two out-code pointers instead of names; both are NULL here.
         return tarvex_brevane_contracts_database_istatement_show_privileges(s, nullptr, nullptr);
       },
       "SELECT permission_name FROM sys.fn_builtin_permissions('DATABASE') ORDER BY "
       "permission_name;"},
      {"show_table_spaces",
       [](IStatement* s) {
         // An empty text comes back here; OutCodes shows that this call writes -1 to its out code.
         return tarvex_brevane_contracts_database_istatement_show_table_spaces(s, "Sales", nullptr);
       },
       ""},
      {"show_checks (kept empty)",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_show_checks(s, "Sales", "dbo",
                                                                         nullptr);
       },
       ""},
      {"call_function",
       [](IStatement* s) {
         // The argument text is pasted unchanged right after the bracketed schema and name, so the
         // caller must supply the parentheses.
         return tarvex_brevane_contracts_database_istatement_call_function(s, "Sales", "dbo", "f",
                                                                           "(1, 2)");
       },
       "SELECT [dbo].[f](1, 2);"},
      {"call_procedure",
       [](IStatement* s) {
         // The procedure's arguments follow the bracketed name after one space, with no
         // parentheses added.
         return tarvex_brevane_contracts_database_istatement_call_procedure(s, "Sales", "dbo", "p",
                                                                            "@a = 1");
       },
       "EXEC [dbo].[p] @a = 1;"},
      {"show_structure",
       [](IStatement* s) {
         // Catalog, schema and table all appear as N'...' literals, and the columns come back in
         // ordinal order.
         return tarvex_brevane_contracts_database_istatement_show_structure(s, "Sales", "dbo", "T",
                                                                            nullptr);
       },
       "SELECT COLUMN_NAME,ORDINAL_POSITION, COLUMN_DEFAULT, IS_NULLABLE, DATA_TYPE, "
       "CHARACTER_MAXIMUM_LENGTH FROM "
       "INFORMATION_SCHEMA.COLUMNS WHERE TABLE_CATALOG=N'Sales' AND TABLE_SCHEMA=N'dbo' AND "
       "TABLE_NAME=N'T' ORDER BY "
       "ORDINAL_POSITION ASC;"},
      {"show_source VIEW",
       [](IStatement* s) {
         // The kind of object picks the catalog query: a view reads its definition from
         // INFORMATION_SCHEMA.VIEWS.
         return tarvex_brevane_contracts_database_istatement_show_source(s, VIEW, "Sales", "dbo",
                                                                         "v", nullptr);
       },
       "SELECT VIEW_DEFINITION FROM INFORMATION_SCHEMA.VIEWS WHERE TABLE_CATALOG=N'Sales' AND "
       "TABLE_SCHEMA= N'dbo' "
       "AND TABLE_NAME=N'v';"},
      {"show_source TRIGGER",
       [](IStatement* s) {
         // A trigger's source is read from sys.all_sql_modules and joined through its parent table
         // to its schema.
         return tarvex_brevane_contracts_database_istatement_show_source(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TRIGGER, "Sales", "dbo", "tr", nullptr);
       },
       "SELECT sm.definition FROM sys.all_sql_modules sm LEFT JOIN sys.triggers tr ON "
       "sm.OBJECT_ID=tr.OBJECT_ID "
       "LEFT JOIN sys.tables ta ON tr.parent_id =ta.OBJECT_ID LEFT JOIN sys.schemas sc ON "
       "ta.SCHEMA_ID=sc.SCHEMA_ID "
       "WHERE sc.name =N'dbo' AND tr.name =N'tr';;"},
      {"show_source other",
       [](IStatement* s) {
         // Kinds that have no source query, such as a sequence, give an empty text.
         return tarvex_brevane_contracts_database_istatement_show_source(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SEQUENCE, "Sales", "dbo", "x", nullptr);
       },
       ""},
      {"show_effected",
       [](IStatement* s) {
         // An empty condition gives no WHERE clause at all.
         return tarvex_brevane_contracts_database_istatement_show_effected(s, "Sales", "dbo", "T",
                                                                           "");
       },
       "SELECT count(*) FROM [dbo].[T];"},
      {"show_effected where",
       [](IStatement* s) {
         // The condition is pasted after WHERE exactly as given; only the table name is bracketed.
         return tarvex_brevane_contracts_database_istatement_show_effected(s, "Sales", "dbo", "T",
                                                                           "id > 3");
       },
       "SELECT count(*) FROM [dbo].[T] WHERE id > 3;"},
      {"show_content",
       [](IStatement* s) {
         // The two numbers are offset and row count, as the ordered page case shows (20, 10 gives
         // OFFSET 20 … FETCH NEXT 10). A count of 0 adds no paging, and the text keeps a blank
         // before ';'.
         return tarvex_brevane_contracts_database_istatement_show_content(s, "Sales", "dbo", "T",
                                                                          "*", "", "", 20, 0);
       },
       "SELECT * FROM [dbo].[T] ;"},
      {"show_content ordered page",
       [](IStatement* s) {
         // The select list "a, b" is split into names and each is bracketed. The WHERE and ORDER
         // BY texts are pasted as given.
         return tarvex_brevane_contracts_database_istatement_show_content(
             s, "Sales", "dbo", "T", "a, b", "a > 1", "a", 20, 10);
       },
       "SELECT [a], [b] FROM [dbo].[T] WHERE a > 1 ORDER BY a OFFSET 20 ROWS FETCH NEXT 10 ROWS "
       "ONLY;"},
      {"show_content order without page",
       [](IStatement* s) {
         // Offset and count both 0: the ordering is written, but no OFFSET clause, and the blank
         // before ';' stays.
         return tarvex_brevane_contracts_database_istatement_show_content(s, "Sales", "dbo", "T",
                                                                          "*", "", "a DESC", 0, 0);
       },
       "SELECT * FROM [dbo].[T] ORDER BY a DESC ;"},
      // Paging without an order still pages.
      {"show_content unordered page",
       [](IStatement* s) {
         // T-SQL accepts OFFSET/FETCH only after an ORDER BY, so when no order is given, ORDER BY
         // (SELECT NULL) is written to keep the page valid without picking a column.
         return tarvex_brevane_contracts_database_istatement_show_content(s, "Sales", "dbo", "T",
                                                                          "*", "", "", 20, 10);
       },
       "SELECT * FROM [dbo].[T] ORDER BY (SELECT NULL) OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY;"},
      {"empty_table",
       [](IStatement* s) {
         // Emptying a table is written as a DELETE of every row of the schema-qualified table.
         return tarvex_brevane_contracts_database_istatement_empty_table(s, "Sales", "dbo", "T");
       },
       "DELETE FROM [dbo].[T];"},
      {"grant_user_rights",
       [](IStatement* s) {
         // Argument order is database, schema, grantee, securable user and then privilege: "ann"
         // receives IMPERSONATE on user "bob".
         return tarvex_brevane_contracts_database_istatement_grant_user_rights(
             s, "Sales", "dbo", "ann", "bob", "IMPERSONATE");
       },
       "GRANT IMPERSONATE ON USER::[bob] TO [ann];"},
      {"grant_user_rights with option",
       [](IStatement* s) {
         // The privilege text is written in full after GRANT, and because it holds WITH GRANT
         // OPTION, those words are also written after the grantee.
         return tarvex_brevane_contracts_database_istatement_grant_user_rights(
             s, "Sales", "dbo", "ann", "bob", "CONTROL WITH GRANT OPTION");
       },
       "GRANT CONTROL WITH GRANT OPTION ON USER::[bob] TO [ann] WITH GRANT OPTION;"},
      {"grant_role_rights",
       [](IStatement* s) {
         // For roles the fourth argument is the role that gets the right and the fifth the role
         // securable, so "r" is after TO and "o" inside ROLE::[...].
         return tarvex_brevane_contracts_database_istatement_grant_role_rights(s, "Sales", "dbo",
                                                                               "r", "o", "ALTER");
       },
       "GRANT ALTER ON ROLE::[o] TO [r];"},
      {"revoke_user_rights",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_revoke_user_rights(
             s, "Sales", "dbo", "ann", "bob", "IMPERSONATE");
       },
       "REVOKE IMPERSONATE ON USER::[bob] FROM [ann];"},
      {"revoke_role_rights with option",
       [](IStatement* s) {
         // When the privilege is "GRANT OPTION", the text becomes REVOKE GRANT OPTION FOR followed
         // by the privilege text, as expected here.
         return tarvex_brevane_contracts_database_istatement_revoke_role_rights(
             s, "Sales", "dbo", "r", "o", "GRANT OPTION");
       },
       "REVOKE GRANT OPTION FOR GRANT OPTION ON ROLE::[o] FROM [r];"},
      {"rename DATABASE",
       [](IStatement* s) {
         // A database is renamed with ALTER DATABASE … MODIFY NAME; the schema argument is not
         // used.
         return tarvex_brevane_contracts_database_istatement_rename_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_DATABASE, "Sales", "dbo", "a", "b");
       },
       "ALTER DATABASE [a] MODIFY NAME = [b];"},
      {"rename TABLE",
       [](IStatement* s) {
         // Tables and views are renamed through sp_rename: the old name goes in as a literal
         // holding the bracketed schema-qualified name, and the new name as a bare literal.
         return tarvex_brevane_contracts_database_istatement_rename_object(s, TABLE, "Sales", "dbo",
                                                                           "a", "b");
       },
       "EXEC sp_rename N'[dbo].[a]', N'b';"},
      {"rename VIEW",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_rename_object(s, VIEW, "Sales", "dbo",
                                                                           "a", "b");
       },
       "EXEC sp_rename N'[dbo].[a]', N'b';"},
      {"rename USER",
       [](IStatement* s) {
         // A user is renamed with ALTER USER … WITH NAME, with no schema.
         return tarvex_brevane_contracts_database_istatement_rename_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_USER, "Sales", "dbo", "a", "b");
       },
       "ALTER USER [a] WITH NAME = [b];"},
      {"rename other",
       [](IStatement* s) {
         // Kinds with no rename form, such as an index, give an empty text.
         return tarvex_brevane_contracts_database_istatement_rename_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_INDEX, "Sales", "dbo", "a", "b");
       },
       ""},
      {"drop DATABASE",
       [](IStatement* s) {
         // The last argument is the target. It is empty for most kinds and takes on meaning only
         // for INDEX and USER below.
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_DATABASE, "Sales", "dbo", "d", "");
       },
       "DROP DATABASE [d];"},
      {"drop EVENT",
       [](IStatement* s) {
         // An event notification is dropped at database scope, with ON DATABASE after the name.
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_EVENT, "Sales", "dbo", "e", "");
       },
       "DROP EVENT NOTIFICATION [dbo].[e] ON DATABASE;"},
      {"drop FUNCTION",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_FUNCTION, "Sales", "dbo", "f", "");
       },
       "DROP FUNCTION [dbo].[f];"},
      {"drop INDEX",
       [](IStatement* s) {
         // For an index the last argument names its table, so "T" is written after ON as
         // [dbo].[T].
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_INDEX, "Sales", "dbo", "ix", "T");
       },
       "DROP INDEX [ix] ON [dbo].[T];"},
      {"drop PROCEDURE",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_PROCEDURE, "Sales", "dbo", "p", "");
       },
       "DROP PROCEDURE [dbo].[p];"},
      {"drop ROUTINE",
       [](IStatement* s) {
         // One routine name gives two drops, each guarded by IF EXISTS, so the statement that does
         // not match the object's kind does nothing instead of failing.
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_ROUTINE, "Sales", "dbo", "r", "");
       },
       "DROP FUNCTION IF EXISTS [dbo].[r];DROP PROCEDURE IF EXISTS [dbo].[r];"},
      {"drop SCHEMA",
       [](IStatement* s) {
         // A schema is dropped by its own name alone, with no schema prefix.
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SCHEMA, "Sales", "dbo", "s", "");
       },
       "DROP SCHEMA [s];"},
      {"drop TABLE",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_drop_object(s, TABLE, "Sales", "dbo",
                                                                         "T", "");
       },
       "DROP TABLE [dbo].[T];"},
      {"drop TRIGGER",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TRIGGER, "Sales", "dbo", "tr", "");
       },
       "DROP TRIGGER [dbo].[tr];"},
      {"drop USER",
       [](IStatement* s) {
         // For a USER object the last argument chooses the statement: "USER" gives DROP USER here.
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_USER, "Sales", "dbo", "u", "USER");
       },
       "DROP USER [u];"},
      {"drop LOGIN",
       [](IStatement* s) {
         // The same kind with "SQL_LOGIN" as the last argument gives DROP LOGIN.
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_USER, "Sales", "dbo", "u", "SQL_LOGIN");
       },
       "DROP LOGIN [u];"},
      {"drop VIEW",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_drop_object(s, VIEW, "Sales", "dbo",
                                                                         "v", "");
       },
       "DROP VIEW [dbo].[v];"},
      {"drop other",
       [](IStatement* s) {
         // Kinds with no drop form give an empty text.
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SEQUENCE, "Sales", "dbo", "q", "");
       },
       ""},
      {"quote_identifier",
       [](IStatement* s) {
         // The second argument is the schema; an empty schema gives only the bracketed name.
         return tarvex_brevane_contracts_database_istatement_quote_identifier(s, "T", "");
       },
       "[T]"},
      {"quote_identifier empty",
       [](IStatement* s) {
         // Even an empty name is bracketed, which gives "[]".
         return tarvex_brevane_contracts_database_istatement_quote_identifier(s, "", "");
       },
       "[]"},
      // The schema is written, so the statement acts on the table meant.
      {"quote_identifier schema",
       [](IStatement* s) {
         return tarvex_brevane_contracts_database_istatement_quote_identifier(s, "T", "sales");
       },
       "[sales].[T]"},
      {"build_sql_view",
       [](IStatement* s) {
         // The body is appended after AS without a closing semicolon.
         return tarvex_brevane_contracts_database_istatement_build_sql_view(s, "dbo", "v",
                                                                            "SELECT 1");
       },
       "CREATE VIEW [dbo].[v] AS SELECT 1"},
      {"build_sql_view no schema",
       [](IStatement* s) {
         // An empty schema leaves out the prefix, as in quote_identifier.
         return tarvex_brevane_contracts_database_istatement_build_sql_view(s, "", "v", "SELECT 1");
       },
       "CREATE VIEW [v] AS SELECT 1"},
      {"build_explain (kept)",
       [](IStatement* s) {
         // This case keeps the current output, and the test compares it exactly like the others.
         return tarvex_brevane_contracts_database_istatement_build_explain(s, "SELECT 1", "");
       },
       "EXPLAIN SELECT 1;"},
  };
  // Every case runs even after a failure, because EXPECT_EQ does not stop the loop; the case name
  // is streamed into the message.
  for (const auto& c : cases) EXPECT_EQ(take(c.build(st())), c.expected) << c.name;
}

// These queries are too long to compare in full, so each is checked by its opening and by the tail
// that holds the filled-in names.
TEST_F(SqlServerStatementTest, LongCatalogQueriesAreFilled) {
  // For an index the three name arguments are read as schema, table and index: "dbo", "T" and "ix"
  // land in s.name, o.name and i.name of the expected tail.
  std::string index = take(tarvex_brevane_contracts_database_istatement_show_source(
      st(), TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_INDEX, "dbo", "T", "ix", nullptr));
  // rfind with a start position of 0 can only match at position 0, so comparing the result with 0
  // is a starts-with test.
  EXPECT_EQ(index.rfind("SELECT i.name, ic.partition_ordinal, i.type_desc,", 0), 0u);
  EXPECT_NE(index.find("AND s.name = N'dbo' AND o.name = N'T' AND i.name = N'ix' ORDER BY "
                       "ic.index_column_id ASC;"),
            std::string::npos);
  // For a table the arguments are database, schema and table, as the tail with s.name = N'dbo' and
  // o.name = N'T' shows.
  std::string columns = take(tarvex_brevane_contracts_database_istatement_show_source(
      st(), TABLE, "Sales", "dbo", "T", nullptr));
  EXPECT_EQ(
      columns.rfind("SELECT OBJECT_NAME(c.object_id) AS table_name, c.name AS column_name,", 0),
      0u);
  EXPECT_NE(
      columns.find("p.name = 'MS_Description' WHERE s.name = N'dbo' AND o.name = N'T' ORDER BY "
                   "c.column_id ASC;"),
      std::string::npos);
  // The user name is the last argument and ends the query; g_str_has_suffix checks that nothing
  // follows it.
  std::string user = take(
      tarvex_brevane_contracts_database_istatement_show_user_detail(st(), "Sales", "dbo", "ann"));
  EXPECT_EQ(user.rfind("SELECT dp.name,dp.type_desc,dp.default_schema_name,log.name AS login,", 0),
            0u);
  EXPECT_TRUE(
      g_str_has_suffix(user.c_str(), "WHERE dp.type IN ('S','U','G','C','K') AND dp.name =N'ann'"));
  std::string role = take(
      tarvex_brevane_contracts_database_istatement_show_role_detail(st(), "Sales", "dbo", "r"));
  // The role detail query ends with the role filter, and its name is an N'...' literal.
  EXPECT_TRUE(g_str_has_suffix(role.c_str(), "WHERE dp.type='R' AND dp.name = N'r'"));
  std::string user_rights = take(
      tarvex_brevane_contracts_database_istatement_show_user_rights(st(), "Sales", "dbo", "ann"));
  EXPECT_TRUE(g_str_has_suffix(user_rights.c_str(), "WHERE u.name =N'ann'"));
  std::string role_rights = take(
      tarvex_brevane_contracts_database_istatement_show_role_rights(st(), "Sales", "dbo", "r"));
  // Role rights end with an ORDER BY on the permission class, after the name filter.
  EXPECT_TRUE(
      g_str_has_suffix(role_rights.c_str(), "WHERE u.name =N'r' ORDER BY p.class_desc ASC;"));
  // The table is picked inside a subquery that keeps only user tables (type 'U'), which is then
  // joined with its relations.
  std::string relations =
      take(tarvex_brevane_contracts_database_istatement_show_relations(st(), "Sales", "dbo", "T"));
  EXPECT_NE(relations.find(
                "FROM sys.all_objects o LEFT JOIN sys.schemas s ON s.schema_id = o.schema_id WHERE "
                "s.name = N'dbo' AND o.name = N'T' AND o.type = 'U' ) t INNER JOIN (SELECT"),
            std::string::npos);
  // The text has no closing semicolon; the suffix check fixes its exact end.
  EXPECT_TRUE(g_str_has_suffix(
      relations.c_str(),
      "LEFT JOIN sys.objects co ON co.object_id = f.object_id ORDER BY t.object_id ASC, "
      "f.object_id ASC"));
}

// Out codes are set to 5 before each call, so any value the call writes can be told from one left
// untouched.
TEST_F(SqlServerStatementTest, OutCodes) {
  gint code = 5;
  g_free(tarvex_brevane_contracts_database_istatement_show_table_spaces(st(), "Sales", &code));
  // show_table_spaces gives an empty text and reports -1 through its out code.
  EXPECT_EQ(code, -1);
  code = 5;
  g_free(tarvex_brevane_contracts_database_istatement_show_source(st(), TABLE, "Sales", "dbo", "T",
                                                                  &code));
  // A successful catalog query reports 0.
  EXPECT_EQ(code, 0);
  gint a = 5, b = 5;
  g_free(tarvex_brevane_contracts_database_istatement_show_privileges(st(), &a, &b));
  // Only the sum of the two codes is checked, so the test requires just that they add up to zero.
  EXPECT_EQ(a + b, 0);
}

// A NULL in a required argument gives a critical message that names the failed check. The
// parameter name differs between methods (object_schema, schema, user_schema, object_target,
// rolename, server), so each case expects its own text.
TEST_F(SqlServerStatementTest, NullArgumentsAreNamed) {
  EXPECT_CRITICAL(
      tarvex_brevane_contracts_database_istatement_show_tables(st(), "db", nullptr, nullptr),
      "object_schema != NULL");
  EXPECT_CRITICAL(tarvex_brevane_contracts_database_istatement_show_content(st(), "db", nullptr,
                                                                            "t", "*", "", "", 0, 0),
                  "object_schema != NULL");
  EXPECT_CRITICAL(
      tarvex_brevane_contracts_database_istatement_drop_object(st(), TABLE, "db", nullptr, "t", ""),
      "object_schema != NULL");
  // The same schema slot is named "schema" in show_structure but "object_schema" in show_tables.
  EXPECT_CRITICAL(tarvex_brevane_contracts_database_istatement_show_structure(st(), "db", nullptr,
                                                                              "t", nullptr),
                  "schema != NULL");
  EXPECT_CRITICAL(
      tarvex_brevane_contracts_database_istatement_show_indexes(st(), "db", nullptr, nullptr),
      "user_schema != NULL");
  EXPECT_CRITICAL(tarvex_brevane_contracts_database_istatement_quote_identifier(st(), "t", nullptr),
                  "schema != NULL");
  // In drop_object the last argument is required even though most kinds ignore it; NULL there is
  // rejected as object_target.
  EXPECT_CRITICAL(tarvex_brevane_contracts_database_istatement_drop_object(st(), TABLE, "db", "dbo",
                                                                           "t", nullptr),
                  "object_target != NULL");
  // The third argument of grant_role_rights is checked as rolename.
  EXPECT_CRITICAL(tarvex_brevane_contracts_database_istatement_grant_role_rights(st(), "db", "dbo",
                                                                                 nullptr, "o", "r"),
                  "rolename != NULL");
  EXPECT_CRITICAL(
      tarvex_brevane_contracts_database_istatement_build_connection_string(st(), nullptr),
      "server != NULL");
}

// One pack_value call: a data type, the raw text of a value, and the exact T-SQL it must give.
struct PackCase {
  TarvexProvidersContractsDataType type;
  const char* value;
  const char* expected;
};

TEST_F(SqlServerStatementTest, PackValueWritesTsql) {
  // Booleans accept true/false in any case and 1/0, and give 1 or 0. Numbers that parse are
  // written bare, decimals with all digits, far more than a double keeps. Text that does not parse
  // as the type, even for BOOLEAN, INT32 or MONEY, becomes an N'...' literal, so "1); DROP TABLE
  // t; --" stays a string. An empty number or DBNULL gives NULL. Binary and blob values become 0x
  // plus two hex digits per byte, an empty value "0x", and a text already starting with 0x is
  // kept. Other types are N'...' with each quote doubled.
  const PackCase cases[] = {
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, "true", "1"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, "FALSE", "0"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, "1", "1"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, "0", "0"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "-42", "-42"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64, "9223372036854775807", "9223372036854775807"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DOUBLE, "1.5e-3", "1.5e-3"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY, "12.3456", "12.3456"},
      // A text that is no number cannot end the statement it stands in.
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "1); DROP TABLE t; --",
       "N'1); DROP TABLE t; --'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "", "NULL"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DBNULL, "", "NULL"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY, "AB", "0x4142"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BLOB, "it's", "0x69742773"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BLOB, "0x0A0B", "0x0A0B"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY, "", "0x"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, "O'Brien", "N'O''Brien'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING, "名前", "N'名前'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_XML, "<a b='1'/>", "N'<a b=''1''/>'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_CHAR, "x", "N'x'"},
      // Decimals bare, every digit kept.
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL, "3.14", "3.14"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL, "-12345678901234567890123456.789012345678",
       "-12345678901234567890123456.789012345678"},
      // Every text literal is N'...', whatever the collation.
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, "2024-02-29 13:14:15",
       "N'2024-02-29 13:14:15'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UUID, "6F9619FF-8B86-D011-B42D-00C04FC964FF",
       "N'6F9619FF-8B86-D011-B42D-00C04FC964FF'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_VARIANT, "日本", "N'日本'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN, "日本", "N'日本'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_FLAGS, "東京", "N'東京'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_GEOGRAPHY, "POINT(1 2)", "N'POINT(1 2)'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, "日本", "N'日本'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY, "日本", "N'日本'"},
  };
  // Every pair is checked; the type is streamed as its number next to the value in the failure
  // message.
  for (const auto& c : cases) {
    EXPECT_EQ(take(tarvex_brevane_contracts_database_istatement_pack_value(st(), c.type, c.value)),
              c.expected)
        << c.type << " " << c.value;
  }
}

// The builders take the values and key values already written as T-SQL (N'x', 7) and paste them
// unchanged; only schema, table and column names are bracketed.
TEST_F(SqlServerStatementTest, BuildersNameSchemaAndTable) {
  // Each array ends with NULL, and its length is also passed as a count next to it.
  gchar* columns[] = {(gchar*)"a", nullptr};
  gchar* values[] = {(gchar*)"N'x'", nullptr};
  gchar* keys[] = {(gchar*)"id", nullptr};
  gchar* key_values[] = {(gchar*)"7", nullptr};
  EXPECT_EQ(take(tarvex_brevane_contracts_database_istatement_build_sql_insert(
                st(), "sales", "T", columns, 1, values, 1)),
            "INSERT INTO [sales].[T]([a]) VALUES(N'x');");
  EXPECT_EQ(take(tarvex_brevane_contracts_database_istatement_build_sql_update(
                st(), "sales", "T", columns, 1, values, 1, keys, 1, key_values, 1)),
            "UPDATE [sales].[T] SET [a]=N'x' WHERE [id]=7;");
  EXPECT_EQ(take(tarvex_brevane_contracts_database_istatement_build_sql_delete(
                st(), "sales", "T", keys, 1, key_values, 1)),
            "DELETE FROM [sales].[T] WHERE [id]=7;");
  // An empty schema leaves only the bracketed table name.
  EXPECT_EQ(take(tarvex_brevane_contracts_database_istatement_build_sql_delete(st(), "", "T", keys,
                                                                               1, key_values, 1)),
            "DELETE FROM [T] WHERE [id]=7;");
  // A delete with zero keys is refused with a critical message and returns NULL; take turns that
  // NULL into the text "(null)", as the expected value shows.
  EXPECT_CRITICAL(EXPECT_EQ(take(tarvex_brevane_contracts_database_istatement_build_sql_delete(
                                st(), "s", "T", keys, 0, key_values, 0)),
                            "(null)"),
                  "would delete every row");
}

// One filter: the encoded expression and the exact condition parse_expression must return.
struct ExpressionCase {
  const char* expression;
  const char* expected;
};

TEST_F(SqlServerStatementTest, FilterExpressions) {
  // An expression is column<;>operator<;>value. A dotted column is split and each part bracketed,
  // and a ']' inside a name is doubled. A leading "!" negates the operator. CONTAINS, PREFIX and
  // SUFFIX add % wildcards to a LIKE literal. REGEXP becomes PATINDEX, and its negation wraps it
  // in ISNULL(…, 0). BETWEEN splits at the comma; IN splits at commas and keeps the blanks, so "a,
  // b" gives N'a', N' b'. NULL ignores its value. CUSTOMIZE returns the value as typed and drops
  // the column.
  const ExpressionCase cases[] = {
      {"name<;>NULL<;>", "[name] IS NULL"},
      {"dbo.T.name<;>!NULL<;>", "[dbo].[T].[name] IS NOT NULL"},
      {"name<;>CONTAINS<;>ab", "[name] LIKE N'%ab%'"},
      {"name<;>!SUFFIX<;>ab", "[name] NOT LIKE N'%ab'"},
      {"t.name<;>REGEXP<;>a_c", "0 < PATINDEX(N'%a_c%', [t].[name])"},
      {"name<;>!REGEXP<;>a_c", "0 = ISNULL(PATINDEX(N'%a_c%', [name]), 0)"},
      {"n<;>BETWEEN<;>1,5", "[n] BETWEEN N'1' AND N'5'"},
      {"n<;>!IN<;>a, b", "[n] NOT IN (N'a', N' b')"},
      {"c<;>CUSTOMIZE<;>[a] = 'x'", "[a] = 'x'"},
      {"c<;><><;>5", "[c] <> N'5'"},
      {"a]b<;>=<;>O'Brien", "[a]]b] = N'O''Brien'"},
      {"c<;>REGEXP<;>x'); DROP TABLE t; --", "0 < PATINDEX(N'%x''); DROP TABLE t; --%', [c])"},
      {"Straße<;>PREFIX<;>Zür", "[Straße] LIKE N'Zür%'"},
      // Text beyond the server's code page, in every form.
      {"name<;>CONTAINS<;>日本", "[name] LIKE N'%日本%'"},
      {"name<;>!CONTAINS<;>日本", "[name] NOT LIKE N'%日本%'"},
      {"name<;>PREFIX<;>日本", "[name] LIKE N'日本%'"},
      {"name<;>!PREFIX<;>日本", "[name] NOT LIKE N'日本%'"},
      {"name<;>SUFFIX<;>日本", "[name] LIKE N'%日本'"},
      {"name<;>!SUFFIX<;>日本", "[name] NOT LIKE N'%日本'"},
      {"name<;>=<;>日本", "[name] = N'日本'"},
      {"name<;><><;>日本", "[name] <> N'日本'"},
      {"name<;>IN<;>日本,東京", "[name] IN (N'日本', N'東京')"},
      {"name<;>!IN<;>日本,東京", "[name] NOT IN (N'日本', N'東京')"},
      {"name<;>BETWEEN<;>日本,東京", "[name] BETWEEN N'日本' AND N'東京'"},
      {"name<;>!BETWEEN<;>日本,東京", "[name] NOT BETWEEN N'日本' AND N'東京'"},
      {"name<;>REGEXP<;>日本", "0 < PATINDEX(N'%日本%', [name])"},
      {"name<;>!REGEXP<;>日本", "0 = ISNULL(PATINDEX(N'%日本%', [name]), 0)"},
      {"name<;>EMPTY<;>", "[name] = N''"},
      {"name<;>!EMPTY<;>", "[name] <> N''"},
      // The user's own condition stays as typed.
      {"name<;>CUSTOMIZE<;>[name] = '日本' OR [n] LIKE N'東%'",
       "[name] = '日本' OR [n] LIKE N'東%'"},
  };
  // The first argument is 0 for every case; the expression is streamed into the failure message.
  for (const auto& c : cases)
    EXPECT_EQ(
        take(tarvex_brevane_contracts_database_istatement_parse_expression(st(), 0, c.expression)),
        c.expected)
        << c.expression;
}

// A hostile value in any filter form and in pack_value stays inside its
// N'...' literal: the condition reads back exactly the value (with the
// form's wildcards), holds no line a script tool splits at and no
// backslash before a line break, and parses as one condition.
TEST_F(SqlServerStatementTest, HostileValuesStayInTheirLiterals) {
  // One filter form: its operator and the wildcards the value gains before and after it inside the
  // literal.
  struct Form {
    const char* op;
    const char* before;
    const char* after;
  };
  // Only forms that put the user's value into a literal are listed. BETWEEN, NULL, EMPTY and
  // CUSTOMIZE are left out, since they split, ignore or pass the value through.
  const Form forms[] = {
      {"CONTAINS", "%", "%"}, {"!CONTAINS", "%", "%"}, {"PREFIX", "", "%"}, {"!PREFIX", "", "%"},
      {"SUFFIX", "%", ""},    {"!SUFFIX", "%", ""},    {"=", "", ""},       {"<>", "", ""},
      {"REGEXP", "%", "%"},   {"!REGEXP", "%", "%"},   {"IN", "", ""},      {"!IN", "", ""},
  };
  // Every text built here is collected and handed once, at the end, to the T-SQL validity check.
  std::vector<tarvex::test::TsqlText> texts;
  // Each hostile text is tried in every filter form and then as a packed value; h.what labels the
  // messages.
  for (const auto& h : tsql::hostile_texts()) {
    // The expression is a C text: it ends at a zero character.
    const std::string value = h.text.c_str();
    for (const Form& f : forms) {
      // Values holding a comma are skipped for forms whose operator contains "IN", because IN
      // splits its value at commas and the value would no longer come back as one literal.
      if (value.find(',') != std::string::npos && std::string(f.op).find("IN") != std::string::npos)
        continue;
      // The column "na'me]" is hostile too; since the only literal expected is the value, the
      // column must end up as a bracketed identifier and never inside a literal.
      const std::string expression = std::string("na'me]<;>") + f.op + "<;>" + value;
      // The condition is wrapped in a SELECT so the scanners and the final check read it as a
      // whole statement.
      const std::string query = "SELECT 1 FROM t WHERE " +
                                take(tarvex_brevane_contracts_database_istatement_parse_expression(
                                    st(), 0, expression.c_str()));
      // The query must hold exactly one literal, and it must read back as the value with the
      // form's wildcards around it; a second literal or a cut-short one fails here.
      EXPECT_EQ(tsql::literals_in(query),
                std::vector<std::string>{std::string(f.before) + value + f.after})
          << h.what << " " << f.op << ": " << query;
      EXPECT_TRUE(tsql::separator_lines(query).empty()) << query;
      EXPECT_FALSE(tsql::has_backslash_before_break(query)) << query;
      // A semicolon is added so the collected text ends like a statement for the validity check.
      texts.push_back({std::string(h.what) + " " + f.op, query + ";"});
    }
    // An empty text of a number or a date-time is NULL (above).
    if (value.empty()) continue;
    // INT32 and DATETIME are included because a text that does not parse as their type becomes an
    // N'...' literal, as PackValueWritesTsql shows, and must still read back whole.
    for (auto type : {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_VARIANT,
                      TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN,
                      TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME,
                      TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32}) {
      const std::string packed =
          take(tarvex_brevane_contracts_database_istatement_pack_value(st(), type, value.c_str()));
      // The packed value is placed in an UPDATE so it sits where a real value would.
      const std::string update = "UPDATE t SET [tag] = " + packed + ";";
      EXPECT_EQ(tsql::literals_in(update), std::vector<std::string>{value}) << update;
      EXPECT_TRUE(tsql::separator_lines(update).empty()) << update;
      EXPECT_FALSE(tsql::has_backslash_before_break(update)) << update;
      texts.push_back({std::string(h.what) + " pack_value", update});
    }
  }
  // Runs the parser check over every filter and pack text built above in one call.
  tarvex::test::expect_valid_tsql(texts);
}

// Every text that takes a name, built with hostile and non-ASCII names: a
// T-SQL parser reads exactly the intended statements, and the name comes
// back whole from its literal or identifier.
TEST_F(SqlServerStatementTest, NamesNeverLeaveTheirQuotes) {
  // The names mix a quote, brackets, doubled brackets next to a quote, statement endings followed
  // by a comment marker, a literal prefix, a comment opener, a keyword, a blank and non-ASCII
  // letters. None holds a comma.
  const char* names[] = {"O'Brien",
                         "a]b",
                         "x'; DROP TABLE t; --",
                         "x]; DROP TABLE t; --",
                         "a]]'b",
                         "Zürich 名前",
                         "N'",
                         "/*",
                         "Order",
                         "First Name"};
  // statements is the number of statements the built text must read as; build gets the hostile
  // name.
  struct Builder {
    const char* name;
    int statements;
    std::function<gchar*(IStatement*, const char*)> build;
  };
  // Most builders give one statement. The ROUTINE drop gives two, and the schema rename gives six.
  const Builder builders[] = {
      {"show_tables", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_tables(s, "db", n, nullptr);
       }},
      {"show_views", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_views(s, "db", n, nullptr);
       }},
      {"show_indexes", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_indexes(s, "db", n, nullptr);
       }},
      {"show_triggers", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_triggers(s, "db", n, nullptr);
       }},
      {"show_functions", 1,
       [](IStatement* s, const char* n) {
         // The routine queries filter on the catalog too, so the name also goes into the database
         // slot.
         return tarvex_brevane_contracts_database_istatement_show_functions(s, n, n, nullptr);
       }},
      {"show_procedures", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_procedures(s, n, n, nullptr);
       }},
      {"show_source INDEX", 1,
       [](IStatement* s, const char* n) {
         // The name fills every slot, so schema, table and object name are all tested in one call.
         return tarvex_brevane_contracts_database_istatement_show_source(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_INDEX, n, n, n, nullptr);
       }},
      {"show_source TABLE", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_source(s, TABLE, n, n, n,
                                                                         nullptr);
       }},
      {"show_source TRIGGER", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_source(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TRIGGER, n, n, n, nullptr);
       }},
      {"show_source VIEW", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_source(s, VIEW, n, n, n, nullptr);
       }},
      {"show_structure", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_structure(s, n, n, n, nullptr);
       }},
      {"show_user_detail", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_user_detail(s, "db", "dbo", n);
       }},
      {"show_role_detail", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_role_detail(s, "db", "dbo", n);
       }},
      {"show_user_rights", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_user_rights(s, "db", "dbo", n);
       }},
      {"show_role_rights", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_role_rights(s, "db", "dbo", n);
       }},
      {"show_relations", 1,
       [](IStatement* s, const char* n) {
         // Relations take database, schema and table; the name fills the last two.
         return tarvex_brevane_contracts_database_istatement_show_relations(s, "db", n, n);
       }},
      {"show_effected", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_effected(s, "db", n, n, "");
       }},
      {"show_content", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_show_content(s, "db", n, n, "*", "",
                                                                          "", 0, 10);
       }},
      {"empty_table", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_empty_table(s, "db", n, n);
       }},
      {"grant_user_rights", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_grant_user_rights(s, "db", "dbo", n,
                                                                               "o", "CONTROL");
       }},
      {"revoke_role_rights", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_revoke_role_rights(s, "db", "dbo", n,
                                                                                "o", "CONTROL");
       }},
      {"change_database", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_change_database(s, n);
       }},
      {"call_function", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_call_function(s, "db", n, n, "(1)");
       }},
      {"call_procedure", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_call_procedure(s, "db", n, n, "1");
       }},
      {"grant_user_rights securable", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_grant_user_rights(s, "db", "dbo", "u",
                                                                               n, "CONTROL");
       }},
      {"build_sql_insert columns", 1,
       [](IStatement* s, const char* n) {
         gchar* columns[] = {const_cast<gchar*>(n), nullptr};
         gchar* values[] = {(gchar*)"1", nullptr};
         return tarvex_brevane_contracts_database_istatement_build_sql_insert(
             s, "dbo", "T", columns, 1, values, 1);
       }},
      {"build_sql_update columns", 1,
       [](IStatement* s, const char* n) {
         gchar* columns[] = {const_cast<gchar*>(n), nullptr};
         gchar* values[] = {(gchar*)"1", nullptr};
         // The same column array is used both as SET columns and as keys, so the name appears in
         // both clauses.
         return tarvex_brevane_contracts_database_istatement_build_sql_update(
             s, "dbo", "T", columns, 1, values, 1, columns, 1, values, 1);
       }},
      {"build_sql_delete columns", 1,
       [](IStatement* s, const char* n) {
         gchar* keys[] = {const_cast<gchar*>(n), nullptr};
         gchar* values[] = {(gchar*)"1", nullptr};
         return tarvex_brevane_contracts_database_istatement_build_sql_delete(s, "dbo", "T", keys,
                                                                              1, values, 1);
       }},
      {"rename DATABASE", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_rename_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_DATABASE, "db", n, n, n);
       }},
      {"rename TABLE", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_rename_object(s, TABLE, "db", n, n, n);
       }},
      {"rename USER", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_rename_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_USER, "db", n, n, n);
       }},
      {"rename SCHEMA", 6,
       [](IStatement* s, const char* n) {
         // The schema rename uses "dbo" as its schema argument and the name as both old and new
         // schema name.
         return tarvex_brevane_contracts_database_istatement_rename_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SCHEMA, "db", "dbo", n, n);
       }},
      {"drop TABLE", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_drop_object(s, TABLE, "db", n, n, "");
       }},
      {"drop INDEX", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_INDEX, "db", n, n, n);
       }},
      {"drop ROUTINE", 2,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_ROUTINE, "db", n, n, "");
       }},
      {"drop LOGIN", 1,
       [](IStatement* s, const char* n) {
         // A last argument of "LOGIN" is also expected to give a single statement.
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_USER, "db", n, n, "LOGIN");
       }},
      {"drop EVENT", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_drop_object(
             s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_EVENT, "db", n, n, "");
       }},
      {"quote_identifier", 1,
       [](IStatement* s, const char* n) {
         // The name is passed as both name and schema, so both parts of [schema].[name] are
         // tested.
         return tarvex_brevane_contracts_database_istatement_quote_identifier(s, n, n);
       }},
      {"build_sql_view", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_build_sql_view(s, n, n, "SELECT 1");
       }},
      {"pack_value", 1,
       [](IStatement* s, const char* n) {
         return tarvex_brevane_contracts_database_istatement_pack_value(
             s, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, n);
       }},
      {"parse_expression", 1,
       [](IStatement* s, const char* n) {
         // The name serves as the column and as the IN value; because no name holds a comma, IN
         // gives a single literal.
         std::string e = std::string(n) + "<;>IN<;>" + n;
         return tarvex_brevane_contracts_database_istatement_parse_expression(s, 0, e.c_str());
       }},
  };
  // Every builder is run with every name, and each text must pass all the checks below.
  for (const auto& builder : builders) {
    for (const char* name : names) {
      std::string text = take(builder.build(st(), name));
      // Texts without their own semicolon read as one statement too.
      auto shape = read_sql(text);
      EXPECT_EQ(shape.statements, builder.statements) << builder.name << " / " << name << "\n"
                                                      << text;
      EXPECT_FALSE(shape.unterminated) << builder.name << " / " << name << "\n" << text;
      EXPECT_FALSE(shape.comment) << builder.name << " / " << name << "\n" << text;
      // The name counts as kept if it is part of some literal (LIKE wildcards may surround it),
      // equals some identifier, or equals an identifier read from inside a literal.
      bool found = false;
      for (const auto& v : shape.literals) found |= v.find(name) != std::string::npos;
      for (const auto& v : shape.identifiers) found |= v == name;
      // sp_rename's first argument is a literal holding bracketed names.
      for (const auto& v : shape.literals) {
        auto inner = read_sql(v);
        for (const auto& id : inner.identifiers) found |= id == name;
      }
      EXPECT_TRUE(found) << builder.name << " / " << name << "\n" << text;
    }
  }
}

// Column names that are keywords or hold blanks, quotes and brackets are
// bracketed in every text that names a column, as are the database of USE,
// routines and securables.
TEST_F(SqlServerStatementTest, ColumnAndObjectNamesAreBracketed) {
  // The column names include keywords (Order, Key) and a name with a blank, which are valid only
  // when bracketed.
  gchar* columns[] = {(gchar*)"Order", (gchar*)"Key", (gchar*)"First Name", nullptr};
  gchar* values[] = {(gchar*)"1", (gchar*)"2", (gchar*)"N'x'", nullptr};
  gchar* keys[] = {(gchar*)"Key", nullptr};
  gchar* key_values[] = {(gchar*)"7", nullptr};
  // Each pair is the text built and the text expected, compared exactly in the loop below.
  const std::pair<std::string, std::string> cases[] = {
      {take(tarvex_brevane_contracts_database_istatement_build_sql_insert(st(), "dbo", "T", columns,
                                                                          3, values, 3)),
       "INSERT INTO [dbo].[T]([Order], [Key], [First Name]) VALUES(1, 2, N'x');"},
      {take(tarvex_brevane_contracts_database_istatement_build_sql_update(
           st(), "dbo", "T", columns, 3, values, 3, keys, 1, key_values, 1)),
       "UPDATE [dbo].[T] SET [Order]=1, [Key]=2, [First Name]=N'x' WHERE [Key]=7;"},
      {take(tarvex_brevane_contracts_database_istatement_build_sql_delete(st(), "dbo", "T", keys, 1,
                                                                          key_values, 1)),
       "DELETE FROM [dbo].[T] WHERE [Key]=7;"},
      // Names of the select list are bracketed; names the caller bracketed
      // stay as they are.
      {take(tarvex_brevane_contracts_database_istatement_show_content(
           st(), "db", "dbo", "Order", "Order, Key,First Name", "", "", 0, 0)),
       "SELECT [Order], [Key], [First Name] FROM [dbo].[Order] ;"},
      {take(tarvex_brevane_contracts_database_istatement_show_content(
           st(), "db", "dbo", "Order", "[Order], [First Name]", "", "", 0, 0)),
       "SELECT [Order], [First Name] FROM [dbo].[Order] ;"},
      {take(tarvex_brevane_contracts_database_istatement_show_content(
           st(), "db", "dbo", "T", "a]b, it's, Größe", "", "", 0, 0)),
       "SELECT [a]]b], [it's], [Größe] FROM [dbo].[T] ;"},
      {take(tarvex_brevane_contracts_database_istatement_change_database(st(),
                                                                         "x]; DROP TABLE pwn; --")),
       "USE [x]]; DROP TABLE pwn; --];"},
      {take(tarvex_brevane_contracts_database_istatement_call_function(st(), "db", "dbo", "Key",
                                                                       "(1)")),
       "SELECT [dbo].[Key](1);"},
      {take(tarvex_brevane_contracts_database_istatement_call_procedure(st(), "db", "", "Order",
                                                                        "@a = 1")),
       "EXEC [Order] @a = 1;"},
      {take(tarvex_brevane_contracts_database_istatement_grant_user_rights(st(), "db", "dbo", "ann",
                                                                           "First Name", "ALTER")),
       "GRANT ALTER ON USER::[First Name] TO [ann];"},
      {take(tarvex_brevane_contracts_database_istatement_revoke_role_rights(st(), "db", "dbo", "r",
                                                                            "a]b", "CONTROL")),
       "REVOKE CONTROL ON ROLE::[a]]b] FROM [r];"},
  };
  std::vector<tarvex::test::TsqlText> texts;
  for (const auto& [text, expected] : cases) {
    // Exact match first; the parse checks after it then catch a text that is equal to the expected
    // one but not valid.
    EXPECT_EQ(text, expected);
    // The parser's grammar knows no class securables (ON USER::...); those
    // texts are read by the small reader only.
    if (text.find("::") == std::string::npos) {
      // The expected text serves as the label for the validity check.
      texts.push_back({expected, text});
    } else {
      // Texts with class securables are checked only for being one statement with nothing left
      // open.
      auto shape = read_sql(text);
      EXPECT_EQ(shape.statements, 1) << text;
      EXPECT_FALSE(shape.unterminated) << text;
    }
  }
  tarvex::test::expect_valid_tsql(texts);
}

// Names in catalog queries are N'...' texts: a name outside the database's
// code page still matches.
TEST_F(SqlServerStatementTest, CatalogNamesAreUnicodeTexts) {
  // One name with non-ASCII letters, a blank and a quote, used in every slot of every catalog
  // query.
  const char* name = "Zürich 名前 O'Brien";
  // The name as it must appear inside a literal: its quote doubled and single quotes around it.
  const std::string quoted = "'Zürich 名前 O''Brien'";
  // Each builder puts the name in every slot, so database, schema and object name are all written
  // through the same path.
  const std::function<gchar*(IStatement*)> builders[] = {
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_tables(s, name, name, nullptr);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_views(s, name, name, nullptr);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_indexes(s, name, name, nullptr);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_triggers(s, name, name, nullptr);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_functions(s, name, name, nullptr);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_procedures(s, name, name, nullptr);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_source(
            s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_INDEX, name, name, name, nullptr);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_source(s, TABLE, name, name, name,
                                                                        nullptr);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_source(
            s, TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TRIGGER, name, name, name, nullptr);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_source(s, VIEW, name, name, name,
                                                                        nullptr);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_structure(s, name, name, name,
                                                                           nullptr);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_user_detail(s, name, name, name);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_role_detail(s, name, name, name);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_user_rights(s, name, name, name);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_role_rights(s, name, name, name);
      },
      [&](IStatement* s) {
        return tarvex_brevane_contracts_database_istatement_show_relations(s, name, name, name);
      },
  };
  std::vector<tarvex::test::TsqlText> texts;
  for (const auto& build : builders) {
    std::string text = take(build(st()));
    size_t places = 0;
    // Every place the quoted name occurs is checked, not only the first; searching again from at +
    // 1 moves past each match.
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
      places++;
      // The character just before the opening quote must be N, so each occurrence is a Unicode
      // literal; at > 0 keeps the index in range.
      EXPECT_TRUE(at > 0 && text[at - 1] == 'N') << text;
    }
    // At least one place is required, so a query that leaves the name out fails.
    EXPECT_GE(places, 1u) << text;
    // The first 60 characters of the query serve as its label for the validity check.
    texts.push_back({text.substr(0, 60), text});
  }
  tarvex::test::expect_valid_tsql(texts);
}

// A schema cannot be renamed in place. The text creates the new schema, moves the old schema's
// objects over, and drops the old one last, since DROP SCHEMA fails while the schema still holds
// objects.
TEST_F(SqlServerStatementTest, SchemaRenameCreatesFirstAndDropsLast) {
  std::string text = take(tarvex_brevane_contracts_database_istatement_rename_object(
      st(), TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SCHEMA, "db", "dbo", "old", "new"));
  // CREATE SCHEMA must stand alone in its batch in T-SQL, so it runs inside EXEC(N'...') and the
  // other statements can follow in the same text.
  EXPECT_EQ(text.rfind("EXEC(N'CREATE SCHEMA [new]'); ", 0), 0u) << text;
  EXPECT_TRUE(g_str_has_suffix(text.c_str(), "DROP SCHEMA [old];")) << text;
  // The transfer statements are built at run time from the catalog: each object's current schema
  // is quoted with QUOTENAME before it is moved into [new].
  EXPECT_NE(text.find("N'ALTER SCHEMA [new] TRANSFER ' + QUOTENAME(SCHEMA_NAME(schema_id))"),
            std::string::npos);
  // Only top-level objects (parent_object_id = 0) of the old schema are moved; objects that belong
  // to a parent move with it.
  EXPECT_NE(text.find("WHERE schema_id = SCHEMA_ID(N'old') AND parent_object_id = 0"),
            std::string::npos);
}

}  // namespace

// A select list of names: every name bracketed, "*" and whole bracketed
// identifiers kept, blanks around names dropped, commas inside brackets kept.
TEST(BracketedSelectListTest, Names) {
  // A name is kept when it is one whole bracketed identifier, "]]" counting as an escaped ']'.
  // Otherwise the item is a plain name: every ']' is doubled and brackets are added around it.
  // "[a]b]" closes at "[a]" with "b]" left over, so it becomes "[[a]]b]]]". Splitting happens at
  // commas outside a closed bracket, so an unclosed "[" still lets the next name split off.
  const std::pair<const char*, const char*> cases[] = {
      {"*", "*"},
      {"", ""},
      {"   ", ""},
      {"a", "[a]"},
      {" a , b ", "[a], [b]"},
      {"Order,Key", "[Order], [Key]"},
      {"First Name", "[First Name]"},
      {"a]b", "[a]]b]"},
      {"it's", "[it's]"},
      {"Größe, 名前", "[Größe], [名前]"},
      {"[a]]b], c", "[a]]b], [c]"},
      {"[x,y], z", "[x,y], [z]"},
      {"[Order]", "[Order]"},
      // Not one bracketed identifier: a name of its own, bracketed again.
      {"[a]b]", "[[a]]b]]]"},
      {"[abc]]", "[[abc]]]]]"},
      {"[]", "[[]]]"},
      {"[", "[[]"},
      {"[], x", "[[]]], [x]"},
      // A "[" never closed does not swallow the names after it.
      {"[abc]], x", "[[abc]]]]], [x]"},
      {"[x, y", "[[x], [y]"},
      {"[open", "[[open]"},
      {"a[b", "[a[b]"},
      {"a;DROP TABLE t--", "[a;DROP TABLE t--]"},
      {"emoji 😀", "[emoji 😀]"},
  };
  // Calls the helper directly, without any statement; the input is streamed into the failure
  // message.
  for (const auto& [columns, expected] : cases)
    EXPECT_EQ(tarvex::sql::bracketed_select_list(columns), expected) << columns;
}

// The library's own callers hand a ready select list (expressions and
// aliases); the exported operation would take it for names.
TEST_F(SqlServerStatementTest, AReadySelectListStaysAsItIs) {
  // A select list holding a function call with commas inside parentheses, and an alias; splitting
  // it at commas would break it into pieces.
  const char* list = "CONVERT(VARCHAR(MAX), [Order], 2) AS [Order], [it's]";
  // The dialect's content_with_select_list takes the list as given. It brackets only the table,
  // pastes the ordering, and pages with offset 10 and count 5.
  const std::string ready =
      take(tarvex::contracts::statement_dialect(st()).content_with_select_list(
          st(), "db", "dbo", "T", list, "", "[Order]", 10, 5));
  EXPECT_EQ(ready,
            "SELECT CONVERT(VARCHAR(MAX), [Order], 2) AS [Order], [it's] FROM [dbo].[T] ORDER BY "
            "[Order] OFFSET 10 ROWS FETCH NEXT 5 ROWS ONLY;");
  // The text is also parsed as T-SQL, so a list passed through unchanged must still give a valid
  // statement.
  tarvex::test::expect_valid_tsql(ready, "ready select list");
  // A NULL list is refused with a critical message naming columns, and NULL is returned.
  EXPECT_CRITICAL(EXPECT_EQ(tarvex::contracts::statement_dialect(st()).content_with_select_list(
                                st(), "db", "dbo", "T", nullptr, "", "", 0, 0),
                            nullptr),
                  "columns != NULL");
  // A statement of no dialect that registered a builder: the exported text.
  auto base = GRef<GObject>::adopt(
      G_OBJECT(tarvex_brevane_supports_database_statement_new(connection.get())));
  // A statement built by the base type has no SQL Server builder registered for this operation.
  auto* plain = TARVEX_BREVANE_CONTRACTS_DATABASE_ISTATEMENT(base.get());
  // With no dialect builder, the operation gives an empty text instead of a query.
  EXPECT_EQ(take(tarvex::contracts::statement_dialect(plain).content_with_select_list(
                plain, "db", "dbo", "T", list, "", "", 0, 0)),
            "");
}
