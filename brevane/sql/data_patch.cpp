#include "brevane/sql/data-patch-private.h"

#include <algorithm>

namespace tarvex::sql {

DataPatch::DataPatch(std::string_view schema, std::string_view table,
                     const std::vector<std::string>& columns)
    : table_(bracketed_qualified(schema, table)), inserts_(schema, table, columns) {}

void DataPatch::add_change(Kind kind, std::string statement, std::string key) {
  changes_.push_back({kind, std::move(statement), std::move(key)});
}

void DataPatch::add_row(const std::vector<std::string>& literals, std::string key) {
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
  return row < changes_.size() ? changes_[row].statement.size() + 1 : sizes_[row - changes_.size()];
}

void DataPatch::append(std::string& out, size_t begin, size_t end) const {
  const size_t changes = changes_.size();
  for (size_t r = begin; r < std::min(end, changes); ++r) {
    out += changes_[r].statement;
    out += '\n';
  }
  const size_t first = std::max(begin, changes) - changes;
  const size_t last = std::max(end, changes) - changes;
  if (first >= last) return;
  const std::string switch_on = "SET IDENTITY_INSERT " + table_ + " ON;\n";
  if (identity_) out += switch_on;
  for (size_t r = first; r < last; r += kInsertRowsMax) {
    out += inserts_.statement(r, std::min(kInsertRowsMax, last - r));
    out += '\n';
  }
  if (identity_) out += "SET IDENTITY_INSERT " + table_ + " OFF;\n";
}

std::string DataPatch::text() const {
  std::string out;
  append(out, 0, rows());
  return out;
}

std::string DataPatch::batch(size_t begin, size_t end, const HostSession& host,
                             bool after_refusal) const {
  std::string out;
  if (host.in_transaction()) {
    append(out, begin, std::min(end, rows()));
    return host.inside(out, kSavepoint,
                       after_refusal ? HostSession::rollback_to(kSavepoint) : std::string());
  }
  // A batch cut short without its rollback (a timeout, an error that ends
  // the batch alone) may have left its transaction open.
  if (after_refusal) out = "IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\n";
  out += HostSession::set(kXactAbort, true) + "BEGIN TRANSACTION;\n";
  append(out, begin, std::min(end, rows()));
  out += "COMMIT TRANSACTION;\n";
  if (!host.is_on(kXactAbort)) out += host.restore(kXactAbort);
  return out;
}

std::string DataPatch::reset(const HostSession& host, bool after_refusal) const {
  std::string out;
  if (host.in_transaction()) {
    out = HostSession::set(kXactAbort, false);
    if (after_refusal) out += HostSession::rollback_to(kSavepoint);
  } else {
    out = "IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\n";
  }
  if (identity_ && !keys_.empty()) out += "SET IDENTITY_INSERT " + table_ + " OFF;\n";
  // Inside the host's transaction XACT_ABORT is OFF by now.
  if (host.in_transaction() && !host.is_on(kXactAbort)) return out;
  return out + host.restore(kXactAbort);
}

}  // namespace tarvex::sql
