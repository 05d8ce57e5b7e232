// The session state of the TDS test server, as a db-lib client meets it:
// TEXTSIZE cuts long values, the SET options start OFF, and statements on a
// table with a filtered index fail while they are wrong.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support-tests/tds-client.h"
#include "tests/support/tds-wire.h"

using namespace tarvex::test;
using namespace tarvex::test::tdsclient;

namespace {

// Fixture for session-state tests. SetUp starts the server at once, so every rule is added to a
// running server before the test connects. run and cell hide the exec and read steps, and the two
// message helpers ignore the login's own 5701 and 5703.
class TdsSession : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    init_dblib();
    clear_events();
    server_.start();
  }
  // Runs a batch and reads everything it returns.
  std::vector<ResultSet> run(DBPROCESS* p, const std::string& sql) {
    // An exec failure returns no result sets instead of reading a reply the client has already
    // abandoned.
    if (!exec(p, sql)) return {};
    return read_all(p);
  }
  // The single cell of a one-row, one-column reply.
  std::string cell(DBPROCESS* p, const std::string& sql) {
    auto rs = run(p, sql);
    // Any reply that is not exactly one row of one column yields a marker no real value in these
    // tests equals, so the comparison fails visibly.
    if (rs.empty() || rs[0].rows.size() != 1 || rs[0].rows[0].size() != 1) return "<no cell>";
    return rs[0].rows[0][0];
  }
  std::vector<int> server_messages() const {
    std::vector<int> out;
    for (const auto& e : events())
      if (e.kind == "msg" && e.number != 5701 && e.number != 5703) out.push_back(e.number);
    return out;
  }
  std::string message_text(int number) const {
    for (const auto& e : events())
      if (e.kind == "msg" && e.number == number) return e.text;
    // An empty string means no message with that number was captured.
    return "";
  }
  tds::Server server_;
};

// Renders bytes as "0x" and two uppercase hex digits per byte, the form binary cells take in the
// comparisons below. For example, bytes 0x01 and 0xAB give "0x01AB". The buffer holds two digits
// and the terminator.
std::string hex_of(const std::string& bytes) {
  std::string s = "0x";
  char b[4];
  for (unsigned char c : bytes) {
    g_snprintf(b, sizeof b, "%02X", c);
    s += b;
  }
  return s;
}

// ------------------------------------------------------------ TEXTSIZE

struct CutCase {
  const char* type;
  size_t units;    // characters (one byte or one UTF-16 unit each) or bytes
  size_t arrives;  // what arrives at TEXTSIZE 4,096
  bool binary;
};

