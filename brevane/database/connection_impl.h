// The dialect-neutral connection over a provider: its calls in the order
// they were made, status and server version, the "opened" and "closed"
// signals, and the dialect objects created on first request. A dialect
// subclass installs its provider at construction and overrides the
// dialect-object getters and update_version.
//
// A host uses a dialect's connection (sql_server_connection.h); this base's functions are those of
// IConnection.
//
// Order of calls. Every call on one connection (open, reopen, close, the execute forms, the reader,
// transaction, commit, rollback), synchronous or asynchronous, takes its place in one line when the
// host makes it, and reaches the server in that order, one batch at a time: an asynchronous call
// runs on its worker once every call made before it is done; a synchronous call blocks until then
// and then runs on the caller's thread. No call waits for the host's main loop to get its turn, so
// a synchronous call made after asynchronous ones (also from inside their callbacks) simply runs
// after them. An open is one turn: no later call runs between its login and its version read. The
// callbacks of asynchronous calls run on the caller's main context in the order the calls were
// made there. A call made by the thread that holds the turn (from a handler of "closed" or
// "status", say) runs at once, inside the call that emitted the signal.
#pragma once

#include <gio/gio.h>

#include "brevane/contracts/iconnection.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_CONNECTION_IMPL \
  (tarvex_brevane_supports_database_connection_impl_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseConnectionImpl,
                                       tarvex_brevane_supports_database_connection_impl,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, CONNECTION_IMPL, GObject)

