// The whole application over a PDF, met as a user does: a rectangle drawn
// with the bar, selected by dragging the rectangle selection around it,
// and the selection menu's editor turning it red and six wide, each change
// one step of the history; a second rectangle added to the selection with
// a Control click and both recoloured in one step; the saved file holds
// the new look.
#include "Views/Toolbar/ToolbarRoadFixture.h"

#include "KvTesting/Artifacts.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>

namespace Kestrova::App {
namespace selection_menu_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Annotations::AnnotationType;

// Adds the steps of the selection road to the toolbar fixture: reading page 1 back from the
// document model, choosing tools, and working the menu through the object names of its items.
// Helpers that assert return void and end only themselves on a failure, so callers wrap them in
// ASSERT_NO_FATAL_FAILURE to stop as well.
class SelectionMenuRoad : public whole_app_road::ToolbarWholeAppRoad
{
protected:
    void SetUp() override
    {
        ToolbarWholeAppRoad::SetUp();
        // Written here, before a test calls StartWithTheDocument, so the file is on disk when the
        // application opens it.
        Write(DocumentPath(), kit_test::text_pdf(3));
    }

    // Reads the model anew on each call, so it can be polled in a wait. The order is that of the
    // page's annotation list, and Stroke, FirstRed and FirstWidth rely on it for their index. No
    // open document gives an empty list, the same as a page without rectangles.
    std::vector<std::shared_ptr<Shared::Document::Markup::IDocumentShape>> Rectangles() const
    {
        std::vector<std::shared_ptr<Shared::Document::Markup::IDocumentShape>> found;
        auto doc = Workspace().ActiveContextDoc();
        if (!doc || !doc->Document())
            return found;
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations()) {
            if (annotation && annotation->Type() == AnnotationType::Rectangle) {
                if (auto shape = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentShape>(annotation))
                    found.push_back(shape);
            }
        }
        return found;
    }
    // An index past the end gives an invalid QColor, which equals no real colour, so a wait for a
    // colour goes on instead of reading outside the list. A check that a colour is absent passes
    // then too, and needs the count of rectangles beside it.
    QColor Stroke(std::size_t index) const
    {
        const auto shapes = Rectangles();
        if (index >= shapes.size())
            return {};
        const auto c = shapes[index]->StrokeColor();
        return QColor(c.Red(), c.Green(), c.Blue());
    }
    bool FirstRed() const { return Stroke(0) == QColor(255, 0, 0); }
    std::size_t SelectedCount() const
    {
        return static_cast<std::size_t>(
            app->MainWindowScope()->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>()->SelectedAnnotations().Count());
    }
    int Count(AnnotationType type) const
    {
        auto doc = Workspace().ActiveContextDoc();
        // Minus one and not zero, so a wait for a count of 0 cannot pass because the document is
        // gone.
        if (!doc || !doc->Document())
            return -1;
        int count = 0;
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations()) {
            if (annotation && annotation->Type() == type)
                ++count;
        }
        return count;
    }
    double FirstWidth() const
    {
        const auto shapes = Rectangles();
        // No rectangle gives -1, which matches neither the typed 6 nor a width read earlier from a
        // drawn rectangle.
        return shapes.empty() ? -1 : static_cast<double>(shapes.front()->StrokeThickness());
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Blocks for up to 30 seconds. Output and error text are joined, so a complaint of the program
    // shows up in the test's failure message. A program that does not start or finish in that time
    // gives an empty string.
    static QString Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000))
            return {};
        return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(app->MainWindow(), key, modifiers);
        // Handles the events the key has queued before the caller looks at the result.
        QuickWindow::ProcessEvents();
    }

    void UseTool(KvPdfToolType type)
    {
        // Picks a tool that already has a slot on the bar. One without a slot must go through
        // AddTool first, or this assertion fails.
        ASSERT_FALSE(Slots(type).isEmpty()) << static_cast<int>(type);
        ASSERT_NO_FATAL_FAILURE(Click(Slots(type).first()));
        // A tool's style panel left open takes the first click.
        if (!QuickWindow::WaitUntil([&] { return CurrentTool() && CurrentTool()->Type() == type; }, 1000)) {
            ASSERT_NO_FATAL_FAILURE(Click(Slots(type).first()));
        }
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CurrentTool() && CurrentTool()->Type() == type; }, 5000));
    }
    // The editor's row, pointed at and clicked.
    void ChooseRow(int row)
    {
        // In these tests Row0 is the stroke colour and Row1 the thickness.
        auto* item = Shown(Content(), QStringLiteral("Row%1").arg(row));
        ASSERT_NE(item, nullptr) << row;
        ASSERT_NO_FATAL_FAILURE(Click(item));
        QuickWindow::ProcessEvents();
    }
    void OpenTheEditor()
    {
        // The result is kept in a flag, because an assertion leaves the function at once and the
        // picture of the failed window has to be taken before that.
        const bool offered =
            QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("EditButton")) != nullptr; }, 5000);
        if (!offered)
            Shot(QStringLiteral("selection-menu-road-failed.png"));
        // Used for the failure message alone: whether the loader exists, is active and is visible
        // narrows down why no Edit button showed. It may be null, hence the checks below.
        auto* loader = FindItem(Content(), QStringLiteral("SelectionMenuLoader"));
        ASSERT_TRUE(offered) << "the menu offers Edit; selected "
                             << app->MainWindowScope()->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>()->SelectedAnnotations().Count()
                             << " loader " << (loader ? loader->property("active").toBool() : false) << "/"
                             << (loader ? loader->isVisible() : false) << " edit "
                             << (FindItem(Content(), QStringLiteral("EditButton")) != nullptr);
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("EditButton"))));
        // Row0 stands for the open editor here, and CloseTheEditor waits for the same item to go.
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("Row0")) != nullptr; }, 5000))
            << "the editor lists its rows";
    }
    // The stroke panel's swatches.
    QList<QQuickItem*> Swatches() const
    {
        // Empty when the stroke panel is not shown; PickSwatch then fails on its null check with
        // the colour in the message.
        QList<QQuickItem*> found;
        auto* panel = Shown(Content(), QStringLiteral("_strokeColorSwatchPanel"));
        if (!panel)
            return found;
        // A std::function, because the lambda has to call itself by name. It walks the visual
        // children at every depth, so the swatches are found however many layouts lie between them
        // and the panel.
        std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            if (item->objectName() == u"ColorItem")
                found.append(item);
            for (auto* child : item->childItems())
                find(child);
        };
        find(panel);
        return found;
    }
    void PickSwatch(const QColor& colour)
    {
        QQuickItem* swatch = nullptr;
        // The loop does not stop at a match, so the last swatch of the colour is clicked if there
        // are several. QColor's comparison takes in the colour model and the alpha too, so the
        // swatch has to hold an opaque RGB colour.
        for (auto* item : Swatches()) {
            if (item->property("swatchColour").value<QColor>() == colour)
                swatch = item;
        }
        ASSERT_NE(swatch, nullptr) << "a swatch of " << colour.name().toStdString();
        ASSERT_NO_FATAL_FAILURE(Click(swatch));
    }
    void PickRed() { PickSwatch(QColor(255, 0, 0)); }
    // A rectangle drawn with the tool at the strip, then selected by the
    // rectangle selection dragged around it.
    void DrawAndSelectARectangle()
    {
        // A slot for Pan is the sign that the bar has been filled; a tool is added only after
        // that.
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Strip() != nullptr && !Slots(KvPdfToolType::Pan).isEmpty(); }, 10000));
        ASSERT_NO_FATAL_FAILURE(AddTool(KvPdfToolType::ShapeRectangle, QStringLiteral("rect")));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return CurrentTool()->Type() == KvPdfToolType::ShapeRectangle; }, 5000));
        // Page units with y growing upwards: from the lower left corner to the upper right, 170
        // wide and 120 high. The same drag is repeated below only if no rectangle came of it,
        // since a second one would break the wait for exactly one.
        Drag(WindowAt(150, 400), WindowAt(320, 520));
        // The new tool's style panel may take the first press.
        if (!QuickWindow::WaitUntil([this] { return Rectangles().size() == 1; }, 2000))
            Drag(WindowAt(150, 400), WindowAt(320, 520));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Rectangles().size() == 1; }, 10000));
        ASSERT_NO_FATAL_FAILURE(SelectAroundTheRectangle());
    }
    void SelectAroundTheRectangle()
    {
        ASSERT_NO_FATAL_FAILURE(UseTool(KvPdfToolType::RectangleSelect));
        // The band has to enclose the rectangle, which spans 150 to 320 by 400 to 520. It leaves
        // 30 units free at the left, right and bottom and 40 at the top. Another place for the
        // rectangle needs another band.
        Drag(WindowAt(120, 370), WindowAt(350, 560), 20);
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return SelectedCount() == 1; }, 10000))
            << "selected by the band: " << SelectedCount();
    }
    void ClickTheMenus(const char* button)
    {
        const QString name = QString::fromLatin1(button);
        // Being shown is not enough: a click on a disabled button would do nothing, and the test
        // would fail later at a place that tells less.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] {
            auto* shown = Shown(Content(), name);
            return shown && shown->isEnabled();
        }, 5000)) << "the menu offers " << button;
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), name)));
    }
    // Whether the window shows dark stroke pixels along the rectangle's
    // left edge (x 150, y 400..520 of the page).
    bool StrokeShowsOnThePage() const
    {
        // Looks at the drawn window and not at the model, so it can find a stroke that no
        // annotation stands for any more.
        const QImage shot = app->MainWindow()->grabWindow().convertToFormat(QImage::Format_RGB32);
        // A strip six units wide around the edge at x 150, from y 420 to 500. It keeps 20 units
        // away from both corners, so the horizontal edges are not counted. The page's y runs
        // against the window's, hence the normalising, and the cut to the picture keeps the pixel
        // reads inside it.
        const QRect edge = QRectF(WindowAt(147, 500), WindowAt(153, 420)).normalized().toAlignedRect().intersected(shot.rect());
        // Counts pixels with a grey value below 200. Coloured strokes count as well: pure red has
        // a grey value of 87.
        int marked = 0;
        for (int y = edge.top(); y <= edge.bottom(); ++y) {
            for (int x = edge.left(); x <= edge.right(); ++x)
                marked += qGray(shot.pixel(x, y)) < 200 ? 1 : 0;
        }
        // Asks for more than one dark pixel per row on average: a strip 80 rows high needs at
        // least 81. A strip that lies outside the picture has height 0 and no marks, and 0 > 0
        // gives false.
        return marked > edge.height();
    }

    void CloseTheEditor()
    {
        // The wait matters to what follows: the tests send Ctrl+Z next, and a text box that still
        // had the focus could take that key for its own undo.
        Key(Qt::Key_Escape);
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("Row0")) == nullptr; }, 5000));
    }
};

