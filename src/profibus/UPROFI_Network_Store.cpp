/*
 * Loads and saves a PROFIBUS network. Carica_XML reads the slave file (Net_Profi), the watchdog
 * options file (Profi_Opt) and, for device types 7, 14 and 15, the rule file into a
 * TNetwork_Store, each only when the file exists and in that order, so that rule rows can find
 * their slaves. Slave records are read element by element through Slave_Reader, which turns a
 * missing or non-integer required element into a message naming the element, the slave's 1-based
 * position and the file. Salva_XML first checks slot counts and name lengths, then writes the
 * three files in the same order. Reading and writing clamp byte lists and frame counts to the same
 * limits.
 */
#include "profibus/UPROFI_Network_Store.h"

#include "platform/FileIO.h"
#include "platform/Quoted_Text.h"
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "platform/XmlWriter.h"
#include "profibus/UPROFI_Network_Store_Internal.h"
#include "shell/Comon.h"
#include "shell/File_Bounds.h"
#include "shell/ULanguage.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace profibus {

namespace {} // namespace

using plat::Xml_Add_Child;
using plat::Xml_Add_Text_Child;
using plat::Xml_Child;
using plat::Xml_Children;
using plat::Xml_Text;
using plat::Xml_Text_View;

// The five paths come from the application settings, in the same order as In_Folder gives them.
TNetwork_Files TNetwork_Files::From_App() {
    const auto& s = shell::App();
    return {s.File_Net_Profi, s.File_Profi_Opt, s.File_BACnet_SetAccess, s.File_IEC61850_Variables,
            s.File_MQTT_Set_Topic};
}

// The fixed file names, joined to one folder.
TNetwork_Files TNetwork_Files::In_Folder(const QString& dir) {
    auto path = [&](const char* name) { return plat::Join_Path(dir, QString::fromLatin1(name)); };
    return {path("Net_Profi.xml"), path("Profi_Opt.xml"), path("BACnet_SetAccess.xml"),
            path("IEC61850_Variables.xml"), path("MQTT_Set_Topic.xml")};
}

namespace store_detail {

// The text is placed between double quotes as it stands; quotes inside it are not escaped.
QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A negative deviceIndex leaves out the slave part. Otherwise the index is shown 1-based, so the
// first slave (index 0) reads "1".
QString Element_Error(int textNo, const QString& element, int deviceIndex, const QString& file) {
    QString msg = shell::LT(textNo) + Quoted(element);
    if (deviceIndex >= 0) msg += shell::LT(1179) + QString::number(deviceIndex + 1);
    return msg + shell::LT(1180) + Quoted(plat::Quoted_Path(file));
}

QString Xml_Safe(const QString& text) {
    return plat::Xml_Safe(text);
}

// The read is capped by File_Read_Limit for the path. When parsing stops at one of the bound's
// limits, passed.Line is set and the message is the bound message; any other parse failure gives
// the parser's own reason after the quoted path.
bool Parse_File(const QString& path, plat::Xml_Tree& tree, QString* error,
                const plat::Xml_Bound& bound) {
    QByteArray data;
    QString why;
    if (!plat::Read_File(path, data, &why, shell::File_Read_Limit(path))) {
        if (error) *error = why;
        return false;
    }
    plat::Xml_Bound_Passed passed;
    if (plat::Xml_Parse(std::move(data), tree, &why, bound, &passed)) return true;
    if (error)
        *error = passed.Line > 0 ? shell::Bound_Message(path, passed)
                                 : shell::LT(1186) + Quoted(plat::Quoted_Path(path)) +
                                       QStringLiteral(": ") + why;
    return false;
}

// The size guard runs before anything is written, so a file that is too large is refused without
// touching the disk.
bool Save(const QByteArray& bytes, const QString& path, QString* error) {
    if (!shell::Within_Size_Guard(path, bytes.size(), error)) return false;
    QString why;
    if (plat::Write_File_Atomic(path, bytes, &why)) return true;
    if (error)
        *error = shell::LT(1184) + Quoted(plat::Quoted_Path(path)) + QStringLiteral(" (") + why +
                 QLatin1Char(')');
    return false;
}

} // namespace store_detail

using namespace store_detail;

