/*
 * Writes SQL statement text through a GObject class whose slots a subclass may replace one by one.
 * IStatement calls go through istatement_init to the public functions, and those call the class
 * slot, so an override runs whichever entry point a caller uses. The base class itself writes the
 * connection string, quoting, value packing, row changes, views, filter conditions and fixed
 * transaction words; every other slot answers an empty text. The UPDATE, INSERT and DELETE texts
 * come from shared helpers that serve both the C entry points and BaseStatementDialect's record_*
 * methods. The record_* methods use those helpers only while the class still holds the base writer
 * of that slot.
 */
#include "brevane/database/statement.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/database/statement-private.h"
#include "brevane/database/statement-text-private.h"
#include "brevane/sql/sql-text-private.h"
#include "common/tarvex-check-private.h"
#include "common/tarvex-dispatch-private.h"
#include "common/tarvex-gobject-private.h"

using namespace tarvex::database;
namespace sql = tarvex::sql;

// Per-instance data, filled in only by construct; nothing in this file reads the connection back.
struct _TarvexBrevaneSupportsDatabaseStatementPrivate {
  // Not owned: the connection owns its statement.
  TarvexBrevaneContractsDatabaseIConnection* connection = nullptr;
};

// Declared ahead because the type definition below names it as the IStatement interface
// initializer before its body appears.
static void tarvex_brevane_supports_database_statement_istatement_init(
    TarvexBrevaneContractsDatabaseIStatementIface* iface);

// Registers the statement type as a GObject subclass that implements IStatement, with
// istatement_init filling the interface table.
TARVEX_DEFINE_TYPE_WITH_CODE(
    TarvexBrevaneSupportsDatabaseStatement, tarvex_brevane_supports_database_statement,
    G_TYPE_OBJECT,
    G_IMPLEMENT_INTERFACE(TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_ISTATEMENT,
                          tarvex_brevane_supports_database_statement_istatement_init))

using Statement = TarvexBrevaneSupportsDatabaseStatement;
using StatementClass = TarvexBrevaneSupportsDatabaseStatementClass;
using IStatement = TarvexBrevaneContractsDatabaseIStatement;

