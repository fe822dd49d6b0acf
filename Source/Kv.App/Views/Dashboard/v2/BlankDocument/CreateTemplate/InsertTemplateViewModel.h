/*
 * Declares the model of an insert-pages dialog: the choices, the values derived from them for the
 * preview, and the commands that open pickers or start the insertion. Setters raise a change by
 * name, and the model listens to its own changes to keep the derived values in step. That works
 * between Initialize and Dispose, so a view has to call them in pairs. Page sizes and targets are
 * exposed to QML as list indexes, while C++ callers use the values.
 */
#pragma once

#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Modal/InsertPageTargetItem.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayCategory.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PickerPages.h"

#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::AppData::Settings {
// These types are only held or passed by shared_ptr here, so declarations are enough.
class AppSettings;
}
namespace Kestrova::Services {
class IDialogService;
class IUIThreadService;
}
namespace Kestrova::Services::CustomTemplate {
class IDocumentTemplateService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Shared::Document {
class IDocument;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

// The insert-pages dialog. Its openers hand it two operations that change
// the document; the dialog only collects the choices, calls one and closes.
// A failure keeps it open with a message.
class InsertTemplateViewModel final : public Shared::Foundation::ViewModelBase2,
                                      public std::enable_shared_from_this<InsertTemplateViewModel>
{
public:
    // The modal service's: its callers make them. pagesToImport: 1-based
    // page numbers of source.
    using DoAddBlankPages = Services::Modal::IModalService::DoAddBlankPages;
    using DoImportTemplatePages = Services::Modal::IModalService::DoImportTemplatePages;

    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using ColorOption = Data::ColorOption;
    using PaperSize = Shared::Document::PaperSize;
    using ColorComponents = Shared::Types::Color::ColorComponents;
    using HolderPtr = std::shared_ptr<OverlayHolder>;
    using CategoryPtr = std::shared_ptr<OverlayCategory>;

    // The bounds apply to typed counts and to the saved default, and CanInsert tests them again.
    static constexpr int MinPageCount = 1;
    static constexpr int MaxPageCount = 1000;
    // Largest width and height the preview of a pattern's picture is fitted into.
    static constexpr double PreviewMaxWidth = 240.0;
    static constexpr double PreviewMaxHeight = 260.0;
    // Inline gives all units that include this header one shared object; each model copies it into
    // _customColor.
    static inline const ColorComponents DefaultCustomColor{0xFF608B8Bu};

    // A missing appSettings, documentTemplateService, modalService,
    // uiThreadService, doImportPage, doAddPage or dialogService throws
    // ArgumentNullException naming it. The saved blank-document defaults
    // are read here and never written.
    InsertTemplateViewModel(std::shared_ptr<ThemeApplicator> themeApplicatorService,
                            std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                            std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> documentTemplateService,
                            std::shared_ptr<Services::Modal::IModalService> modalService,
                            std::shared_ptr<Services::IUIThreadService> uiThreadService, DoImportTemplatePages doImportPage,
                            DoAddBlankPages doAddPage, QList<InsertPageTargetItem> pages, InsertPageTargetItem selectedPage,
                            PickerPages pickers, std::shared_ptr<Services::IDialogService> dialogService);
    ~InsertTemplateViewModel() override;

    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }
    const QList<PaperSize>& PageSizeOptions() const { return _pageSizeOptions; }
    const PaperSize& SelectedPageSize() const { return _selectedPageSize; }
    // A change also refreshes the preview address, through the model's own change handler.
    void SetSelectedPageSize(const PaperSize& value) { SetValue(_selectedPageSize, value, "SelectedPageSize"); }
    int SelectedPageSizeIndex() const;
    // An index outside the list is ignored.
    void SetSelectedPageSizeIndex(int index);
    bool IsLandscape() const { return _isLandscape; }
    void SetIsLandscape(bool value) { SetValue(_isLandscape, value, "IsLandscape"); }
    int PageCount() const { return _pageCount; }
    // Held within 1 to 1,000.
    void SetPageCount(int value);
    // What a number box hands over: truncated; not a number is refused.
    void SetPageCountValue(double value);
    // The targets are fixed at construction; no method adds or removes one.
    const QList<InsertPageTargetItem>& Pages() const { return _pages; }
    // The targets by document, groups in order of first appearance.
    QList<QPair<PageTemplatePicker::GroupKey, QList<InsertPageTargetItem>>> GroupedPages() const;
    // May be an item that is not listed, in which case CanInsert is false.
    const InsertPageTargetItem& SelectedPage() const { return _selectedPage; }
    void SetSelectedPage(const InsertPageTargetItem& value);
    int SelectedPageIndex() const;
    void SetSelectedPageIndex(int index);
    bool IsBeforeAtPage() const { return _isBeforeAtPage; }
    void SetIsBeforeAtPage(bool value) { SetValue(_isBeforeAtPage, value, "IsBeforeAtPage"); }
    // Empty means no colour was chosen; the preview and the insertion then use opaque white.
    const std::optional<ColorOption>& SelectedColorOption() const { return _selectedColorOption; }
    void SetSelectedColorOption(std::optional<ColorOption> value);
    // Set once from the default colour and not changed by any method here.
    ColorComponents CustomColor() const { return _customColor; }
    const QList<CategoryPtr>& BackgroundPatterns() const { return _backgroundPatterns; }
    const HolderPtr& DefaultBackgroundPattern() const { return _defaultBackgroundPattern; }
    const HolderPtr& SelectedBackgroundPattern() const { return _selectedBackgroundPattern; }
    // Null is ignored. A new pattern also sets IsPattern and IsCustomTemplateSelected while the
    // model is initialised.
    void SetSelectedBackgroundPattern(HolderPtr value);
    bool IsCustomTemplateSelected() const { return _isCustomTemplateSelected; }
    // True after the pattern was the last thing changed, false after the colour was.
    bool IsPattern() const { return _isPattern; }
    double PreviewPageWidth() const { return _previewPageWidth; }
    double PreviewPageHeight() const { return _previewPageHeight; }
    bool IsInserting() const { return _isInserting; }
    // The pattern over the page colour, on the chosen page.
    QUrl PreviewPicture() const;

