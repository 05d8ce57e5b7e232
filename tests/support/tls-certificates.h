// Certificates for the TLS test server, made with the openssl program once
// per test program into a private temporary folder that is removed at exit.
#pragma once

#include <string>

namespace tarvex::test::tds {

struct TestCertificates {
  bool made = false;  // false: openssl is missing or failed (`problem` says why)
  std::string problem;
  std::string folder;
  std::string ca;  // the CA certificate (PEM)
  // Another CA with the same name and a key of its own: it signed nothing
  // the server shows.
  std::string rogue_ca;
  // Signed by `ca`, naming 127.0.0.1 and localhost.
  std::string server_certificate, server_key;
  // Signed by `ca`, naming only db.elsewhere.example.
  std::string other_host_certificate, other_host_key;
};

// Made on the first call; the same afterwards.
const TestCertificates& test_certificates();

}  // namespace tarvex::test::tds
