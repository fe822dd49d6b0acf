#pragma once

#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QString>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

// The sections of the page colour picker.
enum class PageColorSectionType {
    Standard = 0,
    Custom = 1,
};

// One section tab of the page colour picker.
class PageColorPickerMenuItem final : public Shared::Foundation::ViewModelBase2
{
public:
    PageColorPickerMenuItem(PageColorSectionType sectionType, QString title)
        : _sectionType(sectionType), _title(std::move(title))
    {
    }

    PageColorSectionType SectionType() const { return _sectionType; }
    const QString& Title() const { return _title; }
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool value) { SetValue(_isSelected, value, "IsSelected"); }

private:
    PageColorSectionType _sectionType;
    QString _title;
    bool _isSelected = false;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
