// The order of a connection's calls, piece by piece: tickets served in the
// order taken whatever order their threads wait in, a forfeited ticket
// passed over, the holder taking the turn again; completions delivered on
// their own context in the order joined, whatever order they became ready
// in.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "brevane/database/call_order-private.h"
#include "tests/brevane/database/connection-loop.h"

using tarvex::adoptGRef;
using tarvex::GRef;
using tarvex::database::CallTurns;
using tarvex::database::CompletionLine;

namespace {

std::vector<int> numbers(int count) {
  std::vector<int> out(size_t(count), 0);
  for (int i = 0; i < count; ++i) out[size_t(i)] = i;
  return out;
}

TEST(CallTurnsTest, TicketsAreServedInTheOrderTaken) {
  constexpr int kThreads = 24;
  for (int run = 0; run < 20; ++run) {
    CallTurns turns;
    std::vector<CallTurns::Ticket> tickets;
    for (int i = 0; i < kThreads; ++i) tickets.push_back(turns.take());
    std::mutex mutex;
    std::vector<int> served;
    std::vector<std::thread> threads;
    // Started last ticket first: the threads wait in the opposite order.
    for (int i = kThreads - 1; i >= 0; --i)
      threads.emplace_back([&, i] {
        turns.wait(tickets[size_t(i)]);
        {
          std::lock_guard<std::mutex> guard(mutex);
          served.push_back(i);
        }
        turns.unlock();
      });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(served, numbers(kThreads)) << "run " << run;
  }
}

TEST(CallTurnsTest, AThreadThatLocksJoinsTheLineBehindTheTicketsTaken) {
  CallTurns turns;
  CallTurns::Ticket first = turns.take();
  std::vector<int> served;
  std::mutex mutex;
  std::thread late([&] {
    std::lock_guard<CallTurns> turn(turns);
    std::lock_guard<std::mutex> guard(mutex);
    served.push_back(1);
  });
  std::thread early([&] {
    turns.wait(first);
    {
      std::lock_guard<std::mutex> guard(mutex);
      served.push_back(0);
    }
    turns.unlock();
  });
  late.join();
  early.join();
  EXPECT_EQ(served, numbers(2));
}

TEST(CallTurnsTest, AForfeitedTicketIsPassedOver) {
  struct Case {
    const char* what;
    bool forfeit_while_held;  // before its turn comes, or when it is its turn
  };
  for (const Case& c : {Case{"before its turn", true}, Case{"at its turn", false}}) {
    SCOPED_TRACE(c.what);
    CallTurns turns;
    CallTurns::Ticket held = turns.take();
    CallTurns::Ticket forfeited = turns.take();
    CallTurns::Ticket last = turns.take();
    turns.wait(held);
    if (c.forfeit_while_held) turns.forfeit(forfeited);
    turns.unlock();
    if (!c.forfeit_while_held) turns.forfeit(forfeited);
    bool ran = false;
    std::thread next([&] {
      turns.wait(last);
      ran = true;
      turns.unlock();
    });
    next.join();
    EXPECT_TRUE(ran);
    // And the line goes on after it.
    std::lock_guard<CallTurns> again(turns);
  }
}

TEST(CallTurnsTest, TheHolderTakesItAgain) {
  CallTurns turns;
  {
    std::lock_guard<CallTurns> outer(turns);
    std::lock_guard<CallTurns> inner(turns);
    std::lock_guard<CallTurns> innermost(turns);
  }
  // Released whole: another thread gets it.
  bool ran = false;
  std::thread other([&] {
    std::lock_guard<CallTurns> turn(turns);
    ran = true;
  });
  other.join();
  EXPECT_TRUE(ran);
}

struct Delivered {
  std::vector<int>* order;
  int number;
};

void record(GObject*, GAsyncResult*, gpointer data) {
  auto* delivered = static_cast<Delivered*>(data);
  delivered->order->push_back(delivered->number);
}

void complete(GTask* task) {
  g_task_return_boolean(task, TRUE);
}

// Completions marked ready from other threads are delivered in the order
// joined; one not yet ready holds back those joined after it, on its
// context only.
TEST(CompletionLineTest, CompletionsAreDeliveredInTheOrderJoined) {
  constexpr int kCalls = 12;
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    auto line = std::make_shared<CompletionLine>();
    auto source = adoptGRef(G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr)));
    // A task on another context, joined first and never ready here, holds
    // back nothing of this one.
    GMainContext* other = g_main_context_new();
    g_main_context_push_thread_default(other);
    std::vector<int> other_order;
    Delivered other_data{&other_order, 99};
    auto other_task = adoptGRef(g_task_new(source.get(), nullptr, record, &other_data));
    auto* other_entry = line->join(other_task.get(), complete);
    g_main_context_pop_thread_default(other);
    other_task = nullptr;
    std::vector<int> order;
    std::vector<Delivered> data(kCalls);
    std::vector<CompletionLine::Entry*> entries;
    for (int i = 0; i < kCalls; ++i) {
      data[size_t(i)] = {&order, i};
      auto task = adoptGRef(g_task_new(source.get(), nullptr, record, &data[size_t(i)]));
      entries.push_back(line->join(task.get(), complete));
    }

    // Every call but the first ready, from threads of their own: none is
    // delivered while the first waits.
    std::vector<std::thread> threads;
    for (int i = kCalls - 1; i > 0; --i)
      threads.emplace_back([&, i] { line->ready(entries[size_t(i)]); });
    for (auto& thread : threads) thread.join();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_TRUE(order.empty());
    line->ready(entries[0]);
    ASSERT_TRUE(dbtest::run_until([&] { return int(order.size()) == kCalls; }));
    EXPECT_EQ(order, numbers(kCalls));

    EXPECT_TRUE(other_order.empty());
    line->ready(other_entry);
    while (g_main_context_iteration(other, FALSE)) {
    }
    EXPECT_EQ(other_order, std::vector<int>{99});
    g_main_context_unref(other);
  }
}

}  // namespace
