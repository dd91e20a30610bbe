// pictures_test.cpp: the dialog picture holder (load at 8 bits per pixel, drawing at a point, the
// empty holder), the fitting of a picture into a box, and the picture static that shows its parent's
// picture file fitted into its area.
#include "client/shell/widgets/fit_rect.h"
#include "client/shell/widgets/image_holder.h"
#include "client/shell/widgets/paint_static.h"

#include <QDir>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Differs from the colours drawn on the canvases, so a pixel that was left alone can be told from
// a painted one.
const QRgb kBack = qRgb(10, 20, 30);

// Fixture of both the holder and the static tests, which load from paths: it writes pictures into
// a temporary directory that goes away with the test.
class PictureFiles : public ::testing::Test {
protected:
    std::filesystem::path Save(const char* name, const QImage& image) {
        // QImage::save takes the format from the suffix, so the name must end in one that Qt can
        // write.
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path.toStdString();
    }
    // 32 bits per pixel, so a holder that loads such a picture has to convert it.
    static QImage Solid(QSize size, QRgb colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    QTemporaryDir dir;
};

QImage Canvas(QSize size) {
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(kBack);
    return canvas;
}

using ImageHolderTest = PictureFiles;

// A 6 x 4 picture at (3, 5) covers x 3 to 8 and y 5 to 8. The blue corner (5, 3) must land on (8,
// 8), and the last three points lie just outside the left, right and bottom edges.
TEST_F(ImageHolderTest, DrawsTheWholePictureAtItsPoint) {
    QImage picture = Solid(QSize(6, 4), qRgb(255, 0, 0));
    picture.setPixel(5, 3, qRgb(0, 0, 255));
    CImageHolder holder;
    ASSERT_TRUE(holder.Load(Save("LOGIN.BMP", picture)));
    EXPECT_EQ(holder.GetWidth(), 6);
    EXPECT_EQ(holder.GetHeight(), 4);

    QImage canvas = Canvas(QSize(20, 20));
    QPainter dc(&canvas);
    holder.Draw(dc, 3, 5);
    dc.end();
    EXPECT_EQ(canvas.pixel(3, 5), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(8, 8), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(2, 5), kBack);
    EXPECT_EQ(canvas.pixel(9, 8), kBack);
    EXPECT_EQ(canvas.pixel(3, 9), kBack);
}

TEST_F(ImageHolderTest, PicturesOfManyColoursAreReducedTo256) {
    QImage gradient(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Each of the 64 x 64 pixels gets its own colour, 4096 in all, and the largest
            // component is 252.
            gradient.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
        }
    }
    CImageHolder holder;
    ASSERT_TRUE(holder.Load(Save("big.bmp", gradient)));
    EXPECT_EQ(holder.GetBitmap().format(), QImage::Format_Indexed8);
    EXPECT_LE(holder.GetBitmap().colorCount(), 256);
}

TEST_F(ImageHolderTest, AFailedLoadOrAFreedHolderDrawsNothing) {
    CImageHolder holder;
    // An empty holder reports 1 x 1, not 0 x 0.
    EXPECT_EQ(holder.GetWidth(), 1);
    EXPECT_EQ(holder.GetHeight(), 1);
    EXPECT_FALSE(holder.Load(dir.filePath("missing.bmp").toStdString()));
    EXPECT_FALSE(holder.IsLoaded());

    const std::filesystem::path junk = dir.filePath("junk.bmp").toStdString();
    // The temporary QFile creates the file and closes it at the end of the statement, which leaves
    // an existing file of zero bytes.
    QFile(QString::fromStdString(junk.string())).open(QIODevice::WriteOnly);
    EXPECT_FALSE(holder.Load(junk));

    QImage canvas = Canvas(QSize(8, 8));
    QPainter dc(&canvas);
    holder.Draw(dc, 0, 0);
    // This picture would cover the whole canvas if Free left it in place, so the final comparison
    // would fail.
    ASSERT_TRUE(holder.Load(Save("a.bmp", Solid(QSize(8, 8), qRgb(0, 255, 0)))));
    holder.Free();
    EXPECT_EQ(holder.GetWidth(), 1);
    holder.Draw(dc, 0, 0);
    dc.end();
    EXPECT_EQ(canvas, Canvas(QSize(8, 8)));
}

// Odd margins are rounded down: 200 x 50 is halved to 100 x 25, and half of the 25 rows left over
// is 12, so y is 20 + 12 = 32. Likewise 50 x 100 becomes 25 x 50 at x 10 + 37 = 47.
TEST(FitRectCenteredTest, FitsOrReducesKeepingProportionsAndCentres) {
    const QRect box(10, 20, 100, 50);
    const struct {
        int width, height;
        QRect fitted;
    } cases[] = {
        {40, 20, QRect(40, 35, 40, 20)},   // fits: own size, centred
        {100, 50, QRect(10, 20, 100, 50)}, // exactly
        {200, 50, QRect(10, 32, 100, 25)}, // too wide: the width limits
        {50, 100, QRect(47, 20, 25, 50)},  // too high: the height limits
        {400, 100, QRect(10, 32, 100, 25)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitRectCentered(box, c.width, c.height), c.fitted) << c.width << "x" << c.height;
    }
}

// The test changes picture without telling the static, so the static has to ask for the path again
// by the next painting.
class PicturePage : public QWidget, public CPaintStatic::Source {
public:
    std::filesystem::path GetPicturePath() const override { return picture; }
    std::filesystem::path picture;
};

using PaintStaticTest = PictureFiles;

TEST_F(PaintStaticTest, ShowsTheParentsPictureFittedIntoItsArea) {
    // Declared before photo, so that photo is destroyed first; the other way round the page would
    // delete a child that lives on the stack.
    PicturePage page;
    page.resize(200, 120);
    CPaintStatic photo;
    ASSERT_TRUE(photo.Create(QRect(0, 0, 100, 60), &page, 1200));
    EXPECT_EQ(photo.objectName(), QStringLiteral("1200"));
    // The mask drops the alpha byte, so only red, green and blue are compared.
    auto shown = [&](int x, int y) { return photo.grab().toImage().pixel(x, y) & 0xFFFFFF; };
    const QRgb red = qRgb(255, 0, 0) & 0xFFFFFF;

    // Nothing yet: the static's own background.
    const QRgb background = shown(50, 30);
    EXPECT_NE(background, red);

    // Smaller: its own size, centred.
    page.picture = Save("small.bmp", Solid(QSize(20, 10), qRgb(255, 0, 0)));
    // The margins are (100 - 20) / 2 = 40 and (60 - 10) / 2 = 25, so the picture covers x 40 to 59
    // and y 25 to 34.
    EXPECT_EQ(shown(40, 25), red);
    EXPECT_EQ(shown(59, 34), red);
    EXPECT_EQ(shown(39, 25), background);
    EXPECT_EQ(shown(60, 34), background);
    EXPECT_EQ(shown(40, 24), background);

    // Larger: whole, reduced and centred (400 x 120 becomes 100 x 30 at y 15).
    page.picture = Save("large.bmp", Solid(QSize(400, 120), qRgb(255, 0, 0)));
    EXPECT_EQ(shown(0, 15), red);
    EXPECT_EQ(shown(99, 44), red);
    EXPECT_EQ(shown(50, 14), background);
    EXPECT_EQ(shown(50, 45), background);

    // A file that is gone shows nothing.
    page.picture = dir.filePath("gone.bmp").toStdString();
    // This point was red with the large picture, so a static that kept the old one would fail
    // here.
    EXPECT_EQ(shown(50, 30), background);
}

} // namespace
