// listbase_picture_view_test.cpp: an item's picture while the driver writes its file (the 'N'
// records first, more and complete), the file filed in the picture cache, records that must be
// ignored, and the picture window itself: centring, scrolling, its menu's states and commands,
// saving, the wallpaper, a multi-frame GIF that plays, and the splitter beside the picture.
#include "animimage/imaging.h"
#include "controls/boardkit/listbase/jpeg_view_wnd.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/tests/listbase_fixture.h"
#include "libs/animimage/tests/gif_writer.h"
#include "platform/files/desktop_wallpaper.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "tests/support/test_paths.h"
#include "veskutil/bufferparser.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace listtest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// A picture with a dark frame and a light inside, so where it is drawn shows; a noisy band makes
// its JPEG long enough to arrive in several blocks.
QImage Framed(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 160));
    QPainter painter(&image);
    // The light area starts 10 pixels in from each side, which leaves a dark frame 10 pixels wide.
    // The pixel checks below rely on that width.
    painter.fillRect(QRect(10, 10, width - 20, height - 20), qRgb(250, 250, 0));
    // The painter has to let go of the image before its pixels are set directly.
    painter.end();
    // The noise fills the lower half inside the frame. For 200 by 240 that is rows 120 to 229 and
    // columns 10 to 189, so the frame stays whole.
    for (int y = height / 2; y < height - 10; ++y) {
        for (int x = 10; x < width - 10; ++x) {
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
        }
    }
    return image;
}

std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The quality of 90 costs a JPEG some exactness but leaves the pixels of a PNG unchanged, so
    // tests that compare exact colours use PNG.
    image.save(&buffer, format, 90);
    return bytes.toStdString();
}

// The default mode replaces the file. Passing std::ios::app instead lets a test grow it block by
// block, as the driver does.
void WriteBytes(const fs::path& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc) {
    std::ofstream out(path, std::ios::binary | mode);
    out << bytes;
}

class PictureViewTest : public ListBaseTest {
protected:
    // The hooks are set for the whole process and refer to locals of the test that set them. They
    // are cleared here so that a later test does not call into a finished one.
    void TearDown() override {
        platform::SetPopupMenuHook({});
        platform::SetFileSaveHook({});
        platform::SetWallpaperSetter({});
        ListBaseTest::TearDown();
    }
    // Hands an item's picture record straight to the control: the number of pictures, followed by
    // one size field for each.
    void ItemInformation(const std::string& record) {
        CBufferParser parser;
        parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
        Ctrl()->OnReplyRecord(parser);
    }
    void Picture(const std::string& step, const fs::path& file) {
        // A usable record has exactly three fields: the step, the file and one more. Records with
        // two or four fields are ignored, as a test below shows.
        Deliver('N', Rec(step + "|" + file.string() + "|1234|"));
    }
    void Screenshot(const std::string& name) {
        Ctrl()->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }
    // A window over the control for a picture file.
    CJpegViewWnd* View(const fs::path& file, QSize picture, QSize window) {
        host_->show();
        // The window gets the control as its parent, so a test need not delete it unless it wants
        // it gone early.
        auto* view = new CJpegViewWnd(picture.width(), picture.height(), QRect(QPoint(0, 0), window), Ctrl());
        // The file has to be named before Load, which reads it.
        view->SetPicture(file.string());
        EXPECT_TRUE(view->Load(0));
        return view;
    }
    QRgb At(CJpegViewWnd* view, int x, int y) { return view->Retained().pixel(x, y); }
    // Chooses the command in the view's right-button menu and returns the menu's enabled states.
    std::map<int, bool> RightClick(CJpegViewWnd* view, int command) {
        std::map<int, bool> enabled;
        // The hook takes the place of the real menu, which would wait for a click. It notes the
        // state of each action and returns the wanted one, or null when no action matches. As it
        // refers to this call's locals, it is set anew for every click.
        platform::SetPopupMenuHook([&](QMenu& menu, QPoint) -> QAction* {
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                enabled[action->data().toInt()] = action->isEnabled();
                if (action->data().toInt() == command) {
                    chosen = action;
                }
            }
            return chosen;
        });
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        // A scroll area gets its mouse events through the viewport, so the press goes there.
        // sendEvent returns after the handling is done, so the states are filled in by then.
        QCoreApplication::sendEvent(view->viewport(), &press);
        return enabled;
    }
};

