// The measurement labels in the whole application over a real PDF page
// calibrated 1 : 100: the preview while a measured line is drawn, the label
// of the selected line, and a typed length as one undoable step.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Views/Measurement/LineMeasurementLabel.h"
#include "Kv.App/Views/Measurement/MeasurementPreviewHelper.h"
#include "Kv.App/Views/Measurement/ShapeMeasurementLabel.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/SelectionVisual.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"

#include <QMouseEvent>

namespace Kestrova::App {
namespace measurement_labels_road_test {

using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Data::DataMeasure;
using Shared::Types::Numerics::LengthUnit;
using Views::Measurement::LineMeasurementLabel;
using Views::Measurement::ShapeMeasurementLabel;

// Drives the application from outside, with mouse and key events sent to the main window. Results
// are read back from the item tree, the UI model and the document.
class MeasurementLabelServiceRoad : public whole_app_road::WholeAppRoad
{
protected:
    void Mouse(QEvent::Type type, QPointF at) const
    {
        // Qt tells the button that caused an event from the buttons held during it. A move is
        // caused by none but has the left one held, so moves sent here are drags. A release is
        // caused by the left button, which is then no longer held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, app->MainWindow()->mapToGlobal(at), button, buttons, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        // The event is delivered before sendEvent returns. Work it merely queued runs in
        // ProcessEvents, so the next step sees its effect.
        QCoreApplication::sendEvent(app->MainWindow(), &event);
        QuickWindow::ProcessEvents();
    }

    void UseTool(KvPdfToolType type) const
    {
        // The tool is set in the UI model of the main window's scope, the place the application
        // itself reads it from, and no toolbar is needed. Events are processed afterwards so that
        // the change has arrived before the first click.
        app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->SetCurrentTool(KvPdfTool::Create(
            type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(1.0f),
            Shared::Types::Color::ColorComponents(0xFF0000FFu), nullptr, KvPdfTool::LineEndStyle::None,
            KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
            Shared::Types::Numerics::ProportionF(0.0f)));
        QuickWindow::ProcessEvents();
    }

    // Walks the visual children depth first and includes the starting item. A null start gives an
    // empty list.
    template <typename Item>
    static QList<Item*> All(QQuickItem* under)
    {
        QList<Item*> found;
        if (!under)
            return found;
        if (auto* item = qobject_cast<Item*>(under))
            found.append(item);
        for (auto* child : under->childItems())
            found.append(All<Item>(child));
        return found;
    }

    // Returns the first line annotation on page 1, or null while there is no document or no line
    // yet. The line is looked up afresh on each call, so a caller polling after an edit or an undo
    // does not hold on to an outdated object.
    std::shared_ptr<Shared::Document::Markup::IDocumentLine> TheLine() const
    {
        const auto& doc = Workspace().ActiveContextDoc();
        if (!doc || !doc->Document())
            return nullptr;
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations())
            if (auto line = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentLine>(annotation))
                return line;
        return nullptr;
    }

    // The texts the page's annotations draw, joined.
    QString DrawnTexts() const
    {
        // Needs an active document; unlike TheLine, this does not test for one.
        QStringList texts;
        const auto& doc = Workspace().ActiveContextDoc();
        for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations())
            if (const auto appearance = annotation ? annotation->Appearance() : nullptr)
                for (const auto& text : appearance->GetText())
                    if (text)
                        texts.append(text->Text());
        // The separator keeps neighbouring texts apart, so a search cannot match a number made up
        // from the end of one and the start of the next.
        return texts.join(QLatin1Char('|'));
    }

    void Taps(std::initializer_list<QPointF> points) const
    {
        for (const auto& point : points) {
            // A tool takes no point on a page that is being drawn again, as
            // after the viewer's scale changes; a person taps what shows.
            EXPECT_TRUE(QuickWindow::WaitUntil([this] {
                const auto page = Viewer()->GetPage(1);
                return page && page->IsDrawReady();
            }, 10000));
            // The window position is worked out from the page position at the time of the tap,
            // after the wait, so a change of the view in between does not shift it.
            Mouse(QEvent::MouseButtonPress, WindowAt(point.x(), point.y()));
            Mouse(QEvent::MouseButtonRelease, WindowAt(point.x(), point.y()));
        }
    }

    // In page points. For the line drawn below, from (200, 400) to (272, 400), it gives 72.
    static double LengthOf(const Shared::Types::Geometry::Line2D& line)
    {
        return std::hypot(line.Point2().X() - line.Point1().X(), line.Point2().Y() - line.Point1().Y());
    }
};

