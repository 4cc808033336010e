/*
 * Supplies the words of the demo catalogue from constant tables and picks the language that a
 * numbered block or column holds. Each table is a function-local static, built on the first call
 * and returned by reference, so callers may hold on to it while the program runs. A Text holds six
 * UTF-8 pointers in the order of Lang, and becomes a QString only when In is called. The tables
 * refer to each other by position and by string: a category gives its area as a number and its
 * variants as a set name, so the order of entries is part of the data.
 */
#include "demo_texts.h"

#include <cstring>
#include <vector>

// clang-format off: the word tables read best one entry per line.
namespace zembrix::demo {

// Blocks and caption columns are numbered independently, so a number for one must not go to the
// function for the other: German is block 4 but caption column 3, and Chinese is block 30 but
// column 25. Block 3 would come out as English here.
Lang DesignationBlockLang(int block) {
    switch (block) {
    case 4: return De;
    case 8: return Es;
    case 9: return Fr;
    case 12: return It;
    case 30: return Zh;
    default: return En; // 6 English, 7 English (US), and the languages the demo has no words of
    }
}

// The counterpart for captions, with its own numbers: column 6 is Spanish, while block 6 is
// English. Nothing checks the range; 0 or a number past the last column also gives English instead
// of an error. A language added to Lang needs a case in both functions, or its texts never reach
// the numbered fields.
Lang CaptionColumnLang(int column) {
    switch (column) {
    case 3: return De;
    case 6: return Es;
    case 7: return Fr;
    case 10: return It;
    case 25: return Zh;
    default: return En;
    }
}

// Takes both parts in the same language and puts the separator between them. Chinese uses the
// full-width comma, which brings its own spacing, so no blank follows it; the other languages get
// a comma and a blank. "Standard cylinder" and "double-acting" become "Standard cylinder,
// double-acting". The separator is added even when the tail is empty. Since variant texts can
// contain a comma themselves, as in "Solenoid valve, 5/2-way, single solenoid", the result cannot
// be split reliably into its parts again.
QString JoinDesignation(const Text& head, const Text& tail, Lang lang) {
    return head.In(lang) + (lang == Zh ? QStringLiteral("，") : QStringLiteral(", ")) + tail.In(lang);
}

// The position in this list is the category's identity: WritePictures looks a category up with the
// index stored in the family. Inserting or moving an entry therefore shifts what an index means,
// and everything generated from it changes. The entries are grouped by area, in rising order from
// 0 to 7.
const std::vector<Category>& Categories() {
    // The fields of a row are key, area, shape, name, variant set, symbol flag and packing unit.
    // The shape chooses only how the product is drawn, not what it is: the on-off valve is drawn
    // as a regulator and the silencer as a fitting. The set name must match a string that Variants
    // compares with, as a misspelt one silently gives the generic list. The packing unit is text,
    // "10" for fittings and silencers and "5" for suction cups. A name with fewer than six strings
    // still compiles; the missing ones become null pointers and give empty texts.
    static const std::vector<Category> categories = {
        {"cylinder", 0, Shape::Cylinder, {"Standard cylinder", "Normzylinder", "Vérin normalisé", "Cilindro normalizado", "Cilindro normalizzato", "标准气缸"}, "cyl", true, "1"},
        {"compact", 0, Shape::Cylinder, {"Compact cylinder", "Kompaktzylinder", "Vérin compact", "Cilindro compacto", "Cilindro compatto", "紧凑型气缸"}, "cyl", true, "1"},
        {"round", 0, Shape::Cylinder, {"Round cylinder", "Rundzylinder", "Vérin rond", "Cilindro redondo", "Cilindro tondo", "圆形气缸"}, "cyl", true, "1"},
        {"guided", 0, Shape::Cylinder, {"Guided cylinder", "Führungszylinder", "Vérin guidé", "Cilindro guiado", "Cilindro guidato", "导杆气缸"}, "cyl", true, "1"},
        {"rodless", 0, Shape::Rodless, {"Rodless cylinder", "Kolbenstangenloser Zylinder", "Vérin sans tige", "Cilindro sin vástago", "Cilindro senza stelo", "无杆气缸"}, "generic", true, "1"},
        {"shortstroke", 0, Shape::Cylinder, {"Short-stroke cylinder", "Kurzhubzylinder", "Vérin à course courte", "Cilindro de carrera corta", "Cilindro a corsa breve", "短行程气缸"}, "cyl", true, "1"},
        {"rotary", 0, Shape::Rotary, {"Rotary actuator", "Schwenkantrieb", "Actionneur rotatif", "Actuador giratorio", "Attuatore rotante", "摆动气缸"}, "generic", true, "1"},
        {"solenoid", 1, Shape::Valve, {"Solenoid valve", "Magnetventil", "Électrodistributeur", "Electroválvula", "Elettrovalvola", "电磁阀"}, "valve", true, "1"},
        {"terminal", 1, Shape::Terminal, {"Valve terminal", "Ventilinsel", "Terminal de distributeurs", "Terminal de válvulas", "Terminale valvole", "阀岛"}, "generic", false, "1"},
        {"handlever", 1, Shape::Valve, {"Hand lever valve", "Handhebelventil", "Distributeur à levier", "Válvula de palanca", "Valvola a leva", "手动换向阀"}, "valve", true, "1"},
        {"quickexhaust", 1, Shape::Fitting, {"Quick exhaust valve", "Schnellentlüftungsventil", "Soupape d'échappement rapide", "Válvula de escape rápido", "Valvola di scarico rapido", "快速排气阀"}, "generic", true, "1"},
        {"flowcontrol", 1, Shape::Fitting, {"One-way flow control valve", "Drosselrückschlagventil", "Régleur de débit unidirectionnel", "Válvula de estrangulación y antirretorno", "Regolatore di flusso unidirezionale", "单向节流阀"}, "generic", true, "1"},
        {"regulator", 2, Shape::Regulator, {"Pressure regulator", "Druckregelventil", "Régulateur de pression", "Regulador de presión", "Regolatore di pressione", "减压阀"}, "generic", true, "1"},
        {"filterregulator", 2, Shape::Regulator, {"Filter regulator", "Filterregelventil", "Filtre-régulateur", "Filtro regulador", "Filtro regolatore", "过滤减压阀"}, "generic", true, "1"},
        {"lubricator", 2, Shape::Regulator, {"Lubricator", "Öler", "Lubrificateur", "Lubricador", "Lubrificatore", "油雾器"}, "generic", true, "1"},
        {"onoff", 2, Shape::Regulator, {"On-off valve", "Einschaltventil", "Vanne de mise en pression", "Válvula de cierre", "Valvola di intercettazione", "开关阀"}, "generic", true, "1"},
        {"fitting", 3, Shape::Fitting, {"Push-in fitting", "Steckverschraubung", "Raccord instantané", "Racor rápido", "Raccordo istantaneo", "快插接头"}, "generic", false, "10"},
        {"tubing", 3, Shape::Tubing, {"Plastic tubing", "Kunststoffschlauch", "Tube plastique", "Tubo de plástico", "Tubo in plastica", "塑料气管"}, "generic", false, "1"},
        {"silencer", 3, Shape::Fitting, {"Silencer", "Schalldämpfer", "Silencieux", "Silenciador", "Silenziatore", "消声器"}, "generic", false, "10"},
        {"cable", 3, Shape::Cable, {"Connecting cable", "Verbindungsleitung", "Câble de liaison", "Cable de conexión", "Cavo di collegamento", "连接电缆"}, "generic", false, "1"},
        {"proximity", 4, Shape::Sensor, {"Proximity sensor", "Näherungsschalter", "Capteur de proximité", "Sensor de proximidad", "Sensore di prossimità", "接近开关"}, "generic", true, "1"},
        {"pressuresensor", 4, Shape::Sensor, {"Pressure sensor", "Drucksensor", "Capteur de pression", "Sensor de presión", "Sensore di pressione", "压力传感器"}, "generic", true, "1"},
        {"flowsensor", 4, Shape::Sensor, {"Flow sensor", "Durchflusssensor", "Capteur de débit", "Sensor de caudal", "Sensore di portata", "流量传感器"}, "generic", true, "1"},
        {"parallelgripper", 5, Shape::Gripper, {"Parallel gripper", "Parallelgreifer", "Pince parallèle", "Pinza paralela", "Pinza parallela", "平行气爪"}, "generic", true, "1"},
        {"anglegripper", 5, Shape::Gripper, {"Angle gripper", "Winkelgreifer", "Pince angulaire", "Pinza angular", "Pinza angolare", "角度气爪"}, "generic", true, "1"},
        {"vacuumgenerator", 5, Shape::Vacuum, {"Vacuum generator", "Vakuumsaugdüse", "Générateur de vide", "Generador de vacío", "Generatore di vuoto", "真空发生器"}, "generic", true, "1"},
        {"suctioncup", 5, Shape::Vacuum, {"Suction cup", "Sauggreifer", "Ventouse", "Ventosa", "Ventosa", "真空吸盘"}, "generic", false, "5"},
        {"electricaxis", 6, Shape::Axis, {"Electric axis", "Elektrische Achse", "Axe électrique", "Eje eléctrico", "Asse elettrico", "电动轴"}, "generic", false, "1"},
        {"servomotor", 6, Shape::Motor, {"Servo motor", "Servomotor", "Servomoteur", "Servomotor", "Servomotore", "伺服电机"}, "generic", false, "1"},
        {"motorcontroller", 6, Shape::Motor, {"Motor controller", "Motorcontroller", "Contrôleur de moteur", "Controlador de motor", "Controllore motore", "电机控制器"}, "generic", false, "1"},
        {"footmounting", 7, Shape::Mount, {"Foot mounting", "Fußbefestigung", "Fixation par pattes", "Fijación por pies", "Fissaggio a piedini", "脚架"}, "generic", false, "1"},
        {"rodclevis", 7, Shape::Mount, {"Rod clevis", "Gabelkopf", "Chape de tige", "Horquilla", "Forcella", "杆端U型接头"}, "generic", false, "1"},
        {"bracket", 7, Shape::Mount, {"Mounting bracket", "Befestigungswinkel", "Équerre de fixation", "Escuadra de fijación", "Squadretta di fissaggio", "安装支架"}, "generic", false, "1"},
        {"shockabsorber", 7, Shape::Mount, {"Shock absorber", "Stoßdämpfer", "Amortisseur", "Amortiguador", "Ammortizzatore", "缓冲器"}, "generic", false, "1"},
    };
    return categories;
}

// Turns the set name of a category into its list of variants. `set` must not be null, because
// strcmp reads it at once. For the solenoid valve the name is "valve": the first comparison fails,
// the second matches, and the caller gets the five valve entries starting with M52. All three
// lists hold five entries, so an index from 0 to 4 is valid whichever list comes back.
const std::vector<Variant>& Variants(const char* set) {
    // The codes bring their own hyphen, so they can be appended directly, and the empty code of
    // the first entry leaves the type code as it is. Entry 2 is the through rod, the same number
    // for which Symbol draws a rod on both sides, so keep the positions in step with the drawing.
    static const std::vector<Variant> cylinder = {
        {{"double-acting", "doppeltwirkend", "double effet", "doble efecto", "doppio effetto", "双作用"}, ""},
        {{"single-acting", "einfachwirkend", "simple effet", "simple efecto", "semplice effetto", "单作用"}, "-E"},
        {{"with through piston rod", "mit durchgehender Kolbenstange", "à tige traversante", "con vástago pasante", "con stelo passante", "双出杆"}, "-D"},
        {{"with end-position locking", "mit Endlagenverriegelung", "avec verrouillage en fin de course", "con bloqueo en posición final", "con bloccaggio di fine corsa", "带终端锁定"}, "-L"},
        {{"heat-resistant", "hitzebeständig", "résistant à la chaleur", "resistente al calor", "resistente al calore", "耐高温"}, "-T"},
    };
    // These codes have no hyphen and none is empty, unlike those in the other two lists, so code
    // that puts a type code together has to treat them differently. Entry 2 is the three-position
    // valve, and 2 is also the number for which Symbol draws a third box.
    static const std::vector<Variant> valve = {
        {{"5/2-way, single solenoid", "5/2-Wege, monostabil", "5/2 voies, monostable", "5/2 vías, monoestable", "5/2 vie, monostabile", "二位五通，单电控"}, "M52"},
        {{"5/2-way, double solenoid", "5/2-Wege, bistabil", "5/2 voies, bistable", "5/2 vías, biestable", "5/2 vie, bistabile", "二位五通，双电控"}, "B52"},
        {{"5/3-way, mid-position closed", "5/3-Wege, Mittelstellung geschlossen", "5/3 voies, centre fermé", "5/3 vías, centro cerrado", "5/3 vie, centro chiuso", "三位五通，中封式"}, "P53C"},
        {{"3/2-way, normally closed", "3/2-Wege, geschlossen", "3/2 voies, normalement fermé", "3/2 vías, normalmente cerrada", "3/2 vie, normalmente chiusa", "二位三通，常闭"}, "M32C"},
        {{"3/2-way, normally open", "3/2-Wege, offen", "3/2 voies, normalement ouvert", "3/2 vías, normalmente abierta", "3/2 vie, normalmente aperta", "二位三通，常开"}, "M32O"},
    };
    // Used for every category that is neither "cyl" nor "valve", from regulators to shock
    // absorbers, so the wording has to suit very different products. As with the cylinders, the
    // first entry is the plain version with an empty code and the others are suffixes with a
    // hyphen.
    static const std::vector<Variant> generic = {
        {{"standard", "Standard", "standard", "estándar", "standard", "标准型"}, ""},
        {{"corrosion-resistant", "korrosionsbeständig", "résistant à la corrosion", "resistente a la corrosión", "resistente alla corrosione", "耐腐蚀"}, "-R3"},
        {{"compact design", "kompakte Bauform", "version compacte", "diseño compacto", "versione compatta", "紧凑型"}, "-K"},
        {{"for harsh environments", "für raue Umgebungen", "pour environnements difficiles", "para entornos exigentes", "per ambienti gravosi", "适用于恶劣环境"}, "-H"},
        {{"with LED", "mit LED", "avec LED", "con LED", "con LED", "带LED指示"}, "-LED"},
    };
    // Compares the characters and not the pointers, as equal literals in different places need not
    // share an address.
    if (std::strcmp(set, "cyl") == 0)
        return cylinder;
    if (std::strcmp(set, "valve") == 0)
        return valve;
    // Also the answer for an unknown name. "generic" itself is never compared, so a new set needs
    // its own comparison above this line.
    return generic;
}

// The position here is the area number used in Categories(): the vacuum generator has area 5 and
// so belongs to "Handling and vacuum". There are eight entries for the numbers 0 to 7. A new area
// belongs at the end, since one put in between would move the categories behind it to the wrong
// heading.
const std::vector<Text>& Areas() {
    static const std::vector<Text> areas = {
        {"Drives", "Antriebe", "Entraînements", "Actuadores", "Attuatori", "驱动器"},
        {"Valves", "Ventile", "Distributeurs", "Válvulas", "Valvole", "阀门"},
        {"Compressed air preparation", "Druckluftaufbereitung", "Traitement de l'air comprimé", "Tratamiento del aire comprimido", "Trattamento aria compressa", "气源处理"},
        {"Connecting technology", "Verbindungstechnik", "Technique de raccordement", "Técnica de conexión", "Tecnica di collegamento", "连接技术"},
        {"Sensors", "Sensoren", "Capteurs", "Sensores", "Sensori", "传感器"},
        {"Handling and vacuum", "Handhabung und Vakuum", "Manipulation et vide", "Manipulación y vacío", "Manipolazione e vuoto", "搬运与真空"},
        {"Electric automation", "Elektrische Automatisierung", "Automatisation électrique", "Automatización eléctrica", "Automazione elettrica", "电气自动化"},
        {"Accessories", "Zubehör", "Accessoires", "Accesorios", "Accessori", "附件"},
    };
    return areas;
}

// A single text rather than an entry of Areas(), because a position in that list is an area number
// and the root has none.
const Text& RootText() {
    static const Text root{"Products", "Produkte", "Produits", "Productos", "Prodotti", "产品"};
    return root;
}

// Holds only the bare word; any number or unit has to be added by the caller, in the language it
// asks for through In.
const Text& SizeWord() {
    static const Text size{"Size", "Größe", "Taille", "Tamaño", "Taglia", "规格"};
    return size;
}

// Kept apart from Areas() so that no category can be assigned to it through its area number. Its
// entries come from Highlights() instead.
const Text& HighlightsArea() {
    static const Text highlights{"Highlights", "Highlights", "Nouveautés", "Novedades", "Novità", "新品推荐"};
    return highlights;
}

// These headings group products by a quality or by sales and not by kind, so they carry no shape,
// variant set or area number as a category does. Only the texts are stored here; nothing in the
// list says which products belong under a heading.
const std::vector<Text>& Highlights() {
    static const std::vector<Text> nodes = {
        {"New products", "Neue Produkte", "Nouveaux produits", "Productos nuevos", "Nuovi prodotti", "新产品"},
        {"Best sellers", "Bestseller", "Meilleures ventes", "Más vendidos", "I più venduti", "畅销产品"},
        {"Energy efficient", "Energieeffizient", "Économe en énergie", "Eficiencia energética", "Efficienza energetica", "节能"},
        {"Clean design", "Clean Design", "Design hygiénique", "Diseño higiénico", "Design igienico", "洁净设计"},
        {"Stainless steel", "Edelstahl", "Acier inoxydable", "Acero inoxidable", "Acciaio inossidabile", "不锈钢"},
        {"Fast delivery", "Schnell lieferbar", "Livraison rapide", "Entrega rápida", "Consegna rapida", "快速交货"},
    };
    return nodes;
}

// Each group pairs a fixed id, the same in all languages, with a translated caption. The ids are
// unique and must stay so, because captions cannot tell groups apart in their place: "Cables" is
// both the English and the Spanish caption of one group, and "Software" is the same word in four
// languages.
const std::vector<AccessoryGroup>& AccessoryGroups() {
    // The ids are plain ASCII, with umlauts written out as in "Schlaeuche" or "Daempfer"; the
    // accents appear only in the captions. An id cannot be worked out from its German caption:
    // "Saugnaepfe" is shown as "Sauggreifer" and "Stecker" as "Stecker und Dosen". Change a
    // caption freely, but treat an id as a key.
    static const std::vector<AccessoryGroup> groups = {
        {"RECOMMENDED", {"Recommended accessories", "Empfohlenes Zubehör", "Accessoires recommandés", "Accesorios recomendados", "Accessori consigliati", "推荐附件"}},
        {"ZubehoerMontage", {"Mounting accessories", "Befestigungszubehör", "Accessoires de fixation", "Accesorios de fijación", "Accessori di fissaggio", "安装附件"}},
        {"Ventile", {"Valves", "Ventile", "Distributeurs", "Válvulas", "Valvole", "阀门"}},
        {"Sensoren", {"Sensors", "Sensoren", "Capteurs", "Sensores", "Sensori", "传感器"}},
        {"Verschraubungen", {"Fittings", "Verschraubungen", "Raccords", "Racores", "Raccordi", "接头"}},
        {"Schlaeuche", {"Tubing", "Schläuche", "Tubes", "Tubos", "Tubi", "气管"}},
        {"Kabel", {"Cables", "Kabel", "Câbles", "Cables", "Cavi", "电缆"}},
        {"Stecker", {"Plugs and sockets", "Stecker und Dosen", "Connecteurs", "Conectores", "Connettori", "插头插座"}},
        {"Daempfer", {"Shock absorbers", "Stoßdämpfer", "Amortisseurs", "Amortiguadores", "Ammortizzatori", "缓冲器"}},
        {"Befestigung", {"Fastening", "Befestigung", "Fixation", "Fijación", "Fissaggio", "紧固件"}},
        {"Dichtungen", {"Seals", "Dichtungen", "Joints", "Juntas", "Guarnizioni", "密封件"}},
        {"Ersatzteile", {"Spare parts", "Ersatzteile", "Pièces de rechange", "Piezas de repuesto", "Ricambi", "备件"}},
        {"Steuerung", {"Controllers", "Steuerungen", "Contrôleurs", "Controladores", "Controllori", "控制器"}},
        {"Greiferbacken", {"Gripper fingers", "Greiferbacken", "Doigts de préhension", "Dedos de pinza", "Dita di presa", "夹爪手指"}},
        {"Saugnaepfe", {"Suction cups", "Sauggreifer", "Ventouses", "Ventosas", "Ventose", "吸盘"}},
        {"Filter", {"Filters", "Filter", "Filtres", "Filtros", "Filtri", "过滤器"}},
        {"Regler", {"Regulators", "Regler", "Régulateurs", "Reguladores", "Regolatori", "调压阀"}},
        {"Schalldaempfer", {"Silencers", "Schalldämpfer", "Silencieux", "Silenciadores", "Silenziatori", "消声器"}},
        {"Adapter", {"Adapters", "Adapter", "Adaptateurs", "Adaptadores", "Adattatori", "适配器"}},
        {"Grundplatten", {"Sub-bases", "Grundplatten", "Embases", "Placas base", "Piastre base", "底板"}},
        {"Magnetspulen", {"Solenoid coils", "Magnetspulen", "Bobines", "Bobinas", "Bobine", "电磁线圈"}},
        {"Motoren", {"Motors", "Motoren", "Moteurs", "Motores", "Motori", "电机"}},
        {"Getriebe", {"Gear units", "Getriebe", "Réducteurs", "Reductores", "Riduttori", "减速器"}},
        {"Software", {"Software", "Software", "Logiciels", "Software", "Software", "软件"}},
        {"Werkzeuge", {"Tools", "Werkzeuge", "Outils", "Herramientas", "Utensili", "工具"}},
        {"Sonstiges", {"Other accessories", "Sonstiges Zubehör", "Autres accessoires", "Otros accesorios", "Altri accessori", "其他附件"}},
    };
    return groups;
}

} // namespace zembrix::demo
// clang-format on
