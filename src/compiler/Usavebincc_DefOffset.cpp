// The define-offset map of the DeviceNet and EtherNet/IP models (device types 4, 5, 10),
// written as bank2.bin: 2048 bytes, the input half (offset 0) and the output half (offset
// 1024) each 512 entries of 2 bytes, entry h for array position h. An entry holds the slave's
// PROFIBUS address and the number of its byte; 0xFF 0xFF marks a free position. Only
// positions below the configured array size are filled; when two bytes name one position the
// later one stays.
#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_State.h"
#include "profibus/UDefOffset_Store.h"

#include <QFileInfo>

namespace compiler {

namespace {

constexpr qsizetype Output_Half = 1024;

void Map_Side(TByte_Writer& map, qsizetype half, const QList<plat::Xml_Node>& rows, uint8_t id,
              int32_t count, int32_t size) {
    for (qsizetype j = 0; j < rows.size() && j < count; ++j) {
        const int32_t offset = profibus::Offset_Number(rows[j].attribute(QStringLiteral("Offset")));
        if (offset < 0 || offset >= size) continue;
        map.Set_U8(half + 2 * offset, id);
        map.Set_U8(half + 2 * offset + 1, static_cast<uint32_t>(j) & 0xFF);
    }
}

} // namespace

void Compile_Def_Offset(TCompile_State& s) {
    profibus::TDef_Offset_Sizes sizes;
    QString error;
    if (!profibus::Read_Def_Offset_Sizes(Conf_File(s, QStringLiteral("pargen.xml")), s.Device_Type,
                                         sizes, &error))
        Fail(error);

    for (qsizetype k = 0; k < s.Def_Offset_Map.Length(); ++k)
        s.Def_Offset_Map.Set_U8(k, 0xFF);

    const QString path = Conf_File(s, QStringLiteral("DefOffset.xml"));
    if (!QFileInfo::exists(path)) return;
    const plat::Xml_Tree tree = Load_Table_Xml(path, profibus::Def_Offset_Bound());

    QVector<int> ids;
    for (const TDef_Offset_Slave& slave : s.Def_Offset_Slaves)
        ids << slave.ID;
    const QVector<plat::Xml_Node> nodes = profibus::Match_Offset_Nodes(plat::Xml_Root(tree), ids);
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const TDef_Offset_Slave& slave = s.Def_Offset_Slaves[i];
        Map_Side(s.Def_Offset_Map, 0, profibus::Offset_Rows(nodes[i], QStringLiteral("ByteIN")),
                 slave.ID, slave.Num_Inp, sizes.MAX_BYTE_IN);
        Map_Side(s.Def_Offset_Map, Output_Half,
                 profibus::Offset_Rows(nodes[i], QStringLiteral("ByteOUT")), slave.ID,
                 slave.Num_Out, sizes.MAX_BYTE_OUT);
    }
}

} // namespace compiler
