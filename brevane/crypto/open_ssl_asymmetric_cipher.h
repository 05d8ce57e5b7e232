// OpenSSLAsymmetricCipher: RSA 2048 with OAEP padding and PEM key files.
// Implements IAsymmetricCipher; one object serves one call at a time.
//
// A host registers the class as the service for IAsymmetricCipher when it needs one.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/iasymmetric_cipher.h"
#include "brevane/crypto/crypto_error.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_CRYPTO_TYPE_OPEN_SSL_ASYMMETRIC_CIPHER \
  (tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsCryptoOpenSSLAsymmetricCipher,
                                       tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher,
                                       TARVEX_BREVANE_SUPPORTS_CRYPTO, OPEN_SSL_ASYMMETRIC_CIPHER,
                                       GObject)

struct _TarvexBrevaneSupportsCryptoOpenSSLAsymmetricCipherClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_new:
 *
 * Creates a RSA 2048 cipher with OAEP padding and PEM key files, holding no key yet. Make or load a
 * key through its IAsymmetricCipher functions; one object serves one call at a time.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsCryptoOpenSSLAsymmetricCipher*
tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_new(void);
/**
 * tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a RSA 2048 cipher with OAEP padding and PEM key files, holding no key yet of
 * @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsCryptoOpenSSLAsymmetricCipher*
tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_construct(GType object_type);

// Signs nothing: always an empty array (NULL, length 0).
/**
 * tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_sign:
 * @result_length1: (out): 0
 *
 * Signing is not offered: always %NULL.
 *
 * Returns: (transfer full) (array length=result_length1): %NULL
 */
TARVEX_EXPORT guint8* tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_sign(
    TarvexBrevaneSupportsCryptoOpenSSLAsymmetricCipher* self, gint* result_length1);
/**
 * tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_print_private:
 *
 * Writes nothing: private key material is never printed.
 */
TARVEX_EXPORT void tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_print_private(
    TarvexBrevaneSupportsCryptoOpenSSLAsymmetricCipher* self);
/**
 * tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_print_public:
 *
 * Writes the public key as PEM to standard output, when a key is held.
 */
TARVEX_EXPORT void tarvex_brevane_supports_crypto_open_ssl_asymmetric_cipher_print_public(
    TarvexBrevaneSupportsCryptoOpenSSLAsymmetricCipher* self);

G_END_DECLS
