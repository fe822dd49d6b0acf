#pragma once

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace Kestrova::AppData {
class AppModelInstance;
}
namespace Kestrova::Services {
class ICampaign;
class ICloudAccountService;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Account page: the user's profile, shown read-only
// until edited, kept in the settings and, while the cloud can be reached, in
// the user's cloud profile.
class AccountViewModel final : public Shared::Foundation::ViewModelBase,
                               public std::enable_shared_from_this<AccountViewModel>
{
public:
    // Throws ArgumentNullException naming "appModel", "cloudAccountService",
    // "uiThreadService" or "campaignService", in that order.
    AccountViewModel(std::shared_ptr<AppData::AppModelInstance> appModel,
                     std::shared_ptr<Services::ICloudAccountService> cloudAccountService,
                     std::shared_ptr<Services::IUIThreadService> uiThreadService,
                     std::shared_ptr<Services::ICampaign> campaignService);

    int Id() const override;

    // The names stored and reported, and the localised names shown, paired
    // by position; "Other" is last.
    static QStringList IndustryAnalyticsStrings();
    static QStringList IndustryDisplayStrings();

    const QString& FirstName() const { return _firstName; }
    // Both names are trimmed before they are kept.
    void SetFirstName(const QString& value);
    const QString& LastName() const { return _lastName; }
    void SetLastName(const QString& value);
    const QString& Email() const { return _email; }
    void SetEmail(const QString& value);
    const QString& Company() const { return _company; }
    void SetCompany(const QString& value);
    // -1: none.
    int32_t SelectedIndustry() const { return _selectedIndustry; }
    void SetSelectedIndustry(int32_t value);
    // Empty for no industry; a name outside the list selects none.
    QString IndustryAnalyticsName() const;
    void SetIndustryAnalyticsName(const QString& value);
    bool RequestUpdates() const { return _requestUpdates; }
    void SetRequestUpdates(bool value);
    bool IsAuthorFormEditable() const { return _isAuthorFormEditable; }
    void SetIsAuthorFormEditable(bool value);

    Shared::Foundation::DelegateCommand<> CommandEditAuthorDetails{[this] { OnEditAuthorDetails(); }};
    Shared::Foundation::DelegateCommand<> CommandSubmitAuthorUpdate{[this] { OnSubmitAuthorUpdateStarted(); }};
    Shared::Foundation::DelegateCommand<> CommandCancelAuthorUpdate{[this] { OnCancelAuthorUpdate(); }};

    void LoadAuthorDetails();
    void OnEditAuthorDetails();
    void OnCancelAuthorUpdate();
    // The submit command's flow, for the command and for tests; the caller
    // keeps the view model alive until it ends (the command does).
    QCoro::Task<void> OnSubmitAuthorUpdate();

    static const Shared::Foundation::Qml::BindingTable<AccountViewModel>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnActivate() override;

private:
    void OnSubmitAuthorUpdateStarted();

    std::shared_ptr<AppData::AppModelInstance> _appModel;
    std::shared_ptr<Services::ICloudAccountService> _cloudAccountService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::ICampaign> _campaign;
    QString _firstName;
    QString _lastName;
    QString _email;
    QString _company;
    int32_t _selectedIndustry = -1;
    bool _requestUpdates = false;
    bool _isAuthorFormEditable = false;
};

} // namespace Kestrova::Views::Parts::Settings
