#include "brevane/sql/host-session-private.h"

#include "brevane/sql/sql-text-private.h"

namespace tarvex::sql {

namespace {

// The options in the order the statements name them.
struct Named {
  SessionOption option;
  const char* name;
};
constexpr Named kNamed[] = {
    {kAnsiNulls, "ANSI_NULLS"},
    {kAnsiPadding, "ANSI_PADDING"},
    {kAnsiWarnings, "ANSI_WARNINGS"},
    {kArithAbort, "ARITHABORT"},
    {kConcatNullYieldsNull, "CONCAT_NULL_YIELDS_NULL"},
    {kQuotedIdentifier, "QUOTED_IDENTIFIER"},
    {kAnsiNullDfltOn, "ANSI_NULL_DFLT_ON"},
    {kNumericRoundAbort, "NUMERIC_ROUNDABORT"},
    {kXactAbort, "XACT_ABORT"},
};

}  // namespace

std::string HostSession::select_items() {
  return "@@TRANCOUNT AS " + bracketed("trancount") + ", @@OPTIONS AS " + bracketed("options");
}

std::string HostSession::read_batch() {
  return "SELECT " + select_items() + ";";
}

std::string HostSession::set(int32_t options, bool on) {
  // XACT_ABORT is not one of the options a list may join.
  std::string listed;
  std::string out;
  for (const auto& named : kNamed) {
    if (!(options & named.option)) continue;
    if (named.option == kXactAbort)
      out += std::string("SET XACT_ABORT ") + (on ? "ON" : "OFF") + ";\n";
    else
      listed += (listed.empty() ? "" : ", ") + std::string(named.name);
  }
  if (!listed.empty()) out = "SET " + listed + (on ? " ON;\n" : " OFF;\n") + out;
  return out;
}

std::string HostSession::restore(int32_t changed) const {
  return set(changed & options_, true) + set(changed & ~options_ & kSessionOptions, false);
}

std::string HostSession::save(std::string_view savepoint) {
  return "SAVE TRANSACTION " + bracketed(savepoint) + ";\n";
}

std::string HostSession::rollback_to(std::string_view savepoint) {
  return "ROLLBACK TRANSACTION " + bracketed(savepoint) + ";\n";
}

}  // namespace tarvex::sql
