/*
 * Turns a configured type code into that of a catalogue article by a chain of text replacements,
 * then looks the article up through the caller's callback. Each rule works on what the rules
 * before it left, so their order is part of the result. No state is kept between calls.
 */
#include "core/details/rel_datasheet.h"

#include "core/details/link_builders.h"
#include "core/text/string_routines.h"

namespace zembrix {

namespace {

QString ReplaceEach(const QString& text, const QStringList& patterns, const QString& replacement) {
    return ReplaceMany(text, patterns, QStringList(patterns.size(), replacement));
}

// The marker may stand anywhere in the text, even inside one of the patterns: "14-" is also found
// in "-T14-".
QString ReplaceWhenContains(const QString& text, const char* marker, const QStringList& patterns,
                            const QString& replacement) {
    return text.contains(QLatin1String(marker), Qt::CaseInsensitive)
               ? ReplaceEach(text, patterns, replacement)
               : text;
}

} // namespace

QString StripSuffix(const QString& text, const QString& suffix) {
    return EndsWith(text, suffix, true) ? text.left(text.size() - suffix.size()) : text;
}

QString ReduceRelDatasheetType(const QString& typeCode) {
    QString t = typeCode.toUpper();
    t = ReplaceMany(t, {QStringLiteral("KRTB-SK"), QStringLiteral("KRTB-S")},
                    {QStringLiteral("KRTB-LK"), QStringLiteral("KRTB-L")});
    // A final "-S" is set aside so that the rules for the end of the code see what stands before
    // it: "ABC-C1-S" is reduced as "ABC-C1" to "ABC" and returned as "ABC-S".
    const bool endsWithS = EndsWith(t, QStringLiteral("-S"), true);
    if (endsWithS)
        t.chop(2);
    // Read after the renaming above, so a "KRTB-SK" code counts as "KRTB-LK" here.
    const bool lkOrBk = t.contains(QLatin1String("KRTB-LK")) || t.contains(QLatin1String("KRTB-BK"));
    t = ReplaceWhenContains(t, "T1", {"-ZH-", "-ZS-", "-ZY-", "-ZT-"}, QStringLiteral("-T-"));
    t = ReplaceEach(t, {"-H-", "-S-", "-Y-"}, QStringLiteral("-T-"));
    t = ReplaceEach(t, {"-AH-", "-AS-", "-AY-"}, QStringLiteral("-AT-"));
    t = ReplaceEach(t, {"-RH-", "-RS-", "-RY-"}, QStringLiteral("-RT-"));
    t = ReplaceEach(t, {"-MH-", "-MS-", "-MY-"}, QStringLiteral("-MT-"));
    t = ReplaceEach(t, {"-U-", "-QN-"}, QStringLiteral("-"));
    t = ReplaceWhenContains(t, "10A-", {"-Q3-", "-Q4-", "-T532-"}, QStringLiteral("-M3-"));
    // This must come before the "14-" rule: "AB10-T14-C" becomes "AB10-M5-C" here, while the later
    // rule would find "14-" in it and write "-G18-".
    if (t.contains(QLatin1String("10-"))) {
        t = ReplaceEach(t, {"-Q4H-", "-Q6H-", "-T316H-", "-T14H-", "-T516H-"}, QStringLiteral("-M7-"));
        t = ReplaceEach(t, {"-Q3-", "-Q4-", "-Q6-", "-T18-", "-T532-", "-T316-", "-T14-"},
                        QStringLiteral("-M5-"));
    }
    t = ReplaceWhenContains(t, "14-", {"-Q4-", "-Q6-", "-Q8-", "-T14-", "-T516H-"}, QStringLiteral("-G18-"));
    t = ReplaceWhenContains(t, "18-", {"-Q6-", "-Q8-", "-Q10-", "-T14-", "-T38-", "-T516-"},
                            QStringLiteral("-G14-"));
    t = ReplaceMany(t, {QStringLiteral("R-")}, {QStringLiteral("-")});
    t = ReplaceMany(t, {QStringLiteral("RL-")}, {QStringLiteral("L-")});
    if (t.endsWith(u'R'))
        t.chop(1);
    if (t.endsWith(QLatin1String("RL")))
        t.chop(2);
    if (lkOrBk) {
        t = ReplaceEach(t, {"-1A", "-2A", "-3A", "-17", "-4", "-5"}, QStringLiteral("-1"));
    } else {
        // Each size joined to one of the listed endings becomes "1P3", or "1P1" for R3 and C1:
        // "3AK7" gives "1P3" and "3AR3" gives "1P1".
        for (const char* x : {"1A", "2A", "3A", "17", "1", "4", "5"}) {
            QStringList toP3;
            for (const char* s :
                 {"H2", "H3", "K6", "K7", "K8", "K9", "L1", "L2", "L3", "L4", "R1", "R8", "S2", "S3"})
                toP3 << QLatin1String(x) + QLatin1String(s);
            t = ReplaceEach(t, toP3, QStringLiteral("1P3"));
            t = ReplaceEach(t,
                            {QLatin1String(x) + QLatin1String("R3"), QLatin1String(x) + QLatin1String("C1")},
                            QStringLiteral("1P1"));
        }
    }
    // Runs after the sizes are unified because it also trims what they wrote: "5K6L" has become
    // "1P3L" and now ends as "1P3".
    t = ReplaceMany(t, {"P1RL", "P3RL", "T1RL", "K6RL"}, {"P1", "P3", "T1", "K6"});
    t = ReplaceMany(t, {"P1L", "P3L", "T1L", "K6L"}, {"P1", "P3", "T1", "K6"});
    // One pass in list order, each suffix cut at most once: "-N1-C1" goes completely, but of
    // "-C1-N1" only "-N1" goes, as "-C1" had its turn before.
    for (const char* suffix :
         {"-C1",  "-C2",  "-C3",  "-C4",  "-D",   "-D3", "-D4", "-D5", "-DL", "-DL3", "-DL4", "-DL5", "-E3",
          "-E4",  "-E6",  "-E7",  "-EL3", "-EL4", "-N1", "-N2", "-N3", "-N4", "-N5",  "-N6",  "-N7",  "-N8",
          "-WS1", "-WS2", "-WS3", "-WS4", "-S1",  "-S2", "-S3", "-S4", "-W1", "-W2",  "-W3",  "-W4"})
        t = StripSuffix(t, QLatin1String(suffix));
    if (endsWithS)
        t += QLatin1String("-S");
    return t;
}

TRelDatasheetRef GetRelDatasheetPartNo(const QString& partNo, const QString& typeCode,
                                       const std::function<const TProductNodeData*(const QString&)>& find) {
    TRelDatasheetRef ref;
    if (partNo != QLatin1String(RelDatasheetFamilyPartNo))
        return ref;
    ref.TypeCode = ReduceRelDatasheetType(typeCode);
    // Without a callback or a matching row the reduced type is still returned, with the part
    // number left empty.
    if (const TProductNodeData* row = find ? find(ref.TypeCode) : nullptr)
        ref.PartNo = row->PartNo;
    return ref;
}

} // namespace zembrix
