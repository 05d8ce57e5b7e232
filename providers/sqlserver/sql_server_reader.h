// SQLServerReader: the forward-only reader over the current result set of a
// db-lib process that an open SQLServerProvider lends it.
//
// A host gets one from execute_reader and reads it through the IDataReader functions (provider.h)
// until read returns FALSE.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"
#include "providers/contracts/provider.h"
#include "providers/sqlserver/isql_server_error.h"
#include "providers/sqlserver/isql_server_type.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_SUPPORTS_TYPE_SQL_SERVER_READER \
  (tarvex_providers_supports_sql_server_reader_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersSupportsSQLServerReader,
                                       tarvex_providers_supports_sql_server_reader,
                                       TARVEX_PROVIDERS_SUPPORTS, SQL_SERVER_READER, GObject)

struct _TarvexProvidersSupportsSQLServerReaderClass {
  GObjectClass parent_class;
};

// `connection` is the db-lib process (DBPROCESS*); the reader borrows it and
// never closes it.
/**
 * tarvex_providers_supports_sql_server_reader_new:
 * @connection: the DBPROCESS* of a login whose command has a result set ready to read
 *
 * Creates a reader over the current result set of a db-lib process. The provider's execute_reader()
 * makes these; the reader does not own the process, which must outlive it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersSupportsSQLServerReader*
tarvex_providers_supports_sql_server_reader_new(gpointer connection);
/**
 * tarvex_providers_supports_sql_server_reader_construct:
 * @object_type: the type to make, the reader class or a subclass
 * @connection: the DBPROCESS* of a login whose command has a result set ready to read
 *
 * Creates a reader of @object_type over a db-lib process; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersSupportsSQLServerReader*
tarvex_providers_supports_sql_server_reader_construct(GType object_type, gpointer connection);

G_END_DECLS
