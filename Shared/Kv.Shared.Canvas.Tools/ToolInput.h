#pragma once

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QColor>
#include <QPainterPath>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Shared::Canvas::Tools {

using Canvas::Model::UI::Pointer::PointerInput;
using Canvas::Model::UI::Pointer::PointerType;

// The preview surface of one stroke over a page: pieces are filled in page
// units as they come, and only the area they touch is repainted.
class IInkLiveLayer
{
public:
    virtual ~IInkLiveLayer() = default;

    virtual void Clear() = 0;
    virtual void Fill(const QPainterPath& pagePiece, QColor color) = 0;
    virtual void Stroke(const QPainterPath& pagePath, QColor color, double width) = 0;
    virtual void SetBounds(const Types::Geometry::Rectangle2D& pageBounds) = 0;
    // Hands what the layer shows to the page's tiles.
    virtual void Merge() = 0;
    // Removes the layer; later calls do nothing.
    virtual void Finish() = 0;
};

// The page a stroke is drawn on, as the tools see it.
class IToolPage
{
public:
    virtual ~IToolPage() = default;

    virtual std::shared_ptr<Document::IPage> DocumentPage() const = 0;
    virtual std::shared_ptr<Canvas::Model::Data::ContextDoc::IDataEditor> DataEditor() const = 0;
    virtual double Scale() const = 0;
    // Degrees, clockwise.
    virtual double RotationDegrees() const = 0;
    // Whether the page shows its annotations: hidden ones are never hit.
    virtual bool IncludeAnnotations() const { return true; }
    // Page points to viewer points (matrix rows as Matrix2D keeps them).
    virtual Types::Geometry::Matrix2D PageToViewer() const = 0;
    virtual std::shared_ptr<IInkLiveLayer> CreateLiveLayer(float opacity, bool isHighlightMode) = 0;

    // The next "added" notification of that annotation refreshes nothing.
    virtual void IgnoreAnnotation(const QString& id) = 0;
    // These two come from the pool when an add fails: an implementation
    // hands them to its UI thread.
    virtual void UnignoreAnnotation(const QString& id) = 0;
    // Repaints the tiles over region (page units).
    virtual void InvalidateRegion(const Types::Geometry::Rectangle2D& region) = 0;
};

// The capture of one pointer's path, from press to release.
class IStrokeCapture
{
public:
    virtual ~IStrokeCapture() = default;

    virtual void SetUsePrecision(bool value) = 0;
    // The press's point first.
    virtual const std::vector<PointerInput>& Points() const = 0;
    virtual void Dispose() = 0;

    // A null batch is possible and is reported, not applied.
    std::function<void(const std::vector<PointerInput>*)> PointsAdded;
    std::function<void(const PointerInput&)> Ended;
    // The capture was lost or the pointer cancelled.
    std::function<void()> Canceled;
};

// One pointer event on a page, as the tools are handed it.
class IToolInput
{
public:
    virtual ~IToolInput() = default;

    virtual PointerType Type() const = 0;
    virtual bool IsEraser() const = 0;
    // Whether the viewer lets touch draw.
    virtual bool IsTouchEnabled() const = 0;
    virtual bool CanHandle(bool touchEnabledOverride) const = 0;
    // None without a page or when the platform refuses the capture.
    virtual std::shared_ptr<IStrokeCapture> CapturePath() = 0;
    virtual std::shared_ptr<IToolPage> Page() const = 0;
    virtual void SetWindowCursor(int cursorType) = 0;
    virtual int WindowCursor() const = 0;
};

} // namespace Kestrova::Shared::Canvas::Tools
