/*
 * Wraps a database provider in a GObject connection class whose private data holds the provider,
 * the stored server, the status, the version, an optional tunnel and seven lazily filled dialect
 * objects. The public functions reach the class slots through tarvex::call_slot, and the interface
 * slots reach the public functions through tarvex::forward, so a subclass that overrides a class
 * slot is seen from both. Every provider call runs while the connection's CallTurns lock is held,
 * so calls from any thread run one at a time, and an open holds it across tunnel launch, provider
 * open and version read. The server, the version and the dialect objects each have a mutex of
 * their own that is never held around a provider call. Tunnels and replaced objects are released
 * only after their lock is let go.
 */
#include "brevane/database/connection_impl.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "brevane/database/call_order-private.h"
#include "brevane/database/connection_impl-private.h"
#include "brevane/database/data_cache.h"
#include "brevane/database/formatter.h"
#include "brevane/database/tunnel_launch-private.h"
#include "brevane/foundation/logging_service.h"
#include "common/tarvex-check-private.h"
#include "common/tarvex-dispatch-private.h"
#include "common/tarvex-gobject-private.h"
#include "common/tarvex-log-mask-private.h"

using namespace tarvex;
using namespace tarvex::database;

namespace {
// One entry per DialectSlot value. The dialect array is indexed by int(slot), so this count must
// grow with that enum.
constexpr int kSlotCount = 7;
}

typedef struct _TarvexBrevaneSupportsDatabaseConnectionImplPrivate
    TarvexBrevaneSupportsDatabaseConnectionImplPrivate;
// Per-instance state. `lock` orders provider calls, `server_lock` guards the server and context,
// `version_lock` is taken by connection_set_version, and `dialect_lock` guards the dialect array.
// The four are independent, so reading the server or a dialect object never waits behind a running
// query.
struct _TarvexBrevaneSupportsDatabaseConnectionImplPrivate {
  // Around every provider call: one batch at a time per connection, in the
  // order the calls were made.
  CallTurns lock;
  // Made with the instance and never replaced in this unit. connection_completions hands out a
  // reference to the object it points to.
  std::shared_ptr<CompletionLine> completions = std::make_shared<CompletionLine>();
  // Atomic, so connection_get_status reads it and set_status swaps it from any thread without a
  // lock.
  std::atomic<int> status{TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Unknown};
  // Guards the stored server and the open context: replaced on the caller's
  // thread while workers read them. Held only for a moment, never around a
  // provider call, so the main loop never waits on a running query for it.
  std::mutex server_lock;
  // Recorded for the host; not owned and never read back.
  GObject* context = nullptr;
  // Read only through connection_server, which copies the reference under server_lock, and
  // replaced only in connection_store_server.
  GRef<TarvexProvidersContractsServer> server;
  // The tunnel program the provider's connection goes through (under
  // `lock`). Declared before the provider, so it ends after the provider
  // let go of its connection at finalisation.
  std::unique_ptr<Tunnel> tunnel;
  // Taken by connection_set_version around its writes to the three fields below.
  std::mutex version_lock;
  std::string version;
  guint32 major_version = 0;
  guint32 minor_version = 0;
  // Swapped in connection_set_provider under `lock`, so no provider call is running at that
  // moment.
  GRef<TarvexProvidersContractsIProvider> provider;
  // The provider was opened and not closed since (under `lock`). A
  // connection the server dropped is not "opened" to the provider any
  // more, yet it still holds it: close must be able to let it go.
  bool provider_held = false;
  // Recursive, so a `create` callback run under it may call connection_dialect_object again on the
  // same thread without blocking itself.
  std::recursive_mutex dialect_lock;
  GRef<GObject> dialect[kSlotCount];
};

// Declared ahead of its definition because the type definition below names it as the IConnection
// interface initialiser.
static void tarvex_brevane_supports_database_connection_impl_iconnection_init(
    TarvexBrevaneContractsDatabaseIConnectionIface* iface);

// Registers the class as a GObject subtype that implements IConnection. The interface table is
// filled by the initialiser declared above.
TARVEX_DEFINE_TYPE_WITH_CODE(
    TarvexBrevaneSupportsDatabaseConnectionImpl, tarvex_brevane_supports_database_connection_impl,
    G_TYPE_OBJECT,
    G_IMPLEMENT_INTERFACE(TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_ICONNECTION,
                          tarvex_brevane_supports_database_connection_impl_iconnection_init))

#define CONNECTION(obj) TARVEX_BREVANE_SUPPORTS_DATABASE_CONNECTION_IMPL(obj)
using ConnectionImplClass = TarvexBrevaneSupportsDatabaseConnectionImplClass;
// Low-level lines name their source unit and line.
#define CONNECTION_DEBUG(format, ...) \
  g_debug("connection_impl:%d: " format, __LINE__ __VA_OPT__(, ) __VA_ARGS__)

