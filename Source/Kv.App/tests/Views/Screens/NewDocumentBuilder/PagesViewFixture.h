/*
 * Sets up what the pages view tests share: in-memory sources, runs with thumbnail folders, a view
 * wired to test services, and helpers that turn builds and rows into strings. MemorySource makes
 * SizedPage objects, CachedRun wraps pages of such a source in a document model, and MakeView puts
 * a view over the build holding those documents. The dialog is shared between fixture and view, so
 * a test can set its Act beforehand and look at what it recorded afterwards.
 */
#pragma once

#include "Views/Screens/NewDocumentBuilder/Serialization/DocBuilderPdfFixture.h"

#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewBuild.h"

#include <QMutex>

#include <functional>

// Pages views over in-memory sources whose pages say what thumbnails they
// were asked for, with a dialog stand-in that runs what a test tells it.
namespace Kestrova::Services::FileRoad::DocBuilderTesting {

using DocumentBuilder::Views::PagesViewBuild;
using DocumentBuilder::Views::PagesViewDocument;
using DocumentBuilder::Views::PagesViewPage;
using DocumentBuilder::Views::PagesViewPagePtr;
using Shared::Types::Collections::NotifyCollectionChangedAction;
using Kestrova::Views::Screens::NewDocumentBuilder::DBColors::DocBuilderColors;

// A page that records the sizes its thumbnails were rendered at.
class SizedPage final : public DocumentBuilder::Data::Testing::MemoryPage
{
public:
    using MemoryPage::MemoryPage;
    // Not a coroutine itself, so for a broken page the exception leaves the call directly instead
    // of waiting in the returned task.
    SharedTask<QByteArray> RenderThumbnail(std::uint32_t width, std::uint32_t height, bool includeAnnotations,
                                           bool invertColor, std::stop_token token) override
    {
        {
            // The lock covers only the entry in Asked. The inner block ends it before the page is
            // rendered, so renderings do not wait for each other here.
            QMutexLocker lock(Mutex.get());
            Asked->push_back(QStringLiteral("%1x%2").arg(width).arg(height));
        }
        // Checked after the entry is made, so a failed request shows up in Asked as well.
        if (*Broken)
            throw std::runtime_error("the page cannot be drawn");
        return MemoryPage::RenderThumbnail(width, height, includeAnnotations, invertColor, std::move(token));
    }
    std::shared_ptr<QStringList> Asked = std::make_shared<QStringList>();
    std::shared_ptr<QMutex> Mutex = std::make_shared<QMutex>();
    std::shared_ptr<bool> Broken = std::make_shared<bool>(false);
};

// Stands in for the insert-pages dialog: keeps what it was opened with and
// runs Act with the two callbacks.
class InsertDialog final : public Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Modal::IModalContent>, bool) override { co_return; }
    void Close() override {}
    void GoBack() override {}
    // The parameters are taken by value, so they live in the coroutine's frame for as long as
    // Act's task is suspended. Without an Act the call records its arguments and finishes at once.
    SharedTask<void> ShowInsertTemplateView(DoImportTemplatePages importAction,
                                            DoAddBlankPages addPage,
                                            QList<InsertPageTargetItem> pages, InsertPageTargetItem selectedPage) override
    {
        Places = pages;
        Selected = selectedPage;
        ++Opened;
        if (Act) {
            auto acting = Act(importAction, addPage, pages);
            // The dialog's task ends only when Act's does, and an exception from Act reaches
            // whoever awaits the dialog.
            co_await std::move(acting);
        }
    }

    using Action = std::function<SharedTask<void>(DoImportTemplatePages,
                                                  DoAddBlankPages, QList<InsertPageTargetItem>)>;
    Action Act;
    QList<InsertPageTargetItem> Places;
    // Empty until the dialog is first opened, which tells that case apart from any real selection.
    std::optional<InsertPageTargetItem> Selected;
    int Opened = 0;

protected:
    std::shared_ptr<Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// What the shown rows went through, by kind of change.
