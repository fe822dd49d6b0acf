#pragma once

#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QList>

#include <memory>
#include <optional>

namespace Kestrova::Services::CustomTemplate {
class IDocumentTemplateService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

// The Custom section of the page colour picker: the add tile first, then
// the user's colours. The page changes its own list at once, then asks the
// service to store the change.
class PageCustomColorViewModel final : public Shared::Foundation::ViewModelBase2,
                                       public std::enable_shared_from_this<PageCustomColorViewModel>
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using ColorOption = Data::ColorOption;
    using ColorComponents = Shared::Types::Color::ColorComponents;

    // Throws ArgumentNullException ("modalService").
    PageCustomColorViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService,
                             std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> documentTemplateService,
                             std::shared_ptr<Services::Modal::IModalService> modalService);

    // The tile that opens the mixer: no name, no colour, kind CustomColor.
    static ColorOption AddTile();

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }
    const QList<ColorOption>& ColorOptions() const { return _colorOptions; }
    const std::optional<ColorOption>& SelectedColorOption() const { return _selectedColorOption; }
    int SelectedIndex() const;
    ColorComponents CustomColor() const { return _customColor; }
    void SetCustomColor(ColorComponents value);

    // A transparent mix would store an invisible colour.
    bool CanAddCustomColor() const { return !_customColor.IsTransparent(); }
    void DoSelectColor(const ColorOption& option);
    Shared::Types::Async::SharedTask<void> DoAddCustomColor();
    // The tile at that index of ColorOptions; the add tile stays.
    Shared::Types::Async::SharedTask<void> DoRemoveCustomColor(int index);

    // Commands of tiles take the tile's index.
    Shared::Foundation::RelayCommand<int>& SelectColorCommand() { return *_selectColorCommand; }
    Shared::Foundation::RelayCommand<void>& AddCustomColorCommand() { return *_addCustomColorCommand; }
    Shared::Foundation::RelayCommand<int>& RemoveCustomColorCommand() { return *_removeCustomColorCommand; }

    static const Shared::Foundation::Qml::BindingTable<PageCustomColorViewModel>& Bindings();

private:
    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> _documentTemplateService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    QList<ColorOption> _colorOptions;
    std::optional<ColorOption> _selectedColorOption;
    ColorComponents _customColor{0u};
    std::unique_ptr<Shared::Foundation::RelayCommand<int>> _selectColorCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _addCustomColorCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<int>> _removeCustomColorCommand;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
