// The static logging facade of the library: printf-style calls per level,
// each optionally naming a server identity. A call that names a server other
// than the main identity is written to that server's own log and to the main
// log; a call without one goes to the main log only.
//
// The host registers a log manager under the ILogManager contract in the
// service container and then calls initialize.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/ilog_manager.h"
#include "brevane/contracts/log_level.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneFoundationLoggingService TarvexBrevaneFoundationLoggingService;
typedef struct _TarvexBrevaneFoundationLoggingServiceClass
    TarvexBrevaneFoundationLoggingServiceClass;

struct _TarvexBrevaneFoundationLoggingService {
  GTypeInstance parent_instance;
  volatile int ref_count;
  struct _TarvexBrevaneFoundationLoggingServicePrivate* priv;
};

struct _TarvexBrevaneFoundationLoggingServiceClass {
  GTypeClass parent_class;
  void (*finalize)(TarvexBrevaneFoundationLoggingService* self);
};

#define TARVEX_BREVANE_FOUNDATION_TYPE_LOGGING_SERVICE \
  (tarvex_brevane_foundation_logging_service_get_type())

TARVEX_EXPORT GType tarvex_brevane_foundation_logging_service_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_foundation_logging_service_ref:
 * @instance: the logging service
 *
 * Takes a new reference to the logging service.
 *
 * Returns: (transfer full): @instance
 */
TARVEX_EXPORT gpointer tarvex_brevane_foundation_logging_service_ref(gpointer instance);
/**
 * tarvex_brevane_foundation_logging_service_unref:
 * @instance: the logging service
 *
 * Drops a reference to the logging service, freeing it with the last one.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_logging_service_unref(gpointer instance);
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneFoundationLoggingService,
                              tarvex_brevane_foundation_logging_service_unref)
/**
 * tarvex_brevane_foundation_param_spec_logging_service:
 * @name: the property's canonical name
 * @nick: the property's nickname
 * @blurb: the property's description
 * @object_type: the logging service type or a subtype
 * @flags: the property's flags
 *
 * Creates a parameter description for a property holding a logging service, for a class that
 * installs one.
 *
 * Returns: (transfer full): a new parameter specification, floating as GLib's are
 */
TARVEX_EXPORT GParamSpec* tarvex_brevane_foundation_param_spec_logging_service(
    const gchar* name, const gchar* nick, const gchar* blurb, GType object_type, GParamFlags flags);
/**
 * tarvex_brevane_foundation_value_get_logging_service:
 * @value: a GValue holding a logging service
 *
 * The logging service a GValue holds, lent; %NULL when it holds none.
 *
 * Returns: (transfer none): the logging service, kept by the GValue
 */
TARVEX_EXPORT gpointer tarvex_brevane_foundation_value_get_logging_service(const GValue* value);
/**
 * tarvex_brevane_foundation_value_set_logging_service:
 * @value: a GValue initialised for this type
 * @v_object: (nullable): the logging service; the GValue takes a new reference
 *
 * Puts a logging service into a GValue, dropping the one it held.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_value_set_logging_service(GValue* value,
                                                                       gpointer v_object);
/**
 * tarvex_brevane_foundation_value_take_logging_service:
 * @value: a GValue initialised for this type
 * @v_object: (transfer full) (nullable): the logging service; the GValue takes over the caller's
 *   reference
 *
 * Puts a logging service into a GValue, taking the caller's reference.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_value_take_logging_service(GValue* value,
                                                                        gpointer v_object);
/**
 * tarvex_brevane_foundation_logging_service_new:
 *
 * Creates a logging service object. Its functions are static: a host calls them without one.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_foundation_logging_service_unref()
 */
TARVEX_EXPORT TarvexBrevaneFoundationLoggingService* tarvex_brevane_foundation_logging_service_new(
    void);
/**
 * tarvex_brevane_foundation_logging_service_construct:
 * @object_type: the type to make, the logging service type or a subtype
 *
 * Creates a logging service object of @object_type; for subtypes.
 *
 * Returns: (transfer full): a new reference, dropped with
 *   tarvex_brevane_foundation_logging_service_unref()
 */
TARVEX_EXPORT TarvexBrevaneFoundationLoggingService*
tarvex_brevane_foundation_logging_service_construct(GType object_type);

