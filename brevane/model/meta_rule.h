// One rule of a table; carried, cloned and serialised only.
//
// A host carries rules between dialects; SQL Server has none.
#pragma once

#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_RULE (tarvex_brevane_meta_model_meta_rule_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaRule,
                                       tarvex_brevane_meta_model_meta_rule,
                                       TARVEX_BREVANE_META_MODEL, META_RULE,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaRuleClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_rule_new:
 *
 * Creates an empty rule description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRule* tarvex_brevane_meta_model_meta_rule_new(void);
/**
 * tarvex_brevane_meta_model_meta_rule_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty rule description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRule* tarvex_brevane_meta_model_meta_rule_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_rule_new_with_names:
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty rule description named by database, schema and name. A host fills it from a
 * server with the connection's adapter, or builds it to script it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRule* tarvex_brevane_meta_model_meta_rule_new_with_names(
    const gchar* database, const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_rule_construct_with_names:
 * @object_type: the type to make, this class or a subclass
 * @database: the database the object belongs to (copied)
 * @schema: its schema (copied)
 * @name: its name (copied)
 *
 * Creates an empty rule description named by database, schema and name, of @object_type; for
 * subclasses. A host fills it from a server with the connection's adapter, or builds it to script
 * it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaRule*
tarvex_brevane_meta_model_meta_rule_construct_with_names(GType object_type, const gchar* database,
                                                         const gchar* schema, const gchar* name);
/**
 * tarvex_brevane_meta_model_meta_rule_get_commands:
 *
 * The rule's "commands": the statements a rule runs in place of the event.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_rule_get_commands(
    TarvexBrevaneMetaModelMetaRule* self);
/**
 * tarvex_brevane_meta_model_meta_rule_set_commands:
 * @value: (nullable): the new text (copied)
 *
 * Sets "commands": the statements a rule runs in place of the event. Notifies "commands" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_rule_set_commands(
    TarvexBrevaneMetaModelMetaRule* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_rule_get_action:
 *
 * The rule's "action": what a rule does (instead of or also).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_rule_get_action(
    TarvexBrevaneMetaModelMetaRule* self);
/**
 * tarvex_brevane_meta_model_meta_rule_set_action:
 * @value: (nullable): the new text (copied)
 *
 * Sets "action": what a rule does (instead of or also). Notifies "action" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_rule_set_action(
    TarvexBrevaneMetaModelMetaRule* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_rule_get_event:
 *
 * The rule's "event": the statement kind that fires the rule.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_rule_get_event(
    TarvexBrevaneMetaModelMetaRule* self);
/**
 * tarvex_brevane_meta_model_meta_rule_set_event:
 * @value: (nullable): the new text (copied)
 *
 * Sets "event": the statement kind that fires the rule. Notifies "event" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_rule_set_event(
    TarvexBrevaneMetaModelMetaRule* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_rule_get_where:
 *
 * The rule's "where": the condition of the rule.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_rule_get_where(
    TarvexBrevaneMetaModelMetaRule* self);
/**
 * tarvex_brevane_meta_model_meta_rule_set_where:
 * @value: (nullable): the new text (copied)
 *
 * Sets "where": the condition of the rule. Notifies "where" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_rule_set_where(
    TarvexBrevaneMetaModelMetaRule* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_rule_get_apply:
 *
 * The rule's "apply": whether the rule applies.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_rule_get_apply(
    TarvexBrevaneMetaModelMetaRule* self);
/**
 * tarvex_brevane_meta_model_meta_rule_set_apply:
 * @value: (nullable): the new text (copied)
 *
 * Sets "apply": whether the rule applies. Notifies "apply" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_rule_set_apply(
    TarvexBrevaneMetaModelMetaRule* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_rule_get_enable:
 *
 * Whether the rule is enabled ("enable" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_rule_get_enable(TarvexBrevaneMetaModelMetaRule* self);
/**
 * tarvex_brevane_meta_model_meta_rule_set_enable:
 * @value: the new setting
 *
 * Sets "enable": whether the rule is enabled. Notifies "enable" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_rule_set_enable(
    TarvexBrevaneMetaModelMetaRule* self, gboolean value);

G_END_DECLS
