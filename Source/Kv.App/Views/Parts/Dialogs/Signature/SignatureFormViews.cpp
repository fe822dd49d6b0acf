/*
 * Builds the Qt Quick views of the signature forms and wires them to their view models.
 * CreateSignatureFormView() picks the view by the form's type; the face is placed under the parent
 * and gets a code-behind object as its QObject child, so the wiring ends with the face. In the
 * simple form the pad's drawing and size go to the view model, and a changed path comes back. The
 * bank's code-behind follows CreateSignatureVM and puts up or takes down a nested simple form,
 * built by the same CreateSimpleForm().
 */
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureFormViews.h"

#include "Kv.App/Controls/InkInput.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Parts/Dialogs/CreateSignatureViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureSelectionViewModel.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QBrush>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlProperty>

namespace Kestrova::Views::Parts::Dialogs {

namespace {

QQuickItem* Place(QQuickItem* face, QQuickItem* parent)
{
    if (!face)
        return nullptr;
    // Without C++ ownership the QML engine could garbage-collect the item once no script refers to
    // it.
    QQmlEngine::setObjectOwnership(face, QQmlEngine::CppOwnership);
    // Both parents are needed: the QObject parent decides when the face is deleted, the parent
    // item where it is shown.
    face->setParent(parent);
    face->setParentItem(parent);
    return face;
}

// The simple form's pad: what is drawn goes to the form, a reset comes back.
class CreateSignatureCodeBehind final : public QObject
{
public:
    CreateSignatureCodeBehind(std::shared_ptr<CreateSignatureViewModel> form, QQuickItem* face)
        : QObject(face), _form(std::move(form))
    {
        auto* host = QQmlProperty::read(face, QStringLiteral("padHost")).value<QQuickItem*>();
        // Markup without a padHost leaves the form with no pad and no subscriptions.
        if (!host)
            return;
        _pad = new Controls::InkInput(host);
        _pad->setObjectName(QStringLiteral("SignaturePad"));
        QQmlProperty(_pad, QStringLiteral("anchors.fill")).write(QVariant::fromValue(host));
        _pad->SetStroke(QBrush(Qt::black));
        _pad->SetStrokeThickness(2.0);
        // The pad appends to the geometry it holds: the same object may come again.
        _drawn = _pad->DataChanged.Subscribe([this] {
            if (_pad)
                _form->SetPathData(_pad->Data());
        });
        // A path that came from the pad is already the one it holds, so the comparison stops the
        // change from going round in a circle; only a path set elsewhere, such as a reset, reaches
        // SetData().
        _changed = _form->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == u"PathData" && _pad && _pad->Data() != _form->PathData())
                _pad->SetData(_form->PathData());
        });
        QObject::connect(_pad, &QQuickItem::widthChanged, this, [this] { Sized(); });
        QObject::connect(_pad, &QQuickItem::heightChanged, this, [this] { Sized(); });
        // The signals report only later changes, so the size the pad already has is sent once
        // here.
        Sized();
    }
    ~CreateSignatureCodeBehind() override
    {
        // The handlers capture this, so they are cut off before the members they use are
        // destroyed.
        _drawn.Disconnect();
        _changed.Disconnect();
    }

private:
    void Sized()
    {
        if (!_pad)
            return;
        _form->SetWidth(_pad->width());
        _form->SetHeight(_pad->height());
    }

    std::shared_ptr<CreateSignatureViewModel> _form;
    QPointer<Controls::InkInput> _pad;
    Shared::Types::Framework::EventConnection _drawn;
    Shared::Types::Framework::EventConnection _changed;
};

QQuickItem* CreateSimpleForm(const std::shared_ptr<CreateSignatureViewModel>& form, QQuickItem* parent)
{
    auto* face = Place(CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Dialogs/CreateSignature.qml")),
                                       Shared::Foundation::Qml::BoundViewModel::From(form),
                                       QStringLiteral("signature form")),
                       parent);
    if (face)
        new CreateSignatureCodeBehind(form, face);
    return face;
}

// The bank's form shows the simple form inside itself while it is open.
class SignatureSelectionCodeBehind final : public QObject
{
public:
    SignatureSelectionCodeBehind(std::shared_ptr<SignatureSelectionViewModel> form, QQuickItem* face)
        : QObject(face), _form(std::move(form)),
          _host(QQmlProperty::read(face, QStringLiteral("formHost")).value<QQuickItem*>())
    {
        _changed = _form->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == u"CreateSignatureVM")
                Follow();
        });
        // Picks up a form that was already open when this view was made, for which no change would
        // be raised.
        Follow();
    }
    ~SignatureSelectionCodeBehind() override
    {
        _changed.Disconnect();
        // The pointer is null if the nested face is already gone, and deleting null does nothing.
        delete _inner.data();
    }

private:
    // Brings the nested face in line with the view model: the old one is taken down and, if a form
    // is open, a new one is put up. A repeated notice for the same form returns early, so its face
    // and pad stay as they are.
    void Follow()
    {
        const auto& inner = _form->CreateSignatureVM();
        if (inner == _shown)
            return;
        // The form closes from its own Save or Cancel handler.
        if (_inner) {
            // Hidden and detached now, because deleteLater() waits for the event loop; deleting at
            // once would destroy objects whose handler is still running.
            _inner->setVisible(false);
            _inner->setParentItem(nullptr);
            _inner->deleteLater();
        }
        _shown = inner;
        if (inner && _host) {
            _inner = CreateSimpleForm(inner, _host);
            if (_inner)
                QQmlProperty(_inner, QStringLiteral("anchors.fill")).write(QVariant::fromValue(_host.data()));
        }
    }

    std::shared_ptr<SignatureSelectionViewModel> _form;
    QPointer<QQuickItem> _host;
    std::shared_ptr<CreateSignatureViewModel> _shown;
    QPointer<QQuickItem> _inner;
    Shared::Types::Framework::EventConnection _changed;
};

} // namespace

QQuickItem* CreateSignatureFormView(QQmlEngine&, const std::shared_ptr<Services::IDialogOperation>& form,
                                    QQuickItem* parent)
{
    if (auto simple = std::dynamic_pointer_cast<CreateSignatureViewModel>(form))
        return CreateSimpleForm(simple, parent);
    auto bank = std::dynamic_pointer_cast<SignatureSelectionViewModel>(form);
    if (!bank)
        return nullptr;
    auto* face = Place(CreateBoundFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Dialogs/Signature/SignatureSelection.qml")),
                                       Shared::Foundation::Qml::BoundViewModel::From(bank),
                                       QStringLiteral("signature bank form")),
                       parent);
    if (!face)
        return nullptr;
    new SignatureSelectionCodeBehind(bank, face);
    // The face is returned without waiting for the signature service, so its list may still be
    // empty at that point.
    Shared::Types::Async::FireAndForget(bank->OnInitialize(), QStringLiteral("Unable to list the signatures"));
    return face;
}

} // namespace Kestrova::Views::Parts::Dialogs
