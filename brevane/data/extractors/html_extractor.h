// An HTML page of a table model: a table with a header row of the column
// names and one row per model row. Every name and value is escaped; NULL is
// an empty cell. The option "TITLE" names the page (translated "Table data"
// when absent).
//
// A host creates one and exports a table model (iexporter.h).
#pragma once

#include "brevane/data/extractors/base_extractor.h"

G_BEGIN_DECLS

#define TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS_TYPE_HTML_EXTRACTOR \
  (tarvex_brevane_supports_data_extractors_html_extractor_get_type())
TARVEX_EXPORT G_DECLARE_DERIVABLE_TYPE(TarvexBrevaneSupportsDataExtractorsHtmlExtractor,
                                       tarvex_brevane_supports_data_extractors_html_extractor,
                                       TARVEX_BREVANE_SUPPORTS_DATA_EXTRACTORS, HTML_EXTRACTOR,
                                       TarvexBrevaneSupportsDataExtractorsBaseExtractor)

struct _TarvexBrevaneSupportsDataExtractorsHtmlExtractorClass {
  TarvexBrevaneSupportsDataExtractorsBaseExtractorClass parent_class;
};

/**
 * tarvex_brevane_supports_data_extractors_html_extractor_new:
 *
 * Creates an HTML page exporter (a table of the rows) with an empty option map; a host fills the
 * options (get_options()) and calls its export or import functions.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsHtmlExtractor*
tarvex_brevane_supports_data_extractors_html_extractor_new(const gchar* file_extension);
/**
 * tarvex_brevane_supports_data_extractors_html_extractor_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates an HTML page exporter of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsDataExtractorsHtmlExtractor*
tarvex_brevane_supports_data_extractors_html_extractor_construct(GType object_type,
                                                                 const gchar* file_extension);

G_END_DECLS
