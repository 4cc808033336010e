/*
 * Ties stored choices to QuickCommand values and leaves running them to the caller. Two fixed
 * lists pair menu item names with commands, and their order is the order the actions run in. The
 * tag of an F-key is decoded into a TFKeyAction, whose kind says whether to start a command or to
 * pass a number to one of the other hooks of TQuickCommands. Nothing here keeps changing state, so
 * the functions may be called in any order.
 */
#include "core/settings/quick_actions.h"

namespace zembrix {

using C = QuickCommand;

// The table and the enum both expand from ZEMBRIX_QUICK_COMMANDS, so an enumerator's value is the
// index of its name: CopyPartNo is the second entry, value 1, and gives names[1]. The index isn't
// checked, so the argument must be a real enumerator and not a number cast to the type.
const char* QuickCommandName(QuickCommand command) {
    static constexpr const char* names[] = {
#define ZEMBRIX_QUICK_COMMAND_NAME(name) #name,
        ZEMBRIX_QUICK_COMMANDS(ZEMBRIX_QUICK_COMMAND_NAME)
#undef ZEMBRIX_QUICK_COMMAND_NAME
    };
    return names[int(command)];
}

// The item texts are names of menu items, so a spelling such as the small t in
// CB_PartNotypeDesignation may change only together with the menu.
std::span<const TActionItem> ClipboardActionOrder() {
    // Static, so that the returned span still points at live data after the function has returned.
    static constexpr TActionItem items[] = {
        {"AT_ShippingDate", C::DeliveryDate},
        {"CB_PartNo", C::CopyPartNo},
        {"CB_PartNoType", C::CopyPartNoType},
        {"CB_PartNotypeDesignation", C::CopyPartNoTypeDes},
        {"CB_PartNoTypeDesignationPU", C::CopyPartNoTypeDesPU},
        {"CB_Designation", C::CopyDesignation},
        {"CB_Type", C::CopyType},
        {"CB_TypePartNo", C::CopyTypePartNo},
        {"CB_TypePartNoDesignation", C::CopyTypePartNoDes},
        {"CB_LineDrawing", C::CopyDrawing},
        {"CB_Photo", C::CopyPhoto},
        {"CB_Symbol", C::CopySymbol},
        {"CB_FullProductinformation", C::ProductTableComplete},
        {"CB_FullProductinformationTableLine", C::ProductTableLine},
        {"PR_Worddocument", C::ProductTableWord},
        {"PR_Outlookmailtableline", C::ProductTableOutlook},
        {"PR_Outlookfullinfo", C::OutlookCopyAll},
        {"AT_Kelmora", C::AddToKelmora},
        {"AT_OnlineBasket", C::AddToBasket},
        {"DO_Documentation", C::Documentation},
        {"DO_Accessories", C::Accessories},
        {"DO_Datasheet", C::Datasheet},
        {"DO_Spareparts", C::SpareParts},
        {"AT_Partslist", C::AddToPartsList},
        {"DO_LocalCAD", C::LocalCAD},
    };
    return items;
}

// Differs from the clipboard list in more than order: Search, CAD and UserManual stand only here,
// while CopyTypePartNo and CopyTypePartNoDes are left out.
std::span<const TActionItem> ReturnActionOrder() {
    static constexpr TActionItem items[] = {
        {"RET_ShippingDate", C::DeliveryDate},
        {"RET_Search", C::Search},
        {"RET_PDF", C::Documentation},
        {"RET_CAD", C::CAD},
        {"RET_Accessories", C::Accessories},
        {"RET_Datasheet", C::Datasheet},
        {"RET_Add2Basket", C::AddToBasket},
        {"RET_SPC", C::SpareParts},
        {"RET_UserManual", C::UserManual},
        {"RET_PL", C::AddToPartsList},
        {"RET_PDM", C::LocalCAD},
        {"RET_Kelmora", C::AddToKelmora},
        {"RET_PartNo", C::CopyPartNo},
        {"RET_PartNoType", C::CopyPartNoType},
        {"RET_PartNoTypeDes", C::CopyPartNoTypeDes},
        {"RET_PartNoTypeDesPU", C::CopyPartNoTypeDesPU},
        {"RET_Type", C::CopyType},
        {"RET_Des", C::CopyDesignation},
        {"RET_Photo", C::CopyPhoto},
        {"RET_LineDrawing", C::CopyDrawing},
        {"RET_Symbol", C::CopySymbol},
        {"RET_OutlookComplete", C::OutlookCopyAll},
        {"RET_Complete", C::ProductTableComplete},
        {"RET_CompleteTableline", C::ProductTableLine},
        {"RET_WordComplete", C::ProductTableWord},
        {"RET_OutlookTableLine", C::ProductTableOutlook},
    };
    return items;
}

// Callers must look at What first: Which has a meaning for the kind Command alone and otherwise
// holds DeliveryDate as a filler. The tags are what is stored for an F-key, so giving a number a
// new meaning changes keys that users have already set.
TFKeyAction FKeyActionOfTag(int tag) {
    auto command = [](QuickCommand which) { return TFKeyAction{TFKeyAction::Command, which, 0}; };
    switch (tag) {
    case 1:
        return command(C::AddToPartsList);
    case 2:
        return command(C::AddToBasket);
    case 3:
        return command(C::AddToKelmora);
    case 11:
        return command(C::PartsListDeleteAll);
    case 13:
        return command(C::PartsListCopyAll);
    case 14:
        return command(C::PartsListVorbix);
    case 15:
        return command(C::PartsListDeliveryDate);
    case 16:
        return command(C::PartsListMassDownload);
    case 18:
        return command(C::QuickAddPartNo);
    case 19:
        return command(C::QuickAddType);
    case 20:
        return command(C::QuickAddPartNoType);
    case 22:
        return command(C::PartsListExcel);
    case 23:
        return command(C::PartsListBasket);
    case 24:
        return command(C::PartsListKelmora);
    case 51:
        return command(C::DeliveryDate);
    case 52:
        return command(C::Documentation);
    case 53:
        return command(C::Accessories);
    case 54:
        return command(C::Datasheet);
    case 55:
        return command(C::SpareParts);
    case 56:
        return command(C::LocalCAD);
    case 81:
        return command(C::CopyPartNo);
    case 82:
        return command(C::CopyPartNoType);
    case 83:
        return command(C::CopyPartNoTypeDes);
    case 99:
        return command(C::CopyPartNoTypeDesPU);
    case 84:
        return command(C::CopyDesignation);
    case 85:
        return command(C::CopyType);
    case 97:
        return command(C::CopyTypePartNo);
    case 98:
        return command(C::CopyTypePartNoDes);
    case 86:
        return command(C::CopyDrawing);
    case 87:
        return command(C::CopyPhoto);
    case 88:
        return command(C::CopySymbol);
    case 89:
        return command(C::ProductTableComplete);
    case 90:
        return command(C::ProductTableLine);
    case 91:
        return command(C::ProductTableWord);
    case 92:
        return command(C::ProductTableOutlook);
    case 93:
        return command(C::OutlookCopyAll);
    case 94:
        return command(C::CopyIdForSap);
    case 95:
        return command(C::CheckConfiguration);
    case 96:
        return command(C::UserManual);
    // Basket targets count from 1: tag 511 gives 1 and tag 513 gives 3.
    case 511:
        return {TFKeyAction::ShopTarget, C::DeliveryDate, 1};
    case 512:
        return {TFKeyAction::ShopTarget, C::DeliveryDate, 2};
    case 513:
        return {TFKeyAction::ShopTarget, C::DeliveryDate, 3};
    default:
        break;
    }
    // Language indexes count from 0: tag 100 gives 0 and tag 103 gives 3.
    if (tag >= 100 && tag <= 167)
        return {TFKeyAction::Language, C::DeliveryDate, tag - 100};
    // Buttons count from 1, so 300 is taken off and not 301: tag 301 gives 1 and tag 320 gives 20.
    if (tag >= 301 && tag <= 320)
        return {TFKeyAction::QuickStart, C::DeliveryDate, tag - 300};
    if (tag >= 501 && tag <= 504)
        return {TFKeyAction::Browser, C::DeliveryDate, tag - 500};
    // Reached by NoFKeyAction (200), NoActionItemTag (333) and gaps such as 12 or 21; the default
    // members make the kind None.
    return {};
}

QString ChooseKelmoraProgram(const QString& professional, const QString& starter) {
    return professional.isEmpty() ? starter : professional;
}

} // namespace zembrix