// One long road over a single document, in which each stage starts from what the stage before
// left. The first rectangle ends up red and six wide, and later stages check that it still is, so
// stages cannot be moved or dropped on their own.
TEST_F(SelectionMenuRoad, TheMenusEditorRecoloursAndWidensARectangleOneStepEach)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // The bar has to be filled before a tool can be added to it.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Strip() != nullptr && !Slots(KvPdfToolType::Pan).isEmpty(); }, 10000));
    ASSERT_NO_FATAL_FAILURE(AddTool(KvPdfToolType::ShapeRectangle, QStringLiteral("rect")));

    // A rectangle drawn with the tool just added, which is current.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return CurrentTool()->Type() == KvPdfToolType::ShapeRectangle; }, 5000));
    Drag(WindowAt(150, 400), WindowAt(320, 520));
    // The new tool's style panel may still be open: that first press only
    // closes it.
    if (!QuickWindow::WaitUntil([this] { return Rectangles().size() == 1; }, 2000))
        Drag(WindowAt(150, 400), WindowAt(320, 520));
    const bool drawn = QuickWindow::WaitUntil([this] { return Rectangles().size() == 1; }, 10000);
    if (!drawn)
        Shot(QStringLiteral("selection-menu-road-failed.png"));
    ASSERT_TRUE(drawn);
    // The drawn width is kept for the undo further down. The rectangle must not start out red, or
    // picking red would prove nothing.
    const double width = FirstWidth();
    ASSERT_FALSE(FirstRed());
    // The rectangle selection dragged around it selects it and shows the
    // menu, even while the new rectangle is still shown selected.
    ASSERT_NO_FATAL_FAILURE(UseTool(KvPdfToolType::RectangleSelect));
    Drag(WindowAt(120, 370), WindowAt(350, 560), 20);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return SelectedCount() == 1; }, 10000))
        << "selected by the band: " << SelectedCount();

    // Edit, the stroke row and a red swatch turn it red on the page.
    ASSERT_NO_FATAL_FAILURE(OpenTheEditor());
    ASSERT_NO_FATAL_FAILURE(ChooseRow(0));
    ASSERT_NO_FATAL_FAILURE(PickRed());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return FirstRed(); }, 10000)) << "red on the page";
    // A condition that is always false turns WaitUntil into a plain pause, here 300 ms, so that
    // the window can draw the new colour before the picture is taken.
    QuickWindow::WaitUntil([] { return false; }, 300);
    Shot(QStringLiteral("selection-menu-edit.png"));

    // Thickness 6, typed into the size box.
    ASSERT_NO_FATAL_FAILURE(ChooseRow(1));
    auto* box = Shown(Content(), QStringLiteral("_SizeTextBox"));
    ASSERT_NE(box, nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(box));
    // Selects the old number so that the 6 replaces it; without this a 2 in the box could become
    // 26. Return then commits the value.
    Key(Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("6"));
    Key(Qt::Key_Return);
    // Widths are compared within a thousandth, as they are floating-point numbers.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return std::abs(FirstWidth() - 6) < 1e-3; }, 10000)) << FirstWidth();
    ASSERT_NO_FATAL_FAILURE(CloseTheEditor());

    // One step each: Ctrl+Z twice restores width and colour, Ctrl+Y twice
    // brings them back.
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return std::abs(FirstWidth() - width) < 1e-3; }, 10000)) << "width undone";
    EXPECT_TRUE(FirstRed()) << "the colour is its own step";
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !FirstRed(); }, 10000)) << "colour undone";
    // A missing rectangle is not red either, so the count shows that the undo took back the colour
    // and not the drawing.
    EXPECT_EQ(Rectangles().size(), 1u);
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return FirstRed(); }, 10000)) << "colour redone";
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return std::abs(FirstWidth() - 6) < 1e-3; }, 10000)) << "width redone";

    // A second rectangle; a tap of the hand selects the first, a Control
    // click adds the second, and one swatch recolours both in one step.
    ASSERT_NO_FATAL_FAILURE(UseTool(KvPdfToolType::ShapeRectangle));
    // Starts 60 units to the right of the first rectangle's edge at 320, so the two do not overlap
    // and a click in the middle of one cannot meet the other.
    Drag(WindowAt(380, 400), WindowAt(500, 520));
    // A press with a selection shown only clears it.
    if (!QuickWindow::WaitUntil([this] { return Rectangles().size() == 2; }, 2000))
        Drag(WindowAt(380, 400), WindowAt(500, 520));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Rectangles().size() == 2; }, 10000));
    // Kept because the new rectangle has its own colour to return to when the shared recolouring
    // is undone. Index 1 takes it to follow the first in the page's list.
    const QColor second = Stroke(1);
    ASSERT_NO_FATAL_FAILURE(UseTool(KvPdfToolType::Pan));
    // The middle of the first rectangle: (150 + 320) / 2 = 235 and (400 + 520) / 2 = 460.
    Mouse(QEvent::MouseButtonPress, WindowAt(235, 460));
    Mouse(QEvent::MouseButtonRelease, WindowAt(235, 460));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return SelectedCount() == 1; }, 10000)) << "the tap selects one";
    // The Control key itself goes down before the click and up after it, besides the modifier set
    // on the mouse events, so that both the key's own events and the click report it held. The
    // point (440, 460) is the middle of the second rectangle.
    QTest::keyPress(app->MainWindow(), Qt::Key_Control, Qt::ControlModifier);
    Mouse(QEvent::MouseButtonPress, WindowAt(440, 460), Qt::ControlModifier);
    Mouse(QEvent::MouseButtonRelease, WindowAt(440, 460), Qt::ControlModifier);
    QTest::keyRelease(app->MainWindow(), Qt::Key_Control, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return SelectedCount() == 2; }, 10000))
        << "the Control click adds: " << SelectedCount();
    ASSERT_NO_FATAL_FAILURE(OpenTheEditor());
    ASSERT_NO_FATAL_FAILURE(ChooseRow(0));
    // Blue is new to both: the first is red by now, and the second is checked on the next line. If
    // either were blue already, the wait after the pick could pass without a change to it.
    const QColor other(0, 0, 255);
    ASSERT_NE(second, other);
    ASSERT_NO_FATAL_FAILURE(PickSwatch(other));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Stroke(0) == other && Stroke(1) == other; }, 10000))
        << "both recoloured " << other.name().toStdString() << ": " << Stroke(0).name().toStdString() << ", "
        << Stroke(1).name().toStdString() << " selected " << SelectedCount();
    ASSERT_NO_FATAL_FAILURE(CloseTheEditor());
    Key(Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z has to bring back two different colours, red for the first and the drawn colour
    // for the second. Two separate steps would leave one of them blue.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FirstRed() && Stroke(1) == second; }, 10000))
        << "one step brings both colours back";
    EXPECT_TRUE(std::abs(FirstWidth() - 6) < 1e-3) << "the width was an earlier step";

    // Text selected with the text tool and highlighted through the menu,
    // one step.
    ASSERT_NO_FATAL_FAILURE(AddTool(KvPdfToolType::TextSelect, QStringLiteral("select text")));
    // A level drag along one line of the text, so the selection stays within that line.
    Drag(WindowAt(72, 645), WindowAt(200, 645), 16);
    // The new tool's style panel may take the first press.
    if (!QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("HighlightTextButton")) != nullptr; }, 2000))
        Drag(WindowAt(72, 645), WindowAt(200, 645), 16);
    const bool offered =
        QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("HighlightTextButton")) != nullptr; }, 5000);
    if (!offered)
        Shot(QStringLiteral("selection-menu-road-failed.png"));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("HighlightTextButton")) != nullptr; }, 5000))
        << "the menu offers Highlight";
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("HighlightTextButton"))));
    // The highlight is an annotation of its own on the page, so its coming and going can be
    // counted without touching the rectangles.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Count(AnnotationType::TextHighlight) == 1; }, 10000));
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Count(AnnotationType::TextHighlight) == 0; }, 10000));
    EXPECT_TRUE(FirstRed() && std::abs(FirstWidth() - 6) < 1e-3) << "the highlight was one step";

    // Ctrl+S; the file holds a red rectangle six wide.
    const QByteArray before = Bytes(DocumentPath());
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 10000)) << "Ctrl+S";
    // The wait above ends at the first difference it sees, which may come while the file is still
    // being written. Half a second more lets the save finish before the file is copied and read.
    QuickWindow::WaitUntil([] { return false; }, 500);
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(DocumentPath(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("selection-menu-road.pdf")));
    // The grep form of mutool show prints each object on one line, so a line can be searched as a
    // whole object.
    const QString objects = Run(QStringLiteral("mutool"), {QStringLiteral("show"), DocumentPath(), QStringLiteral("grep")});
    QString square;
    for (const auto& line : objects.split(QLatin1Char('\n'))) {
        // A rectangle annotation is a Square in PDF, and its colour parts run from 0 to 1, so red
        // is 1 0 0. Both have to be on the same line, which passes over the second rectangle with
        // its other colour.
        if (line.contains(QLatin1String("/Subtype/Square")) && line.contains(QLatin1String("/C[1 0 0]")))
            square = line;
    }
    EXPECT_TRUE(square.contains(QLatin1String("/C[1 0 0]"))) << objects.left(2000).toStdString();
    EXPECT_TRUE(square.contains(QLatin1String("/W 6")) || square.contains(QLatin1String("/W 6.")))
        << square.toStdString();
}

