// The app's file dialogs answered as a user would: the name typed into the
// dialog's name field, then its accepting button pressed. For test binaries
// on the widgets application.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

namespace Kestrova::Testing {

// The file dialog on screen, or null.
inline QFileDialog* ShownFileDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The message box on screen, or null.
inline QMessageBox* ShownMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// The dialog's accepting button (Open, Save or Choose).
inline QAbstractButton* AcceptButton(QFileDialog& dialog)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!box)
        return nullptr;
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return button;
    return nullptr;
}

// Goes to the folder, types the name and presses the accepting button. A
// folder dialog takes the folder itself with an empty name.
inline bool TypeAndAccept(QFileDialog& dialog, const QString& folder, const QString& name)
{
    dialog.setDirectory(folder);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QAbstractButton* accept = AcceptButton(dialog);
    if (!field || !accept)
        return false;
    field->clear();
    QTest::keyClicks(field, name);
    if (!accept->isEnabled())
        return false;
    accept->click();
    return true;
}

} // namespace Kestrova::Testing
