// Imports whose statement carrying one record is held past the query
// timeout of freetds.conf (the client's attention stops the batch there),
// or fails as it compiles (208, which no CATCH sees): every action and
// format, outside and inside a host's transaction, XACT_ABORT off and on.
// The import reports exactly the records the server keeps once the host
// has gone, and leaves the host's session at its own @@TRANCOUNT and
// options. Inside a host's distributed transaction, which refuses
// savepoints, the import sends nothing into it and says why; the host's
// transaction, its row and its COMMIT stay the host's.
#include <algorithm>
#include <chrono>

#include "tests/brevane/data/extractors/acct-import-test.h"

namespace tarvex::test::data {
namespace {

using namespace std::chrono_literals;

// What the host did on the connection before the import.
struct Host {
  const char* name;
  bool xact_abort;
  const char* begin;  // the host's BEGIN, none outside a transaction
};

const Host kPlain{"Plain", false, nullptr};
const Host kXactAbort{"XactAbortOn", true, nullptr};
const Host kTransaction{"InTransaction", false, "BEGIN TRANSACTION;"};
const Host kTransactionXact{"InTransactionXactAbortOn", true, "BEGIN TRANSACTION;"};
const Host kDistributed{"InDistributedTransaction", false, "BEGIN DISTRIBUTED TRANSACTION;"};
const Host kDistributedXact{"InDistributedTransactionXactAbortOn", true,
                            "BEGIN DISTRIBUTED TRANSACTION;"};

void PrintTo(const Host& host, std::ostream* os) {
  *os << host.name;
}

// The file's records in a format: `columns` named, each record's cells
// (numbers stay numbers in JSON).
std::string file_in(const std::string& format, const std::vector<std::string>& columns,
                    const std::vector<std::vector<std::string>>& records) {
  auto number = [](const std::string& cell) {
    return !cell.empty() && cell.find_first_not_of("0123456789") == std::string::npos;
  };
  std::string out;
  if (format == "csv") {
    for (size_t c = 0; c < columns.size(); ++c) out += (c ? "," : "") + columns[c];
    out += "\n";
    for (const auto& record : records) {
      for (size_t c = 0; c < record.size(); ++c) out += (c ? "," : "") + record[c];
      out += "\n";
    }
  } else if (format == "json") {
    out = "{\"RECORDS\": [";
    for (size_t r = 0; r < records.size(); ++r) {
      out += r ? ", {" : "{";
      for (size_t c = 0; c < columns.size(); ++c) {
        const std::string& cell = records[r][c];
        out +=
            (c ? ", \"" : "\"") + columns[c] + "\": " + (number(cell) ? cell : "\"" + cell + "\"");
      }
      out += "}";
    }
    out += "]}";
  } else {
    out = "<?xml version=\"1.0\"?>\n<RECORDS>\n";
    for (const auto& record : records) {
      out += "  <RECORD>";
      for (size_t c = 0; c < columns.size(); ++c)
        out += "<" + columns[c] + ">" + record[c] + "</" + columns[c] + ">";
      out += "</RECORD>\n";
    }
    out += "</RECORDS>\n";
  }
  return out;
}

GRef<GObject> importer(const std::string& format) {
  if (format == "json")
    return adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_json_extractor_new("json")));
  if (format == "xml")
    return adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_xml_extractor_new("xml")));
  return adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv")));
}

// Three records of one action; the second one's statement (its text holds
// `needle`) is the one held or failed.
struct Case {
  const char* action;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> records;
  const char* needle;
  std::vector<std::string> kept;  // dbo.acct as "code qty" once the host has gone
};

// dbo.acct holds a 1, b 2, c 3 before.
const Case kAppend{"append",
                   {"code", "qty"},
                   {{"d", "4"}, {"e", "5"}, {"f", "6"}},
                   "(N'e', 5)",
                   {"a 1", "b 2", "c 3", "d 4", "f 6"}};
const Case kUpdate{"update",
                   {"code", "qty"},
                   {{"a", "10"}, {"b", "20"}, {"c", "30"}},
                   "N'b'",
                   {"a 10", "b 2", "c 30"}};
