// trace_sink.h: a parser data sink for the tests that writes every callback it receives as one line
// of text, so that whole callback sequences can be compared.
#pragma once

#include "libs/veskmime/parser/vesk_libmime.h"

#include <string>
#include <string_view>
#include <vector>

namespace veskmime_test {

// The trace of parsing `message` fed in slices of `slice` bytes; the last line is "result <n>" with
// the first nonzero answer of the parser (0 when none).
std::vector<std::string> TraceParse(std::string_view message, int slice);

std::string ReadFile(const std::string& path);
std::string TestData(const std::string& name); // path of a file in tests/data

} // namespace veskmime_test
