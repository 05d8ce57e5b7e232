// The standalone TDS test server as its own process, for a program under
// test that connects to it over the network: started with the sample
// database (TARVEX_TDS_SERVER, TARVEX_TDS_SAMPLE) and any further
// arguments, it says its port on its first line and ends when its standard
// input closes.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tarvex::test {

class StandaloneServer {
 public:
  explicit StandaloneServer(const std::vector<std::string>& more_args = {}) {
    auto env = [](const char* name) -> std::string {
      const char* value = g_getenv(name);
      return value ? value : "";
    };
    const std::string exe = env("TARVEX_TDS_SERVER"), sample = env("TARVEX_TDS_SAMPLE");
    std::vector<const char*> argv = {exe.c_str(), sample.c_str()};
    for (const auto& a : more_args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    int out_fd = -1;
    GError* error = nullptr;
    if (!g_spawn_async_with_pipes(nullptr, const_cast<char**>(argv.data()), nullptr,
                                  G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid_, &in_fd_,
                                  &out_fd, nullptr, &error)) {
      ADD_FAILURE() << "cannot start the TDS server: " << error->message;
      g_error_free(error);
      return;
    }
    FILE* out = fdopen(out_fd, "r");
    char line[64] = "";
    if (!out || !std::fgets(line, sizeof line, out) || std::sscanf(line, "PORT %d", &port_) != 1)
      ADD_FAILURE() << "the TDS server did not say its port: " << line;
    if (out) std::fclose(out);
  }
  ~StandaloneServer() {
    if (in_fd_ >= 0) close(in_fd_);
    if (pid_) {
      int status = 0;
      waitpid(pid_, &status, 0);
      g_spawn_close_pid(pid_);
    }
  }
  StandaloneServer(const StandaloneServer&) = delete;
  StandaloneServer& operator=(const StandaloneServer&) = delete;

  std::string port() const { return std::to_string(port_); }

 private:
  GPid pid_ = 0;
  int in_fd_ = -1;
  int port_ = 0;
};

}  // namespace tarvex::test
