#pragma once

#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::AppData::User {
class AppUserState;
}
namespace Kestrova::Services {
class IDialogService;
class IFiles;
class ILoginService;
class IPdfFileService;
class IThumbnailDumpService;
class IUIThreadService;
}
namespace Kestrova::Services::CustomTemplate {
class IDocumentTemplateService;
}
namespace Kestrova::Services::Modal {
class IModalContent;
class IModalService;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Document {
class IDocument;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

// The dialog that makes a custom template of one page: of the open
// document (AddDoc) or of a PDF file picked or dropped. It makes the
// preview and the thumbnail and hands the rest to the template service.
// One per opening of the dialog; used on the UI thread.
class CreateTemplateViewModel final : public Shared::Foundation::ViewModelBase2,
                                      public std::enable_shared_from_this<CreateTemplateViewModel>
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using IFile = Shared::Services::Storage::IFile;
    using IDocument = Shared::Document::IDocument;
    using PaperSize = Shared::Document::PaperSize;
    // The confirmation page shown after a template was made from the open
    // document, made in the frame's scope.
    using TemplateCreatedSuccessPageFactory = std::function<std::shared_ptr<Services::Modal::IModalContent>()>;

    static constexpr int DefaultWidth = 168;
    static constexpr int DefaultHeight = 215;
    static constexpr double PreviewMaxWidth = 240.0;
    static constexpr double PreviewMaxHeight = 260.0;
    static constexpr int ThumbnailScale = 8;

    // Throws ArgumentNullException naming "modalService", then "uiThreadService".
    CreateTemplateViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService,
                            std::shared_ptr<Services::IDialogService> dialogService,
                            std::shared_ptr<Services::IFiles> filesService,
                            std::shared_ptr<Services::IPdfFileService> pdfFileService,
                            std::shared_ptr<Services::IThumbnailDumpService> thumbnailDumpService,
                            std::shared_ptr<Services::ILoginService> loginService,
                            std::shared_ptr<Services::Modal::IModalService> modalService,
                            std::shared_ptr<Services::IUIThreadService> uiThreadService,
                            std::shared_ptr<AppData::User::AppUserState> appUserState,
                            std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> documentTemplateService,
                            TemplateCreatedSuccessPageFactory templateCreatedSuccessPageFactory);
    ~CreateTemplateViewModel() override;

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }

    bool IsCreateWithFilePicker() const { return _isCreateWithFilePicker; }
    bool ShowFilePicker() const { return _showFilePicker; }
    int SelectedPageNumber() const { return _selectedPageNumber; }
    // Kept within 1 and PageCount; a change while a preview shows makes a
    // new one.
    void SetSelectedPageNumber(int value);
    int PageCount() const { return _pageCount; }
    const PaperSize& SelectedPagePaperSize() const { return _selectedPagePaperSize; }
    const QString& DocumentName() const { return _documentName; }
    const QString& TemplateName() const { return _templateName; }
    // Kept whole: the name box's maximum length limits typing.
    void SetTemplateName(const QString& value);
    int TemplateNameLength() const { return _templateNameLength; }
    int MaxTemplateNameLength() const { return _maxTemplateNameLength; }
    bool IsFlattenAnnotations() const { return _isFlattenAnnotations; }
    void SetIsFlattenAnnotations(bool value) { SetValue(_isFlattenAnnotations, value, "IsFlattenAnnotations"); }
    // The preview's address; empty while there is none.
    const QUrl& PreviewPage() const { return _previewPage; }
    // The preview itself, null while there is none.
    const QImage& PreviewImage() const { return _previewImage; }
    int PreviewPageWidth() const { return _previewPageWidth; }
    int PreviewPageHeight() const { return _previewPageHeight; }
    bool IsUploading() const { return _isUploading; }
    bool IsLoggedIn() const { return _isLoggedIn; }

    // Document mode at that page of the open document.
    Shared::Types::Async::SharedTask<void> AddDoc(std::shared_ptr<ContextDoc> contextDoc, int pageNumber);
    // The first file whose name ends in ".pdf", in any letter case.
    Shared::Types::Async::SharedTask<void> AddDragNDropPdfFiles(QList<std::shared_ptr<IFile>> files);
    // The picker for one PDF file; failures are logged.
    Shared::Types::Async::SharedTask<void> DoAddFile();
    Shared::Types::Async::SharedTask<void> DoAddFile(std::shared_ptr<IFile> file);
    void DoDeleteSelectedFile();
    Shared::Types::Async::SharedTask<void> DoCreateTemplateAsync();
    bool CanCreateTemplate() const;
    void DoLogin();
    // Releases the file, the document and the thumbnail; a later creation
    // makes the thumbnail again.
    void Dispose();

    // The encoded thumbnail of the selected page; empty when gone.
    const QByteArray& Thumbnail() const { return _thumbnail; }

    Shared::Foundation::RelayCommand<void>& AddFileCommand() { return *_addFileCommand; }
    Shared::Foundation::RelayCommand<void>& DeleteSelectedFileCommand() { return *_deleteSelectedFileCommand; }
    Shared::Foundation::RelayCommand<void>& CreateTemplateCommand() { return *_createTemplateCommand; }
    Shared::Foundation::RelayCommand<void>& LoginCommand() { return *_loginCommand; }

    // The size a bitmap of that many pixels is drawn at.
    static QSize FitPreview(QSize pixels);
    // The source name with every ".pdf" (exact case) replaced by "-template";
    // a long one is not shortened.
    static QString DefaultTemplateName(const QString& sourceName);

    static const Shared::Foundation::Qml::BindingTable<CreateTemplateViewModel>& Bindings();

