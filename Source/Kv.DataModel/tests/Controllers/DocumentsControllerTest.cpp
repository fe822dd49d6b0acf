/*
 * Runs DocumentsController against small doubles of its host, query, tab and PDF services, with
 * real files in a work folder. The context factory handed to the controller notes each request and
 * can be made to throw, so most tests look at what was asked for and how a failure comes back.
 * Restoring leads from the stubs in Tabs through Initialize to deferred entries in Hosts, whose
 * load callback ends in that factory. New and temporary documents first pass through the PDF and
 * file services.
 */
#include "Kv.DataModel/Controllers/DocumentsController.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
#include "Kv.DataModel/Services/Tabs/ITabPersistenceService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Document/UnusedPdfFileService.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace Kestrova::Controllers {
namespace documents_controller_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
using Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::IDirectory;
using Shared::Services::Storage::IFile;
using Shared::Services::Storage::StorageType;

// Only the scratch folder is distinct; the other folder getters all give the temp folder. Both
// pointers are null until the fixture's SetUp fills them.
class Folders final : public Services::ICommonFolders
{
public:
    std::shared_ptr<IDirectory> scratch, temp;
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<IDirectory> LocalState() const override { return temp; }
    std::shared_ptr<IDirectory> RoamingState() const override { return temp; }
    std::shared_ptr<IDirectory> TempState() const override { return temp; }
    std::shared_ptr<IDirectory> LocalVFolder() const override { return temp; }
    std::shared_ptr<IDirectory> RoamingVFolder() const override { return temp; }
    std::shared_ptr<IDirectory> ScratchFolder() const override { return scratch; }
};

// Adds to the null file service just what the controller needs here: token lookup, future access
// with a record of its calls, and the list of office types.
class Files final : public Services::NullFileSystemService
{
public:
    std::shared_ptr<Folders> folders = std::make_shared<Folders>();
    // Files a token can still reach. A test that wants a missing file simply leaves its token out.
    QHash<QString, std::shared_ptr<IFile>> tokens;
    std::shared_ptr<Services::ICommonFolders> AppData() const override { return folders; }
    QStringList added, removed;
    // The endings are lower case with a dot. A source named Plan.DOCX must still be treated as an
    // office file.
    QStringList SupportedOfficeFileTypes() const override
    {
        return {QStringLiteral(".doc"), QStringLiteral(".docx"), QStringLiteral(".xlsx"), QStringLiteral(".pptx")};
    }
    // An unknown token gives a null file and no exception, which is how a vanished user file looks
    // to the controller.
    SharedTask<std::shared_ptr<IFile>> GetFile(QString token) override { co_return tokens.value(token); }
    SharedTask<QString> AddFutureAccess(std::shared_ptr<IDirectoryItem>) override
    {
        // Tokens are numbered by the count so far, so the first file added in a test is always
        // "fa-1".
        added << QStringLiteral("fa-%1").arg(added.size() + 1);
        co_return added.back();
    }
    SharedTask<void> RemoveFutureAccess(QString token) override
    {
        // Only noted; the token map stays as it is.
        removed << token;
        co_return;
    }
};

// The arguments of one restored tab, kept so that a test can run its load callback when it
// chooses.
struct DeferredHost
{
    QString displayName, cloudId, token;
    QUuid docId;
    Services::IDocumentHostService::LoadContextDocCallback load;
};

// Creates no hosts: the create calls return null, and the deferred ones and the removals by
// document id are recorded in call order.
class Hosts final : public Services::IDocumentHostService
{
public:
    QList<DeferredHost> deferred;
    QList<QUuid> removed;
    HostPtr CreateWithoutDocument(QString, QString, std::shared_ptr<Services::DocumentOperationManager>) override
    {
        return nullptr;
    }
    HostPtr CreateWithDocument(std::shared_ptr<Services::IDocumentHost::ContextDoc>) override { return nullptr; }
    HostPtr CreateWithDeferredDocumentLoad(QString displayName, QString cloudId, QString accessToken, QUuid uniqueDocId,
                                           LoadContextDocCallback load,
                                           std::optional<Services::IDocumentHost::ContextDocStub>) override
    {
        // The callback is stored and not run, so nothing is loaded until a test calls load itself.
        deferred.push_back({displayName, cloudId, accessToken, uniqueDocId, std::move(load)});
        return nullptr;
    }
    void Remove(const HostPtr&) override {}
    void RemoveByDocumentId(QUuid docId) override { removed.push_back(docId); }
    void Move(int32_t, int32_t) override {}
    void AddDocumentHostIfUnique(const HostPtr&) override {}
    QList<HostPtr> GetLoadedDocuments() const override { return {}; }
    Shared::Types::Async::SharedTask<void> PersistLoadedDocumentDetails() override { co_return; }
};

