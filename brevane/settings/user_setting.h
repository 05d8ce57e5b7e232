// UserSetting: the user's whole set of preferences, one object per setting
// group, saved together as the settings file (JSON).
//
// A host creates one, loads its settings file at start-up, registers it as a service, reads and
// changes the groups, and saves it.
#pragma once

#include <glib-object.h>

#include "brevane/settings/data_grid_setting.h"
#include "brevane/settings/data_tool_setting.h"
#include "brevane/settings/editor_setting.h"
#include "brevane/settings/extension_setting.h"
#include "brevane/settings/general_setting.h"
#include "brevane/settings/logging_setting.h"
#include "brevane/settings/network_setting.h"
#include "brevane/settings/storage_setting.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_CONTRACTS_SETTING_TYPE_USER_SETTING \
  (tarvex_brevane_contracts_setting_user_setting_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneContractsSettingUserSetting,
                                       tarvex_brevane_contracts_setting_user_setting,
                                       TARVEX_BREVANE_CONTRACTS_SETTING, USER_SETTING, GObject)

struct _TarvexBrevaneContractsSettingUserSettingClass {
  GObjectClass parent_class;
};

// Domain of a settings document that yields no settings object (code -2).
#define TARVEX_BREVANE_CONTRACTS_SETTING_USER_SETTING_ERROR \
  (tarvex_brevane_contracts_setting_user_setting_error_quark())
/**
 * tarvex_brevane_contracts_setting_user_setting_error_quark:
 *
 * The error domain of failures to read the settings file.
 */
TARVEX_EXPORT GQuark tarvex_brevane_contracts_setting_user_setting_error_quark(void);

