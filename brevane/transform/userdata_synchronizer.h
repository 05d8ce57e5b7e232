// UserdataSynchronizer: compares the rows of the tables the options select
// ("OPTION|table|<name>") in the source schema "OPTION|SOURCE|SCHEMA" and
// the target schema "OPTION|TARGET|SCHEMA" (both required: without either,
// initialize() fails naming it and nothing is sent), and patches the
// target's rows with INSERT, UPDATE and DELETE statements. Rows are matched
// by the key the target's table declares (its primary key, else a unique
// key of NOT NULL columns). A table with no such key is patched by exact
// match: rows are told apart by all their values, copies counted, a
// surplus copy goes with DELETE TOP (1) naming its every value and a
// missing one with an INSERT; only a keyless table with a column that
// cannot be compared with = (xml, text, image, spatial, sql_variant) is
// refused, before anything is sent.
//
// A host uses it through the ITransform and ISynchronize functions (itransform.h).
#pragma once

#include <gee.h>
#include <glib-object.h>

#include "brevane/transform/itransform.h"
#include "common/tarvex-export.h"
#include "providers/contracts/data_set_model.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_TRANSFORM_TYPE_USERDATA_SYNCHRONIZER \
  (tarvex_brevane_transform_userdata_synchronizer_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneTransformUserdataSynchronizer,
                                       tarvex_brevane_transform_userdata_synchronizer,
                                       TARVEX_BREVANE_TRANSFORM, USERDATA_SYNCHRONIZER, GObject)

struct _TarvexBrevaneTransformUserdataSynchronizerClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_transform_userdata_synchronizer_new:
 * @_options: the run's options, text to text (selection, names, mappings, continue on errors); the
 *   object takes a reference and reads them as it runs
 *
 * Creates a user-data synchroniser, which makes the rows of the selected target tables equal to the
 * source's, by key (a keyless table by exact match). The options must hold "OPTION|SOURCE|SCHEMA"
 * and "OPTION|TARGET|SCHEMA"; "OPTION|table|<name>" selects a table. Set its source and target
 * connections and a progress record, then call initialize() and handle() (on a worker thread of the
 * host's, as it blocks).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneTransformUserdataSynchronizer*
tarvex_brevane_transform_userdata_synchronizer_new(GeeMap* _options);
/**
 * tarvex_brevane_transform_userdata_synchronizer_construct:
 * @object_type: the type to make, this class or a subclass
 * @_options: the run's options, text to text; the object takes a reference
 *
 * Creates a user-data synchroniser of @object_type, as
 * tarvex_brevane_transform_userdata_synchronizer_new() does; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneTransformUserdataSynchronizer*
tarvex_brevane_transform_userdata_synchronizer_construct(GType object_type, GeeMap* _options);
/**
 * tarvex_brevane_transform_userdata_synchronizer_get_dataset_source:
 *
 * The source tables' rows initialize() read, lent; %NULL before it.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexProvidersContractsDataSetModel*
tarvex_brevane_transform_userdata_synchronizer_get_dataset_source(
    TarvexBrevaneTransformUserdataSynchronizer* self);
/**
 * tarvex_brevane_transform_userdata_synchronizer_get_dataset_target:
 *
 * The target tables' rows initialize() read, lent; %NULL before it.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexProvidersContractsDataSetModel*
tarvex_brevane_transform_userdata_synchronizer_get_dataset_target(
    TarvexBrevaneTransformUserdataSynchronizer* self);

G_END_DECLS
