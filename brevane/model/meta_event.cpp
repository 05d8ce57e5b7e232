/*
 * Describes a scheduled event as a meta object with six text properties: kind, body, definer,
 * state, schedule and completion. Class setup installs them and overrides only the character hook,
 * so the fullname hook stays as the meta object class sets it. The macros supply the plain and
 * names-taking constructors and a getter and setter for each property, and those reach the
 * installed properties through their enum ids.
 */
#include "brevane/model/meta_event.h"

#include "brevane/model/meta-private.h"

using namespace tarvex;
using namespace tarvex::meta;

// ------------------------------------------------------------ MetaEvent

struct _TarvexBrevaneMetaModelMetaEventPrivate {};

namespace event_props {
// PROP_0 is reserved because GObject property ids start at 1, and PROP_KIND through
// PROP_COMPLETION must match decls in order.
enum {
  PROP_0,
  PROP_KIND,
  PROP_BODY,
  PROP_DEFINER,
  PROP_STATE,
  PROP_SCHEDULE,
  PROP_COMPLETION,
  N_PROPERTIES
};

static const PropDecl decls[] = {
    // Whether the event runs once or recurs.
    text("kind"),
    text("body"),
    text("definer"),
    // Whether the event is enabled.
    text("state"),
    text("schedule"),
    text("completion"),
};
// Catches a property added to the enum but not to decls, or the reverse. It does not check their
// order.
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
static PropClass properties(decls);
}  // namespace event_props

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaEvent, tarvex_brevane_meta_model_meta_event,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT)

static TarvexProvidersContractsDBObject event_character(TarvexBrevaneMetaModelMetaObject*) {
  // Reports the event kind through the hook that the meta object class calls.
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_EVENT;
}

static void tarvex_brevane_meta_model_meta_event_class_setup(
    TarvexBrevaneMetaModelMetaEventClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  // The character hook is overridden, but fullname is not.
  meta->character = event_character;
  event_props::properties.install(G_OBJECT_CLASS(klass));
}

// Builds the empty constructors and the database, schema and name constructors for this type. The
// type id passed here is the one new() and new_with_names() create.
TARVEX_META_NEW(TarvexBrevaneMetaModelMetaEvent, tarvex_brevane_meta_model_meta_event,
                TARVEX_BREVANE_META_MODEL_TYPE_META_EVENT)
TARVEX_META_NEW_WITH_NAMES(TarvexBrevaneMetaModelMetaEvent, tarvex_brevane_meta_model_meta_event,
                           TARVEX_BREVANE_META_MODEL_TYPE_META_EVENT)

TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaEvent, tarvex_brevane_meta_model_meta_event, kind,
                      event_props::PROP_KIND, event_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaEvent, tarvex_brevane_meta_model_meta_event, body,
                      event_props::PROP_BODY, event_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaEvent, tarvex_brevane_meta_model_meta_event,
                      definer, event_props::PROP_DEFINER, event_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaEvent, tarvex_brevane_meta_model_meta_event, state,
                      event_props::PROP_STATE, event_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaEvent, tarvex_brevane_meta_model_meta_event,
                      schedule, event_props::PROP_SCHEDULE, event_props::properties, const gchar*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaEvent, tarvex_brevane_meta_model_meta_event,
                      completion, event_props::PROP_COMPLETION, event_props::properties,
                      const gchar*, NULL)
