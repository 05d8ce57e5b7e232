// A log handler writes lines whose level is at or above its importance
// threshold (level <= threshold) to one destination.
//
// A host adds handlers to a logger to send its lines somewhere more (a GLib log handler, a delegate
// handler for its own view).
#pragma once

#include <glib-object.h>
#include <stdarg.h>

#include "brevane/contracts/iformatter.h"
#include "brevane/contracts/log_level.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsLogILogHandler TarvexBrevaneContractsLogILogHandler;
typedef struct _TarvexBrevaneContractsLogILogHandlerIface TarvexBrevaneContractsLogILogHandlerIface;

struct _TarvexBrevaneContractsLogILogHandlerIface {
  GTypeInterface parent_iface;
  void (*publish)(TarvexBrevaneContractsLogILogHandler* self,
                  TarvexBrevaneContractsLogLogLevel level, const gchar* server, const gchar* name,
                  const gchar* format, va_list args);
  gchar* (*recent)(TarvexBrevaneContractsLogILogHandler* self, gpointer extra);
  void (*close)(TarvexBrevaneContractsLogILogHandler* self);
  TarvexBrevaneContractsLogIFormatter* (*get_formatter)(TarvexBrevaneContractsLogILogHandler* self);
  void (*set_formatter)(TarvexBrevaneContractsLogILogHandler* self,
                        TarvexBrevaneContractsLogIFormatter* value);
  TarvexBrevaneContractsLogLogLevel (*get_threshold)(TarvexBrevaneContractsLogILogHandler* self);
  void (*set_threshold)(TarvexBrevaneContractsLogILogHandler* self,
                        TarvexBrevaneContractsLogLogLevel value);
};

#define TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_HANDLER \
  (tarvex_brevane_contracts_log_ilog_handler_get_type())
#define TARVEX_BREVANE_CONTRACTS_LOG_ILOG_HANDLER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_HANDLER, \
                              TarvexBrevaneContractsLogILogHandler))
#define TARVEX_BREVANE_CONTRACTS_LOG_IS_ILOG_HANDLER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_HANDLER))
#define TARVEX_BREVANE_CONTRACTS_LOG_ILOG_HANDLER_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_HANDLER, \
                                 TarvexBrevaneContractsLogILogHandlerIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_log_ilog_handler_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsLogILogHandler, g_object_unref)
/**
 * tarvex_brevane_contracts_log_ilog_handler_publish:
 * @level: the line's level
 * @server: the server's identity the line belongs to, or ""
 * @name: the logger's name
 * @format: the caller's printf() format
 * @args: the format's arguments
 *
 * Writes one line when @level is at or above the handler's threshold (its number is at most the
 * threshold's); other lines are dropped.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilog_handler_publish(
    TarvexBrevaneContractsLogILogHandler* self, TarvexBrevaneContractsLogLogLevel level,
    const gchar* server, const gchar* name, const gchar* format, va_list args);
/**
 * tarvex_brevane_contracts_log_ilog_handler_recent:
 * @extra: (nullable): handler-specific; not used by the file handlers
 *
 * The handler's latest lines, such as the recent part of a server's temporary log; "" for a handler
 * that keeps none.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_log_ilog_handler_recent(
    TarvexBrevaneContractsLogILogHandler* self, gpointer extra);
/**
 * tarvex_brevane_contracts_log_ilog_handler_close:
 *
 * Closes the handler's destination (its file); later lines are dropped.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilog_handler_close(
    TarvexBrevaneContractsLogILogHandler* self);
/**
 * tarvex_brevane_contracts_log_ilog_handler_get_formatter:
 *
 * The formatter that lays out the handler's lines, lent.
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsLogIFormatter*
tarvex_brevane_contracts_log_ilog_handler_get_formatter(TarvexBrevaneContractsLogILogHandler* self);
/**
 * tarvex_brevane_contracts_log_ilog_handler_set_formatter:
 * @value: the formatter; the handler takes a reference
 *
 * Sets the formatter that lays out the handler's lines.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilog_handler_set_formatter(
    TarvexBrevaneContractsLogILogHandler* self, TarvexBrevaneContractsLogIFormatter* value);
/**
 * tarvex_brevane_contracts_log_ilog_handler_get_threshold:
 *
 * The least important level the handler writes.
 */
TARVEX_EXPORT TarvexBrevaneContractsLogLogLevel
tarvex_brevane_contracts_log_ilog_handler_get_threshold(TarvexBrevaneContractsLogILogHandler* self);
/**
 * tarvex_brevane_contracts_log_ilog_handler_set_threshold:
 * @value: the least important level to write
 *
 * Sets the least important level the handler writes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilog_handler_set_threshold(
    TarvexBrevaneContractsLogILogHandler* self, TarvexBrevaneContractsLogLogLevel value);

G_END_DECLS
