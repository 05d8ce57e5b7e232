// A database connection: hands out its dialect objects, opens and closes,
// runs SQL texts synchronously and asynchronously, drives transactions and
// reports its status and server version. Signals "opened" and "closed" carry
// the connection.
//
// `flags` is handed through to the provider unchanged; callers pass 0.
// A result of `execute` is a TableModel (a statement with rows) or a
// ValueUInt64 (the affected-row count of one without), in batch order.
//
// A host creates a dialect's connection (sql_server_connection.h), opens it with a server
// description, runs statements and fills meta objects through it, hands it to the flows (compare,
// synchronisation, transfer, import), and closes it.
//
// The calls on one connection, synchronous or asynchronous (open, reopen and close included),
// reach the server in the order the host made them, one batch at a time, and the callbacks of the
// asynchronous ones run on the caller's main context in that order; no call waits for the host's
// main loop to reach the server (connection_impl.h, "Order of calls").
#pragma once

#include <gio/gio.h>

#include "brevane/contracts/db_status.h"
#include "brevane/contracts/iadaptable.h"
#include "brevane/contracts/ibuildable.h"
#include "brevane/contracts/icachable.h"
#include "brevane/contracts/iexplorable.h"
#include "brevane/contracts/iformattable.h"
#include "brevane/contracts/iinspectable.h"
#include "brevane/contracts/istatement.h"
#include "common/tarvex-export.h"
#include "providers/contracts/provider.h"
#include "providers/contracts/server.h"
#include "providers/contracts/table_model.h"
#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsDatabaseIConnection TarvexBrevaneContractsDatabaseIConnection;
typedef struct _TarvexBrevaneContractsDatabaseIConnectionIface
    TarvexBrevaneContractsDatabaseIConnectionIface;

struct _TarvexBrevaneContractsDatabaseIConnectionIface {
  GTypeInterface parent_iface;
  TarvexBrevaneContractsDatabaseIAdaptable* (*adapter)(
      TarvexBrevaneContractsDatabaseIConnection* self);
  TarvexBrevaneContractsDatabaseIBuildable* (*builder)(
      TarvexBrevaneContractsDatabaseIConnection* self);
  TarvexBrevaneContractsDatabaseIExplorable* (*explorer)(
      TarvexBrevaneContractsDatabaseIConnection* self);
  TarvexBrevaneContractsDatabaseIInspectable* (*inspector)(
      TarvexBrevaneContractsDatabaseIConnection* self);
  TarvexBrevaneContractsDatabaseIStatement* (*statement)(
      TarvexBrevaneContractsDatabaseIConnection* self);
  TarvexBrevaneContractsDatabaseIFormattable* (*formatter)(
      TarvexBrevaneContractsDatabaseIConnection* self);
  TarvexBrevaneContractsDatabaseICachable* (*cache)(
      TarvexBrevaneContractsDatabaseIConnection* self);
  void (*open)(TarvexBrevaneContractsDatabaseIConnection* self,
               TarvexProvidersContractsServer* server, GObject* context, GError** error);
  void (*reopen)(TarvexBrevaneContractsDatabaseIConnection* self, GError** error);
  void (*open_async)(TarvexBrevaneContractsDatabaseIConnection* self,
                     TarvexProvidersContractsServer* server, GObject* context,
                     GAsyncReadyCallback callback, gpointer user_data);
  void (*open_finish)(TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result,
                      GError** error);
  void (*reopen_async)(TarvexBrevaneContractsDatabaseIConnection* self,
                       GAsyncReadyCallback callback, gpointer user_data);
  void (*reopen_finish)(TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result,
                        GError** error);
  void (*close)(TarvexBrevaneContractsDatabaseIConnection* self, GError** error);
  void (*execute_no_query_async)(TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql,
                                 GAsyncReadyCallback callback, gpointer user_data);
  gint (*execute_no_query_finish)(TarvexBrevaneContractsDatabaseIConnection* self,
                                  GAsyncResult* result, GError** error);
  gint (*execute_no_query)(TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql,
                           guint32 flags, GError** error);
  void (*execute_as_model_async)(TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql,
                                 GAsyncReadyCallback callback, gpointer user_data);
  TarvexProvidersContractsTableModel* (*execute_as_model_finish)(
      TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error);
  TarvexProvidersContractsTableModel* (*execute_as_model)(
      TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, guint32 flags,
      GError** error);
  void (*execute_as_scalar_async)(TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql,
                                  GAsyncReadyCallback callback, gpointer user_data);
  TarvexProvidersContractsValueObject* (*execute_as_scalar_finish)(
      TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error);
  TarvexProvidersContractsValueObject* (*execute_as_scalar)(
      TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, guint32 flags,
      GError** error);
  void (*execute_async)(TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql,
                        GAsyncReadyCallback callback, gpointer user_data);
  GObject** (*execute_finish)(TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result,
                              gint* result_length1, GError** error);
  GObject** (*execute)(TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql,
                       guint32 flags, gint* result_length1, GError** error);
  TarvexProvidersContractsIDataReader* (*execute_reader)(
      TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, GError** error);
  gboolean (*transaction)(TarvexBrevaneContractsDatabaseIConnection* self, GError** error);
  void (*rollback)(TarvexBrevaneContractsDatabaseIConnection* self, GError** error);
  void (*commit)(TarvexBrevaneContractsDatabaseIConnection* self, GError** error);
  TarvexProvidersContractsServer* (*get_server)(TarvexBrevaneContractsDatabaseIConnection* self);
  TarvexProvidersContractsIProvider* (*get_provider)(
      TarvexBrevaneContractsDatabaseIConnection* self);
  TarvexBrevaneContractsDatabaseDBStatus (*get_status)(
      TarvexBrevaneContractsDatabaseIConnection* self);
  void (*set_status)(TarvexBrevaneContractsDatabaseIConnection* self,
                     TarvexBrevaneContractsDatabaseDBStatus value);
  const gchar* (*get_version)(TarvexBrevaneContractsDatabaseIConnection* self);
  guint32 (*get_major_version)(TarvexBrevaneContractsDatabaseIConnection* self);
  guint32 (*get_minor_version)(TarvexBrevaneContractsDatabaseIConnection* self);
};

