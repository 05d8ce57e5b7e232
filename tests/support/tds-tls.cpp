/*
 * Decides the pre-login ENCRYPTION answer and runs the server side of TLS through OpenSSL. A
 * custom BIO hands OpenSSL's reads and writes to TlsSession::Io. During the handshake Io packs the
 * outgoing bytes into PRELOGIN packets and unpacks the incoming ones. accept runs SSL_accept over
 * that BIO, sends the last buffered flight and then clears `wrapped`, so later records go straight
 * over the socket. read and write then loop over SSL_read and SSL_write until the whole buffer is
 * done.
 */
#include "tests/support/tds-tls.h"

#include <errno.h>
#include <glib.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

#include <mutex>

namespace tarvex::test::tds {

bool encryption_from_text(const std::string& text, Encryption* out) {
  // Matched without regard to letter case; `out` is left alone when nothing matches.
  struct {
    const char* name;
    Encryption value;
  } const names[] = {{"none", Encryption::NotSupported},
                     {"login-only", Encryption::LoginOnly},
                     {"on", Encryption::On},
                     {"required", Encryption::Required}};
  for (const auto& n : names)
    if (g_ascii_strcasecmp(text.c_str(), n.name) == 0) {
      *out = n.value;
      return true;
    }
  return false;
}

uint8_t prelogin_encryption(Encryption server, uint8_t client) {
  // For example, a server that is On and a client sending 0x02 gives 0x03.
  const bool client_cannot = client == kEncryptNotSupported;
  switch (server) {
    case Encryption::NotSupported:
      return kEncryptNotSupported;
    case Encryption::LoginOnly:
      // Also to a client that asks for more: what a server answers whose
      // encryption is off, or anything on the path that rewrites the reply.
      return client_cannot ? kEncryptNotSupported : kEncryptOff;
    case Encryption::On:
      return client_cannot ? kEncryptRequired : kEncryptOn;
    case Encryption::Required:
      return kEncryptRequired;
  }
  // Reached only for a value outside the enum.
  return kEncryptNotSupported;
}

uint8_t client_encryption(const std::vector<uint8_t>& p) {
  // Option headers: token, offset (big-endian), length; 0xFF ends them.
  for (size_t at = 0; at + 5 <= p.size() && p[at] != 0xFF; at += 5) {
    // Token 0x01 is ENCRYPTION; the first one found decides. Headers 01 00 0B 00 01 point at
    // p[11].
    if (p[at] != 0x01) continue;
    size_t offset = size_t(p[at + 1]) << 8 | p[at + 2];
    size_t length = size_t(p[at + 3]) << 8 | p[at + 4];
    // Only the first byte is read, so only the offset is checked against the size; an empty or
    // out-of-range option counts as absent.
    if (length >= 1 && offset < p.size()) return p[offset];
    return 0xFF;
  }
  return 0xFF;
}

// ------------------------------------------------------------------ I/O

namespace {

constexpr size_t kHeader = 8;
// Pre-login packets keep to the size every client takes before the login
// names its own.
constexpr size_t kPreloginPacket = 4096;

// 1 when `fd` is ready, -1 when it failed or the server stops.
int wait_ready(int fd, short events, int stop_fd) {
  // Waits with no timeout; the second descriptor is how a stopping server breaks the wait.
  pollfd p[2] = {{fd, events, 0}, {stop_fd, POLLIN, 0}};
  for (;;) {
    int r = poll(p, 2, -1);
    if (r < 0 && errno == EINTR) continue;
    // Any event on stop_fd, errors included, ends the wait. An error on fd itself comes back as 1
    // and shows up in the recv or send that follows.
    if (r < 0 || p[1].revents) return -1;
    return 1;
  }
}

}  // namespace

// The socket as OpenSSL sees it: while `wrapped`, what TLS writes is sent as
// the payload of PRELOGIN packets and what it reads is taken from them;
// afterwards the bytes go as they are.
struct TlsSession::Io {
  // Non-blocking socket; every wait for it goes through wait_ready.
  int fd = -1;
  int stop_fd = -1;
  uint16_t spid = 0;
  bool wrapped = true;
  // Payload of the last PRELOGIN packet read; in_at counts the bytes of it already handed to
  // OpenSSL.
  std::vector<uint8_t> in;
  size_t in_at = 0;
  // TLS output held back until flush while wrapped.
  std::vector<uint8_t> out;
  std::string unexpected;  // what came instead of the handshake

  bool recv_exact(uint8_t* p, size_t n) {
    while (n > 0) {
      // A return of 0 means the peer closed before `n` bytes came.
      ssize_t r = recv(fd, p, n, 0);
      if (r > 0) {
        p += r;
        n -= size_t(r);
        continue;
      }
      if (r == 0) return false;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
      if (wait_ready(fd, POLLIN, stop_fd) < 0) return false;
    }
    return true;
  }

