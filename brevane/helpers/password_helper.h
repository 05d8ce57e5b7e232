// PasswordHelper: enciphers and deciphers a server description's secrets in
// place with the registered symmetric cipher, keyed to the current user
// (key) on the current machine (salt); and makes random passwords.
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
 *
 * Returns: (transfer full): @instance, with a reference more for the caller
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_password_helper_ref(gpointer instance);
TARVEX_EXPORT void tarvex_brevane_helpers_password_helper_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneHelpersPasswordHelper,
                              tarvex_brevane_helpers_password_helper_unref)
/**
 * tarvex_brevane_helpers_param_spec_password_helper:
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_helpers_param_spec_password_helper(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_helpers_value_get_password_helper:
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_value_get_password_helper(const GValue* value);
TARVEX_EXPORT void tarvex_brevane_helpers_value_set_password_helper(GValue* value,
                                                                    gpointer v_object);
TARVEX_EXPORT void tarvex_brevane_helpers_value_take_password_helper(GValue* value,
                                                                     gpointer v_object);
/**
 * tarvex_brevane_helpers_password_helper_new:
 *
 * Returns: (transfer full): a new reference, dropped with
 * tarvex_brevane_helpers_password_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersPasswordHelper* tarvex_brevane_helpers_password_helper_new(void);
/**
 * tarvex_brevane_helpers_password_helper_construct:
 *
 * Returns: (transfer full): a new reference, dropped with
 * tarvex_brevane_helpers_password_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersPasswordHelper* tarvex_brevane_helpers_password_helper_construct(
    GType object_type);

// Replaces "password", "ssh-password" and "ssl-password", each only when not
// empty and whatever "ssh-using" and "ssl-using" say, by the Base64 text of
// its ciphertext. All of them change or none: on failure the description is
// left as it was and the error says why. Safe to call from any thread.
TARVEX_EXPORT gboolean tarvex_brevane_helpers_password_helper_encrypt_password(
    TarvexProvidersContractsServer* server, GError** error);
// The reverse of encrypt_password, with the same all-or-nothing rule. An
// "ssh-password" or "ssl-password" whose switch is off may come from a file
// that saved it in clear: one that does not decipher is kept as it is.
TARVEX_EXPORT gboolean tarvex_brevane_helpers_password_helper_decrypt_password(
    TarvexProvidersContractsServer* server, GError** error);
// `length` characters drawn from a cryptographic random source: digits,
// "~!@#$%^&*<>;:,?", vowels and consonants, each class with equal chance.
// Empty for a length of 0 or less; NULL when no random bytes are available.
/**
 * tarvex_brevane_helpers_password_helper_generate_password:
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_helpers_password_helper_generate_password(gint length);

G_END_DECLS
