#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <memory>

namespace Kestrova::DocumentBuilder::Data {
class DocBuilderBuildModel;
}

namespace Kestrova::DocumentBuilder::Serialization {

// Keeps the build in progress across restarts.
class IDocBuilderSerializationService
{
public:
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    virtual ~IDocBuilderSerializationService() = default;

    // Takes the build as it is now and returns at once; the task completes
    // when that state, or a newer one, is written, and fails with the save.
    virtual SharedTask<void> Serialize(const Data::DocBuilderBuildModel& model) = 0;
    // The build saved last, or none; never fails (a failure is logged).
    virtual SharedTask<std::shared_ptr<Data::DocBuilderBuildModel>> Deserialize() = 0;
    // Deletes the folders of builds no longer saved; nothing when the saved
    // builds cannot be read.
    virtual SharedTask<void> RemoveUnusedFolders() = 0;
};

} // namespace Kestrova::DocumentBuilder::Serialization
