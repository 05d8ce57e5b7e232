// A logger fans one log call out to its set of handlers.
//
// A host reaches the loggers through the log manager (get_main, open).
#pragma once

#include <gee.h>
#include <glib-object.h>
#include <stdarg.h>

#include "brevane/contracts/ilog_handler.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsLogILogger TarvexBrevaneContractsLogILogger;
typedef struct _TarvexBrevaneContractsLogILoggerIface TarvexBrevaneContractsLogILoggerIface;

typedef void (*TarvexBrevaneContractsLogILoggerLogFunc)(TarvexBrevaneContractsLogILogger* self,
                                                        const gchar* server, const gchar* name,
                                                        const gchar* format, va_list args);

struct _TarvexBrevaneContractsLogILoggerIface {
  GTypeInterface parent_iface;
  void (*initialize)(TarvexBrevaneContractsLogILogger* self, const gchar* server,
                     const gchar* name);
  void (*close)(TarvexBrevaneContractsLogILogger* self);
  void (*append_handler)(TarvexBrevaneContractsLogILogger* self,
                         TarvexBrevaneContractsLogILogHandler* handler);
  void (*delete_handler)(TarvexBrevaneContractsLogILogger* self,
                         TarvexBrevaneContractsLogILogHandler* handler);
  void (*remove_handler_all)(TarvexBrevaneContractsLogILogger* self);
  GeeHashSet* (*get_handlers)(TarvexBrevaneContractsLogILogger* self);
  gchar* (*recent)(TarvexBrevaneContractsLogILogger* self, gpointer extra);
  TarvexBrevaneContractsLogILoggerLogFunc error;
  TarvexBrevaneContractsLogILoggerLogFunc critical;
  TarvexBrevaneContractsLogILoggerLogFunc warning;
  TarvexBrevaneContractsLogILoggerLogFunc message;
  TarvexBrevaneContractsLogILoggerLogFunc info;
  TarvexBrevaneContractsLogILoggerLogFunc debug;
  const gchar* (*get_uuid)(TarvexBrevaneContractsLogILogger* self);
  const gchar* (*get_name)(TarvexBrevaneContractsLogILogger* self);
  const gchar* (*get_server)(TarvexBrevaneContractsLogILogger* self);
};

#define TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOGGER (tarvex_brevane_contracts_log_ilogger_get_type())
#define TARVEX_BREVANE_CONTRACTS_LOG_ILOGGER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOGGER, \
                              TarvexBrevaneContractsLogILogger))
#define TARVEX_BREVANE_CONTRACTS_LOG_IS_ILOGGER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOGGER))
#define TARVEX_BREVANE_CONTRACTS_LOG_ILOGGER_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOGGER, \
                                 TarvexBrevaneContractsLogILoggerIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_log_ilogger_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsLogILogger, g_object_unref)
