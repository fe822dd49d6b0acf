#pragma once

namespace Kestrova::Shared::Canvas::Model {

// The canvas's build-time switches, as the layers see them: they only
// carry them along to the selection layer.
class ICanvasModelFeatureFlags
{
public:
    virtual ~ICanvasModelFeatureFlags() = default;
};

} // namespace Kestrova::Shared::Canvas::Model
