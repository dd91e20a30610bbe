// transfer_dlg.cpp: the transfer dialog (transfer_dlg.h).
#include "controls/term/zmodem/transfer_dlg.h"

#include "controls/term/zmodem/transfer_codes.h"
#include "controls/term/zmodem/transfer_texts.h"
#include "platform/core/clock.h"
#include "platform/text/cp949.h"
#include "veskutil/staticprogress.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cstdio>

namespace {

// Shows a running transfer from the monitor fields the dialog itself inherits. The constructor
// lays out the widgets at fixed places, then OnInitDialog adds the bars, sets the start ticks and
// starts a timer of one second. Timer ticks, new files and outside calls all meet in Update, which
// has MakeTransferTexts work out what to show. Control flows back through cancelStatus alone,
// which Cancel sets. The Korean texts are CP949 bytes and pass through FromCp949 before Qt gets
// them.
const char kCaption[] = "\xC6\xC4\xC0\xCF\x20\xC0\xFC\xBC\xDB";   // 파일 전송
const char kSendingText[] = "\xC6\xC4\xC0\xCF\xBC\xDB\xBD\xC5";   // 파일송신
const char kReceivingText[] = "\xC6\xC4\xC0\xCF\xBC\xF6\xBD\xC5"; // 파일수신
const char kElapsed[] = "\xC1\xF8\xC7\xE0\xBD\xC3\xB0\xA3\x3A";   // 진행시간:
const char kSize[] = "\xC6\xC4\xC0\xCF\xC5\xA9\xB1\xE2\x3A";      // 파일크기:
const char kBatchRate[] = "\xC3\xD1\xC0\xFC\xBC\xDB\xB7\xFC";     // 총전송률
const char kCancel[] = "\xC3\xEB\xBC\xD2";                        // 취소

// Full-width rows take kWidth - 20 = 340, a margin of 10 on each side. Values start at 80 and are
// kWidth - 90 = 270 wide, ending at the same right edge of 350.
constexpr int kWidth = 360;
constexpr int kHeight = 232;

} // namespace

CTransferDlg::CTransferDlg(QWidget* parent) : QDialog(parent) {
    // Object names are the control ids in decimal, which lets findChild look a control up by its
    // number.
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(platform::FromCp949(kCaption));
    setModal(false);
    setFixedSize(kWidth, kHeight);

    path_ = AddLabel(kPathId, QRect(10, 8, kWidth - 20, 18), "");
    // Only the border of the file's bar; OnInitDialog finds it by name and creates the bar inside
    // its rectangle. The batch frame below works the same way.
    auto* fileFrame = new QFrame(this);
    fileFrame->setObjectName(QString::number(kFileFrameId));
    fileFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    fileFrame->setGeometry(10, 30, kWidth - 20, 22);
    AddLabel(-1, QRect(10, 58, 70, 18), kElapsed);
    fileTime_ = AddLabel(kFileTimeId, QRect(80, 58, kWidth - 90, 18), "");
    AddLabel(-1, QRect(10, 78, 70, 18), kSize);
    fileBytes_ = AddLabel(kFileBytesId, QRect(80, 78, kWidth - 90, 18), "");

    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(10, 104, kWidth - 20, 2);
    AddLabel(-1, QRect(10, 110, 120, 18), kBatchRate);
    auto* batchFrame = new QFrame(this);
    batchFrame->setObjectName(QString::number(kBatchFrameId));
    batchFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    batchFrame->setGeometry(10, 130, kWidth - 20, 22);
    AddLabel(-1, QRect(10, 158, 70, 18), kElapsed);
    batchTime_ = AddLabel(kBatchTimeId, QRect(80, 158, kWidth - 90, 18), "");
    AddLabel(-1, QRect(10, 178, 70, 18), kSize);
    batchBytes_ = AddLabel(kBatchBytesId, QRect(80, 178, kWidth - 90, 18), "");

    cancel_ = new QPushButton(platform::FromCp949(kCancel), this);
    cancel_->setObjectName(QString::number(2)); // IDCANCEL
    cancel_->setGeometry(kWidth / 2 - 40, 200, 80, 24);
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });

    // Has to come last: it looks up both frames and fills the labels made above.
    OnInitDialog();
}

