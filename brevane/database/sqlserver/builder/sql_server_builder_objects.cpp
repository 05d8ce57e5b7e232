// Views, indexes and triggers of the SQL Server builder, as objects of their
// own and as members of a table.
#include "brevane/database/sqlserver/builder/sql_server_builder-private.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvex::dialect {

using Base = TarvexBrevaneSupportsDatabaseSqlBuilder;

// ------------------------------------------------------------ views

std::string build_view_script(MetaView* view, bool alter) {
  // The text starts with CREATE or ALTER so that patch_view can reuse the same builder; the view's
  // schema and name are written as one two-part bracketed identifier.
  std::string text = std::string(alter ? "ALTER" : "CREATE") + " VIEW " +
                     sql::bracketed_two_part(schema_of(view), name_of(view)) + " ";
  // Each option is added with a trailing comma and blank, so with ENCRYPTION and VIEW_METADATA set
  // the list is "ENCRYPTION, VIEW_METADATA, " until the resize below cuts the last two characters.
  std::string options;
  if (attr_true(view, "ENCRYPTION")) options += "ENCRYPTION, ";
  if (attr_true(view, "SCHEMABINDING")) options += "SCHEMABINDING, ";
  if (attr_true(view, "VIEW_METADATA")) options += "VIEW_METADATA, ";
  // Only a non-empty option list gets a WITH clause; without options the text goes straight to AS.
  if (!options.empty()) {
    options.resize(options.size() - 2);
    text += "WITH " + options + " AS\n\t";
  } else {
    text += "AS\n\t";
  }
  // A trailing semicolon of the stored definition is dropped so that WITH CHECK OPTION can follow
  // the query and the statement ends with the single semicolon added below; only one is removed,
  // so "SELECT 1;;" keeps one.
  std::string definition = trim(str(tarvex_brevane_meta_model_meta_view_get_definition(view)));
  if (!definition.empty() && definition.back() == ';') definition.pop_back();
  text += definition;
  if (attr_true(view, "WITH CHECK OPTION")) text += "\n\tWITH CHECK OPTION";
  // The whole statement, with its semicolon and blank line, is passed to executed() in one piece.
  return executed(text + ";\n\n");
}

gchar* build_view(Base*, MetaView* view) {
  g_return_val_if_fail(view != NULL, nullptr);
  Script script;
  // add_module receives the view together with its CREATE text; the comment is added afterwards,
  // so it refers to a view the script has already created.
  add_module(script, view, build_view_script(view, false));
  const std::string comment = comment_of(view);
  // An empty comment writes no extended property at all.
  if (!comment.empty())
    script.add(comment_add({schema_of(view), "VIEW", name_of(view), "", ""}, comment));
  return dup(script.str());
}

gchar* patch_view(Base*, MetaView* view) {
  g_return_val_if_fail(view != NULL, nullptr);
  Script script;
  // A change record that holds only the comment needs no ALTER VIEW, so only the property
  // statement is written; any other difference, alone or together with the comment, rewrites the
  // whole view.
  const bool comment_changed = diff_has(view, "comment");
  if (!comment_changed || diff_size(view) > 1)
    add_module(script, view, build_view_script(view, true));
  if (comment_changed) {
    const CommentPath path{schema_of(view), "VIEW", name_of(view), "", ""};
    const std::string comment = comment_of(view);
    // Clearing the comment drops the property; setting or changing it upserts it, since the old
    // view may or may not have had one.
    script.add(comment.empty() ? comment_drop(path) : comment_upsert(path, comment));
  }
  return dup(script.str());
}

// ------------------------------------------------------------ indexes

