// Imports into a table over real TDS: hostile files reach the server only as
// the intended statements, every field checked against its column's kind;
// actions, keys and failures; the statement builders of the base.
#include <gee.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <regex>

#include "tests/brevane/data/data-test.h"
#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/brevane/database/sqlserver/dialect-test.h"
#include "tests/support/expect-gerror.h"
#include "tests/support/long-values.h"
#include "tests/support/tsql-literal.h"

namespace tarvex::test::data {
namespace {

using MetaTable = TarvexBrevaneMetaModelMetaTable;
using Base = TarvexBrevaneSupportsDataExtractorsBaseExtractor;

struct Outcome {
  bool done = false;
  gint64 count = 0;
  GUniqueError error;
};

// The result of the dialect's query of a table's columns.
const std::vector<tds::Column> kFactColumns = {
    {"name", "sysname"},       {"is_identity", "bit"},
    {"is_computed", "bit"},    {"system_type_id", "tinyint"},
    {"type", "sysname", true}, {"scale", "tinyint"},
    {"precision", "tinyint"},  {"collation_name", "sysname", true}};

class ImportTest : public dialect::DialectTest {
 protected:
  void SetUp() override {
    DialectTest::SetUp();
    open();
    table_ =
        adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "we]ird"));
    column("Id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "id", true);
    column("Name", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, "name", false);
    column("Amount", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL, "amount", false);
    column("Done", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, "done", false);
    dsv_ = adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv")));
    server_.on_pattern("^(INSERT|UPDATE|DELETE)").row_count(1);
  }

  void column(const char* name, TarvexProvidersContractsDataType type, const char* source,
              bool key) {
    auto c = adoptGRef(tarvex_brevane_meta_model_meta_table_new_column(table_.get(), name, type));
    tarvex_brevane_meta_model_meta_column_set_is_primary_key(c.get(), key);
    if (source) g_object_set_data_full(G_OBJECT(c.get()), "SOURCE", g_strdup(source), g_free);
  }

  // A column fed by the field of its name, of a server type with its
  // precision and scale.
  void typed(const char* name, TarvexProvidersContractsDataType type, const char* raw,
             gint64 precision, guint8 scale) {
    column(name, type, name, false);
    auto* columns = GEE_LIST(tarvex_brevane_meta_model_meta_table_get_columns(table_.get()));
    auto c = adoptGRef(static_cast<TarvexBrevaneMetaModelMetaColumn*>(
        gee_list_get(columns, gee_collection_get_size(GEE_COLLECTION(columns)) - 1)));
    tarvex_brevane_meta_model_meta_column_set_raw_type(c.get(), raw);
    tarvex_brevane_meta_model_meta_column_set_length(c.get(), precision);
    tarvex_brevane_meta_model_meta_column_set_scale(c.get(), scale);
  }

  struct Progress {
    std::vector<std::pair<guint, guint>> calls;
  };

  // The target's catalog, as the import reads it once before its records:
  // the columns of `table_`, an identity where the table marks one, a
  // computed column where it marks one virtual, a row version where its
  // type is timestamp. Scripted anew before each import (tests clear the
  // rules).
  void script_catalog() {
    tds::Rule& rule = server_.on_pattern("FROM sys\\.columns c WHERE c\\.object_id = OBJECT_ID")
                          .result(kFactColumns);
    if (!catalog_.empty()) {
      for (const auto& row : catalog_) rule.row(row);
      return;
    }
    auto* columns = GEE_LIST(tarvex_brevane_meta_model_meta_table_get_columns(table_.get()));
    for (gint i = 0; i < gee_collection_get_size(GEE_COLLECTION(columns)); ++i) {
      auto c = adoptGRef(static_cast<TarvexBrevaneMetaModelMetaColumn*>(gee_list_get(columns, i)));
      const char* raw = tarvex_brevane_meta_model_meta_column_get_raw_type(c.get());
      bool row_version = raw && g_ascii_strcasecmp(raw, "timestamp") == 0;
      rule.row({tarvex_brevane_meta_model_meta_object_get_name(META(c.get())),
                tarvex_brevane_meta_model_meta_column_get_auto_increment(c.get()) ? "1" : "0",
                tarvex_brevane_meta_model_meta_column_get_is_virtual(c.get()) ? "1" : "0",
                row_version ? "189" : "56", row_version ? "timestamp" : "int", "0", "10",
                std::nullopt});
    }
  }

  // The batches sent since the mark, without the reads of the catalog and
  // of the session before the first record, and the session's cleanup
  // after a failed last batch (the rollback of what it may have left open
  // and XACT_ABORT given back: import_session-test counts it).
  std::vector<std::string> sent() const {
    std::vector<std::string> out;
    for (auto& batch : DialectTest::sent())
      if (batch.find("FROM sys.columns c WHERE") == std::string::npos &&
          batch.rfind("SELECT @@TRANCOUNT", 0) != 0 &&
          !(batch.rfind("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\nSET XACT_ABORT ", 0) == 0 &&
            batch.find("BEGIN TRY") == std::string::npos))
        out.push_back(statement_of(batch));
    return out;
  }

  // A statement of records as the import sends it, in a transaction of its
  // own (between the session statements around it) and followed by the
  // read of its count: the statement alone.
  static std::string statement_of(const std::string& batch) {
    const std::string head = "BEGIN TRY\nBEGIN TRANSACTION;\n";
    const size_t begin = batch.find(head);
    const size_t end = batch.find("\nSELECT @@ROWCOUNT AS [rows];\nCOMMIT TRANSACTION;\n");
    if (begin == std::string::npos || end == std::string::npos) return batch;
    return batch.substr(begin + head.size(), end - begin - head.size());
  }

  Outcome import_text(GObject* extractor, const std::string& text, Progress* progress = nullptr) {
    script_catalog();
    Outcome outcome;
    tarvex_brevane_contracts_data_iimporter_import_from_text(
        IM(extractor), text.c_str(), iconn(), table_.get(),
        progress
            ? +[](guint total, guint position, const gchar*,
                  gpointer
                      target) { static_cast<Progress*>(target)->calls.push_back({total, position}); }
            : nullptr,
        progress,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          auto* o = static_cast<Outcome*>(data);
          o->count = tarvex_brevane_contracts_data_iimporter_import_from_text_finish(
              IM(source), result, o->error.out());
          o->done = true;
        },
        &outcome);
    while (!outcome.done) g_main_context_iteration(nullptr, TRUE);
    return outcome;
  }

  Outcome import_file(GObject* extractor, const std::string& path) {
    script_catalog();
    set_option(extractor, "FILENAME", path.c_str());
    Outcome outcome;
    tarvex_brevane_contracts_data_iimporter_import_from_file(
        IM(extractor), iconn(), table_.get(), nullptr, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
          auto* o = static_cast<Outcome*>(data);
          o->count = tarvex_brevane_contracts_data_iimporter_import_from_file_finish(
              IM(source), result, o->error.out());
          o->done = true;
        },
        &outcome);
    while (!outcome.done) g_main_context_iteration(nullptr, TRUE);
    return outcome;
  }

  // Whether the outcome's error says every one of `parts`.
  static ::testing::AssertionResult has(const Outcome& o,
                                        std::initializer_list<const char*> parts) {
    if (!o.error) return ::testing::AssertionFailure() << "no error";
    for (const char* part : parts)
      if (!std::strstr(o.error->message, part))
        return ::testing::AssertionFailure() << "\"" << part << "\" not in: " << o.error->message;
    return ::testing::AssertionSuccess();
  }

  GRef<MetaTable> table_;
  GRef<GObject> dsv_;
  // The catalog's rows of the table when a test gives them (name,
  // is_identity, is_computed, system_type_id, type, scale, precision,
  // collation), instead of the marks of `table_`.
  std::vector<tds::Row> catalog_;
};

GRef<GObject> importer(const char* kind) {
  if (std::string(kind) == "json")
    return adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_json_extractor_new("json")));
  if (std::string(kind) == "xml")
    return adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_xml_extractor_new("xml")));
  return adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv")));
}

// The same records (id 1 to `n`, name "n<id>") in each importing format.
std::string records_in(const char* kind, int n) {
  std::string out;
  std::string format = kind;
  if (format == "csv") out = "id,name\n";
  if (format == "json") out = "{\"RECORDS\": [";
  if (format == "xml") out = "<?xml version=\"1.0\"?>\n<RECORDS>\n";
  for (int i = 1; i <= n; ++i) {
    std::string id = std::to_string(i);
    if (format == "csv") out += id + ",n" + id + "\n";
    if (format == "json")
      out += std::string(i > 1 ? ", " : "") + "{\"id\": " + id + ", \"name\": \"n" + id + "\"}";
    if (format == "xml")
      out += "  <RECORD>\n    <id>" + id + "</id>\n    <name>n" + id + "</name>\n  </RECORD>\n";
  }
  if (format == "json") out += "]}";
  if (format == "xml") out += "</RECORDS>\n";
  return out;
}

const char* const kImporters[] = {"csv", "json", "xml"};

TEST_F(ImportTest, HostileFileSendsOnlyTheIntendedInserts) {
  set_option(dsv_.get(), "ACTION", "append");
  const std::string file =
      "id,name,amount,done\n"
      "1,\"x'); DROP TABLE t;--\",12345678901234567890123456.789012345678,true\n"
      "2,\"a ]; [b\",-3,0\n"
      "3,\"O'Brien /* c */ -- d\nGO\nSELECT 1\",,FALSE\n"
      "4,Grüße ∑ 😀,0.5,\n";
  Outcome o = import_text(dsv_.get(), file);
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(o.count, 4);
  const std::string rows[] = {
      "(1, N'x''); DROP TABLE t;--', 12345678901234567890123456.789012345678, 1)",
      "(2, N'a ]; [b', -3, 0)",
      "(3, N'O''Brien /* c */ -- d\nG' + N'O\nSELECT 1', NULL, 0)",
      "(4, N'Grüße ∑ 😀', 0.5, NULL)",
  };
  const std::string head = "INSERT INTO [dbo].[we]]ird] ([Id], [Name], [Amount], [Done]) VALUES ";
  const std::string together =
      head + rows[0] + ", " + rows[1] + ", " + rows[2] + ", " + rows[3] + ";";
  EXPECT_EQ(sent(), std::vector<std::string>{together});
  // When a statement of several fails, its records go again by halves, and
  // a record alone in its own statement.
  server_.on_pattern("(?s)^INSERT.*\\), \\(")
      .error(8152, 16, "String or binary data would be truncated.");
  mark();
  o = import_text(dsv_.get(), file);
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(o.count, 4);
  auto alone = [](const std::string& row) {
    return "INSERT INTO [dbo].[we]]ird]([Id], [Name], [Amount], [Done]) VALUES" + row + ";";
  };
  const std::vector<std::string> expected = {
      together,       head + rows[0] + ", " + rows[1] + ";", alone(rows[0]),
      alone(rows[1]), head + rows[2] + ", " + rows[3] + ";", alone(rows[2]),
      alone(rows[3]),
  };
  EXPECT_EQ(sent(), expected);
  drop_provider_logs();
  // No batch holds a line a script tool would split at.
  std::vector<TsqlText> texts;
  for (const auto& batch : sent()) texts.push_back({"import", batch});
  expect_valid_tsql(texts);
}

TEST_F(ImportTest, FieldsAreCheckedAgainstTheirKinds) {
  set_option(dsv_.get(), "ACTION", "append");
  tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
      reinterpret_cast<Exporter*>(dsv_.get()), FALSE);
  struct Case {
    const char* what;
    const char* record;
  };
  const std::vector<Case> cases = {
      {"statement in an integer", "1); DROP TABLE t;--,a,1,1"},
      {"text in a decimal", "1,a,12 OR 1=1,1"},
      {"word in a bit", "1,a,1,yes"},
      {"hexadecimal number in an integer", "0x10,a,1,1"},
  };
  for (const auto& c : cases) {
    mark();
    Outcome o = import_text(dsv_.get(), std::string("id,name,amount,done\n") + c.record + "\n");
    EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_VALUE)
        << c.what;
    EXPECT_TRUE(sent().empty()) << c.what;
  }
}

