// StructureSynchronizer: brings one target schema in line with one source
// schema. Both are filled from their connections, compared with the diff
// engine, and the selected differing tables, views, routines and events
// become DDL texts for the target, run batch by batch (split on lines
// holding only GO).
//
// A host uses it through the ITransform and ISynchronize functions (itransform.h).
#pragma once

#include <gee.h>
#include <glib-object.h>

#include "brevane/model/meta_table.h"
#include "brevane/transform/itransform.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_TRANSFORM_TYPE_STRUCTURE_SYNCHRONIZER \
  (tarvex_brevane_transform_structure_synchronizer_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneTransformStructureSynchronizer,
                                       tarvex_brevane_transform_structure_synchronizer,
                                       TARVEX_BREVANE_TRANSFORM, STRUCTURE_SYNCHRONIZER, GObject)

struct _TarvexBrevaneTransformStructureSynchronizerClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_transform_structure_synchronizer_new:
 * @_options: the run's options, text to text (selection, names, mappings, continue on errors); the
 *   object takes a reference and reads them as it runs
 *
 * Creates a structure synchroniser, which brings one target schema in line with one source schema
 * through DDL. Set its source and target connections and a progress record, then call initialize()
 * and handle() (on a worker thread of the host's, as it blocks).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneTransformStructureSynchronizer*
tarvex_brevane_transform_structure_synchronizer_new(GeeMap* _options);
/**
 * tarvex_brevane_transform_structure_synchronizer_construct:
 * @object_type: the type to make, this class or a subclass
 * @_options: the run's options, text to text; the object takes a reference
 *
 * Creates a structure synchroniser, which brings one target schema in line with one source schema
 * through DDL of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneTransformStructureSynchronizer*
tarvex_brevane_transform_structure_synchronizer_construct(GType object_type, GeeMap* _options);
// The schemas as read last (borrowed).
/**
 * tarvex_brevane_transform_structure_synchronizer_get_schema_source:
 *
 * The source schema initialize() filled, lent; %NULL before it.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSchema*
tarvex_brevane_transform_structure_synchronizer_get_schema_source(
    TarvexBrevaneTransformStructureSynchronizer* self);
/**
 * tarvex_brevane_transform_structure_synchronizer_get_schema_target:
 *
 * The target schema initialize() filled, lent; %NULL before it.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSchema*
tarvex_brevane_transform_structure_synchronizer_get_schema_target(
    TarvexBrevaneTransformStructureSynchronizer* self);

G_END_DECLS