namespace {

// Computed once by shape_of, so every statement builder below agrees on the kind, clustering and
// uniqueness of the same index.
struct IndexShape {
  std::string kind;  // "", "XML", "SPATIAL", "COLUMNSTORE" or "HASH"
  bool clustered = false;
  bool unique = false;
};

IndexShape shape_of(MetaIndex* index) {
  IndexShape s;
  // The kind is trimmed and upper-cased, so " columnstore " from the model compares equal to
  // COLUMNSTORE below; an empty kind means an ordinary row-store index.
  s.kind = ascii_upper(trim(str(tarvex_brevane_meta_model_meta_index_get_kind(index))));
  s.clustered = tarvex_brevane_meta_model_meta_index_get_is_clustered(index);
  // Only row-store indexes can be unique.
  s.unique = attr_true(index, "UNIQUE") && (s.kind.empty());
  return s;
}

// The key columns; columnstore, hash, XML and spatial indexes take no
// direction. A clustered columnstore index takes no column list at all.
std::vector<std::string> index_entries(MetaIndex* index) {
  return string_items(tarvex_brevane_meta_model_meta_index_get_columns(index));
}

// The clauses after the column list, each followed by a blank.
std::string index_tail(MetaIndex* index, const IndexShape& s) {
  std::string text;
  const std::string include = trim(str(tarvex_brevane_meta_model_meta_index_get_include(index)));
  const std::string where = trim(str(tarvex_brevane_meta_model_meta_index_get_where(index)));
  const std::string with = trim(str(tarvex_brevane_meta_model_meta_index_get_with(index)));
  const std::string space = trim(str(tarvex_brevane_meta_model_meta_index_get_table_space(index)));
  // Included columns are written only for ordinary indexes (empty kind); for every other kind the
  // model's include list is ignored.
  if (!include.empty() && s.kind.empty()) text += "INCLUDE (" + bracket_list(include, false) + ") ";
  if (!where.empty()) text += "WHERE " + where + " ";
  if (!with.empty()) {
    // The model may hold the options with or without their parentheses.
    text +=
        with.front() == '(' && with.back() == ')' ? "WITH " + with + " " : "WITH (" + with + ") ";
  }
  // ON takes the filegroup or partition scheme as the model stores it, unbracketed; FILESTREAM_ON
  // comes from a free attribute and is written only when it holds more than blanks.
  if (!space.empty()) text += "ON " + space + " ";
  if (auto stream = attr(index, "FILESTREAM"); stream && !trim(*stream).empty())
    text += "FILESTREAM_ON " + trim(*stream) + " ";
  return text;
}

std::string column_part(MetaIndex* index, const IndexShape& s) {
  // A clustered columnstore index covers the whole table, so it gets no column list, and the
  // caller's text then carries no parentheses.
  if (s.kind == "COLUMNSTORE" && s.clustered) return {};
  // The second argument is true only for ordinary indexes; the closing blank is the one the
  // callers later remove with pop_back.
  return "(" + bracket_entries(index_entries(index), s.kind.empty()) + ") ";
}

}  // namespace

// XML and spatial indexes are left out of the CREATE TABLE body by build_table_indexes and are
// written as separate statements instead.
bool index_is_standalone(MetaIndex* index) {
  const std::string kind = shape_of(index).kind;
  return kind == "XML" || kind == "SPATIAL";
}

// Builds the inline INDEX member of a CREATE TABLE: every fragment ends with a blank, which
// pop_back removes before the comma and line break that separate this member from the next.
std::string build_index_body(MetaIndex* index) {
  const IndexShape s = shape_of(index);
  std::string text = "    INDEX " + sql::bracketed(name_of(index)) + " ";
  if (s.unique) text += "UNIQUE ";
  text += s.clustered ? "CLUSTERED " : "NONCLUSTERED ";
  if (!s.kind.empty()) text += s.kind + " ";
  text += column_part(index, s);
  text += index_tail(index, s);
  text.pop_back();
  return text + ",\n";
}

