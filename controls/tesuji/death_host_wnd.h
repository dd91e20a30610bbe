// death_host_wnd.h: CDeathHostWnd, the control's hidden host-message window. It owns the problem on
// show and the score counters, makes the problem window, joins the host's list, content and dialog
// records from their pieces, opens the problem files whose arrival the driver announces, and ends
// each wait as its answer comes in.
#pragma once

#include "controls/tesuji/death_problem.h"
#include "controls/tesuji/record_pieces.h"
#include "controls/tesuji/score_record.h"
#include "platform/core/messages.h"

#include <QFont>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>

namespace tesuji {

class CTesujiCtrl;
class CRerivFrame;

class CDeathHostWnd : public MessageWindow {
public:
    explicit CDeathHostWnd(CTesujiCtrl& control);
    ~CDeathHostWnd() override;

    // Makes and shows the problem window.
    void Create();

    CTesujiCtrl& Control() { return m_control; }
    // The problem window while it lives and the member has not closed it.
    CRerivFrame* Frame() const { return m_bFrameForgotten ? nullptr : m_pFrame.data(); }
    // The member closed the problem window: no idle notice follows, and nothing acts on it any more.
    void ForgetFrame() { m_bFrameForgotten = true; }
    CDeathProblem& Problem() { return m_problem; }
    ScoreCounters& Score() { return m_score; }
    const QFont& Font() const { return m_font; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void JoinRecord(int kind, LPARAM lParam);
    void OnFileNotice(LPARAM lParam);
    void OnExit();

    CTesujiCtrl& m_control;
    QPointer<CRerivFrame> m_pFrame; // owned; deleted with this window
    bool m_bFrameForgotten = false;
    QFont m_font;
    // One each for the content, list and dialog records.
    CRecordPieces m_pieces[3];
    CDeathProblem m_problem;
    ScoreCounters m_score;
    std::optional<std::string> m_scoreSection;
    // Cleared when the window goes: a handler that waited in a message box checks it before going on.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tesuji
