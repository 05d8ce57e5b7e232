/*
 * Defines the float, double, money and decimal value classes and the INumeric interface through
 * which any of them is read as a double. Each class is described by a small descriptor struct that
 * names its GLib type, its private storage, its "itsvalue" property spec and how its number goes
 * into and out of a GValue; the scalar-value macros build each class from its descriptor, and
 * Numeric<Desc> plugs that same descriptor's getter into INumeric. Money and decimal keep an exact
 * text beside their double. Text set from a server or parsed from a string is printed as it is,
 * and storing a number clears it, so the plain form of the double is printed instead.
 */
#include "providers/contracts/value_numeric.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>

#include <glib/gi18n-lib.h>

#include "common/tarvex-dispatch-private.h"
#include "providers/contracts/value-exact-private.h"
#include "providers/contracts/value-scalar-private.h"

using namespace tarvex;

// ----------------------------------------------------------------- INumeric

TARVEX_DEFINE_INTERFACE(TarvexProvidersContractsINumeric, tarvex_providers_contracts_inumeric,
                        G_TYPE_OBJECT)
static void tarvex_providers_contracts_inumeric_default_init(
    TarvexProvidersContractsINumericIface*) {}

// Dispatches to the implementing class's to_double slot when it has one; per the contract, an
// object that implements none yields 0.
gdouble tarvex_providers_contracts_inumeric_to_double(TarvexProvidersContractsINumeric* self) {
  return tarvex::call_slot_if_implemented<&TarvexProvidersContractsINumericIface::to_double>(self);
}

// ------------------------------------------------------------- descriptors

namespace {

// One INumeric implementation per descriptor. to_double reads the stored number through
// Scalar<Desc>::get and widens it to a double, so a float holding 0.1f returns
// 0.100000001490116..., not 0.1.
template <typename Desc>
struct Numeric {
  static gdouble to_double(TarvexProvidersContractsINumeric* self) {
    return gdouble(values::Scalar<Desc>::get(self));
  }
  static void iface_init(TarvexProvidersContractsINumericIface* iface) {
    iface->to_double = to_double;
  }
};

constexpr auto kRW = values::kReadWrite;

// Covers the whole finite double range with a default of 0. It is shared by double, money and
// decimal through DoubleDesc.
inline GParamSpec* double_pspec() {
  // The number the value holds.
  return g_param_spec_double("itsvalue", "itsvalue", "itsvalue", -DBL_MAX, DBL_MAX, 0, kRW);
}

// Supplies the per-class parts of a descriptor: the class's GType, access to its private data, its
// short kind name and its data-type enum member.
#define NUMERIC_KIND(Class, kind_name, KIND)                      \
  static GType type() {                                           \
    return tarvex_providers_contracts_value_##Class##_get_type(); \
  }                                                               \
  static Private* priv(gconstpointer self);                       \
  static constexpr const char* name = kind_name;                  \
  static constexpr auto data_type = TARVEX_PROVIDERS_CONTRACTS_DATA_TYPE_##KIND;

// The GValue and property handling shared by the three kinds stored as a gdouble. Each subclass
// adds NUMERIC_KIND, and money and decimal also override assign and text.
template <typename Private>
struct DoubleDesc : values::ScalarDesc<Private, gdouble> {
  static GType gtype() { return G_TYPE_DOUBLE; }
  static void set_gvalue(GValue* v, gdouble d) { g_value_set_double(v, d); }
  static gdouble get_gvalue(const GValue* v) { return g_value_get_double(v); }
  static GParamSpec* itsvalue_pspec() { return double_pspec(); }
};

}  // namespace

#define NUMERIC_INTERFACE(Desc) \
  G_IMPLEMENT_INTERFACE(TARVEX_PROVIDERS_CONTRACTS_TYPE_INUMERIC, Numeric<Desc>::iface_init)

// -------------------------------------------------------------- ValueFloat

typedef struct _TarvexProvidersContractsValueFloatPrivate TarvexProvidersContractsValueFloatPrivate;
struct _TarvexProvidersContractsValueFloatPrivate {
  gfloat value = 0;
};
namespace {
// Printed as the shortest text of the single-precision number itself, so
// 0.1f reads "0.1", not the digits of its widened double.
struct FloatDesc : values::ScalarDesc<TarvexProvidersContractsValueFloatPrivate, gfloat> {
  NUMERIC_KIND(float, "float", FLOAT)
  static GType gtype() { return G_TYPE_FLOAT; }
  static void set_gvalue(GValue* v, gfloat d) { g_value_set_float(v, d); }
  static gfloat get_gvalue(const GValue* v) { return g_value_get_float(v); }
  // Limits the property to the finite single-precision range, not the double range that
  // double_pspec allows.
  static GParamSpec* itsvalue_pspec() {
    // The number the value holds.
    return g_param_spec_float("itsvalue", "itsvalue", "itsvalue", -FLT_MAX, FLT_MAX, 0, kRW);
  }
};
}  // namespace
TARVEX_DEFINE_SCALAR_VALUE(TarvexProvidersContractsValueFloat,
                           tarvex_providers_contracts_value_float, FloatDesc,
                           NUMERIC_INTERFACE(FloatDesc))
