#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <nlohmann/json_fwd.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace Kestrova {

// A saved signature as the local signature file keeps it. Records of the
// older form have no Abbreviation: their geometry is only Data, one array of
// x, y pairs per figure.
struct SignatureLocalStorageDto
{
    QString Id;
    QString Name;
    QString Company;
    double Width = 0;
    double Height = 0;
    Shared::Types::Color::ColorComponents Fill;
    double StrokeThickness = 0;
    QString Abbreviation;
    std::optional<QList<QList<double>>> Data;
};

// Members by name as written, the colour through the colour converter.
// Reading throws FormatException for a member of the wrong kind.
void to_json(nlohmann::json& json, const SignatureLocalStorageDto& value);
void from_json(const nlohmann::json& json, SignatureLocalStorageDto& value);

} // namespace Kestrova
