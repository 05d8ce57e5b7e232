#include "brevane/database/call_order-private.h"

#include <utility>

namespace tarvex::database {

// ---- the turns

CallTurns::Ticket CallTurns::take() {
  std::lock_guard<std::mutex> guard(mutex_);
  return next_++;
}

void CallTurns::wait(Ticket ticket) {
  std::unique_lock<std::mutex> guard(mutex_);
  wait_locked(guard, ticket);
}

void CallTurns::wait_locked(std::unique_lock<std::mutex>& guard, Ticket ticket) {
  turn_changed_.wait(guard, [&] { return serving_ == ticket && depth_ == 0; });
  owner_ = std::this_thread::get_id();
  depth_ = 1;
}

void CallTurns::forfeit(Ticket ticket) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (ticket == serving_ && depth_ == 0) {
    advance_locked();
    turn_changed_.notify_all();
  } else {
    forfeited_.insert(ticket);
  }
}

void CallTurns::lock() {
  std::unique_lock<std::mutex> guard(mutex_);
  if (depth_ > 0 && owner_ == std::this_thread::get_id()) {
    ++depth_;
    return;
  }
  wait_locked(guard, next_++);
}

void CallTurns::unlock() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (--depth_ > 0) return;
  owner_ = std::thread::id();
  advance_locked();
  turn_changed_.notify_all();
}

void CallTurns::advance_locked() {
  ++serving_;
  while (forfeited_.erase(serving_) > 0) ++serving_;
}

// ---- the completions

namespace {

// One delivery source: the line it serves and the context it runs on.
struct Delivery {
  std::shared_ptr<CompletionLine> line;
  GMainContext* context;  // a reference of its own
  gint priority;
};

}  // namespace

CompletionLine::Entry* CompletionLine::join(GTask* task, Step complete) {
  auto entry = std::make_unique<Entry>();
  entry->task = retainGRef(task);
  entry->complete = complete;
  entry->context = g_task_get_context(task);
  entry->made = g_get_monotonic_time();
  Entry* joined = entry.get();
  std::lock_guard<std::mutex> guard(mutex_);
  entries_.push_back(std::move(entry));
  return joined;
}

void CompletionLine::ready(Entry* entry) {
  // The entry may complete as soon as it is marked, and with it the last
  // holder of the connection that owns this line.
  auto self = shared_from_this();
  GMainContext* context;
  gint priority;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    entry->ready = true;
    // Once ready, the entry may be delivered (and freed) by a source that
    // is already waiting: nothing of it is read after the lock.
    context = g_main_context_ref(entry->context);
    priority = g_task_get_priority(entry->task.get());
  }
  schedule(context, priority);
}

void CompletionLine::schedule(GMainContext* context, gint priority) {
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, priority);
  g_source_set_callback(source, deliver, new Delivery{shared_from_this(), context, priority},
                        [](gpointer data) {
                          auto* delivery = static_cast<Delivery*>(data);
                          g_main_context_unref(delivery->context);
                          delete delivery;
                        });
  g_source_set_static_name(source, "[tarvex] connection call completion");
  g_source_attach(source, context);
  g_source_unref(source);
}

std::unique_ptr<CompletionLine::Entry> CompletionLine::take_next(GMainContext* context, gint64 now,
                                                                 bool& later) {
  std::lock_guard<std::mutex> guard(mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if ((*it)->context != context) continue;
    if (!(*it)->ready) return nullptr;
    if ((*it)->made >= now) {
      later = true;
      return nullptr;
    }
    std::unique_ptr<Entry> entry = std::move(*it);
    entries_.erase(it);
    return entry;
  }
  return nullptr;
}

gboolean CompletionLine::deliver(gpointer data) {
  auto* delivery = static_cast<Delivery*>(data);
  const gint64 now = g_source_get_time(g_main_current_source());
  while (true) {
    bool later = false;
    std::unique_ptr<Entry> entry = delivery->line->take_next(delivery->context, now, later);
    if (!entry) {
      if (later)
        delivery->line->schedule(g_main_context_ref(delivery->context), delivery->priority);
      break;
    }
    // Outside the line's lock: the callback may call the connection again,
    // and a nested loop may deliver the next entries meanwhile.
    entry->complete(entry->task.get());
  }
  return G_SOURCE_REMOVE;
}

}  // namespace tarvex::database
