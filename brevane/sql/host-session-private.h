// The host's session as a flow finds it on a SQL Server connection, and the
// statements that give it back: a flow reads @@TRANCOUNT and @@OPTIONS once
// as it starts (select_items() in a SELECT it sends anyway, or read_batch()
// alone), builds a HostSession of the two values, and sets back only what
// it changed, to the values read, never to assumed ones:
//
//   HostSession host(trancount, options);
//   if (host.in_transaction()) ...         // the host's: savepoints, never COMMIT
//   batch = HostSession::set(kXactAbort, false) + ... + host.restore(kXactAbort);
//
// Not installed, not part of the API.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex::sql {

// The bits of @@OPTIONS of the settings a flow may change.
enum SessionOption : int32_t {
  kImplicitTransactions = 2,
  kAnsiWarnings = 8,
  kAnsiPadding = 16,
  kAnsiNulls = 32,
  kArithAbort = 64,
  kQuotedIdentifier = 256,
  kAnsiNullDfltOn = 1024,
  kAnsiNullDfltOff = 2048,
  kConcatNullYieldsNull = 4096,
  kNumericRoundAbort = 8192,
  kXactAbort = 16384,
};

// Every option above.
constexpr int32_t kSessionOptions = kImplicitTransactions | kAnsiWarnings | kAnsiPadding |
                                    kAnsiNulls | kArithAbort | kQuotedIdentifier | kAnsiNullDfltOn |
                                    kAnsiNullDfltOff | kConcatNullYieldsNull | kNumericRoundAbort |
                                    kXactAbort;

// ANSI_NULL_DFLT_ON and ANSI_NULL_DFLT_OFF are never both ON: setting one
// ON sets the other OFF, so a statement that sets either may change both.
constexpr int32_t kAnsiNullDefault = kAnsiNullDfltOn | kAnsiNullDfltOff;

// The options the project's login turns ON, and those it turns OFF: a
// flow's writing batches run under them, so that a value too long for its
// column is refused (ANSI_WARNINGS), never cut, whatever the host set.
constexpr int32_t kLoginOn = kAnsiNulls | kAnsiPadding | kAnsiWarnings | kArithAbort |
                             kConcatNullYieldsNull | kQuotedIdentifier | kAnsiNullDfltOn;
constexpr int32_t kLoginOff = kNumericRoundAbort;

class HostSession {
 public:
  // Two int columns, @@TRANCOUNT then @@OPTIONS, to stand in a select list.
  static std::string select_items();
  // The batch that reads them alone: one row of those two columns.
  static std::string read_batch();

  HostSession() = default;
  HostSession(int trancount, int32_t options) : trancount_(trancount), options_(options) {}

  int trancount() const { return trancount_; }
  int32_t options() const { return options_; }
  // The host has a transaction open: only the host may end it.
  bool in_transaction() const { return trancount_ > 0; }
  // Outside a transaction, the session's next table access would open one
  // (IMPLICIT_TRANSACTIONS ON) that only the host would end.
  bool opens_implicitly() const { return !in_transaction() && is_on(kImplicitTransactions); }
  bool is_on(SessionOption option) const { return (options_ & option) != 0; }

  // The SET statements that give each option of `changed` (bits of
  // SessionOption) the value the host had, one a line, ending with ";";
  // empty for none. Either of kAnsiNullDefault gives back both.
  std::string restore(int32_t changed) const;
  // The SET statements that turn the options of `options` ON or OFF.
  static std::string set(int32_t options, bool on);
  // The options (bits of SessionOption) the host has otherwise than the
  // project's login sets them.
  int32_t off_login() const { return (~options_ & kLoginOn) | (options_ & kLoginOff); }
  // The SET statements that give the options of `options` (bits of
  // kLoginOn and kLoginOff) the login's values; empty for none.
  static std::string set_login(int32_t options);

  // `statements` under XACT_ABORT off when the host has it on, and the
  // host's ON given back after them: a refusal among them then ends
  // neither the batch nor anything of the host's.
  std::string without_xact_abort(std::string_view statements) const;

  // A flow's own transaction: begun where none is open (a batch sent
  // again after a refusal opens none twice), committed, and rolled back
  // where one is still open (the server may have ended it).
  static std::string begin_if_none();
  static std::string commit();
  static std::string rollback_if_open();

  // A savepoint inside the host's transaction, and the rollback to it that
  // leaves that transaction open.
  static std::string save(std::string_view savepoint);
  static std::string rollback_to(std::string_view savepoint);

