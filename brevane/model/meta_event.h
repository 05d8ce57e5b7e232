// One scheduled event of a schema.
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
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaEvent* tarvex_brevane_meta_model_meta_event_new(void);
/**
 * tarvex_brevane_meta_model_meta_event_construct:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaEvent* tarvex_brevane_meta_model_meta_event_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_event_new_with_names:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaEvent* tarvex_brevane_meta_model_meta_event_new_with_names(
    const gchar* database, const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_event_construct_with_names:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaEvent*
tarvex_brevane_meta_model_meta_event_construct_with_names(GType object_type, const gchar* database,
                                                          const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_event_get_kind:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_kind(
    TarvexBrevaneMetaModelMetaEvent* self);
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_kind(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_event_get_body:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_body(
    TarvexBrevaneMetaModelMetaEvent* self);
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_body(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_event_get_definer:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_definer(
    TarvexBrevaneMetaModelMetaEvent* self);
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_definer(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_event_get_state:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_state(
    TarvexBrevaneMetaModelMetaEvent* self);
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_state(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_event_get_schedule:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_schedule(
    TarvexBrevaneMetaModelMetaEvent* self);
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_schedule(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_event_get_completion:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_event_get_completion(
    TarvexBrevaneMetaModelMetaEvent* self);
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_event_set_completion(
    TarvexBrevaneMetaModelMetaEvent* self, const gchar* value);

G_END_DECLS
