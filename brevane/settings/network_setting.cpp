#include "brevane/settings/network_setting.h"

#include "brevane/settings/setting-private.h"

using tarvex::settings::Kind;
using tarvex::settings::PropDef;

namespace {

// name, kind, declared default, instance default, double default, text default
constexpr PropDef kProps[] = {
    // Whether connections go through a proxy.
    {"proxy-using", Kind::Boolean, 0, 0, 0, nullptr},
    // The kind of proxy, as the host numbers it.
    {"proxy-type", Kind::UInt, 0, 0, 0, nullptr},
    // The proxy's host.
    {"proxy-host", Kind::String, 0, 0, 0, ""},
    // The proxy's port.
    {"proxy-port", Kind::UInt16, 8080, 8080, 0, nullptr},
    // The proxy's user name.
    {"proxy-username", Kind::String, 0, 0, 0, ""},
    // The proxy's password, saved in the settings file in clear text.
    {"proxy-password", Kind::String, 0, 0, 0, ""},
};

}  // namespace

TARVEX_SETTING_GROUP(TarvexBrevaneContractsSettingNetworkSetting,
                     tarvex_brevane_contracts_setting_network_setting, kProps)

TARVEX_SETTING_BOOLEAN(TarvexBrevaneContractsSettingNetworkSetting,
                       tarvex_brevane_contracts_setting_network_setting, proxy_using, 1)
TARVEX_SETTING_UINT(TarvexBrevaneContractsSettingNetworkSetting,
                    tarvex_brevane_contracts_setting_network_setting, proxy_type, 2)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingNetworkSetting,
                      tarvex_brevane_contracts_setting_network_setting, proxy_host, 3)
TARVEX_SETTING_UINT16(TarvexBrevaneContractsSettingNetworkSetting,
                      tarvex_brevane_contracts_setting_network_setting, proxy_port, 4)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingNetworkSetting,
                      tarvex_brevane_contracts_setting_network_setting, proxy_username, 5)
TARVEX_SETTING_STRING(TarvexBrevaneContractsSettingNetworkSetting,
                      tarvex_brevane_contracts_setting_network_setting, proxy_password, 6)
