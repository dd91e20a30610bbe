// ad_ctrl_test.cpp: the advertisement control as the frame meets it: AD.so registered and created by
// class id in a recording host, driven through its dispatch ids on the fake clock. Text nodes and
// host text blocks by the rows their lines ink, picture rotation over a small cache, a requested
// JPEG painted while its parts arrive, and the owner slot of the host's lock.
#include "animimage/tests/gif_writer.h"
#include "controls/ad/ad_interface.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/core/clock.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;
using lumo::test::ServiceControlHost;

constexpr UINT kAdControlId = 32934;
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 160, 0);

// The three values are positional: the link is what a click reports in goNames, the content is the
// text or the picture's file name, and the date is compared with the cached one. An empty date
// accepts any cached copy with a full date file.
CAdItem Ad(std::string link, std::string content, std::string date = "") {
    CAdItem item;
    item.m_strValue1 = std::move(link);
    item.m_strValue2 = std::move(content);
    item.m_strValue3 = std::move(date);
    return item;
}

// The caller owns the node; Start hands the control only its address. The interval is in seconds:
// 5 here is matched by clock.Advance(5000) in the rotation test.
std::unique_ptr<CMenuItem> Node(const std::string& mode, int count, int interval, std::vector<CAdItem> ads) {
    auto node = std::make_unique<CMenuItem>();
    node->m_strAdMode = mode;
    node->m_nAdCount = count;
    node->m_nAdValue = interval;
    node->m_arrAds = std::move(ads);
    return node;
}

bool Inked(const QImage& image, int y) {
    for (int x = 0; x < image.width(); ++x) {
        // Text is antialiased, so only pixels darker than mid grey count; faint edges do not
        // stretch the span.
        if (qGray(image.pixel(x, y)) < 128) {
            return true;
        }
    }
    return false;
}

// The rows [first, last] that hold dark pixels, or (-1, -1).
std::pair<int, int> InkSpan(const QImage& image, int top, int bottom) {
    int first = -1;
    int last = -1;
    for (int y = top; y < bottom; ++y) {
        if (Inked(image, y)) {
            // The first inked row is kept and the last one moves on, so blank rows between two
            // lines of text stay inside the span.
            first = first < 0 ? y : first;
            last = y;
        }
    }
    return {first, last};
}

// A baseline JPEG of noise, large enough to arrive in many parts.
QByteArray NoiseJpeg(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A fixed seed gives the same picture in each run, and the unsigned arithmetic wraps by
    // definition. Noise compresses badly, which together with quality 100 keeps the file large.
    unsigned noise = 777;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1103515245 + 12345;
            // Green and blue stay at 127 or below, so no pixel comes near the white background.
            // The arrival test relies on this to tell painted rows from empty ones.
            image.setPixel(x, y, qRgb(40 + y, (noise >> 16) & 0x7F, (noise >> 8) & 0x7F));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    writer.write(image);
    return bytes;
}

