/*
 * Defines the SQL Server adapter type and installs its fillers into the base adapter's class
 * slots. A schema fill reads the owner, character set and comment of a schema. It lists the
 * schema's tables and views from the catalog as new, unfilled meta objects, and adds routines and
 * events when full is set. With deep it then fills those children in bulk before marking the
 * schema filled. The generic object filler switches on the object's kind and sends it either to
 * the base dispatchers, which go through the class slots, or straight to SQL Server fillers.
 * Constructors and slot invokers only forward to the base adapter or to a class slot.
 */
#include "brevane/database/sqlserver/sql_server_adapter.h"

#include <gee.h>

#include <string>

#include "brevane/database/sqlserver/adapter/sql_server_adapter-private.h"
#include "brevane/model/meta_synonym.h"
#include "common/tarvex-dispatch-private.h"

using tarvex::GRef;
using tarvex::GUniqueStr;
namespace dialect = tarvex::dialect;
using namespace tarvex::dialect::adapter;

using MetaObject = TarvexBrevaneMetaModelMetaObject;
using MetaTable = TarvexBrevaneMetaModelMetaTable;
using MetaSchema = TarvexBrevaneMetaModelMetaSchema;

// EXECUTE AS keywords that set_executor stores unchanged; any other executor name is stored as
// USER, with the name under EXECUTOR_USER.
const gchar* const TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_USER_LIST_INTERNAL[3] = {
    "CALLER", "SELF", "OWNER"};
// Object type codes of table-valued functions; read_routine_head gives routines with these codes
// the return type TABLE.
const gchar* const TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_TABLE_FUNCTION[3] =
    {"FT", "IF", "TF"};
// Object type codes that count as functions: the schema fill builds a meta function for these
// codes and a meta procedure for every other routine code.
const gchar* const TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_FUNCTION[6] = {
    "AF", "FN", "FS", "FT", "IF", "TF"};
// Upper-case type names grouped by family, kept beside the object code lists above.
const gchar* const TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_FLOATS[3] = {
    "DOUBLE", "FLOAT", "REAL"};
const gchar* const TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_NUMERIC[2] = {
    "DECIMAL", "NUMERIC"};
const gchar* const TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_DATETIME[4] = {
    "DATE", "TIME", "DATETIME", "TIMESTAMP"};
const gchar* const TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_CHARACTER[4] = {
    "CHAR", "VARCHAR", "NCHAR", "NVARCHAR"};

// The adapter keeps no instance state of its own; the fillers reach the connection through
// connection_of.
struct _TarvexBrevaneSupportsDatabaseSQLServerAdapterPrivate {};

// Registers the adapter as a subtype of the base adapter type, so the base dispatchers reach the
// slots set in class setup.
TARVEX_DEFINE_TYPE(TarvexBrevaneSupportsDatabaseSQLServerAdapter,
                   tarvex_brevane_supports_database_sql_server_adapter,
                   TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_ADAPTER)

// ---------------------------------------------------------------------------
// Schemas and synonyms.

