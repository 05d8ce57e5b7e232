// A table with sparse columns and their column set, kept by the test
// server (which refuses a statement naming both, 360): imports of files
// holding the set, the sparse columns or both, and the SQL exports of
// SELECT *, each ending with the rows written as the file or the source
// holds them.
#include <cstring>

#include "tests/brevane/data/extractors/acct-import-test.h"
#include "tests/support/tds-catalog.h"

namespace tarvex::test::data {
namespace {

using std::nullopt;
using Rows = std::vector<tds::Row>;

// dbo.`name`: a key, two sparse columns and their column set; with
// `other_case` the sparse columns and the set spelled as a table made in
// capitals ("S1", "CS").
tds::KeptTable sparse_table(const std::string& name, Rows rows, bool other_case = false) {
  tds::KeptTable t;
  t.name = name;
  tds::KeptColumn s1{"s1", "int", true}, s2{"s2", "nvarchar(20)", true}, cs{"cs", "xml", true};
  s1.sparse = s2.sparse = true;
  cs.column_set = true;
  if (other_case) s1.name = "S1", s2.name = "S2", cs.name = "CS";
  t.columns = {{"id", "int"}, s1, s2, cs};
  t.key = {"id"};
  t.rows = std::move(rows);
  return t;
}

// A set's XML with its elements named as the table spells its sparse
// columns ("<s1>" or "<S1>").
std::string spelled(std::string xml, bool other_case) {
  if (!other_case) return xml;
  for (const char* tag : {"<s", "</s"})
    for (size_t at = xml.find(tag); at != std::string::npos; at = xml.find(tag, at + 1))
      xml[at + strlen(tag) - 1] = 'S';
  return xml;
}

struct Step {
  const char* action;
  const char* file;
  Rows rows;  // id, s1, s2, cs
};

// The table as the importer is given it and the file names it ("s1",
// "cs"); the target's catalog spells it as it was made.
class ColumnSetImportTest : public AcctImportTest {
 protected:
  virtual bool other_case() const { return false; }
  void keep_tables() override {
    server_.keep_table(sparse_table("sp", {{"1", "5", "x"}, {"2", nullopt, "old"}}, other_case()));
  }
  void SetUp() override {
    AcctImportTest::SetUp();
    table_ = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names("master", "dbo", "sp"));
    column("id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, true);
    column("s1", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, false);
    column("s2", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING, false);
    column("cs", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_XML, false);
  }

