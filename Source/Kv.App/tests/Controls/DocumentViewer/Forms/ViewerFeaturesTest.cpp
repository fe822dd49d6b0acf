// The viewer's smaller features over a real viewer: bookmarks by double
// tap, the recording icon, the return to pan and the usage counts.
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "FormsTestSupport.h"

#include "Services/SoundServiceFakes.h"

#include "Kv.App/Controls/DocumentViewer/Features/AudioRecordingUIFeature.h"
#include "Kv.App/Controls/DocumentViewer/Features/BookmarksFeature.h"
#include "Kv.App/Controls/DocumentViewer/Features/CanvasAnalyticsFeature.h"
#include "Kv.App/Controls/DocumentViewer/Features/ToolSwitchingFeature.h"
#include "Kv.App/Controls/DocumentViewer/Views/ImagePlaceholder/ImagePlaceholderView.h"

#include "Kv.Shared.Canvas/Services/Image/ImageService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/IAppRecordingState.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <QTemporaryDir>

#include <cmath>

namespace viewer_features_test {

using namespace Kestrova::Controls::DocumentViewerFeatures;
using namespace Kestrova::Controls::FormsTesting;
using Kestrova::Services::Tools::DefaultTools;
using Kestrova::Shared::Canvas::Tools::Model::KvPdfTool;
using Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType;

// Only the audio flag does anything; the recording state is a fixed default.
class Recording final : public Kestrova::AppData::UI::IAppRecordingState, public Kestrova::Shared::Foundation::NotifyBase2
{
public:
    Kestrova::Enumerations::RecordingState RecordingState() const override { return {}; }
    bool IsDocumentAudioInRecording() const override { return _on; }
    void SetRecordingState(Kestrova::Enumerations::RecordingState) override {}
    void SetIsAudioRecording(bool value) override
    {
        // The flag is set before the event, so a listener reads the new value. The event is raised
        // even for an unchanged value, which lets a test start recording twice in a row.
        _on = value;
        PropertyChanged.Raise(QStringLiteral("IsDocumentAudioInRecording"));
    }

private:
    bool _on = false;
};

// Keeps the page reports and ignores the other events it overrides.
class PageCounts final : public Kestrova::Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(Kestrova::Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    void TrackPageAnnotationCountEvent(const QString& documentId, std::int32_t count) override
    {
        reports.emplace_back(documentId, count);
    }
    std::vector<std::pair<QString, std::int32_t>> reports;
};

// Adds up the uses of all types in one number, so a test cannot tell from it which type was
// counted.
class UseCounts final : public Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
    void IncrementUseCountByType(Kestrova::Shared::Canvas::Model::Services::Settings::CampaignUseCountType) override
    {
        ++increments;
    }
    int increments = 0;
};

class ViewerFeaturesTest : public FormViewerFixture
{
protected:
    // The first default tool of the type, or null. Tests that need a certain lock state duplicate
    // it.
    std::shared_ptr<KvPdfTool> Tool(KvPdfToolType type)
    {
        for (const auto& tool : DefaultTools::AllTools())
            if (tool->Type() == type)
                return tool;
        return nullptr;
    }

    // Declared before the settings, which are built from its path, and so removed after them.
    QTemporaryDir folder;
    std::shared_ptr<Kestrova::AppData::Settings::AppSettings> settings =
        std::make_shared<Kestrova::AppData::Settings::AppSettings>(folder.path(), folder.path());
    std::shared_ptr<Kestrova::Services::Tools::ToolsState> tools = std::make_shared<Kestrova::Services::Tools::ToolsState>(settings);
};

