/*
 * Stores a byte buffer as a table cell value and gives it a name, a data kind, a GValue, text, and
 * file and stream input and output, all through the value object's virtual methods and GObject
 * properties. Every read goes through binary_bytes, which returns the private GBytes or null, and
 * bytes_view, which turns either into a view, so an absent buffer reads as empty everywhere.
 * Constructors copy the caller's bytes once into a new GBytes; after that the buffer is only ever
 * replaced whole, by set_itsvalue or by a finished load. ValueBlob reuses the private data, text
 * and stream code and changes only the clone, the name and the kind it reports.
 */
#include "providers/contracts/value_binary.h"

#include <cstring>

#include "providers/contracts/value-file-private.h"
#include "providers/contracts/value-private.h"

using namespace tarvex;

// ------------------------------------------------------------- ValueBinary

struct _TarvexProvidersContractsValueBinaryPrivate {
  // Absent until a constructor or setter stores a buffer; never changed in
  // place, only replaced.
  GRef<GBytes> bytes;
};

namespace binary_props {
// Indices into properties; PROP_0 leaves slot 0 empty because g_object_class_install_properties
// skips the first entry, and N_PROPERTIES is the array size.
enum { PROP_0, PROP_NAME, PROP_ITSVALUE, PROP_DATA_TYPE, N_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];
}  // namespace binary_props

TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueBinary, tarvex_providers_contracts_value_binary,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_OBJECT)

static GBytes* binary_bytes(gconstpointer self) {
  // Lent pointer, possibly null; the private struct keeps the only reference this class holds.
  return tarvex_providers_contracts_value_binary_get_private(self)->bytes.get();
}

static std::string_view bytes_view(GBytes* bytes) {
  // An absent buffer gives an empty view, so callers cannot tell it from a zero-length buffer
  // through this helper alone.
  if (!bytes) return {};
  gsize size = 0;
  auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  return {data, size};
}

// Reports a value that holds no buffer.
static bool has_bytes(GBytes* bytes) {
  // An absent buffer fails this check, so callers fall back to "" with a critical warning instead
  // of reading it.
  g_return_val_if_fail(bytes != NULL, false);
  return true;
}

static gchar* hexadecimal(std::string_view data) {
  static constexpr char digits[] = "0123456789ABCDEF";
  // Two digits per byte plus the terminator; an empty view still allocates one byte and returns
  // "".
  auto* text = static_cast<gchar*>(g_malloc(data.size() * 2 + 1));
  gchar* out = text;
  // Upper nibble first, then lower: the byte 0x3C gives '3' then 'C', so {0x3C, 0x0A} becomes
  // "3C0A".
  for (unsigned char byte : data) {
    *out++ = digits[byte >> 4];
    *out++ = digits[byte & 0x0F];
  }
  *out = '\0';
  return text;
}

static TarvexProvidersContractsValueBinary* binary_construct(GType type, GRef<GBytes> bytes) {
  // The object is built with the requested GType so subclasses share this path, then takes
  // ownership of the buffer.
  auto* self = values::make<TarvexProvidersContractsValueBinary>(type);
  tarvex_providers_contracts_value_binary_get_private(self)->bytes = std::move(bytes);
  return self;
}

// A new buffer with a copy of the held bytes; absent stays absent.
static GRef<GBytes> copy_bytes(GBytes* bytes) {
  if (!bytes) return nullptr;
  auto data = bytes_view(bytes);
  // g_bytes_new copies the data, so a clone never shares the original's buffer.
  return adoptGRef(g_bytes_new(data.data(), data.size()));
}

static void value_binary_to_value(TarvexProvidersContractsValueObject* self, GValue* result) {
  g_value_init(result, G_TYPE_BYTES);
  // The GValue keeps its own reference through the GBytes boxed copy; an absent buffer gives a
  // GValue holding null.
  g_value_set_boxed(result, binary_bytes(self));
}

// Text up to the first zero byte when that is valid UTF-8, otherwise the
// whole buffer in hexadecimal.
static gchar* value_binary_to_string(TarvexProvidersContractsValueObject* self) {
  GBytes* bytes = binary_bytes(self);
  if (!has_bytes(bytes)) return g_strdup("");
  auto data = bytes_view(bytes);
  if (data.empty()) return g_strdup("");
  // strnlen stops at the first zero byte or the end. For "AB\0\xFF" the text is "AB", which is
  // valid, so the result is "AB"; for {0xFF, 0x01} there is no zero, the text is invalid UTF-8,
  // and the result is "FF01". A buffer that starts with a zero gives empty text, which is valid,
  // so it also yields "".
  auto text = data.substr(0, strnlen(data.data(), data.size()));
  if (g_utf8_validate_len(text.data(), text.size(), nullptr)) return dup(text);
  return hexadecimal(data);
}

static TarvexProvidersContractsValueObject* value_binary_clone(
    TarvexProvidersContractsValueObject* self) {
  // Always makes a ValueBinary; ValueBlob overrides clone so that its copies keep the blob type.
  return values::as_value(binary_construct(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_BINARY,
                                           copy_bytes(binary_bytes(self))));
}
static const gchar* value_binary_get_name(TarvexProvidersContractsValueObject*) {
  return "binary";
}
static TarvexProvidersContractsDataType value_binary_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BINARY;
}

