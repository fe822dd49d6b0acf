#include "Kestrova.PDF.SDK.UWP/PdfBookmark.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::ReadText;
using Conversions::Wide;

QString PdfBookmark::GetTitle() const
{
    auto* bookmark = Bookmark();
    return ReadText([&](char16_t* b, int n) { return PdfBookmarkGetTitle(bookmark, b, n); });
}

void PdfBookmark::SetTitle(const QString& _title) const { PdfBookmarkSetTitle(Bookmark(), Wide(_title)); }

PdfBookmarkAppearance PdfBookmark::GetAppearance() const
{
    auto* bookmark = Bookmark();
    PdfBookmarkAppearance result;
    PdfBookmarkAppearanceInt raw = result.GetIntStruct();
    PdfBookmarkGetAppearance(bookmark, &raw);
    result.SetIntStruct(raw);
    return result;
}

bool PdfBookmark::SetAppearance(const PdfBookmarkAppearance& _appearance) const
{
    auto* bookmark = Bookmark();
    const PdfBookmarkAppearanceInt raw = _appearance.GetIntStruct();
    return PdfBookmarkSetAppearance(bookmark, &raw);
}

std::optional<PdfAction> PdfBookmark::GetAction() const
{
    return WrapAs<PdfAction>(PdfBookmarkGetAction(Bookmark()), LifetimeToken());
}

bool PdfBookmark::SetAction(const PdfAction* _action) const
{
    auto* bookmark = Bookmark();
    return PdfBookmarkSetAction(bookmark, HandleOf<::PdfAction>(_action));
}

int32_t PdfBookmark::GetNumChildren() const { return PdfBookmarkGetNumChildren(Bookmark()); }

std::optional<PdfBookmark> PdfBookmark::GetChild(int32_t _index) const
{
    return WrapAs<PdfBookmark>(PdfBookmarkGetChild(Bookmark(), _index), LifetimeToken());
}

std::optional<PdfBookmark> PdfBookmark::GetParent() const
{
    return WrapAs<PdfBookmark>(PdfBookmarkGetParent(Bookmark()), LifetimeToken());
}

std::optional<PdfBookmark> PdfBookmark::GetNext() const
{
    return WrapAs<PdfBookmark>(PdfBookmarkGetNext(Bookmark()), LifetimeToken());
}

std::optional<PdfBookmark> PdfBookmark::GetPrev() const
{
    return WrapAs<PdfBookmark>(PdfBookmarkGetPrev(Bookmark()), LifetimeToken());
}

std::optional<PdsDictionary> PdfBookmark::GetObject() const
{
    return WrapAs<PdsDictionary>(PdfBookmarkGetObject(Bookmark()), LifetimeToken());
}

bool PdfBookmark::AddChild(int32_t _index, const PdfBookmark* _bmk) const
{
    auto* bookmark = Bookmark();
    return PdfBookmarkAddChild(bookmark, _index, HandleOf<::PdfBookmark>(_bmk));
}

std::optional<PdfBookmark> PdfBookmark::AddNewChild(int32_t _index, const QString& _title) const
{
    return WrapAs<PdfBookmark>(PdfBookmarkAddNewChild(Bookmark(), _index, Wide(_title)), LifetimeToken());
}

bool PdfBookmark::IsValid() const { return PdfBookmarkIsValid(Bookmark()); }

std::optional<PdfBookmark> PdfBookmark::RemoveChild(int32_t _index) const
{
    return WrapAs<PdfBookmark>(PdfBookmarkRemoveChild(Bookmark(), _index), LifetimeToken());
}

bool PdfBookmark::IsOpen() const { return PdfBookmarkIsOpen(Bookmark()); }

bool PdfBookmark::SetOpen(bool _open) const { return PdfBookmarkSetOpen(Bookmark(), _open); }

} // namespace Kestrova::Sdk
