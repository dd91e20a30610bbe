// encoded_words.h: names sent as RFC 2047 encoded words ("=?charset?B?...?="), as mailers write
// non-ASCII attachment names, decoded to the client's CP949 bytes.
#pragma once

#include <string>
#include <string_view>

namespace veskmime {

// Result codes of a name that cannot be decoded.
constexpr int kNoEncodedText = 28;   // no "?" opens the encoded text
constexpr int kUnknownEncoding = 29; // the letter before it is neither B nor Q

// `value` is a parameter value that ends in "?=". Every encoded word in it is decoded (Base64 for B,
// quoted-printable words for Q) and converted from its charset to CP949; text around the words is
// kept, blanks between two words dropped. Returns 0 and the name, or one of the codes above.
int DecodeEncodedName(std::string_view value, std::string& name);

// Bytes of `charset` as CP949: the Korean charsets as they are, others through iconv; bytes iconv
// cannot convert stay unchanged.
std::string CharsetToCp949(std::string_view bytes, std::string_view charset);

} // namespace veskmime
