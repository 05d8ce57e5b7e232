/*
 * Implements text-holding value classes. ValueString keeps its text as a byte string that may
 * contain zero bytes, and ValueXml, ValueJson and ValueUuid derive from it: they share its storage
 * but report their own name and data type, and their clones keep their own class. ValueUtf16 is a
 * separate class that owns a zero-ended buffer of UTF-16 code units and keeps their count. Both
 * classes implement the text interface registered here; ValueString lends out its bytes through
 * peek, and ValueUtf16 converts its buffer to UTF-8 run by run around embedded zeros. The C-facing
 * getters, to_value and to_string stop at the first zero, while clone, the text interface, save
 * and the *_new_len builders keep the whole text.
 */
#include "providers/contracts/value_string.h"

#include <cstring>

#include "providers/contracts/value-file-private.h"
#include "providers/contracts/value-private.h"
#include "providers/contracts/value-string-private.h"
#include "providers/contracts/value-text-private.h"

using namespace tarvex;

namespace {

// The interface of value-text-private.h, found by its name from the other
// library of the project.
GType value_text_get_type() {
  // Zero until registered; g_once_init_enter lets one thread register the interface while others
  // wait, so concurrent first calls still get a single type.
  static gsize type = 0;
  if (g_once_init_enter(&type)) {
    GType registered = g_type_register_static_simple(
        G_TYPE_INTERFACE, g_intern_static_string(values::kValueTextType),
        sizeof(values::ValueTextIface), nullptr, 0, nullptr, GTypeFlags(0));
    // Any class that implements the interface must be a GObject, and both classes below are.
    g_type_interface_add_prerequisite(registered, G_TYPE_OBJECT);
    g_once_init_leave(&type, registered);
  }
  return GType(type);
}

}  // namespace

// g_utf8_validate_len refuses a zero byte within the length it is given, so the text is cut at
// each zero and only the runs between zeros are checked. For "ab", zero, "cd" with length 5, the
// runs "ab" and "cd" are validated and the zero itself is accepted. Length 0 checks one empty run
// and returns true.
bool tarvex::values::utf8_valid_len(const char* text, gsize length) {
  // Each run between zero bytes is checked on its own.
  const char* end = text + length;
  // The bound at <= end gives one more pass for the run after a final zero and for an empty text;
  // when no zero remains, stop is end and at moves past it, which ends the loop.
  for (const char* at = text; at <= end;) {
    const void* zero = std::memchr(at, 0, gsize(end - at));
    const char* stop = zero ? static_cast<const char*>(zero) : end;
    if (!g_utf8_validate_len(at, gsize(stop - at), nullptr)) return false;
    at = stop + 1;
  }
  return true;
}

// ------------------------------------------------------------- ValueString

struct _TarvexProvidersContractsValueStringPrivate {
  // Present and empty until a constructor or setter stores a text.
  OptString text{""};
};

namespace string_props {
// PROP_0 keeps id 0 unused, because GObject property ids start at 1, and it leaves properties[0]
// null for g_object_class_install_properties.
enum { PROP_0, PROP_NAME, PROP_ITSVALUE, PROP_DATA_TYPE, N_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];
}  // namespace string_props

static void value_string_text_init(values::ValueTextIface* iface);

// Derives ValueString from ValueObject and attaches the text interface, whose type
// value_text_get_type registers on first use.
TARVEX_DEFINE_TYPE_WITH_CODE(TarvexProvidersContractsValueString,
                             tarvex_providers_contracts_value_string,
                             TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_OBJECT,
                             G_IMPLEMENT_INTERFACE(value_text_get_type(), value_string_text_init))

// As a C string: up to the first U+0000 of the text.
static const char* string_text(gconstpointer self) {
  return tarvex_providers_contracts_value_string_get_private(self)->text.c_str();
}

// The whole text, U+0000 included.
static const std::string& string_whole(gconstpointer self) {
  return tarvex_providers_contracts_value_string_get_private(self)->text.text;
}

