// profile_page.cpp: the shared behaviour of the profile wizard's pages and their picture button.
#include "client/connect/profiles/profile_page.h"

#include "client/connect/connect_dlg.h"
#include "client/connect/profiles/profile_layout.h"
#include "client/shell/mainfrm.h"
#include "client/shell/settings/config_wizard.h"
#include "client/shell/settings/dialog_font.h"
#include "client/shell/widgets/image_holder.h"
#include "client/shell/winapp.h"

#include <QLabel>
#include <QPainter>

namespace {

// Where the picture button stands in the page, in pixels.
constexpr QPoint kPictureOrigin{5, 25};

// The connect dialog, whose font the pages' texts share while it exists.
const QWidget* ConnectDialog() {
    // Null at any step (no application, another kind of main window, no connect dialog) makes the
    // pages keep the settings font.
    const CWinApp* app = AfxGetApp();
    const auto* frame = app ? dynamic_cast<const CMainFrame*>(app->m_pMainWnd.data()) : nullptr;
    return frame ? frame->GetConnectDlg() : nullptr;
}

} // namespace

CPictureButton::CPictureButton(UINT id, const CImageHolder* picture, QWidget* parent)
    : QPushButton(parent), m_pPicture(picture) {
    setObjectName(QString::number(id));
    // The button only shows a picture, so it stays out of the tab order.
    setFocusPolicy(Qt::NoFocus);
    setFlat(true);
}

// The base class is not called, so no button face or text is drawn; without a picture nothing is
// painted at all.
void CPictureButton::paintEvent(QPaintEvent*) {
    if (m_pPicture) {
        QPainter painter(this);
        m_pPicture->Draw(painter, 0, 0);
    }
}

// The dialog units are measured with the same font the page then sets; changing one without the
// other would shift the layout. The picture is only borrowed and must outlive the page.
CProfilePage::CProfilePage(UINT nIDTemplate, UINT nPictureId, const CImageHolder* picture)
    : CPropertyPage(nIDTemplate), m_units(SettingsDialogFont()), m_pPicture(picture) {
    setFont(SettingsDialogFont());
    m_pPictureButton = new CPictureButton(nPictureId, picture, this);
    setFixedSize(m_units.X(260), m_units.Y(140));
}

BOOL CProfilePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // The button takes the picture's own pixel size; 1 by 1 stands in for a missing picture.
    const QSize size = m_pPicture ? QSize(m_pPicture->GetWidth(), m_pPicture->GetHeight()) : QSize(1, 1);
    m_pPictureButton->setGeometry(QRect(kPictureOrigin, size));
    if (const QWidget* connect = ConnectDialog()) {
        // Only the fonts change here, not the positions, which stay as laid out.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->setFont(connect->font());
        }
    }
    return TRUE;
}

BOOL CProfilePage::OnSetActive() {
    if (CPropertySheet* sheet = GetSheet()) {
        sheet->SetWizardButtons(WizardButtons());
    }
    // Loaded at each activation, so a page shows what other pages have meanwhile changed in the
    // current profile.
    LoadValues();
    return CPropertyPage::OnSetActive();
}

BOOL CProfilePage::OnKillActive() {
    StoreValues();
    return CPropertyPage::OnKillActive();
}

// The store comes before the base class handles the end of the window. It can follow the one in
// OnKillActive, so StoreValues has to bear being run twice.
void CProfilePage::OnDestroy() {
    StoreValues();
    CPropertyPage::OnDestroy();
}

CONNECTION_PROFILE* CProfilePage::Profile() {
    // Looked up at each call instead of being kept, so the pages follow a change of selection.
    return TheProfileList().Selected();
}

void CProfilePage::EnableBackButton(bool enable) {
    // The cast also gives null when the page has no sheet or sits in another kind of sheet.
    if (auto* wizard = dynamic_cast<CConfig*>(GetSheet())) {
        wizard->EnableBackButton(enable);
    }
}

QLabel* CProfilePage::Header(UINT id, const char* text, int y) {
    return profile_layout::Label(this, m_units, static_cast<int>(id), text, {85, y, 170, 10});
}