TEST_F(ImportTest, FailedRecordsAreSkippedWhenContinuing) {
  set_option(dsv_.get(), "ACTION", "append");
  Progress progress;
  Outcome o =
      import_text(dsv_.get(), "id,name,amount,done\n1,a,1,1\nx,b,2,0\n3,c,3,1\n", &progress);
  // The others went in; the import still says that one did not.
  EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED);
  EXPECT_EQ(o.count, -1);
  EXPECT_TRUE(has(o, {"2 records imported", "1 failed", "record 2:", "\xE2\x80\x9Cx\xE2\x80\x9D"}));
  // Records 1 and 3 went in together; the bad one was never sent.
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_NE(sent()[0].find("(1, N'a'"), std::string::npos);
  EXPECT_NE(sent()[0].find("(3, N'c'"), std::string::npos);
  EXPECT_EQ(sent()[0].find("N'b'"), std::string::npos);
  ASSERT_FALSE(progress.calls.empty());
  EXPECT_EQ(progress.calls.back().second, 3u);
}

// A record of another width than the header fails alone, named, with no
// statement: a narrow one as before, a wide one (whose extra field would be
// lost) too. Without a header, COLUMNS names the fields: a shorter record
// gives the columns it has, a longer one fails.
TEST_F(ImportTest, RecordsOfAnotherWidthFailAlone) {
  set_option(dsv_.get(), "ACTION", "append");
  struct Case {
    const char* what;
    const char* columns;  // COLUMNS, without a header; none: a header line
    const char* text;
    const char* failed;  // the record named; none: every record goes in
    const char* batch;   // what the server receives
  };
  const std::vector<Case> cases = {
      {"narrow", nullptr, "id,name\n1,x\n2\n3,z\n",
       "record 2: the record has 1 field, the header 2", "VALUES (1, N'x'), (3, N'z');"},
      {"wide", nullptr, "id,name\n1,x\n2,hello,world\n3,z\n",
       "record 2: the record has 3 fields, the header 2", "VALUES (1, N'x'), (3, N'z');"},
      {"empty lines are no records", nullptr, "id,name\n1,x\n\n3,z\n", nullptr,
       "VALUES (1, N'x'), (3, N'z');"},
      {"without a header, narrow", "id,name", "1,x\n2\n", nullptr, "[we]]ird]([Id]) VALUES(2);"},
      {"without a header, wide", "id,name", "1,x\n2,hello,world\n3,z\n",
       "record 2: the record has 3 fields, COLUMNS names 2", "VALUES (1, N'x'), (3, N'z');"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mark();
    dsv_ = adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv")));
    set_option(dsv_.get(), "ACTION", "append");
    if (c.columns) {
      set_option(dsv_.get(), "HAS_HEADER", "false");
      set_option(dsv_.get(), "COLUMNS", c.columns);
    }
    Outcome o = import_text(dsv_.get(), c.text);
    if (c.failed) {
      EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                    TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED);
      EXPECT_TRUE(has(o, {"2 records imported", "1 failed", c.failed}));
    } else {
      ASSERT_FALSE(o.error) << o.error->message;
    }
    std::string all;
    for (const std::string& batch : sent()) all += batch + "\n";
    EXPECT_NE(all.find(c.batch), std::string::npos) << all;
    EXPECT_EQ(all.find("hello"), std::string::npos) << all;
  }
  // Without continue-on-error the wide record stops the import there.
  mark();
  tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
      reinterpret_cast<Exporter*>(dsv_.get()), FALSE);
  set_option(dsv_.get(), "HAS_HEADER", "true");
  gee_abstract_map_unset(
      GEE_ABSTRACT_MAP(tarvex_brevane_contracts_data_iexporter_get_options(EX(dsv_.get()))),
      "COLUMNS", nullptr);
  Outcome o = import_text(dsv_.get(), "id,name\n1,x\n2,hello,world\n3,z\n");
  EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_MALFORMED);
  EXPECT_TRUE(has(o, {"record 2: the record has 3 fields, the header 2", "1 record imported"}));
  EXPECT_EQ(sent().size(), 1u);
}

TEST_F(ImportTest, MissingOrUnknownActionIsAnError) {
  for (const char* action : {static_cast<const char*>(nullptr), "", "upsert", "APPEND"}) {
    dsv_ = adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_dsv_extractor_new("csv")));
    if (action) set_option(dsv_.get(), "ACTION", action);
    Outcome o = import_text(dsv_.get(), "id,name,amount,done\n1,a,1,1\n");
    EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_ACTION)
        << (action ? action : "(none)");
    EXPECT_EQ(o.count, -1);
    EXPECT_TRUE(sent().empty());
  }
}

// A column takes its value from the field its "SOURCE" entry names: with no
// column of the table holding one, every action and every format is
// refused before anything is read or sent, saying so; so is a statement
// built for one record. One column with an entry is enough to go on.
TEST_F(ImportTest, ATableWithoutSourceEntriesIsRefusedSayingSo) {
  auto* columns = GEE_LIST(tarvex_brevane_meta_model_meta_table_get_columns(table_.get()));
  auto map_only = [&](const char* kept) {
    for (gint i = 0; i < gee_collection_get_size(GEE_COLLECTION(columns)); ++i) {
      auto c = adoptGRef(static_cast<TarvexBrevaneMetaModelMetaColumn*>(gee_list_get(columns, i)));
      const char* name = tarvex_brevane_meta_model_meta_object_get_name(META(c.get()));
      g_object_set_data_full(G_OBJECT(c.get()), "SOURCE",
                             kept && g_ascii_strcasecmp(name, kept) == 0 ? g_strdup(kept) : nullptr,
                             g_free);
    }
  };
  map_only(nullptr);
  const std::string path = temp_dir() + "/people.csv";
  write_file(path, "id,name,amount,done\n5,n,1.5,1\n");
  for (const char* kind : kImporters) {
    auto extractor = importer(kind);
    for (const char* action : {"append", "replace", "update", "merge", "delete"}) {
      SCOPED_TRACE(std::string(kind) + " " + action);
      set_option(extractor.get(), "ACTION", action);
      mark();
      Outcome o = std::string(kind) == "csv" ? import_file(extractor.get(), path)
                                             : import_text(extractor.get(), records_in(kind, 2));
      EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                    TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN);
      EXPECT_TRUE(has(o, {"dbo.we]ird", "\"SOURCE\"", "nothing was sent"}));
      EXPECT_FALSE(has(o, {"record 1"}));
      EXPECT_EQ(o.count, -1);
      EXPECT_TRUE(DialectTest::sent().empty()) << ::testing::PrintToString(DialectTest::sent());
    }
  }
  auto* base = reinterpret_cast<Base*>(dsv_.get());
  const gchar* names[] = {"id", "name"};
  const gchar* values[] = {"5", "n"};
  GUniqueError error;
  EXPECT_EQ(tarvex_brevane_supports_data_extractors_base_extractor_build_insert_data_sql(
                base, iconn(), table_.get(), const_cast<gchar**>(names), 2,
                const_cast<gchar**>(values), 2, error.out()),
            nullptr);
  EXPECT_GERROR(error, TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN);
  EXPECT_NE(std::string(error ? error->message : "").find("\"SOURCE\""), std::string::npos);
  // One column with its entry: the records go in by it alone.
  map_only("name");
  set_option(dsv_.get(), "ACTION", "append");
  mark();
  Outcome o = import_file(dsv_.get(), path);
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(sent(),
            (std::vector<std::string>{"INSERT INTO [dbo].[we]]ird]([Name]) VALUES(N'n');"}));
}

TEST_F(ImportTest, ReplaceAppends) {
  set_option(dsv_.get(), "ACTION", "replace");
  Outcome o = import_text(dsv_.get(), "id,name,amount,done\n1,a,1,1\n");
  ASSERT_FALSE(o.error);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].rfind("INSERT INTO", 0), 0u);
}

TEST_F(ImportTest, UpdateAndDeleteAreKeyedAndLeaveKeysOutOfSet) {
  set_option(dsv_.get(), "ACTION", "update");
  Outcome o = import_text(dsv_.get(), "id,name,amount,done\n5,n,1.5,1\n");
  ASSERT_FALSE(o.error) << o.error->message;
  set_option(dsv_.get(), "ACTION", "delete");
  o = import_text(dsv_.get(), "id,name,amount,done\n5,n,1.5,1\n");
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "UPDATE [dbo].[we]]ird] SET [Name]=N'n', [Amount]=1.5, [Done]=1 WHERE "
                        "[Id]=5;",
                        "DELETE FROM [dbo].[we]]ird] WHERE [Id]=5;"}));
  expect_valid_tsql({{"update", sent()[0]}, {"delete", sent()[1]}});
}

TEST_F(ImportTest, WithoutMappedKeyUpdateMergeAndDeleteAreRefused) {
  g_object_set_data(G_OBJECT(tarvex_brevane_meta_model_meta_table_get_column(table_.get(), "Id")),
                    "SOURCE", nullptr);
  for (const char* action : {"update", "merge", "delete"}) {
    set_option(dsv_.get(), "ACTION", action);
    tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
        reinterpret_cast<Exporter*>(dsv_.get()), FALSE);
    Outcome o = import_text(dsv_.get(), "id,name,amount,done\n5,n,1.5,1\n");
    EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_KEY)
        << action;
  }
  EXPECT_TRUE(sent().empty());
}

TEST_F(ImportTest, MergeInsertsOnlyWhenTheUpdateChangedNothing) {
  server_.clear_rules();
  // Rules added later win.
  server_.on_pattern("^INSERT").row_count(1);
  server_.on_pattern("^UPDATE").row_count(0);
  server_.on_pattern("^UPDATE .*\\[Id\\]=1;").row_count(1);
  set_option(dsv_.get(), "ACTION", "merge");
  Outcome o = import_text(dsv_.get(), "id,name,amount,done\n1,a,1,1\n2,b,2,0\n");
  ASSERT_FALSE(o.error) << o.error->message;
  auto batches = sent();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].rfind("UPDATE", 0), 0u);
  EXPECT_EQ(batches[1].rfind("UPDATE", 0), 0u);
  EXPECT_EQ(batches[2].rfind("INSERT", 0), 0u);
}

TEST_F(ImportTest, ServerErrorStopsOrIsSkipped) {
  server_.clear_rules();
  server_.on_pattern("^INSERT").row_count(1);
  server_.on_pattern("\\(2, N'b'").error(2627, 14, "Violation of PRIMARY KEY constraint");
  set_option(dsv_.get(), "ACTION", "append");
  Outcome o = import_text(dsv_.get(), "id,name,amount,done\n1,a,1,1\n2,b,2,0\n3,c,3,1\n");
  EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED);
  EXPECT_TRUE(has(o, {"2 records imported", "1 failed", "record 2:", "PRIMARY KEY"}));
  // The three together, then one by one.
  EXPECT_EQ(sent().size(), 4u);
  drop_provider_logs();
  tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
      reinterpret_cast<Exporter*>(dsv_.get()), FALSE);
  mark();
  o = import_text(dsv_.get(), "id,name,amount,done\n1,a,1,1\n2,b,2,0\n3,c,3,1\n");
  ASSERT_TRUE(o.error);
  // The server's own error, told what went in before it.
  EXPECT_EQ(o.error->code, 2627);
  EXPECT_TRUE(has(o, {"record 2:", "PRIMARY KEY", "1 record imported before it"}));
  // The three together, then one by one up to the bad one.
  EXPECT_EQ(sent().size(), 3u);
  drop_provider_logs();
}