TEST_F(ViewerFeaturesTest, AfterAnOperationTheToolGoesToPanOrTheRectangleByKindLockAndWhetherItIsFixed)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    ToolSwitchingFeature feature(services.ModelUI, tools, dispatcher);
    feature.AttachViewer(viewer.get());
    // Looks among the tools state's static tools, whose objects the feature is expected to switch
    // to; tools from Tool() would not compare equal.
    const auto fixed = [&](KvPdfToolType type) {
        for (const auto& t : tools->StaticTools())
            if (t->Type() == type)
                return t;
        // Spelled out because the returns of a lambda must agree in type; a bare nullptr would not
        // compile.
        return std::shared_ptr<KvPdfTool>();
    };
    // The tool in use and its lock, whether to take the static object itself, and the type
    // expected after an operation.
    struct Case
    {
        KvPdfToolType type;
        bool locked;
        bool isStatic;
        KvPdfToolType after;
    };
    // An unlocked tool gives way to pan and a locked pen stays. The lock does not hold an image
    // insert, which goes to the rectangle, or a snapshot, which goes to pan. The static pan and
    // rectangle stay although they are not locked.
    const std::vector<Case> cases = {
        {KvPdfToolType::Pen1, false, false, KvPdfToolType::Pan},
        {KvPdfToolType::Pen1, true, false, KvPdfToolType::Pen1},
        {KvPdfToolType::ImageInsertFromFile, false, false, KvPdfToolType::Pan},
        {KvPdfToolType::ImageInsertFromFile, true, false, KvPdfToolType::RectangleSelect},
        {KvPdfToolType::ImageInsertFromCamera, true, false, KvPdfToolType::RectangleSelect},
        {KvPdfToolType::Snapshot, true, false, KvPdfToolType::Pan},
        {KvPdfToolType::Pan, false, true, KvPdfToolType::Pan},
        {KvPdfToolType::RectangleSelect, false, true, KvPdfToolType::RectangleSelect},
    };
    for (const auto& c : cases) {
        // Type and lock in one number: a locked tool of type 3 would read 31.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + (c.locked ? 1 : 0));
        std::shared_ptr<KvPdfTool> tool = c.isStatic ? fixed(c.type) : Tool(c.type);
        ASSERT_TRUE(tool);
        // A copy with its own lock. A static tool is not copied, because the check below compares
        // objects.
        if (!c.isStatic)
            tool = tool->Duplicate(c.locked);
        services.ModelUI->SetCurrentTool(tool);
        // No drawing takes place; the event alone stands for the finished operation. The feature
        // works with the dispatcher, so the queue is run before the tool is read.
        viewer->InputOperationCompleted.Raise();
        QuickWindow::ProcessEvents();
        ASSERT_TRUE(services.ModelUI->CurrentTool());
        EXPECT_EQ(services.ModelUI->CurrentTool()->Type(), c.after);
        // A fixed tool or a locked one that stays is the same object.
        if (c.after == c.type)
            EXPECT_EQ(services.ModelUI->CurrentTool(), tool);
        else
            EXPECT_EQ(services.ModelUI->CurrentTool(), fixed(c.after));
    }
    feature.DetachViewer();
    // The first case again: attached, this unlocked pen would have become pan.
    services.ModelUI->SetCurrentTool(Tool(KvPdfToolType::Pen1)->Duplicate(false));
    viewer->InputOperationCompleted.Raise();
    QuickWindow::ProcessEvents();
    EXPECT_EQ(services.ModelUI->CurrentTool()->Type(), KvPdfToolType::Pen1) << "detached, nothing switches";
}

// A new link's drag ends when its panel closes for a pick on the page: the
// pick's tool stays, or the pick would pan.
TEST_F(ViewerFeaturesTest, APickOfAPageOrAnAreaKeepsItsToolWhenTheOperationBeforeItEnds)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    ToolSwitchingFeature feature(services.ModelUI, tools, dispatcher);
    feature.AttachViewer(viewer.get());
    for (const auto type : {KvPdfToolType::AreaSelection, KvPdfToolType::PageSelection}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Built directly, so it is neither a static tool nor a copy of a default one, and the
        // feature can know it by its type alone.
        const auto pick = KvPdfTool::Create(type, Kestrova::Shared::Types::Numerics::ProportionF(1.0f),
                                            Kestrova::Shared::Types::Numerics::UFloat(1.0f),
                                            Kestrova::Shared::Types::Color::ColorComponents(0xFF000000u), {},
                                            KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                                            KvPdfTool::LinePatterns::None, Kestrova::Shared::Types::Color::ColorComponents(0u),
                                            Kestrova::Shared::Types::Numerics::ProportionF(1.0f));
        // A locked tool might stay for its lock, as the pen does, and the test would then prove
        // nothing about picks.
        ASSERT_FALSE(pick->IsToolLocked());
        services.ModelUI->SetCurrentTool(pick);
        viewer->InputOperationCompleted.Raise();
        QuickWindow::ProcessEvents();
        EXPECT_EQ(services.ModelUI->CurrentTool(), pick);
    }
    feature.DetachViewer();
}

