// The encrypted login a server description asks for with "ssl-using".
//
// db-lib 1.3's per-login encryption switch (DBSETLENCRYPT) does nothing; its
// configuration does: a section with "encryption = require" makes db-lib
// refuse a server that does not encrypt the login, before the login (and its
// password) is sent. Each such login gets a section of its own in one
// private configuration file of the process, read by db-lib before any
// other, and opens by that section's name.
//
// Not installed, not part of the API.
#pragma once

#include <glib.h>

#include <string>

#include "providers/contracts/server.h"

namespace tarvex::sqlserver {

class EncryptedLogin {
 public:
  // Nothing to do for a description without "ssl-using": server_name() is
  // then empty. False with an error that says why when the description
  // asks for what db-lib cannot give (an unknown "ssl-mode", a CA file that
  // cannot be read or is needed and not named).
  bool prepare(TarvexProvidersContractsServer* server, const std::string& host, int port,
               GError** error);
  // The name to open instead of the host: the login's section.
  const std::string& server_name() const { return name_; }
  // A failed login's error text, naming the host rather than the section,
  // with the reason added.
  std::string explain(std::string failure) const;

  EncryptedLogin() = default;
  ~EncryptedLogin();  // removes the section
  EncryptedLogin(const EncryptedLogin&) = delete;
  EncryptedLogin& operator=(const EncryptedLogin&) = delete;

 private:
  std::string name_;
  std::string ca_file_;
  std::string ca_copy_;
  std::string shown_;
  bool check_host_name_ = false;
};

}  // namespace tarvex::sqlserver
