// The logging facade over a registered log manager, in private folders.
#include <glib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "brevane/foundation/logging_service.h"
#include "brevane/foundation/services.h"
#include "brevane/log/delegate_handler.h"
#include "brevane/log/log_manager.h"
#include "tests/brevane/log/log-test-support.h"
#include "tests/support/log-capture.h"

namespace {

using logtest::lines_of;
using logtest::list_dir;
using logtest::read_file;
using logtest::take;
// Short names for the two levels these tests pass as thresholds: at PLAIN the main log drops debug
// lines, and at DEBUG it keeps them.
constexpr auto PLAIN = TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_PLAIN;
constexpr auto DEBUG = TARVEX_BREVANE_CONTRACTS_LOG_LOG_LEVEL_DEBUG;

// Runs first: the order of the host's start-up steps.
TEST(LoggingServiceStartUp, ManagerMustBeRegisteredFirst) {
  // Empties the capture so that the emptiness check below sees only what the calls before
  // initialize report.
  tarvex::test::clear_captured_logs();
  logtest::TempDir dir;
  // The manager is still null only because nothing in this process has initialized the facade yet,
  // so this test relies on running before the fixture tests.
  ASSERT_EQ(tarvex_brevane_foundation_logging_service_get_manager(), nullptr);
  // Before initialize a log call writes nothing and reports nothing: a host
  // may use the libraries without the logging start-up.
  tarvex_brevane_foundation_logging_service_info(nullptr, "before initialize");
  // A call with a server identity and a shutdown with nothing started are also accepted without a
  // report.
  tarvex_brevane_foundation_logging_service_error("some-server", "before initialize: %d", 1);
  tarvex_brevane_foundation_logging_service_shutdown();
  EXPECT_TRUE(tarvex::test::captured_logs().empty());

  // The services exist but no log manager type is registered, so initialize cannot resolve one: it
  // reports a critical and leaves the manager null.
  tarvex_brevane_foundation_services_initialize();
  EXPECT_CRITICAL(
      tarvex_brevane_foundation_logging_service_initialize("app", PLAIN, dir.path().c_str(), 0),
      "null != s_Log_manager");
  EXPECT_EQ(tarvex_brevane_foundation_logging_service_get_manager(), nullptr);

  // Once the manager type is registered, initialize resolves a manager and opens the main log,
  // whose file name is the default identity "app" followed by "-000.log".
  tarvex_brevane_foundation_services_register_type(TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER,
                                                   TARVEX_BREVANE_SUPPORTS_LOG_TYPE_LOG_MANAGER);
  tarvex_brevane_foundation_logging_service_initialize("app", PLAIN, dir.path().c_str(), 0);
  EXPECT_NE(tarvex_brevane_foundation_logging_service_get_manager(), nullptr);
  EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"app-000.log"});
  tarvex_brevane_foundation_logging_service_shutdown();
  tarvex::test::drop_quiet_logs();
  EXPECT_TRUE(tarvex::test::captured_logs().empty());
}

// Each test builds its own FixedClock and TempDir, so every expected line carries the same
// timestamp and each test writes to a folder of its own.
class LoggingServiceTest : public tarvex::test::LogCaptureTest {
 protected:
  logtest::FixedClock clock_;
  logtest::TempDir dir_;

  // The service registry is process-wide, so the manager type is registered once for the suite,
  // and each test only initializes and shuts down the facade.
  static void SetUpTestSuite() {
    tarvex_brevane_foundation_services_initialize();
    tarvex_brevane_foundation_services_register_type(TARVEX_BREVANE_CONTRACTS_LOG_TYPE_ILOG_MANAGER,
                                                     TARVEX_BREVANE_SUPPORTS_LOG_TYPE_LOG_MANAGER);
  }
  // Each test starts at PLAIN; a test that needs another level calls start again, which
  // re-initializes the facade and keeps the same manager.
  void SetUp() override {
    LogCaptureTest::SetUp();
    start(PLAIN);
  }
  // Shutting down after each test means the next test's SetUp initializes the facade into its own
  // new folder.
  void TearDown() override {
    tarvex_brevane_foundation_logging_service_shutdown();
    LogCaptureTest::TearDown();
  }
  void start(TarvexBrevaneContractsLogLogLevel level) {
    tarvex_brevane_foundation_logging_service_initialize("app", level, dir_.path().c_str(), 0);
  }
  // Text of the main logger's file, read from this test's folder.
  std::string main_log() const { return read_file(dir_.file("app-000.log")); }
  // Opens the logger for uuid through the manager and reads its recent text; take turns the
  // returned string into a std::string, and the opened logger is unreferenced.
  static std::string server_log(const char* uuid) {
    auto* logger = tarvex_brevane_contracts_log_ilog_manager_open(
        tarvex_brevane_foundation_logging_service_get_manager(), uuid);
    std::string text = take(tarvex_brevane_contracts_log_ilogger_recent(logger, nullptr));
    g_object_unref(logger);
    return text;
  }
  // A server's own log shows up as one new "Tarvex-" entry in the system temp folder, so tests
  // compare this count before and after a call.
  static size_t temp_files() {
    size_t n = 0;
    for (const auto& f : list_dir(g_get_tmp_dir()))
      if (g_str_has_prefix(f.c_str(), "Tarvex-")) n++;
    return n;
  }
};