class AdCtrlTest : public comtest::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(comtest::ModulePath("AD")), S_OK);
        std::filesystem::create_directories(ImageOn());
        std::filesystem::create_directories(cache.path() / "TIME");
        // The profile entries must stand before Create, because the control asks for both folders
        // while it is being created.
        host.profile[{"Path", "ImageOnDir"}] = ImageOn().string();
        host.profile[{"Path", "TimeDir"}] = (cache.path() / "TIME").string();
        ASSERT_EQ(host.Create(CLSID_AdCtrl, QRect(0, 0, 400, 60)), S_OK);
    }
    void TearDown() override {
        // Some tests destroy the control themselves, so this may be the second Destroy and must be
        // harmless then.
        host.Destroy();
        ModuleTest::TearDown();
    }

    std::filesystem::path ImageOn() const { return cache.path() / "IMAGEON"; }
    // A one-colour picture of 100 x 20 in the cache, current for the date given.
    void Cache(const std::string& name, QRgb colour, const std::string& date) {
        QImage image(100, 20, QImage::Format_RGB32);
        image.fill(colour);
        // A failed assertion in this helper leaves only the helper; the test that called it runs
        // on.
        ASSERT_TRUE(image.save(QString::fromStdString((ImageOn() / name).string()), "BMP"));
        const std::string stem = name.substr(0, name.rfind('.'));
        // The date file gets a lower-case extension while the lookup asks for ".TIM", so each
        // cached picture also depends on the search without regard to case. An empty date leaves a
        // date file too short to be current.
        cache.Write("TIME/" + stem + ".tim", date);
    }

    QImage Shot() { return host.Control()->grab().toImage(); }
    // The centre of the 400 x 60 control, which any centred picture covers. The mask drops the
    // alpha byte, so white compares as 0xFFFFFF.
    QRgb Middle() { return Shot().pixel(200, 30) & 0xFFFFFF; }

    void Start(const CMenuItem& node) { host.Call(dispidAdStart, reinterpret_cast<LPARAM>(&node)); }
    void HostEvent(char letter) {
        // Each argument is given the exact type that RecvMsg declares. The lParam is an arbitrary
        // mark, looked for again when the control passes a message back to the host.
        host.Call(dispidAdRecvMsg, LONG{kAdHostEvent}, WPARAM(letter), LPARAM{0x12340000}, short{0});
    }
    void PicturePart(char kind, const std::filesystem::path& path, qsizetype size) {
        // The record has to be in the ring before the message is sent, since the message only says
        // that data waits. The record ends in a NUL, as the parser reads up to the first one.
        host.serviceRing.Push(std::string(1, kind) + "|" + path.string() + "|" + std::to_string(size) + "|" +
                              '\0');
        host.Call(dispidAdRecvMsg, LONG{kAdSvcData}, WPARAM{'b'}, LPARAM{0}, short{0});
    }
    void Click() {
        // The point (5, 5) lies outside the centred small pictures, so a click that works here
        // shows that the whole control is the link. Only a press is sent; no release is needed.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(host.Control(), &press);
    }
    Qt::CursorShape Cursor() { return host.Control()->cursor().shape(); }
    size_t Count(DISPID id) const { return host.EventsOf(id).size(); }

    // Members are destroyed in reverse order, so the host goes first, while the folder and the
    // clock still exist.
    platform::TestClock clock;
    TempFolder cache;
    ServiceControlHost host{kAdControlId};
};

TEST_F(AdCtrlTest, CreationReadsItsFoldersAndTheSpeechSetting) {
    std::vector<std::string> keys;
    for (const auto& event : host.EventsOf(lumo::test::kEventGetProfileString)) {
        LPARAM key = 0;
        event.args[1].Get(&key);
        keys.emplace_back(reinterpret_cast<const char*>(key));
    }
    // The comparison covers the order as well as the set: the two folders are read before the
    // speech setting, and nothing else is read at creation.
    EXPECT_EQ(keys, (std::vector<std::string>{"ImageOnDir", "TimeDir", "UseTTS"}));
    EXPECT_EQ(host.Control()->focusPolicy(), Qt::NoFocus);
    // The speech setting on loads the engine, off lets it go again; neither fails.
    host.profile[{"TTS", "UseTTS"}] = "1";
    host.Call(dispidNotifyTTS);
    EXPECT_EQ(host.lastResult, S_OK);
    host.profile[{"TTS", "UseTTS"}] = "0M";
    host.Call(dispidNotifyTTS);
    EXPECT_EQ(host.lastResult, S_OK);
}

TEST_F(AdCtrlTest, TextLinesStandCentredAroundTheMiddleOrFromTheTop) {
    const struct {
        std::string text;
        std::pair<int, int> within; // rows that may be inked
    } cases[] = {
        {"one line", {23, 36}},
        {"first\r\nsecond", {16, 43}},
        {"a\nb\nc", {0, 41}},
    };
    // The bands follow from AdLineRect with a height of 60 and lines of 14. One line starts at (60
    // - 14) / 2 = 23 and ends at row 36. Two start at 30 - 14 = 16 and at 30, ending at row 43.
    // Three fill rows 0 to 41.
    for (const auto& c : cases) {
        const auto node = Node("0", 1, 0, {Ad("GOX", c.text)});
        Start(*node);
        const auto [first, last] = InkSpan(Shot(), 0, 60);
        EXPECT_GE(first, c.within.first) << c.text;
        EXPECT_LE(last, c.within.second) << c.text;
        EXPECT_NE(first, -1) << c.text;
    }
    // Three lines: each line's row band holds ink.
    const QImage shot = Shot();
    for (int line = 0; line < 3; ++line) {
        EXPECT_NE(InkSpan(shot, line * 14, line * 14 + 14).first, -1) << line;
    }
    // Nothing is drawn below the third line, whose last row is 41.
    EXPECT_EQ(InkSpan(shot, 42, 60).first, -1);
    shot.save(QString::fromStdString(lumo::test::ScreenshotDir() + "/ad_text.png"));
}

