// The relations of a run's tables: one catalog read of their foreign keys
// and unique keys, the key rows are told apart by, tables parents first
// with the cycles among them, rows of a self-referencing table parents
// first, and the tables outside a run that a delete would change.
#include "brevane/transform/relations-private.h"

#include "tests/brevane/database/sqlserver/builder-test.h"
#include "tests/brevane/transform/transform-test.h"

namespace tarvex::test::transform {
namespace {

namespace rel = tarvex::transform::relations;
using rel::ForeignKey;
using rel::RowAction;
using rel::TableName;
using rel::UniqueKey;

// Every table these tests build sits in schema dbo, so a name alone is enough to compare
// relations.
TableName dbo(const std::string& name) {
  return {"dbo", name};
}

// Builds a one-column key from the child to the parent's id. For example, fk("FK_shop_city",
// "shop", "city") links dbo.shop(city_id) to dbo.city(id). on_update is never set here and keeps
// the ForeignKey default.
ForeignKey fk(const std::string& name, const std::string& child, const std::string& parent,
              RowAction on_delete = RowAction::no_action, bool enabled = true) {
  ForeignKey key;
  key.name = name;
  key.table = dbo(child);
  key.columns = {parent + "_id"};
  key.referenced = dbo(parent);
  key.referenced_columns = {"id"};
  key.on_delete = on_delete;
  key.enabled = enabled;
  return key;
}

// Builds Relations straight from facts, with no server and no catalog read, so the ordering and
// key tests below run without TDS.
rel::Relations relations_of(std::vector<ForeignKey> keys, std::vector<UniqueKey> uniques = {}) {
  contracts::RelationFacts facts;
  facts.foreign_keys = std::move(keys);
  facts.unique_keys = std::move(uniques);
  return rel::Relations(std::move(facts));
}

// Turns table names into their text form ("dbo.a") so that whole orders compare as one vector and
// print readably on failure.
std::vector<std::string> texts(const std::vector<TableName>& tables) {
  std::vector<std::string> out;
  for (const auto& table : tables) out.push_back(table.text());
  return out;
}

// Reads against the fixture's target server and keeps the statement used for the read alive in the
// fixture.
class RelationsTest : public TransformTest {
 protected:
  using IStatement = TarvexBrevaneContractsDatabaseIStatement;

  // Adopts a fresh statement from the target connection. Assigning statement_ drops any earlier
  // one, so only the latest statement stays referenced.
  IStatement* target_statement() {
    statement_ =
        GRef<IStatement>::adopt(tarvex_brevane_contracts_database_iconnection_statement(target()));
    return statement_.get();
  }

  // Holds the reference to the statement handed to Relations::read, so the statement outlives that
  // call.
  GRef<IStatement> statement_;
};

// One query for every table of the run, and the keys read from its rows:
// a two-column foreign key in its column order, the actions, a disabled
// key, a primary key, and unique keys (one taking NULL).
TEST_F(RelationsTest, OneReadGivesEveryKeyOfTheRun) {
  // Two rows share FK_city_region and carry ordinals 1 and 2, and are expected to merge into one
  // two-column key. The trailing fields are the delete action, the update action, a disabled flag,
  // a primary flag and a nullable flag, as the assertions below read them. FK_staff_city has 1, 2,
  // 1 and reads as cascade, set_null, disabled. FK_shop_city has 2, 3, 0 and reads as set_null,
  // set_default, enabled.
  script_relations(target_server_, "city")
      .row({"F", "FK_city_region", "dbo", "city", "region_code", "1", "dbo", "region", "code", "0",
            "0", "0", "0", "0"})
      .row({"F", "FK_city_region", "dbo", "city", "region_land", "2", "dbo", "region", "land", "0",
            "0", "0", "0", "0"})
      .row({"F", "FK_staff_city", "hr", "staff", "city_id", "1", "dbo", "city", "id", "1", "2", "1",
            "0", "0"})
      .row({"F", "FK_shop_city", "dbo", "shop", "city_id", "1", "dbo", "city", "id", "2", "3", "0",
            "0", "0"})
      .row({"K", "PK_city", "dbo", "city", "id", "1", std::nullopt, std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, "0", "1", "0"})
      .row({"K", "UQ_region", "dbo", "region", "code", "1", std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, "0", "0", "0"})
      .row({"K", "UQ_region", "dbo", "region", "land", "2", std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, "0", "0", "1"});
  GError* error = nullptr;
  // Both run tables go into one request, and a null result together with a set GError is the
  // failure path.
  const auto read =
      rel::Relations::read(target(), target_statement(), {dbo("city"), dbo("region")}, &error);
  ASSERT_EQ(error, nullptr) << error->message;
  ASSERT_TRUE(read);
  // Exactly one batch since the mark proves that the keys of every table came from a single round
  // trip.
  const auto sent = received(target_server_, target_mark_);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("OBJECT_ID(N'[dbo].[region]')"), std::string::npos) << sent[0];
  expect_valid_tsql(sent[0], "relations query");

