// The SQL Server adapter: fills meta-model objects from the catalog views of
// the connection's current database.
//
// Every filler that honours the object data "FILLED" returns at once when
// the object carries it and sets it once it ran to the end without an
// error; MetaObject.reset removes it. A query error stops the filler and
// goes to the caller; what was written before stays on the object.
//
// A host uses it through the connection's adapter() and the IAdaptable functions.
#pragma once

#include "brevane/database/adapter.h"
#include "brevane/model/meta_relation.h"
#include "brevane/model/meta_table.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_SQL_SERVER_ADAPTER \
  (tarvex_brevane_supports_database_sql_server_adapter_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseSQLServerAdapter,
                                       tarvex_brevane_supports_database_sql_server_adapter,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, SQL_SERVER_ADAPTER,
                                       TarvexBrevaneSupportsDatabaseAdapter)

struct _TarvexBrevaneSupportsDatabaseSQLServerAdapterClass {
  TarvexBrevaneSupportsDatabaseAdapterClass parent_class;
  // A user's role memberships into its relations map.
  void (*load_relation)(TarvexBrevaneSupportsDatabaseSQLServerAdapter* self,
                        TarvexBrevaneMetaModelMetaUser* user, GError** error);
  // Parts of a table fill: each appends to the table's lists and returns the
  // table (a new reference), or NULL with the error set.
  TarvexBrevaneMetaModelMetaTable* (*fill_schema_table_trigger)(
      TarvexBrevaneSupportsDatabaseSQLServerAdapter* self, TarvexBrevaneMetaModelMetaTable* table,
      GError** error);
  TarvexBrevaneMetaModelMetaTable* (*fill_schema_table_check)(
      TarvexBrevaneSupportsDatabaseSQLServerAdapter* self, TarvexBrevaneMetaModelMetaTable* table,
      GError** error);
  TarvexBrevaneMetaModelMetaTable* (*fill_schema_table_unique)(
      TarvexBrevaneSupportsDatabaseSQLServerAdapter* self, TarvexBrevaneMetaModelMetaTable* table,
      GError** error);
};

// Executors that are keywords of EXECUTE AS, not user names.
TARVEX_EXPORT extern const gchar* const
    TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_USER_LIST_INTERNAL[3];
// sys.objects type codes of table-valued functions, and of all functions.
TARVEX_EXPORT extern const gchar* const
    TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_TABLE_FUNCTION[3];
TARVEX_EXPORT extern const gchar* const
    TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_FUNCTION[6];
TARVEX_EXPORT extern const gchar* const
    TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_FLOATS[3];
// Types whose catalog precision and scale are their length and scale.
TARVEX_EXPORT extern const gchar* const
    TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_NUMERIC[2];
// Types whose catalog scale is kept as the column's scale.
TARVEX_EXPORT extern const gchar* const
    TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_DATETIME[4];
TARVEX_EXPORT extern const gchar* const
    TARVEX_BREVANE_SUPPORTS_DATABASE_SQL_SERVER_ADAPTER_TYPE_LIST_CHARACTER[4];

/**
 * tarvex_brevane_supports_database_sql_server_adapter_new:
 * @connection: the connection whose server the adapter reads; kept without a reference
 *
 * Creates the SQL Server adapter for servers of version 11 (2012) and later. A host uses the one
 * the connection hands out (adapter()), which after an open suits the server's version.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerAdapter*
tarvex_brevane_supports_database_sql_server_adapter_new(
    TarvexBrevaneContractsDatabaseIConnection* connection);
/**
 * tarvex_brevane_supports_database_sql_server_adapter_construct:
 * @object_type: the type to make, the SQL Server adapter class or a subclass
 * @connection: the connection whose server the adapter reads; kept without a reference
 *
 * Creates a SQL Server adapter of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerAdapter*
tarvex_brevane_supports_database_sql_server_adapter_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* connection);

/**
 * tarvex_brevane_supports_database_sql_server_adapter_load_relation:
 * @user: the user whose role relations are read
 *
 * Fills a user's role memberships from the catalog. Blocks for the catalog queries it runs on the
 * connection. A query error stops it and sets @error; what was filled before stays on the object.
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_sql_server_adapter_load_relation(
    TarvexBrevaneSupportsDatabaseSQLServerAdapter* self, TarvexBrevaneMetaModelMetaUser* user,
    GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_adapter_fill_schema_table_trigger:
 * @table: the table whose triggers are read
 *
 * Fills a table's triggers from the catalog. Blocks for the catalog queries it runs on the
 * connection. A query error stops it and sets @error; what was filled before stays on the object.
 *
 * Returns: (transfer full): @table with a new reference, dropped with g_object_unref(); %NULL with
 *   @error set on failure
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTable*
tarvex_brevane_supports_database_sql_server_adapter_fill_schema_table_trigger(
    TarvexBrevaneSupportsDatabaseSQLServerAdapter* self, TarvexBrevaneMetaModelMetaTable* table,
    GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_adapter_fill_schema_table_check:
 * @table: the table whose check constraints are read
 *
 * Fills a table's check constraints from the catalog. Blocks for the catalog queries it runs on the
 * connection. A query error stops it and sets @error; what was filled before stays on the object.
 *
 * Returns: (transfer full): @table with a new reference, dropped with g_object_unref(); %NULL with
 *   @error set on failure
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTable*
tarvex_brevane_supports_database_sql_server_adapter_fill_schema_table_check(
    TarvexBrevaneSupportsDatabaseSQLServerAdapter* self, TarvexBrevaneMetaModelMetaTable* table,
    GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_adapter_fill_schema_table_unique:
 * @table: the table whose unique constraints are read
 *
 * Fills a table's unique constraints from the catalog. Blocks for the catalog queries it runs on
 * the connection. A query error stops it and sets @error; what was filled before stays on the
 * object.
 *
 * Returns: (transfer full): @table with a new reference, dropped with g_object_unref(); %NULL with
 *   @error set on failure
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTable*
tarvex_brevane_supports_database_sql_server_adapter_fill_schema_table_unique(
    TarvexBrevaneSupportsDatabaseSQLServerAdapter* self, TarvexBrevaneMetaModelMetaTable* table,
    GError** error);
// The storage options, change tracking, identity and comment of a table.
/**
 * tarvex_brevane_supports_database_sql_server_adapter_fill_schema_table_options:
 * @table: the table whose options are read
 *
 * Fills a table's general options, storage spaces and partitions from the catalog. Blocks for the
 * catalog queries it runs on the connection. A query error stops it and sets @error; what was
 * filled before stays on the object.
 *
 * Returns: (transfer full): @table with a new reference, dropped with g_object_unref(); %NULL with
 *   @error set on failure
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTable*
tarvex_brevane_supports_database_sql_server_adapter_fill_schema_table_options(
    TarvexBrevaneSupportsDatabaseSQLServerAdapter* self, TarvexBrevaneMetaModelMetaTable* table,
    GError** error);
// The kind name ("FUNCTION", "PROCEDURE", "TABLE", "VIEW") of a sys.objects
// type code; the empty text for other codes.
/**
 * tarvex_brevane_supports_database_sql_server_adapter_get_type_name:
 * @type: a sys.objects type code, such as "U", "V", "P" or "FN"
 *
 * The kind of object a catalog type code stands for: "TABLE", "VIEW", "PROCEDURE" or "FUNCTION"; ""
 * for any other code.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_sql_server_adapter_get_type_name(
    TarvexBrevaneSupportsDatabaseSQLServerAdapter* self, const gchar* type);

G_END_DECLS
