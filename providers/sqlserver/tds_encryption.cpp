#include "providers/sqlserver/tds-encryption-private.h"

#include <glib/gstdio.h>
#include <sybdb.h>
#include <sybfront.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>

#include "common/tarvex-gobject-private.h"
#include "providers/sqlserver/sql_server_error.h"

namespace tarvex::sqlserver {

namespace {

// db-lib reads a configuration line into a buffer of 256 bytes, ends a
// value at ';' or '#' and folds runs of blanks into one: a value it would
// change is refused rather than handed over changed.
bool fits_configuration(const std::string& value) {
  if (value.empty() || value.size() > 200) return false;
  if (g_ascii_isspace(value.front()) || g_ascii_isspace(value.back())) return false;
  for (size_t i = 0; i < value.size(); i++) {
    const unsigned char c = value[i];
    if (c < 0x20 || c == 0x7F || c == ';' || c == '#' || c == '[' || c == ']') return false;
    if (g_ascii_isspace(c) && g_ascii_isspace(value[i + 1])) return false;
  }
  return true;
}

void set_error(GError** error, const std::string& reason) {
  g_set_error(error, TARVEX_PROVIDERS_SUPPORTS_SQL_SERVER_ERROR, -1, "open_tds failed. %s",
              reason.c_str());
}

// The process's own configuration file, in an owner-only folder made on the
// first encrypted login: one section per login under way, and the copies of
// their CA files. db-lib is pointed at it once, for good (it keeps the name
// in one process-wide variable that other logins read without a lock); a
// login whose name has no section here goes on to the usual files.
class Configuration {
 public:
  static Configuration& instance() {
    static Configuration* configuration = new Configuration();
    return *configuration;
  }

  // Adds a section for `body` (and a copy of the CA text); its name and the
  // copy's path come back.
  bool add(const std::string& ca_text, const std::function<std::string(const std::string&)>& body,
           std::string* name, std::string* ca_copy, GError** error) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!ready(error)) return false;
    const std::string n = std::to_string(++serial_);
    *name = "tarvex-encrypted-login-" + n;
    ca_copy->clear();
    if (!ca_text.empty()) {
      *ca_copy = folder_ + "/ca-" + n + ".pem";
      if (!fits_configuration(*ca_copy)) {
        set_error(error, "The temporary folder's name \"" + folder_ +
                             "\" cannot be used in db-lib's settings.");
        ca_copy->clear();
        return false;
      }
      GError* local = nullptr;
      if (!g_file_set_contents_full(ca_copy->c_str(), ca_text.data(), gssize(ca_text.size()),
                                    G_FILE_SET_CONTENTS_CONSISTENT, 0600, &local)) {
        set_error(error,
                  std::string("The SSL CA file cannot be handed to db-lib: ") + local->message);
        g_error_free(local);
        ca_copy->clear();
        return false;
      }
    }
    sections_[*name] = body(*ca_copy);
    if (write(error)) return true;
    sections_.erase(*name);
    if (!ca_copy->empty()) g_unlink(ca_copy->c_str());
    return false;
  }

  void remove(const std::string& name, const std::string& ca_copy) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!sections_.erase(name)) return;
    if (!ca_copy.empty()) g_unlink(ca_copy.c_str());
    write(nullptr);
  }

 private:
  bool ready(GError** error) {
    if (!path_.empty()) return true;
    GError* local = nullptr;
    GUniqueStr folder(g_dir_make_tmp("tarvex-tds-XXXXXX", &local));
    if (!folder) {
      set_error(error, std::string("No private folder for the encrypted login's settings: ") +
                           local->message);
      g_error_free(local);
      return false;
    }
    folder_ = folder.get();
    path_ = folder_ + "/freetds.conf";
    dbsetifile(const_cast<char*>(path_.c_str()));
    std::atexit([] {
      Configuration& self = instance();
      g_unlink(self.path_.c_str());
      g_rmdir(self.folder_.c_str());
    });
    return true;
  }

  // The whole file replaced at once: a login reading it meanwhile sees the
  // old or the new one, never a part.
  bool write(GError** error) {
    if (sections_.empty()) {
      g_unlink(path_.c_str());
      return true;
    }
    std::string text;
    for (const auto& [name, body] : sections_) text += "[" + name + "]\n" + body;
    GError* local = nullptr;
    if (g_file_set_contents_full(path_.c_str(), text.data(), gssize(text.size()),
                                 G_FILE_SET_CONTENTS_CONSISTENT, 0600, &local))
      return true;
    set_error(error,
              std::string("The encrypted login's settings cannot be written: ") + local->message);
    g_error_free(local);
    return false;
  }

  std::mutex lock_;
  std::string folder_;
  std::string path_;
  std::map<std::string, std::string> sections_;
  guint64 serial_ = 0;
};

}  // namespace

