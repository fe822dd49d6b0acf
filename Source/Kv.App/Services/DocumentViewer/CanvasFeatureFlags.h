#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/ICanvasModelFeatureFlags.h"

namespace Kestrova::Services::DocumentViewer {

// The canvas's build-time switches: this build turns none on.
class CanvasFeatureFlags final : public Shared::Canvas::Model::ICanvasModelFeatureFlags
{
};

} // namespace Kestrova::Services::DocumentViewer
