// Writes the log of one server identity into a fresh temporary file and
// returns everything written so far on request.
//
// The log manager makes one per server; a host reads a server's log with recent.
#pragma once

#include <glib-object.h>
#include <stdarg.h>

#include "brevane/contracts/ilog_handler.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_LOG_TYPE_TEMP_FILE_LOG_HANDLER \
  (tarvex_brevane_supports_log_temp_file_log_handler_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsLogTempFileLogHandler,
                                       tarvex_brevane_supports_log_temp_file_log_handler,
                                       TARVEX_BREVANE_SUPPORTS_LOG, TEMP_FILE_LOG_HANDLER, GObject)

struct _TarvexBrevaneSupportsLogTempFileLogHandlerClass {
  GObjectClass parent_class;
  void (*initialize)(TarvexBrevaneSupportsLogTempFileLogHandler* self, const gchar* name);
  void (*publish)(TarvexBrevaneSupportsLogTempFileLogHandler* self,
                  TarvexBrevaneContractsLogLogLevel level, const gchar* server, const gchar* name,
                  const gchar* format, va_list args);
  gchar* (*recent)(TarvexBrevaneSupportsLogTempFileLogHandler* self, gpointer extra);
  void (*close)(TarvexBrevaneSupportsLogTempFileLogHandler* self);
};

/**
 * tarvex_brevane_supports_log_temp_file_log_handler_new:
 *
 * Creates a log handler writing one server's log into a temporary file of its own. Call
 * initialize() before it writes.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogTempFileLogHandler*
tarvex_brevane_supports_log_temp_file_log_handler_new(void);
/**
 * tarvex_brevane_supports_log_temp_file_log_handler_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a log handler writing one server's log into a temporary file of its own of @object_type;
 * for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogTempFileLogHandler*
tarvex_brevane_supports_log_temp_file_log_handler_construct(GType object_type);
/**
 * tarvex_brevane_supports_log_temp_file_log_handler_initialize:
 * @name: the server identity, part of the file's name
 *
 * Creates "Tarvex-NAME-XXXXXX.log" in the temporary folder, readable and writable by the owner
 * only, for the lines to come.
 */
TARVEX_EXPORT void tarvex_brevane_supports_log_temp_file_log_handler_initialize(
    TarvexBrevaneSupportsLogTempFileLogHandler* self, const gchar* name);
/**
 * tarvex_brevane_supports_log_temp_file_log_handler_publish:
 * @level: the line's level
 * @server: the server's identity, or ""
 * @name: the logger's name
 * @format: the caller's printf() format
 * @args: the format's arguments
 *
 * Writes one line to the file when @level is at or above the threshold.
 */
TARVEX_EXPORT void tarvex_brevane_supports_log_temp_file_log_handler_publish(
    TarvexBrevaneSupportsLogTempFileLogHandler* self, TarvexBrevaneContractsLogLogLevel level,
    const gchar* server, const gchar* name, const gchar* format, va_list args);
// The whole content of the file.
/**
 * tarvex_brevane_supports_log_temp_file_log_handler_recent:
 * @extra: not used
 *
 * Everything written to the file so far; "" before initialize() or after close().
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_log_temp_file_log_handler_recent(
    TarvexBrevaneSupportsLogTempFileLogHandler* self, gpointer extra);
/**
 * tarvex_brevane_supports_log_temp_file_log_handler_close:
 *
 * Closes the file; later lines are dropped.
 */
TARVEX_EXPORT void tarvex_brevane_supports_log_temp_file_log_handler_close(
    TarvexBrevaneSupportsLogTempFileLogHandler* self);

G_END_DECLS
