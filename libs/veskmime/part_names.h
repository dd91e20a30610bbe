// part_names.h: the names a received message gives its parts, taken from the Content-Type and
// Content-Disposition parameters or from the Content-Description, and the guard that keeps every
// saved part a plain file of its own inside the output folder.
#pragma once

#include <string>
#include <string_view>

namespace veskmime {

struct DecodeState;

struct ParamName {
    int code = 0;       // 0, or the encoded-word failure (28, 29)
    bool found = false; // a parameter holding "name" was there
    std::string name;   // as the message gives it (decoded), not yet guarded
};

// The last parameter whose name holds "name" ("name", "filename"), its encoded words decoded.
ParamName NameFromParams(std::string_view params);

// The description without the characters a file name cannot hold; `removed` tells whether any went.
std::string NameFromDescription(std::string_view description, bool& removed);

// The name from after its last backslash, slash or colon, so that it stays inside the output folder;
// empty when what is left is no usable file name ("", ".", "..", control characters, too long).
std::string BareName(std::string_view name);

// `name`, or "stem(2).ext", "stem(3).ext", ... when it is already taken by a file of this decode,
// by the message file or by one of the decoder's own files ("veskmail.html", "veskmail.txt",
// "veskmail<n>.txt"). Names compare ignoring case, as the client looks files up.
std::string UniqueName(const DecodeState& state, const std::string& name);
bool IsNameTaken(const DecodeState& state, std::string_view name);

// The form in which the decode remembers a name it has used.
std::string LowerName(std::string_view name);

} // namespace veskmime
