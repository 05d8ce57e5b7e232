// Stateless string and string-array operations.
//
// Arrays are passed with their length; a negative length means the array is
// NULL-terminated. Returned texts and arrays are owned by the caller.
//
// Its functions are static: a host calls them without an instance.
#pragma once

#include <gee.h>
#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneHelpersStringHelper TarvexBrevaneHelpersStringHelper;
typedef struct _TarvexBrevaneHelpersStringHelperClass TarvexBrevaneHelpersStringHelperClass;

struct _TarvexBrevaneHelpersStringHelper {
  GTypeInstance parent_instance;
  volatile int ref_count;
  struct _TarvexBrevaneHelpersStringHelperPrivate* priv;
};

struct _TarvexBrevaneHelpersStringHelperClass {
  GTypeClass parent_class;
  void (*finalize)(TarvexBrevaneHelpersStringHelper* self);
};

#define TARVEX_BREVANE_HELPERS_TYPE_STRING_HELPER (tarvex_brevane_helpers_string_helper_get_type())

TARVEX_EXPORT GType tarvex_brevane_helpers_string_helper_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_helpers_string_helper_ref:
 * @instance: the string helper
 *
 * Takes a new reference to the string helper.
 *
 * Returns: (transfer full): @instance
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_string_helper_ref(gpointer instance);
/**
 * tarvex_brevane_helpers_string_helper_unref:
 * @instance: the string helper
 *
 * Drops a reference to the string helper, freeing it with the last one.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_string_helper_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneHelpersStringHelper,
                              tarvex_brevane_helpers_string_helper_unref)
/**
 * tarvex_brevane_helpers_param_spec_string_helper:
 * @name: the property's canonical name
 * @nick: the property's nickname
 * @blurb: the property's description
 * @object_type: the string helper type or a subtype
 * @flags: the property's flags
 *
 * Creates a parameter description for a property holding a string helper, for a class that installs
 * one.
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_helpers_param_spec_string_helper(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_helpers_value_get_string_helper:
 * @value: a GValue holding a string helper
 *
 * The string helper a GValue holds, lent; %NULL when it holds none.
 *
 * Returns: (transfer none): the string helper, kept by the GValue
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_value_get_string_helper(const GValue* value);
/**
 * tarvex_brevane_helpers_value_set_string_helper:
 * @value: a GValue initialised for this type
 * @v_object: (nullable): the string helper; the GValue takes a new reference
 *
 * Puts a string helper into a GValue, dropping the one it held.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_set_string_helper(GValue* value, gpointer v_object);
/**
 * tarvex_brevane_helpers_value_take_string_helper:
 * @value: a GValue initialised for this type
 * @v_object: (transfer full) (nullable): the string helper; the GValue takes over the caller's
 *   reference
 *
 * Puts a string helper into a GValue, taking the caller's reference.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_take_string_helper(GValue* value,
                                                                   gpointer v_object);
/**
 * tarvex_brevane_helpers_string_helper_new:
 *
 * Creates a string helper. Its functions are static: a host calls them without one.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_string_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersStringHelper* tarvex_brevane_helpers_string_helper_new(void);
/**
 * tarvex_brevane_helpers_string_helper_construct:
 * @object_type: the type to make, the string helper type or a subtype
 *
 * Creates a string helper of @object_type; for subtypes.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_string_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersStringHelper* tarvex_brevane_helpers_string_helper_construct(
    GType object_type);

// "key=value" + delimiter for every entry of a text-to-text map, the last
// byte removed.
/**
 * tarvex_brevane_helpers_string_helper_stringify_data:
 * @data: a map of texts to texts
 * @delimiter: the text between entries
 *
 * The map as "key=value" entries joined by @delimiter; an absent value is written as "".
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_string_helper_stringify_data(GeeMap* data,
                                                                         const gchar* delimiter);
// Splits "k=v<delimiter>k=v..." into a new text-to-text map (a piece without
// "=" maps to NULL).
/**
 * tarvex_brevane_helpers_string_helper_arraify_data:
 * @connection: "key=value" entries joined by @delimiter
 * @delimiter: the text between entries; "" for one entry
 *
 * The entries read into a new map of texts to texts; an entry without "=" maps its key to %NULL,
 * empty entries are skipped.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT GeeHashMap* tarvex_brevane_helpers_string_helper_arraify_data(const gchar* connection,
                                                                            const gchar* delimiter);
/**
 * tarvex_brevane_helpers_string_helper_contains_array:
 * @text: the text searched
 * @needles: (array length=needles_length1): the texts looked for; %NULL entries are skipped
 * @needles_length1: the number of needles, or -1 for a %NULL-terminated array
 * @case_sensitive: %FALSE to compare upper-cased
 *
 * Whether any of the needles occurs in @text.
 */