// Whether the text counts as present; the clone and text-interface paths treat an absent text
// differently from an empty one.
static bool string_present(gconstpointer self) {
  return tarvex_providers_contracts_value_string_get_private(self)->text.present;
}

static void value_string_text_init(values::ValueTextIface* iface) {
  // Lends out the stored bytes without copying them, so the pointer stays valid only while the
  // text is unchanged. An absent text gives null with length 0 rather than an empty string.
  iface->peek = [](TarvexProvidersContractsValueObject* self, gsize* length) -> const char* {
    const std::string& text = string_whole(self);
    *length = string_present(self) ? text.size() : 0;
    return string_present(self) ? text.c_str() : nullptr;
  };
  // Copies the whole text, zeros included. An absent text yields an empty string and FALSE, so
  // callers can tell absent from empty only by the return value.
  iface->text = [](TarvexProvidersContractsValueObject* self, std::string* out) -> gboolean {
    out->assign(string_present(self) ? string_whole(self) : std::string());
    return string_present(self);
  };
}

// A copy of `self` as a value of `type`, the whole text kept. A value
// whose text was set absent is refused as its constructor refuses it.
static TarvexProvidersContractsValueObject* string_clone_as(
    GType type, TarvexProvidersContractsValueObject* self) {
  // string_new_len always marks its result present, so an absent text goes to the type's own
  // constructor with null, whose null check refuses it. Types derived from ValueUuid use
  // construct_uuid, their own constructor.
  if (!string_present(self)) {
    if (g_type_is_a(type, TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UUID))
      return values::as_value(tarvex_providers_contracts_value_uuid_construct_uuid(type, nullptr));
    return values::as_value(tarvex_providers_contracts_value_string_construct(type, nullptr));
  }
  const std::string& text = string_whole(self);
  // Copies text.size() bytes, so embedded zeros survive: for "a", zero, "b" the clone holds 3
  // bytes, not 1.
  return values::as_value(values::string_new_len(type, text.data(), text.size()));
}

// GValue strings are C strings, so the result carries only the text before the first zero;
// g_value_set_string stores its own copy.
static void value_string_to_value(TarvexProvidersContractsValueObject* self, GValue* result) {
  g_value_init(result, G_TYPE_STRING);
  g_value_set_string(result, string_text(self));
}
// Returns a new copy, cut at the first zero, which the caller frees with g_free.
static gchar* value_string_to_string(TarvexProvidersContractsValueObject* self) {
  return g_strdup(string_text(self));
}
// Always clones as ValueString; ValueXml, ValueJson and ValueUuid install their own clone so that
// a copy keeps its class.
static TarvexProvidersContractsValueObject* value_string_clone(
    TarvexProvidersContractsValueObject* self) {
  return string_clone_as(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_STRING, self);
}
static const gchar* value_string_get_name(TarvexProvidersContractsValueObject*) {
  return "string";
}
static TarvexProvidersContractsDataType value_string_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_STRING;
}

