// Encrypted logins against the test server running TLS as SQL Server does
// for TDS 7.x (the handshake inside pre-login packets, then TLS records),
// with certificates the tests make: what succeeds in each SSL mode, what is
// refused before any login packet leaves, and what a server that encrypts
// only the login gets.
#include <glib/gstdio.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/providers/sqlserver/sqlserver-test.h"
#include "tests/support/expect-gerror.h"
#include "tests/support/need-tool.h"
#include "tests/support/tls-certificates.h"

namespace tarvex::test::sqlserver {
namespace {

constexpr char kPassword[] = "tls-pa55word";
constexpr char kQuery[] = "SELECT name FROM dbo.Secrets";

enum class Ca { None, Right, Rogue };
enum class Shown { ThisHost, OtherHost };

std::vector<std::string> files_in(const std::string& folder) {
  std::vector<std::string> names;
  GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (!dir) return names;
  while (const gchar* name = g_dir_read_name(dir)) names.emplace_back(name);
  g_dir_close(dir);
  return names;
}

class TlsLoginTest : public ProviderTest {
 protected:
  void SetUp() override {
    ProviderTest::SetUp();
    const auto& made = tds::test_certificates();
    TARVEX_NEED_TOOL(made.made, (made.problem.empty() ? std::string("openssl") : made.problem));
    server_.add_login("sa", kPassword);
    server_.on_batch(kQuery).result({{"name", "nvarchar(40)"}}).row({"kept ünder TLS"});
  }

  const tds::TestCertificates& certificates() const { return tds::test_certificates(); }

  // The test server answers the pre-login with `encryption` and shows the
  // certificate `shown`.
  void serve(tds::Server& server, tds::Encryption encryption, Shown shown = Shown::ThisHost) {
    tds::ServerOptions options = server.options();
    options.encryption = encryption;
    const bool mine = shown == Shown::ThisHost;
    options.tls_certificate_file =
        mine ? certificates().server_certificate : certificates().other_host_certificate;
    options.tls_key_file = mine ? certificates().server_key : certificates().other_host_key;
    server.set_options(options);
  }

  GRef<TarvexProvidersContractsServer> ssl(const char* mode, Ca ca) {
    auto description = server_description(server_, "sa", kPassword);
    tarvex_providers_contracts_server_set_ssl_using(description.get(), TRUE);
    if (mode) tarvex_providers_contracts_server_set_ssl_mode(description.get(), mode);
    if (ca != Ca::None)
      tarvex_providers_contracts_server_set_ssl_ca_file(
          description.get(),
          ca == Ca::Right ? certificates().ca.c_str() : certificates().rogue_ca.c_str());
    return description;
  }

  IProvider* provider() { return as_provider(provider_.get()); }

  // Logs in, runs the query, and checks the row came back whole.
  void open_and_query(TarvexProvidersContractsServer* description) {
    GUniqueError error;
    tarvex_providers_contracts_iprovider_open(provider(), description, "", error.out());
    ASSERT_EQ(error.get(), nullptr) << error->message;
    ASSERT_TRUE(tarvex_providers_contracts_iprovider_get_is_opened(provider()));
    auto table = model(kQuery);
    ASSERT_NE(table.get(), nullptr) << error_->message;
    ASSERT_EQ(rows_of(table.get()), 1);
    EXPECT_EQ(text_at(table.get(), 0, 0), "kept ünder TLS");
    take_handler_logs();
    drop_quiet_logs();
  }

  // The one login the server saw, and whether every batch arrived encrypted.
  void expect_login(bool batches_encrypted) {
    auto logins = server_.logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(logins[0].encrypted);
    EXPECT_TRUE(logins[0].accepted);
    EXPECT_EQ(logins[0].password, kPassword);
    EXPECT_EQ(logins[0].version_text(), "7.4");
    auto handshakes = server_.tls_handshakes();
    ASSERT_EQ(handshakes.size(), 1u);
    EXPECT_TRUE(handshakes[0].completed) << handshakes[0].failure;
    auto batches = server_.batches();
    bool saw_query = false;
    for (const auto& batch : batches) {
      SCOPED_TRACE(batch.text);
      EXPECT_EQ(batch.encrypted, batches_encrypted);
      saw_query = saw_query || batch.text == kQuery;
    }
    EXPECT_TRUE(saw_query);
  }

