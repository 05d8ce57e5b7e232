// The OpenSSL asymmetric cipher: RSA key pairs made, saved, loaded and used.
#include <fcntl.h>
#include <glib/gstdio.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/brevane/crypto/crypto-test.h"

using tarvex::adoptGRef;
using tarvex::GRef;

namespace {

using namespace cryptotest;

GRef<GObject> asymmetric() {
  return adoptGRef(G_OBJECT(tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_new()));
}
Asym* as_asym(const GRef<GObject>& o) {
  return reinterpret_cast<Asym*>(o.get());
}

void rsa_encrypt(const GRef<GObject>& cipher, const std::string& data, Buffer& out,
                 GError** error) {
  out.data = tarvex_brevane_contracts_crypto_iasymmetric_cipher_encrypt(
      as_asym(cipher), reinterpret_cast<const guint8*>(data.data()), gint(data.size()), &out.used,
      &out.declared, error);
}
void rsa_decrypt(const GRef<GObject>& cipher, const guint8* data, gint length, Buffer& out,
                 GError** error) {
  out.data = tarvex_brevane_contracts_crypto_iasymmetric_cipher_decrypt(
      as_asym(cipher), data, length, &out.used, &out.declared, error);
}

// Shared key pair: generating 2048-bit keys is slow.
GRef<GObject>& shared_pair() {
  static GRef<GObject> pair = [] {
    auto cipher = asymmetric();
    GError* error = nullptr;
    tarvex_brevane_contracts_crypto_iasymmetric_cipher_initialize(as_asym(cipher), &error);
    g_assert_no_error(error);
    return cipher;
  }();
  return pair;
}

std::string file_text(const std::string& file) {
  gchar* text = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(file.c_str(), &text, &length, nullptr)) return "";
  std::string out(text, length);
  g_free(text);
  return out;
}

TEST_F(CipherTest, RsaRoundTrip) {
  auto& pair = shared_pair();
  std::string data(32, '\0');
  for (int i = 0; i < 32; i++) data[i] = char(i * 7);
  Buffer sealed;
  GError* error = nullptr;
  rsa_encrypt(pair, data, sealed, &error);
  ASSERT_EQ(error, nullptr);
  EXPECT_EQ(sealed.used, 256);
  EXPECT_EQ(sealed.declared, 256);
  Buffer plain;
  rsa_decrypt(pair, sealed.data, sealed.used, plain, &error);
  ASSERT_EQ(error, nullptr);
  EXPECT_EQ(plain.used, 32);
  EXPECT_GE(plain.declared, 32);
  EXPECT_EQ(plain.text(), data);

  // OAEP is randomised: the same data seals differently each time.
  Buffer again;
  rsa_encrypt(pair, data, again, &error);
  ASSERT_EQ(error, nullptr);
  EXPECT_NE(again.base64(), sealed.base64());

  // Damaged ciphertext.
  sealed.data[10] ^= 0x5a;
  Buffer bad;
  rsa_decrypt(pair, sealed.data, sealed.used, bad, &error);
  expect_crypto_error(error, "Failed to decrypt data.");
  EXPECT_LE(error->code, 0);
  g_clear_error(&error);
}

TEST_F(CipherTest, RsaSaveKeyArrays) {
  auto& pair = shared_pair();
  guint8* pub = nullptr;
  guint8* priv = nullptr;
  gint pub_length = 0, priv_length = 0;
  GError* error = nullptr;
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key(as_asym(pair), &pub, &pub_length,
                                                              &priv, &priv_length, &error);
  ASSERT_EQ(error, nullptr);
  ASSERT_NE(pub, nullptr);
  ASSERT_NE(priv, nullptr);
  std::string pub_text(reinterpret_cast<char*>(pub));
  std::string priv_text(reinterpret_cast<char*>(priv));
  EXPECT_EQ(gint(pub_text.size()) + 1, pub_length);
  EXPECT_EQ(gint(priv_text.size()) + 1, priv_length);
  EXPECT_EQ(pub_text.rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);
  EXPECT_EQ(priv_text.rfind("-----BEGIN PRIVATE KEY-----\n", 0), 0u);
  g_free(pub);
  g_free(priv);
}

