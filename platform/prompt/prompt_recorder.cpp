// prompt_recorder.cpp: a prompt hook over a reply queue.
#include "platform/prompt/prompt_recorder.h"

namespace platform {

// Installs itself as the prompt hook and puts the earlier hook back when destroyed. The hook
// captures this, so nested recorders must end in reverse order.
PromptRecorder::PromptRecorder(int defaultReply) : defaultReply_(defaultReply) {
    previous_ = SetPromptHook([this](const PromptRequest& request) { return Answer(request); });
}

PromptRecorder::~PromptRecorder() {
    SetPromptHook(std::move(previous_));
}

void PromptRecorder::QueueReply(int reply) {
    replies_.push_back(reply);
}

void PromptRecorder::QueueInput(std::string line) {
    inputs_.push_back(std::move(line));
}

int PromptRecorder::Answer(const PromptRequest& request) {
    // Copied before input is overwritten below, so Shown() keeps the line the field opened with.
    shown_.push_back(request);
    int reply = defaultReply_;
    if (!replies_.empty()) {
        reply = replies_.front();
        replies_.pop_front();
    }
    // A cancelled text prompt takes no line; it waits for the next one answered with IDOK.
    if (request.kind == PromptKind::TextInput && reply == IDOK && !inputs_.empty()) {
        request.input = std::move(inputs_.front());
        inputs_.pop_front();
    }
    return reply;
}

std::vector<std::string> PromptRecorder::Texts() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : shown_) {
        texts.push_back(request.text);
    }
    return texts;
}

} // namespace platform
