// The MQTT client block of bank2.bin (device type 15): the client record with its connect and
// will options, TLS and NTP fields, then the texts, the subscribe side (topic filters, QoS
// values, subscribe entries, templates) and the publish side (publish entries and their texts).
#include "compiler/Usavebincc_MQTT.h"

#include "compiler/Usavebincc_Read.h"
#include "compiler/Usavebincc_Texts.h"
#include "shell/Comon.h"
#include "shell/UPROFI_Network_Types.h"
#include "tables/UMQTT_Set_Topic_Table.h"

#include <QFileInfo>

namespace compiler {

// Rule files hold a full table of every slave.
static_assert(profibus::Rule_Rows_Bound(15) == profibus::Max_Slaves * tables::MQTT_Data_Rows);

namespace {

// The client record written by Write_MQTT_Table takes exactly 173 bytes (four-byte fields, the
// 12-byte string descriptors and the two four-byte tags), so its closing zero byte lands at 173. A
// field added to or removed from the record must move this value and Data_Area together.
constexpr uint32_t Empty_Text = 173; // offset of the block's zero byte
// Texts and arrays start right after the zero byte; TPlacer counts from here.
constexpr uint32_t Data_Area = 174;
// One string descriptor as Put_MQTT_String writes it: address, length, address, 4 bytes each.
constexpr uint32_t Descriptor_Size = 12;
// Subscribe entry: five 32-bit fields, the IP address (4), port (2) and protocol (1) make 4*5 + 4
// + 2 + 1 = 27.
constexpr uint32_t Subscribe_Entry_Size = 27;
// Publish entry: description address 4, topic descriptor 12, Retained 1, then QoS, the two
// templates, IP and position at 4 each, length and type at 2 each, and timer and options at 4
// each, for 49 bytes.
constexpr uint32_t Publish_Entry_Size = 49;
const QString Default_Template = QStringLiteral("$VALUE$");

// Byte count without the zero byte: the image stores this as the length, while TPlacer adds the
// zero byte itself.
uint32_t Utf8_Count(const QString& text) {
    return static_cast<uint32_t>(text.toUtf8().size());
}

bool Upper_Y(const TTable_Row& row, const char* name) {
    return Attr_Upper_Y(row, QString::fromLatin1(name));
}

// PROFIBUS ID * 65536 + byte position, both with fallback 0.
uint32_t Position(const TTable_Row& row) {
    // Example: Position 10 on ID_PROFIBUS 3 gives 10 + 3 * 65536 = 196618.
    return static_cast<uint32_t>(Attr_Number(row, QStringLiteral("Position"), 0)) +
           static_cast<uint32_t>(Attr_Number(row, QStringLiteral("ID_PROFIBUS"), 0)) * 65536u;
}

// A row without a Template attribute gets "$VALUE$".
QString Template(const TTable_Row& row) {
    return row.Node.attribute(QStringLiteral("Template"), Default_Template);
}

TMQTT_Publish_Data Read_Publish(const TTable_Row& row, bool mode2) {
    TMQTT_Publish_Data d;
    d.Publish_Topic.CString = Strip_Line_Breaks(Attr_Text(row, QStringLiteral("Topic")));
    d.Retained = Attr_Text(row, QStringLiteral("Retained")).toUpper() == QLatin1String("Y");
    d.QoS = Attr_Int(row, QStringLiteral("QoS"));
    // Option bits: 1 on change, 2 on command, 4 on timer; Timer is read only with bit 4, and a
    // Time that is not a number gives 0.
    if (Upper_Y(row, "OnChange")) d.Options |= 1;
    if (Upper_Y(row, "OnCMD")) d.Options |= 2;
    if (Upper_Y(row, "OnTimer")) {
        d.Options |= 4;
        d.Timer = static_cast<uint32_t>(
            shell::Str_To_Int_Def(row.Node.attribute(QStringLiteral("Time")).trimmed(), 0));
    }
    // The publish output template loses its line breaks; the subscribe input template keeps them.
    d.Output_Template = Strip_Line_Breaks(Template(row));
    // Outside mode 2, type, length and position keep the struct's defaults.
    if (mode2) {
        d.Type_Data = static_cast<uint16_t>(
            MQTT_Data_Type_Code(row.Node.attribute(QStringLiteral("DataType"))));
        // Dimension defaults to 4 and is narrowed to 16 bits, the width the publish entry gives
        // it.
        d.Length = static_cast<uint16_t>(Attr_Number(row, QStringLiteral("Dimension"), 4));
        d.Position = Position(row);
    }
    // The Mnemonic goes in as read, line breaks included.
    d.Description = Attr_Text(row, QStringLiteral("Mnemonic"));
    return d;
}

TMQTT_Subscribe_Data Read_Subscribe(const TTable_Row& row, bool mode2) {
    TMQTT_Subscribe_Data d;
    d.Topic_Filter.CString = Strip_Line_Breaks(Attr_Text(row, QStringLiteral("Topic")));
    d.QoS = Attr_Int(row, QStringLiteral("QoS"));
    d.Input_Template = Template(row); // line breaks kept
    // Output_Template is not read here; the subscribe writer takes it from the struct as it
    // stands.
    if (mode2) {
        d.Type_SubData = static_cast<uint32_t>(
            MQTT_Data_Type_Code(row.Node.attribute(QStringLiteral("DataType"))));
        d.Length = static_cast<uint32_t>(Attr_Number(row, QStringLiteral("Dimension"), 4));
        d.Position = Position(row);
    }
    return d;
}

// Assigns offsets of the data area in writing order: a text gets the running offset and the
// offset grows by its UTF-8 size and the zero byte.
class TPlacer {
  public:
    // Offset of a text, or `empty` for an empty text.
    uint32_t Place(const QString& text, uint32_t empty = Empty_Text) {
        // An empty text takes no room: it gets `empty`, which is the block's zero byte by default
        // or 0 where the caller wants no address.
        if (text.isEmpty()) return empty;
        const uint32_t at = next_;
        // Example: "abc" placed at 174 moves the next offset to 174 + 3 + 1 = 178.
        next_ += Utf8_Count(text) + 1;
        return at;
    }
    // Fixed-size arrays and entries get their room without a zero byte.
    uint32_t Reserve(uint32_t bytes) {
        const uint32_t at = next_;
        next_ += bytes;
        return at;
    }

