// The binary values: ValueBinary holds an immutable byte buffer (GBytes);
// ValueBlob is the same for large objects and reports another kind.
//
// A host reads a binary cell's bytes with to_bytes or get_itsvalue, and writes them to a file with
// save.
#pragma once

#include <gio/gio.h>

#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_BINARY \
  (tarvex_providers_contracts_value_binary_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueBinary,
                                       tarvex_providers_contracts_value_binary,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_BINARY,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueBinaryClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_BLOB \
  (tarvex_providers_contracts_value_blob_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueBlob,
                                       tarvex_providers_contracts_value_blob,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_BLOB,
                                       TarvexProvidersContractsValueBinary)
struct _TarvexProvidersContractsValueBlobClass {
  TarvexProvidersContractsValueBinaryClass parent_class;
};

// Copies `length` bytes into a new buffer (the one copy made). Absent bytes
// with length 0 make an empty buffer.
/**
 * tarvex_providers_contracts_value_binary_new:
 * @bytes: (array length=length) (nullable): the bytes, copied; %NULL only with a length of 0
 * @length: the number of bytes, 0 or more
 *
 * Creates a value holding a copy of @length bytes (a binary or varbinary datum); zero bytes are
 * kept. Its text is the bytes in hexadecimal.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueBinary* tarvex_providers_contracts_value_binary_new(
    const guint8* bytes, gint length);
/**
 * tarvex_providers_contracts_value_binary_construct:
 * @object_type: the type to make, the binary class or a subclass
 * @bytes: (array length=length) (nullable): the bytes, copied; %NULL only with a length of 0
 * @length: the number of bytes, 0 or more
 *
 * Creates a binary value of @object_type holding a copy of the bytes; for subclasses. A negative
 * length gives %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueBinary*
tarvex_providers_contracts_value_binary_construct(GType object_type, const guint8* bytes,
                                                  gint length);
/**
 * tarvex_providers_contracts_value_binary_get_itsvalue:
 *
 * The bytes the value holds ("itsvalue" property), lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT GBytes* tarvex_providers_contracts_value_binary_get_itsvalue(
    TarvexProvidersContractsValueBinary* self);
/**
 * tarvex_providers_contracts_value_binary_set_itsvalue:
 * @value: (nullable): the new bytes; the value takes a reference
 *
 * Replaces the bytes the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_binary_set_itsvalue(
    TarvexProvidersContractsValueBinary* self, GBytes* value);
/**
 * tarvex_providers_contracts_value_binary_to_bytes:
 * @result_length1: (out): the number of bytes
 *
 * A copy of the bytes the value holds.
 *
 * Returns: (transfer full) (array length=result_length1): a new array for g_free(); %NULL, with
 *   @result_length1 at 0, when the value holds no bytes
 */
TARVEX_EXPORT guint8* tarvex_providers_contracts_value_binary_to_bytes(
    TarvexProvidersContractsValueBinary* self, gint* result_length1);
/**
 * tarvex_providers_contracts_value_binary_to_hexadecimal:
 *
 * The bytes as hexadecimal digits, two per byte without a prefix; "" for no bytes.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_value_binary_to_hexadecimal(
    TarvexProvidersContractsValueBinary* self);
/**
 * tarvex_providers_contracts_value_binary_write:
 * @stream: the stream to write to
 *
 * Writes the value's bytes to @stream in one write request. Blocks while the stream takes them; a
 * stream that takes fewer bytes is not asked again. A failure sets @error.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_binary_write(
    TarvexProvidersContractsValueBinary* self, GOutputStream* stream, GError** error);
/**
 * tarvex_providers_contracts_value_binary_load:
 * @filename: the path of the file to read
 * @_callback_: (scope async): called on the caller's main context once the file is read
 * @_user_data_: (closure): data for @_callback_
 *
 * Starts replacing the value's bytes by the content of @filename, read asynchronously; finish with
 * load_finish() in @_callback_.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_binary_load(
    TarvexProvidersContractsValueBinary* self, const gchar* filename,
    GAsyncReadyCallback _callback_, gpointer _user_data_);
/**
 * tarvex_providers_contracts_value_binary_load_finish:
 * @_res_: the result handed to the callback
 *
 * Ends a load(); on failure (the file could not be read) sets @error and leaves the bytes as they
 * were.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_binary_load_finish(
    TarvexProvidersContractsValueBinary* self, GAsyncResult* _res_, GError** error);
/**
 * tarvex_providers_contracts_value_binary_save:
 * @filename: the path of the file to write, replaced when it exists
 * @_callback_: (scope async): called on the caller's main context once the file is written
 * @_user_data_: (closure): data for @_callback_
 *
 * Starts writing the value's bytes to @filename asynchronously; finish with save_finish() in
 * @_callback_. A write that fails leaves a file it replaces with its old content.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_binary_save(
    TarvexProvidersContractsValueBinary* self, const gchar* filename,
    GAsyncReadyCallback _callback_, gpointer _user_data_);
/**
 * tarvex_providers_contracts_value_binary_save_finish:
 * @_res_: the result handed to the callback
 *
 * Ends a save(); on failure (the file could not be written) sets @error.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_binary_save_finish(
    TarvexProvidersContractsValueBinary* self, GAsyncResult* _res_, GError** error);

/**
 * tarvex_providers_contracts_value_blob_new:
 * @bytes: (array length=length) (nullable): the bytes, copied; %NULL only with a length of 0
 * @length: the number of bytes, 0 or more
 *
 * Creates a binary value of the blob kind (a large binary datum such as image or varbinary(max))
 * holding a copy of the bytes.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueBlob* tarvex_providers_contracts_value_blob_new(
    const guint8* bytes, gint length);
/**
 * tarvex_providers_contracts_value_blob_construct:
 * @object_type: the type to make, the blob class or a subclass
 * @bytes: (array length=length) (nullable): the bytes, copied; %NULL only with a length of 0
 * @length: the number of bytes, 0 or more
 *
 * Creates a blob value of @object_type holding a copy of the bytes; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueBlob* tarvex_providers_contracts_value_blob_construct(
    GType object_type, const guint8* bytes, gint length);

G_END_DECLS
