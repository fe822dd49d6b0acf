/*
 * Shows the user's own colours as tiles behind a leading "add" tile and carries out selecting,
 * adding and removing them. The tiles are a copy of the service's list: each change is made to the
 * copy and announced at once, then handed to the service to store. Without a template service the
 * section still works on its own list and stores nothing. The modal service is required, since
 * choosing a colour closes the dialog.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageCustomColorViewModel.h"

#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QColor>
#include <QVariantMap>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

using Shared::Diagnostics::Logging::Logger;
using Shared::Foundation::RelayCommand;
using Shared::Types::Async::SharedTask;

PageCustomColorViewModel::PageCustomColorViewModel(
    std::shared_ptr<ThemeApplicator> themeApplicatorService,
    std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> documentTemplateService,
    std::shared_ptr<Services::Modal::IModalService> modalService)
    : _themeApplicatorService(std::move(themeApplicatorService)),
      _documentTemplateService(std::move(documentTemplateService)), _modalService(std::move(modalService))
{
    // Tests the member because the parameter has been moved from and is null by now.
    Shared::Diagnostics::Guard::IsNotNull(_modalService, "modalService");
    // Must stay the first tile: DoRemoveCustomColor refuses index 0 for this reason. The service's
    // colours start at 1, so its colour 2 is tile 3 here.
    _colorOptions.append(AddTile());
    if (_documentTemplateService) {
        _colorOptions.append(_documentTemplateService->CustomColorOptions());
        _selectedColorOption = _documentTemplateService->SelectedColorOption();
    }
    _selectColorCommand = std::make_unique<RelayCommand<int>>([this](int index) {
        // The index comes from the view and may be out of date after a removal, so one outside the
        // list is ignored.
        if (index >= 0 && index < _colorOptions.size())
            DoSelectColor(_colorOptions.at(index));
    });
    // The first lambda runs the command and tests the condition again; the second only reports
    // whether it can run.
    _addCustomColorCommand = std::make_unique<RelayCommand<void>>(
        [this] {
            if (CanAddCustomColor())
                Shared::Types::Async::FireAndForget(DoAddCustomColor(), QStringLiteral("Unable to add the colour"));
        },
        [this] { return CanAddCustomColor(); });
    _removeCustomColorCommand = std::make_unique<RelayCommand<int>>([this](int index) {
        Shared::Types::Async::FireAndForget(DoRemoveCustomColor(index), QStringLiteral("Unable to remove the colour"));
    });
}

PageCustomColorViewModel::ColorOption PageCustomColorViewModel::AddTile()
{
    // The type marks the tile, not the colour: this one is CustomColor, while a colour the user
    // adds is stored as Color. The zero components are a filler.
    return ColorOption(QString(), ColorComponents(0u), ColorOption::Type::CustomColor);
}

int PageCustomColorViewModel::SelectedIndex() const
{
    // The position counts the add tile. -1 means that no selection is known or that no tile equals
    // it; of equal tiles the first is reported.
    return _selectedColorOption ? static_cast<int>(_colorOptions.indexOf(*_selectedColorOption)) : -1;
}

void PageCustomColorViewModel::SetCustomColor(ColorComponents value)
{
    // Read before the change, to compare with the answer after it. Moving between two colours that
    // can both be added then raises "CustomColor" without touching the button.
    const bool could = CanAddCustomColor();
    SetValue(_customColor, value, "CustomColor");
    if (could != CanAddCustomColor()) {
        // The flyout's Add button follows this flag, not the command.
        RaisePropertyChanged("CanAddCustomColor");
        _addCustomColorCommand->Refresh();
    }
}

void PageCustomColorViewModel::DoSelectColor(const ColorOption& option)
{
    // The add tile is not a colour, so choosing it neither changes the selection nor closes the
    // dialog.
    if (!option.IsColor())
        return;
    if (_documentTemplateService)
        _documentTemplateService->SetSelectedColorOption(option);
    _modalService->GoBack();
}

SharedTask<void> PageCustomColorViewModel::DoAddCustomColor()
{
    if (!CanAddCustomColor())
        co_return;
    // Copies the colour now, so moving the picker while the write runs does not change what is
    // stored.
    const ColorOption added(QString(), _customColor, ColorOption::Type::Color);
    _colorOptions.append(added);
    RaisePropertyChanged("ColorOptions");
    // A local copy keeps the service alive through the await. After the await no member is used,
    // so the coroutine does not depend on the view model while the write is pending; keep it that
    // way.
    auto service = _documentTemplateService;
    if (!service)
        co_return;
    auto storing = service->AddCustomColor(added);
    try {
        co_await std::move(storing);
    } catch (...) {
        // The tile stays; the next start shows what the file holds.
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to store the custom colour")).Write();
    }
}

SharedTask<void> PageCustomColorViewModel::DoRemoveCustomColor(int index)
{
    // The add tile is not a colour of the user's.
    if (index <= 0 || index >= _colorOptions.size())
        co_return;
    // Takes the tile out and keeps its value, since the service is told the colour and not the
    // position. Later tiles move down by one: removing tile 2 of five turns 3 and 4 into 2 and 3.
    const ColorOption removed = _colorOptions.takeAt(index);
    RaisePropertyChanged("ColorOptions");
    auto service = _documentTemplateService;
    if (!service)
        co_return;
    auto storing = service->RemoveCustomColor(removed);
    try {
        co_await std::move(storing);
    } catch (...) {
        // The tile is not put back after a failure, just as a failed add keeps its tile.
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to remove the custom colour")).Write();
    }
}

const Shared::Foundation::Qml::BindingTable<PageCustomColorViewModel>& PageCustomColorViewModel::Bindings()
{
    using VM = PageCustomColorViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("ColorOptions", [](const VM& vm) {
                // Built anew on every read, so the view gets a snapshot and needs the
                // "ColorOptions" notification to see a change.
                QVariantList tiles;
                for (const auto& option : vm.ColorOptions()) {
                    const auto c = option.Color();
                    tiles.append(QVariantMap{{QStringLiteral("isAdd"), option.IsCustomColor()},
                                             {QStringLiteral("color"), QColor(c.Red(), c.Green(), c.Blue(), c.Alpha())}});
                }
                return tiles;
            })
            .Property("SelectedIndex", &VM::SelectedIndex)
            .Property("CustomColor",
                      [](const VM& vm) {
                          const auto c = vm.CustomColor();
                          return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha());
                      },
                      [](VM& vm, const QColor& c) {
                          // QColor::rgba() packs the colour as 0xAARRGGBB, so opaque red arrives
                          // as 0xFFFF0000. Going through SetCustomColor keeps the Add button in
                          // step with the picker.
                          vm.SetCustomColor(ColorComponents(static_cast<std::uint32_t>(c.rgba())));
                      })
            .Property("CanAddCustomColor", &VM::CanAddCustomColor)
            .Command("SelectColorCommand", &VM::SelectColorCommand)
            .Command("AddCustomColorCommand", &VM::AddCustomColorCommand)
            .Command("RemoveCustomColorCommand", &VM::RemoveCustomColorCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
