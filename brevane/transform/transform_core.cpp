/*
 * Shared machinery of the transform classes: option lookup in the options map, progress updates
 * made under the recursive mutex, progress snapshots for readers on other threads, and the three
 * shared properties. A Core is tied to its GObject through qdata, so the interface accessors and
 * Core::of find it from the object alone. SessionKeeper records which session options the run's
 * batches set, so that give_back restores exactly those; read must come first, as it resets that
 * record. The remaining helpers build option keys, split scripts into batches, index meta objects
 * by name and collect the server's row counts.
 */
#include <cstring>

#include "brevane/contracts/host-session-private.h"
#include "brevane/helpers/date_time_helper.h"
#include "brevane/model/meta_object.h"
#include "brevane/transform/transform-private.h"
#include "common/tarvex-text-private.h"

namespace tarvex::transform {

namespace {
// The qdata key under which attach stores the Core pointer; the static local makes the quark once.
GQuark core_quark() {
  static GQuark quark = g_quark_from_static_string("tarvex-transform-core");
  return quark;
}
}  // namespace

// A key that is present with a NULL value yields an empty string, not none, so option_or then
// returns "" rather than the fallback.
std::optional<std::string> Core::option(const std::string& key) const {
  if (!options) return std::nullopt;
  if (!gee_map_has_key(options.get(), key.c_str())) return std::nullopt;
  GUniqueStr value(static_cast<char*>(gee_map_get(options.get(), key.c_str())));
  return std::string(value ? value.get() : "");
}

std::string Core::option_or(const std::string& key, const std::string& fallback) const {
  auto value = option(key);
  return value ? *value : fallback;
}

bool Core::has_option(const std::string& key) const {
  return options && gee_map_has_key(options.get(), key.c_str());
}

// Exact match only: "TRUE", "True" or " true" all read as false.
bool Core::option_true(const std::string& key) const {
  auto value = option(key);
  return value && *value == "true";
}

// Sign of outcome: positive counts a success, negative a failure, and zero only refreshes elapsed
// and adds the message; processed moves with either counter.
void Core::update(int outcome, const std::string* text) {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  if (!progress) return;
  progress->elapsed = g_get_monotonic_time() - start;
  if (outcome != 0) {
    progress->processed++;
    if (outcome > 0)
      progress->succeeded++;
    else
      progress->failed++;
  }
  // The queued line is "<now_text()> <text>", pushed as a newly allocated copy.
  if (text) g_queue_push_tail(progress->messages, tarvex::dup(now_text() + " " + *text));
}

void Core::succeeded(const std::string* text) {
  update(1, text);
}
void Core::failed(const std::string* text) {
  update(-1, text);
}

void Core::reset_counters() {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  if (!progress) return;
  progress->processed = progress->succeeded = progress->failed = 0;
  // finished is cleared too, so a rerun reads as unfinished; elapsed is left as it was.
  progress->finished = FALSE;
}

void Core::taken_back(gint64 steps) {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  // Zero or negative steps change nothing; no floor at zero is applied, so taking back more than
  // was counted drives the counters negative.
  if (!progress || steps <= 0) return;
  progress->succeeded -= steps;
  progress->processed -= steps;
}

void Core::note(const std::string& text) {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  if (!progress) return;
  g_queue_push_tail(progress->messages, tarvex::dup(now_text() + " " + text));
}

void Core::finish() {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  if (!progress) return;
  progress->elapsed = g_get_monotonic_time() - start;
  progress->finished = 1;
}

// With take_messages the lines move to the copy and leave the shared queue, so each line reaches
// one reader once; without it they are duplicated and the queue keeps them. The caller owns the
// copy; with no progress record the result is null.
Progress* Core::snapshot(bool take_messages) {
  std::lock_guard<std::recursive_mutex> lock(mutex);
  if (!progress) return nullptr;
  Progress* copy = tarvex_brevane_contracts_thread_progress_new();
  copy->processed = progress->processed;
  copy->succeeded = progress->succeeded;
  copy->failed = progress->failed;
  copy->elapsed = progress->elapsed;
  copy->finished = progress->finished;
  if (take_messages) {
    while (char* line = static_cast<char*>(g_queue_pop_head(progress->messages)))
      g_queue_push_tail(copy->messages, line);
  } else {
    for (GList* l = progress->messages->head; l; l = l->next)
      g_queue_push_tail(copy->messages, g_strdup(static_cast<char*>(l->data)));
  }
  return copy;
}

// These override the interface's properties, so their ids must be the first ones; specs is filled
// for the notify_by_pspec calls in set_property.
void Core::install_properties(GObjectClass* klass, GParamSpec** specs) {
  g_object_class_override_property(klass, PROP_SERVER_SOURCE, "server-source");
  g_object_class_override_property(klass, PROP_SERVER_TARGET, "server-target");
  g_object_class_override_property(klass, PROP_PROGRESS, "progress");
  specs[PROP_SERVER_SOURCE] = g_object_class_find_property(klass, "server-source");
  specs[PROP_SERVER_TARGET] = g_object_class_find_property(klass, "server-target");
  specs[PROP_PROGRESS] = g_object_class_find_property(klass, "progress");
}

// False for an id it does not own, leaving the class to handle its own ids or warn. Only the
// progress slot is swapped under the mutex, because update and snapshot read it from other
// threads.
bool Core::set_property(GObject* object, guint id, const GValue* value, GParamSpec** specs) {
  switch (id) {
    case PROP_SERVER_SOURCE:
    case PROP_SERVER_TARGET: {
      auto* connection = static_cast<IConnection*>(g_value_get_object(value));
      GRef<IConnection>& slot = id == PROP_SERVER_SOURCE ? source : target;
      slot = GRef<IConnection>::retain(connection);
      g_object_notify_by_pspec(object, specs[id]);
      return true;
    }
    case PROP_PROGRESS: {
      auto* record =
          static_cast<Progress*>(tarvex_brevane_contracts_value_get_thread_progress(value));
      {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        progress = GRef<Progress>::retain(record);
      }
      g_object_notify_by_pspec(object, specs[id]);
      return true;
    }
    default:
      return false;
  }
}

bool Core::get_property(guint id, GValue* value) {
  switch (id) {
    case PROP_SERVER_SOURCE:
      g_value_set_object(value, source.get());
      return true;
    case PROP_SERVER_TARGET:
      g_value_set_object(value, target.get());
      return true;
    case PROP_PROGRESS:
      tarvex_brevane_contracts_value_set_thread_progress(value, progress.get());
      return true;
    default:
      return false;
  }
}

// Called by the construct functions; until then Core::of answers null.
void Core::attach(gpointer object) {
  g_object_set_qdata(G_OBJECT(object), core_quark(), this);
}

Core* Core::of(gpointer object) {
  return static_cast<Core*>(g_object_get_qdata(G_OBJECT(object), core_quark()));
}

// For example key3("OPTION", "SOURCE", "DATABASE") gives "OPTION|SOURCE|DATABASE"; the reserve
// covers the two separators.
std::string key3(std::string_view a, std::string_view b, std::string_view c) {
  std::string out;
  out.reserve(a.size() + b.size() + c.size() + 2);
  out.append(a).append("|").append(b).append("|").append(c);
  return out;
}

std::string now_text() {
  GUniqueStr text(tarvex_brevane_helpers_date_time_helper_datetime_with_ms_normal());
  return text ? text.get() : "";
}

// After logging, *error is cleared, so the caller may reuse it.
void log_uncaught(GError** error, const char* file, int line) {
  if (!error || !*error) return;
  g_critical("file %s: line %d: uncaught error: %s (%s, %d)", file, line, (*error)->message,
             g_quark_to_string((*error)->domain), (*error)->code);
  g_clear_error(error);
}

// Failures are swallowed: a dialect without the query, a null model or an error all give an empty
// list.
std::vector<contracts::ColumnFacts> column_facts(
    TarvexBrevaneContractsDatabaseIConnection* target,
    TarvexBrevaneContractsDatabaseIStatement* statement, const std::string& schema,
    const std::string& table) {
  const auto& dialect = contracts::statement_dialect(statement);
  const auto query = dialect.columns_query(schema, table);
  if (!query) return {};
  GError* ignored = nullptr;
  auto described = GRef<TarvexProvidersContractsTableModel>::adopt(
      tarvex_brevane_contracts_database_iconnection_execute_as_model(target, query->c_str(), 0,
                                                                     &ignored));
  std::vector<contracts::ColumnFacts> facts;
  // Columns are read only when a model came back and no error was set.
  if (described && !ignored) facts = dialect.read_columns(described.get());
  g_clear_error(&ignored);
  return facts;
}

// The first fact whose history_of has a non-empty name decides; later facts are not looked at.
std::optional<contracts::TableName> history_of(const std::vector<contracts::ColumnFacts>& facts) {
  for (const auto& fact : facts)
    if (!fact.history_of.name.empty()) return fact.history_of;
  return std::nullopt;
}

std::string history_left_alone(const contracts::TableName& history,
                               const contracts::TableName& current) {
  return "The table " + history.text() + " is left alone: it is the history table of the " +
         "system-versioned table " + current.text() + ", and only the server writes its rows.";
}

// Trailing blanks and full stops are stripped, so "Timeout expired. \n" becomes "Timeout expired".
std::string clause(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (g_ascii_isspace(text.back()) || text.back() == '.')) text.pop_back();
  return text;
}

