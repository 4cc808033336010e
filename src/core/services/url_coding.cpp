/*
 * Percent-encodes text for URLs and form bodies and decodes it again. The encoders first turn the
 * text into bytes, then run the same loop, FormEncode, and differ in code page, kept bytes, digit
 * case and treatment of a blank. DecodePostedParameter undoes a possible second encoding before it
 * relies on UrlDecodeUtf8.
 */
#include "core/services/url_coding.h"

#include "core/text/windows1252.h"

namespace zembrix {

namespace {

// Unlike IsUrlUnreserved, this keeps "$" and "@" but not "~", which becomes %7e.
bool StaysInParam(unsigned char b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '!' ||
           b == '$' || b == '\'' || b == '(' || b == ')' || b == '*' || b == '-' || b == '.' || b == '@' ||
           b == '_';
}

bool IsUrlUnreserved(unsigned char b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '!' ||
           b == '\'' || b == '(' || b == ')' || b == '*' || b == '-' || b == '.' || b == '_' || b == '~';
}

bool IsLinkUnreserved(unsigned char b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '-' ||
           b == '.' || b == '_' || b == '~';
}

// The bytes the silent check's form body keeps: "!", "$", "'" to "*", "," to ";", "=", "?" to
// "Z", "_" to "z", "~" and DEL.
bool StaysInForm(unsigned char b) {
    // The gap at 0x2B leaves out "+": a blank is written as "+", so a literal one has to become
    // %2B to stay distinguishable.
    return b == '!' || b == '$' || (b >= 0x27 && b <= 0x2A) || (b >= 0x2C && b <= 0x3B) || b == '=' ||
           (b >= 0x3F && b <= 0x5A) || (b >= 0x5F && b <= 0x7A) || b == '~' || b == 0x7F;
}

bool NothingStays(unsigned char) {
    return false;
}

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Encoding of bytes: those `stays` takes are kept, a blank becomes "+" when `blankAsPlus`, every
// other byte "%" and two hexadecimal digits from `hex`.
QString FormEncode(const QByteArray& bytes, bool (*stays)(unsigned char), const char* hex,
                   bool blankAsPlus = true) {
    QString encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // Plain char may be signed; a negative value would make `b >> 4` index outside the digit
        // table.
        const auto b = static_cast<unsigned char>(c);
        if (stays(b)) {
            encoded += QLatin1Char(char(b));
        } else if (b == ' ' && blankAsPlus) {
            encoded += u'+';
        } else {
            encoded += u'%';
            encoded += QLatin1Char(hex[b >> 4]);
            encoded += QLatin1Char(hex[b & 0x0F]);
        }
    }
    return encoded;
}

} // namespace

QString EncodeQueryValue(const QString& text) {
    return FormEncode(text.toUtf8(), IsUrlUnreserved, "0123456789ABCDEF");
}

QString UrlEncode(const QString& text) {
    return FormEncode(text.toUtf8(), IsLinkUnreserved, "0123456789ABCDEF", false);
}

QString PercentEncodeUtf8(const QString& text) {
    return FormEncode(text.toUtf8(), NothingStays, "0123456789ABCDEF", false);
}

QString UrlEncodeParam(const QString& text) {
    // The code page changes the result, not just the digit case: "ä" is the single byte %e4 here,
    // against %C3%A4 from the UTF-8 encoders.
    return FormEncode(ToWindows1252(text), StaysInParam, "0123456789abcdef");
}

QByteArray FormUrlEncode(const QString& text) {
    // Nothing is lost in Latin-1, because kept bytes and escapes are all ASCII.
    return FormEncode(text.toUtf8(), StaysInForm, "0123456789ABCDEF").toLatin1();
}

QString UrlDecodeUtf8(const QString& text) {
    QString decoded;
    decoded.reserve(text.size());
    // One character may span several escapes: %C3%A4 has to be collected as two bytes before it
    // can decode to "ä".
    QByteArray pending; // bytes not yet decoded
    const auto flush = [&] {
        if (!pending.isEmpty()) {
            decoded += QString::fromUtf8(pending); // invalid sequences become U+FFFD
            pending.clear();
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The bounds test comes first, so a text ending in "%4" is not read past its end and keeps
        // its "%".
        if (c == u'%' && i + 2 < text.size() && HexValue(text.at(i + 1)) >= 0 &&
            HexValue(text.at(i + 2)) >= 0) {
            pending += char(HexValue(text.at(i + 1)) * 16 + HexValue(text.at(i + 2)));
            i += 2;
        } else if (c == u'+') {
            pending += ' ';
        } else if (c.unicode() < 0x80) {
            pending += char(c.unicode());
        } else {
            // Earlier bytes must be written out first to keep the order; an unfinished UTF-8
            // sequence ends here as U+FFFD.
            flush();
            decoded += c;
        }
    }
    // Plain ASCII waits in `pending` too, so without this last flush the tail of the text would be
    // missing.
    flush();
    return decoded;
}

QString DecodePostedParameter(const QString& text) {
    const qsizetype percent = text.indexOf(u'%');
    // Only the first "%" decides, and the "C" must be a capital. "%253Cb%253E" becomes "%3Cb%3E"
    // and then "<b>"; "%20%253C" is decoded once, to a blank and "%3C".
    if (percent >= 0 && QStringView(text).mid(percent, 5) == QLatin1String("%253C")) {
        QString once = text;
        once.replace(QLatin1String("%25"), QLatin1String("%"));
        return UrlDecodeUtf8(once);
    }
    return UrlDecodeUtf8(text);
}

} // namespace zembrix
