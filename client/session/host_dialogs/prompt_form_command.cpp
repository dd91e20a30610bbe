// prompt_form_command.cpp: the host's prompt-form command: the form chosen and filled from the
// record, and the member's answer.
#include "client/session/host_service_commands.h"

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/session/host_dialogs/host_prompt_dlg.h"
#include "client/session/host_text.h"
#include "veskutil/bufferparser.h"

// Fields are read in sequence, so the counts decide where the rest lies. With kind '1' and count
// '3' there are 4 values: labels in fields 3 to 6, buttons in 7 and 8, the prompt in 9. A kind or
// count out of range returns before a form is shown, and no reply is sent.
void RunHostPromptCommand(CMainFrame&, const CBufferParser& fields) {
    const char kind = FirstChar(fields.GetAt(1));
    const char count = FirstChar(fields.GetAt(2));
    if ((kind != '0' && kind != '1') || count < '1' || count > '5') {
        return;
    }
    const int oneLine = count - '0';
    const bool multiLine = kind == '1';
    CHostPromptDlg form(oneLine, multiLine ? TRUE : FALSE);
    const int values = oneLine + (multiLine ? 1 : 0);
    int field = 3;
    for (int i = 0; i < values; ++i) {
        form.m_strLabels[static_cast<std::size_t>(i)] = fields.GetAt(field++);
    }
    form.m_strButton1 = fields.GetAt(field++);
    form.m_strButton2 = fields.GetAt(field++);
    form.m_strPrompt = fields.GetAt(field);
    NormalizeNewlines(form.m_strPrompt);

    const int result = form.DoModal();
    // Ending the form by other means than its two buttons sends the host nothing.
    if (result != CHostPromptDlg::IDC_BUTTON1 && result != CHostPromptDlg::IDC_BUTTON2) {
        return;
    }
    const int button = result == CHostPromptDlg::IDC_BUTTON1 ? 1 : 2;
    std::string answer =
        std::string("G|") + kind + "|" + std::to_string(button) + "|" + std::to_string(values) + "|";
    // The loop works on copies, so the form keeps what was typed. A pipe left in a value would
    // read as the end of a field and shift those after it. Button 1 with the values above starts
    // the reply with "G|1|1|4|".
    for (std::string value : form.m_strValues) {
        ReplacePipes(value);
        answer += value + "|";
    }
    SendHostReply(answer);
}