// Reports that nothing is open, whatever is asked. The controller therefore takes the path for
// documents that are not loaded, for example when one is closed.
class Query final : public Services::IDocumentHostQueryService
{
public:
    Services::LazySequence<HostPtr> GetLoadedDocuments() const override { return Services::LazySequence<HostPtr>([] { return QList<HostPtr>(); }); }
    HostPtr GetLoadedDocumentByDocumentId(QUuid) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFileAccessToken(const QString&) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFilePath(const QString&) const override { return nullptr; }
    HostPtr GetLoadedDocumentByCloudId(const QString&) const override { return nullptr; }
    bool Contains(const HostPtr&) const override { return false; }
    Services::LazySequence<WindowPtr> GetWindowsWithDocumentId(QUuid) const override { return Services::LazySequence<WindowPtr>([] { return QList<WindowPtr>(); }); }
    Services::LazySequence<WindowPtr> GetWindowsWithCloudId(const QString&) const override { return Services::LazySequence<WindowPtr>([] { return QList<WindowPtr>(); }); }
    Services::LazySequence<WindowPtr> GetWindowsWithSourceFileAccessToken(const QString&) const override { return Services::LazySequence<WindowPtr>([] { return QList<WindowPtr>(); }); }
    QList<HostPtr> GetPersistableDocuments() const override { return {}; }
};

// Serves the stubs a test puts in and drops whatever is saved. The list must be filled before
// Initialize, which is when the controller reads it.
class Tabs final : public Services::ITabPersistenceService
{
public:
    QList<ContextDocStub> stubs;
    Shared::Types::Async::SharedTask<void> SaveLoadedDocuments() override { co_return; }
    Shared::Types::Async::SharedTask<void> SaveStubs(QList<ContextDocStub>) override { co_return; }
    Shared::Types::Async::SharedTask<QList<ContextDocStub>> LoadStubs() override { co_return stubs; }
    Shared::Types::Async::SharedTask<void> NotifyInitialiseComplete() override { co_return; }
    QList<Services::ClosedDocumentHostData> RecentlyClosedDocumentHosts() const override { return {}; }
    std::optional<Services::ClosedDocumentHostData> LatestClosedDocumentHost() const override { return {}; }
    void AddClosedDocumentHost(const Services::ClosedDocumentHostData&) override {}
    void AddClosedDocumentHosts(const QList<Services::ClosedDocumentHostData>&) override {}
    void RemoveLastClosedDocumentHost() override {}
    void RemoveClosedDocumentHost(const Services::ClosedDocumentHostData&) override {}
    void RemoveClosedDocumentHost(const QString&) override {}
};

// Opens what starts like a PDF (to no document: only the check matters
// here) and fails every conversion.
class PdfFiles final : public Kestrova::Testing::Document::UnusedPdfFileService
{
public:
    QStringList conversions;
    Task<std::shared_ptr<IDocument>> Open(std::shared_ptr<IFile> source, bool) override
    {
        QFile file(source->Path());
        // Looks at the first five bytes only: a file starting "%PDF-1.7" passes and "hello" is
        // refused. A file that cannot be opened gets the same exception.
        if (!file.open(QIODevice::ReadOnly) || !file.read(5).startsWith("%PDF-"))
            throw Shared::Diagnostics::FormatException(QStringLiteral("not a PDF"));
        co_return nullptr;
    }
    Task<void> CreatePdfFromImage(std::shared_ptr<IFile>, QString, QString author, int, std::shared_ptr<IFile>) override
    {
        // Noted before the throw, so a test can tell which conversion was chosen even though each
        // one fails. The author is part of the line to show that it was passed along.
        conversions << QStringLiteral("image by ") + author;
        throw Shared::Diagnostics::FormatException(QStringLiteral("no converter"));
    }
    Task<void> CreatePdfFromOfficeDocument(std::shared_ptr<IFile>, QString, QString author,
                                           std::shared_ptr<IFile>) override
    {
        conversions << QStringLiteral("office by ") + author;
        throw Shared::Diagnostics::FormatException(QStringLiteral("no converter"));
    }
};

