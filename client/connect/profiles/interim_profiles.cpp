// interim_profiles.cpp: the profile wizard's sheet, built here until the settings dialogs' own list
// of sources carries it.
#include "client/shell/settings/config_wizard.cpp"
