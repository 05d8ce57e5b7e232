// Imports over a connection whose host set its own options or opened a
// transaction: every action, with and without a refused record, leaves the
// session's options, IDENTITY_INSERT and @@TRANCOUNT as the host had them,
// writes nothing outside the host's transaction and keeps the host's own
// row; a refusal that made the server roll the host's transaction back
// ends the import without reporting the records it took with it.
#include <cstring>

#include "tests/brevane/data/extractors/acct-import-test.h"
#include "tests/support/unread-session.h"

namespace tarvex::test::data {
namespace {

// What the host did on the connection before the import.
enum class Host {
  plain,             // nothing: the provider's set-up
  xact_abort,        // SET XACT_ABORT ON
  options,           // SET QUOTED_IDENTIFIER OFF, ANSI_NULLS OFF
  null_default_off,  // SET ANSI_NULL_DFLT_OFF ON (which turns ANSI_NULL_DFLT_ON off)
  all_off,           // the same and every other option of the login's OFF
  transaction,       // BEGIN TRANSACTION and a row of its own
  transaction_xact,  // the same under XACT_ABORT ON
  implicit,          // SET IMPLICIT_TRANSACTIONS ON
  ansi_defaults,     // SET ANSI_DEFAULTS ON (implicit transactions with it)
};

bool in_transaction(Host host) {
  return host == Host::transaction || host == Host::transaction_xact;
}

bool opens_implicitly(Host host) {
  return host == Host::implicit || host == Host::ansi_defaults;
}

// The host's options are not the login's: the import sets them and gives
// them back.
bool own_options(Host host) {
  return host == Host::options || host == Host::null_default_off || host == Host::all_off;
}

const char* host_name(Host host) {
  switch (host) {
    case Host::plain:
      return "Plain";
    case Host::xact_abort:
      return "XactAbortOn";
    case Host::options:
      return "OwnOptions";
    case Host::null_default_off:
      return "NullDefaultOff";
    case Host::all_off:
      return "AllOptionsOff";
    case Host::transaction:
      return "InTransaction";
    case Host::transaction_xact:
      return "InTransactionXactAbortOn";
    case Host::implicit:
      return "ImplicitTransactions";
    case Host::ansi_defaults:
      return "AnsiDefaults";
  }
  return "";
}

// "InTransaction_Update": the host's doing, then the case.
template <typename T>
std::string case_name(const ::testing::TestParamInfo<std::tuple<Host, T>>& info) {
  return std::string(host_name(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

class ImportSessionTest : public AcctImportTest {
 protected:
  void keep_tables() override {
    // dbo.acct: an identity "id", the key "code", a unique "qty"; each row
    // inserted or updated leaves its qty in dbo.audit, whose key refuses
    // a qty it holds (99): the trigger's refusal ends the batch and rolls
    // the transaction back.
    tds::KeptTable acct;
    acct.name = "acct";
    acct.columns = {{"id", "int", false, "", true, 1}, {"code", "nvarchar(10)"}, {"qty", "int"}};
    acct.key = {"code"};
    acct.uniques = {{"UQ_acct_qty", {"qty"}}};
    acct.rows = {{"1", "a", "1"}, {"2", "b", "2"}};
    tds::KeptTrigger audit_trigger;
    audit_trigger.name = "tr_acct_audit";
    audit_trigger.on_insert = audit_trigger.on_update = true;
    audit_trigger.target_table = "audit";
    audit_trigger.target_columns = {"n"};
    audit_trigger.values = {{tds::KeptTriggerValue::Kind::Inserted, "qty"}};
    acct.triggers = {audit_trigger};
    server_.keep_table(acct);
    tds::KeptTable audit;
    audit.name = "audit";
    audit.columns = {{"n", "int"}};
    audit.key = {"n"};
    audit.rows = {{"99"}};
    server_.keep_table(audit);
    // A row of dbo.child refers to "b": deleting it is refused (547).
    tds::KeptTable child;
    child.name = "child";
    child.columns = {{"id", "int"}, {"code", "nvarchar(10)", true}};
    child.key = {"id"};
    child.foreign_keys = {{"FK_child_acct", {"code"}, "dbo", "acct", {"code"}}};
    child.rows = {{"1", "b"}};
    server_.keep_table(child);
    keep_host_table();
  }

  void prepare(Host host) {
    if (host == Host::xact_abort || host == Host::transaction_xact) {
      ASSERT_EQ(host_runs("SET XACT_ABORT ON;"), "");
    }
    if (host == Host::options) {
      ASSERT_EQ(host_runs("SET QUOTED_IDENTIFIER, ANSI_NULLS OFF;"), "");
    }
    if (host == Host::null_default_off || host == Host::all_off) {
      ASSERT_EQ(host_runs("SET ANSI_NULL_DFLT_OFF ON;"), "");
      ASSERT_TRUE(server_.last_session().ansi_null_dflt_off);
    }
    if (host == Host::all_off) {
      ASSERT_EQ(host_runs("SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, "
                          "CONCAT_NULL_YIELDS_NULL, QUOTED_IDENTIFIER OFF; "
                          "SET NUMERIC_ROUNDABORT ON;"),
                "");
    }
    if (host == Host::implicit) {
      ASSERT_EQ(host_runs("SET IMPLICIT_TRANSACTIONS ON;"), "");
    }
    if (host == Host::ansi_defaults) {
      ASSERT_EQ(host_runs("SET ANSI_DEFAULTS ON;"), "");
    }
    if (in_transaction(host)) {
      ASSERT_EQ(host_runs("BEGIN TRANSACTION; INSERT INTO [dbo].[mine] ([n], [note]) VALUES (7, "
                          "N'the host''s');"),
                "");
    }
  }

  ImportOutcome import_text(const std::string& action, bool keep_going, const std::string& text) {
    ImportOutcome outcome = AcctImportTest::import_text(action, keep_going, text);
    drop_provider_logs();
    clear_captured_logs();
    return outcome;
  }

  size_t batches() const { return server_.batch_texts().size(); }
};

const std::vector<std::string> kOriginal = {"1 a 1", "2 b 2"};

struct Case {
  const char* name;
  const char* action;
  bool keep_going;
  const char* file;
  std::vector<std::string> rows;  // dbo.acct afterwards, committed
  long imported;                  // records reported as imported
  // The batches the import sends on a connection without a transaction
  // (the catalog, the session, the statements), and the statements the
  // server refuses.
  size_t batches;
  size_t refusals;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

const Case kCases[] = {
    {"AppendTakingTheNextIdentity",
     "append",
     false,
     "code,qty\nc,3\nd,4\n",
     {"1 a 1", "2 b 2", "3 c 3", "4 d 4"},
     2,
     3,
     0},
    {"AppendOfIdentityValues",
     "append",
     false,
     "id,code,qty\n10,c,3\n11,d,4\n",
     {"1 a 1", "2 b 2", "10 c 3", "11 d 4"},
     2,
     5,
     0},
    // The statement of three is refused (a held code), then "c" alone goes
    // in and "a" alone is refused (and "e" alone goes in).
    {"AppendStoppingAtAHeldKey",
     "append",
     false,
     "id,code,qty\n10,c,3\n11,a,4\n12,e,5\n",
     {"1 a 1", "2 b 2", "10 c 3"},
     1,
     7,
     2},
    {"AppendGoingOnPastAHeldKey",
     "append",
     true,
     "id,code,qty\n10,c,3\n11,a,4\n12,e,5\n",
     {"1 a 1", "2 b 2", "10 c 3", "12 e 5"},
     2,
     8,
     2},
    {"Update", "update", false, "code,qty\na,10\nb,20\n", {"1 a 10", "2 b 20"}, 2, 4, 0},
    // "b" may not take the qty "a" holds.
    {"UpdateStoppingAtAHeldQty", "update", false, "code,qty\nb,1\na,10\n", kOriginal, 0, 3, 1},
    {"UpdateGoingOnPastAHeldQty",
     "update",
     true,
     "code,qty\nb,1\na,10\n",
     {"1 a 10", "2 b 2"},
     1,
     4,
     1},
    // "z" matches nothing and goes in.
    {"Merge", "merge", false, "code,qty\na,10\nz,30\n", {"1 a 10", "2 b 2", "3 z 30"}, 2, 5, 0},
    {"MergeStoppingAtAHeldQty", "merge", false, "code,qty\nz,2\na,10\n", kOriginal, 0, 4, 1},
    {"MergeGoingOnPastAHeldQty",
     "merge",
     true,
     "code,qty\nz,2\na,10\n",
     {"1 a 10", "2 b 2"},
     1,
     5,
     1},
    {"Delete", "delete", false, "code\na\n", {"2 b 2"}, 1, 3, 0},
    // dbo.child still refers to "b".
    {"DeleteStoppingAtAReferencedRow", "delete", false, "code\nb\na\n", kOriginal, 0, 3, 1},
    {"DeleteGoingOnPastAReferencedRow", "delete", true, "code\nb\na\n", {"2 b 2"}, 1, 4, 1},
};

class ImportSessionCaseTest : public ImportSessionTest,
                              public ::testing::WithParamInterface<std::tuple<Host, Case>> {};

// After the import the session is the host's: the same options,
// IDENTITY_INSERT off, the same @@TRANCOUNT and the host's row; once the
// host commits, the table holds exactly what the import reported.
TEST_P(ImportSessionCaseTest, TheSessionStaysTheHostsAndCountsAreWhatTheServerKept) {
  const auto& [host, c] = GetParam();
  prepare(host);
  const int32_t options = server_.last_session().options();
  const int trancount = server_.last_session().trancount;
  const size_t before = batches();
  ImportOutcome o = import_text(c.action, c.keep_going, c.file);
  const size_t sent = batches() - before;
  EXPECT_EQ(bool(o.error), c.refusals > 0) << (o.error ? o.error->message : "");
  EXPECT_EQ(server_.last_session().options(), options);
  EXPECT_EQ(server_.last_session().trancount, trancount);
  EXPECT_EQ(server_.last_session().identity_insert, "");
  EXPECT_EQ(reported_imported(o), c.imported) << (o.error ? o.error->message : "");
  // Inside a host's transaction each refused statement is followed by a
  // read of the session, and a refused import ends with its options set
  // back; without one the import sends what it sends on a fresh session.
  // A session that opens transactions implicitly has that turned off after
  // the read and on again at the end; one whose options are not the
  // login's has them set so for the import and given back. Outside a
  // transaction an import that stopped at a refused batch ends with the
  // rollback of what it may have left open and XACT_ABORT given back: in the
  // batch that turns the identity switch off or sets the options back, if
  // any, else in one of its own.
  const bool stopped_outside = !in_transaction(host) && !opens_implicitly(host) &&
                               !own_options(host) && !c.keep_going && c.refusals &&
                               std::string(c.file).rfind("id,", 0) != 0;
  EXPECT_EQ(sent, c.batches + (in_transaction(host) && c.refusals ? c.refusals + 1 : 0) +
                      (opens_implicitly(host) || own_options(host) ? 2 : 0) +
                      (stopped_outside ? 1 : 0));
  if (in_transaction(host)) {
    EXPECT_TRUE(host_row_there());
    EXPECT_EQ(host_runs("COMMIT TRANSACTION;"), "");
    EXPECT_EQ(server_.last_session().trancount, 0);
    EXPECT_TRUE(host_row_there());
  }
  if (opens_implicitly(host)) {
    // Nothing reported stays in a transaction nobody commits: the rows
    // are the same once the host has gone.
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_close(iconn(), error.out());
    EXPECT_FALSE(error) << error->message;
    server_.wait_connections_ended();
  }
  EXPECT_EQ(rows(), c.rows);
}

class ImportRollbackTest : public ImportSessionTest,
                           public ::testing::WithParamInterface<std::tuple<Host, Case>> {};

// The host rolls back instead: nothing of the import stays, as nothing was
// written outside the host's transaction.
TEST_P(ImportRollbackTest, TheHostsRollbackTakesEveryRecord) {
  const auto& [host, c] = GetParam();
  prepare(host);
  import_text(c.action, c.keep_going, c.file);
  EXPECT_EQ(host_runs("ROLLBACK TRANSACTION;"), "");
  EXPECT_EQ(server_.last_session().trancount, 0);
  EXPECT_FALSE(host_row_there());
  EXPECT_EQ(rows(), kOriginal);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportSessionCaseTest,
                         ::testing::Combine(::testing::Values(Host::plain, Host::xact_abort,
                                                              Host::options, Host::null_default_off,
                                                              Host::all_off, Host::transaction,
                                                              Host::transaction_xact,
                                                              Host::implicit, Host::ansi_defaults),
                                            ::testing::ValuesIn(kCases)),
                         case_name<Case>);

INSTANTIATE_TEST_SUITE_P(Cases, ImportRollbackTest,
                         ::testing::Combine(::testing::Values(Host::transaction,
                                                              Host::transaction_xact),
                                            ::testing::ValuesIn(kCases)),
                         case_name<Case>);

struct Lost {
  const char* name;
  const char* action;
  const char* file;
  const char* records;  // the records the error names
  long undone;          // records that went in before and were rolled back
};

void PrintTo(const Lost& c, std::ostream* os) {
  *os << c.name;
}

class ImportTransactionLostTest : public ImportSessionTest,
                                  public ::testing::WithParamInterface<std::tuple<Host, Lost>> {};

// A record whose trigger fails (qty 99 is in dbo.audit): the server undoes
// the statement and rolls the host's transaction back, with the records
// before. The import stops there, even with the continue flag on, and says
// that none of them remain; it sends nothing more into the session but
// what gives the host its options back.
TEST_P(ImportTransactionLostTest, TheImportStopsAndReportsNothingImported) {
  const auto& [host, c] = GetParam();
  prepare(host);
  const int32_t options = server_.last_session().options();
  ImportOutcome o = import_text(c.action, true, c.file);
  ASSERT_TRUE(o.error);
  const std::string message = o.error->message;
  EXPECT_NE(message.find(c.records), std::string::npos) << message;
  EXPECT_NE(message.find("rolled back"), std::string::npos) << message;
  if (c.undone) {
    EXPECT_NE(message.find(std::to_string(c.undone)), std::string::npos) << message;
  }
  EXPECT_EQ(message.find("imported,"), std::string::npos) << message;
  EXPECT_EQ(server_.last_session().options(), options);
  EXPECT_EQ(server_.last_session().trancount, 0);
  EXPECT_EQ(server_.last_session().identity_insert, "");
  EXPECT_FALSE(host_row_there());
  EXPECT_EQ(rows(), kOriginal);
  // The records after it were not written outside the host's transaction.
  EXPECT_EQ(server_.kept_rows("dbo", "audit").size(), 1u);
  EXPECT_NE(host_runs("COMMIT TRANSACTION;"), "");
  EXPECT_EQ(rows(), kOriginal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportTransactionLostTest,
    ::testing::Combine(
        ::testing::Values(Host::transaction, Host::transaction_xact),
        ::testing::Values(
            Lost{"AppendStatement", "append", "code,qty\nc,3\nd,99\ne,5\n", "records 1 to 3", 0},
            Lost{"AppendOfIdentityValues", "append", "id,code,qty\n10,c,3\n11,d,4\n12,e,99\n",
                 "records 1 to 3", 0},
            Lost{"Update", "update", "code,qty\na,10\nb,99\n", "record 2", 1},
            Lost{"MergeInserting", "merge", "code,qty\na,10\nb,20\nz,99\nq,40\n", "record 3", 2})),
    case_name<Lost>);

const char* const kSessionRead = "SELECT @@TRANCOUNT AS [trancount], @@OPTIONS AS [options];";

// The session cannot be read as the import starts (a refused read, no
// row, NULLs): it fails, saying so, and sends nothing more.
TEST_F(ImportSessionTest, AnUnreadableSessionStopsTheImportBeforeItsRecords) {
  for (const auto& how : kUnreadSessions) {
    SCOPED_TRACE(how.name);
    script_unread_session(server_, kSessionRead, how);
    const size_t before = batches();
    ImportOutcome o = import_text("append", true, "code,qty\nc,3\n");
    ASSERT_TRUE(o.error);
    EXPECT_NE(std::strstr(o.error->message, how.says), nullptr) << o.error->message;
    EXPECT_NE(std::strstr(o.error->message, "the session could not be read"), nullptr)
        << o.error->message;
    EXPECT_EQ(batches() - before, 1u) << "the session, first";
    EXPECT_EQ(rows(), kOriginal);
  }
}

// Inside the host's transaction the session cannot be read after a refused
// record: whether the transaction survived is not known, so the import
// stops there, even with the continue flag on, and sends nothing more into
// it; the host's transaction and row are as they were.
TEST_F(ImportSessionTest, AnUnreadableSessionAfterARefusalStopsTheImport) {
  prepare(Host::transaction);
  const int32_t options = server_.last_session().options();
  server_.on_batch(kSessionRead).error(229, 14, "The SELECT permission was denied.");
  server_.on_batch(kSessionRead)
      .result({{"trancount", "int"}, {"options", "int"}})
      .row({"1", std::to_string(options)})
      .times(1);
  ImportOutcome o = import_text("merge", true, "code,qty\na,10\nb,10\nz,30\n");
  ASSERT_TRUE(o.error);
  EXPECT_NE(std::strstr(o.error->message, "record 2"), nullptr) << o.error->message;
  EXPECT_NE(std::strstr(o.error->message, "permission was denied"), nullptr) << o.error->message;
  EXPECT_EQ(reported_imported(o), 1) << o.error->message;
  EXPECT_EQ(server_.last_session().options(), options);
  EXPECT_EQ(server_.last_session().trancount, 1);
  EXPECT_TRUE(host_row_there());
  EXPECT_EQ(host_runs("COMMIT TRANSACTION;"), "");
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 10", "2 b 2"}));
}

// The host turned ANSI_WARNINGS and ARITHABORT off, under which SQL Server
// cuts a value too long for its column to fit: the records go in under
// the options of the project's login, so the one too long for
// nvarchar(10) is refused and named, the other goes in, and the host's
// options are back afterwards; outside and inside its transaction.
TEST_F(ImportSessionTest, AValueTooLongIsRefusedUnderTheHostsAnsiWarningsOff) {
  for (const bool in_transaction : {false, true}) {
    SCOPED_TRACE(in_transaction);
    ASSERT_EQ(host_runs("SET ANSI_WARNINGS, ARITHABORT OFF;"), "");
    if (in_transaction) {
      ASSERT_EQ(host_runs("BEGIN TRANSACTION;"), "");
    }
    const int32_t options = server_.last_session().options();
    ASSERT_FALSE(server_.last_session().ansi_warnings);
    // The trigger's audit keeps each qty: another one each time.
    const std::string qty = in_transaction ? "9" : "8";
    ImportOutcome o = import_text("append", true, "code,qty\nabcdefghijkl,7\nfits," + qty + "\n");
    ASSERT_TRUE(o.error);
    EXPECT_NE(std::strstr(o.error->message, "String or binary data would be truncated"), nullptr)
        << o.error->message;
    EXPECT_EQ(reported_imported(o), 1) << o.error->message;
    EXPECT_EQ(server_.last_session().options(), options);
    EXPECT_EQ(server_.last_session().trancount, in_transaction ? 1 : 0);
    if (in_transaction) {
      EXPECT_EQ(host_runs("COMMIT TRANSACTION;"), "");
    }
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"1 a 1", "2 b 2",
                                        std::string(in_transaction ? "4" : "3") + " fits " + qty}));
    ASSERT_EQ(host_runs("DELETE FROM [dbo].[acct] WHERE [code] = N'fits';"), "");
    ASSERT_EQ(host_runs("SET ANSI_WARNINGS, ARITHABORT ON;"), "");
  }
}

}  // namespace
}  // namespace tarvex::test::data
