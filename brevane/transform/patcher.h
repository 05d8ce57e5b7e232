// The diff engine: compares a source and a target meta-model object or data
// set, marks each compared object with its DiffCode (0 bad input, 1 equal,
// 2 and 4 present on one side only, 8 changed) and builds a patched model
// holding the objects to act on.
//
// Meta objects are compared by their JSON form; the diff engine's own mark
// ("version") is never part of it, and with `normalized` false the
// "database" and "schema" members are set aside at every level, so that two
// objects differing only in where they live compare equal.
//
// Data tables are matched by key when the table model carries the object
// data "KEYS" (a NULL-terminated array of key column names; the user-data
// synchroniser sets it together with "SCHEMA" and "TABLE", which the patched
// table takes over from the target, else from the source), otherwise by
// position. A patched table holds a row per difference: the source's values
// with row version 4 (insert) for a row only the source has, 8 (update) for
// a changed row, and the target's values with version 2 (delete) for a row
// only the target has. Each compared value carries its code under the
// object data "VERSION". A side with fewer tables, rows or values than the
// other is no error.
//
// A host creates one to show the differences between two filled objects or tables.
#pragma once

#include <glib-object.h>

#include "brevane/model/meta_database.h"
#include "brevane/model/meta_event.h"
#include "brevane/model/meta_object.h"
#include "brevane/model/meta_routine.h"
#include "brevane/model/meta_table.h"
#include "brevane/model/meta_view.h"
#include "common/tarvex-export.h"
#include "providers/contracts/data_set_model.h"
#include "providers/contracts/row_model.h"
#include "providers/contracts/table_model.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_TRANSFORM_TYPE_PATCHER (tarvex_brevane_transform_patcher_get_type())
TARVEX_EXPORT G_DECLARE_FINAL_TYPE(TarvexBrevaneTransformPatcher, tarvex_brevane_transform_patcher,
                                   TARVEX_BREVANE_TRANSFORM, PATCHER, GObject)

/**
 * tarvex_brevane_transform_patcher_new:
 *
 * Creates the diff engine, which compares source and target meta objects or data and builds patched
 * models of the differences. The synchronisers use it; a host may use it to show a compare.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneTransformPatcher* tarvex_brevane_transform_patcher_new(void);

/**
 * tarvex_brevane_transform_patcher_diff_object:
 * @object_source: the source object
 * @object_target: the target object, of the same type
 *
 * Compares two objects property by property.
 *
 * Returns: the diff engine's code: 1 equal, 8 changed; 0 for bad input (%NULL or objects of
 *   different types, with a critical warning)
 */
TARVEX_EXPORT gint tarvex_brevane_transform_patcher_diff_object(TarvexBrevaneTransformPatcher* self,
                                                                GObject* object_source,
                                                                GObject* object_target);
/**
 * tarvex_brevane_transform_patcher_diff_model:
 * @source: the source meta object
 * @target: the target meta object, of the same type
 *
 * Compares two meta objects by their JSON form (the diff engine's own mark left out).
 *
 * Returns: the diff engine's code: 1 equal, 8 changed; 0 for bad input (%NULL or objects of
 *   different types, with a critical warning)
 */
TARVEX_EXPORT gint tarvex_brevane_transform_patcher_diff_model(
    TarvexBrevaneTransformPatcher* self, TarvexBrevaneMetaModelMetaObject* source,
    TarvexBrevaneMetaModelMetaObject* target);
/**
 * tarvex_brevane_transform_patcher_diff_meta_table:
 * @source: the source table
 * @target: the target table
 * @normalized: %FALSE to set the "database" and "schema" members aside at every level, so tables
 *   that differ only in where they live compare equal
 * @patched: (out) (optional) (transfer full): the patched table: first the columns only the target
 *   has (marked created), then each source column, marked dropped when the target lacks it,
 *   identical, or changed (then the target's column stands for it); indexes and constraints
 *   compared the same way; %NULL when equal
 *
 * Compares two tables and builds the patched table a patch script is written from.
 *
 * Returns: the diff engine's code: 1 equal, 8 changed; 0 for bad input (%NULL or objects of
 *   different types, with a critical warning)
 */
TARVEX_EXPORT gint tarvex_brevane_transform_patcher_diff_meta_table(
    TarvexBrevaneTransformPatcher* self, TarvexBrevaneMetaModelMetaTable* source,
    TarvexBrevaneMetaModelMetaTable* target, gboolean normalized,
    TarvexBrevaneMetaModelMetaTable** patched);
/**
 * tarvex_brevane_transform_patcher_diff_meta_view:
 * @source: the source view
 * @target: the target view
 * @normalized: %FALSE to set database and schema aside
 * @patched: (out) (optional) (transfer full): the view to write, marked changed; %NULL when equal
 *
 * Compares two views as wholes.
 *
 * Returns: the diff engine's code: 1 equal, 8 changed; 0 for bad input (%NULL or objects of
 *   different types, with a critical warning)
 */
TARVEX_EXPORT gint tarvex_brevane_transform_patcher_diff_meta_view(
    TarvexBrevaneTransformPatcher* self, TarvexBrevaneMetaModelMetaView* source,
    TarvexBrevaneMetaModelMetaView* target, gboolean normalized,
    TarvexBrevaneMetaModelMetaView** patched);
/**
 * tarvex_brevane_transform_patcher_diff_meta_function:
 * @source: the source routine
 * @target: the target routine
 * @normalized: %FALSE to set database and schema aside
 * @patched: (out) (optional) (transfer full): the routine to write, marked changed; %NULL when
 *   equal
 *
 * Compares two routines as wholes.
 *
 * Returns: the diff engine's code: 1 equal, 8 changed; 0 for bad input (%NULL or objects of
 *   different types, with a critical warning)
 */