  bool send_all(const uint8_t* p, size_t n) {
    while (n > 0) {
      // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE.
      ssize_t r = send(fd, p, n, MSG_NOSIGNAL);
      if (r > 0) {
        p += r;
        n -= size_t(r);
        continue;
      }
      if (r < 0 && errno == EINTR) continue;
      if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (wait_ready(fd, POLLOUT, stop_fd) < 0) return false;
        continue;
      }
      return false;
    }
    return true;
  }

  // What TLS wrote during the handshake, as one PRELOGIN message.
  bool flush() {
    if (out.empty()) return true;
    // All packets are built first and sent with one send_all.
    std::vector<uint8_t> packets;
    uint8_t id = 1;
    for (size_t at = 0; at < out.size();) {
      // Each packet carries at most 4088 bytes of payload. 5000 bytes become packets of 4096 and
      // 920 bytes, with ids 1 and 2, and the last is marked 0x01 (end of message).
      size_t n = std::min(out.size() - at, kPreloginPacket - kHeader);
      const bool last = at + n == out.size();
      const size_t len = n + kHeader;
      const uint8_t header[kHeader] = {0x12,
                                       uint8_t(last ? 0x01 : 0x00),
                                       uint8_t(len >> 8),
                                       uint8_t(len),
                                       uint8_t(spid >> 8),
                                       uint8_t(spid),
                                       id++,
                                       0};
      packets.insert(packets.end(), header, header + kHeader);
      packets.insert(packets.end(), out.begin() + long(at), out.begin() + long(at + n));
      at += n;
    }
    out.clear();
    return send_all(packets.data(), packets.size());
  }

  int read(uint8_t* p, size_t n) {
    // After the handshake, a plain recv; 0 at the end of the connection.
    if (!wrapped) {
      for (;;) {
        ssize_t r = recv(fd, p, n, 0);
        if (r >= 0) return int(r);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        if (wait_ready(fd, POLLIN, stop_fd) < 0) return -1;
      }
    }
    // OpenSSL reads the client's reply right after writing a flight, so buffered output must be
    // sent before blocking on the socket.
    if (!flush()) return -1;
    if (in_at == in.size()) {
      uint8_t h[kHeader];
      // A connection that ends inside a packet is reported to OpenSSL as end of file.
      if (!recv_exact(h, kHeader)) return 0;
      const size_t len = size_t(h[2]) << 8 | h[3];
      // Anything but a PRELOGIN packet (a login sent in clear) ends the handshake.
      if (h[0] != 0x12 || len < kHeader) {
        unexpected = h[0] == 0x10 ? "a LOGIN7 packet arrived in clear text"
                                  : "a packet of type " + std::to_string(h[0]) + " arrived";
        return -1;
      }
      // Packet boundaries are ignored; payloads join into one byte stream for TLS.
      in.assign(len - kHeader, 0);
      in_at = 0;
      if (!recv_exact(in.data(), in.size())) return 0;
      // An empty payload is an error rather than 0, which OpenSSL would read as end of file.
      if (in.empty()) return -1;
    }
    // Serves from the current payload, possibly over several calls, before the next packet is
    // read.
    size_t k = std::min(n, in.size() - in_at);
    std::copy(in.begin() + long(in_at), in.begin() + long(in_at + k), p);
    in_at += k;
    return int(k);
  }

  int write(const uint8_t* p, size_t n) {
    if (wrapped) {
      // Always accepts all of it; the bytes go out at the next flush or read.
      out.insert(out.end(), p, p + n);
      return int(n);
    }
    return send_all(p, n) ? int(n) : -1;
  }
};

namespace {

TlsSession::Io* io_of(BIO* bio) {
  return static_cast<TlsSession::Io*>(BIO_get_data(bio));
}

int bio_read(BIO* bio, char* p, int n) {
  // Io blocks inside wait_ready and never reports would-block, so no retry flags are set and -1 is
  // a hard failure.
  BIO_clear_retry_flags(bio);
  return n <= 0 ? 0 : io_of(bio)->read(reinterpret_cast<uint8_t*>(p), size_t(n));
}

int bio_write(BIO* bio, const char* p, int n) {
  BIO_clear_retry_flags(bio);
  return n <= 0 ? 0 : io_of(bio)->write(reinterpret_cast<const uint8_t*>(p), size_t(n));
}

long bio_ctrl(BIO* bio, int command, long, void*) {
  switch (command) {
    case BIO_CTRL_FLUSH:
      // The only control acted on; others answer 0.
      return io_of(bio)->flush() ? 1 : 0;
    case BIO_CTRL_PUSH:
    case BIO_CTRL_POP:
      return 0;
    default:
      return 0;
  }
}

int bio_create(BIO* bio) {
  // Marks the BIO ready; its Io is attached later with BIO_set_data.
  BIO_set_init(bio, 1);
  return 1;
}

BIO_METHOD* tds_bio_method() {
  // Created once, on the first call (a function-local static), and kept for the life of the
  // process.
  static BIO_METHOD* method = [] {
    BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "tds prelogin");
    BIO_meth_set_read(m, bio_read);
    BIO_meth_set_write(m, bio_write);
    BIO_meth_set_ctrl(m, bio_ctrl);
    BIO_meth_set_create(m, bio_create);
    return m;
  }();
  return method;
}

