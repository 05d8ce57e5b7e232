// The base of every dialect's adapter: fills meta-model objects and result
// tables from the server of its connection. Every fill operation is empty
// here except fill_data_set, which fills each table of a data set through
// fill_data_table. Dialects derive and run their catalog queries through
// `connection`, which the adapter holds without a reference of its own (the
// connection owns the adapter).
#pragma once

#include <gee.h>
#include <glib-object.h>

#include "brevane/contracts/iadaptable.h"
#include "brevane/contracts/iconnection.h"
#include "brevane/model/meta_database.h"
#include "brevane/model/meta_event.h"
#include "brevane/model/meta_index.h"
#include "brevane/model/meta_object.h"
#include "brevane/model/meta_relation.h"
#include "brevane/model/meta_routine.h"
#include "brevane/model/meta_table.h"
#include "brevane/model/meta_trigger.h"
#include "brevane/model/meta_view.h"
#include "common/tarvex-export.h"
#include "providers/contracts/data_set_model.h"
#include "providers/contracts/table_model.h"

// G_BEGIN_DECLS opens an extern "C" block when compiled as C++, so these C names link unmangled
// from both languages.
G_BEGIN_DECLS

typedef struct _TarvexBrevaneSupportsDatabaseAdapter TarvexBrevaneSupportsDatabaseAdapter;
// The class struct is the adapter's dispatch table: one function pointer per fill operation.
// GObject copies the parent's class struct into a subclass's before that subclass's class_init
// runs, so a dialect overrides only the entries it supports and inherits the rest.
typedef struct _TarvexBrevaneSupportsDatabaseAdapterClass TarvexBrevaneSupportsDatabaseAdapterClass;

// The instance struct is public, so dialect code reads connection directly, with no accessor.
struct _TarvexBrevaneSupportsDatabaseAdapter {
  // parent_instance must stay the first member; the GObject casts and the type macros below depend
  // on that layout.
  GObject parent_instance;
  // The owning connection, unowned.
  TarvexBrevaneContractsDatabaseIConnection* connection;
};

struct _TarvexBrevaneSupportsDatabaseAdapterClass {
  // parent_class must likewise come first, so this struct can be cast to GObjectClass.
  GObjectClass parent_class;
  // Every fill entry takes the model object to fill in place. Failures are reported through error,
  // which by the GError convention is set only when the call fails.
  void (*fill_meta_database)(TarvexBrevaneSupportsDatabaseAdapter* self,
                             TarvexBrevaneMetaModelMetaDatabase* database, gboolean deep,
                             gboolean full, GError** error);
  void (*fill_meta_schema)(TarvexBrevaneSupportsDatabaseAdapter* self,
                           TarvexBrevaneMetaModelMetaSchema* schema, gboolean deep, gboolean full,
                           GError** error);
  // Unlike the database, schema and object entries, the table entry takes full but no deep.
  void (*fill_meta_table)(TarvexBrevaneSupportsDatabaseAdapter* self,
                          TarvexBrevaneMetaModelMetaTable* table, gboolean full, GError** error);
  void (*fill_meta_view)(TarvexBrevaneSupportsDatabaseAdapter* self,
                         TarvexBrevaneMetaModelMetaView* view, GError** error);
  void (*fill_meta_index)(TarvexBrevaneSupportsDatabaseAdapter* self,
                          TarvexBrevaneMetaModelMetaIndex* index, GError** error);
  void (*fill_meta_trigger)(TarvexBrevaneSupportsDatabaseAdapter* self,
                            TarvexBrevaneMetaModelMetaTrigger* trigger, GError** error);
  // The function entry fills a routine model, as its parameter type shows.
  void (*fill_meta_function)(TarvexBrevaneSupportsDatabaseAdapter* self,
                             TarvexBrevaneMetaModelMetaRoutine* routine, GError** error);
  void (*fill_meta_user)(TarvexBrevaneSupportsDatabaseAdapter* self,
                         TarvexBrevaneMetaModelMetaUser* user, GError** error);
  void (*fill_meta_role)(TarvexBrevaneSupportsDatabaseAdapter* self,
                         TarvexBrevaneMetaModelMetaRole* role, GError** error);
  void (*fill_meta_event)(TarvexBrevaneSupportsDatabaseAdapter* self,
                          TarvexBrevaneMetaModelMetaEvent* event, GError** error);
  // The object entry takes the generic meta object, with both deep and full.
  void (*fill_meta_object)(TarvexBrevaneSupportsDatabaseAdapter* self,
                           TarvexBrevaneMetaModelMetaObject* meta_object, gboolean deep,
                           gboolean full, GError** error);
  // Since the base fill_data_set works through this entry, a dialect that overrides only
  // fill_data_table still gets data-set fills table by table.
  void (*fill_data_table)(TarvexBrevaneSupportsDatabaseAdapter* self,
                          TarvexProvidersContractsTableModel* table, GError** error);
  void (*fill_data_set)(TarvexBrevaneSupportsDatabaseAdapter* self,
                        TarvexProvidersContractsDataSetModel* dataset, GError** error);
  // classes comes with an explicit length, classes_length1, so the array is read by count rather
  // than up to a NULL terminator.
  void (*load_privileges)(TarvexBrevaneSupportsDatabaseAdapter* self, GeeMap* matrix,
                          gchar** classes, gint classes_length1, GError** error);
};

