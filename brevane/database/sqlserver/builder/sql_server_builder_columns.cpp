// Columns and constraints of the SQL Server builder: the server's collation
// list, column definitions, the primary key and the CHECK, FOREIGN KEY and
// UNIQUE constraints, inline (inside CREATE TABLE) or as ALTER TABLE
// statements of a patch.
#include <glib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

#include "brevane/contracts/db_meta_type.h"
#include "brevane/contracts/iinspectable.h"
#include "brevane/database/sqlserver/builder/sql_server_builder-private.h"
#include "providers/contracts/value_object.h"

namespace tarvex::dialect {

// Types that take a length: CHAR, VARCHAR, NCHAR, NVARCHAR, BINARY,
// VARBINARY. -1 is the catalog's length of the MAX variants, which only the
// variable-length ones have.
static bool takes_length(const std::string& type) {
  // The match is exact and case-sensitive, so callers pass upper-case, trimmed names such as those
  // `size_suffix` builds.
  static const char* const kTypes[] = {"CHAR",     "VARCHAR", "NCHAR",
                                       "NVARCHAR", "BINARY",  "VARBINARY"};
  return std::any_of(std::begin(kTypes), std::end(kTypes),
                     [&](const char* t) { return type == t; });
}
static bool takes_max(const std::string& type) {
  return type == "VARCHAR" || type == "NVARCHAR" || type == "VARBINARY";
}

// System type names of SQL Server; a column whose type is one of these keeps
// it, whatever the system's data type would map back to.
static bool is_server_type(const std::string& type) {
  // The names are upper case and matched exactly. "DOUBLE PRECISION" can match because `base_type`
  // cuts only at "(", keeping inner spaces.
  static const std::set<std::string> kTypes = {"BIGINT",      "BINARY",     "BIT",
                                               "CHAR",        "CURSOR",     "DATE",
                                               "DATETIME",    "DATETIME2",  "DATETIMEOFFSET",
                                               "DEC",         "DECIMAL",    "DOUBLE PRECISION",
                                               "FLOAT",       "GEOGRAPHY",  "GEOMETRY",
                                               "HIERARCHYID", "IMAGE",      "INT",
                                               "INTEGER",     "MONEY",      "NCHAR",
                                               "NTEXT",       "NUMERIC",    "NVARCHAR",
                                               "REAL",        "ROWVERSION", "SMALLDATETIME",
                                               "SMALLINT",    "SMALLMONEY", "SQL_VARIANT",
                                               "SYSNAME",     "TEXT",       "TIME",
                                               "TIMESTAMP",   "TINYINT",    "UNIQUEIDENTIFIER",
                                               "VARBINARY",   "VARCHAR",    "XML"};
  return kTypes.count(type) > 0;
}

// The type name without a length or precision suffix, in upper case.
static std::string base_type(std::string_view type) {
  // Example: " nvarchar (50)" gives head " nvarchar ", which is then trimmed and upper-cased to
  // "NVARCHAR".
  std::string_view head = type.substr(0, type.find('('));
  return ascii_upper(trim(head));
}

// Runs the inspector's first collation query and reads column 0 of each row. nullopt means no list
// could be had (no connection, no inspector, no query, or a failed query); an empty vector means
// the query returned no rows. A null cell becomes an empty string.
std::optional<std::vector<std::string>> load_collations(Builder* self) {
  auto* conn = TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_BUILDER(self)->conn;
  if (!conn) return std::nullopt;
  GRef<TarvexBrevaneContractsDatabaseIInspectable> inspector =
      adoptGRef(tarvex_brevane_contracts_database_iconnection_inspector(conn));
  if (!inspector) return std::nullopt;
  gint length = 0;
  GUnique<char*> queries(tarvex_brevane_contracts_database_iinspectable_support(
      inspector.get(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_META_TYPE_COLLATION, &length));
  // Only the first query of the returned array is used; an empty array or a null first entry
  // counts as unsupported.
  if (!queries || length < 1 || !queries.get()[0]) return std::nullopt;

  GUniqueError error;
  GRef<TarvexProvidersContractsTableModel> model =
      adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
          conn, queries.get()[0], 0, error.out()));
  // A failed query with an error is logged as a critical. Either way the caller gets nullopt, not
  // an empty list.
  if (!model) {
    if (error)
      g_critical("file %s: line %d: uncaught error: %s (%s, %d)", __FILE__, __LINE__,
                 error->message, g_quark_to_string(error->domain), error->code);
    return std::nullopt;
  }
  std::vector<std::string> names;
  GeeArrayList* rows = tarvex_providers_contracts_table_model_get_rows(model.get());
  const gint count = rows ? gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(rows)) : 0;
  for (gint r = 0; r < count; ++r) {
    GRef<TarvexProvidersContractsValueObject> value =
        adoptGRef(tarvex_providers_contracts_table_model_get_value_at(model.get(), 0, r));
    GUniqueStr text(value ? tarvex_providers_contracts_value_object_to_string(value.get())
                          : nullptr);
    names.push_back(str(text.get()));
  }
  return names;
}

