/*
 * Builds the diagnostics frame from a fixed, ordered list of titled page factories and swaps pages
 * in and out of it. Selecting an index or a page leads to Show, which calls the factory, drops the
 * previous page and fits the new one into the frame. A page is built only when shown, and a
 * factory that is empty, throws or returns null leaves the current page in place.
 */
#include "Kv.App/Views/Diagnostics/DiagnosticShell.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>

namespace Kestrova::Views::Diagnostics {

DiagnosticShell::DiagnosticShell(QQmlEngine& engine, DiagnosticShellFactories factories)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/DiagnosticShell.qml")));
    // The pane reads the titles at load, so they come first.
    _firstPage = factories.testScenarioModifierFactory;
    // Copied, like _firstPage, before the list below moves the factories away. The empty case is
    // kept empty, since a lambda around an empty function would pass Show's check and then throw
    // when called.
    auto analytics = factories.analyticsViewFactory;
    _pages = {
        {QStringLiteral("Test Scenario Overrides"), std::move(factories.testScenarioModifierFactory)},
        {QStringLiteral("Settings"), std::move(factories.settingsDiagnosticsFactory)},
        {QStringLiteral("System Information"), std::move(factories.systemDiagnosticsViewFactory)},
        {QStringLiteral("Current Document"), std::move(factories.documentDiagnosticsFactory)},
        {QStringLiteral("Cloud"), std::move(factories.cloudDiagnosticFactory)},
        {QStringLiteral("Tools"), std::move(factories.toolDiagnosticFactory)},
        {QStringLiteral("Analytics"),
         analytics ? DiagnosticPageFactory([analytics] { return analytics(); }) : DiagnosticPageFactory()},
        {QStringLiteral("Download Service"), std::move(factories.downloadServiceDiagnosticFactory)},
        {QStringLiteral("Xaml"), std::move(factories.xamlDiagnosticFactory)},
        {QStringLiteral("Banner Stack"), std::move(factories.bannerStackDiagnosticFactory)},
        {QStringLiteral("Tabs"), std::move(factories.documentHostFactory)},
        {QStringLiteral("Image Icons"), std::move(factories.imageIconFactory)},
    };
    QObject* created = component.createWithInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(this)}});
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The diagnostics shell did not load: ") +
                                                             component.errorString());
    }
    // Keeps the QML garbage collector from deleting the item; the destructor retires it.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    // Found by object name. Without it, Show still owns the page but does not place it.
    _frame = _item->findChild<QQuickItem*>(QStringLiteral("_Content"));
}

DiagnosticShell::~DiagnosticShell()
{
    // The page sits inside the shell's item, so it is released while that item still exists.
    _content.reset();
    Shared::Services::Controls::RetireItem(_item);
}

QStringList DiagnosticShell::Titles() const
{
    QStringList titles;
    for (const auto& page : _pages)
        titles << page.Title;
    return titles;
}

void DiagnosticShell::OnLoaded()
{
    Show(_firstPage);
}

void DiagnosticShell::OnNavigationViewSelectionChanged(const Page* selected)
{
    // Matched by address, so a copy of a page or a null pointer selects nothing.
    for (const auto& page : _pages) {
        if (&page == selected) {
            Show(page.Factory);
            return;
        }
    }
}

void DiagnosticShell::select(int index)
{
    // With twelve pages, 0 to 11 select; -1 or 12 becomes null and changes nothing.
    OnNavigationViewSelectionChanged(index >= 0 && index < static_cast<int>(_pages.size()) ? &_pages[index] : nullptr);
}

void DiagnosticShell::Show(const DiagnosticPageFactory& factory)
{
    if (!factory)
        return;
    std::unique_ptr<DiagnosticPageView> page;
    try {
        // Built while the old page is still up, so a failure here costs nothing that is shown.
        page = factory();
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Unable to show the diagnostics page"));
        return;
    }
    if (!page)
        return;
    // The page it replaces goes first, with its subscriptions.
    _content.reset();
    _content = std::move(page);
    if (auto* item = _content->Item(); item && _frame) {
        item->setParentItem(_frame);
        // setParentItem places the item on screen; this makes the frame its QObject parent too.
        item->setParent(_frame);
        item->setSize(_frame->size());
        // The item is the connection's context, so replacing the page ends the resizing.
        QObject::connect(_frame, &QQuickItem::widthChanged, item, [item, frame = _frame] { item->setWidth(frame->width()); });
        QObject::connect(_frame, &QQuickItem::heightChanged, item, [item, frame = _frame] { item->setHeight(frame->height()); });
    }
}

} // namespace Kestrova::Views::Diagnostics
