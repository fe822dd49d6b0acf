#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/DBColors/DocBuilderColors.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderPageModel.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Document {
class IDocument;
}
namespace Kestrova::Shared::Services::Storage {
class IDirectory;
class IFile;
}

namespace Kestrova::DocumentBuilder::Data {

class DocBuilderSourceDocument;

// A run of a build: pages of one source PDF in the order wanted. Every run
// gets a new Id, copies included; runs are equal by Id.
class DocBuilderDocumentModel final : public Shared::Foundation::NotifyBase2
{
public:
    using IDocument = Shared::Document::IDocument;
    using IDirectory = Shared::Services::Storage::IDirectory;
    using IFile = Shared::Services::Storage::IFile;
    using DocBuilderColors = ::Kestrova::Views::Screens::NewDocumentBuilder::DBColors::DocBuilderColors;

    // What every run cut from one added file shares; never changes.
    struct Info
    {
        std::shared_ptr<DocBuilderSourceDocument> Source;
        QString PdfId;
        std::shared_ptr<IDirectory> CacheDirectory;
        QString FileName;
        QString FilePath;
        std::uint64_t FileSize = 0;
        QDateTime FileDate;
    };

    // Without pages the run holds every page of the document, in order; a
    // missing date is now, in UTC. Throws ArgumentNullException ("document").
    DocBuilderDocumentModel(std::shared_ptr<IDocument> document, DocBuilderColors colorTheme, QString pdfId,
                            std::shared_ptr<IDirectory> cacheDirectory, QString fileName, QString filePath,
                            std::optional<QDateTime> fileDate, std::uint64_t fileSize,
                            QList<DocBuilderPagePtr> pages = {});
    // The file's name, path and creation date.
    DocBuilderDocumentModel(const std::shared_ptr<IFile>& file, std::uint64_t fileSize,
                            std::shared_ptr<IDocument> document, QString pdfId,
                            std::shared_ptr<IDirectory> cacheDirectory, DocBuilderColors colorTheme,
                            QList<DocBuilderPagePtr> pages = {});
    // Every value of source but the pages.
    DocBuilderDocumentModel(const DocBuilderDocumentModel& source, QList<DocBuilderPagePtr> pages);
    // A run of these pages (which must not be empty) over info.
    DocBuilderDocumentModel(std::shared_ptr<const Info> info, DocBuilderColors colorTheme,
                            QList<DocBuilderPagePtr> pages);

    const std::shared_ptr<IDocument>& Document() const;
    const std::shared_ptr<DocBuilderSourceDocument>& Source() const { return _info->Source; }
    const std::shared_ptr<const Info>& GetInfo() const { return _info; }
    const DocBuilderColors& ColorTheme() const { return _colorTheme; }
    // Raises "ColorTheme".
    void SetColorTheme(DocBuilderColors value);
    QList<DocBuilderPagePtr>& Pages() { return _pages; }
    const QList<DocBuilderPagePtr>& Pages() const { return _pages; }
    const std::shared_ptr<IDirectory>& CacheDirectory() const { return _info->CacheDirectory; }
    const QString& FileName() const { return _info->FileName; }
    const QString& FilePath() const { return _info->FilePath; }
    std::uint64_t FileSize() const { return _info->FileSize; }
    const QDateTime& FileDate() const { return _info->FileDate; }
    const QString& PdfId() const { return _info->PdfId; }
    const QString& Id() const { return _id; }

    // Pages start ... end (inclusive, clipped to the list), the same page
    // objects; null when that range is empty.
    std::shared_ptr<DocBuilderDocumentModel> CloneFromPages(qsizetype start, qsizetype end) const;
    // Removes the first page equal to page.
    void RemovePage(const DocBuilderPagePtr& page);
    // The same run for the history, with page copies that keep their Ids;
    // the copy has a new Id.
    std::shared_ptr<DocBuilderDocumentModel> CopyForUndoRedo() const;
    qsizetype IndexOf(const DocBuilderPagePtr& page) const;
    bool Contains(const DocBuilderPagePtr& page) const { return IndexOf(page) >= 0; }

    // "name - first - last", the page numbers of the source.
    QString ToString() const;
    bool Equals(const DocBuilderDocumentModel& other) const { return _id == other._id; }
    std::size_t GetHashCode() const;

private:
    std::shared_ptr<const Info> _info;
    DocBuilderColors _colorTheme;
    QList<DocBuilderPagePtr> _pages;
    QString _id;
};

using DocBuilderDocumentPtr = std::shared_ptr<DocBuilderDocumentModel>;

inline bool SameDocument(const DocBuilderDocumentPtr& a, const DocBuilderDocumentPtr& b)
{
    return a == b || (a && b && a->Equals(*b));
}

} // namespace Kestrova::DocumentBuilder::Data
