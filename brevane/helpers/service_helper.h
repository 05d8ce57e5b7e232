// ServiceHelper: typed one-call access to the four shared services the host
// registers: user settings, server tree, symmetric and asymmetric cipher.
// Each returns a new reference (or NULL) that the caller releases.
//
// Its functions are static: a host calls them without an instance.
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
 * @instance: the service helper
 *
 * Takes a new reference to the service helper.
 *
 * Returns: (transfer full): @instance
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_service_helper_ref(gpointer instance);
/**
 * tarvex_brevane_helpers_service_helper_unref:
 * @instance: the service helper
 *
 * Drops a reference to the service helper, freeing it with the last one.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_service_helper_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneHelpersServiceHelper,
                              tarvex_brevane_helpers_service_helper_unref)
/**
 * tarvex_brevane_helpers_param_spec_service_helper:
 * @name: the property's canonical name
 * @nick: the property's nickname
 * @blurb: the property's description
 * @object_type: the service helper type or a subtype
 * @flags: the property's flags
 *
 * Creates a parameter description for a property holding a service helper, for a class that
 * installs one.
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_helpers_param_spec_service_helper(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_helpers_value_get_service_helper:
 * @value: a GValue holding a service helper
 *
 * The service helper a GValue holds, lent; %NULL when it holds none.
 *
 * Returns: (transfer none): the service helper, kept by the GValue
 */
TARVEX_EXPORT gpointer tarvex_brevane_helpers_value_get_service_helper(const GValue* value);
/**
 * tarvex_brevane_helpers_value_set_service_helper:
 * @value: a GValue initialised for this type
 * @v_object: (nullable): the service helper; the GValue takes a new reference
 *
 * Puts a service helper into a GValue, dropping the one it held.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_set_service_helper(GValue* value,
                                                                   gpointer v_object);
/**
 * tarvex_brevane_helpers_value_take_service_helper:
 * @value: a GValue initialised for this type
 * @v_object: (transfer full) (nullable): the service helper; the GValue takes over the caller's
 *   reference
 *
 * Puts a service helper into a GValue, taking the caller's reference.
 */
TARVEX_EXPORT void tarvex_brevane_helpers_value_take_service_helper(GValue* value,
                                                                    gpointer v_object);
/**
 * tarvex_brevane_helpers_service_helper_new:
 *
 * Creates a service helper. Its functions are static: a host calls them without one.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_service_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersServiceHelper* tarvex_brevane_helpers_service_helper_new(void);
/**
 * tarvex_brevane_helpers_service_helper_construct:
 * @object_type: the type to make, the service helper type or a subtype
 *
 * Creates a service helper of @object_type; for subtypes.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_helpers_service_helper_unref()
 */
TARVEX_EXPORT TarvexBrevaneHelpersServiceHelper* tarvex_brevane_helpers_service_helper_construct(
    GType object_type);

/**
 * tarvex_brevane_helpers_service_helper_setting:
 *
 * The user settings the host registered as a service, or %NULL when none is registered.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref(); %NULL when none is
 *   registered
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingUserSetting*
tarvex_brevane_helpers_service_helper_setting(void);
/**
 * tarvex_brevane_helpers_service_helper_servers:
 *
 * The server tree the host registered as a service, or %NULL.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref(); %NULL when none is
 *   registered
 */
TARVEX_EXPORT TarvexProvidersContractsServerSetting* tarvex_brevane_helpers_service_helper_servers(
    void);
/**
 * tarvex_brevane_helpers_service_helper_cipher:
 *
 * The symmetric cipher the host registered as a service (the password helper needs it), or %NULL.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref(); %NULL when none is
 *   registered
 */
TARVEX_EXPORT TarvexBrevaneContractsCryptoISymmetricCipher*
tarvex_brevane_helpers_service_helper_cipher(void);
/**
 * tarvex_brevane_helpers_service_helper_pubkey:
 *
 * The asymmetric cipher the host registered as a service, or %NULL.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref(); %NULL when none is
 *   registered
 */
TARVEX_EXPORT TarvexBrevaneContractsCryptoIAsymmetricCipher*
tarvex_brevane_helpers_service_helper_pubkey(void);

G_END_DECLS
