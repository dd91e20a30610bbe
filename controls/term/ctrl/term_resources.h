// term_resources.h: where the terminal module finds the pictures the resource generator drew for it
// (res/TERM/<type>-<id>.png): beside the module, else under the host's program folder ("Path"/"ExeDir").
#pragma once

#include <QCursor>
#include <string>

// The path of a picture file of res/TERM, e.g. "bitmap-2.png".
std::string TermResourcePath(const char* file);
// The smart mouse's hand, cursor 143; the platform's pointing hand when the picture is missing.
QCursor TermHandCursor();
