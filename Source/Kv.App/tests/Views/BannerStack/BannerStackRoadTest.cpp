// The whole application over a PDF, as a user meets the window's banners:
// a drawn rectangle copied with Ctrl+C shows the copy banner, and Ctrl+S
// shows the saving banner and then the saved one.
#include "Views/Toolbar/ToolbarRoadFixture.h"

#include "Kv.App/Services/Contracts/BannerStackKeys.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Views/BannerStack/SimpleBannerView.h"
#include "Kv.App/Views/BannerStack/SimpleBannerViewModel.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"

#include <QFile>

namespace Kestrova::App {
namespace banner_stack_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfToolType;

// Adds look-ups for banners and rectangles to the whole-application fixture. They read the live
// state afresh on each call, so they can serve as conditions inside WaitUntil.
class BannerStackRoad : public whole_app_road::ToolbarWholeAppRoad
{
protected:
    std::shared_ptr<Services::IUIBannerStackService> Banners() const
    {
        // Needs the main window's scope, so the application must have been started before any
        // banner look-up.
        return app->MainWindowScope()->Resolve<Services::IUIBannerStackService>();
    }
    QString TextOf(const QString& key) const
    {
        // A key that is not in the stack and a banner that is not a simple one both give an empty
        // text, which the callers treat as nothing said yet.
        for (const auto& banner : Banners()->AvailableBanners())
            if (banner->BannerKey() == key)
                if (auto simple = std::dynamic_pointer_cast<Views::BannerStack::SimpleBannerView>(banner))
                    return simple->Model()->Text();
        return {};
    }
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> Rectangle() const
    {
        auto doc = Workspace().ActiveContextDoc();
        // Without an open document the answer is null, so a wait can call this early and simply
        // try again.
        if (!doc || !doc->Document())
            return nullptr;
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations())
            if (annotation && annotation->Type() == Shared::Document::Annotations::AnnotationType::Rectangle)
                return annotation;
        return nullptr;
    }
    int Rectangles() const
    {
        auto doc = Workspace().ActiveContextDoc();
        int count = 0;
        if (doc && doc->Document()) {
            // The comparison adds 1 or 0 for each annotation; null entries and other kinds add 0.
            for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations())
                count += annotation && annotation->Type() == Shared::Document::Annotations::AnnotationType::Rectangle;
        }
        return count;
    }
    // A rectangle from the catalogue, drawn on page 1.
    void DrawARectangle()
    {
        // A fatal assertion leaves only the function it stands in, so this helper wraps its own
        // call and the tests wrap their calls to the helper in the same way.
        ASSERT_NO_FATAL_FAILURE(AddTool(KvPdfToolType::ShapeRectangle, QStringLiteral("rect")));
        Drag(WindowAt(150, 400), WindowAt(320, 520));
        // The new tool's style panel may still be open: that first press
        // only closes it.
        if (!QuickWindow::WaitUntil([this] { return Rectangle() != nullptr; }, 2000))
            Drag(WindowAt(150, 400), WindowAt(320, 520));
        // Covers both cases: after a first drag that worked it returns at once, after the second
        // it gives the document time to take the rectangle in.
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Rectangle() != nullptr; }, 10000));
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives an empty array, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(BannerStackRoad, CtrlCShowsTheCopyBannerThenCtrlVPastesAndDeleteRemoves)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // The tool strip is built after the document opens, so the tests wait for its Pan slot before
    // they touch any tool.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Strip() != nullptr && Slot(KvPdfToolType::Pan); }, 10000));
    ASSERT_NO_FATAL_FAILURE(DrawARectangle());

    // A tap of the hand selects it; Ctrl+C copies it with a word on screen.
    ASSERT_NO_FATAL_FAILURE(Click(Slot(KvPdfToolType::Pan)));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return CurrentTool()->Type() == KvPdfToolType::Pan; }, 5000));
    // Asks the canvas model itself, so the count is the application's own selection and not what
    // the screen seems to show.
    const auto selected = [this] {
        return app->MainWindowScope()->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>()->SelectedAnnotations().Count();
    };
    // The middle of the rectangle drawn from (150, 400) to (320, 520): (150 + 320) / 2 = 235 and
    // (400 + 520) / 2 = 460.
    Mouse(QEvent::MouseButtonPress, WindowAt(235, 460));
    Mouse(QEvent::MouseButtonRelease, WindowAt(235, 460));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return selected() == 1; }, 10000)) << "the tap selects the rectangle";

    QTest::keyClick(app->MainWindow(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [this] { return TextOf(QStringLiteral("Clipboard")) == QStringLiteral("Copied to the clipboard"); }, 10000))
        << "Ctrl+C shows the copy banner";
    // The text above was read from the banner's model; this looks for the item in the window, so a
    // banner that is never drawn fails here.
    ASSERT_NE(Shown(Content(), QStringLiteral("Banner_Clipboard")), nullptr) << "on screen";
    Shot(QStringLiteral("banner-stack-copy.png"));

    // Ctrl+V puts a copy on the page; Delete takes the selection away.
    QTest::keyClick(app->MainWindow(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Rectangles() == 2; }, 10000)) << "Ctrl+V pastes";
    // Delete acts on the selection, so the test waits until the paste has left something selected.
    // Otherwise the key could arrive with nothing to remove.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return selected() >= 1; }, 10000));
    QTest::keyClick(app->MainWindow(), Qt::Key_Delete);
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Rectangles() == 1; }, 10000)) << "Delete removes the selection";
}

TEST_F(BannerStackRoad, CtrlSShowsTheSavingBannerThenTheSavedOne)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Strip() != nullptr && Slot(KvPdfToolType::Pan); }, 10000));

    ASSERT_NO_FATAL_FAILURE(DrawARectangle());

    // What the save banner said, in turn.
    QStringList saveTexts;
    auto poll = [&] {
        const QString text = TextOf(Services::BannerStackKeys::DocumentSave);
        // Keeps changes only: polls that read Saving, Saving, nothing, Saved leave the two entries
        // Saving and Saved. An empty reading is skipped, so a moment without a banner adds no
        // entry.
        if (!text.isEmpty() && (saveTexts.isEmpty() || saveTexts.back() != text))
            saveTexts << text;
    };

    // Ctrl+S at once: the save waits for the rectangle still being added.
    const QByteArray before = Bytes(DocumentPath());
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        // Polled on each pass of the wait, since the saving text may be replaced quickly and can
        // only be recorded while it stands.
        poll();
        // Both conditions count: changed bytes alone could be a write still under way, and the
        // text alone would not prove that the file changed.
        return Bytes(DocumentPath()) != before && saveTexts.contains(QStringLiteral("Saved"));
    }, 10000)) << "Ctrl+S: " << saveTexts.join(u',').toStdString();
    // The list cannot be empty here, as the wait above ended with Saved in it.
    EXPECT_EQ(saveTexts.front(), QStringLiteral("Saving")) << "the saving banner comes first";
    ASSERT_NE(Shown(Content(), QStringLiteral("Banner_DocumentSave")), nullptr) << "on screen";

    Shot(QStringLiteral("banner-stack-road.png"));
}

} // namespace
} // namespace banner_stack_road_test
} // namespace Kestrova::App
