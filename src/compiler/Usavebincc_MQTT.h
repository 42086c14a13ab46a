#pragma once
// The MQTT client block of bank2.bin (device type 15) and the steps that build it.
#include "compiler/Usavebincc_State.h"

namespace compiler {

// The text without its line-feed and carriage-return characters.
QString Strip_Line_Breaks(const QString& text);
// Data type code of a topic row: "STRING" 0, "INT" 1, "FLOAT" 2, "BASE64" 3, anything else 0
// (trimmed, any case).
int MQTT_Data_Type_Code(const QString& text);
// The publish and subscribe rules of MQTT_Set_Topic.xml into s.MQTT.
void Read_MQTT_Topics(TCompile_State& s);
// The block at device address `base`, written from the start of `out`: client record, the
// empty text, the client's texts, the subscribe side, the publish side. Returns the new length.
qsizetype Write_MQTT_Table(const TMQTT& m, uint32_t base, TByte_Writer& out);

} // namespace compiler
