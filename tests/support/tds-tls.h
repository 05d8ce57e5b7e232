// Encryption of the scripted TDS test server, as SQL Server does it for TDS
// 7.x: the pre-login reply says whether the server encrypts, the TLS
// handshake then travels inside PRELOGIN packets (type 0x12), and once it is
// done TLS records go straight over the socket with the TDS packets inside
// them. With "login only" (ENCRYPT_OFF) the client encrypts the LOGIN7
// packet alone and both sides go back to clear text after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ssl_st;

namespace tarvex::test::tds {

// What the server answers in the pre-login's ENCRYPTION option.
enum class Encryption {
  NotSupported,  // ENCRYPT_NOT_SUP: no TLS at all
  LoginOnly,     // ENCRYPT_OFF: the login packet alone is encrypted
  On,            // ENCRYPT_ON: the whole connection is encrypted
  Required,      // ENCRYPT_REQ: the same, and the server insists on it
};

// "none", "login-only", "on", "required" (any letter case); false for another text.
bool encryption_from_text(const std::string& text, Encryption* out);

// The ENCRYPTION byte of the pre-login reply to a client that sent `client`
// (0xFF when it sent none). A client that cannot encrypt (ENCRYPT_NOT_SUP)
// gets ENCRYPT_NOT_SUP from a server that only encrypts logins, and
// ENCRYPT_REQ from one that insists, as SQL Server answers it.
uint8_t prelogin_encryption(Encryption server, uint8_t client);
// The client's ENCRYPTION byte in its PRELOGIN payload (0xFF when absent).
uint8_t client_encryption(const std::vector<uint8_t>& prelogin);

constexpr uint8_t kEncryptOff = 0x00;
constexpr uint8_t kEncryptOn = 0x01;
constexpr uint8_t kEncryptNotSupported = 0x02;
constexpr uint8_t kEncryptRequired = 0x03;

// What the server saw of one TLS handshake.
struct TlsRecord {
  int connection = 0;
  bool completed = false;
  std::string failure;  // why the handshake did not complete (OpenSSL's reason)
};

// The server side of one connection's TLS session.
class TlsSession {
 public:
  // Runs the handshake over `fd` (non-blocking), wrapped in PRELOGIN packets
  // headed with `spid`; gives up when `stop_fd` becomes readable. Null with
  // `failure` set when the handshake fails.
  static std::unique_ptr<TlsSession> accept(int fd, int stop_fd, uint16_t spid,
                                            const std::string& certificate_file,
                                            const std::string& key_file, std::string* failure);
  ~TlsSession();
  TlsSession(const TlsSession&) = delete;
  TlsSession& operator=(const TlsSession&) = delete;

  // Exactly `n` bytes of plain text; false at the end of the connection.
  bool read(uint8_t* p, size_t n);
  bool write(const uint8_t* p, size_t n);
  // Plain text already decrypted and waiting to be read.
  bool pending() const;

  struct Io;

 private:
  TlsSession() = default;
  ::ssl_st* ssl_ = nullptr;
  std::unique_ptr<Io> io_;
};

}  // namespace tarvex::test::tds
