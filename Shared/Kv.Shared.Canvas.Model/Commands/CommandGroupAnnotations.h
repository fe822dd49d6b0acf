#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include <QList>

#include <memory>

namespace Kestrova::Shared::Document::Markup {
class IDocumentMarkup;
}

namespace Kestrova::Shared::Canvas::Model::Commands {

// Groups markups; recorded only when the caller says so.
class CommandGroupAnnotations final : public IDocumentCommand
{
public:
    using MarkupPtr = std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>;

    CommandGroupAnnotations(ICommandDelegate& commandDelegate, QList<MarkupPtr> annotations, bool isUndoable);

    bool IsUndoable() const override { return _isUndoable; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    QList<MarkupPtr> _annotations;
    bool _isUndoable;
};

// Ungroups markups; undo groups them again.
class CommandUngroupAnnotations final : public IDocumentCommand
{
public:
    using MarkupPtr = std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>;

    CommandUngroupAnnotations(ICommandDelegate& commandDelegate, QList<MarkupPtr> annotations);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    QList<MarkupPtr> _annotations;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