// The option record and login state are reset before the result is checked, so they are cleared
// even on failure; host_ takes whatever read_host_session answered.
bool SessionKeeper::read(IConnection* target, GError** error) {
  GError* failure = nullptr;
  host_ = contracts::read_host_session(target, &failure);
  changed_ = 0;
  login_set_ = false;
  since_login_ = 0;
  if (!failure) return true;
  g_set_error(error, failure->domain, failure->code,
              "The target's session could not be read (%s); nothing was sent.",
              clause(failure->message).c_str());
  g_error_free(failure);
  return false;
}

// With an unknown session nothing is refused.
bool SessionKeeper::refuse_open_transaction(std::string_view flow, GError** error) const {
  if (!host_ || !(host_->in_transaction() || host_->opens_implicitly())) return false;
  g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_BUSY,
                      host_->open_transaction_refusal(flow).c_str());
  return true;
}

void SessionKeeper::sent(std::string_view batch) {
  if (!host_) return;
  const int32_t options = sql::HostSession::options_set_by(batch);
  changed_ |= options;
  since_login_ |= options;
}

// The first call adds the bits from host_->off_login(); later calls only add what batches set
// since the previous call. Everything is masked to the login bits, and changed_ takes them even
// when the server refuses, so give_back still restores them and the next call does not resend
// them.
bool SessionKeeper::set_login(IConnection* target, GError** error) {
  if (!host_) return true;
  const int32_t options =
      ((login_set_ ? 0 : host_->off_login()) | since_login_) & (sql::kLoginOn | sql::kLoginOff);
  login_set_ = true;
  since_login_ = 0;
  if (!options) return true;
  const std::string text = sql::HostSession::set_login(options);
  GError* failure = nullptr;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(target, text.c_str(), 0, &failure);
  changed_ |= options;
  if (!failure) return true;
  g_propagate_error(error, failure);
  return false;
}

