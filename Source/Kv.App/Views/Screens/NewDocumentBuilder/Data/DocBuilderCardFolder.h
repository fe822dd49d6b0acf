#pragma once

#include "Kv.Shared.Services/Storage/IDirectory.h"

#include <QString>

#include <memory>
#include <mutex>

namespace Kestrova::DocumentBuilder::Data {

// A run's thumbnail folder, made in its parent on first use rather than
// when the run is made: adding files then waits for no folder, and the
// first thumbnail written makes it. A failed making is tried again on the
// next use. Changes can be watched once the folder is made.
class DocBuilderCardFolder final : public Shared::Services::Storage::IDirectory
{
public:
    using IDirectory = Shared::Services::Storage::IDirectory;
    using IDirectoryItem = Shared::Services::Storage::IDirectoryItem;
    using IFile = Shared::Services::Storage::IFile;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    DocBuilderCardFolder(std::shared_ptr<IDirectory> parent, QString name);

    Shared::Services::Storage::StorageType StorageType() const override;
    Shared::Services::Storage::DirectoryItemType ItemType() const override;
    QString Name() const override;
    QString Path() const override;
    // Null until the folder is made.
    QDateTime DateCreated() const override;

    // Throws InvalidOperationException before the folder is made.
    uint64_t AddChanged(std::function<void()> callback) override;
    void RemoveChanged(uint64_t cookie) override;

    SharedTask<std::shared_ptr<IFile>> GetFile(QString name) override;
    SharedTask<std::shared_ptr<IFile>> CreateFile(QString name, Shared::Services::Storage::CollisionOption option) override;
    SharedTask<bool> Delete(QString name) override;
    SharedTask<int32_t> DeleteAny(QString regexPattern) override;
    SharedTask<bool> Exists(QString name) override;
    SharedTask<std::shared_ptr<IDirectory>> CreateOrOpenDirectory(QString name) override;
    SharedTask<void> Rename(QString newName) override;
    SharedTask<std::vector<std::shared_ptr<IDirectoryItem>>> GetItems() override;
    SharedTask<QByteArray> ReadFile(QString name) override;

private:
    // The folder once made; the making keeps it so without the card.
    struct Made
    {
        std::mutex Mutex;
        std::shared_ptr<IDirectory> Folder;
    };

    static SharedTask<std::shared_ptr<IDirectory>> Make(std::shared_ptr<IDirectory> parent, QString name,
                                                        std::shared_ptr<Made> made);
    SharedTask<std::shared_ptr<IDirectory>> Making();
    std::shared_ptr<IDirectory> MadeFolder() const;

    std::shared_ptr<IDirectory> _parent;
    QString _name;
    std::mutex _makingMutex;
    SharedTask<std::shared_ptr<IDirectory>> _making;
    std::shared_ptr<Made> _made = std::make_shared<Made>();
};

} // namespace Kestrova::DocumentBuilder::Data
