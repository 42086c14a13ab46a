#pragma once
// Messages of the image compiler. Each takes its interface text by number; while the text
// table holds no wording for a number, the English wording kept here is used.
#include "shell/File_Bounds.h"

#include <QString>

namespace compiler {

enum TCompiler_Text : int {
    Txt_No_Configuration = 1239,
    Txt_No_Pargen = 1240,
    Txt_Pargen_Number = 1241,
    Txt_Pargen_Missing = 1242,
    Txt_Cannot_Read = 1243,
    Txt_Slave_Prefix = 1244,
    Txt_Gsd_Missing = 1245,
    Txt_Slot_Vanished = 1246,
    Txt_Slot_No_Reference = 1247,
    Txt_Station_Address = 1248,
    Txt_Slave_Element = 1249,
    Txt_Prm_Too_Long = 1250,
    Txt_Cfg_Too_Long = 1251,
    Txt_Type_Not_Available = 1252,
    Txt_Modbus_Timeout = 1254,
    Txt_Gsd_Unreadable = 1255,
    Txt_Duplicate_Address = 1256,
    Txt_Watchdog = 1257,
    Txt_Image_Too_Big = 1258,
    Txt_Cannot_Write = 1259,
    Txt_Text_Too_Long = 1260,
    Txt_Not_Byte_Text = 1831,
    Txt_NTP_Too_Long = 1920,
    Txt_Not_Latin1 = 1921,
    Txt_TLS_No_Known_Cert = 1922,
    Txt_IEC61850_Variable_Name = 1924,
    Txt_Table_Rows_Guard = 1927,
    Txt_Item_Image_Too_Big = 1928,
    Txt_Table_Unknown_Slave = 1880,
    Txt_Table_Too_Many_Rows = 1881,
    Txt_EDS_Dimension = 1882,
    Txt_EDS_Duplicate_Sub = 1883,
    Txt_BACnet_Too_Many_Objects = 1860,
    Txt_BACnet_Too_Many_Rows = 1861,
    Txt_BACnet_Length = 1862,
    Txt_BDT_Too_Many_Rows = 1863,
    Txt_Section_Missing = 1864,
    Txt_Row_Place = 1522,
    Txt_Section_Row_Place = 1523,
    Txt_Attribute_Missing = 1524,
    Txt_Attribute_Not_Number = 1525,
    Txt_Count_Beyond = 1294,
};

// The interface text, or the built-in English wording while the table has none.
QString Compiler_Text(int number);
// English wording of the compiler's texts (for the text table).
QString Compiler_Default_Text(int number);

// "<file>, element "<element>": <count> <items>; at most <limit> are allowed."
QString Msg_Count_Beyond(const QString& file, const QString& element, qint64 count,
                         shell::TFile_Item item, qint64 limit);

// "PROFIBUS slave <slave>: " followed by the detail.
QString Slave_Msg(const QString& slave, const QString& detail);

QString Msg_Image_Too_Big(const QString& image, qsizetype capacity);
// The same, naming the item (a row of a file, a field) that would carry the image past its end.
QString Msg_Item_Image_Too_Big(const QString& item, const QString& image, qsizetype capacity);
QString Msg_Text_Too_Long(const QString& what, qsizetype width);
// A text of a one-byte-per-character field holds `c`, a character above U+00FF.
QString Msg_Not_Byte_Text(const QString& what, const QString& text, QChar c);

} // namespace compiler