TEST_F(PictureViewTest, APictureGrowsWhileItsFileArrivesAndIsFiledInTheCache) {
    OpenWithRows(3, 1);
    host_->show();
    Select({1}); // key 2
    Ctrl()->OnListOpen();
    // Three pictures are announced, and the last size, 200 by 240, belongs to the picture that is
    // shown first.
    ItemInformation("Y|3|120 90|40 30|200 240|");
    Deliver('O', "Title\r\nWriter\r\n&#/~$};&\r\nline one\r\nline two", 'G');
    ASSERT_FALSE(Ctrl()->IsListMode());
    TakeRequests();
    // Pictures are stepped through from the highest number down, so the first step asks for number
    // 3 of the item with key 2.
    Ctrl()->NextPicture(); // the first shown is number 3
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|NEXT|2|3|"));
    EXPECT_TRUE(Ctrl()->IsPictureLoading());

    const std::string jpeg = Encoded(Framed(200, 240), "JPG");
    // The file is written in three parts: two of 2048 bytes and the rest. It has to be longer than
    // 6144 bytes so that the last part is a real block too.
    ASSERT_GT(jpeg.size(), 3u * 2048u);
    const fs::path arriving = temp_.path() / "stream.jpg";
    WriteBytes(arriving, jpeg.substr(0, 2048));
    Picture("A", arriving);
    CJpegViewWnd* view = Ctrl()->PictureWindow();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), "MyJPEG");
    EXPECT_TRUE(Ctrl()->IsPictureLoading());
    EXPECT_TRUE(view->isVisible());
    // The window appears with the first block, long before the picture is complete. Its place is
    // wide enough because the width of 200 was announced with the item.
    EXPECT_EQ(view->geometry(), Ctrl()->PictureRect());
    EXPECT_GE(Ctrl()->PictureRect().width(), 200);
    // Appending keeps the first block, and the "C" record then makes the window read the longer
    // file.
    WriteBytes(arriving, jpeg.substr(2048, 2048), std::ios::app);
    Picture("C", arriving);
    Screenshot("list_picture_half_arrived.png");
    EXPECT_FALSE(view->Picture().isNull());

    WriteBytes(arriving, jpeg.substr(4096), std::ios::app);
    Picture("B", arriving);
    EXPECT_FALSE(Ctrl()->IsPictureLoading());
    const fs::path cached = temp_.path() / "TOP.BBS2_2_3_2.JPG";
    EXPECT_TRUE(fs::exists(cached));
    // Filing moves the picture: the arriving name is gone and only the cached one is left.
    EXPECT_FALSE(fs::exists(arriving));
    // The control and the window each keep the file's name, and both have to change to the new
    // one, or later commands would look for a file that is no longer there.
    EXPECT_EQ(fs::path(Ctrl()->PictureFile()), cached);
    EXPECT_EQ(fs::path(view->PictureFile()), cached);
    EXPECT_EQ(view->Picture().size(), QSize(200, 240));
    Screenshot("list_picture_complete.png");

    // Filed under the name it is looked up by: stepping back to it needs no request.
    TakeRequests();
    // Number 2 was never fetched, so this step has to ask. The step back to number 3 then finds
    // the filed picture.
    Ctrl()->NextPicture();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|NEXT|2|2|"));
    Ctrl()->PreviousPicture();
    EXPECT_THAT(TakeRequests(), ::testing::IsEmpty());
    ASSERT_NE(Ctrl()->PictureWindow(), nullptr);
    EXPECT_EQ(fs::path(Ctrl()->PictureWindow()->PictureFile()), cached);
}

