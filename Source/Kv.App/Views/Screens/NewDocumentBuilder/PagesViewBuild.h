#pragma once

#include "Kv.App/Services/Modal/InsertPageTargetItem.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewDocument.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderBuildModel.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QList>
#include <QSet>

#include <cstdint>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IFileSystemService;
class IPdfFileService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::DocumentBuilder::Views {

// The builder's pages grid: a group of tiles per run, kept in step with the
// build after every edit by moving rows (tiles are found again by their
// page's Id), the tiles shown, the counts and the zoom; and the grid's
// edits turned into build operations. UI thread only.
class PagesViewBuild final : public Shared::Foundation::ViewModelBase2,
                             public std::enable_shared_from_this<PagesViewBuild>
{
public:
    using AppSettings = AppData::Settings::AppSettings;
    using BuildPtr = std::shared_ptr<Data::DocBuilderBuildModel>;
    using DocBuilderPagePtr = Data::DocBuilderPagePtr;
    using PageRotation = Shared::Document::PageRotation;
    using RotationDirection = Shared::Types::Geometry::Enumerations::RotationDirection;
    using InsertPageTargetItem = Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate::InsertPageTargetItem;
    using IFile = Shared::Services::Storage::IFile;
    using Tiles = Shared::Types::Collections::ObservableCollectionX<PagesViewPagePtr>;

    static constexpr int MaxZoomLevel = 310;
    static constexpr int MinZoomLevel = 100;
    static constexpr const char16_t* BlankPageName = u"Blank Page";

    // Throws ArgumentNullException naming a missing argument.
    PagesViewBuild(std::shared_ptr<Services::IFileSystemService> fileSystemService,
                   std::shared_ptr<Services::IPdfFileService> pdfFileService,
                   std::shared_ptr<Services::Modal::IModalService> modalService,
                   std::shared_ptr<AppSettings> appSettings, BuildPtr model);
    ~PagesViewBuild() override;

    // Stops following the build; the lists stay as they are.
    void Dispose();

    const BuildPtr& Model() const { return _model; }
    // The tiles shown, in order.
    Tiles& Pages() { return _pages; }
    const Tiles& Pages() const { return _pages; }
    const QList<PagesViewDocumentPtr>& Documents() const { return _documents; }
    // Every tile, hidden ones too, in build order.
    QList<PagesViewPagePtr> AllPages() const;
    QList<PagesViewPagePtr> SelectedPages() const;

    int TotalPageCount() const { return _totalPageCount; }
    int SelectedPageCount() const { return _selectedPageCount; }
    bool IsAnySelected() const { return _isAnySelected; }
    int Zoom() const { return _zoom; }
    // Written back to the setting.
    void SetZoom(int value);
    void ChangeZoom(int delta);

    // The pages dropped before target (at the end without one), in order,
    // as one undo step. A target not shown moves nothing. The move is
    // checked whole first: it is made completely or not at all.
    void MovePages(const QList<PagesViewPagePtr>& pages, const PagesViewPagePtr& target);
    // One undo step; nothing selected takes none.
    void RotateSelected(PageRotation angle, RotationDirection direction);
    // Nothing selected takes no undo step.
    void RemoveSelected();
    // Copies of the selected pages, per group, behind the last selected one.
    void DuplicateSelected();
    // A new view over a new build of the selected pages.
    std::shared_ptr<PagesViewBuild> CloneFromSelected() const;
    // A new view over a new build of the first group's pages whose source
    // page numbers are given, one-page runs in the group's order, joined
    // where they follow each other.
    std::shared_ptr<PagesViewBuild> ExtractPages(const QSet<std::uint32_t>& pageNumbers) const;
    // The first theme that neither neighbouring run of the group's run has.
    DocBuilderColorTheme UniqueColorForDuplicate(const PagesViewDocument& group) const;

    // The insert-pages dialog; what it inserts goes in as a new run.
    Shared::Types::Async::SharedTask<void> InsertPage();
    // The page entry the new pages go behind; null for the front.
    DocBuilderPagePtr GetPageToInsert(const InsertPageTargetItem& place, bool isBefore) const;

    // One dialog's insertions share their file id and colour.
    // The first file takes Id; each further one an id of its own, since a
    // file id stands for one file wherever builds are kept.
    struct Insertion
    {
        QString Id;
        Kestrova::Views::Screens::NewDocumentBuilder::DBColors::DocBuilderColors Colors;
        std::shared_ptr<int> FilesMade = std::make_shared<int>(0);
    };
    Shared::Types::Async::SharedTask<void> AddBlankPages(Insertion insertion, InsertPageTargetItem place,
                                                         bool isBefore, std::int32_t count,
                                                         Shared::Document::PaperSize size,
                                                         Shared::Types::Color::ColorComponents colour,
                                                         Shared::Document::Enumerations::PageOverlayMode pattern);
    Shared::Types::Async::SharedTask<void> ImportPages(Insertion insertion, InsertPageTargetItem place, bool isBefore,
                                                       std::shared_ptr<Shared::Document::IDocument> source);

    // Public for the benchmark: brings groups and rows in line with the build.
    void OnModelChanged();

    // What QML sees.
    static const Shared::Foundation::Qml::BindingTable<PagesViewBuild>& Bindings();

private:
    Shared::Types::Async::SharedTask<void> InsertFile(Insertion insertion, DocBuilderPagePtr target,
                                                      std::function<Shared::Types::Async::SharedTask<void>(
                                                          std::shared_ptr<IFile>)> write);
    void SynchroniseVisiblePages();
    void SynchroniseSelectedPageCount();
    void OnPageSelectionChanged(const PagesViewPage& page);
    void OnDocumentCollapseChanged(const std::shared_ptr<PagesViewDocument>& group);
    void Listen(const PagesViewPagePtr& page);
    void Listen(const PagesViewDocumentPtr& group);

    std::shared_ptr<Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<Services::IPdfFileService> _pdfFileService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<AppSettings> _appSettings;
    BuildPtr _model;
    QList<PagesViewDocumentPtr> _documents;
    Tiles _pages;
    int _totalPageCount = 0;
    int _selectedPageCount = 0;
    bool _isAnySelected = false;
    int _zoom = 150;
    Shared::Types::Framework::EventConnection _modelConnection;
};

} // namespace Kestrova::DocumentBuilder::Views
