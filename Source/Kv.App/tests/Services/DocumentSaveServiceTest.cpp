#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/DocumentSaveService.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"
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

namespace Kestrova::Services {
namespace {

using Kestrova::Testing::WaitFor;
using Shared::Canvas::Model::Data::LoadingState;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::IFile;
using Shared::Services::Storage::StorageType;
using Shared::Types::Async::SharedTask;
using ContextDoc = IDocumentHost::ContextDoc;
using SaveResult = DocumentSaveService::SaveResult;

class Host final : public IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    Host(std::shared_ptr<ContextDoc> doc, QString name) : _doc(std::move(doc)), _name(std::move(name)) {}
    QUuid DocId() const override { return _id; }
    QUuid UniqueDocId() const override { return _id; }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override { return _name; }
    bool IsCloud() const override { return false; }
    std::shared_ptr<ContextDoc> Doc() const override { return _doc; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return nullptr; }
    SharedTask<void> Initialise() override { co_return; }
    SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}

private:
    QUuid _id = QUuid::createUuid();
    std::shared_ptr<ContextDoc> _doc;
    QString _name;
};

class Hosts final : public IDocumentHostService
{
public:
    HostPtr CreateWithoutDocument(QString, QString, std::shared_ptr<DocumentOperationManager>) override { return {}; }
    HostPtr CreateWithDocument(std::shared_ptr<IDocumentHost::ContextDoc>) override { return {}; }
    HostPtr CreateWithDeferredDocumentLoad(QString, QString, QString, QUuid, LoadContextDocCallback,
                                           std::optional<IDocumentHost::ContextDocStub>) override
    {
        return {};
    }
    void Remove(const HostPtr&) override {}
    void RemoveByDocumentId(QUuid) override {}
    void Move(int32_t, int32_t) override {}
    void AddDocumentHostIfUnique(const HostPtr&) override {}
    QList<HostPtr> GetLoadedDocuments() const override { return Loaded; }
    SharedTask<void> PersistLoadedDocumentDetails() override
    {
        ++Persisted;
        co_return;
    }
    QList<HostPtr> Loaded;
    int Persisted = 0;
};

// The save picker answers from a queue; an empty queue is a cancelled pick.
class Files final : public NullFileSystemService
{
public:
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices choices) override
    {
        return Pick(std::move(choices), {});
    }
    SharedTask<std::shared_ptr<IFile>> BrowseForSave(IFilePickerFacade::FileTypeChoices choices, QString name) override
    {
        return Pick(std::move(choices), std::move(name));
    }
    SharedTask<QString> AddFutureAccess(std::shared_ptr<Shared::Services::Storage::IDirectoryItem> item) override
    {
        co_return QStringLiteral("token:") + item->Path();
    }

    std::deque<QString> Picks;
    QStringList Suggested;
    IFilePickerFacade::FileTypeChoices LastChoices;

private:
    SharedTask<std::shared_ptr<IFile>> Pick(IFilePickerFacade::FileTypeChoices choices, QString name)
    {
        LastChoices = std::move(choices);
        Suggested.append(name);
        if (Picks.empty())
            co_return nullptr;
        const QString path = Picks.front();
        Picks.pop_front();
        co_return std::make_shared<FileWrapper>(path, StorageType::External);
    }
};

class Recent final : public IRecentFilesService
{
public:
    SharedTask<bool> IsAny() override { co_return !Tokens.isEmpty(); }
    SharedTask<bool> IsAllFromTemporaryStore() override { co_return false; }
    SharedTask<bool> IsExists(QString token) override { co_return Tokens.contains(token); }
    SharedTask<void> AddOrMove(QString token) override
    {
        Tokens.removeAll(token);
        Tokens.prepend(token);
        co_return;
    }
    SharedTask<void> AddIfNew(QString) override { co_return; }
    SharedTask<void> Remove(QString) override { co_return; }
    SharedTask<void> Remove(QStringList) override { co_return; }
    SharedTask<void> Clear() override { co_return; }
    SharedTask<QStringList> GetFileAccessTokensAll() override { co_return Tokens; }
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

protected:
    SharedTask<ManagedDialogAnswer> ShowManagedDialog(QString title, QString, QString, QString secondary,
                                                      QString tertiary, QString, bool, double, ManagedDialogTheme,
                                                      ExtraContent) override
    {
        Titles.append(title);
        ManagedDialogAnswer answer;
        if (!Answers.empty()) {
            answer.Result = Answers.front();
            Answers.pop_front();
        } else {
            answer.Result = !tertiary.isEmpty()    ? ManagedDialogResult::OptionButton3
                            : !secondary.isEmpty() ? ManagedDialogResult::OptionButton2
                                                   : ManagedDialogResult::OptionButton1;
        }
        co_return answer;
    }
};

