// Patcher: meta-model and data comparisons on hand-built models.
#include <gee.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevane/brevane.h"
#include "brevane/model/meta-helpers-private.h"
#include "common/tarvex-gobject-private.h"
#include "providers/fenrow.h"
#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/support/log-capture.h"
#include "tests/support/texts.h"

namespace tarvex::test {
namespace {

using MetaTable = TarvexBrevaneMetaModelMetaTable;
using MetaSchema = TarvexBrevaneMetaModelMetaSchema;
using MetaObject = TarvexBrevaneMetaModelMetaObject;
using TableModel = TarvexProvidersContractsTableModel;
using RowModel = TarvexProvidersContractsRowModel;
using Value = TarvexProvidersContractsValueObject;

// Reads an object's version as a plain int; the tests use it as the comparison's code. In the
// cases below, 1 marks an equal object, 8 a changed one, and 2 and 4 the two one-sided cases,
// whose meaning depends on the level compared.
int version_of(gpointer object) {
  return int(tarvex_brevane_meta_model_meta_object_get_version(META(object)));
}

using meta::name_of;

// Copies a Gee list into a vector, adopting each item the list's get hands back so the vector's
// entries release it when they go.
template <typename T>
std::vector<GRef<T>> items(GeeArrayList* list) {
  // Gathers the adopted items in list order, so tests can index them by position.
  std::vector<GRef<T>> out;
  gint n = gee_abstract_collection_get_size(GEE_ABSTRACT_COLLECTION(list));
  for (gint i = 0; i < n; ++i)
    out.push_back(
        GRef<T>::adopt(static_cast<T*>(gee_abstract_list_get(GEE_ABSTRACT_LIST(list), i))));
  return out;
}

// Builds a meta table at database.schema.name whose columns all have the string data type and
// differ only in their raw type text. A column pair such as INT against BIGINT therefore differs
// by raw type alone.
GRef<MetaTable> table(const char* database, const char* schema, const char* name,
                      std::vector<std::pair<const char*, const char*>> columns) {
  // The new table is adopted: the caller holds the only reference this helper takes.
  auto t = adoptGRef(tarvex_brevane_meta_model_meta_table_new_with_names(database, schema, name));
  for (auto& [column, type] : columns) {
    // The table keeps each new column in its own columns list, which later tests read back, so
    // dropping this local reference at the end of the loop leaves the column alive.
    auto c = adoptGRef(tarvex_brevane_meta_model_meta_table_new_column(
        t.get(), column, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING));
    tarvex_brevane_meta_model_meta_column_set_raw_type(c.get(), type);
  }
  // Returns the table with its columns already in place, in the order they were given.
  return t;
}

// Base fixture for every patcher test: log capture from the base class, plus a fresh patcher per
// test.
class PatcherTest : public LogCaptureTest {
 protected:
  // Runs the base set-up first, so logs are captured before the patcher exists; the null-argument
  // test relies on this.
  void SetUp() override {
    LogCaptureTest::SetUp();
    // A new patcher per test, so no state carries over from one comparison to the next.
    patcher_ = adoptGRef(tarvex_brevane_transform_patcher_new());
  }
  // Owned by the fixture and released after each test.
  GRef<TarvexBrevaneTransformPatcher> patcher_;
};

// Tables living in differently named databases and schemas: equal unless
// names are compared. Names that contain the other side's database name
// (test -> test_count) must not be rewritten.
TEST_F(PatcherTest, TablesInOtherPlacesCompareEqualWithoutNameRewriting) {
  // Same table name and columns, but another database and schema on each side.
  auto source = table("prod", "sales", "orders", {{"prod_count", "INT"}, {"id", "INT"}});
  auto target = table("test", "s", "orders", {{"prod_count", "INT"}, {"id", "INT"}});
  // With the name flag FALSE the differing database and schema are ignored, so the call returns 1
  // (equal); with TRUE they count and it returns 8. The null last argument asks for no patched
  // table.
  EXPECT_EQ(tarvex_brevane_transform_patcher_diff_meta_table(patcher_.get(), source.get(),
                                                             target.get(), FALSE, nullptr),
            1);
  // Same pair with names compared: the differing database and schema now make the tables differ,
  // giving 8.
  EXPECT_EQ(tarvex_brevane_transform_patcher_diff_meta_table(patcher_.get(), source.get(),
                                                             target.get(), TRUE, nullptr),
            8);

  // Plain substring replacement of "test" by "prod" would make these equal.
  auto renamed_source = table("prod", "dbo", "t", {{"prod_count", "INT"}});
  // The column names differ only where the database names differ; the result 8 shows column names
  // are compared as written, even with names otherwise ignored.
  auto renamed_target = table("test", "dbo", "t", {{"test_count", "INT"}});
  // Equal would mean a database-name rewrite had leaked into the column names; 8 shows it did not.
  EXPECT_EQ(tarvex_brevane_transform_patcher_diff_meta_table(patcher_.get(), renamed_source.get(),
                                                             renamed_target.get(), FALSE, nullptr),
            8);
}

// Source columns are id, größe INT and gone; target columns are id, größe BIGINT and 新しい.
// Non-ASCII names are matched like any other name.
TEST_F(PatcherTest, PatchedTableOrdersColumnsAndMarksSides) {
  // Source side of the pair; only gone is missing from the target.
  auto source = table("d", "dbo", "t", {{"id", "INT"}, {"größe", "INT"}, {"gone", "INT"}});
  auto target = table("d", "dbo", "t", {{"id", "INT"}, {"größe", "BIGINT"}, {"新しい", "INT"}});
  // Stays null unless the patcher writes a patched table; the caller owns what it writes.
  MetaTable* patched = nullptr;
  ASSERT_EQ(tarvex_brevane_transform_patcher_diff_meta_table(patcher_.get(), source.get(),
                                                             target.get(), FALSE, &patched),
            8);
  // Takes ownership of the patched table so it is released at scope end.
  auto owned = adoptGRef(patched);
  // The patched table's columns hold every column of both sides, each marked with its code.
  auto columns = items<GObject>(tarvex_brevane_meta_model_meta_table_get_columns(patched));
  // Four columns: id, größe, gone and 新しい, each appearing once although id and größe exist on both
  // sides.
  ASSERT_EQ(columns.size(), 4u);
  struct Expected {
    const char* name;
    int code;
    // Compared by pointer, so this checks the patched table holds the input objects themselves.
    gpointer owner_column;  // which side's object is placed
  };
  auto target_columns =
      items<GObject>(tarvex_brevane_meta_model_meta_table_get_columns(target.get()));
  auto source_columns =
      items<GObject>(tarvex_brevane_meta_model_meta_table_get_columns(source.get()));
  // Expected order is the target-only column (4) first, then the source's columns in source order:
  // equal id (1, the source's object), changed größe (8, the target's object), source-only gone
  // (2).
  const Expected expected[] = {{"新しい", 4, target_columns[2].get()},
                               {"id", 1, source_columns[0].get()},
                               {"größe", 8, target_columns[1].get()},
                               {"gone", 2, source_columns[2].get()}};
  // Each position is checked for name, code and object identity.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(name_of(columns[i].get()), expected[i].name);
    // Shows a column's code (1, 2, 4 or 8) by its name on failure.
    EXPECT_EQ(version_of(columns[i].get()), expected[i].code) << expected[i].name;
    // Identity with the input columns, not an equal copy.
    EXPECT_EQ(columns[i].get(), expected[i].owner_column) << expected[i].name;
  }
  // Any differing column makes the table itself changed (8).
  EXPECT_EQ(version_of(patched), 8);
  // The patched table keeps the table name.
  EXPECT_EQ(name_of(patched), "t");
}

// At schema level the tables are matched by name across two databases; in this test a table only
// in the source gets 4 and one only in the target gets 2, the reverse of the column codes above.
TEST_F(PatcherTest, SchemaLevelCodesAndIdenticalTablesKept) {
  // The two schemas share the name dbo but sit in databases d1 and d2.
  auto source = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("d1", "dbo"));
  auto target = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("d2", "dbo"));
  // Same name and column on both sides, in databases d1 and d2.
  auto same_s = table("d1", "dbo", "same", {{"a", "INT"}});
  auto same_t = table("d2", "dbo", "same", {{"a", "INT"}});
  // Each of these two tables has no partner on the other side.
  auto only_source = table("d1", "dbo", "only_source", {{"a", "INT"}});
  auto only_target = table("d2", "dbo", "only_target", {{"a", "INT"}});
  // The schemas' table lists are borrowed, not adopted, and filled directly.
  GeeArrayList* st = tarvex_brevane_meta_model_meta_schema_get_tables(source.get());
  GeeArrayList* tt = tarvex_brevane_meta_model_meta_schema_get_tables(target.get());
  // The source holds same and only_source, the target same and only_target.
  gee_abstract_collection_add(GEE_ABSTRACT_COLLECTION(st), same_s.get());
  gee_abstract_collection_add(GEE_ABSTRACT_COLLECTION(st), only_source.get());
  gee_abstract_collection_add(GEE_ABSTRACT_COLLECTION(tt), same_t.get());
  gee_abstract_collection_add(GEE_ABSTRACT_COLLECTION(tt), only_target.get());
  // Written by the call; adopted below so the test releases it.
  MetaSchema* patched = nullptr;
  // One unmatched table on each side makes the schema changed (8).
  ASSERT_EQ(tarvex_brevane_transform_patcher_diff_meta_schema(patcher_.get(), source.get(),
                                                              target.get(), FALSE, &patched),
            8);
  // Owning the patched schema releases it and its table list.
  auto owned = adoptGRef(patched);
  // An equal table is kept in the patched schema, not dropped, so three tables come back.
  auto tables = items<GObject>(tarvex_brevane_meta_model_meta_schema_get_tables(patched));
  // Three tables: same, only_source and only_target.
  ASSERT_EQ(tables.size(), 3u);
  // Equal tables first, then source-only, then target-only, as these checks expect.
  EXPECT_EQ(name_of(tables[0].get()), "same");
  // Tables in two databases compare equal with names off.
  EXPECT_EQ(version_of(tables[0].get()), 1);
  EXPECT_EQ(name_of(tables[1].get()), "only_source");
  // In this schema test a source-only table gets 4.
  EXPECT_EQ(version_of(tables[1].get()), 4);
  EXPECT_EQ(name_of(tables[2].get()), "only_target");
  // In this schema test a target-only table gets 2.
  EXPECT_EQ(version_of(tables[2].get()), 2);

  // Equal schemas in two databases: nothing to patch.
  auto empty_s = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("d1", "x"));
  // Both schemas are empty and differ only in database.
  auto empty_t = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("d2", "x"));
  // A non-null sentinel, so the check below proves the call writes null into the out pointer when
  // nothing differs, rather than leaving it alone.
  MetaSchema* none = reinterpret_cast<MetaSchema*>(0x1);
  // Equal schemas return 1.
  EXPECT_EQ(tarvex_brevane_transform_patcher_diff_meta_schema(patcher_.get(), empty_s.get(),
                                                              empty_t.get(), FALSE, &none),
            1);
  // Null written over the sentinel: there is no patched schema to release.
  EXPECT_EQ(none, nullptr);
}

