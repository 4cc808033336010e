#pragma once
// The children of an expanded result row: accessory groups with their articles, the spare-parts
// group that the maker's web site knows for ident-code products, and for an additional product
// the customer-key rows and part numbers its product line lists.
#include "core/catalogue/add_search_key.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/services/http_client.h"

#include <functional>

namespace zembrix {

struct TExpansionInputs {
    const TCatalogue* Catalogue = nullptr;
    int CaptionColumn = 4; // language column of the group captions
    const TProductList* Products = nullptr;
    const std::vector<TAddSearchKey>* Keys = nullptr;
    // The spare-parts request: without a transport or an encoder no request is made.
    HttpTransport* Transport = nullptr;
    QString WebBase; // the site base of the language, ending with "/"
    QString UserAgent;
    std::function<QString(const QString&)> UrlEncode;
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
    QString SparePartsCaption; // program string 24
};

// The path and query of the spare-parts request.
QString SparePartsRequestPath(const QString& id1, const QString& id2,
                              const std::function<QString(const QString&)>& encode);

// One spare-parts line after merging: field 1 part number, 3 type code, 4 designation, 5 quantity.
struct TSparePart {
    QString PartNo;
    QString TypeCode;
    QString Designation;
    QString Quantity;
};
// The lines of the answer after its first: empty lines and lines without a part number left out;
// lines with the same part number and type code merged by adding their quantities (a quantity
// that is not an integer keeps its line apart).
std::vector<TSparePart> MergeSpareParts(const QStringList& answerLines);

// The children of `row` (the row itself is not changed). A row without accessory links gets none.
TProductNodes BuildAccessoryChildren(const TProductNodeData& row, const TExpansionInputs& inputs);

} // namespace zembrix
