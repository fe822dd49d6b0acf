#include "Kv.App/Views/Workspace/Chrome/Menus/SideMenuPanel.h"

#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/WindowNavigationOwner.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>

namespace Kestrova::Views::Workspace::Chrome::Menus {

SideMenuPanel::SideMenuPanel(const QString& name, double minimumWidth, double defaultWidth)
    : _minimumWidth(minimumWidth), _defaultWidth(defaultWidth), _currentMenuWidth(defaultWidth)
{
    Themes::KvTheme::Register();
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(nullptr), ViewUrl());
    QObject* created = component.isReady() ? component.createWithInitialProperties({{QStringLiteral("objectName"), name}}) : nullptr;
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(component.errorString());
    }
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
}

SideMenuPanel::~SideMenuPanel()
{
    _displayConnection = {};
    _firstRenderConnection = {};
    // The list's element is its view's.
    if (_content)
        _content->setParentItem(nullptr);
    Shared::Services::Controls::RetireItem(_item);
}

QUrl SideMenuPanel::ViewUrl() { return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/Chrome/Menus/SideMenuPanel.qml")); }

void SideMenuPanel::Frame(QQuickItem* content, const std::shared_ptr<Parts::MainMenu::WindowNavigationOwner>& owner,
                          Follow follow)
{
    Shared::Diagnostics::Guard::IsNotNull(content, "content");
    Shared::Diagnostics::Guard::IsNotNull(owner, "owner");
    auto* frame = _item->findChild<QQuickItem*>(QStringLiteral("panelContent"));
    _content = content;
    content->setParentItem(frame ? frame : _item.data());
    QQmlProperty(content, QStringLiteral("anchors.fill")).write(QVariant::fromValue(content->parentItem()));
    std::weak_ptr<Parts::MainMenu::WindowNavigationOwner> weakOwner = owner;
    const auto followShown = [weakOwner, follow] {
        auto locked = weakOwner.lock();
        if (!locked || !follow)
            return;
        // Raised from the tab switch or the first drawing: a failure stops here.
        try {
            follow(locked->SelectedDocument());
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                         QStringLiteral("The side menu could not follow the document"));
        }
    };
    _displayConnection = owner->Display()->PropertyChanged.Subscribe([followShown](const QString& name) {
        if (name == u"DocumentHost")
            followShown();
    });
    // A host is shown before its document has loaded, when it has no id a
    // menu knows yet: its first drawing comes once the document is there.
    _firstRenderConnection = owner->Display()->FirstRenderOccurred.Subscribe(followShown);
}

void SideMenuPanel::OnMovingDragBarDoubleTapped()
{
    SetCurrentMenuWidth(_defaultWidth);
    TryUpdateMenuWidthUI();
}

void SideMenuPanel::TryUpdateMenuWidthUI()
{
    if (_doUpdateMenuWidthUI)
        _doUpdateMenuWidthUI();
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
