// play_dialog.h: CRerivPlayDlg (template 2047 "Veskaro98 온라인 바둑실"), the game room's dialog:
// always maximized, holding the play view, with the module's icon. It is the control's CPlayRoom:
// host messages, the idle pass and the edit verbs go through it to the view. Its close box asks
// whether to force the room closed; OK leaves the room as "퇴실" does and, when the host does not
// end it within ten seconds, the control tears the room down.
#pragma once

#include "controls/reriv/play_room.h"

#include <QDialog>

namespace reriv {

class CVozedAtrl;
class CPlayView;

// The game room the control opens when no other factory is installed.
std::unique_ptr<CPlayRoom> MakeRerivPlayDlg(CVozedAtrl& control);

class CRerivPlayDlg : public QDialog, public CPlayRoom {
public:
    static constexpr int kTemplate = 2047;

    explicit CRerivPlayDlg(CVozedAtrl& control);
    ~CRerivPlayDlg() override;

    CPlayView* View() const { return view_; }

    // CPlayRoom.
    bool Open(int mode) override;
    bool IsWindow() const override { return view_ != nullptr; }
    void OnHostMessage(LONG msg, WPARAM wParam, LPARAM lParam, short send) override;
    bool ReaderEnded() const override;
    void IdleUpdate() override;
    void ShowMaximized() override;
    void Copy() override;
    void Paste() override;
    void DestroyWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    CVozedAtrl& control_;
    CPlayView* view_ = nullptr;
};

} // namespace reriv
