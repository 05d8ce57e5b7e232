/*
 * Gives the exporter contract its GObject type and its C entry points. The interface's default
 * init installs three properties that an implementing class must provide: a read-only options map,
 * a read-only file extension, and a read-write continue-on-error flag that starts TRUE. Each
 * public function passes its arguments unchanged to the matching slot of the interface struct
 * through tarvex::call_slot, so every behaviour comes from the implementing class.
 */
#include "brevane/contracts/iexporter.h"

#include "common/tarvex-dispatch-private.h"
#include "common/tarvex-gobject-private.h"

TARVEX_DEFINE_INTERFACE(TarvexBrevaneContractsDataIExporter,
                        tarvex_brevane_contracts_data_iexporter, G_TYPE_OBJECT)

static void tarvex_brevane_contracts_data_iexporter_default_init(
    TarvexBrevaneContractsDataIExporterIface* iface) {
  // The exporter's options, text to text, which the host fills.
  g_object_interface_install_property(
      iface, g_param_spec_object("options", "options", "options", GEE_TYPE_HASH_MAP,
                                 GParamFlags(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS)));
  // The file name extension of the exporter's format.
  g_object_interface_install_property(
      iface, g_param_spec_string("file-extention", "file-extention", "file-extention", nullptr,
                                 GParamFlags(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS)));
  // Whether an import goes on after a record the server refuses.
  g_object_interface_install_property(
      iface, g_param_spec_boolean("continue-on-error", "continue-on-error", "continue-on-error",
                                  TRUE, GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS)));
}

gint tarvex_brevane_contracts_data_iexporter_export_to_file(
    TarvexBrevaneContractsDataIExporter* self, TarvexProvidersContractsTableModel* model,
    const gchar* filename, TarvexBrevaneContractsDataExportProgressFunc progress,
    gpointer progress_target, GError** error) {
  // The -1 given to call_slot matches the failure value the header documents for both export
  // calls; the getters and the setter pass none.
  return tarvex::call_slot<&TarvexBrevaneContractsDataIExporterIface::export_to_file, -1>(
      self, model, filename, progress, progress_target, error);
}

gint tarvex_brevane_contracts_data_iexporter_export_to_text(
    TarvexBrevaneContractsDataIExporter* self, TarvexProvidersContractsTableModel* model,
    gchar** buffer, TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
    GError** error) {
  return tarvex::call_slot<&TarvexBrevaneContractsDataIExporterIface::export_to_text, -1>(
      self, model, buffer, progress, progress_target, error);
}

GeeHashMap* tarvex_brevane_contracts_data_iexporter_get_options(
    TarvexBrevaneContractsDataIExporter* self) {
  // The header marks the map as transfer none, so the caller fills it in place and must not unref
  // it.
  return tarvex::call_slot<&TarvexBrevaneContractsDataIExporterIface::get_options>(self);
}

const gchar* tarvex_brevane_contracts_data_iexporter_get_file_extention(
    TarvexBrevaneContractsDataIExporter* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDataIExporterIface::get_file_extention>(self);
}

gboolean tarvex_brevane_contracts_data_iexporter_get_continue_on_error(
    TarvexBrevaneContractsDataIExporter* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDataIExporterIface::get_continue_on_error>(self);
}

void tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
    TarvexBrevaneContractsDataIExporter* self, gboolean value) {
  // Only this flag is writable through the contract; options change by filling the map from
  // get_options, never by replacing it.
  tarvex::call_slot<&TarvexBrevaneContractsDataIExporterIface::set_continue_on_error>(self, value);
}
