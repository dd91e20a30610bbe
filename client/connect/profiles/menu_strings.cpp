// menu_strings.cpp: the automatic menu strings.
#include "client/connect/profiles/menu_strings.h"

#include <QLineEdit>

// Sets the texts through setText, which emits textChanged even on a disabled edit, so copies kept
// by FollowEdit follow.
void OnAutoMenuClick(bool checked, int network, QLineEdit& wait, QLineEdit& reply) {
    if (checked) {
        wait.setText(QStringLiteral("Veskaro"));
        reply.setText(network == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    }
    wait.setEnabled(!checked);
    reply.setEnabled(!checked);
}
