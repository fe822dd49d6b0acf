// The whole application met as a pen-first user meets it: the pen taken
// from the catalogue's Add button keeps drawing stroke after stroke, and the
// tip shown for a tool picked again after it went back to Pan lets the next
// stroke through.
#include "ToolbarRoadFixture.h"

#include "Kv.App/Views/Toolbar/ToolbarViewModel.h"

#include <QProcess>

namespace Kestrova::App {
namespace pen_first_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Annotations::AnnotationType;

class PenFirstRoad : public whole_app_road::ToolbarWholeAppRoad
{
protected:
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

    // The first shown catalogue entry of that kind, on the pages or in the
    // results.
    QQuickItem* ShownEntry(KvPdfToolType type) const
    {
        QQuickItem* found = nullptr;
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
            if (found || !at->isVisible())
                return;
            if (at->objectName() == QLatin1String("catalogueEntry") &&
                at->property("toolType").value<KvPdfToolType>() == type) {
                // A page's entry may lie outside the page shown.
                const QRectF shown = at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
                if (QRectF(QPointF(0, 0), app->MainWindow()->size()).contains(shown.center())) {
                    found = at;
                    return;
                }
            }
            for (auto* child : at->childItems())
                visit(child);
        };
        visit(Content());
        return found;
    }

    // "+", then the pen's own Add button on the Draw page, as a user adds it;
    // the options that open with it are closed again.
    void AddThePenFromTheCatalogue()
    {
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return AddButton() != nullptr; }, 10000));
        ASSERT_NO_FATAL_FAILURE(Click(AddButton()));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return ShownEntry(KvPdfToolType::Pen1) != nullptr; }, 5000))
            << "the Draw page shows the pen";
        QQuickItem* add = Shown(ShownEntry(KvPdfToolType::Pen1), QStringLiteral("catalogueAddButton"));
        ASSERT_NO_FATAL_FAILURE(Click(add));
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [this] { return !Slots(KvPdfToolType::Pen1).isEmpty() && CurrentTool()->Type() == KvPdfToolType::Pen1; },
            5000))
            << "the pen is a favourite and current";
        QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
        QuickWindow::ProcessEvents();
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !Toolbar().IsFlyoutOpen(); }, 5000));
    }

    // A quick stroke of the mouse across page 1 at that height (PDF points).
    void Stroke(double y)
    {
        Mouse(QEvent::MouseButtonPress, WindowAt(150, y));
        for (int i = 1; i <= 30; ++i)
            Mouse(QEvent::MouseMove, WindowAt(150 + 7 * i, y + 12 * std::sin(i / 4.0)));
        Mouse(QEvent::MouseButtonRelease, WindowAt(360, y));
        QuickWindow::ProcessEvents();
    }

    Views::Toolbar::ToolbarViewModel& Toolbar() const
    {
        return *app->MainWindowScope()->Resolve<Views::Toolbar::ToolbarViewModel>();
    }
};

TEST_F(PenFirstRoad, APenFromTheCatalogueKeepsDrawingAndSavesEveryStroke)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    ASSERT_NO_FATAL_FAILURE(AddThePenFromTheCatalogue());
    EXPECT_TRUE(CurrentTool()->IsToolLocked()) << "a pen from the catalogue is kept after each use";

    for (int stroke = 1; stroke <= 3; ++stroke) {
        SCOPED_TRACE(stroke);
        Stroke(650 - 120 * stroke);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Count(AnnotationType::Path) == stroke; }, 10000))
            << Count(AnnotationType::Path);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(CurrentTool()->Type(), KvPdfToolType::Pen1) << "the pen stays";
    }

    const QByteArray before = Bytes(DocumentPath());
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 10000)) << "Ctrl+S";
    const QString objects = Run(QStringLiteral("mutool"), {QStringLiteral("show"), DocumentPath(), QStringLiteral("grep")});
    EXPECT_EQ(objects.count(QLatin1String("/Subtype/Ink")), 3) << objects.left(3000).toStdString();
}

TEST_F(PenFirstRoad, TheTipOfAToolPickedAgainLetsTheNextStrokeThrough)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    ASSERT_NO_FATAL_FAILURE(AddThePenFromTheCatalogue());
    // The user unlocks it: after a stroke it goes back to Pan.
    CurrentTool()->SetIsToolLocked(false);
    Stroke(500);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Count(AnnotationType::Path) == 1; }, 10000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CurrentTool()->Type() == KvPdfToolType::Pan; }, 5000));

    // Picked again at once, it shows the tip about its lock; the next
    // stroke still draws.
    ASSERT_NO_FATAL_FAILURE(Click(Slot(KvPdfToolType::Pen1)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CurrentTool()->Type() == KvPdfToolType::Pen1; }, 5000));
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return Toolbar().Tooltip() == Views::Toolbar::ToolbarTooltipType::ToolLock; }, 5000));
    Stroke(350);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Count(AnnotationType::Path) == 2; }, 10000))
        << "the stroke after the tip is drawn";
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] { return CurrentTool()->Type() == KvPdfToolType::Pan && !Toolbar().Tooltip().has_value(); }, 5000))
        << "the tip goes with the tool";
}

TEST_F(PenFirstRoad, TheHighlighterShowsItsOwnCursorOverThePage)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Slot(KvPdfToolType::HighlightPen) != nullptr; }, 10000))
        << "the highlighter is a favourite";
    ASSERT_NO_FATAL_FAILURE(Click(Slot(KvPdfToolType::HighlightPen)));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CurrentTool()->Type() == KvPdfToolType::HighlightPen; }, 5000));
    for (int i = 0; i < 4; ++i)
        Mouse(QEvent::MouseMove, WindowAt(200 + 10 * i, 400));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return app->MainWindow()->cursor().shape() == Qt::BitmapCursor; }, 5000))
        << "an image cursor, not the arrow";
    EXPECT_EQ(app->MainWindow()->cursor().hotSpot(), QPoint(8, 9));
}

} // namespace
} // namespace pen_first_road_test
} // namespace Kestrova::App
