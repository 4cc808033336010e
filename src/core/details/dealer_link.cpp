/*
 * Builds the address by scanning the template once, looking one character ahead for the digit
 * after a percent sign, and appending to a new string.
 */
#include "core/details/dealer_link.h"

#include "core/services/url_coding.h"

namespace zembrix {

QString BuildDealerLink(const QString& linkTemplate, const TDealerLinkInputs& in) {
    QString link;
    link.reserve(linkTemplate.size() + 32);
    for (qsizetype i = 0; i < linkTemplate.size(); ++i) {
        const QChar c = linkTemplate[i];
        const QChar next = i + 1 < linkTemplate.size() ? linkTemplate[i + 1] : QChar();
        const QString* value = nullptr;
        if (c == u'%') {
            if (next == u'1')
                value = &in.PartNo;
            else if (next == u'2' && in.StrokeShown)
                value = &in.Stroke;
            else if (next == u'3')
                value = &in.TypeCode;
        }
        if (value) {
            link += UrlEncode(*value);
            // Skips the digit too; "%4" or a "%" at the end finds no value and is copied as it
            // stands.
            ++i;
        } else {
            link += c;
        }
    }
    return link;
}

} // namespace zembrix