// "z" matches no row and goes in.
const Case kMerge{"merge",
                  {"code", "qty"},
                  {{"a", "10"}, {"b", "20"}, {"z", "40"}},
                  "N'b'",
                  {"a 10", "b 2", "c 3", "z 40"}};
const Case kDelete{"delete", {"code"}, {{"a"}, {"b"}, {"c"}}, "N'b'", {"b 2"}};

const Case* const kCases[] = {&kAppend, &kUpdate, &kMerge, &kDelete};
const char* const kFormats[] = {"csv", "json", "xml"};

enum class Failure { timeout, compile };

class ImportFailureTest : public AcctImportTest {
 protected:
  void SetUp() override {
    // The connections the fixture opens take a query timeout of a second.
    ASSERT_TRUE(tds::with_freetds_timeout(1, [this] { AcctImportTest::SetUp(); }));
  }

  void keep_tables() override {
    tds::KeptTable acct;
    acct.name = "acct";
    acct.columns = {{"id", "int", false, "", true, 1}, {"code", "nvarchar(10)"}, {"qty", "int"}};
    acct.key = {"code"};
    acct.rows = {{"1", "a", "1"}, {"2", "b", "2"}, {"3", "c", "3"}};
    server_.keep_table(acct);
    // Another table with an identity, whose switch the host may hold.
    tds::KeptTable other;
    other.name = "other";
    other.columns = {{"id", "int", false, "", true, 1}};
    other.key = {"id"};
    server_.keep_table(other);
    keep_host_table();
  }

  void prepare(const Host& host) {
    if (host.xact_abort) {
      ASSERT_EQ(host_runs("SET XACT_ABORT ON;"), "");
    }
    if (host.begin) {
      ASSERT_EQ(host_runs(std::string(host.begin) +
                          " INSERT INTO [dbo].[mine] ([n], [note]) VALUES (7, N'the host''s');"),
                "");
    }
  }

  ImportOutcome import(const Case& c, const std::string& format) {
    auto file_importer = importer(format);
    ImportOutcome outcome = AcctImportTest::import_text(
        c.action, true, file_in(format, c.columns, c.records), true, file_importer.get());
    drop_provider_logs();
    clear_captured_logs();
    return outcome;
  }

  // The host goes: the server rolls back whatever it left open.
  void host_leaves() {
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_close(iconn(), error.out());
    EXPECT_FALSE(error) << error->message;
    server_.wait_connections_ended();
  }

  std::vector<std::string> kept() const {
    std::vector<std::string> out;
    for (const auto& row : server_.kept_rows("dbo", "acct"))
      out.push_back(row[1].value_or("NULL") + " " + row[2].value_or("NULL"));
    std::sort(out.begin(), out.end());
    return out;
  }
};

struct Trial {
  Host host;
  const Case* c;
  const char* format;
  Failure failure;
};

void PrintTo(const Trial& r, std::ostream* os) {
  *os << r.host.name << " " << r.c->action << " " << r.format;
}

class ImportFailureRunTest : public ImportFailureTest,
                             public ::testing::WithParamInterface<Trial> {};

// Record 2 fails, records 1 and 3 go in; what the import reports is what
// the server keeps, and the host's session is as it was.
TEST_P(ImportFailureRunTest, ReportsWhatTheServerKeepsAndLeavesTheSessionAsItWas) {
  const Trial& run = GetParam();
  if (run.failure == Failure::timeout)
    server_.hold_kept_statement(run.c->needle, 3s);
  else
    server_.fail_kept_statement(run.c->needle);
  prepare(run.host);
  const int32_t options = server_.last_session().options();
  const int trancount = server_.last_session().trancount;
  const auto started = std::chrono::steady_clock::now();
  ImportOutcome o = import(*run.c, run.format);
  ASSERT_TRUE(o.error);
  const std::string message = o.error->message;
  EXPECT_EQ(reported_imported(o), 2) << message;
  EXPECT_NE(message.find("1 failed: record 2"), std::string::npos) << message;
  if (run.failure == Failure::compile) {
    EXPECT_NE(message.find("Invalid object name"), std::string::npos) << message;
  } else {
    EXPECT_GE(server_.attention_count(), 1u);
  }
  // Each held statement waited for the timeout, not for its hold.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 8s);
  EXPECT_EQ(server_.last_session().trancount, trancount);
  EXPECT_EQ(server_.last_session().options(), options);
  EXPECT_EQ(server_.last_session().identity_insert, "");
  if (run.host.begin) {
    EXPECT_TRUE(host_row_there());
    EXPECT_EQ(host_runs("COMMIT TRANSACTION;"), "");
  }
  host_leaves();
  EXPECT_EQ(kept(), run.c->kept);
  EXPECT_EQ(host_row_there(), run.host.begin != nullptr);
}

