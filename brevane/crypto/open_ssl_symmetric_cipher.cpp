/*
 * Implements ISymmetricCipher with AES-256-CBC through OpenSSL's EVP interface.
 * symmetric_initialize stores the key and salt texts and derives a key and an initialisation
 * vector with EVP_BytesToKey. symmetric_encrypt and symmetric_decrypt then reset one shared
 * context, load those bytes into it and run update and final. All three take the per-object mutex,
 * so calls on one object run one after another and never see the key change partway through.
 * Encrypt and decrypt report an error until a derivation has succeeded, and the private part wipes
 * the derived bytes when it is destroyed.
 */
#include "brevane/crypto/open_ssl_symmetric_cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "brevane/crypto/crypto-private.h"
#include "common/tarvex-gobject-private.h"

using tarvex::crypto::Bytes;
using tarvex::crypto::fail;
using tarvex::crypto::Owned;

typedef struct _TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipherPrivate
    TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipherPrivate;
struct _TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipherPrivate {
  // Copies of the texts given to initialize; the derivation reads the key length and salt length
  // from these copies.
  std::string key;
  std::string salt;
  // 32 bytes, the AES-256 key length, filled by EVP_BytesToKey.
  guint8 derived_key[32] = {};
  // AES uses the first 16 bytes.
  guint8 derived_iv[32] = {};
  // Set once a derivation succeeded: until then the key and vector are
  // zero bytes, which must never encipher anything.
  bool keyed = false;
  // A static OpenSSL cipher description, shared and never freed here.
  const EVP_CIPHER* cipher = EVP_aes_256_cbc();
  // Created with the object and reused by every call, each of which resets it first.
  Owned<EVP_CIPHER_CTX> context{EVP_CIPHER_CTX_new()};
  // One context and one key: a call from another thread waits.
  std::mutex lock;

  // OPENSSL_cleanse wipes the derived bytes in a way the compiler may not drop as a dead store.
  ~_TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipherPrivate() {
    OPENSSL_cleanse(derived_key, sizeof derived_key);
    OPENSSL_cleanse(derived_iv, sizeof derived_iv);
  }
};

static void symmetric_iface_init(TarvexBrevaneContractsCryptoISymmetricCipherIface* iface);

TARVEX_DEFINE_TYPE_WITH_CODE(
    TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipher,
    tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher, G_TYPE_OBJECT,
    G_IMPLEMENT_INTERFACE(TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_ISYMMETRIC_CIPHER,
                          symmetric_iface_init))

static void tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_class_setup(
    TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipherClass*) {}

static TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipherPrivate* priv_of(gconstpointer self) {
  return tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_get_private(self);
}

// Precondition failures return without setting error, so the keyed flag keeps its old value.
static void symmetric_initialize(TarvexBrevaneContractsCryptoISymmetricCipher* self,
                                 const gchar* key, const gchar* salt, GError** error) {
  g_return_if_fail(key != NULL);
  g_return_if_fail(salt != NULL);
  auto* priv = priv_of(self);
  std::lock_guard<std::mutex> guard(priv->lock);
  priv->key = key;
  priv->salt = salt;
  // The derivation takes exactly 8 bytes of salt; a shorter text is padded
  // with zero bytes so the same text always gives the same key.
  unsigned char salt8[PKCS5_SALT_LEN] = {};
  // Example: salt "ab" gives the bytes 'a', 'b' and six zeros; a salt longer than 8 bytes
  // contributes only its first 8.
  std::memcpy(salt8, salt, std::min<size_t>(priv->salt.size(), sizeof salt8));
  // With SHA-1 and 2 rounds, this fills 32 key bytes and 16 vector bytes and returns the key
  // length, which is 32 on success and 0 on failure.
  int size =
      EVP_BytesToKey(priv->cipher, EVP_sha1(), salt8, reinterpret_cast<const unsigned char*>(key),
                     static_cast<int>(priv->key.size()), 2, priv->derived_key, priv->derived_iv);
  // A failed derivation clears the flag, so a failed re-initialize also disables a key that was
  // derived earlier.
  priv->keyed = size == EVP_CIPHER_get_key_length(priv->cipher);
  if (!priv->keyed) fail(error, -1, "Failed to generate Cipher key and iv");
}

// Sets the error and returns false while no key has been derived; callers return nullptr straight
// away.
static bool has_key(TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipherPrivate* priv,
                    GError** error) {
  if (!priv->keyed) fail(error, -1, "The cipher has no key: initialize it first");
  return priv->keyed;
}

