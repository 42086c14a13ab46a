#pragma once
// The one bounded byte writer of the image compiler. Every byte of every device image goes
// through it: sequential appends grow the image up to its capacity, positioned writes go into
// bytes the image already holds. Anything that would land past either limit stops the compile
// with a message naming the image and its capacity; nothing is ever written out of bounds.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>

namespace compiler {

// Ends a compile. Raised inside the compiler only; the public entry points turn it into a
// result and never let it escape.
class TCompile_Error : public std::runtime_error {
  public:
    explicit TCompile_Error(const QString& text);
    const QString& Text() const { return text_; }

  private:
    QString text_;
};

[[noreturn]] void Fail(const QString& text);

class TByte_Writer {
  public:
    // `name` names the image in messages (for example "bank.bin").
    TByte_Writer(QString name, qsizetype capacity);

    // A block of fixed size: `size` zero bytes, capacity `size`.
    static TByte_Writer Fixed(QString name, qsizetype size);

    const QString& Name() const { return name_; }
    qsizetype Capacity() const { return capacity_; }
    qsizetype Length() const { return data_.size(); }
    const QByteArray& Data() const { return data_; }
    uint8_t At(qsizetype offset) const;

    // Empties the image (length 0), or fills all of a fixed block with zeros.
    void Clear();
    void Zero_Fill();

    // Appends at the end.
    void Put_U8(uint32_t value);
    void Put_U16(uint32_t value);
    void Put_U32(uint32_t value);
    void Put_Bytes(const QByteArray& bytes);
    void Put_Bytes(const uint8_t* bytes, qsizetype count);
    void Put_Zeros(qsizetype count);
    // A text as UTF-8 bytes and a zero byte; an empty text adds nothing. Returns the new length.
    qsizetype Put_UTF8_Text(const QString& text);
    // A text as one byte per character (Latin-1) and a zero byte; an empty text adds nothing.
    // Returns the new length. A character above U+00FF is refused with a message naming
    // `what` (the field; the image when empty), never changed into another byte.
    qsizetype Put_Byte_Text(const QString& text, const QString& what = QString());

    // Writes into bytes the image already holds (little-endian, values cut to the width).
    void Set_U8(qsizetype offset, uint32_t value);
    void Set_U16(qsizetype offset, uint32_t value);
    void Set_U32(qsizetype offset, uint32_t value);
    void Set_Bytes(qsizetype offset, const QByteArray& bytes);
    void Or_U32(qsizetype offset, uint32_t bits);
    uint32_t Get_U32(qsizetype offset) const;
    uint16_t Get_U16(qsizetype offset) const;

    // One byte per character (Latin-1) into a zero-padded field of `width` bytes. A text longer
    // than the field, or holding a character above U+00FF, is refused with a message naming
    // `what`.
    void Set_Fixed_Text(qsizetype offset, qsizetype width, const QString& text,
                        const QString& what);

    // The 32-bit sum of bytes 0 to 2043, each taken unsigned, stored at offset 2044.
    uint32_t Sum_Block() const;
    void Store_Sum();

  private:
    void Need_Room(qsizetype count) const;
    void Need_Inside(qsizetype offset, qsizetype count) const;
    static void Need_Latin1(const QString& text, const QString& what);

    QString name_;
    qsizetype capacity_;
    QByteArray data_;
};

} // namespace compiler
