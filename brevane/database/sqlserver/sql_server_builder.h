// The T-SQL DDL builder of a SQL Server connection: CREATE, DROP and comment
// texts from meta-model objects and their change records.
//
// A host uses it through the connection's builder() and the IBuildable functions.
#pragma once

#include <glib-object.h>

#include "brevane/database/sql_builder.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_SQL_SERVER_BUILDER \
  (tarvex_brevane_supports_database_sql_server_builder_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseSQLServerBuilder,
                                       tarvex_brevane_supports_database_sql_server_builder,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, SQL_SERVER_BUILDER,
                                       TarvexBrevaneSupportsDatabaseSqlBuilder)

struct _TarvexBrevaneSupportsDatabaseSQLServerBuilderClass {
  TarvexBrevaneSupportsDatabaseSqlBuilderClass parent_class;
};

/**
 * tarvex_brevane_supports_database_sql_server_builder_new:
 * @connection: the connection the builder belongs to; kept without a reference
 *
 * Creates the SQL Server DDL builder. A host uses the one the connection hands out (builder());
 * every text it writes brackets its names and writes its texts as N'...' literals.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerBuilder*
tarvex_brevane_supports_database_sql_server_builder_new(
    TarvexBrevaneContractsDatabaseIConnection* connection);
/**
 * tarvex_brevane_supports_database_sql_server_builder_construct:
 * @object_type: the type to make, the SQL Server builder class or a subclass
 * @connection: the connection the builder belongs to; kept without a reference
 *
 * Creates a SQL Server builder of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerBuilder*
tarvex_brevane_supports_database_sql_server_builder_construct(
    GType object_type, TarvexBrevaneContractsDatabaseIConnection* connection);
// The parameter pattern shared by every builder of the process (borrowed).
/**
 * tarvex_brevane_supports_database_sql_server_builder_get_regex_parameter:
 *
 * The pattern that splits a routine's parameter text into name, type and direction, shared by every
 * builder ("regex-parameter" property).
 *
 * Returns: (transfer none): the pattern, kept by the library; not to be freed
 */
TARVEX_EXPORT GRegex* tarvex_brevane_supports_database_sql_server_builder_get_regex_parameter(
    TarvexBrevaneSupportsDatabaseSQLServerBuilder* self);

// The ALTER texts of a changed database, user or login, and role, from their
// change records (new strings).
/**
 * tarvex_brevane_supports_database_sql_server_builder_patch_database:
 * @database: the changed database; its change record says which options, files and groups changed
 *
 * The ALTER DATABASE statements that carry a changed database to the server; options that take the
 * database away from its users go last. "" when nothing changed.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_sql_server_builder_patch_database(
    TarvexBrevaneSupportsDatabaseSQLServerBuilder* self,
    TarvexBrevaneMetaModelMetaDatabase* database);
/**
 * tarvex_brevane_supports_database_sql_server_builder_patch_user:
 * @user: the changed login or user; its change record says what changed
 *
 * The statements that carry a changed login or user to the server (its password, default schema,
 * roles and permissions); "" when nothing changed.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_sql_server_builder_patch_user(
    TarvexBrevaneSupportsDatabaseSQLServerBuilder* self, TarvexBrevaneMetaModelMetaUser* user);
/**
 * tarvex_brevane_supports_database_sql_server_builder_patch_role:
 * @role: the changed role; its change record says what changed
 *
 * The statements that carry a changed role to the server (its name, owner, members and
 * permissions); "" when nothing changed.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_sql_server_builder_patch_role(
    TarvexBrevaneSupportsDatabaseSQLServerBuilder* self, TarvexBrevaneMetaModelMetaRole* role);

G_END_DECLS
