#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderDocumentModel.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QImage>

namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail {
class ThumbCache;
}

namespace Kestrova::DocumentBuilder::Views {

// A card of the builder's documents list: one run with its first page's
// thumbnail. UI thread only.
class DocumentViewDocument final : public Shared::Foundation::ViewModelBase2,
                                   public std::enable_shared_from_this<DocumentViewDocument>
{
    struct Token
    {
    };

public:
    using DocBuilderDocumentPtr = Data::DocBuilderDocumentPtr;

    static constexpr std::uint32_t MaxThumbnailWidth = 50;
    static constexpr std::uint32_t MaxThumbnailHeight = 70;
    static constexpr std::uint32_t ThumbnailMultiplier = 2;

    // Starts making the thumbnail. Throws ArgumentNullException ("document").
    static std::shared_ptr<DocumentViewDocument> Create(DocBuilderDocumentPtr document);
    DocumentViewDocument(Token, DocBuilderDocumentPtr document);

    const DocBuilderDocumentPtr& Model() const { return _model; }

    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool value) { SetValue(_isVisible, value, "IsVisible"); }

    const QImage& Thumbnail() const { return _thumbnail; }
    int ThumbnailWidth() const { return _thumbnailWidth; }
    int ThumbnailHeight() const { return _thumbnailHeight; }

    const QString& FileName() const { return _model->FileName(); }
    const QString& FilePath() const { return _model->FilePath(); }
    std::uint64_t FileSize() const { return _model->FileSize(); }
    const QDateTime& FileDate() const { return _model->FileDate(); }
    DocBuilderColorTheme ColorTheme() const { return _model->ColorTheme().ColorTheme(); }
    int PageCount() const { return static_cast<int>(_model->Pages().size()); }
    // Source page numbers of the first and last page; 1 without pages.
    int FirstPage() const;
    int LastPage() const;
    // "(first - last)".
    QString PageRange() const;

    // What QML sees.
    static const Shared::Foundation::Qml::BindingTable<DocumentViewDocument>& Bindings();

    // Done once the first thumbnail attempt has finished, made or not.
    const Shared::Types::Async::SharedTask<void>& Initialized() const { return _initialized; }

private:
    Shared::Types::Async::SharedTask<void> Initialize();

    DocBuilderDocumentPtr _model;
    bool _isVisible = false;
    std::shared_ptr<Shared::Canvas::Model::Services::Thumbnail::ThumbCache> _thumbCache;
    QImage _thumbnail;
    int _thumbnailWidth = 0;
    int _thumbnailHeight = 0;
    Shared::Types::Async::SharedTask<void> _initialized;
};

using DocumentViewDocumentPtr = std::shared_ptr<DocumentViewDocument>;

} // namespace Kestrova::DocumentBuilder::Views
