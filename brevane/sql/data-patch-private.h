// The data patch of one table as its statements: the UPDATE and DELETE of
// one row each, then the new rows, with what names each row. Written whole
// (the script a user sees) or a range of its rows at a time, as a batch
// that goes in whole or not at all, so that a sender can bound its batches
// and find the rows the server refuses.
//
// Not installed, not part of the API.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/sql/host-session-private.h"
#include "brevane/sql/sql-text-private.h"

namespace tarvex::sql {

// A statement of a counted batch (see DataPatch::batch()): the rows it
// writes, [first, first + rows), numbered as the batch's caller numbers
// them, and what it does to them. Its count is the batch's next result
// that contracts::counted_rows() takes.
struct Counted {
  size_t first = 0;
  size_t rows = 0;
  int kind = 0;  // a DataPatch::Kind
};

class DataPatch {
 public:
  enum class Kind { insert, update, remove };

  // Rows of `columns` of [schema].[table] ([table] when the schema is empty).
  DataPatch(std::string_view schema, std::string_view table,
            const std::vector<std::string>& columns);

  // One UPDATE or DELETE statement (ending with ";"), named by `key`
  // ("[id] = 3").
  void add_change(Kind kind, std::string statement, std::string key);
  // One new row: a literal per column; `key` names it.
  void add_row(const std::vector<std::string>& literals, std::string key);
  // New rows need the identity switch.
  void set_identity(bool on) { identity_ = on; }

  // Rows are numbered changes first, then new rows, in the order added.
  size_t rows() const { return changes_.size() + keys_.size(); }
  bool empty() const { return rows() == 0; }
  Kind kind(size_t row) const;
  const std::string& key(size_t row) const;
  // The bytes row `row` adds to a batch.
  size_t size(size_t row) const;

  // The whole patch as a script: the changes, one a line, then the new
  // rows in INSERT statements of at most kInsertRowsMax rows, between the
  // identity switch when it is needed.
  std::string text() const;
  // The rows [begin, end) as one batch that goes in whole or not at all,
  // as it stands in the host's session `host` (read as the run started):
  // - without a host transaction, in a transaction of its own with
  //   XACT_ABORT on, so that a refused statement or an attention ends the
  //   batch and rolls back its transaction (HostSession::own_transaction:
  //   also an error that lets the batch go on, such as a trigger's
  //   RAISERROR); XACT_ABORT is given the host's value after it;
  // - inside the host's transaction, under the batch's own savepoint
  //   `savepoint` with XACT_ABORT off (an error rolls back nothing of the
  //   host's; its CATCH rolls back to `savepoint`), set back to the host's
  //   value at its end; the sender undoes a refused batch with
  //   HostSession::undo_batch(savepoint) before anything else, for an error
  //   no CATCH sees (a name a statement cannot bind ends the batch). A
  //   refused savepoint ends the batch there (HostSession::inside()).
  // (HostSession::framed().)
  // The identity switch is on around the new rows and off again after
  // them; `after_refusal` turns off first what a refused batch left on.
  // With `counted`, each statement is followed by the server's count of
  // it, and `counted` gets what each statement writes, in their order.
  std::string batch(size_t begin, size_t end, const HostSession& host = HostSession(),
                    bool after_refusal = false, std::string_view savepoint = kSavepoint,
                    std::vector<Counted>* counted = nullptr) const;
  // What a refused batch may leave open or on for the session, to end:
  // the rollback of its transaction (outside the host's), XACT_ABORT as
  // the host had it, the identity switch off.
  std::string reset(const HostSession& host = HostSession()) const;

  // What the savepoints of the batches inside a host's transaction are
  // named after (HostSession::unique_savepoint).
  static constexpr const char* kSavepoint = "tarvex_data_patch";

  // The statements of rows [begin, end), as batch() frames them; with
  // `counted`, each followed by its count and noted there with its rows
  // numbered from `first` for the patch's row 0.
  void append(std::string& out, size_t begin, size_t end, std::vector<Counted>* counted = nullptr,
              size_t first = 0) const;
  // Whether the identity switch may be left on after a refused batch.
  bool switches_identity() const { return identity_ && !keys_.empty(); }
  // The identity switch of the table, on or off, with its line break.
  std::string identity_switch(bool on) const;

 private:
  std::string schema_, table_;
  struct Change {
    Kind kind;
    std::string statement, key;
  };
  std::vector<Change> changes_;
  InsertWriter inserts_;
  std::vector<std::string> keys_;
  std::vector<size_t> sizes_;
  bool identity_ = false;
};

// The patches of several tables sent as one: their rows numbered in the
// order the patches were added, each patch's in its own order, and batches
// that may hold rows of several tables, framed as DataPatch::batch() frames
// one table's.
class PatchRun {
 public:
  // `patch` is borrowed: it must outlive the run. An empty one is passed
  // over (it is given no number).
  void add(const DataPatch& patch);

  size_t rows() const { return rows_; }
  // The patch that row `row` belongs to (its number in the order added),
  // and its row there.
  size_t patch_of(size_t row) const;
  size_t row_in(size_t row) const { return row - first_[patch_of(row)]; }
  const DataPatch& patch(size_t index) const { return *patches_[index]; }
  size_t size(size_t row) const { return patch(patch_of(row)).size(row_in(row)); }

  // Rows of `counted` are numbered as the run numbers them.
  std::string batch(size_t begin, size_t end, const HostSession& host = HostSession(),
                    bool after_refusal = false, std::string_view savepoint = DataPatch::kSavepoint,
                    std::vector<Counted>* counted = nullptr) const;
  // As DataPatch::reset(), for every table of the run.
  std::string reset(const HostSession& host = HostSession()) const;

 private:
  std::vector<const DataPatch*> patches_;
  std::vector<size_t> first_;
  size_t rows_ = 0;
};

}  // namespace tarvex::sql
