/*
 * Loads, checks and writes DefOffset.xml for the slaves of Net_Profi.xml. Load_Slave_DN must run
 * first: it builds each slave with byte lists sized to its input and output counts, all "None".
 * Load_Offset_Slave_DN then overwrites entries from the offsets file, matched to the slaves by ID
 * or by position. Build_Def_Offset writes the same shape back. Check_Side scans one side at a time
 * for offsets beyond the array size read by Read_Def_Offset_Sizes, or used twice.
 */
#include "profibus/UDefOffset_Store.h"

#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "profibus/UPROFI_Network_Store.h"
#include "profibus/UPROFI_Network_Store_Internal.h"
#include "shell/Comon.h"
#include "shell/File_Bounds.h"
#include "shell/ULanguage.h"
#include "shell/UPROFI_Network_Types.h"
#include "shell/Upargen_Store.h"

#include <QFileInfo>
#include <QXmlStreamWriter>
#include <array>

namespace profibus {

using namespace store_detail;
using plat::Xml_Child;
using plat::Xml_Children;
using plat::Xml_Text;
using shell::LT;

namespace {

const QString k_ByteIN = QStringLiteral("ByteIN");
const QString k_ByteOUT = QStringLiteral("ByteOUT");
const QString k_ID = QStringLiteral("ID");

constexpr int Txt_Offset_Outside = 1960;

// Clamps into 0..limit: with a limit of 500, -3 gives 0 and 600 gives 500.
int32_t Bounded(int32_t value, int32_t limit) {
    return value < 0 ? 0 : (value > limit ? limit : value);
}

void Fill_Side(QStringList& offsets, QStringList& mnemonics, int count) {
    offsets = QStringList(count, Offset_None());
    mnemonics = QStringList(count, QString());
}

// Only the first offsets.size() rows count, so rows beyond the byte count are dropped. An absent
// Offset keeps the value already in the list, which Fill_Side made "None".
void Read_Side(plat::Xml_Node node, const QString& side, QStringList& offsets,
               QStringList& mnemonics) {
    const QList<plat::Xml_Node> rows = Offset_Rows(node, side);
    for (qsizetype j = 0; j < rows.size() && j < offsets.size(); ++j) {
        const plat::Xml_Node row = rows[j];
        if (row.hasAttribute(QStringLiteral("Offset")))
            offsets[j] = row.attribute(QStringLiteral("Offset"));
        mnemonics[j] = row.attribute(QStringLiteral("Mnemonic"));
    }
}

// Writes exactly count rows: lists shorter than count are padded with "None" and an empty
// mnemonic, and longer ones are cut.
void Write_Side(QXmlStreamWriter& w, const QString& side, const QStringList& offsets,
                const QStringList& mnemonics, int count) {
    w.writeStartElement(side);
    for (int i = 0; i < count; ++i) {
        w.writeStartElement(QStringLiteral("row"));
        w.writeAttribute(QStringLiteral("Offset"),
                         Xml_Safe(i < offsets.size() ? offsets[i] : Offset_None()));
        w.writeAttribute(QStringLiteral("Mnemonic"),
                         Xml_Safe(i < mnemonics.size() ? mnemonics[i] : QString()));
        w.writeEndElement();
    }
    w.writeEndElement();
}

struct TSide {
    bool Input;
    int32_t Size;
};

// One side of the check: the offsets of every slave's bytes against the array size and each
// other.
std::optional<QString> Check_Side(const std::vector<TSlave_DN>& slaves, TSide side,
                                  int deviceType) {
    struct TUse {
        int ID = -1;
        int Byte = -1;
    };
    // Each position records the first slave and byte that use it; an ID of -1 marks a free
    // position. The table is always 500 long and size is bounded to it, so the test p < size keeps
    // every index inside the table.
    std::array<TUse, Def_Offset_Table_Size> used{};
    const int32_t size = Bounded(side.Size, Def_Offset_Table_Size);
    const QString sideName = side.Input ? k_ByteIN : k_ByteOUT;
    for (const TSlave_DN& slave : slaves) {
        const QStringList& offsets = side.Input ? slave.SL_ByteIN : slave.SL_ByteOUT;
        for (int i = 0; i < offsets.size(); ++i) {
            const int32_t p = Offset_Number(offsets[i]);
            // -1 stands for "None" or a text that is no number, and such a byte claims no
            // position.
            if (p < 0) continue;
            if (p >= size)
                return LT(Txt_Offset_Outside).arg(sideName).arg(p).arg(slave.ID).arg(i).arg(size);
            if (used[p].ID != -1) {
                // The message text depends on network and side: 139 for input and 141 for output
                // on DeviceNet, 140 and 142 otherwise. It is followed by the first user and the
                // clashing one.
                const int first = Uses_DeviceNet(deviceType) ? 139 : 140;
                return LT(side.Input ? first : first + 2) + QStringLiteral("\n\r(") + LT(143) +
                       QString::number(used[p].ID) + LT(144) + QString::number(used[p].Byte) +
                       LT(145) + QString::number(slave.ID) + LT(146) + QString::number(i) +
                       QLatin1Char(')');
            }
            used[p] = {slave.ID, i};
        }
    }
    return std::nullopt;
}

} // namespace

QString Offset_None() {
    return QStringLiteral("None");
}

bool Uses_DeviceNet(int deviceType) {
    return deviceType == 5 || deviceType == 10;
}

int32_t Def_Offset_Array_Limit(int deviceType) {
    return Uses_DeviceNet(deviceType) ? DeviceNet_Array_Size : Def_Offset_Table_Size;
}

bool Read_Def_Offset_Sizes(const QString& pargenPath, int deviceType, TDef_Offset_Sizes& sizes,
                           QString* error) {
    // Sizes start at the limit, so a missing file or a failed parse leaves them there.
    const int32_t limit = Def_Offset_Array_Limit(deviceType);
    sizes = {limit, limit};
    if (!QFileInfo::exists(pargenPath)) return true;
    plat::Xml_Tree tree;
    if (!shell::Pargen_Load_Tree(pargenPath, tree, error)) return false;
    const plat::Xml_Node root = plat::Xml_Root(tree);
    const bool dn = Uses_DeviceNet(deviceType);
    auto read = [&](const char* key) {
        const plat::Xml_Node e = Xml_Child(root, QLatin1String(key));
        if (e.isNull()) return limit;
        // On DeviceNet, "600" gives 455, "-5" gives 0, and a text that is no number gives 455.
        return Bounded(shell::Str_To_Int_Def(Xml_Text(e), limit), limit);
    };
    sizes.MAX_BYTE_IN = read(dn ? "DN_Num_Byte_IN" : "Num_Byte_IN");
    sizes.MAX_BYTE_OUT = read(dn ? "DN_Num_Byte_OUT" : "Num_Byte_OUT");
    return true;
}

int32_t Offset_Number(const QString& text) {
    return shell::Str_To_Int_Def(text, -1);
}

QVector<plat::Xml_Node> Match_Offset_Nodes(plat::Xml_Node root, const QVector<int>& ids) {
    const QList<plat::Xml_Node> nodes = Xml_Children(root);
    QVector<plat::Xml_Node> matched(ids.size());
    // A single ID attribute anywhere switches the whole document to matching by ID.
    bool byId = false;
    for (const plat::Xml_Node& n : nodes)
        byId = byId || n.hasAttribute(k_ID);
    for (qsizetype k = 0; k < ids.size(); ++k) {
        if (!byId) {
            if (k < nodes.size()) matched[k] = nodes[k];
            continue;
        }
        // Elements whose ID is no number never match. With IDs {3, 7} and elements holding 7 then
        // 3, slave 0 takes the second element. A slave without a match keeps a null entry, which
        // Read_Side leaves untouched.
        for (const plat::Xml_Node& n : nodes) {
            const auto id = shell::Str_To_Int(n.attribute(k_ID));
            if (id && *id == ids[k]) {
                matched[k] = n;
                break;
            }
        }
    }
    return matched;
}

QList<plat::Xml_Node> Offset_Rows(plat::Xml_Node node, const QString& side) {
    if (node.isNull()) return {};
    return Xml_Children(Xml_Child(node, side));
}

plat::Xml_Bound Def_Offset_Bound() {
    using shell::Item_Text;
    using shell::TFile_Item;
    // A Nodo_DNET finds its ByteIN and ByteOUT by name: other elements beside them are read.
    return {{Max_Slaves, shell::Fixed_Level_Children, 0xFFFF},
            false,
            {Item_Text(TFile_Item::Slaves), Item_Text(TFile_Item::Sections),
             Item_Text(TFile_Item::Rows)}};
}

bool Load_Slave_DN(const QString& netProfiPath, std::vector<TSlave_DN>& slaves, QString* error) {
    slaves.clear();
    if (!QFileInfo::exists(netProfiPath)) return true;
    plat::Xml_Tree tree;
    if (!Parse_File(netProfiPath, tree, error, shell::Net_Profi_Bound())) return false;
    // The number of slaves under the root is checked by Slaves_Within_Bound before any slave is
    // read.
    if (!shell::Slaves_Within_Bound(shell::Slave_Count(plat::Xml_Root(tree)), netProfiPath, error))
        return false;
    // index counts the devices read so far and names the failing one in messages. Slaves already
    // read stay in the list when a later one fails.
    int index = 0;
    for (const plat::Xml_Node& device : Xml_Children(plat::Xml_Root(tree))) {
        std::array<int32_t, 3> numbers{};
        static const char* const keys[3] = {"ID", "Num_Inp", "Num_Out"};
        for (int k = 0; k < 3; ++k) {
            const QString key = QString::fromLatin1(keys[k]);
            const plat::Xml_Node e = Xml_Child(device, key);
            const auto value = e.isNull() ? std::nullopt : shell::Str_To_Int(Xml_Text(e));
            if (!value) {
                // 1177 reports a missing element; 1178 reports one whose text is no number.
                if (error)
                    *error = Element_Error(e.isNull() ? 1177 : 1178, key, index, netProfiPath);
                return false;
            }
            numbers[k] = *value;
        }
        const plat::Xml_Node model = Xml_Child(device, QStringLiteral("Model_N"));
        if (model.isNull()) {
            if (error) *error = Element_Error(1177, QStringLiteral("Model_N"), index, netProfiPath);
            return false;
        }
        TSlave_DN s;
        // Values are cut to the field widths: an ID of 300 keeps its low 8 bits and becomes 44.
        s.ID = static_cast<uint8_t>(numbers[0] & 0xFF);
        s.ByteIN = static_cast<uint16_t>(numbers[1] & 0xFFFF);
        s.ByteOUT = static_cast<uint16_t>(numbers[2] & 0xFFFF);
        s.Model_N = Xml_Text(model);
        // These lists set how many rows Read_Side reads and Write_Side writes for each side.
        Fill_Side(s.SL_ByteIN, s.SL_ByteIN_M, s.ByteIN);
        Fill_Side(s.SL_ByteOUT, s.SL_ByteOUT_M, s.ByteOUT);
        slaves.push_back(std::move(s));
        ++index;
    }
    return true;
}

bool Load_Offset_Slave_DN(const QString& path, std::vector<TSlave_DN>& slaves, QString* error) {
    if (!QFileInfo::exists(path)) return true;
    plat::Xml_Tree tree;
    if (!Parse_File(path, tree, error, Def_Offset_Bound())) return false;
    // The IDs are taken in slave order, so nodes[k] belongs to slaves[k].
    QVector<int> ids;
    for (const TSlave_DN& s : slaves)
        ids << s.ID;
    const QVector<plat::Xml_Node> nodes = Match_Offset_Nodes(plat::Xml_Root(tree), ids);
    for (size_t k = 0; k < slaves.size(); ++k) {
        TSlave_DN& s = slaves[k];
        Read_Side(nodes[k], k_ByteIN, s.SL_ByteIN, s.SL_ByteIN_M);
        Read_Side(nodes[k], k_ByteOUT, s.SL_ByteOUT, s.SL_ByteOUT_M);
    }
    return true;
}

QByteArray Build_Def_Offset(const std::vector<TSlave_DN>& slaves) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("Define_Offset"));
    for (const TSlave_DN& s : slaves) {
        w.writeStartElement(QStringLiteral("Nodo_DNET"));
        // Writing the ID lets a later load match by ID rather than by position.
        w.writeAttribute(k_ID, QString::number(s.ID));
        Write_Side(w, k_ByteIN, s.SL_ByteIN, s.SL_ByteIN_M, s.ByteIN);
        Write_Side(w, k_ByteOUT, s.SL_ByteOUT, s.SL_ByteOUT_M, s.ByteOUT);
        w.writeEndElement();
    }
    w.writeEndElement();
    return out;
}

bool Save_Offset_Slave_DN(const QString& path, const std::vector<TSlave_DN>& slaves,
                          QString* error) {
    return Save(Build_Def_Offset(slaves), path, error);
}

std::optional<QString> Check_Data(const std::vector<TSlave_DN>& slaves,
                                  const TDef_Offset_Sizes& sizes, int deviceType) {
    // The output side is checked only when the input side passes.
    if (auto msg = Check_Side(slaves, {true, sizes.MAX_BYTE_IN}, deviceType)) return msg;
    return Check_Side(slaves, {false, sizes.MAX_BYTE_OUT}, deviceType);
}

} // namespace profibus
