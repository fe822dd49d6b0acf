// Printing through Qt Print Support: the dialog with the app's options tab,
// pages rasterised by the kit in bands at a capped resolution and painted
// onto the printer.
#include "Kv.Shared.Document.PdfTron/PdfTronPrinting.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services.UI/Extensions/WidgetDialogs.h"

#include "kit_render.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::Logging::LogProperties;
using Diagnostics::Logging::Logger;
using Diagnostics::Logging::SeverityLevel;

namespace {

// One page drawn into target (device pixels), its user space box given.
// False when the document went away.
bool PaintPage(PdfTronDocument& document, QPainter& painter, int index, const PdfTronPrintOptions& options,
               const QRectF& paper, double printerDpi)
{
    kit::Rect box;
    std::shared_ptr<const kit::PageDisplayLists> lists;
    {
        // The read lock covers only the fetching of the crop box and the display lists. The lists
        // are held by a shared pointer to const, so the slow rasterising below runs after the
        // scope has ended. A failed scope or a null kit document makes PrintPages end the job as
        // Abandoned.
        PdfTronLockScope scope = document.GetReadLock("Print");
        kit::Document* tron = document.TronDocument();
        if (!scope || !tron)
            return false;
        box = tron->page(index).box(kit::Box::Crop);
        lists = kit::display_lists(*tron, index);
    }
    const double pageWidth = std::abs(box.x2 - box.x1);
    const double pageHeight = std::abs(box.y2 - box.y1);
    // An empty page box or paper area leaves the sheet blank but counts as painted, so the job
    // goes on. It also keeps zero sizes out of the divisions below.
    if (pageWidth <= 0 || pageHeight <= 0 || paper.width() <= 0 || paper.height() <= 0)
        return true;
    // The box's corners may come in either order. User space has y going up, so the top edge is
    // the larger y.
    const double left = std::min(box.x1, box.x2);
    const double top = std::max(box.y1, box.y2);

    // Landscape pages on portrait paper (and the other way) are turned.
    const bool turn = options.autoRotate && (pageWidth > pageHeight) != (paper.width() > paper.height());
    // A turned page is measured against the swapped sides, because its width will run along the
    // paper's height. A square page counts as portrait here, so it is turned on landscape paper
    // only.
    const double fitWidth = turn ? paper.height() : paper.width();
    const double fitHeight = turn ? paper.width() : paper.height();
    double scale = printerDpi / 72.0; // device pixels per point
    // Fitting enlarges as well as shrinks, and the smaller ratio wins so that neither side
    // overflows. A 612 x 792 point page on 4800 x 6600 pixels gets min(7.84, 8.33) = 7.84 and
    // fills the width.
    if (options.scale == PdfTronPrintScale::FitToPage)
        scale = std::min(fitWidth / pageWidth, fitHeight / pageHeight);
    const double targetWidth = pageWidth * scale;
    const double targetHeight = pageHeight * scale;

    // The returns above all come before this save, so it stays paired with the restore at the end.
    // The origin moves to the paper's centre before the turn, which makes the rotation pivot there
    // and lets the target be centred on zero.
    painter.save();
    painter.translate(paper.center());
    if (turn)
        painter.rotate(90);
    const QRectF target(-targetWidth / 2, -targetHeight / 2, targetWidth, targetHeight);

    // Raster pixels per point: the printer's, but never above the cap.
    const double rasterScale = std::min(scale, kMaxPrintDpi / 72.0);
    const int width = std::max(1, static_cast<int>(std::ceil(pageWidth * rasterScale)));
    const int height = std::max(1, static_cast<int>(std::ceil(pageHeight * rasterScale)));
    // A raster 2550 pixels wide takes 10200 bytes a row, so a band holds 822 rows; with 3300 rows
    // the page needs four full bands and a last one of 12. The clamp keeps at least one row, even
    // when a single row exceeds the budget, and no more than the page has.
    const int bandRows =
        std::clamp(static_cast<int>(kPrintBandBytes / (static_cast<std::size_t>(width) * 4)), 1, height);
    // Dividing by the rounded-up row count makes the bands together span exactly the target's
    // height, each slice starting where the one before ended.
    const double deviceRowsPerRaster = targetHeight / height;
    // Opaque over white: the printer takes the band as it is, unconverted.
    QImage band(width, bandRows, QImage::Format_RGB32);
    for (int y = 0; y < height; y += bandRows) {
        const int rows = std::min(bandRows, height - y);
        // One image serves all the bands, so the previous band's pixels are wiped before the next
        // is drawn.
        band.fill(Qt::white);
        // Flips y and shifts the band's first row to row 0. With a raster scale of 4, top 792 and
        // y 800, user space y 592 lands on -2368 + 3168 - 800 = 0.
        const kit::Matrix device{rasterScale, 0, 0, -rasterScale, -left * rasterScale, top * rasterScale - y};
        kit::render(*lists, device, band.bits(), width, rows, static_cast<std::size_t>(band.bytesPerLine()),
                    {options.annotations, false}, nullptr);
        const QRectF slice(target.left(), target.top() + y * deviceRowsPerRaster, target.width(),
                           rows * deviceRowsPerRaster);
        // The source is cut to the rows in use: the last band may be shorter than the image, and
        // its unused white rows would otherwise be squeezed into the slice.
        painter.drawImage(slice, band, QRectF(0, 0, width, rows));
    }
    // Drawn after the bands, which would cover it, and in the same turned coordinates, so it
    // follows the page's edge and not the paper's. The pen is 1/150 inch wide, 4 pixels at 600
    // dpi, and never under one pixel.
    if (options.border) {
        painter.setPen(QPen(Qt::black, std::max(1.0, printerDpi / 150.0)));
        painter.drawRect(target);
    }
    painter.restore();
    return true;
}

// What the tab says of the typed pages; empty when they can be printed.
QString PagesProblem(const QString& text, int pageCount)
{
    using ::Kestrova::Shared::Services::Localization::Localizer;
    // With 10 pages, "5-3" is malformed, "8-12" is partly outside and "11" is outside. Blank text
    // parses to no ranges, which fit as Whole, so it gives no problem.
    const auto parsed = PrintPageRanges::Parse(text);
    if (!parsed)
        return Localizer::LocalizeByKeyOrDefault(QStringLiteral("PrintPageRangeMalformed"));
    switch (parsed->FitIn(pageCount)) {
    case PrintPageRanges::Fit::PartlyOutside:
        return Localizer::LocalizeByKeyOrDefault(QStringLiteral("PrintPageRangeWarning"));
    case PrintPageRanges::Fit::Outside:
        return Localizer::LocalizeByKeyOrDefault(QStringLiteral("PrintPageRangeError"));
    case PrintPageRanges::Fit::Whole:
        break;
    }
    return {};
}

// The pages typed on the tab: the dialog prints only once they are pages of
// the document, and the tab says why it does not.
void AddPagesRow(QFormLayout& layout, PdfTronPrintOptions& options, int pageCount, QDialog& dialog)
{
    auto* tab = layout.parentWidget();
    auto* pages = new QLineEdit(tab);
    pages->setObjectName(QStringLiteral("PrintPages"));
    pages->setPlaceholderText(QObject::tr("All, or such as 1, 3, 5-7"));
    pages->setAccessibleName(QObject::tr("Pages to print"));
    auto* problem = new QLabel(tab);
    problem->setObjectName(QStringLiteral("PrintPagesProblem"));
    problem->setWordWrap(true);
    problem->hide();
    layout.addRow(QObject::tr("Pages to print"), pages);
    layout.addRow(problem);
    // The handler runs long after this function has returned and writes through the references, so
    // options and the dialog must outlive the tab. Having the tab as context drops the connection
    // when the tab is destroyed.
    QObject::connect(pages, &QLineEdit::textChanged, tab, [&options, &dialog, pageCount, problem](const QString& text) {
        const QString said = PagesProblem(text, pageCount);
        problem->setText(said);
        problem->setVisible(!said.isEmpty());
        problem->setAccessibleName(said);
        // A problem clears the pages, so ranges from an earlier valid text are not left behind in
        // the options.
        options.pages = said.isEmpty() ? PrintPageRanges::Parse(text).value_or(PrintPageRanges()) : PrintPageRanges();
        for (auto* buttons : dialog.findChildren<QDialogButtonBox*>()) {
            if (auto* print = buttons->button(QDialogButtonBox::Ok))
                print->setEnabled(said.isEmpty());
        }
    });
}

QWidget* OptionsTab(PdfTronPrintOptions& options, int pageCount, QDialog& dialog)
{
    QWidget* parent = &dialog;
    auto* tab = new QWidget(parent);
    // Beside the dialog's own "Options": what of the document is printed, and how.
    tab->setWindowTitle(QObject::tr("Document"));
    auto* layout = new QFormLayout(tab);
    auto* annotations = new QCheckBox(QObject::tr("Print annotations"), tab);
    annotations->setChecked(options.annotations);
    auto* autoRotate = new QCheckBox(QObject::tr("Auto-rotate"), tab);
    autoRotate->setChecked(options.autoRotate);
    auto* border = new QCheckBox(QObject::tr("Page border"), tab);
    border->setChecked(options.border);
    // The handler below goes by item position, so the order of the two entries matters: 0 is fit
    // to page, 1 is actual size. The box starts on the first entry, which matches the default in
    // PdfTronPrintOptions.
    auto* scale = new QComboBox(tab);
    scale->addItems({QObject::tr("Fit to page"), QObject::tr("Actual size")});
    layout->addRow(annotations);
    layout->addRow(autoRotate);
    layout->addRow(border);
    layout->addRow(QObject::tr("Scale"), scale);
    AddPagesRow(*layout, options, pageCount, dialog);
    QObject::connect(annotations, &QCheckBox::toggled, tab, [&options](bool on) { options.annotations = on; });
    QObject::connect(autoRotate, &QCheckBox::toggled, tab, [&options](bool on) { options.autoRotate = on; });
    QObject::connect(border, &QCheckBox::toggled, tab, [&options](bool on) { options.border = on; });
    QObject::connect(scale, &QComboBox::currentIndexChanged, tab, [&options](int index) {
        options.scale = index == 1 ? PdfTronPrintScale::ActualSize : PdfTronPrintScale::FitToPage;
    });
    return tab;
}

} // namespace

