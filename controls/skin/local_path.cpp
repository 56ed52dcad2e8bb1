/*
 * Carries file-system path bytes in a QString and back without loss, and finds the executable's
 * folder. localPathFromBytes walks the bytes: it decodes each well-formed UTF-8 sequence as text
 * and maps every other byte b to the code point 0xDC00 + b. Only bytes from 0x80 up can fail, so
 * escapes stay within 0xDC80 to 0xDCFF. localPathToBytes reverses this by emitting UTF-8 for the
 * runs of text and the raw byte for each unpaired escape. applicationFolder reads /proc/self/exe
 * with readlink and decodes its folder through localPathFromBytes.
 */
#include "controls/skin/local_path.h"

#include <unistd.h>

#include <QCoreApplication>
#include <vector>

namespace tavro {

namespace {

constexpr char16_t kFirstByteEscape = 0xDC80;  // stands for the byte 0x80
constexpr char16_t kLastByteEscape = 0xDCFF;   // stands for the byte 0xFF
constexpr int kByteEscapeOffset = 0xDC00;

bool isContinuation(uchar byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0 when none does.
// Overlong forms and encoded surrogates are not well-formed, so an escape never comes back as
// a decoded character.
qsizetype utf8SequenceLength(const QByteArray& bytes, qsizetype at) {
    // Reading past the end yields 0, which is no continuation byte, so a sequence cut off by the
    // end of the buffer is rejected.
    const auto byteAt = [&](qsizetype i) {
        return i < bytes.size() ? static_cast<uchar>(bytes[i]) : uchar{0};
    };
    const uchar lead = byteAt(at);
    if (lead < 0x80) {
        return 1;
    }
    qsizetype length = 0;
    uchar secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Example: E0 80 80 is an overlong form and fails the 0xA0 floor; ED A0 80 would encode a
        // surrogate and fails the 0x9F ceiling.
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 the second byte starts at 0x90, which rejects overlong forms; after 0xF4 it
        // stops at 0x8F, so nothing beyond U+10FFFF decodes.
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    const uchar second = byteAt(at + 1);
    if (second < secondLow || second > secondHigh) {
        return 0;
    }
    for (qsizetype i = 2; i < length; ++i) {
        if (!isContinuation(byteAt(at + i))) {
            return 0;
        }
    }
    return length;
}

bool isByteEscape(const QString& path, qsizetype at) {
    const char16_t unit = path[at].unicode();
    // A low surrogate right after a high one is half of a real pair decoded from a four-byte
    // sequence, not an escape.
    const bool pairedWithHigh = at > 0 && path[at - 1].isHighSurrogate();
    return unit >= kFirstByteEscape && unit <= kLastByteEscape && !pairedWithHigh;
}

}  // namespace

QString localPathFromBytes(const QByteArray& bytes) {
    QString path;
    path.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = utf8SequenceLength(bytes, at);
        if (length == 0) {
            // Example: 0xE9 followed by '/' has no valid second byte, so it becomes U+DCE9 and the
            // '/' is decoded on the next turn.
            path += QChar(kByteEscapeOffset + static_cast<uchar>(bytes[at]));
            ++at;
        } else {
            path += QString::fromUtf8(bytes.constData() + at, length);
            at += length;
        }
    }
    return path;
}

QByteArray localPathToBytes(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype textFrom = 0;
    for (qsizetype at = 0; at < path.size(); ++at) {
        // Text between escapes goes through toUtf8 one run at a time; each escape adds back its
        // single byte, U+DCE9 giving 0xE9.
        if (isByteEscape(path, at)) {
            bytes += QStringView(path).mid(textFrom, at - textFrom).toUtf8();
            bytes += static_cast<char>(path[at].unicode() - kByteEscapeOffset);
            textFrom = at + 1;
        }
    }
    bytes += QStringView(path).mid(textFrom).toUtf8();
    return bytes;
}

QString applicationFolder() {
    std::vector<char> target(256);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
        if (length <= 0) {
            return QCoreApplication::applicationDirPath();
        }
        // readlink truncates silently, so a result that fills the buffer may be cut short; only a
        // shorter result is known to be whole.
        if (static_cast<std::size_t>(length) < target.size()) {
            const QByteArray program(target.data(), length);
            // Cuts at the last '/' to drop the program's name, then decodes the rest so that a
            // folder name that is not UTF-8 survives.
            return localPathFromBytes(program.left(program.lastIndexOf('/')));
        }
        target.resize(target.size() * 2);  // the link may have been cut short: read it again
    }
}

}  // namespace tavro
