/*
 * Builds the SQL text of a table's data patch: changes first, then new rows in INSERT statements
 * of at most kInsertRowsMax rows, with the identity switch around them. append() is the one writer
 * behind text(), DataPatch::batch() and PatchRun::batch(). The batch forms hand that text to
 * HostSession::framed() for its transaction framing. PatchRun numbers rows across borrowed patches
 * by each patch's first row, found by binary search, and splits a range at table borders. reset()
 * builds what a refused batch may leave open or on.
 */
#include "brevane/sql/data-patch-private.h"

#include <algorithm>

namespace tarvex::sql {

DataPatch::DataPatch(std::string_view schema, std::string_view table,
                     const std::vector<std::string>& columns)
    : schema_(schema), table_(table), inserts_(schema, table, columns) {}

std::string DataPatch::identity_switch(bool on) const {
  return identity_insert(schema_, table_, on) + "\n";
}

void DataPatch::add_change(Kind kind, std::string statement, std::string key) {
  changes_.push_back({kind, std::move(statement), std::move(key)});
}

void DataPatch::add_row(const std::vector<std::string>& literals, std::string key) {
  // Bytes the row adds inside an INSERT: each literal plus 2 for its separator, plus 4; literals
  // "1" and "'a'" give 4 + 3 + 5 = 12.
  size_t size = 4;  // "(", ")", ",\n"
  for (const auto& literal : literals) size += literal.size() + 2;
  inserts_.add_row(literals);
  keys_.push_back(std::move(key));
  sizes_.push_back(size);
}

DataPatch::Kind DataPatch::kind(size_t row) const {
  return row < changes_.size() ? changes_[row].kind : Kind::insert;
}

const std::string& DataPatch::key(size_t row) const {
  return row < changes_.size() ? changes_[row].key : keys_[row - changes_.size()];
}

size_t DataPatch::size(size_t row) const {
  // A change is followed by its count in a counted batch.
  static const size_t counted = HostSession::select_rowcount().size();
  // A change costs its statement, its newline and the rowcount select that follows it in a counted
  // batch; that select's length is computed once, on the first call.
  return row < changes_.size() ? changes_[row].statement.size() + 1 + counted
                               : sizes_[row - changes_.size()];
}

void DataPatch::append(std::string& out, size_t begin, size_t end, std::vector<Counted>* counted,
                       size_t first_row) const {
  // Right after its statement, so that nothing else's count stands there.
  auto count = [&](size_t row, size_t rows, Kind kind) {
    if (!counted) return;
    out += HostSession::select_rowcount();
    counted->push_back({first_row + row, rows, int(kind)});
  };
  const size_t changes = changes_.size();
  // Changes fill rows [0, changes), so the min keeps this loop off the new rows.
  for (size_t r = begin; r < std::min(end, changes); ++r) {
    out += changes_[r].statement;
    out += '\n';
    count(r, 1, changes_[r].kind);
  }
  // Maps the range onto new-row indices, clamped at zero: begin 1 and end 5 with 3 changes give
  // new rows [0, 2).
  const size_t first = std::max(begin, changes) - changes;
  const size_t last = std::max(end, changes) - changes;
  // With no new rows in range, no identity switch is written.
  if (first >= last) return;
  if (identity_) out += identity_switch(true);
  // Each INSERT gets one count for all of its rows, so a Counted entry may cover up to
  // kInsertRowsMax rows.
  for (size_t r = first; r < last; r += kInsertRowsMax) {
    const size_t rows = std::min(kInsertRowsMax, last - r);
    out += inserts_.statement(r, rows);
    out += '\n';
    count(changes + r, rows, Kind::insert);
  }
  if (identity_) out += identity_switch(false);
}

std::string DataPatch::text() const {
  std::string out;
  append(out, 0, rows());
  return out;
}

namespace {

std::string identity_off(const DataPatch& patch) {
  return patch.switches_identity() ? patch.identity_switch(false) : std::string();
}

// What refused batches may leave undone, open or on (see DataPatch::reset());
// `identity_off`: the switches to turn off.
std::string reset_text(const std::string& identity_off, const HostSession& host) {
  std::string out;
  // Inside the host's transaction nothing is rolled back; only XACT_ABORT is turned off.
  if (host.in_transaction()) {
    out = HostSession::set(kXactAbort, false);
  } else {
    out = HostSession::rollback_if_open();
  }
  out += identity_off;
  // Inside the host's transaction XACT_ABORT is OFF by now.
  if (host.in_transaction() && !host.is_on(kXactAbort)) return out;
  // Outside a host transaction the host's XACT_ABORT is given back whatever its value.
  return out + host.restore(kXactAbort);
}

}  // namespace

std::string DataPatch::batch(size_t begin, size_t end, const HostSession& host, bool after_refusal,
                             std::string_view savepoint, std::vector<Counted>* counted) const {
  std::string out;
  append(out, begin, std::min(end, rows()), counted);
  return host.framed(out, savepoint, after_refusal);
}

std::string DataPatch::reset(const HostSession& host) const {
  return reset_text(identity_off(*this), host);
}

void PatchRun::add(const DataPatch& patch) {
  // Skipping empty patches keeps first_ strictly increasing, which patch_of() needs.
  if (patch.empty()) return;
  patches_.push_back(&patch);
  first_.push_back(rows_);
  rows_ += patch.rows();
}

size_t PatchRun::patch_of(size_t row) const {
  // upper_bound finds the first patch starting after `row`, and the one before it owns the row:
  // with first_ {0, 3, 5}, row 4 gives 2 - 1 = 1.
  return size_t(std::upper_bound(first_.begin(), first_.end(), row) - first_.begin()) - 1;
}

std::string PatchRun::batch(size_t begin, size_t end, const HostSession& host, bool after_refusal,
                            std::string_view savepoint, std::vector<Counted>* counted) const {
  std::string out;
  end = std::min(end, rows_);
  for (size_t row = begin; row < end;) {
    const size_t index = patch_of(row);
    // Stops at the range's end or this patch's last row. append() takes patch-local rows, while
    // `counted` keeps run numbering through first_[index].
    const size_t stop = std::min(end, first_[index] + patches_[index]->rows());
    patches_[index]->append(out, row - first_[index], stop - first_[index], counted, first_[index]);
    row = stop;
  }
  // A refused batch may have ended with one table's identity switch on:
  // another table's cannot go on while it is.
  std::string cleanup;
  if (after_refusal && patches_.size() > 1)
    for (const DataPatch* patch : patches_) cleanup += identity_off(*patch);
  return host.framed(out, savepoint, after_refusal, cleanup);
}

std::string PatchRun::reset(const HostSession& host) const {
  std::string off;
  // Every patch's switch goes in, since any of them may have been left on.
  for (const DataPatch* patch : patches_) off += identity_off(*patch);
  return reset_text(off, host);
}

}  // namespace tarvex::sql
