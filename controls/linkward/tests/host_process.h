// host_process.h: the test host (tests/host/test_host.py) as a process beside a test: started with
// a script, its port read from its output, its verdict and log taken when it ends; the byte pattern
// it checks what it receives against; and a pump that runs the event loop until something has
// happened.
#pragma once

#include "platform/core/wintypes.h"
#include "tests/support/pump_until.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <string>

namespace linktest {

inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
    return lumo::test::PumpUntil(done, timeoutMs);
}

// The test host's pattern: bytes 1 + i % 255, what it expects of raw bytes.
inline std::string HostPattern(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>(1 + i % 255);
    }
    return bytes;
}

// The record the test host expects for a request of that length: the pattern, then a zero.
inline std::string HostRequestRecord(std::size_t length) {
    return length == 0 ? std::string() : HostPattern(length - 1) + '\0';
}

class TestHost {
public:
    TestHost(BYTE connType, const std::string& script, const QStringList& options = {}) {
        const QString path = QString::fromStdString(lumo::test::SourcePath("tests/host/test_host.py"));
        process_.start("python3", QStringList{path, "--conn-type", QString::number(connType), "--script",
                                              QString::fromStdString(script)} +
                                      options);
        PumpUntil(
            [this] {
                while (process_.canReadLine()) {
                    const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                    output_ += line.toStdString() + "\n";
                    if (line.startsWith("PORT ")) {
                        port = line.mid(5).toInt();
                    }
                }
                return port != 0 || process_.state() == QProcess::NotRunning;
            },
            10000);
    }
    ~TestHost() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // Runs the driver's events until the host has played its script; its verdict and log.
    bool Finish(std::string* log) {
        const bool ended = PumpUntil([this] { return process_.state() == QProcess::NotRunning; }, 30000);
        *log = output_ + process_.readAllStandardOutput().toStdString() +
               process_.readAllStandardError().toStdString();
        return ended && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

    // Everything the host has printed so far.
    const std::string& Output() {
        output_ += process_.readAllStandardOutput().toStdString();
        return output_;
    }
    bool Saw(const std::string& text) { return Output().find(text) != std::string::npos; }

    std::string Diagnostics() {
        return Output() + process_.errorString().toStdString() + " " +
               process_.readAllStandardError().toStdString();
    }

    int port = 0;

private:
    QProcess process_;
    std::string output_;
};

} // namespace linktest
