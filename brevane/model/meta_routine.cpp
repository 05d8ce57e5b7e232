/*
 * Describes stored routines as a base routine class holding a return type, a body text and a list
 * of parameter texts, plus function, procedure and external subclasses. Only the base class
 * installs properties; the subclasses inherit them through GObject class inheritance, and the
 * routine accessors take their instances as routines. The base class and each subclass replace the
 * meta object's character hook in their class setup, so any of these objects reports a fixed kind
 * chosen by its most derived class. The subclasses also get name-based constructors, which the
 * base class here does not define.
 */
#include "brevane/model/meta_routine.h"

#include "brevane/model/meta-private.h"

using namespace tarvex;
using namespace tarvex::meta;

// ------------------------------------------------------------ MetaRoutine

struct _TarvexBrevaneMetaModelMetaRoutinePrivate {};

namespace routine_props {
// PROP_0 holds id 0, which GObject reserves, so the three properties take ids 1 to 3 and
// N_PROPERTIES counts one more than the declared properties.
enum { PROP_0, PROP_RETURN_TYPE, PROP_BODY, PROP_PARAMETERS, N_PROPERTIES };

// Listed in the same order as the enum after PROP_0; the assertion below checks only the count
// against the enum, not the order of the entries.
static const PropDecl decls[] = {
    // What a function returns (a type, or "TABLE"); "" for a procedure.
    text("return-type"),
    // The routine's definition text.
    text("body"),
    // The routine's parameters, one text each with name, type and direction, a list the routine
    // owns.
    str_list("parameters", kOwned),
};
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
// Built once from the table during static initialisation and installed on the routine class in its
// class setup.
static PropClass properties(decls);
}  // namespace routine_props

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaRoutine, tarvex_brevane_meta_model_meta_routine,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT)

static TarvexProvidersContractsDBObject routine_character(TarvexBrevaneMetaModelMetaObject*) {
  // The base routine reports the generic routine kind; each subclass below replaces the hook with
  // its own.
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_ROUTINE;
}

static void tarvex_brevane_meta_model_meta_routine_class_setup(
    TarvexBrevaneMetaModelMetaRoutineClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  // Overwrites the hook copied from the parent class struct, so a plain routine, and any subclass
  // that does not set its own hook, reports ROUTINE.
  meta->character = routine_character;
  // Installed here only, on the base class; the function, procedure and external classes inherit
  // these properties rather than installing them again.
  routine_props::properties.install(G_OBJECT_CLASS(klass));
}

// The base routine gets only the plain constructors; creating one by names goes through a
// subclass.
TARVEX_META_NEW(TarvexBrevaneMetaModelMetaRoutine, tarvex_brevane_meta_model_meta_routine,
                TARVEX_BREVANE_META_MODEL_TYPE_META_ROUTINE)

TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaRoutine, tarvex_brevane_meta_model_meta_routine,
                      return_type, routine_props::PROP_RETURN_TYPE, routine_props::properties,
                      const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaRoutine, tarvex_brevane_meta_model_meta_routine,
                      body, routine_props::PROP_BODY, routine_props::properties, const gchar*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaRoutine, tarvex_brevane_meta_model_meta_routine,
                      parameters, routine_props::PROP_PARAMETERS, routine_props::properties,
                      GeeArrayList*, NULL)

// ------------------------------------------------------------ MetaFunction

struct _TarvexBrevaneMetaModelMetaFunctionPrivate {};

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaFunction, tarvex_brevane_meta_model_meta_function,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_ROUTINE)

static TarvexProvidersContractsDBObject function_character(TarvexBrevaneMetaModelMetaObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_FUNCTION;
}

static void tarvex_brevane_meta_model_meta_function_class_setup(
    TarvexBrevaneMetaModelMetaFunctionClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  // Sets only the kind; the three routine properties come from the parent class.
  meta->character = function_character;
}

TARVEX_META_NEW(TarvexBrevaneMetaModelMetaFunction, tarvex_brevane_meta_model_meta_function,
                TARVEX_BREVANE_META_MODEL_TYPE_META_FUNCTION)
TARVEX_META_NEW_WITH_NAMES(TarvexBrevaneMetaModelMetaFunction,
                           tarvex_brevane_meta_model_meta_function,
                           TARVEX_BREVANE_META_MODEL_TYPE_META_FUNCTION)

// ------------------------------------------------------------ MetaProcedure

struct _TarvexBrevaneMetaModelMetaProcedurePrivate {};

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaProcedure, tarvex_brevane_meta_model_meta_procedure,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_ROUTINE)

static TarvexProvidersContractsDBObject procedure_character(TarvexBrevaneMetaModelMetaObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_PROCEDURE;
}

static void tarvex_brevane_meta_model_meta_procedure_class_setup(
    TarvexBrevaneMetaModelMetaProcedureClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  meta->character = procedure_character;
}

TARVEX_META_NEW(TarvexBrevaneMetaModelMetaProcedure, tarvex_brevane_meta_model_meta_procedure,
                TARVEX_BREVANE_META_MODEL_TYPE_META_PROCEDURE)
TARVEX_META_NEW_WITH_NAMES(TarvexBrevaneMetaModelMetaProcedure,
                           tarvex_brevane_meta_model_meta_procedure,
                           TARVEX_BREVANE_META_MODEL_TYPE_META_PROCEDURE)

// ------------------------------------------------------------ MetaExternal

struct _TarvexBrevaneMetaModelMetaExternalPrivate {};

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaExternal, tarvex_brevane_meta_model_meta_external,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_ROUTINE)

static TarvexProvidersContractsDBObject external_character(TarvexBrevaneMetaModelMetaObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_EXTERNAL;
}

static void tarvex_brevane_meta_model_meta_external_class_setup(
    TarvexBrevaneMetaModelMetaExternalClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  meta->character = external_character;
}

TARVEX_META_NEW(TarvexBrevaneMetaModelMetaExternal, tarvex_brevane_meta_model_meta_external,
                TARVEX_BREVANE_META_MODEL_TYPE_META_EXTERNAL)
TARVEX_META_NEW_WITH_NAMES(TarvexBrevaneMetaModelMetaExternal,
                           tarvex_brevane_meta_model_meta_external,
                           TARVEX_BREVANE_META_MODEL_TYPE_META_EXTERNAL)
