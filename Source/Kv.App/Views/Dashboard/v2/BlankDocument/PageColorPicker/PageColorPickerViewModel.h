/*
 * Holds the state of a tabbed colour picker whose two section view models are made elsewhere and
 * passed in. The view writes the selected tab, and the class answers with the section to show and
 * a count that tells one section view from the next. Initialize and Dispose frame the time in
 * which that answer is given.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageColorPickerMenuItem.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

// The names suffice, because the picker only stores these pointers and passes them on.
class PageCustomColorViewModel;
class PageStandardColorViewModel;

// The page colour picker: two section tabs, Standard first, and the
// section shown. Every change of section asks for a new section view
// (SectionViewCount counts them) while the view is loaded.
class PageColorPickerViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using SectionType = PageColorSectionType;
    using MenuItemPtr = std::shared_ptr<PageColorPickerMenuItem>;

    PageColorPickerViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService,
                             std::shared_ptr<BlankDocument::PageStandardColorViewModel> pageStandardColorViewModel,
                             std::shared_ptr<BlankDocument::PageCustomColorViewModel> pageCustomColorViewModel);
    ~PageColorPickerViewModel() override;

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }
    const std::shared_ptr<BlankDocument::PageStandardColorViewModel>& StandardSection() const { return _standard; }
    const std::shared_ptr<BlankDocument::PageCustomColorViewModel>& CustomSection() const { return _custom; }
    // Filled in the constructor and not changed afterwards, so positions in it stay valid for the
    // object's life.
    const QList<MenuItemPtr>& MenuItems() const { return _menuItems; }
    const MenuItemPtr& SelectedMenuItem() const { return _selectedMenuItem; }
    // Raises "SelectedMenuItem" and leaves the rest to OnSelfPropertyChanged. Before Initialize
    // and after Dispose the selection changes alone. Null is allowed and means no tab.
    void SetSelectedMenuItem(MenuItemPtr value) { SetValue(_selectedMenuItem, std::move(value), "SelectedMenuItem"); }
    // -1 while nothing is selected, as before Initialize and after Dispose.
    int SelectedMenuIndex() const;
    void SetSelectedMenuIndex(int index);
    // The section whose view shows ("SelectedTemplate" notifies a new one).
    SectionType SelectedTemplate() const { return _selectedTemplate; }
    // Has no notification of its own; read it when "SelectedTemplate" is raised. Dispose does not
    // reset it, so it keeps rising across reloads.
    int SectionViewCount() const { return _sectionViewCount; }

    // On load: listens to itself, then shows Standard.
    void Initialize();
    // On unload.
    void Dispose();

    static const Shared::Foundation::Qml::BindingTable<PageColorPickerViewModel>& Bindings();

private:
    // Turns a new selection into tab flags, section and count, in that order, and ignores the
    // other properties.
    void OnSelfPropertyChanged(const QString& propertyName);

    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    std::shared_ptr<BlankDocument::PageStandardColorViewModel> _standard;
    std::shared_ptr<BlankDocument::PageCustomColorViewModel> _custom;
    QList<MenuItemPtr> _menuItems;
    // Shares ownership with _menuItems and points to one of its items, or is null.
    MenuItemPtr _selectedMenuItem;
    // Keeps the last section while nothing is selected, so SelectedTemplate has a valid value even
    // after Dispose.
    SectionType _selectedTemplate = SectionType::Standard;
    int _sectionViewCount = 0;
    // Its handler captures this, so it must not outlive the object; both Dispose and the
    // destructor disconnect it.
    Shared::Types::Framework::EventConnection _selfChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
