// Transfer: copies a source database's selected schemas, tables and views,
// with the tables' rows, to a target connection. Selection, renames, column
// mappings, page sizes and record filters come from the options map: the
// source database "OPTION|SOURCE|DATABASE" is required, "schema|<name>|MODE"
// selects a schema and "table|<name>|MODE" a table or view of the selected
// schemas (a table selected with no schema is refused, naming the key).
//
// Rows are read page by page in key order (each page one query) and written
// as multi-row INSERT statements, up to 1,000 rows per VALUES list, one batch
// per page; identity values are kept (IDENTITY_INSERT), computed and
// rowversion columns are left to the server, referenced tables are loaded
// before the tables referring to them, and triggers of the loaded tables are
// disabled during the load and enabled again after it.
//
// A host uses it through the ITransform functions (itransform.h).
#pragma once

#include <gee.h>
#include <glib-object.h>

#include "brevane/transform/itransform.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_TRANSFORM_TYPE_TRANSFER (tarvex_brevane_transform_transfer_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneTransformTransfer,
                                       tarvex_brevane_transform_transfer, TARVEX_BREVANE_TRANSFORM,
                                       TRANSFER, GObject)

struct _TarvexBrevaneTransformTransferClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_transform_transfer_new:
 * @_options: the run's options, text to text (selection, names, mappings, continue on errors); the
 *   object takes a reference and reads them as it runs
 *
 * Creates a transfer: a copy of the selected schemas, tables (with their rows) and views from the
 * source connection to the target. Set its source and target connections and a progress record,
 * then call initialize() and handle() (on a worker thread of the host's, as it blocks).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneTransformTransfer* tarvex_brevane_transform_transfer_new(
    GeeMap* _options);
/**
 * tarvex_brevane_transform_transfer_construct:
 * @object_type: the type to make, this class or a subclass
 * @_options: the run's options, text to text; the object takes a reference
 *
 * Creates a transfer: a copy of the selected schemas, tables (with their rows) and views from the
 * source connection to the target of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneTransformTransfer* tarvex_brevane_transform_transfer_construct(
    GType object_type, GeeMap* _options);

G_END_DECLS