namespace {

using Private = TarvexBrevaneSupportsDatabaseConnectionImplPrivate;
using Server = TarvexProvidersContractsServer;
using Provider = TarvexProvidersContractsIProvider;
using Status = TarvexBrevaneContractsDatabaseDBStatus;
using Guard = std::lock_guard<CallTurns>;

// GObject property ids start at 1, so PROP_0 only holds the zero place.
enum {
  PROP_0,
  PROP_STATUS,
  PROP_SERVER,
  PROP_PROVIDER,
  PROP_VERSION,
  PROP_MAJOR_VERSION,
  PROP_MINOR_VERSION,
};
// Looked up once in class_setup. set_status needs it to notify "status" without a name lookup on
// each change.
GParamSpec* status_pspec = nullptr;

// All state of an instance is reached through this, including from the tarvex::database helpers
// further down.
Private* priv_of(gconstpointer self) {
  return tarvex_brevane_supports_database_connection_impl_get_private(self);
}

// exchange returns the previous value, so "status" is notified only on a real change. Opened to
// Opened notifies nothing, while Closed to Opened notifies once. The notification runs on
// whichever thread called, which may be a worker.
void set_status(ConnectionImpl* self, Status value) {
  if (priv_of(self)->status.exchange(value) != value)
    g_object_notify_by_pspec(G_OBJECT(self), status_pspec);
}

// ---- interface slots the class answers itself

Provider* connection_get_provider(TarvexBrevaneContractsDatabaseIConnection* self) {
  // Borrowed, with no reference added. It stays valid only until connection_set_provider replaces
  // the provider.
  return priv_of(self)->provider.get();
}

Status connection_get_status(TarvexBrevaneContractsDatabaseIConnection* self) {
  return Status(priv_of(self)->status.load());
}

// Goes through set_status, so a status written through the interface follows the same
// notify-on-change rule.
void connection_set_status(TarvexBrevaneContractsDatabaseIConnection* self, Status value) {
  set_status(CONNECTION(self), value);
}

// ---- opening

void fail_open(ConnectionImpl* self, GError* error, GError** out) {
  // Every open failure goes through here. The status becomes Failed, a warning is logged, and
  // `error` is handed to `out`. g_propagate_error frees it when `out` is NULL, so the caller must
  // not use `error` afterwards.
  set_status(self, TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Failed);
  tarvex_brevane_foundation_logging_service_warning(
      connection_log_identity(self).get(), "SQL: Failed to open connection: %s", error->message);
  g_propagate_error(out, error);
}

// A new error in the connection's domain with code -1, as fail_open expects to take over.
GError* connection_error_new(const char* message) {
  return g_error_new_literal(connection_error_quark(), -1, message);
}

// The provider, or an error saying there is none.
Provider* provider_or_error(ConnectionImpl* self, GError** error) {
  // Reads the provider pointer without `lock`. Callers take the lock only around the call that
  // uses it.
  Provider* provider = priv_of(self)->provider.get();
  if (!provider) set_connection_error(error, "The connection has no provider.");
  return provider;
}

// The provider when it holds a connection to close (alive, or dropped by
// the server since it was opened), or an error saying it is not open.
Provider* held_provider_or_error(ConnectionImpl* self, GError** error) {
  // Accepts a provider that this connection opened even if it now reports not opened, for example
  // after the server dropped it, so close can still release it. If the provider exists and reports
  // opened, it is accepted even when provider_held is false.
  auto* priv = priv_of(self);
  Provider* provider = priv->provider.get();
  if (provider &&
      (priv->provider_held || tarvex_providers_contracts_iprovider_get_is_opened(provider)))
    return provider;
  set_connection_error(error, "The connection is not open.");
  return nullptr;
}

// The provider when it is open, or an error saying it is not.
Provider* open_provider_or_error(ConnectionImpl* self, GError** error) {
  // Stricter than the close check: the provider must report opened at this moment. Called by the
  // transaction operations with `lock` already held.
  Provider* provider = priv_of(self)->provider.get();
  if (!provider || !tarvex_providers_contracts_iprovider_get_is_opened(provider)) {
    set_connection_error(error, "The connection is not open.");
    return nullptr;
  }
  return provider;
}

// ---- class operations of the base

TarvexBrevaneContractsDatabaseIAdaptable* base_adapter(ConnectionImpl* self) {
  // Each base getter returns a new reference, or NULL when its slot is empty. Only the cache and
  // formatter getters pass a `create`, so the adapter, builder, explorer, inspector and statement
  // slots stay NULL until connection_replace_dialect_objects fills them.
  return reinterpret_cast<TarvexBrevaneContractsDatabaseIAdaptable*>(
      connection_dialect_object(self, DialectSlot::Adapter));
}

TarvexBrevaneContractsDatabaseIBuildable* base_builder(ConnectionImpl* self) {
  return reinterpret_cast<TarvexBrevaneContractsDatabaseIBuildable*>(
      connection_dialect_object(self, DialectSlot::Builder));
}

TarvexBrevaneContractsDatabaseIExplorable* base_explorer(ConnectionImpl* self) {
  return reinterpret_cast<TarvexBrevaneContractsDatabaseIExplorable*>(
      connection_dialect_object(self, DialectSlot::Explorer));
}

TarvexBrevaneContractsDatabaseIInspectable* base_inspector(ConnectionImpl* self) {
  return reinterpret_cast<TarvexBrevaneContractsDatabaseIInspectable*>(
      connection_dialect_object(self, DialectSlot::Inspector));
}

TarvexBrevaneContractsDatabaseIStatement* base_statement(ConnectionImpl* self) {
  return reinterpret_cast<TarvexBrevaneContractsDatabaseIStatement*>(
      connection_dialect_object(self, DialectSlot::Statement));
}

TarvexBrevaneContractsDatabaseICachable* base_cache(ConnectionImpl* self) {
  // The first call creates a data cache and stores it. Later calls return new references to that
  // same object.
  return reinterpret_cast<TarvexBrevaneContractsDatabaseICachable*>(connection_dialect_object(
      self, DialectSlot::Cache,
      [] { return G_OBJECT(tarvex_brevane_supports_database_data_cache_new()); }));
}

TarvexBrevaneContractsDatabaseIFormattable* base_formatter(ConnectionImpl* self) {
  return reinterpret_cast<TarvexBrevaneContractsDatabaseIFormattable*>(
      connection_dialect_object(self, DialectSlot::Formatter, [] {
        // Built and configured once, under the dialect lock, on the first call. Later calls reuse
        // the configured formatter.
        auto* formatter = tarvex_brevane_supports_database_formatter_new();
        auto* as_formattable = TARVEX_BREVANE_CONTRACTS_DATABASE_IFORMATTABLE(formatter);
        // Both options take one comma-separated string of keywords.
        tarvex_brevane_contracts_database_iformattable_option(
            as_formattable, "LINE_START",
            "SELECT,FROM,WHERE,SET,ORDER BY,GROUP BY,LIMIT,DROP,VALUES,UPDATE,HAVING,ADD,AFTER,"
            "ALTER TABLE,DELETE FROM,UNION ALL,UNION,EXCEPT,INTERSECT");
        tarvex_brevane_contracts_database_iformattable_option(
            as_formattable, "LINE_BREAK",
            "LEFT OUTER JOIN,RIGHT OUTER JOIN,LEFT JOIN,RIGHT JOIN,OUTER JOIN,INNER JOIN,JOIN,XOR,"
            "OR,AND");
        return G_OBJECT(formatter);
      }));
}

// Opens directly or through the tunnel; says "opened" once it is open.
void open_and_announce(ConnectionImpl* self, Server* server, GError** error) {
  // A local error is used so that "opened" is emitted only when the open succeeded, whether or not
  // the caller passed an error location.
  GUniqueError local;
  connection_open(self, server, local.out());
  if (local) {
    g_propagate_error(error, local.release());
    return;
  }
  // Emitted on the calling thread after connection_open has left its turn, so handlers can make
  // calls on this connection.
  connection_emit_opened(self);
}

// The server is stored before the open is tried, so a failed open still leaves it in place for a
// later reopen.
void base_open(ConnectionImpl* self, Server* server, GObject* context, GError** error) {
  g_return_if_fail(server != NULL);
  connection_store_server(self, server, context);
  open_and_announce(self, server, error);
}

void base_reopen(ConnectionImpl* self, GError** error) {
  // A new reference taken under server_lock, so the open keeps using this server even if another
  // thread stores a new one meanwhile.
  GRef<Server> server = connection_server(self);
  if (!server) {
    // Nothing was opened before: there is nothing to open again.
    fail_open(self, connection_error_new("The connection has no server to open again."), error);
    return;
  }
  open_and_announce(self, server.get(), error);
}

// Under the turn: close the held provider, clear the cache and mark the connection Closed. The
// tunnel is moved out so it ends after the lock is let go. The error is reported only at the end.
void base_close(ConnectionImpl* self, GError** error) {
  auto* priv = priv_of(self);
  GUniqueError local;
  std::unique_ptr<Tunnel> tunnel;
  {
    // Waits for a query running on another thread: the provider closes
    // between batches only.
    Guard guard(priv->lock);
    // Without a held provider, `local` gets "not open", close is skipped, and the status and
    // signal below are left alone.
    Provider* provider = held_provider_or_error(self, local.out());
    if (provider) tarvex_providers_contracts_iprovider_close(provider, local.out());
    if (!local) {
      // Cleared only after a successful close, so a close that fails keeps the provider counted as
      // held and can be tried again.
      priv->provider_held = false;
      // No `create` is passed, so an empty cache slot is not filled just to be cleared.
      auto cache = adoptGRef(connection_dialect_object(self, DialectSlot::Cache));
      if (cache)
        tarvex_brevane_contracts_database_icachable_clear(
            TARVEX_BREVANE_CONTRACTS_DATABASE_ICACHABLE(cache.get()));
      set_status(self, TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Closed);
      // Emitted while the turn is still held, so handlers run inside it.
      g_signal_emit_by_name(self, "closed", self);
    }
    // A tunnel carries nothing once the provider let go of its connection,
    // whether or not the close said so.
    if (!priv->provider ||
        !tarvex_providers_contracts_iprovider_get_is_opened(priv->provider.get()))
      tunnel = std::move(priv->tunnel);
  }
  // The tunnel program ends outside the lock: it may take a moment to leave.
  tunnel.reset();
  // An error is reported after the tunnel has ended, so the caller sees it only once cleanup is
  // done.
  if (local) g_propagate_error(error, local.release());
}

// Logs the text, then runs `call` on the provider under the connection's
// lock; without a provider `local` says why and `call` is not run.
template <typename Call>
void run_sql(ConnectionImpl* self, const gchar* sql, GUniqueError& local, Call call) {
  // The text is logged before the provider check, so it appears even when the call then fails for
  // lack of a provider.
  connection_log_sql(self, sql);
  if (Provider* provider = provider_or_error(self, local.out())) {
    Guard guard(priv_of(self)->lock);
    call(provider);
  }
}

// The synchronous road: the text logged, the provider called on this
// thread, the result lines logged. False when the call failed; a result
// that is not there comes back empty, without a line.
bool execute_here(ConnectionImpl* self, ExecuteKind kind, const gchar* sql, guint32 flags,
                  ExecuteResult& result, GError** error) {
  // Shared by the four synchronous execute forms. Take a model call where the provider returns
  // NULL without an error. `result.object` is then empty, connection_missing_result is non-NULL,
  // nothing is logged, and true is returned, so base_execute_as_model returns NULL with no error
  // set.
  connection_log_sql(self, sql);
  GUniqueError local;
  result = connection_call_provider(self, kind, sql, flags, local.out());
  if (local) {
    g_propagate_error(error, local.release());
    return false;
  }
  if (!connection_missing_result(kind, result)) connection_log_result(self, kind, result);
  return true;
}

gint base_execute_no_query(ConnectionImpl* self, const gchar* sql, guint32 flags, GError** error) {
  g_return_val_if_fail(sql != NULL, 0);
  ExecuteResult result;
  // -1 tells a failure apart from a statement that affected 0 rows.
  if (!execute_here(self, ExecuteKind::NoQuery, sql, flags, result, error)) return -1;
  // The provider's 64-bit count is narrowed to gint for the slot's return type.
  return gint(result.count);
}

TarvexProvidersContractsTableModel* base_execute_as_model(ConnectionImpl* self, const gchar* sql,
                                                          guint32 flags, GError** error) {
  g_return_val_if_fail(sql != NULL, nullptr);
  ExecuteResult result;
  if (!execute_here(self, ExecuteKind::Model, sql, flags, result, error)) return nullptr;
  // leak hands the model's reference to the caller.
  return reinterpret_cast<TarvexProvidersContractsTableModel*>(result.object.leak());
}

TarvexProvidersContractsValueObject* base_execute_as_scalar(ConnectionImpl* self, const gchar* sql,
                                                            guint32 flags, GError** error) {
  g_return_val_if_fail(sql != NULL, nullptr);
  ExecuteResult result;
  if (!execute_here(self, ExecuteKind::Scalar, sql, flags, result, error)) return nullptr;
  return reinterpret_cast<TarvexProvidersContractsValueObject*>(result.object.leak());
}

GObject** base_execute(ConnectionImpl* self, const gchar* sql, guint32 flags, gint* result_length1,
                       GError** error) {
  // Reports "statements != NULL", the name the execute argument has elsewhere, while testing
  // `sql`.
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(sql != NULL, "statements != NULL", nullptr);
  ExecuteResult result;
  if (!execute_here(self, ExecuteKind::Statements, sql, flags, result, error)) return nullptr;
  // The array and the references in it become the caller's. It is NULL when the provider gave no
  // list.
  return connection_result_array(result, result_length1);
}

// The reader is created inside the turn, but it is read by the caller later, outside any turn.
TarvexProvidersContractsIDataReader* base_execute_reader(ConnectionImpl* self, const gchar* sql,
                                                         GError** error) {
  g_return_val_if_fail(sql != NULL, nullptr);
  GUniqueError local;
  TarvexProvidersContractsIDataReader* reader = nullptr;
  run_sql(self, sql, local, [&](Provider* provider) {
    reader = tarvex_providers_contracts_iprovider_execute_reader(provider, sql, local.out());
  });
  if (local) {
    // When the provider returns a reader together with an error, the reader is released so only
    // the error reaches the caller.
    if (reader) g_object_unref(reader);
    g_propagate_error(error, local.release());
    return nullptr;
  }
  // Logged after every successful reader call with a fixed count of 0, since no rows have been
  // read yet.
  tarvex_brevane_foundation_logging_service_info(connection_log_identity(self).get(),
                                                 "affected rows: %d", 0);
  return reader;
}

// The connection is open when the call's turn comes, not when it is made:
// an open called before it has run by then.
gboolean base_transaction(ConnectionImpl* self, GError** error) {
  // Holding the turn while checking the provider means an open queued before this call has already
  // finished by now.
  Guard guard(priv_of(self)->lock);
  Provider* provider = open_provider_or_error(self, error);
  // Short-circuits, so the provider's transaction is not called when the connection is not open.
  // `error` then already holds "not open".
  return provider && tarvex_providers_contracts_iprovider_transaction(provider, error);
}

void base_rollback(ConnectionImpl* self, GError** error) {
  Guard guard(priv_of(self)->lock);
  if (Provider* provider = open_provider_or_error(self, error))
    tarvex_providers_contracts_iprovider_rollback(provider, error);
}

void base_commit(ConnectionImpl* self, GError** error) {
  Guard guard(priv_of(self)->lock);
  if (Provider* provider = open_provider_or_error(self, error))
    tarvex_providers_contracts_iprovider_commit(provider, error);
}

// The base leaves the version alone. connection_open_real calls the update_version slot after each
// successful provider open, so a subclass that fills the slot reads the version there.
void base_update_version(ConnectionImpl*, GError**) {}

// Returns a borrowed pointer. The lock is held only while the pointer is read, and no reference is
// kept for the caller.
Server* base_get_server(ConnectionImpl* self) {
  auto* priv = priv_of(self);
  std::lock_guard<std::mutex> guard(priv->server_lock);
  return priv->server.get();
}

// Points into the private std::string, so it stays valid only until the next
// connection_set_version.
const gchar* base_get_version(ConnectionImpl* self) {
  return priv_of(self)->version.c_str();
}

guint32 base_get_major_version(ConnectionImpl* self) {
  return priv_of(self)->major_version;
}

guint32 base_get_minor_version(ConnectionImpl* self) {
  return priv_of(self)->minor_version;
}

// ---- properties

void get_property(GObject* object, guint prop_id, GValue* value, GParamSpec* pspec) {
  // The server and version properties go through the public getters, so a subclass that overrides
  // those slots is what the properties report.
  auto* self = CONNECTION(object);
  auto* as_connection = TARVEX_BREVANE_CONTRACTS_DATABASE_ICONNECTION(object);
  switch (prop_id) {
    case PROP_STATUS:
      g_value_set_enum(value, connection_get_status(as_connection));
      break;
    case PROP_SERVER:
      g_value_set_object(value, tarvex_brevane_supports_database_connection_impl_get_server(self));
      break;
    case PROP_PROVIDER:
      g_value_set_object(value, connection_get_provider(as_connection));
      break;
    case PROP_VERSION:
      g_value_set_string(value, tarvex_brevane_supports_database_connection_impl_get_version(self));
      break;
    case PROP_MAJOR_VERSION:
      g_value_set_uint(value,
                       tarvex_brevane_supports_database_connection_impl_get_major_version(self));
      break;
    case PROP_MINOR_VERSION:
      g_value_set_uint(value,
                       tarvex_brevane_supports_database_connection_impl_get_minor_version(self));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

// Only "status" is writable here. Every other id is rejected with the standard GObject warning.
void set_property(GObject* object, guint prop_id, const GValue* value, GParamSpec* pspec) {
  switch (prop_id) {
    case PROP_STATUS:
      // Goes through set_status, so setting the current value again sends no notification.
      set_status(CONNECTION(object), Status(g_value_get_enum(value)));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

}  // namespace

// The six properties are declared by the IConnection interface and only overridden here.
static void tarvex_brevane_supports_database_connection_impl_class_setup(
    TarvexBrevaneSupportsDatabaseConnectionImplClass* klass) {
  auto* object_class = G_OBJECT_CLASS(klass);
  object_class->get_property = get_property;
  object_class->set_property = set_property;
  g_object_class_override_property(object_class, PROP_STATUS, "status");
  g_object_class_override_property(object_class, PROP_SERVER, "server");
  g_object_class_override_property(object_class, PROP_PROVIDER, "provider");
  g_object_class_override_property(object_class, PROP_VERSION, "version");
  g_object_class_override_property(object_class, PROP_MAJOR_VERSION, "major-version");
  g_object_class_override_property(object_class, PROP_MINOR_VERSION, "minor-version");
  // Looked up after the override, so set_status notifies with the class's own pspec.
  status_pspec = g_object_class_find_property(object_class, "status");

  // Base class slots. A dialect subclass may replace any of them, and the public functions below
  // call whatever the slot holds.
  klass->adapter = base_adapter;
  klass->builder = base_builder;
  klass->explorer = base_explorer;
  klass->cache = base_cache;
  klass->inspector = base_inspector;
  klass->statement = base_statement;
  klass->formatter = base_formatter;
  klass->open = base_open;
  klass->reopen = base_reopen;
  klass->close = base_close;
  klass->execute = base_execute;
  klass->execute_no_query = base_execute_no_query;
  klass->execute_as_model = base_execute_as_model;
  klass->execute_as_scalar = base_execute_as_scalar;
  klass->execute_reader = base_execute_reader;
  klass->transaction = base_transaction;
  klass->rollback = base_rollback;
  klass->commit = base_commit;
  klass->update_version = base_update_version;
  klass->get_server = base_get_server;
  klass->get_version = base_get_version;
  klass->get_major_version = base_get_major_version;
  klass->get_minor_version = base_get_minor_version;
  // The twelve asynchronous slots come from the async unit, which reuses the provider call and the
  // result checks defined below.
  connection_install_async(klass);
}

// ---- helpers for dialect connections and the other parts of the connection

namespace tarvex::database {

// Every failure raised by the connection itself uses this domain with code -1.
GQuark connection_error_quark() {
  return g_quark_from_static_string("default");
}

void set_connection_error(GError** error, const char* message) {
  g_set_error_literal(error, connection_error_quark(), -1, message);
}

// The returned reference lives as long as the connection does.
CallTurns& connection_turns(ConnectionImpl* self) {
  return priv_of(self)->lock;
}

// The CompletionLine is the one made with the instance. This reference stays valid as long as the
// connection does.
CompletionLine& connection_completions(ConnectionImpl* self) {
  return *priv_of(self)->completions;
}

// The swap happens inside the turn, so no provider call is running while the old provider is
// released by the GRef assignment.
void connection_set_provider(ConnectionImpl* self, TarvexProvidersContractsIProvider* provider) {
  auto* priv = priv_of(self);
  Guard guard(priv->lock);
  priv->provider = retainGRef(provider);
  // The new provider has not been opened by this connection, so close treats it as held only if it
  // reports itself opened.
  priv->provider_held = false;
}

// The uuid is copied while a reference to the server is held, so the returned text outlives a
// server replaced on another thread. NULL when no server was stored.
GUniqueStr connection_log_identity(ConnectionImpl* self) {
  GRef<Server> server = connection_server(self);
  return GUniqueStr(server ? g_strdup(tarvex_providers_contracts_server_get_uuid(server.get()))
                           : nullptr);
}

// Returns a new reference, so the caller keeps the server alive even after connection_store_server
// replaces it.
GRef<Server> connection_server(ConnectionImpl* self) {
  auto* priv = priv_of(self);
  std::lock_guard<std::mutex> guard(priv->server_lock);
  return priv->server;
}

// `context` is stored as a bare pointer, with no reference added.
void connection_store_server(ConnectionImpl* self, Server* server, GObject* context) {
  auto* priv = priv_of(self);
  GRef<Server> previous;
  {
    std::lock_guard<std::mutex> guard(priv->server_lock);
    // The old reference moves into `previous`, which is released when the function returns, after
    // the lock is let go.
    previous = std::exchange(priv->server, retainGRef(server));
    priv->context = context;
  }
  // The previous description is released outside the lock.
}

// A NULL text is stored as an empty string. When `parsed` is false the earlier numbers stay.
// Storing "x" unparsed after 15.4 keeps major 15 and minor 4.
void connection_set_version(ConnectionImpl* self, const gchar* version, bool parsed, guint32 major,
                            guint32 minor) {
  auto* priv = priv_of(self);
  std::lock_guard<std::mutex> guard(priv->version_lock);
  priv->version = version ? version : "";
  if (parsed) {
    priv->major_version = major;
    priv->minor_version = minor;
  }
}

void connection_log_sql(ConnectionImpl* self, const gchar* sql) {
  // Passwords of login, user and application-role texts stay out of the logs.
  tarvex_brevane_foundation_logging_service_info(connection_log_identity(self).get(), "SQL: %s",
                                                 masked_for_log(sql).c_str());
}

// Runs the provider call of one execute kind inside the turn. On failure it returns a default
// ExecuteResult (count -1, no object, not listed) and passes the error on.
ExecuteResult connection_call_provider(ConnectionImpl* self, ExecuteKind kind, const gchar* sql,
                                       guint32 flags, GError** error) {
  // Checked before the turn is taken. A missing provider fails without waiting for earlier calls.
  Provider* provider = provider_or_error(self, error);
  if (!provider) return {};
  ExecuteResult result;
  GUniqueError local;
  {
    Guard guard(priv_of(self)->lock);
    switch (kind) {
      case ExecuteKind::NoQuery:
        result.count =
            tarvex_providers_contracts_iprovider_execute_affect(provider, sql, flags, local.out());
        break;
      case ExecuteKind::Model:
        result.object = adoptGRef(G_OBJECT(
            tarvex_providers_contracts_iprovider_execute_model(provider, sql, flags, local.out())));
        break;
      case ExecuteKind::Scalar:
        result.object = adoptGRef(G_OBJECT(tarvex_providers_contracts_iprovider_execute_scalar(
            provider, sql, flags, local.out())));
        break;
      // Each element's reference is taken over and the array shell is freed. Three returned models
      // give three results, a count of 3 and listed true. A NULL array with count 0 gives no
      // results and listed false, which connection_missing_result then reports.
      case ExecuteKind::Statements: {
        gint count = 0;
        GObject** array = tarvex_providers_contracts_iprovider_execute_statements(
            provider, sql, flags, &count, local.out());
        for (gint i = 0; array && i < count; ++i) result.results.push_back(adoptGRef(array[i]));
        g_free(array);
        result.count = count;
        // `array` is only compared with NULL here; its memory was freed above.
        result.listed = array != nullptr;
        break;
      }
    }
  }
  // A failed call hands back nothing, whatever the provider returned.
  if (local) {
    g_propagate_error(error, local.release());
    return {};
  }
  return result;
}

// Returns NULL when the result is complete and a message otherwise. A model or scalar needs an
// object, and a batch needs a list, even an empty one. A no-query result is never reported
// missing, whatever its count.
const char* connection_missing_result(ExecuteKind kind, const ExecuteResult& result) {
  switch (kind) {
    case ExecuteKind::Model:
    case ExecuteKind::Scalar:
      return result.object ? nullptr : "The query returned no result.";
    case ExecuteKind::Statements:
      return result.listed ? nullptr : "The batch returned no result.";
    case ExecuteKind::NoQuery:
      break;
  }
  return nullptr;
}

// Logs what a complete result holds. The model case relies on a model object being present, so
// callers first check connection_missing_result.
void connection_log_result(ConnectionImpl* self, ExecuteKind kind, const ExecuteResult& result) {
  GUniqueStr identity_text = connection_log_identity(self);
  const gchar* identity = identity_text.get();
  switch (kind) {
    case ExecuteKind::NoQuery:
      tarvex_brevane_foundation_logging_service_info(identity, "affected rows: %d",
                                                     gint(result.count));
      break;
    case ExecuteKind::Model:
      tarvex_brevane_foundation_logging_service_info(
          identity, "affected rows: %d",
          gint(g_list_model_get_n_items(G_LIST_MODEL(result.object.get()))));
      break;
    case ExecuteKind::Scalar:
      // A scalar result always logs one row.
      tarvex_brevane_foundation_logging_service_info(identity, "affected rows: 1");
      break;
    case ExecuteKind::Statements:
      // Only table models and value objects in a batch get a line. Other result types are passed
      // over.
      for (const auto& item : result.results) {
        if (TARVEX_PROVIDERS_CONTRACTS_IS_TABLE_MODEL(item.get()))
          tarvex_brevane_foundation_logging_service_info(
              identity, "affected rows: %u", g_list_model_get_n_items(G_LIST_MODEL(item.get())));
        else if (TARVEX_PROVIDERS_CONTRACTS_IS_VALUE_OBJECT(item.get()))
          tarvex_brevane_foundation_logging_service_info(identity, "affected rows: %s", "true");
      }
      break;
  }
}

// The length is written even when there is no list. For two results, three slots are allocated,
// the third being the NULL terminator from g_new0. leak moves each reference out, leaving the
// result's entries empty.
GObject** connection_result_array(ExecuteResult& result, gint* length) {
  if (length) *length = gint(result.count);
  if (!result.listed) return nullptr;
  auto** array = g_new0(GObject*, result.results.size() + 1);
  for (size_t i = 0; i < result.results.size(); ++i) array[i] = result.results[i].leak();
  return array;
}

// Order of steps: provider, statement, connection string, provider open in the turn, status
// Opened, version read. Each failure goes through fail_open, which sets the status to Failed.
void connection_open_real(ConnectionImpl* self, Server* server, GError** error) {
  auto* priv = priv_of(self);
  if (!priv->provider) {
    fail_open(self, connection_error_new("The connection has no provider to open."), error);
    return;
  }
  // Taken through the public function, so a subclass's statement slot builds the connection
  // string.
  auto statement = adoptGRef(tarvex_brevane_supports_database_connection_impl_statement(self));
  if (!statement) {
    fail_open(
        self,
        connection_error_new("The connection has no statement to build its connection string."),
        error);
    return;
  }
  GUniqueStr connection_string(tarvex_brevane_contracts_database_istatement_build_connection_string(
      statement.get(), server));
  // Released before the turn is taken, so the statement object is not held during the provider
  // open.
  statement.reset();
  if (!connection_string) {
    fail_open(self, connection_error_new("No connection string could be built for the server."),
              error);
    return;
  }

  GUniqueError local;
  {
    // Already held when called from connection_open. The lock must let the holding thread in
    // again, or the open would block itself here.
    Guard guard(priv->lock);
    tarvex_providers_contracts_iprovider_open(priv->provider.get(), server, connection_string.get(),
                                              local.out());
    // A failed open let go of any earlier connection.
    priv->provider_held = tarvex_providers_contracts_iprovider_get_is_opened(priv->provider.get());
  }
  if (local) {
    fail_open(self, local.release(), error);
    return;
  }
  // Set before the version read, so update_version finds the connection Opened. If that read
  // fails, the status becomes Failed while the provider stays open and provider_held stays true.
  set_status(self, TARVEX_BREVANE_CONTRACTS_DATABASE_DB_STATUS_Opened);
  // `local` is empty here, because the failure branch above released it and returned.
  tarvex_brevane_supports_database_connection_impl_update_version(self, local.out());
  if (local) {
    fail_open(self, local.release(), error);
    return;
  }
  tarvex_brevane_foundation_logging_service_debug(connection_log_identity(self).get(),
                                                  "SQL: connection opened");
}

namespace {

// Tunnel programs that end once the open's turn is over.
using EndedTunnels = std::vector<std::unique_ptr<Tunnel>>;

// After a provider open the old tunnel carries nothing any more: the
// provider replaced its connection. The new one is kept only while the
// provider is connected through it.
void replace_tunnel(ConnectionImpl* self, std::unique_ptr<Tunnel> tunnel, EndedTunnels& ended) {
  // Always moves the old tunnel into `ended`. The new one is kept only if the provider now reports
  // opened. A failed open through a new tunnel therefore ends both the old and the new tunnel.
  auto* priv = priv_of(self);
  bool connected =
      priv->provider && tarvex_providers_contracts_iprovider_get_is_opened(priv->provider.get());
  ended.push_back(std::exchange(priv->tunnel, nullptr));
  if (connected)
    priv->tunnel = std::move(tunnel);
  else
    ended.push_back(std::move(tunnel));
}

// The open itself, in the call's turn.
void open_in_turn(ConnectionImpl* self, Server* server, EndedTunnels& ended, GError** error) {
  // A direct open still ends any earlier tunnel, because the provider's connection no longer goes
  // through it.
  if (!server_uses_tunnel(server)) {
    connection_open_real(self, server, error);
    replace_tunnel(self, nullptr, ended);
    return;
  }
  GUniqueError local;
  std::unique_ptr<Tunnel> tunnel = Tunnel::launch(server, local.out());
  if (local || !tunnel) {
    // The status stays as it was: no provider call was made.
    if (!local) local.reset(connection_error_new("The tunnel could not be started."));
    // A tunnel returned with an error is ended outside the turn too. The current tunnel stays in
    // place, and the provider has not been touched.
    ended.push_back(std::move(tunnel));
    g_propagate_error(error, local.release());
    return;
  }
  // A clone is pointed at the local end, so the stored server keeps its real host and port for
  // later reopens and log identities.
  auto local_server = adoptGRef(tarvex_providers_contracts_server_clone(server, FALSE));
  tarvex_providers_contracts_server_set_host(local_server.get(), "127.0.0.1");
  tarvex_providers_contracts_server_set_port(local_server.get(), gint(tunnel->local_port()));
  CONNECTION_DEBUG("connect to server: %s:%u......",
                   tarvex_providers_contracts_server_get_host(local_server.get()),
                   guint(tunnel->local_port()));
  // Any tunnel to the same server from an earlier open stays in place until replace_tunnel moves
  // it out just after.
  connection_open_real(self, local_server.get(), error);
  replace_tunnel(self, std::move(tunnel), ended);
}

}  // namespace

// `ended` is declared outside the turn's block, so its tunnels are destroyed when the function
// returns, after the guard has already let go.
void connection_open(ConnectionImpl* self, Server* server, GError** error) {
  EndedTunnels ended;
  {
    // One turn for the whole open (tunnel, login, version read), so no
    // later call runs between its steps.
    Guard guard(priv_of(self)->lock);
    open_in_turn(self, server, ended, error);
  }
  // Tunnel programs end here, outside the turn: they may take a moment to
  // leave.
}

}  // namespace tarvex::database

// Reports the current tunnel's process id and local port under the turn, or 0 for both when there
// is none. `port` may be NULL.
GPid tarvex::testing::connection_tunnel(TarvexBrevaneSupportsDatabaseConnectionImpl* self,
                                        guint16* port) {
  auto* priv = priv_of(self);
  Guard guard(priv->lock);
  if (port) *port = priv->tunnel ? priv->tunnel->local_port() : 0;
  return priv->tunnel ? priv->tunnel->pid() : 0;
}

namespace tarvex::database {

// Called on the thread that completes an open: the caller's thread for the synchronous forms, and
// the main context in the async unit.
void connection_emit_opened(ConnectionImpl* self) {
  g_signal_emit_by_name(self, "opened", self);
}

// Returns a new reference, or NULL when the slot is empty and no `create` was given. `create` runs
// under the dialect lock, so two threads asking at once get the same single object.
GObject* connection_dialect_object(ConnectionImpl* self, DialectSlot slot,
                                   const std::function<GObject*()>& create) {
  auto* priv = priv_of(self);
  std::lock_guard<std::recursive_mutex> guard(priv->dialect_lock);
  GRef<GObject>& held = priv->dialect[int(slot)];
  // adoptGRef takes over the new reference `create` returns. A NULL result leaves the slot empty,
  // so the next call tries again.
  if (!held && create) held = adoptGRef(create());
  return held.ref();
}

// Every pair is applied under one lock hold, so no getter sees only some of the replacements. If a
// slot appears twice, the later object wins and the earlier one is released with the old ones.
void connection_replace_dialect_objects(
    ConnectionImpl* self, std::initializer_list<std::pair<DialectSlot, GObject*>> objects) {
  auto* priv = priv_of(self);
  std::vector<GRef<GObject>> released;
  {
    std::lock_guard<std::recursive_mutex> guard(priv->dialect_lock);
    for (const auto& [slot, object] : objects) {
      released.push_back(std::move(priv->dialect[int(slot)]));
      priv->dialect[int(slot)] = adoptGRef(object);
    }
  }
  // The old objects go outside the lock: their finalisation may take time.
}

}  // namespace tarvex::database

// ---- public operations: check the connection, call the class slot

TarvexBrevaneContractsDatabaseIAdaptable* tarvex_brevane_supports_database_connection_impl_adapter(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  // Each public function below only passes its arguments to the class slot of the same name
  // through call_slot.
  return tarvex::call_slot<&ConnectionImplClass::adapter>(self);
}

TarvexBrevaneContractsDatabaseIBuildable* tarvex_brevane_supports_database_connection_impl_builder(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  return tarvex::call_slot<&ConnectionImplClass::builder>(self);
}

TarvexBrevaneContractsDatabaseIExplorable*
tarvex_brevane_supports_database_connection_impl_explorer(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  return tarvex::call_slot<&ConnectionImplClass::explorer>(self);
}

TarvexBrevaneContractsDatabaseICachable* tarvex_brevane_supports_database_connection_impl_cache(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  return tarvex::call_slot<&ConnectionImplClass::cache>(self);
}

TarvexBrevaneContractsDatabaseIInspectable*
tarvex_brevane_supports_database_connection_impl_inspector(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  return tarvex::call_slot<&ConnectionImplClass::inspector>(self);
}

TarvexBrevaneContractsDatabaseIStatement*
tarvex_brevane_supports_database_connection_impl_statement(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  return tarvex::call_slot<&ConnectionImplClass::statement>(self);
}

TarvexBrevaneContractsDatabaseIFormattable*
tarvex_brevane_supports_database_connection_impl_formatter(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  return tarvex::call_slot<&ConnectionImplClass::formatter>(self);
}

void tarvex_brevane_supports_database_connection_impl_open(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, TarvexProvidersContractsServer* server,
    GObject* context, GError** error) {
  tarvex::call_slot<&ConnectionImplClass::open>(self, server, context, error);
}

void tarvex_brevane_supports_database_connection_impl_open_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, TarvexProvidersContractsServer* server,
    GObject* context, GAsyncReadyCallback callback, gpointer user_data) {
  tarvex::call_slot<&ConnectionImplClass::open_async>(self, server, context, callback, user_data);
}

void tarvex_brevane_supports_database_connection_impl_open_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error) {
  tarvex::call_slot<&ConnectionImplClass::open_finish>(self, result, error);
}

void tarvex_brevane_supports_database_connection_impl_reopen(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error) {
  tarvex::call_slot<&ConnectionImplClass::reopen>(self, error);
}

void tarvex_brevane_supports_database_connection_impl_reopen_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncReadyCallback callback,
    gpointer user_data) {
  tarvex::call_slot<&ConnectionImplClass::reopen_async>(self, callback, user_data);
}

void tarvex_brevane_supports_database_connection_impl_reopen_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error) {
  tarvex::call_slot<&ConnectionImplClass::reopen_finish>(self, result, error);
}

