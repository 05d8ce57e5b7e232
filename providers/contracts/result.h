// IResult, the marker of what a provider's batch yields, and its two small
// results: a row count and an error code with its message.
//
// A host meets these in the results of a batch and reads their counts or errors.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexProvidersContractsIResult TarvexProvidersContractsIResult;
typedef struct _TarvexProvidersContractsIResultIface TarvexProvidersContractsIResultIface;
struct _TarvexProvidersContractsIResultIface {
  GTypeInterface parent_iface;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_SCALAR_RESULT \
  (tarvex_providers_contracts_scalar_result_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsScalarResult,
                                       tarvex_providers_contracts_scalar_result,
                                       TARVEX_PROVIDERS_CONTRACTS, SCALAR_RESULT, GObject)
struct _TarvexProvidersContractsScalarResultClass {
  GObjectClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_INVALID_RESULT \
  (tarvex_providers_contracts_invalid_result_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsInvalidResult,
                                       tarvex_providers_contracts_invalid_result,
                                       TARVEX_PROVIDERS_CONTRACTS, INVALID_RESULT, GObject)
struct _TarvexProvidersContractsInvalidResultClass {
  GObjectClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_IRESULT (tarvex_providers_contracts_iresult_get_type())
#define TARVEX_PROVIDERS_CONTRACTS_IS_IRESULT(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_PROVIDERS_CONTRACTS_TYPE_IRESULT))

TARVEX_EXPORT GType tarvex_providers_contracts_iresult_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexProvidersContractsIResult, g_object_unref)

/**
 * tarvex_providers_contracts_scalar_result_new:
 * @rows: the number of rows a statement affected
 *
 * Creates the result of a statement that returns no rows, holding its row count.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsScalarResult* tarvex_providers_contracts_scalar_result_new(
    gint rows);
/**
 * tarvex_providers_contracts_scalar_result_construct:
 * @object_type: the type to make, the scalar result class or a subclass
 * @rows: the number of rows a statement affected
 *
 * Creates a scalar result of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsScalarResult*
tarvex_providers_contracts_scalar_result_construct(GType object_type, gint rows);
/**
 * tarvex_providers_contracts_scalar_result_get_rows:
 *
 * The number of rows the statement affected ("rows" property).
 */
TARVEX_EXPORT gint
tarvex_providers_contracts_scalar_result_get_rows(TarvexProvidersContractsScalarResult* self);
/**
 * tarvex_providers_contracts_scalar_result_set_rows:
 * @value: the new count
 *
 * Sets the row count, notifying "rows" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_scalar_result_set_rows(
    TarvexProvidersContractsScalarResult* self, gint value);

/**
 * tarvex_providers_contracts_invalid_result_new:
 * @error_code: the failure's code as text (copied)
 * @error_message: what went wrong (copied)
 *
 * Creates the result of a statement that failed, holding the failure in place of rows.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsInvalidResult* tarvex_providers_contracts_invalid_result_new(
    const gchar* error_code, const gchar* error_message);
/**
 * tarvex_providers_contracts_invalid_result_construct:
 * @object_type: the type to make, the invalid result class or a subclass
 * @error_code: the failure's code as text (copied)
 * @error_message: what went wrong (copied)
 *
 * Creates an invalid result of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsInvalidResult*
tarvex_providers_contracts_invalid_result_construct(GType object_type, const gchar* error_code,
                                                    const gchar* error_message);
/**
 * tarvex_providers_contracts_invalid_result_get_code:
 *
 * The failure's code as text ("code" property).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_invalid_result_get_code(
    TarvexProvidersContractsInvalidResult* self);
/**
 * tarvex_providers_contracts_invalid_result_set_code:
 * @value: (nullable): the new code (copied)
 *
 * Sets the failure's code, notifying "code" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_invalid_result_set_code(
    TarvexProvidersContractsInvalidResult* self, const gchar* value);
/**
 * tarvex_providers_contracts_invalid_result_get_message:
 *
 * The failure's message ("message" property).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_invalid_result_get_message(
    TarvexProvidersContractsInvalidResult* self);
/**
 * tarvex_providers_contracts_invalid_result_set_message:
 * @value: (nullable): the new message (copied)
 *
 * Sets the failure's message, notifying "message" when it changes.
 */
TARVEX_EXPORT void tarvex_providers_contracts_invalid_result_set_message(
    TarvexProvidersContractsInvalidResult* self, const gchar* value);

G_END_DECLS
