/*
 * Runs a TDS server for tests on loopback sockets. Reply and Rule build lists of reply items.
 * Server keeps the rules, kept tables, logins and history in a State guarded by `mutex`. An
 * acceptor thread hands each accepted socket to a worker thread that runs Connection::run, which
 * walks through prelogin, login and batches. A batch is matched against rules from newest to
 * oldest, then the kept tables, then the session's own statements. The chosen plan is then encoded
 * into reply packets. stop() wakes every wait through an eventfd and joins all threads.
 */
#include "tests/support/tds-server.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include "tests/support/tds-tables-private.h"
#include "tests/support/tds-wire.h"

namespace tarvex::test::tds {

// ------------------------------------------------------------------ Reply

namespace {

// Copies identity, computed and row_version by hand because column_spec takes only name, type,
// nullability and collation. An empty list is rejected after the loop.
std::vector<ColumnSpec> column_specs(const std::vector<Column>& columns) {
  std::vector<ColumnSpec> out;
  out.reserve(columns.size());
  for (const auto& c : columns) {
    out.push_back(column_spec(c.name, c.type, c.nullable, c.collation));
    out.back().identity = c.identity;
    out.back().computed = c.computed;
    out.back().row_version = c.row_version;
  }
  if (out.empty()) throw std::invalid_argument("a result needs at least one column");
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && g_ascii_isspace(s.front())) s.remove_prefix(1);
  while (!s.empty() && g_ascii_isspace(s.back())) s.remove_suffix(1);
  return s;
}

bool ends_statement(detail::Item::Kind k) {
  using K = detail::Item;
  // Each of these kinds writes a DONE token in put_items, so plan() treats them as statement ends
  // and links them with the `more` flag.
  return k == K::ResultEnd || k == K::RowCount || k == K::Done || k == K::Generate ||
         k == K::DoneError;
}

// Items after which nothing more is sent on the connection.
bool ends_connection(detail::Item::Kind k) {
  using K = detail::Item;
  // put_items returns Closed at each of these kinds.
  return k == K::Drop || k == K::Reset || k == K::BadPacket;
}

}  // namespace

// Does nothing when no result is open, so callers may close unconditionally.
void Reply::close_result() {
  if (!result_open_) return;
  detail::Item it;
  it.kind = detail::Item::ResultEnd;
  items_.push_back(std::move(it));
  result_open_ = false;
}

Reply& Reply::result(const std::vector<Column>& columns) {
  // The specs are built before the open result is closed, so a bad column list throws without
  // ending the previous result.
  auto specs = column_specs(columns);
  close_result();
  detail::Item it;
  it.kind = detail::Item::ResultStart;
  it.columns = specs;
  items_.push_back(std::move(it));
  open_columns_ = std::move(specs);
  result_open_ = true;
  return *this;
}

Reply& Reply::row(const Row& cells) {
  if (!result_open_) throw std::logic_error("row() without an open result");
  // Example: three cells for a two-column result fail with "a row of 3 cells for 2 columns".
  if (cells.size() != open_columns_.size())
    throw std::invalid_argument("a row of " + std::to_string(cells.size()) + " cells for " +
                                std::to_string(open_columns_.size()) + " columns");
  detail::Item it;
  it.kind = detail::Item::Row;
  it.cells.reserve(cells.size());
  for (size_t k = 0; k < cells.size(); k++) {
    const ColumnSpec& col = open_columns_[k];
    // An empty optional is NULL and is allowed only in a nullable column. Other cells are parsed
    // by the column's type.
    if (!cells[k]) {
      if (!col.nullable)
        throw std::invalid_argument("NULL in column \"" + col.name + "\", which is not nullable");
      it.cells.emplace_back();
    } else {
      it.cells.push_back(parse_value(col.type, *cells[k]));
    }
  }
  items_.push_back(std::move(it));
  return *this;
}

Reply& Reply::rows(const std::vector<Row>& rows) {
  // Stops at the first failing row. The rows before it stay added.
  for (const auto& r : rows) row(r);
  return *this;
}

Reply& Reply::without_count() {
  if (!result_open_) throw std::logic_error("without_count() without an open result");
  // close_result() has just appended the ResultEnd, so back() is that item. Clearing with_count
  // drops the count flag from its DONE.
  close_result();
  items_.back().with_count = false;
  return *this;
}

Reply& Reply::end_result() {
  close_result();
  return *this;
}

// Stores only the row count. The rows are made at send time, and no result is left open, so a
// later row() fails.
Reply& Reply::generate(uint64_t rows, const std::vector<Column>& columns) {
  auto specs = column_specs(columns);
  close_result();
  detail::Item it;
  it.kind = detail::Item::Generate;
  it.columns = std::move(specs);
  it.count = rows;
  items_.push_back(std::move(it));
  return *this;
}

Reply& Reply::row_count(uint64_t count) {
  close_result();
  detail::Item it;
  it.kind = detail::Item::RowCount;
  it.count = count;
  items_.push_back(std::move(it));
  return *this;
}

Reply& Reply::done() {
  close_result();
  detail::Item it;
  it.kind = detail::Item::Done;
  items_.push_back(std::move(it));
  return *this;
}

Reply& Reply::info(int32_t number, std::string text, uint8_t severity) {
  ServerMessage m;
  m.number = number;
  m.severity = severity;
  m.text = std::move(text);
  return message(m);
}

Reply& Reply::error(int32_t number, uint8_t severity, std::string text) {
  ServerMessage m;
  m.number = number;
  m.severity = severity;
  m.text = std::move(text);
  return message(m);
}

// Does not close an open result, so a message can sit between the rows of a result.
Reply& Reply::message(const ServerMessage& message) {
  detail::Item it;
  it.kind = detail::Item::Message;
  it.message = message;
  items_.push_back(std::move(it));
  return *this;
}

Reply& Reply::delay(std::chrono::milliseconds ms) {
  detail::Item it;
  it.kind = detail::Item::Delay;
  it.delay = ms;
  items_.push_back(std::move(it));
  return *this;
}

Reply& Reply::drop() {
  detail::Item it;
  it.kind = detail::Item::Drop;
  items_.push_back(std::move(it));
  return *this;
}

Reply& Reply::use_database(std::string name) {
  detail::Item it;
  it.kind = detail::Item::UseDatabase;
  it.name = std::move(name);
  items_.push_back(std::move(it));
  return *this;
}

Reply& Reply::reset() {
  detail::Item it;
  it.kind = detail::Item::Reset;
  items_.push_back(std::move(it));
  return *this;
}

Reply& Reply::done_error() {
  close_result();
  detail::Item it;
  it.kind = detail::Item::DoneError;
  items_.push_back(std::move(it));
  return *this;
}

Reply& Reply::error_token(int32_t number, uint8_t severity, std::string text) {
  ServerMessage m;
  m.number = number;
  m.severity = severity;
  m.text = std::move(text);
  m.error_token = true;
  return message(m);
}

// The bytes ride in `name`, and put_items writes them verbatim.
Reply& Reply::raw(std::string bytes) {
  detail::Item it;
  it.kind = detail::Item::Raw;
  it.name = std::move(bytes);
  items_.push_back(std::move(it));
  return *this;
}

Reply& Reply::bad_packet() {
  detail::Item it;
  it.kind = detail::Item::BadPacket;
  items_.push_back(std::move(it));
  return *this;
}

// ------------------------------------------------------------------- Rule

