// The driver contract IProvider and the forward-only reader IDataReader.
// Both libraries include this one header, so the slot types cannot diverge.
//
// A host normally reaches the provider through a connection (iconnection.h); one that drives a
// provider itself opens it with a server description, runs statements, reads rows through a reader
// and closes it.
#pragma once

#include <gio/gio.h>

#include "common/tarvex-export.h"
#include "providers/contracts/data_type.h"
#include "providers/contracts/server.h"
#include "providers/contracts/table_model.h"
#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

typedef struct _TarvexProvidersContractsIProvider TarvexProvidersContractsIProvider;
typedef struct _TarvexProvidersContractsIProviderIface TarvexProvidersContractsIProviderIface;
typedef struct _TarvexProvidersContractsIDataReader TarvexProvidersContractsIDataReader;
typedef struct _TarvexProvidersContractsIDataReaderIface TarvexProvidersContractsIDataReaderIface;

/* Slots in order. `mode` is passed through to the implementation. */
struct _TarvexProvidersContractsIProviderIface {
  GTypeInterface parent_iface;
  void (*open)(TarvexProvidersContractsIProvider* self, TarvexProvidersContractsServer* server,
               const gchar* connection_string, GError** error);
  void (*close)(TarvexProvidersContractsIProvider* self, GError** error);
  TarvexProvidersContractsTableModel* (*execute_model)(TarvexProvidersContractsIProvider* self,
                                                       const gchar* statement, guint32 mode,
                                                       GError** error);
  gint64 (*execute_affect)(TarvexProvidersContractsIProvider* self, const gchar* statement,
                           guint32 mode, GError** error);
  TarvexProvidersContractsValueObject* (*execute_scalar)(TarvexProvidersContractsIProvider* self,
                                                         const gchar* statement, guint32 mode,
                                                         GError** error);
  GObject** (*execute_statements)(TarvexProvidersContractsIProvider* self, const gchar* statements,
                                  guint32 mode, gint* result_length1, GError** error);
  TarvexProvidersContractsIDataReader* (*execute_reader)(TarvexProvidersContractsIProvider* self,
                                                         const gchar* statement, GError** error);
  gboolean (*transaction)(TarvexProvidersContractsIProvider* self, GError** error);
  void (*commit)(TarvexProvidersContractsIProvider* self, GError** error);
  void (*rollback)(TarvexProvidersContractsIProvider* self, GError** error);
  gboolean (*get_is_opened)(TarvexProvidersContractsIProvider* self);
};

