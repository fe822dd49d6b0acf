/*
 * Drives the two tabs of the colour picker through one property, the selected menu item. The
 * setter only stores the item and notifies; a subscription of the object to its own
 * PropertyChanged then updates the tab flags, the section and the view count. Initialize opens
 * that subscription and Dispose closes it, so outside that span a selection has no such effects.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageColorPickerViewModel.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

using Shared::Services::Localization::Localizer;

PageColorPickerViewModel::PageColorPickerViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService,
                                                   std::shared_ptr<BlankDocument::PageStandardColorViewModel> pageStandardColorViewModel,
                                                   std::shared_ptr<BlankDocument::PageCustomColorViewModel> pageCustomColorViewModel)
    : _themeApplicatorService(std::move(themeApplicatorService)), _standard(std::move(pageStandardColorViewModel)),
      _custom(std::move(pageCustomColorViewModel))
{
    // The order matters: Initialize selects the first item, and the view addresses tabs by
    // position, 0 for Standard and 1 for Custom.
    _menuItems.append(std::make_shared<PageColorPickerMenuItem>(
        SectionType::Standard, Localizer::LocalizeByKeyOrDefault(QStringLiteral("Standard"))));
    _menuItems.append(std::make_shared<PageColorPickerMenuItem>(
        SectionType::Custom, Localizer::LocalizeByKeyOrDefault(QStringLiteral("Custom"))));
}

PageColorPickerViewModel::~PageColorPickerViewModel()
{
    // The handler captures this, so the connection must also end when the object goes without a
    // Dispose.
    _selfChanged.Disconnect();
}

int PageColorPickerViewModel::SelectedMenuIndex() const
{
    // Compares pointers, not titles. With nothing selected the null pointer is not found and the
    // result is -1.
    return static_cast<int>(_menuItems.indexOf(_selectedMenuItem));
}

void PageColorPickerViewModel::SetSelectedMenuIndex(int index)
{
    // Any other index, such as the -1 of a view without a selection, leaves the current tab as it
    // is.
    if (index >= 0 && index < _menuItems.size())
        SetSelectedMenuItem(_menuItems.at(index));
}

void PageColorPickerViewModel::Initialize()
{
    // Subscribed before the selection: the other way round, the first tab would be selected
    // without its flag set or a section view asked for.
    _selfChanged = PropertyChanged.Subscribe([this](const QString& name) { OnSelfPropertyChanged(name); });
    SetSelectedMenuItem(_menuItems.first());
}

void PageColorPickerViewModel::Dispose()
{
    // Disconnected first, so clearing the selection does not run the handler. The null selection
    // makes the next Initialize a real change, even if Standard was showing.
    _selfChanged.Disconnect();
    SetSelectedMenuItem(nullptr);
}

void PageColorPickerViewModel::OnSelfPropertyChanged(const QString& propertyName)
{
    // Also stops recursion: the "SelectedTemplate" raised below comes back to this handler and
    // ends here.
    if (propertyName != u"SelectedMenuItem")
        return;
    // Clears every flag before setting one, so at most one tab is marked whichever was selected
    // before.
    for (const auto& item : _menuItems)
        item->SetIsSelected(false);
    if (!_selectedMenuItem)
        return;
    _selectedMenuItem->SetIsSelected(true);
    _selectedTemplate = _selectedMenuItem->SectionType();
    // Counted before the notification, so a listener reads the new number. On a fresh object
    // Initialize makes it 1, and a switch to Custom makes it 2.
    ++_sectionViewCount;
    RaisePropertyChanged("SelectedTemplate");
}

const Shared::Foundation::Qml::BindingTable<PageColorPickerViewModel>& PageColorPickerViewModel::Bindings()
{
    using VM = PageColorPickerViewModel;
    // "SelectedMenuItem" travels as an index and "SelectedTemplate" as the enum's number, so QML
    // needs neither type.
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("MenuTitles", [](const VM& vm) {
                                      QStringList titles;
                                      for (const auto& item : vm.MenuItems())
                                          titles.append(item->Title());
                                      return titles;
                                  })
                                  .Property("SelectedMenuItem", &VM::SelectedMenuIndex, &VM::SetSelectedMenuIndex)
                                  .Property("SelectedTemplate", [](const VM& vm) { return static_cast<int>(vm.SelectedTemplate()); });
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
