/*
 * Publishes the students panel's command to QML under the name "LearnMoreCommand", through a table
 * built once on first use and then shared.
 */
#include "Kv.App/Views/Dashboard/v2/Marketing/StudentsViewModel.h"

namespace Kestrova::Views::Dashboard::v2::Marketing {

const Shared::Foundation::Qml::BindingTable<StudentsViewModel>& StudentsViewModel::Bindings()
{
    static const auto table = Shared::Foundation::Qml::BindingTable<StudentsViewModel>().Command("LearnMoreCommand", &StudentsViewModel::LearnMoreCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::Marketing
