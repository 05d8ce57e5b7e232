// Lays SQL texts out for an editor.
//
// A host gets the formatter from a connection (formatter()) and lays out the text of its editor.
#pragma once

#include <glib-object.h>

#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneContractsDatabaseIFormattable
    TarvexBrevaneContractsDatabaseIFormattable;
typedef struct _TarvexBrevaneContractsDatabaseIFormattableIface
    TarvexBrevaneContractsDatabaseIFormattableIface;

struct _TarvexBrevaneContractsDatabaseIFormattableIface {
  GTypeInterface parent_iface;
  void (*option)(TarvexBrevaneContractsDatabaseIFormattable* self, const gchar* name,
                 const gchar* value);
  gchar* (*beautify)(TarvexBrevaneContractsDatabaseIFormattable* self, const gchar* statements);
  gchar* (*minify)(TarvexBrevaneContractsDatabaseIFormattable* self, const gchar* statements);
};

#define TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IFORMATTABLE \
  (tarvex_brevane_contracts_database_iformattable_get_type())
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IFORMATTABLE(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IFORMATTABLE, \
                              TarvexBrevaneContractsDatabaseIFormattable))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IS_IFORMATTABLE(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IFORMATTABLE))
#define TARVEX_BREVANE_CONTRACTS_DATABASE_IFORMATTABLE_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_DATABASE_TYPE_IFORMATTABLE, \
                                 TarvexBrevaneContractsDatabaseIFormattableIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_database_iformattable_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsDatabaseIFormattable, g_object_unref)
/**
 * tarvex_brevane_contracts_database_iformattable_option:
 * @name: the option, such as "LINE_START" (clauses that begin a line) or "LINE_BREAK" (words a line
 *   breaks before)
 * @value: its value, a comma-separated list of keywords
 *
 * Keeps a layout option under @name. Safe from any thread. The project's formatter keeps the
 * options it is given but lays text out by fixed rules: beautify() and minify() read none of them.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_database_iformattable_option(
    TarvexBrevaneContractsDatabaseIFormattable* self, const gchar* name, const gchar* value);
/**
 * tarvex_brevane_contracts_database_iformattable_beautify:
 * @statements: the SQL text
 *
 * The text laid out for reading: one clause a line, subqueries indented. Two things change: the
 * white space between tokens, and the case of the keywords the clause splitting matches, which are
 * upper-cased where white space (or the start of the text) stands on both sides of them (after
 * SELECT only): SELECT, FROM, WHERE, GROUP BY, ORDER BY, HAVING, UNION, WITH, USING, JOIN and the
 * CROSS, INNER, LEFT or RIGHT before it, ON, AND, OR, BETWEEN, CASE, WHEN, THEN, ELSE, END, OVER,
 * IN, ALL, AS, ASC, DESC, DISTINCT, EXISTS, NOT, NULL and LIKE. Every other word keeps its case
 * (INSERT, UPDATE, SET, VALUES and names among them); literals, quoted and bracketed names,
 * comments and GO and SQLCMD lines stay as they are, and no GO ever comes to stand alone on a new
 * line.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_iformattable_beautify(
    TarvexBrevaneContractsDatabaseIFormattable* self, const gchar* statements);
/**
 * tarvex_brevane_contracts_database_iformattable_minify:
 * @statements: the SQL text
 *
 * The text folded onto as few lines as it can take, white space between tokens reduced; literals,
 * names, comments and GO lines kept.
 *
 * Returns: (transfer full): a new text, freed with g_free()
 */
TARVEX_EXPORT gchar* tarvex_brevane_contracts_database_iformattable_minify(
    TarvexBrevaneContractsDatabaseIFormattable* self, const gchar* statements);

G_END_DECLS