struct RowChanges
{
    // The handler keeps this pointer, so the object must stay where it was made: a copy would have
    // counters that the handler does not touch.
    explicit RowChanges(PagesViewBuild::Tiles& tiles)
        : connection(tiles.CollectionChanged.Subscribe([this](const auto& e) {
              switch (e.Action()) {
              // Adds and removes count rows, while the other kinds count events. Four rows removed
              // give 4 whether they go in one event or in four.
              case NotifyCollectionChangedAction::Add: added += static_cast<int>(e.NewItems().size()); break;
              case NotifyCollectionChangedAction::Remove: removed += static_cast<int>(e.OldItems().size()); break;
              case NotifyCollectionChangedAction::Move: ++moved; break;
              case NotifyCollectionChangedAction::Replace: ++replaced; break;
              case NotifyCollectionChangedAction::Reset: ++resets; break;
              }
          }))
    {
    }
    int added = 0;
    int removed = 0;
    int moved = 0;
    int replaced = 0;
    int resets = 0;
    // Declared last so that the counters are set up before the subscription exists, and are still
    // there when it is destroyed.
    Shared::Types::Framework::EventConnection connection;
};

inline Shared::Types::Geometry::Dimensions Size(double width, double height)
{
    return Shared::Types::Geometry::Dimensions(Shared::Types::Numerics::UDouble(width),
                                               Shared::Types::Numerics::UDouble(height));
}

class PagesViewFixture : public DocBuilderPdfFixture
{
public:
    using PageRotation = Shared::Document::PageRotation;

    // An in-memory source of Letter pages, each of the given own rotation.
    std::shared_ptr<DocumentBuilder::Data::Testing::MemoryDocument> MemorySource(int pages,
                                                                                 PageRotation rotation = PageRotation::None)
    {
        QList<Shared::Types::Geometry::Rectangle2D> bounds;
        for (int i = 0; i < pages; ++i)
            bounds.push_back(Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792));
        return DocumentBuilder::Data::Testing::MemoryDocument::Create(
            bounds, [rotation](const auto& document, std::uint32_t number, const auto& box) {
                // Making the pages here is what lets a test cast a page of the source to SizedPage
                // and read its requests.
                auto page = std::make_shared<SizedPage>(document, number, box);
                page->SetRotation(rotation);
                return page;
            });
    }

    // A run of pages first ... last (0: all) of source, with a thumbnail folder.
    DocBuilderDocumentPtr CachedRun(const std::shared_ptr<Shared::Document::IDocument>& source, const QString& name,
                                    int first = 0, int last = 0,
                                    DocBuilderColors colors = DocBuilderColors(), QString pdfId = {})
    {
        QList<DocumentBuilder::Data::DocBuilderPagePtr> pages;
        // With first at 0 the loop never runs and the list stays empty, which stands for the whole
        // source. With 2 and 4 it holds pages 2, 3 and 4.
        for (int n = first; first > 0 && n <= last; ++n)
            pages.push_back(std::make_shared<DocBuilderPageModel>(source->GetPage(static_cast<std::uint32_t>(n))));
        // A fresh id also gives the run a thumbnail folder of its own, since the folder is named
        // after it. Runs given the same id share one.
        if (pdfId.isEmpty())
            pdfId = DocBuilderIds::NewId();
        QDir().mkpath(WorkPath("thumbs/" + pdfId));
        return std::make_shared<DocBuilderDocumentModel>(
            source, colors, pdfId, std::make_shared<DirectoryWrapper>(WorkPath("thumbs/" + pdfId), StorageType::LocalState),
            name, QStringLiteral("/files/") + name, QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC), 1000, pages);
    }

    // The build is passed on unchecked, so a null one reaches the view's constructor.
    std::shared_ptr<PagesViewBuild> MakeView(std::shared_ptr<DocBuilderBuildModel> build)
    {
        return std::make_shared<PagesViewBuild>(files, kit, dialog, settings, std::move(build));
    }

    // "a.pdf:1,2 | b.pdf:3": the build's runs.
    static QString Runs(const DocBuilderBuildModel& build) { return DocumentBuilder::Data::Testing::Runs(build); }

    // The shown rows as "name:page".
    static QString Shown(const PagesViewBuild& view)
    {
        // Goes through the rows, not the build, so pages hidden in a collapsed group are left out.
        // The number is the page's number in its source and stays with it when it moves.
        QStringList rows;
        for (int k = 0; k < view.Pages().Count(); ++k) {
            const auto& tile = view.Pages().At(k);
            rows.push_back(tile->Document()->Model()->FileName() + u':' + QString::number(tile->PageNumber()));
        }
        return rows.join(u' ');
    }

    // The tile of the page at index in the build.
    static PagesViewPagePtr Tile(const PagesViewBuild& view, int index) { return view.AllPages().at(index); }

    std::shared_ptr<InsertDialog> dialog = std::make_shared<InsertDialog>();
};

} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
