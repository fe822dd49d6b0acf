#pragma once

#include "Kv.App/Controls/Enums.h"
#include "Kv.App/Converters/IValueConverter.h"

#include <QString>

namespace Kestrova {
class IIconSet;
}

namespace Kestrova::Converters {

// A tool icon kind to its style from the icon set (a KvStyle); another value
// throws ArgumentOutOfRangeException.
class ToolIconToStyleConverter : public IValueConverter
{
public:
    // The process-wide icon set unless one is given.
    explicit ToolIconToStyleConverter(const IIconSet* iconSet = nullptr) : _iconSet(iconSet) {}
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;

private:
    const IIconSet* _iconSet;
};

// The tool types without an icon throw ArgumentOutOfRangeException ("type");
// through the registry they show Blank.
class ToolTypeToIconConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return QVariant::fromValue(Controls::KestrovaIcon::Blank); }
};

// What bindings use: a tool type without an icon shows Blank, and each such
// type is logged once rather than on every refresh of a toolbar.
class BindingToolTypeToIconConverter : public ToolTypeToIconConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class ViewTypeToIconConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return QVariant::fromValue(Controls::KestrovaIcon::Blank); }
};

// A page pattern to its icon; patterns without one show Blank.
class PatternToIconConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return QVariant::fromValue(Controls::KestrovaIcon::Blank); }
};

// A dashboard tag kind (0 All .. 5 Custom) to its path data; another value
// throws ArgumentException "Invalid TagType N".
class TagToIconConverter : public IValueConverter
{
public:
    QString All;
    QString Cloud;
    QString Device;
    QString SharedByMe;
    QString SharedWithMe;
    QString CustomTag;
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

// A settings section (0 Layout .. 8 DocumentTemplate) to the key of its
// "Theme.Symbol.*" resource; "IsSelected" picks the selected colour.
class SettingsTypeToImageSourceConverter : public IValueConverter
{
public:
    static QString ResourceKey(int section, bool selected);
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class BooleanToSvgImageSourceConverter : public IValueConverter
{
public:
    QVariant TrueValue;
    QVariant FalseValue;
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override;
};

class BooleanToFileIconConverter : public IValueConverter
{
public:
    QVariant CloudFile;
    QVariant LocalFile;
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

} // namespace Kestrova::Converters