// The default TEXTSIZE of 4,096 bytes is counted on the wire. For nvarchar, ntext and xml that is
// 2,048 UTF-16 units, so 2,049 units arrive as 2,048. Bounded types such as nvarchar(4000) are
// sent whole even when their size exceeds 4,096 bytes.
TEST_F(TdsSession, long_values_are_cut_to_4096_bytes_until_textsize_is_set) {
  const CutCase cases[] = {
      {"varchar(max)", 4095, 4095, false},
      {"varchar(max)", 4096, 4096, false},
      {"varchar(max)", 4097, 4096, false},
      {"text", 4097, 4096, false},
      {"text", 50000, 4096, false},
      {"nvarchar(max)", 2047, 2047, false},
      {"nvarchar(max)", 2048, 2048, false},
      {"nvarchar(max)", 2049, 2048, false},
      {"nvarchar(max)", 100000, 2048, false},
      {"ntext", 2049, 2048, false},
      {"xml", 2049, 2048, false},
      {"varbinary(max)", 4095, 4095, true},
      {"varbinary(max)", 4096, 4096, true},
      {"varbinary(max)", 4097, 4096, true},
      {"varbinary(max)", 70000, 4096, true},
      {"image", 4097, 4096, true},
      // Not a large type: never cut.
      {"nvarchar(4000)", 4000, 4000, false},
      {"varchar(8000)", 8000, 8000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " of " + std::to_string(c.units));
    std::string value;
    if (std::string(c.type) == "xml") {
      // <a>...</a> of exactly `units` characters.
      value = "<a>" + std::string(c.units - 7, 'x') + "</a>";
    } else if (c.binary) {
      // Binary values cycle through 251 byte values, so a wrong offset or a dropped byte changes
      // the hex.
      for (size_t k = 0; k < c.units; k++) value += char(k % 251);
    } else {
      value = std::string(c.units, 'q');
    }
    // Rules are cleared because every case reuses the one server, and an older rule for the same
    // text would compete.
    server_.clear_rules();
    server_.on_batch("SELECT v").result({{"v", c.type}}).row({value});
    // A new connection per case starts a fresh session at the default TEXTSIZE, undoing the
    // previous case's SET.
    Db db = connect(server_);
    ASSERT_TRUE(db);
    // The expected value is the first `arrives` characters or bytes. For xml and the one-byte text
    // types that equals the bytes kept.
    std::string expected = value.substr(0, c.arrives);
    EXPECT_EQ(cell(db.get(), "SELECT v"), c.binary ? hex_of(expected) : expected);
    // The column keeps its type and size whatever was cut.
    auto rs = run(db.get(), "SELECT v");
    ASSERT_EQ(rs.size(), 1u);
    // After SET TEXTSIZE the whole value arrives on the same session.
    run(db.get(), "SET TEXTSIZE 2147483647");
    EXPECT_EQ(cell(db.get(), "SELECT v"), c.binary ? hex_of(value) : value);
  }
}

TEST_F(TdsSession, column_type_and_size_stay_when_the_value_is_cut) {
  server_.on_batch("SELECT v").result({{"v", "nvarchar(max)"}}).row({std::string(5000, 'n')});
  // Two sessions on one server: `cut` keeps the default TEXTSIZE and `whole` raises it. The column
  // metadata should be identical; only the row data may differ.
  Db cut = connect(server_);
  Db whole = connect(server_);
  ASSERT_TRUE(cut && whole);
  run(whole.get(), "SET TEXTSIZE 2147483647");
  ASSERT_TRUE(exec(cut.get(), "SELECT v"));
  ASSERT_EQ(dbresults(cut.get()), kSucceed);
  ASSERT_TRUE(exec(whole.get(), "SELECT v"));
  ASSERT_EQ(dbresults(whole.get()), kSucceed);
  EXPECT_EQ(dbcoltype(cut.get(), 1), dbcoltype(whole.get(), 1));
  EXPECT_EQ(dbcollen(cut.get(), 1), dbcollen(whole.get(), 1));
  ASSERT_NE(dbnextrow(cut.get()), NO_MORE_ROWS);
  ASSERT_NE(dbnextrow(whole.get()), NO_MORE_ROWS);
  // The nvarchar cut is 4,096 UTF-16 bytes; the client reports it as 2,048, one per character of
  // this ASCII value.
  EXPECT_EQ(dbdatlen(cut.get(), 1), 2048);
  EXPECT_EQ(dbdatlen(whole.get(), 1), 5000);
  // dbcanquery drops the unread rest of each reply, leaving both connections idle before they
  // close.
  dbcanquery(cut.get());
  dbcanquery(whole.get());
}

