// TdsMessage, TdsUserData, raise_error and the handlers' answers to reports
// that come without a process.
#include <gee.h>

#include "providers/sqlserver/tdsdb_error.h"
#include "tests/providers/sqlserver/sqlserver-test.h"
#include "tests/support/expect-gerror.h"

namespace tarvex::test::sqlserver {
namespace {

using Message = TarvexProvidersSupportsTdsMessage;

// The test follows one message through its whole life: the defaults of a fresh message, setters
// that keep copies of their strings, a GValue round trip that takes its own reference, a param
// spec of the type, and ref/unref until the last reference goes.
TEST(TdsMessage, StartsEmptyAndStoresCopies) {
  Message* msg = tarvex_providers_supports_tds_message_new();
  ASSERT_NE(msg, nullptr);
  EXPECT_STREQ(g_type_name(G_TYPE_FROM_INSTANCE(msg)), "TarvexProvidersSupportsTdsMessage");
  EXPECT_EQ(tarvex_providers_supports_tds_message_get_error(msg), 0);
  EXPECT_EQ(tarvex_providers_supports_tds_message_get_severity(msg), 0);
  // A fresh message reports empty strings, not null, for source and message. A null message
  // appears only after it is set to null explicitly, as the end of this block shows.
  EXPECT_STREQ(tarvex_providers_supports_tds_message_get_source(msg), "");
  EXPECT_STREQ(tarvex_providers_supports_tds_message_get_message(msg), "");

  // The text sits in a writable array so that changing its first byte after the setter proves the
  // message kept a copy. The getter still returns "Invalid object name 'x'." and not "Xnvalid
  // object name 'x'.".
  char text[] = "Invalid object name 'x'.";
  tarvex_providers_supports_tds_message_set_error(msg, 208);
  tarvex_providers_supports_tds_message_set_severity(msg, 16);
  tarvex_providers_supports_tds_message_set_source(msg, "message");
  tarvex_providers_supports_tds_message_set_message(msg, text);
  text[0] = 'X';
  EXPECT_EQ(tarvex_providers_supports_tds_message_get_error(msg), 208);
  EXPECT_EQ(tarvex_providers_supports_tds_message_get_severity(msg), 16);
  EXPECT_STREQ(tarvex_providers_supports_tds_message_get_source(msg), "message");
  EXPECT_STREQ(tarvex_providers_supports_tds_message_get_message(msg), "Invalid object name 'x'.");
  // Setting null stores null rather than falling back to the empty string a fresh message starts
  // with.
  tarvex_providers_supports_tds_message_set_message(msg, nullptr);
  EXPECT_EQ(tarvex_providers_supports_tds_message_get_message(msg), nullptr);

  // A GValue holds a reference of its own.
  GValue value = G_VALUE_INIT;
  g_value_init(&value, TARVEX_PROVIDERS_SUPPORTS_TYPE_TDS_MESSAGE);
  tarvex_providers_supports_value_set_tds_message(&value, msg);
  // The count is 2: one reference from new and one taken by the GValue. g_value_unset gives the
  // GValue's reference back, so the count returns to 1.
  EXPECT_EQ(msg->ref_count, 2);
  EXPECT_EQ(tarvex_providers_supports_value_get_tds_message(&value), msg);
  g_value_unset(&value);
  EXPECT_EQ(msg->ref_count, 1);

  GParamSpec* spec = tarvex_providers_supports_param_spec_tds_message(
      "msg", "msg", "msg", TARVEX_PROVIDERS_SUPPORTS_TYPE_TDS_MESSAGE, G_PARAM_READWRITE);
  ASSERT_NE(spec, nullptr);
  EXPECT_EQ(spec->value_type, TARVEX_PROVIDERS_SUPPORTS_TYPE_TDS_MESSAGE);
  // ref_sink takes over the spec's floating reference, so the single unref that follows frees the
  // spec.
  g_param_spec_unref(g_param_spec_ref_sink(spec));

  // ref returns the same pointer and raises the count to 2. The two unrefs that follow bring it to
  // zero, which frees the message.
  EXPECT_EQ(tarvex_providers_supports_tds_message_ref(msg), msg);
  tarvex_providers_supports_tds_message_unref(msg);
  tarvex_providers_supports_tds_message_unref(msg);
}

// LogCaptureTest lets EXPECT_CRITICAL match the critical that each null self produces, instead of
// the critical going to the normal log.
class TdsPreconditions : public LogCaptureTest {};

// Each entry point checks self before it does anything else, and the critical names that
// condition. The getter still answers 0 after the check fails.
TEST_F(TdsPreconditions, NullSelfIsReported) {
  EXPECT_CRITICAL(EXPECT_EQ(tarvex_providers_supports_tds_message_get_error(nullptr), 0),
                  "self != NULL");
  EXPECT_CRITICAL(tarvex_providers_supports_tds_message_set_source(nullptr, "SQL"), "self != NULL");
  EXPECT_CRITICAL(tarvex_providers_supports_isql_server_error_raise_error(nullptr, kFail, nullptr),
                  "self != NULL");
  EXPECT_CRITICAL(tarvex_providers_supports_tds_user_data_free(nullptr), "self != NULL");
}

TEST(TdsUserData, CopiesShareTheQueue) {
  EXPECT_STREQ(g_type_name(TARVEX_PROVIDERS_SUPPORTS_TYPE_TDS_USER_DATA),
               "TarvexProvidersSupportsTdsUserData");
  EXPECT_TRUE(G_TYPE_IS_BOXED(TARVEX_PROVIDERS_SUPPORTS_TYPE_TDS_USER_DATA));

  // Value-initialization leaves failed FALSE, so the copy's EXPECT_FALSE(failed) checks a known
  // value rather than leftover memory.
  UserData source{};
  source.timed_out = TRUE;
  source.dead = TRUE;
  // The queue's dup and destroy functions are the message's ref and unref. The queue therefore
  // holds its own reference to each message offered to it.
  source.queue =
      gee_array_queue_new(TARVEX_PROVIDERS_SUPPORTS_TYPE_TDS_MESSAGE,
                          (GBoxedCopyFunc)tarvex_providers_supports_tds_message_ref,
                          tarvex_providers_supports_tds_message_unref, nullptr, nullptr, nullptr);
  auto* copy =
      static_cast<UserData*>(g_boxed_copy(TARVEX_PROVIDERS_SUPPORTS_TYPE_TDS_USER_DATA, &source));
  EXPECT_TRUE(copy->timed_out);
  EXPECT_TRUE(copy->dead);
  EXPECT_FALSE(copy->failed);
  // A boxed copy shares the queue pointer rather than building a new queue, so messages queued
  // through either record are seen by both.
  EXPECT_EQ(copy->queue, source.queue);

  // copy() releases the queue the target held.
  UserData other{};
  other.queue = gee_array_queue_new(G_TYPE_POINTER, nullptr, nullptr, nullptr, nullptr, nullptr);
  GObject* old_queue = G_OBJECT(other.queue);
  // The weak pointer is set to null when the old queue is finalized. The check below therefore
  // proves that copy() dropped the target's last reference to that queue before it took source's
  // queue.
  g_object_add_weak_pointer(old_queue, reinterpret_cast<gpointer*>(&old_queue));
  tarvex_providers_supports_tds_user_data_copy(&source, &other);
  EXPECT_EQ(old_queue, nullptr);
  EXPECT_EQ(other.queue, source.queue);

  // destroy clears the record's queue field, as the next line checks. The boxed copy and source
  // are released after it.
  tarvex_providers_supports_tds_user_data_destroy(&other);
  EXPECT_EQ(other.queue, nullptr);
  g_boxed_free(TARVEX_PROVIDERS_SUPPORTS_TYPE_TDS_USER_DATA, copy);
  tarvex_providers_supports_tds_user_data_destroy(&source);
}

// An implementation of ISQLServerError without a record.
struct NoRecord {
  GObject parent_instance;
};
struct NoRecordClass {
  GObjectClass parent_class;
};
// get_userdata always answers null. This is the case raise_error must handle without a record, and
// it then gives its base texts.
void no_record_error_init(TarvexProvidersSupportsISQLServerErrorIface* iface) {
  iface->get_userdata = [](TarvexProvidersSupportsISQLServerError*) -> UserData* {
    return nullptr;
  };
}
// Reads of the "userdata" property give a null pointer, in line with get_userdata.
void no_record_get_property(GObject* object, guint, GValue* value, GParamSpec*) {
  g_value_set_pointer(value, nullptr);
}
void no_record_class_init(gpointer klass, gpointer) {
  G_OBJECT_CLASS(klass)->get_property = no_record_get_property;
  // The interface declares a "userdata" property, which an implementing class has to install.
  // Overriding it under id 1 sends reads to no_record_get_property.
  g_object_class_override_property(G_OBJECT_CLASS(klass), 1, "userdata");
}
// The type is registered on the first call only. The interface is added right after registration,
// so every later call returns a type that already implements ISQLServerError.
GType no_record_get_type() {
  static GType type = 0;
  if (!type) {
    type = g_type_register_static_simple(G_TYPE_OBJECT, "TarvexTestNoRecord", sizeof(NoRecordClass),
                                         no_record_class_init, sizeof(NoRecord), nullptr,
                                         GTypeFlags(0));
    static const GInterfaceInfo info = {(GInterfaceInitFunc)no_record_error_init, nullptr, nullptr};
    g_type_add_interface_static(type, TARVEX_PROVIDERS_SUPPORTS_TYPE_ISQL_SERVER_ERROR, &info);
  }
  return type;
}

// The function builds one message with severity 16 and offers it to the record's queue. The queue
// takes its own reference, so the local one is dropped and the queue is left as the only owner.
void queue(UserData* userdata, int number, const char* text, const char* source = "message") {
  Message* msg = tarvex_providers_supports_tds_message_new();
  tarvex_providers_supports_tds_message_set_error(msg, number);
  tarvex_providers_supports_tds_message_set_severity(msg, 16);
  tarvex_providers_supports_tds_message_set_source(msg, source);
  tarvex_providers_supports_tds_message_set_message(msg, text);
  gee_queue_offer(GEE_QUEUE(userdata->queue), msg);
  tarvex_providers_supports_tds_message_unref(msg);
}

// Each test gets a fresh provider whose record starts with no flags set and an empty queue, as
// UserdataPropertyIsTheRecord checks.
class RaiseError : public LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    provider_ = adoptGRef(tarvex_providers_supports_sql_server_provider_new());
  }
  TarvexProvidersSupportsISQLServerError* self() {
    // The provider implements ISQLServerError, so its instance pointer is passed directly as the
    // interface instance.
    return reinterpret_cast<TarvexProvidersSupportsISQLServerError*>(provider_.get());
  }
  // The record is read through the interface on each call rather than cached in the fixture.
  UserData* userdata() { return tarvex_providers_supports_isql_server_error_get_userdata(self()); }
  GRef<Provider> provider_;
};

