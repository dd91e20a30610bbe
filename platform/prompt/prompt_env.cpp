// prompt_env.cpp: the prompt hook driven by the environment.
#include "platform/prompt/prompt_env.h"

#include "platform/prompt/prompt.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <string>

namespace platform {

// Turns two environment variables into a prompt hook. Replies are parsed once, here; later prompts
// take them from the front of the queue.
void AnswerPromptsFromEnvironment() {
    const char* replies = std::getenv("LUMOWIN_PROMPT_REPLIES");
    const char* record = std::getenv("LUMOWIN_PROMPT_RECORD");
    if (replies == nullptr && record == nullptr) {
        return;
    }
    // Shared, because AnswerPrompt calls a copy of the hook: a queue held by value would be copied
    // too and its pops lost.
    auto queue = std::make_shared<std::deque<int>>();
    // Parsing stops at the first part that is not a number: "2,x,1" queues just 2.
    for (const char* p = replies ? replies : ""; *p != '\0';) {
        char* end = nullptr;
        const long reply = std::strtol(p, &end, 10);
        if (end == p) {
            break;
        }
        queue->push_back(static_cast<int>(reply));
        p = *end == ',' ? end + 1 : end;
    }
    const std::string recordFile = record ? record : "";
    SetPromptHook([queue, recordFile](const PromptRequest& request) {
        if (!recordFile.empty()) {
            std::ofstream(recordFile, std::ios::binary | std::ios::app) << request.text << "\n--\n";
        }
        if (queue->empty()) {
            return IDOK;
        }
        const int reply = queue->front();
        queue->pop_front();
        return reply;
    });
}

} // namespace platform
