/*
 * Maps the selecting tools' questions onto the shared settings store; nothing is cached here, so a
 * setting changed there takes effect at the next question.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/AppSelectionToolSettings.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"

namespace Kestrova::Controls {

namespace Keys = AppData::Settings::Keys;

// Required rejects a null store, so the getters use it unchecked.
AppSelectionToolSettings::AppSelectionToolSettings(std::shared_ptr<AppData::Settings::AppSettings> settings)
    : _settings(Required(std::move(settings), "settings"))
{
}

bool AppSelectionToolSettings::AutoCommentTextReview() const
{
    return _settings->Get(Keys::AutoCommentTextReview);
}

// Goes through the store's own accessor, while the other getters look up a key.
bool AppSelectionToolSettings::UsePartialSelection() const
{
    return _settings->UsePartialSelection();
}

bool AppSelectionToolSettings::SelectAnnotationWithAnyTool() const
{
    return _settings->Get(Keys::SelectAnnotationWithAnyTool);
}

bool AppSelectionToolSettings::IsFollowLinkOnClick() const
{
    return _settings->Get(Keys::IsFollowLinkOnClick);
}

bool AppSelectionToolSettings::SelectTextFromBase() const
{
    return _settings->Get(Keys::SelectTextFromBase);
}

bool AppSelectionToolSettings::HasAcceptedExternalLinkRedirection() const
{
    return _settings->Get(Keys::HasAcceptedExternalLinkRedirection);
}

} // namespace Kestrova::Controls
