// image_resource_test.cpp: pictures made by ImageMagick, downloaded from the test container in pieces,
// decoded row by row and compared with ImageMagick's decode; their row notices, the painting of
// partly decoded pictures, keyed transparency, animations on the engine timer, the back's tiles, the
// image object's drawing, and damaged pictures.
#include "engine_test_support.h"
#include "test_container.h"

#include "zvscore/dc.h"
#include "zvscore/image_obj.h"
#include "zvscore/image_paint.h"
#include "zvscore/image_resource.h"
#include "zvscore/page_obj.h"
#include "zvscore/timer_mgr.h"

#include "platform/core/clock.h"
#include "tests/support/image_magick.h"
#include "tests/support/test_paths.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using lumo::test::MagickDecode;
using lumo::test::MagickPath;
using lumo::test::RunConvert;

CResourceMgr* Resources() {
    return ZVSMgr::GetResourceMgr();
}

// For a row notice, value packs two row numbers: the low 16 bits hold the first new row and the
// bits above hold the row after the last one, so 32 << 16 means rows 0 to 31. rowsReady is -1 when
// no picture was bound to slot 0 at that moment.
struct Notice {
    WORD code;
    LPARAM value;
    long rowsReady;
};

// An image object that records its notices (with the rows ready at each) and the picture at the
// first row notice.
class RecordingImage : public CImageObj {
public:
    // Records before the base class handles the message, so rowsReady and the pixels are those at
    // the notice's arrival.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_NOTIFY) {
            const tagIMAGEHANDLE* image = Image();
            notices.push_back({HIWORD(wParam), lParam, image ? image->rowsReady : -1});
            // copy() is deep, so the snapshot keeps the state of the first row notice while later
            // rows go into the picture. The null check keeps later notices from replacing it.
            if (HIWORD(wParam) == ZVS_NOTIFY_ROWS && firstRows.isNull() && image) {
                firstRows = image->bitmap.copy();
            }
            // The test animations use frames of one colour, so the corner pixel is enough to tell
            // which frame is showing.
            if (HIWORD(wParam) == ZVS_NOTIFY_FRAME && image) {
                frames.push_back(image->Picture().pixel(0, 0));
            }
        }
        return CImageObj::WindowProc(msg, wParam, lParam);
    }
    // Binds the named picture to slot 0 by hand: the GURID the manager returns serves as both the
    // slot's GUID and its ID, and the object is then registered as a user of that resource. Tests
    // call this before host.Serve(), during which the pieces arrive and the notices are recorded.
    void Use(const char* name) {
        const short gurid = Resources()->CreateResource(-1, RES_IMAGE, name, nullptr, 0);
        GetOnLineAttr()->SetOnLineResourceGUID(0, gurid);
        GetOnLineAttr()->SetOnLineResourceID(0, gurid);
        Resources()->RegistResource(gurid, this);
    }
    // The slot keeps the handle as an integer. The result is null while no picture is bound, which
    // WindowProc has to check since notices can arrive before that.
    const tagIMAGEHANDLE* Image() {
        return reinterpret_cast<const tagIMAGEHANDLE*>(GetOnLineAttr()->GetOnLineResourceHandle(0));
    }
    // The cast is unchecked, so slot 0 must hold the GURID of an image resource. The result is
    // null once the manager no longer knows that number.
    CImageResource* Resource() {
        return static_cast<CImageResource*>(
            Resources()->SearchResource(static_cast<short>(GetOnLineAttr()->GetOnLineResourceGUID(0))));
    }
    // Keeps the order of arrival, so element 0 is the first notice of its kind.
    std::vector<Notice> Of(WORD code) const {
        std::vector<Notice> out;
        for (const Notice& n : notices) {
            if (n.code == code) {
                out.push_back(n);
            }
        }
        return out;
    }
    std::vector<Notice> notices;
    QImage firstRows;
    std::vector<QRgb> frames;
};