// diff_model writes a change record onto the target object: a diff map from paths such as
// attributes.KEY, columns.NAME or comment to a code, and a slice map from paths to the source's
// old value.
TEST_F(PatcherTest, DiffModelRecordsMapKeysAndRenamedElements) {
  // A rename is marked on the target's column by naming its former self.
  auto source = table("d", "dbo", "t", {{"id", "INT"}, {"old_name", "INT"}});
  auto target = table("d", "dbo", "t", {{"id", "INT"}, {"new_name", "INT"}});
  // Writes straight into an object's attributes map.
  auto set_attr = [](gpointer object, const char* key, const char* value) {
    gee_abstract_map_set(
        GEE_ABSTRACT_MAP(tarvex_brevane_meta_model_meta_object_get_attributes(META(object))), key,
        value);
  };
  // The quotes and brackets here test that old values are kept as plain text.
  set_attr(source.get(), "ONLY_SOURCE", "it's [x]");
  set_attr(target.get(), "ONLY_TARGET", "1");
  // get_column's result is adopted, so it hands back a reference of its own.
  auto renamed =
      adoptGRef(tarvex_brevane_meta_model_meta_table_get_column(target.get(), "new_name"));
  // __name__ on the target column names the source column it is renamed from, so the two are
  // paired instead of one dropped and one added.
  set_attr(renamed.get(), "__name__", "old_name");
  // The source has a comment the target lacks, so the comment differs.
  tarvex_brevane_meta_model_meta_object_set_comment(META(source.get()), "Größe 'x'");

  // A changed column and differing attributes make the whole model differ (8).
  EXPECT_EQ(tarvex_brevane_transform_patcher_diff_model(patcher_.get(), META(source.get()),
                                                        META(target.get())),
            8);
  // Both maps are read from the target, the second argument to diff_model.
  auto diff = adoptGRef(tarvex_brevane_meta_model_meta_object_diff(META(target.get())));
  // The slice holds the old value for each recorded path.
  auto slice = adoptGRef(tarvex_brevane_meta_model_meta_object_slice(META(target.get())));
  // Code recorded for a path, or -1 when the diff has no such entry.
  auto code = [&](const char* path) {
    return gee_abstract_map_has_key(GEE_ABSTRACT_MAP(diff.get()), path)
               ? GPOINTER_TO_INT(gee_abstract_map_get(GEE_ABSTRACT_MAP(diff.get()), path))
               : -1;
  };
  // An attribute only in the source is recorded as 2, and its old value goes to the slice.
  EXPECT_EQ(code("attributes.ONLY_SOURCE"), 2);
  // An attribute only in the target is recorded as 4, with nothing in the slice.
  EXPECT_EQ(code("attributes.ONLY_TARGET"), 4);
  // Only the 2 entry has a slice value; the target-only key has none.
  EXPECT_FALSE(gee_abstract_map_has_key(GEE_ABSTRACT_MAP(slice.get()), "attributes.ONLY_TARGET"));
  // The string from the slice map is freed by GUniqueStr.
  GUniqueStr old_value(static_cast<char*>(
      gee_abstract_map_get(GEE_ABSTRACT_MAP(slice.get()), "attributes.ONLY_SOURCE")));
  // The text comes back exactly as set, brackets and quote included.
  EXPECT_STREQ(old_value.get(), "it's [x]");
  // The renamed column is compared with its former self, not dropped and added.
  EXPECT_EQ(code("columns.old_name"), -1);
  // The renamed column is recorded under its new name, as changed.
  EXPECT_EQ(code("columns.new_name"), 8);
  // The renamed column's own attributes map.
  GeeMap* attributes =
      GEE_MAP(tarvex_brevane_meta_model_meta_object_get_attributes(META(renamed.get())));
  // The comparison removes the __name__ marker once it has paired the columns.
  EXPECT_FALSE(gee_map_has_key(attributes, "__name__"));
  // Old values are kept as plain text: quotes and non-ASCII as they are.
  EXPECT_EQ(code("comment"), 8);
  // The old comment is read back from the slice.
  GUniqueStr old_comment(
      static_cast<char*>(gee_abstract_map_get(GEE_ABSTRACT_MAP(slice.get()), "comment")));
  // Non-ASCII letters and quotes are kept as they are.
  EXPECT_STREQ(old_comment.get(), "Größe 'x'");
}

