// The redaction review banner over an in-memory document with previews on
// several pages: counts and titles, next and previous in document order,
// applying, and following the shown tab. Its picture goes to
// build/test-artifacts/redaction-banner.png.
#include "Controls/DocumentViewer/Tools/ViewerToolBench.h"
#include "Views/BannerStack/BannerStackFixture.h"

#include "Kv.App/Services/DocumentRedactionPreviewLayersOrchestrator.h"
#include "Kv.App/Services/RedactionUIActivationService.h"
#include "Kv.App/Views/BannerStack/BannerStackView.h"
#include "Kv.App/Views/BannerStack/Banners/RedactionBanner/RedactionBannerView.h"
#include "Kv.App/Views/BannerStack/Banners/RedactionBanner/RedactionBannerViewModel.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/Canvas/FakeDataEditor.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>

namespace Kestrova::Views::BannerStack::Banners {
namespace redaction_banner_view_model_test {

namespace Doc = Shared::Document;
using Kestrova::Testing::Document::MemoryDocument;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Rectangle2D;

// Stands in for the engine that burns previews in. It only counts them: the memory document keeps
// its previews even after a successful apply, so the tests read Applied and not the remaining
// previews.
class ApplyingEditor final : public Shared::Canvas::Testing::FakeDataEditor
{
public:
    void ApplyRedactionPreviews(const QList<Ptr<Doc::Annotations::IDocumentAnnotation>>& previews) override
    {
        // Thrown before counting, so a refused apply leaves Applied as it was.
        if (Fail)
            throw std::runtime_error("the engine refused");
        Applied += static_cast<int>(previews.size());
    }
    // Atomic, as a test may poll these from another thread than the one that applies.
    std::atomic<int> Applied = 0;
    std::atomic<bool> Fail = false;
};

// A ready, writable document over a MemoryDocument, with just enough behind the interface for the
// banner to read annotations and to apply them through the gate.
class PreviewDoc final : public Shared::Canvas::Model::Data::ContextDoc::IContextDocForView
{
public:
    // Members are initialised in the order they are declared, so Memory is filled before the page
    // count is read from it. The parameter has been moved from by then, which is why the count
    // comes from Memory.
    explicit PreviewDoc(std::shared_ptr<MemoryDocument> document)
        : Memory(std::move(document)), Gate(Editor),
          _pageCountView(nullptr, _pageCountSource, static_cast<std::uint32_t>(Memory->GetPages().size())),
          _loadingStateView(nullptr, _loadingStateSource, Shared::Canvas::Model::Data::DocLoadingState::Ready)
    {
    }
    Shared::Canvas::Model::Data::ContextDoc::IGatedDataEditor& DataEditor() override { return Gate; }
    std::shared_ptr<Doc::IDocument> Document() const override { return Memory; }
    bool IsReadOnly() const override { return false; }
    void SetIsReadOnly(bool) override {}
    const View<std::uint32_t>& PageCount() const override { return _pageCountView; }
    const View<Shared::Canvas::Model::Data::DocLoadingState>& LoadingState() const override { return _loadingStateView; }
    bool IsPasswordProtected() const override { return false; }
    // Both ids are null for every PreviewDoc, so the two documents of a test cannot be told apart
    // by them.
    QUuid DocId() const override { return {}; }
    QUuid UniqueDocId() const override { return {}; }
    std::shared_ptr<Doc::IPage> GetPage(std::uint32_t pageNumber) override { return Memory->GetPage(pageNumber); }
    std::optional<QList<std::shared_ptr<Doc::IPage>>> GetPages() override { return Memory->GetPages(); }
    QList<std::shared_ptr<Doc::Annotations::IDocumentAnnotation>> GetAllAnnotationsForPage(std::int32_t n) override
    {
        // The page is used without a check, so n must be an existing page, counted from 1.
        return Memory->GetPage(static_cast<std::uint32_t>(n))->GetAllAnnotations();
    }