// One message waits in the queue. The four codes that are not failures leave the error unset even
// so. Both failure codes build the error from that message: code 208, and its text followed by a
// newline. The second failure code still sees the message, because raising does not consume the
// queue.
TEST_F(RaiseError, OnlyFailAndBufferFullRaise) {
  queue(userdata(), 208, "Invalid object name 'x'.");
  for (int code : {kSucceed, kNoMoreResults, kNoMoreRows, kRegRow}) {
    GUniqueError error;
    tarvex_providers_supports_isql_server_error_raise_error(self(), code, error.out());
    EXPECT_EQ(error.get(), nullptr) << code;
  }
  for (int code : {kFail, kBufFull}) {
    GUniqueError error;
    tarvex_providers_supports_isql_server_error_raise_error(self(), code, error.out());
    ASSERT_NE(error.get(), nullptr) << code;
    EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, 208);
    EXPECT_STREQ(error->message, "Invalid object name 'x'.\n");
  }
}

// The texts are joined oldest first, each followed by "\n". The error's code is the oldest number,
// 4902, and not the last one. A message whose text is null adds no line. The size of 3 afterwards
// shows that raise_error reads the queue without removing anything.
TEST_F(RaiseError, JoinsQueuedTextsOldestFirstAndLeavesTheQueue) {
  queue(userdata(), 4902, "Cannot find the object.");
  queue(userdata(), 20018, nullptr, "SQL");  // no text: adds nothing
  queue(userdata(), 3701, "Cannot drop the table.");
  GUniqueError error;
  tarvex_providers_supports_isql_server_error_raise_error(self(), kFail, error.out());
  ASSERT_NE(error.get(), nullptr);
  EXPECT_EQ(error->code, 4902);
  EXPECT_STREQ(error->message, "Cannot find the object.\nCannot drop the table.\n");
  EXPECT_EQ(gee_collection_get_size(GEE_COLLECTION(userdata()->queue)), 3);
}