TEST_F(AdCtrlTest, AClickOnALinkedEntryGoesThereUntilReset) {
    const auto node = Node("0", 1, 0, {Ad("GOX", "text")});
    Start(*node);
    EXPECT_EQ(Cursor(), Qt::PointingHandCursor);
    Click();
    EXPECT_EQ(host.goNames, (std::vector<std::string>{"GOX"}));
    const QImage before = Shot();

    host.Call(dispidAdReset);
    // Reset takes away the hand cursor and the click but leaves the picture of the text standing,
    // which the comparison with the earlier shot proves.
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    Click();
    EXPECT_EQ(host.goNames.size(), 1u);
    EXPECT_EQ(Shot(), before);

    // A start whose first entry has no content changes nothing shown but ends the pause.
    const auto empty = Node("1", 1, 0, {Ad("GOY", "")});
    Start(*empty);
    EXPECT_EQ(Shot(), before);
    Click();
    EXPECT_EQ(host.goNames.back(), "GOY");
}

// Of the four records, "short" and "third" have 5 characters and add nothing. The other two give
// three lines, since the blank line inside the first block is skipped.
TEST_F(AdCtrlTest, HostTextBlocksAddTheirLinesAndShortRecordsAreDropped) {
    host.advertiseRing.Push("short\0"s);
    host.advertiseRing.Push("first line\r\n\r\nsecond line\0"s);
    host.advertiseRing.Push("third\0"s);
    host.advertiseRing.Push("fourth line\0"s);
    HostEvent('R');
    EXPECT_TRUE(host.advertiseRing.Bytes().empty());
    // One update is reported for each record, the dropped ones included; otherwise they would stay
    // in the ring and block what follows.
    EXPECT_EQ(Count(lumo::test::kEventUpdateAdvertiseData), 4u);
    const QImage shot = Shot();
    for (int line = 0; line < 3; ++line) {
        EXPECT_NE(InkSpan(shot, line * 14, line * 14 + 14).first, -1) << line;
    }
    // A fourth line would put ink in rows 42 to 55.
    EXPECT_EQ(InkSpan(shot, 42, 60).first, -1) << "'third' is not longer than 6 characters";

    // 'T' is ignored; other letters go back to the host.
    HostEvent('T');
    HostEvent('X');
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].target, 2);
    EXPECT_EQ(host.sent[0].msg, kAdHostEvent);
    EXPECT_EQ(host.sent[0].wParam, WPARAM{'X'});
    EXPECT_EQ(host.sent[0].lParam, 0x12340000);

    // CP949 cut in the middle of a character: the line shows what it can.
    host.advertiseRing.Push("cut mid \xB0\0"s);
    HostEvent('R');
    const auto [first, last] = InkSpan(Shot(), 0, 60);
    // The new block replaces the three earlier lines, so its single line stands centred in rows 23
    // to 36.
    EXPECT_GE(first, 23);
    EXPECT_LE(last, 36);
}

TEST_F(AdCtrlTest, ASecondTextBlockDuringThePumpWaitsAndDestructionEndsIt) {
    host.advertiseRing.Push("first block\0"s);
    // The zero timer fires when the control pumps events inside the HostEvent below, so the second
    // message arrives nested in the handling of the first.
    QTimer::singleShot(0, [this] {
        host.advertiseRing.Push("second block\0"s);
        HostEvent('R');
    });
    HostEvent('R');
    EXPECT_TRUE(host.advertiseRing.Bytes().empty());
    const QImage shot = Shot();
    // Both blocks end up shown as two lines, in rows 16 to 29 and 30 to 43: the nested one was
    // neither lost nor allowed to replace the first.
    EXPECT_NE(InkSpan(shot, 16, 30).first, -1);
    EXPECT_NE(InkSpan(shot, 30, 44).first, -1);

    host.advertiseRing.Push("never read\0"s);
    QTimer::singleShot(0, [this] { host.Destroy(); });
    HostEvent('R');
    EXPECT_EQ(host.Control(), nullptr);
    // The control is destroyed during the pump, before it has read the record. The untouched ring
    // shows that the outer call stopped instead of going on with a control that is gone.
    EXPECT_EQ(host.advertiseRing.Bytes(), "never read\0"s);
}

