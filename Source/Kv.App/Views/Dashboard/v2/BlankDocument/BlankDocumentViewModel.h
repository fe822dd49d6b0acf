/*
 * Backs the dialog that makes a new blank document, with its state read and changed by markup
 * through a table of named bindings. Callers obtain the object from Create, passing one Services
 * bundle, and can wait on Initialization() before relying on the saved defaults. The setters
 * written out here store through SetValue under the property's name, and OnSelfPropertyChanged
 * receives such names, so a name links a stored value to its listeners. Work is started through
 * four commands, while IsCreating and LockSelectedTemplate decide what CanCreate and
 * CanSelectPageTemplate answer.
 */
#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayCategory.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PickerPages.h"

#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace Kestrova::AppData::Settings {
// Plain declarations are enough for these types because the header holds them through shared_ptr.
// Code that calls into one of them has to include its full header.
class AppSettings;
}
namespace Kestrova::AppData::UI {
class ActiveScreenState;
}
namespace Kestrova::Services {
class IAnalytics;
class ICampaign;
class IDialogService;
class IDocumentHostService;
class IDocumentsController;
class IUIThreadService;
class IWorkspaceService;
}
namespace Kestrova::Services::CustomTemplate {
class IDocumentTemplateService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

// The sizes as the paper lists show them ("A4 - 210 x 297 mm").
QStringList PaperSizeNames(const QList<Shared::Document::PaperSize>& sizes);

// The blank-document dialog: title, page count, paper, orientation, page
// template and colour, remembered as the next defaults on request, and the
// new document made and shown as the window's tab.
class BlankDocumentViewModel final : public Shared::Foundation::ViewModelBase2,
                                     public std::enable_shared_from_this<BlankDocumentViewModel>
{
    // Cannot be named outside the class, which steers callers to Create while the constructor
    // stays public enough for std::make_shared. The route matters because shared_from_this works
    // only once a shared_ptr owns the object.
    struct PrivateToken
    {
    };

public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    using ColorOption = Data::ColorOption;
    using PaperSize = Shared::Document::PaperSize;
    using ColorComponents = Shared::Types::Color::ColorComponents;
    using HolderPtr = std::shared_ptr<OverlayHolder>;
    using CategoryPtr = std::shared_ptr<OverlayCategory>;

    static constexpr int MinPageCount = 1;
    static constexpr int MaxPageCount = 1000;
    // Both limits are doubles so that a scale taken against them keeps its fraction: 240.0 / 595
    // is about 0.403, where integer division would give 0.
    static constexpr double PreviewMaxWidth = 240.0;
    static constexpr double PreviewMaxHeight = 260.0;
    // Being inline lets the value be defined in the header while all translation units share a
    // single object.
    static inline const ColorComponents DefaultCustomColor{0xFF608B8Bu};

    // Passed by value and kept whole in _s, so a new dependency means a new field here rather than
    // another constructor parameter. PickerPages is held by value, which is why its header is
    // included and not merely declared.
    struct Services
    {
        // The leading :: is needed in these fields: inside this class the bare name Services means
        // this struct, so Services::IDocumentHostService would be looked up in it and fail to
        // compile.
        std::shared_ptr<::Kestrova::Services::IDocumentHostService> DocumentHostService;
        std::shared_ptr<::Kestrova::Services::IDocumentsController> DocumentController;
        std::shared_ptr<::Kestrova::Services::IWorkspaceService> ParentWindowService;
        std::shared_ptr<ThemeApplicator> ThemeApplicatorService;
        std::shared_ptr<::Kestrova::Services::CustomTemplate::IDocumentTemplateService> DocumentTemplateService;
        std::shared_ptr<::Kestrova::Services::Modal::IModalService> ModalService;
        std::shared_ptr<::Kestrova::Services::IUIThreadService> UIThreadService;
        std::shared_ptr<::Kestrova::Services::IAnalytics> Analytics;
        std::shared_ptr<::Kestrova::Services::ICampaign> Campaign;
        std::shared_ptr<AppData::Settings::AppSettings> AppSettings;
        std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> CanvasSettings;
        std::shared_ptr<AppData::UI::ActiveScreenState> Screen;
        std::shared_ptr<::Kestrova::Services::IDialogService> Dialogs;
        PickerPages Pickers;
    };

    // Every service is required (ArgumentNullException naming it); the
    // pickers may be missing, their commands then do nothing. The saved
    // defaults are read once the template service has started.
    static std::shared_ptr<BlankDocumentViewModel> Create(Services services);
    BlankDocumentViewModel(PrivateToken, Services services);
    ~BlankDocumentViewModel() override;

    // BlankDocumentView registers its item with this service so that the dialog is themed; it
    // tests the pointer first.
    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _s.ThemeApplicatorService; }

    const QString& Title() const { return _title; }
    // The string is what listeners compare and what markup binds to. The compiler cannot check it,
    // so renaming a property means changing the text here, in the binding table and in the
    // handlers together.
    void SetTitle(const QString& value) { SetValue(_title, value, "Title"); }
    int PageCount() const { return _pageCount; }
    // Held within 1 to 1,000.
    void SetPageCount(int value);
    const QList<PaperSize>& PageSizeOptions() const { return _pageSizeOptions; }
    // Always in portrait form.
    const PaperSize& SelectedPageSize() const { return _selectedPageSize; }
    // Stores the size as given, without turning it. Pass the portrait form and express the
    // direction through IsLandscape, otherwise the two would disagree about which side is the long
    // one.
    void SetSelectedPageSize(const PaperSize& value) { SetValue(_selectedPageSize, value, "SelectedPageSize"); }
    int SelectedPageSizeIndex() const;
    void SetSelectedPageSizeIndex(int index);
    bool IsLandscape() const { return _isLandscape; }
    void SetIsLandscape(bool value) { SetValue(_isLandscape, value, "IsLandscape"); }

