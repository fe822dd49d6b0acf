// The redaction preview over a real viewer: the banner, the page layers and
// the question before a save follow the shown document's previews.
#include "KestrovaCanvas/DocumentViewerFakes.h"

#include "Kv.App/Services/DocumentRedactionPreviewLayersOrchestrator.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.App/Services/RedactionUIActivationService.h"
#include "Kv.App/Systems/VisualLayer/DocumentRedactionPreviewLayersManager.h"
#include "Kv.App/Systems/VisualLayer/RedactionPageLayerManager.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/CanvasControl.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/DocumentAnnotationsChangedByPageArgs.h"

#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/Canvas/FakeDataEditor.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/Artifacts.h"
#include "AppStrings.h"

#include "Kv.App/Views/Redaction/RedactionSaveModalView.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace redaction_preview_test {

namespace {

namespace Doc = Shared::Document;
using Doc::Annotations::AnnotationType;
using Doc::Enumerations::PageElementAction;
using Kestrova::Testing::Document::MemoryDocument;
using Shared::Canvas::KestrovaCanvas::DocumentViewer;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Rectangle2D;
using Systems::VisualLayer::DocumentRedactionPreviewLayersManager;
using Systems::VisualLayer::RedactionPageLayerManager;
using Systems::VisualLayer::RedactionVisualLayerPageDrawingDetails;

// Counts the previews it is asked to apply and leaves the document as it is. Applied previews
// therefore stay on their pages, and a later save in the same test still finds them and asks
// again.
class ApplyingEditor final : public Shared::Canvas::Testing::FakeDataEditor
{
public:
    void ApplyRedactionPreviews(const QList<Ptr<Doc::Annotations::IDocumentAnnotation>>& previews) override
    {
        applied += static_cast<int>(previews.size());
    }
    // A running total over the calls, not the size of the last one. It is atomic, so the count
    // stays sound if the call arrives on another thread than the one checking it.
    std::atomic<int> applied = 0;
};

// A document over the in-memory one that may report fewer pages than it
// has, and be read-only.
class PreviewDoc final : public Shared::Canvas::Model::Data::ContextDoc::IContextDocForView
{
public:
    // The page count is taken once from the in-memory document and does not follow ReportedPages.
    // With three pages and ReportedPages at 2, PageCount() holds 3 while GetPages() returns two.
    // Memory is declared before the views because the count is read through it during
    // initialisation.
    explicit PreviewDoc(std::shared_ptr<MemoryDocument> document)
        : Memory(std::move(document)), Gate(Editor),
          _pageCountView(nullptr, _pageCountSource, static_cast<std::uint32_t>(Memory->GetPages().size())),
          _loadingStateView(nullptr, _loadingStateSource, Shared::Canvas::Model::Data::DocLoadingState::Ready)
    {
    }

    Shared::Canvas::Model::Data::ContextDoc::IGatedDataEditor& DataEditor() override { return Gate; }
    std::shared_ptr<Doc::IDocument> Document() const override { return Memory; }
    bool IsReadOnly() const override { return ReadOnly; }
    void SetIsReadOnly(bool value) override { ReadOnly = value; }
    const View<std::uint32_t>& PageCount() const override { return _pageCountView; }
    const View<Shared::Canvas::Model::Data::DocLoadingState>& LoadingState() const override { return _loadingStateView; }
    bool IsPasswordProtected() const override { return false; }
    QUuid DocId() const override { return {}; }
    QUuid UniqueDocId() const override { return {}; }
    std::shared_ptr<Doc::IPage> GetPage(std::uint32_t pageNumber) override { return Memory->GetPage(pageNumber); }
    // Cuts the list from the end: with three pages and a limit of 2, pages 1 and 2 are returned.
    // GetPage() ignores the limit, so page 3 can still be fetched by number.
    std::optional<QList<std::shared_ptr<Doc::IPage>>> GetPages() override
    {
        auto pages = Memory->GetPages();
        // A negative limit means no limit, and one at or above the real count changes nothing.
        if (ReportedPages >= 0 && ReportedPages < pages.size())
            pages = pages.mid(0, ReportedPages);
        return pages;
    }
    QList<std::shared_ptr<Doc::Annotations::IDocumentAnnotation>> GetAllAnnotationsForPage(std::int32_t n) override
    {
        // The number has to name an existing page, since the page is used without a check.
        return Memory->GetPage(static_cast<std::uint32_t>(n))->GetAllAnnotations();
    }

