// Lists a server's objects of one kind for the host, and runs the object
// tree's administrative commands.
//
// A host gets the explorer from a connection (explorer()) and lists objects for its tree with
// load_objects.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"
#include "providers/contracts/data_type.h"
#include "providers/contracts/table_model.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsDatabaseIExplorable TarvexBrevaneContractsDatabaseIExplorable;
typedef struct _TarvexBrevaneContractsDatabaseIExplorableIface
    TarvexBrevaneContractsDatabaseIExplorableIface;

struct _TarvexBrevaneContractsDatabaseIExplorableIface {
  GTypeInterface parent_iface;
  TarvexProvidersContractsTableModel* (*load_objects)(
      TarvexBrevaneContractsDatabaseIExplorable* self, TarvexProvidersContractsDBObject kind,
      const gchar* database, const gchar* schema, const gchar* extra_data, GError** error);
  void (*exec_command)(TarvexBrevaneContractsDatabaseIExplorable* self,
                       TarvexProvidersContractsDBObject kind, const gchar* database,
                       const gchar* schema, const gchar* object, const gchar* extra_data,
                       const gchar* command, GError** error);
};

#define TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IEXPLORABLE \
  (tarvex_brevane_contracts_database_iexplorable_get_type())
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IEXPLORABLE(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IEXPLORABLE, \
                              TarvexBrevaneContractsDatabaseIExplorable))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IS_IEXPLORABLE(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IEXPLORABLE))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IEXPLORABLE_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IEXPLORABLE, \
                                 TarvexBrevaneContractsDatabaseIExplorableIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_database_iexplorable_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsDatabaseIExplorable, g_object_unref)
/**
 * tarvex_brevane_contracts_database_iexplorable_load_objects:
 * @kind: the kind of object to list (databases, schemas, tables, views, routines, users, logins,
 *   roles and the rest)
 * @database: the database to list in
 * @schema: the schema to list in, "" where the kind has none
 * @extra_data: a further choice some kinds take (a user's scope: "server" for logins); "" for none
 *
 * Lists the server's objects of one kind as a table model for the host's object tree: one row per
 * object. A kind the dialect has no list of gives an empty model. Blocks for the catalog query.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_contracts_database_iexplorable_load_objects(
    TarvexBrevaneContractsDatabaseIExplorable* self, TarvexProvidersContractsDBObject kind,
    const gchar* database, const gchar* schema, const gchar* extra_data, GError** error);
/**
 * tarvex_brevane_contracts_database_iexplorable_exec_command:
 * @kind: the kind of object the command is for
 * @database: the database of the object
 * @schema: the schema of the object, "" for none
 * @object: the object's name
 * @extra_data: the object's scope or other detail ("server" for a login)
 * @command: the command, such as "enable" or "disable" for a SQL Server login
 *
 * Runs an administrative command of the object tree on one object (for SQL Server: enabling or
 * disabling a login). A command the dialect does not know does nothing. Blocks for the round trip;
 * a failure sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iexplorable_exec_command(
    TarvexBrevaneContractsDatabaseIExplorable* self, TarvexProvidersContractsDBObject kind,
    const gchar* database, const gchar* schema, const gchar* object, const gchar* extra_data,
    const gchar* command, GError** error);

G_END_DECLS
