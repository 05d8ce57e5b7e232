// A log manager owns the main logger and one logger per server identity.
//
// A host registers the log manager class as the service for this interface before the logging
// start-up (logging_service.h).
#pragma once

#include <glib-object.h>

#include "brevane/contracts/ilogger.h"
#include "brevane/contracts/log_level.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsLogILogManager TarvexBrevaneContractsLogILogManager;
typedef struct _TarvexBrevaneContractsLogILogManagerIface TarvexBrevaneContractsLogILogManagerIface;

struct _TarvexBrevaneContractsLogILogManagerIface {
  GTypeInterface parent_iface;
  void (*initialize)(TarvexBrevaneContractsLogILogManager* self, const gchar* uuid_default,
                     TarvexBrevaneContractsLogLogLevel level, const gchar* log_file_dir,
                     gint64 size);
  TarvexBrevaneContractsLogILogger* (*open)(TarvexBrevaneContractsLogILogManager* self,
                                            const gchar* uuid);
  void (*close)(TarvexBrevaneContractsLogILogManager* self, const gchar* uuid);
  void (*shutdown)(TarvexBrevaneContractsLogILogManager* self);
  TarvexBrevaneContractsLogILogger* (*get_main)(TarvexBrevaneContractsLogILogManager* self);
};

#define TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER \
  (tarvex_brevane_contracts_log_ilog_manager_get_type())
#define TARVEX_BREVANE_CONTRACTS_LOG_ILOG_MANAGER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER, \
                              TarvexBrevaneContractsLogILogManager))
#define TARVEX_BREVANE_CONTRACTS_LOG_IS_ILOG_MANAGER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER))
#define TARVEX_BREVANE_CONTRACTS_LOG_ILOG_MANAGER_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER, \
                                 TarvexBrevaneContractsLogILogManagerIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_log_ilog_manager_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsLogILogManager, g_object_unref)
/**
 * tarvex_brevane_contracts_log_ilog_manager_initialize:
 * @uuid_default: the identity of the main logger
 * @level: the least important level written
 * @log_file_dir: the folder of the numbered main log files
 * @size: the largest size of one main log file, in bytes
 *
 * Sets up the main logger and its handlers writing into @log_file_dir.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilog_manager_initialize(
    TarvexBrevaneContractsLogILogManager* self, const gchar* uuid_default,
    TarvexBrevaneContractsLogLogLevel level, const gchar* log_file_dir, gint64 size);
/**
 * tarvex_brevane_contracts_log_ilog_manager_open:
 * @uuid: a server's identity
 *
 * The logger of one server, made on first use with its own temporary log, kept until close().
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref(); %NULL when none can be
 *   made
 */
TARVEX_EXPORT TarvexBrevaneContractsLogILogger* tarvex_brevane_contracts_log_ilog_manager_open(
    TarvexBrevaneContractsLogILogManager* self, const gchar* uuid);
/**
 * tarvex_brevane_contracts_log_ilog_manager_close:
 * @uuid: a server's identity
 *
 * Closes and forgets the logger of one server.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilog_manager_close(
    TarvexBrevaneContractsLogILogManager* self, const gchar* uuid);
/**
 * tarvex_brevane_contracts_log_ilog_manager_shutdown:
 *
 * Closes every logger the manager holds, the main one included.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_log_ilog_manager_shutdown(
    TarvexBrevaneContractsLogILogManager* self);
/**
 * tarvex_brevane_contracts_log_ilog_manager_get_main:
 *
 * The main logger, lent; %NULL before initialize().
 *
 * Returns: (transfer none): lent, kept by its owner; not to be freed
 */
TARVEX_EXPORT TarvexBrevaneContractsLogILogger* tarvex_brevane_contracts_log_ilog_manager_get_main(
    TarvexBrevaneContractsLogILogManager* self);

G_END_DECLS
