// DDL texts of a dialect from meta-model objects and their change records.
// Every operation returns a new text, the empty text when there is nothing
// to write; `raw` keeps the model's type texts as they stand.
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
#include "providers/contracts/data_type.h"
#include "providers/contracts/table_model.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsDatabaseIBuildable TarvexBrevaneContractsDatabaseIBuildable;
typedef struct _TarvexBrevaneContractsDatabaseIBuildableIface
    TarvexBrevaneContractsDatabaseIBuildableIface;

struct _TarvexBrevaneContractsDatabaseIBuildableIface {
  GTypeInterface parent_iface;
  gchar* (*build_create)(TarvexBrevaneContractsDatabaseIBuildable* self,
                         TarvexBrevaneMetaModelMetaObject* meta_object, gboolean raw);
  gchar* (*build_delete)(TarvexBrevaneContractsDatabaseIBuildable* self,
                         TarvexBrevaneMetaModelMetaObject* meta_object);
  gchar* (*build_patch)(TarvexBrevaneContractsDatabaseIBuildable* self,
                        TarvexBrevaneMetaModelMetaObject* meta_object, gboolean raw);
  gchar* (*build_normal)(TarvexBrevaneContractsDatabaseIBuildable* self,
                         TarvexBrevaneMetaModelMetaTable* table, const gchar* action);
  gchar* (*build_caller)(TarvexBrevaneContractsDatabaseIBuildable* self,
                         TarvexBrevaneMetaModelMetaRoutine* routine);
  gchar* (*build_script)(TarvexBrevaneContractsDatabaseIBuildable* self,
                         TarvexProvidersContractsDataSetModel* dataset);
  gchar* (*patch_data_table)(TarvexBrevaneContractsDatabaseIBuildable* self,
                             TarvexProvidersContractsTableModel* model);
  gchar* (*quote_identifier)(TarvexBrevaneContractsDatabaseIBuildable* self,
                             const gchar* identifier, const gchar* separator,
                             const gchar* replacement);
  gchar* (*quote_value)(TarvexBrevaneContractsDatabaseIBuildable* self,
                        TarvexProvidersContractsDataType type, const gchar* raw_value);
  gchar* (*alter_database)(TarvexBrevaneContractsDatabaseIBuildable* self,
                           TarvexBrevaneMetaModelMetaDatabase* database_old,
                           TarvexBrevaneMetaModelMetaDatabase* database_new);
  gchar* (*create_database)(TarvexBrevaneContractsDatabaseIBuildable* self,
                            TarvexBrevaneMetaModelMetaDatabase* database, gboolean raw);
  gchar* (*alter_schema)(TarvexBrevaneContractsDatabaseIBuildable* self,
                         TarvexBrevaneMetaModelMetaSchema* schema_old,
                         TarvexBrevaneMetaModelMetaSchema* schema_new);
  gchar* (*build_schema)(TarvexBrevaneContractsDatabaseIBuildable* self,
                         TarvexBrevaneMetaModelMetaSchema* schema, gboolean raw);
  gchar* (*build_table)(TarvexBrevaneContractsDatabaseIBuildable* self,
                        TarvexBrevaneMetaModelMetaTable* table, gboolean raw);
  gchar* (*build_view)(TarvexBrevaneContractsDatabaseIBuildable* self,
                       TarvexBrevaneMetaModelMetaView* view);
  gchar* (*build_index)(TarvexBrevaneContractsDatabaseIBuildable* self,
                        TarvexBrevaneMetaModelMetaIndex* index);
  gchar* (*build_trigger)(TarvexBrevaneContractsDatabaseIBuildable* self,
                          TarvexBrevaneMetaModelMetaTrigger* trigger);
  gchar* (*build_function)(TarvexBrevaneContractsDatabaseIBuildable* self,
                           TarvexBrevaneMetaModelMetaRoutine* routine);
  gchar* (*build_user)(TarvexBrevaneContractsDatabaseIBuildable* self,
                       TarvexBrevaneMetaModelMetaUser* user);
  gchar* (*build_role)(TarvexBrevaneContractsDatabaseIBuildable* self,
                       TarvexBrevaneMetaModelMetaRole* role);
  gchar* (*build_event)(TarvexBrevaneContractsDatabaseIBuildable* self,
                        TarvexBrevaneMetaModelMetaEvent* event);
  gchar* (*patch_event)(TarvexBrevaneContractsDatabaseIBuildable* self,
                        TarvexBrevaneMetaModelMetaEvent* event);
  gchar* (*patch_function)(TarvexBrevaneContractsDatabaseIBuildable* self,
                           TarvexBrevaneMetaModelMetaRoutine* routine);
  gchar* (*patch_script)(TarvexBrevaneContractsDatabaseIBuildable* self,
                         TarvexBrevaneMetaModelMetaDatabase* database);
  gchar* (*patch_table)(TarvexBrevaneContractsDatabaseIBuildable* self,
                        TarvexBrevaneMetaModelMetaTable* table);
  gchar* (*patch_view)(TarvexBrevaneContractsDatabaseIBuildable* self,
                       TarvexBrevaneMetaModelMetaView* view);
};