// A JSON document is read record by record; one that is not JSON imports
// nothing, even when the fault comes after the records; progress counts
// every record of the document.
TEST_F(ImportTest, JsonImportChecksTheWholeDocumentFirst) {
  auto json =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_json_extractor_new("json")));
  set_option(json.get(), "ACTION", "append");
  Outcome o = import_text(
      json.get(), "{\"RECORDS\": [{\"id\": 1, \"name\": \"a\"}, {\"id\": 2, \"name\": \"b\"}] x");
  EXPECT_TRUE(o.error);
  EXPECT_TRUE(sent().empty());
  o = import_text(json.get(), "{\"RECORDS\": [{\"id\": 1, \"name\": \"a\"}, {\"id\": 2 3}]}");
  EXPECT_TRUE(o.error);
  EXPECT_TRUE(sent().empty());
  std::string dir = temp_dir();
  write_file(dir + "/in.json",
             "{\n    \"RECORDS\": [\n        {\n            \"id\" : 1,\n            \"name\" : "
             "\"x'); DROP TABLE t;--\"\n        },\n        {\n            \"id\" : 2,\n"
             "            \"name\" : null\n        }\n    ]\n}");
  set_option(json.get(), "FILENAME", (dir + "/in.json").c_str());
  Progress progress;
  Outcome done;
  tarvex_brevane_contracts_data_iimporter_import_from_file(
      IM(json.get()), iconn(), table_.get(),
      +[](guint total, guint position, const gchar*, gpointer target) {
        static_cast<Progress*>(target)->calls.push_back({total, position});
      },
      &progress,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        out->count = tarvex_brevane_contracts_data_iimporter_import_from_file_finish(
            IM(source), result, out->error.out());
        out->done = true;
      },
      &done);
  while (!done.done) g_main_context_iteration(nullptr, TRUE);
  ASSERT_FALSE(done.error) << done.error->message;
  EXPECT_EQ(done.count, 2);
  EXPECT_EQ(sent(), (std::vector<std::string>{"INSERT INTO [dbo].[we]]ird] ([Id], [Name]) VALUES "
                                              "(1, N'x''); DROP TABLE t;--'), (2, NULL);"}));
  ASSERT_FALSE(progress.calls.empty());
  EXPECT_EQ(progress.calls.back(), (std::pair<guint, guint>{2, 2}));
}

// A field that is not UTF-8 fails its record before any statement is
// written, named by record, field and where its byte stands in the file.
TEST_F(ImportTest, InvalidUtf8IsNamedWhereItStandsInTheFile) {
  set_option(dsv_.get(), "ACTION", "append");
  tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
      reinterpret_cast<Exporter*>(dsv_.get()), FALSE);
  // The header is 20 bytes, the first record 9; the quoted field starts
  // at byte 32 and its third byte is the bad one.
  std::string dir = temp_dir();
  write_file(dir + "/in.csv", "id,name,amount,done\n1,ok,1,1\n2,\"ab\xff\",2,0\n3,c,3,1\n");
  set_option(dsv_.get(), "FILENAME", (dir + "/in.csv").c_str());
  script_catalog();
  Outcome done;
  tarvex_brevane_contracts_data_iimporter_import_from_file(
      IM(dsv_.get()), iconn(), table_.get(), nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        out->count = tarvex_brevane_contracts_data_iimporter_import_from_file_finish(
            IM(source), result, out->error.out());
        out->done = true;
      },
      &done);
  while (!done.done) g_main_context_iteration(nullptr, TRUE);
  ASSERT_TRUE(done.error);
  std::string message = done.error->message;
  for (const char* part : {"record 2", "name", "0xFF", "offset 34"})
    EXPECT_NE(message.find(part), std::string::npos) << part << ": " << message;
  EXPECT_EQ(sent().size(), 1u);
}

// A JSON number reaches its column with every digit (json-glib's value
// would wrap or round it); what the column cannot hold is refused before
// any statement, with an error naming the record and the field.
TEST_F(ImportTest, JsonNumbersReachTheirColumnsWhole) {
  table_ = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "N"));
  typed("big", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64, "BIGINT", 8, 0);
  typed("dec", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL, "DECIMAL", 38, 9);
  typed("whole", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL, "NUMERIC", 38, 0);
  typed("cash", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY, "MONEY", 19, 4);
  typed("petty", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY, "SMALLMONEY", 10, 4);
  typed("ratio", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DOUBLE, "FLOAT", 53, 0);
  typed("tiny", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT8, "TINYINT", 1, 0);
  typed("single", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_FLOAT, "REAL", 24, 0);
  auto json =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_json_extractor_new("json")));
  set_option(json.get(), "ACTION", "append");
  tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
      reinterpret_cast<Exporter*>(json.get()), FALSE);
  struct Case {
    const char* field;
    std::string number;
    const char* literal;  // nullptr: refused
  };
  const std::vector<Case> cases = {
      {"big", "9223372036854775807", "9223372036854775807"},
      {"big", "-9223372036854775808", "-9223372036854775808"},
      {"big", "9223372036854775808", nullptr},
      {"big", "-9223372036854775809", nullptr},
      {"big", "99999999999999999999", nullptr},
      {"big", "1e400", nullptr},
      {"big", "1.5", nullptr},
      {"big", "2e3", "2000"},
      {"whole", "99999999999999999999", "99999999999999999999"},
      {"whole", "12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
      {"whole", "123456789012345678901234567890123456789", nullptr},
      {"dec", "12345678901234567890.123456789", "12345678901234567890.123456789"},
      {"dec", "12345678901234567890.1234567891", nullptr},
      {"dec", "12345678901234567890123456789012345678", nullptr},
      {"dec", "1E-400", nullptr},
      {"dec", "1e400", nullptr},
      {"cash", "922337203685477.5807", "922337203685477.5807"},
      {"cash", "-922337203685477.5808", "-922337203685477.5808"},
      {"cash", "922337203685477.5808", nullptr},
      {"cash", "-922337203685477.5809", nullptr},
      {"cash", "0.12345", nullptr},
      {"petty", "214748.3647", "214748.3647"},
      {"petty", "-214748.3648", "-214748.3648"},
      {"petty", "214748.3648", nullptr},
      {"ratio", "0.1", "0.1"},
      {"ratio", "1.7976931348623157e308", "1.7976931348623157e+308"},
      {"ratio", "1e400", nullptr},
      {"ratio", "-1e400", nullptr},
      {"ratio", "1E-400", nullptr},
      // A real column takes what rounds to a float: FLT_MAX's own text,
      // up to half a step above it (2^128 - 2^103, excluded), down to half
      // the smallest subnormal (2^-150, excluded: it rounds to 0).
      {"single", "3.4028235e38", "3.4028235e+38"},
      {"single", "-3.4028235e38", "-3.4028235e+38"},
      {"single", "3.4028234663852886e38", "3.4028234663852886e+38"},
      {"single", "3.4028235677973362e38", "3.4028235677973362e+38"},
      {"single", "3.4028235677973366e+38", nullptr},
      {"single", "-3.4028235677973366e+38", nullptr},
      {"single", "3.4028236e+38", nullptr},
      {"single", "-3.4028236e+38", nullptr},
      {"single", "1e+39", nullptr},
      {"single", "1.1754944e-38", "1.1754944e-38"},
      {"single", "1e-45", "1e-45"},
      {"single", "-1e-45", "-1e-45"},
      {"single", "7.1e-46", "7.1e-46"},
      {"single", "7.006492321624085e-46", nullptr},
      {"single", "1e-46", nullptr},
      {"single", "0", "0"},
      {"tiny", "255", "255"},
      {"tiny", "256", nullptr},
      {"tiny", "-1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.number);
    mark();
    Outcome o = import_text(
        json.get(), "{\"RECORDS\": [{\"" + std::string(c.field) + "\": " + c.number + "}]}");
    if (c.literal) {
      ASSERT_FALSE(o.error) << o.error->message;
      EXPECT_EQ(sent(), (std::vector<std::string>{"INSERT INTO [dbo].[N]([" + std::string(c.field) +
                                                  "]) VALUES(" + c.literal + ");"}));
      continue;
    }
    EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_VALUE);
    if (o.error) {
      std::string message = o.error->message;
      EXPECT_NE(message.find("record 1"), std::string::npos) << message;
      EXPECT_NE(message.find(c.field), std::string::npos) << message;
      EXPECT_NE(message.find(c.number), std::string::npos) << message;
    }
    EXPECT_TRUE(sent().empty());
  }
}