// ---------------------------------------------------------------- child kinds

// A diff record's code for `path`; -1 when the path is absent.
int diff_code(gpointer object, const std::string& path) {
  // Fetches the diff map again on each call, so it sees every record diff_model has written so
  // far.
  auto diff = adoptGRef(tarvex_brevane_meta_model_meta_object_diff(META(object)));
  // Path lookup: the recorded code, or -1 when absent.
  return gee_abstract_map_has_key(GEE_ABSTRACT_MAP(diff.get()), path.c_str())
             ? GPOINTER_TO_INT(gee_abstract_map_get(GEE_ABSTRACT_MAP(diff.get()), path.c_str()))
             : -1;
}

using Lister = GeeArrayList* (*)(MetaTable*);

// One kind of table child: the table list and the property holding it, and
// how one is made.
struct ChildKind {
  // Label for SCOPED_TRACE only.
  const char* kind;
  // First part of the path under which diff_model records a child of this kind, as in
  // constraints.chg.
  const char* property;
  // Getter for the table's list holding this kind; three kinds share the constraints list.
  Lister list;
  // The kind's GType getter, used to build children and to pick them out of a shared list.
  GType (*type)();
};

// Builds a child of one kind on a table, in the table's database and schema, and returns it so
// tests can check which object the patched table keeps.
GRef<GObject> make_child(const ChildKind& kind, MetaTable* table, const char* name) {
  // Database and schema come from the table, so the child sits in the same place as its table.
  const char* db = tarvex_brevane_meta_model_meta_object_get_database(META(table));
  const char* schema = tarvex_brevane_meta_model_meta_object_get_schema(META(table));
  // Filled by every branch below except the column branch.
  GRef<GObject> child;
  // The kind's GType picks the constructor below.
  const GType type = kind.type();
  // A column is made through the table, which lists it itself, so this branch returns before the
  // add at the end, which would list it twice.
  if (type == TARVEX_BREVANE_META_MODEL_TYPE_META_COLUMN)
    return adoptGRef(G_OBJECT(tarvex_brevane_meta_model_meta_table_new_column(
        table, name, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32)));
  // An index is also given its table's name.
  if (type == TARVEX_BREVANE_META_MODEL_TYPE_META_INDEX)
    child = adoptGRef(G_OBJECT(tarvex_brevane_meta_model_meta_index_new_with_names(
        db, schema, name_of(table).c_str(), name)));
  else if (type == TARVEX_BREVANE_META_MODEL_TYPE_META_CHECK)
    child = adoptGRef(G_OBJECT(
        tarvex_brevane_meta_model_meta_check_new_with_names(db, schema, name, "[id] > 0")));
  else if (type == TARVEX_BREVANE_META_MODEL_TYPE_META_UNIQUE)
    child =
        adoptGRef(G_OBJECT(tarvex_brevane_meta_model_meta_unique_new_with_names(db, schema, name)));
  else if (type == TARVEX_BREVANE_META_MODEL_TYPE_META_FOREIGN_KEY)
    child = adoptGRef(
        G_OBJECT(tarvex_brevane_meta_model_meta_foreign_key_new_with_names(db, schema, name)));
  else
    child = adoptGRef(
        G_OBJECT(tarvex_brevane_meta_model_meta_trigger_new_with_names(db, schema, name)));
  // Every child except a column is listed here, in the list its kind names.
  gee_abstract_collection_add(GEE_ABSTRACT_COLLECTION(kind.list(table)), child.get());
  // Returns the child itself, not a copy.
  return child;
}

