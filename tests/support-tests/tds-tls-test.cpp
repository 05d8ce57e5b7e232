// The test server's encryption, driven by raw db-lib with its default
// settings (it encrypts when the server offers to): the pre-login answer,
// the handshake inside pre-login packets, what the server records, and the
// script lines that set it up.
#include <gtest/gtest.h>

#include "tests/support-tests/tds-client.h"
#include "tests/support/need-tool.h"
#include "tests/support/tls-certificates.h"

using namespace tarvex::test;
using namespace tarvex::test::tdsclient;

namespace {

class TdsTls : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    const auto& made = tds::test_certificates();
    // Hands TARVEX_NEED_TOOL whether the certificates were made, and the reason to report: the
    // recorded problem, or "openssl" when no problem was recorded.
    TARVEX_NEED_TOOL(made.made, (made.problem.empty() ? std::string("openssl") : made.problem));
    init_dblib();
    // Events are cleared after db-lib's set-up, so each test sees only the events its own
    // connections raise.
    clear_events();
  }
  // A script that serves one query with `encryption` and the given files.
  void load(const std::string& encryption, const std::string& certificate, const std::string& key) {
    // Builds one script of three option lines, then a rule that answers the batch "SELECT 1" with
    // one int column n holding a single row of 1. That row is what query() checks.
    server_.load_script("option encryption " + encryption + "\noption tls-certificate \"" +
                        certificate + "\"\noption tls-key \"" + key +
                        "\"\nbatch SELECT 1\nresult\ncolumn n int\nrow 1\n");
  }
  // Logs in and runs the query; false when the login fails.
  bool query() {
    Db db = connect(server_);
    // A failed connect returns false before any expectation runs. A refused login, as in the
    // failing-handshake test, therefore adds no failures here.
    if (!db) return false;
    EXPECT_TRUE(exec(db.get(), "SELECT 1"));
    auto rs = read_all(db.get());
    EXPECT_EQ(rs.size(), 1u);
    // The guard keeps a wrong result-set count from indexing past the vector.
    if (rs.size() == 1) {
      EXPECT_EQ(rs[0].rows, (std::vector<std::vector<std::string>>{{"1"}}));
    }
    return true;
  }
  tds::Server server_;
};

// Each case pairs the server's setting and the client's byte with the byte the server must answer.
// For example, a Required server answers Required to a client that sends Off. SCOPED_TRACE prints
// both inputs as integers so a failing row can be found.
TEST_F(TdsTls, the_answer_to_each_client) {
  using E = tds::Encryption;
  struct {
    E server;
    uint8_t client;
    uint8_t answer;
  } const cases[] = {
      {E::NotSupported, tds::kEncryptOff, tds::kEncryptNotSupported},
      {E::NotSupported, tds::kEncryptOn, tds::kEncryptNotSupported},
      {E::LoginOnly, tds::kEncryptOff, tds::kEncryptOff},
      {E::LoginOnly, tds::kEncryptOn, tds::kEncryptOff},
      {E::LoginOnly, tds::kEncryptNotSupported, tds::kEncryptNotSupported},
      {E::On, tds::kEncryptOff, tds::kEncryptOn},
      {E::On, tds::kEncryptOn, tds::kEncryptOn},
      {E::On, tds::kEncryptNotSupported, tds::kEncryptRequired},
      {E::Required, tds::kEncryptOff, tds::kEncryptRequired},
      {E::Required, tds::kEncryptNotSupported, tds::kEncryptRequired},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.server) << " to " << int(c.client));
    EXPECT_EQ(tds::prelogin_encryption(c.server, c.client), c.answer);
  }
  // The client's byte is found among the options, wherever it is.
  const std::vector<uint8_t> prelogin = {0x00, 0x00, 0x0B, 0x00, 0x01, 0x01, 0x00,
                                         0x0C, 0x00, 0x01, 0xFF, 0x09, 0x01};
  // The client's byte is found by scanning the option list rather than read at a fixed offset. An
  // empty packet is expected to give 0xFF.
  EXPECT_EQ(tds::client_encryption(prelogin), 0x01);
  EXPECT_EQ(tds::client_encryption({0x00, 0x00, 0x06, 0x00, 0x01, 0xFF}), 0xFF);
  EXPECT_EQ(tds::client_encryption({}), 0xFF);
}

