// The file writer shared by the exports and the data dictionaries: a file
// is replaced only by a complete new one.
#include <glib/gi18n-lib.h>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "brevane/data/export-sink-private.h"
#include "common/tarvex-gobject-private.h"

namespace tarvex::data {

bool write_file(const char* filename, std::string_view text, GError** error) {
  ExportSink sink(filename);
  sink.out().assign(text);
  return sink.finish(error);
}

namespace {

// The error of a failed file call, naming the file.
GError* file_error(const std::string& filename, int code) {
  GUniqueStr display(g_filename_display_name(filename.c_str()));
  return g_error_new(G_IO_ERROR, g_io_error_from_errno(code), _("could not write “%s”: %s"),
                     display.get(), g_strerror(code));
}

}  // namespace

ExportSink::ExportSink() = default;

ExportSink::ExportSink(const char* filename) : to_file_(true), target_(filename) {
  out_.reserve(kChunk + (kChunk >> 2));
}

ExportSink::~ExportSink() {
  discard();
  if (failure_) g_error_free(failure_);
}

void ExportSink::discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

bool ExportSink::fail(int code) {
  if (!failure_) failure_ = file_error(target_, code);
  discard();
  return false;
}

// The file that takes the text is made beside the one it replaces (a
// link's target), so that a rename puts it in place whole; it takes the
// older file's permissions and owner.
bool ExportSink::open() {
  struct stat st;
  if (lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(target_.c_str(), nullptr)) {
      target_ = real;
      free(real);
    }
  }
  existed_ = stat(target_.c_str(), &st) == 0;
  if (existed_ && S_ISDIR(st.st_mode)) return fail(EISDIR);
  if (existed_ && !S_ISREG(st.st_mode)) {
    GUniqueStr display(g_filename_display_name(target_.c_str()));
    failure_ = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_REGULAR_FILE,
                           _("could not write “%s”: it is not a regular file"), display.get());
    return false;
  }
  GUniqueStr folder(g_path_get_dirname(target_.c_str()));
  GUniqueStr base(g_path_get_basename(target_.c_str()));
  std::string name = base.get();
  // Room for the marks within a name's 255 bytes.
  if (name.size() > 200) name.resize(200);
  std::string pattern = std::string(folder.get()) + G_DIR_SEPARATOR_S "." + name + ".XXXXXX";
  int fd = g_mkstemp_full(pattern.data(), O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return fail(errno);
  fd_ = fd;
  temporary_ = pattern;
  if (existed_) {
    if (fchmod(fd_, st.st_mode & 07777) != 0) return fail(errno);
    // Only a privileged process may give the file away: else the writer
    // owns it, in the older file's group where it may.
    if (fchown(fd_, st.st_uid, st.st_gid) != 0) {
      int kept = fchown(fd_, uid_t(-1), st.st_gid);
      (void)kept;
    }
  }
  return true;
}

bool ExportSink::write() {
  if (failure_) return false;
  if (fd_ < 0 && !open()) return false;
  const char* p = out_.data();
  size_t left = out_.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
    p += n;
    left -= size_t(n);
  }
  out_.clear();
  return true;
}

bool ExportSink::finish(GError** error) {
  if (!to_file_) return true;
  // The older file is replaced only once the new one is on the disk whole.
  bool ok = write() && (!existed_ || fsync(fd_) == 0 || fail(errno));
  if (ok) {
    int rc = close(fd_);
    fd_ = -1;
    ok = (rc == 0 || fail(errno)) &&
         (rename(temporary_.c_str(), target_.c_str()) == 0 || fail(errno));
  }
  if (!ok) {
    g_propagate_error(error, take_failure());
    return false;
  }
  temporary_.clear();
  return true;
}

GError* ExportSink::take_failure() {
  GError* failure = failure_;
  failure_ = nullptr;
  return failure;
}

}  // namespace tarvex::data