// The splitter right of the picture stays where it is let go through later layouts, and never
// goes right of the picture's own width.
TEST_F(PictureViewTest, TheSplitterStaysWhereItIsLetGoUpToThePicturesWidth) {
    OpenWithRows(3, 1);
    host_->show();
    Select({1});
    Ctrl()->OnListOpen();
    ItemInformation("Y|1|200 240|");
    Deliver('O', "Title\r\n&#/~$};&\r\nline one", 'G');
    Ctrl()->NextPicture();
    const fs::path arriving = temp_.path() / "stream.jpg";
    WriteBytes(arriving, Encoded(Framed(200, 240), "JPG"));
    // The whole file is there already, yet "A" still has to come before "B", because the first
    // record is what creates the window.
    Picture("A", arriving);
    Picture("B", arriving);
    ASSERT_NE(Ctrl()->PictureWindow(), nullptr);
    const int left = Ctrl()->PictureRect().left();
    const auto drag = [this](int from, int to) {
        const int y = Ctrl()->SplitterRect().center().y();
        for (const auto& [type, x] : {std::pair{QEvent::MouseButtonPress, from},
                                      {QEvent::MouseMove, to},
                                      {QEvent::MouseButtonRelease, to}}) {
            // On a release the pressed button no longer counts as held, while the press and the
            // move still report it. This matches what a real drag delivers.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, QPointF(x, y), Ctrl()->mapToGlobal(QPointF(x, y)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(Ctrl(), &event);
        }
    };
    drag(Ctrl()->SplitterRect().center().x(), left + 100);
    const QRect narrowed = Ctrl()->PictureRect();
    // QRect::right() is the last column inside, hence the added 1. Letting go at 100 puts the edge
    // at 114 from the left.
    EXPECT_EQ(narrowed.right() + 1, left + 100 + 14);
    // Laying out again must not put the picture back to its full width; the place where the
    // splitter was let go is kept.
    for (int i = 0; i < 3; ++i) {
        Ctrl()->Relayout();
    }
    EXPECT_EQ(Ctrl()->PictureRect(), narrowed);
    drag(Ctrl()->SplitterRect().center().x(), left + 400);
    // Let go at 400, the splitter is held at the picture's width of 200, and the same 14 are
    // added: 214 from the left.
    EXPECT_EQ(Ctrl()->PictureRect().right() + 1, left + 200 + 14);
}

TEST_F(PictureViewTest, PictureRecordsThatMustNotBeUsedAreIgnored) {
    OpenWithRows(3, 1);
    Select({1});
    Ctrl()->OnListOpen();
    ItemInformation("Y|1|50 50|");
    const std::string jpeg = Encoded(Framed(50, 50), "JPG");
    TempFolder elsewhere;
    const fs::path outside = elsewhere.path() / "p.jpg";
    WriteBytes(outside, jpeg);
    fs::create_directories(temp_.path() / "sub");
    fs::create_symlink(outside, temp_.path() / "link.jpg");

    // The four files are one outside the temporary folder, a link inside it that leads outside,
    // one that does not exist, and a folder. A first record naming any of them must neither open a
    // window nor start the loading state.
    for (const fs::path& bad :
         {outside, temp_.path() / "link.jpg", temp_.path() / "missing.jpg", temp_.path() / "sub"}) {
        Picture("A", bad);
        EXPECT_EQ(Ctrl()->PictureWindow(), nullptr) << bad;
        EXPECT_FALSE(Ctrl()->IsPictureLoading()) << bad;
    }
    const fs::path inside = temp_.path() / "p.jpg";
    WriteBytes(inside, jpeg);
    // The file itself is good here, so only the record can be at fault: a field short, a field too
    // many, and an unknown step.
    for (const std::string& record :
         {"A|" + inside.string() + "|", "A|" + inside.string() + "|1|2|", "X|" + inside.string() + "|1|"}) {
        Deliver('N', Rec(record));
        EXPECT_EQ(Ctrl()->PictureWindow(), nullptr) << record;
    }
    // Without a window neither "C" nor "B" may file the picture, so the file has to be left where
    // it is.
    Picture("C", inside); // more data without a window ends the picture
    Picture("B", inside);
    EXPECT_FALSE(Ctrl()->IsPictureLoading());
    EXPECT_TRUE(fs::exists(inside));
    EXPECT_TRUE(fs::exists(outside));

    // A truncated file still completes; the window keeps what could be decoded.
    const fs::path truncated = temp_.path() / "t.jpg";
    // Half the bytes are enough for the header and part of the picture, so the window opens and
    // "B" can still end the loading.
    WriteBytes(truncated, jpeg.substr(0, jpeg.size() / 2));
    Picture("A", truncated);
    Picture("B", truncated);
    EXPECT_NE(Ctrl()->PictureWindow(), nullptr);
    EXPECT_FALSE(Ctrl()->IsPictureLoading());
}

