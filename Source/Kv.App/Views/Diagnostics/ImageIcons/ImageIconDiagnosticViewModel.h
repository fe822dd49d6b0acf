#pragma once

#include "Kv.App/Views/Diagnostics/ImageIcons/ImageIconViewItem.h"
#include "Kv.App/Views/Diagnostics/ImageIcons/ImageSource.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>

namespace Kestrova::Services {
class ClipboardService;
class IUIThreadService;
} // namespace Kestrova::Services

namespace Kestrova::Views::Diagnostics::ImageIcons {

// A searchable gallery of the packaged symbols and of the icon files under
// the installed asset folder. Each filter change starts a pass that stops
// the one before at its next test; a pass keeps the items still matching
// where they are and appends the new ones 20 at a time, 100 ms apart. UI
// thread. Create it with std::make_shared, then call Start.
class ImageIconDiagnosticViewModel final : public Shared::Foundation::ViewModelBase2,
                                           public std::enable_shared_from_this<ImageIconDiagnosticViewModel>
{
public:
    using ItemPtr = std::shared_ptr<ImageIconViewItem>;
    static constexpr int BatchSize = 20;
    static constexpr std::chrono::milliseconds BatchInterval{100};

    // Throws ArgumentNullException naming "clipboardService" or
    // "uiThreadService". resourceImages are the packaged symbols;
    // assetFolder the folder whose icon files are listed.
    ImageIconDiagnosticViewModel(std::shared_ptr<Services::ClipboardService> clipboardService,
                                 std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                 QList<ItemPtr> resourceImages, QString assetFolder);
    ~ImageIconDiagnosticViewModel() override;
    // Starts the folder scan and the first pass.
    void Start();

    // The symbols packaged with the application, keyed by resource path.
    static QList<ItemPtr> PackagedSymbols();
    // The .svg and .png files under folder, sub-folders first, without
    // following links. Throws when the folder cannot be read.
    static QList<ItemPtr> ScanFolder(const QString& folder);

    const Shared::Types::Collections::ObservableCollectionX<ItemPtr>& Images() const { return _images; }
    static const QList<ImageSource>& ImageSources();
    ImageSource SelectedImageSource() const { return _selectedImageSource; }
    void SetSelectedImageSource(ImageSource value);
    const QString& Filter() const { return _filter; }
    void SetFilter(const QString& value);
    const ItemPtr& SelectedImage() const { return _selectedImage; }
    void SetSelectedImage(const ItemPtr& value);
    // The pass started last.
    const Shared::Types::Async::SharedTask<void>& LastPass() const { return _lastPass; }
    // True once the scan has handed its files over (or failed).
    bool IsScanDone() const { return _isScanDone; }

    Shared::Types::Async::SharedTask<void> DoFilter();

    // What the page shows.
    QStringList Keys() const;
    QStringList Sources() const;
    int SelectedSourceIndex() const { return static_cast<int>(ImageSources().indexOf(_selectedImageSource)); }
    void SetSelectedSourceIndex(int index);
    int SelectedImageIndex() const;
    void SetSelectedImageIndex(int index);
    QString SelectedKey() const { return _selectedImage ? _selectedImage->Key() : QString(); }
    QUrl SelectedImageUrl() const;

    static const Shared::Foundation::Qml::BindingTable<ImageIconDiagnosticViewModel>& Bindings();

private:
    Shared::Types::Async::SharedTask<void> RunPass(std::stop_token token);

    std::shared_ptr<Services::ClipboardService> _clipboardService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    QString _assetFolder;
    Shared::Types::Collections::ObservableCollectionX<ItemPtr> _images;
    ImageSource _selectedImageSource = ImageSource::InstallFolder;
    QString _filter;
    ItemPtr _selectedImage;
    QList<ItemPtr> _resourceDictionaryImages;
    QList<ItemPtr> _fileImages;
    std::stop_source _cancellationTokenSource;
    Shared::Types::Async::AsyncLock<> _lock;
    Shared::Types::Async::SharedTask<void> _lastPass;
    bool _isScanDone = false;
    Shared::Types::Framework::EventConnection _imagesChanged;
};

} // namespace Kestrova::Views::Diagnostics::ImageIcons
