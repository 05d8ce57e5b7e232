// SQL exporters: the T-SQL parser reads every statement.
#include <gee.h>

#include "tests/brevane/data/data-test.h"
#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/brevane/database/sqlserver/dialect-test.h"
#include "tests/support/expect-gerror.h"
#include "tests/support/tsql-literal.h"

namespace tarvex::test::data {
namespace {

class SqlExportersTest : public LogCaptureTest {};

TEST_F(SqlExportersTest, SqlStatementsParseAndQuote) {
  Sample s = every_kind_sample(true);
  auto insert =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_insert_extractor_new()));
  auto update =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_update_extractor_new()));
  for (auto* e : {insert.get(), update.get()}) {
    EXPECT_STREQ(tarvex_brevane_contracts_data_iexporter_get_file_extention(EX(e)), "sql");
    set_option(e, "TABLENAME", "Order ]details[");
    set_option(e, "SCHEMANAME", "sales's");
  }
  set_option(update.get(), "PRIMARY_KEYS", "id,big");
  GUniqueError error;
  gint count = 0;
  std::string inserts = export_with(insert.get(), s.model.get(), &count, error.out());
  ASSERT_FALSE(error);
  EXPECT_EQ(count, gint(s.texts.size()));
  std::string updates = export_with(update.get(), s.model.get(), &count, error.out());
  ASSERT_FALSE(error);
  EXPECT_EQ(count, gint(s.texts.size()));
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at; (at = text.find(";\n", start)) != std::string::npos; start = at + 2)
      out.push_back(text.substr(start, at + 1 - start));
    return out;
  };
  auto insert_lines = lines(inserts);
  auto update_lines = lines(updates);
  ASSERT_EQ(insert_lines.size(), s.texts.size());
  ASSERT_EQ(update_lines.size(), s.texts.size());
  EXPECT_EQ(insert_lines[0],
            "INSERT INTO [sales's].[Order ]]details[] ([id], [big], [tiny], [flag], [amount], "
            "[price], [ratio], [real], [day], [at], [stamp], [label, \"quoted\"], [Größe ]]x[], "
            "[data], [tag]) VALUES (2147483647, -9223372036854775808, 255, 1, "
            "-12345678901234567890123456.789012345678, -922337203685477.6, 0.1, 1.5, "
            "N'2024-02-29', N'23:59:59.5', N'2024-02-29 23:59:59.123456-08:00', N'He said \"hi\", "
            "then left', N'Grüße 😀 ∑', 0x00FF41, N'6f9619ff-8b86-d011-b42d-00c04fc964ff');");
  EXPECT_EQ(update_lines[1].rfind("UPDATE [sales's].[Order ]]details[] SET [tiny] = NULL,", 0), 0u)
      << update_lines[1];
  EXPECT_NE(update_lines[1].find(" WHERE [id] = -1 AND [big] IS NULL;"), std::string::npos)
      << update_lines[1];
  std::vector<TsqlText> texts;
  for (const auto& l : insert_lines) texts.push_back({"insert", l});
  for (const auto& l : update_lines) texts.push_back({"update", l});
  expect_valid_tsql(texts);
}

TEST_F(SqlExportersTest, SqlWithoutTableNameIsAnError) {
  auto insert =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_insert_extractor_new()));
  auto model = string_model({"a"}, {{"1"}});
  GUniqueError error;
  gint count = 0;
  export_with(insert.get(), model.get(), &count, error.out());
  EXPECT_EQ(count, -1);
  EXPECT_GERROR(error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_INVALID_OPTION);
}

TEST_F(SqlExportersTest, UpdateKeyedOnTheFirstColumnByDefault) {
  auto update =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_update_extractor_new()));
  set_option(update.get(), "TABLENAME", "t");
  auto model = string_model({"a", "b"}, {{"1", "x'y"}, {std::nullopt, "z"}});
  EXPECT_EQ(export_with(update.get(), model.get()),
            "UPDATE [t] SET [b] = N'x''y' WHERE [a] = N'1';\n"
            "UPDATE [t] SET [b] = N'z' WHERE [a] IS NULL;\n");
}

// Texts of columns of any kind, VARIANT and UNKNOWN among them, are N'...'
// literals in the UPDATE as in the INSERT, whatever the target's collation.
TEST_F(SqlExportersTest, UpdateWritesUnicodeLiteralsOfEveryKind) {
  auto model = string_model({"id", "tag", "note"}, {{"日本", "日本", "東京"}});
  auto* columns = GEE_LIST(tarvex_providers_contracts_table_model_get_columns(model.get()));
  const TarvexProvidersContractsDataType kinds[] = {TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN,
                                                    TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_VARIANT,
                                                    TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN};
  for (gint i = 0; i < 3; ++i) {
    auto column =
        adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(columns, i)));
    tarvex_providers_contracts_column_model_set_data_type(column.get(), kinds[i]);
  }
  auto update =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_update_extractor_new()));
  set_option(update.get(), "TABLENAME", "t");
  EXPECT_EQ(export_with(update.get(), model.get()),
            "UPDATE [t] SET [tag] = N'日本', [note] = N'東京' WHERE [id] = N'日本';\n");
}

