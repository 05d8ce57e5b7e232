// ISQLServerType: the maps from db-lib column type codes to the system's
// data types, to T-SQL type names and to db-lib bind types.
//
// Hosts rarely need it: the provider maps a result's columns with it.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"
#include "providers/contracts/data_type.h"

G_BEGIN_DECLS

typedef struct _TarvexProvidersSupportsISQLServerType TarvexProvidersSupportsISQLServerType;
typedef struct _TarvexProvidersSupportsISQLServerTypeIface
    TarvexProvidersSupportsISQLServerTypeIface;

struct _TarvexProvidersSupportsISQLServerTypeIface {
  GTypeInterface parent_iface;
};

#define TARVEX_PROVIDERS_SUPPORTS_TYPE_ISQL_SERVER_TYPE \
  (tarvex_providers_supports_isql_server_type_get_type())
#define TARVEX_PROVIDERS_SUPPORTS_IS_ISQL_SERVER_TYPE(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_PROVIDERS_SUPPORTS_TYPE_ISQL_SERVER_TYPE))

TARVEX_EXPORT GType tarvex_providers_supports_isql_server_type_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexProvidersSupportsISQLServerType, g_object_unref)
/**
 * tarvex_providers_supports_isql_server_type_map_data_type:
 * @type: a db-lib column type code (dbcoltype)
 * @length: the column's declared length (dbcollen); some codes are told apart by it
 *
 * The kind of value a column of this db-lib type holds;
 * %TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN for a code it does not know.
 */
TARVEX_EXPORT TarvexProvidersContractsDataType
tarvex_providers_supports_isql_server_type_map_data_type(
    TarvexProvidersSupportsISQLServerType* self, gint type, gint length);
/**
 * tarvex_providers_supports_isql_server_type_map_dbms_type:
 * @type: a db-lib column type code (dbcoltype)
 * @length: the column's declared length (dbcollen)
 *
 * The T-SQL type name of a column of this db-lib type, such as "nvarchar".
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_supports_isql_server_type_map_dbms_type(
    TarvexProvidersSupportsISQLServerType* self, gint type, gint length);
/**
 * tarvex_providers_supports_isql_server_type_map_bind_type:
 * @type: a db-lib column type code (dbcoltype)
 *
 * The db-lib bind type (dbbind's vartype) a column of this type is read with; 0 for a code it does
 * not know.
 */
TARVEX_EXPORT gint tarvex_providers_supports_isql_server_type_map_bind_type(
    TarvexProvidersSupportsISQLServerType* self, gint type);

G_END_DECLS
