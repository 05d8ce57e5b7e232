// The T-SQL texts of the SQL Server dialect: the connection string handed to
// the provider, catalog listings, detail queries, routine calls, grants,
// renames, drops, paging and filter expressions. Names placed inside
// brackets have "]" doubled, texts placed inside quotes have "'" doubled.
//
// A host uses it through the connection's statement() and the IStatement functions.
#pragma once

#include <glib-object.h>

#include "brevane/database/statement.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_SQL_SERVER_STATEMENT \
  (tarvex_brevane_supports_database_sql_server_statement_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseSQLServerStatement,
                                       tarvex_brevane_supports_database_sql_server_statement,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, SQL_SERVER_STATEMENT,
                                       TarvexBrevaneSupportsDatabaseStatement)

struct _TarvexBrevaneSupportsDatabaseSQLServerStatementClass {
  TarvexBrevaneSupportsDatabaseStatementClass parent_class;
};

/**
 * tarvex_brevane_supports_database_sql_server_statement_new:
 * @connection: the connection the writer belongs to; kept without a reference
 *
 * Creates the SQL Server statement writer: the T-SQL texts of listings, renames, drops and row
 * changes, names bracketed and texts written as N'...' literals. A host uses the one the connection
 * hands out (statement()).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerStatement*
tarvex_brevane_supports_database_sql_server_statement_new(
    TarvexBrevaneContractsDatabaseIConnection* connection);
/**
 * tarvex_brevane_supports_database_sql_server_statement_construct:
 * @object_type: the type to make, the class or a subclass
 * @connection: the connection the writer belongs to; kept without a reference
 *
 * Creates a SQL Server statement writer of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerStatement*
tarvex_brevane_supports_database_sql_server_statement_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* connection);

G_END_DECLS
