// The transform contracts: ITransform moves structure or data from a source
// connection to a target connection, reporting through a ThreadProgress
// record; ISynchronize adds the preview of the differences and the list of
// SQL texts a run would execute.
//
// A host creates a synchroniser or a transfer with its options, sets the two open connections and a
// progress record, calls initialize, then handle on a worker thread, and reads snapshot_progress
// meanwhile.
#pragma once

#include <gee.h>
#include <glib-object.h>

#include "brevane/contracts/iconnection.h"
#include "brevane/contracts/thread_progress.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneTransformITransform TarvexBrevaneTransformITransform;
typedef struct _TarvexBrevaneTransformITransformIface TarvexBrevaneTransformITransformIface;

struct _TarvexBrevaneTransformITransformIface {
  GTypeInterface parent_iface;
  void (*initialize)(TarvexBrevaneTransformITransform* self, GError** error);
  void (*handle)(TarvexBrevaneTransformITransform* self);
  TarvexBrevaneContractsDatabaseIConnection* (*get_server_source)(
      TarvexBrevaneTransformITransform* self);
  void (*set_server_source)(TarvexBrevaneTransformITransform* self,
                            TarvexBrevaneContractsDatabaseIConnection* value);
  TarvexBrevaneContractsDatabaseIConnection* (*get_server_target)(
      TarvexBrevaneTransformITransform* self);
  void (*set_server_target)(TarvexBrevaneTransformITransform* self,
                            TarvexBrevaneContractsDatabaseIConnection* value);
  TarvexBrevaneContractsThreadProgress* (*get_progress)(TarvexBrevaneTransformITransform* self);
  void (*set_progress)(TarvexBrevaneTransformITransform* self,
                       TarvexBrevaneContractsThreadProgress* value);
};

#define TARVEX_BREVANE_TRANSFORM_TYPE_ITRANSFORM (tarvex_brevane_transform_itransform_get_type())
#define TARVEX_BREVANE_TRANSFORM_ITRANSFORM(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_TRANSFORM_TYPE_ITRANSFORM, \
                              TarvexBrevaneTransformITransform))
#define TARVEX_BREVANE_TRANSFORM_IS_ITRANSFORM(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_TRANSFORM_TYPE_ITRANSFORM))
#define TARVEX_BREVANE_TRANSFORM_ITRANSFORM_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_TRANSFORM_TYPE_ITRANSFORM, \
                                 TarvexBrevaneTransformITransformIface))

TARVEX_EXPORT GType tarvex_brevane_transform_itransform_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneTransformITransform, g_object_unref)
/**
 * tarvex_brevane_transform_itransform_initialize:
 *
 * Reads what the run needs from both connections: the synchronisers fill their source and target
 * schema or tables from the catalogs. Blocks for the catalog queries. Both connections must be set
 * and open; a failure sets @error. Options that lack a key the run cannot work without (the data
 * synchroniser's "OPTION|SOURCE|SCHEMA" and "OPTION|TARGET|SCHEMA", the transfer's
 * "OPTION|SOURCE|DATABASE", and a "schema|<name>|MODE" where a transfer selects tables) set @error
 * naming the key, before anything is sent; handle() then ends as one failed step saying the same.
 */
TARVEX_EXPORT void tarvex_brevane_transform_itransform_initialize(
    TarvexBrevaneTransformITransform* self, GError** error);
/**
 * tarvex_brevane_transform_itransform_handle:
 *
 * Runs the transform on the target: it blocks until the work is done, and reports through the
 * progress record (counters of steps done and failed, and time-stamped message lines), which a host
 * reads from another thread with snapshot_progress(). Failures are reported there, not returned: a
 * step the server refuses counts as failed, the run goes on only when the options ask to continue
 * on errors, and a lost connection stops it. Neither connection may be used by other threads while
 * it runs.
 */
TARVEX_EXPORT void tarvex_brevane_transform_itransform_handle(
    TarvexBrevaneTransformITransform* self);
/**
 * tarvex_brevane_transform_itransform_get_server_source:
 *
 * The connection the transform reads from, lent; %NULL until set.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIConnection*
tarvex_brevane_transform_itransform_get_server_source(TarvexBrevaneTransformITransform* self);
/**
 * tarvex_brevane_transform_itransform_set_server_source:
 * @value: (nullable): the open source connection; the transform takes a reference
 *
 * Sets the connection the transform reads from ("server-source").
 */
TARVEX_EXPORT void tarvex_brevane_transform_itransform_set_server_source(
    TarvexBrevaneTransformITransform* self, TarvexBrevaneContractsDatabaseIConnection* value);
