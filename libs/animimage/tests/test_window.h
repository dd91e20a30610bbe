// test_window.h: a plain window that pictures are drawn into, and files in a temporary folder.
#pragma once

#include "animimage/picture_window.h"

#include <QByteArray>
#include <QPaintEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>

namespace animimage::test {

// Supplies tests with a white widget that serves as a picture window, and with files in a
// temporary folder. Repaints go through PaintRetained for the exposed rectangle, and the scroll
// position the window reports is the plain field a test sets. The folder is removed with its
// TempFiles object.
class TestPictureWindow : public QWidget, public PictureWindow {
public:
    explicit TestPictureWindow(QSize size) : PictureWindow(static_cast<QWidget&>(*this)) {
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        resize(size);
    }
    int scroll = 0;
    int VerticalScrollPos() const override { return scroll; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        PaintRetained(painter, event->rect());
    }
};

class TempFiles {
public:
    std::filesystem::path Write(const std::string& name, const QByteArray& bytes) {
        const std::filesystem::path path = Path(name);
        std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
        return path;
    }
    // Naming a path creates no file, so a test can ask for one that is missing.
    std::filesystem::path Path(const std::string& name) const {
        return std::filesystem::path(dir_.path().toStdString()) / name;
    }

private:
    QTemporaryDir dir_;
};

} // namespace animimage::test
