/*
 * Holds the state behind the link panel and the commands its view calls. The setters report
 * changes through SetValue, and the panel listens to those reports itself to keep the page text
 * and the save button right. Whether _link is set decides the mode for the panel's whole life, and
 * with it which save runs. The panel must be owned by a shared_ptr, because picks and saves take a
 * reference to it that lasts until they finish.
 */
#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class ActiveScreenState;
class IDocumentHostDisplay;
class SelectionState;
} // namespace Kestrova::AppData::UI
namespace Kestrova::Services::Modal {
class IModalContent;
class IModalService;
} // namespace Kestrova::Services::Modal
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Document {
class IPage;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentLink;
}

namespace Kestrova::Controls::HyperLinks {

// What a link does: open a web address, go to a page, or go to an area of
// a page. Create mode makes a new link over an area of a page; edit mode
// changes an existing link's target. A page or area target is picked on
// the page itself (the canvas's page or area selection mode); the panel
// then saves by itself. UI thread only; the editor runs on the pool.
class HyperLinkPanelViewModel final : public Shared::Foundation::NotifyBase2,
                                      public std::enable_shared_from_this<HyperLinkPanelViewModel>
{
public:
    using BorderStyle = Shared::Document::Enumerations::LinkAnnotationBorderStyle;
    using BorderThickness = Shared::Canvas::Tools::Model::LinkBorderThickness;
    using HighLight = Shared::Document::Enumerations::LinkHighLight;
    using LinkType = Shared::Document::Enumerations::LinkType;
    using Editor = std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>;
    // The panel in its modal, for showing it again after a pick was left.
    using ModalViewFactory =
        std::function<std::shared_ptr<Services::Modal::IModalContent>(std::shared_ptr<HyperLinkPanelViewModel>)>;

    // Alpha first, then red, green and blue: FF is opaque, DA is 218 and F3 is 243, a pale
    // blue-green.
    static constexpr std::uint32_t DefaultColor = 0xFFDAF3F3u;

    // Within this class the name Services means this struct, so the modal service's type below is
    // spelled out from Kestrova. The constructors check every pointer in it.
    struct Services
    {
        std::shared_ptr<Kestrova::Services::Modal::IModalService> ModalService;
        std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
        std::shared_ptr<AppData::UI::SelectionState> SelectionState;
        std::shared_ptr<AppData::Settings::AppSettings> AppSettings;
        std::shared_ptr<AppData::UI::IDocumentHostDisplay> Display;
        std::shared_ptr<AppData::UI::ActiveScreenState> Screen;
    };

    // Create mode. Fails naming "modalService", "canvasModelUI",
    // "selectionState", "appSettings", "display" or "screen".
    HyperLinkPanelViewModel(Services services, std::shared_ptr<Shared::Document::IPage> page,
                            Shared::Types::Geometry::Rectangle2D bound, Editor editor);
    // Edit mode.
    HyperLinkPanelViewModel(Services services, std::shared_ptr<Shared::Document::Annotations::IDocumentLink> link,
                            Editor editor);
    ~HyperLinkPanelViewModel() override;

    // Connects the handlers and, in edit mode, loads the link's target. The constructors call it
    // already; calling it again replaces the connections and reloads the target from the link.
    void Activate();
    // Stops both handlers: the save button no longer follows the input, and the end of a pick no
    // longer saves.
    void Deactivate();

    bool IsEditMode() const { return _link != nullptr; }
    const QString& SelectedLinkType() const { return _selectedLinkType; }
    // Takes one of the texts from LinkTypes(); with another text there is no type, and a save
    // returns without doing anything.
    void SetSelectedLinkType(const QString& value) { SetValue(_selectedLinkType, value, "SelectedLinkType"); }
    static QStringList LinkTypes();
    const QString& WebAddress() const { return _webAddress; }
    void SetWebAddress(const QString& value) { SetValue(_webAddress, value, "WebAddress"); }
    int SelectedPage() const { return _selectedPage; }
    // Takes any number without a range check. ValidatePageNumber judges it later, so page 99 of a
    // 10-page document can be held here while the save button is off.
    void SetSelectedPage(int value) { SetValue(_selectedPage, value, "SelectedPage"); }
    const QString& NumberBoxInput() const { return _numberBoxInput; }
    // Text that reads as a number also moves SelectedPage; empty text leaves the page alone.
    void SetNumberBoxInput(const QString& value) { SetValue(_numberBoxInput, value, "NumberBoxInput"); }
    Shared::Types::Color::ColorComponents SelectedColor() const { return _selectedColor; }
    void SetSelectedColor(Shared::Types::Color::ColorComponents value) { SetValue(_selectedColor, value, "SelectedColor"); }
    BorderStyle SelectedBorderStyle() const { return _selectedBorderStyle; }
    void SetSelectedBorderStyle(BorderStyle value) { SetValue(_selectedBorderStyle, value, "SelectedBorderStyle"); }
    BorderThickness SelectedBorderThickness() const { return _selectedBorderThickness; }
    void SetSelectedBorderThickness(BorderThickness value)
    {
        SetValue(_selectedBorderThickness, value, "SelectedBorderThickness");
    }
    HighLight SelectedHighLightMode() const { return _selectedHighLightMode; }
    void SetSelectedHighLightMode(HighLight value) { SetValue(_selectedHighLightMode, value, "SelectedHighLightMode"); }
    const QString& SaveButtonText() const { return _saveButtonText; }
    bool IsApperanceSectionVisible() const { return _isApperanceSectionVisible; }
    bool IsApperanceStyleSectionVisible() const { return _isApperanceStyleSectionVisible; }
    // The last save's failure, shown in the panel; empty when none.
    const QString& ErrorMessage() const { return _errorMessage; }
    int PageCount() const;
    const std::shared_ptr<AppData::UI::IDocumentHostDisplay>& ParentDisplay() const { return _display; }

    static bool ValidateWebAddress(const QString& address);
    // Looks at both the typed text and the page number, since the text can be unreadable while the
    // page still holds its last good value.
    bool ValidatePageNumber() const;
    // The address to store for the chosen type.
    QString AddHttpProtocol(const QString& address) const;

    // The two saves need the panel to be owned by a shared_ptr and return a task. Failures inside
    // the edit are logged and shown through ErrorMessage.
    Shared::Types::Async::SharedTask<void> DoCreateLink();
    Shared::Types::Async::SharedTask<void> DoUpdateLink();
    // Also the last step but one of a successful save. It leaves the panel disconnected, so using
    // it again takes another Activate.
    void DoClose();
    // Returns once the canvas is in its picking mode. The result arrives later, through the change
    // of mode back to None.
    void DoSelectPage();
    void DoSelectArea();
    void DoIncrementPage();
    void DoDecrementPage();

    // Applies to all panels. Without a factory, a new link's panel does not come back after a pick
    // that was left without a target.
    static void SetModalViewFactory(ModalViewFactory factory);

    // Set up in the constructor, unlike the commands below. All of them capture this, so a panel
    // must not be copied or moved.
    Shared::Foundation::DelegateCommand<> CommandSave;
    Shared::Foundation::DelegateCommand<> CommandClose{[this] { DoClose(); }};
    Shared::Foundation::DelegateCommand<> CommandSelectPage{[this] { DoSelectPage(); }};
    Shared::Foundation::DelegateCommand<> CommandSelectArea{[this] { DoSelectArea(); }};
    Shared::Foundation::DelegateCommand<> CommandIncrementPage{[this] { DoIncrementPage(); }};
    Shared::Foundation::DelegateCommand<> CommandDecrementPage{[this] { DoDecrementPage(); }};
    Shared::Foundation::DelegateCommand<> CommandCollapsedApperanceSection{[this] {
        SetValue(_isApperanceStyleSectionVisible, !_isApperanceStyleSectionVisible, "IsApperanceStyleSectionVisible");
    }};

    // Raised at the end of DoClose, after a save as well as after a plain close.
    Shared::Types::Framework::Event<> OnClose;
    // Raised after a successful edit of an existing link, before OnClose; creating a link does not
    // raise it.
    Shared::Types::Framework::Event<> OnElementUpdated;

    static const Shared::Foundation::Qml::BindingTable<HyperLinkPanelViewModel>& Bindings();

private:
    HyperLinkPanelViewModel(Services services, Editor editor);
    std::optional<LinkType> ChosenLinkType() const;
    void RefreshSaveButton();
    void OnOwnPropertyChanged(const QString& name);
    void OnCanvasPropertyChanged(const QString& name);
    void Save();
    void ClearSelectionState();
    void SetErrorMessage(const QString& value) { SetValue(_errorMessage, value, "ErrorMessage"); }
    // The coroutines are static and take the panel as a shared_ptr, which their frames hold until
    // they finish.
    static Shared::Types::Async::SharedTask<void> CreateLink(std::shared_ptr<HyperLinkPanelViewModel> self);
    static Shared::Types::Async::SharedTask<void> UpdateLink(std::shared_ptr<HyperLinkPanelViewModel> self);
    static Shared::Types::Async::SharedTask<void> OnEditModeChanged(std::shared_ptr<HyperLinkPanelViewModel> self);

    Services _services;
    // May be null; the saves then do nothing.
    Editor _editor;
    // Set in edit mode, where _page stays null. In create mode it is null, and _page and _bounds
    // say where the new link goes.
    std::shared_ptr<Shared::Document::Annotations::IDocumentLink> _link;
    std::shared_ptr<Shared::Document::IPage> _page;
    Shared::Types::Geometry::Rectangle2D _bounds;
    std::shared_ptr<AppData::UI::IDocumentHostDisplay> _display;
    QString _selectedLinkType;
    QString _webAddress;
    int _selectedPage = 1;
    // Matches _selectedPage from the start, so the box and the number agree before the first
    // change is reported.
    QString _numberBoxInput = QStringLiteral("1");
    Shared::Types::Color::ColorComponents _selectedColor{DefaultColor};
    BorderStyle _selectedBorderStyle = BorderStyle::Solid;
    BorderThickness _selectedBorderThickness = BorderThickness::Thin;
    HighLight _selectedHighLightMode = HighLight::Invert;
    QString _saveButtonText;
    bool _isApperanceSectionVisible = true;
    bool _isApperanceStyleSectionVisible = true;
    QString _errorMessage;
    // A plain bool is enough because it is read and written on the UI thread, not by the
    // background edit.
    bool _isSaving = false;
    // Declared after the state the handlers use, so the connections are destroyed before it.
    Shared::Types::Framework::EventConnection _ownChanged;
    Shared::Types::Framework::EventConnection _canvasChanged;
    // Held while a pick on the page runs: a new link's modal closes for the
    // pick, and nothing else holds the panel that makes the link after it.
    std::shared_ptr<HyperLinkPanelViewModel> _pickHold;
};

} // namespace Kestrova::Controls::HyperLinks