#define TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_ICONNECTION \
  (tarvex_brevane_contracts_database_iconnection_get_type())
#define TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_ICONNECTION, \
                              TarvexBrevaneContractsDatabaseIConnection))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IS_ICONNECTION(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_ICONNECTION))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_ICONNECTION, \
                                 TarvexBrevaneContractsDatabaseIConnectionIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_database_iconnection_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsDatabaseIConnection, g_object_unref)
/**
 * tarvex_brevane_contracts_database_iconnection_adapter:
 *
 * The connection's adapter, which fills meta objects (tables, views, routines, users) from the
 * server's catalog. Made on first use; after an open, a server of version 10 or lower gets its own
 * variant.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIAdaptable*
tarvex_brevane_contracts_database_iconnection_adapter(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_builder:
 *
 * The connection's DDL builder, which writes the T-SQL scripts that create, drop and change meta
 * objects. Made on first use.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIBuildable*
tarvex_brevane_contracts_database_iconnection_builder(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_explorer:
 *
 * The connection's explorer, which lists the server's objects (databases, schemas, tables and the
 * rest) for a tree. Made on first use; after an open, a server of version 10 or lower gets its own
 * variant.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIExplorable*
tarvex_brevane_contracts_database_iconnection_explorer(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_inspector:
 *
 * The connection's inspector, which tells what the dialect supports and maps its type names to
 * kinds. Made on first use.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIInspectable*
tarvex_brevane_contracts_database_iconnection_inspector(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_statement:
 *
 * The connection's statement writer, which builds the dialect's SQL texts (object lists, renames,
 * drops, row changes). Made on first use.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIStatement*
tarvex_brevane_contracts_database_iconnection_statement(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_formatter:
 *
 * The connection's SQL formatter, which lays out or minifies SQL text. Made on first use.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIFormattable*
tarvex_brevane_contracts_database_iconnection_formatter(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_cache:
 *
 * The connection's cache of filled meta objects, emptied by close(). Made on first use.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseICachable*
tarvex_brevane_contracts_database_iconnection_cache(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_open:
 * @server: the server description to connect to; the connection keeps a reference, and reopen()
 *   uses it again
 * @context: (nullable): an object the host records with the connection; not used by it, not kept
 *
 * Logs in to the server (through an SSH or HTTP tunnel when @server asks for one), sets up the
 * session, then reads the server's version (one more round trip) and emits "opened". Blocks for all
 * of it, up to the login's 15 seconds of waiting for the server, plus the tunnel's start.
 *
 * On failure sets @error and the status to Failed (a tunnel that does not start leaves the status
 * as it was); nothing is emitted.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_open(
    TarvexBrevaneContractsDatabaseIConnection* self, TarvexProvidersContractsServer* server,
    GObject* context, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_reopen:
 *
 * Opens the connection again with the server description of the last open(): a new login, the
 * session set up anew (SET statements the host ran are gone), "opened" emitted again. Blocks like
 * open(). Without an earlier open() it fails with "The connection has no server to open again.".
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_reopen(
    TarvexBrevaneContractsDatabaseIConnection* self, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_open_async:
 * @server: the server description to connect to; the connection keeps a reference
 * @context: (nullable): an object the host records with the connection; not used by it, not kept
 * @callback: (scope async): called on the caller's main context when the open ended
 * @user_data: (closure): data for @callback
 *
 * Starts open() on a worker thread of its own; the caller's main loop keeps turning. "opened" is
 * emitted and @callback called on the main context that was current at the call; finish with
 * open_finish().
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_open_async(
    TarvexBrevaneContractsDatabaseIConnection* self, TarvexProvidersContractsServer* server,
    GObject* context, GAsyncReadyCallback callback, gpointer user_data);
/**
 * tarvex_brevane_contracts_database_iconnection_open_finish:
 * @result: the result handed to the callback
 *
 * Ends an open_async(); on failure sets @error as open() does.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_open_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_reopen_async:
 * @callback: (scope async): called on the caller's main context when the open ended
 * @user_data: (closure): data for @callback
 *
 * Starts reopen() on a worker thread of its own; finish with reopen_finish() in @callback.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_reopen_async(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncReadyCallback callback,
    gpointer user_data);
/**
 * tarvex_brevane_contracts_database_iconnection_reopen_finish:
 * @result: the result handed to the callback
 *
 * Ends a reopen_async(); on failure sets @error as reopen() does.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_reopen_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_close:
 *
 * Closes the login once every call made before it is done, empties the cache, sets the status to
 * Closed, emits "closed" and ends the tunnel program. A connection that is not open fails with "The
 * connection is not open.".
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_close(
    TarvexBrevaneContractsDatabaseIConnection* self, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_no_query_async:
 * @sql: T-SQL text in UTF-8
 * @callback: (scope async): called on the caller's main context when the statement ended
 * @user_data: (closure): data for @callback
 *
 * Starts execute_no_query() on a worker thread of its own; finish with execute_no_query_finish() in
 * @callback. The statement reaches the server after every call made on the connection before this
 * one and before every call made after it, synchronous or not, one batch at a time; @callback runs
 * after those of the asynchronous calls made before it on the same main context. No call needs the
 * host's main loop to get its turn: a synchronous call made after asynchronous ones runs after
 * them.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_execute_no_query_async(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, GAsyncReadyCallback callback,
    gpointer user_data);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_no_query_finish:
 * @result: the result handed to the callback
 *
 * Ends an execute_no_query_async().
 *
 * Returns: the row count as execute_no_query() gives it; -1 with @error set on failure
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_database_iconnection_execute_no_query_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_no_query:
 * @sql: T-SQL text in UTF-8
 * @flags: handed to the provider unchanged; pass 0
 *
 * Runs @sql and gives the number of rows its first statement changed. Blocks for the round trip;
 * the text is logged (passwords left out) when logging is on.
 *
 * Returns: the count; -1 for a statement without one (DDL, SET NOCOUNT ON); -1 with @error set on
 *   failure, also when the connection has no provider
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_database_iconnection_execute_no_query(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, guint32 flags,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_as_model_async:
 * @sql: T-SQL text in UTF-8
 * @callback: (scope async): called on the caller's main context when the statement ended
 * @user_data: (closure): data for @callback
 *
 * Starts execute_as_model() on a worker thread of its own; finish with execute_as_model_finish() in
 * @callback.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_execute_as_model_async(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, GAsyncReadyCallback callback,
    gpointer user_data);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_as_model_finish:
 * @result: the result handed to the callback
 *
 * Ends an execute_as_model_async(); on failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_contracts_database_iconnection_execute_as_model_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_as_model:
 * @sql: T-SQL text in UTF-8
 * @flags: handed to the provider unchanged; pass 0
 *
 * Runs @sql and reads its first result set whole into a table model. Blocks for the round trip and
 * every row.
 *
 * On failure (not open, a server error, a statement that returns no rows) returns %NULL and sets
 * @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_contracts_database_iconnection_execute_as_model(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, guint32 flags,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_as_scalar_async:
 * @sql: T-SQL text in UTF-8
 * @callback: (scope async): called on the caller's main context when the statement ended
 * @user_data: (closure): data for @callback
 *
 * Starts execute_as_scalar() on a worker thread of its own; finish with execute_as_scalar_finish()
 * in @callback.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_execute_as_scalar_async(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, GAsyncReadyCallback callback,
    gpointer user_data);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_as_scalar_finish:
 * @result: the result handed to the callback
 *
 * Ends an execute_as_scalar_async(); on failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject*
tarvex_brevane_contracts_database_iconnection_execute_as_scalar_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_as_scalar:
 * @sql: T-SQL text in UTF-8
 * @flags: handed to the provider unchanged; pass 0
 *
 * Runs @sql and gives the first column of its first row (a null value for no row, the row count for
 * a statement without columns). Blocks for the round trip.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject*
tarvex_brevane_contracts_database_iconnection_execute_as_scalar(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, guint32 flags,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_async:
 * @sql: one or more T-SQL statements in one batch
 * @callback: (scope async): called on the caller's main context when the batch ended
 * @user_data: (closure): data for @callback
 *
 * Starts execute() on a worker thread of its own; finish with execute_finish() in @callback.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_execute_async(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, GAsyncReadyCallback callback,
    gpointer user_data);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_finish:
 * @result: the result handed to the callback
 * @result_length1: (out): the number of results
 *
 * Ends an execute_async(); on failure returns %NULL with @result_length1 at 0 and sets @error.
 *
 * Returns: (transfer full) (array length=result_length1): a new array of new references; free each
 *   with g_object_unref(), then the array with g_free()
 */
