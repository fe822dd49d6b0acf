#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/DBColors/DocBuilderDocColorsListService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderDocumentModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/IDocBuilderBuildModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/SortType.h"
#include "Kv.Shared.Document/BuildDocumentsData.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace Kestrova::DocumentBuilder::Data {

// The builder's working set: runs of pages from source PDFs in output order,
// with an unbounded undo history of whole-list snapshots. After each edit
// neighbouring runs that continue each other are joined again and
// StructureChanged is raised. UI thread only.
//
// An edit that throws leaves the build as it was before it (and raises no
// StructureChanged); the error reaches the caller.
class DocBuilderBuildModel final : public IDocBuilderBuildModel
{
public:
    using DocBuilderColors = ::Kestrova::Views::Screens::NewDocumentBuilder::DBColors::DocBuilderColors;
    // One history step: each run's shared file data, colour and pages, kept
    // without page models so that a long history stays small. A run brought
    // back gets a new Id; its pages keep theirs.
    struct PageState
    {
        DocBuilderPageModel::Target Page;
        QString Id;
        Shared::Document::PageRotation Rotation = Shared::Document::PageRotation::None;
    };
    struct RunState
    {
        std::shared_ptr<const DocBuilderDocumentModel::Info> Info;
        DocBuilderColors Colors;
        QList<PageState> Pages;
    };
    using Snapshot = QList<RunState>;

    static constexpr const char16_t* CombinedName = u"Kestrova - Combined - 01.pdf";

    // A null id makes a new one; documents become the live list.
    explicit DocBuilderBuildModel(QString id = {}, QList<DocBuilderDocumentPtr> documents = {});

    // The sender; raised after each completed edit, undo and redo.
    Shared::Types::Framework::Event<const DocBuilderBuildModel&> StructureChanged;

    const QString& Id() const { return _id; }
    const QString& DefaultName() const { return _defaultName; }
    const QString& Name() const { return _name; }
    void SetName(QString value) { _name = std::move(value); }
    bool IsColorShowings() const { return _isColorShowings; }

    const QList<DocBuilderDocumentPtr>& Documents() const { return _documents; }
    QList<DocBuilderPagePtr> AllPages() const;

    void AddDocument(DocBuilderDocumentPtr document);
    void AddDocuments(QList<DocBuilderDocumentPtr> documents);
    // Behind page, splitting its run; at the front without one.
    void InsertDocuments(QList<DocBuilderDocumentPtr> documents, DocBuilderPagePtr page);
    void RemoveDocument(const DocBuilderDocumentPtr& document);
    // Pages in no run are skipped; a run left without pages goes.
    void RemovePages(const QList<DocBuilderPagePtr>& pages);
    // Throws "Page to move and page to insert after must not be same." for
    // one page; a page that is in no run is an InvalidOperationException.
    void MovePage(const DocBuilderPagePtr& page, const DocBuilderPagePtr& insertAfter);
    // By file name; stable, so runs of one name keep their order.
    void Sort(SortType sortType);
    void Clear();
    // To index in the list without the run: 0 ... count. A larger index is
    // ArgumentOutOfRangeException, before anything changes.
    void MoveDocument(const DocBuilderDocumentPtr& document, int index);
    // Behind insertAfter (the front without one), splitting its run.
    void MoveDocument(const DocBuilderDocumentPtr& document, const DocBuilderPagePtr& insertAfter);
    static void MoveSanityCheck(const DocBuilderDocumentPtr& document, const DocBuilderPagePtr& insertAfter);
    static void MovePageSanityCheck(const DocBuilderPagePtr& page, const DocBuilderPagePtr& insertAfter);

    void Undo();
    void Redo();
    bool CanUndo() const { return !_backStack.empty(); }
    bool CanRedo() const { return !_forwardStack.empty(); }
    void ClearUndoRedoStack();
    std::size_t UndoCount() const { return _backStack.size(); }
    std::size_t RedoCount() const { return _forwardStack.size(); }

    void StartMultipleOperation();
    void EndMultipleOperation();

    // Not an edit: no history step and no StructureChanged.
    void SetIsShowingColors(bool value);
    // The colour of the file's runs when it is in the build, else the next one.
    DocBuilderColors GetColorTheme(const QString& pdfId, int offset) const;
    Shared::Document::BuildDocumentsData GetBuildDocumentData() const;

    void ConsolidateDocuments();
    QString ToString() const;

private:
    void Edit(const std::function<void()>& edit);
    void StartOperation();
    void CompleteOperation();
    Snapshot CopyForUndoRedo() const;
    static QList<DocBuilderDocumentPtr> Restore(const Snapshot& snapshot);
    qsizetype IndexOfDocument(const DocBuilderDocumentPtr& document) const;
    DocBuilderDocumentPtr FindDocument(const DocBuilderPagePtr& page) const;
    void RemoveDocumentWorker(const DocBuilderDocumentPtr& document);
    void ReplaceDocumentWithListOfDocuments(const DocBuilderDocumentPtr& document,
                                            const QList<DocBuilderDocumentPtr>& pieces);
    void MoveDocumentsHelper(QList<DocBuilderDocumentPtr> documents, const DocBuilderPagePtr& page);
    void MoveDocumentHelper(const DocBuilderDocumentPtr& document, const DocBuilderPagePtr& page);
    void RaiseStructureChanged() { StructureChanged.Raise(*this); }

    std::vector<Snapshot> _backStack;
    std::vector<Snapshot> _forwardStack;
    QList<DocBuilderDocumentPtr> _documents;
    ::Kestrova::Views::Screens::NewDocumentBuilder::DBColors::DocBuilderDocColorsListService _colorsService;
    bool _isMultipleOperation = false;
    QString _id;
    QString _defaultName;
    QString _name;
    bool _isColorShowings = true;
};

} // namespace Kestrova::DocumentBuilder::Data
