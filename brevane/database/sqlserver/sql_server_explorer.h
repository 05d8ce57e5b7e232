// The SQL Server explorer: lists a server's objects of one kind as table
// models with translated column titles (one catalog query each, run in the
// connection's current database), and enables or disables logins.
//
// One class operation per list; a subclass replaces lists whose catalog
// columns its servers lack (see sql_server_explorer_v10x.h).
//
// A host uses it through the connection's explorer() and load_objects.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/iconnection.h"
#include "brevane/contracts/iexplorable.h"
#include "common/tarvex-export.h"
#include "providers/contracts/table_model.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_SQL_SERVER_EXPLORER \
  (tarvex_brevane_supports_database_sql_server_explorer_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseSQLServerExplorer,
                                       tarvex_brevane_supports_database_sql_server_explorer,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, SQL_SERVER_EXPLORER,
                                       GObject)

struct _TarvexBrevaneSupportsDatabaseSQLServerExplorerClass {
  GObjectClass parent_class;
  TarvexProvidersContractsTableModel* (*load_tables)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_views)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_routines)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_functions)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_procedures)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_indexes)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_roles_server)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_roles_database)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_roles_application)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_logins)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_users)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_tablespaces)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_events)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_triggers)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_databases)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_schemas)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_assemblys)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_devices)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_endpoints)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_servers)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_statisticses)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_synonyms)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_sequences)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_types)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_partition_function)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
  TarvexProvidersContractsTableModel* (*load_partition_scheme)(
      TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
};

/**
 * tarvex_brevane_supports_database_sql_server_explorer_new:
 * @conn: the connection whose server is listed; kept without a reference (the connection owns its
 *   explorer)
 *
 * Creates the SQL Server explorer for servers of version 11 (2012) and later. A host uses the one
 * the connection hands out (explorer()), which after an open suits the server's version.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerExplorer*
tarvex_brevane_supports_database_sql_server_explorer_new(
    TarvexBrevaneContractsDatabaseIConnection* conn);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_construct:
 * @object_type: the type to make, the explorer class or a subclass
 * @conn: the connection whose server is listed; kept without a reference
 *
 * Creates a SQL Server explorer of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerExplorer*
tarvex_brevane_supports_database_sql_server_explorer_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* conn);

/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_tables:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the schema's tables with their row counts, lock escalation, temporal kind and dates as a
 * table model with translated column titles, from one catalog query in the connection's current
 * database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_tables(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_views:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the schema's views as a table model with translated column titles, from one catalog query
 * in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_views(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_routines:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the schema's procedures and functions as a table model with translated column titles, from
 * one catalog query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_routines(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_functions:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the schema's functions as a table model with translated column titles, from one catalog
 * query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_functions(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_procedures:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the schema's procedures as a table model with translated column titles, from one catalog
 * query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_procedures(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_indexes:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the indexes of the schema's tables as a table model with translated column titles, from one
 * catalog query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_indexes(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_roles_server:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the server roles as a table model with translated column titles, from one catalog query in
 * the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_roles_server(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_roles_database:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the database roles as a table model with translated column titles, from one catalog query
 * in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_roles_database(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_roles_application:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the application roles as a table model with translated column titles, from one catalog
 * query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_roles_application(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_logins:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the server's logins as a table model with translated column titles, from one catalog query
 * in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_logins(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_users:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the database users as a table model with translated column titles, from one catalog query
 * in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_users(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_tablespaces:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the database's filegroups and other data spaces as a table model with translated column
 * titles, from one catalog query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_tablespaces(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_events:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the events of the schema as a table model with translated column titles, from one catalog
 * query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_events(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_triggers:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the schema's triggers as a table model with translated column titles, from one catalog
 * query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_triggers(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_databases:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the server's databases with their compatibility level, collation and access as a table
 * model with translated column titles, from one catalog query in the connection's current database.
 * Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_databases(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_schemas:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the database's schemas as a table model with translated column titles, from one catalog
 * query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_schemas(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_assemblys:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the database's assemblies as a table model with translated column titles, from one catalog
 * query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_assemblys(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_devices:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the server's backup devices as a table model with translated column titles, from one
 * catalog query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_devices(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_endpoints:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the server's endpoints as a table model with translated column titles, from one catalog
 * query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_endpoints(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_servers:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the linked servers as a table model with translated column titles, from one catalog query
 * in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_servers(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_statisticses:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the statistics of the schema's tables as a table model with translated column titles, from
 * one catalog query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_statisticses(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_synonyms:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the schema's synonyms as a table model with translated column titles, from one catalog
 * query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_synonyms(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_sequences:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the schema's sequences as a table model with translated column titles, from one catalog
 * query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_sequences(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_types:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the schema's user-defined types as a table model with translated column titles, from one
 * catalog query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_types(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_partition_function:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the database's partition functions as a table model with translated column titles, from one
 * catalog query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_partition_function(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_load_partition_scheme:
 * @schema: the schema to list in, for lists of a schema's objects; ignored by the others
 *
 * Lists the database's partition schemes as a table model with translated column titles, from one
 * catalog query in the connection's current database. Blocks for the query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_sql_server_explorer_load_partition_scheme(
    TarvexBrevaneSupportsDatabaseSQLServerExplorer* self, const gchar* schema, GError** error);

G_END_DECLS
