// song_back_wnd.cpp: the slide list, the turn to the next slide, painting.
#include "controls/singbox2/song_back_wnd.h"

#include "controls/singbox2/sing_layout.h"
#include "controls/singbox2/slide_list.h"
#include "platform/prompt/prompt.h"

#include <QPainter>

namespace singbox2 {

namespace {

// The picture is rendered into an off-screen image only when it changes, and paintEvent merely
// copies that image, so an uncovered window costs no decoding or scaling. Create has to come
// first: it builds the slide list and gives the image its size. NextSlide then walks the list as a
// ring, starting behind current_.
constexpr char kLoadFail[] = "SINGBOX.JPG Load Fail";

} // namespace

CSongBackWnd::CSongBackWnd(QWidget* dialog, std::string folder, int layout)
    : QWidget(dialog), folder_(std::move(folder)) {
    setObjectName("1");
    setGeometry(SlideRect(layout));
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CSongBackWnd::Create(const std::array<std::uint8_t, 6>& categories) {
    slides_ = BuildSlideList(folder_, categories);
    current_ = 0;
    if (!picture_.Load(folder_, kDefaultSlide)) {
        platform::MessageBox(this, kLoadFail, "");
        return false;
    }
    offscreen_ = QImage(size(), QImage::Format_RGB32);
    Render();
    show();
    return true;
}

bool CSongBackWnd::LoadSlide(const std::string& name) {
    if (picture_.Load(folder_, name)) {
        return true;
    }
    platform::MessageBox(this, kLoadFail, "");
    return false;
}

void CSongBackWnd::NextSlide() {
    if (slides_.size() < 2) {
        return;
    }
    picture_.Free();
    const std::size_t count = slides_.size();
    std::size_t index = (current_ + 1) % count;
    // Names that fail to load are passed over, each with a message. With three slides and current_
    // at 2, it tries 0, then 1, and stops on coming back to 2.
    while (index != current_ && !LoadSlide(slides_[index])) {
        index = (index + 1) % count;
    }
    // Only the slide shown before is left to try. If it fails too, the emptied list makes later
    // calls return at the size check.
    if (index == current_ && !LoadSlide(slides_[index])) {
        slides_.clear();
        picture_.Load(folder_, kDefaultSlide);
        index = 0;
    }
    current_ = index;
    Render();
    repaint();
}

void CSongBackWnd::Render() {
    offscreen_.fill(Qt::white);
    QPainter painter(&offscreen_);
    picture_.Paint(painter, offscreen_.rect());
}

void CSongBackWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, offscreen_);
}

} // namespace singbox2