namespace {

// Out codes are optional: callers may pass NULL when they do not want the code, and then nothing
// is written.
void set_code(gint* code, gint value) {
  if (code) *code = value;
}

// An array given with its count; an empty array may be absent.
bool array_given(gchar** array, gint length) {
  // The C arrays come with a separate count. NULL is accepted only with a count of zero or less;
  // for example (NULL, 0) passes, (NULL, 2) fails, and any non-NULL array passes.
  return array != nullptr || length <= 0;
}

// ---- the texts the base writes itself

gchar* default_build_connection_string(Statement*, TarvexProvidersContractsServer* server) {
  // Builds an ODBC-style key list in a fixed order: DRIVER, SERVER, DATABASE, PORT, UID, PWD, each
  // ended by ";". A server with host "db", port 1433 and empty other fields gives
  // "DRIVER={};SERVER=db;DATABASE=;PORT=1433;UID=;PWD=;".
  g_return_val_if_fail(server != NULL, nullptr);
  // Server fields may be NULL, and each such field is written as an empty value. odbc_value braces
  // a value that holds a separator or a brace, so a password "a;b" becomes PWD={a;b} and cannot
  // cut the list early.
  auto text = [](const gchar* s) { return odbc_value(s ? s : ""); };
  const gchar* driver = tarvex_providers_contracts_server_get_driver(server);
  // The driver name always stands in braces, with any closing brace inside doubled, so a driver
  // "X}Y" is written as DRIVER={X}}Y};.
  std::string out = "DRIVER={" + odbc_braced(driver ? driver : "") + "};";
  out += "SERVER=" + text(tarvex_providers_contracts_server_get_host(server)) + ";";
  out += "DATABASE=" + text(tarvex_providers_contracts_server_get_initial(server)) + ";";
  // The port is written in decimal even when it is zero. The guint cast makes std::to_string
  // choose the unsigned overload.
  out += "PORT=" + std::to_string(guint(tarvex_providers_contracts_server_get_port(server))) + ";";
  out += "UID=" + text(tarvex_providers_contracts_server_get_username(server)) + ";";
  out += "PWD=" + text(tarvex_providers_contracts_server_get_password(server)) + ";";
  return tarvex::dup(out);
}

// format must be non-NULL, but it plays no part in the text: "SELECT 1" gives "EXPLAIN SELECT 1;"
// whatever the format is.
gchar* default_build_explain(Statement*, const gchar* statement, const gchar* format) {
  g_return_val_if_fail(statement != NULL, nullptr);
  g_return_val_if_fail(format != NULL, nullptr);
  return g_strdup_printf("EXPLAIN %s;", statement);
}

// Same shape as build_explain with the ANALYZE keyword. The statement is copied verbatim, and
// format is checked but not written into the text.
gchar* default_build_analyze(Statement*, const gchar* statement, const gchar* format) {
  g_return_val_if_fail(statement != NULL, nullptr);
  g_return_val_if_fail(format != NULL, nullptr);
  return g_strdup_printf("ANALYZE %s;", statement);
}

// name must be non-NULL, yet the text is fixed and does not carry the name.
gchar* default_transaction(Statement*, const gchar* name) {
  g_return_val_if_fail(name != NULL, nullptr);
  return g_strdup("START TRANSACTION;");
}

// Like transaction: the name is checked, and the text is a fixed ROLLBACK whatever the name is.
gchar* default_rollback(Statement*, const gchar* name) {
  g_return_val_if_fail(name != NULL, nullptr);
  return g_strdup("ROLLBACK;");
}

// Like transaction: the name is checked, and the text is a fixed COMMIT whatever the name is.
gchar* default_commit(Statement*, const gchar* name) {
  g_return_val_if_fail(name != NULL, nullptr);
  return g_strdup("COMMIT;");
}

// The data type alone chooses how the value text is written: as it stands, as a quoted literal, or
// as a literal prefixed with X. The value is never parsed or checked against the type.
gchar* default_pack_value(Statement*, TarvexProvidersContractsDataType type, const gchar* value) {
  g_return_val_if_fail(value != NULL, nullptr);
  switch (sql::value_form(type)) {
    // Bare values are copied unchanged, so the caller's text must already be valid SQL for that
    // type.
    case sql::ValueForm::bare:
      return g_strdup(value);
    // Hexadecimal values become X followed by the literal form of the given text.
    case sql::ValueForm::hexadecimal:
      return tarvex::dup("X" + sql::literal(value));
    case sql::ValueForm::quoted:
      // Breaks out of the switch to the shared literal return below, which also covers any form
      // the switch does not list.
      break;
  }
  return tarvex::dup(sql::literal(value));
}

// Without a schema only the identifier is quoted. With schema "s" and identifier "t", the result
// is the quoted s, then ".", then the quoted t.
gchar* default_quote_identifier(Statement*, const gchar* identifier, const gchar* schema) {
  g_return_val_if_fail(identifier != NULL, nullptr);
  g_return_val_if_fail(schema != NULL, nullptr);
  std::string out;
  // An empty schema string means no qualifier; NULL is rejected by the check above, so callers
  // pass "" to mean no schema.
  if (*schema) out = sql::double_quoted(schema) + ".";
  out += sql::double_quoted(identifier);
  return tarvex::dup(out);
}

// The table's name as this dialect quotes it (an override applies).
std::string table_name(Statement* self, const gchar* schema, const gchar* table) {
  // Goes through the public quote_identifier, so the class slot chooses the quoting and a subclass
  // override applies. GUniqueStr frees the returned copy once it has been turned into a
  // std::string.
  tarvex::GUniqueStr name(
      tarvex_brevane_supports_database_statement_quote_identifier(self, table, schema));
  // A NULL answer from the slot, such as a failed check inside an override, gives an empty name
  // instead of a crash.
  return name ? name.get() : "";
}

// A column's name as this dialect quotes it: column names are names, and
// a keyword or a blank in one ("Order", "First Name") must not break the text.
std::string column_name(Statement* self, const gchar* column) {
  // Passes the column as the identifier with an empty schema, so it gets the same quoting as a
  // table name with no qualifier.
  return table_name(self, "", column);
}

// A statement that must not be built: no text, and a critical that says why.
gchar* refuse(const char* verb, const char* table, const char* why) {
  // Logs through g_critical, naming the verb, the table and the reason, and then yields NULL,
  // which callers turn into std::nullopt and then into a NULL return.
  g_critical("statement: refusing the %s of table %s: %s", verb, table, why);
  return nullptr;
}

using Texts = std::vector<std::string_view>;

// `length` texts of a C array.
Texts texts_of(gchar** array, gint length) {
  // Reads exactly `length` entries, not up to a NULL terminator, so the array must hold at least
  // that many. A NULL entry becomes an empty text.
  Texts out;
  for (gint i = 0; i < length; ++i) out.emplace_back(array[i] ? array[i] : "");
  return out;
}

// " WHERE k1=v1 AND k2=v2"; a NULL key value is matched with IS NULL, as
// "=NULL" matches no row.
std::string where_keys(Statement* self, const Texts& keys, const Texts& key_values) {
  // Callers must give at least as many key values as keys; update_text and delete_text refuse
  // unequal counts before calling here. Key values are placed verbatim, so they must already be in
  // SQL form.
  std::string out = " WHERE ";
  for (size_t i = 0; i < keys.size(); ++i) {
    // The first condition has no AND before it. Keys {"id","name"} with values {"5","NULL"} give "
    // WHERE <id>=5 AND <name> IS NULL", with each name quoted by column_name.
    if (i > 0) out += " AND ";
    const std::string name = column_name(self, std::string(keys[i]).c_str());
    // Matches NULL in any case, so "null" also becomes IS NULL. The size check keeps "NULLX" and a
    // quoted 'NULL' literal as ordinary values compared with "=".
    if (g_ascii_strncasecmp(key_values[i].data(), "NULL", 4) == 0 && key_values[i].size() == 4)
      out += name + " IS NULL";
    else
      out += name + "=" + std::string(key_values[i]);
  }
  return out;
}

// The texts themselves, values carried whole (a zero byte included).
std::optional<std::string> update_text(Statement* self, std::string_view schema,
                                       std::string_view table, const Texts& columns,
                                       const Texts& values, const Texts& keys,
                                       const Texts& key_values) {
  // The string_view need not end in a zero byte, so an owned copy is made before c_str() is used
  // for the quoting call and the log messages.
  const std::string table_text(table);
  // Without a key the statement would change every row of the table.
  if (keys.empty()) {
    // Checked first, so a keyless call is refused for that reason even when its counts also
    // differ.
    refuse("UPDATE", table_text.c_str(), "it has no key columns and would change every row");
    return std::nullopt;
  }
  // Columns and values are paired by position, so unequal counts would leave a column without a
  // value or a value without a column.
  if (columns.size() != values.size()) {
    refuse("UPDATE", table_text.c_str(), "its columns and values differ in number");
    return std::nullopt;
  }
  // where_keys indexes key values by key position; equal counts keep it inside the key value list.
  if (keys.size() != key_values.size()) {
    refuse("UPDATE", table_text.c_str(), "its key columns and key values differ in number");
    return std::nullopt;
  }
  // Again builds owned copies of schema and table, because quote_identifier takes zero-ended C
  // strings.
  std::string out =
      "UPDATE " + table_name(self, std::string(schema).c_str(), table_text.c_str()) + " SET ";
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out += ", ";
    // Each pair becomes <column>=value, joined by ", ". For columns {a,b} and values {1,'x'} the
    // text is "<a>=1, <b>='x'", with the values placed as given.
    out += column_name(self, std::string(columns[i]).c_str()) + "=" + std::string(values[i]);
  }
  // The key filter and the closing semicolon come last, after the SET list.
  out += where_keys(self, keys, key_values) + ";";
  return out;
}