struct Rule::Matcher {
  // Owns the compiled GRegex for a pattern rule. The destructor drops its reference.
  GRegex* regex = nullptr;
  ~Matcher() {
    if (regex) g_regex_unref(regex);
  }
};

Rule::Rule(Match match, std::string text)
    : match_(match), text_(std::move(text)), matcher_(new Matcher) {
  // DOTALL lets . cross newlines and MULTILINE lets ^ and $ match at each line of a multi-line
  // batch. A bad pattern throws with GLib's reason.
  if (match_ == Match::Pattern) {
    GError* error = nullptr;
    matcher_->regex =
        g_regex_new(text_.c_str(), GRegexCompileFlags(G_REGEX_DOTALL | G_REGEX_MULTILINE),
                    GRegexMatchFlags(0), &error);
    if (!matcher_->regex) {
      std::string why = error ? error->message : "bad pattern";
      g_clear_error(&error);
      throw std::invalid_argument("bad pattern \"" + text_ + "\": " + why);
    }
  }
}

Rule::~Rule() = default;

// n = 0 disables the rule. A negative n is never counted down by take(), so the rule answers any
// number of batches. n > 0 answers n batches.
Rule& Rule::times(int n) {
  remaining_ = n;
  return *this;
}

bool Rule::matches(std::string_view batch) const {
  if (remaining_ == 0) return false;
  // Exact rules ignore leading and trailing whitespace on both sides. Patterns are searched
  // unanchored unless they anchor themselves. The copy gives g_regex_match a NUL-terminated
  // string.
  if (match_ == Match::Exact) return trim(batch) == trim(text_);
  std::string s(batch);
  return g_regex_match(matcher_->regex, s.c_str(), GRegexMatchFlags(0), nullptr);
}

// Uses up one answer. matches() already returns false at 0; this check keeps take() from counting
// a disabled rule.
bool Rule::take() {
  if (remaining_ == 0) return false;
  if (remaining_ > 0) remaining_--;
  return true;
}

// Works on a copy, so the rule can answer again. Example: [ResultStart, Row] with the result open
// gets a ResultEnd, and the backward scan then finds it, so no Done is added. [ResultEnd, Message]
// stops the scan at the Message and gains a trailing Done. A Delay does not stop the scan.
std::vector<detail::Item> Rule::plan() const {
  using detail::Item;
  std::vector<Item> plan = items_;
  if (result_open_) {
    Item it;
    it.kind = Item::ResultEnd;
    plan.push_back(std::move(it));
  }
  auto drop =
      std::find_if(plan.begin(), plan.end(), [](const Item& i) { return ends_connection(i.kind); });
  if (drop != plan.end()) {
    // Nothing after the first connection-ending item would be sent, so it is cut, including any
    // ResultEnd appended above, and no Done is added.
    plan.erase(drop + 1, plan.end());
  } else {
    // Whatever follows the last statement still needs a DONE to end the reply.
    bool needs_done = true;
    for (auto it = plan.rbegin(); it != plan.rend(); ++it) {
      if (ends_statement(it->kind)) {
        needs_done = false;
        break;
      }
      if (it->kind == Item::Message || it->kind == Item::UseDatabase) break;
    }
    if (needs_done) {
      Item it;
      it.kind = Item::Done;
      plan.push_back(std::move(it));
    }
  }
  // Every statement end but the last gets more = true, which put_items sends as DONE_MORE. The
  // last one is sent as DONE_FINAL.
  Item* last = nullptr;
  for (auto& it : plan)
    if (ends_statement(it.kind)) {
      if (last) last->more = true;
      last = &it;
    }
  return plan;
}

// ------------------------------------------------------------------ State

struct Connection;

// `mutex` guards the script, configuration and history fields. threads_mutex guards workers and
// accepting. Connections read the options as a snapshot taken at accept time.
struct Server::State {
  mutable std::mutex mutex;
  ServerOptions options;
  // When empty, handle_login accepts any user and password.
  std::vector<std::pair<std::string, std::string>> accounts;
  // The default language of a login, by user.
  std::map<std::string, std::string> login_languages;
  std::vector<std::string> databases;
  bool login_failure = false;
  // Searched from the back, so a newer rule wins over an older one for the same batch.
  std::vector<std::shared_ptr<Rule>> rules;
  std::vector<ReceivedBatch> batches;
  std::vector<LoginRecord> logins;
  size_t attentions = 0;
  size_t connections = 0;
  std::function<void(const ReceivedBatch&)> observer;
  std::vector<std::string> filtered_indexes;
  // The session state of each accepted connection, by connection number. It is updated after every
  // batch.
  std::map<int, SessionState> sessions;
  // The connection number of the latest accepted login, or -1 before any.
  int last_login = -1;
  // Kept tables answer before the rules added ahead of the last table.
  std::shared_ptr<detail::KeptTables> tables;
  // The rule count when the last table or module was kept. Rules below that index rank under the
  // kept tables; later rules rank above them.
  size_t rules_before_tables = 0;
  std::vector<TlsRecord> tls_handshakes;
  std::function<void(const TlsRecord&)> tls_observer;
  // The sockets of the connections not yet ended, by connection number;
  // a socket is closed only under `mutex`, after its session rolled back.
  std::map<int, int> sockets;

  int listen_fd = -1;
  // An eventfd. stop() writes to it, which wakes every wait_fd at once.
  int stop_fd = -1;
  uint16_t port = 0;
  std::string host;
  std::thread acceptor;
  std::atomic<bool> running{false};
  std::mutex threads_mutex;
  struct Worker {
    std::thread thread;
    // Set by the worker thread after its connection ended, so reap() can join it without blocking.
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::list<Worker> workers;
  // Signalled (under threads_mutex) after each accept attempt and when the
  // acceptor ends, so a waiter can tell the listen queue has been drained.
  std::condition_variable accepted;
  // True from start() until accept_loop() leaves. drain_accepts() stops waiting once it is false.
  bool accepting = false;