constexpr auto First = ManagedDialogResult::OptionButton1;
constexpr auto Second = ManagedDialogResult::OptionButton2;

class DocumentSaveServiceTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
public:
    void SetUp() override
    {
        StorageTestFolder::SetUp();
        QDir().mkpath(WorkPath("scratch"));
        QDir().mkpath(WorkPath("user"));
        settings = std::make_shared<AppData::Settings::AppSettings>(WorkPath("local.json"), WorkPath("roaming.json"));
        service = std::make_shared<DocumentSaveService>(hosts, files, recent, dialogs, banners, settings);
    }

    void TearDown() override
    {
        for (const auto& path : readOnly)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        StorageTestFolder::TearDown();
    }

    QString UserPath(const QString& name) const { return WorkPath("user/" + name + ".pdf"); }

    // An open document over a three-page file of the user's, edited once
    // unless asked otherwise.
    std::shared_ptr<Host> Open(const QString& name, bool edit = true, bool temporary = false,
                               const std::string& content = kit_test::simple_pdf(3))
    {
        const QString path = UserPath(name);
        Put(path, QByteArray(content.data(), static_cast<qsizetype>(content.size())));
        auto source = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
            std::make_shared<FileWrapper>(path, StorageType::External), QStringLiteral("token-") + name);
        auto stub = ContextDocs::Stub(name);
        stub.IsTemporary = temporary;
        auto pdfService = kit;
        auto doc = std::make_shared<ContextDoc>(
            stub, source, std::make_shared<NoOnlineDocuments>(),
            [pdfService](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, pdfService);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                             author);
            });
        WaitFor(doc->InitializeScratchDirectoryAsync(
            std::make_shared<DirectoryWrapper>(WorkPath("scratch"), StorageType::LocalState)));
        WaitFor(doc->EnsurePdfDocIsReady());
        if (edit) {
            doc->DataEditor().RotatePages(Shared::Document::PagesRotateArgs(
                {2}, Shared::Document::PageRotation::Clockwise90,
                Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise));
            WaitFor(doc->WaitForScratchWrites());
        }
        auto host = std::make_shared<Host>(doc, name);
        hosts->Loaded.append(host);
        return host;
    }

    void MakeReadOnly(const QString& path)
    {
        QFile::setPermissions(path, QFile::ReadOwner);
        readOnly.append(path);
    }

    // Every saved file must be a sound PDF.
    static void ExpectSoundPdf(const QString& path)
    {
        if (!kit_test::have_qpdf())
            return;
        std::string output;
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
    std::shared_ptr<DocumentSaveService> service;
    QStringList readOnly;
};

TEST_F(DocumentSaveServiceTest, APlainSaveReplacesTheUsersFileWithTheEditedDocument)
{
    auto host = Open(QStringLiteral("Report"));
    const QByteArray before = Content(UserPath(QStringLiteral("Report")));
    ASSERT_TRUE(host->Doc()->HasUnsavedChanges());

    EXPECT_TRUE(WaitFor(service->SaveDocument(host)));
    EXPECT_NE(Content(UserPath(QStringLiteral("Report"))), before);
    ExpectSoundPdf(UserPath(QStringLiteral("Report")));
    EXPECT_FALSE(host->Doc()->HasUnsavedChanges());
    EXPECT_EQ(host->Doc()->SavingState().Value(), LoadingState::LoadSuccessful);
    EXPECT_EQ(hosts->Persisted, 1);
    EXPECT_TRUE(dialogs->Titles.isEmpty());

    // Nothing left to save: no write, no state change, no tab write.
    EXPECT_TRUE(WaitFor(service->SaveDocument(host)));
    EXPECT_EQ(hosts->Persisted, 1);
}