// On success *len is the ciphertext length and *result_length1 is the buffer size; the buffer
// belongs to the caller.
static guint8* symmetric_encrypt(TarvexBrevaneContractsCryptoISymmetricCipher* self,
                                 const guint8* data, gint data_length1, gint* len,
                                 gint* result_length1, GError** error) {
  g_return_val_if_fail(data_length1 >= 0, nullptr);
  auto* priv = priv_of(self);
  std::lock_guard<std::mutex> guard(priv->lock);
  if (!has_key(priv, error)) return nullptr;
  EVP_CIPHER_CTX* ctx = priv->context.get();
  // Clears any state left by the previous call before the context is initialised again.
  EVP_CIPHER_CTX_reset(ctx);
  if (EVP_EncryptInit_ex(ctx, priv->cipher, nullptr, priv->derived_key, priv->derived_iv) != 1) {
    fail(error, -1, "Failed to initialize encrypt function");
    return nullptr;
  }
  // CBC padding adds 1 to 16 bytes. Example: 20 bytes of data give a 36-byte buffer and 32 bytes
  // of ciphertext, so *len is 32 and *result_length1 is 36.
  const gint capacity = data_length1 + 16;
  Bytes out(g_new0(guint8, capacity));
  int written = 0;
  if (EVP_EncryptUpdate(ctx, out.get(), &written, data, data_length1) != 1) {
    fail(error, -1, "Failed to encrypt data");
    return nullptr;
  }
  int tail = 0;
  if (EVP_EncryptFinal_ex(ctx, out.get() + written, &tail) != 1) {
    fail(error, -1, "Failed to encrypt data finally");
    return nullptr;
  }
  if (len) *len = written + tail;
  if (result_length1) *result_length1 = capacity;
  // Hands the buffer to the caller; on the earlier error returns it stays with out.
  return out.release();
}

static guint8* symmetric_decrypt(TarvexBrevaneContractsCryptoISymmetricCipher* self,
                                 const guint8* data, gint data_length1, gint* len,
                                 gint* result_length1, GError** error) {
  g_return_val_if_fail(data_length1 >= 0, nullptr);
  auto* priv = priv_of(self);
  std::lock_guard<std::mutex> guard(priv->lock);
  if (!has_key(priv, error)) return nullptr;
  EVP_CIPHER_CTX* ctx = priv->context.get();
  // The same reset as in encrypt: a context left in encrypt mode must not carry over.
  EVP_CIPHER_CTX_reset(ctx);
  if (EVP_DecryptInit_ex(ctx, priv->cipher, nullptr, priv->derived_key, priv->derived_iv) != 1) {
    fail(error, -1, "Failed to initialize decrypt function");
    return nullptr;
  }
  // The plaintext is never longer than the ciphertext; one spare block keeps
  // OpenSSL's documented output bound whatever the input.
  const gint capacity = data_length1 + 1;
  // Example: 32 ciphertext bytes give capacity 33 and a 65-byte buffer. If the plaintext is 20
  // bytes, a zero goes at index 20, *len is 20 and *result_length1 is 33.
  Bytes out(g_new0(guint8, capacity + EVP_MAX_BLOCK_LENGTH));
  int written = 0;
  if (EVP_DecryptUpdate(ctx, out.get(), &written, data, data_length1) != 1) {
    fail(error, -1, "Failed to decrypt data");
    return nullptr;
  }
  int tail = 0;
  if (EVP_DecryptFinal_ex(ctx, out.get() + written, &tail) != 1) {
    // Final fails on bad padding, which a wrong key usually causes; the partial plaintext is wiped
    // before the buffer is freed.
    OPENSSL_cleanse(out.get(), capacity);
    fail(error, -1, "Failed to decrypt data finally");
    return nullptr;
  }
  // A terminating zero, so callers can read text plaintext as a C string.
  out[written + tail] = 0;
  if (len) *len = written + tail;
  if (result_length1) *result_length1 = capacity;
  return out.release();
}

// Binds the three interface slots that the class registers with G_IMPLEMENT_INTERFACE.
static void symmetric_iface_init(TarvexBrevaneContractsCryptoISymmetricCipherIface* iface) {
  iface->initialize = symmetric_initialize;
  iface->encrypt = symmetric_encrypt;
  iface->decrypt = symmetric_decrypt;
}

TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipher*
tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_construct(GType object_type) {
  return static_cast<TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipher*>(
      g_object_new(object_type, nullptr));
}

TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipher*
tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_new(void) {
  return tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_construct(
      TARVEX_BREVANE_SUPPORTS_CRYPTO_TYPE_OPEN_SSL_SYMMETRIC_CIPHER);
}
