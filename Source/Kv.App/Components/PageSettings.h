#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QObject>
#include <QVariantList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Components {

// The page layout choices of the page settings popup.
class PageLayoutChoices final
{
public:
    using DocLayoutMode = Shared::Document::Enumerations::DocLayoutMode;
    using PageFitMode = Shared::Document::Enumerations::PageFitMode;

    enum class Pages { Single = 1, Double = 2, Cover = 3 };

    // The chosen page kind, keeping whether it scrolls; none while the
    // layout is undefined (or not a layout), so the choice is ignored.
    static std::optional<DocLayoutMode> Choose(DocLayoutMode current, Pages pages);
    // The continuous switch: the paged and continuous forms of one kind map
    // to each other; anything else stays.
    static DocLayoutMode WithContinuous(DocLayoutMode current, bool continuous);
    // The radio button a layout checks and whether the switch is on; none
    // for an undefined layout, which leaves both as they are.
    static std::optional<Pages> CheckedPages(DocLayoutMode layout);
    static std::optional<bool> IsContinuousOn(DocLayoutMode layout);
    // The fit radio button checked for a fit; none for Zoom, FitAll or a
    // value that is not a fit.
    static std::optional<PageFitMode> CheckedFit(PageFitMode fit);
};

// The page backgrounds the chooser offers.
class PageBackgrounds final
{
public:
    using PageOverlayMode = Shared::Document::Enumerations::PageOverlayMode;
    static constexpr int MemberCount = 23;

    static bool IsSupported(int value);
    static bool IsSupported(PageOverlayMode mode) { return IsSupported(static_cast<int>(mode)); }
    // In enumeration order.
    static const std::vector<PageOverlayMode>& Available();
};

// The page settings popup behind its markup: layout, fit, continuous and
// inverted colours of the active document, reset to and saving of the
// user's defaults. The defaults and the inverted-colour setting come from
// the settings store and follow it, so every window's popup agrees.
class ConfigurePageSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int documentLayout READ DocumentLayoutValue WRITE SetDocumentLayoutValue NOTIFY documentLayoutChanged)
    Q_PROPERTY(int defaultDocumentLayout READ DefaultDocumentLayoutValue NOTIFY defaultsChanged)
    Q_PROPERTY(int pageFitMode READ PageFitModeValue WRITE SetPageFitModeValue NOTIFY pageFitModeChanged)
    Q_PROPERTY(int defaultPageFitMode READ DefaultPageFitModeValue NOTIFY defaultsChanged)
    Q_PROPERTY(bool invertMode READ InvertMode WRITE SetInvertMode NOTIFY invertModeChanged)
    Q_PROPERTY(bool isZoomLocked READ IsZoomLocked WRITE SetIsZoomLocked NOTIFY isZoomLockedChanged)
    Q_PROPERTY(bool isPopupOpen READ IsPopupOpen WRITE SetIsPopupOpen NOTIFY isPopupOpenChanged)
    // What the popup's controls show: 0 none, else PageLayoutChoices::Pages.
    Q_PROPERTY(int checkedPages READ CheckedPages NOTIFY checksChanged)
    Q_PROPERTY(bool isContinuousOn READ IsContinuousOn NOTIFY checksChanged)
    // -1 none, else the PageFitMode value.
    Q_PROPERTY(int checkedFit READ CheckedFit NOTIFY checksChanged)

