// picture_window_test.cpp: the viewer's picture window over a folder of mixed-case pictures (order,
// stepping without and with wrapping, keys, slide show on the fake clock, sizing, icon), the interval
// dialog's limits, the open-with dialog's enabling rules, and the picture list of a folder.
#include "animimage/tests/gif_writer.h"
#include "controls/viewer/interval_dlg.h"
#include "controls/viewer/open_with_dlg.h"
#include "controls/viewer/picture_files.h"
#include "controls/viewer/picture_wnd.h"
#include "controls/viewer/viewer_interface.h"
#include "modal_steps.h"
#include "platform/core/clock.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using viewertest::Child;
using viewertest::WhenModal;

// Records the messages the picture window posts to its owner.
class Owner : public MessageWindow {
public:
    // Only the message number is kept, so a test can check which messages reached the owner and in
    // what order, but not their parameters.
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        messages.push_back(msg);
        return 0;
    }
    std::vector<UINT> messages;
};

// The format is passed to the encoder explicitly, so the bytes written do not depend on how the
// name's suffix is spelled. A failed save ends only this helper and marks the test as failed; the
// caller's next statement still runs.
void WritePicture(const TempFolder& folder, const std::string& name, QSize size, QRgb colour,
                  const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString((folder.path() / name).string()), format));
}

std::string Name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Each test gets a fresh folder holding five files that count as pictures and two entries that do
// not. The window is built before SetUp writes the files, so they can only be found once a test
// calls Create.
class PictureWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WritePicture(folder, "b.JPG", QSize(120, 80), qRgb(200, 0, 0), "JPG");
        WritePicture(folder, "a.jpg", QSize(100, 60), qRgb(0, 0, 200), "JPG");
        animimage::test::GifSpec gif;
        gif.screen = QSize(50, 40);
        gif.frames = {{QRect(0, 0, 50, 40), 3, 0, 1}};
        folder.Write("C.Gif", animimage::test::WriteGif(gif).toStdString());
        WritePicture(folder, "d.bmp", QSize(64, 64), qRgb(200, 200, 0), "BMP");
        // The name has a picture extension but the content cannot be decoded. It must still appear
        // in the list and be stepped onto, which is how the load-failure case is reached.
        folder.Write("e.cmp", "not a picture this platform decodes");
        folder.Write("notes.txt", "text");
        // Writing below "f.jpg" makes that name a folder. Its extension matches a picture, so it
        // shows that the extension alone does not put an entry in the list.
        folder.Write("f.jpg/inside.jpg", "a folder, not a picture");
    }
    std::string Path(const std::string& name) const { return (folder.path() / name).string(); }
    // Reduces the window's full paths to bare names in the window's own order, so that a whole
    // list can be compared without the temporary folder's location.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const std::string& path : window.Files()) {
            names.push_back(Name(path));
        }
        return names;
    }
    // Sends a key press, with no release, straight to the picture view. sendEvent delivers it
    // before returning, so the picture shown can be checked on the next line.
    void Key(int qtKey, const QString& text = QString()) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&window.View(), &press);
    }
    std::string Shown() const { return Name(window.CurrentPath()); }

    platform::TestClock clock;
    TempFolder folder;
    Owner owner;
    // Declared last on purpose: the window takes the owner's handle when it is built, and members
    // are destroyed in reverse order, so the window goes before the owner, the folder and the
    // clock.
    CPictureWnd window{owner.GetSafeHwnd(), lumo::test::StageRoot() + "/BIN/res/VIEWER"};
};

