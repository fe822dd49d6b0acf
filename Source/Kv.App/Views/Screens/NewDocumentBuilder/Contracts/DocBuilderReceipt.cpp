/*
 * Constructs the receipt of a finished build and refuses one without a model.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/DocBuilderReceipt.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/IDocBuilderBuildModel.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::DocBuilder::Contracts {

DocBuilderReceipt::DocBuilderReceipt(std::shared_ptr<DocumentBuilder::Data::IDocBuilderBuildModel> model,
                                     QString title, std::uint64_t fileSize, int pageCount)
    : _model(std::move(model)), _title(std::move(title)), _fileSize(fileSize), _pageCount(pageCount)
{
    // Checks the member, not the parameter: the initializer list has moved from model, which is
    // null by now.
    Shared::Diagnostics::Guard::IsNotNull(_model, "model");
}

} // namespace Kestrova::DocBuilder::Contracts