// itsvalue reads as the C string view of the text, so bytes after a zero cannot be seen through
// the property; the shared helper answers name and data-type, telling them apart by pspec.
static void value_string_get_property(GObject* object, guint prop_id, GValue* value,
                                      GParamSpec* pspec) {
  using namespace string_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      g_value_set_string(value, string_text(object));
      break;
    case PROP_NAME:
    case PROP_DATA_TYPE:
      values::set_kind_property(object, value, pspec);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

// Only itsvalue is writable here, and a write goes through the public setter, so it is stored and
// notified in the same way as a direct call.
static void value_string_set_property(GObject* object, guint prop_id, const GValue* value,
                                      GParamSpec* pspec) {
  using namespace string_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      tarvex_providers_contracts_value_string_set_itsvalue(
          reinterpret_cast<TarvexProvidersContractsValueString*>(object),
          g_value_get_string(value));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

// Fills the ValueObject virtual table and installs the three properties. The subclasses below
// start from this table and replace only clone, get_name and get_data_type.
static void tarvex_providers_contracts_value_string_class_setup(
    TarvexProvidersContractsValueStringClass* klass) {
  using namespace string_props;
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->to_value = value_string_to_value;
  vc->to_string = value_string_to_string;
  vc->clone = value_string_clone;
  vc->get_name = value_string_get_name;
  vc->get_data_type = value_string_get_data_type;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = value_string_get_property;
  oc->set_property = value_string_set_property;
  properties[PROP_NAME] = values::name_pspec();
  properties[PROP_ITSVALUE] =
      // The datum the value holds.
      g_param_spec_string("itsvalue", "itsvalue", "itsvalue", nullptr, values::kReadWrite);
  properties[PROP_DATA_TYPE] = values::data_type_pspec();
  // Runs after every slot is filled; the setter later notifies through properties[PROP_ITSVALUE].
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

// object_type lets derived classes share this constructor. The text is copied up to its first
// zero, so bytes after an embedded zero never reach the value this way. A null text is refused and
// null is returned.
TarvexProvidersContractsValueString* tarvex_providers_contracts_value_string_construct(
    GType object_type, const gchar* text) {
  g_return_val_if_fail(text != NULL, NULL);
  auto* self = values::make<TarvexProvidersContractsValueString>(object_type);
  tarvex_providers_contracts_value_string_get_private(self)->text.assign(text);
  return self;
}

// Unlike the constructor, copies exactly length bytes, zeros included, and marks the text present
// even when it is empty. With length 0 the text pointer is never read, so it may be null.
TarvexProvidersContractsValueString* tarvex::values::string_new_len(GType type, const char* text,
                                                                    gsize length) {
  auto* self = values::make<TarvexProvidersContractsValueString>(type);
  auto& slot = tarvex_providers_contracts_value_string_get_private(self)->text;
  if (length)
    slot.text.assign(text, length);
  else
    slot.text.clear();
  slot.present = true;
  return self;
}

// Builds a ValueString itself through the shared constructor.
TarvexProvidersContractsValueString* tarvex_providers_contracts_value_string_new(
    const gchar* text) {
  return tarvex_providers_contracts_value_string_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_STRING, text);
}

// Returns the held text cut at its first zero, not a copy; the value owns the pointer, and it
// changes when the text does.
const gchar* tarvex_providers_contracts_value_string_get_itsvalue(
    TarvexProvidersContractsValueString* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return string_text(self);
}

// Replaces the text with value up to its first zero and emits notify::itsvalue every time, even if
// the text is unchanged. value reaches assign without a null check.
void tarvex_providers_contracts_value_string_set_itsvalue(TarvexProvidersContractsValueString* self,
                                                          const gchar* value) {
  using namespace string_props;
  g_return_if_fail(self != NULL);
  tarvex_providers_contracts_value_string_get_private(self)->text.assign(value);
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_ITSVALUE]);
}

// Completion step handed to load_text_async. It moves the loaded text in whole and marks it
// present, so zero bytes in the file are kept.
static void value_string_store_loaded(GObject* source, std::string&& text) {
  auto& slot = tarvex_providers_contracts_value_string_get_private(source)->text;
  slot.text = std::move(text);
  slot.present = true;
}

// Starts the load and stores the result through value_string_store_loaded. The function's own
// address is passed as the tag that names the operation, and the caller's callback is expected to
// call the matching _finish.
void tarvex_providers_contracts_value_string_load(TarvexProvidersContractsValueString* self,
                                                  const gchar* filename,
                                                  GAsyncReadyCallback _callback_,
                                                  gpointer _user_data_) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(filename != NULL);
  values::load_text_async(G_OBJECT(self), filename, value_string_store_loaded,
                          reinterpret_cast<gpointer>(tarvex_providers_contracts_value_string_load),
                          _callback_, _user_data_);
}