// Indexes 1, 2 and 5 (index, check, trigger) are used by the diff-code test below; check, unique
// and foreign key all live in the constraints list.
const ChildKind kChildKinds[] = {
    {"column", "columns", tarvex_brevane_meta_model_meta_table_get_columns,
     tarvex_brevane_meta_model_meta_column_get_type},
    {"index", "indexes", tarvex_brevane_meta_model_meta_table_get_indexes,
     tarvex_brevane_meta_model_meta_index_get_type},
    {"check", "constraints", tarvex_brevane_meta_model_meta_table_get_constraints,
     tarvex_brevane_meta_model_meta_check_get_type},
    {"unique", "constraints", tarvex_brevane_meta_model_meta_table_get_constraints,
     tarvex_brevane_meta_model_meta_unique_get_type},
    {"foreign key", "constraints", tarvex_brevane_meta_model_meta_table_get_constraints,
     tarvex_brevane_meta_model_meta_foreign_key_get_type},
    {"trigger", "triggers", tarvex_brevane_meta_model_meta_table_get_triggers,
     tarvex_brevane_meta_model_meta_trigger_get_type},
};

// Each kind of child only in the source, only in the target, in both and
// changed, in both and equal: its code and which side's object the patched
// table holds, and the change record the model comparison writes. Both
// constraint lists start with equal constraints of the other classes under
// the same names: a constraint is matched within its own class.
TEST_F(PatcherTest, EveryChildKindOnEitherSideChangedAndEqual) {
  // Each kind runs on its own fresh pair of empty tables.
  for (const ChildKind& kind : kChildKinds) {
    // Names the kind on failure.
    SCOPED_TRACE(kind.kind);
    // Tables with no columns, so only children of this kind (and constraint fillers) appear.
    auto source = table("d", "dbo", "t", {});
    auto target = table("d", "dbo", "t", {});
    // True only for check, unique and foreign key, which share a list.
    const bool constraint = kind.list == tarvex_brevane_meta_model_meta_table_get_constraints;
    // For a constraint kind, both tables first get equal constraints of the other two classes
    // named chg and same. A match by name alone would pair across classes and report wrong codes.
    if (constraint)
      for (const ChildKind& other : kChildKinds)
        if (other.list == kind.list && other.type != kind.type)
          for (const char* name : {"chg", "same"}) {
            // Fillers go on both sides and are identical.
            make_child(other, source.get(), name);
            make_child(other, target.get(), name);
          }
    // What the patched table and the change record should show for one name.
    struct Expected {
      const char* name;
      int code;
      GObject* owner;
      // The code diff_model records, -1 when it records nothing.
      int record;  // the model comparison's code, -1 none
    };
    // Source gets s_only, chg and same; the target gets same, chg and t_only, in another order, so
    // matching must be by name and not position.
    auto s_only = make_child(kind, source.get(), "s_only");
    auto chg_s = make_child(kind, source.get(), "chg");
    auto same_s = make_child(kind, source.get(), "same");
    auto same_t = make_child(kind, target.get(), "same");
    auto chg_t = make_child(kind, target.get(), "chg");
    auto t_only = make_child(kind, target.get(), "t_only");
    // Only the comments differ, and this makes the chg pair differ.
    tarvex_brevane_meta_model_meta_object_set_comment(META(chg_s.get()), "before");
    // The quote in the new comment is kept as plain text.
    tarvex_brevane_meta_model_meta_object_set_comment(META(chg_t.get()), "after 'x'");
    // s_only is 2 from the source, chg is 8 with the target's object, same is 1 with the source's
    // object and no record, t_only is 4 from the target.
    const Expected expected[] = {{"s_only", 2, s_only.get(), 2},
                                 {"chg", 8, chg_t.get(), 8},
                                 {"same", 1, same_s.get(), -1},
                                 {"t_only", 4, t_only.get(), 4}};

    // Receives the patched table, owned by the test.
    MetaTable* patched = nullptr;
    // One-sided and changed children make the table differ (8).
    ASSERT_EQ(tarvex_brevane_transform_patcher_diff_meta_table(patcher_.get(), source.get(),
                                                               target.get(), FALSE, &patched),
              8);
    // Releases the patched table at the end of the iteration.
    auto owned = adoptGRef(patched);
    std::vector<GRef<GObject>> children;
    // The shared constraints list also holds the fillers, so only children of this kind's type are
    // kept.
    for (auto& child : items<GObject>(kind.list(patched)))
      if (G_TYPE_CHECK_INSTANCE_TYPE(child.get(), kind.type())) children.push_back(child);
    // One child for each of the four names; a pair matched by name appears once.
    ASSERT_EQ(children.size(), 4u);
    for (const Expected& e : expected) {
      SCOPED_TRACE(e.name);
      // Stays null when no child has this name.
      GObject* found = nullptr;
      // Finds the child by name; the owner check below fails on null.
      for (auto& child : children)
        if (name_of(child.get()) == e.name) found = child.get();
      // Compared by pointer: the patched table holds the very object from the side expected.
      EXPECT_EQ(found, e.owner);
      if (found) {
        // The code is checked only when a child of the name was found.
        EXPECT_EQ(version_of(found), e.code);
      }
    }

    // The model comparison of the same pair writes records onto the target table.
    EXPECT_EQ(tarvex_brevane_transform_patcher_diff_model(patcher_.get(), META(source.get()),
                                                          META(target.get())),
              8);
    // Records sit under property.name, such as indexes.chg; the equal child has none.
    for (const Expected& e : expected)
      EXPECT_EQ(diff_code(target.get(), std::string(kind.property) + "." + e.name), e.record)
          << e.name;
  }
}

