// The column set of kept tables: see tds-sparse.h.
#include "tests/support/tds-sparse.h"

#include <glib.h>

#include <stdexcept>

namespace tarvex::test::tds::sparse {

namespace {

// As FOR XML writes an element's text: quotes stay as they are.
void escape(std::string_view text, std::string& out) {
  for (char c : text) {
    // Only &, < and > become entities; every other character, quotes included, is copied as it
    // stands, so "x & y" is written "x &amp; y".
    const char* entity = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
    if (entity)
      out += entity;
    else
      out += c;
  }
}

// The text of an element, its entities undone.
std::string unescape(std::string_view text) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '&') {
      out += text[k];
      continue;
    }
    // An entity runs from the & to the first ; after it. A & with no ; anywhere later is refused
    // rather than kept as text.
    const size_t end = text.find(';', k);
    if (end == std::string_view::npos) throw std::invalid_argument("an entity without its ;");
    const std::string name(text.substr(k + 1, end - k - 1));
    if (name == "amp")
      out += '&';
    else if (name == "lt")
      out += '<';
    else if (name == "gt")
      out += '>';
    else if (name == "quot")
      out += '"';
    else if (name == "apos")
      out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      // A numeric entity is hexadecimal after #x or #X and decimal after # alone, so "&#x41;" and
      // "&#65;" both give code point 65, which is written back as UTF-8.
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const gunichar u = gunichar(std::stoul(name.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10));
      char buf[8];
      out.append(buf, size_t(g_unichar_to_utf8(u, buf)));
    } else {
      throw std::invalid_argument("the entity &" + name + ";");
    }
    // The loop's ++k then steps past the ;, so the scan resumes just after the entity.
    k = end;
  }
  return out;
}

}  // namespace

std::optional<std::string> set_text(const std::vector<Element>& values) {
  // No elements gives no set at all, which the caller stores as a NULL column set rather than an
  // empty text.
  if (values.empty()) return std::nullopt;
  std::string out;
  for (const auto& [name, text] : values) {
    out += "<" + name + ">";
    escape(text, out);
    out += "</" + name + ">";
  }
  return out;
}

std::vector<Element> read_set(std::string_view xml) {
  std::vector<Element> out;
  size_t k = 0;
  auto blanks = [&] {
    while (k < xml.size() && g_ascii_isspace(xml[k])) ++k;
  };
  // Blanks between elements are skipped, and any other text outside a tag is refused.
  for (blanks(); k < xml.size(); blanks()) {
    if (xml[k] != '<') throw std::invalid_argument("text outside an element");
    const size_t close = xml.find('>', k);
    if (close == std::string_view::npos) throw std::invalid_argument("an unclosed tag");
    std::string_view tag = xml.substr(k + 1, close - k - 1);
    // A tag ending in / closes itself and gives an element with empty text: "<s1/>" gives ("s1",
    // "").
    const bool empty = !tag.empty() && tag.back() == '/';
    if (empty) tag.remove_suffix(1);
    while (!tag.empty() && g_ascii_isspace(tag.back())) tag.remove_suffix(1);
    // Once the / and trailing blanks are removed, the tag must be a bare name. Any attribute,
    // quote or inner blank is refused.
    if (tag.empty() || tag.find_first_of(" \t\r\n=\"'/") != std::string_view::npos)
      throw std::invalid_argument("the tag <" + std::string(tag) + ">");
    k = close + 1;
    if (empty) {
      out.emplace_back(std::string(tag), "");
      continue;
    }
    const std::string end = "</" + std::string(tag) + ">";
    // The first matching closing tag ends the element. Because the body may hold no <, a nested
    // element is refused instead of being read.
    const size_t at = xml.find(end, k);
    if (at == std::string_view::npos) throw std::invalid_argument("no " + end);
    const std::string_view body = xml.substr(k, at - k);
    if (body.find('<') != std::string_view::npos)
      throw std::invalid_argument("an element inside <" + std::string(tag) + ">");
    out.emplace_back(std::string(tag), unescape(body));
    k = at + end.size();
  }
  return out;
}

std::string to_base64(std::string_view bytes) {
  // GLib returns a newly allocated string, so it is copied into the result and then freed.
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out = text;
  g_free(text);
  return out;
}

std::string from_base64(std::string_view text) {
  // g_base64_decode reads a NUL-terminated string, so the view is first copied to give it a
  // terminator.
  const std::string copy(text);
  gsize size = 0;
  guchar* bytes = g_base64_decode(copy.c_str(), &size);
  std::string out(reinterpret_cast<const char*>(bytes), size);
  g_free(bytes);
  return out;
}

}  // namespace tarvex::test::tds::sparse