  // The three keys come back in the order of their rows, with the two FK_city_region rows folded
  // into the first.
  const auto& keys = read->foreign_keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].name, "FK_city_region");
  EXPECT_EQ(keys[0].table.text(), "dbo.city");
  EXPECT_EQ(keys[0].columns, (std::vector<std::string>{"region_code", "region_land"}));
  EXPECT_EQ(keys[0].referenced.text(), "dbo.region");
  EXPECT_EQ(keys[0].referenced_columns, (std::vector<std::string>{"code", "land"}));
  EXPECT_EQ(keys[0].on_delete, RowAction::no_action);
  EXPECT_TRUE(keys[0].enabled);
  EXPECT_EQ(keys[1].table.text(), "hr.staff");
  EXPECT_EQ(keys[1].on_delete, RowAction::cascade);
  EXPECT_EQ(keys[1].on_update, RowAction::set_null);
  EXPECT_FALSE(keys[1].enabled);
  EXPECT_EQ(keys[2].on_delete, RowAction::set_null);
  EXPECT_EQ(keys[2].on_update, RowAction::set_default);

  // Only UQ_region's land row is flagged nullable, yet the whole key counts as nullable. A single
  // column that takes NULL is enough.
  const auto& uniques = read->unique_keys();
  ASSERT_EQ(uniques.size(), 2u);
  EXPECT_TRUE(uniques[0].primary);
  EXPECT_FALSE(uniques[0].nullable);
  EXPECT_EQ(uniques[1].columns, (std::vector<std::string>{"code", "land"}));
  EXPECT_TRUE(uniques[1].nullable);
  // city has a primary key, which becomes its row key.
  ASSERT_TRUE(read->row_key(dbo("city")));
  EXPECT_EQ(read->row_key(dbo("city"))->name, "PK_city");
  // A unique key that takes NULL tells no rows apart.
  EXPECT_EQ(read->row_key(dbo("region")), nullptr);
  // The disabled key is no relation; the enabled outside one is.
  const auto outside = read->outside_actions(dbo("city"), {dbo("city"), dbo("region")});
  // FK_staff_city also points at city from outside the run but is disabled. That leaves
  // FK_shop_city as the one outside action.
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_EQ(outside[0]->name, "FK_shop_city");
}

// Server error 229 answers the catalog query, so read must return nothing and put the server's own
// text into the GError.
TEST_F(RelationsTest, AFailedReadIsAnError) {
  script_relations(target_server_, "t")
      .error(229, 14, "The SELECT permission was denied on the object.");
  GError* error = nullptr;
  const auto read = rel::Relations::read(target(), target_statement(), {dbo("t")}, &error);
  EXPECT_FALSE(read);
  ASSERT_NE(error, nullptr);
  EXPECT_NE(std::string(error->message).find("SELECT permission was denied"), std::string::npos)
      << error->message;
  g_clear_error(&error);
}

