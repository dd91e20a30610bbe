// spinedit.cpp: the spin edit's module reference count and its arrow window.
#include "veskutil/spinedit.h"

#include "veskutil/muscroll/muscroll.h"

#include <cstdint>

// Shares one module handle among the spin edits and places an arrow window beside each edit. The
// count rises even when loading fails, so it always matches the destructor's decrement, and the
// next spin edit made tries the load again.
void* CSpinEdit::m_hMuscroll = nullptr;
int CSpinEdit::m_iRef = 0;

CSpinEdit::CSpinEdit(QWidget* parent) : CRangeEdit(parent) {
    ++m_iRef;
    if (!m_hMuscroll) {
        m_hMuscroll = LoadMicroScrollModule();
    }
}

CSpinEdit::~CSpinEdit() {
    // The arrow window's code lives in the module: it goes before the module may.
    m_spin.DestroyWindow();
    if (--m_iRef == 0 && m_hMuscroll) {
        FreeMicroScrollModule(m_hMuscroll);
        m_hMuscroll = nullptr;
    }
}

BOOL CSpinEdit::Create(const QRect& rect, QWidget* parent, UINT id, UINT, int low, int high) {
    if (!parent) {
        return FALSE;
    }
    setParent(parent);
    setGeometry(rect);
    setObjectName(QString::number(id));
    setFrame(true);
    show();
    m_wFilter = FILTER_DIGITS;
    const BOOL spin = CreateSpin(static_cast<UINT>(-1));
    // CreateSpin has sent the arrows the old range, so the new one is set afterwards; the edit
    // gets it even without arrows.
    SetMinMax(low, high);
    return spin;
}

BOOL CSpinEdit::SubclassEdit(UINT id, QWidget* parent, WORD filter) {
    const BOOL attached = CRangeEdit::SubclassEdit(id, parent, filter);
    if (attached) {
        CreateSpin(static_cast<UINT>(-1));
    }
    return attached;
}

void CSpinEdit::SetMinMax(int low, int high) {
    CRangeEdit::SetMinMax(low, high);
    // The low word carries the minimum: 1 to 12 is sent as 0x000C0001.
    m_spin.SendMessage(MSM_SETRANGE, 0, MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high)));
}

BOOL CSpinEdit::CreateSpin(UINT id) {
    QWidget* parent = parentWidget();
    if (!parent) {
        return FALSE;
    }
    const QRect edit = geometry();
    // The rounding remainder stays with the edit: a width of 50 gives 38 for the edit and 12 for
    // the arrows.
    const int width = edit.width() - edit.width() / 4;
    resize(width, edit.height());
    const QRect arrows(edit.x() + width, edit.y(), edit.width() - width, edit.height());
    if (id == static_cast<UINT>(-1)) {
        id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(&m_spin) & 0x7FFF);
    }
    if (!m_spin.Create(1, arrows, parent, id)) {
        return FALSE;
    }
    m_spin.SendMessage(MSM_SETASSOCIATE, static_cast<WPARAM>(GetSafeHwnd().Id()), 0);
    // New arrows know no range yet, so they get the edit's current one.
    SetMinMax(m_iMin, m_iMax);
    return TRUE;
}
