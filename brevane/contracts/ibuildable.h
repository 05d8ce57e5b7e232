// DDL texts of a dialect from meta-model objects and their change records.
// Every operation returns a new text, the empty text when there is nothing
// to write; `raw` keeps the model's type texts as they stand.
//
// A host gets the builder from a connection (builder()) and asks it for the scripts it shows or
// runs.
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
 * @meta_object: the object to create: a table, view, index, trigger, routine, schema, user, role,
 *   synonym or database
 * @raw: %TRUE to keep the model's type texts as they stand
 *
 * The script that creates @meta_object, chosen by its kind; "" for a kind the dialect does not
 * script (for SQL Server: events, and an encrypted routine, written as a comment saying so).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_create(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaObject* meta_object,
    gboolean raw);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_delete:
 * @meta_object: the object to drop
 *
 * The script that drops @meta_object, chosen by its kind; "" for a kind the dialect cannot drop.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_delete(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaObject* meta_object);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_patch:
 * @meta_object: the changed object; its change record says what changed
 * @raw: %TRUE to keep the model's type texts as they stand
 *
 * The script that carries a changed object to the server, chosen by its kind: ALTER statements for
 * a table, a database, a user or role, DROP and CREATE for kinds that cannot be altered in place;
 * "" when nothing changed.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_patch(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaObject* meta_object,
    gboolean raw);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_normal:
 * @table: the table
 * @action: which statement: "SELECT", "INSERT", "UPDATE" or "DELETE"
 *
 * A model statement of that kind over the table's columns, for an editor; "" for the base and for
 * SQL Server.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_normal(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaTable* table,
    const gchar* action);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_caller:
 * @routine: the procedure or function
 *
 * A script that calls the routine with placeholders for its parameters (for SQL Server an EXECUTE
 * of a procedure with its parameters declared, a SELECT of a function); "" for the base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_caller(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaRoutine* routine);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_script:
 * @dataset: the tables of rows to script
 *
 * A script of INSERT statements for the rows of a data set; "" for the base and for SQL Server.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_script(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexProvidersContractsDataSetModel* dataset);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_data_table:
 * @model: the rows a data compare found different, with the table's name, key columns and column
 *   types in its object data, and each row's version (insert, update, delete)
 *
 * The INSERT, UPDATE and DELETE statements that make the target table's rows equal to the model's,
 * by key; "" for the base. Every value is a literal that suits its column's type.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_data_table(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexProvidersContractsTableModel* model);
/**
 * tarvex_brevane_contracts_database_ibuildable_quote_identifier:
 * @identifier: a name, or a dotted path of names
 * @separator: the separator of the path's parts, such as "."; "" to quote the whole text as one
 *   name
 * @replacement: a part left unquoted (written as it is, such as "*")
 *
 * The name quoted as the dialect quotes names ("[name]" for SQL Server, a closing bracket doubled),
 * each part of a path on its own.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_quote_identifier(
    TarvexBrevaneContractsDatabaseIBuildable* self, const gchar* identifier, const gchar* separator,
    const gchar* replacement);
/**
 * tarvex_brevane_contracts_database_ibuildable_quote_value:
 * @type: the kind of value the text is
 * @raw_value: the value's text
 *
 * The literal of a value: numbers bare when the text is a number, binary as hexadecimal, anything
 * else quoted (N'...' for SQL Server, as the statement writer's pack_value() does).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_quote_value(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexProvidersContractsDataType type,
    const gchar* raw_value);
/**
 * tarvex_brevane_contracts_database_ibuildable_alter_database:
 * @database_old: the database as it is
 * @database_new: the database as it should be
 *
 * The script that changes a database's options from one state to another; "" for the base and for
 * SQL Server, which patches a database from its change record (build_patch()).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_alter_database(
    TarvexBrevaneContractsDatabaseIBuildable* self,
    TarvexBrevaneMetaModelMetaDatabase* database_old,
    TarvexBrevaneMetaModelMetaDatabase* database_new);
/**
 * tarvex_brevane_contracts_database_ibuildable_create_database:
 * @database: the database, with its files, groups and options as attributes
 * @raw: not used by SQL Server
 *
 * The CREATE DATABASE script of a database, with the options that differ from the server's
 * defaults; "" for the base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_create_database(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaDatabase* database,
    gboolean raw);
/**
 * tarvex_brevane_contracts_database_ibuildable_alter_schema:
 * @schema_old: the schema as it is
 * @schema_new: the schema as it should be
 *
 * The script that renames or re-owns a schema; "" when nothing changed.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_alter_schema(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaSchema* schema_old,
    TarvexBrevaneMetaModelMetaSchema* schema_new);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_schema:
 * @schema: the schema
 * @raw: %TRUE to keep the model's type texts as they stand
 *
 * The script that creates a schema; "" for the base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_schema(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaSchema* schema,
    gboolean raw);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_table:
 * @table: the table, with its columns, constraints, indexes and triggers
 * @raw: %TRUE to keep the model's type texts as they stand
 *
 * The CREATE TABLE script of a table with its keys, constraints, indexes, triggers and comments; ""
 * for the base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_table(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaTable* table,
    gboolean raw);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_view:
 * @view: the view, with its definition
 *
 * The script that creates a view (for SQL Server in a batch of its own, with its ANSI_NULLS and
 * QUOTED_IDENTIFIER); "" for the base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_view(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaView* view);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_index:
 * @index: the index, with its table and columns
 *
 * The CREATE INDEX statement of an index; "" for the base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_index(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaIndex* index);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_trigger:
 * @trigger: the trigger, with its body
 *
 * The script that creates a trigger in a batch of its own; "" for the base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_trigger(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaTrigger* trigger);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_function:
 * @routine: the procedure or function, with its body
 *
 * The script that creates a routine in a batch of its own; an encrypted SQL Server routine gives a
 * comment saying it cannot be scripted. "" for the base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_function(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaRoutine* routine);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_user:
 * @user: the login or database user
 *
 * The script that creates a login or user, with its roles and permissions; a password the server
 * cannot take as a literal is written as a THROW naming the principal. "" for the base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_user(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaUser* user);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_role:
 * @role: the role
 *
 * The script that creates a role with its members and permissions; "" for the base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_role(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaRole* role);
/**
 * tarvex_brevane_contracts_database_ibuildable_build_event:
 * @event: the event
 *
 * The script that creates a scheduled event; "" for the base and for SQL Server, which has none.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_build_event(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaEvent* event);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_event:
 * @event: the changed event
 *
 * The script that changes an event; "" for the base and for SQL Server.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_event(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaEvent* event);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_function:
 * @routine: the changed routine
 *
 * The script that changes a routine; "" for the base (SQL Server patches routines through
 * build_patch()).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_function(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaRoutine* routine);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_script:
 * @database: the database whose changed objects are scripted
 *
 * One script for every change a structure compare recorded in a database; "" for the base and for
 * SQL Server.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_script(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaDatabase* database);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_table:
 * @table: the changed table; its change record and its members' records say what changed
 *
 * The ALTER TABLE script of a changed table: columns added, changed and dropped, and the keys,
 * indexes, constraints and defaults that depend on a changed column dropped and created again. ""
 * for the base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_table(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaTable* table);
/**
 * tarvex_brevane_contracts_database_ibuildable_patch_view:
 * @view: the changed view
 *
 * The script that changes a view (for SQL Server ALTER VIEW in a batch of its own); "" for the
 * base.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_ibuildable_patch_view(
    TarvexBrevaneContractsDatabaseIBuildable* self, TarvexBrevaneMetaModelMetaView* view);

G_END_DECLS