/* Slots in order; positions are column positions counted from 0. */
struct _TarvexProvidersContractsIDataReaderIface {
  GTypeInterface parent_iface;
  gboolean (*bulk)(TarvexProvidersContractsIDataReader* self, GError** error);
  gboolean (*read)(TarvexProvidersContractsIDataReader* self, GError** error);
  void (*close)(TarvexProvidersContractsIDataReader* self, GError** error);
  gchar* (*get_name)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gchar* (*get_dbms_type)(TarvexProvidersContractsIDataReader* self, guint16 position,
                          GError** error);
  TarvexProvidersContractsDataType (*get_data_type)(TarvexProvidersContractsIDataReader* self,
                                                    guint16 position, GError** error);
  gint64 (*get_size)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gboolean (*is_null)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gboolean (*get_boolean)(TarvexProvidersContractsIDataReader* self, guint16 position,
                          GError** error);
  gchar (*get_char)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gint8 (*get_int8)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  guint8 (*get_uint8)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gint16 (*get_int16)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  guint16 (*get_uint16)(TarvexProvidersContractsIDataReader* self, guint16 position,
                        GError** error);
  gint32 (*get_int32)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  guint32 (*get_uint32)(TarvexProvidersContractsIDataReader* self, guint16 position,
                        GError** error);
  gint64 (*get_int64)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  guint64 (*get_uint64)(TarvexProvidersContractsIDataReader* self, guint16 position,
                        GError** error);
  gdouble (*get_decimal)(TarvexProvidersContractsIDataReader* self, guint16 position,
                         GError** error);
  gdouble (*get_money)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gfloat (*get_float)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gdouble (*get_double)(TarvexProvidersContractsIDataReader* self, guint16 position,
                        GError** error);
  void (*get_date)(TarvexProvidersContractsIDataReader* self, guint16 position, GDate* result,
                   GError** error);
  GDateTime* (*get_time)(TarvexProvidersContractsIDataReader* self, guint16 position,
                         GError** error);
  GDateTime* (*get_datetime)(TarvexProvidersContractsIDataReader* self, guint16 position,
                             GError** error);
  gint64 (*get_timespan)(TarvexProvidersContractsIDataReader* self, guint16 position,
                         GError** error);
  gchar* (*get_string)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gchar* (*get_string16)(TarvexProvidersContractsIDataReader* self, guint16 position,
                         GError** error);
  gchar* (*get_guid)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  guint8* (*get_binary)(TarvexProvidersContractsIDataReader* self, guint16 position,
                        gint* result_length1, GError** error);
  GDateTime* (*get_timestamp)(TarvexProvidersContractsIDataReader* self, guint16 position,
                              GError** error);
  gchar* (*get_enum)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gchar* (*get_flag)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gchar* (*get_set)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gchar* (*get_xml)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gchar* (*get_json)(TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
  gchar* (*get_geometry)(TarvexProvidersContractsIDataReader* self, guint16 position,
                         GError** error);
  gchar* (*get_geography)(TarvexProvidersContractsIDataReader* self, guint16 position,
                          GError** error);
  TarvexProvidersContractsValueObject* (*get_variant)(TarvexProvidersContractsIDataReader* self,
                                                      guint16 position, GError** error);
  guint8* (*get_object)(TarvexProvidersContractsIDataReader* self, guint16 position,
                        gint* result_length1, GError** error);
  TarvexProvidersContractsValueObject* (*get_value)(TarvexProvidersContractsIDataReader* self,
                                                    guint16 position, GError** error);
  TarvexProvidersContractsValueObject** (*get_values)(TarvexProvidersContractsIDataReader* self,
                                                      gint* result_length1, GError** error);
  gint (*get_field_count)(TarvexProvidersContractsIDataReader* self);
  gboolean (*get_is_closed)(TarvexProvidersContractsIDataReader* self);
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_IPROVIDER (tarvex_providers_contracts_iprovider_get_type())
#define TARVEX_PROVIDERS_CONTRACTS_IPROVIDER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_PROVIDERS_CONTRACTS_TYPE_IPROVIDER, \
                              TarvexProvidersContractsIProvider))
#define TARVEX_PROVIDERS_CONTRACTS_IS_IPROVIDER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_PROVIDERS_CONTRACTS_TYPE_IPROVIDER))
#define TARVEX_PROVIDERS_CONTRACTS_IPROVIDER_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_PROVIDERS_CONTRACTS_TYPE_IPROVIDER, \
                                 TarvexProvidersContractsIProviderIface))
#define TARVEX_PROVIDERS_CONTRACTS_TYPE_IDATA_READER \
  (tarvex_providers_contracts_idata_reader_get_type())
#define TARVEX_PROVIDERS_CONTRACTS_IDATA_READER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_PROVIDERS_CONTRACTS_TYPE_IDATA_READER, \
                              TarvexProvidersContractsIDataReader))
#define TARVEX_PROVIDERS_CONTRACTS_IS_IDATA_READER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_PROVIDERS_CONTRACTS_TYPE_IDATA_READER))
#define TARVEX_PROVIDERS_CONTRACTS_IDATA_READER_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_PROVIDERS_CONTRACTS_TYPE_IDATA_READER, \
                                 TarvexProvidersContractsIDataReaderIface))

