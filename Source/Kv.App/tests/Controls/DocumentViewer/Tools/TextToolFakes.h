#pragma once

// The text editors' services for the bench: the text-box holder, the
// viewer settings that take the last text size, and key presses.

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInput.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"
#include "PlacingToolBench.h"
#include "ViewerToolBench.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace Kestrova::Controls::Testing {

class FakeTextContainer final : public Shared::Canvas::KestrovaCanvas::ITextInputUIContainer
{
public:
    QString DefaultFontFamily() const override { return QStringLiteral("Liberation Sans"); }
    QQuickItem* TextInputEditTextBox() const override { return box; }
    void SetTextInputEditTextBox(QQuickItem* value) override { box = value; }

    // A QPointer turns null when the item is deleted, so the container never hands out a dangling
    // text box.
    QPointer<QQuickItem> box;
};

class FakeViewerCanvasSettings final : public Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings
{
public:
    bool UseTouchToAnnotate() const override { return false; }
    Shared::Canvas::KestrovaCanvas::DoubleTapAction GetDoubleTapAction() const override { return {}; }
    bool UseLegacyInk() const override { return false; }
    void SetLastFreeTextWidth(double value) override { lastWidth = value; }
    void SetLastFreeTextHeight(double value) override { lastHeight = value; }

    // Both start at -1, which no real size has, so a test can tell that nothing was stored.
    double lastWidth = -1;
    double lastHeight = -1;
};

// The factory's callback captures this, so an instance must not be copied or moved while its
// factory is in use. Members are built in declaration order, and the canvas has to exist before
// the factory takes it.
struct TextServices
{
    std::shared_ptr<FakeTextContainer> container = std::make_shared<FakeTextContainer>();
    std::shared_ptr<FakeCanvasModelUI> canvas = std::make_shared<FakeCanvasModelUI>();
    std::shared_ptr<FakeViewerCanvasSettings> settings = std::make_shared<FakeViewerCanvasSettings>();
    // Holds the newest editor strongly; reset it before checking an editor's lifetime.
    std::shared_ptr<FreeTextInput> lastInput;
    std::shared_ptr<FreeTextInputFactory> factory = std::make_shared<FreeTextInputFactory>(canvas, [this] {
        lastInput = std::make_shared<FreeTextInput>(container, canvas, settings);
        return lastInput;
    });
};

// A key as the window would deliver it to the focused text box.
inline void Key(QQuickItem* box, int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
{
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack.
    // The box need not have the focus.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(box, &release);
}

// Qt's key codes for Latin letters and digits equal their upper-case characters: 'h' is sent as
// Qt::Key_H with the text "h". The case travels in the text alone, as no Shift is set.
inline void Type(QQuickItem* box, const QString& text)
{
    for (const QChar c : text)
        Key(box, c.toUpper().unicode(), {}, QString(c));
}

} // namespace Kestrova::Controls::Testing
