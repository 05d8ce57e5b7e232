#include "brevane/settings/editor_setting.h"

#include "brevane/settings/setting-private.h"

using tarvex::settings::Kind;
using tarvex::settings::PropDef;

namespace {

// name, kind, declared default, instance default, double default, text default
constexpr PropDef kProps[] = {
    // Whether SQL is highlighted.
    {"highlight-syntax", Kind::Boolean, 1, 1, 0, nullptr},
    // Whether matching brackets are highlighted.
    {"highlight-matching-brackets", Kind::Boolean, 1, 1, 0, nullptr},
    // Whether the current line is highlighted.
    {"highlight-current-line", Kind::Boolean, 1, 1, 0, nullptr},
    // Whether names are completed while typing.
    {"autocompletion", Kind::Boolean, 1, 1, 0, nullptr},
    // Whether blocks can be folded.
    {"code-fold", Kind::Boolean, 0, 0, 0, nullptr},
    // Whether long lines wrap.
    {"text-wrap", Kind::Boolean, 1, 1, 0, nullptr},
    // Whether line numbers are shown.
    {"display-line-numbers", Kind::Boolean, 1, 1, 0, nullptr},
    // Whether the tab key inserts spaces.
    {"insert-tab-as-spaces", Kind::Boolean, 1, 1, 0, nullptr},
    // Whether a new line keeps the indentation.
    {"auto-indent", Kind::Boolean, 1, 1, 0, nullptr},
    // The indentation width in characters.
    {"indent-width", Kind::Int, 4, 4, 0, nullptr},
    // The tab width in characters.
    {"tab-width", Kind::Int, 4, 4, 0, nullptr},
    // The editor's font and size, "" for the system's.
    {"font-with-size", Kind::String, 0, 0, 0, ""},
    // Whether an overview map is shown beside the text.
    {"overview-map", Kind::Boolean, 0, 0, 0, nullptr},
    // The colour scheme's name.
    {"style-scheme", Kind::String, 0, 0, 0, "Adwaita"},
};

}  // namespace

// The host emits "changed" by name when it has applied editor preferences.
static void add_changed_signal(TarvexBrevaneContractsSettingEditorSettingClass* klass) {
  // Emitted after any editor setting changed, so an editor can apply them.
  g_signal_new("changed", G_TYPE_FROM_CLASS(klass), G_SIGNAL_RUN_LAST, 0, nullptr, nullptr,
               g_cclosure_marshal_VOID__VOID, G_TYPE_NONE, 0);
}

TARVEX_SETTING_GROUP_IMPL(TarvexBrevaneContractsSettingEditorSetting,
                          tarvex_brevane_contracts_setting_editor_setting, kProps,
                          add_changed_signal, )

TARVEX_SETTING_BOOLEAN(TarvexBrevaneContractsSettingEditorSetting,
                       tarvex_brevane_contracts_setting_editor_setting, highlight_syntax, 1)
TARVEX_SETTING_BOOLEAN(TarvexBrevaneContractsSettingEditorSetting,
                       tarvex_brevane_contracts_setting_editor_setting, highlight_matching_brackets,
                       2)
TARVEX_SETTING_BOOLEAN(TarvexBrevaneContractsSettingEditorSetting,
                       tarvex_brevane_contracts_setting_editor_setting, highlight_current_line, 3)
TARVEX_SETTING_BOOLEAN(TarvexBrevaneContractsSettingEditorSetting,
                       tarvex_brevane_contracts_setting_editor_setting, autocompletion, 4)
TARVEX_SETTING_BOOLEAN(TarvexBrevaneContractsSettingEditorSetting,
                       tarvex_brevane_contracts_setting_editor_setting, code_fold, 5)
TARVEX_SETTING_BOOLEAN(TarvexBrevaneContractsSettingEditorSetting,
                       tarvex_brevane_contracts_setting_editor_setting, text_wrap, 6)
TARVEX_SETTING_BOOLEAN(TarvexBrevaneContractsSettingEditorSetting,
                       tarvex_brevane_contracts_setting_editor_setting, display_line_numbers, 7)
TARVEX_SETTING_BOOLEAN(TarvexBrevaneContractsSettingEditorSetting,
                       tarvex_brevane_contracts_setting_editor_setting, insert_tab_as_spaces, 8)
TARVEX_SETTING_BOOLEAN(TarvexBrevaneContractsSettingEditorSetting,
                       tarvex_brevane_contracts_setting_editor_setting, auto_indent, 9)
TARVEX_SETTING_INT(TarvexBrevaneContractsSettingEditorSetting,
                   tarvex_brevane_contracts_setting_editor_setting, indent_width, 10)
TARVEX_SETTING_INT(TarvexBrevaneContractsSettingEditorSetting,
                   tarvex_brevane_contracts_setting_editor_setting, tab_width, 11)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingEditorSetting,
                      tarvex_brevane_contracts_setting_editor_setting, font_with_size, 12)
TARVEX_SETTING_BOOLEAN(TarvexBrevaneContractsSettingEditorSetting,
                       tarvex_brevane_contracts_setting_editor_setting, overview_map, 13)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingEditorSetting,
                      tarvex_brevane_contracts_setting_editor_setting, style_scheme, 14)
