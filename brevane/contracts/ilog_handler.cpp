/*
 * Registers the log handler interface, declares its two read-write properties, formatter and
 * threshold, and forwards each public function unchanged to the matching slot of the implementing
 * class through call_slot. Lines reach a handler through publish() as a level, server, name and
 * printf format with its va_list. The handler keeps its formatter and threshold as properties, and
 * close() ends it.
 */
#include "brevane/contracts/ilog_handler.h"

#include "common/tarvex-dispatch-private.h"
#include "common/tarvex-gobject-private.h"

// Each class implementing this interface must override both properties installed in default_init
// below, or GObject reports the missing ones when that class is set up.
TARVEX_DEFINE_INTERFACE(TarvexBrevaneContractsLogILogHandler,
                        tarvex_brevane_contracts_log_ilog_handler, G_TYPE_OBJECT)

static void tarvex_brevane_contracts_log_ilog_handler_default_init(
    TarvexBrevaneContractsLogILogHandlerIface* iface) {
  // The formatter that lays out the handler's lines.
  g_object_interface_install_property(
      iface, g_param_spec_object("formatter", "formatter", "formatter",
                                 TARVEX_BREVANE_CONTRACTS_LOG_TYPE_IFORMATTER,
                                 GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
  // The least important level the handler writes.
  g_object_interface_install_property(
      iface, g_param_spec_enum("threshold", "threshold", "threshold",
                               TARVEX_BREVANE_CONTRACTS_LOG_TYPE_LOG_LEVEL,
                               TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_RISKY,
                               GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
}

// args is handed on as is, and the slot reads it with va_arg. After this call the caller's va_list
// is indeterminate, so a caller sending one line to several handlers needs a va_copy for each
// handler.
void tarvex_brevane_contracts_log_ilog_handler_publish(TarvexBrevaneContractsLogILogHandler* self,
                                                       TarvexBrevaneContractsLogLogLevel level,
                                                       const gchar* server, const gchar* name,
                                                       const gchar* format, va_list args) {
  tarvex::call_slot<&TarvexBrevaneContractsLogILogHandlerIface::publish>(self, level, server, name,
                                                                         format, args);
}

gchar* tarvex_brevane_contracts_log_ilog_handler_recent(TarvexBrevaneContractsLogILogHandler* self,
                                                        gpointer extra) {
  return tarvex::call_slot<&TarvexBrevaneContractsLogILogHandlerIface::recent>(self, extra);
}

void tarvex_brevane_contracts_log_ilog_handler_close(TarvexBrevaneContractsLogILogHandler* self) {
  tarvex::call_slot<&TarvexBrevaneContractsLogILogHandlerIface::close>(self);
}

TarvexBrevaneContractsLogIFormatter* tarvex_brevane_contracts_log_ilog_handler_get_formatter(
    TarvexBrevaneContractsLogILogHandler* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsLogILogHandlerIface::get_formatter>(self);
}

void tarvex_brevane_contracts_log_ilog_handler_set_formatter(
    TarvexBrevaneContractsLogILogHandler* self, TarvexBrevaneContractsLogIFormatter* value) {
  tarvex::call_slot<&TarvexBrevaneContractsLogILogHandlerIface::set_formatter>(self, value);
}

TarvexBrevaneContractsLogLogLevel tarvex_brevane_contracts_log_ilog_handler_get_threshold(
    TarvexBrevaneContractsLogILogHandler* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsLogILogHandlerIface::get_threshold,
                           TarvexBrevaneContractsLogLogLevel(0)>(self);
}

void tarvex_brevane_contracts_log_ilog_handler_set_threshold(
    TarvexBrevaneContractsLogILogHandler* self, TarvexBrevaneContractsLogLogLevel value) {
  tarvex::call_slot<&TarvexBrevaneContractsLogILogHandlerIface::set_threshold>(self, value);
}
