/*
 * Supplies the image compiler's messages. Compiler_Text looks each text up by number in the
 * interface text table and falls back to the English wording of Compiler_Default_Text when the
 * table has none. The Msg_ and Slave_Msg helpers fill the %n placeholders with QString::arg, so
 * the placeholder numbers in each wording must match the order of the arguments passed. Several
 * wordings are fragments, such as a prefix, a place or a tail starting with a colon, that callers
 * join with other texts.
 */
#include "compiler/Usavebincc_Texts.h"

#include "platform/Quoted_Text.h"
#include "shell/ULanguage.h"

namespace compiler {

// Returns the English wording for a text number, with %1, %2 … as placeholders; any number not
// listed gives an empty QString.
QString Compiler_Default_Text(int number) {
    switch (number) {
    case Txt_No_Configuration:
        return QStringLiteral("No configuration is active: create or open a configuration before "
                              "updating the device.");
    case Txt_No_Pargen:
        return QStringLiteral("The communication parameters of this configuration (pargen.xml) are "
                              "missing: set them with \"Set Communication\" before updating the "
                              "device.");
    case Txt_Pargen_Number:
        return QStringLiteral("pargen.xml: the value of \"%1\" is missing or not a number.");
    case Txt_Pargen_Missing:
        return QStringLiteral("pargen.xml: the element \"%1\" is missing.");
    case Txt_Cannot_Read:
        return QStringLiteral("Error in a configuration file: %1");
    case Txt_Section_Missing:
        return QStringLiteral("%1: the section \"%2\" is missing.");
    // The place fragments name a file and row (optionally a section) and are followed by a detail
    // such as the attribute tails below, which start with a colon for that reason.
    case Txt_Row_Place:
        return QStringLiteral("%1, row %2");
    case Txt_Section_Row_Place:
        return QStringLiteral("%1, section \"%2\", row %3");
    // Starts with ": " because it is appended after a place text, e.g. "X.xml, row 4" + ": the
    // attribute \"Id\" is missing."
    case Txt_Attribute_Missing:
        return QStringLiteral(": the attribute \"%1\" is missing.");
    case Txt_Attribute_Not_Number:
        return QStringLiteral(": the attribute \"%1\" is not a number: %2");
    case Txt_Count_Beyond:
        return QStringLiteral("%1, element \"%2\": %3 %4; at most %5 are allowed.");
    // Ends in ": " and starts each slave message; Slave_Msg appends the detail, which is why the
    // slave-related wordings below begin in lower case.
    case Txt_Slave_Prefix:
        return QStringLiteral("PROFIBUS slave %1: ");
    case Txt_Gsd_Missing:
        return QStringLiteral("the GSD file \"%1\" is missing from the GSD_File folder of the "
                              "configuration.");
    case Txt_Slot_Vanished:
        return QStringLiteral("slot %1 refers to module %2, which its GSD file no longer holds.");
    case Txt_Slot_No_Reference:
        return QStringLiteral("slot %1 has no module reference.");
    case Txt_Station_Address:
        return QStringLiteral("the PROFIBUS address %1 lies outside 0 to 127.");
    case Txt_Slave_Element:
        return QStringLiteral(
            "the element \"%1\" of Net_Profi.xml is missing or holds no valid value.");
    case Txt_Prm_Too_Long:
        return QStringLiteral("the parameter telegram (Set_Prm) would have %1 bytes; at most %2 "
                              "are allowed.");
    case Txt_Cfg_Too_Long:
        return QStringLiteral("the configuration data (Chk_Cfg) would have %1 bytes; at most %2 "
                              "are allowed.");
    case Txt_Type_Not_Available:
        return QStringLiteral("The device images of this device type cannot be compiled yet.");
    case Txt_Modbus_Timeout:
        return QStringLiteral("the Modbus time-out of %1 ms is outside 0 to 65535 ms.");
    case Txt_Gsd_Unreadable:
        return QStringLiteral("the GSD file \"%1\" cannot be read: %2");
    case Txt_Duplicate_Address:
        return QStringLiteral("Two PROFIBUS slaves use the address %1.");
    case Txt_Watchdog:
        return QStringLiteral("Profi_Opt.xml: the watchdog factor %1 is \"%2\"; it must lie "
                              "between 1 and 255.");
    // Starts in lower case so it can follow the slave prefix; Msg_Image_Too_Big capitalises it
    // when it stands alone.
    case Txt_Image_Too_Big:
        return QStringLiteral("the device image %1 would exceed its %2 bytes.");
    case Txt_Cannot_Write:
        return QStringLiteral("Cannot write the device files: %1");
    case Txt_Text_Too_Long:
        return QStringLiteral("pargen.xml: the text of \"%1\" is longer than %2 characters.");
    // The sentence uses %2 before %1; arg fills placeholders by number, not by position, so
    // Msg_Not_Byte_Text still passes the field name first and the text second.
    case Txt_Not_Byte_Text:
        return QStringLiteral("The text \"%2\" of \"%1\" holds the character \"%3\" (U+%4), which "
                              "the device cannot store: only characters up to U+00FF are "
                              "allowed.");
    case Txt_Table_Unknown_Slave:
        return QStringLiteral("%1, section %2, row %3: the PROFIBUS slave %4 is not in the "
                              "network.");
    case Txt_Table_Too_Many_Rows:
        return QStringLiteral("%1, element \"%2\": more rows than the file may hold (at most %3).");
    case Txt_EDS_Dimension:
        return QStringLiteral("%1, section %2, row %3: Dimension %4 lies outside 0 to %5.");
    case Txt_EDS_Duplicate_Sub:
        return QStringLiteral("%1: index 0x%2 holds sub-index %3 twice; an EDS file can describe "
                              "it once only.");
    case Txt_NTP_Too_Long:
        return QStringLiteral(
            "pargen.xml: the NTP server text has %1 characters; the device holds at most %2.");
    case Txt_Not_Latin1:
        return QStringLiteral("%1 holds a character that the device cannot store (only characters "
                              "up to U+00FF are allowed).");
    case Txt_TLS_No_Known_Cert:
        return QStringLiteral("TLS: \"Enable Only Known Certificates\" is set, but the list of "
                              "known certificates holds no enabled certificate.");
    case Txt_IEC61850_Variable_Name:
        return QStringLiteral("The name of IEC 61850 variable %1");
    case Txt_Table_Rows_Guard:
        return QStringLiteral("%1, element \"%2\", line %3: more than %4 rows. This bound guards "
                              "against oversized files; it is not a limit of the device.");
    case Txt_Item_Image_Too_Big:
        return QStringLiteral("%1: the device image %2 would exceed its %3 bytes.");
    case Txt_BACnet_Too_Many_Objects:
        return QStringLiteral("BACnet_SetAccess.xml holds %1 BACnet objects; the device image "
                              "holds at most %2 (with names of up to %3 characters).");
    case Txt_BACnet_Too_Many_Rows:
        return QStringLiteral("BACnet_SetAccess.xml holds %1 rows; the device numbers at most %2.");
    case Txt_BACnet_Length:
        return QStringLiteral("%1, section %2, row %3: the Length \"%4\" lies outside 0 to 255.");
    case Txt_BDT_Too_Many_Rows:
        return QStringLiteral("BACnet_BDT.xml holds %1 rows; the broadcast distribution table "
                              "holds at most %2.");
    // An empty result lets callers tell that no wording exists for the number.
    default:
        return {};
    }
}

// A table entry made only of whitespace counts as missing; a non-blank entry is returned as it
// stands, untrimmed.
QString Compiler_Text(int number) {
    const QString& text = shell::LT(number);
    if (!text.trimmed().isEmpty()) return text;
    return Compiler_Default_Text(number);
}

// The detail is concatenated, not passed through arg, so a % sequence inside it is left untouched.
// Example: slave "5", detail "slot 3 has no module reference." gives "PROFIBUS slave 5: slot 3 has
// no module reference."
QString Slave_Msg(const QString& slave, const QString& detail) {
    return Compiler_Text(Txt_Slave_Prefix).arg(slave) + detail;
}

// A single multi-argument arg call fills %1 to %5 in one pass, so placeholder-like text inside the
// file or element name is not substituted again; Item_Text supplies the word for the counted
// items.
QString Msg_Count_Beyond(const QString& file, const QString& element, qint64 count,
                         shell::TFile_Item item, qint64 limit) {
    return Compiler_Text(Txt_Count_Beyond)
        .arg(file, plat::Quoted_Text(element), QString::number(count), shell::Item_Text(item),
             QString::number(limit));
}

// The first arg fills %1 with the image name and the second fills %2 with the capacity. Example:
// "bank.bin", 4096 gives "The device image bank.bin would exceed its 4096 bytes."
QString Msg_Image_Too_Big(const QString& image, qsizetype capacity) {
    QString text = Compiler_Text(Txt_Image_Too_Big).arg(image).arg(capacity);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// No capitalisation is needed because the wording begins with the item text.
QString Msg_Item_Image_Too_Big(const QString& item, const QString& image, qsizetype capacity) {
    return Compiler_Text(Txt_Item_Image_Too_Big).arg(item, image).arg(capacity);
}

QString Msg_Text_Too_Long(const QString& what, qsizetype width) {
    return Compiler_Text(Txt_Text_Too_Long).arg(what).arg(width);
}

// The code is the UTF-16 unit in upper-case hex padded to four digits; for example U+20AC gives
// "20AC" and U+0100 gives "0100".
QString Msg_Not_Byte_Text(const QString& what, const QString& text, QChar c) {
    const QString code = QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
    return Compiler_Text(Txt_Not_Byte_Text)
        .arg(what, plat::Quoted_Text(text), plat::Quoted_Text(QString(c)), code);
}

} // namespace compiler