// A column default only in the source, only in the target, changed and
// equal: the column differs in the first three, and its own record names
// the default with the source's value kept.
TEST_F(PatcherTest, ColumnDefaultsOnEitherSideChangedAndEqual) {
  // Four columns per side, each a case of a default: source only, target only, changed, equal.
  auto source =
      table("d", "dbo", "t", {{"d_s", "INT"}, {"d_t", "INT"}, {"d_chg", "INT"}, {"d_same", "INT"}});
  auto target =
      table("d", "dbo", "t", {{"d_s", "INT"}, {"d_t", "INT"}, {"d_chg", "INT"}, {"d_same", "INT"}});
  // Sets a column's default text through the table's get_column, whose result is adopted.
  auto set_default = [](MetaTable* t, const char* column, const char* value) {
    auto c = adoptGRef(tarvex_brevane_meta_model_meta_table_get_column(t, column));
    tarvex_brevane_meta_model_meta_column_set_default_value(c.get(), value);
  };
  // d_s has a default only in the source.
  set_default(source.get(), "d_s", "((1))");
  // d_t has a default only in the target.
  set_default(target.get(), "d_t", "(N'x')");
  // d_chg has a different default on each side.
  set_default(source.get(), "d_chg", "(getdate())");
  set_default(target.get(), "d_chg", "(sysdatetime())");
  // d_same has the same default on both sides.
  set_default(source.get(), "d_same", "((0))");
  set_default(target.get(), "d_same", "((0))");
  // What the patched table and the change records should show for one column.
  struct Expected {
    const char* column;
    int code;
    const char* old_value;  // the slice's text, null for an equal column
  };
  // d_t, default only in the target, expects an old value of empty text: its slice entry is absent
  // or empty.
  const Expected expected[] = {
      {"d_s", 8, "((1))"}, {"d_t", 8, ""}, {"d_chg", 8, "(getdate())"}, {"d_same", 1, nullptr}};
  // Receives the patched table, owned by the test.
  MetaTable* patched = nullptr;
  // Defaults alone make the table differ.
  ASSERT_EQ(tarvex_brevane_transform_patcher_diff_meta_table(patcher_.get(), source.get(),
                                                             target.get(), FALSE, &patched),
            8);
  // Releases the patched table at scope end.
  auto owned = adoptGRef(patched);
  // The patched table's columns carry the per-column codes.
  auto columns = items<GObject>(tarvex_brevane_meta_model_meta_table_get_columns(patched));
  // diff_model then writes the records read below onto the target and its columns.
  ASSERT_EQ(tarvex_brevane_transform_patcher_diff_model(patcher_.get(), META(source.get()),
                                                        META(target.get())),
            8);
  // Each column is checked in the patched table, the table's record and its own record.
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.column);
    // -1 if the patched table has no column of this name.
    int code = -1;
    // Finds the column's code by name in the patched table.
    for (auto& c : columns)
      if (name_of(c.get()) == e.column) code = version_of(c.get());
    // The three differing defaults make their columns changed (8); d_same stays 1.
    EXPECT_EQ(code, e.code);
    // The table's record names each differing column and omits the equal one.
    EXPECT_EQ(diff_code(target.get(), std::string("columns.") + e.column), e.old_value ? 8 : -1);
    // get_column's result is adopted here as well.
    auto column =
        adoptGRef(tarvex_brevane_meta_model_meta_table_get_column(target.get(), e.column));
    // The column's own record names default-value for the three differing cases.
    EXPECT_EQ(diff_code(column.get(), "default-value"), e.old_value ? 8 : -1);
    // An equal column has no slice to check.
    if (!e.old_value) continue;
    // The old default, the source's, is read from the column's slice.
    auto slice = adoptGRef(tarvex_brevane_meta_model_meta_object_slice(META(column.get())));
    GUniqueStr old_value(
        static_cast<char*>(gee_abstract_map_get(GEE_ABSTRACT_MAP(slice.get()), "default-value")));
    // A null slice value reads as empty text.
    EXPECT_STREQ(old_value.get() ? old_value.get() : "", e.old_value);
  }
}

