// How the provider sets up each session after its login, against a test
// server that keeps a db-lib session's TEXTSIZE and SET options.
#include <sybdb.h>
#include <sybfront.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "providers/sqlserver/sqlserver-session-private.h"
#include "tests/providers/sqlserver/sqlserver-test.h"
#include "tests/support/expect-gerror.h"

namespace tarvex::test::sqlserver {
namespace {

using tarvex::sqlserver::kSessionSetup;

// The batches a connection received, in order.
std::vector<std::string> batches_of(const tds::Server& server, int connection) {
  std::vector<std::string> out;
  for (const auto& b : server.batches())
    if (b.connection == connection) out.push_back(b.text);
  return out;
}

void expect_set_up(const tds::SessionState& s) {
  EXPECT_EQ(s.textsize, 2147483647);
  EXPECT_TRUE(s.ansi_nulls);
  EXPECT_TRUE(s.ansi_padding);
  EXPECT_TRUE(s.ansi_warnings);
  EXPECT_TRUE(s.arithabort);
  EXPECT_TRUE(s.concat_null_yields_null);
  EXPECT_TRUE(s.quoted_identifier);
  EXPECT_TRUE(s.ansi_null_dflt_on);
  EXPECT_FALSE(s.numeric_roundabort);
  EXPECT_TRUE(s.wrong_options().empty());
}

TEST_F(ProviderTest, EveryLoginSetsItsSessionOnceBeforeAnythingElse) {
  server_.on_batch("SELECT 1").result({{"", "int"}}).row({"1"});
  server_.on_batch("SELECT drop").result({{"", "int"}}).drop();
  open();
  ASSERT_NE(model("SELECT 1").get(), nullptr);
  // A second open logs in again; so does an open after the server dropped
  // the connection.
  open();
  ASSERT_NE(model("SELECT 1").get(), nullptr);
  EXPECT_EQ(model("SELECT drop").get(), nullptr);
  take_handler_logs();
  EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
  open();
  ASSERT_NE(model("SELECT 1").get(), nullptr);

  auto logins = server_.logins();
  ASSERT_EQ(logins.size(), 3u);
  for (const auto& login : logins) {
    SCOPED_TRACE(login.connection);
    auto texts = batches_of(server_, login.connection);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], kSessionSetup);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(kSessionSetup)), 1);
    auto session = server_.session(login.connection);
    ASSERT_TRUE(session.has_value());
    expect_set_up(*session);
  }
  // The set-up batch is the only one the server answered by itself.
  EXPECT_EQ(server_.query_texts(),
            (std::vector<std::string>{"SELECT 1", "SELECT 1", "SELECT drop", "SELECT 1"}));
}

TEST_F(ProviderTest, ARefusedSessionSetupFailsTheOpen) {
  server_.on_batch(kSessionSetup).error(50123, 16, "SET refused here.");
  auto description = server_description(server_);
  GUniqueError error;
  tarvex_providers_contracts_iprovider_open(as_provider(provider_.get()), description.get(), "",
                                            error.out());
  ASSERT_NE(error.get(), nullptr);
  EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
  std::string text = error->message;
  EXPECT_NE(text.find("session could not be set up"), std::string::npos) << text;
  EXPECT_NE(text.find("SET refused here."), std::string::npos) << text;
  EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
  // The login is given up: nothing else is sent on it.
  EXPECT_EQ(server_.batch_texts(), std::vector<std::string>{kSessionSetup});
  GUniqueError later;
  EXPECT_EQ(tarvex_providers_contracts_iprovider_execute_model(as_provider(provider_.get()),
                                                               "SELECT 1", 0, later.out()),
            nullptr);
  EXPECT_NE(later.get(), nullptr);
  take_handler_logs();

  // A server that drops the connection instead fails the open as well.
  server_.on_batch(kSessionSetup).drop();
  error.reset();
  tarvex_providers_contracts_iprovider_open(as_provider(provider_.get()), description.get(), "",
                                            error.out());
  ASSERT_NE(error.get(), nullptr);
  EXPECT_NE(std::string(error->message).find("session could not be set up"), std::string::npos)
      << error->message;
  EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
  take_handler_logs();
}

// The set-up batch is four statements: a server that accepts the first
// ones and refuses a later one fails the open with its reason, as one that
// refuses the first does, and the login given up is closed: the server sees
// its connection end.
TEST_F(ProviderTest, ASetUpRefusedAtAnyOfItsStatementsFailsTheOpenAndEndsTheLogin) {
  const int statements = 4;
  auto description = server_description(server_);
  for (int refused = 0; refused < statements; ++refused) {
    SCOPED_TRACE(refused);
    server_.clear_rules();
    server_.clear_history();
    const std::string reason = "statement " + std::to_string(refused + 1) + " refused here.";
    auto& rule = server_.on_batch(kSessionSetup);
    for (int s = 0; s < statements; ++s) {
      if (s == refused) rule.error(50124, 16, reason);
      rule.done();
    }
    GUniqueError error;
    tarvex_providers_contracts_iprovider_open(as_provider(provider_.get()), description.get(), "",
                                              error.out());
    ASSERT_NE(error.get(), nullptr);
    EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1);
    EXPECT_NE(std::string(error->message).find(reason), std::string::npos) << error->message;
    EXPECT_FALSE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
    take_handler_logs();
    // The server saw the login end, without anything sent after the set-up.
    size_t open = server_.open_connections();
    for (int wait = 0; open != 0 && wait < 500; ++wait) {
      g_usleep(10000);
      open = server_.open_connections();
    }
    EXPECT_EQ(open, 0u);
    EXPECT_EQ(server_.batch_texts(), std::vector<std::string>{kSessionSetup});
  }
  // The same server accepting the whole batch opens.
  server_.clear_rules();
  open();
  EXPECT_TRUE(tarvex_providers_contracts_iprovider_get_is_opened(as_provider(provider_.get())));
  EXPECT_EQ(server_.open_connections(), 1u);
}

