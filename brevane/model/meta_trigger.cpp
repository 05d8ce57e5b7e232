/*
 * Defines the trigger description type, a meta object that keeps its details as properties. The
 * property ids, one declaration table and a shared PropClass work together: class setup installs
 * the table on the class, and each generated accessor pair reads or writes one property by its id
 * through that same PropClass. The class also overrides the meta object's "character" hook so a
 * trigger always reports the TRIGGER kind. The with-body constructors build on the generated
 * constructor, then set the names, then the body.
 */
#include "brevane/model/meta_trigger.h"

#include "brevane/model/meta-private.h"

using namespace tarvex;
using namespace tarvex::meta;

// ------------------------------------------------------------ MetaTrigger

struct _TarvexBrevaneMetaModelMetaTriggerPrivate {};

namespace trigger_props {
// GObject property ids must be non-zero, so PROP_0 holds the unused id 0 and N_PROPERTIES counts
// one more than the real properties.
enum {
  PROP_0,
  PROP_KIND,
  PROP_TARGET,
  PROP_BODY,
  PROP_DEFINER,
  PROP_TIMING,
  PROP_EVENT,
  PROP_WHEN,
  PROP_ORDER,
  PROP_TRIGGER,
  PROP_COLUMNS,
  PROP_DEFERRABLE,
  PROP_DEFERRED,
  PROP_FUNCTION,
  PROP_ARGUMENTS,
  PROP_FOR_EACH,
  PROP_REFER_TABLE,
  PROP_CONSTRAINT,
  PROP_APPLY,
  PROP_ENABLE,
  N_PROPERTIES
};

// Listed in the same order as the enum, one entry per id from PROP_KIND on. Only "constraint" and
// "enable" are booleans; every other entry, "deferrable", "deferred" and "columns" among them, is
// text.
static const PropDecl decls[] = {
    // The kind of trigger (DML or DDL).
    text("kind"),
    text("target"),
    text("body"),
    text("definer"),
    // When it fires: "AFTER" or "INSTEAD OF" ("BEFORE" elsewhere).
    text("timing"),
    text("event"),
    text("when"),
    text("order"),
    // The trigger's full definition as the server gave it.
    text("trigger"),
    text("columns"),
    text("deferrable"),
    text("deferred"),
    // The function a trigger calls, for dialects whose triggers call one.
    text("function"),
    text("arguments"),
    text("for-each"),
    text("refer-table"),
    // Whether it is a constraint trigger.
    boolean("constraint"),
    text("apply"),
    boolean("enable"),
};
// Catches a missing or extra entry, but not two entries swapped, so an edit here must keep the
// enum and the table in the same order.
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
// One static instance is shared by the class install and by every accessor below, so all triggers
// use the same property set.
static PropClass properties(decls);
}  // namespace trigger_props

// Registers the type as a subclass of the meta object type, so it inherits the names that
// set_names fills.
TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT)

static TarvexProvidersContractsDBObject trigger_character(TarvexBrevaneMetaModelMetaObject*) {
  // The instance argument is ignored: every trigger, and any subclass that keeps this hook,
  // reports TRIGGER.
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_TRIGGER;
}

static void tarvex_brevane_meta_model_meta_trigger_class_setup(
    TarvexBrevaneMetaModelMetaTriggerClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  // Stored in the class struct, so subclasses inherit this hook unless their own class setup
  // overrides it.
  meta->character = trigger_character;
  // Installs the properties from the declaration table; the accessors below rely on them being
  // installed here.
  trigger_props::properties.install(G_OBJECT_CLASS(klass));
}

// Generates the plain and the named constructors, each making an object of the given type.
TARVEX_META_NEW(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                TARVEX_BREVANE_META_MODEL_TYPE_META_TRIGGER)
TARVEX_META_NEW_WITH_NAMES(TarvexBrevaneMetaModelMetaTrigger,
                           tarvex_brevane_meta_model_meta_trigger,
                           TARVEX_BREVANE_META_MODEL_TYPE_META_TRIGGER)

TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      kind, trigger_props::PROP_KIND, trigger_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      target, trigger_props::PROP_TARGET, trigger_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      body, trigger_props::PROP_BODY, trigger_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      definer, trigger_props::PROP_DEFINER, trigger_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      timing, trigger_props::PROP_TIMING, trigger_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      event, trigger_props::PROP_EVENT, trigger_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      when, trigger_props::PROP_WHEN, trigger_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      order, trigger_props::PROP_ORDER, trigger_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      trigger, trigger_props::PROP_TRIGGER, trigger_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      columns, trigger_props::PROP_COLUMNS, trigger_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      deferrable, trigger_props::PROP_DEFERRABLE, trigger_props::properties,
                      const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      deferred, trigger_props::PROP_DEFERRED, trigger_props::properties,
                      const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      function, trigger_props::PROP_FUNCTION, trigger_props::properties,
                      const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      arguments, trigger_props::PROP_ARGUMENTS, trigger_props::properties,
                      const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      for_each, trigger_props::PROP_FOR_EACH, trigger_props::properties,
                      const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      refer_table, trigger_props::PROP_REFER_TABLE, trigger_props::properties,
                      const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      constraint, trigger_props::PROP_CONSTRAINT, trigger_props::properties,
                      gboolean, FALSE)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      apply, trigger_props::PROP_APPLY, trigger_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaTrigger, tarvex_brevane_meta_model_meta_trigger,
                      enable, trigger_props::PROP_ENABLE, trigger_props::properties, gboolean,
                      FALSE)

TarvexBrevaneMetaModelMetaTrigger* tarvex_brevane_meta_model_meta_trigger_construct_with_body(
    GType object_type, const gchar* database, const gchar* schema, const gchar* name,
    const gchar* body) {
  // All four texts are required: a NULL one logs a critical warning and returns NULL before any
  // object is made, so nothing has to be freed on that path.
  g_return_val_if_fail(database != NULL, NULL);
  g_return_val_if_fail(schema != NULL, NULL);
  g_return_val_if_fail(name != NULL, NULL);
  g_return_val_if_fail(body != NULL, NULL);
  // Made through the generic constructor so that a subclass passed as @object_type gets its own
  // type, and only then named.
  auto* self = tarvex_brevane_meta_model_meta_trigger_construct(object_type);
  set_names(self, database, schema, name);
  // Set last, through the public setter, so "body" is copied and notified like any other change;
  // for example ("db", "dbo", "trg_audit", "CREATE TRIGGER ...") yields a named trigger whose body
  // holds that text and whose other properties are left unset here.
  tarvex_brevane_meta_model_meta_trigger_set_body(self, body);
  return self;
}

// Repeats the checks so that a NULL argument is reported under this function's name, then forwards
// with the trigger type itself.
TarvexBrevaneMetaModelMetaTrigger* tarvex_brevane_meta_model_meta_trigger_new_with_body(
    const gchar* database, const gchar* schema, const gchar* name, const gchar* body) {
  g_return_val_if_fail(database != NULL, NULL);
  g_return_val_if_fail(schema != NULL, NULL);
  g_return_val_if_fail(name != NULL, NULL);
  g_return_val_if_fail(body != NULL, NULL);
  return tarvex_brevane_meta_model_meta_trigger_construct_with_body(
      TARVEX_BREVANE_META_MODEL_TYPE_META_TRIGGER, database, schema, name, body);
}
