#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QString>

#include <memory>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
}

namespace Kestrova::Views::Dashboard::v2::Marketing {

class MacOSViewModel;
class ProjectsViewModel;
class StudentsViewModel;

// The home screen's promotion card: at most one of its panels, chosen once
// from the build's channel, the signed-in user's address and the industry in
// the profile; the choice is recorded. The download for macOS is never
// offered on this system.
class MarketingViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    // Throws ArgumentNullException naming "appStateApp", "appCloudState",
    // "studentsViewModel", "projectsViewModel" or "macOSViewModel".
    MarketingViewModel(std::shared_ptr<AppData::IAppModelApp> appStateApp,
                       std::shared_ptr<AppData::User::IAppCloudState> appCloudState,
                       std::shared_ptr<Marketing::StudentsViewModel> studentsViewModel,
                       std::shared_ptr<Marketing::ProjectsViewModel> projectsViewModel,
                       std::shared_ptr<Marketing::MacOSViewModel> macOSViewModel);
    ~MarketingViewModel() override;

    bool IsMacOSVisible() const { return _isMacOSVisible; }
    bool IsStudentsVisible() const { return _isStudentsVisible; }
    bool IsProjectsVisible() const { return _isProjectsVisible; }
    const std::shared_ptr<Marketing::MacOSViewModel>& MacOSViewModel() const { return _macOS; }
    const std::shared_ptr<Marketing::StudentsViewModel>& StudentsViewModel() const { return _students; }
    const std::shared_ptr<Marketing::ProjectsViewModel>& ProjectsViewModel() const { return _projects; }

    // Ordinal and case-sensitive, as the addresses are stored.
    static bool IsStudentAddress(const QString& email);
    static bool IsProjectsIndustry(const QString& industry);

    static const Shared::Foundation::Qml::BindingTable<MarketingViewModel>& Bindings();

private:
    void SynchroniseScreenProperties();
    void Show(bool& flag, const char* name, Enumerations::MarketingScreen screen);

    std::shared_ptr<AppData::IAppModelApp> _appStateApp;
    std::shared_ptr<AppData::User::IAppCloudState> _appCloudState;
    std::shared_ptr<Marketing::StudentsViewModel> _students;
    std::shared_ptr<Marketing::ProjectsViewModel> _projects;
    std::shared_ptr<Marketing::MacOSViewModel> _macOS;
    bool _isMacOSVisible = false;
    bool _isStudentsVisible = false;
    bool _isProjectsVisible = false;
};

} // namespace Kestrova::Views::Dashboard::v2::Marketing