void tarvex_providers_contracts_value_string_load_finish(TarvexProvidersContractsValueString* self,
                                                         GAsyncResult* _res_, GError** error) {
  g_return_if_fail(self != NULL);
  // Refuses a result that was not created for this object.
  g_return_if_fail(g_task_is_valid(_res_, self));
  // Reports the outcome only through error; no text is returned here.
  values::file_finish(_res_, error);
}

void tarvex_providers_contracts_value_string_save(TarvexProvidersContractsValueString* self,
                                                  const gchar* filename,
                                                  GAsyncReadyCallback _callback_,
                                                  gpointer _user_data_) {
  g_return_if_fail(self != NULL);
  g_return_if_fail(filename != NULL);
  // The text as it is now: later changes to the value do not reach the file.
  const auto& text = tarvex_providers_contracts_value_string_get_private(self)->text.text;
  // g_bytes_new copies the bytes, and adoptGRef takes over the reference it returns without adding
  // another.
  auto data = adoptGRef(g_bytes_new(text.data(), text.size()));
  // Writes text.size() bytes, zeros included, and tags the operation with this function's address,
  // as load does.
  values::save_bytes_async(G_OBJECT(self), filename, std::move(data),
                           reinterpret_cast<gpointer>(tarvex_providers_contracts_value_string_save),
                           _callback_, _user_data_);
}

void tarvex_providers_contracts_value_string_save_finish(TarvexProvidersContractsValueString* self,
                                                         GAsyncResult* _res_, GError** error) {
  g_return_if_fail(self != NULL);
  // Same check and error path as load_finish.
  g_return_if_fail(g_task_is_valid(_res_, self));
  values::file_finish(_res_, error);
}

// ------------------------------------------- ValueXml, ValueJson, ValueUuid
// Same text as ValueString; they report another kind and clone to their own
// class. Each declares its own read-only "name" and "data-type".

static void string_kind_class_setup(
    gpointer klass, decltype(TarvexProvidersContractsValueObjectClass::clone) clone,
    decltype(TarvexProvidersContractsValueObjectClass::get_name) get_name,
    decltype(TarvexProvidersContractsValueObjectClass::get_data_type) get_data_type) {
  // GObject copies ValueString's class table into klass, so to_value, to_string and the itsvalue
  // handlers are inherited and only these three entries change.
  auto* vc = static_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->clone = clone;
  vc->get_name = get_name;
  vc->get_data_type = get_data_type;
  values::install_kind_properties(G_OBJECT_CLASS(klass));
}

// No fields of its own: the text lives in ValueString's private part, which the string_* helpers
// read for each of these classes.
struct _TarvexProvidersContractsValueXmlPrivate {};
TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueXml, tarvex_providers_contracts_value_xml,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_STRING)

static void tarvex_providers_contracts_value_xml_class_setup(
    TarvexProvidersContractsValueXmlClass* klass) {
  // The clone lambda passes VALUE_XML, so a copy stays a ValueXml and keeps the whole text.
  string_kind_class_setup(
      klass,
      [](TarvexProvidersContractsValueObject* self) {
        return string_clone_as(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_XML, self);
      },
      [](TarvexProvidersContractsValueObject*) -> const gchar* { return "xml"; },
      [](TarvexProvidersContractsValueObject*) {
        return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_XML;
      });
}

// Goes through the string constructor with object_type, so the text is stored and cut at the first
// zero exactly as for ValueString; nothing checks that it is XML.
TarvexProvidersContractsValueXml* tarvex_providers_contracts_value_xml_construct(
    GType object_type, const gchar* text) {
  g_return_val_if_fail(text != NULL, NULL);
  return reinterpret_cast<TarvexProvidersContractsValueXml*>(
      tarvex_providers_contracts_value_string_construct(object_type, text));
}

TarvexProvidersContractsValueXml* tarvex_providers_contracts_value_xml_new(const gchar* text) {
  return tarvex_providers_contracts_value_xml_construct(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_XML,
                                                        text);
}

