// RowModel: one result row, its values in column order and its change
// state; a GListModel of its values.
//
// A host reads a row's cells with get_value_at, and changes them with set_value_at before a data
// patch.
#pragma once

#include <gee.h>
#include <gio/gio.h>

#include "common/tarvex-export.h"
#include "providers/contracts/data_type.h"
#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_ROW_MODEL (tarvex_providers_contracts_row_model_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsRowModel,
                                       tarvex_providers_contracts_row_model,
                                       TARVEX_PROVIDERS_CONTRACTS, ROW_MODEL, GObject)

struct _TarvexProvidersContractsRowModelClass {
  GObjectClass parent_class;
  TarvexProvidersContractsRowModel* (*clone)(TarvexProvidersContractsRowModel* self);
};

/**
 * tarvex_providers_contracts_row_model_new:
 *
 * Creates an empty row.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsRowModel* tarvex_providers_contracts_row_model_new(void);
/**
 * tarvex_providers_contracts_row_model_construct:
 * @object_type: the type to make, the row class or a subclass
 *
 * Creates an empty row of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsRowModel* tarvex_providers_contracts_row_model_construct(
    GType object_type);
/**
 * tarvex_providers_contracts_row_model_clone:
 *
 * A new row holding copies of this row's values and its version.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsRowModel* tarvex_providers_contracts_row_model_clone(
    TarvexProvidersContractsRowModel* self);
/**
 * tarvex_providers_contracts_row_model_get_values:
 *
 * The row's values as a list the row keeps, lent; changes to it change the row. A row of a filled
 * table turns its cells into value objects on this call.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_providers_contracts_row_model_get_values(
    TarvexProvidersContractsRowModel* self);
/**
 * tarvex_providers_contracts_row_model_get_version:
 *
 * How a data compare classifies the row (%TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_INITIAL until
 * set).
 */
TARVEX_EXPORT TarvexProvidersContractsDataVersion
tarvex_providers_contracts_row_model_get_version(TarvexProvidersContractsRowModel* self);
/**
 * tarvex_providers_contracts_row_model_set_version:
 * @value: the new version
 *
 * Sets how a data compare classifies the row, notifying "version" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_row_model_set_version(
    TarvexProvidersContractsRowModel* self, TarvexProvidersContractsDataVersion value);
/**
 * tarvex_providers_contracts_row_model_get_value_at:
 * @position: the cell's position, from 0
 *
 * The value of the cell at @position.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref(); %NULL for a position
 *   outside the row
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject*
tarvex_providers_contracts_row_model_get_value_at(TarvexProvidersContractsRowModel* self,
                                                  gint position);
/**
 * tarvex_providers_contracts_row_model_set_value_at:
 * @position: the cell's position, from 0; outside the row nothing is replaced and a critical
 *   warning is logged
 * @value: the new value; the row takes a reference
 *
 * Replaces the value of the cell at @position.
 */
TARVEX_EXPORT void tarvex_providers_contracts_row_model_set_value_at(
    TarvexProvidersContractsRowModel* self, gint position,
    TarvexProvidersContractsValueObject* value);

G_END_DECLS
