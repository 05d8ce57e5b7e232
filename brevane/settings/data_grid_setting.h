// DataGridSetting: the data grid's preferences: row limit, font and cell colours.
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
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingDataGridSetting*
tarvex_brevane_contracts_setting_data_grid_setting_new(void);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_construct:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingDataGridSetting*
tarvex_brevane_contracts_setting_data_grid_setting_construct(GType object_type);

TARVEX_EXPORT guint tarvex_brevane_contracts_setting_data_grid_setting_get_submit_mode(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_submit_mode(
    TarvexBrevaneContractsSettingDataGridSetting* self, guint value);
TARVEX_EXPORT gint tarvex_brevane_contracts_setting_data_grid_setting_get_records_limit(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_records_limit(
    TarvexBrevaneContractsSettingDataGridSetting* self, gint value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_font_with_size:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_font_with_size(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_font_with_size(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_dark:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_dark(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_bg_dark(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_light:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_light(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_bg_light(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_dirty:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_bg_dirty(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_bg_dirty(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_text:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_text(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_text(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_integer:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_integer(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_integer(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_float:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_float(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_float(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_datetime:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_datetime(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_datetime(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_binary:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_binary(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_binary(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_spatial:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_spatial(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_spatial(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_compute:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_compute(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_compute(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_others:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_others(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_others(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_dbnull:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_dbnull(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_dbnull(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_data_grid_setting_get_color_current:
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_data_grid_setting_get_color_current(
    TarvexBrevaneContractsSettingDataGridSetting* self);
TARVEX_EXPORT void tarvex_brevane_contracts_setting_data_grid_setting_set_color_current(
    TarvexBrevaneContractsSettingDataGridSetting* self, const gchar* value);

G_END_DECLS