TEST_F(PictureViewTest, ASmallPictureIsCentredAndALargeOneScrollsInFixedSteps) {
    Open();
    const fs::path small = temp_.path() / "small.png";
    WriteBytes(small, Encoded(Framed(100, 80), "PNG"));
    CJpegViewWnd* view = View(small, {100, 80}, {300, 200});
    // A negative offset centres the picture: (100 - 300) / 2 is -100 and (80 - 200) / 2 is -60. So
    // its first pixel is drawn at 100, 60 in the window.
    EXPECT_EQ(view->Offset(), QPoint(-100, -60));
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(At(view, 100, 60), qRgb(0, 0, 160));
    EXPECT_NE(At(view, 99, 59), qRgb(0, 0, 160));
    // The last pixel is at 100 + 100 - 1 and 60 + 80 - 1, that is 199, 139. One step further has
    // to be background again.
    EXPECT_EQ(At(view, 199, 139), qRgb(0, 0, 160));
    EXPECT_NE(At(view, 200, 140), qRgb(0, 0, 160));
    // The first window is removed so that it does not lie over the same place as the next one,
    // which the screenshot shows.
    delete view;

    const fs::path wide = temp_.path() / "wide.png";
    WriteBytes(wide, Encoded(Framed(600, 100), "PNG"));
    view = View(wide, {600, 100}, {300, 200});
    QScrollBar* bar = view->horizontalScrollBar();
    // The range is the part that does not fit, 600 - 300. The height of 100 fits into 200, so
    // there is nothing to scroll downwards.
    EXPECT_EQ(bar->maximum(), 300);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page step is a fixed 20 pixels and not the window's width. The single step after it adds
    // 10, which makes 30.
    EXPECT_EQ(view->Offset().x(), 20);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view->Offset().x(), 30);
    EXPECT_NE(At(view, 0, 20), qRgb(0, 0, 160)); // the frame has scrolled out on the left
    // Thirty pages would add 600 pixels to the 30 already scrolled, so the offset has to stop at
    // the maximum of 300, with the bar showing the same value.
    for (int i = 0; i < 30; ++i) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
    EXPECT_EQ(view->Offset().x(), 300);
    EXPECT_EQ(bar->value(), 300);
    Screenshot("list_picture_scrolled.png");
}

TEST_F(PictureViewTest, TheMenuStepsTogglesAndSaves) {
    OpenWithRows(3, 1);
    Select({1});
    Ctrl()->OnListOpen();
    // The size fields are empty, so the pictures are counted but their sizes are not known in
    // advance.
    ItemInformation("Y|3|||");
    TakeRequests();
    // The file is placed under the name the cache looks up for the first picture shown, so no
    // transfer is needed to get a window.
    const fs::path file = temp_.path() / "TOP.BBS2_2_3_2.JPG";
    WriteBytes(file, Encoded(Framed(60, 40), "JPG"));
    Ctrl()->NextPicture(); // cached: no request
    EXPECT_THAT(TakeRequests(), ::testing::IsEmpty());
    CJpegViewWnd* view = Ctrl()->PictureWindow();
    ASSERT_NE(view, nullptr);

    std::map<int, bool> enabled = RightClick(view, CJpegViewWnd::kNextPicture);
    EXPECT_TRUE(enabled[CJpegViewWnd::kNextPicture]);
    EXPECT_FALSE(enabled[CJpegViewWnd::kPreviousPicture]); // index 2 of 3 is the first shown
    // The pump runs before the requests are read, so that a command the menu has posted is carried
    // out first.
    Pump();
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|NEXT|2|2|"));
    // Index 0 is the last picture when stepping down, so the two menu entries swap their states.
    view->SetPictureCount(3, 0);
    // Nothing is to be chosen this time; the click is only made to read the states.
    enabled = RightClick(view, 0);
    EXPECT_FALSE(enabled[CJpegViewWnd::kNextPicture]);
    EXPECT_TRUE(enabled[CJpegViewWnd::kPreviousPicture]);

    const std::pair<std::string, std::string> automatic{"ImageRequestOption", "AutomaticRequest"};
    // The profile has no entry yet, which counts as off, so the first choice writes TRUE and the
    // second turns it back.
    RightClick(view, CJpegViewWnd::kAutoPictures);
    EXPECT_EQ(host_->profile[automatic], "TRUE");
    RightClick(view, CJpegViewWnd::kAutoPictures);
    EXPECT_EQ(host_->profile[automatic], "FALSE");

    host_->profile[{"Path", "DownDir"}] = temp_.path().string();
    const fs::path target = temp_.path() / "saved.jpg";
    // The target exists with other content, so the size check at the end also shows that saving
    // replaces an older file.
    WriteBytes(target, "older file");
    platform::FileSaveRequest asked;
    platform::SetFileSaveHook([&](QWidget*, const platform::FileSaveRequest& request) {
        asked = request;
        return std::optional<std::string>(target.string());
    });
    RightClick(view, CJpegViewWnd::kSavePicture);
    // The dialog is offered the cached file's own name, the download folder and the extension JPG.
    EXPECT_EQ(asked.fileName, file.filename().string());
    EXPECT_EQ(asked.initialDir, temp_.path().string());
    EXPECT_EQ(asked.defaultExt, "JPG");
    EXPECT_EQ(fs::file_size(target), fs::file_size(file));
}