TEST_F(LoggingServiceTest, CallWithoutServerGoesToTheMainLogOnly) {
  size_t before = temp_files();
  // A null identity writes only to the main log, tagged [SYS][SYS], and adds no server file.
  tarvex_brevane_foundation_logging_service_info(nullptr, "SQL: %s", "select 1");
  EXPECT_EQ(main_log(), "20240105 09:30:07.042 [SYS][SYS][PLAIN] SQL: select 1\n");
  EXPECT_EQ(temp_files(), before);
  // The default identity is the main logger's: the same as none.
  tarvex_brevane_foundation_logging_service_info("app", "rows: %d", 3);
  EXPECT_EQ(lines_of(main_log()).back(), "20240105 09:30:07.042 [SYS][SYS][PLAIN] rows: 3");
  EXPECT_EQ(temp_files(), before);
}

TEST_F(LoggingServiceTest, CallWithServerGoesToBothLogs) {
  size_t before = temp_files();
  // A server identity adds exactly one temp file, tags the main line with [][] instead of
  // [SYS][SYS], and writes a time-only line to the server's own log.
  tarvex_brevane_foundation_logging_service_info("u2", "SQL: %s", "select 2");
  EXPECT_EQ(temp_files(), before + 1);
  EXPECT_EQ(main_log(), "20240105 09:30:07.042 [][][PLAIN] SQL: select 2\n");
  EXPECT_EQ(server_log("u2"), "09:30:07.042 SQL: select 2\n");
}

TEST_F(LoggingServiceTest, LevelsAndThresholds) {
  // Re-initializes into the same folder at DEBUG, so debug lines reach the main log.
  start(DEBUG);
  tarvex_brevane_foundation_logging_service_error(nullptr, "e%d", 1);
  tarvex_brevane_foundation_logging_service_critical(nullptr, "c%d", 2);
  tarvex_brevane_foundation_logging_service_warning(nullptr, "w%d", 3);
  tarvex_brevane_foundation_logging_service_message(nullptr, "m%d", 4);
  tarvex_brevane_foundation_logging_service_info(nullptr, "i%d", 5);
  tarvex_brevane_foundation_logging_service_debug(nullptr, "d%d", 6);
  tarvex_brevane_foundation_logging_service_debug("u9", "server debug");
  tarvex_brevane_foundation_logging_service_warning("u9", "server warning");
  // Error, critical and warning all come out as RISKY; message and info as PLAIN; debug as DEBUG.
  // Server calls are tagged [][] in the main log.
  const std::vector<std::string> expected = {
      "20240105 09:30:07.042 [SYS][SYS][RISKY] e1",
      "20240105 09:30:07.042 [SYS][SYS][RISKY] c2",
      "20240105 09:30:07.042 [SYS][SYS][RISKY] w3",
      "20240105 09:30:07.042 [SYS][SYS][PLAIN] m4",
      "20240105 09:30:07.042 [SYS][SYS][PLAIN] i5",
      "20240105 09:30:07.042 [SYS][SYS][DEBUG] d6",
      "20240105 09:30:07.042 [][][DEBUG] server debug",
      "20240105 09:30:07.042 [][][RISKY] server warning",
  };
  EXPECT_EQ(lines_of(main_log()), expected);
  // A server's own log takes RISKY and PLAIN lines only.
  EXPECT_EQ(server_log("u9"), "09:30:07.042 server warning\n");

  // At PLAIN the main log drops debug lines.
  logtest::TempDir other;
  // A second folder gives a log that holds only the lines written after this re-initialize at
  // PLAIN.
  tarvex_brevane_foundation_logging_service_initialize("app", PLAIN, other.path().c_str(), 0);
  tarvex_brevane_foundation_logging_service_debug(nullptr, "dropped");
  tarvex_brevane_foundation_logging_service_info(nullptr, "kept");
  EXPECT_EQ(read_file(other.file("app-000.log")), "20240105 09:30:07.042 [SYS][SYS][PLAIN] kept\n");
}

