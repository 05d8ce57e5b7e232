// The statement base: a small generic dialect of SQL texts (ODBC-style
// connection string, double-quoted identifiers, INSERT, UPDATE and DELETE
// from parallel name and value arrays, value packing by data type, filter
// expressions). Listing and administration texts are empty here; a dialect
// derives from it and overrides what its server needs.
//
// Names given to the builders are quoted with their quote character doubled;
// values given to pack_value are quoted with their quotes doubled.
//
// A host uses the statement writer a connection hands out (statement()); this base matters to
// dialect writers.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/iconnection.h"
#include "brevane/contracts/istatement.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_STATEMENT \
  (tarvex_brevane_supports_database_statement_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseStatement,
                                       tarvex_brevane_supports_database_statement,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, STATEMENT, GObject)

struct _TarvexBrevaneSupportsDatabaseStatementClass {
  GObjectClass parent_class;
  gchar* (*build_connection_string)(TarvexBrevaneSupportsDatabaseStatement* self,
                                    TarvexProvidersContractsServer* server);
  gchar* (*show_databases)(TarvexBrevaneSupportsDatabaseStatement* self, gint* code);
  gchar* (*change_database)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database);
  gchar* (*show_tables)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                        const gchar* user_schema, gint* code);
  gchar* (*show_views)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                       const gchar* user_schema, gint* code);
  gchar* (*show_table_spaces)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                              gint* code);
  gchar* (*show_table_schemas)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                               gint* code);
  gchar* (*show_checks)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                        const gchar* user_schema, gint* code);
  gchar* (*show_excludes)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                          const gchar* user_schema, gint* code);
  gchar* (*show_foreigns)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                          const gchar* user_schema, gint* code);
  gchar* (*show_rules)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                       const gchar* user_schema, gint* code);
  gchar* (*show_uniques)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                         const gchar* user_schema, gint* code);
  gchar* (*show_indexes)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                         const gchar* user_schema, gint* code);
  gchar* (*show_triggers)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                          const gchar* user_schema, gint* code);
  gchar* (*show_functions)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                           const gchar* user_schema, gint* code);
  gchar* (*show_procedures)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                            const gchar* user_schema, gint* code);
  gchar* (*call_function)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                          const gchar* user_schema, const gchar* function, const gchar* parameters);
  gchar* (*call_procedure)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                           const gchar* user_schema, const gchar* procedure,
                           const gchar* parameters);
  gchar* (*show_source)(TarvexBrevaneSupportsDatabaseStatement* self,
                        TarvexProvidersContractsDBObject kind, const gchar* database,
                        const gchar* user_schema, const gchar* name, gint* code);
  gchar* (*show_structure)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                           const gchar* user_schema, const gchar* table, gint* code);
  gchar* (*show_content)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                         const gchar* user_schema, const gchar* table, const gchar* columns,
                         const gchar* where, const gchar* order, gint64 offset, gint limit);
  gchar* (*show_users)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                       const gchar* user_schema, gint* code);
  gchar* (*show_roles)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                       const gchar* user_schema, gint* code);
  gchar* (*show_user_detail)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                             const gchar* user_schema, const gchar* username);
  gchar* (*show_role_detail)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                             const gchar* user_schema, const gchar* rolename);
  gchar* (*show_user_rights)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                             const gchar* user_schema, const gchar* username);
  gchar* (*show_role_rights)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                             const gchar* user_schema, const gchar* rolename);
  gchar* (*grant_user_rights)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                              const gchar* user_schema, const gchar* username, const gchar* object,
                              const gchar* rights);
  gchar* (*revoke_user_rights)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                               const gchar* user_schema, const gchar* username, const gchar* object,
                               const gchar* rights);
  gchar* (*grant_role_rights)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                              const gchar* user_schema, const gchar* rolename, const gchar* object,
                              const gchar* rights);
  gchar* (*revoke_role_rights)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                               const gchar* user_schema, const gchar* rolename, const gchar* object,
                               const gchar* rights);
  gchar* (*show_privileges)(TarvexBrevaneSupportsDatabaseStatement* self, gint* code, gint* code2);
  gchar* (*flush_privileges)(TarvexBrevaneSupportsDatabaseStatement* self);
  gchar* (*show_effected)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                          const gchar* user_schema, const gchar* table, const gchar* where);
  gchar* (*show_relations)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                           const gchar* user_schema, const gchar* table);
  gchar* (*rename_object)(TarvexBrevaneSupportsDatabaseStatement* self,
                          TarvexProvidersContractsDBObject kind, const gchar* database,
                          const gchar* user_schema, const gchar* old_name, const gchar* new_name);
  gchar* (*drop_object)(TarvexBrevaneSupportsDatabaseStatement* self,
                        TarvexProvidersContractsDBObject kind, const gchar* database,
                        const gchar* user_schema, const gchar* object_name,
                        const gchar* object_target);
  gchar* (*empty_table)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database,
                        const gchar* user_schema, const gchar* object_name);
  gchar* (*build_explain)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* statement,
                          const gchar* format);
  gchar* (*build_analyze)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* statement,
                          const gchar* format);
  gchar* (*transaction)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* name);
  gchar* (*rollback)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* name);
  gchar* (*commit)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* name);
  gchar* (*pack_value)(TarvexBrevaneSupportsDatabaseStatement* self,
                       TarvexProvidersContractsDataType type, const gchar* value);
  gchar* (*quote_identifier)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* identifier,
                             const gchar* schema);
  gchar* (*build_sql_update)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* schema,
                             const gchar* table, gchar** columns, gint columns_length1,
                             gchar** values, gint values_length1, gchar** keys, gint keys_length1,
                             gchar** key_values, gint key_values_length1);
  gchar* (*build_sql_insert)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* schema,
                             const gchar* table, gchar** columns, gint columns_length1,
                             gchar** values, gint values_length1);
  gchar* (*build_sql_delete)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* schema,
                             const gchar* table, gchar** keys, gint keys_length1,
                             gchar** key_values, gint key_values_length1);
  gchar* (*build_sql_view)(TarvexBrevaneSupportsDatabaseStatement* self, const gchar* user_schema,
                           const gchar* view_name, const gchar* statements);
  gchar* (*parse_expression)(TarvexBrevaneSupportsDatabaseStatement* self, gint mode,
                             const gchar* expression);
};

