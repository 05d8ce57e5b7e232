// GeneralSetting: the window, appearance and start-up preferences.
//
// A host reads it from the user settings (user_setting.h).
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_CONTRACTS_SETTING_TYPE_GENERAL_SETTING \
  (tarvex_brevane_contracts_setting_general_setting_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneContractsSettingGeneralSetting,
                                       tarvex_brevane_contracts_setting_general_setting,
                                       TARVEX_BREVANE_CONTRACTS_SETTING, GENERAL_SETTING, GObject)

struct _TarvexBrevaneContractsSettingGeneralSettingClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_contracts_setting_general_setting_new:
 *
 * Creates a group of general settings holding their defaults. A host reads them from the user
 * settings (tarvex_brevane_contracts_setting_user_setting_load()) rather than making its own.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingGeneralSetting*
tarvex_brevane_contracts_setting_general_setting_new(void);
/**
 * tarvex_brevane_contracts_setting_general_setting_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a group of general settings of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingGeneralSetting*
tarvex_brevane_contracts_setting_general_setting_construct(GType object_type);

/**
 * tarvex_brevane_contracts_setting_general_setting_get_window_left:
 *
 * The setting "window-left": the main window's left edge in pixels.
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_setting_general_setting_get_window_left(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_window_left:
 * @value: the new value
 *
 * Sets "window-left": the main window's left edge in pixels. Notifies "window-left" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_window_left(
    TarvexBrevaneContractsSettingGeneralSetting* self, gint value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_window_top:
 *
 * The setting "window-top": the main window's top edge in pixels.
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_setting_general_setting_get_window_top(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_window_top:
 * @value: the new value
 *
 * Sets "window-top": the main window's top edge in pixels. Notifies "window-top" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_window_top(
    TarvexBrevaneContractsSettingGeneralSetting* self, gint value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_window_width:
 *
 * The setting "window-width": the main window's width in pixels.
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_setting_general_setting_get_window_width(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_window_width:
 * @value: the new value
 *
 * Sets "window-width": the main window's width in pixels. Notifies "window-width" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_window_width(
    TarvexBrevaneContractsSettingGeneralSetting* self, gint value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_window_height:
 *
 * The setting "window-height": the main window's height in pixels.
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_setting_general_setting_get_window_height(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_window_height:
 * @value: the new value
 *
 * Sets "window-height": the main window's height in pixels. Notifies "window-height" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_window_height(
    TarvexBrevaneContractsSettingGeneralSetting* self, gint value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_window_state:
 *
 * The setting "window-state": the main window's state (normal, maximised and the like) as the host
 * numbers it.
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_setting_general_setting_get_window_state(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_window_state:
 * @value: the new value
 *
 * Sets "window-state": the main window's state (normal, maximised and the like) as the host numbers
 * it. Notifies "window-state" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_window_state(
    TarvexBrevaneContractsSettingGeneralSetting* self, gint value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_user_locale:
 *
 * The setting "user-locale": the interface language as the host numbers it.
 */