    std::shared_ptr<MemoryDocument> Memory;
    // Declared before Gate, which is constructed over it; swapping the two would hand Gate an
    // editor that does not exist yet.
    ApplyingEditor Editor;
    Shared::Canvas::Model::Data::ContextDoc::GatedDataEditor Gate;
    bool ReadOnly = false;
    qsizetype ReportedPages = -1;

private:
    std::shared_ptr<Shared::Foundation::Observable<Shared::Canvas::Model::Data::ContextDoc::ContextDoc*, std::uint32_t>>
        _pageCountSource;
    View<std::uint32_t> _pageCountView;
    std::shared_ptr<Shared::Foundation::Observable<Shared::Canvas::Model::Data::ContextDoc::ContextDoc*,
                                                   Shared::Canvas::Model::Data::DocLoadingState>>
        _loadingStateSource;
    View<Shared::Canvas::Model::Data::DocLoadingState> _loadingStateView;
};

// Holds the document the service takes for the current one. Setting active tells nobody, so a test
// that switches documents has to raise DocumentHostChanged itself afterwards.
class Tracker final : public IRedactionDocumentTracker
{
public:
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> ActiveDocument() const override
    {
        return active;
    }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> active;
};

class Banner final : public IRedactionBanner
{
public:
    QString Key() const override { return QStringLiteral("RedactionBanner"); }
    void DisposeViewModel() override { ++disposed; }
    int disposed = 0;
};

// Plays both the stack and the screen state, which is why Start() passes the same object twice. It
// has a single slot: adding a banner replaces the one before, and tests compare the pointer to see
// whether the banner was kept or made anew.
class BannerStack final : public IRedactionBannerStack, public IRedactionBannerScreenState
{
public:
    void AddOrUpdateBanner(std::shared_ptr<IRedactionBanner> banner) override { shown = std::move(banner); }
    // Removes at once, without the time a real removal may take, and leaves a banner with another
    // key alone.
    void StartBannerRemovalByKey(const QString& key) override
    {
        if (shown && shown->Key() == key)
            shown.reset();
    }
    void SetIsRedactionBannerActive(bool value) override { active = value; }
    std::shared_ptr<IRedactionBanner> shown;
    bool active = false;
};

// Claims that every thread is the UI thread and runs actions in place, so nothing waits for a
// dispatcher. After Invoke() returns, the action has already run.
class InlineUI final : public IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    void Invoke(Action action, bool) override { action(); }
    Shared::Types::Async::SharedTask<void> InvokeAsync(Action action, bool) override
    {
        action();
        co_return;
    }
    Shared::Types::Async::SharedTask<void> InvokeAsync(AsyncAction action, bool) override { co_await action(); }

private:
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// Keeps the save handler the service registers and lets a test ask it directly. The dashboard and
// document host calls do nothing, as these tests look at the save question alone.
class Workspace final : public IWorkspaceService
{
public:
    bool IsDashboardActive() const override { return false; }
    // Keeps one handler; registering again replaces it. The owner pointer is ignored.
    void RegisterIsDocumentSaveAllowedHandler(SaveAllowedHandler h, const void*) override { handler = std::move(h); }
    bool IsDocBuilderActive() const override { return false; }
    void ShowDashboard() override {}
    void HideDashboard() override {}
    Shared::Types::Async::SharedTask<void> ShowDocBuilder() override { co_return; }
    void HideDocBuilder() override {}
    void SetDocumentHost(const std::shared_ptr<IDocumentHost>&) override {}
    int32_t SetDocumentHostById(std::optional<QUuid>) override { return -1; }
    void SelectNextDocumentHostWithWrap() override {}
    void SelectPreviousDocumentHostWithWrap() override {}
    void SelectDocumentHostBeforeRemoveOf(const std::shared_ptr<IDocumentHost>&) override {}
    Shared::Types::Async::SharedTask<bool> IsDocumentSaveAllowed() override
    {
        // Needs a registered handler, so Start() has to come before any call. The handler's task
        // is kept in a local first and then awaited, and its answer is passed on unchanged.
        auto asked = handler();
        co_return co_await std::move(asked);
    }
    SaveAllowedHandler handler;
};

// Answers the save question as told.
class SaveModal final : public Modal::IModalService
{
public:
    // Stands in for the user: it writes the prepared answer into the view model before the task
    // ends, so whoever awaits the modal finds the result there. The content is ignored, which lets
    // Start() supply a null one.
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Modal::IModalContent>, bool) override
    {
        ++shown;
        // Null until the view model factory in Start() has run; the showing is counted either way.
        if (viewModel)
            viewModel->SetResult(answer);
        co_return;
    }
    void Close() override { ++closes; }
    void GoBack() override {}
    // Filled by the factory in Start() with the view model of the latest question, so a test can
    // also read the count that question was given.
    std::shared_ptr<RedactionSaveModalViewModel> viewModel;
    int closes = 0;
    // NoResult is the default, so a test that forgets to choose behaves like a user who closes the
    // question.
    RedactionSaveModalResult answer = RedactionSaveModalResult::NoResult;
    int shown = 0;

protected:
    std::shared_ptr<Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Joins a real viewer and orchestrator with the fakes above. A test normally calls Start() to
// create the service, Show() to put a document into the viewer, and then AddRegion() or Changed()
// to report edits. The steps are separate so that tests can prepare a document beforehand or leave
// one of them out.
class RedactionPreviewTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        First = std::make_shared<PreviewDoc>(
            MemoryDocument::Create({Rectangle2D(0, 0, 612, 792), Rectangle2D(0, 0, 612, 792)}));
        Viewer = std::make_unique<DocumentViewer>();
        // The view model has to be set before the orchestrator is made, because the orchestrator
        // takes its tool interaction service from it.
        Viewer->SetViewModel(Services.ViewModel());
        Viewer->setSize(QSizeF(400, 300));
        Viewer->setAcceptHoverEvents(false);
        Viewer->setParentItem(Window.Root());
        Orchestrator = std::make_shared<DocumentRedactionPreviewLayersOrchestrator>(
            Viewer->ViewModel()->ToolInteractionService());
        // The tracker already names First when Start() creates the service, although the viewer
        // shows nothing until Show().
        DocTracker->active = First;
    }
    void TearDown() override
    {
        // Tests that never call Start() have no service. Otherwise it goes first, while the
        // orchestrator it was given still exists; the orchestrator goes next, as it was handed a
        // plain pointer to the viewer, and the viewer last.
        if (Service)
            Service->Dispose();
        Service.reset();
        Orchestrator.reset();
        Viewer.reset();
        AsyncTest::TearDown();
    }
    void Start()
    {
        // The modal and the flag are copied because the factory below runs later, when a question
        // is asked. A change to FailingViewModel after Start() therefore has no effect.
        auto modal = Modal;
        const bool failing = FailingViewModel;
        Service = RedactionUIActivationService::Create(
            Stack, DocTracker, std::make_shared<InlineUI>(), Orchestrator, Work, Modal, Stack,
            [] { return std::make_shared<Banner>(); },
            [modal, failing] {
                if (failing)
                    throw std::runtime_error("no save question");
                // Leaves the new view model with the fake modal, since ShowModal() has no other
                // way to reach the object it must answer.
                modal->viewModel = std::make_shared<RedactionSaveModalViewModel>(modal);
                return modal->viewModel;
            },
            [](std::shared_ptr<RedactionSaveModalViewModel>) { return std::shared_ptr<Modal::IModalContent>(); });
    }
    // The document view hands the orchestrator the viewer showing doc.
    void Show(const std::shared_ptr<PreviewDoc>& doc)
    {
        // The orchestrator gets the viewer before the document is set, so it can follow the
        // document's arrival from the start.
        Orchestrator->ChangeDocumentViewer(Viewer.get());
        Viewer->SetDocument(doc);
        Settle();
    }
    // Lets pending work finish in two stages, as some of it follows the test clock and some the
    // real one. A call takes at least 200 ms of real time, so it is best kept out of tight loops.
    void Settle()
    {
        // Moves the test clock 200 ms in 40 steps of 5 ms. Posted work is run after each step, so
        // a continuation that starts another delay still has later steps left to complete it.
        for (int i = 0; i < 40; ++i) {
            Time->Advance(std::chrono::milliseconds(5));
            ProcessPosted();
        }
        // The viewer's own event processing does not follow the test clock, so events are also
        // pumped for 200 ms of real time.
        QDeadlineTimer wait(200);
        while (!wait.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Puts a region on the page and, unless raise is false, reports it. Passing false leaves the
    // service to discover the region by itself, as with a document that already held previews when
    // it was opened. The returned object is the one on the page, so it can be passed to Changed()
    // later.
    std::shared_ptr<Kestrova::Testing::Document::MemoryRedactionPreview>
    AddRegion(const std::shared_ptr<PreviewDoc>& doc, std::uint32_t page, Rectangle2D bounds, bool raise = true)
    {
        auto preview = std::make_shared<Kestrova::Testing::Document::MemoryRedactionPreview>();
        preview->SetBounds(bounds);
        preview->SetFillColor(ColorComponents(0x40FF0000u));
        // Seeding comes before the event, because a calculation started by the event searches the
        // pages and would otherwise miss the region.
        doc->Memory->Seed(page, preview);
        if (raise)
            Changed(doc, page, PageElementAction::Add, preview);
        return preview;
    }
    // Reports a change to one page and settles. It does not touch the page's contents: for a
    // removal the caller has to take the annotation off first, or the search would still find it.
    void Changed(const std::shared_ptr<PreviewDoc>& doc, std::uint32_t page, PageElementAction action,
                 const std::shared_ptr<Doc::Elements::IDocumentElement>& element)
    {
        Doc::Elements::ElementChangeArgs args(action);
        args.AddElement(element);
        doc->Memory->AnnotationsChanged.Raise(Doc::DocumentAnnotationsChangedByPageArgs(
            {Doc::DocumentAnnotationChangesByPage(doc->Memory->GetPage(page), args)}));
        Settle();
    }
    DocumentRedactionPreviewLayersManager* Layers() const { return Orchestrator->LayersManager().get(); }
    // Zero covers both having no layers manager and having one without pages; the tests treat the
    // two alike.
    std::size_t LayerCount() const { return Layers() ? Layers()->PageLayerManagers().size() : 0; }
    // Settles between asking and waiting, so that work the handler has queued or delayed can run
    // before the answer is collected.
    bool Saves()
    {
        auto asked = Work->IsDocumentSaveAllowed();
        Settle();
        return Wait(asked);
    }

    Kestrova::Testing::QuickWindow Window{400, 300};
    Shared::Canvas::KestrovaCanvas::Testing::ViewerServices Services;
    std::shared_ptr<PreviewDoc> First;
    std::unique_ptr<DocumentViewer> Viewer;
    std::shared_ptr<DocumentRedactionPreviewLayersOrchestrator> Orchestrator;
    std::shared_ptr<Tracker> DocTracker = std::make_shared<Tracker>();
    std::shared_ptr<BannerStack> Stack = std::make_shared<BannerStack>();
    std::shared_ptr<Workspace> Work = std::make_shared<Workspace>();
    std::shared_ptr<SaveModal> Modal = std::make_shared<SaveModal>();
    std::shared_ptr<RedactionUIActivationService> Service;
    // Makes the view model factory throw, for the test of a question that cannot be shown.
    bool FailingViewModel = false;
};

// The three factories are empty too, so this also pins down that the missing workspace is what
// gets reported.
TEST_F(RedactionPreviewTest, AMissingServiceFailsNamingIt)
{
    try {
        RedactionUIActivationService::Create(Stack, DocTracker, std::make_shared<InlineUI>(), Orchestrator, nullptr,
                                             Modal, Stack, {}, {}, {});
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("workspaceService"));
    }
}

