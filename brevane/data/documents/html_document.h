// The Html data dictionary of a meta database: the document settings, an
// index of every table and view, and one section per table and view listing
// its columns. Every name, type, default and comment is escaped.
#pragma once

#include <gio/gio.h>
#include <glib-object.h>

#include "brevane/contracts/idocument.h"
#include "brevane/model/meta_table.h"
#include "brevane/model/meta_view.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATA_DOCUMENTS_TYPE_HTML_DOCUMENT \
  (tarvex_brevane_supports_data_documents_html_document_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDataDocumentsHtmlDocument,
                                       tarvex_brevane_supports_data_documents_html_document,
                                       TARVEX_BREVANE_SUPPORTS_DATA_DOCUMENTS, HTML_DOCUMENT,
                                       GObject)

struct _TarvexBrevaneSupportsDataDocumentsHtmlDocumentClass {
  GObjectClass parent_class;
};

/**
 * tarvex_brevane_supports_data_documents_html_document_new:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataDocumentsHtmlDocument*
tarvex_brevane_supports_data_documents_html_document_new(void);
/**
 * tarvex_brevane_supports_data_documents_html_document_construct:
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataDocumentsHtmlDocument*
tarvex_brevane_supports_data_documents_html_document_construct(GType object_type);
TARVEX_EXPORT void tarvex_brevane_supports_data_documents_html_document_make_table_section(
    GDataOutputStream* data_stream, TarvexBrevaneMetaModelMetaTable* table, GError** error);
TARVEX_EXPORT void tarvex_brevane_supports_data_documents_html_document_make_view_section(
    GDataOutputStream* data_stream, TarvexBrevaneMetaModelMetaView* view, GError** error);

G_END_DECLS