// Every hostile text reads back exactly from both exports (a value holds a
// C text: it ends at a zero character), on no line a script tool splits
// at and with no backslash before a line break.
TEST_F(SqlExportersTest, HostileTextsReadBackExactly) {
  const auto hostile = tsql::hostile_texts();
  Cells rows;
  for (size_t i = 0; i < hostile.size(); ++i)
    rows.push_back({std::to_string(i + 1), hostile[i].text});
  auto model = string_model({"id", "name"}, rows);
  auto insert =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_insert_extractor_new()));
  auto update =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_update_extractor_new()));
  for (auto* e : {insert.get(), update.get()}) {
    set_option(e, "TABLENAME", "t");
    set_option(e, "SCHEMANAME", "dbo");
  }
  GUniqueError error;
  gint count = 0;
  const std::string inserts = export_with(insert.get(), model.get(), &count, error.out());
  ASSERT_FALSE(error);
  EXPECT_EQ(count, gint(hostile.size()));
  const std::string updates = export_with(update.get(), model.get(), &count, error.out());
  ASSERT_FALSE(error);
  std::vector<std::string> inserted, updated;
  for (size_t i = 0; i < hostile.size(); ++i) {
    const std::string id = std::to_string(i + 1), text = hostile[i].text.c_str();
    inserted.insert(inserted.end(), {id, text});
    updated.insert(updated.end(), {text, id});  // SET name, WHERE id
  }
  EXPECT_EQ(tsql::literals_in(inserts), inserted);
  EXPECT_EQ(tsql::literals_in(updates), updated);
  for (const std::string* text : {&inserts, &updates}) {
    EXPECT_TRUE(tsql::separator_lines(*text).empty()) << *text;
    EXPECT_FALSE(tsql::has_backslash_before_break(*text)) << *text;
  }
  // One statement a row, each on a line of its own start.
  size_t statements = 0;
  for (size_t at = 0; (at = inserts.find("INSERT INTO [dbo].[t] ([id], [name]) VALUES (", at)) !=
                      std::string::npos;
       ++at)
    ++statements;
  EXPECT_EQ(statements, hostile.size());
  expect_valid_tsql({{"insert export", inserts}, {"update export", updates}});
}

// Exports of a table with an identity, a computed column and a row
// version, read over TDS (the server's description of the result marks
// them), run later on an empty table of the same structure: both kept by
// the test server, which refuses what SQL Server refuses (544, 8102, 271,
// 273).
class ServerColumnsExportTest : public dialect::DialectTest {
 protected:
  void SetUp() override {
    DialectTest::SetUp();
    tds::KeptTable acct;
    acct.name = "acct";
    acct.columns = {{"id", "int", false, "", true, 1},
                    {"code", "nvarchar(10)"},
                    {"qty", "int"},
                    {"total", "int", true},
                    {"rv", "rowversion"}};
    acct.columns[3].computed = "[qty] * 2";
    acct.key = {"code"};
    acct.rows = {{"5", "a'b", "2"}, {"9", "c", "3"}, {"12", "d", "4"}};
    server_.keep_table(acct);
    tds::KeptTable copy = acct;
    copy.name = "copy";
    copy.rows.clear();
    server_.keep_table(copy);
    // Another table with an identity, for the session's switch.
    tds::KeptTable other;
    other.name = "other";
    other.columns = {{"n", "int", false, "", true, 1}};
    other.key = {"n"};
    server_.keep_table(other);
    open();
    GUniqueError error;
    model_ = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
        iconn(), "SELECT * FROM [dbo].[acct];", 0, error.out()));
    ASSERT_TRUE(model_) << error->message;
  }

  // The export of `extractor` (into dbo.copy), run on the connection.
  std::string export_and_run(GObject* extractor) {
    set_option(extractor, "SCHEMANAME", "dbo");
    set_option(extractor, "TABLENAME", "copy");
    GUniqueError error;
    gint count = 0;
    std::string script = export_with(extractor, model_.get(), &count, error.out());
    EXPECT_FALSE(error) << error->message;
    EXPECT_EQ(count, 3);
    tarvex_brevane_contracts_database_iconnection_execute_no_query(iconn(), script.c_str(), 1,
                                                                   error.out());
    EXPECT_FALSE(error) << error->message << "\n" << script;
    return script;
  }

  // dbo.copy's rows as (id, code, qty); the computed column holds what
  // the server computes.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (const auto& row : server_.kept_rows("dbo", "copy")) {
      EXPECT_EQ(row[3], std::to_string(std::stoi(row[2].value_or("0")) * 2));
      out.push_back(row[0].value_or("NULL") + " " + row[1].value_or("NULL") + " " +
                    row[2].value_or("NULL"));
    }
    return out;
  }

  // The session's IDENTITY_INSERT is off: another table's turns on.
  void expect_identity_insert_off() {
    GUniqueError error;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(
        iconn(), "SET IDENTITY_INSERT [dbo].[other] ON; SET IDENTITY_INSERT [dbo].[other] OFF;", 1,
        error.out());
    EXPECT_FALSE(error) << error->message;
  }

  GRef<Model> model_;
};