TEST_F(PictureWindowTest, FilesAreGroupedByPatternAndSortedByName) {
    ASSERT_TRUE(window.Create(0, Path("A.JPG"))); // found without regard to case
    // The group comes before the name: "C.Gif" follows "e.cmp" although c sorts before e, because
    // the gif group comes after cmp. Within the jpg group the case of the suffix makes no
    // difference, so a.jpg and b.JPG are neighbours.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.jpg", "b.JPG", "e.cmp", "C.Gif", "d.bmp"}));
    EXPECT_EQ(Shown(), "a.jpg");
    EXPECT_EQ(window.windowTitle().toStdString(), Path("a.jpg"));
    // Sized to the picture and the view's sunken edge round it, under the tool bar less the overlap.
    EXPECT_EQ(window.size(), QSize(104, 64 + window.ToolBar().height() - 1));
    // The picture is 100 by 60 and the edge takes 2 pixels on each side, which gives 104 by 64.
    EXPECT_EQ(window.View().geometry(), QRect(0, window.ToolBar().height() - 1, 104, 64));
    const QImage view = window.View().grab().toImage();
    EXPECT_EQ(view.pixel(0, 0) & 0xFFFFFF, 0x808080u) << "the edge";
    // These are the first and last pixels inside the edge: 2 + 100 - 1 = 101 and 2 + 60 - 1 = 61.
    // The colours are compared against limits rather than the exact blue of 200 because JPEG is
    // lossy.
    for (const QPoint at : {QPoint(2, 2), QPoint(101, 61)}) {
        EXPECT_LT(qRed(view.pixel(at)), 40) << "the picture fills the edge's inside";
        EXPECT_GT(qBlue(view.pixel(at)), 160);
    }
    EXPECT_FALSE(window.ToolBar().Button(0)->icon().isNull()) << "the module's tool-bar picture";
    EXPECT_FALSE(window.windowIcon().isNull()) << "the module's icon";
    window.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/viewer_picture_window.png"));
}

// Follows one window through the order a.jpg, b.JPG, e.cmp, C.Gif, d.bmp. Each check depends on
// where the previous step left it, so a step added in the middle shifts the expectations after it.
TEST_F(PictureWindowTest, StepsStopAtTheEndsButSpaceAndTheSlideShowWrap) {
    ASSERT_TRUE(window.Create(0, Path("d.bmp")));
    EXPECT_FALSE(window.IsCommandEnabled(ID_NEXT_PICTURE));
    // The command is sent although it is disabled, so both ways of stepping, command and key, are
    // shown to stay on the last picture.
    window.OnCommand(ID_NEXT_PICTURE);
    Key(Qt::Key_Right);
    EXPECT_EQ(Shown(), "d.bmp");
    // Space is the one key here that goes past the end: from d.bmp, the last, it comes round to
    // a.jpg, the first.
    Key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(Shown(), "a.jpg");
    window.OnCommand(ID_PREV_PICTURE);
    Key(Qt::Key_Up);
    EXPECT_EQ(Shown(), "a.jpg");
    EXPECT_FALSE(window.ToolBar().Button(0)->isEnabled());
    Key(Qt::Key_Down);
    EXPECT_EQ(Shown(), "b.JPG");
    EXPECT_TRUE(window.ToolBar().Button(0)->isEnabled());
    Key(Qt::Key_End);
    EXPECT_EQ(Shown(), "d.bmp");
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Shown(), "a.jpg");
    window.OnCommand(ID_NEXT_PICTURE);
    EXPECT_EQ(Shown(), "b.JPG");

    // The undecodable picture: shown as a load failure, the window keeps its size.
    const QSize before = window.size();
    window.OnCommand(ID_NEXT_PICTURE);
    EXPECT_EQ(Shown(), "e.cmp");
    EXPECT_FALSE(window.View().HasPicture());
    EXPECT_EQ(window.size(), before);

    window.OnCommand(ID_SLIDE_SHOW);
    EXPECT_TRUE(window.ToolBar().Button(2)->isChecked());
    // One 3000 ms period moves one picture on, from e.cmp to C.Gif, so an undecodable picture does
    // not stop the show.
    clock.Advance(3000);
    EXPECT_EQ(Shown(), "C.Gif");
    // Two more periods: the first reaches d.bmp, the second wraps round to a.jpg.
    clock.Advance(6000);
    EXPECT_EQ(Shown(), "a.jpg");
    // The same command switches the show off again. The 9000 ms that follow would have been three
    // steps had it still been running.
    window.OnCommand(ID_SLIDE_SHOW);
    clock.Advance(9000);
    EXPECT_EQ(Shown(), "a.jpg");
}