TEST_F(AdCtrlTest, PicturesRotateOnTheClockAndAMissingOneIsRequested) {
    Cache("red.bmp", kRed, "0101010000");
    Cache("BLUE.BMP", kBlue, "9901010000");
    const auto node = Node("R", 3, 5,
                           {Ad("G0", "red.bmp", "0101010000"), Ad("G1", "missing.bmp", "0101010000"),
                            Ad("G2", "blue.bmp", "9801010000")});
    Start(*node);
    // The first start shows entry 1, which is missing: nothing shown, nothing asked yet.
    EXPECT_EQ(Middle(), 0xFFFFFFu);
    EXPECT_TRUE(host.requests.empty());

    clock.Advance(5000);
    // The second tick position is entry 2. Its file is "BLUE.BMP" and its date of 1999 is later
    // than the wanted 1998, so it is shown without a request.
    EXPECT_EQ(Middle(), kBlue & 0xFFFFFF);
    // The picture's left edge is (400 - 100) / 2 = 150, so column 149 is the last one of
    // background.
    EXPECT_EQ(Shot().pixel(149, 30) & 0xFFFFFF, 0xFFFFFFu) << "100 x 20 centred in 400 x 60";
    clock.Advance(5000);
    EXPECT_EQ(Middle(), kRed & 0xFFFFFF);
    Click();
    EXPECT_EQ(host.goNames, (std::vector<std::string>{"G0"}));
    Shot().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/ad_picture.png"));

    // After entries 2 and 0 the rotation is back at entry 1, and this time the missing picture is
    // asked for, under the host's lock.
    clock.Advance(5000);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].letter, 'b');
    EXPECT_EQ(host.requests[0].text, "missing.bmp");
    EXPECT_TRUE(host.LockHeld(0));
    EXPECT_EQ(Count(lumo::test::kEventAdImageStart), 1u);

    // The held lock stops the rotation for good; the unanswered request gives its lock back.
    clock.Advance(20000);
    EXPECT_EQ(host.requests.size(), 1u);
    // Together with the 20 seconds above, a full minute has passed since the request, by which
    // time the lock must be free and the end event sent.
    clock.Advance(40000);
    EXPECT_FALSE(host.AnyLockHeld());
    EXPECT_EQ(Count(lumo::test::kEventAdImageEnd), 1u);
    clock.Advance(20000);
    EXPECT_EQ(host.requests.size(), 1u);

    // The next start rotates again, from the entry after the last start's.
    Start(*node);
    EXPECT_EQ(Middle(), kBlue & 0xFFFFFF);
}

TEST_F(AdCtrlTest, TerminalModeAtATickStopsTheRotationUntilTheNextStart) {
    Cache("red.bmp", kRed, "0101010000");
    Cache("blue.bmp", kBlue, "0101010000");
    const auto node = Node("R", 2, 3, {Ad("G0", "red.bmp"), Ad("G1", "blue.bmp")});
    Start(*node);
    EXPECT_EQ(Middle(), kBlue & 0xFFFFFF);
    host.terminalMode = true;
    // The mode is looked at when the tick comes, not when it changes. Switching it off afterwards
    // does not help: three more intervals pass without a change.
    clock.Advance(3000);
    host.terminalMode = false;
    clock.Advance(9000);
    EXPECT_EQ(Middle(), kBlue & 0xFFFFFF);
    Start(*node);
    // The last start showed entry 1 of 2, so this one wraps to entry 0, and the timer runs again
    // from here.
    EXPECT_EQ(Middle(), kRed & 0xFFFFFF);
    clock.Advance(3000);
    EXPECT_EQ(Middle(), kBlue & 0xFFFFFF);
}