namespace {

using plat::Xml_Node;

Xml_Node Child(Xml_Node parent, const char* name) {
    return Xml_Child(parent, QLatin1String(name));
}

// Reads the text of a named child as an integer; nullopt when missing or no integer.
std::optional<int32_t> Int_Of(Xml_Node parent, const char* name) {
    const Xml_Node e = Child(parent, name);
    if (e.isNull()) return std::nullopt;
    return shell::Str_To_Int(Xml_Text(e));
}

// A child that is present but holds no integer also gives def.
int32_t Int_Def(Xml_Node parent, const char* name, int32_t def) {
    return Int_Of(parent, name).value_or(def);
}

// True only for the exact text "1"; a missing element, "0", "2" or "true" all give false, which
// matches how Write_Slave writes flags as 1 or 0.
bool Flag_Of(Xml_Node parent, const char* name) {
    const Xml_Node e = Child(parent, name);
    return !e.isNull() && Xml_Text_View(e) == QLatin1String("1");
}

// A non-integer text gives 0, and only the low eight bits are kept, so 300 becomes 44 and -1
// becomes 255.
uint8_t Byte_Of_Item(Xml_Node item) {
    return static_cast<uint8_t>(shell::Str_To_Int_Def(Xml_Text(item), 0) & 0xFF);
}

// Keeps v within 0..hi, so -5 becomes 0 and hi + 1 becomes hi.
int32_t Clamp(int32_t v, int32_t hi) {
    return v < 0 ? 0 : (v > hi ? hi : v);
}

// Reads one slave's required elements and builds messages that carry that slave's index and the
// file, so each call names only the element.
class Slave_Reader {
  public:
    Slave_Reader(Xml_Node node, int index, const QString& file, QString* error)
        : node_(node), index_(index), file_(file), error_(error) {}

    // Text 1177 reports a missing element and 1178 one whose text is not an integer; out is
    // written only on success.
    bool Required_Int(const char* name, int32_t& out) {
        const Xml_Node e = Child(node_, name);
        if (e.isNull()) return Fail(1177, QString::fromLatin1(name));
        const auto v = shell::Str_To_Int(Xml_Text(e));
        if (!v) return Fail(1178, QString::fromLatin1(name));
        out = *v;
        return true;
    }

    // An element that is present but empty still counts as found.
    bool Required_Text(const char* name, QString& out) {
        const Xml_Node e = Child(node_, name);
        if (e.isNull()) return Fail(1177, QString::fromLatin1(name));
        out = Xml_Text(e);
        return true;
    }

    bool Fail(int textNo, const QString& element) {
        if (error_) *error_ = Element_Error(textNo, element, index_, file_);
        return false;
    }