// A JSON text that is not wholly a number of its column's type is refused,
// naming its record, never sent as the number it starts with; blanks
// around a number are not part of it, and an exponent that leaves a whole
// number is written out. The records around it go in.
TEST_F(ImportTest, JsonTextsThatAreNotWhollyNumbersAreRefused) {
  table_ = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "N"));
  column("k", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "k", true);
  typed("i", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "INT", 4, 0);
  typed("big", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64, "BIGINT", 8, 0);
  typed("small", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT16, "SMALLINT", 2, 0);
  typed("tiny", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT8, "TINYINT", 1, 0);
  typed("r", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DOUBLE, "FLOAT", 53, 0);
  typed("d", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL, "DECIMAL", 10, 2);
  typed("w", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL, "NUMERIC", 10, 0);
  typed("m", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY, "MONEY", 19, 4);
  typed("s", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, "NVARCHAR", 80, 0);
  auto json =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_json_extractor_new("json")));
  set_option(json.get(), "ACTION", "append");
  // Why a refused text is refused, as the message says it.
  const char* const kNotANumber = " value";
  const char* const kWhole = "whole number";
  const char* const kRange = "range";
  const char* const kDecimals = "decimals";
  struct Case {
    const char* field;
    const char* text;     // a JSON string's content
    const char* literal;  // nullptr: refused
    const char* why;      // what the refusal says
  };
  const std::vector<Case> cases = {
      {"i", "12abc", nullptr, kNotANumber},
      {"i", "1.5", nullptr, kWhole},
      {"i", "12.5", nullptr, kWhole},
      {"i", "1.05", nullptr, kWhole},
      {"i", "15e-1", nullptr, kWhole},
      {"i", "1.5e0", nullptr, kWhole},
      {"i", " 1.5", nullptr, kWhole},
      {"i", "0x10", nullptr, kNotANumber},
      {"i", "0X10", nullptr, kNotANumber},
      {"i", "1 2", nullptr, kNotANumber},
      {"i", "1.2.3", nullptr, kNotANumber},
      {"i", "12;", nullptr, kNotANumber},
      {"i", "99999999999abc", nullptr, kNotANumber},
      {"i", "1e3x", nullptr, kNotANumber},
      {"i", "1e3.5", nullptr, kNotANumber},
      {"i", "abc12", nullptr, kNotANumber},
      {"i", "\\uFF11\\uFF12", nullptr, kNotANumber},
      {"i", "+", nullptr, kNotANumber},
      {"i", "-", nullptr, kNotANumber},
      {"i", ".", nullptr, kNotANumber},
      {"i", "1e", nullptr, kNotANumber},
      {"i", "1e+", nullptr, kNotANumber},
      {"i", "NaN", nullptr, kNotANumber},
      {"i", "Infinity", nullptr, kNotANumber},
      {"i", "2147483648", nullptr, kRange},
      {"i", "-2147483649", nullptr, kRange},
      {"i", "2147483647", "2147483647", nullptr},
      {"i", "-2147483648", "-2147483648", nullptr},
      {"i", " 12", "12", nullptr},
      {"i", "12 ", "12", nullptr},
      {"i", "\\t12\\n", "12", nullptr},
      {"i", "12", "12", nullptr},
      {"i", "-12", "-12", nullptr},
      {"i", "1e3", "1000", nullptr},
      {"i", "1E3", "1000", nullptr},
      {"i", "1.2E+1", "12", nullptr},
      {"i", " 1e3 ", "1000", nullptr},
      {"i", "1.2e1", "12", nullptr},
      {"i", "12.0", "12", nullptr},
      {"i", " 12.0", "12", nullptr},
      {"big", "12abc", nullptr, kNotANumber},
      {"big", "1.5", nullptr, kWhole},
      {"big", "0x10", nullptr, kNotANumber},
      {"big", "1e3", "1000", nullptr},
      {"small", "12abc", nullptr, kNotANumber},
      {"small", "32768", nullptr, kRange},
      {"small", "32767", "32767", nullptr},
      {"tiny", "1.5", nullptr, kWhole},
      {"tiny", "0x1", nullptr, kNotANumber},
      {"tiny", "255", "255", nullptr},
      {"r", "12abc", nullptr, kNotANumber},
      {"r", "1,5", nullptr, kNotANumber},
      {"r", "0x10", nullptr, kNotANumber},
      {"r", "0x1p3", nullptr, kNotANumber},
      {"r", "Infinity", nullptr, kNotANumber},
      {"r", "NaN", nullptr, kNotANumber},
      {"r", "1.5", "1.5", nullptr},
      {"r", "1e3", "1e3", nullptr},
      {"d", "12abc", nullptr, kNotANumber},
      {"d", "1.555", nullptr, kDecimals},
      {"d", "0x10", nullptr, kNotANumber},
      {"d", "1.55", "1.55", nullptr},
      {"w", "1.5", nullptr, kDecimals},
      {"w", "12", "12", nullptr},
      {"m", "12abc", nullptr, kNotANumber},
      {"m", "1.23456", nullptr, kDecimals},
      {"m", "1.2345", "1.2345", nullptr},
      {"m", "1.5", "1.5", nullptr},
      // A text column takes every text as it is: no number is read in it.
      {"s", "  a b  ", "N'  a b  '", nullptr},
      {"s", " 12 ", "N' 12 '", nullptr},
      {"s", "1e3", "N'1e3'", nullptr},
      {"s", "12.0", "N'12.0'", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " \"" + c.text + "\"");
    mark();
    const std::string field = c.field;
    Outcome o = import_text(json.get(), "{\"RECORDS\": [{\"k\": 1, \"" + field +
                                            "\": \"7\"}, {\"k\": 2, \"" + field + "\": \"" +
                                            c.text + "\"}, {\"k\": 3, \"" + field + "\": \"8\"}]}");
    const std::string head = "INSERT INTO [dbo].[N] ([k], [" + field + "]) VALUES";
    const bool text = field == "s";
    const std::string first = text ? "(1, N'7')" : "(1, 7)";
    const std::string last = text ? "(3, N'8')" : "(3, 8)";
    if (c.literal) {
      ASSERT_FALSE(o.error) << o.error->message;
      EXPECT_EQ(o.count, 3);
      EXPECT_EQ(sent(), (std::vector<std::string>{head + " " + first + ", (2, " + c.literal +
                                                  "), " + last + ";"}));
      continue;
    }
    EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED);
    EXPECT_TRUE(has(o, {"2 records imported", "1 failed", "record 2:", c.why}));
    // The refused text as it stood in the document.
    if (!std::strchr(c.text, '\\')) {
      EXPECT_TRUE(has(o, {c.text}));
    }
    EXPECT_FALSE(has(o, {"record 1:"}));
    EXPECT_FALSE(has(o, {"record 3:"}));
    EXPECT_EQ(sent(), (std::vector<std::string>{head + " " + first + ", " + last + ";"}));
  }
}

// A date-time field goes in as the server would round it into its column
// (a datetime refuses more than three fractional digits): datetime on its
// 1/300 s ticks, smalldatetime to the minute, the others to their scale,
// a carry going on into the next day; a text that is no date-time is left
// to the server, whose refusal names the record.
TEST_F(ImportTest, DateTimeFieldsAreRoundedAsTheirColumnsRoundThem) {
  table_ = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "T"));
  // As the catalog describes them: type, byte length, scale.
  typed("dt", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, "DATETIME", 8, 3);
  typed("sdt", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, "SMALLDATETIME", 4, 0);
  typed("dt2", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, "DATETIME2", 8, 7);
  typed("dt2_3", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, "DATETIME2", 7, 3);
  typed("dt2_0", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, "DATETIME2", 6, 0);
  typed("dto", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, "DATETIMEOFFSET", 10, 7);
  typed("d", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATE, "DATE", 3, 0);
  typed("t", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_TIME, "TIME", 5, 7);
  server_.on_pattern("N'not a date'")
      .error(241, 16, "Conversion failed when converting date and/or time from character string.");
  struct Case {
    const char* field;
    const char* text;
    const char* literal;  // nullptr: the server refuses it
  };
  const std::vector<Case> cases = {
      {"dt", "2024-02-29T13:45:30.9971234", "N'2024-02-29T13:45:30.997'"},
      {"dt", "2024-02-29T13:45:30.0016", "N'2024-02-29T13:45:30.000'"},
      {"dt", "2024-02-29T13:45:30.002", "N'2024-02-29T13:45:30.003'"},
      {"dt", "2024-02-29 13:45:30.005", "N'2024-02-29T13:45:30.007'"},
      {"dt", "2024-02-29T13:45:30.9983", "N'2024-02-29T13:45:30.997'"},
      {"dt", "2024-02-29T13:45:30.9984", "N'2024-02-29T13:45:31.000'"},
      {"dt", "2024-02-29T23:59:59.9990000", "N'2024-03-01T00:00:00.000'"},
      {"dt", "2024-02-29", "N'2024-02-29T00:00:00.000'"},
      {"sdt", "2024-02-29T13:45:29.998", "N'2024-02-29T13:45:00'"},
      {"sdt", "2024-02-29T13:45:29.999", "N'2024-02-29T13:46:00'"},
      {"sdt", "2024-12-31T23:59:30", "N'2025-01-01T00:00:00'"},
      {"dt2", "2024-02-29T13:45:30.9971234", "N'2024-02-29T13:45:30.9971234'"},
      {"dt2", "2024-02-29T13:45:30.99712345", "N'2024-02-29T13:45:30.9971235'"},
      {"dt2_3", "2024-02-29T13:45:30.9971234", "N'2024-02-29T13:45:30.997'"},
      {"dt2_3", "2024-02-29T23:59:59.9995", "N'2024-03-01T00:00:00.000'"},
      {"dt2_0", "2024-02-29T13:45:30.5", "N'2024-02-29T13:45:31'"},
      {"dto", "2024-02-29T13:45:30.9971234-05:30", "N'2024-02-29T13:45:30.9971234-05:30'"},
      {"dto", "2024-12-31T23:59:59.99999995-08:00", "N'2025-01-01T00:00:00.0000000-08:00'"},
      {"d", "2024-02-29", "N'2024-02-29'"},
      {"t", "13:45:30.12345678", "N'13:45:30.1234568'"},
      {"dt", "not a date", nullptr},
  };
  for (const char* kind : {"csv", "json", "xml"}) {
    auto extractor = importer(kind);
    set_option(extractor.get(), "ACTION", "append");
    tarvex_brevane_contracts_data_iexporter_set_continue_on_error(EX(extractor.get()), FALSE);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind) + " " + c.field + " " + c.text);
      const std::string field = c.field, text = c.text, format = kind;
      std::string file = field + "\n" + text + "\n";
      if (format == "json") file = "{\"RECORDS\": [{\"" + field + "\": \"" + text + "\"}]}";
      if (format == "xml")
        file = "<RECORDS><RECORD><" + field + ">" + text + "</" + field + "></RECORD></RECORDS>";
      mark();
      Outcome o = import_text(extractor.get(), file);
      if (!c.literal) {
        ASSERT_TRUE(o.error);
        EXPECT_EQ(o.error->code, 241);
        EXPECT_TRUE(has(o, {"record 1:"}));
        EXPECT_EQ(sent(), (std::vector<std::string>{"INSERT INTO [dbo].[T]([" + field +
                                                    "]) VALUES(N'" + text + "');"}));
        drop_provider_logs();
        continue;
      }
      ASSERT_FALSE(o.error) << o.error->message;
      EXPECT_EQ(sent(), (std::vector<std::string>{"INSERT INTO [dbo].[T]([" + field + "]) VALUES(" +
                                                  c.literal + ");"}));
    }
  }
}

// Every value a real column holds, written by the CSV and JSON exports,
// imports back into a real column as the same float: the limits, the
// smallest normal and subnormal floats, the largest subnormal, zero.
TEST_F(ImportTest, RealValuesExportedImportBackIntoARealColumn) {
  const std::vector<float> values = {FLT_MAX,      -FLT_MAX,      std::nextafter(FLT_MAX, 0.0f),
                                     FLT_MIN,      -FLT_MIN,      std::nextafter(FLT_MIN, 0.0f),
                                     FLT_TRUE_MIN, -FLT_TRUE_MIN, 0.1f,
                                     16777217.0f,  0.0f};
  std::vector<tds::Row> rows;
  for (float f : values) {
    char text[32];
    g_snprintf(text, sizeof text, "%.9g", f);
    rows.push_back({std::string(text)});
  }
  rows.push_back({std::nullopt});
  server_.on_batch("SELECT r FROM dbo.Reals").result({{"r", "real", true}}).rows(rows);
  GUniqueError error;
  auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
      iconn(), "SELECT r FROM dbo.Reals", 0, error.out()));
  ASSERT_FALSE(error) << error->message;
  table_ = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "R"));
  typed("r", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_FLOAT, "REAL", 24, 0);
  for (const char* kind : {"csv", "json"}) {
    SCOPED_TRACE(kind);
    auto extractor = importer(kind);
    set_option(extractor.get(), "ACTION", "append");
    tarvex_brevane_contracts_data_iexporter_set_continue_on_error(EX(extractor.get()), FALSE);
    std::string text = export_with(extractor.get(), model.get());
    mark();
    Outcome o = import_text(extractor.get(), text);
    ASSERT_FALSE(o.error) << o.error->message << "\n" << text;
    EXPECT_EQ(o.count, gint64(rows.size()));
    // One statement; each literal, read as a server reads a real, is the
    // float the column held.
    std::vector<std::string> batches = sent();
    ASSERT_EQ(batches.size(), 1u);
    std::string statement = batches[0];
    size_t at = statement.find("VALUES");
    ASSERT_NE(at, std::string::npos) << statement;
    std::vector<std::string> literals;
    while ((at = statement.find('(', at)) != std::string::npos) {
      size_t end = statement.find(')', at);
      ASSERT_NE(end, std::string::npos) << statement;
      literals.push_back(statement.substr(at + 1, end - at - 1));
      at = end;
    }
    ASSERT_EQ(literals.size(), rows.size()) << statement;
    for (size_t i = 0; i < values.size(); ++i) {
      float read = float(g_ascii_strtod(literals[i].c_str(), nullptr));
      EXPECT_EQ(std::memcmp(&read, &values[i], sizeof read), 0)
          << literals[i] << " for " << values[i];
    }
    EXPECT_EQ(literals.back(), "NULL");
  }
}

