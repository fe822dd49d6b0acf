#pragma once

#include "Kv.Shared.Canvas/Services/Snapping/SnapLine.h"

#include <QPointer>
#include <QQuickItem>
#include <vector>

namespace Kestrova::Controls {

// The alignment lines shown over a page while a shape is drawn; the
// measurement previews stand beside them in the same overlay. Its face is ShapeGuidesView.qml; it lies over the page
// in page units (the layer's overlay) and sizes itself to its parent.
class ShapeGuidesView : public QQuickItem
{
    Q_OBJECT

public:
    explicit ShapeGuidesView(QQuickItem* parent = nullptr);
    ~ShapeGuidesView() override;

    // Replaces the lines shown; none hides them.
    void ShowAlignmentLines(const std::vector<Shared::Canvas::Services::Snapping::SnapLine>& lines, double pageScale);
    void Clear();

    QQuickItem* Face() const { return _face.data(); }

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void FollowParent();

    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Controls
