// The IEC 61850 server tables of bank2.bin (device type 14): the NTP server text block, the
// server header with its TLS material, the known client certificates, the variables and the
// texts they point at, placed behind the fixed part and reached through device addresses.
#include "compiler/Usavebincc_IEC61850.h"

#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_Texts.h"
#include "shell/Comon.h"
#include "shell/Comon_Text.h"
#include "shell/UPROFI_Network_Types.h"
#include "tables/UIEC61850_Variables_Table.h"
#include "tables/UTLS_Server_Known_Cert_Table.h"

#include <QFileInfo>
#include <cstring>

namespace compiler {

// Rule files hold a full table of every slave.
static_assert(profibus::Rule_Rows_Bound(14) == profibus::Max_Slaves * tables::IEC61850_Data_Rows);

namespace {

// Guards of the readings against oversized files, far above what the windows write (ten
// certificates; at most 1024 variables in a network): the device's own limit is the room its
// image has, which the writing checks.
constexpr int Variables_Read_Guard = profibus::Rule_Rows_Bound(14);
constexpr int Known_Cert_Read_Guard = 1000 * tables::Known_Cert_Rows;

const QString Variables_File = QStringLiteral("IEC61850_Variables.xml");
const QString Known_Cert_File = QStringLiteral("TLS_Known_Cert.xml");

constexpr qsizetype NTP_Block_Size = 1024;
constexpr uint32_t Header_Size = 54;
constexpr uint32_t Known_Cert_Entry_Size = 8;
constexpr uint32_t Variable_Entry_Size = 32;

uint32_t Utf8_Size(const QString& text) {
    return static_cast<uint32_t>(text.toUtf8().size()) + 1;
}

// A text that the image stores as 8-bit characters must hold none above U+00FF.
void Need_Latin1(const QString& text, const QString& what) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF) Fail(Compiler_Text(Txt_Not_Latin1).arg(what));
}

TIEC61850_Var Read_Variable(const TTable_Row& table_row, int number, QChar separator) {
    const plat::Xml_Node row = table_row.Node;
    TIEC61850_Var v;
    v.Name = row.attribute(QStringLiteral("Name"));
    Need_Latin1(v.Name, Compiler_Text(Txt_IEC61850_Variable_Name).arg(number));
    const QString type = row.hasAttribute(QStringLiteral("Type"))
                             ? row.attribute(QStringLiteral("Type")).toUpper().trimmed()
                             : QStringLiteral("INT");
    v.Data_Type = type == QLatin1String("FLOAT")           ? 6
                  : type == QLatin1String("DIGITAL (BIT)") ? 2
                                                           : 4;
    v.Length = static_cast<uint32_t>(Attr_Int(table_row, QStringLiteral("Length")));
    if (v.Data_Type == 2) v.Length = 1;
    if (v.Data_Type == 6) v.Length = 4;
    v.Read_Only =
        row.attribute(QStringLiteral("ReadOnly")).trimmed().toUpper() == QLatin1String("Y") ? 1 : 0;
    const int32_t position = Attr_Number(table_row, QStringLiteral("Position"), 0);
    const int32_t id = Attr_Number(table_row, QStringLiteral("ID_PROFIBUS"), 0);
    v.Position = static_cast<uint32_t>(position) + static_cast<uint32_t>(id) * 65536u;
    v.Start_Bit = static_cast<uint32_t>(Attr_Number(table_row, QStringLiteral("StartBit"), 0));
    const QString conversion = row.attribute(QStringLiteral("Conversion")).trimmed().toUpper();
    v.Operation = conversion == QLatin1String("INT TO FLOAT")   ? 1
                  : conversion == QLatin1String("FLOAT TO INT") ? 2
                                                                : 0;
    const QString factor =
        row.attribute(QStringLiteral("MultiplicationFactor")).trimmed().toUpper();
    v.Multiplication_Factor = 1.0f;
    if (row.hasAttribute(QStringLiteral("MultiplicationFactor")) && factor != QLatin1String("NONE"))
        shell::Text_To_Float(factor, separator, v.Multiplication_Factor);
    if (Attr_Is_Y(table_row, QStringLiteral("Swap"))) v.Options |= 1;
    if (Attr_Is_Y(table_row, QStringLiteral("SwapWord"))) v.Options |= 2;
    v.Row = table_row.Number;
    return v;
}

