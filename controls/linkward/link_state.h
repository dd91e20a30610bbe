// link_state.h: the state of the framed link to the host that the receiver, the dispatcher and the
// request sender share: acknowledgement watch, resynchronisation, receive mode, positions and the
// sender's progress. It lives on the user-interface thread only; received bytes reach it as posted
// messages.
#pragma once

#include "controls/linkward/host_frame.h"

// Sender states.
constexpr int kSenderCommand = 2;
constexpr int kSenderUpload = 3;
constexpr int kSenderIdle = 4;

constexpr WORD kRetryBudget = 5;

struct LinkState {
    // The bytes and sub-code of the next acknowledgement.
    hostframe::FourBytes replyBytes{};
    BYTE replySubCode = 'B';
    // Acknowledgement watch; the deadline is a tick count.
    bool ackArmed = false;
    bool ackAwaited = false;
    DWORD ackDeadline = 0;
    bool resendRequested = false;        // the host reported an error in what we sent
    hostframe::FourBytes hostPosition{}; // where the host wants us to resend from
    bool rxResync = false;               // we reported an error and wait for the host's resume
    WORD retryBudget = kRetryBudget;
    BYTE receiveMode = '1';   // '1' none, 'E' service data, 'G' program to run, 'J' position query
    DWORD receivedCount = 0;  // payload bytes received since the last 'G' or 'H' block
    WORD lastReceivedCrc = 0; // sent back as field F
    BYTE lastSubCode = 0;

    bool sessionUp = false;
    bool terminalMode = false;
    bool watchSuspended = false;
    int senderState = kSenderIdle;
    BYTE transferKind = 'A'; // 'A' none or download, 'B' upload, 'C' command
    BYTE sendStep = 'A';
    DWORD sendPosition = 0;
    WORD sessionValue = 0;
    BYTE downloadLetter = '1';
    DWORD downloadPosition = 0;
    DWORD uploadPosition = 0;
    DWORD uploadTotalSize = 0; // bytes of the files of the upload being announced
    bool resumePositionWanted = false;

    // Connection sequence.
    bool firstConnectStep = true; // the next step of the script phase on TCP/IP opens the socket
    bool speedShown = false;      // the manual phase has reported the line speed
    bool pppDialing = false;      // the dial-up link is being dialled
};
