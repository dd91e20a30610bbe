// line_port.h: LinePort, the line settings the driver control keeps: its defaults until the connect
// record (command letter '2') overwrites them from the connection block, and the serial port's
// handle and open flag once the serial line opens it.
#pragma once

#include "controls/linkward/ccb.h"

struct LinePort {
    void* portHandle = nullptr;
    BYTE comPort = 2; // 1 = COM1
    bool lineOpen = false;
    BYTE byteSize = 8;
    BYTE flowControl = 4; // bit 0 DTR/DSR, bit 1 RTS/CTS, bit 2 XON/XOFF
    BYTE parity = 0;
    BYTE stopBits = 0;
    DWORD baudRate = 19200;
    DWORD inQueue = 8192;
    DWORD outQueue = 8192;
    DWORD readChunk = 512;

    void TakeFrom(const CCB& ccb) {
        comPort = ccb.cComPort;
        baudRate = ccb.dwBaudRate;
        parity = ccb.cParity;
        byteSize = ccb.cDataBits;
        stopBits = ccb.cStopBits;
        flowControl = ccb.cFlowControl;
    }
};
