/*
 * Turns the screen state's notices of an unavailable tool into the panel's texts, and answers the
 * user's wish for the feature. OnScreenChanged stores the tool and whether it was used or edited;
 * the text getters compute from those two values on each read, so nothing is cached.
 * DoFeatureWanted works on the tool stored last.
 */
#include "Kv.App/Views/UnavailableToolNotification/UnavailableToolNotificationViewModel.h"

#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.App/Services/Contracts/BannerStackKeys.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"

#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Views::UnavailableToolNotification {

using Shared::Services::Localization::Localizer;

UnavailableToolNotificationViewModel::UnavailableToolNotificationViewModel(
    std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService,
    std::shared_ptr<AppData::UI::ActiveScreenState> screen, std::shared_ptr<Services::ICampaign> campaign)
    : FeatureWantedCommand([this] { DoFeatureWanted(); }), _uiBannerStackService(std::move(uiBannerStackService)),
      _screen(std::move(screen)), _campaign(std::move(campaign))
{
    // Both checks come before the subscription, which dereferences _screen. The campaign is not
    // checked, since DoFeatureWanted copes without one.
    Shared::Diagnostics::Guard::IsNotNull(_uiBannerStackService, "uiBannerStackService");
    Shared::Diagnostics::Guard::IsNotNull(_screen, "screen");
    _screenChanged = _screen->PropertyChanged.Subscribe([this](const QString& name) { OnScreenChanged(name); });
}

void UnavailableToolNotificationViewModel::OnScreenChanged(const QString& name)
{
    // Two properties share this handler, and the name decides the wording: UnavailableToolUsed
    // gives plain true and so _isEdit false, UnavailableToolEditUsed the reverse. Other names are
    // ignored.
    const bool plain = name == u"UnavailableToolUsed";
    if (!plain && name != u"UnavailableToolEditUsed")
        return;
    const auto& tool = plain ? _screen->UnavailableToolUsed() : _screen->UnavailableToolEditUsed();
    // Cleared flags leave the panel as it was while it fades out.
    if (!tool)
        return;
    SetUnavailableTool(*tool);
    _isEdit = !plain;
    // Raised only after the tool and _isEdit are both stored, because a binding may read the texts
    // at once. They are raised even for the same tool: using it and then editing it changes title
    // and body.
    RaisePropertyChanged("TitleText");
    RaisePropertyChanged("BodyText");
    RaisePropertyChanged("ToolName");
}

QString UnavailableToolNotificationViewModel::TitleText() const
{
    return Localizer::LocalizeByKeyOrDefault(_isEdit ? QStringLiteral("NotEditableToolCloud")
                                                     : QStringLiteral("NotAvailableToolCloud"));
}

QString UnavailableToolNotificationViewModel::BodyText() const
{
    // The tool's name is passed as the text's argument, so the body depends on the tool as well as
    // on _isEdit.
    return Localizer::LocalizeByKeyOrDefaultRaw(_isEdit ? QStringLiteral("EditableToolLocalOnly")
                                                        : QStringLiteral("ToolAvailableLocalOnly"),
                                                QVariantList{ToolName()});
}

QString UnavailableToolNotificationViewModel::ToolName() const
{
    return Converters::EnumLocalizeConverter::Convert(_unavailableTool);
}

void UnavailableToolNotificationViewModel::DoFeatureWanted()
{
    using namespace Services;
    SimpleBannerConfiguration banner(BannerStackKeys::UnavailableToolNotificationView, BannerLifecycle::Timed);
    banner.Text = Localizer::LocalizeByKeyOrDefault(QStringLiteral("FeedbackSent"));
    banner.BackgroundOverride = Shared::Types::Color::ColorComponents(0xFF009BE6u);
    banner.ForegroundOverride = Shared::Types::Color::ColorComponents(0xFFFFFFFFu);
    _uiBannerStackService->AddOrUpdateBanner(BannerStackExtensions::WithWhiteTickIcon(std::move(banner)));
    // The campaign is optional: without it the user still gets the banner, and only the tracking
    // is left out.
    if (_campaign)
        _campaign->TrackCloudToolRequest(_unavailableTool);
}

const Shared::Foundation::Qml::BindingTable<UnavailableToolNotificationViewModel>&
UnavailableToolNotificationViewModel::Bindings()
{
    using M = UnavailableToolNotificationViewModel;
    // Built on the first call and shared by all instances. The names must match those passed to
    // RaisePropertyChanged, or bindings would miss the change.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("UnavailableTool", &M::UnavailableToolNumber)
                                  .Property("TitleText", &M::TitleText)
                                  .Property("BodyText", &M::BodyText)
                                  .Property("ToolName", &M::ToolName)
                                  .Command("FeatureWantedCommand", &M::FeatureWantedCommand);
    return table;
}

} // namespace Kestrova::Views::UnavailableToolNotification