// Satisfies the ContextDoc constructor. The method has no co_return and is no coroutine, so its
// exception leaves the call itself and not a returned task.
class NoOnlineDocuments final : public Kestrova::Services::IOnlineDocumentFactory
{
public:
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument>, QString) override
    {
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("offline"));
    }
};

// A fixed author name, which the tests find again in the recorded conversions.
class Author final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

// Builds a stub with a new document id on each call, so two stubs with equal arguments are still
// different documents. A null token stands for a document without file access, and a cloud id
// marks it as online.
ContextDocStub Stub(QString token, QString displayName = QStringLiteral("Report"), QString cloudId = {},
                    bool temporary = false)
{
    // Taken once so that both times in the stub are equal.
    const auto now = QDateTime::currentDateTime();
    return ContextDocStub(temporary, false, std::move(token), QUuid::createUuid(), std::move(cloudId), {},
                          std::move(displayName), now, now);
}

// Supplies the doubles, three work folders and a controller whose factory is under the test's
// control. Tests set their stubs, tokens or factoryFailure first and call the controller
// afterwards.
class DocumentsControllerTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    void SetUp() override
    {
        // Has to come first, because the folders below are created under the base fixture's work
        // path.
        StorageTestFolder::SetUp();
        QDir().mkpath(WorkPath("scratch"));
        QDir().mkpath(WorkPath("temp"));
        QDir().mkpath(WorkPath("user"));
        files->folders->scratch = std::make_shared<DirectoryWrapper>(WorkPath("scratch"), StorageType::LocalState);
        files->folders->temp = std::make_shared<DirectoryWrapper>(WorkPath("temp"), StorageType::TempState);
        // The factory captures the fixture and reads its members when it is called, so a failure
        // set later in a test still takes effect.
        controller = std::make_unique<DocumentsController>(hosts, query, tabs, files, pdfFiles, author,
                                                           [this](auto file, const ContextDocStub& stub) {
                                                               // Recorded before the failure is thrown, so a
                                                               // request that fails can be inspected too.
                                                               made.push_back({file, stub});
                                                               if (factoryFailure)
                                                                   std::rethrow_exception(factoryFailure);
                                                               return MakeContext(stub, file);
                                                           });
    }

    // Builds a real ContextDoc, by default without a file. The factory uses it, and tests that
    // need a document in hand call it directly.
    std::shared_ptr<ContextDoc> MakeContext(const ContextDocStub& stub,
                                            std::shared_ptr<DocumentsController::UserPdfFile> file = nullptr)
    {
        return std::make_shared<ContextDoc>(
            stub, std::move(file), std::make_shared<NoOnlineDocuments>(),
            [](std::shared_ptr<IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, nullptr);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                // The editor is made from the fixture's author through the captured this, so the
                // fixture must still be alive when the callback runs.
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                               *author);
            });
    }

    // One request to the factory: the file, which may be null, and the stub as the controller had
    // adjusted it.
    struct Made
    {
        std::shared_ptr<DocumentsController::UserPdfFile> file;
        ContextDocStub stub;
    };

    std::shared_ptr<Hosts> hosts = std::make_shared<Hosts>();
    std::shared_ptr<Query> query = std::make_shared<Query>();
    std::shared_ptr<Tabs> tabs = std::make_shared<Tabs>();
    std::shared_ptr<Files> files = std::make_shared<Files>();
    std::shared_ptr<PdfFiles> pdfFiles = std::make_shared<PdfFiles>();
    // Null lets the factory succeed; otherwise this exception is thrown on each request until the
    // test changes it.
    std::exception_ptr factoryFailure;
    QList<Made> made;
    std::shared_ptr<Author> author = std::make_shared<Author>();
    // As the last member it is destroyed first, while the members its factory reaches through this
    // still exist.
    std::unique_ptr<DocumentsController> controller;
};

