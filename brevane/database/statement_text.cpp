/*
 * Builds text for ODBC connection strings and SQL filter conditions. odbc_value puts a value in
 * braces only when it needs them, with odbc_braced treating its closing braces through
 * sql::doubled. filter_condition splits a "column<;>operator<;>value" expression and makes a WHERE
 * condition from it. The dialect supplies the column quoting, the literals and the regexp forms.
 */
#include "brevane/database/statement-text-private.h"

#include <string>
#include <vector>

#include "brevane/sql/sql-text-private.h"
#include "common/tarvex-text-private.h"

namespace tarvex::database {

std::string odbc_braced(std::string_view text) {
  return sql::doubled(text, '}');
}

std::string odbc_value(std::string_view text) {
  // A value is plain when it has no ';', '{' or '}' and no space at either end. An empty value
  // counts as plain and comes back empty. For example "a b" stays as it is, while " ab" is put in
  // braces.
  bool plain = text.find_first_of(";{}") == std::string_view::npos &&
               (text.empty() || (text.front() != ' ' && text.back() != ' '));
  return plain ? std::string(text) : "{" + odbc_braced(text) + "}";
}

std::string filter_condition(std::string_view expression, const FilterDialect& dialect) {
  std::vector<std::string> fields = text::split(expression, "<;>");
  // Missing fields read as empty texts.
  const std::string& column_field = fields[0];
  const std::string op = fields.size() > 1 ? fields[1] : std::string();
  const std::string value = fields.size() > 2 ? fields[2] : std::string();

  // CUSTOMIZE hands back the value as the whole condition, with no column and no literal around
  // it.
  if (op == "CUSTOMIZE") return value;

  std::string column;
  // Each dotted part is quoted on its own and the parts are joined with '.', so "s.t" becomes the
  // quoted "s", a dot, then the quoted "t".
  for (const std::string& part : text::split(column_field, ".")) {
    if (!column.empty()) column += '.';
    column += dialect.quote_column_part(part);
  }

  const auto& literal = dialect.literal;
  // With the value "1,5" this gives column BETWEEN literal("1") AND literal("5"). A missing second
  // part becomes the literal of an empty text, and parts after the second are ignored.
  auto two_parts = [&](const char* keyword) {
    std::vector<std::string> parts = text::split(value, ",");
    std::string low = parts[0];
    std::string high = parts.size() > 1 ? parts[1] : std::string();
    return column + keyword + literal(low) + " AND " + literal(high);
  };
  // With the value "a,b" this gives column IN (literal("a"), literal("b")).
  auto list = [&](const char* keyword) {
    std::string items;
    for (const std::string& part : text::split(value, ",")) {
      if (!items.empty()) items += ", ";
      items += literal(part);
    }
    return column + keyword + "(" + items + ")";
  };

  if (op == "NULL") return column + " IS NULL";
  if (op == "!NULL") return column + " IS NOT NULL";
  if (op == "EMPTY") return column + " = " + literal("");
  if (op == "!EMPTY") return column + " <> " + literal("");
  // The wildcards stand inside the value's own literal.
  if (op == "CONTAINS") return column + " LIKE " + literal("%" + value + "%");
  if (op == "!CONTAINS") return column + " NOT LIKE " + literal("%" + value + "%");
  if (op == "PREFIX") return column + " LIKE " + literal(value + "%");
  if (op == "!PREFIX") return column + " NOT LIKE " + literal(value + "%");
  if (op == "SUFFIX") return column + " LIKE " + literal("%" + value);
  if (op == "!SUFFIX") return column + " NOT LIKE " + literal("%" + value);
  // The dialect gets the raw value here, not a literal made from it.
  if (op == "REGEXP") return dialect.regexp(column, value);
  if (op == "!REGEXP") return dialect.not_regexp(column, value);
  if (op == "BETWEEN") return two_parts(" BETWEEN ");
  if (op == "!BETWEEN") return two_parts(" NOT BETWEEN ");
  if (op == "IN") return list(" IN ");
  if (op == "!IN") return list(" NOT IN ");
  // Any other operator compares the column with the value as a literal.
  return column + " " + op + " " + literal(value);
}

}  // namespace tarvex::database
