#pragma once

#include "Kv.Shared.Canvas/Gestures/IPointerTarget.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Circle2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"

#include <QPointer>
#include <Qt>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Gestures {
class DragGesture;
class PathCapture;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IGatedDataEditor;
}
namespace Kestrova::Shared::Canvas::Tools::Model {
class KvPdfTool;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentWidget;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

class DocumentViewer;
class DocumentViewerPage;
namespace Helpers {
class IInkProvider;
}

using Model::UI::Pointer::PointerType;

// One pointer sample as Qt reported it, whatever the device: mouse and
// touch from the viewer's handlers, pen from the window's pen router.
// Positions are relative to the viewer; Pressure is already in 0..1.
struct PointerSample
{
    std::uint32_t PointerId = 0;
    PointerType Type = PointerType::Mouse;
    Types::Geometry::Point2D Position;
    Types::Geometry::Point2D ScenePosition;
    float Pressure = 0.5F;
    bool IsEraserEnd = false;
    bool IsBarrelButtonPressed = false;
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;

    // A pressure Qt reports above 1, below 0 or NaN becomes a valid one
    // rather than losing the event.
    static float ClampPressure(double reported);
};

// The record every handler of the viewer's input reads.
class IDocumentInput
{
public:
    virtual ~IDocumentInput() = default;

    virtual std::uint32_t PointerId() const = 0;
    virtual PointerType Type() const = 0;
    virtual Types::Geometry::Point2D Point() const = 0;
    virtual Types::Numerics::ProportionF Pressure() const = 0;
    virtual bool IsEraser() const = 0;
    virtual bool IsConstrained() const = 0;
    virtual bool IsSelecting() const = 0;
    virtual bool IsTouchEnabled() const = 0;
    virtual Model::Data::ContextDoc::IGatedDataEditor* DocEditor() const = 0;
    virtual DocumentViewer* Viewer() const = 0;
    virtual std::shared_ptr<DocumentViewerPage> Page() const = 0;
    virtual Types::Geometry::Point2D PagePoint() const = 0;
    virtual Types::Geometry::Circle2D PageRegion() const = 0;
    virtual Qt::KeyboardModifiers KeyModifiers() const = 0;
    virtual bool CanHandle(bool pageRequired, bool acceptTouch) const = 0;
    virtual std::shared_ptr<Gestures::DragGesture> CaptureDrag(bool inPage) = 0;
    virtual std::shared_ptr<Gestures::PathCapture> CapturePath(bool inPage) = 0;
    virtual bool Capture(bool inPage) = 0;
    virtual void Release() = 0;
    virtual std::shared_ptr<IDocumentInput> SnapInput(const IDocumentInput& input, Types::Numerics::Angle interval,
                                                      bool ifConstrained) const = 0;
};

using DocumentInputPtr = std::shared_ptr<IDocumentInput>;

// The contract of every tool's input handler. Each Process call returns
// true when it took the input.
class IDocumentInputHandler
{
public:
    virtual ~IDocumentInputHandler() = default;

    Types::Framework::Event<> InputOperationCompleted;

    virtual double Scale() const = 0;
    virtual void SetScale(double value) = 0;
    virtual bool ProcessPointerPressed(const DocumentInputPtr& e) = 0;
    virtual bool ProcessPointerReleased(const DocumentInputPtr& e) = 0;
    virtual bool ProcessPointerEntered(const DocumentInputPtr& e) = 0;
    virtual bool ProcessPointerExited(const DocumentInputPtr& e) = 0;
    virtual bool ProcessPointerCanceled(const DocumentInputPtr& e) = 0;
    virtual bool ProcessPointerCaptureLost(const DocumentInputPtr& e) = 0;
    virtual bool ProcessPointerMoved(const DocumentInputPtr& e) = 0;
    virtual bool ProcessTap(const DocumentInputPtr& e) = 0;
    virtual bool ProcessDoubleTap(const DocumentInputPtr& e) = 0;
    virtual void Cancel() = 0;
    // Handed to every page for its ink manager; none for a tool that draws
    // by itself.
    virtual std::shared_ptr<Helpers::IInkProvider> InkProvider() const = 0;
};

class IFallbackDocumentInputHandler : public virtual IDocumentInputHandler
{
public:
    Types::Framework::Event<std::uint32_t> GotoPage;
    Types::Framework::Event<std::uint32_t, Types::Geometry::Rectangle2D> GoToPageArea;
    Types::Framework::Event<const std::shared_ptr<DocumentViewerPage>&, const std::shared_ptr<Document::Annotations::IDocumentWidget>&>
        WidgetTapped;
};

class IDocumentInputHandlerFactory
{
public:
    virtual ~IDocumentInputHandlerFactory() = default;

