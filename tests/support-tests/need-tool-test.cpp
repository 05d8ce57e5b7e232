// The check of a tool from outside the project: a program that is there
// but cannot run fails the test as a missing one does, naming it and why.
#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/log-capture.h"
#include "tests/support/need-tool.h"

namespace {

using tarvex::test::tool_problem;

void needs_cmark_gfm() {
  TARVEX_NEED_PROGRAM("cmark-gfm", {"cmark-gfm", "--version"});
}

// PATH holds only a folder of stand-ins for the test's length.
class NeedToolTest : public tarvex::test::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    dir_ = g_dir_make_tmp("need-tool-XXXXXX", nullptr);
    ASSERT_NE(dir_, nullptr);
    path_ = g_getenv("PATH") ? g_getenv("PATH") : "";
    required_ = g_getenv("TARVEX_REQUIRE_TOOLS") ? g_getenv("TARVEX_REQUIRE_TOOLS") : "";
    g_setenv("PATH", dir_, TRUE);
    g_setenv("TARVEX_REQUIRE_TOOLS", "1", TRUE);
  }
  void TearDown() override {
    g_setenv("PATH", path_.c_str(), TRUE);
    if (required_.empty())
      g_unsetenv("TARVEX_REQUIRE_TOOLS");
    else
      g_setenv("TARVEX_REQUIRE_TOOLS", required_.c_str(), TRUE);
    for (const auto& name : made_) g_remove((std::string(dir_) + "/" + name).c_str());
    g_rmdir(dir_);
    g_free(dir_);
    LogCaptureTest::TearDown();
  }
  // A stand-in `name` that writes `said` on standard error and exits with
  // `status`.
  void stand_in(const std::string& name, int status, const std::string& said = "") {
    const std::string path = std::string(dir_) + "/" + name;
    const std::string script =
        "#!/bin/sh\nprintf '%s\\n' '" + said + "' >&2\nexit " + std::to_string(status) + "\n";
    ASSERT_TRUE(g_file_set_contents(path.c_str(), script.c_str(), -1, nullptr));
    ASSERT_EQ(g_chmod(path.c_str(), 0755), 0);
    made_.push_back(name);
  }

  gchar* dir_ = nullptr;
  std::string path_, required_;
  std::vector<std::string> made_;
};

TEST_F(NeedToolTest, AProgramThatCannotRunIsNamedWithWhy) {
  const struct {
    const char* what;
    int status;  // of the stand-in; -1: none
    const char* says;
  } cases[] = {
      {"missing", -1, "cmark-gfm cannot be started"},
      {"exits 3", 3, "cmark-gfm does not run (exit status 3: cannot load libcmark-gfm.so)"},
      {"exits 1", 1, "cmark-gfm does not run (exit status 1: cannot load libcmark-gfm.so)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& name : made_) g_remove((std::string(dir_) + "/" + name).c_str());
    made_.clear();
    if (c.status >= 0) stand_in("cmark-gfm", c.status, "cannot load libcmark-gfm.so");
    const std::string problem = tool_problem("cmark-gfm", {"cmark-gfm", "--version"});
    EXPECT_EQ(problem.rfind(c.says, 0), 0u) << problem;
    // Under the test command the test fails, naming it.
    EXPECT_FATAL_FAILURE(needs_cmark_gfm(), "missing tool: cmark-gfm");
    EXPECT_FATAL_FAILURE(needs_cmark_gfm(), c.says);
  }
}

TEST_F(NeedToolTest, AProgramThatRunsServes) {
  stand_in("cmark-gfm", 0, "cmark-gfm 0.29.0");
  EXPECT_EQ(tool_problem("cmark-gfm", {"cmark-gfm", "--version"}), "");
  needs_cmark_gfm();
  EXPECT_FALSE(HasFailure());
  EXPECT_FALSE(IsSkipped());
}

}  // namespace
