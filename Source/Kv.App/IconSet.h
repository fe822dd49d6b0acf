#pragma once

#include "Kv.App/IIconSet.h"

namespace Kestrova {

// Each style read from the theme's style resources on every call, so a
// reloaded theme is seen at once. Holds no state (UI thread).
class IconSet final : public IIconSet
{
public:
#define KV_ICON_SET_OVERRIDE(name) const KvStyle& name() const override;
    KV_ICON_SET_STYLES(KV_ICON_SET_OVERRIDE)
#undef KV_ICON_SET_OVERRIDE
};

} // namespace Kestrova