// A server that goes away ends the import at once, whatever
// continue-on-error says, with how much went in before.
TEST_F(ImportTest, LostConnectionEndsTheImportAtOnce) {
  // Statements of several records fail, records alone go in, and the
  // third alone loses the server.
  server_.on_pattern("(?s)^INSERT.*\\), \\(")
      .error(2627, 14, "Violation of PRIMARY KEY constraint");
  server_.on_pattern("VALUES\\(3,").drop();
  for (const char* kind : kImporters) {
    for (gboolean keep_going : {gboolean(TRUE), gboolean(FALSE)}) {
      SCOPED_TRACE(std::string(kind) + (keep_going ? ", continuing" : ", stopping"));
      GError* error = nullptr;
      tarvex_brevane_contracts_database_iconnection_reopen(iconn(), &error);
      ASSERT_EQ(error, nullptr) << error->message;
      drop_provider_logs();
      mark();
      auto extractor = importer(kind);
      set_option(extractor.get(), "ACTION", "append");
      tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
          reinterpret_cast<Exporter*>(extractor.get()), keep_going);
      Outcome o = import_text(extractor.get(), records_in(kind, 5));
      EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                    TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_CONNECTION_LOST);
      EXPECT_EQ(o.count, -1);
      EXPECT_TRUE(has(o, {"record 3:", "2 records imported before it"}));
      // 1 to 5, 1 and 2, 1, 2, 3 to 5, then 3 alone; nothing after the
      // drop: records 4 and 5 were not tried.
      const auto batches = sent();
      ASSERT_EQ(batches.size(), 6u);
      EXPECT_NE(batches.back().find("VALUES(3,"), std::string::npos) << batches.back();
      drop_provider_logs();
    }
  }
}

// A host that closes the connection while records are being imported.
TEST_F(ImportTest, ClosedConnectionEndsTheImportAtOnce) {
  server_.clear_rules();
  server_.on_pattern("^INSERT").delay(std::chrono::milliseconds(20)).row_count(1);
  set_option(dsv_.get(), "ACTION", "append");
  struct Closer {
    dialect::IConnection* connection;
    bool closed = false;
  } closer{iconn()};
  script_catalog();
  Outcome o;
  tarvex_brevane_contracts_data_iimporter_import_from_text(
      IM(dsv_.get()), records_in("csv", 5000).c_str(), iconn(), table_.get(),
      +[](guint, guint, const gchar*, gpointer target) {
        auto* c = static_cast<Closer*>(target);
        if (c->closed) return;
        c->closed = true;
        tarvex_brevane_contracts_database_iconnection_close(c->connection, nullptr);
      },
      &closer,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        out->count = tarvex_brevane_contracts_data_iimporter_import_from_text_finish(
            IM(source), result, out->error.out());
        out->done = true;
      },
      &o);
  while (!o.done) g_main_context_iteration(nullptr, TRUE);
  EXPECT_TRUE(closer.closed);
  EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_CONNECTION_LOST);
  // Every statement the server took went in (1,000 records each); the
  // next one found the connection closed and nothing after it was tried.
  size_t took = sent().size();
  ASSERT_GE(took, 1u);
  EXPECT_LT(took, 5u);
  std::string in = std::to_string(took * 1000) + " records imported before it";
  std::string at = "record " + std::to_string(took * 1000 + 1) + ":";
  EXPECT_TRUE(has(o, {at.c_str(), in.c_str()}));
  drop_provider_logs();
}

// Every record failing is an error in every format; the count is the
// records that went in (XML counted the failed ones too).
TEST_F(ImportTest, FailedRecordsMakeTheImportFailInEveryFormat) {
  server_.clear_rules();
  server_.on_pattern("^INSERT").error(
      547, 16, "The INSERT statement conflicted with the FOREIGN KEY constraint");
  for (const char* kind : kImporters) {
    SCOPED_TRACE(kind);
    mark();
    auto extractor = importer(kind);
    set_option(extractor.get(), "ACTION", "append");
    Outcome o = import_text(extractor.get(), records_in(kind, 3));
    EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED);
    EXPECT_TRUE(has(o, {"0 records imported", "3 failed",
                        "record 1:", "record 2:", "record 3:", "FOREIGN KEY"}));
    // The three together, the first alone, the other two together, then
    // each of them alone.
    EXPECT_EQ(sent().size(), 5u);
    drop_provider_logs();
  }
  // One bad record among good ones: the others go in, exactly that one is
  // reported.
  server_.clear_rules();
  server_.on_pattern("^INSERT").row_count(1);
  server_.on_pattern("\\(4, N'").error(2627, 14, "Violation of PRIMARY KEY constraint");
  for (const char* kind : kImporters) {
    SCOPED_TRACE(kind);
    mark();
    auto extractor = importer(kind);
    set_option(extractor.get(), "ACTION", "append");
    Outcome o = import_text(extractor.get(), records_in(kind, 6));
    EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED);
    EXPECT_TRUE(has(o, {"5 records imported", "1 failed", "record 4:", "PRIMARY KEY"}));
    EXPECT_FALSE(has(o, {"record 3:"}));
    EXPECT_FALSE(has(o, {"record 5:"}));
    // The six, 1 to 3 (in), 4 alone (refused: after 1 to 3 went in, 4 to 6
    // are known to hold a refused one), 5 and 6.
    EXPECT_EQ(sent().size(), 4u);
    drop_provider_logs();
    // Without failures every format counts the records that went in.
    server_.clear_rules();
    server_.on_pattern("^INSERT").row_count(1);
    o = import_text(extractor.get(), records_in(kind, 3));
    ASSERT_FALSE(o.error) << o.error->message;
    EXPECT_EQ(o.count, 3);
    server_.on_pattern("\\(4, N'").error(2627, 14, "Violation of PRIMARY KEY constraint");
  }
}

// An XML record that gives a field twice fails alone, naming the record
// and the field, and none of its values is sent; an entity in an attribute
// stops the import there, as one in an element does.
TEST_F(ImportTest, XmlRecordsGivingAFieldTwiceOrAnEntityFail) {
  const std::string twice =
      "<RECORDS><RECORD><id>1</id><name>n1</name></RECORD>"
      "<RECORD><id>2</id><name>first</name><name>second</name></RECORD>"
      "<RECORD id=\"3\" name=\"n3\"/></RECORDS>";
  auto xml = importer("xml");
  set_option(xml.get(), "ACTION", "append");
  mark();
  Outcome o = import_text(xml.get(), twice);
  EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED);
  EXPECT_TRUE(has(o, {"2 records imported", "1 failed", "record 2: field name:"}));
  std::string batches;
  for (const std::string& b : sent()) batches += b;
  EXPECT_NE(batches.find("N'n1'"), std::string::npos) << batches;
  EXPECT_NE(batches.find("N'n3'"), std::string::npos) << batches;
  EXPECT_EQ(batches.find("first"), std::string::npos) << batches;
  EXPECT_EQ(batches.find("second"), std::string::npos) << batches;

  tarvex_brevane_contracts_data_iexporter_set_continue_on_error(EX(xml.get()), FALSE);
  mark();
  o = import_text(xml.get(), twice);
  EXPECT_TRUE(has(o, {"record 2: field name:", "1 record"}));
  EXPECT_EQ(sent().size(), 1u);

  mark();
  o = import_text(xml.get(),
                  "<?xml version=\"1.0\"?>\n<!DOCTYPE RECORDS [<!ENTITY e \"hello\">]>\n"
                  "<RECORDS><RECORD id=\"1\" name=\"n1\"/><RECORD id=\"2\" name=\"&e; world\"/>"
                  "</RECORDS>");
  EXPECT_TRUE(has(o, {"record 2", "field name", "&e;"}));
  for (const std::string& b : sent()) EXPECT_EQ(b.find("hello"), std::string::npos) << b;
}

// A record whose first field comes again fails alone as one whose later
// field does, from a text and from a file, with none of its values sent:
// elements, an attribute before an element, and many fields.
TEST_F(ImportTest, XmlRecordsGivingTheirFirstFieldTwiceFail) {
  std::string wide = "<RECORD><id>6</id><name>wide</name>";
  for (int i = 0; i < 34; ++i) wide += "<f" + std::to_string(i) + ">x</f" + std::to_string(i) + ">";
  wide += "<id>66</id></RECORD>";
  const std::string text =
      "<RECORDS><RECORD><id>1</id><name>n1</name></RECORD>"
      "<RECORD><id>2</id><id>22</id><name>n2</name></RECORD>"
      "<RECORD id=\"3\" name=\"n3\"/>"
      "<RECORD id=\"4\"><id>44</id><name>n4</name></RECORD>"
      "<RECORD><id>5</id><name>n5</name></RECORD>" +
      wide + "</RECORDS>";
  auto xml = importer("xml");
  set_option(xml.get(), "ACTION", "append");
  const std::string path = temp_dir() + "/first-twice.xml";
  write_file(path, text);
  for (bool from_file : {false, true}) {
    SCOPED_TRACE(from_file ? "file" : "text");
    mark();
    Outcome o = from_file ? import_file(xml.get(), path) : import_text(xml.get(), text);
    EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED);
    EXPECT_TRUE(has(o, {"3 records imported", "3 failed",
                        "record 2: field id:", "record 4: field id:", "record 6: field id:"}));
    EXPECT_FALSE(has(o, {"record 1:"}));
    EXPECT_FALSE(has(o, {"record 3:"}));
    EXPECT_FALSE(has(o, {"record 5:"}));
    std::string batches;
    for (const std::string& b : sent()) batches += b;
    for (const char* in : {"(1, N'n1'", "(3, N'n3'", "(5, N'n5'"})
      EXPECT_NE(batches.find(in), std::string::npos) << batches;
    for (const char* out : {"22", "n2", "44", "n4", "66", "wide"})
      EXPECT_EQ(batches.find(out), std::string::npos) << batches;
  }
}

// A stopping failure of the document itself says what went in before it;
// records are numbered from the first data record, as in the log.
TEST_F(ImportTest, StoppingFailuresSayHowMuchWentIn) {
  set_option(dsv_.get(), "ACTION", "append");
  Outcome o = import_text(dsv_.get(), "id,name,amount,done\n1,a,1,1\n2,b,2,0\n3,\"open,3,1\n");
  EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_MALFORMED);
  EXPECT_TRUE(has(o, {"record 3:", "2 records imported before it"}));
  EXPECT_FALSE(has(o, {"record 4"}));
  EXPECT_EQ(sent().size(), 1u);
  // A record shorter than the header fails (an empty line is no record).
  mark();
  o = import_text(dsv_.get(), "id,name,amount,done\n1,a,1,1\n2,b\n\n3,c,3,1\n");
  EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED);
  EXPECT_TRUE(has(o, {"2 records imported", "1 failed", "record 2:"}));
  EXPECT_EQ(sent().size(), 1u);
}

// A JSON import checks every record before the first goes in: an element
// that is not an object, a second "RECORDS" and a member given twice
// import nothing.
TEST_F(ImportTest, JsonDocumentIsCheckedWholeBeforeImporting) {
  auto json = importer("json");
  set_option(json.get(), "ACTION", "append");
  struct Case {
    const char* what;
    const char* text;
    const char* names;  // what the message must say
  };
  const std::vector<Case> cases = {
      {"a number among records", "{\"RECORDS\": [{\"id\": 1}, 5, {\"id\": 3}]}", "record 2"},
      {"null among records", "{\"RECORDS\": [{\"id\": 1}, {\"id\": 2}, null]}", "record 3"},
      {"two RECORDS members", "{\"RECORDS\": [{\"id\": 1}], \"RECORDS\": [{\"id\": 2}]}",
       "RECORDS"},
      {"a key twice, usual shape",
       "{\"RECORDS\": [{\"id\": 1}, {\"id\": 2, \"name\": \"a\", \"id\": 3}]}", "record 2"},
      {"a key twice, other shape",
       "{\"x\": 0, \"RECORDS\": [{\"id\": 1}, {\"id\": 2, \"name\": \"a\", \"id\": 3}]}",
       "record 2"},
      {"a key twice, written differently", "{\"RECORDS\": [{\"id\": 1, \"\\u0069d\": 2}]}",
       "record 1"},
      {"a key twice, pretty",
       "{\n  \"RECORDS\" : [\n    {\n      \"name\" : \"a\",\n      \"name\" : \"b\"\n    }\n  "
       "]\n}",
       "record 1"},
  };
  for (const auto& c : cases) {
    mark();
    Outcome o = import_text(json.get(), c.text);
    EXPECT_GERROR(o.error.get(), "JSON", -1) << c.what;
    EXPECT_TRUE(has(o, {c.names})) << c.what;
    EXPECT_TRUE(sent().empty()) << c.what;
  }
  // The same name in different records, or nested, is no repetition.
  mark();
  Outcome o = import_text(
      json.get(),
      "{\"RECORDS\": [{\"id\": 1, \"name\": {\"a\": 1}}, {\"id\": 2, \"name\": \"x\"}]}");
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(sent().size(), 1u);
}