TEST_F(ViewerFeaturesTest, OnlyTheBookmarkDoubleTapActionAsksForTheBookmarkTool)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    auto factory = std::make_shared<Viewer::Testing::FakeHandlerFactory>();
    BookmarksFeature feature(tools, factory);
    // Without a delay the answer to a double tap can come within the single run of events below.
    feature.SetDelay(std::chrono::milliseconds(0));
    feature.AttachViewer(viewer.get());
    using Viewer::DoubleTapAction;
    for (const auto action : {DoubleTapAction::None, DoubleTapAction::Zoom, DoubleTapAction::Menu, DoubleTapAction::Bookmark}) {
        // A fresh record for each action, so a handled mark could not carry over to the next.
        Viewer::UnresolvedDoubleTapEventArgs args(action, nullptr);
        viewer->UnresolvedDoubleTapAction.Raise(args);
        QuickWindow::ProcessEvents();
        // The fake factory's handler is no bookmark tool: never handled.
        EXPECT_FALSE(args.Handled());
    }
    // Four actions, one handler: the other three must not even ask the factory.
    ASSERT_EQ(factory->Created.size(), 1u);
    EXPECT_EQ(factory->Created.front()->Type(), KvPdfToolType::Bookmark);
}

TEST_F(ViewerFeaturesTest, RecordingTwiceShowsOneIconAtTheLatestPlaceTurnedWithThePage)
{
    // Without rotation a missing page turn would go unnoticed, so a quarter turn is tried as well.
    for (const int rotate : {0, 90}) {
        SCOPED_TRACE(rotate);
        // On the second round the old viewer has to go before OpenForm replaces the document and
        // the root item under it.
        viewer.reset();
        ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf(rotate)));
        auto recording = std::make_shared<Recording>();
        auto sound = std::make_shared<Kestrova::Sound::Testing::FakeSoundService>();
        AudioRecordingUIFeature feature(recording, sound);
        feature.AttachViewer(viewer.get());
        // Attaching the same viewer twice must not leave two icons behind.
        feature.AttachViewer(viewer.get());
        // Set before the flag, as raising the flag is what makes the feature place its icon.
        sound->preview = Kestrova::Services::AudioPreviewIconData({}, {100, 200}, 1);
        recording->SetIsAudioRecording(true);
        sound->preview = Kestrova::Services::AudioPreviewIconData({}, {300, 400}, 1);
        recording->SetIsAudioRecording(true);
        QuickWindow::ProcessEvents();
        auto* overlay = viewer->GetPage(1)->Overlay();
        // Counted by name, since the overlay may hold other items too.
        int icons = 0;
        for (auto* child : overlay->childItems())
            icons += child->objectName() == QStringLiteral("AudioRecordingPreviewIcon") ? 1 : 0;
        EXPECT_EQ(icons, 1);
        auto* icon = feature.PreviewInputElement();
        ASSERT_NE(icon, nullptr);
        // The second place, so the new start replaced the first icon or moved it.
        EXPECT_EQ(icon->position(), QPointF(300, 400));
        const auto m = Viewer::AffineTransform2D::Of(icon)->Matrix();
        // A vertical flip, then the page's turn.
        const double a = rotate * 0.017453292519943295;
        // The flip (1, 0, 0, -1) times the turn (cos, sin, -sin, cos) gives (cos, sin, sin, -cos).
        // Unrotated that is (1, 0, 0, -1), and at 90 degrees (0, 1, 1, 0).
        EXPECT_NEAR(m.M11(), std::cos(a), 1e-9);
        EXPECT_NEAR(m.M12(), std::sin(a), 1e-9);
        EXPECT_NEAR(m.M21(), std::sin(a), 1e-9);
        EXPECT_NEAR(m.M22(), -std::cos(a), 1e-9);
        Shot(QStringLiteral("recording-icon-%1.png").arg(rotate));
        recording->SetIsAudioRecording(false);
        // Stopping takes the icon away at once, without a run of events.
        EXPECT_EQ(feature.PreviewInputElement(), nullptr);
    }
}