// The picture goes as a BMP into the Windows folder beside the program folder and from there to the
// desktop; where the desktop cannot be set the member is told.
TEST_F(PictureViewTest, TheWallpaperCommandSetsTheDesktopFromABmp) {
    OpenWithRows(3, 1);
    const fs::path file = temp_.path() / "shown.jpg";
    WriteBytes(file, Encoded(Framed(60, 40), "JPG"));
    CJpegViewWnd* view = View(file, {60, 40}, {100, 100});
    host_->profile[{"Path", "ExeDir"}] = (temp_.path() / "root" / "bin").string();
    std::vector<std::string> set;
    // The setter reads this variable at each call, so changing it later makes the desktop refuse
    // without setting a new hook.
    bool desktopAnswers = true;
    platform::SetWallpaperSetter([&](const std::string& path) {
        set.push_back(path);
        return desktopAnswers;
    });

    // A fresh install has no Windows folder yet: it is made beside the program folder.
    const fs::path bmp = temp_.path() / "root" / "WINDOWS" / "Veskaro98 WallPaper.bmp";
    // Prompts are counted from here, so that success can be shown to say nothing and a refusal to
    // add exactly one.
    const std::size_t told = prompts_->Texts().size();
    RightClick(view, CJpegViewWnd::kSetWallpaper);
    EXPECT_THAT(set, ElementsAre(bmp.string()));
    EXPECT_EQ(prompts_->Texts().size(), told);
    // Loading the file back shows that it really was converted to a BMP of the full size and not
    // just copied under a new name.
    const QImage written(QString::fromStdString(bmp.string()), "BMP");
    EXPECT_EQ(written.size(), QSize(60, 40));

    // A lower-case folder that is there already takes it.
    fs::remove_all(temp_.path() / "root" / "WINDOWS");
    fs::create_directories(temp_.path() / "root" / "windows");
    set.clear();
    RightClick(view, CJpegViewWnd::kSetWallpaper);
    EXPECT_THAT(set, ElementsAre((temp_.path() / "root" / "windows" / "Veskaro98 WallPaper.bmp").string()));

    desktopAnswers = false;
    RightClick(view, CJpegViewWnd::kSetWallpaper);
    // A count of one more than at the start also shows that the run with the lower-case folder was
    // silent.
    EXPECT_EQ(prompts_->Texts().size(), told + 1);
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kNotRunnable);

    // The window still holds the picture it decoded, but the command converts from the file, so
    // spoiling the file is enough to stop it before the desktop is touched.
    WriteBytes(file, "no picture"); // nothing to convert: the desktop is left alone
    set.clear();
    RightClick(view, CJpegViewWnd::kSetWallpaper);
    EXPECT_TRUE(set.empty());
}

