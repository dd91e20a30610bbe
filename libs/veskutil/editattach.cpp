// editattach.cpp: putting a new edit in the place of a dialog's edit item.
#include "veskutil/editattach.h"

#include <QLayout>
#include <QLineEdit>

QLineEdit* FindEditItem(QWidget* parent, UINT id) {
    if (!parent || id == 0) {
        return nullptr;
    }
    return parent->findChild<QLineEdit*>(QString::number(id));
}

bool TakeOverEdit(QLineEdit& self, QLineEdit* item) {
    if (!item || item == &self || !item->parentWidget()) {
        return false;
    }
    QWidget* parent = item->parentWidget();
    const bool hadFocus = item->hasFocus();
    self.setParent(parent);
    self.setObjectName(item->objectName());
    self.setGeometry(item->geometry());
    self.setFont(item->font());
    self.setText(item->text());
    self.setReadOnly(item->isReadOnly());
    self.setEnabled(item->isEnabled());
    self.setFrame(item->hasFrame());
    self.setAlignment(item->alignment());
    self.setMaxLength(item->maxLength());
    self.setToolTip(item->toolTip());
    self.setSizePolicy(item->sizePolicy());
    if (QLayout* layout = parent->layout()) {
        layout->replaceWidget(item, &self);
    }
    QWidget::setTabOrder(item, &self);
    self.stackUnder(item);
    self.setVisible(!item->isHidden());
    // Hidden rather than deleted: the dialog may own the item as a member.
    item->setObjectName(QString());
    item->hide();
    if (hadFocus) {
        self.setFocus();
    }
    return true;
}
