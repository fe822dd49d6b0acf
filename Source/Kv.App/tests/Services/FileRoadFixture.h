#pragma once

// Before the document headers, whose namespaces would hide its own look-ups.
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

// Open documents over real files and the PDF kit, with the window's services
// around them faked: what the save and open roads of a window need.
namespace Kestrova::Services::FileRoad {

using Kestrova::Testing::WaitFor;
using Shared::Canvas::Model::Data::LoadingState;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::IFile;
using Shared::Services::Storage::StorageType;
using Shared::Types::Async::SharedTask;
using ContextDoc = IDocumentHost::ContextDoc;
using ContextDocStub = IDocumentHost::ContextDocStub;

// Holds one document, or none while it is a placeholder, and writes the open road's setters to Log
// in call order. Tests compare the Log to check the sequence as well as the final values.
class Host final : public IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    Host(std::shared_ptr<ContextDoc> doc, QString name) : _doc(std::move(doc)), _name(std::move(name)) {}
    // Both ids are the same value, made once per host. They do not change when SetDocument swaps
    // the document, so a placeholder keeps its identity after loading.
    QUuid DocId() const override { return _id; }
    QUuid UniqueDocId() const override { return _id; }
    QString CloudId() const override { return {}; }
    // A placeholder has no document, so the token is empty until SetDocument supplies one.
    QString SourceFileAccessToken() const override { return _doc ? _doc->SourceFileAccessToken() : QString(); }
    QString DisplayName() const override { return _name; }
    bool IsCloud() const override { return false; }
    std::shared_ptr<ContextDoc> Doc() const override { return _doc; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return nullptr; }
    SharedTask<void> Initialise() override { co_return; }
    SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}

    // The open road's settings, in the order they came.
    bool IsLoading() const override { return _isLoading; }
    bool IsConverting() const override { return _isConverting; }
    ::Kestrova::Controllers::ContextResponseType ContextResponseStatus() const override { return _status; }
    ::Kestrova::Enumerations::SourceDocumentFormatType SourceDocumentFormat() const override { return _format; }
    void SetIsLoading(bool value) override
    {
        _isLoading = value;
        // Each call is logged, even when the value stays the same. Turning loading on and then off
        // gives "loading on", "loading off".
        Log.append(QStringLiteral("loading ") + (value ? "on" : "off"));
    }
    void SetIsConverting(bool value) override
    {
        _isConverting = value;
        Log.append(QStringLiteral("converting ") + (value ? "on" : "off"));
    }
    void SetContextResponseStatus(::Kestrova::Controllers::ContextResponseType value) override
    {
        _status = value;
        // The status is logged as its underlying number, so an expected log should be built with
        // the same cast.
        Log.append(QStringLiteral("status %1").arg(static_cast<int>(value)));
    }
    void SetSourceDocumentFormat(::Kestrova::Enumerations::SourceDocumentFormatType value) override
    {
        _format = value;
        Log.append(QStringLiteral("format %1").arg(static_cast<int>(value)));
    }
    void SetDocument(std::shared_ptr<ContextDoc> doc) override
    {
        // Just the document is replaced: the display name given at construction stays, and loading
        // and converting are left for the caller to turn off.
        _doc = std::move(doc);
        Log.append(QStringLiteral("document"));
    }
    QStringList Log;

private:
    QUuid _id = QUuid::createUuid();
    std::shared_ptr<ContextDoc> _doc;
    QString _name;
    bool _isLoading = false;
    bool _isConverting = false;
    ::Kestrova::Controllers::ContextResponseType _status = ::Kestrova::Controllers::ContextResponseType::None;
    ::Kestrova::Enumerations::SourceDocumentFormatType _format = ::Kestrova::Enumerations::SourceDocumentFormatType::PDF;
};