TEST_F(TdsSession, national_values_are_cut_to_whole_utf16_units) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
  const std::string e_acute = "\xC3\xA9";        // one unit, two UTF-8 bytes
  struct Case {
    std::string value;
    const char* textsize;
    std::string arrives;
  };
  // In UTF-16 each 'a' takes two bytes, so 2,046 of them end at byte 4,092 and leave room for
  // exactly one surrogate pair.
  const std::string before_edge(2046, 'a');  // 4,092 bytes
  // Cuts only ever keep whole UTF-16 units. With ten 'a' (20 bytes), the two-byte e-acute unit
  // needs TEXTSIZE 22. At 21 it is dropped, and at 23 the following 'b' still needs byte 24, so 23
  // keeps the same units as 22.
  const Case cases[] = {
      // The pair ends exactly at byte 4,096: whole.
      {before_edge + emoji + "z", "4096", before_edge + emoji},
      // A non-ASCII unit ends at 4,096, one more is cut.
      {std::string(2047, 'a') + e_acute + e_acute, "4096", std::string(2047, 'a') + e_acute},
      // An odd size keeps the whole units below it.
      {std::string(10, 'a') + e_acute + "bc", "21", std::string(10, 'a')},
      {std::string(10, 'a') + e_acute + "bc", "22", std::string(10, 'a') + e_acute},
      {std::string(10, 'a') + e_acute + "bc", "23", std::string(10, 'a') + e_acute},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("TEXTSIZE ") + c.textsize);
    for (const char* type : {"nvarchar(max)", "ntext"}) {
      SCOPED_TRACE(type);
      server_.clear_rules();
      server_.on_batch("SELECT v").result({{"v", type}}).row({c.value});
      Db db = connect(server_);
      ASSERT_TRUE(db);
      // The TEXTSIZE is set on each new connection before the select; otherwise the default 4,096
      // would apply.
      run(db.get(), std::string("SET TEXTSIZE ") + c.textsize);
      EXPECT_EQ(cell(db.get(), "SELECT v"), c.arrives);
    }
  }
}

// A cut inside a surrogate pair keeps its first unit, as the server cuts
// by units, not by characters.
TEST_F(TdsSession, a_cut_inside_a_surrogate_pair_keeps_its_first_unit) {
  // Drives the cell writer directly: a session registered for this thread gives write_cell a
  // TEXTSIZE of 4,096 without a connection. It is unregistered after writing so no later code on
  // this thread sees it.
  tds::SessionState session;
  session.textsize = 4096;
  tds::detail::set_thread_session(&session);
  tds::ColumnSpec column{"v", tds::parse_type("nvarchar(max)"), false};
  // 2,047 'a' occupy bytes 0 to 4,093, so the pair's high surrogate lands at 4,094 to 4,095 and
  // its low one past the limit.
  std::string value = std::string(2047, 'a') + "\xF0\x9F\x98\x80";  // the pair at 4,094..4,097
  tds::PacketWriter out(tds::kPacketReply, 51, 32767);
  out.begin_message();
  tds::write_cell(out, column, tds::parse_value(column.type, value), tds::kTds74);
  out.end_message();
  tds::detail::set_thread_session(nullptr);
  // The first 8 bytes of the packet are its header; the cell bytes start after them.
  std::string wire(reinterpret_cast<const char*>(out.data()) + 8, out.ready() - 8);
  // PLP: total length, one chunk of that length, the terminator.
  ASSERT_GE(wire.size(), 8u + 4 + 4096 + 4);
  // The PLP total length is little-endian, and its low two bytes must read 4,096. The chunk length
  // follows at bytes 8 to 11 and the data at 12.
  EXPECT_EQ(uint8_t(wire[0]) | uint8_t(wire[1]) << 8, 4096);
  std::string data = wire.substr(12, 4096);
  // The last two kept bytes are the high surrogate in little-endian order. The cut falls between
  // the two halves of the pair, not before it.
  EXPECT_EQ(data.substr(4094), std::string("\x3D\xD8", 2));  // U+D83D, the high surrogate
  // Total length, chunk length, 4,096 data bytes and a 4-byte terminator, with nothing after.
  EXPECT_EQ(wire.size(), 8u + 4 + 4096 + 4);
}

TEST_F(TdsSession, generated_rows_are_cut_too) {
  server_.on_batch("SELECT g").generate(3, {{"s", "nvarchar(max)"}, {"b", "varbinary(max)"}});
  Db db = connect(server_);
  ASSERT_TRUE(db);
  // TEXTSIZE 5 holds two whole UTF-16 units (four bytes) of text, and five bytes of binary.
  run(db.get(), "SET TEXTSIZE 5");
  auto rs = run(db.get(), "SELECT g");
  ASSERT_EQ(rs.size(), 1u);
  ASSERT_EQ(rs[0].rows.size(), 3u);
  // "row 2" cut to two units; 8 big-endian bytes cut to 5.
  EXPECT_EQ(rs[0].rows[2], (std::vector<std::string>{"ro", "0x0000000000"}));
}