// Follows one preview from arrival to removal. The banner, the screen state and the layers have to
// change together in both directions, so each is checked after both events.
TEST_F(RedactionPreviewTest, TheFirstPreviewShowsBannerAndLayersAndTheLastOneGoingHidesThem)
{
    Start();
    Show(First);
    EXPECT_TRUE(Orchestrator->IsReady());
    EXPECT_FALSE(Service->IsAnyRedactionPreviewAnnotationsInCurrentDocument());
    EXPECT_EQ(Stack->shown, nullptr);
    EXPECT_EQ(LayerCount(), 0u);

    auto preview = AddRegion(First, 2, Rectangle2D(100, 100, 200, 150));
    EXPECT_TRUE(Service->IsAnyRedactionPreviewAnnotationsInCurrentDocument());
    ASSERT_NE(Stack->shown, nullptr);
    EXPECT_TRUE(Stack->active);
    // One layer for each page of the document, not just for the page with the preview.
    ASSERT_EQ(LayerCount(), 2u);
    // The managers are in page order and counted from zero, so index 1 belongs to page 2.
    const auto& second = Layers()->PageLayerManagers()[1];
    EXPECT_EQ(second->LayerContainer()->objectName(), QStringLiteral("RedactionPreviewCanvas_Page2"));
    ASSERT_TRUE(second->DrawingDetails());
    EXPECT_EQ(second->DrawingDetails()->size(), 1);
    // Page 1 has details that are present but empty; the optional is set even where there is
    // nothing to draw.
    EXPECT_TRUE(Layers()->PageLayerManagers()[0]->DrawingDetails()->isEmpty());

    auto page = std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(First->Memory->GetPage(2));
    // The annotation leaves the page and the rest are renumbered before the removal is reported,
    // so the new search finds none.
    page->Annotations().removeAll(preview);
    page->Renumber();
    Changed(First, 2, PageElementAction::Remove, preview);
    EXPECT_FALSE(Service->IsAnyRedactionPreviewAnnotationsInCurrentDocument());
    EXPECT_EQ(Stack->shown, nullptr);
    EXPECT_FALSE(Stack->active);
    EXPECT_EQ(LayerCount(), 0u);
}

