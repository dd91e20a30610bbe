// control_pad.h: CDeathControlPadView, the right pane of the problem window: the problem's
// information text and comment over CDeathLevelTab, the five level tabs whose lists
// (CDeathListCtrl, children of the pad) fill on demand from the host.
#pragma once

#include <QLabel>
#include <QTabBar>
#include <QWidget>
#include <string>

namespace tesuji {

class CDeathHostWnd;
class CDeathListCtrl;
class CRerivFrame;

class CDeathLevelTab : public QTabBar {
public:
    CDeathLevelTab(CDeathHostWnd& host, QWidget* pad);
    ~CDeathLevelTab() override;

    void SelectLevel(int index, bool fromUser);
    void OnDeathList(const std::string& record);
    void RequestNextList();
    void PreviousProblem();
    void NextProblem();
    int CurrentLevel() const { return m_nCurrentLevel; }
    CDeathListCtrl& List(int index) { return *m_lists[index]; }
    // The tab control's rectangle in the pad: the tabs along its top, the lists inside it.
    void SetArea(const QRect& area);

private:
    void Step(int delta);

    CDeathListCtrl* m_lists[5] = {};
    CDeathHostWnd& m_host;
    int m_nCurrentLevel = 0;
    bool m_bSelecting = false;
};

class CDeathControlPadView : public QWidget {
public:
    explicit CDeathControlPadView(QWidget* parent);

    void AttachFrame(CRerivFrame* frame);
    void OnDeathList(const std::string& record);
    void SetProblemTexts(const std::string& info, const std::string& comment);
    CDeathLevelTab& LevelTab() { return *m_pTab; }
    CRerivFrame* Frame() const { return m_pFrame; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CRerivFrame* m_pFrame = nullptr;
    CDeathLevelTab* m_pTab = nullptr;
    QLabel* m_info;
    QLabel* m_comment;
};

// "더 이상 목록이 없습니다." (CP949).
std::string NoMoreListText();

} // namespace tesuji