std::string run_name(const ::testing::TestParamInfo<Trial>& info) {
  std::string action = info.param.c->action;
  action[0] = char(g_ascii_toupper(action[0]));
  std::string format = info.param.format;
  format[0] = char(g_ascii_toupper(format[0]));
  return std::string(info.param.failure == Failure::timeout ? "Timeout_" : "NameGone_") +
         info.param.host.name + "_" + action + "_" + format;
}

// A 208 costs nothing: every action, format and host.
std::vector<Trial> compile_runs() {
  std::vector<Trial> out;
  for (const Host& host : {kPlain, kXactAbort, kTransaction, kTransactionXact})
    for (const Case* c : kCases)
      for (const char* format : kFormats) out.push_back({host, c, format, Failure::compile});
  return out;
}

// A timeout costs a second a held statement (an append's statement of
// several records is held, then its halves): each action, format and host
// at least once.
const Trial kTimeoutRuns[] = {
    {kPlain, &kAppend, "csv", Failure::timeout},
    {kTransactionXact, &kAppend, "json", Failure::timeout},
    {kXactAbort, &kAppend, "xml", Failure::timeout},
    {kTransaction, &kUpdate, "csv", Failure::timeout},
    {kPlain, &kUpdate, "xml", Failure::timeout},
    {kXactAbort, &kMerge, "json", Failure::timeout},
    {kTransaction, &kMerge, "xml", Failure::timeout},
    {kTransactionXact, &kDelete, "csv", Failure::timeout},
    {kPlain, &kDelete, "json", Failure::timeout},
};

INSTANTIATE_TEST_SUITE_P(NameGone, ImportFailureRunTest, ::testing::ValuesIn(compile_runs()),
                         run_name);
INSTANTIATE_TEST_SUITE_P(Timeout, ImportFailureRunTest, ::testing::ValuesIn(kTimeoutRuns),
                         run_name);

class ImportDistributedTest : public ImportFailureTest,
                              public ::testing::WithParamInterface<std::tuple<Host, const Case*>> {
};

// Every batch inside the host's transaction sets a savepoint first: the
// first one refused (627), the import stops without writing, says why, and
// leaves the host's transaction open with its row; the host's COMMIT keeps
// it. Nothing follows the refusal but the host's XACT_ABORT given back.
TEST_P(ImportDistributedTest, SendsNothingIntoTheHostsTransactionAndSaysWhy) {
  const auto& [host, c] = GetParam();
  prepare(host);
  const int32_t options = server_.last_session().options();
  const size_t before = server_.batch_texts().size();
  ImportOutcome o = import(*c, "csv");
  ASSERT_TRUE(o.error);
  const std::string message = o.error->message;
  EXPECT_NE(message.find("does not allow savepoints"), std::string::npos) << message;
  EXPECT_NE(message.find("Cannot use SAVE TRANSACTION"), std::string::npos) << message;
  EXPECT_EQ(message.find("imported"), std::string::npos) << message;
  // The catalog, the session, the refused batch and the options.
  EXPECT_EQ(server_.batch_texts().size() - before, 4u);
  EXPECT_EQ(server_.last_session().trancount, 1);
  EXPECT_EQ(server_.last_session().options(), options);
  EXPECT_TRUE(host_row_there());
  EXPECT_EQ(host_runs("COMMIT TRANSACTION;"), "");
  host_leaves();
  EXPECT_TRUE(host_row_there());
  EXPECT_EQ(kept(), (std::vector<std::string>{"a 1", "b 2", "c 3"}));
}

std::string distributed_name(const ::testing::TestParamInfo<std::tuple<Host, const Case*>>& info) {
  std::string action = std::get<1>(info.param)->action;
  action[0] = char(g_ascii_toupper(action[0]));
  return std::string(std::get<0>(info.param).name) + "_" + action;
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportDistributedTest,
                         ::testing::Combine(::testing::Values(kDistributed, kDistributedXact),
                                            ::testing::ValuesIn(kCases)),
                         distributed_name);

