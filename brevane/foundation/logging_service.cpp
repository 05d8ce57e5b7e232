/*
 * Puts the static logging calls on top of one log manager, which initialize fetches from the
 * service container. The object type defined here carries no state of its own. Each level function
 * passes its format and arguments to log_to under one recursive lock. log_to writes to the main
 * logger and first, when the call names another identity, to that identity's logger. Until
 * initialize has found a manager, every call writes nothing.
 */
#include "brevane/foundation/logging_service.h"

#include <cstring>
#include <mutex>
#include <string>

#include "brevane/foundation/services.h"
#include "common/tarvex-fundamental-private.h"

using tarvex::GRef;

// Instances hold no data.
struct _TarvexBrevaneFoundationLoggingServicePrivate {};

TARVEX_DEFINE_FUNDAMENTAL_TYPE(TarvexBrevaneFoundationLoggingService,
                               tarvex_brevane_foundation_logging_service, tarvex_brevane_foundation,
                               logging_service, TARVEX_BREVANE_FOUNDATION_TYPE_LOGGING_SERVICE)

TarvexBrevaneFoundationLoggingService* tarvex_brevane_foundation_logging_service_construct(
    GType object_type) {
  return static_cast<TarvexBrevaneFoundationLoggingService*>(
      tarvex::fundamental::create(object_type));
}

TarvexBrevaneFoundationLoggingService* tarvex_brevane_foundation_logging_service_new(void) {
  return tarvex_brevane_foundation_logging_service_construct(
      TARVEX_BREVANE_FOUNDATION_TYPE_LOGGING_SERVICE);
}

namespace {

using Manager = TarvexBrevaneContractsLogILogManager;
using Logger = TarvexBrevaneContractsLogILogger;
using LogOp = void (*)(Logger*, const gchar*, const gchar*, const gchar*, va_list);

// Held for the whole of every call, so the lines of one call stand next to
// each other in both logs. Recursive: a handler callback may log again.
std::recursive_mutex s_lock;
// Set by the first initialize that finds a manager, and never cleared, not even by shutdown. A
// later initialize therefore re-initializes the same manager.
Manager* s_log_manager = nullptr;

using Guard = std::lock_guard<std::recursive_mutex>;

std::string text_of(const gchar* s) {
  return s ? std::string(s) : std::string();
}

// Writes to the other identity's logger first and to the main logger second.
void log_to(LogOp op, const gchar* uuid, const gchar* format, va_list args) {
  Guard guard(s_lock);
  // Before initialize there is no manager and nothing is written: a host
  // may use the libraries without the logging start-up.
  if (!s_log_manager) return;
  // Without a main logger nothing is written, not even to another identity's log.
  Logger* main = tarvex_brevane_contracts_log_ilog_manager_get_main(s_log_manager);
  if (!main) return;
  std::string main_uuid = text_of(tarvex_brevane_contracts_log_ilogger_get_uuid(main));
  std::string name = text_of(tarvex_brevane_contracts_log_ilogger_get_name(main));
  std::string server = text_of(tarvex_brevane_contracts_log_ilogger_get_server(main));

  // A null identity, or one equal to the main one, reaches the main log only.
  if (uuid && main_uuid != uuid) {
    // The manager's returned reference is adopted and dropped at the end of this block. When open
    // yields null, only the main log gets the line.
    GRef<Logger> logger =
        tarvex::adoptGRef(tarvex_brevane_contracts_log_ilog_manager_open(s_log_manager, uuid));
    if (logger) {
      // These overwrite the main values. The main log's line is then also written with this
      // identity's name and server.
      name = text_of(tarvex_brevane_contracts_log_ilogger_get_name(logger.get()));
      server = text_of(tarvex_brevane_contracts_log_ilogger_get_server(logger.get()));
      // Each write gets its own copy of the arguments, because using a va_list consumes it and the
      // same arguments are used twice.
      va_list copy;
      va_copy(copy, args);
      op(logger.get(), server.c_str(), name.c_str(), format, copy);
      va_end(copy);
    }
  }
  va_list copy;
  va_copy(copy, args);
  op(main, server.c_str(), name.c_str(), format, copy);
  va_end(copy);
}

}  // namespace

void tarvex_brevane_foundation_logging_service_initialize(const gchar* uuid_default,
                                                          TarvexBrevaneContractsLogLogLevel level,
                                                          const gchar* log_file_dir, gint64 size) {
  g_return_if_fail(uuid_default != NULL);
  g_return_if_fail(log_file_dir != NULL);
  Guard guard(s_lock);
  // Only the first successful call looks up the manager. Later calls reuse it.
  if (!s_log_manager) {
    s_log_manager = static_cast<Manager*>(
        tarvex_brevane_foundation_services_get(TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER));
    // The host registers the manager before initializing logging.
    if (!s_log_manager) {
      // Reports the missing manager the way a failed g_return_if_fail does and leaves the manager
      // null, so a later initialize looks it up again.
      g_return_if_fail_warning(G_LOG_DOMAIN, G_STRFUNC, "null != s_Log_manager");
      return;
    }
  }
  // Every call passes its arguments on, so calling again re-initializes with the new values.
  tarvex_brevane_contracts_log_ilog_manager_initialize(s_log_manager, uuid_default, level,
                                                       log_file_dir, size);
}

void tarvex_brevane_foundation_logging_service_shutdown(void) {
  Guard guard(s_lock);
  // Nothing was started: nothing to shut down.
  if (s_log_manager) tarvex_brevane_contracts_log_ilog_manager_shutdown(s_log_manager);
}

// Defines one exported function per level, each handing its arguments to the logger operation of
// the same name.
#define LOGGING_SERVICE_OP(op)                                                                \
  void tarvex_brevane_foundation_logging_service_##op(const gchar* uuid, const gchar* format, \
                                                      ...) {                                  \
    g_return_if_fail(format != NULL);                                                         \
    va_list args;                                                                             \
    va_start(args, format);                                                                   \
    log_to(tarvex_brevane_contracts_log_ilogger_##op, uuid, format, args);                    \
    va_end(args);                                                                             \
  }

LOGGING_SERVICE_OP(error)
LOGGING_SERVICE_OP(critical)
LOGGING_SERVICE_OP(warning)
LOGGING_SERVICE_OP(message)
LOGGING_SERVICE_OP(info)
LOGGING_SERVICE_OP(debug)

TarvexBrevaneContractsLogILogManager* tarvex_brevane_foundation_logging_service_get_manager(void) {
  // Read without taking the lock.
  return s_log_manager;
}
