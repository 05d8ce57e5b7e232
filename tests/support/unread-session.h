// The answers under which a flow cannot read its session (@@TRANCOUNT and
// @@OPTIONS) as it starts: the read refused, a result without a row, or
// NULLs in it. Each with what the flow's error then says.
#pragma once

#include <string>

#include "tests/support/tds-server.h"

namespace tarvex::test {

struct UnreadSession {
  const char* name;
  const char* says;  // found in the flow's error
};

inline const UnreadSession kUnreadSessions[] = {
    {"refused", "permission was denied"},
    {"no row", "could not be read"},
    {"no count", "could not be read"},
    {"no options", "could not be read"},
};

// Scripts `server`'s answer to the read `batch` (a later rule wins).
inline void script_unread_session(tds::Server& server, const std::string& batch,
                                  const UnreadSession& how) {
  const std::string name = how.name;
  if (name == "refused") {
    server.on_batch(batch).error(229, 14, "The SELECT permission was denied.");
    return;
  }
  auto& rule =
      server.on_batch(batch).result({{"trancount", "int", true}, {"options", "int", true}});
  if (name == "no count") rule.row({std::nullopt, "5496"});
  if (name == "no options") rule.row({"0", std::nullopt});
}

}  // namespace tarvex::test