// The session is the host's after the login: its own SET statements hold
// until the next open sets the session again.
TEST_F(ProviderTest, AHostMayChangeItsSessionUntilTheNextOpen) {
  server_.on_batch("SELECT v").result({{"v", "varchar(max)"}}).row({std::string(300, 'v')});
  server_.on_batch("SET QUOTED_IDENTIFIER OFF; SET TEXTSIZE 100").done().done();
  open();
  affect("SET QUOTED_IDENTIFIER OFF; SET TEXTSIZE 100");
  ASSERT_EQ(error_.get(), nullptr) << error_->message;
  auto cut = model("SELECT v");
  ASSERT_NE(cut.get(), nullptr);
  EXPECT_EQ(text_at(cut.get(), 0, 0).size(), 100u);
  EXPECT_FALSE(server_.last_session().quoted_identifier);
  open();
  expect_set_up(server_.last_session());
  auto whole = model("SELECT v");
  ASSERT_NE(whole.get(), nullptr);
  EXPECT_EQ(text_at(whole.get(), 0, 0).size(), 300u);
}

std::string long_national_text() {
  // 100,000 UTF-16 units: ASCII, Latin, Greek, CJK and emoji (two units).
  const std::string pieces[] = {"a", "\xC3\xA9", "\xCE\xA9", "\xE6\xBC\xA2", "\xF0\x9F\x98\x80"};
  std::string text;
  size_t units = 0;
  for (size_t k = 0; units < 100000; k++) {
    const std::string& p = pieces[k % 5];
    size_t n = p.size() == 4 ? 2 : 1;
    if (units + n > 100000) break;
    text += p;
    units += n;
  }
  while (units < 100000) {
    text += "z";
    units++;
  }
  return text;
}

std::string long_binary() {
  std::string bytes;
  for (size_t k = 0; k < 70000; k++) bytes += char(k % 3 == 0 ? 0 : k % 256);
  return bytes;
}

std::string hex_cell(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s = "0x";
  for (unsigned char c : bytes) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

TEST_F(ProviderTest, LongValuesArriveWholeThroughTheModelAndTheReader) {
  const std::string text = long_national_text();
  const std::string bytes = long_binary();
  server_.on_batch("SELECT n, b FROM dbo.Long")
      .result({{"n", "nvarchar(max)", true}, {"b", "varbinary(max)", true}})
      .row({text, hex_cell(bytes)});
  open();

  auto table = model("SELECT n, b FROM dbo.Long");
  ASSERT_NE(table.get(), nullptr) << error_->message;
  EXPECT_TRUE(text_at(table.get(), 0, 0) == text)
      << "text of " << text_at(table.get(), 0, 0).size();
  auto cell = adoptGRef(tarvex_providers_contracts_table_model_get_value_at(table.get(), 1, 0));
  ASSERT_TRUE(G_TYPE_CHECK_INSTANCE_TYPE(cell.get(), TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_BINARY));
  gint length = 0;
  GUnique<guint8> got(tarvex_providers_contracts_value_binary_to_bytes(
      reinterpret_cast<TarvexProvidersContractsValueBinary*>(cell.get()), &length));
  EXPECT_EQ(length, 70000);
  EXPECT_TRUE(length == 70000 && std::string(reinterpret_cast<char*>(got.get()), 70000) == bytes);

  GUniqueError error;
  auto reader = adoptGRef(tarvex_providers_contracts_iprovider_execute_reader(
      as_provider(provider_.get()), "SELECT n, b FROM dbo.Long", error.out()));
  ASSERT_NE(reader.get(), nullptr) << error->message;
  ASSERT_TRUE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  GUniqueStr read_text(
      tarvex_providers_contracts_idata_reader_get_string(reader.get(), 0, error.out()));
  ASSERT_NE(read_text.get(), nullptr);
  EXPECT_EQ(std::strlen(read_text.get()), text.size());
  EXPECT_TRUE(read_text.get() == text);
  length = 0;
  GUnique<guint8> read_bytes(
      tarvex_providers_contracts_idata_reader_get_binary(reader.get(), 1, &length, error.out()));
  EXPECT_EQ(length, 70000);
  EXPECT_TRUE(length == 70000 &&
              std::string(reinterpret_cast<char*>(read_bytes.get()), 70000) == bytes);
  EXPECT_FALSE(tarvex_providers_contracts_idata_reader_read(reader.get(), error.out()));
  EXPECT_EQ(error.get(), nullptr);
}

}  // namespace
}  // namespace tarvex::test::sqlserver
