// The per-connection store of text values under text keys. Safe to use from
// several threads.
//
// A host uses the cache a connection hands out (cache()).
#pragma once

#include <glib-object.h>

#include "brevane/contracts/icachable.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_DATA_CACHE \
  (tarvex_brevane_supports_database_data_cache_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseDataCache,
                                       tarvex_brevane_supports_database_data_cache,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, DATA_CACHE, GObject)

struct _TarvexBrevaneSupportsDatabaseDataCacheClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_supports_database_data_cache_new:
 *
 * Creates an empty cache of texts under text keys, safe to use from several threads. A connection
 * makes its own on first use (cache()).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseDataCache*
tarvex_brevane_supports_database_data_cache_new(void);
/**
 * tarvex_brevane_supports_database_data_cache_construct:
 * @object_type: the type to make, the cache class or a subclass
 *
 * Creates an empty cache of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseDataCache*
tarvex_brevane_supports_database_data_cache_construct(GType object_type);

G_END_DECLS