  private:
    Xml_Node node_;
    int index_;
    QString file_;
    QString* error_;
};

// Any item that is not an integer empties the whole list, and a missing element gives an empty
// list too; partial lists are never returned.
QVector<int32_t> Read_Int_List(Xml_Node parent, const char* name) {
    const Xml_Node e = Child(parent, name);
    QVector<int32_t> list;
    if (e.isNull()) return list;
    list.reserve(plat::Xml_Child_Count(e));
    for (Xml_Node item = e.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        const auto v = shell::Str_To_Int(Xml_Text(item));
        if (!v) return {};
        list.append(*v);
    }
    return list;
}

// A slot takes its reference number in one of two shapes: the element's plain text itself, or,
// when that text is not plain or not an integer, its Refer child (0 when absent).
TModulo Read_Slot(Xml_Node m) {
    TModulo slot;
    bool isText = false;
    const QString text = Xml_Text(m, &isText);
    const auto oldForm = isText ? shell::Str_To_Int(text) : std::nullopt;
    slot.Riferimanto = oldForm ? *oldForm : Int_Def(m, "Refer", 0);
    // A GSD module keeps only its reference; name and identifier bytes are read only for manual
    // modules.
    if (!Is_Manual_Module(slot.Riferimanto)) return slot;

    slot.Desc_Mod = Xml_Text(Child(m, "Desc_Mod"));
    // The length is read from its own element and clamped; it is not taken from the number of byte
    // items.
    slot.Len_Conf_Mod = Clamp(Int_Def(m, "Len_Conf_Mod", 0), Max_Conf_Bytes);
    const Xml_Node data = Child(m, "Data_Conf_Mod");
    if (data.isNull()) return slot;
    const auto items = Xml_Children(data);
    // Every item is checked for plain text before any byte is taken, so a slot never gets some
    // bytes filled and others not.
    for (const Xml_Node& item : items) {
        bool plain = false;
        Xml_Text_View(item, &plain);
        if (!plain) return slot; // a child that is not plain text: all bytes stay 0
    }
    // Items beyond Max_Conf_Bytes are ignored.
    for (int k = 0; k < items.size() && k < Max_Conf_Bytes; ++k)
        slot.Data_Conf_Mod[k] = Byte_Of_Item(items[k]);
    return slot;
}

// Must run after Mod_Sel is read: when Mod_Sel_Prm is missing, or any entry lacks Len_Data_Prm or
// Data_Prm, all entries read so far are dropped and replaced by one default entry per slot of
// Mod_Sel.
void Read_Module_Prm(Xml_Node node, Device& d) {
    const Xml_Node msp = Child(node, "Mod_Sel_Prm");
    bool complete = !msp.isNull();
    QVector<Modulo_Prm_Data> entries;
    if (complete) {
        entries.reserve(plat::Xml_Child_Count(msp));
        for (Xml_Node m = msp.firstChildElement(); !m.isNull(); m = m.nextSiblingElement()) {
            const Xml_Node len = Child(m, "Len_Data_Prm");
            const Xml_Node data = Child(m, "Data_Prm");
            if (len.isNull() || data.isNull()) {
                complete = false;
                break;
            }
            Modulo_Prm_Data& e = entries.emplace_back();
            e.Len_User_Prm_Data =
                Clamp(shell::Str_To_Int_Def(Xml_Text(len), 0), Max_Module_Prm_Bytes);
            int k = 0;
            // Byte items beyond Max_Module_Prm_Bytes are dropped, and missing ones keep the
            // entry's default value.
            for (Xml_Node item = data.firstChildElement();
                 !item.isNull() && k < Max_Module_Prm_Bytes; item = item.nextSiblingElement(), ++k)
                e.User_Prm_Data[k] = Byte_Of_Item(item);
        }
    }
    if (!complete) entries = QVector<Modulo_Prm_Data>(d.Mod_Sel.size());
    d.Prm_Data_Module = entries;
}

QString Field(Xml_Node frame, const char* name) {
    return Xml_Text(Child(frame, name));
}

// b counts from 0 while the element names count from 1, so b = 0 reads DefByte1.
QString Def_Byte(Xml_Node frame, int b) {
    return Xml_Text(Xml_Child(frame, QStringLiteral("DefByte%1").arg(b + 1)));
}

// Every one of the Max_CAN_Frames slots is reset. Only slots below both the clamped count and the
// number of frame elements are filled. For example, a count of 3 with 2 elements fills slots 0 and
// 1, leaves slot 2 at its defaults, and keeps the count at 3.
void Read_CAN_Frames(Xml_Node node, Device& d) {
    d.Num_Rec_Frames_CAN = Clamp(Int_Def(node, "Num_Rec_Frames_CAN", 0), Max_CAN_Frames);
    const auto rec = Xml_Children(Child(node, "Def_Rec_Frames_CAN"));
    for (int p = 0; p < Max_CAN_Frames; ++p) {
        TCAN_Rec_Frame f;
        if (p < d.Num_Rec_Frames_CAN && p < rec.size()) {
            const Xml_Node e = rec[p];
            f.Cob_ID = Field(e, "Cob_ID");
            f.Type_Cob = Field(e, "Type_Cob");
            f.Dimension = Field(e, "Dimension");
            f.TimeOut = Field(e, "TimeOut");
            f.Menmonic = Field(e, "Menmonic");
            for (int b = 0; b < 8; ++b)
                f.Def_Byte[b] = Def_Byte(e, b);
        }
        d.Def_Rec_Frame_CAN[p] = f;
    }

    d.Num_Send_Frames_CAN = Clamp(Int_Def(node, "Num_Send_Frames_CAN", 0), Max_CAN_Frames);
    const auto snd = Xml_Children(Child(node, "Def_Send_Frames_CAN"));
    for (int p = 0; p < Max_CAN_Frames; ++p) {
        TCAN_Send_Frame f;
        if (p < d.Num_Send_Frames_CAN && p < snd.size()) {
            const Xml_Node e = snd[p];
            f.Cob_ID = Field(e, "Cob_ID");
            f.Type_Cob = Field(e, "Type_Cob");
            f.Dimension = Field(e, "Dimension");
            const Xml_Node type = Child(e, "SendType");
            // Only a missing SendType gets "On Data Change"; a present but empty one stays empty.
            f.TypeSend = type.isNull() ? QStringLiteral("On Data Change") : Xml_Text(type);
            f.SendFrame = Field(e, "SendFrame");
            f.Menmonic = Field(e, "Menmonic");
            for (int b = 0; b < 8; ++b)
                f.Def_Byte[b] = Def_Byte(e, b);
        }
        d.Def_Send_Frame_CAN[p] = f;
    }
}

// Required elements are checked in the order of the calls below, so the first one missing is the
// one reported; fields read before a failure stay in d.
bool Read_Slave(Xml_Node node, int index, const QString& file, int deviceType, Device& d,
                QString* error) {
    Slave_Reader r(node, index, file, error);
    if (!r.Required_Int("ID", d.ID)) return false;
    // Without its own element, the Modbus ID equals the PROFIBUS ID.
    d.ID_Modbus = Int_Def(node, "ID_Modbus", d.ID);
    d.Ena_Sync = Int_Def(node, "Enable_Sync", 0);
    d.Ena_Freeze = Int_Def(node, "Enable_Freeze", 0);
    d.Reset_Data_PROFI = static_cast<uint8_t>(Int_Def(node, "Reset_Data_PROFI", 0) & 0xFF);
    d.Reset_Data_Modbus = static_cast<uint8_t>(Int_Def(node, "Reset_Data_Modbus", 0) & 0xFF);
    d.TO_Modbus = Int_Def(node, "TO_Modbus", 1000);
    d.Use_Usr_PRM_Manually = Flag_Of(node, "Use_Usr_PRM_Manually");
    d.Len_Usr_PRM_Manually = Clamp(Int_Def(node, "Len_Usr_PRM_Manually", 0), Max_Usr_PRM_Manually);
    // The array is zeroed first, so bytes beyond the items present stay 0.
    d.Data_Usr_PRM_Manually.fill(0);
    int k = 0;
    for (Xml_Node item = Child(node, "Data_Usr_PRM_Manually").firstChildElement();
         !item.isNull() && k < Max_Usr_PRM_Manually; item = item.nextSiblingElement(), ++k)
        d.Data_Usr_PRM_Manually[k] = Byte_Of_Item(item);

    if (!r.Required_Text("Name_GSD", d.Nome_GDS)) return false;
    // Whether the GSD name passes Is_Safe_GSD_Name is recorded here, and the name itself is kept
    // as read.
    d.GSD_Name_Broken = !Is_Safe_GSD_Name(d.Nome_GDS);
    if (!r.Required_Text("Model_N", d.Model_N)) return false;
    if (!r.Required_Text("Vendor_N", d.Vendor_N)) return false;
    if (!r.Required_Int("Index_N", d.Index_N)) return false;
    d.Prm_Data_Len = Int_Def(node, "Prm_Data_Len", 0);
    d.Prm_Data = Read_Int_List(node, "Prm_Data");
    d.Prm_Data_Modify = Read_Int_List(node, "Prm_Data_Modify");
    if (!r.Required_Int("Num_Inp", d.Num_Inp)) return false;
    if (!r.Required_Int("Num_Out", d.Num_Out)) return false;

    const Xml_Node mod = Child(node, "Mod_Sel");
    // Mod_Sel is required, even though an empty one, with no slots, is accepted.
    if (mod.isNull()) return r.Fail(1177, QStringLiteral("Mod_Sel"));
    d.Mod_Sel.reserve(plat::Xml_Child_Count(mod));
    for (Xml_Node m = mod.firstChildElement(); !m.isNull(); m = m.nextSiblingElement())
        d.Mod_Sel.append(Read_Slot(m));
    Read_Module_Prm(node, d);

    d.Min_Slave_Intervall = Int_Def(node, "Min_Slave_Intervall", 0);
    d.Mod_Conf_readed_from_Slave = Flag_Of(node, "Mod_Conf_readed_from_Dev");
    d.Send_in_Broadcast = Flag_Of(node, "Send_in_Broadcast");
    Give_Rule_Lists(d, deviceType);
    // CAN frames are read only for device types 11 and 12, the same condition Write_Slave uses.
    if (deviceType == 11 || deviceType == 12) Read_CAN_Frames(node, d);
    return true;
}

using plat::Xml_Writer;

// The fields of a CAN frame, each an element of its text.
void Write_Field(Xml_Writer& w, const char* name, const QString& text) {
    // Text passes through Xml_Safe before it is written.
    w.Text(QLatin1StringView(name), Xml_Safe(text));
}

void Write_Def_Bytes(Xml_Writer& w, const std::array<QString, 8>& bytes) {
    static const char* const names[8] = {"DefByte1", "DefByte2", "DefByte3", "DefByte4",
                                         "DefByte5", "DefByte6", "DefByte7", "DefByte8"};
    for (int b = 0; b < 8; ++b)
        Write_Field(w, names[b], bytes[b]);
}

void Write_Frames(Xml_Writer& w, const Device& d) {
    // The counts are clamped as Read_CAN_Frames clamps them, and only that many frames are
    // written.
    const int nRec = Clamp(d.Num_Rec_Frames_CAN, Max_CAN_Frames);
    w.Number(QLatin1StringView("Num_Rec_Frames_CAN"), nRec);
    w.Open(QLatin1StringView("Def_Rec_Frames_CAN"));
    for (int p = 0; p < nRec; ++p) {
        const TCAN_Rec_Frame& f = d.Def_Rec_Frame_CAN[p];
        w.Open(QLatin1StringView("Def_Rec_Frame_CAN"));
        Write_Field(w, "Cob_ID", f.Cob_ID);
        Write_Field(w, "Type_Cob", f.Type_Cob);
        Write_Field(w, "Dimension", f.Dimension);
        Write_Field(w, "TimeOut", f.TimeOut);
        Write_Field(w, "Menmonic", f.Menmonic);
        Write_Def_Bytes(w, f.Def_Byte);
        w.Close(QLatin1StringView("Def_Rec_Frame_CAN"));
    }
    w.Close(QLatin1StringView("Def_Rec_Frames_CAN"));
    const int nSnd = Clamp(d.Num_Send_Frames_CAN, Max_CAN_Frames);
    w.Number(QLatin1StringView("Num_Send_Frames_CAN"), nSnd);
    w.Open(QLatin1StringView("Def_Send_Frames_CAN"));
    for (int p = 0; p < nSnd; ++p) {
        const TCAN_Send_Frame& f = d.Def_Send_Frame_CAN[p];
        w.Open(QLatin1StringView("Def_Send_Frame_CAN"));
        Write_Field(w, "Cob_ID", f.Cob_ID);
        Write_Field(w, "Type_Cob", f.Type_Cob);
        Write_Field(w, "Dimension", f.Dimension);
        Write_Field(w, "SendType", f.TypeSend);
        Write_Field(w, "SendFrame", f.SendFrame);
        Write_Field(w, "Menmonic", f.Menmonic);
        Write_Def_Bytes(w, f.Def_Byte);
        w.Close(QLatin1StringView("Def_Send_Frame_CAN"));
    }
    w.Close(QLatin1StringView("Def_Send_Frames_CAN"));
}

// A list element of `count` items, each an element `item` of the number values[k].
template <typename Values>
void Write_List(Xml_Writer& w, const char* name, const char* item, const Values& values,
                qsizetype count) {
    w.Open(QLatin1StringView(name));
    for (qsizetype k = 0; k < count; ++k)
        w.Number(QLatin1StringView(item), values[k]);
    w.Close(QLatin1StringView(name));
}

// A slot: a manual module with its name and identifier bytes, a GSD module by its reference.
void Write_Slot(Xml_Writer& w, const TModulo& slot) {
    // A GSD module is written with an empty Desc_Mod, a length of 0 and an empty byte list;
    // Read_Slot reads only its reference anyway.
    const bool manual = Is_Manual_Module(slot.Riferimanto);
    const int nConf = manual ? Clamp(slot.Len_Conf_Mod, Max_Conf_Bytes) : 0;
    w.Open(QLatin1StringView("Module"));
    w.Number(QLatin1StringView("Refer"), slot.Riferimanto);
    w.Text(QLatin1StringView("Desc_Mod"), manual ? Xml_Safe(slot.Desc_Mod) : QString());
    w.Number(QLatin1StringView("Len_Conf_Mod"), nConf);
    Write_List(w, "Data_Conf_Mod", "Byte_Conf", slot.Data_Conf_Mod, nConf);
    w.Close(QLatin1StringView("Module"));
}

void Write_Module_Prm(Xml_Writer& w, const Modulo_Prm_Data& e) {
    // The written length and the number of Data items are the same clamped n.
    const int n = Clamp(e.Len_User_Prm_Data, Max_Module_Prm_Bytes);
    w.Open(QLatin1StringView("Module"));
    w.Number(QLatin1StringView("Len_Data_Prm"), n);
    Write_List(w, "Data_Prm", "Data", e.User_Prm_Data, n);
    w.Close(QLatin1StringView("Module"));
}

// The element order here is fixed; Read_Slave looks each element up by name.
void Write_Slave(Xml_Writer& w, const Device& d, int deviceType) {
    auto number = [&](const char* name, int64_t value) {
        w.Number(QLatin1StringView(name), value);
    };
    auto text = [&](const char* name, const QString& value) {
        w.Text(QLatin1StringView(name), Xml_Safe(value));
    };
    w.Open(QLatin1StringView("Device"));
    number("ID", d.ID);
    number("ID_Modbus", d.ID_Modbus);
    number("Enable_Sync", d.Ena_Sync);
    number("Enable_Freeze", d.Ena_Freeze);
    number("Reset_Data_PROFI", d.Reset_Data_PROFI);
    number("Reset_Data_Modbus", d.Reset_Data_Modbus);
    number("TO_Modbus", d.TO_Modbus);
    // Flags are written as 1 or 0 so that Flag_Of reads them back.
    number("Use_Usr_PRM_Manually", d.Use_Usr_PRM_Manually ? 1 : 0);
    const int nUsr = Clamp(d.Len_Usr_PRM_Manually, Max_Usr_PRM_Manually);
    number("Len_Usr_PRM_Manually", nUsr);
    Write_List(w, "Data_Usr_PRM_Manually", "Byte_PRM", d.Data_Usr_PRM_Manually, nUsr);
    text("Name_GSD", d.Nome_GDS);
    text("Model_N", d.Model_N);
    text("Vendor_N", d.Vendor_N);
    number("Index_N", d.Index_N);
    number("Prm_Data_Len", d.Prm_Data_Len);
    // Prm_Data and Prm_Data_Modify are written in full, not clamped; any item that is not an
    // integer on reading would empty the list.
    Write_List(w, "Prm_Data", "Prm", d.Prm_Data, d.Prm_Data.size());
    Write_List(w, "Prm_Data_Modify", "Prm", d.Prm_Data_Modify, d.Prm_Data_Modify.size());
    number("Num_Inp", d.Num_Inp);
    number("Num_Out", d.Num_Out);
    w.Open(QLatin1StringView("Mod_Sel"));
    for (const TModulo& slot : d.Mod_Sel)
        Write_Slot(w, slot);
    w.Close(QLatin1StringView("Mod_Sel"));
    w.Open(QLatin1StringView("Mod_Sel_Prm"));
    for (const Modulo_Prm_Data& e : d.Prm_Data_Module)
        Write_Module_Prm(w, e);
    w.Close(QLatin1StringView("Mod_Sel_Prm"));
    number("Min_Slave_Intervall", d.Min_Slave_Intervall);
    number("Mod_Conf_readed_from_Dev", d.Mod_Conf_readed_from_Slave ? 1 : 0);
    number("Send_in_Broadcast", d.Send_in_Broadcast ? 1 : 0);
    if (deviceType == 11 || deviceType == 12) Write_Frames(w, d);
    w.Close(QLatin1StringView("Device"));
}

} // namespace

