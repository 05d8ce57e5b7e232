// Tunnels: the exact argument vectors through the launch seam, names that a
// client would read as options refused, and real tunnels to the TDS test
// server: ssh through sshpass and plink via a private sshd on 127.0.0.1
// (own host key, own configuration, a throwaway user), and the project's
// own wstunnel stand-in found on PATH. Every program a test starts it ends
// by its process id.
#include <arpa/inet.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "brevane/database/connection_impl.h"
#include "brevane/database/sqlserver/sql_server_connection.h"
#include "brevane/database/tunnel_launch-private.h"
#include "providers/contracts/table_model.h"
#include "tests/brevane/database/connection-loop.h"
#include "tests/brevane/database/database-test.h"
#include "tests/brevane/database/fakes.h"
#include "tests/support/expect-gerror.h"
#include "tests/support/need-tool.h"
#include "tests/support/tds-server.h"
#include "tests/support/texts.h"

using dbtest::Completion;
using dbtest::take;
using tarvex::adoptGRef;
using tarvex::GRef;
using tarvex::GUniqueError;
using tarvex::GUniqueStr;
using tarvex::test::value_text;
namespace tds = tarvex::test::tds;

namespace {

// The comma expression runs use_private_freetds_conf once, during static initialisation and before
// any test, and the bool only gives that call a place to live; nothing in this file reads it.
const bool private_conf = (tds::use_private_freetds_conf(), true);

using IConnection = TarvexBrevaneContractsDatabaseIConnection;
using Status = TarvexBrevaneContractsDatabaseDBStatus;
using Strings = std::vector<std::string>;
using dbtest::kVersionQuery;
// A password with a blank and both quotes: it must reach the client as one
// token, unquoted.
constexpr const char* kSshPassword = "pa ss\"w'rd";

// ---------------------------------------------------------------------------
// The launch seam: records what would have been started.
struct Launch {
  // Each argument in order, the program first; a test compares the whole vector against its
  // expected one after with_port has filled in the port.
  Strings argv;
  // Built from envp: "NAME=value" splits at the first '=', so a value that itself holds '=' stays
  // whole, and a repeated name keeps its last value.
  std::map<std::string, std::string> env;
  // The local end of the forward, chosen by the connection at open time; tests need it above zero
  // and splice it into the expected vectors.
  guint16 port = 0;
  std::string secret;
  // Kept apart from secret so that a null secret (nothing for descriptor 3) can be told from an
  // empty one.
  bool has_secret = false;
};

// Installed as the tunnel spawn function in SetUp, with itself as the data pointer, so every
// launch of the fixture lands in launches and no process is ever started.
struct Recorder {
  std::vector<Launch> launches;
  bool start = false;  // TRUE: "started", the open goes on

