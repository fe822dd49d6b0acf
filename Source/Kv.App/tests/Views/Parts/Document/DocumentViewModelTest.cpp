/*
 * Checks the document view model from creation to disposal: page moves and their history, zoom and
 * scrolling, stored settings, banners, menus, undo and redo, and commands. Nearly all tests build
 * a rig, set its fakes, make the view model, act on it or raise an event, and then read the
 * display, the store, the delegate or the recorded notifications. Order matters in the set-up,
 * since page counts, hosts and stored records are put in place before the view model is created or
 * initialised. Tests of asynchronous work wait for the task before they check its effect. Tests
 * that keep a view model to the end dispose of it before the rig goes.
 */
#include "Views/Parts/Document/DocumentViewFakes.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentModelBase.h"
#include "Kv.DataModel/Extensions/EnumerationsExtensions.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Types/Async/EditsInFlight.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <limits>
#include <thread>

namespace Kestrova::Views::Parts::Document::Testing {
namespace document_view_model_test {

namespace {

using Kestrova::Testing::WaitFor;
using DocLayoutMode = Shared::Document::Enumerations::DocLayoutMode;
using PageFitMode = Shared::Document::Enumerations::PageFitMode;

// The cast brings Qt's size type down to int, so the checks compare it with plain int literals.
int CountOf(const QStringList& names, const char* name)
{
    return static_cast<int>(names.count(QString::fromLatin1(name)));
}

// Collects the property names a view model raises from the moment this is constructed; earlier
// ones are missed on purpose. The handler holds this object's address, so the object must not be
// moved or copied while connected.
struct Notifications
{
    explicit Notifications(DocumentViewModel& vm)
        : Connection(vm.PropertyChanged.Subscribe([this](const QString& name) { Names.push_back(name); }))
    {
    }
    // Declared before Connection, so the list exists before the first name can arrive and is still
    // there while the connection is taken down.
    QStringList Names;
    Shared::Types::Framework::EventConnection Connection;
};

TEST(DocumentViewModel, AMissingServiceIsNamed)
{
    // The order has to match the cases of the switch below: index 3, for example, resets Display
    // and expects "Display" as the parameter name. A further required service needs an entry here,
    // a case and a higher loop bound.
    const char* names[] = {"Document", "AppDelegate", "UIThread", "Display", "ViewSettings", "CanvasModelUI"};
    for (int i = 0; i < 6; ++i) {
        // A new rig for each round, so each creation lacks exactly one service.
        DocumentViewRig rig;
        auto services = rig.Services();
        switch (i) {
        case 0: services.Document.reset(); break;
        case 1: services.AppDelegate.reset(); break;
        case 2: services.UIThread.reset(); break;
        case 3: services.Display.reset(); break;
        case 4: services.ViewSettings.reset(); break;
        case 5: services.CanvasModelUI.reset(); break;
        }
        try {
            DocumentViewModel::Create(services);
            // Adds a failure without leaving the test, so the remaining services are still
            // checked. The name says which one was accepted while missing.
            ADD_FAILURE() << names[i];
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(names[i]));
        }
    }
}

TEST(DocumentViewModel, ADestinationNeedsAPage)
{
    try {
        PageDestination(0, PageFitMode::FitPage);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("pageNumber must be greater than 0")));
    }
    // A zoom of 0.0 counts as no zoom given, so the destination's fit mode is left to decide.
    EXPECT_FALSE(PageDestination(2, PageFitMode::FitPage, 0.0).Zoom().has_value());
    EXPECT_EQ(PageDestination(2, PageFitMode::FitPage, 1.5).Zoom(), 1.5);
}

// One page move: the layout and page count, the page it starts on, the operation and the page
// expected. Target is read only by 'h' and 'p'; the other rows leave it 0.
struct NavigationCase
{
    const char* Name;
    DocLayoutMode Layout;
    std::uint32_t Pages;
    int Start;
    char Operation; // '+' next, '-' previous, 'h' with history to Target, 'p' plain change to Target
    std::uint32_t Target;
    int Expected;
};

class DocumentViewModelNavigation : public ::testing::TestWithParam<NavigationCase>
{};

TEST_P(DocumentViewModelNavigation, LandsOnThePage)
{
    const auto& c = GetParam();
    DocumentViewRig rig;
    // Set before the view model is made, so the count is the same for the whole case.
    rig.Doc->Pages = c.Pages;
    auto vm = rig.Make();
    vm->SetDocLayoutMode(c.Layout);
    // Placed on the display directly and after the layout, so the start page is the one the
    // operation sees.
    rig.Display->SetActivePageNumber(c.Start);
    switch (c.Operation) {
    case '+': vm->GotoNextPage(); break;
    case '-': vm->GotoPreviousPage(); break;
    case 'h': vm->ChangePageWithHistory(c.Target); break;
    default: vm->ChangePage(c.Target); break;
    }
    EXPECT_EQ(rig.Display->ActivePageNumber(), c.Expected);
    vm->Dispose();
}

// Layouts with page pairs move by two: 6 back to 4, while 9 forward would be 11 and ends on the
// last page, 10. Cover goes from 1 to 3. A history target past the count, 50, becomes 10, but a
// target of 0 is refused and leaves page 2.
INSTANTIATE_TEST_SUITE_P(
    Pages, DocumentViewModelNavigation,
    ::testing::Values(NavigationCase{"PreviousOnFirstInDouble", DocLayoutMode::Double, 10, 1, '-', 0, 1},
                      NavigationCase{"NextInCover", DocLayoutMode::Cover, 10, 1, '+', 0, 3},
                      NavigationCase{"NextInSingle", DocLayoutMode::Single, 10, 1, '+', 0, 2},
                      NavigationCase{"NextOnLast", DocLayoutMode::SingleContinuous, 10, 10, '+', 0, 10},
                      NavigationCase{"NextInDoubleNearTheEnd", DocLayoutMode::DoubleContinuous, 10, 9, '+', 0, 10},
                      NavigationCase{"PreviousInCoverContinuous", DocLayoutMode::CoverContinuous, 10, 6, '-', 0, 4},
                      NavigationCase{"HistoryBeyondTheCount", DocLayoutMode::Single, 10, 2, 'h', 50, 10},
                      NavigationCase{"HistoryToZero", DocLayoutMode::Single, 10, 2, 'h', 0, 2},
                      NavigationCase{"PlainChange", DocLayoutMode::Single, 10, 2, 'p', 7, 7}),
    [](const auto& info) { return std::string(info.param.Name); });