// Steps run in order on one session. TEXTSIZE 0 restores the default 4,096, -1 is stored as
// 2,147,483,647, and lowercase SET is accepted. A 5,000-character value shows the effective limit
// each time.
TEST_F(TdsSession, textsize_zero_and_negative) {
  const std::string value(5000, 'z');
  server_.on_batch("SELECT v").result({{"v", "varchar(max)"}}).row({value});
  Db db = connect(server_);
  ASSERT_TRUE(db);
  struct Step {
    const char* set;
    int32_t textsize;
    size_t arrives;
  };
  const Step steps[] = {
      {"SET TEXTSIZE 4097", 4097, 4097},
      {"SET TEXTSIZE 0", 4096, 4096},
      {"SET TEXTSIZE 100", 100, 100},
      {"SET TEXTSIZE -1", 2147483647, 5000},
      {"SET TEXTSIZE 0", 4096, 4096},
      {"set textsize 4999", 4999, 4999},
      {"SET TEXTSIZE 2147483647", 2147483647, 5000},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.set);
    run(db.get(), s.set);
    // The session is looked up by the connection id of the last login, which is this test's only
    // connection.
    auto session = server_.session(server_.logins().back().connection);
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->textsize, s.textsize);
    EXPECT_EQ(cell(db.get(), "SELECT v").size(), s.arrives);
  }
}

// ------------------------------------------------------------ options

TEST_F(TdsSession, a_db_lib_session_starts_with_the_options_off) {
  Db db = connect(server_);
  ASSERT_TRUE(db);
  tds::SessionState s = server_.last_session();
  EXPECT_EQ(s.textsize, 4096);
  EXPECT_FALSE(s.ansi_nulls || s.ansi_padding || s.ansi_warnings || s.arithabort ||
               s.concat_null_yields_null || s.quoted_identifier || s.ansi_null_dflt_on ||
               s.numeric_roundabort);
  // The six options are listed in this fixed order, the same order error 1934 uses.
  // NUMERIC_ROUNDABORT is absent because OFF is its required setting.
  EXPECT_EQ(s.wrong_options(),
            (std::vector<std::string>{"ANSI_NULLS", "QUOTED_IDENTIFIER", "CONCAT_NULL_YIELDS_NULL",
                                      "ANSI_WARNINGS", "ANSI_PADDING", "ARITHABORT"}));
}

// ANSI_NULL_DFLT_ON and ANSI_NULL_DFLT_OFF are never both ON: a SET of one
// ON sets the other OFF (ANSI_DEFAULTS ON sets ANSI_NULL_DFLT_ON), a SET
// OFF leaves the other alone; @@OPTIONS shows them as 1024 and 2048. The
// cases run in order on one session.
TEST_F(TdsSession, ansi_null_dflt_on_and_off_are_never_both_on) {
  Db db = connect(server_);
  ASSERT_TRUE(db);
  const struct {
    const char* sets;
    bool on, off;
  } cases[] = {
      {"SET ANSI_NULL_DFLT_OFF ON", false, true},
      {"SET ANSI_NULL_DFLT_ON ON", true, false},
      {"SET ANSI_NULL_DFLT_OFF ON", false, true},
      {"SET ANSI_NULL_DFLT_ON OFF", false, true},
      {"SET ANSI_NULL_DFLT_OFF OFF", false, false},
      {"SET ANSI_NULL_DFLT_ON ON; SET ANSI_NULL_DFLT_OFF OFF", true, false},
      {"SET ANSI_NULL_DFLT_ON OFF", false, false},
      {"SET ANSI_NULL_DFLT_OFF ON; SET ANSI_DEFAULTS ON", true, false},
      {"SET ANSI_DEFAULTS OFF", false, false},
      {"SET ANSI_NULLS, ANSI_NULL_DFLT_OFF ON", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sets);
    run(db.get(), c.sets);
    EXPECT_TRUE(server_messages().empty());
    const tds::SessionState s = server_.last_session();
    EXPECT_EQ(s.ansi_null_dflt_on, c.on);
    EXPECT_EQ(s.ansi_null_dflt_off, c.off);
    const int options = std::stoi(cell(db.get(), "SELECT @@OPTIONS"));
    // Only the two bits for the default-nullability options are compared here; the full value is
    // checked against the session's own options() next.
    EXPECT_EQ(options & (1024 | 2048), (c.on ? 1024 : 0) | (c.off ? 2048 : 0));
    EXPECT_EQ(s.options(), options);
  }
  // The provider's set-up after a host's ANSI_NULL_DFLT_OFF ON.
  run(db.get(),
      "SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, CONCAT_NULL_YIELDS_NULL, "
      "QUOTED_IDENTIFIER ON; SET IMPLICIT_TRANSACTIONS OFF; SET ANSI_NULL_DFLT_OFF ON");
  EXPECT_EQ(cell(db.get(), "SELECT @@OPTIONS"), "6520");
}