TEST_F(AdCtrlTest, IntervalZeroShowsTheNextEntryAtEachStartWithoutATimer) {
    Cache("red.bmp", kRed, "0101010000");
    Cache("green.bmp", kGreen, "0101010000");
    Cache("blue.bmp", kBlue, "0101010000");
    const auto node = Node("R", 3, 0, {Ad("G0", "red.bmp"), Ad("G1", "green.bmp"), Ad("G2", "blue.bmp")});
    // The starts show entries 1, 2, 0 and 1. The minute after each would reveal a timer left
    // running.
    for (const QRgb colour : {kGreen, kBlue, kRed, kGreen}) {
        Start(*node);
        EXPECT_EQ(Middle(), colour & 0xFFFFFF);
        clock.Advance(60000);
        EXPECT_EQ(Middle(), colour & 0xFFFFFF);
    }
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(AdCtrlTest, ARequestedJpegPaintsAsItsPartsArriveAndIsCachedAfterwards) {
    // Unlike the rotating node, whose first start asks for nothing, this one requests its missing
    // picture at once.
    const auto node = Node("1", 1, 0, {Ad("G0", "live.jpg", "0612010000")});
    Start(*node);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].text, "live.jpg");
    EXPECT_TRUE(host.LockHeld(0));

    const QByteArray jpeg = NoiseJpeg(QSize(200, 56));
    ASSERT_GT(jpeg.size(), 6 * 2048);
    const std::filesystem::path file = ImageOn() / "live.jpg";
    // The empty file has to exist when the first part is announced; the parts are appended to it
    // afterwards.
    std::ofstream(file, std::ios::binary).flush();
    PicturePart('A', file, jpeg.size());
    std::vector<int> lowest;
    // The strict comparison leaves between 1 and 2048 bytes over, so the last part sent below is
    // not empty.
    for (qsizetype at = 0; at + 2048 < jpeg.size(); at += 2048) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the control is told of them.
        std::ofstream(file, std::ios::binary | std::ios::app).write(jpeg.constData() + at, 2048);
        PicturePart('C', file, jpeg.size());
        const QImage shot = Shot();
        int low = -1;
        for (int y = 0; y < 60; ++y) {
            // Column 200 runs through the picture, which fills rows 2 to 57. The last row that is
            // not white tells how far the decoding has come.
            if ((shot.pixel(200, y) & 0xFFFFFF) != 0xFFFFFF) {
                low = y;
            }
        }
        lowest.push_back(low);
    }
    // Painted rows must not disappear again as further parts arrive.
    EXPECT_TRUE(std::is_sorted(lowest.begin(), lowest.end()));
    EXPECT_GT(std::count_if(lowest.begin(), lowest.end(), [](int y) { return y > 2 && y < 57; }), 0)
        << "some rows showed before the last part";
    EXPECT_TRUE(host.LockHeld(0));

    // The file's own size says how much was sent, so the final write continues exactly there.
    const qsizetype done = static_cast<qsizetype>(std::filesystem::file_size(file));
    std::ofstream(file, std::ios::binary | std::ios::app).write(jpeg.constData() + done, jpeg.size() - done);
    PicturePart('B', file, jpeg.size());
    EXPECT_TRUE(host.serviceRing.Bytes().empty());
    EXPECT_FALSE(host.AnyLockHeld());
    EXPECT_EQ(Count(lumo::test::kEventAdImageEnd), 1u);
    const QImage whole = Shot();
    const QImage decoded = QImage::fromData(jpeg).convertToFormat(QImage::Format_RGB32);
    // A 200 x 56 picture in 400 x 60 starts at (100, 2), so its last pixel (199, 55) stands at
    // (299, 57). Both sides decode the same bytes, which allows an exact comparison.
    EXPECT_EQ(whole.pixel(100, 2), decoded.pixel(0, 0));
    EXPECT_EQ(whole.pixel(299, 57), decoded.pixel(199, 55));
    EXPECT_EQ(whole.pixel(99, 30) & 0xFFFFFF, 0xFFFFFFu);

    // The driver wrote the date file; the next start shows the cached copy without asking.
    cache.Write("TIME/live.tim", "0612010000");
    Start(*node);
    EXPECT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(Shot().pixel(150, 30), decoded.pixel(50, 28));
}

