// StorageSetting: the user's data and log folders.
//
// A host reads it from the user settings (user_setting.h).
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_CONTRACTS_SETTING_TYPE_STORAGE_SETTING \
  (tarvex_brevane_contracts_setting_storage_setting_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneContractsSettingStorageSetting,
                                       tarvex_brevane_contracts_setting_storage_setting,
                                       TARVEX_BREVANE_CONTRACTS_SETTING, STORAGE_SETTING, GObject)

struct _TarvexBrevaneContractsSettingStorageSettingClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_contracts_setting_storage_setting_new:
 *
 * Creates a group of storage settings holding their defaults. A host reads them from the user
 * settings (tarvex_brevane_contracts_setting_user_setting_load()) rather than making its own.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingStorageSetting*
tarvex_brevane_contracts_setting_storage_setting_new(void);
/**
 * tarvex_brevane_contracts_setting_storage_setting_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a group of storage settings of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingStorageSetting*
tarvex_brevane_contracts_setting_storage_setting_construct(GType object_type);

/**
 * tarvex_brevane_contracts_setting_storage_setting_get_user_data:
 *
 * The setting "user-data": the folder of the user's data.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_storage_setting_get_user_data(
    TarvexBrevaneContractsSettingStorageSetting* self);
/**
 * tarvex_brevane_contracts_setting_storage_setting_set_user_data:
 * @value: (nullable): the new text (copied)
 *
 * Sets "user-data": the folder of the user's data. Notifies "user-data" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_storage_setting_set_user_data(
    TarvexBrevaneContractsSettingStorageSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_storage_setting_get_user_logs:
 *
 * The setting "user-logs": the folder of the log files.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_storage_setting_get_user_logs(
    TarvexBrevaneContractsSettingStorageSetting* self);
/**
 * tarvex_brevane_contracts_setting_storage_setting_set_user_logs:
 * @value: (nullable): the new text (copied)
 *
 * Sets "user-logs": the folder of the log files. Notifies "user-logs" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_storage_setting_set_user_logs(
    TarvexBrevaneContractsSettingStorageSetting* self, const gchar* value);

G_END_DECLS
