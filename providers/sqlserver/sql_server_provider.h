// SQLServerProvider: the SQL Server driver over FreeTDS db-lib. One provider
// holds at most one login; every failing db-lib call becomes a "TDSDB" error
// carrying the messages its handlers queued since the command began.
//
// A host normally uses a SQL Server connection (sql_server_connection.h), which makes its provider;
// the provider's functions are those of IProvider (provider.h).
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"
#include "providers/contracts/provider.h"
#include "providers/sqlserver/isql_server_error.h"
#include "providers/sqlserver/tds_user_data.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_SUPPORTS_TYPE_SQL_SERVER_PROVIDER \
  (tarvex_providers_supports_sql_server_provider_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersSupportsSQLServerProvider,
                                       tarvex_providers_supports_sql_server_provider,
                                       TARVEX_PROVIDERS_SUPPORTS, SQL_SERVER_PROVIDER, GObject)

struct _TarvexProvidersSupportsSQLServerProviderClass {
  GObjectClass parent_class;
};

/**
 * tarvex_providers_supports_sql_server_provider_new:
 *
 * Creates a SQL Server provider holding no login. A host normally opens connections through the
 * connection layer, which makes its provider; one that drives the provider itself calls open() with
 * a server description, runs statements, and closes it. Calls on one provider are serialised by its
 * lock, except the reading of a reader it returned.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersSupportsSQLServerProvider*
tarvex_providers_supports_sql_server_provider_new(void);
/**
 * tarvex_providers_supports_sql_server_provider_construct:
 * @object_type: the type to make, the provider class or a subclass
 *
 * Creates a SQL Server provider of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersSupportsSQLServerProvider*
tarvex_providers_supports_sql_server_provider_construct(GType object_type);

/**
 * tarvex_providers_supports_sql_server_provider_tds_error_handler:
 * @dbproc: (nullable): the DBPROCESS* the report belongs to
 * @severity: db-lib's severity of the error
 * @dberr: db-lib's error number
 * @oserr: the operating system's error number, or 0
 * @dberrstr: (nullable): db-lib's text of the error
 * @oserrstr: (nullable): the operating system's text of the error
 *
 * The db-lib error handler every provider installs for the process (dberrhandle). It queues the
 * report for the login it belongs to, where the failing call turns it into its GError, and logs it
 * at debug level.
 *
 * Returns: db-lib's INT_CANCEL or, for a first timeout of a command, INT_TIMEOUT
 */
TARVEX_EXPORT gint tarvex_providers_supports_sql_server_provider_tds_error_handler(
    gpointer dbproc, gint severity, gint dberr, gint oserr, const gchar* dberrstr,
    const gchar* oserrstr);
/**
 * tarvex_providers_supports_sql_server_provider_tds_message_handler:
 * @dbproc: (nullable): the DBPROCESS* the message belongs to
 * @msgno: the server's message number
 * @msgstate: the message's state
 * @severity: the message's severity; 10 and less is informational
 * @msgtext: (nullable): the message's text
 * @srvname: (nullable): the server's name
 * @procname: (nullable): the procedure that raised it
 * @line: the line of the batch or procedure
 *
 * The db-lib message handler every provider installs for the process (dbmsghandle). It queues the
 * server's message for the login it belongs to and logs it at debug level; informational messages
 * (a change of database or language) only explain a failure that brings no error of its own.
 *
 * Returns: 0, as db-lib expects
 */
TARVEX_EXPORT gint tarvex_providers_supports_sql_server_provider_tds_message_handler(
    gpointer dbproc, gint msgno, gint msgstate, gint severity, const gchar* msgtext,
    const gchar* srvname, const gchar* procname, gint line);

G_END_DECLS