TEST_F(TdsTls, encrypted_connections_record_what_arrived_encrypted) {
  const auto& made = tds::test_certificates();
  struct {
    const char* encryption;
    bool batches_encrypted;
  } const cases[] = {{"on", true}, {"REQUIRED", true}, {"login-only", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encryption);
    // The server starts only on the first case and is reused after that. Clearing rules and
    // history before each load means every count below covers only this case's connection. The
    // login arrives encrypted in all three settings, but under login-only the batches after it do
    // not.
    server_.clear_rules();
    server_.clear_history();
    load(c.encryption, made.server_certificate, made.server_key);
    if (!server_.running()) server_.start();
    ASSERT_TRUE(query());
    ASSERT_EQ(server_.tls_handshakes().size(), 1u);
    EXPECT_TRUE(server_.tls_handshakes()[0].completed) << server_.tls_handshakes()[0].failure;
    ASSERT_EQ(server_.logins().size(), 1u);
    EXPECT_TRUE(server_.logins()[0].encrypted);
    EXPECT_EQ(server_.logins()[0].password, "secret");
    ASSERT_FALSE(server_.batches().empty());
    for (const auto& b : server_.batches()) EXPECT_EQ(b.encrypted, c.batches_encrypted) << b.text;
  }
}

// Replies far larger than a TLS record and a packet, in small packets, and
// a batch of many packets, all inside TLS.
TEST_F(TdsTls, long_replies_and_batches_inside_tls) {
  const auto& made = tds::test_certificates();
  load("required", made.server_certificate, made.server_key);
  // Small reply packets force the 50000-row result across many packets and TLS records. The
  // 50000-character batch tests the other direction, as a client request spanning many packets.
  server_.set_split_packets(100);
  const std::string long_batch = "SELECT '" + std::string(50000, 'x') + "'";
  server_.on_batch(long_batch).row_count(7);
  server_.on_batch("SELECT * FROM big").generate(50000, {{"a", "int"}, {"s", "nvarchar(40)"}});
  server_.start();
  Db db = connect(server_);
  ASSERT_TRUE(db);
  ASSERT_TRUE(exec(db.get(), "SELECT * FROM big"));
  auto rs = read_all(db.get());
  ASSERT_EQ(rs.size(), 1u);
  ASSERT_EQ(rs[0].rows.size(), 50000u);
  // Generated rows count from 0, so the last of 50000 is 49999, with "row 49999" in its text
  // column.
  EXPECT_EQ(rs[0].rows[49999], (std::vector<std::string>{"49999", "row 49999"}));
  ASSERT_TRUE(exec(db.get(), long_batch));
  rs = read_all(db.get());
  ASSERT_FALSE(rs.empty());
  EXPECT_EQ(rs.back().count, 7);
  // Two batches are recorded: "SELECT * FROM big" first, then the long batch at index 1.
  ASSERT_EQ(server_.batches().size(), 2u);
  EXPECT_EQ(server_.batches()[1].text, long_batch);
  EXPECT_TRUE(server_.batches()[1].encrypted);
}

TEST_F(TdsTls, a_plain_server_records_no_encryption) {
  server_.load_script("batch SELECT 1\nresult\ncolumn n int\nrow 1\n");
  server_.start();
  ASSERT_TRUE(query());
  EXPECT_TRUE(server_.tls_handshakes().empty());
  ASSERT_EQ(server_.logins().size(), 1u);
  EXPECT_FALSE(server_.logins()[0].encrypted);
  for (const auto& b : server_.batches()) EXPECT_FALSE(b.encrypted) << b.text;
}

TEST_F(TdsTls, a_server_without_a_usable_certificate_fails_the_handshake) {
  const auto& made = tds::test_certificates();
  struct {
    const char* what;
    std::string certificate, key;
  } const cases[] = {
      {"none", "", ""},
      {"a missing file", made.folder + "/missing.pem", made.server_key},
      {"a key of another certificate", made.server_certificate, made.other_host_key},
  };
  // One running server serves every case. Each case clears history and loads its own script before
  // connecting.
  server_.start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server_.clear_history();
    load("on", c.certificate, c.key);
    // The handshake fails before any login arrives, so query() returns false and no login is
    // recorded.
    EXPECT_FALSE(query());
    ASSERT_EQ(server_.tls_handshakes().size(), 1u);
    EXPECT_FALSE(server_.tls_handshakes()[0].completed);
    EXPECT_FALSE(server_.tls_handshakes()[0].failure.empty());
    EXPECT_TRUE(server_.logins().empty());
  }
  drop_quiet_logs();
}

TEST_F(TdsTls, a_bad_encryption_line_names_its_line) {
  try {
    server_.load_script("\noption encryption maybe");
    ADD_FAILURE() << "no error";
  } catch (const tds::ScriptError& e) {
    EXPECT_EQ(std::string(e.what()), "line 2: encryption is one of none, login-only, on, required");
  }
}

}  // namespace
