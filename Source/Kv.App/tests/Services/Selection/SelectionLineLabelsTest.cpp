/*
 * Checks the measurement label shown beside a line: when there is one, what it says, and where it
 * stands in the window. Each test gives an in-memory page a measure or none, asks
 * SelectionLineLabels for a label, and hangs the label on a holder item placed at the line's end,
 * as the selection does. Text and position are then read from the items of the ShapeGuidesView,
 * once pending events have been processed.
 */
#include "Kv.App/Services/SelectionLineLabels.h"

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeGuidesView.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/Document/MemoryViewport.h"
#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace Kestrova::Services {
namespace selection_line_labels_test {

namespace {

using ::Kestrova::Controls::ShapeGuidesView;
using ::Kestrova::Shared::Document::Data::DataMeasure;
using ::Kestrova::Shared::Types::Geometry::Line2D;
using ::Kestrova::Shared::Types::Geometry::Point2D;
using ::Kestrova::Shared::Types::Geometry::Rectangle2D;
using ::Kestrova::Shared::Types::Numerics::Angle;
using ::Kestrova::Shared::Types::Numerics::LengthUnit;
using ::Kestrova::Testing::QuickWindow;
using ::Kestrova::Testing::Document::MemoryDocument;
using ::Kestrova::Testing::Document::MemoryPage;
using ::Kestrova::Testing::Document::MemoryViewport;

// Labels are in the user's number format.
QString Localised(const char* text)
{
    // With a decimal comma "2.0in" becomes "2,0in". Every point in the text is replaced, so the
    // expected texts may hold only the decimal one.
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// 72 page units are an inch of the drawing.
DataMeasure InchPerInch()
{
    // A line of 144 page units therefore reads 2.0in, and one of 180 reads 2.5in.
    return DataMeasure::CreateNew(1, LengthUnit::Inches, 1, LengthUnit::Inches, 100, LengthUnit::Inches);
}

class SelectionLineLabelsTest : public ::testing::Test
{
protected:
    // Gives the page a first viewport with measure, or none.
    void Measure(std::optional<DataMeasure> measure)
    {
        auto viewport = std::make_shared<MemoryViewport>();
        // The viewport covers the whole page, so the lines in these tests lie inside it at every
        // scale used.
        viewport->SetBounds(Rectangle2D(0, 0, 612, 792));
        viewport->SetMeasurement(std::move(measure));
        // Each call appends another viewport and replaces none, so the measure given first stays
        // the first.
        page->Viewports().append(viewport);
        viewport->Place(page, 0);
    }

    // The labels the view shows, with their centres in the window.
    static std::vector<std::pair<QString, QPointF>> Shown(QQuickItem* label)
    {
        std::vector<std::pair<QString, QPointF>> shown;
        // The cast gives null for a null label and for an item of another kind. The list is then
        // empty, and the tests' check of its size fails instead of the access to its first entry.
        auto* view = qobject_cast<ShapeGuidesView*>(label);
        if (!view || !view->Face())
            return shown;
        for (auto* item : view->Face()->childItems())
            if (item->objectName() == QStringLiteral("MeasurementLabel"))
                shown.emplace_back(item->property("text").toString(),
                                   item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
        return shown;
    }

    std::shared_ptr<MemoryDocument> document = MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    // Page numbers start at 1. The document is declared before the page because the page is taken
    // from it.
    std::shared_ptr<MemoryPage> page = std::dynamic_pointer_cast<MemoryPage>(document->GetPage(1));
    SelectionLineLabels labels;
};

TEST_F(SelectionLineLabelsTest, APageWithoutAMeasureGivesNoLabel)
{
    const Line2D line(Point2D(0, 0), Point2D(100, 0));
    // Three ways to have no measure follow in turn: no page, a page without viewports, and a page
    // whose first viewport has no measure.
    EXPECT_EQ(labels.CreateLineMeasurementLabel(nullptr, 1, Angle(), line), nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(labels.CreateLineMeasurementLabel(page, 1, Angle(), line), nullptr);
    // Only the first viewport counts.
    Measure(std::nullopt);
    // This second viewport does have a measure, and the label must still be missing.
    Measure(InchPerInch());
    EXPECT_EQ(labels.CreateLineMeasurementLabel(page, 1, Angle(), line), nullptr);
    // Shapes never get one.
    EXPECT_EQ(labels.CreateShapeMeasurementLabel(page, 1, nullptr, Rectangle2D(0, 0, 10, 10)), nullptr);
}

// One line with the label expected for it. The line is given in window pixels at the page's scale,
// not in page units.
struct LabelCase
{
    // Pixels for one page unit. The length in pixels is divided by it before it is measured: 288
    // pixels at scale 2 are 144 units, or 2.0in.
    double pageScale;
    Line2D line;
    const char* text;
    // Its centre: off the middle of the line, to the same side as the
    // guides of a line being drawn, 16 pixels away at any scale.
    QPointF centre;
};

TEST_F(SelectionLineLabelsTest, ALineShowsItsMeasuredLengthBesideItWhereverItsEndStands)
{
    Measure(InchPerInch());
    // The cases run right, right at double scale, down, and up. To the right the label stands
    // below: the middle (92, 100) gives (92, 116). Downwards it stands to the left: (100, 56)
    // gives (84, 56), and 72 pixels at scale 0.5 are again 144 units. Upwards it stands to the
    // right: (300, 110) gives (316, 110), with 180 units reading 2.5in.
    const LabelCase cases[] = {
        {1, Line2D(Point2D(20, 100), Point2D(164, 100)), "2.0in", QPointF(92, 116)},
        {2, Line2D(Point2D(20, 100), Point2D(308, 100)), "2.0in", QPointF(164, 116)},
        {0.5, Line2D(Point2D(100, 20), Point2D(100, 92)), "2.0in", QPointF(84, 56)},
        {1, Line2D(Point2D(300, 200), Point2D(300, 20)), "2.5in", QPointF(316, 110)},
    };
    int shot = 0;
    for (const auto& c : cases) {
        // A new window for each case, so no label of an earlier case is left in the picture.
        QuickWindow window(400, 300);
        // The holder the selection places at the line's end.
        auto* holder = new QQuickItem(window.Root());
        // The label is placed relative to this holder, while the expected centres are in window
        // coordinates. A label that ignored where the line ends would be off by the holder's
        // position.
        holder->setPosition(QPointF(c.line.Point2().X(), c.line.Point2().Y()));
        QQuickItem* label = labels.CreateLineMeasurementLabel(page, c.pageScale, Angle(), c.line);
        ASSERT_NE(label, nullptr);
        // Two parents are needed: the QObject parent owns the label and deletes it with the
        // holder, and the parent item makes it part of the scene. Setting the parent item alone
        // would not pass on ownership.
        label->setParent(holder);
        label->setParentItem(holder);
        QuickWindow::ProcessEvents();
        const auto shown = Shown(label);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].first, Localised(c.text));
        EXPECT_NEAR(shown[0].second.x(), c.centre.x(), 1e-6) << c.text;
        EXPECT_NEAR(shown[0].second.y(), c.centre.y(), 1e-6) << c.text;
        // Leaves a picture of each case in the test's temporary folder to look at. Nothing is
        // checked on it, and the running number keeps the names apart.
        window.Window->grabWindow().save(QDir(QString::fromStdString(::testing::TempDir()))
                                             .filePath(QStringLiteral("selection-line-label-%1.png").arg(++shot)));
    }
}

TEST_F(SelectionLineLabelsTest, AnUpdateFollowsTheDraggedEnd)
{
    Measure(InchPerInch());
    QuickWindow window(400, 300);
    auto* holder = new QQuickItem(window.Root());
    holder->setPosition(QPointF(164, 100));
    QQuickItem* label = labels.CreateLineMeasurementLabel(page, 1, Angle(), Line2D(Point2D(20, 100), Point2D(164, 100)));
    ASSERT_NE(label, nullptr);
    label->setParent(holder);
    label->setParentItem(holder);

    // The end dragged to (200, 100): the holder moves with it.
    labels.UpdateLineMeasurementLabel(label, page, 1, Line2D(Point2D(20, 100), Point2D(200, 100)));
    // The update ran while the holder still stood at (164, 100), and the label has to be right
    // once the holder has moved. The line is now 180 units long, so it reads 2.5in, and its middle
    // (110, 100) puts the label at (110, 116).
    holder->setPosition(QPointF(200, 100));
    QuickWindow::ProcessEvents();
    const auto shown = Shown(label);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, Localised("2.5in"));
    EXPECT_NEAR(shown[0].second.x(), 110, 1e-6);
    EXPECT_NEAR(shown[0].second.y(), 116, 1e-6);

    // Another item is left alone.
    QQuickItem other;
    // A plain item is no ShapeGuidesView, so the call must return without adding children to it.
    labels.UpdateLineMeasurementLabel(&other, page, 1, Line2D(Point2D(0, 0), Point2D(10, 0)));
    EXPECT_TRUE(other.childItems().isEmpty());
}

} // namespace

} // namespace selection_line_labels_test
} // namespace Kestrova::Services