// Slaves are appended after those already in devices, and each child element of the root is one
// slave. The index given to Read_Slave counts from the file's first slave, not from the start of
// devices.
bool Read_Net_Profi(const plat::Xml_Tree& tree, const QString& fileName, int deviceType,
                    QVector<Device>& devices, QString* error) {
    const Xml_Node root = plat::Xml_Root(tree);
    const int count = plat::Xml_Child_Count(root);
    const int first = devices.size();
    // Refused before the records (several kilobytes each) are made.
    if (!shell::Slaves_Within_Bound(first + shell::Slave_Count(root), fileName, error))
        return false;
    // Records are default-constructed first and then filled in place by Read_Slave.
    devices.resize(first + count);
    int i = 0;
    for (Xml_Node slave = root.firstChildElement(); !slave.isNull();
         slave = slave.nextSiblingElement(), ++i)
        if (!Read_Slave(slave, i, fileName, deviceType, devices[first + i], error)) return false;
    return true;
}

QByteArray Build_Net_Profi(const QVector<Device>& devices, int deviceType) {
    Xml_Writer w;
    w.Open(QLatin1StringView("NETWORK_PROFIBUS"));
    for (const Device& d : devices)
        Write_Slave(w, d, deviceType);
    w.Close(QLatin1StringView("NETWORK_PROFIBUS"));
    return w.Take();
}