TARVEX_EXPORT gboolean tarvex_brevane_helpers_string_helper_contains_array(const gchar* text,
                                                                           gchar** needles,
                                                                           gint needles_length1,
                                                                           gboolean case_sensitive);
/**
 * tarvex_brevane_helpers_string_helper_index_with_array:
 * @text: the text searched
 * @needles: (array length=needles_length1): the texts looked for, in order
 * @needles_length1: the number of needles, or -1 for a %NULL-terminated array
 * @case_sensitive: %FALSE to compare upper-cased
 *
 * The byte offset into @text of the first needle, in array order, that occurs; -1 when none does.
 */
TARVEX_EXPORT gint tarvex_brevane_helpers_string_helper_index_with_array(const gchar* text,
                                                                         gchar** needles,
                                                                         gint needles_length1,
                                                                         gboolean case_sensitive);
/**
 * tarvex_brevane_helpers_string_helper_search_array:
 * @haystack: (array length=haystack_length1): the texts searched
 * @haystack_length1: the number of texts, or -1 for a %NULL-terminated array
 * @needle: the text looked for
 * @case_sensitive: %FALSE to compare ASCII letters without case
 *
 * The index of the first entry equal to @needle; -1 when none is.
 */
TARVEX_EXPORT gint tarvex_brevane_helpers_string_helper_search_array(gchar** haystack,
                                                                     gint haystack_length1,
                                                                     const gchar* needle,
                                                                     gboolean case_sensitive);
/**
 * tarvex_brevane_helpers_string_helper_search_array_prefix:
 * @haystack: (array length=haystack_length1): the texts searched
 * @haystack_length1: the number of texts, or -1 for a %NULL-terminated array
 * @needle: the prefix looked for
 * @case_sensitive: %FALSE to compare without case
 *
 * The index of the first entry that begins with @needle; -1 when none does.
 */
TARVEX_EXPORT gint tarvex_brevane_helpers_string_helper_search_array_prefix(
    gchar** haystack, gint haystack_length1, const gchar* needle, gboolean case_sensitive);
/**
 * tarvex_brevane_helpers_string_helper_search_array_prefix_count:
 * @haystack: (array length=haystack_length1): the texts searched
 * @haystack_length1: the number of texts, or -1 for a %NULL-terminated array
 * @needle: the prefix looked for
 * @case_sensitive: %FALSE to compare without case
 *
 * The number of entries that begin with @needle.
 */
TARVEX_EXPORT gint tarvex_brevane_helpers_string_helper_search_array_prefix_count(
    gchar** haystack, gint haystack_length1, const gchar* needle, gboolean case_sensitive);
/**
 * tarvex_brevane_helpers_string_helper_search_array_suffix:
 * @haystack: (array length=haystack_length1): the texts searched
 * @haystack_length1: the number of texts, or -1 for a %NULL-terminated array
 * @needle: the suffix looked for
 * @case_sensitive: %FALSE to compare without case
 *
 * The index of the first entry that ends with @needle; -1 when none does.
 */
TARVEX_EXPORT gint tarvex_brevane_helpers_string_helper_search_array_suffix(
    gchar** haystack, gint haystack_length1, const gchar* needle, gboolean case_sensitive);
/**
 * tarvex_brevane_helpers_string_helper_search_array_suffix_count:
 * @haystack: (array length=haystack_length1): the texts searched
 * @haystack_length1: the number of texts, or -1 for a %NULL-terminated array
 * @needle: the suffix looked for
 * @case_sensitive: %FALSE to compare without case
 *
 * The number of entries that end with @needle.
 */
