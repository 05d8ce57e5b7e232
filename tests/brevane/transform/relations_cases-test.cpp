// The relations of a run's tables, case by case: which key tells a table's
// rows apart whatever the keys are named, which foreign keys refer to
// their own table, and the catalog's rows of keys that share a name on
// different tables.
#include "brevane/transform/relations-private.h"

#include "tests/brevane/transform/transform-test.h"

namespace tarvex::test::transform {
namespace {

namespace rel = tarvex::transform::relations;
using rel::ForeignKey;
using rel::RowAction;
using rel::TableName;
using rel::UniqueKey;

// Each helper table lives in schema dbo, so dbo("t") and {"hr", "t"} name different tables in the
// self-reference test.
TableName dbo(const std::string& name) {
  return {"dbo", name};
}

// Builds a unique key on dbo.`table`. Its columns default to the single column "c", and passing {}
// gives a key without columns, which row_key must pass over.
UniqueKey unique(const std::string& name, const std::string& table, bool primary, bool nullable,
                 std::vector<std::string> columns = {"c"}) {
  UniqueKey key;
  key.name = name;
  key.table = dbo(table);
  key.columns = std::move(columns);
  key.primary = primary;
  key.nullable = nullable;
  return key;
}

// Builds a one-column foreign key from dbo.`child`.parent_id to dbo.`parent`.id. Only the name and
// the enabled flag vary, so the tests tell keys apart by name.
ForeignKey foreign(const std::string& name, const std::string& child, const std::string& parent,
                   bool enabled = true) {
  ForeignKey key;
  key.name = name;
  key.table = dbo(child);
  key.columns = {"parent_id"};
  key.referenced = dbo(parent);
  key.referenced_columns = {"id"};
  key.enabled = enabled;
  return key;
}

// Builds Relations straight from in-memory facts, so row_key and self_references are checked
// without any server.
rel::Relations relations_of(std::vector<ForeignKey> keys, std::vector<UniqueKey> uniques = {}) {
  contracts::RelationFacts facts;
  facts.foreign_keys = std::move(keys);
  facts.unique_keys = std::move(uniques);
  return rel::Relations(std::move(facts));
}

// The primary key wins whatever its name and place; otherwise the unique
// key without NULLs first by name; keys of other tables and keys without
// columns count for nothing.
TEST(RelationsRowKey, ThePrimaryKeyWhateverItsNameThenUniqueKeysByName) {
  // `what` labels a failing case in the message. An empty `expected` means the table has no row
  // key at all.
  struct Case {
    const char* what;
    std::vector<UniqueKey> keys;
    std::string expected;
  } cases[] = {
      {"a primary key named after a unique key",
       {unique("AK_t", "t", false, false), unique("PK_t", "t", true, false)},
       "PK_t"},
      {"a primary key named after two unique keys",
       {unique("B", "t", false, false), unique("A", "t", false, false),
        unique("Z_pk", "t", true, false)},
       "Z_pk"},
      {"a primary key before a unique key named first",
       {unique("Z_pk", "t", true, false), unique("A", "t", false, false)},
       "Z_pk"},
      {"unique keys: the first by name, the later one given first",
       {unique("UQ_b", "t", false, false), unique("UQ_a", "t", false, false),
        unique("UQ_c", "t", false, false)},
       "UQ_a"},
      {"a unique key taking NULL named first",
       {unique("UQ_a", "t", false, true), unique("UQ_b", "t", false, false)},
       "UQ_b"},
      {"a key of another table named first",
       {unique("PK_other", "other", true, false), unique("UQ_t", "t", false, false)},
       "UQ_t"},
      {"a key without columns", {unique("PK_t", "t", true, false, {})}, ""},
      {"a key without columns before one with",
       {unique("PK_t", "t", true, false, {}), unique("UQ_t", "t", false, false)},
       "UQ_t"},
  };
  // Each case gets fresh Relations, and a null key is mapped to "" so that one EXPECT covers both
  // outcomes. For example, UQ_b, UQ_a, UQ_c must give UQ_a, the second key given.
  for (const auto& c : cases) {
    const auto relations = relations_of({}, c.keys);
    const UniqueKey* key = relations.row_key(dbo("t"));
    EXPECT_EQ(key ? key->name : "", c.expected) << c.what;
  }
}

TEST(RelationsSelfReferences, EnabledKeysFromATableToItself) {
  // Two keys from t to t are enabled and one is disabled. FK_t_u and FK_u_t cross between t and u,
  // and FK_u_u refers to u itself.
  const auto relations =
      relations_of({foreign("FK_t_boss", "t", "t"), foreign("FK_t_old", "t", "t", false),
                    foreign("FK_t_u", "t", "u"), foreign("FK_u_t", "u", "t"),
                    foreign("FK_t_mentor", "t", "t"), foreign("FK_u_u", "u", "u")});
  std::vector<std::string> names;
  for (const ForeignKey* key : relations.self_references(dbo("t"))) names.push_back(key->name);
  // FK_t_old is left out for being disabled, and the crossing keys are left out because child and
  // parent differ. The two kept keys come back in the order they were given.
  EXPECT_EQ(names, (std::vector<std::string>{"FK_t_boss", "FK_t_mentor"}));
  names.clear();
  for (const ForeignKey* key : relations.self_references(dbo("u"))) names.push_back(key->name);
  EXPECT_EQ(names, (std::vector<std::string>{"FK_u_u"}));
  // A table with no keys at all gives an empty list, not a failure.
  EXPECT_TRUE(relations.self_references(dbo("v")).empty());
  // The same name in another schema is another table.
  EXPECT_TRUE(relations.self_references({"hr", "t"}).empty());
}

// Reads relations over the target connection from catalog rows scripted on the target server.
class RelationsReadTest : public TransformTest {
 protected:
  using IStatement = TarvexBrevaneContractsDatabaseIStatement;

