/*
 * Puts sample banners on the banner stack and takes them off again, with the look chosen by the
 * bound options. Adding picks a key, builds either a custom view or a simple configuration, and
 * passes it to the stack service. _bannerKeys links the two commands: it keeps, oldest first, the
 * keys of banners that do not time out, and both reuse and removal work from its front.
 */
#include "Kv.App/Views/Diagnostics/BannerStack/BannerStackDiagnosticViewModel.h"

#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"
#include "Kv.App/Views/Diagnostics/BannerStack/DiagnosticCustomBannerView.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QFont>
#include <QUuid>

namespace Kestrova::Views::Diagnostics {

using Services::BannerLifecycle;
using Services::SimpleBannerConfiguration;
using Shared::Types::Color::ColorComponents;

BannerStackDiagnosticViewModel::BannerStackDiagnosticViewModel(
    std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService)
    : _uiBannerStackService(std::move(uiBannerStackService)), _addSampleBannerCommand([this] { DoAddSampleBanner(); }),
      _removeSampleBannerCommand([this] { DoRemoveSampleBanner(); })
{
    Shared::Diagnostics::Guard::IsNotNull(_uiBannerStackService, "uiBannerStackService");
}

void BannerStackDiagnosticViewModel::DoAddSampleBanner()
{
    const QString text = _sampleText.isEmpty() ? QStringLiteral("Sample text") : _sampleText;
    // Reuse needs a kept key; with an empty list the option is ignored and a new banner is made.
    const bool reuse = _isReuseBanner && !_bannerKeys.isEmpty();
    // With keys A and B kept, reuse picks A and leaves the list unchanged, so the service gets a
    // key it was given before and can update that banner.
    const QString key = reuse ? _bannerKeys.first() : QUuid::createUuid().toString(QUuid::WithoutBraces);

    if (_isUseCustomBanner) {
        // A custom banner never times out, so its key is always kept:
        // otherwise nothing could take it off the stack again.
        if (!reuse)
            _bannerKeys.append(key);
        // The view takes over the model, so key and text are filled in first.
        auto model = std::make_shared<DiagnosticCustomBannerViewModel>();
        model->BannerKey = key;
        model->Text = text;
        _uiBannerStackService->AddOrUpdateBanner(std::make_shared<DiagnosticCustomBannerView>(std::move(model)));
        // The timer, icon, spinner, colour and font options below apply to simple banners only.
        return;
    }

    const BannerLifecycle lifecycle = _isUseTimer ? BannerLifecycle::Timed : BannerLifecycle::Permanent;
    // A timed banner leaves by itself, so its new key is not kept for removal. A reused key is
    // already in the list, and appending it again would make two removals aim at one banner.
    if (!_isUseTimer && !reuse)
        _bannerKeys.append(key);
    SimpleBannerConfiguration configuration(key, lifecycle, TimeToLive);
    configuration.Text = text;
    configuration.IsShowSpinner = _isShowSpinner;
    if (_isShowIcon)
        configuration.IconSource = Services::BannerStackExtensions::WhiteTickIconUrl();
    configuration.IconWidth = 14;
    configuration.IconHeight = 15;
    // The overrides are set only when their option is on; otherwise the configuration keeps its
    // own defaults.
    if (_isUseBackgroundSampleColour)
        configuration.BackgroundOverride = ColorComponents(0xFF009BE6u);
    if (_isUseForegroundSampleColour)
        configuration.ForegroundOverride = ColorComponents(0xFFFFFFFFu);
    if (_isUseFontWeight)
        configuration.FontWeightOverride = QFont::Normal;
    // An updated banner loses an icon it had when the icon is off now.
    configuration.IsClearIcon = true;
    _uiBannerStackService->AddOrUpdateBanner(configuration);
}

void BannerStackDiagnosticViewModel::DoRemoveSampleBanner()
{
    // Nothing kept means nothing to remove, and takeFirst must not be called on an empty list.
    if (_bannerKeys.isEmpty())
        return;
    // Taking the key out of the list means the next removal moves on: with A and B kept, the first
    // call removes A and the second B.
    const QString key = _bannerKeys.takeFirst();
    _uiBannerStackService->StartBannerRemovalByKey(key);
}

const Shared::Foundation::Qml::BindingTable<BannerStackDiagnosticViewModel>& BannerStackDiagnosticViewModel::Bindings()
{
    using M = BannerStackDiagnosticViewModel;
    // Built once and shared by all instances. Every option has a setter here because the page
    // writes them and DoAddSampleBanner reads them when it runs.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<M>()
            .Property("SampleText", &M::SampleText, &M::SetSampleText)
            .Property("IsShowSpinner", &M::IsShowSpinner, &M::SetIsShowSpinner)
            .Property("IsShowIcon", &M::IsShowIcon, &M::SetIsShowIcon)
            .Property("IsUseBackgroundSampleColour", &M::IsUseBackgroundSampleColour, &M::SetIsUseBackgroundSampleColour)
            .Property("IsUseForegroundSampleColour", &M::IsUseForegroundSampleColour, &M::SetIsUseForegroundSampleColour)
            .Property("IsUseFontWeight", &M::IsUseFontWeight, &M::SetIsUseFontWeight)
            .Property("IsUseCustomBanner", &M::IsUseCustomBanner, &M::SetIsUseCustomBanner)
            .Property("IsUseTimer", &M::IsUseTimer, &M::SetIsUseTimer)
            .Property("IsReuseBanner", &M::IsReuseBanner, &M::SetIsReuseBanner)
            .Command("AddSampleBannerCommand", &M::AddSampleBannerCommand)
            .Command("RemoveSampleBannerCommand", &M::RemoveSampleBannerCommand);
    return table;
}

} // namespace Kestrova::Views::Diagnostics
