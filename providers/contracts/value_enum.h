// Enumerated values: ValueEnum (one member of a list), ValueFlags and
// ValueSet. Each holds the column's text as the server sent it and may carry
// the names of the type's members.
//
// A host reads the chosen member's text with get_itsvalue.
#pragma once

#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_ENUM \
  (tarvex_providers_contracts_value_enum_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueEnum,
                                       tarvex_providers_contracts_value_enum,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_ENUM,
                                       TarvexProvidersContractsValueObject)
struct _TarvexProvidersContractsValueEnumClass {
  TarvexProvidersContractsValueObjectClass parent_class;
  void (*initialize)(TarvexProvidersContractsValueEnum* self, gchar** members, gint members_length);
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_FLAGS \
  (tarvex_providers_contracts_value_flags_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueFlags,
                                       tarvex_providers_contracts_value_flags,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_FLAGS,
                                       TarvexProvidersContractsValueEnum)
struct _TarvexProvidersContractsValueFlagsClass {
  TarvexProvidersContractsValueEnumClass parent_class;
};

#define TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_SET (tarvex_providers_contracts_value_set_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexProvidersContractsValueSet,
                                       tarvex_providers_contracts_value_set,
                                       TARVEX_PROVIDERS_CONTRACTS, VALUE_SET,
                                       TarvexProvidersContractsValueEnum)
struct _TarvexProvidersContractsValueSetClass {
  TarvexProvidersContractsValueEnumClass parent_class;
};

// ValueEnum
/**
 * tarvex_providers_contracts_value_enum_new:
 * @enum_value: the chosen member's text (copied)
 *
 * Creates a value holding one member of an enumeration, as text.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueEnum* tarvex_providers_contracts_value_enum_new(
    const gchar* enum_value);
/**
 * tarvex_providers_contracts_value_enum_construct:
 * @object_type: the type to make, the enumeration class or a subclass
 * @enum_value: the chosen member's text (copied)
 *
 * Creates an enumeration value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueEnum* tarvex_providers_contracts_value_enum_construct(
    GType object_type, const gchar* enum_value);
/**
 * tarvex_providers_contracts_value_enum_initialize:
 * @members: (array length=members_length): the member names
 * @members_length: the number of names
 *
 * Appends copies of the member names, in order, after those the value already holds. The value's
 * own text is not checked against them.
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_enum_initialize(
    TarvexProvidersContractsValueEnum* self, gchar** members, gint members_length);
// The member names held (not copies), terminated by NULL; their number goes
// to `length` when given.
/**
 * tarvex_providers_contracts_value_enum_get_members:
 * @length: (out) (optional): the number of names
 *
 * The member names the value holds, in the order they were added.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT const gchar* const* tarvex_providers_contracts_value_enum_get_members(
    TarvexProvidersContractsValueEnum* self, gint* length);
/**
 * tarvex_providers_contracts_value_enum_get_itsvalue:
 *
 * The chosen member's text ("itsvalue" property).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_value_enum_get_itsvalue(
    TarvexProvidersContractsValueEnum* self);
/**
 * tarvex_providers_contracts_value_enum_set_itsvalue:
 * @value: the new text (copied)
 *
 * Replaces the chosen member's text, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_enum_set_itsvalue(
    TarvexProvidersContractsValueEnum* self, const gchar* value);

// ValueFlags
/**
 * tarvex_providers_contracts_value_flags_new:
 * @flag_value: the text of the flags that are set (copied)
 *
 * Creates a value holding a set of flags of an enumeration, as text.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueFlags* tarvex_providers_contracts_value_flags_new(
    const gchar* flag_value);
/**
 * tarvex_providers_contracts_value_flags_construct:
 * @object_type: the type to make, the flags class or a subclass
 * @flag_value: the text of the flags that are set (copied)
 *
 * Creates a flags value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueFlags* tarvex_providers_contracts_value_flags_construct(
    GType object_type, const gchar* flag_value);
/**
 * tarvex_providers_contracts_value_flags_get_itsvalue:
 *
 * The text of the flags that are set ("itsvalue" property).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_value_flags_get_itsvalue(
    TarvexProvidersContractsValueFlags* self);
/**
 * tarvex_providers_contracts_value_flags_set_itsvalue:
 * @value: the new text (copied)
 *
 * Replaces the text of the flags that are set, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_flags_set_itsvalue(
    TarvexProvidersContractsValueFlags* self, const gchar* value);

// ValueSet
/**
 * tarvex_providers_contracts_value_set_new:
 * @set_value: the text of the chosen members (copied)
 *
 * Creates a value holding a set of members, as text.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueSet* tarvex_providers_contracts_value_set_new(
    const gchar* set_value);
/**
 * tarvex_providers_contracts_value_set_construct:
 * @object_type: the type to make, the set class or a subclass
 * @set_value: the text of the chosen members (copied)
 *
 * Creates a set value of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsValueSet* tarvex_providers_contracts_value_set_construct(
    GType object_type, const gchar* set_value);
/**
 * tarvex_providers_contracts_value_set_get_itsvalue:
 *
 * The text of the chosen members ("itsvalue" property).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_contracts_value_set_get_itsvalue(
    TarvexProvidersContractsValueSet* self);
/**
 * tarvex_providers_contracts_value_set_set_itsvalue:
 * @value: the new text (copied)
 *
 * Replaces the text of the chosen members, notifying "itsvalue".
 */
TARVEX_EXPORT void tarvex_providers_contracts_value_set_set_itsvalue(
    TarvexProvidersContractsValueSet* self, const gchar* value);

G_END_DECLS
