// One column of a table or view: a flat record of the column's catalog facts.
// Dialect-only settings ("SPARSE", "ROWGUIDCOL", ...) live in the attributes.
//
// A host reads a filled table's columns (meta_table.h) or builds them for a script.
#pragma once

#include "brevane/model/meta_object.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_META_MODEL_TYPE_META_COLUMN \
  (tarvex_brevane_meta_model_meta_column_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneMetaModelMetaColumn,
                                       tarvex_brevane_meta_model_meta_column,
                                       TARVEX_BREVANE_META_MODEL, META_COLUMN,
                                       TarvexBrevaneMetaModelMetaObject)

struct _TarvexBrevaneMetaModelMetaColumnClass {
  TarvexBrevaneMetaModelMetaObjectClass parent_class;
};

/**
 * tarvex_brevane_meta_model_meta_column_new:
 *
 * Creates an empty column description.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaColumn* tarvex_brevane_meta_model_meta_column_new(void);
/**
 * tarvex_brevane_meta_model_meta_column_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an empty column description of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaColumn* tarvex_brevane_meta_model_meta_column_construct(
    GType object_type);
/**
 * tarvex_brevane_meta_model_meta_column_new_with_type:
 * @name: the column's name (copied)
 * @data_type: the kind of value it holds
 * @native_type: the server's type name, such as "nvarchar" (copied)
 *
 * Creates a column description with a name and a type.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaColumn* tarvex_brevane_meta_model_meta_column_new_with_type(
    const gchar* name, TarvexProvidersContractsDataType data_type, const gchar* native_type);
/**
 * tarvex_brevane_meta_model_meta_column_construct_with_type:
 * @object_type: the type to make, this class or a subclass
 * @name: the column's name (copied)
 * @data_type: the kind of value it holds
 * @native_type: the server's type name, such as "nvarchar" (copied)
 *
 * Creates a column description with a name and a type, of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneMetaModelMetaColumn*
tarvex_brevane_meta_model_meta_column_construct_with_type(
    GType object_type, const gchar* name, TarvexProvidersContractsDataType data_type,
    const gchar* native_type);
/**
 * tarvex_brevane_meta_model_meta_column_get_ordinal:
 *
 * The column's "ordinal": the column's position in its table, from 1.
 */
TARVEX_EXPORT guint
tarvex_brevane_meta_model_meta_column_get_ordinal(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_ordinal:
 * @value: the new value
 *
 * Sets "ordinal": the column's position in its table, from 1. Notifies "ordinal" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_ordinal(
    TarvexBrevaneMetaModelMetaColumn* self, guint value);
/**
 * tarvex_brevane_meta_model_meta_column_get_alias:
 *
 * The column's "alias": another name the column goes by in a result.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_column_get_alias(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_alias:
 * @value: (nullable): the new text (copied)
 *
 * Sets "alias": another name the column goes by in a result. Notifies "alias" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_alias(
    TarvexBrevaneMetaModelMetaColumn* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_column_get_after:
 *
 * The column's "after": the name of the column it follows, for dialects that place a column ("" for
 * the first).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_column_get_after(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_after:
 * @value: (nullable): the new text (copied)
 *
 * Sets "after": the name of the column it follows, for dialects that place a column ("" for the
 * first). Notifies "after" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_after(
    TarvexBrevaneMetaModelMetaColumn* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_column_get_raw_type:
 *
 * The column's "raw-type": the column's type as the server writes it, such as "nvarchar" or
 * "decimal".
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_column_get_raw_type(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_raw_type:
 * @value: (nullable): the new text (copied)
 *
 * Sets "raw-type": the column's type as the server writes it, such as "nvarchar" or "decimal".
 * Notifies "raw-type" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_raw_type(
    TarvexBrevaneMetaModelMetaColumn* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_column_get_data_type:
 *
 * The column's "data-type": the kind of value the column holds.
 */