// Raw mode returns the stored type text verbatim. Otherwise a non-blank stored type is kept when
// its base name is a SQL Server type or the column is user-defined, e.g. "nvarchar(20)" stays as
// is. Anything else is mapped from the column's data type through the inspector, falling back to
// the stored text.
std::string column_type(Builder*, MetaColumn* column, bool raw,
                        TarvexBrevaneContractsDatabaseIInspectable* inspector) {
  const std::string own = str(tarvex_brevane_meta_model_meta_column_get_raw_type(column));
  if (raw) return own;
  if (!trim(own).empty() && (is_server_type(base_type(own)) ||
                             tarvex_brevane_meta_model_meta_column_get_is_user_defined(column)))
    return own;
  if (!inspector) return own;
  GUniqueStr mapped(tarvex_brevane_contracts_database_iinspectable_get_sql_type(
      inspector, tarvex_brevane_meta_model_meta_column_get_data_type(column)));
  return mapped ? str(mapped.get()) : own;
}

// Example traces: VARCHAR with length 50 gives "(50)"; NVARCHAR with -1 gives "(MAX)"; DECIMAL
// with 18 and scale 2 gives "(18, 2)". CHAR with -1 matches neither length rule and falls through
// to `declared_scale`. An empty result means no suffix.
std::string size_suffix(std::string_view type, gint64 length, guint scale) {
  const std::string kind = ascii_upper(trim(type));
  // A scale of 0 still needs the precision (DECIMAL(38,0) is not
  // DECIMAL(18,0)), and a MAX type needs (MAX): without a length T-SQL
  // reads 1.
  if (takes_length(kind) && length >= 1) return "(" + std::to_string(length) + ")";
  if (takes_max(kind) && length == -1) return "(MAX)";
  if ((kind == "NUMERIC" || kind == "DECIMAL") && length >= 1)
    return "(" + std::to_string(length) + ", " + std::to_string(scale) + ")";
  // Without a precision T-SQL reads 7, so a held one is always written.
  if (auto precision = sql::declared_scale(kind, length, scale))
    return "(" + std::to_string(*precision) + ")";
  return {};
}

// Returns the text that follows the type name: the size suffix with no space before it, then the
// column clauses in a fixed order, ending in ",\n". For NVARCHAR, length 50, not null, the result
// is "(50) NOT NULL,\n".
std::string build_column_body(MetaColumn* column, std::string_view type,
                              const std::vector<std::string>& collations) {
  const std::string kind = ascii_upper(trim(type));
  const gint64 length = tarvex_brevane_meta_model_meta_column_get_length(column);
  const guint scale = tarvex_brevane_meta_model_meta_column_get_scale(column);
  std::string text = size_suffix(kind, length, scale) + " ";
  if (attr_true(column, "FILESTREAM")) text += "FILESTREAM ";
  const std::string collation = str(tarvex_brevane_meta_model_meta_column_get_collation(column));
  // A collation is written only when the server's list contains it, so with an empty list every
  // column's collation is dropped.
  if (!collation.empty() &&
      std::find(collations.begin(), collations.end(), collation) != collations.end())
    text += "COLLATE " + collation + " ";
  if (attr_true(column, "SPARSE")) text += "SPARSE ";
  if (auto masked = attr(column, "MASKED"))
    text += "MASKED WITH (FUNCTION = " + sql::literal(*masked) + ") ";
  const std::string def = str(tarvex_brevane_meta_model_meta_column_get_default_value(column));
  // One marker value becomes DEFAULT ''; every other default goes in exactly as stored, unquoted.
  if (!def.empty())
    text += def == "EMPYT STRING" ? std::string("DEFAULT '' ") : "DEFAULT " + def + " ";
  const std::string identity = str(tarvex_brevane_meta_model_meta_column_get_identity(column));
  if (!identity.empty()) text += "IDENTITY " + identity + " ";
  if (attr_true(column, "REPLICATION")) text += "NOT FOR REPLICATION ";
  if (auto method = attr(column, "VERSION_METHOD")) {
    text += "GENERATED ALWAYS AS " + *method + " ";
    if (auto position = attr(column, "VERSION_POSITION")) text += *position + " ";
  }
  // Every column states its nullability explicitly.
  text += tarvex_brevane_meta_model_meta_column_get_not_null(column) ? "NOT NULL " : "NULL ";
  if (attr_true(column, "ROWGUIDCOL")) text += "ROWGUIDCOL ";
  // Each clause ends in a space and NULL or NOT NULL is always appended, so this removes exactly
  // that trailing space.
  text.pop_back();
  return text + ",\n";
}

