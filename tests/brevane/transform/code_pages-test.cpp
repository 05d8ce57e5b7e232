// The transfer of character columns the source sends in the code pages of
// their collations: each value reaches the target as a literal of its
// text; a value whose bytes are no text in its code page stops the table,
// naming its row and column, and nothing stands in for it on the target.
#include "tests/brevane/transform/transform-test.h"
#include "tests/support/tsql-literal.h"

namespace tarvex::test::transform {
namespace {

class CodePageTransferTest : public TransformTest {
 protected:
  // dbo.notes of the source: an id and three texts of three code pages,
  // `rows` as the streamed read gives them.
  void script_notes(const std::vector<tds::Row>& rows) {
    script_schema(source_server_, "dbo", {{"notes", "U "}});
    script_table(source_server_, "dbo", "notes",
                 {{"id", "int"},
                  {"zh", "varchar", 10, 0, 0, true},
                  {"ru", "varchar", 20, 0, 0, true},
                  {"u", "varchar", 40, 0, 0, true}},
                 {"id"});
    auto& read = source_server_.on_pattern("^SELECT (?!.*OFFSET).* FROM \\[dbo\\]\\.\\[notes\\] ")
                     .result({{"id", "int"},
                              {"zh", "varchar(10)", true, "Chinese_PRC_CI_AS"},
                              {"ru", "varchar(20)", true, "Cyrillic_General_CI_AS"},
                              {"u", "varchar(40)", true, "Latin1_General_100_CI_AS_SC_UTF8"}});
    for (const auto& row : rows) read.row(row);
    script_column_facts(target_server_, "notes", false, true)
        .row({"id", "0", "0", "56"})
        .row({"zh", "0", "0", "167"})
        .row({"ru", "0", "0", "167"})
        .row({"u", "0", "0", "167"});
  }
  GRef<TarvexBrevaneTransformTransfer> make() {
    auto map = options({{"schema|dbo|MODE", "true"},
                        {"table|notes|MODE", "true"},
                        {"OPTION|SOURCE|DATABASE", "shop"}});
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
  std::vector<std::string> inserts() {
    std::vector<std::string> out;
    for (const auto& batch : received(target_server_, target_mark_))
      if (batch.find("INSERT INTO") != std::string::npos) out.push_back(batch);
    return out;
  }
};

TEST_F(CodePageTransferTest, TextsOfEveryCodePageArriveAsLiterals) {
  script_notes({{"1", "中文字符串", "Привет", "emoji 😀"}, {"2", "文", "Ёж", "ü"}});
  auto transfer = make();
  auto holder = run_handle(transfer.get());
  auto* progress = progress_of(holder.get());
  EXPECT_EQ(progress->failed, 0) << ::testing::PrintToString(messages_of(progress));
  auto batches = inserts();
  ASSERT_EQ(batches.size(), 1u);
  std::vector<std::string> expected = {"中文字符串", "Привет", "emoji 😀", "文", "Ёж", "ü"};
  EXPECT_EQ(tsql::literals_in(batches[0]), expected) << batches[0];
}

TEST_F(CodePageTransferTest, ABadValueStopsTheTableNamingRowAndColumn) {
  script_notes({{"1", "中文", "Дом", "a"}, {"2", "文", "a\x98z", "b"}, {"3", "字", "Ёж", "c"}});
  auto transfer = make();
  auto holder = run_handle(transfer.get());
  auto* progress = progress_of(holder.get());
  EXPECT_GE(progress->failed, 1);
  std::string all;
  for (const auto& m : messages_of(progress)) all += m + "\n";
  EXPECT_NE(all.find("could not be converted from the server's code page to UTF-8"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("Row 2, column \"ru\""), std::string::npos) << all;
  // Nothing stands in for the value on the target.
  for (const auto& batch : inserts()) {
    EXPECT_EQ(batch.find("a?z"), std::string::npos) << batch;
    EXPECT_EQ(batch.find("(2,"), std::string::npos) << batch;
  }
}

}  // namespace
}  // namespace tarvex::test::transform
