/*
 * Describes a rule object with text properties for its commands, action, event, where condition
 * and apply setting, plus an enable flag, all declared in one table and installed on the class at
 * setup. The character hook makes every rule report the RULE kind, and the class has both plain
 * and name-based constructors, with a getter and setter for each property.
 */
#include "brevane/model/meta_rule.h"

#include "brevane/model/meta-private.h"

using namespace tarvex;
using namespace tarvex::meta;

// ------------------------------------------------------------ MetaRule

struct _TarvexBrevaneMetaModelMetaRulePrivate {};

namespace rule_props {
// PROP_0 takes the id GObject reserves, so the six properties run from 1 to 6.
enum {
  PROP_0,
  PROP_COMMANDS,
  PROP_ACTION,
  PROP_EVENT,
  PROP_WHERE,
  PROP_APPLY,
  PROP_ENABLE,
  N_PROPERTIES
};

static const PropDecl decls[] = {
    // The statements a rule runs in place of the event.
    text("commands"),
    text("action"),
    text("event"),
    // The condition of the rule.
    text("where"),
    text("apply"),
    boolean("enable"),
};
// Fails the build when an entry is added to the table without its enum id, or the reverse; it does
// not check their order.
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
static PropClass properties(decls);
}  // namespace rule_props

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaRule, tarvex_brevane_meta_model_meta_rule,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT)

static TarvexProvidersContractsDBObject rule_character(TarvexBrevaneMetaModelMetaObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_RULE;
}

static void tarvex_brevane_meta_model_meta_rule_class_setup(
    TarvexBrevaneMetaModelMetaRuleClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  // Replaces the hook inherited from the meta object class, so code asking a rule for its kind
  // gets RULE.
  meta->character = rule_character;
  rule_props::properties.install(G_OBJECT_CLASS(klass));
}

TARVEX_META_NEW(TarvexBrevaneMetaModelMetaRule, tarvex_brevane_meta_model_meta_rule,
                TARVEX_BREVANE_META_MODEL_TYPE_META_RULE)
TARVEX_META_NEW_WITH_NAMES(TarvexBrevaneMetaModelMetaRule, tarvex_brevane_meta_model_meta_rule,
                           TARVEX_BREVANE_META_MODEL_TYPE_META_RULE)

TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaRule, tarvex_brevane_meta_model_meta_rule, commands,
                      rule_props::PROP_COMMANDS, rule_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaRule, tarvex_brevane_meta_model_meta_rule, action,
                      rule_props::PROP_ACTION, rule_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaRule, tarvex_brevane_meta_model_meta_rule, event,
                      rule_props::PROP_EVENT, rule_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaRule, tarvex_brevane_meta_model_meta_rule, where,
                      rule_props::PROP_WHERE, rule_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaRule, tarvex_brevane_meta_model_meta_rule, apply,
                      rule_props::PROP_APPLY, rule_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaRule, tarvex_brevane_meta_model_meta_rule, enable,
                      rule_props::PROP_ENABLE, rule_props::properties, gboolean, FALSE)
