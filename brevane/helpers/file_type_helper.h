// FileTypeHelper: names the MIME type of a byte buffer from hexadecimal
// signatures. The table is the resource "/app/settings/extensions.json" that
// the host registers: {"png": {"mime": "image/png", "signs": ["0,89504E47"]}};
// a signature is a decimal byte offset, a comma and upper-case hexadecimal.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneHelpersFileTypeHelper TarvexBrevaneHelpersFileTypeHelper;
typedef struct _TarvexBrevaneHelpersFileTypeHelperClass TarvexBrevaneHelpersFileTypeHelperClass;

struct _TarvexBrevaneHelpersFileTypeHelper {
  GTypeInstance parent_instance;
  volatile int ref_count;
  struct _TarvexBrevaneHelpersFileTypeHelperPrivate* priv;
};

struct _TarvexBrevaneHelpersFileTypeHelperClass {
  GTypeClass parent_class;
  void (*finalize)(TarvexBrevaneHelpersFileTypeHelper* self);
};

#define TARVEX_BREVANE_HELPERS_TYPE_FILE_TYPE_HELPER \
  (tarvex_brevane_helpers_file_type_helper_get_type())

TARVEX_EXPORT GType tarvex_brevane_helpers_file_type_helper_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_helpers_file_type_helper_ref:
 * @instance: the file type helper
 *
 * Takes a new reference to the file type helper.
 *
 * Returns: (transfer full): @instance
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_file_type_helper_ref(gpointer instance);
/**
 * tarvex_brevane_helpers_file_type_helper_unref:
 * @instance: the file type helper
 *
 * Drops a reference to the file type helper, freeing it with the last one.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_file_type_helper_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneHelpersFileTypeHelper,
                              tarvex_brevane_helpers_file_type_helper_unref)
/**
 * tarvex_brevane_helpers_param_spec_file_type_helper:
 * @name: the property's canonical name
 * @nick: the property's nickname
 * @blurb: the property's description
 * @object_type: the file type helper type or a subtype
 * @flags: the property's flags
 *
 * Creates a parameter description for a property holding a file type helper, for a class that
 * installs one.
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_helpers_param_spec_file_type_helper(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_helpers_value_get_file_type_helper:
 * @value: a GValue holding a file type helper
 *
 * The file type helper a GValue holds, lent; %NULL when it holds none.
 *
 * Returns: (transfer none): the file type helper, kept by the GValue
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_value_get_file_type_helper(const GValue* value);
/**
 * tarvex_brevane_helpers_value_set_file_type_helper:
 * @value: a GValue initialised for this type
 * @v_object: (nullable): the file type helper; the GValue takes a new reference
 *
 * Puts a file type helper into a GValue, dropping the one it held.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_set_file_type_helper(GValue* value,
                                                                     gpointer v_object);
/**
 * tarvex_brevane_helpers_value_take_file_type_helper:
 * @value: a GValue initialised for this type
 * @v_object: (transfer full) (nullable): the file type helper; the GValue takes over the caller's
 *   reference
 *
 * Puts a file type helper into a GValue, taking the caller's reference.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_take_file_type_helper(GValue* value,
                                                                      gpointer v_object);

// The process-wide helper (borrowed), its table loaded on the first call.
/**
 * tarvex_brevane_helpers_file_type_helper_get_singleton:
 *
 * The process-wide file type helper, made on first use from the resource
 * "/app/settings/extensions.json" the host registers, lent.
 *
 * Returns: (transfer none): the helper, kept by the library; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneHelpersFileTypeHelper*
tarvex_brevane_helpers_file_type_helper_get_singleton(void);
// The MIME type of the first entry with a matching signature, or
// "unknown/unknown". Newly allocated.
/**
 * tarvex_brevane_helpers_file_type_helper_guess_file_type:
 * @buffer: (array length=buffer_length1): the first bytes of a file or cell
 * @buffer_length1: the number of bytes
 *
 * The MIME type whose signature the bytes begin with, such as "image/png"; "unknown/unknown" when
 * none matches or no table was registered.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_file_type_helper_guess_file_type(
    TarvexBrevaneHelpersFileTypeHelper* self, const guint8* buffer, gint buffer_length1);

G_END_DECLS