// Walks the history 1, 5, 9: two undos go back to 1, and the redos go forward again. The
// delegate's flags must follow, since they tell whether there is anywhere to go.
TEST(DocumentViewModel, JumpsAreRecordedAndWalkedBack)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    rig.Display->SetActivePageNumber(1);
    vm->ChangePageWithHistory(5);
    rig.Display->SetActivePageNumberWithHistory(9); // through the display, as the menus do
    EXPECT_EQ(rig.Display->ActivePageNumber(), 9);
    EXPECT_TRUE(rig.Delegate->CanBack);
    vm->UndoPageNavigation();
    EXPECT_EQ(rig.Display->ActivePageNumber(), 5);
    vm->UndoPageNavigation();
    EXPECT_EQ(rig.Display->ActivePageNumber(), 1);
    // On the oldest page nothing lies behind and two entries lie ahead, so the flags are the
    // reverse of those after the jumps.
    EXPECT_FALSE(rig.Delegate->CanBack);
    EXPECT_TRUE(rig.Delegate->CanForward);
    vm->RedoPageNavigation();
    EXPECT_EQ(rig.Display->ActivePageNumber(), 5);
    // The current page again records nothing.
    vm->ChangePageWithHistory(5);
    // Page 9 can only be reached if the repeated jump to 5 left the forward entry in place.
    vm->RedoPageNavigation();
    EXPECT_EQ(rig.Display->ActivePageNumber(), 9);
    vm->Dispose();
}

TEST(DocumentViewModel, GotoPageJumpsWithHistoryWithinTheDocument)
{
    DocumentViewRig rig;
    rig.Doc->Pages = 3;
    auto vm = rig.Make();
    rig.Display->SetActivePageNumber(1);
    // Five pages here against three in the rig's document, so page 5 exists as an object but has
    // no place in the document on view.
    QList<Shared::Types::Geometry::Rectangle2D> bounds(5, Shared::Types::Geometry::Rectangle2D(0, 0, 100, 100));
    auto memory = Kestrova::Testing::Document::MemoryDocument::Create(bounds);
    vm->GotoPage(memory->GetPage(5)); // beyond this document's pages
    EXPECT_EQ(rig.Display->ActivePageNumber(), 1);
    vm->GotoPage(memory->GetPage(3));
    EXPECT_EQ(rig.Display->ActivePageNumber(), 3);
    vm->GotoPage(nullptr);
    // One undo from 3 has to reach 1, so neither the refused page 5 nor the null page may leave an
    // entry that would need an undo of its own.
    vm->UndoPageNavigation();
    EXPECT_EQ(rig.Display->ActivePageNumber(), 1);
    vm->Dispose();
}

TEST(DocumentViewModel, PageChangesWaitForTheDocument)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    rig.Display->SetActivePageNumber(2);
    // Switched off only after the display is on page 2, because the display refuses page changes
    // while its document is not available.
    rig.Model->Available = false;
    vm->ChangePage(4);
    EXPECT_EQ(rig.Display->ActivePageNumber(), 2);
    vm->Dispose();
}

// One zoom operation from a starting scale. Value is read only by 'z' and 's', and 'z' takes it as
// a whole number.
struct ZoomCase
{
    const char* Name;
    double Start;
    char Operation; // 'i' in, 'o' out, 'z' SetZoom(Value), 's' SetScale(Value)
    double Value;
    double Expected;
};

class DocumentViewModelZoom : public ::testing::TestWithParam<ZoomCase>
{};

TEST_P(DocumentViewModelZoom, Scales)
{
    const auto& c = GetParam();
    DocumentViewRig rig;
    auto vm = rig.Make();
    vm->SetScale(c.Start);
    switch (c.Operation) {
    case 'i': vm->ZoomIn(); break;
    case 'o': vm->ZoomOut(); break;
    case 'z': vm->SetZoom(static_cast<int>(c.Value)); break;
    // Goes through the command rather than the setter, so the checks on bad numbers are tested on
    // the way a bound control would take.
    default: vm->CommandSetScale.Execute(c.Value); break;
    }
    EXPECT_DOUBLE_EQ(vm->Scale(), c.Expected);
    vm->Dispose();
}

// Zooming multiplies: 1.0 becomes 1.5, and 20.0 would become 30 and stops at 25, where adding a
// half would give 20.5. The limits 0.25 and 25 hold for the zoom operations, whereas a scale set
// outright keeps 40. NaN, infinity, zero and negative scales leave the old value.
INSTANTIATE_TEST_SUITE_P(
    Steps, DocumentViewModelZoom,
    ::testing::Values(ZoomCase{"InClampsAtTheTop", 20.0, 'i', 0, 25.0},
                      ZoomCase{"OutClampsAtTheBottom", 0.3, 'o', 0, 0.25},
                      ZoomCase{"InByHalf", 1.0, 'i', 0, 1.5},
                      ZoomCase{"ZoomZero", 1.0, 'z', 0, 0.25},
                      ZoomCase{"ZoomHuge", 1.0, 'z', 10000, 25.0},
                      ZoomCase{"ScaleKeptUnclamped", 1.0, 's', 40.0, 40.0},
                      ZoomCase{"NaNRefused", 2.0, 's', std::numeric_limits<double>::quiet_NaN(), 2.0},
                      ZoomCase{"InfinityRefused", 2.0, 's', std::numeric_limits<double>::infinity(), 2.0},
                      ZoomCase{"ZeroRefused", 2.0, 's', 0.0, 2.0},
                      ZoomCase{"NegativeRefused", 2.0, 's', -1.0, 2.0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Requests and states follow different rules. A request to fit or to navigate has to go out again
// even with the same value, since the user may have scrolled away; a state is announced to
// listeners only when it changes.
TEST(DocumentViewModel, TriggersAndLocksNotifyAsTheViewerNeeds)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    Notifications seen(*vm);
    vm->ZoomToFit(PageFitMode::FitWidth);
    vm->ZoomToFit(PageFitMode::FitWidth);
    EXPECT_EQ(CountOf(seen.Names, "TriggerZoomToFitMode"), 2);
    vm->NavigateTo(PageDestination(3, PageFitMode::FitPage));
    vm->NavigateTo(PageDestination(3, PageFitMode::FitPage));
    EXPECT_EQ(CountOf(seen.Names, "TriggerPageNavigation"), 2);
    vm->LockZoom();
    vm->LockZoom();
    EXPECT_EQ(CountOf(seen.Names, "IsZoomLocked"), 1);
    // The delegate hears of both calls, although the property changed once.
    EXPECT_EQ(rig.Delegate->ZoomLocks, (std::vector<bool>{true, true}));
    vm->SetScale(2.0);
    vm->SetScale(2.0);
    // Unlike the lock, a repeated scale does not reach the delegate a second time.
    EXPECT_EQ(rig.Delegate->Scales, (std::vector<double>{2.0}));
    vm->Dispose();
}

// The same scroll calls either move the offset or turn the page, depending on whether the view can
// still move that way.
TEST(DocumentViewModel, ScrollsByStepsOrPages)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    rig.Display->SetActivePageNumber(4);
    vm->SetViewportDimension(QPointF(1000, 500));
    vm->SetIsHorizontallyScrollable(true);
    vm->ScrollLeft();
    // A small step is 20 to the left of the starting origin. The offset may go below zero here, as
    // nothing in the test sets a limit.
    EXPECT_EQ(vm->ScrollOffset(), QPointF(-20, 0));
    vm->ScrollDownLarge();
    EXPECT_EQ(vm->ScrollOffset(), QPointF(-20, 50));
    vm->SetIsHorizontallyScrollable(false);
    vm->ScrollLeft();
    // With no room to scroll sideways, the same call goes one page back, from 4 to 3.
    EXPECT_EQ(rig.Display->ActivePageNumber(), 3);
    vm->SetIsAtBottomExtent(true);
    vm->ScrollViewportDown();
    EXPECT_EQ(rig.Display->ActivePageNumber(), 4);
    // At the bottom extent the step down turned the page instead, so the offset is the one left by
    // the earlier scrolls.
    EXPECT_EQ(vm->ScrollOffset(), QPointF(-20, 50));
    vm->Dispose();
}

TEST(DocumentViewModel, SettersTellUsageAndAskForSaves)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    // Only the difference is checked below, so saves made while the view model was created do not
    // count.
    const int before = rig.Store->Saves;
    vm->SetDocLayoutMode(DocLayoutMode::Double);
    vm->SetIncludeAnnotations(false);
    vm->SetIsNightMode(true);
    EXPECT_EQ(rig.Events, (QStringList{"Changed Document Layout Mode To Double", "Changed Document Annotation Visible False",
                                       "Changed Document Night Mode True"}));
    EXPECT_EQ(rig.Store->Saves - before, 3);
    vm->CommandIncludeAnnotations.Execute(true);
    // The list holds true alone, so the earlier SetIncludeAnnotations(false) did not tell the
    // delegate; the command does.
    EXPECT_EQ(rig.Delegate->Visibility, (std::vector<bool>{true}));
    vm->Dispose();
}

