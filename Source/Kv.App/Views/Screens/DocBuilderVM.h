#pragma once

#include "Kv.App/Controls/ThumbView/ReorderPayload.h"

namespace Kestrova::Views::Screens {

class DocBuilderVM
{
public:
    // The grid's reordering, as the builder's lists take it.
    template <typename T>
    using ReorderPayload = Controls::ReorderPayload<T>;
};

} // namespace Kestrova::Views::Screens
