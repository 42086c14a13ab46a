/*
 * Writes the files that the compiler tests place in a temporary configuration folder, and reads
 * numbers back from the compiled images. TSlave::Xml and the slot and Prm_Entry helpers build XML
 * text. TConf's methods wrap that text in a root element and write it into the folder that the
 * TConf owns, so each TConf is one separate configuration. One_Slave_Conf writes pargen.xml, the
 * GSD copy and Net_Profi.xml but no Profi_Opt.xml. U8, U16, U32 and Byte_Sum then read the byte
 * images little-endian.
 */
#include "Compile_Fixture.h"

#include <QFile>

namespace compiler_test {

namespace {
// Builds <parent><item>v</item>…</parent>. An empty vector still yields the empty parent element,
// so the element is present even with no entries.
QString List(const char* parent, const char* item, const std::vector<int>& values) {
    QString s = QStringLiteral("<%1>").arg(QLatin1String(parent));
    for (int v : values)
        s += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(item)).arg(v);
    return s + QStringLiteral("</%1>").arg(QLatin1String(parent));
}
QString El(const char* name, const QString& text) {
    // The two-argument arg fills %1 and %2 in one pass, so a "%" inside text is not substituted
    // again.
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), text);
}
} // namespace

QString TSlave::Xml() const {
    QString x = QStringLiteral("<Device>");
    // Elements are written in one fixed order. ID_Modbus and TO_Modbus are written only when their
    // optionals are set.
    x += El("ID", QString::number(id));
    if (idModbus) x += El("ID_Modbus", QString::number(*idModbus));
    x += El("Enable_Sync", QString::number(enableSync));
    x += El("Enable_Freeze", QString::number(enableFreeze));
    x += El("Reset_Data_PROFI", resetProfi);
    x += El("Reset_Data_Modbus", resetModbus);
    if (toModbus) x += El("TO_Modbus", *toModbus);
    // Len_Usr_PRM_Manually comes from manualLen, not from manualBytes, so a test can make the
    // length and the bytes disagree.
    x += El("Use_Usr_PRM_Manually", manual ? QStringLiteral("1") : QStringLiteral("0"));
    x += El("Len_Usr_PRM_Manually", QString::number(manualLen));
    x += List("Data_Usr_PRM_Manually", "Byte_PRM", manualBytes);
    x += El("Name_GSD", gsd);
    x += El("Model_N", QStringLiteral("Model"));
    x += El("Vendor_N", QStringLiteral("Vendor"));
    x += El("Index_N", QString::number(ident));
    // Prm_Data_Len is taken from prmData.size(), so it always matches the Prm entries that follow.
    x += El("Prm_Data_Len", QString::number(prmData.size()));
    x += List("Prm_Data", "Prm", prmData);
    x += List("Prm_Data_Modify", "Prm", prmModify);
    x += El("Num_Inp", QString::number(numInp));
    x += El("Num_Out", QString::number(numOut));
    x += QStringLiteral("<Mod_Sel>");
    // Slots are raw <Module> text, so the current form, the older form and hand-entered slots can
    // be mixed in one Mod_Sel.
    for (const QString& s : slots_)
        x += s;
    x += QStringLiteral("</Mod_Sel>");
    // An unset optional leaves out Mod_Sel_Prm entirely. An empty vector writes an empty
    // <Mod_Sel_Prm></Mod_Sel_Prm>.
    if (slotPrms) {
        x += QStringLiteral("<Mod_Sel_Prm>");
        for (const QString& s : *slotPrms)
            x += s;
        x += QStringLiteral("</Mod_Sel_Prm>");
    }
    x += El("Min_Slave_Intervall", QString::number(minSlave));
    x += El("Mod_Conf_readed_from_Dev", modConf);
    x += El("Send_in_Broadcast", broadcast);
    return x + QStringLiteral("</Device>");
}

QString Gsd_Slot(int reference) {
    // Empty description and zero configuration bytes: the module is looked up by its reference
    // alone.
    return QStringLiteral(
               "<Module><Refer>%1</Refer><Desc_Mod></Desc_Mod><Len_Conf_Mod>0</Len_Conf_Mod>"
               "<Data_Conf_Mod></Data_Conf_Mod></Module>")
        .arg(reference);
}

QString Old_Slot(int reference) {
    return QStringLiteral("<Module>%1</Module>").arg(reference);
}

QString Manual_Slot(const QString& name, const std::vector<int>& bytes, int reference) {
    // Len_Conf_Mod comes from bytes.size(). For example, {0x10, 0x20} gives 2 and two Byte_Conf
    // entries.
    return QStringLiteral("<Module><Refer>%1</Refer><Desc_Mod>%2</Desc_Mod><Len_Conf_Mod>%3</"
                          "Len_Conf_Mod>%4</Module>")
        .arg(reference)
        .arg(name)
        .arg(bytes.size())
        .arg(List("Data_Conf_Mod", "Byte_Conf", bytes));
}

