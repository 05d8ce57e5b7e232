// TdsMessage: one db-lib error or server message queued for the login it
// belongs to, until a failing call turns the queue into an error record.
//
// Hosts rarely need it: the messages end up in the GError of the failing call.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexProvidersSupportsTdsMessage TarvexProvidersSupportsTdsMessage;
typedef struct _TarvexProvidersSupportsTdsMessageClass TarvexProvidersSupportsTdsMessageClass;

struct _TarvexProvidersSupportsTdsMessage {
  GTypeInstance parent_instance;
  volatile int ref_count;
  struct _TarvexProvidersSupportsTdsMessagePrivate* priv;
};

struct _TarvexProvidersSupportsTdsMessageClass {
  GTypeClass parent_class;
  void (*finalize)(TarvexProvidersSupportsTdsMessage* self);
};

#define TARVEX_PROVIDERS_SUPPORTS_TYPE_TDS_MESSAGE \
  (tarvex_providers_supports_tds_message_get_type())
#define TARVEX_PROVIDERS_SUPPORTS_IS_TDS_MESSAGE(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_PROVIDERS_SUPPORTS_TYPE_TDS_MESSAGE))

TARVEX_EXPORT GType tarvex_providers_supports_tds_message_get_type(void) G_GNUC_CONST;
/**
 * tarvex_providers_supports_tds_message_ref:
 * @instance: a TdsMessage
 *
 * Takes a new reference to a message.
 *
 * Returns: (transfer full): @instance
 */
TARVEX_EXPORT gpointer tarvex_providers_supports_tds_message_ref(gpointer instance);
/**
 * tarvex_providers_supports_tds_message_unref:
 * @instance: a TdsMessage
 *
 * Drops a reference to a message, freeing it with the last one.
 */
TARVEX_EXPORT void tarvex_providers_supports_tds_message_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexProvidersSupportsTdsMessage,
                              tarvex_providers_supports_tds_message_unref)
/**
 * tarvex_providers_supports_param_spec_tds_message:
 * @name: the property's canonical name
 * @nick: the property's nickname
 * @blurb: the property's description
 * @object_type: the message type or a subtype
 * @flags: the property's flags
 *
 * Creates a parameter description for a property holding a TdsMessage, for a class that installs
 * one.
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_providers_supports_param_spec_tds_message(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_providers_supports_value_get_tds_message:
 * @value: a GValue holding a TdsMessage
 *
 * The message a GValue holds, lent; %NULL when it holds none.
 *
 * Returns: (transfer none): the message, kept by the GValue
 */
TARVEX_EXPORT gpointer tarvex_providers_supports_value_get_tds_message(const GValue* value);
/**
 * tarvex_providers_supports_value_set_tds_message:
 * @value: a GValue initialised for a TdsMessage
 * @v_object: (nullable): the message; the GValue takes a new reference
 *
 * Puts a message into a GValue, dropping the one it held.
 */
TARVEX_EXPORT void tarvex_providers_supports_value_set_tds_message(GValue* value,
                                                                   gpointer v_object);
/**
 * tarvex_providers_supports_value_take_tds_message:
 * @value: a GValue initialised for a TdsMessage
 * @v_object: (transfer full) (nullable): the message; the GValue takes over the caller's reference
 *
 * Puts a message into a GValue, taking the caller's reference.
 */
TARVEX_EXPORT void tarvex_providers_supports_value_take_tds_message(GValue* value,
                                                                    gpointer v_object);

/**
 * tarvex_providers_supports_tds_message_new:
 *
 * Creates an empty message record: number, severity 0, no source, no text.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_providers_supports_tds_message_unref()
 */
TARVEX_EXPORT TarvexProvidersSupportsTdsMessage* tarvex_providers_supports_tds_message_new(void);
/**
 * tarvex_providers_supports_tds_message_construct:
 * @object_type: the type to make, the message type or a subtype
 *
 * Creates an empty message record of @object_type; for subtypes.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_providers_supports_tds_message_unref()
 */
TARVEX_EXPORT TarvexProvidersSupportsTdsMessage* tarvex_providers_supports_tds_message_construct(
    GType object_type);

/**
 * tarvex_providers_supports_tds_message_get_error:
 *
 * The message's number: db-lib's error number, the operating system's error number, or the server's
 * message number.
 */
TARVEX_EXPORT gint
tarvex_providers_supports_tds_message_get_error(TarvexProvidersSupportsTdsMessage* self);
/**
 * tarvex_providers_supports_tds_message_set_error:
 * @value: the new number
 *
 * Sets the message's number.
 */
TARVEX_EXPORT void tarvex_providers_supports_tds_message_set_error(
    TarvexProvidersSupportsTdsMessage* self, gint value);
/**
 * tarvex_providers_supports_tds_message_get_severity:
 *
 * The message's severity, as db-lib or the server gave it.
 */
TARVEX_EXPORT gint
tarvex_providers_supports_tds_message_get_severity(TarvexProvidersSupportsTdsMessage* self);
/**
 * tarvex_providers_supports_tds_message_set_severity:
 * @value: the new severity
 *
 * Sets the message's severity.
 */
TARVEX_EXPORT void tarvex_providers_supports_tds_message_set_severity(
    TarvexProvidersSupportsTdsMessage* self, gint value);
// "SQL" (db-lib), "Library" (operating system) or "message" (server).
/**
 * tarvex_providers_supports_tds_message_get_source:
 *
 * Where the message came from (db-lib, the operating system or the server).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_supports_tds_message_get_source(
    TarvexProvidersSupportsTdsMessage* self);
/**
 * tarvex_providers_supports_tds_message_set_source:
 * @value: (nullable): the new source (copied)
 *
 * Sets where the message came from.
 */
TARVEX_EXPORT void tarvex_providers_supports_tds_message_set_source(
    TarvexProvidersSupportsTdsMessage* self, const gchar* value);
// May be NULL when db-lib gave no text.
/**
 * tarvex_providers_supports_tds_message_get_message:
 *
 * The message's text.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_providers_supports_tds_message_get_message(
    TarvexProvidersSupportsTdsMessage* self);
/**
 * tarvex_providers_supports_tds_message_set_message:
 * @value: (nullable): the new text (copied)
 *
 * Sets the message's text.
 */
TARVEX_EXPORT void tarvex_providers_supports_tds_message_set_message(
    TarvexProvidersSupportsTdsMessage* self, const gchar* value);

G_END_DECLS
