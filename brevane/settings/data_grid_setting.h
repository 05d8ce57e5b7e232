// DataGridSetting: the data grid's preferences: row limit, font and cell colours.
//
// A host reads it from the user settings (user_setting.h).
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_CONTRACTS_SETTING_TYPE_DATA_GRID_SETTING \
  (tarvex_brevane_contracts_setting_data_grid_setting_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneContractsSettingDataGridSetting,
                                       tarvex_brevane_contracts_setting_data_grid_setting,
                                       TARVEX_BREVANE_CONTRACTS_SETTING, DATA_GRID_SETTING, GObject)

struct _TarvexBrevaneContractsSettingDataGridSettingClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_contracts_setting_data_grid_setting_new:
 *
 * Creates a group of data grid settings holding their defaults. A host reads them from the user
 * settings (tarvex_brevane_contracts_setting_user_setting_load()) rather than making its own.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingDataGridSetting*
tarvex_brevane_contracts_setting_data_grid_setting_new(void);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a group of data grid settings of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingDataGridSetting*
tarvex_brevane_contracts_setting_data_grid_setting_construct(GType object_type);

/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_submit_mode:
 *
 * The setting "submit-mode": how edits in the grid are sent to the server (a mode number of the
 * host's).
 */
TARVEX_EXPORT guint tarvex_brevane_contracts_setting_data_grid_setting_get_submit_mode(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_submit_mode:
 * @value: the new value
 *
 * Sets "submit-mode": how edits in the grid are sent to the server (a mode number of the host's).
 * Notifies "submit-mode" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_submit_mode(
    TarvexBrevaneContractsSettingDataGridSetting* self, guint value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_records_limit:
 *
 * The setting "records-limit" (by default 1000): how many rows the grid reads at a time.
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_setting_data_grid_setting_get_records_limit(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_records_limit:
 * @value: the new value
 *
 * Sets "records-limit": how many rows the grid reads at a time. Notifies "records-limit" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_records_limit(
    TarvexBrevaneContractsSettingDataGridSetting* self, gint value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_font_with_size:
 *
 * The setting "font-with-size" (by default "monospace 10"): the grid's font and size, such as
 * "monospace 10".
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_font_with_size(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_font_with_size:
 * @value: (nullable): the new text (copied)
 *
 * Sets "font-with-size": the grid's font and size, such as "monospace 10". Notifies
 * "font-with-size" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_font_with_size(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_dark:
 *
 * The setting "color-bg-dark": the background colour of alternate rows in a dark scheme, a CSS
 * colour.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_dark(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_bg_dark:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-bg-dark": the background colour of alternate rows in a dark scheme, a CSS colour.
 * Notifies "color-bg-dark" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_bg_dark(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_light:
 *
 * The setting "color-bg-light": the background colour of alternate rows in a light scheme, a CSS
 * colour.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_light(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_bg_light:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-bg-light": the background colour of alternate rows in a light scheme, a CSS colour.
 * Notifies "color-bg-light" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_bg_light(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_dirty:
 *
 * The setting "color-bg-dirty": the background colour of edited cells not yet saved.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_dirty(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_bg_dirty:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-bg-dirty": the background colour of edited cells not yet saved. Notifies
 * "color-bg-dirty" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_bg_dirty(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_text:
 *
 * The setting "color-text": the colour of text cells.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_text(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_text:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-text": the colour of text cells. Notifies "color-text" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_text(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_integer:
 *
 * The setting "color-integer": the colour of integer cells.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_integer(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_integer:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-integer": the colour of integer cells. Notifies "color-integer" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_integer(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_float:
 *
 * The setting "color-float": the colour of floating-point and decimal cells.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_float(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_float:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-float": the colour of floating-point and decimal cells. Notifies "color-float" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_float(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_datetime:
 *
 * The setting "color-datetime": the colour of date and time cells.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_datetime(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_datetime:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-datetime": the colour of date and time cells. Notifies "color-datetime" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_datetime(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_binary:
 *
 * The setting "color-binary": the colour of binary cells.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_binary(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_binary:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-binary": the colour of binary cells. Notifies "color-binary" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_binary(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_spatial:
 *
 * The setting "color-spatial": the colour of spatial cells.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_spatial(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_spatial:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-spatial": the colour of spatial cells. Notifies "color-spatial" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_spatial(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_compute:
 *
 * The setting "color-compute": the colour of computed cells.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_compute(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_compute:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-compute": the colour of computed cells. Notifies "color-compute" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_compute(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_others:
 *
 * The setting "color-others": the colour of other cells.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_others(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_others:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-others": the colour of other cells. Notifies "color-others" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_others(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_dbnull:
 *
 * The setting "color-dbnull": the colour of NULL cells.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_dbnull(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_dbnull:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-dbnull": the colour of NULL cells. Notifies "color-dbnull" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_dbnull(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_current:
 *
 * The setting "color-current": the colour of the current row.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_current(
    TarvexBrevaneContractsSettingDataGridSetting* self);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_set_color_current:
 * @value: (nullable): the new text (copied)
 *
 * Sets "color-current": the colour of the current row. Notifies "color-current" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_current(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);

G_END_DECLS