struct _TarvexProvidersContractsValueJsonPrivate {};
TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueJson, tarvex_providers_contracts_value_json,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_STRING)

static void tarvex_providers_contracts_value_json_class_setup(
    TarvexProvidersContractsValueJsonClass* klass) {
  // The clone lambda passes VALUE_JSON, so a copy stays a ValueJson and keeps the whole text.
  string_kind_class_setup(
      klass,
      [](TarvexProvidersContractsValueObject* self) {
        return string_clone_as(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_JSON, self);
      },
      [](TarvexProvidersContractsValueObject*) -> const gchar* { return "json"; },
      [](TarvexProvidersContractsValueObject*) {
        return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_JSON;
      });
}

// Same path as the XML constructor; nothing checks that the text is JSON.
TarvexProvidersContractsValueJson* tarvex_providers_contracts_value_json_construct(
    GType object_type, const gchar* text) {
  g_return_val_if_fail(text != NULL, NULL);
  return reinterpret_cast<TarvexProvidersContractsValueJson*>(
      tarvex_providers_contracts_value_string_construct(object_type, text));
}

TarvexProvidersContractsValueJson* tarvex_providers_contracts_value_json_new(const gchar* text) {
  return tarvex_providers_contracts_value_json_construct(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_JSON,
                                                         text);
}

struct _TarvexProvidersContractsValueUuidPrivate {};
TARVEX_DEFINE_TYPE(TarvexProvidersContractsValueUuid, tarvex_providers_contracts_value_uuid,
                   TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_STRING)

static void tarvex_providers_contracts_value_uuid_class_setup(
    TarvexProvidersContractsValueUuidClass* klass) {
  // The clone lambda passes VALUE_UUID, so a copy stays a ValueUuid and keeps the whole text.
  string_kind_class_setup(
      klass,
      [](TarvexProvidersContractsValueObject* self) {
        return string_clone_as(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UUID, self);
      },
      [](TarvexProvidersContractsValueObject*) -> const gchar* { return "uuid"; },
      [](TarvexProvidersContractsValueObject*) {
        return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_UUID;
      });
}

// Stores uuid as given: its form is not checked, and the text up to the first zero is kept.
TarvexProvidersContractsValueUuid* tarvex_providers_contracts_value_uuid_construct_uuid(
    GType object_type, const gchar* uuid) {
  g_return_val_if_fail(uuid != NULL, NULL);
  auto* self = values::make<TarvexProvidersContractsValueUuid>(object_type);
  tarvex_providers_contracts_value_string_get_private(self)->text.assign(uuid);
  return self;
}

TarvexProvidersContractsValueUuid* tarvex_providers_contracts_value_uuid_new_uuid(
    const gchar* uuid) {
  return tarvex_providers_contracts_value_uuid_construct_uuid(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UUID, uuid);
}

TarvexProvidersContractsValueUuid* tarvex_providers_contracts_value_uuid_construct(
    GType object_type) {
  // A random (version 4) UUID in lower case.
  GUniqueStr uuid(g_uuid_string_random());
  // GUniqueStr frees the generated string after construct_uuid has copied it.
  return tarvex_providers_contracts_value_uuid_construct_uuid(object_type, uuid.get());
}

TarvexProvidersContractsValueUuid* tarvex_providers_contracts_value_uuid_new(void) {
  return tarvex_providers_contracts_value_uuid_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UUID);
}

// --------------------------------------------------------------- ValueUtf16

struct _TarvexProvidersContractsValueUtf16Private {
  // Owns the buffer; each reset frees the previous one.
  GUnique<gunichar2> buffer;
  // Code units of the text, U+0000 included; the buffer holds one more,
  // the zero that ends it.
  gsize units = 0;
};