// The diff code is bookkeeping: objects that differ only in it are equal at
// every level, also when compared again after a comparison set the codes,
// and a table patch from their change record writes nothing.
TEST_F(PatcherTest, DiffCodesNeverMakeObjectsDiffer) {
  // Identical columns and children on both sides; only the version codes will differ.
  auto source = table("d", "dbo", "t", {{"id", "INT"}, {"name", "NVARCHAR"}});
  auto target = table("d", "dbo", "t", {{"id", "INT"}, {"name", "NVARCHAR"}});
  // Both sides get the same index, check and trigger.
  for (MetaTable* t : {source.get(), target.get()}) {
    make_child(kChildKinds[1], t, "ix");
    make_child(kChildKinds[2], t, "ck");
    make_child(kChildKinds[5], t, "tr");
  }
  // Sets one code on the table and on every child in all four of its lists.
  auto mark = [](MetaTable* t, int code) {
    tarvex_brevane_meta_model_meta_object_set_version(META(t),
                                                      TarvexProvidersContractsDataVersion(code));
    // Covers each list a table holds, so every object carries the mark.
    for (Lister list : {tarvex_brevane_meta_model_meta_table_get_columns,
                        tarvex_brevane_meta_model_meta_table_get_indexes,
                        tarvex_brevane_meta_model_meta_table_get_constraints,
                        tarvex_brevane_meta_model_meta_table_get_triggers})
      for (auto& child : items<GObject>(list(t)))
        tarvex_brevane_meta_model_meta_object_set_version(
            META(child.get()), TarvexProvidersContractsDataVersion(code));
  };
  // Source objects are all marked changed (8) and target objects 2, as an earlier comparison might
  // leave them.
  mark(source.get(), 8);
  mark(target.get(), 2);
  // Equal whether names are compared or not; here database and schema match anyway.
  for (gboolean names : {gboolean(FALSE), gboolean(TRUE)})
    EXPECT_EQ(tarvex_brevane_transform_patcher_diff_meta_table(patcher_.get(), source.get(),
                                                               target.get(), names, nullptr),
              1);
  // Schemas holding the marked tables, the source schema itself also marked with the update code.
  auto s_schema = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("d", "dbo"));
  auto t_schema = adoptGRef(tarvex_brevane_meta_model_meta_schema_new_with_names("d", "dbo"));
  gee_abstract_collection_add(
      GEE_ABSTRACT_COLLECTION(tarvex_brevane_meta_model_meta_schema_get_tables(s_schema.get())),
      source.get());
  gee_abstract_collection_add(
      GEE_ABSTRACT_COLLECTION(tarvex_brevane_meta_model_meta_schema_get_tables(t_schema.get())),
      target.get());
  // The source schema's own code differs from the target's.
  tarvex_brevane_meta_model_meta_object_set_version(META(s_schema.get()),
                                                    TARVEX_PROVIDERS_CONTRACTS_DATA_VERSION_UPDATE);
  // The schema compares equal despite its own code and its tables' codes.
  EXPECT_EQ(tarvex_brevane_transform_patcher_diff_meta_schema(patcher_.get(), s_schema.get(),
                                                              t_schema.get(), FALSE, nullptr),
            1);

  // Arguments reversed, so the record is written on the source table.
  EXPECT_EQ(tarvex_brevane_transform_patcher_diff_model(patcher_.get(), META(target.get()),
                                                        META(source.get())),
            1);
  // The version code is never recorded as a difference.
  EXPECT_EQ(diff_code(source.get(), "version"), -1);
  // An offline connection is enough for the SQL Server builder to produce text.
  auto connection = adoptGRef(offline_connection_new());
  // The builder turns the table's change record into a patch script.
  auto builder =
      adoptGRef(tarvex_brevane_supports_database_sql_server_builder_new(connection.get()));
  // The record holds nothing, so the patch text is empty.
  EXPECT_EQ(take(tarvex_brevane_contracts_database_ibuildable_patch_table(
                TARVEX_BREVANE_CONTRACTS_DATABASE_IBUILDABLE(builder.get()), source.get())),
            "");
}

// Null arguments: each call is expected to log a critical message naming the failed check and
// return 0.
TEST_F(PatcherTest, NullArgumentsAreReported) {
  // One valid table stands in for the non-null argument.
  auto t = table("d", "dbo", "t", {});
  // A null source gives 0 and logs source != NULL.
  EXPECT_CRITICAL(EXPECT_EQ(tarvex_brevane_transform_patcher_diff_meta_table(
                                patcher_.get(), nullptr, t.get(), FALSE, nullptr),
                            0),
                  "source != NULL");
  // A null patcher gives 0 and logs self != NULL.
  EXPECT_CRITICAL(EXPECT_EQ(tarvex_brevane_transform_patcher_diff_meta_table(
                                nullptr, t.get(), t.get(), FALSE, nullptr),
                            0),
                  "self != NULL");
}

// ---------------------------------------------------------------- data

GRef<TableModel> data(std::vector<const char*> names, std::vector<std::vector<const char*>> rows,
                      std::vector<const char*> keys = {}) {
  // A table model of string-typed columns; a null cell becomes a null value object, any other cell
  // a string value, so NULL and empty text stay distinct.
  auto model = adoptGRef(tarvex_providers_contracts_table_model_new());
  // The model's column list is filled in place.
  GeeArrayList* columns = tarvex_providers_contracts_table_model_get_columns(model.get());
  // Every column is typed string, whatever it holds.
  for (const char* name : names) {
    // The model's list holds the column after the local reference goes.
    auto c = adoptGRef(tarvex_providers_contracts_column_model_new_full(
        name, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING));
    gee_abstract_collection_add(GEE_ABSTRACT_COLLECTION(columns), c.get());
  }
  // Each row gets one value per given cell.
  for (auto& cells : rows) {
    // A new row whose value list is filled in place.
    auto row = adoptGRef(tarvex_providers_contracts_row_model_new());
    GeeArrayList* values = tarvex_providers_contracts_row_model_get_values(row.get());
    // Rows may hold fewer or more values than there are columns; the tests use both.
    for (const char* cell : cells) {
      // A null cell stands for SQL NULL, not empty text.
      GRef<GObject> v = cell
                            ? adoptGRef(G_OBJECT(tarvex_providers_contracts_value_string_new(cell)))
                            : adoptGRef(G_OBJECT(tarvex_providers_contracts_value_null_new()));
      // Values keep the order of the cells.
      gee_abstract_collection_add(GEE_ABSTRACT_COLLECTION(values), v.get());
    }
    // Rows go into the model in the order given.
    tarvex_providers_contracts_table_model_append(model.get(), row.get());
  }
  // Keys, when given, are stored under the object data name KEYS as a null-terminated string
  // array.
  if (!keys.empty()) {
    // Each key is copied, and the array ends with null.
    std::vector<char*> strv;
    for (const char* k : keys) strv.push_back(g_strdup(k));
    strv.push_back(nullptr);
    // The copied array owns the duplicated strings and is freed with g_strfreev when the model
    // goes.
    g_object_set_data_full(G_OBJECT(model.get()), "KEYS",
                           g_memdup2(strv.data(), strv.size() * sizeof(char*)),
                           (GDestroyNotify)g_strfreev);
  }
  // Without keys, rows are compared by position.
  return model;
}

// Text of a row's first value and that row's code.
struct RowSeen {
  // Used to name rows, e.g. the id in the keyed test.
  std::string first;
  // The row's comparison code.
  int version;
};