// The server describes an identity as read-only, as it describes a
// computed column: the identity flag decides.
TEST_F(ServerColumnsExportTest, TheResultTellsWhatTheServerWrites) {
  auto marks_of = [](Model* model) {
    auto* columns = GEE_LIST(tarvex_providers_contracts_table_model_get_columns(model));
    std::vector<std::string> marks;
    for (gint i = 0; i < gee_collection_get_size(GEE_COLLECTION(columns)); ++i) {
      auto c =
          adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(columns, i)));
      marks.push_back(
          std::string(tarvex_providers_contracts_column_model_get_name(c.get())) +
          (tarvex_providers_contracts_column_model_get_is_identity(c.get()) ? " identity" : "") +
          (tarvex_providers_contracts_column_model_get_server_written(c.get()) ? " server" : ""));
    }
    return marks;
  };
  auto model_of = [&](const std::string& query) {
    GUniqueError error;
    auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
        iconn(), query.c_str(), 0, error.out()));
    EXPECT_TRUE(model) << error->message;
    return model;
  };
  EXPECT_EQ(marks_of(model_.get()),
            (std::vector<std::string>{"id identity", "code", "qty", "total server", "rv server"}));
  // The identity beside nothing but read-only columns: a table's columns.
  EXPECT_EQ(marks_of(model_of("SELECT [id], [total] FROM [dbo].[acct];").get()),
            (std::vector<std::string>{"id identity", "total server"}));
  // A result whose every column is read-only (expressions) tells nothing
  // by it.
  tds::Column a{"a", "int"}, b{"b", "int", true};
  a.computed = b.computed = true;
  server_.on_batch("SELECT 1 AS a, NULL AS b;").result({a, b}).row({"1", std::nullopt});
  EXPECT_EQ(marks_of(model_of("SELECT 1 AS a, NULL AS b;").get()),
            (std::vector<std::string>{"a", "b"}));
}

// Every row arrives, with its identity value (which the server described
// as read-only), and the session ends with IDENTITY_INSERT off; computed
// and row-version values are the server's.
TEST_F(ServerColumnsExportTest, InsertExportPutsEveryRowIntoAnEmptyCopy) {
  auto insert =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_insert_extractor_new()));
  std::string script = export_and_run(insert.get());
  EXPECT_EQ(rows(), (std::vector<std::string>{"5 a'b 2", "9 c 3", "12 d 4"}));
  EXPECT_NE(script.find("SET IDENTITY_INSERT [dbo].[copy] ON;"), std::string::npos) << script;
  EXPECT_EQ(script.find("[total]"), std::string::npos) << script;
  EXPECT_EQ(script.find("[rv]"), std::string::npos) << script;
  expect_identity_insert_off();
  expect_valid_tsql({{"insert export", script}});
  // Without the identity among the columns, there is no switch: the copy
  // numbers the rows itself.
  auto* columns = GEE_LIST(tarvex_providers_contracts_table_model_get_columns(model_.get()));
  auto id = adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(columns, 0)));
  tarvex_providers_contracts_column_model_set_server_written(id.get(), TRUE);
  GUniqueError error;
  std::string plain = export_with(insert.get(), model_.get(), nullptr, error.out());
  ASSERT_FALSE(error);
  EXPECT_EQ(plain.find("IDENTITY_INSERT"), std::string::npos) << plain;
}

// The update sets neither the identity nor what the server writes: run
// on the copy, it changes the rows' other values.
TEST_F(ServerColumnsExportTest, UpdateExportSetsOnlyWhatAClientMayWrite) {
  auto insert =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_insert_extractor_new()));
  export_and_run(insert.get());
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(
      iconn(), "UPDATE [dbo].[copy] SET [qty] = 0, [code] = N'x' WHERE [id] = 9;", 1, error.out());
  ASSERT_FALSE(error) << error->message;
  auto update =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_update_extractor_new()));
  std::string script = export_and_run(update.get());
  EXPECT_EQ(rows(), (std::vector<std::string>{"5 a'b 2", "9 c 3", "12 d 4"}));
  EXPECT_EQ(script.find("[total]"), std::string::npos) << script;
  EXPECT_EQ(script.find("[rv]"), std::string::npos) << script;
  // Keyed on a column that is no identity, the identity is still not set.
  set_option(update.get(), "PRIMARY_KEYS", "code");
  script = export_and_run(update.get());
  EXPECT_EQ(rows(), (std::vector<std::string>{"5 a'b 2", "9 c 3", "12 d 4"}));
  expect_valid_tsql({{"update export", script}});
}