static void value_binary_get_property(GObject* object, guint prop_id, GValue* value,
                                      GParamSpec* pspec) {
  using namespace binary_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      // Lends the stored pointer; the GValue takes its own reference as the boxed copy.
      g_value_set_boxed(value, binary_bytes(object));
      break;
    case PROP_NAME:
    case PROP_DATA_TYPE:
      // Name and kind come from the shared helper, so all value classes answer them the same way.
      values::set_kind_property(object, value, pspec);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

static void value_binary_set_property(GObject* object, guint prop_id, const GValue* value,
                                      GParamSpec* pspec) {
  using namespace binary_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      // Goes through the public setter so that property writes also notify "itsvalue". Any other
      // id, name and kind included, only gets the invalid-property warning here.
      tarvex_providers_contracts_value_binary_set_itsvalue(
          reinterpret_cast<TarvexProvidersContractsValueBinary*>(object),
          static_cast<GBytes*>(g_value_get_boxed(value)));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

static void tarvex_providers_contracts_value_binary_class_setup(
    TarvexProvidersContractsValueBinaryClass* klass) {
  using namespace binary_props;
  // Only the value-object slots are replaced; every other virtual method stays as inherited.
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->to_value = value_binary_to_value;
  vc->to_string = value_binary_to_string;
  vc->clone = value_binary_clone;
  vc->get_name = value_binary_get_name;
  vc->get_data_type = value_binary_get_data_type;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = value_binary_get_property;
  oc->set_property = value_binary_set_property;
  properties[PROP_NAME] = values::name_pspec();
  // The stored property order must match the enum, since install_properties uses the array index
  // as the property id.
  properties[PROP_ITSVALUE] =
      // The bytes the value holds.
      g_param_spec_boxed("itsvalue", "itsvalue", "itsvalue", G_TYPE_BYTES, values::kReadWrite);
  properties[PROP_DATA_TYPE] = values::data_type_pspec();
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

TarvexProvidersContractsValueBinary* tarvex_providers_contracts_value_binary_construct(
    GType object_type, const guint8* bytes, gint length) {
  // These checks reject a negative length and a null pointer with bytes to read. Null with length
  // 0 passes, and g_bytes_new then makes an empty buffer, so a freshly constructed value always
  // holds one.
  g_return_val_if_fail(length >= 0, NULL);
  g_return_val_if_fail(bytes != NULL || length == 0, NULL);
  return binary_construct(object_type, adoptGRef(g_bytes_new(bytes, gsize(length))));
}

TarvexProvidersContractsValueBinary* tarvex_providers_contracts_value_binary_new(
    const guint8* bytes, gint length) {
  return tarvex_providers_contracts_value_binary_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_BINARY, bytes, length);
}

GBytes* tarvex_providers_contracts_value_binary_get_itsvalue(
    TarvexProvidersContractsValueBinary* self) {
  g_return_val_if_fail(self != NULL, NULL);
  // Lent and possibly null once set_itsvalue has stored null.
  return binary_bytes(self);
}

void tarvex_providers_contracts_value_binary_set_itsvalue(TarvexProvidersContractsValueBinary* self,
                                                          GBytes* value) {
  using namespace binary_props;
  g_return_if_fail(self != NULL);
  // Null is accepted and leaves the value with no buffer. The notification fires on every call,
  // even when the same buffer is stored again.
  tarvex_providers_contracts_value_binary_get_private(self)->bytes = retainGRef(value);
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_ITSVALUE]);
}

guint8* tarvex_providers_contracts_value_binary_to_bytes(TarvexProvidersContractsValueBinary* self,
                                                         gint* result_length1) {
  // Zeroed first so the caller sees 0 even when the self check returns early.
  if (result_length1) *result_length1 = 0;
  g_return_val_if_fail(self != NULL, NULL);
  auto data = bytes_view(binary_bytes(self));
  // Both an absent buffer and an empty one give null, because g_memdup2 of zero bytes would be
  // indistinguishable to callers anyway.
  if (data.empty()) return nullptr;
  // The size is narrowed to gint to match the out parameter.
  if (result_length1) *result_length1 = gint(data.size());
  return static_cast<guint8*>(g_memdup2(data.data(), data.size()));
}

gchar* tarvex_providers_contracts_value_binary_to_hexadecimal(
    TarvexProvidersContractsValueBinary* self) {
  g_return_val_if_fail(self != NULL, NULL);
  GBytes* bytes = binary_bytes(self);
  // Absent gives "" after the has_bytes warning; an empty buffer reaches hexadecimal and also
  // gives "".
  if (!has_bytes(bytes)) return g_strdup("");
  return hexadecimal(bytes_view(bytes));
}

void tarvex_providers_contracts_value_binary_write(TarvexProvidersContractsValueBinary* self,
                                                   GOutputStream* stream, GError** error) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(stream != NULL);
  auto data = bytes_view(binary_bytes(self));
  // Nothing is written and @error stays untouched for an empty or absent buffer.
  if (data.empty()) return;
  // One request; a stream that takes fewer bytes is not asked again.
  g_output_stream_write(stream, data.data(), data.size(), nullptr, error);
}

