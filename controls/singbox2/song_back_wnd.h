// song_back_wnd.h: CSongBackWnd, the karaoke dialog's slide window. It starts on the default
// picture and, each time the dialog asks (every 10 seconds), shows the next slide of the song's
// picture categories that loads, keeping the rendered picture in an off-screen image.
#pragma once

#include "controls/singbox2/song_picture.h"

#include <QWidget>
#include <array>
#include <string>
#include <vector>

namespace singbox2 {

class CSongBackWnd : public QWidget {
public:
    CSongBackWnd(QWidget* dialog, std::string folder, int layout);

    // Lists the slides and shows the default picture; FALSE after "SINGBOX.JPG Load Fail" when it
    // cannot be loaded.
    bool Create(const std::array<std::uint8_t, 6>& categories);
    void NextSlide();

    const std::vector<std::string>& slides() const { return slides_; }
    // The slide shown (the default picture counts as the first name until the first change).
    std::size_t current() const { return current_; }
    const QImage& rendered() const { return offscreen_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool LoadSlide(const std::string& name);
    void Render();

    std::string folder_;
    CSongPicture picture_;
    QImage offscreen_;
    std::vector<std::string> slides_;
    std::size_t current_ = 0;
};

} // namespace singbox2