static void sql_server_adapter_fill_meta_schema(Base* base, MetaSchema* schema, gboolean deep,
                                                gboolean full, GError** error) {
  g_return_if_fail(schema != NULL);
  Self* self = reinterpret_cast<Self*>(base);
  // The schema is marked filled only at the very end, so an early return on any failed query
  // leaves it unfilled.
  if (is_filled(schema)) return;
  auto* connection = connection_of(self);
  // The schema name goes into every query below through sql::literal_body, inside an N'' literal.
  const std::string name = name_of(schema), database = database_of(schema);

  auto owner = dialect::run_query(
      connection,
      dialect::format(
          "SELECT SCHEMA_OWNER, DEFAULT_CHARACTER_SET_NAME FROM INFORMATION_SCHEMA.SCHEMATA "
          "WHERE SCHEMA_NAME = N'%s';",
          tarvex::sql::literal_body(name).c_str()),
      error);
  // A null result means the query failed and error is set; the fill stops here.
  if (!owner) return;
  // A schema with no SCHEMATA row keeps its owner and character set unset, and the fill still goes
  // on. Result::text takes the column first and then the row, so (1, 0) is the character set of
  // the first row.
  if (owner->rows() > 0) {
    set_attribute(schema, "OWNER", owner->text(0, 0));
    set_attribute(schema, "CHARACTER SET", owner->text(1, 0));
  }

  // The property is a sql_variant: read as text like every other comment.
  auto comment = dialect::run_query(
      connection,
      dialect::format(
          "SELECT CAST(value AS NVARCHAR(MAX)) AS value FROM sys.extended_properties WHERE "
          "name='MS_Description' AND class_desc='SCHEMA' AND major_id=SCHEMA_ID(N'%s')",
          tarvex::sql::literal_body(name).c_str()),
      error);
  if (!comment) return;
  // With no MS_Description property, any comment the schema already had is kept.
  if (comment->rows() > 0) set_comment(schema, comment->text(0, 0));

  // U, IT and S rows become tables and V rows become views, all built by name only and left
  // unfilled.
  auto objects = dialect::run_query(
      connection,
      dialect::format(
          "SELECT name, type FROM SYS.all_objects WHERE type in ('U', 'V', 'IT', 'S') AND "
          "SCHEMA_NAME(schema_id) = N'%s';",
          tarvex::sql::literal_body(name).c_str()),
      error);
  if (!objects) return;
  GeeArrayList* tables = tarvex_brevane_meta_model_meta_schema_get_tables(schema);
  GeeArrayList* views = tarvex_brevane_meta_model_meta_schema_get_views(schema);
  for (int i = 0; i < objects->rows(); i++) {
    const std::string object = objects->text(0, i);
    // The type column is char(2), so a view's code arrives as "V " and has to be trimmed before it
    // is compared.
    if (tarvex::text::trim(objects->text(1, i)) == "V") {
      // GRef adopts the reference that the constructor returns and drops it at the end of each
      // iteration.
      auto view = GRef<TarvexBrevaneMetaModelMetaView>::adopt(
          tarvex_brevane_meta_model_meta_view_new_with_names(database.c_str(), name.c_str(),
                                                             object.c_str()));
      append_to(views, view.get());
    } else {
      auto table = GRef<MetaTable>::adopt(tarvex_brevane_meta_model_meta_table_new_with_names(
          database.c_str(), name.c_str(), object.c_str()));
      append_to(tables, table.get());
    }
  }

  // Only a full fill lists routines and events, so a schema filled without full leaves both lists
  // as they were.
  if (full) {
    auto routines = dialect::run_query(
        connection,
        dialect::format(
            "SELECT name, type FROM SYS.all_objects WHERE type in ('AF', 'FN', 'FS', 'FT', "
            "'IF', 'TF', 'P', 'PC', 'X') AND SCHEMA_NAME(schema_id) = N'%s';",
            tarvex::sql::literal_body(name).c_str()),
        error);
    if (!routines) return;
    GeeArrayList* list = tarvex_brevane_meta_model_meta_schema_get_routines(schema);
    for (int i = 0; i < routines->rows(); i++) {
      const std::string routine = routines->text(0, i);
      GRef<GObject> item;
      // The trimmed code is checked against the function list; for example "FN " trims to FN and
      // gives a function, while "P " gives a procedure.
      if (in_list(TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_FUNCTION,
                  tarvex::text::trim(routines->text(1, i))))
        item = GRef<GObject>::adopt(G_OBJECT(tarvex_brevane_meta_model_meta_function_new_with_names(
            database.c_str(), name.c_str(), routine.c_str())));
      else
        item =
            GRef<GObject>::adopt(G_OBJECT(tarvex_brevane_meta_model_meta_procedure_new_with_names(
                database.c_str(), name.c_str(), routine.c_str())));
      append_to(list, item.get());
    }

    auto events = dialect::run_query(
        connection,
        dialect::format(
            "SELECT object_id, OBJECT_NAME(object_id) as event_name, type_desc, "
            "event_group_type_desc FROM sys.events WHERE OBJECT_SCHEMA_NAME(object_id) = "
            "N'%s';",
            tarvex::sql::literal_body(name).c_str()),
        error);
    if (!events) return;
    GeeArrayList* event_list = tarvex_brevane_meta_model_meta_schema_get_events(schema);
    for (int i = 0; i < events->rows(); i++) {
      // Only column 1, the event name, is used; the object id and the two descriptions are not
      // read.
      auto event = GRef<TarvexBrevaneMetaModelMetaEvent>::adopt(
          tarvex_brevane_meta_model_meta_event_new_with_names(database.c_str(), name.c_str(),
                                                              events->text(1, i).c_str()));
      append_to(event_list, event.get());
    }
  }

  // The three bulk fills run in order: tables, then views, then routines. The && stops at the
  // first one that fails, which returns before mark_filled.
  if (deep &&
      !(fill_schema_tables(self, schema, full, error) && fill_schema_views(self, schema, error) &&
        fill_schema_routines(self, schema, error)))
    return;
  mark_filled(schema);
}

