/*
 * Registers the ITransform and ISynchronize GObject interfaces and gives each interface method a C
 * entry point. Every wrapper except snapshot_progress forwards through tarvex::call_slot to the
 * slot of the same name in the implementing class's interface vtable, so the behaviour lives in
 * the implementations. ITransform's default init installs the three properties that implementing
 * classes have to override. snapshot_progress skips the vtable and reads the transform's shared
 * Core directly. ISynchronize lists ITransform as a prerequisite, so preview and generate always
 * run on an object that also carries the connections and the progress record.
 */
#include "brevane/transform/itransform.h"

#include "brevane/transform/transform-private.h"
#include "common/tarvex-check-private.h"
#include "common/tarvex-dispatch-private.h"
#include "common/tarvex-gobject-private.h"

// The G_TYPE_OBJECT argument sets what implementers derive from; the default_init function below
// fills in the interface's properties.
TARVEX_DEFINE_INTERFACE(TarvexBrevaneTransformITransform, tarvex_brevane_transform_itransform,
                        G_TYPE_OBJECT)

static void tarvex_brevane_transform_itransform_default_init(
    TarvexBrevaneTransformITransformIface* iface) {
  // All three properties are read-write, and their names are string literals, which is what
  // G_PARAM_STATIC_STRINGS requires because GLib keeps those pointers without copying them.
  auto flags = GParamFlags(G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);
  // The connection the transform reads from.
  g_object_interface_install_property(
      iface, g_param_spec_object("server-source", nullptr, nullptr,
                                 TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_ICONNECTION, flags));
  // The connection the transform writes to.
  g_object_interface_install_property(
      iface, g_param_spec_object("server-target", nullptr, nullptr,
                                 TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_ICONNECTION, flags));
  // The progress record is not given through g_param_spec_object as the connections are; it uses
  // the contracts' own spec constructor for the ThreadProgress type.
  g_object_interface_install_property(
      iface,
      tarvex_brevane_contracts_param_spec_thread_progress(
          "progress", nullptr, nullptr, TARVEX_BREVANE_CONTRACTS_TYPE_THREAD_PROGRESS, flags));
}

using ITransformIface = TarvexBrevaneTransformITransformIface;
using ISynchronizeIface = TarvexBrevaneTransformISynchronizeIface;

void tarvex_brevane_transform_itransform_initialize(TarvexBrevaneTransformITransform* self,
                                                    GError** error) {
  // Dispatch, including any check on self, is left to call_slot; the wrapper adds nothing of its
  // own.
  tarvex::call_slot<&ITransformIface::initialize>(self, error);
}

void tarvex_brevane_transform_itransform_handle(TarvexBrevaneTransformITransform* self) {
  tarvex::call_slot<&ITransformIface::handle>(self);
}

TarvexBrevaneContractsDatabaseIConnection* tarvex_brevane_transform_itransform_get_server_source(
    TarvexBrevaneTransformITransform* self) {
  return tarvex::call_slot<&ITransformIface::get_server_source>(self);
}

void tarvex_brevane_transform_itransform_set_server_source(
    TarvexBrevaneTransformITransform* self, TarvexBrevaneContractsDatabaseIConnection* value) {
  tarvex::call_slot<&ITransformIface::set_server_source>(self, value);
}

TarvexBrevaneContractsDatabaseIConnection* tarvex_brevane_transform_itransform_get_server_target(
    TarvexBrevaneTransformITransform* self) {
  return tarvex::call_slot<&ITransformIface::get_server_target>(self);
}

void tarvex_brevane_transform_itransform_set_server_target(
    TarvexBrevaneTransformITransform* self, TarvexBrevaneContractsDatabaseIConnection* value) {
  tarvex::call_slot<&ITransformIface::set_server_target>(self, value);
}

TarvexBrevaneContractsThreadProgress* tarvex_brevane_transform_itransform_get_progress(
    TarvexBrevaneTransformITransform* self) {
  return tarvex::call_slot<&ITransformIface::get_progress>(self);
}

void tarvex_brevane_transform_itransform_set_progress(TarvexBrevaneTransformITransform* self,
                                                      TarvexBrevaneContractsThreadProgress* value) {
  tarvex::call_slot<&ITransformIface::set_progress>(self, value);
}

TarvexBrevaneContractsThreadProgress* tarvex_brevane_transform_itransform_snapshot_progress(
    TarvexBrevaneTransformITransform* self, gboolean take_messages) {
  // Unlike the other entry points, this one checks self here and returns NULL for a non-transform,
  // because it does not dispatch through the vtable.
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_TRANSFORM_IS_ITRANSFORM(self), "self != NULL",
                                 nullptr);
  // Core::of finds the state shared by this library's transforms; an object that implements the
  // interface without one gives NULL rather than a copy.
  auto* core = tarvex::transform::Core::of(self);
  return core ? core->snapshot(take_messages) : nullptr;
}

// ---------------------------------------------------------------------------

TARVEX_DEFINE_INTERFACE_WITH_CODE(
    TarvexBrevaneTransformISynchronize, tarvex_brevane_transform_isynchronize, G_TYPE_OBJECT,
    g_type_interface_add_prerequisite(g_define_type_id, TARVEX_BREVANE_TRANSFORM_TYPE_ITRANSFORM))

static void tarvex_brevane_transform_isynchronize_default_init(
    TarvexBrevaneTransformISynchronizeIface*) {}

// preview and generate dispatch the same way the ITransform wrappers do; ISynchronize's default
// init installs nothing, so its implementers only add these two slots.
GObject* tarvex_brevane_transform_isynchronize_preview(TarvexBrevaneTransformISynchronize* self,
                                                       GError** error) {
  return tarvex::call_slot<&ISynchronizeIface::preview>(self, error);
}

GeeList* tarvex_brevane_transform_isynchronize_generate(TarvexBrevaneTransformISynchronize* self,
                                                        GError** error) {
  return tarvex::call_slot<&ISynchronizeIface::generate>(self, error);
}
