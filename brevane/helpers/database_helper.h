// DatabaseHelper: conversions between typed values and SQL text: GLib values
// to display text and back by type name, cell values to SQL literals, sizes
// with units, quoted object names and simple INSERT, UPDATE and DELETE
// statements.
//
// Its functions are static: a host calls them without an instance.
#pragma once

#include <glib-object.h>

#include "brevane/model/meta_table.h"
#include "common/tarvex-export.h"
#include "providers/contracts/data_type.h"
#include "providers/contracts/table_model.h"
#include "providers/contracts/value_binary.h"
#include "providers/contracts/value_object.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneHelpersDatabaseHelper TarvexBrevaneHelpersDatabaseHelper;
typedef struct _TarvexBrevaneHelpersDatabaseHelperClass TarvexBrevaneHelpersDatabaseHelperClass;

struct _TarvexBrevaneHelpersDatabaseHelper {
  GTypeInstance parent_instance;
  volatile int ref_count;
  struct _TarvexBrevaneHelpersDatabaseHelperPrivate* priv;
};

struct _TarvexBrevaneHelpersDatabaseHelperClass {
  GTypeClass parent_class;
  void (*finalize)(TarvexBrevaneHelpersDatabaseHelper* self);
};

#define TARVEX_BREVANE_HELPERS_TYPE_DATABASE_HELPER \
  (tarvex_brevane_helpers_database_helper_get_type())

TARVEX_EXPORT GType tarvex_brevane_helpers_database_helper_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_helpers_database_helper_ref:
 * @instance: the database helper
 *
 * Takes a new reference to the database helper.
 *
 * Returns: (transfer full): @instance
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_database_helper_ref(gpointer instance);
/**
 * tarvex_brevane_helpers_database_helper_unref:
 * @instance: the database helper
 *
 * Drops a reference to the database helper, freeing it with the last one.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_database_helper_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneHelpersDatabaseHelper,
                              tarvex_brevane_helpers_database_helper_unref)
/**
 * tarvex_brevane_helpers_param_spec_database_helper:
 * @name: the property's canonical name
 * @nick: the property's nickname
 * @blurb: the property's description
 * @object_type: the database helper type or a subtype
 * @flags: the property's flags
 *
 * Creates a parameter description for a property holding a database helper, for a class that
 * installs one.
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_helpers_param_spec_database_helper(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_helpers_value_get_database_helper:
 * @value: a GValue holding a database helper
 *
 * The database helper a GValue holds, lent; %NULL when it holds none.
 *
 * Returns: (transfer none): the database helper, kept by the GValue
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_value_get_database_helper(const GValue* value);
/**
 * tarvex_brevane_helpers_value_set_database_helper:
 * @value: a GValue initialised for this type
 * @v_object: (nullable): the database helper; the GValue takes a new reference
 *
 * Puts a database helper into a GValue, dropping the one it held.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_set_database_helper(GValue* value,
                                                                    gpointer v_object);
/**
 * tarvex_brevane_helpers_value_take_database_helper:
 * @value: a GValue initialised for this type
 * @v_object: (transfer full) (nullable): the database helper; the GValue takes over the caller's
 *   reference
 *
 * Puts a database helper into a GValue, taking the caller's reference.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_take_database_helper(GValue* value,
                                                                     gpointer v_object);
/**
 * tarvex_brevane_helpers_database_helper_new:
 *
 * Creates a database helper. Its functions are static: a host calls them without one.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_database_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersDatabaseHelper* tarvex_brevane_helpers_database_helper_new(void);
/**
 * tarvex_brevane_helpers_database_helper_construct:
 * @object_type: the type to make, the database helper type or a subtype
 *
 * Creates a database helper of @object_type; for subtypes.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_database_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersDatabaseHelper* tarvex_brevane_helpers_database_helper_construct(
    GType object_type);

// Display text of a GLib value, by its type's name; `null_value` stands
// for values that hold nothing. Newly allocated.
/**
 * tarvex_brevane_helpers_database_helper_glib_value_to_text:
 * @boxed: the GValue
 * @null_value: the text for a value that holds nothing (a NULL string, an invalid date)
 *
 * The text a grid shows for a GValue: numbers in C notation, booleans as "TRUE" or "FALSE", dates
 * as Y-M-D, date-times as "%Y-%m-%d %H:%M:%S", strings as they are.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_database_helper_glib_value_to_text(
    GValue* boxed, const gchar* null_value);
/**
 * tarvex_brevane_helpers_database_helper_string_to_glib_value:
 * @type: the GLib type to read the text as
 * @text: the text
 * @result: (out caller-allocates): a zero-filled GValue the call initialises to @type and fills
 *
 * Reads a text into a GValue of the given type. A text that does not read as the type gives the
 * type's zero.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_database_helper_string_to_glib_value(GType type,
                                                                               const gchar* text,
                                                                               GValue* result);
/**
 * tarvex_brevane_helpers_database_helper_glib_value_to_int64:
 * @boxed: the GValue
 * @result: (out) (optional): the number, 0 when it does not fit
 *
 * Reads a GValue of a signed integer type (char, int, long, int64) as a 64-bit integer.
 *
 * Returns: %TRUE when the value holds such a type
 */
