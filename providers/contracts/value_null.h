// ValueNull, the SQL NULL, and ValueError, an error in place of a value.
//
// A host tests a cell for NULL with the value's get_is_null.
#pragma once

#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_NULL \
  (tarvex_providers_contracts_value_null_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueNull,
                                       tarvex_providers_contracts_value_null,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_NULL,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueNullClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_ERROR \
  (tarvex_providers_contracts_value_error_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueError,
                                       tarvex_providers_contracts_value_error,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_ERROR,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueErrorClass {
  TarvexProvidersContractsValueObjectClass parent_class;
};

/**
 * tarvex_providers_contracts_value_null_new:
 *
 * Creates the value that stands for SQL NULL: its text is "NULL" and get_is_null() is %TRUE.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueNull* tarvex_providers_contracts_value_null_new(void);
/**
 * tarvex_providers_contracts_value_null_construct:
 * @object_type: the type to make, the null value class or a subclass
 *
 * Creates a null value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueNull* tarvex_providers_contracts_value_null_construct(
    GType object_type);
/**
 * tarvex_providers_contracts_value_null_get_itsvalue:
 *
 * The text a null value holds, always "NULL".
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_value_null_get_itsvalue(
    TarvexProvidersContractsValueNull* self);

/**
 * tarvex_providers_contracts_value_error_new:
 * @code: the error's code, as the source of the failure numbers it
 * @message: what went wrong (copied)
 *
 * Creates a value that stands in a result's cell for an error met while reading it.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueError* tarvex_providers_contracts_value_error_new(
    gint code, const gchar* message);
/**
 * tarvex_providers_contracts_value_error_construct:
 * @object_type: the type to make, the error value class or a subclass
 * @code: the error's code
 * @message: what went wrong (copied)
 *
 * Creates an error value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueError* tarvex_providers_contracts_value_error_construct(
    GType object_type, gint code, const gchar* message);
/**
 * tarvex_providers_contracts_value_error_get_itsvalue:
 *
 * The error as text, "CODE:MESSAGE", as to_string() gives it.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_value_error_get_itsvalue(
    TarvexProvidersContractsValueError* self);

G_END_DECLS