TEST_F(AdCtrlTest, BadPictureRecordsAreReleasedAndIgnored) {
    const auto node = Node("1", 1, 0, {Ad("G0", "live.jpg", "0612010000")});
    Start(*node);
    // This is a real JPEG outside the picture folder. Drawn at 20 x 20 it would cover the centre
    // pixel checked below.
    cache.Write("elsewhere/live.jpg", NoiseJpeg(QSize(20, 20)).toStdString());
    // The records have, in turn, four separators, two separators, a path in another folder, a path
    // that climbs out, and a path of 300 bytes. The last three are of kind 'B', so accepting one
    // would end the request and free the lock.
    for (const std::string& record :
         {"A|" + (ImageOn() / "live.jpg").string() + "|12|x|", "A|" + (ImageOn() / "live.jpg").string() + "|",
          "B|" + (cache.path() / "elsewhere/live.jpg").string() + "|400|",
          "B|" + ImageOn().string() + "/../elsewhere/live.jpg|400|", "B|" + std::string(300, '/') + "|1|"}) {
        host.serviceRing.Push(record + '\0');
        host.Call(dispidAdRecvMsg, LONG{kAdSvcData}, WPARAM{'b'}, LPARAM{0}, short{0});
        // A refused record must still leave the ring, or it would stand in front of the next one.
        EXPECT_TRUE(host.serviceRing.Bytes().empty()) << record;
    }
    EXPECT_TRUE(host.LockHeld(0));
    EXPECT_EQ(Count(lumo::test::kEventAdImageEnd), 0u);
    EXPECT_EQ(Middle(), 0xFFFFFFu);

    // A last part whose file never opened still gives the lock back.
    PicturePart('B', ImageOn() / "live.jpg", 12);
    EXPECT_FALSE(host.AnyLockHeld());
}

TEST_F(AdCtrlTest, DestructionGivesBackTheLockOfAnOpenRequest) {
    const auto node = Node("1", 1, 0, {Ad("G0", "live.jpg")});
    Start(*node);
    EXPECT_TRUE(host.LockHeld(0));
    // The request is still unanswered here. Destruction has to free the lock and send the end
    // event, as no later part will do it.
    host.Destroy();
    EXPECT_FALSE(host.AnyLockHeld());
    EXPECT_EQ(Count(lumo::test::kEventAdImageEnd), 1u);
}

TEST_F(AdCtrlTest, ShowStockAdvShowsOnlyNamesInThePictureFolder) {
    Cache("red.bmp", kRed, "");
    // The file lies beside the picture folder, where "../secret.bmp" would find it if names were
    // joined to the folder unchecked.
    cache.Write("secret.bmp");
    for (const std::string& name : {"../secret.bmp"s, "IMAGEON/red.bmp"s, "c:red.bmp"s, "absent.bmp"s, ""s}) {
        host.Call(dispidShowStockAdv, name);
        EXPECT_EQ(Middle(), 0xFFFFFFu) << name;
    }
    // The date file of this picture is empty, which CheckAdDate would call stale, yet the picture
    // is shown: this call does not depend on the date.
    host.Call(dispidShowStockAdv, "RED.BMP"s);
    EXPECT_EQ(Middle(), kRed & 0xFFFFFF);
    // A "picture" that is not one shows nothing where the last one was.
    cache.Write("IMAGEON/fake.gif", "GIF89a but nothing more");
    host.Call(dispidShowStockAdv, "fake.gif"s);
    EXPECT_EQ(Middle(), 0xFFFFFFu);
    // A name that is not found shows nothing and is not requested, unlike a missing entry of a
    // node.
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(AdCtrlTest, AMultiFramePicturePlaysInTheFittedRectangle) {
    animimage::test::GifSpec spec;
    spec.screen = QSize(40, 20);
    spec.frames = {{QRect(0, 0, 40, 20), 1, 10, 1}, {QRect(0, 0, 40, 20), 2, 10, 1}};
    cache.Write("IMAGEON/loginadv.gif", animimage::test::WriteGif(spec).toStdString());
    host.Call(dispidShowStockAdv, "loginadv.gif"s);
    EXPECT_EQ(Middle(), kRed & 0xFFFFFF);
    // At 40 x 20 the picture starts at (180, 20), so column 179 is still background.
    EXPECT_EQ(Shot().pixel(179, 30) & 0xFFFFFF, 0xFFFFFFu);
    clock.Advance(250);
    EXPECT_EQ(Middle(), kBlue & 0xFFFFFF);
    // The first pixel of the rectangle has changed too, so the second frame is drawn in the same
    // place as the first.
    EXPECT_EQ(Shot().pixel(180, 20) & 0xFFFFFF, kBlue & 0xFFFFFF);
}

} // namespace