  // The data argument is the Recorder given to set_tunnel_spawn; argv and envp are null-terminated
  // arrays walked to their terminator.
  static gboolean spawn(const gchar* const* argv, const gchar* const* envp, guint16 port,
                        const gchar* secret, GError** error, gpointer data) {
    auto* self = static_cast<Recorder*>(data);
    Launch launch;
    for (auto* a = argv; *a; ++a) launch.argv.push_back(*a);
    for (auto* e = envp; *e; ++e) {
      std::string entry = *e;
      size_t eq = entry.find('=');
      launch.env[entry.substr(0, eq)] = eq == std::string::npos ? "" : entry.substr(eq + 1);
    }
    launch.port = port;
    launch.has_secret = secret != nullptr;
    launch.secret = secret ? secret : "";
    self->launches.push_back(launch);
    // TRUE without a process means nothing listens on the chosen port; the open still goes on to
    // the fake provider, which is enough for the seam tests.
    if (self->start) return TRUE;
    // Domain "test", code 7: ExactArgumentVectors matches this message, and
    // AsyncOpenCarriesTheLaunchError finds the code and message again in the async result and the
    // log.
    g_set_error_literal(error, g_quark_from_static_string("test"), 7, "not started by the test");
    return FALSE;
  }
};

// "{L}" stands for the local port the launch chose.
Strings with_port(const Strings& expected, guint16 port) {
  Strings out;
  for (std::string text : expected) {
    size_t at = text.find("{L}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(port));
    out.push_back(text);
  }
  return out;
}

// One row of the argument table: set changes a fresh clone of the base description, argv is the
// exact vector with "{L}" left in, and a null sshpass or secret means that channel must not be
// used at all.
struct Case {
  const char* name;
  std::function<void(TarvexProvidersContractsServer*)> set;
  Strings argv;
  const char* sshpass = nullptr;  // SSHPASS expected
  const char* secret = nullptr;   // descriptor 3 expected
};

class TunnelSeamTest : public tarvex::test::LogCaptureTest {
 protected:
  // The connection is a real SQL Server connection over a fake provider, so a failed launch can be
  // told apart from provider calls; every case clones the base description of db.example:1433.
  void SetUp() override {
    LogCaptureTest::SetUp();
    dbtest::install_log_recorder();
    connection_ = adoptGRef(tarvex_brevane_supports_database_sql_server_connection_new());
    provider_ = adoptGRef(dbtest::fake_provider_new());
    tarvex_brevane_supports_database_connection_impl_set_provider(
        TARVEX_BREVANE_SUPPORTS_DATABASE_CONNECTION_IMPL(connection_.get()), provider_.get());
    server_ = adoptGRef(tarvex_providers_contracts_server_new());
    tarvex_providers_contracts_server_set_uuid(server_.get(), "seam-1");
    tarvex_providers_contracts_server_set_host(server_.get(), "db.example");
    tarvex_providers_contracts_server_set_port(server_.get(), 1433);
    // From here on every tunnel launch of this fixture goes to recorder_ instead of starting a
    // program.
    tarvex::testing::set_tunnel_spawn(Recorder::spawn, &recorder_);
  }
  void TearDown() override {
    // The seam is cleared first, while recorder_ still exists, so no pointer to this fixture's
    // recorder is left installed for later tests.
    tarvex::testing::set_tunnel_spawn(nullptr, nullptr);
    connection_ = nullptr;
    tarvex::test::drop_quiet_logs();
    dbtest::clear_log_lines();
    LogCaptureTest::TearDown();
  }
  IConnection* ic() { return TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(connection_.get()); }
  Status status() { return tarvex_brevane_contracts_database_iconnection_get_status(ic()); }
  // The fake provider's recorded calls and the connection string it was handed.
  dbtest::FakeProviderState& state() { return dbtest::fake_state(provider_.get()); }

  GRef<TarvexBrevaneSupportsDatabaseSQLServerConnection> connection_;
  GRef<TarvexProvidersContractsIProvider> provider_;
  GRef<TarvexProvidersContractsServer> server_;
  Recorder recorder_;
};

// SSH settings shared by the cases: port 2222, a user name with a blank and the quoting password;
// a null process leaves the program unset, which the cases show comes out as "sshpass -e ssh".
void ssh(TarvexProvidersContractsServer* s, const char* process) {
  tarvex_providers_contracts_server_set_ssh_using(s, TRUE);
  if (process) tarvex_providers_contracts_server_set_ssh_process(s, process);
  tarvex_providers_contracts_server_set_ssh_port(s, 2222);
  tarvex_providers_contracts_server_set_ssh_username(s, "tunnel user");
  tarvex_providers_contracts_server_set_ssh_password(s, kSshPassword);
}

// Sets every HTTP field, credentials and all three TLS files included; which of them reach the
// command line depends on the client and the protocol, as the cases check.
void http(TarvexProvidersContractsServer* s, const char* process, const char* protocol, bool auth) {
  tarvex_providers_contracts_server_set_http_using(s, TRUE);
  if (process) tarvex_providers_contracts_server_set_http_process(s, process);
  tarvex_providers_contracts_server_set_http_protocol(s, protocol);
  tarvex_providers_contracts_server_set_http_host(s, "gw.example");
  tarvex_providers_contracts_server_set_http_port(s, 8443);
  tarvex_providers_contracts_server_set_http_auth(s, auth);
  tarvex_providers_contracts_server_set_http_username(s, "hu");
  tarvex_providers_contracts_server_set_http_password(s, "hp");
  tarvex_providers_contracts_server_set_http_ca_file(s, "/etc/ca.pem");
  tarvex_providers_contracts_server_set_http_cert_file(s, "/etc/c.pem");
  tarvex_providers_contracts_server_set_http_key_file(s, "/etc/k.pem");
}

TEST_F(TunnelSeamTest, ExactArgumentVectors) {
  // With no SSH host set, the login host at the end is the database host itself.
  const Strings ssh_tail = {"-L", "127.0.0.1:{L}:db.example:1433", "db.example"};
  // a is taken by value, so each join builds a new vector and the shared tail is left as it is.
  auto join = [](Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Case> cases = {
      {"ssh through sshpass, password in SSHPASS", [](auto* s) { ssh(s, nullptr); },
       join({"sshpass", "-e", "ssh", "-N", "-o", "ExitOnForwardFailure=yes", "-p", "2222", "-l",
             "tunnel user"},
            ssh_tail),
       kSshPassword},
      {"another SSH program keeps sshpass first", [](auto* s) { ssh(s, "/opt/bin/ssh-9"); },
       join({"sshpass", "-e", "/opt/bin/ssh-9", "-N", "-o", "ExitOnForwardFailure=yes", "-p",
             "2222", "-l", "tunnel user"},
            ssh_tail),
       kSshPassword},
      {"plink reads its password from descriptor 3", [](auto* s) { ssh(s, "/opt/putty/plink"); },
       join({"/opt/putty/plink", "-batch", "-N", "-P", "2222", "-l", "tunnel user", "-pwfile",
             "/dev/fd/3"},
            ssh_tail),
       nullptr, "pa ss\"w'rd\n"},
      // The SSH login goes to the SSH server named; the forward still
      // reaches the database host and port from there.
      {"ssh to the named SSH host",
       [](auto* s) {
         // The bastion name replaces only the login host; the -L target stays db.example:1433.
         ssh(s, nullptr);
         tarvex_providers_contracts_server_set_ssh_host(s, "bastion.example");
       },
       {"sshpass", "-e", "ssh", "-N", "-o", "ExitOnForwardFailure=yes", "-p", "2222", "-l",
        "tunnel user", "-L", "127.0.0.1:{L}:db.example:1433", "bastion.example"},
       kSshPassword},
      {"plink to the named SSH host",
       [](auto* s) {
         ssh(s, "/opt/putty/plink");
         tarvex_providers_contracts_server_set_ssh_host(s, "bastion.example");
       },
       {"/opt/putty/plink", "-batch", "-N", "-P", "2222", "-l", "tunnel user", "-pwfile",
        "/dev/fd/3", "-L", "127.0.0.1:{L}:db.example:1433", "bastion.example"},
       nullptr,
       "pa ss\"w'rd\n"},
      {"HTTP tunnels do not use the SSH host",
       [](auto* s) {
         // An SSH host set next to an HTTP tunnel must not show up anywhere in the wstunnel
         // vector.
         http(s, nullptr, "ws", false);
         tarvex_providers_contracts_server_set_ssh_host(s, "bastion.example");
       },
       {"wstunnel", "client", "-L", "tcp://127.0.0.1:{L}:db.example:1433", "ws://gw.example:8443"}},
      {"wstunnel: no TLS options",
       [](auto* s) { http(s, nullptr, "wss", false); },
       {"wstunnel", "client", "-L", "tcp://127.0.0.1:{L}:db.example:1433",
        "wss://gw.example:8443"}},
      {"another HTTP client over https: authentication and TLS files",
       [](auto* s) { http(s, "/usr/bin/htunnel", "https", true); },
       {"/usr/bin/htunnel", "client", "https://gw.example:8443", "--auth", "hu:hp", "--tls-ca",
        "/etc/ca.pem", "--tls-cert", "/etc/c.pem", "--tls-key", "/etc/k.pem",
        "127.0.0.1:{L}:db.example:1433"}},
      {"another HTTP client over wss without authentication",
       [](auto* s) { http(s, "/usr/bin/htunnel", "wss", false); },
       {"/usr/bin/htunnel", "client", "wss://gw.example:8443", "--tls-ca", "/etc/ca.pem",
        "--tls-cert", "/etc/c.pem", "--tls-key", "/etc/k.pem", "127.0.0.1:{L}:db.example:1433"}},
      {"TLS files that are not set are not passed",
       [](auto* s) {
         // Null and the empty string both count as unset: none of the three TLS options appears.
         http(s, "/usr/bin/htunnel", "https", false);
         tarvex_providers_contracts_server_set_http_ca_file(s, nullptr);
         tarvex_providers_contracts_server_set_http_cert_file(s, "");
         tarvex_providers_contracts_server_set_http_key_file(s, nullptr);
       },
       {"/usr/bin/htunnel", "client", "https://gw.example:8443", "127.0.0.1:{L}:db.example:1433"}},
      {"only the TLS file that is set is passed",
       [](auto* s) {
         // With auth on and only the certificate left, the vector keeps --auth and --tls-cert and
         // drops the other two.
         http(s, "/usr/bin/htunnel", "wss", true);
         tarvex_providers_contracts_server_set_http_ca_file(s, "");
         tarvex_providers_contracts_server_set_http_key_file(s, nullptr);
       },
       {"/usr/bin/htunnel", "client", "wss://gw.example:8443", "--auth", "hu:hp", "--tls-cert",
        "/etc/c.pem", "127.0.0.1:{L}:db.example:1433"}},
      {"TLS only for https and wss exactly",
       [](auto* s) { http(s, "/usr/bin/htunnel", "HTTPS", false); },
       {"/usr/bin/htunnel", "client", "HTTPS://gw.example:8443", "127.0.0.1:{L}:db.example:1433"}},
      {"HTTP wins over SSH",
       [](auto* s) {
         // Both tunnels switched on: the launch is the HTTP one and carries no SSHPASS.
         ssh(s, nullptr);
         http(s, nullptr, "ws", false);
       },
       {"wstunnel", "client", "-L", "tcp://127.0.0.1:{L}:db.example:1433", "ws://gw.example:8443"}},
  };
  // Each case works on its own clone, so settings from one row never leak into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto server = adoptGRef(tarvex_providers_contracts_server_clone(server_.get(), FALSE));
    c.set(server.get());
    // Cleared per case so that the size check below counts this open alone.
    recorder_.launches.clear();
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_open(ic(), server.get(), nullptr, error.out());
    // The error is the recorder's own, which shows the launch was reached and that its failure
    // comes back to the caller unchanged.
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->message, "not started by the test");
    ASSERT_EQ(recorder_.launches.size(), 1u);
    const Launch& launch = recorder_.launches[0];
    EXPECT_GT(launch.port, 0);
    // The port is known only after the launch, so the expectation is completed from the recorded
    // value.
    EXPECT_EQ(launch.argv, with_port(c.argv, launch.port));
    // Only the sshpass rows hand the password over the environment; plink and the HTTP clients
    // must not get SSHPASS at all.
    if (c.sshpass) {
      EXPECT_EQ(launch.env.at("SSHPASS"), c.sshpass);
    } else {
      EXPECT_EQ(launch.env.count("SSHPASS"), 0u);
    }
    // has_secret must match too, so that a client that reads no descriptor 3 is given no secret.
    EXPECT_EQ(launch.has_secret, c.secret != nullptr);
    if (c.secret) {
      EXPECT_EQ(launch.secret, c.secret);
    }
    // No password on any command line, no element with quotes added.
    for (const auto& element : launch.argv) {
      EXPECT_EQ(element.find(kSshPassword), std::string::npos) << element;
      // No expected element holds a quote, so any quote found here was added by the command
      // builder.
      EXPECT_EQ(element.find('"'), std::string::npos) << element;
    }
    // The launch failed before the provider: nothing else happened.
    EXPECT_TRUE(state().take_calls().empty());
    EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown);
  }
}

