// logo_button.h: CLogoButton, the band bar's logo: a push button that draws nothing itself and is
// covered by an animation control playing the large or small logo clip of the image folder. The
// frame plays and stops the animation through GetAnimateCtrl.
#pragma once

#include "client/shell/toolbars/animate_ctrl.h"

#include <QPushButton>
#include <filesystem>

class CLogoButton : public QPushButton {
public:
    static constexpr QSize kLarge{40, 38};
    static constexpr QSize kSmall{40, 28};

    CLogoButton();

    // Creates the button (40 x 38 at its id) over parent with its animation control; the clips
    // come from imageFolder. Clicks post WM_COMMAND with the button's id to owner.
    BOOL Create(QWidget* parent, const std::filesystem::path& imageFolder, HWND owner);
    // Opens "Logo-L.avi" or "Logo-S.avi"; a clip that cannot be opened changes nothing.
    void Open(BOOL large);
    void Close();
    BOOL IsOpen() const { return m_bOpen; }

    CAnimateCtrl& GetAnimateCtrl() { return m_wndAnimate; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CAnimateCtrl m_wndAnimate;
    std::filesystem::path m_imageFolder;
    HWND m_hOwner;
    BOOL m_bOpen = FALSE;
};