TARVEX_SCALAR_VALUE_EXPORTS(TarvexProvidersContractsValueFloat,
                            tarvex_providers_contracts_value_float, FloatDesc)

// ------------------------------------------------------------- ValueDouble

typedef struct _TarvexProvidersContractsValueDoublePrivate
    TarvexProvidersContractsValueDoublePrivate;
struct _TarvexProvidersContractsValueDoublePrivate {
  gdouble value = 0;
};
namespace {
struct DoubleKindDesc : DoubleDesc<TarvexProvidersContractsValueDoublePrivate> {
  NUMERIC_KIND(double, "double", DOUBLE)
};
}  // namespace
TARVEX_DEFINE_SCALAR_VALUE(TarvexProvidersContractsValueDouble,
                           tarvex_providers_contracts_value_double, DoubleKindDesc,
                           NUMERIC_INTERFACE(DoubleKindDesc))
TARVEX_SCALAR_VALUE_EXPORTS(TarvexProvidersContractsValueDouble,
                            tarvex_providers_contracts_value_double, DoubleKindDesc)

// -------------------------------------------------------------- ValueMoney

// Money read from a server keeps its text: its 19 digits at the limits are
// more than a double holds. Storing a number drops the text.
typedef struct _TarvexProvidersContractsValueMoneyPrivate TarvexProvidersContractsValueMoneyPrivate;
// An empty text means the value has no exact text, and the double alone decides what is printed.
struct _TarvexProvidersContractsValueMoneyPrivate {
  gdouble value = 0;
  std::string text;
};
namespace {
struct MoneyDesc : DoubleDesc<TarvexProvidersContractsValueMoneyPrivate> {
  NUMERIC_KIND(money, "money", MONEY)
  static void assign(Private* p, gdouble d) {
    p->value = d;
    p->text.clear();
  }
  // Copies the kept text when there is one; otherwise prints the double's shortest plain form, so
  // 1e20 prints as "100000000000000000000".
  static gchar* text(const Private* p) {
    return p->text.empty() ? values::floating_text(p->value, values::Notation::kPlain)
                           : dup(p->text);
  }
};
}  // namespace
TARVEX_DEFINE_SCALAR_VALUE(TarvexProvidersContractsValueMoney,
                           tarvex_providers_contracts_value_money, MoneyDesc,
                           NUMERIC_INTERFACE(MoneyDesc))
TARVEX_SCALAR_VALUE_EXPORTS(TarvexProvidersContractsValueMoney,
                            tarvex_providers_contracts_value_money, MoneyDesc)

// ------------------------------------------------------------ ValueDecimal

// A decimal made from its text keeps that text: a decimal(38,10) has more
// digits than a double, and its text is what exports and SQL literals use.
// Storing a number (set_itsvalue, the property) drops the text.
typedef struct _TarvexProvidersContractsValueDecimalPrivate
    TarvexProvidersContractsValueDecimalPrivate;
struct _TarvexProvidersContractsValueDecimalPrivate {
  gdouble value = 0;
  std::string text;
};
namespace {
struct DecimalDesc : DoubleDesc<TarvexProvidersContractsValueDecimalPrivate> {
  NUMERIC_KIND(decimal, "decimal", DECIMAL)
  static void assign(Private* p, gdouble d) {
    p->value = d;
    p->text.clear();
  }
  static gchar* text(const Private* p) {
    return p->text.empty() ? values::floating_text(p->value, values::Notation::kPlain)
                           : dup(p->text);
  }
};

// Tests ASCII digits only, whatever the locale.
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Sign, digits with at most one point (a digit on at least one side), and an
// optional exponent: the forms a decimal column prints in.
bool is_decimal_text(std::string_view s) {
  // Walks the text once. "-12.5e3", ".5" and "5." pass; "", ".", "1e" and "12abc" fail.
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) i++;
  size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) i++, digits++;
  if (i < s.size() && s[i] == '.') {
    i++;
    while (i < s.size() && is_digit(s[i])) i++, digits++;
  }
  // Digits are counted on both sides of the point, so "+", "." and "-." fail here.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    i++;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) i++;
    size_t exponent = 0;
    while (i < s.size() && is_digit(s[i])) i++, exponent++;
    // An exponent marker needs at least one digit after its optional sign: "1e" and "1e+" fail.
    if (exponent == 0) return false;
  }
  // Anything left over fails, such as the comma in "1,5" or "0x10" stopped at the 'x'.
  return i == s.size();
}