TEST_F(SelectionMenuRoad, DuplicateUndoAndFlattenWorkOnTheOpenFile)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    ASSERT_NO_FATAL_FAILURE(DrawAndSelectARectangle());
    // A copy held by value, so it still describes the original after the model has changed.
    const auto bounds = Rectangles().front()->Bounds();

    // A copy 10 right and 10 down, selected in the original's place.
    const auto isCopy = [&bounds](const Shared::Types::Geometry::Rectangle2D& at) {
        // Page y grows upwards, so 10 down means a smaller MaxY. With a left edge near 150 and a
        // top near 520, the copy lies near 160 and 510. Half a unit of slack allows for rounding
        // and is far less than the shift, so no rectangle can pass as both copy and original.
        return std::abs(at.MinX() - (bounds.MinX() + 10)) < 0.5 && std::abs(at.MaxY() - (bounds.MaxY() - 10)) < 0.5 &&
               std::abs(static_cast<double>(at.Width()) - static_cast<double>(bounds.Width())) < 0.5;
    };
    const auto isOriginal = [&bounds](const Shared::Types::Geometry::Rectangle2D& at) {
        return std::abs(at.MinX() - bounds.MinX()) < 0.5 && std::abs(at.MaxY() - bounds.MaxY()) < 0.5;
    };
    ASSERT_NO_FATAL_FAILURE(ClickTheMenus("DuplicateButton"));
    // Accepts either order, so the check does not depend on where the copy lands in the page's
    // list.
    const auto copied = [&] {
        const auto shapes = Rectangles();
        return shapes.size() == 2 && ((isOriginal(shapes[0]->Bounds()) && isCopy(shapes[1]->Bounds())) ||
                                      (isCopy(shapes[0]->Bounds()) && isOriginal(shapes[1]->Bounds())));
    };
    ASSERT_TRUE(QuickWindow::WaitUntil(copied, 10000)) << "a copy beside the original; rectangles " << Rectangles().size();
    const auto selected = [this] {
        return app->MainWindowScope()->Resolve<Shared::Canvas::Model::UI::State::ICanvasModelUI>()->SelectedAnnotations().ToList();
    };
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return selected().size() == 1 && isCopy(selected().front()->Bounds()); }, 10000))
        << "the copy alone is selected: " << selected().size();
    // One undo takes the copy away.
    Key(Qt::Key_Escape);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Rectangles().size() == 1; }, 10000)) << "the copy undone";
    // One rectangle left is not enough: it has to be the one in the old place, or the undo took
    // the wrong one.
    EXPECT_TRUE(isOriginal(Rectangles().front()->Bounds()));

    // Flatten, yes: the rectangle is page content now, and stays so.
    ASSERT_NO_FATAL_FAILURE(SelectAroundTheRectangle());
    ASSERT_NO_FATAL_FAILURE(ClickTheMenus("FlattenButton"));
    // Set inside the wait, so the item clicked below is the very one that was last seen shown and
    // enabled.
    QQuickItem* yes = nullptr;
    // The question's first button is its yes.
    const bool asked = QuickWindow::WaitUntil(
        [&] { return (yes = Shown(Content(), QStringLiteral("OptionButton1"))) != nullptr && yes->isEnabled(); }, 10000);
    if (!asked)
        Shot(QStringLiteral("selection-menu-flatten-failed.png"));
    ASSERT_TRUE(asked) << "the menu asks first";
    ASSERT_NO_FATAL_FAILURE(Click(yes));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Rectangles().empty(); }, 10000)) << "no rectangle annotation left";
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return SelectedCount() == 0; }, 10000));
    // Goes together with the empty list above. A plain deletion would also leave no annotation,
    // and an untouched rectangle would also show its stroke; only both checks together tell a
    // flatten.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return StrokeShowsOnThePage(); }, 15000)) << "the stroke is drawn as page content";
    Shot(QStringLiteral("selection-menu-flattened.png"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    // When nothing is meant to happen there is no change to wait for, so an undo gets half a
    // second in which it would show itself.
    QuickWindow::WaitUntil([] { return false; }, 500);
    EXPECT_TRUE(Rectangles().empty()) << "a flatten is not undone";

    // The saved file holds no rectangle annotation.
    const QByteArray before = Bytes(DocumentPath());
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 10000)) << "Ctrl+S";
    QuickWindow::WaitUntil([] { return false; }, 500);
    const QString objects = Run(QStringLiteral("mutool"), {QStringLiteral("show"), DocumentPath(), QStringLiteral("grep")});
    EXPECT_FALSE(objects.contains(QLatin1String("/Subtype/Square"))) << objects.left(2000).toStdString();
}