    virtual std::shared_ptr<IDocumentInputHandler> Create(const std::shared_ptr<Tools::Model::KvPdfTool>& tool) = 0;
};

// Markers the viewer tests on its current tool.
class IToolWithCursor
{
public:
    virtual ~IToolWithCursor() = default;
    virtual void UpdateCursor() = 0;
};
class IToolSupportsHyperlink
{
public:
    virtual ~IToolSupportsHyperlink() = default;
};
class IToolSupportsHyperlinkSelect
{
public:
    virtual ~IToolSupportsHyperlinkSelect() = default;
};
class IToolClearsSelectionOnDeselect
{
public:
    virtual ~IToolClearsSelectionOnDeselect() = default;
};
class IToolCreatesLinkAnnotationHighlightsOnSelect
{
public:
    virtual ~IToolCreatesLinkAnnotationHighlightsOnSelect() = default;
};
class IToolSupportsSelection
{
public:
    virtual ~IToolSupportsSelection() = default;
};
// The tool leaves a page's form fields to be filled in.
class IToolSupportsFormElements
{
public:
    virtual ~IToolSupportsFormElements() = default;
};

class UnresolvedDoubleTapEventArgs
{
public:
    UnresolvedDoubleTapEventArgs(DoubleTapAction action, DocumentInputPtr documentInput)
        : _action(action), _documentInput(std::move(documentInput))
    {
    }

    DoubleTapAction Action() const { return _action; }
    const DocumentInputPtr& DocumentInput() const { return _documentInput; }
    bool Handled() const { return _handled; }
    void SetHandled(bool value) { _handled = value; }

private:
    DoubleTapAction _action;
    DocumentInputPtr _documentInput;
    bool _handled = false;
};

// The input record of one event of a viewer. The page under the point is
// resolved on first read and kept, so a gesture keeps the page it began on;
// a path capture in a page takes the page drawn under the pointer instead.
class DocumentInput final : public IDocumentInput, public std::enable_shared_from_this<DocumentInput>
{
public:
    // A pointer event. Fails with "Value must be between 0 and 1." for a
    // pressure outside 0..1.
    DocumentInput(DocumentViewer& viewer, const PointerSample& sample);
    // Taps, double taps and holds: no pointer, no modifiers.
    DocumentInput(DocumentViewer& viewer, PointerType type, Types::Geometry::Point2D point, float pressure);

    std::uint32_t PointerId() const override { return _input.PointerId; }
    PointerType Type() const override { return _input.Type; }
    Types::Geometry::Point2D Point() const override { return _input.Point; }
    Types::Numerics::ProportionF Pressure() const override { return _input.Pressure; }
    bool IsEraser() const override;
    bool IsConstrained() const override;
    bool IsSelecting() const override;
    bool IsTouchEnabled() const override;
    Model::Data::ContextDoc::IGatedDataEditor* DocEditor() const override;
    DocumentViewer* Viewer() const override;
    std::shared_ptr<DocumentViewerPage> Page() const override;
    Types::Geometry::Point2D PagePoint() const override;
    Types::Geometry::Circle2D PageRegion() const override;
    Qt::KeyboardModifiers KeyModifiers() const override { return _sample ? _sample->Modifiers : Qt::NoModifier; }
    bool CanHandle(bool pageRequired, bool acceptTouch) const override;
    std::shared_ptr<Gestures::DragGesture> CaptureDrag(bool inPage) override;
    std::shared_ptr<Gestures::PathCapture> CapturePath(bool inPage) override;
    bool Capture(bool inPage) override;
    void Release() override;
    DocumentInputPtr SnapInput(const IDocumentInput& input, Types::Numerics::Angle interval,
                               bool ifConstrained) const override;
    Types::Geometry::Point2D SnapPoint(Types::Geometry::Point2D docViewPoint, Types::Numerics::Angle interval) const;

    const std::optional<PointerSample>& Sample() const { return _sample; }

private:
    struct Target
    {
        QQuickItem* element = nullptr;
        Gestures::PointerPoint start;
    };
    std::optional<Target> FindTarget(bool inPage) const;

    QPointer<DocumentViewer> _viewer;
    Model::UI::Pointer::PointerInput _input;
    std::optional<PointerSample> _sample;
    mutable std::shared_ptr<DocumentViewerPage> _page;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
