// The document's outline: bookmarks added, renamed or retargeted, and
// removed through the engine. Events are raised once the write scope is
// released.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkElements/SdkBookmark.h"
#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kestrova.PDF.SDK.UWP/PdfBookmarkAppearance.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"

namespace Kestrova::Sdk {

using namespace Shared::Document;
using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::Exception;

namespace {

std::int32_t ObjectNumber(const PdfBookmark& item)
{
    const std::optional<PdsDictionary> dict = item.GetObject();
    return dict ? dict->GetId() : 0;
}

// Where the engine links a child added at index among count children: -1
// or past the end last, 0 or below first.
std::int32_t PlaceOf(std::int32_t index, std::int32_t count)
{
    if (index == -1 || index >= count)
        return count;
    return std::max(0, index);
}

} // namespace

IDocument::Ptr<Objects::IDocumentBookmark> SdkDocument::Add(const Data::DataBookmark& data)
{
    std::shared_ptr<SdkBookmark> added;
    {
        SdkLockScope scope = GetWriteLock("Add");
        if (!scope || !_sdkDoc)
            return nullptr;
        const PdfSDK sdk = SdkEngine::Instance();
        const auto page = std::dynamic_pointer_cast<SdkPage>(data.TargetPage());
        const PdfPage* enginePage = page ? page->EnginePage() : nullptr;
        if (!enginePage || page->Document().get() != this)
            throw ArgumentException(QStringLiteral("The bookmark needs a page of this document."), QStringLiteral("data"));
        const auto parent = std::dynamic_pointer_cast<SdkBookmark>(data.Parent());
        if (data.Parent() && !parent)
            throw ArgumentException(QStringLiteral("The parent is not a bookmark of this document."),
                                    QStringLiteral("data"));
        std::optional<PdfBookmark> parentItem;
        if (parent) {
            parentItem = parent->Engine();
        } else {
            // A document without an outline gets one.
            parentItem = _sdkDoc->GetBookmarkRoot();
            if (!parentItem)
                parentItem = _sdkDoc->CreateBookmarkRoot();
        }
        if (!parentItem)
            throw Exception(sdk.GetError());
        const std::int32_t place = PlaceOf(data.Index(), parentItem->GetNumChildren());
        std::optional<PdfBookmark> item = parentItem->AddNewChild(data.Index(), data.Title());
        if (!item)
            throw Exception(sdk.GetError());
        const Shared::Types::Geometry::Point2D offset = data.Offset();
        std::optional<PdfViewDestination> destination =
            data.Scale() > 0
                ? _sdkDoc->CreateViewDestination(enginePage->GetNumber(), kPdfZoomXYZ,
                                                 PdfRect(static_cast<float>(offset.X()), static_cast<float>(offset.Y()),
                                                         0, 0),
                                                 static_cast<float>(data.Scale()))
                : _sdkDoc->CreateViewDestination(enginePage->GetNumber(), kPdfZoomFitPage, enginePage->GetMediaBox(),
                                                 static_cast<float>(data.Scale()));
        if (!destination)
            throw Exception(sdk.GetError());
        const std::optional<PdfAction> action = _sdkDoc->GetActionFromViewDest(&*destination);
        if (!action)
            throw Exception(sdk.GetError());
        item->SetAppearance(PdfBookmarkAppearance(PdfRGB(0, 0, 0), false, false));
        if (!item->SetAction(&*action))
            throw Exception(sdk.GetError());
        added = SdkBookmark::TryCreate(*item, place, data.Parent(), *this);
    }
    if (added) {
        BookmarkAdded.Raise(shared_from_this(), added);
        DocModified.Raise();
    }
    return added;
}

void SdkDocument::Remove(const Ptr<Objects::IDocumentBookmark>& bookmark)
{
    const auto sdkBookmark = std::dynamic_pointer_cast<SdkBookmark>(bookmark);
    if (!sdkBookmark)
        return;
    const std::optional<PdfBookmark> parent = sdkBookmark->Engine().GetParent();
    if (!parent)
        return;
    {
        SdkLockScope scope = GetWriteLock("Remove");
        if (!scope || !_sdkDoc)
            return;
        // Siblings added or removed since the bookmark was listed moved it:
        // the child is found by its object, its index only where that fails.
        const std::int32_t number = ObjectNumber(sdkBookmark->Engine());
        std::int32_t at = -1;
        const std::int32_t count = parent->GetNumChildren();
        for (std::int32_t i = 0; i < count && at < 0 && number > 0; ++i)
            if (const auto child = parent->GetChild(i); child && ObjectNumber(*child) == number)
                at = i;
        if (at < 0)
            at = sdkBookmark->Index();
        if (!parent->RemoveChild(at))
            throw Exception(SdkEngine::Instance().GetError());
    }
    BookmarkRemoved.Raise(shared_from_this(), bookmark);
    DocModified.Raise();
}

void SdkDocument::Update(const Ptr<Objects::IDocumentBookmark>& bookmark, const Data::DataBookmark& data)
{
    const auto sdkBookmark = std::dynamic_pointer_cast<SdkBookmark>(bookmark);
    if (!sdkBookmark)
        return;
    {
        SdkLockScope scope = GetWriteLock("Update");
        if (!scope || !_sdkDoc)
            return;
        sdkBookmark->Update(data);
    }
    BookmarkModified.Raise(shared_from_this(), bookmark);
    DocModified.Raise();
}

} // namespace Kestrova::Sdk
