// The export contract: writes a table model to a file or a text.
//
// A host creates a format's extractor, fills its options, and calls export_to_file or
// export_to_text with a table model.
#pragma once

#include <gee.h>
#include <glib-object.h>
#include "common/tarvex-export.h"
#include "providers/contracts/table_model.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsDataIExporter TarvexBrevaneContractsDataIExporter;
typedef struct _TarvexBrevaneContractsDataIExporterIface TarvexBrevaneContractsDataIExporterIface;

// Progress of an export or import: the model's row count, the 1-based
// position of the row just handled, a text (format-dependent) and the target.
typedef void (*TarvexBrevaneContractsDataExportProgressFunc)(guint total, guint position,
                                                             const gchar* text, gpointer target);

struct _TarvexBrevaneContractsDataIExporterIface {
  GTypeInterface parent_iface;
  gint (*export_to_file)(TarvexBrevaneContractsDataIExporter* self,
                         TarvexProvidersContractsTableModel* model, const gchar* filename,
                         TarvexBrevaneContractsDataExportProgressFunc progress,
                         gpointer progress_target, GError** error);
  gint (*export_to_text)(TarvexBrevaneContractsDataIExporter* self,
                         TarvexProvidersContractsTableModel* model, gchar** buffer,
                         TarvexBrevaneContractsDataExportProgressFunc progress,
                         gpointer progress_target, GError** error);
  GeeHashMap* (*get_options)(TarvexBrevaneContractsDataIExporter* self);
  const gchar* (*get_file_extention)(TarvexBrevaneContractsDataIExporter* self);
  gboolean (*get_continue_on_error)(TarvexBrevaneContractsDataIExporter* self);
  void (*set_continue_on_error)(TarvexBrevaneContractsDataIExporter* self, gboolean value);
};

#define TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IEXPORTER \
  (tarvex_brevane_contracts_data_iexporter_get_type())
#define TARVEX_BREVANE_CONTRACTS_DATA_IEXPORTER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IEXPORTER, \
                              TarvexBrevaneContractsDataIExporter))
#define TARVEX_BREVANE_CONTRACTS_DATA_IS_IEXPORTER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IEXPORTER))
#define TARVEX_BREVANE_CONTRACTS_DATA_IEXPORTER_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IEXPORTER, \
                                 TarvexBrevaneContractsDataIExporterIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_data_iexporter_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsDataIExporter, g_object_unref)
/**
 * tarvex_brevane_contracts_data_iexporter_export_to_file:
 * @model: the rows to export
 * @filename: the file to write; replaced only by a complete new one (written beside it and renamed
 *   over it)
 * @progress: (scope call) (nullable): called as rows are written, with their total and the current
 *   position
 * @progress_target: (closure): data for @progress
 *
 * Writes the rows of @model to @filename in the exporter's format, with its options. Blocks while
 * it writes.
 *
 * Returns: the number of rows written; -1 with @error set on failure (a value the format cannot
 *   hold names its row and column), when the file is left as it was
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_data_iexporter_export_to_file(
    TarvexBrevaneContractsDataIExporter* self, TarvexProvidersContractsTableModel* model,
    const gchar* filename, TarvexBrevaneContractsDataExportProgressFunc progress,
    gpointer progress_target, GError** error);
/**
 * tarvex_brevane_contracts_data_iexporter_export_to_text:
 * @model: the rows to export
 * @buffer: (inout): a text or %NULL; replaced by the export's text, which the caller frees
 * @progress: (scope call) (nullable): called as rows are written
 * @progress_target: (closure): data for @progress
 *
 * Writes the rows of @model as a text in the exporter's format.
 *
 * Returns: the number of rows written; -1 with @error set on failure
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_data_iexporter_export_to_text(
    TarvexBrevaneContractsDataIExporter* self, TarvexProvidersContractsTableModel* model,
    gchar** buffer, TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
    GError** error);
// The export options, text to text (borrowed).
/**
 * tarvex_brevane_contracts_data_iexporter_get_options:
 *
 * The exporter's options, text to text, lent: the host fills it before an export (delimiters,
 * encodings, table names and the like, by key).
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeHashMap* tarvex_brevane_contracts_data_iexporter_get_options(
    TarvexBrevaneContractsDataIExporter* self);
/**
 * tarvex_brevane_contracts_data_iexporter_get_file_extention:
 *
 * The file name extension of the exporter's format, such as "csv".
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_data_iexporter_get_file_extention(
    TarvexBrevaneContractsDataIExporter* self);
/**
 * tarvex_brevane_contracts_data_iexporter_get_continue_on_error:
 *
 * Whether an import goes on after a record the server refuses (%TRUE until set).
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_data_iexporter_get_continue_on_error(
    TarvexBrevaneContractsDataIExporter* self);
/**
 * tarvex_brevane_contracts_data_iexporter_set_continue_on_error:
 * @value: %TRUE to go on after a refused record
 *
 * Sets whether an import goes on after a record the server refuses.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
    TarvexBrevaneContractsDataIExporter* self, gboolean value);

G_END_DECLS
