// choicedlg.cpp: the vote dialog's radio buttons and their texts.
#include "listwnd/choicedlg.h"

#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// "공감 표시" (show agreement), "확 인", "취 소"
constexpr char kCaption[] = "\xB0\xF8\xB0\xA8 \xC7\xA5\xBD\xC3";
constexpr char kOk[] = "\xC8\xAE \xC0\xCE";
constexpr char kCancel[] = "\xC3\xEB \xBC\xD2";

} // namespace

// The group box is only a frame: the radio buttons are children of the dialog itself. It is added
// first so that they lie above it.
CChoiceDlg::CChoiceDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kCaption, 187, 109);
    listwnd::AddGroup(this, du, "", 7, 4, 173, 80);
    // The blank text stands until OnInitDialog. With 14 units per row the last button starts at 69
    // and ends at 79, inside the frame's end at 84.
    for (int i = 0; i < 5; ++i) {
        listwnd::AddRadio(this, du, static_cast<int>(kRadioIds[i]), " ", 15, 13 + i * 14, 160, 10);
    }
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, kOk, 40, 89, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 97, 89, 50, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// m_arrChoices must be filled before this runs. Positions without an answer keep their blank text
// but can still be chosen; answers past the fifth are not shown.
BOOL CChoiceDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    for (int i = 0; i < 5; ++i) {
        auto* radio = listwnd::ItemAs<QRadioButton>(this, static_cast<int>(kRadioIds[i]));
        radio->setChecked(i == 2);
        if (i < static_cast<int>(m_arrChoices.size())) {
            radio->setText(platform::FromCp949(m_arrChoices[i]));
        }
    }
    return TRUE;
}

// At most one button is checked, and its index is also the answer's index in m_arrChoices. An
// untouched dialog gives 2.
void CChoiceDlg::OnOK() {
    for (int i = 0; i < 5; ++i) {
        if (listwnd::ItemAs<QRadioButton>(this, static_cast<int>(kRadioIds[i]))->isChecked()) {
            m_nSelected = i;
        }
    }
    EndDialog(platform::IDOK);
}
