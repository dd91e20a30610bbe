// insctrl_ids.h: what the installer's tests share with their test module INSCTRL.
#pragma once

#include "platform/com/dispatch.h"

constexpr CLSID kClsidInsCtrl = platform::GuidLiteral("{3B0E7C21-8D54-4F0A-A1E6-57C2D90B4E18}");
constexpr char kProgIdInsCtrl[] = "INSCTRL.InsCtrl.1";
// A method the tests call to tell that the object answers.
constexpr DISPID kInsCtrlAnswer = 1;
constexpr LONG kInsCtrlAnswerValue = 4098;
