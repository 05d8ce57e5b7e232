// The base of every table-data extractor: the option map the host fills,
// the continue-on-error switch, the file extension, writing an export to a
// file, SQL literals of cells and imported fields, and the INSERT, UPDATE
// and DELETE texts of an imported record.
//
// Imports never run the content of a file as SQL: every field is checked
// against its column's kind and written as a literal of that kind. An
// import's "ACTION" option says what each record does: "append" (INSERT),
// "update" (UPDATE keyed on the mapped primary-key columns), "merge" (the
// UPDATE, then the INSERT when it changed no row), "delete" (DELETE keyed
// on the primary key) or "replace" (the same as "append": nothing is
// removed first). A missing or unknown action, and an UPDATE, MERGE or
// DELETE whose table has no mapped primary-key column, are errors.
//
// A host creates a format's extractor rather than this base, and uses the IExporter and IImporter
// functions.
#pragma once

#include <gee.h>
#include <glib-object.h>

#include "brevane/contracts/iconnection.h"
#include "brevane/contracts/iexporter.h"
#include "brevane/model/meta_table.h"
#include "common/tarvex-export.h"
#include "providers/contracts/table_model.h"
#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_TYPE_BASE_EXTRACTOR \
  (tarvex_brevane_supports_data_extractors_base_extractor_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDataExtractorsBaseExtractor,
                                       tarvex_brevane_supports_data_extractors_base_extractor,
                                       TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS, BASE_EXTRACTOR,
                                       GObject)

struct _TarvexBrevaneSupportsDataExtractorsBaseExtractorClass {
  GObjectClass parent_class;
  gint (*export_to_file)(TarvexBrevaneSupportsDataExtractorsBaseExtractor* self,
                         TarvexProvidersContractsTableModel* model, const gchar* filename,
                         TarvexBrevaneContractsDataExportProgressFunc progress,
                         gpointer progress_target, GError** error);
  gint (*export_to_text)(TarvexBrevaneSupportsDataExtractorsBaseExtractor* self,
                         TarvexProvidersContractsTableModel* model, gchar** buffer,
                         TarvexBrevaneContractsDataExportProgressFunc progress,
                         gpointer progress_target, GError** error);
  gpointer padding[8];
};

// Error domain of the extractors' own checks.
#define TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR \
  (tarvex_brevane_supports_data_extractors_extractor_error_quark())
typedef enum {
  // A field is not a value of its column's kind (a number, a bit, ...).
  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_VALUE,
  // "ACTION" is missing or names no action.
  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_ACTION,
  // An UPDATE, MERGE or DELETE without a mapped primary-key column.
  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_KEY,
  // A record that feeds no column of the table.
  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN,
  // A text the format cannot hold (a control character in XML, bad UTF-8).
  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_TEXT,
  // A malformed document (an unterminated quoted field, ...).
  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_MALFORMED,
  // A required option is missing ("TABLENAME", "FILENAME") or invalid.
  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_OPTION,
  // An import whose records were all tried but some failed; the message
  // says how many went in, how many failed and why.
  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED,
  // The connection was lost or closed during an import, which ended there;
  // the message says how many records went in before.
  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_CONNECTION_LOST,
} TarvexBrevaneSupportsDataExtractorsExtractorError;
/**
 * tarvex_brevane_supports_data_extractors_extractor_error_quark:
 *
 * The error domain of the extractors' own checks (a field that does not suit its column, an unknown
 * action, a missing option).
 */
TARVEX_EXPORT GQuark tarvex_brevane_supports_data_extractors_extractor_error_quark(void);

/**
 * tarvex_brevane_supports_data_extractors_base_extractor_new:
 * @file_ext: the file name extension of the format, such as "csv"
 *
 * Creates an extractor of the base class with an empty option map: its export writes nothing. Hosts
 * create a format's extractor instead.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsBaseExtractor*
tarvex_brevane_supports_data_extractors_base_extractor_new(const gchar* file_ext);
/**
 * tarvex_brevane_supports_data_extractors_base_extractor_construct:
 * @object_type: the type to make, this class or a subclass
 * @file_ext: the file name extension of the format
 *
 * Creates an extractor of @object_type with an empty option map; for format classes.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsBaseExtractor*
tarvex_brevane_supports_data_extractors_base_extractor_construct(GType object_type,
                                                                 const gchar* file_ext);
/**
 * tarvex_brevane_supports_data_extractors_base_extractor_export_to_file:
 * @model: the rows to export
 * @filename: the file to write; replaced only by a complete new one (written beside it and renamed
 *   over it), so its folder must be writable
 * @progress: (scope call) (nullable): called as rows are written
 * @progress_target: (closure): data for @progress
 *
 * Writes the rows of @model to @filename in the extractor's format; a model without rows still
 * writes its header-only document. Blocks while it writes.
 *
 * Returns: the number of rows written; -1 with @error set on failure, the file left as it was
 */
TARVEX_EXPORT gint tarvex_brevane_supports_data_extractors_base_extractor_export_to_file(
    TarvexBrevaneSupportsDataExtractorsBaseExtractor* self,
    TarvexProvidersContractsTableModel* model, const gchar* filename,
    TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
    GError** error);