    // Editor has to stay above Gate, which is built over it.
    std::shared_ptr<MemoryDocument> Memory;
    ApplyingEditor Editor;
    Shared::Canvas::Model::Data::ContextDoc::GatedDataEditor Gate;

private:
    // The two sources are never assigned, so no later change comes through the views; the page
    // count and the Ready state are those of construction.
    std::shared_ptr<Shared::Foundation::Observable<Shared::Canvas::Model::Data::ContextDoc::ContextDoc*, std::uint32_t>>
        _pageCountSource;
    View<std::uint32_t> _pageCountView;
    std::shared_ptr<Shared::Foundation::Observable<Shared::Canvas::Model::Data::ContextDoc::ContextDoc*,
                                                   Shared::Canvas::Model::Data::DocLoadingState>>
        _loadingStateSource;
    View<Shared::Canvas::Model::Data::DocLoadingState> _loadingStateView;
};

// Plays the window's tab tracker. A test switches tabs by setting Active and then raising
// DocumentHostChanged; setting the field alone tells nobody.
class Tracker final : public Services::IRedactionDocumentTracker
{
public:
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> ActiveDocument() const override
    {
        return Active;
    }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IContextDocForView> Active;
};

// Counts requests to show and hide the previews instead of drawing anything.
class FakeOrchestrator final : public Services::IDocumentRedactionPreviewLayersOrchestrator
{
public:
    bool IsReady() const override { return true; }
    void ChangeDocumentViewer(Shared::Canvas::KestrovaCanvas::DocumentViewer*) override {}
    void EnableLayers() override {}
    void DisableLayers() override {}
    void SetDrawingDetails(const DrawingDetails&) override {}
    void ShowRedactionPreviews() override { ++Shown; }
    void HideRedactionPreviews() override { ++Hidden; }
    int Shown = 0;
    int Hidden = 0;
};

class KeyLocalisation final : public Shared::Services::Localization::ILocalizationService
{
public:
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList& args) override
    {
        QStringList parts{key};
        for (const auto& arg : args)
            parts << arg.toString();
        // Joined with spaces, so a title key with the argument 8 reads RedactionTitle 8.
        return parts.join(u' ');
    }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) override
    {
        return LocalizeByKeyOrDefault(key, args);
    }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }
};

