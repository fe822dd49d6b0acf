#pragma once

#include "Kv.App/Services/MarkupLibraryService.h"
#include "Kv.App/Services/MarkupRenderService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/Services/NewCacheService/CacheService.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/ImageContent.h"
#include "Kv.Shared.Document/Objects/IDocumentObject.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include "KvTesting/Document/UnusedPdfFileService.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Kestrova::Services::MarkupLibraryTests {

using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::StorageType;

// Every application folder is the test's work folder.
class Folders final : public ICommonFolders
{
public:
    // The directory is shared, so a file written through one of the folders below is visible
    // through the others.
    explicit Folders(std::shared_ptr<Shared::Services::Storage::IDirectory> folder) : _folder(std::move(folder)) {}
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> TempState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalVFolder() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingVFolder() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> ScratchFolder() const override { return _folder; }

private:
    std::shared_ptr<Shared::Services::Storage::IDirectory> _folder;
};

// Answers for the application data folders; the rest is left to NullFileSystemService.
class Files final : public NullFileSystemService
{
public:
    // Wraps a plain path in a directory object and hands it to the constructor below.
    explicit Files(const QString& path) : Files(std::make_shared<DirectoryWrapper>(path, StorageType::LocalState)) {}
    explicit Files(std::shared_ptr<Shared::Services::Storage::IDirectory> folder)
        : _folders(std::make_shared<Folders>(std::move(folder)))
    {
    }
    std::shared_ptr<ICommonFolders> AppData() const override { return _folders; }

private:
    std::shared_ptr<Folders> _folders;
};

// Its name ends up as the author of a restored snapshot, whoever made the original record.
class Author final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// Snapshot content as a token object.
class SnapshotContent final : public Shared::Document::Objects::IDocumentObject
{
public:
    // The name is the whole content: it is written to the file as text and read back from it, so
    // equal names mean that the content survived.
    explicit SnapshotContent(QString name) : Name(std::move(name)) {}
    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Unknown;
    }
    QString Name;
};

// Snapshots: written as their content's name, opened back from it, drawn
// as a 4 × 3 block of one colour.
class SnapshotFiles final : public ::Kestrova::Testing::Document::UnusedPdfFileService
{
public:
    // Accepts any text as a name and checks nothing, so a wrong file shows up as a wrong name and
    // not as an exception.
    Task<std::shared_ptr<Shared::Document::Objects::IDocumentObject>> OpenAsSnapshot(std::shared_ptr<IFile> file) override
    {
        auto reading = file->ReadText();
        const QString name = co_await std::move(reading);
        co_return std::make_shared<SnapshotContent>(name);
    }
    Task<void> SaveSnapshotAsDocument(std::shared_ptr<IFile> file,
                                      std::shared_ptr<Shared::Document::Data::DataSnapshot> snapshot) override
    {
        // Tested before the file is touched, so a failed save writes nothing. As this is a
        // coroutine, the exception reaches the caller through the task.
        if (FailSaving)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The disk is full."));
        // Both a missing appearance and content of another type end as null here, and the file
        // then says none.
        const auto content =
            std::dynamic_pointer_cast<SnapshotContent>(snapshot->Appearance() ? snapshot->Appearance()->PdfReferenceContent() : nullptr);
        auto writing = file->WriteText(content ? content->Name : QStringLiteral("none"));
        co_await std::move(writing);
    }
    Task<std::shared_ptr<Shared::Document::ImageContent>>
    CreateSnapshotImage(std::shared_ptr<Shared::Document::Data::DataSnapshot>, double) override
    {
        // Counted so that a test can tell whether, and how often, a picture was drawn.
        ++Renders;
        QByteArray pixels;
        // Writes the lowest byte first, so 0xFF00FF00 becomes 00 FF 00 FF: no blue, full green, no
        // red, full alpha. Twelve pixels make 48 bytes, in three rows of 16.
        for (int i = 0; i < 4 * 3; ++i)
            pixels.append(static_cast<char>(Pixel & 0xFF)).append(static_cast<char>((Pixel >> 8) & 0xFF))
                .append(static_cast<char>((Pixel >> 16) & 0xFF)).append(static_cast<char>(Pixel >> 24));
        co_return std::make_shared<Shared::Document::ImageContent>(pixels, 4, 3, 4, 16);
    }

    // Can be switched at any time through the fixture's Pdf, as the service holds the same object.
    bool FailSaving = false;
    int Renders = 0;
    // BGRA in memory: opaque green.
    std::uint32_t Pixel = 0xFF00FF00u;
};

// Cache operations as they start, by key.
class RecordingCache final : public ICacheService
{
public:
    using ICacheService::Load;
    using ICacheService::Save;