std::string openssl_reason(const char* what) {
  std::string text = what;
  // Only the earliest queued error is named; the rest are cleared so the next reason is not stale.
  unsigned long code = ERR_get_error();
  if (code) {
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    text += ": ";
    text += buf;
  }
  ERR_clear_error();
  return text;
}

}  // namespace

// ------------------------------------------------------------------ session

std::unique_ptr<TlsSession> TlsSession::accept(int fd, int stop_fd, uint16_t spid,
                                               const std::string& certificate_file,
                                               const std::string& key_file, std::string* failure) {
  // Errors left by earlier work would otherwise appear as this handshake's reason.
  ERR_clear_error();
  if (certificate_file.empty() || key_file.empty()) {
    *failure = "the server has no certificate and key to encrypt with";
    return nullptr;
  }
  // The context is freed when accept returns; the SSL made from it keeps its own reference.
  std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> ctx(SSL_CTX_new(TLS_server_method()),
                                                        SSL_CTX_free);
  if (!ctx) {
    *failure = openssl_reason("no TLS context");
    return nullptr;
  }
  // TDS 7.x runs TLS 1.2 (and older) inside the pre-login; no session
  // tickets, which would follow the handshake after the client stopped
  // wrapping.
  SSL_CTX_set_max_proto_version(ctx.get(), TLS1_2_VERSION);
  SSL_CTX_set_options(ctx.get(), SSL_OP_NO_TICKET);
  if (SSL_CTX_use_certificate_chain_file(ctx.get(), certificate_file.c_str()) != 1) {
    *failure = openssl_reason(("cannot use the certificate " + certificate_file).c_str());
    return nullptr;
  }
  if (SSL_CTX_use_PrivateKey_file(ctx.get(), key_file.c_str(), SSL_FILETYPE_PEM) != 1) {
    *failure = openssl_reason(("cannot use the key " + key_file).c_str());
    return nullptr;
  }

  std::unique_ptr<TlsSession> session(new TlsSession());
  session->io_ = std::make_unique<Io>();
  session->io_->fd = fd;
  session->io_->stop_fd = stop_fd;
  session->io_->spid = spid;
  session->ssl_ = SSL_new(ctx.get());
  BIO* bio = BIO_new(tds_bio_method());
  // When SSL_new fails the BIO is freed here. When only the BIO is missing, the session's
  // destructor frees ssl_.
  if (!session->ssl_ || !bio) {
    if (bio) BIO_free(bio);
    *failure = openssl_reason("no TLS session");
    return nullptr;
  }
  BIO_set_data(bio, session->io_.get());
  // One BIO serves both directions, and the SSL takes ownership of it.
  SSL_set_bio(session->ssl_, bio, bio);
  if (SSL_accept(session->ssl_) != 1) {
    *failure = session->io_->unexpected.empty()
                   ? openssl_reason("the TLS handshake failed")
                   : "the TLS handshake failed: " + session->io_->unexpected;
    ERR_clear_error();
    // The alert that says why still goes to the client, wrapped.
    session->io_->flush();
    return nullptr;
  }
  // Sends whatever the last handshake flight left buffered.
  session->io_->flush();
  // From here on TLS records go straight over the socket.
  session->io_->wrapped = false;
  return session;
}

TlsSession::~TlsSession() {
  // SSL_free also frees the BIO. io_ is destroyed only after this body, so the BIO's data pointer
  // stays valid while SSL_free runs.
  if (ssl_) SSL_free(ssl_);
}

bool TlsSession::read(uint8_t* p, size_t n) {
  while (n > 0) {
    // Chunks of at most 1 MiB keep the length within int. Any failure, including a clean close,
    // ends the read with false.
    int r = SSL_read(ssl_, p, int(std::min<size_t>(n, 1 << 20)));
    if (r <= 0) {
      ERR_clear_error();
      return false;
    }
    p += r;
    n -= size_t(r);
  }
  return true;
}

bool TlsSession::write(const uint8_t* p, size_t n) {
  while (n > 0) {
    int r = SSL_write(ssl_, p, int(std::min<size_t>(n, 1 << 20)));
    if (r <= 0) {
      ERR_clear_error();
      return false;
    }
    p += r;
    n -= size_t(r);
  }
  return true;
}

bool TlsSession::pending() const {
  // Counts bytes already decrypted from the current record; a poll on the socket would not see
  // them.
  return SSL_pending(ssl_) > 0;
}

}  // namespace tarvex::test::tds
