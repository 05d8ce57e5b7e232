// TdsUserData: the record one login's db-lib handlers report into: six
// state flags and the queue of messages that arrived since the provider last
// cleared its pending results.
//
// Hosts rarely need it: the provider and its handlers use it.
#pragma once

#include <gee.h>
#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexProvidersSupportsTdsUserData TarvexProvidersSupportsTdsUserData;

struct _TarvexProvidersSupportsTdsUserData {
  guint8 closing;
  guint8 timed_out;
  guint8 failed;
  guint8 dead;
  guint8 cancelled;
  guint8 cancelling;
  // TdsMessage objects, oldest first.
  GeeArrayQueue* queue;
};

#define TARVEX_PROVIDERS_SUPPORTS_TYPE_TDS_USER_DATA \
  (tarvex_providers_supports_tds_user_data_get_type())

TARVEX_EXPORT GType tarvex_providers_supports_tds_user_data_get_type(void) G_GNUC_CONST;
/**
 * tarvex_providers_supports_tds_user_data_copy:
 * @dest: the record to copy into; its queue is released
 *
 * Copies the six flags into @dest and makes @dest share this record's queue of messages (a new
 * reference to it).
 */
TARVEX_EXPORT void tarvex_providers_supports_tds_user_data_copy(
    const TarvexProvidersSupportsTdsUserData* self, TarvexProvidersSupportsTdsUserData* dest);
/**
 * tarvex_providers_supports_tds_user_data_destroy:
 *
 * Releases the record's queue of messages, leaving the record's memory to its owner.
 */
TARVEX_EXPORT void tarvex_providers_supports_tds_user_data_destroy(
    TarvexProvidersSupportsTdsUserData* self);
/**
 * tarvex_providers_supports_tds_user_data_dup:
 *
 * A new record holding the same flags and sharing the same queue.
 *
 * Returns: (transfer full): a new record, freed with tarvex_providers_supports_tds_user_data_free()
 */
TARVEX_EXPORT TarvexProvidersSupportsTdsUserData* tarvex_providers_supports_tds_user_data_dup(
    const TarvexProvidersSupportsTdsUserData* self);
/**
 * tarvex_providers_supports_tds_user_data_free:
 *
 * Releases the record's queue and frees a record made by dup().
 */
TARVEX_EXPORT void tarvex_providers_supports_tds_user_data_free(
    TarvexProvidersSupportsTdsUserData* self);

G_END_DECLS