// A missing WD_Time and a missing factor are told apart, so Read_Profi_Opt can name the element
// that is missing.
TProfi_Opt_Texts Profi_Opt_Texts(const plat::Xml_Tree& tree) {
    TProfi_Opt_Texts texts;
    const Xml_Node wd = Child(plat::Xml_Root(tree), "WD_Time");
    if (wd.isNull()) return texts;
    texts.Has_WD_Time = true;
    const auto text = [&](const char* name) -> std::optional<QString> {
        const Xml_Node e = Child(wd, name);
        if (e.isNull()) return std::nullopt;
        return Xml_Text(e);
    };
    texts.WD_Fact1 = text("WD_Fact1");
    texts.WD_Fact2 = text("WD_Fact2");
    return texts;
}

// The bound allows Fixed_Level_Children elements on each of the two levels.
bool Load_Profi_Opt(const QString& path, TProfi_Opt_Texts& texts, QString* error) {
    // The file holds WD_Time under the root and the two factors under it; each level leaves
    // room for other elements (a hand-edited note) and refuses a flood.
    const int room = shell::Fixed_Level_Children;
    const QString elements = shell::Item_Text(shell::TFile_Item::Elements);
    const plat::Xml_Bound bound{{room, room}, false, {elements, elements}};
    plat::Xml_Tree tree;
    if (!Parse_File(path, tree, error, bound)) return false;
    texts = Profi_Opt_Texts(tree);
    return true;
}

