// A scripted TDS 7.1-7.4 server on the loopback interface: the real peer of
// every test that talks to SQL Server through FreeTDS db-lib.
//
//   tarvex::test::tds::Server server;
//   server.on_batch("SELECT id, name FROM dbo.T")
//       .result({{"id", "int"}, {"name", "nvarchar(40)", true}})
//       .row({"1", "one"})
//       .row({"2", std::nullopt});
//   server.start();
//   ... dbopen(login, server.address().c_str()) ...
//   EXPECT_EQ(server.batch_texts().back(), "SELECT id, name FROM dbo.T");
//
// Cells are written as text and decoded by the column type (see README.md);
// std::nullopt is NULL. A batch no rule matches is answered with an error
// naming it. Rules added later win over earlier ones.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/tds-ddl.h"
#include "tests/support/tds-session.h"
#include "tests/support/tds-tables.h"
#include "tests/support/tds-tls.h"
#include "tests/support/tds-types.h"

namespace tarvex::test::tds {

using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;

// A result column: its name, its SQL type ("int", "decimal(18,4)",
// "nvarchar(max)", "datetime2(3)", ...) and whether it is nullable.
struct Column {
  std::string name;
  std::string type;
  bool nullable = false;
  // char, varchar, text and their national kinds: the collation sent with
  // the column ("Cyrillic_General_CI_AS"); a single-byte text's cells go in
  // its code page. Empty: SQL_Latin1_General_CP1_CI_AS.
  std::string collation;
  // COLMETADATA's marks of a table's column (tds-types.h, ColumnSpec).
  bool identity = false;
  bool computed = false;
  bool row_version = false;  // type binary(8), user type timestamp
};

// A server message (INFO or ERROR token).
struct ServerMessage {
  int32_t number = 0;
  uint8_t state = 1;
  uint8_t severity = 0;  // above 10: sent as ERROR, else as INFO
  std::string text;
  std::string procedure;
  int32_t line = 1;
  // Sent as an ERROR token whatever the severity (SQL Server itself sends
  // severities of 10 and less as INFO).
  bool error_token = false;
};

// What a client sent in its LOGIN7 and how the server answered it.
struct LoginRecord {
  int connection = 0;
  std::string user;
  std::string password;  // de-obfuscated
  std::string database;
  std::string app_name;
  std::string host_name;
  std::string server_name;
  std::string language;
  std::string library;
  uint32_t tds_version = 0;         // as the client asked, kTds74 etc.
  uint32_t negotiated_version = 0;  // as the server acknowledged it
  uint32_t packet_size = 0;         // as the client asked
  bool accepted = false;
  bool encrypted = false;  // the LOGIN7 arrived inside TLS
  std::string version_text() const { return tds_version_text(tds_version); }
};

struct ReceivedBatch {
  int connection = 0;
  std::string text;
  bool scripted = false;   // false: no rule matched, an error was sent
  bool encrypted = false;  // arrived inside TLS
  // Made only of SET statements of session options (TEXTSIZE, ANSI_NULLS,
  // ...), such as the batch a client sends right after its login.
  bool session = false;
};

namespace detail {
struct Item {
  enum Kind {
    ResultStart,
    Row,
    ResultEnd,
    RowCount,
    Done,
    Message,
    Delay,
    Drop,
    UseDatabase,
    Generate,
    // Broken peers: a TCP reset, a DONE with only the error flag, bytes
    // written as they are, a packet header with an impossible length.
    Reset,
    DoneError,
    Raw,
    BadPacket
  };
  Kind kind = Done;
  std::vector<ColumnSpec> columns;  // ResultStart, Generate
  std::vector<Value> cells;         // Row
  uint64_t count = 0;               // RowCount; Generate: rows
  bool with_count = true;           // ResultEnd
  bool in_proc = false;             // ResultEnd: a trigger's result, ended by DONEINPROC
  ServerMessage message;            // Message
  std::chrono::milliseconds delay{0};
  std::string name;   // UseDatabase; Raw: the bytes
  bool more = false;  // set when planned: a later DONE follows
};
}  // namespace detail

// The reply to one batch: statements, each ending in a DONE token. Messages
// and delays go where they are added: before a result, between its rows,
// after its rows (before its DONE) or after a statement. Throws
// std::invalid_argument for a bad type or cell and std::logic_error for a
// row without an open result.
class Reply {
 public:
  // Starts a result set (COLMETADATA); rows follow.
  Reply& result(const std::vector<Column>& columns);
  Reply& row(const Row& cells);
  Reply& rows(const std::vector<Row>& rows);
  // The open result set's DONE carries no row count (as under SET NOCOUNT ON).
  Reply& without_count();
  // Ends the open result set (its DONE); later messages belong to the next statement.
  Reply& end_result();
  // A result of `rows` generated rows (deterministic, streamed; see README.md).
  Reply& generate(uint64_t rows, const std::vector<Column>& columns);
  // A statement without a result: DONE with this row count.
  Reply& row_count(uint64_t count);
  // A statement without a result and without a count.
  Reply& done();
  Reply& info(int32_t number, std::string text, uint8_t severity = 0);
  Reply& error(int32_t number, uint8_t severity, std::string text);
  Reply& message(const ServerMessage& message);
  // Waits before sending what follows; an attention ends the wait.
  Reply& delay(std::chrono::milliseconds ms);
  // Sends what came before, then closes the connection.
  Reply& drop();
  // Changes the database (ENVCHANGE and message 5701), as USE does.
  Reply& use_database(std::string name);

