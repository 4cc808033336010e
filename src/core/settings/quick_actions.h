#pragma once
// The commands that the automatic clipboard actions, the F-key actions and the Return actions
// start, the order each list runs them in, and what an F-key's stored tag means. Each command is
// one hook, filled by the part of the program that builds the command; an empty hook is a
// command not built yet: its menu items are disabled and skipped, and a stored choice of it is
// kept.
#include <QString>
#include <array>
#include <functional>
#include <span>

namespace zembrix {

// clang-format off
#define ZEMBRIX_QUICK_COMMANDS(X)                                                                  \
    X(DeliveryDate)             /* BtnDeliveryDateClick */                                         \
    X(CopyPartNo)               /* CopyPartNoToClipboardClick */                                   \
    X(CopyPartNoType)           /* CopyPartNoandTypeToClipboardClick */                            \
    X(CopyPartNoTypeDes)        /* CopyPartNoAndTypeAndRestToClipboardClick */                     \
    X(CopyPartNoTypeDesPU)      /* CopyPartNoAndTypeAndRestAndPUToClipboardClick */                \
    X(CopyDesignation)          /* CopySMCToClipboardClick */                                      \
    X(CopyType)                 /* CopyTypeCodeToClipboardClick */                                 \
    X(CopyTypePartNo)           /* CopyTypeAndPartNoToClipboardClick */                            \
    X(CopyTypePartNoDes)        /* CopyTypeAndPartNoAndRestToClipboardClick */                     \
    X(CopyDrawing)              /* Copy_Drawing */                                                 \
    X(CopyPhoto)                /* ShowPhotoHiRes(false, false), then Copy_PhotoClick */           \
    X(CopySymbol)               /* Copy_Sym */                                                     \
    X(ProductTableComplete)     /* CopyProductTable mode 1, without its dialog */                  \
    X(ProductTableLine)         /* CopyProductTable mode 0, without its dialog */                  \
    X(ProductTableWord)         /* CopyProductTable mode 2, without its dialog */                  \
    X(ProductTableOutlook)      /* CopyProductTable mode 3, without its dialog */                  \
    X(OutlookCopyAll)           /* OutlookCopyAllClick */                                          \
    X(AddToKelmora)             /* ButtonAdd2KelmoraClick with ChooseKelmoraProgram's edition */   \
    X(AddToBasket)              /* BtnAdd2BasketClick */                                           \
    X(Documentation)            /* BtnDocumentationClick */                                        \
    X(Accessories)              /* BtnAccessoriesClick */                                          \
    X(Datasheet)                /* BtnDataSheetClick */                                            \
    X(SpareParts)               /* BtnSparePartsClick */                                           \
    X(AddToPartsList)           /* AddProductsToPartsList(active tab + 1, 0, 0) */                 \
    X(LocalCAD)                 /* BtnLocalCADClick, then TimerBringToFrontAfterLocalCAD */        \
    X(Search)                   /* ButtonSearchClick */                                            \
    X(CAD)                      /* BtnCADClick */                                                  \
    X(UserManual)               /* BtnUserClick */                                                 \
    X(CheckConfiguration)       /* CheckConfigurationSilent */                                     \
    X(CopyIdForSap)             /* CopyIDforSAPClick */                                            \
    X(PartsListDeleteAll)       /* TPartListForm.DelAllClick */                                    \
    X(PartsListCopyAll)         /* TPartListForm.PartsListCopyAllClick */                          \
    X(PartsListVorbix)          /* TPartListForm.VorbixClick */                                    \
    X(PartsListDeliveryDate)    /* TPartListForm.ButtonDeliveryDatePartsListClick */               \
    X(PartsListMassDownload)    /* TPartListForm.MassDownloadClick */                              \
    X(QuickAddPartNo)           /* QuickAdd by part number: TPartListForm.RunQuickAdd */           \
    X(QuickAddType)             /* QuickAdd by type code */                                        \
    X(QuickAddPartNoType)       /* QuickAdd by part number and type code */                        \
    X(PartsListExcel)           /* TPartListForm.ExcelRunClick */                                  \
    X(PartsListBasket)          /* TPartListForm.BtnAddPartslistToOnlineBasketClick */             \
    X(PartsListKelmora)         /* TPartListForm.PopupMenuKelmoraClick */
// clang-format on

enum class QuickCommand : int {
#define ZEMBRIX_QUICK_COMMAND_ENUM(name) name,
    ZEMBRIX_QUICK_COMMANDS(ZEMBRIX_QUICK_COMMAND_ENUM)
#undef ZEMBRIX_QUICK_COMMAND_ENUM
};
inline constexpr int QuickCommandCount = int(QuickCommand::PartsListKelmora) + 1;

// The command's name ("CopyPartNo").
const char* QuickCommandName(QuickCommand command);

// One hook per command, and the F-key actions that take a number.
struct TQuickCommands {
    std::array<std::function<void()>, QuickCommandCount> Commands;
    // Language entry `index` of the language combo (switches only when another one is shown).
    std::function<void(int index)> SelectLanguage;
    // Clicks quick-start button `number` (1..20).
    std::function<void(int number)> QuickStart;
    // The settings dialog's browser entry `number` (1 Firefox, 2 Chrome, 3 Internet Explorer, 4 Edge).
    std::function<void(int number)> SelectBrowser;
    // The settings dialog's basket target (1 `RB_OSP`, 2 `RB_OLS`, 3 `RB_CPQ`).
    std::function<void(int number)> SelectShopTarget;

    std::function<void()>& operator[](QuickCommand command) { return Commands[size_t(command)]; }
    const std::function<void()>& operator[](QuickCommand command) const { return Commands[size_t(command)]; }
    bool Has(QuickCommand command) const { return bool((*this)[command]); }
};

// An action item of a menu and the command it starts.
struct TActionItem {
    const char* Item; // the menu item's name (its settings value's name is in the value table)
    QuickCommand Command;
};

// The automatic actions after a clipboard hit, in the order they run.
std::span<const TActionItem> ClipboardActionOrder();
// The Return actions, in the order they run.
std::span<const TActionItem> ReturnActionOrder();

// --- F-keys ---------------------------------------------------------------------------------

inline constexpr int FKeyCount = 12;
// The stored tag of an F-key without an action.
inline constexpr int NoFKeyAction = 200;
// The Tag of the no-action item (never stored).
inline constexpr int NoActionItemTag = 333;

struct TFKeyAction {
    enum Kind { None, Command, Language, QuickStart, Browser, ShopTarget };
    Kind What = None;
    QuickCommand Which = QuickCommand::DeliveryDate;
    int Number = 0; // language index, quick-start button, browser entry or basket target
};

// What an action item's Tag runs; `None` for tags that name no action.
TFKeyAction FKeyActionOfTag(int tag);

// The drawing tool's edition for the automatic and key actions: the Professional edition when
// it is installed, else the Starter edition (empty when neither is).
QString ChooseKelmoraProgram(const QString& professional, const QString& starter);

} // namespace zembrix