void tarvex_brevane_supports_database_connection_impl_close(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error) {
  tarvex::call_slot<&ConnectionImplClass::close>(self, error);
}

void tarvex_brevane_supports_database_connection_impl_execute_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql,
    GAsyncReadyCallback callback, gpointer user_data) {
  tarvex::call_slot<&ConnectionImplClass::execute_async>(self, sql, callback, user_data);
}

GObject** tarvex_brevane_supports_database_connection_impl_execute_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, gint* result_length1,
    GError** error) {
  return tarvex::call_slot<&ConnectionImplClass::execute_finish>(self, result, result_length1,
                                                                 error);
}

GObject** tarvex_brevane_supports_database_connection_impl_execute(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, guint32 flags,
    gint* result_length1, GError** error) {
  return tarvex::call_slot<&ConnectionImplClass::execute>(self, sql, flags, result_length1, error);
}

void tarvex_brevane_supports_database_connection_impl_execute_no_query_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql,
    GAsyncReadyCallback callback, gpointer user_data) {
  tarvex::call_slot<&ConnectionImplClass::execute_no_query_async>(self, sql, callback, user_data);
}

gint tarvex_brevane_supports_database_connection_impl_execute_no_query_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error) {
  // Passes -1 as call_slot's second template argument, the same value base_execute_no_query
  // returns on failure.
  return tarvex::call_slot<&ConnectionImplClass::execute_no_query_finish, -1>(self, result, error);
}

