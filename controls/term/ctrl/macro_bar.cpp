// macro_bar.cpp: the macro bar and its key button (macro_bar.h).
#include "controls/term/ctrl/macro_bar.h"

#include "controls/term/ctrl/term_interface.h"
#include "controls/term/ctrl/term_resources.h"
#include "controls/term/settings/term_settings.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr UINT ID_SET_KEY = 32775;
// The bar's template is 14 dialog units high; a dialog unit is an eighth of the font's height.
constexpr int kTemplateHeight = 14;

} // namespace

CSetKeyButton::CSetKeyButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QString::number(ID_SET_KEY));
    setText(QStringLiteral("SETKEY"));
    const char* files[] = {"bitmap-SETKEYU.png", "bitmap-SETKEYD.png", "bitmap-SETKEYF.png",
                           "bitmap-SETKEYX.png"};
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        pictures_[i].load(QString::fromStdString(TermResourcePath(files[i])));
    }
}

void CSetKeyButton::paintEvent(QPaintEvent*) {
    const QPixmap& picture = !isEnabled() ? pictures_[3]
                             : isDown()   ? pictures_[1]
                             : hasFocus() ? pictures_[2]
                                          : pictures_[0];
    QPainter painter(this);
    if (picture.isNull()) {
        painter.fillRect(rect(), palette().button());
        return;
    }
    painter.drawPixmap(rect(), picture);
}

CMacroBar::CMacroBar(QWidget* parent, std::function<void(UINT)> command)
    : QFrame(parent), command_(std::move(command)), keyButton_(new CSetKeyButton(this)) {
    setObjectName(QString::number(IDD_MACRO_BAR));
    setFrameShape(QFrame::NoFrame);
    QFont font = this->font();
    // Built at run time: the font cache keeps the family names beyond the module's unloading.
    font.setFamilies({QString::fromLatin1("NanumGothicCoding")});
    font.setPixelSize(12);
    setFont(font);
    setFixedHeight(kTemplateHeight * QFontMetrics(font).height() / 8);
    QObject::connect(keyButton_, &QAbstractButton::clicked, this, [this] { command_(ID_SET_KEY); });
    for (int n = 1; n <= kMacros; ++n) {
        auto* button = new QPushButton(QString::number(n), this);
        const UINT id = ID_MACRO_FIRST + static_cast<UINT>(n - 1);
        button->setObjectName(QString::number(id));
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QPushButton::clicked, this, [this, id] { command_(id); });
        buttons_[n - 1] = button;
    }
    LoadCaptions();
}

void CMacroBar::LoadCaptions() {
    for (int n = 1; n <= kMacros; ++n) {
        std::string title;
        std::string text;
        term::GetMacro(n, title, text);
        buttons_[n - 1]->setText(platform::FromCp949(title));
    }
}

// Every button is as high as the bar; the ten share the width beside the key button, centred.
void CMacroBar::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    keyButton_->setGeometry(0, 0, h, h);
    const int buttonWidth = (w - h) / kMacros;
    int x = (w % kMacros) / 2 + h;
    for (QPushButton* button : buttons_) {
        button->setGeometry(x, 0, buttonWidth, h);
        x += buttonWidth;
    }
}