namespace utf16_props {
// Same layout as string_props, but separate storage, since each class installs its own pspecs.
enum { PROP_0, PROP_NAME, PROP_ITSVALUE, PROP_DATA_TYPE, N_PROPERTIES };
static GParamSpec* properties[N_PROPERTIES];
}  // namespace utf16_props

static void value_utf16_text_init(values::ValueTextIface* iface);

// Derives directly from ValueObject, not from ValueString, so none of the string_* helpers apply
// to it.
TARVEX_DEFINE_TYPE_WITH_CODE(TarvexProvidersContractsValueUtf16,
                             tarvex_providers_contracts_value_utf16,
                             TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_OBJECT,
                             G_IMPLEMENT_INTERFACE(value_text_get_type(), value_utf16_text_init))

static gunichar2* utf16_buffer(gconstpointer self) {
  // The held buffer itself, not a copy.
  return tarvex_providers_contracts_value_utf16_get_private(self)->buffer.get();
}

// Stores `buffer` (ended by a zero unit after `units` units, or null).
static void utf16_store(gconstpointer self, gunichar2* buffer, gsize units) {
  auto* priv = tarvex_providers_contracts_value_utf16_get_private(self);
  priv->buffer.reset(buffer);
  priv->units = buffer ? units : 0;
}

// Units up to the first zero: a buffer given through the C API.
static gsize utf16_units(const gunichar2* buffer) {
  gsize units = 0;
  if (buffer)
    while (buffer[units]) ++units;
  return units;
}

// GLib's conversions stop at a zero: the runs between zeros are converted
// one by one, each zero kept as it is.
static bool utf16_to_utf8_whole(const gunichar2* text, gsize units, std::string& out) {
  out.clear();
  for (gsize at = 0; at <= units;) {
    gsize stop = at;
    while (stop < units && text[stop]) ++stop;
    if (stop > at) {
      glong written = 0;
      GUniqueStr piece(g_utf16_to_utf8(text + at, glong(stop - at), nullptr, &written, nullptr));
      // A run that does not convert, such as one with an unpaired surrogate, fails the whole text
      // and leaves out empty.
      if (!piece) {
        out.clear();
        return false;
      }
      // written is the byte length of the converted run, used instead of scanning for its end.
      out.append(piece.get(), gsize(written));
    }
    // A zero is added only for a zero unit inside the text; reaching units ends the loop without
    // an extra byte.
    if (stop < units) out += '\0';
    at = stop + 1;
  }
  return true;
}

// Null for text that is not UTF-8.
static gunichar2* utf8_to_utf16_whole(const char* text, gsize length, gsize* units) {
  std::basic_string<gunichar2> out;
  const char* end = text + length;
  for (const char* at = text; at <= end;) {
    const void* zero = std::memchr(at, 0, gsize(end - at));
    const char* stop = zero ? static_cast<const char*>(zero) : end;
    if (stop > at) {
      glong written = 0;
      GUnique<gunichar2> piece(g_utf8_to_utf16(at, glong(stop - at), nullptr, &written, nullptr));
      if (!piece) return nullptr;
      out.append(piece.get(), gsize(written));
    }
    // Each zero byte becomes one zero unit, so "a", zero, "b" of length 3 gives 3 units.
    if (stop < end) out += gunichar2(0);
    at = stop + 1;
  }
  *units = out.size();
  // The copy includes the terminator that c_str supplies, which the clone's units + 1 copy and
  // utf16_units rely on.
  return static_cast<gunichar2*>(g_memdup2(out.c_str(), (out.size() + 1) * sizeof(gunichar2)));
}

static void value_utf16_text_init(values::ValueTextIface* iface) {
  // No UTF-8 bytes are stored to lend out, so peek always reports nothing and callers must use
  // text, which converts.
  iface->peek = [](TarvexProvidersContractsValueObject*, gsize* length) -> const char* {
    *length = 0;
    return nullptr;
  };
  // Returns FALSE both for a value without a buffer and for a buffer that does not convert; out is
  // empty in either case.
  iface->text = [](TarvexProvidersContractsValueObject* self, std::string* out) -> gboolean {
    auto* priv = tarvex_providers_contracts_value_utf16_get_private(self);
    if (!priv->buffer) {
      out->clear();
      return FALSE;
    }
    return utf16_to_utf8_whole(priv->buffer.get(), priv->units, *out);
  };
}

