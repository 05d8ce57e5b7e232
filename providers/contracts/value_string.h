// The text values: ValueString (UTF-8 text) with its subclasses ValueXml,
// ValueJson and ValueUuid, which hold the same text but report another kind,
// and ValueUtf16, which holds a zero-terminated UTF-16 buffer.
//
// A host reads a text cell with get_itsvalue or to_string.
#pragma once

#include <gio/gio.h>

#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_STRING \
  (tarvex_providers_contracts_value_string_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueString,
                                       tarvex_providers_contracts_value_string,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_STRING,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueStringClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_XML (tarvex_providers_contracts_value_xml_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueXml,
                                       tarvex_providers_contracts_value_xml,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_XML,
                                       TarvexProvidersContractsValueString)
struct _TarvexProvidersContractsValueXmlClass {
  TarvexProvidersContractsValueStringClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_JSON \
  (tarvex_providers_contracts_value_json_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueJson,
                                       tarvex_providers_contracts_value_json,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_JSON,
                                       TarvexProvidersContractsValueString)
struct _TarvexProvidersContractsValueJsonClass {
  TarvexProvidersContractsValueStringClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UUID \
  (tarvex_providers_contracts_value_uuid_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueUuid,
                                       tarvex_providers_contracts_value_uuid,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_UUID,
                                       TarvexProvidersContractsValueString)
struct _TarvexProvidersContractsValueUuidClass {
  TarvexProvidersContractsValueStringClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UTF16 \
  (tarvex_providers_contracts_value_utf16_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueUtf16,
                                       tarvex_providers_contracts_value_utf16,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_UTF16,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueUtf16Class {
  TarvexProvidersContractsValueObjectClass parent_class;
};

/**
 * tarvex_providers_contracts_value_string_new:
 * @text: the text in UTF-8 (copied)
 *
 * Creates a value holding a text (a char, varchar, nchar, nvarchar or text datum).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueString* tarvex_providers_contracts_value_string_new(
    const gchar* text);
/**
 * tarvex_providers_contracts_value_string_construct:
 * @object_type: the type to make, the string class or a subclass
 * @text: the text in UTF-8 (copied)
 *
 * Creates a string value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueString*
tarvex_providers_contracts_value_string_construct(GType object_type, const gchar* text);
/**
 * tarvex_providers_contracts_value_string_get_itsvalue:
 *
 * The text the value holds ("itsvalue" property). A text holding U+0000 is seen here only up to it.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_value_string_get_itsvalue(
    TarvexProvidersContractsValueString* self);
/**
 * tarvex_providers_contracts_value_string_set_itsvalue:
 * @value: the new text (copied)
 *
 * Replaces the text the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_string_set_itsvalue(
    TarvexProvidersContractsValueString* self, const gchar* value);
/**
 * tarvex_providers_contracts_value_string_load:
 * @filename: the path of the file to read
 * @_callback_: (scope async): called on the caller's main context once the file is read
 * @_user_data_: (closure): data for @_callback_
 *
 * Starts replacing the value's text by the content of @filename, read asynchronously; finish with
 * load_finish() in @_callback_.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_string_load(
    TarvexProvidersContractsValueString* self, const gchar* filename,
    GAsyncReadyCallback _callback_, gpointer _user_data_);
/**
 * tarvex_providers_contracts_value_string_load_finish:
 * @_res_: the result handed to the callback
 *
 * Ends a load(); on failure (the file could not be read) sets @error and leaves the text as it was.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_string_load_finish(
    TarvexProvidersContractsValueString* self, GAsyncResult* _res_, GError** error);
/**
 * tarvex_providers_contracts_value_string_save:
 * @filename: the path of the file to write, replaced when it exists
 * @_callback_: (scope async): called on the caller's main context once the file is written
 * @_user_data_: (closure): data for @_callback_
 *
 * Starts writing the value's text, as it is now, to @filename asynchronously; finish with
 * save_finish() in @_callback_. A write that fails leaves a file it replaces with its old content.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_string_save(
    TarvexProvidersContractsValueString* self, const gchar* filename,
    GAsyncReadyCallback _callback_, gpointer _user_data_);
/**
 * tarvex_providers_contracts_value_string_save_finish:
 * @_res_: the result handed to the callback
 *
 * Ends a save(); on failure (the file could not be written) sets @error.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_string_save_finish(
    TarvexProvidersContractsValueString* self, GAsyncResult* _res_, GError** error);

/**
 * tarvex_providers_contracts_value_xml_new:
 * @text: the XML text in UTF-8 (copied); not checked
 *
 * Creates a string value of the xml kind.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueXml* tarvex_providers_contracts_value_xml_new(
    const gchar* text);
/**
 * tarvex_providers_contracts_value_xml_construct:
 * @object_type: the type to make, the xml class or a subclass
 * @text: the XML text in UTF-8 (copied)
 *
 * Creates an xml value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueXml* tarvex_providers_contracts_value_xml_construct(
    GType object_type, const gchar* text);

/**
 * tarvex_providers_contracts_value_json_new:
 * @text: the JSON text in UTF-8 (copied); not checked
 *
 * Creates a string value of the JSON kind.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueJson* tarvex_providers_contracts_value_json_new(
    const gchar* text);
/**
 * tarvex_providers_contracts_value_json_construct:
 * @object_type: the type to make, the JSON class or a subclass
 * @text: the JSON text in UTF-8 (copied)
 *
 * Creates a JSON value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueJson* tarvex_providers_contracts_value_json_construct(
    GType object_type, const gchar* text);

/**
 * tarvex_providers_contracts_value_uuid_new:
 *
 * Creates a uniqueidentifier value holding a new random UUID (version 4, lower case).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUuid* tarvex_providers_contracts_value_uuid_new(void);
/**
 * tarvex_providers_contracts_value_uuid_construct:
 * @object_type: the type to make, the UUID class or a subclass
 *
 * Creates a UUID value of @object_type holding a new random UUID; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUuid* tarvex_providers_contracts_value_uuid_construct(
    GType object_type);
/**
 * tarvex_providers_contracts_value_uuid_new_uuid:
 * @uuid: the UUID's text (copied); not checked
 *
 * Creates a uniqueidentifier value holding @uuid.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUuid* tarvex_providers_contracts_value_uuid_new_uuid(
    const gchar* uuid);
/**
 * tarvex_providers_contracts_value_uuid_construct_uuid:
 * @object_type: the type to make, the UUID class or a subclass
 * @uuid: the UUID's text (copied)
 *
 * Creates a UUID value of @object_type holding @uuid; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUuid*
tarvex_providers_contracts_value_uuid_construct_uuid(GType object_type, const gchar* uuid);

// Takes ownership of `text` (g_malloc'd, ended by a zero unit).
/**
 * tarvex_providers_contracts_value_utf16_new:
 * @text: (transfer full): a zero-terminated UTF-16 buffer from g_malloc(), which the value takes
 *   and frees
 *
 * Creates a text value kept as UTF-16 (an nchar or nvarchar datum), taking @text.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUtf16* tarvex_providers_contracts_value_utf16_new(
    gunichar2* text);
/**
 * tarvex_providers_contracts_value_utf16_construct:
 * @object_type: the type to make, the UTF-16 class or a subclass
 * @text: (transfer full): a zero-terminated UTF-16 buffer from g_malloc(), which the value takes
 *   and frees
 *
 * Creates a UTF-16 value of @object_type, taking @text; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUtf16* tarvex_providers_contracts_value_utf16_construct(
    GType object_type, gunichar2* text);
/**
 * tarvex_providers_contracts_value_utf16_new_string:
 * @text: the text in UTF-8, converted
 *
 * Creates a text value kept as UTF-16 from UTF-8. Text that is not valid UTF-8 gives a value
 * without a buffer.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUtf16* tarvex_providers_contracts_value_utf16_new_string(
    const gchar* text);
/**
 * tarvex_providers_contracts_value_utf16_construct_string:
 * @object_type: the type to make, the UTF-16 class or a subclass
 * @text: the text in UTF-8, converted
 *
 * Creates a UTF-16 value of @object_type from UTF-8; for subclasses. Text that is not valid UTF-8
 * gives a value without a buffer.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUtf16*
tarvex_providers_contracts_value_utf16_construct_string(GType object_type, const gchar* text);
/**
 * tarvex_providers_contracts_value_utf16_get_itsvalue:
 *
 * The UTF-16 buffer the value holds ("itsvalue" property), zero-terminated, lent; %NULL when it
 * holds none.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT gunichar2* tarvex_providers_contracts_value_utf16_get_itsvalue(
    TarvexProvidersContractsValueUtf16* self);
/**
 * tarvex_providers_contracts_value_utf16_set_itsvalue:
 * @value: (transfer full) (nullable): a zero-terminated UTF-16 buffer from g_malloc(), which the
 *   value takes and frees
 *
 * Replaces the value's buffer by @value, notifying "itsvalue". Setting the buffer the value already
 * holds keeps it.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_utf16_set_itsvalue(
    TarvexProvidersContractsValueUtf16* self, gunichar2* value);

G_END_DECLS
