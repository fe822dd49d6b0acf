/*
 * Converts the library of saved markups to and from a JSON array. Write goes through to_json for
 * each markup and Read through from_json, and both leave the bounds to the WriteBounds and
 * ReadBounds pair, which must agree on the order of the four numbers.
 */
#include "Kv.App/SavedMarkup.h"

#include "Kv.DataModel/Cloud/Serialization/CloudJson.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <QHash>

namespace Kestrova {

using Cloud::Serialization::CloudJson;
using Shared::Types::Geometry::Rectangle2D;
using nlohmann::json;
using nlohmann::ordered_json;

void to_json(ordered_json& out, const SavedMarkup& markup)
{
    out = ordered_json::object();
    // A null id is written as JSON null, which from_json skips, so it comes back as null.
    out["Id"] = markup.Id.isNull() ? ordered_json(nullptr) : ordered_json(markup.Id.toStdString());
    out["Bounds"] = SavedMarkupFile::WriteBounds(markup.Bounds);
    ordered_json elements = ordered_json::array();
    for (const auto& element : markup.Elements)
        elements.push_back(element);
    out["Elements"] = std::move(elements);
}

void from_json(const json& in, SavedMarkup& markup)
{
    CloudJson::RequireObject(in, "SavedMarkup");
    for (auto it = in.begin(); it != in.end(); ++it) {
        // Keys match in any letter case and unknown ones are ignored. A missing or null value
        // leaves the member as the caller passed it in.
        const QString name = QString::fromStdString(it.key()).toLower();
        const json& value = it.value();
        if (value.is_null())
            continue;
        if (name == u"id") {
            markup.Id = CloudJson::ReadText(value, "Id");
        } else if (name == u"bounds") {
            markup.Bounds = SavedMarkupFile::ReadBounds(value);
        } else if (name == u"elements") {
            if (!value.is_array())
                throw CloudJson::Fail("Elements");
            // Filled apart and moved in at the end, so an element that throws leaves the markup's
            // own list unchanged.
            QList<SavedMarkupElement> elements;
            for (const auto& element : value) {
                SavedMarkupElement read;
                from_json(element, read);
                elements.append(std::move(read));
            }
            markup.Elements = std::move(elements);
        }
    }
}

QByteArray SavedMarkupFile::Write(const QList<SavedMarkup>& markups)
{
    ordered_json array = ordered_json::array();
    for (const auto& markup : markups)
        array.push_back(markup);
    return QByteArray::fromStdString(array.dump());
}

QList<SavedMarkup> SavedMarkupFile::Read(const QByteArray& bytes)
{
    // Blank input, like a JSON null below, counts as an empty library and not as an error.
    if (bytes.trimmed().isEmpty())
        return {};
    json document;
    try {
        document = json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const json::exception&) {
        throw Shared::Diagnostics::FormatException(QStringLiteral("The markup library is not JSON."));
    }
    if (document.is_null())
        return {};
    if (!document.is_array())
        throw CloudJson::Fail("MarkupLibrary");
    QList<SavedMarkup> markups;
    for (const auto& item : document) {
        SavedMarkup markup;
        // Outside the try block: an exception from here reaches the caller as it is, and one bad
        // markup fails the whole read.
        from_json(item, markup);
        markups.append(std::move(markup));
    }
    return markups;
}

ordered_json SavedMarkupFile::WriteBounds(const Rectangle2D& bounds)
{
    // The order is left, top, right, bottom with y upwards: x from 1 to 5 and y from 2 to 8 gives
    // [1, 8, 5, 2].
    return ordered_json::array({CloudJson::Round(bounds.MinX()), CloudJson::Round(bounds.MaxY()),
                                CloudJson::Round(bounds.MaxX()), CloudJson::Round(bounds.MinY())});
}

Rectangle2D SavedMarkupFile::ReadBounds(const json& token)
{
    // Bounds of the wrong shape give a default rectangle, so the rest of the markup can still be
    // read.
    if (!token.is_array() || token.size() != 4)
        return {};
    double values[4] = {};
    for (std::size_t i = 0; i < 4; ++i)
        values[i] = CloudJson::ReadNumber(token[i], "Bounds");
    return Rectangle2D(values[0], values[1], values[2], values[3]);
}

} // namespace Kestrova
