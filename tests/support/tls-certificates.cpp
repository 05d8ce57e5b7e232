#include "tests/support/tls-certificates.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace tarvex::test::tds {

namespace {

// Extensions as a CA and a server certificate carry them; the system's
// openssl.cnf is not read.
constexpr char kConfig[] = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = unused
[ca]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
authorityKeyIdentifier = keyid
[other]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:db.elsewhere.example
authorityKeyIdentifier = keyid
)";

// Runs openssl from PATH with stdout discarded and stderr captured. A `problem` of just "openssl"
// means the program was not found; other failures name the subcommand plus the GError message or
// the stderr text.
bool run_openssl(const std::vector<std::string>& args, std::string* problem) {
  std::vector<char*> argv;
  gchar* program = g_find_program_in_path("openssl");
  if (!program) {
    *problem = "openssl";
    return false;
  }
  argv.push_back(program);
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  gchar* err = nullptr;
  gint status = 0;
  GError* error = nullptr;
  // g_spawn_sync succeeding only means the child ran; the wait-status check is what turns a
  // nonzero exit into failure.
  bool ok = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_STDOUT_TO_DEV_NULL, nullptr,
                         nullptr, nullptr, &err, &status, &error) &&
            g_spawn_check_wait_status(status, nullptr);
  if (!ok)
    *problem = "openssl " + args.front() + " failed: " + (error ? error->message : err ? err : "");
  g_clear_error(&error);
  g_free(err);
  g_free(program);
  return ok;
}

TestCertificates* make() {
  auto* c = new TestCertificates();
  GError* error = nullptr;
  gchar* folder = g_dir_make_tmp("tarvex-tls-XXXXXX", &error);
  if (!folder) {
    c->problem = error->message;
    g_error_free(error);
    return c;
  }
  c->folder = folder;
  g_free(folder);
  const std::string f = c->folder + "/";
  const std::string config = f + "openssl.cnf";
  c->ca = f + "ca.pem";
  c->rogue_ca = f + "rogue-ca.pem";
  c->server_certificate = f + "server.pem";
  c->server_key = f + "server.key";
  c->other_host_certificate = f + "other.pem";
  c->other_host_key = f + "other.key";
  // The handler is registered before any file is written, so a partly made set is removed too. It
  // reaches the object through test_certificates, which by then returns this same record.
  std::atexit([] {
    const TestCertificates& made = test_certificates();
    GDir* dir = g_dir_open(made.folder.c_str(), 0, nullptr);
    if (!dir) return;
    while (const gchar* name = g_dir_read_name(dir)) g_unlink((made.folder + "/" + name).c_str());
    g_dir_close(dir);
    g_rmdir(made.folder.c_str());
  });
  if (!g_file_set_contents(config.c_str(), kConfig, -1, nullptr)) {
    c->problem = "cannot write " + config;
    return c;
  }
  // Elliptic-curve keys: made in no time.
  const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                       "-nodes"};
  // Every self-signed certificate uses the [ca] extensions and the subject "Tarvex Test CA", so
  // the rogue CA looks like the real one but cannot vouch for its certificates.
  auto self_signed = [&](const std::string& certificate, const std::string& key) {
    std::vector<std::string> a = {"req", "-x509", "-config", config};
    a.insert(a.end(), ec.begin(), ec.end());
    a.insert(a.end(), {"-keyout", key, "-out", certificate, "-days", "30", "-subj",
                       "/CN=Tarvex Test CA", "-extensions", "ca"});
    return run_openssl(a, &c->problem);
  };
  // Makes a key and a CSR, then has ca.key sign the CSR with the extensions of `section` and a
  // fixed serial. The CSR is unlinked whether or not signing worked.
  auto signed_by_ca = [&](const std::string& certificate, const std::string& key,
                          const std::string& name, const std::string& section,
                          const std::string& serial) {
    const std::string request = certificate + ".csr";
    std::vector<std::string> a = {"req", "-new", "-config", config};
    a.insert(a.end(), ec.begin(), ec.end());
    a.insert(a.end(), {"-keyout", key, "-out", request, "-subj", "/CN=" + name});
    bool ok = run_openssl(a, &c->problem) &&
              run_openssl({"x509", "-req", "-in", request, "-CA", c->ca, "-CAkey", f + "ca.key",
                           "-set_serial", serial, "-days", "30", "-out", certificate, "-extfile",
                           config, "-extensions", section},
                          &c->problem);
    g_unlink(request.c_str());
    return ok;
  };
  // The && chain stops at the first failure and leaves its message in `problem`. The CA must come
  // first because both signed certificates need ca.pem and ca.key.
  c->made = self_signed(c->ca, f + "ca.key") && self_signed(c->rogue_ca, f + "rogue-ca.key") &&
            signed_by_ca(c->server_certificate, c->server_key, "127.0.0.1", "server", "2") &&
            signed_by_ca(c->other_host_certificate, c->other_host_key, "db.elsewhere.example",
                         "other", "3");
  return c;
}

}  // namespace

const TestCertificates& test_certificates() {
  // make runs once, even with concurrent callers, and the record is never freed, so the atexit
  // handler can still read it.
  static TestCertificates* made = make();
  return *made;
}

}  // namespace tarvex::test::tds