  void accept_loop();
  void drain_accepts();
  void reap(bool all);
  // Rolls back the session of every connection whose client has closed
  // its end, before anything reads kept rows (under `mutex`): a real
  // server keeps other sessions' reads of those rows waiting on its locks
  // until the rollback is done.
  void settle_ended_sessions();
};

namespace {

// Output beyond this is sent in the middle of a reply. This bounds the buffer for large generated
// results and gives poll_input a chance to see an attention.
constexpr size_t kSendThreshold = 256 * 1024;
constexpr uint32_t kDefaultPacket = 4096;

// Waits for `fd` to be ready for `events` or the server to stop.
// Returns 1 when ready, 0 on timeout, -1 when stopping.
int wait_fd(int fd, short events, int stop_fd, int timeout_ms) {
  pollfd p[2] = {{fd, events, 0}, {stop_fd, POLLIN, 0}};
  for (;;) {
    int r = poll(p, 2, timeout_ms);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (p[1].revents) return -1;
    if (r == 0) return 0;
    return 1;
  }
}

// Writes a token byte, a 16-bit body length and the body.
void put_token_with_length(PacketWriter& w, uint8_t token, const std::string& body) {
  w.u8(token);
  w.u16(uint16_t(body.size()));
  w.bytes(body);
}

void body_u8(std::string& b, uint8_t v) {
  b += char(v);
}
void body_u16(std::string& b, uint16_t v) {
  // Little-endian by construction: body_u16(0x1234) appends 0x34 then 0x12.
  b += char(v & 0xFF);
  b += char(v >> 8);
}
void body_u32(std::string& b, uint32_t v) {
  for (int k = 0; k < 4; k++) b += char((v >> (8 * k)) & 0xFF);
}
// The length byte counts UTF-16 code units and is capped at 255, and longer text is cut. Example:
// "abc" gives 3 followed by 6 bytes.
void body_bvarchar(std::string& b, std::string_view utf8) {
  std::string w;
  append_utf16le(w, utf8);
  size_t chars = std::min<size_t>(w.size() / 2, 255);
  b += char(chars);
  b.append(w.data(), chars * 2);
}
// Same as body_bvarchar but with a 16-bit count, capped at 65535 units.
void body_usvarchar(std::string& b, std::string_view utf8) {
  std::string w;
  append_utf16le(w, utf8);
  size_t chars = std::min<size_t>(w.size() / 2, 65535);
  body_u16(b, uint16_t(chars));
  b.append(w.data(), chars * 2);
}

// ENVCHANGE body: the change type, then the new value, then the old one.
void put_envchange_text(PacketWriter& w, uint8_t type, std::string_view now,
                        std::string_view before) {
  std::string b;
  body_u8(b, type);
  body_bvarchar(b, now);
  body_bvarchar(b, before);
  put_token_with_length(w, kTokenEnvChange, b);
}

void put_message(PacketWriter& w, const ServerMessage& m, const std::string& server,
                 uint32_t version) {
  std::string b;
  body_u32(b, uint32_t(m.number));
  body_u8(b, m.state);
  body_u8(b, m.severity);
  body_usvarchar(b, m.text);
  body_bvarchar(b, server);
  body_bvarchar(b, m.procedure);
  // The line number takes 4 bytes from TDS 7.2 on and 2 bytes before.
  if (version >= kTds72)
    body_u32(b, uint32_t(m.line));
  else
    body_u16(b, uint16_t(m.line));
  // Severity above 10, or a forced error_token, sends ERROR. Anything else sends INFO.
  put_token_with_length(w, m.severity > 10 || m.error_token ? kTokenError : kTokenInfo, b);
}

void put_done(PacketWriter& w, uint16_t status, uint64_t count, uint32_t version,
              uint16_t command = 0, uint8_t token = kTokenDone) {
  w.u8(token);
  w.u16(status);
  w.u16(command);
  // The row count takes 8 bytes from TDS 7.2 on and 4 bytes before.
  if (version >= kTds72)
    w.u64(count);
  else
    w.u32(uint32_t(count));
}

}  // namespace

// -------------------------------------------------------------- Connection

struct Connection {
  Server::State* state;  // outlives every connection: stop() joins them
  int fd;
  int id;
  // first_spid + connection number. It is also the packet header's SPID in every reply.
  uint16_t spid;
  // A copy taken at accept time, so a later set_options() only affects new connections.
  ServerOptions options;
  // The version replies use until handle_login sets the negotiated one.
  uint32_t version = kTds74;
  uint32_t packet_size = kDefaultPacket;
  PacketWriter out;
  bool logged_in = false;
  std::string database;
  SessionState session;
  std::unique_ptr<TlsSession> tls;
  // Set when the client asked for encryption off but got TLS. handle_login drops TLS after reading
  // the login.
  bool tls_login_only = false;

  // Sent: the reply went out whole. Attention: the client cancelled and got its acknowledgement.
  // Closed: the caller must stop handling this connection.
  enum class Outcome { Sent, Attention, Closed };

  Connection(Server::State* s, int fd_, int id_, ServerOptions opts)
      : state(s),
        fd(fd_),
        id(id_),
        spid(uint16_t(opts.first_spid + id_)),
        options(std::move(opts)),
        out(kPacketReply, spid, kDefaultPacket) {
    // Registers the socket, so settle_ended_sessions() can notice a client that hung up.
    std::lock_guard<std::mutex> lock(state->mutex);
    state->sockets[id] = fd;
  }

  ~Connection() { end(); }

  // Ends the connection: the session's transaction is rolled back before
  // the socket closes, so that a client that sees its connection end (a
  // drop or a reset the server sends) reads the rows as they were.
  void end() {
    // Can run more than once: from the destructor, from the worker after run(), and from a Reset
    // item. fd = -1 makes the later calls no-ops.
    if (fd < 0) return;
    std::lock_guard<std::mutex> lock(state->mutex);
    if (state->tables) state->tables->closed(id);
    state->sockets.erase(id);
    close(fd);
    fd = -1;
  }

  void run();

  // ---- input
  bool read_exact(uint8_t* p, size_t n) {
    if (tls) return tls->read(p, n);
    // The socket is non-blocking (accept4 with SOCK_NONBLOCK), so EAGAIN waits for input. A stop
    // or a peer close returns false.
    while (n > 0) {
      ssize_t r = recv(fd, p, n, 0);
      if (r > 0) {
        p += r;
        n -= size_t(r);
        continue;
      }
      if (r == 0) return false;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
      if (wait_fd(fd, POLLIN, state->stop_fd, -1) <= 0) return false;
    }
    return true;
  }

  bool read_message(Message& m) {
    m.payload.clear();
    for (;;) {
      uint8_t h[8];
      if (!read_exact(h, 8)) return false;
      // Bytes 2 and 3 are the big-endian packet length, header included. Example: 0x00 0x10 means
      // 8 payload bytes. A length below 8 is malformed.
      size_t len = size_t(h[2]) << 8 | h[3];
      if (len < 8) return false;
      m.type = h[0];
      size_t at = m.payload.size();
      m.payload.resize(at + len - 8);
      if (!read_exact(m.payload.data() + at, len - 8)) return false;
      // Status bit 0x01 marks the last packet. Until then payloads are appended, and `type` comes
      // from the latest packet.
      if (h[1] & 0x01) return true;
    }
  }

  // Looks for input while replying: only an attention may come.
  Outcome poll_input(int timeout_ms) {
    // Data the TLS layer already holds is read without polling the socket. A timeout of 0 only
    // checks and does not wait.
    int r = tls && tls->pending() ? 1 : wait_fd(fd, POLLIN, state->stop_fd, timeout_ms);
    if (r == 0) return Outcome::Sent;
    if (r < 0) return Outcome::Closed;
    Message m;
    if (!read_message(m)) return Outcome::Closed;
    if (m.type == kPacketAttention) return Outcome::Attention;
    // Only an attention is expected while replying. Any other message ends the connection.
    return Outcome::Closed;
  }

  // ---- output
  bool send_ready() {
    // Sends only the completed packets that out.ready() reports, and consumes them only after all
    // of them were written.
    size_t n = out.ready();
    const uint8_t* p = out.data();
    if (tls) {
      if (!tls->write(p, n)) return false;
      out.consume(n);
      return true;
    }
    size_t sent = 0;
    while (sent < n) {
      ssize_t r = send(fd, p + sent, n - sent, MSG_NOSIGNAL);
      if (r > 0) {
        sent += size_t(r);
        continue;
      }
      if (r < 0 && errno == EINTR) continue;
      if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (wait_fd(fd, POLLOUT, state->stop_fd, -1) <= 0) return false;
        continue;
      }
      return false;
    }
    out.consume(n);
    return true;
  }

  bool end_message() {
    out.end_message();
    return send_ready();
  }

