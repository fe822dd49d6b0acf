/*
 * Builds real PDF files from several sources through the builder service and follows the result
 * into a new tab. The service and the documents controller share one fake host service, which
 * keeps the tabs made, while a fake workspace records which tab was shown and from which thread.
 * The tests compare the temporary folder before and after, cancel at two different moments, and
 * read the finished file with outside tools. The output naming rules are checked on their own,
 * without a build.
 */
#include "Views/Screens/NewDocumentBuilder/Serialization/DocBuilderPdfFixture.h"
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/DocumentHost.h"
#include "Kv.App/Services/DocumentHostQueryService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/DocBuilderReceipt.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/DocBuilderService.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Controllers/DocumentsController.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "KvTesting/Artifacts.h"

#include <QProcess>
#include <QThread>
#include <QRegularExpression>

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace docbuilder_service_test {

namespace {

using Shared::Document::PageRotation;
using Views::Screens::NewDocumentBuilder::Contracts::DocBuilderService;

// Tabs made around the built documents, in order.
class BuiltHosts final : public IDocumentHostService
{
public:
    HostPtr CreateWithoutDocument(QString, QString, std::shared_ptr<DocumentOperationManager>) override { return {}; }
    HostPtr CreateWithDocument(std::shared_ptr<IDocumentHost::ContextDoc> doc) override
    {
        // The host is a real one around the built document, so its name, receipt and document can
        // be read afterwards.
        auto host = ::Kestrova::Services::MakeHost(nullptr, doc->DisplayName(), QString(), doc);
        Made.append(host);
        return host;
    }
    HostPtr CreateWithDeferredDocumentLoad(QString, QString, QString, QUuid, LoadContextDocCallback,
                                           std::optional<IDocumentHost::ContextDocStub>) override
    {
        return {};
    }
    void Remove(const HostPtr&) override {}
    void RemoveByDocumentId(QUuid) override {}
    void Move(int32_t, int32_t) override {}
    void AddDocumentHostIfUnique(const HostPtr&) override {}
    QList<HostPtr> GetLoadedDocuments() const override { return {}; }
    SharedTask<void> PersistLoadedDocumentDetails() override { co_return; }
    // Holds the hosts for the checks and until TearDown has disposed of their documents.
    QList<std::shared_ptr<DocumentHost>> Made;
};

// Remembers the last host it was given and the thread that gave it, so a test can tell both that a
// tab was shown and where the call came from. The rest is inert.
class ActiveTab final : public IWorkspaceService
{
public:
    bool IsDashboardActive() const override { return false; }
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler, const void*) override {}
    bool IsDocBuilderActive() const override { return true; }
    void ShowDashboard() override {}
    void HideDashboard() override {}
    SharedTask<void> ShowDocBuilder() override { co_return; }
    void HideDocBuilder() override {}
    void SetDocumentHost(const std::shared_ptr<IDocumentHost>& host) override
    {
        Active = host;
        ActivatedOn = QThread::currentThread();
    }
    int32_t SetDocumentHostById(std::optional<QUuid>) override { return -1; }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<IDocumentHost>&) override {}
    SharedTask<bool> IsDocumentSaveAllowed() override { co_return true; }
    std::shared_ptr<IDocumentHost> Active;
    QThread* ActivatedOn = nullptr;
};

// Returns what the tool wrote to standard output. If it cannot start or takes over a minute, the
// text names the program instead, so the failed check shows the reason. The exit code is not
// looked at.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Wires a real controller and service to the fakes and prepares a build of twelve pages from three
// sources. Each test may set the opening hook before it starts a build.
class DocBuilderServiceTest : public DocBuilderPdfFixture
{
public:
    void SetUp() override
    {
        DocBuilderPdfFixture::SetUp();
        controller = std::make_shared<Controllers::DocumentsController>(
            builtHosts, std::make_shared<DocumentHostQueryService>(std::make_shared<AppData::Window::AppModelWindows>()),
            std::make_shared<CountingTabPersistence>(), files, kit, std::make_shared<AuthorSettings>(),
            [this](std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserPdfFile> file, const ContextDocStub& stub) {
                // Runs before the context is made, when the output file already exists but no tab
                // does. Empty unless a test sets it.
                if (whileOpening)
                    whileOpening();
                return MakeContext(std::move(file), stub);
            });
        service = std::make_shared<DocBuilderService>(std::make_shared<AuthorSettings>(), files, kit, controller,
                                                      builtHosts, workspace);
        build = std::make_shared<DocBuilderBuildModel>();
        build->SetName(QStringLiteral("Combined"));
        // Alpha and Beta are added in one call and Gamma in a second, so both ways of adding feed
        // the same build.
        build->AddDocuments({Run(OpenSource("Alpha", 3), "Alpha.pdf", DocBuilderIds::NewId()),
                             Run(OpenSource("Beta", 4), "Beta.pdf", DocBuilderIds::NewId())});
        build->AddDocument(Run(OpenSource("Gamma", 5), "Gamma.pdf", DocBuilderIds::NewId()));
        // Index 4 counts from zero. After Alpha's three pages at 0 to 2 it is Beta's second page,
        // which is page 5 of the output.
        build->AllPages().at(4)->SetPageRotation(PageRotation::Clockwise90);
    }