// The first preview has already created a layer for both pages, so the second one must fill the
// waiting layer of page 2. The count stays at two and the banner is the same object, not an equal
// new one.
TEST_F(RedactionPreviewTest, ASecondPreviewReachesItsPagesLayerWhileTheBannerStays)
{
    Start();
    Show(First);
    AddRegion(First, 1, Rectangle2D(100, 100, 200, 150));
    ASSERT_EQ(LayerCount(), 2u);
    EXPECT_TRUE(Layers()->PageLayerManagers()[1]->DrawingDetails()->isEmpty());
    const auto banner = Stack->shown;
    AddRegion(First, 2, Rectangle2D(300, 300, 400, 350));
    EXPECT_EQ(Stack->shown, banner);
    ASSERT_EQ(LayerCount(), 2u);
    ASSERT_TRUE(Layers()->PageLayerManagers()[1]->DrawingDetails());
    EXPECT_EQ(Layers()->PageLayerManagers()[1]->DrawingDetails()->size(), 1);
    EXPECT_EQ(Service->DocumentPreviewAnnotations().size(), 2);
}

// A layout change has to replace the page layers and start exactly one calculation, after which
// the new layer of page 1 holds the region again.
TEST_F(RedactionPreviewTest, AStructureChangeRemakesTheLayersAndRecalculates)
{
    Start();
    Show(First);
    AddRegion(First, 1, Rectangle2D(100, 100, 200, 150));
    ASSERT_EQ(LayerCount(), 2u);
    // A QPointer turns null when its item is destroyed. That tells a remade layer from a reused
    // one, which the layer count alone, two before and two after, could not do.
    QPointer<QQuickItem> before = Layers()->PageLayerManagers()[0]->LayerContainer();
    const int calculations = Service->CalculationCount();
    First->DocLayoutModified.Raise();
    Settle();
    EXPECT_EQ(Service->CalculationCount(), calculations + 1);
    ASSERT_EQ(LayerCount(), 2u);
    // The old layer left the page.
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(Layers()->PageLayerManagers()[0]->DrawingDetails()->size(), 1);
}

