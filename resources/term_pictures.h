// term_pictures.h: the terminal control's tool-bar strip: ten 16 x 15 images in the order of its
// buttons (send, receive, chat bar, copy, paste, paste from file, macro bar, settings, capture, close).
#pragma once

#include <QImage>

namespace pictures {

QImage TermToolBarStrip();

} // namespace pictures