TEST_F(LoggingServiceTest, SecondInitializeKeepsTheManagerAndMovesTheMainLog) {
  auto* manager = tarvex_brevane_foundation_logging_service_get_manager();
  logtest::TempDir other;
  tarvex_brevane_foundation_logging_service_initialize("app", PLAIN, other.path().c_str(), 0);
  EXPECT_EQ(tarvex_brevane_foundation_logging_service_get_manager(), manager);
  tarvex_brevane_foundation_logging_service_info(nullptr, "to the new folder");
  EXPECT_EQ(read_file(other.file("app-000.log")),
            "20240105 09:30:07.042 [SYS][SYS][PLAIN] to the new folder\n");
  // The first folder's log stays empty because nothing was written to it before the move.
  EXPECT_EQ(main_log(), "");
}

TEST_F(LoggingServiceTest, AfterShutdownNothingIsWritten) {
  // TearDown shuts down again after this, so a second shutdown in a row has to be accepted.
  tarvex_brevane_foundation_logging_service_shutdown();
  tarvex_brevane_foundation_logging_service_info(nullptr, "lost");
  EXPECT_EQ(main_log(), "");
}

TEST_F(LoggingServiceTest, PreconditionsAreReported) {
  // Each precondition failure is reported as a critical, and none of the three calls writes a
  // line.
  EXPECT_CRITICAL(tarvex_brevane_foundation_logging_service_info(nullptr, nullptr),
                  "format != NULL");
  EXPECT_CRITICAL(tarvex_brevane_foundation_logging_service_initialize(nullptr, PLAIN, "x", 0),
                  "uuid_default != NULL");
  EXPECT_CRITICAL(tarvex_brevane_foundation_logging_service_initialize("x", PLAIN, nullptr, 0),
                  "log_file_dir != NULL");
  EXPECT_EQ(main_log(), "");
}

// Two threads at once: nothing lost, no line mixed with another.
TEST_F(LoggingServiceTest, ConcurrentCallersKeepWholeLines) {
  constexpr int kLines = 400;
  auto work = [](const char* uuid, const char* who) {
    for (int i = 0; i < kLines; i++)
      tarvex_brevane_foundation_logging_service_info(uuid, "%s line %04d %s", who, i,
                                                     "with some text after it");
  };
  // One thread logs with no identity and the other as server "u3", so their lines also differ in
  // their tags.
  std::thread a(work, nullptr, "alpha");
  std::thread b(work, "u3", "beta");
  a.join();
  b.join();
  auto lines = lines_of(main_log());
  // The exact count shows no line was lost. Matching each line against its writer's next expected
  // text shows that each line is whole and that each writer's lines stay in their own order.
  ASSERT_EQ(lines.size(), size_t(2 * kLines));
  int next_alpha = 0, next_beta = 0;
  for (const auto& line : lines) {
    char expected[128];
    if (line.find("alpha") != std::string::npos) {
      g_snprintf(expected, sizeof expected,
                 "20240105 09:30:07.042 [SYS][SYS][PLAIN] alpha line %04d with some text after it",
                 next_alpha++);
    } else {
      g_snprintf(expected, sizeof expected,
                 "20240105 09:30:07.042 [][][PLAIN] beta line %04d with some text after it",
                 next_beta++);
    }
    ASSERT_EQ(line, expected);
  }
  // The server's own log also received every one of the beta thread's lines.
  EXPECT_EQ(lines_of(server_log("u3")).size(), size_t(kLines));
}

// The host's callback logs through the facade on the main loop while a
// worker logs through it: neither waits on the other.
struct Delivery {
  // Stopped by on_line once wanted deliveries have been counted.
  GMainLoop* loop;
  // Atomic because the worker's counter is read in a format argument and in the stop check.
  std::atomic<int> worker_lines{0};
  int echoes = 0;
  // Total deliveries before the loop quits: one per worker line plus one echo each.
  int wanted;
};

