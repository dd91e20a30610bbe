// notice_ctrl_test.cpp: the start page (the real BOARDKIT.OCX) and its moving text window in the
// recording service host, offscreen: the notice record on the page (lines, categories, counts,
// tabs), the page drawn again only on change, the lines moving and blinking on the test clock, clicks with
// their anchors and Go names, the category box's requests, tips in 'K' pieces, the annual event once per
// date, and records and profiles that lie.
#include "controls/boardkit/notice/animated_text.h"
#include "controls/boardkit/notice/noticectrl.h"
#include "controls/boardkit/tests/listbase_fixture.h"
#include "libs/animimage/tests/gif_writer.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/tipdlg.h"
#include "platform/core/clock.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace {

namespace fs = std::filesystem;
using listtest::Rec;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These texts are spelled as CP949 bytes, so item texts are converted with ToCp949 before they are
// compared. A hex escape swallows every hex digit after it, so a letter from a to f directly
// behind one would need a split literal.
const std::string kAll = "[\xC0\xFC\xC3\xBC \xBA\xB8\xB1\xE2]";
const std::string kMailStatus = "Veskaro \xC6\xED\xC1\xF6 \xC0\xD0\xB1\xE2\xB7\xCE "
                                "\xC0\xCC\xB5\xBF\xC7\xD5\xB4\xCF\xB4\xD9";

// The host that keeps the anchors the page sets (their texts live only during the event).
class AnchorHost : public lumo::test::ServiceControlHost {
public:
    using ServiceControlHost::ServiceControlHost;
    // The first argument carries the address of the text as a number. The text is copied before
    // the event returns, and a missing, unreadable or null address is passed over. The base class
    // gets the event in any case, so its own records stay complete.
    HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) override {
        long address = 0;
        if (id == ServiceEvent::EventSetAnchor && !args.empty() && args[0].Get(&address) == S_OK && address) {
            anchors.emplace_back(reinterpret_cast<const char*>(address));
        }
        return ServiceControlHost::OnControlEvent(controlId, id, args);
    }
    // In order of arrival and not cleared between clicks, so a test compares the whole list.
    std::vector<std::string> anchors;
};

void WriteGif(const fs::path& path, QSize size, int frames) {
    animimage::test::GifSpec spec;
    spec.screen = size;
    for (int i = 0; i < frames; ++i) {
        // Each frame covers the whole picture, and 1 + i % 3 gives neighbouring frames different
        // values.
        spec.frames.push_back({QRect(QPoint(0, 0), size), 1 + i % 3, 5, 1});
    }
    const QByteArray bytes = animimage::test::WriteGif(spec);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // page can read it.
    std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
}

// A wave file of a few silent samples.
void WriteWave(const fs::path& path) {
    std::string wave = "RIFF";
    // Wave numbers are stored with the low byte first: put(16, 4) writes 10 00 00 00 in hex.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wave += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header and 8 samples, 44 in all. A change in the number of samples must also reach the data
    // size below.
    put(36 + 8, 4);
    wave += "WAVEfmt ";
    put(16, 4);
    // PCM, one channel, 8000 samples a second, hence 8000 bytes a second, 1 byte per sample frame
    // and 8 bits per sample.
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(8000, 4);
    put(1, 2);
    put(8, 2);
    wave += "data";
    put(8, 4);
    // Eight-bit samples are unsigned, so silence is 0x80 and not 0.
    wave += std::string(8, '\x80');
    std::ofstream(path, std::ios::binary) << wave;
}

// JPEG is lossy, so a test that reads the colour back must allow a range.
void WriteJpeg(const fs::path& path, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromStdString(path.string()), "JPG");
}

