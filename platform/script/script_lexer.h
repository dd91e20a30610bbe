// script_lexer.h: splits a program's text into tokens: names (kept with their spelling and an
// upper-case key), number literals (decimal, &H and &O), string literals with "" for a quote, date
// literals (#m/d/yyyy# and #yyyy-mm-dd#, with a time or not), the operators, and statement ends (line
// ends and ":"). Comments (' and Rem) are dropped and " _" at a line's end joins the next line. Errors
// are the language's syntax errors, with their line.
#pragma once

#include "platform/script/script_value.h"

#include <string>
#include <vector>

namespace platform::script {

enum class Tok {
    End,
    Newline,
    Colon,
    Name,
    Number,
    String,
    LParen,
    RParen,
    Comma,
    Dot,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    Amp,
};

struct Token {
    Tok kind = Tok::End;
    int line = 1;
    std::u16string text; // a name as written, or a string literal's value
    std::u16string key;  // a name in upper case
    Value number;
    bool spaced = false; // a dot with blank space before it: in a With block, the start of ".name"
};

// Throws ScriptError (with its line) for a character the language does not know, an unterminated
// string or a malformed number.
std::vector<Token> Tokenize(const std::u16string& source);

} // namespace platform::script