// ------------------------------------------------------------ primary key

std::string primary_key_name(MetaTable* table) {
  // A recorded non-empty name is used as given. Otherwise "PK_" plus the table name is used while
  // it is at most 128 characters. For a 200-character table name (203 with the prefix), the result
  // keeps 111 characters and adds "_" and 16 upper-case SHA-1 hex digits: 128 in all.
  if (auto recorded = attr(table, "PRIMARY_KEY_NAME"); recorded && !recorded->empty())
    return *recorded;
  // SQL Server allows 128 characters in a name. A long table name is cut and
  // marked with a digest of the whole, so two long names sharing a prefix
  // still get different key names.
  const std::string table_name = name_of(table);
  std::string name = "PK_" + table_name;
  // The limit counts UTF-8 characters, not bytes.
  if (g_utf8_strlen(name.c_str(), -1) <= 128) return name;
  GUniqueStr digest(g_compute_checksum_for_string(G_CHECKSUM_SHA1, table_name.c_str(), -1));
  const std::string suffix = "_" + ascii_upper(std::string(digest.get()).substr(0, 16));
  const glong keep = 128 - glong(suffix.size());
  // The cut is made by character offset, so a multibyte character is never split.
  const char* end = g_utf8_offset_to_pointer(name.c_str(), keep);
  return name.substr(0, size_t(end - name.c_str())) + suffix;
}

// A table counts as clustered elsewhere when any index is clustered, or when any unique constraint
// carries the CLUSTERED attribute.
static bool table_has_clustered_index(MetaTable* table) {
  for (auto& index : items<MetaIndex>(tarvex_brevane_meta_model_meta_table_get_indexes(table)))
    if (tarvex_brevane_meta_model_meta_index_get_is_clustered(index.get())) return true;
  for (auto& c : items<GObject>(tarvex_brevane_meta_model_meta_table_get_constraints(table)))
    if (TARVEX_BREVANE_META_MODEL_IS_META_UNIQUE(c.get()) && attr_true(c.get(), "CLUSTERED"))
      return true;
  return false;
}

// Collects the primary-key columns and sorts them by key ordinal. It returns an empty string when
// there are none. In alter mode it gives a standalone ALTER TABLE … ADD statement ending ");\n";
// otherwise it gives an indented inline clause ending "),\n".
std::string build_primary_key(MetaTable* table, bool alter) {
  std::vector<std::pair<guint, GRef<MetaColumn>>> keys;
  for (auto& column : items<MetaColumn>(tarvex_brevane_meta_model_meta_table_get_columns(table)))
    if (tarvex_brevane_meta_model_meta_column_get_is_primary_key(column.get()))
      keys.emplace_back(tarvex_brevane_meta_model_meta_column_get_primary_ordinal(column.get()),
                        column);
  if (keys.empty()) return {};
  // Key order, not column order; equal ordinals keep column order.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  std::string text =
      alter ? "ALTER TABLE " + sql::bracketed_two_part(schema_of(table), name_of(table)) + " ADD "
            : std::string("    ");
  // The key name always comes from `primary_key_name`, so inline and alter modes name the key the
  // same way.
  text += "CONSTRAINT " + sql::bracketed(primary_key_name(table)) + " PRIMARY KEY ";
  // A key is clustered by default; a table that has its clustered index
  // elsewhere needs a nonclustered key.
  if (table_has_clustered_index(table)) text += "NONCLUSTERED ";
  text += "(";
  for (size_t k = 0; k < keys.size(); ++k) {
    if (k) text += ", ";
    text += sql::bracketed(name_of(keys[k].second.get()));
  }
  return text + (alter ? ");\n" : "),\n");
}

// ------------------------------------------------------------ constraints

// Frames one constraint clause: inline (",\n") or, in patch mode and only
// for a constraint created or changed by the patch, an ALTER TABLE statement.
static std::string frame(MetaTable* table, gpointer constraint, const std::string& clause,
                         bool patch) {
  // Outside a patch every constraint is written inline with a four-space indent.
  if (!patch) return "    " + clause + ",\n";
  const int code = diff_code(table, "constraints." + name_of(constraint));
  // Constraints that are unchanged, missing from the diff or dropped give no text here; only
  // created or changed ones become ALTER TABLE statements.
  if (code == kAbsent || code == kIdentical || code == kDropped) return {};
  return "ALTER TABLE " + sql::bracketed_two_part(schema_of(table), name_of(table)) + " ADD " +
         clause + ";\n";
}

