// Transfer: a source database copied to a target over real TDS, checked
// from the batches each scripted server received.
#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

#include "brevane/sql/host-session-private.h"
#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/brevane/transform/transform-test.h"
#include "tests/support/session-languages.h"
#include "tests/support/tds-catalog.h"
#include "tests/support/tsql-literal.h"
#include "tests/support/unread-session.h"

namespace tarvex::test::transform {
namespace {

using Transfer = TarvexBrevaneTransformTransfer;
using std::nullopt;

const std::vector<CatalogColumn> kOrderColumns = {
    {"id", "int"},
    {"name", "nvarchar", 80, 0, 0, true},
    {"amount", "decimal", 17, 38, 4, true},
};

// The ids of the rows a batch inserts: each row of a VALUES list stands on
// its own line and starts with its id.
std::vector<int> inserted_ids(const std::string& batch) {
  std::vector<int> ids;
  static const std::regex row("(?:^|\n)\\((\\d+),");
  for (auto it = std::sregex_iterator(batch.begin(), batch.end(), row);
       it != std::sregex_iterator(); ++it)
    ids.push_back(std::stoi((*it)[1]));
  return ids;
}

// The pattern of the one streamed read of the rows of dbo.`table` (no
// page of them).
std::string rows_read(const std::string& table) {
  return "^SELECT (?!.*OFFSET).* FROM \\[dbo\\]\\.\\[" + table + "\\] ";
}

// The batches among `batches` that read rows of dbo.`table`.
std::vector<std::string> row_reads(const std::vector<std::string>& batches,
                                   const std::string& table) {
  std::vector<std::string> out;
  for (const auto& batch : batches)
    if (batch.rfind("SELECT ", 0) == 0 &&
        batch.find(" FROM [dbo].[" + table + "] ") != std::string::npos)
      out.push_back(batch);
  return out;
}

class TransferTest : public TransformTest {
 protected:
  // `total` rows of dbo.orders: all of them to a streamed read, and a page
  // of `page` rows at a time to a paged one.
  void script_orders(int total, int page, const std::string& table = "orders",
                     const std::string& target_table = "",
                     const std::string& target_schema = "dbo") {
    script_table(source_server_, "dbo", table, kOrderColumns, {"id"});
    const std::vector<tds::Column> columns = {
        {"id", "int"}, {"name", "nvarchar(80)", true}, {"amount", "nvarchar(64)", true}};
    auto row = [](int id) {
      std::optional<std::string> name = "n" + std::to_string(id);
      std::optional<std::string> amount = std::to_string(id) + ".5";
      if (id == 1) name = "O'Brien [x] 😀", amount = "1234567890123456789012345678901234.5678";
      if (id == 2) name = nullopt, amount = nullopt;
      if (id == 3) name = "";
      return tds::Row{std::to_string(id), name, amount};
    };
    auto& all = source_server_.on_pattern(rows_read(table)).result(columns);
    for (int id = 1; id <= total; ++id) all.row(row(id));
    for (int offset = 0; offset < total; offset += page) {
      auto& rows =
          source_server_
              .on_pattern("FROM \\[dbo\\]\\.\\[" + table + "\\].*OFFSET " + std::to_string(offset) +
                          " ROWS FETCH NEXT " + std::to_string(page) + " ROWS ONLY")
              .result(columns);
      for (int id = offset + 1; id <= std::min(total, offset + page); ++id) rows.row(row(id));
    }
    // The target's catalog: the key is an identity column.
    auto facts = script_column_facts(target_server_, target_table.empty() ? table : target_table,
                                     false, true);
    facts.prefix[0] = target_schema;
    facts.row({"id", "1", "0", "56"})
        .row({"title", "0", "0", "231"})
        .row({"amount", "0", "0", "106"});
  }

  GRef<Transfer> make(const std::vector<std::pair<std::string, std::string>>& entries) {
    auto all = entries;
    all.push_back({"OPTION|SOURCE|DATABASE", "shop"});
    auto map = options(all);
    auto transfer = adoptGRef(tarvex_brevane_transform_transfer_new(map.get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(transfer.get());
    tarvex_brevane_transform_itransform_set_server_source(it, source());
    tarvex_brevane_transform_itransform_set_server_target(it, target());
    return transfer;
  }

  static TarvexBrevaneContractsThreadProgress* progress_of(GObject* holder) {
    return static_cast<TarvexBrevaneContractsThreadProgress*>(
        g_object_get_data(holder, "progress"));
  }
};

// 250 rows with a page size of 100: one streamed read in key order (no
// count, no page), written in statements of 100 rows, each row inserted
// exactly once into the renamed target, identity values kept.
TEST_F(TransferTest, OneStreamedReadInKeyOrderInsertsEachRowOnce) {
  script_schema(source_server_, "dbo", {{"orders", "U "}});
  script_orders(250, 100, "orders", "orders_copy", "sales2");
  auto transfer = make({{"schema|dbo|MODE", "true"},
                        {"schema|dbo|NAME", "sales2"},
                        {"table|orders|MODE", "true"},
                        {"table|orders|NAME", "orders_copy"},
                        {"table|orders|FIELDS", "id=id;name=title;amount=amount"},
                        {"table|orders|BATCH", "100"}});
  std::vector<gint64> seen;
  auto holder = run_handle(transfer.get(), &seen);
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->finished, 1);
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);

  const auto source_batches = received(source_server_, source_mark_);
  const auto reads = row_reads(source_batches, "orders");
  ASSERT_EQ(reads.size(), 1u) << ::testing::PrintToString(source_batches);
  EXPECT_NE(reads[0].find("ORDER BY [id] ;"), std::string::npos) << reads[0];
  // The decimal travels as the server's exact text.
  EXPECT_NE(reads[0].find("CONVERT(NVARCHAR(64), [amount]) AS [amount]"), std::string::npos);
  for (const auto& batch : source_batches) {
    EXPECT_EQ(batch.find("count(*)"), std::string::npos) << batch;
    EXPECT_EQ(batch.find("OFFSET"), std::string::npos) << batch;
  }

  std::map<int, int> times;
  std::vector<TsqlText> texts;
  int insert_batches = 0;
  bool emptied_target = false;
  for (const auto& batch : received(target_server_, target_mark_)) {
    texts.push_back({"target batch", batch});
    if (batch.find("DELETE FROM [sales2].[orders_copy];") != std::string::npos)
      emptied_target = true;
    EXPECT_EQ(batch.find("[dbo].[orders]"), std::string::npos) << batch;
    if (batch.find("INSERT INTO") == std::string::npos) continue;
    ++insert_batches;
    EXPECT_NE(batch.find("INSERT INTO [sales2].[orders_copy] ([id], [title], [amount]) VALUES"),
              std::string::npos)
        << batch;
    EXPECT_EQ(batch.rfind("SET IDENTITY_INSERT [sales2].[orders_copy] ON;", 0), 0u) << batch;
    EXPECT_NE(batch.find("SET IDENTITY_INSERT [sales2].[orders_copy] OFF;"), std::string::npos);
    for (int id : inserted_ids(batch)) times[id]++;
  }
  EXPECT_TRUE(emptied_target);
  EXPECT_EQ(insert_batches, 3);
  ASSERT_EQ(times.size(), 250u);
  for (const auto& [id, count] : times) EXPECT_EQ(count, 1) << id;