  // Sends what is buffered once enough gathered, and looks for an attention.
  Outcome maybe_flush() {
    // Below the threshold nothing is sent and no input is checked.
    if (out.ready() < kSendThreshold) return Outcome::Sent;
    if (!send_ready()) return Outcome::Closed;
    return poll_input(0);
  }

  Outcome acknowledge_attention() {
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      state->attentions++;
    }
    // Everything buffered ends on a token boundary; the acknowledgement
    // goes in a packet of its own after it.
    out.close_partial();
    if (!send_ready()) return Outcome::Closed;
    put_done(out, kDoneAttention, 0, version);
    return end_message() ? Outcome::Attention : Outcome::Closed;
  }

  void apply_packet_size() {
    size_t max = packet_size;
    // split_packets is a payload size, so 8 is added for the header. Example: split_packets 100
    // with packet size 4096 gives 108-byte packets carrying 100 payload bytes each.
    if (options.split_packets > 0) max = std::min(max, options.split_packets + 8);
    out.set_max_packet(max);
  }

  bool handle_prelogin(const Message& m);
  bool start_tls(uint8_t answer);
  bool handle_login(const Message& m);
  Outcome handle_batch(const Message& m);
  Outcome run_plan(const std::vector<detail::Item>& plan);
  Outcome put_items(const std::vector<detail::Item>& plan);
  // A kept table's statement held: sends the reply so far and waits; an
  // attention ends the reply (acknowledged).
  Outcome hold(std::vector<detail::Item>& items, std::chrono::milliseconds wait);
  // Part of the reply went out already (hold()).
  bool replying = false;
  Outcome send_unscripted(const std::string& text);
  Outcome send_session_reply(const detail::SessionStep& step);
};

bool Connection::handle_prelogin(const Message& m) {
  const uint8_t encryption = prelogin_encryption(options.encryption, client_encryption(m.payload));
  // VERSION, ENCRYPTION (by default not supported, so the client stays in
  // clear text), INSTOPT, THREADID, MARS.
  struct Opt {
    uint8_t token;
    std::string data;
  };
  std::vector<Opt> opts = {
      {0x00, std::string("\x10\x00\x03\xE8\x00\x00", 6)},
      {0x01, std::string(1, char(encryption))},
      {0x02, std::string("\x00", 1)},
      {0x03, std::string()},
      {0x04, std::string("\x00", 1)},
  };
  // Each option entry in the head takes 5 bytes and the head ends with 0xFF, so the data starts at
  // 5 * 5 + 1 = 26. VERSION sits at 26 (6 bytes), ENCRYPTION at 32, INSTOPT at 33, THREADID at 34
  // with length 0, and MARS at 34.
  size_t offset = opts.size() * 5 + 1;
  std::string head, body;
  for (const auto& o : opts) {
    head += char(o.token);
    // Offsets and lengths are written big-endian.
    head += char((offset + body.size()) >> 8);
    head += char((offset + body.size()) & 0xFF);
    head += char(o.data.size() >> 8);
    head += char(o.data.size() & 0xFF);
    body += o.data;
  }
  head += char(0xFF);
  out.begin_message();
  out.bytes(head);
  out.bytes(body);
  if (!end_message()) return false;
  // The PRELOGIN reply must be a single packet; from the login reply on
  // replies may be split.
  apply_packet_size();
  return start_tls(encryption);
}

bool Connection::start_tls(uint8_t answer) {
  // A not-supported answer keeps the connection in clear text and records no handshake.
  if (answer == kEncryptNotSupported) return true;
  TlsRecord record;
  record.connection = id;
  tls = TlsSession::accept(fd, state->stop_fd, spid, options.tls_certificate_file,
                           options.tls_key_file, &record.failure);
  record.completed = tls != nullptr;
  tls_login_only = answer == kEncryptOff;
  // The record is stored under the lock and the observer runs after it is released. A failed
  // handshake returns false and ends the connection.
  std::function<void(const TlsRecord&)> observer;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->tls_handshakes.push_back(record);
    observer = state->tls_observer;
  }
  if (observer) observer(record);
  return record.completed;
}

bool Connection::handle_login(const Message& m) {
  const auto& p = m.payload;
  LoginRecord rec;
  rec.connection = id;
  rec.encrypted = tls != nullptr;
  // Encrypting only the login: the reply and all after it go in clear.
  if (tls_login_only) tls.reset();
  rec.tds_version = get_u32(p, 4);
  rec.packet_size = get_u32(p, 8);
  // Each field is a 16-bit offset and a 16-bit character count, read at a fixed position in the
  // LOGIN7 header.
  auto field = [&](size_t at) { return get_utf16(p, get_u16(p, at), get_u16(p, at + 2)); };
  rec.host_name = field(36);
  rec.user = field(40);
  rec.app_name = field(48);
  rec.server_name = field(52);
  rec.library = field(60);
  rec.language = field(64);
  rec.database = field(68);
  {
    // Each password byte has its nibbles swapped and is XORed with 0xA5.
    size_t at = get_u16(p, 44), chars = get_u16(p, 46);
    std::vector<uint8_t> pw;
    // The loop also stops at the payload's end, so a count past the end is cut short.
    for (size_t k = at; k < at + chars * 2 && k < p.size(); k++) {
      uint8_t b = p[k] ^ 0xA5;
      pw.push_back(uint8_t((b << 4) | (b >> 4)));
    }
    rec.password = utf16le_to_utf8(pw.data(), pw.size());
  }
  // The 7.4 feature extension block: an offset to a list of features.
  bool wants_features = false;
  uint8_t flags3 = p.size() > 27 ? p[27] : 0;
  if (rec.tds_version >= kTds74 && (flags3 & 0x10)) {
    size_t ext = get_u32(p, get_u16(p, 56));
    // The feature list is acknowledged only when the offset found there points inside the payload.
    wants_features = ext > 0 && ext < p.size();
  }

  // 7.3A (SQL Server 2008 before its release) is served as 7.3B.
  uint32_t asked = rec.tds_version == 0x730A0003 ? kTds73 : rec.tds_version;
  uint32_t version = std::min(asked, options.max_tds_version);
  bool known_version = rec.tds_version >= kTds71;
  std::string failure;
  std::vector<ServerMessage> failure_messages;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    // A forced failure or a pre-7.1 version rejects outright. A non-empty account list must
    // contain the exact user and password pair. A non-empty database list must contain a requested
    // database.
    bool ok = !state->login_failure && known_version;
    if (ok && !state->accounts.empty())
      ok = std::any_of(state->accounts.begin(), state->accounts.end(), [&](const auto& a) {
        return a.first == rec.user && a.second == rec.password;
      });
    if (ok && !rec.database.empty() && !state->databases.empty() &&
        std::find(state->databases.begin(), state->databases.end(), rec.database) ==
            state->databases.end()) {
      ServerMessage db;
      db.number = 4060;
      db.severity = 11;
      db.text =
          "Cannot open database \"" + rec.database + "\" requested by the login. The login failed.";
      failure_messages.push_back(db);
      ok = false;
    }
    rec.accepted = ok;
    rec.negotiated_version = ok ? version : 0;
    state->logins.push_back(rec);
    // The language the login names, else the login's default, else the
    // server's.
    session.language = language_named(rec.language);
    if (session.language.empty()) {
      auto own = state->login_languages.find(rec.user);
      session.language =
          own != state->login_languages.end() ? own->second : language_named(options.language);
    }
    if (session.language.empty()) session.language = kEnglish;
    // Known before the client has the reply, as the login record is.
    if (ok) {
      state->sessions[id] = session;
      state->last_login = id;
    }
  }

  // A rejected pre-7.1 login still gets its failure reply encoded as 7.1.
  version = known_version ? version : kTds71;
  this->version = version;
  out.begin_message();
  if (!rec.accepted) {
    ServerMessage fail;
    fail.number = 18456;
    fail.severity = 14;
    fail.text = "Login failed for user '" + rec.user + "'.";
    failure_messages.push_back(fail);
    // The failure messages are followed by a DONE with the error flag. Returning false makes run()
    // end the connection.
    for (const auto& msg : failure_messages) put_message(out, msg, options.server_name, version);
    put_done(out, kDoneError, 0, version);
    end_message();
    return false;
  }

  database = rec.database.empty() ? options.default_database : rec.database;
  // A server option wins, then the client's request, then 4096. The result is clamped, so a
  // request of 65536 becomes 32767.
  packet_size = options.packet_size ? options.packet_size
                                    : (rec.packet_size ? rec.packet_size : kDefaultPacket);
  packet_size = std::clamp<uint32_t>(packet_size, 512, 32767);

  // ENVCHANGE type 1 with the session's database as new and "master" as old.
  put_envchange_text(out, 1, database, "master");
  ServerMessage ctx;
  ctx.number = 5701;
  ctx.state = 2;
  ctx.text = "Changed database context to '" + database + "'.";
  put_message(out, ctx, options.server_name, version);
  {
    std::string b;
    // ENVCHANGE type 7 with a 5-byte new value and an empty old one.
    body_u8(b, 7);
    body_u8(b, 5);
    b.append("\x09\x04\xD0\x00\x34", 5);
    body_u8(b, 0);
    put_token_with_length(out, kTokenEnvChange, b);
  }
  put_envchange_text(out, 2, session.language, "");
  ServerMessage lang;
  lang.number = 5703;
  lang.state = 1;
  lang.text = message_text(5703, session.language, {session.language});
  put_message(out, lang, options.server_name, version);
  {
    std::string b;
    body_u8(b, 1);  // T-SQL
    // This version is written big-endian, unlike the body_u32 fields.
    b += char(version >> 24);
    b += char((version >> 16) & 0xFF);
    b += char((version >> 8) & 0xFF);
    b += char(version & 0xFF);
    body_bvarchar(b, "Microsoft SQL Server");
    b.append("\x10\x00\x03\xE8", 4);  // 16.0.1000
    put_token_with_length(out, kTokenLoginAck, b);
  }
  if (wants_features && version >= kTds74) {
    out.u8(kTokenFeatureExtAck);
    out.u8(0xFF);
  }
  // The new and old packet sizes are sent as decimal text.
  put_envchange_text(out, 4, std::to_string(packet_size),
                     std::to_string(rec.packet_size ? rec.packet_size : kDefaultPacket));
  put_done(out, kDoneFinal, 0, version);
  if (!end_message()) return false;
  // The login reply went out under the packet size set after PRELOGIN. Replies from here on use
  // the negotiated one.
  apply_packet_size();
  logged_in = true;
  return true;
}

