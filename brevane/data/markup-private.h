// Escaping shared by the HTML and Markdown writers of table exports and data
// dictionaries.
#pragma once

#include <glib.h>

#include <string>
#include <string_view>

#include "common/tarvex-gobject-private.h"

namespace tarvex::data {

// Text or attribute value of an HTML page that an HTML5 reader gives back
// unchanged: markup characters and the control characters but tab and line
// feed are references (a raw carriage return would be read as a line feed),
// and U+0080 to U+009F stand as themselves, since a reference to one of
// them is read as a Windows-1252 character (&#x80; as "€").
inline std::string html_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        if ((u < 0x20 && c != '\t' && c != '\n') || u == 0x7F) {
          char reference[8];
          g_snprintf(reference, sizeof reference, "&#%u;", unsigned(u));
          out += reference;
        } else {
          out += c;
        }
    }
  }
  return out;
}

// Characters that change a table cell's meaning: the cell delimiter, the
// escape itself, and what opens inline markup, HTML or an entity. Other
// punctuation (dots, dashes, colons, at signs) reads as it is.
inline bool markdown_special(char c) {
  switch (c) {
    case '|':
    case '\\':
    case '`':
    case '*':
    case '_':
    case '<':
    case '[':
    case '&':
    case '~':
      return true;
    default:
      return false;
  }
}

// Blanks a table cell's reader trims from its edges.
inline bool markdown_edge_blank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// A cell a Markdown reader gives back as its text: blanks at its edges are
// references, which no reader trims.
inline std::string markdown_cell(const std::string& text) {
  std::string out;
  auto reference = [&out](char c) {
    char buffer[8];
    g_snprintf(buffer, sizeof buffer, "&#%d;", int(c));
    out += buffer;
  };
  size_t start = 0, end = text.size();
  while (start < end && markdown_edge_blank(text[start])) reference(text[start++]);
  size_t whole = end;
  while (end > start && markdown_edge_blank(text[end - 1])) --end;
  for (size_t i = start; i < end; ++i) {
    char c = text[i];
    if (c == '\r') {
      out += "<br>";
      if (i + 1 < end && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "<br>";
    } else if (markdown_special(c)) {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  for (size_t i = end; i < whole; ++i) reference(text[i]);
  return out;
}

}  // namespace tarvex::data
