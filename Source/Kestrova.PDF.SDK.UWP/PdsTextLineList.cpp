#include "Kestrova.PDF.SDK.UWP/PdsTextLineList.h"

#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

int32_t PdsTextLineList::Release()
{
    auto* list = List();
    const int32_t left = _page.Release([list] { return PdsTextLineListRelease(list); });
    ClearHandle();
    return left;
}

int32_t PdsTextLineList::GetNumTextLines() const { return PdsTextLineListGetNumTextLines(List()); }

std::optional<PdsTextLine> PdsTextLineList::GetTextLine(int32_t _index) const
{
    return WrapAs<PdsTextLine>(PdsTextLineListGetTextLine(List(), _index), LifetimeToken());
}

} // namespace Kestrova::Sdk
