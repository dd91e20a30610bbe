// connection_settings.h: the frame's connection-settings command as the connection store sees it:
// the saved logins and profiles read from the registry, the profiles dialog run modally over parent,
// the selected login and the profiles saved after OK, and the lists emptied again in either case.
#pragma once

class QWidget;

// IDOK or IDCANCEL, as the profiles dialog ended.
int RunConnectionSettings(QWidget* parent);