// Tracks hosts in three separate lists that do not feed each other: placeholders made, hosts
// loaded and ids removed. A test looks at the list for the step it checks.
class Hosts final : public IDocumentHostService
{
public:
    // Placeholders are kept in the order they were made.
    HostPtr CreateWithoutDocument(QString displayName, QString, std::shared_ptr<DocumentOperationManager>) override
    {
        // The name is the one argument used. The new host goes to Placeholders and not to Loaded,
        // so GetLoadedDocuments does not report it unless the test adds it.
        auto host = std::make_shared<Host>(nullptr, std::move(displayName));
        Placeholders.append(host);
        return host;
    }
    QList<std::shared_ptr<Host>> Placeholders;
    // Making a host with a document, at once or deferred, yields a null host here. Tests get
    // theirs from FileRoadFixture::Open.
    HostPtr CreateWithDocument(std::shared_ptr<IDocumentHost::ContextDoc>) override { return {}; }
    HostPtr CreateWithDeferredDocumentLoad(QString, QString, QString, QUuid, LoadContextDocCallback,
                                           std::optional<IDocumentHost::ContextDocStub>) override
    {
        return {};
    }
    void Remove(const HostPtr&) override {}
    // The id is noted but the host stays in Loaded, so check Removed to see that a document was
    // closed.
    void RemoveByDocumentId(QUuid docId) override { Removed.append(docId); }
    QList<QUuid> Removed;
    void Move(int32_t, int32_t) override {}
    void AddDocumentHostIfUnique(const HostPtr&) override {}
    QList<HostPtr> GetLoadedDocuments() const override { return Loaded; }
    SharedTask<void> PersistLoadedDocumentDetails() override
    {
        // Counts the requests to persist and writes nothing to disk.
        ++Persisted;
        co_return;
    }
    QList<HostPtr> Loaded;
    int Persisted = 0;
};

// Every application folder is one folder of the test.
class Folders final : public ICommonFolders
{
public:
    // All the folder getters return this one wrapper, so files of the same name written to, say,
    // LocalState and ScratchFolder are one file on disk.
    explicit Folders(QString path) : _folder(std::make_shared<DirectoryWrapper>(path, StorageType::LocalState)) {}
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> TempState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalVFolder() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingVFolder() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> ScratchFolder() const override { return _folder; }

private:
    std::shared_ptr<DirectoryWrapper> _folder;
};

