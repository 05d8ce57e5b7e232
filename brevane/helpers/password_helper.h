// PasswordHelper: enciphers and deciphers a server description's secrets in
// place with the registered symmetric cipher, keyed to the current user
// (key) on the current machine (salt); and makes random passwords.
//
// A host calls encrypt_password before it saves a server description and decrypt_password after it
// loads one; both need a registered symmetric cipher.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"
#include "providers/contracts/server.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneHelpersPasswordHelper TarvexBrevaneHelpersPasswordHelper;
typedef struct _TarvexBrevaneHelpersPasswordHelperClass TarvexBrevaneHelpersPasswordHelperClass;

struct _TarvexBrevaneHelpersPasswordHelper {
  GTypeInstance parent_instance;
  volatile int ref_count;
  struct _TarvexBrevaneHelpersPasswordHelperPrivate* priv;
};

struct _TarvexBrevaneHelpersPasswordHelperClass {
  GTypeClass parent_class;
  void (*finalize)(TarvexBrevaneHelpersPasswordHelper* self);
};

#define TARVEX_BREVANE_HELPERS_TYPE_PASSWORD_HELPER \
  (tarvex_brevane_helpers_password_helper_get_type())

TARVEX_EXPORT GType tarvex_brevane_helpers_password_helper_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_helpers_password_helper_ref:
 * @instance: the password helper
 *
 * Takes a new reference to the password helper.
 *
 * Returns: (transfer full): @instance
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_password_helper_ref(gpointer instance);
/**
 * tarvex_brevane_helpers_password_helper_unref:
 * @instance: the password helper
 *
 * Drops a reference to the password helper, freeing it with the last one.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_password_helper_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneHelpersPasswordHelper,
                              tarvex_brevane_helpers_password_helper_unref)
/**
 * tarvex_brevane_helpers_param_spec_password_helper:
 * @name: the property's canonical name
 * @nick: the property's nickname
 * @blurb: the property's description
 * @object_type: the password helper type or a subtype
 * @flags: the property's flags
 *
 * Creates a parameter description for a property holding a password helper, for a class that
 * installs one.
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_helpers_param_spec_password_helper(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_helpers_value_get_password_helper:
 * @value: a GValue holding a password helper
 *
 * The password helper a GValue holds, lent; %NULL when it holds none.
 *
 * Returns: (transfer none): the password helper, kept by the GValue
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_value_get_password_helper(const GValue* value);
/**
 * tarvex_brevane_helpers_value_set_password_helper:
 * @value: a GValue initialised for this type
 * @v_object: (nullable): the password helper; the GValue takes a new reference
 *
 * Puts a password helper into a GValue, dropping the one it held.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_set_password_helper(GValue* value,
                                                                    gpointer v_object);
/**
 * tarvex_brevane_helpers_value_take_password_helper:
 * @value: a GValue initialised for this type
 * @v_object: (transfer full) (nullable): the password helper; the GValue takes over the caller's
 *   reference
 *
 * Puts a password helper into a GValue, taking the caller's reference.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_take_password_helper(GValue* value,
                                                                     gpointer v_object);
/**
 * tarvex_brevane_helpers_password_helper_new:
 *
 * Creates a password helper. Its functions are static: a host calls them without one.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_password_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersPasswordHelper* tarvex_brevane_helpers_password_helper_new(void);
/**
 * tarvex_brevane_helpers_password_helper_construct:
 * @object_type: the type to make, the password helper type or a subtype
 *
 * Creates a password helper of @object_type; for subtypes.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_password_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersPasswordHelper* tarvex_brevane_helpers_password_helper_construct(
    GType object_type);

/**
 * tarvex_brevane_helpers_password_helper_encrypt_password:
 * @server: the server description whose secrets are enciphered in place
 *
 * Replaces "password", "ssh-password" and "ssl-password" (each when not empty) by the Base64 text
 * of its ciphertext under the registered symmetric cipher, keyed to the current user on the current
 * machine, before the description is saved. All three change or none.
 *
 * Returns: %TRUE on success; %FALSE with @error set (no cipher registered, a cipher failure), the
 *   description unchanged
 */
TARVEX_EXPORT gboolean tarvex_brevane_helpers_password_helper_encrypt_password(
    TarvexProvidersContractsServer* server, GError** error);
/**
 * tarvex_brevane_helpers_password_helper_decrypt_password:
 * @server: the server description whose secrets are deciphered in place
 *
 * The reverse of encrypt_password(), after a description is loaded, with the same all-or-nothing
 * rule. An "ssh-password" or "ssl-password" whose switch is off and that does not decipher is kept
 * as it is (a file may have saved it in clear).
 *
 * Returns: %TRUE on success; %FALSE with @error set, the description unchanged
 */
TARVEX_EXPORT gboolean tarvex_brevane_helpers_password_helper_decrypt_password(
    TarvexProvidersContractsServer* server, GError** error);
// `length` characters drawn from a cryptographic random source: digits,
// "~!@#$%^&*<>;:,?", vowels and consonants, each class with equal chance.
// Empty for a length of 0 or less; NULL when no random bytes are available.
/**
 * tarvex_brevane_helpers_password_helper_generate_password:
 * @length: the number of characters
 *
 * A random password of letters, digits and signs drawn from the system's random source.
 *
 * Returns: (transfer full): a new text for g_free(); %NULL when no random bytes are available
 *   (logged)
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_password_helper_generate_password(gint length);

G_END_DECLS
