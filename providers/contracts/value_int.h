// The integral values: boolean, character and the eight integers, with the
// two interfaces through which other code reads any of them as a number
// without knowing its width (IInteger as signed, IUnsigned as unsigned).
//
// A host reads an integer cell with its class's getter, or any of them with iinteger_to_integer.
#pragma once

#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

// ------------------------------------------------------------- interfaces

typedef struct _TarvexProvidersContractsIInteger TarvexProvidersContractsIInteger;
typedef struct _TarvexProvidersContractsIIntegerIface TarvexProvidersContractsIIntegerIface;
struct _TarvexProvidersContractsIIntegerIface {
  GTypeInterface parent_iface;
  gint64 (*to_integer)(TarvexProvidersContractsIInteger* self);
};

typedef struct _TarvexProvidersContractsIUnsigned TarvexProvidersContractsIUnsigned;
typedef struct _TarvexProvidersContractsIUnsignedIface TarvexProvidersContractsIUnsignedIface;
struct _TarvexProvidersContractsIUnsignedIface {
  GTypeInterface parent_iface;
  guint64 (*to_unsigned)(TarvexProvidersContractsIUnsigned* self);
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_IINTEGER (tarvex_providers_contracts_iinteger_get_type())
#define TARVEX_PROVIDERS_CONTRACTS_IS_IINTEGER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_PROVIDERS_CONTRACTS_TYPE_IINTEGER))
#define TARVEX_PROVIDERS_CONTRACTS_TYPE_IUNSIGNED (tarvex_providers_contracts_iunsigned_get_type())
#define TARVEX_PROVIDERS_CONTRACTS_IS_IUNSIGNED(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_PROVIDERS_CONTRACTS_TYPE_IUNSIGNED))

TARVEX_EXPORT GType tarvex_providers_contracts_iinteger_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexProvidersContractsIInteger, g_object_unref)
/**
 * tarvex_providers_contracts_iinteger_to_integer:
 *
 * The value as a signed 64-bit integer: signed kinds as they are, unsigned ones widened, a uint64
 * above G_MAXINT64 as G_MAXINT64.
 *
 * Returns: the number; -1 for an object that is no integer value
 */
TARVEX_EXPORT gint64
tarvex_providers_contracts_iinteger_to_integer(TarvexProvidersContractsIInteger* self);
TARVEX_EXPORT GType tarvex_providers_contracts_iunsigned_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexProvidersContractsIUnsigned, g_object_unref)
/**
 * tarvex_providers_contracts_iunsigned_to_unsigned:
 *
 * The value as an unsigned 64-bit integer, its bits widened (a negative signed value comes back as
 * its two's complement).
 *
 * Returns: the number; 0 for an object that is no integer value
 */
TARVEX_EXPORT guint64
tarvex_providers_contracts_iunsigned_to_unsigned(TarvexProvidersContractsIUnsigned* self);

