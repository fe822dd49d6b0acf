#include "Kv.Shared.Canvas.Model/Commands/CommandGroupAnnotations.h"

#include "Kv.Shared.Document/IDocument.h"

namespace Kestrova::Shared::Canvas::Model::Commands {

CommandGroupAnnotations::CommandGroupAnnotations(ICommandDelegate& commandDelegate, QList<MarkupPtr> annotations,
                                                 bool isUndoable)
    : _cmdDelegate(commandDelegate), _annotations(std::move(annotations)), _isUndoable(isUndoable)
{
}

void CommandGroupAnnotations::Apply()
{
    _cmdDelegate.GetPdf()->GroupElements(_annotations);
}

void CommandGroupAnnotations::ApplyInverse()
{
    _cmdDelegate.GetPdf()->UngroupElements(_annotations);
}

CommandUngroupAnnotations::CommandUngroupAnnotations(ICommandDelegate& commandDelegate, QList<MarkupPtr> annotations)
    : _cmdDelegate(commandDelegate), _annotations(std::move(annotations))
{
}

void CommandUngroupAnnotations::Apply()
{
    _cmdDelegate.GetPdf()->UngroupElements(_annotations);
}

void CommandUngroupAnnotations::ApplyInverse()
{
    _cmdDelegate.GetPdf()->GroupElements(_annotations);
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
