#pragma once

#include "Kv.Cloud/Model/OnlineElement.h"

#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Cloud/IOnlineAnnotation.h"

#include <memory>

namespace Kestrova::Cloud::Model {
class OnlineAppearance;
}

namespace Kestrova::Cloud::Model::Annotations {

// A cloud annotation: what any annotation answers, read from its record,
// with the vector appearance rebuilt on every change.
class OnlineAnnotation : public OnlineElement,
                         public virtual Shared::Document::Annotations::IDocumentAnnotation,
                         public virtual Shared::Document::Cloud::IOnlineAnnotation
{
public:
    // The object of kind T over the record, bounds and appearance built.
    template <typename T>
    static std::shared_ptr<T> Create(Data::AnnotationDto annotation, const std::shared_ptr<Shared::Document::IPage>& page)
    {
        auto object = std::make_shared<T>(std::move(annotation), page);
        static_cast<OnlineAnnotation&>(*object).Initialize();
        return object;
    }

    OnlineAnnotation(Data::AnnotationDto annotation, const std::shared_ptr<Shared::Document::IPage>& page);

    // A newer record for the same annotation: bounds and appearance follow,
    // Modified is not raised.
    void SetAnnotation(Data::AnnotationDto value);

    QString Id() const override { return _annotation.AnnotationId; }
    Shared::Document::Annotations::AnnotationType Type() const override;
    std::optional<QDateTime> DateCreated() const override { return _annotation.Created; }
    std::optional<QDateTime> DateModified() const override { return _annotation.LastEdited; }
    std::shared_ptr<Shared::Document::Elements::IDocumentAppearance> Appearance() const override;
    const std::shared_ptr<OnlineAppearance>& CloudAppearance() const { return _appearance; }
    QString Contents() const override { return _annotation.Content; }
    Shared::Types::Numerics::Angle Rotation() const override;
    Shared::Document::Objects::DocumentObjectType ObjectType() const override;
    // The appearance's bounds mapped through the record's matrix.
    Shared::Types::Geometry::Rectangle2D HitTestBounds() const;

    bool HitTest(Shared::Types::Geometry::Point2D pagePoint) const override;
    bool HitTest(const Shared::Types::Geometry::Line2D& pageLine) const override;
    // Touching counts.
    bool HitTest(const Shared::Types::Geometry::Rectangle2D& pageRegion) const override;
    bool HitTest(const Shared::Types::Geometry::Circle2D& circle) const override;
    void TouchDateModified() override;

    void RebuildAppearance() override;
    // A local change: edited now, one revision on, drawn again, Modified raised.
    void AnnotationModified();
    // Moved by offset onto page (a cloud page) at zIndex.
    void Move(const std::shared_ptr<Shared::Document::IPage>& page, Shared::Types::Geometry::Point2D offset, float zIndex);

protected:
    // The construction steps that need the whole object.
    virtual void Initialize();
    std::shared_ptr<OnlineAnnotation> Self();

private:
    std::shared_ptr<OnlineAppearance> _appearance;
};

} // namespace Kestrova::Cloud::Model::Annotations