// Writes each CHECK constraint in the table's constraint order. NOT FOR REPLICATION goes before
// the parenthesised expression, which is copied as stored.
std::string build_table_checks(MetaTable* table, bool patch) {
  std::string text;
  for (auto& c : items<GObject>(tarvex_brevane_meta_model_meta_table_get_constraints(table))) {
    if (!TARVEX_BREVANE_META_MODEL_IS_META_CHECK(c.get())) continue;
    std::string clause = "CONSTRAINT " + sql::bracketed(name_of(c.get())) + " CHECK ";
    if (attr_true(c.get(), "REPLICATION")) clause += "NOT FOR REPLICATION ";
    clause += "(" +
              str(tarvex_brevane_meta_model_meta_check_get_check(
                  TARVEX_BREVANE_META_MODEL_META_CHECK(c.get()))) +
              ")";
    text += frame(table, c.get(), clause, patch);
  }
  return text;
}

// Example: " set_null" gives "SET NULL" and "no_action" gives "NO ACTION".
std::string referential_action(std::string_view action) {
  std::string words = ascii_upper(trim(action));
  std::replace(words.begin(), words.end(), '_', ' ');
  return words;
}

// Writes each foreign key as FOREIGN KEY(local) REFERENCES [schema].[table](columns). The ON
// DELETE and ON UPDATE clauses appear only for non-blank actions, and NOT FOR REPLICATION comes
// last.
std::string build_table_foreigns(MetaTable* table, bool patch) {
  std::string text;
  for (auto& c : items<GObject>(tarvex_brevane_meta_model_meta_table_get_constraints(table))) {
    if (!TARVEX_BREVANE_META_MODEL_IS_META_FOREIGN_KEY(c.get())) continue;
    auto* key = TARVEX_BREVANE_META_MODEL_META_FOREIGN_KEY(c.get());
    std::string clause =
        "CONSTRAINT " + sql::bracketed(name_of(key)) + " FOREIGN KEY(" +
        bracket_list(str(tarvex_brevane_meta_model_meta_foreign_key_get_local_columns(key)),
                     false) +
        ") REFERENCES " +
        sql::bracketed_two_part(
            str(tarvex_brevane_meta_model_meta_foreign_key_get_refer_schema(key)),
            str(tarvex_brevane_meta_model_meta_foreign_key_get_refer_table(key))) +
        "(" +
        bracket_list(str(tarvex_brevane_meta_model_meta_foreign_key_get_refer_columns(key)),
                     false) +
        ")";
    const std::string on_delete =
        str(tarvex_brevane_meta_model_meta_foreign_key_get_delete_action(key));
    const std::string on_update =
        str(tarvex_brevane_meta_model_meta_foreign_key_get_update_action(key));
    if (!trim(on_delete).empty()) clause += " ON DELETE " + referential_action(on_delete);
    if (!trim(on_update).empty()) clause += " ON UPDATE " + referential_action(on_update);
    if (attr_true(key, "REPLICATION")) clause += " NOT FOR REPLICATION";
    text += frame(table, key, clause, patch);
  }
  return text;
}

// Every unique constraint states CLUSTERED or NONCLUSTERED explicitly. A fill factor of "80" and
// extra options of "PAD_INDEX = ON" give " WITH (FILLFACTOR = 80, PAD_INDEX = ON)".
std::string build_table_uniques(MetaTable* table, bool patch) {
  std::string text;
  for (auto& c : items<GObject>(tarvex_brevane_meta_model_meta_table_get_constraints(table))) {
    if (!TARVEX_BREVANE_META_MODEL_IS_META_UNIQUE(c.get())) continue;
    auto* unique = TARVEX_BREVANE_META_MODEL_META_UNIQUE(c.get());
    std::string clause = "CONSTRAINT " + sql::bracketed(name_of(unique)) + " UNIQUE ";
    clause += attr_true(unique, "CLUSTERED") ? "CLUSTERED " : "NONCLUSTERED ";
    clause += "(" +
              bracket_list(str(tarvex_brevane_meta_model_meta_unique_get_columns(unique)), true) +
              ")";
    // One WITH clause: T-SQL takes the fill factor among the index options.
    std::vector<std::string> options;
    if (auto fill = attr(unique, "WITH_FILLFACTOR"); fill && !trim(*fill).empty())
      options.push_back("FILLFACTOR = " + trim(*fill));
    if (auto more = attr(unique, "WITH_INDEX_OPTIONS"); more && !trim(*more).empty())
      options.push_back(trim(*more));
    if (!options.empty()) {
      clause += " WITH (";
      for (size_t k = 0; k < options.size(); ++k) clause += (k ? ", " : "") + options[k];
      clause += ")";
    }
    const std::string space = str(tarvex_brevane_meta_model_meta_unique_get_table_space(unique));
    // The table-space name is appended as stored, without brackets.
    if (!space.empty()) clause += " ON " + space;
    text += frame(table, unique, clause, patch);
  }
  return text;
}

}  // namespace tarvex::dialect