// Inserts touch only a new row, so unlike update and delete no key is required and nothing is
// refused here.
std::string insert_text(Statement* self, std::string_view schema, std::string_view table,
                        const Texts& columns, const Texts& values) {
  std::string out = "INSERT INTO " +
                    table_name(self, std::string(schema).c_str(), std::string(table).c_str()) + "(";
  // Writes the column list right after the table name with no space. Columns {a,b} on table t give
  // INSERT INTO <t>(<a>, <b>).
  for (size_t i = 0; i < columns.size(); ++i)
    out += std::string(i ? ", " : "") + column_name(self, std::string(columns[i]).c_str());
  out += ") VALUES(";
  // Values are joined in order and placed verbatim, giving for example VALUES(1, 'x'); the caller
  // must already have packed them.
  for (size_t i = 0; i < values.size(); ++i)
    out += std::string(i ? ", " : "") + std::string(values[i]);
  out += ");";
  return out;
}

std::optional<std::string> delete_text(Statement* self, std::string_view schema,
                                       std::string_view table, const Texts& keys,
                                       const Texts& key_values) {
  // Owned copy for the same reason as in update_text: the quoting call and the log need a
  // zero-ended table name.
  const std::string table_text(table);
  // Without a key the statement would delete every row of the table.
  if (keys.empty()) {
    refuse("DELETE", table_text.c_str(), "it has no key columns and would delete every row");
    return std::nullopt;
  }
  // Checked after the empty-key refusal, so a keyless delete reports the missing key and not a
  // count mismatch.
  if (keys.size() != key_values.size()) {
    refuse("DELETE", table_text.c_str(), "its key columns and key values differ in number");
    return std::nullopt;
  }
  // The text has the form DELETE FROM <table> WHERE ...; the key filter is the only limit on which
  // rows go.
  std::string out =
      "DELETE FROM " + table_name(self, std::string(schema).c_str(), table_text.c_str());
  out += where_keys(self, keys, key_values) + ";";
  return out;
}

// Turns a refusal (std::nullopt) into a NULL return and a built text into a newly allocated copy
// that the caller frees.
gchar* dup_or_null(const std::optional<std::string>& text) {
  return text ? tarvex::dup(*text) : nullptr;
}

// The C entry of the update writer. It checks the schema, the table and every array against its
// count, then turns the arrays into views and lets update_text decide whether to refuse.
gchar* default_build_sql_update(Statement* self, const gchar* schema, const gchar* table,
                                gchar** columns, gint columns_length1, gchar** values,
                                gint values_length1, gchar** keys, gint keys_length1,
                                gchar** key_values, gint key_values_length1) {
  g_return_val_if_fail(schema != NULL, nullptr);
  g_return_val_if_fail(table != NULL, nullptr);
  // A failed check returns NULL at once, before any text is built.
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(array_given(columns, columns_length1), "columns != NULL", nullptr);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(array_given(values, values_length1), "values != NULL", nullptr);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(array_given(keys, keys_length1), "keys != NULL", nullptr);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(array_given(key_values, key_values_length1), "key_values != NULL",
                                 nullptr);
  // Each array is read only up to its own count, so the counts must match the real array sizes.
  return dup_or_null(update_text(self, schema, table, texts_of(columns, columns_length1),
                                 texts_of(values, values_length1), texts_of(keys, keys_length1),
                                 texts_of(key_values, key_values_length1)));
}

// The C entry of the insert writer. Insert_text never refuses, so this returns a text whenever the
// argument checks pass.
gchar* default_build_sql_insert(Statement* self, const gchar* schema, const gchar* table,
                                gchar** columns, gint columns_length1, gchar** values,
                                gint values_length1) {
  g_return_val_if_fail(schema != NULL, nullptr);
  g_return_val_if_fail(table != NULL, nullptr);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(array_given(columns, columns_length1), "columns != NULL", nullptr);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(array_given(values, values_length1), "values != NULL", nullptr);
  return tarvex::dup(insert_text(self, schema, table, texts_of(columns, columns_length1),
                                 texts_of(values, values_length1)));
}

// The C entry of the delete writer. A NULL return means either a failed argument check or a
// refusal logged by delete_text.
gchar* default_build_sql_delete(Statement* self, const gchar* schema, const gchar* table,
                                gchar** keys, gint keys_length1, gchar** key_values,
                                gint key_values_length1) {
  g_return_val_if_fail(schema != NULL, nullptr);
  g_return_val_if_fail(table != NULL, nullptr);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(array_given(keys, keys_length1), "keys != NULL", nullptr);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(array_given(key_values, key_values_length1), "key_values != NULL",
                                 nullptr);
  return dup_or_null(delete_text(self, schema, table, texts_of(keys, keys_length1),
                                 texts_of(key_values, key_values_length1)));
}

// Quotes the view name with backquotes and not through quote_identifier, so a subclass's
// identifier quoting does not reach this text.
gchar* default_build_sql_view(Statement*, const gchar* user_schema, const gchar* view_name,
                              const gchar* statements) {
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(view_name != NULL, nullptr);
  g_return_val_if_fail(statements != NULL, nullptr);
  // The user schema, when not empty, is put in front with a dot. Schema "s" and view "v" give the
  // backquoted s, ".", the backquoted v.
  std::string name = sql::backquoted(view_name);
  if (*user_schema) name = sql::backquoted(user_schema) + "." + name;
  // The statements text follows AS verbatim, and no semicolon is added.
  return tarvex::dup("CREATE VIEW " + name + " AS " + statements);
}

// The mode argument is not read. Every call parses the expression with the same dialect.
gchar* default_parse_expression(Statement*, gint, const gchar* expression) {
  g_return_val_if_fail(expression != NULL, nullptr);
  // Built once on first use and then shared by all calls. Column parts get double quotes, values
  // become literals, and the two pattern operators are written as REGEXP and NOT REGEXP against a
  // literal pattern.
  static const FilterDialect dialect{
      [](std::string_view part) { return sql::double_quoted(part); },
      [](std::string_view text) { return sql::literal(text); },
      [](const std::string& column, const std::string& value) {
        return column + " REGEXP " + sql::literal(value);
      },
      [](const std::string& column, const std::string& value) {
        return column + " NOT REGEXP " + sql::literal(value);
      },
  };
  // filter_condition splits "column<;>operator<;>value" and asks the dialect for each piece. A
  // CUSTOMIZE condition is returned as the user typed it.
  return tarvex::dup(filter_condition(expression, dialect));
}

}  // namespace