gint tarvex_brevane_supports_database_connection_impl_execute_no_query(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, guint32 flags,
    GError** error) {
  // The same -1 as the asynchronous finish above, so both no-query forms share one value.
  return tarvex::call_slot<&ConnectionImplClass::execute_no_query, -1>(self, sql, flags, error);
}

void tarvex_brevane_supports_database_connection_impl_execute_as_model_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql,
    GAsyncReadyCallback callback, gpointer user_data) {
  tarvex::call_slot<&ConnectionImplClass::execute_as_model_async>(self, sql, callback, user_data);
}

TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_connection_impl_execute_as_model_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error) {
  return tarvex::call_slot<&ConnectionImplClass::execute_as_model_finish>(self, result, error);
}

TarvexProvidersContractsTableModel*
tarvex_brevane_supports_database_connection_impl_execute_as_model(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, guint32 flags,
    GError** error) {
  return tarvex::call_slot<&ConnectionImplClass::execute_as_model>(self, sql, flags, error);
}

void tarvex_brevane_supports_database_connection_impl_execute_as_scalar_async(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql,
    GAsyncReadyCallback callback, gpointer user_data) {
  tarvex::call_slot<&ConnectionImplClass::execute_as_scalar_async>(self, sql, callback, user_data);
}

TarvexProvidersContractsValueObject*
tarvex_brevane_supports_database_connection_impl_execute_as_scalar_finish(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GAsyncResult* result, GError** error) {
  return tarvex::call_slot<&ConnectionImplClass::execute_as_scalar_finish>(self, result, error);
}

