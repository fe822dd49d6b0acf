#pragma once

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"

namespace Kestrova::Services {

// Remembers nothing and picks nothing: every dialog is cancelled, every
// token unknown. For start-up paths and tests that need no files.
class NullFileSystemService : public IFileSystemService
{
public:
    QStringList SupportedImageFileTypes() const override { return {}; }
    QStringList SupportedOfficeFileTypes() const override { return {}; }
    QStringList AllFilesTypes() const override { return {}; }
    QStringList PdfFileTypes() const override { return {}; }
    std::shared_ptr<ICommonFolders> AppData() const override { return nullptr; }

    SharedTask<std::shared_ptr<IFile>> BrowseForFile(QStringList) override { co_return nullptr; }
    SharedTask<std::vector<std::shared_ptr<IFile>>> BrowseForFiles(QStringList) override { co_return std::vector<std::shared_ptr<IFile>>(); }
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices) override { co_return nullptr; }
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices, std::shared_ptr<IFile>) override
    {
        co_return nullptr;
    }
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices, QString) override { co_return nullptr; }
    SharedTask<std::shared_ptr<IDirectory>> BrowseForDirectory() override { co_return nullptr; }

    SharedTask<QString> AddFutureAccess(std::shared_ptr<IDirectoryItem>) override { co_return QString(); }
    SharedTask<void> RemoveFutureAccess(QString) override { co_return; }
    SharedTask<void> ClearFutureAccess() override { co_return; }
    SharedTask<QString> CheckFutureAccess(std::shared_ptr<IDirectoryItem>) override { co_return QString(); }
    SharedTask<QStringList> CleanseFutureAccessList(QStringList) override { co_return QStringList(); }
    SharedTask<std::shared_ptr<IFile>> GetFile(QString) override { co_return nullptr; }
    SharedTask<std::shared_ptr<IDirectory>> GetDirectory(QString) override { co_return nullptr; }
    SharedTask<std::shared_ptr<IDirectoryItem>> GetItem(QString) override { co_return nullptr; }
    Shared::Types::Collections::Generator<std::shared_ptr<IDirectoryItem>> GetItems(std::shared_ptr<IDirectory>,
                                                                                   QStringList) override
    {
        co_return;
    }
};

} // namespace Kestrova::Services
