#include "Kestrova.PDF.SDK.UWP/PdsWordList.h"

#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

int32_t PdsWordList::Release()
{
    auto* list = List();
    const int32_t left = _page.Release([list] { return PdsWordListRelease(list); });
    ClearHandle();
    return left;
}

int32_t PdsWordList::GetNumWords() const { return PdsWordListGetNumWords(List()); }

std::optional<PdsWord> PdsWordList::GetWord(int32_t _index) const
{
    return WrapAs<PdsWord>(PdsWordListGetWord(List(), _index), LifetimeToken());
}

} // namespace Kestrova::Sdk