TARVEX_EXPORT GType tarvex_providers_contracts_iprovider_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexProvidersContractsIProvider, g_object_unref)
/**
 * tarvex_providers_contracts_iprovider_open:
 * @server: the server description to log in to (host, port, user, password, initial database, SSL
 *   and tunnel fields); read, not kept
 * @connection_string: passed to the implementation; the SQL Server provider reads the server
 *   description and ignores it (must not be %NULL)
 * @error: return location for the refusal
 *
 * Logs in to the server that @server describes and sets up the session, replacing any login the
 * provider held. Blocks for the login and one round trip (at most 15 seconds of waiting for the
 * server). On failure sets @error (the db-lib and server messages, or "The login succeeded, but the
 * session could not be set up:" and the reason) and leaves the provider closed.
 */
TARVEX_EXPORT void tarvex_providers_contracts_iprovider_open(
    TarvexProvidersContractsIProvider* self, TarvexProvidersContractsServer* server,
    const gchar* connection_string, GError** error);
/**
 * tarvex_providers_contracts_iprovider_close:
 *
 * Closes the provider's login, if it holds one. A query running on another thread is waited for.
 * Closing a closed provider does nothing.
 */
TARVEX_EXPORT void tarvex_providers_contracts_iprovider_close(
    TarvexProvidersContractsIProvider* self, GError** error);
/**
 * tarvex_providers_contracts_iprovider_execute_model:
 * @statement: T-SQL text in UTF-8
 * @mode: passed to the implementation; the SQL Server provider ignores it
 *
 * Runs @statement and reads its first result set whole into a table model. Blocks for the round
 * trip and all the rows; other threads' calls on this provider wait meanwhile.
 *
 * On failure (not connected, text that is not UTF-8, a server error, or a statement that returns no
 * rows: "No data returned.") returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_providers_contracts_iprovider_execute_model(TarvexProvidersContractsIProvider* self,
                                                   const gchar* statement, guint32 mode,
                                                   GError** error);
/**
 * tarvex_providers_contracts_iprovider_execute_affect:
 * @statement: T-SQL text in UTF-8
 * @mode: passed to the implementation; the SQL Server provider ignores it
 *
 * Runs @statement and gives the number of rows it changed. Rows it returns are read and dropped.
 * Blocks for the round trip.
 *
 * Returns: the row count of the first statement's reply; -1 for a statement the server sends no
 *   count for (DDL, under SET NOCOUNT ON), 0 when it sends no reply; -1 with @error set on failure.
 */
TARVEX_EXPORT gint64 tarvex_providers_contracts_iprovider_execute_affect(
    TarvexProvidersContractsIProvider* self, const gchar* statement, guint32 mode, GError** error);
/**
 * tarvex_providers_contracts_iprovider_execute_scalar:
 * @statement: T-SQL text in UTF-8
 * @mode: passed to the implementation; the SQL Server provider ignores it
 *
 * Runs @statement and gives the first column of its first row: a null value when the result has no
 * row, the row count as an int32 value when the statement returns no columns. Later rows and
 * statements are read and dropped. Blocks for the round trip.
 *
 * On failure (a server error, or no reply at all: "No data return") returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject*
tarvex_providers_contracts_iprovider_execute_scalar(TarvexProvidersContractsIProvider* self,
                                                    const gchar* statement, guint32 mode,
                                                    GError** error);
/**
 * tarvex_providers_contracts_iprovider_execute_statements:
 * @statements: one or more T-SQL statements in one batch, UTF-8
 * @mode: passed to the implementation; the SQL Server provider ignores it
 * @result_length1: (out): the number of results
 *
 * Runs a batch and gives one result per statement that answers: a table model for each result set,
 * a uint64 value holding the row count for each statement without columns. Blocks for the round
 * trip and all the rows.
 *
 * On failure returns %NULL with @result_length1 at 0 and sets @error; nothing of the batch's
 * earlier results is given.
 *
 * Returns: (transfer full) (array length=result_length1): a new array of new references; free each
 *   with g_object_unref(), then the array with g_free()
 */
