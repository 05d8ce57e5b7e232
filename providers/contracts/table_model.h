// TableModel: one result set, its columns and its rows; a GListModel of
// its rows.
//
// A host gets one from a connection's execute_as_model or execute, reads its columns and rows (or
// binds it to a list view), and hands it to an exporter.
#pragma once

#include <gee.h>
#include <gio/gio.h>

#include "common/tarvex-export.h"
#include "providers/contracts/column_model.h"
#include "providers/contracts/data_type.h"
#include "providers/contracts/result.h"
#include "providers/contracts/row_model.h"
#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_TABLE_MODEL \
  (tarvex_providers_contracts_table_model_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsTableModel,
                                       tarvex_providers_contracts_table_model,
                                       TARVEX_PROVIDERS_CONTRACTS, TABLE_MODEL, GObject)
struct _TarvexProvidersContractsTableModelClass {
  GObjectClass parent_class;
};

/**
 * tarvex_providers_contracts_table_model_new:
 *
 * Creates an empty table model: no columns, no rows. A host reads query results from the table
 * models the provider and the connection return; it builds one itself to hand rows to an export or
 * a data patch.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel* tarvex_providers_contracts_table_model_new(void);
/**
 * tarvex_providers_contracts_table_model_construct:
 * @object_type: the type to make, the table model class or a subclass
 *
 * Creates an empty table model of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel* tarvex_providers_contracts_table_model_construct(
    GType object_type);
/**
 * tarvex_providers_contracts_table_model_new_with_types:
 * @types: (array length=types_length1) (nullable): the kind of each column, in order
 * @types_length1: the number of columns
 *
 * Creates a table model with one unnamed column of each given kind and no rows.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_providers_contracts_table_model_new_with_types(const TarvexProvidersContractsDataType* types,
                                                      gint types_length1);
/**
 * tarvex_providers_contracts_table_model_construct_with_types:
 * @object_type: the type to make, the table model class or a subclass
 * @types: (array length=types_length1) (nullable): the kind of each column, in order
 * @types_length1: the number of columns
 *
 * Creates a table model of @object_type with one unnamed column of each kind; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsTableModel*
tarvex_providers_contracts_table_model_construct_with_types(
    GType object_type, const TarvexProvidersContractsDataType* types, gint types_length1);
/**
 * tarvex_providers_contracts_table_model_get_rows:
 *
 * The table's rows, a list the table keeps, lent. Changing the list directly is not announced to
 * list views; append(), insert() and the delete functions are.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_providers_contracts_table_model_get_rows(
    TarvexProvidersContractsTableModel* self);
/**
 * tarvex_providers_contracts_table_model_get_columns:
 *
 * The table's columns in order, a list the table keeps, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_providers_contracts_table_model_get_columns(
    TarvexProvidersContractsTableModel* self);
/**
 * tarvex_providers_contracts_table_model_new_row:
 *
 * A new row with one empty value per column (its kind's empty value) and the version INSERT, not
 * yet added to the table.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsRowModel* tarvex_providers_contracts_table_model_new_row(
    TarvexProvidersContractsTableModel* self);
/**
 * tarvex_providers_contracts_table_model_append:
 * @row: the row to add; the table takes a reference
 *
 * Adds @row at the end of the table and announces it to list views ("items-changed").
 *
 * Returns: the row's position, from 0
 */
TARVEX_EXPORT guint tarvex_providers_contracts_table_model_append(
    TarvexProvidersContractsTableModel* self, TarvexProvidersContractsRowModel* row);
/**
 * tarvex_providers_contracts_table_model_insert:
 * @position: where the row goes, from 0; a negative position or one past the end adds at the end
 * @row: the row to add; the table takes a reference
 *
 * Inserts @row before the row at @position and announces it to list views.
 *
 * Returns: the position the row went to
 */
TARVEX_EXPORT guint tarvex_providers_contracts_table_model_insert(
    TarvexProvidersContractsTableModel* self, gint position, TarvexProvidersContractsRowModel* row);
/**
 * tarvex_providers_contracts_table_model_delete:
 * @row: the row to remove, found by identity
 *
 * Removes @row from the table and announces it; a row the table does not hold is ignored.
 */
TARVEX_EXPORT void tarvex_providers_contracts_table_model_delete(
    TarvexProvidersContractsTableModel* self, TarvexProvidersContractsRowModel* row);
/**
 * tarvex_providers_contracts_table_model_delete_at:
 * @position: the row's position, from 0
 *
 * Removes the row at @position from the table and announces it.
 *
 * Returns: (transfer full): the removed row, a reference dropped with g_object_unref(); %NULL for a
 *   position outside the table
 */
TARVEX_EXPORT TarvexProvidersContractsRowModel* tarvex_providers_contracts_table_model_delete_at(
    TarvexProvidersContractsTableModel* self, gint position);
/**
 * tarvex_providers_contracts_table_model_find:
 * @row: the row to look for, found by identity
 * @position: (out) (optional): its position, 0 when it is not found
 *
 * Whether the table holds @row.
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_table_model_find(TarvexProvidersContractsTableModel* self,
                                            TarvexProvidersContractsRowModel* row, gint* position);
/**
 * tarvex_providers_contracts_table_model_clear:
 * @also_columns: whether the columns go too
 *
 * Removes every row (and the columns when asked) and announces it to list views.
 */
TARVEX_EXPORT void tarvex_providers_contracts_table_model_clear(
    TarvexProvidersContractsTableModel* self, gboolean also_columns);
/**
 * tarvex_providers_contracts_table_model_update_row_version:
 * @position: the row's position, from 0
 * @version: what happened to the row: DELETE or UPDATE; other versions change nothing
 *
 * Records a change to the row at @position for a later data patch: a deleted row added since
 * loading leaves the table, any other is marked DELETE; an updated row that was unchanged is marked
 * UPDATE.
 */
TARVEX_EXPORT void tarvex_providers_contracts_table_model_update_row_version(
    TarvexProvidersContractsTableModel* self, guint position,
    TarvexProvidersContractsDataVersion version);
/**
 * tarvex_providers_contracts_table_model_get_value_at:
 * @col: the column's position, from 0
 * @row: the row's position, from 0
 *
 * The value of one cell.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref(); %NULL for a cell
 *   outside the table
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject*
tarvex_providers_contracts_table_model_get_value_at(TarvexProvidersContractsTableModel* self,
                                                    gint col, gint row);
/**
 * tarvex_providers_contracts_table_model_set_value_at:
 * @col: the column's position, from 0
 * @row: the row's position, from 0
 * @value: the new value; the row takes a reference
 *
 * Replaces the value of one cell. A cell outside the table is left alone with a critical warning.
 */
TARVEX_EXPORT void tarvex_providers_contracts_table_model_set_value_at(
    TarvexProvidersContractsTableModel* self, gint col, gint row,
    TarvexProvidersContractsValueObject* value);

G_END_DECLS
