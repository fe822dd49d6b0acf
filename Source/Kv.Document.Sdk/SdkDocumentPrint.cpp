// Printing an engine document: a private copy made under the save lock, the
// print dialog with the print options, and the pages painted onto the
// printer by the print document.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPrintDocument.h"

#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services.UI/Extensions/WidgetDialogs.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

#include <memory>

namespace Kestrova::Sdk {

using Shared::Diagnostics::Exception;
using Shared::Services::Localization::Localizer;

// The print copy and the stream it was opened from; the copy is closed
// first.
class SdkPrintCopy
{
public:
    std::shared_ptr<PsMemoryStream> stream;
    // Stays empty if opening failed; the destructor then has only the stream to release.
    std::optional<PdfDoc> doc;

    ~SdkPrintCopy()
    {
        if (doc)
            doc->Close();
        doc.reset();
        stream.reset();
    }
};

namespace {

float DisplayDpi()
{
    // The primary screen belongs to a GUI application; without one, or without a screen, 96 is
    // used.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? static_cast<float>(screen->logicalDotsPerInch()) : 96.0f;
}

// Calls back, then lets the copy go.
void Complete(const std::function<void()>& callback, SdkPrintDocument& printDocument)
{
    if (callback)
        callback();
    printDocument.Dispose();
}

// Builds the option page of the print dialog. Each change goes straight to the print document
// through a plain pointer, so the document must outlive the widgets. The check boxes start from
// the document's own values; the two lists start at fixed entries.
QWidget* OptionsTab(SdkPrintDocument& document, QWidget* parent)
{
    auto* tab = new QWidget(parent);
    // The dialog takes the window title as the label of the tab.
    tab->setWindowTitle(Localizer::Localize(QStringLiteral("PrintOptions")));
    auto* layout = new QFormLayout(tab);
    auto* autoRotation = new QCheckBox(Localizer::Localize(QStringLiteral("PrintAutomaticRotation")), tab);
    autoRotation->setChecked(document.AutoRotationOption());
    auto* border = new QCheckBox(Localizer::Localize(QStringLiteral("PrintPageBorder")), tab);
    border->setChecked(document.BorderOption());
    auto* annotations = new QComboBox(tab);
    // The second argument is what the print document receives, so it does not depend on the
    // translated label.
    annotations->addItem(Localizer::Localize(QStringLiteral("PrintOptionAnnotations")), QStringLiteral("annotations"));
    annotations->addItem(Localizer::Localize(QStringLiteral("PrintOptionAnnotationsComments")),
                         QStringLiteral("annotandcomment"));
    annotations->addItem(Localizer::Localize(QStringLiteral("PrintOptionDocumentOnly")), QStringLiteral("document"));
    auto* scale = new QComboBox(tab);
    scale->addItem(Localizer::Localize(QStringLiteral("PrintOptionOff")), QStringLiteral("off"));
    scale->addItem(Localizer::Localize(QStringLiteral("PrintOptionReduce")), QStringLiteral("reduce"));
    scale->addItem(Localizer::Localize(QStringLiteral("PrintOptionFit")), QStringLiteral("fit"));
    // Set before the signals are connected, so showing "fit" here sends no option change.
    scale->setCurrentIndex(2);
    layout->addRow(autoRotation);
    layout->addRow(border);
    layout->addRow(Localizer::Localize(QStringLiteral("PrintAnnotations")), annotations);
    layout->addRow(Localizer::Localize(QStringLiteral("PrintScaling")), scale);
    SdkPrintDocument* target = &document;
    QObject::connect(autoRotation, &QCheckBox::toggled, tab, [target](bool on) {
        target->OnOptionChanged(SdkPrintDocument::AutoRotationOptionId, on);
    });
    QObject::connect(border, &QCheckBox::toggled, tab, [target](bool on) {
        target->OnOptionChanged(SdkPrintDocument::PageBorderOptionId, on);
    });
    QObject::connect(annotations, &QComboBox::currentIndexChanged, tab, [target, annotations](int index) {
        target->OnOptionChanged(SdkPrintDocument::AnnotationsOptionId, annotations->itemData(index));
    });
    QObject::connect(scale, &QComboBox::currentIndexChanged, tab, [target, scale](int index) {
        target->OnOptionChanged(SdkPrintDocument::ScaleOptionId, scale->itemData(index));
    });
    return tab;
}

} // namespace

// A title of only white space counts as missing; any other title is returned untrimmed.
QString SdkDocument::PrintTitle() const
{
    const QString title = Title();
    return title.trimmed().isEmpty() ? QStringLiteral("Untitled Document") : title;
}

// Saves the document in full to a memory stream and opens that stream as a second document, so
// that no lock on the original is held while the dialog is open or pages are painted. Returns null
// if the read lock or the engine document is missing; engine failures throw.
Shared::Types::Async::SharedTask<std::shared_ptr<SdkPrintCopy>> SdkDocument::CreatePrintCopy()
{
    auto self = shared_from_this();
    // The save lock comes before the read lock, the same order as in Save, and is held until the
    // copy is open.
    auto releaser = co_await _saveLocker.Lock();
    // Taken after the last suspension point, so the scope is not held across a co_await.
    SdkLockScope scope = self->GetReadLock("Print");
    if (!scope || !self->_sdkDoc)
        co_return nullptr;
    const PdfSDK sdk = SdkEngine::Instance();
    auto copy = std::make_shared<SdkPrintCopy>();
    auto stream = sdk.CreateMemStream();
    if (!stream)
        throw Exception(sdk.GetError());
    // Moved to its final place before use: the copy is opened on this address, so the stream must
    // not move afterwards.
    copy->stream = std::make_shared<PsMemoryStream>(std::move(*stream));
    if (!self->_sdkDoc->SaveToStream(&*copy->stream, kSaveFull))
        throw Exception(sdk.GetError());
    copy->doc = sdk.OpenDocFromStream(&*copy->stream, QStringLiteral(""));
    if (!copy->doc)
        throw Exception(sdk.GetError());
    co_return copy;
}

// Shows the dialog and prints if it was accepted. The callback runs after a cancel and after a
// failed print as well, but not when there is no copy to print.
Shared::Types::Async::SharedTask<> SdkDocument::Print(std::function<void()> printCompletedCallback)
{
    // The dialog is a widget: start-up decides whether the app has them.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Printing needs a QApplication."));
    auto self = shared_from_this();
    auto making = self->CreatePrintCopy();
    const std::shared_ptr<SdkPrintCopy> copy = co_await std::move(making);
    if (!copy)
        co_return;
    // Points into copy, which is declared earlier and so outlives it.
    SdkPrintDocument printDocument(&*copy->doc, DisplayDpi());
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(self->PrintTitle());
    printer.setPageSize(QPageSize(QPageSize::A4));
    auto dialog = std::make_unique<QPrintDialog>(&printer);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The upper limit is at least 1, so a count of 0 still gives the range 1 to 1.
    dialog->setMinMax(1, std::max(1, printDocument.PageCount()));
    dialog->setOptionTabs({OptionsTab(printDocument, dialog.get())});
    auto answering = Shared::Services::Extensions::WidgetDialogs::Answer(*dialog);
    const bool accepted = co_await std::move(answering) == QDialog::Accepted;
    // Destroys the options tab, which points at printDocument, before painting starts.
    dialog.reset();
    try {
        if (accepted)
            printDocument.MakeDocument(printer);
    } catch (...) {
        // A print failure ends here in the log; the other overload rethrows it.
        SdkExtensions::Log(std::current_exception());
    }
    Complete(printCompletedCallback, printDocument);
}

// Prints without a dialog, after configure has had its chance to set options. The printer is held
// by reference across the waits, so the caller must keep it alive until the task ends. Returns the
// value from MakeDocument, or 0 without calling back if there is no copy.
Shared::Types::Async::SharedTask<std::int32_t> SdkDocument::Print(QPrinter& printer,
                                                                  std::function<void(SdkPrintDocument&)> configure,
                                                                  std::function<void()> printCompletedCallback)
{
    auto self = shared_from_this();
    auto making = self->CreatePrintCopy();
    const std::shared_ptr<SdkPrintCopy> copy = co_await std::move(making);
    if (!copy)
        co_return 0;
    SdkPrintDocument printDocument(&*copy->doc, DisplayDpi());
    printer.setDocName(self->PrintTitle());
    std::int32_t printed = 0;
    try {
        // Inside the try, so that a throwing configure also leads to the callback and to Dispose.
        if (configure)
            configure(printDocument);
        printed = printDocument.MakeDocument(printer);
    } catch (...) {
        SdkExtensions::Log(std::current_exception());
        Complete(printCompletedCallback, printDocument);
        throw;
    }
    Complete(printCompletedCallback, printDocument);
    co_return printed;
}

} // namespace Kestrova::Sdk
