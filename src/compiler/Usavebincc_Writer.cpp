/*
 * Implements the bounded image writer and the exception that ends a compile. Appends check
 * Need_Room against the remaining capacity, while positioned reads and writes check Need_Inside
 * against the current length. Both failures throw TCompile_Error carrying Msg_Image_Too_Big, so a
 * failed call leaves the image unchanged. Multi-byte values are little-endian, text writers refuse
 * characters above U+00FF, and Sum_Block/Store_Sum handle a 2048-byte block whose last four bytes
 * hold its checksum.
 */
#include "compiler/Usavebincc_Writer.h"

#include "compiler/Usavebincc_Texts.h"

namespace compiler {

// Keeps the QString next to the std::string given to runtime_error, so Text() returns the message
// without a UTF-8 round trip.
TCompile_Error::TCompile_Error(const QString& text)
    : std::runtime_error(text.toStdString()), text_(text) {}

void Fail(const QString& text) {
    throw TCompile_Error(text);
}

TByte_Writer::TByte_Writer(QString name, qsizetype capacity)
    : name_(std::move(name)), capacity_(capacity) {}

// Length equals capacity from the start, so any Put_ call on a fixed block fails at once; only
// Set_ writes fit.
TByte_Writer TByte_Writer::Fixed(QString name, qsizetype size) {
    TByte_Writer w(std::move(name), size);
    w.data_ = QByteArray(size, '\0');
    return w;
}

uint8_t TByte_Writer::At(qsizetype offset) const {
    Need_Inside(offset, 1);
    return static_cast<uint8_t>(data_[offset]);
}

void TByte_Writer::Clear() {
    data_.clear();
}

void TByte_Writer::Zero_Fill() {
    data_.fill('\0');
}

// Compares against the remaining room rather than adding, so a huge count cannot overflow.
// Example: capacity 16 and length 14 make Put_U32 fail, since 4 > 2.
void TByte_Writer::Need_Room(qsizetype count) const {
    if (count < 0 || count > capacity_ - data_.size()) Fail(Msg_Image_Too_Big(name_, capacity_));
}

// Example: with length 2048, Set_U32 at offset 2044 passes (2044 > 2044 is false), while offset
// 2045 fails.
void TByte_Writer::Need_Inside(qsizetype offset, qsizetype count) const {
    if (offset < 0 || count < 0 || offset > data_.size() - count)
        Fail(Msg_Image_Too_Big(name_, capacity_));
}

void TByte_Writer::Put_U8(uint32_t value) {
    Need_Room(1);
    data_.append(static_cast<char>(value & 0xFF));
}

void TByte_Writer::Put_U16(uint32_t value) {
    Need_Room(2);
    data_.append(static_cast<char>(value & 0xFF));
    data_.append(static_cast<char>((value >> 8) & 0xFF));
}

void TByte_Writer::Put_U32(uint32_t value) {
    Need_Room(4);
    for (int i = 0; i < 4; ++i)
        data_.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void TByte_Writer::Put_Bytes(const QByteArray& bytes) {
    Need_Room(bytes.size());
    data_.append(bytes);
}

void TByte_Writer::Put_Bytes(const uint8_t* bytes, qsizetype count) {
    Need_Room(count);
    data_.append(reinterpret_cast<const char*>(bytes), count);
}

void TByte_Writer::Put_Zeros(qsizetype count) {
    Need_Room(count);
    data_.append(count, '\0');
}

// The room check includes the zero byte, so the text is either written with its terminator or not
// at all; an empty text writes no terminator.
qsizetype TByte_Writer::Put_UTF8_Text(const QString& text) {
    if (text.isEmpty()) return data_.size();
    const QByteArray utf8 = text.toUtf8();
    Need_Room(utf8.size() + 1);
    data_.append(utf8);
    data_.append('\0');
    return data_.size();
}

// The Latin-1 check runs before the room check, so a bad character is reported ahead of a full
// image. After that check each UTF-16 unit is one byte, so text.size() is the exact byte count.
qsizetype TByte_Writer::Put_Byte_Text(const QString& text, const QString& what) {
    if (text.isEmpty()) return data_.size();
    Need_Latin1(text, what.isEmpty() ? name_ : what);
    Need_Room(text.size() + 1);
    for (QChar c : text)
        data_.append(static_cast<char>(c.unicode()));
    data_.append('\0');
    return data_.size();
}

void TByte_Writer::Set_U8(qsizetype offset, uint32_t value) {
    Need_Inside(offset, 1);
    data_[offset] = static_cast<char>(value & 0xFF);
}

void TByte_Writer::Set_U16(qsizetype offset, uint32_t value) {
    Need_Inside(offset, 2);
    data_[offset] = static_cast<char>(value & 0xFF);
    data_[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void TByte_Writer::Set_U32(qsizetype offset, uint32_t value) {
    Need_Inside(offset, 4);
    for (int i = 0; i < 4; ++i)
        data_[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void TByte_Writer::Set_Bytes(qsizetype offset, const QByteArray& bytes) {
    Need_Inside(offset, bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        data_[offset + i] = bytes[i];
}

// A read-modify-write; Get_U32 performs the bounds check before anything is changed.
void TByte_Writer::Or_U32(qsizetype offset, uint32_t bits) {
    Set_U32(offset, Get_U32(offset) | bits);
}

// Reads from the highest byte down, so the bytes 78 56 34 12 give 0x12345678.
uint32_t TByte_Writer::Get_U32(qsizetype offset) const {
    Need_Inside(offset, 4);
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(data_[offset + i]);
    return v;
}

uint16_t TByte_Writer::Get_U16(qsizetype offset) const {
    Need_Inside(offset, 2);
    return static_cast<uint16_t>(static_cast<uint8_t>(data_[offset]) |
                                 (static_cast<uint8_t>(data_[offset + 1]) << 8));
}

// Checks length, then characters, then bounds, before writing anything. A text exactly `width`
// long fills the field with no terminator; width 4 and "AB" give 41 42 00 00.
void TByte_Writer::Set_Fixed_Text(qsizetype offset, qsizetype width, const QString& text,
                                  const QString& what) {
    if (text.size() > width) Fail(Msg_Text_Too_Long(what, width));
    Need_Latin1(text, what);
    Need_Inside(offset, width);
    for (qsizetype i = 0; i < width; ++i)
        data_[offset + i] = i < text.size() ? static_cast<char>(text[i].unicode()) : '\0';
}

void TByte_Writer::Need_Latin1(const QString& text, const QString& what) {
    for (QChar c : text)
        if (c.unicode() > 0xFF) Fail(Msg_Not_Byte_Text(what, text, c));
}

// Requires at least 2048 bytes. The largest possible sum is 2044 × 255 = 521220, which cannot wrap
// a 32-bit value.
uint32_t TByte_Writer::Sum_Block() const {
    Need_Inside(0, 2048);
    uint32_t sum = 0;
    for (qsizetype i = 0; i < 2044; ++i)
        sum += static_cast<uint8_t>(data_[i]);
    return sum;
}

// Bytes 2044 to 2047 are outside the sum, so storing the checksum does not change it, and repeated
// calls store the same value.
void TByte_Writer::Store_Sum() {
    Set_U32(2044, Sum_Block());
}

} // namespace compiler