TARVEX_EXPORT gboolean tarvex_brevane_helpers_database_helper_glib_value_to_int64(GValue* boxed,
                                                                                  gint64* result);
/**
 * tarvex_brevane_helpers_database_helper_glib_value_to_uint64:
 * @boxed: the GValue
 * @result: (out) (optional): the number, 0 when it does not fit
 *
 * Reads a GValue of an unsigned integer type as a 64-bit unsigned integer.
 *
 * Returns: %TRUE when the value holds such a type
 */
TARVEX_EXPORT gboolean tarvex_brevane_helpers_database_helper_glib_value_to_uint64(GValue* boxed,
                                                                                   guint64* result);
/**
 * tarvex_brevane_helpers_database_helper_glib_value_to_double:
 * @boxed: the GValue
 * @result: (out) (optional): the number, 0 when it does not fit
 *
 * Reads a GValue of a number type as a double.
 *
 * Returns: %TRUE when the value holds a number type
 */
TARVEX_EXPORT gboolean tarvex_brevane_helpers_database_helper_glib_value_to_double(GValue* boxed,
                                                                                   gdouble* result);
// An SQL literal: NULL for the null value, numbers as they print, every
// other kind between single quotes with the quotes inside doubled.
/**
 * tarvex_brevane_helpers_database_helper_format_sql_value:
 * @data_type: the kind of the column the value goes into
 * @data_value: the value
 *
 * The SQL literal of a value: NULL for a null value, the text as it is for number kinds, a quoted
 * literal with its quotes doubled for every other kind.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_database_helper_format_sql_value(
    TarvexProvidersContractsDataType data_type, TarvexProvidersContractsIValue* data_value);
/**
 * tarvex_brevane_helpers_database_helper_update_schema_with_model:
 * @table: the meta table to add columns to
 * @model: the table model whose columns are read
 *
 * Adds one column to @table for each column of @model, with its name and kind.
 *
 * Returns: %TRUE when the table then holds as many columns as the model
 */
TARVEX_EXPORT gboolean tarvex_brevane_helpers_database_helper_update_schema_with_model(
    TarvexBrevaneMetaModelMetaTable* table, TarvexProvidersContractsTableModel* model);
// "%llu Byte" up to 1000 bytes, else thousands of bytes with separators and
// " KB" ("1,234,567 KB").
/**
 * tarvex_brevane_helpers_database_helper_format_size:
 * @size: a size in bytes
 *
 * A size as a grid shows it: "N Byte" up to 1000, else thousands of bytes with digit groups, such
 * as "1,234 KB".
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_database_helper_format_size(guint64 size);
// A short text for a binary cell: the bytes when they are UTF-8 text, else
// the guessed MIME type and the size ("image/png(2 KB)").
/**
 * tarvex_brevane_helpers_database_helper_summary:
 * @value: a binary value
 * @null_value: not used
 *
 * A short text for a binary cell: its bytes as text when they are valid UTF-8, else its MIME type
 * and size, such as "image/png(12 KB)"; "" for no bytes.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_database_helper_summary(
    TarvexProvidersContractsValueBinary* value, const gchar* null_value);
/**
 * tarvex_brevane_helpers_database_helper_match_unit_max:
 * @size: the size, in @unit
 * @unit: the unit of @size: "B", "KB", "MB" ... "YB" (factor 1024); another name counts as bytes
 * @unit_max: (out) (transfer full): the name of the unit of the result, freed with g_free()
 *
 * The size expressed in the largest unit in which it is at least 1.
 *
 * Returns: the size in that unit, rounded down
 */