bool is_blank(char c) {
  return g_ascii_isspace(c);
}

}  // namespace
TARVEX_DEFINE_SCALAR_VALUE(TarvexProvidersContractsValueDecimal,
                           tarvex_providers_contracts_value_decimal, DecimalDesc,
                           NUMERIC_INTERFACE(DecimalDesc))
TARVEX_SCALAR_VALUE_EXPORTS(TarvexProvidersContractsValueDecimal,
                            tarvex_providers_contracts_value_decimal, DecimalDesc)

TarvexProvidersContractsValueDecimal* tarvex_providers_contracts_value_decimal_construct_string(
    GType object_type, const gchar* text, GError** error) {
  // Each failed precondition logs a critical and returns NULL without setting @error.
  g_return_val_if_fail(g_type_is_a(object_type, DecimalDesc::type()), NULL);
  g_return_val_if_fail(text != NULL, NULL);
  g_return_val_if_fail(error == NULL || *error == NULL, NULL);

  // Trims a view over @text rather than a copy, so " 12.5 " is accepted and kept as "12.5".
  std::string_view s(text);
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  if (!is_decimal_text(s)) {
    // The message quotes the caller's untrimmed text.
    g_set_error(error, G_NUMBER_PARSER_ERROR, G_NUMBER_PARSER_ERROR_INVALID,
                _("“%s” is not a decimal number"), text);
    return nullptr;
  }
  // Copies the trimmed view, because g_ascii_strtod needs a NUL-terminated string and the view may
  // end before @text does.
  std::string kept(s);
  // g_ascii_strtod reads "." as the separator in any locale; the form check above means it
  // consumes the whole string.
  gdouble number = g_ascii_strtod(kept.c_str(), nullptr);
  // "1e400" overflows to infinity and is rejected. "1e-400" underflows to 0, which is finite, so
  // it is accepted with its text kept.
  if (!std::isfinite(number)) {
    g_set_error(error, G_NUMBER_PARSER_ERROR, G_NUMBER_PARSER_ERROR_OUT_OF_BOUNDS,
                _("“%s” is out of the range of a decimal"), text);
    return nullptr;
  }
  // The fields are set directly rather than through assign, which would clear the text.
  auto* self = values::make<TarvexProvidersContractsValueDecimal>(object_type);
  auto* priv = tarvex_providers_contracts_value_decimal_get_private(self);
  priv->value = number;
  priv->text = std::move(kept);
  return self;
}

TarvexProvidersContractsValueDecimal* tarvex_providers_contracts_value_decimal_new_string(
    const gchar* text, GError** error) {
  return tarvex_providers_contracts_value_decimal_construct_string(DecimalDesc::type(), text,
                                                                   error);
}

// ------------------------------------------------------------ exact values

namespace tarvex::values {

// Writes into a stack buffer of kScaledChars and copies exactly the character count that
// scaled_chars reports.
std::string scaled_text(bool negative, unsigned __int128 magnitude, int scale) {
  char out[kScaledChars];
  return std::string(out, scaled_chars(negative, magnitude, scale, out));
}

// Skips the form check that construct_string makes. The double is g_ascii_strtod's parse of @text,
// and @text is kept unchanged as the printed form.
TarvexProvidersContractsValueDecimal* decimal_new_exact(std::string text) {
  auto* self = make<TarvexProvidersContractsValueDecimal>(DecimalDesc::type());
  auto* priv = tarvex_providers_contracts_value_decimal_get_private(self);
  priv->value = g_ascii_strtod(text.c_str(), nullptr);
  priv->text = std::move(text);
  return self;
}

// Builds money the same way decimal_new_exact builds a decimal, so the server's full digit string
// is printed while itsvalue holds the nearest double.
TarvexProvidersContractsValueMoney* money_new_exact(std::string text) {
  auto* self = make<TarvexProvidersContractsValueMoney>(MoneyDesc::type());
  auto* priv = tarvex_providers_contracts_value_money_get_private(self);
  priv->value = g_ascii_strtod(text.c_str(), nullptr);
  priv->text = std::move(text);
  return self;
}

}  // namespace tarvex::values