// Fills a synonym's target and comment from a single catalog row matched by schema and synonym
// name.
static void fill_meta_synonym(Self* self, TarvexBrevaneMetaModelMetaSynonym* synonym,
                              GError** error) {
  g_return_if_fail(synonym != NULL);
  if (is_filled(synonym)) return;
  const std::string schema = schema_of(synonym), name = name_of(synonym);
  // The LEFT JOIN keeps a synonym that has no description, with a NULL comment column.
  auto rows = dialect::run_query(
      connection_of(self),
      dialect::format(
          "SELECT sy.base_object_name,CAST(ep.value AS NVARCHAR(MAX)) AS comment FROM "
          "sys.synonyms sy LEFT JOIN sys.extended_properties ep ON "
          "ep.major_id=sy.object_id AND ep.minor_id=0 AND ep.name='MS_Description' WHERE "
          "SCHEMA_NAME(sy.schema_id)=N'%s' AND sy.name=N'%s'",
          tarvex::sql::literal_body(schema).c_str(), tarvex::sql::literal_body(name).c_str()),
      error);
  if (!rows) return;
  // A result with no rows, or with more than one row, is reported as not found. The message uses
  // the bracketed schema and synonym names.
  if (rows->rows() != 1) {
    g_set_error(error, TARVEX_BREVANE_EXCEPTIONS_SQL_ERROR,
                TARVEX_BREVANE_EXCEPTIONS_SQL_ERROR_NOT_FOUND, "Synonym %s.%s not found.",
                tarvex::sql::bracketed(schema).c_str(), tarvex::sql::bracketed(name).c_str());
    return;
  }
  tarvex_brevane_meta_model_meta_synonym_set_target(synonym, rows->text(0, 0).c_str());
  // A NULL description leaves any comment the synonym already had.
  if (!rows->is_null(1, 0)) set_comment(synonym, rows->text(1, 0));
  mark_filled(synonym);
}

// ---------------------------------------------------------------------------
// Dispatch by kind.

template <typename T>
static T* as_class(MetaObject* object, GType type) {
  // When the object's class does not match its kind, the filler receives null; the fillers in
  // these files reject a null argument with g_return_if_fail.
  return G_TYPE_CHECK_INSTANCE_TYPE(object, type) ? reinterpret_cast<T*>(object) : nullptr;
}

static void sql_server_adapter_fill_meta_object(Base* base, MetaObject* meta_object, gboolean deep,
                                                gboolean full, GError** error) {
  g_return_if_fail(meta_object != NULL);
  MetaObject* object = meta_object;
  Self* self = reinterpret_cast<Self*>(base);
  // The kind, not the GType, chooses the filler; as_class then checks that the object's class
  // agrees with that kind.
  switch (tarvex_brevane_meta_model_meta_object_character(object)) {
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_DATABASE:
      tarvex_brevane_supports_database_adapter_fill_meta_database(
          base,
          as_class<TarvexBrevaneMetaModelMetaDatabase>(
              object, tarvex_brevane_meta_model_meta_database_get_type()),
          deep, full, error);
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_EVENT:
      tarvex_brevane_supports_database_adapter_fill_meta_event(
          base,
          as_class<TarvexBrevaneMetaModelMetaEvent>(
              object, tarvex_brevane_meta_model_meta_event_get_type()),
          error);
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_EXTERNAL:
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_FUNCTION:
    // External items, functions and procedures all go to fill_routine, which reads any routine
    // type code.
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_PROCEDURE:
      // The routine filler itself, not the fill_meta_function slot.
      fill_routine(self,
                   as_class<TarvexBrevaneMetaModelMetaRoutine>(
                       object, tarvex_brevane_meta_model_meta_routine_get_type()),
                   error);
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_ROLE:
      fill_role(self,
                as_class<TarvexBrevaneMetaModelMetaRole>(
                    object, tarvex_brevane_meta_model_meta_role_get_type()),
                error);
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_INDEX:
      tarvex_brevane_supports_database_adapter_fill_meta_index(
          base,
          as_class<TarvexBrevaneMetaModelMetaIndex>(
              object, tarvex_brevane_meta_model_meta_index_get_type()),
          error);
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SCHEMA:
      tarvex_brevane_supports_database_adapter_fill_meta_schema(
          base, as_class<MetaSchema>(object, tarvex_brevane_meta_model_meta_schema_get_type()),
          deep, full, error);
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SYNONYM:
      fill_meta_synonym(self,
                        as_class<TarvexBrevaneMetaModelMetaSynonym>(
                            object, tarvex_brevane_meta_model_meta_synonym_get_type()),
                        error);
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TABLE:
      tarvex_brevane_supports_database_adapter_fill_meta_table(
          base, as_class<MetaTable>(object, tarvex_brevane_meta_model_meta_table_get_type()), full,
          error);
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TRIGGER:
      tarvex_brevane_supports_database_adapter_fill_meta_trigger(
          base,
          as_class<TarvexBrevaneMetaModelMetaTrigger>(
              object, tarvex_brevane_meta_model_meta_trigger_get_type()),
          error);
      break;
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_USER: {
      auto* user = as_class<TarvexBrevaneMetaModelMetaUser>(
          object, tarvex_brevane_meta_model_meta_user_get_type());
      // A null user gives a null scope; g_strcmp0 accepts null, so the user then goes to the base
      // user filler.
      const gchar* scope = user ? tarvex_brevane_meta_model_meta_relation_get_scope(
                                      reinterpret_cast<TarvexBrevaneMetaModelMetaRelation*>(user))
                                : nullptr;
      // Logins (scope "server") have a filler of their own.
      if (g_strcmp0(scope, "server") == 0)
        fill_login(self, user, error);
      else
        tarvex_brevane_supports_database_adapter_fill_meta_user(base, user, error);
      break;
    }
    case TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_VIEW:
      tarvex_brevane_supports_database_adapter_fill_meta_view(
          base,
          as_class<TarvexBrevaneMetaModelMetaView>(object,
                                                   tarvex_brevane_meta_model_meta_view_get_type()),
          error);
      break;
    // Any other kind is left untouched, and no error is set.
    default:
      break;
  }
}