void on_line(const gchar* line, gpointer data) {
  auto* d = static_cast<Delivery*>(data);
  // A worker line is answered by logging an echo as server "u4". That echo also goes to the main
  // logger, comes back through this callback and is counted as an echo. With 200 worker lines this
  // reaches 400 deliveries.
  if (std::string(line).find("worker") != std::string::npos) {
    d->worker_lines++;
    tarvex_brevane_foundation_logging_service_info("u4", "echo %d", d->worker_lines.load());
  } else {
    d->echoes++;
  }
  if (d->worker_lines + d->echoes >= d->wanted) g_main_loop_quit(d->loop);
}

TEST_F(LoggingServiceTest, CallbackThatLogsDoesNotDeadlockWithAWorker) {
  // The delegate handler is attached to the main logger, so every line written to the main log is
  // passed to on_line.
  auto* handler = tarvex_brevane_supports_log_delegate_handler_new();
  auto* main = tarvex_brevane_contracts_log_ilog_manager_get_main(
      tarvex_brevane_foundation_logging_service_get_manager());
  tarvex_brevane_contracts_log_ilogger_append_handler(
      main, TARVEX_BREVANE_CONTRACTS_LOG_ILOG_HANDLER(handler));
  constexpr int kLines = 200;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  Delivery d{loop, {0}, 0, 2 * kLines};
  // The callback and its data are set before the worker starts, so no worker line arrives without
  // them.
  tarvex_brevane_supports_log_delegate_handler_initialize(handler, on_line, &d);
  std::thread worker([] {
    for (int i = 0; i < kLines; i++)
      tarvex_brevane_foundation_logging_service_info(nullptr, "worker %d", i);
  });
  // A 60-second guard quits the loop if deliveries stop, so a deadlock shows up as wrong counts
  // instead of a hung test.
  guint guard = g_timeout_add_seconds(
      60,
      +[](gpointer l) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(l));
        return G_SOURCE_REMOVE;
      },
      loop);
  g_main_loop_run(loop);
  worker.join();
  EXPECT_EQ(d.worker_lines.load(), kLines);
  EXPECT_EQ(d.echoes, kLines);
  // The guard is removed only if the loop quit on the count. After a timeout the source has
  // already removed itself by returning G_SOURCE_REMOVE.
  if (d.worker_lines + d.echoes >= d.wanted) g_source_remove(guard);
  // The handler is detached and closed before its last reference is dropped.
  tarvex_brevane_contracts_log_ilogger_delete_handler(
      main, TARVEX_BREVANE_CONTRACTS_LOG_ILOG_HANDLER(handler));
  tarvex_brevane_contracts_log_ilog_handler_close(
      TARVEX_BREVANE_CONTRACTS_LOG_ILOG_HANDLER(handler));
  g_object_unref(handler);
  g_main_loop_unref(loop);
  // The main log holds the 200 worker lines and the 200 echoes.
  EXPECT_EQ(lines_of(main_log()).size(), size_t(2 * kLines));
}

TEST(LoggingServiceType, ReferenceCountedWithoutObjectBase) {
  auto* service = tarvex_brevane_foundation_logging_service_new();
  EXPECT_STREQ(g_type_name(G_TYPE_FROM_INSTANCE(service)), "TarvexBrevaneFoundationLoggingService");
  // The service keeps its own ref_count field instead of deriving from GObject; ref returns the
  // same pointer and raises the count to 2.
  EXPECT_EQ(service->ref_count, 1);
  EXPECT_EQ(tarvex_brevane_foundation_logging_service_ref(service), service);
  EXPECT_EQ(service->ref_count, 2);
  tarvex_brevane_foundation_logging_service_unref(service);
  GValue value = G_VALUE_INIT;
  g_value_init(&value, TARVEX_BREVANE_FOUNDATION_TYPE_LOGGING_SERVICE);
  // take moves the test's remaining reference into the GValue, and g_value_unset releases it, so
  // no unref follows.
  tarvex_brevane_foundation_value_take_logging_service(&value, service);
  EXPECT_EQ(tarvex_brevane_foundation_value_get_logging_service(&value), service);
  g_value_unset(&value);
}

}  // namespace
