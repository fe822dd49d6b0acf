/*
 * Holds the annotation settings in memory for the page and carries edits on to the settings, the
 * canvas models and the eraser tools. The constructor reads some values straight into the fields;
 * OnActivate later reads ten of them through the setters, so listeners are told. The boolean
 * setters go through Change, which updates the field, sends the notice and tells the setter
 * whether there is more to do. Both link-click choices share the one field _clickOption and are
 * exact opposites. UpdateEraserTools takes the partial-erase choice to the live tools, and
 * Bindings publishes the properties by name.
 */
#include "Kv.App/Views/Parts/Settings/AnnotationViewModel.h"

#include "Kv.App/Extensions/WindowCanvasModels.h"
#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Views/Parts/Settings/SettingsPageStore.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <algorithm>

namespace Kestrova::Views::Parts::Settings {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::ArgumentNullException;
namespace Keys = AppData::Settings::Keys;

AnnotationViewModel::AnnotationViewModel(std::shared_ptr<AppData::Window::AppModelWindows> appModelWindows,
                                         std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                         std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                                         std::shared_ptr<AppData::IToolsState> tools)
    : _windows(std::move(appModelWindows))
    , _settings(std::move(appSettings))
    , _canvasModel(std::move(canvasModelUI))
    , _tools(std::move(tools))
{
    // The checks look at the fields because the parameters have been moved from by now and would
    // be null. With several missing, appSettings is the one named. A null tools is accepted, since
    // UpdateEraserTools has a fallback for it.
    if (!_settings)
        throw ArgumentNullException(QStringLiteral("appSettings"));
    if (!_windows)
        throw ArgumentNullException(QStringLiteral("appModelWindows"));
    if (!_canvasModel)
        throw ArgumentNullException(QStringLiteral("canvasModelUI"));
    // Read straight into the fields: creating the page writes nothing.
    _clickOption = _settings->Get(Keys::IsFollowLinkOnClick) ? FollowLink : OfferOptions;
    // Fields not read in this constructor, such as _useLegacyInk and _globalPartialErase, stay
    // false until OnActivate runs.
    _isToolLockOn = _settings->Get(Keys::IsToolLockOn);
    _usePartialSelection = _settings->UsePartialSelection();
    _isAutoGroupInk = _settings->Get(Keys::IsGroupInkStrokesEnable);
    _isScaleUniformByDefault = _settings->Get(Keys::IsScaleUniformByDefault);
    _isUseAnnotationSnapping = _settings->Get(Keys::UseAnnotationSnapping);
}

int AnnotationViewModel::Id() const
{
    // The leading :: starts the lookup at the global namespace, so no nearer name can be picked
    // instead.
    return static_cast<int>(::Kestrova::Framework::Views::ViewType::Annotation);
}

// Rereads settings that may have changed since the last showing. Each setter announces its value
// even when it is equal; one that differs also takes the setter's full path. With
// GlobalPartialErase stored as true and the field still false, the first activation sets the
// field, stores true again and switches the eraser tools. The click choice, tool lock, partial
// selection and snapping are not reread here.
Shared::Types::Async::SharedTask<void> AnnotationViewModel::OnActivate()
{
    SetEnablePressureSensitiveInk(ReadSetting(*_settings, Keys::EnablePressureSensitiveInk));
    SetUseLegacyInk(ReadSetting(*_settings, Keys::UseLegacyInk));
    SetEraserErasesAll(_settings->Get(Keys::EraserErasesAllAnnotations));
    SetGlobalPartialErase(_settings->Get(Keys::GlobalPartialErase));
    SetFlattenFormFields(_settings->Get(Keys::FlattenFormFields));
    SetAutoCommentTextReview(_settings->Get(Keys::AutoCommentTextReview));
    SetAutoSelectNewShape(_settings->Get(Keys::AutoSelectNewShape));
    SetIsAutoGroupInk(_settings->Get(Keys::IsGroupInkStrokesEnable));
    SetEnableAutoApplyCalibration(_settings->Get(Keys::EnableAutoApplyCalibration));
    SetIsScaleUniformByDefault(_settings->Get(Keys::IsScaleUniformByDefault));
    // The reads above have all run by the time the task is handed back; nothing is left to wait
    // for.
    return Shared::Foundation::ActivationSteps::Completed();
}

QStringList AnnotationViewModel::HyperLinkClickOptions() const
{
    using Shared::Services::Localization::Localizer;
    // The order must match FollowLink (0) and OfferOptions (1): the index setters and the text
    // getters use positions in this list.
    return {Localizer::Localize(QStringLiteral("_LinkGoToLink")), Localizer::Localize(QStringLiteral("_LinkToOption"))};
}

QString AnnotationViewModel::SelectedClickOption() const
{
    return HyperLinkClickOptions().value(_clickOption);
}

QString AnnotationViewModel::SelectedCtrlClickOption() const
{
    // The Ctrl choice is derived, not stored: position 0 for the plain click gives 1 here, and 1
    // gives 0. The two can therefore never be the same position.
    return HyperLinkClickOptions().value(1 - _clickOption);
}

void AnnotationViewModel::SetSelectedClickOption(const QString& value)
{
    // indexOf gives -1 for a text that is not in the list, and the index setter drops it. The text
    // must come from the current language, because the list is localised anew for this comparison.
    SetSelectedClickOptionIndex(static_cast<int>(HyperLinkClickOptions().indexOf(value)));
}

void AnnotationViewModel::SetSelectedCtrlClickOption(const QString& value)
{
    SetSelectedCtrlClickOptionIndex(static_cast<int>(HyperLinkClickOptions().indexOf(value)));
}

void AnnotationViewModel::SetSelectedClickOptionIndex(int index)
{
    // Keeps _clickOption at 0 or 1, which 1 - _clickOption relies on: a 2 let through would make
    // the Ctrl position -1. A rejected index sends no notice either.
    if (index == FollowLink || index == OfferOptions)
        SetClickOption(index);
}

void AnnotationViewModel::SetSelectedCtrlClickOptionIndex(int index)
{
    // The range is checked before the index is turned round. Ctrl position 0 (follow the link)
    // becomes plain-click position 1, so IsFollowLinkOnClick is stored as false.
    if (index == FollowLink || index == OfferOptions)
        SetClickOption(1 - index);
}

void AnnotationViewModel::SetClickOption(int position)
{
    // Decided by position, never by the texts, which a missing translation
    // could make equal.
    const bool changed = std::exchange(_clickOption, position) != position;
    // Both choices move together, so all four names are announced whichever side was edited. The
    // field already holds the new position, so a listener that reads back gets the new pair.
    NotifyPropertyChanged("SelectedClickOption",
                          {"SelectedClickOptionIndex", "SelectedCtrlClickOption", "SelectedCtrlClickOptionIndex"});
    // Only the plain click is stored, as a boolean: position 0 stores true, position 1 stores
    // false. The Ctrl choice follows from it and has no key of its own here.
    if (changed)
        StoreSetting(*_settings, Keys::IsFollowLinkOnClick, position == FollowLink);
}

// Common path of the boolean setters. The caller uses the result to skip storing and other effects
// when the value was already set. name has to be spelled as in Bindings, which can differ from the
// settings key: IsAutoGroupInk is kept under IsGroupInkStrokesEnable.
bool AnnotationViewModel::Change(bool& field, bool value, const char* name)
{
    // std::exchange writes the new value and returns the old one, so a field going from false to
    // true compares false != true and yields true. The write comes before the notice, so listeners
    // read the new value.
    const bool changed = std::exchange(field, value) != value;
    NotifyPropertyChanged(name);
    return changed;
}

void AnnotationViewModel::SetIsToolLockOn(bool value)
{
    if (Change(_isToolLockOn, value, "IsToolLockOn"))
        StoreSetting(*_settings, Keys::IsToolLockOn, value);
}

void AnnotationViewModel::SetUsePartialSelection(bool value)
{
    if (Change(_usePartialSelection, value, "UsePartialSelection"))
        StoreSetting(*_settings, Keys::UsePartialSelection, value);
}

void AnnotationViewModel::SetIsAutoGroupInk(bool value)
{
    if (Change(_isAutoGroupInk, value, "IsAutoGroupInk"))
        StoreSetting(*_settings, Keys::IsGroupInkStrokesEnable, value);
}

void AnnotationViewModel::SetIsScaleUniformByDefault(bool value)
{
    if (Change(_isScaleUniformByDefault, value, "IsScaleUniformByDefault"))
        StoreSetting(*_settings, Keys::IsScaleUniformByDefault, value);
}

void AnnotationViewModel::SetIsUseAnnotationSnapping(bool value)
{
    if (!Change(_isUseAnnotationSnapping, value, "IsUseAnnotationSnapping"))
        return;
    WindowCanvasModels::ApplySettingOnAllWindows(
        *_windows, [value](WindowCanvasModels::CanvasModel& canvas) { canvas.SetIsSnappingEnabled(value); });
}

void AnnotationViewModel::SetEnablePressureSensitiveInk(bool value)
{
    if (!Change(_enablePressureSensitiveInk, value, "EnablePressureSensitiveInk"))
        return;
    StoreSetting(*_settings, Keys::EnablePressureSensitiveInk, value);
}

void AnnotationViewModel::SetUseLegacyInk(bool value)
{
    if (!Change(_useLegacyInk, value, "UseLegacyInk"))
        return;
    StoreSetting(*_settings, Keys::UseLegacyInk, value);
}

void AnnotationViewModel::SetEraserErasesAll(bool value)
{
    if (Change(_eraserErasesAll, value, "EraserErasesAll"))
        StoreSetting(*_settings, Keys::EraserErasesAllAnnotations, value);
}

void AnnotationViewModel::SetGlobalPartialErase(bool value)
{
    if (!Change(_globalPartialErase, value, "GlobalPartialErase"))
        return;
    // The choice is stored first and then pushed to the existing tools. An equal value has
    // returned above, so it leaves tools alone that were set otherwise in the meantime.
    StoreSetting(*_settings, Keys::GlobalPartialErase, value);
    UpdateEraserTools(value);
}

// Sets partial erase on up to two radial tools: the current tool, if it is an eraser from the
// radial list, and the first eraser in that list. With a pen, eraser A and eraser B in the list
// and B current, both B and A are set; with the pen current, only A is.
void AnnotationViewModel::UpdateEraserTools(bool partialErase)
{
    // Works on a local copy, so the fallback is looked up on each call and _tools itself stays
    // null.
    auto tools = _tools;
    if (!tools)
        if (const auto model = AppData::AppModel::Instance())
            tools = model->Tools();
    // Without tools or a radial list there is nothing to update; the stored setting is unaffected.
    const auto radial = tools ? tools->RadialTools() : nullptr;
    if (!radial)
        return;
    // The current tool may come from outside the radial list, and such an eraser keeps its own
    // mode. Hence the membership test as well as the type test.
    const auto current = _canvasModel->CurrentTool();
    if (current && current->Type() == KvPdfToolType::Eraser
        && std::find(radial->begin(), radial->end(), current) != radial->end())
        current->SetIsPartialErase(partialErase);
    // Entries may be null, so each is tested before its type is read. If this finds the current
    // tool again, the same value is simply set twice.
    const auto eraser = std::find_if(radial->begin(), radial->end(),
                                     [](const auto& tool) { return tool && tool->Type() == KvPdfToolType::Eraser; });
    if (eraser != radial->end())
        (*eraser)->SetIsPartialErase(partialErase);
}

void AnnotationViewModel::SetFlattenFormFields(bool value)
{
    if (Change(_flattenFormFields, value, "FlattenFormFields"))
        StoreSetting(*_settings, Keys::FlattenFormFields, value);
}

void AnnotationViewModel::SetAutoCommentTextReview(bool value)
{
    if (Change(_autoCommentTextReview, value, "AutoCommentTextReview"))
        StoreSetting(*_settings, Keys::AutoCommentTextReview, value);
}

void AnnotationViewModel::SetAutoSelectNewShape(bool value)
{
    if (Change(_autoSelectNewShape, value, "AutoSelectNewShape"))
        StoreSetting(*_settings, Keys::AutoSelectNewShape, value);
}

void AnnotationViewModel::SetEnableAutoApplyCalibration(bool value)
{
    if (Change(_enableAutoApplyCalibration, value, "EnableAutoApplyCalibration"))
        StoreSetting(*_settings, Keys::EnableAutoApplyCalibration, value);
}

const Shared::Foundation::Qml::BindingTable<AnnotationViewModel>& AnnotationViewModel::Bindings()
{
    using VM = AnnotationViewModel;
    // Built on the first call and shared by all instances; C++ guarantees that a local static is
    // initialised once, even with concurrent callers. The index properties are bound to the
    // checked setters, so a position of -1 from the page is ignored. Id and HyperLinkClickOptions
    // have no setter and are read-only.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Id", &VM::Id)
            .Property("HyperLinkClickOptions", &VM::HyperLinkClickOptions)
            .Property("SelectedClickOptionIndex", &VM::SelectedClickOptionIndex, &VM::SetSelectedClickOptionIndex)
            .Property("SelectedCtrlClickOptionIndex", &VM::SelectedCtrlClickOptionIndex,
                      &VM::SetSelectedCtrlClickOptionIndex)
            .Property("IsToolLockOn", &VM::IsToolLockOn, &VM::SetIsToolLockOn)
            .Property("UsePartialSelection", &VM::UsePartialSelection, &VM::SetUsePartialSelection)
            .Property("IsAutoGroupInk", &VM::IsAutoGroupInk, &VM::SetIsAutoGroupInk)
            .Property("IsScaleUniformByDefault", &VM::IsScaleUniformByDefault, &VM::SetIsScaleUniformByDefault)
            .Property("IsUseAnnotationSnapping", &VM::IsUseAnnotationSnapping, &VM::SetIsUseAnnotationSnapping)
            .Property("EnablePressureSensitiveInk", &VM::EnablePressureSensitiveInk, &VM::SetEnablePressureSensitiveInk)
            .Property("UseLegacyInk", &VM::UseLegacyInk, &VM::SetUseLegacyInk)
            .Property("EraserErasesAll", &VM::EraserErasesAll, &VM::SetEraserErasesAll)
            .Property("GlobalPartialErase", &VM::GlobalPartialErase, &VM::SetGlobalPartialErase)
            .Property("FlattenFormFields", &VM::FlattenFormFields, &VM::SetFlattenFormFields)
            .Property("AutoCommentTextReview", &VM::AutoCommentTextReview, &VM::SetAutoCommentTextReview)
            .Property("AutoSelectNewShape", &VM::AutoSelectNewShape, &VM::SetAutoSelectNewShape)
            .Property("EnableAutoApplyCalibration", &VM::EnableAutoApplyCalibration, &VM::SetEnableAutoApplyCalibration);
    return table;
}

} // namespace Kestrova::Views::Parts::Settings