// A layout chosen in the view reaches the document model that other views
// read the layout from.
TEST(DocumentViewModel, TheLayoutModeReachesTheDocumentModel)
{
    struct LayoutModel final : DocumentManagement::DocumentModelBase
    {
        // A real document model base rather than the rig's fake, because the layout mode read
        // below is kept by that base class.
        LayoutModel() : DocumentModelBase(DocumentManagement::StorageMediaType::Disk, DocumentManagement::DocumentFormatType::Pdf)
        {
        }
        QString DisplayName() const override { return QStringLiteral("Layout"); }
    };
    struct LayoutHost final : AppData::UI::IDocumentHost
    {
        QUuid UniqueDocId() const override { return Id; }
        std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return Model; }
        QUuid Id = QUuid::createUuid();
        std::shared_ptr<LayoutModel> Model = std::make_shared<LayoutModel>();
    };
    DocumentViewRig rig;
    const auto host = std::make_shared<LayoutHost>();
    // Replaces the rig's host before the view model is made, so it works with this model from the
    // start.
    rig.Display->SetDocumentHost(host);
    auto vm = rig.Make();
    WaitFor(vm->Initialize());
    // Each mode differs from the one before it, so a value left over from the previous round
    // cannot pass the check.
    for (const auto mode : {DocLayoutMode::Double, DocLayoutMode::CoverContinuous, DocLayoutMode::Single}) {
        vm->SetDocLayoutMode(mode);
        EXPECT_EQ(host->Model->DocumentLayoutMode(), mode);
    }
    vm->Dispose();
}

// Choosing a page overlay counts its usage counters, once per real change.
TEST(DocumentViewModel, ChoosingAPageOverlayCountsItsUsage)
{
    using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
    // Notes each counted type in order, so that the check covers which counters went up and also
    // how often.
    struct Counters final : Shared::Canvas::Model::Services::Settings::ICanvasSettings
    {
        QString CurrentAuthor() const override { return {}; }
        void IncrementUseCountByType(CampaignUseCountType type) override { Counted.push_back(type); }
        std::vector<CampaignUseCountType> Counted;
    };
    using Overlay = Shared::Document::Enumerations::PageOverlayMode;
    DocumentViewRig rig;
    auto services = rig.Services();
    const auto counters = std::make_shared<Counters>();
    // The rig leaves this service empty, so the test sets it on its own copy of the services
    // before creating the view model.
    services.CanvasSettings = counters;
    auto vm = DocumentViewModel::Create(services);
    WaitFor(vm->Initialize());
    vm->SetSelectedOverlayMode(Overlay::GridEngineering);
    vm->SetSelectedOverlayMode(Overlay::GridEngineering);
    // Compared with the whole list for this overlay, after two calls with the same mode. If the
    // second call counted as well, there would be four entries instead of two.
    EXPECT_EQ(counters->Counted,
              Enumerations::EnumerationsExtensions::GetCampaignPageOverlayUseCountTypes(Overlay::GridEngineering).ToVector());
    EXPECT_EQ(counters->Counted.size(), 2u) << "the overlay's counter and the overlays' one";
    vm->Dispose();
}

TEST(DocumentViewModel, WithoutStoredSettingsItOpensWithTheDefaults)
{
    DocumentViewRig rig;
    auto services = rig.Services();
    // Both defaults are set in the services before creation, and the store has no record that
    // could replace them.
    services.Defaults.DocLayoutMode = DocLayoutMode::Single;
    services.Defaults.PageFitMode = PageFitMode::FitWidth;
    auto vm = DocumentViewModel::Create(services);
    WaitFor(vm->Initialize());
    EXPECT_EQ(rig.Display->ActivePageNumber(), 1);
    EXPECT_EQ(vm->Scale(), 1.0);
    EXPECT_EQ(vm->GetDocLayoutMode(), DocLayoutMode::Single);
    EXPECT_EQ(vm->GetPageFitMode(), PageFitMode::FitWidth);
    // With no stored scale to respect, the default fit is asked for, so the trigger carries
    // FitWidth and not just the fit mode property.
    EXPECT_EQ(vm->TriggerZoomToFitMode(), PageFitMode::FitWidth);
    EXPECT_TRUE(vm->IncludeAnnotations());
    vm->Dispose();
}