// Each value begins with '-', so a client given it as an argument would read an option; the
// connection has to refuse it before anything is launched.
TEST_F(TunnelSeamTest, NamesThatReadAsOptionsAreRefused) {
  const std::vector<std::pair<const char*, std::function<void(TarvexProvidersContractsServer*)>>>
      cases = {
          {"host",
           [](auto* s) { tarvex_providers_contracts_server_set_host(s, "-oProxyCommand=x"); }},
          {"SSH user name",
           [](auto* s) {
             tarvex_providers_contracts_server_set_ssh_username(s, "-oProxyCommand=touch x");
           }},
          {"SSH program",
           [](auto* s) { tarvex_providers_contracts_server_set_ssh_process(s, "-V"); }},
          {"SSH host",
           [](auto* s) {
             tarvex_providers_contracts_server_set_ssh_host(s, "-oProxyCommand=touch x");
           }},
      };
  // Every case starts from full SSH settings and then overrides one field, so the refusal can only
  // come from that field.
  for (const auto& [what, set] : cases) {
    SCOPED_TRACE(what);
    auto server = adoptGRef(tarvex_providers_contracts_server_clone(server_.get(), FALSE));
    ssh(server.get(), nullptr);
    set(server.get());
    recorder_.launches.clear();
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_open(ic(), server.get(), nullptr, error.out());
    ASSERT_TRUE(error);
    // Domain "default" rather than the recorder's "test": the refusal comes from the connection's
    // check, not from a launch.
    EXPECT_STREQ(g_quark_to_string(error->domain), "default");
    // The message must name the field; for example the "SSH host" case needs "SSH host" in the
    // text.
    EXPECT_NE(std::string(error->message).find(what), std::string::npos) << error->message;
    EXPECT_TRUE(recorder_.launches.empty());
    EXPECT_TRUE(state().take_calls().empty());
    EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown);
  }
  // A name with a dash further in is an ordinary name.
  auto server = adoptGRef(tarvex_providers_contracts_server_clone(server_.get(), FALSE));
  ssh(server.get(), nullptr);
  tarvex_providers_contracts_server_set_host(server.get(), "db-1.example");
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(ic(), server.get(), nullptr, error.out());
  EXPECT_STREQ(error->message, "not started by the test");
}