// Neither event may cost a new search: the first concerns a preview but is a flatten, the second
// is an update to an ordinary rectangle. Changed() settles each time, so a calculation started by
// mistake would have shown up in the count.
TEST_F(RedactionPreviewTest, AFlattenOrAChangeWithoutPreviewsDoesNotRecalculate)
{
    Start();
    Show(First);
    auto preview = AddRegion(First, 1, Rectangle2D(100, 100, 200, 150));
    const int calculations = Service->CalculationCount();
    Changed(First, 1, PageElementAction::Flatten, preview);
    Changed(First, 1, PageElementAction::Update,
            Kestrova::Testing::Document::CreateMemoryAnnotation(AnnotationType::Rectangle));
    EXPECT_EQ(Service->CalculationCount(), calculations);
}

TEST_F(RedactionPreviewTest, AReadOnlyDocumentGetsTheBannerAndTheQuestionButNoLayers)
{
    First->ReadOnly = true;
    // Seeded without an event and before the service exists, so the preview has to be found by the
    // calculation made when the document is shown.
    AddRegion(First, 1, Rectangle2D(100, 100, 200, 150), false);
    Start();
    Show(First);
    EXPECT_TRUE(Service->IsAnyRedactionPreviewAnnotationsInCurrentDocument());
    EXPECT_NE(Stack->shown, nullptr);
    EXPECT_EQ(LayerCount(), 0u);
    // Saving without applying is allowed here, and the question is still put once although no
    // layer was drawn.
    Modal->answer = RedactionSaveModalResult::IsSaveOnly;
    EXPECT_TRUE(Saves());
    EXPECT_EQ(Modal->shown, 1);
}

// Runs the answers in turn over the same two previews. Without previews the save goes ahead
// unasked; with them, no choice refuses it, saving only lets it through untouched, and applying
// sends both previews to the editor.
TEST_F(RedactionPreviewTest, TheSaveQuestionRefusesWithoutAChoiceAndAppliesWhenAsked)
{
    Start();
    Show(First);
    EXPECT_TRUE(Saves());
    EXPECT_EQ(Modal->shown, 0);

    AddRegion(First, 1, Rectangle2D(100, 100, 200, 150));
    AddRegion(First, 2, Rectangle2D(100, 100, 200, 150));
    Modal->answer = RedactionSaveModalResult::NoResult;
    EXPECT_FALSE(Saves());
    ASSERT_TRUE(Modal->viewModel);
    EXPECT_EQ(Modal->viewModel->RedactionPreviewAnnotationsInDocumentCount(), 2);
    Modal->answer = RedactionSaveModalResult::IsSaveOnly;
    EXPECT_TRUE(Saves());
    // Still zero after an accepted save: the editor must not be called unless applying was chosen.
    EXPECT_EQ(First->Editor.applied, 0);
    Modal->answer = RedactionSaveModalResult::IsApplyRedactionsThenSave;
    EXPECT_TRUE(Saves());
    EXPECT_EQ(First->Editor.applied, 2);
}

// The view model factory throws while the question is being prepared. The exception must not
// escape to the caller: the save is refused and the failure is logged.
TEST_F(RedactionPreviewTest, AFailingQuestionIsLoggedAndRefusesTheSave)
{
    auto sink = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    Shared::Diagnostics::Logging::Logger::Attach(sink);
    FailingViewModel = true;
    Start();
    Show(First);
    AddRegion(First, 1, Rectangle2D(100, 100, 200, 150));
    // Without a known preview the save would be allowed unasked and the failing factory never
    // reached, so this is settled first.
    ASSERT_TRUE(Service->IsAnyRedactionPreviewAnnotationsInCurrentDocument());
    EXPECT_FALSE(Saves());
    // The text may stand in the formatted line, the message or the extra information; any one of
    // them is enough.
    EXPECT_TRUE(std::any_of(sink->Entries.begin(), sink->Entries.end(), [](const auto& e) {
        return e.Line().contains(QStringLiteral("Error in Redaction Save Modal"))
            || e.Message.contains(QStringLiteral("Error in Redaction Save Modal"))
            || e.OtherInfo.contains(QStringLiteral("Error in Redaction Save Modal"));
    }));
    // The logger is shared by the whole process, so the sink is taken off again to keep entries of
    // later tests out of it.
    Shared::Diagnostics::Logging::Logger::Detach(sink);
}

