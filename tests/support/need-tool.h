// Checks that need a tool from outside the project (sshd, python3 and its
// html5lib, cmark-gfm, xmllint, the T-SQL parser's Node packages). Run by
// hand, a test whose tool is missing skips; under the README's test command
// (tools/setup.sh test, which sets TARVEX_REQUIRE_TOOLS=1) it fails and
// names the tool, so a failed install never hides behind a green run.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

namespace tarvex::test {

// True when a missing tool is a failure rather than a skip.
inline bool tools_required() {
  const char* value = g_getenv("TARVEX_REQUIRE_TOOLS");
  return value && *value && std::strcmp(value, "0") != 0;
}

// What keeps the program of `argv` (looked up on PATH) from serving a
// test, naming it as `name`: it cannot be started (not there), or it ends
// other than with status 0 (the first line it wrote on standard error
// added). Empty when it ran.
inline std::string tool_problem(const std::string& name, const std::vector<std::string>& argv) {
  std::vector<gchar*> args;
  for (const auto& a : argv) args.push_back(const_cast<gchar*>(a.c_str()));
  args.push_back(nullptr);
  gchar *out = nullptr, *err = nullptr;
  gint status = 0;
  GError* error = nullptr;
  if (!g_spawn_sync(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out,
                    &err, &status, &error)) {
    std::string problem = name + " cannot be started: " + error->message;
    g_error_free(error);
    return problem;
  }
  std::string said = err ? err : "";
  g_free(out);
  g_free(err);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  said = said.substr(0, said.find('\n'));
  return name + " does not run (" +
         (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                            : std::string("killed by a signal")) +
         (said.empty() ? "" : ": " + said) + ")";
}

}  // namespace tarvex::test

// Skips or fails the test when `available` is false. A macro, so that the
// skip or failure returns from the test body (or SetUp) itself, not from a
// helper that the test would then carry on after.
#define TARVEX_NEED_TOOL(available, tool)                                             \
  do {                                                                                \
    if (!(available)) {                                                               \
      if (::tarvex::test::tools_required())                                           \
        GTEST_FAIL() << "missing tool: " << tool << " (TARVEX_REQUIRE_TOOLS is set)"; \
      else                                                                            \
        GTEST_SKIP() << "missing tool: " << tool;                                     \
    }                                                                                 \
  } while (0)

// The same for a tool that must run: `problem` is what tool_problem() (or
// a helper built on it) says, which names the tool and why it cannot serve.
#define TARVEX_NEED_RUNNING(problem)                            \
  do {                                                          \
    const std::string tarvex_problem_ = (problem);              \
    TARVEX_NEED_TOOL(tarvex_problem_.empty(), tarvex_problem_); \
  } while (0)
// A program on PATH that must run: tool_problem(name, argv), `argv` a
// harmless call such as --version.
#define TARVEX_NEED_PROGRAM(name, ...) \
  TARVEX_NEED_RUNNING(::tarvex::test::tool_problem(name, __VA_ARGS__))
