// ColumnModel: one column of a result set.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"
#include "providers/contracts/data_type.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_COLUMN_MODEL \
  (tarvex_providers_contracts_column_model_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsColumnModel,
                                       tarvex_providers_contracts_column_model,
                                       TARVEX_PROVIDERS_CONTRACTS, COLUMN_MODEL, GObject)

struct _TarvexProvidersContractsColumnModelClass {
  GObjectClass parent_class;
};

/**
 * tarvex_providers_contracts_column_model_new:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsColumnModel* tarvex_providers_contracts_column_model_new(
    void);
/**
 * tarvex_providers_contracts_column_model_construct:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsColumnModel*
tarvex_providers_contracts_column_model_construct(GType object_type);
/**
 * tarvex_providers_contracts_column_model_new_with_type:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsColumnModel*
tarvex_providers_contracts_column_model_new_with_type(TarvexProvidersContractsDataType data_type);
/**
 * tarvex_providers_contracts_column_model_construct_with_type:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsColumnModel*
tarvex_providers_contracts_column_model_construct_with_type(
    GType object_type, TarvexProvidersContractsDataType data_type);
/**
 * tarvex_providers_contracts_column_model_new_full:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsColumnModel* tarvex_providers_contracts_column_model_new_full(
    const gchar* column_name, TarvexProvidersContractsDataType data_type);
/**
 * tarvex_providers_contracts_column_model_construct_full:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsColumnModel*
tarvex_providers_contracts_column_model_construct_full(GType object_type, const gchar* column_name,
                                                       TarvexProvidersContractsDataType data_type);
/**
 * tarvex_providers_contracts_column_model_new_full_size:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsColumnModel*
tarvex_providers_contracts_column_model_new_full_size(const gchar* column_name,
                                                      TarvexProvidersContractsDataType data_type,
                                                      gulong data_size);
/**
 * tarvex_providers_contracts_column_model_construct_full_size:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsColumnModel*
tarvex_providers_contracts_column_model_construct_full_size(
    GType object_type, const gchar* column_name, TarvexProvidersContractsDataType data_type,
    gulong data_size);

/**
 * tarvex_providers_contracts_column_model_get_name:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_column_model_get_name(
    TarvexProvidersContractsColumnModel* self);
TARVEX_EXPORT void tarvex_providers_contracts_column_model_set_name(
    TarvexProvidersContractsColumnModel* self, const gchar* value);
/**
 * tarvex_providers_contracts_column_model_get_title:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_column_model_get_title(
    TarvexProvidersContractsColumnModel* self);
TARVEX_EXPORT void tarvex_providers_contracts_column_model_set_title(
    TarvexProvidersContractsColumnModel* self, const gchar* value);
TARVEX_EXPORT TarvexProvidersContractsDataType
tarvex_providers_contracts_column_model_get_data_type(TarvexProvidersContractsColumnModel* self);
TARVEX_EXPORT void tarvex_providers_contracts_column_model_set_data_type(
    TarvexProvidersContractsColumnModel* self, TarvexProvidersContractsDataType value);
TARVEX_EXPORT gulong
tarvex_providers_contracts_column_model_get_data_size(TarvexProvidersContractsColumnModel* self);
TARVEX_EXPORT void tarvex_providers_contracts_column_model_set_data_size(
    TarvexProvidersContractsColumnModel* self, gulong value);
/**
 * tarvex_providers_contracts_column_model_get_is_identity:
 * @self: the column
 *
 * Whether the column is its table's identity, as the server described the
 * result ("is-identity"): its values go into a table of the same structure
 * only under IDENTITY_INSERT, and an UPDATE never sets it.
 *
 * Returns: whether the column is an identity
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_column_model_get_is_identity(TarvexProvidersContractsColumnModel* self);
/**
 * tarvex_providers_contracts_column_model_set_is_identity:
 * @self: the column
 * @value: whether it is an identity
 *
 * Marks the column as an identity (the provider does so from the result's
 * description).
 */
TARVEX_EXPORT void tarvex_providers_contracts_column_model_set_is_identity(
    TarvexProvidersContractsColumnModel* self, gboolean value);
/**
 * tarvex_providers_contracts_column_model_get_server_written:
 * @self: the column
 *
 * Whether only the server writes the column ("server-written"): a computed
 * column or a row version (timestamp), which no INSERT or UPDATE may name.
 *
 * Returns: whether the server writes the column itself
 */
TARVEX_EXPORT gboolean tarvex_providers_contracts_column_model_get_server_written(
    TarvexProvidersContractsColumnModel* self);
/**
 * tarvex_providers_contracts_column_model_set_server_written:
 * @self: the column
 * @value: whether only the server writes it
 *
 * Marks the column as one only the server writes (the provider does so
 * from the result's description).
 */
TARVEX_EXPORT void tarvex_providers_contracts_column_model_set_server_written(
    TarvexProvidersContractsColumnModel* self, gboolean value);

G_END_DECLS