// Keeps the whole text, as string_new_len does: zeros in text become zero units, and text that is
// not UTF-8 leaves the value without a buffer. The type is always VALUE_UTF16.
TarvexProvidersContractsValueUtf16* tarvex::values::utf16_new_len(const char* text, gsize length) {
  auto* self =
      values::make<TarvexProvidersContractsValueUtf16>(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UTF16);
  gsize units = 0;
  gunichar2* buffer = utf8_to_utf16_whole(text, length, &units);
  utf16_store(self, buffer, units);
  return self;
}

// Absent for a buffer that is not valid UTF-16 (an unpaired surrogate).
static gchar* utf16_to_utf8(const gunichar2* text) {
  // A value with no buffer gets a critical warning and null.
  g_return_val_if_fail(text != NULL, NULL);
  // Length -1 converts up to the first zero unit, so units after it are not seen.
  return g_utf16_to_utf8(text, -1, nullptr, nullptr, nullptr);
}

static void value_utf16_to_value(TarvexProvidersContractsValueObject* self, GValue* result) {
  g_value_init(result, G_TYPE_STRING);
  // g_value_take_string hands the converted copy to the GValue; a missing buffer or a failed
  // conversion leaves it holding null.
  g_value_take_string(result, utf16_to_utf8(utf16_buffer(self)));
}
static gchar* value_utf16_to_string(TarvexProvidersContractsValueObject* self) {
  // Returns a new string that the caller frees, or null in the same cases as to_value.
  return utf16_to_utf8(utf16_buffer(self));
}
// Copies the code units themselves: a round trip through UTF-8 would lose a
// buffer that does not convert.
static TarvexProvidersContractsValueObject* value_utf16_clone(
    TarvexProvidersContractsValueObject* self) {
  const gunichar2* buffer = utf16_buffer(self);
  const gsize units = tarvex_providers_contracts_value_utf16_get_private(self)->units;
  gunichar2* copy = nullptr;
  // units + 1 copies the ending zero as well; a value with no buffer clones to one with none.
  if (buffer) copy = static_cast<gunichar2*>(g_memdup2(buffer, (units + 1) * sizeof(gunichar2)));
  // The clone is always VALUE_UTF16, whatever the class of self.
  auto* clone =
      values::make<TarvexProvidersContractsValueUtf16>(TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UTF16);
  utf16_store(clone, copy, units);
  return values::as_value(clone);
}
static const gchar* value_utf16_get_name(TarvexProvidersContractsValueObject*) {
  return "wstring";
}
static TarvexProvidersContractsDataType value_utf16_get_data_type(
    TarvexProvidersContractsValueObject*) {
  return TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_WSTRING;
}

