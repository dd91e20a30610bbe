// telnet_filter_test.cpp: the telnet filter as a table of received byte strings with the data and
// the answers they give, the options kept for the whole connection, and the send escaping.
#include "controls/linkward/telnet_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds raw telnet byte strings to TelnetFilter and compares what comes out in three places: the
// data vector, the bytes to send at once and the Replies() buffer. Each table row runs on a new
// filter, so no negotiation leaks into the next row. The second test keeps one filter across
// several batches to pin down what must survive between calls. Escaping and the port check are
// static and need no filter.
std::string Str(const std::vector<BYTE>& v) {
    return std::string(v.begin(), v.end());
}

// The span points into the string without copying. A temporary built in the argument of a call
// lives until that call's full expression ends, which is long enough for Receive and Escape.
std::span<const BYTE> Bytes(const std::string& s) {
    return {reinterpret_cast<const BYTE*>(s.data()), s.size()};
}

struct Case {
    const char* name;
    std::string in;
    std::string data;
    std::string answers; // sent at once, then the reply buffer
};

TEST(TelnetFilter, ReceivedBytesAndTheirAnswers) {
    // Joined at run time so that a hex escape ends where its literal ends: "\xFB\x03" and "cd"
    // must stay apart because c is a hex digit. Strings holding a zero byte are given an explicit
    // length instead.
    const std::string iac = "\xFF";
    const Case cases[] = {
        {"window size first, then WILL", iac + "\xFD\x1F", "",
         std::string("\xFF\xFA\x1F\x00\x50\x00\x18\xFF\xF0", 9) + iac + "\xFB\x1F"},
        {"echo refused", iac + "\xFD\x01", "", iac + "\xFC\x01"},
        {"host echo accepted", iac + "\xFB\x01", "", iac + "\xFD\x01"},
        {"suppress go-ahead accepted", iac + "\xFB\x03", "", iac + "\xFD\x03"},
        {"other host option refused", iac + "\xFB\x05", "", iac + "\xFE\x05"},
        {"other driver option refused", iac + "\xFD\x05", "", iac + "\xFC\x05"},
        {"terminal type offered", iac + "\xFD\x18", "", iac + "\xFB\x18"},
        {"terminal type asked", iac + "\xFA\x18\x01" + iac + "\xF0", "",
         std::string("\xFF\xFA\x18\x00VT220\xFF\xF0", 11)},
        {"CR NUL is CR", std::string("a\r\0b", 4), "a\rb", ""},
        {"CR LF stays", "a\r\nb", "a\r\nb", ""},
        {"CR CR NUL", std::string("\r\r\0", 3), "\r\r", ""},
        {"IAC IAC is one 0xFF", "x" + iac + iac + "y", "x\xFFy", ""},
        {"unknown command dropped", "x" + iac + "\xF1y", "xy", ""},
        {"data around a negotiation", "ab" + iac + "\xFB\x03" + "cd", "abcd", iac + "\xFD\x03"},
        {"WONT of an option never agreed", iac + "\xFC\x03", "", ""},
        {"DONT of an option never offered", iac + "\xFE\x18", "", ""},
    };
    for (const Case& c : cases) {
        TelnetFilter filter;
        std::vector<BYTE> data;
        std::vector<BYTE> now;
        filter.Receive(Bytes(c.in), data, now);
        EXPECT_EQ(Str(data), c.data) << c.name;
        // The order of the sum matters for the window size row: the nine bytes with 0x0050 by
        // 0x0018, 80 by 24, must come out through now, and the WILL through Replies().
        EXPECT_EQ(Str(now) + Str(filter.Replies()), c.answers) << c.name;
    }
}

TEST(TelnetFilter, StateAndOptionsLastForTheConnection) {
    TelnetFilter filter;
    std::vector<BYTE> data;
    std::vector<BYTE> now;
    // A negotiation split across batches, then asked again: agreed options are not answered twice.
    for (const char* batch : {"\xFF", "\xFD", "\x1F", "\xFF\xFB\x03"}) {
        filter.Receive(Bytes(batch), data, now);
    }
    // The third batch completes the DO and yields the nine bytes; the fourth must leave them
    // there, so Receive adds to now and does not clear it.
    EXPECT_EQ(now.size(), 9u);
    EXPECT_EQ(Str(filter.Replies()), "\xFF\xFB\x1F\xFF\xFD\x03");
    filter.Replies().clear();
    now.clear();
    filter.Receive(Bytes("\xFF\xFD\x1F\xFF\xFB\x03"), data, now);
    EXPECT_TRUE(now.empty());
    EXPECT_TRUE(filter.Replies().empty());
    // Withdrawn options are answered once and may be agreed again.
    filter.Receive(Bytes("\xFF\xFE\x1F\xFF\xFC\x03\xFF\xFB\x03"), data, now);
    EXPECT_EQ(Str(filter.Replies()), "\xFF\xFC\x1F\xFF\xFE\x03\xFF\xFD\x03");
    EXPECT_TRUE(data.empty());
}

TEST(TelnetFilter, SendEscapingAndPorts) {
    std::vector<BYTE> out;
    // The literal is split because b is a hex digit and would extend the last escape. Two 0xFF
    // bytes must leave as four.
    TelnetFilter::Escape(Bytes("a\xFF\xFF"
                               "b"),
                         out);
    EXPECT_EQ(Str(out), "a\xFF\xFF\xFF\xFF"
                        "b");
    for (int port : {23, 2000, 2500, 2999}) {
        EXPECT_TRUE(TelnetFilter::IsTelnetPort(port)) << port;
    }
    // 24, 1999 and 3000 lie just outside the accepted 23 and 2000 to 2999.
    for (int port : {22, 24, 80, 1999, 3000}) {
        EXPECT_FALSE(TelnetFilter::IsTelnetPort(port)) << port;
    }
}

} // namespace