TARVEX_EXPORT gint tarvex_brevane_transform_patcher_diff_meta_function(
    TarvexBrevaneTransformPatcher* self, TarvexBrevaneMetaModelMetaRoutine* source,
    TarvexBrevaneMetaModelMetaRoutine* target, gboolean normalized,
    TarvexBrevaneMetaModelMetaRoutine** patched);
/**
 * tarvex_brevane_transform_patcher_diff_meta_event:
 * @source: the source event
 * @target: the target event
 * @normalized: %FALSE to set database and schema aside
 * @patched: (out) (optional) (transfer full): the event to write, marked changed; %NULL when equal
 *
 * Compares two events as wholes.
 *
 * Returns: the diff engine's code: 1 equal, 8 changed; 0 for bad input (%NULL or objects of
 *   different types, with a critical warning)
 */
TARVEX_EXPORT gint tarvex_brevane_transform_patcher_diff_meta_event(
    TarvexBrevaneTransformPatcher* self, TarvexBrevaneMetaModelMetaEvent* source,
    TarvexBrevaneMetaModelMetaEvent* target, gboolean normalized,
    TarvexBrevaneMetaModelMetaEvent** patched);
/**
 * tarvex_brevane_transform_patcher_diff_meta_schema:
 * @source: the source schema
 * @target: the target schema
 * @normalized: %FALSE to set database and schema aside
 * @patched: (out) (optional) (transfer full): the patched schema holding each differing event,
 *   routine, table and view, marked created, dropped or changed; %NULL when equal
 *
 * Compares two schemas object by object, matched by name.
 *
 * Returns: the diff engine's code: 1 equal, 8 changed; 0 for bad input (%NULL or objects of
 *   different types, with a critical warning)
 */
TARVEX_EXPORT gint tarvex_brevane_transform_patcher_diff_meta_schema(
    TarvexBrevaneTransformPatcher* self, TarvexBrevaneMetaModelMetaSchema* source,
    TarvexBrevaneMetaModelMetaSchema* target, gboolean normalized,
    TarvexBrevaneMetaModelMetaSchema** patched);
/**
 * tarvex_brevane_transform_patcher_diff_meta_database:
 * @source: the source database
 * @target: the target database
 * @normalized: %FALSE to set database and schema aside
 * @patched: (out) (optional) (transfer full): the patched database holding each differing schema;
 *   %NULL when equal
 *
 * Compares two databases schema by schema, matched by name.
 *
 * Returns: the diff engine's code: 1 equal, 8 changed; 0 for bad input (%NULL or objects of
 *   different types, with a critical warning)
 */
TARVEX_EXPORT gint tarvex_brevane_transform_patcher_diff_meta_database(
    TarvexBrevaneTransformPatcher* self, TarvexBrevaneMetaModelMetaDatabase* source,
    TarvexBrevaneMetaModelMetaDatabase* target, gboolean normalized,
    TarvexBrevaneMetaModelMetaDatabase** patched);
/**
 * tarvex_brevane_transform_patcher_diff_data_row:
 * @source: the source row
 * @target: the target row
 * @patched: (out) (optional) (transfer full): a row of the source's values with version UPDATE,
 *   each value carrying its code under the object data "VERSION"; %NULL when equal
 *
 * Compares two rows value by value.
 *
 * Returns: the diff engine's code: 1 equal, 8 changed; 0 for bad input (%NULL or objects of
 *   different types, with a critical warning)
 */
TARVEX_EXPORT gint tarvex_brevane_transform_patcher_diff_data_row(
    TarvexBrevaneTransformPatcher* self, TarvexProvidersContractsRowModel* source,
    TarvexProvidersContractsRowModel* target, TarvexProvidersContractsRowModel** patched);
/**
 * tarvex_brevane_transform_patcher_diff_data_table:
 * @source: the source rows
 * @target: the target rows
 * @patched: (out) (optional) (transfer full): a table of the differences: the source's values with
 *   version INSERT for a row only the source has, UPDATE for a changed row, the target's values
 *   with version DELETE for a row only the target has; %NULL when equal
 *
 * Compares two tables of rows, matched by the key columns their object data "KEYS" names (as the
 * target column's collation compares them), else by position.
 *
 * Returns: the diff engine's code: 1 equal, 8 changed; 0 for bad input (%NULL or objects of
 *   different types, with a critical warning)
 */
TARVEX_EXPORT gint tarvex_brevane_transform_patcher_diff_data_table(
    TarvexBrevaneTransformPatcher* self, TarvexProvidersContractsTableModel* source,
    TarvexProvidersContractsTableModel* target, TarvexProvidersContractsTableModel** patched);
/**
 * tarvex_brevane_transform_patcher_diff_data_set:
 * @source: the source tables
 * @target: the target tables, in the same order; a missing one compares as empty
 * @patched: (out) (optional) (transfer full): a data set of the patched tables that differ; %NULL
 *   when all are equal
 *
 * Compares two data sets table by table.
 *
 * Returns: the diff engine's code: 1 equal, 8 changed; 0 for bad input (%NULL or objects of
 *   different types, with a critical warning)
 */
TARVEX_EXPORT gint tarvex_brevane_transform_patcher_diff_data_set(
    TarvexBrevaneTransformPatcher* self, TarvexProvidersContractsDataSetModel* source,
    TarvexProvidersContractsDataSetModel* target, TarvexProvidersContractsDataSetModel** patched);

G_END_DECLS
