// Lays SQL texts out for an editor: `beautify` puts one clause on a line,
// indents subqueries and upper-cases the keywords its clause splitting
// matches (the list is in iformattable.h), `minify` folds a text onto one
// line. Both work on the text alone; string literals, quoted and bracketed
// identifiers, comments and every other word are kept as they are.
//
// A host uses the formatter a connection hands out (formatter()), through IFormattable.
#pragma once

#include <glib-object.h>

#include "brevane/contracts/iformattable.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATABASE_TYPE_FORMATTER \
  (tarvex_brevane_supports_database_formatter_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDatabaseFormatter,
                                       tarvex_brevane_supports_database_formatter,
                                       TARVEX_BREVANE_SUPPORTS_DATABASE, FORMATTER, GObject)

struct _TarvexBrevaneSupportsDatabaseFormatterClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_supports_database_formatter_new:
 *
 * Creates a SQL formatter with no layout options set. A host uses the one the connection hands out
 * (formatter()), whose options are set for SQL.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseFormatter*
tarvex_brevane_supports_database_formatter_new(void);
/**
 * tarvex_brevane_supports_database_formatter_construct:
 * @object_type: the type to make, the formatter class or a subclass
 *
 * Creates a SQL formatter of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDatabaseFormatter*
tarvex_brevane_supports_database_formatter_construct(GType object_type);

G_END_DECLS
