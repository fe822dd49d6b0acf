#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Views::Parts::Document {
class DocumentViewModel;
}

namespace Kestrova::Components {

class ZoomControls;

// One place's document utilities (the floating controls, the utility bar)
// over the shown document: the zoom controls act on it, and the
// annotations toggle, page settings and page background follow its view
// settings both ways. Any of the parts may be missing. UI thread only.
class DocumentUtilitiesBinding final : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        ZoomControls* Zoom = nullptr;
        QQuickItem* AnnotationsToggle = nullptr;
        QQuickItem* PageSettings = nullptr;
        QQuickItem* PageBackground = nullptr;
    };

    DocumentUtilitiesBinding(Parts parts, std::shared_ptr<AppData::Settings::AppSettings> settings,
                             QObject* parent = nullptr);
    ~DocumentUtilitiesBinding() override;

    // Null: the controls act on nothing.
    void SetDocument(std::shared_ptr<Views::Parts::Document::DocumentViewModel> document);
    const std::shared_ptr<Views::Parts::Document::DocumentViewModel>& Document() const { return _document; }

private slots:
    void OnAnnotationsToggled();
    void OnPageSettingsChanged();
    void OnPageBackgroundChanged();

private:
    // The document's view settings of that name (empty: all) onto the parts.
    void SynchroniseDocumentSettings(const QString& name);

    QPointer<ZoomControls> _zoom;
    QPointer<QQuickItem> _annotationsToggle;
    QPointer<QQuickItem> _pageSettings;
    QPointer<QQuickItem> _pageBackground;
    std::shared_ptr<Views::Parts::Document::DocumentViewModel> _document;
    Shared::Types::Framework::EventConnection _documentChanged;
};

} // namespace Kestrova::Components