class PictureTest : public ::testing::Test {
protected:
    // A picture of 64 x 200 in ImageMagick's form for the arguments; the bytes go to the host.
    fs::path Make(const std::string& name, const QStringList& options) {
        // The source is made on the first call and reused afterwards, so all pictures a test makes
        // here start from the same pixels.
        const fs::path source = host.root.path() / "source.png";
        if (!fs::exists(source)) {
            lumo::test::NoisyPicture(64, 200).save(MagickPath(source));
        }
        return Convert(name, QStringList{MagickPath(source)} + options);
    }
    // ImageMagick picks the output format from the extension of the name. The finished file is
    // read back in binary and given to the host under the same name; the returned path lets a test
    // decode the same file with ImageMagick for comparison.
    fs::path Convert(const std::string& name, const QStringList& arguments) {
        const fs::path made = host.root.path() / name;
        // An empty string is the success result. EXPECT is used because the ASSERT macros need a
        // function that returns void.
        EXPECT_EQ(RunConvert(arguments + QStringList{MagickPath(made)}), "");
        std::ifstream in(made, std::ios::binary);
        host.AddFixture(name, std::string(std::istreambuf_iterator<char>(in), {}));
        return made;
    }

    TestContainer host;
};

TEST_F(PictureTest, BaselineJpegNotifiesEvery32RowsAndAtTheEnd) {
    const fs::path jpeg = Make("BASE.JPG", {"-quality", "92", "-interlace", "none"});
    // Small pieces make the decoder stop and resume in the middle of the picture; in one piece
    // there would be no partial state to observe.
    host.piece = 1024;
    RecordingImage obj;
    // The fixture is BASE.JPG and the request is in lower case, so finding it also depends on
    // names matching without regard to case.
    obj.Use("base.jpg");
    host.Serve();

    const std::vector<Notice> rows = obj.Of(ZVS_NOTIFY_ROWS);
    ASSERT_GE(rows.size(), 2u);
    long from = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long first = rows[i].value & 0xFFFF;
        const long last = rows[i].value >> 16;
        EXPECT_EQ(first, from) << i; // each notice covers the rows since the one before
        // The last notice may be shorter: 200 rows are six blocks of 32 with 8 left over.
        if (i + 1 < rows.size()) {
            EXPECT_GE(last - first, 32) << i;
        }
        from = last;
    }
    // Each notice began where the one before ended, so ending at 200 proves that the whole height
    // was announced without a gap or an overlap.
    EXPECT_EQ(from, 200);
    EXPECT_EQ(obj.notices.back().code, ZVS_NOTIFY_RESOURCE);
    // State 6 is a picture loaded whole; a failed one ends with 7, as the test of damaged pictures
    // shows.
    EXPECT_EQ(obj.notices.back().value, 6);
    // JPEG decoders may round differently, so a difference of 2 per channel is allowed. The GIF
    // test demands 0.
    EXPECT_LE(lumo::test::MaxChannelDifference(obj.Image()->bitmap, MagickDecode(jpeg, 64, 200)), 2);
}

TEST_F(PictureTest, ProgressiveJpegShowsOnlyWhenComplete) {
    Make("PROG.JPG", {"-quality", "92", "-interlace", "JPEG"});
    host.piece = 1024;
    RecordingImage obj;
    obj.Use("prog.jpg");
    host.Serve();

    std::vector<long> readyWhileLoading;
    for (const Notice& n : obj.Of(ZVS_NOTIFY_RESOURCE)) {
        // State 3 is sent while parts are still arriving, so these notices sample rowsReady during
        // the download.
        if (n.value == 3) {
            readyWhileLoading.push_back(n.rowsReady);
        }
    }
    // Needs at least three samples, so that two or more are left after the last is dropped and the
    // comparison with zeros is not an empty one.
    ASSERT_GT(readyWhileLoading.size(), 2u);
    readyWhileLoading.pop_back(); // the last part completes the picture
    EXPECT_EQ(readyWhileLoading, std::vector<long>(readyWhileLoading.size(), 0));
    ASSERT_EQ(obj.Of(ZVS_NOTIFY_ROWS).size(), 1u);
    // First row 0, end row 200: a single notice covers the whole picture.
    EXPECT_EQ(obj.Of(ZVS_NOTIFY_ROWS)[0].value, 200 << 16);
    EXPECT_EQ(obj.Image()->rowsReady, 200);
}

