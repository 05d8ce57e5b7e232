// ServiceHelper: typed one-call access to the four shared services the host
// registers: user settings, server tree, symmetric and asymmetric cipher.
// Each returns a new reference (or NULL) that the caller releases.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/iasymmetric_cipher.h"
#include "brevane/contracts/isymmetric_cipher.h"
#include "brevane/settings/user_setting.h"
#include "common/tarvex-export.h"
#include "providers/contracts/server_setting.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneHelpersServiceHelper TarvexBrevaneHelpersServiceHelper;
typedef struct _TarvexBrevaneHelpersServiceHelperClass TarvexBrevaneHelpersServiceHelperClass;

struct _TarvexBrevaneHelpersServiceHelper {
  GTypeInstance parent_instance;
  volatile int ref_count;
  struct _TarvexBrevaneHelpersServiceHelperPrivate* priv;
};

struct _TarvexBrevaneHelpersServiceHelperClass {
  GTypeClass parent_class;
  void (*finalize)(TarvexBrevaneHelpersServiceHelper* self);
};

#define TARVEX_BREVANE_HELPERS_TYPE_SERVICE_HELPER \
  (tarvex_brevane_helpers_service_helper_get_type())

TARVEX_EXPORT GType tarvex_brevane_helpers_service_helper_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_helpers_service_helper_ref:
 *
 * Returns: (transfer full): @instance, with a reference more for the caller
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_service_helper_ref(gpointer instance);
TARVEX_EXPORT void tarvex_brevane_helpers_service_helper_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneHelpersServiceHelper,
                              tarvex_brevane_helpers_service_helper_unref)
/**
 * tarvex_brevane_helpers_param_spec_service_helper:
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_helpers_param_spec_service_helper(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_helpers_value_get_service_helper:
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_value_get_service_helper(const GValue* value);
TARVEX_EXPORT void tarvex_brevane_helpers_value_set_service_helper(GValue* value,
                                                                   gpointer v_object);
TARVEX_EXPORT void tarvex_brevane_helpers_value_take_service_helper(GValue* value,
                                                                    gpointer v_object);
/**
 * tarvex_brevane_helpers_service_helper_new:
 *
 * Returns: (transfer full): a new reference, dropped with
 * tarvex_brevane_helpers_service_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersServiceHelper* tarvex_brevane_helpers_service_helper_new(void);
/**
 * tarvex_brevane_helpers_service_helper_construct:
 *
 * Returns: (transfer full): a new reference, dropped with
 * tarvex_brevane_helpers_service_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersServiceHelper* tarvex_brevane_helpers_service_helper_construct(
    GType object_type);

/**
 * tarvex_brevane_helpers_service_helper_setting:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingUserSetting*
tarvex_brevane_helpers_service_helper_setting(void);
/**
 * tarvex_brevane_helpers_service_helper_servers:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexProvidersContractsServerSetting* tarvex_brevane_helpers_service_helper_servers(
    void);
/**
 * tarvex_brevane_helpers_service_helper_cipher:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsCryptoISymmetricCipher*
tarvex_brevane_helpers_service_helper_cipher(void);
/**
 * tarvex_brevane_helpers_service_helper_pubkey:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsCryptoIAsymmetricCipher*
tarvex_brevane_helpers_service_helper_pubkey(void);

G_END_DECLS
