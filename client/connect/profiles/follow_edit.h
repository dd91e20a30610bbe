// follow_edit.h: the profile dialogs and pages keep a local CP949 copy of what an edit holds, and
// store that copy, so that a stored text the edit's limit would cut comes back whole.
#pragma once

#include <string>

class QLineEdit;

// Every change of the edit's text is copied into local; local must outlive the edit.
void FollowEdit(QLineEdit* edit, std::string& local);