TEST_F(PictureTest, InterlacedGifShowsRowsRepeatedThenRefines) {
    const fs::path gif = Make("INTER.GIF", {"-interlace", "GIF"});
    host.piece = 512;
    RecordingImage obj;
    obj.Use("inter.gif");
    host.Serve();

    // The first notice: pass 0's rows 0, 8, 16 and 24, each standing for the eight rows from it.
    ASSERT_FALSE(obj.firstRows.isNull());
    // Rows 0 to 31 are announced although only four rows were decoded, since each fills a block of
    // eight.
    EXPECT_EQ(obj.Of(ZVS_NOTIFY_ROWS)[0].value, 32 << 16);
    EXPECT_EQ(obj.Of(ZVS_NOTIFY_ROWS)[0].rowsReady, 32);
    for (int row = 0; row < 32; ++row) {
        // row / 8 * 8 rounds down to the decoded row of the block: row 13 must equal row 8, and
        // row 31 must equal row 24.
        EXPECT_EQ(obj.firstRows.copy(0, row, 64, 1), obj.firstRows.copy(0, row / 8 * 8, 64, 1)) << row;
    }
    // The reference is ImageMagick's decode of the same GIF, whose palette colours are exact, so
    // the later passes must have replaced all the repeated rows.
    EXPECT_EQ(lumo::test::MaxChannelDifference(obj.Image()->bitmap, MagickDecode(gif, 64, 200)), 0);
    EXPECT_FALSE(obj.Resource()->IsAnimated());
}