// A calculation for the old tab must not overwrite the state of the new one. The documents differ
// in their number of previews, two against one, so the final counts show whose result was kept.
TEST_F(RedactionPreviewTest, ATabSwitchDuringACalculationLeavesTheNewDocumentsResult)
{
    auto second = std::make_shared<PreviewDoc>(MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)}));
    AddRegion(second, 1, Rectangle2D(10, 10, 20, 20), false);
    Start();
    Show(First);
    AddRegion(First, 1, Rectangle2D(100, 100, 200, 150), false);
    AddRegion(First, 2, Rectangle2D(100, 100, 200, 150), false);
    // The change starts a calculation over the first document; the tab
    // changes before its page searches come back.
    Doc::Elements::ElementChangeArgs args(PageElementAction::Add);
    // The event is raised by hand because Changed() would settle and let the calculation finish,
    // leaving nothing in progress when the tab changes.
    args.AddElement(First->Memory->GetPage(1)->GetAllAnnotations().first());
    First->Memory->AnnotationsChanged.Raise(Doc::DocumentAnnotationsChangedByPageArgs(
        {Doc::DocumentAnnotationChangesByPage(First->Memory->GetPage(1), args)}));
    // The tracker is updated before the event, since a listener asks ActiveDocument() and has to
    // be given the new document.
    DocTracker->active = second;
    DocTracker->DocumentHostChanged.Raise();
    // Checked without settling: the switch itself must clear the old state, before anything about
    // the second document is known.
    EXPECT_FALSE(Service->IsAnyRedactionPreviewAnnotationsInCurrentDocument());
    Show(second);
    EXPECT_TRUE(Service->IsAnyRedactionPreviewAnnotationsInCurrentDocument());
    EXPECT_EQ(Service->DocumentPreviewAnnotations().size(), 1);
    EXPECT_EQ(Service->VisualLayerDetails().size(), 1);
}

// The viewer lays out two of three pages, then previews appear on pages 2 and 3. The one on page 3
// has no viewer page to sit on, and it must not keep page 2 from getting its drawing.
TEST_F(RedactionPreviewTest, PagesTheViewerHasNotBuiltGetNoLayerAndTheOthersTheirPreviews)
{
    auto doc = std::make_shared<PreviewDoc>(MemoryDocument::Create(
        {Rectangle2D(0, 0, 612, 792), Rectangle2D(0, 0, 612, 792), Rectangle2D(0, 0, 612, 792)}));
    // Set before Show(), because the viewer builds its pages from what GetPages() returns then.
    doc->ReportedPages = 2;
    DocTracker->active = doc;
    Start();
    Show(doc);
    // The document grows a page the viewer has not laid out yet.
    doc->ReportedPages = -1;
    AddRegion(doc, 2, Rectangle2D(100, 100, 200, 150), false);
    AddRegion(doc, 3, Rectangle2D(100, 100, 200, 150));
    EXPECT_TRUE(Service->IsAnyRedactionPreviewAnnotationsInCurrentDocument());
    // Still two layers after the change on page 3, one for each page the viewer has built.
    ASSERT_EQ(LayerCount(), 2u);
    ASSERT_TRUE(Layers()->PageLayerManagers()[1]->DrawingDetails());
    EXPECT_EQ(Layers()->PageLayerManagers()[1]->DrawingDetails()->size(), 1);
    // An entry that was made by default and describes no page is refused with an exception instead
    // of being passed over.
    EXPECT_THROW(Layers()->SetDrawingDetails({RedactionVisualLayerPageDrawingDetails{}}),
                 Shared::Diagnostics::ArgumentException);
}

// Paints the layer of page 1 as the control does.
QImage Painted(const RedactionPageLayerManager& layer)
{
    const QSizeF size = layer.CanvasControl()->size();
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. Starting from transparent lets the tests read alpha 0
    // as a spot the layer did not paint.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    layer.Draw(painter);
    // Ends painting before the image is returned, so that no painter is still active on it.
    painter.end();
    return image;
}

