// A flow run in a host's session that speaks German, against the TDS test
// server (its messages then come in German, their numbers as in English),
// with the host's IDENTITY_INSERT on as a case says: the fixture of the
// tests that check a flow finds the host's switch whatever the language.
//
//   class SyncLanguageTest : public tds::GermanSessionTest<SyncTest> {
//     tds::Server& host_server() override { return target_server_; }
//     void host_sends(const std::string& sql) override { host(sql); }
//   };
//   TEST_P(SyncLanguageTest, ...) { host_prepares("items", "other"); ... }
//   INSTANTIATE_TEST_SUITE_P(German, SyncLanguageTest, tds::kGermanCases, tds::german_case_name);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "brevane/sql/host-session-private.h"
#include "tests/support/tds-server.h"

namespace tarvex::test::tds {

struct GermanSession {
  const char* name;
  // What the host sends; none: the login's default language is German.
  const char* set;
};

inline constexpr GermanSession kGermanSessions[] = {
    {"SetLanguageDeutsch", "SET LANGUAGE Deutsch;"},
    {"SetLanguageGerman", "SET LANGUAGE German;"},
    {"LoginDefault", nullptr},
};

// Where the host's IDENTITY_INSERT is on as the flow starts.
enum class HostSwitch {
  kRunTable,    // on a table the flow writes identity values into
  kOtherTable,  // on a table outside the run
  // On a table of the run, and the session holds a temporary table of the
  // name the flow's check makes its own.
  kProbeRefused,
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

using GermanCase = std::tuple<GermanSession, HostSwitchCase>;

// Every language case with every switch case, and their names
// ("SetLanguageDeutsch_OnARunTable").
inline const auto kGermanCases =
    ::testing::Combine(::testing::ValuesIn(kGermanSessions), ::testing::ValuesIn(kHostSwitches));
inline std::string german_case_name(const ::testing::TestParamInfo<GermanCase>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

template <typename Base>
class GermanSessionTest : public Base, public ::testing::WithParamInterface<GermanCase> {
 protected:
  // The server the host's session is on, and a statement of the host's
  // there (an error fails the test).
  virtual Server& host_server() = 0;
  virtual void host_sends(const std::string& sql) = 0;

  // For the login's default language, the login has German as its default
  // and the fixture's logins name no language (db-lib's name us_english,
  // which would win).
  void SetUp() override {
    if (language().set) return Base::SetUp();
    host_server().set_login_language("sa", "German");
    ASSERT_TRUE(with_freetds_language("", [this] { Base::SetUp(); }));
  }

  const GermanSession& language() const { return std::get<0>(this->GetParam()); }
  HostSwitch where() const { return std::get<1>(this->GetParam()).where; }
  static std::string probe() { return std::string(sql::HostSession::kIdentityProbeTable); }

  // The host's session as the case has it before the flow: German,
  // XACT_ABORT ON, the switch on for dbo.`run_table` or dbo.`other`. The
  // table whose switch is on.
  std::string host_prepares(const std::string& run_table, const std::string& other) {
    if (language().set) host_sends(language().set);
    EXPECT_EQ(host_server().last_session().language, "Deutsch");
    host_sends("SET XACT_ABORT ON;");
    if (where() == HostSwitch::kProbeRefused)
      host_sends("CREATE TABLE [" + probe() + "] ([n] int);");
    const std::string switched = where() == HostSwitch::kOtherTable ? other : run_table;
    host_sends("SET IDENTITY_INSERT [dbo].[" + switched + "] ON;");
    return "dbo." + switched;
  }

  // After the flow: the host's session as it was, its switch on for
  // `switched`; for a refused case, `refusal` says so for dbo.`run_table`
  // with the server's reason (its 8107 naming the host's dbo.`other`, or
  // its refusal of the check's table, 2714), and the host's table stands.
  void expect_host_kept(const std::string& switched, const std::string& run_table,
                        const std::string& other, const std::string& refusal) {
    const SessionState session = host_server().last_session();
    EXPECT_EQ(session.identity_insert, switched);
    EXPECT_EQ(session.language, "Deutsch");
    EXPECT_TRUE(session.xact_abort);
    if (where() == HostSwitch::kRunTable) return;
    EXPECT_NE(refusal.find("IDENTITY_INSERT of table dbo." + run_table + " could not be turned on"),
              std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find(where() == HostSwitch::kOtherTable ? "'master.dbo." + other + "'"
                                                              : "'" + probe() + "'"),
              std::string::npos)
        << refusal;
    EXPECT_EQ(refusal.find("General SQL Server error"), std::string::npos) << refusal;
    if (where() == HostSwitch::kProbeRefused) {
      EXPECT_TRUE(host_server().kept_table("dbo", probe()));
    }
  }
};

}  // namespace tarvex::test::tds
