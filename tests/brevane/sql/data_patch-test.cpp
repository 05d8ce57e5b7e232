// The data patch of one table as its statements: the whole script, and
// ranges of its rows as batches that go in whole or not at all.
#include <gtest/gtest.h>

#include "brevane/sql/data-patch-private.h"

namespace {

// The end of a batch outside a host's transaction: it commits only when no
// statement met an error, else it rolls back and sends the error on.
constexpr const char* kCommitOrUndo =
    "COMMIT TRANSACTION;\nEND TRY\nBEGIN CATCH\nIF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\n"
    "THROW;\nEND CATCH;\nSET XACT_ABORT OFF;\n";

using tarvex::sql::DataPatch;
using Kind = DataPatch::Kind;

DataPatch sample(bool identity) {
  DataPatch patch("dbo", "it]ems", {"id", "name"});
  patch.set_identity(identity);
  patch.add_change(Kind::update, "UPDATE [dbo].[it]]ems] SET [name] = N'b' WHERE [id] = 2;",
                   "[id] = 2");
  patch.add_change(Kind::remove, "DELETE FROM [dbo].[it]]ems] WHERE [id] = 3;", "[id] = 3");
  patch.add_row({"4", "N'd'"}, "[id] = 4");
  patch.add_row({"5", "NULL"}, "[id] = 5");
  return patch;
}

TEST(DataPatch, TheScriptHasTheChangesThenTheNewRowsBetweenTheIdentitySwitch) {
  EXPECT_EQ(sample(true).text(),
            "UPDATE [dbo].[it]]ems] SET [name] = N'b' WHERE [id] = 2;\n"
            "DELETE FROM [dbo].[it]]ems] WHERE [id] = 3;\n"
            "SET IDENTITY_INSERT [dbo].[it]]ems] ON;\n"
            "INSERT INTO [dbo].[it]]ems] ([id], [name]) VALUES\n(4, N'd'),\n(5, NULL);\n"
            "SET IDENTITY_INSERT [dbo].[it]]ems] OFF;\n");
  EXPECT_EQ(sample(false).text().find("IDENTITY_INSERT"), std::string::npos);
  EXPECT_EQ(DataPatch("", "t", {"a"}).text(), "");
}

TEST(DataPatch, RowsAreNumberedChangesFirstAndNamedByTheirKey) {
  const DataPatch patch = sample(false);
  ASSERT_EQ(patch.rows(), 4u);
  const Kind kinds[] = {Kind::update, Kind::remove, Kind::insert, Kind::insert};
  const char* keys[] = {"[id] = 2", "[id] = 3", "[id] = 4", "[id] = 5"};
  for (size_t r = 0; r < 4; ++r) {
    EXPECT_EQ(patch.kind(r), kinds[r]) << r;
    EXPECT_EQ(patch.key(r), keys[r]) << r;
  }
}

// A range is one transaction that a refused statement ends and rolls back.
TEST(DataPatch, ARangeIsOneBatchInWholeOrNotAtAll) {
  const DataPatch patch = sample(true);
  struct Case {
    size_t begin, end;
    std::string body;
  } cases[] = {
      {0, 1, "UPDATE [dbo].[it]]ems] SET [name] = N'b' WHERE [id] = 2;\n"},
      {1, 3,
       "DELETE FROM [dbo].[it]]ems] WHERE [id] = 3;\n"
       "SET IDENTITY_INSERT [dbo].[it]]ems] ON;\n"
       "INSERT INTO [dbo].[it]]ems] ([id], [name]) VALUES\n(4, N'd');\n"
       "SET IDENTITY_INSERT [dbo].[it]]ems] OFF;\n"},
      {3, 4,
       "SET IDENTITY_INSERT [dbo].[it]]ems] ON;\n"
       "INSERT INTO [dbo].[it]]ems] ([id], [name]) VALUES\n(5, NULL);\n"
       "SET IDENTITY_INSERT [dbo].[it]]ems] OFF;\n"},
      {3, 9,
       "SET IDENTITY_INSERT [dbo].[it]]ems] ON;\n"
       "INSERT INTO [dbo].[it]]ems] ([id], [name]) VALUES\n(5, NULL);\n"
       "SET IDENTITY_INSERT [dbo].[it]]ems] OFF;\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(patch.batch(c.begin, c.end),
              "SET XACT_ABORT ON;\nBEGIN TRY\nBEGIN TRANSACTION;\n" + c.body + kCommitOrUndo)
        << c.begin << ".." << c.end;
  EXPECT_EQ(patch.reset(),
            "IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\n"
            "SET IDENTITY_INSERT [dbo].[it]]ems] OFF;\nSET XACT_ABORT OFF;\n");
  EXPECT_EQ(sample(false).reset(),
            "IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\nSET XACT_ABORT OFF;\n");
}

// New rows go in statements of at most 1000 rows (999, 1000 and 1001 rows),
// and the sizes of a range's rows bound its batch, which the sender counts
// on to keep a batch under its limit.
TEST(DataPatch, NewRowsGoInStatementsOfAtMostAThousandAndTheirSizesBoundTheBatch) {
  for (size_t n : {size_t(999), size_t(1000), size_t(1001)}) {
    DataPatch patch("dbo", "t", {"id", "text"});
    for (size_t r = 0; r < n; ++r)
      patch.add_row({std::to_string(r), "N'" + std::string(r % 37, 'x') + "'"}, std::to_string(r));
    const std::string batch = patch.batch(0, n);
    size_t statements = 0;
    for (size_t at = batch.find("INSERT INTO"); at != std::string::npos;
         at = batch.find("INSERT INTO", at + 1))
      ++statements;
    EXPECT_EQ(statements, (n + 999) / 1000) << n;
    size_t sizes = 0;
    for (size_t r = 0; r < n; ++r) sizes += patch.size(r);
    EXPECT_LE(batch.size(), sizes + 200 * statements) << n;
    EXPECT_GE(batch.size(), sizes / 2) << n;
  }
}

// Several tables' patches as one run: rows numbered across them (an empty
// patch takes no number), a range that spans tables holds each table's
// rows between its own identity switch, and after a refusal every switch
// of the run is turned off first.
TEST(PatchRun, RowsOfSeveralTablesShareABatch) {
  const DataPatch first = sample(true);
  const DataPatch empty("dbo", "none", {"id"});
  DataPatch second("dbo", "other", {"id"});
  second.set_identity(true);
  second.add_row({"7"}, "[id] = 7");
  tarvex::sql::PatchRun run;
  run.add(first);
  run.add(empty);
  run.add(second);
  ASSERT_EQ(run.rows(), 5u);
  const size_t patches[] = {0, 0, 0, 0, 1};
  for (size_t r = 0; r < 5; ++r) EXPECT_EQ(run.patch_of(r), patches[r]) << r;
  EXPECT_EQ(run.row_in(4), 0u);
  EXPECT_EQ(&run.patch(1), &second);
  EXPECT_EQ(run.size(4), second.size(0));
  EXPECT_EQ(run.batch(3, 5),
            "SET XACT_ABORT ON;\nBEGIN TRY\nBEGIN TRANSACTION;\n"
            "SET IDENTITY_INSERT [dbo].[it]]ems] ON;\n"
            "INSERT INTO [dbo].[it]]ems] ([id], [name]) VALUES\n(5, NULL);\n"
            "SET IDENTITY_INSERT [dbo].[it]]ems] OFF;\n"
            "SET IDENTITY_INSERT [dbo].[other] ON;\n"
            "INSERT INTO [dbo].[other] ([id]) VALUES\n(7);\n"
            "SET IDENTITY_INSERT [dbo].[other] OFF;\n" +
                std::string(kCommitOrUndo));
  const std::string again = run.batch(4, 5, tarvex::sql::HostSession(), true);
  EXPECT_EQ(again.rfind("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;\n"
                        "SET IDENTITY_INSERT [dbo].[it]]ems] OFF;\n"
                        "SET IDENTITY_INSERT [dbo].[other] OFF;\n"
                        "SET XACT_ABORT ON;\nBEGIN TRY\nBEGIN TRANSACTION;\n",
                        0),
            0u)
      << again;
  const std::string reset = run.reset();
  EXPECT_NE(reset.find("SET IDENTITY_INSERT [dbo].[it]]ems] OFF;"), std::string::npos) << reset;
  EXPECT_NE(reset.find("SET IDENTITY_INSERT [dbo].[other] OFF;"), std::string::npos) << reset;
}

}  // namespace
