// Fills meta-model objects and result tables of a dialect from its server.
// `deep` also fills the members, `full` every detail.
//
// A host gets the adapter from a connection (adapter()) and fills the objects it shows or scripts:
// fill_meta_table before build_create of a table, fill_meta_schema with deep for a compare.
#pragma once

#include <glib-object.h>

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

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsDatabaseIAdaptable TarvexBrevaneContractsDatabaseIAdaptable;
typedef struct _TarvexBrevaneContractsDatabaseIAdaptableIface
    TarvexBrevaneContractsDatabaseIAdaptableIface;

struct _TarvexBrevaneContractsDatabaseIAdaptableIface {
  GTypeInterface parent_iface;
  void (*fill_meta_object)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                           TarvexBrevaneMetaModelMetaObject* meta_object, gboolean deep,
                           gboolean full, GError** error);
  void (*fill_data_table)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                          TarvexProvidersContractsTableModel* table, GError** error);
  void (*load_privileges)(TarvexBrevaneContractsDatabaseIAdaptable* self, GeeMap* matrix,
                          gchar** classes, gint classes_length1, GError** error);
  void (*fill_data_set)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                        TarvexProvidersContractsDataSetModel* dataset, GError** error);
  void (*fill_meta_database)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                             TarvexBrevaneMetaModelMetaDatabase* database, gboolean deep,
                             gboolean full, GError** error);
  void (*fill_meta_schema)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                           TarvexBrevaneMetaModelMetaSchema* schema, gboolean deep, gboolean full,
                           GError** error);
  void (*fill_meta_table)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                          TarvexBrevaneMetaModelMetaTable* table, gboolean full, GError** error);
  void (*fill_meta_view)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                         TarvexBrevaneMetaModelMetaView* view, GError** error);
  void (*fill_meta_index)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                          TarvexBrevaneMetaModelMetaIndex* index, GError** error);
  void (*fill_meta_trigger)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                            TarvexBrevaneMetaModelMetaTrigger* trigger, GError** error);
  void (*fill_meta_function)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                             TarvexBrevaneMetaModelMetaRoutine* routine, GError** error);
  void (*fill_meta_user)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                         TarvexBrevaneMetaModelMetaUser* user, GError** error);
  void (*fill_meta_role)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                         TarvexBrevaneMetaModelMetaRole* role, GError** error);
  void (*fill_meta_event)(TarvexBrevaneContractsDatabaseIAdaptable* self,
                          TarvexBrevaneMetaModelMetaEvent* event, GError** error);
};

