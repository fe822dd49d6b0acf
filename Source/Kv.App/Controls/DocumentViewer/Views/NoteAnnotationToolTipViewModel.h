/*
 * Keeps one note's author, text and date next to a visibility flag, and passes each change through
 * SetValue under the property's name. The show and hide calls of the overlay interface drive these
 * setters, so their caller needs no reference to the view. The window facade and the UI-thread
 * service are kept here just to be handed out through getters.
 */
#pragma once

#include "Kv.App/Controls/DocumentViewer/Utilities/NoteAnnotationToolTip/INotifyTooltipOverlay.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Services {
// A declaration is enough, since this header holds the service only through a shared_ptr.
class IUIThreadService;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}

namespace Kestrova::Controls::DocViewer::Layers {

// The note tooltip: the last note's author, text and date, and whether it
// shows. Hiding keeps the texts.
class NoteAnnotationToolTipViewModel final : public Shared::Foundation::NotifyBase2, public INotifyTooltipOverlay
{
public:
    // Throws ArgumentNullException ("applicationWindowFacade",
    // "uiThreadService").
    NoteAnnotationToolTipViewModel(std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
                                   std::shared_ptr<Services::IUIThreadService> uiThreadService);

    const std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade>& ApplicationWindowFacade() const
    {
        return _applicationWindowFacade;
    }
    const std::shared_ptr<Services::IUIThreadService>& UIThreadService() const { return _uiThreadService; }

    bool Visible() const { return _visible; }
    // The literal is the name that goes out with the change. Listeners that pick properties by
    // name depend on it, so it must change together with them.
    void SetVisible(bool value) { SetValue(_visible, value, "Visible"); }
    const QString& Author() const { return _author; }
    void SetAuthor(const QString& value) { SetValue(_author, value, "Author"); }
    const QString& NoteContents() const { return _noteContents; }
    void SetNoteContents(const QString& value) { SetValue(_noteContents, value, "NoteContents"); }
    // Empty until a date is set.
    const std::optional<QDateTime>& LastUpdated() const { return _lastUpdated; }
    void SetLastUpdated(const std::optional<QDateTime>& value) { SetValue(_lastUpdated, value, "LastUpdated"); }

    // Throws ArgumentNullException ("note").
    void ShowNoteAnnotationTooltip(const std::shared_ptr<Shared::Document::Markup::IDocumentNote>& note) override;
    void HideNoteAnnotationTooltip() override;

private:
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> _applicationWindowFacade;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    // False until the first show, so a view bound early has nothing to display.
    bool _visible = false;
    QString _author;
    QString _noteContents;
    std::optional<QDateTime> _lastUpdated;
};

} // namespace Kestrova::Controls::DocViewer::Layers