TEST_F(PictureWindowTest, LoadingAnotherFileStopsTheSlideShowAndRefusesStrangers) {
    ASSERT_TRUE(window.Create(0, Path("a.jpg")));
    window.OnCommand(ID_SLIDE_SHOW);
    // The name is given in another case than on disk. The window reports the spelling of the
    // listed file, "C.Gif", not the one it was asked for.
    EXPECT_TRUE(window.LoadFile(Path("C.GIF")));
    EXPECT_EQ(Shown(), "C.Gif");
    EXPECT_FALSE(window.SlideShowOn());
    clock.Advance(10000);
    EXPECT_EQ(Shown(), "C.Gif");
    // A file that is not among the folder's pictures is refused with false.
    EXPECT_FALSE(window.LoadFile(Path("notes.txt")));
    EXPECT_FALSE(window.IsCommandEnabled(ID_OPTION_DIALOG));
    window.OnCommand(ID_OPTION_DIALOG); // disabled: no dialog
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PictureWindowTest, EscapeClosesAndTellsTheOwner) {
    ASSERT_TRUE(window.Create(0, Path("a.jpg")));
    Key(Qt::Key_Escape);
    // The owner's message is posted, not sent, so it arrives only when the event loop runs. The
    // comparison takes the whole list, so a second notice would fail it too.
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.messages, std::vector<UINT>{WM_PICTUREWNDCLOSED});
}

// Create returns false for a file with another extension and for a folder whose name looks like a
// picture. Each refusal posts its own closed message, so two calls leave two entries.
TEST_F(PictureWindowTest, AFileOutsideThePicturesClosesTheWindowAtCreation) {
    EXPECT_FALSE(window.Create(0, Path("notes.txt")));
    EXPECT_FALSE(window.Create(0, Path("f.jpg")));
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.messages, (std::vector<UINT>{WM_PICTUREWNDCLOSED, WM_PICTUREWNDCLOSED}));
}

TEST_F(PictureWindowTest, TheIntervalDialogTakesOneTo30SecondsAndARightClickOpensIt) {
    ASSERT_TRUE(window.Create(0, Path("a.jpg")));
    window.OnCommand(ID_SLIDE_SHOW);
    platform::PromptRecorder prompts;
    // Has to be queued before the click that opens the dialog, because the modal dialog holds up
    // the code that opened it. The polling runs on a Qt timer, so it works while the fake clock
    // stands still.
    WhenModal([](QDialog& dialog) {
        QLineEdit* edit = Child<QLineEdit>(dialog, 209);
        EXPECT_EQ(edit->text(), "3");
        dialog.grab().save(
            QString::fromStdString(lumo::test::ScreenshotDir() + "/viewer_interval_dialog.png"));
        // One value below the range, one above it and an empty field. Each must leave the dialog
        // open and raise one message, which makes the three prompts counted after the dialog has
        // closed.
        for (const char* refused : {"0", "31", ""}) {
            edit->setText(QString::fromLatin1(refused));
            Child<QPushButton>(dialog, 1)->click();
            EXPECT_TRUE(dialog.isVisible()) << refused;
        }
        edit->setText(QStringLiteral("5"));
        Child<QPushButton>(dialog, 1)->click();
    });
    // A right click away from the step buttons asks for the dialog.
    const QPoint away = window.ToolBar().ButtonRect(2).center() + QPoint(40, 0);
    QMouseEvent release(QEvent::MouseButtonRelease, away, window.ToolBar().mapToGlobal(away), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window.ToolBar(), &release);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.Shown().size(), 3u);
    EXPECT_EQ(window.SlideInterval(), 5000);
    // The accepted 5 seconds become 5000 ms. The picture must still be the first at 4999 ms and
    // change with the one millisecond after it, which pins the period exactly.
    clock.Advance(4999);
    EXPECT_EQ(Shown(), "a.jpg");
    clock.Advance(1);
    EXPECT_EQ(Shown(), "b.JPG");

    // On a step button the right click asks for nothing.
    const QPoint onNext = window.ToolBar().ButtonRect(1).center();
    QMouseEvent again(QEvent::MouseButtonRelease, onNext, window.ToolBar().mapToGlobal(onNext),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window.ToolBar(), &again);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Values outside 1 to 30 open as 3, while 30 itself is kept, so the upper limit is inclusive. The
// spin goes round the same range: up from 30 gives 1, and down from 1 gives 30.
TEST(IntervalDlg, OpensAtThreeSecondsOutsideTheRangeAndTheSpinWraps) {
    for (const auto& [seconds, shown] : {std::pair{0, "3"}, std::pair{31, "3"}, std::pair{30, "30"}}) {
        CIntervalDlg dialog(nullptr, seconds);
        EXPECT_EQ(dialog.Edit()->text(), QString::fromLatin1(shown)) << seconds;
    }
    CIntervalDlg dialog(nullptr, 30);
    dialog.Spin(1);
    EXPECT_EQ(dialog.Edit()->text(), "1");
    dialog.Spin(-1);
    EXPECT_EQ(dialog.Edit()->text(), "30");
}