Connection::Outcome Connection::send_unscripted(const std::string& text) {
  ServerMessage m;
  m.number = 50000;
  m.severity = 16;
  // Long batches are cut so the message stays readable in a log.
  constexpr size_t kShown = 4000;
  std::string shown = text;
  // g_utf8_find_prev_char returns the start of a character below byte 4000, so the cut never
  // splits a UTF-8 sequence.
  if (shown.size() > kShown) {
    const char* end = g_utf8_find_prev_char(shown.c_str(), shown.c_str() + kShown);
    shown.resize(size_t(end - shown.c_str()));
    shown += "...";
  }
  m.text = "tarvex-tds-server: no scripted reply for batch: " + shown;
  out.begin_message();
  put_message(out, m, options.server_name, version);
  put_done(out, kDoneError, 0, version);
  return end_message() ? Outcome::Sent : Outcome::Closed;
}

// The refusal text from the session step goes out as error 1934 at severity 16, and its DONE
// carries the error flag.
Connection::Outcome Connection::send_session_reply(const detail::SessionStep& step) {
  out.begin_message();
  ServerMessage m;
  m.number = 1934;
  m.severity = 16;
  m.text = step.refusal;
  put_message(out, m, options.server_name, version);
  put_done(out, kDoneError, 0, version);
  return end_message() ? Outcome::Sent : Outcome::Closed;
}

Connection::Outcome Connection::handle_batch(const Message& m) {
  const auto& p = m.payload;
  size_t at = 0;
  // From 7.2 on the batch starts with ALL_HEADERS, whose first u32 is their total length. It is
  // skipped only when it fits the payload. The & ~1 drops a stray odd byte.
  if (version >= kTds72 && p.size() >= 4) {
    uint32_t total = get_u32(p, 0);
    if (total >= 4 && total <= p.size()) at = total;
  }
  std::string text = utf16le_to_utf8(p.data() + at, (p.size() - at) & ~size_t(1));

  std::vector<detail::Item> plan;
  bool scripted = false;
  std::function<void(const ReceivedBatch&)> observer;
  const bool only_sets = detail::classify_batch(text).only_sets;
  std::vector<std::string> filtered;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    filtered = state->filtered_indexes;
  }
  // The session runs the batch's SET statements and refuses what its
  // options do not allow before any rule or kept table answers it: a
  // refused statement changes no kept row and uses up no rule.
  SessionState after = session;
  // Runs on a copy. The session changes only further down, and only when the batch is answered.
  auto step = detail::run_batch(after, text, filtered, true);
  // A kept table's held statement: the reply so far goes out while the
  // others may go on.
  Outcome held = Outcome::Sent;
  {
    std::unique_lock<std::mutex> lock(state->mutex);
    state->settle_ended_sessions();
    // Releases the lock while hold() sends and waits, so other connections can run against the
    // kept tables meanwhile. It returns true when the reply ended early.
    auto stall = [&](std::vector<detail::Item>& items, std::chrono::milliseconds wait) {
      lock.unlock();
      held = hold(items, wait);
      lock.lock();
      return held != Outcome::Sent;
    };
    detail::TransactionMarks* marks = state->tables ? state->tables->marks(id) : nullptr;
    bool tables_asked = false;
    auto ask_tables = [&] {
      if (tables_asked || !state->tables) return false;
      tables_asked = true;
      // The kept tables run the batch's SETs in their order, from the
      // session as the batch found it: a statement before a SET runs
      // under the option as it was (a column keeps its ANSI_PADDING).
      SessionState running = session;
      auto answer = state->tables->answer(id, text, database, running, stall);
      if (!answer) return false;
      after = running;
      plan = std::move(*answer);
      scripted = true;
      // Refused as it compiled: its SETs did not run either.
      if (detail::refused_at_compile(plan)) after = session;
      return true;
    };
    // A read of @@TRANCOUNT or @@OPTIONS is the session's: only a rule for
    // its exact text answers it instead.
    const bool reads_session = detail::reads_session(text);
    // Walks from the newest rule down. Example: three rules with a table kept after two of them
    // (rules_before_tables = 2) checks rule 2, then asks the tables before rule 1. If the tables
    // answer, the loop stops.
    for (size_t k = state->rules.size(); !step.refused && k-- > 0;) {
      if (k < state->rules_before_tables && ask_tables()) break;
      if (reads_session && !state->rules[k]->exact()) continue;
      // take() runs only after a match, so a non-matching rule keeps its count.
      if (state->rules[k]->matches(text) && state->rules[k]->take()) {
        plan = state->rules[k]->plan();
        scripted = true;
        // A batch refused as it compiled runs none of its statements.
        if (detail::refused_at_compile(plan)) {
          after = session;
          break;
        }
        // The rule's reply says nothing of the batch's transaction
        // statements: they run in their order, and an error under
        // XACT_ABORT ends the batch and the transaction.
        const bool xact_abort = after.xact_abort;
        detail::apply_transaction_statements(after, text, marks);
        if (detail::end_at_deadlock(plan) ||
            ((xact_abort || after.xact_abort) && detail::end_at_error(plan)))
          detail::abort_transaction(after, marks);
        if (after.nocount) detail::drop_counts(plan);
        break;
      }
    }
    // No rule matched, or every match was above the tables, so the tables get their turn here.
    if (!scripted && !step.refused) ask_tables();
    // The session answers a batch of its own statements itself.
    if (!scripted && !step.refused)
      if (auto answer = detail::run_session_batch(after, text, marks)) {
        plan = std::move(*answer);
        scripted = true;
      }
    // A statement the options refuse is a run-time error.
    if (step.refused && after.xact_abort) detail::abort_transaction(after, marks);
    // A batch answered with the unscripted error runs none of its SETs.
    if (scripted || only_sets || step.refused) session = after;
    // Stored on every batch, so Server::session() sees the state after the latest batch.
    state->sessions[id] = session;
    state->batches.push_back({id, text, scripted || only_sets, tls != nullptr, only_sets});
    observer = state->observer;
  }
  // Called without the lock, so an observer may call back into the Server.
  if (observer) observer(ReceivedBatch{id, text, scripted || only_sets, tls != nullptr, only_sets});
  // A hold that ended early has already sent an acknowledgement or lost the connection. Nothing
  // more is sent.
  if (held != Outcome::Sent) return held;
  if (step.refused) return send_session_reply(step);
  if (!scripted) return send_unscripted(text);
  return run_plan(plan);
}

