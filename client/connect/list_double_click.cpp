// list_double_click.cpp: the filter on a list's viewport that turns its double clicks into a command.
#include "client/connect/list_double_click.h"

#include <QEvent>
#include <QListWidget>

namespace {

// Watches a list's viewport, where mouse events arrive, and runs the given callback on a double
// click while passing other events on.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> onDoubleClick)
        : QObject(parent), m_onDoubleClick(std::move(onDoubleClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_onDoubleClick();
            // True ends the event's handling, so the list does not also act on the double click.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onDoubleClick;
};

} // namespace

void OnListDoubleClick(QListWidget& list, std::function<void()> onDoubleClick) {
    QWidget* viewport = list.viewport();
    // The viewport is the filter's parent and deletes it, so no one else has to keep or free it.
    viewport->installEventFilter(new DoubleClickFilter(viewport, std::move(onDoubleClick)));
}
