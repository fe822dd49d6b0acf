#pragma once

#include "Kv.Shared.Canvas/Gestures/DragGestureArgs.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QColor>
#include <QPointer>
#include <QQmlComponent>

#include <memory>
#include <vector>

namespace Kestrova::Shared::Document::Text {
class TextSelectionAccumulator;
}
namespace Kestrova::Shared::Canvas::Gestures {
class DragGesture;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewerPage;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls {

class TextSelectionGripper;

// The highlight of a page text selection with a gripper at each end.
// Dragging a gripper moves its end of the selection line and asks the text
// root for a new selection by character; SelectionUpdated reports the line
// when the drag ends. Lies on the page overlay in page units, so the
// grippers carry the inverse of the page's zoom. UI thread only.
class TextSelectionVisual : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(bool touchMode READ TouchMode WRITE SetTouchMode NOTIFY touchModeChanged)
    Q_PROPERTY(QQmlComponent* gripperTemplate READ GripperTemplate WRITE SetGripperTemplate NOTIFY gripperTemplateChanged)
    Q_PROPERTY(QString selectionPathData READ SelectionPathData NOTIFY selectionPathDataChanged)

public:
    using Accumulator = Document::Text::TextSelectionAccumulator;
    using Line2D = Types::Geometry::Line2D;
    using Matrix2D = Types::Geometry::Matrix2D;
    using Rectangle2D = Types::Geometry::Rectangle2D;

    explicit TextSelectionVisual(QQuickItem* parent = nullptr);
    ~TextSelectionVisual() override;

    bool TouchMode() const { return _touchMode; }
    void SetTouchMode(bool value);
    QQmlComponent* GripperTemplate() const { return _gripperTemplate; }
    void SetGripperTemplate(QQmlComponent* value);
    const std::shared_ptr<DocumentViewerPage>& Page() const { return _page; }
    void SetPage(std::shared_ptr<DocumentViewerPage> value) { _page = std::move(value); }
    // The page's zoom when there is no page (tests place the visual alone).
    void SetPageScaleOverride(double value) { _pageScaleOverride = value; }

    double GripperSize() const { return _touchMode ? 17.0 : 13.0; }
    double StrokeThickness() const { return 1.0; }
    QColor WhiteBrush() const { return Qt::white; }
    QColor InkBrush() const { return QColor(0x30, 0x54, 0xB4); }
    const QString& SelectionPathData() const { return _pathData; }
    const std::shared_ptr<Accumulator>& Selection() const { return _selection; }
    TextSelectionGripper* StartGripper() const;
    TextSelectionGripper* EndGripper() const;
    // Whether the start gripper moves the selection line's start (else its end).
    bool StartGripperMovesLineStart() const { return _startMovesStart; }
    const Line2D& ActiveLine() const { return _activeLine; }

    void Update(const std::shared_ptr<Accumulator>& selection);

    // Whether the gripper at the first element moves the line's start:
    // the line start, in each end's flow, lies nearer the first element's
    // start than the last element's end.
    static bool DecideStartMovesStart(const Line2D& line, const Rectangle2D& firstRect, const Matrix2D& firstFlow,
                                      const Rectangle2D& lastRect, const Matrix2D& lastFlow);
    // The matrix that places a gripper of that size at the start (or end)
    // of rect, turned with the text and scaled back from the page's zoom.
    static Matrix2D GripperMatrix(const Rectangle2D& rect, const Matrix2D& flow, double pageScale, double gripperSize,
                                  bool atStart);

    // A gripper's drag (positions relative to the page's container).
    void OnGripperDragStarted(bool movesStart);
    void OnGripperDragDelta(bool movesStart, const Gestures::DragGestureArgs& e);
    void OnGripperDragCompleted(bool movesStart, const Gestures::DragGestureArgs& e);

    Types::Framework::Event<TextSelectionVisual&, Line2D> SelectionUpdated;

Q_SIGNALS:
    void touchModeChanged();
    void gripperTemplateChanged();
    void selectionPathDataChanged();

protected:
    void OnApplyTemplate() override;

private:
    double PageScale() const;
    void UpdateGrippers();
    void CreateGrippers(const Rectangle2D& firstRect, const Matrix2D& firstFlow, const Rectangle2D& lastRect,
                        const Matrix2D& lastFlow);
    void ApplyDelta(bool movesStart, Types::Geometry::Point2D delta);

    bool _touchMode = false;
    QPointer<QQmlComponent> _gripperTemplate;
    std::shared_ptr<DocumentViewerPage> _page;
    double _pageScaleOverride = 1.0;
    QPointer<QQuickItem> _lighten;
    QPointer<QQuickItem> _darken;
    QPointer<QQuickItem> _canvas;
    QPointer<TextSelectionGripper> _startGripper;
    QPointer<TextSelectionGripper> _endGripper;
    std::vector<std::shared_ptr<Gestures::DragGesture>> _gestures;
    std::vector<Types::Framework::EventConnection> _connections;
    std::shared_ptr<Accumulator> _selection;
    Line2D _activeLine;
    bool _startMovesStart = true;
    QString _pathData;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Controls
