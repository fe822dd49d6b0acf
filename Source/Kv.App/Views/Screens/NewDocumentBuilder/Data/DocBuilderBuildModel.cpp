/*
 * Keeps the list of page runs in output order and changes it so that changes can be undone. List
 * changes such as adding, moving and sorting run through Edit, which takes a snapshot, makes the
 * change, joins neighbouring runs and raises the event. Inserts and moves split a run into clones
 * around a page, and the joining step closes splits that turn out needless. Undo and redo rebuild
 * the list from snapshots. Between StartMultipleOperation and EndMultipleOperation the edits share
 * one snapshot, while joining and the event wait for the end.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderBuildModel.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderDocumentComparer.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/IPage.h"

#include <algorithm>
#include <utility>

namespace Kestrova::DocumentBuilder::Data {

using Shared::Diagnostics::ArgumentOutOfRangeException;
using Shared::Diagnostics::InvalidOperationException;

namespace {

constexpr auto kMoveOwnPageMessage = u"The page to insert after is a part of the document to move.";
constexpr auto kMoveSamePageMessage = u"Page to move and page to insert after must not be same.";

// What an edit can change: the list and each run's page list.
struct BuildEditRestorePoint
{
    QList<DocBuilderDocumentPtr> documents;
    // Entry i belongs to documents.at(i). It is needed because RemovePages changes a run's pages
    // in place, which the list of run pointers alone could not take back.
    QList<QList<DocBuilderPagePtr>> pages;

    explicit BuildEditRestorePoint(const QList<DocBuilderDocumentPtr>& list) : documents(list)
    {
        pages.reserve(list.size());
        for (const auto& document : list)
            pages.push_back(document->Pages());
    }

    void Restore(QList<DocBuilderDocumentPtr>& list) const
    {
        // Page lists also go back into runs that the edit took out of the list, since those return
        // with it.
        for (qsizetype i = 0; i < documents.size(); ++i)
            documents.at(i)->Pages() = pages.at(i);
        list = documents;
    }
};

} // namespace

// An id that is empty but not null is kept. _name copies _defaultName, so _defaultName must stay
// declared before it in the class.
DocBuilderBuildModel::DocBuilderBuildModel(QString id, QList<DocBuilderDocumentPtr> documents)
    : _documents(std::move(documents)),
      _id(id.isNull() ? DocBuilderIds::NewId() : std::move(id)),
      _defaultName(QString::fromUtf16(CombinedName)),
      _name(_defaultName)
{
}

QList<DocBuilderPagePtr> DocBuilderBuildModel::AllPages() const
{
    QList<DocBuilderPagePtr> pages;
    for (const auto& document : _documents)
        pages.append(document->Pages());
    return pages;
}

// Outside a multiple operation, a change that completes adds a history step and raises the event
// even if the list came out the same, as when RemoveDocument gets a run that is not in the list.
void DocBuilderBuildModel::Edit(const std::function<void()>& edit)
{
    // Puts the very same run objects back after a failure, whereas restoring from a history
    // snapshot would make new ones and leave callers with pointers to runs outside the list.
    const BuildEditRestorePoint restorePoint(_documents);
    // The batch already has its snapshot from StartOperation, so a failing edit only rolls itself
    // back and the batch's earlier edits stay.
    if (_isMultipleOperation) {
        try {
            edit();
        } catch (...) {
            restorePoint.Restore(_documents);
            throw;
        }
        return;
    }
    // A new change ends the redo steps, but they are set aside until it has succeeded, so that a
    // failed one can put them back.
    auto forward = std::move(_forwardStack);
    _forwardStack.clear();
    _backStack.push_back(CopyForUndoRedo());
    try {
        edit();
        // Inside the try, so that a failure while joining is rolled back like one in the edit
        // itself.
        ConsolidateDocuments();
    } catch (...) {
        // No half-edited list and no history step for an edit that failed.
        restorePoint.Restore(_documents);
        _backStack.pop_back();
        _forwardStack = std::move(forward);
        throw;
    }
    // Outside the try: an exception leaving a listener here would not undo the edit or its history
    // step.
    RaiseStructureChanged();
}

void DocBuilderBuildModel::StartOperation()
{
    if (_isMultipleOperation)
        return;
    _forwardStack.clear();
    _backStack.push_back(CopyForUndoRedo());
}

void DocBuilderBuildModel::CompleteOperation()
{
    if (_isMultipleOperation)
        return;
    ConsolidateDocuments();
    RaiseStructureChanged();
}

// Copies page targets, ids and rotations out of the models, so later changes made in place to a
// run do not reach the history.
DocBuilderBuildModel::Snapshot DocBuilderBuildModel::CopyForUndoRedo() const
{
    Snapshot copy;
    copy.reserve(_documents.size());
    for (const auto& document : _documents) {
        RunState run{document->GetInfo(), document->ColorTheme(), {}};
        run.Pages.reserve(document->Pages().size());
        for (const auto& page : document->Pages())
            run.Pages.push_back(PageState{page->GetTarget(), page->Id(), page->GetPageRotation()});
        copy.push_back(std::move(run));
    }
    return copy;
}

// Builds new models: pages keep their id and rotation, but run and page pointers taken before an
// undo or redo no longer point to the objects in the list.
QList<DocBuilderDocumentPtr> DocBuilderBuildModel::Restore(const Snapshot& snapshot)
{
    QList<DocBuilderDocumentPtr> documents;
    documents.reserve(snapshot.size());
    for (const auto& run : snapshot) {
        QList<DocBuilderPagePtr> pages;
        pages.reserve(run.Pages.size());
        for (const auto& page : run.Pages)
            pages.push_back(std::make_shared<DocBuilderPageModel>(page.Page, page.Rotation, page.Id));
        if (!pages.isEmpty())
            documents.push_back(std::make_shared<DocBuilderDocumentModel>(run.Info, run.Colors, std::move(pages)));
    }
    return documents;
}

void DocBuilderBuildModel::AddDocument(DocBuilderDocumentPtr document)
{
    Shared::Diagnostics::Guard::IsNotNull(document, "document");
    Edit([&] { _documents.push_back(document); });
}

void DocBuilderBuildModel::AddDocuments(QList<DocBuilderDocumentPtr> documents)
{
    Edit([&] {
        for (const auto& document : documents) {
            // An empty run would break the rule that every run has pages.
            if (document && !document->Pages().isEmpty())
                _documents.push_back(document);
        }
    });
}

void DocBuilderBuildModel::InsertDocuments(QList<DocBuilderDocumentPtr> documents, DocBuilderPagePtr page)
{
    // Checked before Edit, so an unknown page touches neither the list nor the history. A null
    // page is allowed and means the front.
    if (page && !FindDocument(page))
        throw InvalidOperationException(QStringLiteral("The page to insert after is not in the build."));
    Edit([&] { MoveDocumentsHelper(documents, page); });
}

void DocBuilderBuildModel::RemoveDocument(const DocBuilderDocumentPtr& document)
{
    Edit([&] { RemoveDocumentWorker(document); });
}

void DocBuilderBuildModel::RemovePages(const QList<DocBuilderPagePtr>& pages)
{
    Edit([&] {
        for (const auto& page : pages) {
            // Looked up anew for each page, because an earlier one may have emptied its run and
            // removed it.
            const auto document = FindDocument(page);
            if (!document)
                continue;
            document->RemovePage(page);
            if (document->Pages().isEmpty())
                RemoveDocumentWorker(document);
        }
    });
}

// Cuts the page out of its run, then inserts it as a run of its own. With pages 1 to 4 in one run
// and page 2 moved behind page 4, the run first becomes [1] and [3, 4], then the list becomes [1],
// [3, 4], [2]. None of these continues the one before, so they stay three runs.
void DocBuilderBuildModel::MovePage(const DocBuilderPagePtr& page, const DocBuilderPagePtr& insertAfter)
{
    MovePageSanityCheck(page, insertAfter);
    if (!FindDocument(page))
        throw InvalidOperationException(QStringLiteral("The page to move is not in the build."));
    if (insertAfter && !FindDocument(insertAfter))
        throw InvalidOperationException(QStringLiteral("The page to insert after is not in the build."));
    Edit([&] {
        const auto source = FindDocument(page);
        const qsizetype i = source->IndexOf(page);
        // For a run's first page i is 0 and this range is 0 to -1; a piece without pages is
        // skipped when the run is replaced.
        const auto before = source->CloneFromPages(0, i - 1);
        const auto single = source->CloneFromPages(i, i);
        const auto after = source->CloneFromPages(i + 1, source->Pages().size() - 1);
        ReplaceDocumentWithListOfDocuments(source, {before, after});
        // Must follow the replacement: insertAfter may have been in the run just split and has to
        // be looked up among the pieces.
        MoveDocumentHelper(single, insertAfter);
    });
}

void DocBuilderBuildModel::Sort(SortType sortType)
{
    // Edit then joins runs that sorting brought together: a.pdf pages 1-2, b.pdf, a.pdf pages 3-4,
    // sorted ascending, give one a.pdf run of pages 1-4 and then b.pdf, if both a.pdf runs share
    // one source document.
    Edit([&] {
        const DocBuilderDocumentComparer comparer(sortType);
        std::stable_sort(_documents.begin(), _documents.end(),
                         [&](const DocBuilderDocumentPtr& a, const DocBuilderDocumentPtr& b) {
                             return comparer.Compare(*a, *b) < 0;
                         });
    });
}

void DocBuilderBuildModel::Clear()
{
    Edit([&] { _documents.clear(); });
}

void DocBuilderBuildModel::MoveDocument(const DocBuilderDocumentPtr& document, int index)
{
    Shared::Diagnostics::Guard::IsNotNull(document, "document");
    // The index counts positions after the run is taken out. In [A, B, C], moving A to 2 leaves
    // [B, C] and inserts A behind C, so 2 is the highest index. A run not yet in the list is
    // inserted, and may also go to 3.
    const qsizetype countWithout = _documents.size() - (IndexOfDocument(document) >= 0 ? 1 : 0);
    // Checked first: a failure must leave the list and both stacks alone.
    if (index < 0 || index > countWithout)
        throw ArgumentOutOfRangeException(QStringLiteral("index"), index, QStringLiteral("Must be within the list."));
    Edit([&] {
        const qsizetype at = IndexOfDocument(document);
        if (at >= 0)
            _documents.removeAt(at);
        _documents.insert(index, document);
    });
}

void DocBuilderBuildModel::MoveDocument(const DocBuilderDocumentPtr& document, const DocBuilderPagePtr& insertAfter)
{
    Shared::Diagnostics::Guard::IsNotNull(document, "document");
    // A run cannot go behind one of its own pages: it is taken out first, and the page would then
    // not be found.
    MoveSanityCheck(document, insertAfter);
    if (insertAfter && !FindDocument(insertAfter))
        throw InvalidOperationException(QStringLiteral("The page to insert after is not in the build."));
    Edit([&] {
        const qsizetype at = IndexOfDocument(document);
        if (at >= 0)
            _documents.removeAt(at);
        MoveDocumentHelper(document, insertAfter);
    });
}

void DocBuilderBuildModel::MoveSanityCheck(const DocBuilderDocumentPtr& document, const DocBuilderPagePtr& insertAfter)
{
    if (document && insertAfter && document->Contains(insertAfter))
        throw InvalidOperationException(QString::fromUtf16(kMoveOwnPageMessage));
}

void DocBuilderBuildModel::MovePageSanityCheck(const DocBuilderPagePtr& page, const DocBuilderPagePtr& insertAfter)
{
    if (page && insertAfter && SamePage(page, insertAfter))
        throw InvalidOperationException(QString::fromUtf16(kMoveSamePageMessage));
}

// With steps [S0, S1] and the list at S2, one call saves S2 for Redo, restores S1 and leaves [S0].
// The copy must be made before _documents is replaced, or S2 would be lost.
void DocBuilderBuildModel::Undo()
{
    if (_backStack.empty())
        return;
    _forwardStack.push_back(CopyForUndoRedo());
    _documents = Restore(_backStack.back());
    _backStack.pop_back();
    if (!_isMultipleOperation) {
        ConsolidateDocuments();
        RaiseStructureChanged();
    }
}

void DocBuilderBuildModel::Redo()
{
    if (_forwardStack.empty())
        return;
    _backStack.push_back(CopyForUndoRedo());
    _documents = Restore(_forwardStack.back());
    _forwardStack.pop_back();
    if (!_isMultipleOperation) {
        ConsolidateDocuments();
        RaiseStructureChanged();
    }
}

void DocBuilderBuildModel::ClearUndoRedoStack()
{
    _forwardStack.clear();
    _backStack.clear();
}

void DocBuilderBuildModel::StartMultipleOperation()
{
    if (_isMultipleOperation)
        return;
    // Must run before the flag is set, because StartOperation returns at once while it is set.
    StartOperation();
    _isMultipleOperation = true;
}

void DocBuilderBuildModel::EndMultipleOperation()
{
    // Cleared before the event is raised, so an edit made by a listener is an ordinary one with
    // its own history step.
    _isMultipleOperation = false;
    ConsolidateDocuments();
    RaiseStructureChanged();
}

void DocBuilderBuildModel::SetIsShowingColors(bool value)
{
    _isColorShowings = value;
    // Each run keeps its theme and gets only the new switch, so switching colours on again needs
    // no new choice of theme.
    for (const auto& document : _documents)
        document->SetColorTheme(DocBuilderColors(document->ColorTheme().ColorTheme(), value));
}

// A file split over several runs counts once. With runs of files A, B, A and a new file C, groups
// ends as [A, B], so offset 0 asks the service for theme 2 and offset 1 for theme 3.
DocBuilderBuildModel::DocBuilderColors DocBuilderBuildModel::GetColorTheme(const QString& pdfId, int offset) const
{
    QStringList groups;
    for (const auto& document : _documents) {
        if (document->PdfId() == pdfId)
            return DocBuilderColors(document->ColorTheme().ColorTheme(), _isColorShowings);
        if (!groups.contains(document->PdfId()))
            groups.push_back(document->PdfId());
    }
    return DocBuilderColors(_colorsService.GetDocBuilderColorTheme(offset + static_cast<int>(groups.size())),
                            _isColorShowings);
}

// One entry per run, in list order, so runs not yet joined inside a multiple operation come out as
// separate entries.
Shared::Document::BuildDocumentsData DocBuilderBuildModel::GetBuildDocumentData() const
{
    Shared::Document::BuildDocumentsData data;
    for (const auto& document : _documents) {
        QList<Shared::Document::BuildPageData> pages;
        pages.reserve(document->Pages().size());
        for (const auto& page : document->Pages())
            pages.push_back(Shared::Document::BuildPageData(static_cast<std::int32_t>(page->PageNumber()),
                                                            page->GetPageRotation()));
        data.Runs().push_back(Shared::Document::BuildRun(document->Document(), std::move(pages)));
    }
    return data;
}

// Two neighbours join when they share a source document and the second starts one page number
// after the first ends: 1-2 and 3 join, while 3 and 3, or 3 and 2, do not.
void DocBuilderBuildModel::ConsolidateDocuments()
{
    if (_documents.size() < 2)
        return;
    qsizetype i = 0;
    while (i < _documents.size() - 1) {
        const auto current = _documents.at(i);
        const auto next = _documents.at(i + 1);
        const bool continues = !current->Pages().isEmpty() && !next->Pages().isEmpty() &&
                               current->Document() == next->Document() &&
                               next->Pages().first()->PageNumber() == current->Pages().last()->PageNumber() + 1;
        if (!continues) {
            ++i;
            continue;
        }
        // i stays where it is, so the joined run is compared with the next one too: 1-2, 3, 4-5
        // becomes 1-3, 4-5 and then 1-5. The result is a new object; pointers to the two old runs
        // no longer lead into the list.
        auto joined = std::make_shared<DocBuilderDocumentModel>(*current, current->Pages() + next->Pages());
        _documents.remove(i, 2);
        _documents.insert(i, std::move(joined));
    }
}

QString DocBuilderBuildModel::ToString() const
{
    QString text = QStringLiteral("Document Count %1").arg(_documents.size());
    for (const auto& document : _documents)
        text += u'\n' + document->ToString();
    return text;
}

qsizetype DocBuilderBuildModel::IndexOfDocument(const DocBuilderDocumentPtr& document) const
{
    for (qsizetype i = 0; i < _documents.size(); ++i) {
        if (SameDocument(_documents.at(i), document))
            return i;
    }
    return -1;
}

DocBuilderDocumentPtr DocBuilderBuildModel::FindDocument(const DocBuilderPagePtr& page) const
{
    for (const auto& document : _documents) {
        if (document->Contains(page))
            return document;
    }
    return nullptr;
}

void DocBuilderBuildModel::RemoveDocumentWorker(const DocBuilderDocumentPtr& document)
{
    // The source closes when its last holder, here or in the history, goes.
    const qsizetype at = IndexOfDocument(document);
    if (at >= 0)
        _documents.removeAt(at);
}

// Puts the pieces, in order, where the run stood. Null pieces and those without pages are skipped,
// so a split at a run's edge leaves no empty run behind.
void DocBuilderBuildModel::ReplaceDocumentWithListOfDocuments(const DocBuilderDocumentPtr& document,
                                                              const QList<DocBuilderDocumentPtr>& pieces)
{
    qsizetype index = IndexOfDocument(document);
    if (index < 0)
        throw InvalidOperationException(QStringLiteral("The document to replace is not in the build."));
    _documents.removeAt(index);
    for (const auto& piece : pieces) {
        if (!piece || piece->Pages().isEmpty())
            continue;
        _documents.insert(index, piece);
        ++index;
    }
}

// Takes the list by value, so adding the head and tail pieces below does not change the caller's
// list.
void DocBuilderBuildModel::MoveDocumentsHelper(QList<DocBuilderDocumentPtr> documents, const DocBuilderPagePtr& page)
{
    if (!page) {
        // In the given order, at the front.
        qsizetype index = 0;
        for (const auto& document : documents) {
            if (document && !document->Pages().isEmpty())
                _documents.insert(index++, document);
        }
        return;
    }
    const auto target = FindDocument(page);
    if (!target)
        throw InvalidOperationException(QStringLiteral("The page to insert after is not in the build."));
    // The given page ends the head piece. With pages 1 to 4 and page 2 given, i is 1: the head is
    // [1, 2], the tail starts at page 3, and the new runs go between them.
    const qsizetype i = target->IndexOf(page);
    documents.prepend(target->CloneFromPages(0, i));
    documents.append(target->CloneFromPages(i + 1, target->Pages().size()));
    ReplaceDocumentWithListOfDocuments(target, documents);
}

void DocBuilderBuildModel::MoveDocumentHelper(const DocBuilderDocumentPtr& document, const DocBuilderPagePtr& page)
{
    MoveDocumentsHelper({document}, page);
}

} // namespace Kestrova::DocumentBuilder::Data