bool EncryptedLogin::prepare(TarvexProvidersContractsServer* server, const std::string& host,
                             int port, GError** error) {
  if (!tarvex_providers_contracts_server_get_ssl_using(server)) return true;

  // "require" encrypts and, when a CA file is named, checks the server's
  // certificate against it; "verify-ca" insists on that check and
  // "verify-full" also checks that the certificate names the host.
  const gchar* mode_text = tarvex_providers_contracts_server_get_ssl_mode(server);
  const std::string mode = mode_text && *mode_text ? mode_text : "require";
  const bool verify_ca = g_ascii_strcasecmp(mode.c_str(), "verify-ca") == 0;
  const bool verify_full = g_ascii_strcasecmp(mode.c_str(), "verify-full") == 0;
  if (!verify_ca && !verify_full && g_ascii_strcasecmp(mode.c_str(), "require") != 0) {
    set_error(error, "The SSL mode \"" + mode +
                         "\" is not supported: use \"require\", \"verify-ca\" or \"verify-full\".");
    return false;
  }
  const gchar* ca = tarvex_providers_contracts_server_get_ssl_ca_file(server);
  ca_file_ = ca ? ca : "";
  if (ca_file_.empty() && (verify_ca || verify_full)) {
    set_error(error, "The SSL mode \"" + mode + "\" needs a CA file to check the server with.");
    return false;
  }
  check_host_name_ = verify_full;

  // The CA file is read now, so a missing one says so, and copied under a
  // name db-lib's configuration can carry.
  std::string ca_text;
  if (!ca_file_.empty()) {
    gchar* contents = nullptr;
    gsize length = 0;
    GError* local = nullptr;
    if (!g_file_get_contents(ca_file_.c_str(), &contents, &length, &local)) {
      set_error(error, "The SSL CA file cannot be read: " + std::string(local->message));
      g_error_free(local);
      return false;
    }
    ca_text.assign(contents, length);
    g_free(contents);
    if (ca_text.empty()) {
      set_error(error, "The SSL CA file \"" + ca_file_ + "\" is empty.");
      return false;
    }
  }

  // A named instance is found by its name, as for a login without SSL.
  std::string address = host;
  std::string instance;
  if (size_t slash = host.find('\\'); slash != std::string::npos) {
    address = host.substr(0, slash);
    instance = host.substr(slash + 1);
  }
  if (!fits_configuration(address) || (!instance.empty() && !fits_configuration(instance))) {
    set_error(error, "The host name \"" + host + "\" cannot be used for an encrypted login.");
    return false;
  }

  auto body = [&](const std::string& ca_copy) {
    std::string text = "\thost = " + address + "\n";
    if (!instance.empty())
      text += "\tinstance = " + instance + "\n";
    else if (port > 0)
      text += "\tport = " + std::to_string(port) + "\n";
    text += "\ttds version = 7.4\n\tencryption = require\n";
    if (!ca_copy.empty()) {
      text += "\tca file = " + ca_copy + "\n";
      text +=
          std::string("\tcheck certificate hostname = ") + (check_host_name_ ? "yes" : "no") + "\n";
    }
    return text;
  };
  shown_ = !instance.empty() || port <= 0 ? host : host + ":" + std::to_string(port);
  if (!Configuration::instance().add(ca_text, body, &name_, &ca_copy_, error)) {
    name_.clear();
    return false;
  }
  return true;
}

std::string EncryptedLogin::explain(std::string failure) const {
  // db-lib's messages name the server as it was opened: the section.
  for (size_t at = failure.find(name_); !name_.empty() && at != std::string::npos;
       at = failure.find(name_, at + shown_.size()))
    failure.replace(at, name_.size(), shown_);
  std::string reason =
      " SSL was asked for: the login is sent only over an encrypted connection, and none could be "
      "made (the server offers no encryption";
  if (!ca_file_.empty())
    reason += std::string(", or its certificate did not pass the check against \"") + ca_file_ +
              "\"" + (check_host_name_ ? " for this host name" : "");
  return failure + reason + ").";
}

EncryptedLogin::~EncryptedLogin() {
  if (!name_.empty()) Configuration::instance().remove(name_, ca_copy_);
}

}  // namespace tarvex::sqlserver
