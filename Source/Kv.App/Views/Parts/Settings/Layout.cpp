/*
 * Hosts the layout page's markup over its view model and delays the warning that follows a
 * language change. The constructor builds the face and wires its signal to
 * LanguageSelectionChanged, which schedules a timer; the timer posts back to the application
 * object's thread, where ShowRestartWarning sets the text on the face.
 */
#include "Kv.App/Views/Parts/Settings/Layout.h"

#include "Kv.App/Views/BoundFace.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>

namespace Kestrova::Views::Parts::Settings {

Layout::Layout(std::shared_ptr<LayoutViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Settings/Layout.qml")),
                            Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("layout page"));
    // Connected by name, since the signal comes from the markup and has no C++ member pointer.
    if (_face)
        connect(_face.data(), SIGNAL(languageSelectionChanged()), this, SLOT(LanguageSelectionChanged()));
}

Layout::~Layout()
{
    Shared::Services::Controls::RetireItem(_face);
}

void Layout::LanguageSelectionChanged()
{
    QPointer<Layout> self(this);
    Shared::Types::Async::TimeSource::Current()->Schedule(
        std::chrono::milliseconds(RestartWarningDelayMs), [self] {
            // The timer may fire off the UI thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [self] {
                    // The page may be gone half a second later, so the guarded pointer is tested
                    // just before use.
                    if (self)
                        self->ShowRestartWarning();
                }, Qt::QueuedConnection);
        });
}

void Layout::ShowRestartWarning()
{
    if (!_face)
        return;
    _face->setProperty(
        "restartWarning",
        Shared::Services::Localization::Localizer::Localize(QStringLiteral("LanguageRestartWarning")));
}

} // namespace Kestrova::Views::Parts::Settings
