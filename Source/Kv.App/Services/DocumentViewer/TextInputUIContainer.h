#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Services::DocumentViewer {

// The window's one canvas text box, held weakly: the page that made it
// owns it. Text on local documents is shown in the application's font.
class TextInputUIContainer final : public Shared::Canvas::KestrovaCanvas::ITextInputUIContainer
{
public:
    QString DefaultFontFamily() const override;
    QQuickItem* TextInputEditTextBox() const override { return _box.data(); }
    void SetTextInputEditTextBox(QQuickItem* value) override { _box = value; }

private:
    QPointer<QQuickItem> _box;
};

} // namespace Kestrova::Services::DocumentViewer
