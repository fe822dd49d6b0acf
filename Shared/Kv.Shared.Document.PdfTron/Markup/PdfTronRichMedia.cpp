#include "Kv.Shared.Document.PdfTron/Markup/PdfTronRichMedia.h"

#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/StorageType.h"

#include <QSaveFile>

#include <set>

namespace Kestrova::Shared::Document::PdfTron {

using Shared::Services::Storage::IDirectory;
using Shared::Services::Storage::IFile;

namespace {

// The asset tree comes from the file.
constexpr int kMaxDepth = 16;
constexpr int kMaxNodes = 256;

void CollectAssets(const kit::Obj& node, int depth, std::set<int>& seen, int& nodes,
                   std::vector<std::pair<std::string, kit::Obj>>& out)
{
    if (depth > kMaxDepth || ++nodes > kMaxNodes || node.is_null() || node.type() != kit::ObjType::Dict)
        return;
    const int number = node.object_number();
    if (number != 0 && !seen.insert(number).second)
        return;
    const kit::Obj names = node.get("Names");
    for (int i = 0; i + 1 < names.size(); i += 2)
        out.emplace_back(names.at(i).to_text(), names.at(i + 1));
    const kit::Obj kids = node.get("Kids");
    for (int i = 0; i < kids.size(); ++i)
        CollectAssets(kids.at(i), depth + 1, seen, nodes, out);
}

bool EndsWithAny(const QString& name, const QStringList& formats)
{
    for (const QString& format : formats)
        if (!format.isEmpty() && name.endsWith(format, Qt::CaseInsensitive))
            return true;
    return false;
}

// Whole, or not at all: a temporary file renamed over the target.
bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

Types::Async::SharedTask<std::shared_ptr<IFile>> WriteMediaFiles(std::shared_ptr<IDirectory> directory,
                                                                 std::vector<std::pair<QString, QByteArray>> files)
{
    std::shared_ptr<IFile> last;
    for (auto& [name, bytes] : files) {
        auto create = directory->CreateFile(name, Shared::Services::Storage::CollisionOption::ReplaceExisting);
        std::shared_ptr<IFile> file = co_await std::move(create);
        if (!file)
            continue;
        if (!WriteWhole(file->Path(), bytes)) {
            Diagnostics::Logging::Logger::Write(Diagnostics::Logging::SeverityLevel::Warning, QStringLiteral("Unable to write the media file"));
            continue;
        }
        last = std::move(file);
    }
    co_return last;
}

} // namespace

PdfTronRichMedia::PdfTronRichMedia(kit::Obj annotation, AnnotationType type, const std::shared_ptr<IPage>& page,
                                   std::int32_t index)
    : PdfTronMarkupBase(std::move(annotation), type, page, index)
{
    if (TronObject().get("Subtype").to_name() != "RichMedia")
        throw Diagnostics::ArgumentException(QStringLiteral("The annotation is not a rich media annotation."),
                                             QStringLiteral("richMediaAnnotation"));
}

void PdfTronRichMedia::OnTransform(const Types::Geometry::Matrix2D& base, const Types::Geometry::Matrix2D& transform,
                                   Types::Numerics::Angle, const Types::Geometry::Polygon2D&)
{
    const auto appearance = TronAppearance();
    if (!appearance)
        return;
    const Types::Geometry::Matrix2D matrix = base * transform;
    appearance->SetMatrix(matrix);
    UpdateBounds(appearance->Bounds().Transform(matrix).Bounds());
}

QString PdfTronRichMedia::SafeFileName(const QString& assetName)
{
    if (assetName.isEmpty() || assetName == QLatin1String(".") || assetName == QLatin1String("..") ||
        assetName.contains(QLatin1Char('/')) || assetName.contains(QLatin1Char('\\')) ||
        assetName.contains(QChar(u'\0')) || assetName.contains(QLatin1Char(':')))
        return {};
    return assetName;
}

std::vector<std::pair<QString, QByteArray>> PdfTronRichMedia::ReadMediaFiles(const QStringList& supportedFormats) const
{
    std::vector<std::pair<QString, QByteArray>> out;
    const kit::Obj content = TronObject().get("RichMediaContent");
    if (content.is_null() || content.type() != kit::ObjType::Dict)
        return out;
    const kit::Obj assets = content.get("Assets");
    if (assets.is_null() || assets.type() != kit::ObjType::Dict)
        return out;
    std::vector<std::pair<std::string, kit::Obj>> entries;
    std::set<int> seen;
    int nodes = 0;
    CollectAssets(assets, 0, seen, nodes, entries);
    for (const auto& [key, filespec] : entries) {
        const QString name = QString::fromStdString(key);
        if (!EndsWithAny(name, supportedFormats))
            continue;
        const QString safe = SafeFileName(name);
        if (safe.isEmpty()) {
            Diagnostics::Logging::Logger::Write(Diagnostics::Logging::SeverityLevel::Warning, QStringLiteral("Skipping a media asset whose name is not a file name"));
            continue;
        }
        const kit::Obj embedded = filespec.get("EF");
        kit::Obj stream = embedded.get("F");
        if (stream.is_null() || !stream.is_stream())
            stream = embedded.get("UF");
        if (stream.is_null() || !stream.is_stream())
            continue;
        const std::vector<unsigned char> bytes = stream.stream_bytes();
        if (bytes.empty())
            continue;
        out.emplace_back(safe, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    return out;
}

Types::Async::SharedTask<std::shared_ptr<IFile>> PdfTronRichMedia::ExtractMediaFile(std::shared_ptr<IDirectory> directory,
                                                                                    QStringList supportedFormats)
{
    std::vector<std::pair<QString, QByteArray>> files;
    {
        const auto page = Page();
        const auto document = page ? std::dynamic_pointer_cast<PdfTronDocument>(page->Document()) : nullptr;
        PdfTronLockScope scope = document ? document->GetReadLock("ExtractMediaFile") : PdfTronLockScope();
        if (scope && document->TronDocument())
            files = ReadMediaFiles(supportedFormats);
    }
    return WriteMediaFiles(std::move(directory), std::move(files));
}

} // namespace Kestrova::Shared::Document::PdfTron
