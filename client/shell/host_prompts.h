// host_prompts.h: the host notice box through which the frame and the session dispatcher tell the
// member something. Texts are CP949.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

class QWidget;

// The modal notice box (icon 16 stop, 32 question, 48 exclamation, else information) with its
// default time-out; its result.
int ShowHostNotice(QWidget* parent, const std::string& text, UINT icon);
