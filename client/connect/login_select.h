// login_select.h: choosing the login for the member ID typed or picked in a login dialog's member-ID
// combo box. The dialog mirrors the result in its combo box and password field.
#pragma once

#include <string>

struct LoginSelection {
    enum class Change {
        None,       // empty member ID: nothing happened
        NewMember,  // the list was empty and became the single new-member login
        Existing,   // a saved login with that ID is now selected
        AddedFirst, // a new login with that ID is now first and selected
    };
    Change change = Change::None;
    int selected = 0;         // the selected login's position
    bool droppedLast = false; // AddedFirst with a full list: the oldest login (item 15) was dropped
};

// Looks for the ID among the saved logins, comparing exactly. Found: it becomes the selected login,
// and either takes the password field's text (takePassword) or puts its own password into the
// field. Not found: a new login with the ID and the field's text goes first, the others move one
// place down, and with 16 logins already the last one is dropped.
LoginSelection SelectLoginById(const std::string& memberId, bool takePassword, std::string& passwordField);