// A text of a JSON record that cannot be a text value (U+0000, half of a
// surrogate pair, an escape JSON does not have, bytes that are not UTF-8)
// fails the import before any record goes in, naming record and field.
TEST_F(ImportTest, JsonTextFaultsImportNothing) {
  auto json = importer("json");
  set_option(json.get(), "ACTION", "append");
  for (const std::string fault :
       {R"(\u0000)", R"(\uD83D)", R"(\uDE00\uD83D)", R"(\q)", "\xC0\x80"}) {
    SCOPED_TRACE(fault);
    mark();
    std::string records;
    for (int i = 1; i <= 3; ++i)
      records += std::string(i > 1 ? ", " : "") + "{\"id\": " + std::to_string(i) +
                 ", \"name\": \"" + (i == 3 ? "x" + fault : "ok") + "\"}";
    Outcome o = import_text(json.get(), "{\"RECORDS\": [" + records + "]}");
    EXPECT_GERROR(o.error.get(), "JSON", -1);
    EXPECT_TRUE(has(o, {"record 3", "name"}));
    EXPECT_TRUE(sent().empty());
  }
  // A member named twice among many (and written another way) is named.
  for (int members : {16, 17, 40}) {
    SCOPED_TRACE(members);
    mark();
    std::string record = "{\"id\": 1";
    for (int i = 1; i < members - 1; ++i)
      record += ", \"m" + std::to_string(i) + "\": " + std::to_string(i);
    record += ", \"\\u006d7\": 0}";
    Outcome o = import_text(json.get(), "{\"RECORDS\": [{\"id\": 0}, " + record + "]}");
    EXPECT_GERROR(o.error.get(), "JSON", -1);
    EXPECT_TRUE(has(o, {"record 2", "m7"}));
    EXPECT_TRUE(sent().empty());
  }
  // Read whole (another member beside the records), json-glib writes a
  // lone surrogate as its three bytes: refused the same way.
  for (const std::string fault : {R"("x\uDC00 y")", R"(["\uDFFF z"])", R"({"k": "\uDC00 "})"}) {
    SCOPED_TRACE(fault);
    mark();
    Outcome o = import_text(json.get(), R"({"x": 0, "RECORDS": [{"id": 1, "name": "ok"}, )"
                                        R"({"id": 2, "name": "b"}, {"id": 3, "name": )" +
                                            fault + "}]}");
    EXPECT_GERROR(o.error.get(), "JSON", -1);
    EXPECT_TRUE(has(o, {"record 3", "name", "surrogate"}));
    EXPECT_TRUE(sent().empty());
  }
  // The pair whole is a character.
  mark();
  Outcome o = import_text(json.get(), R"({"RECORDS": [{"id": 1, "name": "\uD83D\uDE00"}]})");
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(sent(), (std::vector<std::string>{"INSERT INTO [dbo].[we]]ird]([Id], [Name]) VALUES(1, "
                                              "N'\xF0\x9F\x98\x80');"}));
}

// A UTF-16 file with its mark imports under the default ENCODING; CR alone
// ends its lines.
TEST_F(ImportTest, MarkedUtf16FileImports) {
  const std::string text =
      "id,name,amount,done\r1,Gr\xC3\xBC\xC3\x9F"
      "e \xF0\x9F\x98\x80,1,1\r2,\"a\rb\",2,0\r";
  gsize size = 0;
  GUniqueStr bytes(
      g_convert(text.data(), gssize(text.size()), "UTF-16LE", "UTF-8", nullptr, &size, nullptr));
  std::string path = temp_dir() + "/in.csv";
  write_file(path, "\xFF\xFE" + std::string(bytes.get(), size));
  set_option(dsv_.get(), "ACTION", "append");
  Outcome o = import_file(dsv_.get(), path);
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(o.count, 2);
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "INSERT INTO [dbo].[we]]ird] ([Id], [Name], [Amount], [Done]) VALUES (1, "
                        "N'Gr\xC3\xBC\xC3\x9F"
                        "e \xF0\x9F\x98\x80', 1, 1), (2, N'a\rb', 2, 0);"}));
}

// Appended records go in statements of up to 1,000 rows; counts and
// progress stay per record.
TEST_F(ImportTest, AppendSendsUpTo1000RecordsAStatement) {
  set_option(dsv_.get(), "ACTION", "append");
  struct Case {
    int records;
    std::vector<size_t> rows;  // of each statement sent
  };
  const std::vector<Case> cases = {
      {1, {1}},       {2, {2}},          {999, {999}},
      {1000, {1000}}, {1001, {1000, 1}}, {2500, {1000, 1000, 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.records);
    mark();
    Progress progress;
    Outcome o = import_text(dsv_.get(), records_in("csv", c.records), &progress);
    ASSERT_FALSE(o.error) << o.error->message;
    EXPECT_EQ(o.count, c.records);
    auto batches = sent();
    ASSERT_EQ(batches.size(), c.rows.size());
    for (size_t b = 0; b < batches.size(); ++b) {
      size_t rows = 1, at = 0;
      while ((at = batches[b].find("), (", at)) != std::string::npos) ++rows, at += 4;
      EXPECT_EQ(rows, c.rows[b]) << b;
    }
    ASSERT_FALSE(progress.calls.empty());
    EXPECT_EQ(progress.calls.back().second, guint(c.records));
  }
  // 100,000 records in at most 110 statements.
  mark();
  Outcome o = import_text(dsv_.get(), records_in("csv", 100000));
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(o.count, 100000);
  EXPECT_EQ(sent().size(), 100u);
}

// One bad record among 10,000: its statement's records go again by halves,
// so that the bad one is found in about two batches per halving (not one a
// record); every other record goes in once, and exactly that one is
// reported.
TEST_F(ImportTest, OneBadRecordAmongManyFailsAlone) {
  server_.on_pattern("\\(5500, N'").error(2627, 14, "Violation of PRIMARY KEY constraint");
  static const std::regex record("\\((\\d+), N'n");
  for (const char* kind : kImporters) {
    SCOPED_TRACE(kind);
    mark();
    auto extractor = importer(kind);
    set_option(extractor.get(), "ACTION", "append");
    Outcome o = import_text(extractor.get(), records_in(kind, 10000));
    EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_RECORDS_FAILED);
    EXPECT_TRUE(has(o, {"9999 records imported", " 1 failed", "record 5500:", "PRIMARY KEY"}));
    EXPECT_FALSE(has(o, {"record 5499:"}));
    EXPECT_FALSE(has(o, {"record 5501:"}));
    const auto batches = sent();
    // Ten statements, then ten halvings of the refused one's 1,000 records
    // (log2 1000), each one or two batches.
    EXPECT_GE(batches.size(), 10u + 10u);
    EXPECT_LE(batches.size(), 10u + 2 * 10u + 1);
    std::map<int, int> went_in;
    int bad_alone = 0;
    for (const auto& batch : batches) {
      std::vector<int> ids;
      for (auto it = std::sregex_iterator(batch.begin(), batch.end(), record);
           it != std::sregex_iterator(); ++it)
        ids.push_back(std::stoi((*it)[1]));
      if (std::find(ids.begin(), ids.end(), 5500) != ids.end()) {
        bad_alone += ids.size() == 1;
        continue;
      }
      for (int id : ids) ++went_in[id];
    }
    EXPECT_EQ(bad_alone, 1);
    ASSERT_EQ(went_in.size(), 9999u);
    for (const auto& [id, times] : went_in) ASSERT_EQ(times, 1) << id;
    drop_provider_logs();
  }
}

// Records that feed different columns go in different statements.
TEST_F(ImportTest, RecordsOfOtherColumnsStartAnotherStatement) {
  auto json = importer("json");
  set_option(json.get(), "ACTION", "append");
  Outcome o =
      import_text(json.get(),
                  "{\"RECORDS\": [{\"id\": 1, \"name\": \"a\"}, {\"id\": 2, \"name\": \"b\"}, "
                  "{\"id\": 3}, {\"id\": 4}, {\"name\": \"e\", \"id\": 5}]}");
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(o.count, 5);
  auto batches = sent();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_NE(batches[0].find("(1, N'a'), (2, N'b')"), std::string::npos) << batches[0];
  EXPECT_NE(batches[1].find("([Id]) VALUES (3), (4);"), std::string::npos) << batches[1];
  EXPECT_NE(batches[2].find("VALUES(5, N'e');"), std::string::npos) << batches[2];
}

TEST_F(ImportTest, FewerValuesThanNamesLeaveColumnsOut) {
  auto* base = reinterpret_cast<Base*>(dsv_.get());
  const gchar* names[] = {"id", "name", "amount", "done"};
  const gchar* values[] = {"9", "only two"};
  GUniqueError error;
  std::string sql =
      take(tarvex_brevane_supports_data_extractors_base_extractor_build_insert_data_sql(
          base, iconn(), table_.get(), const_cast<gchar**>(names), 4, const_cast<gchar**>(values),
          2, error.out()));
  ASSERT_FALSE(error);
  EXPECT_EQ(sql, "INSERT INTO [dbo].[we]]ird]([Id], [Name]) VALUES(9, N'only two');");
}

struct LiteralCase {
  TarvexProvidersContractsDataType type;
  const char* text;
  const char* literal;  // nullptr: refused
};

TEST_F(ImportTest, FormatColumnText) {
  auto* base = reinterpret_cast<Base*>(dsv_.get());
  const std::vector<LiteralCase> cases = {
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, "   ", "NULL"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, "  O'Brien  ", "N'  O''Brien  '"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "  42 ", "42"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "4 2", nullptr},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL, "-12345678901234567890123456.789012345678",
       "-12345678901234567890123456.789012345678"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DECIMAL, "1;", nullptr},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, "true", "1"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, "False", "0"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BOOLEAN, "2", nullptr},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY, "0x00ff", "0x00ff"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY, "AB", "0x4142"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_DATETIME, "2024-02-29 23:59:59.1234567-08:00",
       "N'2024-02-29 23:59:59.1234567-08:00'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_CHAR, "it's", "N'it''s'"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_FLOAT, "1e-5", "1e-5"},
      {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY, "-922337203685477.5808",
       "-922337203685477.5808"},
  };
  for (const auto& c : cases) {
    gchar* literal = tarvex_brevane_supports_data_extractors_base_extractor_format_column_text(
        base, c.type, c.text);
    if (c.literal)
      EXPECT_EQ(take(literal), c.literal) << c.text;
    else
      EXPECT_EQ(literal, nullptr) << c.text;
  }
}