TEST(OpenWithDlg, ControlsAreEnabledByModeAndChoice) {
    // Enabled state of: run (1), program label (205), program (202), pick (3), image (203),
    // player (208), always (206).
    const int ids[] = {1, 205, 202, 3, 203, 208, 206};
    // Each row's enabled array is in the order of ids above. Run mode, image and player each leave
    // the run button on and the program fields off. With none of them set, the run button depends
    // on the program: off for the empty one in row four, on for "/usr/bin/v" in row five. The
    // always box is off throughout, since no program has been picked.
    const struct {
        bool runMode, image, player;
        std::string program;
        std::array<bool, 7> enabled;
    } cases[] = {
        {true, false, false, "", {true, false, false, false, false, false, false}},
        {false, true, false, "/usr/bin/v", {true, false, false, false, true, false, false}},
        {false, false, true, "", {true, false, false, false, false, true, false}},
        {false, false, false, "", {false, true, true, true, false, false, false}},
        {false, false, false, "/usr/bin/v", {true, true, true, true, false, false, false}},
    };
    for (const auto& c : cases) {
        COpenWithDlg dialog(nullptr, "/down/x.jpg", c.program, c.runMode, c.image, c.player);
        dialog.show();
        for (std::size_t i = 0; i < std::size(ids); ++i) {
            EXPECT_EQ(Child<QWidget>(dialog, ids[i])->isEnabled(), c.enabled[i])
                << "control " << ids[i] << " run " << c.runMode << " image " << c.image << " player "
                << c.player;
        }
    }
}

TEST(OpenWithDlg, APickedProgramMayBeKeptAndRunNeedsAProgramOrAViewer) {
    COpenWithDlg dialog(nullptr, "/down/x.jpg", "/usr/bin/v", false, true, false);
    dialog.show();
    dialog.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/viewer_open_with.png"));
    // Clearing the image box gives the program fields back; "always" waits for a picked program.
    dialog.ImageBox()->click();
    EXPECT_TRUE(dialog.PickButton()->isEnabled());
    EXPECT_FALSE(dialog.AlwaysBox()->isEnabled());
    platform::FileOpenRequest asked;
    const auto previous =
        platform::SetFileOpenHook([&asked](QWidget*, const platform::FileOpenRequest& request) {
            asked = request;
            return std::optional<std::string>("/opt/view/viewer");
        });
    dialog.PickButton()->click();
    // The hook captures a local by reference, so the earlier one is put back as soon as the pick
    // is over.
    platform::SetFileOpenHook(previous);
    EXPECT_EQ(asked.fileName, "*.exe");
    EXPECT_EQ(dialog.ProgramEdit()->text(), "/opt/view/viewer");
    EXPECT_TRUE(dialog.AlwaysBox()->isEnabled());
    // The dialog was made without a player, so its box is enabled by hand here. Ticking it must
    // take the always box away again, because the picked program is no longer what would run.
    dialog.PlayerBox()->setEnabled(true);
    dialog.PlayerBox()->click();
    EXPECT_FALSE(dialog.AlwaysBox()->isEnabled());

    platform::PromptRecorder prompts;
    COpenWithDlg empty(nullptr, "/down/x.doc", "", false, false, false);
    empty.show();
    // OnOK is called directly because the run button is disabled when there is neither a program
    // nor a viewer. The dialog must then stay open and show one message.
    empty.OnOK();
    EXPECT_TRUE(empty.isVisible());
    ASSERT_EQ(prompts.Texts().size(), 1u);
}

TEST(PictureFiles, ExtensionTables) {
    EXPECT_TRUE(IsPictureExtension(".jpeg"));
    EXPECT_TRUE(IsPictureExtension(".Tga"));
    EXPECT_FALSE(IsPictureExtension(".png"));
    EXPECT_TRUE(IsMediaExtension(".mP3"));
    EXPECT_FALSE(IsMediaExtension(".ogg"));
    EXPECT_TRUE(IsProgramExtension(".exe"));
    // A dot in a folder's name does not count, only the last suffix of the file name does, and its
    // case is returned unchanged.
    EXPECT_EQ(FileExtension("/a.b/c"), "");
    EXPECT_EQ(FileExtension("/a/c.tar.GZ"), ".GZ");
}

} // namespace
