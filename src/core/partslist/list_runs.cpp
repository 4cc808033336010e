/*
 * Computes the single steps of runs over a whole parts list, while the loop itself stays with the
 * caller. A configuration check goes through a function built for the online or the offline road,
 * and its XML answer is written back into the line, so the check changes the line it is given.
 * Delivery dates and the basket only read lines and build queries or basket entries from them. For
 * the mass download a menu tag becomes a set of kind bits, MassDownloadItems turns the bits into
 * file descriptions, and SaveMassDownloadItem fetches one of them from an archive or over HTTP.
 */
#include "core/partslist/list_runs.h"

#include "core/base/program_error.h"
#include "core/details/archive_documents.h"
#include "core/details/archive_picture.h"
#include "core/identification/configure_roads.h"
#include "core/services/config_online.h"
#include "core/services/cpp_offline.h"
#include "core/services/downloads.h"
#include "core/services/http_client.h"
#include "core/services/xml_text.h"

#include "core/platform/file_writing.h"

namespace zembrix {

using namespace PartsListColumns;

// ---- Configuration check --------------------------------------------------------------------

TSilentCheckAnswer ReadSilentCheckAnswer(const QString& itemsXml) {
    TSilentCheckAnswer answer;
    answer.PartNo = SelectNodeText(QStringLiteral("/Items/Item_Kavlo/MatNo"), itemsXml);
    answer.Code1 = SelectNodeText(QStringLiteral("/Items/Item_Kavlo/SAP_Configuration/OrderCode_01"), itemsXml);
    answer.Code2 = SelectNodeText(QStringLiteral("/Items/Item_Kavlo/SAP_Configuration/OrderCode_02"), itemsXml);
    return answer;
}

// The returned function refers to `transport` but owns a copy of `url`, so the transport has to
// outlive it.
TLineConfigCheck OnlineLineConfigCheck(HttpTransport& transport, const QString& url) {
    return [&transport, url](const QString& partNo, const QString& code1, const QString& code2, QString& itemsXml) {
        return CallConfigOnlineSilent(transport, url, partNo, code1, code2, QString(), itemsXml);
    };
}

// The server and `callXml` are held by reference and have to outlive the returned function;
// `langPath` is copied. Calls share both, so they have to run one after the other.
TLineConfigCheck OfflineLineConfigCheck(TOfflineConfiguratorServer& server, QString& callXml,
                                        const QString& langPath) {
    return [&server, &callXml, langPath](const QString& partNo, const QString& code1, const QString& code2,
                                         QString& itemsXml) {
        // The XML is input and result at once: what the check of one line leaves here is the base
        // for the next line's call.
        callXml = BuildOfflineCallXml(callXml, partNo, code1, code2, langPath);
        server.Start();
        return CheckOfflineConfiguration(server, callXml, itemsXml, false, false, false);
    };
}

// The old remark goes before the kind is looked at, so a line of another kind returns false with
// its remark emptied. For kind "F" the result is true even after a rejection or an error: it says
// that a check was made, not that it passed.
bool CheckLineConfiguration(PartsListLine& line, const QString& kind, const TLineConfigCheck& check) {
    QString& remark = line.Column(ColRemarks);
    remark.clear();
    if (kind != QLatin1String("F"))
        return false;
    // These are trimmed copies for the query and the comparison below; the line itself is not
    // trimmed. With " A1 " in the column, "A1" is sent, and an answer of "A1" counts as no change,
    // so the blanks stay.
    const QString code1 = line.Column(ColID1).trimmed();
    const QString code2 = line.Column(ColID2).trimmed();
    QString itemsXml;
    bool accepted = false;
    // Handlers are tried in order, so the one for the cancel has to stay ahead of the general one,
    // which would turn it into a "Server Error" remark and let the caller's run go on.
    try {
        accepted = check(line.Column(ColPartNo), code1, code2, itemsXml);
    } catch (const EHttpCancelled&) {
        throw; // the user's Cancel in the wait box: no server error, and the caller's run ends
    } catch (const std::exception&) {
        remark = QStringLiteral("Server Error");
        return true;
    }
    if (!accepted) {
        remark = QStringLiteral("Config. NOT OK");
        return true;
    }
    const TSilentCheckAnswer answer = ReadSilentCheckAnswer(itemsXml);
    // This remark survives only when neither test below finds a change.
    remark = QStringLiteral("Config. OK ");
    // A part number or ident code 1 the answer does not carry is no change: the line keeps its
    // own. A new ident code 1 comes with its ident code 2, which a missing node gives as empty.
    if (!answer.PartNo.isEmpty() && answer.PartNo != line.Column(ColPartNo)) {
        remark = QStringLiteral("Config. OK - new Part no./Type ") + answer.PartNo + QStringLiteral(" / ") +
                 answer.Code1;
        line.Column(ColPartNo) = answer.PartNo;
    }
    // Independent of the part-number test: when both values differ, both are taken over and this
    // remark replaces the one about the part number. Ident code 2 is not compared, so a difference
    // there alone changes nothing.
    if (!answer.Code1.isEmpty() && answer.Code1 != code1) {
        remark = QStringLiteral("Config. OK - new Code: ") + answer.Code1;
        line.Column(ColID1) = answer.Code1;
        line.Column(ColID2) = answer.Code2;
    }
    return true;
}

// ---- Delivery dates ---------------------------------------------------------------------------

int DeliveryDateColumnWidth(int zoomPosition, bool custNoShown) {
    return zoomPosition * (custNoShown ? 15 : 9);
}

bool DeliveryDateSkipPrice(int index, bool countryShown, bool custNoShown) {
    if (countryShown)
        return false;
    // With the customer-number box, index 25 is still asked with its price and 26 is not; without
    // it, the last one with a price is index 10.
    return custNoShown ? index > 25 : index > 10;
}

TDeliveryDateQuery DeliveryDateQueryOfLine(const PartsListLine& line) {
    return TDeliveryDateQuery{line.Column(ColQuantity), line.Column(ColPartNo), line.Column(ColID1),
                              line.Column(ColID2), line.Column(ColStroke)};
}

// ---- Basket hand-over ------------------------------------------------------------------------

QString OspLimitCaption() {
    return QStringLiteral("More than 100 items in parts list");
}

QString OspLimitText() {
    return QStringLiteral("Add to OSP only works with less than 100 items. Please reduce your list and try again.");
}

QString RoundUpQuestionText() {
    return QStringLiteral("Check below to roundup the quantity to fit the packaging unit");
}

QString ListBasketTitle(const TShopChoice& shop, int lineCount, const QString& cpqCaption, const QString& userName,
                        const QString& basketCaption, const QString& tabName) {
    if (shop.UseCPQ)
        return QStringLiteral("Transfer ") + QString::number(lineCount) + QStringLiteral(" positions to ") +
               cpqCaption + QStringLiteral(" basket of ") + userName.toUpper();
    return basketCaption + QStringLiteral(": ") + tabName;
}

QList<TBasketLine> ListBasketLines(const QList<PartsListLine>& lines, bool roundUp) {
    QList<TBasketLine> basket;
    basket.reserve(lines.size());
    for (const PartsListLine& line : lines) {
        TBasketLine b;
        b.PartNo = line.Column(ColPartNo);
        b.Quantity = line.Column(ColQuantity);
        b.TypeCode = line.Column(ColType);
        b.Designation = line.Column(ColDesignation);
        b.IdentCode1 = line.Column(ColID1);
        b.IdentCode2 = line.Column(ColID2);
        b.PackingUnit = line.Column(ColPU);
        b.Stroke = line.Column(ColStroke);
        basket.append(b);
    }
    // Rounding works on the finished basket, because by then each entry carries both its quantity
    // and its packing unit.
    return roundUp ? RoundedUpToPackingUnits(basket) : basket;
}

// ---- Mass download ----------------------------------------------------------------------------

int MassDownloadKindsOfTag(int tag) {
    // The tags are menu positions, not bit masks: tag 3 gives 1 | 2 = 3, but tag 5 gives 8 and tag
    // 7 gives 4 | 8 | 16 = 28. The 0 for an unknown tag makes MassDownloadItems return an empty
    // list.
    switch (tag) {
    case 1: return MassDatasheet;
    case 2: return MassRelDatasheet;
    case 3: return MassDatasheet | MassRelDatasheet;
    case 4: return MassPhoto;
    case 5: return MassLineDrawing;
    case 6: return MassSymbol;
    case 7: return MassPhoto | MassLineDrawing | MassSymbol;
    default: return 0;
    }
}

QString MassDatasheetName(const PartsListLine& line, const QString& siteLocale) {
    const QString& custPartNo = line.Column(ColCustPartNo);
    // Customer number "K7", part "P1", ident code "A2" and locale "de-DE" give "K7 P1 A2 DE.pdf"
    // before sanitising; without a customer number the name starts at "P1".
    const QString name = (custPartNo.isEmpty() ? QString() : custPartNo + u' ') + line.Column(ColPartNo) + u' ' +
                         line.Column(ColID1) + u' ' + siteLocale.left(2).toUpper() + QStringLiteral(".pdf");
    return SanitizeFileName(name);
}

QList<TMassDownloadItem> MassDownloadItems(const PartsListLine& line, int kinds, const TMassDownloadInputs& in) {
    using Source = TMassDownloadItem::Source;
    QList<TMassDownloadItem> items;
    const QString& p = line.Column(ColPartNo);
    const QString& id1 = line.Column(ColID1);
    const QString datasheetName = MassDatasheetName(line, in.Links.Language.SiteLocale);
    // An empty address means there is nothing to fetch, so no item is made for it.
    const auto online = [&](const QString& url, const QString& name) {
        if (!url.isEmpty())
            items.append({Source::Online, QString(), url, SanitizeFileName(name)});
    };
    // An open datasheet archive takes precedence over the online link; `IsCustom` and `IsOutdated`
    // matter only on the online road. An unset `IsOutdated` counts as not outdated.
    if (kinds & MassDatasheet) {
        if (in.DatasheetArchiveOpen)
            items.append({Source::DatasheetArchive, p + QStringLiteral(".pdf"), QString(), datasheetName});
        else if (line.onlineLinks.IsCustom == 0)
            online(BuildDatasheetLink(in.Links, p, in.IsOutdated && in.IsOutdated(p)), datasheetName);
    }
    if (kinds & MassRelDatasheet)
        online(BuildRelDatasheetLink(in.Links, p, id1, true), QStringLiteral("R_") + datasheetName);
    // Looked up once for photo and line drawing together, and only when one of them is wanted.
    // Without a lookup function the id stays empty, which `picture` treats as no picture.
    const QString pictureId = (kinds & (MassPhoto | MassLineDrawing)) && in.PictureId ? in.PictureId(p) : QString();
    const QString symbolId = (kinds & MassSymbol) && in.SymbolId ? in.SymbolId(p) : QString();
    const QString media = in.Links.Language.WebBase + QStringLiteral("media/catalog/");
    // Whether the member exists is not tested here: with the picture archive open there is no
    // fallback to the online address, and a missing member is reported only when
    // SaveMassDownloadItem reads it.
    const auto picture = [&](const QString& folder, const QString& id, const QString& localName,
                             const QString& onlineSize, const QString& onlineName) {
        if (id.isEmpty())
            return;
        if (in.PictureArchiveOpen)
            items.append({Source::PictureArchive, ArchivePictureMember(folder, id + QStringLiteral("_378x283-j.jpg")),
                          QString(), SanitizeFileName(p + localName)});
        else
            online(media + id + onlineSize, p + onlineName);
    };
    if (kinds & MassPhoto)
        picture(QStringLiteral("pic\\"), pictureId, QStringLiteral(".jpg"), QStringLiteral("_378x283-j.jpg"),
                QStringLiteral(".jpg"));
    // The file name depends on the source: part "P1" becomes "P1_D.jpg" from the archive and
    // "P1_S.jpg" from the online address.
    if (kinds & MassLineDrawing)
        picture(QStringLiteral("pic\\"), pictureId, QStringLiteral("_D.jpg"), QStringLiteral("_168x126-j.jpg"),
                QStringLiteral("_S.jpg"));
    if (kinds & MassSymbol)
        picture(QStringLiteral("sym\\"), symbolId, QStringLiteral("_SYM.jpg"), QStringLiteral("_168x126-j.jpg"),
                QStringLiteral("_SYM.jpg"));
    return items;
}

namespace {

QString WriteWhole(const QString& path, const QByteArray& bytes) {
    QString error;
    WriteFileReplacing(path, bytes, &error);
    return error;
}

} // namespace

QString SaveMassDownloadItem(const TMassDownloadItem& item, const QString& folder,
                             const LocalArchives& archives, HttpTransport& transport,
                             const QString& userAgent, bool* cancelled) {
    const QString path = folder + item.FileName;
    using Source = TMassDownloadItem::Source;
    if (item.From == Source::Online) {
        const DownloadOutcome outcome = DownloadUrlToFile(transport, item.Url, path, userAgent);
        // Written only for downloads; an archive copy leaves the caller's value as it was.
        if (cancelled)
            *cancelled = outcome.Cancelled;
        return outcome.Ok ? QString() : outcome.Problem;
    }
    const LocalArchive& archive = item.From == Source::DatasheetArchive ? archives.Dat : archives.Pic;
    // Reading comes before any writing, so a missing member leaves a file already at `path`
    // untouched and gives a message naming member and archive.
    const std::optional<QByteArray> bytes = archive.Read(item.Member);
    if (!bytes)
        return item.Member + QStringLiteral(" is not in the archive ") + archive.Path();
    return WriteWhole(path, *bytes);
}

} // namespace zembrix
