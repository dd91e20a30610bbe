// modem_controls.cpp: the shared port, speed and tone/pulse controls and the modem search.
#include "client/connect/profiles/modem_controls.h"

#include "client/connect/profiles/modem_values.h"
#include "client/connect/profiles/profile_links.h"
#include "client/connect/profiles/profile_texts.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QComboBox>
#include <cstring>

// Fills the modem controls and turns the user's choices back into a port index, a speed text and a
// pulse flag. The fill functions show stored values, and ConnectSpeedAndDialMode then writes later
// choices into the caller's variables. The flag is 0 for tone and 1 for pulse throughout, and
// DialCommandOf turns it into the dial command.
void FillPortCombo(QComboBox& ports, int comPort) {
    ports.clear();
    for (int port = 1; port <= modem_values::kPortCount; ++port) {
        ports.addItem(QStringLiteral("COM%1").arg(port));
    }
    ports.setCurrentIndex(comPort >= 1 && comPort <= modem_values::kPortCount ? comPort - 1 : -1);
}

void FillSpeedCombo(QComboBox& speeds, const std::string& speedText) {
    speeds.clear();
    for (const char* speed : modem_values::kSpeeds) {
        speeds.addItem(QString::fromLatin1(speed));
    }
    // Adding items to an empty box selects the first one. Since SelectByPrefix changes nothing
    // without a match, clearing here leaves an unknown speed unselected.
    speeds.setCurrentIndex(-1);
    SelectByPrefix(speeds, speedText);
}

void SelectByPrefix(QComboBox& box, const std::string& text) {
    const QString prefix = platform::FromCp949(text);
    for (int i = 0; i < box.count(); ++i) {
        // The first match wins, so the item order counts: "COM1" would also fit "COM10", but the
        // ports are listed in ascending order. An empty text matches the first item.
        if (box.itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
            box.setCurrentIndex(i);
            return;
        }
    }
}

int ShowDialMode(QCheckBox& tone, QCheckBox& pulse, const char* dialCommand) {
    // Only an exact match counts as tone; any other command is shown as pulse.
    const bool isTone = std::strcmp(dialCommand, modem_values::kToneDial) == 0;
    tone.setChecked(isTone);
    pulse.setChecked(!isTone);
    return isTone ? 0 : 1;
}

void OnDialModeClick(QCheckBox& clicked, QCheckBox& other, bool clickedIsPulse, int& pulse) {
    // A click that unchecks the box changes neither the other box nor pulse.
    if (!clicked.isChecked()) {
        return;
    }
    other.setChecked(false);
    pulse = clickedIsPulse ? 1 : 0;
}

const char* DialCommandOf(int pulse) {
    return pulse == 1 ? modem_values::kPulseDial : modem_values::kToneDial;
}

int FindModemPort(QWidget* parent, QComboBox& ports) {
    int port = 0;
    if (RunModemSearch(parent, port) != platform::IDOK) {
        platform::AfxMessageBox(profile_text::kSearchCancelled);
        return -1;
    }
    // A finished search can still bring no usable port; both failures return -1 and leave the
    // selection alone.
    if (port > modem_values::kPortCount || port < 1) {
        platform::AfxMessageBox(profile_text::kNoModem);
        return -1;
    }
    SelectByPrefix(ports, "COM" + std::to_string(port));
    // The result is the zero-based index, so COM3 gives 2.
    return ports.currentIndex();
}

void ConnectSpeedAndDialMode(QObject* context, QComboBox& speeds, QCheckBox& tone, QCheckBox& pulseBox,
                             std::string& speedText, int& pulse) {
    // activated reports only the user's choice, so filling the box leaves speedText alone. The
    // handlers hold references, so the controls, speedText and pulse must live as long as the
    // connections.
    QObject::connect(&speeds, &QComboBox::activated, context, [&speeds, &speedText](int index) {
        speedText = platform::ToCp949(speeds.itemText(index));
    });
    QObject::connect(&tone, &QCheckBox::clicked, context,
                     [&tone, &pulseBox, &pulse] { OnDialModeClick(tone, pulseBox, false, pulse); });
    QObject::connect(&pulseBox, &QCheckBox::clicked, context,
                     [&tone, &pulseBox, &pulse] { OnDialModeClick(pulseBox, tone, true, pulse); });
}
