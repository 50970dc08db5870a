// libFuzzer target for the settings file: the reader (IniFile and the
// settings it yields) and the writer (SettingsFileText). For any bytes:
//   - reading never crashes, hangs or reads out of bounds;
//   - every setting read lies in its range, every string is free of control
//     characters, at most 511 UTF-16 units long and not cut inside a
//     surrogate pair;
//   - the text written from what was read is CR LF lines without other
//     control bytes, reads back to the same settings, and writing those gives
//     the same bytes again.
// Build: CXX=clang++ cmake -DTIRVOLO_BUILD_FUZZERS=ON ...; run:
//   build/fuzz/fuzz/settings_fuzz fuzz/corpus/settings -max_len=4096
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/globals.h"
#include "app/inifile.h"
#include "app/settings.h"
#include "app/links.h"

namespace {

using tirvolo::SettingsData;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "settings_fuzz: %s\n", what);
    std::abort();
}

void CheckString(const QString& s) {
    if (s.size() > tirvolo::kIniStringMax) Fail("string longer than 511 units");
    if (!s.isEmpty() && s.back().isHighSurrogate()) Fail("string cut inside a surrogate pair");
    for (QChar c : s)
        if (c.category() == QChar::Other_Control) Fail("control character in a value");
    if (s != s.trimmed()) Fail("value not trimmed");
}

void CheckRange(std::int16_t v, int lo, int hi) {
    if (v < lo || v > hi) Fail("integer setting out of its range");
}

void CheckSettings(const SettingsData& s) {
    CheckRange(s.Synchronize, 0, 1);
    CheckRange(s.RemindPosition, 0, 1);
    CheckRange(s.AutoUpdateCheck, 0, 1);
    CheckRange(s.DefaultUnitSystem, 0, 1);
    CheckRange(s.DefMVYear, 2005, 2029);
    CheckRange(s.DefMVModel, 0, 2);
    if (s.DefMVYear > 2009 && s.DefMVYear < 2025) Fail("magnetic variation year between the models");
    CheckRange(s.AutoMV, 0, 1);
    CheckRange(s.LTOffset, -12, 12);
    CheckRange(s.IniTop, 0, 32000);
    CheckRange(s.IniLeft, 0, 32000);
    CheckRange(s.LinkCount, 0, tirvolo::kLinkSlots);
    CheckString(s.PrevAutoUpdate);
    CheckString(s.DBPath);
    for (int i = 0; i < tirvolo::kLinkSlots; ++i) {
        CheckString(s.LinkTitle[i]);
        CheckString(s.LinkURL[i]);
    }
}

void CheckText(const QByteArray& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n') Fail("bare CR written");
        } else if (c == '\n') {
            if (i == 0 || text[i - 1] != '\r') Fail("bare LF written");
        } else if (c < 0x20 || c == 0x7F) {
            Fail("control byte written");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tirvolo::SetDefaultLinks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The reader's own interface, for a few names of every kind.
    const tirvolo::IniFile ini = tirvolo::IniFile::Parse(bytes);
    for (const char* key : {"Synchronize", "LTOffset", "DBPath", "Title0", "Link14", ""}) {
        CheckString(ini.String(QStringLiteral("Options"), QLatin1String(key)));
        CheckString(ini.String(QStringLiteral("DBLinks"), QLatin1String(key)));
        (void)ini.Int(QStringLiteral("WinPos"), QLatin1String(key), 0, -32768, 32767);
    }

    const SettingsData first = tirvolo::SettingsFromText(bytes);
    CheckSettings(first);
    const QByteArray text = tirvolo::SettingsFileText(first);
    CheckText(text);
    const SettingsData second = tirvolo::SettingsFromText(text);
    CheckSettings(second);
    if (tirvolo::SettingsFileText(second) != text) Fail("written settings do not read back the same");
    return 0;
}
