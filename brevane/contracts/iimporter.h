// The import contract: reads a file or a text into a new table model, or
// imports it into a database table through a connection (asynchronously).
//
// A host creates a format's extractor, fills its options (file, action, mappings), previews with
// load_from_file, and imports with import_from_file.
#pragma once

#include <gio/gio.h>
#include <glib-object.h>
#include "brevane/contracts/iexporter.h"
#include "common/tarvex-export.h"
#include "providers/contracts/table_model.h"

G_BEGIN_DECLS

// Types of the meta model and the database contracts, declared here so the
// contracts do not depend on those subsystems' headers.
typedef struct _TarvexBrevaneMetaModelMetaTable TarvexBrevaneMetaModelMetaTable;
typedef struct _TarvexBrevaneContractsDatabaseIConnection TarvexBrevaneContractsDatabaseIConnection;

typedef struct _TarvexBrevaneContractsDataIImporter TarvexBrevaneContractsDataIImporter;
typedef struct _TarvexBrevaneContractsDataIImporterIface TarvexBrevaneContractsDataIImporterIface;

struct _TarvexBrevaneContractsDataIImporterIface {
  GTypeInterface parent_iface;
  void (*import_from_file)(TarvexBrevaneContractsDataIImporter* self,
                           TarvexBrevaneContractsDatabaseIConnection* connection,
                           TarvexBrevaneMetaModelMetaTable* table,
                           TarvexBrevaneContractsDataExportProgressFunc progress,
                           gpointer progress_target, GAsyncReadyCallback callback,
                           gpointer user_data);
  gint64 (*import_from_file_finish)(TarvexBrevaneContractsDataIImporter* self, GAsyncResult* result,
                                    GError** error);
  void (*import_from_text)(TarvexBrevaneContractsDataIImporter* self, const gchar* textbuffer,
                           TarvexBrevaneContractsDatabaseIConnection* connection,
                           TarvexBrevaneMetaModelMetaTable* table,
                           TarvexBrevaneContractsDataExportProgressFunc progress,
                           gpointer progress_target, GAsyncReadyCallback callback,
                           gpointer user_data);
  gint64 (*import_from_text_finish)(TarvexBrevaneContractsDataIImporter* self, GAsyncResult* result,
                                    GError** error);
  TarvexProvidersContractsTableModel* (*load_from_file)(
      TarvexBrevaneContractsDataIImporter* self, gint count,
      TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
      GError** error);
  TarvexProvidersContractsTableModel* (*load_from_text)(
      TarvexBrevaneContractsDataIImporter* self, const gchar* textbuffer,
      TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
      GError** error);
};

#define TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IIMPORTER \
  (tarvex_brevane_contracts_data_iimporter_get_type())
#define TARVEX_BREVANE_CONTRACTS_DATA_IIMPORTER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IIMPORTER, \
                              TarvexBrevaneContractsDataIImporter))
#define TARVEX_BREVANE_CONTRACTS_DATA_IS_IIMPORTER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IIMPORTER))
#define TARVEX_BREVANE_CONTRACTS_DATA_IIMPORTER_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IIMPORTER, \
                                 TarvexBrevaneContractsDataIImporterIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_data_iimporter_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsDataIImporter, g_object_unref)
/**
 * tarvex_brevane_contracts_data_iimporter_import_from_file:
 * @connection: the open connection to the target database
 * @table: the target table, filled with its columns and keys (the adapter's fill_meta_table()).
 *   Each column takes its value from the record field named by its "SOURCE" data entry, which the
 *   host sets: g_object_set_data_full (G_OBJECT (column), "SOURCE", g_strdup ("field"), g_free).
 *   A column without one is not written; a record without that field leaves its column out
 * @progress: (scope notified) (nullable): called as records go in, with their total and the current
 *   position
 * @progress_target: (closure): data for @progress
 * @callback: (scope async): called on the caller's main context when the import ended
 * @user_data: (closure): data for @callback
 *
 * Starts importing the file the options name into @table, each record checked against its column
 * kinds and written as literals (never run as SQL), by the options' "ACTION"; finish with
 * import_from_file_finish(). The work runs on a worker thread; the connection must not be used by
 * others meanwhile. No transaction surrounds it: records that went in before a failure stay. When
 * no column of @table has a "SOURCE" entry the import fails at once, sending nothing, with an
 * error that says so.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_data_iimporter_import_from_file(
    TarvexBrevaneContractsDataIImporter* self,
    TarvexBrevaneContractsDatabaseIConnection* connection, TarvexBrevaneMetaModelMetaTable* table,
    TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
    GAsyncReadyCallback callback, gpointer user_data);
/**
 * tarvex_brevane_contracts_data_iimporter_import_from_file_finish:
 * @result: the result handed to the callback
 *
 * Ends an import_from_file().
 *
 * Returns: the number of records that went in; -1 with @error set on failure (it says how many went
 *   in and which failed and why)
 */
TARVEX_EXPORT gint64 tarvex_brevane_contracts_data_iimporter_import_from_file_finish(
    TarvexBrevaneContractsDataIImporter* self, GAsyncResult* result, GError** error);
/**
 * tarvex_brevane_contracts_data_iimporter_import_from_text:
 * @textbuffer: the document's text
 * @connection: the open connection to the target database
 * @table: the target table, filled with its columns and keys, each column with the "SOURCE" data
 *   entry naming its field (see import_from_file())
 * @progress: (scope notified) (nullable): called as records go in
 * @progress_target: (closure): data for @progress
 * @callback: (scope async): called on the caller's main context when the import ended
 * @user_data: (closure): data for @callback
 *
 * Starts importing a document given as text into @table, as import_from_file() does; finish with
 * import_from_text_finish().
 */
TARVEX_EXPORT void tarvex_brevane_contracts_data_iimporter_import_from_text(
    TarvexBrevaneContractsDataIImporter* self, const gchar* textbuffer,
    TarvexBrevaneContractsDatabaseIConnection* connection, TarvexBrevaneMetaModelMetaTable* table,
    TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
    GAsyncReadyCallback callback, gpointer user_data);
/**
 * tarvex_brevane_contracts_data_iimporter_import_from_text_finish:
 * @result: the result handed to the callback
 *
 * Ends an import_from_text().
 *
 * Returns: the number of records that went in; -1 with @error set on failure
 */
TARVEX_EXPORT gint64 tarvex_brevane_contracts_data_iimporter_import_from_text_finish(
    TarvexBrevaneContractsDataIImporter* self, GAsyncResult* result, GError** error);
// Reads at most `count` rows (0 or less: all) of the file named by the options.
/**
 * tarvex_brevane_contracts_data_iimporter_load_from_file:
 * @count: the most rows to read; 0 or less for all
 * @progress: (scope call) (nullable): called as rows are read
 * @progress_target: (closure): data for @progress
 *
 * Reads the file the options name into a new table model, without a database, for a preview. Blocks
 * while it reads.
 *
 * On failure (no file, a document that does not parse) returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_contracts_data_iimporter_load_from_file(
    TarvexBrevaneContractsDataIImporter* self, gint count,
    TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
    GError** error);
/**
 * tarvex_brevane_contracts_data_iimporter_load_from_text:
 * @textbuffer: the document's text
 * @progress: (scope call) (nullable): called as rows are read
 * @progress_target: (closure): data for @progress
 *
 * Reads a document given as text into a new table model, for a preview.
 *
 * On failure returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_brevane_contracts_data_iimporter_load_from_text(
    TarvexBrevaneContractsDataIImporter* self, const gchar* textbuffer,
    TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
    GError** error);

G_END_DECLS