// One statement that creates the index on schema.table, without its ending.
// `layout` lays the key columns out one a line, as the stand-alone index
// text does.
static std::string index_statement(std::string_view schema, std::string_view table,
                                   MetaIndex* index, bool layout) {
  const IndexShape s = shape_of(index);
  const std::string on = sql::bracketed_two_part(schema, table);
  std::string text;
  if (s.kind == "HASH") {
    // Hash indexes exist on memory-optimized tables only, which add them
    // with ALTER TABLE.
    text = "ALTER TABLE " + on + " ADD INDEX " + sql::bracketed(name_of(index)) +
           " NONCLUSTERED HASH " + column_part(index, s) + index_tail(index, s);
  } else if (s.kind == "XML") {
    // The model does not tell a secondary XML index (which names its primary
    // one) from a primary one; the primary form is the one every XML column
    // needs first.
    text = "CREATE PRIMARY XML INDEX " + sql::bracketed(name_of(index)) + " ON " + on + " " +
           column_part(index, s) + index_tail(index, s);
  } else if (s.kind == "SPATIAL") {
    text = "CREATE SPATIAL INDEX " + sql::bracketed(name_of(index)) + " ON " + on + " " +
           column_part(index, s) + index_tail(index, s);
  } else {
    // Every kind that is not hash, XML or spatial is written CREATE [UNIQUE]
    // CLUSTERED|NONCLUSTERED [kind] INDEX, in the same word order as the inline body.
    text = "CREATE ";
    if (s.unique) text += "UNIQUE ";
    text += s.clustered ? "CLUSTERED " : "NONCLUSTERED ";
    if (!s.kind.empty()) text += s.kind + " ";
    text += "INDEX " + sql::bracketed(name_of(index)) + " ON " + on;
    const bool keyless = s.kind == "COLUMNSTORE" && s.clustered;
    if (keyless) {
      text += " ";
    } else if (layout) {
      // With layout each key column gets its own line ending in a comma, and the comma and line
      // break after the last one are cut, so columns a and b become "( \n    a,\n    b\n) " in the
      // form bracket_entries gives them.
      text += "( \n";
      for (const auto& entry : index_entries(index))
        text += "    " + bracket_entries({entry}, s.kind.empty()) + ",\n";
      if (text.back() == '\n' && text[text.size() - 2] == ',') text.resize(text.size() - 2);
      text += "\n) ";
    } else {
      text += " " + column_part(index, s);
    }
    text += index_tail(index, s);
  }
  // Every branch leaves a trailing blank from column_part or index_tail; dropping it lets callers
  // append ";" directly.
  text.pop_back();
  return text;
}

std::string build_index_statement(std::string_view schema, std::string_view table,
                                  MetaIndex* index) {
  // This is the single-line form, ended with a semicolon and line break, that table patches use.
  return index_statement(schema, table, index, false) + ";\n";
}

gchar* build_index(Base*, MetaIndex* index) {
  g_return_val_if_fail(index != NULL, nullptr);
  // The stand-alone form takes the table name from the index's entity and the schema from the
  // index itself, and uses the one-column-a-line layout.
  return dup(index_statement(schema_of(index),
                             str(tarvex_brevane_meta_model_meta_index_get_entity(index)), index,
                             true) +
             ";");
}

std::string build_index_patch(MetaTable* table, MetaIndex* index) {
  std::string text = build_index_statement(schema_of(table), name_of(table), index);
  // With STATE set, the index is created and then disabled by a separate ALTER INDEX that follows
  // it.
  if (attr_true(index, "STATE"))
    text += "ALTER INDEX " + sql::bracketed(name_of(index)) + " ON " +
            sql::bracketed_two_part(schema_of(table), name_of(table)) + " DISABLE;\n";
  const std::string comment = comment_of(index);
  // The comment is attached under the table, with INDEX as its second level.
  if (!comment.empty())
    text +=
        comment_add({schema_of(table), "TABLE", name_of(table), "INDEX", name_of(index)}, comment);
  return text;
}

