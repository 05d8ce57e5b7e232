/*
 * Registers the GObject interface of a database connection and gives it its public entry points.
 * The default initializer installs six properties and two signals on the interface, so every
 * implementing class shares them. Each exported function below only hands its arguments to one
 * member of the interface structure through tarvex::call_slot and returns what comes back; the
 * connection's behaviour lives in the implementing class. Asynchronous members come in pairs: an
 * _async call that takes a GAsyncReadyCallback, and a _finish call that takes the GAsyncResult
 * that callback receives and gives the outcome.
 */
#include "brevane/contracts/iconnection.h"

#include "common/tarvex-dispatch-private.h"
#include "common/tarvex-gobject-private.h"

// G_TYPE_OBJECT stands where G_DEFINE_INTERFACE takes the prerequisite type, and default_init
// below follows that macro's naming. Both signals it creates have class offset 0 and a NULL
// marshaller, so they have no default handler and GLib marshals them generically. The connection
// is also passed as their single argument, so a handler receives it twice: once as the instance
// and once as the first parameter.
TARVEX_DEFINE_INTERFACE(TarvexBrevaneContractsDatabaseIConnection,
                        tarvex_brevane_contracts_database_iconnection, G_TYPE_OBJECT)

static void tarvex_brevane_contracts_database_iconnection_default_init(
    TarvexBrevaneContractsDatabaseIConnectionIface* iface) {
  // These flags serve the five properties other than status, so only the implementation changes
  // them. G_PARAM_STATIC_STRINGS lets GLib keep the names without copying them, which holds only
  // because every name here is a string literal.
  auto flags = GParamFlags(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS);
  // The server description of the last open.
  g_object_interface_install_property(
      iface, g_param_spec_object("server", "server", "server",
                                 TARVEX_PROVIDERS_CONTRACTS_TYPE_SERVER, flags));
  // The provider the connection runs its statements on.
  g_object_interface_install_property(
      iface, g_param_spec_object("provider", "provider", "provider",
                                 TARVEX_PROVIDERS_CONTRACTS_TYPE_IPROVIDER, flags));
  // Whether the connection is opened, closed or failed at its last open.
  g_object_interface_install_property(
      iface,
      g_param_spec_enum(
          "status", "status", "status", TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_DB_STATUS,
          TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown,
          GParamFlags(G_PARAM_READWRITE | G_PARAM_EXPLICIT_NOTIFY | G_PARAM_STATIC_STRINGS)));
  // The server's product version text, read at each open.
  g_object_interface_install_property(
      iface, g_param_spec_string("version", "version", "version", nullptr, flags));
  // The major number of the server's version.
  g_object_interface_install_property(
      iface, g_param_spec_uint("major-version", "major-version", "major-version", 0, G_MAXUINT32, 0,
                               flags));
  // The minor number of the server's version.
  g_object_interface_install_property(
      iface, g_param_spec_uint("minor-version", "minor-version", "minor-version", 0, G_MAXUINT32, 0,
                               flags));

  // Nothing inside the libraries connects to these; the host does.
  auto type = TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_ICONNECTION;
  // Emitted by close() once the login is closed; its argument is the connection.
  g_signal_new("closed", type, G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr, G_TYPE_NONE, 1,
               type);
  // Emitted once an open or reopen succeeded and the session is set up, on the thread that opened
  // (the main context for the asynchronous forms); its argument is the connection.
  g_signal_new("opened", type, G_SIGNAL_RUN_LAST, 0, nullptr, nullptr, nullptr, G_TYPE_NONE, 1,
               type);
}

// The seven accessors from here to cache() differ only in the member of the interface structure
// they name; each one hands back whatever the implementation's member returns.
TarvexBrevaneContractsDatabaseIAdaptable* tarvex_brevane_contracts_database_iconnection_adapter(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::adapter>(self);
}

TarvexBrevaneContractsDatabaseIBuildable* tarvex_brevane_contracts_database_iconnection_builder(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::builder>(self);
}

TarvexBrevaneContractsDatabaseIExplorable* tarvex_brevane_contracts_database_iconnection_explorer(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::explorer>(self);
}

TarvexBrevaneContractsDatabaseIInspectable* tarvex_brevane_contracts_database_iconnection_inspector(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::inspector>(self);
}