  // `statements` as a batch that stays inside the host's transaction,
  // under XACT_ABORT off from its first statement, so that nothing of it
  // (the savepoint, `before`, the statements) ends the host's transaction
  // by failing: `before` first (what an earlier refusal left on, to turn
  // off), then the savepoint `savepoint` in a TRY of its own whose CATCH
  // ends the batch (THROW), so that should the host's transaction be gone
  // (628) or refuse savepoints (627, a distributed one) nothing is written
  // outside it; then the statements as guarded() runs them: any error
  // among them (a trigger's RAISERROR too, which lets a batch go on) rolls
  // back to the savepoint while the transaction may still commit and ends
  // the batch with that error. XACT_ABORT is then given the host's value.
  std::string inside(std::string_view statements, std::string_view savepoint,
                     std::string_view before = {}) const;
  // `statements` as a flow's batch that goes in whole or not at all, as it
  // stands in this session: inside the host's transaction as inside()
  // frames it; outside one in a transaction of their own
  // (own_transaction()) under XACT_ABORT on, so that an attention (a query
  // timeout) rolls it back as well, then XACT_ABORT as the host had it.
  // `after_failure`: the flow's last batch failed, and may have left its
  // transaction open (an error no CATCH sees, such as a name that no
  // longer binds, ends a batch without its rollback): outside the host's
  // transaction it is rolled back first. `before` goes ahead of the
  // statements after a failure.
  std::string framed(std::string_view statements, std::string_view savepoint, bool after_failure,
                     std::string_view before = {}) const;

  // `statements` in a transaction of their own that commits only when none
  // of them met an error: an error the server lets a batch survive (a
  // trigger's RAISERROR without ROLLBACK) rolls it back as well, and the
  // batch ends with that error (THROW), so that a batch reported refused
  // wrote nothing. For a session without a transaction of the host's.
  static std::string own_transaction(std::string_view statements);
  // `body` inside TRY; in CATCH `undo`, then THROW, which sends the error
  // on and ends the batch.
  static std::string guarded(std::string_view body, std::string_view undo);
  // Gives the row count of the statement before it as a one-row result of
  // one int column: a result set arrives under NOCOUNT, and after the
  // result sets and counts of the statement's triggers.
  static std::string select_rowcount();
  // The name of its column.
  static constexpr const char* kRowcountColumn = "rows";

  // Statements that find which table of the session has IDENTITY_INSERT
  // on without changing it: they switch a temporary table of their own
  // on and off, which the server refuses (kIdentityInsertElsewhere) naming
  // that table. When the probe's table cannot be made, the batch ends
  // there with the server's error, before any statement after it.
  static std::string identity_probe();
  // The probe's own temporary table.
  static constexpr std::string_view kIdentityProbeTable = "#tarvex_identity_probe";
  // The error a table's IDENTITY_INSERT is refused with while another
  // table of the session has it on; its text quotes both tables' names,
  // in the session's language.
  static constexpr int kIdentityInsertElsewhere = 8107;
  // The table ("schema.table") the probe's kIdentityInsertElsewhere text
  // `message` names as the one whose IDENTITY_INSERT is on: the name it
  // quotes that is not the probe's own table. Read from the quoted names
  // alone, whatever the language; empty when it quotes no other.
  static std::string identity_on_in(std::string_view message);
  // Whether a message is about the probe's own table.
  static bool about_probe(std::string_view message);

  // The options (bits of SessionOption) that a SET statement of `text`
  // turns ON or OFF (both of kAnsiNullDefault for either); literals,
  // comments and quoted names are passed over.
  static int32_t options_set_by(std::string_view text);

  // The error text of a flow that runs only outside a transaction, when
  // the host has one open or the session opens them implicitly: nothing
  // was sent.
  std::string open_transaction_refusal(std::string_view flow) const;

  // A savepoint name no other batch of this process uses (at most 32
  // characters, as SQL Server takes them), so that a rollback to it never
  // reaches back to another batch's savepoint of the same name.
  static std::string unique_savepoint(std::string_view prefix);
  // The batch that undoes, inside the host's transaction, what a refused
  // batch wrote after its savepoint. It runs with XACT_ABORT off: a batch
  // the server refused before running it set no savepoint, and the
  // rollback's error (6401) must then end nothing of the host's.
  static std::string undo_batch(std::string_view savepoint);
  // The error a savepoint is refused with in a transaction that does not
  // allow them (a distributed transaction).
  static constexpr int kSavepointRefused = 627;
  // The error a savepoint is refused with when no transaction is open: the
  // server ended the one the batch was meant for.
  static constexpr int kNoTransaction = 628;
  // The error text when the host's transaction refused the flow's
  // savepoint: the flow sent nothing into it.
  static std::string no_savepoints_text(std::string_view flow);
  // The error text when the host's transaction, open as the flow started,
  // is gone: the server rolled it back, with every statement of the flow
  // before it.
  static std::string transaction_lost_text(std::string_view flow);

 private:
  int trancount_ = 0;
  int32_t options_ = 0;
};

}  // namespace tarvex::sql