CTransferDlg::~CTransferDlg() {
    // Stops the ticks before the labels they write to are destroyed.
    KillTimer(kTimerId);
}

// The text is CP949. A negative id leaves the label unnamed, as for the fixed captions. The dialog
// is the label's parent, so Qt deletes it with the dialog.
QLabel* CTransferDlg::AddLabel(int id, const QRect& rect, const char* text) {
    auto* label = new QLabel(platform::FromCp949(text), this);
    if (id >= 0) {
        label->setObjectName(QString::number(id));
    }
    label->setGeometry(rect);
    return label;
}

void CTransferDlg::OnInitDialog() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Subtracting the dialog's own centre turns the screen's centre into a top left corner.
        // With 1920 by 1080 available at the origin, (959, 539) less (179, 115) gives (780, 424).
        // Without a screen the position is left alone.
        move(screen->availableGeometry().center() - rect().center());
    }
    const auto* fileFrame = findChild<QFrame*>(QString::number(kFileFrameId));
    const auto* batchFrame = findChild<QFrame*>(QString::number(kBatchFrameId));
    fileBar_ = new CStaticProgress;
    // Two pixels in on each side keep the frame's border visible: 340 by 22 at (10, 30) becomes
    // 336 by 18 at (12, 32). The bar's id is the frame's plus 1000, here 1214.
    fileBar_->Create(fileFrame->geometry().adjusted(2, 2, -2, -2), this, kFileFrameId + 1000);
    batchBar_ = new CStaticProgress;
    batchBar_->Create(batchFrame->geometry().adjusted(2, 2, -2, -2), this, kBatchFrameId + 1000);
    transferStartTick = GetTickCount();
    fileStartTick = transferStartTick;
    // Needs the bars and the start ticks, so both are set before this first look.
    Update(1);
    SetTimer(kTimerId, 1000);
}

LRESULT CTransferDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == kTimerId) {
        Update(1);
    }
    return 0;
}

void CTransferDlg::OnCancel() {
    // Nothing is closed or stopped here; the transfer has to notice the status. Escape and the
    // window's close button arrive here too through reject(), so the dialog cannot vanish under a
    // running transfer.
    cancelStatus = term::kXferCancelled;
}

void CTransferDlg::Update(int force) {
    const term::TransferTexts texts = term::MakeTransferTexts(*this, GetTickCount());
    // Without force the labels are rewritten only when bytes have moved since the last showing.
    // The timer forces it, so the elapsed time goes on while the line is stalled. The bars are set
    // either way.
    if (force != 0 || totalMoved != lastShown) {
        fileTime_->setText(QString::fromLatin1(texts.fileTimes.c_str()));
        batchTime_->setText(QString::fromLatin1(texts.batchTimes.c_str()));
        fileBytes_->setText(QString::fromLatin1(texts.fileBytes.c_str()));
        batchBytes_->setText(QString::fromLatin1(texts.batchBytes.c_str()));
        lastShown = totalMoved;
    }
    fileBar_->SetPos(texts.filePercent);
    batchBar_->SetPos(texts.batchPercent);
}

void CTransferDlg::NewFile() {
    LETransferMonitor::NewFile();
    char caption[64];
    // Formatted as CP949 bytes and decoded as a whole afterwards, since the digits are ASCII and
    // read the same there. fileIndex counts from 0, so the third of five files shows (3/5). Even
    // the longest numbers fit the 64 bytes.
    std::snprintf(caption, sizeof caption, "%s (%d/%lld)",
                  direction == kSending ? kSendingText : kReceivingText, fileIndex + 1,
                  static_cast<long long>(totalFiles));
    setWindowTitle(platform::FromCp949(caption));
    path_->setText(platform::FromCp949(TargetPath()));
    Update(1); // the counts of the file before would otherwise stay until the next tick
}
