// main.cpp: VESK98, the main client. Builds the application object, runs its start-up, the message
// loop and its exit sequence.
#include "client/shell/desktop_session.h"
#include "client/shell/lumo_app.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    CLumoApp::Environment environment;
    for (int i = 1; i < argc; ++i) {
        environment.arguments.emplace_back(argv[i]);
    }
    environment.requestShutdown = [] { RequestDesktopShutdown(); };
    CLumoApp app(std::move(environment));
    if (!app.InitInstance()) {
        return app.ExitInstance(1);
    }
    return app.ExitInstance(QApplication::exec());
}
