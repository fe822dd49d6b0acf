// A what's-new screen that never opens, for the service's tests.
#pragma once

#include "Kv.App/Services/WhatsNew/WhatsNewService.h"

namespace Kestrova::Services::WhatsNew {

// Nothing opens.
class NullWhatsNewScreen final : public IWhatsNewScreen
{
public:
    bool ShowWhatsNewScreen() override { return false; }
};

} // namespace Kestrova::Services::WhatsNew