TarvexBrevaneContractsDatabaseIStatement* tarvex_brevane_contracts_database_iconnection_statement(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::statement>(self);
}

TarvexBrevaneContractsDatabaseIFormattable* tarvex_brevane_contracts_database_iconnection_formatter(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::formatter>(self);
}

TarvexBrevaneContractsDatabaseICachable* tarvex_brevane_contracts_database_iconnection_cache(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::cache>(self);
}

// The server and context objects go to the implementation unchanged. Because nothing is returned,
// a failed open shows only through error, so a caller must pass a GError** and test it to know
// whether the connection opened.
void tarvex_brevane_contracts_database_iconnection_open(
    TarvexBrevaneContractsDatabaseIConnection* self, TarvexProvidersContractsServer* server,
    GObject* context, GError** error) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::open>(self, server, context,
                                                                           error);
}

// Takes no server, so whatever it reopens comes from state the implementation kept from an earlier
// open.
void tarvex_brevane_contracts_database_iconnection_reopen(
    TarvexBrevaneContractsDatabaseIConnection* self, GError** error) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::reopen>(self, error);
}

// Call open_finish from the callback with the GAsyncResult received there; that call is where a
// failed open reports its error.
void tarvex_brevane_contracts_database_iconnection_open_async(
    TarvexBrevaneContractsDatabaseIConnection* self, TarvexProvidersContractsServer* server,
    GObject* context, GAsyncReadyCallback callback, gpointer user_data) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::open_async>(
      self, server, context, callback, user_data);
}

void tarvex_brevane_contracts_database_iconnection_open_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::open_finish>(self, result,
                                                                                  error);
}

// Pairs with reopen_finish in the same way open_async pairs with open_finish.
void tarvex_brevane_contracts_database_iconnection_reopen_async(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncReadyCallback callback,
    gpointer user_data) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::reopen_async>(self, callback,
                                                                                   user_data);
}

void tarvex_brevane_contracts_database_iconnection_reopen_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::reopen_finish>(self, result,
                                                                                    error);
}

// A failed close shows only through error, because nothing is returned.
void tarvex_brevane_contracts_database_iconnection_close(
    TarvexBrevaneContractsDatabaseIConnection* self, GError** error) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::close>(self, error);
}

void tarvex_brevane_contracts_database_iconnection_execute_no_query_async(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, GAsyncReadyCallback callback,
    gpointer user_data) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::execute_no_query_async>(
      self, sql, callback, user_data);
}

// Here and in execute_no_query, -1 is handed to call_slot beside the member. It is the only
// integer given that way in this file, so read a returned -1 together with error rather than as a
// count.
gint tarvex_brevane_contracts_database_iconnection_execute_no_query_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::execute_no_query_finish,
                           -1>(self, result, error);
}

// flags is passed through as it stands; nothing in this file gives its bits a meaning, so only the
// implementation interprets them.
gint tarvex_brevane_contracts_database_iconnection_execute_no_query(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, guint32 flags,
    GError** error) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::execute_no_query, -1>(
      self, sql, flags, error);
}

// The rows do not reach the callback. It must call execute_as_model_finish with its GAsyncResult
// to get the table model.
void tarvex_brevane_contracts_database_iconnection_execute_as_model_async(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, GAsyncReadyCallback callback,
    gpointer user_data) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::execute_as_model_async>(
      self, sql, callback, user_data);
}

TarvexProvidersContractsTableModel*
tarvex_brevane_contracts_database_iconnection_execute_as_model_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error) {
  return tarvex::call_slot<
      &TarvexBrevaneContractsDatabaseIConnectionIface::execute_as_model_finish>(self, result,
                                                                                error);
}

// This is the blocking form of the pair above. It takes the same SQL text plus flags, which the
// asynchronous form has no way to carry.
TarvexProvidersContractsTableModel* tarvex_brevane_contracts_database_iconnection_execute_as_model(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, guint32 flags,
    GError** error) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::execute_as_model>(
      self, sql, flags, error);
}

// Like the model pair, the value comes only from execute_as_scalar_finish, called with the result
// the callback received.
void tarvex_brevane_contracts_database_iconnection_execute_as_scalar_async(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, GAsyncReadyCallback callback,
    gpointer user_data) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::execute_as_scalar_async>(
      self, sql, callback, user_data);
}

