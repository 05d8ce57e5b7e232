// The statements of a flow that read and give back the host's session:
// which options a text sets, and a batch kept inside the host's
// transaction.
#include <gtest/gtest.h>

#include <set>
#include <string>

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
      {"SET IMPLICIT_TRANSACTIONS ON;", kImplicitTransactions},
      // Either of ANSI_NULL_DFLT_ON and _OFF may change both.
      {"SET ANSI_NULL_DFLT_ON ON;", kAnsiNullDefault},
      {"SET ANSI_NULL_DFLT_OFF OFF;", kAnsiNullDefault},
      {"SET ANSI_NULLS, ANSI_NULL_DFLT_OFF ON;", kAnsiNulls | kAnsiNullDefault},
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

// The table the probe's 8107 finds on, from the names it quotes alone: in
// any language and order, the probe's own table passed over, a quote
// inside a name kept.
TEST(HostSession, TheTableWhoseIdentitySwitchIsOnIsReadFromTheQuotedNames) {
  const std::string probe = "'dbo." + std::string(HostSession::kIdentityProbeTable) + "'";
  const struct {
    std::string message;
    std::string on;
  } cases[] = {
      {"IDENTITY_INSERT is already ON for table 'shop.dbo.items'. Cannot perform SET operation "
       "for table " +
           probe + ".",
       "dbo.items"},
      {"IDENTITY_INSERT ist für die Tabelle 'shop.sales.Größe' bereits auf ON festgelegt. Der "
       "SET-Vorgang kann für die Tabelle " +
           probe + " nicht ausgeführt werden.",
       "sales.Größe"},
      {"Pour la table " + probe + ", IDENTITY_INSERT est déjà ON pour 'shop.dbo.items'.",
       "dbo.items"},
      {"Table 'shop.dbo.it's' has it. Not " + probe + ".", "dbo.it's"},
      {"'items' " + probe, "items"},
      {"Cannot perform SET operation for table " + probe + ".", ""},
      {"The server's reason, without a name.", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HostSession::identity_on_in(c.message), c.on) << c.message;
}

TEST(HostSession, ABatchInsideTheHostsTransactionKeepsItsXactAbort) {
  for (int32_t options : {0, int32_t(kXactAbort)}) {
    const HostSession host(1, options);
    const std::string text =
        host.inside("INSERT INTO [t] VALUES (1);", "p", "ROLLBACK TRAN [p];\n");
    // XACT_ABORT OFF first: what comes before, the savepoint (in a TRY of
    // its own, whose CATCH ends the batch) and the statements all run
    // under it; then the host's value.
    const size_t off = text.find("SET XACT_ABORT OFF;");
    const size_t rollback = text.find("ROLLBACK TRAN [p];");
    const size_t save = text.find("BEGIN TRY\nSAVE TRANSACTION [p];\nEND TRY\nBEGIN CATCH\nTHROW;");
    const size_t insert = text.find("INSERT INTO [t] VALUES (1);\n");
    ASSERT_EQ(off, 0u) << text;
    EXPECT_TRUE(off < rollback && rollback < save && save < insert && insert != std::string::npos)
        << text;
    // XACT_ABORT is ON only after them, and only where the host had it ON.
    const size_t on = text.find("SET XACT_ABORT ON;");
    EXPECT_EQ(on != std::string::npos, options != 0) << text;
    if (on != std::string::npos) {
      EXPECT_GT(on, insert) << text;
    }
  }
}

// Savepoint names: each call a new one, within SQL Server's 32 characters.
TEST(HostSession, EverySavepointIsABatchsOwn) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string name = HostSession::unique_savepoint("tarvex_data_patch");
    EXPECT_LE(name.size(), 32u) << name;
    EXPECT_EQ(name.rfind("tarvex_data_patch_", 0), 0u) << name;
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
  EXPECT_LE(HostSession::unique_savepoint(std::string(40, 'x')).size(), 32u);
  // The undo runs under XACT_ABORT off, so that a missing savepoint ends
  // nothing of the host's.
  const std::string undo = HostSession::undo_batch("p_1");
  EXPECT_LT(undo.find("SET XACT_ABORT OFF;"), undo.find("ROLLBACK TRANSACTION [p_1];")) << undo;
}

// IMPLICIT_TRANSACTIONS is set in a statement of its own, and only a
// session outside a transaction opens one implicitly.
TEST(HostSession, ImplicitTransactionsAreASessionsOwnStatement) {
  EXPECT_EQ(HostSession::set(kImplicitTransactions | kAnsiNulls, false),
            "SET ANSI_NULLS OFF;\nSET IMPLICIT_TRANSACTIONS OFF;\n");
  EXPECT_EQ(HostSession(0, kImplicitTransactions).restore(kImplicitTransactions),
            "SET IMPLICIT_TRANSACTIONS ON;\n");
  EXPECT_TRUE(HostSession(0, kImplicitTransactions | kXactAbort).opens_implicitly());
  EXPECT_FALSE(HostSession(1, kImplicitTransactions).opens_implicitly());
  EXPECT_FALSE(HostSession(0, kXactAbort).opens_implicitly());
}

}  // namespace
