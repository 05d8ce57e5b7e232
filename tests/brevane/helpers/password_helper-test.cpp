// Password helper and service shortcuts: secrets enciphered with a pinned
// user and host name give the ciphertexts computed with the openssl command
// line; every secret changes or none does, whatever its switch, and none is
// saved in clear; calls from many threads at once; nothing runs without a
// cipher.
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "brevane/crypto/open_ssl_symmetric_cipher.h"
#include "brevane/foundation/logging_service.h"
#include "brevane/foundation/services.h"
#include "brevane/helpers/account-private.h"
#include "brevane/helpers/password_helper.h"
#include "brevane/helpers/service_helper.h"
#include "brevane/log/log_manager.h"
#include "common/tarvex-gobject-private.h"
#include "providers/contracts/server_setting.h"
#include "tests/support/log-capture.h"

using tarvex::adoptGRef;
using tarvex::GRef;

namespace {

using Server = TarvexProvidersContractsServer;

// A cipher that refuses the text "FAIL" and otherwise keeps the bytes as
// they are: enough to stop a run part-way.
struct Refusing {
  // No state of its own: the refusal depends only on the text passed in.
  GObject parent_instance;
};
struct RefusingClass {
  GObjectClass parent_class;
};

// Ignores user and host, so this cipher's output is the same under any account.
void refusing_initialize(TarvexBrevaneContractsCryptoISymmetricCipher*, const gchar*, const gchar*,
                         GError**) {}

// Serves both directions. Exactly the four bytes "FAIL" fail, with domain "Crypto", code -1 and
// message "refused". Any other text comes back as a copy with a trailing zero: len is the length
// and size is one more.
guint8* refusing_pass(TarvexBrevaneContractsCryptoISymmetricCipher*, const guint8* data,
                      gint length, gint* len, gint* size, GError** error) {
  if (length == 4 && memcmp(data, "FAIL", 4) == 0) {
    g_set_error_literal(error, g_quark_from_static_string("Crypto"), -1, "refused");
    return nullptr;
  }
  auto* out = static_cast<guint8*>(g_malloc0(length + 1));
  memcpy(out, data, length);
  *len = length;
  *size = length + 1;
  return out;
}

void refusing_iface_init(TarvexBrevaneContractsCryptoISymmetricCipherIface* iface) {
  iface->initialize = refusing_initialize;
  iface->encrypt = refusing_pass;
  iface->decrypt = refusing_pass;
}

// Registers Refusing as a GObject type that implements the cipher interface; the macro requires
// the empty refusing_init and refusing_class_init below.
G_DEFINE_TYPE_WITH_CODE(
    Refusing, refusing, G_TYPE_OBJECT,
    G_IMPLEMENT_INTERFACE(TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_ISYMMETRIC_CIPHER,
                          refusing_iface_init))
void refusing_init(Refusing*) {}
void refusing_class_init(RefusingClass*) {}

// A cipher a host might register: it keeps the key it was given in the
// object and has no lock of its own, so it is only right when its callers
// take turns. It adds the key to each byte of the text padded with zeros to
// whole blocks of 16, and counts the calls that found another one inside.
struct Unlocked {
  GObject parent_instance;
  // Holds user@host cut to 64 bytes; key_length is the number of bytes written so far.
  char key[64];
  size_t key_length;
};
struct UnlockedClass {
  GObjectClass parent_class;
};

// Number of cipher calls running right now; each is counted by an Inside guard.
std::atomic<int> unlocked_inside{0};
// Calls that started while another call was already running.
std::atomic<int> unlocked_overlaps{0};
// Calls to unlocked_initialize, one per keying.
std::atomic<int> unlocked_keyings{0};

struct Inside {
  // fetch_add returns the count from before this call, so a non-zero value means another call is
  // still inside.
  Inside() {
    if (unlocked_inside.fetch_add(1) != 0) ++unlocked_overlaps;
  }
  ~Inside() { --unlocked_inside; }
};

void unlocked_initialize(TarvexBrevaneContractsCryptoISymmetricCipher* self, const gchar* user,
                         const gchar* host, GError**) {
  Inside inside;
  ++unlocked_keyings;
  auto* u = reinterpret_cast<Unlocked*>(self);
  // For the account set in SetUp the key is "tarvex-user@db-host1", 20 bytes, well under the
  // 64-byte limit.
  const std::string key = std::string(user) + "@" + host;
  // Byte by byte, giving way in between: a caller that does not wait its
  // turn sees half of one key and half of another.
  u->key_length = 0;
  for (char c : key.substr(0, sizeof u->key)) {
    u->key[u->key_length++] = c;
    // Yielding after every byte widens the window in which an unsynchronized caller would see a
    // half-written key.
    g_thread_yield();
  }
}

guint8* unlocked_pass(TarvexBrevaneContractsCryptoISymmetricCipher* self, const guint8* data,
                      gint length, gint* len, gint* size, bool sealing) {
  Inside inside;
  auto* u = reinterpret_cast<Unlocked*>(self);
  // Sealing pads to whole blocks of 16 and always adds at least one zero byte: 15 bytes become 16,
  // 16 become 32 and 0 becomes 16. Unsealing works on the length it is given.
  const gint padded = sealing ? (length / 16 + 1) * 16 : length;
  // The extra zeroed byte leaves a terminator after the padded text; size reports it.
  auto* out = static_cast<guint8*>(g_malloc0(padded + 1));
  memcpy(out, data, length);
  for (gint i = 0; i < padded; ++i) {
    // Every byte, padding included, is shifted by key byte i mod key_length, so the padding also
    // depends on the key.
    const guint8 k = guint8(u->key[size_t(i) % u->key_length]);
    out[i] = sealing ? guint8(out[i] + k) : guint8(out[i] - k);
    if (i % 8 == 0) g_thread_yield();
  }
  *len = padded;
  *size = padded + 1;
  return out;
}

guint8* unlocked_encrypt(TarvexBrevaneContractsCryptoISymmetricCipher* self, const guint8* data,
                         gint length, gint* len, gint* size, GError**) {
  return unlocked_pass(self, data, length, len, size, true);
}

guint8* unlocked_decrypt(TarvexBrevaneContractsCryptoISymmetricCipher* self, const guint8* data,
                         gint length, gint* len, gint* size, GError**) {
  return unlocked_pass(self, data, length, len, size, false);
}

void unlocked_iface_init(TarvexBrevaneContractsCryptoISymmetricCipherIface* iface) {
  iface->initialize = unlocked_initialize;
  iface->encrypt = unlocked_encrypt;
  iface->decrypt = unlocked_decrypt;
}

G_DEFINE_TYPE_WITH_CODE(
    Unlocked, unlocked, G_TYPE_OBJECT,
    G_IMPLEMENT_INTERFACE(TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_ISYMMETRIC_CIPHER,
                          unlocked_iface_init))
void unlocked_init(Unlocked* self) {
  self->key_length = 0;
}
void unlocked_class_init(UnlockedClass*) {}

// What the unlocked cipher makes of `text` under the key user@host, as
// Base64.
std::string unlocked_sealed(const std::string& text, const std::string& key) {
  std::vector<guint8> bytes(text.begin(), text.end());
  bytes.resize((text.size() / 16 + 1) * 16, 0);
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = guint8(bytes[i] + guint8(key[i % key.size()]));
  tarvex::GUniqueStr encoded(g_base64_encode(bytes.data(), bytes.size()));
  return encoded.get();
}

// The interface type is the key under which services hold the cipher instance.
GType cipher_key() {
  return TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_ISYMMETRIC_CIPHER;
}

void register_openssl() {
  // adoptGRef takes the reference from _new; the local reference is released when this function
  // returns.
  auto cipher = adoptGRef(G_OBJECT(tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_new()));
  tarvex_brevane_foundation_services_register_instance(cipher_key(), cipher.get());
}

class PasswordHelperTest : public tarvex::test::LogCaptureTest {
 protected:
  // The order matters: services first, then the OpenSSL cipher, then a pinned account so the
  // cipher key is fixed, then a log folder and a facade at PLAIN, so helper failures can be read
  // back from main_log.
  void SetUp() override {
    LogCaptureTest::SetUp();
    tarvex_brevane_foundation_services_initialize();
    register_openssl();
    tarvex::testing::set_account("tarvex-user", "db-host1");
    log_dir_ = tarvex::GUniqueStr(g_dir_make_tmp("fw2-password-XXXXXX", nullptr)).get();
    tarvex_brevane_foundation_services_register_type(TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER,
                                                     TARVEX_BREVANE_SUPPORTS_LOG_TYPE_LOG_MANAGER);
    tarvex_brevane_foundation_logging_service_initialize(
        "app", TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_PLAIN, log_dir_.c_str(), 0);
  }
  // Shuts down the facade, then removes every file in the folder, including servers.json written
  // by PasswordFileTest, before removing the folder itself and clearing the pinned account.
  void TearDown() override {
    tarvex_brevane_foundation_logging_service_shutdown();
    GDir* dir = g_dir_open(log_dir_.c_str(), 0, nullptr);
    while (const char* name = dir ? g_dir_read_name(dir) : nullptr)
      g_remove((log_dir_ + "/" + name).c_str());
    if (dir) g_dir_close(dir);
    g_rmdir(log_dir_.c_str());
    tarvex::testing::set_account(nullptr, nullptr);
    LogCaptureTest::TearDown();
  }
  // Everything the main log holds.
  std::string main_log() {
    std::string all;
    GDir* dir = g_dir_open(log_dir_.c_str(), 0, nullptr);
    while (const char* name = dir ? g_dir_read_name(dir) : nullptr) {
      gchar* text = nullptr;
      if (g_file_get_contents((log_dir_ + "/" + name).c_str(), &text, nullptr, nullptr))
        all += text;
      g_free(text);
    }
    if (dir) g_dir_close(dir);
    return all;
  }
  std::string log_dir_;