// The save picker answers from a queue; an empty queue is a cancelled pick.
class Files final : public NullFileSystemService
{
public:
    std::shared_ptr<ICommonFolders> AppData() const override { return Application; }
    // Null until the fixture's SetUp fills it, so AppData() has nothing to give before then.
    std::shared_ptr<ICommonFolders> Application;

    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices choices) override
    {
        // Both overloads go through Pick. This one records an empty name, so Suggested still has
        // one entry per save picker shown.
        return Pick(std::move(choices), {});
    }
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices choices, QString name) override
    {
        return Pick(std::move(choices), std::move(name));
    }
    // Tokens name a path; one whose file is gone no longer resolves.
    SharedTask<QString> AddFutureAccess(std::shared_ptr<Shared::Services::Storage::IDirectoryItem> item) override
    {
        // The token is made from the path, so adding the same item twice gives the same token and
        // one entry. A path of /a/b.pdf becomes "token:/a/b.pdf".
        const QString token = QStringLiteral("token:") + item->Path();
        Tokens[token] = item->Path();
        co_return token;
    }
    SharedTask<std::shared_ptr<IFile>> GetFile(QString token) override
    {
        const auto entry = Tokens.find(token);
        // The disk is checked at each look-up and the entry is kept. A token whose file was
        // deleted gives null, and resolves again once the file is back.
        if (entry == Tokens.end() || !QFile::exists(entry->second))
            co_return nullptr;
        co_return std::make_shared<FileWrapper>(entry->second, StorageType::External);
    }

    SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>> GetDirectory(QString token) override
    {
        const auto entry = Tokens.find(token);
        // QDir::exists is false for a plain file, so a file's token gives null here.
        if (entry == Tokens.end() || !QDir(entry->second).exists())
            co_return nullptr;
        co_return std::make_shared<DirectoryWrapper>(entry->second, StorageType::External);
    }
    SharedTask<void> RemoveFutureAccess(QString token) override
    {
        // Erasing a token that is not in the map does nothing, so removing it twice is harmless.
        Tokens.erase(token);
        co_return;
    }
    // The folder picker answers from its own queue.
    SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>> BrowseForDirectory() override
    {
        if (FolderPicks.empty())
            co_return nullptr;
        // The path is copied before the pop, since a reference to the front entry would dangle
        // afterwards. The other pickers do the same.
        const QString path = FolderPicks.front();
        FolderPicks.pop_front();
        co_return std::make_shared<DirectoryWrapper>(path, StorageType::External);
    }

    std::map<QString, QString> Tokens;
    std::deque<QString> FolderPicks;

    // The open picker answers its picks in turn; none is a cancelled pick.
    QStringList SupportedImageFileTypes() const override { return ImageTypes; }
    QStringList SupportedOfficeFileTypes() const override { return OfficeTypes; }
    SharedTask<std::vector<std::shared_ptr<IFile>>> BrowseForFiles(QStringList fileTypes) override
    {
        // The offered types are recorded before the queue is looked at, so a cancelled pick leaves
        // an entry too.
        OfferedTypes.append(fileTypes);
        std::vector<std::shared_ptr<IFile>> picked;
        // One queue entry is one whole selection. With {a, b} and {c} queued, the first call
        // returns two files, the second one and the third none. A cancelled pick is an empty
        // vector here, where the single-file picker returns null.
        if (!MultiPicks.empty()) {
            for (const auto& path : MultiPicks.front())
                picked.push_back(std::make_shared<FileWrapper>(path, StorageType::External));
            MultiPicks.pop_front();
        }
        co_return picked;
    }
    SharedTask<std::shared_ptr<IFile>> BrowseForFile(QStringList fileTypes) override
    {
        OfferedTypes.append(fileTypes);
        if (SinglePicks.empty())
            co_return nullptr;
        const QString path = SinglePicks.front();
        SinglePicks.pop_front();
        co_return std::make_shared<FileWrapper>(path, StorageType::External);
    }
    QStringList ImageTypes;
    QStringList OfficeTypes;
    std::deque<QString> SinglePicks;
    std::deque<QStringList> MultiPicks;
    QList<QStringList> OfferedTypes;

    // Paths for the save picker alone. The open pickers and the folder picker have their own
    // queues, so a test can queue answers for each without minding how they interleave.
    std::deque<QString> Picks;
    QStringList Suggested;
    IFilePickerFacade::FileTypeChoices LastChoices;

private:
    SharedTask<std::shared_ptr<IFile>> Pick(IFilePickerFacade::FileTypeChoices choices, QString name)
    {
        // LastChoices keeps only the latest call's file types, while Suggested gathers the names
        // of all calls.
        LastChoices = std::move(choices);
        Suggested.append(name);
        if (Picks.empty())
            co_return nullptr;
        const QString path = Picks.front();
        Picks.pop_front();
        // The wrapper only names the path. The picked file need not exist yet, as is usual when
        // saving under a new name.
        co_return std::make_shared<FileWrapper>(path, StorageType::External);
    }
};

