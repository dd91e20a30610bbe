// file_name_text.h: names of files on disk as the client's CP949 text. The file system names files
// in UTF-8, while the client's own files from the host carry CP949 bytes; a letter names its files
// in CP949 whichever they are.
#pragma once

#include <string>
#include <string_view>

namespace veskmime {

// A name that is valid UTF-8 is converted to CP949 (a character CP949 lacks becomes '?'); any other
// name is taken for CP949 already and kept byte for byte.
std::string FileNameAsCp949(std::string_view name);

} // namespace veskmime