  // Opens a statement on the target and reads the relations of `tables`. It returns the optional
  // exactly as read produced it.
  std::optional<rel::Relations> read(const std::vector<TableName>& tables) {
    auto statement =
        GRef<IStatement>::adopt(tarvex_brevane_contracts_database_iconnection_statement(target()));
    GError* error = nullptr;
    auto out = rel::Relations::read(target(), statement.get(), tables, &error);
    // The message is only streamed when the expectation fails, that is, when error is set.
    // Clearing it afterwards keeps one failed read from leaking into the next.
    EXPECT_EQ(error, nullptr) << error->message;
    g_clear_error(&error);
    return out;
  }
};

// Keys of one name on two tables are two keys; a key's NULL-taking column
// may come after others; a key's actions are its own, not its
// neighbour's.
TEST_F(RelationsReadTest, KeysOfOneNameOnTwoTablesAreTwoKeys) {
  // Catalog rows come one per key column. The two FK_parent rows of dbo.b, with column ordinals 1
  // and 2, must fold into one two-column key. FK_parent on a, b and hr.c must stay three separate
  // keys.
  script_relations(target_server_, "a")
      .row(foreign_key_row("FK_parent", "a", "p_id", 1, "p", "id", 1))
      .row(foreign_key_row("FK_parent", "b", "p_id", 1, "p", "id", 0, true))
      .row(foreign_key_row("FK_parent", "b", "p_ref", 2, "p", "ref", 0, true))
      .row(foreign_key_row("FK_parent", "c", "p_id", 1, "p", "id", 2, false, "hr"))
      .row(unique_key_row("PK", "a", "id", 1, true))
      .row(unique_key_row("PK", "b", "id", 1, true))
      .row(unique_key_row("PK", "b", "part", 2, true))
      .row(unique_key_row("UQ", "c", "x", 1, false))
      .row(unique_key_row("UQ", "c", "y", 2, false, true))
      .row(unique_key_row("UQ", "c", "z", 3, false));
  // Only dbo.a and dbo.b are asked for, yet the expectations below also find the keys of hr.c and
  // dbo.c in the result.
  const auto relations = read({dbo("a"), dbo("b")});
  ASSERT_TRUE(relations);

  const auto& keys = relations->foreign_keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].table.text(), "dbo.a");
  EXPECT_EQ(keys[0].columns, (std::vector<std::string>{"p_id"}));
  EXPECT_EQ(keys[0].on_delete, RowAction::cascade);
  EXPECT_TRUE(keys[0].enabled);
  EXPECT_EQ(keys[1].table.text(), "dbo.b");
  // The columns and the referenced columns of the folded key keep their ordinal order.
  EXPECT_EQ(keys[1].columns, (std::vector<std::string>{"p_id", "p_ref"}));
  EXPECT_EQ(keys[1].referenced_columns, (std::vector<std::string>{"id", "ref"}));
  EXPECT_EQ(keys[1].on_delete, RowAction::no_action);
  EXPECT_FALSE(keys[1].enabled);
  EXPECT_EQ(keys[2].table.text(), "hr.c");
  EXPECT_EQ(keys[2].on_delete, RowAction::set_null);
  EXPECT_EQ(keys[2].on_update, RowAction::no_action);

  // The six unique-key rows give three keys: a one-column PK on a, a two-column PK on b and a
  // three-column UQ on c.
  const auto& uniques = relations->unique_keys();
  ASSERT_EQ(uniques.size(), 3u);
  EXPECT_EQ(uniques[0].columns, (std::vector<std::string>{"id"}));
  EXPECT_EQ(uniques[1].columns, (std::vector<std::string>{"id", "part"}));
  EXPECT_TRUE(uniques[1].primary);
  EXPECT_FALSE(uniques[1].nullable);
  EXPECT_EQ(uniques[2].columns, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_FALSE(uniques[2].primary);
  // UQ on c takes NULL because of y, its second of three columns. A NULL-taking column anywhere in
  // the key marks the whole key as nullable.
  EXPECT_TRUE(uniques[2].nullable);
  ASSERT_NE(relations->row_key(dbo("b")), nullptr);
  // dbo.b's row key is its two-column primary key, not a one-column key of the same name on
  // another table.
  EXPECT_EQ(relations->row_key(dbo("b"))->columns, (std::vector<std::string>{"id", "part"}));
  // c's only key is not primary and takes NULL, so it has no row key.
  EXPECT_EQ(relations->row_key(dbo("c")), nullptr);
}

// A table of no relations reads as none; an empty run sends nothing.
TEST_F(RelationsReadTest, NoRelationsAndNoTables) {
  // Scripted with no rows, so the table reads as having no keys.
  script_relations(target_server_, "lonely");
  const auto none = read({dbo("lonely")});
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->foreign_keys().empty());
  EXPECT_TRUE(none->unique_keys().empty());
  EXPECT_EQ(none->row_key(dbo("lonely")), nullptr);

  // Counts the batches the target has received so far, so that the empty read below can be shown
  // to send nothing.
  const size_t before = received(target_server_, target_mark_).size();
  const auto empty = read({});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->foreign_keys().empty());
  // An equal count means read({}) returned empty relations without sending a single batch.
  EXPECT_EQ(received(target_server_, target_mark_).size(), before);
}

}  // namespace
}  // namespace tarvex::test::transform
