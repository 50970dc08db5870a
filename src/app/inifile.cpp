#include "app/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

namespace tirvolo {

std::optional<std::int32_t> LeadingInteger(const QString& text) {
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    const qsizetype firstDigit = pos;
    std::int64_t magnitude = 0;
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
        if (magnitude < kCap) magnitude = magnitude * 10 + (text[pos].unicode() - u'0');
        ++pos;
    }
    if (pos == firstDigit) return std::nullopt;
    if (magnitude > kCap) magnitude = kCap;
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) value = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::optional<IniFile> IniFile::Load(const QString& path) {
    if (QFileInfo(path).isDir()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return Parse(file.readAll());
}

IniFile IniFile::Parse(const QByteArray& bytes) {
    IniFile ini;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    QString section;
    for (QStringView rawLine : QStringView(text).split(u'\n')) {
        const QStringView line = rawLine.trimmed();  // also drops the CR of CR LF
        if (line.isEmpty()) continue;
        if (line.front() == u'[') {
            const qsizetype close = line.lastIndexOf(u']');
            if (close > 0) {
                section = line.mid(1, close - 1).trimmed().toString();
                continue;
            }
            // A "[" without "]" is not a section header; read it as a key line.
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;  // a line without "=" holds no value
        const QStringView key = line.left(equals).trimmed();
        if (key.isEmpty()) continue;
        ini.entries_.push_back({section, key.toString(), line.mid(equals + 1).trimmed().toString()});
    }
    return ini;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
    for (const Entry& e : entries_) {
        if (e.section.compare(section, Qt::CaseInsensitive) == 0 &&
            e.key.compare(key, Qt::CaseInsensitive) == 0) {
            return e.value;
        }
    }
    return std::nullopt;
}

QString IniFile::String(const QString& section, const QString& key) const {
    const std::optional<QString> value = Value(section, key);
    if (!value) return QString();
    if (value->size() <= kIniStringMax) return *value;
    // Cutting can leave spaces at the new end; the value is returned trimmed.
    QString cut = value->left(kIniStringMax);
    while (!cut.isEmpty() && cut.back().isSpace()) cut.chop(1);
    return cut;
}

std::int16_t IniFile::Int(const QString& section, const QString& key, std::int16_t defaultValue,
                          std::int16_t minimum, std::int16_t maximum) const {
    const std::optional<QString> value = Value(section, key);
    if (!value) return defaultValue;
    const std::optional<std::int32_t> number = LeadingInteger(*value);
    if (!number || *number < minimum || *number > maximum) return defaultValue;
    return static_cast<std::int16_t>(*number);
}

}  // namespace tirvolo