/**
 * tarvex_brevane_contracts_setting_user_setting_new:
 *
 * Creates the user's settings with every group at its defaults. A host registers one as a service,
 * fills it with load() and writes it back with save().
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingUserSetting*
tarvex_brevane_contracts_setting_user_setting_new(void);
/**
 * tarvex_brevane_contracts_setting_user_setting_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates user settings of @object_type at their defaults; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingUserSetting*
tarvex_brevane_contracts_setting_user_setting_construct(GType object_type);

/**
 * tarvex_brevane_contracts_setting_user_setting_load:
 * @filename: the settings file (JSON); remembered as the file save() writes
 *
 * Replaces the groups by those of the settings file; a group the file lacks, or writes as null,
 * keeps its defaults. Blocks while the file is read. A missing file, one larger than 64 MB, nested
 * deeper than 512 levels or not holding settings sets @error and leaves the settings as they were;
 * a file that is there but failed is renamed to "FILENAME.broken-TIMESTAMP" by the next save()
 * rather than overwritten.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_user_setting_load(
    TarvexBrevaneContractsSettingUserSetting* self, const gchar* filename, GError** error);
/**
 * tarvex_brevane_contracts_setting_user_setting_save:
 *
 * Writes every group as JSON to the file the last load() named, readable by its owner only (it
 * holds the proxy password in clear text). The file is replaced only by a complete new one. Blocks
 * while it writes; without a file name, or on a failure, sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_user_setting_save(
    TarvexBrevaneContractsSettingUserSetting* self, GError** error);

/**
 * tarvex_brevane_contracts_setting_user_setting_get_general:
 *
 * The window, appearance and start-up settings group, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingGeneralSetting*
tarvex_brevane_contracts_setting_user_setting_get_general(
    TarvexBrevaneContractsSettingUserSetting* self);
/**
 * tarvex_brevane_contracts_setting_user_setting_set_general:
 * @value: (nullable): the group; the settings take a reference
 *
 * Replaces the window, appearance and start-up settings group, notifying "general".
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_user_setting_set_general(
    TarvexBrevaneContractsSettingUserSetting* self,
    TarvexBrevaneContractsSettingGeneralSetting* value);
/**
 * tarvex_brevane_contracts_setting_user_setting_get_storage:
 *
 * The storage folder settings group, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingStorageSetting*
tarvex_brevane_contracts_setting_user_setting_get_storage(
    TarvexBrevaneContractsSettingUserSetting* self);
/**
 * tarvex_brevane_contracts_setting_user_setting_set_storage:
 * @value: (nullable): the group; the settings take a reference
 *
 * Replaces the storage folder settings group, notifying "storage".
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_user_setting_set_storage(
    TarvexBrevaneContractsSettingUserSetting* self,
    TarvexBrevaneContractsSettingStorageSetting* value);
/**
 * tarvex_brevane_contracts_setting_user_setting_get_editor:
 *
 * The SQL editor settings group, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingEditorSetting*
tarvex_brevane_contracts_setting_user_setting_get_editor(
    TarvexBrevaneContractsSettingUserSetting* self);
/**
 * tarvex_brevane_contracts_setting_user_setting_set_editor:
 * @value: (nullable): the group; the settings take a reference
 *
 * Replaces the SQL editor settings group, notifying "editor".
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_user_setting_set_editor(
    TarvexBrevaneContractsSettingUserSetting* self,
    TarvexBrevaneContractsSettingEditorSetting* value);
/**
 * tarvex_brevane_contracts_setting_user_setting_get_datagrid:
 *
 * The data grid settings group, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingDataGridSetting*
tarvex_brevane_contracts_setting_user_setting_get_datagrid(
    TarvexBrevaneContractsSettingUserSetting* self);
/**
 * tarvex_brevane_contracts_setting_user_setting_set_datagrid:
 * @value: (nullable): the group; the settings take a reference
 *
 * Replaces the data grid settings group, notifying "datagrid".
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_user_setting_set_datagrid(
    TarvexBrevaneContractsSettingUserSetting* self,
    TarvexBrevaneContractsSettingDataGridSetting* value);
/**
 * tarvex_brevane_contracts_setting_user_setting_get_network:
 *
 * The proxy settings group, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingNetworkSetting*
tarvex_brevane_contracts_setting_user_setting_get_network(
    TarvexBrevaneContractsSettingUserSetting* self);
/**
 * tarvex_brevane_contracts_setting_user_setting_set_network:
 * @value: (nullable): the group; the settings take a reference
 *
 * Replaces the proxy settings group, notifying "network".
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_user_setting_set_network(
    TarvexBrevaneContractsSettingUserSetting* self,
    TarvexBrevaneContractsSettingNetworkSetting* value);
/**
 * tarvex_brevane_contracts_setting_user_setting_get_logging:
 *
 * The logging settings group, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingLoggingSetting*
tarvex_brevane_contracts_setting_user_setting_get_logging(
    TarvexBrevaneContractsSettingUserSetting* self);
/**
 * tarvex_brevane_contracts_setting_user_setting_set_logging:
 * @value: (nullable): the group; the settings take a reference
 *
 * Replaces the logging settings group, notifying "logging".
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_user_setting_set_logging(
    TarvexBrevaneContractsSettingUserSetting* self,
    TarvexBrevaneContractsSettingLoggingSetting* value);
/**
 * tarvex_brevane_contracts_setting_user_setting_get_datatool:
 *
 * The data tool settings group, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingDataToolSetting*
tarvex_brevane_contracts_setting_user_setting_get_datatool(
    TarvexBrevaneContractsSettingUserSetting* self);
/**
 * tarvex_brevane_contracts_setting_user_setting_set_datatool:
 * @value: (nullable): the group; the settings take a reference
 *
 * Replaces the data tool settings group, notifying "datatool".
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_user_setting_set_datatool(
    TarvexBrevaneContractsSettingUserSetting* self,
    TarvexBrevaneContractsSettingDataToolSetting* value);
/**
 * tarvex_brevane_contracts_setting_user_setting_get_extension:
 *
 * The extension settings group, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingExtensionSetting*
tarvex_brevane_contracts_setting_user_setting_get_extension(
    TarvexBrevaneContractsSettingUserSetting* self);
/**
 * tarvex_brevane_contracts_setting_user_setting_set_extension:
 * @value: (nullable): the group; the settings take a reference
 *
 * Replaces the extension settings group, notifying "extension".
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_user_setting_set_extension(
    TarvexBrevaneContractsSettingUserSetting* self,
    TarvexBrevaneContractsSettingExtensionSetting* value);

G_END_DECLS