// The start notice record: fields 0 to 13 and then the tabs and the annual event.
std::vector<std::string> Record(const std::string& welcome, const std::string& schedule,
                                const std::string& mail, const std::string& internet,
                                std::vector<std::string> rest = {}) {
    std::vector<std::string> fields{
        "D", welcome, schedule, "news,event\ngames", "",         mail,    "", internet,
        "",  "",      "1",      "new mail",          "web mail", "NOTICE"};
    // The first extra field lands at 14, the tab count; tabs or the annual count follow from 15.
    fields.insert(fields.end(), rest.begin(), rest.end());
    return fields;
}

// Lays out pictures, sounds, a Go entry file and the profile in a temporary folder, but creates no
// page. A test that needs other profile values sets them after SetUp() and before OpenPage().
class NoticeTest : public listtest::ListBaseTest {
protected:
    std::string ModulePath() const override { return lumo::test::StagedModule("BOARDKIT.OCX"); }
    boardkit::ListClass Class() const override { return boardkit::ListClass::Notice; }

    void SetUp() override {
        ListBaseTest::SetUp();
        // Replaces the host of the base fixture; the cast in Host() depends on it.
        host_ = std::make_unique<AnchorHost>(kServiceControlId);
        host_->resize(640, 400);
        images_ = temp_.path() / "IMAGE";
        voice_ = temp_.path() / "VOICE";
        const fs::path exe = temp_.path() / "BIN";
        for (const fs::path& folder : {images_, voice_, exe}) {
            fs::create_directories(folder);
        }
        WriteGif(images_ / "NTITLE1.GIF", QSize(190, 58), 2);
        WriteGif(images_ / "NTITLE2.GIF", QSize(395, 44), 1);
        WriteGif(images_ / "MAIL.GIF", QSize(20, 20), 3);
        WriteGif(images_ / "EMAIL.GIF", QSize(20, 20), 3);
        WriteJpeg(images_ / "CLOSE_NW.JPG", QSize(34, 34), Qt::blue);
        // The two close pictures differ in size and colour, so a test can tell whether the group's
        // own one was chosen.
        WriteJpeg(images_ / "ACLOSE_NW.JPG", QSize(40, 30), Qt::red);
        // The name is the profile's group "A" put in front of its "GoEntry.ini". These entries
        // supply the anchor and Go names that the mail clicks expect.
        std::ofstream(exe / "AGoEntry.ini")
            << "[GoEntry]\r\nMAIL=MAIL.ANCHOR\r\nRMAIL=RMAIL.GO\r\nIRMAIL=IR.MAIL.GO\r\n";
        WriteWave(voice_ / "tada.wav");
        auto& profile = host_->profile;
        profile[{"Path", "TempDir"}] = temp_.path().string();
        profile[{"Path", "ImageDir"}] = images_.string();
        profile[{"Path", "VoiceDir"}] = voice_.string();
        profile[{"Path", "ExeDir"}] = exe.string();
        profile[{"GoEntry", "GoEntryFileName"}] = "GoEntry.ini";
        profile[{"GoEntry", "UserGroupType"}] = "A";
        profile[{"Prompt Voice", "Use"}] = "1";
        profile[{"Prompt Voice", "Mail Wave File"}] = (voice_ / "mail.wav").string();
        WriteWave(voice_ / "mail.wav");
    }

    AnchorHost& Host() const { return static_cast<AnchorHost&>(*host_); }
    // Usable only once OpenPage() has created the control.
    CNoticeCtrl* Page() const { return static_cast<CNoticeCtrl*>(host_->Control()); }

    // Creates the page as the service-window library does, hands it the record and opens its list.
    void OpenPage(const std::vector<std::string>& fields) {
        // Qt reports a child of a hidden window as not visible, so the checks on isVisible() need
        // the host shown.
        host_->show();
        // A failed ASSERT here ends only this helper; the calling test runs on.
        ASSERT_EQ(host_->Create(boardkit::ClassOf(Class()).clsid, QRect(0, 0, 640, 400)), S_OK);
        std::array<Variant, 1> item{Variant(reinterpret_cast<LPARAM>(&node_))};
        ASSERT_EQ(host_->Site().Invoke(ListMethod::pMenuItem, DISPATCH_PROPERTYPUT, item, nullptr), S_OK);
        Give(fields);
        Deliver('6', "");
        Deliver('L', listtest::Header());
        Deliver('L', listtest::RowRecords(30, 28));
        // Drops the requests made while opening, so a test sees only those it causes itself.
        TakeRequests();
    }

