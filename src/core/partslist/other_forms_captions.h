#pragma once
// The captions of the windows that have no language logic of their own — the parts-list window,
// its line dialog, the export options, quick add, the catalogue-exchange instructions and the
// search-key dialog's examples — from the program strings of the language shown and the texts
// the main window's captions of that language hold. One table of steps, in the order they run;
// each window shows the texts addressed to it. The designations of the lines after a switch
// are here too.
#include "core/partslist/parts_list_formats.h"
#include "core/partslist/parts_list_line.h"
#include "core/settings/main_captions.h"

#include <QList>
#include <array>
#include <functional>
#include <optional>
#include <span>

namespace zembrix {

enum class TOtherForm : quint8 { ExportForm, PartListForm, EditForm, QuickAddForm, SearchKeyForm, XkxbForm };

// One text for a control of a window: its caption or its hint. `Control` is the control's name
// (the window's own name for its caption; "SmartTabs.RenameCaption" for a property).
struct TFormText {
    TOtherForm Form;
    QString Control;
    TextRole Role = TextRole::Caption;
    QString Text;
};

struct TOtherFormsInput {
    std::function<QString(int)> ProgramString; // entry i of the language shown
    const MainCaptions* Main = nullptr;        // the main window's captions of that language
    bool IsInternalUser = false;
    // The browser search items of the main window (their compare items follow them).
    bool FirefoxShown = true, ChromeShown = true, EdgeShown = true;
    std::array<QString, 9> AddInfoCaptions; // additional-information columns 1 to 9
    QString CustomerKeyCaption;             // the search-key file's caption of the customer's key
    PartsListCaptions CurrentColumns;       // columns 4, 5 and 20 keep theirs
};

struct TOtherFormsCaptions {
    QList<TFormText> Texts; // in the order of the steps
    PartsListCaptions ListColumns;
    bool SapStarVisible = false; // `PartListCopyForSAPStar`: internal users only
    bool FirefoxItemsVisible = true, ChromeItemsVisible = true, EdgeItemsVisible = true;

    // The texts of one window.
    QList<TFormText> Of(TOtherForm form) const;
    // One text; empty when the steps gave none.
    QString Text(TOtherForm form, const QString& control, TextRole role = TextRole::Caption) const;
};

TOtherFormsCaptions BuildOtherFormsCaptions(const TOtherFormsInput& input);

// A part number's designations: in the language shown, and every one it has in any language.
struct TRowDesignations {
    QString Current;
    QStringList AnyLanguage;
};

// The lists' designations after a language switch. A line of a plain catalogue article (no own
// link) takes the designation of the new language when a row with its part number exists and
// the line holds none, "XXX", or one of that row's designations: hand-edited designations and
// lines of products the rows lack (another region) keep theirs. `of` is asked once for each
// part number, however many lines of the lists hold it (ten long lists share most of their
// products).
void RelabelLineDesignations(std::span<QList<PartsListLine>* const> lists,
                             const std::function<std::optional<TRowDesignations>(const QString& partNo)>& of);

} // namespace zembrix
