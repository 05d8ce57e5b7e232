// The floating and decimal values (float, double, money, decimal) and the
// interface INumeric through which other code reads any of them as a double.
// They print the fewest digits that read back to the same number, with "."
// as the decimal separator whatever the locale: money and decimal always in
// plain notation, float and double in the exponent form below 1e-4 and from
// 1e16 on.
//
// A host reads a decimal or money cell's exact text with to_string, or a near double with
// inumeric_to_double.
#pragma once

#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

typedef struct _TarvexProvidersContractsINumeric TarvexProvidersContractsINumeric;
typedef struct _TarvexProvidersContractsINumericIface TarvexProvidersContractsINumericIface;
struct _TarvexProvidersContractsINumericIface {
  GTypeInterface parent_iface;
  gdouble (*to_double)(TarvexProvidersContractsINumeric* self);
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_INUMERIC (tarvex_providers_contracts_inumeric_get_type())
#define TARVEX_PROVIDERS_CONTRACTS_IS_INUMERIC(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_PROVIDERS_CONTRACTS_TYPE_INUMERIC))

TARVEX_EXPORT GType tarvex_providers_contracts_inumeric_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexProvidersContractsINumeric, g_object_unref)
/**
 * tarvex_providers_contracts_inumeric_to_double:
 *
 * The value as a double (float, double, money or decimal values).
 *
 * Returns: the number; 0 for an object that is no such value
 */