/**
 * tarvex_brevane_transform_itransform_get_server_target:
 *
 * The connection the transform writes to, lent; %NULL until set.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsDatabaseIConnection*
tarvex_brevane_transform_itransform_get_server_target(TarvexBrevaneTransformITransform* self);
/**
 * tarvex_brevane_transform_itransform_set_server_target:
 * @value: (nullable): the open target connection; the transform takes a reference
 *
 * Sets the connection the transform writes to ("server-target"). A run gives the session's options
 * back as it found them; the data synchroniser runs inside a transaction the host left open on
 * it, the transfer and the structure synchroniser refuse to start in one (see docs/transforms.md).
 */
TARVEX_EXPORT void tarvex_brevane_transform_itransform_set_server_target(
    TarvexBrevaneTransformITransform* self, TarvexBrevaneContractsDatabaseIConnection* value);
/**
 * tarvex_brevane_transform_itransform_get_progress:
 *
 * The progress record the transform updates, lent. Read it through snapshot_progress() while
 * handle() runs on another thread: the record itself has no lock.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsThreadProgress*
tarvex_brevane_transform_itransform_get_progress(TarvexBrevaneTransformITransform* self);
/**
 * tarvex_brevane_transform_itransform_set_progress:
 * @value: (nullable): the progress record to update; the transform takes a reference
 *
 * Sets the progress record the transform updates ("progress").
 */
TARVEX_EXPORT void tarvex_brevane_transform_itransform_set_progress(
    TarvexBrevaneTransformITransform* self, TarvexBrevaneContractsThreadProgress* value);

// A consistent copy of the transform's progress record, taken under the
// lock that guards its updates, so another thread may read it while
// `handle` runs. The copy's messages are the lines not yet taken (they are
// moved out of the record when `take_messages` is true). The caller owns the
// copy; null when the transform has no record.
/**
 * tarvex_brevane_transform_itransform_snapshot_progress:
 * @take_messages: %TRUE to move the message lines into the copy (the next snapshot starts with the
 *   lines written since)
 *
 * A copy of the progress record taken under the transform's lock, safe to read on any thread while
 * handle() runs.
 *
 * Returns: (transfer full): a new record, freed with
 *   tarvex_brevane_contracts_thread_progress_unref(); %NULL for an object that is no transform of
 *   this library
 */
TARVEX_EXPORT TarvexBrevaneContractsThreadProgress*
tarvex_brevane_transform_itransform_snapshot_progress(TarvexBrevaneTransformITransform* self,
                                                      gboolean take_messages);

typedef struct _TarvexBrevaneTransformISynchronize TarvexBrevaneTransformISynchronize;
typedef struct _TarvexBrevaneTransformISynchronizeIface TarvexBrevaneTransformISynchronizeIface;

struct _TarvexBrevaneTransformISynchronizeIface {
  GTypeInterface parent_iface;
  GObject* (*preview)(TarvexBrevaneTransformISynchronize* self, GError** error);
  GeeList* (*generate)(TarvexBrevaneTransformISynchronize* self, GError** error);
};

#define TARVEX_BREVANE_TRANSFORM_TYPE_ISYNCHRONIZE \
  (tarvex_brevane_transform_isynchronize_get_type())
#define TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_TRANSFORM_TYPE_ISYNCHRONIZE, \
                              TarvexBrevaneTransformISynchronize))
#define TARVEX_BREVANE_TRANSFORM_IS_ISYNCHRONIZE(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_TRANSFORM_TYPE_ISYNCHRONIZE))
#define TARVEX_BREVANE_TRANSFORM_ISYNCHRONIZE_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_TRANSFORM_TYPE_ISYNCHRONIZE, \
                                 TarvexBrevaneTransformISynchronizeIface))

TARVEX_EXPORT GType tarvex_brevane_transform_isynchronize_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneTransformISynchronize, g_object_unref)
// The patched model (owned by the caller), null when both sides are equal
// or on failure.
/**
 * tarvex_brevane_transform_isynchronize_preview:
 *
 * Compares source and target with the diff engine and gives the patched model: a patched schema for
 * the structure synchroniser (which then reads both schemas from their connections again, blocking
 * for the catalog queries), a data set of patched tables for the user-data synchroniser. Call
 * initialize() first.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref(); %NULL when nothing
 *   differs, before initialize(), or with @error set when a catalog query failed
 */
TARVEX_EXPORT GObject* tarvex_brevane_transform_isynchronize_preview(
    TarvexBrevaneTransformISynchronize* self, GError** error);
// A new list of SQL texts in execution order, null on failure.
/**
 * tarvex_brevane_transform_isynchronize_generate:
 *
 * The SQL texts handle() would run on the target for the differences, one per table or object,
 * without running them; makes no change to the target.
 *
 * Returns: (transfer full): a new list of texts, dropped with g_object_unref(); empty when nothing
 *   differs
 */
TARVEX_EXPORT GeeList* tarvex_brevane_transform_isynchronize_generate(
    TarvexBrevaneTransformISynchronize* self, GError** error);

G_END_DECLS
