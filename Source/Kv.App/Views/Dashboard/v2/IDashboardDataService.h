#pragma once

#include "Kv.App/Views/Dashboard/v2/Files/IDashboardFileModel.h"

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ReadOnlyObservableCollection.h"

#include <memory>

namespace Kestrova::Views::Dashboard::v2 {

// The dashboard's one list of files: the recent local files, then the
// signed-in user's cloud documents, kept current.
class IDashboardDataService
{
public:
    using FileModelPtr = std::shared_ptr<Files::IDashboardFileModel>;

    virtual ~IDashboardDataService() = default;

    // True when the first load finished, false when a step of it failed
    // (logged); every caller gets the same task.
    virtual Shared::Types::Async::SharedTask<bool> WaitForInitialization() const = 0;
    // Changes on the UI thread once the first load has finished.
    virtual const Shared::Types::Collections::ReadOnlyObservableCollection<FileModelPtr>& AllFiles() const = 0;
};

} // namespace Kestrova::Views::Dashboard::v2
