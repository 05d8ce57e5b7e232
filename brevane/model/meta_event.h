// One scheduled event of a schema.
//
// A host carries events between dialects; SQL Server has none.
#pragma once

#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_EVENT (tarvex_brevane_meta_model_meta_event_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaEvent,
                                       tarvex_brevane_meta_model_meta_event,
                                       TARVEX_BREVANE_META_MODEL, META_EVENT,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaEventClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_event_new:
 *
 * Creates an empty scheduled event description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaEvent* tarvex_brevane_meta_model_meta_event_new(void);
/**
 * tarvex_brevane_meta_model_meta_event_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty scheduled event description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaEvent* tarvex_brevane_meta_model_meta_event_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_event_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty scheduled event description named by database, schema and name. A host fills it
 * from a server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaEvent* tarvex_brevane_meta_model_meta_event_new_with_names(
    const gchar* database, const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_event_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty scheduled event description named by database, schema and name, of @object_type;
 * for subclasses. A host fills it from a server with the connection's adapter, or builds it to
 * script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaEvent*
tarvex_brevane_meta_model_meta_event_construct_with_names(GType object_type, const gchar* database,
                                                          const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_event_get_kind:
 *
 * The scheduled event's "kind": whether the event runs once or recurs.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_kind(
    TarvexBrevaneMetaModelMetaEvent* self);
/**
 * tarvex_brevane_meta_model_meta_event_set_kind:
 * @value: (nullable): the new text (copied)
 *
 * Sets "kind": whether the event runs once or recurs. Notifies "kind" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_kind(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_event_get_body:
 *
 * The scheduled event's "body": the statements the event runs.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_body(
    TarvexBrevaneMetaModelMetaEvent* self);
/**
 * tarvex_brevane_meta_model_meta_event_set_body:
 * @value: (nullable): the new text (copied)
 *
 * Sets "body": the statements the event runs. Notifies "body" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_body(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_event_get_definer:
 *
 * The scheduled event's "definer": the account the event runs as.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_definer(
    TarvexBrevaneMetaModelMetaEvent* self);
/**
 * tarvex_brevane_meta_model_meta_event_set_definer:
 * @value: (nullable): the new text (copied)
 *
 * Sets "definer": the account the event runs as. Notifies "definer" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_definer(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_event_get_state:
 *
 * The scheduled event's "state": whether the event is enabled.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_state(
    TarvexBrevaneMetaModelMetaEvent* self);
/**
 * tarvex_brevane_meta_model_meta_event_set_state:
 * @value: (nullable): the new text (copied)
 *
 * Sets "state": whether the event is enabled. Notifies "state" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_state(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_event_get_schedule:
 *
 * The scheduled event's "schedule": when the event runs (its time or interval).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_schedule(
    TarvexBrevaneMetaModelMetaEvent* self);
/**
 * tarvex_brevane_meta_model_meta_event_set_schedule:
 * @value: (nullable): the new text (copied)
 *
 * Sets "schedule": when the event runs (its time or interval). Notifies "schedule" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_schedule(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_event_get_completion:
 *
 * The scheduled event's "completion": whether the event is kept after its last run.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_completion(
    TarvexBrevaneMetaModelMetaEvent* self);
/**
 * tarvex_brevane_meta_model_meta_event_set_completion:
 * @value: (nullable): the new text (copied)
 *
 * Sets "completion": whether the event is kept after its last run. Notifies "completion" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_completion(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);

G_END_DECLS
