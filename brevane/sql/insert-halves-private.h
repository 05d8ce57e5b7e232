// Finding the rows a server refuses in a refused multi-row statement, in
// about two batches per halving rather than one per row: shared by the
// transfer and the imports.
//
// Not installed, not part of the API.
#pragma once

#include <cstddef>

namespace tarvex::sql {

// What sending the rows [begin, end) as one statement came to.
enum class Sent {
  in,       // the statement went in
  refused,  // the server refused it (a single row's refusal is reported by the sender)
  stop,     // the work ends here (the connection is gone, or a failure stops it)
};

// Sends the rows [begin, end) through `send(begin, end)`, which runs one
// statement of them. A refused statement of more than one row is sent again
// by halves, in order, down to the single rows that the server refuses:
// only those fail. When the first half of a refused range went in whole,
// the second half is known to be refused and is split without being sent
// as a whole; any row is still sent alone before it counts as refused.
// False when `send` stopped the work.
template <typename Send>
bool send_by_halves(size_t begin, size_t end, Send&& send) {
  enum class Outcome { whole, split, stopped };
  auto halves = [&send](auto& self, size_t b, size_t e, bool known_refused) -> Outcome {
    if (!known_refused || e - b == 1) {
      const Sent sent = send(b, e);
      if (sent == Sent::stop) return Outcome::stopped;
      if (sent == Sent::in) return Outcome::whole;
      if (e - b == 1) return Outcome::split;
    }
    const size_t middle = b + (e - b) / 2;
    const Outcome first = self(self, b, middle, false);
    if (first == Outcome::stopped) return Outcome::stopped;
    if (self(self, middle, e, first == Outcome::whole) == Outcome::stopped) return Outcome::stopped;
    return Outcome::split;
  };
  if (begin >= end) return true;
  return halves(halves, begin, end, false) != Outcome::stopped;
}

}  // namespace tarvex::sql
