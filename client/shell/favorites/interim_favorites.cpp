// interim_favorites.cpp: stand-ins for what other parts of the frame bring: the Go command, the
// host's notice box and the current service window's page. Removed when those join the frame.
#include "client/shell/mainfrm.h"
#include "platform/prompt/prompt.h"

namespace favorites_interim {

void ShowHostNotice(const std::string& text, UINT icon) {
    // "안내" (information)
    platform::MessageBox(nullptr, text, "\xBE\xC8\xB3\xBB", platform::MB_OK | icon);
}

// The service window tells its page only once the service windows join the frame.
std::string CurrentPageTitle() {
    return {};
}

std::string CurrentPageUrl() {
    return {};
}

} // namespace favorites_interim

void CMainFrame::GoTo(const std::string& text) {
    SetStatusText(text);
}