// Seven stubs become five tabs. Dropped are the local one without a token and the second one with
// token "t-null". The two online ones without a token both stay, since a missing token does not
// make them duplicates.
TEST_F(DocumentsControllerTest, RestoreKeepsTabsByTheirTokens)
{
    auto nullName = Stub(QStringLiteral("t-null"), QString());
    tabs->stubs = {
        nullName,                                                          // "(Unavailable)"
        Stub(QStringLiteral("t-empty"), QStringLiteral("")),               // empty stays empty
        Stub(QString()),                                                   // local, no token: dropped
        Stub(QString(), QStringLiteral("Cloud A"), QStringLiteral("c-1")), // online, no token: kept
        Stub(QString(), QStringLiteral("Cloud B"), QStringLiteral("c-2")), // a second one too
        Stub(QStringLiteral("t-null"), QStringLiteral("Again")),           // same token: dropped
        Stub(QStringLiteral("T-NULL"), QStringLiteral("Other case")),      // tokens compare exactly
    };
    WaitFor(controller->Initialize());

    QStringList names;
    for (const auto& host : hosts->deferred)
        names << host.displayName;
    // The second name is the empty one; QString() matches it because null and empty strings
    // compare equal.
    EXPECT_EQ(names, (QStringList{QStringLiteral("(Unavailable)"), QString(), QStringLiteral("Cloud A"),
                                  QStringLiteral("Cloud B"), QStringLiteral("Other case")}));
    // The tab keeps the id from its stub, so it remains the same document after a restart.
    EXPECT_EQ(hosts->deferred[0].docId, nullName.UniqueDocId);
    EXPECT_EQ(hosts->deferred[2].cloudId, QStringLiteral("c-1"));
    EXPECT_TRUE(made.isEmpty()) << "documents load only when a tab asks";
}

// An empty list is a normal start: no tab appears and the controller still counts as initialised.
TEST_F(DocumentsControllerTest, NoStubsRestoresNothing)
{
    WaitFor(controller->Initialize());
    EXPECT_TRUE(hosts->deferred.isEmpty());
    EXPECT_TRUE(controller->IsInitialized());
}

// The token "gone" is not in the map, so the lookup gives null. The stub began as not temporary,
// and the factory must receive it changed to temporary and without a file.
TEST_F(DocumentsControllerTest, AMissingUserFileIsRestoredAsTemporaryFromItsScratch)
{
    tabs->stubs = {Stub(QStringLiteral("gone"))};
    WaitFor(controller->Initialize());
    ASSERT_EQ(hosts->deferred.size(), 1);

    // No scratch data was left either, so the context is not made; what
    // matters is what the factory was asked for.
    (void)WaitFor(hosts->deferred[0].load());
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made[0].file, nullptr);
    EXPECT_TRUE(made[0].stub.IsTemporary);
}

// The counterpart to a missing file: the token resolves, so the factory gets that file and the
// stub stays not temporary.
TEST_F(DocumentsControllerTest, AReachableUserFileIsGivenToTheContext)
{
    Put(WorkPath("user/Report.pdf"), "%PDF-1.4\n");
    files->tokens.insert(QStringLiteral("tok"),
                         std::make_shared<FileWrapper>(WorkPath("user/Report.pdf"), StorageType::External));
    tabs->stubs = {Stub(QStringLiteral("tok"))};
    WaitFor(controller->Initialize());
    // The context itself is not needed here, only what the factory is given;
    // a failing load gives the tab no document.
    factoryFailure = std::make_exception_ptr(Shared::Diagnostics::FileNotFoundException(QStringLiteral("later")));
    EXPECT_EQ(WaitFor(hosts->deferred[0].load()), nullptr);
    ASSERT_EQ(made.size(), 1);
    ASSERT_NE(made[0].file, nullptr);
    EXPECT_EQ(made[0].file->Path(), WorkPath("user/Report.pdf"));
    EXPECT_FALSE(made[0].stub.IsTemporary);
}

