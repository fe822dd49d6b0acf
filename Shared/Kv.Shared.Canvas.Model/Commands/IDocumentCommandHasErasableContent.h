#pragma once

namespace Kestrova::Shared::Canvas::Model::Commands {

// A command whose added elements may include erase marks, which a save
// consumes.
class IDocumentCommandHasErasableContent
{
public:
    virtual ~IDocumentCommandHasErasableContent() = default;

    // Drops the erase marks; true when at least one was dropped and no
    // element remains.
    virtual bool RemoveErasableContent() = 0;
    // The command still holds at least one added element.
    virtual bool ContainsWork() const = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
