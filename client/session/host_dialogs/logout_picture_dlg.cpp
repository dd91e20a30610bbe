// logout_picture_dlg.cpp: the end-of-session picture: loading it, the window sized to it, the text
// drawn over it and the three-second timer.
#include "client/session/host_dialogs/logout_picture_dlg.h"

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/shell/settings/dialog_font.h"
#include "client/shell/winapp.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QPainter>

namespace {

constexpr char kPictureName[] = "Bye.jpg";

// The lines of the text, split at every line feed or carriage return; empty lines dropped.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) {
            lines.push_back(line);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

} // namespace

CLogoutPictureDlg::CLogoutPictureDlg(QWidget* parent)
    : CHostTimedDialog(parent ? parent : HostMainWindow(), Qt::Dialog | Qt::FramelessWindowHint, kTimerId) {
    setObjectName(QString::number(IDD));
    setFont(SettingsDialogFont());
    const DialogUnits du(font());
    resize(du.X(151), du.Y(124));
}

BOOL CLogoutPictureDlg::OnInitDialog() {
    StartTimer(kShowMs);
    CWinApp* app = AfxGetApp();
    const std::string folder = app ? app->GetProfileString("Path", "ImageDir") : std::string();
    if (!folder.empty()) {
        if (const auto file = platform::FindFileNoCase(folder, kPictureName)) {
            m_picture = QImage(QString::fromStdString(file->string()));
        }
    }
    if (!m_picture.isNull()) {
        // The window has no frame: it is the picture's size.
        resize(m_picture.size());
    }
    CenterOnMainWindow(*this);
    // 12-pixel bold "굴림체", the fixed face.
    m_font = HostFixedFont(9);
    m_font.setPixelSize(12);
    m_font.setBold(true);
    return TRUE;
}

int CLogoutPictureDlg::TimeoutResult() const {
    return platform::IDOK;
}

void CLogoutPictureDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.drawImage(0, 0, m_picture);
    }
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(m_font);
    int y = kFirstLineY;
    for (const std::string& line : Lines(m_strText)) {
        // The line's top at y, as the text is drawn from its cell's top.
        painter.drawText(0, y + metrics.ascent(), platform::FromCp949(line));
        y += kLineStep;
    }
}