TEST_F(MeasurementLabelServiceRoad, ASelectedLineReadsItsLengthInThePagesUnitsAndTakesATypedOne)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    const auto& doc = Workspace().ActiveContextDoc();
    ASSERT_TRUE(doc && doc->Document());
    auto page = doc->Document()->GetPage(1);
    // A calibrated page needs a viewport with a measure. This one covers the whole crop box, so
    // everything drawn below is measured by it, and it is added through the editor as the
    // application would add it.
    auto viewport = std::make_shared<Shared::Document::Data::DataViewport>();
    viewport->SetPage(page);
    viewport->SetIndex(-1);
    viewport->SetId(QUuid::createUuid().toString(QUuid::WithoutBraces));
    viewport->SetBounds(page->CropBounds());
    viewport->SetMeasurement(DataMeasure::CreateNew(1, LengthUnit::Millimeters, 100, LengthUnit::Millimeters, 2));
    ASSERT_EQ(doc->DataEditor().AddElements({viewport}).size(), 1);
    QuickWindow::ProcessEvents();

    // A measured line of 72 pt, with its preview while it is drawn.
    UseTool(KvPdfToolType::MeasureLinear);
    Mouse(QEvent::MouseButtonPress, WindowAt(200, 400));
    // Six moves of 12 points each end at x = 272 with y unchanged, which gives the 72 points.
    for (int step = 1; step <= 6; ++step)
        Mouse(QEvent::MouseMove, WindowAt(200 + 12 * step, 400));
    // The button is still down here. The preview has to be looked for before the release that
    // finishes the line.
    const auto previews = All<LineMeasurementLabel>(Content());
    ASSERT_EQ(previews.size(), 1) << "the line being drawn shows its preview";
    EXPECT_EQ(previews.first()->objectName(), QLatin1String(Views::Measurement::MeasurementPreviewHelper::LengthLabelGrid));
    Mouse(QEvent::MouseButtonRelease, WindowAt(272, 400));
    // The annotation may arrive some time after the release, so it is waited for and not read at
    // once.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return TheLine() != nullptr; }, 10000));
    EXPECT_NEAR(LengthOf(TheLine()->Line()), 72, 0.01);

    // The new line is selected for the user and shows its label, reading
    // its length in the page's measure.
    UseTool(KvPdfToolType::Pan);
    auto ui = app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>();
    LineMeasurementLabel* label = nullptr;
    const auto labelShown = [&] {
        // Cleared on each poll, because the label found earlier may be gone after the selection
        // changes. On success it points to an item found in that same poll.
        label = nullptr;
        for (auto* shown : All<LineMeasurementLabel>(Content()))
            if (shown->isVisible() && shown->parentItem() && !shown->WidthText().isEmpty())
                label = shown;
        return label != nullptr;
    };
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ui->SelectedAnnotations().Count() == 1 && labelShown(); }, 10000))
        << "the new line is selected with its label";
    // A click beside it lets it go; one click on it selects it again, its
    // label at once (no second click into another mode).
    Mouse(QEvent::MouseButtonPress, WindowAt(400, 250));
    Mouse(QEvent::MouseButtonRelease, WindowAt(400, 250));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ui->SelectedAnnotations().Count() == 0; }, 10000));
    // The middle of the line, halfway between 200 and 272.
    Mouse(QEvent::MouseButtonPress, WindowAt(236, 400));
    Mouse(QEvent::MouseButtonRelease, WindowAt(236, 400));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ui->SelectedAnnotations().Count() == 1 && labelShown(); }, 10000))
        << "the selected line shows its label; mode " << static_cast<int>(ui->SelectionMode());
    // 72 points are 25.4 mm, times 100 is 2,540 mm. The number is written in the locale of the
    // running test, as the label does it.
    const QString expected = QLocale().toString(2540.0, 'f', 2) + QStringLiteral("mm");
    EXPECT_EQ(label->WidthText(), expected);

    // Tab, the focus key, opens its width box; 5000 typed and Enter: 50 mm
    // on the page, one step to undo.
    QTest::keyClick(app->MainWindow(), Qt::Key_Tab);
    // Keys go to whatever has the focus. Typing before the box has it would lose the digits.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return label->WidthTextBox() && label->WidthTextBox()->isVisible() && label->WidthTextBox()->hasActiveFocus(); },
        5000))
        << "Tab opens the width box";
    Type(QStringLiteral("5000"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    // 5000 mm in the drawing are 50 mm on the page: 50 / 25.4 * 72 = 141.73 points.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return std::abs(LengthOf(TheLine()->Line()) - 141.73) < 0.01; }, 10000))
        << LengthOf(TheLine()->Line());
    ASSERT_TRUE(doc->DataEditor().CanUndo());
    // A single undo has to bring back 72 points. If the edit were stored as several steps, the
    // length would stop somewhere else.
    doc->DataEditor().Undo();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return std::abs(LengthOf(TheLine()->Line()) - 72) < 0.01; }, 10000))
        << LengthOf(TheLine()->Line());

    // A rectangle of 72 x 144 pt, selected, shows both sides.
    UseTool(KvPdfToolType::ShapeRectangle);
    Mouse(QEvent::MouseButtonPress, WindowAt(350, 300));
    // Six steps of 12 by 24 lead from (350, 300) to (422, 444).
    for (int step = 1; step <= 6; ++step)
        Mouse(QEvent::MouseMove, WindowAt(350 + 12 * step, 300 + 24 * step));
    Mouse(QEvent::MouseButtonRelease, WindowAt(422, 444));
    std::shared_ptr<Shared::Document::Markup::IDocumentRectangle> rectangle;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            for (const auto& annotation : doc->Document()->GetPage(1)->GetAllAnnotations())
                if (auto found = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentRectangle>(annotation))
                    rectangle = found;
            return rectangle != nullptr;
        },
        10000));
    UseTool(KvPdfToolType::Pan);
    // A point on the left edge, halfway between 300 and 444.
    Mouse(QEvent::MouseButtonPress, WindowAt(350, 372));
    Mouse(QEvent::MouseButtonRelease, WindowAt(350, 372));
    ShapeMeasurementLabel* sizes = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            sizes = nullptr;
            for (auto* shown : All<ShapeMeasurementLabel>(Content()))
                if (shown->isVisible() && shown->IsEditable())
                    sizes = shown;
            return sizes != nullptr;
        },
        10000))
        << "the selected rectangle gets its label";
    // The width is 72 points, the same as the line had, so its text can be reused. The height of
    // 144 doubles it to 5,080 mm.
    EXPECT_EQ(sizes->WidthText(), expected);
    EXPECT_EQ(sizes->HeightText(), QLocale().toString(5080.0, 'f', 2) + QStringLiteral("mm"));

    // Measured by the area and polyline tools: a 72 pt square and three
    // 72 pt sides, every tap counted.
    UseTool(KvPdfToolType::MeasureAreaPolygon);
    // The fifth tap repeats the first corner and closes the square. A side is 2,540 mm, so the
    // area is 2540 * 2540 = 6,451,600 square millimetres. A lost tap would give another figure.
    Taps({{100, 600}, {172, 600}, {172, 672}, {100, 672}, {100, 600}});
    // Formatted without decimals, since the search is for part of a text: decimals and units may
    // follow.
    const QString area = QLocale().toString(6451600.0, 'f', 0);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return DrawnTexts().contains(area); }, 10000))
        << DrawnTexts().toStdString();
    UseTool(KvPdfToolType::MeasureLinearPolyLine);
    // The last point is tapped twice to end the polyline. Its three sides of 72 points add up to 3
    // * 2,540 = 7,620 mm.
    Taps({{450, 130}, {522, 130}, {522, 202}, {594, 202}, {594, 202}});
    const QString total = QLocale().toString(7620.0, 'f', 2) + QStringLiteral("mm");
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return DrawnTexts().contains(total); }, 10000))
        << DrawnTexts().toStdString();
}

