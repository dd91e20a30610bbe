// logout_dlg.cpp: the logout choice's four stacked buttons.
#include "client/session/host_dialogs/logout_dlg.h"

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/shell/settings/dialog_font.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QPushButton>

namespace {

// "Veskaro 접속종료" (end the connection)
constexpr char kDisconnect[] = "Veskaro \xC1\xA2\xBC\xD3\xC1\xBE\xB7\xE1";
// "접속종료 ▶ Veskaro98 종료" (end the connection, then the program)
constexpr char kDisconnectExit[] = "\xC1\xA2\xBC\xD3\xC1\xBE\xB7\xE1 \xA2\xBA Veskaro98 \xC1\xBE\xB7\xE1";
// "지금즉시 종료" (end at once)
constexpr char kExitNow[] = "\xC1\xF6\xB1\xDD\xC1\xEF\xBD\xC3 \xC1\xBE\xB7\xE1";
// "취소" (cancel)
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";

} // namespace

// CustomizeWindowHint without any title hint turns the title bar off, so the box offers its four
// buttons and no close box.
CLogoutDlg::CLogoutDlg(QWidget* parent) : CDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint) {
    setObjectName(QString::number(IDD));
    setFont(SettingsDialogFont());
    const DialogUnits du(font());
    const struct {
        int id;
        const char* text;
    } buttons[] = {
        {platform::IDOK, kDisconnect},
        {IDC_DISCONNECT_EXIT, kDisconnectExit},
        {IDC_EXIT_NOW, kExitNow},
        {platform::IDCANCEL, kCancel},
    };
    // The buttons are 14 units high and start 17 apart, at 5, 22, 39 and 56. The last one ends at
    // 70, within the height of 76 set below, so another button needs a taller box.
    int y = 5;
    for (const auto& b : buttons) {
        auto* button = new QPushButton(platform::FromCp949(b.text), this);
        button->setObjectName(QString::number(b.id));
        button->setGeometry(du.Rect(7, y, 113, 14));
        // Only the disconnect button is the default, so that is what Enter chooses.
        button->setDefault(b.id == platform::IDOK);
        // The id is copied for the lambda, because the table that b refers to is gone by the time
        // a button is clicked. The copy becomes DoModal's result.
        const int id = b.id;
        connect(button, &QPushButton::clicked, this, [this, id] { EndDialog(id); });
        y += 17;
    }
    setFixedSize(du.X(127), du.Y(76));
}

BOOL CLogoutDlg::OnInitDialog() {
    CenterOnMainWindow(*this);
    return TRUE;
}
