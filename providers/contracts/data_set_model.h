// DataSetModel: several table models; a GListModel of them.
//
// A host gets one from the adapter's fill_data_set or builds one to compare or script several
// tables.
#pragma once

#include <gee.h>
#include <gio/gio.h>

#include "common/tarvex-export.h"
#include "providers/contracts/table_model.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_DATA_SET_MODEL \
  (tarvex_providers_contracts_data_set_model_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsDataSetModel,
                                       tarvex_providers_contracts_data_set_model,
                                       TARVEX_PROVIDERS_CONTRACTS, DATA_SET_MODEL, GObject)
struct _TarvexProvidersContractsDataSetModelClass {
  GObjectClass parent_class;
};

/**
 * tarvex_providers_contracts_data_set_model_new:
 *
 * Creates an empty data set: a list of table models a batch of statements returned.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsDataSetModel* tarvex_providers_contracts_data_set_model_new(
    void);
/**
 * tarvex_providers_contracts_data_set_model_construct:
 * @object_type: the type to make, the data set class or a subclass
 *
 * Creates an empty data set of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsDataSetModel*
tarvex_providers_contracts_data_set_model_construct(GType object_type);
/**
 * tarvex_providers_contracts_data_set_model_get_tables:
 *
 * The data set's tables, a list the data set keeps, lent; a host adds tables to it.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GeeArrayList* tarvex_providers_contracts_data_set_model_get_tables(
    TarvexProvidersContractsDataSetModel* self);

G_END_DECLS