  // Opens and expects a refusal; its message.
  std::string refused(TarvexProvidersContractsServer* description) {
    GUniqueError error;
    tarvex_providers_contracts_iprovider_open(provider(), description, "", error.out());
    EXPECT_NE(error.get(), nullptr);
    EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(provider()));
    // The server's side of the refused connection finishes after the client's.
    server_.wait_connections_ended();
    take_handler_logs();
    drop_quiet_logs();
    if (!error) return "";
    EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
    EXPECT_EQ(std::string(error->message).find(kPassword), std::string::npos);
    return error->message;
  }
};

TEST_F(TlsLoginTest, EncryptedLoginsSucceedInEveryMode) {
  struct {
    const char* mode;
    Ca ca;
    Shown shown;
  } const cases[] = {
      {nullptr, Ca::None, Shown::ThisHost},
      {"", Ca::None, Shown::ThisHost},
      {"require", Ca::None, Shown::ThisHost},
      // Without a CA file "require" checks nothing of the certificate.
      {"require", Ca::None, Shown::OtherHost},
      {"require", Ca::Right, Shown::ThisHost},
      {"verify-ca", Ca::Right, Shown::ThisHost},
      // "verify-ca" checks who signed, not whom it names.
      {"verify-ca", Ca::Right, Shown::OtherHost},
      {"verify-full", Ca::Right, Shown::ThisHost},
      // The mode in any letter case.
      {"REQUIRE", Ca::None, Shown::ThisHost},
      {"Verify-CA", Ca::Right, Shown::OtherHost},
      {"VERIFY-FULL", Ca::Right, Shown::ThisHost},
      {"vErIfY-fUlL", Ca::Right, Shown::ThisHost},
  };
  for (auto encryption : {tds::Encryption::On, tds::Encryption::Required}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string("mode ") + (c.mode ? c.mode : "(none)") + ", CA " +
                   std::to_string(int(c.ca)) + ", other host " +
                   std::to_string(c.shown == Shown::OtherHost) + ", required " +
                   std::to_string(encryption == tds::Encryption::Required));
      serve(server_, encryption, c.shown);
      server_.clear_history();
      auto description = ssl(c.mode, c.ca);
      open_and_query(description.get());
      expect_login(true);
      tarvex_providers_contracts_iprovider_close(provider(), nullptr);
    }
  }
}