    // Each time the view is loaded, and unloaded.
    void Initialize();
    // Also called by the destructor, so it may run again after an unload.
    void Dispose();

    // A target that is one of the listed pages and a count within bounds.
    bool CanInsert() const;
    // A failed insertion does not come out of the task: it is logged and shown in a message, and
    // the task ends after that message.
    Shared::Types::Async::SharedTask<void> DoInsertTemplate();
    void DoSelectBackgroundColor();
    void DoSelectPageTemplate();

    Shared::Foundation::RelayCommand<void>& SelectBackgroundColorCommand() { return *_selectBackgroundColorCommand; }
    Shared::Foundation::RelayCommand<void>& SelectPageTemplateCommand() { return *_selectPageTemplateCommand; }
    Shared::Foundation::RelayCommand<void>& InsertTemplateCommand() { return *_insertTemplateCommand; }

    static const Shared::Foundation::Qml::BindingTable<InsertTemplateViewModel>& Bindings();

private:
    // Reacts to the model's own change events and raises the names of the properties that depend
    // on them.
    void OnSelfPropertyChanged(const QString& propertyName);
    // Called from Initialize only, so the preview size is that of the pattern selected when the
    // view loads.
    void UpdatePreviewPage();
    // Use this rather than the field, as it also refreshes the insert command.
    void SetIsInserting(bool value);
    void SetIsPattern(bool value) { SetValue(_isPattern, value, "IsPattern"); }
    void SetIsCustomTemplateSelected(bool value) { SetValue(_isCustomTemplateSelected, value, "IsCustomTemplateSelected"); }

    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<Services::CustomTemplate::IDocumentTemplateService> _documentTemplateService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    // The two operations that change the document; the constructor refuses empty ones.
    DoImportTemplatePages _doImportPage;
    DoAddBlankPages _doAddPage;
    // Its factories may be empty, and the select commands then do nothing.
    PickerPages _pickers;
    std::shared_ptr<Services::IDialogService> _dialogService;

    QList<PaperSize> _pageSizeOptions;
    // Holds a default value only until the constructor puts in the saved size or A4.
    PaperSize _selectedPageSize;
    bool _isLandscape = false;
    int _pageCount = 1;
    QList<InsertPageTargetItem> _pages;
    InsertPageTargetItem _selectedPage;
    bool _isBeforeAtPage = false;
    std::optional<ColorOption> _selectedColorOption;
    ColorComponents _customColor;
    QList<CategoryPtr> _backgroundPatterns;
    HolderPtr _defaultBackgroundPattern;
    // Not null once the constructor is done: it falls back to the plain page, and the setter
    // refuses null.
    HolderPtr _selectedBackgroundPattern;
    // Derived from the selected pattern; it decides between importing a template and adding blank
    // pages.
    bool _isCustomTemplateSelected = false;
    bool _isPattern = false;
    // Both sides stay 0 until a picture has been found and measured.
    double _previewPageWidth = 0;
    double _previewPageHeight = 0;
    // True from the start of an insertion until its template has been closed; CanInsert is false
    // meanwhile.
    bool _isInserting = false;

    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _selectBackgroundColorCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _selectPageTemplateCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _insertTemplateCommand;
    // Both are made in Initialize and cut in Dispose. Their handlers hold weak pointers, so
    // neither keeps the model alive.
    Shared::Types::Framework::EventConnection _selfChanged;
    Shared::Types::Framework::EventConnection _serviceChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
