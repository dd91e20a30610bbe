// death_message_dlg.cpp: the message box in its three modes and its text.
#include "controls/tesuji/death_message_dlg.h"

#include "controls/tesuji/tesuji_resources.h"
#include "platform/text/cp949.h"
#include "veskutil/log_font.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cstring>

namespace tesuji {

namespace {

// Builds, sizes and closes a single box whose mode decides which ways out are open. The Show
// functions construct it, OnInitDialog fits it to its text and starts the timer the mode needs,
// and WindowProc ends it when that timer fires. Modal boxes live on their caller's stack, while
// the wait window lives on the heap behind one shared guarded pointer.
constexpr UINT_PTR kCloseTimer = 1;
constexpr int kWaitLifeMs = 15000;
// The dialog's layout: picture, text, then the separator and OK in a band of their own.
constexpr QRect kPictureRect(12, 14, 32, 32);
constexpr QRect kTextRect(56, 12, 240, 36);
constexpr int kDialogWidth = 310;
constexpr int kDialogHeight = 106;
constexpr int kButtonBand = 46;

// QPointer turns null by itself when the dialog is destroyed, so a wait window that timed out
// leaves no dangling pointer behind and the next ShowWaitWindow can build a new one.
QPointer<CDeathMessageDlg>& TheWaitWindow() {
    static QPointer<CDeathMessageDlg> window;
    return window;
}

} // namespace

QFont DeathFont() {
    LOGFONT lf;
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    const std::string face = platform::Utf8ToCp949("굴림");
    std::strncpy(lf.lfFaceName, face.c_str(), sizeof lf.lfFaceName - 1);
    return QFontFromLogFont(lf);
}

CDeathMessageStatic::CDeathMessageStatic(QWidget* parent) : QWidget(parent) {
    setObjectName("408");
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(DeathFont());
}

void CDeathMessageStatic::SetText(const QString& text) {
    m_text = text;
    update();
}

void CDeathMessageStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // Text with line breaks starts at the top left, since Qt::TextSingleLine would treat a newline
    // as a space.
    if (!m_text.contains('\n')) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
    } else {
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, m_text);
    }
}

CDeathMessageDlg::CDeathMessageDlg(Mode mode, const std::string& text, QWidget* parent, int milliseconds)
    : CDialog(parent), m_mode(mode), m_nMilliseconds(milliseconds) {
    setObjectName("332");
    setWindowTitle(QStringLiteral("Veskaro98"));
    setFont(DeathFont());
    m_picture = new QLabel(this);
    m_picture->setObjectName("203");
    m_picture->setGeometry(kPictureRect);
    m_picture->setPixmap(TesujiBitmap(203));
    m_picture->setScaledContents(true);
    m_text = new CDeathMessageStatic(this);
    m_text->setGeometry(kTextRect);
    m_text->SetText(platform::FromCp949(text));
    m_separator = new QFrame(this);
    m_separator->setObjectName("409");
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    m_separator->setGeometry(8, kDialogHeight - kButtonBand + 2, kDialogWidth - 16, 2);
    m_ok = new QPushButton(QString::fromUtf8("확인"), this);
    m_ok->setObjectName("1");
    m_ok->setGeometry((kDialogWidth - 75) / 2, kDialogHeight - kButtonBand + 12, 75, 23);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    setFixedSize(kDialogWidth, kDialogHeight);
    // The button band is built in every mode, so its member pointers are always set; without OK it
    // is hidden and the box shrinks from 106 to 60 pixels.
    if (mode != kOk) {
        m_separator->hide();
        m_ok->hide();
        setFixedSize(kDialogWidth, kDialogHeight - kButtonBand);
    }
}

CDeathMessageDlg::~CDeathMessageDlg() = default;

QString CDeathMessageDlg::Text() const {
    return m_text->Text();
}

BOOL CDeathMessageDlg::OnInitDialog() {
    Layout();
    if (m_mode == kTimed) {
        // At least 10 ms, so the default duration of 0 still sets a real interval.
        SetTimer(kCloseTimer, static_cast<UINT>(std::max(m_nMilliseconds, 10)));
    } else if (m_mode == kWait) {
        SetTimer(kCloseTimer, kWaitLifeMs);
    }
    return TRUE;
}

// Only grows the box, never shrinks it. With OK, text 300 wide and 60 tall in the 240 by 36 field
// gives dw 60 and dh 24: the box becomes 370 by 130 and OK moves right by 30 and down by 24, which
// keeps it centred.
void CDeathMessageDlg::Layout() {
    const QFontMetrics metrics(m_text->font());
    const QStringList lines = m_text->Text().split('\n');
    int widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const int tall = static_cast<int>(lines.size()) * metrics.height();
    const int dw = std::max(0, widest - m_text->width());
    const int dh = std::max(0, tall - m_text->height());
    if (dw > 0 || dh > 0) {
        m_text->resize(m_text->width() + dw, m_text->height() + dh);
        if (m_mode == kOk) {
            m_separator->setGeometry(m_separator->geometry().translated(0, dh).adjusted(0, 0, dw, 0));
            m_ok->move(m_ok->x() + dw / 2, m_ok->y() + dh);
        }
        setFixedSize(width() + dw, height() + dh);
    }
    // Done after the resize, because centring needs the final size.
    const QRect area = parentWidget() ? parentWidget()->window()->geometry()
                                      : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void CDeathMessageDlg::OnOK() {
    if (m_mode == kWait) {
        return;
    }
    KillTimer(kCloseTimer);
    CDialog::OnOK();
}

void CDeathMessageDlg::OnCancel() {
    if (m_mode == kWait) {
        return;
    }
    // Cancel closes a modal box through the base OnOK, so both ways out give the same result.
    CDialog::OnOK();
}

LRESULT CDeathMessageDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == kCloseTimer) {
        KillTimer(kCloseTimer);
        if (m_mode == kWait) {
            hide();
            // Deferred, because this handler is still running inside the object to be deleted.
            deleteLater();
        } else {
            CDialog::OnOK();
        }
    }
    return 0;
}

void ShowWaitWindow(const std::string& text, QWidget* parent) {
    // A call while a wait window exists changes nothing; the first text stays.
    if (TheWaitWindow()) {
        return;
    }
    auto* dialog = new CDeathMessageDlg(CDeathMessageDlg::kWait, text, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    TheWaitWindow() = dialog;
    dialog->show();
}

void HideWaitWindow() {
    if (CDeathMessageDlg* dialog = TheWaitWindow()) {
        // Cleared before the deferred deletion, so a ShowWaitWindow right after this builds a new
        // window instead of finding the dying one.
        TheWaitWindow() = nullptr;
        dialog->hide();
        dialog->deleteLater();
    }
}

CDeathMessageDlg* WaitWindow() {
    CDeathMessageDlg* dialog = TheWaitWindow();
    // A window hidden by its timer exists until the event loop deletes it, so visibility is
    // checked as well as the pointer.
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void ShowTimedMessage(const std::string& text, QWidget* parent, int milliseconds) {
    CDeathMessageDlg dialog(CDeathMessageDlg::kTimed, text, parent, milliseconds);
    dialog.DoModal();
}

void ShowOkMessage(const std::string& text, QWidget* parent) {
    CDeathMessageDlg dialog(CDeathMessageDlg::kOk, text, parent);
    dialog.DoModal();
}

} // namespace tesuji
