#pragma once

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

// Brackets the edits made while it lives into one undo step, and closes
// the bracket on every way out of the scope.
class MultiCommandOperation
{
public:
    explicit MultiCommandOperation(IDataEditor& editor) : _editor(editor) { _editor.StartMultiCommandOperation(); }
    ~MultiCommandOperation()
    {
        try {
            _editor.CompleteMultiCommandOperation();
        } catch (...) {
            // A destructor must not throw; the bracket closes at the next undo.
        }
    }
    MultiCommandOperation(const MultiCommandOperation&) = delete;
    MultiCommandOperation& operator=(const MultiCommandOperation&) = delete;

private:
    IDataEditor& _editor;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