// Builds a page layer by hand, without the service, to check its geometry and pixels. The sample
// points lie half a unit to a unit and a half either side of the expected edges, so a wrong margin
// shows.
TEST_F(RedactionPreviewTest, APageLayerDrawsTextLinesAndRegionsOpaqueAndGrown)
{
    Show(First);
    auto viewerPage = Viewer->GetPage(1);
    ASSERT_TRUE(viewerPage);
    RedactionPageLayerManager layer(viewerPage, std::shared_ptr<Shared::Canvas::KestrovaCanvas::IDocumentViewerLayout>(
                                                    Viewer->VisualLayerOrchestrator()->DocLayout()));
    EXPECT_EQ(layer.LayerContainer()->objectName(), QStringLiteral("RedactionPreviewCanvas_Page1"));
    EXPECT_EQ(layer.CanvasControl()->objectName(), QStringLiteral("RedactionPreviewCanvasControl_Page1"));
    // A new layer starts hidden; giving it details does not show it, ShowRedactionPreviews() does.
    EXPECT_FALSE(layer.LayerContainer()->isVisible());
    EXPECT_EQ(layer.LayerContainer()->parentItem(), viewerPage->Overlay());
    const double s = viewerPage->Scale();
    // The control covers the page in viewer pixels: 612 page units times the viewer's scale.
    EXPECT_NEAR(layer.CanvasControl()->width(), 612 * s, 1e-6);

    auto region = std::make_shared<Doc::Data::DataRedactionPreview>();
    region->SetBounds(Rectangle2D(100, 100, 200, 150));
    // The colour carries 0x40 as its alpha, yet the pixels below are expected with alpha 255, so
    // the layer has to drop the transparency.
    region->SetFillColor(ColorComponents(0x40FF0000u));
    auto text = std::make_shared<Doc::Data::DataTextRedactionPreview>();
    text->SetColor(ColorComponents(0x400000FFu));
    // The second line is shorter than the first, ending at 350 instead of 400. That difference is
    // what lets the last sample point tell two blocks from one box around both.
    text->SetRegions(QList<Shared::Types::Geometry::TextQuad2D>{Rectangle2D(300, 300, 400, 310).ToQuadrilateral(),
                                                                 Rectangle2D(300, 320, 350, 330).ToQuadrilateral()});
    layer.SetDrawingDetails(Systems::VisualLayer::RedactionPreviewRecords{region, text});
    layer.ShowRedactionPreviews();
    EXPECT_TRUE(layer.LayerContainer()->isVisible());

    const QImage image = Painted(layer);
    image.save(QString::fromStdString(::testing::TempDir()) + QStringLiteral("redaction-preview-layer.png"));
    // Takes page units and returns the pixel there: the coordinates are multiplied by the page
    // scale and cut down to whole pixels.
    const auto at = [&](double x, double y) { return image.pixelColor(QPoint(int(x * s), int(y * s))); };
    // The region, opaque, one unit beyond its bounds on every side.
    EXPECT_EQ(at(150, 125), QColor(255, 0, 0, 255));
    // The left edge moves from 100 to 99, so 99.5 is inside the grown region and 97.5 is outside
    // it.
    EXPECT_EQ(at(99.5, 125).alpha(), 255);
    EXPECT_EQ(at(97.5, 125).alpha(), 0);
    // Two blocks, each two units beyond its line; the gap between stays.
    EXPECT_EQ(at(350, 305), QColor(0, 0, 255, 255));
    EXPECT_EQ(at(325, 325), QColor(0, 0, 255, 255));
    // The left edge of the text moves from 300 to 298, so 298.5 is painted and 296.5 is not.
    EXPECT_EQ(at(298.5, 305).alpha(), 255);
    EXPECT_EQ(at(296.5, 305).alpha(), 0);
    // The second block ends at 352, while the first reaches 402. A single box drawn around both
    // lines would cover x 375 at this height and fail here.
    EXPECT_EQ(at(375, 325).alpha(), 0);

    // What the control shows on screen is the same.
    Settle();
    // Read from the control after settling, so this checks the real drawing path and not just the
    // direct Draw() call used by Painted().
    const QImage shown = layer.CanvasControl()->ToImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(QPoint(int(150 * s), int(125 * s))), QColor(255, 0, 0, 255));
    EXPECT_EQ(shown.pixelColor(QPoint(int(97.5 * s), int(125 * s))).alpha(), 0);

    layer.HideRedactionPreviews();
    EXPECT_FALSE(layer.LayerContainer()->isVisible());
    layer.Dispose();
    // Disposing gives up the container altogether, while hiding merely made it invisible.
    EXPECT_EQ(layer.LayerContainer(), nullptr);
}

class Model final : public AppData::UI::IDisplayedDocumentModel
{
public:
    bool IsAvailable() const override { return available; }
    int32_t PageCount() const override { return 1; }
    bool available = true;

private:
};

// A document host without a document: Doc() returns null throughout, and RaiseDoc() announces a
// change of that property without one taking place. That is enough to test whether a listener is
// subscribed.
class Host final : public IDocumentHost, public Shared::Foundation::NotifyBase2
{
public:
    QUuid DocId() const override { return _id; }
    QUuid UniqueDocId() const override { return _id; }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override { return {}; }
    bool IsCloud() const override { return false; }
    std::shared_ptr<ContextDoc> Doc() const override { return nullptr; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return model; }
    Shared::Types::Async::SharedTask<void> Initialise() override { co_return; }
    Shared::Types::Async::SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}
    void RaiseDoc() { RaisePropertyChanged(u"Doc"); }
    std::shared_ptr<Model> model = std::make_shared<Model>();

private:
    QUuid _id = QUuid::createUuid();
};

// Counts the two events of the tracker while a host is set, reports a document change and is taken
// away again.
TEST(HostDisplayRedactionDocumentTrackerTest, ItFollowsTheShownHostAndItsDocument)
{
    auto display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    HostDisplayRedactionDocumentTracker tracker(display, std::make_shared<InlineUI>());
    int hosts = 0;
    int documents = 0;
    auto a = tracker.DocumentHostChanged.Subscribe([&] { ++hosts; });
    auto b = tracker.DocumentChanged.Subscribe([&] { ++documents; });
    auto host = std::make_shared<Host>();
    display->SetDocumentHost(host);
    EXPECT_EQ(hosts, 1);
    host->RaiseDoc();
    EXPECT_EQ(documents, 1);
    // Null because the host has no document, even though a host is shown and has just reported a
    // change.
    EXPECT_EQ(tracker.ActiveDocument(), nullptr);
    display->SetDocumentHost(nullptr);
    // The host is no longer shown, so its report must go unheard: documents stays at 1, while
    // removing the host has raised hosts to 2.
    host->RaiseDoc();
    EXPECT_EQ(hosts, 2);
    EXPECT_EQ(documents, 1);
}

// The question itself: its headline, its two answers and closing it
// without one.
class RedactionSaveModalTest : public RedactionPreviewTest
{
};

