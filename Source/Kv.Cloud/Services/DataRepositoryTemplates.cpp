// The cloud cache's page templates of the signed-in user: the list with its
// change events, and each template's PDF and thumbnail.
#include "Kv.Cloud/Services/DataRepository.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QHash>
#include <QSet>

namespace Kestrova::Cloud::Services {

using Data::Document::DocumentTemplateDto;
using Events::DocumentTemplatesDataEventArgs;
using TemplateList = QList<DocumentTemplateDto>;

namespace {

DocumentTemplatesDataEventArgs::Templates SharedTemplates(const TemplateList& list)
{
    DocumentTemplatesDataEventArgs::Templates shared;
    shared.reserve(list.size());
    for (const auto& entry : list)
        shared.append(std::make_shared<const DocumentTemplateDto>(entry));
    return shared;
}

// Templates of first whose Id none of second has, each Id once.
TemplateList TemplatesMissingFrom(const TemplateList& first, const TemplateList& second)
{
    QSet<QString> seen;
    for (const auto& entry : second)
        seen.insert(entry.Id);
    TemplateList result;
    for (const auto& entry : first) {
        if (seen.contains(entry.Id))
            continue;
        seen.insert(entry.Id);
        result.append(entry);
    }
    return result;
}

// Templates of current listed before under their Id with other content.
TemplateList TemplatesModified(const TemplateList& current, const TemplateList& previous)
{
    using Serialization::JsonStyle;
    QHash<QString, QByteArray> before;
    for (const auto& entry : previous) {
        if (!before.contains(entry.Id))
            before.insert(entry.Id, Serialization::Serialize(entry, JsonStyle::Cache));
    }
    QSet<QString> taken;
    TemplateList result;
    for (const auto& entry : current) {
        const auto it = before.constFind(entry.Id);
        if (it == before.cend() || taken.contains(entry.Id))
            continue;
        taken.insert(entry.Id);
        if (*it != Serialization::Serialize(entry, JsonStyle::Cache))
            result.append(entry);
    }
    return result;
}

} // namespace

DataRepository::Task<std::optional<TemplateList>> DataRepository::GetDocumentTemplatesDataNoLock()
{
    auto reading = GetFileData<TemplateList>(DocumentTemplatesKey);
    co_return co_await std::move(reading);
}

DataRepository::Task<std::optional<TemplateList>> DataRepository::GetDocumentTemplatesData()
{
    auto held = co_await _asyncLock.Lock();
    auto reading = GetDocumentTemplatesDataNoLock();
    co_return co_await std::move(reading);
}

DataRepository::Task<CacheStream<DocumentTemplatesEvent>> DataRepository::GetDocumentTemplates()
{
    // A stream someone follows already has the latest event.
    if (_documentTemplates->HasObservers())
        co_return _documentTemplates;
    {
        auto held = co_await _asyncLock.Lock();
        auto reading = GetDocumentTemplatesDataNoLock();
        const std::optional<TemplateList> list = co_await std::move(reading);
        auto args = std::make_shared<DocumentTemplatesDataEventArgs>(true);
        if (list)
            args->List = SharedTemplates(*list);
        Announce([this, args = DocumentTemplatesEvent(std::move(args))] { _documentTemplates->OnNext(args); });
    }
    DeliverAnnouncements();
    co_return _documentTemplates;
}

DataRepository::Task<void> DataRepository::SetDocumentTemplates(TemplateList dtos)
{
    {
        // The list it replaces is read under the same hold of the lock, so
        // what is named added or removed is against the list it overwrote.
        auto held = co_await _asyncLock.Lock();
        auto reading = GetDocumentTemplatesDataNoLock();
        const TemplateList previous = (co_await std::move(reading)).value_or(TemplateList());
        auto writing = SetFileData(DocumentTemplatesKey, dtos);
        const bool changed = co_await std::move(writing);
        if (changed && _documentTemplates->HasObservers()) {
            auto args = std::make_shared<DocumentTemplatesDataEventArgs>(false);
            args->Added = SharedTemplates(TemplatesMissingFrom(dtos, previous));
            args->Removed = SharedTemplates(TemplatesMissingFrom(previous, dtos));
            args->Modified = SharedTemplates(TemplatesModified(dtos, previous));
            args->List = SharedTemplates(dtos);
            Announce([this, args = DocumentTemplatesEvent(std::move(args))] { _documentTemplates->OnNext(args); });
        }
    }
    DeliverAnnouncements();
}

DataRepository::Task<bool> DataRepository::HasDocumentTemplate(QString templateId)
{
    auto checking = DoesFileExist(CacheKeyFactory::CreateDocumentTemplateKey(templateId));
    co_return co_await std::move(checking);
}

DataRepository::Task<std::optional<QByteArray>> DataRepository::GetDocumentTemplate(QString templateId)
{
    // The signed-in user's folder, never the one a previous user left open.
    auto reading = GetByteData(CacheKeyFactory::CreateDocumentTemplateKey(templateId));
    co_return co_await std::move(reading);
}

DataRepository::Task<void> DataRepository::SetDocumentTemplate(QString templateId, QByteArray bytes)
{
    auto writing = SetByteData(CacheKeyFactory::CreateDocumentTemplateKey(templateId), std::move(bytes));
    co_await std::move(writing);
}

// A thumbnail still under its old name is read there until one is stored
// under its own; a delete removes both.
DataRepository::Task<bool> DataRepository::HasDocumentTemplateThumbnail(QString templateId)
{
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyDocumentTemplateThumbnailKey(templateId),
                                          "key");
    auto checking = DoesFileExist(CacheKeyFactory::CreateDocumentTemplateThumbnailKey(templateId));
    if (co_await std::move(checking))
        co_return true;
    auto checkingLegacy = DoesFileExist(CacheKeyFactory::CreateLegacyDocumentTemplateThumbnailKey(templateId));
    co_return co_await std::move(checkingLegacy);
}