struct _TarvexBrevaneSupportsDatabaseConnectionImplClass {
  GObjectClass parent_class;
  TarvexBrevaneContractsDatabaseIAdaptable* (*adapter)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self);
  TarvexBrevaneContractsDatabaseIBuildable* (*builder)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self);
  TarvexBrevaneContractsDatabaseIExplorable* (*explorer)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self);
  TarvexBrevaneContractsDatabaseICachable* (*cache)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self);
  TarvexBrevaneContractsDatabaseIInspectable* (*inspector)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self);
  TarvexBrevaneContractsDatabaseIStatement* (*statement)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self);
  TarvexBrevaneContractsDatabaseIFormattable* (*formatter)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self);
  void (*open)(TarvexBrevaneSupportsDatabaseConnectionImpl* self,
               TarvexProvidersContractsServer* server, GObject* context, GError** error);
  void (*open_async)(TarvexBrevaneSupportsDatabaseConnectionImpl* self,
                     TarvexProvidersContractsServer* server, GObject* context,
                     GAsyncReadyCallback callback, gpointer user_data);
  void (*open_finish)(TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result,
                      GError** error);
  void (*reopen)(TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
  void (*reopen_async)(TarvexBrevaneSupportsDatabaseConnectionImpl* self,
                       GAsyncReadyCallback callback, gpointer user_data);
  void (*reopen_finish)(TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result,
                        GError** error);
  void (*close)(TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
  void (*execute_async)(TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql,
                        GAsyncReadyCallback callback, gpointer user_data);
  GObject** (*execute_finish)(TarvexBrevaneSupportsDatabaseConnectionImpl* self,
                              GAsyncResult* result, gint* result_length1, GError** error);
  GObject** (*execute)(TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql,
                       guint32 flags, gint* result_length1, GError** error);
  void (*execute_no_query_async)(TarvexBrevaneSupportsDatabaseConnectionImpl* self,
                                 const gchar* sql, GAsyncReadyCallback callback,
                                 gpointer user_data);
  gint (*execute_no_query_finish)(TarvexBrevaneSupportsDatabaseConnectionImpl* self,
                                  GAsyncResult* result, GError** error);
  gint (*execute_no_query)(TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql,
                           guint32 flags, GError** error);
  void (*execute_as_model_async)(TarvexBrevaneSupportsDatabaseConnectionImpl* self,
                                 const gchar* sql, GAsyncReadyCallback callback,
                                 gpointer user_data);
  TarvexProvidersContractsTableModel* (*execute_as_model_finish)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error);
  TarvexProvidersContractsTableModel* (*execute_as_model)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, guint32 flags,
      GError** error);
  void (*execute_as_scalar_async)(TarvexBrevaneSupportsDatabaseConnectionImpl* self,
                                  const gchar* sql, GAsyncReadyCallback callback,
                                  gpointer user_data);
  TarvexProvidersContractsValueObject* (*execute_as_scalar_finish)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error);
  TarvexProvidersContractsValueObject* (*execute_as_scalar)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, guint32 flags,
      GError** error);
  TarvexProvidersContractsIDataReader* (*execute_reader)(
      TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, GError** error);
  gboolean (*transaction)(TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
  void (*rollback)(TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
  void (*commit)(TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
  void (*update_version)(TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
  TarvexProvidersContractsServer* (*get_server)(TarvexBrevaneSupportsDatabaseConnectionImpl* self);
  const gchar* (*get_version)(TarvexBrevaneSupportsDatabaseConnectionImpl* self);
  guint32 (*get_major_version)(TarvexBrevaneSupportsDatabaseConnectionImpl* self);
  guint32 (*get_minor_version)(TarvexBrevaneSupportsDatabaseConnectionImpl* self);
};

// A connection without a provider; a dialect constructor installs one.
/**
 * tarvex_brevane_supports_database_connection_impl_new:
 *
 * Creates a connection without a provider or a dialect; for dialect connections. A host creates a
 * dialect's connection (the SQL Server one) instead.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseConnectionImpl*
tarvex_brevane_supports_database_connection_impl_new(void);
/**
 * tarvex_brevane_supports_database_connection_impl_construct:
 * @object_type: the type to make, a connection class or a subclass
 *
 * Creates a connection of @object_type without a provider; for dialect connections.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseConnectionImpl*
tarvex_brevane_supports_database_connection_impl_construct(GType object_type);
/**
 * tarvex_brevane_supports_database_connection_impl_set_provider:
 * @provider: (nullable): the provider to run statements on; the connection takes a reference
 *
 * Sets the provider the connection opens and runs statements on; a dialect connection sets its own
 * at construction.
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_set_provider(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, TarvexProvidersContractsIProvider* provider);
/**
 * tarvex_brevane_supports_database_connection_impl_adapter:
 *
 * The connection's adapter, which fills meta objects (tables, views, routines, users) from the
 * server's catalog. Made on first use; after an open, a server of version 10 or lower gets its own
 * variant.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIAdaptable*
tarvex_brevane_supports_database_connection_impl_adapter(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self);
/**
 * tarvex_brevane_supports_database_connection_impl_builder:
 *
 * The connection's DDL builder, which writes the T-SQL scripts that create, drop and change meta
 * objects. Made on first use.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIBuildable*
tarvex_brevane_supports_database_connection_impl_builder(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self);
/**
 * tarvex_brevane_supports_database_connection_impl_explorer:
 *
 * The connection's explorer, which lists the server's objects (databases, schemas, tables and the
 * rest) for a tree. Made on first use; after an open, a server of version 10 or lower gets its own
 * variant.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIExplorable*
tarvex_brevane_supports_database_connection_impl_explorer(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self);
/**
 * tarvex_brevane_supports_database_connection_impl_cache:
 *
 * The connection's cache of filled meta objects, emptied by close(). Made on first use.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseICachable*
tarvex_brevane_supports_database_connection_impl_cache(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self);
/**
 * tarvex_brevane_supports_database_connection_impl_inspector:
 *
 * The connection's inspector, which tells what the dialect supports and maps its type names to
 * kinds. Made on first use.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIInspectable*
tarvex_brevane_supports_database_connection_impl_inspector(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self);
/**
 * tarvex_brevane_supports_database_connection_impl_statement:
 *
 * The connection's statement writer, which builds the dialect's SQL texts (object lists, renames,
 * drops, row changes). Made on first use.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIStatement*
tarvex_brevane_supports_database_connection_impl_statement(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self);
/**
 * tarvex_brevane_supports_database_connection_impl_formatter:
 *
 * The connection's SQL formatter, which lays out or minifies SQL text. Made on first use.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIFormattable*
tarvex_brevane_supports_database_connection_impl_formatter(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self);
/**
 * tarvex_brevane_supports_database_connection_impl_open:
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
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_open(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, TarvexProvidersContractsServer* server,
    GObject* context, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_open_async:
 * @server: the server description to connect to; the connection keeps a reference
 * @context: (nullable): an object the host records with the connection; not used by it, not kept
 * @callback: (scope async): called on the caller's main context when the open ended
 * @user_data: (closure): data for @callback
 *
 * Starts open() on a worker thread of its own; the caller's main loop keeps turning. "opened" is
 * emitted and @callback called on the main context that was current at the call; finish with
 * open_finish().
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_open_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, TarvexProvidersContractsServer* server,
    GObject* context, GAsyncReadyCallback callback, gpointer user_data);
/**
 * tarvex_brevane_supports_database_connection_impl_open_finish:
 * @result: the result handed to the callback
 *
 * Ends an open_async(); on failure sets @error as open() does.
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_open_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_reopen:
 *
 * Opens the connection again with the server description of the last open(): a new login, the
 * session set up anew (SET statements the host ran are gone), "opened" emitted again. Blocks like
 * open(). Without an earlier open() it fails with "The connection has no server to open again.".
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_reopen(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_reopen_async:
 * @callback: (scope async): called on the caller's main context when the open ended
 * @user_data: (closure): data for @callback
 *
 * Starts reopen() on a worker thread of its own; finish with reopen_finish() in @callback.
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_reopen_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncReadyCallback callback,
    gpointer user_data);
/**
 * tarvex_brevane_supports_database_connection_impl_reopen_finish:
 * @result: the result handed to the callback
 *
 * Ends a reopen_async(); on failure sets @error as reopen() does.
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_reopen_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_close:
 *
 * Closes the login once every call made before it is done, empties the cache, sets the status to
 * Closed, emits "closed" and ends the tunnel program. A connection that is not open fails with "The
 * connection is not open.".
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_close(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_async:
 * @sql: one or more T-SQL statements in one batch
 * @callback: (scope async): called on the caller's main context when the batch ended
 * @user_data: (closure): data for @callback
 *
 * Starts execute() on a worker thread of its own; finish with execute_finish() in @callback.
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_execute_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql,
    GAsyncReadyCallback callback, gpointer user_data);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_finish:
 * @result: the result handed to the callback
 * @result_length1: (out): the number of results
 *
 * Ends an execute_async(); on failure returns %NULL with @result_length1 at 0 and sets @error.
 *
 * Returns: (transfer full) (array length=result_length1): a new array of new references; free each
 *   with g_object_unref(), then the array with g_free()
 */
TARVEX_EXPORT GObject** tarvex_brevane_supports_database_connection_impl_execute_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, gint* result_length1,
    GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_execute:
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
TARVEX_EXPORT GObject** tarvex_brevane_supports_database_connection_impl_execute(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, guint32 flags,
    gint* result_length1, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_no_query_async:
 * @sql: T-SQL text in UTF-8
 * @callback: (scope async): called on the caller's main context when the statement ended
 * @user_data: (closure): data for @callback
 *
 * Starts execute_no_query() on a worker thread of its own; finish with execute_no_query_finish() in
 * @callback. The statement reaches the server after every call made on the connection before this
 * one, and before every call made after it; @callback runs after those of the asynchronous calls
 * made before it (see "Order of calls" above).
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_execute_no_query_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql,
    GAsyncReadyCallback callback, gpointer user_data);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_no_query_finish:
 * @result: the result handed to the callback
 *
 * Ends an execute_no_query_async().
 *
 * Returns: the row count as execute_no_query() gives it; -1 with @error set on failure
 */
TARVEX_EXPORT gint tarvex_brevane_supports_database_connection_impl_execute_no_query_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_no_query:
 * @sql: T-SQL text in UTF-8
 * @flags: handed to the provider unchanged; pass 0
 *
 * Runs @sql and gives the number of rows its first statement changed. Blocks for the round trip;
 * the text is logged (passwords left out) when logging is on.
 *
 * Returns: the count; -1 for a statement without one (DDL, SET NOCOUNT ON); -1 with @error set on
 *   failure, also when the connection has no provider
 */
TARVEX_EXPORT gint tarvex_brevane_supports_database_connection_impl_execute_no_query(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, guint32 flags,
    GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_as_model_async:
 * @sql: T-SQL text in UTF-8
 * @callback: (scope async): called on the caller's main context when the statement ended
 * @user_data: (closure): data for @callback
 *
 * Starts execute_as_model() on a worker thread of its own; finish with execute_as_model_finish() in
 * @callback.
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_execute_as_model_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql,
    GAsyncReadyCallback callback, gpointer user_data);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_as_model_finish:
 * @result: the result handed to the callback
 *
 * Ends an execute_as_model_async(); on failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_connection_impl_execute_as_model_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_as_model:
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
tarvex_brevane_supports_database_connection_impl_execute_as_model(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, guint32 flags,
    GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_as_scalar_async:
 * @sql: T-SQL text in UTF-8
 * @callback: (scope async): called on the caller's main context when the statement ended
 * @user_data: (closure): data for @callback
 *
 * Starts execute_as_scalar() on a worker thread of its own; finish with execute_as_scalar_finish()
 * in @callback.
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_execute_as_scalar_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql,
    GAsyncReadyCallback callback, gpointer user_data);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_as_scalar_finish:
 * @result: the result handed to the callback
 *
 * Ends an execute_as_scalar_async(); on failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject*
tarvex_brevane_supports_database_connection_impl_execute_as_scalar_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_as_scalar:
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
tarvex_brevane_supports_database_connection_impl_execute_as_scalar(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, guint32 flags,
    GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_execute_reader:
 * @sql: T-SQL text in UTF-8
 *
 * Runs @sql and gives a forward-only reader over its first result set. The reader reads from the
 * connection's login outside the connection's order of calls: calls made before execute_reader()
 * have run by the time it returns, and the first call made after it that reaches the server (a
 * statement, also an asynchronous one, which starts as soon as execute_reader() returns; a close;
 * a reopen) discards the rows not read yet. The reader's next read then fails with an error of the
 * domain "SQLServer" saying so, as it does when the connection is lost; it returns %FALSE without
 * an error only at the real end of the rows. The connection must outlive the reader.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsIDataReader*
tarvex_brevane_supports_database_connection_impl_execute_reader(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_transaction:
 *
 * Begins a transaction on the session (BEGIN TRANSACTION). Blocks for the round trip. A transaction
 * the host begins is the host's: the libraries' flows neither commit nor roll it back.
 *
 * Returns: %TRUE when the server began it; %FALSE with @error set otherwise, also "The connection
 *   is not open."
 */
TARVEX_EXPORT gboolean tarvex_brevane_supports_database_connection_impl_transaction(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_rollback:
 *
 * Rolls back the session's transaction (ROLLBACK TRANSACTION). Blocks for the round trip; a
 * failure, or a connection that is not open, sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_rollback(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_commit:
 *
 * Commits the session's transaction (COMMIT TRANSACTION). Blocks for the round trip; a failure, or
 * a connection that is not open, sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_commit(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_update_version:
 *
 * Reads the server's product version (one round trip) and, for SQL Server, picks the explorer and
 * adapter for it. open() calls it after each login; a failure sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_supports_database_connection_impl_update_version(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error);
/**
 * tarvex_brevane_supports_database_connection_impl_get_server:
 *
 * The server description of the last open(), lent; %NULL before it. For a connection through a
 * tunnel it is the description the host gave, not the local end of the tunnel.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexProvidersContractsServer*
tarvex_brevane_supports_database_connection_impl_get_server(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self);
/**
 * tarvex_brevane_supports_database_connection_impl_get_version:
 *
 * The server's product version text as the last open() read it (such as "16.0.1000.6"); "" before
 * an open.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_supports_database_connection_impl_get_version(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self);
/**
 * tarvex_brevane_supports_database_connection_impl_get_major_version:
 *
 * The major number of the server's version (16 for SQL Server 2022); 0 before an open.
 */
TARVEX_EXPORT guint32 tarvex_brevane_supports_database_connection_impl_get_major_version(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self);
/**
 * tarvex_brevane_supports_database_connection_impl_get_minor_version:
 *
 * The minor number of the server's version; 0 before an open.
 */
TARVEX_EXPORT guint32 tarvex_brevane_supports_database_connection_impl_get_minor_version(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self);

G_END_DECLS