// wstunnel takes no credentials: asked to authenticate, the open fails
// before anything starts instead of going on without them.
TEST_F(TunnelSeamTest, WstunnelCannotAuthenticate) {
  // start is set to true so that, had the check let the open through, it would have gone on; the
  // empty launch list is what proves the refusal.
  for (const char* protocol : {"ws", "wss"}) {
    SCOPED_TRACE(protocol);
    auto server = adoptGRef(tarvex_providers_contracts_server_clone(server_.get(), FALSE));
    http(server.get(), "/opt/bin/wstunnel", protocol, true);
    recorder_.launches.clear();
    recorder_.start = true;
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_open(ic(), server.get(), nullptr, error.out());
    ASSERT_TRUE(error);
    EXPECT_STREQ(g_quark_to_string(error->domain), "default");
    // The text names the client and what it cannot do.
    EXPECT_NE(std::string(error->message).find("/opt/bin/wstunnel"), std::string::npos)
        << error->message;
    EXPECT_NE(std::string(error->message).find("authenticat"), std::string::npos) << error->message;
    EXPECT_TRUE(recorder_.launches.empty());
    EXPECT_TRUE(state().take_calls().empty());
    EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown);
  }
  // The same description without authentication starts the client.
  auto server = adoptGRef(tarvex_providers_contracts_server_clone(server_.get(), FALSE));
  // Same path and protocol as the loop, only auth off, so the refusal above depends on
  // authentication alone.
  http(server.get(), "/opt/bin/wstunnel", "wss", false);
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(ic(), server.get(), nullptr, error.out());
  // With start still true the open reaches the fake provider and succeeds on it.
  EXPECT_FALSE(error) << error->message;
  EXPECT_EQ(recorder_.launches.size(), 1u);
}

// Four opens over one connection, sync open, sync reopen, async open and async reopen, and each
// must start its own tunnel.
TEST_F(TunnelSeamTest, EveryOpenPathTakesTheTunnel) {
  // A server reachable only through its HTTP tunnel.
  http(server_.get(), nullptr, "ws", false);
  recorder_.start = true;
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(ic(), server_.get(), nullptr, error.out());
  ASSERT_FALSE(error) << error->message;
  tarvex_brevane_contracts_database_iconnection_reopen(ic(), error.out());
  ASSERT_FALSE(error) << error->message;
  // Each Completion collects one async result; run_until_done turns the main loop until its
  // callback has run.
  Completion open, reopen;
  tarvex_brevane_contracts_database_iconnection_open_async(ic(), server_.get(), nullptr,
                                                           Completion::callback, &open);
  ASSERT_TRUE(dbtest::run_until_done(open));
  tarvex_brevane_contracts_database_iconnection_open_finish(ic(), open.result.get(), error.out());
  ASSERT_FALSE(error) << error->message;
  tarvex_brevane_contracts_database_iconnection_reopen_async(ic(), Completion::callback, &reopen);
  ASSERT_TRUE(dbtest::run_until_done(reopen));
  tarvex_brevane_contracts_database_iconnection_reopen_finish(ic(), reopen.result.get(),
                                                              error.out());
  ASSERT_FALSE(error) << error->message;
  // Four launches, not one: a reopen starts a new tunnel rather than reusing the last one.
  ASSERT_EQ(recorder_.launches.size(), 4u);
  // Each open targets 127.0.0.1 at the port of its own launch; the stored
  // description stays the caller's.
  for (const auto& launch : recorder_.launches) EXPECT_EQ(launch.argv[0], "wstunnel");
  EXPECT_NE(state().connection_string.find("Server={127.0.0.1}," +
                                           std::to_string(recorder_.launches.back().port) + ";"),
            std::string::npos)
      << state().connection_string;
  // The connection keeps the caller's object and its host, not a rewritten copy.
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_server(ic()), server_.get());
  EXPECT_STREQ(tarvex_providers_contracts_server_get_host(server_.get()), "db.example");
}

TEST_F(TunnelSeamTest, AsyncOpenCarriesTheLaunchError) {
  // recorder_.start stays false, so the launch fails and the failure must travel through the async
  // task.
  ssh(server_.get(), nullptr);
  Completion open;
  tarvex_brevane_contracts_database_iconnection_open_async(ic(), server_.get(), nullptr,
                                                           Completion::callback, &open);
  ASSERT_TRUE(dbtest::run_until_done(open));
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open_finish(ic(), open.result.get(), error.out());
  ASSERT_TRUE(error);
  EXPECT_GERROR(error, "default", 7);
  EXPECT_STREQ(error->message, "not started by the test");
  EXPECT_EQ(status(), TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown);
  // Log lines are looked up by the description's uuid; the last one names the tunnel kind, the
  // error code and the message.
  auto lines = dbtest::take_log_lines("seam-1");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "Failed to open connection over ssh: 7 -> not started by the test");
}

// ---------------------------------------------------------------------------
// Real programs.