#define TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IBUILDABLE \
  (tarvex_brevane_contracts_database_ibuildable_get_type())
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IBUILDABLE(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IBUILDABLE, \
                              TarvexBrevaneContractsDatabaseIBuildable))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IS_IBUILDABLE(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IBUILDABLE))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IBUILDABLE_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IBUILDABLE, \
                                 TarvexBrevaneContractsDatabaseIBuildableIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_database_ibuildable_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsDatabaseIBuildable, g_object_unref)
/**
 * tarvex_brevane_contracts_database_ibuildable_build_create:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_create(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaObject* meta_object,
    gboolean raw);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_delete:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_delete(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaObject* meta_object);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_patch:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_patch(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaObject* meta_object,
    gboolean raw);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_normal:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_normal(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaTable* table,
    const gchar* action);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_caller:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_caller(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaRoutine* routine);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_script:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_script(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexProvidersContractsDataSetModel* dataset);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_data_table:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_data_table(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexProvidersContractsTableModel* model);
/**
 * tarvex_brevane_contracts_database_ibuildable_quote_identifier:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_quote_identifier(
    TarvexBrevaneContractsDatabaseIBuildable* self, const gchar* identifier, const gchar* separator,
    const gchar* replacement);
/**
 * tarvex_brevane_contracts_database_ibuildable_quote_value:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_quote_value(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexProvidersContractsDataType type,
    const gchar* raw_value);
/**
 * tarvex_brevane_contracts_database_ibuildable_alter_database:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_alter_database(
    TarvexBrevaneContractsDatabaseIBuildable* self,
    TarvexBrevaneMetaModelMetaDatabase* database_old,
    TarvexBrevaneMetaModelMetaDatabase* database_new);
/**
 * tarvex_brevane_contracts_database_ibuildable_create_database:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_create_database(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaDatabase* database,
    gboolean raw);
/**
 * tarvex_brevane_contracts_database_ibuildable_alter_schema:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_alter_schema(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaSchema* schema_old,
    TarvexBrevaneMetaModelMetaSchema* schema_new);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_schema:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_schema(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaSchema* schema,
    gboolean raw);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_table:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_table(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaTable* table,
    gboolean raw);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_view:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_view(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaView* view);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_index:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_index(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaIndex* index);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_trigger:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_trigger(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaTrigger* trigger);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_function:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_function(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaRoutine* routine);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_user:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_user(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaUser* user);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_role:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_role(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaRole* role);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_event:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_event(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaEvent* event);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_event:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_event(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaEvent* event);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_function:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_function(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaRoutine* routine);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_script:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_script(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaDatabase* database);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_table:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_table(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaTable* table);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_view:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_view(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaView* view);

G_END_DECLS
