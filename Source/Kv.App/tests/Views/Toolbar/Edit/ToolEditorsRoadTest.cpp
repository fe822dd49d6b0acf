// The whole application over a PDF, met as a user does through the tool
// style panel: the rectangle is added from the catalogue, a double tap on
// its slot opens the panel, a swatch, thickness 6 and the dashed style are
// chosen there, and the next rectangle drawn carries them into the saved
// file; after a restart the favourite still has them. The text tool's
// panel sets size 20 and bold for the next text box typed on the page.
#include "../ToolbarRoadFixture.h"

#include "Kv.App/Converters/ColourConverters.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "KvTesting/Artifacts.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

namespace Kestrova::App {
namespace tool_editors_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfToolType;

// Adds to the whole-application fixture a document of its own, counts of the annotations on it,
// access to the panel's editors and helpers for reading saved files.
class ToolEditorsRoad : public whole_app_road::ToolbarWholeAppRoad
{
protected:
    void SetUp() override
    {
        ToolbarWholeAppRoad::SetUp();
        // Written before a test starts the application, so every test opens a freshly made
        // document.
        Write(DocumentPath(), kit_test::text_pdf(2));
    }

    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> FavouriteRectangle() const
    {
        // The tools state is resolved from the main window's scope, so the application must be
        // running. The first rectangle among the favourites is returned, or null if there is none.
        for (const auto& tool : app->MainWindowScope()->Resolve<AppData::IToolsState>()->FavouriteTools()) {
            if (tool->Type() == KvPdfToolType::ShapeRectangle)
                return tool;
        }
        return nullptr;
    }
    int Annotations(Shared::Document::Annotations::AnnotationType type) const
    {
        auto doc = Workspace().ActiveContextDoc();
        // -1 means that no document is loaded, which keeps this apart from a loaded page with no
        // such annotation. A wait for a count of 1 can therefore begin while the file is still
        // opening.
        if (!doc || !doc->Document())
            return -1;
        int count = 0;
        // Looks at page 1 only, where the tests draw.
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations()) {
            if (annotation && annotation->Type() == type)
                ++count;
        }
        return count;
    }
    std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> FirstFreeText() const
    {
        auto doc = Workspace().ActiveContextDoc();
        if (!doc || !doc->Document())
            return nullptr;
        // Returns the first free text on page 1 in the page's own order; null covers both a
        // missing document and a page without one.
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations()) {
            if (auto text = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeText>(annotation))
                return text;
        }
        return nullptr;
    }
    int Rectangles() const
    {
        auto doc = Workspace().ActiveContextDoc();
        // The same -1 convention as in Annotations.
        if (!doc || !doc->Document())
            return -1;
        int count = 0;
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations()) {
            if (annotation && annotation->Type() == Shared::Document::Annotations::AnnotationType::Rectangle)
                ++count;
        }
        return count;
    }
    // The panel's editor view of that name, under the shown panel.
    QQuickItem* Editor(const QString& name) const
    {
        // Gives null while the panel or the editor inside it is not shown, so it can be polled
        // until the panel has opened.
        auto* panel = Shown(Content(), QStringLiteral("ToolbarEditView"));
        return panel ? Shown(panel, name) : nullptr;
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // Also false when the program cannot be started, so an empty result covers a missing
        // program as well as one that runs longer than 30 seconds.
        if (!process.waitForFinished(30000))
            return {};
        // The error output follows the normal output, so a message from the program appears in the
        // text that a failing assertion prints.
        return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
    }
    QString FavouritesFile() const
    {
        // Searches all folders below the fixture's root and takes the first hit, so the test does
        // not depend on where the application keeps the file. An empty string means that none was
        // found.
        QDirIterator it(root.path(), {QStringLiteral("FavouriteTools.json")}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }
};

