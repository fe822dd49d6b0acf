/*
 * Supplies the About page with its version and identifier text, the licence texts and a copy
 * command. The text is put together from the settings, the package service and the user state at
 * each read, and copying uses that same method, so the clipboard gets what a fresh read would
 * show. Markup reaches all of this through the binding table at the end.
 */
#include "Kv.App/Views/Parts/Settings/AboutViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.App/Views/Parts/Settings/ThirdPartyNotices.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QStringList>
#include <QVariantMap>

namespace Kestrova::Views::Parts::Settings {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Services::Localization::Localizer;

AboutViewModel::AboutViewModel(std::shared_ptr<Services::ClipboardService> clipboardService,
                               std::shared_ptr<AppData::User::AppUserState> userState,
                               std::shared_ptr<AppData::Settings::AppSettings> settings,
                               std::shared_ptr<Services::IPackageService> packageService)
    : _clipboardService(std::move(clipboardService))
    , _userState(std::move(userState))
    , _settings(std::move(settings))
    , _packageService(std::move(packageService))
{
    // The checks look at the members, since the parameters were moved from in the initialiser
    // list.
    if (!_clipboardService)
        throw ArgumentNullException(QStringLiteral("clipboardService"));
    if (!_userState)
        throw ArgumentNullException(QStringLiteral("userState"));
    if (!_settings)
        throw ArgumentNullException(QStringLiteral("settings"));
    if (!_packageService)
        throw ArgumentNullException(QStringLiteral("packageService"));
}

int AboutViewModel::Id() const
{
    return static_cast<int>(::Kestrova::Framework::Views::ViewType::About);
}

QString AboutViewModel::LicenceText() const
{
    // The Settings qualifier is needed: inside this class the bare name ThirdPartyNotices means
    // the member function.
    return Settings::ThirdPartyNotices::LicenceText();
}

QVariantList AboutViewModel::ThirdPartyNotices() const
{
    QVariantList rows;
    // Each notice becomes a map, so markup reads its fields by the keys "name", "licence" and
    // "notice"; renaming a key here means renaming it there.
    for (const auto& notice : Settings::ThirdPartyNotices::All())
        rows.append(QVariantMap{{QStringLiteral("name"), notice.Name},
                                {QStringLiteral("licence"), notice.Licence},
                                {QStringLiteral("notice"), notice.Notice}});
    return rows;
}

QString AboutViewModel::VersionInfo() const
{
    QStringList lines;
    QString version = _settings->VersionLastUsed();
    // The suffix is appended to the version with no separator, so any space before the bracket
    // must come from the localised text.
    if (_packageService->IsAppBetaRelease())
        version += Localizer::LocalizeByKeyOrDefault(QStringLiteral("InsiderBracketed"));
    lines.append(version);
    const auto& cloud = _userState->Cloud();
    // Both the cloud state and its user can be absent. The line is then left out entirely, giving
    // two lines instead of three.
    if (cloud) {
        if (const auto signedIn = cloud->User())
            lines.append(Localizer::LocalizeByKeyOrDefault(QStringLiteral("CloudId")) + QStringLiteral(": ") +
                         signedIn->Id());
    }
    lines.append(Localizer::LocalizeByKeyOrDefault(QStringLiteral("DeviceId")) + QStringLiteral(": ") +
                 _userState->AnonymousUserId());
    // Joining puts breaks only between lines, so the text has none at its end.
    return lines.join(QLatin1Char('\n'));
}

void AboutViewModel::CopyToClipboard()
{
    // The flag is set after the clipboard call, so an exception from that call leaves IsCopied as
    // it was.
    _clipboardService->ClearAndSetText(VersionInfo());
    SetIsCopied(true);
}

const Shared::Foundation::Qml::BindingTable<AboutViewModel>& AboutViewModel::Bindings()
{
    using VM = AboutViewModel;
    // Built once, on first use, and shared by all instances; it holds member pointers, not values.
    // The strings are the names markup binds to, and "IsCopied" must also match the name its
    // setter announces.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("Id", &VM::Id)
                                  .Property("VersionInfo", &VM::VersionInfo)
                                  .Property("IsCopied", &VM::IsCopied)
                                  .Property("LicenceText", &VM::LicenceText)
                                  .Property("ThirdPartyNotices", &VM::ThirdPartyNotices)
                                  .Command("CopyToClipboardCommand", &VM::CopyToClipboardCommand);
    return table;
}

} // namespace Kestrova::Views::Parts::Settings
