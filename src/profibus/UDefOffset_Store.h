#pragma once
// DefOffset.xml: where each input and output byte of each PROFIBUS slave lands in the input
// and output arrays of the second network (EtherNet/IP on device type 4, DeviceNet on device
// types 5 and 10). Load, check and save for the Define Offset window, and the pieces the
// image compiler shares with it (array sizes, matching of the stored slaves, offset texts).
//
// The file: root Define_Offset; one Nodo_DNET per slave in the order of Net_Profi.xml, with
// the attribute ID (the slave's PROFIBUS address) and the children ByteIN and ByteOUT; each
// of these holds one row per byte, byte 0 first, with the attributes Offset ("None" or a
// decimal array position) and Mnemonic. Files without the ID attribute are matched to the
// slaves by position.
#include "platform/XmlTree.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <optional>
#include <vector>

namespace profibus {

// Positions the occupancy check and the offset image can hold.
constexpr int Def_Offset_Table_Size = 500;
// Positions of the DeviceNet arrays (device types 5 and 10).
constexpr int DeviceNet_Array_Size = 455;

// The offset text of a byte that is not passed.
QString Offset_None();

// One PROFIBUS slave as the Define Offset window keeps it.
struct TSlave_DN {
    uint8_t ID = 0;
    uint16_t ByteIN = 0;
    uint16_t ByteOUT = 0;
    QString Model_N;         // shown beside the slave, not stored in DefOffset.xml
    QStringList SL_ByteIN;   // per input byte: "None" or a decimal position
    QStringList SL_ByteIN_M; // per input byte: mnemonic
    QStringList SL_ByteOUT;
    QStringList SL_ByteOUT_M;
};

// Sizes of the two arrays.
struct TDef_Offset_Sizes {
    int32_t MAX_BYTE_IN = Def_Offset_Table_Size;
    int32_t MAX_BYTE_OUT = Def_Offset_Table_Size;
};

bool Uses_DeviceNet(int deviceType);
// The largest array the device type's image holds: 455 (DeviceNet) or 500.
int32_t Def_Offset_Array_Limit(int deviceType);

// The array sizes of pargen.xml ("DN_Num_Byte_IN" / "DN_Num_Byte_OUT" on DeviceNet,
// "Num_Byte_IN" / "Num_Byte_OUT" otherwise), bounded to 0 .. the device type's limit. A
// missing file, a missing key or a text that is no number gives the limit. False with a
// message when the file cannot be read or parsed; `sizes` then holds the limits.
bool Read_Def_Offset_Sizes(const QString& pargenPath, int deviceType, TDef_Offset_Sizes& sizes,
                           QString* error);

// A stored offset as a number; "None", an empty text and any text that is no number give -1.
int32_t Offset_Number(const QString& text);

// For every slave ID in `ids`, the Nodo_DNET element of the document root that holds its
// offsets, or a null element. When some Nodo_DNET carries an ID attribute, a slave takes the
// first element whose ID equals its own; otherwise element k belongs to slave k.
QVector<plat::Xml_Node> Match_Offset_Nodes(plat::Xml_Node root, const QVector<int>& ids);
// The rows of the ByteIN or ByteOUT child of a Nodo_DNET, byte 0 first (none when the child
// is missing).
QList<plat::Xml_Node> Offset_Rows(plat::Xml_Node node, const QString& side);
// What DefOffset.xml may hold: a Nodo_DNET per slave of a network, its ByteIN and ByteOUT
// among at most shell::Fixed_Level_Children elements, and a row per byte of a slave (its byte
// counts are 16-bit numbers). A file beyond it is refused as it is read.
plat::Xml_Bound Def_Offset_Bound();

// Reads the slaves of Net_Profi.xml (elements ID, Num_Inp, Num_Out, Model_N of every child of
// the root), every byte "None" with an empty mnemonic. A missing file gives no slave. False
// with a message when the file cannot be parsed or a slave lacks one of the four elements or
// holds no number in the first three.
bool Load_Slave_DN(const QString& netProfiPath, std::vector<TSlave_DN>& slaves, QString* error);

// Fills the slaves' offsets and mnemonics from DefOffset.xml. A missing file, a missing ByteIN
// or ByteOUT, a missing row or a missing Offset attribute leaves the byte "None"; rows beyond a
// slave's byte count are ignored. False with a message when the file cannot be parsed.
bool Load_Offset_Slave_DN(const QString& path, std::vector<TSlave_DN>& slaves, QString* error);

// The whole file as written (UTF-8, no declaration, attributes in the order of the format).
QByteArray Build_Def_Offset(const std::vector<TSlave_DN>& slaves);
// Writes the file atomically; false with a message naming the file.
bool Save_Offset_Slave_DN(const QString& path, const std::vector<TSlave_DN>& slaves,
                          QString* error);

// Checks the input side, then the output side: every offset below the array size of its side
// and no offset used twice on one side. The message of the first fault, or nothing.
std::optional<QString> Check_Data(const std::vector<TSlave_DN>& slaves,
                                  const TDef_Offset_Sizes& sizes, int deviceType);

} // namespace profibus