TEST_F(DocumentSaveServiceTest, AFailedSaveLeavesTheFileAsItWasAndOffersSaveAs)
{
    struct Case
    {
        const char* name;
        std::function<std::shared_ptr<Host>(DocumentSaveServiceTest&)> open;
        SaveResult expected;
    };
    const std::vector<Case> cases = {
        {"read-only",
         [](DocumentSaveServiceTest& t) {
             auto host = t.Open(QStringLiteral("read-only"));
             t.MakeReadOnly(t.UserPath(QStringLiteral("read-only")));
             return host;
         },
         SaveResult::AccessDenied},
        // A damaged file opens with no pages; saving it would write nothing
        // and lose the changes.
        {"corrupt",
         [](DocumentSaveServiceTest& t) {
             auto host = t.Open(QStringLiteral("corrupt"), false, false, "not a pdf at all");
             host->Doc()->SetHasUnsavedChanges(true);
             return host;
         },
         SaveResult::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = c.open(*this);
        const QByteArray before = Content(UserPath(QString::fromLatin1(c.name)));
        banners->Removed.clear();
        dialogs->Titles.clear();

        EXPECT_EQ(WaitFor(service->SaveDocumentWorker(host)), c.expected);
        EXPECT_EQ(banners->Removed, QStringList{QStringLiteral("DocumentSave")});
        // The retry prompt, cancelled.
        EXPECT_FALSE(WaitFor(service->HandleSaveResult(host, c.expected)));
        EXPECT_EQ(dialogs->Titles, QStringList{QStringLiteral("UnableToSaveTitle")});
        EXPECT_EQ(host->Doc()->SavingState().Value(), LoadingState::LoadFailed);
        EXPECT_EQ(Content(UserPath(QString::fromLatin1(c.name))), before);
        EXPECT_TRUE(host->Doc()->HasUnsavedChanges());
    }
}

TEST_F(DocumentSaveServiceTest, TemporaryDocumentsAndForcedSaveAsOpenThePickerInsteadOfWriting)
{
    auto temporary = Open(QStringLiteral("Imported"), true, true);
    const QByteArray before = Content(UserPath(QStringLiteral("Imported")));
    EXPECT_FALSE(WaitFor(service->SaveDocument(temporary)));  // picker cancelled
    EXPECT_EQ(files->Suggested.size(), 1);
    ASSERT_EQ(files->LastChoices.size(), 1);
    EXPECT_EQ(files->LastChoices.front().second, QStringList{QStringLiteral(".pdf")});
    EXPECT_EQ(Content(UserPath(QStringLiteral("Imported"))), before);

    settings->Set(AppData::Settings::Keys::IsForceSaveAs, true);
    auto plain = Open(QStringLiteral("Plain"));
    EXPECT_EQ(WaitFor(service->SaveDocumentWorker(plain)), SaveResult::ForceSaveAs);
}

TEST_F(DocumentSaveServiceTest, SaveAllSavesSilentlyFirstThenAsksAboutTheFailures)
{
    auto a = Open(QStringLiteral("A"));
    auto b = Open(QStringLiteral("B"));
    auto c = Open(QStringLiteral("C"));
    auto untouched = Open(QStringLiteral("Untouched"), false);
    MakeReadOnly(UserPath(QStringLiteral("B")));
    QStringList passed;
    const auto action = [&passed](std::shared_ptr<IDocumentHost> host) -> SharedTask<void> {
        passed.append(host->DisplayName());
        co_return;
    };
    // "Save all", then "Cancel" on B's retry prompt.
    dialogs->Answers = {First, Second};
    EXPECT_FALSE(WaitFor(service->SaveDocumentsWithPrompt({a, b, untouched, c}, action)));
    EXPECT_EQ(passed, (QStringList{"Untouched", "A", "C"}));
    EXPECT_EQ(dialogs->Titles, (QStringList{"UnsavedChangesTitle", "UnableToSaveTitle"}));
    EXPECT_FALSE(a->Doc()->HasUnsavedChanges());
    EXPECT_TRUE(b->Doc()->HasUnsavedChanges());
    EXPECT_FALSE(c->Doc()->HasUnsavedChanges());

    // "Ignore": nothing saved, every document passed on.
    passed.clear();
    dialogs->Answers = {Second};
    EXPECT_TRUE(WaitFor(service->SaveDocumentsWithPrompt({b, untouched}, action)));
    EXPECT_EQ(passed, (QStringList{"Untouched", "B"}));
    EXPECT_TRUE(b->Doc()->HasUnsavedChanges());
}

TEST_F(DocumentSaveServiceTest, SaveAsOntoAnotherTabsFileAsksAndWritesThePickedFile)
{
    auto report = Open(QStringLiteral("Report"));
    auto other = Open(QStringLiteral("Other"));
    const QByteArray otherBefore = Content(UserPath(QStringLiteral("Other")));
    int completed = 0;
    auto connection = service->SaveAsCompleted().Subscribe([&completed] { ++completed; });
    const QString third = WorkPath("user/Third.pdf");
    // Other's file first: "Rename this file", then a file no tab has open.
    files->Picks = {UserPath(QStringLiteral("Other")), third};
    dialogs->Answers = {First};

    EXPECT_TRUE(WaitFor(service->SaveDocumentAs(report, SaveAsOptions{})));
    EXPECT_EQ(dialogs->Titles, QStringList{QStringLiteral("AttemptingToOverwriteAnExistingOpenFile")});
    EXPECT_EQ(files->Suggested, (QStringList{"Report.pdf", "Report.pdf"}));
    EXPECT_EQ(Content(UserPath(QStringLiteral("Other"))), otherBefore);
    ExpectSoundPdf(third);
    EXPECT_EQ(report->Doc()->SourcePath().Value(), third);
    EXPECT_FALSE(report->Doc()->IsTemporary());
    EXPECT_EQ(recent->Tokens, QStringList{"token:" + third});
    EXPECT_EQ(report->Doc()->SavingState().Value(), LoadingState::LoadSuccessful);
    EXPECT_EQ(completed, 1);

    // Picking the document's own file asks nothing.
    dialogs->Titles.clear();
    files->Picks = {third};
    EXPECT_TRUE(WaitFor(service->SaveDocumentAs(report, SaveAsOptions{})));
    EXPECT_TRUE(dialogs->Titles.isEmpty());
}

TEST_F(DocumentSaveServiceTest, AnnotatedPagesOnlyWithoutAnyAnnotationAsksAndKeepsEveryPage)
{
    auto report = Open(QStringLiteral("Report"));
    const QString target = WorkPath("user/All.pdf");
    files->Picks = {target};
    SaveAsOptions options;
    options.IsAnnotatedPagesOnly = true;
    dialogs->Answers = {First};  // "Continue"
    EXPECT_TRUE(WaitFor(service->SaveDocumentAs(report, options)));
    EXPECT_EQ(dialogs->Titles, QStringList{QStringLiteral("NoAnnotationsFound")});
    EXPECT_EQ(report->Doc()->PageCount().Value(), 3u);
    ExpectSoundPdf(target);
}

// Two pages, a square annotation on the first only.
std::string MarkedFirstPage()
{
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] /C [1 0 0] >>",
    });
}