Connection::Outcome Connection::run_plan(const std::vector<detail::Item>& plan) {
  // After hold() the message is already begun and partly sent. The rest of the plan continues it.
  if (!replying) out.begin_message();
  replying = false;
  Outcome o = put_items(plan);
  if (o != Outcome::Sent) return o;
  return end_message() ? Outcome::Sent : Outcome::Closed;
}

Connection::Outcome Connection::put_items(const std::vector<detail::Item>& plan) {
  using detail::Item;
  // Points into the plan's ResultStart item, which outlives this loop. Rows look up their column
  // types through it.
  const std::vector<ColumnSpec>* columns = nullptr;
  uint64_t rows = 0;
  bool error_in_statement = false;
  auto done_status = [&](bool more) {
    uint16_t s = more ? kDoneMore : kDoneFinal;
    // An error message earlier in the statement adds the error flag to the statement's DONE. The
    // flag is then cleared for the next statement.
    if (error_in_statement) s |= kDoneError;
    error_in_statement = false;
    return s;
  };
  for (const Item& it : plan) {
    switch (it.kind) {
      case Item::ResultStart:
        columns = &it.columns;
        rows = 0;
        write_colmetadata(out, *columns, version);
        break;
      case Item::Row:
        out.u8(kTokenRow);
        for (size_t k = 0; k < columns->size(); k++)
          write_cell(out, (*columns)[k], it.cells[k], version);
        rows++;
        break;
      case Item::ResultEnd: {
        uint16_t s = done_status(it.more);
        if (it.with_count) s |= kDoneCount;
        // The count is sent only when with_count is set. in_proc picks DONEINPROC over DONE.
        put_done(out, s, it.with_count ? rows : 0, version, 0xC1,
                 it.in_proc ? kTokenDoneInProc : kTokenDone);
        columns = nullptr;
        break;
      }
      case Item::RowCount:
        put_done(out, uint16_t(done_status(it.more) | kDoneCount), it.count, version);
        break;
      case Item::Done:
        put_done(out, done_status(it.more), 0, version);
        break;
      case Item::Message:
        put_message(out, it.message, options.server_name, version);
        if (it.message.severity > 10) error_in_statement = true;
        break;
      case Item::UseDatabase:
        // The old value in the ENVCHANGE is the database before this item.
        put_envchange_text(out, 1, it.name, database);
        {
          ServerMessage ctx;
          ctx.number = 5701;
          ctx.state = 1;
          ctx.text = "Changed database context to '" + it.name + "'.";
          put_message(out, ctx, options.server_name, version);
        }
        database = it.name;
        break;
      case Item::Delay: {
        // The partial packet goes out first, so the client sees what came before the pause. An
        // attention during the wait ends the reply with its acknowledgement.
        out.close_partial();
        if (!send_ready()) return Outcome::Closed;
        auto until = std::chrono::steady_clock::now() + it.delay;
        for (;;) {
          auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
              until - std::chrono::steady_clock::now());
          if (left.count() <= 0) break;
          Outcome o = poll_input(int(left.count()));
          if (o == Outcome::Attention) return acknowledge_attention();
          if (o == Outcome::Closed) return o;
        }
        break;
      }
      case Item::Drop:
        out.close_partial();
        // A send failure is ignored because the connection ends either way.
        send_ready();
        return Outcome::Closed;
      case Item::Generate: {
        write_colmetadata(out, it.columns, version);
        // One buffer of cells is refilled for each row. maybe_flush after every row streams large
        // counts and lets an attention cut them short.
        std::vector<Value> cells(it.columns.size());
        for (uint64_t r = 0; r < it.count; r++) {
          out.u8(kTokenRow);
          for (size_t c = 0; c < it.columns.size(); c++) {
            generate_value(it.columns[c], r, c, cells[c]);
            write_cell(out, it.columns[c], cells[c], version);
          }
          Outcome o = maybe_flush();
          if (o == Outcome::Attention) return acknowledge_attention();
          if (o == Outcome::Closed) return o;
        }
        put_done(out, uint16_t(done_status(it.more) | kDoneCount), it.count, version, 0xC1);
        break;
      }
      case Item::Reset: {
        out.close_partial();
        send_ready();
        // A zero linger time makes close() send RST instead of FIN.
        struct linger hard {
          1, 0
        };
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        end();
        return Outcome::Closed;
      }
      case Item::DoneError:
        // This DONE carries the error flag itself, so any pending error flag is cleared.
        error_in_statement = false;
        put_done(out, uint16_t((it.more ? kDoneMore : kDoneFinal) | kDoneError), 0, version);
        break;
      case Item::Raw:
        out.bytes(it.name);
        break;
      case Item::BadPacket: {
        out.close_partial();
        if (!send_ready()) return Outcome::Closed;
        // Type reply, end of message, length 4: shorter than its own header.
        const uint8_t header[8] = {kPacketReply, 0x01, 0x00, 0x04, 0x00, 0x00, 0x01, 0x00};
        send(fd, header, sizeof header, MSG_NOSIGNAL);
        return Outcome::Closed;
      }
    }
    // Checked after every item, so a large plan is sent in pieces and can be cancelled between
    // items.
    Outcome o = maybe_flush();
    if (o == Outcome::Attention) return acknowledge_attention();
    if (o == Outcome::Closed) return o;
  }
  return Outcome::Sent;
}

