// A secret-key cipher keyed by a key text and a salt text.
// Byte results are new buffers with their declared length (result_length1,
// the capacity the cipher allocated) and the number of meaningful bytes (len).
//
// A host registers an implementation (open_ssl_symmetric_cipher.h) as a service; the password
// helper needs it.
#pragma once

#include <glib-object.h>
#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsCryptoISymmetricCipher
    TarvexBrevaneContractsCryptoISymmetricCipher;
typedef struct _TarvexBrevaneContractsCryptoISymmetricCipherIface
    TarvexBrevaneContractsCryptoISymmetricCipherIface;

struct _TarvexBrevaneContractsCryptoISymmetricCipherIface {
  GTypeInterface parent_iface;
  void (*initialize)(TarvexBrevaneContractsCryptoISymmetricCipher* self, const gchar* key,
                     const gchar* salt, GError** error);
  guint8* (*encrypt)(TarvexBrevaneContractsCryptoISymmetricCipher* self, const guint8* data,
                     gint data_length1, gint* len, gint* result_length1, GError** error);
  guint8* (*decrypt)(TarvexBrevaneContractsCryptoISymmetricCipher* self, const guint8* data,
                     gint data_length1, gint* len, gint* result_length1, GError** error);
};

#define TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_ISYMMETRIC_CIPHER \
  (tarvex_brevane_contracts_crypto_isymmetric_cipher_get_type())
#define TARVEX_BREVANE_CONTRACTS_CRYPTO_ISYMMETRIC_CIPHER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_ISYMMETRIC_CIPHER, \
                              TarvexBrevaneContractsCryptoISymmetricCipher))
#define TARVEX_BREVANE_CONTRACTS_CRYPTO_IS_ISYMMETRIC_CIPHER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_ISYMMETRIC_CIPHER))
#define TARVEX_BREVANE_CONTRACTS_CRYPTO_ISYMMETRIC_CIPHER_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_ISYMMETRIC_CIPHER, \
                                 TarvexBrevaneContractsCryptoISymmetricCipherIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_crypto_isymmetric_cipher_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsCryptoISymmetricCipher, g_object_unref)
/**
 * tarvex_brevane_contracts_crypto_isymmetric_cipher_initialize:
 * @key: the key text
 * @salt: the salt text
 *
 * Derives the cipher's key from a key text and a salt; needed before encrypt() and decrypt(), which
 * fail until then. A failure sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_crypto_isymmetric_cipher_initialize(
    TarvexBrevaneContractsCryptoISymmetricCipher* self, const gchar* key, const gchar* salt,
    GError** error);
/**
 * tarvex_brevane_contracts_crypto_isymmetric_cipher_encrypt:
 * @data: (array length=data_length1): the bytes to encipher
 * @data_length1: the number of bytes
 * @len: (out): the number of meaningful bytes of the result
 * @result_length1: (out): the size of the returned buffer, which may be larger
 *
 * Enciphers @data with the initialised key.
 *
 * Returns: (transfer full) (array length=result_length1): a new buffer for g_free(); %NULL with
 *   @error set on failure
 */
TARVEX_EXPORT guint8* tarvex_brevane_contracts_crypto_isymmetric_cipher_encrypt(
    TarvexBrevaneContractsCryptoISymmetricCipher* self, const guint8* data, gint data_length1,
    gint* len, gint* result_length1, GError** error);
/**
 * tarvex_brevane_contracts_crypto_isymmetric_cipher_decrypt:
 * @data: (array length=data_length1): the bytes to decipher
 * @data_length1: the number of bytes
 * @len: (out): the number of meaningful bytes of the result
 * @result_length1: (out): the size of the returned buffer, which may be larger
 *
 * Deciphers @data with the initialised key. Data enciphered with another key normally fails (its
 * padding does not check).
 *
 * Returns: (transfer full) (array length=result_length1): a new buffer for g_free(); %NULL with
 *   @error set on failure
 */
TARVEX_EXPORT guint8* tarvex_brevane_contracts_crypto_isymmetric_cipher_decrypt(
    TarvexBrevaneContractsCryptoISymmetricCipher* self, const guint8* data, gint data_length1,
    gint* len, gint* result_length1, GError** error);

G_END_DECLS
