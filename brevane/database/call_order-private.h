// The order of the calls on one connection: a line every call joins when it
// is made, so calls reach the server in the order the host made them, and a
// line of asynchronous completions, delivered in that same order.
//
// Not installed, not part of the API.
#pragma once

#include <gio/gio.h>

#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "common/tarvex-gobject-private.h"

namespace tarvex::database {

// A recursive lock that serves its takers in the order they took their
// tickets, rather than in whatever order threads happen to wake. A call
// takes its ticket on the caller's thread, at the call; its provider work
// then waits (on any thread) until every earlier ticket was served. A
// thread that holds the lock takes it again at once: a signal handler or
// the version read inside an open calls the connection from within a call.
class CallTurns {
 public:
  using Ticket = std::uint64_t;

  // A place in the line, taken now.
  Ticket take();
  // Blocks until every earlier ticket was served, then holds the lock on
  // this thread until unlock().
  void wait(Ticket ticket);
  // Gives up a ticket that will never be waited for (its call could not
  // start): the line moves past it.
  void forfeit(Ticket ticket);

  // BasicLockable, for std::lock_guard: the holder takes it again at once;
  // any other thread joins the line now.
  void lock();
  void unlock();

 private:
  void wait_locked(std::unique_lock<std::mutex>& guard, Ticket ticket);
  void advance_locked();

  std::mutex mutex_;
  std::condition_variable turn_changed_;
  Ticket next_ = 0;
  Ticket serving_ = 0;
  std::set<Ticket> forfeited_;
  std::thread::id owner_;
  int depth_ = 0;
};

// The completions of asynchronous calls, delivered on each call's main
// context in the order the calls were made there, whichever worker ended
// first. Held through a shared pointer: a delivery source keeps it alive.
class CompletionLine : public std::enable_shared_from_this<CompletionLine> {
 public:
  using Step = void (*)(GTask* task);
  struct Entry;

  // Joins the line on the caller's thread; `complete` later completes the
  // task on its context, after the calls made before it there.
  Entry* join(GTask* task, Step complete);
  // The call's outcome is in its task data: from any thread.
  void ready(Entry* entry);

 private:
  static gboolean deliver(gpointer data);
  // Takes over the reference to `context`.
  void schedule(GMainContext* context, gint priority);
  // The first entry of `context` when it is ready to complete now; null
  // otherwise (`later` then says whether to look again next iteration).
  std::unique_ptr<Entry> take_next(GMainContext* context, gint64 now, bool& later);

  std::mutex mutex_;
  std::list<std::unique_ptr<Entry>> entries_;
};

struct CompletionLine::Entry {
  GRef<GTask> task;
  Step complete = nullptr;
  GMainContext* context = nullptr;  // the task's; it holds it
  // When the task was made: GTask completes a task made in the iteration
  // that returns it through an idle source of its own, which could pass a
  // later completion; such an entry waits for the next iteration.
  gint64 made = 0;
  bool ready = false;
};

}  // namespace tarvex::database
