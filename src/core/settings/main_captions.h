#pragma once
// The captions of the main window and of the dialogs it labels, by program string: one table
// of assignments (which entry labels which control, how the text is used and put together),
// evaluated in order into plain texts. Texts other operations read back (the link-kind
// captions, the hidden text carriers, the buttons' help words) are plain fields here; the
// windows only show what they are given.
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace zembrix {

// How a text is used.
enum class TextRole : quint8 {
    Caption,     // visible text of a button, label, check box, group box, window or menu item
    Hint,        // tool tip
    TextHint,    // grey placeholder of an edit field
    Header,      // column header of the result list
    HelpKeyword, // words from which hints are composed later
    Carrier,     // text kept for other operations, never shown by itself
    Field,       // a cached caption field of the main window
};

// When a row applies.
enum class CaptionCondition : quint8 {
    Always,
    InternalUser,
    ExternalUser,
    SpanishSupport,  // the four Spanish variants with their own support contact
    ButtonsWithText, // the settings option "Buttons with Text"
    ShopOls,         // the basket target of the settings dialog
    ShopOsp,
    ShopCpq,
};

enum class ShopTarget : quint8 { Ols, Osp, Cpq };

// One assignment. `Format` puts the text together: "%1" is program string `Index`, "{#n}"
// program string n, "{Name}" an earlier text (caption, carrier or field of that name),
// "{Name:hint}", "{Name:texthint}", "{Name:header}", "{Name:help}" an earlier text of that
// role, "{CRLF}" a line break; everything else is literal.
struct CaptionRow {
    int Index = -1; // -1: the row only combines other texts
    QString Target; // "BtnCAD", "TSettings.GroupBox2", "ProductList.Column2", "DocumentationCaption"
    TextRole Role = TextRole::Caption;
    QString Format;
    CaptionCondition Condition = CaptionCondition::Always;
    int WidthExtra = 0; // when > 0 the control's width is its text's width plus this
};

// The assignments in the order they run.
const std::vector<CaptionRow>& MainCaptionTable();

// The key of a text: the target for captions, carriers and fields; target + ":hint",
// ":texthint", ":header" or ":help" for the other roles.
QString TextKey(const QString& target, TextRole role);

struct CaptionContext {
    int LanguageIndex = -1;
    bool IsInternalUser = false;
    bool ButtonsWithText = false;
    ShopTarget Shop = ShopTarget::Ols;
    QString VersionText;    // the program version shown in the settings dialog
    QString CountrySiteUrl; // the language's country site, the logo's hint
    // Texts the table reads but other parts set, by key: "TSettings.RB_CPQ",
    // "BtnAdditionalSearchDocumentation", "ProductList.Column0:header" and the headers of the
    // additional-information columns 5 to 13.
    QHash<QString, QString> OtherTexts;
};

class MainCaptions {
public:
    // The text of a target in a role; empty when the table gave none.
    QString Text(const QString& target, TextRole role = TextRole::Caption) const;
    bool Has(const QString& target, TextRole role = TextRole::Caption) const;
    // Every text by key (TextKey).
    const QHash<QString, QString>& Texts() const { return texts_; }

    // Cached captions.
    QString DocumentationCaption, DatasheetCaption, AccessoriesCaption, CadCaption, SparePartsCaption,
        BasketCaption, CopyCaption, ManualCaption, CompareCaption, RelDatasheetCaption, CannotAccessText,
        UpToDateText, ShowPartsListText, HidePartsListText, ConfigureCaption, SelectedText, PhasedOutText,
        MoreHintSuffix, StrokeCaption;
    // Text carriers: hidden link labels and labels whose captions other windows copy.
    QString LnkLabelAccessories, LnkLabelCAD, LnkLabelDatasheet, LnkLabelCompareMulti, LnkLabelSpareParts,
        LnkLabelEPLAN, LnkLabelLocalFile, Label01, Label02;

private:
    friend MainCaptions BuildMainCaptions(const std::function<QString(int)>&, const CaptionContext&);
    QHash<QString, QString> texts_;
};

// Runs the table for one language. `programString` returns entry i of the language.
MainCaptions BuildMainCaptions(const std::function<QString(int)>& programString,
                               const CaptionContext& context);

// Menu items whose visibility follows another item's (the compare items of the browsers
// follow the browser search items).
struct VisibilityFollower {
    const char* Item;
    const char* Leader;
};
const std::vector<VisibilityFollower>& MainMenuVisibilityFollowers();

} // namespace zembrix