TEST_F(TdsSession, set_only_batches_are_answered_without_a_script) {
  Db db = connect(server_);
  ASSERT_TRUE(db);
  // Seven SET statements separated by semicolons, newlines and comments. The empty statement from
  // ";;" and the comments add no completions.
  auto rs = run(db.get(),
                "SET TEXTSIZE 2147483647;\n"
                "SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS ON\n"
                "set arithabort on; SET CONCAT_NULL_YIELDS_NULL ON;;"
                "SET QUOTED_IDENTIFIER ON -- the last of the six\n"
                "SET ANSI_NULL_DFLT_ON ON /* and */ SET NUMERIC_ROUNDABORT OFF");
  // One DONE per statement, no message.
  EXPECT_EQ(rs.size(), 7u);
  EXPECT_TRUE(server_messages().empty());
  tds::SessionState s = server_.last_session();
  EXPECT_EQ(s.textsize, 2147483647);
  EXPECT_TRUE(s.ansi_nulls && s.ansi_padding && s.ansi_warnings && s.arithabort &&
              s.concat_null_yields_null && s.quoted_identifier && s.ansi_null_dflt_on);
  EXPECT_FALSE(s.numeric_roundabort);
  EXPECT_TRUE(s.wrong_options().empty());
  auto batches = server_.batches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_TRUE(batches[0].scripted);
  // The batch is marked scripted and flagged as a session batch, and query_texts stays empty, so
  // SET-only traffic is kept apart from real queries.
  EXPECT_TRUE(batches[0].session);
  EXPECT_TRUE(server_.query_texts().empty());

  // OFF again, and a session of its own per connection.
  run(db.get(), "SET QUOTED_IDENTIFIER OFF");
  EXPECT_FALSE(server_.last_session().quoted_identifier);
  EXPECT_TRUE(server_.last_session().ansi_nulls);
  Db other = connect(server_);
  ASSERT_TRUE(other);
  // last_session follows the newest connection, whose options start OFF again; the first
  // connection's session keeps its own settings.
  EXPECT_FALSE(server_.last_session().ansi_nulls);
  EXPECT_TRUE(server_.session(server_.logins()[0].connection)->ansi_nulls);
}

TEST_F(TdsSession, a_rule_for_the_same_text_wins_and_the_set_still_applies) {
  // A rule whose text equals a SET batch supplies the reply, here one informational message. The
  // SET must still change the session.
  server_.on_batch("SET ANSI_NULLS ON").info(50001, "scripted").done();
  Db db = connect(server_);
  ASSERT_TRUE(db);
  run(db.get(), "SET ANSI_NULLS ON");
  EXPECT_EQ(server_messages(), std::vector<int>{50001});
  EXPECT_TRUE(server_.last_session().ansi_nulls);
}

