#pragma once

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <memory>

namespace Kestrova::Views::Diagnostics::Tools {

// One favourite in the tools page's list; two items stand for the same
// favourite when they hold the very same tool object.
class FavouriteToolDiagnosticItem final : public Shared::Foundation::ViewModelBase2
{
public:
    explicit FavouriteToolDiagnosticItem(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool)
        : _tool(std::move(tool))
    {
    }

    const std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>& Tool() const { return _tool; }

private:
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> _tool;
};

} // namespace Kestrova::Views::Diagnostics::Tools