QString Prm_Entry(const std::vector<int>& bytes) {
    return QStringLiteral("<Module><Len_Data_Prm>%1</Len_Data_Prm>%2</Module>")
        .arg(bytes.size())
        .arg(List("Data_Prm", "Data", bytes));
}

TKeys Full_Pargen() {
    return {{"Profi_ID", "1"},
            {"Profi_Baud", "7"},
            {"Profi_Sync", "0"},
            {"Profi_Freeze", "0"},
            {"Eth_IP1", "192"},
            {"Eth_IP2", "168"},
            {"Eth_IP3", "1"},
            {"Eth_IP4", "10"},
            {"Eth_SM1", "255"},
            {"Eth_SM2", "255"},
            {"Eth_SM3", "255"},
            {"Eth_SM4", "0"},
            {"Eth_GAT1", "192"},
            {"Eth_GAT2", "168"},
            {"Eth_GAT3", "1"},
            {"Eth_GAT4", "1"},
            {"Eth_EN_GAT", "1"},
            {"Eth_PORT", "502"},
            {"Modbus_Slave_READ_INPUT_REG", "0"},
            {"Modbus_TCP_Slave_READ_INPUT_REG", "0"}};
}

void TConf::Pargen(const TKeys& keys) const {
    QString x = QStringLiteral("<Par_Gen>");
    // Keys are written in vector order and duplicates are kept, so a key appended later appears a
    // second time after the first.
    for (const auto& [k, v] : keys)
        x += QStringLiteral("<%1>%2</%1>").arg(k, v);
    // The comment follows the closing root tag, so the root is not the file's last node.
    x += QStringLiteral("</Par_Gen><!--SW_VERSION = 1.0-->");
    dir_.Write(QStringLiteral("pargen.xml"), x.toUtf8());
}

void TConf::Net(const std::vector<TSlave>& slaves) const {
    QString x = QStringLiteral("<NETWORK_PROFIBUS>");
    for (const TSlave& s : slaves)
        x += s.Xml();
    x += QStringLiteral("</NETWORK_PROFIBUS>");
    // An empty slave list gives an empty NETWORK_PROFIBUS root.
    Net_Raw(x.toUtf8());
}

void TConf::Net_Raw(const QByteArray& xml) const {
    // Writes the bytes unchanged, which lets tests supply malformed or oversized files.
    dir_.Write(QStringLiteral("Net_Profi.xml"), xml);
}

// The factors are text, so tests can pass hex such as "0x20" or values the compiler must refuse.
void TConf::Opt(const QString& f1, const QString& f2) const {
    dir_.Write(
        QStringLiteral("Profi_Opt.xml"),
        QStringLiteral("<PROFIBUS_OPTIONS><WD_Time><WD_Fact1>%1</WD_Fact1><WD_Fact2>%2</WD_Fact2>"
                       "</WD_Time></PROFIBUS_OPTIONS>")
            .arg(f1, f2)
            .toUtf8());
}

void TConf::Gsd(const QString& name) const {
    QFile f(QStringLiteral(PLENDOR_FIXTURES_DIR "/compiler/") + name);
    QByteArray data;
    // If the fixture cannot be opened, an empty file is still written under GSD_File.
    if (f.open(QIODevice::ReadOnly)) data = f.readAll();
    dir_.Write(QStringLiteral("GSD_File/") + name, data);
}

uint8_t U8(const QByteArray& d, int offset) {
    // The cast to uint8_t keeps bytes of 0x80 and above from turning negative.
    return static_cast<uint8_t>(d.at(offset));
}
uint16_t U16(const QByteArray& d, int offset) {
    // Low byte first. For example, bytes 0x10, 0x27 give 0x2710, which is 10000.
    return static_cast<uint16_t>(U8(d, offset) | (U8(d, offset + 1) << 8));
}
uint32_t U32(const QByteArray& d, int offset) {
    return static_cast<uint32_t>(U16(d, offset)) |
           (static_cast<uint32_t>(U16(d, offset + 2)) << 16);
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    // Each int is cast to char, so only its low byte is kept.
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

uint32_t Byte_Sum(const QByteArray& d, int from, int to) {
    uint32_t sum = 0;
    // Half-open range [from, to). The unsigned sum wraps modulo 2^32.
    for (int i = from; i < to; ++i)
        sum += U8(d, i);
    return sum;
}

void One_Slave_Conf(const TConf& conf) {
    conf.Pargen(Full_Pargen());
    conf.Gsd(QStringLiteral("sync_freeze.gsd"));
    TSlave s;
    // Overrides TSlave's default address of 2.
    s.id = 3;
    s.numOut = 2;
    s.slots_ = {Gsd_Slot(1)};
    conf.Net({s});
}

} // namespace compiler_test
