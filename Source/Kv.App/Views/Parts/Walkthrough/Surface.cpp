/*
 * Loads a frame from markup and shows a caller's item inside it by making that item a visual child
 * of the frame's content presenter. The item is only borrowed: replacing it or destroying the
 * frame detaches it but does not delete it. The file also makes the walkthrough controls known to
 * QML when the application object starts.
 */
#include "Kv.App/Views/Parts/Walkthrough/Surface.h"

#include "Kv.App/Views/Parts/Walkthrough/MenuItem.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Views::Parts::Walkthrough {

Surface::Surface(QQuickItem* parent) : QQuickItem(parent)
{
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(this),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Walkthrough/Surface.qml")));
    QObject* created = component.isReady() ? component.create() : nullptr;
    _face = qobject_cast<QQuickItem*>(created);
    if (!_face) {
        delete created;
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("The surface could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        // Without a face _presenter stays null: content is still stored and announced, but it is
        // not placed anywhere.
        return;
    }
    QQmlEngine::setObjectOwnership(_face, QQmlEngine::CppOwnership);
    _face->setParent(this);
    _face->setParentItem(this);
    QQmlProperty(_face, QStringLiteral("anchors.fill")).write(QVariant::fromValue(static_cast<QQuickItem*>(this)));
    _presenter = _face->findChild<QQuickItem*>(QStringLiteral("ContentPresenter"));
}

Surface::~Surface()
{
    // The content belongs to whoever gave it; it leaves with the presenter.
    if (_innerContent && _presenter && _innerContent->parentItem() == _presenter)
        _innerContent->setParentItem(nullptr);
}

// The same item again changes nothing and sends no signal. Otherwise the signal comes last, when
// the field and the visual parent are both up to date.
void Surface::SetInnerContent(QQuickItem* value)
{
    if (_innerContent == value)
        return;
    QQuickItem* old = _innerContent;
    _innerContent = value;
    OnInnerContentChanged(old, value);
    emit InnerContentChanged();
}

// An item that has meanwhile moved to another parent is left there; only one still in this
// presenter is detached.
void Surface::OnInnerContentChanged(QQuickItem* oldValue, QQuickItem* newValue)
{
    if (oldValue && _presenter && oldValue->parentItem() == _presenter)
        oldValue->setParentItem(nullptr);
    if (newValue && _presenter)
        newValue->setParentItem(_presenter);
}

void Surface::Register()
{
    // The flag lets the startup hook and direct callers both come here while the types are
    // registered once.
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr const char* uri = "Kestrova.Walkthrough";
        qmlRegisterType<Surface>(uri, 1, 0, "Surface");
        qmlRegisterType<MenuItem>(uri, 1, 0, "MenuItem");
    });
}

} // namespace Kestrova::Views::Parts::Walkthrough

namespace {

void RegisterWalkthroughControlsAtStartup() { Kestrova::Views::Parts::Walkthrough::Surface::Register(); }

} // namespace

// Qt runs this when the QCoreApplication is constructed, so no other code has to call Register
// before loading markup that uses these types.
Q_COREAPP_STARTUP_FUNCTION(RegisterWalkthroughControlsAtStartup)