// Follows one tool object from the panel to the saved file. After each input the test waits for
// the model to change before it goes on, because the interface reacts through events and not
// within the call.
TEST_F(ToolEditorsRoad, ThePanelsSwatchThicknessAndDashGoOnTheNextRectangleAndStayWithTheFavourite)
{
    // A fatal failure inside a helper only leaves that helper; the surrounding macro makes the
    // test stop as well.
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // The strip and its Pan slot must exist before the catalogue can add a tool to them.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Strip() != nullptr && Slot(KvPdfToolType::Pan); }, 10000));

    // The rectangle from the catalogue.
    ASSERT_NO_FATAL_FAILURE(AddTool(KvPdfToolType::ShapeRectangle, QStringLiteral("rect")));

    // A double tap on its slot opens the style panel with the rectangle's editors.
    DoubleClick(Slot(KvPdfToolType::ShapeRectangle));
    // The editor appears only after the double tap has been handled, so it is polled for instead
    // of being read once.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Editor(QStringLiteral("ToolbarEditStrokeView")) != nullptr; }, 5000))
        << "the panel shows the stroke editor";
    EXPECT_TRUE(Editor(QStringLiteral("ToolbarEditFillView")));
    EXPECT_TRUE(Editor(QStringLiteral("ToolbarEditLineView")));
    EXPECT_TRUE(Editor(QStringLiteral("ToolbarEditBorderStyleView")));
    // Held to the end of this run: the panel must edit this very object, and the drawing must use
    // it.
    auto tool = CurrentTool();
    ASSERT_TRUE(tool);

    // A swatch of the outline's palette that the tool does not have yet.
    auto* stroke = Editor(QStringLiteral("ToolbarEditStrokeView"));
    QList<QQuickItem*> swatches;
    // Walks the visual tree, where the palette's delegates live, and skips swatches that are
    // hidden.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* at) {
        if (at->objectName() == QLatin1String("Swatch") && at->isVisible())
            swatches.append(at);
        for (auto* child : at->childItems())
            collect(child);
    };
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        // Started afresh at each poll, so no pointer from an earlier round stays in the list.
        swatches.clear();
        collect(stroke);
        // Laid out: the swatches stand side by side.
        return swatches.size() >= 2 && swatches[1]->mapToScene(QPointF()).x() > swatches[0]->mapToScene(QPointF()).x();
    }, 5000)) << "the palette shows the favourite colours";
    QQuickItem* swatch = nullptr;
    for (auto* candidate : swatches) {
        // A swatch in the tool's present colour would make the next check true without any click
        // having worked, so the first different one is taken.
        if (candidate->property("swatchColour").value<QColor>() != Converters::ColorConverter::ToColor(tool->Color())) {
            swatch = candidate;
            break;
        }
    }
    ASSERT_TRUE(swatch);
    // Copied as a value because it is compared again after saving and after the restart, when the
    // swatch item no longer exists.
    const QColor chosen = swatch->property("swatchColour").value<QColor>();
    ASSERT_NO_FATAL_FAILURE(Click(swatch));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Converters::ColorConverter::ToColor(tool->Color()) == chosen; }, 3000))
        << "the swatch is the tool's colour";

    // Thickness 6, typed into its box.
    auto* box = Shown(stroke, QStringLiteral("thicknessBox"));
    ASSERT_TRUE(box);
    auto* text = Shown(box, QStringLiteral("PART_ValueTextBox"));
    ASSERT_TRUE(text);
    ASSERT_NO_FATAL_FAILURE(Click(text));
    // Selects the old number so that typing replaces it. Without this a box showing 2 could end up
    // as 26 or 62.
    QTest::keyClick(app->MainWindow(), Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("6"));
    // Return commits the typed text to the tool.
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    // An exact comparison works because 6 has an exact float value.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return tool->Thickness().Value() == 6.0f; }, 3000))
        << "thickness " << tool->Thickness().Value();

    // Dashed, from the line style flyout.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Editor(QStringLiteral("ToolbarEditLineView")), QStringLiteral("lineStyleButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("LineStylesList")) != nullptr; }, 3000));
    QQuickItem* dashed = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        // itemAtIndex gives null until the list has created that delegate, so it is asked again at
        // each poll. Index 3 is the fourth entry, and the dash pattern checked after the click
        // confirms that it was the intended one.
        QMetaObject::invokeMethod(Shown(Content(), QStringLiteral("LineStylesList")), "itemAtIndex",
                                  Q_RETURN_ARG(QQuickItem*, dashed), Q_ARG(int, 3));
        return dashed && dashed->isVisible() && dashed->height() > 0;
    }, 3000)) << "the flyout lists the styles";
    ASSERT_NO_FATAL_FAILURE(Click(dashed));
    // The style is optional, so its presence is tested before it is read. The pattern 14, 7 is
    // looked for again in the saved file and after the restart.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return tool->DashStyle() && *tool->DashStyle() == QList<double>{14, 7}; }, 3000));
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("LineStylesList")) == nullptr; }, 3000))
        << "the flyout closes";
    Shot(QStringLiteral("tool-editors-panel.png"));

    // The slot's "..." closes the panel; the next rectangle carries the style.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Slot(KvPdfToolType::ShapeRectangle), QStringLiteral("PART_MoreButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("ToolbarEditView")) == nullptr; }, 3000));
    // Closing the panel must not have switched to another tool object, or the drag would draw with
    // other settings.
    ASSERT_EQ(CurrentTool(), tool);
    Drag(WindowAt(150, 400), WindowAt(320, 520));
    // The count passes from 0 to 1 once the drag has become an annotation.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Rectangles() == 1; }, 10000));

    // Taken before the shortcut is sent, since the save is recognised only by a change in the
    // file's bytes.
    const QByteArray before = Bytes(DocumentPath());
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 10000)) << "Ctrl+S";
    // The condition never holds, so this runs events for the full 300 ms. The first changed bytes
    // need not be the whole file, and the file is copied and parsed next.
    QuickWindow::WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(DocumentPath(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("tool-editors.pdf")));
    // mutool's grep form prints each PDF object on one line, so a single line holds the complete
    // annotation dictionary. The program must be installed and on the path.
    const QString objects = Run(QStringLiteral("mutool"), {QStringLiteral("show"), DocumentPath(), QStringLiteral("grep")});
    QString square;
    for (const auto& line : objects.split(u'\n')) {
        // With several matches the last line would win; here the page has just one rectangle.
        if (line.contains(QLatin1String("/Subtype/Square")))
            square = line;
    }
    // On failure the first 2000 characters of the output are shown, which would include an error
    // from mutool.
    ASSERT_FALSE(square.isEmpty()) << objects.left(2000).toStdString();
    EXPECT_TRUE(square.contains(QLatin1String("/D[14 7]"))) << square.toStdString();
    // The character after the 6 must end the number, so "/W 60" and "/W 6.5" do not match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/W 6[/>\\s]")).match(square).hasMatch()) << square.toStdString();
    const auto colour = QRegularExpression(QStringLiteral("/C\\[([0-9. ]+)\\]")).match(square);
    ASSERT_TRUE(colour.hasMatch()) << square.toStdString();
    const QStringList rgb = colour.captured(1).split(u' ', Qt::SkipEmptyParts);
    // Three components mean RGB in a PDF colour array; one would be grey and four CMYK.
    ASSERT_EQ(rgb.size(), 3);
    // The file holds rounded decimals from 0 to 1, hence the tolerance. A channel of 26 is 26/255,
    // about 0.10196, and may be written as 0.102.
    EXPECT_NEAR(rgb[0].toDouble(), chosen.redF(), 0.01);
    EXPECT_NEAR(rgb[1].toDouble(), chosen.greenF(), 0.01);
    EXPECT_NEAR(rgb[2].toDouble(), chosen.blueF(), 0.01);

    // After a restart the favourite still has them.
    Stop();
    // Looked up between the two runs, so the file found was written by the first one.
    const QString favourites = FavouritesFile();
    ASSERT_FALSE(favourites.isEmpty()) << "FavouriteTools.json";
    // Started without a document: the favourites alone are read back here.
    ASSERT_NO_FATAL_FAILURE(Start({}));
    // A new object built by the second run, so its values are compared and not its address.
    auto kept = FavouriteRectangle();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Thickness().Value(), 6.0f);
    ASSERT_TRUE(kept->DashStyle());
    EXPECT_EQ(*kept->DashStyle(), (QList<double>{14, 7}));
    EXPECT_EQ(Converters::ColorConverter::ToColor(kept->Color()), chosen);
}

