// image_effect_dlg.h: CImageEffectDlg, the image-effect setting (dialog 144): one of 28 output
// effects for pictures, or none, kept as "IMAGE EFFECT"/"EffectType" (-1 none, 1 to 28). The
// frame's command 32789 opens it.
#pragma once

#include "platform/dialog/dialog.h"

class QButtonGroup;

class CImageEffectDlg : public CDialog {
public:
    static constexpr UINT IDD = 144;
    static constexpr UINT IDC_EFFECT_NONE = 1031;
    // The selection before the profile has been read; OK then writes nothing.
    static constexpr int kNotLoaded = -2;

    explicit CImageEffectDlg(QWidget* parent = nullptr);

    // Runs when the dialog is first shown: centred on its parent, the stored type checked.
    BOOL OnInitDialog() override;
    // Writes the selection (unless it was never loaded) and closes.
    void OnOK() override;

    int GetEffectType() const { return m_nEffectType; }
    // The button that stands for a type, and the type a button stands for (0: no such button).
    static UINT ButtonOfType(int nType);
    static int TypeOfButton(UINT nID);

private:
    QButtonGroup* m_pGroup;
    int m_nEffectType = kNotLoaded;
};
