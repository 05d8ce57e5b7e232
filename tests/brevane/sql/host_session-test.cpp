// The statements of a flow that read and give back the host's session:
// which options a text sets, and a batch kept inside the host's
// transaction.
#include <gtest/gtest.h>

#include "brevane/sql/host-session-private.h"

namespace {

using namespace tarvex::sql;

TEST(HostSession, TheOptionsATextSetsAreFound) {
  struct Case {
    const char* text;
    int32_t options;
  } cases[] = {
      {"SET XACT_ABORT ON;", kXactAbort},
      {"set ansi_nulls off\nGO\nCREATE VIEW v AS SELECT 1", kAnsiNulls},
      {"SET ANSI_NULLS, QUOTED_IDENTIFIER ON;", kAnsiNulls | kQuotedIdentifier},
      {"SET ANSI_PADDING ON; SET NUMERIC_ROUNDABORT OFF;", kAnsiPadding | kNumericRoundAbort},
      // Not a SET of an option: literals, comments, names, other SETs.
      {"SELECT N'SET XACT_ABORT ON';", 0},
      {"-- SET ANSI_NULLS OFF\n/* SET QUOTED_IDENTIFIER OFF */ SELECT 1;", 0},
      {"UPDATE [t] SET [XACT_ABORT] = 1;", 0},
      {"UPDATE t SET a = 1, ANSI_NULLS = 2;", 0},
      {"SET IDENTITY_INSERT [dbo].[t] ON;", 0},
      {"SET NOCOUNT ON; SELECT 1 AS ANSI_NULLS", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(HostSession::options_set_by(c.text), c.options) << c.text;
  // What a flow sets is what restore() gives back.
  EXPECT_EQ(HostSession::options_set_by(HostSession::set(kSessionOptions, false)), kSessionOptions);
}

TEST(HostSession, ABatchInsideTheHostsTransactionKeepsItsXactAbort) {
  for (int32_t options : {0, int32_t(kXactAbort)}) {
    const HostSession host(1, options);
    const std::string text =
        host.inside("INSERT INTO [t] VALUES (1);", "p", "ROLLBACK TRAN [p];\n");
    // The savepoint under XACT_ABORT ON, the statements under OFF, then the
    // host's value.
    const size_t on = text.find("SET XACT_ABORT ON;");
    const size_t rollback = text.find("ROLLBACK TRAN [p];");
    const size_t save = text.find("SAVE TRANSACTION [p];");
    const size_t off = text.find("SET XACT_ABORT OFF;");
    const size_t insert = text.find("INSERT INTO [t] VALUES (1);\n");
    ASSERT_NE(on, std::string::npos);
    EXPECT_TRUE(on < rollback && rollback < save && save < off && off < insert) << text;
    // XACT_ABORT is ON after them only where the host had it ON.
    EXPECT_EQ(text.find("SET XACT_ABORT ON;", insert) != std::string::npos, options != 0) << text;
  }
}

}  // namespace