TARVEX_EXPORT GObject** tarvex_providers_contracts_iprovider_execute_statements(
    TarvexProvidersContractsIProvider* self, const gchar* statements, guint32 mode,
    gint* result_length1, GError** error);
/**
 * tarvex_providers_contracts_iprovider_execute_reader:
 * @statement: T-SQL text in UTF-8
 *
 * Runs @statement and gives a forward-only reader over its first result set, reading rows as the
 * caller asks for them. The reader uses the provider's login without its lock. The provider's next
 * operation (a statement, a close, an open) discards the rows not read yet; the SQL Server reader's
 * next read then fails with an error saying so. The provider must outlive the reader.
 *
 * On failure (a server error, or a statement without rows: "No data return") returns %NULL and sets
 * @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsIDataReader*
tarvex_providers_contracts_iprovider_execute_reader(TarvexProvidersContractsIProvider* self,
                                                    const gchar* statement, GError** error);
/**
 * tarvex_providers_contracts_iprovider_transaction:
 *
 * Begins a transaction on the session (BEGIN TRANSACTION). Blocks for the round trip.
 *
 * Returns: %TRUE when the server began it; %FALSE with @error set otherwise
 */
TARVEX_EXPORT gboolean tarvex_providers_contracts_iprovider_transaction(
    TarvexProvidersContractsIProvider* self, GError** error);
/**
 * tarvex_providers_contracts_iprovider_commit:
 *
 * Commits the session's open transaction (COMMIT TRANSACTION). Blocks for the round trip; a failure
 * sets @error.
 */
TARVEX_EXPORT void tarvex_providers_contracts_iprovider_commit(
    TarvexProvidersContractsIProvider* self, GError** error);
/**
 * tarvex_providers_contracts_iprovider_rollback:
 *
 * Rolls back the session's open transaction (ROLLBACK TRANSACTION). Blocks for the round trip; a
 * failure sets @error.
 */
TARVEX_EXPORT void tarvex_providers_contracts_iprovider_rollback(
    TarvexProvidersContractsIProvider* self, GError** error);
/**
 * tarvex_providers_contracts_iprovider_get_is_opened:
 *
 * Whether the provider holds a login the server has not dropped. Makes no round trip: a drop is
 * seen once db-lib has noticed it.
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_iprovider_get_is_opened(TarvexProvidersContractsIProvider* self);

TARVEX_EXPORT GType tarvex_providers_contracts_idata_reader_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexProvidersContractsIDataReader, g_object_unref)
/**
 * tarvex_providers_contracts_idata_reader_bulk:
 *
 * Asks the reader to read its rows in blocks. The SQL Server reader does not: it returns %FALSE and
 * sets no error.
 *
 * Returns: %TRUE when the reader switched to block reads
 */
