// host_text.h: small rewrites of the texts the host sends before the main client shows them.
#pragma once

#include <string>

// Puts a carriage return before every line feed that does not follow one.
void NormalizeNewlines(std::string& text);
// Replaces each "|" with a blank.
void ReplacePipes(std::string& text);
