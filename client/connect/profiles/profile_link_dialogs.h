// profile_link_dialogs.h: the real dialogs behind profile_links.h, each run modally over parent:
// CModemSearchDlg (its result and, after IDOK, its port number), CLanSetupDlg and CDeleteIdDlg.
#pragma once

class QWidget;

int RunModemSearchDlg(QWidget* parent, int& port);
int RunLanSetupDlg(QWidget* parent);
int RunDeleteIdDlg(QWidget* parent);
