// modal_answers.h: answers the modal dialogs a control opens, from a queue, one answer per dialog
// as it opens, so a test can run a control's modal loop headless.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace listtest {

class ModalAnswers {
public:
    ModalAnswers() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == answered_ || answers_.empty()) {
                return;
            }
            answered_ = modal;
            auto answer = answers_.front();
            answers_.pop_front();
            answer(modal);
        });
    }

    void Start() { timer_.start(); }
    void Stop() { timer_.stop(); }

    // The next modal dialog that opens gets this answer.
    void Push(std::function<void(QWidget*)> answer) { answers_.push_back(std::move(answer)); }

private:
    QTimer timer_;
    std::deque<std::function<void(QWidget*)>> answers_;
    QPointer<QWidget> answered_;
};

} // namespace listtest
