// StructureSynchronizer: brings one target schema in line with one source
// schema. Both are filled from their connections, compared with the diff
// engine, and the selected differing tables, views, routines and events
// become DDL texts for the target, run batch by batch (split on lines
// holding only GO).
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
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneTransformStructureSynchronizer*
tarvex_brevane_transform_structure_synchronizer_new(GeeMap* _options);
/**
 * tarvex_brevane_transform_structure_synchronizer_construct:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneTransformStructureSynchronizer*
tarvex_brevane_transform_structure_synchronizer_construct(GType object_type, GeeMap* _options);
// The schemas as read last (borrowed).
/**
 * tarvex_brevane_transform_structure_synchronizer_get_schema_source:
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSchema*
tarvex_brevane_transform_structure_synchronizer_get_schema_source(
    TarvexBrevaneTransformStructureSynchronizer* self);
/**
 * tarvex_brevane_transform_structure_synchronizer_get_schema_target:
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaSchema*
tarvex_brevane_transform_structure_synchronizer_get_schema_target(
    TarvexBrevaneTransformStructureSynchronizer* self);

G_END_DECLS
