// Form field values the user sets: written through MuPDF's field calls,
// the field's appearance regenerated, the page told once the write scope is
// released.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronWidgets.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "kit_form.h"

namespace Kestrova::Shared::Document::PdfTron {

namespace {

using Setter = std::function<void(kit::Document&, int pageIndex, const kit::Obj& widget)>;

// The page's rotation is left alone: MuPDF draws field appearances in the
// widget's own space, whatever the page's rotation.
void UpdateWidget(PdfTronDocument& document, const std::shared_ptr<Annotations::IDocumentWidget>& widget,
                  const Setter& set)
{
    // Both casts come before the lock, so a foreign widget or one off a kit page throws with
    // nothing changed. The write, the wrapper refresh and the messages then run in this order for
    // each kind of field; only the setter differs.
    const auto tronWidget = std::dynamic_pointer_cast<PdfTronWidgetBase>(widget);
    if (!tronWidget)
        throw Diagnostics::InvalidCastException(QStringLiteral("The widget is not a kit widget."));
    const auto page = std::dynamic_pointer_cast<PdfTronPage>(tronWidget->Page());
    if (!page)
        throw Diagnostics::InvalidCastException(QStringLiteral("The widget is not on a kit page."));
    {
        // Page numbers start at 1, the kit's page index at 0, so the setter gets index 2 for page
        // 3.
        PdfTronLockScope scope = document.GetWriteLock("Update");
        kit::Document* tron = document.TronDocument();
        if (!scope || !tron)
            return;
        set(*tron, static_cast<int>(page->PageNumber()) - 1, tronWidget->TronObject());
        // Refreshed after the setter ran and while the write scope is still held, so the wrapper
        // is current before the page is told.
        tronWidget->RefreshAnnotationWrapper();
    }
    page->NotifyAnnotationChanged(tronWidget, Enumerations::PageElementAction::Update);
    document.DocModified.Raise();
}

} // namespace

void PdfTronDocument::Update(const Ptr<Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue)
{
    // Converted to UTF-8 here. The lambda only refers to this local string, which holds because
    // UpdateWidget runs the setter before it returns and does not keep it.
    const std::string value = newValue.toStdString();
    UpdateWidget(*this, textBox, [&value](kit::Document& document, int pageIndex, const kit::Obj& widget) {
        kit::set_text_field_value(document, pageIndex, widget, value);
    });
}

void PdfTronDocument::Update(const Ptr<Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue)
{
    const std::string value = newValue.toStdString();
    UpdateWidget(*this, comboBox, [&value](kit::Document& document, int pageIndex, const kit::Obj& widget) {
        kit::set_choice_field_value(document, pageIndex, widget, value);
    });
}

// Check boxes and radio buttons share one kit call that takes the wanted state, not a toggle, so
// setting the same state twice asks for the same result.
void PdfTronDocument::Update(const Ptr<Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked)
{
    UpdateWidget(*this, checkBox, [isChecked](kit::Document& document, int pageIndex, const kit::Obj& widget) {
        kit::set_widget_on(document, pageIndex, widget, isChecked);
    });
}

void PdfTronDocument::Update(const Ptr<Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected)
{
    UpdateWidget(*this, radioButton, [isSelected](kit::Document& document, int pageIndex, const kit::Obj& widget) {
        kit::set_widget_on(document, pageIndex, widget, isSelected);
    });
}

} // namespace Kestrova::Shared::Document::PdfTron
