// The adapter for servers of major version 10 and lower, whose catalog
// views lack columns that the current adapter reads: replaces the database,
// function, user and table-trigger fillers of SQLServerAdapter and inherits
// the rest.
//
// The connection chooses it after an open; a host uses it through adapter().
#pragma once

#include "brevane/database/sqlserver/sql_server_adapter.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_SQL_SERVER_ADAPTER_V10X \
  (tarvex_brevane_supports_database_sql_server_adapter_v10x_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseSQLServerAdapterV10x,
                                       tarvex_brevane_supports_database_sql_server_adapter_v10x,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, SQL_SERVER_ADAPTER_V10X,
                                       TarvexBrevaneSupportsDatabaseSQLServerAdapter)

struct _TarvexBrevaneSupportsDatabaseSQLServerAdapterV10xClass {
  TarvexBrevaneSupportsDatabaseSQLServerAdapterClass parent_class;
};

/**
 * tarvex_brevane_supports_database_sql_server_adapter_v10x_new:
 * @connection: the connection whose server the adapter reads; kept without a reference
 *
 * Creates the SQL Server adapter for servers of version 10 (2008 R2) and lower, whose catalog lacks
 * later columns. The connection chooses it after an open.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerAdapterV10x*
tarvex_brevane_supports_database_sql_server_adapter_v10x_new(
    TarvexBrevaneContractsDatabaseIConnection* connection);
/**
 * tarvex_brevane_supports_database_sql_server_adapter_v10x_construct:
 * @object_type: the type to make, the class or a subclass
 * @connection: the connection whose server the adapter reads; kept without a reference
 *
 * Creates a version-10 SQL Server adapter of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerAdapterV10x*
tarvex_brevane_supports_database_sql_server_adapter_v10x_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* connection);

G_END_DECLS