/**
 * tarvex_brevane_foundation_logging_service_initialize:
 * @uuid_default: the identity of the main log (lines logged without another identity go there)
 * @level: the lowest level written
 * @log_file_dir: the folder the numbered log files are written to
 * @size: the largest size of one main log file, in bytes, before the next number is begun
 *
 * Starts writing the libraries' log lines. The host first calls
 * tarvex_brevane_foundation_services_initialize() and registers a log manager for
 * TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER; without one this logs a critical warning and
 * writes nothing. Calling it again initialises the same manager anew. Safe from any thread.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_logging_service_initialize(
    const gchar* uuid_default, TarvexBrevaneContractsLogLogLevel level, const gchar* log_file_dir,
    gint64 size);
/**
 * tarvex_brevane_foundation_logging_service_shutdown:
 *
 * Closes the log manager's loggers and files. Without an initialize() first it does nothing.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_logging_service_shutdown(void);
/**
 * tarvex_brevane_foundation_logging_service_error:
 * @uuid: (nullable): the identity of the server whose log also gets the line; %NULL or the main
 *   identity for the main log only
 * @format: a printf() format for the line
 * @...: the format's arguments
 *
 * Writes a line at error level to the main log, and to the log of @uuid's server when that is
 * another one. Before initialize() it writes nothing. Safe from any thread.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_logging_service_error(const gchar* uuid,
                                                                   const gchar* format, ...)
    G_GNUC_PRINTF(2, 3);
/**
 * tarvex_brevane_foundation_logging_service_critical:
 * @uuid: (nullable): the identity of the server whose log also gets the line; %NULL for the main
 *   log only
 * @format: a printf() format for the line
 * @...: the format's arguments
 *
 * Writes a line at critical level to the main log and to @uuid's server log, as error() does.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_logging_service_critical(const gchar* uuid,
                                                                      const gchar* format, ...)
    G_GNUC_PRINTF(2, 3);
/**
 * tarvex_brevane_foundation_logging_service_warning:
 * @uuid: (nullable): the identity of the server whose log also gets the line; %NULL for the main
 *   log only
 * @format: a printf() format for the line
 * @...: the format's arguments
 *
 * Writes a line at warning level to the main log and to @uuid's server log, as error() does.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_logging_service_warning(const gchar* uuid,
                                                                     const gchar* format, ...)
    G_GNUC_PRINTF(2, 3);
/**
 * tarvex_brevane_foundation_logging_service_message:
 * @uuid: (nullable): the identity of the server whose log also gets the line; %NULL for the main
 *   log only
 * @format: a printf() format for the line
 * @...: the format's arguments
 *
 * Writes a line at message level to the main log and to @uuid's server log, as error() does.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_logging_service_message(const gchar* uuid,
                                                                     const gchar* format, ...)
    G_GNUC_PRINTF(2, 3);
/**
 * tarvex_brevane_foundation_logging_service_info:
 * @uuid: (nullable): the identity of the server whose log also gets the line; %NULL for the main
 *   log only
 * @format: a printf() format for the line
 * @...: the format's arguments
 *
 * Writes a line at info level to the main log and to @uuid's server log, as error() does.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_logging_service_info(const gchar* uuid,
                                                                  const gchar* format, ...)
    G_GNUC_PRINTF(2, 3);
/**
 * tarvex_brevane_foundation_logging_service_debug:
 * @uuid: (nullable): the identity of the server whose log also gets the line; %NULL for the main
 *   log only
 * @format: a printf() format for the line
 * @...: the format's arguments
 *
 * Writes a line at debug level to the main log and to @uuid's server log, as error() does.
 */
TARVEX_EXPORT void tarvex_brevane_foundation_logging_service_debug(const gchar* uuid,
                                                                   const gchar* format, ...)
    G_GNUC_PRINTF(2, 3);
// The manager in use (borrowed), NULL before initialize.
/**
 * tarvex_brevane_foundation_logging_service_get_manager:
 *
 * The log manager initialize() found, lent; %NULL before it.
 *
 * Returns: (transfer none): the manager, kept by the logging service
 */
TARVEX_EXPORT TarvexBrevaneContractsLogILogManager*
tarvex_brevane_foundation_logging_service_get_manager(void);

G_END_DECLS
