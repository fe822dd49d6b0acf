#pragma once

#include "Kv.Shared.Canvas.Tools/EraserTool.h"
#include "Kv.Shared.Canvas.Tools/Services/ToolServices.h"

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class VisualToolIconService;
}

namespace Kestrova::Services::Tools {

// What the pens and the eraser read of the settings store.
class AppInkToolSettings final : public Shared::Canvas::Tools::Services::IInkToolSettings
{
public:
    // Throws ArgumentNullException ("appSettings").
    explicit AppInkToolSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    bool EraserErasesAllAnnotations() const override;
    bool GlobalPartialErase() const override;
    bool IsGroupInkStrokesEnable() const override;
    int GroupInkStrokesTime() const override;
    bool IsInkSmoothing() const override;

private:
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
};

// The tools' view of the floating tool icon.
class CanvasToolIcon final : public Shared::Canvas::Tools::Services::ICanvasVisualToolIconService
{
public:
    // Throws ArgumentNullException ("toolIconService").
    explicit CanvasToolIcon(std::shared_ptr<VisualToolIconService> toolIconService);

    void SetState(Shared::Canvas::Tools::Services::VisualToolIconState state) override;

private:
    std::shared_ptr<VisualToolIconService> _toolIconService;
};

// Tool usage is not reported until the analytics exist.
class NullToolAnalytics final : public Shared::Canvas::Tools::Services::IToolAnalytics,
                                public Shared::Canvas::Tools::IEraserAnalytics
{
public:
    void TrackPenUsed(Shared::Canvas::Tools::Model::KvPdfToolType, Shared::Types::Color::ColorComponents, float,
                      float) override
    {
    }
    void TrackEraserUsed() override {}
    void TrackPartialEraserUsed() override {}
};

} // namespace Kestrova::Services::Tools