DataRepository::Task<std::optional<QByteArray>> DataRepository::GetDocumentTemplateThumbnail(QString templateId)
{
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyDocumentTemplateThumbnailKey(templateId),
                                          "key");
    auto reading = GetByteData(CacheKeyFactory::CreateDocumentTemplateThumbnailKey(templateId));
    auto bytes = co_await std::move(reading);
    if (bytes)
        co_return bytes;
    auto readingLegacy = GetByteData(CacheKeyFactory::CreateLegacyDocumentTemplateThumbnailKey(templateId));
    co_return co_await std::move(readingLegacy);
}

DataRepository::Task<void> DataRepository::SetDocumentTemplateThumbnail(QString templateId, QByteArray bytes)
{
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyDocumentTemplateThumbnailKey(templateId),
                                          "key");
    auto writing = SetByteData(CacheKeyFactory::CreateDocumentTemplateThumbnailKey(templateId), std::move(bytes));
    co_await std::move(writing);
}

DataRepository::Task<std::shared_ptr<Shared::Services::Storage::IFile>>
DataRepository::CreateDocumentTemplateFile(QString templateId)
{
    const QString key = CacheKeyFactory::CreateDocumentTemplateKey(templateId);
    CacheKeyFactory::ThrowUnlessPlainName(key, "templateId");
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    if (!folder)
        throw Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("No cloud user is signed in: there is no cache folder."));
    auto creating = folder->CreateFile(key, Shared::Services::Storage::CollisionOption::ReplaceExisting);
    co_return co_await std::move(creating);
}

DataRepository::Task<std::shared_ptr<Shared::Services::Storage::IFile>>
DataRepository::GetDocumentTemplateFile(QString templateId)
{
    const QString key = CacheKeyFactory::CreateDocumentTemplateKey(templateId);
    CacheKeyFactory::ThrowUnlessPlainName(key, "templateId");
    // The signed-in user's folder, never the one a previous user left open.
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    if (!folder)
        co_return nullptr;
    auto finding = folder->GetFile(key);
    co_return co_await std::move(finding);
}

DataRepository::Task<void> DataRepository::DeleteTemplateEntry(QString key)
{
    auto checking = DoesFileExist(key);
    if (!co_await std::move(checking))
        co_return;
    auto ensuring = EnsureCacheFolder();
    Directory folder = co_await std::move(ensuring);
    if (!folder)
        co_return;
    auto finding = folder->GetFile(key);
    auto file = co_await std::move(finding);
    if (!file)
        co_return;
    auto deleting = file->Delete(true);
    co_await std::move(deleting);
}

DataRepository::Task<void> DataRepository::DeleteDocumentTemplateFile(QString templateId)
{
    auto deleting = DeleteTemplateEntry(CacheKeyFactory::CreateDocumentTemplateKey(templateId));
    co_await std::move(deleting);
}

DataRepository::Task<void> DataRepository::DeleteDocumentTemplateThumbnail(QString templateId)
{
    CacheKeyFactory::ThrowUnlessPlainName(CacheKeyFactory::CreateLegacyDocumentTemplateThumbnailKey(templateId),
                                          "key");
    auto deleting = DeleteTemplateEntry(CacheKeyFactory::CreateDocumentTemplateThumbnailKey(templateId));
    co_await std::move(deleting);
    auto deletingLegacy = DeleteTemplateEntry(CacheKeyFactory::CreateLegacyDocumentTemplateThumbnailKey(templateId));
    co_await std::move(deletingLegacy);
}

} // namespace Kestrova::Cloud::Services