TEST_F(PictureViewTest, AfterTheTextTheButtonsOfferThePictureUnlessItComesAtOnce) {
    const std::pair<std::string, std::string> automatic{"ImageRequestOption", "AutomaticRequest"};
    // Opens the item with key 2 the way the host answers: first the picture record, then the text.
    // It returns all requests made up to then.
    const auto readItem = [this](const std::string& information) {
        Select({1});
        Ctrl()->OnListOpen();
        ItemInformation(information);
        Deliver('O', "Title\r\nWriter\r\n&#/~$};&\r\nline one", 'G');
        return TakeRequests();
    };
    OpenWithRows(3, 1);
    // The switch is set before the item is read, because the arrival of the text decides between
    // offering the buttons and asking at once.
    host_->profile[automatic] = "FALSE";
    readItem("Y|2|30 30|30 30|");
    // The controls are found by their numbers, which serve as object names.
    auto* button = Ctrl()->findChild<QPushButton*>(QString::number(IDC_PICTURE_BUTTON));
    auto* check = Ctrl()->findChild<QCheckBox*>(QString::number(IDC_AUTO_PICTURE));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isChecked());
    // The check box writes the profile on each click, so the choice is stored without any further
    // step.
    check->click();
    EXPECT_EQ(host_->profile[automatic], "TRUE");
    check->click();
    EXPECT_EQ(host_->profile[automatic], "FALSE");
    button->click();
    // Two pictures are announced and stepping starts at the highest, so the button asks for number
    // 2.
    EXPECT_THAT(TakeRequests(), ElementsAre("U:RET|NEXT|2|2|"));
    Ctrl()->BackToList();

    host_->profile[automatic] = "TRUE";
    const std::vector<std::string> requests = readItem("Y|2|30 30|30 30|");
    // The item's own request comes earlier in the list, so only the last entry is compared.
    EXPECT_EQ(requests.back(), "U:RET|NEXT|2|2|");
    EXPECT_EQ(Ctrl()->findChild<QPushButton*>(QString::number(IDC_PICTURE_BUTTON)), nullptr);
    Ctrl()->BackToList();

    readItem("Y|0|"); // no pictures: no buttons, no request
    EXPECT_EQ(Ctrl()->findChild<QPushButton*>(QString::number(IDC_PICTURE_BUTTON)), nullptr);
    EXPECT_THAT(TakeRequests(), ::testing::IsEmpty());
}

TEST_F(PictureViewTest, PaintPictureDrawsAPictureOrAFileScaledIntoTheTarget) {
    Open();
    const fs::path file = temp_.path() / "p.png";
    WriteBytes(file, Encoded(Framed(40, 40), "PNG"));
    QImage canvas(100, 100, QImage::Format_RGB32);
    // Each call starts from a white canvas, so nothing of the previous picture can pass for the
    // new one. The painter ends with the lambda, before any pixel is read.
    const auto paint = [&](const std::string& path, const QImage* picture) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        Ctrl()->PaintPicture(painter, path, picture, QRect(10, 10, 80, 80), QPainter::CompositionMode_Source);
    };
    paint(file.string(), nullptr);
    // From 40 to 80 pixels everything doubles, so the frame covers 10 to 29 on the canvas and 12,
    // 12 lies well inside it. The pixel at 9, 9 is just outside the target.
    EXPECT_EQ(canvas.pixel(12, 12), qRgb(0, 0, 160)); // the frame, twice as wide
    EXPECT_EQ(canvas.pixel(9, 9), qRgb(255, 255, 255));
    // At 20 by 20 the light area has no width left and the noise no rows, so the whole picture is
    // dark.
    const QImage given = Framed(20, 20);
    paint("", &given);
    EXPECT_EQ(canvas.pixel(12, 12), qRgb(0, 0, 160));
    // A file that cannot be read draws nothing, so the middle of the target stays white.
    paint((temp_.path() / "missing.png").string(), nullptr);
    EXPECT_EQ(canvas.pixel(50, 50), qRgb(255, 255, 255));
}

TEST_F(PictureViewTest, AMultiFrameGifPlays) {
    Open();
    animimage::test::GifSpec spec;
    spec.screen = QSize(40, 30);
    // Both frames cover the whole screen and differ only in their colour number. It takes a second
    // frame for the window to animate.
    spec.frames = {{QRect(0, 0, 40, 30), 1}, {QRect(0, 0, 40, 30), 2}};
    const fs::path gif = temp_.path() / "anim.gif";
    WriteBytes(gif, spec.frames.empty() ? std::string() : animimage::test::WriteGif(spec).toStdString());
    // No size is given here, so the window has to take 40 by 30 from the file itself.
    CJpegViewWnd* view = View(gif, {-1, -1}, {100, 100});
    EXPECT_TRUE(view->IsAnimating());
    // The centring shows that the size was found: (40 - 100) / 2 is -30 and (30 - 100) / 2 is -35.
    EXPECT_EQ(view->Offset(), QPoint(-30, -35));
}

} // namespace
} // namespace listtest
