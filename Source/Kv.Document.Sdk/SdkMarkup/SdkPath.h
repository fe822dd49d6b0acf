/*
 * Ties the shared path annotation to the engine's storage: the template supplies the behaviour and
 * reaches the ink paths through two private overrides.
 */
#pragma once

#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortablePath.h"

namespace Kestrova::Sdk {

// An engine Ink annotation.
class SdkPath final : public Shared::Document::Portable::PathOf<SdkShapeBase>
{
    using PathOf::PathOf;
    friend class SdkAnnotationBase;

    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> ReadInkPaths() const override;
    void WriteInkPaths(const Shared::Types::Geometry::PathGeometry2D* paths) override;
};

} // namespace Kestrova::Sdk