// Keeps recent files as a list of tokens, newest first, which a test can fill or read directly.
class Recent final : public IRecentFilesService
{
public:
    SharedTask<void> Remove(QString token) override
    {
        Tokens.removeAll(token);
        co_return;
    }
    SharedTask<bool> IsAny() override { co_return !Tokens.isEmpty(); }
    SharedTask<bool> IsAllFromTemporaryStore() override { co_return false; }
    SharedTask<bool> IsExists(QString token) override { co_return Tokens.contains(token); }
    SharedTask<void> AddOrMove(QString token) override
    {
        // Removing first keeps each token in the list once. With a, b, c in the list, AddOrMove(c)
        // gives c, a, b.
        Tokens.removeAll(token);
        Tokens.prepend(token);
        co_return;
    }
    // This call, the Remove for several tokens and Clear leave the list as it is, so do not expect
    // Tokens to show their effect.
    SharedTask<void> AddIfNew(QString) override { co_return; }
    SharedTask<void> Remove(QStringList) override { co_return; }
    SharedTask<void> Clear() override { co_return; }
    SharedTask<QStringList> GetFileAccessTokensAll() override { co_return Tokens; }
    // The count is not applied: the whole list comes back, newest first.
    SharedTask<QStringList> GetFileAccessTokensTakeMostRecent(int) override { co_return Tokens; }
    QStringList Tokens;
};

// Answers each dialog with the next button of the queue (the last button
// when the queue is empty) and keeps the dialogs' titles.
class Dialogs final : public IManagedDialogService
{
public:
    void FinaliseConstruction(QQuickItem*) override {}
    std::deque<ManagedDialogResult> Answers;
    QStringList Titles;
    // Runs while a dialog shows, before the user answers it.
    std::function<void()> WhileShown;

protected:
    // The title and the second and third button texts are the only arguments looked at. An empty
    // text means the dialog has no such button.
    SharedTask<ManagedDialogAnswer> ShowManagedDialog(QString title, QString, QString, QString secondary,
                                                      QString tertiary, QString, bool, double, ManagedDialogTheme,
                                                      ExtraContent) override
    {
        Titles.append(title);
        // The title is already recorded and the answer not yet chosen at this point. The callback
        // can therefore change a file while the dialog is up, or push the answer this same dialog
        // will take.
        if (WhileShown)
            WhileShown();
        ManagedDialogAnswer answer;
        if (!Answers.empty()) {
            answer.Result = Answers.front();
            Answers.pop_front();
        } else {
            // With nothing queued, the last button the dialog has is pressed. A dialog with a
            // third text gives OptionButton3, one with only a second gives OptionButton2, and one
            // with neither gives OptionButton1.
            answer.Result = !tertiary.isEmpty()    ? ManagedDialogResult::OptionButton3
                            : !secondary.isEmpty() ? ManagedDialogResult::OptionButton2
                                                   : ManagedDialogResult::OptionButton1;
        }
        co_return answer;
    }
};

// Short names for queueing dialog answers by button position.
inline constexpr auto First = ManagedDialogResult::OptionButton1;
inline constexpr auto Second = ManagedDialogResult::OptionButton2;

// A derived test queues its picks and dialog answers on the members below, calls Open for each
// document it needs, and hands the services to the code under test. Each test gets its own
// fixture, so queues and records do not carry over.
class FileRoadFixture : public Shared::Services::Storage::Testing::StorageTestFolder
{
public:
    void SetUp() override
    {
        // The base set-up comes first because the paths below are built with its WorkPath.
        StorageTestFolder::SetUp();
        QDir().mkpath(WorkPath("scratch"));
        QDir().mkpath(WorkPath("user"));
        QDir().mkpath(WorkPath("app"));
        // The application folders and the settings are made here and not where the members are
        // declared, since they need paths from the test folder. Both are null before SetUp has
        // run.
        files->Application = std::make_shared<Folders>(WorkPath("app"));
        settings = std::make_shared<AppData::Settings::AppSettings>(WorkPath("local.json"), WorkPath("roaming.json"));
    }

    void TearDown() override
    {
        // Windows refuses to delete a read-only file, so write access is given back before the
        // base class tears the folder down.
        for (const auto& path : readOnly)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        StorageTestFolder::TearDown();
    }

    // Takes the bare name: "report" gives user/report.pdf in the test folder. Open writes to this
    // same path, so two documents opened under one name would share a file.
    QString UserPath(const QString& name) const { return WorkPath("user/" + name + ".pdf"); }

