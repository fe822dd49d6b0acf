#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeToolPorts.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Controls {

// A vertex handle as a QML item on a layer's overlay: a ring around a
// core, neither hit-testable, scaled about its centre by animations.
class QuickVertexHandle final : public IVertexHandle
{
public:
    // The item is a child of parent (page units) and starts at scale 0;
    // null when the item could not be made.
    static std::shared_ptr<QuickVertexHandle> Create(QQuickItem& parent, Shared::Types::Geometry::Point2D center,
                                                     const VertexHandleStyle& style);
    ~QuickVertexHandle() override;

    double Opacity() const override;
    void SetOpacity(double value) override;
    double CurrentScale() const override;
    void AnimateScale(double from, double to, int milliseconds, HandleEasing easing, double overshoot = 0) override;
    void Remove(int milliseconds) override;

    QQuickItem* Item() const { return _item; }

private:
    explicit QuickVertexHandle(QQuickItem* item) : _item(item) {}

    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Controls