// A failure nothing reported comes from a peer (a broken stream, a DONE
// with the error flag alone), not from a programming error: it is no
// critical, and its error still says something.
TEST_F(RaiseError, EmptyQueueStillGivesAMessage) {
  // With nothing queued, both failure codes still raise an error. Its code falls back to -1, and
  // its message is checked to be non-empty, not matched against a fixed text.
  for (int code : {kFail, kBufFull}) {
    GUniqueError error;
    tarvex_providers_supports_isql_server_error_raise_error(self(), code, error.out());
    ASSERT_NE(error.get(), nullptr);
    EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, -1);
    EXPECT_NE(error->message[0], '\0');
  }
}

// A record that answers null gets one fixed text for each failure code and the code -1. The texts
// are compared exactly, so they carry no trailing newline, unlike the texts built from queued
// messages.
TEST_F(RaiseError, WithoutRecordUsesTheBaseTexts) {
  auto object = adoptGRef(G_OBJECT(g_object_new(no_record_get_type(), nullptr)));
  auto* no_record = reinterpret_cast<TarvexProvidersSupportsISQLServerError*>(object.get());
  struct Case {
    int code;
    const char* text;
  } cases[] = {{kFail, "Fail occured"}, {kBufFull, "the buffer exceeded"}};
  for (const auto& c : cases) {
    GUniqueError error;
    tarvex_providers_supports_isql_server_error_raise_error(no_record, c.code, error.out());
    ASSERT_NE(error.get(), nullptr);
    EXPECT_GERROR(error, TARVEX_PROVIDERS_SUPPORTS_TDSDB_ERROR, -1);
    EXPECT_STREQ(error->message, c.text);
  }
}

