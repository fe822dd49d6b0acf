#pragma once

#include "Kv.DataModel.Win10/Services/FileSystemService/IFilePickerFacade.h"

#include <QPointer>

#include <functional>

class QFileDialog;
class QWindow;

namespace Kestrova::Services {

// The pickers as Qt's file dialogs: the desktop's own where it offers one
// (a file-chooser portal), Qt's otherwise. They are shown on the
// application's thread over the window the callback gives (the focused one
// when it gives none). A save names the file the user typed in the folder
// the user chose, with the choice's extension added when missing; an
// existing file is replaced only when the user says so.
class FileDialogPickerFacade final : public IFilePickerFacade
{
public:
    explicit FileDialogPickerFacade(std::function<QWindow*()> parentWindow = {});

    Shared::Types::Async::SharedTask<QString> PickOpenFile(QStringList fileTypes, QString startFolder) override;
    Shared::Types::Async::SharedTask<QStringList> PickOpenFiles(QStringList fileTypes, QString startFolder) override;
    Shared::Types::Async::SharedTask<QString> PickSaveFile(FileTypeChoices choices, QString startFolder,
                                                           QString suggestedFile) override;
    Shared::Types::Async::SharedTask<QString> PickFolder(QString startFolder) override;

    // The dialog shown now (tests answer it), null when none is open.
    QFileDialog* OpenDialog() const;

    // "PDF (*.pdf)" for a label and its extensions; "*" is every file.
    static QString NameFilter(const QString& label, const QStringList& extensions);
    // The path with the choice's first extension added when it ends in none
    // of the choice's extensions (compared without regard to case).
    static QString WithExtension(const QString& path, const QStringList& extensions);
    // Where a dialog opens: the folder when it exists, else the home folder.
    static QString StartFolderOf(const QString& folder);

private:
    enum class Kind
    {
        OpenFile,
        OpenFiles,
        SaveFile,
        Folder,
    };
    struct Request
    {
        Kind Mode = Kind::OpenFile;
        FileTypeChoices Choices;
        QString StartFolder;
        QString SuggestedFile;
    };

    Shared::Types::Async::SharedTask<QStringList> Show(Request request);
    Shared::Types::Async::SharedTask<QStringList> Run(Request request);
    // True when the path may be written: it does not exist, or the user
    // agreed to replace it.
    Shared::Types::Async::SharedTask<bool> ConfirmReplace(QString path, QWindow* owner);

    std::function<QWindow*()> _parentWindow;
    QPointer<QFileDialog> _openDialog;
};

} // namespace Kestrova::Services