// The first missing element is reported, in the order WD_Time, WD_Fact1, WD_Fact2. The message
// passes -1 as the index, so it names no slave.
bool Read_Profi_Opt(const TProfi_Opt_Texts& texts, const QString& fileName, QString& fact1,
                    QString& fact2, QString* error) {
    const char* missing = !texts.Has_WD_Time ? "WD_Time"
                          : !texts.WD_Fact1  ? "WD_Fact1"
                          : !texts.WD_Fact2  ? "WD_Fact2"
                                             : nullptr;
    if (missing) {
        if (error) *error = Element_Error(1177, QString::fromLatin1(missing), -1, fileName);
        return false;
    }
    fact1 = *texts.WD_Fact1;
    fact2 = *texts.WD_Fact2;
    return true;
}

bool Read_Profi_Opt(const plat::Xml_Tree& tree, const QString& fileName, QString& fact1,
                    QString& fact2, QString* error) {
    return Read_Profi_Opt(Profi_Opt_Texts(tree), fileName, fact1, fact2, error);
}

// The document holds one WD_Time element with the two factor texts, run through Xml_Safe.
QDomDocument Build_Profi_Opt(const QString& fact1, const QString& fact2) {
    QDomDocument doc;
    QDomElement root = plat::Xml_Add_Root(doc, QStringLiteral("PROFIBUS_OPTIONS"));
    QDomElement wd = Xml_Add_Child(doc, root, QStringLiteral("WD_Time"));
    Xml_Add_Text_Child(doc, wd, QStringLiteral("WD_Fact1"), Xml_Safe(fact1));
    Xml_Add_Text_Child(doc, wd, QStringLiteral("WD_Fact2"), Xml_Safe(fact2));
    return doc;
}