TEST_F(RaiseError, UserdataPropertyIsTheRecord) {
  gpointer address = nullptr;
  // The property gives the same address as get_userdata, so both ways of reaching the record lead
  // to one object.
  g_object_get(provider_.get(), "userdata", &address, nullptr);
  EXPECT_EQ(address, userdata());
  ASSERT_NE(userdata(), nullptr);
  EXPECT_FALSE(userdata()->closing || userdata()->timed_out || userdata()->failed ||
               userdata()->dead || userdata()->cancelled || userdata()->cancelling);
  ASSERT_NE(userdata()->queue, nullptr);
  EXPECT_TRUE(gee_collection_get_is_empty(GEE_COLLECTION(userdata()->queue)));
}

// db-lib reports a null process to the same handler: the handler must not
// call db-lib with it (it would recurse without end).
TEST_F(RaiseError, HandlersAnswerReportsWithoutProcess) {
  // Reports without a record come from logins and from processes that are
  // not a provider's: answered, logged, and no critical.
  gint answer = tarvex_providers_supports_sql_server_provider_tds_error_handler(
      nullptr, 2, 20012, 0, "Server name not found in configuration files", nullptr);
  // A report with a null process is answered with kIntCancel, and the handler does not go back
  // into db-lib with that process.
  EXPECT_EQ(answer, kIntCancel);
  // The log prints the null connection as (nil). oserrstr and sql are empty because the report
  // carried neither.
  EXPECT_TRUE(take_log(
      G_LOG_LEVEL_DEBUG,
      "provider:275: conn=(nil),severity=2,oserr=0,dberr=20012,oserrstr=,dberrstr=Server name not "
      "found in configuration files\nsql="));

  answer = tarvex_providers_supports_sql_server_provider_tds_message_handler(
      nullptr, 18456, 1, 14, "Login failed for user 'sa'.", "TARVEXTEST", "", 1);
  // A server message without a process is answered with 0 and logged with its server, severity,
  // number, text, procedure and line.
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(take_log(
      G_LOG_LEVEL_DEBUG,
      "provider:359: server=TARVEXTEST,severity=14,msgno=18456,msgtext=Login failed for user "
      "'sa'.,proc=,line=1"));

  // A change of database context ends the handler before the record is looked at.
  answer = tarvex_providers_supports_sql_server_provider_tds_message_handler(
      nullptr, 5701, 1, 0, "Changed database context to 'master'.", "TARVEXTEST", nullptr, 1);
  EXPECT_EQ(answer, 0);
  // For the database-context change, the log is matched on its message number alone.
  EXPECT_TRUE(take_log(G_LOG_LEVEL_DEBUG, "msgno=5701"));
}

}  // namespace
}  // namespace tarvex::test::sqlserver
