// dialog_font.h: the font of the settings dialogs, 9-point "굴림" (the Nanum faces stand in).
#pragma once

#include <QFont>

QFont SettingsDialogFont();