TEST(PicturePaint, PartialPicturesAreClippedToTheirReadyRows) {
    tagIMAGEHANDLE image;
    image.bitmap = QImage(10, 20, QImage::Format_RGB32);
    image.bitmap.fill(Qt::red);
    image.rowsReady = 5;
    const struct {
        bool bottomUp;
        int stretch;
        RECT dest;
        int firstRed, lastRed; // painted rows
    } cases[] = {
        {false, 0, {0, 0, 10, 20}, 0, 4},
        {true, 0, {0, 0, 10, 20}, 15, 19},
        {false, 1, {0, 0, 10, 40}, 0, 9},
        {true, 1, {0, 0, 10, 40}, 30, 39},
    };
    // Five of 20 bitmap rows are ready. Top-down they are rows 0 to 4; bottom-up they sit at the
    // lower end, 20 - 5 = 15 to 19. Stretched to a height of 40 each row becomes two, giving 0 to
    // 9 and 30 to 39.
    for (const auto& c : cases) {
        image.bottomUp = c.bottomUp;
        QImage page(10, 40, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        CDC dc(&painter, RECT{0, 0, 10, 40});
        EXPECT_EQ(PaintImageBitmap(&dc, &image, &c.dest, c.stretch, 0, 0), 1);
        // Painting is finished before the page's pixels are read back.
        painter.end();
        for (int y = 0; y < 40; ++y) {
            const bool red = y >= c.firstRed && y <= c.lastRed;
            EXPECT_EQ(page.pixel(5, y), red ? qRgb(255, 0, 0) : qRgb(255, 255, 255))
                << c.bottomUp << c.stretch << " row " << y;
        }
    }
    // With no row ready, or with no picture at all, the painter reports -1. This page is left
    // unfilled because only the return values matter.
    image.rowsReady = 0;
    QImage page(10, 10, QImage::Format_RGB32);
    QPainter painter(&page);
    CDC dc(&painter, RECT{0, 0, 10, 10});
    const RECT dest{0, 0, 10, 10};
    EXPECT_EQ(PaintImageBitmap(&dc, &image, &dest, 0, 0, 0), -1);
    EXPECT_EQ(PaintImageBitmap(&dc, nullptr, &dest, 0, 0, 0), -1);
}

TEST(PicturePaint, TheKeyColourIsLeftUnpainted) {
    tagIMAGEHANDLE image;
    image.bitmap = QImage(4, 1, QImage::Format_RGB32);
    const QRgb pixels[] = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)};
    for (int x = 0; x < 4; ++x) {
        image.bitmap.setPixel(x, 0, pixels[x]);
    }
    image.rowsReady = 1;
    const QRgb green = qRgb(0, 128, 0);
    const struct {
        // The colour to match is in the low 24 bits; the 0x02 in the top byte must not prevent a
        // match with the plain RGB pixels of the bitmap.
        COLORREF key;
        QRgb expected[4];
    } cases[] = {
        {0x02FFFFFF, {green, pixels[1], green, pixels[3]}},
        {0x02000000, {pixels[0], pixels[1], pixels[2], green}}, // palette black
    };
    for (const auto& c : cases) {
        QImage page(4, 1, QImage::Format_RGB32);
        // The page starts green, a colour the bitmap does not contain, so green afterwards means
        // that the pixel was skipped.
        page.fill(green);
        QPainter painter(&page);
        CDC dc(&painter, RECT{0, 0, 4, 1});
        const RECT dest{0, 0, 4, 1};
        // The 1 before the key asks for keyed painting; the partial-picture test passes 0 there.
        EXPECT_EQ(PaintImageBitmap(&dc, &image, &dest, 0, 1, c.key), 1);
        painter.end();
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(page.pixel(x, 0), c.expected[x]) << std::hex << c.key << " " << x;
        }
    }
}

TEST_F(PictureTest, AnimationsJoinTheTimerAndTakeTheirOwnSize) {
    // Declared first, so it outlives the image objects, and time moves only when the test advances
    // it.
    platform::TestClock clock;
    Convert("ONE.GIF", {"-size", "30x20", "xc:red"});
    // Three frames of one colour each; a loop count of 0 repeats without end, so red must come
    // again after blue.
    Convert("ANIM.GIF", {"-delay", "10", "-size", "30x20", "xc:red", "xc:lime", "xc:blue", "-loop", "0"});
    RecordingImage still;
    RecordingImage anim;
    for (RecordingImage* obj : {&still, &anim}) {
        const RECT area{5, 5, 80, 80};
        obj->SetArea(&area);
    }
    still.Use("one.gif");
    anim.Use("anim.gif");
    host.Serve();

    EXPECT_FALSE(still.Resource()->IsAnimated());
    EXPECT_EQ(still.GetArea(), (RECT{5, 5, 80, 80}));
    ASSERT_TRUE(anim.Resource()->IsAnimated());
    // The top left corner stays and the size becomes the picture's 30 x 20: 5 + 30 = 35 and 5 + 20
    // = 25. The still picture above keeps the area it was given.
    EXPECT_EQ(anim.GetArea(), (RECT{5, 5, 35, 25}));

    clock.Advance(CTimerMgr::kPeriodMs * 12);
    const QRgb red = qRgb(255, 0, 0), lime = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    // Four frames are needed to see the wrap from blue back to red.
    ASSERT_GE(anim.frames.size(), 4u);
    EXPECT_EQ(std::vector<QRgb>(anim.frames.begin(), anim.frames.begin() + 4),
              (std::vector<QRgb>{red, lime, blue, red}));
    EXPECT_TRUE(still.frames.empty());

    // The picture's end takes it out of the timer.
    Resources()->UnregistResource(anim.GetOnLineAttr()->GetOnLineResourceGUID(0), &anim, 0);
    // anim was the resource's one registered user, so the manager drops the resource with it.
    EXPECT_EQ(Resources()->SearchResource("ANIM.GIF"), nullptr);
    // Ticks after the removal: an entry left in the timer would be called here for a resource that
    // is gone.
    clock.Advance(CTimerMgr::kPeriodMs * 4);
}

