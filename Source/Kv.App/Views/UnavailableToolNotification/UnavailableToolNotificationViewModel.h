#pragma once

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>

namespace Kestrova::Services {
class ICampaign;
class IUIBannerStackService;
} // namespace Kestrova::Services

namespace Kestrova::Views::UnavailableToolNotification {

// The panel telling that a tool works only on local files, or that its
// markups cannot be edited here; its button says the user wants it.
class UnavailableToolNotificationViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    using ToolType = AppData::UI::ActiveScreenState::ToolType;

    // Throws ArgumentNullException ("uiBannerStackService", "screen"); a
    // null campaign reports nothing.
    UnavailableToolNotificationViewModel(std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService,
                                         std::shared_ptr<AppData::UI::ActiveScreenState> screen,
                                         std::shared_ptr<Services::ICampaign> campaign = nullptr);

    ToolType UnavailableTool() const { return _unavailableTool; }
    void SetUnavailableTool(ToolType value) { SetValue(_unavailableTool, value, "UnavailableTool"); }
    int UnavailableToolNumber() const { return static_cast<int>(_unavailableTool); }
    bool IsEdit() const { return _isEdit; }
    QString TitleText() const;
    QString BodyText() const;
    // The tool's name in the user's language.
    QString ToolName() const;

    void DoFeatureWanted();

    Shared::Foundation::RelayCommand<> FeatureWantedCommand;

    static const Shared::Foundation::Qml::BindingTable<UnavailableToolNotificationViewModel>& Bindings();

private:
    void OnScreenChanged(const QString& name);

    std::shared_ptr<Services::IUIBannerStackService> _uiBannerStackService;
    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    std::shared_ptr<Services::ICampaign> _campaign;
    ToolType _unavailableTool = ToolType::Pan;
    bool _isEdit = false;
    Shared::Types::Framework::EventConnection _screenChanged;
};

} // namespace Kestrova::Views::UnavailableToolNotification