TEST(DocumentViewModel, TheSettingsStoreGivesTheDefaultsAndNightModeAndFormHighlightingFollowIt)
{
    namespace Keys = AppData::Settings::Keys;
    QTemporaryDir dir;
    // Two separate files in a temporary directory. The directory is declared first, so it is
    // removed only after the settings object has gone.
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath("l.json"), dir.filePath("r.json"));
    const struct
    {
        int StoredLayout;
        int StoredFit;
        DocLayoutMode Layout;
        PageFitMode Fit;
    } rows[] = {
        {static_cast<int>(DocLayoutMode::Double), static_cast<int>(PageFitMode::FitHeight), DocLayoutMode::Double,
         PageFitMode::FitHeight},
        // Numbers that name no mode keep the built-in defaults.
        {0, 17, DocLayoutMode::SingleContinuous, PageFitMode::FitPage},
        {99, -1, DocLayoutMode::SingleContinuous, PageFitMode::FitPage},
    };
    for (const auto& row : rows) {
        settings->Set(Keys::DefaultDocLayoutMode, row.StoredLayout);
        settings->Set(Keys::DefaultPageViewMode, row.StoredFit);
        // Set again for each row, because the round before ended with both switches the other way
        // and the settings object is shared by all rows.
        settings->Set(Keys::InvertModeDocumentView, true);
        settings->Set(Keys::HighlightForms, false);
        DocumentViewRig rig;
        auto services = rig.Services();
        services.Settings = settings;
        auto vm = DocumentViewModel::Create(services);
        // Activated before the settings are changed, as a view on screen would be, so the later
        // changes have a listener.
        vm->Activate();
        WaitFor(vm->Initialize());
        EXPECT_EQ(vm->GetDocLayoutMode(), row.Layout) << row.StoredLayout;
        EXPECT_EQ(vm->GetPageFitMode(), row.Fit) << row.StoredFit;
        EXPECT_TRUE(vm->IsNightMode());
        EXPECT_FALSE(vm->HighlightForms());

        settings->Set(Keys::InvertModeDocumentView, false);
        settings->Set(Keys::HighlightForms, true);
        // Runs whatever the two changes queued on this thread before the checks look at the
        // result.
        QCoreApplication::processEvents();
        EXPECT_FALSE(vm->IsNightMode()) << "every document follows the setting";
        EXPECT_TRUE(vm->HighlightForms());
        vm->Dispose();
    }
}

// One stored record and what should be seen after loading it. Where stored and expected values
// differ, the record held something that cannot be used.
struct StoredCase
{
    const char* Name;
    int StoredPage;
    double StoredScale;
    DocLayoutMode StoredLayout;
    int ExpectedPage;
    double ExpectedScale;
    DocLayoutMode ExpectedLayout;
};

class DocumentViewModelStoredSettings : public ::testing::TestWithParam<StoredCase>
{};

TEST_P(DocumentViewModelStoredSettings, AppliesWithoutSaving)
{
    const auto& c = GetParam();
    DocumentViewRig rig;
    DocumentViewSettingsDto stored;
    stored.CurrentPage = c.StoredPage;
    stored.Scale = c.StoredScale;
    stored.DocLayoutMode = c.StoredLayout;
    stored.HorizontalOffset = 12;
    stored.VerticalOffset = 34;
    stored.UserNotifiedDocIsReadOnly = true;
    // Put in the store before Initialize, which is what loads it.
    rig.Store->Stored = stored;
    auto vm = rig.Make();
    WaitFor(vm->Initialize());
    // Applying the record must not come back as a save, even though the setters a user reaches do
    // ask for one.
    EXPECT_EQ(rig.Store->Saves, 0);
    EXPECT_EQ(rig.Display->ActivePageNumber(), c.ExpectedPage);
    EXPECT_DOUBLE_EQ(vm->Scale(), c.ExpectedScale);
    EXPECT_EQ(vm->GetDocLayoutMode(), c.ExpectedLayout);
    // The offset is not brought back to the origin by the page or the scale applied in the same
    // load.
    EXPECT_EQ(vm->ScrollOffset(), QPointF(12, 34));
    EXPECT_TRUE(vm->UserNotifiedDocIsReadOnly());

    // What is written back is what the display shows now.
    rig.Display->SetActivePageNumber(2);
    WaitFor(vm->DoForceSaveDocumentViewSettings());
    ASSERT_TRUE(rig.Store->Written.has_value());
    EXPECT_EQ(rig.Store->Written->CurrentPage, 2);
    // The value in use is written, not the one read: a stored scale of -4.0 goes back out as 1.0.
    EXPECT_DOUBLE_EQ(rig.Store->Written->Scale, c.ExpectedScale);
    EXPECT_EQ(rig.Store->Written->DocLayoutMode, c.ExpectedLayout);
    vm->Dispose();
}

// A stored record's scale is taken as it is: no fit is asked for over it,
// and the scale, zoom lock and overlay are not announced while applied.
TEST(DocumentViewModel, ARestoredScaleIsNotFittedOverNorAnnounced)
{
    DocumentViewRig rig;
    DocumentViewSettingsDto stored;
    stored.Scale = 2.5;
    stored.IsZoomLocked = true;
    stored.PageFitMode = PageFitMode::FitWidth;
    stored.SelectedOverlayMode = Shared::Document::Enumerations::PageOverlayMode::GridEngineering;
    rig.Store->Stored = stored;
    auto vm = rig.Make();
    // Listening before Initialize, since the point is what is announced while the record is
    // applied.
    Notifications seen(*vm);
    WaitFor(vm->Initialize());
    EXPECT_DOUBLE_EQ(vm->Scale(), 2.5);
    EXPECT_TRUE(vm->IsZoomLocked());
    // The stored fit mode is kept as a setting, while the trigger below stays at its initial
    // value. The two are separate, and only the trigger makes the viewer fit the page.
    EXPECT_EQ(vm->GetPageFitMode(), PageFitMode::FitWidth);
    EXPECT_EQ(vm->TriggerZoomToFitMode(), PageFitMode::FitPage) << "no fit over the stored scale";
    EXPECT_EQ(CountOf(seen.Names, "TriggerZoomToFitMode"), 0);
    EXPECT_EQ(CountOf(seen.Names, "Scale"), 0);
    EXPECT_EQ(CountOf(seen.Names, "IsZoomLocked"), 0);
    EXPECT_EQ(CountOf(seen.Names, "SelectedOverlayMode"), 0);
    EXPECT_TRUE(rig.Delegate->Scales.empty()) << "the workspace reads the scale once the view model is shown";
    vm->Dispose();
}

