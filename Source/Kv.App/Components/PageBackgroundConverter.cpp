/*
 * Finds preview pictures by using a mode's number as the index into one array. Picture and
 * SetPicture check the range and quietly pass over a mode outside it, while Convert makes the same
 * check but throws.
 */
#include "Kv.App/Components/PageBackgroundConverter.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <QMetaEnum>

#include <algorithm>

namespace Kestrova::Components {

namespace {

bool IsPageBackgroundIndex(int value)
{
    return value >= 0 && value < PageBackgroundConverter::ModeCount;
}

} // namespace

QVariant PageBackgroundConverter::Convert(const QVariant& value) const
{
    QString text = value.toString();
    // The variant must hold the enum type itself: a plain int 3 is refused although 3 is a valid
    // index, and the message then carries its text, "3".
    if (value.metaType() == QMetaType::fromType<PageOverlayMode>()) {
        const auto mode = value.value<PageOverlayMode>();
        if (IsPageBackgroundIndex(static_cast<int>(mode)))
            return Picture(mode);
        // A mode outside the backgrounds has no name: its number.
        text = QString::number(static_cast<int>(mode));
    }
    throw Shared::Diagnostics::ArgumentException(QStringLiteral("Invalid PageOverlayMode %1").arg(text));
}

QVariant PageBackgroundConverter::ConvertBack(const QVariant&) const
{
    throw Shared::Diagnostics::NotSupportedException();
}

QStringList PageBackgroundConverter::modeNames() const
{
    // The properties are named after the modes.
    QStringList names;
    // The names are read from the enum's meta data, so a renamed mode changes this list at once
    // and its property has to be renamed with it.
    const QMetaEnum modes = QMetaEnum::fromType<PageOverlayMode>();
    for (int i = 0; i < modes.keyCount(); ++i)
        names.append(QString::fromLatin1(modes.key(i)));
    return names;
}

QUrl PageBackgroundConverter::Picture(PageOverlayMode mode) const
{
    const int index = static_cast<int>(mode);
    return IsPageBackgroundIndex(index) ? _pictures[static_cast<std::size_t>(index)] : QUrl();
}

void PageBackgroundConverter::SetPicture(PageOverlayMode mode, const QUrl& value)
{
    const int index = static_cast<int>(mode);
    // An unchanged address stops here, which spares the bindings on every picture a needless
    // evaluation.
    if (!IsPageBackgroundIndex(index) || _pictures[static_cast<std::size_t>(index)] == value)
        return;
    _pictures[static_cast<std::size_t>(index)] = value;
    Q_EMIT picturesChanged();
}

int PageBackgroundConverter::PictureCount() const
{
    return static_cast<int>(std::count_if(_pictures.begin(), _pictures.end(), [](const QUrl& url) { return !url.isEmpty(); }));
}

} // namespace Kestrova::Components
