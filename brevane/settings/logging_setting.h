// LoggingSetting: the log file size limit and level.
//
// A host reads it from the user settings (user_setting.h) and hands its values to the logging
// start-up.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_CONTRACTS_SETTING_TYPE_LOGGING_SETTING \
  (tarvex_brevane_contracts_setting_logging_setting_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneContractsSettingLoggingSetting,
                                       tarvex_brevane_contracts_setting_logging_setting,
                                       TARVEX_BREVANE_CONTRACTS_SETTING, LOGGING_SETTING, GObject)

struct _TarvexBrevaneContractsSettingLoggingSettingClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_contracts_setting_logging_setting_new:
 *
 * Creates a group of logging settings holding their defaults. A host reads them from the user
 * settings (tarvex_brevane_contracts_setting_user_setting_load()) rather than making its own.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingLoggingSetting*
tarvex_brevane_contracts_setting_logging_setting_new(void);
/**
 * tarvex_brevane_contracts_setting_logging_setting_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a group of logging settings of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneContractsSettingLoggingSetting*
tarvex_brevane_contracts_setting_logging_setting_construct(GType object_type);

/**
 * tarvex_brevane_contracts_setting_logging_setting_get_file_size_max:
 *
 * The setting "file-size-max": the largest size of one log file in bytes, handed to the logging
 * service.
 */
TARVEX_EXPORT guint tarvex_brevane_contracts_setting_logging_setting_get_file_size_max(
    TarvexBrevaneContractsSettingLoggingSetting* self);
/**
 * tarvex_brevane_contracts_setting_logging_setting_set_file_size_max:
 * @value: the new value
 *
 * Sets "file-size-max": the largest size of one log file in bytes, handed to the logging service.
 * Notifies "file-size-max" when the value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_logging_setting_set_file_size_max(
    TarvexBrevaneContractsSettingLoggingSetting* self, guint value);
/**
 * tarvex_brevane_contracts_setting_logging_setting_get_logger_level:
 *
 * The setting "logger-level": the least important log level written.
 */
TARVEX_EXPORT gint tarvex_brevane_contracts_setting_logging_setting_get_logger_level(
    TarvexBrevaneContractsSettingLoggingSetting* self);
/**
 * tarvex_brevane_contracts_setting_logging_setting_set_logger_level:
 * @value: the new value
 *
 * Sets "logger-level": the least important log level written. Notifies "logger-level" when the
 * value changes.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_setting_logging_setting_set_logger_level(
    TarvexBrevaneContractsSettingLoggingSetting* self, gint value);

G_END_DECLS
