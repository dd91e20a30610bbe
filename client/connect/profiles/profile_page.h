// profile_page.h: CProfilePage, what the nine pages of the profile wizard share: the page template
// (260 by 140 dialog units, 9-point "굴림"), the owner-drawn picture button on the left with the
// page's picture (owned by the profiles dialog; may be null), the header texts, the wizard's buttons
// when the page becomes active, and the store of the page's values into the current profile when
// the page is left and again when its window goes. The pages keep no profile of their own: they
// read and write the current one (the selected entry of TheProfileList) in place.
#pragma once

#include "client/connect/connection_records.h"
#include "client/shell/widgets/property_sheet.h"
#include "veskutil/dialogunits.h"

#include <QPushButton>

class CImageHolder;
class QLabel;

// The owner-drawn button that shows a page's picture.
class CPictureButton : public QPushButton {
public:
    CPictureButton(UINT id, const CImageHolder* picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CImageHolder* m_pPicture;
};

class CProfilePage : public CPropertyPage {
public:
    static constexpr UINT IDC_HEADER1 = 1262;
    static constexpr UINT IDC_HEADER2 = 1263;
    static constexpr UINT IDC_LABEL1 = 1264;
    static constexpr UINT IDC_LABEL2 = 1265;
    static constexpr UINT IDC_LABEL3 = 1266;

    // picture may be null: the picture area then stays empty.
    CProfilePage(UINT nIDTemplate, UINT nPictureId, const CImageHolder* picture);

    BOOL OnInitDialog() override;
    // Back and Next (the last page Back and Finish), then the page's values.
    BOOL OnSetActive() override;
    // Stores the page's values; a page that refuses to be left overrides it.
    BOOL OnKillActive() override;
    // The window goes: the values are stored again, without any check.
    void OnDestroy() override;

    // The current profile, or null when the list is empty.
    static CONNECTION_PROFILE* Profile();

protected:
    // The page's values from the current profile into its controls, and back.
    virtual void LoadValues() = 0;
    virtual void StoreValues() = 0;
    // The wizard buttons the page asks for when it becomes active.
    virtual DWORD WizardButtons() const { return PSWIZB_BACK | PSWIZB_NEXT; }

    // The wizard's Back button (CConfig::EnableBackButton), while the page is in a wizard sheet.
    void EnableBackButton(bool enable);

    // Controls of the page's right-hand side, in dialog units of the page's font.
    QLabel* Header(UINT id, const char* text, int y);
    const DialogUnits& Units() const { return m_units; }

private:
    DialogUnits m_units;
    CPictureButton* m_pPictureButton;
    const CImageHolder* m_pPicture;
};
