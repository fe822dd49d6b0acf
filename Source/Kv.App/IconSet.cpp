/*
 * Defines the icon set's accessors, each forwarding to the theme style of the same name.
 */
#include "Kv.App/IconSet.h"

#include "Kv.App/UIContainer.h"

namespace Kestrova {

// A listed name that Styles() does not offer fails to compile here.
#define KV_ICON_SET_DEFINITION(name) \
    const KvStyle& IconSet::name() const { return UIContainer::Styles().name(); }
KV_ICON_SET_STYLES(KV_ICON_SET_DEFINITION)
#undef KV_ICON_SET_DEFINITION

} // namespace Kestrova