    void TearDown() override
    {
        // The documents are disposed of before the base fixture cleans up. A host may have no
        // document, hence the check.
        for (const auto& host : builtHosts->Made)
            if (host->Doc())
                host->Doc()->Dispose();
        DocBuilderPdfFixture::TearDown();
    }

    // What a build may leave in the temporary folder: its scratch folders
    // and PDF files (the tabs' own scratch copies are not the build's).
    QStringList TempEntries() const
    {
        QStringList entries;
        // Counts a name when it is a valid builder id, as the scratch folders have, or ends in
        // .pdf. Other entries are ignored, so they cannot upset the before and after comparison.
        for (const QString& name : QDir(WorkPath("app")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (DocBuilderIds::IsValid(name) || name.endsWith(".pdf"))
                entries.push_back(name);
        return entries;
    }

    // Runs as the built file is opened for its tab.
    std::function<void()> whileOpening;
    std::shared_ptr<BuiltHosts> builtHosts = std::make_shared<BuiltHosts>();
    std::shared_ptr<ActiveTab> workspace = std::make_shared<ActiveTab>();
    std::shared_ptr<Controllers::DocumentsController> controller;
    std::shared_ptr<DocBuilderService> service;
    std::shared_ptr<DocBuilderBuildModel> build;
};

// Follows one build from start to finish: progress and threads, the tab and its receipt, the
// cleanup, and then the written file itself.
TEST_F(DocBuilderServiceTest, ABuildOfThreeFilesOpensInANewTabWithItsReceipt)
{
    // Taken before the build, so the later check is about what the build added and not about an
    // empty folder.
    const QStringList before = TempEntries();
    // Atomic because the progress callback runs on another thread than the checks.
    std::atomic<double> lastProgress = -1;
    std::atomic<bool> progressOnTestThread = false;
    QThread* const testThread = QThread::currentThread();
    WaitFor(service->BuildDocument(build, [&](double percent) {
        lastProgress = percent;
        progressOnTestThread = progressOnTestThread || QThread::currentThread() == testThread;
    }));
    EXPECT_EQ(lastProgress.load(), 100.0);
    EXPECT_FALSE(progressOnTestThread.load()) << "the writer runs off the calling thread";
    EXPECT_EQ(workspace->ActivatedOn, testThread) << "the tab is shown from the calling thread";

    ASSERT_EQ(builtHosts->Made.size(), 1);
    const auto host = builtHosts->Made.first();
    EXPECT_EQ(workspace->Active, host);
    EXPECT_EQ(host->DisplayName(), "Combined.pdf");
    const auto receipt = std::dynamic_pointer_cast<DocBuilder::Contracts::DocBuilderReceipt>(host->DocBuilderReceipt());
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->Title(), "Combined");
    EXPECT_EQ(receipt->PageCount(), 12);
    EXPECT_GT(receipt->FileSize(), 0u);
    // The receipt must hold the same model object, not an equal copy.
    EXPECT_EQ(receipt->Model(), build);
    EXPECT_EQ(TempEntries(), before) << "the scratch folder is gone";
    EXPECT_EQ(build->AllPages().size(), 12) << "the build stays as it was";

    // The tab's document as built, for a person and the tools to look at.
    const QString path = WorkPath("combined.pdf");
    const auto pdf = host->Doc()->Document();
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->Author(), "Ada");
    EXPECT_EQ(pdf->GetPage(5)->Rotation(), PageRotation::Clockwise90);
    WaitFor(pdf->CopyTo(std::make_shared<FileWrapper>(path, StorageType::External)));
    ASSERT_TRUE(Testing::KeepArtifact(path, QStringLiteral(KV_TEST_ARTIFACTS), "doc-builder-combined.pdf"));
    ExpectSoundPdf(path);
    // The line break after the number keeps a count such as 120 from matching.
    EXPECT_TRUE(RunTool("pdfinfo", {path}).contains(QRegularExpression("Pages:\\s+12\\n")));
    const QString text = RunTool("pdftotext", {path, "-"});
    // Each marker must be found after the one before it, which proves the page order across all
    // three sources. Starting at -1 lets the first marker stand at position 0, while a missing one
    // is also -1 and fails. Keeping the larger position means that a missing marker does not
    // loosen the later checks.
    qsizetype at = -1;
    for (const auto& [tag, pages] : {std::pair{"Alpha", 3}, std::pair{"Beta", 4}, std::pair{"Gamma", 5}}) {
        for (int page = 1; page <= pages; ++page) {
            const QString marker = QStringLiteral("%1p%2").arg(QLatin1String(tag)).arg(page);
            const qsizetype found = text.indexOf(marker);
            EXPECT_GT(found, at) << marker.toStdString() << " in " << text.toStdString();
            at = std::max(at, found);
        }
    }
}

