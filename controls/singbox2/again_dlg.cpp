// again_dlg.cpp: the question dialog's layout (135 × 56 dialog units of the 10-point system font,
// two pixels a unit).
#include "controls/singbox2/again_dlg.h"

#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QPushButton>

namespace singbox2 {

namespace {

// Builds the fixed-size question and turns its two button clicks into the dialog's OnOK and
// OnCancel. Each label passes from UTF-8 through CP949 to a QString before it is shown.
QString Korean(const char* utf8) {
    return platform::FromCp949(platform::Utf8ToCp949(utf8));
}

} // namespace

CAgainDlg::CAgainDlg(QWidget* parent) : CDialog(parent) {
    setObjectName("211");
    setFixedSize(270, 112);
    auto* question = new QLabel(Korean("한번더 도전할까요?"), this);
    question->move(66, 34);
    question->adjustSize();
    ok_ = new QPushButton(Korean("그만~~"), this);
    // Each button's object name is its command id in decimal, so the button can be found by id.
    ok_->setObjectName(QString::number(platform::IDOK));
    ok_->setGeometry(24, 70, 100, 28);
    // Being the default, this button also answers the Enter key.
    ok_->setDefault(true);
    again_ = new QPushButton(Korean("다시한번"), this);
    again_->setObjectName(QString::number(platform::IDCANCEL));
    again_->setGeometry(148, 70, 100, 28);
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(again_, &QPushButton::clicked, this, [this] { OnCancel(); });
}

} // namespace singbox2
