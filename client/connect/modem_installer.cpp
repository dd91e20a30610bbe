// modem_installer.cpp: starting and watching the modem driver installer.
#include "client/connect/modem_installer.h"

#include "platform/files/file_names.h"

#include <QProcess>

namespace {

constexpr char kInstaller[] = "INSMDM.EXE";

} // namespace

CModemInstaller::~CModemInstaller() {
    // The installer goes on by itself; it is only no longer watched.
    if (m_pProcess) {
        m_pProcess->disconnect(this);
    }
}

int CModemInstaller::Start(const std::filesystem::path& programFolder, HWND dialog, UINT exitMessage) {
    std::error_code error;
    if (!std::filesystem::is_directory(programFolder, error)) {
        return kInstallerPathNotFound;
    }
    const auto program = platform::FindFileNoCase(programFolder, kInstaller);
    if (!program) {
        return kInstallerFileNotFound;
    }
    if (m_pProcess && m_pProcess->state() != QProcess::NotRunning) {
        return kInstallerNotStarted;
    }
    delete m_pProcess;
    m_pProcess = new QProcess(this);
    QObject::connect(m_pProcess, &QProcess::finished, this,
                     [dialog, exitMessage] { ::PostMessage(dialog, exitMessage, 0, 0); });
    m_pProcess->setProgram(QString::fromStdString(program->string()));
    m_pProcess->setArguments({QString::number(dialog.Id())});
    m_pProcess->setProcessChannelMode(QProcess::ForwardedChannels);
    m_pProcess->start();
    if (!m_pProcess->waitForStarted()) {
        // The file is there: it is not a program this system can run.
        return kInstallerBadFormat;
    }
    return kInstallerStarted;
}

const char* ModemInstallerMessage(int result) {
    switch (result) {
    case 0:
        // "메모리가 부족해서 모뎀 설치 프로그램이 동작할 수 없습니다.\n\n다른 응용프로그램을 종료해
        // 주십시오."
        return "\xB8\xDE\xB8\xF0\xB8\xAE\xB0\xA1 \xBA\xCE\xC1\xB7\xC7\xD8\xBC\xAD \xB8\xF0\xB5\xA9 "
               "\xBC\xB3\xC4\xA1 "
               "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xCC \xB5\xBF\xC0\xDB\xC7\xD2 \xBC\xF6 "
               "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\n\n\xB4\xD9\xB8\xA5 "
               "\xC0\xC0\xBF\xEB\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5"
               "\xC0\xBB \xC1\xBE\xB7\xE1\xC7\xD8 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0.";
    case kInstallerFileNotFound:
        // "모뎀 설치 프로그램(INSMDM.EXE)을 찾을 수가 없습니다.\n\n새로 설치하거나 복사하십시오."
        return "\xB8\xF0\xB5\xA9 \xBC\xB3\xC4\xA1 \xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5(INSMDM.EXE)\xC0\xBB "
               "\xC3\xA3\xC0\xBB "
               "\xBC\xF6\xB0\xA1 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\n\n\xBB\xF5\xB7\xCE "
               "\xBC\xB3\xC4\xA1\xC7\xCF\xB0\xC5"
               "\xB3\xAA \xBA\xB9\xBB\xE7\xC7\xCF\xBD\xCA\xBD\xC3\xBF\xC0.";
    case kInstallerPathNotFound:
        // "설치된 폴더의 위치가 잘못 되었습니다.\n\n폴더 정보를 확인해 주십시오."
        return "\xBC\xB3\xC4\xA1\xB5\xC8 \xC6\xFA\xB4\xF5\xC0\xC7 \xC0\xA7\xC4\xA1\xB0\xA1 \xC0\xDF\xB8\xF8 "
               "\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.\n\n\xC6\xFA\xB4\xF5 \xC1\xA4\xBA\xB8\xB8\xA6 "
               "\xC8\xAE\xC0\xCE\xC7\xD8 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0.";
    case kInstallerBadFormat:
        // "모뎀 설치 프로그램(INSMDM.EXE)이 잘못 되었습니다.\n\n새로 설치하거나 복사하십시오."
        return "\xB8\xF0\xB5\xA9 \xBC\xB3\xC4\xA1 \xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5(INSMDM.EXE)\xC0\xCC "
               "\xC0\xDF\xB8\xF8 "
               "\xB5\xC7\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.\n\n\xBB\xF5\xB7\xCE "
               "\xBC\xB3\xC4\xA1\xC7\xCF\xB0\xC5\xB3\xAA "
               "\xBA\xB9\xBB\xE7\xC7\xCF\xBD\xCA\xBD\xC3\xBF\xC0.";
    default:
        // "모뎀 설치 프로그램(INSMDM.EXE)이 실행되지 않았습니다.\n\n다시 확인해 주십시오."
        return "\xB8\xF0\xB5\xA9 \xBC\xB3\xC4\xA1 \xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5(INSMDM.EXE)\xC0\xCC "
               "\xBD\xC7\xC7\xE0\xB5\xC7\xC1\xF6 "
               "\xBE\xCA\xBE\xD2\xBD\xC0\xB4\xCF\xB4\xD9.\n\n\xB4\xD9\xBD\xC3 "
               "\xC8\xAE\xC0\xCE\xC7\xD8 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0.";
    }
}
