// The connection a host creates to talk to Microsoft SQL Server: a
// ConnectionImpl over the SQL Server provider that creates the SQL Server
// dialect objects and, after every successful open, reads the server version
// and picks the explorer and adapter that suit it.
//
// A host creates one with new, opens it with open or open_async, and uses the IConnection functions
// (iconnection.h).
#pragma once

#include <glib-object.h>

#include "brevane/database/connection_impl.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_SQL_SERVER_CONNECTION \
  (tarvex_brevane_supports_database_sql_server_connection_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseSQLServerConnection,
                                       tarvex_brevane_supports_database_sql_server_connection,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, SQL_SERVER_CONNECTION,
                                       TarvexBrevaneSupportsDatabaseConnectionImpl)

struct _TarvexBrevaneSupportsDatabaseSQLServerConnectionClass {
  TarvexBrevaneSupportsDatabaseConnectionImplClass parent_class;
};

// A new connection with its own SQL Server provider; not open.
/**
 * tarvex_brevane_supports_database_sql_server_connection_new:
 *
 * Creates a closed SQL Server connection with its own SQL Server provider. A host opens it with
 * open() or open_async() and a server description, runs statements through it, hands it to the
 * flows (compare, synchronisation, transfer, import) and closes it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerConnection*
tarvex_brevane_supports_database_sql_server_connection_new(void);
/**
 * tarvex_brevane_supports_database_sql_server_connection_construct:
 * @object_type: the type to make, the SQL Server connection class or a subclass
 *
 * Creates a closed SQL Server connection of @object_type with its own provider; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerConnection*
tarvex_brevane_supports_database_sql_server_connection_construct(GType object_type);

G_END_DECLS
