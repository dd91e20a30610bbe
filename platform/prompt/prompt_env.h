// prompt_env.h: answering the prompts of a program that a test starts. The test passes the replies
// in the environment; the program installs the hook at its start. Without the variables the real
// boxes are shown.
#pragma once

namespace platform {

// $LUMOWIN_PROMPT_REPLIES: button ids separated by commas ("2,1"), answered in order, then IDOK.
// $LUMOWIN_PROMPT_RECORD: a file to which each prompt's text (CP949) is appended, ended by a line
// "--". Either one installs the hook; neither leaves the prompts alone.
void AnswerPromptsFromEnvironment();

} // namespace platform