// Every hostile text of a file reaches the server whole, in each action:
// every literal reading back as the field, no line a script tool splits at,
// no backslash before a line break. An append sends the records in one
// statement, and one statement a record when statements of several fail; the other
// actions send one statement a record. Both columns are keys, so every
// statement carries the text.
TEST_F(ImportTest, HostileTextsArriveExactlyInEveryAction) {
  table_ = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "t"));
  column("Id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "id", true);
  column("Name", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, "name", true);
  // A field of a file holding U+0000 is refused, not imported.
  auto hostile = tsql::hostile_texts();
  std::erase_if(hostile, [](const auto& h) { return h.text.find('\0') != std::string::npos; });
  std::string file = "id,name\n";
  for (size_t i = 0; i < hostile.size(); ++i)
    file += std::to_string(i + 1) + ",\"" + hostile[i].text + "\"\n";
  const std::string path = temp_dir() + "/hostile.csv";
  write_file(path, file);
  struct Case {
    const char* action;
    bool together;     // an append whose statement of all records goes through
    const char* head;  // of each statement of one record
    size_t literals;   // the text's literals in each statement of one record
  };
  const Case cases[] = {
      {"append", true, nullptr, 0},
      {"append", false, "INSERT INTO [dbo].[t]([Id], [Name]) VALUES(", 1},
      {"update", false, "UPDATE [dbo].[t] SET [Id]=", 2},
      {"merge", false, "UPDATE [dbo].[t] SET [Id]=", 2},
      {"delete", false, "DELETE FROM [dbo].[t] WHERE [Id]=", 1},
  };
  std::vector<TsqlText> texts;
  for (const Case& c : cases) {
    mark();
    set_option(dsv_.get(), "ACTION", c.action);
    tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
        reinterpret_cast<Exporter*>(dsv_.get()), FALSE);
    bool appending = std::string(c.action) == "append";
    // Every statement of several records fails: each record goes alone.
    if (appending && !c.together)
      server_.on_pattern("^INSERT INTO \\[dbo\\]\\.\\[t\\] \\(")
          .error(8152, 16, "String or binary data would be truncated.");
    Outcome o = import_file(dsv_.get(), path);
    ASSERT_FALSE(o.error) << c.action << ": " << o.error->message;
    std::vector<std::string> batches = sent();
    drop_provider_logs();
    if (appending) {
      ASSERT_FALSE(batches.empty());
      const std::string& all = batches.front();
      const std::string what = std::string("append, together");
      EXPECT_EQ(all.rfind("INSERT INTO [dbo].[t] ([Id], [Name]) VALUES (1, ", 0), 0u) << all;
      std::vector<std::string> every;
      for (const auto& h : hostile) every.push_back(h.text);
      EXPECT_EQ(tsql::literals_in(all), every) << all;
      EXPECT_TRUE(tsql::separator_lines(all).empty()) << all;
      EXPECT_FALSE(tsql::has_backslash_before_break(all)) << all;
      texts.push_back({what, all});
      batches.erase(batches.begin());
      if (c.together) {
        EXPECT_TRUE(batches.empty());
        continue;
      }
      // The halves, refused in turn.
      std::erase_if(
          batches, [](const std::string& b) { return b.rfind("INSERT INTO [dbo].[t] (", 0) == 0; });
      server_.clear_rules();
      server_.on_pattern("^(INSERT|UPDATE|DELETE)").row_count(1);
    }
    ASSERT_EQ(batches.size(), hostile.size()) << c.action;
    for (size_t i = 0; i < hostile.size(); ++i) {
      const std::string& batch = batches[i];
      const std::string what = std::string(c.action) + ", " + hostile[i].what;
      EXPECT_EQ(batch.rfind(c.head + std::to_string(i + 1), 0), 0u) << what << ": " << batch;
      EXPECT_EQ(tsql::literals_in(batch), std::vector<std::string>(c.literals, hostile[i].text))
          << what << ": " << batch;
      EXPECT_TRUE(tsql::separator_lines(batch).empty()) << what << ": " << batch;
      EXPECT_FALSE(tsql::has_backslash_before_break(batch)) << what << ": " << batch;
      texts.push_back({what, batch});
    }
  }
  expect_valid_tsql(texts);
}

// A file of values far longer than the 4,096 bytes a db-lib session's
// TEXTSIZE starts at, one of each type the server cuts to it, in every
// importing format: the INSERT the server receives carries each whole.
TEST_F(ImportTest, LongValuesArriveWhole) {
  table_ = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "longs"));
  column("Id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "id", true);
  std::vector<std::string> names = {"id"};
  Cells row = {{"1"}};
  for (const LongValue& v : long_values()) {
    column(v.name().c_str(),
           v.binary ? TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY
                    : TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING,
           v.name().c_str(), false);
    names.push_back(v.name());
    row[0].push_back(v.exported());
  }
  auto file = string_model(names, row);
  for (const char* kind : kImporters) {
    SCOPED_TRACE(kind);
    auto extractor = importer(kind);
    set_option(extractor.get(), "ACTION", "append");
    const std::string text = export_with(extractor.get(), file.get());
    mark();
    Outcome o = import_text(extractor.get(), text);
    ASSERT_FALSE(o.error) << o.error->message;
    EXPECT_EQ(o.count, 1);
    const std::vector<std::string> batches = sent();
    ASSERT_EQ(batches.size(), 1u);
    const std::string& insert = batches[0];
    EXPECT_EQ(insert.rfind("INSERT INTO [dbo].[longs]([Id], [nvarchar_max], ", 0), 0u)
        << insert.substr(0, 200);
    EXPECT_TRUE(carries_long_values(insert));
  }
}

// A table with a filtered index takes the statements of every action:
// the session's options are those such an index needs (a server refuses
// them with error 1934 otherwise).
TEST_F(ImportTest, TableWithAFilteredIndexTakesEveryAction) {
  table_ =
      adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "filtered"));
  column("Id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "id", true);
  column("Name", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, "name", false);
  server_.add_filtered_index("dbo.filtered");
  for (const char* action : {"append", "update", "merge", "delete"}) {
    SCOPED_TRACE(action);
    set_option(dsv_.get(), "ACTION", action);
    mark();
    Outcome o = import_text(dsv_.get(), "id,name\n1,a\n2,b\n3,c\n");
    ASSERT_FALSE(o.error) << o.error->message;
    EXPECT_EQ(o.count, 3);
    const auto batches = sent();
    EXPECT_FALSE(batches.empty());
    for (const auto& batch : batches)
      EXPECT_NE(batch.find("[dbo].[filtered]"), std::string::npos) << batch;
  }
}

// An empty key field is NULL: UPDATE and DELETE match it with IS NULL, and
// a merge whose UPDATE matched nothing inserts no row without its key but
// names the record and the key.
TEST_F(ImportTest, EmptyKeyMatchesWithIsNull) {
  server_.clear_rules();
  server_.on_pattern("^(INSERT|DELETE)").row_count(1);
  server_.on_pattern("^UPDATE").row_count(0);
  tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
      reinterpret_cast<Exporter*>(dsv_.get()), FALSE);
  for (const char* action : {"update", "delete"}) {
    set_option(dsv_.get(), "ACTION", action);
    Outcome o = import_text(dsv_.get(), "id,name,amount,done\n ,x,1,1\n");
    ASSERT_FALSE(o.error) << action << ": " << o.error->message;
  }
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "UPDATE [dbo].[we]]ird] SET [Name]=N'x', [Amount]=1, [Done]=1 WHERE "
                        "[Id] IS NULL;",
                        "DELETE FROM [dbo].[we]]ird] WHERE [Id] IS NULL;"}));
  expect_valid_tsql({{"update", sent()[0]}, {"delete", sent()[1]}});

  mark();
  set_option(dsv_.get(), "ACTION", "merge");
  Outcome o = import_text(dsv_.get(), "id,name,amount,done\n,x,1,1\n");
  EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_KEY);
  EXPECT_TRUE(has(o, {"1", "Id"}));
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "UPDATE [dbo].[we]]ird] SET [Name]=N'x', [Amount]=1, [Done]=1 WHERE "
                        "[Id] IS NULL;"}));

  // A merge whose UPDATE found the row is done; a key given merges as ever.
  server_.on_pattern("^UPDATE .*IS NULL;").row_count(1);
  mark();
  o = import_text(dsv_.get(), "id,name,amount,done\n,x,1,1\n7,y,1,1\n");
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "UPDATE [dbo].[we]]ird] SET [Name]=N'x', [Amount]=1, [Done]=1 WHERE "
                        "[Id] IS NULL;",
                        "UPDATE [dbo].[we]]ird] SET [Name]=N'y', [Amount]=1, [Done]=1 WHERE "
                        "[Id]=7;",
                        "INSERT INTO [dbo].[we]]ird]([Id], [Name], [Amount], [Done]) VALUES(7, "
                        "N'y', 1, 1);"}));
}

// The exported builders take C texts; their literals and keys are the
// same writer's.
TEST_F(ImportTest, ExportedBuildersMatchEmptyKeysWithIsNull) {
  auto* base = reinterpret_cast<Base*>(dsv_.get());
  const gchar* names[] = {"id", "name"};
  const gchar* values[] = {"", "a\\\nb"};
  GUniqueError error;
  std::string update =
      take(tarvex_brevane_supports_data_extractors_base_extractor_build_update_data_sql(
          base, iconn(), table_.get(), const_cast<gchar**>(names), 2, const_cast<gchar**>(values),
          2, error.out()));
  ASSERT_FALSE(error);
  EXPECT_EQ(update, "UPDATE [dbo].[we]]ird] SET [Name]=N'a\\' + N'\nb' WHERE [Id] IS NULL;");
  std::string del =
      take(tarvex_brevane_supports_data_extractors_base_extractor_build_delete_data_sql(
          base, iconn(), table_.get(), const_cast<gchar**>(names), 2, const_cast<gchar**>(values),
          2, error.out()));
  EXPECT_EQ(del, "DELETE FROM [dbo].[we]]ird] WHERE [Id] IS NULL;");
}

// A table with columns the server writes: an identity, a computed column
// and a row version, kept by the test server (which refuses explicit
// identity values without IDENTITY_INSERT, 544, with it and none given,
// 545, an update of the identity, 8102, and any value for the computed
// column or the row version, 271 and 273). The table the import is given
// is described by hand, without any mark: what the server writes comes
// from the target's catalog, read once.
class ServerColumnsImportTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    tds::KeptTable acct;
    acct.name = "acct";
    acct.columns = {{"id", "int", false, "", true, 1},
                    {"code", "nvarchar(10)"},
                    {"qty", "int"},
                    {"total", "int", true},
                    {"rv", "rowversion"}};
    acct.columns[3].computed = "[qty] * 3";
    acct.key = {"code"};
    acct.rows = {{"1", "a", "1"}, {"2", "b", "2"}};
    server_.keep_table(acct);
    // Another table with an identity, for the host's own switch.
    tds::KeptTable other;
    other.name = "other";
    other.columns = {{"n", "int", false, "", true, 1}, {"x", "int", true}};
    other.key = {"n"};
    server_.keep_table(other);
    catalog_ = {{"id", "1", "0", "56", "int", "0", "10", std::nullopt},
                {"code", "0", "0", "231", "nvarchar", "0", "0", "SQL_Latin1_General_CP1_CI_AS"},
                {"qty", "0", "0", "56", "int", "0", "10", std::nullopt},
                {"total", "0", "1", "56", "int", "0", "10", std::nullopt},
                {"rv", "0", "0", "189", "timestamp", "0", "0", std::nullopt}};
    table_ =
        adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "acct"));
    column("id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "id", false);
    column("code", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, "code", true);
    column("qty", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "qty", false);
    column("total", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "total", false);
    column("rv", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY, "rv", false);
    tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
        reinterpret_cast<Exporter*>(dsv_.get()), FALSE);
  }

  // The rows of dbo.acct as (id, code, qty), in key order; the computed
  // column is checked to hold what the server computes.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (const auto& row : server_.kept_rows("dbo", "acct")) {
      EXPECT_EQ(row[3], std::to_string(std::stoi(row[2].value_or("0")) * 3));
      out.push_back(row[0].value_or("NULL") + " " + row[1].value_or("NULL") + " " +
                    row[2].value_or("NULL"));
    }
    return out;
  }

  // Whether a batch since the mark names a column only the server writes.
  bool wrote_server_columns() const {
    for (const auto& batch : sent())
      if (batch.find("[total]") != std::string::npos || batch.find("[rv]") != std::string::npos)
        return true;
    return false;
  }

  // Whether the session's IDENTITY_INSERT is off: a row without an
  // identity value goes in only then (545 otherwise), and another table's
  // switch turns on only then (8107).
  void expect_identity_insert_off() {
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(
        iconn(), "SET IDENTITY_INSERT [dbo].[other] ON;", 1, error.out());
    EXPECT_FALSE(error) << error->message;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(
        iconn(), "SET IDENTITY_INSERT [dbo].[other] OFF;", 1, error.out());
    EXPECT_FALSE(error) << error->message;
  }

  const char* kFile =
      "id,code,qty,total,rv\n"
      "5,c,3,9,0x0000000000000001\n"
      ",d,4,16,0x0000000000000002\n"
      "9,e,5,25,0x0000000000000003\n";
};