// The statement keeps the connection without a reference: the connection
// owns its statement and outlives it.
/**
 * tarvex_brevane_supports_database_statement_new:
 * @connection: the connection the writer belongs to; kept without a reference, so it must outlive
 *   the writer
 *
 * Creates a statement writer of the generic base, which writes generic SQL; a host uses the one a
 * dialect connection hands out (statement()).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseStatement*
tarvex_brevane_supports_database_statement_new(
    TarvexBrevaneContractsDatabaseIConnection* connection);
/**
 * tarvex_brevane_supports_database_statement_construct:
 * @object_type: the type to make, the statement class or a subclass
 * @connection: the connection the writer belongs to; kept without a reference
 *
 * Creates a statement writer of @object_type; for dialect classes.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseStatement*
tarvex_brevane_supports_database_statement_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* connection);
/**
 * tarvex_brevane_supports_database_statement_build_connection_string:
 * @server: the server description
 *
 * An ODBC-style connection text for @server (for SQL Server "Server={HOST},PORT;Database=...;User
 * Id=...;Password=...;", values escaped as ODBC escapes them). open() hands it to the provider; it
 * holds the password.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_build_connection_string(
    TarvexBrevaneSupportsDatabaseStatement* self, TarvexProvidersContractsServer* server);
/**
 * tarvex_brevane_supports_database_statement_show_databases:
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the server's databases, one row each. The base class writes "" for dialects
 * without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_databases(
    TarvexBrevaneSupportsDatabaseStatement* self, gint* code);
/**
 * tarvex_brevane_supports_database_statement_change_database:
 * @database: the database to switch to
 *
 * A statement that makes @database the session's current one (for SQL Server "USE [name];").
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_change_database(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database);
/**
 * tarvex_brevane_supports_database_statement_show_tables:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the tables of a schema, one row each. The base class writes "" for dialects
 * without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_tables(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_views:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the views of a schema, one row each. The base class writes "" for dialects
 * without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_views(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_table_spaces:
 * @database: the database the object lives in
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the database's table spaces (for SQL Server its filegroups). The base class
 * writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_table_spaces(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_table_schemas:
 * @database: the database the object lives in
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the database's schemas. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_table_schemas(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_checks:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the schema's check constraints; "" for SQL Server, whose adapter reads them with
 * the table.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_checks(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_excludes:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the schema's exclusion constraints; "" for SQL Server, which has none.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_excludes(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_foreigns:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the schema's foreign keys; "" for SQL Server, whose adapter reads them with the
 * table.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_foreigns(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_rules:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the schema's rules; "" for SQL Server.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_rules(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_uniques:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the schema's unique constraints; "" for SQL Server, whose adapter reads them with
 * the table.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_uniques(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_indexes:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the indexes of the schema's tables. The base class writes "" for dialects without
 * one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_indexes(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_triggers:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the triggers of the schema's tables. The base class writes "" for dialects
 * without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_triggers(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_functions:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the schema's functions. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_functions(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_procedures:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the schema's procedures. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_procedures(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_call_function:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @function: the function's name, bracketed by the writer
 * @parameters: the argument list with its own parentheses, inserted as it is
 *
 * A statement that calls a function ("SELECT [schema].[function](...);" for SQL Server). The base
 * class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_call_function(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* function, const gchar* parameters);
/**
 * tarvex_brevane_supports_database_statement_call_procedure:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @procedure: the procedure's name, bracketed by the writer
 * @parameters: the argument list, inserted as it is
 *
 * A statement that runs a procedure ("EXEC [schema].[procedure] ...;" for SQL Server). The base
 * class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_call_procedure(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* procedure, const gchar* parameters);
/**
 * tarvex_brevane_supports_database_statement_show_source:
 * @kind: the kind of object: a table, view, trigger or index for SQL Server
 * @database: the database the object lives in
 * @user_schema: the schema
 * @name: the object's name (for an index the three names are schema, table and index)
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query that gives an object's definition text; "" for a kind the dialect cannot show.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_source(
    TarvexBrevaneSupportsDatabaseStatement* self, TarvexProvidersContractsDBObject kind,
    const gchar* database, const gchar* user_schema, const gchar* name, gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_structure:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @table: the table's name
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing a table's columns with their types. The base class writes "" for dialects without
 * one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_structure(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* table, gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_content:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @table: the table's name
 * @columns: the column names, comma-separated, bracketed by the writer; "*" for all
 * @where: a filter condition inserted as it is, "" for none
 * @order: an ORDER BY list inserted as it is, "" for none
 * @offset: the rows to skip
 * @limit: the rows to read; 0 or less for all (then @offset is not used)
 *
 * A SELECT of a table's rows, page by page (for SQL Server with OFFSET ... FETCH NEXT ..., ordering
 * by @order or by "(SELECT NULL)"). @where and @order are SQL text: they must come from the host's
 * own code, not from data. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_content(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* table, const gchar* columns, const gchar* where, const gchar* order, gint64 offset,
    gint limit);
/**
 * tarvex_brevane_supports_database_statement_show_users:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the database's users. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_users(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_roles:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @code: (out) (optional): an informative code, always 0 for SQL Server
 *
 * A query listing the database's roles. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_roles(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    gint* code);
/**
 * tarvex_brevane_supports_database_statement_show_user_detail:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @username: the user's name, written as a literal
 *
 * A query giving one user's properties. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_user_detail(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* username);
/**
 * tarvex_brevane_supports_database_statement_show_role_detail:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @rolename: the role's name, written as a literal
 *
 * A query giving one role's properties. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_role_detail(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* rolename);
/**
 * tarvex_brevane_supports_database_statement_show_user_rights:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @username: the user's name, written as a literal
 *
 * A query listing the permissions granted to a user. The base class writes "" for dialects without
 * one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_user_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* username);
/**
 * tarvex_brevane_supports_database_statement_show_role_rights:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @rolename: the role's name, written as a literal
 *
 * A query listing the permissions granted to a role. The base class writes "" for dialects without
 * one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_role_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* rolename);
/**
 * tarvex_brevane_supports_database_statement_grant_user_rights:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @username: the user who receives the permission, bracketed
 * @object: the user the permission is on, bracketed (SQL Server: ON USER::)
 * @rights: the permission text, inserted as it is; one holding "GRANT OPTION" adds WITH GRANT
 *   OPTION
 *
 * A GRANT statement on a user. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_grant_user_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* username, const gchar* object, const gchar* rights);
/**
 * tarvex_brevane_supports_database_statement_revoke_user_rights:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @username: the user who loses the permission, bracketed
 * @object: the user the permission is on, bracketed
 * @rights: the permission text, inserted as it is; one holding "GRANT OPTION" revokes only the
 *   grant option
 *
 * A REVOKE statement on a user. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_revoke_user_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* username, const gchar* object, const gchar* rights);
/**
 * tarvex_brevane_supports_database_statement_grant_role_rights:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @rolename: the principal who receives the permission, bracketed
 * @object: the role the permission is on, bracketed (SQL Server: ON ROLE::)
 * @rights: the permission text, inserted as it is; one holding "GRANT OPTION" adds WITH GRANT
 *   OPTION
 *
 * A GRANT statement on a role. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_grant_role_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* rolename, const gchar* object, const gchar* rights);
/**
 * tarvex_brevane_supports_database_statement_revoke_role_rights:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @rolename: the principal who loses the permission, bracketed
 * @object: the role the permission is on, bracketed
 * @rights: the permission text, inserted as it is
 *
 * A REVOKE statement on a role. The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_revoke_role_rights(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* rolename, const gchar* object, const gchar* rights);
/**
 * tarvex_brevane_supports_database_statement_show_privileges:
 * @code: (out) (optional): an informative code, 0
 * @code2: (out) (optional): a second informative code, 0
 *
 * A query listing the permissions the server knows. The base writes "".
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_privileges(
    TarvexBrevaneSupportsDatabaseStatement* self, gint* code, gint* code2);
/**
 * tarvex_brevane_supports_database_statement_flush_privileges:
 *
 * A statement that makes changed privileges take effect; "" for SQL Server, which needs none.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_flush_privileges(
    TarvexBrevaneSupportsDatabaseStatement* self);
/**
 * tarvex_brevane_supports_database_statement_show_effected:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @table: the table's name
 * @where: a filter condition inserted as it is, "" for all rows
 *
 * A query counting the rows of a table that @where selects (SELECT count(*) ...). The base class
 * writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_effected(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* table, const gchar* where);
/**
 * tarvex_brevane_supports_database_statement_show_relations:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @table: the table's name
 *
 * A query listing the foreign keys that refer to a table or that it holds. The base class writes ""
 * for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_show_relations(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* table);
/**
 * tarvex_brevane_supports_database_statement_rename_object:
 * @kind: the kind of object: a database, table, view, user or schema for SQL Server
 * @database: the database the object lives in
 * @user_schema: the schema
 * @old_name: the object's name
 * @new_name: its new name
 *
 * A statement that renames an object. A SQL Server schema cannot be renamed: the text creates the
 * new one, moves every object and type into it and drops the old one. "" for a kind the dialect
 * cannot rename.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_rename_object(
    TarvexBrevaneSupportsDatabaseStatement* self, TarvexProvidersContractsDBObject kind,
    const gchar* database, const gchar* user_schema, const gchar* old_name, const gchar* new_name);
/**
 * tarvex_brevane_supports_database_statement_drop_object:
 * @kind: the kind of object
 * @database: the database the object lives in
 * @user_schema: the schema
 * @object_name: the object's name
 * @object_target: for an index its table; for a SQL Server user, a text holding "LOGIN" drops the
 *   login instead
 *
 * A DROP statement for an object; for a routine of unknown kind both DROP FUNCTION IF EXISTS and
 * DROP PROCEDURE IF EXISTS. "" for a kind the dialect cannot drop.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_drop_object(
    TarvexBrevaneSupportsDatabaseStatement* self, TarvexProvidersContractsDBObject kind,
    const gchar* database, const gchar* user_schema, const gchar* object_name,
    const gchar* object_target);
/**
 * tarvex_brevane_supports_database_statement_empty_table:
 * @database: the database the object lives in
 * @user_schema: the schema
 * @object_name: the table's name
 *
 * A statement that deletes every row of a table ("DELETE FROM [schema].[table];" for SQL Server,
 * which fires its triggers and cascades). The base class writes "" for dialects without one.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_empty_table(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* database, const gchar* user_schema,
    const gchar* object_name);
/**
 * tarvex_brevane_supports_database_statement_build_explain:
 * @statement: the statement to explain, inserted as it is
 * @format: the plan's format; not used by the base
 *
 * A statement that shows the plan of @statement ("EXPLAIN ...;" in the base; SQL Server keeps the
 * base's text, which it does not run).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_build_explain(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* statement, const gchar* format);
/**
 * tarvex_brevane_supports_database_statement_build_analyze:
 * @statement: the statement to analyse, inserted as it is
 * @format: the format; not used by the base
 *
 * A statement that runs and measures @statement ("ANALYZE ...;" in the base; SQL Server keeps the
 * base's text, which it does not run).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_build_analyze(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* statement, const gchar* format);
/**
 * tarvex_brevane_supports_database_statement_transaction:
 * @name: a name for the transaction; not used by SQL Server
 *
 * A statement that begins a transaction ("BEGIN TRANSACTION;" for SQL Server).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_transaction(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* name);
/**
 * tarvex_brevane_supports_database_statement_rollback:
 * @name: the transaction's name; not used
 *
 * A statement that rolls the transaction back ("ROLLBACK;").
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_rollback(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* name);
/**
 * tarvex_brevane_supports_database_statement_commit:
 * @name: the transaction's name; not used
 *
 * A statement that commits the transaction ("COMMIT;").
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_commit(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* name);
/**
 * tarvex_brevane_supports_database_statement_pack_value:
 * @type: the kind of value the text is
 * @value: the value's text
 *
 * The literal of a value for a SQL text: numbers bare when the text is a number, binary as
 * hexadecimal, anything else a quoted literal (N'...' for SQL Server, quotes doubled), so that no
 * value can end the statement it stands in.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_pack_value(
    TarvexBrevaneSupportsDatabaseStatement* self, TarvexProvidersContractsDataType type,
    const gchar* value);
/**
 * tarvex_brevane_supports_database_statement_quote_identifier:
 * @identifier: the name
 * @schema: the schema, "" for none
 *
 * A name as the dialect quotes it, with its schema when one is given ("[schema].[name]" for SQL
 * Server, closing brackets doubled).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_quote_identifier(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* identifier, const gchar* schema);
/**
 * tarvex_brevane_supports_database_statement_build_sql_update:
 * @schema: the table's schema, "" for none
 * @table: the table's name
 * @columns: (array length=columns_length1): the column names, quoted by the writer
 * @columns_length1: the number of columns
 * @values: (array length=values_length1): the new values as literals (see pack_value()), inserted
 *   as they are
 * @values_length1: the number of values, the same as of columns
 * @keys: (array length=keys_length1): the key column names
 * @keys_length1: the number of key columns, at least one
 * @key_values: (array length=key_values_length1): the key values as literals; "NULL" is matched
 *   with IS NULL
 * @key_values_length1: the number of key values, the same as of keys
 *
 * An UPDATE of the rows whose keys hold the given values.
 *
 * Without key columns, or with counts that differ, it writes nothing: %NULL, with a critical
 * warning saying why (an UPDATE without a key would change every row).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_build_sql_update(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* schema, const gchar* table,
    gchar** columns, gint columns_length1, gchar** values, gint values_length1, gchar** keys,
    gint keys_length1, gchar** key_values, gint key_values_length1);
/**
 * tarvex_brevane_supports_database_statement_build_sql_insert:
 * @schema: the table's schema, "" for none
 * @table: the table's name
 * @columns: (array length=columns_length1): the column names, quoted by the writer
 * @columns_length1: the number of columns
 * @values: (array length=values_length1): the values as literals (see pack_value()), inserted as
 *   they are
 * @values_length1: the number of values
 *
 * An INSERT of one row.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_build_sql_insert(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* schema, const gchar* table,
    gchar** columns, gint columns_length1, gchar** values, gint values_length1);
/**
 * tarvex_brevane_supports_database_statement_build_sql_delete:
 * @schema: the table's schema, "" for none
 * @table: the table's name
 * @keys: (array length=keys_length1): the key column names
 * @keys_length1: the number of key columns, at least one
 * @key_values: (array length=key_values_length1): the key values as literals; "NULL" is matched
 *   with IS NULL
 * @key_values_length1: the number of key values, the same as of keys
 *
 * A DELETE of the rows whose keys hold the given values.
 *
 * Without key columns, or with counts that differ, it writes nothing: %NULL, with a critical
 * warning (a DELETE without a key would delete every row).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_build_sql_delete(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* schema, const gchar* table,
    gchar** keys, gint keys_length1, gchar** key_values, gint key_values_length1);
/**
 * tarvex_brevane_supports_database_statement_build_sql_view:
 * @user_schema: the view's schema, "" for none
 * @view_name: the view's name
 * @statements: the SELECT the view stands for, inserted as it is
 *
 * A CREATE VIEW statement.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_build_sql_view(
    TarvexBrevaneSupportsDatabaseStatement* self, const gchar* user_schema, const gchar* view_name,
    const gchar* statements);
/**
 * tarvex_brevane_supports_database_statement_parse_expression:
 * @mode: not used
 * @expression: a filter in the grid's simple syntax
 *
 * A WHERE condition for a filter a user typed in a grid: names quoted, every value a literal
 * (N'...' for SQL Server), "contains" matches written with PATINDEX.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_statement_parse_expression(
    TarvexBrevaneSupportsDatabaseStatement* self, gint mode, const gchar* expression);

G_END_DECLS