TARVEX_EXPORT gint tarvex_brevane_helpers_string_helper_search_array_suffix_count(
    gchar** haystack, gint haystack_length1, const gchar* needle, gboolean case_sensitive);
/**
 * tarvex_brevane_helpers_string_helper_prefix_with_array:
 * @content: the text tested
 * @prefixes: (array length=prefixes_length1): the prefixes
 * @prefixes_length1: the number of prefixes, or -1 for a %NULL-terminated array
 * @case_sensitive: %FALSE to compare without case
 *
 * Whether @content begins with any of the prefixes.
 */
TARVEX_EXPORT gboolean tarvex_brevane_helpers_string_helper_prefix_with_array(
    const gchar* content, gchar** prefixes, gint prefixes_length1, gboolean case_sensitive);
/**
 * tarvex_brevane_helpers_string_helper_suffix_with_array:
 * @content: the text tested
 * @suffixes: (array length=suffixes_length1): the suffixes
 * @suffixes_length1: the number of suffixes, or -1 for a %NULL-terminated array
 * @case_sensitive: %FALSE to compare without case
 *
 * Whether @content ends with any of the suffixes.
 */
TARVEX_EXPORT gboolean tarvex_brevane_helpers_string_helper_suffix_with_array(
    const gchar* content, gchar** suffixes, gint suffixes_length1, gboolean case_sensitive);
/**
 * tarvex_brevane_helpers_string_helper_replace_array:
 * @plain: the text
 * @old_texts: (array length=old_texts_length1): the texts to replace, in order
 * @old_texts_length1: their number, or -1 for a %NULL-terminated array
 * @new_texts: (array length=new_texts_length1): what replaces each
 * @new_texts_length1: their number, the same as of @old_texts
 *
 * A copy of @plain with every occurrence of each old text replaced by its new one, pair after pair.
 * Arrays of different lengths give %NULL with a critical warning.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_string_helper_replace_array(const gchar* plain,
                                                                        gchar** old_texts,
                                                                        gint old_texts_length1,
                                                                        gchar** new_texts,
                                                                        gint new_texts_length1);
/**
 * tarvex_brevane_helpers_string_helper_diff_array:
 * @first: (array length=first_length1): the first list
 * @first_length1: its number of entries, or -1 for a %NULL-terminated array
 * @second: (array length=second_length1): the second list
 * @second_length1: its number of entries, or -1
 * @both: (out) (optional) (array length=both_length1) (transfer full): entries of the second list
 *   also in the first
 * @both_length1: (out) (optional): their number
 * @only_first: (out) (optional) (array length=only_first_length1) (transfer full): entries only in
 *   the first list
 * @only_first_length1: (out) (optional): their number
 * @only_second: (out) (optional) (array length=only_second_length1) (transfer full): entries only
 *   in the second list
 * @only_second_length1: (out) (optional): their number
 *
 * Compares two lists of texts, entries trimmed and empty ones skipped. Each output is a new
 * %NULL-terminated array, freed with g_strfreev().
 */
TARVEX_EXPORT void tarvex_brevane_helpers_string_helper_diff_array(
    gchar** first, gint first_length1, gchar** second, gint second_length1, gchar*** both,
    gint* both_length1, gchar*** only_first, gint* only_first_length1, gchar*** only_second,
    gint* only_second_length1);
// `chars` is the inside of a regular-expression character class.
/**
 * tarvex_brevane_helpers_string_helper_trim_chars:
 * @text: the text
 * @chars: the characters to trim, as the inside of a regular-expression class
 *
 * A copy of @text without the given characters at its start and end.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_string_helper_trim_chars(const gchar* text,
                                                                     const gchar* chars);
/**
 * tarvex_brevane_helpers_string_helper_replace_chars:
 * @text: the text
 * @chars: the characters to replace, as the inside of a regular-expression class
 * @replacement: what replaces each run of them
 *
 * A copy of @text with each run of the given characters replaced.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_string_helper_replace_chars(const gchar* text,
                                                                        const gchar* chars,
                                                                        const gchar* replacement);
/**
 * tarvex_brevane_helpers_string_helper_proper_case:
 * @str: the text
 *
 * A copy of @str with each word's first letter upper-case and the rest lower-case.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_string_helper_proper_case(const gchar* str);

G_END_DECLS