// An append keeps the file's identity values, inside IDENTITY_INSERT, and
// an empty one takes the server's next; computed and row-version values
// stay the server's. The session ends with the switch off.
TEST_F(ServerColumnsImportTest, AppendKeepsIdentityValuesAndLeavesTheServersColumns) {
  set_option(dsv_.get(), "ACTION", "append");
  Outcome o = import_text(dsv_.get(), kFile);
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(o.count, 3);
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 1", "2 b 2", "5 c 3", "6 d 4", "9 e 5"}));
  EXPECT_FALSE(wrote_server_columns());
  expect_identity_insert_off();
}

// Records of one kind go in one statement between one switch on and off:
// the batches do not grow with the records.
TEST_F(ServerColumnsImportTest, AppendSendsOneSwitchPairWhateverTheRecords) {
  set_option(dsv_.get(), "ACTION", "append");
  std::string file = "id,code,qty,total,rv\n";
  for (int i = 0; i < 2500; ++i)
    file += std::to_string(100 + i) + ",k" + std::to_string(i) + "," + std::to_string(i) + ",1,\n";
  mark();
  size_t before = server_.batch_texts().size();
  Outcome o = import_text(dsv_.get(), file);
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(o.count, 2500);
  EXPECT_EQ(server_.kept_rows("dbo", "acct").size(), 2502u);
  // The catalog, the session, the switch on, three statements of at most
  // 1,000 rows, the switch off.
  EXPECT_EQ(server_.batch_texts().size() - before, 7u);
  expect_identity_insert_off();
}

// An update never sets the identity nor what the server writes: the row's
// other values change, its identity stays.
TEST_F(ServerColumnsImportTest, UpdateSetsOnlyWhatAClientMayWrite) {
  set_option(dsv_.get(), "ACTION", "update");
  Outcome o = import_text(dsv_.get(), "id,code,qty,total,rv\n70,a,11,99,0x01\n80,b,12,99,0x02\n");
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(o.count, 2);
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 11", "2 b 12"}));
  EXPECT_FALSE(wrote_server_columns());
  expect_identity_insert_off();
}

// A merge updates the rows it finds (identity untouched) and inserts the
// others with their identity values; a delete finds rows by key alone.
TEST_F(ServerColumnsImportTest, MergeAndDeleteKeepToWhatAClientMayWrite) {
  set_option(dsv_.get(), "ACTION", "merge");
  Outcome o = import_text(dsv_.get(), "id,code,qty,total,rv\n70,a,11,99,0x01\n40,z,7,99,0x02\n");
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 11", "2 b 2", "40 z 7"}));
  EXPECT_FALSE(wrote_server_columns());
  expect_identity_insert_off();
  set_option(dsv_.get(), "ACTION", "delete");
  o = import_text(dsv_.get(), "id,code,qty,total,rv\n70,a,11,99,0x01\n");
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(rows(), (std::vector<std::string>{"2 b 2", "40 z 7"}));
}

// An identity key finds the row; a file that feeds nothing else an UPDATE
// may set is refused before anything is sent (the server would refuse
// the identity, 8102, for every record).
TEST_F(ServerColumnsImportTest, UpdateOfTheIdentityAloneIsRefused) {
  tarvex_brevane_meta_model_meta_column_set_is_primary_key(
      tarvex_brevane_meta_model_meta_table_get_column(table_.get(), "id"), TRUE);
  tarvex_brevane_meta_model_meta_column_set_is_primary_key(
      tarvex_brevane_meta_model_meta_table_get_column(table_.get(), "code"), FALSE);
  tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
      reinterpret_cast<Exporter*>(dsv_.get()), TRUE);
  for (const char* action : {"update", "merge"}) {
    set_option(dsv_.get(), "ACTION", action);
    mark();
    Outcome o = import_text(dsv_.get(), "id,total\n2,5\n3,6\n");
    EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN)
        << action;
    EXPECT_TRUE(has(o, {"record 1", "dbo.acct", "UPDATE"})) << action;
    EXPECT_TRUE(sent().empty()) << action;
  }
  // With the key given and a value to set, the row changes by its identity.
  set_option(dsv_.get(), "ACTION", "update");
  Outcome o = import_text(dsv_.get(), "id,qty,total\n2,20,5\n");
  ASSERT_FALSE(o.error) << o.error->message;
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 1", "2 b 20"}));
  // A mapping of nothing else is refused as a whole.
  for (const char* name : {"code", "qty"})
    g_object_set_data(G_OBJECT(tarvex_brevane_meta_model_meta_table_get_column(table_.get(), name)),
                      "SOURCE", nullptr);
  mark();
  o = import_text(dsv_.get(), "id,qty,total\n2,30,5\n");
  EXPECT_TRUE(has(o, {"dbo.acct", "UPDATE", "nothing was sent"}));
  EXPECT_TRUE(sent().empty());
}

// A file that feeds only columns the server writes is refused before
// anything is sent, naming them; so is an import whose catalog cannot be
// read, and one whose switch the host's session refuses.
TEST_F(ServerColumnsImportTest, RefusedBeforeAnythingIsSent) {
  tarvex_brevane_contracts_data_iexporter_set_continue_on_error(
      reinterpret_cast<Exporter*>(dsv_.get()), TRUE);
  for (const char* action : {"append", "update", "merge"}) {
    set_option(dsv_.get(), "ACTION", action);
    mark();
    Outcome o = import_text(dsv_.get(), "total,rv\n1,0x01\n2,0x02\n");
    EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                  TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN)
        << action;
    EXPECT_TRUE(has(o, {"record 1:", "dbo.acct", "total, rv"})) << action;
    EXPECT_TRUE(sent().empty()) << action;
  }
  // A mapping of nothing else is refused as a whole.
  for (const char* name : {"id", "code", "qty"})
    g_object_set_data(G_OBJECT(tarvex_brevane_meta_model_meta_table_get_column(table_.get(), name)),
                      "SOURCE", nullptr);
  mark();
  Outcome whole = import_text(dsv_.get(), kFile);
  EXPECT_TRUE(has(whole, {"dbo.acct", "total, rv", "nothing was sent"}));
  EXPECT_TRUE(sent().empty());
  for (const char* name : {"id", "code", "qty"})
    g_object_set_data_full(
        G_OBJECT(tarvex_brevane_meta_model_meta_table_get_column(table_.get(), name)), "SOURCE",
        g_strdup(name), g_free);
  // The catalog refuses its query.
  set_option(dsv_.get(), "ACTION", "append");
  script_catalog();
  server_.on_pattern("FROM sys\\.columns c").error(229, 14, "The SELECT permission was denied.");
  mark();
  Outcome o;
  tarvex_brevane_contracts_data_iimporter_import_from_text(
      IM(dsv_.get()), kFile, iconn(), table_.get(), nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        out->count = tarvex_brevane_contracts_data_iimporter_import_from_text_finish(
            IM(source), result, out->error.out());
        out->done = true;
      },
      &o);
  while (!o.done) g_main_context_iteration(nullptr, TRUE);
  EXPECT_TRUE(has(o, {"dbo.acct", "permission"}));
  EXPECT_TRUE(sent().empty());
  drop_provider_logs();
  // The host left another table's switch on: the import's own is refused.
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(
      iconn(), "SET IDENTITY_INSERT [dbo].[other] ON;", 1, error.out());
  ASSERT_FALSE(error);
  mark();
  o = import_text(dsv_.get(), kFile);
  EXPECT_TRUE(has(o, {"IDENTITY_INSERT", "dbo.acct"}));
  EXPECT_EQ(sent().size(), 1u);  // the switch alone
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 1", "2 b 2"}));
  drop_provider_logs();
}

// A connection lost while the catalog is read ends the import at once,
// before any record.
TEST_F(ServerColumnsImportTest, ConnectionLostReadingTheCatalogEndsTheImport) {
  set_option(dsv_.get(), "ACTION", "append");
  script_catalog();
  server_.on_pattern("FROM sys\\.columns c").drop();
  mark();
  Outcome o;
  tarvex_brevane_contracts_data_iimporter_import_from_text(
      IM(dsv_.get()), kFile, iconn(), table_.get(), nullptr, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        out->count = tarvex_brevane_contracts_data_iimporter_import_from_text_finish(
            IM(source), result, out->error.out());
        out->done = true;
      },
      &o);
  while (!o.done) g_main_context_iteration(nullptr, TRUE);
  EXPECT_GERROR(o.error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_CONNECTION_LOST);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 1", "2 b 2"}));
  drop_provider_logs();
}

// The exported builders know the columns from the table given: a computed
// or row-version column is left out, and explicit identity values come
// with the switch and its end.
TEST_F(ServerColumnsImportTest, ExportedInsertBuilderWrapsIdentityValues) {
  auto* columns = GEE_LIST(tarvex_brevane_meta_model_meta_table_get_columns(table_.get()));
  auto mark_column = [&](gint i, auto set) {
    auto c = adoptGRef(static_cast<TarvexBrevaneMetaModelMetaColumn*>(gee_list_get(columns, i)));
    set(c.get());
  };
  mark_column(0,
              [](auto* c) { tarvex_brevane_meta_model_meta_column_set_auto_increment(c, TRUE); });
  mark_column(3, [](auto* c) { tarvex_brevane_meta_model_meta_column_set_is_virtual(c, TRUE); });
  mark_column(4,
              [](auto* c) { tarvex_brevane_meta_model_meta_column_set_raw_type(c, "TIMESTAMP"); });
  auto* base = reinterpret_cast<Base*>(dsv_.get());
  const gchar* names[] = {"id", "code", "qty", "total", "rv"};
  const gchar* values[] = {"7", "q", "1", "1", "0x01"};
  GUniqueError error;
  std::string insert =
      take(tarvex_brevane_supports_data_extractors_base_extractor_build_insert_data_sql(
          base, iconn(), table_.get(), const_cast<gchar**>(names), 5, const_cast<gchar**>(values),
          5, error.out()));
  ASSERT_FALSE(error);
  // Run as it is, it puts the row in and leaves the switch off.
  tarvex_brevane_contracts_database_iconnection_execute_no_query(iconn(), insert.c_str(), 1,
                                                                 error.out());
  ASSERT_FALSE(error) << error->message << "\n" << insert;
  EXPECT_EQ(rows(), (std::vector<std::string>{"1 a 1", "2 b 2", "7 q 1"}));
  EXPECT_EQ(insert.find("[total]"), std::string::npos) << insert;
  EXPECT_EQ(insert.find("[rv]"), std::string::npos) << insert;
  expect_identity_insert_off();
  std::string update =
      take(tarvex_brevane_supports_data_extractors_base_extractor_build_update_data_sql(
          base, iconn(), table_.get(), const_cast<gchar**>(names), 5, const_cast<gchar**>(values),
          5, error.out()));
  EXPECT_EQ(update, "UPDATE [dbo].[acct] SET [qty]=1 WHERE [code]=N'q';");
}

}  // namespace
}  // namespace tarvex::test::data