  // Lossless literals, NULL and empty side by side.
  std::string all;
  for (const auto& t : texts) all += t.text;
  EXPECT_NE(all.find("(1, N'O''Brien [x] 😀', N'1234567890123456789012345678901234.5678')"),
            std::string::npos);
  EXPECT_NE(all.find("(2, NULL, NULL)"), std::string::npos);
  EXPECT_NE(all.find("(3, N'', N'3.5')"), std::string::npos);
  expect_valid_tsql(texts);
}

// What a transfer cannot work without is named before anything is sent:
// the source database it fills by name (absent or empty), and a schema for
// the tables it selects.
TEST_F(TransferTest, AMissingKeyIsNamedBeforeAnythingIsSent) {
  using Entries = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    Entries entries;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {{{"schema|dbo|MODE", "true"}, {"table|orders|MODE", "true"}},
       {"OPTION|SOURCE|DATABASE", "not set"}},
      {{{"OPTION|SOURCE|DATABASE", ""}, {"schema|dbo|MODE", "true"}, {"table|orders|MODE", "true"}},
       {"OPTION|SOURCE|DATABASE", "empty"}},
      {{{"OPTION|SOURCE|DATABASE", "shop"},
        {"table|orders|MODE", "true"},
        {"table|lines|MODE", "x"}},
       {"schema|<name>|MODE", "table|lines|MODE", "no schema is selected"}},
  };
  auto make_bare = [&](const Entries& entries) {
    auto transfer = adoptGRef(tarvex_brevane_transform_transfer_new(options(entries).get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(transfer.get());
    tarvex_brevane_transform_itransform_set_server_source(it, source());
    tarvex_brevane_transform_itransform_set_server_target(it, target());
    return transfer;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says[0] + " " + c.says[1]);
    expect_refused_unsent(make_bare(c.entries).get(), c.says);
  }
  // A schema selected without a table is a copy of the schema alone.
  const size_t target_mark = target_server_.batch_texts().size();
  const size_t source_mark = source_server_.batch_texts().size();
  GUniqueError error;
  auto alone = make_bare({{"OPTION|SOURCE|DATABASE", "shop"}, {"schema|dbo|MODE", "true"}});
  tarvex_brevane_transform_itransform_initialize(TARVEX_BREVANE_TRANSFORM_ITRANSFORM(alone.get()),
                                                 error.out());
  EXPECT_FALSE(error) << error->message;
  EXPECT_TRUE(received(target_server_, target_mark).empty());
  EXPECT_TRUE(received(source_server_, source_mark).empty());
}

// Each step of the structure is labelled by what its batch creates: the
// schema's CREATE SCHEMA as "create schema", a table's as "create table".
TEST_F(TransferTest, StructureStepsAreLabelledByWhatTheyCreate) {
  script_schema(source_server_, "dbo", {{"orders", "U "}});
  script_orders(3, 1000, "orders", "", "sales2");
  auto holder = run_handle(make({{"schema|dbo|MODE", "true"},
                                 {"schema|dbo|NAME", "sales2"},
                                 {"table|orders|MODE", "true"}})
                               .get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  // "<date> <time> <label>......[done]\n<batch>"
  const std::regex step(R"(^\S+ \S+ (.*?)\.{6}\[done\]\n([\s\S]*)$)");
  std::map<std::string, int> labels;
  for (const auto& line : messages_of(progress)) {
    std::smatch m;
    if (!std::regex_match(line, m, step)) continue;
    const std::string label = m[1], batch = m[2];
    if (batch.find("CREATE SCHEMA") != std::string::npos) {
      EXPECT_EQ(label, "create schema") << line;
      ++labels[label];
    } else if (batch.rfind("CREATE TABLE", 0) == 0) {
      EXPECT_EQ(label, "create table") << line;
      ++labels[label];
    }
  }
  EXPECT_EQ(labels["create schema"], 1) << ::testing::PrintToString(messages_of(progress));
  EXPECT_EQ(labels["create table"], 1) << ::testing::PrintToString(messages_of(progress));
  drop_transform_logs();
}

// Exactly at, one below and one above the 1,000 rows of a VALUES list;
// each list is a batch of its own.
TEST_F(TransferTest, ValuesListsHoldAtMostAThousandRows) {
  struct Case {
    int rows;
    int lists;
  };
  for (const Case c : {Case{999, 1}, Case{1000, 1}, Case{1001, 2}}) {
    SCOPED_TRACE(c.rows);
    const std::string table = "t" + std::to_string(c.rows);
    script_schema(source_server_, "dbo", {{table, "U "}});
    script_orders(c.rows, 2000, table);
    size_t mark = target_server_.batch_texts().size();
    auto transfer = make({{"schema|dbo|MODE", "x"},
                          {"table|" + table + "|MODE", "true"},
                          {"table|" + table + "|BATCH", "2000"}});
    // The source and target are two servers: a renamed-less copy is fine.
    run_handle(transfer.get());
    int lists = 0, batches = 0;
    std::set<int> ids;
    for (const auto& batch : received(target_server_, mark)) {
      if (batch.find("INSERT INTO") == std::string::npos) continue;
      ++batches;
      for (size_t p = batch.find("INSERT INTO"); p != std::string::npos;
           p = batch.find("INSERT INTO", p + 1))
        ++lists;
      for (int id : inserted_ids(batch)) ids.insert(id);
    }
    EXPECT_EQ(batches, c.lists);
    EXPECT_EQ(lists, c.lists);
    EXPECT_EQ(int(ids.size()), c.rows);
  }
}

// The target refuses every statement holding row 7 or row 20 (the last):
// with the continue flag the rows of a refused statement go again by
// halves, so that exactly those two rows fail, each named by its key with
// the server's message, and every other row is inserted once.
TEST_F(TransferTest, RefusedRowsFailAloneAndTheirNeighboursAreCopied) {
  script_schema(source_server_, "dbo", {{"orders", "U "}});
  script_orders(20, 1000);
  target_server_.on_pattern("(?s)INSERT INTO \\[dbo\\]\\.\\[orders\\].*\n\\((7|20), ")
      .error(547, 16, "The INSERT statement conflicted with the CHECK constraint \"CK_orders\".");
  auto transfer = make({{"schema|dbo|MODE", "true"},
                        {"table|orders|MODE", "true"},
                        {"OPTION|RESULT|CONTINUE", "true"}});
  auto holder = run_handle(transfer.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 2) << ::testing::PrintToString(messages_of(progress));

  std::map<int, int> copied;
  std::set<int> refused_alone;
  for (const auto& batch : received(target_server_, target_mark_)) {
    if (batch.find("INSERT INTO") == std::string::npos) continue;
    const auto ids = inserted_ids(batch);
    const bool refused =
        std::count(ids.begin(), ids.end(), 7) || std::count(ids.begin(), ids.end(), 20);
    if (refused && ids.size() == 1) refused_alone.insert(ids[0]);
    if (!refused)
      for (int id : ids) copied[id]++;
  }
  EXPECT_EQ(refused_alone, (std::set<int>{7, 20}));
  ASSERT_EQ(copied.size(), 18u);
  for (const auto& [id, count] : copied) EXPECT_EQ(count, 1) << id;

  std::vector<std::string> failures;
  std::string table_line;
  for (const auto& line : messages_of(progress)) {
    if (line.find("CK_orders") != std::string::npos) failures.push_back(line);
    if (line.find("transfer table data shop.dbo.orders") != std::string::npos) table_line = line;
  }
  ASSERT_EQ(failures.size(), 2u) << ::testing::PrintToString(messages_of(progress));
  EXPECT_NE(failures[0].find("[id] = 7"), std::string::npos) << failures[0];
  EXPECT_NE(failures[1].find("[id] = 20"), std::string::npos) << failures[1];
  EXPECT_EQ(table_line.find("[done]"), std::string::npos) << table_line;
  EXPECT_NE(table_line.find("2 rows failed"), std::string::npos) << table_line;
}

// The identity switch: the target's catalog decides; the source's flag (a
// current identity value in its catalog) stands only when the target's
// column read fails or returns nothing.
TEST_F(TransferTest, IdentitySwitchFromTheTargetElseFromTheSource) {
  enum Target { kFails, kNothing, kPlain, kIdentity };
  struct Case {
    const char* table;
    bool source_identity;
    Target target;
    bool expected;
  };
  const Case cases[] = {
      {"src_fails", true, kFails, true},        {"src_nothing", true, kNothing, true},
      {"src_plain", true, kPlain, false},       {"none_fails", false, kFails, false},
      {"none_nothing", false, kNothing, false}, {"tgt_identity", false, kIdentity, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    script_schema(source_server_, "dbo", {{c.table, "U "}});
    script_orders(3, 1000, c.table);
    source_server_
        .on_pattern(std::string("IDENT_CURRENT\\(QUOTENAME.*ao\\.name=N'") + c.table + "'")
        .result({{"lock_escalation", "tinyint", true},
                 {"is_track_columns_updated_on", "bit", true},
                 {"current_value", "numeric(38,0)", true},
                 {"comment", "nvarchar(max)", true}})
        .row({nullopt, nullopt, c.source_identity ? std::optional<std::string>("42") : nullopt,
              nullopt});
    if (c.target == kFails)
      target_server_.on_pattern("FROM sys\\.columns c WHERE c\\.object_id IN \\(")
          .error(229, 14, "The SELECT permission was denied on the object 'columns'.");
    else if (c.target == kNothing)
      script_column_facts(target_server_, c.table, false, true);
    else
      script_column_facts(target_server_, c.table, false, true)
          .row({"id", c.target == kIdentity ? "1" : "0", "0", "56"})
          .row({"name", "0", "0", "231"});
    size_t mark = target_server_.batch_texts().size();
    auto transfer =
        make({{"schema|dbo|MODE", "true"}, {"table|" + std::string(c.table) + "|MODE", "true"}});
    auto holder = run_handle(transfer.get());
    EXPECT_EQ(progress_of(holder.get())->failed, 0)
        << ::testing::PrintToString(messages_of(progress_of(holder.get())));
    int inserts = 0;
    for (const auto& batch : received(target_server_, mark)) {
      if (batch.find("INSERT INTO") == std::string::npos) continue;
      ++inserts;
      EXPECT_EQ(batch.find("SET IDENTITY_INSERT [dbo].[" + std::string(c.table) + "] ON;") !=
                    std::string::npos,
                c.expected)
          << batch;
    }
    EXPECT_EQ(inserts, 1);
  }
}

// A column the target's catalog tells nothing of keeps the source's
// identity flag, while what the target tells of a column wins; a column
// that is not copied needs no switch whatever either side says of it.
TEST_F(TransferTest, IdentitySwitchForAColumnTheTargetTellsNothingOf) {
  struct Case {
    const char* table;
    bool source_identity;           // the source's catalog marks id an identity
    std::optional<bool> target_id;  // what the target tells of id; none: nothing
    const char* fields;             // FIELDS; none: every column
    bool expected;
  };
  const Case cases[] = {
      {"gap_identity", true, nullopt, nullptr, true},
      {"gap_plain", false, nullopt, nullptr, false},
      {"told_plain", true, false, nullptr, false},
      {"told_identity", false, true, nullptr, true},
      {"both_identity", true, true, nullptr, true},
      {"renamed_gap", true, nullopt, "id=code;name=name;amount=amount", true},
      {"renamed_told_plain", true, false, "id=code;name=name;amount=amount", false},
      {"not_copied", true, true, "name=name;amount=amount", false},
      {"beside_one_not_copied", false, true, "id=id;amount=amount", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string table = c.table;
    script_schema(source_server_, "dbo", {{table, "U "}});
    script_orders(3, 1000, table);
    // The source's catalog, with its identity marks.
    const std::optional<std::string> none;
    const std::string one = c.source_identity ? "1" : "0";
    const std::optional<std::string> seed =
        c.source_identity ? std::optional<std::string>("1") : none;
    source_server_
        .on_pattern("FROM sys\\.all_columns ac.*N'dbo' AND OBJECT_NAME\\(\\w+\\.object_id\\) = N'" +
                    table + "'")
        .result({{"column_id", "int"},
                 {"name", "sysname"},
                 {"type", "sysname", true},
                 {"max_length", "smallint"},
                 {"precision", "tinyint"},
                 {"scale", "tinyint"},
                 {"is_nullable", "bit", true},
                 {"definition", "nvarchar(max)", true},
                 {"collation_name", "sysname", true},
                 {"comment", "nvarchar(max)", true},
                 {"is_identity", "bit", true},
                 {"seed_value", "nvarchar(40)", true},
                 {"increment_value", "nvarchar(40)", true},
                 {"is_not_for_replication", "bit", true}})
        .row({"1", "id", "int", "4", "10", "0", "0", none, none, none, one, seed, seed, "0"})
        .row({"2", "name", "nvarchar", "80", "0", "0", "1", none, none, none, "0", none, none, "0"})
        .row({"3", "amount", "decimal", "17", "38", "4", "1", none, none, none, "0", none, none,
              "0"});
    // The rows of the copied columns alone.
    if (c.fields && std::string(c.fields).find("name=") == std::string::npos)
      source_server_.on_pattern(rows_read(table))
          .result({{"id", "int"}, {"amount", "nvarchar(64)", true}})
          .row({"1", "1.5"});
    else if (c.fields && std::string(c.fields).find("id=") == std::string::npos)
      source_server_.on_pattern(rows_read(table))
          .result({{"name", "nvarchar(80)", true}, {"amount", "nvarchar(64)", true}})
          .row({"n1", "1.5"});
    // The target's catalog: the other columns first, then (maybe) the key.
    const std::string key =
        c.fields && std::string(c.fields).rfind("id=code", 0) == 0 ? "code" : "id";
    auto read = script_column_facts(target_server_, table, false, true);
    read.row({"name", "0", "0", "231"}).row({"amount", "0", "0", "106"});
    if (c.target_id) read.row({key, *c.target_id ? "1" : "0", "0", "56"});
    size_t mark = target_server_.batch_texts().size();
    std::vector<std::pair<std::string, std::string>> entries = {
        {"schema|dbo|MODE", "true"}, {"table|" + table + "|MODE", "true"}};
    if (c.fields) entries.push_back({"table|" + table + "|FIELDS", c.fields});
    auto transfer = make(entries);
    auto holder = run_handle(transfer.get());
    EXPECT_EQ(progress_of(holder.get())->failed, 0)
        << ::testing::PrintToString(messages_of(progress_of(holder.get())));
    int inserts = 0;
    for (const auto& batch : received(target_server_, mark)) {
      if (batch.find("INSERT INTO") == std::string::npos) continue;
      ++inserts;
      const std::string on = "SET IDENTITY_INSERT [dbo].[" + table + "] ON;";
      const std::string off = "SET IDENTITY_INSERT [dbo].[" + table + "] OFF;";
      EXPECT_EQ(batch.find(on) != std::string::npos, c.expected) << batch;
      EXPECT_EQ(batch.find(off) != std::string::npos, c.expected) << batch;
      if (c.expected) {
        EXPECT_LT(batch.find(on), batch.find("INSERT INTO")) << batch;
        EXPECT_GT(batch.find(off), batch.rfind("INSERT INTO")) << batch;
      }
    }
    EXPECT_EQ(inserts, 1);
  }
}

// Two connections over one provider are one session on one server: the
// rows are read a page at a time, as on one connection, and the target's
// statements reach that server; with the same names on both sides the
// target is the source itself and nothing is emptied or written.
TEST_F(TransferTest, TwoConnectionsOverOneProvider) {
  script_schema(source_server_, "dbo", {{"orders", "U "}});
  script_orders(250, 100);
  script_column_facts(source_server_, "orders_copy", false, true).row({"id", "1", "0", "56"});
  auto twin = adoptGRef(tarvex_brevane_supports_database_sql_server_connection_new());
  tarvex_brevane_supports_database_connection_impl_set_provider(
      TARVEX_BREVANE_SUPPORTS_DATABASE_CONNECTION_IMPL(twin.get()),
      tarvex_brevane_contracts_database_iconnection_get_provider(source()));
  auto* twin_connection = reinterpret_cast<IConnection*>(twin.get());
  ASSERT_EQ(tarvex_brevane_contracts_database_iconnection_get_provider(twin_connection),
            tarvex_brevane_contracts_database_iconnection_get_provider(source()));
  for (const bool renamed : {true, false}) {
    SCOPED_TRACE(renamed ? "renamed" : "the same names");
    const size_t source_at = source_server_.batch_texts().size();
    const size_t target_at = target_server_.batch_texts().size();
    std::vector<std::pair<std::string, std::string>> entries = {{"schema|dbo|MODE", "true"},
                                                                {"table|orders|MODE", "true"},
                                                                {"table|orders|BATCH", "100"},
                                                                {"OPTION|SOURCE|DATABASE", "shop"}};
    if (renamed) entries.push_back({"table|orders|NAME", "orders_copy"});
    auto map = options(entries);
    auto transfer = adoptGRef(tarvex_brevane_transform_transfer_new(map.get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(transfer.get());
    tarvex_brevane_transform_itransform_set_server_source(it, source());
    tarvex_brevane_transform_itransform_set_server_target(it, twin_connection);
    auto holder = run_handle(transfer.get());
    const auto batches = received(source_server_, source_at);
    EXPECT_TRUE(received(target_server_, target_at).empty());
    if (!renamed) {
      EXPECT_GE(progress_of(holder.get())->failed, 1);
      for (const auto& batch : batches) {
        EXPECT_EQ(batch.find("DELETE FROM"), std::string::npos) << batch;
        EXPECT_EQ(batch.find("TRUNCATE"), std::string::npos) << batch;
        EXPECT_EQ(batch.find("INSERT INTO"), std::string::npos) << batch;
      }
      continue;
    }
    EXPECT_EQ(progress_of(holder.get())->failed, 0)
        << ::testing::PrintToString(messages_of(progress_of(holder.get())));
    const auto reads = row_reads(batches, "orders");
    ASSERT_EQ(reads.size(), 3u);
    for (size_t i = 0; i < reads.size(); ++i)
      EXPECT_NE(reads[i].find("ORDER BY [id] OFFSET " + std::to_string(i * 100) + " ROWS"),
                std::string::npos)
          << reads[i];
    std::vector<int> ids;
    for (const auto& batch : batches) {
      if (batch.find("INSERT INTO [dbo].[orders_copy]") == std::string::npos) continue;
      EXPECT_NE(batch.find("SET IDENTITY_INSERT [dbo].[orders_copy] ON;"), std::string::npos);
      for (int id : inserted_ids(batch)) ids.push_back(id);
    }
    std::vector<int> expected(250);
    for (int i = 0; i < 250; ++i) expected[i] = i + 1;
    EXPECT_EQ(ids, expected);
  }
}

TEST_F(TransferTest, RefusesThePageSizeZeroAndTheSourceAsTarget) {
  script_schema(source_server_, "dbo", {{"orders", "U "}});
  script_orders(10, 10);
  {
    auto transfer = make({{"schema|dbo|MODE", "true"},
                          {"table|orders|MODE", "true"},
                          {"table|orders|BATCH", "0"},
                          {"OPTION|RESULT|CONTINUE", "true"}});
    auto holder = run_handle(transfer.get());
    EXPECT_EQ(progress_of(holder.get())->failed, 1);
    EXPECT_TRUE(row_reads(received(source_server_, source_mark_), "orders").empty());
  }
  {
    // One connection on both sides, the same names: emptying the target
    // would empty the source.
    size_t mark = source_server_.batch_texts().size();
    auto map = options({{"schema|dbo|MODE", "true"},
                        {"table|orders|MODE", "true"},
                        {"OPTION|SOURCE|DATABASE", "shop"}});
    auto transfer = adoptGRef(tarvex_brevane_transform_transfer_new(map.get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(transfer.get());
    tarvex_brevane_transform_itransform_set_server_source(it, source());
    tarvex_brevane_transform_itransform_set_server_target(it, source());
    auto holder = run_handle(transfer.get());
    EXPECT_GE(progress_of(holder.get())->failed, 1);
    for (const auto& batch : received(source_server_, mark)) {
      EXPECT_EQ(batch.find("DELETE FROM"), std::string::npos) << batch;
      EXPECT_EQ(batch.find("INSERT INTO"), std::string::npos) << batch;
    }
  }
}

// Foreign keys: the referenced table is loaded first; a view becomes a table with the
// catalog's column types and is no longer created as a view.
TEST_F(TransferTest, ForeignKeysViewToTableAndDropPhase) {
  script_schema(source_server_, "dbo", {{"child", "U "}, {"parent", "U "}, {"v_sum", "V "}});
  script_table(source_server_, "dbo", "child", {{"id", "int"}, {"parent_id", "int"}}, {"id"},
               {{"FK_child_parent", "parent_id", "parent", "id"}});
  script_table(source_server_, "dbo", "parent", {{"id", "int"}}, {"id"});
  script_table(source_server_, "dbo", "v_sum",
               {{"total", "bigint", 8, 19}, {"label", "nvarchar", 40, 0, 0, true}}, {});
  source_server_.on_pattern("sys\\.all_views av.*av\\.name=N'v_sum'")
      .result({{"definition", "nvarchar(max)", true}})
      .row({"CREATE VIEW [dbo].[v_sum] AS SELECT 1 AS total, N'x' AS label"});
  source_server_.on_pattern(rows_read("child"))
      .result({{"id", "int"}, {"parent_id", "int"}})
      .row({"7", "1"});
  source_server_.on_pattern(rows_read("parent")).result({{"id", "int"}}).row({"1"});
  auto transfer = make({{"schema|dbo|MODE", "true"},
                        {"table|child|MODE", "false"},
                        {"table|parent|MODE", "true"},
                        {"table|v_sum|MODE", "true"},
                        {"table|v_sum|VIEW2TABLE", "true"},
                        {"OPTION|RESULT|DROP_OBJECT", "true"}});
  auto holder = run_handle(transfer.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));

  auto batches = received(target_server_, target_mark_);
  auto index_of = [&](const std::string& needle) {
    for (size_t i = 0; i < batches.size(); ++i)
      if (batches[i].find(needle) != std::string::npos) return int(i);
    return -1;
  };
  std::vector<TsqlText> texts;
  for (const auto& b : batches) {
    texts.push_back({"target batch", b});
    EXPECT_EQ(b.find("DROP SCHEMA"), std::string::npos) << b;
    EXPECT_EQ(b.find("CREATE VIEW"), std::string::npos) << b;
  }
  // Dependents are dropped first, referenced tables created and loaded first.
  EXPECT_LT(index_of("DROP TABLE IF EXISTS [dbo].[child]"),
            index_of("DROP TABLE IF EXISTS [dbo].[parent]"));
  EXPECT_GE(index_of("IF SCHEMA_ID(N'dbo') IS NULL"), 0);
  EXPECT_GE(index_of("CREATE TABLE [dbo].[v_sum]"), 0);
  EXPECT_NE(batches[index_of("CREATE TABLE [dbo].[v_sum]")].find("BIGINT"), std::string::npos);
  EXPECT_LT(index_of("INSERT INTO [dbo].[parent]"), index_of("INSERT INTO [dbo].[child]"));
  EXPECT_EQ(index_of("INSERT INTO [dbo].[v_sum]"), -1);
  expect_valid_tsql(texts);
}

// A view the source created with its settings OFF is created so on the
// target, and the rows copied after it still go into a table with a
// filtered index: the view's script sets the session back as it was.
TEST_F(TransferTest, ViewKeepsItsSettingsAndTheRowsAfterItGoIn) {
  script_schema(source_server_, "dbo", {{"parent", "U "}, {"v_off", "V "}});
  script_table(source_server_, "dbo", "parent", {{"id", "int"}}, {"id"});
  source_server_.on_pattern("sys\\.all_views av.*av\\.name=N'v_off'")
      .result({{"definition", "nvarchar(max)", true},
               {"uses_ansi_nulls", "bit", true},
               {"uses_quoted_identifier", "bit", true}})
      .row({"CREATE VIEW [dbo].[v_off] AS SELECT \"id\" FROM dbo.parent", "0", "0"});
  source_server_.on_pattern(rows_read("parent")).result({{"id", "int"}}).row({"1"});
  target_server_.add_filtered_index("dbo.parent");
  auto transfer = make(
      {{"schema|dbo|MODE", "true"}, {"table|parent|MODE", "true"}, {"table|v_off|MODE", "true"}});
  auto holder = run_handle(transfer.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));

  const auto batches = received(target_server_, target_mark_);
  std::string run;
  int view = -1, insert = -1;
  for (size_t i = 0; i < batches.size(); ++i) {
    // The batches as one script, each ending at its last statement.
    std::string batch = batches[i];
    while (!batch.empty() && std::isspace(static_cast<unsigned char>(batch.back())))
      batch.pop_back();
    run += batch + "\nGO\n";
    if (view < 0 && batches[i].find("CREATE VIEW [dbo].[v_off]") != std::string::npos)
      view = int(i);
    if (insert < 0 && batches[i].find("INSERT INTO [dbo].[parent]") != std::string::npos)
      insert = int(i);
  }
  ASSERT_GE(view, 0) << ::testing::PrintToString(batches);
  ASSERT_GE(insert, 0) << ::testing::PrintToString(batches);
  EXPECT_LT(view, insert);
  expect_module_settings(run, "CREATE VIEW [dbo].[v_off]", false, false);
  EXPECT_TRUE(target_server_.last_session().wrong_options().empty());
}

// A failed read or a refused row stops the run without the continue
// option; with it both are counted and the run goes on.
TEST_F(TransferTest, ContinueOnError) {
  script_schema(source_server_, "dbo", {{"orders", "U "}, {"bad", "U "}});
  script_orders(5, 1000);
  script_table(source_server_, "dbo", "bad", {{"id", "int"}}, {"id"});
  source_server_.on_pattern(rows_read("bad")).error(229, 14, "The SELECT permission was denied.");
  target_server_.on_pattern("INSERT INTO \\[dbo\\]\\.\\[orders\\]")
      .error(2627, 14, "Violation of PRIMARY KEY constraint.");
  for (const bool cont : {false, true}) {
    SCOPED_TRACE(cont);
    size_t mark = source_server_.batch_texts().size();
    std::vector<std::pair<std::string, std::string>> entries = {
        {"schema|dbo|MODE", "true"}, {"table|orders|MODE", "true"}, {"table|bad|MODE", "true"}};
    if (cont) entries.push_back({"OPTION|RESULT|CONTINUE", "true"});
    // Only the exact text "true" continues.
    else
      entries.push_back({"OPTION|RESULT|CONTINUE", "TRUE"});
    auto transfer = make(entries);
    auto holder = run_handle(transfer.get());
    auto* progress = progress_of(holder.get());
    EXPECT_EQ(progress->finished, 1);
    EXPECT_GE(progress->failed, 1);
    const auto reads = received(source_server_, mark);
    // Catalog order is orders, bad: the orders rows are read either way;
    // their refused INSERT ends the run, or is counted and the run goes on
    // to the next table.
    EXPECT_FALSE(row_reads(reads, "orders").empty());
    EXPECT_EQ(row_reads(reads, "bad").empty(), !cont);
  }
}

// Columns the server fills (computed, rowversion) are neither read nor
// written; date-times travel as the server's ISO text with all fractions.
TEST_F(TransferTest, ServerFilledColumnsSkippedAndDateTimesExact) {
  script_schema(source_server_, "dbo", {{"stamped", "U "}});
  script_table(source_server_, "dbo", "stamped",
               {{"id", "int"},
                {"total", "int"},
                {"ver", "timestamp", 8, 0},
                {"at", "datetime2", 8, 27, 7},
                {"zone", "datetimeoffset", 10, 34, 7}},
               {"id"});
  source_server_.on_pattern(rows_read("stamped"))
      .result({{"id", "int"}, {"at", "nvarchar(64)"}, {"zone", "nvarchar(64)"}})
      .row({"1", "2024-02-29T13:14:15.1234567", "2024-02-29 13:14:15.1234567 -05:30"});
  script_column_facts(target_server_, "stamped", false, true)
      .row({"id", "0", "0", "56"})
      .row({"total", "0", "1", "56"})
      .row({"ver", "0", "0", "189"})
      .row({"at", "0", "0", "42"})
      .row({"zone", "0", "0", "43"});
  auto transfer = make({{"schema|dbo|MODE", "true"}, {"table|stamped|MODE", "true"}});
  auto holder = run_handle(transfer.get());
  EXPECT_EQ(progress_of(holder.get())->failed, 0);
  std::string page, insert;
  for (const auto& batch : row_reads(received(source_server_, source_mark_), "stamped"))
    page = batch;
  for (const auto& batch : received(target_server_, target_mark_))
    if (batch.find("INSERT INTO") != std::string::npos) insert = batch;
  EXPECT_NE(page.find("CONVERT(NVARCHAR(64), [at], 126) AS [at]"), std::string::npos) << page;
  EXPECT_NE(page.find("CONVERT(NVARCHAR(64), [zone]) AS [zone]"), std::string::npos) << page;
  EXPECT_EQ(page.find("[total]"), std::string::npos) << page;
  EXPECT_EQ(page.find("[ver]"), std::string::npos) << page;
  EXPECT_NE(insert.find("INSERT INTO [dbo].[stamped] ([id], [at], [zone]) VALUES\n(1, "
                        "N'2024-02-29T13:14:15.1234567', N'2024-02-29 13:14:15.1234567 -05:30')"),
            std::string::npos)
      << insert;
  EXPECT_EQ(insert.find("IDENTITY_INSERT"), std::string::npos);
  expect_valid_tsql(insert, "insert");
}

// Into a target whose catalog tells other types, date-times are written for
// the target's types, rounded as its server rounds them: datetime on its
// 1/300 s ticks (.000, .003, .007; past the last tick of a day the next
// day), smalldatetime to the minute, datetime2, time and datetimeoffset to
// their scales with negative offsets kept.
TEST_F(TransferTest, DateTimesAreWrittenForTheTargetsTypes) {
  script_schema(source_server_, "dbo", {{"moments", "U "}});
  script_table(source_server_, "dbo", "moments",
               {{"id", "int"},
                {"dt", "datetime2", 8, 27, 7},
                {"sdt", "datetime2", 8, 27, 7},
                {"d2", "datetime2", 8, 27, 7},
                {"dto", "datetimeoffset", 10, 34, 7},
                {"t", "time", 5, 16, 7}},
               {"id"});
  source_server_.on_pattern("SELECT count\\(\\*\\) FROM \\[dbo\\]\\.\\[moments\\]")
      .result({{"n", "int"}})
      .row({"4"});
  source_server_.on_pattern("CONVERT\\(NVARCHAR\\(64\\), \\[dt\\], 126\\) AS \\[dt\\]")
      .result({{"id", "int"},
               {"dt", "nvarchar(64)"},
               {"sdt", "nvarchar(64)"},
               {"d2", "nvarchar(64)"},
               {"dto", "nvarchar(64)"},
               {"t", "nvarchar(64)"}})
      .row({"1", "2024-02-29T13:45:30", "2024-02-29T13:45:29.998", "2024-02-29T13:45:30.1234567",
            "2024-02-29 13:45:30.1234567 -05:00", "13:45:30.1234567"})
      .row({"2", "2024-02-29T13:45:30.0033333", "2024-02-29T13:45:29.999",
            "2024-02-29T13:45:30.12345", "2024-02-29 23:59:59.9999999 -00:30", "23:59:59.9999999"})
      .row({"3", "2024-02-29T13:45:30.0066667", "2024-02-29T23:59:30", "2024-12-31T23:59:59.9995",
            "2024-02-29 13:45:30.1 -14:00", "00:00:00"})
      .row({"4", "2024-02-29T23:59:59.9985", "2024-02-29T13:45:00", "2024-02-29T13:45:30",
            "2024-02-29 13:45:30 +14:00", "12:00:00.0000001"});
  script_typed_column_facts(target_server_, "moments",
                            {{"id", "int"},
                             {"dt", "datetime", 8, 23, 3},
                             {"sdt", "smalldatetime", 4, 16, 0},
                             {"d2", "datetime2", 7, 23, 3},
                             {"dto", "datetimeoffset", 8, 26, 0},
                             {"t", "time", 5, 16, 7}},
                            true);
  auto transfer = make({{"schema|dbo|MODE", "true"}, {"table|moments|MODE", "true"}});
  const std::string insert = run_without_failure(transfer.get(), "INSERT INTO");
  EXPECT_NE(insert.find("INSERT INTO [dbo].[moments] ([id], [dt], [sdt], [d2], [dto], [t]) VALUES\n"
                        "(1, N'2024-02-29T13:45:30.000', N'2024-02-29T13:45:00', "
                        "N'2024-02-29T13:45:30.123', N'2024-02-29T13:45:30-05:00', "
                        "N'13:45:30.1234567'),\n"
                        "(2, N'2024-02-29T13:45:30.003', N'2024-02-29T13:46:00', "
                        "N'2024-02-29T13:45:30.123', N'2024-03-01T00:00:00-00:30', "
                        "N'23:59:59.9999999'),\n"
                        "(3, N'2024-02-29T13:45:30.007', N'2024-03-01T00:00:00', "
                        "N'2025-01-01T00:00:00.000', N'2024-02-29T13:45:30-14:00', "
                        "N'00:00:00.0000000'),\n"
                        "(4, N'2024-03-01T00:00:00.000', N'2024-02-29T13:45:00', "
                        "N'2024-02-29T13:45:30.000', N'2024-02-29T13:45:30+14:00', "
                        "N'12:00:00.0000001');"),
            std::string::npos)
      << insert;
  expect_valid_tsql(insert, "insert");
}

// Hostile texts of a source row reach the target as literals that read
// back as the row's values, in an INSERT with no line a script tool splits
// at and no backslash before a line break. A U+0000 anywhere in a text
// travels with the rest of it.
TEST_F(TransferTest, HostileTextsArriveExactly) {
  const auto hostile = tsql::hostile_texts();
  script_schema(source_server_, "dbo", {{"notes", "U "}});
  script_table(source_server_, "dbo", "notes",
               {{"id", "int"}, {"body", "nvarchar", -1, 0, 0, true}}, {"id"});
  auto& rows = source_server_.on_pattern(rows_read("notes"))
                   .result({{"id", "int"}, {"body", "nvarchar(max)", true}});
  for (size_t i = 0; i < hostile.size(); ++i) rows.row({std::to_string(i + 1), hostile[i].text});
  script_column_facts(target_server_, "notes", false, true)
      .row({"id", "0", "0", "56"})
      .row({"body", "0", "0", "231"});
  auto transfer = make({{"schema|dbo|MODE", "true"}, {"table|notes|MODE", "true"}});
  auto holder = run_handle(transfer.get());
  EXPECT_EQ(progress_of(holder.get())->failed, 0);
  std::string insert;
  for (const auto& batch : received(target_server_, target_mark_))
    if (batch.find("INSERT INTO") != std::string::npos) insert = batch;
  ASSERT_EQ(insert.rfind("INSERT INTO [dbo].[notes] ([id], [body]) VALUES\n(1, ", 0), 0u) << insert;
  std::vector<std::string> expected;
  for (const auto& h : hostile) expected.push_back(h.text);
  EXPECT_EQ(tsql::literals_in(insert), expected);
  for (size_t i = 0; i < hostile.size(); ++i)
    EXPECT_NE(insert.find((i ? ",\n(" : "VALUES\n(") + std::to_string(i + 1) + ", "),
              std::string::npos)
        << hostile[i].what;
  EXPECT_TRUE(tsql::separator_lines(insert).empty()) << insert;
  EXPECT_FALSE(tsql::has_backslash_before_break(insert)) << insert;
  expect_valid_tsql(insert, "insert");
}

// Values far longer than the 4,096 bytes a db-lib session's TEXTSIZE
// starts at, one of each type the server cuts to it, reach the target's
// INSERT whole: texts as literals that read back as the values, bytes as
// their whole hex.
TEST_F(TransferTest, ValuesLongerThanTheDefaultTextSizeArriveWhole) {
  script_schema(source_server_, "dbo", {{"longs", "U "}});
  script_long_table(source_server_, "longs");
  tds::Row values = {"1"}, nulls = {"2"};
  for (const LongValue& v : long_values()) {
    values.push_back(v.cell);
    nulls.push_back(nullopt);
  }
  tds::Row again = values;
  again[0] = "3";
  source_server_.on_pattern(rows_read("longs"))
      .result(long_result())
      .row(values)
      .row(nulls)
      .row(again);
  script_long_column_facts(target_server_, "longs", true);
  auto transfer = make({{"schema|dbo|MODE", "true"}, {"table|longs|MODE", "true"}});
  const std::string insert = run_without_failure(transfer.get(), "INSERT INTO [dbo].[longs]");
  ASSERT_FALSE(insert.empty());
  EXPECT_TRUE(carries_long_values(insert, 2));
  expect_valid_tsql(insert, "insert");
  // Read as they are: no conversion that could cut them on the server.
  const auto reads = row_reads(received(source_server_, source_mark_), "longs");
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].find("CONVERT("), std::string::npos) << reads[0];
  EXPECT_EQ(reads[0].find("CAST("), std::string::npos) << reads[0];
}

// A target table with a filtered index takes the transfer's DELETE of its
// rows and its INSERT: the session's options are those such an index needs
// (a server refuses both with error 1934 otherwise).
TEST_F(TransferTest, TargetWithAFilteredIndexTakesTheDeleteAndTheInsert) {
  script_schema(source_server_, "dbo", {{"orders", "U "}});
  script_orders(3, 100);
  target_server_.add_filtered_index("dbo.orders");
  auto transfer = make({{"schema|dbo|MODE", "true"}, {"table|orders|MODE", "true"}});
  const std::string sent = run_without_failure(transfer.get(), "[dbo].[orders]");
  EXPECT_NE(sent.find("DELETE FROM [dbo].[orders];"), std::string::npos) << sent;
  EXPECT_NE(sent.find("INSERT INTO [dbo].[orders]"), std::string::npos) << sent;
}

// The source's requests do not grow with its rows: each record set is one
// streamed read, whatever it holds, and two filters are two reads.
TEST_F(TransferTest, SourceRequestsDoNotGrowWithRows) {
  auto source_batches = [&](int rows, const std::string& table, const std::string& records) {
    script_schema(source_server_, "dbo", {{table, "U "}});
    script_orders(rows, 1000, table);
    const size_t source_at = source_server_.batch_texts().size();
    const size_t target_at = target_server_.batch_texts().size();
    std::vector<std::pair<std::string, std::string>> entries = {
        {"schema|dbo|MODE", "true"}, {"table|" + table + "|MODE", "true"}};
    if (!records.empty()) entries.push_back({"table|" + table + "|RECORDS", records});
    auto holder = run_handle(make(entries).get());
    EXPECT_EQ(progress_of(holder.get())->failed, 0)
        << ::testing::PrintToString(messages_of(progress_of(holder.get())));
    std::set<int> ids;
    for (const auto& batch : received(target_server_, target_at))
      for (int id : inserted_ids(batch)) ids.insert(id);
    EXPECT_EQ(int(ids.size()), rows);
    return received(source_server_, source_at);
  };
  const auto few = source_batches(10, "few", "");
  const auto many = source_batches(2500, "many", "");
  EXPECT_EQ(few.size(), many.size());
  EXPECT_EQ(row_reads(few, "few").size(), 1u);
  EXPECT_EQ(row_reads(many, "many").size(), 1u);
  const auto filtered = row_reads(source_batches(3, "split", "[id] < 2;[id] >= 2"), "split");
  ASSERT_EQ(filtered.size(), 2u);
  EXPECT_NE(filtered[0].find("WHERE [id] < 2 ORDER BY [id] ;"), std::string::npos) << filtered[0];
  EXPECT_NE(filtered[1].find("WHERE [id] >= 2 ORDER BY [id] ;"), std::string::npos) << filtered[1];
}

// One connection on both sides cannot write while a streamed read holds
// it: its rows are read a page at a time, and the target gets the same
// statements as from another connection, values of every kind alike.
TEST_F(TransferTest, OneConnectionOnBothSidesReadsPages) {
  script_schema(source_server_, "dbo", {{"orders", "U "}, {"mixed", "U "}});
  script_orders(250, 100, "orders", "orders_copy");
  // The same column facts on both sides: the key is an identity column.
  script_column_facts(source_server_, "orders_copy", false, true).row({"id", "1", "0", "56"});
  // Values whose kinds travel as themselves (the lossless select list
  // leaves them unconverted), at their limits, NULL and empty side by side.
  script_table(source_server_, "dbo", "mixed",
               {{"id", "int"},
                {"big", "bigint", 8, 19},
                {"f", "float", 8, 53, 0, true},
                {"r", "real", 4, 24, 0, true},
                {"flag", "bit", 1, 1, 0, true},
                {"tiny", "tinyint", 1, 3, 0, true},
                {"small", "smallint", 2, 5, 0, true},
                {"day", "date", 3, 10, 0, true},
                {"bytes", "varbinary", 8, 0, 0, true},
                {"uid", "uniqueidentifier", 16, 0, 0, true},
                {"note", "nvarchar", -1, 0, 0, true},
                {"code", "varchar", 10, 0, 0, true}},
               {"id"});
  const std::vector<tds::Column> mixed = {{"id", "int"},
                                          {"big", "bigint"},
                                          {"f", "float", true},
                                          {"r", "real", true},
                                          {"flag", "bit", true},
                                          {"tiny", "tinyint", true},
                                          {"small", "smallint", true},
                                          {"day", "date", true},
                                          {"bytes", "varbinary(8)", true},
                                          {"uid", "uniqueidentifier", true},
                                          {"note", "nvarchar(max)", true},
                                          {"code", "varchar(10)", true}};
  const std::vector<tds::Row> mixed_rows = {
      {"1", "-9223372036854775808", "1.5e300", "3.25", "1", "255", "-32768", "0001-01-01",
       "0x00FF10", "6F9619FF-8B86-D011-B42D-00C04FC964FF", "Grüße 😀 O'Brien ]\nGO\n\\\n", "Order"},
      {"2", "9223372036854775807", "-0.1", "-1e-10", "0", "0", "32767", "2024-02-29", "0x", nullopt,
       "", ""},
      {"3", "0", nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt, nullopt,
       nullopt},
  };
  source_server_.on_pattern(rows_read("mixed")).result(mixed).rows(mixed_rows);
  source_server_.on_pattern("FROM \\[dbo\\]\\.\\[mixed\\].*OFFSET 0 ROWS FETCH NEXT 1000")
      .result(mixed)
      .rows(mixed_rows);

  std::map<std::string, std::vector<std::string>> inserts[2];
  for (const bool one : {false, true}) {
    SCOPED_TRACE(one);
    auto& server = one ? source_server_ : target_server_;
    const size_t source_at = source_server_.batch_texts().size();
    const size_t target_at = server.batch_texts().size();
    auto map = options({{"schema|dbo|MODE", "true"},
                        {"table|orders|MODE", "true"},
                        {"table|orders|NAME", "orders_copy"},
                        {"table|orders|BATCH", "100"},
                        {"table|mixed|MODE", "true"},
                        {"table|mixed|NAME", "mixed_copy"},
                        {"OPTION|SOURCE|DATABASE", "shop"}});
    auto transfer = adoptGRef(tarvex_brevane_transform_transfer_new(map.get()));
    auto* it = TARVEX_BREVANE_TRANSFORM_ITRANSFORM(transfer.get());
    tarvex_brevane_transform_itransform_set_server_source(it, source());
    tarvex_brevane_transform_itransform_set_server_target(it, one ? source() : target());
    auto holder = run_handle(transfer.get());
    EXPECT_EQ(progress_of(holder.get())->failed, 0)
        << ::testing::PrintToString(messages_of(progress_of(holder.get())));
    for (const auto& batch : received(server, target_at))
      for (const char* table : {"orders_copy", "mixed_copy"})
        if (batch.find(std::string("INSERT INTO [dbo].[") + table + "]") != std::string::npos)
          inserts[one][table].push_back(batch);
    const auto source_batches = received(source_server_, source_at);
    const auto reads = row_reads(source_batches, "orders");
    if (one) {
      // Pages at 0, 100 and 200; the short last page ends the reads.
      ASSERT_EQ(reads.size(), 3u);
      for (size_t i = 0; i < reads.size(); ++i)
        EXPECT_NE(reads[i].find("ORDER BY [id] OFFSET " + std::to_string(i * 100) + " ROWS"),
                  std::string::npos)
            << reads[i];
    } else {
      EXPECT_EQ(reads.size(), 1u);
      EXPECT_EQ(row_reads(source_batches, "mixed").size(), 1u);
    }
  }
  EXPECT_EQ(inserts[0]["orders_copy"].size(), 3u);
  ASSERT_EQ(inserts[0]["mixed_copy"].size(), 1u);
  EXPECT_EQ(inserts[0], inserts[1]);
  const std::string& text = inserts[0]["mixed_copy"][0];
  EXPECT_EQ(
      tsql::literals_in(text),
      (std::vector<std::string>{"0001-01-01", "6F9619FF-8B86-D011-B42D-00C04FC964FF",
                                "Grüße 😀 O'Brien ]\nGO\n\\\n", "Order", "2024-02-29", "", ""}))
      << text;
  expect_valid_tsql(text, "mixed insert");
}

// A connection lost in the middle of a table stops the transfer at once,
// continue option or not: one error saying how many rows went in, no
// statement after the drop, no later table loaded (every selected table is
// emptied before any is loaded). Without the option the report says the
// run is rolled back: by the server with a lost target, else by the
// transfer, in the target's last batch.
TEST_F(TransferTest, LostConnectionStopsTheTransferAtOnce) {
  const std::vector<tds::Column> columns = {
      {"id", "int"}, {"name", "nvarchar(80)", true}, {"amount", "nvarchar(64)", true}};
  enum Side { kTarget, kSource };
  for (const bool cont : {true, false})
    for (const Side side : {kTarget, kSource}) {
      SCOPED_TRACE(std::string(side == kTarget ? "target" : "source") + (cont ? ", go on" : ""));
      script_schema(source_server_, "dbo", {{"orders", "U "}, {"later", "U "}});
      script_orders(10000, 1000);
      script_orders(5, 1000, "later");
      if (side == kTarget) {
        // Four statements of 1,000 rows go in; the fifth loses the server.
        target_server_.on_pattern("INSERT INTO \\[dbo\\]\\.\\[orders\\]").drop();
        target_server_.on_pattern("INSERT INTO \\[dbo\\]\\.\\[orders\\]").times(4).row_count(1000);
      } else {
        // The source sends 1,500 rows and goes away.
        auto& rows = source_server_.on_pattern(rows_read("orders")).result(columns);
        for (int id = 1; id <= 1500; ++id)
          rows.row({std::to_string(id), "n" + std::to_string(id), "1.5"});
        rows.drop();
      }
      const size_t source_at = source_server_.batch_texts().size();
      const size_t target_at = target_server_.batch_texts().size();
      std::vector<std::pair<std::string, std::string>> entries = {
          {"schema|dbo|MODE", "true"}, {"table|orders|MODE", "true"}, {"table|later|MODE", "true"}};
      if (cont) entries.push_back({"OPTION|RESULT|CONTINUE", "true"});
      auto holder = run_handle(make(entries).get());
      auto* progress = progress_of(holder.get());
      EXPECT_EQ(progress->finished, 1);
      EXPECT_EQ(progress->failed, 1) << ::testing::PrintToString(messages_of(progress));
      std::vector<std::string> lost;
      std::string rolled_back;
      for (const auto& line : messages_of(progress)) {
        if (line.find("was lost") != std::string::npos) lost.push_back(line);
        if (line.find("holds the rows it held before it") != std::string::npos) rolled_back = line;
      }
      EXPECT_EQ(rolled_back.empty(), cont) << rolled_back;
      if (!cont) {
        EXPECT_NE(rolled_back.find(side == kTarget ? "the server rolls back" : "[done]"),
                  std::string::npos)
            << rolled_back;
      }
      ASSERT_EQ(lost.size(), 1u) << ::testing::PrintToString(messages_of(progress));
      const std::string in = side == kTarget ? "4000" : "1000";
      EXPECT_NE(
          lost[0].find(std::string("connection to the ") + (side == kTarget ? "target" : "source")),
          std::string::npos)
          << lost[0];
      EXPECT_NE(lost[0].find(in + " rows of shop.dbo.orders went in before it"), std::string::npos)
          << lost[0];

      const auto target_batches = received(target_server_, target_at);
      int inserts = 0;
      for (const auto& batch : target_batches) {
        inserts += batch.find("INSERT INTO") != std::string::npos;
        EXPECT_EQ(batch.find("INSERT INTO [dbo].[later]"), std::string::npos) << batch;
      }
      EXPECT_EQ(row_reads(received(source_server_, source_at), "later").size(), 0u);
      ASSERT_FALSE(target_batches.empty());
      if (side == kTarget) {
        // Nothing after the statement the server dropped at.
        EXPECT_EQ(inserts, 5);
        EXPECT_NE(target_batches.back().find("INSERT INTO [dbo].[orders]"), std::string::npos);
      } else {
        EXPECT_EQ(inserts, 1);
        EXPECT_EQ(target_batches.back() == sql::HostSession::rollback_if_open(), !cont)
            << target_batches.back();
      }
      // Reopened for the next case.
      GError* error = nullptr;
      tarvex_brevane_contracts_database_iconnection_reopen(side == kTarget ? target() : source(),
                                                           &error);
      ASSERT_EQ(error, nullptr) << error->message;
      target_server_.clear_rules();
      target_server_.on_pattern("(?s).").result({{"x", "int", true}});
      target_server_.on_pattern("SERVERPROPERTY\\('ProductVersion'\\)")
          .result({{"version", "sql_variant", true}})
          .row({"nvarchar(128):16.0.1000.6"});
      drop_transform_logs();
    }
  // Lost while the structure is created: nothing more is sent.
  target_server_.on_pattern("CREATE TABLE \\[dbo\\]\\.\\[orders\\]").drop();
  const size_t target_at = target_server_.batch_texts().size();
  auto holder = run_handle(make({{"schema|dbo|MODE", "true"},
                                 {"table|orders|MODE", "true"},
                                 {"table|later|MODE", "true"},
                                 {"OPTION|RESULT|CONTINUE", "true"}})
                               .get());
  EXPECT_EQ(progress_of(holder.get())->failed, 1)
      << ::testing::PrintToString(messages_of(progress_of(holder.get())));
  const auto target_batches = received(target_server_, target_at);
  ASSERT_FALSE(target_batches.empty());
  EXPECT_NE(target_batches.back().find("CREATE TABLE [dbo].[orders]"), std::string::npos)
      << target_batches.back();
}

TEST_F(TransferTest, PreconditionsAndNullOptions) {
  EXPECT_CRITICAL(EXPECT_EQ(tarvex_brevane_transform_transfer_new(nullptr), nullptr),
                  "_options != NULL");
  auto map = options({});
  auto transfer = adoptGRef(tarvex_brevane_transform_transfer_new(map.get()));
  EXPECT_CRITICAL(tarvex_brevane_transform_itransform_handle(
                      TARVEX_BREVANE_TRANSFORM_ITRANSFORM(transfer.get())),
                  "server_source != NULL");
  EXPECT_CRITICAL(tarvex_brevane_transform_itransform_handle(nullptr), "self != NULL");
}

// The source's batches of a run that moves `moved` beside `others` tables
// nobody selected, each table empty.
class TransferReadsTest : public TransferTest {
 protected:
  std::vector<std::string> run_beside(const std::vector<std::string>& moved, int others) {
    namespace catalog = tarvex::test::catalog;
    catalog::Schema schema;
    schema.name = "dbo";
    for (const auto& name : moved) schema.tables.push_back(catalog::plain_table(name, 4));
    for (int i = 0; i < others; ++i)
      schema.tables.push_back(catalog::plain_table("other" + std::to_string(i), 6, "other0"));
    catalog::script(source_server_, schema);
    std::vector<std::pair<std::string, std::string>> entries = {{"schema|dbo|MODE", "true"}};
    for (const auto& name : moved) entries.push_back({"table|" + name + "|MODE", "true"});
    const size_t mark = source_server_.batch_texts().size();
    auto transfer = make(entries);
    auto holder = run_handle(transfer.get());
    auto* progress = progress_of(holder.get());
    EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
    for (const auto& name : moved) {
      bool created = false;
      for (const auto& batch : received(target_server_, target_mark_))
        created = created || batch.find("CREATE TABLE [dbo].[" + name + "]") != std::string::npos;
      EXPECT_TRUE(created) << name;
    }
    return received(source_server_, mark);
  }
};

// Moving one table reads only that table: the same batches whether 0 or
// 200 other tables stand beside it, none of them naming another table.
TEST_F(TransferReadsTest, OneTableCostsTheSameBesideOtherTables) {
  const auto alone = run_beside({"moved"}, 0);
  const auto beside = run_beside({"moved"}, 200);
  EXPECT_EQ(alone.size(), beside.size());
  EXPECT_EQ(alone, beside);
  for (const auto& batch : beside) EXPECT_EQ(batch.find("other"), std::string::npos) << batch;
  // The table's own catalog queries, not the whole schema's.
  int own = 0;
  for (const auto& batch : beside)
    own += batch.find("OBJECT_NAME(ac.object_id) = N'moved'") != std::string::npos;
  EXPECT_EQ(own, 1);
}

// Moving several tables reads their schema's catalog once: the batches do
// not grow with the tables beside them, nor with the tables moved.
TEST_F(TransferReadsTest, SeveralTablesReadTheirSchemaOnce) {
  const auto three = run_beside({"a1", "a2", "a3"}, 0);
  const auto three_beside = run_beside({"b1", "b2", "b3"}, 200);
  const auto six = run_beside({"c1", "c2", "c3", "c4", "c5", "c6"}, 200);
  auto catalog_reads = [](const std::vector<std::string>& batches) {
    size_t n = 0;
    for (const auto& batch : batches) n += batch.find(" FROM [dbo].[") == std::string::npos;
    return n;
  };
  EXPECT_EQ(catalog_reads(three), catalog_reads(three_beside));
  EXPECT_EQ(catalog_reads(three), catalog_reads(six));
  for (const auto& batch : six)
    EXPECT_EQ(batch.find("AND OBJECT_NAME(ac.object_id)"), std::string::npos) << batch;
}

// Real tables on the target: the server keeps their rows and refuses what
// SQL Server refuses.
class TransferRealTest : public TransferTest {
 protected:
  struct Table {
    std::string name;
    std::vector<CatalogColumn> columns;  // the source's
    std::vector<std::string> key;
    std::vector<tds::Row> rows;  // the source's, in key order
    std::vector<ForeignKey> foreign_keys;
  };
  // The source's catalog and rows of each table, the schema listing them.
  void script_source(const std::vector<Table>& tables) {
    std::vector<std::pair<std::string, std::string>> listing;
    for (const auto& t : tables) listing.push_back({t.name, "U "});
    script_schema(source_server_, "dbo", listing);
    for (const auto& t : tables) {
      script_table(source_server_, "dbo", t.name, t.columns, t.key, t.foreign_keys);
      std::vector<tds::Column> result;
      for (const auto& c : t.columns)
        result.push_back({c.name,
                          c.type == "nvarchar" ? "nvarchar(40)"
                          : c.type == "binary" ? "binary(" + std::to_string(c.max_length) + ")"
                                               : c.type,
                          true});
      source_server_.on_pattern(rows_read(t.name)).result(result).rows(t.rows);
    }
  }
  // The target's kept table, with its column facts; the target's catalog
  // answers for its triggers as declared (its keys, the kept tables do).
  void keep(const tds::KeptTable& table) {
    target_server_.keep_table(table);
    kept_.push_back(table);
    script_catalog();
  }
  void script_catalog() {
    auto columns = script_column_facts(target_server_, "", false, true);
    for (const auto& t : kept_) {
      columns.prefix = {t.schema, t.name};
      for (const auto& c : t.columns)
        columns.row({c.name, c.identity ? "1" : "0", c.computed.empty() ? "0" : "1",
                     c.type == "rowversion" ? "189" : "56"});
    }
    auto& triggers = target_server_.on_pattern("FROM sys\\.triggers tr")
                         .result({{"table_schema", "sysname", true},
                                  {"table_name", "sysname", true},
                                  {"name", "sysname"}});
    for (const auto& t : kept_)
      for (const auto& [name, enabled] : target_server_.kept_triggers(t.schema, t.name))
        if (enabled) triggers.row({t.schema, t.name, name});
  }
  // The batches the target received since the mark that write rows:
  // DELETE, INSERT, and the trigger switches.
  std::vector<std::string> writes(size_t from) {
    std::vector<std::string> out;
    for (const auto& b : received(target_server_, from))
      if (b.find("DELETE") != std::string::npos || b.find("INSERT INTO") != std::string::npos ||
          b.find("TRIGGER") != std::string::npos)
        out.push_back(b);
    return out;
  }
  std::vector<tds::KeptTable> kept_;

  // The structure phase's batches: the tables stand already (a temporary
  // table is the server's to make).
  void tables_stand() { target_server_.on_pattern("CREATE TABLE \\[dbo\\]").done(); }
  std::vector<std::string> failures(TarvexBrevaneContractsThreadProgress* progress) {
    std::vector<std::string> out;
    for (const auto& line : messages_of(progress))
      if (line.find("failed") != std::string::npos || line.find("\n") != std::string::npos)
        out.push_back(line);
    return out;
  }
};

// A column mapping that names the identity column, under its own name or
// another, copies the rows with their ids; the session is left with the
// switch OFF.
TEST_F(TransferRealTest, FieldsNamingTheIdentityColumnKeepTheIds) {
  tds::KeptTable other;
  other.name = "other";
  other.columns = {{"n", "int"}};
  other.columns[0].identity = true;
  keep(other);
  for (const std::string target_id : {"id", "code", "ID"}) {
    SCOPED_TRACE(target_id);
    const std::string name = target_id == "ID" ? "items_upper" : "items_" + target_id;
    script_source({{name,
                    {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}},
                    {"id"},
                    {{"2", "two"}, {"5", "five"}, {"9", std::nullopt}}}});
    tds::KeptTable items;
    items.name = name;
    items.columns = {{target_id == "ID" ? "id" : target_id, "int"},
                     {"label", "nvarchar(40)", true}};
    items.columns[0].identity = true;
    items.key = {items.columns[0].name};
    items.rows = {{"1", "old"}};
    keep(items);
    tables_stand();
    auto transfer = make({{"schema|dbo|MODE", "true"},
                          {"table|" + name + "|MODE", "true"},
                          {"table|" + name + "|FIELDS", "id=" + target_id + ";name=label"}});
    auto holder = run_handle(transfer.get());
    auto* progress = progress_of(holder.get());
    EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
    EXPECT_EQ(target_server_.kept_rows("dbo", name),
              (std::vector<tds::Row>{{"2", "two"}, {"5", "five"}, {"9", std::nullopt}}));
    // The switch is OFF: another table's may be turned on.
    GError* error = nullptr;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(
        target(), "SET IDENTITY_INSERT [dbo].[other] ON; SET IDENTITY_INSERT [dbo].[other] OFF;", 0,
        &error);
    EXPECT_EQ(error, nullptr) << error->message;
    g_clear_error(&error);
    drop_transform_logs();
  }
}

// Sparse columns with their column set, on both sides: the rows go in
// through the sparse columns when all columns are copied, through the set
// when it is copied alone; never both (360), and the target ends with the
// source's rows. Copied beside some of its sparse columns only, the set
// goes in alone: it carries the others' values too. So too where the
// target's catalog spells the set or its sparse columns in another case
// than the source. Some of its sparse columns copied without the set go in
// themselves.
TEST_F(TransferRealTest, AColumnSetGoesInThroughItsSparseColumnsOrAlone) {
  struct Case {
    std::string fields, name;
    bool set_upper, sparse_upper;  // as the target spells them
    std::string inserted;          // the INSERT's columns
  };
  const std::string sparse = "([id], [s1], [s2])", set = "([id], [cs])";
  const Case cases[] = {
      {"ALL", "sp_all", false, false, sparse},
      {"id=id;cs=cs", "sp_set", false, false, set},
      {"id=id;s1=s1;cs=cs", "sp_set_part", false, false, set},
      {"id=id;s1=s1;s2=s2;cs=cs", "sp_set_whole", false, false, sparse},
      {"ALL", "sp_all_set_case", true, false, sparse},
      {"ALL", "sp_all_sparse_case", false, true, sparse},
      {"id=id;cs=cs", "sp_set_case", true, false, set},
      {"id=id;s1=s1;cs=cs", "sp_set_part_case", true, false, set},
      {"id=id;s1=s1", "sp_sparse_part", false, false, "([id], [s1])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string& name = c.name;
    tds::KeptColumn s1{"s1", "int", true}, s2{"s2", "nvarchar(20)", true}, cs{"cs", "xml", true};
    s1.sparse = s2.sparse = true;
    cs.column_set = true;
    tds::KeptTable source;
    source.name = name;
    source.columns = {{"id", "int"}, s1, s2, cs};
    source.key = {"id"};
    source.rows = {{"1", nullopt, "x"}, {"2", "7", "a & b"}, {"3", nullopt, nullopt}};
    script_source({{name,
                    {{"id", "int"},
                     {"s1", "int", 4, 10, 0, true},
                     {"s2", "nvarchar", 40, 0, 0, true},
                     {"cs", "xml", -1, 0, 0, true}},
                    {"id"},
                    {}}});
    // The source answers its reads as SQL Server would, from its own rows.
    source_server_.keep_table(source);
    tds::KeptTable target = source;
    if (c.sparse_upper) target.columns[1].name = "S1", target.columns[2].name = "S2";
    if (c.set_upper) target.columns[3].name = "CS";
    target.rows = {{"9", "1", "old"}};
    keep(target);
    catalog::script_column_facts(target_server_, {target});
    tables_stand();
    std::vector<std::pair<std::string, std::string>> options = {
        {"schema|dbo|MODE", "true"}, {"table|" + name + "|MODE", "true"}};
    if (c.fields != "ALL") options.push_back({"table|" + name + "|FIELDS", c.fields});
    const size_t mark = received(target_server_).size();
    auto transfer = make(options);
    auto holder = run_handle(transfer.get());
    auto* progress = progress_of(holder.get());
    EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
    // The set's elements as the target spells its sparse columns.
    const std::string e1 = c.sparse_upper ? "S1" : "s1", e2 = c.sparse_upper ? "S2" : "s2";
    // Without the set, only the sparse columns copied hold values.
    const bool without_set = c.fields.find("cs") == std::string::npos && c.fields != "ALL";
    EXPECT_EQ(target_server_.kept_rows("dbo", name),
              without_set ? (std::vector<tds::Row>{{"1", nullopt, nullopt, nullopt},
                                                   {"2", "7", nullopt, "<s1>7</s1>"},
                                                   {"3", nullopt, nullopt, nullopt}})
                          : (std::vector<tds::Row>{
                                {"1", nullopt, "x", "<" + e2 + ">x</" + e2 + ">"},
                                {"2", "7", "a & b",
                                 "<" + e1 + ">7</" + e1 + "><" + e2 + ">a &amp; b</" + e2 + ">"},
                                {"3", nullopt, nullopt, nullopt}}));
    std::string inserts;
    for (const auto& batch : writes(mark))
      if (batch.find("INSERT") != std::string::npos) inserts += batch;
    GUniqueStr folded(g_ascii_strdown(inserts.c_str(), -1));
    EXPECT_NE(std::string(folded.get()).find(c.inserted), std::string::npos) << inserts;
    drop_transform_logs();
  }
}

tds::KeptTable kept_table(const std::string& name, std::vector<tds::KeptColumn> columns,
                          std::vector<tds::Row> rows,
                          std::vector<tds::KeptForeignKey> foreign_keys = {}) {
  tds::KeptTable t;
  t.name = name;
  t.columns = std::move(columns);
  t.key = {t.columns[0].name};
  t.rows = std::move(rows);
  t.foreign_keys = std::move(foreign_keys);
  return t;
}

tds::KeptForeignKey refers(const std::string& name, const std::string& column,
                           const std::string& parent,
                           tds::KeptAction on_delete = tds::KeptAction::NoAction) {
  tds::KeptForeignKey key;
  key.name = name;
  key.columns = {column};
  key.referenced_table = parent;
  key.referenced_columns = {"id"};
  key.on_delete = on_delete;
  return key;
}

// Where `needle` first stands in `text` (npos: nowhere).
size_t at(const std::string& text, const std::string& needle) {
  return text.find(needle);
}

// A parent and its child into existing tables: both are emptied, the child
// first, before either is loaded, and loaded parents first, as the
// target's keys say (the source's catalog tells none); the target ends as
// the source.
TEST_F(TransferRealTest, ParentAndChildIntoExistingTablesEndAsTheSource) {
  script_source({{"city",
                  {{"id", "int"}, {"region_id", "int"}, {"name", "nvarchar", 80, 0, 0, true}},
                  {"id"},
                  {{"20", "2", "b"}, {"21", "1", "a"}}},
                 {"region",
                  {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}},
                  {"id"},
                  {{"1", "north"}, {"2", "south"}}}});
  keep(kept_table("region", {{"id", "int"}, {"name", "nvarchar(40)", true}}, {{"1", "old"}}));
  keep(kept_table("city", {{"id", "int"}, {"region_id", "int"}, {"name", "nvarchar(40)", true}},
                  {{"10", "1", "x"}}, {refers("FK_city_region", "region_id", "region")}));
  tables_stand();
  auto holder = run_handle(
      make(
          {{"schema|dbo|MODE", "true"}, {"table|city|MODE", "true"}, {"table|region|MODE", "true"}})
          .get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  EXPECT_EQ(target_server_.kept_rows("dbo", "region"),
            (std::vector<tds::Row>{{"1", "north"}, {"2", "south"}}));
  EXPECT_EQ(target_server_.kept_rows("dbo", "city"),
            (std::vector<tds::Row>{{"20", "2", "b"}, {"21", "1", "a"}}));
  std::string sent;
  for (const auto& b : writes(target_mark_)) sent += b + "\n";
  ASSERT_NE(at(sent, "DELETE FROM [dbo].[city]"), std::string::npos) << sent;
  EXPECT_LT(at(sent, "DELETE FROM [dbo].[city]"), at(sent, "DELETE FROM [dbo].[region]")) << sent;
  EXPECT_LT(at(sent, "DELETE FROM [dbo].[region]"), at(sent, "INSERT INTO")) << sent;
  EXPECT_LT(at(sent, "INSERT INTO [dbo].[region]"), at(sent, "INSERT INTO [dbo].[city]")) << sent;
  // The keys and the triggers of the run are each read once.
  int key_reads = 0, trigger_reads = 0;
  for (const auto& b : received(target_server_, target_mark_)) {
    key_reads += b.find("sys.foreign_keys") != std::string::npos;
    trigger_reads += b.find("sys.triggers") != std::string::npos;
  }
  EXPECT_EQ(key_reads, 1);
  EXPECT_EQ(trigger_reads, 1);
}

// A parent selected alone whose rows tables outside the run refer to with
// a key that would change them (CASCADE, SET NULL, SET DEFAULT): the
// parent is neither emptied nor loaded and the report names the table and
// key; with NO ACTION the server refuses the emptying and the parent is
// not loaded. No row of the outside table changes; with the continue flag
// the other selected tables still go, without it they keep their rows.
TEST_F(TransferRealTest, TablesOutsideTheRunKeepTheirRows) {
  struct Case {
    const char* tag;
    tds::KeptAction action;
    const char* said;  // in the report
  };
  const Case cases[] = {{"cascade", tds::KeptAction::Cascade, "ON DELETE CASCADE"},
                        {"setnull", tds::KeptAction::SetNull, "ON DELETE SET NULL"},
                        {"setdefault", tds::KeptAction::SetDefault, "ON DELETE SET DEFAULT"},
                        {"noaction", tds::KeptAction::NoAction, "REFERENCE constraint"}};
  for (const Case& c : cases) {
    for (const bool cont : {false, true}) {
      SCOPED_TRACE(std::string(c.tag) + (cont ? " continue" : ""));
      const std::string tag = std::string(c.tag) + (cont ? "_c" : "");
      const std::string dept = "dept_" + tag, staff = "staff_" + tag, misc = "misc_" + tag;
      script_source({{dept,
                      {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}},
                      {"id"},
                      {{"1", "new"}, {"2", "two"}}},
                     {misc, {{"id", "int"}}, {"id"}, {{"7"}}}});
      keep(kept_table(dept, {{"id", "int"}, {"name", "nvarchar(40)", true}}, {{"1", "d1"}}));
      tds::KeptColumn dept_id{"dept_id", "int", true};
      dept_id.default_value = "1";
      keep(kept_table(staff, {{"id", "int"}, dept_id}, {{"1", "1"}, {"2", "1"}},
                      {refers("FK_" + staff, "dept_id", dept, c.action)}));
      keep(kept_table(misc, {{"id", "int"}}, {{"3"}}));
      tables_stand();
      const size_t mark = target_server_.batch_texts().size();
      std::vector<std::pair<std::string, std::string>> entries = {
          {"schema|dbo|MODE", "true"},
          {"table|" + dept + "|MODE", "true"},
          {"table|" + misc + "|MODE", "true"}};
      if (cont) entries.push_back({"OPTION|RESULT|CONTINUE", "true"});
      auto holder = run_handle(make(entries).get());
      auto* progress = progress_of(holder.get());
      EXPECT_EQ(progress->failed, 1) << ::testing::PrintToString(messages_of(progress));
      EXPECT_EQ(target_server_.kept_rows("dbo", dept), (std::vector<tds::Row>{{"1", "d1"}}));
      EXPECT_EQ(target_server_.kept_rows("dbo", staff),
                (std::vector<tds::Row>{{"1", "1"}, {"2", "1"}}));
      std::string report;
      for (const auto& line : messages_of(progress))
        if (line.find(dept) != std::string::npos && line.find("\n") != std::string::npos)
          report += line;
      EXPECT_NE(report.find(c.said), std::string::npos) << report;
      if (c.action != tds::KeptAction::NoAction) {
        EXPECT_NE(report.find("dbo." + staff), std::string::npos) << report;
        EXPECT_NE(report.find("FK_" + staff), std::string::npos) << report;
      }
      for (const auto& b : writes(mark)) {
        EXPECT_EQ(b.find("INSERT INTO [dbo].[" + dept + "]"), std::string::npos) << b;
        if (c.action != tds::KeptAction::NoAction) {
          EXPECT_EQ(b.find("[dbo].[" + dept + "]"), std::string::npos) << b;
        }
      }
      // The other table goes with the continue flag; without it nothing
      // goes: where the keys are known before anything is sent, or where
      // the refused emptying rolls the run back.
      if (cont) {
        EXPECT_EQ(target_server_.kept_rows("dbo", misc), (std::vector<tds::Row>{{"7"}}));
      } else {
        EXPECT_EQ(target_server_.kept_rows("dbo", misc), (std::vector<tds::Row>{{"3"}}));
      }
      drop_transform_logs();
    }
  }
}

// The rows of a self-referencing table go in bosses before their reports,
// also when each row is a statement of its own.
TEST_F(TransferRealTest, SelfReferencingRowsGoInParentsFirst) {
  const std::vector<tds::Row> rows = {{"1", "3"}, {"2", "3"}, {"3", nullopt},
                                      {"4", "1"}, {"5", "4"}, {"6", "6"}};
  script_source({{"staff", {{"id", "int"}, {"boss", "int", 4, 10, 0, true}}, {"id"}, rows}});
  keep(kept_table("staff", {{"id", "int"}, {"boss", "int", true}}, {{"9", nullopt}, {"8", "9"}},
                  {refers("FK_staff_boss", "boss", "staff")}));
  tables_stand();
  auto holder = run_handle(
      make({{"schema|dbo|MODE", "true"}, {"table|staff|MODE", "true"}, {"table|staff|BATCH", "1"}})
          .get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  EXPECT_EQ(target_server_.kept_rows("dbo", "staff"), rows);
  std::vector<int> order;
  for (const auto& b : writes(target_mark_))
    for (int id : inserted_ids(b)) order.push_back(id);
  auto pos = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  ASSERT_EQ(order.size(), 6u);
  EXPECT_LT(pos(3), pos(1));
  EXPECT_LT(pos(3), pos(2));
  EXPECT_LT(pos(1), pos(4));
  EXPECT_LT(pos(4), pos(5));
}

// Tables whose keys refer round: reported before any row is sent, naming
// the tables and the keys.
TEST_F(TransferRealTest, ACycleOfKeysIsReportedBeforeAnythingIsSent) {
  script_source({{"a", {{"id", "int"}, {"b_id", "int", 4, 10, 0, true}}, {"id"}, {{"1", "1"}}},
                 {"b", {{"id", "int"}, {"a_id", "int", 4, 10, 0, true}}, {"id"}, {{"1", "1"}}}});
  keep(kept_table("a", {{"id", "int"}, {"b_id", "int", true}}, {{"5", nullopt}},
                  {refers("FK_a_b", "b_id", "b")}));
  keep(kept_table("b", {{"id", "int"}, {"a_id", "int", true}}, {{"6", "5"}},
                  {refers("FK_b_a", "a_id", "a")}));
  tables_stand();
  auto holder = run_handle(
      make({{"schema|dbo|MODE", "true"}, {"table|a|MODE", "true"}, {"table|b|MODE", "true"}})
          .get());
  auto* progress = progress_of(holder.get());
  EXPECT_GE(progress->failed, 1);
  std::string report;
  for (const auto& line : messages_of(progress)) report += line + "\n";
  for (const char* name : {"dbo.a", "dbo.b", "FK_a_b", "FK_b_a"})
    EXPECT_NE(report.find(name), std::string::npos) << name << "\n" << report;
  EXPECT_EQ(writes(target_mark_), std::vector<std::string>{});
  EXPECT_EQ(target_server_.kept_rows("dbo", "a"), (std::vector<tds::Row>{{"5", nullopt}}));
  EXPECT_EQ(target_server_.kept_rows("dbo", "b"), (std::vector<tds::Row>{{"6", "5"}}));
}

// A trigger of `table` writing the event and the row's id into dbo.audit.
tds::KeptTrigger audit_trigger(const std::string& name, bool enabled) {
  tds::KeptTrigger trigger;
  trigger.name = name;
  trigger.on_insert = trigger.on_update = trigger.on_delete = true;
  trigger.enabled = enabled;
  trigger.target_table = "audit";
  trigger.target_columns = {"what", "row_id"};
  trigger.values = {{tds::KeptTriggerValue::Kind::Event, ""},
                    {tds::KeptTriggerValue::Kind::Row, "id"}};
  return trigger;
}

// An enabled trigger that writes, for each row its statement inserted (or
// deleted), one row of `values` into `target`'s `columns`.
tds::KeptTrigger writing_trigger(const std::string& name, bool on_delete, const std::string& target,
                                 std::vector<std::string> columns,
                                 std::vector<tds::KeptTriggerValue> values) {
  tds::KeptTrigger trigger;
  trigger.name = name;
  trigger.on_insert = !on_delete;
  trigger.on_delete = on_delete;
  trigger.target_table = target;
  trigger.target_columns = std::move(columns);
  trigger.values = std::move(values);
  return trigger;
}

// The target's triggers during a copy: those enabled on the selected
// tables are held off by name (not the source's, which has none) and
// enabled again afterwards, and a trigger disabled before stays so, on
// every path: success, a refused row with the continue flag or without
// (the tables then keep their rows), a stop at a failed table. None of
// them fires for the copied rows.
TEST_F(TransferRealTest, TheTargetsTriggersEndAsTheyBegan) {
  enum Path { kSuccess, kRefusedRow, kStop };
  struct Case {
    Path path;
    bool cont;
    std::vector<tds::Row> audited, plain;  // the rows each table ends with
  };
  const Case cases[] = {
      {kSuccess, false, {{"1", "a"}, {"2", "b"}}, {{"4"}}},
      {kRefusedRow, false, {{"9", "old"}}, {{"5"}}},
      {kRefusedRow, true, {{"1", "a"}, {"2", "b"}}, {{"4"}}},
      {kStop, false, {{"9", "old"}}, {{"5"}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const Path path = c.path;
    const std::string tag = std::to_string(n++);
    SCOPED_TRACE(tag);
    const std::string audited = "audited" + tag, plain = "plain" + tag, audit = "audit" + tag;
    std::vector<tds::Row> source_rows = {{"1", "a"}, {"2", "b"}};
    if (path == kRefusedRow) source_rows.push_back({"3", nullopt});
    script_source(
        {{audited, {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}}, {"id"}, source_rows},
         {plain, {{"id", "int"}}, {"id"}, {{"4"}}}});
    if (path == kStop)
      source_server_.on_pattern(rows_read(plain))
          .error(229, 14, "The SELECT permission was denied on the object.");
    tds::KeptColumn id{"id", "int"};
    id.identity = true;
    keep(kept_table(audit, {id, {"what", "nvarchar(10)", true}, {"row_id", "int", true}}, {}));
    auto table = kept_table(audited, {{"id", "int"}, {"name", "nvarchar(40)"}}, {{"9", "old"}});
    table.triggers = {audit_trigger("trg_on_" + tag, true), audit_trigger("trg_off_" + tag, false)};
    for (auto& t : table.triggers) t.target_table = audit;
    keep(table);
    auto other = kept_table(plain, {{"id", "int"}}, {{"5"}});
    other.triggers = {audit_trigger("trg_plain_" + tag, true)};
    other.triggers[0].target_table = audit;
    keep(other);
    tables_stand();
    const size_t mark = target_server_.batch_texts().size();
    std::vector<std::pair<std::string, std::string>> entries = {
        {"schema|dbo|MODE", "true"},
        {"table|" + audited + "|MODE", "true"},
        {"table|" + plain + "|MODE", "true"}};
    if (c.cont) entries.push_back({"OPTION|RESULT|CONTINUE", "true"});
    auto holder = run_handle(make(entries).get());
    auto* progress = progress_of(holder.get());
    EXPECT_EQ(progress->failed, path == kSuccess ? 0 : 1)
        << ::testing::PrintToString(messages_of(progress));
    EXPECT_EQ(target_server_.kept_rows("dbo", audit), std::vector<tds::Row>{});
    EXPECT_EQ(target_server_.kept_triggers("dbo", audited),
              (std::vector<std::pair<std::string, bool>>{{"trg_on_" + tag, true},
                                                         {"trg_off_" + tag, false}}));
    EXPECT_EQ(target_server_.kept_triggers("dbo", plain),
              (std::vector<std::pair<std::string, bool>>{{"trg_plain_" + tag, true}}));
    EXPECT_EQ(target_server_.kept_rows("dbo", audited), c.audited);
    EXPECT_EQ(target_server_.kept_rows("dbo", plain), c.plain);
    std::string sent;
    for (const auto& b : writes(mark)) sent += b + "\n";
    EXPECT_NE(sent.find("DISABLE TRIGGER [dbo].[trg_on_" + tag + "]"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("trg_off_" + tag), std::string::npos) << sent;
    EXPECT_EQ(sent.find("TRIGGER ALL"), std::string::npos) << sent;
    drop_transform_logs();
  }
}

// A connection lost during the load leaves the triggers it held off
// disabled: the report names them and their tables. The rows go back with
// the transaction the server rolls back as the connection ends.
TEST_F(TransferRealTest, TriggersLeftDisabledByALostConnectionAreNamed) {
  script_source({{"audited", {{"id", "int"}}, {"id"}, {{"1"}, {"2"}}}});
  tds::KeptColumn id{"id", "int"};
  id.identity = true;
  keep(kept_table("audit", {id, {"what", "nvarchar(10)", true}, {"row_id", "int", true}}, {}));
  auto table = kept_table("audited", {{"id", "int"}}, {{"9"}});
  table.triggers = {audit_trigger("trg_audit", true)};
  keep(table);
  tables_stand();
  target_server_.on_pattern("INSERT INTO \\[dbo\\]\\.\\[audited\\]").drop();
  auto holder =
      run_handle(make({{"schema|dbo|MODE", "true"}, {"table|audited|MODE", "true"}}).get());
  auto* progress = progress_of(holder.get());
  std::string named;
  for (const auto& line : messages_of(progress))
    if (line.find("left disabled") != std::string::npos) named += line;
  EXPECT_NE(named.find("dbo.audited"), std::string::npos)
      << ::testing::PrintToString(messages_of(progress));
  EXPECT_NE(named.find("trg_audit"), std::string::npos) << named;
  EXPECT_EQ(target_server_.kept_triggers("dbo", "audited"),
            (std::vector<std::pair<std::string, bool>>{{"trg_audit", false}}));
  EXPECT_EQ(target_server_.kept_rows("dbo", "audit"), std::vector<tds::Row>{});
  EXPECT_EQ(target_server_.kept_rows("dbo", "audited"), std::vector<tds::Row>{{"9"}});
}

// A row the target refuses in the middle of a table loaded after another
// and before a third. Without the continue flag the run stops there and
// every table of it keeps the rows it held, also where the refusal ended
// the transaction on the server (a trigger the run does not know of),
// whatever XACT_ABORT the host set; the report names the table and the
// row. With the flag every other row goes in and the refused one is named
// by table and key. The session ends as the host left it either way.
TEST_F(TransferRealTest, ARefusedRowLeavesEveryTableAsItWasWithoutTheContinueFlag) {
  enum Refusal { kUniqueKey, kNotNull, kTrigger };
  struct Case {
    const char* name;
    Refusal refusal;
    bool cont;
    std::string before;  // the host's SETs
  };
  const Case cases[] = {
      {"unique key", kUniqueKey, false, ""},
      {"unique key, go on", kUniqueKey, true, ""},
      {"not null, xact abort on", kNotNull, false, "SET XACT_ABORT ON;"},
      {"not null, xact abort on, go on", kNotNull, true, "SET XACT_ABORT ON;"},
      {"trigger ends the transaction", kTrigger, false, ""},
      {"trigger, go on", kTrigger, true, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tag = std::to_string(n++);
    const std::string region = "region" + tag, city = "city" + tag, misc = "misc" + tag,
                      seen = "seen" + tag;
    std::vector<tds::Row> cities;
    for (int id = 1; id <= 40; ++id)
      cities.push_back({std::to_string(id), std::to_string(id % 2 + 1), "c" + std::to_string(id)});
    if (c.refusal == kUniqueKey) cities[29][2] = "c3";
    if (c.refusal == kNotNull) cities[29][2] = nullopt;
    const std::vector<tds::Row> regions = {{"1", "north"}, {"2", "south"}};
    script_source({{region, {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}}, {"id"}, regions},
                   {city,
                    {{"id", "int"}, {"region_id", "int"}, {"name", "nvarchar", 80, 0, 0, true}},
                    {"id"},
                    cities},
                   {misc, {{"id", "int"}}, {"id"}, {{"7"}}}});
    keep(kept_table(region, {{"id", "int"}, {"name", "nvarchar(40)", true}},
                    {{"1", "old"}, {"2", "old"}}));
    tds::KeptColumn id{"id", "int"};
    id.identity = true;
    auto table = kept_table(
        city, {id, {"region_id", "int"}, {"name", "nvarchar(40)", c.refusal != kNotNull}},
        {{"100", "1", "old"}}, {refers("FK_" + city, "region_id", region)});
    if (c.refusal == kUniqueKey) table.uniques = {{"UQ_" + city, {"name"}}};
    if (c.refusal == kTrigger) {
      // It writes the ids it sees into a table that holds 30 already.
      keep(kept_table(seen, {{"row_id", "int"}}, {{"30"}}));
      table.triggers = {writing_trigger("trg_" + city, false, seen, {"row_id"},
                                        {{tds::KeptTriggerValue::Kind::Inserted, "id"}})};
    }
    keep(table);
    keep(kept_table(misc, {{"id", "int"}}, {{"3"}}));
    // The target's catalog lists no trigger: the run cannot hold it off.
    if (c.refusal == kTrigger)
      target_server_.on_pattern("FROM sys\\.triggers tr")
          .result({{"table_schema", "sysname", true},
                   {"table_name", "sysname", true},
                   {"name", "sysname"}});
    tables_stand();
    std::vector<std::string> names = {region, city, misc};
    if (c.refusal == kTrigger) names.push_back(seen);
    std::map<std::string, std::vector<tds::Row>> before;
    for (const auto& name : names) before[name] = target_server_.kept_rows("dbo", name);
    reset_session();
    host(c.before);
    const int32_t options = target_server_.last_session().options();
    std::vector<std::pair<std::string, std::string>> entries = {
        {"schema|dbo|MODE", "true"},
        {"table|" + region + "|MODE", "true"},
        {"table|" + city + "|MODE", "true"},
        {"table|" + misc + "|MODE", "true"}};
    if (c.cont) entries.push_back({"OPTION|RESULT|CONTINUE", "true"});
    auto holder = run_handle(make(entries).get());
    auto* progress = progress_of(holder.get());
    const auto lines = messages_of(progress);
    EXPECT_EQ(progress->failed, 1) << ::testing::PrintToString(lines);
    std::string report;
    for (const auto& line : lines) report += line + "\n";
    if (c.cont) {
      std::vector<tds::Row> loaded = cities;
      loaded.erase(loaded.begin() + 29);
      EXPECT_EQ(target_server_.kept_rows("dbo", region), regions);
      EXPECT_EQ(target_server_.kept_rows("dbo", city), loaded);
      EXPECT_EQ(target_server_.kept_rows("dbo", misc), (std::vector<tds::Row>{{"7"}}));
      EXPECT_NE(report.find("shop.dbo.city" + tag + "......row [id] = 30 failed"),
                std::string::npos)
          << report;
    } else {
      for (const auto& name : names)
        EXPECT_EQ(target_server_.kept_rows("dbo", name), before[name]) << name;
      EXPECT_NE(report.find("transfer table data shop.dbo.city" + tag), std::string::npos)
          << report;
      // The row, or the transaction the server ended with it.
      EXPECT_NE(report.find(c.refusal == kTrigger ? "rolled back the transaction"
                                                  : "Row [id] = 30 of shop.dbo." + city),
                std::string::npos)
          << report;
      EXPECT_NE(report.find("holds the rows it held before it"), std::string::npos) << report;
    }
    const auto state = target_server_.last_session();
    EXPECT_EQ(state.trancount, 0);
    EXPECT_EQ(state.options(), options);
    EXPECT_EQ(state.identity_insert, "");
    drop_transform_logs();
  }
  reset_session();
}

// A run the server's end of its transaction stopped (the rules that end
// it scripted): the transfer of `tables` of dbo, the target's catalog
// listing no trigger so that the run holds none off. Every table of
// `watched` holds what it held, one table failed, its line naming
// `reason`, the last line says the tables hold their rows, the progress
// counts no step of the rolled-back rows as succeeded (only the catalog's
// read, the tidying and the structure), and the session is as the host
// left it. Returns the failed table's line.
class TransferRolledBackTest : public TransferRealTest {
 protected:
  // What ends the transaction, and what the failed table's line says.
  enum Ending { kDeadlockVictim, kTriggerRollsBack, kLostConnection };
  struct EndingCase {
    const char* name;
    Ending ending;
    const char* reason;
  };
  std::string expect_rolled_back(const std::vector<std::string>& tables,
                                 const std::vector<std::string>& watched, const std::string& reason,
                                 bool lost = false) {
    target_server_.on_pattern("FROM sys\\.triggers tr")
        .result({{"table_schema", "sysname", true},
                 {"table_name", "sysname", true},
                 {"name", "sysname"}});
    tables_stand();
    std::map<std::string, std::vector<tds::Row>> before;
    for (const auto& name : watched) before[name] = target_server_.kept_rows("dbo", name);
    reset_session();
    const int32_t options = target_server_.last_session().options();
    std::vector<std::pair<std::string, std::string>> entries = {{"schema|dbo|MODE", "true"}};
    for (const auto& name : tables) entries.push_back({"table|" + name + "|MODE", "true"});
    auto holder = run_handle(make(entries).get());
    auto* progress = progress_of(holder.get());
    const auto lines = messages_of(progress);
    for (const auto& name : watched)
      EXPECT_EQ(target_server_.kept_rows("dbo", name), before[name]) << name;
    EXPECT_EQ(progress->failed, 1) << ::testing::PrintToString(lines);
    std::vector<std::string> failed;
    size_t structure = 0;
    for (const auto& line : lines) {
      const bool table = line.find("transfer table data ") != std::string::npos;
      if (table && line.find("[done]") == std::string::npos) failed.push_back(line);
      structure += line.find("Load meta data......[done]") != std::string::npos ||
                   line.find("tidy table: ") != std::string::npos ||
                   (!table && line.find("......[done]\n") != std::string::npos);
    }
    EXPECT_EQ(progress->succeeded, gint64(structure)) << ::testing::PrintToString(lines);
    EXPECT_EQ(progress->processed, progress->succeeded + progress->failed);
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
      EXPECT_NE(lines.back().find("holds the rows it held before it"), std::string::npos)
          << lines.back();
    }
    // A lost session is the server's to end: nothing is left of it.
    const auto state = target_server_.last_session();
    if (!lost) {
      EXPECT_EQ(state.trancount, 0);
      EXPECT_EQ(state.options(), options);
      EXPECT_EQ(state.identity_insert, "");
    }
    drop_transform_logs();
    EXPECT_EQ(failed.size(), 1u) << ::testing::PrintToString(lines);
    if (failed.size() != 1) return "";
    EXPECT_NE(failed[0].find(reason), std::string::npos) << failed[0];
    return failed[0];
  }
};

const char kDeadlock[] =
    "Transaction (Process ID 52) was deadlocked on lock resources with another process and has "
    "been chosen as the deadlock victim. Rerun the transaction.";

// The server ends the run's transaction while the tables are emptied (a
// deadlock victim, a DELETE trigger whose write is refused): no table is
// then emptied outside it, every table holds what it held, the failed
// table's line names the server's reason and the last line says the
// tables hold their rows; the session ends as the host left it.
TEST_F(TransferRolledBackTest, TheEmptyingEndedByTheServerLeavesEveryTableAsItWas) {
  const EndingCase cases[] = {
      {"deadlock victim", kDeadlockVictim, "deadlock victim"},
      {"trigger rolls back", kTriggerRollsBack, "Cannot insert the value NULL"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tag = std::to_string(n++);
    const std::string parent = "parent" + tag, child = "child" + tag, seen = "gone" + tag;
    script_source({{parent,
                    {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}},
                    {"id"},
                    {{"1", "p1"}, {"3", "p3"}}},
                   {child, {{"id", "int"}, {"parent_id", "int"}}, {"id"}, {{"20", "3"}}}});
    keep(kept_table(seen, {{"id", "int"}, {"note", "nvarchar(10)"}}, {}));
    auto table = kept_table(parent, {{"id", "int"}, {"name", "nvarchar(40)", true}},
                            {{"1", "old"}, {"2", "old"}});
    // It writes NULL where the column takes none: its statement, and with
    // it the transaction, are rolled back.
    if (c.ending == kTriggerRollsBack)
      table.triggers = {writing_trigger(
          "trg_" + parent, true, seen, {"id", "note"},
          {{tds::KeptTriggerValue::Kind::Deleted, "id"}, {tds::KeptTriggerValue::Kind::Null, ""}})};
    keep(table);
    keep(kept_table(child, {{"id", "int"}, {"parent_id", "int"}}, {{"10", "1"}},
                    {refers("FK_" + child, "parent_id", parent)}));
    if (c.ending == kDeadlockVictim)
      target_server_.on_pattern("DELETE[^;]*\\[" + parent + "\\]").error(1205, 13, kDeadlock);
    const auto failed = expect_rolled_back({parent, child}, {parent, child, seen}, c.reason);
    EXPECT_NE(failed.find("shop.dbo." + parent), std::string::npos) << failed;
  }
  reset_session();
}

// A refusal that leaves the run's transaction open (a duplicate key), then
// one of the halves sent again that ends it (a deadlock victim, a trigger
// whose write is refused): the run stops there and names what ended the
// transaction, not the first refusal; every table holds what it held, and
// the progress record counts no chunk or table of the rolled-back rows as
// succeeded.
TEST_F(TransferRolledBackTest, WhatEndedTheTransactionIsNamed) {
  const EndingCase cases[] = {
      {"duplicate key, then a deadlock victim", kDeadlockVictim, "deadlock victim"},
      {"duplicate key, then a trigger rolls back", kTriggerRollsBack,
       "Cannot insert the value NULL"},
      {"duplicate key, then the connection is lost", kLostConnection,
       "connection to the target was lost"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tag = std::to_string(n++);
    const std::string before_it = "early" + tag, lot = "lot" + tag, seen = "noted" + tag;
    // Row 30 repeats row 3's code; row 22 ends the transaction when sent
    // again in a half of its own.
    std::vector<tds::Row> rows;
    for (int id = 1; id <= 40; ++id)
      rows.push_back({std::to_string(id), "c" + std::to_string(id), "n" + std::to_string(id)});
    rows[29][1] = "c3";
    if (c.ending == kTriggerRollsBack) rows[21][2] = nullopt;
    script_source({{before_it, {{"id", "int"}}, {"id"}, {{"1"}, {"2"}}},
                   {lot,
                    {{"id", "int"},
                     {"code", "nvarchar", 80, 0, 0, true},
                     {"note", "nvarchar", 80, 0, 0, true}},
                    {"id"},
                    rows}});
    keep(kept_table(before_it, {{"id", "int"}}, {{"7"}}));
    keep(kept_table(seen, {{"note", "nvarchar(10)"}}, {{"kept"}}));
    auto table = kept_table(
        lot, {{"id", "int"}, {"code", "nvarchar(10)", true}, {"note", "nvarchar(10)", true}},
        {{"100", "old", "x"}});
    table.uniques = {{"UQ_" + lot, {"code"}}};
    if (c.ending == kTriggerRollsBack)
      table.triggers = {writing_trigger("trg_" + lot, false, seen, {"note"},
                                        {{tds::KeptTriggerValue::Kind::Inserted, "note"}})};
    keep(table);
    // A statement holding row 22 but not row 30: only a half sent again.
    const std::string half = "^(?![\\s\\S]*N'n30')[\\s\\S]*INSERT INTO[\\s\\S]*N'n22'";
    if (c.ending == kDeadlockVictim) target_server_.on_pattern(half).error(1205, 13, kDeadlock);
    if (c.ending == kLostConnection) target_server_.on_pattern(half).drop();
    // The rows of the first table and the first half went in before the
    // rollback: neither is counted.
    const bool lost = c.ending == kLostConnection;
    const auto failed =
        expect_rolled_back({before_it, lot}, {before_it, lot, seen}, c.reason, lost);
    if (!lost) {
      EXPECT_NE(failed.find("rolled back the transaction"), std::string::npos) << failed;
    }
    EXPECT_EQ(failed.find("UQ_" + lot), std::string::npos) << failed;
    if (lost) {
      GError* error = nullptr;
      tarvex_brevane_contracts_database_iconnection_reopen(target(), &error);
      ASSERT_EQ(error, nullptr) << error->message;
    }
  }
  reset_session();
}

// Columns only the server writes (computed, rowversion) are never named
// in an INSERT, also where the source's catalog holds them as plain
// columns; the identity's values go in inside the switch.
TEST_F(TransferRealTest, ColumnsTheServerWritesAreNeverWritten) {
  script_source(
      {{"acct",
        {{"id", "int"}, {"qty", "int"}, {"price", "int"}, {"total", "int"}, {"rv", "binary", 8}},
        {"id"},
        {{"4", "2", "3", "6", "0x0000000000000001"}, {"7", "5", "1", "5", "0x0000000000000002"}}}});
  tds::KeptColumn id{"id", "int"}, total{"total", "int", true}, rv{"rv", "rowversion"};
  id.identity = true;
  total.computed = "[qty] * [price]";
  keep(kept_table("acct", {id, {"qty", "int"}, {"price", "int"}, total, rv}, {}));
  tables_stand();
  auto holder = run_handle(make({{"schema|dbo|MODE", "true"}, {"table|acct|MODE", "true"}}).get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  const auto rows = target_server_.kept_rows("dbo", "acct");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ((tds::Row{rows[0][0], rows[0][1], rows[0][2], rows[0][3]}),
            (tds::Row{"4", "2", "3", "6"}));
  EXPECT_EQ((tds::Row{rows[1][0], rows[1][1], rows[1][2], rows[1][3]}),
            (tds::Row{"7", "5", "1", "5"}));
  for (const auto& b : writes(target_mark_)) {
    if (b.find("INSERT INTO") == std::string::npos) continue;
    EXPECT_EQ(b.find("[total]"), std::string::npos) << b;
    EXPECT_EQ(b.find("[rv]"), std::string::npos) << b;
  }
}

// The batches of the data phase: a table costs its INSERT; the keys, the
// columns, the triggers and the emptying are one batch each whatever the
// tables number.
TEST_F(TransferRealTest, BatchesDoNotGrowWithTablesBeyondTheirRows) {
  size_t run_target = 0, run_source = 0;  // every batch of the last run, on each side
  auto data_batches = [&](int count) {
    const std::string prefix = "chain" + std::to_string(count) + "_";
    std::vector<Table> tables;
    std::vector<std::pair<std::string, std::string>> entries = {{"schema|dbo|MODE", "true"}};
    for (int n = 0; n < count; ++n) {
      const std::string name = prefix + std::to_string(n);
      tables.push_back({name,
                        {{"id", "int"}, {"up", "int", 4, 10, 0, true}},
                        {"id"},
                        {{"1", n ? std::optional<std::string>("1") : nullopt}, {"2", nullopt}}});
      entries.push_back({"table|" + name + "|MODE", "true"});
    }
    script_source(tables);
    for (int n = 0; n < count; ++n) {
      std::vector<tds::KeptForeignKey> keys;
      if (n)
        keys.push_back(refers("FK_" + std::to_string(n), "up", prefix + std::to_string(n - 1)));
      auto table = kept_table(prefix + std::to_string(n), {{"id", "int"}, {"up", "int", true}},
                              {{"1", nullopt}}, keys);
      table.triggers = {audit_trigger("trg_" + prefix + std::to_string(n), true)};
      table.triggers[0].target_table = "audit_" + prefix;
      if (n == 0) {
        tds::KeptColumn id{"id", "int"};
        id.identity = true;
        keep(kept_table("audit_" + prefix,
                        {id, {"what", "nvarchar(10)", true}, {"row_id", "int", true}}, {}));
      }
      keep(table);
    }
    tables_stand();
    const size_t target_at = target_server_.batch_texts().size();
    const size_t source_at = source_server_.batch_texts().size();
    auto holder = run_handle(make(entries).get());
    run_target = received(target_server_, target_at).size();
    run_source = received(source_server_, source_at).size();
    auto* progress = progress_of(holder.get());
    EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
    for (int n = 0; n < count; ++n)
      EXPECT_EQ(target_server_.kept_rows("dbo", prefix + std::to_string(n)).size(), 2u);
    // From the first read of the data phase on.
    const auto all = received(target_server_, target_mark_);
    size_t first = 0;
    while (first < all.size() && all[first].find("sys.foreign_keys") == std::string::npos) ++first;
    target_mark_ = target_server_.batch_texts().size();
    return all.size() - first;
  };
  const size_t two = data_batches(2), ten = data_batches(10);
  RecordProperty("data_batches_10_tables", int(ten));
  RecordProperty("target_batches_10_tables", int(run_target));
  RecordProperty("source_batches_10_tables", int(run_source));
  // Per table: its INSERT.
  EXPECT_EQ(ten - two, 8u);
  // Keys, columns, triggers, disable, empty (the transaction begins),
  // commit, enable.
  EXPECT_EQ(two, 2u + 7);
}

// The host's session around a transfer over its connection: what the host
// set, the transfer's module scripts and refusals notwithstanding.
class TransferSessionTest : public TransferRealTest {
 protected:
  // dbo.`name` of an int key "id" and a "name": the source's `rows`, an
  // empty target whose name column is of `type`.
  void empty_target(const std::string& name, const std::string& type,
                    const std::vector<tds::Row>& rows) {
    script_source({{name, {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}}, {"id"}, rows}});
    keep(kept_table(name, {{"id", "int"}, {"name", type, true}}, {}));
    tables_stand();
  }
  // A table with an identity key and a name the target requires.
  static tds::KeptTable items(const std::string& name) {
    tds::KeptColumn id{"id", "int"};
    id.identity = true;
    return kept_table(name, {id, {"name", "nvarchar(40)"}}, {{"9", "old"}});
  }
  // Scripts a view `view` of the source beside table `table`, created
  // under the settings given (the catalog's bits).
  void script_view(const std::string& table, const std::string& view, const char* ansi_nulls,
                   const char* quoted_identifier) {
    script_schema(source_server_, "dbo", {{table, "U "}, {view, "V "}});
    source_server_.on_pattern("sys\\.all_views av.*av\\.name=N'" + view + "'")
        .result({{"definition", "nvarchar(max)", true},
                 {"uses_ansi_nulls", "bit", true},
                 {"uses_quoted_identifier", "bit", true}})
        .row({"CREATE VIEW [dbo].[" + view + "] AS SELECT [id] FROM [dbo].[" + table + "]",
              ansi_nulls, quoted_identifier});
  }
  // The batches the target received since `from` that read its session.
  size_t session_reads(size_t from) {
    size_t n = 0;
    for (const auto& batch : received(target_server_, from))
      n += batch.find("@@TRANCOUNT") != std::string::npos &&
           batch.find("@@OPTIONS") != std::string::npos;
    return n;
  }
};

// Every way a run can end, after the host changed its session or not: the
// session ends with the host's options, IDENTITY_INSERT off and no
// transaction, and the rows reported copied are those the target keeps
// (none after a refused row without the continue flag: the table keeps
// its own).
TEST_F(TransferSessionTest, TheHostsOptionsSurviveEveryPath) {
  enum View { kNoView, kViewOn, kViewOffRefused };
  const std::string kAllOff =
      "SET ANSI_NULL_DFLT_OFF ON; SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, "
      "CONCAT_NULL_YIELDS_NULL, QUOTED_IDENTIFIER OFF; SET NUMERIC_ROUNDABORT ON;";
  struct Case {
    const char* name;
    std::string before;  // the host's SETs
    bool refused_row;    // a source row the target refuses (a NULL name)
    View view;
    bool cont;
    bool sets;  // the run's batches set an option: one batch gives it back
  };
  const Case cases[] = {
      {"plain", "", false, kNoView, false, false},
      {"refused row", "", true, kNoView, false, false},
      {"xact abort on, refused row", "SET XACT_ABORT ON;", true, kNoView, false, true},
      {"settings off, view under on", "SET ANSI_NULLS OFF; SET QUOTED_IDENTIFIER OFF;", false,
       kViewOn, false, true},
      {"view under off refused, stop", "", false, kViewOffRefused, false, true},
      {"view under off refused, go on", "SET ANSI_NULLS OFF; SET XACT_ABORT ON;", true,
       kViewOffRefused, true, true},
      // ANSI_NULL_DFLT_OFF ON, which the login's ANSI_NULL_DFLT_ON ON turns
      // off: given back too (@@OPTIONS 6520 before and after).
      {"null default off", "SET ANSI_NULL_DFLT_OFF ON;", false, kNoView, false, true},
      {"null default off, refused row", "SET ANSI_NULL_DFLT_OFF ON;", true, kNoView, false, true},
      {"every option off, view under on, refused row, go on", kAllOff, true, kViewOn, true, true},
      {"every option off, view under off refused", kAllOff, false, kViewOffRefused, false, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string table = "items" + std::to_string(n), view = "v" + std::to_string(n++);
    std::vector<tds::Row> rows = {{"1", "a"}, {"2", "b"}};
    if (c.refused_row) rows.push_back({"3", nullopt});
    script_source({{table, {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}}, {"id"}, rows}});
    std::vector<std::pair<std::string, std::string>> entries = {
        {"schema|dbo|MODE", "true"}, {"table|" + table + "|MODE", "true"}};
    if (c.view != kNoView) {
      script_view(table, view, c.view == kViewOn ? "1" : "0", c.view == kViewOn ? "1" : "0");
      entries.push_back({"table|" + view + "|MODE", "true"});
    }
    if (c.cont) entries.push_back({"OPTION|RESULT|CONTINUE", "true"});
    keep(items(table));
    tables_stand();
    // After the kept table, which would answer it otherwise.
    if (c.view == kViewOffRefused)
      target_server_.on_pattern("CREATE VIEW \\[dbo\\]\\.\\[" + view + "\\]")
          .error(4508, 16, "Views or functions are not allowed on temporary tables.");
    reset_session();
    host(c.before);
    const int32_t options = target_server_.last_session().options();
    const size_t mark = target_server_.batch_texts().size();
    auto holder = run_handle(make(entries).get());
    auto* progress = progress_of(holder.get());

    const auto state = target_server_.last_session();
    EXPECT_EQ(state.options(), options);
    EXPECT_EQ(state.trancount, 0);
    EXPECT_EQ(state.identity_insert, "");
    // A refused view without the continue flag ends the run before any
    // row; a refused row without it rolls the run back.
    const bool copied = (c.view != kViewOffRefused || c.cont) && (!c.refused_row || c.cont);
    std::vector<tds::Row> kept = {{"9", "old"}};
    if (copied) kept = {{"1", "a"}, {"2", "b"}};
    EXPECT_EQ(target_server_.kept_rows("dbo", table), kept);
    EXPECT_EQ(progress->failed, int(c.refused_row && (c.cont || c.view != kViewOffRefused)) +
                                    int(c.view == kViewOffRefused))
        << ::testing::PrintToString(messages_of(progress));
    // One read of the session, and one more where a refused row stops the
    // run (did the server end its transaction?); the batch giving options
    // back only where the run set one, and then last (XACT_ABORT alone
    // is no option of the server's session batches).
    EXPECT_EQ(session_reads(mark), 1u + size_t(c.refused_row && !c.cont));
    const auto batches = target_server_.batches();
    ASSERT_GT(batches.size(), mark);
    const auto& last = batches.back();
    EXPECT_EQ(last.session || last.text == sql::HostSession::set(sql::kXactAbort, true), c.sets)
        << last.text;
    drop_transform_logs();
  }
  reset_session();
}

// A transaction the host opened on the target connection is the host's:
// the transfer is refused before anything else reaches either side, the
// host's row stays in its transaction, and the host's COMMIT decides.
TEST_F(TransferSessionTest, AHostsTransactionIsRefusedWithNothingSent) {
  for (const bool xact_abort : {false, true}) {
    SCOPED_TRACE(xact_abort);
    const std::string table = xact_abort ? "held1" : "held0";
    script_source({{table,
                    {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}},
                    {"id"},
                    {{"1", "a"}, {"2", "b"}}}});
    keep(items(table));
    tables_stand();
    reset_session();
    if (xact_abort) host("SET XACT_ABORT ON;");
    host("BEGIN TRANSACTION; INSERT INTO [dbo].[" + table + "] ([name]) VALUES (N'host');");
    expect_refused_in_transaction(
        make({{"schema|dbo|MODE", "true"}, {"table|" + table + "|MODE", "true"}}).get(),
        "transfer");
    const std::vector<tds::Row> with_host = {{"9", "old"}, {"10", "host"}};
    EXPECT_EQ(target_server_.kept_rows("dbo", table), with_host);
    host("COMMIT TRANSACTION;");
    EXPECT_EQ(target_server_.last_session().trancount, 0);
    EXPECT_EQ(target_server_.kept_rows("dbo", table), with_host);
    drop_transform_logs();
  }
  reset_session();
}

// A session that opens transactions implicitly would keep every row of the
// transfer in a transaction only the host ends: the transfer is refused
// before anything else reaches either side, and the session is as it was.
TEST_F(TransferSessionTest, ASessionThatOpensTransactionsImplicitlyIsRefused) {
  for (const char* setting : {"SET IMPLICIT_TRANSACTIONS ON;", "SET ANSI_DEFAULTS ON;"}) {
    SCOPED_TRACE(setting);
    const std::string table = setting[4] == 'I' ? "implicit0" : "implicit1";
    script_source({{table, {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}}, {"id"}, {}}});
    keep(items(table));
    tables_stand();
    reset_session();
    const int32_t options = target_server_.last_session().options();
    host(setting);
    expect_refused_in_transaction(
        make({{"schema|dbo|MODE", "true"}, {"table|" + table + "|MODE", "true"}}).get(), "transfer",
        "opens transactions implicitly");
    EXPECT_EQ(target_server_.last_session().trancount, 0);
    EXPECT_EQ(target_server_.kept_rows("dbo", table), (std::vector<tds::Row>{{"9", "old"}}));
    host(tarvex::sql::HostSession(0, options).restore(tarvex::sql::kSessionOptions));
    drop_transform_logs();
  }
  reset_session();
}

// A host's IDENTITY_INSERT left on for a table outside the run would
// refuse every batch of identity values: the transfer finds it before it
// empties any table, names that table and the first of its own refused,
// and sends no row; the host's switch stays on. On for a table of the run
// (its first or a later one), it is off for the copy and on again at the
// end. One batch checks the first table's switch: it goes on only when no
// other table has it.
TEST_F(TransferSessionTest, AHostsIdentitySwitchOnAnotherTableIsFoundBeforeAnyTableIsEmptied) {
  const std::regex check(
      "SET IDENTITY_INSERT \\[dbo\\]\\.\\[(\\w+)\\] ON;\\s*SET IDENTITY_INSERT "
      "\\[dbo\\]\\.\\[\\1\\] OFF;");
  const struct {
    std::vector<std::string> tables;
    std::string switched;  // the table the host's switch is on, if any
  } cases[] = {{{"switched"}, "elsewhere"},
               {{"ids_a", "ids_b", "ids_c"}, "elsewhere"},
               {{"late_a", "late_b"}, "late_b"},
               {{"first_a", "first_b"}, "first_a"},
               {{"copied_a", "copied_b"}, ""}};
  keep(items("elsewhere"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tables.front());
    std::vector<Table> source;
    std::vector<std::pair<std::string, std::string>> entries = {{"schema|dbo|MODE", "true"}};
    for (const auto& name : c.tables) {
      source.push_back({name,
                        {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}},
                        {"id"},
                        {{"1", "a"}, {"2", "b"}}});
      keep(items(name));
      entries.push_back({"table|" + name + "|MODE", "true"});
    }
    script_source(source);
    tables_stand();
    if (!c.switched.empty()) host("SET IDENTITY_INSERT [dbo].[" + c.switched + "] ON;");
    const size_t mark = target_server_.batch_texts().size();
    auto holder = run_handle(make(entries).get());
    auto* progress = progress_of(holder.get());
    // One batch checks the run's first table.
    std::vector<std::string> checked;
    size_t checks = 0;
    for (const auto& batch : received(target_server_, mark)) {
      if (!std::regex_search(batch, check)) continue;
      ++checks;
      for (auto it = std::sregex_iterator(batch.begin(), batch.end(), check);
           it != std::sregex_iterator(); ++it)
        checked.push_back((*it)[1]);
    }
    EXPECT_EQ(checks, 1u);
    ASSERT_EQ(checked, std::vector<std::string>{c.tables.front()});
    const bool in_run = std::find(c.tables.begin(), c.tables.end(), c.switched) != c.tables.end();
    if (c.switched.empty() || in_run) {
      EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
      for (const auto& name : c.tables)
        EXPECT_EQ(target_server_.kept_rows("dbo", name),
                  (std::vector<tds::Row>{{"1", "a"}, {"2", "b"}}))
            << name;
      EXPECT_EQ(target_server_.last_session().identity_insert,
                in_run ? "dbo." + c.switched : std::string());
      if (in_run) host("SET IDENTITY_INSERT [dbo].[" + c.switched + "] OFF;");
      drop_transform_logs();
      continue;
    }
    std::vector<std::string> lines;
    for (const auto& line : messages_of(progress))
      if (line.find("IDENTITY_INSERT") != std::string::npos) lines.push_back(line);
    EXPECT_EQ(progress->failed, 1) << ::testing::PrintToString(messages_of(progress));
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(messages_of(progress));
    EXPECT_NE(lines[0].find("dbo." + c.switched), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("IDENTITY_INSERT of table dbo." + checked.front() +
                            " could not be turned on"),
              std::string::npos)
        << lines[0];
    for (const auto& batch : received(target_server_, mark)) {
      EXPECT_EQ(batch.find("INSERT INTO"), std::string::npos) << batch;
      EXPECT_EQ(batch.find("DELETE"), std::string::npos) << batch;
      EXPECT_EQ(batch.find("TRUNCATE"), std::string::npos) << batch;
    }
    for (const auto& name : c.tables)
      EXPECT_EQ(target_server_.kept_rows("dbo", name), (std::vector<tds::Row>{{"9", "old"}}));
    EXPECT_EQ(target_server_.last_session().identity_insert, "dbo." + c.switched);
    host("SET IDENTITY_INSERT [dbo].[" + c.switched + "] OFF;");
    drop_transform_logs();
  }
}

// A host's session in German (SET LANGUAGE, or its login's default): the
// transfer reads the host's switch from the error's number and the names
// it quotes. On for the run's table, the rows arrive with their ids and
// the switch is on again after, for the host's next row with its id; on
// for a table outside the run, nothing is emptied or copied, the line
// names that table, and the switch stays on; the check refused for a
// reason of its own (the session holds a table of the name the check
// makes), the line gives the server's reason, nothing is emptied, and the
// host's switch and table stay. The host's XACT_ABORT ON stays on
// throughout.
class TransferLanguageTest : public tds::GermanSessionTest<TransferSessionTest> {
 protected:
  tds::Server& host_server() override { return target_server_; }
  void host_sends(const std::string& sql) override { host(sql); }
};

TEST_P(TransferLanguageTest, TheHostsIdentitySwitchIsFoundInAnyLanguage) {
  script_source({{"ids",
                  {{"id", "int"}, {"name", "nvarchar", 80, 0, 0, true}},
                  {"id"},
                  {{"1", "a"}, {"2", "b"}}}});
  keep(items("ids"));
  keep(items("elsewhere"));
  tables_stand();
  const std::string switched = host_prepares("ids", "elsewhere");
  const size_t mark = target_server_.batch_texts().size();
  auto holder = run_handle(make({{"schema|dbo|MODE", "true"}, {"table|ids|MODE", "true"}}).get());
  auto* progress = progress_of(holder.get());
  std::vector<std::string> lines;
  for (const auto& line : messages_of(progress))
    if (line.find("IDENTITY_INSERT") != std::string::npos) lines.push_back(line);
  const bool refused = where() != tds::HostSwitch::kRunTable;
  EXPECT_EQ(progress->failed, refused ? 1 : 0) << ::testing::PrintToString(messages_of(progress));
  ASSERT_EQ(lines.size(), refused ? 1u : 0u) << ::testing::PrintToString(messages_of(progress));
  expect_host_kept(switched, "ids", "elsewhere", refused ? lines[0] : "");
  if (refused) {
    EXPECT_TRUE(writes(mark).empty()) << ::testing::PrintToString(writes(mark));
    EXPECT_EQ(target_server_.kept_rows("dbo", "ids"), (std::vector<tds::Row>{{"9", "old"}}));
    return;
  }
  EXPECT_EQ(target_server_.kept_rows("dbo", "ids"),
            (std::vector<tds::Row>{{"1", "a"}, {"2", "b"}}));
  host("INSERT INTO [dbo].[ids] ([id], [name]) VALUES (9, N'i');");
  EXPECT_EQ(target_server_.kept_rows("dbo", "ids").size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(German, TransferLanguageTest, tds::kGermanCases, tds::german_case_name);

// The host turned ANSI_WARNINGS and ARITHABORT off, under which SQL Server
// cuts a value too long for its column to fit: the rows go in under the
// options of the project's login, so the one too long for nvarchar(5) is
// refused and named, the others go in, and the host's options are back
// afterwards.
TEST_F(TransferSessionTest, AValueTooLongIsRefusedUnderTheHostsAnsiWarningsOff) {
  empty_target("short", "nvarchar(5)", {{"1", "fits"}, {"2", "abcdefgh"}, {"3", "ok"}});
  host("SET ANSI_WARNINGS, ARITHABORT OFF;");
  const int32_t options = target_server_.last_session().options();
  auto holder = run_handle(make({{"schema|dbo|MODE", "true"},
                                 {"table|short|MODE", "true"},
                                 {"OPTION|RESULT|CONTINUE", "true"}})
                               .get());
  auto* progress = progress_of(holder.get());
  std::vector<std::string> lines;
  for (const auto& line : messages_of(progress))
    if (line.find("failed") != std::string::npos) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(messages_of(progress));
  EXPECT_NE(lines[0].find("row [id] = 2 failed"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("[1 row failed]"), std::string::npos) << lines[1];
  EXPECT_NE(lines[0].find("String or binary data would be truncated"), std::string::npos)
      << lines[0];
  EXPECT_EQ(target_server_.kept_rows("dbo", "short"),
            (std::vector<tds::Row>{{"1", "fits"}, {"3", "ok"}}));
  EXPECT_EQ(target_server_.last_session().options(), options);
  reset_session();
  host("SET ANSI_WARNINGS, ARITHABORT ON;");
}

// Under a host's ANSI_PADDING OFF (and ANSI_NULL_DFLT_OFF ON) the table the
// transfer creates is made under the login's ANSI_PADDING ON: its varchar
// and varbinary columns keep the trailing blanks and zero bytes of the
// rows copied, and of values written later under the host's OFF. One
// batch sets the login's options before the CREATE TABLE and one gives the
// host's back: two batches more than under the login's options, none per
// row; the host's @@OPTIONS are as they were.
TEST_F(TransferSessionTest, TablesItCreatesKeepTrailingBlanksUnderTheHostsPaddingOff) {
  const std::vector<tds::KeptColumn> columns = {
      {"id", "int"}, {"v", "varchar(10)", true}, {"b", "varbinary(4)", true}};
  const std::vector<tds::Row> rows = {
      {"1", "a  ", "0x610000"}, {"2", "bb ", "0x00"}, {"3", "c", nullopt}};
  std::map<bool, size_t> sent;
  // The target keeps its tables and runs their DDL.
  target_server_.keep_table(items("elsewhere"));
  for (const bool host_off : {false, true}) {
    SCOPED_TRACE(host_off);
    const std::string name = host_off ? "padded_off" : "padded_on";
    script_source(
        {{name,
          {{"id", "int"}, {"v", "varchar", 10, 0, 0, true}, {"b", "varbinary", 4, 0, 0, true}},
          {"id"},
          {}}});
    source_server_.on_pattern(rows_read(name))
        .result({{"id", "int"}, {"v", "varchar(10)", true}, {"b", "varbinary(4)", true}})
        .rows(rows);
    // The target's catalog tells of the table once made, without triggers.
    auto facts = script_column_facts(target_server_, "", false, true);
    facts.prefix = {"dbo", name};
    for (const auto& c : columns) facts.row({c.name, "0", "0", "56"});
    target_server_.on_pattern("FROM sys\\.triggers tr")
        .result({{"table_schema", "sysname", true},
                 {"table_name", "sysname", true},
                 {"name", "sysname"}});
    reset_session();
    if (host_off) host("SET ANSI_PADDING OFF; SET ANSI_NULL_DFLT_OFF ON;");
    const int32_t options = target_server_.last_session().options();
    const size_t mark = target_server_.batch_texts().size();
    auto holder =
        run_handle(make({{"schema|dbo|MODE", "true"}, {"table|" + name + "|MODE", "true"}}).get());
    auto* progress = progress_of(holder.get());
    EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
    EXPECT_EQ(target_server_.last_session().options(), options);
    const auto made = target_server_.kept_table("dbo", name);
    ASSERT_TRUE(made) << ::testing::PrintToString(received(target_server_, mark));
    for (const auto& column : made->columns) EXPECT_TRUE(column.ansi_padding) << column.name;
    EXPECT_EQ(target_server_.kept_rows("dbo", name), rows);
    const auto batches = received(target_server_, mark);
    sent[host_off] = batches.size();
    if (host_off) {
      // The login's options first, before the table is made.
      size_t create = 0;
      while (create < batches.size() && batches[create].find("CREATE TABLE") == std::string::npos)
        ++create;
      ASSERT_LT(create, batches.size());
      bool set_before = false;
      for (size_t i = 0; i < create; ++i)
        set_before |= (sql::HostSession::options_set_by(batches[i]) & sql::kAnsiPadding) != 0;
      EXPECT_TRUE(set_before) << ::testing::PrintToString(batches);
      // Written later under the host's OFF.
      host("UPDATE [dbo].[" + name + "] SET [v] = 'd  ', [b] = 0x6400 WHERE [id] = 3;");
      EXPECT_EQ(target_server_.kept_rows("dbo", name).back(), (tds::Row{"3", "d  ", "0x6400"}));
    }
    drop_transform_logs();
  }
  EXPECT_EQ(sent[true], sent[false] + 2);
  reset_session();
}

// The count of each INSERT is the server's, which it tells when asked for
// @@ROWCOUNT: a server that keeps fewer of the rows than the statement
// sent (as an index that ignores duplicate keys does) has the copy say so,
// never the rows sent; a statement that kept them all says only its
// count. A table stopped later (its source's read fails) counts the rows
// kept before it.
TEST_F(TransferSessionTest, TheRowsCountedAreTheRowsTheServerKept) {
  struct Case {
    std::string name;
    bool fewer;            // the server keeps 2 of 3 rows
    bool read_fails;       // the source fails after 3 rows, in statements of 3
    std::string expected;  // the line of the copied rows, or the failed table's part
  };
  const Case cases[] = {
      {"fewer", true, false,
       "transfer data shop.dbo.fewer......2 rows of 3 sent (the server kept no more)"},
      {"whole", false, false, "transfer data shop.dbo.whole......3 rows"},
      {"cut", true, true, "; 2 rows of shop.dbo.cut went in before it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    empty_target(c.name, "nvarchar(40)", {{"1", "a"}, {"2", "b"}, {"3", "c"}});
    if (c.read_fails)
      source_server_.on_pattern(rows_read(c.name))
          .result({{"id", "int"}, {"name", "nvarchar(40)", true}})
          .rows({{"1", "a"}, {"2", "b"}, {"3", "c"}})
          .error(245, 16, "Conversion failed when converting the nvarchar value 'd' to int.");
    if (c.fewer)
      target_server_.on_pattern("INSERT INTO \\[dbo\\]\\.\\[" + c.name + "\\][\\s\\S]*@@ROWCOUNT")
          .row_count(2)
          .result({{"rows", "int"}})
          .row({"2"});
    std::vector<std::pair<std::string, std::string>> options = {
        {"schema|dbo|MODE", "true"}, {"table|" + c.name + "|MODE", "true"}};
    if (c.read_fails) options.push_back({"table|" + c.name + "|BATCH", "3"});
    auto holder = run_handle(make(options).get());
    auto* progress = progress_of(holder.get());
    std::vector<std::string> copied, failed;
    for (const auto& line : messages_of(progress)) {
      // Past its time.
      if (const auto at = line.find("transfer data "); at != std::string::npos)
        copied.push_back(line.substr(at));
      if (line.find("transfer table data ") != std::string::npos &&
          line.find("[done]") == std::string::npos)
        failed.push_back(line);
    }
    if (c.read_fails) {
      ASSERT_EQ(failed.size(), 1u) << ::testing::PrintToString(messages_of(progress));
      EXPECT_NE(failed[0].find(c.expected), std::string::npos) << failed[0];
    } else {
      EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
      ASSERT_EQ(copied.size(), 1u) << ::testing::PrintToString(messages_of(progress));
      EXPECT_EQ(copied[0], c.expected);
    }
    drop_transform_logs();
  }
  reset_session();
}

// A session the server will not tell (a refused read, no row, NULLs)
// stops the run before it starts: one failed step saying so, nothing else
// sent to either side.
TEST_F(TransferSessionTest, ASessionThatCannotBeReadStopsTheRun) {
  int n = 0;
  for (const auto& how : kUnreadSessions) {
    SCOPED_TRACE(how.name);
    const std::string name = "unread" + std::to_string(n++);
    script_source({{name, {{"id", "int"}}, {"id"}, {{"1"}}}});
    keep(kept_table(name, {{"id", "int"}}, {{"9"}}));
    tables_stand();
    script_unread_session(target_server_, sql::HostSession::read_batch(), how);
    expect_stopped_after_the_read(
        make({{"schema|dbo|MODE", "true"}, {"table|" + name + "|MODE", "true"}}).get(),
        {how.says, "session could not be read"});
    EXPECT_EQ(target_server_.kept_rows("dbo", name), std::vector<tds::Row>{{"9"}});
    drop_transform_logs();
  }
}

}  // namespace
}  // namespace tarvex::test::transform