public:
    using DocLayoutMode = Shared::Document::Enumerations::DocLayoutMode;
    using PageFitMode = Shared::Document::Enumerations::PageFitMode;

    // Takes the application's settings store when there is one. Without a
    // store the defaults are the built-in ones and nothing is kept.
    explicit ConfigurePageSettings(QObject* parent = nullptr);
    ~ConfigurePageSettings() override;

    void SetSettings(std::shared_ptr<AppData::Settings::AppSettings> settings);

    DocLayoutMode DocumentLayout() const { return _layout; }
    void SetDocumentLayout(DocLayoutMode value);
    DocLayoutMode DefaultDocumentLayout() const { return _defaultLayout; }
    PageFitMode GetPageFitMode() const { return _fit; }
    void SetPageFitMode(PageFitMode value);
    PageFitMode DefaultPageFitMode() const { return _defaultFit; }
    bool InvertMode() const { return _invertMode; }
    void SetInvertMode(bool value);
    bool IsZoomLocked() const { return _isZoomLocked; }
    void SetIsZoomLocked(bool value);
    bool IsPopupOpen() const { return _isPopupOpen; }
    void SetIsPopupOpen(bool value);

    int DocumentLayoutValue() const { return static_cast<int>(_layout); }
    void SetDocumentLayoutValue(int value);
    int DefaultDocumentLayoutValue() const { return static_cast<int>(_defaultLayout); }
    int PageFitModeValue() const { return static_cast<int>(_fit); }
    void SetPageFitModeValue(int value) { SetPageFitMode(static_cast<PageFitMode>(value)); }
    int DefaultPageFitModeValue() const { return static_cast<int>(_defaultFit); }
    int CheckedPages() const { return _checkedPages; }
    bool IsContinuousOn() const { return _continuousOn; }
    int CheckedFit() const { return _checkedFit; }

    Q_INVOKABLE void openPageSettingsPopup();
    Q_INVOKABLE void setLayoutSinglePage() { Choose(PageLayoutChoices::Pages::Single); }
    Q_INVOKABLE void setLayoutDoublePage() { Choose(PageLayoutChoices::Pages::Double); }
    Q_INVOKABLE void setLayoutCoverPage() { Choose(PageLayoutChoices::Pages::Cover); }
    Q_INVOKABLE void zoomToPage() { ChooseFit(PageFitMode::FitPage); }
    Q_INVOKABLE void zoomToWidth() { ChooseFit(PageFitMode::FitWidth); }
    Q_INVOKABLE void zoomToHeight() { ChooseFit(PageFitMode::FitHeight); }
    // The switch's toggled handler with its new state.
    Q_INVOKABLE void toggleContinuousMode(bool on);
    // The invert switch's toggled handler: only a user's toggle writes the
    // setting, so the setting's own change never writes back.
    Q_INVOKABLE void invertModeToggled(bool on);
    Q_INVOKABLE void reset();
    Q_INVOKABLE void saveAsDefault();

Q_SIGNALS:
    void interacted();
    void documentLayoutChanged();
    void pageFitModeChanged();
    void invertModeChanged();
    void isZoomLockedChanged();
    void isPopupOpenChanged();
    void defaultsChanged();
    void checksChanged();

private:
    void Choose(PageLayoutChoices::Pages pages);
    void ChooseFit(PageFitMode fit);
    void SynchroniseInvertMode();
    void ApplyLayoutChecks();
    void ApplyFitChecks();

    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
    DocLayoutMode _layout = DocLayoutMode::SingleContinuous;
    DocLayoutMode _defaultLayout = DocLayoutMode::SingleContinuous;
    PageFitMode _fit = PageFitMode::FitPage;
    PageFitMode _defaultFit = PageFitMode::FitPage;
    bool _invertMode = false;
    bool _isZoomLocked = false;
    bool _isPopupOpen = false;
    int _checkedPages = 0;
    bool _continuousOn = false;
    int _checkedFit = -1;
};

// The page background chooser behind its markup.
class ChoosePageBackground : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int selectedPageBackground READ Selected WRITE SetSelected NOTIFY selectedPageBackgroundChanged)
    Q_PROPERTY(bool isPopupOpen READ IsPopupOpen WRITE SetIsPopupOpen NOTIFY isPopupOpenChanged)
    Q_PROPERTY(QVariantList availablePageBackgrounds READ AvailableValues CONSTANT)

public:
    explicit ChoosePageBackground(QObject* parent = nullptr) : QObject(parent) {}

    int Selected() const { return _selected; }
    // Writes only a different value.
    void SetSelected(int value);
    bool IsPopupOpen() const { return _isPopupOpen; }
    void SetIsPopupOpen(bool value);
    QVariantList AvailableValues() const;

    Q_INVOKABLE void togglePopup();
    Q_INVOKABLE bool isSupported(int value) const { return PageBackgrounds::IsSupported(value); }
    // The background's localised name; empty for a value that is none.
    Q_INVOKABLE QString backgroundName(int value) const;

Q_SIGNALS:
    void interacted();
    void selectedPageBackgroundChanged();
    void isPopupOpenChanged();

private:
    int _selected = 0;
    bool _isPopupOpen = false;
};

} // namespace Kestrova::Components
