// dlg_open_image.h: the background-picture dialog: an open-file dialog (non-native, so that it can
// carry more controls) with the preview of the selected picture beside it, and the preview window.
// The prompt hook answers the dialog in tests.
#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <optional>
#include <string>

class QFileDialog;

// Where a picture of that size is painted in the preview's area: centred at its own size when it
// fits; else scaled to the area's width when its width overflows by more pixels than its height,
// otherwise (a tie too) to the area's height, centred along the other side.
QRect PreviewPlacement(QSize picture, QSize area);

// The preview (control 201): a file name and the picture loaded from it, painted on white.
class CWndImageView : public QWidget {
public:
    static constexpr int kControlID = 201;

    explicit CWndImageView(QWidget* parent);

    // A path equal to the held name changes nothing; otherwise the picture of an existing file is
    // loaded (a failed load leaves the name empty) and the preview repainted.
    void SetImagePath(const std::string& path);
    const std::string& GetImagePath() const { return m_strPath; }
    const QImage& GetImage() const { return m_Image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_strPath;
    QImage m_Image;
};

class CDlgOpenImage : public QDialog {
public:
    // Asks for a picture starting in folder; the chosen path (CP949), nothing on Cancel.
    static std::optional<std::string> Choose(QWidget* parent, const std::string& folder);

    CDlgOpenImage(QWidget* parent, const std::string& folder);

    QFileDialog* GetFileDialog() const { return m_pFiles; }
    CWndImageView* GetPreview() const { return m_pPreview; }
    std::optional<std::string> GetChosen() const;

private:
    QFileDialog* m_pFiles;
    CWndImageView* m_pPreview;
};
