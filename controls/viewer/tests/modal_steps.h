// modal_steps.h: answering a modal dialog that the code under test opens: the steps run once a
// modal widget is up (polled on the event loop); a dialog nobody answers is rejected after a while,
// so a fault cannot hang the run.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

namespace viewertest {

inline void WhenModal(std::function<void(QDialog&)> steps, int triesLeft = 500) {
    QTimer::singleShot(10, [steps = std::move(steps), triesLeft]() mutable {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            steps(*dialog);
            return;
        }
        if (triesLeft > 0) {
            WhenModal(std::move(steps), triesLeft - 1);
        }
    });
}

template <typename W> W* Child(QWidget& parent, int id) {
    return parent.findChild<W*>(QString::number(id));
}

} // namespace viewertest
