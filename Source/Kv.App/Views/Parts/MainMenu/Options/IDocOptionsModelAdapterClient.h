#pragma once

#include "Kv.App/Views/Parts/MainMenu/Options/IDocInfoProxy.h"

namespace Kestrova::Views::Parts::MainMenu::Options {

// Marks the owner of the annotations menu's document side.
class IDocOptionsAnnotations
{
public:
    virtual ~IDocOptionsAnnotations() = default;
};

// Marks the owner of the page menus' document side.
class IDocOptionsPageManipulation
{
public:
    virtual ~IDocOptionsPageManipulation() = default;
};

// What the document options adapter reports to: the document's facts,
// always on the UI thread.
class IDocOptionsModelAdapterClient : public IDocOptionsAnnotations,
                                      public IDocOptionsPageManipulation,
                                      public IDocInfoProxy
{
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
