// The fixture of the tests that drive kept tables of the TDS test server
// with raw db-lib: a test declares its tables on `server_`, then start()
// runs the server and connects `db_` to it.
#pragma once

#include <gtest/gtest.h>

#include "tests/support-tests/tds-client.h"

namespace tarvex::test::tdsclient {

class KeptServerTest : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    init_dblib();
    clear_events();
  }
  // The login's own messages are not the test's.
  void start() {
    server_.start();
    db_ = connect(server_);
    ASSERT_TRUE(db_);
    clear_events();
  }

  tds::Server server_;
  Db db_;
};

}  // namespace tarvex::test::tdsclient
