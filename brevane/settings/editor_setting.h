// EditorSetting: the SQL editor's preferences.
//
// A host reads it from the user settings (user_setting.h).
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_CONTRACTS_SETTING_TYPE_EDITOR_SETTING \
  (tarvex_brevane_contracts_setting_editor_setting_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneContractsSettingEditorSetting,
                                       tarvex_brevane_contracts_setting_editor_setting,
                                       TARVEX_BREVANE_CONTRACTS_SETTING, EDITOR_SETTING, GObject)

struct _TarvexBrevaneContractsSettingEditorSettingClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_contracts_setting_editor_setting_new:
 *
 * Creates a group of SQL editor settings holding their defaults. A host reads them from the user
 * settings (tarvex_brevane_contracts_setting_user_setting_load()) rather than making its own.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingEditorSetting*
tarvex_brevane_contracts_setting_editor_setting_new(void);
/**
 * tarvex_brevane_contracts_setting_editor_setting_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a group of SQL editor settings of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingEditorSetting*
tarvex_brevane_contracts_setting_editor_setting_construct(GType object_type);

/**
 * tarvex_brevane_contracts_setting_editor_setting_get_highlight_syntax:
 *
 * The setting "highlight-syntax" (by default on): whether SQL is highlighted.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_editor_setting_get_highlight_syntax(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_highlight_syntax:
 * @value: the new value
 *
 * Sets "highlight-syntax": whether SQL is highlighted. Notifies "highlight-syntax" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_highlight_syntax(
    TarvexBrevaneContractsSettingEditorSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_highlight_matching_brackets:
 *
 * The setting "highlight-matching-brackets" (by default on): whether matching brackets are
 * highlighted.
 */
TARVEX_EXPORT gboolean
tarvex_brevane_contracts_setting_editor_setting_get_highlight_matching_brackets(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_highlight_matching_brackets:
 * @value: the new value
 *
 * Sets "highlight-matching-brackets": whether matching brackets are highlighted. Notifies
 * "highlight-matching-brackets" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_highlight_matching_brackets(
    TarvexBrevaneContractsSettingEditorSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_highlight_current_line:
 *
 * The setting "highlight-current-line" (by default on): whether the current line is highlighted.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_editor_setting_get_highlight_current_line(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_highlight_current_line:
 * @value: the new value
 *
 * Sets "highlight-current-line": whether the current line is highlighted. Notifies
 * "highlight-current-line" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_highlight_current_line(
    TarvexBrevaneContractsSettingEditorSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_autocompletion:
 *
 * The setting "autocompletion" (by default on): whether names are completed while typing.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_editor_setting_get_autocompletion(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_autocompletion:
 * @value: the new value
 *
 * Sets "autocompletion": whether names are completed while typing. Notifies "autocompletion" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_autocompletion(
    TarvexBrevaneContractsSettingEditorSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_code_fold:
 *
 * The setting "code-fold" (by default off): whether blocks can be folded.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_editor_setting_get_code_fold(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_code_fold:
 * @value: the new value
 *
 * Sets "code-fold": whether blocks can be folded. Notifies "code-fold" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_code_fold(
    TarvexBrevaneContractsSettingEditorSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_text_wrap:
 *
 * The setting "text-wrap" (by default on): whether long lines wrap.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_editor_setting_get_text_wrap(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_text_wrap:
 * @value: the new value
 *
 * Sets "text-wrap": whether long lines wrap. Notifies "text-wrap" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_text_wrap(
    TarvexBrevaneContractsSettingEditorSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_display_line_numbers:
 *
 * The setting "display-line-numbers" (by default on): whether line numbers are shown.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_editor_setting_get_display_line_numbers(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_display_line_numbers:
 * @value: the new value
 *
 * Sets "display-line-numbers": whether line numbers are shown. Notifies "display-line-numbers" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_display_line_numbers(
    TarvexBrevaneContractsSettingEditorSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_insert_tab_as_spaces:
 *
 * The setting "insert-tab-as-spaces" (by default on): whether the tab key inserts spaces.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_editor_setting_get_insert_tab_as_spaces(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_insert_tab_as_spaces:
 * @value: the new value
 *
 * Sets "insert-tab-as-spaces": whether the tab key inserts spaces. Notifies "insert-tab-as-spaces"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_insert_tab_as_spaces(
    TarvexBrevaneContractsSettingEditorSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_auto_indent:
 *
 * The setting "auto-indent" (by default on): whether a new line keeps the indentation.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_editor_setting_get_auto_indent(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_auto_indent:
 * @value: the new value
 *
 * Sets "auto-indent": whether a new line keeps the indentation. Notifies "auto-indent" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_auto_indent(
    TarvexBrevaneContractsSettingEditorSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_indent_width:
 *
 * The setting "indent-width" (by default 4): the indentation width in characters.
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_setting_editor_setting_get_indent_width(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_indent_width:
 * @value: the new value
 *
 * Sets "indent-width": the indentation width in characters. Notifies "indent-width" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_indent_width(
    TarvexBrevaneContractsSettingEditorSetting* self, gint value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_tab_width:
 *
 * The setting "tab-width" (by default 4): the tab width in characters.
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_setting_editor_setting_get_tab_width(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_tab_width:
 * @value: the new value
 *
 * Sets "tab-width": the tab width in characters. Notifies "tab-width" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_tab_width(
    TarvexBrevaneContractsSettingEditorSetting* self, gint value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_font_with_size:
 *
 * The setting "font-with-size": the editor's font and size, "" for the system's.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_editor_setting_get_font_with_size(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_font_with_size:
 * @value: (nullable): the new text (copied)
 *
 * Sets "font-with-size": the editor's font and size, "" for the system's. Notifies "font-with-size"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_font_with_size(
    TarvexBrevaneContractsSettingEditorSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_overview_map:
 *
 * The setting "overview-map" (by default off): whether an overview map is shown beside the text.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_editor_setting_get_overview_map(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_overview_map:
 * @value: the new value
 *
 * Sets "overview-map": whether an overview map is shown beside the text. Notifies "overview-map"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_overview_map(
    TarvexBrevaneContractsSettingEditorSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_editor_setting_get_style_scheme:
 *
 * The setting "style-scheme" (by default "Adwaita"): the colour scheme's name.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_editor_setting_get_style_scheme(
    TarvexBrevaneContractsSettingEditorSetting* self);
/**
 * tarvex_brevane_contracts_setting_editor_setting_set_style_scheme:
 * @value: (nullable): the new text (copied)
 *
 * Sets "style-scheme": the colour scheme's name. Notifies "style-scheme" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_editor_setting_set_style_scheme(
    TarvexBrevaneContractsSettingEditorSetting* self, const gchar* value);

G_END_DECLS
