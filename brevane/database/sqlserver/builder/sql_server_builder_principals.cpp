// Principals of the SQL Server builder: logins, database users, database,
// application and server roles, their memberships, owned schemas, comments
// and permissions, created or patched from their change records.
//
// Privilege maps hold, per standard kind ("DATABASE", "SERVER") and per
// securable name, items "PERMISSION=STATE" (G granted, W with grant option,
// D denied); per securable kind ("OBJECT", "ENDPOINT", "LOGIN") the list of
// securable names. Parts that must run in another database go through that
// database's sp_executesql, so the session's database never changes.
#include <algorithm>
#include <cctype>
#include <iterator>

#include <glib/gi18n-lib.h>

#include "brevane/database/sqlserver/builder/sql_server_builder-private.h"
#include "common/tarvex-check-private.h"

namespace tarvex::dialect {

using Base = TarvexBrevaneSupportsDatabaseSqlBuilder;
using Relation = TarvexBrevaneMetaModelMetaRelation;

namespace {

// Users and roles alike are read through the relation interface; this cast lets the helpers below
// take a plain gpointer.
Relation* relation(gpointer p) {
  return TARVEX_BREVANE_META_MODEL_META_RELATION(p);
}

std::string scope_of(gpointer p) {
  return str(tarvex_brevane_meta_model_meta_relation_get_scope(relation(p)));
}

std::string password_of(gpointer p) {
  return str(tarvex_brevane_meta_model_meta_relation_get_password(relation(p)));
}

// Returns nothing when the principal has no privilege map or no entry for the key, so callers can
// tell a missing entry from an empty one; GUniqueStr releases the value taken from the map once it
// has been copied into the result.
std::optional<std::string> privilege(gpointer p, const std::string& key) {
  GeeHashMap* map = tarvex_brevane_meta_model_meta_relation_get_privileges(relation(p));
  if (!map || !gee_abstract_map_has_key(GEE_ABSTRACT_MAP(map), key.c_str())) return std::nullopt;
  GUniqueStr value(static_cast<char*>(gee_abstract_map_get(GEE_ABSTRACT_MAP(map), key.c_str())));
  return str(value.get());
}

// The items of a comma-separated list, whole, blanks trimmed, empty ones
// left out.
std::vector<std::string> list_items(std::string_view list) {
  // Example: "a, ,b," gives a and b, and an empty text runs the loop once and gives an empty
  // vector; the <= bound lets the item after the last comma be read.
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t at = list.find(',', start);
    if (at == list.npos) at = list.size();
    std::string entry = trim(list.substr(start, at - start));
    if (!entry.empty()) out.push_back(entry);
    start = at + 1;
  }
  return out;
}

bool has(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// "1" and "true" both mean set.
bool flag(gpointer p, const char* key) {
  // A missing attribute counts as unset, and so does any other text such as "yes" or "ON".
  const std::string v = trim(attr(p, key).value_or(""));
  return v == "true" || v == "1";
}

std::string on_off(gpointer p, const char* key) {
  return flag(p, key) ? "ON" : "OFF";
}

std::string attribute(gpointer p, const char* key) {
  return attr(p, key).value_or("");
}

// A binary literal as a SID is written: 0x and hexadecimal digits.
bool is_binary_literal(std::string_view text) {
  // At least one digit must follow the prefix, so "0x" alone is rejected and no SID clause is
  // written for it.
  return text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X") &&
         std::all_of(text.begin() + 2, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Permission names are words of the server's list, written bare: anything
// else is not a permission and is left out.
bool is_permission(std::string_view name) {
  // Only letters, blanks and underscores pass: "VIEW DEFINITION" is kept, while a name holding
  // digits, brackets, quotes or semicolons is dropped from the output.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == ' ' || c == '_';
  });
}

// One parsed privilege: the upper-cased permission name and its state letter G, W or D.
struct Item {
  std::string permission;
  char state = 0;
};

// Each entry must be "NAME=X" with exactly one character after the last equals sign: "select=G"
// becomes SELECT with G, while "SELECT=GW", "SELECT" and "SELECT=X" are skipped.
std::vector<Item> permission_items(std::string_view list) {
  std::vector<Item> out;
  for (const auto& entry : list_items(list)) {
    const size_t eq = entry.rfind('=');
    if (eq == std::string::npos || eq + 2 != entry.size()) continue;
    const std::string name = ascii_upper(trim(entry.substr(0, eq)));
    const char state = entry[eq + 1];
    if (!is_permission(name) || (state != 'G' && state != 'W' && state != 'D')) continue;
    out.push_back({name, state});
  }
  return out;
}

// This is a linear search; if a permission appears twice, the first item wins.
const Item* find_item(const std::vector<Item>& items, const std::string& permission) {
  for (const auto& i : items)
    if (i.permission == permission) return &i;
  return nullptr;
}

std::string join(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Securable classes that stand outside schemas; the adapter keys them
// "CLASS:.name" (an empty schema), and T-SQL names them "CLASS::[name]".
bool is_unscoped_class(const std::string& cls) {
  // These classes take no schema; any class not listed here and not SCHEMA, TYPE or XML SCHEMA
  // COLLECTION is treated as an object's type.
  static const char* const classes[] = {
      "USER",         "ROLE",           "APPLICATION ROLE", "ASSEMBLY",
      "CERTIFICATE",  "ASYMMETRIC KEY", "SYMMETRIC KEY",    "FULLTEXT CATALOG",
      "MESSAGE TYPE", "CONTRACT",       "SERVICE",          "REMOTE SERVICE BINDING",
      "ROUTE"};
  return std::any_of(std::begin(classes), std::end(classes),
                     [&](const char* c) { return cls == c; });
}

// The ON clause of a securable. A key of the "OBJECT" list is
// "class:schema.object", "class:schema.object.column" (a column),
// "SCHEMA:schema." (the schema), "TYPE:schema.type", "XML SCHEMA
// COLLECTION:schema.collection" or "class:.name" for a class outside
// schemas; a class that names no securable class of its own is an object's
// type (TABLE, VIEW, ...). Keys of the other lists ("ENDPOINT", "LOGIN")
// are the securable's name.
std::string securable(const std::string& kind, const std::string& name) {
  // ENDPOINT and LOGIN keys are bare names: kind "ENDPOINT" with "ep" gives ENDPOINT::[ep].
  if (kind != "OBJECT") return kind + "::" + sql::bracketed(name);
  const size_t colon = name.find(':');
  const std::string cls =
      ascii_upper(trim(colon == std::string::npos ? std::string() : name.substr(0, colon)));
  const std::string path = colon == std::string::npos ? name : name.substr(colon + 1);
  const size_t first = path.find('.');
  // Without a dot the path is a bare name: an unscoped class keeps its class, and anything else,
  // including a key with no class, becomes OBJECT::[name].
  if (first == std::string::npos)
    return (is_unscoped_class(cls) ? cls : std::string("OBJECT")) + "::" + sql::bracketed(path);
  const std::string schema = path.substr(0, first);
  const std::string rest = path.substr(first + 1);
  // The name of a class outside schemas is all that follows the dot.
  if (is_unscoped_class(cls)) return cls + "::" + sql::bracketed(rest);
  // A path that ends in its dot, such as "SCHEMA:sales." or "TABLE:sales.", names the schema
  // itself.
  if (cls == "SCHEMA" || rest.empty()) return "SCHEMA::" + sql::bracketed(schema);
  if (cls == "TYPE" || cls == "XML SCHEMA COLLECTION")
    return cls + "::" + sql::bracketed_two_part(schema, rest);
  // A second dot starts a column: "TABLE:dbo.t.c" gives OBJECT:: with dbo and t two-part and the
  // column c in parentheses; any further dots stay in the column name.
  const size_t second = rest.find('.');
  const std::string object = second == std::string::npos ? rest : rest.substr(0, second);
  std::string text = "OBJECT::" + sql::bracketed_two_part(schema, object);
  if (second != std::string::npos) text += " (" + sql::bracketed(rest.substr(second + 1)) + ")";
  return text;
}

// Holds permission names sorted by the statement that will carry them; each list becomes at most
// one statement.
struct Lists {
  std::vector<std::string> revoke, revoke_grant_option, grant, with_grant, deny;
};

// `on` is "" for a standard kind, else " ON <securable>".
std::string statements(const Lists& l, const std::string& on, const std::string& principal,
                       bool standard) {
  // Revocations of removed permissions and of grant options are always written before any grant or
  // deny.
  const std::string to = sql::bracketed(principal);
  std::string text;
  if (!l.revoke.empty()) text += "REVOKE " + join(l.revoke) + on + " FROM " + to + " CASCADE;\n";
  if (!l.revoke_grant_option.empty())
    text += "REVOKE GRANT OPTION FOR " + join(l.revoke_grant_option) + on + " FROM " + to +
            " CASCADE;\n";
  const std::string deny =
      l.deny.empty() ? std::string() : "DENY " + join(l.deny) + on + " TO " + to + " CASCADE;\n";
  const std::string grant =
      l.grant.empty() ? std::string() : "GRANT " + join(l.grant) + on + " TO " + to + ";\n";
  const std::string with_grant = l.with_grant.empty() ? std::string()
                                                      : "GRANT " + join(l.with_grant) + on +
                                                            " TO " + to + " WITH GRANT OPTION;\n";
  // Standard kinds write DENY, then GRANT, then GRANT WITH GRANT OPTION; securables write GRANT,
  // then GRANT WITH GRANT OPTION, then DENY.
  text += standard ? deny + grant + with_grant : grant + with_grant + deny;
  return text;
}

// Used for a principal being created, which has nothing to revoke, so only the grant and deny
// lists are filled.
Lists grants_of(const std::vector<Item>& items) {
  Lists l;
  for (const auto& i : items) {
    if (i.state == 'W') l.with_grant.push_back(i.permission);
    if (i.state == 'G') l.grant.push_back(i.permission);
    if (i.state == 'D') l.deny.push_back(i.permission);
  }
  return l;
}

// The statements that make the old items the new ones.
Lists changes_of(const std::vector<Item>& before, const std::vector<Item>& now) {
  // Example: with SELECT=W and INSERT=G before and SELECT=G and UPDATE=D now, INSERT is revoked,
  // SELECT loses only its grant option, and UPDATE is denied; items whose state did not change
  // produce nothing.
  Lists l;
  for (const auto& old : before)
    if (!find_item(now, old.permission)) l.revoke.push_back(old.permission);
  for (const auto& item : now) {
    const Item* old = find_item(before, item.permission);
    if (old && old->state == item.state) continue;
    if (item.state == 'D')
      l.deny.push_back(item.permission);
    else if (item.state == 'W')
      l.with_grant.push_back(item.permission);
    else if (old && old->state == 'W')
      l.revoke_grant_option.push_back(item.permission);
    else
      l.grant.push_back(item.permission);
  }
  return l;
}

// Standard permissions (DATABASE or SERVER) are keyed by the kind itself and carry no ON clause.
std::string build_standard_permission_sql(gpointer p, const std::string& kind) {
  const Lists l = grants_of(permission_items(privilege(p, kind).value_or("")));
  // Granting writes W, G, D.
  std::string text;
  const std::string to = sql::bracketed(name_of(p));
  if (!l.with_grant.empty())
    text += "GRANT " + join(l.with_grant) + " TO " + to + " WITH GRANT OPTION;\n";
  if (!l.grant.empty()) text += "GRANT " + join(l.grant) + " TO " + to + ";\n";
  if (!l.deny.empty()) text += "DENY " + join(l.deny) + " TO " + to + " CASCADE;\n";
  return text;
}

// The permissions of one securable are stored under that securable's own key in the same privilege
// map, next to the kind's list of keys.
std::string build_permission_sql(gpointer p, const std::string& kind, const std::string& name) {
  const Lists l = grants_of(permission_items(privilege(p, name).value_or("")));
  const std::string on = " ON " + securable(kind, name);
  const std::string to = sql::bracketed(name_of(p));
  std::string text;
  if (!l.with_grant.empty())
    text += "GRANT " + join(l.with_grant) + on + " TO " + to + " WITH GRANT OPTION;\n";
  if (!l.grant.empty()) text += "GRANT " + join(l.grant) + on + " TO " + to + ";\n";
  if (!l.deny.empty()) text += "DENY " + join(l.deny) + on + " TO " + to + " CASCADE;\n";
  return text;
}

// The kind's entry is only a list of securable keys; each key is then looked up for its own
// permission items.
std::string build_dynamic_permission_sql(gpointer p, const std::string& kind) {
  std::string text;
  for (const auto& name : list_items(privilege(p, kind).value_or("")))
    text += build_permission_sql(p, kind, name);
  return text;
}

// Nothing is written unless the change record names this kind; the old items come from the
// record's slice and the new ones from the model.
std::string patch_standard_permission_sql(gpointer p, const std::string& kind) {
  const std::string path = "privileges." + kind;
  if (!diff_has(p, path)) return {};
  const auto before = permission_items(slice_of(p, path).value_or(""));
  const auto now = permission_items(privilege(p, kind).value_or(""));
  return statements(changes_of(before, now), "", name_of(p), true);
}

std::string patch_dynamic_permission_sql(gpointer p, const std::string& kind) {
  const std::string path = "privileges." + kind;
  std::string text;
  const auto now = list_items(privilege(p, kind).value_or(""));
  // When the set of securables changed, removed ones are revoked, new ones are granted from
  // scratch and kept ones are diffed; otherwise only securables with their own change record are
  // diffed.
  if (diff_has(p, path)) {
    const auto before = list_items(slice_of(p, path).value_or(""));
    for (const auto& name : before) {
      if (has(now, name)) continue;
      std::vector<std::string> names;
      for (const auto& i : permission_items(slice_of(p, "privileges." + name).value_or("")))
        names.push_back(i.permission);
      // The revoke names the permissions the old record held for that securable, or ALL when none
      // of them parse.
      text += "REVOKE " + (names.empty() ? std::string("ALL") : join(names)) + " ON " +
              securable(kind, name) + " FROM " + sql::bracketed(name_of(p)) + " CASCADE;\n";
    }
    for (const auto& name : now)
      if (!has(before, name)) text += build_permission_sql(p, kind, name);
    for (const auto& name : now) {
      if (!has(before, name) || !diff_has(p, "privileges." + name)) continue;
      const auto old_items = permission_items(slice_of(p, "privileges." + name).value_or(""));
      const auto new_items = permission_items(privilege(p, name).value_or(""));
      text += statements(changes_of(old_items, new_items), " ON " + securable(kind, name),
                         name_of(p), false);
    }
  } else {
    for (const auto& name : now) {
      if (!diff_has(p, "privileges." + name)) continue;
      const auto old_items = permission_items(slice_of(p, "privileges." + name).value_or(""));
      const auto new_items = permission_items(privilege(p, name).value_or(""));
      text += statements(changes_of(old_items, new_items), " ON " + securable(kind, name),
                         name_of(p), false);
    }
  }
  return text;
}

// Statements run in another database without switching the session to it.
std::string in_database(const std::string& database, const std::string& text) {
  // Empty input yields empty output, so no empty sp_executesql call is written.
  if (text.empty()) return {};
  std::string body = text;
  while (!body.empty() && body.back() == '\n') body.pop_back();
  const std::string procedure = sql::bracketed(database) + ".sys.sp_executesql";
  // Calling [db].sys.sp_executesql runs the text in that database while the session stays where it
  // is; text that cannot be one constant goes through dynamic_batch with the same procedure
  // instead.
  if (!sql::is_one_constant(body)) return dynamic_batch(body, procedure);
  return "EXEC " + procedure + " " + sql::nliteral(body) + ";\n";
}

// A statement holding passwords: where a password's literal would not be
// one constant, the statement (with the password as a plain constant, which
// no tool splits inside sp_executesql) runs from a variable. A password no
// constant can hold (a backslash directly before a line break, which the
// server drops) is never set as another one: its statement becomes an error
// that stops the script's batch, naming the principal.
struct Passwords {
  // The kind serves only the refusal message.
  const char* kind;  // "login", "user", "application role"
  std::string name;
  // Set as soon as any password needs the variable form; statement() then wraps the whole
  // statement in dynamic_batch.
  bool dynamic = false;
  // Set when a password has no inner literal at all; statement() then returns the refusal instead
  // of the statement.
  bool refused = false;

  Passwords(const char* kind, std::string name) : kind(kind), name(std::move(name)) {}

  // Each password must pass through here before statement() is called, since only this call sets
  // the flags; a refused password is written as NULL, and statement() throws that text away.
  std::string operator()(const std::string& password) {
    if (sql::is_one_constant(password)) return sql::nliteral(password);
    dynamic = true;
    std::optional<std::string> inner = sql::inner_nliteral(password);
    if (!inner) refused = true;
    return inner.value_or("NULL");
  }
  std::string statement(const std::string& text) const {
    // Refusal takes precedence over the dynamic form, so a statement holding a refused password is
    // never emitted.
    if (refused) return refusal();
    return dynamic ? dynamic_batch(text) : text;
  }

 private:
  std::string refusal() const {
    GUniqueStr message(g_strdup_printf(
        _("The password of %s %s holds a backslash directly before a line break, which no T-SQL "
          "constant can carry: it is not set."),
        kind, sql::bracketed(name).c_str()));
    // The message is quoted by with_constants like any other constant, and THROW reports it and
    // stops the batch.
    std::string text = with_constants({message.get()}, [](const std::vector<std::string>& a) {
      return "THROW 50000, " + a[0] + ", 1;\n";
    });
    // Its own batch: THROW ends the batch, and needs no statement before it.
    if (text.rfind("GO\n", 0) != 0) text = "GO\n" + text + "GO\n";
    return text;
  }
};

// The comment of a database principal.
std::string user_comment_add(gpointer p) {
  const std::string comment = comment_of(p);
  if (comment.empty()) return {};
  // Level 0 is type USER with the principal's name, so the property attaches to the database
  // principal; the comment and name are passed to with_constants to be quoted.
  return with_constants({comment, name_of(p)}, [](const std::vector<std::string>& a) {
    return "EXEC sp_addextendedproperty 'MS_Description', " + a[0] + ", 'USER', " + a[1] +
           ", NULL, NULL, NULL, NULL;\n";
  });
}

std::string user_comment_patch(gpointer p) {
  if (!diff_has(p, "comment")) return {};
  const std::string comment = comment_of(p);
  if (comment.empty())
    return with_constants({name_of(p)}, [](const std::vector<std::string>& a) {
      return "EXEC sp_dropextendedproperty 'MS_Description', 'USER', " + a[0] +
             ", NULL, NULL, NULL, NULL;\n";
    });
  // Updates the property when it exists and adds it otherwise, since the change record says only
  // that the comment changed, not whether one was there before.
  return with_constants({comment, name_of(p)}, [](const std::vector<std::string>& a) {
    const std::string args = a[0] + ", 'USER', " + a[1] + ", NULL, NULL, NULL, NULL";
    return "IF ((SELECT COUNT(*) FROM ::fn_listextendedproperty('MS_Description', 'USER', " + a[1] +
           ", NULL, NULL, NULL, NULL)) > 0)\n" +
           "\tEXEC sp_updateextendedproperty 'MS_Description', " + args + "\n" + "ELSE\n" +
           "\tEXEC sp_addextendedproperty 'MS_Description', " + args + ";\n";
  });
}

// Items removed from and added to a list attribute.
template <typename Drop, typename Add>
std::string list_patch(gpointer p, const char* key, Drop drop, Add add) {
  // Nothing is written unless "attributes.<key>" changed. Example: ROLES "a, b" before and "b, c"
  // now drops a and adds c.
  const std::string path = std::string("attributes.") + key;
  if (!diff_has(p, path)) return {};
  const auto before = list_items(slice_of(p, path).value_or(""));
  const auto now = list_items(attribute(p, key));
  std::string text;
  for (const auto& item : before)
    if (!has(now, item)) text += drop(item);
  for (const auto& item : now)
    if (!has(before, item)) text += add(item);
  return text;
}

// Transfers ownership of one schema; the patch functions pass dbo as the owner when a schema
// leaves a principal's list.
std::string schema_owner(const std::string& schema, const std::string& owner) {
  return "ALTER AUTHORIZATION ON SCHEMA::" + sql::bracketed(schema) + " TO " +
         sql::bracketed(owner) + ";\n";
}

// "EXEC procedure @first = ..., @second = ...;" with constant arguments.
std::string member_call(const char* procedure, const char* first, const std::string& a,
                        const char* second, const std::string& b) {
  // Both values are passed through with_constants and reach the lambda as quoted constants, in the
  // order given.
  return with_constants({a, b}, [&](const std::vector<std::string>& v) {
    return std::string("EXEC ") + procedure + " " + first + " = " + v[0] + ", " + second + " = " +
           v[1] + ";\n";
  });
}

std::string add_role_member(const std::string& role, const std::string& member) {
  return member_call("sp_addrolemember", "@rolename", role, "@membername", member);
}
std::string drop_role_member(const std::string& role, const std::string& member) {
  return member_call("sp_droprolemember", "@rolename", role, "@membername", member);
}
// The server procedures take the login first and the role second, the reverse order of the
// database role helpers.
std::string add_server_member(const std::string& login, const std::string& role) {
  return member_call("sp_addsrvrolemember", "@loginame", login, "@rolename", role);
}
std::string drop_server_member(const std::string& login, const std::string& role) {
  return member_call("sp_dropsrvrolemember", "@loginame", login, "@rolename", role);
}

// Both spellings of the attribute are accepted; an empty first one falls through to the second.
std::string key_name(gpointer p) {
  auto key = attr(p, "ASYMMETRIC_KEY");
  if (!key || key->empty()) key = attr(p, "ASYMMETRIC KEY");
  return key.value_or("");
}

// ------------------------------------------------------------ creation

std::string login_permissions(gpointer p) {
  // Writes server permissions, then per-endpoint and per-login permissions; the caller runs all of
  // them in master.
  return build_standard_permission_sql(p, "SERVER") + build_dynamic_permission_sql(p, "ENDPOINT") +
         build_dynamic_permission_sql(p, "LOGIN");
}

std::string build_meta_login(gpointer p) {
  const std::string name = name_of(p);
  std::string text = "CREATE LOGIN " + sql::bracketed(name);
  Passwords passwords("login", name);
  const std::string authentication = ascii_upper(trim(attribute(p, "AUTHENTICATION")));
  // Authentication is compared trimmed and upper-cased; an unknown or empty value leaves a bare
  // CREATE LOGIN.
  if (authentication == "PASSWORD") {
    // The password part always ends with a comma and blank, so the resize below always has two
    // characters to cut even when no other option is set.
    std::string with = "PASSWORD = " + passwords(password_of(p));
    // MUST_CHANGE follows the password without a comma, as part of the PASSWORD option.
    with += flag(p, "MUST_CHANGE") ? " MUST_CHANGE, " : ", ";
    // A SID is written only as a hex literal, unquoted; any other text is dropped.
    if (const std::string sid = trim(attribute(p, "SID")); is_binary_literal(sid))
      with += "SID = " + sid + ", ";
    if (const std::string v = attribute(p, "DEFAULT_DATABASE"); !v.empty())
      with += "DEFAULT_DATABASE = " + sql::bracketed(v) + ", ";
    if (const std::string v = attribute(p, "DEFAULT_LANGUAGE"); !v.empty())
      with += "DEFAULT_LANGUAGE = " + sql::bracketed(v) + ", ";
    // CHECK_EXPIRATION and CHECK_POLICY are written whenever the attribute exists: ON only for "1"
    // or "true", and OFF for anything else.
    if (attr(p, "CHECK_EXPIRATION"))
      with += "CHECK_EXPIRATION = " + on_off(p, "CHECK_EXPIRATION") + ", ";
    if (attr(p, "CHECK_POLICY")) with += "CHECK_POLICY = " + on_off(p, "CHECK_POLICY") + ", ";
    with.resize(with.size() - 2);
    text += " WITH " + with;
  } else if (authentication == "WINDOWS") {
    std::string with;
    if (const std::string v = attribute(p, "DEFAULT_DATABASE"); !v.empty())
      with += "DEFAULT_DATABASE = " + sql::bracketed(v) + ", ";
    if (const std::string v = attribute(p, "DEFAULT_LANGUAGE"); !v.empty())
      with += "DEFAULT_LANGUAGE = " + sql::bracketed(v) + ", ";
    // For Windows logins the options follow FROM WINDOWS, and WITH appears only when one of them
    // was set.
    text += " FROM WINDOWS";
    if (!with.empty()) {
      with.resize(with.size() - 2);
      text += " WITH " + with;
    }
  } else if (authentication == "EXTERNAL") {
    text += " FROM EXTERNAL PROVIDER";
  } else if (authentication == "ASYMMETRIC KEY" || authentication == "ASYMMETRIC_KEY") {
    text += " FROM ASYMMETRIC KEY " + sql::bracketed(key_name(p));
  } else if (authentication == "CERTIFICATE") {
    text += " FROM CERTIFICATE " + sql::bracketed(attribute(p, "CERTIFICATE"));
  }
  // The CREATE statement is closed before statement() is called, so only it can move into a
  // variable or be refused; the credentials, roles and mappings that follow hold no password.
  text = passwords.statement(text + ";\n");
  for (const auto& credential : list_items(attribute(p, "CREDENTIAL")))
    text += "ALTER LOGIN " + sql::bracketed(name) + " ADD CREDENTIAL " +
            sql::bracketed(credential) + ";\n";
  // public is skipped, because the server adds every login to it.
  for (const auto& role : list_items(attribute(p, "ROLES")))
    if (role != "public") text += add_server_member(name, role);
  // A mapping is "database=user" or "database=user=schema": "Sales=sam=dbo" creates user sam for
  // this login, with default schema dbo, through Sales's sp_executesql; entries that lack a
  // database or a user are skipped.
  for (const auto& mapping : list_items(attribute(p, "MAPPING"))) {
    const auto parts = split_at(mapping, '=');
    if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) continue;
    std::string create =
        "CREATE USER " + sql::bracketed(parts[1]) + " FOR LOGIN " + sql::bracketed(name);
    if (parts.size() > 2 && !parts[2].empty())
      create += " WITH DEFAULT_SCHEMA = " + sql::bracketed(parts[2]);
    text += in_database(parts[0], create + ";");
  }
  // Server permissions are granted in master.
  text += in_database("master", login_permissions(p));
  return text;
}

std::string build_meta_user(gpointer p) {
  const std::string name = name_of(p);
  std::string text = "CREATE USER " + sql::bracketed(name);
  Passwords passwords("user", name);
  const std::string authentication = ascii_upper(trim(attribute(p, "AUTHENTICATION")));
  // o1 collects the options used with LOGIN and WITHOUT LOGIN, and o2 those for Windows and
  // password users, which add DEFAULT_LANGUAGE and SID; both end with
  // ALLOW_ENCRYPTED_VALUE_MODIFICATIONS when that attribute exists.
  std::string o1;
  if (const std::string v = attribute(p, "DEFAULT_SCHEMA"); !v.empty())
    o1 += "DEFAULT_SCHEMA = " + sql::bracketed(v) + ", ";
  const std::string encrypted = attr(p, "ALLOW_ENCRYPTED_VALUE_MODIFICATIONS")
                                    ? "ALLOW_ENCRYPTED_VALUE_MODIFICATIONS = " +
                                          on_off(p, "ALLOW_ENCRYPTED_VALUE_MODIFICATIONS") + ", "
                                    : std::string();
  std::string o2 = o1;
  if (const std::string v = attribute(p, "DEFAULT_LANGUAGE"); !v.empty())
    o2 += "DEFAULT_LANGUAGE = " + sql::bracketed(v) + ", ";
  if (const std::string sid = trim(attribute(p, "SID")); is_binary_literal(sid))
    o2 += "SID = " + sid + ", ";
  o1 += encrypted;
  o2 += encrypted;
  // Removes the trailing comma and blank left by the option builders; text shorter than two
  // characters is returned as it is.
  auto less = [](std::string s) {
    if (s.size() >= 2) s.resize(s.size() - 2);
    return s;
  };
  if (authentication == "LOGIN") {
    std::string login = attribute(p, "LOGIN");
    // Without a LOGIN attribute the user is mapped to the login of the same name.
    if (login.empty()) login = name;
    text += " FOR LOGIN " + sql::bracketed(login);
    if (!o1.empty()) text += " WITH " + less(o1);
  } else if (authentication == "WITHOUT LOGIN") {
    text += " WITHOUT LOGIN";
    if (!o1.empty()) text += " WITH " + less(o1);
  } else if (authentication == "ASYMMETRIC KEY" || authentication == "ASYMMETRIC_KEY") {
    text += " FOR ASYMMETRIC KEY " + sql::bracketed(key_name(p));
  } else if (authentication == "CERTIFICATE") {
    text += " FOR CERTIFICATE " + sql::bracketed(attribute(p, "CERTIFICATE"));
  } else if (authentication == "WINDOWS") {
    // A Windows user gets no FOR or FROM clause, only the options that follow its name.
    if (!o2.empty()) text += " WITH " + less(o2);
  } else if (authentication == "PASSWORD") {
    text += " WITH PASSWORD = " + passwords(password_of(p));
    // Options after the password are joined by a comma, not by a second WITH.
    if (!o2.empty()) text += ", " + less(o2);
  } else if (authentication == "EXTERNAL") {
    text += " FROM EXTERNAL PROVIDER";
  }
  text = passwords.statement(text + ";\n");
  // The comment, role memberships, owned schemas and permissions are written after the CREATE,
  // since each of them names the new user.
  text += user_comment_add(p);
  for (const auto& role : list_items(attribute(p, "ROLES")))
    if (role != "public") text += add_role_member(role, name);
  for (const auto& schema : list_items(attribute(p, "SCHEMATA")))
    text += schema_owner(schema, name);
  text += build_standard_permission_sql(p, "DATABASE") + build_dynamic_permission_sql(p, "OBJECT");
  return text;
}

// ROLES are roles this role joins, and MEMBERS are principals added to it; both are written after
// the CREATE.
std::string build_role_database(gpointer p) {
  const std::string name = name_of(p);
  std::string text = "CREATE ROLE " + sql::bracketed(name);
  if (const std::string owner = attribute(p, "OWNER"); !owner.empty())
    text += " AUTHORIZATION " + sql::bracketed(owner);
  text += ";\n" + user_comment_add(p);
  for (const auto& role : list_items(attribute(p, "ROLES")))
    if (role != "public") text += add_role_member(role, name);
  for (const auto& member : list_items(attribute(p, "MEMBERS")))
    text += add_role_member(name, member);
  for (const auto& schema : list_items(attribute(p, "SCHEMATA")))
    text += schema_owner(schema, name);
  return text + build_standard_permission_sql(p, "DATABASE") +
         build_dynamic_permission_sql(p, "OBJECT");
}

std::string build_role_application(gpointer p) {
  const std::string name = name_of(p);
  Passwords passwords("application role", name);
  std::string text = "CREATE APPLICATION ROLE " + sql::bracketed(name) +
                     " WITH PASSWORD = " + passwords(password_of(p));
  if (const std::string v = attribute(p, "DEFAULT_SCHEMA"); !v.empty())
    text += ", DEFAULT_SCHEMA = " + sql::bracketed(v);
  text = passwords.statement(text + ";\n") + user_comment_add(p);
  for (const auto& schema : list_items(attribute(p, "SCHEMATA")))
    text += schema_owner(schema, name);
  return text + build_standard_permission_sql(p, "DATABASE") +
         build_dynamic_permission_sql(p, "OBJECT");
}

std::string build_role_server(gpointer p) {
  const std::string name = name_of(p);
  std::string text = "CREATE SERVER ROLE " + sql::bracketed(name);
  if (const std::string owner = attribute(p, "OWNER"); !owner.empty())
    text += " AUTHORIZATION " + sql::bracketed(owner);
  text += ";\n";
  // Each member is a login added with sp_addsrvrolemember, login first.
  for (const auto& member : list_items(attribute(p, "MEMBERS")))
    text += add_server_member(member, name);
  return text;
}

// ------------------------------------------------------------ patches

// The name the server knows the principal by.
std::string current_name(gpointer p) {
  // During a rename, the change record keeps the old name, which the server uses until the ALTER
  // runs; without a rename, or with an empty old value, the model's name is used.
  if (diff_has(p, "name")) {
    const std::string old = slice_of(p, "name").value_or("");
    if (!old.empty()) return old;
  }
  return name_of(p);
}

std::string database_permission_patch(gpointer p) {
  return patch_standard_permission_sql(p, "DATABASE") + patch_dynamic_permission_sql(p, "OBJECT");
}

std::string patch_meta_user(gpointer p) {
  const std::string name = name_of(p);
  std::string with;
  // Refusal messages name the principal by the name the server has before the patch.
  Passwords passwords("user", current_name(p));
  if (diff_has(p, "name")) with += "NAME = " + sql::bracketed(name) + ", ";
  if (diff_has(p, "password")) {
    with += "PASSWORD = " + passwords(password_of(p));
    // OLD_PASSWORD follows PASSWORD without a comma, inside the same option, and is added only
    // when its attribute changed together with the password.
    if (diff_has(p, "attributes.OLD_PASSWORD"))
      with += " OLD_PASSWORD = " + passwords(attribute(p, "OLD_PASSWORD"));
    with += ", ";
  }
  if (diff_has(p, "attributes.LOGIN") && !attribute(p, "LOGIN").empty())
    with += "LOGIN = " + sql::bracketed(attribute(p, "LOGIN")) + ", ";
  // Clearing the default schema writes NULL; clearing the default language writes NONE.
  if (diff_has(p, "attributes.DEFAULT_SCHEMA"))
    with +=
        "DEFAULT_SCHEMA = " +
        (attribute(p, "DEFAULT_SCHEMA").empty() ? std::string("NULL")
                                                : sql::bracketed(attribute(p, "DEFAULT_SCHEMA"))) +
        ", ";
  if (diff_has(p, "attributes.DEFAULT_LANGUAGE"))
    with += "DEFAULT_LANGUAGE = " +
            (attribute(p, "DEFAULT_LANGUAGE").empty()
                 ? std::string("NONE")
                 : sql::bracketed(attribute(p, "DEFAULT_LANGUAGE"))) +
            ", ";
  if (diff_has(p, "attributes.ALLOW_ENCRYPTED_VALUE_MODIFICATIONS"))
    with += "ALLOW_ENCRYPTED_VALUE_MODIFICATIONS = " +
            on_off(p, "ALLOW_ENCRYPTED_VALUE_MODIFICATIONS") + ", ";
  std::string text;
  if (!with.empty()) {
    with.resize(with.size() - 2);
    // The ALTER addresses the old name and sets NAME to the new one in the same statement, so
    // everything after it uses the new name.
    text += passwords.statement("ALTER USER " + sql::bracketed(current_name(p)) + " WITH " + with +
                                ";\n");
  }
  text += user_comment_patch(p);
  // A role the user leaves is dropped by name, while public is never added.
  text += list_patch(
      p, "ROLES", [&](const std::string& r) { return drop_role_member(r, name); },
      [&](const std::string& r) {
        return r == "public" ? std::string() : add_role_member(r, name);
      });
  // Schemas the user no longer owns go back to dbo.
  text += list_patch(
      p, "SCHEMATA", [&](const std::string& s) { return schema_owner(s, "dbo"); },
      [&](const std::string& s) { return schema_owner(s, name); });
  return text + database_permission_patch(p);
}

std::string patch_meta_login(gpointer p) {
  const std::string name = name_of(p);
  std::string with;
  Passwords passwords("login", current_name(p));
  if (diff_has(p, "name")) with += "NAME = " + sql::bracketed(name) + ", ";
  if (diff_has(p, "password")) {
    with += "PASSWORD = " + passwords(password_of(p));
    // MUST_CHANGE is written only when the password changes and the flag both changed and is set.
    if (diff_has(p, "attributes.MUST_CHANGE") && flag(p, "MUST_CHANGE")) with += " MUST_CHANGE";
    with += ", ";
  }
  // An emptied default database or language writes nothing, so the server keeps its current value.
  if (diff_has(p, "attributes.DEFAULT_DATABASE") && !attribute(p, "DEFAULT_DATABASE").empty())
    with += "DEFAULT_DATABASE = " + sql::bracketed(attribute(p, "DEFAULT_DATABASE")) + ", ";
  if (diff_has(p, "attributes.DEFAULT_LANGUAGE") && !attribute(p, "DEFAULT_LANGUAGE").empty())
    with += "DEFAULT_LANGUAGE = " + sql::bracketed(attribute(p, "DEFAULT_LANGUAGE")) + ", ";
  if (diff_has(p, "attributes.CHECK_POLICY"))
    with += "CHECK_POLICY = " + on_off(p, "CHECK_POLICY") + ", ";
  if (diff_has(p, "attributes.CHECK_EXPIRATION"))
    with += "CHECK_EXPIRATION = " + on_off(p, "CHECK_EXPIRATION") + ", ";
  const auto credentials = list_items(attribute(p, "CREDENTIAL"));
  // With more than one credential before or after, a single CREDENTIAL = option cannot express the
  // change, so ADD and DROP CREDENTIAL statements follow the ALTER instead; with at most one, an
  // empty list writes NO CREDENTIAL.
  const bool several = credentials.size() > 1 ||
                       list_items(slice_of(p, "attributes.CREDENTIAL").value_or("")).size() > 1;
  if (diff_has(p, "attributes.CREDENTIAL") && !several)
    with += credentials.empty() ? std::string("NO CREDENTIAL, ")
                                : "CREDENTIAL = " + sql::bracketed(credentials[0]) + ", ";
  std::string text;
  if (!with.empty()) {
    with.resize(with.size() - 2);
    text += passwords.statement("ALTER LOGIN " + sql::bracketed(current_name(p)) + " WITH " + with +
                                ";\n");
  }
  // These statements name the login by its new name, since the ALTER above has already renamed it.
  if (several)
    text += list_patch(
        p, "CREDENTIAL",
        [&](const std::string& c) {
          return "ALTER LOGIN " + sql::bracketed(name) + " DROP CREDENTIAL " + sql::bracketed(c) +
                 ";\n";
        },
        [&](const std::string& c) {
          return "ALTER LOGIN " + sql::bracketed(name) + " ADD CREDENTIAL " + sql::bracketed(c) +
                 ";\n";
        });
  text += list_patch(
      p, "ROLES",
      [&](const std::string& r) {
        // public is skipped both when the login leaves a role and when it joins one.
        return r == "public" ? std::string() : drop_server_member(name, r);
      },
      [&](const std::string& r) {
        return r == "public" ? std::string() : add_server_member(name, r);
      });
  // Permission changes run in master through its sp_executesql, as they do at creation.
  text += in_database("master", patch_standard_permission_sql(p, "SERVER") +
                                    patch_dynamic_permission_sql(p, "ENDPOINT") +
                                    patch_dynamic_permission_sql(p, "LOGIN"));
  return text;
}

std::string patch_role_database(gpointer p) {
  const std::string name = name_of(p);
  std::string text;
  // A rename is written only when the old name differs; the later statements use the new name, so
  // this one must come first.
  if (diff_has(p, "name") && current_name(p) != name)
    text += "ALTER ROLE " + sql::bracketed(current_name(p)) +
            " WITH NAME = " + sql::bracketed(name) + ";\n";
  text += user_comment_patch(p);
  // An emptied owner writes nothing.
  if (diff_has(p, "attributes.OWNER") && !attribute(p, "OWNER").empty())
    text += "ALTER AUTHORIZATION ON ROLE::" + sql::bracketed(name) + " TO " +
            sql::bracketed(attribute(p, "OWNER")) + ";\n";
  text += list_patch(
      p, "ROLES", [&](const std::string& r) { return drop_role_member(r, name); },
      [&](const std::string& r) {
        return r == "public" ? std::string() : add_role_member(r, name);
      });
  text += list_patch(
      p, "MEMBERS", [&](const std::string& m) { return drop_role_member(name, m); },
      [&](const std::string& m) { return add_role_member(name, m); });
  text += list_patch(
      p, "SCHEMATA", [&](const std::string& s) { return schema_owner(s, "dbo"); },
      [&](const std::string& s) { return schema_owner(s, name); });
  return text + database_permission_patch(p);
}

std::string patch_role_application(gpointer p) {
  const std::string name = name_of(p);
  std::string with;
  Passwords passwords("application role", current_name(p));
  if (diff_has(p, "name")) with += "NAME = " + sql::bracketed(name) + ", ";
  // Application roles take no OLD_PASSWORD, and an emptied default schema is not written.
  if (diff_has(p, "password")) with += "PASSWORD = " + passwords(password_of(p)) + ", ";
  if (diff_has(p, "attributes.DEFAULT_SCHEMA") && !attribute(p, "DEFAULT_SCHEMA").empty())
    with += "DEFAULT_SCHEMA = " + sql::bracketed(attribute(p, "DEFAULT_SCHEMA")) + ", ";
  std::string text;
  if (!with.empty()) {
    with.resize(with.size() - 2);
    text += passwords.statement("ALTER APPLICATION ROLE " + sql::bracketed(current_name(p)) +
                                " WITH " + with + ";\n");
  }
  text += user_comment_patch(p);
  text += list_patch(
      p, "SCHEMATA", [&](const std::string& s) { return schema_owner(s, "dbo"); },
      [&](const std::string& s) { return schema_owner(s, name); });
  return text + database_permission_patch(p);
}

std::string patch_role_server(gpointer p) {
  const std::string name = name_of(p);
  std::string text;
  if (diff_has(p, "name") && current_name(p) != name)
    text += "ALTER SERVER ROLE " + sql::bracketed(current_name(p)) +
            " WITH NAME = " + sql::bracketed(name) + ";\n";
  if (diff_has(p, "attributes.OWNER") && !attribute(p, "OWNER").empty())
    text += "ALTER AUTHORIZATION ON SERVER ROLE::" + sql::bracketed(name) + " TO " +
            sql::bracketed(attribute(p, "OWNER")) + ";\n";
  // Server role members are logins; the helpers take the login first and the role second.
  text += list_patch(
      p, "MEMBERS", [&](const std::string& m) { return drop_server_member(m, name); },
      [&](const std::string& m) { return add_server_member(m, name); });
  return text;
}

}  // namespace

// Unlike list_items, empty pieces are kept so positions stay meaningful: "a==b" gives a, an empty
// piece and b, and an empty text gives one empty piece.
std::vector<std::string> split_at(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    out.push_back(trim(text.substr(start, at == text.npos ? text.npos : at - start)));
    if (at == text.npos) return out;
    start = at + 1;
  }
}

