#pragma once

#include "Kv.DataModel.Win10/Services/FileSystemService/IFilePickerFacade.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>

namespace Kestrova::Services {

// The pickers as QtQuick.Dialogs' FileDialog and FolderDialog, made and shown
// on the UI thread over the window the callback gives (the active window
// when there is none).
class QuickFilePickerFacade final : public IFilePickerFacade
{
public:
    explicit QuickFilePickerFacade(std::function<QWindow*()> parentWindow = {});

    Shared::Types::Async::SharedTask<QString> PickOpenFile(QStringList fileTypes, QString startFolder) override;
    Shared::Types::Async::SharedTask<QStringList> PickOpenFiles(QStringList fileTypes, QString startFolder) override;
    Shared::Types::Async::SharedTask<QString> PickSaveFile(FileTypeChoices choices, QString startFolder,
                                                           QString suggestedFile) override;
    Shared::Types::Async::SharedTask<QString> PickFolder(QString startFolder) override;

    // The dialog item last shown (tests answer it), null when none is open.
    QObject* OpenDialog() const { return _openDialog; }

    // "PDF (*.pdf)" for a label and its extensions.
    static QString NameFilter(const QString& label, const QStringList& extensions);

private:
    struct Request
    {
        bool IsFolder = false;
        int FileMode = 0;
        QStringList NameFilters;
        QString StartFolder;
        QString SuggestedFile;
    };

    Shared::Types::Async::SharedTask<QStringList> Show(Request request);

    std::function<QWindow*()> _parentWindow;
    QPointer<QObject> _openDialog;
};

} // namespace Kestrova::Services