namespace {
// The rows of a rule file sit in two sections (BACnet, MQTT) or under the root (IEC 61850).
plat::Xml_Bound Rule_File_Bound(int deviceType) {
    // Level 0 (rows under the root) for IEC 61850 and level 2 for the section files, with the row
    // limit for the device type.
    return shell::Table_Bound(deviceType == 14 ? 0 : 2, Rule_Rows_Bound(deviceType));
}
} // namespace

// A missing file is not an error and simply leaves its part of the store as it was. One tree is
// reused for each file parsed, and each Parse_File call fills it anew.
bool Carica_XML(TNetwork_Store& store, const TNetwork_Files& files, int deviceType,
                QString* error) {
    plat::Xml_Tree tree;
    if (QFileInfo::exists(files.Net_Profi)) {
        if (!Parse_File(files.Net_Profi, tree, error, shell::Net_Profi_Bound())) return false;
        if (!Read_Net_Profi(tree, files.Net_Profi, deviceType, store.Devices, error)) return false;
    }
    if (QFileInfo::exists(files.Profi_Opt)) {
        TProfi_Opt_Texts texts;
        if (!Load_Profi_Opt(files.Profi_Opt, texts, error) ||
            !Read_Profi_Opt(texts, files.Profi_Opt, store.WD_Fact1, store.WD_Fact2, error))
            return false;
    }
    // The rule file is read after Net_Profi because its rows find their slaves by ID; without
    // slaves, all its rows are skipped.
    const QString rules = Rule_File_Path(files, deviceType);
    if (!rules.isEmpty() && QFileInfo::exists(rules)) {
        if (!Parse_File(rules, tree, error, Rule_File_Bound(deviceType))) return false;
        if (!Read_Rule_File(tree, rules, deviceType, store.Devices, error)) return false;
    }
    return true;
}

