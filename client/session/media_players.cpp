// media_players.cpp: streamed audio and video clips: the driver's download reports ('j' audio, 'o'
// video) and the outside players started on them. Players get an argument vector, never a shell
// command line, and an argument with control bytes is refused.
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"
#include "client/shell/winapp.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace {

constexpr long kVideoStartBytes = 35000;
constexpr int kCancelAfterProgress = 20;
constexpr int kVideoWidth = 180;
constexpr int kVideoHeight = 145;

bool HasControlBytes(const std::string& text) {
    for (const char c : text) {
        // The cast matters where char is signed: CP949 bytes from 0x80 up would be negative there,
        // and Korean file names would be refused as control bytes.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return true;
        }
    }
    return false;
}

// A player that has ended but not been reaped yet counts as gone.
bool IsRunning(qint64 pid) {
    // Signal 0 delivers nothing and only asks whether the process can be signalled.
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) {
        return false;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The program name stands in parentheses and may itself contain some, so the last one is
    // searched for; the state letter follows after a blank. In "12 (a) b) Z 1" that gives 'Z',
    // ended but not reaped. If the line cannot be read, the process counts as running.
    const std::size_t end = line.rfind(')');
    return end == std::string::npos || end + 2 >= line.size() || line[end + 2] != 'Z';
}

qint64 StartDetached(const std::string& program, const QStringList& arguments) {
    qint64 pid = 0;
    // A failed start gives 0, which IsRunning treats as no process.
    return QProcess::startDetached(platform::FromCp949(program), arguments, QString(), &pid) ? pid : 0;
}

} // namespace

// Takes one report of the form letter|clip|number: 'A' opens a clip and gives its total, 'C'
// reports progress, 'B' ends it. Slot 6 of the modal lock is released on entry and taken again by
// 'A' and 'C', so it spans the time between reports.
void CServiceManager::OnStreamedMedia(char letter) {
    if (IsBusy()) {
        Unlock(6);
    }
    std::string text;
    if (!TakeSvcText(text) || text.empty()) {
        return;
    }
    // Kept for RunRaBrowser, which takes the clip's name from field 1 when it is called without an
    // argument.
    m_strMediaRecord = text;
    CBufferParser fields;
    fields.DoParsing(text.c_str(), static_cast<int>(text.size()), '|');
    if (fields.GetCount() != 3) {
        return;
    }
    const long value = fields.GetInt(2);
    switch (fields.GetChar(0)) {
    case 'A':
        m_media.total = value;
        if (!IsBusy()) {
            Lock(6);
        }
        m_media.state = 0;
        if (letter == 'j') {
            m_media.progressEvents = 0;
            m_bPlayerEnded = FALSE;
            // Audio is started through a posted message, so this handler returns before the
            // player's wait loop can begin; m_bPlayerEnded must already be FALSE then, or that
            // loop would end at once.
            m_pFrameOps->PostToFrame(WM_EXECREALAUDIO, 0, 0);
        } else if (letter == 'o') {
            RunVivoPlayer(text);
        }
        return;
    case 'C':
        if (!IsBusy()) {
            Lock(6);
        }
        m_media.state = 1;
        if (letter == 'j') {
            ++m_media.progressEvents;
            // A download whose audio player has gone is cancelled only from the 20th progress
            // report on, and once per clip: cancelNotSent stays false until 'B' sets it again.
            if (m_media.progressEvents >= kCancelAfterProgress && m_bPlayerEnded &&
                !IsRunning(m_nPlayerPid) && m_media.cancelNotSent) {
                SendMsg(1, WM_CANCELDOWNLOAD, 0, 0, 0);
                m_media.cancelNotSent = false;
            }
        } else if (letter == 'o' && m_media.videoNotStarted &&
                   (value >= kVideoStartBytes || 2 * value >= m_media.total)) {
            // The player's own start signal is a window message of its dialog, which no outside
            // program here listens for: it plays once started, so the clip only counts as started.
            m_media.videoNotStarted = false;
        }
        return;
    case 'B':
        if (IsBusy()) {
            Unlock(6);
        }
        m_media.state = 2;
        m_media.total = 0;
        m_media.videoNotStarted = true;
        m_media.cancelNotSent = true;
        // Clearing the process id and setting the ended flag also ends a wait still going on in
        // RunRaBrowser.
        m_nPlayerPid = 0;
        m_bPlayerEnded = TRUE;
        return;
    default:
        return;
    }
}

void CServiceManager::RunRaBrowser(const std::string& argument) {
    CBufferParser fields;
    fields.DoParsing(m_strMediaRecord.c_str(), static_cast<int>(m_strMediaRecord.size()), '|');
    const std::string program = AfxGetApp()->GetProfileString("Ra Browser", "Tool");
    if (program.empty()) {
        return;
    }
    const std::string clip = argument.empty() ? fields.GetAt(1) : argument;
    if (HasControlBytes(clip)) {
        return;
    }
    m_nPlayerPid = StartDetached(program, {platform::FromCp949(clip)});
    // Events are processed during the wait, so a 'B' report handled inside it can set
    // m_bPlayerEnded and end the loop while the player itself runs on. The short sleep keeps the
    // loop from using a full processor.
    while (IsRunning(m_nPlayerPid) && !m_bPlayerEnded) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    // Both are set on leaving, so later 'C' reports see the player as gone and may cancel the
    // download.
    m_bPlayerEnded = TRUE;
    m_nPlayerPid = 0;
}

void CServiceManager::RunVivoPlayer(const std::string& record) {
    CBufferParser fields;
    fields.DoParsing(record.c_str(), static_cast<int>(record.size()), '|');
    const std::string clip = fields.GetAt(1);
    std::error_code error;
    // The error_code form returns false for a path that cannot be examined instead of throwing.
    if (clip.empty() || HasControlBytes(clip) || !std::filesystem::is_regular_file(clip, error)) {
        return;
    }
    QPoint corner;
    if (CMainFrame* frame = MainFrame(); frame && frame->GetActiveView()) {
        QWidget* view = frame->GetActiveView();
        // Half the video size is taken off the view's centre: a centre at (500, 400) gives the
        // corner (410, 328), as 145 / 2 is cut to 72. Without an active view the corner stays (0,
        // 0).
        corner = view->mapToGlobal(view->rect().center()) - QPoint(kVideoWidth / 2, kVideoHeight / 2);
    }
    const std::string program = (std::filesystem::path(ProgramFolder()) / "Vivo").string();
    // The process id is not kept, so the video player is neither waited for nor watched, unlike
    // the audio one.
    StartDetached(program, {platform::FromCp949("-f" + clip), QString("-x%1").arg(corner.x()),
                            QString("-y%1").arg(corner.y())});
}
