// clipboard.h: the clipboard's plain text, in the client's code page. The list and mail controls
// copy shown texts to it and paste quoted texts from it; the texts stay CP949 bytes on our side
// and become Unicode only on the clipboard. User-interface thread only, with a GUI application.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Replaces the clipboard's contents by the text; false when there is no GUI application.
bool SetClipboardCp949(std::string_view text);
// The clipboard's plain text as CP949 (characters without a CP949 form become '?'); empty when it
// holds no text or there is no GUI application.
std::string GetClipboardCp949();

} // namespace platform
