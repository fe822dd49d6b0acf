#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderPageModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/DragState.h"
#include "Kv.DataModel.Win10/Controls/ImageAsync.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace Kestrova::DocumentBuilder::Views {

class PagesViewDocument;

// One thumbnail tile of the builder's pages grid: a page of the build in
// the group of its run. Survives edits of the build by its page's Id, so
// its selection and thumbnail do too. UI thread only.
class PagesViewPage final : public Shared::Foundation::ViewModelBase2,
                            public std::enable_shared_from_this<PagesViewPage>
{
public:
    using DocBuilderPagePtr = Data::DocBuilderPagePtr;
    using PageRotation = Shared::Document::PageRotation;
    using Dimensions = Shared::Types::Geometry::Dimensions;

    // Thumbnails are asked for at twice the shown size.
    static constexpr float ThumbnailMultiplier = 2.0f;

    // Throws ArgumentNullException ("model", "document").
    PagesViewPage(DocBuilderPagePtr model, const std::shared_ptr<PagesViewDocument>& document);

    const DocBuilderPagePtr& Model() const { return _model; }
    // Empty until the grid drags the tile.
    const std::shared_ptr<Kestrova::Views::Screens::NewDocumentBuilder::Helpers::DragState>& DragState() const
    {
        return _dragState;
    }
    // An entry of the same Id arriving after an undo or redo.
    void SetModel(DocBuilderPagePtr value);

    std::shared_ptr<PagesViewDocument> Document() const { return _document.lock(); }
    void SetDocument(const std::shared_ptr<PagesViewDocument>& value);

    PageRotation Rotation() const { return _rotation; }
    // Recomputes the shown page size.
    void SetRotation(PageRotation value);

    bool IsBeginningOfGroup() const { return _isBeginningOfGroup; }
    void SetIsBeginningOfGroup(bool value) { SetValue(_isBeginningOfGroup, value, "IsBeginningOfGroup"); }
    bool IsEndOfGroup() const { return _isEndOfGroup; }
    void SetIsEndOfGroup(bool value) { SetValue(_isEndOfGroup, value, "IsEndOfGroup"); }

    const QImage& Thumbnail() const { return _thumbnail; }
    void SetThumbnail(QImage value);

    // The page's size as shown, read from the page on first use: tiles the
    // grid never shows never load their page.
    int PageWidth() const
    {
        EnsurePageSize();
        return _pageWidth;
    }
    int PageHeight() const
    {
        EnsurePageSize();
        return _pageHeight;
    }

    bool IsSelected() const { return _isSelected; }
    // The group's own IsSelected follows its first tile's.
    void SetIsSelected(bool value);

    std::uint32_t ThumbnailWidth() const { return _thumbnailWidth; }
    void SetThumbnailWidth(std::uint32_t value) { SetValue(_thumbnailWidth, value, "ThumbnailWidth"); }
    std::uint32_t ThumbnailHeight() const { return _thumbnailHeight; }
    void SetThumbnailHeight(std::uint32_t value) { SetValue(_thumbnailHeight, value, "ThumbnailHeight"); }

    Shared::Foundation::DelegateCommand<void>& ExpandCollapseGroupCommand() { return _expandCollapseGroupCommand; }

    // The source page's number.
    std::uint32_t PageNumber() const { return _model->PageNumber(); }

    // The head of a collapsed group selects the whole group (last tile
    // first); any other tile only itself.
    void SetSelected(bool value);
    void ToggleSelected() { SetSelected(!_isSelected); }
    void DoExpandCollapse();

    // The thumbnail for the shown size from the group's cache; null when
    // there is none to be had.
    Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>> PageImageStream(Dimensions size,
                                                                                 std::stop_token token);
    // What the cache is asked for: size times the multiplier, truncated,
    // swapped for a quarter turn. Zero for a size that is not a number.
    static std::pair<std::uint32_t, std::uint32_t> ThumbRequestSize(Dimensions size, PageRotation rotation);
    // The image control's source, holding the tile weakly.
    CreateImageHandler CreatePageThumbnailHandler();

    // What QML sees.
    static const Shared::Foundation::Qml::BindingTable<PagesViewPage>& Bindings();

    // Kept by the pages view while it listens to this tile.
    void SetOwnerConnection(Shared::Types::Framework::EventConnection connection)
    {
        _ownerConnection = std::move(connection);
    }

private:
    // Width and height of the page turned as shown; none without a page.
    std::optional<std::pair<int, int>> ShownPageSize() const;
    void EnsurePageSize() const;
    // Announces a changed size once it has been read.
    void SynchronisePageSize();

    DocBuilderPagePtr _model;
    std::shared_ptr<Kestrova::Views::Screens::NewDocumentBuilder::Helpers::DragState> _dragState =
        std::make_shared<Kestrova::Views::Screens::NewDocumentBuilder::Helpers::DragState>();
    std::weak_ptr<PagesViewDocument> _document;
    PageRotation _rotation = PageRotation::None;
    bool _isBeginningOfGroup = false;
    bool _isEndOfGroup = false;
    QImage _thumbnail;
    mutable bool _isPageSized = false;
    mutable int _pageWidth = 0;
    mutable int _pageHeight = 0;
    bool _isSelected = false;
    std::uint32_t _thumbnailWidth = 0;
    std::uint32_t _thumbnailHeight = 0;
    Shared::Foundation::DelegateCommand<void> _expandCollapseGroupCommand;
    Shared::Types::Framework::EventConnection _ownerConnection;
};

using PagesViewPagePtr = std::shared_ptr<PagesViewPage>;

} // namespace Kestrova::DocumentBuilder::Views