// The same after a record that failed before any batch (no number): the
// import stops at the refusal, counting that record as failed.
TEST_F(ImportFailureTest, ARefusedSavepointAfterAFailedRecordCountsIt) {
  prepare(kDistributed);
  Case c = kAppend;
  c.records = {{"d", "x"}, {"e", "5"}};
  ImportOutcome o = import(c, "csv");
  ASSERT_TRUE(o.error);
  const std::string message = o.error->message;
  EXPECT_NE(message.find("does not allow savepoints"), std::string::npos) << message;
  EXPECT_NE(message.find("1 failed"), std::string::npos) << message;
  EXPECT_EQ(server_.last_session().trancount, 1);
  EXPECT_EQ(host_runs("COMMIT TRANSACTION;"), "");
  host_leaves();
  EXPECT_TRUE(host_row_there());
  EXPECT_EQ(kept(), (std::vector<std::string>{"a 1", "b 2", "c 3"}));
}

// Without the continue flag the import stops at the record whose name no
// longer binds: that batch left its transaction open, and the import's end
// rolls it back, so that the host's session ends at @@TRANCOUNT 0 with its
// options and the record before it stays.
TEST_F(ImportFailureTest, AnImportStoppedAtANameGoneLeavesNothingOpen) {
  for (const Host& host : {kPlain, kXactAbort}) {
    SCOPED_TRACE(host.name);
    prepare(host);
    const int32_t options = server_.last_session().options();
    server_.fail_kept_statement(kUpdate.needle, 1);
    set_option(dsv_.get(), "ACTION", "update");
    tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
        reinterpret_cast<Exporter*>(dsv_.get()), false);
    ImportOutcome o = AcctImportTest::import_text("update", false,
                                                  file_in("csv", kUpdate.columns, kUpdate.records));
    drop_provider_logs();
    clear_captured_logs();
    ASSERT_TRUE(o.error);
    EXPECT_NE(std::string(o.error->message).find("1 record imported before it"), std::string::npos)
        << o.error->message;
    EXPECT_EQ(server_.last_session().trancount, 0);
    EXPECT_EQ(server_.last_session().options(), options);
    EXPECT_EQ(kept(), (std::vector<std::string>{"a 10", "b 2", "c 3"}));
    host_runs("UPDATE [dbo].[acct] SET [qty] = 1 WHERE [code] = N'a'; SET XACT_ABORT OFF;");
  }
}

// The host holds IDENTITY_INSERT on another table inside its transaction,
// under XACT_ABORT ON: the import's switch for its identity values is
// refused (8107) and the import stops, saying so; the refusal ends nothing
// of the host's, whose transaction, row, switch and COMMIT stay its own.
TEST_F(ImportFailureTest, ARefusedIdentitySwitchEndsNothingOfTheHosts) {
  prepare(kTransactionXact);
  ASSERT_EQ(host_runs("SET IDENTITY_INSERT [dbo].[other] ON;"), "");
  const int32_t options = server_.last_session().options();
  Case identity = kAppend;
  identity.columns = {"id", "code", "qty"};
  identity.records = {{"10", "d", "4"}};
  ImportOutcome o = import(identity, "csv");
  ASSERT_TRUE(o.error);
  EXPECT_NE(std::string(o.error->message).find("IDENTITY_INSERT of table dbo.acct could not"),
            std::string::npos)
      << o.error->message;
  EXPECT_EQ(server_.last_session().trancount, 1);
  EXPECT_EQ(server_.last_session().options(), options);
  EXPECT_EQ(server_.last_session().identity_insert, "dbo.other");
  EXPECT_TRUE(host_row_there());
  EXPECT_EQ(host_runs("SET IDENTITY_INSERT [dbo].[other] OFF; COMMIT TRANSACTION;"), "");
  host_leaves();
  EXPECT_TRUE(host_row_there());
  EXPECT_EQ(kept(), (std::vector<std::string>{"a 1", "b 2", "c 3"}));
}

}  // namespace
}  // namespace tarvex::test::data