TEST_F(MeasurementLabelServiceRoad, APolylineTapOnAPageBeingDrawnAgainCounts)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    const auto& doc = Workspace().ActiveContextDoc();
    ASSERT_TRUE(doc && doc->Document());
    auto page = doc->Document()->GetPage(1);
    auto viewport = std::make_shared<Shared::Document::Data::DataViewport>();
    viewport->SetPage(page);
    viewport->SetIndex(-1);
    viewport->SetId(QUuid::createUuid().toString(QUuid::WithoutBraces));
    viewport->SetBounds(page->CropBounds());
    viewport->SetMeasurement(DataMeasure::CreateNew(1, LengthUnit::Millimeters, 100, LengthUnit::Millimeters, 2));
    ASSERT_EQ(doc->DataEditor().AddElements({viewport}).size(), 1);
    QuickWindow::ProcessEvents();
    UseTool(KvPdfToolType::MeasureLinearPolyLine);

    // Two sides, then the page is drawn again from nothing (as a change of
    // what it shows asks) while the user goes on tapping, not waiting.
    const auto tap = [this](QPointF at) {
        Mouse(QEvent::MouseButtonPress, WindowAt(at.x(), at.y()));
        Mouse(QEvent::MouseButtonRelease, WindowAt(at.x(), at.y()));
    };
    tap({200, 500});
    tap({272, 500});
    tap({272, 572});
    const auto shown = Viewer()->GetPage(1);
    ASSERT_TRUE(shown);
    // Flipping the flag is a change whatever its value was, so a new drawing of the page is sure
    // to be asked for.
    shown->SetHighlightForms(!shown->HighlightForms());
    // Checks the precondition: if the page were ready already, the taps below would prove nothing.
    EXPECT_FALSE(shown && shown->IsDrawReady()) << "the tap comes while the page is drawn again";
    // This tap makes the third side and the next one, at the same point, ends the line. A total of
    // 7,620 mm needs all three sides.
    tap({344, 572});
    tap({344, 572});
    const QString total = QLocale().toString(7620.0, 'f', 2) + QStringLiteral("mm");
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return DrawnTexts().contains(total); }, 10000))
        << "every tap counts: " << DrawnTexts().toStdString();
}

} // namespace measurement_labels_road_test
} // namespace Kestrova::App
