/*
 * Supplies the page path and the contact button for a panel whose page opening lives in
 * MakerPagePanel. The button's command and DoContactUs both lead to that base class.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/Marketing/MakerPagePanel.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"

namespace Kestrova::Views::Dashboard::v2::Marketing {

// The promotion's panel for the project collaboration product, for building and manufacturing trades.
class ProjectsViewModel final : public MakerPagePanel
{
public:
    static inline const QString PagePath = QStringLiteral("/solutions/contact");

    ProjectsViewModel(std::shared_ptr<::Kestrova::Services::INavigationService> navigationService,
          std::shared_ptr<AppData::Settings::AppSettings> appSettings)
        : MakerPagePanel(std::move(navigationService), std::move(appSettings), PagePath)
    {
    }

    // Hands back the task, so a caller can await the opening; the command below starts it without
    // waiting.
    Shared::Types::Async::SharedTask<void> DoContactUs() { return OpenPage(); }
    // The handler holds a bare this, so the panel must stay at its address while the command can
    // run.
    Shared::Foundation::RelayCommand<> ContactUsCommand{[this] { OpenPageAndForget(); }};

    static const Shared::Foundation::Qml::BindingTable<ProjectsViewModel>& Bindings();
};

} // namespace Kestrova::Views::Dashboard::v2::Marketing
