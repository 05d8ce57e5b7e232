// Writes the main log as numbered files "<name>-000.log", "<name>-001.log",
// ... in a folder, continuing the newest file across runs and starting the
// next number once a file passes the size limit.
//
// The log manager makes the main log's handler; a host rarely makes one.
#pragma once

#include <gio/gio.h>
#include <glib-object.h>

#include "brevane/contracts/ilog_handler.h"
#include "common/tarvex-export.h"

G_BEGIN_DECLS

typedef struct _TarvexBrevaneSupportsLogSliceFileLogHandler
    TarvexBrevaneSupportsLogSliceFileLogHandler;
typedef struct _TarvexBrevaneSupportsLogSliceFileLogHandlerClass
    TarvexBrevaneSupportsLogSliceFileLogHandlerClass;

struct _TarvexBrevaneSupportsLogSliceFileLogHandler {
  GObject parent_instance;
  // The current file, or NULL before the first rotation and after close.
  GFileOutputStream* stream;
};

struct _TarvexBrevaneSupportsLogSliceFileLogHandlerClass {
  GObjectClass parent_class;
  void (*close)(TarvexBrevaneSupportsLogSliceFileLogHandler* self);
};

#define TARVEX_BREVANE_SUPPORTS_LOG_TYPE_SLICE_FILE_LOG_HANDLER \
  (tarvex_brevane_supports_log_slice_file_log_handler_get_type())

#define TARVEX_BREVANE_SUPPORTS_LOG_SLICE_FILE_LOG_HANDLER(obj)                               \
  (G_TYPE_CHECK_INSTANCE_CAST((obj), TARVEX_BREVANE_SUPPORTS_LOG_TYPE_SLICE_FILE_LOG_HANDLER, \
                              TarvexBrevaneSupportsLogSliceFileLogHandler))
#define TARVEX_BREVANE_SUPPORTS_LOG_IS_SLICE_FILE_LOG_HANDLER(obj) \
  (G_TYPE_CHECK_INSTANCE_TYPE((obj), TARVEX_BREVANE_SUPPORTS_LOG_TYPE_SLICE_FILE_LOG_HANDLER))
#define TARVEX_BREVANE_SUPPORTS_LOG_SLICE_FILE_LOG_HANDLER_CLASS(klass)                      \
  (G_TYPE_CHECK_CLASS_CAST((klass), TARVEX_BREVANE_SUPPORTS_LOG_TYPE_SLICE_FILE_LOG_HANDLER, \
                           TarvexBrevaneSupportsLogSliceFileLogHandlerClass))
#define TARVEX_BREVANE_SUPPORTS_LOG_IS_SLICE_FILE_LOG_HANDLER_CLASS(klass) \
  (G_TYPE_CHECK_CLASS_TYPE((klass), TARVEX_BREVANE_SUPPORTS_LOG_TYPE_SLICE_FILE_LOG_HANDLER))
#define TARVEX_BREVANE_SUPPORTS_LOG_SLICE_FILE_LOG_HANDLER_GET_CLASS(obj)                    \
  (G_TYPE_INSTANCE_GET_CLASS((obj), TARVEX_BREVANE_SUPPORTS_LOG_TYPE_SLICE_FILE_LOG_HANDLER, \
                             TarvexBrevaneSupportsLogSliceFileLogHandlerClass))

TARVEX_EXPORT GType tarvex_brevane_supports_log_slice_file_log_handler_get_type(void) G_GNUC_CONST;
G_DEFINE_AUTOPTR_CLEANUP_FUNC(TarvexBrevaneSupportsLogSliceFileLogHandler, g_object_unref)
/**
 * tarvex_brevane_supports_log_slice_file_log_handler_new:
 *
 * Creates a log handler writing the main log as numbered files "NAME-000.log", "NAME-001.log" and
 * on in a folder. Call initialize() before it writes.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogSliceFileLogHandler*
tarvex_brevane_supports_log_slice_file_log_handler_new(void);
/**
 * tarvex_brevane_supports_log_slice_file_log_handler_construct:
 * @object_type: the type to make, this class or a subclass
 *
 * Creates a log handler writing the main log as numbered files "NAME-000.log", "NAME-001.log" and
 * on in a folder of @object_type; for subclasses.
 *
 * Returns: (transfer full): a new reference, dropped with g_object_unref()
 */
TARVEX_EXPORT TarvexBrevaneSupportsLogSliceFileLogHandler*
tarvex_brevane_supports_log_slice_file_log_handler_construct(GType object_type);
/**
 * tarvex_brevane_supports_log_slice_file_log_handler_initialize:
 * @name: the files' base name
 * @folder: the folder of the files, made (owner-only) when missing
 * @size: the largest size of one file in bytes, 0 or less for no limit
 *
 * Opens the newest numbered file of @name in @folder for appending, or the next number once it is
 * full. Blocks for the file operations.
 *
 * Returns: %TRUE when a file is open; %FALSE with @error set otherwise
 */
TARVEX_EXPORT gboolean tarvex_brevane_supports_log_slice_file_log_handler_initialize(
    TarvexBrevaneSupportsLogSliceFileLogHandler* self, const gchar* name, const gchar* folder,
    gint64 size, GError** error);
/**
 * tarvex_brevane_supports_log_slice_file_log_handler_close:
 *
 * Closes the open file; later lines are dropped.
 */
TARVEX_EXPORT void tarvex_brevane_supports_log_slice_file_log_handler_close(
    TarvexBrevaneSupportsLogSliceFileLogHandler* self);

G_END_DECLS