// With ten pages, a stored 99 becomes 10 and a stored 0 becomes 1. An undefined layout falls back
// to SingleContinuous, and a NaN or negative scale to 1.0, without losing the page stored beside
// it.
INSTANTIATE_TEST_SUITE_P(
    Records, DocumentViewModelStoredSettings,
    ::testing::Values(
        StoredCase{"Plain", 4, 2.0, DocLayoutMode::Double, 4, 2.0, DocLayoutMode::Double},
        StoredCase{"UndefinedLayout", 4, 2.0, DocLayoutMode::Undefined, 4, 2.0, DocLayoutMode::SingleContinuous},
        StoredCase{"PageZero", 0, 1.0, DocLayoutMode::Single, 1, 1.0, DocLayoutMode::Single},
        StoredCase{"PageBeyondTheCount", 99, 1.0, DocLayoutMode::Single, 10, 1.0, DocLayoutMode::Single},
        StoredCase{"NaNScale", 3, std::numeric_limits<double>::quiet_NaN(), DocLayoutMode::Single, 3, 1.0,
                   DocLayoutMode::Single},
        StoredCase{"NegativeScale", 3, -4.0, DocLayoutMode::Single, 3, 1.0, DocLayoutMode::Single}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DocumentViewModel, DisposeSavesTheRealStateEvenWhenTheStoreIsBusy)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    rig.Display->SetActivePageNumber(6);
    vm->SetScale(3.0);
    // From here on a save starts and then waits, as if the store were held by another writer.
    rig.Store->Busy.emplace();
    vm->Dispose();
    // The save has been asked for but cannot have been written yet. Both of the store's forced
    // routes raise this counter, so the check does not depend on which one is used.
    EXPECT_EQ(rig.Store->ForcedSaves, 1);
    // Lets the waiting save go on. The checks below read Written at once, so they count on the
    // rest of the save running within this call.
    rig.Store->Busy->TrySetResult();
    ASSERT_TRUE(rig.Store->Written.has_value());
    EXPECT_EQ(rig.Store->Written->CurrentPage, 6);
    EXPECT_DOUBLE_EQ(rig.Store->Written->Scale, 3.0);
    // No handler may stay behind, since a later load or save for this display would call into a
    // disposed view model.
    EXPECT_EQ(rig.Store->HandlerCount(rig.Display.get()), 0u);
}

TEST(DocumentViewModel, AfterDisposeNothingReachesIt)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    vm->Activate();
    rig.Display->SetActivePageNumber(2);
    vm->Dispose();
    // Connected after Dispose, so whatever Dispose itself announces is left out and the list has
    // to stay empty.
    Notifications seen(*vm);
    rig.Display->SetActivePageNumberWithHistory(7);
    // A jump with history is carried out by the view model, so without one listening the display
    // stays on 2.
    EXPECT_EQ(rig.Display->ActivePageNumber(), 2);
    rig.Doc->SetState(IViewedDocument::DocLoadingState::Opening);
    rig.Doc->PagesDeleted.Raise(QList<std::uint32_t>{1});
    rig.Canvas->SelectedAnnotations().Add(nullptr);
    EXPECT_TRUE(seen.Names.isEmpty());
    // The silence above could also come from handlers that run and do nothing; this shows that the
    // connections themselves are gone.
    EXPECT_FALSE(rig.Doc->PropertyChanged.HasSubscribers());
    EXPECT_FALSE(rig.Doc->PagesDeleted.HasSubscribers());
    EXPECT_FALSE(rig.Canvas->PropertyChanged.HasSubscribers());
}

TEST(DocumentViewModel, DeletedPagesBelowMoveTheActivePage)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    rig.Display->SetActivePageNumber(5);
    // The count is lowered before the event, as a listener that reads it while handling the
    // deletion must find the new one.
    rig.Doc->Pages = 8;
    rig.Doc->PagesDeleted.Raise(QList<std::uint32_t>{2, 3});
    // Pages 2 and 3 lay before page 5, so the same content is now page 3: 5 less 2.
    EXPECT_EQ(rig.Display->ActivePageNumber(), 3);
    rig.Doc->PagesDeleted.Raise(QList<std::uint32_t>{7});
    // Page 7 lies after the active page, so nothing moves.
    EXPECT_EQ(rig.Display->ActivePageNumber(), 3);
    // The last page deleted while it is the active one: nothing below moved,
    // yet the page shown is the new last one.
    rig.Display->SetActivePageNumber(7);
    rig.Doc->Pages = 6;
    rig.Doc->PagesDeleted.Raise(QList<std::uint32_t>{7});
    // There are six pages left, so the active 7 comes down to 6.
    EXPECT_EQ(rig.Display->ActivePageNumber(), 6);
    vm->Dispose();
}

// Regression: a tab picked again under load came back on page 1. The display
// refuses a page while its document is not available yet; the stored page
// is given once it is.
TEST(DocumentViewModel, TheStoredPageWaitsForTheDocumentToBeAvailable)
{
    DocumentViewRig rig;
    DocumentViewSettingsDto stored;
    stored.CurrentPage = 4;
    rig.Store->Stored = stored;
    rig.Model->Available = false;
    // Made while the document is not available, so the first attempt to apply page 4 has to fail
    // and be kept for later.
    auto vm = rig.Make();
    WaitFor(vm->Initialize());
    EXPECT_NE(rig.Display->ActivePageNumber(), 4) << "refused while the document is not available";
    rig.Model->Available = true;
    // Raised after the flag is set, because the listener reads IsAvailable() when it hears the
    // name.
    rig.Model->PropertyChanged.Raise(QStringLiteral("IsAvailable"));
    EXPECT_EQ(rig.Display->ActivePageNumber(), 4);
    // Given once: the user's own page later stands.
    rig.Display->SetActivePageNumber(2);
    rig.Model->PropertyChanged.Raise(QStringLiteral("IsAvailable"));
    // The event comes a second time with page 4 still in the stored record; the user's page 2
    // shows that the waiting page was dropped once used.
    EXPECT_EQ(rig.Display->ActivePageNumber(), 2);
    vm->Dispose();
}

// The page edits' commands are asked again whenever the document model's
// availability changes, not only when the page menu opens.
TEST(DocumentViewModel, PageEditCommandsFollowTheModelsAvailability)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    WaitFor(vm->Initialize());
    int asked = 0;
    // Connected after Initialize, so that only the events raised below are counted. The connection
    // is kept in a variable to stay alive until the end of the test.
    const auto counting = vm->PendingCommand(QStringLiteral("AddPageBeforeCommand"))
                              .CanExecuteChanged.Subscribe([&] { ++asked; });
    rig.Model->Available = false;
    rig.Model->PropertyChanged.Raise(QStringLiteral("IsAvailable"));
    // Losing availability has to ask again just as gaining it does, or the commands would stay
    // enabled without a document.
    EXPECT_EQ(asked, 1);
    rig.Model->PropertyChanged.Raise(QStringLiteral("PageCount"));
    EXPECT_EQ(asked, 1) << "other names are ignored";
    vm->Dispose();
}

