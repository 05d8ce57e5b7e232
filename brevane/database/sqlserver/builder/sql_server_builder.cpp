// The SQL Server builder: construction, dispatch of CREATE and DROP on the
// object kind, identifier quoting, schemas and synonyms.
#include "brevane/database/sqlserver/sql_server_builder.h"

#include "brevane/database/sqlserver/builder/sql_server_builder-private.h"
#include "brevane/model/meta_routine.h"

using namespace tarvex;
using namespace tarvex::dialect;

// ------------------------------------------------------------ the class

struct _TarvexBrevaneSupportsDatabaseSQLServerBuilderPrivate {
  // Holds this builder's reference to the compiled pattern that `shared_parameter_pattern`
  // returns. It is set once in construct and read back by `server_get_property` and the public
  // getter.
  GRef<GRegex> regex_parameter;
};

TARVEX_DEFINE_TYPE(TarvexBrevaneSupportsDatabaseSQLServerBuilder,
                   tarvex_brevane_supports_database_sql_server_builder,
                   TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_SQL_BUILDER)

enum { PROP_0, PROP_REGEX_PARAMETER, N_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];

using Base = TarvexBrevaneSupportsDatabaseSqlBuilder;

// Named groups split one routine parameter into parts: `name` (starting with @), an optional `AS`,
// `type`, optional `VARYING` and `NULL`, a `default` after "=", a `direction` (OUTPUT, OUT or
// READONLY) and a `value` after "=>". For example, "@id INT = 0 OUTPUT" gives name "@id", type
// "INT", default "0" and direction "OUTPUT".
static const char kParameterPattern[] =
    R"((?<name>@[\w"`\-]+)(\s+(?<as>AS))?\s+(?<type>[\w\d\.,"'`\(\)]+)(\s+(?<vary>VARYING))?(\s+(?<null>NULL))?(\s+=\s*(?<default>[\w\.'"`]+))?(\s+(?<direction>OUTPUT|OUT|READONLY))?(\s*=>\s*(?<value>[\w\.\'\+\-]+))?)";

// Compiles the pattern on the first call only, caseless and multiline. GLib's once-init makes
// concurrent first calls agree on one GRegex, and every builder then shares it.
static GRegex* shared_parameter_pattern() {
  static GRegex* pattern = nullptr;
  if (g_once_init_enter(&pattern)) {
    GRegex* compiled =
        g_regex_new(kParameterPattern, GRegexCompileFlags(G_REGEX_CASELESS | G_REGEX_MULTILINE),
                    GRegexMatchFlags(0), nullptr);
    g_once_init_leave(&pattern, compiled);
  }
  return pattern;
}

// Adapts the shared routine writer to the builder's calling shape and ignores the builder. A null
// routine logs a critical and yields an empty string, not a crash.
static std::string build_routine(Base*, TarvexBrevaneMetaModelMetaRoutine* routine) {
  if (!routine) {
    g_critical("%s: assertion '%s' failed", G_STRFUNC, "routine != NULL");
    return {};
  }
  return tarvex::dialect::build_routine(routine);
}

// Writes "CREATE SYNONYM [schema].[name] FOR target;". The target text goes in exactly as stored,
// without brackets. A comment statement follows only when the synonym has a non-empty comment. The
// caller owns the returned string.
static gchar* build_synonym(TarvexBrevaneMetaModelMetaSynonym* synonym) {
  g_return_val_if_fail(synonym != NULL, nullptr);
  std::string text = "CREATE SYNONYM " +
                     sql::bracketed_two_part(schema_of(synonym), name_of(synonym)) + " FOR " +
                     str(tarvex_brevane_meta_model_meta_synonym_get_target(synonym)) + ";\n";
  std::string comment = comment_of(synonym);
  if (!comment.empty())
    text += comment_add({schema_of(synonym), "SYNONYM", name_of(synonym), "", ""}, comment);
  return dup(text);
}

// Chooses the writer by the object's kind. Each branch checks the GType before casting, so an
// object whose type does not match its kind reaches that writer as nullptr instead of as a wrong
// cast. Only the database, schema and table writers receive `raw`.
static gchar* server_build_create(Base* base, MetaObject* meta_object, gboolean raw) {
  g_return_val_if_fail(meta_object != NULL, nullptr);
  gpointer obj = meta_object;
  switch (tarvex_brevane_meta_model_meta_object_character(meta_object)) {
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_DATABASE:
      return tarvex_brevane_supports_database_sql_builder_create_database(
          base,
          TARVEX_BREVANE_META_MODEL_IS_META_DATABASE(obj)
              ? TARVEX_BREVANE_META_MODEL_META_DATABASE(obj)
              : nullptr,
          raw);
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_EVENT:
      return tarvex_brevane_supports_database_sql_builder_build_event(
          base, TARVEX_BREVANE_META_MODEL_IS_META_EVENT(obj)
                    ? TARVEX_BREVANE_META_MODEL_META_EVENT(obj)
                    : nullptr);
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_FUNCTION:
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_PROCEDURE:
      // The routine writer returns a std::string, so its result is copied into a GLib-allocated
      // string here to match the other branches.
      return dup(build_routine(base, TARVEX_BREVANE_META_MODEL_IS_META_ROUTINE(obj)
                                         ? TARVEX_BREVANE_META_MODEL_META_ROUTINE(obj)
                                         : nullptr));
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_INDEX:
      return tarvex_brevane_supports_database_sql_builder_build_index(
          base, TARVEX_BREVANE_META_MODEL_IS_META_INDEX(obj)
                    ? TARVEX_BREVANE_META_MODEL_META_INDEX(obj)
                    : nullptr);
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_ROLE:
      return tarvex_brevane_supports_database_sql_builder_build_role(
          base, TARVEX_BREVANE_META_MODEL_IS_META_ROLE(obj)
                    ? TARVEX_BREVANE_META_MODEL_META_ROLE(obj)
                    : nullptr);
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SCHEMA:
      return tarvex_brevane_supports_database_sql_builder_build_schema(
          base,
          TARVEX_BREVANE_META_MODEL_IS_META_SCHEMA(obj) ? TARVEX_BREVANE_META_MODEL_META_SCHEMA(obj)
                                                        : nullptr,
          raw);
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SYNONYM:
      return build_synonym(TARVEX_BREVANE_META_MODEL_IS_META_SYNONYM(obj)
                               ? TARVEX_BREVANE_META_MODEL_META_SYNONYM(obj)
                               : nullptr);
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TABLE:
      return tarvex_brevane_supports_database_sql_builder_build_table(
          base,
          TARVEX_BREVANE_META_MODEL_IS_META_TABLE(obj) ? TARVEX_BREVANE_META_MODEL_META_TABLE(obj)
                                                       : nullptr,
          raw);
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TRIGGER:
      return tarvex_brevane_supports_database_sql_builder_build_trigger(
          base, TARVEX_BREVANE_META_MODEL_IS_META_TRIGGER(obj)
                    ? TARVEX_BREVANE_META_MODEL_META_TRIGGER(obj)
                    : nullptr);
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_USER:
      return tarvex_brevane_supports_database_sql_builder_build_user(
          base, TARVEX_BREVANE_META_MODEL_IS_META_USER(obj)
                    ? TARVEX_BREVANE_META_MODEL_META_USER(obj)
                    : nullptr);
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_VIEW:
      return tarvex_brevane_supports_database_sql_builder_build_view(
          base, TARVEX_BREVANE_META_MODEL_IS_META_VIEW(obj)
                    ? TARVEX_BREVANE_META_MODEL_META_VIEW(obj)
                    : nullptr);
    // Kinds with no CREATE writer give an allocated empty string, never NULL, so callers can
    // always free and append the result.
    default:
      return g_strdup("");
  }
}

// Returns an empty scope for any object that is not a relation. The role and user cases of
// `server_build_delete` then fall through to their database-level statements.
static std::string relation_scope(gpointer obj) {
  if (!TARVEX_BREVANE_META_MODEL_IS_META_RELATION(obj)) return {};
  return str(tarvex_brevane_meta_model_meta_relation_get_scope(
      TARVEX_BREVANE_META_MODEL_META_RELATION(obj)));
}

// The name and its bracketed two-part form are built once for all kinds. Database, role, schema
// and user drops use the bare name; the other kinds use schema and name. An unknown kind leaves
// `text` empty, so an empty string is returned.
static gchar* server_build_delete(Base*, MetaObject* meta_object) {
  g_return_val_if_fail(meta_object != NULL, nullptr);
  gpointer obj = meta_object;
  const std::string name = name_of(obj);
  const std::string two = sql::bracketed_two_part(schema_of(obj), name);
  std::string text;
  switch (tarvex_brevane_meta_model_meta_object_character(meta_object)) {
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_DATABASE:
      text = "DROP DATABASE IF EXISTS " + sql::bracketed(name) + ";";
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_FUNCTION:
      text = "DROP FUNCTION IF EXISTS " + two + ";";
      break;
    // T-SQL drops an index through its table, so the index's entity is bracketed with the object's
    // schema. A non-index object here gives an empty entity.
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_INDEX: {
      std::string entity = TARVEX_BREVANE_META_MODEL_IS_META_INDEX(obj)
                               ? str(tarvex_brevane_meta_model_meta_index_get_entity(
                                     TARVEX_BREVANE_META_MODEL_META_INDEX(obj)))
                               : std::string();
      text = "DROP INDEX " + sql::bracketed(name) + " ON " +
             sql::bracketed_two_part(schema_of(obj), entity) + ";";
      break;
    }
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_PROCEDURE:
      text = "DROP PROCEDURE IF EXISTS " + two + ";";
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_ROLE: {
      // Server and application roles have statements of their own; DROP ROLE
      // reaches database roles only.
      std::string scope = relation_scope(obj);
      // For example, scope "server" with name x gives "DROP SERVER ROLE [x];". Unlike the
      // database-role form, neither the server nor the application form carries IF EXISTS.
      if (scope == "server")
        text = "DROP SERVER ROLE " + sql::bracketed(name) + ";";
      else if (scope == "application")
        text = "DROP APPLICATION ROLE " + sql::bracketed(name) + ";";
      else
        text = "DROP ROLE IF EXISTS " + sql::bracketed(name) + ";";
      break;
    }
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SCHEMA:
      text = "DROP SCHEMA IF EXISTS " + sql::bracketed(name) + ";";
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SYNONYM:
      text = "DROP SYNONYM IF EXISTS " + two + ";";
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TABLE:
      text = "DROP TABLE IF EXISTS " + two + ";";
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TRIGGER:
      text = "DROP TRIGGER IF EXISTS " + two + ";";
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_USER:
      // A login is a server principal: DROP USER would look for a database
      // user of that name.
      if (relation_scope(obj) == "server")
        text = "DROP LOGIN " + sql::bracketed(name) + ";";
      else
        text = "DROP USER IF EXISTS " + sql::bracketed(name) + ";";
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_VIEW:
      text = "DROP VIEW IF EXISTS " + two + ";";
      break;
    default:
      break;
  }
  return dup(text);
}

// Brackets each separator-delimited part of an identifier on its own. An empty part, or one equal
// to `replacement`, is written as `replacement` itself. Example: "dbo.*" with "." and "*" gives
// "[dbo].*"; "a..b" with "." and "*" gives "[a].*.[b]".
static gchar* server_quote_identifier(Base*, const gchar* identifier, const gchar* separator,
                                      const gchar* replacement) {
  g_return_val_if_fail(identifier != NULL, nullptr);
  g_return_val_if_fail(separator != NULL, nullptr);
  g_return_val_if_fail(replacement != NULL, nullptr);
  std::string_view id(identifier), sep(separator);
  // An empty separator or an identifier without one is bracketed whole, so a name containing no
  // separator keeps any special characters inside one pair of brackets.
  if (sep.empty() || id.find(sep) == id.npos) return dup(sql::bracketed(id));
  std::string out;
  size_t start = 0;
  for (;;) {
    size_t at = id.find(sep, start);
    // On the last pass `at` is npos and the part runs to the end of the identifier.
    std::string_view part = id.substr(start, at == id.npos ? id.npos : at - start);
    if (!part.empty() && part != replacement)
      out += sql::bracketed(part);
    else
      out += replacement;
    // The separator is appended after every part, including the last. The resize after the loop
    // removes that final separator.
    out += sep;
    if (at == id.npos) break;
    start = at + sep.size();
  }
  out.resize(out.size() - sep.size());
  return dup(out);
}

// Writes only what changed between the two schema versions, and returns an empty string when
// neither the owner nor the comment differs. The schema is named by its new name in both
// statements.
static gchar* server_alter_schema(Base*, TarvexBrevaneMetaModelMetaSchema* schema_old,
                                  TarvexBrevaneMetaModelMetaSchema* schema_new) {
  g_return_val_if_fail(schema_old != NULL, nullptr);
  g_return_val_if_fail(schema_new != NULL, nullptr);
  std::string text;
  // `attr` gives an optional value, so an owner that is absent and an owner that is empty are told
  // apart in the test below.
  auto old_owner = attr(schema_old, "OWNER");
  auto new_owner = attr(schema_new, "OWNER");
  // A schema always has an owner; with none named the old one stays.
  if (old_owner != new_owner && new_owner && !new_owner->empty())
    text += "ALTER AUTHORIZATION ON SCHEMA::" + sql::bracketed(name_of(schema_new)) + " TO " +
            sql::bracketed(*new_owner) + ";\n";
  // The comment is upserted, not added, because the old schema may already carry one.
  if (comment_of(schema_old) != comment_of(schema_new))
    text += comment_upsert({name_of(schema_new), "", "", "", ""}, comment_of(schema_new));
  return dup(text);
}

// Produces one script: CREATE SCHEMA (with AUTHORIZATION when an owner is recorded), its comment,
// then every table, every view and every routine of the schema, in that order. Tables and views go
// through the virtual slots, so a subclass override is used.
static gchar* server_build_schema(Base* base, TarvexBrevaneMetaModelMetaSchema* schema,
                                  gboolean raw) {
  g_return_val_if_fail(schema != NULL, nullptr);
  Script script;
  std::string head = "CREATE SCHEMA " + sql::bracketed(name_of(schema));
  if (auto owner = attr(schema, "OWNER")) head += " AUTHORIZATION " + sql::bracketed(*owner);
  script.add(head + ";\n");
  std::string comment = comment_of(schema);
  if (!comment.empty()) script.add(comment_add({name_of(schema), "", "", "", ""}, comment));

  // Runs before the schema's table list is read below, so the loops see the list as it stands
  // after this call.
  tarvex_brevane_supports_database_sql_builder_order_with_dependence(base, schema, 0);
  // Each table's text is owned by GUniqueStr and copied into the script, so no allocation outlives
  // the loop pass.
  for (auto& table : items<MetaTable>(tarvex_brevane_meta_model_meta_schema_get_tables(schema))) {
    GUniqueStr text(
        tarvex_brevane_supports_database_sql_builder_build_table(base, table.get(), raw));
    script.add(str(text.get()));
  }
  for (auto& view : items<MetaView>(tarvex_brevane_meta_model_meta_schema_get_views(schema))) {
    GUniqueStr text(tarvex_brevane_supports_database_sql_builder_build_view(base, view.get()));
    script.add(str(text.get()));
  }
  for (auto& routine : items<TarvexBrevaneMetaModelMetaRoutine>(
           tarvex_brevane_meta_model_meta_schema_get_routines(schema)))
    script.add(build_routine(base, routine.get()));
  return dup(script.str());
}

// The boxed value is set from the builder's own reference; the GValue machinery keeps its own
// reference for the caller.
static void server_get_property(GObject* object, guint prop_id, GValue* value, GParamSpec* pspec) {
  auto* priv = tarvex_brevane_supports_database_sql_server_builder_get_private(object);
  switch (prop_id) {
    case PROP_REGEX_PARAMETER:
      g_value_set_boxed(value, priv->regex_parameter.get());
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

namespace tarvex::dialect {
// Declared here so that `class_setup` can store it. It is defined with the data-patch code.
gchar* patch_data_table(TarvexBrevaneSupportsDatabaseSqlBuilder* self,
                        TarvexProvidersContractsTableModel* model);
}

// The statement's pack_value: one rule for both.
static gchar* server_quote_value(TarvexBrevaneSupportsDatabaseSqlBuilder*,
                                 TarvexProvidersContractsDataType type, const gchar* raw_value) {
  // Both the type and the raw text go to `sql::packed_literal`; this function only checks the raw
  // text for null and copies the result into GLib memory.
  g_return_val_if_fail(raw_value != NULL, nullptr);
  return tarvex::dup(tarvex::sql::packed_literal(type, raw_value));
}

// Fills the base class's slots. Create, delete, identifier and value quoting, schema alter and
// schema build are written here; every other slot points at the shared `tarvex::dialect` writers.
// The one property is read-only.
static void tarvex_brevane_supports_database_sql_server_builder_class_setup(
    TarvexBrevaneSupportsDatabaseSQLServerBuilderClass* klass) {
  auto* base = TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_BUILDER_CLASS(klass);
  base->build_create = server_build_create;
  base->build_delete = server_build_delete;
  base->quote_identifier = server_quote_identifier;
  base->quote_value = server_quote_value;
  base->alter_schema = server_alter_schema;
  base->build_schema = server_build_schema;
  base->build_table = tarvex::dialect::build_table;
  base->build_view = tarvex::dialect::build_view;
  base->build_index = tarvex::dialect::build_index;
  base->build_trigger = tarvex::dialect::build_trigger;
  base->patch_view = tarvex::dialect::patch_view;
  base->build_caller = tarvex::dialect::build_caller;
  base->build_function = tarvex::dialect::build_function;
  base->patch_table = tarvex::dialect::patch_table;
  base->create_database = tarvex::dialect::create_database;
  base->build_user = tarvex::dialect::build_user;
  base->build_role = tarvex::dialect::build_role;
  base->build_patch = tarvex::dialect::build_patch;
  base->patch_data_table = tarvex::dialect::patch_data_table;

  auto* object_class = G_OBJECT_CLASS(klass);
  object_class->get_property = server_get_property;
  properties[PROP_REGEX_PARAMETER] =
      // The pattern that splits a routine's parameter text into name, type and direction.
      g_param_spec_boxed("regex-parameter", "regex-parameter", "regex-parameter", G_TYPE_REGEX,
                         GParamFlags(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS));
  // `properties[0]` (PROP_0) stays NULL, as `g_object_class_install_properties` requires of the
  // first entry.
  g_object_class_install_properties(object_class, N_PROPERTIES, properties);
}

// Chains to the base constructor with the connection, then gives the new builder its own reference
// to the shared pattern. If the base constructor fails, nullptr is returned and nothing is stored.
TarvexBrevaneSupportsDatabaseSQLServerBuilder*
tarvex_brevane_supports_database_sql_server_builder_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* connection) {
  g_return_val_if_fail(connection != NULL, nullptr);
  auto* self = reinterpret_cast<TarvexBrevaneSupportsDatabaseSQLServerBuilder*>(
      tarvex_brevane_supports_database_sql_builder_construct(object_type, connection));
  if (!self) return nullptr;
  tarvex_brevane_supports_database_sql_server_builder_get_private(self)->regex_parameter =
      retainGRef(shared_parameter_pattern());
  return self;
}

TarvexBrevaneSupportsDatabaseSQLServerBuilder*
tarvex_brevane_supports_database_sql_server_builder_new(
    TarvexBrevaneContractsDatabaseIConnection* connection) {
  return tarvex_brevane_supports_database_sql_server_builder_construct(
      TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_SQL_SERVER_BUILDER, connection);
}

// Returns the builder's pattern without a new reference. It stays valid while the builder holds
// it.
GRegex* tarvex_brevane_supports_database_sql_server_builder_get_regex_parameter(
    TarvexBrevaneSupportsDatabaseSQLServerBuilder* self) {
  g_return_val_if_fail(self != NULL, nullptr);
  return tarvex_brevane_supports_database_sql_server_builder_get_private(self)
      ->regex_parameter.get();
}