// The rows of a table file whose Enable cell says enabled, in document order.
std::vector<TTable_Row> Enabled_Rows(const plat::Xml_Tree& tree, const QString& file) {
    std::vector<TTable_Row> rows;
    for (TTable_Row& row : Table_Rows(plat::Xml_Root(tree), file, {}))
        if (shell::Row_Enabled(row.Node.attribute(QStringLiteral("Enable"))))
            rows.push_back(std::move(row));
    return rows;
}

bool Known_Certificates_On(const TIEC61850& r) {
    return r.TLS_Enable == 1 && r.TLS_Data.Known_Cert_En == 1;
}

// The header has no field for "only known certificates": with none enabled it would read on
// the device as the option off, and let every client in. A missing key or certificate is
// compiled as the empty text.
void Check_TLS(const TIEC61850& r) {
    if (r.TLS_Enable != 0 && r.TLS_Data.Known_Cert_En != 0 && r.TLS_Data.Known_Cert.empty())
        Fail(Compiler_Text(Txt_TLS_No_Known_Cert));
}

} // namespace

void Read_IEC61850_Variables(TCompile_State& s) {
    QChar separator = shell::Decimal_Separator();
    if (separator.isNull()) separator = QLatin1Char(',');
    s.IEC61850.Variables.clear();
    const QString path = Conf_File(s, Variables_File);
    if (!QFileInfo::exists(path)) return;
    const plat::Xml_Tree tree =
        Load_Table_Xml(path, shell::Table_Bound(0, Variables_Read_Guard), TRow_Bound::Size_Guard);
    int number = 0;
    for (const TTable_Row& row : Enabled_Rows(tree, Variables_File))
        s.IEC61850.Variables.push_back(Read_Variable(row, ++number, separator));
}

void Read_TLS_Known_Cert(TCompile_State& s) {
    auto& list = s.IEC61850.TLS_Data.Known_Cert;
    list.clear();
    const QString path = Conf_File(s, Known_Cert_File);
    if (!QFileInfo::exists(path)) return;
    const plat::Xml_Tree tree =
        Load_Table_Xml(path, shell::Table_Bound(0, Known_Cert_Read_Guard), TRow_Bound::Size_Guard);
    for (const TTable_Row& row : Enabled_Rows(tree, Known_Cert_File)) {
        TTLS_Certificate c;
        c.Certificate = row.Node.attribute(QStringLiteral("Certificate"));
        c.Certificate_Length = Utf8_Size(c.Certificate);
        c.Row = row.Number;
        list.push_back(c);
    }
}