static void value_utf16_get_property(GObject* object, guint prop_id, GValue* value,
                                     GParamSpec* pspec) {
  using namespace utf16_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      // Lends out the held buffer itself; the reader does not own it, and the next store frees it.
      g_value_set_pointer(value, utf16_buffer(object));
      break;
    case PROP_NAME:
    case PROP_DATA_TYPE:
      values::set_kind_property(object, value, pspec);
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

static void value_utf16_set_property(GObject* object, guint prop_id, const GValue* value,
                                     GParamSpec* pspec) {
  using namespace utf16_props;
  switch (prop_id) {
    case PROP_ITSVALUE:
      // The setter adopts the pointer given to the property, and the value frees it later.
      tarvex_providers_contracts_value_utf16_set_itsvalue(
          reinterpret_cast<TarvexProvidersContractsValueUtf16*>(object),
          static_cast<gunichar2*>(g_value_get_pointer(value)));
      break;
    default:
      G_OBJECT_WARN_INVALID_PROPERTY_ID(object, prop_id, pspec);
  }
}

static void tarvex_providers_contracts_value_utf16_class_setup(
    TarvexProvidersContractsValueUtf16Class* klass) {
  using namespace utf16_props;
  auto* vc = reinterpret_cast<TarvexProvidersContractsValueObjectClass*>(klass);
  vc->to_value = value_utf16_to_value;
  vc->to_string = value_utf16_to_string;
  vc->clone = value_utf16_clone;
  vc->get_name = value_utf16_get_name;
  vc->get_data_type = value_utf16_get_data_type;
  auto* oc = G_OBJECT_CLASS(klass);
  oc->get_property = value_utf16_get_property;
  oc->set_property = value_utf16_set_property;
  properties[PROP_NAME] = values::name_pspec();
  properties[PROP_ITSVALUE] =
      // The datum the value holds.
      g_param_spec_pointer("itsvalue", "itsvalue", "itsvalue", values::kReadWrite);
  properties[PROP_DATA_TYPE] = values::data_type_pspec();
  g_object_class_install_properties(oc, N_PROPERTIES, properties);
}

// Adopts text rather than copying it: the value frees it later, so the caller must not free it or
// pass a buffer it does not own. The length is counted to the first zero unit.
TarvexProvidersContractsValueUtf16* tarvex_providers_contracts_value_utf16_construct(
    GType object_type, gunichar2* text) {
  g_return_val_if_fail(text != NULL, NULL);
  auto* self = values::make<TarvexProvidersContractsValueUtf16>(object_type);
  utf16_store(self, text, utf16_units(text));
  return self;
}

TarvexProvidersContractsValueUtf16* tarvex_providers_contracts_value_utf16_new(gunichar2* text) {
  return tarvex_providers_contracts_value_utf16_construct(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UTF16, text);
}

// Converts text up to its first zero into a new buffer the value owns; unlike utf16_new_len, no
// embedded zero can reach the buffer this way.
TarvexProvidersContractsValueUtf16* tarvex_providers_contracts_value_utf16_construct_string(
    GType object_type, const gchar* text) {
  g_return_val_if_fail(text != NULL, NULL);
  auto* self = values::make<TarvexProvidersContractsValueUtf16>(object_type);
  // Text that is not valid UTF-8 leaves the value without a buffer.
  glong units = 0;
  gunichar2* buffer = g_utf8_to_utf16(text, -1, nullptr, &units, nullptr);
  utf16_store(self, buffer, gsize(units));
  return self;
}

TarvexProvidersContractsValueUtf16* tarvex_providers_contracts_value_utf16_new_string(
    const gchar* text) {
  return tarvex_providers_contracts_value_utf16_construct_string(
      TARVEX_PROVIDERS_CONTRACTS_TYPE_VALUE_UTF16, text);
}

// Returns the buffer the value owns, not a copy; it stays valid until the next store replaces it.
gunichar2* tarvex_providers_contracts_value_utf16_get_itsvalue(
    TarvexProvidersContractsValueUtf16* self) {
  g_return_val_if_fail(self != NULL, NULL);
  return utf16_buffer(self);
}

// Adopts value as the constructor does and frees the old buffer. A null value is accepted and
// leaves the value without a buffer; notify::itsvalue is emitted in every case.
void tarvex_providers_contracts_value_utf16_set_itsvalue(TarvexProvidersContractsValueUtf16* self,
                                                         gunichar2* value) {
  using namespace utf16_props;
  g_return_if_fail(self != NULL);
  auto* priv = tarvex_providers_contracts_value_utf16_get_private(self);
  // Storing the held buffer again must not free it (nor forget its length).
  if (priv->buffer.get() != value) utf16_store(self, value, utf16_units(value));
  g_object_notify_by_pspec(G_OBJECT(self), properties[PROP_ITSVALUE]);
}