TARVEX_EXPORT TarvexProvidersContractsDataType
tarvex_brevane_meta_model_meta_column_get_data_type(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_data_type:
 * @value: the new value
 *
 * Sets "data-type": the kind of value the column holds. Notifies "data-type" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_data_type(
    TarvexBrevaneMetaModelMetaColumn* self, TarvexProvidersContractsDataType value);
/**
 * tarvex_brevane_meta_model_meta_column_get_length:
 *
 * The column's "length": the column's length: characters or bytes as the server counts them, the
 * precision of a number, -1 for a MAX type.
 */
TARVEX_EXPORT gint64
tarvex_brevane_meta_model_meta_column_get_length(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_length:
 * @value: the new value
 *
 * Sets "length": the column's length: characters or bytes as the server counts them, the precision
 * of a number, -1 for a MAX type. Notifies "length" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_length(
    TarvexBrevaneMetaModelMetaColumn* self, gint64 value);
/**
 * tarvex_brevane_meta_model_meta_column_get_scale:
 *
 * The column's "scale": the digits after the point of a decimal, or the fraction digits of a
 * date-time type.
 */
TARVEX_EXPORT guint8
tarvex_brevane_meta_model_meta_column_get_scale(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_scale:
 * @value: the new value
 *
 * Sets "scale": the digits after the point of a decimal, or the fraction digits of a date-time
 * type. Notifies "scale" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_scale(
    TarvexBrevaneMetaModelMetaColumn* self, guint8 value);
/**
 * tarvex_brevane_meta_model_meta_column_get_dimension:
 *
 * The column's "dimension": the number of array dimensions, for dialects with array columns.
 */
TARVEX_EXPORT guint8
tarvex_brevane_meta_model_meta_column_get_dimension(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_dimension:
 * @value: the new value
 *
 * Sets "dimension": the number of array dimensions, for dialects with array columns. Notifies
 * "dimension" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_dimension(
    TarvexBrevaneMetaModelMetaColumn* self, guint8 value);
/**
 * tarvex_brevane_meta_model_meta_column_get_is_unsigned:
 *
 * Whether an integer column is unsigned, for dialects that have such columns ("is-unsigned"
 * property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_column_get_is_unsigned(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_is_unsigned:
 * @value: the new setting
 *
 * Sets "is-unsigned": whether an integer column is unsigned, for dialects that have such columns.
 * Notifies "is-unsigned" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_is_unsigned(
    TarvexBrevaneMetaModelMetaColumn* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_column_get_auto_increment:
 *
 * Whether the server numbers the column itself (an identity column) ("auto-increment" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_column_get_auto_increment(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_auto_increment:
 * @value: the new setting
 *
 * Sets "auto-increment": whether the server numbers the column itself (an identity column).
 * Notifies "auto-increment" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_auto_increment(
    TarvexBrevaneMetaModelMetaColumn* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_column_get_auto_increment_seed:
 *
 * The column's "auto-increment-seed": the first number an auto-increment column gives.
 */
TARVEX_EXPORT guint64 tarvex_brevane_meta_model_meta_column_get_auto_increment_seed(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_auto_increment_seed:
 * @value: the new value
 *
 * Sets "auto-increment-seed": the first number an auto-increment column gives. Notifies
 * "auto-increment-seed" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_auto_increment_seed(
    TarvexBrevaneMetaModelMetaColumn* self, guint64 value);
/**
 * tarvex_brevane_meta_model_meta_column_get_identity:
 *
 * The column's "identity": the identity specification "(SEED, INCREMENT)" of an identity column, ""
 * for other columns.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_column_get_identity(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_identity:
 * @value: (nullable): the new text (copied)
 *
 * Sets "identity": the identity specification "(SEED, INCREMENT)" of an identity column, "" for
 * other columns. Notifies "identity" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_identity(
    TarvexBrevaneMetaModelMetaColumn* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_column_get_default_value:
 *
 * The column's "default-value": the column's default expression, as the server keeps it.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_column_get_default_value(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_default_value:
 * @value: (nullable): the new text (copied)
 *
 * Sets "default-value": the column's default expression, as the server keeps it. Notifies
 * "default-value" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_default_value(
    TarvexBrevaneMetaModelMetaColumn* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_column_get_virtual_type:
 *
 * The column's "virtual-type": how a computed column is kept: "PERSISTED" or "VIRTUAL".
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_column_get_virtual_type(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_virtual_type:
 * @value: (nullable): the new text (copied)
 *
 * Sets "virtual-type": how a computed column is kept: "PERSISTED" or "VIRTUAL". Notifies
 * "virtual-type" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_virtual_type(
    TarvexBrevaneMetaModelMetaColumn* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_column_get_expression:
 *
 * The column's "expression": the expression of a computed column, "" for others.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_column_get_expression(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_expression:
 * @value: (nullable): the new text (copied)
 *
 * Sets "expression": the expression of a computed column, "" for others. Notifies "expression" when
 * the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_expression(
    TarvexBrevaneMetaModelMetaColumn* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_column_get_not_null:
 *
 * Whether the column refuses NULL ("not-null" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_column_get_not_null(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_not_null:
 * @value: the new setting
 *
 * Sets "not-null": whether the column refuses NULL. Notifies "not-null" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_not_null(
    TarvexBrevaneMetaModelMetaColumn* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_column_get_is_selected:
 *
 * Whether the host selected the column (for a compare or an export) ("is-selected" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_column_get_is_selected(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_is_selected:
 * @value: the new setting
 *
 * Sets "is-selected": whether the host selected the column (for a compare or an export). Notifies
 * "is-selected" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_is_selected(
    TarvexBrevaneMetaModelMetaColumn* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_column_get_is_virtual:
 *
 * Whether the column is computed by the server from its expression ("is-virtual" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_column_get_is_virtual(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_is_virtual:
 * @value: the new setting
 *
 * Sets "is-virtual": whether the column is computed by the server from its expression. Notifies
 * "is-virtual" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_is_virtual(
    TarvexBrevaneMetaModelMetaColumn* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_column_get_is_user_defined:
 *
 * Whether the column's type is a user-defined type ("is-user-defined" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_column_get_is_user_defined(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_is_user_defined:
 * @value: the new setting
 *
 * Sets "is-user-defined": whether the column's type is a user-defined type. Notifies
 * "is-user-defined" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_is_user_defined(
    TarvexBrevaneMetaModelMetaColumn* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_column_get_is_primary_key:
 *
 * Whether the column is part of the primary key ("is-primary-key" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_column_get_is_primary_key(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_is_primary_key:
 * @value: the new setting
 *
 * Sets "is-primary-key": whether the column is part of the primary key. Notifies "is-primary-key"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_is_primary_key(
    TarvexBrevaneMetaModelMetaColumn* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_column_get_primary_ordinal:
 *
 * The column's "primary-ordinal": the column's position in the primary key, from 1.
 */
TARVEX_EXPORT guint8
tarvex_brevane_meta_model_meta_column_get_primary_ordinal(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_primary_ordinal:
 * @value: the new value
 *
 * Sets "primary-ordinal": the column's position in the primary key, from 1. Notifies
 * "primary-ordinal" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_primary_ordinal(
    TarvexBrevaneMetaModelMetaColumn* self, guint8 value);
/**
 * tarvex_brevane_meta_model_meta_column_get_primary_length:
 *
 * The column's "primary-length": the key prefix length, for dialects that index a prefix of a
 * column.
 */
TARVEX_EXPORT guint64
tarvex_brevane_meta_model_meta_column_get_primary_length(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_primary_length:
 * @value: the new value
 *
 * Sets "primary-length": the key prefix length, for dialects that index a prefix of a column.
 * Notifies "primary-length" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_primary_length(
    TarvexBrevaneMetaModelMetaColumn* self, guint64 value);
/**
 * tarvex_brevane_meta_model_meta_column_get_primary_order:
 *
 * The column's "primary-order": the column's order in the primary key (ascending or descending).
 */
TARVEX_EXPORT guint8
tarvex_brevane_meta_model_meta_column_get_primary_order(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_primary_order:
 * @value: the new value
 *
 * Sets "primary-order": the column's order in the primary key (ascending or descending). Notifies
 * "primary-order" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_primary_order(
    TarvexBrevaneMetaModelMetaColumn* self, guint8 value);
/**
 * tarvex_brevane_meta_model_meta_column_get_conflict:
 *
 * The column's "conflict": what a dialect does on a conflicting value, for dialects that have such
 * a clause.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_column_get_conflict(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_conflict:
 * @value: (nullable): the new text (copied)
 *
 * Sets "conflict": what a dialect does on a conflicting value, for dialects that have such a
 * clause. Notifies "conflict" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_conflict(
    TarvexBrevaneMetaModelMetaColumn* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_column_get_charset:
 *
 * The column's "charset": the column's character set, for dialects that name one per column.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_column_get_charset(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_charset:
 * @value: (nullable): the new text (copied)
 *
 * Sets "charset": the column's character set, for dialects that name one per column. Notifies
 * "charset" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_charset(
    TarvexBrevaneMetaModelMetaColumn* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_column_get_collation:
 *
 * The column's "collation": the column's collation, such as "Latin1_General_CI_AS".
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_column_get_collation(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_collation:
 * @value: (nullable): the new text (copied)
 *
 * Sets "collation": the column's collation, such as "Latin1_General_CI_AS". Notifies "collation"
 * when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_collation(
    TarvexBrevaneMetaModelMetaColumn* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_column_get_enum_values:
 *
 * The column's "enum-values": the members of an enumeration column, for dialects that have such
 * columns.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_meta_model_meta_column_get_enum_values(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_enum_values:
 * @value: (nullable): the new text (copied)
 *
 * Sets "enum-values": the members of an enumeration column, for dialects that have such columns.
 * Notifies "enum-values" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_enum_values(
    TarvexBrevaneMetaModelMetaColumn* self, const gchar* value);
/**
 * tarvex_brevane_meta_model_meta_column_get_is_binary:
 *
 * Whether a character column compares binary ("is-binary" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_column_get_is_binary(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_is_binary:
 * @value: the new setting
 *
 * Sets "is-binary": whether a character column compares binary. Notifies "is-binary" when the value
 * changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_is_binary(
    TarvexBrevaneMetaModelMetaColumn* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_column_get_is_fill_zero:
 *
 * Whether a number column is padded with zeros, for dialects that have the option ("is-fill-zero"
 * property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_column_get_is_fill_zero(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_is_fill_zero:
 * @value: the new setting
 *
 * Sets "is-fill-zero": whether a number column is padded with zeros, for dialects that have the
 * option. Notifies "is-fill-zero" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_is_fill_zero(
    TarvexBrevaneMetaModelMetaColumn* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_column_get_update_timestamp:
 *
 * Whether the server sets the column to the current time on every update, for dialects that have
 * the option ("update-timestamp" property).
 */
TARVEX_EXPORT gboolean
tarvex_brevane_meta_model_meta_column_get_update_timestamp(TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_update_timestamp:
 * @value: the new setting
 *
 * Sets "update-timestamp": whether the server sets the column to the current time on every update,
 * for dialects that have the option. Notifies "update-timestamp" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_update_timestamp(
    TarvexBrevaneMetaModelMetaColumn* self, gboolean value);
/**
 * tarvex_brevane_meta_model_meta_column_get_is_generated_always:
 *
 * Whether the server always generates the column's value ("is-generated-always" property).
 */
TARVEX_EXPORT gboolean tarvex_brevane_meta_model_meta_column_get_is_generated_always(
    TarvexBrevaneMetaModelMetaColumn* self);
/**
 * tarvex_brevane_meta_model_meta_column_set_is_generated_always:
 * @value: the new setting
 *
 * Sets "is-generated-always": whether the server always generates the column's value. Notifies
 * "is-generated-always" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_meta_model_meta_column_set_is_generated_always(
    TarvexBrevaneMetaModelMetaColumn* self, gboolean value);

G_END_DECLS