private:
    bool HasSource() const;
    void UpdateSelectedPaperSize();
    Shared::Types::Async::SharedTask<void> UpdatePreviewPage();
    // The thumbnail's bytes and the decoded bitmap of the selected page.
    struct MadeThumbnail
    {
        QByteArray Bytes;
        QImage Bitmap;
    };
    Shared::Types::Async::SharedTask<MadeThumbnail> CreateThumbnail(int pageNumber);
    Shared::Types::Async::SharedTask<bool> AddTemplateOnce();
    Shared::Types::Async::SharedTask<bool> DoErrorPrompt();
    void SetPreview(const QImage& bitmap);
    void SetShowFilePicker(bool value) { SetValue(_showFilePicker, value, "ShowFilePicker"); }
    void SetIsUploading(bool value);
    void SetPageCount(int value);
    void SetDocumentName(const QString& value) { SetValue(_documentName, value, "DocumentName"); }
    void RefreshCreateCommand();
    void ReleaseDocument();

    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    std::shared_ptr<Services::IDialogService> _dialogService;
    std::shared_ptr<Services::IFiles> _filesService;
    std::shared_ptr<Services::IPdfFileService> _pdfFileService;
    std::shared_ptr<Services::IThumbnailDumpService> _thumbnailDumpService;
    std::shared_ptr<Services::ILoginService> _loginService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::User::AppUserState> _appUserState;
    std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> _documentTemplateService;
    TemplateCreatedSuccessPageFactory _templateCreatedSuccessPageFactory;

    bool _isCreateWithFilePicker = false;
    bool _showFilePicker = true;
    int _selectedPageNumber = 1;
    int _pageCount = 1;
    PaperSize _selectedPagePaperSize;
    QString _documentName;
    QString _templateName;
    int _templateNameLength = 0;
    int _maxTemplateNameLength = 150;
    bool _isFlattenAnnotations = false;
    QUrl _previewPage;
    QImage _previewImage;
    int _previewPageWidth = DefaultWidth;
    int _previewPageHeight = DefaultHeight;
    bool _isUploading = false;
    bool _isLoggedIn = false;

    std::shared_ptr<ContextDoc> _contextDoc;
    std::shared_ptr<IFile> _file;
    std::shared_ptr<IDocument> _document;
    QByteArray _thumbnail;
    // The newest preview wins: an older one that ends later is dropped.
    std::uint64_t _previewGeneration = 0;

    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _addFileCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _deleteSelectedFileCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _createTemplateCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _loginCommand;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