TARVEX_EXPORT guint64 tarvex_brevane_helpers_database_helper_match_unit_max(guint64 size,
                                                                            const gchar* unit,
                                                                            gchar** unit_max);
/**
 * tarvex_brevane_helpers_database_helper_convert_with_unit:
 * @size: the size, in @unit_old
 * @unit_old: its unit, "B" to "YB" (factor 1024)
 * @unit_new: the unit wanted
 *
 * A size converted between units, rounded down; a result beyond 64 bits gives G_MAXUINT64.
 */
TARVEX_EXPORT guint64 tarvex_brevane_helpers_database_helper_convert_with_unit(
    guint64 size, const gchar* unit_old, const gchar* unit_new);
// `user`@`host` with back-quotes (a back-quote inside is doubled).
/**
 * tarvex_brevane_helpers_database_helper_make_fullname_mysql:
 * @username: a user name, "user" or "user@host"
 *
 * A MySQL-style account name in back quotes, such as "`user`@`host`". SQL Server does not use it.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_database_helper_make_fullname_mysql(
    const gchar* username);
// "schema"."table", each quoted with any double quote inside doubled.
/**
 * tarvex_brevane_helpers_database_helper_format_object_name:
 * @schema: the schema, "" for none
 * @table: the table
 *
 * A table's name in double quotes, with its schema when one is given (quotes inside doubled).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_database_helper_format_object_name(const gchar* schema,
                                                                               const gchar* table);
// Column names are quoted; values are SQL literals inserted as they stand.
// The name and value arrays must be equally long and not empty; UPDATE and
// DELETE need at least one key column. Otherwise NULL, with a critical.
/**
 * tarvex_brevane_helpers_database_helper_build_sql_update:
 * @schema: the schema, "" for none
 * @table: the table
 * @columns: (array length=columns_length1): the column names
 * @columns_length1: the number of columns, at least one
 * @values: (array length=values_length1): the new values as SQL literals, inserted as they are
 * @values_length1: the number of values, the same as of columns
 * @keys: (array length=keys_length1): the key column names
 * @keys_length1: the number of keys, at least one
 * @key_values: (array length=key_values_length1): the key values as literals
 * @key_values_length1: the number of key values, the same as of keys
 *
 * A generic UPDATE statement with double-quoted names.
 *
 * Without columns or keys, with counts that differ or a %NULL entry, it writes nothing: %NULL with
 * a critical warning (an UPDATE without a key would change every row).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_database_helper_build_sql_update(
    const gchar* schema, const gchar* table, gchar** columns, gint columns_length1, gchar** values,
    gint values_length1, gchar** keys, gint keys_length1, gchar** key_values,
    gint key_values_length1);
/**
 * tarvex_brevane_helpers_database_helper_build_sql_insert:
 * @schema: the schema, "" for none
 * @table: the table
 * @columns: (array length=columns_length1): the column names
 * @columns_length1: the number of columns, at least one
 * @values: (array length=values_length1): the values as SQL literals, inserted as they are
 * @values_length1: the number of values, the same as of columns
 *
 * A generic INSERT statement with double-quoted names; %NULL with a critical warning when the
 * arrays are empty or differ in length.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_database_helper_build_sql_insert(
    const gchar* schema, const gchar* table, gchar** columns, gint columns_length1, gchar** values,
    gint values_length1);
/**
 * tarvex_brevane_helpers_database_helper_build_sql_delete:
 * @schema: the schema, "" for none
 * @table: the table
 * @keys: (array length=keys_length1): the key column names
 * @keys_length1: the number of keys, at least one
 * @key_values: (array length=key_values_length1): the key values as literals
 * @key_values_length1: the number of key values, the same as of keys
 *
 * A generic DELETE statement with double-quoted names; %NULL with a critical warning without keys
 * (it would delete every row) or when the arrays differ in length.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_database_helper_build_sql_delete(
    const gchar* schema, const gchar* table, gchar** keys, gint keys_length1, gchar** key_values,
    gint key_values_length1);

G_END_DECLS
