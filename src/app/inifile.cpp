#include "app/inifile.h"

#include <QList>
#include <QStringDecoder>
#include <QTextBoundaryFinder>
#include <limits>

#include "app/safefile.h"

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

namespace {

// Windows-1252 at 0x80..0x9F; the five unassigned bytes map to the C1 control
// of the same number, as Windows maps them. Every other byte is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QString WithoutControlCharacters(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.category() != QChar::Other_Control) out += c;
    return out;
}

QString DecodeIniText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    text.clear();
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text += QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t{b});
    }
    return text;
}

std::optional<IniFile> IniFile::Load(const QString& path) {
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kIniMaxBytes);
    if (!bytes) return std::nullopt;
    return Parse(*bytes);
}

IniFile IniFile::Parse(const QByteArray& bytes) {
    IniFile ini;
    QString text = DecodeIniText(bytes);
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
        const QString value = WithoutControlCharacters(line.mid(equals + 1)).trimmed();
        ini.entries_.push_back({section, key.toString(), value});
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
    // The last character boundary within the limit.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, *value);
    finder.setPosition(kIniStringMax);
    qsizetype end = kIniStringMax;
    if (!finder.isAtBoundary()) end = finder.toPreviousBoundary();
    if (end < 0) end = 0;
    // Cutting can leave spaces at the new end; the value is returned trimmed.
    QString cut = value->left(end);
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
