// system_info.cpp: the engine's switches, the fixed 8-bit palette and the tiled background picture.
#include "zvscore/system_info.h"

#include "zvscore/browser_interface.h"
#include "zvscore/zvs_mgr.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Our own fixed palette for 8-bit displays: a 6 x 6 x 6 colour cube, then a ramp of greys.
std::unique_ptr<CPalette> MakeFixedPalette() {
    auto palette = std::make_unique<CPalette>();
    int n = 0;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                // Six levels in steps of 51 run from 0 to 5 * 51 = 255, so the cube includes pure
                // black and pure white.
                palette->entries[n++] = {static_cast<unsigned char>(r * 51),
                                         static_cast<unsigned char>(g * 51),
                                         static_cast<unsigned char>(b * 51), 0};
            }
        }
    }
    // The cube fills 216 entries, leaving 40 greys.
    const int greys = 256 - n;
    for (int i = 0; n < 256; ++i, ++n) {
        // Dividing by greys - 1 makes the ramp end at full white: i = 0 gives 0, i = 1 gives 6 and
        // i = 39 gives 255.
        const auto v = static_cast<unsigned char>(i * 255 / (greys - 1));
        palette->entries[n] = {v, v, v, 0};
    }
    return palette;
}

} // namespace

CSystemInfo::CSystemInfo() {
    // Loaded before any application object exists, the engine assumes a true-colour screen.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
        QGuiApplication::primaryScreen() != nullptr) {
        m_nColorDepth = QGuiApplication::primaryScreen()->depth();
    }
}

// A palette passed in is only borrowed and must outlive its use here. Null selects the fixed
// palette at 8 bits or less and no palette on deeper screens.
void CSystemInfo::SetSystemPalette(CPalette* palette) {
    if (palette != nullptr || m_nColorDepth > 8) {
        m_pOwnPalette.reset();
        m_pPalette = palette;
        return;
    }
    m_pOwnPalette = MakeFixedPalette();
    m_pPalette = m_pOwnPalette.get();
}

void CSystemInfo::SetInputWait(int wait) {
    // The host is told about changes only, not about repeated values.
    if (wait == m_nInputWait) {
        return;
    }
    m_nInputWait = wait;
    ZVSMgr::GetBrwIntface()->PostHostRequest(ZVSREQ_INPUTWAIT, 0, wait);
}

void CSystemInfo::SetBackTileImage(const char* path) {
    // The same path is not loaded again, even if the file has changed; pass null first to force a
    // reload.
    const bool same = (path == nullptr && !m_strTileImage) ||
                      (path != nullptr && m_strTileImage && *m_strTileImage == path);
    if (same) {
        return;
    }
    QImage image;
    if (path != nullptr && image.load(QString::fromLocal8Bit(path))) {
        if (m_nColorDepth <= 8) {
            image = image.convertToFormat(QImage::Format_Indexed8);
        }
        m_TileBitmap = image;
        m_strTileImage = path;
    } else {
        // A failed load ends like a null path: the old picture goes and no path is kept, so a
        // later call with the same path tries again.
        m_TileBitmap = QImage();
        m_strTileImage.reset();
    }
}