TEST_F(CipherTest, RsaKeyFilesOwnerOnlyAndLoadedBack) {
  auto& pair = shared_pair();
  std::string pub = path("key.pub"), priv = path("key.pem");
  // A pre-existing, world-readable file is narrowed too.
  ASSERT_TRUE(g_file_set_contents(priv.c_str(), "old", -1, nullptr));
  ASSERT_EQ(g_chmod(priv.c_str(), 0644), 0);
  GError* error = nullptr;
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key_file(as_asym(pair), pub.c_str(),
                                                                   priv.c_str(), &error);
  ASSERT_EQ(error, nullptr);
  for (const std::string& file : {pub, priv}) {
    GStatBuf st;
    ASSERT_EQ(g_stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
  EXPECT_EQ(file_text(priv).rfind("-----BEGIN PRIVATE KEY-----\n", 0), 0u);
  EXPECT_EQ(file_text(pub).rfind("-----BEGIN PUBLIC KEY-----\n", 0), 0u);

  auto sender = asymmetric();
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_public_key(as_asym(sender), pub.c_str(),
                                                                     &error);
  ASSERT_EQ(error, nullptr);
  Buffer sealed;
  rsa_encrypt(sender, "for the receiver only", sealed, &error);
  ASSERT_EQ(error, nullptr);
  EXPECT_EQ(sealed.used, 256);
  // A public key alone cannot decipher.
  Buffer none;
  rsa_decrypt(sender, sealed.data, sealed.used, none, &error);
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(g_quark_to_string(error->domain), "Crypto");
  g_clear_error(&error);

  auto receiver = asymmetric();
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_private_key(as_asym(receiver),
                                                                      priv.c_str(), &error);
  ASSERT_EQ(error, nullptr);
  Buffer plain;
  rsa_decrypt(receiver, sealed.data, sealed.used, plain, &error);
  ASSERT_EQ(error, nullptr);
  EXPECT_EQ(plain.text(), "for the receiver only");

  // Another key pair cannot open it.
  auto stranger = asymmetric();
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_initialize(as_asym(stranger), &error);
  ASSERT_EQ(error, nullptr);
  Buffer wrong;
  rsa_decrypt(stranger, sealed.data, sealed.used, wrong, &error);
  expect_crypto_error(error, "Failed to decrypt data.");
  g_clear_error(&error);
}

int entries_in(const std::string& folder) {
  GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
  int count = 0;
  while (dir && g_dir_read_name(dir)) count++;
  if (dir) g_dir_close(dir);
  return count;
}

TEST_F(CipherTest, RsaKeyFileLinksAreReplacedNotFollowed) {
  auto& pair = shared_pair();
  std::string pub = path("key.pub"), priv = path("key.pem");
  std::string pub_target = path("elsewhere.pub"), priv_target = path("elsewhere.txt");
  ASSERT_TRUE(g_file_set_contents(priv_target.c_str(), "do not touch", -1, nullptr));
  ASSERT_TRUE(g_file_set_contents(pub_target.c_str(), "nor this", -1, nullptr));
  ASSERT_EQ(g_chmod(priv_target.c_str(), 0644), 0);
  ASSERT_EQ(symlink(priv_target.c_str(), priv.c_str()), 0);
  ASSERT_EQ(symlink(pub_target.c_str(), pub.c_str()), 0);

  GError* error = nullptr;
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key_file(as_asym(pair), pub.c_str(),
                                                                   priv.c_str(), &error);
  ASSERT_EQ(error, nullptr);
  // The links' targets are as they were; the key paths are now owner-only
  // files of their own.
  EXPECT_EQ(file_text(priv_target), "do not touch");
  EXPECT_EQ(file_text(pub_target), "nor this");
  GStatBuf st;
  ASSERT_EQ(g_stat(priv_target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  for (const std::string& file : {pub, priv}) {
    ASSERT_EQ(g_lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << file;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
  }
  auto loaded = asymmetric();
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_private_key(as_asym(loaded), priv.c_str(),
                                                                      &error);
  EXPECT_EQ(error, nullptr);
  g_clear_error(&error);
  // Nothing but the four files: no temporary file is left behind.
  EXPECT_EQ(entries_in(dir_), 4);
}

TEST_F(CipherTest, RsaKeySaveOnAFullDiskKeepsTheOldKey) {
  auto& pair = shared_pair();
  std::string pub = path("key.pub"), priv = path("key.pem");
  GError* error = nullptr;
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key_file(as_asym(pair), pub.c_str(),
                                                                   priv.c_str(), &error);
  ASSERT_EQ(error, nullptr);
  const std::string old_priv = file_text(priv), old_pub = file_text(pub);
  ASSERT_GT(old_priv.size(), 1000u);

  auto other = asymmetric();
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_initialize(as_asym(other), &error);
  ASSERT_EQ(error, nullptr);

  // The size of the new private key's file.
  guint8 *pub_pem = nullptr, *priv_pem = nullptr;
  gint pub_length = 0, priv_length = 0;
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key(as_asym(other), &pub_pem, &pub_length,
                                                              &priv_pem, &priv_length, &error);
  ASSERT_EQ(error, nullptr);
  g_free(pub_pem);
  g_free(priv_pem);
  const rlim_t size = rlim_t(priv_length - 1);

  // The limits of a full disk, below and exactly at the private key's
  // size: only a file that fits is written.
  struct {
    rlim_t limit;
    bool saved;
  } rows[] = {
      {512, false},
      {size - 1, false},
      {size, true},
  };
  for (const auto& row : rows) {
    fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A write beyond the limit fails with EFBIG instead of killing the
      // process, as on a full disk.
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {row.limit, row.limit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
      GError* failure = nullptr;
      tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key_file(as_asym(other), pub.c_str(),
                                                                       priv.c_str(), &failure);
      if (!failure) _exit(0);
      bool reported = g_str_equal(failure->message, "Failed to write private key.");
      _exit(reported ? 1 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << row.limit;
    EXPECT_EQ(WEXITSTATUS(status), row.saved ? 0 : 1) << row.limit;
    if (row.saved) {
      EXPECT_NE(file_text(priv), old_priv);
      EXPECT_NE(file_text(pub), old_pub);
    } else {
      EXPECT_EQ(file_text(priv), old_priv) << row.limit;
      EXPECT_EQ(file_text(pub), old_pub) << row.limit;
    }
    EXPECT_EQ(entries_in(dir_), 2) << row.limit;
  }

  // The old key survived every failed save whole: it still loads.
  ASSERT_TRUE(g_file_set_contents(priv.c_str(), old_priv.c_str(), -1, nullptr));
  auto loaded = asymmetric();
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_private_key(as_asym(loaded), priv.c_str(),
                                                                      &error);
  EXPECT_EQ(error, nullptr);
  g_clear_error(&error);
}

// Runs `body` with standard output sent to a file; returns what was written.
template <typename Body>
std::string capture_stdout(const std::string& file, Body body) {
  fflush(stdout);
  int saved = dup(STDOUT_FILENO);
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, STDOUT_FILENO);
  close(fd);
  body();
  fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  return file_text(file);
}

TEST_F(CipherTest, LoadingAndPrintingNeverShowsThePrivateKey) {
  auto& pair = shared_pair();
  std::string pub = path("p.pub"), priv = path("p.pem");
  GError* error = nullptr;
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key_file(as_asym(pair), pub.c_str(),
                                                                   priv.c_str(), &error);
  ASSERT_EQ(error, nullptr);
  auto cipher = asymmetric();
  std::string shown = capture_stdout(path("out.txt"), [&] {
    tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_private_key(as_asym(cipher),
                                                                        priv.c_str(), &error);
    tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_print_private(
        reinterpret_cast<TarvexBrevaneSupportsCryptoOpenSSLAsymmetricCipher*>(cipher.get()));
  });
  ASSERT_EQ(error, nullptr);
  EXPECT_EQ(shown, "");
  shown = capture_stdout(path("out2.txt"), [&] {
    tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_public_key(as_asym(cipher), pub.c_str(),
                                                                       &error);
  });
  ASSERT_EQ(error, nullptr);
  EXPECT_EQ(shown, "");
  shown = capture_stdout(path("out3.txt"), [&] {
    tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_print_public(
        reinterpret_cast<TarvexBrevaneSupportsCryptoOpenSSLAsymmetricCipher*>(cipher.get()));
  });
  EXPECT_EQ(shown, file_text(pub));
}

TEST_F(CipherTest, RsaLoadFailuresLeaveNoKey) {
  auto cipher = asymmetric();
  GError* error = nullptr;
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_public_key(
      as_asym(cipher), path("missing.pub").c_str(), &error);
  expect_crypto_error(error, "Failed to load public key.");
  EXPECT_EQ(error->code, -1);
  g_clear_error(&error);
  Buffer out;
  rsa_encrypt(cipher, "x", out, &error);
  expect_crypto_error(error, "Failed to create public key context.");
  EXPECT_EQ(error->code, -1);
  g_clear_error(&error);

  // A file that is no key, and a public key where a private one is wanted.
  std::string junk = path("junk.pem");
  ASSERT_TRUE(g_file_set_contents(
      junk.c_str(), "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n", -1, nullptr));
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_private_key(as_asym(cipher), junk.c_str(),
                                                                      &error);
  expect_crypto_error(error, "Failed to load private key.");
  g_clear_error(&error);

  // A held key is dropped by a failed load.
  auto& pair = shared_pair();
  std::string pub = path("k.pub"), priv = path("k.pem");
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key_file(as_asym(pair), pub.c_str(),
                                                                   priv.c_str(), &error);
  ASSERT_EQ(error, nullptr);
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_public_key(as_asym(cipher), pub.c_str(),
                                                                     &error);
  ASSERT_EQ(error, nullptr);
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_private_key(as_asym(cipher), pub.c_str(),
                                                                      &error);
  expect_crypto_error(error, "Failed to load private key.");
  g_clear_error(&error);
  rsa_encrypt(cipher, "x", out, &error);
  expect_crypto_error(error, "Failed to create public key context.");
  g_clear_error(&error);

  // Without a key nothing is saved.
  tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key_file(
      as_asym(cipher), path("n.pub").c_str(), path("n.pem").c_str(), &error);
  expect_crypto_error(error, "Failed to write private key.");
  g_clear_error(&error);
  EXPECT_FALSE(g_file_test(path("n.pub").c_str(), G_FILE_TEST_EXISTS));
}

TEST_F(CipherTest, SignIsEmpty) {
  auto cipher = asymmetric();
  auto* self = reinterpret_cast<TarvexBrevaneSupportsCryptoOpenSSLAsymmetricCipher*>(cipher.get());
  gint length = -1;
  EXPECT_EQ(tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_sign(self, &length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_CRITICAL(tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_sign(nullptr, &length),
                  "self != NULL");
  EXPECT_CRITICAL(tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_public_key(
                      as_asym(cipher), nullptr, nullptr),
                  "public_key_file != NULL");
  EXPECT_CRITICAL(tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key_file(
                      as_asym(cipher), "a", nullptr, nullptr),
                  "private_key != NULL");
}

}  // namespace
