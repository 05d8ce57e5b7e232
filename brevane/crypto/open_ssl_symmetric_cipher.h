// OpenSSLSymmetricCipher: AES-256-CBC with the key and initialisation vector
// derived from a key text and a salt text (EVP_BytesToKey, SHA-1, two
// rounds). Implements ISymmetricCipher. Each call may come from any thread
// (calls on one object wait for each other); encrypt and decrypt fail until
// initialize has derived a key.
//
// A host registers the class as the service for ISymmetricCipher; the password helper keys it per
// user and machine.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/isymmetric_cipher.h"
#include "brevane/crypto/crypto_error.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_CRYPTO_TYPE_OPEN_SSL_SYMMETRIC_CIPHER \
  (tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipher,
                                       tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher,
                                       TARVEX_BREVANE_SUPPORTS_CRYPTO, OPEN_SSL_SYMMETRIC_CIPHER,
                                       GObject)

struct _TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipherClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_new:
 *
 * Creates a AES-256-CBC cipher without a key. Key it with initialize() (its key and initialisation
 * vector are derived from a key text and a salt text); one object serves one call at a time.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipher*
tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_new(void);
/**
 * tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a AES-256-CBC cipher without a key of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsCryptoOpenSSLSymmetricCipher*
tarvex_brevane_supports_crypto_open_ssl_symmetric_cipher_construct(GType object_type);

G_END_DECLS