qsizetype Write_NTP_Text_Block(const QString& text, TByte_Writer& out) {
    if (text.size() >= NTP_Block_Size)
        Fail(Compiler_Text(Txt_NTP_Too_Long).arg(text.size()).arg(NTP_Block_Size - 1));
    Need_Latin1(text, QStringLiteral("NTP_Server_URL"));
    QByteArray block(NTP_Block_Size, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        block[i] = static_cast<char>(text[i].unicode() & 0xFF);
    out.Put_Bytes(block);
    return out.Length();
}

qsizetype Write_IEC61850_Table(const TIEC61850& r, uint32_t base, TByte_Writer& out) {
    Check_TLS(r);
    Need_Latin1(r.Password, QStringLiteral("IEC61850_Server_Password"));
    const bool known = Known_Certificates_On(r);
    const TTLS_Bank& tls = r.TLS_Data;
    const auto knownCount = known ? static_cast<uint32_t>(tls.Known_Cert.size()) : 0u;
    const auto varCount = static_cast<uint32_t>(r.Variables.size());

    // The block must fit behind what the image already holds; the refusal names the first item
    // (a row of a table file, a text of pargen.xml) that would carry it past the image's end.
    const qsizetype room = out.Capacity() - out.Length();
    // `source`: the file of the row, or the pargen.xml key when `row` is 0.
    auto need = [&](qsizetype end, const QString& source, int row) {
        if (end <= room) return;
        const QString item = row > 0 ? Row_Place(TTable_Row{{}, source, {}, row})
                                     : QStringLiteral("pargen.xml, \"%1\"").arg(source);
        Fail(Msg_Item_Image_Too_Big(item, out.Name(), out.Capacity()));
    };

    // Addresses, in the order the texts follow the fixed part; every entry is checked with the
    // zero byte that closes the fixed part.
    const uint32_t knownAdd = base + Header_Size;
    qsizetype c = Header_Size;
    for (uint32_t i = 0; i < knownCount; ++i) {
        c += Known_Cert_Entry_Size;
        need(c + 1, Known_Cert_File, tls.Known_Cert[i].Row);
    }
    const auto varAdd = static_cast<uint32_t>(base + c);
    for (const TIEC61850_Var& v : r.Variables) {
        c += Variable_Entry_Size;
        need(c + 1, Variables_File, v.Row);
    }
    const auto z = static_cast<uint32_t>(base + c); // the one zero byte: the empty text
    c += 1;
    auto place = [&](const QString& text, uint32_t size, uint32_t empty, const QString& source,
                     int row) {
        if (text.isEmpty()) return empty;
        const auto add = static_cast<uint32_t>(base + c);
        c += size;
        need(c, source, row);
        return add;
    };
    const uint32_t keyAdd = place(tls.key, tls.Key_Length, z, QStringLiteral("TLS_Server_Key"), 0);
    const uint32_t keyPassAdd = place(tls.Key_Password, Utf8_Size(tls.Key_Password), 0,
                                      QStringLiteral("TLS_Server_Key_Password"), 0);
    const uint32_t serverAdd =
        place(tls.Server_Cert.Certificate, tls.Server_Cert.Certificate_Length, z,
              QStringLiteral("TLS_Server_Server_Certificate"), 0);
    const uint32_t rootAdd = place(tls.Root_Cert.Certificate, tls.Root_Cert.Certificate_Length, z,
                                   QStringLiteral("TLS_Server_Root_Certificate"), 0);
    const uint32_t passAdd = place(r.Password, static_cast<uint32_t>(r.Password.size()) + 1, 0,
                                   QStringLiteral("IEC61850_Server_Password"), 0);
    std::vector<uint32_t> knownAdds;
    for (uint32_t i = 0; i < knownCount; ++i) {
        const TTLS_Certificate& k = tls.Known_Cert[i];
        knownAdds.push_back(place(k.Certificate, k.Certificate_Length, z, Known_Cert_File, k.Row));
    }
    std::vector<uint32_t> nameAdds;
    for (const TIEC61850_Var& v : r.Variables)
        nameAdds.push_back(
            place(v.Name, static_cast<uint32_t>(v.Name.size()) + 1, z, Variables_File, v.Row));

    out.Put_U16(r.port);
    out.Put_U32(r.TLS_Enable);
    out.Put_U32(keyAdd);
    out.Put_U32(tls.Key_Length - 1);
    out.Put_U32(keyPassAdd);
    out.Put_U32(serverAdd);
    out.Put_U32(tls.Server_Cert.Certificate_Length - 1);
    out.Put_U32(rootAdd);
    out.Put_U32(tls.Root_Cert.Certificate_Length - 1);
    out.Put_U32(knownCount);
    out.Put_U32(knownAdd);
    out.Put_U32(passAdd);
    out.Put_U32(varCount);
    out.Put_U32(varAdd);
    for (uint32_t i = 0; i < knownCount; ++i) {
        out.Put_U32(knownAdds[i]);
        out.Put_U32(tls.Known_Cert[i].Certificate_Length - 1);
    }
    for (size_t i = 0; i < r.Variables.size(); ++i) {
        const TIEC61850_Var& v = r.Variables[i];
        out.Put_U32(nameAdds[i]);
        out.Put_U32(v.Data_Type);
        out.Put_U32(v.Position);
        out.Put_U32(v.Start_Bit);
        out.Put_U32(v.Length);
        out.Put_U32(v.Read_Only);
        uint32_t factor = 0;
        std::memcpy(&factor, &v.Multiplication_Factor, sizeof factor);
        out.Put_U32(factor);
        out.Put_U16(v.Operation);
        out.Put_U16(v.Options);
    }
    out.Put_U8(0);
    out.Put_UTF8_Text(tls.key);
    out.Put_UTF8_Text(tls.Key_Password);
    out.Put_UTF8_Text(tls.Server_Cert.Certificate);
    out.Put_UTF8_Text(tls.Root_Cert.Certificate);
    out.Put_Byte_Text(r.Password);
    for (uint32_t i = 0; i < knownCount; ++i)
        out.Put_UTF8_Text(tls.Known_Cert[i].Certificate);
    for (const TIEC61850_Var& v : r.Variables)
        out.Put_Byte_Text(v.Name);
    return out.Length();
}

} // namespace compiler
