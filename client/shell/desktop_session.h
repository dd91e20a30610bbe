// desktop_session.h: asking the desktop session to shut the machine down, as the member asked for at
// the end of a download. The desktop decides: it may ask the user, and it never forces.
#pragma once

// First the desktop's session manager, then the system's login manager (interactively, so that
// the system's own policy asks when it must). False when neither answered.
bool RequestDesktopShutdown();