// Lists each row of a model as its first value's text and its version, in model order.
std::vector<RowSeen> rows_of(TableModel* model) {
  std::vector<RowSeen> out;
  // The model is read through the GListModel interface.
  guint n = g_list_model_get_n_items(G_LIST_MODEL(model));
  for (guint i = 0; i < n; ++i) {
    // Each fetched row is adopted, so it is released after being read.
    auto row = adoptGRef(static_cast<RowModel*>(g_list_model_get_item(G_LIST_MODEL(model), i)));
    // The first value is adopted as well.
    auto v = adoptGRef(tarvex_providers_contracts_row_model_get_value_at(row.get(), 0));
    out.push_back(
        {value_text(v.get()), int(tarvex_providers_contracts_row_model_get_version(row.get()))});
  }
  // Rows in the order the patched model holds them.
  return out;
}

// Source ids are 1, 2 and 4; the target has 3, 2 and 1, in another order.
TEST_F(PatcherTest, KeyedRowsGiveInsertsUpdatesAndDeletes) {
  // The same keys on both sides, so rows are matched by id.
  auto source = data({"id", "name"}, {{"1", "a"}, {"2", "b"}, {"4", "d"}}, {"id"});
  // The target holds the rows in another order, one changed, one extra.
  auto target = data({"id", "name"}, {{"3", "c"}, {"2", "B"}, {"1", "a"}}, {"id"});
  // Receives the patched table, owned by the test.
  TableModel* patched = nullptr;
  // Differing rows make the table differ (8).
  ASSERT_EQ(tarvex_brevane_transform_patcher_diff_data_table(patcher_.get(), source.get(),
                                                             target.get(), &patched),
            8);
  // Releases the patched table at scope end.
  auto owned = adoptGRef(patched);
  // Reads the codes of the rows the patched model holds.
  auto rows = rows_of(patched);
  // Equal row 1 is left out; three rows remain.
  ASSERT_EQ(rows.size(), 3u);
  // Row 2 comes first, changed (8) since b differs from B.
  EXPECT_EQ(rows[0].first, "2");
  EXPECT_EQ(rows[0].version, 8);
  // Row 4, only in the source, gets 4.
  EXPECT_EQ(rows[1].first, "4");
  EXPECT_EQ(rows[1].version, 4);
  // Row 3, only in the target, gets 2 and comes last.
  EXPECT_EQ(rows[2].first, "3");
  EXPECT_EQ(rows[2].version, 2);
  // The patched model keeps the KEYS data.
  const char* const* keys =
      static_cast<const char* const*>(g_object_get_data(G_OBJECT(patched), "KEYS"));
  // The keys were carried over, not lost.
  ASSERT_NE(keys, nullptr);
  // The first key is still id.
  EXPECT_STREQ(keys[0], "id");
}

// Shorter targets, longer targets, rows with fewer values: no error.
TEST_F(PatcherTest, UnkeyedRowsByPositionAreBoundsChecked) {
  // One case: source and target rows and the codes the patched rows should carry in order.
  struct Case {
    std::vector<std::vector<const char*>> source, target;
    // An empty list means no differing rows.
    std::vector<int> versions;
  };
  // Two source rows against none give 4 each; an extra target row gives 2; a row with one value
  // against two gives 8; NULL against empty text gives 8; NULL against NULL is equal.
  const Case cases[] = {
      {{{"1", "a"}, {"2", "b"}}, {}, {4, 4}},
      {{{"1", "a"}}, {{"1", "a"}, {"2", "b"}}, {2}},
      {{{"1", "a"}}, {{"1"}}, {8}},
      {{{"1", nullptr}}, {{"1", ""}}, {8}},
      {{{"1", nullptr}}, {{"1", nullptr}}, {}},
  };
  // Each case builds fresh tables with the same two columns.
  for (const auto& c : cases) {
    // No keys, so rows pair by position.
    auto source = data({"id", "name"}, c.source);
    auto target = data({"id", "name"}, c.target);
    // Stays null when the tables are equal.
    TableModel* patched = nullptr;
    // No case may fail or read past a shorter side.
    gint code = tarvex_brevane_transform_patcher_diff_data_table(patcher_.get(), source.get(),
                                                                 target.get(), &patched);
    // Adopting a null patched table is harmless.
    auto owned = adoptGRef(patched);
    // 1 when no row differs, else 8.
    EXPECT_EQ(code, c.versions.empty() ? 1 : 8);
    // Codes of the patched rows, in order.
    std::vector<int> seen;
    // With no difference the call leaves patched null, so it is read only when set.
    if (patched)
      for (auto& r : rows_of(patched)) seen.push_back(r.version);
    // Compares the codes seen with the case's list.
    EXPECT_EQ(seen, c.versions);
  }
}

// Builds a lone row from cells the same way data does, a null cell becoming a null value.
GRef<RowModel> row_of_cells(const std::vector<const char*>& cells) {
  // A new row whose value list is filled in place.
  auto row = adoptGRef(tarvex_providers_contracts_row_model_new());
  GeeArrayList* values = tarvex_providers_contracts_row_model_get_values(row.get());
  // A row may hold any number of values.
  for (const char* cell : cells) {
    GRef<GObject> v = cell ? adoptGRef(G_OBJECT(tarvex_providers_contracts_value_string_new(cell)))
                           : adoptGRef(G_OBJECT(tarvex_providers_contracts_value_null_new()));
    gee_abstract_collection_add(GEE_ABSTRACT_COLLECTION(values), v.get());
  }
  // The caller owns the row.
  return row;
}

