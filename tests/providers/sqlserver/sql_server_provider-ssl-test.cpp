// Logins that ask for SSL: against the test server, which answers the
// pre-login without encryption, every one fails with a reason and sends no
// login packet (the server records every LOGIN7 it gets, password and all);
// descriptions db-lib cannot honour fail before connecting.
#include <glib/gstdio.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/providers/sqlserver/sqlserver-test.h"
#include "tests/support/expect-gerror.h"

namespace tarvex::test::sqlserver {
namespace {

class SslLoginTest : public ProviderTest {
 protected:
  void SetUp() override {
    ProviderTest::SetUp();
    folder_ = GUniqueStr(g_dir_make_tmp("tarvex-ssl-XXXXXX", nullptr)).get();
  }
  void TearDown() override {
    g_remove(ca_path().c_str());
    g_rmdir(folder_.c_str());
    ProviderTest::TearDown();
  }
  std::string ca_path() const { return folder_ + "/ca.pem"; }
  IProvider* provider() { return as_provider(provider_.get()); }

  GRef<TarvexProvidersContractsServer> ssl(const char* mode, const char* ca_file) {
    auto description = server_description(server_, "sa", "ssl-pa55word");
    tarvex_providers_contracts_server_set_ssl_using(description.get(), TRUE);
    if (mode) tarvex_providers_contracts_server_set_ssl_mode(description.get(), mode);
    if (ca_file) tarvex_providers_contracts_server_set_ssl_ca_file(description.get(), ca_file);
    return description;
  }
  // Opens and expects the failure; its message.
  std::string refused(TarvexProvidersContractsServer* description) {
    GUniqueError error;
    tarvex_providers_contracts_iprovider_open(provider(), description, "", error.out());
    EXPECT_NE(error.get(), nullptr);
    if (!error) return "";
    EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
    EXPECT_TRUE(g_str_has_prefix(error->message, "open_tds failed. ")) << error->message;
    EXPECT_EQ(std::string(error->message).find("ssl-pa55word"), std::string::npos);
    EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(provider()));
    take_handler_logs();
    drop_quiet_logs();
    return error->message;
  }

  std::string folder_;
};

bool holds(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

TEST_F(SslLoginTest, AServerWithoutEncryptionNeverSeesTheLogin) {
  ASSERT_TRUE(g_file_set_contents(ca_path().c_str(), "not a certificate\n", -1, nullptr));
  struct {
    const char* what;
    const char* mode;
    bool ca;
  } cases[] = {
      {"the default mode", nullptr, false}, {"an empty mode", "", false},
      {"require", "require", false},        {"require with a CA file", "REQUIRE", true},
      {"verify-ca", "verify-ca", true},     {"verify-full", "verify-full", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_.clear_history();
    auto description = ssl(c.mode, c.ca ? ca_path().c_str() : nullptr);
    const std::string message = refused(description.get());
    EXPECT_TRUE(holds(message, "SSL")) << message;
    EXPECT_TRUE(holds(message, "encrypt")) << message;
    // Named as the user knows it, not by the settings' inner name.
    EXPECT_TRUE(holds(message, ("127.0.0.1:" + std::to_string(server_.port())).c_str())) << message;
    EXPECT_FALSE(holds(message, "encrypted-login")) << message;
    // It reached the server and went no further than the pre-login.
    EXPECT_GE(server_.connection_count(), 1u);
    EXPECT_TRUE(server_.logins().empty());
  }

  // The same description without SSL logs in, and the server does see the
  // password: the record above would have shown it.
  server_.clear_history();
  auto plain = ssl(nullptr, nullptr);
  tarvex_providers_contracts_server_set_ssl_using(plain.get(), FALSE);
  GUniqueError error;
  tarvex_providers_contracts_iprovider_open(provider(), plain.get(), "", error.out());
  ASSERT_EQ(error.get(), nullptr) << error->message;
  ASSERT_EQ(server_.logins().size(), 1u);
  EXPECT_EQ(server_.logins()[0].password, "ssl-pa55word");
  take_handler_logs();
}

TEST_F(SslLoginTest, WhatCannotBeHonouredFailsBeforeConnecting) {
  ASSERT_TRUE(g_file_set_contents(ca_path().c_str(), "", -1, nullptr));
  const std::string missing = folder_ + "/no such ca.pem";
  struct {
    const char* what;
    const char* mode;
    std::string ca;
    std::vector<const char*> reasons;
  } cases[] = {
      {"a CA file that does not exist", "require", missing, {"CA file", "no such ca.pem"}},
      {"an empty CA file", nullptr, ca_path(), {"CA file", "empty"}},
      {"verify-ca without a CA file", "verify-ca", "", {"verify-ca", "CA file"}},
      {"verify-full without a CA file", "verify-full", "", {"verify-full", "CA file"}},
      {"a mode that does not encrypt", "disable", "", {"\"disable\"", "not supported"}},
      {"a mode that may not encrypt", "prefer", "", {"\"prefer\"", "not supported"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_.clear_history();
    auto description = ssl(c.mode, c.ca.c_str());
    const std::string message = refused(description.get());
    for (const char* reason : c.reasons) EXPECT_TRUE(holds(message, reason)) << message;
    EXPECT_EQ(server_.connection_count(), 0u);
  }
  // A host name db-lib's settings cannot carry.
  auto odd = ssl(nullptr, nullptr);
  tarvex_providers_contracts_server_set_host(odd.get(), "127.0.0.1;encryption = off");
  EXPECT_TRUE(holds(refused(odd.get()), "host name")) << "a value ending at ';'";
  EXPECT_EQ(server_.connection_count(), 0u);
}

// A failed SSL open leaves no earlier login behind, as any failed open.
TEST_F(SslLoginTest, AFailedOpenClosesTheEarlierLogin) {
  open();
  for (const char* mode : {"require", "disable"}) {
    SCOPED_TRACE(mode);
    auto description = ssl(mode, nullptr);
    refused(description.get());
    EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(provider()));
    open();
  }
}

// Encrypted and plain logins from several threads at once: each gets its
// own outcome.
TEST_F(SslLoginTest, LoginsOnManyThreads) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([this, t, &wrong] {
      auto provider = adoptGRef(tarvex_providers_supports_sql_server_provider_new());
      for (int i = 0; i < 4; ++i) {
        const bool encrypted = (t + i) % 2 == 0;
        auto description = ssl(nullptr, nullptr);
        tarvex_providers_contracts_server_set_ssl_using(description.get(), encrypted);
        GError* error = nullptr;
        tarvex_providers_contracts_iprovider_open(as_provider(provider.get()), description.get(),
                                                  "", &error);
        if ((error != nullptr) != encrypted) ++wrong;
        g_clear_error(&error);
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  // Every plain login and no encrypted one reached the server.
  EXPECT_EQ(server_.logins().size(), 12u);
  take_handler_logs();
  drop_quiet_logs();
}

}  // namespace
}  // namespace tarvex::test::sqlserver
