// DataToolSetting: the data tools' preferences.
//
// A host reads it from the user settings (user_setting.h).
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_CONTRACTS_SETTING_TYPE_DATA_TOOL_SETTING \
  (tarvex_brevane_contracts_setting_data_tool_setting_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneContractsSettingDataToolSetting,
                                       tarvex_brevane_contracts_setting_data_tool_setting,
                                       TARVEX_BREVANE_CONTRACTS_SETTING, DATA_TOOL_SETTING, GObject)

struct _TarvexBrevaneContractsSettingDataToolSettingClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_contracts_setting_data_tool_setting_new:
 *
 * Creates a group of data tool settings holding their defaults. A host reads them from the user
 * settings (tarvex_brevane_contracts_setting_user_setting_load()) rather than making its own.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingDataToolSetting*
tarvex_brevane_contracts_setting_data_tool_setting_new(void);
/**
 * tarvex_brevane_contracts_setting_data_tool_setting_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a group of data tool settings of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingDataToolSetting*
tarvex_brevane_contracts_setting_data_tool_setting_construct(GType object_type);

/**
 * tarvex_brevane_contracts_setting_data_tool_setting_get_external_editor:
 *
 * The setting "external-editor": the program that opens a cell's value outside the grid; "" for
 * none.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_tool_setting_get_external_editor(
    TarvexBrevaneContractsSettingDataToolSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_tool_setting_set_external_editor:
 * @value: (nullable): the new text (copied)
 *
 * Sets "external-editor": the program that opens a cell's value outside the grid; "" for none.
 * Notifies "external-editor" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_tool_setting_set_external_editor(
    TarvexBrevaneContractsSettingDataToolSetting* self, const gchar* value);

G_END_DECLS
