/*
 * Picks which promotion panel the home screen shows and records that pick in the app model. The
 * whole choice happens during construction: once the five dependencies pass their checks,
 * SynchroniseScreenProperties reads the user's address and the industry, clears the three flags
 * and lets Show raise at most one. IsStudentAddress and IsProjectsIndustry are plain text tests
 * without state. Nothing here listens for later changes, so a new sign-in or a changed industry
 * shows up in a new instance, not in this one.
 */
#include "Kv.App/Views/Dashboard/v2/Marketing/MarketingViewModel.h"

#include "Kv.App/Views/Dashboard/v2/Marketing/MacOSViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/ProjectsViewModel.h"
#include "Kv.App/Views/Dashboard/v2/Marketing/StudentsViewModel.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QStringList>

namespace Kestrova::Views::Dashboard::v2::Marketing {

using Enumerations::MarketingScreen;

// The panel types carry the Marketing:: prefix because, inside the class, their bare names mean
// the accessors of the same name.
MarketingViewModel::MarketingViewModel(std::shared_ptr<AppData::IAppModelApp> appStateApp,
                                       std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                                       std::shared_ptr<Marketing::StudentsViewModel> studentsViewModel,
                                       std::shared_ptr<Marketing::ProjectsViewModel> projectsViewModel,
                                       std::shared_ptr<Marketing::MacOSViewModel> macOSViewModel)
    : _appStateApp(std::move(appStateApp))
    , _appCloudState(std::move(appCloudState))
    , _students(std::move(studentsViewModel))
    , _projects(std::move(projectsViewModel))
    , _macOS(std::move(macOSViewModel))
{
    using Shared::Diagnostics::Guard;
    // The members are checked, since the parameters have already been moved from. The checks must
    // stay ahead of SynchroniseScreenProperties, which dereferences the first two.
    Guard::IsNotNull(_appStateApp, "appStateApp");
    Guard::IsNotNull(_appCloudState, "appCloudState");
    Guard::IsNotNull(_students, "studentsViewModel");
    Guard::IsNotNull(_projects, "projectsViewModel");
    Guard::IsNotNull(_macOS, "macOSViewModel");
    SynchroniseScreenProperties();
}

MarketingViewModel::~MarketingViewModel() = default;

bool MarketingViewModel::IsStudentAddress(const QString& email)
{
    // Fragments first, then the academic domains that none of them catch.
    static const QStringList fragments{QStringLiteral(".edu"),  QStringLiteral("student"),    QStringLiteral(".ac"),
                                       QStringLiteral("@stud"), QStringLiteral("@education"), QStringLiteral(".uni"),
                                       QStringLiteral("@etu.")};
    if (email.isEmpty())
        return false;
    for (const QString& fragment : fragments)
        if (email.contains(fragment, Qt::CaseSensitive))
            return true;
    return false;
}

bool MarketingViewModel::IsProjectsIndustry(const QString& industry)
{
    static const QStringList industries{QStringLiteral("Architecture"), QStringLiteral("Engineering"),
                                        QStringLiteral("Construction"), QStringLiteral("Manufacturing")};
    // The whole string must equal an entry: "Construction" passes, "construction" and "Civil
    // Engineering" do not. An empty industry is not in the list and fails.
    return industries.contains(industry, Qt::CaseSensitive);
}

void MarketingViewModel::Show(bool& flag, const char* name, MarketingScreen screen)
{
    // The flag is one of this object's own fields, and the name has to be the one Bindings
    // registers for it.
    SetValue(flag, true, name);
    _appStateApp->SetMarketingScreen(screen);
}

void MarketingViewModel::SynchroniseScreenProperties()
{
    // A missing user or missing settings becomes an empty string, which fails both tests, so the
    // card then stays empty and no screen is recorded.
    const auto user = _appCloudState->User();
    const QString email = user ? user->Email() : QString();
    const auto& settings = _appStateApp->Settings();
    const QString industry = settings ? settings->Get(AppData::Settings::Keys::UserIndustry) : QString();

    SetValue(_isMacOSVisible, false, "IsMacOSVisible");
    SetValue(_isProjectsVisible, false, "IsProjectsVisible");
    SetValue(_isStudentsVisible, false, "IsStudentsVisible");

    // The other system's download is no offer on this one: where it would
    // show, the card stays empty.
    if (_appStateApp->DistributionChannel() == Enumerations::DistributionChannelType::Enterprise)
        return;
    // Both passing: the students panel, the narrower audience.
    if (IsStudentAddress(email))
        Show(_isStudentsVisible, "IsStudentsVisible", MarketingScreen::Students);
    else if (IsProjectsIndustry(industry))
        Show(_isProjectsVisible, "IsProjectsVisible", MarketingScreen::Halvenor);
}

const Shared::Foundation::Qml::BindingTable<MarketingViewModel>& MarketingViewModel::Bindings()
{
    using M = MarketingViewModel;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsMacOSVisible", &M::IsMacOSVisible)
                                  .Property("IsStudentsVisible", &M::IsStudentsVisible)
                                  .Property("IsProjectsVisible", &M::IsProjectsVisible)
                                  .ViewModel("MacOSViewModel", &M::MacOSViewModel)
                                  .ViewModel("StudentsViewModel", &M::StudentsViewModel)
                                  .ViewModel("ProjectsViewModel", &M::ProjectsViewModel);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Marketing
