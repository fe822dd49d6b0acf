/*
 * Turns a text selection into an SVG path string and a pair of draggable grippers at its ends.
 * Update stores the selection, converts its outline and calls UpdateGrippers, which builds the
 * grippers once and then repositions them. Dragging feeds back into Update: the start handler
 * copies the selection's line into _activeLine, each delta moves one end of it, and the root
 * element makes a new selection from it. When the drag ends, SelectionUpdated hands the final line
 * to subscribers.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/TextSelectionVisual.h"

#include "Kv.Shared.Canvas/Gestures/DragGesture.h"
#include "Kv.Shared.Canvas/Gestures/PointerTargetItem.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Controls/TextSelectionGripper.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Text/TextElement.h"
#include "Kv.Shared.Document/Text/TextSelectionAccumulator.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/TextQuad2D.h"

#include <QPainterPath>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {

using Gestures::DragGesture;
using Gestures::DragGestureArgs;
using Types::Geometry::Point2D;

namespace {

class ContainerElement final : public Gestures::IPointerElement
{
public:
    explicit ContainerElement(QQuickItem* item) : _item(item) {}
    Point2D MapFromScene(Point2D scenePoint) const override
    {
        // The QPointer turns null when the item is destroyed; the point then passes through
        // unmapped.
        if (!_item)
            return scenePoint;
        const QPointF p = _item->mapFromScene(QPointF(scenePoint.X(), scenePoint.Y()));
        return {p.x(), p.y()};
    }

private:
    QPointer<QQuickItem> _item;
};

// Ties the element to the owner's QObject lifetime, so the one element both drag gestures share
// lasts as long as the visual.
struct ContainerHolder : QObject
{
    ContainerHolder(QQuickItem* container, QObject* owner) : QObject(owner), Element(container) {}
    ContainerElement Element;
};

// Qt stores a cubic as one CurveToElement and two CurveToDataElements, so only the first writes
// the "C" and the others add bare pairs. A curve from 0,0 with controls 1,2 and 3,4 ending at 5,6
// gives "M0 0 C1 2 3 4 5 6".
QString ToSvg(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QStringLiteral("M%1 %2 ").arg(e.x).arg(e.y);
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L%1 %2 ").arg(e.x).arg(e.y);
            break;
        case QPainterPath::CurveToElement:
            d += QStringLiteral("C%1 %2 ").arg(e.x).arg(e.y);
            break;
        case QPainterPath::CurveToDataElement:
            d += QStringLiteral("%1 %2 ").arg(e.x).arg(e.y);
            break;
        }
    }
    return d.trimmed();
}

} // namespace

TextSelectionVisual::TextSelectionVisual(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/Shared/Canvas/Themes/Generic/TextSelectionVisual.qml")),
                       parent)
{
}

TextSelectionVisual::~TextSelectionVisual()
{
    // This runs before QObject deletes the children, so the gestures are disposed while the
    // ContainerHolder still exists.
    for (auto& gesture : _gestures)
        gesture->Dispose();
}

TextSelectionGripper* TextSelectionVisual::StartGripper() const
{
    return _startGripper;
}

TextSelectionGripper* TextSelectionVisual::EndGripper() const
{
    return _endGripper;
}

void TextSelectionVisual::SetTouchMode(bool value)
{
    if (_touchMode == value)
        return;
    _touchMode = value;
    Q_EMIT touchModeChanged();
}

void TextSelectionVisual::SetGripperTemplate(QQmlComponent* value)
{
    _gripperTemplate = value;
    Q_EMIT gripperTemplateChanged();
}

void TextSelectionVisual::OnApplyTemplate()
{
    _lighten = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Lighten"));
    _darken = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Darken"));
    // CreateGrippers picks its host only once, so this must be set before the first non-empty
    // Update for the grippers to land on the canvas rather than on the visual itself.
    _canvas = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Canvas"));
}

double TextSelectionVisual::PageScale() const
{
    // The result is always above zero, which GripperMatrix needs because it divides by it.
    if (_page && _page->Scale() > 0)
        return _page->Scale();
    return _pageScaleOverride > 0 ? _pageScaleOverride : 1.0;
}

void TextSelectionVisual::Update(const std::shared_ptr<Accumulator>& selection)
{
    _selection = selection;
    QString data;
    if (selection) {
        if (const auto geometry = selection->CreateGeometry())
            data = ToSvg(Services::Geometry::PainterPathConversion::ToPainterPath(*geometry));
    }
    if (data != _pathData) {
        _pathData = data;
        Q_EMIT selectionPathDataChanged();
    }
    // Runs even when the path is unchanged, since gripper placement also depends on the page
    // scale.
    UpdateGrippers();
}

// Tells whether the line's first point belongs to the start of the text or, as in a backward
// selection, to its end. The point is moved into each rect's flow space before measuring, and a
// tie counts as the start.
bool TextSelectionVisual::DecideStartMovesStart(const Line2D& line, const Rectangle2D& firstRect,
                                                const Matrix2D& firstFlow, const Rectangle2D& lastRect,
                                                const Matrix2D& lastFlow)
{
    const Point2D p = line.Point1();
    const double d1 = static_cast<double>(p.Transform(firstFlow).DistanceTo(Point2D(firstRect.MinX(), firstRect.MaxY())));
    const double d2 = static_cast<double>(p.Transform(lastFlow).DistanceTo(Point2D(lastRect.MaxX(), lastRect.MinY())));
    return d1 <= d2;
}

// Shrinks the gripper to a constant screen size, places it in flow space with the knob's bottom
// centre on the rect's top corner, then maps back to the page. With size 16, scale 2 and a corner
// at 100,50, the knob is 8 units wide and its origin is 96,42.
Types::Geometry::Matrix2D TextSelectionVisual::GripperMatrix(const Rectangle2D& rect, const Matrix2D& flow,
                                                             double pageScale, double gripperSize, bool atStart)
{
    const double x = (atStart ? rect.MinX() : rect.MaxX()) - gripperSize / (2 * pageScale);
    const double y = rect.MinY() - gripperSize / pageScale;
    return Matrix2D::CreateScale(1.0 / pageScale) * Matrix2D::CreateTranslation(x, y) * flow.Inverse();
}

void TextSelectionVisual::UpdateGrippers()
{
    // Grippers that already exist stay where they were when the selection becomes empty.
    if (!_selection || _selection->IsEmpty() || !(_page || _pageScaleOverride > 0))
        return;
    const auto& elements = _selection->Elements();
    if (elements.isEmpty())
        throw Diagnostics::InvalidOperationException(QStringLiteral("The selection has no elements."));
    Matrix2D firstFlow;
    Matrix2D lastFlow;
    const Rectangle2D firstRect = elements.first()->Quad().AsRightFlowingRect(firstFlow);
    const Rectangle2D lastRect = elements.last()->Quad().AsRightFlowingRect(lastFlow);
    if (!_startGripper)
        CreateGrippers(firstRect, firstFlow, lastRect, lastFlow);
    const double scale = PageScale();
    AffineTransform2D::Set(_startGripper, GripperMatrix(firstRect, firstFlow, scale, GripperSize(), true));
    AffineTransform2D::Set(_endGripper, GripperMatrix(lastRect, lastFlow, scale, GripperSize(), false));
}

void TextSelectionVisual::CreateGrippers(const Rectangle2D& firstRect, const Matrix2D& firstFlow,
                                         const Rectangle2D& lastRect, const Matrix2D& lastFlow)
{
    auto make = [this](double barHeight) {
        auto* gripper = new TextSelectionGripper();
        gripper->SetSize(GripperSize());
        gripper->SetStrokeThickness(1);
        gripper->SetFill(WhiteBrush());
        gripper->SetStroke(InkBrush());
        gripper->SetPageScale(PageScale());
        gripper->SetBarHeight(barHeight);
        // SetSize set the knob's property; this sets the item's width and height, which the
        // pointer target copies below.
        gripper->setSize(QSizeF(GripperSize(), GripperSize()));
        QQuickItem* host = _canvas ? _canvas.data() : this;
        gripper->setParentItem(host);
        gripper->setParent(host);
        return gripper;
    };
    _startGripper = make(firstRect.Height());
    _endGripper = make(lastRect.Height());
    _startMovesStart = DecideStartMovesStart(_selection->CorrectedLine(), firstRect, firstFlow, lastRect, lastFlow);

    // Drags are measured in the page container's coordinates when there is one, because the deltas
    // are added straight to the selection line.
    QQuickItem* container = _page ? _page->Container() : nullptr;
    auto* holder = new ContainerHolder(container ? container : this, this);
    for (auto* gripper : {_startGripper.data(), _endGripper.data()}) {
        // Exactly one gripper gets true. If _startMovesStart is false, the start gripper moves
        // Point2 and the end gripper moves Point1.
        const bool movesStart = (gripper == _startGripper) == _startMovesStart;
        auto* target = new Gestures::PointerTargetItem(gripper);
        target->setSize(gripper->size());
        auto drag = DragGesture::Create(*target, holder->Element, movesStart);
        _connections.push_back(drag->DragStarted.Subscribe([this, movesStart](DragGesture::Sender, const DragGestureArgs&) {
            OnGripperDragStarted(movesStart);
        }));
        _connections.push_back(drag->DragDelta.Subscribe([this, movesStart](DragGesture::Sender, const DragGestureArgs& e) {
            OnGripperDragDelta(movesStart, e);
        }));
        _connections.push_back(drag->DragCompleted.Subscribe([this, movesStart](DragGesture::Sender, const DragGestureArgs& e) {
            OnGripperDragCompleted(movesStart, e);
        }));
        _gestures.push_back(drag);
    }
}

void TextSelectionVisual::ApplyDelta(bool movesStart, Point2D delta)
{
    _activeLine = movesStart ? Line2D(_activeLine.Point1() + delta, _activeLine.Point2())
                             : Line2D(_activeLine.Point1(), _activeLine.Point2() + delta);
}

void TextSelectionVisual::OnGripperDragStarted(bool)
{
    if (_selection)
        _activeLine = _selection->CorrectedLine();
}

void TextSelectionVisual::OnGripperDragDelta(bool movesStart, const DragGestureArgs& e)
{
    // Deltas add up on _activeLine, which is not reset from the new selection, so snapping to
    // characters does not shift the dragged point. If no selection results, the old one stays
    // displayed.
    ApplyDelta(movesStart, e.Delta());
    if (!_selection || !_selection->Root())
        return;
    auto next = _selection->Root()->CreateSelection(_activeLine, Document::TextElementType::Line,
                                                    Document::TextElementType::Character);
    if (next)
        Update(next);
}

void TextSelectionVisual::OnGripperDragCompleted(bool movesStart, const DragGestureArgs& e)
{
    // The last delta must be added before raising, or subscribers would get a line that stops
    // short.
    ApplyDelta(movesStart, e.Delta());
    SelectionUpdated.Raise(*this, _activeLine);
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
