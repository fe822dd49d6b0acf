#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::DocumentBuilder::Data {
class DocBuilderBuildModel;
}

namespace Kestrova::Views::Screens::NewDocumentBuilder::Contracts {

class IDocBuilderService
{
public:
    virtual ~IDocBuilderService() = default;

    // Writes the build as one new PDF and shows it in a new tab with its
    // receipt. progress gets percents off the UI thread. Fails when nothing
    // was written or opened; a stop removes what was written.
    virtual Shared::Types::Async::SharedTask<void>
    BuildDocument(std::shared_ptr<DocumentBuilder::Data::DocBuilderBuildModel> model,
                  std::function<void(double)> progress, std::stop_token stop = {}) = 0;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Contracts
