// The value contract IValue and its base class ValueObject, with the two
// values that stand for something other than a datum: ValueNull (SQL NULL)
// and ValueError (an error in place of a value).
//
// A host reads the values of a table model's cells through these functions: to_string for display,
// get_data_type and the subclass getters for the datum.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"
#include "providers/contracts/data_type.h"

G_BEGIN_DECLS

typedef struct _TarvexProvidersContractsIValue TarvexProvidersContractsIValue;
typedef struct _TarvexProvidersContractsIValueIface TarvexProvidersContractsIValueIface;

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_OBJECT \
  (tarvex_providers_contracts_value_object_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueObject,
                                       tarvex_providers_contracts_value_object,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_OBJECT, GObject)

struct _TarvexProvidersContractsIValueIface {
  GTypeInterface parent_iface;
  void (*to_value)(TarvexProvidersContractsIValue* self, GValue* result);
  gchar* (*to_string)(TarvexProvidersContractsIValue* self);
  TarvexProvidersContractsValueObject* (*clone)(TarvexProvidersContractsIValue* self);
  gchar* (*dump)(TarvexProvidersContractsIValue* self);
  const gchar* (*get_name)(TarvexProvidersContractsIValue* self);
  TarvexProvidersContractsDataType (*get_data_type)(TarvexProvidersContractsIValue* self);
  gboolean (*get_is_null)(TarvexProvidersContractsIValue* self);
};

struct _TarvexProvidersContractsValueObjectClass {
  GObjectClass parent_class;
  void (*to_value)(TarvexProvidersContractsValueObject* self, GValue* result);
  gchar* (*to_string)(TarvexProvidersContractsValueObject* self);
  TarvexProvidersContractsValueObject* (*clone)(TarvexProvidersContractsValueObject* self);
  gchar* (*dump)(TarvexProvidersContractsValueObject* self);
  const gchar* (*get_name)(TarvexProvidersContractsValueObject* self);
  TarvexProvidersContractsDataType (*get_data_type)(TarvexProvidersContractsValueObject* self);
  gboolean (*get_is_null)(TarvexProvidersContractsValueObject* self);
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_IVALUE (tarvex_providers_contracts_ivalue_get_type())
#define TARVEX_PROVIDERS_CONTRACTS_IVALUE_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_PROVIDERS_CONTRACTS_TYPE_IVALUE, \
                                 TarvexProvidersContractsIValueIface))

TARVEX_EXPORT GType tarvex_providers_contracts_ivalue_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexProvidersContractsIValue, g_object_unref)
/**
 * tarvex_providers_contracts_ivalue_to_value:
 * @result: (out caller-allocates): an unset GValue the call initialises and fills
 *
 * Puts the value into @result as a GValue of the GLib type its class chooses for its datum. The
 * caller unsets @result.
 */
TARVEX_EXPORT void tarvex_providers_contracts_ivalue_to_value(TarvexProvidersContractsIValue* self,
                                                              GValue* result);
/**
 * tarvex_providers_contracts_ivalue_to_string:
 *
 * The value as text, as a grid shows it and the exports write it: "" for the base class and for a
 * null value.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_ivalue_to_string(
    TarvexProvidersContractsIValue* self);
/**
 * tarvex_providers_contracts_ivalue_clone:
 *
 * A new value of the same class holding a copy of the same datum.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject* tarvex_providers_contracts_ivalue_clone(
    TarvexProvidersContractsIValue* self);
/**
 * tarvex_providers_contracts_ivalue_dump:
 *
 * A one-line description of the value for log lines and debugging: its type name, " => " and its
 * text.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_ivalue_dump(TarvexProvidersContractsIValue* self);
/**
 * tarvex_providers_contracts_ivalue_get_name:
 *
 * The short name of the value's kind, such as "bool" or "byte"; "UNKNOWN" for the base class.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_ivalue_get_name(
    TarvexProvidersContractsIValue* self);
/**
 * tarvex_providers_contracts_ivalue_get_data_type:
 *
 * The kind of value this is.
 *
 * Returns: the kind; %TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN for the base class
 */
TARVEX_EXPORT TarvexProvidersContractsDataType
tarvex_providers_contracts_ivalue_get_data_type(TarvexProvidersContractsIValue* self);
/**
 * tarvex_providers_contracts_ivalue_get_is_null:
 *
 * Whether the value stands for SQL NULL (only a null value does).
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_ivalue_get_is_null(TarvexProvidersContractsIValue* self);

/**
 * tarvex_providers_contracts_value_object_new:
 *
 * Creates a value of the base class: no datum, its text "", its kind unknown. Hosts normally create
 * a value of a concrete kind instead.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject* tarvex_providers_contracts_value_object_new(
    void);
/**
 * tarvex_providers_contracts_value_object_construct:
 * @object_type: the type to make, a subclass of the value class
 *
 * Creates a value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject*
tarvex_providers_contracts_value_object_construct(GType object_type);
/**
 * tarvex_providers_contracts_value_object_to_value:
 * @result: (out caller-allocates): an unset GValue the call initialises and fills
 *
 * Puts the value into @result as a GValue of the GLib type its class chooses; the base class puts
 * the empty string. The caller unsets @result.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_object_to_value(
    TarvexProvidersContractsValueObject* self, GValue* result);
/**
 * tarvex_providers_contracts_value_object_to_string:
 *
 * The value as text, as a grid shows it and the exports write it ("" for the base class).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_value_object_to_string(
    TarvexProvidersContractsValueObject* self);
/**
 * tarvex_providers_contracts_value_object_clone:
 *
 * A new value of the same class holding a copy of the same datum.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueObject* tarvex_providers_contracts_value_object_clone(
    TarvexProvidersContractsValueObject* self);
/**
 * tarvex_providers_contracts_value_object_dump:
 *
 * A one-line description for log lines and debugging: the value's type name, " => " and its text.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_providers_contracts_value_object_dump(
    TarvexProvidersContractsValueObject* self);
/**
 * tarvex_providers_contracts_value_object_get_name:
 *
 * The short name of the value's kind, such as "bool" or "byte"; "UNKNOWN" for the base class.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_value_object_get_name(
    TarvexProvidersContractsValueObject* self);
/**
 * tarvex_providers_contracts_value_object_get_data_type:
 *
 * The kind of value this is (%TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN for the base class).
 */
TARVEX_EXPORT TarvexProvidersContractsDataType
tarvex_providers_contracts_value_object_get_data_type(TarvexProvidersContractsValueObject* self);
/**
 * tarvex_providers_contracts_value_object_get_is_null:
 *
 * Whether the value stands for SQL NULL (only a null value does).
 */
TARVEX_EXPORT gboolean
tarvex_providers_contracts_value_object_get_is_null(TarvexProvidersContractsValueObject* self);

G_END_DECLS