TEST_F(TdsSession, sets_inside_a_scripted_batch_update_the_session) {
  // The unanchored pattern matches every batch containing "SELECT 1", including the second batch
  // below.
  server_.on_pattern("SELECT 1").result({{"", "int"}}).row({"1"});
  Db db = connect(server_);
  ASSERT_TRUE(db);
  run(db.get(), "SET QUOTED_IDENTIFIER ON; SET TEXTSIZE 10000; SELECT 1");
  EXPECT_TRUE(server_.last_session().quoted_identifier);
  EXPECT_EQ(server_.last_session().textsize, 10000);
  // A SET in a string, a comment or a module's body is not the session's.
  run(db.get(),
      "SELECT 1 WHERE 'SET ANSI_NULLS ON' <> '' -- SET ANSI_PADDING ON\n"
      "/* SET ARITHABORT ON */");
  // This rule is added mid-test so the CREATE PROCEDURE batch is answered; its body's SETs belong
  // to the procedure, not to the session.
  server_.on_pattern("CREATE PROCEDURE").done();
  run(db.get(), "CREATE PROCEDURE p AS SET QUOTED_IDENTIFIER OFF; SET TEXTSIZE 1");
  tds::SessionState s = server_.last_session();
  EXPECT_FALSE(s.ansi_nulls || s.ansi_padding || s.arithabort);
  EXPECT_TRUE(s.quoted_identifier);
  EXPECT_EQ(s.textsize, 10000);
  // A batch the server has no reply for changes nothing.
  run(db.get(), "SET ANSI_WARNINGS ON; SELECT 2");
  // "SELECT 2" matches no rule, so the batch is unscripted and its SET is not applied.
  EXPECT_FALSE(server_.last_session().ansi_warnings);
}

// ------------------------------------------------------------ error 1934

const char* const kAllSix =
    "SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, CONCAT_NULL_YIELDS_NULL, "
    "QUOTED_IDENTIFIER ON";