TARVEX_EXPORT GObject** tarvex_brevane_contracts_database_iconnection_execute_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, gint* result_length1,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_execute:
 * @sql: one or more T-SQL statements in one batch
 * @flags: handed to the provider unchanged; pass 0
 * @result_length1: (out): the number of results
 *
 * Runs a batch and gives one result per statement that answers, in batch order: a table model for a
 * statement with rows, a uint64 value holding the row count for one without. Blocks for the round
 * trip and every row.
 *
 * On failure returns %NULL with @result_length1 at 0 and sets @error.
 *
 * Returns: (transfer full) (array length=result_length1): a new array of new references; free each
 *   with g_object_unref(), then the array with g_free()
 */
TARVEX_EXPORT GObject** tarvex_brevane_contracts_database_iconnection_execute(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, guint32 flags,
    gint* result_length1, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_execute_reader:
 * @sql: T-SQL text in UTF-8
 *
 * Runs @sql and gives a forward-only reader over its first result set. The reader reads from the
 * connection's login outside the connection's order of calls: calls made before execute_reader()
 * have run by the time it returns, and the first call made after it that reaches the server (a
 * statement, also an asynchronous one, which starts as soon as execute_reader() returns; a close;
 * a reopen) discards the rows not read yet. The reader's next read then fails with an error
 * saying so, as it does when the connection is lost; it returns %FALSE without an error only at
 * the real end of the rows. The connection must outlive the reader.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsIDataReader*
tarvex_brevane_contracts_database_iconnection_execute_reader(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_transaction:
 *
 * Begins a transaction on the session (BEGIN TRANSACTION). Blocks for the round trip. A transaction
 * the host begins is the host's: the libraries' flows neither commit nor roll it back.
 *
 * Returns: %TRUE when the server began it; %FALSE with @error set otherwise, also "The connection
 *   is not open."
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_database_iconnection_transaction(
    TarvexBrevaneContractsDatabaseIConnection* self, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_rollback:
 *
 * Rolls back the session's transaction (ROLLBACK TRANSACTION). Blocks for the round trip; a
 * failure, or a connection that is not open, sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_rollback(
    TarvexBrevaneContractsDatabaseIConnection* self, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_commit:
 *
 * Commits the session's transaction (COMMIT TRANSACTION). Blocks for the round trip; a failure, or
 * a connection that is not open, sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_commit(
    TarvexBrevaneContractsDatabaseIConnection* self, GError** error);
/**
 * tarvex_brevane_contracts_database_iconnection_get_server:
 *
 * The server description of the last open(), lent; %NULL before it. For a connection through a
 * tunnel it is the description the host gave, not the local end of the tunnel.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexProvidersContractsServer*
tarvex_brevane_contracts_database_iconnection_get_server(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_get_provider:
 *
 * The provider the connection runs its statements on, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexProvidersContractsIProvider*
tarvex_brevane_contracts_database_iconnection_get_provider(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_get_status:
 *
 * Whether the connection is opened, closed or failed at its last open.
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseDBStatus
tarvex_brevane_contracts_database_iconnection_get_status(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_set_status:
 * @value: the new status
 *
 * Sets the status the connection reports; the connection sets it itself on open and close.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iconnection_set_status(
    TarvexBrevaneContractsDatabaseIConnection* self, TarvexBrevaneContractsDatabaseDBStatus value);
/**
 * tarvex_brevane_contracts_database_iconnection_get_version:
 *
 * The server's product version text as the last open() read it (such as "16.0.1000.6"); "" before
 * an open.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_database_iconnection_get_version(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_get_major_version:
 *
 * The major number of the server's version (16 for SQL Server 2022); 0 before an open.
 */
TARVEX_EXPORT guint32 tarvex_brevane_contracts_database_iconnection_get_major_version(
    TarvexBrevaneContractsDatabaseIConnection* self);
/**
 * tarvex_brevane_contracts_database_iconnection_get_minor_version:
 *
 * The minor number of the server's version; 0 before an open.
 */
TARVEX_EXPORT guint32 tarvex_brevane_contracts_database_iconnection_get_minor_version(
    TarvexBrevaneContractsDatabaseIConnection* self);

G_END_DECLS