void LogPrint(PdfTronDocument& document, SeverityLevel level, const QString& message, const char* extraName,
              int extraValue)
{
    LogProperties properties{
        {QStringLiteral("Title"), document.Title()},
        {QStringLiteral("PageCount"), QString::number(document.PageCount())},
    };
    if (extraName)
        properties.Add(QString::fromLatin1(extraName), QString::number(extraValue));
    Logger::Write(level, message, properties);
}

PdfTronPrintCompletion PrintPages(PdfTronDocument& document, QPrinter& printer, const PdfTronPrintOptions& options,
                                  const std::function<void(int)>& progress)
{
    const int count = static_cast<int>(document.PageCount());
    std::vector<int> pages;
    if (!options.pages.IsEmpty()) {
        // The ranges are checked again against the current page count before the printer is
        // opened, so a page outside the document fails the whole job with nothing painted.
        if (options.pages.FitIn(count) != PrintPageRanges::Fit::Whole)
            return PdfTronPrintCompletion::Failed;
        pages = options.pages.Pages();
    } else {
        int first = 1, last = count;
        // The printer's range is clamped to the document. With 10 pages, 8-15 becomes 8, 9, 10,
        // while 12-15 gives first 12 and last 10, hence no pages and a Failed result.
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = std::max(1, printer.fromPage());
            last = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
        }
        for (int page = first; page <= last; ++page)
            pages.push_back(page);
    }
    QPainter painter;
    // The painter is begun last, so a job without pages never opens the printer.
    if (count < 1 || pages.empty() || !painter.begin(&printer))
        return PdfTronPrintCompletion::Failed;
    const double dpi = printer.resolution();
    // The painter's origin is already the corner of the printable area, so the margin offset is
    // taken off and only the size counts: (100, 100, 4900, 6400) becomes (0, 0, 4900, 6400).
    const QRectF paper = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
        -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Beginning the painter has already opened the first sheet, so a new one is asked for from
        // the second page on.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return PdfTronPrintCompletion::Failed;
        }
        // The list holds page numbers from 1, while PaintPage takes an index from 0.
        if (!PaintPage(document, painter, pages[i] - 1, options, paper, dpi)) {
            painter.end();
            return PdfTronPrintCompletion::Abandoned;
        }
        // Reports how many pages are done, not which page: printing 5-7 reports 1, 2, 3.
        if (progress)
            progress(static_cast<int>(i + 1));
    }
    return painter.end() ? PdfTronPrintCompletion::Submitted : PdfTronPrintCompletion::Failed;
}

