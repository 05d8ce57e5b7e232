// RowModel: one result row, its values in column order and its change
// state; a GListModel of its values.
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
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsRowModel* tarvex_providers_contracts_row_model_new(void);
/**
 * tarvex_providers_contracts_row_model_construct:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsRowModel* tarvex_providers_contracts_row_model_construct(
    GType object_type);
/**
 * tarvex_providers_contracts_row_model_clone:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsRowModel* tarvex_providers_contracts_row_model_clone(
    TarvexProvidersContractsRowModel* self);
/**
 * tarvex_providers_contracts_row_model_get_values:
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_providers_contracts_row_model_get_values(
    TarvexProvidersContractsRowModel* self);
TARVEX_EXPORT TarvexProvidersContractsDataVersion
tarvex_providers_contracts_row_model_get_version(TarvexProvidersContractsRowModel* self);
TARVEX_EXPORT void tarvex_providers_contracts_row_model_set_version(
    TarvexProvidersContractsRowModel* self, TarvexProvidersContractsDataVersion value);
/**
 * tarvex_providers_contracts_row_model_get_value_at:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject*
tarvex_providers_contracts_row_model_get_value_at(TarvexProvidersContractsRowModel* self,
                                                  gint position);
TARVEX_EXPORT void tarvex_providers_contracts_row_model_set_value_at(
    TarvexProvidersContractsRowModel* self, gint position,
    TarvexProvidersContractsValueObject* value);

G_END_DECLS
