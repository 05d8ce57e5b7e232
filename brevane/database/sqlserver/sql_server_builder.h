// The T-SQL DDL builder of a SQL Server connection: CREATE, DROP and comment
// texts from meta-model objects and their change records.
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
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseSQLServerBuilder*
tarvex_brevane_supports_database_sql_server_builder_new(
    TarvexBrevaneContractsDatabaseIConnection* connection);
/**
 * tarvex_brevane_supports_database_sql_server_builder_construct:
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
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GRegex* tarvex_brevane_supports_database_sql_server_builder_get_regex_parameter(
    TarvexBrevaneSupportsDatabaseSQLServerBuilder* self);

// The ALTER texts of a changed database, user or login, and role, from their
// change records (new strings).
/**
 * tarvex_brevane_supports_database_sql_server_builder_patch_database:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_sql_server_builder_patch_database(
    TarvexBrevaneSupportsDatabaseSQLServerBuilder* self,
    TarvexBrevaneMetaModelMetaDatabase* database);
/**
 * tarvex_brevane_supports_database_sql_server_builder_patch_user:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_sql_server_builder_patch_user(
    TarvexBrevaneSupportsDatabaseSQLServerBuilder* self, TarvexBrevaneMetaModelMetaUser* user);
/**
 * tarvex_brevane_supports_database_sql_server_builder_patch_role:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_database_sql_server_builder_patch_role(
    TarvexBrevaneSupportsDatabaseSQLServerBuilder* self, TarvexBrevaneMetaModelMetaRole* role);

G_END_DECLS
