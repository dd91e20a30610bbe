// spinedit.h: CSpinEdit, a range edit with a small up-down arrow window at its right that steps the
// number. The arrows come from the MUSCROLL module, loaded when the first spin edit is made and
// unloaded when the last one goes; without the module the spin edit is a filtered edit with no
// arrows.
#pragma once

#include "veskutil/rangeedit.h"
#include "veskutil/spincontrol.h"

#include <QRect>

class CSpinEdit : public CRangeEdit {
public:
    explicit CSpinEdit(QWidget* parent = nullptr);
    ~CSpinEdit() override;

    // Makes the edit (digits only) as a visible child of parent, adds the arrows and sets the range.
    // FALSE when there is no parent or the arrows cannot be made (the edit stays then); the fourth
    // argument is not used.
    BOOL Create(const QRect& rect, QWidget* parent, UINT id, UINT reserved, int low, int high);
    // The result of attaching, whether or not the arrows could be made.
    BOOL SubclassEdit(UINT id, QWidget* parent, WORD filter) override;
    void SetMinMax(int low, int high) override;

    CSpinControl& GetSpin() { return m_spin; }

    // The loaded MUSCROLL module (null when not loaded) and the number of spin edits.
    static void* m_hMuscroll;
    static int m_iRef;

protected:
    // Narrows the edit by a quarter and puts the arrow window in that quarter; id -1 takes a number
    // below 32768 from the arrow object's address.
    BOOL CreateSpin(UINT id);

private:
    CSpinControl m_spin;
};