std::string run_text(const Strings& args, int* status = nullptr) {
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  gchar* out = nullptr;
  gint wait = 0;
  GError* error = nullptr;
  bool ok = g_spawn_sync(nullptr, const_cast<char**>(argv.data()), nullptr,
                         GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
                         nullptr, &out, nullptr, &wait, &error);
  if (!ok) g_clear_error(&error);
  if (status) *status = ok && WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  std::string text = out ? out : "";
  g_free(out);
  return text;
}

// The zero-initialised address asks for port 0, so the kernel picks a free loopback port;
// getsockname reads it back before the socket is closed, leaving the port unheld when it is
// returned.
guint16 free_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  close(fd);
  return ntohs(a.sin_port);
}

// Connects once to a dotted-quad host; true only when the connection succeeds, and the socket is
// closed either way.
bool accepts(const char* host, guint16 port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  inet_pton(AF_INET, host, &a.sin_addr);
  a.sin_port = htons(port);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}

// Signal 0 only tests for the process; pid 0 or below would address process groups, so it is
// excluded. An exited child that has not been reaped still answers kill, so alive turning false
// also shows it was reaped.
bool alive(GPid pid) {
  return pid > 0 && kill(pid, 0) == 0;
}

// The default 0600 keeps the password file to its owner; the wrappers pass 0755 so they can be
// run.
void write_file(const std::string& path, const std::string& text, int mode = 0600) {
  std::ofstream(path) << text;
  g_chmod(path.c_str(), mode);
}

// A private sshd on 127.0.0.1 and 127.0.0.2 with its own host key and
// configuration, password authentication for a user it creates, and two
// wrappers that pin its host key for ssh and plink.
struct PrivateSshd {
  // Set from the first requirement found lacking; start then returns early with pid 0, which
  // NEED_SSHD reports.
  std::string missing;  // what the machine lacks for it, or empty
  std::string dir;
  std::string user;
  guint16 port = 0;
  GPid pid = 0;
  // Lets stop delete the user only when this run created it.
  bool user_made = false;
  std::string ssh_program, plink_program;

  // ASSERT_* here returns from start alone, not from any test; stop still removes whatever was
  // made, guided by dir, user_made and pid.
  void start() {
    // useradd and chpasswd need root.
    if (getuid() != 0) {
      missing = "root (to create the throwaway SSH user)";
      return;
    }
    // All six programs must be on PATH: ssh and sshpass, plink, ssh-keygen for keys and
    // fingerprints, useradd and chpasswd for the user.
    for (const char* program : {"ssh", "sshpass", "plink", "ssh-keygen", "useradd", "chpasswd"})
      if (!g_find_program_in_path(program)) {
        missing = program;
        return;
      }
    const char* sshd = "/usr/sbin/sshd";
    if (!g_file_test(sshd, G_FILE_TEST_IS_EXECUTABLE)) {
      missing = "/usr/sbin/sshd (openssh-server)";
      return;
    }
    GUniqueStr made(g_dir_make_tmp("tarvex-sshd-XXXXXX", nullptr));
    dir = made.get();
    g_chmod(dir.c_str(), 0755);
    std::string key = dir + "/host_key";
    int status = -1;
    // An ed25519 host key with an empty passphrase, so sshd reads it unattended.
    run_text({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", key}, &status);
    ASSERT_EQ(status, 0);

    // The pid in the name keeps parallel runs from sharing one account.
    user = "tvxtun" + std::to_string(getpid());
    // No home directory and a nologin shell: the account only logs in for -N forwards.
    run_text({"useradd", "-M", "-d", "/nonexistent", "-s", "/usr/sbin/nologin", user}, &status);
    ASSERT_EQ(status, 0) << "useradd " << user;
    user_made = true;
    write_file(dir + "/password", user + ":" + kSshPassword + "\n");
    // The path arrives as $1, a separate argument, so the shell string needs no quoting of dir;
    // the file holds "user:password" with the quoting password as it is.
    run_text({"sh", "-c", "chpasswd < \"$1\"", "sh", dir + "/password"}, &status);
    ASSERT_EQ(status, 0);
    // OpenSSH's sshd expects this directory to exist before it starts.
    g_mkdir_with_parents("/run/sshd", 0755);

    port = free_port();
    // Both loopback addresses, password logins only, only the new user, and local forwards
    // allowed; MaxStartups 50 leaves room for many logins at once.
    write_file(dir + "/sshd_config",
               "Port " + std::to_string(port) +
                   "\nListenAddress 127.0.0.1\nListenAddress 127.0.0.2\nHostKey " + key +
                   "\nPidFile none\nUsePAM no\nPasswordAuthentication yes\n"
                   "KbdInteractiveAuthentication no\nPubkeyAuthentication no\n"
                   "AuthorizedKeysFile none\nPermitRootLogin no\nAllowUsers " +
                   user +
                   "\nAllowTcpForwarding local\nStrictModes no\nX11Forwarding no\n"
                   "MaxStartups 50\n");
    // -D keeps sshd in the foreground, so pid is sshd itself; argv[4] is filled from config, which
    // stays alive until the spawn is done.
    const char* argv[] = {sshd, "-D", "-e", "-f", nullptr, nullptr};
    std::string config = dir + "/sshd_config";
    argv[4] = config.c_str();
    GError* error = nullptr;
    // The child is not reaped automatically, so stop can waitpid it.
    ASSERT_TRUE(g_spawn_async(nullptr, const_cast<char**>(argv), nullptr,
                              GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDOUT_TO_DEV_NULL |
                                          G_SPAWN_STDERR_TO_DEV_NULL),
                              nullptr, nullptr, &pid, &error))
        << error->message;
    // Polls up to 500 times at 10 ms, about five seconds, for sshd to listen.
    for (int i = 0; i < 500 && !accepts("127.0.0.1", port); ++i) g_usleep(10000);
    ASSERT_TRUE(accepts("127.0.0.1", port)) << "sshd did not listen";

    // The host key, pinned: ssh gets a known-hosts file, plink the fingerprint.
    std::string pub = run_text({"cat", key + ".pub"});
    // A .pub line reads "type blob comment"; only the first two fields go into known_hosts.
    std::istringstream fields(pub);
    std::string type, blob;
    fields >> type >> blob;
    // Bracketed "[host]:port" entries, because the port is not 22; one per address, since sshd
    // answers on both.
    write_file(dir + "/known_hosts", "[127.0.0.1]:" + std::to_string(port) + " " + type + " " +
                                         blob + "\n[127.0.0.2]:" + std::to_string(port) + " " +
                                         type + " " + blob + "\n");
    std::istringstream print(run_text({"ssh-keygen", "-l", "-E", "sha256", "-f", key + ".pub"}));
    std::string bits, fingerprint;
    // The first field of "ssh-keygen -l" output is the bit count and the second the SHA256
    // fingerprint that plink's -hostkey takes.
    print >> bits >> fingerprint;
    ssh_program = dir + "/ssh-pinned";
    // Only the private known_hosts is consulted, with strict checking, so an unknown key fails
    // instead of prompting; "$@" passes the connection's arguments through unchanged.
    write_file(ssh_program,
               "#!/bin/sh\nexec ssh -o UserKnownHostsFile=" + dir +
                   "/known_hosts -o GlobalKnownHostsFile=/dev/null -o StrictHostKeyChecking=yes "
                   "\"$@\"\n",
               0755);
    plink_program = dir + "/plink-pinned";
    write_file(plink_program, "#!/bin/sh\nexec plink -hostkey " + fingerprint + " \"$@\"\n", 0755);
  }

  // Each step is guarded and reset, so stop is harmless after a partial start or a second call.
  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      pid = 0;
    }
    if (user_made) {
      run_text({"userdel", user});
      user_made = false;
    }
    if (!dir.empty()) {
      run_text({"rm", "-rf", dir});
      dir.clear();
    }
  }
};