TarvexProvidersContractsValueObject*
tarvex_brevane_contracts_database_iconnection_execute_as_scalar_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, GError** error) {
  return tarvex::call_slot<
      &TarvexBrevaneContractsDatabaseIConnectionIface::execute_as_scalar_finish>(self, result,
                                                                                 error);
}

TarvexProvidersContractsValueObject*
tarvex_brevane_contracts_database_iconnection_execute_as_scalar(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, guint32 flags,
    GError** error) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::execute_as_scalar>(
      self, sql, flags, error);
}

// This is the asynchronous form of execute; execute_finish gives its results as an array.
void tarvex_brevane_contracts_database_iconnection_execute_async(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, GAsyncReadyCallback callback,
    gpointer user_data) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::execute_async>(
      self, sql, callback, user_data);
}

// The number of objects in the returned array is written to *result_length1, which is how a caller
// learns how far the array goes.
GObject** tarvex_brevane_contracts_database_iconnection_execute_finish(
    TarvexBrevaneContractsDatabaseIConnection* self, GAsyncResult* result, gint* result_length1,
    GError** error) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::execute_finish>(
      self, result, result_length1, error);
}

GObject** tarvex_brevane_contracts_database_iconnection_execute(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, guint32 flags,
    gint* result_length1, GError** error) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::execute>(
      self, sql, flags, result_length1, error);
}

// Unlike the other execute calls, it takes no flags and has no asynchronous pair.
TarvexProvidersContractsIDataReader* tarvex_brevane_contracts_database_iconnection_execute_reader(
    TarvexBrevaneContractsDatabaseIConnection* self, const gchar* sql, GError** error) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::execute_reader>(
      self, sql, error);
}

// Only starting a transaction reports success in its return value; rollback and commit below
// return nothing and show failure through error alone.
gboolean tarvex_brevane_contracts_database_iconnection_transaction(
    TarvexBrevaneContractsDatabaseIConnection* self, GError** error) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::transaction>(self,
                                                                                         error);
}

void tarvex_brevane_contracts_database_iconnection_rollback(
    TarvexBrevaneContractsDatabaseIConnection* self, GError** error) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::rollback>(self, error);
}

void tarvex_brevane_contracts_database_iconnection_commit(
    TarvexBrevaneContractsDatabaseIConnection* self, GError** error) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::commit>(self, error);
}

// This getter and the ones after it back the properties installed in default_init, each reading
// through its own member of the interface structure.
TarvexProvidersContractsServer* tarvex_brevane_contracts_database_iconnection_get_server(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::get_server>(self);
}

TarvexProvidersContractsIProvider* tarvex_brevane_contracts_database_iconnection_get_provider(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::get_provider>(self);
}

// The value named beside the member here is DB_STATUS_Unknown, the same value the status property
// takes as its default in default_init.
TarvexBrevaneContractsDatabaseDBStatus tarvex_brevane_contracts_database_iconnection_get_status(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::get_status,
                           TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown>(self);
}

// The status property is installed read-write with G_PARAM_EXPLICIT_NOTIFY. GLib therefore emits
// notify::status only when the implementation calls g_object_notify itself, so a host watching
// status depends on that call.
void tarvex_brevane_contracts_database_iconnection_set_status(
    TarvexBrevaneContractsDatabaseIConnection* self, TarvexBrevaneContractsDatabaseDBStatus value) {
  tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::set_status>(self, value);
}

// The const return follows the GLib convention: the text belongs to the connection and the caller
// must not free it.
const gchar* tarvex_brevane_contracts_database_iconnection_get_version(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::get_version>(self);
}

// Only the major and minor numbers are exposed as integers; any further part of the version is
// reachable only through the version text.
guint32 tarvex_brevane_contracts_database_iconnection_get_major_version(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::get_major_version>(
      self);
}

guint32 tarvex_brevane_contracts_database_iconnection_get_minor_version(
    TarvexBrevaneContractsDatabaseIConnection* self) {
  return tarvex::call_slot<&TarvexBrevaneContractsDatabaseIConnectionIface::get_minor_version>(
      self);
}