    // Logs first, so a load that fails is recorded too. This is not a coroutine: the exception
    // leaves the call itself and not the returned task.
    Shared::Types::Async::SharedTask<QByteArray> Load(QString key, std::shared_ptr<IDirectory> folder) override
    {
        Log.append(QStringLiteral("load ") + key);
        // Counts down, so the fault passes: with FailLoads at 2, the next two loads throw and the
        // third reaches the real cache.
        if (FailLoads > 0) {
            --FailLoads;
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The file is locked."));
        }
        return _inner.Load(key, folder);
    }
    Shared::Types::Async::SharedTask<void> Save(QString key, QByteArray data, std::shared_ptr<IDirectory> folder) override
    {
        Log.append(QStringLiteral("save ") + key);
        // An empty function counts as false, so saves go through unless a test sets FailKey.
        // Unlike FailLoads it doesn't wear off, and it can pick out single keys.
        if (FailKey && FailKey(key))
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The disk is full."));
        return _inner.Save(key, data, folder);
    }
    // Not logged, so checks for existence don't disturb a test that compares the whole Log.
    Shared::Types::Async::SharedTask<bool> Exists(QString key, std::shared_ptr<IDirectory> folder) override
    {
        return _inner.Exists(key, folder);
    }
    Shared::Types::Async::SharedTask<bool> Delete(QString key, std::shared_ptr<IDirectory> folder) override
    {
        Log.append(QStringLiteral("delete ") + key);
        return _inner.Delete(key, folder);
    }

    // One entry per call in the order of the calls, made of the verb, a space and the key.
    QStringList Log;
    std::function<bool(const QString&)> FailKey;
    int FailLoads = 0;

private:
    // The real cache does the storing, so what is saved here can be loaded again.
    CacheService _inner;
};

class MarkupLibraryFixture : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    void SetUp() override
    {
        // Comes first because the rest of the fixture builds on the folder that the base looks
        // after.
        StorageTestFolder::SetUp();
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica"));
        Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();
        Shared::Diagnostics::Logging::Logger::Attach(Logging);
    }
    // Undoes the Attach in SetUp. Logger is reached through static calls, so without this the
    // recorder would stay attached after its test.
    void TearDown() override { Shared::Diagnostics::Logging::Logger::Detach(Logging); }

    QString LibraryPath(const QString& name = QStringLiteral("MarkupLibrary.json")) const
    {
        return WorkPath(QStringLiteral("Library/") + name);
    }
    QString ResourcePath(const QString& name) const { return WorkPath(QStringLiteral("Library/Resources/") + name); }
    QStringList Resources() const
    {
        return QDir(WorkPath(QStringLiteral("Library/Resources"))).entryList(QDir::Files);
    }
    // Creates the resource folder too, since mkpath makes missing parents and accepts folders that
    // exist. Called before Create, it has the file on disk when the service initializes.
    void PutLibrary(const QByteArray& bytes)
    {
        QDir(Work()).mkpath(QStringLiteral("Library/Resources"));
        Put(LibraryPath(), bytes);
    }

    // Returns a service whose initialization has finished. Services made by the same test share
    // the cache, the snapshot files and the work folder, so a second one can stand for a restart.
    std::shared_ptr<MarkupLibraryService> Create(MarkupLibraryService::ClipboardElements clipboard = {})
    {
        // The default source reads the Clipboard member when it is called, so a test may set it
        // after Create. It captures this and must not be called once the fixture is gone.
        if (!clipboard)
            clipboard = [this] { return Clipboard; };
        auto service = std::make_shared<MarkupLibraryService>(Cache, std::make_shared<Author>(),
                                                              std::make_shared<Files>(Work()), Pdf, clipboard);
        Kestrova::Testing::WaitFor(service->InitializationTask());
        return service;
    }

    // Collects OtherInfo and not Message. A test that needs the message has to look into
    // Logging->Entries itself.
    std::vector<QString> Errors() const
    {
        std::vector<QString> errors;
        for (const auto& entry : Logging->Entries) {
            if (entry.IsError)
                errors.push_back(entry.OtherInfo);
        }
        return errors;
    }

    std::shared_ptr<RecordingCache> Cache = std::make_shared<RecordingCache>();
    std::shared_ptr<SnapshotFiles> Pdf = std::make_shared<SnapshotFiles>();
    // Empty until a test sets it, which the default source passes on as no value, as opposed to an
    // empty list.
    std::optional<MarkupLibraryService::ClipboardElementList> Clipboard;
    // Created with the fixture object, so it exists before SetUp attaches it.
    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Logging =
        std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
};

} // namespace Kestrova::Services::MarkupLibraryTests