// Sets the banner's view model over fake canvas, tracker and orchestrator, with its outside
// actions replaced by ports that count or select. It starts on a document of eight previews.
class RedactionBannerViewModelTest : public Testing::BannerStack::BannerStackFixture
{
protected:
    void SetUp() override
    {
        BannerStackFixture::SetUp();
        // Previews per page: 2 on page 1, none on page 2 and 6 on page 3, so 8 in all.
        first = MakeDoc(3, {{1, 2}, {2, 0}, {3, 6}});
        second = MakeDoc(1, {{1, 1}});
        tracker->Active = first;
        // Reads confirm at each question, so a test can change the answer between two applies.
        ports.ConfirmApply = [this]() -> SharedTask<bool> {
            ++asked;
            co_return confirm;
        };
        ports.ShowApplyFailed = [this] { ++failedShown; };
        // Clears before adding, so a step to the next or previous preview ends with one selected
        // annotation, as Selected expects.
        ports.DoSelectAnnotation = [this](RedactionBannerPorts::AnnotationPtr annotation) {
            canvas->SelectedAnnotations().Clear();
            canvas->SelectedAnnotations().Add(annotation);
        };
        ports.IsRedactionBannerShowing = [] { return true; };
        banner = std::make_shared<RedactionBannerViewModel>(tracker, ui, orchestrator, canvas, localisation, ports);
        banner->Start();
        // Start may gather the previews later through the event loop, so no test begins before the
        // count is 8.
        Settle(8);
    }
    void TearDown() override
    {
        // Disposed explicitly, because a banner view in the stack may still hold the view model
        // and dropping this pointer would not end it. It comes before the base class takes the
        // stack and clock away.
        banner->Dispose();
        banner.reset();
        BannerStackFixture::TearDown();
    }
    // Pages of the given number of previews each; page 2 also holds a note.
    std::shared_ptr<PreviewDoc> MakeDoc(int pages, const std::vector<std::pair<std::uint32_t, int>>& previews)
    {
        QList<Rectangle2D> sizes;
        for (int i = 0; i < pages; ++i)
            sizes << Rectangle2D(0, 0, 612, 792);
        auto doc = std::make_shared<PreviewDoc>(MemoryDocument::Create(sizes));
        for (const auto& [page, count] : previews)
            for (int i = 0; i < count; ++i) {
                auto preview = std::make_shared<Kestrova::Testing::Document::MemoryRedactionPreview>();
                // The second and fourth values move by 60 for each preview: 40 and 80 for the
                // first, 100 and 140 for the next, 340 and 380 for the sixth. The previews on a
                // page therefore do not overlap.
                preview->SetBounds(Rectangle2D(40, 40 + 60 * i, 240, 80 + 60 * i));
                doc->Memory->Seed(page, preview);
            }
        // The note is a kind that the banner must leave out of its counts. A document of one page
        // has no page 2 to put it on.
        if (pages >= 2)
            doc->Memory->Seed(2, std::make_shared<Kestrova::Testing::Document::MemoryNote>());
        return doc;
    }
    void Settle(int count)
    {
        // Ends as soon as the count matches, so it waits for a real change only if the count was
        // different before. Running out of time is not reported here; the tests' own checks show
        // it.
        Kestrova::Testing::QuickWindow::WaitUntil([&] { return banner->RedactionPreviewCount() == count; }, 3000);
        // Lets updates that were queued along with the new count run as well.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void Select(const QList<int>& indexes)
    {
        canvas->SelectedAnnotations().Clear();
        // Indexes count from 0 in the banner's own list, so they go through all pages in document
        // order.
        for (int index : indexes)
            canvas->SelectedAnnotations().Add(banner->Previews().at(static_cast<std::size_t>(index)).Annotation);
        // Gives the banner a chance to react to the new selection before the test reads it.
        QCoreApplication::processEvents();
    }
    int Selected() const
    {
        const auto& selection = canvas->SelectedAnnotations();
        // Gives -1 for an empty selection, for several annotations, and further down for a single
        // one that is not a preview.
        if (selection.Count() != 1)
            return -1;
        for (const auto& item : banner->Previews())
            if (item.Annotation == selection[0])
                return item.Index;
        return -1;
    }

    std::shared_ptr<PreviewDoc> first;
    std::shared_ptr<PreviewDoc> second;
    std::shared_ptr<Tracker> tracker = std::make_shared<Tracker>();
    std::shared_ptr<FakeOrchestrator> orchestrator = std::make_shared<FakeOrchestrator>();
    std::shared_ptr<Controls::Testing::FakeCanvasModelUI> canvas = std::make_shared<Controls::Testing::FakeCanvasModelUI>();
    std::shared_ptr<KeyLocalisation> localisation = std::make_shared<KeyLocalisation>();
    RedactionBannerPorts ports;
    std::shared_ptr<RedactionBannerViewModel> banner;
    // The user's answer to the question before applying; yes unless a test says otherwise.
    bool confirm = true;
    int asked = 0;
    int failedShown = 0;
};

TEST_F(RedactionBannerViewModelTest, CountsAndTitlesFollowTheSelection)
{
    EXPECT_EQ(banner->RedactionPreviewCount(), 8);
    EXPECT_FALSE(banner->IsOnlyOneRedactionPreviewInDocument());
    EXPECT_EQ(banner->RedactionTitle(), QStringLiteral("RedactionTitle 8"));
    std::vector<std::uint32_t> pages;
    for (const auto& item : banner->Previews())
        pages.push_back(item.PageNumber);
    // Page 2 is missing although it holds an annotation, because that one is a note.
    EXPECT_EQ(pages, (std::vector<std::uint32_t>{1, 1, 3, 3, 3, 3, 3, 3})) << "document order";

    struct Row
    {
        QList<int> selected;
        QString title;
        QString apply;
        int number;
    };
    // With one selected the number is its index plus 1, so index 3 gives 4, and the title keeps
    // the total of 8. With several the title carries how many are selected and the number falls
    // back to 0, as it does with none.
    const Row rows[] = {
        {{}, "RedactionTitle 8", "ApplySelectionWithCount 0", 0},
        {{3}, "SelectedRedcationSingle 8", "ApplySelectionWithCount 1", 4},
        {{1, 4, 6}, "SelectedRedactionsMultiple 3", "ApplySelectionWithCount 3", 0},
    };
    for (const auto& row : rows) {
        Select(row.selected);
        EXPECT_EQ(banner->RedactionTitle(), row.title);
        EXPECT_EQ(banner->ApplyCountSelectedTextDisplay(), row.apply);
        EXPECT_EQ(banner->SelectedRedactionPreviewNumber(), row.number);
        EXPECT_EQ(banner->IsAnyRedactionPreviewsSelected(), !row.selected.isEmpty());
    }
}

TEST_F(RedactionBannerViewModelTest, NextAndPreviousWalkInDocumentOrderAndWrapAround)
{
    // With several selected, next goes to the first of them and previous to the last, not to a
    // neighbour of the group.
    Select({2, 5, 7});
    banner->DoSelectNext();
    EXPECT_EQ(Selected(), 2) << "the first of several selected";
    EXPECT_TRUE(banner->IsSingleRedactionPreviewSelected());
    // Index 2 is shown to the user as number 3.
    EXPECT_EQ(banner->SelectedRedactionPreviewNumber(), 3);
    // Selected again, since the step before reduced the selection to a single preview.
    Select({2, 5, 7});
    banner->DoSelectPrevious();
    EXPECT_EQ(Selected(), 7) << "the last of several selected";

    // Index 7 is the last of 8, so the step forward lands on 0, and the step back from 0 returns
    // to 7.
    banner->DoSelectNext();
    EXPECT_EQ(Selected(), 0) << "next after the last is the first";
    banner->DoSelectPrevious();
    EXPECT_EQ(Selected(), 7) << "previous from the first is the last";
    Select({});
    banner->DoSelectPrevious();
    EXPECT_EQ(Selected(), 7) << "previous with nothing selected";
    Select({});
    banner->DoSelectNext();
    EXPECT_EQ(Selected(), 0);
    // The valid indexes are 0 to 7, so 8 is the first one outside.
    EXPECT_THROW(banner->DoSelectAnnotationByIndex(8), Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST_F(RedactionBannerViewModelTest, WithoutPreviewsNextAndPreviousDoNothing)
{
    // Two pages with no previews, only the note on page 2, so the list is empty while the document
    // is not.
    tracker->Active = MakeDoc(2, {});
    tracker->DocumentHostChanged.Raise();
    Settle(0);
    EXPECT_EQ(banner->RedactionTitle(), QStringLiteral("RedactionTitle 0"));
    // Without a guard for the empty list, wrapping around would ask for an index that does not
    // exist and throw.
    EXPECT_NO_THROW(banner->SelectNextCommand().Execute(QVariant()));
    EXPECT_NO_THROW(banner->SelectPreviousCommand().Execute(QVariant()));
    EXPECT_EQ(canvas->SelectedAnnotations().Count(), 0);
}

TEST_F(RedactionBannerViewModelTest, ApplyingSelectedSkipsOtherKindsAndCancellingChangesNothing)
{
    confirm = false;
    Select({0, 1});
    // Page 2 of this document holds only the note, so front is the note and the selection has
    // three entries, two of them previews.
    canvas->SelectedAnnotations().Add(first->Memory->GetPage(2)->GetAllAnnotations().front());
    banner->ApplySelectedCommand().Execute(QVariant());
    // The answer comes from a coroutine, so pending events are run before checking that nothing
    // happened.
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(canvas->SelectedAnnotations().Count(), 3) << "cancelled: the selection stays";
    EXPECT_EQ(first->Editor.Applied, 0);

    confirm = true;
    banner->ApplySelectedCommand().Execute(QVariant());
    // The apply may finish after Execute has returned, so the test waits for the editor's count.
    Kestrova::Testing::QuickWindow::WaitUntil([&] { return first->Editor.Applied > 0; }, 3000);
    EXPECT_EQ(first->Editor.Applied, 2) << "the note is no preview";
    // A finished apply empties the selection, the note included, where the cancelled one left all
    // three in place.
    EXPECT_EQ(canvas->SelectedAnnotations().Count(), 0);
    EXPECT_EQ(failedShown, 0);
}

TEST_F(RedactionBannerViewModelTest, AFailedApplyIsShownAndTheListRebuilt)
{
    first->Editor.Fail = true;
    // Taken before the command, because the preview count is 8 both before and after and could not
    // show that the list was built again.
    const int before = banner->RebuildCount();
    banner->ApplyAllCommand().Execute(QVariant());
    Kestrova::Testing::QuickWindow::WaitUntil([&] { return failedShown > 0; }, 3000);
    // Exactly one message for the whole failed apply, not one for each of the eight previews.
    EXPECT_EQ(failedShown, 1);
    EXPECT_GT(banner->RebuildCount(), before);
    Settle(8);
    EXPECT_EQ(banner->RedactionPreviewCount(), 8) << "the previews stay";
}

TEST_F(RedactionBannerViewModelTest, ATabSwitchRecountsAndPreviewModeDrawsThePreviews)
{
    // Set before the event is raised, because the tracker is asked for its document in answer to
    // it.
    tracker->Active = second;
    tracker->DocumentHostChanged.Raise();
    Settle(1);
    EXPECT_EQ(banner->RedactionPreviewCount(), 1);
    // The second document has one preview on its only page, so the total falls from 8 to 1.
    EXPECT_TRUE(banner->IsOnlyOneRedactionPreviewInDocument());

    banner->TogglePreviewModeCommand().Execute(QVariant());
    EXPECT_EQ(orchestrator->Shown, 1);
    // The layers can ask for a redraw while preview mode is on; the banner then shows the previews
    // again, and Shown goes from 1 to 2.
    orchestrator->RefreshRequested.Raise();
    // The redraw need not happen inside Raise, so the test allows it some time.
    Kestrova::Testing::QuickWindow::WaitUntil([&] { return orchestrator->Shown == 2; }, 1000);
    EXPECT_EQ(orchestrator->Shown, 2) << "drawn again when the layers ask";
    // The second toggle ends preview mode and calls Hide once.
    banner->TogglePreviewModeCommand().Execute(QVariant());
    EXPECT_EQ(orchestrator->Hidden, 1);
}

TEST_F(RedactionBannerViewModelTest, TheBannerShowsInTheStack)
{
    // Creates the view model that Attach is given below; until this call it is null.
    Listen();
    Kestrova::Testing::QuickWindow window(720, 160);
    QQmlComponent component(&window.Engine, BannerStackView::ViewUrl());
    auto* item = qobject_cast<QQuickItem*>(component.create());
    ASSERT_NE(item, nullptr) << component.errorString().toStdString();
    item->setParentItem(window.Root());
    item->setWidth(720);
    BannerStackView::Attach(*item, screen);
    tracker->Active = MakeDoc(2, {{1, 1}, {2, 1}});
    tracker->DocumentHostChanged.Raise();
    Settle(2);
    // Index 1 is the preview on page 2, so the picture shows the banner with one of two selected.
    Select({1});
    Services::BannerElement shown = std::make_shared<RedactionBanner::RedactionBannerView>(banner);
    stack->AddOrUpdateBanner(shown);
    Kestrova::Testing::QuickWindow::WaitUntil([&] { return screen->ItemOf(shown) && window.Root()->childItems().size() > 0; });
    // The fade on screen runs in real time, not on the virtual clock, so events are pumped for 700
    // ms to let the banner appear fully before the picture is taken.
    QDeadlineTimer fade(700);
    while (!fade.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("redaction-banner.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("redaction-banner.png")));
    // The visual parent does not own the item, so the test deletes it, while the window, its
    // engine and the attached view model still exist.
    delete item;
}

} // namespace redaction_banner_view_model_test
} // namespace Kestrova::Views::BannerStack::Banners
