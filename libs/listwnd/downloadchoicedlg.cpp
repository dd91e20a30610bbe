// downloadchoicedlg.cpp: the download choice's text and three buttons.
#include "listwnd/downloadchoicedlg.h"

#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"

#include <QLabel>
#include <QPushButton>

namespace {

// "파일 받기" (receive files), "장바구니에 저장하면 한꺼번에 다운받을 수 있습니다." (what is put into
// the basket can be downloaded at once), "장바구니" (basket), "지금 받기" (receive now), "취소"
constexpr char kCaption[] = "\xC6\xC4\xC0\xCF \xB9\xDE\xB1\xE2";
constexpr char kText[] = "\xC0\xE5\xB9\xD9\xB1\xB8\xB4\xCF\xBF\xA1 \xC0\xFA\xC0\xE5\xC7\xCF\xB8\xE9 "
                         "\xC7\xD1\xB2\xA8\xB9\xF8\xBF\xA1 \xB4\xD9\xBF\xEE\xB9\xDE\xC0\xBB \xBC\xF6 "
                         "\xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr char kBasket[] = "\xC0\xE5\xB9\xD9\xB1\xB8\xB4\xCF";
constexpr char kNow[] = "\xC1\xF6\xB1\xDD \xB9\xDE\xB1\xE2";
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";

} // namespace

CDownloadChoiceDlg::CDownloadChoiceDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kCaption, 230, 61);
    listwnd::AddStatic(this, du, 0, kText, 10, 12, 210, 10)->setAlignment(Qt::AlignHCenter);
    auto* basket = listwnd::AddButton(this, du, IDC_BASKET, kBasket, 20, 38, 55, 14);
    connect(basket, &QPushButton::clicked, this, [this] { EndDialog(IDC_BASKET); });
    auto* now = listwnd::AddButton(this, du, platform::IDOK, kNow, 87, 38, 55, 14);
    now->setDefault(true);
    connect(now, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 154, 38, 55, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

BOOL CDownloadChoiceDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    return TRUE;
}
