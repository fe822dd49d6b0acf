/*
 * Keeps a document and its tool controls in step, in both directions. SetDocument hands the
 * document to the zoom controls, subscribes to its changes and copies its values into the
 * controls; after that, SynchroniseDocumentSettings carries document changes to the controls, and
 * the three slots carry user changes back. Each control is optional and checked for null before
 * use. Values cross as named properties, with enumerations passed as int.
 */
#include "Kv.App/Components/DocumentUtilitiesBinding.h"

#include "Kv.App/Components/DocumentZoomable.h"
#include "Kv.App/Components/PageSettings.h"
#include "Kv.App/Components/ZoomControls.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"

#include <QCoreApplication>

namespace Kestrova::Components {

DocumentUtilitiesBinding::DocumentUtilitiesBinding(Parts parts, std::shared_ptr<AppData::Settings::AppSettings> settings,
                                                   QObject* parent)
    : QObject(parent)
    , _zoom(parts.Zoom)
    , _annotationsToggle(parts.AnnotationsToggle)
    , _pageSettings(parts.PageSettings)
    , _pageBackground(parts.PageBackground)
{
    // Signals are named as text and looked up at run time, so a renamed signal shows up as a
    // warning when this runs and not as a compile error.
    if (_annotationsToggle)
        connect(_annotationsToggle, SIGNAL(interacted()), this, SLOT(OnAnnotationsToggled()));
    if (_pageSettings) {
        if (auto* logic = _pageSettings->property("logic").value<ConfigurePageSettings*>())
            logic->SetSettings(std::move(settings));
        for (const char* changed : {SIGNAL(documentLayoutChanged()), SIGNAL(pageFitModeChanged()), SIGNAL(invertModeChanged())})
            connect(_pageSettings, changed, this, SLOT(OnPageSettingsChanged()));
    }
    if (_pageBackground)
        connect(_pageBackground, SIGNAL(selectedPageBackgroundChanged()), this, SLOT(OnPageBackgroundChanged()));
}

DocumentUtilitiesBinding::~DocumentUtilitiesBinding()
{
    _documentChanged = {};
}

void DocumentUtilitiesBinding::SetDocument(std::shared_ptr<Views::Parts::Document::DocumentViewModel> document)
{
    // The same document is normally ignored, but it passes when the zoom controls disagree about
    // having one, so that they are set again.
    if (document == _document && (!_zoom || _zoom->HasDocument() == (document != nullptr)))
        return;
    _document = std::move(document);
    if (_zoom)
        _zoom->SetDocument(_document ? std::make_shared<DocumentZoomable>(_document) : nullptr);
    // The old subscription is dropped even when the new document is null, so a document that was
    // replaced is no longer listened to.
    _documentChanged = {};
    if (_document) {
        // A document may announce a change from the pool: the parts are set on this thread.
        // Posted through the application, so a binding already going is never the target.
        _documentChanged = _document->PropertyChanged.Subscribe([self = QPointer<DocumentUtilitiesBinding>(this)](const QString& name) {
            // The name is captured by copy because the call may run after the notification has
            // returned. The QPointer is tested when the call runs, since the binding may be gone
            // by then.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, name] {
                if (self)
                    self->SynchroniseDocumentSettings(name);
            });
        });
    }
    // An empty name stands for all properties, so the controls take over every value of the new
    // document.
    SynchroniseDocumentSettings({});
}

void DocumentUtilitiesBinding::SynchroniseDocumentSettings(const QString& name)
{
    // Without a document the controls keep the values they last showed.
    if (!_document)
        return;
    // True for the property that changed, or for each one when the name is empty: "PageFitMode"
    // updates only pageFitMode.
    const auto is = [&name](const char16_t* property) { return name.isEmpty() || name == property; };
    if (_annotationsToggle && is(u"IncludeAnnotations"))
        _annotationsToggle->setProperty("annotationsVisible", _document->IncludeAnnotations());
    if (_pageSettings) {
        if (is(u"DocLayoutMode"))
            _pageSettings->setProperty("documentLayout", static_cast<int>(_document->GetDocLayoutMode()));
        if (is(u"PageFitMode"))
            _pageSettings->setProperty("pageFitMode", static_cast<int>(_document->GetPageFitMode()));
        if (is(u"IsNightMode"))
            _pageSettings->setProperty("invertMode", _document->IsNightMode());
    }
    if (_pageBackground && is(u"SelectedOverlayMode"))
        _pageBackground->setProperty("selectedPageBackground", static_cast<int>(_document->SelectedOverlayMode()));
}

void DocumentUtilitiesBinding::OnAnnotationsToggled()
{
    if (_annotationsToggle && _document)
        _document->SetIncludeAnnotations(_annotationsToggle->property("annotationsVisible").toBool());
}

// Serves all three page settings signals and does not know which one fired, so it writes back all
// three values.
void DocumentUtilitiesBinding::OnPageSettingsChanged()
{
    using Shared::Document::Enumerations::DocLayoutMode;
    using Shared::Document::Enumerations::PageFitMode;
    if (!_pageSettings || !_document)
        return;
    // Each setter ignores the value it already has, so the echo of a
    // document's own change writes nothing.
    _document->SetDocLayoutMode(static_cast<DocLayoutMode>(_pageSettings->property("documentLayout").toInt()));
    _document->SetPageFitMode(static_cast<PageFitMode>(_pageSettings->property("pageFitMode").toInt()));
    _document->SetIsNightMode(_pageSettings->property("invertMode").toBool());
}

// The control holds the overlay mode as an int, the counterpart of the cast in
// SynchroniseDocumentSettings.
void DocumentUtilitiesBinding::OnPageBackgroundChanged()
{
    if (_pageBackground && _document)
        _document->SetSelectedOverlayMode(static_cast<Shared::Document::Enumerations::PageOverlayMode>(
            _pageBackground->property("selectedPageBackground").toInt()));
}

} // namespace Kestrova::Components
