/*
 * Keeps the Touch page's choices in fields and passes changes on to the application settings.
 * Activation reads the stored values through the same setters the view uses, so both paths update
 * the field, raise the change notice and then store the value if it differs. The view works with
 * the double tap action as an index into a fixed list, and the titles and the index functions all
 * rely on that list's order.
 */
#include "Kv.App/Views/Parts/Settings/TouchViewModel.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageStore.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <algorithm>

namespace Kestrova::Views::Parts::Settings {

using AppData::Settings::AppSettings;
namespace Keys = AppData::Settings::Keys;

// The selected action is taken from the list, so the list must stay declared before it in the
// class: members are initialised in declaration order.
TouchViewModel::TouchViewModel()
    : _doubleTapActions{DoubleTapAction::None, DoubleTapAction::Menu, DoubleTapAction::Zoom, DoubleTapAction::Bookmark}
    , _selectedDoubleTapAction(_doubleTapActions.front())
{
}

int TouchViewModel::Id() const
{
    return static_cast<int>(::Kestrova::Framework::Views::ViewType::Touch);
}

// Looked up afresh at each use. It is null while there is no application model or the model has no
// App, and changes made then live in the fields only.
std::shared_ptr<AppSettings> TouchViewModel::Settings() const
{
    const auto model = AppData::AppModel::Instance();
    return model && model->App() ? model->App()->Settings() : nullptr;
}

// The flags start as false, so a stored false only raises the notice, while a stored true counts
// as a change and is written back with the same value. Without settings the fields stay as they
// are.
Shared::Types::Async::SharedTask<void> TouchViewModel::OnActivate()
{
    if (const auto settings = Settings()) {
        SetSelectedDoubleTapAction(static_cast<DoubleTapAction>(ReadSetting(*settings, Keys::DoubleTapAction)));
        SetTouchSelectsAnnotations(settings->Get(Keys::SelectAnnotationWithAnyTool));
        SetTouchSelectsText(settings->Get(Keys::SelectTextFromBase));
        SetUseTouchToAnnotate(settings->Get(Keys::UseTouchToAnnotate));
        SetIsInkSmoothing(settings->Get(Keys::IsInkSmoothing));
    }
    return Shared::Foundation::ActivationSteps::Completed();
}

void TouchViewModel::SetSelectedDoubleTapAction(DoubleTapAction value)
{
    const bool changed = _selectedDoubleTapAction != value;
    _selectedDoubleTapAction = value;
    // The view binds to the index, which Bindings offers in place of the action itself, so the
    // index has to be named here or the selection shown would not follow.
    NotifyPropertyChanged("SelectedDoubleTapAction", {"SelectedDoubleTapActionIndex"});
    // The notice goes out even for an equal value; only the write is skipped.
    if (!changed)
        return;
    if (const auto settings = Settings())
        StoreSetting(*settings, Keys::DoubleTapAction, static_cast<int32_t>(value));
}

namespace {

template <typename Key>
void StoreTouchSetting(const std::shared_ptr<AppSettings>& settings, const Key& key, bool value)
{
    if (settings)
        StoreSetting(*settings, key, value);
}

} // namespace

void TouchViewModel::SetUseTouchToAnnotate(bool value)
{
    // std::exchange returns the old value while setting the new one: going from false to true
    // compares false with true and gives changed. The other flag setters work the same way.
    const bool changed = std::exchange(_useTouchToAnnotate, value) != value;
    NotifyPropertyChanged("UseTouchToAnnotate");
    if (changed)
        StoreTouchSetting(Settings(), Keys::UseTouchToAnnotate, value);
}

void TouchViewModel::SetTouchSelectsAnnotations(bool value)
{
    const bool changed = std::exchange(_touchSelectsAnnotations, value) != value;
    NotifyPropertyChanged("TouchSelectsAnnotations");
    if (changed)
        StoreTouchSetting(Settings(), Keys::SelectAnnotationWithAnyTool, value);
}

void TouchViewModel::SetTouchSelectsText(bool value)
{
    const bool changed = std::exchange(_touchSelectsText, value) != value;
    NotifyPropertyChanged("TouchSelectsText");
    if (changed)
        StoreTouchSetting(Settings(), Keys::SelectTextFromBase, value);
}

void TouchViewModel::SetIsInkSmoothing(bool value)
{
    const bool changed = std::exchange(_isInkSmoothing, value) != value;
    NotifyPropertyChanged("IsInkSmoothing");
    if (changed)
        StoreTouchSetting(Settings(), Keys::IsInkSmoothing, value);
}

QStringList TouchViewModel::DoubleTapActionTitles() const
{
    using Shared::Services::Localization::Localizer;
    QStringList titles;
    // Titles must line up with the list, as the index is a position in both. An action added to
    // the list without a case here would shift the later titles by one.
    for (const auto action : _doubleTapActions) {
        switch (action) {
        case DoubleTapAction::None: titles.append(Localizer::Localize(QStringLiteral("DoubleTapActionNone"))); break;
        case DoubleTapAction::Menu: titles.append(Localizer::Localize(QStringLiteral("DoubleTapActionMenu"))); break;
        case DoubleTapAction::Zoom: titles.append(Localizer::Localize(QStringLiteral("DoubleTapActionZoom"))); break;
        case DoubleTapAction::Bookmark:
            titles.append(Localizer::Localize(QStringLiteral("DoubleTapActionBookmark")));
            break;
        }
    }
    return titles;
}

// Gives -1 for an action outside the list, which a stored number can produce through the cast in
// OnActivate.
int TouchViewModel::SelectedDoubleTapActionIndex() const
{
    const auto found = std::find(_doubleTapActions.begin(), _doubleTapActions.end(), _selectedDoubleTapAction);
    return found == _doubleTapActions.end() ? -1 : static_cast<int>(found - _doubleTapActions.begin());
}

void TouchViewModel::SetSelectedDoubleTapActionIndex(int index)
{
    // An index outside 0 to 3, including the getter's -1, is ignored without a notice.
    if (index >= 0 && index < static_cast<int>(_doubleTapActions.size()))
        SetSelectedDoubleTapAction(_doubleTapActions[static_cast<size_t>(index)]);
}

const Shared::Foundation::Qml::BindingTable<TouchViewModel>& TouchViewModel::Bindings()
{
    using VM = TouchViewModel;
    // Built once, on first use, and shared by reference. The names must match those in the markup
    // and in the NotifyPropertyChanged calls.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Id", &VM::Id)
            .Property("DoubleTapActionTitles", &VM::DoubleTapActionTitles)
            .Property("SelectedDoubleTapActionIndex", &VM::SelectedDoubleTapActionIndex,
                      &VM::SetSelectedDoubleTapActionIndex)
            .Property("UseTouchToAnnotate", &VM::UseTouchToAnnotate, &VM::SetUseTouchToAnnotate)
            .Property("TouchSelectsAnnotations", &VM::TouchSelectsAnnotations, &VM::SetTouchSelectsAnnotations)
            .Property("TouchSelectsText", &VM::TouchSelectsText, &VM::SetTouchSelectsText)
            .Property("IsInkSmoothing", &VM::IsInkSmoothing, &VM::SetIsInkSmoothing);
    return table;
}

} // namespace Kestrova::Views::Parts::Settings
