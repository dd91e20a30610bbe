// capture_kind_dlg.cpp: the capture-kind dialog (capture_kind_dlg.h).
#include "controls/term/ctrl/capture_kind_dlg.h"

#include "platform/text/cp949.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the whole dialog in its constructor: a label with the capture folder, two buttons that
// each stand for a kind of capture, and a cancel button. A kind button stores its number in kind_
// and only then accepts, so the number is in place when the dialog closes. Cancel rejects and
// leaves kind_ at 0, which the caller reads through Kind(). With a parent, the dialog is sized
// first and then centred on it, since the centring subtracts half of the final size.
CCaptureKindDlg::CCaptureKindDlg(QWidget* parent, const std::string& folder) : QDialog(parent) {
    setObjectName(QStringLiteral("108"));
    // 갈무리 종류를 선택하세요
    setWindowTitle(platform::FromCp949(
        "\xB0\xA5\xB9\xAB\xB8\xAE \xC1\xBE\xB7\xF9\xB8\xA6 \xBC\xB1\xC5\xC3\xC7\xCF\xBC\xBC\xBF\xE4"));
    auto* path = new QLabel(platform::FromCp949(folder), this);
    path->setObjectName(QStringLiteral("208"));
    const auto kindButton = [this](int id, const char* text, int kind) {
        auto* button = new QPushButton(platform::FromCp949(text), this);
        button->setObjectName(QString::number(id));
        QObject::connect(button, &QPushButton::clicked, this, [this, kind] {
            kind_ = kind;
            accept();
        });
        return button;
    };
    QPushButton* text = kindButton(195, "\xC8\xAD\xB8\xE9\xB0\xA5\xB9\xAB\xB8\xAE(&S)", 1); // 화면갈무리(&S)
    QPushButton* raw = kindButton(194, "\xC4\xDA\xB5\xE5\xB0\xA5\xB9\xAB\xB8\xAE(&O)", 2); // 코드갈무리(&O)
    auto* cancel = new QPushButton(platform::FromCp949("\xC3\xEB\xBC\xD2(&C)"), this);     // 취소(&C)
    cancel->setObjectName(QStringLiteral("2"));
    QObject::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(text);
    buttons->addWidget(raw);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(path);
    layout->addLayout(buttons);
    if (parent != nullptr) {
        adjustSize();
        move(parent->mapToGlobal(parent->rect().center()) - rect().center());
    }
}