TEST_F(DocumentSaveServiceTest, AnnotatedPagesOnlyWritesThePagesWithAnnotations)
{
    auto report = Open(QStringLiteral("Report"), false, false, MarkedFirstPage());
    const QString target = WorkPath("user/Annotated.pdf");
    files->Picks = {target};
    SaveAsOptions options;
    options.IsAnnotatedPagesOnly = true;
    EXPECT_TRUE(WaitFor(service->SaveDocumentAs(report, options)));
    EXPECT_TRUE(dialogs->Titles.isEmpty());
    EXPECT_EQ(report->Doc()->PageCount().Value(), 1u);
    ExpectSoundPdf(target);
    if (kit_test::have_qpdf()) {
        std::string pages;
        kit_test::run_qpdf("--show-npages \"" + target.toStdString() + "\"", &pages);
        EXPECT_EQ(pages, "1\n");
    }
}

TEST_F(DocumentSaveServiceTest, AFailedSaveAsCopyTellsTheUserAndKeepsEveryPage)
{
    const std::string marked = MarkedFirstPage();
    auto report = Open(QStringLiteral("Report"), false, false, marked);
    report->Doc()->SetHasUnsavedChanges(true);
    const QString target = WorkPath("user/Locked.pdf");
    Put(target, "old");
    MakeReadOnly(target);
    files->Picks = {target};
    SaveAsOptions options;
    options.IsAnnotatedPagesOnly = true;

    EXPECT_FALSE(WaitFor(service->SaveDocumentAs(report, options)));
    EXPECT_EQ(dialogs->Titles, QStringList{QStringLiteral("UnableToSaveTitle")});
    EXPECT_EQ(Content(target), QByteArray("old"));
    // The page without annotations was removed for the copy only.
    EXPECT_EQ(report->Doc()->PageCount().Value(), 2u);
    EXPECT_EQ(report->Doc()->SavingState().Value(), LoadingState::LoadFailed);
    EXPECT_EQ(banners->Removed, QStringList{QStringLiteral("DocumentSave")});
    EXPECT_EQ(report->Doc()->SourcePath().Value(), UserPath(QStringLiteral("Report")));
}

} // namespace
} // namespace Kestrova::Services