TEST_F(TdsSession, statements_on_a_table_with_a_filtered_index_need_the_options) {
  // Only statements that change this table, or that create a filtered index elsewhere, are refused
  // while the session's options are wrong.
  server_.add_filtered_index("dbo.Orders");
  // The rule answers every verb, so any failure in this test comes from the session check, not
  // from a missing rule.
  server_.on_pattern("(?i)INSERT|UPDATE|DELETE|MERGE|CREATE").row_count(1);
  struct Case {
    const char* sql;
    const char* verb;  // nullptr: accepted whatever the options
  };
  // The table is recognised with or without schema, brackets or a database prefix. An index
  // creation with a WHERE clause counts on any table. Other tables, longer names starting with
  // Orders, a read-only mention in FROM, text inside a string, an unfiltered index and foreign-key
  // clauses are accepted.
  const Case cases[] = {
      {"INSERT INTO dbo.Orders (id) VALUES (1)", "INSERT"},
      {"insert [dbo].[Orders] VALUES (1)", "INSERT"},
      {"INSERT INTO Orders SELECT 1", "INSERT"},
      {"INSERT INTO [Sales].[dbo].[Orders] VALUES (1)", "INSERT"},
      {"UPDATE dbo.Orders SET n = 1", "UPDATE"},
      {"UPDATE TOP (5) [Orders] SET n = 1 WHERE id = 2", "UPDATE"},
      {"DELETE FROM [dbo].[Orders] WHERE id = 1", "DELETE"},
      {"DELETE dbo.Orders", "DELETE"},
      {"DELETE o FROM dbo.Orders o", "DELETE"},
      {"MERGE INTO dbo.Orders AS t USING s ON 1 = 0 WHEN NOT MATCHED THEN INSERT VALUES (1);",
       "MERGE"},
      {"SELECT 1; INSERT INTO dbo.Orders VALUES (1)", "INSERT"},
      {"CREATE NONCLUSTERED INDEX IX ON dbo.Other (a) WHERE a IS NOT NULL", "CREATE INDEX"},
      {"CREATE UNIQUE INDEX IX ON [x].[y] (a) INCLUDE (b) WHERE (a > 0) WITH (ONLINE = OFF)",
       "CREATE INDEX"},
      {"INSERT INTO dbo.Other VALUES (1)", nullptr},
      {"INSERT INTO other.Orders2 VALUES (1)", nullptr},
      {"UPDATE dbo.OrdersArchive SET n = 1", nullptr},
      {"INSERT INTO dbo.Other SELECT * FROM dbo.Orders", nullptr},
      {"INSERT INTO dbo.Other VALUES ('INSERT INTO dbo.Orders')", nullptr},
      {"CREATE INDEX IX ON dbo.Orders (a)", nullptr},
      {"CREATE TABLE t (a int REFERENCES dbo.Orders (id) ON DELETE CASCADE ON UPDATE CASCADE)",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    // Each case gets a new connection, so the options start OFF even after the previous case set
    // them.
    Db db = connect(server_);
    ASSERT_TRUE(db);
    clear_events();
    bool ok = exec(db.get(), c.sql);
    read_all(db.get());
    if (!c.verb) {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(server_messages().empty());
      continue;
    }
    EXPECT_EQ(server_messages(), std::vector<int>{1934});
    EXPECT_EQ(message_text(1934),
              std::string(c.verb) +
                  " failed because the following SET options have incorrect settings: "
                  "'ANSI_NULLS, QUOTED_IDENTIFIER, CONCAT_NULL_YIELDS_NULL, ANSI_WARNINGS, "
                  "ANSI_PADDING, ARITHABORT'. Verify that SET options are correct for use with "
                  "indexed views and/or indexes on computed columns and/or filtered indexes "
                  "and/or query notifications and/or XML data type methods and/or spatial index "
                  "operations.");
    // Once the session is set, the same statement gets the rule's reply.
    run(db.get(), kAllSix);
    clear_events();
    EXPECT_TRUE(exec(db.get(), c.sql));
    read_all(db.get());
    EXPECT_TRUE(server_messages().empty());
  }
}

TEST_F(TdsSession, error_1934_names_exactly_the_wrong_options) {
  server_.add_filtered_index("T");
  server_.on_pattern("(?i)^INSERT").row_count(1);
  struct Case {
    const char* setup;
    const char* named;  // nullptr: accepted
  };
  // The named list keeps the fixed order and contains only the wrong options. ANSI_DEFAULTS ON
  // covers four of the six, leaving CONCAT_NULL_YIELDS_NULL and ARITHABORT. NUMERIC_ROUNDABORT is
  // wrong when ON.
  const Case cases[] = {
      {"SET ANSI_PADDING ON",
       "ANSI_NULLS, QUOTED_IDENTIFIER, CONCAT_NULL_YIELDS_NULL, "
       "ANSI_WARNINGS, ARITHABORT"},
      {"SET ANSI_PADDING, ANSI_WARNINGS, CONCAT_NULL_YIELDS_NULL, ARITHABORT ON",
       "ANSI_NULLS, QUOTED_IDENTIFIER"},
      {"SET ANSI_DEFAULTS ON", "CONCAT_NULL_YIELDS_NULL, ARITHABORT"},
      {"SET ANSI_DEFAULTS ON; SET CONCAT_NULL_YIELDS_NULL, ARITHABORT ON", nullptr},
      {"SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, CONCAT_NULL_YIELDS_NULL ON",
       "QUOTED_IDENTIFIER"},
      {"SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, CONCAT_NULL_YIELDS_NULL, "
       "QUOTED_IDENTIFIER ON; SET NUMERIC_ROUNDABORT ON",
       "NUMERIC_ROUNDABORT"},
      {"SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, CONCAT_NULL_YIELDS_NULL, "
       "QUOTED_IDENTIFIER ON",
       nullptr},
      // ANSI_NULL_DFLT_ON is tracked but not needed.
      {"SET ANSI_NULLS, ANSI_PADDING, ANSI_WARNINGS, ARITHABORT, CONCAT_NULL_YIELDS_NULL, "
       "QUOTED_IDENTIFIER ON; SET ANSI_NULL_DFLT_ON OFF",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setup);
    Db db = connect(server_);
    ASSERT_TRUE(db);
    run(db.get(), c.setup);
    clear_events();
    bool ok = exec(db.get(), "INSERT INTO T VALUES (1)");
    read_all(db.get());
    if (!c.named) {
      EXPECT_TRUE(ok);
      EXPECT_TRUE(server_messages().empty());
      continue;
    }
    EXPECT_EQ(server_messages(), std::vector<int>{1934});
    std::string text = message_text(1934);
    // Only the part before ". Verify" is compared, the verb and the option list; the longer fixed
    // tail is checked in the previous test.
    EXPECT_EQ(text.substr(0, text.find(". Verify")),
              std::string("INSERT failed because the following SET options have incorrect "
                          "settings: '") +
                  c.named + "'");
  }
}

TEST_F(TdsSession, a_set_before_the_statement_in_the_same_batch_counts) {
  server_.add_filtered_index("dbo.T");
  server_.on_pattern("(?i)INSERT").row_count(1);
  Db db = connect(server_);
  ASSERT_TRUE(db);
  // The SETs and the INSERT arrive in one batch. The options take effect for the statements after
  // them, so the INSERT is accepted.
  EXPECT_TRUE(exec(db.get(), std::string(kAllSix) + "; INSERT INTO dbo.T VALUES (1)"));
  read_all(db.get());
  EXPECT_TRUE(server_messages().empty());
}

// Kept tables: their long values are cut like scripted ones, and a refused
// statement changes none of their rows.
TEST_F(TdsSession, kept_tables_follow_the_session) {
  tds::KeptTable t;
  t.name = "Notes";
  t.columns = {{"id", "int"}, {"body", "nvarchar(max)", true}};
  t.key = {"id"};
  t.rows = {{"1", std::string(3000, 'b')}};
  server_.keep_table(t);
  server_.add_filtered_index("dbo.Notes");
  Db db = connect(server_);
  ASSERT_TRUE(db);
  // The kept 3,000-character body is cut like a scripted value: 4,096 bytes at the default
  // TEXTSIZE is 2,048 UTF-16 units.
  EXPECT_EQ(cell(db.get(), "SELECT [body] FROM [dbo].[Notes];"), std::string(2048, 'b'));

  exec(db.get(), "INSERT INTO [dbo].[Notes] ([id], [body]) VALUES (2, N'x');");
  read_all(db.get());
  EXPECT_EQ(server_messages(), std::vector<int>{1934});
  // The refused INSERT leaves the kept table at its single original row.
  EXPECT_EQ(server_.kept_rows("dbo", "Notes").size(), 1u);

  run(db.get(), std::string(kAllSix) + "; SET TEXTSIZE 2147483647");
  clear_events();
  exec(db.get(), "INSERT INTO [dbo].[Notes] ([id], [body]) VALUES (2, N'x');");
  read_all(db.get());
  EXPECT_TRUE(server_messages().empty());
  EXPECT_EQ(server_.kept_rows("dbo", "Notes").size(), 2u);
  // With TEXTSIZE at its maximum, the same row now arrives whole.
  EXPECT_EQ(cell(db.get(), "SELECT [body] FROM [dbo].[Notes] WHERE [id] = 1;"),
            std::string(3000, 'b'));
}

TEST_F(TdsSession, the_script_line_adds_a_filtered_index) {
  // The quoted, bracketed name must match the partly bracketed "dbo.[My Table]" in the INSERT
  // below.
  server_.load_script(R"(filtered-index "[dbo].[My Table]"
pattern (?i)^INSERT
rowcount 1
)");
  Db db = connect(server_);
  ASSERT_TRUE(db);
  exec(db.get(), "INSERT INTO dbo.[My Table] VALUES (1)");
  read_all(db.get());
  EXPECT_EQ(server_messages(), std::vector<int>{1934});
  // filtered-index without a table name is a script error.
  EXPECT_THROW(server_.load_script("filtered-index"), tds::ScriptError);
}

}  // namespace
