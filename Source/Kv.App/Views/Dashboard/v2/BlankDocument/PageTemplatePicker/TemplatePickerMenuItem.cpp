/*
 * Lists the menu item properties that QML can read, under the names markup binds to.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/TemplatePickerMenuItem.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

const Shared::Foundation::Qml::BindingTable<TemplatePickerMenuItem>& TemplatePickerMenuItem::Bindings()
{
    using Item = TemplatePickerMenuItem;
    // Built on the first call and shared by all items. "IsSelected" has to match the name
    // SetIsSelected passes on.
    static const auto table = Shared::Foundation::Qml::BindingTable<Item>()
                                  .Property("SectionType", &Item::SectionType)
                                  .Property("Title", &Item::Title)
                                  .Property("IsSelected", &Item::IsSelected);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