TEST(BackImage, TilesStartAtTheColumnAndRowOfTheClipBox) {
    RecordingFrame frame; // outlives the back it holds
    tagIMAGEHANDLE image;
    image.bitmap = QImage(50, 50, QImage::Format_RGB32);
    // Each pixel encodes its own column and row, so a tile shifted by even one pixel is noticed.
    // The largest value, 49 * 5 = 245, still fits in a channel.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            image.bitmap.setPixel(x, y, qRgb(x * 5, y * 5, 0));
        }
    }
    image.rowsReady = 50;
    CBackObj back;
    // Slot 1 holds the back's picture. GUID, state 6 (loaded) and handle are set by hand, so no
    // download is needed.
    back.GetOnLineAttr()->SetOnLineResourceGUID(1, 9);
    back.GetOnLineAttr()->SetOnLineState(1, 6);
    back.GetOnLineAttr()->SetOnLineResourceHandle(1, reinterpret_cast<long>(&image));
    back.SetBackImgTile(1);

    QImage page(150, 150, QImage::Format_RGB32);
    page.fill(Qt::black);
    QPainter painter(&page);
    CDC dc(&painter, RECT{30, 30, 130, 130});
    back.Draw(&dc);
    painter.end();
    // The tiles line up with the page's origin, not with the clip box's corner: (75, 40) shows
    // bitmap pixel (25, 40), and (120, 129) shows (20, 29).
    for (const QPoint p : {QPoint(30, 30), QPoint(75, 40), QPoint(120, 129), QPoint(129, 60)}) {
        EXPECT_EQ(page.pixel(p), image.bitmap.pixel(p.x() % 50, p.y() % 50)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(page.pixel(140, 140), qRgb(0, 0, 0)); // outside the clip box

    // Not tiled: once over the frame's area, from its corner.
    const RECT area{0, 0, 40, 40};
    // The area is smaller than the 50 x 50 bitmap on purpose, so that clipping to it can be seen.
    frame.SetFrameArea(&area);
    frame.Show(&back);
    back.SetBackImgTile(0);
    page.fill(Qt::black);
    QPainter again(&page);
    CDC whole(&again, RECT{0, 0, 150, 150});
    back.Draw(&whole);
    again.end();
    EXPECT_EQ(page.pixel(10, 20), image.bitmap.pixel(10, 20));
    // (45, 45) lies within the bitmap but outside the 40 x 40 area, so a picture that was not
    // clipped would show here.
    EXPECT_EQ(page.pixel(45, 45), qRgb(255, 255, 255)); // the back colour beyond the frame's area
}

TEST(ImageObject, FrameWhileLoadingBorderWhenShown) {
    tagIMAGEHANDLE image;
    image.bitmap = QImage(20, 20, QImage::Format_RGB32);
    image.bitmap.fill(Qt::blue);
    image.rowsReady = 10;
    std::unique_ptr<CImageObj> obj(Make<CImageObj>(ZVML_IMAGE));
    EXPECT_TRUE(obj->IsBorder());
    EXPECT_FALSE(obj->IsResizable());
    // Without a handle in slot 0 there is no width to report, hence -1.
    EXPECT_EQ(obj->GetImageWidth(), -1);
    // The area has the bitmap's own 20 x 20 size, so nothing is scaled and page row y shows bitmap
    // row y - 10.
    const RECT area{10, 10, 30, 30};
    obj->SetArea(&area);
    obj->GetOnLineAttr()->SetOnLineResourceHandle(0, reinterpret_cast<long>(&image));
    EXPECT_EQ(obj->GetImageWidth(), 20);

    // Puts slot 0 into the given state and draws on a fresh green page, so green marks what the
    // object left alone.
    auto draw = [&](int state) {
        obj->GetOnLineAttr()->SetOnLineState(0, state);
        QImage page(40, 40, QImage::Format_RGB32);
        page.fill(Qt::green);
        QPainter painter(&page);
        CDC dc(&painter, RECT{0, 0, 40, 40});
        EXPECT_EQ(obj->Draw(&dc), 1);
        return page;
    };
    const QRgb grey = qRgb(128, 128, 128), white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    const QRgb blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);
    const QImage waiting = draw(1); // the sunken frame only
    EXPECT_EQ(waiting.pixel(10, 15), grey);
    EXPECT_EQ(waiting.pixel(29, 15), white);
    EXPECT_EQ(waiting.pixel(15, 15), green);
    const QImage loading = draw(3); // frame, the rows ready and the border
    // Page row 15 is bitmap row 5, which is ready; page row 25 is bitmap row 15, which is beyond
    // the 10 ready rows and stays green.
    EXPECT_EQ(loading.pixel(15, 15), blue);
    EXPECT_EQ(loading.pixel(15, 25), green);
    // The same pixel was grey in the waiting state: the border is drawn over the frame's edge.
    EXPECT_EQ(loading.pixel(10, 15), black);
    const QImage shown = draw(6);
    EXPECT_EQ(shown.pixel(15, 29), black);
    image.rowsReady = 20;
    EXPECT_EQ(draw(6).pixel(15, 25), blue);
    obj->SetBorder(0);
    // With the border off the picture reaches the outermost column, where black was before.
    EXPECT_EQ(draw(6).pixel(10, 15), blue);
    EXPECT_EQ(draw(7).pixel(10, 15), grey); // failed: the frame and no picture
    EXPECT_EQ(draw(7).pixel(15, 15), green);
}

