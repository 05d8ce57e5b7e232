// Where an exported text goes: kept whole, or written to a file that is
// replaced only by a complete new one. Shared by the table exports and the
// data dictionaries.
//
// Not installed, not part of the API.
#pragma once

#include <gio/gio.h>

#include <string>
#include <string_view>

#include "brevane/contracts/iexporter.h"

namespace tarvex::data {

// Writes a whole text to a file, replacing it as an ExportSink does.
bool write_file(const char* filename, std::string_view text, GError** error);

// Where an export's text goes as it is made: kept whole (for an export to
// text), or written to a file in large pieces as it grows, so an export to
// a file holds about one piece whatever the file's size.
class ExportSink {
 public:
  static constexpr size_t kChunk = 1 << 20;

  ExportSink();  // keeps the whole text
  // Replaces the file (a link's target) by a complete new one: the text
  // goes to a hidden file beside it, made at the first write and moved
  // over the name only by finish. An export that fails leaves the older
  // file, or the lack of one, as it was, and no file of its own.
  explicit ExportSink(const char* filename);
  ~ExportSink();
  ExportSink(const ExportSink&) = delete;
  ExportSink& operator=(const ExportSink&) = delete;

  // The text not yet written; append to it.
  std::string& out() { return out_; }
  // Writes the text held once it fills a piece; false once a write failed.
  bool written() { return !to_file_ || out_.size() < kChunk || write(); }
  // Hands progress the text appended since `start` (a row), ended in place
  // for the call.
  void progress(TarvexBrevaneContractsDataExportProgressFunc report, guint total, guint position,
                size_t start, gpointer target) {
    out_.push_back('\0');
    report(total, position, out_.c_str() + start, target);
    out_.pop_back();
  }
  // Ends an export that succeeded: the rest written, the new file synced
  // (when it replaces one) and moved in place.
  bool finish(GError** error);
  // The error of a failed write, taken (null when none failed).
  GError* take_failure();

 private:
  bool open();
  bool write();
  // Records the failure of a call (errno `code`) and drops the new file.
  bool fail(int code);
  void discard();

  std::string out_;
  bool to_file_ = false;
  std::string target_;
  std::string temporary_;  // the new file while it is written
  int fd_ = -1;
  bool existed_ = false;
  GError* failure_ = nullptr;
};

}  // namespace tarvex::data