TEST_F(ViewerFeaturesTest, EachPageIsCountedOnceAndEachOperationCountsTheToolsUse)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf()));
    auto campaign = std::make_shared<PageCounts>();
    auto counts = std::make_shared<UseCounts>();
    CanvasAnalyticsFeature feature(services.ModelUI, campaign, counts);
    feature.AttachViewer(viewer.get());
    const auto page = Page();
    // The count is compared below, so the page's annotations have to be available before the
    // feature is told of the page.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return page->IsFastSearchAnnotationsAvailable(); }, 5000));
    // Told twice, by a direct call and by the event, yet one report must come of it.
    feature.ViewerOnPageStateChanged(page);
    viewer->PageStateChanged.Raise(page, Viewer::PageRenderMode::Visible);
    ASSERT_EQ(campaign->reports.size(), 1u);
    EXPECT_EQ(campaign->reports.front().second, page->GetAnnotationCount());
    // Detached and attached again, the page is reported anew.
    feature.DetachViewer();
    // What was already reported is forgotten between detaching and attaching, so the total goes
    // from 1 to 2.
    feature.AttachViewer(viewer.get());
    viewer->PageStateChanged.Raise(page, Viewer::PageRenderMode::Visible);
    EXPECT_EQ(campaign->reports.size(), 2u);

    services.ModelUI->SetCurrentTool(Tool(KvPdfToolType::Pen1));
    viewer->InputOperationCompleted.Raise();
    // One operation may count under several types and the fake adds them up, so the test asks for
    // at least one.
    EXPECT_GE(counts->increments, 1);
}

TEST_F(ViewerFeaturesTest, ThePlaceholderIsFlippedAndTurnedWithItsPageAndShowsTheBareProgress)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf(90)));
    const QString picture = QString::fromStdString(scratch.file("picture.png").string());
    // 400 pixels wide, four times the width of the place it will get, so that reading it smaller
    // shows.
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    Kestrova::Controls::ImagePlaceholderView view;
    auto first = std::make_shared<Kestrova::Shared::Canvas::Services::Image::ImageService>();
    auto second = std::make_shared<Kestrova::Shared::Canvas::Services::Image::ImageService>();
    // Two corners and not a corner and a size: 200 - 100 = 100 wide and 150 - 100 = 50 high, as
    // the container is checked for.
    const Kestrova::Shared::Types::Geometry::Rectangle2D bounds(100, 100, 200, 150);
    view.SetImagePreview(Viewer::ImagePreview{Page(), bounds, QUrl::fromLocalFile(picture), first});
    EXPECT_EQ(view.Container()->width(), 100);
    EXPECT_EQ(view.Container()->height(), 50);
    // Read at no more than twice the place it takes.
    ASSERT_FALSE(view.Picture().isNull());
    // Twice the container's 100, where the file itself has 400.
    EXPECT_LE(view.Picture().width(), 200);
    // Flipped (a mirror) and turned a quarter, about the centre.
    const auto m = Viewer::AffineTransform2D::Of(view.Container())->Matrix();
    // A determinant of -1 means mirrored without a change of scale; a turn alone would give 1.
    EXPECT_NEAR(m.M11() * m.M22() - m.M12() * m.M21(), -1, 1e-9);
    EXPECT_NEAR(m.M11(), 0, 1e-9);
    // The centre (50, 25) has to map to itself. With M11 = 0 and M21 = 1, for example, x is 25 +
    // M31, so M31 must be 25.
    EXPECT_NEAR(50 * m.M11() + 25 * m.M21() + m.M31(), 50, 1e-9);
    EXPECT_NEAR(50 * m.M12() + 25 * m.M22() + m.M32(), 25, 1e-9);

    view.SetCompressProgress(37);
    // The number alone, without a percent sign.
    EXPECT_EQ(view.ProgressText(), QStringLiteral("37"));
    // A second record: only its service is followed.
    view.Display(Viewer::ImagePreview{Page(), bounds, QUrl::fromLocalFile(picture), second});
    // A marker: had the view still listened to the first service, its event would have replaced
    // the 37 with that service's own progress.
    view.SetCompressProgress(37);
    first->PropertyChanged.Raise(QStringLiteral("CompressProgressPercent"));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view.ProgressText(), QStringLiteral("37")) << "the first service is no longer heard";
    second->PropertyChanged.Raise(QStringLiteral("CompressProgressPercent"));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view.CompressProgress(), second->CompressProgressPercent());
    view.Dispose();

    // A file that is no picture shows none and does not fail.
    kit_test::write_file(scratch.file("broken.png"), "not a picture");
    view.SetImageSource(QUrl::fromLocalFile(QString::fromStdString(scratch.file("broken.png").string())));
    EXPECT_TRUE(view.Picture().isNull());
}

