// The host's session as a flow reads it and sets it back: @@TRANCOUNT and
// @@OPTIONS read over the target connection, and the statements that give
// each option the value read.
#include "brevane/contracts/host-session-private.h"
#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/brevane/transform/transform-test.h"

namespace tarvex::test::transform {
namespace {

using tarvex::sql::HostSession;

class HostSessionTest : public TransformTest {
 protected:
  void run(const std::string& sql) {
    GError* error = nullptr;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(target(), sql.c_str(), 0,
                                                                   &error);
    EXPECT_EQ(error, nullptr) << sql << ": " << error->message;
    g_clear_error(&error);
  }
  std::optional<HostSession> read() {
    GError* error = nullptr;
    auto host = contracts::read_host_session(target(), &error);
    EXPECT_EQ(error, nullptr) << error->message;
    g_clear_error(&error);
    return host;
  }
};

TEST_F(HostSessionTest, RestoreGivesEachOptionTheValueRead) {
  using namespace tarvex::sql;
  // A session has at most one of ANSI_NULL_DFLT_ON and _OFF: the other
  // way of a session with neither has ON.
  auto valid = [](int32_t options) {
    return (options & kAnsiNullDefault) == kAnsiNullDefault ? options & ~kAnsiNullDfltOff : options;
  };
  // The provider's set-up, none, all, and mixtures; 6520 is the set-up
  // with ANSI_NULL_DFLT_OFF ON in place of ANSI_NULL_DFLT_ON.
  const int32_t cases[] = {
      kAnsiWarnings | kAnsiPadding | kAnsiNulls | kArithAbort | kQuotedIdentifier |
          kAnsiNullDfltOn | kConcatNullYieldsNull,
      0,
      valid(kSessionOptions),
      kXactAbort,
      kAnsiNulls | kNumericRoundAbort,
      kQuotedIdentifier | kXactAbort | kAnsiPadding,
      6520,
      kAnsiNullDfltOff,
      kSessionOptions & ~kAnsiNullDfltOn,
  };
  EXPECT_EQ(read()->options(), cases[0]) << "the provider's set-up";
  for (int32_t original : cases) {
    SCOPED_TRACE(original);
    run(HostSession::set(original, true) + HostSession::set(kSessionOptions & ~original, false));
    auto host = read();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->options(), original);
    EXPECT_EQ(host->trancount(), 0);
    EXPECT_FALSE(host->in_transaction());
    // A flow turns every option the other way, then sets them back.
    const int32_t other = valid(kSessionOptions & ~original);
    run(HostSession::set(original, false) + HostSession::set(other, true));
    EXPECT_EQ(target_server_.last_session().options(), other);
    run(host->restore(kSessionOptions));
    EXPECT_EQ(target_server_.last_session().options(), original) << original;
    // The login's ANSI_NULL_DFLT_ON ON turns a host's _OFF off: giving
    // back the one gives back both.
    run(HostSession::set_login(kAnsiNullDfltOn));
    EXPECT_EQ(target_server_.last_session().options() & kAnsiNullDefault, kAnsiNullDfltOn);
    run(host->restore(kAnsiNullDfltOn));
    EXPECT_EQ(target_server_.last_session().options(), original);
    // Only what is named is set back.
    run(HostSession::set(kXactAbort, !(original & kXactAbort)) +
        HostSession::set(kQuotedIdentifier, !(original & kQuotedIdentifier)));
    run(host->restore(kXactAbort));
    EXPECT_EQ(target_server_.last_session().options() & kXactAbort, original & kXactAbort);
    EXPECT_NE(target_server_.last_session().options() & kQuotedIdentifier,
              original & kQuotedIdentifier);
    EXPECT_TRUE(host->restore(0).empty());
  }
}

TEST_F(HostSessionTest, TheHostsTransactionIsRead) {
  run("BEGIN TRANSACTION; BEGIN TRANSACTION;");
  auto host = read();
  ASSERT_TRUE(host);
  EXPECT_EQ(host->trancount(), 2);
  EXPECT_TRUE(host->in_transaction());
  // A savepoint inside it, and the rollback to it, leave it open.
  run(HostSession::save("a point") + HostSession::rollback_to("a point"));
  EXPECT_EQ(target_server_.last_session().trancount, 2);
  EXPECT_EQ(target_server_.last_session().savepoints, std::vector<std::string>{"a point"});
}

// A flow's own transaction: opened once, however often its begin is
// sent; committed; rolled back where it is open, and nothing refused
// where the server ended it already.
TEST_F(HostSessionTest, AFlowsOwnTransactionOpensOnceAndEnds) {
  run(HostSession::begin_if_none());
  run(HostSession::begin_if_none());
  EXPECT_EQ(read()->trancount(), 1);
  run(HostSession::commit());
  EXPECT_EQ(read()->trancount(), 0);
  run(HostSession::begin_if_none());
  run(HostSession::rollback_if_open());
  EXPECT_EQ(read()->trancount(), 0);
  run(HostSession::rollback_if_open());
  EXPECT_EQ(read()->trancount(), 0);
  expect_valid_tsql(HostSession::begin_if_none() + "DELETE FROM [dbo].[t];\n" +
                        HostSession::rollback_if_open() + HostSession::commit(),
                    "a flow's transaction");
}

// A batch inside the host's transaction: its savepoint refused (a
// distributed transaction: 627) or impossible (the transaction gone: 628)
// ends the batch before its statements, under the host's XACT_ABORT ON too,
// and ends nothing of the host's; XACT_ABORT is the host's after a batch
// that went in.
TEST_F(HostSessionTest, ABatchInsideTheHostsTransactionEndsNothingOfIt) {
  tds::KeptTable mine;
  mine.name = "mine";
  mine.columns = {{"n", "int"}};
  mine.key = {"n"};
  target_server_.keep_table(mine);
  auto kept = [&] { return target_server_.kept_rows("dbo", "mine").size(); };
  const struct {
    const char* begin;
    int refused;  // the error the batch ends with, 0 for none
  } cases[] = {{"BEGIN TRANSACTION;", 0}, {"BEGIN DISTRIBUTED TRANSACTION;", 627}, {"", 628}};
  for (const auto& c : cases)
    for (const bool xact_abort : {false, true}) {
      SCOPED_TRACE(std::string(c.begin) + (xact_abort ? " XACT_ABORT ON" : " XACT_ABORT OFF"));
      run(std::string(xact_abort ? "SET XACT_ABORT ON; " : "SET XACT_ABORT OFF; ") + c.begin +
          " INSERT INTO [dbo].[mine] ([n]) VALUES (7);");
      const int trancount = *c.begin ? 1 : 0;
      // As the flow read it: in a transaction.
      const HostSession host(1, read()->options());
      GError* error = nullptr;
      tarvex_brevane_contracts_database_iconnection_execute_no_query(
          target(), host.inside("INSERT INTO [dbo].[mine] ([n]) VALUES (8);\n", "sp_1").c_str(), 0,
          &error);
      EXPECT_EQ(error ? error->code : 0, c.refused) << (error ? error->message : "");
      g_clear_error(&error);
      EXPECT_EQ(target_server_.last_session().trancount, trancount);
      EXPECT_EQ(kept(), c.refused ? 1u : 2u);
      if (!c.refused) {
        EXPECT_EQ(target_server_.last_session().xact_abort, xact_abort);
      }
      run(std::string(*c.begin ? "COMMIT TRANSACTION; " : "") + "SET XACT_ABORT OFF;" +
          " DELETE FROM [dbo].[mine];");
    }
}

TEST_F(HostSessionTest, AReadTheServerRefusesIsAnError) {
  target_server_.on_batch(HostSession::read_batch()).error(229, 14, "Permission denied.");
  GError* error = nullptr;
  EXPECT_FALSE(contracts::read_host_session(target(), &error));
  ASSERT_NE(error, nullptr);
  EXPECT_NE(std::string(error->message).find("Permission denied"), std::string::npos);
  g_clear_error(&error);
}

}  // namespace
}  // namespace tarvex::test::transform
