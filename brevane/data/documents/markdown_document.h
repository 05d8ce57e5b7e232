// The Markdown data dictionary of a meta database: the document settings, an
// index of every table and view, and one section per table and view listing
// its columns. Every name, type, default and comment is escaped.
//
// A host creates one, fills a database with the connection's adapter, and calls produce
// (idocument.h).
#pragma once

#include <gio/gio.h>
#include <glib-object.h>

#include "brevane/contracts/idocument.h"
#include "brevane/model/meta_table.h"
#include "brevane/model/meta_view.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATA_DOCUMENTS_TYPE_MARKDOWN_DOCUMENT \
  (tarvex_brevane_supports_data_documents_markdown_document_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDataDocumentsMarkdownDocument,
                                       tarvex_brevane_supports_data_documents_markdown_document,
                                       TARVEX_BREVANE_SUPPORTS_DATA_DOCUMENTS, MARKDOWN_DOCUMENT,
                                       GObject)

struct _TarvexBrevaneSupportsDataDocumentsMarkdownDocumentClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_supports_data_documents_markdown_document_new:
 *
 * Creates the Markdown data dictionary writer. Its produce() writes a database's tables and views
 * with their columns to a file, every name, type, default and comment escaped.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataDocumentsMarkdownDocument*
tarvex_brevane_supports_data_documents_markdown_document_new(void);
/**
 * tarvex_brevane_supports_data_documents_markdown_document_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a Markdown data dictionary writer of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataDocumentsMarkdownDocument*
tarvex_brevane_supports_data_documents_markdown_document_construct(GType object_type);
/**
 * tarvex_brevane_supports_data_documents_markdown_document_make_table_section:
 * @data_stream: the stream the section is written to
 * @table: the table, filled with its columns
 *
 * Writes the Markdown section of one table (its columns with their types, defaults and comments) to
 * @data_stream. Blocks while it writes; a write failure sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_supports_data_documents_markdown_document_make_table_section(
    GDataOutputStream* data_stream, TarvexBrevaneMetaModelMetaTable* table, GError** error);
/**
 * tarvex_brevane_supports_data_documents_markdown_document_make_view_section:
 * @data_stream: the stream the section is written to
 * @view: the view, filled with its columns
 *
 * Writes the Markdown section of one view to @data_stream. Blocks while it writes; a write failure
 * sets @error.
 */
TARVEX_EXPORT void tarvex_brevane_supports_data_documents_markdown_document_make_view_section(
    GDataOutputStream* data_stream, TarvexBrevaneMetaModelMetaView* view, GError** error);

G_END_DECLS