/**
 * tarvex_brevane_supports_data_extractors_base_extractor_export_to_text:
 * @model: the rows to export
 * @buffer: (inout): a text or %NULL; replaced by the exported text, which the caller frees
 * @progress: (scope call) (nullable): called as rows are written
 * @progress_target: (closure): data for @progress
 *
 * Writes the rows of @model as a text in the extractor's format (the base writes "").
 *
 * Returns: the number of rows written; -1 with @error set on failure, or for a %NULL @buffer
 */
TARVEX_EXPORT gint tarvex_brevane_supports_data_extractors_base_extractor_export_to_text(
    TarvexBrevaneSupportsDataExtractorsBaseExtractor* self,
    TarvexProvidersContractsTableModel* model, gchar** buffer,
    TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
    GError** error);
// The T-SQL literal of a cell for a column of `data_type`: NULL, a bare
// number, 1 or 0 for a bit, 0x... for bytes, N'...' for the rest.
/**
 * tarvex_brevane_supports_data_extractors_base_extractor_format_column_value:
 * @data_type: the kind of the column the value goes into
 * @value: the cell's value
 *
 * The SQL literal of a cell for its column's kind, every digit and byte kept: NULL for a null
 * value, texts as N'...' literals with quotes doubled, bytes as 0x..., numbers as they are.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_data_extractors_base_extractor_format_column_value(
    TarvexBrevaneSupportsDataExtractorsBaseExtractor* self,
    TarvexProvidersContractsDataType data_type, TarvexProvidersContractsValueObject* value);
// The T-SQL literal of an imported text for a column of `data_type` (a
// blank text is NULL); NULL (no text) when the text is not a value of that
// kind.
/**
 * tarvex_brevane_supports_data_extractors_base_extractor_format_column_text:
 * @data_type: the kind of the column the field goes into
 * @text: an imported field's text
 *
 * The SQL literal of an imported field for its column's kind: NULL for a blank field; the text
 * checked against the kind, so that no field runs as SQL.
 *
 * Returns: (transfer full): a new text for g_free(); %NULL when the text does not suit the kind
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_data_extractors_base_extractor_format_column_text(
    TarvexBrevaneSupportsDataExtractorsBaseExtractor* self,
    TarvexProvidersContractsDataType data_type, const gchar* text);
// The statements of one record whose fields are named `names` (a column
// takes the field its "SOURCE" data names; a name without a value is an
// absent field). NULL with the error for a field that is not a value of
// its column's kind, a record that feeds no column, or (UPDATE, DELETE) a
// table without a mapped primary-key column.
/**
 * tarvex_brevane_supports_data_extractors_base_extractor_build_insert_data_sql:
 * @connection: the target connection, whose statement writer writes the text
 * @table: the target table, filled with its columns; each column takes the field its "SOURCE"
 *   data entry names
 * @names: (array length=names_length1): the record's field names
 * @names_length1: their number
 * @values: (array length=values_length1): the record's field texts; %NULL entries are NULL
 * @values_length1: their number
 *
 * The INSERT statement of one imported record, every field checked against its column and written
 * as a literal of its kind.
 *
 * On failure (no column with a "SOURCE" entry, a record that feeds no column, a field that does
 * not suit its column) returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_data_extractors_base_extractor_build_insert_data_sql(
    TarvexBrevaneSupportsDataExtractorsBaseExtractor* self,
    TarvexBrevaneContractsDatabaseIConnection* connection, TarvexBrevaneMetaModelMetaTable* table,
    gchar** names, gint names_length1, gchar** values, gint values_length1, GError** error);
/**
 * tarvex_brevane_supports_data_extractors_base_extractor_build_update_data_sql:
 * @connection: the target connection, whose statement writer writes the text
 * @table: the target table, filled with its columns and primary key; each column takes the field
 *   its "SOURCE" data entry names
 * @names: (array length=names_length1): the record's field names
 * @names_length1: their number
 * @values: (array length=values_length1): the record's field texts; %NULL entries are NULL
 * @values_length1: their number
 *
 * The UPDATE statement of one imported record, keyed on the table's mapped primary-key columns.
 *
 * On failure (no mapped key column, a key that is NULL, a field that does not suit its column)
 * returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_data_extractors_base_extractor_build_update_data_sql(
    TarvexBrevaneSupportsDataExtractorsBaseExtractor* self,
    TarvexBrevaneContractsDatabaseIConnection* connection, TarvexBrevaneMetaModelMetaTable* table,
    gchar** names, gint names_length1, gchar** values, gint values_length1, GError** error);
/**
 * tarvex_brevane_supports_data_extractors_base_extractor_build_delete_data_sql:
 * @connection: the target connection, whose statement writer writes the text
 * @table: the target table, filled with its columns and primary key; each column takes the field
 *   its "SOURCE" data entry names
 * @names: (array length=names_length1): the record's field names
 * @names_length1: their number
 * @values: (array length=values_length1): the record's field texts
 * @values_length1: their number
 *
 * The DELETE statement of one imported record, keyed on the table's mapped primary-key columns.
 *
 * On failure (no mapped key column, a key that is NULL, a field that does not suit its column)
 * returns %NULL and sets @error.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_data_extractors_base_extractor_build_delete_data_sql(
    TarvexBrevaneSupportsDataExtractorsBaseExtractor* self,
    TarvexBrevaneContractsDatabaseIConnection* connection, TarvexBrevaneMetaModelMetaTable* table,
    gchar** names, gint names_length1, gchar** values, gint values_length1, GError** error);

G_END_DECLS