  private:
    uint32_t next_ = Data_Area;
};

// A TMQTTString as the image describes it: address (0 when empty), length, address again.
void Put_MQTT_String(TByte_Writer& out, uint32_t base, const QString& text, uint32_t offset) {
    // An empty text gets address 0 whatever its offset, and its length is 0.
    const uint32_t address = text.isEmpty() ? 0 : base + offset;
    out.Put_U32(address);
    out.Put_U32(Utf8_Count(text));
    out.Put_U32(address);
}

} // namespace

QString Strip_Line_Breaks(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char('\n'));
    out.remove(QLatin1Char('\r'));
    return out;
}

int MQTT_Data_Type_Code(const QString& text) {
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("INT")) return 1;
    if (t == QLatin1String("FLOAT")) return 2;
    if (t == QLatin1String("BASE64")) return 3;
    return 0;
}

// s.MQTT.Mode must already be set, since it decides per row whether type, length and position are
// read. Rows are taken without an Enable check.
void Read_MQTT_Topics(TCompile_State& s) {
    TMQTT& m = s.MQTT;
    m.Publish_Data.clear();
    m.Subscribe_Data.clear();
    const QString path = Conf_File(s, QStringLiteral("MQTT_Set_Topic.xml"));
    // A missing file leaves both lists empty.
    if (!QFileInfo::exists(path)) return;
    // The topics of every slave: at most a full table of each.
    const plat::Xml_Tree tree =
        Load_Table_Xml(path, shell::Table_Bound(2, profibus::Rule_Rows_Bound(15)));
    const bool mode2 = m.Mode == 2;
    const QString file = QStringLiteral("MQTT_Set_Topic.xml");
    const QString publish = QStringLiteral("MQTT_Publish");
    const QString subscribe = QStringLiteral("MQTT_Subscribe");
    const plat::Xml_Node pub = Table_Section(tree, file, publish);
    const plat::Xml_Node sub = Table_Section(tree, file, subscribe);
    for (const TTable_Row& row : Table_Rows(pub, file, publish))
        m.Publish_Data.push_back(Read_Publish(row, mode2));
    for (const TTable_Row& row : Table_Rows(sub, file, subscribe))
        m.Subscribe_Data.push_back(Read_Subscribe(row, mode2));
}

