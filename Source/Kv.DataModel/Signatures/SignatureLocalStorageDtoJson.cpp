/*
 * Writes a SignatureLocalStorageDto to JSON and reads it back under the same nine member names, so
 * a name changed on one side must change on the other. Reading goes through small helpers that
 * treat an absent member and a null one alike, and throw the exception built by Fail for a value
 * of the wrong kind. Writing emits all nine members, with null for absent figures.
 */
#include "Kv.DataModel/Signatures/SignatureLocalStorageDto.h"

#include "Kv.DataModel/Serialization/ColorComponentsJsonConverter.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <nlohmann/json.hpp>

namespace Kestrova {

using nlohmann::json;

namespace {

Shared::Diagnostics::FormatException Fail(const char* member)
{
    return Shared::Diagnostics::FormatException(
        QStringLiteral("The signature member \"%1\" does not hold a value of its kind.").arg(QString::fromUtf8(member)));
}

// Returns a pointer into object, so it is valid only while that JSON value lives unchanged. Null
// stands for both a missing member and a JSON null.
const json* Member(const json& object, const char* name)
{
    const auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

QString Text(const json& object, const char* name)
{
    const json* value = Member(object, name);
    if (!value)
        return {};
    if (!value->is_string())
        throw Fail(name);
    return QString::fromStdString(value->get<std::string>());
}

// An integer passes is_number too, so 3 is read as 3.0, while the string "3" throws.
double Number(const json& object, const char* name)
{
    const json* value = Member(object, name);
    if (!value)
        return 0;
    if (!value->is_number())
        throw Fail(name);
    return value->get<double>();
}

} // namespace

void to_json(json& j, const SignatureLocalStorageDto& v)
{
    // Stays null without Data, while a present but empty list is written as [], so the two read
    // back differently.
    json data = nullptr;
    if (v.Data) {
        data = json::array();
        for (const auto& figure : *v.Data)
            data.push_back(json(std::vector<double>(figure.begin(), figure.end())));
    }
    j = json{
        {"Id", v.Id.toStdString()},
        {"Name", v.Name.toStdString()},
        {"Company", v.Company.toStdString()},
        {"Width", v.Width},
        {"Height", v.Height},
        {"Fill", ColorComponentsJsonConverter::WriteJson(v.Fill)},
        {"StrokeThickness", v.StrokeThickness},
        {"Abbreviation", v.Abbreviation.toStdString()},
        {"Data", data},
    };
}

void from_json(const json& j, SignatureLocalStorageDto& v)
{
    if (!j.is_object())
        throw Fail("signature");
    v.Id = Text(j, "Id");
    v.Name = Text(j, "Name");
    v.Company = Text(j, "Company");
    v.Width = Number(j, "Width");
    v.Height = Number(j, "Height");
    if (const json* fill = Member(j, "Fill"))
        v.Fill = ColorComponentsJsonConverter::ReadJson(*fill);
    v.StrokeThickness = Number(j, "StrokeThickness");
    v.Abbreviation = Text(j, "Abbreviation");
    // Reset first, so a reused v cannot keep old figures when Data is missing or null.
    v.Data.reset();
    if (const json* data = Member(j, "Data")) {
        if (!data->is_array())
            throw Fail("Data");
        QList<QList<double>> figures;
        // Null is accepted for Data as a whole but not for a figure or number inside it: [[0, 1],
        // null] throws.
        for (const auto& figure : *data) {
            if (!figure.is_array())
                throw Fail("Data");
            QList<double> numbers;
            for (const auto& number : figure) {
                if (!number.is_number())
                    throw Fail("Data");
                numbers.append(number.get<double>());
            }
            figures.append(numbers);
        }
        v.Data = figures;
    }
}

} // namespace Kestrova