namespace {
// False with a message when a slave holds more slots than the network file may hold: a file
// its readers would refuse is not written.
bool Slots_Within_Bound(const QVector<Device>& devices, const QString& file, QString* error) {
    // The larger of the slot list and the parameter list is checked. The message gives the file,
    // the slave's ID, the count and the limit.
    for (const Device& d : devices) {
        const qsizetype count = std::max(d.Mod_Sel.size(), d.Prm_Data_Module.size());
        if (count <= Max_Slots) continue;
        if (error)
            *error = shell::LT(1274).arg(plat::Quoted_Path(file), QString::number(d.ID),
                                         QString::number(count), QString::number(Max_Slots));
        return false;
    }
    return true;
}

// False with a message when a slave holds a name longer than the network file may hold
// (shell::Net_Profi_Bound): no window makes one, and a file its readers would refuse is not
// written. A name is measured as it is written, without the characters XML cannot carry.
bool Names_Within_Bound(const QVector<Device>& devices, const QString& file, QString* error) {
    // The raw length is checked first; only a name over the bound is measured again after
    // Xml_Safe. For example, a name three characters over the bound that holds five characters XML
    // cannot carry still fits.
    const qsizetype bound = plat::Name_Length_Limit;
    auto fits = [&](const Device& d, const char* element, const QString& name) {
        if (name.size() <= bound) return true;
        const qsizetype length = Xml_Safe(name).size();
        if (length <= bound) return true;
        if (error)
            *error = shell::LT(1275).arg(plat::Quoted_Path(file), QString::number(d.ID),
                                         QString::fromLatin1(element), QString::number(length),
                                         QString::number(bound));
        return false;
    };
    for (const Device& d : devices) {
        if (!fits(d, "Name_GSD", d.Nome_GDS) || !fits(d, "Model_N", d.Model_N) ||
            !fits(d, "Vendor_N", d.Vendor_N))
            return false;
        // Only manual modules are checked, since Write_Slot writes an empty Desc_Mod for GSD
        // modules.
        for (const TModulo& slot : d.Mod_Sel)
            if (Is_Manual_Module(slot.Riferimanto) && !fits(d, "Desc_Mod", slot.Desc_Mod))
                return false;
    }
    return true;
}
} // namespace

// Both checks run before any file is written, so a refused network writes nothing. The files are
// then written in the order slave file, options file, rule file, and a failure stops at the file
// that failed.
bool Salva_XML(const TNetwork_Store& store, const TNetwork_Files& files, int deviceType,
               QString* error) {
    if (!Slots_Within_Bound(store.Devices, files.Net_Profi, error) ||
        !Names_Within_Bound(store.Devices, files.Net_Profi, error))
        return false;
    if (!Save(Build_Net_Profi(store.Devices, deviceType), files.Net_Profi, error)) return false;
    if (!Save(plat::Xml_Bytes(Build_Profi_Opt(store.WD_Fact1, store.WD_Fact2)), files.Profi_Opt,
              error))
        return false;
    const QString rules = Rule_File_Path(files, deviceType);
    if (!rules.isEmpty() && !Save(Build_Rule_File(store.Devices, deviceType), rules, error))
        return false;
    return true;
}

QString GSD_Folder(const QString& confDir) {
    return plat::Join_Path(confDir, QStringLiteral("GSD_File"));
}

bool Is_Safe_GSD_Name(const QString& name) {
    return plat::Is_Plain_Name(name);
}

// The exact path is tried first. Otherwise every file of the folder, hidden ones included, is
// compared without regard to case, and the match is taken only when it is the only one.
QString Find_GSD_Copy(const QString& gsdDir, const QString& name) {
    if (!Is_Safe_GSD_Name(name)) return {};
    const QString exact = plat::Join_Path(gsdDir, name);
    if (QFileInfo(exact).isFile()) return exact;
    const QStringList files = QDir(gsdDir).entryList(QDir::Files | QDir::Hidden);
    QString found;
    for (const QString& f : files) {
        if (f.compare(name, Qt::CaseInsensitive) != 0) continue;
        // With "abc.gsd" and "ABC.GSD" both present, asking for "Abc.gsd" gives an empty result.
        if (!found.isEmpty()) return {}; // several candidates: none is taken
        found = f;
    }
    // No match gives an empty result; a match gives its path with the file's own spelling.
    return found.isEmpty() ? QString() : plat::Join_Path(gsdDir, found);
}

} // namespace profibus
