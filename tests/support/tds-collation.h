// Collations of char, varchar and text columns: the five bytes TDS sends
// for them and the code page their bytes are in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex::test::tds {

struct CollationInfo {
  std::string name;
  // LCID (20 bits) and flags, little-endian, then the SQL sort id.
  uint8_t bytes[5] = {};
  // The character set of the bytes, as iconv names it ("CP1251", "UTF-8").
  std::string charset;
  bool utf8 = false;
  bool cp1252 = false;
};

// The server's default, SQL_Latin1_General_CP1_CI_AS (code page 1252).
const CollationInfo& default_collation();

// The collation of that name (case ignored; the same object for every
// call); the default for an empty name. Throws std::invalid_argument for a
// name whose language the server does not know. Known: SQL_Latin1_General_CP1
// (_CI_AS, _CS_AS) and the Windows collations Latin1_General,
// Finnish_Swedish, Cyrillic_General, Chinese_PRC, Chinese_Taiwan_Stroke,
// Japanese, Korean_Wansung, Greek, Hebrew, Arabic, Thai, Turkish and
// Vietnamese, with their version (_90, _100, _140), sensitivity (_CI/_CS,
// _AI/_AS, _KS, _WS), _BIN/_BIN2 and _SC/_UTF8 suffixes.
const CollationInfo& collation_info(std::string_view name);

// Appends the UTF-8 text in the collation's code page as the server stores
// it: a character the code page lacks becomes '?'; bytes that are not
// valid UTF-8 go as they are (so a test can send bytes the code page does
// not define, or invalid UTF-8 under a _UTF8 collation).
void append_in_code_page(std::string& out, std::string_view utf8, const CollationInfo& collation);

}  // namespace tarvex::test::tds