Connection::Outcome Connection::hold(std::vector<detail::Item>& items,
                                     std::chrono::milliseconds wait) {
  if (!replying) out.begin_message();
  replying = true;
  Outcome o = put_items(items);
  // Cleared, so the items already sent are not sent again by the caller.
  items.clear();
  if (o != Outcome::Sent) return o;
  out.close_partial();
  if (!send_ready()) return Outcome::Closed;
  auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    auto left =
        std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return Outcome::Sent;
    o = poll_input(int(left.count()));
    if (o == Outcome::Attention) return acknowledge_attention();
    if (o == Outcome::Closed) return o;
  }
}

// Messages are handled in arrival order. A second PRELOGIN or LOGIN7, a batch or RPC before login,
// an unknown type or a read failure returns, and the worker then ends the connection.
void Connection::run() {
  // Values written on this thread are cut to this session's TEXTSIZE.
  detail::set_thread_session(&session);
  Message m;
  while (read_message(m)) {
    switch (m.type) {
      case kPacketPrelogin:
        if (logged_in || !handle_prelogin(m)) return;
        break;
      case kPacketLogin7:
        if (logged_in || !handle_login(m)) return;
        break;
      case kPacketSqlBatch:
        if (!logged_in || handle_batch(m) == Outcome::Closed) return;
        break;
      case kPacketAttention:
        // Nothing is running: the reply already ended, acknowledge anyway.
        out.begin_message();
        if (acknowledge_attention() == Outcome::Closed) return;
        break;
      case kPacketRpc: {
        if (!logged_in) return;
        ServerMessage e;
        e.number = 50000;
        e.severity = 16;
        e.text = "tarvex-tds-server: RPC requests are not supported";
        out.begin_message();
        put_message(out, e, options.server_name, version);
        put_done(out, kDoneError, 0, version);
        if (!end_message()) return;
        break;
      }
      default:
        return;
    }
  }
}

// ------------------------------------------------------------------ Server

void Server::State::accept_loop() {
  int next_id = 0;
  for (;;) {
    if (wait_fd(listen_fd, POLLIN, stop_fd, -1) <= 0) break;
    // Finished workers are joined on each wake-up, so the list does not grow with closed
    // connections.
    reap(false);
    // Accepted and registered under one lock: a connection is either still
    // in the listen queue or already has its worker in `workers`.
    std::lock_guard<std::mutex> lock(threads_mutex);
    int fd = accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      accepted.notify_all();
      // These errors leave the listen socket usable, so the loop goes on. Any other error ends
      // accepting.
      if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) continue;
      break;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ServerOptions opts;
    {
      std::lock_guard<std::mutex> options_lock(mutex);
      opts = options;
      connections++;
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto conn = std::make_shared<Connection>(this, fd, next_id++, opts);
    // The thread holds the Connection through a shared_ptr. end() closes the socket before
    // `finished` is set.
    workers.push_back({std::thread([conn, finished] {
                         conn->run();
                         conn->end();
                         finished->store(true);
                       }),
                       finished});
    accepted.notify_all();
  }
  std::lock_guard<std::mutex> lock(threads_mutex);
  accepting = false;
  accepted.notify_all();
}

// Waits until every connection the kernel has completed so far has been
// taken by the acceptor. A client may finish (or give up) before the
// acceptor ever ran for its connection; without this, waiting for the
// workers could miss one that does not exist yet.
void Server::State::drain_accepts() {
  // Checks the listen socket without waiting. While a connection is pending and the acceptor is
  // still running, it waits for the acceptor's next notification and checks again.
  std::unique_lock<std::mutex> lock(threads_mutex);
  for (;;) {
    if (!accepting) return;
    pollfd p = {listen_fd, POLLIN, 0};
    int r = poll(&p, 1, 0);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || !(p.revents & POLLIN)) return;
    accepted.wait(lock);
  }
}

void Server::State::settle_ended_sessions() {
  if (!tables) return;
  for (auto it = sockets.begin(); it != sockets.end();) {
    // POLLRDHUP reports that the peer shut its side. That session's tables are closed, and the
    // socket is dropped from the map, so the check runs once per socket.
    pollfd p = {it->second, POLLRDHUP, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR))) {
      tables->closed(it->first);
      it = sockets.erase(it);
    } else {
      ++it;
    }
  }
}

void Server::State::reap(bool all) {
  // Workers are moved out under threads_mutex and joined after it is released, so a slow join does
  // not hold up the acceptor.
  std::list<Worker> done;
  {
    std::lock_guard<std::mutex> lock(threads_mutex);
    for (auto it = workers.begin(); it != workers.end();) {
      if (all || it->finished->load()) {
        auto next = std::next(it);
        done.splice(done.end(), workers, it);
        it = next;
      } else {
        ++it;
      }
    }
  }
  for (auto& w : done) w.thread.join();
}

Server::Server() : Server(ServerOptions()) {}

Server::Server(ServerOptions options) : state_(std::make_shared<State>()) {
  state_->options = std::move(options);
}

Server::~Server() {
  stop();
}

void Server::start(uint16_t port, const std::string& host) {
  if (state_->running) throw std::logic_error("the server is already running");
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(std::string("socket: ") + g_strerror(errno));
  int one = 1;
  // A port of 0 binds a free port. getsockname below reads the one chosen.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
    close(fd);
    throw std::runtime_error("not an IPv4 address: " + host);
  }
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 || listen(fd, 64) < 0) {
    std::string why = g_strerror(errno);
    close(fd);
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " + why);
  }
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  state_->listen_fd = fd;
  state_->stop_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  state_->port = ntohs(addr.sin_port);
  state_->host = host;
  // accepting is set before the thread starts, so drain_accepts() never sees false before the
  // acceptor has run.
  state_->running = true;
  state_->accepting = true;
  State* s = state_.get();
  state_->acceptor = std::thread([s] { s->accept_loop(); });
}

void Server::stop() {
  if (!state_->running) return;
  uint64_t one = 1;
  // Wakes the acceptor and every connection waiting in wait_fd. The workers are joined only after
  // the acceptor, so no new one appears during the join.
  ssize_t ignored = write(state_->stop_fd, &one, sizeof one);
  (void)ignored;
  state_->acceptor.join();
  state_->reap(true);
  close(state_->listen_fd);
  close(state_->stop_fd);
  state_->listen_fd = state_->stop_fd = -1;
  state_->running = false;
}

void Server::wait_connections_ended() {
  // Connections still in the listen queue get their workers first, so the join below includes
  // them. The server keeps running.
  if (state_->running) state_->drain_accepts();
  state_->reap(true);
}

size_t Server::open_connections() const {
  if (state_->running) state_->drain_accepts();
  std::lock_guard<std::mutex> lock(state_->threads_mutex);
  size_t open = 0;
  for (const auto& worker : state_->workers) open += !worker.finished->load();
  return open;
}

bool Server::running() const {
  return state_->running;
}

uint16_t Server::port() const {
  return state_->port;
}

std::string Server::address() const {
  return state_->host + ":" + std::to_string(state_->port);
}

void Server::set_options(const ServerOptions& options) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->options = options;
}

ServerOptions Server::options() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->options;
}

void Server::set_max_tds_version(uint32_t version) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->options.max_tds_version = version;
}

void Server::set_split_packets(size_t bytes) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->options.split_packets = bytes;
}

void Server::add_login(std::string user, std::string password) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->accounts.emplace_back(std::move(user), std::move(password));
}