TEST_F(TlsLoginTest, ACertificateThatFailsTheCheckNeverSeesTheLogin) {
  struct {
    const char* what;
    const char* mode;
    Ca ca;
    Shown shown;
    bool names_host;  // the message says the host name was checked
  } const cases[] = {
      {"a rogue CA under verify-ca", "verify-ca", Ca::Rogue, Shown::ThisHost, false},
      {"a rogue CA under verify-full", "verify-full", Ca::Rogue, Shown::ThisHost, true},
      {"a rogue CA under require", "require", Ca::Rogue, Shown::ThisHost, false},
      {"another host under verify-full", "verify-full", Ca::Right, Shown::OtherHost, true},
      {"another host under VERIFY-FULL", "VERIFY-FULL", Ca::Right, Shown::OtherHost, true},
      {"another host signed by a rogue CA", "Verify-Ca", Ca::Rogue, Shown::OtherHost, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    serve(server_, tds::Encryption::On, c.shown);
    server_.clear_history();
    auto description = ssl(c.mode, c.ca);
    const std::string message = refused(description.get());
    EXPECT_NE(message.find("SSL"), std::string::npos) << message;
    EXPECT_NE(message.find("certificate"), std::string::npos) << message;
    EXPECT_EQ(message.find("host name") != std::string::npos, c.names_host) << message;
    // The handshake began and went no further: no login packet, no batch.
    auto handshakes = server_.tls_handshakes();
    ASSERT_EQ(handshakes.size(), 1u);
    EXPECT_FALSE(handshakes[0].completed);
    EXPECT_TRUE(server_.logins().empty());
    EXPECT_TRUE(server_.batches().empty());
  }
}

// "verify-full" checks the name the description gives: an address against
// the certificate's addresses, a host name against its DNS names.
TEST_F(TlsLoginTest, TheHostIsCheckedAsTheDescriptionNamesIt) {
  struct {
    const char* host;
    const char* mode;
    Shown shown;
    bool opens;
  } const cases[] = {
      {"localhost", "verify-full", Shown::ThisHost, true},
      {"127.0.0.1", "verify-full", Shown::ThisHost, true},
      {"localhost", "verify-full", Shown::OtherHost, false},
      {"localhost", "verify-ca", Shown::OtherHost, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " " + c.mode + (c.opens ? " opening" : " refused"));
    serve(server_, tds::Encryption::On, c.shown);
    server_.clear_history();
    auto description = ssl(c.mode, Ca::Right);
    tarvex_providers_contracts_server_set_host(description.get(), c.host);
    if (c.opens) {
      open_and_query(description.get());
      expect_login(true);
    } else {
      const std::string message = refused(description.get());
      EXPECT_NE(message.find(std::string(c.host) + ":" + std::to_string(server_.port())),
                std::string::npos)
          << message;
      EXPECT_TRUE(server_.logins().empty());
    }
    tarvex_providers_contracts_iprovider_close(provider(), nullptr);
  }
}

// Logins on many threads at once, each with its own settings and CA copy
// added and removed while the others read theirs: each gets its own outcome.
TEST_F(TlsLoginTest, EncryptedLoginsOnManyThreads) {
  serve(server_, tds::Encryption::On);
  struct Kind {
    const char* mode;
    Ca ca;
    bool opens;
  };
  const Kind kinds[] = {{"require", Ca::None, true},
                        {"verify-full", Ca::Right, true},
                        {"verify-ca", Ca::Rogue, false},
                        {"verify-ca", Ca::Right, true}};
  std::atomic<int> wrong{0};
  std::atomic<int> opened{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&, t] {
      auto own = adoptGRef(tarvex_providers_supports_sql_server_provider_new());
      auto* provider = as_provider(own.get());
      for (int i = 0; i < 8; ++i) {
        const Kind& kind = kinds[(t + i) % 4];
        auto description = ssl(kind.mode, kind.ca);
        GError* error = nullptr;
        tarvex_providers_contracts_iprovider_open(provider, description.get(), "", &error);
        if ((error == nullptr) != kind.opens) ++wrong;
        g_clear_error(&error);
        if (!kind.opens) continue;
        ++opened;
        auto table = adoptGRef(
            tarvex_providers_contracts_iprovider_execute_model(provider, kQuery, 0, &error));
        if (!table || text_at(table.get(), 0, 0) != "kept ünder TLS") ++wrong;
        g_clear_error(&error);
        tarvex_providers_contracts_iprovider_close(provider, nullptr);
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  // Every login that opened, and no other, reached the server, encrypted.
  auto logins = server_.logins();
  EXPECT_EQ(int(logins.size()), opened.load());
  for (const auto& login : logins) EXPECT_TRUE(login.encrypted);
  take_handler_logs();
  drop_quiet_logs();
}

// A server that answers it cannot encrypt gets no login either (pinned
// further in the SSL test without TLS); one that encrypts gets one from a
// login that does not ask for SSL as well, as SQL Server does.
TEST_F(TlsLoginTest, APlainLoginToAnEncryptingServer) {
  serve(server_, tds::Encryption::On);
  auto description = server_description(server_, "sa", kPassword);
  open_and_query(description.get());
  expect_login(true);
}

TEST_F(TlsLoginTest, EncryptedAndPlainConnectionsSideBySide) {
  tds::Server plain_server;
  plain_server.add_login("sa", kPassword);
  plain_server.on_batch(kQuery).result({{"name", "nvarchar(40)"}}).row({"in clear"});
  plain_server.start();
  serve(server_, tds::Encryption::Required);

  auto plain_provider = adoptGRef(tarvex_providers_supports_sql_server_provider_new());
  auto* plain = as_provider(plain_provider.get());
  auto plain_description = server_description(plain_server, "sa", kPassword);
  auto encrypted_description = ssl("verify-full", Ca::Right);

  GUniqueError error;
  tarvex_providers_contracts_iprovider_open(plain, plain_description.get(), "", error.out());
  ASSERT_EQ(error.get(), nullptr) << error->message;
  open_and_query(encrypted_description.get());
  // Each goes on answering over its own connection, in turn.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    auto table = adoptGRef(
        tarvex_providers_contracts_iprovider_execute_model(plain, kQuery, 0, error.out()));
    ASSERT_NE(table.get(), nullptr) << error->message;
    EXPECT_EQ(text_at(table.get(), 0, 0), "in clear");
    auto secret = model(kQuery);
    ASSERT_NE(secret.get(), nullptr) << error_->message;
    EXPECT_EQ(text_at(secret.get(), 0, 0), "kept ünder TLS");
  }
  expect_login(true);
  ASSERT_EQ(plain_server.logins().size(), 1u);
  EXPECT_FALSE(plain_server.logins()[0].encrypted);
  EXPECT_TRUE(plain_server.tls_handshakes().empty());
  for (const auto& batch : plain_server.batches()) EXPECT_FALSE(batch.encrypted) << batch.text;
  tarvex_providers_contracts_iprovider_close(plain, nullptr);
  take_handler_logs();
  drop_quiet_logs();
}

// The provider hands db-lib each encrypted login's settings (and a copy of
// its CA file) in a private folder; none of it outlives the login.
TEST_F(TlsLoginTest, NoFileLeftBehind) {
  // Found while a login waits after its handshake: the folder whose
  // settings name this server's port. It is the process's own and stays.
  // (A refused login may already be gone when the server sees the
  // handshake fail.)
  const std::string port_line = "port = " + std::to_string(server_.port()) + "\n";
  std::string folder;
  std::vector<std::string> during;
  // Permission bits beyond the owner's, of the folder and every file in it.
  unsigned others_may = 0;
  server_.set_tls_observer([&](const tds::TlsRecord& record) {
    if (!record.completed) return;
    GDir* tmp = g_dir_open(g_get_tmp_dir(), 0, nullptr);
    if (!tmp) return;
    while (const gchar* name = g_dir_read_name(tmp)) {
      if (!g_str_has_prefix(name, "tarvex-tds-")) continue;
      const std::string candidate = std::string(g_get_tmp_dir()) + "/" + name;
      gchar* text = nullptr;
      if (!g_file_get_contents((candidate + "/freetds.conf").c_str(), &text, nullptr, nullptr))
        continue;
      if (std::string(text).find(port_line) != std::string::npos) {
        folder = candidate;
        during = files_in(candidate);
        GStatBuf st;
        if (g_stat(candidate.c_str(), &st) == 0) others_may |= st.st_mode & 077;
        for (const auto& file : during)
          if (g_stat((candidate + "/" + file).c_str(), &st) == 0) others_may |= st.st_mode & 077;
      }
      g_free(text);
    }
    g_dir_close(tmp);
  });
  struct {
    const char* mode;
    Ca ca;
    Shown shown;
    bool opens;
  } const cases[] = {
      {"require", Ca::None, Shown::ThisHost, true},
      {"verify-ca", Ca::Right, Shown::ThisHost, true},
      {"verify-full", Ca::Right, Shown::ThisHost, true},
      {"verify-full", Ca::Right, Shown::OtherHost, false},
      {"verify-ca", Ca::Rogue, Shown::ThisHost, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.opens ? " opening" : " refused"));
    serve(server_, tds::Encryption::On, c.shown);
    server_.clear_history();
    during.clear();
    others_may = 0;
    auto description = ssl(c.mode, c.ca);
    if (c.opens) {
      open_and_query(description.get());
    } else {
      refused(description.get());
    }
    ASSERT_FALSE(folder.empty()) << "the login's settings were not found during its handshake";
    if (c.opens) {
      // During the login: the settings, and the CA file's copy when one is named.
      std::set<std::string> names(during.begin(), during.end());
      EXPECT_EQ(names.count("freetds.conf"), 1u);
      EXPECT_EQ(names.size(), c.ca == Ca::None ? 1u : 2u);
      // Nobody else reads which server and CA the login trusts.
      EXPECT_EQ(others_may, 0u);
    }
    EXPECT_TRUE(files_in(folder).empty()) << "after the open";
    tarvex_providers_contracts_iprovider_close(provider(), nullptr);
    EXPECT_TRUE(files_in(folder).empty()) << "after the close";
  }
  server_.set_tls_observer(nullptr);
}