// The stop is requested before the build begins, so the token is already set when the service
// receives it.
TEST_F(DocBuilderServiceTest, ACancelledBuildLeavesNoOutputAndTheBuildIntact)
{
    const QStringList before = TempEntries();
    // The runs and the undo count are noted so that a cancelled build can be shown to have changed
    // neither the pages nor the history.
    const QString runs = DocumentBuilder::Data::Testing::Runs(*build);
    const auto steps = build->UndoCount();
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(WaitFor(service->BuildDocument(build, {}, stop.get_token())),
                 Shared::Types::Async::OperationCanceledException);
    EXPECT_EQ(TempEntries(), before);
    EXPECT_TRUE(builtHosts->Made.isEmpty());
    EXPECT_FALSE(workspace->Active);
    EXPECT_EQ(DocumentBuilder::Data::Testing::Runs(*build), runs);
    EXPECT_EQ(build->UndoCount(), steps);
}

// Opening a large build for its tab takes a while: a cancel then still
// opens no tab and leaves no output.
TEST_F(DocBuilderServiceTest, ACancelWhileTheBuildOpensOpensNoTab)
{
    const QStringList before = TempEntries();
    std::stop_source stop;
    // The stop comes from inside the opening step, after the service was called with a token not
    // yet set. This reaches a later point than the test above.
    whileOpening = [&stop] { stop.request_stop(); };
    EXPECT_THROW(WaitFor(service->BuildDocument(build, {}, stop.get_token())),
                 Shared::Types::Async::OperationCanceledException);
    EXPECT_TRUE(builtHosts->Made.isEmpty());
    EXPECT_FALSE(workspace->Active);
    EXPECT_EQ(TempEntries(), before);
}

TEST_F(DocBuilderServiceTest, TheDefaultNameGetsNoSecondExtension)
{
    // No name is set, so the model's default applies. It already ends in .pdf, and the receipt's
    // title keeps that ending, unlike a title such as Combined.
    auto single = std::make_shared<DocBuilderBuildModel>();
    single->AddDocument(Run(OpenSource("Delta", 1), "Delta.pdf", DocBuilderIds::NewId()));
    WaitFor(service->BuildDocument(single, {}));
    ASSERT_EQ(builtHosts->Made.size(), 1);
    EXPECT_EQ(builtHosts->Made.first()->DisplayName(), "Kestrova - Combined - 01.pdf");
    const auto receipt = std::dynamic_pointer_cast<DocBuilder::Contracts::DocBuilderReceipt>(
        builtHosts->Made.first()->DocBuilderReceipt());
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->Title(), "Kestrova - Combined - 01.pdf");
    EXPECT_EQ(receipt->PageCount(), 1);
}

// The caller must get an exception, since a normal return without a tab would look like success.
TEST_F(DocBuilderServiceTest, AnEmptyBuildIsAnErrorNotAQuietEnd)
{
    EXPECT_ANY_THROW(WaitFor(service->BuildDocument(std::make_shared<DocBuilderBuildModel>(), {})));
    EXPECT_TRUE(builtHosts->Made.isEmpty());
}

TEST_F(DocBuilderServiceTest, TheOutputNameIsOneFileNameEndingInPdfOnce)
{
    struct Case
    {
        QString name;
        QString file;
    };
    // Separators and the colon each become one underscore, an ending in capitals becomes .pdf, and
    // names that are blank or only dots fall back to the default. The long name is cut to the
    // limit before the ending is added, so the whole file name may be four characters longer than
    // the limit.
    const Case cases[] = {
        {"Report", "Report.pdf"},
        {"Kestrova - Combined - 01.pdf", "Kestrova - Combined - 01.pdf"},
        {"Notes.PDF", "Notes.pdf"},
        {"a/b\\c:d", "a_b_c_d.pdf"},
        {".", "Kestrova - Combined - 01.pdf"},
        {"..", "Kestrova - Combined - 01.pdf"},
        {"  ", "Kestrova - Combined - 01.pdf"},
        {QString(300, u'x'), QString(DocBuilderService::MaxNameLength, u'x') + ".pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DocBuilderService::OutputFileName(c.name), c.file) << c.name.toStdString();
}

} // namespace
} // namespace docbuilder_service_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
