// script_parser.h: turns a program's text into a code block: its procedures (Sub and Function), its
// classes (variables, procedures and properties) and its top-level statements. Nesting of blocks and
// expressions is bounded, so a hostile text gets an error rather than exhausting the stack.
#pragma once

#include "platform/script/script_ast.h"

#include <string>

namespace platform::script {

// Throws ScriptError (a syntax error from 1002, with its line; "Out of stack space" past maxNesting).
std::unique_ptr<CodeBlock> Parse(const std::u16string& source, int maxNesting);

} // namespace platform::script
