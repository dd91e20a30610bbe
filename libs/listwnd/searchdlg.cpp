// searchdlg.cpp: the search prompt's controls, its explanation box and its OK rule.
#include "listwnd/searchdlg.h"

#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// "찾기" (find), "확 인" (OK), "취 소" (cancel), "등록자 : " (registered by)
constexpr char kCaption[] = "\xC3\xA3\xB1\xE2";
constexpr char kOk[] = "\xC8\xAE \xC0\xCE";
constexpr char kCancel[] = "\xC3\xEB \xBC\xD2";
constexpr char kDefaultLabel[] = "\xB5\xEE\xB7\xCF\xC0\xDA : ";

// Every line feed without a carriage return before it gets one.
std::string WithCrLf(const std::string& text) {
    // Example: "a\nb\r\nc" becomes "a\r\nb\r\nc". Existing pairs are left alone, so a second pass
    // changes nothing and OnInitDialog can safely convert a text it has converted before.
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The test for index 0 comes first because a leading line feed has no byte before it to
        // look at.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

} // namespace

CSearchDlg::CSearchDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(true, 9), kCaption, 267, 179);
    m_pText = listwnd::AddEdit(this, du, IDC_TEXT, 60, 11, 195, 14);
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, kOk, 125, 34, 60, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 195, 34, 60, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    auto* label = listwnd::AddStatic(this, du, IDC_LABEL, kDefaultLabel, 5, 13, 50, 15);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pExplanation = new QPlainTextEdit(this);
    m_pExplanation->setObjectName(QString::number(IDC_EXPLANATION));
    m_pExplanation->setReadOnly(true);
    m_pExplanation->setGeometry(du.Rect(10, 60, 245, 110));
}

// The caller fills in text, label, title and explanation beforehand. Label and title replace what
// the constructor put there, even when they are empty.
BOOL CSearchDlg::OnInitDialog() {
    m_pText->setText(platform::FromCp949(m_strText));
    listwnd::ItemAs<QLabel>(this, IDC_LABEL)->setText(platform::FromCp949(m_strLabel));
    listwnd::CenterWindow(this);
    setWindowTitle(platform::FromCp949(m_strTitle));
    // The member keeps the carriage returns while the box gets single line feeds, so the two
    // differ after this point.
    m_strExplanation = WithCrLf(m_strExplanation);
    // The box shows host text as it is: plain text, one line per line.
    m_pExplanation->setPlainText(
        platform::FromCp949(m_strExplanation).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (!m_bShowExplanation) {
        m_pExplanation->hide();
        // Hiding a widget leaves its geometry alone, so its height can still be read here.
        // Example: a dialog 400 pixels high with a box of 220 shrinks to 140.
        setFixedHeight(height() - m_pExplanation->height() - 40);
    }
    m_pText->setFocus();
    return TRUE;
}

// An empty field ends the dialog like a cancel, so a caller that gets IDOK has a text to search
// for. m_strText is overwritten in both cases. Blanks are not trimmed and count as text.
void CSearchDlg::OnOK() {
    m_strText = platform::ToCp949(m_pText->text());
    EndDialog(m_strText.empty() ? platform::IDCANCEL : platform::IDOK);
}
