/*
 * Maps language names to the name @@LANGUAGE reports, and renders system messages from a fixed
 * table of English and German wording. language_named matches the request against each language's
 * name and alias, ignoring ASCII case. message_text finds the entry by number, takes the German
 * pattern only for exactly "Deutsch", and fills each "%s" with the next argument in order. An
 * unknown number or too few arguments throws std::invalid_argument; surplus arguments go unused.
 */
#include "tests/support/tds-language.h"

#include <glib.h>

#include <stdexcept>

namespace tarvex::test::tds {

namespace {

struct Language {
  const char* name;
  const char* alias;
};
// language_named accepts either field but returns only the first, so "german" and "DEUTSCH" both
// yield "Deutsch".
constexpr Language kLanguages[] = {{kEnglish, "English"}, {"Deutsch", "German"}};

struct Text {
  int32_t number;
  const char* english;
  const char* german;
};
// The server's own wording; the German quotes its names as the English does.
constexpr Text kTexts[] = {
    {544,
     "Cannot insert explicit value for identity column in table '%s' when IDENTITY_INSERT is set "
     "to OFF.",
     "Ein expliziter Wert für die Identitätsspalte in der Tabelle '%s' kann nicht eingefügt "
     "werden, wenn IDENTITY_INSERT auf OFF festgelegt ist."},
    {627, "Cannot use SAVE TRANSACTION within a distributed transaction.",
     "SAVE TRANSACTION kann nicht innerhalb einer verteilten Transaktion verwendet werden."},
    {3621, "The statement has been terminated.", "Die Anweisung wurde beendet."},
    {5703, "Changed language setting to %s.", "Die Spracheinstellung wurde auf %s geändert."},
    {8107,
     "IDENTITY_INSERT is already ON for table '%s'. Cannot perform SET operation for table '%s'.",
     "IDENTITY_INSERT ist für die Tabelle '%s' bereits auf ON festgelegt. Der SET-Vorgang kann "
     "für die Tabelle '%s' nicht ausgeführt werden."},
};

}  // namespace

std::string language_named(std::string_view name) {
  const std::string wanted(name);
  for (const auto& language : kLanguages)
    if (g_ascii_strcasecmp(wanted.c_str(), language.name) == 0 ||
        g_ascii_strcasecmp(wanted.c_str(), language.alias) == 0)
      return language.name;
  return {};
}

std::string message_text(int32_t number, std::string_view language,
                         const std::vector<std::string>& arguments) {
  for (const auto& text : kTexts) {
    if (text.number != number) continue;
    // Any other language, including an empty or unknown one, gets the English pattern.
    const std::string_view pattern = language == "Deutsch" ? text.german : text.english;
    std::string out;
    size_t next = 0;
    for (size_t k = 0; k < pattern.size(); ++k) {
      // Bytes are copied until a "%s" appears; a lone '%', or one at the very end, is copied as it
      // is. Example: message 5703 with {"Deutsch"} in English gives "Changed language setting to
      // Deutsch.".
      if (pattern.compare(k, 2, "%s") != 0) {
        out += pattern[k];
        continue;
      }
      if (next == arguments.size())
        throw std::invalid_argument("message " + std::to_string(number) + ": too few arguments");
      out += arguments[next++];
      // Skips the 's' as well, so both bytes of the placeholder are consumed.
      ++k;
    }
    return out;
  }
  throw std::invalid_argument("no text of message " + std::to_string(number));
}

}  // namespace tarvex::test::tds