TARVEX_EXPORT gdouble
tarvex_providers_contracts_inumeric_to_double(TarvexProvidersContractsINumeric* self);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_FLOAT \
  (tarvex_providers_contracts_value_float_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueFloat,
                                       tarvex_providers_contracts_value_float,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_FLOAT,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueFloatClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_float_new:
 * @value: the number
 *
 * Creates a value holding a single-precision number (a real datum).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueFloat* tarvex_providers_contracts_value_float_new(
    gfloat value);
/**
 * tarvex_providers_contracts_value_float_construct:
 * @object_type: the type to make, the float class or a subclass
 * @value: the number
 *
 * Creates a float value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueFloat* tarvex_providers_contracts_value_float_construct(
    GType object_type, gfloat value);
/**
 * tarvex_providers_contracts_value_float_get_itsvalue:
 *
 * The number the value holds ("itsvalue" property).
 */
TARVEX_EXPORT gfloat
tarvex_providers_contracts_value_float_get_itsvalue(TarvexProvidersContractsValueFloat* self);
/**
 * tarvex_providers_contracts_value_float_set_itsvalue:
 * @value: the new number
 *
 * Replaces the number the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_float_set_itsvalue(
    TarvexProvidersContractsValueFloat* self, gfloat value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DOUBLE \
  (tarvex_providers_contracts_value_double_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueDouble,
                                       tarvex_providers_contracts_value_double,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_DOUBLE,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueDoubleClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_double_new:
 * @value: the number
 *
 * Creates a value holding a double-precision number (a float datum).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDouble* tarvex_providers_contracts_value_double_new(
    gdouble value);
/**
 * tarvex_providers_contracts_value_double_construct:
 * @object_type: the type to make, the double class or a subclass
 * @value: the number
 *
 * Creates a double value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDouble*
tarvex_providers_contracts_value_double_construct(GType object_type, gdouble value);
/**
 * tarvex_providers_contracts_value_double_get_itsvalue:
 *
 * The number the value holds ("itsvalue" property).
 */
TARVEX_EXPORT gdouble
tarvex_providers_contracts_value_double_get_itsvalue(TarvexProvidersContractsValueDouble* self);
/**
 * tarvex_providers_contracts_value_double_set_itsvalue:
 * @value: the new number
 *
 * Replaces the number the value holds, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_double_set_itsvalue(
    TarvexProvidersContractsValueDouble* self, gdouble value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_MONEY \
  (tarvex_providers_contracts_value_money_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueMoney,
                                       tarvex_providers_contracts_value_money,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_MONEY,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueMoneyClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_money_new:
 * @value: the amount
 *
 * Creates a money value from a double. Its text is the double's shortest plain form; money read
 * from a server keeps the server's text (all 19 digits) instead.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueMoney* tarvex_providers_contracts_value_money_new(
    gdouble value);
/**
 * tarvex_providers_contracts_value_money_construct:
 * @object_type: the type to make, the money class or a subclass
 * @value: the amount
 *
 * Creates a money value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueMoney* tarvex_providers_contracts_value_money_construct(
    GType object_type, gdouble value);
/**
 * tarvex_providers_contracts_value_money_get_itsvalue:
 *
 * The amount as a double ("itsvalue" property); the value's text may hold more digits.
 */
TARVEX_EXPORT gdouble
tarvex_providers_contracts_value_money_get_itsvalue(TarvexProvidersContractsValueMoney* self);
/**
 * tarvex_providers_contracts_value_money_set_itsvalue:
 * @value: the new amount
 *
 * Replaces the amount, dropping any exact text the value held, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_money_set_itsvalue(
    TarvexProvidersContractsValueMoney* self, gdouble value);

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_DECIMAL \
  (tarvex_providers_contracts_value_decimal_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueDecimal,
                                       tarvex_providers_contracts_value_decimal,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_DECIMAL,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueDecimalClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};
/**
 * tarvex_providers_contracts_value_decimal_new:
 * @value: the number
 *
 * Creates a decimal value from a double. Its text is the double's shortest plain form; use
 * new_string() to keep every digit of a decimal(38).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDecimal* tarvex_providers_contracts_value_decimal_new(
    gdouble value);
/**
 * tarvex_providers_contracts_value_decimal_construct:
 * @object_type: the type to make, the decimal class or a subclass
 * @value: the number
 *
 * Creates a decimal value of @object_type from a double; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDecimal*
tarvex_providers_contracts_value_decimal_construct(GType object_type, gdouble value);
/**
 * tarvex_providers_contracts_value_decimal_get_itsvalue:
 *
 * The number as a double ("itsvalue" property); the value's text may hold more digits.
 */
TARVEX_EXPORT gdouble
tarvex_providers_contracts_value_decimal_get_itsvalue(TarvexProvidersContractsValueDecimal* self);
/**
 * tarvex_providers_contracts_value_decimal_set_itsvalue:
 * @value: the new number
 *
 * Replaces the number, dropping any exact text the value held, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_decimal_set_itsvalue(
    TarvexProvidersContractsValueDecimal* self, gdouble value);
// A decimal read from its text (as a server sends it): the value prints
// that text, never a rounded double. Text that is no decimal number fails
// with G_NUMBER_PARSER_ERROR.
/**
 * tarvex_providers_contracts_value_decimal_new_string:
 * @text: a decimal number: an optional sign, digits with an optional point, an optional exponent;
 *   blanks around it are ignored
 *
 * Creates a decimal value that keeps @text (without its surrounding blanks) as its exact text, so
 * exports and SQL literals carry every digit; the double beside it is the nearest one.
 *
 * On failure returns %NULL and sets @error (G_NUMBER_PARSER_ERROR_INVALID for text that is no
 * number, G_NUMBER_PARSER_ERROR_OUT_OF_BOUNDS for one no double can approach).
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDecimal*
tarvex_providers_contracts_value_decimal_new_string(const gchar* text, GError** error);
/**
 * tarvex_providers_contracts_value_decimal_construct_string:
 * @object_type: the type to make, the decimal class or a subclass
 * @text: a decimal number; blanks around it are ignored
 *
 * Creates a decimal value of @object_type that keeps @text as its exact text; for subclasses. Fails
 * as new_string() does.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueDecimal*
tarvex_providers_contracts_value_decimal_construct_string(GType object_type, const gchar* text,
                                                          GError** error);

G_END_DECLS
