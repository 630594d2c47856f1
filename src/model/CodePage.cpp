/*
 * Converts between Windows-1252 byte strings and QString one character at a time, using the code
 * page tables cp1252ToUnicode and unicodeToCp1252.
 */
#include "model/CodePage.h"

#include "common/Text.h"

#include <QList>

namespace saporel {

QString toQString(std::string_view cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    for (unsigned char byte : cp1252) {
        const char32_t cp = cp1252ToUnicode(byte);
        // Code points above U+FFFF take a UTF-16 surrogate pair.
        if (QChar::requiresSurrogates(cp)) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(static_cast<char16_t>(cp)));
        }
    }
    return out;
}

std::string fromQString(const QString& text) {
    std::string out;
    // toUcs4 joins surrogate pairs first, so a character outside the code page becomes a single
    // '?' and never two.
    const QList<uint> codePoints = text.toUcs4();
    out.reserve(static_cast<std::size_t>(codePoints.size()));
    for (uint cp : codePoints) {
        const auto byte = unicodeToCp1252(static_cast<char32_t>(cp));
        out.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return out;
}

} // namespace saporel
