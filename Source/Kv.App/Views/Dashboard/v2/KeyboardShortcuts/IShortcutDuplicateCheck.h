#pragma once

#include <memory>

namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts {

class Shortcut;

// Whether another command already uses a row's combination.
class IShortcutDuplicateCheck
{
public:
    virtual ~IShortcutDuplicateCheck() = default;
    // True with the first such row in conflicting; false (and conflicting
    // null) for none or a null shortcut.
    virtual bool IsDuplicate(const std::shared_ptr<Shortcut>& shortcut, std::shared_ptr<Shortcut>& conflicting) const = 0;
};

} // namespace Kestrova::Views::Dashboard::v2::KeyboardShortcuts