TarvexProvidersContractsValueObject*
tarvex_brevane_supports_database_connection_impl_execute_as_scalar(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, guint32 flags,
    GError** error) {
  return tarvex::call_slot<&ConnectionImplClass::execute_as_scalar>(self, sql, flags, error);
}

TarvexProvidersContractsIDataReader*
tarvex_brevane_supports_database_connection_impl_execute_reader(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, const gchar* sql, GError** error) {
  return tarvex::call_slot<&ConnectionImplClass::execute_reader>(self, sql, error);
}

gboolean tarvex_brevane_supports_database_connection_impl_transaction(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error) {
  return tarvex::call_slot<&ConnectionImplClass::transaction>(self, error);
}

void tarvex_brevane_supports_database_connection_impl_rollback(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error) {
  tarvex::call_slot<&ConnectionImplClass::rollback>(self, error);
}

void tarvex_brevane_supports_database_connection_impl_commit(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error) {
  tarvex::call_slot<&ConnectionImplClass::commit>(self, error);
}

void tarvex_brevane_supports_database_connection_impl_update_version(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self, GError** error) {
  tarvex::call_slot<&ConnectionImplClass::update_version>(self, error);
}

TarvexProvidersContractsServer* tarvex_brevane_supports_database_connection_impl_get_server(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  return tarvex::call_slot<&ConnectionImplClass::get_server>(self);
}