// Exceptions from the factory must come back as a status, not escape. Denied access and a missing
// file have statuses of their own; the general error becomes Failed.
TEST_F(DocumentsControllerTest, CreateContextDocAnswersFailuresAsStatuses)
{
    struct Case
    {
        std::exception_ptr failure;
        ContextResponseType status;
    };
    const Case cases[] = {
        {std::make_exception_ptr(Shared::Diagnostics::UnauthorizedAccessException(QStringLiteral("denied"))),
         ContextResponseType::Unauthorized},
        {std::make_exception_ptr(Shared::Diagnostics::FileNotFoundException(QStringLiteral("gone"))),
         ContextResponseType::NotFound},
        {std::make_exception_ptr(Shared::Diagnostics::InvalidOperationException(QStringLiteral("broken"))),
         ContextResponseType::Failed},
    };
    for (const auto& c : cases) {
        factoryFailure = c.failure;
        const auto response = WaitFor(controller->CreateContextDoc(nullptr, Stub(QStringLiteral("t"))));
        EXPECT_EQ(response.Status(), c.status);
        EXPECT_EQ(response.Result(), nullptr);
        // The exception's text, "denied" for instance, is not passed on in the message.
        EXPECT_TRUE(response.Message().isEmpty());
    }
}

// Closing a document takes a permit issued for that same document, and each permit works once.
// Several permits for one document can be valid at the same time, as the two for a show.
TEST_F(DocumentsControllerTest, APermitClosesOnlyItsOwnDocumentOnce)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    const QUuid first = controller->GetLicenseToKill(a);
    const QUuid second = controller->GetLicenseToKill(a);
    const QUuid forB = controller->GetLicenseToKill(b);
    EXPECT_NE(first, second);

    // The permit belongs to b, so closing a with it must throw and leave the hosts untouched.
    EXPECT_THROW(WaitFor(controller->KillContextDoc(a, forB)), DocumentsController::UnsanctionedHitException);
    EXPECT_TRUE(hosts->removed.isEmpty());

    WaitFor(controller->KillContextDoc(b, forB));  // still usable for its own document
    WaitFor(controller->KillContextDoc(a, first));
    WaitFor(controller->KillContextDoc(a, second));
    // This permit was used up two calls earlier, and the next id was never issued; both are
    // refused in the same way.
    EXPECT_THROW(WaitFor(controller->KillContextDoc(a, first)), DocumentsController::UnsanctionedHitException);
    EXPECT_THROW(WaitFor(controller->KillContextDoc(a, QUuid::createUuid())),
                 DocumentsController::UnsanctionedHitException);
    // None of them was loaded: the permits are used up and the hosts removed.
    EXPECT_EQ(hosts->removed, (QList<QUuid>{b, a, a}));
}

// A document that asks for no password cannot be unlocked, even with one supplied. A null document
// is reported with its own exception type.
TEST_F(DocumentsControllerTest, UnlockingADocumentThatWantsNoPasswordIsRefused)
{
    auto context = MakeContext(Stub(QStringLiteral("t")));
    // Written as try and catch because the test also reads the parameter name and the text of the
    // exception.
    try {
        (void)WaitFor(controller->UnlockDocument(context, QStringLiteral("secret")));
        FAIL() << "no error";
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("document"));
        // Only the beginning is compared, so text following the sentence does not matter.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Document is already unlocked.")));
    }
    EXPECT_THROW((void)WaitFor(controller->UnlockDocument(nullptr, {})), Shared::Diagnostics::ArgumentNullException);
}

