#include "brevane/sql/host-session-private.h"

#include <glib.h>

#include <atomic>

#include "brevane/sql/sql-text-private.h"
#include "brevane/sql/tsql-scanner-private.h"

namespace tarvex::sql {

namespace {

// The options in the order the statements name them.
struct Named {
  SessionOption option;
  const char* name;
};
constexpr Named kNamed[] = {
    {kImplicitTransactions, "IMPLICIT_TRANSACTIONS"},
    {kAnsiNulls, "ANSI_NULLS"},
    {kAnsiPadding, "ANSI_PADDING"},
    {kAnsiWarnings, "ANSI_WARNINGS"},
    {kArithAbort, "ARITHABORT"},
    {kConcatNullYieldsNull, "CONCAT_NULL_YIELDS_NULL"},
    {kQuotedIdentifier, "QUOTED_IDENTIFIER"},
    {kAnsiNullDfltOn, "ANSI_NULL_DFLT_ON"},
    {kAnsiNullDfltOff, "ANSI_NULL_DFLT_OFF"},
    {kNumericRoundAbort, "NUMERIC_ROUNDABORT"},
    {kXactAbort, "XACT_ABORT"},
};

// `options` with both of kAnsiNullDefault where it has either.
int32_t with_null_default(int32_t options) {
  return options & kAnsiNullDefault ? options | kAnsiNullDefault : options;
}

}  // namespace

std::string HostSession::select_items() {
  return "@@TRANCOUNT AS " + bracketed("trancount") + ", @@OPTIONS AS " + bracketed("options");
}

std::string HostSession::read_batch() {
  return "SELECT " + select_items() + ";";
}

std::string HostSession::set(int32_t options, bool on) {
  // XACT_ABORT and IMPLICIT_TRANSACTIONS go in statements of their own.
  std::string listed;
  std::string out;
  for (const auto& named : kNamed) {
    if (!(options & named.option)) continue;
    if (named.option == kXactAbort || named.option == kImplicitTransactions)
      out += std::string("SET ") + named.name + (on ? " ON" : " OFF") + ";\n";
    else
      listed += (listed.empty() ? "" : ", ") + std::string(named.name);
  }
  if (!listed.empty()) out = "SET " + listed + (on ? " ON;\n" : " OFF;\n") + out;
  return out;
}

std::string HostSession::set_login(int32_t options) {
  return set(options & kLoginOn, true) + set(options & kLoginOff, false);
}

std::string HostSession::restore(int32_t changed) const {
  changed = with_null_default(changed);
  // The host's ON first: turning ANSI_NULL_DFLT_ON or _OFF on turns the
  // other off, which the OFF statements after it leave so.
  return set(changed & options_, true) + set(changed & ~options_ & kSessionOptions, false);
}

std::string HostSession::without_xact_abort(std::string_view statements) const {
  if (!is_on(kXactAbort)) return std::string(statements);
  return set(kXactAbort, false) + std::string(statements) + restore(kXactAbort);
}

std::string HostSession::begin_if_none() {
  return "IF @@TRANCOUNT = 0 BEGIN TRANSACTION;\n";
}

std::string HostSession::commit() {
  return "COMMIT TRANSACTION;\n";
}

std::string HostSession::rollback_if_open() {
  return "IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\n";
}

std::string HostSession::save(std::string_view savepoint) {
  return "SAVE TRANSACTION " + bracketed(savepoint) + ";\n";
}

std::string HostSession::rollback_to(std::string_view savepoint) {
  return "ROLLBACK TRANSACTION " + bracketed(savepoint) + ";\n";
}

std::string HostSession::inside(std::string_view statements, std::string_view savepoint,
                                std::string_view before) const {
  std::string out = set(kXactAbort, false);
  out += before;
  out += guarded(save(savepoint), "");
  // An uncommittable transaction cannot go back to a savepoint: the server
  // rolls it back at the batch's end, and the flow finds it gone.
  out += guarded(statements, "IF XACT_STATE() = 1 " + rollback_to(savepoint));
  // They ran under OFF: only a host's ON is given back.
  return is_on(kXactAbort) ? out + restore(kXactAbort) : out;
}

std::string HostSession::framed(std::string_view statements, std::string_view savepoint,
                                bool after_failure, std::string_view before) const {
  if (in_transaction()) return inside(statements, savepoint, after_failure ? before : "");
  std::string out;
  if (after_failure) out = rollback_if_open() + std::string(before);
  out += set(kXactAbort, true) + own_transaction(statements);
  if (!is_on(kXactAbort)) out += restore(kXactAbort);
  return out;
}

std::string HostSession::guarded(std::string_view body, std::string_view undo) {
  std::string out = "BEGIN TRY\n";
  out += body;
  if (!out.empty() && out.back() != '\n') out += '\n';
  out += "END TRY\nBEGIN CATCH\n";
  out += undo;
  return out + "THROW;\nEND CATCH;\n";
}

std::string HostSession::own_transaction(std::string_view statements) {
  std::string body = "BEGIN TRANSACTION;\n";
  body += statements;
  if (body.back() != '\n') body += '\n';
  body += commit();
  return guarded(body, rollback_if_open());
}

std::string HostSession::select_rowcount() {
  return "SELECT @@ROWCOUNT AS " + bracketed(kRowcountColumn) + ";\n";
}

namespace {
// A temporary table: the session's own, gone with it.
constexpr std::string_view kProbe = HostSession::kIdentityProbeTable;
}  // namespace

std::string HostSession::identity_probe() {
  const std::string probe = bracketed(kProbe);
  // A table of that name the session already holds is not the probe's:
  // nothing after the refused CREATE may switch or drop it.
  return guarded("CREATE TABLE " + probe + " (" + bracketed("id") + " int IDENTITY);\n", "") +
         identity_insert({}, kProbe, true) + "\n" + identity_insert({}, kProbe, false) + "\n" +
         "DROP TABLE " + probe + ";\n";
}

std::string HostSession::identity_on_in(std::string_view message) {
  // A quote opens a name after a character that no name ends with, and
  // closes it before one that no name goes on with: a quote inside a name
  // stays in it.
  auto in_name = [](char c) { return g_ascii_isalnum(c) || c == '_' || (unsigned char)c >= 0x80; };
  for (size_t at = 0; (at = message.find('\'', at)) != std::string_view::npos;) {
    if (at > 0 && in_name(message[at - 1])) {
      ++at;
      continue;
    }
    size_t end = at + 1;
    while ((end = message.find('\'', end)) != std::string_view::npos && end + 1 < message.size() &&
           in_name(message[end + 1]))
      ++end;
    if (end == std::string_view::npos) break;
    std::string_view name = message.substr(at + 1, end - at - 1);
    at = end + 1;
    if (name.empty() || about_probe(name)) continue;
    // database.schema.table: the last two parts.
    const size_t last = name.rfind('.');
    if (last == std::string_view::npos || last == 0) return std::string(name);
    const size_t schema = name.rfind('.', last - 1);
    return std::string(schema == std::string_view::npos ? name : name.substr(schema + 1));
  }
  return {};
}

bool HostSession::about_probe(std::string_view message) {
  return message.find(kProbe) != std::string_view::npos;
}

int32_t HostSession::options_set_by(std::string_view text) {
  Scanner scanner(text);
  int32_t found = 0;
  bool after_set = false;
  for (Token token = scanner.next(); token.kind != Token::End; token = scanner.next()) {
    if (token.kind != Token::Word) {
      // A list of options goes on after its commas.
      if (!(after_set && token.kind == Token::Other && scanner.text_of(token) == ","))
        after_set = false;
      continue;
    }
    std::string word(scanner.text_of(token));
    for (char& c : word) c = g_ascii_toupper(c);
    if (word == "SET") {
      after_set = true;
      continue;
    }
    if (!after_set) continue;
    bool named = false;
    for (const auto& option : kNamed)
      if (word == option.name) {
        found |= option.option;
        named = true;
      }
    if (!named) after_set = false;
  }
  return with_null_default(found);
}

std::string HostSession::open_transaction_refusal(std::string_view flow) const {
  if (!in_transaction())
    return "The session on the target connection opens transactions implicitly "
           "(IMPLICIT_TRANSACTIONS ON), so what the " +
           std::string(flow) + " writes would stay in a transaction only the host ends: the " +
           std::string(flow) +
           " runs only outside a transaction, and nothing was sent. Turn IMPLICIT_TRANSACTIONS "
           "off first.";
  return "A transaction is open on the target connection (@@TRANCOUNT " +
         std::to_string(trancount_) + "): the " + std::string(flow) +
         " runs only outside a transaction, and nothing was sent. Commit or roll back the "
         "transaction first.";
}

std::string HostSession::unique_savepoint(std::string_view prefix) {
  static std::atomic<unsigned long long> next{0};
  // The prefix is the project's own; 12 characters are left for the number.
  return std::string(prefix.substr(0, 19)) + "_" + std::to_string(++next);
}

std::string HostSession::undo_batch(std::string_view savepoint) {
  return set(kXactAbort, false) + rollback_to(savepoint);
}

std::string HostSession::no_savepoints_text(std::string_view flow) {
  return "The transaction open on the target connection does not allow savepoints (a "
         "distributed transaction), and the " +
         std::string(flow) + " writes into a host's transaction only behind one: the " +
         std::string(flow) +
         " sent nothing into it, and the transaction and its work are as they were. Commit it "
         "first, or run the " +
         std::string(flow) + " outside it.";
}

std::string HostSession::transaction_lost_text(std::string_view flow) {
  return "The server rolled back the transaction that was open on the target connection, and "
         "with it everything the " +
         std::string(flow) + " had written in it; the " + std::string(flow) + " stopped there.";
}

}  // namespace tarvex::sql
