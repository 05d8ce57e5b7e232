// Importance of a log line; a smaller number is more important.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef enum {
  TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_RISKY = 0,
  TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_PLAIN = 1,
  TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_DEBUG = 2,
} TarvexBrevaneContractsLogLogLevel;

#define TARVEX_BREVANE_CONTRACTS_LOG_TYPE_LOG_LEVEL \
  (tarvex_brevane_contracts_log_log_level_get_type())

TARVEX_EXPORT GType tarvex_brevane_contracts_log_log_level_get_type(void) G_GNUC_CONST;
/**
 * tarvex_brevane_contracts_log_log_level_to_string:
 *
 * The level's name: "risky", "plain" or "debug"; %NULL with a critical warning for a number that is
 * no level.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_log_log_level_to_string(
    TarvexBrevaneContractsLogLogLevel self);
/**
 * tarvex_brevane_contracts_log_log_level_to_number:
 *
 * The level's number as text, such as "1".
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_log_log_level_to_number(
    TarvexBrevaneContractsLogLogLevel self);
/**
 * tarvex_brevane_contracts_log_log_level_to_color:
 *
 * The color a log viewer shows the level in: "red", "blue", "green", or "black" for any other
 * number.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_log_log_level_to_color(
    TarvexBrevaneContractsLogLogLevel self);

G_END_DECLS
