#pragma once

#include <functional>
#include <memory>

namespace Kestrova::Services::Modal {
class IModalContent;
}
namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {
class TemplatePickerViewModel;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

class PageColorPickerViewModel;

// How the page dialogs open their two pickers: a new view model from its
// factory, then the page that shows it. The registrations give the real
// views; tests give pages of their own.
struct PickerPages
{
    using TemplatePicker = PageTemplatePicker::TemplatePickerViewModel;
    using TemplatePickerFactory = std::function<std::shared_ptr<TemplatePicker>()>;
    using ColorPickerFactory = std::function<std::shared_ptr<PageColorPickerViewModel>()>;
    using TemplatePickerPage =
        std::function<std::shared_ptr<Services::Modal::IModalContent>(std::shared_ptr<TemplatePicker>)>;
    using ColorPickerPage =
        std::function<std::shared_ptr<Services::Modal::IModalContent>(std::shared_ptr<PageColorPickerViewModel>)>;

    ColorPickerFactory ColorPickers;
    TemplatePickerFactory TemplatePickers;
    ColorPickerPage ColorPickerView;
    TemplatePickerPage TemplatePickerView;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
