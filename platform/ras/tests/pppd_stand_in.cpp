// pppd_stand_in.cpp: a program that answers the pppd backend the way pppd does when the machine
// cannot run a real link: it writes pppd's log lines to stderr for the course that
// LUMO_PPPD_COURSE names, and ends with pppd's exit codes. It refuses to start (exit 2, an option
// error) unless its "file" argument holds the password line.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Log(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    std::fflush(stderr);
}

void Up() {
    Log("Using interface ppp0");
    Log("Connect: ppp0 <--> /dev/pts/9");
    Log("PAP authentication succeeded");
    Log("local  IP address 10.231.0.2");
    Log("remote IP address 10.231.0.1");
}

} // namespace

int main(int argc, char** argv) {
    std::string secret;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "file") == 0) {
            std::ifstream in(argv[i + 1]);
            std::getline(in, secret);
        }
    }
    if (secret.rfind("password \"", 0) != 0) {
        return 2;
    }
    const char* course = std::getenv("LUMO_PPPD_COURSE");
    const std::string chosen = course ? course : "";
    if (chosen == "auth-fail") {
        Log("Connect: ppp0 <--> /dev/pts/9");
        Log("PAP authentication failed");
        return 19;
    }
    Up();
    if (chosen == "hangup") {
        usleep(100 * 1000);
        Log("Modem hangup");
        return 16;
    }
    // Up until asked to end, as pppd ends on SIGTERM.
    signal(SIGTERM, [](int) { _exit(5); });
    for (;;) {
        pause();
    }
}