// Shared by the whole suite: created in SetUpTestSuite, deleted in TearDownTestSuite.
PrivateSshd* sshd = nullptr;

// Skips (or, under the test command, fails) from the test itself: a helper
// function would return only from itself and the test would go on.
#define NEED_SSHD()                                                                    \
  do {                                                                                 \
    TARVEX_NEED_TOOL(sshd->missing.empty(), "a private sshd needs " << sshd->missing); \
    ASSERT_GT(sshd->pid, 0) << "the private sshd did not start";                       \
  } while (0)

class RealTunnelTest : public tarvex::test::LogCaptureTest {
 protected:
  // One sshd for all tests; a start that stops early leaves missing or pid 0 behind for NEED_SSHD.
  static void SetUpTestSuite() {
    sshd = new PrivateSshd;
    sshd->start();
  }
  static void TearDownTestSuite() {
    sshd->stop();
    delete sshd;
    sshd = nullptr;
  }

  // Each test gets its own TDS server, scripted to call itself "A".
  void SetUp() override {
    LogCaptureTest::SetUp();
    dbtest::install_log_recorder();
    server_.start();
    script(server_, "A");
  }
  void TearDown() override {
    // Connections go first, so their tunnels end before the server they reach stops.
    connections_.clear();
    server_.stop();
    // Debug lines starting "provider:" are taken out of the captured logs before the base teardown
    // runs.
    for (const auto& record : tarvex::test::captured_logs())
      if (record.level == G_LOG_LEVEL_DEBUG && record.message.rfind("provider:", 0) == 0)
        tarvex::test::take_log(G_LOG_LEVEL_DEBUG, record.message);
    tarvex::test::drop_quiet_logs();
    dbtest::clear_log_lines();
    LogCaptureTest::TearDown();
  }

  // The reply to @@SERVERNAME tells which server a query reached: "A" for server_, "B" for the
  // second one.
  static void script(tds::Server& server, const std::string& name) {
    server.on_batch(kVersionQuery)
        .result({{"version", "sql_variant", true}})
        .row({"nvarchar(128):16.0.1000.6"});
    server.on_batch("SELECT @@SERVERNAME").result({{"", "nvarchar(40)"}}).row({name});
  }

  GRef<TarvexProvidersContractsServer> description(const char* host, guint16 port) {
    return dbtest::test_server("tunnel-1", host, port);
  }
  void over_ssh(TarvexProvidersContractsServer* s, const std::string& program) {
    tarvex_providers_contracts_server_set_ssh_using(s, TRUE);
    tarvex_providers_contracts_server_set_ssh_process(s, program.c_str());
    tarvex_providers_contracts_server_set_ssh_port(s, sshd->port);
    tarvex_providers_contracts_server_set_ssh_username(s, sshd->user.c_str());
    tarvex_providers_contracts_server_set_ssh_password(s, kSshPassword);
  }

  // Connections are kept in connections_, so they live until TearDown or until a test clears the
  // list.
  IConnection* new_connection() {
    connections_.push_back(adoptGRef(tarvex_brevane_supports_database_sql_server_connection_new()));
    return TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(connections_.back().get());
  }