// Drives the real view with mouse clicks, once for each button. Every round has its own view model
// and view, while the fake modal is shared.
TEST_F(RedactionSaveModalTest, TheHeadlineCountsAndEachButtonAnswersThenCloses)
{
    Kestrova::Testing::UseAppStrings();
    struct Case
    {
        const char* button;
        RedactionSaveModalResult result;
    };
    const Case cases[] = {
        {"ApplyAndSaveButton", RedactionSaveModalResult::IsApplyRedactionsThenSave},
        {"SaveOnlyButton", RedactionSaveModalResult::IsSaveOnly},
    };
    bool kept = false;
    for (const auto& c : cases) {
        // The modal outlives the round, so its counter is reset; otherwise the second click would
        // be seen as the second closing.
        Modal->closes = 0;
        auto viewModel = std::make_shared<RedactionSaveModalViewModel>(Modal);
        EXPECT_EQ(viewModel->HeadlineTextDisplay(), QStringLiteral("You have 0 redactions not yet applied"));
        QStringList changes;
        auto token = viewModel->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
        viewModel->SetRedactionPreviewAnnotationsInDocumentCount(3);
        EXPECT_EQ(viewModel->HeadlineTextDisplay(), QStringLiteral("You have 3 redactions not yet applied"));
        // The headline is derived from the count, so setting the count has to announce both names,
        // or a text bound to the headline would keep showing the old number.
        EXPECT_TRUE(changes.contains(QStringLiteral("HeadlineTextDisplay")));
        EXPECT_TRUE(changes.contains(QStringLiteral("RedactionPreviewAnnotationsInDocumentCount")));

        Views::Redaction::RedactionSaveModalView view(Window.Engine, viewModel);
        ASSERT_TRUE(view.Item());
        Window.Window->resize(460, 220);
        view.Item()->setParentItem(Window.Root());
        // No layout sizes the item here, so it is given the size it asks for; the click position
        // below is worked out from the resulting geometry.
        view.Item()->setSize(QSizeF(view.Item()->implicitWidth(), view.Item()->implicitHeight()));
        // Lifts the view above the viewer, which SetUp() placed under the same root item, so that
        // the click reaches the button.
        view.Item()->setZ(10);
        Kestrova::Testing::QuickWindow::ProcessEvents();
        auto* headline = view.Item()->findChild<QQuickItem*>(QStringLiteral("Headline"));
        ASSERT_TRUE(headline);
        EXPECT_EQ(headline->property("text").toString(), QStringLiteral("You have 3 redactions not yet applied"));
        // One picture is enough, so it is taken in the first round and skipped once it has been
        // kept.
        if (!kept) {
            QTemporaryDir folder;
            const QString shot = folder.filePath(QStringLiteral("shot.png"));
            ASSERT_TRUE(Window.Window->grabWindow().save(shot));
            kept = Kestrova::Testing::KeepArtifact(shot, QStringLiteral(KV_TEST_ARTIFACTS),
                                                   QStringLiteral("redaction-save-modal.png"));
            EXPECT_TRUE(kept);
        }
        // Showing the view must not choose anything by itself; the result has to come from the
        // click.
        EXPECT_EQ(viewModel->Result(), RedactionSaveModalResult::NoResult);
        auto* button = view.Item()->findChild<QQuickItem*>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button) << c.button;
        // The middle of the button in its own coordinates, mapped to the scene because the click
        // is sent to the window.
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(Window.Window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        Kestrova::Testing::QuickWindow::ProcessEvents();
        EXPECT_EQ(viewModel->Result(), c.result) << c.button;
        EXPECT_EQ(Modal->closes, 1) << c.button;
        // Takes the item out of the scene at the end of the round, so the next view does not share
        // the window with it.
        view.Item()->setParentItem(nullptr);
    }
}

// Show() is never called, so no viewer activity has prepared a result. The save question has to
// search the document itself when asked.
TEST_F(RedactionSaveModalTest, ClosingWithoutAChoiceCancelsTheSaveAndChangesNothing)
{
    // The viewer has not laid out its pages: the question counts for itself.
    Start();
    EXPECT_TRUE(Saves());
    EXPECT_EQ(Modal->shown, 0) << "a document without previews never asks";

    // Added without an event, so nothing tells the service about it; the count of 1 below has to
    // come from the question's own search.
    AddRegion(First, 1, Rectangle2D(100, 100, 200, 150), false);
    Modal->answer = RedactionSaveModalResult::NoResult;
    EXPECT_FALSE(Saves());
    EXPECT_EQ(Modal->shown, 1);
    ASSERT_TRUE(Modal->viewModel);
    EXPECT_EQ(Modal->viewModel->RedactionPreviewAnnotationsInDocumentCount(), 1);
    EXPECT_EQ(First->Editor.applied, 0);
    // The preview is still on its page after the refusal, which is why the next save can ask again
    // and apply it.
    EXPECT_EQ(First->Memory->GetPage(1)->GetAllAnnotations().size(), 1);

    Modal->answer = RedactionSaveModalResult::IsApplyRedactionsThenSave;
    EXPECT_TRUE(Saves());
    EXPECT_EQ(First->Editor.applied, 1);
}

} // namespace

} // namespace redaction_preview_test
} // namespace Kestrova::Services
