// interim_favorites.cpp: stand-ins for what other parts of the frame bring: the Go command and the
// host's notice box. Removed when those join the frame.
#include "client/shell/mainfrm.h"
#include "platform/prompt/prompt.h"

namespace favorites_interim {

void ShowHostNotice(const std::string& text, UINT icon) {
    // "안내" (information)
    platform::MessageBox(nullptr, text, "\xBE\xC8\xB3\xBB", platform::MB_OK | icon);
}

} // namespace favorites_interim

void CMainFrame::GoTo(const std::string& text) {
    SetStatusText(text);
}