  // Each step runs on the rows the steps before it left; none is refused.
  void run_steps(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      const std::string file = spelled(step.file, other_case());
      SCOPED_TRACE(std::string(step.action) + ": " + file);
      catalog::script_column_facts(server_, {sparse_table("sp", {}, other_case())});
      ImportOutcome o = import_text(step.action, false, file, false);
      EXPECT_FALSE(o.error) << o.error->message;
      Rows rows = step.rows;
      for (auto& row : rows)
        if (row[3]) row[3] = spelled(*row[3], other_case());
      EXPECT_EQ(server_.kept_rows("dbo", "sp"), rows);
    }
  }
};

// The catalog spells the sparse columns and the set in capitals: they are
// still told apart from the other columns.
class ColumnSetOtherCaseImportTest : public ColumnSetImportTest {
 protected:
  bool other_case() const override { return true; }
};

const std::vector<Step> kEveryAction = {
    // The set alone, as an export of SELECT * writes it.
    {"append",
     "id,cs\n3,<s1>3</s1><s2>a &amp; b</s2>\n",
     {{"1", "5", "x", "<s1>5</s1><s2>x</s2>"},
      {"2", nullopt, "old", "<s2>old</s2>"},
      {"3", "3", "a & b", "<s1>3</s1><s2>a &amp; b</s2>"}}},
    // Both: the set writes every sparse column.
    {"update",
     "id,s1,s2,cs\n1,9,no,<s2>y</s2>\n",
     {{"1", nullopt, "y", "<s2>y</s2>"},
      {"2", nullopt, "old", "<s2>old</s2>"},
      {"3", "3", "a & b", "<s1>3</s1><s2>a &amp; b</s2>"}}},
    {"merge",
     "id,cs,s1\n2,<s1>2</s1>,7\n4,<s2>z</s2>,8\n",
     {{"1", nullopt, "y", "<s2>y</s2>"},
      {"2", "2", nullopt, "<s1>2</s1>"},
      {"3", "3", "a & b", "<s1>3</s1><s2>a &amp; b</s2>"},
      {"4", nullopt, "z", "<s2>z</s2>"}}},
    // The sparse columns alone, without the set.
    {"merge",
     "id,s2\n3,c\n5,e\n",
     {{"1", nullopt, "y", "<s2>y</s2>"},
      {"2", "2", nullopt, "<s1>2</s1>"},
      {"3", "3", "c", "<s1>3</s1><s2>c</s2>"},
      {"4", nullopt, "z", "<s2>z</s2>"},
      {"5", nullopt, "e", "<s2>e</s2>"}}},
};

TEST_F(ColumnSetImportTest, EveryActionWritesTheSetOrItsSparseColumnsNeverBoth) {
  run_steps(kEveryAction);
}

TEST_F(ColumnSetOtherCaseImportTest, EveryActionWritesTheSetOrItsSparseColumnsNeverBoth) {
  run_steps(kEveryAction);
}

// A record whose set is NULL (an empty field) while sparse fields hold
// values gives no XML: its sparse values are written, and an UPDATE leaves
// the sparse columns it does not name as they were. A NULL set beside no
// sparse value makes every sparse column NULL.
const std::vector<Step> kNullSet = {
    {"update",
     "id,s1,s2,cs\n1,6,,\n",
     {{"1", "6", nullopt, "<s1>6</s1>"}, {"2", nullopt, "old", "<s2>old</s2>"}}},
    {"update",
     "id,s2,cs\n1,q,\n",
     {{"1", "6", "q", "<s1>6</s1><s2>q</s2>"}, {"2", nullopt, "old", "<s2>old</s2>"}}},
    {"merge",
     "id,cs,s1\n2,,\n3,,7\n",
     {{"1", "6", "q", "<s1>6</s1><s2>q</s2>"},
      {"2", nullopt, nullopt, nullopt},
      {"3", "7", nullopt, "<s1>7</s1>"}}},
    {"append",
     "id,s1,s2,cs\n4,,z,\n",
     {{"1", "6", "q", "<s1>6</s1><s2>q</s2>"},
      {"2", nullopt, nullopt, nullopt},
      {"3", "7", nullopt, "<s1>7</s1>"},
      {"4", nullopt, "z", "<s2>z</s2>"}}},
};

TEST_F(ColumnSetImportTest, ANullSetBesideSparseValuesWritesThem) {
  run_steps(kNullSet);
}

TEST_F(ColumnSetOtherCaseImportTest, ANullSetBesideSparseValuesWritesThem) {
  run_steps(kNullSet);
}

// The INSERT export of SELECT * writes the set (SQL Server's SELECT *
// gives it in place of the sparse columns): run on an empty copy, every
// row arrives; the UPDATE export sets the set back.
class ColumnSetExportTest : public dialect::DialectTest {
 protected:
  void SetUp() override {
    DialectTest::SetUp();
    server_.keep_table(source_);
    server_.keep_table(sparse_table("sp_copy", {}));
    open();
  }
  std::string export_and_run(GObject* extractor) {
    GUniqueError error;
    auto model = adoptGRef(tarvex_brevane_contracts_database_iconnection_execute_as_model(
        iconn(), "SELECT * FROM [dbo].[sp];", 0, error.out()));
    EXPECT_TRUE(model) << error->message;
    if (!model) return "";
    set_option(extractor, "SCHEMANAME", "dbo");
    set_option(extractor, "TABLENAME", "sp_copy");
    std::string script = export_with(extractor, model.get(), nullptr, error.out());
    EXPECT_FALSE(error) << error->message;
    tarvex_brevane_contracts_database_iconnection_execute_no_query(iconn(), script.c_str(), 1,
                                                                   error.out());
    EXPECT_FALSE(error) << error->message << "\n" << script;
    return script;
  }

  const tds::KeptTable source_ =
      sparse_table("sp", {{"1", nullopt, "x"}, {"2", "7", "a<b"}, {"3", nullopt, nullopt}});
};

TEST_F(ColumnSetExportTest, InsertAndUpdateExportsWriteTheSet) {
  auto insert =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_insert_extractor_new()));
  export_and_run(insert.get());
  EXPECT_EQ(server_.kept_rows("dbo", "sp_copy"), server_.kept_rows("dbo", "sp"));
  GUniqueError error;
  tarvex_brevane_contracts_database_iconnection_execute_no_query(
      iconn(), "UPDATE [dbo].[sp_copy] SET [s1] = 1, [s2] = NULL WHERE [id] = 2;", 1, error.out());
  ASSERT_FALSE(error) << error->message;
  auto update =
      adoptGRef(G_OBJECT(tarvex_brevane_supports_data_extractors_sql_update_extractor_new()));
  export_and_run(update.get());
  EXPECT_EQ(server_.kept_rows("dbo", "sp_copy"), server_.kept_rows("dbo", "sp"));
}

}  // namespace
}  // namespace tarvex::test::data