/**
 * tarvex_brevane_contracts_log_ilogger_initialize:
 * @server: the server's identity the logger writes for, "" for the main logger
 * @name: the logger's name, shown in its lines
 *
 * Sets the identity and name the logger writes its lines with.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilogger_initialize(
    TarvexBrevaneContractsLogILogger* self, const gchar* server, const gchar* name);
/**
 * tarvex_brevane_contracts_log_ilogger_close:
 *
 * Closes every handler of the logger and forgets them.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilogger_close(
    TarvexBrevaneContractsLogILogger* self);
/**
 * tarvex_brevane_contracts_log_ilogger_append_handler:
 * @handler: the handler to add; the logger takes a reference
 *
 * Adds a handler that receives every line of the logger.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilogger_append_handler(
    TarvexBrevaneContractsLogILogger* self, TarvexBrevaneContractsLogILogHandler* handler);
/**
 * tarvex_brevane_contracts_log_ilogger_delete_handler:
 * @handler: the handler to remove
 *
 * Removes a handler from the logger; it is not closed.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilogger_delete_handler(
    TarvexBrevaneContractsLogILogger* self, TarvexBrevaneContractsLogILogHandler* handler);
/**
 * tarvex_brevane_contracts_log_ilogger_remove_handler_all:
 *
 * Removes every handler from the logger, without closing them.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilogger_remove_handler_all(
    TarvexBrevaneContractsLogILogger* self);
/**
 * tarvex_brevane_contracts_log_ilogger_get_handlers:
 *
 * The logger's set of handlers.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT GeeHashSet* tarvex_brevane_contracts_log_ilogger_get_handlers(
    TarvexBrevaneContractsLogILogger* self);
/**
 * tarvex_brevane_contracts_log_ilogger_recent:
 * @extra: (nullable): handed to the handler
 *
 * Everything the logger's temporary-file handler wrote so far (a server's log); "" when the logger
 * has none.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_log_ilogger_recent(
    TarvexBrevaneContractsLogILogger* self, gpointer extra);
/**
 * tarvex_brevane_contracts_log_ilogger_error:
 * @server: the server's identity, or ""
 * @name: the logger's name
 * @format: a printf() format
 * @args: the format's arguments
 *
 * Hands a line at error level to every handler of the logger.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilogger_error(
    TarvexBrevaneContractsLogILogger* self, const gchar* server, const gchar* name,
    const gchar* format, va_list args);
/**
 * tarvex_brevane_contracts_log_ilogger_critical:
 * @server: the server's identity, or ""
 * @name: the logger's name
 * @format: a printf() format
 * @args: the format's arguments
 *
 * Hands a line at critical level to every handler of the logger.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilogger_critical(
    TarvexBrevaneContractsLogILogger* self, const gchar* server, const gchar* name,
    const gchar* format, va_list args);
/**
 * tarvex_brevane_contracts_log_ilogger_warning:
 * @server: the server's identity, or ""
 * @name: the logger's name
 * @format: a printf() format
 * @args: the format's arguments
 *
 * Hands a line at warning level to every handler of the logger.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilogger_warning(
    TarvexBrevaneContractsLogILogger* self, const gchar* server, const gchar* name,
    const gchar* format, va_list args);
/**
 * tarvex_brevane_contracts_log_ilogger_message:
 * @server: the server's identity, or ""
 * @name: the logger's name
 * @format: a printf() format
 * @args: the format's arguments
 *
 * Hands a line at message level to every handler of the logger.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilogger_message(
    TarvexBrevaneContractsLogILogger* self, const gchar* server, const gchar* name,
    const gchar* format, va_list args);
/**
 * tarvex_brevane_contracts_log_ilogger_info:
 * @server: the server's identity, or ""
 * @name: the logger's name
 * @format: a printf() format
 * @args: the format's arguments
 *
 * Hands a line at info level to every handler of the logger.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilogger_info(TarvexBrevaneContractsLogILogger* self,
                                                             const gchar* server, const gchar* name,
                                                             const gchar* format, va_list args);
/**
 * tarvex_brevane_contracts_log_ilogger_debug:
 * @server: the server's identity, or ""
 * @name: the logger's name
 * @format: a printf() format
 * @args: the format's arguments
 *
 * Hands a line at debug level to every handler of the logger.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilogger_debug(
    TarvexBrevaneContractsLogILogger* self, const gchar* server, const gchar* name,
    const gchar* format, va_list args);
/**
 * tarvex_brevane_contracts_log_ilogger_get_uuid:
 *
 * The identity the logger writes for.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_log_ilogger_get_uuid(
    TarvexBrevaneContractsLogILogger* self);
/**
 * tarvex_brevane_contracts_log_ilogger_get_name:
 *
 * The logger's name.
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_log_ilogger_get_name(
    TarvexBrevaneContractsLogILogger* self);
/**
 * tarvex_brevane_contracts_log_ilogger_get_server:
 *
 * The server's identity the logger writes for ("" for the main logger).
 *
 * Returns: (transfer none): lent text, kept by its owner; not to be freed or kept
 */
TARVEX_EXPORT const gchar* tarvex_brevane_contracts_log_ilogger_get_server(
    TarvexBrevaneContractsLogILogger* self);

G_END_DECLS
