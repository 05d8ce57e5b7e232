/*
 * Supplies the fallback answers of StatementDialect and a registry that ties a dialect to a
 * statement's GType. The record texts go through the exported C builders after a check that no
 * text holds a zero byte. The copy and catalog texts give nothing, and their readers give empty
 * results. A dialect is stored as type data with register_statement_dialect. statement_dialect
 * finds it by walking from the statement's type up through its parents, so a derived type without
 * its own dialect uses its parent's.
 */
#include <glib-object.h>

#include <algorithm>

#include "brevane/contracts/statement-dialect-private.h"
#include "common/tarvex-text-private.h"

namespace tarvex::contracts {

namespace {

// Made once and kept in a static, so registration and lookup both use the same key.
GQuark dialect_quark() {
  static GQuark quark = g_quark_from_static_string("tarvex-statement-dialect");
  return quark;
}

// NULL-terminated C texts of `texts`, or nothing when one holds a zero
// byte (it would end early).
struct CTexts {
  // These pointers point into the caller's strings, so a CTexts must not outlive the vector it was
  // built from.
  std::vector<gchar*> items;
  bool whole = true;
  // For {"a","b"}, items becomes {a, b, NULL} and size() is 2, because the terminator is not
  // counted. whole turns false once any text holds '\0', since c_str() would make that text end
  // early.
  explicit CTexts(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
      whole = whole && t.find('\0') == std::string::npos;
      items.push_back(const_cast<gchar*>(t.c_str()));
    }
    items.push_back(nullptr);
  }
  gchar** get() { return items.data(); }
  gint size() const { return gint(items.size() - 1); }
};

// Takes ownership of a g_malloc'd text, copies it and frees it. A NULL result from the builder
// becomes nothing.
std::optional<std::string> taken(gchar* text) {
  if (!text) return std::nullopt;
  std::string out = text;
  g_free(text);
  return out;
}

// Returns nullopt_t so that a method returning std::optional can simply return refuse_cut(table).
std::nullopt_t refuse_cut(const std::string& table) {
  g_critical("statement: refusing a text of table %s: a value holds a zero byte", table.c_str());
  return std::nullopt;
}

// Gives an empty string when quote_identifier returns NULL, so a caller cannot tell a refused name
// from an empty one.
std::string quoted(IStatement* statement, const std::string& name) {
  return taken(tarvex_brevane_contracts_database_istatement_quote_identifier(statement,
                                                                             name.c_str(), ""))
      .value_or(std::string());
}

}  // namespace

// Exact spellings are tried in a full pass before same_name. With columns "Id" and "ID", asking
// for "ID" therefore returns "ID", even when "Id" comes first.
const ColumnFacts* fact_named(const std::vector<ColumnFacts>& facts, const std::string& name) {
  for (const auto& fact : facts)
    if (fact.name == name) return &fact;
  for (const auto& fact : facts)
    if (text::same_name(fact.name, name)) return &fact;
  return nullptr;
}

// Example: facts hold set cs and sparse s1 and s2, and written is {cs, s1}. Since s2 is unwritten,
// every_sparse is false. That gives {cs}, or {s1} with set_for_rest. When written is {cs, s1, s2},
// the result is {cs} either way. Written names the catalog lacks are ignored.
std::vector<std::string> column_set_left_out(const std::vector<ColumnFacts>& facts,
                                             const std::vector<std::string>& written,
                                             bool set_for_rest) {
  bool set = false, sparse = false;
  std::vector<const ColumnFacts*> named;
  for (const auto& name : written)
    if (const ColumnFacts* fact = fact_named(facts, name)) {
      set = set || fact->column_set;
      sparse = sparse || fact->sparse;
      named.push_back(fact);
    }
  std::vector<std::string> out;
  // There is a conflict only when the set and a sparse column are both written.
  if (!set || !sparse) return out;
  bool every_sparse = true;
  for (const auto& fact : facts)
    if (fact.sparse && std::find(named.begin(), named.end(), &fact) == named.end())
      every_sparse = false;
  const bool through_set = set_for_rest && !every_sparse;
  for (const auto& name : written)
    if (const ColumnFacts* fact = fact_named(facts, name))
      if (through_set ? fact->sparse : fact->column_set) out.push_back(name);
  return out;
}

gchar* StatementDialect::content_with_select_list(IStatement* statement, const gchar* database,
                                                  const gchar* user_schema, const gchar* table,
                                                  const gchar* select_list, const gchar* where,
                                                  const gchar* order, gint64 offset,
                                                  gint limit) const {
  return tarvex_brevane_contracts_database_istatement_show_content(
      statement, database, user_schema, table, select_list, where, order, offset, limit);
}

std::optional<std::string> StatementDialect::record_insert(
    IStatement* statement, const std::string& schema, const std::string& table,
    const std::vector<std::string>& columns, const std::vector<std::string>& values) const {
  CTexts c(columns), v(values);
  // Every list is checked before building, so a zero byte in any of them refuses the whole
  // statement.
  if (!c.whole || !v.whole) return refuse_cut(table);
  return taken(tarvex_brevane_contracts_database_istatement_build_sql_insert(
      statement, schema.c_str(), table.c_str(), c.get(), c.size(), v.get(), v.size()));
}