std::string build_table_indexes(MetaTable* table, bool patch) {
  std::string text;
  const std::string two = sql::bracketed_two_part(schema_of(table), name_of(table));
  // Without patch, every index that can live inside CREATE TABLE becomes an INDEX member; with
  // patch, each index follows the change code the table records under "indexes.<name>".
  for (auto& index : items<MetaIndex>(tarvex_brevane_meta_model_meta_table_get_indexes(table))) {
    if (!patch) {
      if (!index_is_standalone(index.get())) text += build_index_body(index.get());
      continue;
    }
    // IF EXISTS lets the drop run whether or not the index is still present; the same text serves
    // both the change case and the drop case.
    const std::string drop =
        "DROP INDEX IF EXISTS " + sql::bracketed(name_of(index.get())) + " ON " + two + ";\n";
    switch (diff_code(table, "indexes." + name_of(index.get()))) {
      case kCreated:
        text += build_index_patch(table, index.get());
        break;
      case kChanged:
        // An index whose only difference is its comment keeps its data; any other change drops the
        // index and recreates it from the model.
        if (diff_has(index.get(), "comment") && diff_size(index.get()) == 1) {
          const CommentPath path{schema_of(table), "TABLE", name_of(table), "INDEX",
                                 name_of(index.get())};
          const std::string comment = comment_of(index.get());
          text += comment.empty() ? comment_drop(path) : comment_upsert(path, comment);
        } else {
          text += drop + build_index_patch(table, index.get());
        }
        break;
      case kDropped:
        text += drop;
        break;
      // Unchanged indexes, like any other code, produce nothing.
      default:
        break;
    }
  }
  return text;
}

// ------------------------------------------------------------ triggers

// The parts of a name written as bracketed identifiers joined by dots
// ("[a].[b.c].[d]", "]]" inside a part), or nothing when the text is not
// exactly that.
static std::optional<std::vector<std::string>> bracketed_parts(std::string_view text) {
  // Example: "[a].[b]]c]" yields the parts a and b]c, while "[a]x", "[a]." and an empty text yield
  // nothing.
  std::vector<std::string> parts;
  size_t at = 0;
  while (true) {
    // Every part must open with a bracket; this check also rejects a dot at the very end.
    if (at >= text.size() || text[at] != '[') return std::nullopt;
    std::string part;
    for (++at;; ++at) {
      if (at >= text.size()) return std::nullopt;
      if (text[at] != ']') {
        part += text[at];
      } else if (at + 1 < text.size() && text[at + 1] == ']') {
        part += ']';
        ++at;
      } else {
        break;
      }
    }
    parts.push_back(std::move(part));
    // Reaching the end right after a closing bracket is the only way to succeed.
    if (++at == text.size()) return parts;
    if (text[at++] != '.') return std::nullopt;
  }
}

// assembly.class.method with each part bracketed; the class may itself hold
// dots (a namespace). A name given bracketed keeps its parts, each written
// again; a text that only looks bracketed is a plain name like any other,
// so nothing after a closing bracket reaches the script.
static std::string external_name(std::string_view function) {
  const std::string text = trim(function);
  // A bracketed name is split and each part is bracketed again, so "[Asm].[Ns.Cls].[M]" keeps its
  // dotted class as one part.
  if (auto parts = bracketed_parts(text)) {
    std::string out;
    for (const std::string& part : *parts) out += (out.empty() ? "" : ".") + sql::bracketed(part);
    return out;
  }
  // Otherwise the first and last dots separate the assembly and the method, and everything between
  // them is the class: "Asm.Ns.Cls.M" becomes [Asm].[Ns.Cls].[M]; with fewer than two dots the
  // whole text becomes one bracketed name.
  const size_t first = text.find('.');
  const size_t last = text.rfind('.');
  if (first == std::string::npos || first == last) return sql::bracketed(text);
  return sql::bracketed(text.substr(0, first)) + "." +
         sql::bracketed(text.substr(first + 1, last - first - 1)) + "." +
         sql::bracketed(text.substr(last + 1));
}

