// EncodingHelper: names the character set of a byte buffer (uchardet).
// One process-wide instance, from get_singleton; it serves one call at a time.
#pragma once

#include <gio/gio.h>
#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneHelpersEncodingHelper TarvexBrevaneHelpersEncodingHelper;
typedef struct _TarvexBrevaneHelpersEncodingHelperClass TarvexBrevaneHelpersEncodingHelperClass;

struct _TarvexBrevaneHelpersEncodingHelper {
  GTypeInstance parent_instance;
  volatile int ref_count;
  struct _TarvexBrevaneHelpersEncodingHelperPrivate* priv;
};

struct _TarvexBrevaneHelpersEncodingHelperClass {
  GTypeClass parent_class;
  void (*finalize)(TarvexBrevaneHelpersEncodingHelper* self);
};

#define TARVEX_BREVANE_HELPERS_TYPE_ENCODING_HELPER \
  (tarvex_brevane_helpers_encoding_helper_get_type())

TARVEX_EXPORT GType tarvex_brevane_helpers_encoding_helper_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_helpers_encoding_helper_ref:
 * @instance: the encoding helper
 *
 * Takes a new reference to the encoding helper.
 *
 * Returns: (transfer full): @instance
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_encoding_helper_ref(gpointer instance);
/**
 * tarvex_brevane_helpers_encoding_helper_unref:
 * @instance: the encoding helper
 *
 * Drops a reference to the encoding helper, freeing it with the last one.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_encoding_helper_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneHelpersEncodingHelper,
                              tarvex_brevane_helpers_encoding_helper_unref)
/**
 * tarvex_brevane_helpers_param_spec_encoding_helper:
 * @name: the property's canonical name
 * @nick: the property's nickname
 * @blurb: the property's description
 * @object_type: the encoding helper type or a subtype
 * @flags: the property's flags
 *
 * Creates a parameter description for a property holding a encoding helper, for a class that
 * installs one.
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_helpers_param_spec_encoding_helper(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_helpers_value_get_encoding_helper:
 * @value: a GValue holding a encoding helper
 *
 * The encoding helper a GValue holds, lent; %NULL when it holds none.
 *
 * Returns: (transfer none): the encoding helper, kept by the GValue
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_value_get_encoding_helper(const GValue* value);
/**
 * tarvex_brevane_helpers_value_set_encoding_helper:
 * @value: a GValue initialised for this type
 * @v_object: (nullable): the encoding helper; the GValue takes a new reference
 *
 * Puts a encoding helper into a GValue, dropping the one it held.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_set_encoding_helper(GValue* value,
                                                                    gpointer v_object);
/**
 * tarvex_brevane_helpers_value_take_encoding_helper:
 * @value: a GValue initialised for this type
 * @v_object: (transfer full) (nullable): the encoding helper; the GValue takes over the caller's
 *   reference
 *
 * Puts a encoding helper into a GValue, taking the caller's reference.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_take_encoding_helper(GValue* value,
                                                                     gpointer v_object);

// The process-wide helper (borrowed: the helper keeps it).
/**
 * tarvex_brevane_helpers_encoding_helper_get_singleton:
 *
 * The process-wide encoding helper, made on first use, lent. It serves one call at a time.
 *
 * Returns: (transfer none): the helper, kept by the library; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneHelpersEncodingHelper*
tarvex_brevane_helpers_encoding_helper_get_singleton(void);
// The charset name uchardet reports ("UTF-8", "UTF-16", "WINDOWS-1252", ...),
// or an empty text when nothing was detected. Newly allocated.
/**
 * tarvex_brevane_helpers_encoding_helper_detect_buffer:
 * @buffer: (array length=buffer_length1): the bytes to examine
 * @buffer_length1: the number of bytes, 0 or more
 *
 * The name of the character set the bytes are most likely in, as uchardet names it (such as "UTF-8"
 * or "WINDOWS-1252"); "" when it cannot tell.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_encoding_helper_detect_buffer(
    TarvexBrevaneHelpersEncodingHelper* self, const guint8* buffer, gint buffer_length1);
// Not read: always an empty text.
/**
 * tarvex_brevane_helpers_encoding_helper_detect_file:
 * @filename: a file
 *
 * Meant to name the character set of a file; gives "" (not done: read the file and use
 * detect_buffer()).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_encoding_helper_detect_file(
    TarvexBrevaneHelpersEncodingHelper* self, const gchar* filename);
// Not read: always an empty text.
/**
 * tarvex_brevane_helpers_encoding_helper_detect_stream:
 * @stream: a stream
 *
 * Meant to name the character set of a stream; gives "" (not done: read the bytes and use
 * detect_buffer()).
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_encoding_helper_detect_stream(
    TarvexBrevaneHelpersEncodingHelper* self, GInputStream* stream);

G_END_DECLS
