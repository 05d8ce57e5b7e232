// A public-key cipher: key pairs made, loaded and saved, data enciphered and deciphered.
// Byte results are new buffers with their declared length (result_length1)
// and, separately, the number of meaningful bytes in them (len).
//
// A host registers an implementation (open_ssl_asymmetric_cipher.h) as a service when it needs one.
#pragma once

#include <glib-object.h>
#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsCryptoIAsymmetricCipher
    TarvexBrevaneContractsCryptoIAsymmetricCipher;
typedef struct _TarvexBrevaneContractsCryptoIAsymmetricCipherIface
    TarvexBrevaneContractsCryptoIAsymmetricCipherIface;

struct _TarvexBrevaneContractsCryptoIAsymmetricCipherIface {
  GTypeInterface parent_iface;
  void (*initialize)(TarvexBrevaneContractsCryptoIAsymmetricCipher* self, GError** error);
  void (*load_public_key)(TarvexBrevaneContractsCryptoIAsymmetricCipher* self,
                          const gchar* public_key_file, GError** error);
  void (*load_private_key)(TarvexBrevaneContractsCryptoIAsymmetricCipher* self,
                           const gchar* private_key_file, GError** error);
  void (*save_key)(TarvexBrevaneContractsCryptoIAsymmetricCipher* self, guint8** public_key,
                   gint* public_key_length1, guint8** private_key, gint* private_key_length1,
                   GError** error);
  void (*save_key_file)(TarvexBrevaneContractsCryptoIAsymmetricCipher* self,
                        const gchar* public_key, const gchar* private_key, GError** error);
  guint8* (*encrypt)(TarvexBrevaneContractsCryptoIAsymmetricCipher* self, const guint8* data,
                     gint data_length1, gint* len, gint* result_length1, GError** error);
  guint8* (*decrypt)(TarvexBrevaneContractsCryptoIAsymmetricCipher* self, const guint8* data,
                     gint data_length1, gint* len, gint* result_length1, GError** error);
};

#define TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_IASYMMETRIC_CIPHER \
  (tarvex_brevane_contracts_crypto_iasymmetric_cipher_get_type())
#define TARVEX_BREVANE_CONTRACTS_CRYPTO_IASYMMETRIC_CIPHER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_IASYMMETRIC_CIPHER, \
                              TarvexBrevaneContractsCryptoIAsymmetricCipher))
#define TARVEX_BREVANE_CONTRACTS_CRYPTO_IS_IASYMMETRIC_CIPHER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_IASYMMETRIC_CIPHER))
#define TARVEX_BREVANE_CONTRACTS_CRYPTO_IASYMMETRIC_CIPHER_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_CRYPTO_TYPE_IASYMMETRIC_CIPHER, \
                                 TarvexBrevaneContractsCryptoIAsymmetricCipherIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_crypto_iasymmetric_cipher_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsCryptoIAsymmetricCipher, g_object_unref)
/**
 * tarvex_brevane_contracts_crypto_iasymmetric_cipher_initialize:
 *
 * Makes a new key pair. A failure sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_crypto_iasymmetric_cipher_initialize(
    TarvexBrevaneContractsCryptoIAsymmetricCipher* self, GError** error);
/**
 * tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_public_key:
 * @public_key_file: the path of a PEM public key
 *
 * Loads the public key encrypt() uses. A file that cannot be read or holds no key sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_public_key(
    TarvexBrevaneContractsCryptoIAsymmetricCipher* self, const gchar* public_key_file,
    GError** error);
/**
 * tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_private_key:
 * @private_key_file: the path of a PEM private key
 *
 * Loads the private key decrypt() uses. A file that cannot be read or holds no key sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_crypto_iasymmetric_cipher_load_private_key(
    TarvexBrevaneContractsCryptoIAsymmetricCipher* self, const gchar* private_key_file,
    GError** error);
/**
 * tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key:
 * @public_key: (out) (array length=public_key_length1) (transfer full): the public key in PEM
 * @public_key_length1: (out): its size in bytes
 * @private_key: (out) (array length=private_key_length1) (transfer full): the private key in PEM
 * @private_key_length1: (out): its size in bytes
 *
 * Gives both keys of the pair as new byte arrays, freed with g_free(). A failure sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key(
    TarvexBrevaneContractsCryptoIAsymmetricCipher* self, guint8** public_key,
    gint* public_key_length1, guint8** private_key, gint* private_key_length1, GError** error);
/**
 * tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key_file:
 * @public_key: the path to write the public key to
 * @private_key: the path to write the private key to
 *
 * Writes both keys of the pair to files in PEM. A failure sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_crypto_iasymmetric_cipher_save_key_file(
    TarvexBrevaneContractsCryptoIAsymmetricCipher* self, const gchar* public_key,
    const gchar* private_key, GError** error);
/**
 * tarvex_brevane_contracts_crypto_iasymmetric_cipher_encrypt:
 * @data: (array length=data_length1): the bytes to encipher
 * @data_length1: the number of bytes
 * @len: (out): the number of meaningful bytes of the result
 * @result_length1: (out): the size of the returned buffer
 *
 * Enciphers @data with the public key.
 *
 * Returns: (transfer full) (array length=result_length1): a new buffer for g_free(); %NULL with
 *   @error set on failure
 */
TARVEX_EXPORT guint8* tarvex_brevane_contracts_crypto_iasymmetric_cipher_encrypt(
    TarvexBrevaneContractsCryptoIAsymmetricCipher* self, const guint8* data, gint data_length1,
    gint* len, gint* result_length1, GError** error);
/**
 * tarvex_brevane_contracts_crypto_iasymmetric_cipher_decrypt:
 * @data: (array length=data_length1): the bytes to decipher
 * @data_length1: the number of bytes
 * @len: (out): the number of meaningful bytes of the result
 * @result_length1: (out): the size of the returned buffer
 *
 * Deciphers @data with the private key.
 *
 * Returns: (transfer full) (array length=result_length1): a new buffer for g_free(); %NULL with
 *   @error set on failure
 */
TARVEX_EXPORT guint8* tarvex_brevane_contracts_crypto_iasymmetric_cipher_decrypt(
    TarvexBrevaneContractsCryptoIAsymmetricCipher* self, const guint8* data, gint data_length1,
    gint* len, gint* result_length1, GError** error);

G_END_DECLS
