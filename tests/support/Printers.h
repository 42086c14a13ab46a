#pragma once
// How failed checks show the values they compare: texts as texts, and the network records field
// by field (fields at their defaults left out) instead of a dump of their bytes. Every test
// source includes this header first (the test programs are compiled with it), so one value is
// printed the same way everywhere.
#include "shell/UPROFI_Network_Types.h"

#include <QByteArray>
#include <QString>
#include <ostream>

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);

namespace profibus {

void PrintTo(const TModulo& slot, std::ostream* os);
void PrintTo(const Modulo_Prm_Data& prm, std::ostream* os);
void PrintTo(const TCAN_Rec_Frame& frame, std::ostream* os);
void PrintTo(const TCAN_Send_Frame& frame, std::ostream* os);
void PrintTo(const TBACnet_Rule& rule, std::ostream* os);
void PrintTo(const TMQTT_Publish& rule, std::ostream* os);
void PrintTo(const TMQTT_Subscribe& rule, std::ostream* os);
void PrintTo(const TIEC61850_Server& rule, std::ostream* os);
void PrintTo(const Device& device, std::ostream* os);

} // namespace profibus