static void value_binary_store_loaded(GObject* source, GRef<GBytes>&& bytes) {
  // Runs only once the file has been read, and replaces the buffer whole. It sends no "itsvalue"
  // notification, unlike set_itsvalue.
  tarvex_providers_contracts_value_binary_get_private(source)->bytes = std::move(bytes);
}

void tarvex_providers_contracts_value_binary_load(TarvexProvidersContractsValueBinary* self,
                                                  const gchar* filename,
                                                  GAsyncReadyCallback _callback_,
                                                  gpointer _user_data_) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(filename != NULL);
  values::load_bytes_async(G_OBJECT(self), filename, value_binary_store_loaded,
                           reinterpret_cast<gpointer>(tarvex_providers_contracts_value_binary_load),
                           _callback_, _user_data_);
}

void tarvex_providers_contracts_value_binary_load_finish(TarvexProvidersContractsValueBinary* self,
                                                         GAsyncResult* _res_, GError** error) {
  g_return_if_fail(self != NULL);
  // The result must come from a GTask whose source object is this same value.
  g_return_if_fail(g_task_is_valid(_res_, self));
  values::file_finish(_res_, error);
}

void tarvex_providers_contracts_value_binary_save(TarvexProvidersContractsValueBinary* self,
                                                  const gchar* filename,
                                                  GAsyncReadyCallback _callback_,
                                                  gpointer _user_data_) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(filename != NULL);
  // The buffer never changes, so holding it is as good as a copy.
  GRef<GBytes> data = retainGRef(binary_bytes(self));
  // An absent buffer is saved as an empty file rather than failing.
  if (!data) data = adoptGRef(g_bytes_new(nullptr, 0));
  values::save_bytes_async(G_OBJECT(self), filename, std::move(data),
                           reinterpret_cast<gpointer>(tarvex_providers_contracts_value_binary_save),
                           _callback_, _user_data_);
}

void tarvex_providers_contracts_value_binary_save_finish(TarvexProvidersContractsValueBinary* self,
                                                         GAsyncResult* _res_, GError** error) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(g_task_is_valid(_res_, self));
  values::file_finish(_res_, error);
}

// --------------------------------------------------------------- ValueBlob

struct _TarvexProvidersContractsValueBlobPrivate {};

namespace blob_props {
// Only name and kind are installed here; "itsvalue" stays owned by ValueBinary.
enum { PROP_0, PROP_NAME, PROP_DATA_TYPE, N_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];
}  // namespace blob_props

TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueBlob, tarvex_providers_contracts_value_blob,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_BINARY)

static TarvexProvidersContractsValueObject* value_blob_clone(
    TarvexProvidersContractsValueObject* self) {
  // Same copy as the binary clone, but keeps the blob type so the copy still reports the blob
  // kind.
  return values::as_value(
      binary_construct(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_BLOB, copy_bytes(binary_bytes(self))));
}
static const gchar* value_blob_get_name(TarvexProvidersContractsValueObject*) {
  return "blob";
}
static TarvexProvidersContractsDataType value_blob_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_BLOB;
}

static void value_blob_get_property(GObject* object, guint prop_id, GValue* value,
                                    GParamSpec* pspec) {
  using namespace blob_props;
  // GObject sends each property to the class that installed it, so "itsvalue" still reaches the
  // binary handlers and never arrives here.
  switch (prop_id) {
    case PROP_NAME:
    case PROP_DATA_TYPE:
      values::set_kind_property(object, value, pspec);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

static void tarvex_providers_contracts_value_blob_class_setup(
    TarvexProvidersContractsValueBlobClass* klass) {
  using namespace blob_props;
  // to_value and to_string are not set here, so blobs keep the binary text and GValue behaviour
  // inherited from the parent class.
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->clone = value_blob_clone;
  vc->get_name = value_blob_get_name;
  vc->get_data_type = value_blob_get_data_type;
  auto* oc = G_OBJECT_CLASS(klass);
  // No set_property is installed, since this class installs no writable property of its own.
  oc->get_property = value_blob_get_property;
  properties[PROP_NAME] = values::name_pspec();
  properties[PROP_DATA_TYPE] = values::data_type_pspec();
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

TarvexProvidersContractsValueBlob* tarvex_providers_contracts_value_blob_construct(
    GType object_type, const guint8* bytes, gint length) {
  g_return_val_if_fail(length >= 0, NULL);
  g_return_val_if_fail(bytes != NULL || length == 0, NULL);
  // Same checks and single copy as the binary constructor; the cast relies on @object_type being
  // the blob type or a subclass.
  return reinterpret_cast<TarvexProvidersContractsValueBlob*>(
      binary_construct(object_type, adoptGRef(g_bytes_new(bytes, gsize(length)))));
}

TarvexProvidersContractsValueBlob* tarvex_providers_contracts_value_blob_new(const guint8* bytes,
                                                                             gint length) {
  return tarvex_providers_contracts_value_blob_construct(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_BLOB,
                                                         bytes, length);
}