bool SessionKeeper::give_back(IConnection* target, GError** error) {
  // Nothing is sent when no option changed, the session is unknown or the target is closed. On
  // failure changed_ is kept, so a later give_back can try again.
  if (!host_ || !changed_ || !connection_open(target)) return true;
  const std::string text = host_->restore(changed_);
  GError* failure = nullptr;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(target, text.c_str(), 0, &failure);
  if (!failure) {
    changed_ = 0;
    login_set_ = false;
    since_login_ = 0;
    return true;
  }
  g_propagate_error(error, failure);
  return false;
}

// A batch is dropped when only whitespace remains after trim_view.
std::vector<sql::Batch> non_blank_batches(std::string_view script) {
  std::vector<sql::Batch> out;
  for (auto& batch : sql::split_batches(script))
    if (!text::trim_view(batch.text).empty()) out.push_back(std::move(batch));
  return out;
}

// emplace keeps the first item of a repeated name, matching a scan from the front. items_ holds
// references, so the raw pointers in by_name_ stay valid while the index lives; a null name is
// indexed as "".
NameIndex::NameIndex(GeeArrayList* list, GType type) : items_(items_of<GObject>(list)) {
  by_name_.reserve(items_.size());
  for (auto& item : items_) {
    if (type != G_TYPE_INVALID && !G_TYPE_CHECK_INSTANCE_TYPE(item.get(), type)) continue;
    const char* name = tarvex_brevane_meta_model_meta_object_get_name(
        reinterpret_cast<TarvexBrevaneMetaModelMetaObject*>(item.get()));
    by_name_.emplace(name ? name : "", item.get());
  }
}

gpointer NameIndex::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

GeeArrayList* new_string_list() {
  // The list is given g_strdup and g_free as its copy and free functions, so list_add hands it a
  // borrowed c_str that the list's copy function duplicates.
  return gee_array_list_new(G_TYPE_STRING, (GBoxedCopyFunc)g_strdup, g_free, nullptr, nullptr,
                            nullptr);
}

void list_add(GeeArrayList* list, const std::string& text) {
  gee_abstract_collection_add(GEE_ABSTRACT_COLLECTION(list), text.c_str());
}

void install_model_properties(GObjectClass* klass, GParamSpec** specs, guint first,
                              const char* source_name, const char* target_name, GType type) {
  // Readable only, so set_property never receives these ids.
  auto flags = GParamFlags(G_PARAM_READABLE | G_PARAM_STATIC_STRINGS);
  specs[first] = g_param_spec_object(source_name, nullptr, nullptr, type, flags);
  specs[first + 1] = g_param_spec_object(target_name, nullptr, nullptr, type, flags);
  g_object_class_install_property(klass, first, specs[first]);
  g_object_class_install_property(klass, first + 1, specs[first + 1]);
}

// Only table-model results for which counted_rows answers add a count; every result is unreffed
// and the array freed. resize pads with none or truncates: for 3 statements and 2 counts the third
// entry is none. On error, results may be null and counts are all none.
std::vector<std::optional<long>> execute_counted(IConnection* target, const std::string& batch,
                                                 size_t statements, GError** error) {
  std::vector<std::optional<long>> counts;
  gint length = 0;
  GObject** results = tarvex_brevane_contracts_database_iconnection_execute(target, batch.c_str(),
                                                                            0, &length, error);
  for (gint i = 0; results && i < length; ++i) {
    if (TARVEX_PROVIDERS_CONTRACTS_IS_TABLE_MODEL(results[i]))
      if (const auto count = contracts::counted_rows(
              reinterpret_cast<TarvexProvidersContractsTableModel*>(results[i])))
        counts.push_back(count);
    g_object_unref(results[i]);
  }
  g_free(results);
  counts.resize(statements);
  return counts;
}

}  // namespace tarvex::transform