std::optional<std::string> StatementDialect::record_update(
    IStatement* statement, const std::string& schema, const std::string& table,
    const std::vector<std::string>& columns, const std::vector<std::string>& values,
    const std::vector<std::string>& keys, const std::vector<std::string>& key_values) const {
  CTexts c(columns), v(values), k(keys), kv(key_values);
  if (!c.whole || !v.whole || !k.whole || !kv.whole) return refuse_cut(table);
  return taken(tarvex_brevane_contracts_database_istatement_build_sql_update(
      statement, schema.c_str(), table.c_str(), c.get(), c.size(), v.get(), v.size(), k.get(),
      k.size(), kv.get(), kv.size()));
}

std::optional<std::string> StatementDialect::record_delete(
    IStatement* statement, const std::string& schema, const std::string& table,
    const std::vector<std::string>& keys, const std::vector<std::string>& key_values) const {
  CTexts k(keys), kv(key_values);
  if (!k.whole || !kv.whole) return refuse_cut(table);
  return taken(tarvex_brevane_contracts_database_istatement_build_sql_delete(
      statement, schema.c_str(), table.c_str(), k.get(), k.size(), kv.get(), kv.size()));
}

std::string StatementDialect::lossless_select_item(IStatement* statement, const std::string& name,
                                                   const std::string&) const {
  return quoted(statement, name);
}

// Every type counts as orderable here.
bool StatementDialect::is_orderable(const std::string&) const {
  return true;
}

std::string StatementDialect::order_by(IStatement* statement,
                                       const std::vector<std::string>& names) const {
  std::string out;
  // {"a","b"} becomes quoted("a") + ", " + quoted("b"), and no names give "".
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + quoted(statement, name);
  return out;
}

// This and the text methods below answer nothing, and the readers give empty results. Callers must
// be ready for a dialect that cannot write copy or catalog texts.
std::optional<std::string> StatementDialect::drop_view_if_exists(const std::string&,
                                                                 const std::string&) const {
  return std::nullopt;
}

std::optional<std::string> StatementDialect::drop_table_if_exists(const std::string&,
                                                                  const std::string&) const {
  return std::nullopt;
}

std::string StatementDialect::keep_existing_schema(const std::string&,
                                                   const std::string& batch) const {
  return batch;
}

std::optional<std::string> StatementDialect::enabled_triggers_query(
    const std::vector<std::pair<std::string, std::string>>&) const {
  return std::nullopt;
}

std::vector<TriggerFacts> StatementDialect::read_triggers(
    TarvexProvidersContractsTableModel*) const {
  return {};
}

std::optional<std::string> StatementDialect::switch_trigger(const TriggerFacts&, bool) const {
  return std::nullopt;
}

std::optional<std::string> StatementDialect::identity_insert(const std::string&, const std::string&,
                                                             bool) const {
  return std::nullopt;
}

std::optional<std::string> StatementDialect::columns_query(const std::string&,
                                                           const std::string&) const {
  return std::nullopt;
}

std::vector<ColumnFacts> StatementDialect::read_columns(TarvexProvidersContractsTableModel*) const {
  return {};
}

std::optional<std::string> StatementDialect::tables_columns_query(
    const std::vector<TableName>&) const {
  return std::nullopt;
}

std::vector<std::pair<TableName, ColumnFacts>> StatementDialect::read_tables_columns(
    TarvexProvidersContractsTableModel*) const {
  return {};
}

std::optional<std::string> StatementDialect::relations_query(const std::vector<TableName>&) const {
  return std::nullopt;
}

RelationFacts StatementDialect::read_relations(TarvexProvidersContractsTableModel*) const {
  return {};
}

std::optional<sql::DataPatch> StatementDialect::data_patch(
    TarvexProvidersContractsTableModel*) const {
  return std::nullopt;
}

// The const_cast is only there because qdata takes a gpointer. The dialect is never freed, so it
// must outlive every statement of the type.
void register_statement_dialect(GType type, const StatementDialect* dialect) {
  g_type_set_qdata(type, dialect_quark(), const_cast<StatementDialect*>(dialect));
}

const StatementDialect& statement_dialect(IStatement* statement) {
  // A function-local static, built on first use and shared by all statements that have no
  // registered dialect.
  static const StatementDialect plain;
  // A pointer that is not a GObject, NULL included, gets the plain answers instead of a type walk.
  if (!G_IS_OBJECT(statement)) return plain;
  // The loop ends when g_type_parent returns 0 past the fundamental type, and the nearest
  // registered ancestor wins.
  for (GType type = G_OBJECT_TYPE(statement); type; type = g_type_parent(type))
    if (auto* dialect =
            static_cast<const StatementDialect*>(g_type_get_qdata(type, dialect_quark())))
      return *dialect;
  return plain;
}

}  // namespace tarvex::contracts