TEST(DocumentViewModel, LoadingStateFollowsTheDocumentFromActivation)
{
    DocumentViewRig rig;
    rig.Doc->State = IViewedDocument::DocLoadingState::Opening;
    auto vm = rig.Make();
    // The document is already Opening, but before Activate the view model does not take its state
    // over.
    EXPECT_EQ(vm->LoadingState(), IViewedDocument::DocLoadingState::Closed);
    vm->Activate();
    // Activate reads the current state itself, since no event is raised here between the two
    // checks.
    EXPECT_EQ(vm->LoadingState(), IViewedDocument::DocLoadingState::Opening);
    rig.Doc->SetState(IViewedDocument::DocLoadingState::Ready);
    EXPECT_EQ(vm->LoadingState(), IViewedDocument::DocLoadingState::Ready);
    vm->Dispose();
}

TEST(DocumentViewModel, PasswordIsClearedAfterEachAttempt)
{
    DocumentViewRig rig;
    rig.Doc->RightPassword = QStringLiteral("open sesame");
    rig.Doc->State = IViewedDocument::DocLoadingState::PasswordRequired;
    auto vm = rig.Make();
    vm->Activate();
    // An empty password cannot be tried. The command follows each SetPassword call below, on and
    // off.
    EXPECT_FALSE(vm->CommandUnlock.IsEnabled());
    vm->SetPassword(QStringLiteral("wrong"));
    EXPECT_TRUE(vm->CommandUnlock.IsEnabled());
    vm->SetPassword(QString());
    EXPECT_FALSE(vm->CommandUnlock.IsEnabled());
    vm->SetPassword(QStringLiteral("wrong"));
    WaitFor(vm->OnUnlock());
    EXPECT_FALSE(vm->IsPasswordOk());
    // A refused password is cleared too, which in turn disables the command until something new is
    // typed.
    EXPECT_TRUE(vm->Password().isEmpty());
    EXPECT_FALSE(vm->CommandUnlock.IsEnabled());
    vm->SetPassword(QStringLiteral("open sesame"));
    WaitFor(vm->OnUnlock());
    EXPECT_TRUE(vm->IsPasswordOk());
    EXPECT_TRUE(vm->Password().isEmpty());
    EXPECT_EQ(vm->LoadingState(), IViewedDocument::DocLoadingState::Ready);
    // Only the two OnUnlock calls reached the document; setting the password in between tried
    // nothing.
    EXPECT_EQ(rig.Doc->UnlockAttempts, 2);
    vm->Dispose();
}

TEST(DocumentViewModel, TheSavingBannerFollowsTheSave)
{
    using SaveState = IViewedDocument::SaveState;
    DocumentViewRig rig;
    auto vm = rig.Make();
    vm->Activate();
    // Activate may already have touched the banner, so the log starts afresh and the full
    // comparison below covers the save alone.
    rig.Banners->Log.clear();
    rig.Doc->SetSaving(SaveState::Loading);
    ASSERT_TRUE(rig.Banners->IsVisible("DocumentSave"));
    EXPECT_TRUE(rig.Banners->Shown["DocumentSave"].HasSpinner);
    // A time of 0 while the save runs, since its length is not known; the finished banner gets
    // 1500 and can go by itself.
    EXPECT_EQ(rig.Banners->Shown["DocumentSave"].TimeToLiveMs, 0);
    rig.Doc->SetSaving(SaveState::LoadSuccessful);
    ASSERT_TRUE(rig.Banners->IsVisible("DocumentSave"));
    EXPECT_EQ(rig.Banners->Shown["DocumentSave"].TimeToLiveMs, 1500);
    EXPECT_TRUE(rig.Banners->Shown["DocumentSave"].HasTickIcon);
    rig.Doc->SetSaving(SaveState::Idle);
    EXPECT_FALSE(rig.Banners->IsVisible("DocumentSave"));
    // Done before the "Saving" banner was ever shown: nothing to show.
    rig.Doc->SetSaving(SaveState::LoadSuccessful);
    EXPECT_FALSE(rig.Banners->IsVisible("DocumentSave"));
    rig.Doc->SetSaving(SaveState::LoadFailed);
    // The whole story in order: saving, saved, then one removal each for Idle, the success without
    // a banner and the failure. The fake logs removals even when nothing is shown, which accounts
    // for the last two.
    EXPECT_EQ(rig.Banners->Log, (QStringList{"show Saving", "show Saved", "remove DocumentSave",
                                             "remove DocumentSave", "remove DocumentSave"}));
    vm->Dispose();
}

// Regression: a repaired file was saved over, and work recovered from the
// last session brought back, with no word. Each is told once, as soon as
// the document is ready, and not when the tab is shown again.
TEST(DocumentViewModel, ARepairAndRecoveredWorkAreToldOnceWhenTheDocumentIsReady)
{
    DocumentViewRig rig;
    rig.Doc->State = IViewedDocument::DocLoadingState::Opening;
    // Both flags sit in the document and are cleared when taken, so they outlast one view model
    // but can be told only once.
    rig.Doc->Repaired = true;
    rig.Doc->Recovered = true;
    auto vm = rig.Make();
    vm->Activate();
    EXPECT_FALSE(rig.Banners->IsVisible("DocumentRepaired")) << "nothing told before the document is there";
    rig.Doc->SetState(IViewedDocument::DocLoadingState::Ready);
    ASSERT_TRUE(rig.Banners->IsVisible("DocumentRepaired"));
    ASSERT_TRUE(rig.Banners->IsVisible("DocumentRecovered"));
    // Without the app's strings the rig shows each text's key and its name.
    EXPECT_TRUE(rig.Banners->Shown["DocumentRepaired"].Text.contains(QStringLiteral("Report.pdf")));
    EXPECT_TRUE(rig.Banners->Shown["DocumentRecovered"].Text.contains(QStringLiteral("Report.pdf")));
    EXPECT_GT(rig.Banners->Shown["DocumentRepaired"].TimeToLiveMs, 0) << "a notice goes by itself";
    EXPECT_GT(rig.Banners->Shown["DocumentRecovered"].TimeToLiveMs, 0) << "a notice goes by itself";
    // Taken down by hand, so that a second telling would show up as a visible banner. The repeated
    // Ready and the second view model both have to leave them hidden.
    rig.Banners->StartRemoval(QStringLiteral("DocumentRepaired"));
    rig.Banners->StartRemoval(QStringLiteral("DocumentRecovered"));
    rig.Doc->SetState(IViewedDocument::DocLoadingState::Ready);
    vm->Dispose();
    // The tab shown again: a view model of its own over the same document.
    auto again = rig.Make();
    again->Activate();
    EXPECT_FALSE(rig.Banners->IsVisible("DocumentRepaired"));
    EXPECT_FALSE(rig.Banners->IsVisible("DocumentRecovered"));
    again->Dispose();
}

