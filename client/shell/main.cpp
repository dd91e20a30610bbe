// main.cpp: VESK98, the main client. Builds the application object, runs its start-up, the message
// loop and its exit sequence; "VESK98 /RegServer" instead registers the control modules of its
// program folder and ends. SIGTERM, SIGINT and SIGHUP close it as its close box does; the loss of
// the display tears the services down and saves the settings before the window system ends it.
#include "client/shell/desktop_session.h"
#include "client/shell/install_paths.h"
#include "client/shell/lumo_app.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "client/shell/quit_signals.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    CLumoApp::Environment environment;
    for (int i = 1; i < argc; ++i) {
        environment.arguments.emplace_back(argv[i]);
    }
    if (IsRegServerRequest(environment.arguments)) {
        const auto failed = RegisterModulesIn(environment.programPath.parent_path());
        for (const std::string& module : failed) {
            std::fprintf(stderr, "VESK98: %s could not be registered\n", module.c_str());
        }
        return failed.empty() ? 0 : 1;
    }
    environment.requestShutdown = [] { RequestDesktopShutdown(); };
    CLumoApp app(std::move(environment));
    if (!app.InitInstance()) {
        return app.ExitInstance(1);
    }
    // The frame's end is the program's, whatever other window is still open.
    QObject::connect(app.GetMainFrame(), &QObject::destroyed, &qapp, &QCoreApplication::quit);
    InstallQuitSignals([&app] {
        if (CMainFrame* frame = app.GetMainFrame()) {
            frame->CloseOnSignal();
        } else {
            QApplication::quit();
        }
    });
    InstallDisplayLossHook([&app] {
        if (CMainFrame* frame = app.GetMainFrame()) {
            frame->OnClose(); // what the frame's close does, as no close can run any more
        }
        app.ExitInstance(1);
    });
    return app.ExitInstance(QApplication::exec());
}