  // Broken peers (what a client must survive).
  // Sends what came before, then closes the connection with a TCP reset.
  Reply& reset();
  // A statement ending in a DONE with the error flag and no ERROR token.
  Reply& done_error();
  // An ERROR token whatever the severity (also 10 and less).
  Reply& error_token(int32_t number, uint8_t severity, std::string text);
  // Bytes put into the token stream as they are (a malformed token; follow
  // it with drop() or reset() when it leaves the stream unfinished).
  Reply& raw(std::string bytes);
  // Sends what came before, then a packet header whose length is below the
  // header's own size, and closes the connection.
  Reply& bad_packet();

  const std::vector<detail::Item>& items() const { return items_; }

 protected:
  void close_result();
  std::vector<detail::Item> items_;
  std::vector<ColumnSpec> open_columns_;
  bool result_open_ = false;
};

class Rule : public Reply {
 public:
  enum class Match { Exact, Pattern };
  Rule(Match match, std::string text);
  ~Rule();
  Rule(const Rule&) = delete;
  Rule& operator=(const Rule&) = delete;

  // Answers at most `n` batches; afterwards the rule is skipped.
  Rule& times(int n);

  // The builder calls of Reply, returning the rule for chaining.
  Rule& result(const std::vector<Column>& c) {
    Reply::result(c);
    return *this;
  }
  Rule& row(const Row& r) {
    Reply::row(r);
    return *this;
  }
  Rule& rows(const std::vector<Row>& r) {
    Reply::rows(r);
    return *this;
  }
  Rule& without_count() {
    Reply::without_count();
    return *this;
  }
  Rule& end_result() {
    Reply::end_result();
    return *this;
  }
  Rule& generate(uint64_t n, const std::vector<Column>& c) {
    Reply::generate(n, c);
    return *this;
  }
  Rule& row_count(uint64_t n) {
    Reply::row_count(n);
    return *this;
  }
  Rule& done() {
    Reply::done();
    return *this;
  }
  Rule& info(int32_t n, std::string t, uint8_t s = 0) {
    Reply::info(n, std::move(t), s);
    return *this;
  }
  Rule& error(int32_t n, uint8_t s, std::string t) {
    Reply::error(n, s, std::move(t));
    return *this;
  }
  Rule& message(const ServerMessage& m) {
    Reply::message(m);
    return *this;
  }
  Rule& delay(std::chrono::milliseconds ms) {
    Reply::delay(ms);
    return *this;
  }
  Rule& drop() {
    Reply::drop();
    return *this;
  }
  Rule& use_database(std::string n) {
    Reply::use_database(std::move(n));
    return *this;
  }
  Rule& reset() {
    Reply::reset();
    return *this;
  }
  Rule& done_error() {
    Reply::done_error();
    return *this;
  }
  Rule& error_token(int32_t n, uint8_t s, std::string t) {
    Reply::error_token(n, s, std::move(t));
    return *this;
  }
  Rule& raw(std::string bytes) {
    Reply::raw(std::move(bytes));
    return *this;
  }
  Rule& bad_packet() {
    Reply::bad_packet();
    return *this;
  }