// A column the server writes ahead of the written ones (a row version, a
// computed column) takes none of their values: the INSERT export of a
// table read over TDS, run on an empty table of the same structure, leaves
// each value of the model in its own column and the server's columns to
// the server.
class ServerWrittenFirstTest : public dialect::DialectTest {};

TEST_F(ServerWrittenFirstTest, InsertExportKeepsEveryValueInItsColumn) {
  tds::KeptColumn rv{"rv", "rowversion"}, twice{"twice", "int", true};
  twice.computed = "[n] * 2";
  const struct {
    const char* name;
    tds::KeptColumn first;
  } cases[] = {{"row version first", rv}, {"computed column first", twice}};
  const std::vector<tds::Row> written = {
      {"1", "10", "ten"}, {"2", "20", std::nullopt}, {"3", "-7", "O'x"}};
  for (size_t k = 0; k < std::size(cases); ++k) {
    tds::KeptTable source;
    source.name = "src" + std::to_string(k);
    source.columns = {cases[k].first, {"id", "int"}, {"n", "int"}, {"name", "nvarchar(20)", true}};
    source.key = {"id"};
    for (const auto& row : written) source.rows.push_back({std::nullopt, row[0], row[1], row[2]});
    server_.keep_table(source);
    tds::KeptTable copy = source;
    copy.name = "copy" + std::to_string(k);
    copy.rows.clear();
    server_.keep_table(copy);
  }
  open();
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].name);
    const std::string tag = std::to_string(k);
    GUniqueError error;
    auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
        iconn(), ("SELECT * FROM [dbo].[src" + tag + "];").c_str(), 0, error.out()));
    ASSERT_TRUE(model) << error->message;
    auto insert =
        adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_insert_extractor_new()));
    set_option(insert.get(), "SCHEMANAME", "dbo");
    set_option(insert.get(), "TABLENAME", ("copy" + tag).c_str());
    gint count = 0;
    const std::string script = export_with(insert.get(), model.get(), &count, error.out());
    ASSERT_FALSE(error) << error->message;
    EXPECT_EQ(count, gint(written.size()));
    tarvex_brevane_contracts_database_iconnection_execute_no_query(iconn(), script.c_str(), 1,
                                                                   error.out());
    EXPECT_FALSE(error) << error->message << "\n" << script;
    const auto kept = server_.kept_rows("dbo", "copy" + tag);
    ASSERT_EQ(kept.size(), written.size()) << script;
    for (size_t r = 0; r < kept.size(); ++r) {
      EXPECT_EQ((tds::Row{kept[r][1], kept[r][2], kept[r][3]}), written[r]) << script;
      // The server's own value: the computation of the row, or a version.
      if (k == 1)
        EXPECT_EQ(kept[r][0], std::to_string(std::stoi(*written[r][1]) * 2));
      else
        EXPECT_TRUE(kept[r][0].has_value());
    }
  }
}

// A result of nothing a client may write is an error, not an empty script.
TEST_F(SqlExportersTest, ResultOfOnlyServerColumnsIsAnError) {
  auto model = string_model({"id", "total"}, {{"1", "2"}});
  auto* columns = GEE_LIST(tarvex_providers_contracts_table_model_get_columns(model.get()));
  auto id = adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(columns, 0)));
  auto total =
      adoptGRef(static_cast<TarvexProvidersContractsColumnModel*>(gee_list_get(columns, 1)));
  tarvex_providers_contracts_column_model_set_is_identity(id.get(), TRUE);
  tarvex_providers_contracts_column_model_set_server_written(total.get(), TRUE);
  auto update =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_update_extractor_new()));
  set_option(update.get(), "TABLENAME", "t");
  GUniqueError error;
  gint count = 0;
  export_with(update.get(), model.get(), &count, error.out());
  EXPECT_EQ(count, -1);
  EXPECT_GERROR(error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN);
  tarvex_providers_contracts_column_model_set_server_written(id.get(), TRUE);
  auto insert =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_insert_extractor_new()));
  set_option(insert.get(), "TABLENAME", "t");
  export_with(insert.get(), model.get(), &count, error.out());
  EXPECT_EQ(count, -1);
  EXPECT_GERROR(error.get(), TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR,
                TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_EXTRACTOR_ERROR_NO_COLUMN);
}

}  // namespace
}  // namespace tarvex::test::data
