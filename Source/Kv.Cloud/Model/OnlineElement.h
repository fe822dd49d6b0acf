#pragma once

#include "Kv.DataModel/Cloud/Data/AnnotationDto.h"

#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <memory>

namespace Kestrova::Cloud::Model {

// A live object over one cloud annotation record. The record is read on
// every call; only the bounds are kept. Built through the kinds' Create,
// which runs the virtual construction steps once the object is whole.
class OnlineElement : public virtual Shared::Document::Elements::IDocumentElement,
                      public std::enable_shared_from_this<OnlineElement>
{
public:
    OnlineElement(Data::AnnotationDto annotation, const std::shared_ptr<Shared::Document::IPage>& page);
    ~OnlineElement() override = default;

    const Data::AnnotationDto& Annotation() const { return _annotation; }

    std::shared_ptr<Shared::Document::IPage> Page() const override { return _page.lock(); }
    Shared::Types::Geometry::Rectangle2D Bounds() const override { return _bounds; }
    // The z-order truncated toward zero.
    std::int32_t Index() const override;
    float ZIndex() const override { return _annotation.ZOrder; }
    Shared::Document::Objects::DocumentObjectType ObjectType() const override;

    // The bounds from the record, by its kind; a record without vertices
    // and ink keeps the bounds it had.
    virtual void Update();
    // The bounds alone, for a local edit: what a kind keeps of its own
    // beside the record (a link's style) stays.
    void UpdateBounds();
    virtual void RebuildAppearance() {}
    virtual void MatrixChanged() {}

protected:
    // What a kind derives again after its bounds (regions, fill flags, link data).
    virtual void OnUpdated() {}
    void SetBounds(const Shared::Types::Geometry::Rectangle2D& value) { _bounds = value; }
    Data::AnnotationDto& Record() { return _annotation; }

    Data::AnnotationDto _annotation;

private:
    friend class OnlineAppearance;

    std::weak_ptr<Shared::Document::IPage> _page;
    Shared::Types::Geometry::Rectangle2D _bounds;
};

} // namespace Kestrova::Cloud::Model