// ---- public operations: check the statement, call the class slot

gchar* tarvex_brevane_supports_database_statement_build_connection_string(
    TarvexBrevaneSupportsDatabaseStatement* self, TarvexProvidersContractsServer* server) {
  // Argument checks live in the slot functions, not here, so an override decides its own
  // preconditions. The caller owns and frees the returned text.
  return tarvex::call_slot<&StatementClass::build_connection_string>(self, server);
}

gchar* tarvex_brevane_supports_database_statement_show_databases(
    TarvexBrevaneSupportsDatabaseStatement* self, gint* code) {
  // code is an optional out value; the base slot writes 0 to it.
  return tarvex::call_slot<&StatementClass::show_databases>(self, code);
}

gchar* tarvex_brevane_supports_database_statement_change_database(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database) {
  return tarvex::call_slot<&StatementClass::change_database>(self, database);
}

gchar* tarvex_brevane_supports_database_statement_show_tables(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  // The base slot for this and the other schema listings is default_schema_listing, which needs a
  // non-NULL database and schema.
  return tarvex::call_slot<&StatementClass::show_tables>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_views(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_views>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_table_spaces(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, gint* code) {
  return tarvex::call_slot<&StatementClass::show_table_spaces>(self, database, code);
}

gchar* tarvex_brevane_supports_database_statement_show_table_schemas(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, gint* code) {
  return tarvex::call_slot<&StatementClass::show_table_schemas>(self, database, code);
}

gchar* tarvex_brevane_supports_database_statement_show_checks(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_checks>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_excludes(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_excludes>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_foreigns(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_foreigns>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_rules(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_rules>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_uniques(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_uniques>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_indexes(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_indexes>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_triggers(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_triggers>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_functions(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_functions>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_procedures(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_procedures>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_call_function(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* function, const gchar* parameters) {
  return tarvex::call_slot<&StatementClass::call_function>(self, database, user_schema, function,
                                                           parameters);
}

gchar* tarvex_brevane_supports_database_statement_call_procedure(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* procedure, const gchar* parameters) {
  return tarvex::call_slot<&StatementClass::call_procedure>(self, database, user_schema, procedure,
                                                            parameters);
}

gchar* tarvex_brevane_supports_database_statement_show_source(
    TarvexBrevaneSupportsDatabaseStatement* self, TarvexProvidersContractsDBObject kind,
    const gchar* database, const gchar* user_schema, const gchar* name, gint* code) {
  return tarvex::call_slot<&StatementClass::show_source>(self, kind, database, user_schema, name,
                                                         code);
}

gchar* tarvex_brevane_supports_database_statement_show_structure(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* table, gint* code) {
  return tarvex::call_slot<&StatementClass::show_structure>(self, database, user_schema, table,
                                                            code);
}

gchar* tarvex_brevane_supports_database_statement_show_content(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* table, const gchar* columns, const gchar* where, const gchar* order, gint64 offset,
    gint limit) {
  // offset is 64-bit and limit a plain int; the base slot checks the text arguments and ignores
  // both numbers.
  return tarvex::call_slot<&StatementClass::show_content>(self, database, user_schema, table,
                                                          columns, where, order, offset, limit);
}

gchar* tarvex_brevane_supports_database_statement_show_users(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_users>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_roles(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code) {
  return tarvex::call_slot<&StatementClass::show_roles>(self, database, user_schema, code);
}

gchar* tarvex_brevane_supports_database_statement_show_user_detail(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* username) {
  return tarvex::call_slot<&StatementClass::show_user_detail>(self, database, user_schema,
                                                              username);
}

gchar* tarvex_brevane_supports_database_statement_show_role_detail(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* rolename) {
  return tarvex::call_slot<&StatementClass::show_role_detail>(self, database, user_schema,
                                                              rolename);
}

gchar* tarvex_brevane_supports_database_statement_show_user_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* username) {
  return tarvex::call_slot<&StatementClass::show_user_rights>(self, database, user_schema,
                                                              username);
}

gchar* tarvex_brevane_supports_database_statement_show_role_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* rolename) {
  return tarvex::call_slot<&StatementClass::show_role_rights>(self, database, user_schema,
                                                              rolename);
}

gchar* tarvex_brevane_supports_database_statement_grant_user_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* username, const gchar* object, const gchar* rights) {
  return tarvex::call_slot<&StatementClass::grant_user_rights>(self, database, user_schema,
                                                               username, object, rights);
}

gchar* tarvex_brevane_supports_database_statement_revoke_user_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* username, const gchar* object, const gchar* rights) {
  return tarvex::call_slot<&StatementClass::revoke_user_rights>(self, database, user_schema,
                                                                username, object, rights);
}

gchar* tarvex_brevane_supports_database_statement_grant_role_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* rolename, const gchar* object, const gchar* rights) {
  return tarvex::call_slot<&StatementClass::grant_role_rights>(self, database, user_schema,
                                                               rolename, object, rights);
}

gchar* tarvex_brevane_supports_database_statement_revoke_role_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* rolename, const gchar* object, const gchar* rights) {
  return tarvex::call_slot<&StatementClass::revoke_role_rights>(self, database, user_schema,
                                                                rolename, object, rights);
}

gchar* tarvex_brevane_supports_database_statement_show_privileges(
    TarvexBrevaneSupportsDatabaseStatement* self, gint* code, gint* code2) {
  // Two optional out codes; the base slot sets both to 0.
  return tarvex::call_slot<&StatementClass::show_privileges>(self, code, code2);
}

gchar* tarvex_brevane_supports_database_statement_flush_privileges(
    TarvexBrevaneSupportsDatabaseStatement* self) {
  return tarvex::call_slot<&StatementClass::flush_privileges>(self);
}

gchar* tarvex_brevane_supports_database_statement_show_effected(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* table, const gchar* where) {
  return tarvex::call_slot<&StatementClass::show_effected>(self, database, user_schema, table,
                                                           where);
}

gchar* tarvex_brevane_supports_database_statement_show_relations(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* table) {
  return tarvex::call_slot<&StatementClass::show_relations>(self, database, user_schema, table);
}

gchar* tarvex_brevane_supports_database_statement_rename_object(
    TarvexBrevaneSupportsDatabaseStatement* self, TarvexProvidersContractsDBObject kind,
    const gchar* database, const gchar* user_schema, const gchar* old_name, const gchar* new_name) {
  return tarvex::call_slot<&StatementClass::rename_object>(self, kind, database, user_schema,
                                                           old_name, new_name);
}

gchar* tarvex_brevane_supports_database_statement_drop_object(
    TarvexBrevaneSupportsDatabaseStatement* self, TarvexProvidersContractsDBObject kind,
    const gchar* database, const gchar* user_schema, const gchar* object_name,
    const gchar* object_target) {
  return tarvex::call_slot<&StatementClass::drop_object>(self, kind, database, user_schema,
                                                         object_name, object_target);
}

gchar* tarvex_brevane_supports_database_statement_empty_table(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* object_name) {
  return tarvex::call_slot<&StatementClass::empty_table>(self, database, user_schema, object_name);
}

gchar* tarvex_brevane_supports_database_statement_build_explain(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* statement, const gchar* format) {
  return tarvex::call_slot<&StatementClass::build_explain>(self, statement, format);
}

gchar* tarvex_brevane_supports_database_statement_build_analyze(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* statement, const gchar* format) {
  return tarvex::call_slot<&StatementClass::build_analyze>(self, statement, format);
}

gchar* tarvex_brevane_supports_database_statement_transaction(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* name) {
  return tarvex::call_slot<&StatementClass::transaction>(self, name);
}

gchar* tarvex_brevane_supports_database_statement_rollback(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* name) {
  return tarvex::call_slot<&StatementClass::rollback>(self, name);
}

gchar* tarvex_brevane_supports_database_statement_commit(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* name) {
  return tarvex::call_slot<&StatementClass::commit>(self, name);
}

gchar* tarvex_brevane_supports_database_statement_pack_value(
    TarvexBrevaneSupportsDatabaseStatement* self, TarvexProvidersContractsDataType type,
    const gchar* value) {
  return tarvex::call_slot<&StatementClass::pack_value>(self, type, value);
}

// Takes the identifier first and the schema second. The file's own table_name and column_name
// helpers call it this way, so overriding this slot changes how row-change texts name tables and
// columns.
gchar* tarvex_brevane_supports_database_statement_quote_identifier(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* identifier, const gchar* schema) {
  return tarvex::call_slot<&StatementClass::quote_identifier>(self, identifier, schema);
}

gchar* tarvex_brevane_supports_database_statement_build_sql_update(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* schema, const gchar* table,
    gchar** columns, gint columns_length1, gchar** values, gint values_length1, gchar** keys,
    gint keys_length1, gchar** key_values, gint key_values_length1) {
  // Each array travels with its count, and the slot reads only that many entries.
  return tarvex::call_slot<&StatementClass::build_sql_update>(
      self, schema, table, columns, columns_length1, values, values_length1, keys, keys_length1,
      key_values, key_values_length1);
}

gchar* tarvex_brevane_supports_database_statement_build_sql_insert(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* schema, const gchar* table,
    gchar** columns, gint columns_length1, gchar** values, gint values_length1) {
  return tarvex::call_slot<&StatementClass::build_sql_insert>(
      self, schema, table, columns, columns_length1, values, values_length1);
}

gchar* tarvex_brevane_supports_database_statement_build_sql_delete(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* schema, const gchar* table,
    gchar** keys, gint keys_length1, gchar** key_values, gint key_values_length1) {
  return tarvex::call_slot<&StatementClass::build_sql_delete>(
      self, schema, table, keys, keys_length1, key_values, key_values_length1);
}

gchar* tarvex_brevane_supports_database_statement_build_sql_view(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* user_schema, const gchar* view_name,
    const gchar* statements) {
  return tarvex::call_slot<&StatementClass::build_sql_view>(self, user_schema, view_name,
                                                            statements);
}

gchar* tarvex_brevane_supports_database_statement_parse_expression(
    TarvexBrevaneSupportsDatabaseStatement* self, gint mode, const gchar* expression) {
  // The mode is passed on to the slot; whether it matters is up to the slot, and the base one
  // ignores it.
  return tarvex::call_slot<&StatementClass::parse_expression>(self, mode, expression);
}

// ---- interface slots: each calls the class operation of the same name

static void tarvex_brevane_supports_database_statement_istatement_init(
    TarvexBrevaneContractsDatabaseIStatementIface* iface) {
  // Every interface entry is the public function of the same name, so a call through IStatement
  // reaches the class slot and any subclass override.
  iface->build_connection_string =
      tarvex::forward<&tarvex_brevane_supports_database_statement_build_connection_string>;
  iface->show_databases =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_databases>;
  iface->show_tables = tarvex::forward<&tarvex_brevane_supports_database_statement_show_tables>;
  iface->show_views = tarvex::forward<&tarvex_brevane_supports_database_statement_show_views>;
  iface->change_database =
      tarvex::forward<&tarvex_brevane_supports_database_statement_change_database>;
  iface->build_explain = tarvex::forward<&tarvex_brevane_supports_database_statement_build_explain>;
  iface->build_analyze = tarvex::forward<&tarvex_brevane_supports_database_statement_build_analyze>;
  iface->show_table_spaces =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_table_spaces>;
  iface->show_table_schemas =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_table_schemas>;
  iface->show_checks = tarvex::forward<&tarvex_brevane_supports_database_statement_show_checks>;
  iface->show_excludes = tarvex::forward<&tarvex_brevane_supports_database_statement_show_excludes>;
  iface->show_foreigns = tarvex::forward<&tarvex_brevane_supports_database_statement_show_foreigns>;
  iface->show_rules = tarvex::forward<&tarvex_brevane_supports_database_statement_show_rules>;
  iface->show_uniques = tarvex::forward<&tarvex_brevane_supports_database_statement_show_uniques>;
  iface->show_indexes = tarvex::forward<&tarvex_brevane_supports_database_statement_show_indexes>;
  iface->show_triggers = tarvex::forward<&tarvex_brevane_supports_database_statement_show_triggers>;
  iface->show_functions =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_functions>;
  iface->show_procedures =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_procedures>;
  iface->call_function = tarvex::forward<&tarvex_brevane_supports_database_statement_call_function>;
  iface->call_procedure =
      tarvex::forward<&tarvex_brevane_supports_database_statement_call_procedure>;
  iface->show_source = tarvex::forward<&tarvex_brevane_supports_database_statement_show_source>;
  iface->show_structure =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_structure>;
  iface->show_content = tarvex::forward<&tarvex_brevane_supports_database_statement_show_content>;
  iface->show_users = tarvex::forward<&tarvex_brevane_supports_database_statement_show_users>;
  iface->show_roles = tarvex::forward<&tarvex_brevane_supports_database_statement_show_roles>;
  iface->show_user_detail =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_user_detail>;
  iface->show_role_detail =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_role_detail>;
  iface->show_user_rights =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_user_rights>;
  iface->show_role_rights =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_role_rights>;
  iface->grant_user_rights =
      tarvex::forward<&tarvex_brevane_supports_database_statement_grant_user_rights>;
  iface->revoke_user_rights =
      tarvex::forward<&tarvex_brevane_supports_database_statement_revoke_user_rights>;
  iface->grant_role_rights =
      tarvex::forward<&tarvex_brevane_supports_database_statement_grant_role_rights>;
  iface->revoke_role_rights =
      tarvex::forward<&tarvex_brevane_supports_database_statement_revoke_role_rights>;
  iface->show_privileges =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_privileges>;
  iface->flush_privileges =
      tarvex::forward<&tarvex_brevane_supports_database_statement_flush_privileges>;
  iface->show_effected = tarvex::forward<&tarvex_brevane_supports_database_statement_show_effected>;
  iface->show_relations =
      tarvex::forward<&tarvex_brevane_supports_database_statement_show_relations>;
  iface->rename_object = tarvex::forward<&tarvex_brevane_supports_database_statement_rename_object>;
  iface->drop_object = tarvex::forward<&tarvex_brevane_supports_database_statement_drop_object>;
  iface->empty_table = tarvex::forward<&tarvex_brevane_supports_database_statement_empty_table>;
  iface->transaction = tarvex::forward<&tarvex_brevane_supports_database_statement_transaction>;
  iface->rollback = tarvex::forward<&tarvex_brevane_supports_database_statement_rollback>;
  iface->commit = tarvex::forward<&tarvex_brevane_supports_database_statement_commit>;
  iface->pack_value = tarvex::forward<&tarvex_brevane_supports_database_statement_pack_value>;
  iface->quote_identifier =
      tarvex::forward<&tarvex_brevane_supports_database_statement_quote_identifier>;
  iface->build_sql_update =
      tarvex::forward<&tarvex_brevane_supports_database_statement_build_sql_update>;
  iface->build_sql_insert =
      tarvex::forward<&tarvex_brevane_supports_database_statement_build_sql_insert>;
  iface->build_sql_delete =
      tarvex::forward<&tarvex_brevane_supports_database_statement_build_sql_delete>;
  iface->build_sql_view =
      tarvex::forward<&tarvex_brevane_supports_database_statement_build_sql_view>;
  iface->parse_expression =
      tarvex::forward<&tarvex_brevane_supports_database_statement_parse_expression>;
}

// ---- empty defaults
namespace {

// The base slots answer an empty, newly allocated text rather than NULL, so NULL from them only
// ever means a failed argument check.
gchar* default_show_databases(Statement*, gint* code) {
  set_code(code, 0);
  return g_strdup("");
}

gchar* default_change_database(Statement*, const gchar* database) {
  g_return_val_if_fail(database != NULL, nullptr);
  return g_strdup("");
}

// Every listing of a schema's objects is empty until a dialect gives it.
gchar* default_schema_listing(Statement*, const gchar* database, const gchar* user_schema,
                              gint* code) {
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  // The code is written only after the checks pass; a failed check returns NULL and leaves the
  // caller's code untouched.
  set_code(code, 0);
  return g_strdup("");
}

gchar* default_show_table_spaces(Statement*, const gchar* database, gint* code) {
  // The database must be non-NULL. The answer is an empty text with code 0.
  g_return_val_if_fail(database != NULL, nullptr);
  set_code(code, 0);
  return g_strdup("");
}

gchar* default_show_table_schemas(Statement*, const gchar* database, gint* code) {
  // The same checks and empty answer as show_table_spaces, kept as its own slot so a subclass can
  // give either one alone.
  g_return_val_if_fail(database != NULL, nullptr);
  set_code(code, 0);
  return g_strdup("");
}

gchar* default_call_function(Statement*, const gchar* database, const gchar* user_schema,
                             const gchar* function, const gchar* parameters) {
  // Every text argument must be non-NULL even though none of them is used.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(function != NULL, nullptr);
  g_return_val_if_fail(parameters != NULL, nullptr);
  return g_strdup("");
}

gchar* default_call_procedure(Statement*, const gchar* database, const gchar* user_schema,
                              const gchar* procedure, const gchar* parameters) {
  // The same checks and empty answer as call_function.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(procedure != NULL, nullptr);
  g_return_val_if_fail(parameters != NULL, nullptr);
  return g_strdup("");
}

gchar* default_show_source(Statement*, TarvexProvidersContractsDBObject, const gchar* database,
                           const gchar* user_schema, const gchar* name, gint* code) {
  // The object kind is accepted but not looked at.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(name != NULL, nullptr);
  set_code(code, 0);
  return g_strdup("");
}

gchar* default_show_structure(Statement*, const gchar* database, const gchar* user_schema,
                              const gchar* table, gint* code) {
  // The database, schema and table must be given, and code is set to 0 only after those checks
  // pass.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(table != NULL, nullptr);
  set_code(code, 0);
  return g_strdup("");
}

gchar* default_show_content(Statement*, const gchar* database, const gchar* user_schema,
                            const gchar* table, const gchar* columns, const gchar* where,
                            const gchar* order, gint64, gint) {
  // Checks every text argument, including where and order, which may be empty but not NULL. The
  // paging numbers are ignored.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(table != NULL, nullptr);
  g_return_val_if_fail(columns != NULL, nullptr);
  g_return_val_if_fail(where != NULL, nullptr);
  g_return_val_if_fail(order != NULL, nullptr);
  return g_strdup("");
}

gchar* default_show_user_detail(Statement*, const gchar* database, const gchar* user_schema,
                                const gchar* username) {
  // The database, schema and user name must be non-NULL; the answer is empty.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(username != NULL, nullptr);
  return g_strdup("");
}

gchar* default_show_role_detail(Statement*, const gchar* database, const gchar* user_schema,
                                const gchar* rolename) {
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(rolename != NULL, nullptr);
  return g_strdup("");
}

gchar* default_show_user_rights(Statement*, const gchar* database, const gchar* user_schema,
                                const gchar* username) {
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(username != NULL, nullptr);
  return g_strdup("");
}

gchar* default_show_role_rights(Statement*, const gchar* database, const gchar* user_schema,
                                const gchar* rolename) {
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(rolename != NULL, nullptr);
  return g_strdup("");
}

gchar* default_grant_user_rights(Statement*, const gchar* database, const gchar* user_schema,
                                 const gchar* username, const gchar* object, const gchar* rights) {
  // All five texts must be non-NULL. No GRANT text is built by the base.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(username != NULL, nullptr);
  g_return_val_if_fail(object != NULL, nullptr);
  g_return_val_if_fail(rights != NULL, nullptr);
  return g_strdup("");
}

gchar* default_revoke_user_rights(Statement*, const gchar* database, const gchar* user_schema,
                                  const gchar* username, const gchar* object, const gchar* rights) {
  // Mirrors grant_user_rights: the same five checks and an empty answer.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(username != NULL, nullptr);
  g_return_val_if_fail(object != NULL, nullptr);
  g_return_val_if_fail(rights != NULL, nullptr);
  return g_strdup("");
}

gchar* default_grant_role_rights(Statement*, const gchar* database, const gchar* user_schema,
                                 const gchar* rolename, const gchar* object, const gchar* rights) {
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(rolename != NULL, "username != NULL", nullptr);
  g_return_val_if_fail(object != NULL, nullptr);
  g_return_val_if_fail(rights != NULL, nullptr);
  return g_strdup("");
}

gchar* default_revoke_role_rights(Statement*, const gchar* database, const gchar* user_schema,
                                  const gchar* rolename, const gchar* object, const gchar* rights) {
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(rolename != NULL, "username != NULL", nullptr);
  g_return_val_if_fail(object != NULL, nullptr);
  g_return_val_if_fail(rights != NULL, nullptr);
  return g_strdup("");
}

// Both codes are cleared before the empty answer, whatever the caller later reads from them.
gchar* default_show_privileges(Statement*, gint* code, gint* code2) {
  set_code(code, 0);
  set_code(code2, 0);
  return g_strdup("");
}

// Takes no arguments to check, so it always returns an empty text.
gchar* default_flush_privileges(Statement*) {
  return g_strdup("");
}

gchar* default_show_effected(Statement*, const gchar* database, const gchar* user_schema,
                             const gchar* table, const gchar* where) {
  // Checks all four texts, where included; the answer is an empty text.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(table != NULL, nullptr);
  g_return_val_if_fail(where != NULL, nullptr);
  return g_strdup("");
}

gchar* default_show_relations(Statement*, const gchar* database, const gchar* user_schema,
                              const gchar* table) {
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(table != NULL, nullptr);
  return g_strdup("");
}

gchar* default_rename_object(Statement*, TarvexProvidersContractsDBObject, const gchar* database,
                             const gchar* user_schema, const gchar* old_name,
                             const gchar* new_name) {
  // Both names must be present. The kind is unused, and so is the database beyond its check.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(old_name != NULL, nullptr);
  g_return_val_if_fail(new_name != NULL, nullptr);
  return g_strdup("");
}

gchar* default_drop_object(Statement*, TarvexProvidersContractsDBObject, const gchar* database,
                           const gchar* user_schema, const gchar* object_name,
                           const gchar* object_target) {
  // object_target must be non-NULL as well, even though it goes into no text.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(object_name != NULL, nullptr);
  g_return_val_if_fail(object_target != NULL, nullptr);
  return g_strdup("");
}

gchar* default_empty_table(Statement*, const gchar* database, const gchar* user_schema,
                           const gchar* object_name) {
  // The empty text here means no statement at all, not an empty table command.
  g_return_val_if_fail(database != NULL, nullptr);
  g_return_val_if_fail(user_schema != NULL, nullptr);
  g_return_val_if_fail(object_name != NULL, nullptr);
  return g_strdup("");
}
}  // namespace

// Fills every class slot with a base default. A subclass that replaces only some slots keeps these
// for the rest.
static void tarvex_brevane_supports_database_statement_class_setup(
    TarvexBrevaneSupportsDatabaseStatementClass* klass) {
  // Static storage gives the registered dialect pointer a lifetime as long as the program's, and
  // one object serves every call of this setup.
  static const BaseStatementDialect dialect;
  tarvex::contracts::register_statement_dialect(G_TYPE_FROM_CLASS(klass), &dialect);
  klass->build_connection_string = default_build_connection_string;
  klass->show_databases = default_show_databases;
  klass->change_database = default_change_database;
  // One function serves every listing whose arguments are database, schema and code; this covers
  // tables, views, checks, excludes, foreign keys, rules, uniques, indexes, triggers, functions,
  // procedures, users and roles.
  klass->show_tables = default_schema_listing;
  klass->show_views = default_schema_listing;
  klass->show_table_spaces = default_show_table_spaces;
  klass->show_table_schemas = default_show_table_schemas;
  klass->show_checks = default_schema_listing;
  klass->show_excludes = default_schema_listing;
  klass->show_foreigns = default_schema_listing;
  klass->show_rules = default_schema_listing;
  klass->show_uniques = default_schema_listing;
  klass->show_indexes = default_schema_listing;
  klass->show_triggers = default_schema_listing;
  klass->show_functions = default_schema_listing;
  klass->show_procedures = default_schema_listing;
  klass->call_function = default_call_function;
  klass->call_procedure = default_call_procedure;
  klass->show_source = default_show_source;
  klass->show_structure = default_show_structure;
  klass->show_content = default_show_content;
  klass->show_users = default_schema_listing;
  klass->show_roles = default_schema_listing;
  klass->show_user_detail = default_show_user_detail;
  klass->show_role_detail = default_show_role_detail;
  klass->show_user_rights = default_show_user_rights;
  klass->show_role_rights = default_show_role_rights;
  klass->grant_user_rights = default_grant_user_rights;
  klass->revoke_user_rights = default_revoke_user_rights;
  klass->grant_role_rights = default_grant_role_rights;
  klass->revoke_role_rights = default_revoke_role_rights;
  klass->show_privileges = default_show_privileges;
  klass->flush_privileges = default_flush_privileges;
  klass->show_effected = default_show_effected;
  klass->show_relations = default_show_relations;
  klass->rename_object = default_rename_object;
  klass->drop_object = default_drop_object;
  klass->empty_table = default_empty_table;
  klass->build_explain = default_build_explain;
  klass->build_analyze = default_build_analyze;
  klass->transaction = default_transaction;
  klass->rollback = default_rollback;
  klass->commit = default_commit;
  klass->pack_value = default_pack_value;
  klass->quote_identifier = default_quote_identifier;
  // These three must stay the same functions that BaseStatementDialect compares against in
  // base_writer; a different function here would send record_* to the generic path.
  klass->build_sql_update = default_build_sql_update;
  klass->build_sql_insert = default_build_sql_insert;
  klass->build_sql_delete = default_build_sql_delete;
  klass->build_sql_view = default_build_sql_view;
  klass->parse_expression = default_parse_expression;
}

// object_type lets a subclass get its own class slots while sharing this setup. The connection
// must be non-NULL and is stored without taking a reference.
TarvexBrevaneSupportsDatabaseStatement* tarvex_brevane_supports_database_statement_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* connection) {
  g_return_val_if_fail(connection != NULL, nullptr);
  // g_object_new returns a floating-free new reference of object_type, so a type that is not this
  // class or one of its subclasses would break the cast and the private lookup.
  auto* self = static_cast<Statement*>(g_object_new(object_type, nullptr));
  // Set after creation because the connection is not a construct property; nothing in this file
  // reads it during g_object_new.
  tarvex_brevane_supports_database_statement_get_private(self)->connection = connection;
  return self;
}

TarvexBrevaneSupportsDatabaseStatement* tarvex_brevane_supports_database_statement_new(
    TarvexBrevaneContractsDatabaseIConnection* connection) {
  // Makes an instance of exactly the base type, so every slot holds the defaults set in
  // class_setup.
  return tarvex_brevane_supports_database_statement_construct(
      TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_STATEMENT, connection);
}

// ---- record texts for the imports, values carried whole

namespace tarvex::database {

namespace {

// The views point into the caller's strings, so the vector must outlive the Texts. A zero byte
// inside a value stays in the view, because the length comes from the std::string.
Texts views_of(const std::vector<std::string>& texts) {
  return Texts(texts.begin(), texts.end());
}

// The statement when its class keeps the base's writer of `slot`.
template <auto slot, auto writer>
Statement* base_writer(TarvexBrevaneContractsDatabaseIStatement* statement) {
  // NULL when the object is not this statement type or one of its subclasses, which sends the
  // caller to the generic path.
  if (!TARVEX_BREVANE_SUPPORTS_DATABASE_IS_STATEMENT(statement)) return nullptr;
  auto* klass = TARVEX_BREVANE_SUPPORTS_DATABASE_STATEMENT_GET_CLASS(statement);
  // Compares the class slot with the base function pointer. A subclass that sets its own writer in
  // that slot gets NULL here, so its override is never bypassed.
  return klass->*slot == writer ? TARVEX_BREVANE_SUPPORTS_DATABASE_STATEMENT(statement) : nullptr;
}

}  // namespace

// Builds the insert straight from the std::string values when the base writer is in place, so
// values with zero bytes stay whole; the C entry would stop at the first zero byte.
std::optional<std::string> BaseStatementDialect::record_insert(
    IStatement* statement, const std::string& schema, const std::string& table,
    const std::vector<std::string>& columns, const std::vector<std::string>& values) const {
  if (Statement* self =
          base_writer<&StatementClass::build_sql_insert, default_build_sql_insert>(statement))
    return insert_text(self, schema, table, views_of(columns), views_of(values));
  // Any other statement object, or a class with its own insert writer, gets the StatementDialect
  // implementation.
  return StatementDialect::record_insert(statement, schema, table, columns, values);
}

// The same choice as record_insert. A refusal from update_text (no keys or unequal counts) comes
// back as std::nullopt, after the critical message has been logged.
std::optional<std::string> BaseStatementDialect::record_update(
    IStatement* statement, const std::string& schema, const std::string& table,
    const std::vector<std::string>& columns, const std::vector<std::string>& values,
    const std::vector<std::string>& keys, const std::vector<std::string>& key_values) const {
  if (Statement* self =
          base_writer<&StatementClass::build_sql_update, default_build_sql_update>(statement))
    return update_text(self, schema, table, views_of(columns), views_of(values), views_of(keys),
                       views_of(key_values));
  // Passes every argument unchanged to the StatementDialect implementation when the base writer is
  // not in use.
  return StatementDialect::record_update(statement, schema, table, columns, values, keys,
                                         key_values);
}

// Uses delete_text when the base delete writer is in place, so the same key rules apply: no keys
// or unequal counts give std::nullopt.
std::optional<std::string> BaseStatementDialect::record_delete(
    IStatement* statement, const std::string& schema, const std::string& table,
    const std::vector<std::string>& keys, const std::vector<std::string>& key_values) const {
  if (Statement* self =
          base_writer<&StatementClass::build_sql_delete, default_build_sql_delete>(statement))
    return delete_text(self, schema, table, views_of(keys), views_of(key_values));
  // Any other statement object, or a class with its own delete writer, gets the StatementDialect
  // implementation with the arguments unchanged.
  return StatementDialect::record_delete(statement, schema, table, keys, key_values);
}

}  // namespace tarvex::database