  // One server description with the login, tunnel and SSL secrets and the two switches.
  static GRef<Server> server(const char* password, bool ssh, const char* ssh_password, bool ssl,
                             const char* ssl_password) {
    auto s = adoptGRef(tarvex_providers_contracts_server_new());
    tarvex_providers_contracts_server_set_password(s.get(), password);
    tarvex_providers_contracts_server_set_ssh_using(s.get(), ssh);
    tarvex_providers_contracts_server_set_ssh_password(s.get(), ssh_password);
    tarvex_providers_contracts_server_set_ssl_using(s.get(), ssl);
    tarvex_providers_contracts_server_set_ssl_password(s.get(), ssl_password);
    return s;
  }
  // The three secrets joined by "|": all empty gives "||".
  static std::string secrets(Server* s) {
    return std::string(tarvex_providers_contracts_server_get_password(s)) + "|" +
           tarvex_providers_contracts_server_get_ssh_password(s) + "|" +
           tarvex_providers_contracts_server_get_ssl_password(s);
  }
};

TEST_F(PasswordHelperTest, EveryNamedSecretIsEncipheredWithTheAccountKey) {
  // A non-empty secret for each of the three fields, with both switches on.
  auto s = server("Hello, SQL Server!", true, "0123456789abcdef", true, "ssl-secret");
  GError* error = nullptr;
  // On success encrypt returns true and leaves error unset. All three secrets become Base64
  // ciphertexts that are fixed for this account, and decrypt gives back the clear texts.
  ASSERT_TRUE(tarvex_brevane_helpers_password_helper_encrypt_password(s.get(), &error));
  ASSERT_EQ(error, nullptr);
  EXPECT_EQ(
      secrets(s.get()),
      "c/VLFzLOlD0GKAS//giRepom57LcnbCWKoKBgT9xqr8=|D9N1OujUDlauOMIOAzE5XSrhgLfzumw3BB5hx35WimE=|"
      "w8mIg8xh7Xpz2aktB78RGA==");
  ASSERT_TRUE(tarvex_brevane_helpers_password_helper_decrypt_password(s.get(), &error));
  EXPECT_EQ(secrets(s.get()), "Hello, SQL Server!|0123456789abcdef|ssl-secret");
}

TEST_F(PasswordHelperTest, ShortHostNamesArePaddedTheSameWayEveryTime) {
  // A shorter user and host name still give one fixed ciphertext, so the key is derived the same
  // way every time.
  tarvex::testing::set_account("bob", "ws");
  auto s = server("pa$$word", false, "", false, "");
  ASSERT_TRUE(tarvex_brevane_helpers_password_helper_encrypt_password(s.get(), nullptr));
  EXPECT_STREQ(tarvex_providers_contracts_server_get_password(s.get()), "x3FzDMpJ+E7hFoWrWk4RUH==");
}

TEST_F(PasswordHelperTest, Base64Lengths) {
  auto s16 = server("0123456789abcdef", false, "", false, "");
  auto s15 = server("123456789012345", false, "", false, "");
  ASSERT_TRUE(tarvex_brevane_helpers_password_helper_encrypt_password(s16.get(), nullptr));
  ASSERT_TRUE(tarvex_brevane_helpers_password_helper_encrypt_password(s15.get(), nullptr));
  // A secret of exactly 16 bytes gains a whole block of padding: 32 bytes, which is 44 Base64
  // characters. A 15-byte secret fills one block: 16 bytes, or 24 characters.
  EXPECT_EQ(strlen(tarvex_providers_contracts_server_get_password(s16.get())), 44u);
  EXPECT_STREQ(tarvex_providers_contracts_server_get_password(s15.get()),
               "vJKh21GvgPz1B7/oVaIGeg==");
}

// A secret is enciphered whether or not its tunnel or SSL is switched on:
// switching one off must not put its password into the saved file in clear.
TEST_F(PasswordHelperTest, EveryNonEmptySecretWhateverItsSwitch) {
  constexpr const char* kSsh = "D9N1OujUDlauOMIOAzE5XSrhgLfzumw3BB5hx35WimE=";
  constexpr const char* kSsl = "w8mIg8xh7Xpz2aktB78RGA==";
  // The tunnel and SSL ciphertexts from the first test, expected wherever those secrets are set,
  // with the login password left empty.
  const std::string both = std::string("|") + kSsh + "|" + kSsl;
  struct {
    const char* password;
    bool ssh;
    const char* ssh_password;
    bool ssl;
    const char* ssl_password;
    std::string enciphered;
  } rows[] = {
      {"", false, "", false, "", "||"},
      {"", true, "", true, "", "||"},
      {"", false, "0123456789abcdef", false, "ssl-secret", both},
      {"", true, "0123456789abcdef", false, "ssl-secret", both},
      {"", false, "0123456789abcdef", true, "ssl-secret", both},
      {"", true, "0123456789abcdef", true, "ssl-secret", both},
      {"", false, "", false, "ssl-secret", std::string("||") + kSsl},
  };
  for (const auto& row : rows) {
    // Tags any failure in the loop with the row's switches and expected text.
    SCOPED_TRACE(testing::Message() << row.ssh << row.ssl << row.enciphered);
    auto s = server(row.password, row.ssh, row.ssh_password, row.ssl, row.ssl_password);
    std::string before = secrets(s.get());
    GError* error = nullptr;
    ASSERT_TRUE(tarvex_brevane_helpers_password_helper_encrypt_password(s.get(), &error));
    EXPECT_EQ(secrets(s.get()), row.enciphered);
    ASSERT_TRUE(tarvex_brevane_helpers_password_helper_decrypt_password(s.get(), &error));
    EXPECT_EQ(secrets(s.get()), before);
  }
}

class PasswordFileTest : public PasswordHelperTest {
 protected:
  // The file sits in the log folder, so TearDown removes it.
  std::string file() const { return log_dir_ + "/servers.json"; }
  // Saves the description alone in a server file and returns the file's bytes.
  std::string save(Server* s) {
    g_remove(file().c_str());
    auto setting = adoptGRef(tarvex_providers_contracts_server_setting_new());
    GError* error = nullptr;
    tarvex_providers_contracts_server_setting_load(setting.get(), file().c_str(), &error);
    g_clear_error(&error);  // no file yet: the name is kept all the same
    gee_abstract_collection_add(
        GEE_ABSTRACT_COLLECTION(
            tarvex_providers_contracts_server_setting_get_servers(setting.get())),
        s);
    tarvex_providers_contracts_server_setting_save(setting.get(), &error);
    EXPECT_EQ(error, nullptr);
    g_clear_error(&error);
    gchar* bytes = nullptr;
    gsize length = 0;
    EXPECT_TRUE(g_file_get_contents(file().c_str(), &bytes, &length, nullptr));
    std::string text(bytes ? bytes : "", length);
    g_free(bytes);
    return text;
  }
  // The one description the server file holds.
  GRef<Server> load() {
    auto setting = adoptGRef(tarvex_providers_contracts_server_setting_new());
    GError* error = nullptr;
    tarvex_providers_contracts_server_setting_load(setting.get(), file().c_str(), &error);
    EXPECT_EQ(error, nullptr);
    g_clear_error(&error);
    GeeArrayList* list = tarvex_providers_contracts_server_setting_get_servers(setting.get());
    if (gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(list)) != 1) return nullptr;
    return adoptGRef(static_cast<Server*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(list), 0)));
  }
};

