// test_module_ids.h: what the object layer's tests and their test module COMTEST share: class ids,
// ProgIDs, dispatch ids and the registry mark of the module's start-up and exit work.
#pragma once

#include "platform/com/dispatch.h"

constexpr CLSID kClsidTestCtrl = platform::GuidLiteral("{6C1D0A51-3F2E-4B7A-9C11-2D5E8F0A7B31}");
constexpr CLSID kClsidTestObject = platform::GuidLiteral("{6C1D0A52-3F2E-4B7A-9C11-2D5E8F0A7B31}");
constexpr char kProgIdTestCtrl[] = "COMTEST.TestCtrl.1";
constexpr char kProgIdTestObject[] = "COMTEST.TestObject.1";

// Dispatch ids of the test control.
constexpr DISPID kTestOffset = 1; // LPARAM Offset(LPARAM address, short delta)
constexpr DISPID kTestValue = 2;  // property LONG Value
constexpr DISPID kTestAsk = 3;    // LONG Ask(LONG question): fires EventAsk, returns its answer
// Its events.
constexpr DISPID kTestEventAsk = 1;      // (LONG question, LONG* answer)
constexpr DISPID kTestEventNotHeld = 77; // (LONG question): no container holds it

// A Value of this makes the control refuse its window creation.
constexpr LONG kRefuseCreate = -1;

constexpr char kTestStateKey[] = "Software\\LumoWin\\ComTest";
constexpr char kTestStateValue[] = "State";