PdfTronPrintCompletion RunPrint(PdfTronDocument& document, QPrinter& printer, const PdfTronPrintOptions& options,
                                bool accepted, const std::function<void()>& callback)
{
    // Stays Cancelled when the dialog was not accepted; FinishPrint runs in either case, so the
    // caller's callback is reached for a dismissed dialog too.
    PdfTronPrintCompletion completion = PdfTronPrintCompletion::Cancelled;
    if (accepted) {
        LogPrint(document, SeverityLevel::Information, QStringLiteral("Print Requested"));
        LogPrint(document, SeverityLevel::Information, QStringLiteral("Print submitting"));
        completion = PrintPages(document, printer, options, [&document](int done) {
            LogPrint(document, SeverityLevel::Verbose, QStringLiteral("Print progressing"), "ProgressPageCount", done);
        });
    }
    FinishPrint(document, completion, callback);
    return completion;
}

void FinishPrint(PdfTronDocument& document, PdfTronPrintCompletion completion, const std::function<void()>& callback)
{
    if (callback)
        callback();
    const int status = static_cast<int>(completion);
    switch (completion) {
    case PdfTronPrintCompletion::Failed:
        LogPrint(document, SeverityLevel::Error, QStringLiteral("Print Failed"), "CompletionStatus", status);
        break;
    case PdfTronPrintCompletion::Abandoned:
        LogPrint(document, SeverityLevel::Warning, QStringLiteral("Print Abandoned"), "CompletionStatus", status);
        break;
    // Both endings share one message and level; only "CompletionStatus" tells them apart, 1 for
    // Cancelled and 3 for Submitted.
    case PdfTronPrintCompletion::Cancelled:
    case PdfTronPrintCompletion::Submitted:
        LogPrint(document, SeverityLevel::Information, QStringLiteral("Print completed"), "CompletionStatus", status);
        break;
    }
}

