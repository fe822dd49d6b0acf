/*
 * Describes one entry of the picker's menu: a fixed section and title, plus a selected flag that
 * changes and notifies. The picker's view model makes the entries and keeps the flags in step with
 * its selection.
 */
#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QString>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// The picker's sections, by the numbers the overview's links use.
enum class TemplatePickerSectionType : int
{
    // ViewSectionAction compares these numbers with the int it is given, so renumbering would send
    // links to the wrong section.
    Overview = 0,
    Notetaking = 1,
    GridsNGraphs = 2,
    Music = 3,
    Custom = 4,
};

// One section of the picker's menu.
class TemplatePickerMenuItem final : public Shared::Foundation::NotifyBase2
{
public:
    TemplatePickerMenuItem(TemplatePickerSectionType sectionType, QString title)
        : _sectionType(sectionType), _title(std::move(title))
    {
    }

    TemplatePickerSectionType SectionType() const { return _sectionType; }
    const QString& Title() const { return _title; }
    bool IsSelected() const { return _isSelected; }
    // Called by the picker for every entry on a selection, so that one entry at most is marked.
    void SetIsSelected(bool value) { SetValue(_isSelected, value, "IsSelected"); }

    static const Shared::Foundation::Qml::BindingTable<TemplatePickerMenuItem>& Bindings();

private:
    TemplatePickerSectionType _sectionType;
    QString _title;
    bool _isSelected = false;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
