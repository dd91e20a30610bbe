// spincontrol.h: CSpinControl, the spin edit's arrow window, of the "MicroScroll" class that the
// MUSCROLL module provides. Veskutil loads the module at run time; while it is loaded, the class's
// create function and window procedure sit in a process-wide slot, and messages sent to the arrow
// window's handle are passed to that procedure.
#pragma once

#include "platform/core/messages.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>

class CSpinControl : public MessageWindow {
public:
    CSpinControl() = default;
    ~CSpinControl() override { DestroyWindow(); }

    // Makes the arrow window as a child of parent; FALSE when the module is not loaded or there is
    // no parent.
    BOOL Create(DWORD style, const QRect& rect, QWidget* parent, UINT id);
    void DestroyWindow();
    QWidget* GetWindow() const { return m_pWnd; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    QPointer<QWidget> m_pWnd;
};

// Loads the module and fills the class slot; null when the module cannot be loaded or lacks the
// class's functions.
void* LoadMicroScrollModule();
// Empties the class slot and unloads the module. Every arrow window must be gone by then.
void FreeMicroScrollModule(void* module);
// Where the module is loaded from: by default "MUSCROLL.so" in the folder of Veskutil itself.
void SetMicroScrollModulePath(const std::string& path);