// ---------------------------------------------------------------- classes
// Each holds one datum of its width; the 16-bit ones are stored in 16 bits
// whatever their 32-bit property receives.

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_BOOLEAN \
  (tarvex_providers_contracts_value_boolean_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueBoolean,
                                       tarvex_providers_contracts_value_boolean,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_BOOLEAN,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueBooleanClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_boolean_new:
 * @value: the boolean the value holds
 *
 * Creates a value holding a boolean (a bit column). Its text is "true" or "false".
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueBoolean* tarvex_providers_contracts_value_boolean_new(
    gboolean value);
/**
 * tarvex_providers_contracts_value_boolean_construct:
 * @object_type: the type to make, this class or a subclass of it
 * @value: the boolean the value holds
 *
 * Creates a value of @object_type holding @value; for subclasses. A type that is not this class or
 * a subclass gives %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueBoolean*
tarvex_providers_contracts_value_boolean_construct(GType object_type, gboolean value);
/**
 * tarvex_providers_contracts_value_boolean_get_boolean:
 *
 * The boolean the value holds (the same as get_itsvalue()).
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_value_boolean_get_boolean(TarvexProvidersContractsValueBoolean* self);
/**
 * tarvex_providers_contracts_value_boolean_get_itsvalue:
 *
 * The boolean the value holds ("itsvalue" property).
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_value_boolean_get_itsvalue(TarvexProvidersContractsValueBoolean* self);
/**
 * tarvex_providers_contracts_value_boolean_set_itsvalue:
 * @value: the new boolean
 *
 * Replaces the boolean the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_boolean_set_itsvalue(
    TarvexProvidersContractsValueBoolean* self, gboolean value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_CHAR \
  (tarvex_providers_contracts_value_char_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueChar,
                                       tarvex_providers_contracts_value_char,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_CHAR,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueCharClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_char_new:
 * @value: the char the value holds
 *
 * Creates a value holding one byte of the char kind. Its text is that byte as a one-character text.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueChar* tarvex_providers_contracts_value_char_new(
    guchar value);
/**
 * tarvex_providers_contracts_value_char_construct:
 * @object_type: the type to make, this class or a subclass of it
 * @value: the char the value holds
 *
 * Creates a value of @object_type holding @value; for subclasses. A type that is not this class or
 * a subclass gives %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueChar* tarvex_providers_contracts_value_char_construct(
    GType object_type, guchar value);
/**
 * tarvex_providers_contracts_value_char_get_char:
 *
 * The char the value holds (the same as get_itsvalue()).
 */
TARVEX_EXPORT guchar
tarvex_providers_contracts_value_char_get_char(TarvexProvidersContractsValueChar* self);
/**
 * tarvex_providers_contracts_value_char_get_itsvalue:
 *
 * The char the value holds ("itsvalue" property).
 */
TARVEX_EXPORT guchar
tarvex_providers_contracts_value_char_get_itsvalue(TarvexProvidersContractsValueChar* self);
/**
 * tarvex_providers_contracts_value_char_set_itsvalue:
 * @value: the new char
 *
 * Replaces the char the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_char_set_itsvalue(
    TarvexProvidersContractsValueChar* self, guchar value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_INT8 \
  (tarvex_providers_contracts_value_int8_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueInt8,
                                       tarvex_providers_contracts_value_int8,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_INT8,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueInt8Class {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_int8_new:
 * @value: the int8 the value holds
 *
 * Creates a value holding a signed 8-bit integer. Its text is its number in decimal digits.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueInt8* tarvex_providers_contracts_value_int8_new(
    gint8 value);
/**
 * tarvex_providers_contracts_value_int8_construct:
 * @object_type: the type to make, this class or a subclass of it
 * @value: the int8 the value holds
 *
 * Creates a value of @object_type holding @value; for subclasses. A type that is not this class or
 * a subclass gives %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueInt8* tarvex_providers_contracts_value_int8_construct(
    GType object_type, gint8 value);
/**
 * tarvex_providers_contracts_value_int8_get_int8:
 *
 * The int8 the value holds (the same as get_itsvalue()).
 */
TARVEX_EXPORT gint8
tarvex_providers_contracts_value_int8_get_int8(TarvexProvidersContractsValueInt8* self);
/**
 * tarvex_providers_contracts_value_int8_get_itsvalue:
 *
 * The int8 the value holds ("itsvalue" property).
 */
TARVEX_EXPORT gint8
tarvex_providers_contracts_value_int8_get_itsvalue(TarvexProvidersContractsValueInt8* self);
/**
 * tarvex_providers_contracts_value_int8_set_itsvalue:
 * @value: the new int8
 *
 * Replaces the int8 the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_int8_set_itsvalue(
    TarvexProvidersContractsValueInt8* self, gint8 value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_INT16 \
  (tarvex_providers_contracts_value_int16_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueInt16,
                                       tarvex_providers_contracts_value_int16,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_INT16,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueInt16Class {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_int16_new:
 * @value: the int16 the value holds
 *
 * Creates a value holding a signed 16-bit integer (a smallint). Its text is its number in decimal
 * digits.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueInt16* tarvex_providers_contracts_value_int16_new(
    gint16 value);
/**
 * tarvex_providers_contracts_value_int16_construct:
 * @object_type: the type to make, this class or a subclass of it
 * @value: the int16 the value holds
 *
 * Creates a value of @object_type holding @value; for subclasses. A type that is not this class or
 * a subclass gives %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueInt16* tarvex_providers_contracts_value_int16_construct(
    GType object_type, gint16 value);
/**
 * tarvex_providers_contracts_value_int16_get_int16:
 *
 * The int16 the value holds (the same as get_itsvalue()).
 */
TARVEX_EXPORT gint16
tarvex_providers_contracts_value_int16_get_int16(TarvexProvidersContractsValueInt16* self);
/**
 * tarvex_providers_contracts_value_int16_get_itsvalue:
 *
 * The int16 the value holds ("itsvalue" property).
 */
TARVEX_EXPORT gint16
tarvex_providers_contracts_value_int16_get_itsvalue(TarvexProvidersContractsValueInt16* self);
/**
 * tarvex_providers_contracts_value_int16_set_itsvalue:
 * @value: the new int16
 *
 * Replaces the int16 the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_int16_set_itsvalue(
    TarvexProvidersContractsValueInt16* self, gint16 value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_INT32 \
  (tarvex_providers_contracts_value_int32_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueInt32,
                                       tarvex_providers_contracts_value_int32,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_INT32,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueInt32Class {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_int32_new:
 * @value: the int32 the value holds
 *
 * Creates a value holding a signed 32-bit integer (an int). Its text is its number in decimal
 * digits.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueInt32* tarvex_providers_contracts_value_int32_new(
    gint32 value);
/**
 * tarvex_providers_contracts_value_int32_construct:
 * @object_type: the type to make, this class or a subclass of it
 * @value: the int32 the value holds
 *
 * Creates a value of @object_type holding @value; for subclasses. A type that is not this class or
 * a subclass gives %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueInt32* tarvex_providers_contracts_value_int32_construct(
    GType object_type, gint32 value);
/**
 * tarvex_providers_contracts_value_int32_get_int32:
 *
 * The int32 the value holds (the same as get_itsvalue()).
 */
TARVEX_EXPORT gint32
tarvex_providers_contracts_value_int32_get_int32(TarvexProvidersContractsValueInt32* self);
/**
 * tarvex_providers_contracts_value_int32_get_itsvalue:
 *
 * The int32 the value holds ("itsvalue" property).
 */
TARVEX_EXPORT gint32
tarvex_providers_contracts_value_int32_get_itsvalue(TarvexProvidersContractsValueInt32* self);
/**
 * tarvex_providers_contracts_value_int32_set_itsvalue:
 * @value: the new int32
 *
 * Replaces the int32 the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_int32_set_itsvalue(
    TarvexProvidersContractsValueInt32* self, gint32 value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_INT64 \
  (tarvex_providers_contracts_value_int64_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueInt64,
                                       tarvex_providers_contracts_value_int64,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_INT64,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueInt64Class {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_int64_new:
 * @value: the int64 the value holds
 *
 * Creates a value holding a signed 64-bit integer (a bigint). Its text is its number in decimal
 * digits.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueInt64* tarvex_providers_contracts_value_int64_new(
    gint64 value);
/**
 * tarvex_providers_contracts_value_int64_construct:
 * @object_type: the type to make, this class or a subclass of it
 * @value: the int64 the value holds
 *
 * Creates a value of @object_type holding @value; for subclasses. A type that is not this class or
 * a subclass gives %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueInt64* tarvex_providers_contracts_value_int64_construct(
    GType object_type, gint64 value);
/**
 * tarvex_providers_contracts_value_int64_get_int64:
 *
 * The int64 the value holds (the same as get_itsvalue()).
 */
TARVEX_EXPORT gint64
tarvex_providers_contracts_value_int64_get_int64(TarvexProvidersContractsValueInt64* self);
/**
 * tarvex_providers_contracts_value_int64_get_itsvalue:
 *
 * The int64 the value holds ("itsvalue" property).
 */
TARVEX_EXPORT gint64
tarvex_providers_contracts_value_int64_get_itsvalue(TarvexProvidersContractsValueInt64* self);
/**
 * tarvex_providers_contracts_value_int64_set_itsvalue:
 * @value: the new int64
 *
 * Replaces the int64 the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_int64_set_itsvalue(
    TarvexProvidersContractsValueInt64* self, gint64 value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UINT8 \
  (tarvex_providers_contracts_value_uint8_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueUInt8,
                                       tarvex_providers_contracts_value_uint8,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_UINT8,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueUInt8Class {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_uint8_new:
 * @value: the uint8 the value holds
 *
 * Creates a value holding an unsigned 8-bit integer (a tinyint). Its text is its number in decimal
 * digits.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUInt8* tarvex_providers_contracts_value_uint8_new(
    guint8 value);
/**
 * tarvex_providers_contracts_value_uint8_construct:
 * @object_type: the type to make, this class or a subclass of it
 * @value: the uint8 the value holds
 *
 * Creates a value of @object_type holding @value; for subclasses. A type that is not this class or
 * a subclass gives %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUInt8* tarvex_providers_contracts_value_uint8_construct(
    GType object_type, guint8 value);
/**
 * tarvex_providers_contracts_value_uint8_get_uint8:
 *
 * The uint8 the value holds (the same as get_itsvalue()).
 */
TARVEX_EXPORT guint8
tarvex_providers_contracts_value_uint8_get_uint8(TarvexProvidersContractsValueUInt8* self);
/**
 * tarvex_providers_contracts_value_uint8_get_itsvalue:
 *
 * The uint8 the value holds ("itsvalue" property).
 */
TARVEX_EXPORT guint8
tarvex_providers_contracts_value_uint8_get_itsvalue(TarvexProvidersContractsValueUInt8* self);
/**
 * tarvex_providers_contracts_value_uint8_set_itsvalue:
 * @value: the new uint8
 *
 * Replaces the uint8 the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_uint8_set_itsvalue(
    TarvexProvidersContractsValueUInt8* self, guint8 value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UINT16 \
  (tarvex_providers_contracts_value_uint16_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueUInt16,
                                       tarvex_providers_contracts_value_uint16,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_UINT16,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueUInt16Class {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_uint16_new:
 * @value: the uint16 the value holds
 *
 * Creates a value holding an unsigned 16-bit integer. Its text is its number in decimal digits.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUInt16* tarvex_providers_contracts_value_uint16_new(
    guint16 value);
/**
 * tarvex_providers_contracts_value_uint16_construct:
 * @object_type: the type to make, this class or a subclass of it
 * @value: the uint16 the value holds
 *
 * Creates a value of @object_type holding @value; for subclasses. A type that is not this class or
 * a subclass gives %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUInt16*
tarvex_providers_contracts_value_uint16_construct(GType object_type, guint16 value);
/**
 * tarvex_providers_contracts_value_uint16_get_uint16:
 *
 * The uint16 the value holds (the same as get_itsvalue()).
 */
TARVEX_EXPORT guint16
tarvex_providers_contracts_value_uint16_get_uint16(TarvexProvidersContractsValueUInt16* self);
/**
 * tarvex_providers_contracts_value_uint16_get_itsvalue:
 *
 * The uint16 the value holds ("itsvalue" property).
 */
TARVEX_EXPORT guint16
tarvex_providers_contracts_value_uint16_get_itsvalue(TarvexProvidersContractsValueUInt16* self);
/**
 * tarvex_providers_contracts_value_uint16_set_itsvalue:
 * @value: the new uint16
 *
 * Replaces the uint16 the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_uint16_set_itsvalue(
    TarvexProvidersContractsValueUInt16* self, guint16 value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UINT32 \
  (tarvex_providers_contracts_value_uint32_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueUInt32,
                                       tarvex_providers_contracts_value_uint32,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_UINT32,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueUInt32Class {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_uint32_new:
 * @value: the uint32 the value holds
 *
 * Creates a value holding an unsigned 32-bit integer. Its text is its number in decimal digits.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUInt32* tarvex_providers_contracts_value_uint32_new(
    guint32 value);
/**
 * tarvex_providers_contracts_value_uint32_construct:
 * @object_type: the type to make, this class or a subclass of it
 * @value: the uint32 the value holds
 *
 * Creates a value of @object_type holding @value; for subclasses. A type that is not this class or
 * a subclass gives %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUInt32*
tarvex_providers_contracts_value_uint32_construct(GType object_type, guint32 value);
/**
 * tarvex_providers_contracts_value_uint32_get_uint32:
 *
 * The uint32 the value holds (the same as get_itsvalue()).
 */
TARVEX_EXPORT guint32
tarvex_providers_contracts_value_uint32_get_uint32(TarvexProvidersContractsValueUInt32* self);
/**
 * tarvex_providers_contracts_value_uint32_get_itsvalue:
 *
 * The uint32 the value holds ("itsvalue" property).
 */
TARVEX_EXPORT guint32
tarvex_providers_contracts_value_uint32_get_itsvalue(TarvexProvidersContractsValueUInt32* self);
/**
 * tarvex_providers_contracts_value_uint32_set_itsvalue:
 * @value: the new uint32
 *
 * Replaces the uint32 the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_uint32_set_itsvalue(
    TarvexProvidersContractsValueUInt32* self, guint32 value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UINT64 \
  (tarvex_providers_contracts_value_uint64_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueUInt64,
                                       tarvex_providers_contracts_value_uint64,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_UINT64,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueUInt64Class {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_uint64_new:
 * @value: the uint64 the value holds
 *
 * Creates a value holding an unsigned 64-bit integer. Its text is its number in decimal digits.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUInt64* tarvex_providers_contracts_value_uint64_new(
    guint64 value);
/**
 * tarvex_providers_contracts_value_uint64_construct:
 * @object_type: the type to make, this class or a subclass of it
 * @value: the uint64 the value holds
 *
 * Creates a value of @object_type holding @value; for subclasses. A type that is not this class or
 * a subclass gives %NULL with a critical warning.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueUInt64*
tarvex_providers_contracts_value_uint64_construct(GType object_type, guint64 value);
/**
 * tarvex_providers_contracts_value_uint64_get_uint64:
 *
 * The uint64 the value holds (the same as get_itsvalue()).
 */
TARVEX_EXPORT guint64
tarvex_providers_contracts_value_uint64_get_uint64(TarvexProvidersContractsValueUInt64* self);
/**
 * tarvex_providers_contracts_value_uint64_get_itsvalue:
 *
 * The uint64 the value holds ("itsvalue" property).
 */
TARVEX_EXPORT guint64
tarvex_providers_contracts_value_uint64_get_itsvalue(TarvexProvidersContractsValueUInt64* self);
/**
 * tarvex_providers_contracts_value_uint64_set_itsvalue:
 * @value: the new uint64
 *
 * Replaces the uint64 the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_uint64_set_itsvalue(
    TarvexProvidersContractsValueUInt64* self, guint64 value);

G_END_DECLS