Types::Async::SharedTask<> PdfTronDocument::Print(std::function<void()> printCompletedCallback)
{
    // The dialog is a widget: start-up decides whether the app has them.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Diagnostics::InvalidOperationException(QStringLiteral("Printing needs a QApplication."));
    // Keeps the document alive while the coroutine is suspended on the dialog.
    auto self = shared_from_this();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Title());
    printer.setFromTo(1, static_cast<int>(PageCount()));
    PdfTronPrintOptions options;
    // Declared after the printer and the options, both of which the dialog and its tab refer to,
    // so it is destroyed before them if an exception leaves the coroutine.
    auto dialog = std::make_unique<QPrintDialog>(&printer);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog->setMinMax(1, static_cast<int>(PageCount()));
    dialog->setOptionTabs({OptionsTab(options, static_cast<int>(PageCount()), *dialog)});
    auto answering = ::Kestrova::Shared::Services::Extensions::WidgetDialogs::Answer(*dialog);
    const bool accepted = co_await std::move(answering) == QDialog::Accepted;
    // The answer is already held in accepted, so the dialog can go before the painting, which runs
    // to its end without suspending.
    dialog.reset();
    RunPrint(*self, printer, options, accepted, printCompletedCallback);
}

} // namespace Kestrova::Shared::Document::PdfTron
