/*
 * Lets go of the entry's data record on disposal and returns an already completed task; an
 * override has to call it to keep that.
 */
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryItemViewModelBase.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserItemBase.h"
#include "Kv.Shared.Foundation/ActivationSteps.h"

namespace Kestrova::Views::Screens::Explorer::PinnedFolders {

Shared::Types::Async::SharedTask<void> DirectoryItemViewModelBase::OnDispose()
{
    Data.reset();
    return Shared::Foundation::ActivationSteps::Completed();
}

} // namespace Kestrova::Views::Screens::Explorer::PinnedFolders
