#pragma once

#include "Kv.App/Views/Parts/Document/DocumentEditActions.h"
#include "Kv.App/Views/Parts/Document/DocumentPageActions.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModelFactory.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class IToolbarState;
}
namespace Kestrova::AppData::Window {
class IAppModelWindowRegistrar;
}
namespace Kestrova::DocumentManagement {
class IDiskPdfDocumentEditor;
}
namespace Kestrova::AppData {
class IAppModelFeatureFlags;
class IToolsState;
}
namespace Kestrova::Controls {
class IFreeTextInputFactory;
}
namespace Kestrova::Services {
class IAnalytics;
class ICampaign;
class IFontService;
class IFileSystemService;
class ILegacyModalService;
class ISoundService;
class IDialogService;
class IManagedDialogService;
class IPageRuledLinePatternCache;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Shared::Canvas::Model::UI::Pointer {
class ICanvasPointerState;
}
namespace Kestrova::Shared::Services::Localization {
class ILocalizationService;
}

namespace Kestrova::Services::DocumentEdit {

// The edit commands' settings in the application's settings store.
class AppDocumentEditSettings final : public ::Kestrova::Views::Parts::Document::IDocumentEditSettings
{
public:
    // Throws ArgumentNullException naming a missing argument.
    AppDocumentEditSettings(std::shared_ptr<::Kestrova::AppData::Settings::AppSettings> settings,
                            std::shared_ptr<::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings);

    bool IsCutPdfContentWarningDontShowAgain() const override;
    void SetIsCutPdfContentWarningDontShowAgain(bool value) override;
    bool IsDeletePdfContentWarningDontShowAgain() const override;
    void SetIsDeletePdfContentWarningDontShowAgain(bool value) override;
    QString CurrentAuthor() const override;
    void IncrementUseCountByType(::Kestrova::Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) override;

private:
    std::shared_ptr<::Kestrova::AppData::Settings::AppSettings> _settings;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings> _canvasSettings;
};

// The edit commands' questions as the window's dialogs; keys are localised
// here.
class AppDocumentEditDialogs final : public ::Kestrova::Views::Parts::Document::IDocumentEditDialogs
{
public:
    // Throws ArgumentNullException naming a missing argument.
    AppDocumentEditDialogs(std::shared_ptr<::Kestrova::Services::IDialogService> dialogs,
                           std::shared_ptr<::Kestrova::Services::IManagedDialogService> managedDialogs,
                           std::shared_ptr<::Kestrova::Shared::Services::Localization::ILocalizationService> localisation);

    ::Kestrova::Shared::Types::Async::SharedTask<std::pair<bool, bool>> ConfirmPdfContentChange(QString messageKey) override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> ShowMessageOkOnly(QString titleKey, QString messageKey) override;
    ::Kestrova::Shared::Types::Async::SharedTask<bool> ShowYesNoConfirmation(QString titleKey, QString messageKey) override;

private:
    QString Localise(const QString& key) const;

