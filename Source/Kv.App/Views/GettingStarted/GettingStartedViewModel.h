#pragma once

#include "Kv.App/Views/GettingStarted/IndustryViewItem.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::AppData {
class AppModelInstance;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class ICampaign;
class INavigationService;
class TestingOverrides;
} // namespace Kestrova::Services

namespace Kestrova::Views::GettingStarted {

// The first-run profile form: page one asks for the names, the e-mail
// address and the company, page two for the industry. Finishing stores the
// answers, reports a completed page one and marks the form as seen. UI thread.
class GettingStartedViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    // No deliverable address is longer; longer text is refused before the
    // pattern, which can take long on it.
    static constexpr int MaximumEmailLength = 254;
    // How long finishing waits for the form's report.
    static constexpr std::chrono::seconds FormSubmitBound{5};

    // Throws ArgumentNullException naming "navigationService", "appModel",
    // "campaignService", "doNext" or "doExit".
    GettingStartedViewModel(std::shared_ptr<Services::INavigationService> navigationService,
                            std::shared_ptr<AppData::AppModelInstance> appModel,
                            std::shared_ptr<Services::ICampaign> campaignService,
                            std::shared_ptr<Services::TestingOverrides> testingOverrides, std::function<void()> doNext,
                            std::function<void()> doExit, std::function<void()> doPage1Phase2);
    ~GettingStartedViewModel() override;

    const QString& FirstName() const { return _firstName; }
    void SetFirstName(const QString& value) { SetValue(_firstName, value, "FirstName"); }
    const QString& LastName() const { return _lastName; }
    void SetLastName(const QString& value) { SetValue(_lastName, value, "LastName"); }
    const QString& Email() const { return _email; }
    // Also clears IsInvalidEmail.
    void SetEmail(const QString& value);
    bool IsInvalidEmail() const { return _isInvalidEmail; }
    const QString& Company() const { return _company; }
    void SetCompany(const QString& value) { SetValue(_company, value, "Company"); }
    const QList<IndustryViewItem>& AvailableIndustries() const { return _availableIndustries; }
    // Into AvailableIndustries; none while nothing is picked.
    std::optional<int> SelectedIndustryIndex() const { return _selectedIndustryIndex; }
    const IndustryViewItem* SelectedIndustryViewItem() const;
    // An index outside the list picks nothing.
    void SetSelectedIndustryIndex(std::optional<int> index);
    const QString& IndustryOther() const { return _industryOther; }
    void SetIndustryOther(const QString& value) { SetValue(_industryOther, value, "IndustryOther"); }
    bool IsIndustryOtherRequired() const { return _isIndustryOtherRequired; }
    bool IsOnboardingSkipable() const { return _isOnboardingSkipable; }
    // The user's own choice of product updates: unticked unless they chose
    // them before.
    bool RequestUpdates() const { return _requestUpdates; }
    void SetRequestUpdates(bool value) { SetValue(_requestUpdates, value, "RequestUpdates"); }

    Shared::Foundation::RelayCommand<> CommandNext;
    Shared::Foundation::RelayCommand<> CommandGetStarted;
    Shared::Foundation::RelayCommand<> CommandDoThisLater;
    Shared::Foundation::RelayCommand<> CommandShowKestrovaPrivacyPolicy;

    // Blank or not an address; over MaximumEmailLength without matching.
    static bool IsUsableEmail(const QString& email);
    // The terms page's address on the configured host; empty without a host.
    static QString TermsAddress(const QString& host);

    // The finish the last command started; none before one.
    const std::optional<Shared::Types::Async::SharedTask<void>>& Finishing() const { return _finishing; }

    static const Shared::Foundation::Qml::BindingTable<GettingStartedViewModel>& Bindings();

private:
    void LoadData();
    void LoadIndustryDetails();
    void LoadUserDetails();
    void DoPage1Phase2IfRequired();
    void OnOwnPropertyChanged(const QString& name);
    bool CanDoCommandNext() const;
    void DoCommandNext();
    bool CanDoGetStarted() const;
    void DoCommandGetStarted();
    void DoCommandDoThisLater();
    void DoShowKestrovaPrivacyPolicy();
    void StartFinish();
    Shared::Types::Async::SharedTask<void> DoFinish();
    void SaveUserDetailsIfRequired();
    Shared::Types::Async::SharedTask<void> SubmitFormWithinBound();

    std::shared_ptr<Services::INavigationService> _navigationService;
    std::shared_ptr<AppData::AppModelInstance> _appModel;
    std::shared_ptr<Services::ICampaign> _campaign;
    std::shared_ptr<Services::TestingOverrides> _testingOverrides;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::function<void()> _doFormNavigateFromPage1ToPage2;
    std::function<void()> _doExit;
    std::function<void()> _doPage1Phase2;

    QString _firstName;
    QString _lastName;
    QString _email;
    bool _isInvalidEmail = false;
    QString _company;
    QList<IndustryViewItem> _availableIndustries;
    int _industryOtherIndex = -1;
    std::optional<int> _selectedIndustryIndex;
    QString _industryOther;
    bool _isIndustryOtherRequired = false;
    bool _isOnboardingSkipable = true;
    bool _requestUpdates = false;
    bool _isPage1Completed = false;
    bool _isPage2Completed = false;
    bool _isPage1Phase2Shown = false;
    std::optional<Shared::Types::Async::SharedTask<void>> _finishing;
    Shared::Types::Framework::EventConnection _ownChanges;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::GettingStarted