// The file passes the PDF check and gets a future access token before the factory throws. The stub
// in made therefore shows all that was prepared, while the caller sees only Unauthorized and no
// result.
TEST_F(DocumentsControllerTest, ATemporaryDocumentThatCannotBeMadeKeepsItsFileAndSaysWhy)
{
    Put(WorkPath("temp/Clip.pdf"), "%PDF-1.7\n");
    auto temp = std::make_shared<FileWrapper>(WorkPath("temp/Clip.pdf"), StorageType::TempState);
    factoryFailure = std::make_exception_ptr(Shared::Diagnostics::UnauthorizedAccessException(QStringLiteral("no")));

    const auto response = WaitFor(controller->CreateTemporaryDoc(temp, QStringLiteral("Clip")));
    EXPECT_EQ(response.Status(), ContextResponseType::Unauthorized);
    EXPECT_EQ(response.Result(), nullptr);
    ASSERT_EQ(made.size(), 1);
    const auto& stub = made[0].stub;
    EXPECT_TRUE(stub.IsTemporary);
    // Marked as modified as well as temporary from the start, before any edit.
    EXPECT_TRUE(stub.IsModified);
    EXPECT_EQ(stub.SourceFileAccessToken, QStringLiteral("fa-1"));
    // The title passed in was "Clip"; the name shown carries the ending.
    EXPECT_EQ(stub.DisplayName, QStringLiteral("Clip.pdf"));
    EXPECT_TRUE(stub.CloudDocId.isEmpty());
    ASSERT_NE(made[0].file, nullptr);
    EXPECT_EQ(made[0].file->Path(), WorkPath("temp/Clip.pdf"));
    EXPECT_TRUE(QFile::exists(WorkPath("temp/Clip.pdf"))) << "the only copy of the content";
}

// The content check comes first. Its FormatException reaches the caller as it is, unlike a factory
// failure, which becomes a status. No token is requested and the file stays in place.
TEST_F(DocumentsControllerTest, ATemporaryFileThatIsNoPdfIsRefusedBeforeAnythingIsMade)
{
    Put(WorkPath("temp/Clip.pdf"), "hello");
    auto temp = std::make_shared<FileWrapper>(WorkPath("temp/Clip.pdf"), StorageType::TempState);
    EXPECT_THROW((void)WaitFor(controller->CreateTemporaryDoc(temp, QStringLiteral("Clip"))),
                 Shared::Diagnostics::FormatException);
    EXPECT_TRUE(made.isEmpty());
    EXPECT_TRUE(files->added.isEmpty());
    EXPECT_TRUE(QFile::exists(WorkPath("temp/Clip.pdf")));
}

