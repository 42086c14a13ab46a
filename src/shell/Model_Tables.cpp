/*
 * Maps each device type to a fixed model row and builds the main window's control layout for it.
 * Lookups scan the table linearly, and an unknown type falls back to the first row. Type 1006 is
 * read as 6 for codes, versions and links, while its own row holds its distinct title and code
 * text. Main_Layout gives each named control a visibility and a position on a grid of step rows 44
 * pixels apart. It then derives the web label's top and the client height from how many steps the
 * type uses.
 */
#include "shell/Model_Tables.h"

#include <array>

namespace shell {

namespace {

// Each row starts with its device type: 0 to 16, plus 1006.
const std::array<TModel_Row, 18> k_rows = {{
    {0, "Korvex - Configurator QV31342 -  PROFIBUS Master /  Modbus Slave", "QV31342",
     "PROFIBUS Master / Modbus Slave - Converter", "PROFIBUS Master / Modbus Slave - Converter",
     "1.502", "QH31342", "QM31342"},
    {1, "Korvex - Configurator QV31338 -  PROFIBUS Master /  Modbus TCP Slave", "QV31338",
     "PROFIBUS Master / Modbus TCP Slave - Converter",
     "PROFIBUS Master / Modbus TCP Slave - Converter", "1.209", "QH31338", "QM31338"},
    {2, "Korvex - Configurator QV31322 -  PROFIBUS Master /  Ethernet", "QV31322",
     "PROFIBUS Master / Ethernet - Converter", "PROFIBUS Master / Ethernet - Converter", "1.517",
     "QH31322", "QM31322"},
    {3, "Korvex - Configurator QV31327 -  PROFIBUS Slave /  Ethernet", "QV31327",
     "PROFIBUS Slave / Ethernet - Converter", "PROFIBUS Slave / Ethernet - Converter", "1.217",
     "QH31327", "QM31327"},
    {4, "Korvex - Configurator QV31351 -  EtherNet/IP /  PROFIBUS Master", "QV31351",
     "EtherNet/IP / PROFIBUS Master - Converter", "PROFIBUS Master / EtherNet/IP - Converter",
     "1.012", "QH31351", "QM31351"},
    {5, "Korvex - Configurator QV31311 -  DeviceNet Slave /  PROFIBUS Master", "QV31311",
     "DeviceNet Slave / PROFIBUS Master - Converter",
     "DeviceNet Slave / PROFIBUS Master - Converter", "1.101", "QH31311", "QM31311"},
    {6, "Korvex - Configurator QV31356 -  PROFINET /  PROFIBUS Master", "QV31356",
     "PROFINET / PROFIBUS Master - Converter", "PROFINET / PROFIBUS Master - Converter", "1.113",
     "QH31356", "QM31356"},
    {7, "Korvex - Configurator QV31403 -  BACnet /  PROFIBUS Master", "QV31403",
     "BACnet / PROFIBUS Master - Converter", "BACnet / PROFIBUS Master - Converter", "1.201",
     "QH31403", "QM31403"},
    {8, "Korvex - Configurator QV31316 -  CANopen /  PROFIBUS Master", "QV31316",
     "CANopen / PROFIBUS Master - Converter", "CANopen  / PROFIBUS Master - Converter", "1.007",
     "QH31316", "QM31316"},
    {9, "Korvex - Configurator QV31418 -  BACnet Master /  PROFIBUS Master", "QV31418",
     "BACnet Master / PROFIBUS Master - Converter", "BACnet Master / PROFIBUS Master - Converter",
     "1.000", "QH31418", "QM31418"},
    {10, "Korvex - Configurator QV31231 -  PROFIBUS Master /  DeviceNet Slave", "QV31231",
     "PROFIBUS Master /  DeviceNet Slave - Converter",
     "PROFIBUS Master /  DeviceNet Slave - Converter", "1.000", "QH31231", "QM31231"},
    {11, "Korvex - Configurator QV31333 -  PROFIBUS Master /  CAN", "QV31333",
     "PROFIBUS Master /  CAN - Converter", "PROFIBUS Master /  CAN - Converter", "2.002", "QH31333",
     "QM31333"},
    {12, "Korvex - Configurator QV31208 -  PROFIBUS Master /  CAN", "QV31208",
     "PROFIBUS Master /  CAN - Converter", "PROFIBUS Master /  CAN - Converter", "1.001", "QH31208",
     "QM31208"},
    {13, "Korvex - Configurator QV31219 -  CANopen /  PROFIBUS Master", "QV31219",
     "CANopen / PROFIBUS Master - Converter", "CANopen  / PROFIBUS Master - Converter", "1.000",
     "QH31219", "QM31219"},
    {14, "Korvex - Configurator QV31425 -  IEC61850 Server /  PROFIBUS Master", "QV31425",
     "IEC61850 Server /  PROFIBUS Master - Converter",
     "IEC61850 Server  / PROFIBUS Master - Converter", "1.102", "QH31425", "QM31425"},
    {15, "Korvex - Configurator QV31508 -  PROFIBUS Master /  MQTT", "QV31508",
     "PROFIBUS Master /  MQTT - Converter", "PROFIBUS Master  / MQTT - Converter", "1.001",
     "QH31508", "QM31508"},
    {16, "Korvex - Configurator QV31237 -  PROFINET /  PROFIBUS Master", "QV31237",
     "PROFINET / PROFIBUS Master - Converter", "PROFINET / PROFIBUS Master - Converter", "1.000",
     "QH31237", "QM31237"},
    {1006, "Korvex - Configurator QV31356 -  PROFINET /  PROFIBUS Master - Lite", "QV31356 - Lite",
     "PROFINET / PROFIBUS Master - Converter", "PROFINET / PROFIBUS Master - Converter", "1.113",
     "QH31356", "QM31356"},
}};

} // namespace

// Main_Layout uses this check to send an unknown type to the type-0 layout.
bool Is_Known_Device_Type(int type) {
    for (const TModel_Row& r : k_rows)
        if (r.type == type) return true;
    return false;
}

// An unknown type silently gets row 0's data. A caller that must tell the difference checks
// Is_Known_Device_Type first.
const TModel_Row& Model_Row(int type) {
    for (const TModel_Row& r : k_rows)
        if (r.type == type) return r;
    return k_rows[0];
}

// Only 1006 is remapped, to 6, so the Lite model shares the plain model's code, version and links.
// Since 1006 never reaches Model_Row through here, its own row is seen only through Model_Row
// directly.
const TModel_Row& Model_Plain_Row(int type) {
    return Model_Row(type == 1006 ? 6 : type);
}

// Returns the row's code field, the same one the home page link appends.
QString Version_Check_Code(int type) {
    return QString::fromLatin1(Model_Plain_Row(type).code);
}

// Returns the row's version text unchanged.
QString Model_Version(int type) {
    return QString::fromLatin1(Model_Plain_Row(type).version);
}

QString Web_Host() {
    return QStringLiteral("www.korvex.com");
}

// The model's code is appended unencoded as the value of the page's query.
QString Home_Page_Url(int type) {
    return QStringLiteral("https://") + Web_Host() + QStringLiteral("/HOME/default.asp?frompg=") +
           QString::fromLatin1(Model_Plain_Row(type).code);
}

// Here the row's hw_code, not its code, becomes the fragment after '#'.
QString Download_Url(int type) {
    return QStringLiteral("https://") + Web_Host() +
           QStringLiteral("/Home/download/download.asp#") +
           QString::fromLatin1(Model_Plain_Row(type).hw_code);
}

// Only the caption is HTML-escaped, so a text like "a<b" shows literally; the download URL goes in
// unchanged.
QString Update_Link_Caption(int type, const QString& text) {
    return QStringLiteral("<a href=\"") + Download_Url(type) + QStringLiteral("\">") +
           text.toHtmlEscaped() + QStringLiteral("</a>");
}

// Returns the first control of that name, or nullptr. The pointer points into `controls` and is
// valid only until that vector changes.
const TPlaced_Control* TMain_Layout::Find(const QString& name) const {
    for (const TPlaced_Control& c : controls)
        if (c.name == name) return &c;
    return nullptr;
}

TMain_Layout Main_Layout(int type) {
    // Any type missing from the table is laid out as type 0.
    const int t = Is_Known_Device_Type(type) ? type : 0;
    TMain_Layout l;
    auto put = [&](const char* name, bool visible, int left, int top) {
        l.controls.push_back({QString::fromLatin1(name), visible, left, top});
    };
    // Step rows are 44 pixels apart; a label stands 16 pixels below the top of its buttons.
    auto row = [](int step) { return 112 + 44 * (step - 1); };
    auto labelTop = [&](int step) { return row(step) + 16; };

    const bool lite = t == 1006;
    // These defaults serve the four-step types, which are every table type not named in the switch
    // below.
    int steps = 4;      // last step holding a button
    int updateStep = 4; // step of "Update Device"
    int webTop = 255;
    int height = 402;
    // Each extra step adds 44 to the height: 402, 446, 490 and 534 for 4 to 7 steps, and 358 for
    // the three steps of 1006.
    switch (t) {
    case 4:
    case 5:
    case 10:
    case 6:
    case 16:
    case 9:
    case 15:
        steps = 5;
        updateStep = 5;
        webTop = 304;
        height = 446;
        break;
    case 14:
        steps = 6;
        updateStep = 6;
        webTop = 348;
        height = 490;
        break;
    case 7:
        steps = 7;
        updateStep = 7;
        webTop = 392;
        height = 534;
        break;
    case 1006:
        steps = 3;
        updateStep = 3;
        webTop = 216;
        height = 358;
        break;
    default:
        break;
    }

    // Lite hides New and moves open into New's left-column place.
    put("New", !lite, 80, row(1));
    put("open", true, lite ? 80 : 258, row(1));
    put("btn_Prm_Gen", true, 80, row(2));
    // Ping shows for types 0 to 9 and 16 only, so 1006 and types 10 to 15 hide it.
    const bool ping = (t >= 0 && t <= 9) || t == 16;
    put("Btn_Ping", ping, 258, row(2));
    put("btn_Network", !lite, 80, row(3));
    // The update label follows the last step: for type 7 it sits at row(7) = 376.
    put("LbButton2", true, 80, row(updateStep));
    // The USB update button shows only for type 12, in the right column of step 4.
    put("Btn_Update_Device_USB", t == 12, 258, row(4));
    // The type lists of the left-column step-4 buttons here and below do not overlap, so at most
    // one of them shows for any type.
    put("btn_Def_Offset", t == 4 || t == 5 || t == 10, 80, row(4));
    put("Btn_PROFINET_XML", t == 6 || t == 16, 80, row(4));
    put("Btn_Set_BACnet_Access", t == 9, 80, row(4));
    put("Btn_MQTT_Set_Topic", t == 15, 80, row(4));
    put("Btn_IEC61850_Access", t == 14, 80, row(4));
    put("Btn_TLS_List_Certificates", t == 14, 80, row(5));
    put("Btn_BACnet_Access", t == 7, 80, row(4));
    put("Btn_BACnet_Object_Map", t == 7, 80, row(5));
    put("Btn_BACnet_BDT_Access", t == 7, 80, row(6));

    // Label7 has a fixed top of 84, above the first step row at 112.
    put("Label7", true, 16, 84);
    put("Label2", true, 16, labelTop(1));
    put("Label3", true, 16, labelTop(2));
    put("Label4", true, 16, labelTop(3));
    // Each step label shows only when its step exists, so Lite's three steps hide Label5 and the
    // four-step types hide Label6 to Label9.
    put("Label5", !lite, 16, labelTop(4));
    put("Label6", steps >= 5, 16, labelTop(5));
    put("Label8", steps >= 6, 16, labelTop(6));
    put("Label9", steps >= 7, 16, labelTop(7));

    l.webLabelTop = webTop;
    l.clientHeight = height;
    // The shape stays 101 pixels above the bottom: 301 for the default height of 402.
    l.shape1Top = l.clientHeight - 101;
    return l;
}

} // namespace shell