    const QList<CategoryPtr>& BackgroundPatterns() const { return _backgroundPatterns; }
    const HolderPtr& DefaultBackgroundPattern() const { return _defaultBackgroundPattern; }
    const HolderPtr& SelectedBackgroundPattern() const { return _selectedBackgroundPattern; }
    void SetSelectedBackgroundPattern(HolderPtr value);
    // Has no public setter: the flag is changed from inside the class through
    // SetIsCustomTemplateSelected, so outside code can follow it but not contradict the selected
    // pattern.
    bool IsCustomTemplateSelected() const { return _isCustomTemplateSelected; }
    // May be empty, so test it before dereferencing.
    const std::optional<ColorOption>& SelectedColorOption() const { return _selectedColorOption; }
    void SetSelectedColorOption(std::optional<ColorOption> value);
    ColorComponents CustomColor() const { return _customColor; }
    void SetCustomColor(ColorComponents value) { SetValue(_customColor, value, "CustomColor"); }
    bool IsPattern() const { return _isPattern; }
    void SetIsPattern(bool value) { SetValue(_isPattern, value, "IsPattern"); }
    int PreviewPageCustomWidth() const { return _previewPageCustomWidth; }
    int PreviewPageCustomHeight() const { return _previewPageCustomHeight; }
    bool IsCreating() const { return _isCreating; }
    bool LockSelectedTemplate() const { return _lockSelectedTemplate; }
    void SetLockSelectedTemplate(bool value);
    // What the preview page shows: the pattern drawn over the page colour
    // as the new pages get them.
    QUrl PreviewPicture() const;
    // The page colour a new document gets.
    ColorComponents PageColor() const;

    // The title the new file gets: trimmed, path separators and control
    // characters replaced, "New Document" for an empty one.
    static QString FileTitle(const QString& title);

    // Completes when the saved defaults have been applied.
    Shared::Types::Async::SharedTask<void> Initialization() const { return _initialization; }

    // Turns false as soon as _isCreating is set. SetIsCreating is private, so outside code cannot
    // lift the block while a document is being made.
    bool CanCreate() const { return !_isCreating; }
    bool CanSelectPageTemplate() const { return !_lockSelectedTemplate; }
    // Returns the task so that a direct caller can wait for the end of the work; the command
    // wrapping is RelayCommand<void> and gives nothing back to wait on.
    Shared::Types::Async::SharedTask<void> DoCreate();
    void DoSaveDefaults();
    void DoSelectBackgroundColor();
    void DoSelectPageTemplate();
    void SyncPreviewPageImageSize();

    // The four command accessors dereference their pointers without a test, so the commands must
    // exist before anything asks for one.
    Shared::Foundation::RelayCommand<void>& CommandCreate() { return *_commandCreate; }
    Shared::Foundation::RelayCommand<void>& CommandSaveDefaults() { return *_commandSaveDefaults; }
    Shared::Foundation::RelayCommand<void>& SelectBackgroundColorCommand() { return *_selectBackgroundColorCommand; }
    Shared::Foundation::RelayCommand<void>& SelectPageTemplateCommand() { return *_selectPageTemplateCommand; }

    // Static, since the table describes the class and not one dialog; the object to read or change
    // is supplied when a binding is used.
    static const Shared::Foundation::Qml::BindingTable<BlankDocumentViewModel>& Bindings();

private:
    Shared::Types::Async::SharedTask<void> Initialize();
    HolderPtr StandardHolderFor(int overlayMode) const;
    void OnSelfPropertyChanged(const QString& propertyName);
    void OnDocumentTemplateServicePropertyChanged(const QString& propertyName);
    void SetIsCreating(bool value);
    void SetIsCustomTemplateSelected(bool value) { SetValue(_isCustomTemplateSelected, value, "IsCustomTemplateSelected"); }

    Services _s;
    QString _title;
    // Starts at MinPageCount, so the value is within the permitted range even before a default has
    // been applied.
    int _pageCount = 1;
    QList<PaperSize> _pageSizeOptions;
    PaperSize _selectedPageSize;
    bool _isLandscape = false;
    QList<CategoryPtr> _backgroundPatterns;
    HolderPtr _defaultBackgroundPattern;
    HolderPtr _selectedBackgroundPattern;
    bool _isCustomTemplateSelected = false;
    std::optional<ColorOption> _selectedColorOption;
    ColorComponents _customColor;
    bool _isPattern = false;
    int _previewPageCustomWidth = 0;
    int _previewPageCustomHeight = 0;
    bool _isCreating = false;
    bool _lockSelectedTemplate = false;

    // Kept as a member so that Initialization() can hand the same run to several waiters,
    // including those that ask after it has finished.
    Shared::Types::Async::SharedTask<void> _initialization;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _commandCreate;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _commandSaveDefaults;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _selectBackgroundColorCommand;
    std::unique_ptr<Shared::Foundation::RelayCommand<void>> _selectPageTemplateCommand;
    // Declared after the state and the commands on purpose to be kept last: members are destroyed
    // in reverse order, so both connections go before the fields that a handler could still read.
    Shared::Types::Framework::EventConnection _selfChanged;
    Shared::Types::Framework::EventConnection _serviceChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
