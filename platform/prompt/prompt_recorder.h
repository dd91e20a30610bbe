// prompt_recorder.h: for tests. While it lives, every prompt is answered from a queue of replies
// (then a default) instead of the user, and recorded, so a test can check what would have been
// shown; a text prompt answered with IDOK gets the next queued line, or keeps its default. It restores the
// hook it replaced when it goes.
#pragma once

#include "platform/prompt/prompt.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {

class PromptRecorder {
public:
    explicit PromptRecorder(int defaultReply = IDOK);
    ~PromptRecorder();
    PromptRecorder(const PromptRecorder&) = delete;
    PromptRecorder& operator=(const PromptRecorder&) = delete;

    // The answer to the next prompt not yet answered by an earlier queued reply.
    void QueueReply(int reply);
    // The line (CP949) the next text prompt answered with IDOK receives.
    void QueueInput(std::string line);

    // Every prompt so far, in order (a text prompt with the line it opened with).
    const std::vector<PromptRequest>& Shown() const { return shown_; }
    // Their texts.
    std::vector<std::string> Texts() const;

private:
    int Answer(const PromptRequest& request);

    PromptHook previous_;
    std::deque<int> replies_;
    std::deque<std::string> inputs_;
    int defaultReply_;
    std::vector<PromptRequest> shown_;
};

} // namespace platform
