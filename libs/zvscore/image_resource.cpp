// image_resource.cpp: the picture's download steps, its row notices, its whole load from the cache
// and its animation on the engine timer.
#include "zvscore/image_resource.h"

#include "zvscore/cache_mgr.h"
#include "zvscore/timer_mgr.h"
#include "zvscore/zvml_obj.h"
#include "zvscore/zvs_mgr.h"

#include "animimage/gif_info.h"
#include "animimage/gif_row_decoder.h"
#include "animimage/jpeg_row_decoder.h"

#include <QImageReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Turns a picture's bytes, downloaded or read from a file, into a shared record holding either one
// bitmap or a running GIF playback. During a download the start step clears the decode state, and
// each chunk passes through Feed to a row decoder, which calls back into RowsDecoded to raise the
// ready count and send notices. The end step finishes the decoder or loads the cache file whole,
// then decides between success and state 7. A GIF of several frames finally swaps its bitmap for a
// playback, which OnTimer advances until StopAnimation takes it off the timer.
constexpr long kRowsPerNotice = 32;
// What the frames of an animation may take together; a longer one stays still.
constexpr qint64 kMaxAnimationBytes = 256ll << 20;
// A larger file is shown still (its first frame) rather than read whole into memory.
constexpr std::uintmax_t kMaxAnimationFileBytes = 64u << 20;
// Rows covered by one decoded row in each interlace pass, itself included; indexed by the
// decoder's pass number.
constexpr int kInterlaceRepeat[4] = {8, 4, 2, 1};

// A whole picture file, refused when it is larger than allowed on either side.
QImage LoadPicture(const char* path) {
    QImageReader reader(QString::fromLocal8Bit(path));
    // The size is asked for before read(), so an oversized picture is refused before its pixels
    // are decoded. A format that cannot tell its size in advance is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
        return {};
    }
    QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

CImageResource::~CImageResource() {
    // The timer manager was given this object's pointer, so it has to be withdrawn before the
    // object goes.
    StopAnimation();
}

int CImageResource::MakeResourceHandle() {
    m_pImage = std::make_unique<tagIMAGEHANDLE>();
    // The handle is the record's own address: replacing or resetting m_pImage makes handles given
    // out earlier invalid.
    SetResourceHandle(reinterpret_cast<long>(m_pImage.get()));
    return 1;
}

int CImageResource::FreeResourceHandle() {
    StopAnimation();
    // Objects must not keep the freed record in their slots.
    for (void* p : *GetObjects()) {
        if (COnLineAttr* online = static_cast<CZVMLObj*>(p)->GetOnLineAttr()) {
            online->SetOnLineRHndlByGURID(GetResourceGUID(), 0);
        }
    }
    m_pImage.reset();
    return CResource::FreeResourceHandle();
}

int CImageResource::RES_OnLineDecodeSrt() {
    if (m_pImage == nullptr) {
        MakeResourceHandle();
    }
    StopAnimation();
    // The decoder was constructed on the record's bitmap, so it goes before the bitmap is
    // replaced.
    m_pImage->load.reset();
    m_pImage->bitmap = QImage();
    m_pImage->rowsReady = 0;
    m_pImage->interlacePass = 0;
    m_strHead.clear();
    m_bWhole = false;
    m_bFailed = false;
    m_nLastReported = 0;
    m_nRowsDecoded = 0;
    return CResource::RES_OnLineDecodeSrt();
}

int CImageResource::RES_OnLineDecode(const char* data, int length) {
    if (GetResourceState() == 7) {
        return 0;
    }
    if (m_pImage == nullptr) {
        MakeResourceHandle();
    }
    // A refusal does not end the download: later chunks skip the decoder but still reach the base
    // class, and the end step turns m_bFailed into state 7.
    if (!m_bFailed && !Feed(data, length)) {
        m_bFailed = true;
        m_pImage->load.reset();
    }
    return CResource::RES_OnLineDecode(data, length);
}