TEST_F(PasswordFileTest, NoSecretIsSavedInClear) {
  // Tunnel and SSL set up, then switched off before saving.
  auto s = server("db p\xC3\xA4ss \"1\"", false, "ssh pass word", false, "ssl key pass");
  const std::string clear = secrets(s.get());
  ASSERT_TRUE(tarvex_brevane_helpers_password_helper_encrypt_password(s.get(), nullptr));
  const std::string bytes = save(s.get());
  ASSERT_NE(bytes.find("\"servers\""), std::string::npos) << bytes;
  // Any piece of a secret, as it is or as JSON escapes it.
  for (const char* part : {"p\xC3\xA4ss", "p\\u00e4ss", "p\\u00E4ss", "\\\"1", "ssh pass",
                           "pass word", "ssl key", "key pass"})
    EXPECT_EQ(bytes.find(part), std::string::npos) << part << " in " << bytes;

  // Reading the file back and deciphering restores all three secrets exactly.
  auto back = load();
  ASSERT_TRUE(back);
  ASSERT_TRUE(tarvex_brevane_helpers_password_helper_decrypt_password(back.get(), nullptr));
  EXPECT_EQ(secrets(back.get()), clear);
}

// Files written before held a secret whose switch was off in clear: it loads
// as that secret, beside an enciphered one that is deciphered.
TEST_F(PasswordFileTest, ClearSecretsOfOlderFilesStillLoad) {
  struct {
    const char* ssh_password;
    const char* ssl_password;
  } rows[] = {
      {"hunter2", "p@ss:w0rd/+="},
      // Base64 text, but not of whole cipher blocks.
      {"0123456789abcdef", "c2VjcmV0"},
      // Base64 of one whole block that does not decipher with this key.
      {"AAAAAAAAAAAAAAAAAAAAAA==", "\xF0\x9F\x94\x91 key"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ssh_password);
    auto old = server("c/VLFzLOlD0GKAS//giRepom57LcnbCWKoKBgT9xqr8=", false, row.ssh_password,
                      false, row.ssl_password);
    save(old.get());
    auto back = load();
    ASSERT_TRUE(back);
    GError* error = nullptr;
    // Decrypt must succeed: it deciphers the login password and keeps the two clear secrets as
    // they are.
    ASSERT_TRUE(tarvex_brevane_helpers_password_helper_decrypt_password(back.get(), &error))
        << error->message;
    EXPECT_EQ(secrets(back.get()),
              std::string("Hello, SQL Server!|") + row.ssh_password + "|" + row.ssl_password);
    // Saved again, they are enciphered.
    ASSERT_TRUE(tarvex_brevane_helpers_password_helper_encrypt_password(back.get(), nullptr));
    const std::string bytes = save(back.get());
    EXPECT_EQ(bytes.find(row.ssh_password), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find(row.ssl_password), std::string::npos) << bytes;
  }
  // With its switch on, a secret was always enciphered: one that does not
  // decipher is an error, as for the login password.
  auto on = server("", true, "AAAAAAAAAAAAAAAAAAAAAA==", false, "");
  GError* error = nullptr;
  EXPECT_FALSE(tarvex_brevane_helpers_password_helper_decrypt_password(on.get(), &error));
  ASSERT_NE(error, nullptr);
  g_clear_error(&error);
  EXPECT_EQ(secrets(on.get()), "|AAAAAAAAAAAAAAAAAAAAAA==|");
}

