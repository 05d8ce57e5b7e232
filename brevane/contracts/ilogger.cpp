/*
 * Registers the logger interface with three read-only text properties, uuid, name and server, and
 * forwards each public function unchanged to the implementing class's slot through call_slot. A
 * logger is set up with initialize(), and its handlers are managed with append_handler(),
 * delete_handler() and remove_handler_all(). It takes lines through one function per level,
 * generated by ILOGGER_LOG_CALLER, and close() ends it. recent() asks for the latest lines with an
 * extra argument whose meaning belongs to the implementation.
 */
#include "brevane/contracts/ilogger.h"

#include "common/tarvex-dispatch-private.h"
#include "common/tarvex-gobject-private.h"

// Each implementing class must override uuid, name and server, or GObject reports the missing
// properties when that class is set up.
TARVEX_DEFINE_INTERFACE(TarvexBrevaneContractsLogILogger, tarvex_brevane_contracts_log_ilogger,
                        G_TYPE_OBJECT)

static void tarvex_brevane_contracts_log_ilogger_default_init(
    TarvexBrevaneContractsLogILoggerIface* iface) {
  // All three properties share these flags. Being readable only, g_object_set() on them is
  // rejected, and with static strings GObject keeps the literal names instead of copying them.
  const auto flags = GParamFlags(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS);
  g_object_interface_install_property(iface,
                                      // The identity the logger writes for.
                                      g_param_spec_string("uuid", "uuid", "uuid", nullptr, flags));
  g_object_interface_install_property(iface,
                                      // The logger's name.
                                      g_param_spec_string("name", "name", "name", nullptr, flags));
  // The server's identity the logger writes for.
  g_object_interface_install_property(
      iface, g_param_spec_string("server", "server", "server", nullptr, flags));
}

void tarvex_brevane_contracts_log_ilogger_initialize(TarvexBrevaneContractsLogILogger* self,
                                                     const gchar* server, const gchar* name) {
  tarvex::call_slot<&TarvexBrevaneContractsLogILoggerIface::initialize>(self, server, name);
}

void tarvex_brevane_contracts_log_ilogger_close(TarvexBrevaneContractsLogILogger* self) {
  tarvex::call_slot<&TarvexBrevaneContractsLogILoggerIface::close>(self);
}

void tarvex_brevane_contracts_log_ilogger_append_handler(
    TarvexBrevaneContractsLogILogger* self, TarvexBrevaneContractsLogILogHandler* handler) {
  tarvex::call_slot<&TarvexBrevaneContractsLogILoggerIface::append_handler>(self, handler);
}

void tarvex_brevane_contracts_log_ilogger_delete_handler(
    TarvexBrevaneContractsLogILogger* self, TarvexBrevaneContractsLogILogHandler* handler) {
  tarvex::call_slot<&TarvexBrevaneContractsLogILoggerIface::delete_handler>(self, handler);
}

void tarvex_brevane_contracts_log_ilogger_remove_handler_all(
    TarvexBrevaneContractsLogILogger* self) {
  tarvex::call_slot<&TarvexBrevaneContractsLogILoggerIface::remove_handler_all>(self);
}

GeeHashSet* tarvex_brevane_contracts_log_ilogger_get_handlers(
    TarvexBrevaneContractsLogILogger* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsLogILoggerIface::get_handlers>(self);
}

gchar* tarvex_brevane_contracts_log_ilogger_recent(TarvexBrevaneContractsLogILogger* self,
                                                   gpointer extra) {
  return tarvex::call_slot<&TarvexBrevaneContractsLogILoggerIface::recent>(self, extra);
}

// Expands to one forwarding function whose name and slot are both pasted from op, so the warning
// use defines tarvex_brevane_contracts_log_ilogger_warning calling the warning slot. A new level
// needs a member of that name in the interface struct, or the slot pointer fails to compile. The
// slot consumes args, so a caller must va_copy it before any reuse.
#define ILOGGER_LOG_CALLER(op)                                                                \
  void tarvex_brevane_contracts_log_ilogger_##op(TarvexBrevaneContractsLogILogger* self,      \
                                                 const gchar* server, const gchar* name,      \
                                                 const gchar* format, va_list args) {         \
    tarvex::call_slot<&TarvexBrevaneContractsLogILoggerIface::op>(self, server, name, format, \
                                                                  args);                      \
  }

// One wrapper for each of the six levels, each passing server, name, format and args on unchanged.
ILOGGER_LOG_CALLER(error)
ILOGGER_LOG_CALLER(critical)
ILOGGER_LOG_CALLER(warning)
ILOGGER_LOG_CALLER(message)
ILOGGER_LOG_CALLER(info)
ILOGGER_LOG_CALLER(debug)

const gchar* tarvex_brevane_contracts_log_ilogger_get_uuid(TarvexBrevaneContractsLogILogger* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsLogILoggerIface::get_uuid>(self);
}

const gchar* tarvex_brevane_contracts_log_ilogger_get_name(TarvexBrevaneContractsLogILogger* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsLogILoggerIface::get_name>(self);
}

const gchar* tarvex_brevane_contracts_log_ilogger_get_server(
    TarvexBrevaneContractsLogILogger* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsLogILoggerIface::get_server>(self);
}