void Server::set_login_language(const std::string& user, std::string_view language) {
  std::string named = language_named(language);
  if (named.empty()) throw std::invalid_argument("no such language: " + std::string(language));
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->login_languages[user] = std::move(named);
}

void Server::add_database(std::string name) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->databases.push_back(std::move(name));
}

void Server::set_login_failure(bool fail) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->login_failure = fail;
}

void Server::keep_table(const KeptTable& table) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (!state_->tables) state_->tables = std::make_shared<detail::KeptTables>();
  state_->tables->add(table);
  // Rules added so far rank below the kept tables. Rules added later rank above them.
  state_->rules_before_tables = state_->rules.size();
}

void Server::hold_kept_statement(std::string needle, std::chrono::milliseconds wait, int times) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (!state_->tables) throw std::logic_error("no kept table");
  state_->tables->hold(std::move(needle), wait, times);
}

void Server::fail_kept_statement(std::string needle, int times) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (!state_->tables) throw std::logic_error("no kept table");
  state_->tables->fail_compile(std::move(needle), times);
}

std::vector<Row> Server::kept_rows(const std::string& schema, const std::string& name) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Closes the tables of clients that hung up before the rows are read.
  state_->settle_ended_sessions();
  auto rows = state_->tables ? state_->tables->rows(schema, name) : std::nullopt;
  if (!rows) throw std::invalid_argument("no kept table " + schema + "." + name);
  return *rows;
}

std::vector<std::pair<std::string, bool>> Server::kept_triggers(const std::string& schema,
                                                                const std::string& name) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->settle_ended_sessions();
  auto triggers = state_->tables ? state_->tables->triggers(schema, name) : std::nullopt;
  if (!triggers) throw std::invalid_argument("no kept table " + schema + "." + name);
  return *triggers;
}

bool Server::kept_trigger_enabled(const std::string& schema, const std::string& name,
                                  const std::string& trigger) const {
  // Searches the triggers in order and returns the first with that name.
  for (const auto& [n, enabled] : kept_triggers(schema, name))
    if (n == trigger) return enabled;
  throw std::invalid_argument("no trigger " + trigger + " on " + schema + "." + name);
}

void Server::keep_module(const KeptModule& module) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (!state_->tables) state_->tables = std::make_shared<detail::KeptTables>();
  state_->tables->add_module(module);
  state_->rules_before_tables = state_->rules.size();
}

std::optional<KeptModule> Server::kept_module(const std::string& schema,
                                              const std::string& name) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->settle_ended_sessions();
  return state_->tables ? state_->tables->module(schema, name) : std::nullopt;
}

std::optional<KeptTable> Server::kept_table(const std::string& schema,
                                            const std::string& name) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->settle_ended_sessions();
  return state_->tables ? state_->tables->table(schema, name) : std::nullopt;
}

size_t Server::kept_batches() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->tables ? state_->tables->batches() : 0;
}

Rule& Server::on_batch(std::string exact_text) {
  // Built before the lock is taken, so a bad pattern throws with nothing added. The returned
  // reference stays valid while the rule is in `rules`.
  auto rule = std::make_shared<Rule>(Rule::Match::Exact, std::move(exact_text));
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->rules.push_back(rule);
  return *rule;
}

Rule& Server::on_pattern(std::string regex) {
  auto rule = std::make_shared<Rule>(Rule::Match::Pattern, std::move(regex));
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->rules.push_back(rule);
  return *rule;
}

void Server::clear_rules() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->rules.clear();
  // With 0, no rule index falls below the tables, so the kept tables answer only after no rule
  // matched.
  state_->rules_before_tables = 0;
}

std::vector<ReceivedBatch> Server::batches() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->batches;
}

std::vector<std::string> Server::batch_texts() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<std::string> out;
  for (const auto& b : state_->batches) out.push_back(b.text);
  return out;
}

std::vector<std::string> Server::query_texts() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<std::string> out;
  for (const auto& b : state_->batches)
    if (!b.session) out.push_back(b.text);
  return out;
}

void Server::add_filtered_index(std::string table) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->filtered_indexes.push_back(std::move(table));
}

std::optional<SessionState> Server::session(int connection) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  auto it = state_->sessions.find(connection);
  if (it == state_->sessions.end()) return std::nullopt;
  return it->second;
}

SessionState Server::last_session() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  auto it = state_->sessions.find(state_->last_login);
  // Gives a default SessionState when no login was accepted.
  return it == state_->sessions.end() ? SessionState() : it->second;
}

std::vector<LoginRecord> Server::logins() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->logins;
}

size_t Server::attention_count() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->attentions;
}

size_t Server::connection_count() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->connections;
}

namespace {

// The private freetds.conf use_private_freetds_conf() made; empty when it
// made none. (Made on first use: other files' static initialisers call it.)
std::string& private_conf_path() {
  // A function-local static, so it exists before any static initialiser calls it.
  static std::string path;
  return path;
}

// `language`: what db-lib's logins name (empty: none); none: db-lib's own.
bool write_private_conf(int timeout_seconds, const std::string* language = nullptr) {
  // Rewrites the whole file each time. A timeout of 0 leaves the line out. Example: 5 adds
  // "timeout = 5".
  std::string conf = "[global]\n\tclient charset = UTF-8\n";
  if (timeout_seconds > 0) conf += "\ttimeout = " + std::to_string(timeout_seconds) + "\n";
  if (language) conf += "\tlanguage = " + *language + "\n";
  return g_file_set_contents(private_conf_path().c_str(), conf.c_str(), -1, nullptr);
}

}  // namespace

void use_private_freetds_conf() {
  static std::once_flag once;
  std::call_once(once, [] {
    // A FREETDSCONF already in the environment is left alone, and no private file is made.
    if (g_getenv("FREETDSCONF")) return;
    static std::string folder;
    char* dir = g_dir_make_tmp("tarvex-freetds-XXXXXX", nullptr);
    if (!dir) return;
    folder = dir;
    private_conf_path() = folder + "/freetds.conf";
    g_free(dir);
    if (!write_private_conf(0)) {
      private_conf_path().clear();
      return;
    }
    g_setenv("FREETDSCONF", private_conf_path().c_str(), TRUE);
    // Removes the file and its temporary folder at exit.
    std::atexit([] {
      g_unlink(private_conf_path().c_str());
      g_rmdir(folder.c_str());
    });
  });
}

bool with_freetds_timeout(int seconds, const std::function<void()>& logins) {
  use_private_freetds_conf();
  // Returns false when no private file exists. After the logins the file goes back to the
  // defaults.
  if (private_conf_path().empty() || !write_private_conf(seconds)) return false;
  logins();
  return write_private_conf(0);
}

bool with_freetds_language(const std::string& language, const std::function<void()>& logins) {
  use_private_freetds_conf();
  if (private_conf_path().empty() || !write_private_conf(0, &language)) return false;
  logins();
  return write_private_conf(0);
}

void Server::set_batch_observer(std::function<void(const ReceivedBatch&)> observer) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->observer = std::move(observer);
}

std::vector<TlsRecord> Server::tls_handshakes() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->tls_handshakes;
}

void Server::set_tls_observer(std::function<void(const TlsRecord&)> observer) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->tls_observer = std::move(observer);
}

void Server::clear_history() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->tls_handshakes.clear();
  state_->batches.clear();
  state_->logins.clear();
  // The rules, sessions and connection count stay as they are.
  state_->attentions = 0;
}

}  // namespace tarvex::test::tds
