#pragma once
// The known-certificate list of the TLS server (device type 14) as the table-window frame
// describes it, and its file TLS_Known_Cert.xml: up to ten certificates, each with an Enable
// check box and a mnemonic. A certificate keeps its line breaks in the file.
#include "tables/UTable_Frame.h"

namespace tables {

enum TKnown_Cert_Column : int {
    Cert_Col_N = 0,
    Cert_Col_Enable = 1,
    Cert_Col_Certificate = 2, // key
    Cert_Col_Mnemonic = 3,
};

constexpr int Known_Cert_Rows = 10;
// "Error row ": the prefix of the refusal of a certificate below an empty row.
constexpr int Txt_Known_Cert_Error_Row = 1925;

TTable_Desc Known_Cert_Desc();
TTable_File Known_Cert_File();

} // namespace tables
