// One trigger of a table or view. Details without a property of their own
// ("TARGET_TYPE", "STATE", "DEFINITION_TYPE", ...) live in the attributes.
//
// A host reads a filled table's triggers or builds one for a script.
#pragma once

#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_TRIGGER \
  (tarvex_brevane_meta_model_meta_trigger_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaTrigger,
                                       tarvex_brevane_meta_model_meta_trigger,
                                       TARVEX_BREVANE_META_MODEL, META_TRIGGER,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaTriggerClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_trigger_new:
 *
 * Creates an empty trigger description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTrigger* tarvex_brevane_meta_model_meta_trigger_new(void);
/**
 * tarvex_brevane_meta_model_meta_trigger_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty trigger description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTrigger* tarvex_brevane_meta_model_meta_trigger_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_trigger_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty trigger description named by database, schema and name. A host fills it from a
 * server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTrigger*
tarvex_brevane_meta_model_meta_trigger_new_with_names(const gchar* database, const gchar* schema,
                                                      const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_trigger_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty trigger description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTrigger*
tarvex_brevane_meta_model_meta_trigger_construct_with_names(GType object_type,
                                                            const gchar* database,
                                                            const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_trigger_new_with_body:
 * @database: the database (copied)
 * @schema: the schema (copied)
 * @name: the trigger's name (copied)
 * @body: its definition text (copied)
 *
 * Creates a trigger description with its body.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTrigger*
tarvex_brevane_meta_model_meta_trigger_new_with_body(const gchar* database, const gchar* schema,
                                                     const gchar* name, const gchar* body);
/**
 * tarvex_brevane_meta_model_meta_trigger_construct_with_body:
 * @object_type: the type to make
 * @database: the database
 * @schema: the schema
 * @name: the trigger's name
 * @body: its definition text
 *
 * Creates a trigger description of @object_type with its body; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaTrigger*
tarvex_brevane_meta_model_meta_trigger_construct_with_body(GType object_type, const gchar* database,
                                                           const gchar* schema, const gchar* name,
                                                           const gchar* body);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_kind:
 *
 * The trigger's "kind": the kind of trigger (DML or DDL).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_kind(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_kind:
 * @value: (nullable): the new text (copied)
 *
 * Sets "kind": the kind of trigger (DML or DDL). Notifies "kind" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_kind(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_target:
 *
 * The trigger's "target": the name of the table or view the trigger is on.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_target(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_target:
 * @value: (nullable): the new text (copied)
 *
 * Sets "target": the name of the table or view the trigger is on. Notifies "target" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_target(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_body:
 *
 * The trigger's "body": the trigger's definition text.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_body(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_body:
 * @value: (nullable): the new text (copied)
 *
 * Sets "body": the trigger's definition text. Notifies "body" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_body(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_definer:
 *
 * The trigger's "definer": the account the trigger runs as, for dialects that name one.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_definer(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_definer:
 * @value: (nullable): the new text (copied)
 *
 * Sets "definer": the account the trigger runs as, for dialects that name one. Notifies "definer"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_definer(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_timing:
 *
 * The trigger's "timing": when it fires: "AFTER" or "INSTEAD OF" ("BEFORE" elsewhere).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_timing(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_timing:
 * @value: (nullable): the new text (copied)
 *
 * Sets "timing": when it fires: "AFTER" or "INSTEAD OF" ("BEFORE" elsewhere). Notifies "timing"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_timing(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_event:
 *
 * The trigger's "event": the statements that fire it, such as "INSERT, UPDATE".
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_event(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_event:
 * @value: (nullable): the new text (copied)
 *
 * Sets "event": the statements that fire it, such as "INSERT, UPDATE". Notifies "event" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_event(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_when:
 *
 * The trigger's "when": the trigger's condition, for dialects that have one.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_when(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_when:
 * @value: (nullable): the new text (copied)
 *
 * Sets "when": the trigger's condition, for dialects that have one. Notifies "when" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_when(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_order:
 *
 * The trigger's "order": its place among the triggers of the same event ("FIRST", "LAST" or none).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_order(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_order:
 * @value: (nullable): the new text (copied)
 *
 * Sets "order": its place among the triggers of the same event ("FIRST", "LAST" or none). Notifies
 * "order" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_order(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_trigger:
 *
 * The trigger's "trigger": the trigger's full definition as the server gave it.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_trigger(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_trigger:
 * @value: (nullable): the new text (copied)
 *
 * Sets "trigger": the trigger's full definition as the server gave it. Notifies "trigger" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_trigger(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_columns:
 *
 * The trigger's "columns": the columns an UPDATE trigger watches, a list it owns.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_columns(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_columns:
 * @value: (nullable): the new text (copied)
 *
 * Sets "columns": the columns an UPDATE trigger watches, a list it owns. Notifies "columns" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_columns(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_deferrable:
 *
 * The trigger's "deferrable": whether a constraint trigger can be deferred.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_deferrable(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_deferrable:
 * @value: (nullable): the new text (copied)
 *
 * Sets "deferrable": whether a constraint trigger can be deferred. Notifies "deferrable" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_deferrable(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_deferred:
 *
 * The trigger's "deferred": whether a constraint trigger is deferred at first.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_deferred(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_deferred:
 * @value: (nullable): the new text (copied)
 *
 * Sets "deferred": whether a constraint trigger is deferred at first. Notifies "deferred" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_deferred(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_function:
 *
 * The trigger's "function": the function a trigger calls, for dialects whose triggers call one.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_function(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_function:
 * @value: (nullable): the new text (copied)
 *
 * Sets "function": the function a trigger calls, for dialects whose triggers call one. Notifies
 * "function" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_function(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_arguments:
 *
 * The trigger's "arguments": the arguments of that function.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_arguments(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_arguments:
 * @value: (nullable): the new text (copied)
 *
 * Sets "arguments": the arguments of that function. Notifies "arguments" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_arguments(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_for_each:
 *
 * The trigger's "for-each": whether it fires for each row or each statement.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_for_each(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_for_each:
 * @value: (nullable): the new text (copied)
 *
 * Sets "for-each": whether it fires for each row or each statement. Notifies "for-each" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_for_each(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_refer_table:
 *
 * The trigger's "refer-table": the table a constraint trigger refers to.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_refer_table(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_refer_table:
 * @value: (nullable): the new text (copied)
 *
 * Sets "refer-table": the table a constraint trigger refers to. Notifies "refer-table" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_refer_table(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_constraint:
 *
 * Whether it is a constraint trigger ("constraint" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_trigger_get_constraint(TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_constraint:
 * @value: the new setting
 *
 * Sets "constraint": whether it is a constraint trigger. Notifies "constraint" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_constraint(
    TarvexBrevaneMetaModelMetaTrigger* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_apply:
 *
 * The trigger's "apply": whether the trigger applies.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_trigger_get_apply(
    TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_apply:
 * @value: (nullable): the new text (copied)
 *
 * Sets "apply": whether the trigger applies. Notifies "apply" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_apply(
    TarvexBrevaneMetaModelMetaTrigger* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_trigger_get_enable:
 *
 * Whether the trigger is enabled ("enable" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_trigger_get_enable(TarvexBrevaneMetaModelMetaTrigger* self);
/**
 * tarvex_brevane_meta_model_meta_trigger_set_enable:
 * @value: the new setting
 *
 * Sets "enable": whether the trigger is enabled. Notifies "enable" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_trigger_set_enable(
    TarvexBrevaneMetaModelMetaTrigger* self, gboolean value);

G_END_DECLS
