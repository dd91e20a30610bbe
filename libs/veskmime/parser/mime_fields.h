// mime_fields.h: reading the MIME header fields the parser reports in structured form (content type,
// disposition, transfer encoding and their parameters). Private to the parser.
#pragma once

#include <string>
#include <string_view>

namespace vesk_libmime {

std::string_view TrimBlanks(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string LowerAscii(std::string_view text);

// "type/subtype; parameters": type lower-cased, subtype as written, parameters as written.
struct MediaType {
    std::string type;
    std::string subtype;
    std::string params;
};
MediaType ParseMediaType(std::string_view value);

// A "token; parameters" field such as Content-Disposition: the token lower-cased and the parameters.
struct TokenWithParams {
    std::string token;
    std::string params;
};
TokenWithParams ParseTokenWithParams(std::string_view value);

// Value of the named parameter, quotes and quoted pairs undone; empty when absent.
std::string ParamValue(std::string_view params, std::string_view name);

// The codes of vesk_libmime.h, or -1 for a value without one.
int TypeCode(std::string_view lowerType);
int DispositionCode(std::string_view lowerToken);
int EncodingCode(std::string_view value);

// Length of the field name when the line opens a header field ("Name:"), else 0.
std::size_t HeaderNameLength(std::string_view line);

} // namespace vesk_libmime
