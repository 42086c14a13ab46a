/*
 * Builds the frame descriptions of the read and the write BACnet object grid from one column
 * helper, and turns the children of a Net_Profi.xml tree into slave records. Both grids share one
 * column layout. The write grid differs in its grid, page and section names, its page text, its
 * header text numbers (7 further on) and its Data Type items. Read_PROFI_Devs and Desc_Slave
 * supply the records and labels of the window's slave list.
 */
#include "tables/UBACnetSetAccess_Table.h"

#include "platform/XmlTree.h"
#include "shell/Comon.h"

namespace tables {

namespace {

// A column is Required exactly when it names an XML attribute, so the N column, built with an
// empty attribute, is not required; callers override Required afterwards where a column needs
// otherwise.
TTable_Column Column(const char* name, int header, int width, TCell_Kind kind,
                     const char* attribute) {
    TTable_Column c;
    c.Name = QString::fromLatin1(name);
    c.Header_Text = header;
    c.Width = width;
    c.Kind = kind;
    c.Attribute = QString::fromLatin1(attribute);
    c.Required = !c.Attribute.isEmpty();
    return c;
}

} // namespace

// Example: bytes 3 gives "0", "1", "2"; the Start Bit column calls it with 8 for bits 0..7.
QStringList BACnet_Positions(int bytes) {
    QStringList items;
    for (int i = 0; i < bytes; ++i)
        items << QString::number(i);
    return items;
}

TTable_Desc BACnet_Object_Table_Desc(bool write) {
    // Header texts of the read grid; the write grid's are 7 further on (Swap and the owner
    // column have their own numbers).
    const int d = write ? 7 : 0;
    TTable_Desc desc;
    desc.Grid_Name =
        write ? QStringLiteral("ACG_BACnet_in_Write") : QStringLiteral("ACG_BACnet_in_Read");
    desc.Page_Name =
        write ? QStringLiteral("TS_BACnet_in_Write") : QStringLiteral("TS_BACnet_in_Read");
    desc.Page_Text = write ? 413 : 412;
    desc.Section = write ? QStringLiteral("BACnet_in_Write") : QStringLiteral("BACnet_in_Read");
    desc.Data_Rows = BACnet_Data_Rows;
    desc.Key_Col = BACnet_Col_Data_Type;

    // Example: the Data Type header is text 415 in the read grid and 422 in the write grid.
    TTable_Column type = Column("Data Type", 415 + d, 150, TCell_Kind::Drop_Down, "Data_Type");
    type.Items = write ? BACnet_Write_Types() : BACnet_Read_Types();
    // Width 0 hides the owner column in edit mode; View_Width 144 shows it in view mode.
    TTable_Column owner =
        Column("PROFIBUS Device", write ? 942 : 941, 0, TCell_Kind::Text, "ID_PROFIBUS");
    owner.Owner = true;
    owner.View_Width = 144;
    TTable_Column bit = Column("Start Bit", 418 + d, 64, TCell_Kind::Drop_Down, "Bit");
    bit.Items = BACnet_Positions(8);
    // Swap is read in its own guard: a row without it shows "N".
    TTable_Column swap = Column("Swap", write ? 1083 : 1082, 40, TCell_Kind::Check, "Swap");
    swap.Required = false;
    swap.Default = QStringLiteral("N");
    TTable_Column mnemonic = Column("Mnemonic", 420 + d, 300, TCell_Kind::Text, "Mnemonic");
    mnemonic.View_Width = 170;

    // The order follows TBACnet_Column, from N at 0 to Mnemonic at 8, so the grid's column numbers
    // and this list agree.
    desc.Columns = {
        Column("N", 414 + d, 40, TCell_Kind::Read_Only, ""),
        type,
        Column("Eng. Unit", 416 + d, 100, TCell_Kind::Text, "Eng_Unit"),
        owner,
        Column("Position", 417 + d, 64, TCell_Kind::Drop_Down, "Position"),
        bit,
        Column("Length", 419 + d, 64, TCell_Kind::Text, "Length"),
        swap,
        mnemonic,
    };
    return desc;
}

QString TPROFI_Dev::Desc_Slave() const {
    return QStringLiteral("ID = ") + QString::number(ID) + QStringLiteral(" - ") + Name_Model;
}

// Every child the tree helper yields under the root becomes a record, whatever its tag.
QList<TPROFI_Dev> Read_PROFI_Devs(const plat::Xml_Tree& tree) {
    QList<TPROFI_Dev> devs;
    for (const plat::Xml_Node& node : plat::Xml_Children(plat::Xml_Root(tree))) {
        auto text = [&](const char* name) {
            return plat::Xml_Text(plat::Xml_Child(node, QLatin1String(name)));
        };
        // Str_To_Int gives nothing for text that is no integer, so, for example, a Num_Inp of "x"
        // becomes 0.
        auto number = [&](const char* name) { return shell::Str_To_Int(text(name)).value_or(0); };
        // The record is appended before it is filled, so every child yields one even when all its
        // values are missing.
        TPROFI_Dev& d = devs.emplace_back();
        d.ID = number("ID");
        d.Name_GSD = text("Name_GSD");
        d.Name_Model = text("Model_N");
        d.Name_Vendor = text("Vendor_N");
        d.Byte_IN = number("Num_Inp");
        d.Byte_Out = number("Num_Out");
    }
    return devs;
}

} // namespace tables
