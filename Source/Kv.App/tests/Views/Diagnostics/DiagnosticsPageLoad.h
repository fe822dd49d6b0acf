#pragma once

#include "Kv.App/Views/Diagnostics/DiagnosticPageView.h"

#include "Kv.App/Themes/KvTheme.h"

#include "KvTesting/QuickWindow.h"

#include <QMutex>
#include <QStringList>
#include <QTest>

#include <memory>

namespace Kestrova::Testing::Diagnostics {

// The engine's warnings about one page's markup, gathered while it loads
// and is shown.
class MarkupWarnings
{
public:
    MarkupWarnings() : _previous(qInstallMessageHandler(&MarkupWarnings::Handle)) { Current() = this; }
    ~MarkupWarnings()
    {
        qInstallMessageHandler(_previous);
        Current() = nullptr;
    }
    QStringList Take()
    {
        QMutexLocker lock(&_mutex);
        return std::exchange(_warnings, {});
    }

private:
    static MarkupWarnings*& Current()
    {
        static MarkupWarnings* current = nullptr;
        return current;
    }
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        auto* self = Current();
        if (self && type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("Views/Diagnostics"))) {
            QMutexLocker lock(&self->_mutex);
            self->_warnings << message;
        }
    }

    QtMessageHandler _previous;
    QMutex _mutex;
    QStringList _warnings;
};

// Shows the page's markup over the view model in a window of its own and
// returns what the engine complained about; empty when it loaded cleanly.
template <typename TViewModel>
QStringList ShowPage(const QString& markup, std::shared_ptr<TViewModel> viewModel)
{
    Themes::RegisterThemeTypes();
    MarkupWarnings warnings;
    QuickWindow window(640, 560);
    {
        Views::Diagnostics::DiagnosticPage<TViewModel> page(window.Engine, markup, std::move(viewModel));
        page.Item()->setParentItem(window.Root());
        page.Item()->setSize(QSizeF(640, 560));
        if (!QTest::qWaitForWindowExposed(window.Window.get()))
            return {QStringLiteral("the window was not shown")};
        QuickWindow::ProcessEvents();
        window.Window->grabWindow();
    }
    return warnings.Take();
}

} // namespace Kestrova::Testing::Diagnostics
