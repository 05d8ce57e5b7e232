// The session languages of the TDS test server: system messages come in the
// session's language, as SQL Server sends them (SET LANGUAGE, a login's
// default language); their numbers are the same in every language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex::test::tds {

// The server's default language, as @@LANGUAGE names it.
inline constexpr char kEnglish[] = "us_english";

// The language a name or alias stands for, as @@LANGUAGE names it
// ("us_english", "Deutsch"); case does not matter. Empty for a language
// the server does not know. Known: us_english (English), Deutsch (German).
std::string language_named(std::string_view name);

// The text of system message `number` in `language` (a name language_named
// gives), each "%s" of it replaced by the next of `arguments`; the English
// text where the language has none of its own. Known: 544, 627, 3621, 5703,
// 8107.
std::string message_text(int32_t number, std::string_view language,
                         const std::vector<std::string>& arguments = {});

}  // namespace tarvex::test::tds