    // An open document over a three-page file of the user's, edited once
    // unless asked otherwise.
    std::shared_ptr<Host> Open(const QString& name, bool edit = true, bool temporary = false,
                               const std::string& content = kit_test::simple_pdf(3))
    {
        const QString path = UserPath(name);
        // The file has to be on disk before the context is made over it. The size is passed along
        // because PDF content may hold zero bytes.
        Put(path, QByteArray(content.data(), static_cast<qsizetype>(content.size())));
        // This token, such as "token-report", is not one that Files hands out. GetFile will not
        // resolve it until the test adds it to files->Tokens.
        auto source = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
            std::make_shared<FileWrapper>(path, StorageType::External), QStringLiteral("token-") + name);
        auto stub = ContextDocs::Stub(name);
        stub.IsTemporary = temporary;
        auto doc = MakeContext(source, stub);
        // The order matters: the scratch folder is set up, then the PDF is made ready, and only
        // then can the document be edited.
        WaitFor(doc->InitializeScratchDirectoryAsync(ScratchRoot()));
        WaitFor(doc->EnsurePdfDocIsReady());
        if (edit) {
            // One small page rotation is enough to leave the document with a change to save.
            // Content passed in with editing left on must contain the page named here.
            doc->DataEditor().RotatePages(Shared::Document::PagesRotateArgs(
                {2}, Shared::Document::PageRotation::Clockwise90,
                Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise));
            // Waiting here puts the edit in the scratch folder before the test begins, so no write
            // is still running when a save starts.
            WaitFor(doc->WaitForScratchWrites());
        }
        auto host = std::make_shared<Host>(doc, name);
        // Adding the host to the loaded list is what makes the code under test see the document as
        // open.
        hosts->Loaded.append(host);
        return host;
    }

    std::shared_ptr<DirectoryWrapper> ScratchRoot() const
    {
        return std::make_shared<DirectoryWrapper>(WorkPath("scratch"), StorageType::LocalState);
    }

    // A context over the file as the documents controller makes it, before
    // its scratch folder is set up.
    std::shared_ptr<ContextDoc> MakeContext(std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserPdfFile> source,
                                            const ContextDocStub& stub)
    {
        // A local copy lets the lambda hold the PDF service itself and not the fixture, so the
        // service lives as long as the context may need it.
        auto pdfService = kit;
        auto doc = std::make_shared<ContextDoc>(
            stub, std::move(source), std::make_shared<NoOnlineDocuments>(),
            [pdfService](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, pdfService);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                // This factory reads author through the fixture, so the context must not ask for
                // an editor after the fixture is gone.
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                             author);
            });
        return doc;
    }

    void MakeReadOnly(const QString& path)
    {
        QFile::setPermissions(path, QFile::ReadOwner);
        // Remembering the path lets TearDown restore write access. A file made read-only in
        // another way is not restored.
        readOnly.append(path);
    }

    // Every saved file must be a sound PDF.
    static void ExpectSoundPdf(const QString& path)
    {
        // Where qpdf is not installed the check returns without testing anything, so a pass there
        // says nothing about the file.
        if (!kit_test::have_qpdf())
            return;
        std::string output;
        // The quotes keep a path with spaces in one piece. qpdf exits with a non-zero code for
        // warnings as well as errors, so a file that merely draws warnings fails too, and its
        // output is printed.
        EXPECT_EQ(kit_test::run_qpdf("--check \"" + path.toStdString() + "\"", &output), 0) << output;
    }

    std::shared_ptr<Hosts> hosts = std::make_shared<Hosts>();
    std::shared_ptr<Files> files = std::make_shared<Files>();
    std::shared_ptr<Recent> recent = std::make_shared<Recent>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<FakeBannerStack> banners = std::make_shared<FakeBannerStack>();
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<PdfTron::PdfFileService> kit = std::make_shared<PdfTron::PdfFileService>();
    AuthorSettings author;
    QStringList readOnly;
};

} // namespace Kestrova::Services::FileRoad