// The viewer set the placeholder's parts itself and never handed it the
// record, so on a turned page the placeholder was never turned with it.
TEST_F(ViewerFeaturesTest, TheViewerHandsThePlaceholderItsRecordSoItTurnsWithThePage)
{
    ASSERT_NO_FATAL_FAILURE(OpenForm(FormPdf(90)));
    // Makes the type known to QML; the import in the component below depends on it.
    Kestrova::Controls::ImagePlaceholderView::Register();
    QQmlComponent component(&engine);
    component.setData("import Kestrova.Controls\nImagePlaceholderView {}\n", QUrl());
    // Inline source compiles at once, so a mistake in it shows here with its message and not later
    // as a missing child.
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    viewer->SetImagePlaceholderViewTemplate(&component);
    auto* overlay = viewer->GetPage(1)->Overlay();
    // The overlay may already hold items, so the test compares counts and does not expect zero.
    const auto before = overlay->childItems().size();
    auto images = std::make_shared<Kestrova::Shared::Canvas::Services::Image::ImageService>();
    const Kestrova::Shared::Types::Geometry::Rectangle2D bounds(100, 100, 200, 150);
    // An empty address is enough: size and turn come from the bounds and the page, not from a
    // picture.
    viewer->SetImagePreview(Viewer::ImagePreview{Page(), bounds, QUrl(), images});
    ASSERT_EQ(overlay->childItems().size(), before + 1);
    // A new child is added at the end, so the last one is the placeholder just made.
    auto* view = qobject_cast<Kestrova::Controls::ImagePlaceholderView*>(overlay->childItems().back());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Container()->width(), 100);
    EXPECT_EQ(view->Container()->height(), 50);
    const auto* turn = Viewer::AffineTransform2D::Of(view->Container());
    // The viewer has to have passed on the whole record for the container to get a transform.
    ASSERT_NE(turn, nullptr);
    const auto m = turn->Matrix();
    EXPECT_NEAR(m.M11() * m.M22() - m.M12() * m.M21(), -1, 1e-9) << "flipped";
    EXPECT_NEAR(m.M11(), 0, 1e-9) << "turned a quarter";
    // It follows the record's own service.
    view->SetCompressProgress(37);
    images->PropertyChanged.Raise(QStringLiteral("CompressProgressPercent"));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return view->CompressProgress() == images->CompressProgressPercent(); }, 5000));
    // Clearing the preview removes the item from the overlay, so the view pointer must not be used
    // after this.
    viewer->SetImagePreview(std::nullopt);
    EXPECT_EQ(overlay->childItems().size(), before);
    // The component is a local of this test and the viewer outlives it, so the viewer has to let
    // go of it first.
    viewer->SetImagePlaceholderViewTemplate(nullptr);
}

} // namespace viewer_features_test
