// Reading private-profile (INI) text files.
//
// Rules, the same as the Windows profile functions:
//   - section and key names are compared without regard to case;
//   - key names and values are trimmed of leading and trailing spaces;
//   - the first value of a repeated key is the one read (also when its
//     section appears more than once: the earliest in the file wins);
//   - integers are read from their leading digits, with an optional sign
//     ("12abc" reads 12); a value without leading digits reads as missing;
//   - lines end in CR LF or LF; a UTF-8 byte order mark is ignored;
//   - a file that is not valid UTF-8 is read as Windows-1252 (the ANSI code
//     page older versions wrote), so its accented letters are kept;
//   - control characters (bare CR, NUL, tabs and the like) are removed from
//     values, so they are never written back.
// Only a regular file of at most kIniMaxBytes is read: anything else
// (missing, a folder, a FIFO or device, a larger file, no permission) reads
// as missing.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tirvolo {

// Longest string value returned by IniFile::String (a 512-byte buffer with its
// terminating zero).
inline constexpr int kIniStringMax = 511;

// Largest file IniFile::Load reads.
inline constexpr qint64 kIniMaxBytes = 1024 * 1024;

// The text with every control character (Unicode category Cc) removed.
QString WithoutControlCharacters(QStringView text);

// The bytes as text: UTF-8 when they are valid UTF-8, else Windows-1252.
QString DecodeIniText(const QByteArray& bytes);

// The integer written at the start of a profile value: an optional "+" or "-"
// followed by at least one digit; what follows the digits is ignored. Values
// too large for 32 bits are clamped (so they fall outside any 16-bit range).
std::optional<std::int32_t> LeadingInteger(const QString& text);

class IniFile {
public:
    // Parses the file; nullopt when it cannot be read.
    static std::optional<IniFile> Load(const QString& path);
    static IniFile Parse(const QByteArray& bytes);

    // Trimmed value of the key, nullopt when the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Value limited to kIniStringMax UTF-16 units, cut between two whole
    // characters (never inside a surrogate pair or before a combining mark);
    // empty when missing.
    QString String(const QString& section, const QString& key) const;
    // Integer value, or defaultValue when missing, not a number or outside
    // minimum..maximum.
    std::int16_t Int(const QString& section, const QString& key, std::int16_t defaultValue,
                     std::int16_t minimum, std::int16_t maximum) const;

private:
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    std::vector<Entry> entries_;
};

}  // namespace tirvolo
