// The whole application over a three-page PDF, met as a user does through
// the window's toolbar: the favourites show, "+" opens the catalogue, a
// search and a double tap add the rectangle, which draws on page 1; the
// highlighter draws ink with the pen; the grip docks the bar at the top,
// where the next start finds it; the saved file holds both marks.
#include "ToolbarRoadFixture.h"

#include "Kv.App/Controls/Toolbar/ToolbarScrollChevron.h"
#include "KvTesting/Artifacts.h"

#include <QProcess>
#include <QTabletEvent>
#include <QTimer>

namespace Kestrova::App {
namespace toolbar_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using ToolbarDockState = Enumerations::ToolbarDockState;

class ToolbarRoad : public whole_app_road::ToolbarWholeAppRoad
{
protected:
    void SetUp() override
    {
        ToolbarWholeAppRoad::SetUp();
        Write(DocumentPath(), kit_test::text_pdf(3));
    }

    QQuickItem* Grip() const
    {
        auto* strip = Strip();
        return strip ? Shown(strip, QStringLiteral("PART_DragGrid")) : nullptr;
    }
    ToolbarDockState DockState() const
    {
        return app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->ToolbarDockState();
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000))
            return {};
        return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
    }

};

TEST_F(ToolbarRoad, FavouritesAddTheRectangleDrawHighlightDockTheBarAndSave)
{
    using Shared::Document::Annotations::AnnotationType;
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    EXPECT_EQ(Workspace().ActiveDocumentPageCount(), 3);

    // The bar shows the favourites, and the window starts on Pan.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Strip() != nullptr && !Slots(KvPdfToolType::Pan).isEmpty(); }, 10000));
    ASSERT_TRUE(CurrentTool());
    EXPECT_EQ(CurrentTool()->Type(), KvPdfToolType::Pan);
    ASSERT_FALSE(Slots(KvPdfToolType::HighlightPen).isEmpty()) << "the highlighter is a favourite";
    EXPECT_TRUE(Slots(KvPdfToolType::ShapeRectangle).isEmpty()) << "the rectangle is not yet";

    // "+" opens the catalogue; a search and a double tap add the rectangle.
    ASSERT_NO_FATAL_FAILURE(Click(AddButton()));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("addToolPanel")) != nullptr; }, 5000));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("addToolSearchBox"))));
    Type(QStringLiteral("rect"));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return CatalogueEntry(KvPdfToolType::ShapeRectangle) != nullptr; }, 5000));
    EXPECT_EQ(Shown(Content(), QStringLiteral("NewToolFlipView")), nullptr) << "a search hides the group pages";
    Shot(QStringLiteral("toolbar-add-panel.png"));
    DoubleClick(CatalogueEntry(KvPdfToolType::ShapeRectangle));
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [this] { return !Slots(KvPdfToolType::ShapeRectangle).isEmpty() && CurrentTool()->Type() == KvPdfToolType::ShapeRectangle; },
        5000))
        << "the rectangle is a favourite and current";
    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    QuickWindow::ProcessEvents();
    if (Shown(Content(), QStringLiteral("addToolPanel"))) {
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("addToolCloseButton"))));
    }
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("addToolPanel")) == nullptr; }, 5000));

    // A drag on page 1 draws one rectangle; Ctrl+Z and Ctrl+Y.
    Drag(WindowAt(150, 400), WindowAt(320, 520));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Count(AnnotationType::Rectangle) == 1; }, 10000));
    QTest::keyClick(app->MainWindow(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Count(AnnotationType::Rectangle) == 0; }, 10000)) << "Ctrl+Z";
    QTest::keyClick(app->MainWindow(), Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Count(AnnotationType::Rectangle) == 1; }, 10000)) << "Ctrl+Y";

    // The highlighter, clicked on the bar, draws ink with the pen.
    ASSERT_NO_FATAL_FAILURE(Click(Slots(KvPdfToolType::HighlightPen).first()));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return CurrentTool()->Type() == KvPdfToolType::HighlightPen; }, 5000));
    Tablet(QEvent::TabletPress, WindowAt(150, 250), 0.4);
    for (int i = 1; i <= 40; ++i)
        Tablet(QEvent::TabletMove, WindowAt(150 + 5 * i, 250 + 10 * std::sin(i / 6.0)), 0.4 + 0.01 * i);
    Tablet(QEvent::TabletRelease, WindowAt(350, 250), 0.0);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Count(AnnotationType::Path) == 1; }, 10000)) << "the highlight";

    // The grip, dragged onto the docked-top target, docks the bar there.
    auto* grip = Grip();
    ASSERT_NE(grip, nullptr);
    auto* target = FindItem(Content(), QStringLiteral("_DockedTopToolbarDropTarget"));
    ASSERT_NE(target, nullptr);
    const QPointF from = grip->mapToScene(QPointF(grip->width() / 2, grip->height() / 2));
    const QPointF to = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    bool sawDragging = false;
    // The grip's drag runs until the button comes up: the moves arrive
    // while it runs.
    QTimer::singleShot(0, app->MainWindow(), [&] {
        sawDragging = app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->IsToolbarDragging();
        for (int i = 1; i <= 16; ++i)
            Mouse(QEvent::MouseMove, from + (to - from) * i / 16);
        Mouse(QEvent::MouseButtonRelease, to);
    });
    Mouse(QEvent::MouseButtonPress, from);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(sawDragging);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return DockState() == ToolbarDockState::DockedTop; }, 5000));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("_horizontalToolbar")) != nullptr; }, 5000))
        << "docked at the top, the bar is horizontal";

    // Ctrl+S saves; the file holds the rectangle and the ink.
    const QByteArray before = Bytes(DocumentPath());
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 10000)) << "Ctrl+S";
    QuickWindow::WaitUntil([] { return false; }, 500);
    Shot(QStringLiteral("toolbar-road.png"));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(DocumentPath(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("toolbar-road.pdf")));
    const QString objects = Run(QStringLiteral("mutool"), {QStringLiteral("show"), DocumentPath(), QStringLiteral("grep")});
    EXPECT_TRUE(objects.contains(QLatin1String("/Subtype/Square"))) << objects.left(2000).toStdString();
    EXPECT_TRUE(objects.contains(QLatin1String("/Subtype/Ink")));

    // The next start finds the bar docked at the top.
    Stop();
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 10000));
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("_horizontalToolbar")) != nullptr; }, 10000));
    EXPECT_EQ(DockState(), ToolbarDockState::DockedTop);
}

} // namespace
} // namespace toolbar_road_test
} // namespace Kestrova::App
