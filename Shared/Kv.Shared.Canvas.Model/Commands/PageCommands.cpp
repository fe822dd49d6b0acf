/*
 * Changes the page structure of a document, then notifies the editor; if the document call throws,
 * no notice goes out. Undo works from the stored arguments and keeps no page content: creating,
 * importing and duplicating are reversed by deleting the run of pages they put in, while rotating
 * and reordering build opposite arguments for the same document member. Those deletions go through
 * CommandDeletePages, which sends the notice itself, so its callers send none. Undo must therefore
 * run while the pages are still numbered as Apply left them.
 */
#include "Kv.Shared.Canvas.Model/Commands/PageCommands.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/StructureChangedArgs.h"

#include <algorithm>

namespace Kestrova::Shared::Canvas::Model::Commands {

namespace Doc = Shared::Document;
using Shared::Types::Geometry::Enumerations::RotationDirection;

CommandDeletePages::CommandDeletePages(ICommandDelegate& commandDelegate, Doc::PagesDeleteArgs deleteArgs)
    : _cmdDelegate(commandDelegate), _deleteArgs(std::move(deleteArgs))
{
}

void CommandDeletePages::Apply()
{
    _cmdDelegate.GetPdf()->DeletePages(_deleteArgs);
    _cmdDelegate.InvalidateDocStructure(Doc::StructureChangedArgs::Create(_deleteArgs));
}

void CommandDeletePages::ApplyInverse()
{
    throw Diagnostics::NotImplementedException(QStringLiteral("Deleting pages cannot be undone."));
}

// The two ends may come in either order: 7 and 5 give 5, 6, 7, and equal ends give a single page.
QList<std::uint32_t> CommandDeletePages::Run(std::uint32_t first, std::uint32_t last)
{
    const auto low = std::min(first, last);
    const auto high = std::max(first, last);
    QList<std::uint32_t> pages;
    // The widening cast comes before the addition, so the one is not added in 32-bit arithmetic,
    // where the widest range would wrap to 0.
    pages.reserve(static_cast<qsizetype>(high - low) + 1);
    // The end test sits after the append, because a plain "page <= high" would never turn false
    // when high is the largest 32-bit value.
    for (auto page = low;; ++page) {
        pages.append(page);
        if (page == high)
            break;
    }
    return pages;
}

void CommandDeletePages::DeleteRun(ICommandDelegate& commandDelegate, std::uint32_t first, std::uint32_t last)
{
    CommandDeletePages(commandDelegate, Doc::PagesDeleteArgs(Run(first, last))).Apply();
}

CommandCreatePages::CommandCreatePages(ICommandDelegate& commandDelegate, Doc::PagesAddArgs args)
    : _cmdDelegate(commandDelegate), _args(std::move(args))
{
}

void CommandCreatePages::Apply()
{
    _cmdDelegate.GetPdf()->CreatePages(_args);
    _cmdDelegate.InvalidateDocStructure(Doc::StructureChangedArgs::Create(_args));
}

// With StartPage 4 and NewPageCount 3 this deletes pages 4 to 6; the end is inclusive, hence the
// minus one.
void CommandCreatePages::ApplyInverse()
{
    CommandDeletePages::DeleteRun(_cmdDelegate, _args.StartPage(), _args.StartPage() + _args.NewPageCount() - 1);
}

CommandImportPages::CommandImportPages(ICommandDelegate& commandDelegate, Doc::PagesImportArgs args)
    : _cmdDelegate(commandDelegate), _args(std::move(args))
{
}

void CommandImportPages::Apply()
{
    // _command is set only while ApplyInverse is deleting, so this stops a call that comes back
    // into Apply during that deletion.
    if (_command)
        throw Diagnostics::NotImplementedException(QStringLiteral("The import is being undone."));
    const auto document = _cmdDelegate.GetPdf();
    // Every copy is imported with the same arguments, and one structure notice after the loop
    // covers them all.
    for (std::uint32_t copy = 0; copy < _args.NewPageCount(); ++copy)
        document->ImportPages(_args);
    _cmdDelegate.InvalidateDocStructure(Doc::StructureChangedArgs::Create(_args));
}

void CommandImportPages::ApplyInverse()
{
    // Each copy brings in the whole selection: 2 copies of 3 pages from page 4 make a count of 6
    // and the run 4 to 9.
    const auto count = _args.NewPageCount() * static_cast<std::uint32_t>(_args.PagesToImport().size());
    const auto first = _args.StartPage();
    const auto last = first - 1 + count;
    _command = std::make_unique<CommandDeletePages>(_cmdDelegate, Doc::PagesDeleteArgs(CommandDeletePages::Run(first, last)));
    // The marker is cleared on failure too; otherwise every later Apply would be refused.
    try {
        _command->Apply();
    } catch (...) {
        _command.reset();
        throw;
    }
    _command.reset();
}

CommandDuplicatePages::CommandDuplicatePages(ICommandDelegate& commandDelegate, Doc::PagesDuplicateArgs args)
    : _cmdDelegate(commandDelegate), _args(std::move(args))
{
}

void CommandDuplicatePages::Apply()
{
    _cmdDelegate.GetPdf()->DuplicatePages(_args);
    _cmdDelegate.InvalidateDocStructure(Doc::StructureChangedArgs::Create(_args));
}

// The copies are taken to be one run that starts at InsertBeforePage: three pages duplicated
// before page 5 are removed as 5 to 7.
void CommandDuplicatePages::ApplyInverse()
{
    const auto first = _args.InsertBeforePage();
    CommandDeletePages::DeleteRun(_cmdDelegate, first,
                                  first + static_cast<std::uint32_t>(_args.PageNumbers().size()) - 1);
}

CommandRotatePages::CommandRotatePages(ICommandDelegate& commandDelegate, Doc::PagesRotateArgs rotationArgs)
    : _cmdDelegate(commandDelegate), _rotationArgs(std::move(rotationArgs))
{
}

void CommandRotatePages::Apply()
{
    _cmdDelegate.GetPdf()->RotatePages(_rotationArgs);
    _cmdDelegate.InvalidateDocStructure(Doc::StructureChangedArgs::Create(_rotationArgs));
}

void CommandRotatePages::ApplyInverse()
{
    const auto direction = _rotationArgs.Direction() == RotationDirection::Clockwise ? RotationDirection::CounterClockwise
                                                                                      : RotationDirection::Clockwise;
    const Doc::PagesRotateArgs inverse(_rotationArgs.PageNumbers(), _rotationArgs.ByRotation(), direction);
    _cmdDelegate.GetPdf()->RotatePages(inverse);
    _cmdDelegate.InvalidateDocStructure(Doc::StructureChangedArgs::Create(inverse));
}

CommandReorderPages::CommandReorderPages(ICommandDelegate& commandDelegate, Doc::PagesReorderArgs args)
    : _cmdDelegate(commandDelegate), _args(std::move(args))
{
}

void CommandReorderPages::Apply()
{
    _cmdDelegate.GetPdf()->ReorderPages(_args);
    _cmdDelegate.InvalidateDocStructure(Doc::StructureChangedArgs::Create(_args));
}

// Inverts the permutation by swapping the roles of position and value. For PagesBefore 3, 4, 5 and
// PagesAfter 5, 3, 4 the smallest page is 3, so slots 2, 0 and 1 receive 3, 4 and 5, which gives
// 4, 5, 3.
QList<std::uint32_t> CommandReorderPages::InverseOrder(const Doc::PagesReorderArgs& args)
{
    const auto& before = args.PagesBefore();
    const auto& after = args.PagesAfter();
    const auto n = before.size();
    if (n == 0 || after.size() != n)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"));
    const auto smallest = *std::min_element(before.begin(), before.end());
    QList<std::uint32_t> result(n, 0);
    for (qsizetype i = 0; i < n; ++i) {
        // The lower bound is tested first because the subtraction is unsigned and would wrap for a
        // page below the smallest.
        if (after[i] < smallest || after[i] - smallest >= static_cast<std::uint32_t>(n))
            throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"));
        result[after[i] - smallest] = before[i];
    }
    return result;
}

void CommandReorderPages::ApplyInverse()
{
    const Doc::PagesReorderArgs inverse(_args.PagesBefore(), InverseOrder(_args));
    _cmdDelegate.GetPdf()->ReorderPages(inverse);
    _cmdDelegate.InvalidateDocStructure(Doc::StructureChangedArgs::Create(inverse));
}

} // namespace Kestrova::Shared::Canvas::Model::Commands
