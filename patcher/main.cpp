// main.cpp: the program Mendrun2. It reads no command line: the run happens at start, and the
// program ends when it is over.
#include "patcher/patch_app.h"
#include "platform/prompt/prompt.h"
#include "platform/prompt/prompt_env.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::SetPromptAppName("Mendrun2");
    platform::AnswerPromptsFromEnvironment();
    CPatchApp app;
    app.InitInstance();
    return app.ExitInstance();
}