  // A failure comes back as text beginning "error: ", so the EXPECT_EQ that compares the name
  // prints the error.
  static std::string server_name(IConnection* c) {
    GUniqueError error;
    auto value = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_scalar(
        c, "SELECT @@SERVERNAME", 0, error.out()));
    if (!value) return std::string("error: ") + (error ? error->message : "none");
    return value_text(value.get());
  }

  // Returns the tunnel's process id, 0 when there is none, and writes the local port when port is
  // not null.
  static GPid tunnel_of(IConnection* c, guint16* port) {
    return tarvex::testing::connection_tunnel(TARVEX_BREVANE_SUPPORTS_DATABASE_CONNECTION_IMPL(c),
                                              port);
  }

  // Opens, queries, closes; the tunnel program is gone after the close.
  void open_query_close(TarvexProvidersContractsServer* s) {
    IConnection* c = new_connection();
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_open(c, s, nullptr, error.out());
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_status(c),
              TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Opened);
    EXPECT_EQ(server_name(c), "A");
    guint16 port = 0;
    // The tunnel must exist while the connection is open, be a live process and accept on its
    // local port.
    GPid pid = tunnel_of(c, &port);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(alive(pid));
    EXPECT_TRUE(accepts("127.0.0.1", port));
    tarvex_brevane_contracts_database_iconnection_close(c, error.out());
    EXPECT_FALSE(error);
    // After close the connection holds no tunnel and the process is gone.
    EXPECT_EQ(tunnel_of(c, nullptr), 0);
    EXPECT_FALSE(alive(pid));
    // Waits up to 100 × 20 ms, about two seconds, for the listener to disappear.
    for (int i = 0; i < 100 && accepts("127.0.0.1", port); ++i) g_usleep(20000);
    EXPECT_FALSE(accepts("127.0.0.1", port)) << "the tunnel still forwards after close";
    // Exactly one login: the query ran over the session the open made.
    EXPECT_EQ(server_.logins().size(), 1u);
  }

  tds::Server server_;
  std::vector<GRef<TarvexBrevaneSupportsDatabaseSQLServerConnection>> connections_;
};

TEST_F(RealTunnelTest, SshThroughSshpass) {
  NEED_SSHD();
  auto s = description("127.0.0.1", server_.port());
  over_ssh(s.get(), sshd->ssh_program);
  open_query_close(s.get());
}

TEST_F(RealTunnelTest, Plink) {
  NEED_SSHD();
  auto s = description("127.0.0.1", server_.port());
  over_ssh(s.get(), sshd->plink_program);
  open_query_close(s.get());
}

TEST_F(RealTunnelTest, AsyncOpenThroughSsh) {
  NEED_SSHD();
  auto s = description("127.0.0.1", server_.port());
  over_ssh(s.get(), sshd->ssh_program);
  // Async open through the ssh wrapper, counting "opened" signals and loop turns.
  IConnection* c = new_connection();
  int opened = 0;
  // The unary + turns the captureless lambda into a plain function pointer for G_CALLBACK.
  g_signal_connect(c, "opened", G_CALLBACK(+[](IConnection*, IConnection*, gpointer data) {
                     ++*static_cast<int*>(data);
                   }),
                   &opened);
  int ticks = 0;
  // Ticks every 10 ms while the open runs; a count above zero shows the loop was not blocked.
  guint timeout = g_timeout_add(
      10,
      [](gpointer data) -> gboolean {
        ++*static_cast<int*>(data);
        return G_SOURCE_CONTINUE;
      },
      &ticks);
  Completion done;
  tarvex_brevane_contracts_database_iconnection_open_async(c, s.get(), nullptr,
                                                           Completion::callback, &done);
  ASSERT_TRUE(dbtest::run_until_done(done, 60));
  g_source_remove(timeout);
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open_finish(c, done.result.get(), error.out());
  ASSERT_FALSE(error) << error->message;
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(server_name(c), "A");
  // The loop turned while ssh logged in.
  EXPECT_GT(ticks, 0);
  // Finalisation ends the tunnel program too.
  GPid pid = tunnel_of(c, nullptr);
  ASSERT_GT(pid, 0);
  done.result = nullptr;  // the task holds its source object
  // Dropping the last reference finalises the connection, which must end its tunnel process.
  connections_.clear();
  EXPECT_FALSE(alive(pid));
}

TEST_F(RealTunnelTest, AWrongSshPasswordIsAnOpenError) {
  NEED_SSHD();
  auto s = description("127.0.0.1", server_.port());
  over_ssh(s.get(), sshd->ssh_program);
  // sshd refuses this password and the client exits before any forward exists.
  tarvex_providers_contracts_server_set_ssh_password(s.get(), "wrong");
  IConnection* c = new_connection();
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(c, s.get(), nullptr, error.out());
  ASSERT_TRUE(error);
  EXPECT_STREQ(g_quark_to_string(error->domain), "default");
  // "ended before": the tunnel program exited before the tunnel was ready.
  EXPECT_NE(std::string(error->message).find("ended before"), std::string::npos) << error->message;
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_status(c),
            TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown);
  // Nothing reached the TDS server.
  EXPECT_TRUE(server_.logins().empty());
  // The same through plink.
  over_ssh(s.get(), sshd->plink_program);
  tarvex_providers_contracts_server_set_ssh_password(s.get(), "wrong");
  // The same connection is opened again after its failed open, now through plink.
  tarvex_brevane_contracts_database_iconnection_open(c, s.get(), nullptr, error.out());
  ASSERT_TRUE(error);
  EXPECT_NE(std::string(error->message).find("ended before"), std::string::npos) << error->message;
}

TEST_F(RealTunnelTest, TwoTunnelledServersOnTheSamePortEachReachTheirOwn) {
  NEED_SSHD();
  tds::Server other;
  std::string refused;
  try {
    // A second TDS server on the same port but at 127.0.0.2.
    other.start(server_.port(), "127.0.0.2");
  } catch (const std::exception& e) {
    refused = e.what();
  }
  TARVEX_NEED_TOOL(refused.empty(), "a second loopback address, 127.0.0.2: " << refused);
  script(other, "B");
  auto a = description("127.0.0.1", server_.port());
  auto b = description("127.0.0.2", server_.port());
  over_ssh(a.get(), sshd->ssh_program);
  // One through ssh and one through plink, so both clients run side by side.
  over_ssh(b.get(), sshd->plink_program);
  IConnection* ca = new_connection();
  IConnection* cb = new_connection();
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(ca, a.get(), nullptr, error.out());
  ASSERT_FALSE(error) << error->message;
  tarvex_brevane_contracts_database_iconnection_open(cb, b.get(), nullptr, error.out());
  ASSERT_FALSE(error) << error->message;
  EXPECT_EQ(server_name(ca), "A");
  EXPECT_EQ(server_name(cb), "B");
  // Each server saw exactly one login, so neither tunnel went to the other address.
  EXPECT_EQ(server_.logins().size(), 1u);
  EXPECT_EQ(other.logins().size(), 1u);
  guint16 pa = 0, pb = 0;
  tunnel_of(ca, &pa);
  tunnel_of(cb, &pb);
  // Each tunnel has its own local port.
  EXPECT_NE(pa, pb);
  connections_.clear();
  other.stop();
}

