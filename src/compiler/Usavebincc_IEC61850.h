#pragma once
// The IEC 61850 server tables of bank2.bin (device type 14) and the steps that build them.
#include "compiler/Usavebincc_State.h"

namespace compiler {

// The enabled rows of IEC61850_Variables.xml into s.IEC61850.Variables. Only a file of more
// rows than any network could write is refused here, as too large to read.
void Read_IEC61850_Variables(TCompile_State& s);
// The enabled rows of TLS_Known_Cert.xml into s.IEC61850.TLS_Data.Known_Cert. Only a file of far
// more rows than the window writes is refused here, as too large to read.
void Read_TLS_Known_Cert(TCompile_State& s);
// The 1024-byte NTP server text block; a text the block cannot hold with its zero byte, or a
// character above U+00FF, ends the compile. Returns the new length.
qsizetype Write_NTP_Text_Block(const QString& text, TByte_Writer& out);
// The IEC 61850 block at device address `base`: header, known certificates (when TLS and the
// known-certificate option are on), variables, one zero byte (the empty text) and the texts.
// TLS switched on without its key or server certificate, or the known-certificate option
// without an enabled certificate, ends the compile; so does a block that would not fit in the
// image, with a message naming the first row or text that would not. Returns the new length.
qsizetype Write_IEC61850_Table(const TIEC61850& r, uint32_t base, TByte_Writer& out);

} // namespace compiler
