// The document contract: writes a document (a data dictionary) of a meta
// database to a file.
//
// A host creates a data dictionary writer (html_document.h, markdown_document.h) and calls produce
// with a filled database.
#pragma once

#include <glib-object.h>
#include "brevane/contracts/configuration.h"
#include "brevane/contracts/iexporter.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

// Declared here so the contract does not depend on the meta model's headers.
typedef struct _TarvexBrevaneMetaModelMetaDatabase TarvexBrevaneMetaModelMetaDatabase;

typedef struct _TarvexBrevaneContractsDataIDocument TarvexBrevaneContractsDataIDocument;
typedef struct _TarvexBrevaneContractsDataIDocumentIface TarvexBrevaneContractsDataIDocumentIface;

struct _TarvexBrevaneContractsDataIDocumentIface {
  GTypeInterface parent_iface;
  void (*produce)(TarvexBrevaneContractsDataIDocument* self,
                  TarvexBrevaneMetaModelMetaDatabase* meta_database, const gchar* filename,
                  TarvexBrevaneContractsDataConfiguration* cfg,
                  TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
                  GError** error);
};

#define TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IDOCUMENT \
  (tarvex_brevane_contracts_data_idocument_get_type())
#define TARVEX_BREVANE_CONTRACTS_DATA_IDOCUMENT(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IDOCUMENT, \
                              TarvexBrevaneContractsDataIDocument))
#define TARVEX_BREVANE_CONTRACTS_DATA_IS_IDOCUMENT(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IDOCUMENT))
#define TARVEX_BREVANE_CONTRACTS_DATA_IDOCUMENT_GET_INTERFACE(obj)                    \
  (G_TYPE_INSTANCE_GET_INTERFACE((obj), TARVEX_BREVANE_CONTRACTS_DATA_TYPE_IDOCUMENT, \
                                 TarvexBrevaneContractsDataIDocumentIface))

TARVEX_EXPORT GType tarvex_brevane_contracts_data_idocument_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneContractsDataIDocument, g_object_unref)
/**
 * tarvex_brevane_contracts_data_idocument_produce:
 * @meta_database: the database, filled with its schemas and their objects
 * @filename: the file to write; replaced only by a complete new one
 * @cfg: the document's title, version, description and footer (a record whose fields are NULL
 *   or empty writes none of them); NULL is refused with a critical warning
 * @progress: (scope call) (nullable): called as objects are written
 * @progress_target: (closure): data for @progress
 *
 * Writes a data dictionary of a database to @filename in the document's format. Blocks while it
 * writes; a failure sets @error and leaves the file as it was.
 */
TARVEX_EXPORT void tarvex_brevane_contracts_data_idocument_produce(
    TarvexBrevaneContractsDataIDocument* self, TarvexBrevaneMetaModelMetaDatabase* meta_database,
    const gchar* filename, TarvexBrevaneContractsDataConfiguration* cfg,
    TarvexBrevaneContractsDataExportProgressFunc progress, gpointer progress_target,
    GError** error);

G_END_DECLS