    std::shared_ptr<::Kestrova::Services::IDialogService> _dialogs;
    std::shared_ptr<::Kestrova::Services::IManagedDialogService> _managedDialogs;
    std::shared_ptr<::Kestrova::Shared::Services::Localization::ILocalizationService> _localisation;
};

// The window's services the document view's edit and page commands work
// over. Optional members say so.
struct DocumentEditWindowServices
{
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<::Kestrova::Views::Parts::Document::IDocumentClipboard> Clipboard;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::Pointer::ICanvasPointerState> Pointer;
    // Optional.
    std::shared_ptr<::Kestrova::Views::Parts::Document::IDocumentEditSettings> Settings;
    std::shared_ptr<::Kestrova::Views::Parts::Document::IDocumentEditDialogs> Dialogs;
    std::shared_ptr<::Kestrova::Views::Parts::Document::IDocumentBanners> Banners;
    std::shared_ptr<::Kestrova::Shared::Services::Localization::ILocalizationService> Localisation;
    std::shared_ptr<::Kestrova::Views::Parts::Document::IDocumentMarkupLibrary> MarkupLibrary;
    std::shared_ptr<::Kestrova::Shared::Canvas::Services::Image::ImageService> Images;
    // The picker of the inserted picture.
    std::shared_ptr<::Kestrova::Services::IFileSystemService> FileSystem;
    // The note and bookmark forms' queue.
    std::shared_ptr<::Kestrova::Services::ILegacyModalService> Modals;
    std::shared_ptr<::Kestrova::Services::ICampaign> Campaign;
    // Optional: plays the selection menu's sound annotations.
    std::shared_ptr<::Kestrova::Services::ISoundService> Sounds;
    // Shows the bookmark menu after a bookmark is added.
    std::shared_ptr<::Kestrova::AppData::Window::IAppModelWindowRegistrar> WindowRegistrar;
    // The text insert: the window's free-text editors, its tools (the text
    // tool's style), the settings keeping the last text box size and the
    // text-box container's font families.
    std::shared_ptr<::Kestrova::Controls::IFreeTextInputFactory> FreeTextInputs;
    std::shared_ptr<::Kestrova::AppData::IToolsState> Tools;
    std::shared_ptr<::Kestrova::AppData::Settings::AppSettings> AppSettings;
    // Optional: the tool bar's editor, opened on the markup library tool
    // the first save to the library adds.
    std::shared_ptr<::Kestrova::AppData::UI::IToolbarState> Toolbar;
    std::function<QString(const QString&)> UsableFontFamily;
    std::function<QString()> DefaultFontFamily;
    // The annotation property editor's fonts, switches and usage events.
    std::shared_ptr<::Kestrova::Services::IFontService> Fonts;
    std::shared_ptr<::Kestrova::AppData::IAppModelFeatureFlags> FeatureFlags;
    std::shared_ptr<::Kestrova::Services::IAnalytics> Analytics;
    // The page editor of the document model showing an open document; null
    // when its model offers none. Given, the page menu's edits go through
    // it (its checks, count and reports); else straight to the document.
    std::function<std::shared_ptr<::Kestrova::DocumentManagement::IDiskPdfDocumentEditor>(
        const std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView>&)>
        DiskEditorOf;
    // Optional: tells the window a pasted markup's tool cannot act here.
    std::function<void(::Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType)> SetUnavailableToolUsed;
    // Optional: moves the window's view to a page (1-based), as after a page
    // is added.
    std::function<void(std::uint32_t)> FocusOnPageNumber;
    // Optional: matches a page's ruled lines to an overlay, so an added page
    // is ruled as its neighbour.
    std::shared_ptr<::Kestrova::Services::IPageRuledLinePatternCache> RuledLinePatterns;
    // Optional: hides the window's open flyouts before a page edit asks anything.
    std::function<void()> HideFlyout;

    // Throws ArgumentNullException naming the first missing member.
    void Validate() const;
};

// Makes one open document's edit and page commands over its window's
// services; one per window.
class DocumentEditActionsFactory final
{
public:
    using ContextDocPtr = std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView>;

    // Throws ArgumentNullException naming the first missing service.
    explicit DocumentEditActionsFactory(DocumentEditWindowServices services);

    // Throw ArgumentNullException ("ContextDoc") for no document.
    std::shared_ptr<::Kestrova::Views::Parts::Document::DocumentEditActions> CreateEditActions(ContextDocPtr contextDoc) const;
    std::shared_ptr<::Kestrova::Views::Parts::Document::DocumentPageActions> CreatePageActions(ContextDocPtr contextDoc) const;
    // Puts both into a document view model's services.
    void AddTo(::Kestrova::Views::Parts::Document::DocumentViewModelServices& services, ContextDocPtr contextDoc) const;

    // AddTo for the workspace's document view model factory.
    ::Kestrova::Views::Parts::Document::PerDocumentServices PerDocument() const;

    const DocumentEditWindowServices& Services() const { return _services; }

private:
    DocumentEditWindowServices _services;
};

// Registers per window, over the services AppContainer and the window's
// tool services register (the process's ClipboardService among them): the
// document clipboard (IDocumentClipboard), the edit settings and dialogs
// (IDocumentEditSettings, IDocumentEditDialogs) and the factory of every
// document's edit and page commands (DocumentEditActionsFactory).
void RegisterDocumentEditServices(::Kestrova::Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Services::DocumentEdit
