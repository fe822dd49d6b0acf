/*
 * Answers a viewport's questions by passing them on to what the constructor was given: the measure
 * and the bounds come from functions run again on each call, the page from a weak reference.
 * Nothing is cached, so a changed calibration shows at the next call.
 */
#pragma once

#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Objects/Enums.h"

#include <functional>
#include <memory>

namespace Kestrova::Cloud::Model {

// The one measurement viewport of a cloud page: the whole page under its
// calibration.
class OnlineViewport final : public Shared::Document::Elements::IDocumentViewport
{
public:
    using MeasureReader = std::function<std::optional<Shared::Document::Data::DataMeasure>()>;

    // Both functions must be set, because they are called without a check and an empty
    // std::function throws std::bad_function_call.
    OnlineViewport(std::weak_ptr<Shared::Document::IPage> page, std::function<Shared::Types::Geometry::Rectangle2D()> bounds,
                   MeasureReader measure)
        : _page(std::move(page)), _bounds(std::move(bounds)), _measure(std::move(measure))
    {
    }

    QString Id() const override { return {}; }
    QString Name() const override { return {}; }
    std::optional<Shared::Document::Data::DataMeasure> Measurement() const override { return _measure(); }
    // Null once the page has been destroyed, so a caller has to test the result.
    std::shared_ptr<Shared::Document::IPage> Page() const override { return _page.lock(); }
    Shared::Types::Geometry::Rectangle2D Bounds() const override { return _bounds(); }
    std::int32_t Index() const override { return -1; }
    float ZIndex() const override { return -1.0F; }
    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Viewport;
    }

private:
    // Weak, so holding the viewport does not keep its page alive.
    std::weak_ptr<Shared::Document::IPage> _page;
    std::function<Shared::Types::Geometry::Rectangle2D()> _bounds;
    MeasureReader _measure;
};

} // namespace Kestrova::Cloud::Model
