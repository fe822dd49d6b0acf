#pragma once

namespace Kestrova::Views::Parts::MainMenu::Options {

// The document options menu as its owner sees it.
class IOptionsViewModel
{
public:
    virtual ~IOptionsViewModel() = default;

    // Follows the owner's selected document and recomputes the flags.
    virtual void RefreshState() = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