TEST_F(PictureTest, DamagedOrHugePicturesFail) {
    const fs::path jpeg = Make("CUT.JPG", {"-quality", "92"});
    std::ifstream in(jpeg, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    // Registers the name again with only the first half of the bytes, so the data ends in the
    // middle of the picture.
    host.AddFixture("CUT.JPG", whole.substr(0, whole.size() / 2));
    // A GIF header and image of 9000 x 10 pixels.
    const std::string huge = std::string("GIF89a\x28\x23\x0A\x00\x00\x00\x00", 13) +
                             std::string("\x2C\0\0\0\0\x28\x23\x0A\x00\x00\x08\x02\x00\x3B", 15);
    host.AddFixture("HUGE.GIF", huge);
    // The signature is right and the rest is not, so the failure has to come from decoding rather
    // than from an unknown format.
    host.AddFixture("JUNK.GIF", "GIF89a" + std::string(100, '\x7F'));
    host.AddFixture("JUNK.BMP", "BM" + std::string(100, '\x7F'));
    for (const char* name : {"CUT.JPG", "HUGE.GIF", "JUNK.GIF", "JUNK.BMP"}) {
        RecordingImage obj;
        obj.Use(name);
        host.Serve();
        EXPECT_EQ(obj.notices.back().value, 7) << name;
        // A picture that failed must not stay behind in the folder of pictures.
        EXPECT_FALSE(fs::exists(host.pictures / name)) << name;
    }
    // The cache's copy of a picture loads whole; one that does not load fails.
    Make("WHOLE.BMP", {});
    RecordingImage bmp;
    bmp.Use("whole.bmp");
    host.Serve();
    EXPECT_EQ(bmp.notices.back().value, 6);
    EXPECT_EQ(bmp.Image()->rowsReady, 200);
}

TEST_F(PictureTest, ZeroDelaysAndFramesOutsideTheScreen) {
    platform::TestClock clock;
    // The second frame lies mostly beyond the 30 x 20 screen; neither frame has a delay.
    Convert("ZERO.GIF", {"-delay", "0", "-size", "30x20", "xc:red", "(", "-size", "20x20", "xc:blue", "-set",
                         "page", "30x20+25+15", ")", "-loop", "0"});
    RecordingImage obj;
    obj.Use("zero.gif");
    host.Serve();
    ASSERT_TRUE(obj.Resource()->IsAnimated());
    EXPECT_EQ(obj.Image()->Width(), 30); // clipped to the screen
    EXPECT_EQ(obj.Image()->Height(), 20);
    clock.Advance(CTimerMgr::kPeriodMs * 8);
    // A frame at most every other tick, however short its delay.
    EXPECT_GE(obj.frames.size(), 3u);
    // Eight ticks at one frame per two ticks give four at most; three are accepted as well, since
    // the first step need not fall on the first pair of ticks.
    EXPECT_LE(obj.frames.size(), 4u);
    bool blueCorner = false;
    // Advances one tick at a time because the two frames alternate and either may be showing now.
    // Pixel (27, 17) lies in the visible corner, columns 25 to 29 and rows 15 to 19.
    for (int tick = 0; tick < 6 && !blueCorner; ++tick) {
        clock.Advance(CTimerMgr::kPeriodMs);
        blueCorner = obj.Image()->Picture().pixel(27, 17) == qRgb(0, 0, 255);
    }
    EXPECT_TRUE(blueCorner); // the part of the second frame inside the screen
}

// The writer's page of curves and texts, with a picture half loaded and an animation's frame.
TEST_F(PictureTest, ScreenshotOfTextsCurvesAndPictures) {
    platform::TestClock clock;
    Convert("SHOT.GIF", {"-delay", "10", "-size", "40x30", "xc:orange", "xc:purple", "-loop", "0"});
    auto* anim = new RecordingImage; // the page below owns it
    anim->Use("shot.gif");
    host.Serve();
    clock.Advance(CTimerMgr::kPeriodMs);
    // Stops here if no frame came, because frames[0] is read at the end.
    ASSERT_FALSE(anim->frames.empty());

    CPageObj page;
    ASSERT_TRUE(LoadRecord(&page, ZvsFixture("page_texts.zvs")));
    const RECT animArea{250, 180, 290, 210};
    anim->SetArea(&animArea);
    page.AddObj(anim);
    page.WindowProc(WM_OBJ_INITSCRIPT, 0, 0);

    // The slot stores just the address, so this handle has to stay alive until the page is drawn.
    tagIMAGEHANDLE half;
    half.bitmap = lumo::test::NoisyPicture(50, 50);
    half.rowsReady = 25;
    // Object 10 of the loaded record must be an image object; for another type the cast gives null
    // and the test stops.
    auto* picture = dynamic_cast<CImageObj*>(page.SearchObj(WORD{10}));
    ASSERT_NE(picture, nullptr);
    picture->GetOnLineAttr()->SetOnLineState(0, 3);
    picture->GetOnLineAttr()->SetOnLineResourceHandle(0, reinterpret_cast<long>(&half));

    QImage shot(320, 240, QImage::Format_RGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    CDC dc(&painter, RECT{0, 0, 320, 240});
    page.Draw(&dc);
    painter.end();
    EXPECT_TRUE(shot.save(
        QString::fromStdString(lumo::test::ScreenshotDir() + "/zvscore_texts_curves_pictures.png")));
    // The picture's corner is at (10, 180), so page row 190 is bitmap row 10, within the 25 ready
    // rows, and page row 220 would be row 40.
    EXPECT_EQ(shot.pixel(35, 190), half.bitmap.pixel(25, 10)); // the rows that are ready...
    EXPECT_EQ(shot.pixel(35, 220), qRgb(255, 255, 255));       // ...and none below them
    EXPECT_EQ(shot.pixel(270, 195), anim->frames[0]);          // the animation's frame
}

} // namespace