// The note is looked for at the pointer's page coordinate, as the viewer
// records it, on the page under the pointer.
TEST(DocumentViewModel, TheMenuTellsANoteFromEmptySpace)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    EXPECT_EQ(vm->InsertOrManageNoteDescription(), QStringLiteral("InsertNote"));
    // Page 2 at (100, 200) is where the fake document keeps its note.
    rig.Pointer->SetPageNumber(2);
    rig.Pointer->SetPageCoordinate(Shared::Types::Geometry::Point2D(100, 200));
    EXPECT_EQ(vm->PageContextMenuPageNumber(), 2);
    // The pointer is placed before the menu opens, because the look-up for the note uses the
    // position at that moment.
    rig.Canvas->SetIsPageContextMenuOpen(true);
    EXPECT_TRUE(vm->HasNoteAtPageContextMenu());
    EXPECT_EQ(vm->InsertOrManageNoteDescription(), QStringLiteral("ManageNote"));
    EXPECT_EQ(vm->AddOrEditTextDescription(), QStringLiteral("AddText"));
    // The page number of the pointer, not of the active page, goes into the text.
    EXPECT_EQ(vm->AddPageAfterDescription(), QStringLiteral("AddPageAfterPageNumber 2"));
    rig.Pointer->SetPageCoordinate(Shared::Types::Geometry::Point2D(5, 5));
    // Again the pointer moves first and the menu changes after it, so the entries are worked out
    // for the empty spot.
    rig.Canvas->SetIsPageContextMenuOpen(false);
    EXPECT_FALSE(vm->HasNoteAtPageContextMenu());
    EXPECT_EQ(vm->InsertOrManageNoteDescription(), QStringLiteral("InsertNote"));
    vm->Dispose();
}

// A selection change tells the entries whose flags changed, each by name,
// rather than every binding of the view at once.
TEST(DocumentViewModel, MenuFlagsAreToldByNameNotAsAWholeRefresh)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    vm->Activate();
    // Connected after Activate, so the first filling in of the flags is not counted.
    Notifications told(*vm);
    // A null element is enough to make the selection non-empty, which is all these flags need
    // here.
    rig.Canvas->SelectedAnnotations().Add(nullptr);
    ASSERT_TRUE(vm->ContextMenuFlags().ApplyToPages);
    for (const char* name : {"IsAllowedPageContextMenuApplyToPages", "IsAllowedPageContextMenuGroupSelection",
                             "IsAllowedPageContextMenuUngroupSelection", "IsAllowedPageContextMenuSaveToMarkupLib"})
        EXPECT_EQ(CountOf(told.Names, name), 1) << name;
    EXPECT_EQ(CountOf(told.Names, "IsAllowedPageContextMenuAddPageAfter"), 0) << "unchanged";
    // An empty name is how a refresh of everything would be announced; the message lists the names
    // that did arrive.
    EXPECT_FALSE(told.Names.contains(QString())) << told.Names.join(u',').toStdString();
    vm->Dispose();
}

TEST(DocumentViewModel, TheSelectionMenuLoadsOnTheFirstSelectionAndStays)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    vm->Activate();
    EXPECT_FALSE(vm->IsSelectionMenuLoaded());
    rig.Canvas->SelectedAnnotations().Add(nullptr);
    // Loading waits for the first selection, so a document that is only read does not pay for the
    // menu.
    EXPECT_TRUE(vm->IsSelectionMenuLoaded());
    EXPECT_TRUE(vm->ContextMenuFlags().ApplyToPages);
    const auto snapshot = vm->GetSelectedElements();
    rig.Canvas->SelectedAnnotations().Clear();
    // Taken before Clear and still holding one element after it.
    EXPECT_EQ(snapshot.size(), 1) << "a copy, not the live selection";
    // Loaded is not the same as applicable: the menu stays loaded while its flags fall back with
    // the empty selection.
    EXPECT_TRUE(vm->IsSelectionMenuLoaded());
    EXPECT_FALSE(vm->ContextMenuFlags().ApplyToPages);
    vm->Dispose();
}

TEST(DocumentViewModel, ALinkDestinationModeGivesBackThePageAndTheTool)
{
    using Shared::Canvas::Model::UI::State::EditMode;
    using Shared::Canvas::Tools::Model::KvPdfToolType;
    DocumentViewRig rig;
    auto vm = rig.Make();
    rig.Display->SetActivePageNumber(4);
    // None without an earlier selection mode leaves page and tool alone.
    vm->SetEditMode(EditMode::None);
    EXPECT_EQ(rig.Display->ActivePageNumber(), 4);
    EXPECT_EQ(rig.Canvas->Tool, nullptr);

    using Shared::Canvas::Tools::Model::KvPdfTool;
    const auto pen = KvPdfTool::Create(
        KvPdfToolType::Pen1, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(2.0f),
        Shared::Types::Color::ColorComponents(0xFF000000u), {}, KvPdfTool::LineEndStyle::None,
        KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
        Shared::Types::Numerics::ProportionF(1.0f));
    // Written straight to the fake, as the tool the user held before the mode began.
    rig.Canvas->Tool = pen;
    // Entering the mode remembers page 4 and the pen, and then swaps the tool.
    vm->SetEditMode(EditMode::AreaSelection);
    ASSERT_NE(rig.Canvas->Tool, nullptr);
    EXPECT_EQ(rig.Canvas->Tool->Type(), KvPdfToolType::AreaSelection);
    // The user looks for the destination on another page; leaving the mode has to undo this move.
    rig.Display->SetActivePageNumber(8);
    vm->SetEditMode(EditMode::None);
    EXPECT_EQ(rig.Display->ActivePageNumber(), 4);
    // Compares pointers, so the very same tool object has to come back, not an equal one.
    EXPECT_EQ(rig.Canvas->Tool, pen);
    vm->Dispose();
}

// A named fixture of its own, because these tests need the sink that LoggerFixture attaches.
class DocumentViewModelLogging : public Shared::Diagnostics::Logging::Testing::LoggerFixture
{};

