// rerivreviewctrl.h: CRerivReviewCtrl, the Go-record review control (BOARDKIT.RerivReviewCtrl.3):
// a file-room list of the host's recorded games that, once the host answers a replay request with
// "START", hosts the Go game control as a board covering the control (through CReriv, record
// viewing "-V") and hands it the host's traffic and the edit verbs until the board exits. Texts are
// CP949. User-interface thread only.
#pragma once

#include "controls/boardkit/pds/pdsctrl.h"
#include "controls/boardkit/reriv/reriv.h"

#include <memory>

class CRerivReviewCtrl : public CPdsCtrl {
public:
    static constexpr UINT IDC_BOARD = 400;

    CRerivReviewCtrl();
    ~CRerivReviewCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    BOOL OnCommandId(UINT id) override;
    void GetOperatorMenu(int& menuOut, int& subOut, int menu, int sub) override;
    void ViewSelected(BOOL createTextView) override;
    void UpdateToolbars() override;
    void FindById() override;
    void OnSvcData(WPARAM letter, LPARAM lParam) override;

    // State the tests read.
    CReriv* Board() const { return m_pBoard.get(); }
    bool BoardActive() const { return m_bBoardActive; }

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void StartBoard();
    void CloseBoard();
    // Deletes the board; one deleted inside its game room gives the line back to framed delivery.
    void DeleteBoard();
    HRESULT OnBoardEvent(UINT controlId, DISPID id, std::span<Variant> args);

    std::unique_ptr<CReriv> m_pBoard;
    bool m_bBoardActive = false;
    // The board has turned on the raw game-room delivery (status type 4) and not yet off.
    bool m_bBoardStream = false;
};
