#pragma once
// The CAN frames of one slave as the frame tables and byte-map windows show them (device types
// 11 and 12): the rows of the receive and send frame tables, the check of a frame row, and the
// byte maps. A frame row carries the frame's eight byte-map texts in hidden columns after its
// visible ones, so a frame keeps its byte map when rows are inserted, deleted or moved.
#include "shell/UPROFI_Network_Types.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>
#include <optional>

namespace tables {

// Data rows of each frame table (one per frame of a slave).
constexpr int CAN_Frame_Rows = profibus::Max_CAN_Frames;
// Visible data columns after the row number: receive CobID, Type, Dimension, TimeOut, Mnemonic;
// send CobID, Type, Dimension, Send Frame Type, Timer Send, Mnemonic.
constexpr int CAN_Frame_Fields(bool send) {
    return send ? 6 : 5;
}
// Column (counted from 0, the row number) of the first of the eight hidden byte-map columns.
constexpr int CAN_Byte_Map_Column(bool send) {
    return CAN_Frame_Fields(send) + 1;
}
// All columns of a frame table, the row number included.
constexpr int CAN_Frame_Columns(bool send) {
    return CAN_Byte_Map_Column(send) + 8;
}

// The item texts of the Type and Send Frame Type columns.
QStringList CAN_Frame_Types();
QStringList CAN_Send_Modes();

// The slave's frames of one direction as rows: per frame the cells of columns 1 to the last
// (the visible fields, then the eight byte-map texts).
QVector<QStringList> CAN_Frame_Rows_Of(const profibus::Device& d, bool send);

// The frames of one direction from rows in that form, from the first row up to the first whose
// CobID cell is empty (blank after trimming) or whose CobID is no number above 0, at most 50.
// Frames after the new count are emptied.
void Take_CAN_Frame_Rows(const QVector<QStringList>& rows, profibus::Device& d, bool send);

// Text numbers of the frame check, per window.
struct TCAN_Check_Texts {
    int Type;      // the Type is empty
    int Cob_11;    // identifier above 0x7FF
    int Cob_29;    // identifier above 0x1FFFFFFF
    int Cob_Zero;  // identifier 0
    int Dimension; // Dimension outside 1..8
    int Time;      // TimeOut or Timer Send outside 0..10000000
};
const TCAN_Check_Texts& CAN_Check_Texts(bool send);

// The check of one frame row (cells of columns 1 to the last): the text number of the first
// failing check, or nothing. The identifier is read by the integer-text rule (no number counts
// as 0x80000000) and compared unsigned, so a negative one fails the range.
std::optional<int> Check_CAN_Frame(const QStringList& cells, bool send);

// The byte map of one frame: the bytes in use and, per CAN byte 1 to 8, the choice of its list
// (0 "None", n the slave's n-th PROFIBUS byte).
struct TRecInfo {
    uint8_t Dim = 0;
    uint16_t PosB1 = 0, PosB2 = 0, PosB3 = 0, PosB4 = 0, PosB5 = 0, PosB6 = 0, PosB7 = 0, PosB8 = 0;
    // PosB1 .. PosB8 by the byte number k, 1 to 8.
    uint16_t& PosB(int k);
    uint16_t PosB(int k) const;
    bool operator==(const TRecInfo&) const = default;
};

// The PROFIBUS bytes a byte list offers after "None": 244 when the slave's modules are read
// from the device, else its output bytes (receive) or input bytes (send).
int CAN_Byte_Choices(const profibus::Device& d, bool send);
// The identifier texts and the byte maps of the slave's frames of one direction, in order.
QStringList CAN_Frame_Ids(const profibus::Device& d, bool send);
QVector<TRecInfo> CAN_Byte_Maps(const profibus::Device& d, bool send);
// Writes the byte maps back into the frames' byte-map texts (decimal), frame by frame.
void Take_CAN_Byte_Maps(const QVector<TRecInfo>& maps, profibus::Device& d, bool send);

} // namespace tables