// Bytes are collected until six are there, then the decoder is chosen and gets all of them at
// once. Chunks of 4 and 10 bytes lead to one first push of 14; later chunks are pushed directly.
bool CImageResource::Feed(const char* data, int length) {
    tagIMAGEHANDLE& image = *m_pImage;
    if (image.load) {
        return image.load->Push(data, static_cast<std::size_t>(length));
    }
    if (m_bWhole) {
        return true; // decoded from the cache file at the end
    }
    m_strHead.append(data, static_cast<std::size_t>(length));
    if (m_strHead.size() < 6) {
        return true;
    }
    auto rows = [this](int first, int count) { RowsDecoded(first, count); };
    if (m_strHead.compare(0, 2, "\xFF\xD8") == 0) {
        image.load = std::make_unique<animimage::JpegRowDecoder>(image.bitmap, rows);
    } else if (m_strHead.compare(0, 4, "GIF8") == 0) {
        image.load = std::make_unique<animimage::GifRowDecoder>(image.bitmap, rows);
    } else {
        m_bWhole = true;
        m_strHead.clear();
        return true;
    }
    image.load->SetMaxSide(kMaxPictureSide);
    // A moved-from string has no guaranteed content, hence the explicit clear. The end step takes
    // a non-empty m_strHead to mean that no decoder was ever chosen.
    const std::string head = std::move(m_strHead);
    m_strHead.clear();
    return image.load->Push(head.data(), head.size());
}

void CImageResource::RowsDecoded(int first, int count) {
    tagIMAGEHANDLE& image = *m_pImage;
    const long height = image.bitmap.height();
    // Counts rows really decoded, over all passes. rowsReady cannot serve for this, because an
    // interlaced picture is paintable to its full height long before it is complete.
    m_nRowsDecoded += count;
    long current = first + count;
    const auto* gif = dynamic_cast<animimage::GifRowDecoder*>(image.load.get());
    if (gif != nullptr && gif->Interlaced()) {
        const int pass = gif->Pass();
        if (pass != image.interlacePass) {
            image.interlacePass = static_cast<WORD>(pass);
            // A new pass starts again near the top, so its notices have to start from row 0 as
            // well.
            m_nLastReported = 0;
        }
        // Each row stands in for the rows below it that later passes fill.
        const int bytes = static_cast<int>(image.bitmap.bytesPerLine());
        for (int row = first; row < first + count; ++row) {
            // In pass 0 of a picture 20 rows high, row 16 would reach to 24 but is cut to 20, so
            // it is copied into rows 17 to 19.
            const int last = static_cast<int>(std::min<long>(row + kInterlaceRepeat[pass], height));
            for (int copy = row + 1; copy < last; ++copy) {
                std::copy_n(image.bitmap.constScanLine(row), bytes, image.bitmap.scanLine(copy));
            }
            current = last;
        }
        // Pass 0 leaves something in every row down to the current one, so from pass 1 on the full
        // height can be painted.
        image.rowsReady = pass == 0 ? current : height;
    } else {
        image.rowsReady = current;
    }
    // The last rows are announced however few they are: with single rows arriving, a height of 70
    // gives notices for 0 to 32, 32 to 64 and 64 to 70.
    if (current >= height) {
        NotifyRows(m_nLastReported, current);
        m_nLastReported = 0;
    } else if (current - m_nLastReported >= kRowsPerNotice) {
        NotifyRows(m_nLastReported, current);
        m_nLastReported = current;
    }
}

void CImageResource::NotifyRows(long first, long last) {
    // Both row numbers fit 16 bits because a side is at most 8192. Rows 32 to 64 are sent as
    // 0x00400020.
    NotifyObj(1, MAKELONG(static_cast<WORD>(GetResourceGUID()), ZVS_NOTIFY_ROWS),
              static_cast<unsigned>((last << 16) | (first & 0xFFFF)));
}

int CImageResource::RES_OnLineDecodeEnd() {
    const int state = GetResourceState();
    char path[CCacheMgr::kSlotChars];
    const bool cached = GetCacheFile(path);
    if (state != 5 && state != 7 && m_pImage != nullptr) {
        tagIMAGEHANDLE& image = *m_pImage;
        // End comes before the completeness check below, so rows it still delivers are counted.
        if (image.load && !m_bFailed) {
            image.load->End();
        }
        image.load.reset();
        // Covers formats without a row decoder, and downloads that ended before six bytes had
        // come.
        if (!m_bFailed && (m_bWhole || !m_strHead.empty()) && cached) {
            image.bitmap = LoadPicture(path);
            image.rowsReady = image.bitmap.height();
            m_nRowsDecoded = image.bitmap.height();
        }
        // A picture that did not decode to its last row failed: its copy is not kept for later.
        if (m_bFailed || image.bitmap.isNull() || m_nRowsDecoded < image.bitmap.height()) {
            SetResourceState(7);
            if (cached) {
                std::error_code ec;
                std::filesystem::remove(path, ec);
            }
        } else if (cached) {
            CheckAnimation(path);
        }
    }
    m_strHead.clear();
    return CResource::RES_OnLineDecodeEnd();
}

