// The main log's formatter: "%s.%03lli [%s][%s][%s] %s\n" with the date and
// time, milliseconds, server, name, level name and the caller's format.
//
// The handlers use it unless the host sets another.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/iformatter.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_LOG_TYPE_DEFAULT_FORMATTER \
  (tarvex_brevane_supports_log_default_formatter_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsLogDefaultFormatter,
                                       tarvex_brevane_supports_log_default_formatter,
                                       TARVEX_BREVANE_SUPPORTS_LOG, DEFAULT_FORMATTER, GObject)

struct _TarvexBrevaneSupportsLogDefaultFormatterClass {
  GObjectClass parent_class;
  gchar* (*get_level_name)(TarvexBrevaneSupportsLogDefaultFormatter* self,
                           TarvexBrevaneContractsLogLogLevel level);
  gchar* (*format)(TarvexBrevaneSupportsLogDefaultFormatter* self,
                   TarvexBrevaneContractsLogLogLevel level, const gchar* server, const gchar* name,
                   const gchar* format);
};

/**
 * tarvex_brevane_supports_log_default_formatter_new:
 *
 * Creates a formatter of the main log: date, time and milliseconds, then [server][name][LEVEL] and
 * the line. Log handlers use it unless given another.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogDefaultFormatter*
tarvex_brevane_supports_log_default_formatter_new(void);
/**
 * tarvex_brevane_supports_log_default_formatter_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a formatter of the main log: date, time and milliseconds, then [server][name][LEVEL] and
 * the line of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogDefaultFormatter*
tarvex_brevane_supports_log_default_formatter_construct(GType object_type);
/**
 * tarvex_brevane_supports_log_default_formatter_get_level_name:
 * @level: the level
 *
 * The level's name in a log line: "RISKY", "PLAIN" or "DEBUG".
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_log_default_formatter_get_level_name(
    TarvexBrevaneSupportsLogDefaultFormatter* self, TarvexBrevaneContractsLogLogLevel level);
/**
 * tarvex_brevane_supports_log_default_formatter_format:
 * @level: the line's level
 * @server: the server's identity the line belongs to, or ""
 * @name: the logger's name
 * @format: the caller's printf() format, kept as it is
 *
 * The printf() format of one main-log line: the local time with milliseconds,
 * "[server][name][LEVEL]", the caller's format and a line break. Percent signs in the server and
 * name are doubled so they print as they are.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_supports_log_default_formatter_format(
    TarvexBrevaneSupportsLogDefaultFormatter* self, TarvexBrevaneContractsLogLogLevel level,
    const gchar* server, const gchar* name, const gchar* format);

G_END_DECLS
