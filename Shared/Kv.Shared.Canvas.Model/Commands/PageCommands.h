#pragma once

#include "Kv.Shared.Canvas.Model/Commands/ICommandDelegate.h"
#include "Kv.Shared.Canvas.Model/Commands/IDocumentCommand.h"

#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include <cstdint>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Commands {

// The page-structure commands: each calls the document member of its name
// and then sends the structure notice for its arguments.

// Deletes pages; never recorded, so it has no inverse.
class CommandDeletePages final : public IDocumentCommand
{
public:
    CommandDeletePages(ICommandDelegate& commandDelegate, Shared::Document::PagesDeleteArgs deleteArgs);

    bool IsUndoable() const override { return false; }
    void Apply() override;
    // Fails with NotImplementedException.
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

    // The page numbers from the smaller to the larger of the two, inclusive.
    static QList<std::uint32_t> Run(std::uint32_t first, std::uint32_t last);
    // Deletes such a run under fresh arguments.
    static void DeleteRun(ICommandDelegate& commandDelegate, std::uint32_t first, std::uint32_t last);

private:
    ICommandDelegate& _cmdDelegate;
    Shared::Document::PagesDeleteArgs _deleteArgs;
};

class CommandCreatePages final : public IDocumentCommand
{
public:
    CommandCreatePages(ICommandDelegate& commandDelegate, Shared::Document::PagesAddArgs args);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    Shared::Document::PagesAddArgs _args;
};

// Imports NewPageCount copies of the selection.
class CommandImportPages final : public IDocumentCommand
{
public:
    CommandImportPages(ICommandDelegate& commandDelegate, Shared::Document::PagesImportArgs args);

    bool IsUndoable() const override { return true; }
    // Refused while its own inverse is deleting the pages.
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    Shared::Document::PagesImportArgs _args;
    std::unique_ptr<CommandDeletePages> _command;
};

class CommandDuplicatePages final : public IDocumentCommand
{
public:
    CommandDuplicatePages(ICommandDelegate& commandDelegate, Shared::Document::PagesDuplicateArgs args);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    Shared::Document::PagesDuplicateArgs _args;
};

class CommandRotatePages final : public IDocumentCommand
{
public:
    CommandRotatePages(ICommandDelegate& commandDelegate, Shared::Document::PagesRotateArgs rotationArgs);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    // Rotates the same pages by the same amount the other way.
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

private:
    ICommandDelegate& _cmdDelegate;
    Shared::Document::PagesRotateArgs _rotationArgs;
};

class CommandReorderPages final : public IDocumentCommand
{
public:
    CommandReorderPages(ICommandDelegate& commandDelegate, Shared::Document::PagesReorderArgs args);

    bool IsUndoable() const override { return true; }
    void Apply() override;
    // Needs PagesAfter to be a permutation of the run PagesBefore covers;
    // otherwise fails with ArgumentOutOfRangeException before any change.
    void ApplyInverse() override;
    void UpdateIds(const IdPairs&) override {}

    // The order that puts PagesAfter back as PagesBefore.
    static QList<std::uint32_t> InverseOrder(const Shared::Document::PagesReorderArgs& args);

private:
    ICommandDelegate& _cmdDelegate;
    Shared::Document::PagesReorderArgs _args;
};

} // namespace Kestrova::Shared::Canvas::Model::Commands