// Takes the text tool through the same road: panel, page, saved file, restart. Here the result is
// also read from the document model, both before saving and after reopening.
TEST_F(ToolEditorsRoad, TheTextPanelsSizeAndBoldGoIntoTheNextTextBoxAndStayInTheFile)
{
    using Shared::Document::Annotations::AnnotationType;
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Strip() != nullptr && Slot(KvPdfToolType::TextInsert); }, 10000))
        << "the text tool is a favourite";

    // The text tool chosen, then its panel opened with a double tap.
    ASSERT_NO_FATAL_FAILURE(Click(Slot(KvPdfToolType::TextInsert)));
    // CurrentTool can still be null at this point, so it is tested before its type is read.
    // Waiting here makes the tool current before the double tap opens its panel.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return CurrentTool() && CurrentTool()->Type() == KvPdfToolType::TextInsert; }, 5000));
    auto tool = CurrentTool();
    DoubleClick(Slot(KvPdfToolType::TextInsert));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Editor(QStringLiteral("ToolbarEditTextView")) != nullptr; }, 5000))
        << "the panel shows the text editor";
    auto* text = Editor(QStringLiteral("ToolbarEditTextView"));

    // Size 20, typed into its box.
    auto* box = Shown(text, QStringLiteral("fontSizeBox"));
    ASSERT_TRUE(box);
    auto* field = Shown(box, QStringLiteral("PART_ValueTextBox"));
    ASSERT_TRUE(field);
    ASSERT_NO_FATAL_FAILURE(Click(field));
    // As with the thickness box, the old size is selected first so that the typed 20 replaces it.
    QTest::keyClick(app->MainWindow(), Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("20"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    // The text tool keeps its font size in Thickness, so 20 is expected there.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return tool->Thickness().Value() == 20.0f; }, 3000))
        << "size " << tool->Thickness().Value();

    // Bold, once the shown document is known to be local.
    auto* bold = Shown(text, QStringLiteral("BoldToggleButton"));
    ASSERT_TRUE(bold);
    // A click on a disabled button would do nothing, so the test waits for the button to be
    // enabled.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bold->isEnabled(); }, 3000)) << "styles are on in a local document";
    ASSERT_NO_FATAL_FAILURE(Click(bold));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        return tool->FontWeight() == Shared::Types::Geometry::Enumerations::FontWeight::Bold;
    }, 3000));
    // The button must show the state that the tool has just taken on.
    EXPECT_TRUE(bold->property("checked").toBool());
    Shot(QStringLiteral("tool-editors-text-panel.png"));

    // The slot's "..." closes the panel.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Slot(KvPdfToolType::TextInsert), QStringLiteral("PART_MoreButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("ToolbarEditView")) == nullptr; }, 3000));
    ASSERT_EQ(CurrentTool(), tool);
    // A box dragged out on the page opens its editor.
    Drag(WindowAt(150, 500), WindowAt(320, 460));
    // Needed for the active edit mode, which tells whether the drag really began a text box.
    auto canvas = app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>();
    QQuickItem* input = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        // Cleared at each poll so that an item found earlier cannot be mistaken for a current one.
        input = nullptr;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            // The input is recognised by two properties it declares and not by an object name. The
            // first visible match is kept, and the children of items that do not match are
            // searched too.
            if (!input && item->isVisible() && item->property("placeholderText").isValid()
                && item->property("outlineBorder").isValid())
                input = item;
            for (auto* child : item->childItems())
                find(child);
        };
        find(Content());
        // Both are required: the canvas is in text editing on the page, and the input item is
        // there to receive keys.
        return canvas->ActiveEditMode() == Shared::Canvas::Model::UI::State::EditMode::TextAnnotationOnPage && input;
    }, 5000)) << "the text box opens";
    // Clicks only if the editor has not taken the focus by itself.
    if (!input->hasActiveFocus()) {
        ASSERT_NO_FATAL_FAILURE(Click(input));
    }
    // Key events go to the item with active focus, so typing earlier would send the text
    // elsewhere. On failure the class that holds the focus is named.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return input->hasActiveFocus(); }, 3000))
        << "focus on " << (app->MainWindow()->activeFocusItem() ? app->MainWindow()->activeFocusItem()->metaObject()->className() : "none");
    Type(QStringLiteral("Hello"));
    // Ctrl+Return finishes the editing, and the annotation expected next exists only after that.
    QTest::keyClick(app->MainWindow(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Annotations(AnnotationType::FreeText) == 1; }, 10000))
        << "the typed text becomes a text box";
    auto placed = FirstFreeText();
    ASSERT_TRUE(placed);
    // Checks the model before saving, so a value lost in the panel or on the page can be told from
    // one lost in the file.
    EXPECT_EQ(placed->FontSize().Value(), 20.0f);
    EXPECT_EQ(placed->FontWeight(), Shared::Types::Geometry::Enumerations::FontWeight::Bold);

    const QByteArray before = Bytes(DocumentPath());
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    // Waits for the file to differ from the copy read just before the shortcut.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 10000)) << "Ctrl+S";
    QuickWindow::WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(DocumentPath(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("tool-editors-text.pdf")));
    const QString objects = Run(QStringLiteral("mutool"), {QStringLiteral("show"), DocumentPath(), QStringLiteral("grep")});
    QString freeText;
    for (const auto& line : objects.split(u'\n')) {
        if (line.contains(QLatin1String("/Subtype/FreeText")))
            freeText = line;
    }
    ASSERT_FALSE(freeText.isEmpty()) << objects.left(2000).toStdString();
    // Captures the default appearance string, the text between the parentheses after /DA, which
    // sets the font and its size.
    const auto da = QRegularExpression(QStringLiteral("/DA\\(([^)]*)\\)")).match(freeText);
    ASSERT_TRUE(da.hasMatch()) << freeText.toStdString();
    // The size must stand at the start or after a space, so "120 Tf" does not count as 20.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\\s)20 Tf")).match(da.captured(1)).hasMatch())
        << da.captured(1).toStdString();

    // After a restart the box read back from the file is bold.
    Stop();
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    // The count is -1 until the document has loaded again, so this wait covers opening as well as
    // reading the annotation.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Annotations(AnnotationType::FreeText) == 1; }, 10000));
    auto kept = FirstFreeText();
    ASSERT_TRUE(kept);
    // Bold and size now come from the reopened file, since the objects of the first run went with
    // it.
    EXPECT_EQ(kept->FontWeight(), Shared::Types::Geometry::Enumerations::FontWeight::Bold);
    EXPECT_EQ(kept->FontSize().Value(), 20.0f);
}

} // namespace
} // namespace tool_editors_road_test
} // namespace Kestrova::App
