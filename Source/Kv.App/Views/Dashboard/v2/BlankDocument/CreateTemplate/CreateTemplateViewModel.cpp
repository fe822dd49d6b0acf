/*
 * Makes a page template from one page of either an open document or a PDF that the user picks or
 * drops. AddDoc and DoAddFile set the source and _isCreateWithFilePicker, and that flag decides
 * from then on whether _contextDoc or the pair _file and _document is read. Both paths fill in
 * name, page count and paper size, then have UpdatePreviewPage draw the page; _previewGeneration
 * discards pictures that arrive too late. DoCreateTemplateAsync adds the template, offering a
 * retry on failure, with _isUploading barring a second run. The coroutines begin with
 * shared_from_this, so a shared_ptr must own the object before one is called.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViewModel.h"

#include "Kv.App/Converters/TextNumberDateConverters.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Services/CustomTemplate/IDocumentTemplateService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/TemplatePictures.h"

#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Cloud/Extensions/StreamExtensions.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/IPdfFileService.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <algorithm>
#include <cmath>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Foundation::RelayCommand;
using Shared::Services::Localization::Localizer;
using Shared::Services::Storage::ByteStream;
using Shared::Types::Async::SharedTask;

namespace {

// Truncated, with room for the rounding of an exact product.
int TruncatedPreviewSide(double value)
{
    // The small addition matters when a product that should be exactly 240 comes out as
    // 239.99999999999997: floor alone would give 239. A real fraction such as 239.5 still becomes
    // 239.
    return static_cast<int>(std::floor(value + 1e-9));
}

} // namespace

CreateTemplateViewModel::CreateTemplateViewModel(
    std::shared_ptr<ThemeApplicator> themeApplicatorService, std::shared_ptr<Services::IDialogService> dialogService,
    std::shared_ptr<Services::IFiles> filesService, std::shared_ptr<Services::IPdfFileService> pdfFileService,
    std::shared_ptr<Services::IThumbnailDumpService> thumbnailDumpService,
    std::shared_ptr<Services::ILoginService> loginService, std::shared_ptr<Services::Modal::IModalService> modalService,
    std::shared_ptr<Services::IUIThreadService> uiThreadService, std::shared_ptr<AppData::User::AppUserState> appUserState,
    std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> documentTemplateService,
    TemplateCreatedSuccessPageFactory templateCreatedSuccessPageFactory)
    : _themeApplicatorService(std::move(themeApplicatorService))
    , _dialogService(std::move(dialogService))
    , _filesService(std::move(filesService))
    , _pdfFileService(std::move(pdfFileService))
    , _thumbnailDumpService(std::move(thumbnailDumpService))
    , _loginService(std::move(loginService))
    , _modalService(std::move(modalService))
    , _uiThreadService(std::move(uiThreadService))
    , _appUserState(std::move(appUserState))
    , _documentTemplateService(std::move(documentTemplateService))
    , _templateCreatedSuccessPageFactory(std::move(templateCreatedSuccessPageFactory))
{
    // Only these two are required, as they are used without a test later on. The methods here
    // check the other services they use and skip the step when one is null.
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    if (_documentTemplateService)
        _maxTemplateNameLength = _documentTemplateService->MaxTemplateNameLength();
    // Read once, at construction; CanCreateTemplate relies on this stored answer and does not ask
    // the account again.
    _isLoggedIn = _appUserState && _appUserState->KestrovaAccount().IsLoggedIn();
    // The command cannot wait for a coroutine, so the task is handed to FireAndForget with the
    // text to use for an error. The lambda holds a plain this; DoAddFile takes its own shared
    // reference as it starts.
    _addFileCommand = std::make_unique<RelayCommand<void>>([this] {
        auto adding = DoAddFile();
        Shared::Types::Async::FireAndForget(std::move(adding), QStringLiteral("Error occurred opening document"));
    });
    _deleteSelectedFileCommand = std::make_unique<RelayCommand<void>>([this] { DoDeleteSelectedFile(); });
    _createTemplateCommand = std::make_unique<RelayCommand<void>>(
        [this] {
            auto creating = DoCreateTemplateAsync();
            Shared::Types::Async::FireAndForget(std::move(creating), QStringLiteral("Error occurred creating template"));
        },
        [this] { return CanCreateTemplate(); });
    _loginCommand = std::make_unique<RelayCommand<void>>([this] { DoLogin(); });
}

CreateTemplateViewModel::~CreateTemplateViewModel()
{
    // Closes the document if Dispose was not called before. ReleaseDocument catches what closing
    // throws, which a destructor must not let out.
    ReleaseDocument();
}

// Brings the number into 1 to the page count before storing it: with 5 pages, 9 becomes 5 and 0
// becomes 1. A real change also renews the paper size and the picture, provided that a source and
// an earlier preview exist.
void CreateTemplateViewModel::SetSelectedPageNumber(int value)
{
    const int page = std::clamp(value, 1, std::max(1, _pageCount));
    if (page == _selectedPageNumber) {
        // The box may show what was refused: tell it the kept number.
        if (page != value)
            RaisePropertyChanged("SelectedPageNumber");
        return;
    }
    _selectedPageNumber = page;
    RaisePropertyChanged("SelectedPageNumber");
    if (_previewPage.isEmpty() || !HasSource())
        return;
    UpdateSelectedPaperSize();
    auto updating = UpdatePreviewPage();
    Shared::Types::Async::FireAndForget(std::move(updating), QStringLiteral("Error occurred creating thumbnail"));
}

void CreateTemplateViewModel::SetTemplateName(const QString& value)
{
    // The name box limits what is typed; a longer name set here stays whole.
    SetValue(_templateName, value, "TemplateName");
    // Counts UTF-16 units, as QString::size does, so a character outside the basic plane, such as
    // most emoji, adds 2.
    SetValue(_templateNameLength, static_cast<int>(_templateName.size()), "TemplateNameLength");
    RefreshCreateCommand();
}

void CreateTemplateViewModel::SetPageCount(int value)
{
    // The floor of 1 keeps the upper bound of the page clamp valid: std::clamp(page, 1, 0) would
    // be undefined behaviour for a source that reports no pages.
    SetValue(_pageCount, std::max(1, value), "PageCount");
}

void CreateTemplateViewModel::SetIsUploading(bool value)
{
    // CanCreateTemplate reads this flag, so the command has to be refreshed with each change or
    // its button would keep the old state.
    SetValue(_isUploading, value, "IsUploading");
    RefreshCreateCommand();
}

void CreateTemplateViewModel::RefreshCreateCommand()
{
    if (_createTemplateCommand)
        _createTemplateCommand->Refresh();
}

QSize CreateTemplateViewModel::FitPreview(QSize pixels)
{
    // An empty or null picture has no proportions, and dividing by its sides would fail; the
    // default size stands in for it.
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return {DefaultWidth, DefaultHeight};
    const double width = pixels.width();
    const double height = pixels.height();
    // The longer side is brought to its own limit and the other follows by the same factor. A 200
    // x 100 picture is scaled by PreviewMaxWidth / 200, which makes it PreviewMaxWidth wide and
    // half that high. A square one counts as tall and uses PreviewMaxHeight.
    const double scale = width > height ? PreviewMaxWidth / width : PreviewMaxHeight / height;
    return {TruncatedPreviewSide(width * scale), TruncatedPreviewSide(height * scale)};
}

QString CreateTemplateViewModel::DefaultTemplateName(const QString& sourceName)
{
    QString name = sourceName;
    // Replaces each ".pdf" in the name, not just the ending, and in lower case only: "Plan.pdf"
    // becomes "Plan-template", while "Plan.PDF" stays as it is.
    name.replace(QStringLiteral(".pdf"), QStringLiteral("-template"), Qt::CaseSensitive);
    return name;
}

bool CreateTemplateViewModel::HasSource() const
{
    // In file mode both parts must be there. While a picked file is still opening, _file is set
    // but _document is null, so the command stays off until the document has been accepted.
    return _isCreateWithFilePicker ? (_file && _document) : static_cast<bool>(_contextDoc);
}

bool CreateTemplateViewModel::CanCreateTemplate() const
{
    // Also the loop condition of DoCreateTemplateAsync, so a source lost during the error prompt
    // ends the retries.
    return _isLoggedIn && !_isUploading && HasSource();
}

// Switches to an open document as the source, dropping a file chosen earlier. The caller's page
// number is clamped, so 12 in a document of 8 pages selects page 8.
SharedTask<void> CreateTemplateViewModel::AddDoc(std::shared_ptr<ContextDoc> contextDoc, int pageNumber)
{
    // Keeps the object alive across the co_await below, even if the dialog lets go of it
    // meanwhile.
    auto self = shared_from_this();
    Guard::IsNotNull(contextDoc, "contextDoc");
    ReleaseDocument();
    _file.reset();
    _contextDoc = std::move(contextDoc);
    SetValue(_isCreateWithFilePicker, false, "IsCreateWithFilePicker");
    SetDocumentName(_contextDoc->DisplayName());
    SetTemplateName(DefaultTemplateName(_documentName));
    SetPageCount(static_cast<int>(_contextDoc->PageCount().Value()));
    // Set directly and not through SetSelectedPageNumber, which could start a preview of its own
    // besides the one below. It must follow SetPageCount, whose result is the upper bound here.
    _selectedPageNumber = std::clamp(pageNumber, 1, _pageCount);
    RaisePropertyChanged("SelectedPageNumber");
    SetShowFilePicker(false);
    UpdateSelectedPaperSize();
    auto previewing = UpdatePreviewPage();
    co_await std::move(previewing);
    // Goes through the UI thread service because the code after a co_await should not assume which
    // thread it resumes on.
    _uiThreadService->Invoke([self] { self->RefreshCreateCommand(); });
}

// Takes the first PDF in the list and ignores the rest; null entries are skipped, and without a
// match nothing changes. The list is taken by value so that the coroutine has its own copy while
// it is suspended.
SharedTask<void> CreateTemplateViewModel::AddDragNDropPdfFiles(QList<std::shared_ptr<IFile>> files)
{
    auto self = shared_from_this();
    for (const auto& file : files) {
        if (file && file->Name().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            auto adding = DoAddFile(file);
            co_await std::move(adding);
            co_return;
        }
    }
}

SharedTask<void> CreateTemplateViewModel::DoAddFile()
{
    auto self = shared_from_this();
    try {
        if (!_filesService)
            co_return;
        auto picking = _filesService->PickFile();
        auto file = co_await std::move(picking);
        // No file means that nothing was picked, and the present source is left untouched.
        if (!file)
            co_return;
        auto adding = DoAddFile(std::move(file));
        co_await std::move(adding);
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Error occurred opening document")).Write();
    }
}

// Opens the file and makes it the source only when it is readable, has pages and needs no
// password. Until that is settled HasSource is false, since the former document is released before
// the opening starts.
SharedTask<void> CreateTemplateViewModel::DoAddFile(std::shared_ptr<IFile> file)
{
    auto self = shared_from_this();
    if (!file)
        co_return;
    try {
        // Written to the field because the setter could draw a preview of the source that is just
        // being replaced.
        _selectedPageNumber = 1;
        RaisePropertyChanged("SelectedPageNumber");
        SetValue(_isCreateWithFilePicker, true, "IsCreateWithFilePicker");
        // Also marks this call as the current one: after the opening, the code compares _file with
        // its own file to learn whether another choice was made in the meantime.
        _file = file;
        ReleaseDocument();
        RefreshCreateCommand();
        if (!_pdfFileService)
            co_return;
        auto opening = _pdfFileService->Open(file, true);
        auto document = co_await std::move(opening);
        // The file was replaced or removed while it was opening. This document has not reached
        // _document, so nobody else would close it; it is disposed of here.
        if (!document || _file != file) {
            if (document)
                document->Dispose();
            co_return;
        }
        QString title;
        // The order decides the message: a document that reports no pages gets the corrupt text
        // even if it is also password protected. An empty title afterwards means that the document
        // is accepted.
        QString message;
        // A document without a page has nothing to make a template of.
        if (document->IsCorrupt() || document->PageCount() == 0) {
            title = QStringLiteral("TemplateCorruptedPdfTitle");
            message = QStringLiteral("TemplateCorruptedPdfMessage");
        } else if (document->IsPasswordProtected()) {
            title = QStringLiteral("TemplatePasswordProtectedPdfTitle");
            message = QStringLiteral("TemplatePasswordProtectedPdfMessage");
        }
        if (!title.isEmpty()) {
            // Closed before the message is shown, so the file is not held open for as long as the
            // user leaves the box up.
            document->Dispose();
            if (_dialogService) {
                auto showing = _dialogService->ShowMessageOkOnly(Localizer::LocalizeByKeyOrDefault(title),
                                                                 Localizer::LocalizeByKeyOrDefault(message));
                co_await std::move(showing);
            }
            co_return;
        }
        _document = std::move(document);
        // Drops the bytes of the former source, so that AddTemplateOnce makes a new thumbnail if
        // the preview below fails to deliver one.
        _thumbnail.clear();
        UpdateSelectedPaperSize();
        SetDocumentName(file->Name());
        SetTemplateName(DefaultTemplateName(file->Name()));
        SetPageCount(static_cast<int>(_document->PageCount()));
        SetShowFilePicker(false);
        auto previewing = UpdatePreviewPage();
        co_await std::move(previewing);
        _uiThreadService->Invoke([self] { self->RefreshCreateCommand(); });
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Error occurred opening document")).Write();
        // Releases only what belongs to this call. If another file was chosen during the opening,
        // _document may already be that file's and must stay.
        if (_file == file)
            ReleaseDocument();
        RefreshCreateCommand();
    }
}

// Returns the dialog to the file picker. Clearing _file is enough to make HasSource false in file
// mode, which disables the create command.
void CreateTemplateViewModel::DoDeleteSelectedFile()
{
    _file.reset();
    _thumbnail.clear();
    // Makes a thumbnail still being drawn outdated, so that it cannot reappear after the preview
    // has been emptied.
    ++_previewGeneration;
    SetPreview(QImage());
    SetShowFilePicker(true);
    RefreshCreateCommand();
}

// Reads the selected page's size from its bounds, so a page from x = 10 to x = 605 is 595 wide.
// With no page, invalid bounds or a failed read the size becomes 0 x 0, so the former page's size
// does not linger.
void CreateTemplateViewModel::UpdateSelectedPaperSize()
{
    std::shared_ptr<Shared::Document::IPage> page;
    try {
        const auto number = static_cast<std::uint32_t>(_selectedPageNumber);
        // Page numbers start at 1, so the last page equals the page count and the test is <=. The
        // selected number is kept at 1 or more, which makes the unsigned cast harmless.
        if (_isCreateWithFilePicker && _document && number <= _document->PageCount())
            page = _document->GetPage(number);
        else if (!_isCreateWithFilePicker && _contextDoc && number <= _contextDoc->PageCount().Value())
            page = _contextDoc->GetPage(number);
    } catch (...) {
        Logger::WithException(std::current_exception()).AsWarning(QStringLiteral("Unable to read the page size")).Write();
    }
    double width = 0;
    double height = 0;
    if (page) {
        const auto bounds = page->Bounds();
        if (bounds.IsValid()) {
            width = bounds.MaxX() - bounds.MinX();
            height = bounds.MaxY() - bounds.MinY();
        }
    }
    _selectedPagePaperSize = PaperSize(Shared::Types::Numerics::UDouble(width), Shared::Types::Numerics::UDouble(height));
    RaisePropertyChanged("SelectedPagePaperSize");
}

// Gives the encoded bytes, which are sent along with the template, and the bitmap decoded from
// them for the preview. Both stay empty when there is no source, no service or no picture; callers
// take that as a page without a thumbnail, not as an error.
SharedTask<CreateTemplateViewModel::MadeThumbnail> CreateTemplateViewModel::CreateThumbnail(int pageNumber)
{
    auto self = shared_from_this();
    MadeThumbnail made;
    const auto width = static_cast<std::uint32_t>(ThumbnailScale * DefaultWidth);
    const auto height = static_cast<std::uint32_t>(ThumbnailScale * DefaultHeight);
    if (!_isCreateWithFilePicker) {
        const auto cache = _contextDoc ? _contextDoc->ThumbCache() : nullptr;
        if (!cache)
            co_return made;
        // An open document supplies the picture from its own cache, and the bitmap is decoded
        // without a target size; the file path below renders the page and decodes to the requested
        // width and height.
        auto getting = cache->GetThumb(static_cast<std::uint32_t>(pageNumber), width, height);
        made.Bytes = co_await std::move(getting);
        if (made.Bytes.isEmpty())
            co_return made;
        auto decoding = Extensions::StreamExtensions::CreateUnsizedBitmapFromStream(ByteStream::FromBytes(made.Bytes));
        made.Bitmap = co_await std::move(decoding);
        co_return made;
    }
    if (!_file || !_thumbnailDumpService)
        co_return made;
    auto rendering = _thumbnailDumpService->CreateThumbnail(_file, static_cast<std::uint32_t>(pageNumber), width, height, {});
    made.Bytes = co_await std::move(rendering);
    if (made.Bytes.isEmpty())
        co_return made;
    auto decoding = Extensions::StreamExtensions::CreateSizedBitmapFromStream(ByteStream::FromBytes(made.Bytes), width, height);
    made.Bitmap = co_await std::move(decoding);
    co_return made;
}

// Draws the selected page for the preview, letting the latest request win. If page 2 starts as
// generation 5 and page 3 as generation 6, a late result for page 2 finds 5 != 6 and is dropped.
SharedTask<void> CreateTemplateViewModel::UpdatePreviewPage()
{
    auto self = shared_from_this();
    const auto generation = ++_previewGeneration;
    try {
        auto making = CreateThumbnail(_selectedPageNumber);
        auto made = co_await std::move(making);
        if (generation != _previewGeneration)
            co_return;
        // Stored after the check, so an outdated picture does not replace the bytes that go out
        // with the template.
        _thumbnail = made.Bytes;
        auto showing = _uiThreadService->InvokeAsync([self, generation, bitmap = made.Bitmap] {
            // Checked a second time because a newer request or a deletion can come between
            // queueing this call and its turn on the UI thread.
            if (generation == self->_previewGeneration)
                self->SetPreview(bitmap);
        });
        co_await std::move(showing);
    } catch (...) {
        Logger::WithException(std::current_exception()).AsError(QStringLiteral("Error occurred creating thumbnail")).Write();
    }
}

void CreateTemplateViewModel::SetPreview(const QImage& bitmap)
{
    _previewImage = bitmap;
    SetValue(_previewPage, TemplatePictures::Publish(bitmap), "PreviewPage");
    // A null bitmap gives the default size, so the layout keeps a page-shaped area while there is
    // no picture.
    const QSize size = bitmap.isNull() ? QSize(DefaultWidth, DefaultHeight) : FitPreview(bitmap.size());
    SetValue(_previewPageHeight, size.height(), "PreviewPageHeight");
    SetValue(_previewPageWidth, size.width(), "PreviewPageWidth");
}

// Makes a single attempt and reports success; exceptions pass to DoCreateTemplateAsync, which
// treats them like false. Without the template service the answer is false as well.
SharedTask<bool> CreateTemplateViewModel::AddTemplateOnce()
{
    auto self = shared_from_this();
    if (!_documentTemplateService)
        co_return false;
    // The thumbnail goes when the view unloads under the confirmation page.
    if (_thumbnail.isEmpty()) {
        auto making = CreateThumbnail(_selectedPageNumber);
        auto made = co_await std::move(making);
        _thumbnail = made.Bytes;
    }
    // Having no thumbnail does not stop the attempt: null is passed on and the template is added
    // without one.
    auto thumbnail = _thumbnail.isEmpty() ? nullptr : ByteStream::FromBytes(_thumbnail);
    // A picked file is passed along with its opened document, while an open document contributes
    // just the chosen page.
    if (_isCreateWithFilePicker) {
        auto adding = _documentTemplateService->AddTemplate(_file, _selectedPageNumber, _templateName,
                                                             _selectedPagePaperSize, _isFlattenAnnotations, _document,
                                                             std::move(thumbnail));
        co_return co_await std::move(adding);
    }
    auto page = _contextDoc->GetPage(static_cast<std::uint32_t>(_selectedPageNumber));
    auto adding = _documentTemplateService->AddTemplate(std::move(page), _selectedPageNumber, _templateName,
                                                         _selectedPagePaperSize, _isFlattenAnnotations,
                                                         std::move(thumbnail));
    co_return co_await std::move(adding);
}

// Repeats the attempt for as long as the user chooses to retry. Each way out leaves IsUploading
// false, otherwise the create command would stay disabled.
SharedTask<void> CreateTemplateViewModel::DoCreateTemplateAsync()
{
    auto self = shared_from_this();
    while (CanCreateTemplate()) {
        // Set before the first suspension, so a second press during the work finds
        // CanCreateTemplate false and does nothing.
        SetIsUploading(true);
        bool created = false;
        try {
            auto adding = AddTemplateOnce();
            created = co_await std::move(adding);
        } catch (...) {
            Logger::WithException(std::current_exception()).AsError(QStringLiteral("Error occurred creating template")).Write();
            // Only noted here, as C++ does not allow co_await inside a catch block; the prompt
            // follows after it.
            created = false;
        }
        if (!created) {
            auto asking = DoErrorPrompt();
            // DoErrorPrompt has already cleared IsUploading, so on a retry the loop condition can
            // hold again. After Cancel the dialog keeps its source and name.
            if (co_await std::move(asking))
                continue;
            co_return;
        }
        if (_isCreateWithFilePicker) {
            SetIsUploading(false);
            // In file mode the dialog simply steps back, without the confirmation page used for an
            // open document.
            _modalService->GoBack();
            co_return;
        }
        if (_templateCreatedSuccessPageFactory) {
            try {
                auto page = _templateCreatedSuccessPageFactory();
                if (page) {
                    // The page is put up before IsUploading is cleared, so the create button does
                    // not come alive between the two steps. With no factory, no page or an
                    // exception the code falls through and clears the flag below.
                    auto showing = _modalService->ShowModal(std::move(page), false);
                    SetIsUploading(false);
                    co_await std::move(showing);
                    co_return;
                }
            } catch (...) {
                Logger::WithException(std::current_exception()).AsError(QStringLiteral("Unable to show the confirmation")).Write();
            }
        }
        SetIsUploading(false);
        co_return;
    }
}

// Answers true for a retry. Without a dialog service nobody can be asked, so the answer is false
// and the loop in DoCreateTemplateAsync ends.
SharedTask<bool> CreateTemplateViewModel::DoErrorPrompt()
{
    auto self = shared_from_this();
    // Cleared before asking, which both ends the busy state behind the question and lets a retry
    // pass CanCreateTemplate.
    SetIsUploading(false);
    if (!_dialogService)
        co_return false;
    auto asking = _dialogService->Show2ButtonConfirmation(Localizer::LocalizeByKeyOrDefault(QStringLiteral("ErrorSavingTemplate")),
                                                          Localizer::LocalizeByKeyOrDefault(QStringLiteral("ErrorSavingTemplateRetry")),
                                                          Localizer::LocalizeByKeyOrDefault(QStringLiteral("Retry")),
                                                          Localizer::LocalizeByKeyOrDefault(QStringLiteral("Cancel")));
    co_return co_await std::move(asking);
}

void CreateTemplateViewModel::DoLogin()
{
    // The dialog closes before the login starts, so the two are not shown on top of each other; it
    // closes even when there is no login service.
    _modalService->Close();
    if (_loginService) {
        auto login = _loginService->Login();
        Shared::Types::Async::FireAndForget(std::move(login), QStringLiteral("Unable to sign in"));
    }
}

void CreateTemplateViewModel::ReleaseDocument()
{
    // The member is emptied before Dispose is called, so a repeated call finds null and the
    // document is not closed twice, even if closing throws.
    if (auto document = std::exchange(_document, nullptr)) {
        try {
            document->Dispose();
        } catch (...) {
            Logger::WithException(std::current_exception()).AsWarning(QStringLiteral("Unable to close the template source")).Write();
        }
    }
}

// Runs when the view leaves its window. A picked file is given up, so HasSource turns false in
// file mode; _contextDoc stays, and AddTemplateOnce can make the cleared thumbnail again from it.
void CreateTemplateViewModel::Dispose()
{
    _file.reset();
    ReleaseDocument();
    _thumbnail.clear();
    RefreshCreateCommand();
}

const Shared::Foundation::Qml::BindingTable<CreateTemplateViewModel>& CreateTemplateViewModel::Bindings()
{
    using VM = CreateTemplateViewModel;
    // Built on the first call and then shared by all instances; the accessors are given the object
    // they work on. Entries without a setter, such as PageCount, are read-only for the markup.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("IsCreateWithFilePicker", &VM::IsCreateWithFilePicker)
            .Property("ShowFilePicker", &VM::ShowFilePicker)
            .Property("SelectedPageNumber", &VM::SelectedPageNumber, &VM::SetSelectedPageNumber)
            .Property("PageCount", &VM::PageCount)
            .Property("SelectedPagePaperSize",
                      [](const VM& vm) {
                          Converters::PaperSizeConverter converter;
                          // Asked on each read, so the text follows the application's present unit
                          // setting.
                          converter.IsMetric = [] { return Converters::PaperSizeConverter::ApplicationIsMetric(); };
                          return converter.Convert(QVariant::fromValue(vm.SelectedPagePaperSize()), {}).toString();
                      })
            .Property("DocumentName", &VM::DocumentName)
            .Property("TemplateName", &VM::TemplateName, &VM::SetTemplateName)
            .Property("TemplateNameLength", &VM::TemplateNameLength)
            .Property("MaxTemplateNameLength", &VM::MaxTemplateNameLength)
            .Property("IsFlattenAnnotations", &VM::IsFlattenAnnotations, &VM::SetIsFlattenAnnotations)
            .Property("PreviewPage", &VM::PreviewPage)
            .Property("PreviewPageWidth", &VM::PreviewPageWidth)
            .Property("PreviewPageHeight", &VM::PreviewPageHeight)
            .Property("IsUploading", &VM::IsUploading)
            .Property("IsLoggedIn", &VM::IsLoggedIn)
            .Command("AddFileCommand", &VM::AddFileCommand)
            .Command("DeleteSelectedFileCommand", &VM::DeleteSelectedFileCommand)
            .Command("CreateTemplateCommand", &VM::CreateTemplateCommand)
            .Command("LoginCommand", &VM::LoginCommand);
    return table;
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