// The source is copied into NewFiles under the temp folder, and the document works on the copy.
// The factory failure halts things after the copy is written, so the test can look at it.
TEST_F(DocumentsControllerTest, ANewDocumentFromAPdfIsACopyShownUnderTheSourceName)
{
    Put(WorkPath("user/Report.pdf"), "%PDF-1.7\ncontent\n");
    auto source = std::make_shared<FileWrapper>(WorkPath("user/Report.pdf"), StorageType::External);
    factoryFailure = std::make_exception_ptr(Shared::Diagnostics::InvalidOperationException(QStringLiteral("stop")));

    // Twice: the second copy gets a name of its own.
    for (int i = 0; i < 2; ++i) {
        const auto response = WaitFor(controller->CreateNewPdfAndContextDoc(QStringLiteral("Report"), 1, source));
        EXPECT_EQ(response.Status(), ContextResponseType::Failed);
    }
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0].stub.DisplayName, QStringLiteral("Report.pdf"));
    EXPECT_EQ(made[0].file->Path(), WorkPath("temp/NewFiles/Report.pdf"));
    // The first copy still exists, so the second gets a number rather than overwriting it.
    EXPECT_EQ(made[1].file->Path(), WorkPath("temp/NewFiles/Report (2).pdf"));
    QFile copy(WorkPath("temp/NewFiles/Report.pdf"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The copy must match the source byte for byte, and the source itself must still be there
    // afterwards.
    EXPECT_EQ(copy.readAll(), QByteArray("%PDF-1.7\ncontent\n"));
    EXPECT_TRUE(QFile::exists(WorkPath("user/Report.pdf")));
}

// The ending decides the converter: those on the office list go to the office conversion, with
// upper case accepted, and the .png goes to the image one. A converter's exception is answered as
// Failed.
TEST_F(DocumentsControllerTest, OtherFilesAreConvertedByKindAndAFailedConversionIsFailed)
{
    struct Case
    {
        QString name, conversion;
    };
    const Case cases[] = {
        {QStringLiteral("Plan.DOCX"), QStringLiteral("office by Ada")},
        {QStringLiteral("Sheet.xlsx"), QStringLiteral("office by Ada")},
        {QStringLiteral("Photo.png"), QStringLiteral("image by Ada")},
    };
    for (const auto& c : cases) {
        // The content is irrelevant, as the converter double never reads it.
        Put(WorkPath("user/" + c.name), "data");
        auto source = std::make_shared<FileWrapper>(WorkPath("user/" + c.name), StorageType::External);
        // Cleared for each case, so the comparison below also proves that exactly one conversion
        // was tried.
        pdfFiles->conversions.clear();
        // Passes the name without its ending as the title: Plan.DOCX gives "Plan".
        const auto response = WaitFor(controller->CreateNewPdfAndContextDoc(QFileInfo(c.name).completeBaseName(), 1, source));
        EXPECT_EQ(response.Status(), ContextResponseType::Failed) << c.name.toStdString();
        EXPECT_EQ(pdfFiles->conversions, QStringList{c.conversion}) << c.name.toStdString();
    }
    // A failed conversion ends the work before the factory is asked for a context.
    EXPECT_TRUE(made.isEmpty());
}

// A title with a path separator must be refused with an exception, before a file is written or a
// context requested.
TEST_F(DocumentsControllerTest, ANewDocumentTitleMustBeAPlainFileName)
{
    Put(WorkPath("user/Report.pdf"), "%PDF-1.7\n");
    auto source = std::make_shared<FileWrapper>(WorkPath("user/Report.pdf"), StorageType::External);
    for (const QString& title : {QStringLiteral("../../outside"), QStringLiteral("a/b")})
        EXPECT_THROW((void)WaitFor(controller->CreateNewPdfAndContextDoc(title, 1, source)),
                     Shared::Diagnostics::ArgumentException);
    // From temp/NewFiles, "../../outside" would lead to this place in the work folder.
    EXPECT_FALSE(QFile::exists(WorkPath("outside.pdf")));
    EXPECT_TRUE(made.isEmpty());
}

// Calls a static function, so no fixture is needed. A title wins over the display name, which is
// used when the title is null. ".pdf" is added unless the name already ends in it in any letter
// case, so "Report.docx" becomes "Report.docx.pdf".
TEST(DocumentsControllerNames, CloneNamesEndInPdfOnce)
{
    struct Case
    {
        QString title, displayName, expected;
    };
    const Case cases[] = {
        {QStringLiteral("Notes"), QStringLiteral("Ignored.pdf"), QStringLiteral("Notes.pdf")},
        {QStringLiteral("Notes.PDF"), QString(), QStringLiteral("Notes.PDF")},
        {QStringLiteral("notes.Pdf"), QString(), QStringLiteral("notes.Pdf")},
        {QString(), QStringLiteral("Report.pdf"), QStringLiteral("Report.pdf")},
        {QString(), QStringLiteral("Report"), QStringLiteral("Report.pdf")},
        {QStringLiteral("Report.docx"), QString(), QStringLiteral("Report.docx.pdf")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentsController::CloneFileName(c.title, c.displayName), c.expected) << c.title.toStdString();
}

// Cloning also refuses titles that point elsewhere, including an absolute path. Here the answer is
// a Failed status with no result, whereas creating a new document throws.
TEST_F(DocumentsControllerTest, CloneNamesFromOutsideMustStayInTheTemporaryFolder)
{
    auto context = MakeContext(Stub(QStringLiteral("t")));
    for (const QString& title : {QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral("/tmp/abs")}) {
        const auto response = WaitFor(controller->CloneDocScratchToTempFile(context, title));
        EXPECT_EQ(response.Status(), ContextResponseType::Failed) << title.toStdString();
        EXPECT_EQ(response.Result(), nullptr);
    }
    // From the temp folder, "../escape" would end up here.
    EXPECT_FALSE(QFile::exists(WorkPath("escape.pdf")));
}

} // namespace

} // namespace documents_controller_test
} // namespace Kestrova::Controllers
