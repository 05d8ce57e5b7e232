/*
 * Drives db-lib directly for the tests of the TDS test server. init_dblib installs two handlers
 * once per process, and they append every library error and server message to a mutex-guarded list
 * that events, clear_events and saw read. connect builds a login from LoginOptions and wraps the
 * opened process in Db. After exec, read_all walks every result and turns each cell into text
 * through cell_text. statement_outcomes sends and reads in one call and reduces each statement to
 * one word.
 */
#include "tests/support-tests/tds-client.h"

#include <glib.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace tarvex::test::tdsclient {

namespace {

// The handlers and all readers of recorded take this lock before touching the list.
std::mutex events_mutex;
std::vector<Event> recorded;
// The value is atomic so set_timeout_answer can change it while a handler reads it, without taking
// events_mutex.
std::atomic<int> timeout_answer{INT_CANCEL};

int on_error(DBPROCESS*, int severity, int dberr, int oserr, char* dberrstr, char* oserrstr) {
  std::lock_guard<std::mutex> lock(events_mutex);
  recorded.push_back({"err", dberr, severity, dberrstr ? dberrstr : ""});
  (void)oserr;
  (void)oserrstr;
  // Only a timeout uses the answer that can be configured. Every other library error is answered
  // with INT_CANCEL.
  if (dberr == SYBETIME) return timeout_answer.load();
  return INT_CANCEL;
}

int on_message(DBPROCESS*, DBINT number, int state, int severity, char* text, char*, char*, int) {
  std::lock_guard<std::mutex> lock(events_mutex);
  recorded.push_back({"msg", int(number), severity, text ? text : ""});
  (void)state;
  return 0;
}

bool is_date_type(int type) {
  switch (type) {
    case SYBMSDATE:
    case SYBMSTIME:
    case SYBMSDATETIME2:
    case SYBMSDATETIMEOFFSET:
    case SYBDATETIME:
    case SYBDATETIME4:
    case SYBDATETIMN:
      return true;
    default:
      return false;
  }
}

bool is_raw_type(int type) {
  switch (type) {
    case SYBBINARY:
    case SYBVARBINARY:
    case SYBIMAGE:
    case kSybVariant:
    case 240:  // UDT
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<Event> events() {
  std::lock_guard<std::mutex> lock(events_mutex);
  return recorded;
}

void clear_events() {
  std::lock_guard<std::mutex> lock(events_mutex);
  recorded.clear();
}

// The search runs over the copy that events() returns, so the lock is not held during the loop.
bool saw(const std::string& kind, int number) {
  for (const auto& e : events())
    if (e.kind == kind && e.number == number) return true;
  return false;
}

void set_timeout_answer(int answer) {
  timeout_answer = answer;
}

void init_dblib() {
  static std::once_flag once;
  // call_once makes the repeat calls, including the one inside connect, do nothing. The private
  // freetds.conf is chosen before dbinit runs.
  std::call_once(once, [] {
    tds::use_private_freetds_conf();
    dbinit();
    dberrhandle(on_error);
    dbmsghandle(on_message);
  });
}

Db connect(const tds::Server& server, const LoginOptions& o) {
  init_dblib();
  LOGINREC* login = dblogin();
  DBSETLUSER(login, o.user.c_str());
  DBSETLPWD(login, o.password.c_str());
  DBSETLAPP(login, o.app.c_str());
  // The database is set only when one is named; otherwise the login leaves it to the server.
  if (!o.database.empty()) dbsetlname(login, o.database.c_str(), DBSETDBNAME);
  dbsetlversion(login, BYTE(o.version));
  DBSETLCHARSET(login, "UTF-8");
  DBPROCESS* p = dbopen(login, server.address().c_str());
  // The login is freed as soon as dbopen returns. A failed open yields a null process and a Db
  // that tests false, which start() asserts against.
  dbloginfree(login);
  return Db(p);
}

bool exec(DBPROCESS* p, const std::string& sql) {
  if (dbcmd(p, sql.c_str()) == kFail) return false;
  return dbsqlexec(p) == kSucceed;
}

std::vector<std::string> statement_outcomes(DBPROCESS* p, const std::string& sql) {
  std::vector<std::string> out;
  if (dbcmd(p, sql.c_str()) == kFail || dbsqlsend(p) == kFail) return {"send failed"};
  // db-lib reads the first statement's end here: a refused first
  // statement fails dbsqlok.
  if (dbsqlok(p) == kFail) {
    out.push_back("failed");
    // A dead process has nothing more to read, so the outcomes end at this "failed".
    if (dbdead(p)) return out;
  }
  RETCODE rc;
  while ((rc = dbresults(p)) != NO_MORE_RESULTS) {
    if (rc == kFail) {
      out.push_back("failed");
      // A failed statement is recorded, and reading goes on to the next statement unless the
      // process died.
      if (dbdead(p)) break;
      continue;
    }
    // The rows are drained and counted. A result without columns whose count is at least 0 gives
    // "count N", for example "count 1" for a one-row INSERT; otherwise it gives "done".
    if (dbnumcols(p) > 0) {
      int n = 0;
      while (dbnextrow(p) != NO_MORE_ROWS) n++;
      out.push_back("rows " + std::to_string(n));
    } else if (dbcount(p) >= 0) {
      out.push_back("count " + std::to_string(dbcount(p)));
    } else {
      out.push_back("done");
    }
  }
  return out;
}

std::string cell_text(DBPROCESS* p, int column) {
  BYTE* data = dbdata(p, column);
  DBINT len = dbdatlen(p, column);
  int type = dbcoltype(p, column);
  // A null data pointer with a length of 0 is the only case shown as NULL.
  if (!data && len == 0) return "NULL";
  if (is_raw_type(type)) {
    std::string s = "0x";
    char b[4];
    for (DBINT k = 0; k < len; k++) {
      // Each byte becomes two uppercase hex digits, so the bytes 0x01 and 0xAB give "0x01AB".
      g_snprintf(b, sizeof b, "%02X", data[k]);
      s += b;
    }
    return s;
  }
  if (type == SYBCHAR || type == SYBVARCHAR || type == SYBTEXT || type == SYBNTEXT ||
      type == SYBNVARCHAR || type == kSybXml)
    return std::string(reinterpret_cast<const char*>(data), size_t(len));
  if (is_date_type(type)) {
    DBDATEREC2 d{};
    if (dbanydatecrack(p, &d, type, data) != kSucceed) return "crack failed";
    char b[64];
    // datemonth counts from zero, which is why 1 is added to it.
    g_snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d.%09d", d.dateyear, d.datemonth + 1,
               d.datedmonth, d.datehour, d.dateminute, d.datesecond, d.datensecond);
    return b;
  }
  char buf[512];
  std::memset(buf, 0, sizeof buf);
  // The buffer is zeroed and the conversion is limited to one byte less than its size, so the text
  // always ends in a zero. A negative result means the conversion failed. Trailing spaces from a
  // fixed-width conversion are trimmed next.
  DBINT n = dbconvert(p, type, data, len, SYBCHAR, reinterpret_cast<BYTE*>(buf), sizeof buf - 1);
  if (n < 0) return "convert failed";
  std::string s(buf, size_t(n));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::vector<ResultSet> read_all(DBPROCESS* p) {
  std::vector<ResultSet> out;
  RETCODE rc;
  while ((rc = dbresults(p)) != NO_MORE_RESULTS) {
    // A failed result stops reading the whole batch, unlike statement_outcomes, which goes on past
    // it.
    if (rc == kFail) break;
    ResultSet rs;
    int n = dbnumcols(p);
    for (int c = 1; c <= n; c++) {
      rs.names.push_back(dbcolname(p, c));
      rs.types.push_back(dbcoltype(p, c));
    }
    while ((rc = dbnextrow(p)) != NO_MORE_ROWS) {
      if (rc == kFail) break;
      std::vector<std::string> row;
      for (int c = 1; c <= n; c++) row.push_back(cell_text(p, c));
      rs.rows.push_back(std::move(row));
    }
    // The count is read only after all rows are drained.
    rs.count = dbcount(p);
    out.push_back(std::move(rs));
    // A failed row read keeps the partial result set and then ends the batch.
    if (rc == kFail) break;
  }
  return out;
}

}  // namespace tarvex::test::tdsclient
