// zvshost_parts_test.cpp: the control's parts alone: the file-part record reader, the preview's
// scaling rule and preview window, and the picture dialog with its preview (screenshot).
#include "controls/zvshost/dlg_open_image.h"
#include "controls/zvshost/host_file_record.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QFileDialog>
#include <QImage>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Each record is read into a kind, a path and a size, and one bad field rejects the whole record.
// Runs of bars count as one separator, so "||C|||/c/x.gif||7" still gives three fields, and the
// last needs no closing bar.
TEST(ZvshostFileRecord, BoundedFields) {
    // The limits are tested from both sides: a path of 259 characters is read and one of 260
    // refused, a size of 11 digits is read and one of 12 refused. The explicit length 28 keeps the
    // bytes after the NUL in the text, which a plain literal would lose.
    struct Case {
        std::string text;
        bool read;
        char kind;
        std::string path;
        long size;
    } const cases[] = {
        {"A|/c/x.gif|120|", true, 'A', "/c/x.gif", 120},
        {std::string("B|/c/x.gif|99999999999|\0junk", 28), true, 'B', "/c/x.gif", 99999999999L},
        {"||C|||/c/x.gif||7", true, 'C', "/c/x.gif", 7},
        {"A|/c/x.gif|", false, 0, "", 0},
        {"A|/c/x.gif|100000000000|", false, 0, "", 0},
        {"A|/c/x.gif|-5|", false, 0, "", 0},
        {"A|/c/x.gif|12a|", false, 0, "", 0},
        {"AA|/c/x.gif|5|", false, 0, "", 0},
        {"A|" + std::string(259, 'p') + "|5|", true, 'A', std::string(259, 'p'), 5},
        {"A|" + std::string(260, 'p') + "|5|", false, 0, "", 0},
        {"", false, 0, "", 0},
        {"|||", false, 0, "", 0},
    };
    for (const Case& c : cases) {
        const auto record = ReadFileRecord(c.text);
        // Must stop the test on a mismatch, since the fields below are compared only when a record
        // exists.
        ASSERT_EQ(record.has_value(), c.read) << c.text.substr(0, 40);
        if (record) {
            EXPECT_EQ(record->kind, c.kind);
            EXPECT_EQ(record->path, c.path);
            EXPECT_EQ(record->size, c.size);
        }
    }
    // Part numbers follow the order A, C, B, not the alphabet; a lower-case letter gives -1.
    EXPECT_EQ(FilePartOf('A'), 0);
    EXPECT_EQ(FilePartOf('C'), 1);
    EXPECT_EQ(FilePartOf('B'), 2);
    EXPECT_EQ(FilePartOf('a'), -1);
}

// Overflow is compared in pixels, not as a ratio: 218 x 220 exceeds 118 x 120 by 100 both ways,
// and the tie goes to the height, giving a width of 218 * 120 / 220 = 118, rounded down.
TEST(ZvshostPreview, ScalesAlongTheSideThatOverflowsMore) {
    const QSize area(118, 120);
    struct Case {
        QSize picture;
        QRect placed;
    } const cases[] = {
        {{50, 40}, {34, 40, 50, 40}},   // fits: centred at its own size
        {{118, 120}, {0, 0, 118, 120}}, // exactly the area
        {{236, 60}, {0, 45, 118, 30}},  // too wide only
        {{100, 240}, {34, 0, 50, 120}}, // too tall only
        {{400, 300}, {0, 16, 118, 88}}, // both, the width by more
        {{300, 400}, {14, 0, 90, 120}}, // both, the height by more
        {{218, 220}, {0, 0, 118, 120}}, // equal overflows scale to the height (by width: 118 x 119)
        {{0, 10}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreviewPlacement(c.picture, area), c.placed)
            << c.picture.width() << "x" << c.picture.height();
    }
}

TEST(ZvshostPreview, PreviewFollowsTheSelectionAndTheDialogShowsIt) {
    TempFolder folder;
    const std::string wide = (folder.path() / "wide.bmp").string();
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    ASSERT_TRUE(picture.save(QString::fromStdString(wide)));
    const std::string broken = (folder.path() / "broken.jpg").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // preview reads it.
    std::ofstream(broken) << "not a picture";

    CDlgOpenImage dialog(nullptr, folder.path().string());
    dialog.resize(700, 360);
    dialog.show();
    CWndImageView* preview = dialog.GetPreview();
    EXPECT_EQ(preview->objectName(), "201");
    struct Step {
        std::string path;
        std::string held;
    } const steps[] = {
        {wide, wide}, {wide, wide}, {broken, ""}, {(folder.path() / "gone.gif").string(), ""}, {wide, wide},
    };
    // A path is held only while its picture loads: the broken and the absent file both clear it,
    // and a good one is taken again afterwards.
    for (const Step& s : steps) {
        preview->SetImagePath(s.path);
        EXPECT_EQ(preview->GetImagePath(), s.held) << s.path;
    }
    // The selection reaches the preview through the file dialog's current-path signal.
    preview->SetImagePath("");
    // The path was emptied just before, so only the signal can have set it again.
    emit dialog.GetFileDialog()->currentChanged(QString::fromStdString(wide));
    EXPECT_EQ(preview->GetImagePath(), wide);

    const QImage shot = preview->grab().toImage();
    const QRect placed = PreviewPlacement(picture.size(), preview->size());
    // An exact colour match is possible because BMP is lossless and the fill is uniform, so
    // scaling does not change it.
    EXPECT_EQ(shot.pixelColor(placed.center()), QColor(200, 40, 40));
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::white)) << "white around the scaled picture";
    dialog.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/zvshost_picture_dialog.png"));
}

} // namespace
