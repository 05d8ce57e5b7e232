// The explorer for servers of major version 10 and lower, whose catalog
// views lack columns of the current lists: replaces twelve lists of
// SQLServerExplorer and inherits the rest.
//
// The connection chooses it after an open; a host uses it through explorer().
#pragma once

#include "brevane/database/sqlserver/sql_server_explorer.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_SQL_SERVER_EXPLORER_V10X \
  (tarvex_brevane_supports_database_sql_server_explorer_v10x_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseSQLServerExplorerV10x,
                                       tarvex_brevane_supports_database_sql_server_explorer_v10x,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, SQL_SERVER_EXPLORER_V10X,
                                       TarvexBrevaneSupportsDatabaseSQLServerExplorer)

struct _TarvexBrevaneSupportsDatabaseSQLServerExplorerV10xClass {
  TarvexBrevaneSupportsDatabaseSQLServerExplorerClass parent_class;
};

/**
 * tarvex_brevane_supports_database_sql_server_explorer_v10x_new:
 * @conn: the connection whose server is listed; kept without a reference
 *
 * Creates the SQL Server explorer for servers of version 10 (2008 R2) and lower, whose catalog
 * lacks later columns. The connection chooses it after an open.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerExplorerV10x*
tarvex_brevane_supports_database_sql_server_explorer_v10x_new(
    TarvexBrevaneContractsDatabaseIConnection* conn);
/**
 * tarvex_brevane_supports_database_sql_server_explorer_v10x_construct:
 * @object_type: the type to make, the class or a subclass
 * @conn: the connection whose server is listed; kept without a reference
 *
 * Creates a version-10 SQL Server explorer of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerExplorerV10x*
tarvex_brevane_supports_database_sql_server_explorer_v10x_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* conn);

G_END_DECLS
