#pragma once

#include "Kv.Shared.Canvas.Model/UI/Pointer/PointerInput.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/IGroupSettings.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/Event.h"

namespace Kestrova::Shared::Canvas::Tools::Services {

enum class VisualToolIconState {
    Hidden = 0,
    WaitingForInput = 1,
    Annotating = 2,
};

// The floating tool icon's state.
class ICanvasVisualToolIconService
{
public:
    virtual ~ICanvasVisualToolIconService() = default;
    virtual void SetState(VisualToolIconState state) = 0;
    // With the device of the pointer that changed it: a pen hides the icon
    // until another device comes.
    virtual void SetState(VisualToolIconState state, ::Kestrova::Shared::Canvas::Model::UI::Pointer::PointerType)
    {
        SetState(state);
    }
};

class IEraserSettings
{
public:
    virtual ~IEraserSettings() = default;
    virtual bool EraserErasesAllAnnotations() const = 0;
    virtual bool GlobalPartialErase() const = 0;
};

// What the pens read from the settings.
class IInkToolSettings : public IEraserSettings, public KestrovaCanvas::Helpers::IGroupSettings
{
public:
    virtual bool IsInkSmoothing() const = 0;

    // The pressure-sensitive ink setting changed: the platform pen tells
    // the pages to set their surfaces up again.
    Types::Framework::Event<> EnablePressureSensitiveInkChanged;
};

class IToolAnalytics
{
public:
    virtual ~IToolAnalytics() = default;
    virtual void TrackPenUsed(Model::KvPdfToolType type, Types::Color::ColorComponents color, float opacity,
                              float thickness) = 0;
};

} // namespace Kestrova::Shared::Canvas::Tools::Services