gchar* build_user(Base*, TarvexBrevaneMetaModelMetaUser* user) {
  g_return_val_if_fail(user != NULL, nullptr);
  // A user with scope "server" is built as a login; every other scope, including none, builds a
  // database user.
  return dup(scope_of(user) == "server" ? build_meta_login(user) : build_meta_user(user));
}

gchar* build_role(Base*, TarvexBrevaneMetaModelMetaRole* role) {
  g_return_val_if_fail(role != NULL, nullptr);
  const std::string scope = scope_of(role);
  // Server and application scopes have their own builders; any other scope, including an empty
  // one, builds a database role.
  if (scope == "server") return dup(build_role_server(role));
  if (scope == "application") return dup(build_role_application(role));
  return dup(build_role_database(role));
}

std::string patch_user_text(TarvexBrevaneMetaModelMetaUser* user) {
  return scope_of(user) == "server" ? patch_meta_login(user) : patch_meta_user(user);
}

std::string patch_role_text(TarvexBrevaneMetaModelMetaRole* role) {
  const std::string scope = scope_of(role);
  if (scope == "server") return patch_role_server(role);
  if (scope == "application") return patch_role_application(role);
  return patch_role_database(role);
}

}  // namespace tarvex::dialect

using namespace tarvex::dialect;

gchar* tarvex_brevane_supports_database_sql_server_builder_patch_user(
    TarvexBrevaneSupportsDatabaseSQLServerBuilder* self, TarvexBrevaneMetaModelMetaUser* user) {
  // These are type checks, not plain null checks, so a non-null pointer of the wrong type also
  // returns null.
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_SUPPORTS_DATABASE_IS_SQL_SERVER_BUILDER(self),
                                 "self != NULL", nullptr);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_META_MODEL_IS_META_USER(user), "user != NULL",
                                 nullptr);
  return tarvex::dup(patch_user_text(user));
}

gchar* tarvex_brevane_supports_database_sql_server_builder_patch_role(
    TarvexBrevaneSupportsDatabaseSQLServerBuilder* self, TarvexBrevaneMetaModelMetaRole* role) {
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_SUPPORTS_DATABASE_IS_SQL_SERVER_BUILDER(self),
                                 "self != NULL", nullptr);
  TARVEX_RETURN_VAL_IF_FAIL_TEXT(TARVEX_BREVANE_META_MODEL_IS_META_ROLE(role), "role != NULL",
                                 nullptr);
  return tarvex::dup(patch_role_text(role));
}
