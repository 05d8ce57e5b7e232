// ExtensionSetting: the loaded extensions.
//
// A host reads it from the user settings (user_setting.h).
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_CONTRACTS_SETTING_TYPE_EXTENSION_SETTING \
  (tarvex_brevane_contracts_setting_extension_setting_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneContractsSettingExtensionSetting,
                                       tarvex_brevane_contracts_setting_extension_setting,
                                       TARVEX_BREVANE_CONTRACTS_SETTING, EXTENSION_SETTING, GObject)

struct _TarvexBrevaneContractsSettingExtensionSettingClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_contracts_setting_extension_setting_new:
 *
 * Creates a group of extension settings holding their defaults. A host reads them from the user
 * settings (tarvex_brevane_contracts_setting_user_setting_load()) rather than making its own.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingExtensionSetting*
tarvex_brevane_contracts_setting_extension_setting_new(void);
/**
 * tarvex_brevane_contracts_setting_extension_setting_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a group of extension settings of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingExtensionSetting*
tarvex_brevane_contracts_setting_extension_setting_construct(GType object_type);

/**
 * tarvex_brevane_contracts_setting_extension_setting_get_loaded_plugins:
 *
 * The setting "loaded-plugins": the extensions to load, as a text of the host's.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_extension_setting_get_loaded_plugins(
    TarvexBrevaneContractsSettingExtensionSetting* self);
/**
 * tarvex_brevane_contracts_setting_extension_setting_set_loaded_plugins:
 * @value: (nullable): the new text (copied)
 *
 * Sets "loaded-plugins": the extensions to load, as a text of the host's. Notifies "loaded-plugins"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_extension_setting_set_loaded_plugins(
    TarvexBrevaneContractsSettingExtensionSetting* self, const gchar* value);

G_END_DECLS