// Text selected with the text tool, copied through the menu: the system's
// clipboard holds the words the user dragged across.
TEST_F(SelectionMenuRoad, TheMenusCopyPutsTheSelectedTextOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // A known text to start from, so the wait below can tell the copied words from whatever the
    // clipboard held before the test.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ASSERT_NO_FATAL_FAILURE(AddTool(KvPdfToolType::TextSelect, QStringLiteral("select text")));
    Drag(WindowAt(72, 645), WindowAt(200, 645), 16);
    // The new tool's style panel may take the first press.
    if (!QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("CopyTextButton")) != nullptr; }, 2000))
        Drag(WindowAt(72, 645), WindowAt(200, 645), 16);
    ASSERT_NO_FATAL_FAILURE(ClickTheMenus("CopyTextButton"));
    // The clipboard is cleared first, then given the text.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [] {
            // Empty text is the moment between the clearing and the filling, so the wait goes on
            // through it.
            const QString now = QGuiApplication::clipboard()->text();
            return !now.isEmpty() && now != QLatin1String("before");
        },
        10000))
        << "the clipboard took the text";
    const QString copied = QGuiApplication::clipboard()->text();
    // Where the drag's ends fall within a word depends on the letters' widths, so no exact text is
    // asked for. The word quick must be there, and the whole must be one unbroken piece of the
    // sentence, with spaces at its ends ignored.
    EXPECT_TRUE(copied.contains(QLatin1String("quick"))) << copied.toStdString();
    EXPECT_TRUE(QStringLiteral("The quick brown fox jumps over the lazy dog.").contains(copied.trimmed()))
        << "only words of the line dragged across: " << copied.toStdString();
}

} // namespace
} // namespace selection_menu_road_test
} // namespace Kestrova::App