// These are the usual GObject type macros. The type is registered on the first call to get_type.
#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_ADAPTER \
  (tarvex_brevane_supports_database_adapter_get_type())
// This is a checked cast: with cast checks enabled, passing an object that is not an adapter logs
// a critical warning instead of reinterpreting memory silently.
#define TARVEX_BREVANE_SUPPORTS_DATABASE_ADAPTER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_ADAPTER, \
                              TarvexBrevaneSupportsDatabaseAdapter))
// This macro returns FALSE for NULL or for an object of another type; it emits no warning.
#define TARVEX_BREVANE_SUPPORTS_DATABASE_IS_ADAPTER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_ADAPTER))
#define TARVEX_BREVANE_SUPPORTS_DATABASE_ADAPTER_CLASS(klass)                      \
  (G_TYPE_CHECK_CLASS_CAST((klass), TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_ADAPTER, \
                           TarvexBrevaneSupportsDatabaseAdapterClass))
// This returns the class of the instance's actual type, so a call through it reaches a dialect's
// override rather than the base entry.
#define TARVEX_BREVANE_SUPPORTS_DATABASE_ADAPTER_GET_CLASS(obj)                    \
  (G_TYPE_INSTANCE_GET_CLASS((obj), TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_ADAPTER, \
                             TarvexBrevaneSupportsDatabaseAdapterClass))

// This check works on a class pointer, not on an instance.
#define TARVEX_BREVANE_SUPPORTS_DATABASE_IS_ADAPTER_CLASS(klass) \
  (G_TYPE_CHECK_CLASS_TYPE((klass), TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_ADAPTER))
// G_GNUC_CONST lets the compiler merge repeated calls, which is sound because the GType never
// changes once it is registered.
TARVEX_EXPORT GType tarvex_brevane_supports_database_adapter_get_type(void) G_GNUC_CONST;
// This enables g_autoptr for the adapter, which unrefs it when the variable leaves scope.
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneSupportsDatabaseAdapter, g_object_unref)
/**
 * tarvex_brevane_supports_database_adapter_new:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseAdapter* tarvex_brevane_supports_database_adapter_new(
    TarvexBrevaneContractsDatabaseIConnection* connection);
/**
 * tarvex_brevane_supports_database_adapter_construct:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseAdapter*
tarvex_brevane_supports_database_adapter_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* connection);

// The public functions that follow match the fourteen class entries one for one, with the same
// parameters.
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_meta_database(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexBrevaneMetaModelMetaDatabase* database,
    gboolean deep, gboolean full, GError** error);
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_meta_schema(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexBrevaneMetaModelMetaSchema* schema,
    gboolean deep, gboolean full, GError** error);
// The table fill takes full without deep, matching its class entry.
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_meta_table(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexBrevaneMetaModelMetaTable* table,
    gboolean full, GError** error);
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_meta_view(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexBrevaneMetaModelMetaView* view,
    GError** error);
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_meta_index(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexBrevaneMetaModelMetaIndex* index,
    GError** error);
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_meta_trigger(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexBrevaneMetaModelMetaTrigger* trigger,
    GError** error);
// The routine fill is named for functions but takes any routine model.
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_meta_function(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexBrevaneMetaModelMetaRoutine* routine,
    GError** error);
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_meta_user(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexBrevaneMetaModelMetaUser* user,
    GError** error);
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_meta_role(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexBrevaneMetaModelMetaRole* role,
    GError** error);
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_meta_event(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexBrevaneMetaModelMetaEvent* event,
    GError** error);
// This takes a generic meta object with both deep and full, as its class entry does.
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_meta_object(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexBrevaneMetaModelMetaObject* meta_object,
    gboolean deep, gboolean full, GError** error);
// This fills a single result table from the connection's server.
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_data_table(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexProvidersContractsTableModel* table,
    GError** error);
// This fills a whole data set; the base implementation goes through the table fill for each table.
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_fill_data_set(
    TarvexBrevaneSupportsDatabaseAdapter* self, TarvexProvidersContractsDataSetModel* dataset,
    GError** error);
// The caller provides the matrix map and the classes array together with its length.
TARVEX_EXPORT void tarvex_brevane_supports_database_adapter_load_privileges(
    TarvexBrevaneSupportsDatabaseAdapter* self, GeeMap* matrix, gchar** classes,
    gint classes_length1, GError** error);

// This closes the extern "C" block opened by G_BEGIN_DECLS.
G_END_DECLS
