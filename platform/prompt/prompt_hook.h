// prompt_hook.h: inside the prompt layer, the step every prompt kind shares: the installed hook
// answers when there is one, else the real box is shown.
#pragma once

#include "platform/prompt/prompt.h"

namespace platform {

// A request of that kind over parent (the text and caption CP949).
PromptRequest RequestOf(PromptKind kind, QWidget* parent, std::string_view text, std::string_view caption,
                        UINT type);

// The hook's answer to request, or show(request) when no hook is installed.
int AnswerPrompt(const PromptRequest& request, int (*show)(const PromptRequest&));

} // namespace platform