// ---------------------------------------------------------------------------

static void tarvex_brevane_supports_database_sql_server_adapter_class_setup(
    TarvexBrevaneSupportsDatabaseSQLServerAdapterClass* klass) {
  // The setup helpers run after these two assignments, so any slot they set takes effect over the
  // ones above.
  auto* base = reinterpret_cast<TarvexBrevaneSupportsDatabaseAdapterClass*>(klass);
  base->fill_meta_schema = sql_server_adapter_fill_meta_schema;
  base->fill_meta_object = sql_server_adapter_fill_meta_object;
  setup_table_fillers(klass);
  setup_database_fillers(klass);
  setup_object_fillers(klass);
  setup_principal_fillers(klass);
}

Self* tarvex_brevane_supports_database_sql_server_adapter_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* connection) {
  // A null connection returns null without constructing anything; otherwise construction is left
  // entirely to the base adapter.
  g_return_val_if_fail(connection != NULL, nullptr);
  return reinterpret_cast<Self*>(
      tarvex_brevane_supports_database_adapter_construct(object_type, connection));
}

Self* tarvex_brevane_supports_database_sql_server_adapter_new(
    TarvexBrevaneContractsDatabaseIConnection* connection) {
  return tarvex_brevane_supports_database_sql_server_adapter_construct(
      TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_SQL_SERVER_ADAPTER, connection);
}

void tarvex_brevane_supports_database_sql_server_adapter_load_relation(
    Self* self, TarvexBrevaneMetaModelMetaUser* user, GError** error) {
  // Dispatches through the class slot, so a subclass that overrides load_relation is called
  // instead.
  tarvex::call_slot<&TarvexBrevaneSupportsDatabaseSQLServerAdapterClass::load_relation>(self, user,
                                                                                        error);
}

// Each expansion defines a public function named after a class slot; it calls that slot with the
// table and returns the slot's result.
#define DEFINE_PART_INVOKER(op)                                                                    \
  MetaTable* tarvex_brevane_supports_database_sql_server_adapter_##op(                             \
      Self* self, MetaTable* table, GError** error) {                                              \
    return tarvex::call_slot<&TarvexBrevaneSupportsDatabaseSQLServerAdapterClass::op>(self, table, \
                                                                                      error);      \
  }

DEFINE_PART_INVOKER(fill_schema_table_trigger)
DEFINE_PART_INVOKER(fill_schema_table_check)
DEFINE_PART_INVOKER(fill_schema_table_unique)

gchar* tarvex_brevane_supports_database_sql_server_adapter_get_type_name(Self* self,
                                                                         const gchar* type) {
  g_return_val_if_fail(self != NULL, nullptr);
  g_return_val_if_fail(type != NULL, nullptr);
  // The code is trimmed first, so padded char(2) codes such as "PC " match "PC" and give
  // PROCEDURE.
  const std::string code = tarvex::text::trim(type);
  for (const char* c : {"AF", "FN", "FS", "FT", "IF", "TF"})
    if (code == c) return g_strdup("FUNCTION");
  for (const char* c : {"P", "PC", "X", "RF"})
    if (code == c) return g_strdup("PROCEDURE");
  for (const char* c : {"TT", "IT", "U"})
    if (code == c) return g_strdup("TABLE");
  if (code == "V") return g_strdup("VIEW");
  // An unrecognised code is logged and gives an empty string. The caller owns every returned
  // string and frees it with g_free.
  g_debug("adapter:1815: %s is unknown", type);
  return g_strdup("");
}
