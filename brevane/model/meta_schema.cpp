/*
 * Defines the schema description type, a meta object whose five list properties hold the schema's
 * events, routines, tables, materialised views and views. Class setup installs those lists from
 * one declaration table and replaces the base character and fullname hooks, so a schema reports
 * itself as a schema and builds its own name. The named constructors first call construct, then
 * set_names, and the generated accessors read and write the lists through the shared property
 * table.
 */
#include "brevane/model/meta_schema.h"

#include "brevane/model/meta-private.h"
#include "brevane/model/meta_event.h"
#include "brevane/model/meta_routine.h"
#include "brevane/model/meta_table.h"
#include "brevane/model/meta_view.h"

using namespace tarvex;
using namespace tarvex::meta;

// Uses only the database and the object name, with no separate schema part. For database "sales"
// and name "crm", no flags give "crm", with_database gives "sales.crm", with_kind gives "K:crm"
// and both give "K:sales.crm", where K is the text kind_text returns.
static gchar* schema_fullname(TarvexBrevaneMetaModelMetaObject* self, gboolean with_database,
                              gboolean with_kind) {
  const char* database = nz(tarvex_brevane_meta_model_meta_object_get_database(self));
  if (!with_kind)
    return with_database ? g_strdup_printf("%s.%s", database, object_name(self))
                         : g_strdup(object_name(self));
  GUniqueStr kind(kind_text(self));
  return with_database ? g_strdup_printf("%s:%s.%s", kind.get(), database, object_name(self))
                       : g_strdup_printf("%s:%s", kind.get(), object_name(self));
}

struct _TarvexBrevaneMetaModelMetaSchemaPrivate {};

namespace schema_props {
// PROP_0 takes id 0, which GObject reserves, so the five lists get ids 1 to 5 and N_PROPERTIES is
// 6.
enum { PROP_0, PROP_EVENTS, PROP_ROUTINES, PROP_TABLES, PROP_MIEWS, PROP_VIEWS, N_PROPERTIES };

static const PropDecl decls[] = {
    // The schema's events, a list it owns.
    obj_list("events", tarvex_brevane_meta_model_meta_event_get_type, 0),
    // The schema's procedures and functions, a list it owns.
    obj_list("routines", tarvex_brevane_meta_model_meta_routine_get_type, kTagged),
    // The schema's tables, a list it owns.
    obj_list("tables", tarvex_brevane_meta_model_meta_table_get_type, kOwned),
    // The schema's materialised views, a list it owns.
    obj_list("miews", tarvex_brevane_meta_model_materialized_get_type, kKeepOnReset),
    // The schema's views, a list it owns.
    obj_list("views", tarvex_brevane_meta_model_meta_view_get_type, kOwned),
};
// Compares counts only, one declaration per id after PROP_0; it does not check that decls follows
// the enum's order.
static_assert(G_N_ELEMENTS(decls) == N_PROPERTIES - 1);
static PropClass properties(decls);
}  // namespace schema_props

TARVEX_DEFINE_TYPE(TarvexBrevaneMetaModelMetaSchema, tarvex_brevane_meta_model_meta_schema,
                   TARVEX_BREVANE_META_MODEL_TYPE_META_OBJECT)

static TarvexProvidersContractsDBObject schema_character(TarvexBrevaneMetaModelMetaObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DB_OBJECT_SCHEMA;
}

static void tarvex_brevane_meta_model_meta_schema_class_setup(
    TarvexBrevaneMetaModelMetaSchemaClass* klass) {
  [[maybe_unused]] auto* meta = TARVEX_BREVANE_META_MODEL_META_OBJECT_CLASS(klass);
  meta->character = schema_character;
  // Replaces fullname for schemas; the table and synonym types set only character and keep the
  // inherited fullname.
  meta->fullname = schema_fullname;
  schema_props::properties.install(G_OBJECT_CLASS(klass));
}

TARVEX_META_NEW(TarvexBrevaneMetaModelMetaSchema, tarvex_brevane_meta_model_meta_schema,
                TARVEX_BREVANE_META_MODEL_TYPE_META_SCHEMA)

TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaSchema, tarvex_brevane_meta_model_meta_schema,
                      events, schema_props::PROP_EVENTS, schema_props::properties, GeeArrayList*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaSchema, tarvex_brevane_meta_model_meta_schema,
                      routines, schema_props::PROP_ROUTINES, schema_props::properties,
                      GeeArrayList*, NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaSchema, tarvex_brevane_meta_model_meta_schema,
                      tables, schema_props::PROP_TABLES, schema_props::properties, GeeArrayList*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaSchema, tarvex_brevane_meta_model_meta_schema,
                      miews, schema_props::PROP_MIEWS, schema_props::properties, GeeArrayList*,
                      NULL)
TARVEX_META_ACCESSORS(TarvexBrevaneMetaModelMetaSchema, tarvex_brevane_meta_model_meta_schema,
                      views, schema_props::PROP_VIEWS, schema_props::properties, GeeArrayList*,
                      NULL)

TarvexBrevaneMetaModelMetaSchema* tarvex_brevane_meta_model_meta_schema_construct_with_names(
    GType object_type, const gchar* database, const gchar* schema) {
  // A NULL database or schema logs a critical warning and returns NULL before any object is made.
  g_return_val_if_fail(database != NULL, NULL);
  g_return_val_if_fail(schema != NULL, NULL);
  auto* self = tarvex_brevane_meta_model_meta_schema_construct(object_type);
  // The schema string is passed as both schema and name, so a schema's name equals its own schema,
  // and schema_fullname prints it after the database.
  set_names(self, database, schema, schema);
  return self;
}

TarvexBrevaneMetaModelMetaSchema* tarvex_brevane_meta_model_meta_schema_new_with_names(
    const gchar* database, const gchar* schema) {
  // Repeats the checks of construct_with_names so that a NULL argument is reported under this
  // function's name.
  g_return_val_if_fail(database != NULL, NULL);
  g_return_val_if_fail(schema != NULL, NULL);
  return tarvex_brevane_meta_model_meta_schema_construct_with_names(
      TARVEX_BREVANE_META_MODEL_TYPE_META_SCHEMA, database, schema);
}
