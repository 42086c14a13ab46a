#include "tables/UTLS_Server_Known_Cert_Table.h"

namespace tables {

TTable_Desc Known_Cert_Desc() {
    TTable_Desc d;
    d.Grid_Name = QStringLiteral("ASG");
    d.Data_Rows = Known_Cert_Rows;
    d.Key_Col = Cert_Col_Certificate;
    // A plain grid with real check boxes: rows move with the check-box row helpers.
    d.Check_Box_Grid = true;
    // Every attribute is read on its own: a row without Enable is enabled, a missing
    // certificate or mnemonic is an empty cell.
    TTable_Column enable = Make_Column("Enable", 1515, 1518, 60, TCell_Kind::Check, "Enable");
    enable.Default = QStringLiteral("Y");
    // A certificate is several lines of text: tall rows and a multi-line editor.
    d.Row_Height = 60;
    TTable_Column certificate =
        Make_Column("Certificate", 1516, 1519, 500, TCell_Kind::Text, "Certificate");
    certificate.Multi_Line = true;
    d.Columns = {
        Make_Column("N", 1514, -1, 40, TCell_Kind::Read_Only, ""),
        enable,
        certificate,
        Make_Column("Mnemonic", 1517, 1520, 160, TCell_Kind::Text, "Mnemonic"),
    };
    return d;
}

TTable_File Known_Cert_File() {
    return {QStringLiteral("TLS_Server_Known_Cert"), QStringLiteral("SW_VERSION = 1.102")};
}

} // namespace tables
