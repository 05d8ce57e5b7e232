// The ways a host's session comes to speak German, and where the host's
// IDENTITY_INSERT stands, for the tests that run a flow in such a session
// against the TDS test server (its messages then come in German, their
// numbers as in English).
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "tests/support/tds-server.h"

namespace tarvex::test::tds {

struct GermanSession {
  const char* name;
  // What the host sends; none: the login's default language is German
  // (Server::set_login_language before the host logs in).
  const char* set;
};

// Runs `set_up`, a fixture's set-up that logs in to `server` as "sa", so
// that the session can speak German as `session` says: for the login's
// default language, the login has German as its default and the logins
// name no language (db-lib's name us_english, which would win). False,
// with nothing run, when it cannot be so.
inline bool set_up_speaking(const GermanSession& session, Server& server,
                            const std::function<void()>& set_up) {
  if (session.set) {
    set_up();
    return true;
  }
  server.set_login_language("sa", "German");
  return with_freetds_language("", set_up);
}

inline constexpr GermanSession kGermanSessions[] = {
    {"SetLanguageDeutsch", "SET LANGUAGE Deutsch;"},
    {"SetLanguageGerman", "SET LANGUAGE German;"},
    {"LoginDefault", nullptr},
};

// Where the host's IDENTITY_INSERT is on as the flow starts.
enum class HostSwitch {
  kRunTable,      // on a table the flow writes identity values into
  kOtherTable,    // on a table outside the run
  kProbeRefused,  // on a table of the run, and the session holds a temporary
                  // table of the name the flow's check makes its own
};

struct HostSwitchCase {
  const char* name;
  HostSwitch where;
};

inline constexpr HostSwitchCase kHostSwitches[] = {
    {"OnARunTable", HostSwitch::kRunTable},
    {"OnAnotherTable", HostSwitch::kOtherTable},
    {"CheckRefused", HostSwitch::kProbeRefused},
};

inline void PrintTo(const GermanSession& c, std::ostream* os) {
  *os << c.name;
}
inline void PrintTo(const HostSwitchCase& c, std::ostream* os) {
  *os << c.name;
}

// "SetLanguageDeutsch_OnARunTable": the name of a case of both.
template <typename Info>
std::string language_case_name(const Info& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

}  // namespace tarvex::test::tds
