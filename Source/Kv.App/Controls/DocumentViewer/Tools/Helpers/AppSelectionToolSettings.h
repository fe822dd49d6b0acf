#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/ViewerToolPorts.h"

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Controls {

// The selecting and text tools' settings, read from the settings store at
// every call.
class AppSelectionToolSettings final : public ISelectionToolSettings
{
public:
    explicit AppSelectionToolSettings(std::shared_ptr<AppData::Settings::AppSettings> settings);

    bool AutoCommentTextReview() const override;
    bool UsePartialSelection() const override;
    bool SelectAnnotationWithAnyTool() const override;
    bool IsFollowLinkOnClick() const override;
    bool SelectTextFromBase() const override;
    bool HasAcceptedExternalLinkRedirection() const override;

private:
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
};

} // namespace Kestrova::Controls