// A server, or anything on the path, that answers the pre-login with
// "encryption off" gets the login encrypted and everything after it in
// clear: db-lib 1.3 accepts that in every mode, and db-lib tells its
// caller nothing of it. The certificate is still checked before the login
// leaves.
TEST_F(TlsLoginTest, AServerThatEncryptsOnlyTheLogin) {
  struct {
    const char* mode;
    Ca ca;
    Shown shown;
    bool opens;
  } const cases[] = {
      {"require", Ca::None, Shown::ThisHost, true},
      {"verify-ca", Ca::Right, Shown::ThisHost, true},
      {"verify-full", Ca::Right, Shown::ThisHost, true},
      {"verify-full", Ca::Right, Shown::OtherHost, false},
      {"verify-ca", Ca::Rogue, Shown::ThisHost, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.opens ? " opening" : " refused"));
    serve(server_, tds::Encryption::LoginOnly, c.shown);
    server_.clear_history();
    auto description = ssl(c.mode, c.ca);
    if (!c.opens) {
      refused(description.get());
      EXPECT_TRUE(server_.logins().empty());
      continue;
    }
    open_and_query(description.get());
    // The password went encrypted; the query and its rows did not.
    expect_login(false);
    tarvex_providers_contracts_iprovider_close(provider(), nullptr);
  }
}

}  // namespace
}  // namespace tarvex::test::sqlserver
