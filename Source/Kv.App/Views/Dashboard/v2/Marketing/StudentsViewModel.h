/*
 * Holds what the students panel needs to open its page: the page's path, a navigation service and
 * the settings. DoLearnMore gives a task that can be awaited, and LearnMoreCommand is the form
 * that QML binds to.
 */
#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>

namespace Kestrova::AppData::Settings {
// A forward declaration is enough, as the header merely holds shared pointers to this type.
class AppSettings;
}
namespace Kestrova::Services {
class INavigationService;
}

namespace Kestrova::Views::Dashboard::v2::Marketing {

// The promotion's panel for students.
class StudentsViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    static inline const QString PagePath = QStringLiteral("/solutions/for-students");

    // Throws ArgumentNullException ("navigationService"); without settings
    // no site is known and the button opens nothing.
    StudentsViewModel(std::shared_ptr<::Kestrova::Services::INavigationService> navigationService,
         std::shared_ptr<AppData::Settings::AppSettings> appSettings);

    Shared::Types::Async::SharedTask<void> DoLearnMore();
    // Declared ahead of the two services, so it is built before them and destroyed after them.
    Shared::Foundation::RelayCommand<> LearnMoreCommand;

    static const Shared::Foundation::Qml::BindingTable<StudentsViewModel>& Bindings();

private:
    std::shared_ptr<::Kestrova::Services::INavigationService> _navigationService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
};

} // namespace Kestrova::Views::Dashboard::v2::Marketing
