// follow_edit.cpp: copying an edit's changes into its local string.
#include "client/connect/profiles/follow_edit.h"

#include "platform/text/cp949.h"

#include <QLineEdit>

void FollowEdit(QLineEdit* edit, std::string& local) {
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [&local](const QString& text) { local = platform::ToCp949(text); });
}