#define TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IADAPTABLE \
  (tarvex_brevane_contracts_database_iadaptable_get_type())
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IADAPTABLE(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IADAPTABLE, \
                              TarvexBrevaneContractsDatabaseIAdaptable))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IS_IADAPTABLE(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IADAPTABLE))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IADAPTABLE_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IADAPTABLE, \
                                 TarvexBrevaneContractsDatabaseIAdaptableIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_database_iadaptable_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsDatabaseIAdaptable, g_object_unref)
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_meta_object:
 * @meta_object: the object to fill; its kind chooses the filler (a table, view, index, trigger,
 *   routine, schema, database, user, login, role, synonym)
 * @deep: also fill the members (a schema's tables, a table's columns)
 * @full: fill every detail, not only what a list needs
 *
 * Fills a meta object from the server's catalog, whatever its kind. An object already filled
 * (object data "FILLED") is left as it is until it is reset. Blocks for the catalog queries it runs
 * on the connection. A query error stops it and sets @error; what was filled before stays on the
 * object.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_meta_object(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexBrevaneMetaModelMetaObject* meta_object,
    gboolean deep, gboolean full, GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_data_table:
 * @table: the table model to fill
 *
 * Fills a result table from the server; the base and the SQL Server adapter leave it as it is.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_data_table(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexProvidersContractsTableModel* table,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_load_privileges:
 * @matrix: the map to fill: per securable class, its permission names
 * @classes: (array length=classes_length1): the securable classes asked for (such as "DATABASE",
 *   "SCHEMA", "OBJECT")
 * @classes_length1: the number of classes
 *
 * Fills a map with the permission names each securable class takes, for a permission editor; the
 * base leaves it as it is. Blocks for the catalog queries it runs on the connection. A query error
 * stops it and sets @error; what was filled before stays on the object.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_load_privileges(
    TarvexBrevaneContractsDatabaseIAdaptable* self, GeeMap* matrix, gchar** classes,
    gint classes_length1, GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_data_set:
 * @dataset: the data set whose tables are filled
 *
 * Fills each table of a data set in order through fill_data_table(); the first failure stops it and
 * sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_data_set(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexProvidersContractsDataSetModel* dataset,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_meta_database:
 * @database: the database to fill
 * @deep: also fill its schemas
 * @full: fill every detail
 *
 * Fills a database's files, groups and options from the catalog. Blocks for the catalog queries it
 * runs on the connection. A query error stops it and sets @error; what was filled before stays on
 * the object.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_meta_database(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexBrevaneMetaModelMetaDatabase* database,
    gboolean deep, gboolean full, GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_meta_schema:
 * @schema: the schema to fill
 * @deep: also fill its objects
 * @full: fill every detail
 *
 * Fills a schema's owner and comment and, with @deep, its tables, views, routines and other objects
 * from the catalog. Blocks for the catalog queries it runs on the connection. A query error stops
 * it and sets @error; what was filled before stays on the object.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_meta_schema(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexBrevaneMetaModelMetaSchema* schema,
    gboolean deep, gboolean full, GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_meta_table:
 * @table: the table to fill, named by its schema and name
 * @full: also fill its options, partitions and the details a script needs
 *
 * Fills a table's columns, keys, constraints, indexes, triggers and comments from the catalog.
 * Blocks for the catalog queries it runs on the connection. A query error stops it and sets @error;
 * what was filled before stays on the object.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_meta_table(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexBrevaneMetaModelMetaTable* table,
    gboolean full, GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_meta_view:
 * @view: the view to fill
 *
 * Fills a view's definition, columns and settings from the catalog. Blocks for the catalog queries
 * it runs on the connection. A query error stops it and sets @error; what was filled before stays
 * on the object.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_meta_view(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexBrevaneMetaModelMetaView* view,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_meta_index:
 * @index: the index to fill
 *
 * Fills an index's columns and options from the catalog. Blocks for the catalog queries it runs on
 * the connection. A query error stops it and sets @error; what was filled before stays on the
 * object.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_meta_index(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexBrevaneMetaModelMetaIndex* index,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_meta_trigger:
 * @trigger: the trigger to fill
 *
 * Fills a trigger's body, events and settings from the catalog. Blocks for the catalog queries it
 * runs on the connection. A query error stops it and sets @error; what was filled before stays on
 * the object.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_meta_trigger(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexBrevaneMetaModelMetaTrigger* trigger,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_meta_function:
 * @routine: the procedure or function to fill
 *
 * Fills a routine's parameters, return type, body and settings from the catalog. Blocks for the
 * catalog queries it runs on the connection. A query error stops it and sets @error; what was
 * filled before stays on the object.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_meta_function(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexBrevaneMetaModelMetaRoutine* routine,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_meta_user:
 * @user: the database user to fill
 *
 * Fills a user's login, default schema, roles, owned schemas and permissions from the catalog.
 * Blocks for the catalog queries it runs on the connection. A query error stops it and sets @error;
 * what was filled before stays on the object.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_meta_user(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexBrevaneMetaModelMetaUser* user,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_meta_role:
 * @role: the role to fill
 *
 * Fills a role's owner, members and permissions from the catalog; the base leaves it as it is (the
 * SQL Server adapter fills roles through fill_meta_object()). Blocks for the catalog queries it
 * runs on the connection. A query error stops it and sets @error; what was filled before stays on
 * the object.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_meta_role(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexBrevaneMetaModelMetaRole* role,
    GError** error);
/**
 * tarvex_brevane_contracts_database_iadaptable_fill_meta_event:
 * @event: the event to fill
 *
 * Fills a scheduled event from the catalog; SQL Server has none, so it stays empty.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iadaptable_fill_meta_event(
    TarvexBrevaneContractsDatabaseIAdaptable* self, TarvexBrevaneMetaModelMetaEvent* event,
    GError** error);

G_END_DECLS