  bool matches(std::string_view batch) const;
  bool exact() const { return match_ == Match::Exact; }
  // Takes one use; false when the rule is used up.
  bool take();
  // The items to send: result sets closed, a final DONE added, `more` set.
  std::vector<detail::Item> plan() const;

 private:
  struct Matcher;
  Match match_;
  std::string text_;
  std::unique_ptr<Matcher> matcher_;
  int remaining_ = -1;
};

struct ServerOptions {
  uint32_t max_tds_version = kTds74;  // the highest version acknowledged
  std::string server_name = "TARVEXTEST";
  std::string default_database = "master";  // when the login names none
  std::string language = "us_english";
  uint32_t packet_size = 0;  // 0: the size the client asks for
  size_t split_packets = 0;  // > 0: reply packets carry at most this many data bytes
  uint16_t first_spid = 51;
  // The pre-login's encryption answer (tds-tls.h) and the PEM files the
  // TLS handshake uses.
  Encryption encryption = Encryption::NotSupported;
  std::string tls_certificate_file;
  std::string tls_key_file;
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Server {
 public:
  Server();
  explicit Server(ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Listens on `host` at `port` (0: an ephemeral port); throws std::runtime_error.
  void start(uint16_t port = 0, const std::string& host = "127.0.0.1");
  // Closes every connection and joins every thread; also done by the destructor.
  void stop();
  // Waits until every connection made so far (accepted or still queued for
  // accepting) has ended (its client closed it), so that what they saw is
  // all recorded.
  void wait_connections_ended();
  bool running() const;
  uint16_t port() const;
  // "127.0.0.1:PORT", the server name dbopen takes.
  std::string address() const;

  // Options apply to connections that log in afterwards.
  void set_options(const ServerOptions& options);
  ServerOptions options() const;
  void set_max_tds_version(uint32_t version);
  void set_split_packets(size_t bytes);
  // Accepted credentials; while none is added every login is accepted.
  void add_login(std::string user, std::string password);
  // The default language of login `user` (a name or alias language_named
  // knows, tds-language.h): its sessions start in it when the client's
  // login names no language (with_freetds_language("")), as a login that
  // names one starts in that one. Throws std::invalid_argument for a language
  // the server does not know.
  void set_login_language(const std::string& user, std::string_view language);
  // Databases a login may name; while none is added any name is accepted.
  void add_database(std::string name);
  // Every login fails with error 18456.
  void set_login_failure(bool fail);

  // Keeps a table's rows (tds-tables.h): a batch naming a kept table is
  // answered from them, unless a rule added after the table matches it.
  // Throws std::invalid_argument for a bad declaration.
  void keep_table(const KeptTable& table);
  // The kept table's rows in key order, as cell texts; throws
  // std::invalid_argument when no such table is kept.
  std::vector<Row> kept_rows(const std::string& schema, const std::string& name) const;
  // The batches the kept tables answered.
  size_t kept_batches() const;
  // The next `times` (-1: every one) INSERT, UPDATE or DELETE on a kept
  // table whose text holds `needle` waits `wait` before it runs, the reply
  // so far sent: a client's attention meanwhile (a db-lib timeout) stops
  // the batch there, the statement undone, no CATCH run, the transaction
  // open (rolled back under XACT_ABORT ON), acknowledged with DONE (ATTN).
  // Without one the statement runs and the batch goes on.
  void hold_kept_statement(std::string needle, std::chrono::milliseconds wait, int times = -1);
  // The same statements fail as they compile with 208 "Invalid object
  // name", as after the table was dropped: no CATCH sees it, the batch
  // ends and its transaction stays open, XACT_ABORT or not.
  void fail_kept_statement(std::string needle, int times = -1);
  // A kept table's triggers and whether each is enabled now, in the order
  // declared; throws std::invalid_argument when no such table is kept.
  std::vector<std::pair<std::string, bool>> kept_triggers(const std::string& schema,
                                                          const std::string& name) const;
  // Whether the trigger is enabled; throws std::invalid_argument when there
  // is no such table or trigger.
  bool kept_trigger_enabled(const std::string& schema, const std::string& name,
                            const std::string& trigger) const;
  // A view, procedure, function or trigger kept beside the tables
  // (tds-ddl.h): DDL on it runs as SQL Server runs it.
  void keep_module(const KeptModule& module);
  std::optional<KeptModule> kept_module(const std::string& schema, const std::string& name) const;
  // A kept table's structure as DDL left it, with its rows in key order;
  // none when no such table is kept (a DROP TABLE removes it).
  std::optional<KeptTable> kept_table(const std::string& schema, const std::string& name) const;

  Rule& on_batch(std::string exact_text);  // the batch text, compared without surrounding blanks
  Rule& on_pattern(std::string regex);     // a GRegex found anywhere in the batch
  void clear_rules();

  // Reads a script (README.md); throws ScriptError naming the line.
  void load_script(std::string_view text);
  void load_script_file(const std::string& path);

  std::vector<ReceivedBatch> batches() const;
  std::vector<std::string> batch_texts() const;
  // batch_texts() without the batches made only of session SET statements:
  // what a client asked beyond setting up its sessions.
  std::vector<std::string> query_texts() const;
  std::vector<LoginRecord> logins() const;
  size_t attention_count() const;
  size_t connection_count() const;
  // Connections accepted (or still queued for accepting) that neither side
  // has closed yet: a client that gives up a login must end its connection.
  size_t open_connections() const;
  void clear_history();
  // INSERT, UPDATE, DELETE and MERGE on this table ("dbo.T", "[dbo].[T]"
  // or "T" for any schema) fail with error 1934 while the session's options
  // are not those an index with a WHERE clause needs; CREATE INDEX ... WHERE
  // on any table fails so whether or not a table is added.
  void add_filtered_index(std::string table);
  // The session state of a connection (numbered as in batches() and
  // logins()), as it stands after its last batch; kept after it closes.
  std::optional<SessionState> session(int connection) const;
  // The session of the connection that logged in last (a new session's
  // state when none did).
  SessionState last_session() const;

  // Called on a connection's thread for every batch received.
  void set_batch_observer(std::function<void(const ReceivedBatch&)> observer);
  // Every TLS handshake, whether it completed or not.
  std::vector<TlsRecord> tls_handshakes() const;
  // Called on a connection's thread when a handshake ends, while the client
  // still waits in its login.
  void set_tls_observer(std::function<void(const TlsRecord&)> observer);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// Points FreeTDS at a private configuration with "client charset = UTF-8"
// (without it non-ASCII text arrives in the server's code page) unless
// FREETDSCONF is already set. Call before dbinit; the file is removed at exit.
void use_private_freetds_conf();
// Runs `logins` (a fixture's set-up that logs in) with "timeout = N" in
// that configuration: the query timeout db-lib takes for those logins when
// the program sets none, as a user's freetds.conf gives it. False, with
// nothing run, when FREETDSCONF named a file of the caller's own.
bool with_freetds_timeout(int seconds, const std::function<void()>& logins);
// Runs `logins` with "language = LANGUAGE" in that configuration: the
// language db-lib's logins name (db-lib names us_english unless told). An
// empty one names none, and the server takes the login's default language.
// False, with nothing run, when FREETDSCONF named a file of the caller's
// own.
bool with_freetds_language(const std::string& language, const std::function<void()>& logins);

}  // namespace tarvex::test::tds
