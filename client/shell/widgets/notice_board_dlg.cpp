// notice_board_dlg.cpp: the notice board's controls and its first showing.
#include "client/shell/widgets/notice_board_dlg.h"

#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// "알림판" (notice board)
constexpr char kCaption[] = "\xBE\xCB\xB8\xB2\xC6\xC7";
// "확인" (OK)
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";
// "굴림체", the fixed Korean face
constexpr char kGulimChe[] = "\xB1\xBC\xB8\xB2\xC3\xBC";

constexpr int kWidth = 400;
constexpr int kHeight = 300;

} // namespace

// Only the controls are made here; OnInitDialog fills in the notice, so text given through SetText
// after construction still shows. The edit, the button and the layout are children of the dialog,
// which deletes them.
CNoticeBoardDlg::CNoticeBoardDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    QFont face(platform::FromCp949(kGulimChe));
    face.setPixelSize(12);
    setFont(face);

    m_pEdit = new QPlainTextEdit(this);
    m_pEdit->setObjectName(QString::number(IDC_NOTICE));
    m_pEdit->setReadOnly(true);
    m_pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* ok = new QPushButton(platform::FromCp949(kOk), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pEdit);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(kWidth, kHeight);
}

BOOL CNoticeBoardDlg::OnInitDialog() {
    // The host's line ends may be CR LF; the edit wants plain line feeds.
    QString text = platform::FromCp949(m_strText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Without the clear, a second showing would append the notice to the one already there.
    m_pEdit->clear();
    QTextCursor cursor = m_pEdit->textCursor();
    // textCursor() hands out a copy, so the edit's own cursor moves only at setTextCursor; by then
    // the copy stands behind the inserted text, and ensureCursorVisible scrolls to it.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    m_pEdit->setTextCursor(cursor);
    m_pEdit->ensureCursorVisible();
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        // An owner framed at (100,100) with 800x600 has its centre at (499,399); less (199,149)
        // for a 400x300 box, that gives (300,250).
        move(area.center() - rect().center());
    }
    return TRUE;
}