TARVEX_EXPORT gboolean tarvex_providers_contracts_idata_reader_bulk(
    TarvexProvidersContractsIDataReader* self, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_read:
 *
 * Moves to the next row of the result. Blocks while the server sends it; the first call moves to
 * the first row.
 *
 * Returns: %TRUE on a row; %FALSE at the end of the rows, or with @error set when the server failed
 *   the statement among its rows (a division by zero, a failed conversion), the connection was
 *   lost, or (the SQL Server reader) the provider discarded the rows not read yet: %FALSE without
 *   an error means the rows really ended
 */
TARVEX_EXPORT gboolean tarvex_providers_contracts_idata_reader_read(
    TarvexProvidersContractsIDataReader* self, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_close:
 *
 * Ends the caller's use of the reader. The SQL Server reader keeps nothing to release: rows it did
 * not read are dropped by the provider's next operation.
 */
TARVEX_EXPORT void tarvex_providers_contracts_idata_reader_close(
    TarvexProvidersContractsIDataReader* self, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_name:
 * @position: the column's position, from 0
 *
 * The name of the result's column at @position ("" for a column without one).
 *
 * On a position past the last column returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_name(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_dbms_type:
 * @position: the column's position, from 0
 *
 * The server's type name of the column at @position (such as "nvarchar" or "decimal").
 *
 * On a position past the last column returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_dbms_type(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_data_type:
 * @position: the column's position, from 0
 *
 * The kind of value the column at @position holds.
 *
 * Returns: the kind; %TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN with @error set for a position
 *   past the last column
 */
TARVEX_EXPORT TarvexProvidersContractsDataType
tarvex_providers_contracts_idata_reader_get_data_type(TarvexProvidersContractsIDataReader* self,
                                                      guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_size:
 * @position: the column's position, from 0
 *
 * The column's largest size in bytes as the server declares it (for a character column, bytes of
 * its encoding, not characters).
 *
 * Returns: the size in bytes; 0 with @error set for a position past the last column
 */
TARVEX_EXPORT gint64 tarvex_providers_contracts_idata_reader_get_size(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_is_null:
 * @position: the column's position, from 0
 *
 * Whether the current row's cell at @position is NULL.
 *
 * Returns: %TRUE for NULL; %FALSE for a value, and %FALSE with @error set for a position past the
 *   last column
 */
TARVEX_EXPORT gboolean tarvex_providers_contracts_idata_reader_is_null(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_boolean:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as a boolean (a bit column).
 *
 * Returns: the value; %FALSE with @error set when the column is of another kind or there is none
 */
TARVEX_EXPORT gboolean tarvex_providers_contracts_idata_reader_get_boolean(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_char:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as one byte, for a column of the char kind.
 *
 * Returns: the byte; 0 with @error set when the column is of another kind
 */
TARVEX_EXPORT gchar tarvex_providers_contracts_idata_reader_get_char(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_int8:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as a signed 8-bit integer.
 *
 * Returns: the value; -1 with @error set when the column is of another kind or a wider integer
 */
TARVEX_EXPORT gint8 tarvex_providers_contracts_idata_reader_get_int8(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_uint8:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as an unsigned 8-bit integer (a tinyint column).
 *
 * Returns: the value; 0 with @error set when the column is of another kind or a wider integer
 */
TARVEX_EXPORT guint8 tarvex_providers_contracts_idata_reader_get_uint8(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_int16:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as a signed 16-bit integer; a narrower integer column is
 * widened.
 *
 * Returns: the value; -1 with @error set when the column is of another kind or a wider integer
 */
TARVEX_EXPORT gint16 tarvex_providers_contracts_idata_reader_get_int16(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_uint16:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as an unsigned 16-bit integer; a narrower unsigned column is
 * widened.
 *
 * Returns: the value; 0 with @error set when the column is of another kind, signed or wider
 */
TARVEX_EXPORT guint16 tarvex_providers_contracts_idata_reader_get_uint16(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_int32:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as a signed 32-bit integer (an int column); a narrower
 * integer column is widened.
 *
 * Returns: the value; -1 with @error set when the column is of another kind or a wider integer
 */
TARVEX_EXPORT gint32 tarvex_providers_contracts_idata_reader_get_int32(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_uint32:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as an unsigned 32-bit integer; a narrower unsigned column is
 * widened.
 *
 * Returns: the value; 0 with @error set when the column is of another kind, signed or wider
 */
TARVEX_EXPORT guint32 tarvex_providers_contracts_idata_reader_get_uint32(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_int64:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as a signed 64-bit integer (a bigint column); any narrower
 * integer column is widened.
 *
 * Returns: the value; -1 with @error set when the column is of another kind
 */
TARVEX_EXPORT gint64 tarvex_providers_contracts_idata_reader_get_int64(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_uint64:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as an unsigned 64-bit integer; a narrower unsigned column is
 * widened.
 *
 * Returns: the value; 0 with @error set when the column is of another kind or signed
 */
TARVEX_EXPORT guint64 tarvex_providers_contracts_idata_reader_get_uint64(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_decimal:
 * @position: the column's position, from 0
 *
 * The current row's decimal, numeric or money cell at @position as the nearest double. A double
 * cannot keep every digit of a decimal(38): get_value() gives the exact value.
 *
 * Returns: the value; -1 with @error set when the column is of another kind
 */
TARVEX_EXPORT gdouble tarvex_providers_contracts_idata_reader_get_decimal(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_money:
 * @position: the column's position, from 0
 *
 * The current row's money or smallmoney cell at @position as a double.
 *
 * Returns: the value; -1 with @error set when the column is of another kind
 */
TARVEX_EXPORT gdouble tarvex_providers_contracts_idata_reader_get_money(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_float:
 * @position: the column's position, from 0
 *
 * The current row's real cell at @position.
 *
 * Returns: the value; -1 with @error set when the column is of another kind
 */
TARVEX_EXPORT gfloat tarvex_providers_contracts_idata_reader_get_float(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_double:
 * @position: the column's position, from 0
 *
 * The current row's float (or real, widened exactly) cell at @position.
 *
 * Returns: the value; -1 with @error set when the column is of another kind
 */
TARVEX_EXPORT gdouble tarvex_providers_contracts_idata_reader_get_double(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_date:
 * @position: the column's position, from 0
 * @result: (out caller-allocates): the date, set by the call
 *
 * Puts the date of the current row's date or date-time cell at @position into @result. A column of
 * another kind clears @result and sets @error.
 */
TARVEX_EXPORT void tarvex_providers_contracts_idata_reader_get_date(
    TarvexProvidersContractsIDataReader* self, guint16 position, GDate* result, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_time:
 * @position: the column's position, from 0
 *
 * The time of day of the current row's time cell at @position, on 1970-01-01 in UTC, to the
 * microsecond.
 *
 * On a column of another kind returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_date_time_unref()
 */
TARVEX_EXPORT GDateTime* tarvex_providers_contracts_idata_reader_get_time(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_datetime:
 * @position: the column's position, from 0
 *
 * The current row's date or date-time cell at @position, to the microsecond. A date-time without an
 * offset keeps its wall-clock time in UTC; a datetimeoffset keeps its instant and its offset.
 *
 * On a column of another kind returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_date_time_unref()
 */
TARVEX_EXPORT GDateTime* tarvex_providers_contracts_idata_reader_get_datetime(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_timespan:
 * @position: the column's position, from 0
 *
 * The current row's date-time cell at @position as seconds since 1970-01-01 UTC (a datetimeoffset
 * counted from its offset).
 *
 * Returns: the seconds; 0 with @error set when the column is of another kind
 */
TARVEX_EXPORT gint64 tarvex_providers_contracts_idata_reader_get_timespan(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_string:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as UTF-8 text: a character column's characters, any other
 * column's value as text. A NULL cell gives "".
 *
 * On a position past the last column returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_string(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_string16:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as UTF-8 text, as get_string() gives it; named for the nchar
 * and nvarchar columns.
 *
 * On a position past the last column returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_string16(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_guid:
 * @position: the column's position, from 0
 *
 * The current row's uniqueidentifier cell at @position as its 36-character text.
 *
 * On a column of another kind returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_guid(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_binary:
 * @position: the column's position, from 0
 * @result_length1: (out): the number of bytes
 *
 * A copy of the bytes of the current row's binary, varbinary, image or rowversion cell at
 * @position, zero bytes included.
 *
 * On a column of another kind returns %NULL with @result_length1 at 0 and sets @error.
 *
 * Returns: (transfer full) (array length=result_length1): a new array, freed with g_free()
 */
TARVEX_EXPORT guint8* tarvex_providers_contracts_idata_reader_get_binary(
    TarvexProvidersContractsIDataReader* self, guint16 position, gint* result_length1,
    GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_timestamp:
 * @position: the column's position, from 0
 *
 * The current row's date-time cell at @position, as get_datetime() gives it.
 *
 * On a column of another kind returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_date_time_unref()
 */
TARVEX_EXPORT GDateTime* tarvex_providers_contracts_idata_reader_get_timestamp(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_enum:
 * @position: the column's position, from 0
 *
 * The text of an enumeration cell. SQL Server has no such column: any column sets @error and gives
 * %NULL.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_enum(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_flag:
 * @position: the column's position, from 0
 *
 * The text of a flags cell. SQL Server has no such column: any column sets @error and gives %NULL.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_flag(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_set:
 * @position: the column's position, from 0
 *
 * The text of a set cell. SQL Server has no such column: any column sets @error and gives %NULL.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_set(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_xml:
 * @position: the column's position, from 0
 *
 * The current row's xml or other character cell at @position as UTF-8 text.
 *
 * On a column that holds no text returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_xml(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_json:
 * @position: the column's position, from 0
 *
 * The current row's character cell at @position as UTF-8 text (SQL Server keeps JSON in character
 * columns).
 *
 * On a column that holds no text returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_json(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_geometry:
 * @position: the column's position, from 0
 *
 * The text of a cell the reader reports as a geometry. The SQL Server reader reports geometry
 * columns as binary, so this sets @error and gives %NULL for them.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_geometry(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_geography:
 * @position: the column's position, from 0
 *
 * The text of a cell the reader reports as a geography. The SQL Server reader reports geography
 * columns as binary, so this sets @error and gives %NULL for them.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_idata_reader_get_geography(
    TarvexProvidersContractsIDataReader* self, guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_variant:
 * @position: the column's position, from 0
 *
 * The value of the current row's sql_variant cell at @position: a text value when its bytes are
 * text, otherwise a binary value of its bytes (db-lib does not give the base type). For a column of
 * another kind, its value as get_value() gives it.
 *
 * On a position past the last column returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject*
tarvex_providers_contracts_idata_reader_get_variant(TarvexProvidersContractsIDataReader* self,
                                                    guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_object:
 * @position: the column's position, from 0
 * @result_length1: (out): the number of bytes
 *
 * A copy of the bytes of the current row's binary cell at @position, as get_binary() gives them.
 *
 * On a column of another kind returns %NULL with @result_length1 at 0 and sets @error.
 *
 * Returns: (transfer full) (array length=result_length1): a new array, freed with g_free()
 */
TARVEX_EXPORT guint8* tarvex_providers_contracts_idata_reader_get_object(
    TarvexProvidersContractsIDataReader* self, guint16 position, gint* result_length1,
    GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_value:
 * @position: the column's position, from 0
 *
 * The current row's cell at @position as a value object of its kind, every digit and byte kept (a
 * null value for NULL).
 *
 * On a position past the last column returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject*
tarvex_providers_contracts_idata_reader_get_value(TarvexProvidersContractsIDataReader* self,
                                                  guint16 position, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_values:
 * @result_length1: (out): the number of values, the field count
 *
 * The current row's cells as values, one per column, as get_value() gives them.
 *
 * On failure returns %NULL with @result_length1 at 0 and sets @error.
 *
 * Returns: (transfer full) (array length=result_length1): a new array of new references; free each
 *   with g_object_unref(), then the array with g_free()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject**
tarvex_providers_contracts_idata_reader_get_values(TarvexProvidersContractsIDataReader* self,
                                                   gint* result_length1, GError** error);
/**
 * tarvex_providers_contracts_idata_reader_get_field_count:
 *
 * The number of columns of the result being read.
 */
TARVEX_EXPORT gint
tarvex_providers_contracts_idata_reader_get_field_count(TarvexProvidersContractsIDataReader* self);
/**
 * tarvex_providers_contracts_idata_reader_get_is_closed:
 *
 * Whether the connection the reader reads from has been lost, or (the SQL Server reader) its
 * provider has discarded the rows it did not read; the field count is then 0.
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_idata_reader_get_is_closed(TarvexProvidersContractsIDataReader* self);

G_END_DECLS
