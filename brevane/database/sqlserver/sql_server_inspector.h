// The SQL Server inspector: maps native type names to DataType and back,
// gives the default literal of a type, and answers the option lists of the
// host's editors (keywords, translated labels, catalog queries for the caller
// to run, code templates). It never queries the server.
//
// A host uses it through the connection's inspector() and the IInspectable functions.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/db_meta_type.h"
#include "brevane/contracts/iconnection.h"
#include "brevane/contracts/iinspectable.h"
#include "common/tarvex-export.h"
#include "providers/contracts/data_type.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_SQL_SERVER_INSPECTOR \
  (tarvex_brevane_supports_database_sql_server_inspector_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseSQLServerInspector,
                                       tarvex_brevane_supports_database_sql_server_inspector,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, SQL_SERVER_INSPECTOR,
                                       GObject)

struct _TarvexBrevaneSupportsDatabaseSQLServerInspectorClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_supports_database_sql_server_inspector_new:
 * @conn: the connection the inspector belongs to; kept without a reference, not used
 *
 * Creates the SQL Server inspector: the type names, defaults and option lists of T-SQL for the
 * host's editors. A host uses the one the connection hands out (inspector()).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerInspector*
tarvex_brevane_supports_database_sql_server_inspector_new(
    TarvexBrevaneContractsDatabaseIConnection* conn);
/**
 * tarvex_brevane_supports_database_sql_server_inspector_construct:
 * @object_type: the type to make, the inspector class or a subclass
 * @conn: the connection the inspector belongs to; kept without a reference
 *
 * Creates a SQL Server inspector of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerInspector*
tarvex_brevane_supports_database_sql_server_inspector_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* conn);

G_END_DECLS