// One cipher serves every caller: eight threads enciphering and deciphering
// at once each get their own texts back.
TEST_F(PasswordHelperTest, CallsFromManyThreads) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 200;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &wrong] {
      const std::string mine = "secret of thread " + std::to_string(t);
      auto s = server(mine.c_str(), t % 2 == 0, "0123456789abcdef", t % 3 == 0, "ssl-secret");
      for (int i = 0; i < kRounds; ++i) {
        GError* error = nullptr;
        // The tunnel secret must give the same ciphertext every round, since the account key and
        // the text stay the same.
        if (!tarvex_brevane_helpers_password_helper_encrypt_password(s.get(), &error) ||
            std::string(tarvex_providers_contracts_server_get_ssh_password(s.get())) !=
                "D9N1OujUDlauOMIOAzE5XSrhgLfzumw3BB5hx35WimE=" ||
            !tarvex_brevane_helpers_password_helper_decrypt_password(s.get(), &error) ||
            secrets(s.get()) != mine + "|0123456789abcdef|ssl-secret")
          ++wrong;
        g_clear_error(&error);
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

// A cipher the host registers without a lock of its own, shared by eight
// threads enciphering and deciphering at once: the helper keys and uses it
// one caller at a time, so no call finds another inside, and each thread
// gets its own texts, enciphered under the account's key.
TEST_F(PasswordHelperTest, ACipherWithoutALockOfItsOwnServesManyThreads) {
  // Registering this instance replaces the OpenSSL cipher for every caller in the process.
  auto cipher = adoptGRef(G_OBJECT(g_object_new(unlocked_get_type(), nullptr)));
  tarvex_brevane_foundation_services_register_instance(cipher_key(), cipher.get());
  // The counters are static, so they are reset here before the threads start.
  unlocked_overlaps = 0;
  unlocked_keyings = 0;
  constexpr int kThreads = 8;
  constexpr int kRounds = 100;
  const std::string key = "tarvex-user@db-host1";
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &wrong, &key] {
      // Thread t's secret is 18 bytes plus 5*t '+' signs: 18 bytes pad to 32 for thread 0 and 53
      // bytes pad to 64 for thread 7, so the lengths cover several block counts.
      const std::string mine = "secret of thread " + std::to_string(t) + std::string(t * 5, '+');
      const std::string tunnel = "tunnel " + std::to_string(t);
      auto s = server(mine.c_str(), t % 2 == 0, tunnel.c_str(), t % 3 == 0, "ssl-secret");
      for (int i = 0; i < kRounds; ++i) {
        GError* error = nullptr;
        if (!tarvex_brevane_helpers_password_helper_encrypt_password(s.get(), &error) ||
            secrets(s.get()) != unlocked_sealed(mine, key) + "|" + unlocked_sealed(tunnel, key) +
                                    "|" + unlocked_sealed("ssl-secret", key) ||
            !tarvex_brevane_helpers_password_helper_decrypt_password(s.get(), &error) ||
            secrets(s.get()) != mine + "|" + tunnel + "|ssl-secret")
          ++wrong;
        g_clear_error(&error);
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  // No call found another already inside, so the helper ran encrypt, decrypt and keying one caller
  // at a time.
  EXPECT_EQ(unlocked_overlaps.load(), 0);
  // Keyed once a call.
  EXPECT_EQ(unlocked_keyings.load(), 2 * kThreads * kRounds);
  // Puts the OpenSSL cipher back in the registry.
  register_openssl();
}

TEST_F(PasswordHelperTest, AnotherAccountCannotDecipherAndChangesNothing) {
  auto s = server("Hello, SQL Server!", true, "0123456789abcdef", true, "ssl-secret");
  ASSERT_TRUE(tarvex_brevane_helpers_password_helper_encrypt_password(s.get(), nullptr));
  std::string sealed = secrets(s.get());
  // Another user on the same host gives another key.
  tarvex::testing::set_account("mallory", "db-host1");
  GError* error = nullptr;
  EXPECT_FALSE(tarvex_brevane_helpers_password_helper_decrypt_password(s.get(), &error));
  ASSERT_NE(error, nullptr);
  // The failure comes back in the "Crypto" domain, its message is written to the main log after
  // "decrypt password failed: ", and the secrets keep their ciphertexts.
  EXPECT_STREQ(g_quark_to_string(error->domain), "Crypto");
  EXPECT_NE(main_log().find(std::string("decrypt password failed: ") + error->message),
            std::string::npos)
      << main_log();
  g_error_free(error);
  EXPECT_EQ(secrets(s.get()), sealed);
}

TEST_F(PasswordHelperTest, FailurePartWayLeavesEverySecret) {
  // Deciphering: the first secret is fine, the second is damaged.
  auto s = server("Hello, SQL Server!", true, "0123456789abcdef", true, "ssl-secret");
  ASSERT_TRUE(tarvex_brevane_helpers_password_helper_encrypt_password(s.get(), nullptr));
  // A Base64 block that does not decipher replaces the tunnel ciphertext, so deciphering fails on
  // the second secret.
  tarvex_providers_contracts_server_set_ssh_password(s.get(), "AAAAAAAAAAAAAAAAAAAAAA==");
  std::string sealed = secrets(s.get());
  GError* error = nullptr;
  EXPECT_FALSE(tarvex_brevane_helpers_password_helper_decrypt_password(s.get(), &error));
  ASSERT_NE(error, nullptr);
  g_clear_error(&error);
  // Even though the login password comes first and deciphers, no secret has changed.
  EXPECT_EQ(secrets(s.get()), sealed);

  // Enciphering: the cipher refuses the second secret.
  auto refusing = adoptGRef(G_OBJECT(g_object_new(refusing_get_type(), nullptr)));
  // From here on the helper uses the refusing cipher; the next test's SetUp registers OpenSSL
  // again.
  tarvex_brevane_foundation_services_register_instance(cipher_key(), refusing.get());
  auto t = server("one", true, "FAIL", true, "three");
  EXPECT_FALSE(tarvex_brevane_helpers_password_helper_encrypt_password(t.get(), &error));
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error->message, "refused");
  g_clear_error(&error);
  EXPECT_NE(main_log().find("encrypt password failed: refused"), std::string::npos) << main_log();
  // The first secret is left in clear too: the run stops at "FAIL" and nothing is stored.
  EXPECT_EQ(secrets(t.get()), "one|FAIL|three");
}

TEST_F(PasswordHelperTest, GeneratedPasswords) {
  // Every character a generated password may contain.
  const std::string all =
      "1234567890~!@#$%^&*<>;:,?aeiouAEIOUbcdfghjklmnpqrstvwxyzBCDFGHJKLMNPQRSTVWXYZ";
  gchar* p = tarvex_brevane_helpers_password_helper_generate_password(12);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(strlen(p), 12u);
  for (const char* c = p; *c; c++) EXPECT_NE(all.find(*c), std::string::npos) << *c;
  g_free(p);
  // A length of zero or below gives an empty string, not null.
  for (gint length : {0, -5}) {
    p = tarvex_brevane_helpers_password_helper_generate_password(length);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "");
    g_free(p);
  }
  // Every class and, over many draws, every character turns up.
  gchar* many = tarvex_brevane_helpers_password_helper_generate_password(20000);
  std::set<char> seen(many, many + 20000);
  g_free(many);
  EXPECT_EQ(seen.size(), all.size());
  gchar* a = tarvex_brevane_helpers_password_helper_generate_password(32);
  gchar* b = tarvex_brevane_helpers_password_helper_generate_password(32);
  // Two 32-character draws that came out equal would mean the generator repeats itself.
  EXPECT_STRNE(a, b);
  g_free(a);
  g_free(b);
}

TEST_F(PasswordHelperTest, Preconditions) {
  // A null server is reported as a critical, and both calls return false.
  EXPECT_CRITICAL(
      EXPECT_FALSE(tarvex_brevane_helpers_password_helper_encrypt_password(nullptr, nullptr)),
      "server != NULL");
  EXPECT_CRITICAL(
      EXPECT_FALSE(tarvex_brevane_helpers_password_helper_decrypt_password(nullptr, nullptr)),
      "server != NULL");
}

// These need a process in which nothing has been registered yet.
void expect_isolated(void (*body)()) {
  // The threadsafe style runs the body in a freshly started child process, so nothing registered
  // by earlier tests is present there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only when the body runs to its end; each failed check exits with its
  // own code, which tells which check failed. Any stderr output is accepted.
  EXPECT_EXIT(
      {
        tarvex::test::clear_captured_logs();
        body();
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ServicesDeathTest, WithoutCipherNothingIsStored) {
  expect_isolated([] {
    // Only the services are initialized, so the cipher shortcut must find no cipher.
    tarvex_brevane_foundation_services_initialize();
    if (tarvex_brevane_helpers_service_helper_cipher() != nullptr) _exit(2);
    auto s = adoptGRef(tarvex_providers_contracts_server_new());
    tarvex_providers_contracts_server_set_password(s.get(), "plain");
    GError* error = nullptr;
    // Without a cipher, encrypt fails in the "Crypto" domain and leaves the password in clear;
    // decrypt also fails and leaves it unchanged.
    if (tarvex_brevane_helpers_password_helper_encrypt_password(s.get(), &error)) _exit(3);
    if (!error || g_strcmp0(g_quark_to_string(error->domain), "Crypto") != 0) _exit(4);
    g_clear_error(&error);
    if (g_strcmp0(tarvex_providers_contracts_server_get_password(s.get()), "plain") != 0) _exit(5);
    if (tarvex_brevane_helpers_password_helper_decrypt_password(s.get(), &error)) _exit(6);
    g_clear_error(&error);
    if (g_strcmp0(tarvex_providers_contracts_server_get_password(s.get()), "plain") != 0) _exit(7);
  });
}

TEST(ServicesDeathTest, ShortcutsResolveSharedInstances) {
  expect_isolated([] {
    tarvex_brevane_foundation_services_initialize();
    // Each call returns a new reference, taken by adoptGRef. With nothing registered, the setting
    // and servers shortcuts give the same instance each time.
    auto a = adoptGRef(tarvex_brevane_helpers_service_helper_setting());
    auto b = adoptGRef(tarvex_brevane_helpers_service_helper_setting());
    if (!a || a.get() != b.get()) _exit(2);
    auto t1 = adoptGRef(tarvex_brevane_helpers_service_helper_servers());
    auto t2 = adoptGRef(tarvex_brevane_helpers_service_helper_servers());
    if (!t1 || t1.get() != t2.get()) _exit(3);
    // The cipher and pubkey shortcuts give null while nothing is registered for them.
    if (tarvex_brevane_helpers_service_helper_cipher() ||
        tarvex_brevane_helpers_service_helper_pubkey())
      _exit(4);

    auto mine = adoptGRef(tarvex_brevane_contracts_setting_user_setting_new());
    // Once a user setting instance is registered, the setting shortcut returns that instance on
    // every call.
    tarvex_brevane_foundation_services_register_instance(
        TARVEX_BREVANE_CONTRACTS_SETTING_TYPE_USER_SETTING, G_OBJECT(mine.get()));
    for (int i = 0; i < 2; i++) {
      auto got = adoptGRef(tarvex_brevane_helpers_service_helper_setting());
      if (got.get() != mine.get()) _exit(5);
    }
    register_openssl();
    // After the OpenSSL cipher is registered, the cipher shortcut resolves to an object of that
    // type.
    auto cipher = adoptGRef(tarvex_brevane_helpers_service_helper_cipher());
    if (!cipher ||
        !G_TYPE_CHECK_INSTANCE_TYPE(
            cipher.get(), tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_get_type()))
      _exit(6);
  });
}

}  // namespace