std::string build_table_trigger_body(MetaTable* table, MetaTrigger* trigger, bool alter) {
  // The trigger name is bracketed on its own, while its table is written two-part with the table's
  // schema.
  std::string text = std::string(alter ? "ALTER" : "CREATE") + " TRIGGER " +
                     sql::bracketed(name_of(trigger)) + " ON " +
                     sql::bracketed_two_part(schema_of(table), name_of(table)) + "\n";
  std::string options;
  // Each option is followed by a comma, and pop_back removes the last one.
  if (attr_true(trigger, "ENCRYPTION")) options += "ENCRYPTION,";
  if (std::string as = execute_as_clause(trigger); !as.empty()) options += as + ",";
  if (!options.empty()) {
    options.pop_back();
    text += "  WITH " + options + "\n";
  }
  text += "  " + str(tarvex_brevane_meta_model_meta_trigger_get_timing(trigger)) + " " +
          str(tarvex_brevane_meta_model_meta_trigger_get_event(trigger)) + "\n";
  if (attr_true(trigger, "WITH_APPEND")) text += "  WITH APPEND\n";
  if (attr_true(trigger, "REPLICATION")) text += "  NOT FOR REPLICATION\n";
  // A trigger without DEFINITION_TYPE is treated as SQL; only EXTERNAL switches to a method name
  // built by external_name.
  if (attr(trigger, "DEFINITION_TYPE").value_or("SQL") == "EXTERNAL")
    text += "  AS EXTERNAL NAME " +
            external_name(str(tarvex_brevane_meta_model_meta_trigger_get_function(trigger))) + "\n";
  else
    text += "  AS " + str(tarvex_brevane_meta_model_meta_trigger_get_body(trigger)) + "\n";
  return executed(text);
}

void build_table_triggers(Script& script, MetaTable* table, bool patch) {
  for (auto& trigger :
       items<MetaTrigger>(tarvex_brevane_meta_model_meta_table_get_triggers(table))) {
    MetaTrigger* t = trigger.get();
    const CommentPath path{schema_of(table), "TABLE", name_of(table), "TRIGGER", name_of(t)};
    const std::string comment = comment_of(t);
    // When a whole table is built, every trigger counts as created; during a patch, the table's
    // change record decides for each trigger.
    const int code = patch ? diff_code(table, "triggers." + name_of(t)) : kCreated;
    switch (code) {
      case kCreated:
        add_module(script, t, build_table_trigger_body(table, t, false));
        if (!comment.empty()) script.add(comment_add(path, comment));
        break;
      case kChanged:
        // A change limited to the comment updates or drops the property; any other change rewrites
        // the trigger with ALTER TRIGGER.
        if (diff_has(t, "comment") && diff_size(t) == 1)
          script.add(comment.empty() ? comment_drop(path) : comment_upsert(path, comment));
        else
          add_module(script, t, build_table_trigger_body(table, t, true));
        break;
      case kDropped: {
        // A dropped trigger's own schema is used when it has one, and the table's schema
        // otherwise.
        std::string schema = schema_of(t);
        if (schema.empty()) schema = schema_of(table);
        script.add("DROP TRIGGER IF EXISTS " + sql::bracketed_two_part(schema, name_of(t)) + ";\n");
        break;
      }
      default:
        break;
    }
  }
}

gchar* build_trigger(Base*, MetaTrigger* trigger) {
  g_return_val_if_fail(trigger != NULL, nullptr);
  // The trigger and its target are both qualified with the trigger's schema, and the target name
  // comes from the trigger's target field.
  std::string text =
      "CREATE TRIGGER " + sql::bracketed_two_part(schema_of(trigger), name_of(trigger)) + " ON " +
      sql::bracketed_two_part(schema_of(trigger),
                              str(tarvex_brevane_meta_model_meta_trigger_get_target(trigger))) +
      " " + str(tarvex_brevane_meta_model_meta_trigger_get_timing(trigger)) + " " +
      str(tarvex_brevane_meta_model_meta_trigger_get_event(trigger)) + " AS\n";
  const std::string body = trim(str(tarvex_brevane_meta_model_meta_trigger_get_body(trigger)));
  text += body;
  // A semicolon is added only when the trimmed body does not already end with one, so an empty
  // body still yields a terminated statement.
  if (body.empty() || body.back() != ';') text += ";";
  Script script;
  add_module(script, trigger, executed(text + "\n"));
  return dup(script.str());
}

}  // namespace tarvex::dialect