TEST_F(RealTunnelTest, WstunnelStandInOnThePath) {
  const char* records = g_getenv("TARVEX_WSTUNNEL_RECORDS");
  GUniqueStr found(g_find_program_in_path("wstunnel"));
  TARVEX_NEED_TOOL(records && found, "the wstunnel stand-in on PATH (meson test puts it there)");
  std::string record =
      std::string(records) + "/127.0.0.1-" + std::to_string(server_.port()) + ".args";
  // Removed first, so a record left by an earlier run cannot pass the check.
  g_unlink(record.c_str());
  auto s = description("127.0.0.1", server_.port());
  tarvex_providers_contracts_server_set_http_using(s.get(), TRUE);
  tarvex_providers_contracts_server_set_http_host(s.get(), "gw.example");
  tarvex_providers_contracts_server_set_http_port(s.get(), 8080);
  IConnection* c = new_connection();
  // Asynchronously: the asynchronous open starts the HTTP tunnel as well.
  Completion done;
  tarvex_brevane_contracts_database_iconnection_open_async(c, s.get(), nullptr,
                                                           Completion::callback, &done);
  ASSERT_TRUE(dbtest::run_until_done(done));
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open_finish(c, done.result.get(), error.out());
  ASSERT_FALSE(error) << error->message;
  EXPECT_EQ(server_name(c), "A");
  guint16 port = 0;
  GPid pid = tunnel_of(c, &port);
  Strings args;
  std::ifstream in(record);
  for (std::string line; std::getline(in, line);) args.push_back(line);
  // Five lines: the program path and four arguments; the path is left out of the comparison.
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(Strings(args.begin() + 1, args.end()),
            (Strings{"client", "-L",
                     "tcp://127.0.0.1:" + std::to_string(port) +
                         ":127.0.0.1:" + std::to_string(server_.port()),
                     "http://gw.example:8080"}));
  tarvex_brevane_contracts_database_iconnection_close(c, error.out());
  EXPECT_FALSE(alive(pid));
}

// The SSH client logs in to the SSH host named, and forwards from there to
// the database host and port: the stand-in records what it was asked and
// joins the local port to the forward's target itself.
TEST_F(RealTunnelTest, PlinkStandInGoesToTheNamedSshHost) {
  const char* records = g_getenv("TARVEX_WSTUNNEL_RECORDS");
  GUniqueStr found(g_find_program_in_path("plink-stand-in"));
  TARVEX_NEED_TOOL(records && found, "the plink stand-in on PATH (meson test puts it there)");
  std::string record =
      std::string(records) + "/127.0.0.1-" + std::to_string(server_.port()) + ".args";
  // Two passes: a named SSH host, then an empty one, which falls back to the database host
  // 127.0.0.1.
  for (const char* ssh_host : {"bastion.example", ""}) {
    SCOPED_TRACE(ssh_host);
    g_unlink(record.c_str());
    auto s = description("127.0.0.1", server_.port());
    tarvex_providers_contracts_server_set_ssh_using(s.get(), TRUE);
    tarvex_providers_contracts_server_set_ssh_process(s.get(), found.get());
    tarvex_providers_contracts_server_set_ssh_host(s.get(), ssh_host);
    tarvex_providers_contracts_server_set_ssh_port(s.get(), 2222);
    tarvex_providers_contracts_server_set_ssh_username(s.get(), "tunnel user");
    tarvex_providers_contracts_server_set_ssh_password(s.get(), kSshPassword);
    IConnection* c = new_connection();
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_open(c, s.get(), nullptr, error.out());
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(server_name(c), "A");
    guint16 port = 0;
    GPid pid = tunnel_of(c, &port);
    Strings args;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) args.push_back(line);
    // Twelve lines: the program path and the eleven arguments compared below.
    ASSERT_EQ(args.size(), 12u);
    EXPECT_EQ(args[0], found.get());
    EXPECT_EQ(
        Strings(args.begin() + 1, args.end()),
        (Strings{
            "-batch", "-N", "-P", "2222", "-l", "tunnel user", "-pwfile", "/dev/fd/3", "-L",
            "127.0.0.1:" + std::to_string(port) + ":127.0.0.1:" + std::to_string(server_.port()),
            *ssh_host ? ssh_host : "127.0.0.1"}));
    tarvex_brevane_contracts_database_iconnection_close(c, error.out());
    EXPECT_FALSE(alive(pid));
  }
  // One login per pass.
  EXPECT_EQ(server_.logins().size(), 2u);
}

TEST_F(RealTunnelTest, AProgramNotOnThePathGivesTheSpawnError) {
  auto s = description("127.0.0.1", server_.port());
  tarvex_providers_contracts_server_set_http_using(s.get(), TRUE);
  // A program that is on no PATH.
  tarvex_providers_contracts_server_set_http_process(s.get(), "tarvex-no-such-wstunnel");
  IConnection* c = new_connection();
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_open(c, s.get(), nullptr, error.out());
  ASSERT_TRUE(error);
  // The spawn's own GSpawnError reaches the caller; the status stays Unknown and no login happens.
  EXPECT_EQ(error->domain, G_SPAWN_ERROR);
  EXPECT_EQ(tarvex_brevane_contracts_database_iconnection_get_status(c),
            TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown);
  EXPECT_TRUE(server_.logins().empty());
}

}  // namespace
