// modem_controls.h: the port, speed and tone/pulse controls that the modem page and the
// settings-change dialog share, with the modem search behind "모뎀 찾기".
#pragma once

#include <string>

class QCheckBox;
class QComboBox;
class QObject;
class QWidget;

// "COM1" to "COM9", with position comPort - 1 selected (none when that is outside the list).
void FillPortCombo(QComboBox& ports, int comPort);
// The fourteen speeds, with the first entry that begins with speedText selected (none without one).
void FillSpeedCombo(QComboBox& speeds, const std::string& speedText);
// Selects the first entry that begins with text (letter case ignored); the selection stays when no
// entry does.
void SelectByPrefix(QComboBox& box, const std::string& text);

// Checks "전자식" for the dial command "ATDT" (bytes compared) and "기계식" for any other; returns
// the pulse flag (0 tone, 1 pulse).
int ShowDialMode(QCheckBox& tone, QCheckBox& pulse, const char* dialCommand);
// A click on one of the two boxes: when clicked ended checked, the other is unchecked and the pulse
// flag follows the clicked box; a click that unchecks it changes nothing else.
void OnDialModeClick(QCheckBox& clicked, QCheckBox& other, bool clickedIsPulse, int& pulse);
// Keeps speedText and pulse following the member's choices in the speed box and the two dial-mode
// boxes, for as long as context lives.
void ConnectSpeedAndDialMode(QObject* context, QComboBox& speeds, QCheckBox& tone, QCheckBox& pulseBox,
                             std::string& speedText, int& pulse);
// The dial command of a pulse flag.
const char* DialCommandOf(int pulse);

// "모뎀 찾기": runs the modem search and tells the member when it was cancelled or found nothing;
// otherwise selects the found port in the combo and returns its position (-1 in the other cases).
int FindModemPort(QWidget* parent, QComboBox& ports);
