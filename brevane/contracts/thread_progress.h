// The progress record of a long operation: counters, elapsed time and a
// queue of time-stamped message lines for the host. It has no lock of its
// own: writers update it under their own lock.
//
// A host hands a new record to a transform (set_progress) and reads copies of it
// (snapshot_progress) while the transform runs on another thread.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsThreadProgress TarvexBrevaneContractsThreadProgress;
typedef struct _TarvexBrevaneContractsThreadProgressClass TarvexBrevaneContractsThreadProgressClass;

struct _TarvexBrevaneContractsThreadProgress {
  GTypeInstance parent_instance;
  volatile int ref_count;
  struct _TarvexBrevaneContractsThreadProgressPrivate* priv;
  // Steps attempted; always succeeded + failed.
  gint64 processed;
  gint64 succeeded;
  gint64 failed;
  // Microseconds from the start of the operation to its latest step.
  gint64 elapsed;
  // Owned strings, oldest at the head; offer copies at the tail.
  GQueue* messages;
  gboolean finished;
};

struct _TarvexBrevaneContractsThreadProgressClass {
  GTypeClass parent_class;
  void (*finalize)(TarvexBrevaneContractsThreadProgress* self);
};

#define TARVEX_BREVANE_CONTRACTS_TYPE_THREAD_PROGRESS \
  (tarvex_brevane_contracts_thread_progress_get_type())

TARVEX_EXPORT GType tarvex_brevane_contracts_thread_progress_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_contracts_thread_progress_ref:
 * @instance: the progress record
 *
 * Takes a new reference to the progress record.
 *
 * Returns: (transfer full): @instance
 */
TARVEX_EXPORT gpointer tarvex_brevane_contracts_thread_progress_ref(gpointer instance);
/**
 * tarvex_brevane_contracts_thread_progress_unref:
 * @instance: the progress record
 *
 * Drops a reference to the progress record, freeing it with the last one.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_thread_progress_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsThreadProgress,
                              tarvex_brevane_contracts_thread_progress_unref)
/**
 * tarvex_brevane_contracts_param_spec_thread_progress:
 * @name: the property's canonical name
 * @nick: the property's nickname
 * @blurb: the property's description
 * @object_type: the progress record type or a subtype
 * @flags: the property's flags
 *
 * Creates a parameter description for a property holding a progress record, for a class that
 * installs one.
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_contracts_param_spec_thread_progress(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_contracts_value_get_thread_progress:
 * @value: a GValue holding a progress record
 *
 * The progress record a GValue holds, lent; %NULL when it holds none.
 *
 * Returns: (transfer none): the progress record, kept by the GValue
 */
TARVEX_EXPORT gpointer tarvex_brevane_contracts_value_get_thread_progress(const GValue* value);
/**
 * tarvex_brevane_contracts_value_set_thread_progress:
 * @value: a GValue initialised for this type
 * @v_object: (nullable): the progress record; the GValue takes a new reference
 *
 * Puts a progress record into a GValue, dropping the one it held.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_value_set_thread_progress(GValue* value,
                                                                      gpointer v_object);
/**
 * tarvex_brevane_contracts_value_take_thread_progress:
 * @value: a GValue initialised for this type
 * @v_object: (transfer full) (nullable): the progress record; the GValue takes over the caller's
 *   reference
 *
 * Puts a progress record into a GValue, taking the caller's reference.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_value_take_thread_progress(GValue* value,
                                                                       gpointer v_object);
// All counters 0, an empty queue, not finished; the caller owns the record.
/**
 * tarvex_brevane_contracts_thread_progress_new:
 *
 * Creates a progress record: every counter 0, no message, not finished. A host hands it to a long
 * operation (a synchroniser, a transfer) and reads the counters and messages while it runs; the
 * record has no lock of its own.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_contracts_thread_progress_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsThreadProgress* tarvex_brevane_contracts_thread_progress_new(
    void);
/**
 * tarvex_brevane_contracts_thread_progress_construct:
 * @object_type: the type to make, the progress record type or a subtype
 *
 * Creates a progress record of @object_type; for subtypes.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_contracts_thread_progress_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsThreadProgress*
tarvex_brevane_contracts_thread_progress_construct(GType object_type);

G_END_DECLS
