#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesViewPage.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderDocumentModel.h"

#include <QList>

#include <optional>

namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail {
class ThumbCache;
}

namespace Kestrova::DocumentBuilder::Views {

class PagesViewBuild;

// The tiles of one run of the build, a group that collapses to its first
// tile. UI thread only.
class PagesViewDocument final : public Shared::Foundation::ViewModelBase2,
                                public std::enable_shared_from_this<PagesViewDocument>
{
    struct Token
    {
    };

public:
    using DocBuilderDocumentPtr = Data::DocBuilderDocumentPtr;
    using ThumbCache = Shared::Canvas::Model::Services::Thumbnail::ThumbCache;

    // A new tile for each page of the run, or the tiles given (taken over
    // from before an edit). Throws ArgumentNullException ("document",
    // "build").
    static std::shared_ptr<PagesViewDocument> Create(DocBuilderDocumentPtr document, PagesViewBuild* build,
                                                     std::optional<QList<PagesViewPagePtr>> pages = std::nullopt,
                                                     bool isGroupCollapsed = true);
    PagesViewDocument(Token, DocBuilderDocumentPtr document, PagesViewBuild* build, bool isGroupCollapsed);

    const DocBuilderDocumentPtr& Model() const { return _model; }
    const QList<PagesViewPagePtr>& Pages() const { return _pages; }

    bool IsGroupCollapsed() const { return _isGroupCollapsed; }
    // IsSelected follows.
    void SetIsGroupCollapsed(bool value);

    int GroupStartPage() const { return _groupStartPage; }
    int GroupEndPage() const { return _groupEndPage; }

    const std::shared_ptr<ThumbCache>& GetThumbCache() const { return _thumbCache; }
    PagesViewBuild* Build() const { return _build; }

    // Collapsed, with a first tile that is selected; announced when either
    // changes.
    bool IsSelected() const;
    QString PageRange() const { return FormatPageRange(_groupStartPage, _groupEndPage); }
    // "3" for one page (or an end below the start), else "3-7".
    static QString FormatPageRange(int start, int end);

    // What QML sees.
    static const Shared::Foundation::Qml::BindingTable<PagesViewDocument>& Bindings();

    void SetOwnerConnection(Shared::Types::Framework::EventConnection connection)
    {
        _ownerConnection = std::move(connection);
    }

private:
    void TakePages(std::optional<QList<PagesViewPagePtr>> pages);

    DocBuilderDocumentPtr _model;
    QList<PagesViewPagePtr> _pages;
    bool _isGroupCollapsed = true;
    int _groupStartPage = 0;
    int _groupEndPage = 0;
    std::shared_ptr<ThumbCache> _thumbCache;
    PagesViewBuild* _build = nullptr;
    Shared::Types::Framework::EventConnection _ownerConnection;
    Shared::Types::Framework::EventConnection _modelConnection;
};

using PagesViewDocumentPtr = std::shared_ptr<PagesViewDocument>;

} // namespace Kestrova::DocumentBuilder::Views
