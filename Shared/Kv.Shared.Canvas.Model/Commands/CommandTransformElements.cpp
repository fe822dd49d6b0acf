#include "Kv.Shared.Canvas.Model/Commands/CommandTransformElements.h"

#include "Kv.Shared.Canvas.Model/Commands/CommandHelper.h"

#include "Kv.Shared.Document/IDocument.h"

namespace Kestrova::Shared::Canvas::Model::Commands {

CommandTransformElements::CommandTransformElements(ICommandDelegate& commandDelegate, QList<ElementPtr> elements,
                                                   const Types::Geometry::Matrix2D& matrix)
    : _cmdDelegate(commandDelegate), _matrix(matrix), _elements(std::move(elements))
{
}

void CommandTransformElements::Run(const Types::Geometry::Matrix2D& matrix)
{
    const auto document = _cmdDelegate.GetPdf();
    const auto pages = CommandHelper::AnnotationPages(_elements);
    document->TransformElements(_elements, matrix);
    _cmdDelegate.InvalidatePageAppearance(pages);
}

void CommandTransformElements::Apply()
{
    Run(_matrix);
}

void CommandTransformElements::ApplyInverse()
{
    Run(_matrix.Inverse());
}

void CommandTransformElements::UpdateIds(const IdPairs& ids)
{
    CommandHelper::CleanIds(*_cmdDelegate.GetPdf(), _elements, ids);
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
