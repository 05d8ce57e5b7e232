// The C host of examples/c-host, built from its one source file, run as a
// GNOME test suite or a strict host runs programs: with GLib's warnings
// made fatal. A refused login, a statement the server refuses and a normal
// run each end with the program's own exit status, and standard error holds
// only what the program itself prints.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/examples/standalone-server.h"
#include "tests/support/log-capture.h"

namespace tarvex::test {
namespace {

std::string env(const char* name) {
  const char* value = g_getenv(name);
  return value ? value : "";
}

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not exit (a signal)
  int signal = 0;
  std::string out, err;
};

// The example with `args`, under G_DEBUG=fatal-warnings and without the
// debug output a developer may have asked for.
ProgramRun run_example(const std::vector<std::string>& args) {
  const std::string program = env("TARVEX_C_HOST_EXAMPLE");
  std::vector<const char*> argv = {program.c_str()};
  for (const auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  gchar** envp = g_get_environ();
  envp = g_environ_setenv(envp, "G_DEBUG", "fatal-warnings", TRUE);
  envp = g_environ_unsetenv(envp, "G_MESSAGES_DEBUG");
  ProgramRun run;
  gchar *out = nullptr, *err = nullptr;
  gint wait_status = 0;
  GError* error = nullptr;
  if (!g_spawn_sync(nullptr, const_cast<char**>(argv.data()), envp, G_SPAWN_DEFAULT, nullptr,
                    nullptr, &out, &err, &wait_status, &error)) {
    ADD_FAILURE() << "cannot run the example: " << error->message;
    g_error_free(error);
  }
  g_strfreev(envp);
  run.out = out ? out : "";
  run.err = err ? err : "";
  g_free(out);
  g_free(err);
  if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) run.signal = WTERMSIG(wait_status);
  return run;
}

class CHostExample : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    for (const char* name :
         {"TARVEX_C_HOST_EXAMPLE", "TARVEX_C_HOST_LOGIN", "TARVEX_TDS_SERVER", "TARVEX_TDS_SAMPLE"})
      if (env(name).empty()) GTEST_SKIP() << name << " is set by meson test";
    // The example's one accepted login as well.
    server_ =
        std::make_unique<StandaloneServer>(std::vector<std::string>{env("TARVEX_C_HOST_LOGIN")});
    folder_ = g_dir_make_tmp("c-host-example-XXXXXX", nullptr);
    ASSERT_NE(folder_, nullptr);
    csv_ = std::string(folder_) + "/customers.csv";
  }
  void TearDown() override {
    if (folder_) {
      g_unlink(csv_.c_str());
      g_rmdir(folder_);
      g_free(folder_);
    }
    server_.reset();
    LogCaptureTest::TearDown();
  }
  std::vector<std::string> args(const char* password, const char* query) const {
    return {"127.0.0.1", server_->port(), "reader", password, "Sample", query, csv_};
  }

  std::unique_ptr<StandaloneServer> server_;
  gchar* folder_ = nullptr;
  std::string csv_;
};

// Standard error holds the program's own report of the failure (its head,
// then the error's message, which may span lines) and no GLib log line
// ("(program:pid): domain-LEVEL **: text").
void expect_only_report(const ProgramRun& run, const std::string& head, const std::string& needle) {
  EXPECT_EQ(run.err.rfind(head, 0), 0u) << run.err;
  EXPECT_EQ(run.err.find(head, 1), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(needle), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(" **: "), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("\n("), std::string::npos) << run.err;
}

TEST_F(CHostExample, AWrongPasswordEndsWithTheProgramsOwnStatus) {
  ProgramRun run = run_example(args("wrong", "SELECT * FROM dbo.Customers"));
  EXPECT_EQ(run.signal, 0) << run.err;
  EXPECT_EQ(run.status, 2) << run.err;
  expect_only_report(run, "cannot open: ", "Login failed");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(g_file_test(csv_.c_str(), G_FILE_TEST_EXISTS));
}

TEST_F(CHostExample, ARefusedStatementEndsWithTheProgramsOwnStatus) {
  ProgramRun run = run_example(args("Sample-Pass1", "SELECT * FROM dbo.Nowhere"));
  EXPECT_EQ(run.signal, 0) << run.err;
  EXPECT_EQ(run.status, 1) << run.err;
  expect_only_report(run, "failed: ", "Nowhere");
  EXPECT_NE(run.out.find("connected to SQL Server "), std::string::npos) << run.out;
  EXPECT_FALSE(g_file_test(csv_.c_str(), G_FILE_TEST_EXISTS));
}

TEST_F(CHostExample, ANormalRunPrintsNothingOnStandardError) {
  ProgramRun run = run_example(args("Sample-Pass1", "SELECT * FROM dbo.Customers"));
  EXPECT_EQ(run.signal, 0) << run.err;
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("connected to SQL Server 16.0.1000.6\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n(5 rows read)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n5 rows exported to " + csv_ + "\n"), std::string::npos) << run.out;
  gchar* contents = nullptr;
  ASSERT_TRUE(g_file_get_contents(csv_.c_str(), &contents, nullptr, nullptr));
  const std::string csv = contents;
  g_free(contents);
  EXPECT_NE(csv.find("Alfreds Futterkiste"), std::string::npos) << csv;
}

}  // namespace
}  // namespace tarvex::test
