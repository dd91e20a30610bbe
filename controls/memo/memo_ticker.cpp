// memo_ticker.cpp: the running line and its blinking icon.
#include "controls/memo/memo_ticker.h"

#include "controls/memo/core/memo_ids.h"
#include "controls/memo/core/memo_texts.h"
#include "controls/memo/memo_icons.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>

namespace {

// Builds the announcement in Start and reveals it from timer messages that WindowProc hands to
// Step or to the blink. Start and Stop set and kill both timers together, so m_bRunning tells
// whether they tick. The sender and talk flag outlive Stop.
constexpr UINT_PTR kStepTimer = 1;  // timer 0 of the design: the platform numbers timers from 1
constexpr UINT_PTR kBlinkTimer = 2; // timer 1

} // namespace

CMemoTicker::CMemoTicker(QWidget* parent) : QLabel(parent) {
    setObjectName(QString::number(memoid::kTicker));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(12);
    setFont(font);
}

void CMemoTicker::Init(QLabel* icon) {
    m_pIcon = icon;
    // At least 1, because a zero blank width would keep Step from ever ending a pass.
    m_nOneBlank = std::max(1, QFontMetrics(font()).horizontalAdvance(QLatin1Char(' ')));
    SetIcon(memoid::kIconTickerOff);
}

void CMemoTicker::SetIcon(int resource) {
    m_nIcon = resource;
    if (m_pIcon) {
        m_pIcon->setPixmap(MemoIcon(resource).pixmap(16, 16));
    }
}

void CMemoTicker::Start(const std::string& sender, const std::string& text, bool talk) {
    if (m_bRunning) {
        // A new announcement replaces the running one instead of queueing behind it.
        Stop();
    }
    m_bBlink = true;
    m_nRead = 0;
    m_nBlankWidth = 0;
    m_nPasses = 0;
    m_strSender = sender;
    // Only the first line is shown; without a line break find_first_of gives npos and the whole
    // text is kept.
    const std::string line = text.substr(0, text.find_first_of("\r\n"));
    m_strLine = "[Fr:" + sender + "] " + line;
    if (!talk) {
        m_strLine += memotext::kTickerHint;
    }
    m_strVisible.clear();
    SetTimer(kStepTimer, kStepMs);
    SetTimer(kBlinkTimer, kBlinkMs);
    m_bRunning = true;
    m_bTalk = talk;
}

void CMemoTicker::Stop() {
    clear();
    m_strVisible.clear();
    SetIcon(memoid::kIconTickerOff);
    KillTimer(kStepTimer);
    KillTimer(kBlinkTimer);
    m_bRunning = false;
}

void CMemoTicker::Step() {
    // A pass ends once the blanks are wider than the label: at 200 pixels and 4 per blank, the
    // 51st makes 204 and the next tick starts over.
    if (width() < m_nBlankWidth) {
        m_nRead = 0;
        m_nBlankWidth = 0;
        m_strVisible.clear();
        ++m_nPasses;
    } else {
        if (m_nRead < m_strLine.size()) {
            m_strVisible += m_strLine[m_nRead++];
        } else {
            m_strVisible += ' ';
            m_nBlankWidth += m_nOneBlank;
        }
        // Half a double-byte character is not shown until its second byte is there.
        const std::size_t whole = platform::DbcsSafeLength(m_strVisible, m_strVisible.size());
        setText(platform::FromCp949(std::string_view(m_strVisible).substr(0, whole)));
    }
    // The second completed pass makes this 2 and stops both timers.
    if (m_nPasses > 1) {
        Stop();
    }
}

LRESULT CMemoTicker::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_TIMER) {
        return 0;
    }
    if (wParam == kStepTimer) {
        Step();
    } else if (wParam == kBlinkTimer) {
        m_bBlink = !m_bBlink;
        SetIcon(m_bBlink ? memoid::kIconNoticeA : memoid::kIconTickerOff);
    }
    return 0;
}