TARVEX_EXPORT guint tarvex_brevane_contracts_setting_general_setting_get_user_locale(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_user_locale:
 * @value: the new value
 *
 * Sets "user-locale": the interface language as the host numbers it. Notifies "user-locale" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_user_locale(
    TarvexBrevaneContractsSettingGeneralSetting* self, guint value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_color_scheme:
 *
 * The setting "color-scheme": the colour scheme (system, light, dark) as the host numbers it.
 */
TARVEX_EXPORT guint tarvex_brevane_contracts_setting_general_setting_get_color_scheme(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_color_scheme:
 * @value: the new value
 *
 * Sets "color-scheme": the colour scheme (system, light, dark) as the host numbers it. Notifies
 * "color-scheme" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_color_scheme(
    TarvexBrevaneContractsSettingGeneralSetting* self, guint value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_broadcasting:
 *
 * The setting "broadcasting": when the host last showed its news.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GDateTime* tarvex_brevane_contracts_setting_general_setting_get_broadcasting(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_broadcasting:
 * @value: (nullable): the new time; the group takes a reference
 *
 * Sets "broadcasting": when the host last showed its news. Notifies "broadcasting" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_broadcasting(
    TarvexBrevaneContractsSettingGeneralSetting* self, GDateTime* value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_titlebar_background:
 *
 * The setting "titlebar-background" (by default "none"): the title bar's background.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_general_setting_get_titlebar_background(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_titlebar_background:
 * @value: (nullable): the new text (copied)
 *
 * Sets "titlebar-background": the title bar's background. Notifies "titlebar-background" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_titlebar_background(
    TarvexBrevaneContractsSettingGeneralSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_toolbar_main_icon:
 *
 * The setting "toolbar-main-icon" (by default off): whether the main toolbar shows icons.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_general_setting_get_toolbar_main_icon(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_toolbar_main_icon:
 * @value: the new value
 *
 * Sets "toolbar-main-icon": whether the main toolbar shows icons. Notifies "toolbar-main-icon" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_toolbar_main_icon(
    TarvexBrevaneContractsSettingGeneralSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_toolbar_main_text:
 *
 * The setting "toolbar-main-text" (by default on): whether the main toolbar shows labels.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_general_setting_get_toolbar_main_text(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_toolbar_main_text:
 * @value: the new value
 *
 * Sets "toolbar-main-text": whether the main toolbar shows labels. Notifies "toolbar-main-text"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_toolbar_main_text(
    TarvexBrevaneContractsSettingGeneralSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_toolbar_minor_text:
 *
 * The setting "toolbar-minor-text" (by default on): whether the other toolbars show labels.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_general_setting_get_toolbar_minor_text(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_toolbar_minor_text:
 * @value: the new value
 *
 * Sets "toolbar-minor-text": whether the other toolbars show labels. Notifies "toolbar-minor-text"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_toolbar_minor_text(
    TarvexBrevaneContractsSettingGeneralSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_starter_page:
 *
 * The setting "starter-page": the page shown at start-up, as the host numbers it.
 */
TARVEX_EXPORT guint tarvex_brevane_contracts_setting_general_setting_get_starter_page(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_starter_page:
 * @value: the new value
 *
 * Sets "starter-page": the page shown at start-up, as the host numbers it. Notifies "starter-page"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_starter_page(
    TarvexBrevaneContractsSettingGeneralSetting* self, guint value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_connecton_icon_size:
 *
 * The setting "connecton-icon-size" (by default 96): the size of connection icons in pixels.
 */
TARVEX_EXPORT gdouble tarvex_brevane_contracts_setting_general_setting_get_connecton_icon_size(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_connecton_icon_size:
 * @value: the new value
 *
 * Sets "connecton-icon-size": the size of connection icons in pixels. Notifies
 * "connecton-icon-size" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_connecton_icon_size(
    TarvexBrevaneContractsSettingGeneralSetting* self, gdouble value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_snippet_mode:
 *
 * The setting "snippet-mode" (by default 1): how snippets are offered, as the host numbers it.
 */
TARVEX_EXPORT guint tarvex_brevane_contracts_setting_general_setting_get_snippet_mode(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_snippet_mode:
 * @value: the new value
 *
 * Sets "snippet-mode": how snippets are offered, as the host numbers it. Notifies "snippet-mode"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_snippet_mode(
    TarvexBrevaneContractsSettingGeneralSetting* self, guint value);
/**
 * tarvex_brevane_contracts_setting_general_setting_get_check_updates_on_startup:
 *
 * The setting "check-updates-on-startup" (by default off): whether the host looks for updates at
 * start-up.
 */
TARVEX_EXPORT gboolean
tarvex_brevane_contracts_setting_general_setting_get_check_updates_on_startup(
    TarvexBrevaneContractsSettingGeneralSetting* self);
/**
 * tarvex_brevane_contracts_setting_general_setting_set_check_updates_on_startup:
 * @value: the new value
 *
 * Sets "check-updates-on-startup": whether the host looks for updates at start-up. Notifies
 * "check-updates-on-startup" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_general_setting_set_check_updates_on_startup(
    TarvexBrevaneContractsSettingGeneralSetting* self, gboolean value);

G_END_DECLS
