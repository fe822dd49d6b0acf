/*
 * Serves a palette of named colours to QML. The options and the current colour are read from the
 * template service once, at construction. A picked tile arrives as an index, becomes a colour in
 * the command and goes through DoSelectColor, which hands it to the service and then sends the
 * modal back.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageStandardColorViewModel.h"

#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QColor>
#include <QVariantMap>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

using Shared::Foundation::RelayCommand;

PageStandardColorViewModel::PageStandardColorViewModel(
    std::shared_ptr<ThemeApplicator> themeApplicatorService,
    std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> documentTemplateService,
    std::shared_ptr<Services::Modal::IModalService> modalService)
    : _themeApplicatorService(std::move(themeApplicatorService)),
      _documentTemplateService(std::move(documentTemplateService)), _modalService(std::move(modalService))
{
    Shared::Diagnostics::Guard::IsNotNull(_modalService, "modalService");
    // Without the service the list stays empty and SelectedIndex gives -1.
    if (_documentTemplateService) {
        _colorOptions = _documentTemplateService->StandardColorOptions();
        // Custom colours carry no name: they are not highlighted here.
        const auto current = _documentTemplateService->SelectedColorOption();
        if (!current.Name().isEmpty())
            _selectedColorOption = current;
    }
    // at() needs an index inside the list: with 10 options 0 to 9 pass, while -1 and 10 do
    // nothing.
    _selectColorCommand = std::make_unique<RelayCommand<int>>([this](int index) {
        if (index >= 0 && index < _colorOptions.size())
            DoSelectColor(_colorOptions.at(index));
    });
}

int PageStandardColorViewModel::SelectedIndex() const
{
    // indexOf also gives -1, so a named current colour that is not among the options highlights
    // nothing.
    return _selectedColorOption ? static_cast<int>(_colorOptions.indexOf(*_selectedColorOption)) : -1;
}

void PageStandardColorViewModel::DoSelectColor(const ColorOption& option)
{
    // Leaves before GoBack, so the modal stays open.
    if (!option.IsColor())
        return;
    if (_documentTemplateService)
        _documentTemplateService->SetSelectedColorOption(option);
    _modalService->GoBack();
}

const Shared::Foundation::Qml::BindingTable<PageStandardColorViewModel>& PageStandardColorViewModel::Bindings()
{
    using VM = PageStandardColorViewModel;
    // Built on the first call and shared by all instances, so the getters take the view model as
    // an argument and must capture none.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("ColorOptions", [](const VM& vm) {
                                      QVariantList tiles;
                                      for (const auto& option : vm.ColorOptions()) {
                                          const auto c = option.Color();
                                          tiles.append(QVariantMap{{QStringLiteral("name"), option.Name()},
                                                                   {QStringLiteral("color"), QColor(c.Red(), c.Green(), c.Blue(), c.Alpha())}});
                                      }
                                      return tiles;
                                  })
                                  .Property("SelectedIndex", &VM::SelectedIndex)
                                  .Command("SelectColorCommand", &VM::SelectColorCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
