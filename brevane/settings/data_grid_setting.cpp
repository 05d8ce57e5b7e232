#include "brevane/settings/data_grid_setting.h"

#include "brevane/settings/setting-private.h"

using tarvex::settings::Kind;
using tarvex::settings::PropDef;

namespace {

// name, kind, declared default, instance default, double default, text default
constexpr PropDef kProps[] = {
    // How edits in the grid are sent to the server (a mode number of the host's).
    {"submit-mode", Kind::UInt, 0, 0, 0, nullptr},
    // How many rows the grid reads at a time.
    {"records-limit", Kind::Int, 1000, 1000, 0, nullptr},
    // The grid's font and size, such as "monospace 10".
    {"font-with-size", Kind::String, 0, 0, 0, "monospace 10"},
    // The background colour of alternate rows in a dark scheme, a CSS colour.
    {"color-bg-dark", Kind::String, 0, 0, 0, "rgba(0, 0, 0, 0.05)"},
    // The background colour of alternate rows in a light scheme, a CSS colour.
    {"color-bg-light", Kind::String, 0, 0, 0, "rgba(255, 255, 255, 0.05)"},
    // The background colour of edited cells not yet saved.
    {"color-bg-dirty", Kind::String, 0, 0, 0, "rgba(245, 108, 108, 0.3)"},
    // The colour of text cells.
    {"color-text", Kind::String, 0, 0, 0, "rgba(0, 0, 0, 1.0)"},
    // The colour of integer cells.
    {"color-integer", Kind::String, 0, 0, 0, "rgba(0, 0, 0, 1.0)"},
    // The colour of floating-point and decimal cells.
    {"color-float", Kind::String, 0, 0, 0, "rgba(0, 0, 0, 1.0)"},
    // The colour of date and time cells.
    {"color-datetime", Kind::String, 0, 0, 0, "rgba(0, 0, 0, 1.0)"},
    // The colour of binary cells.
    {"color-binary", Kind::String, 0, 0, 0, "rgba(0, 0, 0, 1.0)"},
    // The colour of spatial cells.
    {"color-spatial", Kind::String, 0, 0, 0, "rgba(0, 0, 0, 1.0)"},
    // The colour of computed cells.
    {"color-compute", Kind::String, 0, 0, 0, "rgba(0, 0, 0, 1.0)"},
    // The colour of other cells.
    {"color-others", Kind::String, 0, 0, 0, "rgba(0, 0, 0, 1.0)"},
    // The colour of NULL cells.
    {"color-dbnull", Kind::String, 0, 0, 0, "rgba(0, 0, 0, 1.0)"},
    // The colour of the current row.
    {"color-current", Kind::String, 0, 0, 0, "rgba(204, 204, 204, 0.8)"},
};

}  // namespace

TARVEX_SETTING_GROUP(TarvexBrevaneContractsSettingDataGridSetting,
                     tarvex_brevane_contracts_setting_data_grid_setting, kProps)

TARVEX_SETTING_UINT(TarvexBrevaneContractsSettingDataGridSetting,
                    tarvex_brevane_contracts_setting_data_grid_setting, submit_mode, 1)
TARVEX_SETTING_INT(TarvexBrevaneContractsSettingDataGridSetting,
                   tarvex_brevane_contracts_setting_data_grid_setting, records_limit, 2)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, font_with_size, 3)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_bg_dark, 4)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_bg_light, 5)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_bg_dirty, 6)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_text, 7)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_integer, 8)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_float, 9)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_datetime, 10)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_binary, 11)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_spatial, 12)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_compute, 13)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_others, 14)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_dbnull, 15)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingDataGridSetting,
                      tarvex_brevane_contracts_setting_data_grid_setting, color_current, 16)
