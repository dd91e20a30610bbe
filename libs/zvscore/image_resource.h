// image_resource.h: CImageResource, a picture (kind 2). While it downloads its bytes go to a row
// decoder (JPEG and GIF row by row, other formats whole at the end), so objects can paint the rows
// that are ready; objects hear of new rows at most once per 32 of them. A GIF of several frames is
// then played on the engine timer. The handle the objects get is the picture record tagIMAGEHANDLE.
#pragma once

#include "zvscore/resource.h"
#include "zvscore/zvs_types.h"

#include "animimage/gif_playback.h"
#include "animimage/row_decoder.h"

#include <QImage>
#include <memory>
#include <string>

// Notices to picture objects (high word of WM_NOTIFY's wParam): rows ready, lParam (last << 16) |
// first; an animation frame rendered, lParam 0.
constexpr WORD ZVS_NOTIFY_ROWS = 102;
constexpr WORD ZVS_NOTIFY_FRAME = 101;

// Pictures larger than this on either side are refused.
constexpr int kMaxPictureSide = 8192;

// The picture record shared with the objects that show it. The bitmap is kept top row first; a
// bottom-up picture (one whose rows arrive from the bottom) has its lowest rows ready first.
struct tagIMAGEHANDLE {
    QImage bitmap;
    bool bottomUp = false;
    std::unique_ptr<animimage::RowDecoder> load; // the progressive load, while one runs
    long rowsReady = 0;
    WORD interlacePass = 0;
    std::unique_ptr<animimage::GifPlayback> playback; // animations only
    RECT update{};                                    // the part the playback last rendered

    // What is painted: the playback's current frame, or the bitmap.
    const QImage& Picture() const { return playback ? playback->Canvas() : bitmap; }
    int Width() const { return Picture().width(); }
    int Height() const { return Picture().height(); }
};

class CImageResource : public CResource {
public:
    ~CImageResource() override;
    int RES_OnLineDecodeSrt() override;
    int RES_OnLineDecode(const char* data, int length) override;
    int RES_OnLineDecodeEnd() override;
    int RES_OnLineCancel() override;
    int RES_LocalDecode(const char* path) override;
    int MakeResourceHandle() override;
    int FreeResourceHandle() override;
    // One animation step per engine tick.
    CFrameList& OnTimer() override;

    tagIMAGEHANDLE* GetImage() const { return m_pImage.get(); }
    bool IsAnimated() const { return m_bAnimated; }

private:
    // Chooses the decoder by the first bytes and hands it what has come; false when it refuses.
    bool Feed(const char* data, int length);
    void RowsDecoded(int first, int count);
    // Turns a multi-frame GIF file into a playback that joins the engine timer.
    void CheckAnimation(const char* path);
    void StopAnimation();
    void NotifyRows(long first, long last);

    std::unique_ptr<tagIMAGEHANDLE> m_pImage;
    std::string m_strHead; // the first bytes, until a decoder is chosen
    bool m_bWhole = false; // a format decoded whole at the end
    bool m_bFailed = false;
    long m_nLastReported = 0;
    long m_nRowsDecoded = 0;
    bool m_bAnimated = false;
    long m_nDelayMemory = 0;
};