// Two rows differ where one has a value the other lacks, whichever side is
// the longer and whatever the extra value holds (a text, an empty text,
// NULL): a row, a table matched by key or by position, and a data set all
// say so.
TEST_F(PatcherTest, RowsOfDifferentLengthsDiffer) {
  // Cells of the two rows, and whether they should differ.
  struct Case {
    std::vector<const char*> source, target;
    // Expected outcome of the comparison.
    bool differ;
  };
  // Any extra value on one side, even empty text or NULL, makes the rows differ; only rows of
  // equal length with equal values, NULL included, are equal.
  const Case cases[] = {
      {{"1", "a"}, {"1", "a", "x"}, true},
      {{"1", "a", "x"}, {"1", "a"}, true},
      {{"1", "a"}, {"1", "a", ""}, true},
      {{"1", "a", ""}, {"1", "a"}, true},
      {{"1", "a"}, {"1", "a", nullptr}, true},
      {{"1", "a", nullptr}, {"1", "a"}, true},
      {{"1"}, {"1", "a"}, true},
      {{"1", "a"}, {"1", "a"}, false},
      {{"1", "a", nullptr}, {"1", "a", nullptr}, false},
  };
  // Each case is checked on a row, on two tables and on two data sets.
  for (const Case& c : cases) {
    // The trace shows the two row lengths, as the cells alone may look alike.
    SCOPED_TRACE(testing::PrintToString(c.source.size()) + " against " +
                 testing::PrintToString(c.target.size()));
    // The same cells go to both sides of the row comparison.
    auto source = row_of_cells(c.source);
    auto target = row_of_cells(c.target);
    // Stays null when the rows are equal.
    RowModel* patched = nullptr;
    // Compares the two rows directly.
    gint code = tarvex_brevane_transform_patcher_diff_data_row(patcher_.get(), source.get(),
                                                               target.get(), &patched);
    // Adopting a null patched row is harmless.
    auto owned = adoptGRef(patched);
    EXPECT_EQ(code, c.differ ? 8 : 1);
    // A patched row exists exactly when the rows differ.
    EXPECT_EQ(patched != nullptr, c.differ);

    // The same rows as the one row of two tables, keyed and not keyed.
    for (bool keyed : {false, true}) {
      // Names the matching mode on failure.
      SCOPED_TRACE(keyed ? "keyed" : "by position");
      // Empty keys mean rows are matched by position.
      std::vector<const char*> keys;
      if (keyed) keys = {"id"};
      // Three columns are declared even when a row holds fewer values.
      auto st = data({"id", "name", "extra"}, {c.source}, keys);
      auto tt = data({"id", "name", "extra"}, {c.target}, keys);
      // Stays null when the tables are equal.
      TableModel* table = nullptr;
      // Compares the two single-row tables.
      code = tarvex_brevane_transform_patcher_diff_data_table(patcher_.get(), st.get(), tt.get(),
                                                              &table);
      // Adopting a null patched table is harmless.
      auto owned_table = adoptGRef(table);
      // The table differs exactly when the row does.
      EXPECT_EQ(code, c.differ ? 8 : 1);
      std::vector<int> seen;
      // A patched table is read only when one was written.
      if (table)
        for (auto& r : rows_of(table)) seen.push_back(r.version);
      // A differing pair shows as one changed row (8), an equal pair as no rows.
      EXPECT_EQ(seen, c.differ ? std::vector<int>{8} : std::vector<int>{});

      // Each data set holds just one of the tables above.
      auto source_set = adoptGRef(tarvex_providers_contracts_data_set_model_new());
      auto target_set = adoptGRef(tarvex_providers_contracts_data_set_model_new());
      gee_abstract_collection_add(
          GEE_ABSTRACT_COLLECTION(
              tarvex_providers_contracts_data_set_model_get_tables(source_set.get())),
          st.get());
      gee_abstract_collection_add(
          GEE_ABSTRACT_COLLECTION(
              tarvex_providers_contracts_data_set_model_get_tables(target_set.get())),
          tt.get());
      // Receives the patched data set, owned by the test.
      TarvexProvidersContractsDataSetModel* set = nullptr;
      // The set differs exactly when its one table does.
      code = tarvex_brevane_transform_patcher_diff_data_set(patcher_.get(), source_set.get(),
                                                            target_set.get(), &set);
      // Adopting a null patched set is harmless.
      auto owned_set = adoptGRef(set);
      // Same result as the row and table comparisons.
      EXPECT_EQ(code, c.differ ? 8 : 1);
    }
  }
}

// Source holds two equal one-row tables, the target only one matching the first.
TEST_F(PatcherTest, DataSetWithFewerTargetTables) {
  auto source = adoptGRef(tarvex_providers_contracts_data_set_model_new());
  auto target = adoptGRef(tarvex_providers_contracts_data_set_model_new());
  // Two tables with the same single row.
  auto t1 = data({"id"}, {{"1"}});
  auto t2 = data({"id"}, {{"1"}});
  gee_abstract_collection_add(
      GEE_ABSTRACT_COLLECTION(tarvex_providers_contracts_data_set_model_get_tables(source.get())),
      t1.get());
  gee_abstract_collection_add(
      GEE_ABSTRACT_COLLECTION(tarvex_providers_contracts_data_set_model_get_tables(source.get())),
      t2.get());
  // Equal to the source's first table.
  auto same = data({"id"}, {{"1"}});
  gee_abstract_collection_add(
      GEE_ABSTRACT_COLLECTION(tarvex_providers_contracts_data_set_model_get_tables(target.get())),
      same.get());
  // Receives the patched data set, owned by the test.
  TarvexProvidersContractsDataSetModel* patched = nullptr;
  // The extra source table makes the set differ.
  ASSERT_EQ(tarvex_brevane_transform_patcher_diff_data_set(patcher_.get(), source.get(),
                                                           target.get(), &patched),
            8);
  // Releases the patched set at scope end.
  auto owned = adoptGRef(patched);
  // Only the unmatched table is in the patched set; the equal pair is left out.
  auto tables = items<TableModel>(tarvex_providers_contracts_data_set_model_get_tables(patched));
  // One table in the patched set.
  ASSERT_EQ(tables.size(), 1u);
  // The unmatched table's row is marked 4, as a source-only row in the keyed test was.
  EXPECT_EQ(rows_of(tables[0].get())[0].version, 4);

  // A set against itself is equal, and a null out pointer is accepted.
  EXPECT_EQ(tarvex_brevane_transform_patcher_diff_data_set(patcher_.get(), target.get(),
                                                           target.get(), nullptr),
            1);
}

}  // namespace
}  // namespace tarvex::test
