#pragma once

#include "Kv.App/Views/Diagnostics/DiagnosticPageView.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Views::Diagnostics {

// Makes one page's view; an empty factory (a page this build lacks) shows nothing.
using DiagnosticPageFactory = std::function<std::unique_ptr<DiagnosticPageView>()>;

// The page factories the shell takes, one member per page.
struct DiagnosticShellFactories
{
    DiagnosticPageFactory testScenarioModifierFactory;
    DiagnosticPageFactory cloudDiagnosticFactory;
    DiagnosticPageFactory documentDiagnosticsFactory;
    DiagnosticPageFactory settingsDiagnosticsFactory;
    DiagnosticPageFactory toolDiagnosticFactory;
    DiagnosticPageFactory downloadServiceDiagnosticFactory;
    DiagnosticPageFactory xamlDiagnosticFactory;
    DiagnosticPageFactory bannerStackDiagnosticFactory;
    DiagnosticPageFactory systemDiagnosticsViewFactory;
    DiagnosticPageFactory documentHostFactory;
    DiagnosticPageFactory imageIconFactory;
    // The analytics page builds its own view model; the shell calls this for
    // a new view each time.
    DiagnosticPageFactory analyticsViewFactory;
};

// The diagnostics window's frame: a pane of page titles and the page shown
// beside it. The shell owns the page it shows and releases it when another
// replaces it. UI thread.
class DiagnosticShell final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList titles READ Titles CONSTANT)

public:
    struct Page
    {
        QString Title;
        DiagnosticPageFactory Factory;
    };

    // Throws InvalidOperationException when the markup does not load.
    DiagnosticShell(QQmlEngine& engine, DiagnosticShellFactories factories);
    ~DiagnosticShell() override;

    const std::vector<Page>& Pages() const { return _pages; }
    QStringList Titles() const;

    QQuickItem* Item() const { return _item; }
    // The page the frame shows, or null.
    DiagnosticPageView* Content() const { return _content.get(); }

    // The shell's loaded step: the first page, without selecting its item.
    void OnLoaded();
    // selected: the pane's selected item; anything but one of Pages() is ignored.
    void OnNavigationViewSelectionChanged(const Page* selected);

    // The pane's item at index, or null.
    Q_INVOKABLE void select(int index);

private:
    void Show(const DiagnosticPageFactory& factory);

    std::vector<Page> _pages;
    DiagnosticPageFactory _firstPage;
    QPointer<QQuickItem> _item;
    QPointer<QQuickItem> _frame;
    std::unique_ptr<DiagnosticPageView> _content;
};

} // namespace Kestrova::Views::Diagnostics
