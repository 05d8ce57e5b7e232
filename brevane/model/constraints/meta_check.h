// A check constraint: "check" holds its expression as it was stored.
#pragma once

#include "brevane/model/constraints/meta_constraint.h"
#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_CHECK (tarvex_brevane_meta_model_meta_check_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaCheck,
                                       tarvex_brevane_meta_model_meta_check,
                                       TARVEX_BREVANE_META_MODEL, META_CHECK,
                                       TarvexBrevaneMetaModelMetaConstraint)

struct _TarvexBrevaneMetaModelMetaCheckClass {
  TarvexBrevaneMetaModelMetaConstraintClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_check_new:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaCheck* tarvex_brevane_meta_model_meta_check_new(void);
/**
 * tarvex_brevane_meta_model_meta_check_construct:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaCheck* tarvex_brevane_meta_model_meta_check_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_check_new_with_names:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaCheck* tarvex_brevane_meta_model_meta_check_new_with_names(
    const gchar* database, const gchar* schema, const gchar* name, const gchar* expr);
/**
 * tarvex_brevane_meta_model_meta_check_construct_with_names:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaCheck*
tarvex_brevane_meta_model_meta_check_construct_with_names(GType object_type, const gchar* database,
                                                          const gchar* schema, const gchar* name,
                                                          const gchar* expr);
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_check_get_enforced(TarvexBrevaneMetaModelMetaCheck* self);
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_check_set_enforced(
    TarvexBrevaneMetaModelMetaCheck* self, gboolean value);
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_check_get_no_inherit(TarvexBrevaneMetaModelMetaCheck* self);
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_check_set_no_inherit(
    TarvexBrevaneMetaModelMetaCheck* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_check_get_check:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_check_get_check(
    TarvexBrevaneMetaModelMetaCheck* self);
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_check_set_check(
    TarvexBrevaneMetaModelMetaCheck* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_check_get_deferrable:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_check_get_deferrable(
    TarvexBrevaneMetaModelMetaCheck* self);
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_check_set_deferrable(
    TarvexBrevaneMetaModelMetaCheck* self, const gchar* value);

G_END_DECLS
