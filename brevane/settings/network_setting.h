// NetworkSetting: the proxy preferences.
//
// A host reads it from the user settings (user_setting.h).
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_CONTRACTS_SETTING_TYPE_NETWORK_SETTING \
  (tarvex_brevane_contracts_setting_network_setting_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneContractsSettingNetworkSetting,
                                       tarvex_brevane_contracts_setting_network_setting,
                                       TARVEX_BREVANE_CONTRACTS_SETTING, NETWORK_SETTING, GObject)

struct _TarvexBrevaneContractsSettingNetworkSettingClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_contracts_setting_network_setting_new:
 *
 * Creates a group of network settings holding their defaults. A host reads them from the user
 * settings (tarvex_brevane_contracts_setting_user_setting_load()) rather than making its own.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingNetworkSetting*
tarvex_brevane_contracts_setting_network_setting_new(void);
/**
 * tarvex_brevane_contracts_setting_network_setting_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a group of network settings of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingNetworkSetting*
tarvex_brevane_contracts_setting_network_setting_construct(GType object_type);

/**
 * tarvex_brevane_contracts_setting_network_setting_get_proxy_using:
 *
 * The setting "proxy-using" (by default off): whether connections go through a proxy.
 */
TARVEX_EXPORT gboolean tarvex_brevane_contracts_setting_network_setting_get_proxy_using(
    TarvexBrevaneContractsSettingNetworkSetting* self);
/**
 * tarvex_brevane_contracts_setting_network_setting_set_proxy_using:
 * @value: the new value
 *
 * Sets "proxy-using": whether connections go through a proxy. Notifies "proxy-using" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_network_setting_set_proxy_using(
    TarvexBrevaneContractsSettingNetworkSetting* self, gboolean value);
/**
 * tarvex_brevane_contracts_setting_network_setting_get_proxy_type:
 *
 * The setting "proxy-type": the kind of proxy, as the host numbers it.
 */
TARVEX_EXPORT guint tarvex_brevane_contracts_setting_network_setting_get_proxy_type(
    TarvexBrevaneContractsSettingNetworkSetting* self);
/**
 * tarvex_brevane_contracts_setting_network_setting_set_proxy_type:
 * @value: the new value
 *
 * Sets "proxy-type": the kind of proxy, as the host numbers it. Notifies "proxy-type" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_network_setting_set_proxy_type(
    TarvexBrevaneContractsSettingNetworkSetting* self, guint value);
/**
 * tarvex_brevane_contracts_setting_network_setting_get_proxy_host:
 *
 * The setting "proxy-host": the proxy's host.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_network_setting_get_proxy_host(
    TarvexBrevaneContractsSettingNetworkSetting* self);
/**
 * tarvex_brevane_contracts_setting_network_setting_set_proxy_host:
 * @value: (nullable): the new text (copied)
 *
 * Sets "proxy-host": the proxy's host. Notifies "proxy-host" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_network_setting_set_proxy_host(
    TarvexBrevaneContractsSettingNetworkSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_network_setting_get_proxy_port:
 *
 * The setting "proxy-port" (by default 8080): the proxy's port.
 */
TARVEX_EXPORT guint16 tarvex_brevane_contracts_setting_network_setting_get_proxy_port(
    TarvexBrevaneContractsSettingNetworkSetting* self);
/**
 * tarvex_brevane_contracts_setting_network_setting_set_proxy_port:
 * @value: the new value
 *
 * Sets "proxy-port": the proxy's port. Notifies "proxy-port" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_network_setting_set_proxy_port(
    TarvexBrevaneContractsSettingNetworkSetting* self, guint16 value);
/**
 * tarvex_brevane_contracts_setting_network_setting_get_proxy_username:
 *
 * The setting "proxy-username": the proxy's user name.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_network_setting_get_proxy_username(
    TarvexBrevaneContractsSettingNetworkSetting* self);
/**
 * tarvex_brevane_contracts_setting_network_setting_set_proxy_username:
 * @value: (nullable): the new text (copied)
 *
 * Sets "proxy-username": the proxy's user name. Notifies "proxy-username" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_network_setting_set_proxy_username(
    TarvexBrevaneContractsSettingNetworkSetting* self, const gchar* value);
/**
 * tarvex_brevane_contracts_setting_network_setting_get_proxy_password:
 *
 * The setting "proxy-password": the proxy's password, saved in the settings file in clear text.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_setting_network_setting_get_proxy_password(
    TarvexBrevaneContractsSettingNetworkSetting* self);
/**
 * tarvex_brevane_contracts_setting_network_setting_set_proxy_password:
 * @value: (nullable): the new text (copied)
 *
 * Sets "proxy-password": the proxy's password, saved in the settings file in clear text. Notifies
 * "proxy-password" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_network_setting_set_proxy_password(
    TarvexBrevaneContractsSettingNetworkSetting* self, const gchar* value);

G_END_DECLS