    // Joins the fields as a host record, with a bar after each one, so a field must not contain a
    // bar itself. The length passed on includes the closing null. The parser is a local object and
    // stays alive until the pending events have run.
    void Give(const std::vector<std::string>& fields) {
        std::string text;
        for (const std::string& field : fields) {
            text += field + "|";
        }
        CBufferParser parser;
        parser.DoParsing(text.c_str(), static_cast<int>(text.size()) + 1, '|');
        host_->Call(ListMethod::CmdLineMsg, reinterpret_cast<LPARAM>(&parser));
        Pump();
    }

    void Mouse(QEvent::Type type, QPoint at) {
        // A move carries no held button, so the page sees hovering and not dragging.
        QMouseEvent event(type, QPointF(at), Page()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Page(), &event);
        Pump();
    }
    // A press alone is enough; no release is sent.
    void Click(QPoint at) { Mouse(QEvent::MouseButtonPress, at); }
    QPoint Centre(CNoticeCtrl::Region region) const { return Page()->RegionRect(region).center(); }

    std::vector<std::string> Sounds() const { return sounds_->Lines(); }

    fs::path images_;
    fs::path voice_;
};

TEST_F(NoticeTest, RecordFillsLinesCategoriesCountsAndTabs) {
    OpenPage(Record("[[0/1/F/0/0,0,0/255,255,0/WEL.GO]]welcome text", "", "3", "0",
                    {"4", "News", "NEWS.TOP.GO", "Games%", "GAME%.GO"}));
    ASSERT_NE(Page()->WelcomeLine(), nullptr);
    EXPECT_EQ(Page()->WelcomeLine()->Text(), "welcome text");
    EXPECT_EQ(Page()->WelcomeLine()->TextColour(), QColor(0, 0, 0));
    EXPECT_EQ(Page()->WelcomeLine()->BackColour(), QColor(255, 255, 0));
    // No schedule: the welcome line starts at the left edge.
    EXPECT_FALSE(Page()->ScheduleLine()->isVisible());
    // The expected place follows from the 640 wide host, with 110 kept free on the right.
    EXPECT_EQ(Page()->WelcomeLine()->geometry(), QRect(0, 58, 640 - 110, 20));
    QComboBox* box = Page()->CategoryBox();
    // The entry for all comes first, then the record's two categories, the second with its line
    // break turned into a space.
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(platform::ToCp949(box->itemText(0)), kAll);
    EXPECT_EQ(box->itemText(2), "event games");
    EXPECT_EQ(Page()->MailCount(), "3");
    EXPECT_EQ(Page()->InternetCount(), "0");
    EXPECT_EQ(Page()->Tabs().size(), 2u);
    EXPECT_TRUE(Page()->MailIconAnimating());
    // The mail sound plays once for the record.
    EXPECT_THAT(Sounds(), ElementsAre("wave " + (voice_ / "mail.wav").string() + " async"));
    Page()->repaint();
    host_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/notice_page.png"));
    // The personal close picture (40 by 30) sits in the bottom-right corner.
    EXPECT_EQ(Page()->RegionRect(CNoticeCtrl::CloseRegion), QRect(600, 370, 40, 30));

    // The same page takes a second record: no mail stops the icon, and the schedule line appears
    // and pushes the welcome line to 190. The sound list still holds its one old entry, so nothing
    // was played again.
    Give(Record("hi", "[[0/1]]plan", "0", "", {}));
    EXPECT_FALSE(Page()->MailIconAnimating());
    EXPECT_TRUE(Page()->ScheduleLine()->isVisible());
    EXPECT_EQ(Page()->WelcomeLine()->geometry().left(), 190);
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(NoticeTest, PageIsDrawnAgainWhenItsRecordOrSizeChangesAndOnlyCopiedOtherwise) {
    OpenPage(Record("hi", "", "0", "0", {"4", "News", "NEWS.GO", "Games", "GAME.GO"}));
    // The label strip of the second tab.
    const QRect strip(269, 44, 78, 14);
    // Paints twice, once by repaint() and once by grab(), so the image shows what the page paints
    // after earlier changes have settled.
    const auto shown = [this](const QRect& area) {
        Page()->repaint();
        return Page()->grab(area).toImage();
    };
    const QImage news = shown(strip);
    // A paint without a change copies the kept image: what is in it shows as it is.
    {
        // Green is painted straight into the page's kept image, behind its back. The block ends
        // the painter before the page uses the image again.
        QPainter painter(&Page()->Retained());
        painter.fillRect(strip, Qt::green);
    }
    // The last corner pixel of the strip lies clear of the label text.
    EXPECT_EQ(shown(strip).pixelColor(strip.width() - 1, strip.height() - 1), QColor(Qt::green));

    // A new record: the strip shows the new label on white again.
    Give(Record("hi", "", "0", "0", {"4", "Mail", "MAIL.GO", "Games", "GAME.GO"}));
    const QImage mail = shown(strip);
    EXPECT_EQ(mail.pixelColor(strip.width() - 1, strip.height() - 1), QColor(Qt::white));
    EXPECT_NE(mail, news);

    // A new size: the close picture (red) is drawn in the new corner.
    Page()->resize(700, 450);
    Pump();
    const QRect close = Page()->RegionRect(CNoticeCtrl::CloseRegion);
    // 700 - 40 = 660 and 450 - 30 = 420.
    EXPECT_EQ(close, QRect(660, 420, 40, 30));
    // The grabbed image starts at the region's own corner, so its middle is half its width and
    // height.
    const QColor centre = shown(close).pixelColor(close.width() / 2, close.height() / 2);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
}

TEST_F(NoticeTest, LinesMoveAndBlinkAsTheirSettingsSayOnTheTestClock) {
    // The clock is in place before the page opens and its lines take their settings.
    platform::TestClock clock;
    OpenPage(Record("[[100/1/T/300]]moving", "[[50/6]]bounce", "0", "0"));
    CAnimatedText* line = Page()->WelcomeLine();
    line->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/notice_line_1.png"));
    const notice::MotionRect start = line->Motion().TextRect();
    // A deep copy, so that later drawing into the line's image cannot change it.
    const QImage before = line->Retained().copy();
    clock.Advance(500);
    Pump();
    // 500 ms at an interval of 100 ms make five steps of 4 pixels to the left.
    EXPECT_EQ(line->Motion().TextRect().left, start.left - 5 * 4);
    EXPECT_NE(line->Retained(), before);
    line->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/notice_line_2.png"));
    // Blinking flips at 300 ms; the schedule line has started bouncing.
    EXPECT_TRUE(line->BlinkPhase());
    EXPECT_TRUE(Page()->ScheduleLine()->Motion().Bouncing());
    // A line whose settings give no interval stands still in the centre.
    Give(Record("still", "", "0", "0"));
    const notice::MotionRect still = line->Motion().TextRect();
    clock.Advance(1000);
    EXPECT_EQ(line->Motion().TextRect(), still);
}

TEST_F(NoticeTest, ClicksSetTheAnchorAndGoToTheirNames) {
    std::vector<std::string> record = Record("[[0/1/////WELCOME.GO]]welcome", "", "1", "2",
                                             {"4", "News", "NEWS.TOP.GO", "Games%", "GAME%.GO"});
    record[8] = "8.EXIT";
    OpenPage(record);
    Page()->repaint();
    Mouse(QEvent::MouseMove, Centre(CNoticeCtrl::MailRegion));
    EXPECT_EQ(Page()->StatusText(), kMailStatus);
    EXPECT_EQ(Page()->cursor().shape(), Qt::PointingHandCursor);
    Mouse(QEvent::MouseMove, Centre(CNoticeCtrl::Tab3));
    // The status shows the label as it stands, percent sign included. Tab2 and Tab3 are the
    // record's first and second tabs.
    EXPECT_EQ(Page()->StatusText(), "Games%");
    Mouse(QEvent::MouseMove, QPoint(300, 200));
    EXPECT_EQ(Page()->StatusText(), "");

    Click(Centre(CNoticeCtrl::MailRegion));
    Click(Centre(CNoticeCtrl::InternetRegion));
    Click(Centre(CNoticeCtrl::Tab2));
    Click(Centre(CNoticeCtrl::Tab3));
    Click(Centre(CNoticeCtrl::Tab4)); // no label: nothing
    Page()->WelcomeLine()->PostMessage(0, 0, 0);
    // The line is a window of its own, so the press goes to it directly and not through Click(),
    // which sends to the page.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Page()->WelcomeLine(), &press);
    Pump();
    // Mail takes its anchor from the entry file. Internet mail uses the first part of
    // "IR.MAIL.GO", and a tab drops the last part of its Go name. The welcome line adds a Go name
    // but no anchor, hence four against five.
    EXPECT_THAT(Host().anchors, ElementsAre("MAIL.ANCHOR", "IR", "NEWS.TOP", "GAME%"));
    EXPECT_THAT(host_->goNames,
                ElementsAre("RMAIL.GO", "IR.MAIL.GO", "NEWS.TOP.GO", "GAME%.GO", "WELCOME.GO"));

    // The close picture with an exit Go name goes there and the page stays.
    Click(Centre(CNoticeCtrl::CloseRegion));
    ASSERT_FALSE(host_->goNames.empty());
    EXPECT_EQ(host_->goNames.back(), "8.EXIT");
    EXPECT_TRUE(host_->EventsOf(ServiceEvent::EventServiceExit).empty());
}

TEST_F(NoticeTest, CategoryBoxFiltersTheList) {
    OpenPage(Record("w", "", "0", "0"));
    QComboBox* box = Page()->CategoryBox();
    box->setCurrentIndex(2);
    // Qt emits activated() only for a choice by the user, so setting the index needs the signal
    // sent by hand.
    emit box->activated(2);
    Pump();
    // The number before the name is not the box index: it is 2 for a category and 1, with no name
    // after it, for the whole list.
    EXPECT_THAT(TakeRequests(), ElementsAre("U:L|1|2 event games|0|30|"));
    // Answers the first request before the next choice is made.
    Deliver('L', listtest::RowRecords(5, 5));
    box->setCurrentIndex(0);
    emit box->activated(0);
    Pump();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:L|1|1 |0|30|"));
}

TEST_F(NoticeTest, TipWindowFillsFromTipDataPiecesAndAsksForTheNext) {
    OpenPage(Record("w", "", "0", "0"));
    Page()->repaint();
    Click(Centre(CNoticeCtrl::TipTab));
    EXPECT_THAT(Host().anchors, ElementsAre("#TODAYTIP#"));
    EXPECT_THAT(TakeRequests(), ElementsAre("U:NEXTTIP|0|"));
    CTipDlg* tips = Page()->TipWindow();
    ASSERT_NE(tips, nullptr);
    // The first piece sets the text and the flag for a next tip. The second has two fields, so its
    // text is appended and the flag stays as it was.
    Deliver('K', Rec("TIPDATA|Y|first part, "), 'E');
    Deliver('K', Rec("MORE|second part"), 'G');
    EXPECT_EQ(tips->findChild<QPlainTextEdit*>("1006")->toPlainText(), "first part, second part");
    EXPECT_TRUE(tips->m_bHasNext);
    tips->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/notice_tip_window.png"));
    tips->OnNext();
    Pump();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:NEXTTIP|1|"));
    // With the tip window open a row does not open.
    Select({0});
    Page()->ViewSelected(TRUE);
    EXPECT_THAT(TakeRequests(), IsEmpty());
}

TEST_F(NoticeTest, AnnualEventShowsItsPictureOncePerDateAndRefusesPaths) {
    WriteJpeg(images_ / "xmas.jpg", QSize(8, 8), Qt::green);
    // The "=2" announces two groups, so the page must use the one for 1225 and not the first.
    const std::vector<std::string> annual{"0", "=2",   "1224",     "nope.wav", "old.gif",
                                          "",  "1225", "tada.wav", "xmas.jpg", "Merry"};
    OpenPage(Record("w", "", "0", "0", annual));
    // Collects the paths sent to the viewer since the last call. Each is a character array that
    // the receiver has to free, so it is copied and deleted here. Clearing the list afterwards
    // keeps a later call from freeing it again.
    auto viewerOpens = [&] {
        std::vector<std::string> paths;
        for (const auto& sent : host_->sent) {
            if (sent.msg == long(WM_VIEWEROPEN)) {
                char* path = reinterpret_cast<char*>(sent.wParam);
                paths.emplace_back(path);
                delete[] path;
            }
        }
        host_->sent.clear();
        return paths;
    };
    EXPECT_THAT(viewerOpens(), ElementsAre((images_ / "xmas.jpg").string()));
    // The shown date is kept in the profile, which is why the same record opens nothing the second
    // time.
    EXPECT_EQ((host_->profile[{"Annual Event Info", "EventDate"}]), "1225");
    EXPECT_THAT(Sounds(), ElementsAre("wave " + (voice_ / "tada.wav").string() + " async"));
    ASSERT_NE(Page()->InfoBox(), nullptr);
    Give(Record("w", "", "0", "0", annual));
    EXPECT_THAT(viewerOpens(), IsEmpty());

    // The date is new, so it is not what holds the event back; the names carry a path.
    Give(Record("w", "", "0", "0", {"0", "=1", "0101", "../tada.wav", "../xmas.jpg", ""}));
    EXPECT_THAT(viewerOpens(), IsEmpty());
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(NoticeTest, LyingRecordsAndProfilesAreShownSafely) {
    host_->profile[{"GoEntry", "UserGroupType"}] = "../";
    host_->profile[{"Path", "ImageDir"}] = "";
    OpenPage({"D", "w", "", "", ""});
    // The group "../" is no plain name, so the size is not the 40 by 30 of group A's picture.
    EXPECT_EQ(Page()->RegionRect(CNoticeCtrl::CloseRegion).size(), QSize(34, 34));
    Give(Record("w", "", "", "", {"1000", "a", "A.GO"}));
    // A claim of 1000 tab fields with one pair behind it gives one tab.
    EXPECT_EQ(Page()->Tabs().size(), 1u);
    Page()->repaint();
    EXPECT_EQ(Page()->MailCount(), "0");
}

TEST(AnimatedText, LinesClickAndDirection) {
    QWidget parent;
    CAnimatedText text(&parent);
    LOGFONT font;
    font.lfHeight = -12;
    text.Create(&parent, 7, QRect(0, 0, 200, 60), "a\nb\n", 0, 0, 1, FALSE, 0, Qt::black, Qt::white, font);
    // The line break at the end does not open a third line.
    EXPECT_EQ(text.LineCount(), 2);
    text.SetText("longest line\nb\nc\nd");
    EXPECT_EQ(text.LineCount(), 4);
    EXPECT_EQ(text.LongestLine(), "longest line");
    text.SetDirection(4);
    const notice::MotionRect centre = text.Motion().TextRect();
    // The refused direction must leave the position alone as well as the direction; no step runs
    // in between, so the rectangles can be compared directly.
    text.SetDirection(7);
    EXPECT_EQ(text.Motion().Direction(), 4);
    EXPECT_EQ(text.Motion().TextRect(), centre);
}

} // namespace
