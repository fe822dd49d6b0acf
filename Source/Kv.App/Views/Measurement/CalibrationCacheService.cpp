/*
 * Stores a default calibration as a JSON list in a cache file and reads it back. The start-up
 * load, Get, Save and Clear hold _listLock across their file work, so they run one after another
 * on the shared list and folder. Initialize and Write do not take the lock themselves and rely on
 * their caller for it. Content that Parse refuses ends in Initialize as an empty list.
 */
#include "Kv.App/Views/Measurement/CalibrationCacheService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Numerics/Length.h"

#include <QMetaEnum>

#include <charconv>
#include <cmath>

namespace Kestrova::Views::Measurement {

using Cloud::Data::CalibrationDto;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Numerics::LengthUnit;

namespace {

// std::to_chars gives the shortest text that reads back as the same double, in any locale. A whole
// number gets ".0" so that it stays a floating-point number in the JSON: 12 becomes 12.0, while
// 0.5 and 1e+30 stay as they are.
QByteArray CalibrationFileNumber(double value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    QByteArray text(buffer, ec == std::errc() ? static_cast<qsizetype>(end - buffer) : 0);
    if (!text.contains('.') && !text.contains('e') && !text.contains('E'))
        text += ".0";
    return text;
}

// A value without an enum name is written as its number, so the text is never empty.
QByteArray CalibrationUnitName(LengthUnit unit)
{
    const char* key = QMetaEnum::fromType<LengthUnit>().valueToKey(static_cast<int>(unit));
    return key ? QByteArray(key) : QByteArray::number(static_cast<int>(unit));
}

// Infinity would pass the plain "> 0" tests, hence isfinite. Zero is refused for both lengths but
// allowed as a precision, where 9 still passes and 10 does not.
bool IsUsableCalibration(const CalibrationDto& dto)
{
    const auto lengthUnit = [](LengthUnit unit) { return Shared::Types::Numerics::Length::FactorOf(unit).has_value(); };
    return std::isfinite(dto.FromValue) && dto.FromValue > 0 && std::isfinite(dto.ToValue) && dto.ToValue > 0
           && std::isfinite(dto.Precision) && dto.Precision >= 0 && dto.Precision <= 9 && lengthUnit(dto.FromUnit)
           && lengthUnit(dto.ToUnit);
}

} // namespace

// The comma expression checks fileSystemService before it is dereferenced; the body of a
// delegating constructor would run too late for that.
CalibrationCacheService::CalibrationCacheService(std::shared_ptr<Services::ICacheService> cacheService,
                                                 std::shared_ptr<Services::IFileSystemService> fileSystemService)
    : CalibrationCacheService(std::move(cacheService),
                              (Shared::Diagnostics::Guard::IsNotNull(fileSystemService, "fileSystemService"),
                               fileSystemService->AppData()->LocalVFolder()))
{
}

CalibrationCacheService::CalibrationCacheService(std::shared_ptr<Services::ICacheService> cacheService,
                                                 std::shared_ptr<Services::ICacheService::IDirectory> local)
    : _cacheService(std::move(cacheService)), _local(std::move(local))
{
    Shared::Diagnostics::Guard::IsNotNull(_cacheService, "cacheService");
    Shared::Diagnostics::Guard::IsNotNull(_local, "local");
    // The lambda captures nothing and takes the object as a parameter, because parameters are
    // copied into the coroutine's frame while captures would die with the temporary lambda.
    _initializationTask = [](CalibrationCacheService* self) -> SharedTask<void> {
        auto held = co_await self->_listLock.Lock();
        auto initialising = self->Initialize();
        co_await std::move(initialising);
    }(this);
}

// The caller must hold _listLock. Only a failure in Parse is logged and read as an empty list; one
// from opening the folder or loading the bytes lies outside the try and reaches the caller.
SharedTask<void> CalibrationCacheService::Initialize()
{
    auto opening = _local->CreateOrOpenDirectory(QString::fromLatin1(CalibrationFolderName));
    _calibrationFolder = co_await std::move(opening);
    auto loading = _cacheService->Load(QString::fromLatin1(CalibrationCacheFile), _calibrationFolder);
    const QByteArray bytes = co_await std::move(loading);
    try {
        _calibrationList = Parse(bytes);
    } catch (...) {
        Logger::Write(std::current_exception(), true,
                      QStringLiteral("The default calibration could not be read; no default is used."));
        _calibrationList.clear();
    }
}

// Runs Initialize on each call, so the answer comes from a new Load and not from the list left by
// an earlier one.
SharedTask<std::optional<CalibrationDto>> CalibrationCacheService::Get()
{
    auto held = co_await _listLock.Lock();
    auto initialising = Initialize();
    co_await std::move(initialising);
    if (_calibrationList.isEmpty())
        co_return std::nullopt;
    co_return _calibrationList.first();
}

SharedTask<void> CalibrationCacheService::Save(CalibrationDto calibration)
{
    {
        // The inner block ends the lock's life before the event is raised, so handlers do not run
        // under it.
        auto held = co_await _listLock.Lock();
        _calibrationList = {calibration};
        auto writing = Write();
        co_await std::move(writing);
    }
    // Comes after the awaited write, so a handler that calls Get reads what was just stored.
    _changed.Raise();
}

SharedTask<void> CalibrationCacheService::Clear()
{
    // The file stays and holds "[]", which Parse reads as no calibration.
    auto held = co_await _listLock.Lock();
    _calibrationList.clear();
    auto writing = Write();
    co_await std::move(writing);
}

SharedTask<void> CalibrationCacheService::Write()
{
    // The folder is still unset when no Initialize got as far as opening it; once opened here,
    // later writes reuse it.
    if (!_calibrationFolder) {
        auto opening = _local->CreateOrOpenDirectory(QString::fromLatin1(CalibrationFolderName));
        _calibrationFolder = co_await std::move(opening);
    }
    auto saving = _cacheService->Save(QString::fromLatin1(CalibrationCacheFile), Serialize(_calibrationList),
                                      _calibrationFolder);
    co_await std::move(saving);
}

// No escaping is needed, since the strings written are enum names or digits. A FromValue of 10 and
// a ToValue of 2.5 come out as 10.0 and 2.5.
QByteArray CalibrationCacheService::Serialize(const QList<CalibrationDto>& records)
{
    QByteArray text("[");
    for (qsizetype i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        if (i > 0)
            text += ',';
        text += "{\"FromUnit\":\"" + CalibrationUnitName(r.FromUnit) + "\",\"FromValue\":" + CalibrationFileNumber(r.FromValue)
                + ",\"ToUnit\":\"" + CalibrationUnitName(r.ToUnit) + "\",\"ToValue\":" + CalibrationFileNumber(r.ToValue)
                + ",\"Precision\":" + CalibrationFileNumber(r.Precision) + ",\"DisplayUnit\":\"" + CalibrationUnitName(r.DisplayUnit)
                + "\"}";
    }
    text += ']';
    return text;
}

QList<CalibrationDto> CalibrationCacheService::Parse(const QByteArray& bytes)
{
    // Blank content means no calibration; the JSON parser would throw on it.
    if (bytes.trimmed().isEmpty())
        return {};
    QList<CalibrationDto> records;
    // Errors from nlohmann leave as FormatException, and the ones thrown inside the block pass the
    // handler untouched.
    try {
        const auto json = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size());
        if (!json.is_array())
            throw Shared::Diagnostics::FormatException(QStringLiteral("The calibration file holds no list."));
        for (const auto& item : json) {
            if (!item.is_object())
                throw Shared::Diagnostics::FormatException(QStringLiteral("A calibration is no object."));
            // One item that fails to convert rejects the whole list, even when it is not the
            // first.
            records.append(item.get<CalibrationDto>());
        }
    } catch (const nlohmann::json::exception& error) {
        throw Shared::Diagnostics::FormatException(QString::fromUtf8(error.what()));
    }
    // Only the first record is used; it has to be usable.
    if (!records.isEmpty() && !IsUsableCalibration(records.first()))
        throw Shared::Diagnostics::FormatException(QStringLiteral("The default calibration holds unusable values."));
    return records;
}

} // namespace Kestrova::Views::Measurement
