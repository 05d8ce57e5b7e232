// A check constraint: "check" holds its expression as it was stored.
//
// A host reads it among a filled table's constraints or builds it for a script.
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
 * Creates an empty check constraint description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaCheck* tarvex_brevane_meta_model_meta_check_new(void);
/**
 * tarvex_brevane_meta_model_meta_check_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty check constraint description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaCheck* tarvex_brevane_meta_model_meta_check_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_check_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty check constraint description named by database, schema and name. A host fills it
 * from a server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaCheck* tarvex_brevane_meta_model_meta_check_new_with_names(
    const gchar* database, const gchar* schema, const gchar* name, const gchar* expr);
/**
 * tarvex_brevane_meta_model_meta_check_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty check constraint description named by database, schema and name, of
 * @object_type; for subclasses. A host fills it from a server with the connection's adapter, or
 * builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaCheck*
tarvex_brevane_meta_model_meta_check_construct_with_names(GType object_type, const gchar* database,
                                                          const gchar* schema, const gchar* name,
                                                          const gchar* expr);
/**
 * tarvex_brevane_meta_model_meta_check_get_enforced:
 *
 * Whether the server enforces the check (for SQL Server: not disabled) ("enforced" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_check_get_enforced(TarvexBrevaneMetaModelMetaCheck* self);
/**
 * tarvex_brevane_meta_model_meta_check_set_enforced:
 * @value: the new setting
 *
 * Sets "enforced": whether the server enforces the check (for SQL Server: not disabled). Notifies
 * "enforced" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_check_set_enforced(
    TarvexBrevaneMetaModelMetaCheck* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_check_get_no_inherit:
 *
 * Whether child tables do not inherit the check, for dialects with inherited tables ("no-inherit"
 * property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_check_get_no_inherit(TarvexBrevaneMetaModelMetaCheck* self);
/**
 * tarvex_brevane_meta_model_meta_check_set_no_inherit:
 * @value: the new setting
 *
 * Sets "no-inherit": whether child tables do not inherit the check, for dialects with inherited
 * tables. Notifies "no-inherit" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_check_set_no_inherit(
    TarvexBrevaneMetaModelMetaCheck* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_check_get_check:
 *
 * The check constraint's "check": the check's condition.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_check_get_check(
    TarvexBrevaneMetaModelMetaCheck* self);
/**
 * tarvex_brevane_meta_model_meta_check_set_check:
 * @value: (nullable): the new text (copied)
 *
 * Sets "check": the check's condition. Notifies "check" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_check_set_check(
    TarvexBrevaneMetaModelMetaCheck* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_check_get_deferrable:
 *
 * The check constraint's "deferrable": whether the check can be deferred, for dialects that defer
 * constraints.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_check_get_deferrable(
    TarvexBrevaneMetaModelMetaCheck* self);
/**
 * tarvex_brevane_meta_model_meta_check_set_deferrable:
 * @value: (nullable): the new text (copied)
 *
 * Sets "deferrable": whether the check can be deferred, for dialects that defer constraints.
 * Notifies "deferrable" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_check_set_deferrable(
    TarvexBrevaneMetaModelMetaCheck* self, const gchar* value);

G_END_DECLS
