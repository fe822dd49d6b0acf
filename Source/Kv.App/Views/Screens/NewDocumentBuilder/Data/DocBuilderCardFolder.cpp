/*
 * Stands in for a directory that is created only when a file operation first needs it. File
 * operations wait for one shared creation task and then pass the call on to the real folder. Name,
 * path and storage type are answered without creating anything, and the creation date and change
 * watching use the real folder only if it is there. Two locks guard the shared state: one for the
 * creation task, one for the finished folder, which Make stores for the calls that do not wait.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderCardFolder.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QDateTime>
#include <QDir>

namespace Kestrova::DocumentBuilder::Data {

using Shared::Services::Storage::CollisionOption;
using Shared::Services::Storage::DirectoryItemType;

DocBuilderCardFolder::DocBuilderCardFolder(std::shared_ptr<IDirectory> parent, QString name)
    : _parent(std::move(parent)), _name(std::move(name))
{
    // Checks the member, because the parameter has been moved from by now.
    Shared::Diagnostics::Guard::IsNotNull(_parent, "parent");
}

Shared::Services::Storage::StorageType DocBuilderCardFolder::StorageType() const { return _parent->StorageType(); }

DirectoryItemType DocBuilderCardFolder::ItemType() const { return DirectoryItemType::Directory; }

QString DocBuilderCardFolder::Name() const { return _name; }

// Worked out from the parent, so it is available before the folder exists. cleanPath drops a
// doubled slash: a parent path of "/a/" and the name "b" give "/a/b".
QString DocBuilderCardFolder::Path() const { return QDir::cleanPath(_parent->Path() + QLatin1Char('/') + _name); }

QDateTime DocBuilderCardFolder::DateCreated() const
{
    const auto folder = MadeFolder();
    return folder ? folder->DateCreated() : QDateTime();
}

// Does not start the creation. The cookie returned is the real folder's own, which is why
// RemoveChanged hands it straight back to that folder.
uint64_t DocBuilderCardFolder::AddChanged(std::function<void()> callback)
{
    const auto folder = MadeFolder();
    if (!folder)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The folder is not made yet."));
    return folder->AddChanged(std::move(callback));
}

void DocBuilderCardFolder::RemoveChanged(uint64_t cookie)
{
    // Without a folder AddChanged cannot have given out a cookie, so there is nothing to remove.
    if (const auto folder = MadeFolder())
        folder->RemoveChanged(cookie);
}

// Static, with its arguments taken by value, so the coroutine holds all it needs and can finish
// after the card is gone.
DocBuilderCardFolder::SharedTask<std::shared_ptr<DocBuilderCardFolder::IDirectory>>
DocBuilderCardFolder::Make(std::shared_ptr<IDirectory> parent, QString name, std::shared_ptr<Made> made)
{
    auto creating = parent->CreateOrOpenDirectory(std::move(name));
    auto folder = co_await std::move(creating);
    {
        // Held only for the assignment, after the wait, so MadeFolder is not blocked while the
        // folder is being created.
        std::lock_guard hold(made->Mutex);
        made->Folder = folder;
    }
    co_return folder;
}

// Starts the creation or returns the one already started, so calls that overlap share a single
// task. A successful task is kept and reused; a failed one is replaced on the next call, while
// those already waiting on it still get its error.
DocBuilderCardFolder::SharedTask<std::shared_ptr<DocBuilderCardFolder::IDirectory>> DocBuilderCardFolder::Making()
{
    std::lock_guard hold(_makingMutex);
    const bool failed = _making.IsCompleted() && !_making.IsCompletedSuccessfully();
    if (!_making.IsValid() || failed)
        _making = Make(_parent, _name, _made);
    return _making;
}

std::shared_ptr<DocBuilderCardFolder::IDirectory> DocBuilderCardFolder::MadeFolder() const
{
    std::lock_guard hold(_made->Mutex);
    return _made->Folder;
}

// Each call makes the folder first, then asks it; nothing of the card is
// touched after the wait.

DocBuilderCardFolder::SharedTask<std::shared_ptr<DocBuilderCardFolder::IFile>> DocBuilderCardFolder::GetFile(QString name)
{
    // The card is used only up to here. After the wait the call works with folder and its own copy
    // of name, both held by the coroutine.
    auto making = Making();
    const auto folder = co_await std::move(making);
    auto getting = folder->GetFile(std::move(name));
    co_return co_await std::move(getting);
}

DocBuilderCardFolder::SharedTask<std::shared_ptr<DocBuilderCardFolder::IFile>>
DocBuilderCardFolder::CreateFile(QString name, CollisionOption option)
{
    auto making = Making();
    const auto folder = co_await std::move(making);
    auto creating = folder->CreateFile(std::move(name), option);
    co_return co_await std::move(creating);
}

DocBuilderCardFolder::SharedTask<bool> DocBuilderCardFolder::Delete(QString name)
{
    auto making = Making();
    const auto folder = co_await std::move(making);
    auto deleting = folder->Delete(std::move(name));
    co_return co_await std::move(deleting);
}

DocBuilderCardFolder::SharedTask<int32_t> DocBuilderCardFolder::DeleteAny(QString regexPattern)
{
    auto making = Making();
    const auto folder = co_await std::move(making);
    auto deleting = folder->DeleteAny(std::move(regexPattern));
    co_return co_await std::move(deleting);
}

// Asking makes the folder too, so the answer is about the name inside it and not about the folder
// itself.
DocBuilderCardFolder::SharedTask<bool> DocBuilderCardFolder::Exists(QString name)
{
    auto making = Making();
    const auto folder = co_await std::move(making);
    auto checking = folder->Exists(std::move(name));
    co_return co_await std::move(checking);
}

DocBuilderCardFolder::SharedTask<std::shared_ptr<DocBuilderCardFolder::IDirectory>>
DocBuilderCardFolder::CreateOrOpenDirectory(QString name)
{
    auto making = Making();
    const auto folder = co_await std::move(making);
    auto opening = folder->CreateOrOpenDirectory(std::move(name));
    co_return co_await std::move(opening);
}

DocBuilderCardFolder::SharedTask<void> DocBuilderCardFolder::Rename(QString)
{
    // The name is the run's pdf id, which its thumbnails are found by.
    throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("A run's thumbnail folder keeps its name."));
    // Not reached, but its presence makes this a coroutine, so the exception goes to the task's
    // promise.
    co_return;
}

DocBuilderCardFolder::SharedTask<std::vector<std::shared_ptr<DocBuilderCardFolder::IDirectoryItem>>>
DocBuilderCardFolder::GetItems()
{
    auto making = Making();
    const auto folder = co_await std::move(making);
    auto listing = folder->GetItems();
    co_return co_await std::move(listing);
}

DocBuilderCardFolder::SharedTask<QByteArray> DocBuilderCardFolder::ReadFile(QString name)
{
    auto making = Making();
    const auto folder = co_await std::move(making);
    auto reading = folder->ReadFile(std::move(name));
    co_return co_await std::move(reading);
}

} // namespace Kestrova::DocumentBuilder::Data