// Two passes: TPlacer first gives each text and array its offset, then the writes follow. The
// write order below must match the placing order exactly, or every address written after the first
// difference points at the wrong bytes.
qsizetype Write_MQTT_Table(const TMQTT& m, uint32_t base, TByte_Writer& out) {
    const auto& c = m.Connect_Data;
    const auto& subs = m.Subscribe_Data;
    const auto& pubs = m.Publish_Data;
    const auto subCount = static_cast<uint32_t>(subs.size());
    const auto pubCount = static_cast<uint32_t>(pubs.size());

    // Offsets of the data area, in the order the texts are written.
    TPlacer at;
    const uint32_t server = at.Place(m.Server_Address);
    // These five go out as descriptors, which ignore the offset of an empty text, so empty ones
    // are placed as 0.
    const QString* const descTexts[5] = {&c.ClientID.CString, &c.Will.TopicName.CString,
                                         &c.Will.WillMessage.CString, &c.Username.CString,
                                         &c.Password.CString};
    uint32_t desc[5];
    for (int i = 0; i < 5; ++i)
        desc[i] = at.Place(*descTexts[i], 0);
    // An empty certificate, key or NTP text is placed at Empty_Text, so its address is base + 173,
    // the zero byte.
    const uint32_t serverCert = at.Place(m.TLS_Server_Cert);
    const uint32_t clientCert = at.Place(m.TLS_Client_Cert);
    const uint32_t clientKey = at.Place(m.TLS_Client_Key);
    const uint32_t keyPass = at.Place(m.TLS_Client_Key_Pass);
    const uint32_t ntp = at.Place(m.NTP_Server_Address);

    uint32_t filters = 0, qos = 0, subEntries = 0, pubEntries = 0;
    std::vector<uint32_t> filterText, subIn, subOut, pubDesc, pubTopic, pubIn, pubOut;
    // Without subscribe rows nothing is reserved and filters, qos and subEntries stay 0, so the
    // record gets `base` itself for them.
    if (subCount > 0) {
        // Subscribe layout: descriptors, filter texts, the QoS array of 32-bit values, entries,
        // then each row's input and output templates.
        filters = at.Reserve(Descriptor_Size * subCount);
        for (const auto& d : subs)
            filterText.push_back(at.Place(d.Topic_Filter.CString, 0));
        qos = at.Reserve(4 * subCount);
        subEntries = at.Reserve(Subscribe_Entry_Size * subCount);
        for (const auto& d : subs) {
            subIn.push_back(at.Place(d.Input_Template));
            subOut.push_back(at.Place(d.Output_Template));
        }
    }
    if (pubCount > 0) {
        // Publish layout: all entries first, then each row's description, topic, input template
        // and output template.
        pubEntries = at.Reserve(Publish_Entry_Size * pubCount);
        for (const auto& d : pubs) {
            pubDesc.push_back(at.Place(d.Description));
            pubTopic.push_back(at.Place(d.Publish_Topic.CString, 0));
            pubIn.push_back(at.Place(d.Input_Template));
            pubOut.push_back(at.Place(d.Output_Template));
        }
    }

    out.Put_U32(m.Mode);
    out.Put_U32(m.Time_Poll);
    // Example: with Server_Address "broker" at 174, this is base + 174, and the client ID text
    // follows at 181.
    out.Put_U32(base + server);
    out.Put_U16(m.Server_Port);
    // A QByteArray built from a string literal holds its 4 characters without the terminator.
    out.Put_Bytes(QByteArray("MQTC"));
    out.Put_U32(0);
    out.Put_U8(c.MQTTVersion);
    Put_MQTT_String(out, base, c.ClientID.CString, desc[0]);
    out.Put_U16(c.KeepAliveInterval);
    out.Put_U8(c.CleanSession);
    out.Put_U8(c.WillFlag);
    out.Put_Bytes(QByteArray("MQTW"));
    out.Put_U32(0);
    Put_MQTT_String(out, base, c.Will.TopicName.CString, desc[1]);
    Put_MQTT_String(out, base, c.Will.WillMessage.CString, desc[2]);
    out.Put_U8(c.Will.Retained);
    out.Put_U8(c.Will.QoS);
    Put_MQTT_String(out, base, c.Username.CString, desc[3]);
    Put_MQTT_String(out, base, c.Password.CString, desc[4]);
    out.Put_U32(subCount);
    out.Put_U32(base + filters);
    out.Put_U32(base + qos);
    out.Put_U32(base + subEntries);
    out.Put_U32(pubCount);
    out.Put_U32(base + pubEntries);
    out.Put_U32(m.TLS_Flag);
    out.Put_U32(m.TLS_Server_Authentication);
    out.Put_U32(base + serverCert);
    out.Put_U32(Utf8_Count(m.TLS_Server_Cert));
    out.Put_U32(m.TLS_Client_Authentication);
    out.Put_U32(base + clientCert);
    out.Put_U32(Utf8_Count(m.TLS_Client_Cert));
    out.Put_U32(base + clientKey);
    out.Put_U32(Utf8_Count(m.TLS_Client_Key));
    out.Put_U32(0); // TLS_Client_Key_Password
    out.Put_U32(base + keyPass);
    out.Put_U32(base + ntp);
    out.Put_U32(m.NTP_Server_Poll);
    // This byte must fall at Empty_Text; only the exact byte count of the fields above keeps it
    // there.
    out.Put_U8(0); // the empty text

    // Same order as the placing: server address, the five descriptor texts, then certificates,
    // key, key password and NTP address.
    out.Put_UTF8_Text(m.Server_Address);
    for (const QString* t : descTexts)
        out.Put_UTF8_Text(*t);
    for (const QString* t : {&m.TLS_Server_Cert, &m.TLS_Client_Cert, &m.TLS_Client_Key,
                             &m.TLS_Client_Key_Pass, &m.NTP_Server_Address})
        out.Put_UTF8_Text(*t);

    for (uint32_t i = 0; i < subCount; ++i)
        Put_MQTT_String(out, base, subs[i].Topic_Filter.CString, filterText[i]);
    for (const auto& d : subs)
        out.Put_UTF8_Text(d.Topic_Filter.CString);
    for (const auto& d : subs)
        out.Put_U32(static_cast<uint32_t>(d.QoS));
    for (uint32_t i = 0; i < subCount; ++i) {
        const auto& d = subs[i];
        out.Put_U32(d.Position);
        out.Put_U32(d.Length);
        out.Put_U32(d.Type_SubData);
        out.Put_U32(base + subIn[i]);
        out.Put_U32(base + subOut[i]);
        // IP address, port and protocol are not read from the topic file; they come from the
        // struct as it stands.
        out.Put_U32(d.IP_Address);
        out.Put_U16(d.Port);
        out.Put_U8(d.Proto);
    }
    for (const auto& d : subs) {
        out.Put_UTF8_Text(d.Input_Template);
        out.Put_UTF8_Text(d.Output_Template);
    }

    for (uint32_t i = 0; i < pubCount; ++i) {
        const auto& d = pubs[i];
        out.Put_U32(base + pubDesc[i]);
        Put_MQTT_String(out, base, d.Publish_Topic.CString, pubTopic[i]);
        out.Put_U8(d.Retained);
        // QoS is 32 bits here but follows the one-byte Retained flag, which leaves it unaligned in
        // the entry.
        out.Put_U32(static_cast<uint32_t>(d.QoS));
        out.Put_U32(base + pubIn[i]);
        out.Put_U32(base + pubOut[i]);
        out.Put_U32(d.Source_IP_Address);
        out.Put_U32(d.Position);
        out.Put_U16(d.Length);
        out.Put_U16(d.Type_Data);
        out.Put_U32(d.Timer);
        out.Put_U32(d.Options);
    }
    for (const auto& d : pubs) {
        out.Put_UTF8_Text(d.Description);
        out.Put_UTF8_Text(d.Publish_Topic.CString);
        out.Put_UTF8_Text(d.Input_Template);
        out.Put_UTF8_Text(d.Output_Template);
    }
    return out.Length();
}

} // namespace compiler