int CImageResource::RES_OnLineCancel() {
    if (m_pImage != nullptr) {
        // Only the decoder is dropped; the rows decoded so far stay in the record and can still be
        // painted.
        m_pImage->load.reset();
    }
    return 1;
}

int CImageResource::RES_LocalDecode(const char* path) {
    if (m_pImage == nullptr) {
        MakeResourceHandle();
    }
    m_pImage->bitmap = LoadPicture(path);
    if (m_pImage->bitmap.isNull()) {
        SetResourceState(7);
        return -1;
    }
    m_pImage->rowsReady = m_pImage->bitmap.height();
    CheckAnimation(path);
    SetResourceState(6);
    return CResource::RES_LocalDecode(path);
}

void CImageResource::CheckAnimation(const char* path) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    QImageReader reader(QString::fromLocal8Bit(path));
    // These tests come before the file is read into memory, so large files, other formats and
    // single-frame GIFs cost little here and keep their still bitmap.
    if (ec || bytes > kMaxAnimationFileBytes || reader.format() != "gif" || reader.imageCount() < 2) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    const QByteArray data = QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
    const std::optional<animimage::GifScreen> screen = animimage::ReadGifScreen(data);
    // The product is formed in 64 bits, at 4 bytes a pixel. A 1000 by 1000 screen takes 4,000,000
    // bytes a frame, so 67 frames fit into the 268,435,456 allowed and 68 do not.
    if (!screen || screen->size.isEmpty() || screen->size.width() > kMaxPictureSide ||
        screen->size.height() > kMaxPictureSide ||
        qint64{reader.imageCount()} * screen->size.width() * screen->size.height() * 4 > kMaxAnimationBytes) {
        return;
    }
    std::unique_ptr<animimage::GifPlayback> playback = animimage::GifPlayback::Decode(data);
    if (playback == nullptr || playback->FrameCount() < 2) {
        return;
    }
    m_pImage->playback = std::move(playback);
    // Picture() answers with the playback's canvas from here on, so the still copy is released.
    // Height() below relies on the playback being in place already.
    m_pImage->bitmap = QImage();
    m_pImage->rowsReady = m_pImage->Height();
    // An empty update area makes PaintImageBitmap return -1 until a first frame has been rendered.
    m_pImage->update = RECT{};
    m_nDelayMemory = 0;
    ZVSMgr::GetTimerMgr()->AddResource(this);
    m_bAnimated = true;
}

void CImageResource::StopAnimation() {
    // The flag pairs each AddResource with one DelResource, so this may be called at any time,
    // also twice.
    if (!m_bAnimated) {
        return;
    }
    ZVSMgr::GetTimerMgr()->DelResource(this);
    m_bAnimated = false;
    if (m_pImage != nullptr) {
        m_pImage->playback.reset();
    }
}

CFrameList& CImageResource::OnTimer() {
    CFrameList& frames = CResource::OnTimer();
    frames.Reset();
    if (!m_bAnimated || m_pImage == nullptr || m_pImage->playback == nullptr) {
        return frames;
    }
    animimage::GifPlayback& playback = *m_pImage->playback;
    switch (playback.Step()) {
    case animimage::PlaybackState::kRendered: {
        const QRect area = playback.TakeUpdateArea();
        if (!area.isEmpty()) {
            // QRect::right() is the last column inside, while RECT's right lies one past it: left
            // 10 and width 5 give right() 14 and a RECT right of 15. An empty area leaves the
            // previous update in place.
            m_pImage->update = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
        }
        NotifyObj(0, MAKELONG(static_cast<WORD>(GetResourceGUID()), ZVS_NOTIFY_FRAME), 0);
        break;
    }
    case animimage::PlaybackState::kWaitDelay: {
        // The frame's delay rule: the wait ends a little early rather than a tick late; a delay
        // that has passed ends it in any case.
        const long delay = static_cast<long>(playback.Delay());
        // A delay longer than the remembered one cannot be the same wait running down, so the old
        // value is dropped.
        if (delay > m_nDelayMemory) {
            m_nDelayMemory = 0;
        }
        // With 150 remembered and 100 now, this gives 0, and 100 <= 100 ends the wait. With 200
        // remembered and 150 now it also gives 0, but 150 > 100 waits on.
        m_nDelayMemory = m_nDelayMemory - 50 - delay;
        if (delay <= m_nDelayMemory + 100 || delay == 0) {
            playback.EndWait();
            playback.Step();
        }
        m_nDelayMemory = delay;
        break;
    }
    default:
        break;
    }
    return frames;
}
