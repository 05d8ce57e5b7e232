// Column models: constructors and notifying setters.
#include <gtest/gtest.h>

#include <functional>

#include "tests/providers/contracts/models-test.h"
#include "tests/support/log-capture.h"

namespace {

using namespace modeltest;

// Adds nothing to LogCaptureTest, so every test here runs inside its setup and teardown.
class ColumnModelTest : public tarvex::test::LogCaptureTest {};

// Each of the four constructors is read back through all four getters: whatever a constructor is
// not given comes out as an empty name, a null title, UNKNOWN type and size 0.
TEST_F(ColumnModelTest, ConstructorsFillWhatTheyAreGiven) {
  auto plain = adoptGRef(tarvex_providers_contracts_column_model_new());
  auto typed = adoptGRef(tarvex_providers_contracts_column_model_new_with_type(
      TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY));
  auto full = adoptGRef(tarvex_providers_contracts_column_model_new_full(
      "id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64));
  auto sized = adoptGRef(tarvex_providers_contracts_column_model_new_full_size(
      "name", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, 80));
  // Each row pairs a constructed column with the name, type and size its getters must return.
  struct {
    Column* column;
    const char* name;
    DT type;
    gulong size;
  } cases[] = {
      {plain.get(), "", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UNKNOWN, 0},
      {typed.get(), "", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY, 0},
      {full.get(), "id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64, 0},
      {sized.get(), "name", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING, 80},
  };
  for (auto& c : cases) {
    EXPECT_STREQ(tarvex_providers_contracts_column_model_get_name(c.column), c.name);
    // No constructor takes a title, so it stays null rather than becoming an empty string like the
    // name.
    EXPECT_EQ(tarvex_providers_contracts_column_model_get_title(c.column), nullptr);
    EXPECT_EQ(tarvex_providers_contracts_column_model_get_data_type(c.column), c.type);
    EXPECT_EQ(tarvex_providers_contracts_column_model_get_data_size(c.column), c.size);
  }
  EXPECT_STREQ(G_OBJECT_TYPE_NAME(plain.get()), "TarvexProvidersContractsColumnModel");

  // A null column name trips the constructor's precondition, which logs the quoted critical, and
  // the result must be NULL.
  Column* none = nullptr;
  EXPECT_CRITICAL(none = tarvex_providers_contracts_column_model_new_full(
                      nullptr, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32),
                  "column_name != NULL");
  EXPECT_EQ(none, nullptr);
  EXPECT_CRITICAL(none = tarvex_providers_contracts_column_model_new_full_size(
                      nullptr, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, 4),
                  "column_name != NULL");
  EXPECT_EQ(none, nullptr);

  // Also settable at construction.
  auto built = adoptGRef(
      static_cast<Column*>(g_object_new(tarvex_providers_contracts_column_model_get_type(), "name",
                                        "x", "title", "X", "data-size", gulong(9), nullptr)));
  // The gulong(9) cast above is needed because g_object_new reads its varargs at the property's
  // type, so a plain int would be read at the wrong width where long is wider than int.
  EXPECT_STREQ(tarvex_providers_contracts_column_model_get_title(built.get()), "X");
  EXPECT_EQ(tarvex_providers_contracts_column_model_get_data_size(built.get()), 9u);
}

// Writing the value a property already holds must stay silent; only a real change emits notify.
TEST_F(ColumnModelTest, SettersNotifyOnlyOnChange) {
  auto column = adoptGRef(tarvex_providers_contracts_column_model_new_full(
      "id", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32));
  // Counts notify for every property, not just one, so a stray signal from any setter shows up.
  int notes = 0;
  // The unary plus turns the captureless lambda into a plain function pointer, which G_CALLBACK
  // can cast.
  g_signal_connect(column.get(), "notify",
                   G_CALLBACK(+[](GObject*, GParamSpec*, gpointer n) { ++*static_cast<int*>(n); }),
                   &notes);
  tarvex_providers_contracts_column_model_set_title(column.get(), nullptr);
  tarvex_providers_contracts_column_model_set_name(column.get(), "id");
  g_object_set(column.get(), "data-type", TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT32, "data-size",
               gulong(0), nullptr);
  // The null title, name "id", type INT32 and size 0 all equal what the constructor set, so none
  // of the four writes notifies.
  EXPECT_EQ(notes, 0);
  tarvex_providers_contracts_column_model_set_title(column.get(), "Identity");
  // The repeated "Identity" is no change, so the count goes from 0 to 1, not 2.
  tarvex_providers_contracts_column_model_set_title(column.get(), "Identity");
  EXPECT_EQ(notes, 1);
  // An empty title is a change from "Identity", so it notifies: 2.
  tarvex_providers_contracts_column_model_set_title(column.get(), "");
  EXPECT_EQ(notes, 2);
  tarvex_providers_contracts_column_model_set_data_size(column.get(), 4);
  tarvex_providers_contracts_column_model_set_data_type(column.get(),
                                                        TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_INT64);
  // Size 0 to 4 and INT32 to INT64 each notify once: 2 + 2 = 4.
  EXPECT_EQ(notes, 4);
  EXPECT_STREQ(tarvex_providers_contracts_column_model_get_name(column.get()), "id");
  EXPECT_CRITICAL(tarvex_providers_contracts_column_model_set_title(nullptr, "x"), "self != NULL");
}

// Each property set through GObject by its name, at construction or
// after it, reads back as set through its getter and through its name,
// announces itself alone, and leaves every other property as it was.
TEST_F(ColumnModelTest, EveryPropertySetByNameReadsBackAsSet) {
  // One entry for each property: how to make a non-default value, and how to read the same
  // property through its typed getter.
  struct Property {
    const char* name;
    std::function<void(GValue*)> value;         // a value other than the default
    std::function<void(Column*, GValue*)> get;  // the getter's, in a GValue
  };
  const Property properties[] = {
      {"name", [](GValue* v) { g_value_init(v, G_TYPE_STRING), g_value_set_string(v, "amount"); },
       [](Column* c, GValue* v) {
         g_value_init(v, G_TYPE_STRING);
         g_value_set_string(v, tarvex_providers_contracts_column_model_get_name(c));
       }},
      {"title", [](GValue* v) { g_value_init(v, G_TYPE_STRING), g_value_set_string(v, "Amount"); },
       [](Column* c, GValue* v) {
         g_value_init(v, G_TYPE_STRING);
         g_value_set_string(v, tarvex_providers_contracts_column_model_get_title(c));
       }},
      {"data-type",
       [](GValue* v) {
         // The GValue holds the enum's own GType, not G_TYPE_INT, so it matches the pspec that
         // g_param_values_cmp compares with.
         g_value_init(v, tarvex_providers_contracts_data_type_get_type());
         g_value_set_enum(v, TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_MONEY);
       },
       [](Column* c, GValue* v) {
         g_value_init(v, tarvex_providers_contracts_data_type_get_type());
         g_value_set_enum(v, tarvex_providers_contracts_column_model_get_data_type(c));
       }},
      {"data-size", [](GValue* v) { g_value_init(v, G_TYPE_ULONG), g_value_set_ulong(v, 8); },
       [](Column* c, GValue* v) {
         g_value_init(v, G_TYPE_ULONG);
         g_value_set_ulong(v, tarvex_providers_contracts_column_model_get_data_size(c));
       }},
      {"is-identity", [](GValue* v) { g_value_init(v, G_TYPE_BOOLEAN), g_value_set_boolean(v, 1); },
       [](Column* c, GValue* v) {
         g_value_init(v, G_TYPE_BOOLEAN);
         g_value_set_boolean(v, tarvex_providers_contracts_column_model_get_is_identity(c));
       }},
      {"server-written",
       [](GValue* v) { g_value_init(v, G_TYPE_BOOLEAN), g_value_set_boolean(v, 1); },
       [](Column* c, GValue* v) {
         g_value_init(v, G_TYPE_BOOLEAN);
         g_value_set_boolean(v, tarvex_providers_contracts_column_model_get_server_written(c));
       }},
  };
  // The class reference keeps the class alive for listing and finding pspecs; it is released at
  // the end.
  auto* klass = static_cast<GObjectClass*>(
      g_type_class_ref(tarvex_providers_contracts_column_model_get_type()));
  guint count = 0;
  // Only the count is wanted, so the pspec array is freed at once; a property added without a
  // table entry fails the check below.
  g_free(g_object_class_list_properties(klass, &count));
  EXPECT_EQ(count, G_N_ELEMENTS(properties)) << "a property without a case";
  for (const auto& set : properties) {
    SCOPED_TRACE(set.name);
    GValue wanted = G_VALUE_INIT;
    set.value(&wanted);
    // The same value goes two ways: set after construction on plain, and given at construction to
    // built.
    auto plain = adoptGRef(tarvex_providers_contracts_column_model_new());
    const char* names[] = {set.name};
    auto built = adoptGRef(reinterpret_cast<Column*>(g_object_new_with_properties(
        tarvex_providers_contracts_column_model_get_type(), 1, names, &wanted)));
    // Only plain is watched, and exactly one notify for set.name is expected, so a setter that
    // also announces another property fails.
    std::vector<std::string> notified;
    g_signal_connect(plain.get(), "notify",
                     G_CALLBACK(+[](GObject*, GParamSpec* pspec, gpointer seen) {
                       static_cast<std::vector<std::string>*>(seen)->push_back(pspec->name);
                     }),
                     &notified);
    g_object_set_property(G_OBJECT(plain.get()), set.name, &wanted);
    EXPECT_EQ(notified, std::vector<std::string>{set.name});
    // Each against one made the same way without it.
    auto fresh = adoptGRef(tarvex_providers_contracts_column_model_new());
    auto fresh_built = adoptGRef(reinterpret_cast<Column*>(g_object_new_with_properties(
        tarvex_providers_contracts_column_model_get_type(), 0, nullptr, nullptr)));
    for (auto [column, baseline] :
         {std::pair{plain.get(), fresh.get()}, std::pair{built.get(), fresh_built.get()}})
      for (const auto& read : properties) {
        SCOPED_TRACE(read.name);
        GParamSpec* pspec = g_object_class_find_property(klass, read.name);
        ASSERT_NE(pspec, nullptr);
        GValue expected = G_VALUE_INIT, by_name = G_VALUE_INIT, by_getter = G_VALUE_INIT;
        // Comparing the pointers is enough, since read and set both walk the same properties array
        // and the same entry yields the same literal.
        if (read.name == set.name) {
          g_value_init(&expected, G_VALUE_TYPE(&wanted));
          g_value_copy(&wanted, &expected);
        } else {
          read.get(baseline, &expected);
        }
        // g_object_get_property needs the GValue already initialised to the pspec's type.
        g_value_init(&by_name, pspec->value_type);
        g_object_get_property(G_OBJECT(column), read.name, &by_name);
        read.get(column, &by_getter);
        // Zero from g_param_values_cmp means equal under the pspec's own rules; on failure the
        // value's text is printed.
        EXPECT_EQ(g_param_values_cmp(pspec, &by_name, &expected), 0)
            << tarvex::test::take(g_strdup_value_contents(&by_name));
        EXPECT_EQ(g_param_values_cmp(pspec, &by_getter, &expected), 0)
            << tarvex::test::take(g_strdup_value_contents(&by_getter));
        // Unset every iteration so string values are freed before the next property.
        for (GValue* v : {&expected, &by_name, &by_getter}) g_value_unset(v);
      }
    // Released only after both columns have been compared, since wanted also serves as the
    // expected value.
    g_value_unset(&wanted);
  }
  g_type_class_unref(klass);
}

}  // namespace
