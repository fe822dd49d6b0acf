/*
 * Keeps runs of pages over a source PDF and cuts, copies and searches them. The public
 * constructors lead into the one that takes an Info, where a missing page list is filled from the
 * source and a new Id is drawn. A run made from another shares its Info by pointer, so cutting or
 * copying leaves the file details and the open source alone. Page lookups go by Id, which lets a
 * page copied for the history stand for its live counterpart.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderDocumentModel.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderIds.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderSourceDocument.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include <QHash>

#include <algorithm>

namespace Kestrova::DocumentBuilder::Data {

namespace {

// Gathers the file details before any member of the run is set. The source comes from For, so runs
// built separately over the same document object end up with one holder.
std::shared_ptr<const DocBuilderDocumentModel::Info>
RunInfoOf(std::shared_ptr<Shared::Document::IDocument> document, QString pdfId,
          std::shared_ptr<Shared::Services::Storage::IDirectory> cacheDirectory, QString fileName, QString filePath,
          std::optional<QDateTime> fileDate, std::uint64_t fileSize)
{
    Shared::Diagnostics::Guard::IsNotNull(document, "document");
    auto info = std::make_shared<DocBuilderDocumentModel::Info>();
    info->Source = DocBuilderSourceDocument::For(std::move(document));
    info->PdfId = std::move(pdfId);
    info->CacheDirectory = std::move(cacheDirectory);
    info->FileName = std::move(fileName);
    info->FilePath = std::move(filePath);
    info->FileSize = fileSize;
    info->FileDate = fileDate ? *fileDate : QDateTime::currentDateTimeUtc();
    return info;
}

} // namespace

DocBuilderDocumentModel::DocBuilderDocumentModel(std::shared_ptr<IDocument> document, DocBuilderColors colorTheme,
                                                 QString pdfId, std::shared_ptr<IDirectory> cacheDirectory,
                                                 QString fileName, QString filePath,
                                                 std::optional<QDateTime> fileDate, std::uint64_t fileSize,
                                                 QList<DocBuilderPagePtr> pages)
    : DocBuilderDocumentModel(RunInfoOf(std::move(document), std::move(pdfId), std::move(cacheDirectory),
                                        std::move(fileName), std::move(filePath), std::move(fileDate), fileSize),
                              colorTheme, std::move(pages))
{
}

// The initializer reads file before the body can check it, hence the null tests there. A null file
// passes through the delegated constructor with an empty name and path and then throws in the
// body. If document is null too, that is reported instead, as its check runs earlier.
DocBuilderDocumentModel::DocBuilderDocumentModel(const std::shared_ptr<IFile>& file, std::uint64_t fileSize,
                                                 std::shared_ptr<IDocument> document, QString pdfId,
                                                 std::shared_ptr<IDirectory> cacheDirectory,
                                                 DocBuilderColors colorTheme, QList<DocBuilderPagePtr> pages)
    : DocBuilderDocumentModel(std::move(document), colorTheme, std::move(pdfId), std::move(cacheDirectory),
                              file ? file->Name() : QString(), file ? file->Path() : QString(),
                              file ? std::optional<QDateTime>(file->DateCreated()) : std::nullopt, fileSize,
                              std::move(pages))
{
    Shared::Diagnostics::Guard::IsNotNull(file, "file");
}

DocBuilderDocumentModel::DocBuilderDocumentModel(const DocBuilderDocumentModel& source, QList<DocBuilderPagePtr> pages)
    : DocBuilderDocumentModel(source._info, source._colorTheme, std::move(pages))
{
}

DocBuilderDocumentModel::DocBuilderDocumentModel(std::shared_ptr<const Info> info, DocBuilderColors colorTheme,
                                                 QList<DocBuilderPagePtr> pages)
    : _info(std::move(info)), _colorTheme(colorTheme), _pages(std::move(pages)), _id(DocBuilderIds::NewId())
{
    // An empty list counts as not given and is filled from the source, so callers with a range
    // that may be empty must test it first, as CloneFromPages does.
    if (_pages.isEmpty()) {
        // Page models only: each loads its page when first asked for it.
        const auto& document = _info->Source->Document();
        // A corrupt document is not asked for its page count and gives a run without pages.
        // Numbers are one-based, since the page model refuses 0: three pages give 1, 2 and 3.
        const std::uint32_t count = document->IsCorrupt() ? 0 : document->PageCount();
        _pages.reserve(static_cast<qsizetype>(count));
        for (std::uint32_t number = 1; number <= count; ++number)
            _pages.push_back(std::make_shared<DocBuilderPageModel>(document, number));
    }
}

const std::shared_ptr<DocBuilderDocumentModel::IDocument>& DocBuilderDocumentModel::Document() const
{
    // The reference points into the shared source holder and is valid only while something still
    // holds that.
    return _info->Source->Document();
}

void DocBuilderDocumentModel::SetColorTheme(DocBuilderColors value) { SetValue(_colorTheme, value, "ColorTheme"); }

std::shared_ptr<DocBuilderDocumentModel> DocBuilderDocumentModel::CloneFromPages(qsizetype start, qsizetype end) const
{
    // With five pages, -2 to 1 becomes 0 to 1 and gives two pages, while 3 to 9 becomes 3 to 4. An
    // empty run has last at -1, so it ends in the null result below.
    const qsizetype first = std::max<qsizetype>(start, 0);
    const qsizetype last = std::min<qsizetype>(end, _pages.size() - 1);
    if (first > last)
        return nullptr;
    return std::make_shared<DocBuilderDocumentModel>(*this, _pages.mid(first, last - first + 1));
}

void DocBuilderDocumentModel::RemovePage(const DocBuilderPagePtr& page)
{
    // A page the run does not hold leaves the list as it is.
    const qsizetype index = IndexOf(page);
    if (index >= 0)
        _pages.removeAt(index);
}

std::shared_ptr<DocBuilderDocumentModel> DocBuilderDocumentModel::CopyForUndoRedo() const
{
    // Rotation is changed in place on a page model, so sharing the objects would let a later
    // rotation alter the history as well.
    QList<DocBuilderPagePtr> copies;
    copies.reserve(_pages.size());
    for (const auto& page : _pages)
        copies.push_back(page->CopyForUndoRedo());
    return std::make_shared<DocBuilderDocumentModel>(*this, std::move(copies));
}

qsizetype DocBuilderDocumentModel::IndexOf(const DocBuilderPagePtr& page) const
{
    for (qsizetype i = 0; i < _pages.size(); ++i) {
        // Compares Ids, so a history copy is found but a duplicate made by Clone is not.
        if (SamePage(_pages.at(i), page))
            return i;
    }
    return -1;
}

QString DocBuilderDocumentModel::ToString() const
{
    const QString first = _pages.isEmpty() ? QString() : QString::number(_pages.first()->PageNumber());
    const QString last = _pages.isEmpty() ? QString() : QString::number(_pages.last()->PageNumber());
    // The three values go in with one call, so a percent sign in the file name is not taken for a
    // placeholder. A run without pages leaves both numbers blank.
    return QStringLiteral("%1 - %2 - %3").arg(_info->FileName, first, last);
}

// Hashes the same Id that Equals compares, so equal runs hash alike.
std::size_t DocBuilderDocumentModel::GetHashCode() const { return qHash(_id); }

} // namespace Kestrova::DocumentBuilder::Data
