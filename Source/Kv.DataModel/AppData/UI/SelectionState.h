/*
 * Holds a window's selection and passes each write through SetValue with the property's name,
 * which observers use to tell the changes apart.
 */
#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <optional>

namespace Kestrova::AppData::UI {

// The selected page and area of a window, and whether a link is being made.
class SelectionState final : public Shared::Foundation::NotifyBase2
{
public:
    int SelectedPage() const { return _selectedPage; }
    const std::optional<Shared::Types::Geometry::Rectangle2D>& SelectedArea() const { return _selectedArea; }
    bool IsCreateLink() const { return _isCreateLink; }
    void SetIsCreateLink(bool value) { SetValue(_isCreateLink, value, "IsCreateLink"); }
    void SetSelectedArea(std::optional<Shared::Types::Geometry::Rectangle2D> area)
    {
        SetValue(_selectedArea, std::move(area), "SelectedArea");
    }
    // The number is taken as given, with no check against a document's page count.
    void SetSelectedPage(int page) { SetValue(_selectedPage, page, "SelectedPage"); }

private:
    int _selectedPage = 0;
    // Empty means no area is selected, which is distinct from a rectangle of zero size.
    std::optional<Shared::Types::Geometry::Rectangle2D> _selectedArea;
    bool _isCreateLink = false;
};

} // namespace Kestrova::AppData::UI