TEST_F(DocumentViewModelLogging, AFailingPasswordHandlerNeverLogsThePassword)
{
    auto sink = AttachSink();
    DocumentViewRig rig;
    auto vm = rig.Make();
    // Fails exactly while the password is being announced, the moment at which a log entry would
    // be most likely to carry the value.
    auto failing = vm->PropertyChanged.Subscribe([](const QString& name) {
        if (name == u"Password")
            throw std::runtime_error("handler failed");
    });
    EXPECT_NO_THROW(vm->SetPassword(QStringLiteral("hunter2-secret")));
    // Without an entry the loop below would pass without having checked anything.
    EXPECT_FALSE(sink->Entries.empty()) << "the failure itself is logged";
    for (const auto& entry : sink->Entries)
        EXPECT_FALSE(entry.Line().contains(QStringLiteral("hunter2-secret"))) << entry.Line().toStdString();
    // The password was taken and the command updated even though a handler failed.
    EXPECT_TRUE(vm->CommandUnlock.IsEnabled());
    // Disconnected first, so the throwing handler plays no part in Dispose.
    failing.Disconnect();
    vm->Dispose();
}

TEST(DocumentViewModel, UndoFailuresAreLoggedNotThrown)
{
    DocumentViewRig rig;
    rig.Doc->Undos = 1;
    auto vm = rig.Make();
    const auto testThread = std::this_thread::get_id();
    // Starts as the id of no thread, so the check below also fails when CanUndo is never
    // announced.
    std::thread::id notifiedOn;
    auto watching = vm->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == u"CanUndo")
            notifiedOn = std::this_thread::get_id();
    });
    WaitFor(vm->Undo());
    EXPECT_EQ(notifiedOn, testThread) << "the view hears of it on its own thread";
    // The counters go from one undo and no redo to none and one, and the redo turns them back. The
    // failing undo afterwards throws inside the document before they move.
    EXPECT_TRUE(vm->CanRedo());
    WaitFor(vm->Redo());
    EXPECT_TRUE(vm->CanUndo());
    rig.Doc->FailEdits = true;
    EXPECT_NO_THROW(WaitFor(vm->Undo()));
    vm->Dispose();
}

TEST(DocumentViewModel, UndoAndRedoRunInTheOrderAskedAndASaveCanWaitForThem)
{
    DocumentViewRig rig;
    rig.Doc->Undos = 2;
    std::promise<void> gate;
    // Shared, because std::function needs a callable that can be copied and each of the held steps
    // waits on the same gate.
    const std::shared_future<void> opened = gate.get_future().share();
    rig.Doc->BeforeEdit = [opened] { opened.wait(); };
    auto vm = rig.Make();
    auto first = vm->Undo();
    auto second = vm->Redo();
    auto third = vm->Undo();
    // Asked for after all three steps, so it has to cover the last one too and not just the one
    // running.
    auto waiting = vm->WaitForEditorSteps();
    EXPECT_FALSE(waiting.IsCompleted()) << "the steps are still held";
    // Opened before the first wait; the other way round, the test would wait for steps that it
    // holds itself.
    gate.set_value();
    WaitFor(std::move(waiting));
    // Two undos to start with: U leaves 1 and 1, R gives 2 and 0, U leaves 1 and 1 again. Steps
    // run in another order would show as another string.
    EXPECT_EQ(rig.Doc->Edits, "URU");
    WaitFor(std::move(first));
    WaitFor(std::move(second));
    WaitFor(std::move(third));
    vm->Dispose();
}

// A close asks whether to save only once the edits in flight have landed:
// an undo still running on the pool when Ctrl+Shift+W came is one of them.
TEST(DocumentViewModel, AnUndoOrRedoStillRunningHoldsBackACloseUntilItHasLanded)
{
    DocumentViewRig rig;
    rig.Doc->Undos = 1;
    std::promise<void> gate;
    const std::shared_future<void> opened = gate.get_future().share();
    rig.Doc->BeforeEdit = [opened] { opened.wait(); };
    auto vm = rig.Make();
    auto undoing = vm->Undo();
    auto redoing = vm->Redo();
    // One instance serves the whole process, so an edit left running by an earlier test would hold
    // this back as well. Asked after both steps were started, so both are counted.
    auto committed = Shared::Types::Async::EditsInFlight::Instance().WhenDone();
    EXPECT_FALSE(committed.IsCompleted()) << "the close would have asked before the undo and redo landed";
    gate.set_value();
    WaitFor(std::move(committed));
    // Read only after the wait has ended, when no editing thread appends to the string any more.
    EXPECT_EQ(rig.Doc->Edits, "UR") << "both landed before the close went on";
    WaitFor(std::move(undoing));
    WaitFor(std::move(redoing));
    vm->Dispose();
}

TEST(DocumentViewModel, OnlySupportedImagesAreKeptFromADrop)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    // A type in capitals is still a picture's.
    vm->DropFiles({QUrl::fromLocalFile("/tmp/a.PNG"), QUrl::fromLocalFile("/tmp/b.pdf"),
                   QUrl(QStringLiteral("https://example.invalid/c.jpg")), QUrl::fromLocalFile("/tmp/d.tif"),
                   QUrl::fromLocalFile("/tmp/e.png")});
    // The PDF is dropped for its type and the jpg for not being a local file. The rest keep the
    // order in which they were dropped.
    EXPECT_EQ(vm->DroppedImageFiles(), (QList<QUrl>{QUrl::fromLocalFile("/tmp/a.PNG"), QUrl::fromLocalFile("/tmp/d.tif"),
                                                    QUrl::fromLocalFile("/tmp/e.png")}));
    vm->Dispose();
}

TEST(DocumentViewModel, CommandsWithoutTheirActionsAreThereButDisabled)
{
    DocumentViewRig rig;
    auto vm = rig.Make();
    // Adding or removing a pending command means changing this number as well, so that a name lost
    // by accident is noticed.
    EXPECT_EQ(DocumentViewModel::PendingCommandNames().size(), 43);
    for (const auto& name : DocumentViewModel::PendingCommandNames()) {
        // The selection modes need nothing but the canvas.
        const bool always = name == u"FreeformSelectionModeCommand" || name == u"VertexSelectionModeCommand";
        // Asked through the interface, as a bound button would, with an empty argument. The two
        // selection modes must be enabled and each other command disabled, so the comparison
        // checks both directions.
        EXPECT_EQ(static_cast<Shared::Foundation::ICommand&>(vm->PendingCommand(name)).CanExecute(QVariant()), always)
            << name.toStdString();
    }
    vm->Dispose();
}

} // namespace

} // namespace document_view_model_test
} // namespace Kestrova::Views::Parts::Document::Testing
