#pragma once

#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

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

// The Standard section of the page colour picker: the named colours; a
// choice becomes the template service's colour and the modal goes back.
class PageStandardColorViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using ColorOption = Data::ColorOption;

    // Throws ArgumentNullException ("modalService").
    PageStandardColorViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService,
                               std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> documentTemplateService,
                               std::shared_ptr<Services::Modal::IModalService> modalService);

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }
    const QList<ColorOption>& ColorOptions() const { return _colorOptions; }
    const std::optional<ColorOption>& SelectedColorOption() const { return _selectedColorOption; }
    // -1 when none is highlighted.
    int SelectedIndex() const;

    // Only plain colours are chosen.
    void DoSelectColor(const ColorOption& option);
    // The tile at that index; others are ignored.
    Shared::Foundation::RelayCommand<int>& SelectColorCommand() { return *_selectColorCommand; }

    static const Shared::Foundation::Qml::BindingTable<PageStandardColorViewModel>& Bindings();

private:
    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> _documentTemplateService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    QList<ColorOption> _colorOptions;
    std::optional<ColorOption> _selectedColorOption;
    std::unique_ptr<Shared::Foundation::RelayCommand<int>> _selectColorCommand;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
