#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace Kestrova::AppData::User {
class AppUserState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class ClipboardService;
class IPackageService;
}

namespace Kestrova::Views::Parts::Settings {

// The settings screen's About page: the version and the identifiers that
// support asks for, and a copy of them to the clipboard.
class AboutViewModel final : public Shared::Foundation::ViewModelBase
{
public:
    // userState: the application state's user part, with the cloud state.
    // Throws ArgumentNullException naming "clipboardService", "userState",
    // "settings" or "packageService".
    AboutViewModel(std::shared_ptr<Services::ClipboardService> clipboardService,
                   std::shared_ptr<AppData::User::AppUserState> userState,
                   std::shared_ptr<AppData::Settings::AppSettings> settings,
                   std::shared_ptr<Services::IPackageService> packageService);

    int Id() const override;
    // Read afresh every time: the version line, the cloud line while
    // someone is signed in, the device line.
    QString VersionInfo() const;
    bool IsCopied() const { return _isCopied; }
    // The application's licence, and the libraries it ships with under theirs.
    QString LicenceText() const;
    QVariantList ThirdPartyNotices() const;
    void SetIsCopied(bool value) { SetProperty(_isCopied, value, "IsCopied"); }

    Shared::Foundation::RelayCommand<> CopyToClipboardCommand{[this] { CopyToClipboard(); }};

    static const Shared::Foundation::Qml::BindingTable<AboutViewModel>& Bindings();

private:
    void CopyToClipboard();

    std::shared_ptr<Services::ClipboardService> _clipboardService;
    std::shared_ptr<AppData::User::AppUserState> _userState;
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    std::shared_ptr<Services::IPackageService> _packageService;
    bool _isCopied = false;
};

} // namespace Kestrova::Views::Parts::Settings
