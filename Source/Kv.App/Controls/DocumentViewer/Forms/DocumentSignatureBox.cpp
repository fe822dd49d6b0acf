/*
 * Builds a button for a signature field and, on a click, awaits the chooser and lays the returned
 * picture over the button. The record is read while the button is built and is not written. The
 * chooser may finish long after the click, so OnClick holds the object alive and looks at the
 * button again once it resumes.
 */
#include "Kv.App/Controls/DocumentViewer/Forms/DocumentSignatureBox.h"

#include "Kv.App/Controls/DocumentViewer/Forms/FormControlSupport.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetSignature.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QFont>

namespace Kestrova::Controls {

std::shared_ptr<DocumentSignatureBox> DocumentSignatureBox::Create(QQmlEngine& engine, std::shared_ptr<Record> data,
                                                                   SignatureChooser signatureChooser)
{
    // OnClick calls shared_from_this, so the box has to be owned by a shared_ptr.
    return std::make_shared<DocumentSignatureBox>(engine, std::move(data), std::move(signatureChooser));
}

// Both arguments are checked before the button is made, so a throw leaves no control behind.
DocumentSignatureBox::DocumentSignatureBox(QQmlEngine& engine, std::shared_ptr<Record> data,
                                           SignatureChooser signatureChooser)
    : _data(data ? std::move(data) : throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("data"))),
      _signatureChooser(signatureChooser
                            ? std::move(signatureChooser)
                            : throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("signatureChooser")))
{
    using namespace FormControlSupport;
    _button = FormControlSupport::Create(engine, ControlKind::Button);
    if (!_button)
        return;
    _button->setObjectName(QStringLiteral("DocumentSignatureBox"));
    // Named for screen readers even when it has no size of its own.
    _button->setProperty("fieldName", _data->Name());
    const Placement place = Place(*_data);
    // A field without height or width is a plain button.
    if (place.Width > 0 && place.Height > 0) {
        SetFixedSize(*_button, place.Width, place.Height);
        SetColors(*_button, *_data, _data->StrokeThickness());
        QFont font = _button->property("font").value<QFont>();
        // A height of 50 gives 20 pixels. A height of 1 gives 0.4, which rounds to 0 and is raised
        // to 1, as QFont takes only sizes above zero.
        font.setPixelSize(std::max(1, qRound(place.Height / 2.5)));
        font.setBold(true);
        _button->setProperty("font", font);
        _button->setProperty("text", QStringLiteral("SIGN"));
        SetPlacement(*_button, place.Matrix);
    }
    _click = OnSignal(_button, SIGNAL(clicked()), [this] {
        Shared::Types::Async::FireAndForget(OnClick(), QStringLiteral("OnClick"));
    });
}

DocumentSignatureBox::~DocumentSignatureBox()
{
    // Disconnects the click before the button goes. The button may already have been deleted by
    // its parent; the QPointer is then null and the delete does nothing.
    Dispose();
    delete _button.data();
}

void DocumentSignatureBox::Dispose()
{
    QObject::disconnect(_click);
    _modified.Disconnect();
}

Shared::Types::Async::SharedTask<> DocumentSignatureBox::OnClick()
{
    // Not read again, but it keeps the members valid across the await if the page releases the box
    // meanwhile.
    auto self = shared_from_this();
    QQuickItem* picture = nullptr;
    try {
        picture = co_await _signatureChooser();
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, QStringLiteral("OnClick"));
        co_return;
    }
    // Closed without a choice: the button stays as it was.
    if (!picture || !_button)
        co_return;
    // Cleared so that "SIGN" doesn't show behind the picture.
    _button->setProperty("text", QString());
    // Sets the visual parent only; the picture's QObject owner stays the same. Its size is copied
    // once and doesn't follow later changes of the button.
    picture->setParentItem(_button);
    picture->setSize(_button->size());
}

} // namespace Kestrova::Controls