const gchar* tarvex_brevane_supports_database_connection_impl_get_version(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  return tarvex::call_slot<&ConnectionImplClass::get_version>(self);
}

guint32 tarvex_brevane_supports_database_connection_impl_get_major_version(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  return tarvex::call_slot<&ConnectionImplClass::get_major_version>(self);
}

guint32 tarvex_brevane_supports_database_connection_impl_get_minor_version(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self) {
  return tarvex::call_slot<&ConnectionImplClass::get_minor_version>(self);
}

// ---- interface slots: each calls the class operation of the same name

static void tarvex_brevane_supports_database_connection_impl_iconnection_init(
    TarvexBrevaneContractsDatabaseIConnectionIface* iface) {
  // Interface slots go through the public functions, so calls made through IConnection reach a
  // subclass's overridden class slots.
  iface->adapter = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_adapter>;
  iface->builder = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_builder>;
  iface->explorer = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_explorer>;
  iface->inspector = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_inspector>;
  iface->statement = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_statement>;
  iface->formatter = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_formatter>;
  iface->cache = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_cache>;
  iface->open = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_open>;
  iface->reopen = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_reopen>;
  iface->open_async = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_open_async>;
  iface->open_finish =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_open_finish>;
  iface->reopen_async =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_reopen_async>;
  iface->reopen_finish =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_reopen_finish>;
  iface->close = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_close>;
  iface->execute_no_query_async =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_no_query_async>;
  iface->execute_no_query_finish =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_no_query_finish>;
  iface->execute_no_query =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_no_query>;
  iface->execute_as_model_async =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_as_model_async>;
  iface->execute_as_model_finish =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_as_model_finish>;
  iface->execute_as_model =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_as_model>;
  iface->execute_as_scalar_async =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_as_scalar_async>;
  iface->execute_as_scalar_finish =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_as_scalar_finish>;
  iface->execute_as_scalar =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_as_scalar>;
  iface->execute_async =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_async>;
  iface->execute_finish =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_finish>;
  iface->execute = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute>;
  iface->execute_reader =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_execute_reader>;
  iface->transaction =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_transaction>;
  iface->rollback = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_rollback>;
  iface->commit = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_commit>;
  iface->get_server = tarvex::forward<&tarvex_brevane_supports_database_connection_impl_get_server>;
  iface->get_version =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_get_version>;
  iface->get_major_version =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_get_major_version>;
  iface->get_minor_version =
      tarvex::forward<&tarvex_brevane_supports_database_connection_impl_get_minor_version>;
  // These three the class answers itself.
  iface->get_provider = connection_get_provider;
  // Status is read and written directly in the private data, so a subclass cannot override it
  // through a class slot.
  iface->get_status = connection_get_status;
  iface->set_status = connection_set_status;
}

// `object_type` may be a subclass's type, and the instance is created with no construction
// properties.
TarvexBrevaneSupportsDatabaseConnectionImpl*
tarvex_brevane_supports_database_connection_impl_construct(GType object_type) {
  return static_cast<TarvexBrevaneSupportsDatabaseConnectionImpl*>(
      g_object_new(object_type, nullptr));
}

void tarvex_brevane_supports_database_connection_impl_set_provider(
    TarvexBrevaneSupportsDatabaseConnectionImpl* self,
    TarvexProvidersContractsIProvider* provider) {
  g_return_if_fail(self != NULL);
  // Public entry to connection_set_provider, which swaps the provider inside the turn.
  connection_set_provider(self, provider);
}

TarvexBrevaneSupportsDatabaseConnectionImpl* tarvex_brevane_supports_database_connection_impl_new(
    void) {
  // Creates the base type itself, whose statement slot stays empty, so an open fails until a
  // statement object is put in place.
  return tarvex_brevane_supports_database_connection_impl_construct(
      TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_CONNECTION_IMPL);
}