// Case 1: the primary key wins even when listed second. Case 2: with no primary key, UQ_b beats
// UQ_c although listed after it, so the choice follows name order, not list order. Case 3: a
// nullable key is skipped. Cases 4 and 5: nothing qualifies and the result is nullptr.
TEST(RelationsKeys, ThePrimaryKeyElseTheFirstUniqueKeyWithoutNulls) {
  auto unique = [](const std::string& name, bool primary, bool nullable) {
    UniqueKey key;
    key.name = name;
    key.table = dbo("t");
    key.columns = {name};
    key.primary = primary;
    key.nullable = nullable;
    return key;
  };
  struct Case {
    std::vector<UniqueKey> keys;
    std::string expected;
  } cases[] = {
      {{unique("UQ_a", false, false), unique("PK_t", true, false)}, "PK_t"},
      {{unique("UQ_c", false, false), unique("UQ_b", false, false)}, "UQ_b"},
      {{unique("UQ_a", false, true), unique("UQ_b", false, false)}, "UQ_b"},
      {{unique("UQ_a", false, true)}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    const auto relations = relations_of({}, c.keys);
    const UniqueKey* key = relations.row_key(dbo("t"));
    EXPECT_EQ(key ? key->name : "", c.expected);
    // A table with no keys at all never gets a row key.
    EXPECT_EQ(relations.row_key(dbo("other")), nullptr);
  }
}

TEST(RelationsOrder, ParentsBeforeTheirChildrenOtherwiseByName) {
  // region <- city <- shop; country <- region; a free table; a self
  // reference, a disabled key and a key from outside the run count for
  // nothing.
  const auto relations = relations_of(
      {fk("FK_shop_city", "shop", "city"), fk("FK_city_region", "city", "region"),
       fk("FK_region_country", "region", "country"), fk("FK_city_city", "city", "city"),
       fk("FK_country_shop", "country", "shop", RowAction::no_action, false),
       fk("FK_zoo_shop", "zoo", "shop"), fk("FK_a_zoo", "a", "zoo")});
  // a, country and free start with no parent inside the run, because zoo is outside it and
  // FK_country_shop is disabled. They come first in name order, then region, city and shop follow
  // their parents. children_first is the exact reverse.
  const auto order = relations.parents_first(
      {dbo("shop"), dbo("city"), dbo("region"), dbo("country"), dbo("a"), dbo("free")});
  EXPECT_EQ(texts(order.tables), (std::vector<std::string>{"dbo.a", "dbo.country", "dbo.free",
                                                           "dbo.region", "dbo.city", "dbo.shop"}));
  EXPECT_TRUE(order.cycles.empty());
  EXPECT_EQ(texts(order.children_first()),
            (std::vector<std::string>{"dbo.shop", "dbo.city", "dbo.region", "dbo.free",
                                      "dbo.country", "dbo.a"}));
}

TEST(RelationsOrder, ACycleIsReportedWithItsTablesAndKeys) {
  // a <-> b refer to each other; c refers to a; d is free.
  const auto relations =
      relations_of({fk("FK_a_b", "a", "b"), fk("FK_b_a", "b", "a"), fk("FK_c_a", "c", "a")});
  // The cycle's tables still appear in tables. cycles names them once, along with each key that
  // closes the loop.
  const auto order = relations.parents_first({dbo("d"), dbo("c"), dbo("b"), dbo("a")});
  EXPECT_EQ(texts(order.tables), (std::vector<std::string>{"dbo.a", "dbo.b", "dbo.c", "dbo.d"}));
  ASSERT_EQ(order.cycles.size(), 1u);
  EXPECT_EQ(texts(order.cycles[0].tables), (std::vector<std::string>{"dbo.a", "dbo.b"}));
  EXPECT_EQ(order.cycles[0].text(),
            "dbo.a, dbo.b (FK_a_b: dbo.a -> dbo.b; FK_b_a: dbo.b -> dbo.a)");
  // Without b in the run there is no cycle.
  EXPECT_TRUE(relations.parents_first({dbo("a"), dbo("c")}).cycles.empty());
}

TEST(RelationsOutside, OnlyActionsOfTablesOutsideTheRun) {
  // Only dept's children count: team is in the run, FK_old_dept is disabled, FK_memo_dept takes no
  // action, and FK_x_other points elsewhere. The expected names are in name order, not in the
  // order given.
  const auto relations = relations_of({fk("FK_staff_dept", "staff", "dept", RowAction::cascade),
                                       fk("FK_desk_dept", "desk", "dept", RowAction::set_null),
                                       fk("FK_car_dept", "car", "dept", RowAction::set_default),
                                       fk("FK_memo_dept", "memo", "dept", RowAction::no_action),
                                       fk("FK_old_dept", "old", "dept", RowAction::cascade, false),
                                       fk("FK_team_dept", "team", "dept", RowAction::cascade),
                                       fk("FK_x_other", "x", "other", RowAction::cascade)});
  // Passing true asks about updates. fk never sets on_update, so none of these keys acts on an
  // update.
  std::vector<std::string> names;
  for (const ForeignKey* key : relations.outside_actions(dbo("dept"), {dbo("dept"), dbo("team")}))
    names.push_back(key->name);
  EXPECT_EQ(names, (std::vector<std::string>{"FK_car_dept", "FK_desk_dept", "FK_staff_dept"}));
  // Updates: no key here acts on them.
  EXPECT_TRUE(relations.outside_actions(dbo("dept"), {dbo("dept")}, true).empty());
}

// Rows of a self-referencing table (id, boss): parents before children.
TEST(RelationsRows, ParentsFirstKeepingTheirOwnOrderOtherwise) {
  // A row is its key values and its reference values; a nullopt boss means the row refers to no
  // parent.
  auto row = [](const std::string& id, std::optional<std::string> boss) {
    return rel::RowLinks{{id}, {std::move(boss)}};
  };
  // A row that refers to itself, or to a key absent from the rows, waits for nothing. In the last
  // case rows 0 and 1 refer to each other and row 2 hangs below them, so all three are cyclic.
  // Free row 3 leads, and the cyclic rows follow in their own order.
  struct Case {
    const char* what;
    std::vector<rel::RowLinks> rows;
    std::vector<size_t> order, cyclic;
  } cases[] = {
      {"a chain backwards", {row("3", "2"), row("2", "1"), row("1", std::nullopt)}, {2, 1, 0}, {}},
      {"already in order", {row("1", std::nullopt), row("2", "1"), row("3", "1")}, {0, 1, 2}, {}},
      {"a row of its own", {row("1", "1"), row("2", "1")}, {0, 1}, {}},
      {"a parent not among the rows", {row("5", "9"), row("4", std::nullopt)}, {0, 1}, {}},
      {"a cycle and a row below it",
       {row("1", "2"), row("2", "1"), row("3", "1"), row("4", std::nullopt)},
       {3, 0, 1, 2},
       {0, 1, 2}},
  };
  for (const auto& c : cases) {
    const auto order = rel::parents_first_rows(c.rows);
    EXPECT_EQ(order.rows, c.order) << c.what;
    EXPECT_EQ(order.cyclic, c.cyclic) << c.what;
  }
  // Two references: a row waits for both.
  const auto two = rel::parents_first_rows({{{"c", "z"}, {"a", "y"}},
                                            {{"a", "x"}, {std::nullopt, std::nullopt}},
                                            {{"b", "y"}, {std::nullopt, "x"}}});
  // Reference column k is matched against key column k. Row 0's a finds row 1 and its y finds row
  // 2. Row 2's x finds row 1, and row 1 refers to nothing. That gives 1, 2, 0.
  EXPECT_EQ(two.rows, (std::vector<size_t>{1, 2, 0}));
}

}  // namespace
}  // namespace tarvex::test::transform
