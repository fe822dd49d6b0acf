#pragma once

#include "Kv.Shared.Canvas/Services/Snapping/SnapLine.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <optional>
#include <vector>

namespace Kestrova::Controls {

// What a measurement label says and where, in page units.
struct GuideLabel
{
    double X = 0;
    double Y = 0;
    QString Text;

    bool operator==(const GuideLabel&) const = default;
};

// The alignment lines and measurement labels shown over a page while a
// shape is drawn. Its face is ShapeGuidesView.qml; it lies over the page
// in page units (the layer's overlay) and sizes itself to its parent.
class ShapeGuidesView : public QQuickItem
{
    Q_OBJECT

public:
    // Length labels stand this many screen pixels off the line's middle.
    static constexpr double LabelOffset = 16;

    explicit ShapeGuidesView(QQuickItem* parent = nullptr);
    ~ShapeGuidesView() override;

    // Replaces the lines shown; none hides them.
    void ShowAlignmentLines(const std::vector<Shared::Canvas::Services::Snapping::SnapLine>& lines, double pageScale);
    // The labels of a measuring drag: the length of a line, or the width
    // and height of the box it spans. Without a measure none are shown.
    void ShowMeasurementLabels(const Shared::Types::Geometry::Line2D& line, bool isLength, double pageScale,
                               double pageRotation, const std::optional<Shared::Document::Data::DataMeasure>& measure);
    void Clear();

    // The labels of a line, as shown.
    static std::vector<GuideLabel> LabelsFor(const Shared::Types::Geometry::Line2D& line, bool isLength,
                                             double pageScale, const Shared::Document::Data::DataMeasure& measure);

    QQuickItem* Face() const { return _face.data(); }

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void FollowParent();

    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Controls
